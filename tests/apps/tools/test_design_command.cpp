#include "apps/tools/design_command.h"
#include "design_sheet_runner.h"

#include "control/headless_control.h"
#include "faces/widgets/led_widget.h"
#include "pages/page_controls.h"
#include "pages/page_test_support.h"
#include "pages/property_page.h"
#include "pages/property_sheet.h"
#include "platform/font.h"
#include "platform/property_bag.h"
#include "support/scripted_dialog_backend.h"
#include "support/services_doubles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace orv::test {
namespace {

QString SavedControl(const QTemporaryDir& dir, std::int32_t ledNum)
{
    HeadlessControl led(298, 28);
    led.StartNew();
    led.Control().Put("LedNum", Variant::Long(ledNum));
    PropertyBag bag;
    led.Control().WriteProperties(bag);
    const QString path = dir.filePath(QStringLiteral("设计.bag"));
    bag.Save(path.toStdString());
    return path;
}

std::int32_t LedNum(tools::DesignWindow& window)
{
    return window.Led().Control().Get("LedNum").ToLong();
}

TEST(DesignWindowTest, OpensABagAndSavesItUnderAnotherName)
{
    QTemporaryDir dir;
    tools::DesignWindow window;
    ASSERT_TRUE(window.OpenBag(SavedControl(dir, 7)));
    EXPECT_EQ(LedNum(window), 7);

    ScriptedDialogBackend dialogs;
    const QString copy = dir.filePath(QStringLiteral("copy.bag"));
    dialogs.AnswerFile(copy);
    window.SaveAs();
    EXPECT_EQ(window.Path(), copy);
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].defaultExt, "bag");
    EXPECT_TRUE(dialogs.fileRequests[0].save);

    HeadlessControl reloaded(298, 28);
    reloaded.Control().ReadProperties(PropertyBag::Load(copy.toStdString()));
    EXPECT_EQ(reloaded.Control().Get("LedNum").ToLong(), 7);
}

TEST(DesignWindowTest, ABagThatCannotBeReadIsReportedAndTheControlStays)
{
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("bad.json"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not json");
    file.close();

    tools::DesignWindow window;
    ASSERT_TRUE(window.OpenBag(SavedControl(dir, 5)));
    ScriptedMessages messages;
    messages.Answer(MessageResult::Ok);
    EXPECT_FALSE(window.OpenBag(bad));
    EXPECT_EQ(LedNum(window), 5);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(bad));
}

TEST(DesignWindowTest, PropertiesEditTheControlAndClosingAsksToSave)
{
    QTemporaryDir dir;
    tools::DesignWindow window;
    ASSERT_TRUE(window.OpenBag(SavedControl(dir, 5)));
    ScriptedDialogs runner;
    QStringList captions;
    runner.whileOpen = [&](QDialog& dialog) {
        auto& sheet = static_cast<PropertySheet&>(dialog);
        for (int i = 0; i < sheet.Tabs().count(); ++i) {
            captions << sheet.Tabs().tabText(i);
        }
        sheet.Tabs().setCurrentIndex(3);  // LEDs
        auto* page = sheet.findChild<QWidget*>(QStringLiteral("pageLED"));
        ASSERT_NE(page, nullptr);
        auto* count = page->findChild<QScrollBar*>(QStringLiteral("vscNum"));
        ASSERT_NE(count, nullptr);
        count->triggerAction(QAbstractSlider::SliderSingleStepSub);  // the up arrow
        sheet.accept();
    };
    window.ShowProperties();
    EXPECT_EQ(captions, (QStringList{"Orvane", "库", "背景", "LEDs", "风格", "文本", "字体"}));
    EXPECT_EQ(LedNum(window), 6);
    EXPECT_TRUE(window.Modified());

    ScriptedMessages messages;
    messages.Answer(MessageResult::Cancel);
    EXPECT_FALSE(window.close());
    messages.Answer(MessageResult::Yes);
    EXPECT_TRUE(window.close());
    HeadlessControl saved(298, 28);
    saved.Control().ReadProperties(PropertyBag::Load(window.Path().toStdString()));
    EXPECT_EQ(saved.Control().Get("LedNum").ToLong(), 6);
}

// The sheet's tabs as the design host builds it.
enum Tab {
    kAbout,
    kLibrary,
    kBackground,
    kLeds,
    kStyle,
    kCaption,
    kFont
};

// The page shown on tab `tab`, and a named control on it.
QWidget& PageOn(PropertySheet& sheet, int tab)
{
    sheet.Tabs().setCurrentIndex(tab);
    return *sheet.Pages()[std::size_t(tab)];
}

template <typename Widget>
Widget& On(PropertySheet& sheet, int tab, const char* name)
{
    auto* widget = PageOn(sheet, tab).findChild<Widget*>(QString::fromLatin1(name));
    if (!widget) {
        ADD_FAILURE() << "no " << name << " on tab " << tab;
        throw std::runtime_error(name);
    }
    return *widget;
}

// A key typed into the sheet: it goes to the widget with the focus.
void Type(PropertySheet& sheet, int key)
{
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : &sheet, Qt::Key(key));
}

QString FocusName()
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("(none)");
}

struct TabOrderCase {
    int tab;
    QStringList order;
};

TEST(DesignSheetTest, TabVisitsEveryControlRowByRow)
{
    const TabOrderCase cases[] = {
        {kBackground,
         {"cmdBackColor", "cmdBackPicture", "vscOutLineWidth", "cobOutLineStyle", "vscInLineWidth",
          "cobInlineStyle", "vscBorderWidth", "cmdBorderColor", "cmdBorderLight",
          "cmdBorderShadow"}},
        {kLeds,
         {"CobOrientation", "hscX", "txtPosX", "cobDirection", "hscY", "txtPosY", "cobValueMode",
          "txtValue", "cobSizeMode", "chkMouseControl", "vscNum", "txtSeparation", "vscSeparation",
          "vscID", "txtWidth", "vscWidth", "vscStyleID", "txtHeight", "vscHeight"}},
        {kStyle,
         {"vscNum", "cobShape", "vscID", "cobLibrary", "cmdONColor", "cmdOnPicture", "cmdOffColor",
          "cmdOffPicture"}},
        {kCaption,
         {"vscCaptionNum", "txtX", "hscX", "vscID", "txtY", "hscY", "vscFontID", "txtCaption",
          "cmdCaptionColor"}},
        {kFont, {"vscFontNum", "vscFontID", "cmdFont"}},
        // Tab leaves the notes box instead of typing into it.
        {kLibrary,
         {"txtDescription", "lstLibrary", "txtNotes", "cmdAdd", "cmdModify", "cmdDelete",
          "cmdExport", "cmdImport"}},
    };
    tools::DesignWindow window;
    WithSheet(window, [&](PropertySheet& sheet) {
        for (const TabOrderCase& c : cases) {
            SCOPED_TRACE(sheet.Tabs().tabText(c.tab).toStdString());
            On<QWidget>(sheet, c.tab, c.order[0].toLatin1().constData())
                .setFocus(Qt::TabFocusReason);
            QStringList visited{FocusName()};
            for (qsizetype i = 1; i < c.order.size(); ++i) {
                Type(sheet, Qt::Key_Tab);
                visited << FocusName();
            }
            EXPECT_EQ(visited, c.order);
        }
    });
}

struct KeyCase {
    int tab;
    const char* bar;
    int key;
    const char* property;
    double change;  // of the property
};

// Each key goes through the bar's own action: the same write a click on an
// arrow or in the trough makes, and the page's number follows.
TEST(DesignSheetTest, KeysStepSpinButtonsAndBarsAsTheirArrowsDo)
{
    const KeyCase cases[] = {
        {kLeds, "vscNum", Qt::Key_Up, "LedNum", 1},
        {kLeds, "vscNum", Qt::Key_Down, "LedNum", -1},
        {kLeds, "vscID", Qt::Key_Up, "LedID", 1},
        {kLeds, "vscWidth", Qt::Key_PageUp, "LedWidth", 1},
        {kLeds, "vscSeparation", Qt::Key_Down, "LedSeparation", -1},
        {kLeds, "hscX", Qt::Key_Right, "PosX", 1},
        {kLeds, "hscX", Qt::Key_PageDown, "PosX", 10},
        {kLeds, "hscY", Qt::Key_Down, "PosY", 1},
        {kLeds, "hscY", Qt::Key_Left, "PosY", 0},  // already at its left end
        {kLeds, "hscY", Qt::Key_Home, "PosY", 0},
        {kStyle, "vscNum", Qt::Key_Up, "StyleNum", 1},
        {kCaption, "vscCaptionNum", Qt::Key_Up, "CaptionNum", 1},
        {kFont, "vscFontNum", Qt::Key_Up, "FontNum", 1},
        {kBackground, "vscOutLineWidth", Qt::Key_Up, "OutLineWidth", 1},
        {kBackground, "vscInLineWidth", Qt::Key_PageUp, "InLineWidth", 1},
        {kBackground, "vscBorderWidth", Qt::Key_Up, "BorderWidth", 1},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(std::string(c.bar) + " " + c.property + " key " + std::to_string(c.key));
        tools::DesignWindow window;
        Dispatch& control = window.Led().Control();
        control.Put("LedNum", Variant::Long(8));
        control.Put("LedID", Variant::Long(2));
        control.Put("LedSeparation", Variant::Long(2));
        control.Put("PosY", Variant::Long(0));
        const double before = control.Get(c.property).ToDouble();
        WithSheet(window, [&](PropertySheet& sheet) {
            auto& bar = On<QScrollBar>(sheet, c.tab, c.bar);
            bar.setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), &bar);
            Type(sheet, c.key);
            EXPECT_EQ(control.Get(c.property).ToDouble(), before + c.change);
            EXPECT_EQ(sheet.ApplyButton().isEnabled(), c.change != 0);
        });
    }
}

TEST(DesignSheetTest, ACountTheControlRefusesSnapsBackAfterAKeyAsAfterAClick)
{
    tools::DesignWindow window;
    window.Led().Control().Put("LedNum", Variant::Long(1));
    WithSheet(window, [&](PropertySheet& sheet) {
        auto& count = On<SpinButton>(sheet, kLeds, "vscNum");
        count.setFocus(Qt::TabFocusReason);
        Type(sheet, Qt::Key_Down);  // to 0, which the control refuses
        EXPECT_EQ(window.Led().Control().Get("LedNum").ToLong(), 1);
        EXPECT_EQ(count.Value(), 1);
        EXPECT_EQ(On<QLabel>(sheet, kLeds, "lblNum").text(), "1");
        EXPECT_TRUE(sheet.ApplyButton().isEnabled());
    });
}

TEST(DesignSheetTest, ABarWithTheFocusShowsAFocusMark)
{
    tools::DesignWindow window;
    WithSheet(window, [&](PropertySheet& sheet) {
        for (const char* name : {"vscNum", "hscX"}) {
            SCOPED_TRACE(name);
            auto& bar = On<QScrollBar>(sheet, kLeds, name);
            On<QWidget>(sheet, kLeds, "txtValue").setFocus(Qt::TabFocusReason);
            const QImage without = bar.grab().toImage();
            bar.setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(bar.hasFocus());
            EXPECT_NE(bar.grab().toImage(), without);
        }
    });
}

// At the page's size (60 pixels) the inset bars still have a thumb that
// travels with the value and a trough that a click steps by 10.
TEST(DesignSheetTest, TheLedPagesInsetBarsShowThePositionAndStepByTenInTheTrough)
{
    tools::DesignWindow window;
    Dispatch& control = window.Led().Control();
    WithSheet(window, [&](PropertySheet& sheet) {
        auto& bar = On<QScrollBar>(sheet, kLeds, "hscX");
        ASSERT_EQ(bar.width(), 60);
        bar.setFocus(Qt::TabFocusReason);
        Type(sheet, Qt::Key_Home);
        ASSERT_EQ(control.Get("PosX").ToLong(), 0);
        const QRect atStart = ScrollBarPart(bar, QStyle::SC_ScrollBarSlider);
        const QPoint middle = bar.rect().center();
        QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, middle);
        EXPECT_EQ(control.Get("PosX").ToLong(), 10);
        QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, middle);
        EXPECT_EQ(control.Get("PosX").ToLong(), 20);

        Type(sheet, Qt::Key_End);
        EXPECT_EQ(control.Get("PosX").ToLong(), 100);
        EXPECT_GE(ScrollBarPart(bar, QStyle::SC_ScrollBarSlider).left() - atStart.left(), 15);
        QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, middle);
        EXPECT_EQ(control.Get("PosX").ToLong(), 90);
        EXPECT_EQ(On<QLineEdit>(sheet, kLeds, "txtPosX").text(), "90");
    });
}

// What a box shows: the same box beside it with the caret at the start
// shows the value from its first character.
QImage AsShownFromTheStart(const QLineEdit& box)
{
    QLineEdit copy(box.parentWidget());
    copy.hide();
    copy.setFont(box.font());
    copy.setAlignment(box.alignment());
    copy.setTextMargins(box.textMargins());
    copy.resize(box.size());
    copy.setText(box.text());
    copy.setCursorPosition(0);
    return copy.grab().toImage();
}

TEST(DesignSheetTest, NumbersWiderThanTheirBoxShowTheirStart)
{
    tools::DesignWindow window;
    Dispatch& control = window.Led().Control();
    control.Put("PosX", Variant::Long(-12345));
    control.Put("CaptionNum", Variant::Long(1));
    control.Put("CaptionX", Variant::Double(-12345.678));
    WithSheet(window, [&](PropertySheet& sheet) {
        const struct {
            int tab;
            const char* name;
            const char* text;
        } boxes[] = {{kLeds, "txtPosX", "-12345"}, {kCaption, "txtX", "-12345.68"}};
        for (const auto& b : boxes) {
            SCOPED_TRACE(b.name);
            auto& box = On<QLineEdit>(sheet, b.tab, b.name);
            ASSERT_EQ(box.text(), b.text);
            ASSERT_GT(box.fontMetrics().horizontalAdvance(box.text()),
                      box.contentsRect().width() - 4);
            EXPECT_EQ(box.grab().toImage(), AsShownFromTheStart(box));
        }
    });
}

// The ink of a drop-down's closed entry, left of its arrow.
int InkLeftOfArrow(QComboBox& list)
{
    const QImage shot = list.grab().toImage();
    int ink = 0;
    for (int y = 3; y < shot.height() - 3; ++y) {
        for (int x = 2; x < shot.width() - 16; ++x) {
            ink += qGray(shot.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    return ink;
}

int InkOf(const QString& text, const QFont& font)
{
    QImage image(64, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    painter.end();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    return ink;
}

// The longest preset entries fill the closed list; their closing "）"
// shows whole: the entry draws as much more ink than the entry without it
// as the "）" has on its own.
TEST(DesignSheetTest, TheClosedPresetListShowsTheEndOfItsLongestEntries)
{
    tools::DesignWindow window;
    WithSheet(window, [&](PropertySheet& sheet) {
        auto& presets = On<QComboBox>(sheet, kStyle, "cobLibrary");
        ASSERT_EQ(presets.width(), 99);
        auto* page = presets.parentWidget();
        const int closing = InkOf(QStringLiteral("）"), presets.font());
        ASSERT_GT(closing, 0);
        for (int entry = 9; entry <= 12; ++entry) {
            const QString text = presets.itemText(entry);
            SCOPED_TRACE(text.toStdString());
            ASSERT_TRUE(text.endsWith(QStringLiteral("）")));
            QComboBox* cut = MakeDropDown(page, QStringLiteral("cut"), {text.chopped(1)});
            cut->setGeometry(presets.geometry());
            cut->setCurrentIndex(0);
            presets.setCurrentIndex(entry);
            EXPECT_GE(InkLeftOfArrow(presets) - InkLeftOfArrow(*cut), closing * 8 / 10);
            delete cut;
        }
    });
}

// Calls `answer` with the dialog of type Dialog that the next modal loop
// runs, from inside that loop. A dialog not found is closed all the same.
template <typename Dialog>
void WhenOpen(const std::function<void(Dialog&)>& answer)
{
    QTimer::singleShot(0, [answer] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<Dialog*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "the modal window is not the expected dialog";
            if (auto* other = qobject_cast<QDialog*>(modal)) {
                other->reject();
            }
            return;
        }
        answer(*dialog);
    });
}

// The faces the font substitution maps are missing here. The font page's
// dialog opens on the family their text is drawn with; OK without a change
// leaves the slot alone, and a new size keeps the slot's own face name.
TEST(DesignSheetTest, TheFontDialogOpensOnTheDrawnFamilyAndOkWithoutAChangeChangesNothing)
{
    for (const QString& face :
         {QStringLiteral("宋体"), QStringLiteral("Arial"), QStringLiteral("Times New Roman"),
          QStringLiteral("MS Sans Serif")}) {
        SCOPED_TRACE(face.toStdString());
        tools::DesignWindow window;
        Dispatch& control = window.Led().Control();
        auto font = std::make_shared<Font>();
        font->SetName(face);
        font->SetSize(10.5);
        control.PutRef("Font", Variant::Font(font));
        const QString drawn = QFontInfo(font->ToQFont()).family();

        QString shown;
        WithSheet(window, [&](PropertySheet& sheet) {
            auto& button = On<QPushButton>(sheet, kFont, "cmdFont");
            WhenOpen<QFontDialog>([&shown](QFontDialog& dialog) {
                shown = dialog.currentFont().family();
                dialog.accept();
            });
            QTest::mouseClick(&button, Qt::LeftButton);
            EXPECT_FALSE(sheet.ApplyButton().isEnabled());
        });
        EXPECT_EQ(shown, drawn);
        EXPECT_EQ(control.Get("Font").ToFont()->Name(), face);
        EXPECT_EQ(control.Get("Font").ToFont()->Size(), 10.5);
        EXPECT_FALSE(window.Modified());

        WithSheet(window, [&](PropertySheet& sheet) {
            auto& button = On<QPushButton>(sheet, kFont, "cmdFont");
            WhenOpen<QFontDialog>([](QFontDialog& dialog) {
                QFont larger = dialog.currentFont();
                larger.setPointSize(16);
                dialog.setCurrentFont(larger);
                dialog.accept();
            });
            QTest::mouseClick(&button, Qt::LeftButton);
            EXPECT_TRUE(sheet.ApplyButton().isEnabled());
        });
        EXPECT_EQ(control.Get("Font").ToFont()->Name(), face);
        EXPECT_EQ(control.Get("Font").ToFont()->Size(), 16.0);
        EXPECT_TRUE(window.Modified());
    }
}

// What a person edits in the font dialog, by keyboard and mouse.
enum class FontEdit {
    TypeSize16,
    TickUnderline,
    TickStrikeout,
};

struct FontDialogCase {
    const char* name;
    const char* face;
    double size;
    bool bold;
    bool italic;
    FontEdit edit;
};

void PrintTo(const FontDialogCase& c, std::ostream* os) { *os << c.name; }

class DesignSheetFontDialog : public ::testing::TestWithParam<FontDialogCase> {};

// Where a click ticks a check box: on its box, not in the space its layout
// stretched it by.
QPoint Indicator(const QCheckBox& box) { return QPoint(6, box.height() / 2); }

// The check box of the open dialog that switches `effect` of its font.
QCheckBox* EffectBox(QFontDialog& dialog, bool (QFont::*effect)() const)
{
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
        const bool before = (dialog.currentFont().*effect)();
        QTest::mouseClick(box, Qt::LeftButton, {}, Indicator(*box));
        const bool after = (dialog.currentFont().*effect)();
        QTest::mouseClick(box, Qt::LeftButton, {}, Indicator(*box));
        if (before != after) {
            return box;
        }
    }
    return nullptr;
}

// Makes the edit, then presses OK; a part of the dialog not found fails the
// test and leaves the dialog open for the caller to close.
void EditFont(QFontDialog& dialog, FontEdit edit)
{
    switch (edit) {
    case FontEdit::TypeSize16: {
        QLineEdit* size = nullptr;
        for (QLineEdit* line : dialog.findChildren<QLineEdit*>()) {
            if (line->validator()) {  // the sample box takes any text
                size = line;
            }
        }
        if (!size) {
            ADD_FAILURE() << "no size box";
            return;
        }
        size->setFocus();
        QTest::keyClick(size, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(size, QStringLiteral("16"));
        break;
    }
    case FontEdit::TickUnderline:
    case FontEdit::TickStrikeout: {
        QCheckBox* box = EffectBox(dialog, edit == FontEdit::TickUnderline ? &QFont::underline
                                                                           : &QFont::strikeOut);
        if (!box) {
            ADD_FAILURE() << "no check box for the effect";
            return;
        }
        QTest::mouseClick(box, Qt::LeftButton, {}, Indicator(*box));
        break;
    }
    }
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    if (!buttons) {
        ADD_FAILURE() << "no OK button";
        return;
    }
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

// The dialog opens on the slot's own style, and OK writes only what the
// person changed: the rest of the slot stays as it was, to the tenth of a point.
TEST_P(DesignSheetFontDialog, OpensOnTheSlotsStyleAndWritesOnlyTheChange)
{
    const FontDialogCase& c = GetParam();
    tools::DesignWindow window;
    Dispatch& control = window.Led().Control();
    auto font = std::make_shared<Font>();
    font->SetName(QString::fromUtf8(c.face));
    font->SetSize(c.size);
    font->SetBold(c.bold);
    font->SetItalic(c.italic);
    control.PutRef("Font", Variant::Font(font));

    QFont opened;
    WithSheet(window, [&](PropertySheet& sheet) {
        auto& button = On<QPushButton>(sheet, kFont, "cmdFont");
        WhenOpen<QFontDialog>([&](QFontDialog& dialog) {
            opened = dialog.currentFont();
            EditFont(dialog, c.edit);
            if (dialog.isVisible()) {
                dialog.reject();
            }
        });
        QTest::mouseClick(&button, Qt::LeftButton);
        sheet.accept();
    });
    EXPECT_EQ(opened.bold(), c.bold);
    EXPECT_EQ(opened.italic(), c.italic);

    const FontPtr saved = control.Get("Font").ToFont();
    EXPECT_EQ(saved->Name(), QString::fromUtf8(c.face));
    EXPECT_EQ(saved->Bold(), c.bold);
    EXPECT_EQ(saved->Italic(), c.italic);
    EXPECT_EQ(saved->Size(), c.edit == FontEdit::TypeSize16 ? 16.0 : c.size);
    EXPECT_EQ(saved->Underline(), c.edit == FontEdit::TickUnderline);
    EXPECT_EQ(saved->Strikethrough(), c.edit == FontEdit::TickStrikeout);
}

INSTANTIATE_TEST_SUITE_P(Cases, DesignSheetFontDialog,
                         ::testing::Values(
                             // The family names its upright style "Book" and lists "Oblique" too.
                             FontDialogCase{"SizeOfARegularDejaVuSans", "DejaVu Sans", 12, false,
                                            false, FontEdit::TypeSize16},
                             FontDialogCase{"UnderlineOnABoldTimes", "Times New Roman", 10.5, true,
                                            false, FontEdit::TickUnderline},
                             FontDialogCase{"StrikeoutOnABoldObliqueDejaVuSans", "DejaVu Sans", 9,
                                            true, true, FontEdit::TickStrikeout},
                             FontDialogCase{"SizeOfAnItalicTimes", "Times New Roman", 10.5, false,
                                            true, FontEdit::TypeSize16}),
                         [](const ::testing::TestParamInfo<FontDialogCase>& p) {
                             return std::string(p.param.name);
                         });

// The notes keep what is typed into them and nothing of the keys that move on.
TEST(DesignSheetTest, TabAndShiftTabLeaveTheNotesBoxWithoutTypingIntoIt)
{
    tools::DesignWindow window;
    QString notes;
    QStringList visited;
    WithSheet(window, [&](PropertySheet& sheet) {
        auto& box = On<QPlainTextEdit>(sheet, kLibrary, "txtNotes");
        QTest::mouseClick(box.viewport(), Qt::LeftButton);
        visited << FocusName();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ab"));
        Type(sheet, Qt::Key_Tab);
        visited << FocusName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        visited << FocusName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        visited << FocusName();
        notes = box.toPlainText();
    });
    EXPECT_EQ(visited, (QStringList{"txtNotes", "cmdAdd", "txtNotes", "lstLibrary"}));
    EXPECT_EQ(notes, "ab");
}

// Qt shows a filter as written: the library's pattern, already in its
// description, is not repeated.
TEST(DesignSheetTest, TheLibraryFileDialogsShowTheirPatternOnce)
{
    tools::DesignWindow window;
    QStringList filters;
    WithSheet(window, [&](PropertySheet& sheet) {
        WhenOpen<QFileDialog>([&](QFileDialog& dialog) {
            filters = dialog.nameFilters();
            dialog.reject();
        });
        QTest::mouseClick(&On<QPushButton>(sheet, kLibrary, "cmdImport"), Qt::LeftButton);
    });
    EXPECT_EQ(filters, QStringList{"ORV ActiveX Config File(*.orv)"});
}

// The desktop leaves no window active when a file dialog closes; the
// warning that follows still belongs to the sheet, and so do the dialogs.
TEST(DesignSheetTest, DialogsAndTheWarningAfterAFileDialogAreCentredOnTheSheetAndModal)
{
    QTemporaryDir dir;
    const QString notAPicture = dir.filePath(QStringLiteral("lamp.bmp"));
    QFile file(notAPicture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();

    tools::DesignWindow window;
    window.resize(420, 160);
    window.show();
    ScriptedDialogBackend dialogs;
    dialogs.AnswerColor(std::nullopt);
    dialogs.AnswerFile(notAPicture);
    QWidget* sheetSeen = nullptr;
    QWidget* boxOwner = nullptr;
    QPoint boxCentre;
    QPoint sheetCentre;
    bool boxModal = false;
    WithSheet(window, [&](PropertySheet& sheet) {
        sheetSeen = &sheet;
        sheetCentre = sheet.frameGeometry().center();
        QTest::mouseClick(&On<QPushButton>(sheet, kBackground, "cmdBackColor"), Qt::LeftButton);
        WhenOpen<QMessageBox>([&](QMessageBox& box) {
            boxOwner = box.parentWidget();
            boxCentre = box.frameGeometry().center();
            boxModal = box.isModal();
            box.accept();
        });
        QApplication::setActiveWindow(nullptr);
        QTest::mouseClick(&On<QPushButton>(sheet, kBackground, "cmdBackPicture"), Qt::LeftButton);
    });
    ASSERT_NE(sheetSeen, nullptr);
    ASSERT_EQ(dialogs.colorRequests.size(), 1u);
    EXPECT_EQ(dialogs.colorRequests[0].owner, sheetSeen);
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].owner, sheetSeen);
    EXPECT_EQ(boxOwner, sheetSeen);
    EXPECT_TRUE(boxModal);
    EXPECT_LE((boxCentre - sheetCentre).manhattanLength(), 2);
}

TEST(DesignWindowTest, AClickThatSetsTheValueMarksTheControlModified)
{
    tools::DesignWindow window;
    Dispatch& control = window.Led().Control();
    control.Put("MouseControl", Variant::Boolean(true));
    control.Put("Value", Variant::Long(0));
    window.resize(420, 160);
    window.show();
    ASSERT_FALSE(window.Modified());
    QTest::mouseClick(&window.Led(), Qt::LeftButton, Qt::NoModifier, window.Led().rect().center());
    ASSERT_NE(control.Get("Value").ToLong(), 0);
    EXPECT_TRUE(window.Modified());
    EXPECT_TRUE(window.windowTitle().contains(QLatin1Char('*')));

    // New asks before it drops the edit; Cancel keeps it.
    ScriptedMessages messages;
    messages.Answer(MessageResult::Cancel);
    window.NewControl();
    EXPECT_NE(window.Led().Control().Get("Value").ToLong(), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
}

// The window follows the control as widths are typed on the LEDs page: it
// shrinks with the control, stays within the screen, and a control wider
// than the screen scrolls.
TEST(DesignWindowTest, TheWindowFollowsTheControlsSizeWithinTheScreen)
{
    tools::DesignWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect screen = window.screen()->availableGeometry();
    const int around = window.height() - window.Led().height();  // the menu bar
    ASSERT_EQ(window.width(), 298);

    struct Seen {
        QSize window;
        QRect frame;
        QSize led;
        int scrollRange = 0;
        int shownHeight = 0;  // of the control, between the scroll bars
    };
    std::vector<Seen> seen;
    WithSheet(window, [&](PropertySheet& sheet) {
        auto& width = On<QLineEdit>(sheet, kLeds, "txtWidth");
        for (const char* typed : {"200", "20", "123456789"}) {
            TypeInto(width, QString::fromLatin1(typed));
            QCoreApplication::processEvents();
            auto* area = window.findChild<QScrollArea*>(QStringLiteral("controlArea"));
            seen.push_back({window.size(), window.frameGeometry(), window.Led().size(),
                            area ? area->horizontalScrollBar()->maximum() : -1,
                            area ? area->viewport()->height() : -1});
        }
    });
    ASSERT_EQ(seen.size(), 3u);
    // 200: ten cells of 200 and nine gaps of 10 in a frame of 8, as far as the screen allows.
    const int frame = seen[0].frame.width() - seen[0].window.width();
    EXPECT_EQ(seen[0].window.width(), std::min(8 + 10 * 200 + 9 * 10, screen.width() - frame));
    EXPECT_EQ(seen[0].shownHeight, 28);
    // 20: back to the control's own size.
    EXPECT_EQ(seen[1].window, QSize(298, 28 + around));
    EXPECT_EQ(seen[1].led, QSize(298, 28));
    EXPECT_EQ(seen[1].scrollRange, 0);
    // Nine digits: the window stays on the screen and the control scrolls.
    EXPECT_TRUE(screen.contains(seen[2].frame)) << seen[2].frame.width();
    EXPECT_GT(seen[2].scrollRange, 0);
    EXPECT_EQ(seen[2].shownHeight, 28);
}

TEST(DesignWindowTest, PropertiesOpensAgainOnThePageLastUsed)
{
    tools::DesignWindow window;
    window.Led().Control().Put("FontNum", Variant::Long(3));
    int first = -1;
    WithSheet(window, [&](PropertySheet& sheet) {
        first = sheet.Tabs().currentIndex();
        sheet.Tabs().setCurrentIndex(kFont);
        sheet.accept();
    });
    EXPECT_EQ(first, kAbout);
    int second = -1;
    QString count;
    WithSheet(window, [&](PropertySheet& sheet) {
        second = sheet.Tabs().currentIndex();
        count = sheet.Pages()[kFont]->findChild<QLabel*>(QStringLiteral("lblFontNum"))->text();
    });
    EXPECT_EQ(second, kFont);
    EXPECT_EQ(count, "3");
}

}  // namespace
}  // namespace orv::test
