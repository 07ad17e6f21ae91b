/*
 * Tests pageCaption, which edits one caption of the control at a time: its X and Y position, text,
 * font index and colour, plus the caption count and the current index. Each position appears
 * twice, as two-decimal text and as a scroll bar holding a hundred times the value. WithCaptions
 * seeds the control directly; the tests then load the page and compare the widgets, the control's
 * values and the write counts in the dispatch log.
 */
#include "pages/page_caption.h"
#include "common/number_format.h"
#include "page_test_support.h"
#include "support/services_doubles.h"

namespace orv::test {
namespace {

class PageCaptionTest : public PageFixture<pageCaption> {
protected:
    // FontNum 3 makes the font-index spin run from 2 at its top down to 0. The per-caption values
    // are only put when count is positive, so a count of 0 leaves them at whatever the control
    // holds by default.
    void WithCaptions(std::int32_t count)
    {
        Dispatch& c = target.led.Control();
        c.Put("FontNum", Variant::Long(3));
        c.Put("CaptionNum", Variant::Long(count));
        if (count > 0) {
            c.Put("CaptionID", Variant::Long(0));
            c.Put("CaptionX", Variant::Double(0.5));
            c.Put("CaptionY", Variant::Double(0.25));
            c.Put("CaptionText", Variant::String(QStringLiteral("电压")));
        }
    }

    // Reads the position from the control itself rather than from the page, so the check sees what
    // was actually stored.
    double X() { return target.led.Control().Get("CaptionX").ToDouble(); }
    QLineEdit& Text(const char* name) { return Child<QLineEdit>(page, name); }
    QScrollBar& Bar(const char* name) { return Child<QScrollBar>(page, name); }
};

TEST_F(PageCaptionTest, PositionsShowWithTwoDecimalsAndTheBarHoldsAHundredTimes)
{
    WithCaptions(2);
    page.SelectionChanged();
    EXPECT_TRUE(target.dispatch.calls.empty());
    // X 0.5 shows as "0.50" and puts the bar at 0.5 * 100 = 50. Y 0.25 likewise gives "0.25" and
    // 25.
    EXPECT_EQ(Text("txtX").text(), "0.50");
    EXPECT_EQ(Bar("hscX").value(), 50);
    EXPECT_EQ(Text("txtY").text(), "0.25");
    EXPECT_EQ(Bar("hscY").value(), 25);
    EXPECT_EQ(Text("txtCaption").text(), QStringLiteral("电压"));
    // A spin's Min is its top end and equals the count minus one: FontNum 3 gives 2, and
    // CaptionNum 2 gives an index Min of 1.
    EXPECT_EQ(Spin("vscFontID").Min(), 2);
    EXPECT_EQ(Spin("vscID").Min(), 1);
}

TEST_F(PageCaptionTest, OneArrowClickWritesTheNextHundredthOnce)
{
    WithCaptions(1);
    Load();
    // false is the arrow that raises a horizontal bar: 50 becomes 51, so 0.51 is written once and
    // the text follows.
    ClickArrow(Bar("hscX"), false);
    EXPECT_EQ(target.dispatch.WritesTo("CaptionX"), 1);
    EXPECT_EQ(X(), 0.51);
    EXPECT_EQ(Text("txtX").text(), "0.51");
    EXPECT_TRUE(page.Changed());
}

TEST_F(PageCaptionTest, TheBarsEndsWriteMinusHalfAndOneAndAHalf)
{
    WithCaptions(1);
    Load();
    // The bar's ends correspond to -0.5 and 1.5, so its range runs from -50 to 150 hundredths.
    Bar("hscX").setValue(Bar("hscX").minimum());
    EXPECT_EQ(X(), -0.5);
    Bar("hscX").setValue(Bar("hscX").maximum());
    EXPECT_EQ(X(), 1.5);
    Bar("hscX").setValue(29);
    EXPECT_EQ(X(), 0.29);  // the value the text box shows, not 29 / 100 in single precision
}

TEST_F(PageCaptionTest, TypedPositionsAreStoredUnroundedAndTheBarKeepsItsPlace)
{
    WithCaptions(1);
    Load();
    // Typed text is stored exactly as parsed, so 2 is written as 2.0. The bar stays at 50, both
    // now and after a reload.
    Text("txtX").setText(QStringLiteral("2"));
    EXPECT_EQ(X(), 2.0);
    EXPECT_EQ(Bar("hscX").value(), 50);
    page.SelectionChanged();
    EXPECT_EQ(Text("txtX").text(), "2.00");
    EXPECT_EQ(Bar("hscX").value(), 50);  // 200 lies beyond the bar

    // 0.125 is stored unrounded; only the reloaded text rounds it, to two decimals, giving "0.13".
    Text("txtX").setText(QStringLiteral("0.125"));
    EXPECT_EQ(X(), 0.125);
    page.SelectionChanged();
    EXPECT_EQ(Text("txtX").text(), "0.13");
}

TEST_F(PageCaptionTest, APositionTooLargeForADoubleIsAnOverflow)
{
    WithCaptions(1);
    Load();
    // ScriptedMessages captures every message box. Answer queues the reply for the next one, which
    // here is the overflow report.
    ScriptedMessages messages;
    messages.Answer(MessageResult::Ok);
    // 1e999 is beyond the range of a double. One "Overflow" box is shown, X keeps 0.5 and Changed
    // stays false.
    Text("txtX").setText(QStringLiteral("1e999"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Overflow");
    EXPECT_EQ(X(), 0.5);
    EXPECT_FALSE(page.Changed());
}

TEST_F(PageCaptionTest, WithoutCaptionsTheIndexRunsFromMinusOneAndIsRefused)
{
    // With no captions the index spin runs from Min -1 down to Max 0, and every caption field
    // shows an empty or zero value.
    WithCaptions(0);
    page.SelectionChanged();
    EXPECT_EQ(LabelText(page, "lblCaptionNum"), "0");
    EXPECT_EQ(LabelText(page, "lblCaptionID"), "0");
    EXPECT_EQ(Text("txtX").text(), "0.00");
    EXPECT_TRUE(Text("txtCaption").text().isEmpty());
    EXPECT_EQ(Child<ColorButton>(page, "cmdCaptionColor").Color(), 0u);
    EXPECT_EQ(Spin("vscID").Min(), -1);
    EXPECT_EQ(Spin("vscID").Max(), 0);

    target.dispatch.calls.clear();
    // The up arrow moves towards Min -1 and writes only CaptionID. The control keeps 0 and the
    // spin snaps back to it, yet the edit still marks the page changed.
    ClickArrow(Spin("vscID"), true);  // towards -1
    EXPECT_EQ(target.dispatch.Members(), std::vector<std::string>{"CaptionID"});
    EXPECT_EQ(target.led.Control().Get("CaptionID").ToLong(), 0);
    EXPECT_EQ(Spin("vscID").Value(), 0);
    EXPECT_TRUE(page.Changed());

    // Edits the control ignores still count as edits.
    page.ResetChanged();
    // With no caption to hold it, the typed text is not stored, but Changed is still set.
    TypeInto(Text("txtCaption"), QStringLiteral("x"));
    EXPECT_TRUE(page.Changed());
    EXPECT_TRUE(target.led.Control().Get("CaptionText").ToString().isEmpty());
}

TEST_F(PageCaptionTest, RaisingTheCountFromZeroShowsTheNewCaption)
{
    WithCaptions(0);
    Load();
    // Raising the count from 0 to 1 makes the index range 0..0. The text box then shows the new
    // caption's X in the same format that FormatFixed2 gives.
    ClickArrow(Spin("vscCaptionNum"), true);
    EXPECT_EQ(target.led.Control().Get("CaptionNum").ToLong(), 1);
    EXPECT_EQ(Spin("vscID").Min(), 0);
    EXPECT_EQ(Text("txtX").text(), QString::fromStdString(FormatFixed2(
                                       target.led.Control().Get("CaptionX").ToDouble())));
}

TEST_F(PageCaptionTest, EveryKeystrokeWritesTheWholeText)
{
    WithCaptions(1);
    Load();
    // Each keystroke writes the box's whole content, so the last recorded call carries "ab" rather
    // than just "b".
    TypeInto(Text("txtCaption"), QStringLiteral("ab"));
    EXPECT_EQ(target.led.Control().Get("CaptionText").ToString(), "ab");
    ASSERT_FALSE(target.dispatch.calls.empty());
    EXPECT_EQ(target.dispatch.calls.back().value.ToString(), "ab");
}

TEST_F(PageCaptionTest, FontIndexIsShownInItsLabelAndWritten)
{
    WithCaptions(1);
    Load();
    // The up arrow moves the font index from 0 to 1, towards Min 2. Both the control and lblFontID
    // then hold 1.
    ClickArrow(Spin("vscFontID"), true);
    EXPECT_EQ(target.led.Control().Get("CaptionFontID").ToLong(), 1);
    EXPECT_EQ(LabelText(page, "lblFontID"), "1");
}

TEST_F(PageCaptionTest, CancelledColourChangesNothing)
{
    WithCaptions(1);
    Load();
    // The cancelled dialog writes nothing and leaves Changed false. The answer queued afterwards
    // shows that the same button does write a chosen colour.
    dialogs.AnswerColor(std::nullopt);
    Child<ColorButton>(page, "cmdCaptionColor").click();
    EXPECT_TRUE(target.dispatch.calls.empty());
    EXPECT_FALSE(page.Changed());
    dialogs.AnswerColor(OleRgb(255, 255, 0));
    Child<ColorButton>(page, "cmdCaptionColor").click();
    EXPECT_EQ(target.led.Control().Get("CaptionColor").ToColor(), OleRgb(255, 255, 0));
}

}  // namespace
}  // namespace orv::test
