/*
 * Checks that CaptureControl and ApplyToControl carry a LED control's configuration into a
 * LibraryRecord and back. Configure sets styles, LEDs, fonts and captions through the selector
 * properties, capture must read every element and leave the selectors as they were, and applying
 * the record to a fresh control must capture back an equal record. Further tests cover the
 * background picture being dropped, a LED count refused under ValueMode 1, a final refresh when
 * AutoRedraw is off, and, through FailingPut wrapping the control's Dispatch, AutoRedraw being put
 * back when one put throws.
 */
#include "common/failure.h"
#include "control/headless_control.h"
#include "control/led_presets.h"
#include "library/record_transfer.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

// A control configured through its properties, to capture from.
void Configure(LedControl& c)
{
    c.SetBackColor(0x00112233);
    c.SetMousePointer(2);
    c.SetBorderWidth(3);
    c.SetOutLineStyle(1);
    c.SetLedNum(12);
    c.SetLedWidth(14);
    c.SetStyleNum(2);
    // Each ID setter picks the element the following setters change: this order puts Library 3 and
    // Shape 1 on style 1, OnColor on style 0, style 1 on LED 7, and Arial, 10.5 and bold on font
    // 1.
    c.SetStyleID(1);
    c.SetStyleLibrary(3);
    c.SetStyleShape(1);
    c.SetStyleID(0);
    c.SetStyleOnColor(0x00FF00);
    c.SetLedID(7);
    c.SetLedStyleID(1);
    c.SetFontNum(2);
    c.SetFontID(1);
    c.Font()->SetName(QStringLiteral("Arial"));
    c.Font()->SetSize(10.5);
    c.Font()->SetBold(true);
    c.SetCaptionNum(1);
    c.SetCaptionText(QStringLiteral("流量"));
    c.SetCaptionX(0.25);
    c.SetCaptionFontID(1);
    c.SetValue(5);
    // The selectors end at LED 2 and style 1, so the capture test can check that reading every
    // element leaves them there.
    c.SetLedID(2);
    c.SetStyleID(1);
}

TEST(RecordTransfer, CaptureReadsEveryFieldAndPutsSelectorsBack)
{
    HeadlessControl led(400, 40);
    led.StartNew();
    Configure(led.Control());
    const LibraryRecord r = CaptureControl(led.Control());
    EXPECT_EQ(r.BackColor, 0x00112233u);
    EXPECT_EQ(r.MousePointer, 2);
    EXPECT_EQ(r.BorderWidth, 3);
    EXPECT_EQ(r.OutLineStyle, 1);
    EXPECT_EQ(r.LedNum, 12);
    ASSERT_EQ(r.LedStyleIDs.size(), 12u);
    EXPECT_EQ(r.LedStyleIDs[7], 1);
    EXPECT_EQ(r.Styles.size(), 2u);
    EXPECT_EQ(r.Styles[0].OnColor, 0x00FF00u);
    EXPECT_EQ(r.Styles[1].Library, 3);
    EXPECT_EQ(r.Styles[1].Shape, 1);
    ASSERT_EQ(r.Fonts.size(), 2u);
    EXPECT_EQ(r.Fonts[1].Name, u"Arial");
    EXPECT_EQ(r.Fonts[1].Size, 10);  // whole points, halves to even
    EXPECT_TRUE(r.Fonts[1].Bold);
    ASSERT_EQ(r.Captions.size(), 1u);
    EXPECT_EQ(r.Captions[0].Text, u"流量");
    EXPECT_EQ(r.Captions[0].X, 0.25);
    EXPECT_EQ(r.Value, 5);
    EXPECT_TRUE(r.Description.empty());
    EXPECT_EQ(led.Control().LedID(), 2);
    EXPECT_EQ(led.Control().StyleID(), 1);
}

TEST(RecordTransfer, ApplyGivesTheSameConfigurationBack)
{
    HeadlessControl source(400, 40);
    source.StartNew();
    Configure(source.Control());
    const LibraryRecord r = CaptureControl(source.Control());

    HeadlessControl target(400, 40);
    target.StartNew();
    ApplyToControl(target.Control(), r);
    LibraryRecord back = CaptureControl(target.Control());
    EXPECT_EQ(back, r);
    // After applying, both selectors read 0, whatever the record held.
    EXPECT_EQ(target.Control().LedID(), 0);
    EXPECT_EQ(target.Control().StyleID(), 0);
    // The preset style comes back with its pictures, the custom one with its colour only.
    const auto& styles = target.State().Styles();
    EXPECT_TRUE(HasImage(styles[1].OnPicture));
    EXPECT_EQ(styles[1].OffPicture->image(), LoadResPicture(9)->image());
    EXPECT_FALSE(HasImage(styles[0].OnPicture));
}

TEST(RecordTransfer, ApplyDropsTheBackgroundPicture)
{
    HeadlessControl target(298, 28);
    target.StartNew();
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 255));
    target.Control().SetBackPicture(MakePicture(image));
    LibraryRecord r = CaptureControl(target.Control());
    ApplyToControl(target.Control(), r);
    // Applying the control's own capture still leaves no background picture.
    EXPECT_FALSE(HasImage(target.State().BackPicture));
}

TEST(RecordTransfer, LedCountAboveThirtyTwoIsRefusedByABinaryControl)
{
    HeadlessControl source(298, 28);
    source.StartNew();
    // The target below is in ValueMode 1, which refuses 40 LEDs, so its count stays at the 10 it
    // had.
    source.Control().SetLedNum(40);
    const LibraryRecord r = CaptureControl(source.Control());

    HeadlessControl target(298, 28);
    target.StartNew();
    target.Control().SetValueMode(1);
    ApplyToControl(target.Control(), r);
    // The record's ValueMode 0 comes only after its LEDs.
    EXPECT_EQ(target.Control().LedNum(), 10);
    EXPECT_EQ(target.Control().ValueMode(), 0);
}

TEST(RecordTransfer, AutoRedrawOffEndsWithARefresh)
{
    HeadlessControl source(298, 28);
    source.StartNew();
    source.Control().SetValue(4);
    source.Control().SetAutoRedraw(false);
    const LibraryRecord r = CaptureControl(source.Control());

    HeadlessControl target(298, 28);
    target.StartNew();
    // With AutoRedraw off in the record, the pixel check below passes only if applying still ends
    // with one refresh.
    ApplyToControl(target.Control(), r);
    EXPECT_FALSE(target.Control().AutoRedraw());
    EXPECT_EQ(target.Surface().image().pixel(104, 14), qRgb(255, 0, 0));  // drawn by the refresh
}

// Passes every call on to a control, but fails the put of one member, as a
// preset whose pictures cannot be loaded would.
class FailingPut final : public Dispatch {
public:
    FailingPut(Dispatch& inner, std::string_view failing) : inner_(inner), failing_(failing) {}
    std::size_t MemberCount() const override { return inner_.MemberCount(); }
    const MemberInfo& MemberAt(std::size_t slot) const override { return inner_.MemberAt(slot); }
    Variant Invoke(DispId id, InvokeKind kind, const Variant& value) override
    {
        // Only puts are checked, so gets pass through; the name comes from the inner control's
        // member table, looked up by id.
        if (kind == InvokeKind::Put && inner_.FindMember(id)->name == failing_) {
            throw Failure(FailureCode::InvalidCall, "cannot load the preset");
        }
        return inner_.Invoke(id, kind, value);
    }

private:
    Dispatch& inner_;
    // Holds a view, so the string given to the constructor must outlive the wrapper; here it is a
    // literal.
    std::string_view failing_;
};

TEST(RecordTransfer, AFailedWritePutsAutoRedrawBack)
{
    HeadlessControl source(298, 28);
    source.StartNew();
    const LibraryRecord r = CaptureControl(source.Control());
    HeadlessControl target(298, 28);
    target.StartNew();
    // The throw comes from the StyleLibrary put in the middle of applying, and AutoRedraw must
    // still read true afterwards.
    FailingPut failing(target.Control(), "StyleLibrary");
    EXPECT_THROW(ApplyToControl(failing, r), Failure);
    EXPECT_TRUE(target.Control().AutoRedraw());
}

}  // namespace
}  // namespace orv
