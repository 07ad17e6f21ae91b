// Draws the property sheet as the design host builds it, for a configured
// control: each standard page to DIR/page-<name>.png, the sheet on its LEDs
// page to DIR/page-sheet.png, and the design host's window with the sheet
// open over it, taken from the screen, to DIR/design-host.png.
// Run it in a real X server: xvfb-run -a -s "-screen 0 1024x768x24" page_screenshots docs/images
#include "faces/widgets/led_widget.h"
#include "pages/property_page.h"
#include "pages/property_sheet.h"
#include "platform/services.h"
#include "platform/translation.h"
#include "apps/tools/design_command.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>

#include <functional>
#include <iostream>

namespace {

void Configure(orv::Dispatch& c)
{
    using orv::Variant;
    c.Put("LedNum", Variant::Long(12));
    c.Put("StyleNum", Variant::Long(3));
    c.Put("StyleID", Variant::Long(1));
    c.Put("StyleShape", Variant::Long(2));
    c.Put("StyleLibrary", Variant::Long(12));  // the longest entries end with "）"
    c.Put("StyleOnColor", Variant::Color(orv::OleRgb(0, 200, 0)));
    c.Put("StyleOffColor", Variant::Color(orv::OleRgb(0, 64, 0)));
    c.Put("LedID", Variant::Long(4));
    c.Put("LedStyleID", Variant::Long(1));
    c.Put("LedWidth", Variant::Long(14));
    c.Put("LedHeight", Variant::Long(20));
    c.Put("LedSeparation", Variant::Long(3));
    c.Put("Value", Variant::Long(7));
    c.Put("MouseControl", Variant::Boolean(true));
    c.Put("FontNum", Variant::Long(2));
    c.Put("FontID", Variant::Long(1));
    auto font = std::make_shared<orv::Font>();
    font->SetName(QStringLiteral("Arial"));
    font->SetSize(14);
    font->SetBold(true);
    c.PutRef("Font", Variant::Font(font));
    c.Put("CaptionNum", Variant::Long(2));
    c.Put("CaptionID", Variant::Long(1));
    c.Put("CaptionText", Variant::String(QStringLiteral("电压 (V)")));
    c.Put("CaptionColor", Variant::Color(orv::OleRgb(255, 255, 0)));
    c.Put("CaptionX", Variant::Double(0.5));
    c.Put("CaptionY", Variant::Double(0.75));
    c.Put("CaptionFontID", Variant::Long(1));
    c.Put("OutLineWidth", Variant::Long(2));
    c.Put("BorderWidth", Variant::Long(4));
    c.Put("InLineStyle", Variant::Long(2));
    c.Put("BackColor", Variant::Color(orv::OleRgb(32, 32, 48)));
}

// Lets the window system draw what was shown before the screen is read.
void Settle()
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 500) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

// Stands in for the modal loop: `whileOpen` gets the shown sheet.
class ShootingRunner final : public orv::DialogRunner {
public:
    explicit ShootingRunner(std::function<bool(QDialog&)> whileOpen)
        : whileOpen_(std::move(whileOpen))
    {}

    int Exec(QDialog& dialog) override
    {
        dialog.show();
        ok = whileOpen_(dialog);
        dialog.done(QDialog::Rejected);
        return QDialog::Rejected;
    }

    bool ok = false;

private:
    std::function<bool(QDialog&)> whileOpen_;
};

bool Save(const QPixmap& picture, const QString& path)
{
    if (picture.save(path)) {
        return true;
    }
    std::cerr << "cannot write " << path.toStdString() << '\n';
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The language the user asks for (ORVLED_LANG=en for the English pictures).
    orv::translation::InstallHostTranslations(orv::translation::UserLanguage());
    if (argc != 2) {
        std::cerr << "usage: page_screenshots DIR\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // A plain desktop behind the windows, in the classic desktop colour.
    QWidget desktop(nullptr, Qt::FramelessWindowHint);
    QPalette backdrop = desktop.palette();
    backdrop.setColor(QPalette::Window, QColor(0x00, 0x80, 0x80));
    desktop.setPalette(backdrop);
    desktop.setAutoFillBackground(true);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        desktop.setGeometry(screen->geometry());
    }
    desktop.show();
    orv::tools::DesignWindow window;
    Configure(window.Led().Control());
    window.resize(420, 160);
    window.move(40, 40);
    window.show();

    ShootingRunner runner([&](QDialog& dialog) {
        auto& sheet = static_cast<orv::PropertySheet&>(dialog);
        const std::pair<const char*, const char*> files[] = {
            {"pageORV", "orv"},         {"pageBackGround", "background"}, {"pageLED", "led"},
            {"pageStyle", "style"},     {"pageCaption", "caption"},       {"pageFont", "font"},
            {"pageLibrary", "library"},
        };
        for (int i = 0; i < sheet.Tabs().count(); ++i) {
            orv::PropertyPage* page = sheet.Pages()[std::size_t(i)];
            for (const auto& [name, file] : files) {
                if (page->objectName() == QLatin1String(name)) {
                    sheet.Tabs().setCurrentIndex(i);
                    QApplication::processEvents();
                    if (!Save(
                            page->grab(),
                            out.filePath(QStringLiteral("page-%1.png").arg(QLatin1String(file))))) {
                        return false;
                    }
                }
            }
        }
        sheet.Tabs().setCurrentIndex(3);  // LEDs
        QApplication::processEvents();
        if (!Save(sheet.grab(), out.filePath(QStringLiteral("page-sheet.png")))) {
            return false;
        }
        // Moved aside a little, as a designer would, so the control shows beside it.
        sheet.move(window.geometry().left() + 220, window.geometry().top() + 110);
        window.raise();
        sheet.raise();
        sheet.activateWindow();
        Settle();
        const QRect both =
            window.frameGeometry().united(sheet.frameGeometry()).adjusted(-12, -12, 12, 12);
        QScreen* screen = QGuiApplication::primaryScreen();
        return screen &&
               Save(screen->grabWindow(0, both.x(), both.y(), both.width(), both.height()),
                    out.filePath(QStringLiteral("design-host.png")));
    });
    const orv::services::Scoped<orv::DialogRunner> installed(runner);
    window.ShowProperties();
    return runner.ok ? 0 : 1;
}
