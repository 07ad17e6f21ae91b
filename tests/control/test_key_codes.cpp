#include "control/key_codes.h"
#include "faces/widgets/led_widget.h"

#include "support/event_recorder.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace orv {
namespace {

struct KeyCase {
    int key;
    Qt::KeyboardModifiers modifiers;
    int code;
};

void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << "Qt key 0x" << std::hex << c.key << " modifiers 0x" << c.modifiers.toInt() << std::dec
         << " -> " << c.code;
}

class VirtualKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(VirtualKeys, MapToTheKeysCode)
{
    EXPECT_EQ(VirtualKeyCode(GetParam().key, GetParam().modifiers), GetParam().code);
}

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kPad = Qt::KeypadModifier;

// Shifted symbols report the key they are on; the keypad has codes of its own.
INSTANTIATE_TEST_SUITE_P(
    Table, VirtualKeys,
    ::testing::Values(
        KeyCase{Qt::Key_A, kNone, 65}, KeyCase{Qt::Key_Z, kShift, 90},
        KeyCase{Qt::Key_0, kNone, 48}, KeyCase{Qt::Key_9, kNone, 57},
        KeyCase{Qt::Key_F1, kNone, 112}, KeyCase{Qt::Key_F12, kNone, 123},
        KeyCase{Qt::Key_F24, kNone, 135}, KeyCase{Qt::Key_Backspace, kNone, 8},
        KeyCase{Qt::Key_Tab, kNone, 9}, KeyCase{Qt::Key_Backtab, kShift, 9},
        KeyCase{Qt::Key_Return, kNone, 13}, KeyCase{Qt::Key_Enter, kPad, 13},
        KeyCase{Qt::Key_Shift, kShift, 16}, KeyCase{Qt::Key_Control, kNone, 17},
        KeyCase{Qt::Key_Alt, kNone, 18}, KeyCase{Qt::Key_Pause, kNone, 19},
        KeyCase{Qt::Key_CapsLock, kNone, 20}, KeyCase{Qt::Key_Escape, kNone, 27},
        KeyCase{Qt::Key_Space, kNone, 32}, KeyCase{Qt::Key_PageUp, kNone, 33},
        KeyCase{Qt::Key_PageDown, kNone, 34}, KeyCase{Qt::Key_End, kNone, 35},
        KeyCase{Qt::Key_Home, kNone, 36}, KeyCase{Qt::Key_Left, kNone, 37},
        KeyCase{Qt::Key_Up, kNone, 38}, KeyCase{Qt::Key_Right, kNone, 39},
        KeyCase{Qt::Key_Down, kNone, 40}, KeyCase{Qt::Key_Print, kNone, 44},
        KeyCase{Qt::Key_Insert, kNone, 45}, KeyCase{Qt::Key_Delete, kNone, 46},
        // Keypad with Num Lock off: the keys it doubles; the middle key is Clear.
        KeyCase{Qt::Key_Home, kPad, 36}, KeyCase{Qt::Key_Insert, kPad, 45},
        KeyCase{Qt::Key_Clear, kPad, 12},
        // System keys.
        KeyCase{Qt::Key_Meta, kNone, 91}, KeyCase{Qt::Key_Super_L, kNone, 91},
        KeyCase{Qt::Key_Super_R, kNone, 92}, KeyCase{Qt::Key_Menu, kNone, 93},
        KeyCase{Qt::Key_NumLock, kNone, 144}, KeyCase{Qt::Key_ScrollLock, kNone, 145},
        // Keypad digits and operators.
        KeyCase{Qt::Key_0, kPad, 96}, KeyCase{Qt::Key_5, kPad, 101}, KeyCase{Qt::Key_9, kPad, 105},
        KeyCase{Qt::Key_Asterisk, kPad, 106}, KeyCase{Qt::Key_Plus, kPad, 107},
        KeyCase{Qt::Key_Minus, kPad, 109}, KeyCase{Qt::Key_Period, kPad, 110},
        KeyCase{Qt::Key_Comma, kPad, 110}, KeyCase{Qt::Key_Slash, kPad, 111},
        // Shifted digits of the number row.
        KeyCase{Qt::Key_Exclam, kShift, 49}, KeyCase{Qt::Key_At, kShift, 50},
        KeyCase{Qt::Key_Asterisk, kShift, 56}, KeyCase{Qt::Key_ParenLeft, kShift, 57},
        KeyCase{Qt::Key_ParenRight, kShift, 48},
        // Punctuation keys, plain and shifted.
        KeyCase{Qt::Key_Semicolon, kNone, 186}, KeyCase{Qt::Key_Colon, kShift, 186},
        KeyCase{Qt::Key_Equal, kNone, 187}, KeyCase{Qt::Key_Plus, kShift, 187},
        KeyCase{Qt::Key_Comma, kNone, 188}, KeyCase{Qt::Key_Less, kShift, 188},
        KeyCase{Qt::Key_Minus, kNone, 189}, KeyCase{Qt::Key_Underscore, kShift, 189},
        KeyCase{Qt::Key_Period, kNone, 190}, KeyCase{Qt::Key_Greater, kShift, 190},
        KeyCase{Qt::Key_Slash, kNone, 191}, KeyCase{Qt::Key_Question, kShift, 191},
        KeyCase{Qt::Key_QuoteLeft, kNone, 192}, KeyCase{Qt::Key_AsciiTilde, kShift, 192},
        KeyCase{Qt::Key_BracketLeft, kNone, 219}, KeyCase{Qt::Key_BraceLeft, kShift, 219},
        KeyCase{Qt::Key_Backslash, kNone, 220}, KeyCase{Qt::Key_Bar, kShift, 220},
        KeyCase{Qt::Key_BracketRight, kNone, 221}, KeyCase{Qt::Key_BraceRight, kShift, 221},
        KeyCase{Qt::Key_Apostrophe, kNone, 222}, KeyCase{Qt::Key_QuoteDbl, kShift, 222},
        // Multimedia keys, and a key no keyboard code stands for.
        KeyCase{Qt::Key_VolumeMute, kNone, 173}, KeyCase{Qt::Key_MediaTogglePlayPause, kNone, 179},
        KeyCase{Qt::Key_unknown, kNone, 0}, KeyCase{Qt::Key_Dead_Acute, kNone, 0}));

// What the control's window hears from the widget's key and input-method events.
class WidgetKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        widget.resize(298, 28);
        widget.show();
        QCoreApplication::processEvents();
        widget.Control().ConnectEvents(&recorder);
    }
    void TearDown() override { widget.Control().DisconnectEvents(&recorder); }

    std::vector<std::string> Presses() const
    {
        std::vector<std::string> presses;
        for (const std::string& event : recorder.events) {
            if (event.starts_with("KeyPress")) {
                presses.push_back(event);
            }
        }
        return presses;
    }

    static std::string Press(int keyAscii) { return "KeyPress(" + std::to_string(keyAscii) + ")"; }

    LedWidget widget;
    test::EventRecorder recorder{widget.Control()};
};

TEST_F(WidgetKeys, KeypadDigitsAndShiftedPunctuationCarryTheirCodes)
{
    QTest::keyClick(&widget, Qt::Key_7, Qt::KeypadModifier);
    QTest::keyClick(&widget, Qt::Key_Colon, Qt::ShiftModifier);
    const std::vector<std::string> expected{"KeyDown(103,0)", "KeyPress(55)",   "KeyUp(103,0)",
                                            "KeyDown(16,1)",  "KeyDown(186,1)", "KeyPress(58)",
                                            "KeyUp(186,1)",   "KeyUp(16,0)"};
    EXPECT_EQ(recorder.events, expected);
}

TEST_F(WidgetKeys, CharactersFromU8000UpArriveAsNegativeUnits)
{
    // One press per UTF-16 unit; a character beyond U+FFFF comes as its two surrogates.
    const QString text = QStringLiteral("中가") + QString::fromUcs4(U"\U0001F600", 1);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&widget, &press);
    const std::vector<std::string> expected{Press(0x4E2D), Press(0xAC00 - 0x10000),
                                            Press(0xD83D - 0x10000), Press(0xDE00 - 0x10000)};
    EXPECT_EQ(Presses(), expected);
}

TEST_F(WidgetKeys, ComposedTextArrivesAsKeyPresses)
{
    EXPECT_TRUE(widget.testAttribute(Qt::WA_InputMethodEnabled));
    QInputMethodEvent preedit(QStringLiteral("ye"), {});
    QCoreApplication::sendEvent(&widget, &preedit);
    EXPECT_TRUE(Presses().empty());  // text still being composed is not typed yet

    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("液位한"));
    QCoreApplication::sendEvent(&widget, &commit);
    const std::vector<std::string> expected{Press(0x6DB2), Press(0x4F4D), Press(0xD55C - 0x10000)};
    EXPECT_EQ(Presses(), expected);
}

}  // namespace
}  // namespace orv
