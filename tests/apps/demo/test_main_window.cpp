// The main window as the program builds it: the control library loaded at run
// time and the seventeen controls created from the saved form.
#include "apps/demo/control_library.h"
#include "apps/demo/info_windows.h"
#include "apps/demo/main_window.h"
#include "apps/demo/order_form.h"
#include "apps/demo/saved_form.h"
#include "apps/demo/shared_windows.h"
#include "platform/about_texts.h"
#include "support/services_doubles.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <set>
#include <variant>

namespace orv::demo {
namespace {

ControlLibrary& Library()
{
    static std::unique_ptr<ControlLibrary> library =
        ControlLibrary::Load({QStringLiteral(ORVLED_LIBRARY)});
    return *library;
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<MainWindow>(Library(), ReadSavedForm(MainWindowForm()), windows);
        // The tests tick the timers themselves.
        window->Timer1().stop();
        window->Timer2().stop();
        window->show();
        QCoreApplication::processEvents();
    }

    Dispatch& Automation(const char* name, int index = -1)
    {
        return window->Control(QLatin1String(name), index).Object().Automation();
    }
    QString Caption(const char* name, int index, int caption)
    {
        Automation(name, index).Put("CaptionID", Variant::Long(caption));
        return Automation(name, index).Get("CaptionText").ToString();
    }
    QLabel* Label1() { return window->findChild<QLabel*>(QStringLiteral("Label1")); }
    // A click at `fromRight` pixels left of the control's right edge, mid-height.
    void ClickFromRight(const char* name, int fromRight)
    {
        QWidget* widget = window->Control(QLatin1String(name)).Widget();
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier,
                          QPoint(widget->width() - fromRight, widget->height() / 2));
    }

    SharedWindows windows;
    std::unique_ptr<MainWindow> window;
};

// One setting of a control, read back by name through its dispatch
// interface, after setting a selector when the setting belongs to an element.
struct Setting {
    const char* control;
    int index;
    const char* selector;  // nullptr for a plain property
    int element;
    const char* property;
    std::variant<double, const char*> expected;
};

void PrintTo(const Setting& s, std::ostream* os)
{
    *os << s.control << "(" << s.index << ")." << (s.selector ? s.selector : "") << "[" << s.element
        << "]." << s.property;
}

class SavedSettings : public MainWindowTest, public ::testing::WithParamInterface<Setting> {};

TEST_P(SavedSettings, ControlCarriesIt)
{
    const Setting& s = GetParam();
    Dispatch& led = Automation(s.control, s.index);
    if (s.selector) {
        led.Put(s.selector, Variant::Long(s.element));
    }
    const Variant value = led.Get(s.property);
    if (const double* number = std::get_if<double>(&s.expected)) {
        EXPECT_DOUBLE_EQ(value.ToDouble(), *number);
    } else {
        EXPECT_EQ(value.ToString(), QString::fromUtf8(std::get<const char*>(s.expected)));
    }
}

constexpr double kS1On = 0x00FF00, kS1Off = 0x006400, kS2On = 0x00FFFF, kS2Off = 0x006464,
                 kS3On = 0xFF0000, kS3Off = 0x640000;

INSTANTIATE_TEST_SUITE_P(
    BinaryRows, SavedSettings,
    ::testing::Values(Setting{"DLed1", -1, nullptr, 0, "Orientation", 0.0},
                      Setting{"DLed1", -1, nullptr, 0, "Direction", 1.0},
                      Setting{"DLed1", -1, nullptr, 0, "SizeMode", 2.0},
                      Setting{"DLed1", -1, nullptr, 0, "PosX", 0.0},
                      Setting{"DLed1", -1, nullptr, 0, "PosY", 1.0},
                      Setting{"DLed1", -1, nullptr, 0, "LedNum", 32.0},
                      Setting{"DLed1", -1, nullptr, 0, "LedSeparation", 2.0},
                      Setting{"DLed1", -1, nullptr, 0, "ValueMode", 1.0},
                      Setting{"DLed1", -1, nullptr, 0, "Value", -100.0},
                      Setting{"DLed1", -1, nullptr, 0, "InLineStyle", 1.0},
                      Setting{"DLed1", -1, nullptr, 0, "OutLineStyle", 1.0},
                      Setting{"DLed1", -1, nullptr, 0, "LedWidth", 10.0},
                      Setting{"DLed1", -1, nullptr, 0, "LedHeight", 29.0},
                      Setting{"DLed1", -1, nullptr, 0, "StyleNum", 4.0},
                      Setting{"DLed1", -1, "StyleID", 0, "StyleShape", 1.0},
                      Setting{"DLed1", -1, "StyleID", 0, "StyleOnColor", 255.0},
                      Setting{"DLed1", -1, "StyleID", 0, "StyleOffColor", 100.0},
                      Setting{"DLed1", -1, "StyleID", 1, "StyleOnColor", kS1On},
                      Setting{"DLed1", -1, "StyleID", 1, "StyleOffColor", kS1Off},
                      Setting{"DLed1", -1, "StyleID", 2, "StyleOnColor", kS2On},
                      Setting{"DLed1", -1, "StyleID", 2, "StyleOffColor", kS2Off},
                      Setting{"DLed1", -1, "StyleID", 3, "StyleOnColor", kS3On},
                      Setting{"DLed1", -1, "StyleID", 3, "StyleOffColor", kS3Off},
                      Setting{"DLed1", -1, "StyleID", 3, "StyleShape", 0.0},
                      Setting{"DLed4", -1, nullptr, 0, "LedNum", 21.0},
                      Setting{"DLed4", -1, nullptr, 0, "Value", 10.0},
                      Setting{"DLed4", -1, "StyleID", 0, "StyleShape", 0.0},
                      Setting{"DLed4", -1, "StyleID", 0, "StyleOnColor", kS2On},
                      Setting{"DLed4", -1, "StyleID", 0, "StyleOffColor", 100.0},
                      Setting{"DLed4", -1, "StyleID", 2, "StyleOffColor", kS2Off},
                      Setting{"DLed5", -1, nullptr, 0, "LedNum", 19.0},
                      Setting{"DLed5", -1, nullptr, 0, "Value", 100.0},
                      Setting{"DLed5", -1, "StyleID", 0, "StyleShape", 2.0},
                      Setting{"DLed5", -1, "StyleID", 0, "StyleOnColor", kS1On},
                      Setting{"DLed5", -1, nullptr, 0, "InLineStyle", 1.0}));

INSTANTIATE_TEST_SUITE_P(
    VolumeBars, SavedSettings,
    ::testing::Values(Setting{"ledVolume", 0, nullptr, 0, "Orientation", 1.0},
                      Setting{"ledVolume", 0, nullptr, 0, "Direction", 1.0},
                      Setting{"ledVolume", 0, nullptr, 0, "PosY", 15.0},
                      Setting{"ledVolume", 0, nullptr, 0, "LedNum", 20.0},
                      Setting{"ledVolume", 0, nullptr, 0, "LedSeparation", 2.0},
                      Setting{"ledVolume", 0, nullptr, 0, "BackColor", 0.0},
                      Setting{"ledVolume", 0, nullptr, 0, "BorderWidth", 0.0},
                      Setting{"ledVolume", 0, nullptr, 0, "InLineWidth", 0.0},
                      Setting{"ledVolume", 0, nullptr, 0, "OutLineWidth", 0.0},
                      Setting{"ledVolume", 0, nullptr, 0, "CaptionNum", 2.0},
                      Setting{"ledVolume", 0, "StyleID", 0, "StyleOffColor", 64.0},
                      Setting{"ledVolume", 0, "CaptionID", 0, "CaptionText", "1"},
                      Setting{"ledVolume", 0, "CaptionID", 0, "CaptionColor", kS2On},
                      Setting{"ledVolume", 0, "CaptionID", 0, "CaptionY", 0.07},
                      Setting{"ledVolume", 0, "CaptionID", 0, "CaptionX", 0.5},
                      Setting{"ledVolume", 5, "CaptionID", 0, "CaptionText", "6"},
                      Setting{"ledVolume", 5, "CaptionID", 1, "CaptionText", "F"},
                      Setting{"ledVolume", 3, "CaptionID", 1, "CaptionText", "D"},
                      Setting{"ledVolume", 3, "CaptionID", 1, "CaptionColor", 255.0},
                      Setting{"ledVolume", 3, "CaptionID", 1, "CaptionY", 0.93}));

INSTANTIATE_TEST_SUITE_P(
    CaptionedBars, SavedSettings,
    ::testing::Values(Setting{"DLed2", 0, nullptr, 0, "SizeMode", 0.0},
                      Setting{"DLed2", 0, nullptr, 0, "PosX", 6.0},
                      Setting{"DLed2", 0, nullptr, 0, "PosY", 17.0},
                      Setting{"DLed2", 0, nullptr, 0, "LedNum", 6.0},
                      Setting{"DLed2", 0, nullptr, 0, "LedWidth", 40.0},
                      Setting{"DLed2", 0, nullptr, 0, "LedHeight", 36.0},
                      Setting{"DLed2", 0, nullptr, 0, "LedSeparation", 3.0},
                      Setting{"DLed2", 0, nullptr, 0, "Value", 4.0},
                      Setting{"DLed2", 0, nullptr, 0, "BorderColor", kS2On},
                      Setting{"DLed2", 0, "CaptionID", 0, "CaptionText", "BATTERY CAPACITY"},
                      Setting{"DLed2", 0, "CaptionID", 0, "CaptionX", 0.38},
                      Setting{"DLed2", 0, "StyleID", 0, "StyleOffColor", 128.0},
                      Setting{"DLed2", 1, "CaptionID", 0, "CaptionText", "L O A D . . ."},
                      Setting{"DLed2", 1, nullptr, 0, "Value", 6.0},
                      Setting{"DLed2", 1, nullptr, 0, "LedSeparation", 5.0},
                      Setting{"DLed2", 1, "StyleID", 0, "StyleShape", 1.0},
                      Setting{"DLed2", 2, "CaptionID", 0, "CaptionText", "VOLUME..."},
                      Setting{"DLed2", 2, nullptr, 0, "LedWidth", 35.0},
                      Setting{"DLed2", 2, nullptr, 0, "Value", 3.0},
                      Setting{"DLed2", 3, "CaptionID", 0, "CaptionText", "PROCESSING. . ."},
                      Setting{"DLed2", 3, "CaptionID", 0, "CaptionY", 0.2},
                      Setting{"DLed2", 3, "StyleID", 0, "StyleShape", 2.0}));

INSTANTIATE_TEST_SUITE_P(
    PresetRows, SavedSettings,
    ::testing::Values(Setting{"DLed3", 0, nullptr, 0, "LedNum", 16.0},
                      Setting{"DLed3", 0, nullptr, 0, "LedSeparation", 0.0},
                      Setting{"DLed3", 0, nullptr, 0, "OutLineStyle", 1.0},
                      Setting{"DLed3", 0, nullptr, 0, "InLineStyle", 2.0},
                      Setting{"DLed3", 0, nullptr, 0, "BorderShadow", 0.0},
                      Setting{"DLed3", 0, "StyleID", 0, "StyleLibrary", 1.0},
                      Setting{"DLed3", 0, "StyleID", 3, "StyleLibrary", 4.0},
                      Setting{"DLed3", 0, "StyleID", 3, "StyleShape", 0.0},
                      Setting{"DLed3", 0, "LedID", 3, "LedStyleID", 0.0},
                      Setting{"DLed3", 0, "LedID", 4, "LedStyleID", 1.0},
                      Setting{"DLed3", 0, "LedID", 11, "LedStyleID", 2.0},
                      Setting{"DLed3", 0, "LedID", 15, "LedStyleID", 3.0},
                      Setting{"DLed3", 1, nullptr, 0, "LedNum", 20.0},
                      Setting{"DLed3", 1, nullptr, 0, "LedSeparation", -5.0},
                      Setting{"DLed3", 1, nullptr, 0, "Value", 20.0},
                      Setting{"DLed3", 1, "StyleID", 0, "StyleLibrary", 7.0},
                      Setting{"DLed3", 1, "StyleID", 1, "StyleLibrary", 6.0},
                      Setting{"DLed3", 1, "StyleID", 2, "StyleLibrary", 8.0},
                      Setting{"DLed3", 1, "StyleID", 3, "StyleLibrary", 5.0},
                      Setting{"DLed3", 1, "StyleID", 2, "StyleShape", 1.0},
                      Setting{"DLed3", 1, "LedID", 9, "LedStyleID", 1.0},
                      Setting{"DLed3", 1, "LedID", 10, "LedStyleID", 2.0},
                      Setting{"DLed6", -1, nullptr, 0, "LedNum", 12.0},
                      Setting{"DLed6", -1, nullptr, 0, "ValueMode", 1.0},
                      Setting{"DLed6", -1, nullptr, 0, "OutLineWidth", 2.0},
                      Setting{"DLed6", -1, nullptr, 0, "BorderColor", double(0xC0C0C0)},
                      Setting{"DLed6", -1, nullptr, 0, "StyleNum", 1.0},
                      Setting{"DLed6", -1, "StyleID", 0, "StyleLibrary", 14.0},
                      Setting{"DLed6", -1, "StyleID", 0, "StyleShape", 1.0},
                      Setting{"DLed6", -1, nullptr, 0, "MouseControl", -1.0},
                      Setting{"DLed7", -1, nullptr, 0, "MouseControl", 0.0},
                      Setting{"DLed7", -1, nullptr, 0, "PosY", 0.0},
                      Setting{"DLed7", -1, nullptr, 0, "StyleNum", 4.0},
                      Setting{"DLed7", -1, "StyleID", 0, "StyleLibrary", 1.0},
                      Setting{"DLed7", -1, "StyleID", 1, "StyleLibrary", 0.0},
                      Setting{"DLed7", -1, "StyleID", 1, "StyleOnColor", 255.0}));

struct FontSetting {
    const char* control;
    int index;
    const char* name;
    double size;
    bool bold;
    int charset;
};

void PrintTo(const FontSetting& f, std::ostream* os) { *os << f.control << "(" << f.index << ")"; }

class SavedFonts : public MainWindowTest, public ::testing::WithParamInterface<FontSetting> {};

TEST_P(SavedFonts, FontZeroIsTheSavedOne)
{
    const FontSetting& f = GetParam();
    Dispatch& led = Automation(f.control, f.index);
    led.Put("FontID", Variant::Long(0));
    const FontPtr font = led.Get("Font").ToFont();
    ASSERT_TRUE(font);
    EXPECT_EQ(font->Name(), QString::fromUtf8(f.name));
    EXPECT_DOUBLE_EQ(font->Size(), f.size);
    EXPECT_EQ(font->Bold(), f.bold);
    EXPECT_EQ(font->Charset(), f.charset);
}

INSTANTIATE_TEST_SUITE_P(Fonts, SavedFonts,
                         ::testing::Values(FontSetting{"DLed1", -1, "宋体", 9, false, 134},
                                           FontSetting{"DLed5", -1, "宋体", 9, false, 134},
                                           FontSetting{"ledVolume", 2, "Times New Roman", 9, true,
                                                       0},
                                           FontSetting{"DLed2", 3, "Arial Black", 12, false, 0},
                                           FontSetting{"DLed3", 1, "宋体", 9, false, 134},
                                           FontSetting{"DLed7", -1, "宋体", 9, false, 134}));

TEST_F(MainWindowTest, FormHoldsSeventeenControlsInTheirPlaces)
{
    const std::vector<SavedControl> form = ReadSavedForm(MainWindowForm());
    ASSERT_EQ(form.size(), 17u);
    for (const SavedControl& saved : form) {
        QWidget* widget = window->Control(saved.name, saved.index).Widget();
        const QString parent =
            saved.parent == u"Frame3" ? QStringLiteral("Frame3") : QStringLiteral("client");
        EXPECT_EQ(widget->parentWidget()->objectName(), parent) << saved.name.toStdString();
        EXPECT_EQ(widget->geometry(), QRect(saved.twips.x() / 15, saved.twips.y() / 15,
                                            saved.twips.width() / 15, saved.twips.height() / 15))
            << saved.name.toStdString() << saved.index;
    }
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("client"))->size(), QSize(562, 563));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvane LED 演示程序V3.0+"));
    EXPECT_THROW(window->Control(QStringLiteral("ledVolume"), 6), std::out_of_range);
}

TEST_F(MainWindowTest, Timer2FillsTheLoadBarOverSevenSecondsAndRepeats)
{
    Led& load = window->Control(QStringLiteral("DLed2"), 1);
    const QString stored = QStringLiteral("L O A D . . .");
    struct Tick {
        int step;
        int value;
        QString caption;
    };
    const std::vector<Tick> cycle{{1, 1, stored},
                                  {2, 2, stored},
                                  {3, 3, stored},
                                  {4, 4, stored},
                                  {5, 5, stored},
                                  {6, 6, QStringLiteral("END")},
                                  {0, 0, QStringLiteral("L O A D. . .")},
                                  {1, 1, QStringLiteral("L O A D. . .")},
                                  {5, 5, QStringLiteral("L O A D. . .")},
                                  {6, 6, QStringLiteral("END")},
                                  {0, 0, QStringLiteral("L O A D. . .")}};
    EXPECT_EQ(window->LoadStep(), 0);
    int ticks = 0;
    for (const Tick& expected : cycle) {
        do {
            window->Timer2Tick();
            ++ticks;
        } while (window->LoadStep() != expected.step);
        EXPECT_EQ(load.Value(), expected.value) << "tick " << ticks;
        EXPECT_EQ(Caption("DLed2", 1, 0), expected.caption) << "tick " << ticks;
    }
    EXPECT_EQ(ticks, 14);  // two cycles of seven seconds
}

TEST_F(MainWindowTest, Timer1DrawsEachVolumeBarAtRandomWithinItsTwentyLeds)
{
    std::set<int> seen;
    for (int tick = 0; tick < 20; ++tick) {
        window->Timer1Tick();
        for (int i = 0; i <= 5; ++i) {
            const int value = window->Control(QStringLiteral("ledVolume"), i).Value();
            EXPECT_GE(value, 0);
            EXPECT_LE(value, 20);
            seen.insert(value);
        }
    }
    EXPECT_GT(seen.size(), 5u);  // 120 draws from 21 values
}

TEST_F(MainWindowTest, PressOnDLed1WritesItsNewValueIntoLabel1)
{
    EXPECT_EQ(Label1()->text(), QString());
    ClickFromRight("DLed1", 8);  // bit 0, the rightmost cell of the backward row
    EXPECT_EQ(window->Control(QStringLiteral("DLed1")).Value(), -99);
    EXPECT_EQ(Label1()->text(), QStringLiteral("-99"));
    ClickFromRight("DLed1", 8 + 12);  // bit 1
    EXPECT_EQ(Label1()->text(), QStringLiteral("-97"));
}

TEST_F(MainWindowTest, SwitchRowDLed6IsMirroredByTheLampsOfDLed7)
{
    ClickFromRight("DLed6", 20);  // switch 0
    EXPECT_EQ(window->Control(QStringLiteral("DLed6")).Value(), 1);
    EXPECT_EQ(window->Control(QStringLiteral("DLed7")).Value(), 1);
    ClickFromRight("DLed6", 20 + 32 * 3);  // switch 3
    EXPECT_EQ(window->Control(QStringLiteral("DLed6")).Value(), 9);
    EXPECT_EQ(window->Control(QStringLiteral("DLed7")).Value(), 9);

    ClickFromRight("DLed7", 20 + 32);  // the lamps ignore the pointer
    EXPECT_EQ(window->Control(QStringLiteral("DLed7")).Value(), 9);
    EXPECT_EQ(Label1()->text(), QString());  // other rows' changes reach no label
}

struct MenuItem {
    const char* name;
    const char* caption;
};

void PrintTo(const MenuItem& item, std::ostream* os) { *os << item.name; }

class MenuCaptions : public MainWindowTest, public ::testing::WithParamInterface<MenuItem> {};

TEST_P(MenuCaptions, ItemIsThere)
{
    auto* item = window->findChild<QAction*>(QLatin1String(GetParam().name));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QString::fromUtf8(GetParam().caption));
}

INSTANTIATE_TEST_SUITE_P(
    Menus, MenuCaptions,
    ::testing::Values(MenuItem{"menuFile", "文件(&F)"}, MenuItem{"menuExit", "退出(&X)"},
                      MenuItem{"menuOrder", "订单(&O)"}, MenuItem{"menuFill", "填写订单"},
                      MenuItem{"menuList", "价格列表"}, MenuItem{"menuHelp", "帮助(&H)"},
                      MenuItem{"menuContents", "联机帮助    F1"}, MenuItem{"menuAbout", "关于..."},
                      MenuItem{"menuLibrary", "Kestrin"}, MenuItem{"menuHome", "Orvane主页"}));

TEST_F(MainWindowTest, MenusOpenTheirWindowsAndTheHomePage)
{
    test::RecordingLauncher launcher;
    window->findChild<QAction*>(QStringLiteral("menuFill"))->trigger();
    window->findChild<QAction*>(QStringLiteral("menuList"))->trigger();
    window->findChild<QAction*>(QStringLiteral("menuLibrary"))->trigger();
    ASSERT_NE(windows.ExistingOrder(), nullptr);
    ASSERT_NE(windows.ExistingList(), nullptr);
    ASSERT_NE(windows.ExistingLibrary(), nullptr);
    EXPECT_TRUE(windows.ExistingOrder()->isVisible());
    EXPECT_FALSE(windows.ExistingOrder()->isModal());

    window->findChild<QAction*>(QStringLiteral("menuHome"))->trigger();
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(launcher.opened[0], QUrl(about::kHomePage.toString()));
}

TEST_F(MainWindowTest, AHomePageTheBrowserCannotOpenIsReported)
{
    test::RecordingLauncher launcher;
    launcher.succeeds = false;
    test::ScriptedMessages messages;
    messages.Answer(MessageResult::Ok);
    window->findChild<QAction*>(QStringLiteral("menuHome"))->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(about::kHomePage.toString()));
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Warning);
}

TEST_F(MainWindowTest, StartShowsTheAboutBoxThenSetsTheHelpFileWhichF1Opens)
{
    test::RecordingLauncher launcher;
    QString helpWhileAboutOpen = QStringLiteral("not seen");
    QString aboutTitle;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            helpWhileAboutOpen = window->HelpFile();
            aboutTitle = box->windowTitle();
            box->reject();
        }
    });
    closer.start(20);
    window->Start();
    closer.stop();

    EXPECT_EQ(aboutTitle, about::kCaption.toString());
    EXPECT_EQ(helpWhileAboutOpen, QString());
    EXPECT_TRUE(window->HelpFile().endsWith(QLatin1String("/led_help.html")));

    window->findChild<QAction*>(QStringLiteral("menuContents"))->trigger();
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(launcher.opened[0], QUrl::fromLocalFile(window->HelpFile()));

    // F1 on another window of the program opens it too.
    windows.ShowOrder();
    QTest::keyClick(windows.ExistingOrder(), Qt::Key_F1);
    EXPECT_EQ(launcher.opened.size(), 2u);
}

TEST_F(MainWindowTest, F1BeforeTheHelpFileIsSetOpensNothing)
{
    test::RecordingLauncher launcher;
    QTest::keyClick(window.get(), Qt::Key_F1);
    EXPECT_TRUE(launcher.opened.empty());
}

TEST_F(MainWindowTest, ClosingTheMainWindowClosesListOrderAndLibraryInThatOrder)
{
    windows.ShowLibrary();
    windows.ShowOrder();
    windows.ShowList();
    std::vector<QString> closed;
    for (QWidget* other : std::initializer_list<QWidget*>{
             windows.ExistingLibrary(), windows.ExistingOrder(), windows.ExistingList()}) {
        QObject::connect(other, &QObject::destroyed,
                         [&closed, name = other->objectName()] { closed.push_back(name); });
    }
    window->findChild<QAction*>(QStringLiteral("menuExit"))->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(closed, (std::vector<QString>{QStringLiteral("List"), QStringLiteral("Order"),
                                            QStringLiteral("Library")}));
}

}  // namespace
}  // namespace orv::demo
