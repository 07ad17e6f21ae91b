// Draws each property page of a configured control to DIR/page-<name>.png.
// Run it in a real X server: xvfb-run -a page_screenshots docs/images
#include "control/led_presets.h"
#include "control/led_widget.h"
#include "pages/property_page.h"
#include "pages/property_sheet.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>

#include <iostream>

namespace {

void Configure(orv::Dispatch& c)
{
    using orv::Variant;
    c.Put("LedNum", Variant::Long(12));
    c.Put("StyleNum", Variant::Long(3));
    c.Put("StyleID", Variant::Long(1));
    c.Put("StyleShape", Variant::Long(2));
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

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: page_screenshots DIR\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    orv::LedWidget led;
    led.InitNew();
    Configure(led.Control());

    QStringList presets;
    for (const orv::StylePreset& preset : orv::StylePresets()) {
        presets << preset.listEntry.toString();
    }
    orv::PropertySheet sheet(orv::StandardPages(presets));
    sheet.SetSelectedControls({&led.Control()});
    sheet.show();
    const char* files[] = {"orv", "background", "led", "style", "caption", "font"};
    for (int i = 0; i < sheet.Tabs().count(); ++i) {
        sheet.Tabs().setCurrentIndex(i);
        QApplication::processEvents();
        orv::PropertyPage* page = sheet.Pages()[std::size_t(i)];
        const QString path = out.filePath(QStringLiteral("page-%1.png").arg(QLatin1String(files[i])));
        if (!page->grab().save(path)) {
            std::cerr << "cannot write " << path.toStdString() << '\n';
            return 1;
        }
    }
    const QString sheetPath = out.filePath(QStringLiteral("page-sheet.png"));
    sheet.Tabs().setCurrentIndex(2);
    QApplication::processEvents();
    return sheet.grab().save(sheetPath) ? 0 : 1;
}
