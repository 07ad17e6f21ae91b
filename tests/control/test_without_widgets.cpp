// The control in a host that has a GUI application but no widget
// application, as the command-line tool runs it: no widget can be made there.
#include "control/headless_control.h"
#include "pages/about_box.h"
#include "platform/services.h"

#include <QDialog>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace orv {
namespace {

struct CountingDialogs : DialogRunner {
    int Exec(QDialog& /*dialog*/) override
    {
        ++shown;
        return QDialog::Rejected;
    }
    int shown = 0;
};

TEST(WithoutWidgets, ShowAboutReturnsWithoutShowingAnything)
{
    CountingDialogs dialogs;
    services::Scoped<DialogRunner> scoped(dialogs);
    AboutBox about;
    services::Scoped<AboutBoxService> installed(about);
    HeadlessControl led(298, 28);
    led.StartNew();
    led.Control().ShowAbout();
    led.Control().Invoke(-552, InvokeKind::Method);
    EXPECT_EQ(dialogs.shown, 0);
    // The control goes on working.
    led.Control().SetValue(3);
    EXPECT_EQ(led.Surface().image().pixel(74, 14), qRgb(255, 0, 0));
}

}  // namespace
}  // namespace orv

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
