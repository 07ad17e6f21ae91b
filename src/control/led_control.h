#pragma once

#include "common/orvled_export.h"
#include "control/led_state.h"
#include "platform/control_site.h"
#include "platform/dispatch.h"
#include "platform/property_bag.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace orv {

namespace test {
struct StateAccess;  ///< tests/support/state_access.h
}  // namespace test

/// The LED control: its state, the window object it draws on, its automation
/// interface and its events. It answers the host's lifecycle notifications
/// (new control, resize, termination) and the window's pointer and key
/// notifications, and owns the two redraw paths.
///
/// Property setters follow one rule: a value outside the accepted range is
/// ignored without trace; otherwise the value is stored and the control
/// re-lays out or redraws as the property requires (mostly only while
/// AutoRedraw is True). The four count setters report their own failures in a
/// message box; every other failure goes back to the caller as a Failure.
class ORVLED_EXPORT LedControl final : public Dispatch {
public:
    /// Hooks the site's resize notification; the site must outlive the control.
    explicit LedControl(ControlSite& site);
    ~LedControl() override;
    LedControl(const LedControl&) = delete;
    LedControl& operator=(const LedControl&) = delete;

    /// The control's state, field for field, to read. It changes only through
    /// the setters, the lifecycle calls and the window notifications.
    const LedState& State() const noexcept;
    /// The site the control was built on.
    ControlSite& Site() noexcept;

    // Lifecycle ---------------------------------------------------------------

    /// A new control: the defaults, with the host's ambient font. Draws nothing.
    void InitProperties();
    /// The host resized the control (or a layout property changed): in
    /// SizeMode 1 resize the control to fit its LEDs, then redraw everything.
    /// Does nothing before InitProperties or a load.
    void Resize();

    /// The most pixels (width x height, logical) a control sized to its LEDs
    /// takes: 1,048,576, as 1024 x 1024. LEDs that need more leave the control
    /// at its size, drawing nothing, and say so on the orvled.control logging
    /// category, so a bag of a few bytes cannot ask for gigabytes.
    static constexpr std::int64_t kMaxDrawingArea = std::int64_t(1) << 20;
    /// True while the control draws nothing because its LEDs need more than
    /// kMaxDrawingArea pixels; the next Resize looks again.
    bool OverDrawingLimit() const noexcept;
    /// The control is going away: release arrays and pictures.
    void Terminate();

    ///@{
    /// Saving and loading through the container's property bag. Both go on
    /// past a failing step; loading ends with a re-layout and a full drawing
    /// whatever AutoRedraw says.
    void WriteProperties(PropertyBag& bag);
    void ReadProperties(const PropertyBag& bag);
    ///@}

    /// Draws the frame, every LED and the captions.
    void RedrawAll();
    /// Draws only the LEDs whose state the current Value changed.
    void RedrawValue();
    /// Draws everything as RedrawAll does, for a host that lost the pixels
    /// (a windowless control uncovered or moved), and leaves Value as it was:
    /// a host's paint is no change of the control, even where the drawing
    /// cannot show the value (a bar's Value beyond a LedNum lowered while
    /// AutoRedraw was False).
    void Repaint();

    // Methods -----------------------------------------------------------------

    /// Shows the About box modally.
    void ShowAbout();
    /// Redraws everything and tells the container every property may have changed.
    void Refresh();

    // Properties --------------------------------------------------------------

    /// The plain and stored properties of the member table: a getter each and
    /// a setter taking the property's type.
#define ORV_ACCESSORS(Name, K, VarT, CppT, ...)                                                    \
    CppT Name() const;                                                                             \
    void Set##Name(CppT value);
#define ORV_LONG_ACCESSORS(Name, ...)                                                              \
    std::int32_t Name() const;                                                                     \
    void Set##Name(std::int32_t value);
#define ORV_COUNT_ACCESSORS(Name, ...)                                                             \
    std::int32_t Name() const;                                                                     \
    void Set##Name(std::int32_t value);
    ORV_LED_MEMBERS(ORV_LED_SKIP, ORV_ACCESSORS, ORV_LONG_ACCESSORS, ORV_COUNT_ACCESSORS,
                    ORV_LONG_ACCESSORS, ORV_LED_SKIP)
#undef ORV_ACCESSORS
#undef ORV_LONG_ACCESSORS
#undef ORV_COUNT_ACCESSORS

    ///@{
    /// The properties that reach the site (Enabled, the mouse cursor, the
    /// background) or the element their selector picks (the style of
    /// StyleID, the LED of LedID, the caption of CaptionID, the font of
    /// FontID): a getter and a setter each, under the property's name.
    bool Enabled() const;
    void SetEnabled(bool value);
    PicturePtr MouseIcon() const;
    void SetMouseIcon(PicturePtr value);
    std::int32_t MousePointer() const;
    void SetMousePointer(std::int32_t value);  ///< Failure(Overflow) beyond 16 bits
    OleColor BackColor() const;
    void SetBackColor(OleColor value);
    PicturePtr BackPicture();  ///< stores and returns an empty picture when there is none
    void SetBackPicture(PicturePtr value);
    FontPtr Font();  ///< the stored object itself; a default font fills an empty slot
    void SetFont(FontPtr value);
    std::int32_t StyleLibrary() const;
    void SetStyleLibrary(std::int32_t value);
    std::int32_t StyleShape() const;
    void SetStyleShape(std::int32_t value);
    PicturePtr StyleOffPicture();
    void SetStyleOffPicture(PicturePtr value);
    PicturePtr StyleOnPicture();
    void SetStyleOnPicture(PicturePtr value);
    OleColor StyleOffColor() const;
    void SetStyleOffColor(OleColor value);
    OleColor StyleOnColor() const;
    void SetStyleOnColor(OleColor value);
    std::int32_t LedStyleID() const;
    void SetLedStyleID(std::int32_t value);
    QString CaptionText() const;
    void SetCaptionText(const QString& value);
    OleColor CaptionColor() const;
    void SetCaptionColor(OleColor value);
    std::int32_t CaptionFontID() const;
    void SetCaptionFontID(std::int32_t value);
    double CaptionX() const;
    void SetCaptionX(double value);
    double CaptionY() const;
    void SetCaptionY(double value);
    std::int32_t hWnd() const;
    ///@}

    // Window notifications (pointer coordinates in client pixels) ------------

    ///@{
    /// Pointer input at (x, y) client pixels: `button` 1 left, 2 right,
    /// 4 middle; `shift` 1 Shift, 2 Ctrl, 4 Alt. Raises the matching events
    /// and, with MouseControl True, moves Value or toggles a bit.
    void OnMouseDown(std::int16_t button, std::int16_t shift, float x, float y);
    void OnMouseMove(std::int16_t button, std::int16_t shift, float x, float y);
    void OnMouseUp(std::int16_t button, std::int16_t shift, float x, float y);
    ///@}
    ///@{
    /// Key input: a virtual-key code with the shift state, or a character
    /// (one UTF-16 unit); raises the matching events.
    void OnKeyDown(std::int16_t keyCode, std::int16_t shift);
    void OnKeyPress(std::int16_t keyAscii);
    void OnKeyUp(std::int16_t keyCode, std::int16_t shift);
    ///@}
    /// A double click; raises DblClick.
    void OnDblClick();
    /// Sets Value from a key as a click on the bar would: redraws the cells
    /// and raises Change. False, and nothing happens, when Value is `value`.
    bool SetValueFromKeyboard(std::int32_t value);

    // Automation --------------------------------------------------------------

    std::size_t MemberCount() const override;
    const MemberInfo& MemberAt(std::size_t slot) const override;
    Variant Invoke(DispId id, InvokeKind kind, const Variant& value = {}) override;

    ///@{
    /// The member table itself, for listings made without a control.
    static std::size_t MemberTableSize();
    static const MemberInfo& MemberTableAt(std::size_t slot);
    ///@}

    /// The events of the control's source interface, ids 1 to 8.
    static std::span<const EventInfo> Events();

    ///@{
    /// Starts or stops delivering the control's events to `sink`.
    void ConnectEvents(EventSink* sink);
    void DisconnectEvents(EventSink* sink);
    ///@}
    ///@{
    /// Starts or stops telling `sink` of property changes.
    void ConnectNotifications(PropertyNotifySink* sink);
    void DisconnectNotifications(PropertyNotifySink* sink);
    ///@}

    /// Called after anything may have changed: after every automation put or
    /// method call and at the end of every redraw (so after pointer input,
    /// loading and every setter that redraws). A widget compares what it shows
    /// of the state there; the hook must not throw.
    void SetChangeHook(std::function<void()> hook);
    /// Calls the change hook, if any.
    void RunChangeHook() const;

private:
    friend struct test::StateAccess;  // tests that set up states no setter makes

    void SizeToLeds();
    void Relayout();  ///< the resize handling, while AutoRedraw is True
    void RedrawIfAuto();
    void NotifyChanged(DispId id);
    void RaiseEvent(DispId id, std::span<Variant> args = {});
    void AfterSet(led_rule::After after, DispId id);
    void WriteBagPlace(int place, PropertyBag& bag);
    void ReadBagPlace(int place, const PropertyBag& bag);
    void ClickAt(double x, double y);
    void DragAt(double x, double y);
    bool ToggleBitAt(double x, double y);             ///< true when Change is due
    bool SetBarValueFromPointer(double x, double y);  ///< true when Value changed
    StyleEntry& SelectedStyle();
    const StyleEntry& SelectedStyle() const;
    CaptionEntry* SelectedCaption();
    const CaptionEntry* SelectedCaption() const;
    void ReportCountFailure(const std::exception& failure);

    /// Everything the control holds (led_control_private.h): a new field
    /// leaves this class's layout as it is.
    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace orv
