/*
 * Tests pageFont, which edits the control's font slots. It has a count spin (FontNum), an index
 * spin that picks the current slot (FontID), a sample label showing that slot's font and a button
 * that opens the font dialog. The fixture fills five slots so that slot i holds Arial for odd i
 * and Times New Roman otherwise, at size 8 + 2i. SlotFont reads the slots from the control's state
 * rather than through the dispatch.
 */
#include "pages/page_font.h"
#include "page_test_support.h"

namespace orv::test {
namespace {

class PageFontTest : public PageFixture<pageFont> {
protected:
    PageFontTest()
    {
        Dispatch& c = target.led.Control();
        c.Put("FontNum", Variant::Long(5));
        for (std::int32_t i = 0; i < 5; ++i) {
            auto font = std::make_shared<Font>();
            font->SetName(i % 2 ? QStringLiteral("Arial") : QStringLiteral("Times New Roman"));
            font->SetSize(8 + 2 * i);
            // A slot is chosen by writing FontID first; PutRef then stores the font in that slot.
            // The final FontID 0 leaves slot 0 as the current slot.
            c.Put("FontID", Variant::Long(i));
            c.PutRef("Font", Variant::Font(font));
        }
        c.Put("FontID", Variant::Long(0));
    }

    FontPtr SlotFont(std::int32_t slot) { return target.led.State().Fonts()[std::size_t(slot)]; }
    QFont Sample() { return Child<QLabel>(page, "lblFont").font(); }
};

TEST_F(PageFontTest, CountArrowsAddAndRemoveFonts)
{
    page.SelectionChanged();
    EXPECT_TRUE(target.dispatch.calls.empty());
    EXPECT_EQ(Spin("vscFontNum").Value(), 5);
    // FontNum 5 gives the index spin a Min of 4, and the sample shows slot 0.
    EXPECT_EQ(Spin("vscFontID").Min(), 4);
    EXPECT_EQ(Sample(), SlotFont(0)->ToQFont());
    ClickArrow(Spin("vscFontNum"), true);
    EXPECT_EQ(target.led.Control().Get("FontNum").ToLong(), 6);
    // Two down clicks take the count from 6 to 5 to 4, and the index Min follows to 3.
    ClickArrow(Spin("vscFontNum"), false);
    ClickArrow(Spin("vscFontNum"), false);
    EXPECT_EQ(target.led.Control().Get("FontNum").ToLong(), 4);
    EXPECT_EQ(Spin("vscFontID").Min(), 3);
}

TEST_F(PageFontTest, CountStopsAtOneAndTwenty)
{
    target.led.Control().Put("FontNum", Variant::Long(1));
    Load();
    // The count is limited to 1..20. An arrow past either end writes nothing and leaves the spin
    // where it was.
    ClickArrow(Spin("vscFontNum"), false);
    EXPECT_TRUE(target.dispatch.calls.empty());
    EXPECT_EQ(Spin("vscFontNum").Value(), 1);
    target.led.Control().Put("FontNum", Variant::Long(20));
    Load();
    ClickArrow(Spin("vscFontNum"), true);
    EXPECT_EQ(Spin("vscFontNum").Value(), 20);
    EXPECT_EQ(target.led.Control().Get("FontNum").ToLong(), 20);
}

TEST_F(PageFontTest, IndexArrowShowsTheSlotsFontWithoutADialog)
{
    Load();
    // Moving the index writes FontID and refreshes the label and the sample from slot 1; it opens
    // no dialog.
    ClickArrow(Spin("vscFontID"), true);
    EXPECT_EQ(target.led.Control().Get("FontID").ToLong(), 1);
    EXPECT_EQ(LabelText(page, "lblFontID"), "1");
    EXPECT_EQ(Sample(), SlotFont(1)->ToQFont());
    EXPECT_TRUE(dialogs.fontRequests.empty());
}

TEST_F(PageFontTest, LoweringTheCountBelowTheIndexShowsTheResetIndex)
{
    target.led.Control().Put("FontID", Variant::Long(4));
    Load();
    // With FontID 4 and the count lowered to 4, the index is out of range. The control resets it
    // to some lower value, and the test only requires the label and the sample to follow whatever
    // it picked.
    ClickArrow(Spin("vscFontNum"), false);
    const std::int32_t index = target.led.Control().Get("FontID").ToLong();
    EXPECT_LT(index, 4);
    EXPECT_EQ(LabelText(page, "lblFontID"), QString::number(index));
    EXPECT_EQ(Sample(), SlotFont(index)->ToQFont());
}

TEST_F(PageFontTest, CancelledFontDialogChangesNothing)
{
    Load();
    // The font is copied by value, so a change made in place to slot 0 would still show up in the
    // comparison.
    const Font before = *SlotFont(0);
    const QFont sample = Sample();
    dialogs.AnswerFont(std::nullopt);
    Child<QPushButton>(page, "cmdFont").click();
    EXPECT_EQ(*SlotFont(0), before);
    EXPECT_EQ(Sample(), sample);
    EXPECT_FALSE(page.Changed());
    EXPECT_TRUE(target.dispatch.calls.empty());
}

TEST_F(PageFontTest, EachSlotKeepsTheFontChosenForIt)
{
    // Slots that share one font object must not change together.
    const FontPtr shared = SlotFont(1);
    // Slot 0 now holds the very same font object as slot 1, which is Arial.
    target.led.Control().Put("FontID", Variant::Long(0));
    target.led.Control().PutRef("Font", Variant::Font(shared));
    Load();
    // Dialog answers are queued one per click: Courier New 12 bold goes to slot 0, then Arial 10.5
    // to slot 1.
    dialogs.AnswerFont(ChosenFont("Courier New", 12, true));
    Child<QPushButton>(page, "cmdFont").click();
    ClickArrow(Spin("vscFontID"), true);
    dialogs.AnswerFont(ChosenFont("Arial", 10.5));
    Child<QPushButton>(page, "cmdFont").click();

    EXPECT_EQ(SlotFont(0)->Name(), "Courier New");
    EXPECT_EQ(SlotFont(0)->Size(), 12.0);
    EXPECT_TRUE(SlotFont(0)->Bold());
    EXPECT_EQ(SlotFont(1)->Name(), "Arial");
    EXPECT_EQ(SlotFont(1)->Size(), 10.5);
    EXPECT_EQ(Sample(), SlotFont(1)->ToQFont());
    EXPECT_TRUE(page.Changed());
    // Each time the dialog opened on the sample, the slot's own font.
    ASSERT_EQ(dialogs.fontRequests.size(), 2u);
    // Reads a NUL-terminated string starting at a fixed offset in the captured logFont bytes. Both
    // opens show Arial: slot 0 began as slot 1's Arial object, and slot 1 was still Arial after
    // slot 0 changed.
    const auto face = [&](std::size_t i) {
        return std::string(
            reinterpret_cast<const char*>(dialogs.fontRequests[i].logFont.data() + 28));
    };
    EXPECT_EQ(face(0), "Arial");
    EXPECT_EQ(face(1), "Arial");
}

}  // namespace
}  // namespace orv::test
