// Vitrina's main window and order form in each language, with the control
// library loaded at run time as the program loads it.
#include "apps/demo/control_library.h"
#include "apps/demo/info_windows.h"
#include "apps/demo/main_window.h"
#include "apps/demo/order_form.h"
#include "apps/demo/saved_form.h"
#include "apps/demo/shared_windows.h"
#include "platform/translation.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace orv::demo {
namespace {

using translation::Language;

struct VitrinaTexts {
    const char* name;
    Language language;
    QStringList menus;
    const char* helpContents;
    const char* binaryBox;
    const char* mouseLabel;
    const char* orderTitle;
    const char* nextButton;
    const char* helpFile;
    const char* aboutTitle;
    const char* productTitle;  // the product-information window's caption and heading
    const char* priceList;     // the price list's caption and title
};

void PrintTo(const VitrinaTexts& t, std::ostream* os) { *os << t.name; }

ControlLibrary& Library()
{
    static std::unique_ptr<ControlLibrary> library =
        ControlLibrary::Load({QStringLiteral(ORVLED_LIBRARY)});
    return *library;
}

class VitrinaLanguage : public ::testing::TestWithParam<VitrinaTexts> {
protected:
    void TearDown() override { translation::InstallHostTranslations(Language::Chinese); }
};

TEST_P(VitrinaLanguage, TheMainWindowAndTheOrderFormSpeakIt)
{
    const VitrinaTexts& expected = GetParam();
    translation::InstallHostTranslations(expected.language);
    SharedWindows windows;
    MainWindow window(Library(), ReadSavedForm(MainWindowForm()), windows);
    window.Timer1().stop();
    window.Timer2().stop();

    QStringList menus;
    for (const QAction* menu : window.menuBar()->actions()) {
        menus << menu->text();
    }
    EXPECT_EQ(menus, expected.menus);
    EXPECT_EQ(window.findChild<QAction*>(QStringLiteral("menuContents"))->text(),
              QString::fromUtf8(expected.helpContents));
    EXPECT_EQ(window.findChild<QGroupBox*>(QStringLiteral("Frame3"))->title(),
              QString::fromUtf8(expected.binaryBox));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Label2"))->text(),
              QString::fromUtf8(expected.mouseLabel));

    OrderForm& order = windows.Order();
    EXPECT_EQ(order.windowTitle(), QString::fromUtf8(expected.orderTitle));
    EXPECT_EQ(order.findChild<QPushButton*>(QStringLiteral("cmdDirection"))->text(),
              QString::fromUtf8(expected.nextButton));
    // The product names and prices are data.
    QStringList orderTexts;
    for (const QLabel* label : order.findChildren<QLabel*>()) {
        orderTexts << label->text();
    }
    EXPECT_TRUE(orderTexts.contains(QStringLiteral("LED 控件")));

    // The About box comes from the control library, which follows the
    // program's choice.
    QString aboutTitle;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            aboutTitle = box->windowTitle();
            box->reject();
        }
    });
    closer.start(20);
    window.Start();
    closer.stop();
    EXPECT_EQ(aboutTitle, QString::fromUtf8(expected.aboutTitle));
    EXPECT_TRUE(window.HelpFile().endsWith(QLatin1String(expected.helpFile)))
        << window.HelpFile().toStdString();
    window.close();
}

// The family's name is a name; the words around it are translated.
TEST_P(VitrinaLanguage, TheInformationWindowsSpeakIt)
{
    const VitrinaTexts& expected = GetParam();
    translation::InstallHostTranslations(expected.language);
    const auto labelTexts = [](const QWidget& window) {
        QStringList texts;
        for (const QLabel* label : window.findChildren<QLabel*>()) {
            texts << label->text();
        }
        return texts;
    };
    const auto product = std::make_unique<LibraryWindow>();
    EXPECT_EQ(product->windowTitle(), QString::fromUtf8(expected.productTitle));
    EXPECT_TRUE(labelTexts(*product).contains(QString::fromUtf8(expected.productTitle)));
    const auto prices = std::make_unique<ListWindow>();
    EXPECT_EQ(prices->windowTitle(), QString::fromUtf8(expected.priceList));
    EXPECT_TRUE(labelTexts(*prices).contains(QString::fromUtf8(expected.priceList)));
}

INSTANTIATE_TEST_SUITE_P(Languages, VitrinaLanguage,
                         ::testing::Values(VitrinaTexts{"Chinese",
                                                        Language::Chinese,
                                                        {"文件(&F)", "订单(&O)", "帮助(&H)"},
                                                        "联机帮助    F1",
                                                        "二进制：",
                                                        "支持鼠标操作",
                                                        "Orvane产品订单",
                                                        "下一页(&N)",
                                                        "/led_help.html",
                                                        "关于 LED 控件",
                                                        "Kestrin 工业控件包",
                                                        "Kestrin 工业控件包 价格表"},
                                           VitrinaTexts{"English",
                                                        Language::English,
                                                        {"&File", "&Order", "&Help"},
                                                        "Contents    F1",
                                                        "Binary:",
                                                        "Clickable",
                                                        "Orvane Product Order",
                                                        "&Next",
                                                        "/led_help_en.html",
                                                        "About LED Control",
                                                        "Kestrin Industrial Controls",
                                                        "Kestrin Industrial Controls Price List"}),
                         [](const ::testing::TestParamInfo<VitrinaTexts>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
}  // namespace orv::demo
