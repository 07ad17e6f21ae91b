#include "control/headless_control.h"
#include "support/event_recorder.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

using test::EventRecorder;
using Events = std::vector<std::string>;

// Default geometry: LED i spans x 4 + 30 i to 24 + 30 i, gaps of 10.
float CentreOf(int led) { return float(14 + 30 * led); }

class Pointer : public ::testing::Test {
protected:
    Pointer()
    {
        led.StartNew();
        control().ConnectEvents(&recorder);
    }

    LedControl& control() { return led.Control(); }

    void Binary(std::int32_t leds, std::int32_t value)
    {
        control().SetValueMode(1);
        control().SetLedNum(leds);
        control().SetLedWidth(8);
        control().SetLedSeparation(2);
        control().SetValue(value);
        recorder.Clear();
    }

    // Binary rows of 8 + 2 pixels: LED i centred at x = 8 + 10 i.
    void PressBinary(int index) { control().OnMouseDown(1, 0, float(8 + 10 * index), 14.0f); }

    HeadlessControl led{400, 28};
    EventRecorder recorder{led.Control()};
};

TEST_F(Pointer, BarPressSetsValueAndRaisesChangeBeforeMouseDown)
{
    control().OnMouseDown(1, 0, CentreOf(3), 14);
    EXPECT_EQ(control().Value(), 4);
    EXPECT_EQ(led.State().LastValue, 4);
    EXPECT_EQ(recorder.events, (Events{"Change", "MouseDown(1,0,104,14)"}));
    EXPECT_EQ(led.Surface().image().pixel(int(CentreOf(3)), 14), qRgb(255, 0, 0));

    recorder.Clear();
    control().OnMouseDown(2, 1, CentreOf(3), 14);  // any button; same LED: no change
    EXPECT_EQ(recorder.events, (Events{"MouseDown(2,1,104,14)"}));
}

TEST_F(Pointer, BarDragRaisesChangeOnEachNewLed)
{
    control().OnMouseDown(1, 0, CentreOf(1), 14);
    recorder.Clear();
    for (int i = 2; i <= 5; ++i) {
        control().OnMouseMove(1, 0, CentreOf(i), 14);
        control().OnMouseMove(1, 0, CentreOf(i) + 3, 14);  // still on the same LED
    }
    EXPECT_EQ(control().Value(), 6);
    int changes = 0;
    for (const auto& e : recorder.events) {
        changes += e == "Change" ? 1 : 0;
    }
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(recorder.events.front(), "Change");
    EXPECT_EQ(recorder.events[1], "MouseMove(1,0,74,14)");

    recorder.Clear();
    control().OnMouseMove(0, 0, CentreOf(8), 14);  // no button held: a plain move
    EXPECT_EQ(control().Value(), 6);
    EXPECT_EQ(recorder.events, (Events{"MouseMove(0,0,254,14)"}));
}

TEST_F(Pointer, BarPressesBeforeTheFirstAndPastTheLastLed)
{
    control().SetValue(5);
    control().OnMouseDown(1, 0, -40, 14);
    EXPECT_EQ(control().Value(), 0);
    control().OnMouseDown(1, 0, 399, 14);
    EXPECT_EQ(control().Value(), 10);
}

TEST_F(Pointer, BackwardRowCountsFromTheRight)
{
    control().SetDirection(1);
    control().OnMouseDown(1, 0, 395, 14);
    EXPECT_EQ(control().Value(), 1);
}

TEST_F(Pointer, MouseControlOffPassesEventsOnOnly)
{
    control().SetMouseControl(false);
    control().OnMouseDown(1, 0, CentreOf(3), 14);
    control().OnMouseMove(1, 0, CentreOf(5), 14);
    control().OnMouseUp(1, 0, CentreOf(5), 14);
    EXPECT_EQ(control().Value(), 0);
    EXPECT_EQ(recorder.events,
              (Events{"MouseDown(1,0,104,14)", "MouseMove(1,0,164,14)", "MouseUp(1,0,164,14)"}));
}

TEST_F(Pointer, KeysAndDoubleClickPassThrough)
{
    control().OnKeyDown(65, 1);
    control().OnKeyPress(97);
    control().OnKeyUp(65, 1);
    control().OnDblClick();
    control().OnMouseUp(4, 2, 1.5f, 2.25f);
    EXPECT_EQ(recorder.events, (Events{"KeyDown(65,1)", "KeyPress(97)", "KeyUp(65,1)", "DblClick",
                                       "MouseUp(4,2,1.5,2.25)"}));
    EXPECT_EQ(control().Value(), 0);
}

struct Toggle {
    std::int32_t leds;
    std::int32_t value;
    int press;
    std::int32_t expected;
};

class BinaryToggle : public Pointer, public ::testing::WithParamInterface<Toggle> {};

TEST_P(BinaryToggle, FlipsTheBitTheCellShows)
{
    Binary(GetParam().leds, GetParam().value);
    PressBinary(GetParam().press);
    EXPECT_EQ(control().Value(), GetParam().expected);
    EXPECT_EQ(recorder.events.front(), "Change");
}

INSTANTIATE_TEST_SUITE_P(Cases, BinaryToggle,
                         ::testing::Values(Toggle{8, 5, 1, 7}, Toggle{8, 5, 0, 4},
                                           Toggle{32, -1, 31, 2147483647},
                                           Toggle{32, 2147483647, 31, -1},
                                           Toggle{32, 0, 31, INT32_MIN}, Toggle{32, -1, 0, -2}));

TEST_F(Pointer, SignBitToggleGoesBothWays)
{
    Binary(32, -1);
    PressBinary(31);
    EXPECT_EQ(control().Value(), 2147483647);
    PressBinary(31);
    EXPECT_EQ(control().Value(), -1);
}

TEST_F(Pointer, BinaryPressBesideTheRowKeepsValueButRaisesChange)
{
    Binary(8, 5);
    control().OnMouseDown(1, 0, -30, 14);
    control().OnMouseDown(1, 0, 300, 14);
    EXPECT_EQ(control().Value(), 5);
    EXPECT_EQ(recorder.events,
              (Events{"Change", "MouseDown(1,0,-30,14)", "Change", "MouseDown(1,0,300,14)"}));
}

TEST_F(Pointer, BinaryDragChangesNothing)
{
    Binary(8, 5);
    control().OnMouseMove(1, 0, 18, 14);
    EXPECT_EQ(control().Value(), 5);
    EXPECT_EQ(recorder.events, (Events{"MouseMove(1,0,18,14)"}));
}

TEST_F(Pointer, ToggleDecidesByWhatTheCellShows)
{
    // With AutoRedraw off the display lags behind Value; the press toggles
    // the bit by what is shown, so a stale lit sign bit adds 2^31 to a value
    // that cannot take it: the action is abandoned.
    Binary(32, -1);
    control().SetAutoRedraw(false);
    control().SetValue(2147483647);
    PressBinary(31);
    EXPECT_EQ(control().Value(), 2147483647);
    EXPECT_EQ(recorder.events, (Events{"MouseDown(1,0,318,14)"}));
}

TEST_F(Pointer, ZeroPitchAbandonsThePress)
{
    control().SetLedWidth(5);
    control().SetLedSeparation(-5);
    control().OnMouseDown(1, 0, 50, 14);
    EXPECT_EQ(control().Value(), 0);
    EXPECT_EQ(recorder.events, (Events{"MouseDown(1,0,50,14)"}));
}

TEST_F(Pointer, PointerRedrawsEvenWithAutoRedrawOff)
{
    control().SetAutoRedraw(false);
    control().OnMouseDown(1, 0, CentreOf(2), 14);
    EXPECT_EQ(led.Surface().image().pixel(int(CentreOf(2)), 14), qRgb(255, 0, 0));
}

TEST_F(Pointer, SinkThatDisconnectsWhileCalledIsSafe)
{
    struct OneShot final : EventSink {
        LedControl* control = nullptr;
        int calls = 0;
        void OnEvent(const EventInfo&, std::span<Variant>) override
        {
            ++calls;
            control->DisconnectEvents(this);
        }
    } sink;
    sink.control = &control();
    control().ConnectEvents(&sink);
    control().OnMouseDown(1, 0, CentreOf(3), 14);
    EXPECT_EQ(sink.calls, 1);
    EXPECT_EQ(recorder.events.size(), 2u);
}

}  // namespace
}  // namespace orv
