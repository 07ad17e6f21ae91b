// Pointer and keyboard notifications: pointer presses and drags set the value
// (raising Change first), and every notification is passed on to the host.
#include "control/led_control.h"

#include "common/failure.h"
#include "common/rounding.h"
#include "control/led_control_private.h"
#include "control/led_layout.h"
#include "control/logging.h"

#include <array>
#include <cmath>

namespace orv {
namespace {

enum EventId : DispId {
    kChange = 1,
    kDblClick = 2,
    kKeyDown = 3,
    kKeyPress = 4,
    kKeyUp = 5,
    kMouseDown = 6,
    kMouseMove = 7,
    kMouseUp = 8,
};

std::array<Variant, 4> PointerArgs(std::int16_t button, std::int16_t shift, float x, float y)
{
    return {Variant::Integer(button), Variant::Integer(shift), Variant::Single(x),
            Variant::Single(y)};
}

}  // namespace

void LedControl::RaiseEvent(DispId id, std::span<Variant> args)
{
    const EventInfo& event = Events()[std::size_t(id - 1)];
    d->eventSinks.ForEach([&](EventSink& sink) { sink.OnEvent(event, args); });
}

void LedControl::OnMouseDown(std::int16_t button, std::int16_t shift, float x, float y)
{
    if (d->state.MouseControl) {
        ClickAt(x, y);
    }
    auto args = PointerArgs(button, shift, x, y);
    RaiseEvent(kMouseDown, args);
}

void LedControl::OnMouseMove(std::int16_t button, std::int16_t shift, float x, float y)
{
    if (button > 0 && d->state.MouseControl) {
        DragAt(x, y);
    }
    auto args = PointerArgs(button, shift, x, y);
    RaiseEvent(kMouseMove, args);
}

void LedControl::OnMouseUp(std::int16_t button, std::int16_t shift, float x, float y)
{
    auto args = PointerArgs(button, shift, x, y);
    RaiseEvent(kMouseUp, args);
}

void LedControl::OnKeyDown(std::int16_t keyCode, std::int16_t shift)
{
    std::array<Variant, 2> args{Variant::Integer(keyCode), Variant::Integer(shift)};
    RaiseEvent(kKeyDown, args);
}

void LedControl::OnKeyPress(std::int16_t keyAscii)
{
    std::array<Variant, 1> args{Variant::Integer(keyAscii)};
    RaiseEvent(kKeyPress, args);
}

void LedControl::OnKeyUp(std::int16_t keyCode, std::int16_t shift)
{
    std::array<Variant, 2> args{Variant::Integer(keyCode), Variant::Integer(shift)};
    RaiseEvent(kKeyUp, args);
}

void LedControl::OnDblClick() { RaiseEvent(kDblClick); }

bool LedControl::SetValueFromKeyboard(std::int32_t value)
{
    if (value == d->state.Value) {
        return false;
    }
    d->state.Value = value;
    RedrawValue();
    d->state.LastValue = d->state.Value;
    RaiseEvent(kChange);
    return true;
}

// A pointer action that fails (no LED pitch, a toggle that does not fit in 32
// bits) is abandoned: Value stays, nothing is drawn, no Change. Change is
// raised outside the guard, so a failure in the host's handler reaches it.
void LedControl::ClickAt(double x, double y)
{
    bool changed = false;
    try {
        changed = ValueModeOf(d->state.ValueMode) == LedValueMode::Binary
                      ? ToggleBitAt(x, y)
                      : SetBarValueFromPointer(x, y);
    } catch (const Failure& e) {
        qCDebug(ControlLog) << "click abandoned:" << e.what();
    }
    if (changed) {
        RaiseEvent(kChange);
    }
}

void LedControl::DragAt(double x, double y)
{
    if (ValueModeOf(d->state.ValueMode) == LedValueMode::Binary) {
        return;  // dragging does not toggle bits
    }
    bool changed = false;
    try {
        changed = SetBarValueFromPointer(x, y);
    } catch (const Failure& e) {
        qCDebug(ControlLog) << "drag abandoned:" << e.what();
    }
    if (changed) {
        RaiseEvent(kChange);
    }
}

bool LedControl::ToggleBitAt(double x, double y)
{
    const ClientSize client{d->site.DrawingSurface().ScaleWidth(),
                            d->site.DrawingSurface().ScaleHeight()};
    const std::int32_t n = LedNumberAt(d->state, x, y, client);
    if (n >= 1 && n <= d->state.LedNum()) {
        const std::size_t led = std::size_t(n - 1);
        if (led >= d->state.LedLit().size()) {
            throw Failure(FailureCode::SubscriptOutOfRange, "LED " + std::to_string(n - 1));
        }
        // The bit toggles by what the cell shows, not by the bits of Value.
        const double value = double(d->state.Value);
        double next = 0.0;
        if (n == 32) {
            next = d->state.LedLit()[led] == 1 ? value + 2147483648.0 : value - 2147483648.0;
        } else {
            const double bit = std::ldexp(1.0, n - 1);
            next = d->state.LedLit()[led] != 0 ? value - bit : value + bit;
        }
        d->state.Value = RoundToLong(next);
    }
    // A press beside the row still redraws and reports a change.
    RedrawValue();
    return true;
}

bool LedControl::SetBarValueFromPointer(double x, double y)
{
    const ClientSize client{d->site.DrawingSurface().ScaleWidth(),
                            d->site.DrawingSurface().ScaleHeight()};
    const std::int32_t v = BarValueAt(d->state, x, y, client);
    if (v == d->state.Value) {
        return false;
    }
    d->state.Value = v;
    RedrawValue();
    d->state.LastValue = d->state.Value;
    return true;
}

}  // namespace orv
