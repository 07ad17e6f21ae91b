// Vitrina, the LED control's demonstration program.
#include "apps/demo/control_library.h"
#include "apps/demo/main_window.h"
#include "apps/demo/order_form.h"
#include "apps/demo/saved_form.h"
#include "apps/demo/shared_windows.h"
#include "platform/file_access.h"
#include "platform/translation.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

using namespace orv::demo;

struct Screenshots {
    QString mainWindow;
    QString order;
    int seconds = 3;
};

bool Save(QWidget& window, const QString& path)
{
    try {
        // The name's extension says the format, as QPixmap::save would read it.
        const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
        orv::WriteImageFile(window.grab().toImage(), QFile::encodeName(path).toStdString(),
                            suffix.isEmpty() ? "png" : suffix.constData());
        return true;
    } catch (const orv::FileError& e) {
        std::fprintf(stderr, "vitrina: %s\n", e.what());
        return false;
    }
}

// For the demo script in a display without a user: closes the About box the
// program opens at start, lets the animation run, saves the windows' images
// and closes the program.
void TakeScreenshots(const Screenshots& shots, MainWindow& window, SharedWindows& windows)
{
    auto* closer = new QTimer(&window);
    QObject::connect(closer, &QTimer::timeout, &window, [] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            box->reject();
        }
    });
    closer->start(300);
    QTimer::singleShot(shots.seconds * 1000, &window, [&shots, &window, &windows, closer] {
        closer->stop();
        bool ok = Save(window, shots.mainWindow);
        if (!shots.order.isEmpty()) {
            OrderForm& order = windows.Order();
            windows.ShowOrder();
            QApplication::processEvents();
            ok = Save(order, shots.order) && ok;
            order.SwitchPage();
            const int rows[] = {0, 1, 4, 15};
            const char* quantities[] = {"1", "2", "12", "60"};
            for (int i = 0; i < 4; ++i) {
                order.Quantity(rows[i])->setText(QLatin1String(quantities[i]));
            }
            QApplication::processEvents();
            QString listShot = shots.order;
            listShot.insert(listShot.lastIndexOf(u'.') < 0 ? listShot.size()
                                                           : listShot.lastIndexOf(u'.'),
                            QStringLiteral("-list"));
            ok = Save(order, listShot) && ok;
        }
        window.close();
        if (!ok) {
            QCoreApplication::exit(1);
        }
    });
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vitrina"));
    // The user's language, Qt's own texts included; the control library finds
    // the choice made when it builds its windows.
    orv::translation::InstallHostTranslations(orv::translation::UserLanguage());

    // The program takes no arguments of its own; these hidden ones serve the
    // demo script, which runs it in a virtual display.
    QCommandLineParser parser;
    QCommandLineOption screenshot(QStringLiteral("screenshot"), QString(), QStringLiteral("file"));
    QCommandLineOption orderShot(QStringLiteral("order-screenshot"), QString(),
                                 QStringLiteral("file"));
    QCommandLineOption seconds(QStringLiteral("run-seconds"), QString(), QStringLiteral("n"),
                               QStringLiteral("3"));
    for (QCommandLineOption* option : {&screenshot, &orderShot, &seconds}) {
        option->setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(*option);
    }
    parser.process(app);

    std::unique_ptr<ControlLibrary> library;
    std::vector<SavedControl> form;
    try {
        library = ControlLibrary::Load(ControlLibrary::DefaultCandidates());
        form = ReadSavedForm(MainWindowForm());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vitrina: %s\n", e.what());
        if (!parser.isSet(screenshot)) {
            QMessageBox::critical(
                nullptr,
                QCoreApplication::translate("orv::demo::MainWindow", "Orvane LED 演示程序V3.0+"),
                QString::fromUtf8(e.what()));
        }
        return 1;
    }

    SharedWindows windows;
    MainWindow window(*library, form, windows);
    Screenshots shots;
    if (parser.isSet(screenshot)) {
        shots = {parser.value(screenshot), parser.value(orderShot), parser.value(seconds).toInt()};
        TakeScreenshots(shots, window, windows);
    }
    // Start waits in the About box, so it runs inside the event loop.
    QTimer::singleShot(0, &window, [&window] { window.Start(); });
    return QApplication::exec();
}
