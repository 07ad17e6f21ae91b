#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Fonts, image readers and widgets need an application object; offscreen
    // keeps it headless.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The windows' texts as the code has them, whatever the machine's
    // language; a test of the English interface asks for it.
    if (qEnvironmentVariableIsEmpty("ORVLED_LANG")) {
        qputenv("ORVLED_LANG", "zh");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
