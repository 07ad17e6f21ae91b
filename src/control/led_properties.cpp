// The control's properties: accepted ranges, what a set stores, and what it
// redraws or re-lays out afterwards.
#include "control/led_control.h"

#include "common/failure.h"
#include "control/led_control_private.h"
#include "control/led_members.h"
#include "control/led_presets.h"
#include "platform/services.h"

#include <new>
#include <stdexcept>

namespace orv {
namespace {

// Inclusive at both ends, so InRange(4, 0, 4) is true. With an upper bound of Count() - 1 and a
// count of 0, the range is 0 to -1 and accepts nothing.
bool InRange(std::int32_t value, std::int32_t low, std::int32_t high)
{
    return value >= low && value <= high;
}

// Fills the slot itself when it is empty, so a getter built on it also writes state. Later reads
// return that same picture object, and the stored member is no longer null. This is why the
// picture getters using it are not const.
PicturePtr EmptyPictureIfNone(PicturePtr& slot)
{
    if (!slot) {
        slot = std::make_shared<Picture>();
    }
    return slot;
}

}  // namespace

// Window object ---------------------------------------------------------------

bool LedControl::Enabled() const { return d->site.Enabled(); }

// Only tells the container about the change; nothing is redrawn.
void LedControl::SetEnabled(bool value)
{
    d->site.SetEnabled(value);
    NotifyChanged(led_id::Enabled);
}

PicturePtr LedControl::MouseIcon() const { return d->site.MouseIcon(); }

void LedControl::SetMouseIcon(PicturePtr value)
{
    d->site.SetMouseIcon(std::move(value));
    NotifyChanged(led_id::MouseIcon);
}

std::int32_t LedControl::MousePointer() const { return d->site.MousePointer(); }

void LedControl::SetMousePointer(std::int32_t value)
{
    // Values outside the 16-bit range throw Overflow instead of being ignored like a table row's
    // refused value; for example, 40000 throws. A value that passes fits the narrowing cast below.
    if (!InRange(value, INT16_MIN, INT16_MAX)) {
        throw Failure(FailureCode::Overflow, "MousePointer " + std::to_string(value));
    }
    d->site.SetMousePointer(std::int16_t(value));
    NotifyChanged(led_id::MousePointer);
}

OleColor LedControl::BackColor() const { return d->site.DrawingSurface().BackColor(); }

// Any back picture is dropped so the new colour is what gets drawn. The next BackPicture read then
// stores and returns a fresh empty picture.
void LedControl::SetBackColor(OleColor value)
{
    d->site.DrawingSurface().SetBackColor(value);
    d->state.BackPicture.reset();
    RedrawAll();
}

std::int32_t LedControl::hWnd() const { return d->site.WindowHandle(); }

// Table rows ------------------------------------------------------------------

void LedControl::AfterSet(led_rule::After after, DispId id)
{
    // Runs the follow-up a table row names once its value is stored; Notify passes the row's id on
    // to the container.
    switch (after) {
    case led_rule::After::Nothing: break;
    case led_rule::After::Notify: NotifyChanged(id); break;
    case led_rule::After::Redraw: RedrawIfAuto(); break;
    case led_rule::After::Relayout: Relayout(); break;
    }
}

// Expanded once per ORV_PLAIN row. K, VarT, Default and BagAt are taken only so the macro fits the
// row's shape. A refused value is dropped without a message; for example, BorderWidth 1001 fails
// Range(0, 1000), and state and drawing stay as they were.
#define ORV_SETTER(Name, K, VarT, CppT, Default, Check, Then, BagAt)                               \
    void LedControl::Set##Name(CppT value)                                                         \
    {                                                                                              \
        if (!led_rule::Check.Accepts(value)) {                                                     \
            return;                                                                                \
        }                                                                                          \
        d->state.Name = value;                                                                     \
        AfterSet(led_rule::After::Then, led_id::Name);                                             \
    }
// A cursor moves only onto an element that exists.
#define ORV_CURSOR_SETTER(Name, K, Count)                                                          \
    void LedControl::Set##Name(std::int32_t value)                                                 \
    {                                                                                              \
        if (InRange(value, 0, d->state.Count() - 1)) {                                             \
            d->state.Name = value;                                                                 \
        }                                                                                          \
    }
// Only plain rows and cursor rows produce setters here. A cursor setter neither redraws nor
// notifies. With StyleNum 3, SetStyleID(3) is ignored and StyleID keeps its old value.
ORV_LED_MEMBERS(ORV_LED_SKIP, ORV_SETTER, ORV_LED_SKIP, ORV_LED_SKIP, ORV_CURSOR_SETTER,
                ORV_LED_SKIP)
#undef ORV_SETTER
#undef ORV_CURSOR_SETTER

// Hand-written settings ---------------------------------------------------------

void LedControl::SetValueMode(std::int32_t value)
{
    // Any number outside the Bar-to-Binary range is ignored.
    if (!InRange(value, ToLong(LedValueMode::Bar), ToLong(LedValueMode::Binary))) {
        return;
    }
    d->state.ValueMode = value;
    // Entering Bar mode pulls Value into 0 to LedNum; with 10 LEDs, a Value of 15 becomes 10. The
    // max keeps the upper bound at 0 or more. Any other mode instead cuts the LED count to
    // kMaxBinaryLeds.
    if (ValueModeOf(value) == LedValueMode::Bar) {
        d->state.Value = std::clamp(d->state.Value, 0, std::max(d->state.LedNum(), 0));
    } else {
        LowerLedNumKeepingArrays(d->state, kMaxBinaryLeds);
    }
    RedrawIfAuto();
}

PicturePtr LedControl::BackPicture() { return EmptyPictureIfNone(d->state.BackPicture); }

void LedControl::SetBackPicture(PicturePtr value)
{
    d->state.BackPicture = std::move(value);
    RedrawIfAuto();
}

void LedControl::SetValue(std::int32_t value)
{
    // Only Bar mode clamps, with the same bounds as SetValueMode; other modes store the number as
    // given.
    if (ValueModeOf(d->state.ValueMode) == LedValueMode::Bar) {
        value = std::clamp(value, 0, std::max(d->state.LedNum(), 0));
    }
    d->state.Value = value;
    // LastValue follows Value after this step whether or not anything was drawn.
    if (d->state.AutoRedraw) {
        RedrawValue();
    }
    d->state.LastValue = d->state.Value;
}

// Element properties ------------------------------------------------------------

std::int32_t LedControl::LedStyleID() const
{
    // The selected LED must index the style-id array; otherwise this throws SubscriptOutOfRange.
    if (d->state.LedID < 0 || std::size_t(d->state.LedID) >= d->state.LedStyleIDs().size()) {
        throw Failure(FailureCode::SubscriptOutOfRange, "LED " + std::to_string(d->state.LedID));
    }
    return d->state.LedStyleIDs()[std::size_t(d->state.LedID)];
}

void LedControl::SetLedStyleID(std::int32_t value)
{
    // The value must name an existing style; anything else is ignored before the LED check below
    // runs.
    if (!InRange(value, 0, d->state.StyleNum() - 1)) {
        return;
    }
    LedStyleID();  // the selected LED must exist
    d->state.LedStyleIDAt(std::size_t(d->state.LedID)) = value;
    RedrawIfAuto();
}

StyleEntry& LedControl::SelectedStyle()
{
    // Every style property goes through this check, so a StyleID past the array makes its getters
    // and setters throw. The const overload reuses this path.
    if (d->state.StyleID < 0 || std::size_t(d->state.StyleID) >= d->state.Styles().size()) {
        throw Failure(FailureCode::SubscriptOutOfRange,
                      "style " + std::to_string(d->state.StyleID));
    }
    return d->state.StyleAt(std::size_t(d->state.StyleID));
}

const StyleEntry& LedControl::SelectedStyle() const
{
    return const_cast<LedControl*>(this)->SelectedStyle();
}

std::int32_t LedControl::StyleLibrary() const { return SelectedStyle().Library; }

void LedControl::SetStyleLibrary(std::int32_t value)
{
    // Values outside kOwnStyle to kLastStylePreset are ignored.
    if (!InRange(value, kOwnStyle, kLastStylePreset)) {
        return;
    }
    StyleEntry& style = SelectedStyle();
    // Library is stored before the icons load. If ApplyStylePreset throws, the new number stays
    // while the pictures may be partly replaced, and no redraw happens.
    style.Library = value;
    // Choosing the own style keeps whatever pictures the style already has.
    if (value != kOwnStyle) {
        ApplyStylePreset(d->state, d->state.StyleID, value);
    }
    RedrawIfAuto();
}

std::int32_t LedControl::StyleShape() const { return SelectedStyle().Shape; }

void LedControl::SetStyleShape(std::int32_t value)
{
    // Only shapes from Ellipse to RoundedRectangle are accepted.
    if (!InRange(value, ToLong(LedShape::Ellipse), ToLong(LedShape::RoundedRectangle))) {
        return;
    }
    SelectedStyle().Shape = value;
    RedrawIfAuto();
}

OleColor LedControl::StyleOnColor() const { return SelectedStyle().OnColor; }

void LedControl::SetStyleOnColor(OleColor value)
{
    StyleEntry& style = SelectedStyle();
    // While a preset is chosen (Library above 0), colour and picture sets on the style are
    // silently ignored.
    if (style.Library > 0) {
        return;
    }
    // Setting a colour drops the on picture; the next StyleOnPicture read replaces it with an
    // empty one.
    style.OnPicture.reset();
    style.OnColor = value;
    RedrawIfAuto();
}

OleColor LedControl::StyleOffColor() const { return SelectedStyle().OffColor; }

void LedControl::SetStyleOffColor(OleColor value)
{
    StyleEntry& style = SelectedStyle();
    if (style.Library > 0) {
        return;
    }
    // As with the on colour, the off picture is dropped along with the colour change.
    style.OffPicture.reset();
    style.OffColor = value;
    RedrawIfAuto();
}

PicturePtr LedControl::StyleOnPicture() { return EmptyPictureIfNone(SelectedStyle().OnPicture); }

void LedControl::SetStyleOnPicture(PicturePtr value)
{
    StyleEntry& style = SelectedStyle();
    if (style.Library > 0) {
        return;
    }
    style.OnPicture = std::move(value);
    RedrawIfAuto();
}

PicturePtr LedControl::StyleOffPicture() { return EmptyPictureIfNone(SelectedStyle().OffPicture); }

void LedControl::SetStyleOffPicture(PicturePtr value)
{
    StyleEntry& style = SelectedStyle();
    if (style.Library > 0) {
        return;
    }
    style.OffPicture = std::move(value);
    RedrawAll();  // this one redraws whatever AutoRedraw says
}

CaptionEntry* LedControl::SelectedCaption()
{
    // With no captions, getters return an empty string, 0 or 0.0, and setters do nothing. Only
    // when captions exist does a bad CaptionID throw.
    if (d->state.CaptionNum() <= 0) {
        return nullptr;
    }
    if (d->state.CaptionID < 0 || std::size_t(d->state.CaptionID) >= d->state.Captions().size()) {
        throw Failure(FailureCode::SubscriptOutOfRange,
                      "caption " + std::to_string(d->state.CaptionID));
    }
    return &d->state.CaptionAt(std::size_t(d->state.CaptionID));
}

const CaptionEntry* LedControl::SelectedCaption() const
{
    return const_cast<LedControl*>(this)->SelectedCaption();
}

QString LedControl::CaptionText() const
{
    const CaptionEntry* caption = SelectedCaption();
    return caption ? caption->Text : QString();
}

void LedControl::SetCaptionText(const QString& value)
{
    if (CaptionEntry* caption = SelectedCaption()) {
        caption->Text = value;
        RedrawIfAuto();
    }
}

OleColor LedControl::CaptionColor() const
{
    const CaptionEntry* caption = SelectedCaption();
    return caption ? caption->Color : 0;
}

void LedControl::SetCaptionColor(OleColor value)
{
    if (CaptionEntry* caption = SelectedCaption()) {
        caption->Color = value;
        RedrawIfAuto();
    }
}

std::int32_t LedControl::CaptionFontID() const
{
    const CaptionEntry* caption = SelectedCaption();
    return caption ? caption->FontID : 0;
}

void LedControl::SetCaptionFontID(std::int32_t value)
{
    // The font must exist; this is checked before any caption is, so with no captions a valid id
    // is still simply dropped.
    if (!InRange(value, 0, d->state.FontNum() - 1)) {
        return;
    }
    if (CaptionEntry* caption = SelectedCaption()) {
        caption->FontID = value;
        RedrawIfAuto();
    }
}

double LedControl::CaptionX() const
{
    const CaptionEntry* caption = SelectedCaption();
    return caption ? caption->X : 0.0;
}

void LedControl::SetCaptionX(double value)
{
    if (CaptionEntry* caption = SelectedCaption()) {
        caption->X = value;
        RedrawIfAuto();
    }
}

double LedControl::CaptionY() const
{
    const CaptionEntry* caption = SelectedCaption();
    return caption ? caption->Y : 0.0;
}

void LedControl::SetCaptionY(double value)
{
    if (CaptionEntry* caption = SelectedCaption()) {
        caption->Y = value;
        RedrawIfAuto();
    }
}

FontPtr LedControl::Font()
{
    if (d->state.FontID < 0 || std::size_t(d->state.FontID) >= d->state.Fonts().size()) {
        throw Failure(FailureCode::SubscriptOutOfRange, "font " + std::to_string(d->state.FontID));
    }
    FontPtr& slot = d->state.FontAt(std::size_t(d->state.FontID));
    // An empty slot, for instance after SetFont with a null pointer, is filled with
    // Font::Default() and kept there.
    if (!slot) {
        slot = Font::Default();
    }
    return slot;
}

void LedControl::SetFont(FontPtr value)
{
    if (d->state.FontID < 0 || std::size_t(d->state.FontID) >= d->state.Fonts().size()) {
        throw Failure(FailureCode::SubscriptOutOfRange, "font " + std::to_string(d->state.FontID));
    }
    d->state.FontAt(std::size_t(d->state.FontID)) = std::move(value);
    RedrawIfAuto();
}

// Counts ------------------------------------------------------------------------
// Each runs under a handler of its own: a failure shows its standard message and
// leaves the count as it was (an array already resized keeps its new length).

void LedControl::ReportCountFailure(const std::exception& failure)
{
    QString text;
    // A Failure shows the standard text for its own code. Any other exception caught by the count
    // setters (bad_alloc, length_error) shows the out-of-memory text.
    if (const auto* f = dynamic_cast<const Failure*>(&failure)) {
        text = QString::fromUtf8(StandardDescription(f->code()).data(),
                                 qsizetype(StandardDescription(f->code()).size()));
    } else {
        text = QString::fromUtf8(StandardDescription(FailureCode::OutOfMemory).data());
    }
    // A plain message box with only an Ok button; the count setters then return normally.
    services::Messages().Show(text, QString(), MessageIcon::None, MessageButtons::Ok);
}

void LedControl::SetLedNum(std::int32_t value)
{
    // Counts under 1 are ignored, and so are counts above kMaxBinaryLeds while in Binary mode.
    if (value < 1 ||
        (d->state.ValueMode == ToLong(LedValueMode::Binary) && value > kMaxBinaryLeds)) {
        return;
    }
    try {
        // Reported as out of memory before any array is touched.
        if (value > kMaxStateEntries) {
            throw Failure(FailureCode::OutOfMemory);
        }
        ResizeLeds(d->state, value);
        // A selected LED past the new end falls back to 0; shrinking from 10 to 4 LEDs with LedID
        // 7 sets LedID to 0.
        if (d->state.LedID > value - 1) {
            d->state.LedID = 0;
        }
        Relayout();
    } catch (const std::bad_alloc& e) {
        ReportCountFailure(e);
    } catch (const std::length_error& e) {
        ReportCountFailure(e);
    } catch (const Failure& e) {
        ReportCountFailure(e);
    }
}

void LedControl::SetStyleNum(std::int32_t value)
{
    // The style count must lie in 1 to 100; after resizing, LED style ids are kept pointing into
    // the new range.
    if (!InRange(value, 1, 100)) {
        return;
    }
    try {
        ResizeStyles(d->state, value);
        ClampStyleIndices(d->state);
        RedrawIfAuto();
    } catch (const std::bad_alloc& e) {
        ReportCountFailure(e);
    } catch (const Failure& e) {
        ReportCountFailure(e);
    }
}

void LedControl::SetFontNum(std::int32_t value)
{
    // The font count must lie in 1 to 20; the callback gives ResizeFonts the site's ambient font
    // to use.
    if (!InRange(value, 1, 20)) {
        return;
    }
    try {
        ResizeFonts(d->state, value, [this] { return d->site.AmbientFont(); });
        ClampFontIndices(d->state);
        RedrawIfAuto();
    } catch (const std::bad_alloc& e) {
        ReportCountFailure(e);
    } catch (const Failure& e) {
        ReportCountFailure(e);
    }
}

void LedControl::SetCaptionNum(std::int32_t value)
{
    if (value > 1000) {
        return;
    }
    try {
        ResizeCaptions(d->state, value);
        // With no captions the bound is -1, so any CaptionID of 0 or more resets to 0.
        // SelectedCaption returns nullptr before it reads that id.
        if (d->state.CaptionID > d->state.CaptionNum() - 1) {
            d->state.CaptionID = 0;
        }
        RedrawIfAuto();
    } catch (const std::bad_alloc& e) {
        ReportCountFailure(e);
    } catch (const Failure& e) {
        ReportCountFailure(e);
    }
}

}  // namespace orv
