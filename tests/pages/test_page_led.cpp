/*
 * Tests pageLED, the page for the LED control's layout and value: the LED count and index, each
 * LED's style index, width, separation, height, position and value, plus the drop-downs and the
 * mouse check box. The fixture seeds counts and indices on a fake target. The tests load the page,
 * drive its widgets and check the properties through Prop, the write log through WritesTo and
 * Members, and the Changed flag. They cover how typed text is parsed, how a refused write snaps
 * back, and that only the first of several selected controls is edited.
 */
#include "pages/page_led.h"
#include "page_test_support.h"
#include "support/services_doubles.h"

#include <QCheckBox>

namespace orv::test {
namespace {

Variant Long(std::int32_t v) { return Variant::Long(v); }

class PageLedTest : public PageFixture<pageLED> {
protected:
    PageLedTest()
    {
        Dispatch& c = target.led.Control();
        // StyleNum 3 and LedNum 8 set the index ranges. LedID 2, LedStyleID 1 and LedWidth 12 are
        // distinct from those, so each display can be told apart.
        c.Put("StyleNum", Long(3));
        c.Put("LedNum", Long(8));
        c.Put("LedID", Long(2));
        c.Put("LedStyleID", Long(1));
        c.Put("LedWidth", Long(12));
    }
};

TEST_F(PageLedTest, LoadingShowsTheControlAndWritesNothing)
{
    page.SelectionChanged();
    EXPECT_TRUE(target.dispatch.calls.empty());
    EXPECT_FALSE(page.Changed());
    EXPECT_EQ(LabelText(page, "lblNum"), "8");
    EXPECT_EQ(Spin("vscNum").Value(), 8);
    // Index ranges follow the counts: 0..LedNum()-1 and 0..StyleNum()-1.
    EXPECT_EQ(Spin("vscID").Min(), 7);
    EXPECT_EQ(Spin("vscID").Max(), 0);
    EXPECT_EQ(Spin("vscStyleID").Min(), 2);
    EXPECT_EQ(LabelText(page, "lblID"), "2");
    EXPECT_EQ(LabelText(page, "lblStyleID"), "1");
    EXPECT_EQ(Child<QLineEdit>(page, "txtWidth").text(), "12");
    EXPECT_EQ(Spin("vscWidth").Value(), 12);
    // The size-mode combo index equals the SizeMode value, and each entry's text begins with that
    // value.
    EXPECT_EQ(Child<QComboBox>(page, "cobSizeMode").currentIndex(), Prop("SizeMode"));
    EXPECT_EQ(Child<QComboBox>(page, "cobSizeMode").itemText(2), QStringLiteral("2-根据控件"));
}

TEST_F(PageLedTest, EventsBeforeTheFirstLoadWriteNothing)
{
    // None of these events comes after a load, so all are ignored: nothing is written, Changed
    // stays false and LedNum stays 8.
    ClickArrow(Spin("vscNum"), true);
    ClickArrow(Spin("vscWidth"), true);
    ClickArrow(Child<QScrollBar>(page, "hscX"), false);
    TypeInto(Child<QLineEdit>(page, "txtValue"), "5");
    ChooseEntry(Child<QComboBox>(page, "cobDirection"), 1);
    Child<QCheckBox>(page, "chkMouseControl").click();
    EXPECT_TRUE(target.dispatch.calls.empty());
    EXPECT_FALSE(page.Changed());
    EXPECT_EQ(Prop("LedNum"), 8);
}

TEST_F(PageLedTest, CountArrowsWriteAndReloadTheRanges)
{
    Load();
    // The write from 8 to 9 also reloads the index range, so vscID's Min becomes 8. The second
    // click brings the count back, making two LedNum writes in all.
    ClickArrow(Spin("vscNum"), true);
    EXPECT_EQ(Prop("LedNum"), 9);
    EXPECT_EQ(LabelText(page, "lblNum"), "9");
    EXPECT_EQ(Spin("vscID").Min(), 8);
    EXPECT_TRUE(page.Changed());
    ClickArrow(Spin("vscNum"), false);
    EXPECT_EQ(Prop("LedNum"), 8);
    EXPECT_EQ(target.dispatch.WritesTo("LedNum"), 2);
}

TEST_F(PageLedTest, RefusedCountSnapsBackAndStillSetsChanged)
{
    target.led.Control().Put("LedNum", Long(1));
    Load();
    // The control refuses 0 LEDs. The page reloads 1 into the spin and the label, and it sets
    // Changed even though the write was refused.
    ClickArrow(Spin("vscNum"), false);  // 0 LEDs: the control refuses
    EXPECT_EQ(Prop("LedNum"), 1);
    EXPECT_EQ(Spin("vscNum").Value(), 1);
    EXPECT_EQ(LabelText(page, "lblNum"), "1");
    EXPECT_TRUE(page.Changed());
}

TEST_F(PageLedTest, BinaryModeRefusesMoreThan32Leds)
{
    target.led.Control().Put("LedNum", Long(32));
    // With ValueMode 1 the control refuses a 33rd LED, so the count and the spin both stay at 32.
    target.led.Control().Put("ValueMode", Long(1));
    Load();
    ClickArrow(Spin("vscNum"), true);
    EXPECT_EQ(Prop("LedNum"), 32);
    EXPECT_EQ(Spin("vscNum").Value(), 32);
}

TEST_F(PageLedTest, ChoosingAnotherLedShowsItsStyle)
{
    Load();
    // The up arrow moves the LED index from 2 to 3. The style label then shows LED 3's own entry
    // in LedStyleIDs, and the next arrow writes that LED's style.
    ClickArrow(Spin("vscID"), true);  // LED 3, style 0
    EXPECT_EQ(Prop("LedID"), 3);
    EXPECT_EQ(LabelText(page, "lblStyleID"), QString::number(target.led.State().LedStyleIDs()[3]));
    ClickArrow(Spin("vscStyleID"), true);
    EXPECT_EQ(target.led.State().LedStyleIDs()[3], 1);
    EXPECT_EQ(LabelText(page, "lblStyleID"), "1");
}

TEST_F(PageLedTest, SpinPairedWithATextBoxWritesOnce)
{
    Load();
    // The spin updates its paired text box without the box writing again, so LedWidth is written
    // exactly once, with 13.
    ClickArrow(Spin("vscWidth"), true);
    EXPECT_EQ(target.dispatch.WritesTo("LedWidth"), 1);
    EXPECT_EQ(Prop("LedWidth"), 13);
    EXPECT_EQ(Child<QLineEdit>(page, "txtWidth").text(), "13");
    const std::int32_t posX = Prop("PosX");
    // false is the raising arrow on the horizontal bar: PosX goes up by one, in one write, and
    // txtPosX follows.
    ClickArrow(Child<QScrollBar>(page, "hscX"), false);  // right arrow
    EXPECT_EQ(target.dispatch.WritesTo("PosX"), 1);
    EXPECT_EQ(Prop("PosX"), posX + 1);
    EXPECT_EQ(Child<QLineEdit>(page, "txtPosX").text(), QString::number(posX + 1));
}

// One typing case: the text box, the property it writes, the text typed and the value expected in
// the control.
struct TypedNumber {
    const char* box;
    const char* property;
    const char* text;
    std::int32_t expected;
};

class PageLedTyping : public PageLedTest, public ::testing::WithParamInterface<TypedNumber> {};

// The parsing rules: 4.5 becomes 4 and 5.5 becomes 6 (half to even), "7px" keeps its leading 7,
// "abc" gives 0, "&H10" is hex 16, and surrounding spaces are ignored.
TEST_P(PageLedTyping, TypedTextIsReadAndRoundedHalfToEven)
{
    const TypedNumber& c = GetParam();
    Load();
    Child<QLineEdit>(page, c.box).setText(QString::fromUtf8(c.text));
    EXPECT_EQ(Prop(c.property), c.expected);
    EXPECT_TRUE(page.Changed());
}

INSTANTIATE_TEST_SUITE_P(Cases, PageLedTyping,
                         ::testing::Values(TypedNumber{"txtWidth", "LedWidth", "4.5", 4},
                                           TypedNumber{"txtWidth", "LedWidth", "5.5", 6},
                                           TypedNumber{"txtWidth", "LedWidth", "7px", 7},
                                           TypedNumber{"txtSeparation", "LedSeparation", "abc", 0},
                                           TypedNumber{"txtHeight", "LedHeight", "&H10", 16},
                                           TypedNumber{"txtValue", "Value", " 3 ", 3}));

TEST_F(PageLedTest, InsetBeyondTheScrollBarIsWrittenAndTheBarStays)
{
    Load();
    auto& bar = Child<QScrollBar>(page, "hscX");
    const int before = bar.value();
    // 250 lies beyond the bar's range. It is written as typed, and the bar keeps its place both
    // now and after a reload.
    TypeInto(Child<QLineEdit>(page, "txtPosX"), "250");
    EXPECT_EQ(Prop("PosX"), 250);
    EXPECT_EQ(bar.value(), before);
    page.SelectionChanged();
    EXPECT_EQ(Child<QLineEdit>(page, "txtPosX").text(), "250");
    EXPECT_EQ(bar.value(), before);
}

TEST_F(PageLedTest, ANumberThatDoesNotFitIsReportedAndNotChanged)
{
    Load();
    ScriptedMessages messages;
    messages.Answer(MessageResult::Ok);
    // 99999999999 does not fit the property. An "Overflow" box with an empty title and only an Ok
    // button appears, nothing is marked changed, and the typed text stays in the box.
    Child<QLineEdit>(page, "txtValue").setText("99999999999");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Overflow");
    EXPECT_TRUE(messages.shown[0].title.isEmpty());
    EXPECT_EQ(messages.shown[0].buttons, MessageButtons::Ok);
    EXPECT_FALSE(page.Changed());
    EXPECT_EQ(Child<QLineEdit>(page, "txtValue").text(), "99999999999");
}

TEST_F(PageLedTest, DropDownsAndCheckBoxWriteWithoutReloading)
{
    target.led.Control().Put("LedNum", Long(40));
    Load();
    // Each drop-down and the check box writes one property and does not reload the page, so lblNum
    // keeps 40 even though ValueMode may have cut the count.
    ChooseEntry(Child<QComboBox>(page, "cobValueMode"), 1);
    EXPECT_EQ(Prop("ValueMode"), 1);
    // The control may have cut the count; the page shows it on the next load.
    EXPECT_EQ(LabelText(page, "lblNum"), "40");
    ChooseEntry(Child<QComboBox>(page, "CobOrientation"), 1);
    EXPECT_EQ(Prop("Orientation"), 1);
    Child<QCheckBox>(page, "chkMouseControl").click();
    EXPECT_EQ(target.led.Control().Get("MouseControl").ToBool(),
              Child<QCheckBox>(page, "chkMouseControl").isChecked());
    EXPECT_EQ(target.dispatch.Members(),
              (std::vector<std::string>{"ValueMode", "Orientation", "MouseControl"}));
}

TEST_F(PageLedTest, ApplyOnlyRefreshes)
{
    Load();
    // Edits are written as they happen, so ApplyChanges afterwards only calls Refresh.
    ClickArrow(Spin("vscNum"), true);
    target.dispatch.calls.clear();
    page.ApplyChanges();
    EXPECT_EQ(target.dispatch.Members(), std::vector<std::string>{"Refresh"});
}

TEST_F(PageLedTest, WithTwoControlsOnlyTheFirstChanges)
{
    // The second target starts at 5 LEDs. Only the first selected control gets the arrow's 8 + 1 =
    // 9 and the Refresh; the second records no calls at all.
    PageTarget second;
    second.led.Control().Put("LedNum", Long(5));
    page.SetSelectedControls({&target.dispatch, &second.dispatch});
    Load();
    ClickArrow(Spin("vscNum"), true);
    page.ApplyChanges();
    EXPECT_EQ(Prop("LedNum"), 9);
    EXPECT_TRUE(second.dispatch.calls.empty());
    EXPECT_EQ(second.led.Control().Get("LedNum").ToLong(), 5);
}

}  // namespace
}  // namespace orv::test
