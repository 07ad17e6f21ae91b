#include "pages/about_box.h"

#include "support/services_doubles.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace orv {
namespace {

const QString kHomePage = QStringLiteral("http://www.orvane.example/");

// Every test shows the window the way the control does, with services that
// do not block: a window left open, a stray message box or a browser started
// for real would fail it.
class AboutBoxTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        delete frmAbout::Instance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Runs ShowAboutBox with `whileOpen` looking at the open window.
    void ShowAbout(const std::function<void(frmAbout&)>& whileOpen)
    {
        dialogs.whileOpen = [&whileOpen](QDialog& dialog) {
            auto* about = qobject_cast<frmAbout*>(&dialog);
            ASSERT_NE(about, nullptr);
            ASSERT_EQ(frmAbout::Instance(), about);
            whileOpen(*about);
        };
        ShowAboutBox();
        dialogs.whileOpen = nullptr;
    }

    template <typename Widget>
    static Widget* Find(QWidget& window, const QString& name)
    {
        auto* widget = window.findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }

    static int VisibleTopLevels()
    {
        int count = 0;
        for (const QWidget* w : QApplication::topLevelWidgets()) {
            count += w->isVisible() ? 1 : 0;
        }
        return count;
    }

    test::ScriptedMessages messages;  // no answers: any box fails the test
    test::RecordingLauncher launcher;
    test::ScriptedDialogs dialogs;
};

TEST_F(AboutBoxTest, ShowsTheCaptionTextsAndIcon)
{
    ShowAbout([](frmAbout& about) {
        EXPECT_EQ(about.windowTitle(), QString::fromUtf8("关于 LED 控件"));
        EXPECT_FALSE(about.windowIcon().isNull());
        const struct {
            const char* name;
            const char* text;
        } texts[] = {
            {"lblTitle(0)", "Led 控件 版本3.0"},
            {"lblTitle(11)", "欢迎访问Orvane网站"},
            {"lblTitle(1)", "Orvane Instruments"},
            {"lblHomePage", "http://www.orvane.example/"},
        };
        for (const auto& t : texts) {
            if (auto* label = Find<QLabel>(about, t.name)) {
                EXPECT_EQ(label->text(), QString::fromUtf8(t.text)) << t.name;
            }
        }
        if (auto* link = Find<QLabel>(about, "lblHomePage")) {
            EXPECT_EQ(link->toolTip(), kHomePage);
        }
        // The maker's details are there and name no real party.
        for (const char* name : {"lblTitle(2)", "lblTitle(3)", "lblTitle(4)", "lblTitle(5)"}) {
            if (auto* label = Find<QLabel>(about, name)) {
                EXPECT_FALSE(label->text().isEmpty()) << name;
                if (label->text().contains('@')) {
                    EXPECT_TRUE(label->text().endsWith(".example")) << name;
                }
            }
        }
        // The version label and the icon sit in the frame.
        auto* frame = Find<QFrame>(about, "Frame2");
        auto* icon = Find<QLabel>(about, "imgIcon");
        auto* version = Find<QLabel>(about, "lblTitle(0)");
        if (frame && icon && version) {
            EXPECT_EQ(icon->parentWidget(), frame);
            EXPECT_EQ(version->parentWidget(), frame);
            EXPECT_EQ(icon->pixmap().size(), QSize(32, 32));
        }
        if (auto* ok = Find<QPushButton>(about, "cmdOK")) {
            EXPECT_EQ(ok->text(), "OK");
            EXPECT_TRUE(ok->isDefault());
            EXPECT_EQ(about.focusWidget(), ok);
        }
    });
    EXPECT_EQ(dialogs.titles, (std::vector<QString>{QString::fromUtf8("关于 LED 控件")}));
}

TEST_F(AboutBoxTest, IsAFixedSizeWindowCentredOnTheScreen)
{
    ShowAbout([](frmAbout& about) {
        // 5565 × 3765 twips at 15 twips a pixel.
        EXPECT_EQ(about.size(), QSize(371, 251));
        EXPECT_EQ(about.minimumSize(), about.maximumSize());
        const Qt::WindowFlags flags = about.windowFlags();
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_LE((about.geometry().center() - screen.center()).manhattanLength(), 2);
    });
}

TEST_F(AboutBoxTest, ControlsFitTheWindowWithoutOverlapping)
{
    ShowAbout([](frmAbout& about) {
        const char* const names[] = {"Frame2",       "imgIcon",     "lblTitle(0)", "lblTitle(1)",
                                     "lblTitle(2)",  "lblTitle(3)", "lblTitle(4)", "lblTitle(5)",
                                     "lblTitle(11)", "lblHomePage", "cmdOK"};
        std::vector<const QWidget*> placed;
        for (const char* name : names) {
            if (const QWidget* w = Find<QWidget>(about, name)) {
                placed.push_back(w);
            }
        }
        const auto inWindow = [&about](const QWidget* w) {
            return QRect(w->mapTo(&about, QPoint(0, 0)), w->size());
        };
        for (const QWidget* w : placed) {
            const std::string name = w->objectName().toStdString();
            EXPECT_TRUE(about.rect().contains(inWindow(w))) << name;
            // Sized to the text: nothing is cut off.
            EXPECT_GE(w->width(), w->sizeHint().width()) << name;
            EXPECT_GE(w->height(), w->sizeHint().height()) << name;
            for (const QWidget* other : placed) {
                if (other == w || w->isAncestorOf(other) || other->isAncestorOf(w)) {
                    continue;
                }
                EXPECT_FALSE(inWindow(w).intersects(inWindow(other)))
                    << name << " overlaps " << other->objectName().toStdString();
            }
        }
    });
}

TEST_F(AboutBoxTest, LinkIsBlueBoldUnderlinedTimesWithAPointingHand)
{
    ShowAbout([](frmAbout& about) {
        auto* link = Find<QLabel>(about, "lblHomePage");
        ASSERT_NE(link, nullptr);
        const QFontInfo font(link->font());
        EXPECT_EQ(font.family(), "Liberation Serif");  // what Times New Roman maps to
        EXPECT_EQ(font.pixelSize(), 16);               // 12 points at 96 pixels an inch
        EXPECT_TRUE(font.bold());
        EXPECT_TRUE(font.underline());
        EXPECT_EQ(link->palette().color(link->foregroundRole()), QColor(0, 0, 255));
        EXPECT_FALSE(link->autoFillBackground());
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);

        // Drawn: the link's pixels include the blue of its text.
        const QImage shot = about.grab().toImage();
        bool blue = false;
        const QRect area(link->mapTo(&about, QPoint(0, 0)), link->size());
        for (int y = area.top(); y <= area.bottom() && !blue; ++y) {
            for (int x = area.left(); x <= area.right() && !blue; ++x) {
                blue = shot.pixel(x, y) == qRgb(0, 0, 255);
            }
        }
        EXPECT_TRUE(blue);

        // The picture in docs/images/about.png comes from here.
        if (const QByteArray path = qgetenv("ORV_ABOUT_PNG"); !path.isEmpty()) {
            shot.save(QString::fromLocal8Bit(path));
        }
    });
}

struct CloseCase {
    const char* name;
    std::function<void(frmAbout&)> close;
    int result;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class AboutBoxCloses : public AboutBoxTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(AboutBoxCloses, AndReleasesTheInstance)
{
    dialogs.result = 42;  // what the runner would close a window left open with
    QPointer<frmAbout> shown;
    ShowAbout([&shown](frmAbout& about) {
        shown = &about;
        GetParam().close(about);
        EXPECT_FALSE(about.isVisible());
        EXPECT_EQ(about.result(), GetParam().result);
    });
    EXPECT_EQ(frmAbout::Instance(), nullptr);
    EXPECT_TRUE(shown.isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AboutBoxCloses,
    ::testing::Values(
        CloseCase{"EnterPressesOK", [](frmAbout& a) { test::TypeKey(a, Qt::Key_Return); },
                  QDialog::Accepted},
        CloseCase{"KeypadEnterPressesOK", [](frmAbout& a) { test::TypeKey(a, Qt::Key_Enter); },
                  QDialog::Accepted},
        CloseCase{"ClickOK", [](frmAbout& a) { a.findChild<QPushButton*>("cmdOK")->click(); },
                  QDialog::Accepted},
        CloseCase{"Escape", [](frmAbout& a) { test::TypeKey(a, Qt::Key_Escape); },
                  QDialog::Rejected},
        CloseCase{"CloseBox", [](frmAbout& a) { a.close(); }, QDialog::Rejected}),
    [](const ::testing::TestParamInfo<CloseCase>& c) { return std::string(c.param.name); });

TEST_F(AboutBoxTest, ShowAboutUnloadsAWindowStillLoadedAndShowsAFreshOne)
{
    QPointer<frmAbout> stale = new frmAbout;  // loaded, never shown
    ASSERT_EQ(frmAbout::Instance(), stale);

    int shownCount = 0;
    ShowAbout([&](frmAbout& about) {
        ++shownCount;
        EXPECT_TRUE(stale.isNull());  // unloaded before the fresh one came up
        EXPECT_TRUE(about.isVisible());
    });
    EXPECT_EQ(shownCount, 1);
    EXPECT_EQ(frmAbout::Instance(), nullptr);

    // A second call builds a window again rather than reusing the closed one.
    QPointer<frmAbout> first;
    ShowAbout([&first](frmAbout& about) { first = &about; });
    ShowAbout([&first](frmAbout&) { EXPECT_TRUE(first.isNull()); });
    EXPECT_EQ(dialogs.titles.size(), 3u);
}

TEST_F(AboutBoxTest, AsTheControlsServiceShowsTheBoxAndUnloadsAWindowStillLoaded)
{
    AboutBox service;
    services::Scoped<AboutBoxService> installed(service);

    EXPECT_TRUE(services::AboutBox().Show());
    EXPECT_EQ(dialogs.titles, (std::vector<QString>{QStringLiteral("关于 LED 控件")}));

    services::AboutBox().Unload();  // none loaded: nothing to do
    QPointer<frmAbout> loaded = new frmAbout;
    loaded->show();
    services::AboutBox().Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(loaded.isNull());
    EXPECT_EQ(frmAbout::Instance(), nullptr);
}

struct LinkCase {
    const char* name;
    bool launcherSucceeds;
    std::function<void(frmAbout&, QLabel&)> activate;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

void Click(QLabel& label)
{
    const QPointF at = QRectF(label.rect()).center();
    const QPointF global = label.mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&label, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&label, &release);
}

// What a screen reader does with the link: its accessible press action.
void PressForAssistiveTools(QLabel& link)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&link);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Link);
    EXPECT_EQ(accessible->text(QAccessible::Name), link.text());
    ASSERT_NE(accessible->actionInterface(), nullptr);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

class AboutBoxLink : public AboutBoxTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(AboutBoxLink, OpensTheHomePageAndReportsNothing)
{
    launcher.succeeds = GetParam().launcherSucceeds;
    ShowAbout([this](frmAbout& about) {
        auto* link = Find<QLabel>(about, "lblHomePage");
        ASSERT_NE(link, nullptr);
        const int windows = VisibleTopLevels();
        GetParam().activate(about, *link);
        EXPECT_EQ(launcher.opened, (std::vector<QUrl>{QUrl(kHomePage)}));
        // Success or not, nothing else happens: no box (the scripted service
        // would flag one), no other window, and the About box stays open.
        EXPECT_EQ(VisibleTopLevels(), windows);
        EXPECT_TRUE(about.isVisible());
    });
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AboutBoxLink,
    ::testing::Values(LinkCase{"Click", true, [](frmAbout&, QLabel& link) { Click(link); }},
                      LinkCase{"ClickWhenTheBrowserFails", false,
                               [](frmAbout&, QLabel& link) { Click(link); }},
                      LinkCase{"AccessiblePress", true,
                               [](frmAbout&, QLabel& link) { PressForAssistiveTools(link); }},
                      LinkCase{"AccessiblePressWhenTheBrowserFails", false,
                               [](frmAbout&, QLabel& link) { PressForAssistiveTools(link); }}),
    [](const ::testing::TestParamInfo<LinkCase>& c) { return std::string(c.param.name); });

// Tab goes round the window without stopping on the link, so Enter after
// any number of Tabs presses OK and never starts the browser.
TEST_F(AboutBoxTest, TabNeverStopsOnTheLinkAndEnterThenPressesOK)
{
    ShowAbout([this](frmAbout& about) {
        auto* link = Find<QLabel>(about, "lblHomePage");
        ASSERT_NE(link, nullptr);
        for (int i = 0; i < 4; ++i) {
            test::TypeKey(about, Qt::Key_Tab);
            EXPECT_NE(about.focusWidget(), link) << "after Tab " << i + 1;
        }
        test::TypeKey(about, Qt::Key_Return);
        EXPECT_FALSE(about.isVisible());
        EXPECT_EQ(about.result(), QDialog::Accepted);
    });
    EXPECT_TRUE(launcher.opened.empty());
}

TEST_F(AboutBoxTest, PressOnTheLinkReleasedElsewhereOpensNothing)
{
    ShowAbout([this](frmAbout& about) {
        auto* link = Find<QLabel>(about, "lblHomePage");
        ASSERT_NE(link, nullptr);
        const QPointF inside = QRectF(link->rect()).center();
        const QPointF outside(link->width() + 20.0, inside.y());
        QMouseEvent press(QEvent::MouseButtonPress, inside, link->mapToGlobal(inside),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(link, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, outside, link->mapToGlobal(outside),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(link, &release);
        EXPECT_TRUE(launcher.opened.empty());
    });
}

}  // namespace
}  // namespace orv
