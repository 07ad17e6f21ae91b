// orv::Annunciator on the faces' lamps, through liborvled and the QML module
// as a program uses them, on a fake flash clock: the test moves the clock and
// fires the program's flash timer itself when the clock reaches its deadline.

#include "annunciation/flash_clock.h"
#include "faces/annunciator/annunciator.h"
#include "faces/annunciator/flash_ticker.h"
#include "faces/widgets/led_panel.h"
#include "faces/widgets/led_widget.h"

#include <QApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace orv {
namespace {

using annunciation::FlashClock;
using annunciation::ProgramFlashClock;

std::int64_t fakeNow = 0;

constexpr int kRow = 8;

// Every test starts at fake time 0 with the default rates.
class AnnunciatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fakeNow = 0;
        ProgramFlashClock() = FlashClock([] { return fakeNow; });
    }
    void TearDown() override { ProgramFlashClock() = FlashClock(); }

    // Moves the fake clock to `end` a millisecond at a time, firing the flash
    // timer as the event loop would, and calls `sample` at each step.
    static void RunUntil(std::int64_t end, const std::function<void(std::int64_t)>& sample = {})
    {
        while (fakeNow < end) {
            ++fakeNow;
            if (FlashTicker::Instance().Deadline() <= fakeNow) {
                FlashTicker::Instance().Tick();
            }
            if (sample) {
                sample(fakeNow);
            }
        }
    }
    static bool FastLit(std::int64_t t)
    {
        return ProgramFlashClock().Lit(annunciation::Lamp::FastFlash, t);
    }
    static bool SlowLit(std::int64_t t)
    {
        return ProgramFlashClock().Lit(annunciation::Lamp::SlowFlash, t);
    }
};

void MakeRow(LedWidget& led)
{
    led.setValueMode(LedWidget::Binary);
    led.setLedNum(kRow);
    led.resize(8 * 30, 30);
}

// What a spy caught since the last call.
QList<QVariantList> Take(QSignalSpy& spy)
{
    QList<QVariantList> caught = spy;
    spy.clear();
    return caught;
}

bool Bit(int value, int bit) { return (static_cast<std::uint32_t>(value) >> bit & 1U) != 0; }

// One lamp of each kind a program binds.
enum class Kind {
    Widget,
    PanelControl
};

class LampKinds : public AnnunciatorTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(LampKinds, ShowsTheSequenceOnItsBitsAndLeavesTheOthers)
{
    LedWidget widget;
    LedPanel panel;
    LedControl* control = nullptr;
    Annunciator alarms;
    const int group = alarms.addGroup();
    int first = -1;
    std::function<int()> value;
    if (GetParam() == Kind::Widget) {
        MakeRow(widget);
        widget.setValue(1 << 7);  // the host's own bit, beside the lamps
        first = alarms.addRow(group, &widget, 2, 3, Annunciator::A);
        value = [&] { return widget.value(); };
    } else {
        control = &panel.addControl(QRect(0, 0, 240, 30));
        control->SetValueMode(1);
        control->SetLedNum(kRow);
        control->SetValue(1 << 7);
        first = alarms.addRow(group, *control, 2, 3, Annunciator::A);
        value = [&] { return control->Value(); };
    }
    ASSERT_EQ(first, 0);
    const int point = first + 1;  // bit 3

    struct Step {
        std::int64_t at;
        std::function<void()> input;
        bool lit;  // bit 3 after the input, at time `at`
    };
    const std::vector<Step> steps = {
        {10, [&] { alarms.setAbnormal(point, true); }, true},     // fast flash, phase 0 lit
        {200, {}, false},                                         // phase 1
        {400, {}, true},                                          // phase 2
        {450, [&] { alarms.acknowledge(point); }, true},          // steady
        {650, {}, true},                                          // steady through phase 3
        {700, [&] { alarms.setAbnormal(point, false); }, false},  // A: dark at once
        {800, [&] { alarms.setTest(point, true); }, true},        // test lights it
        {1000, {}, true},
        {1010, [&] { alarms.setTest(point, false); }, false},
    };
    for (const Step& step : steps) {
        RunUntil(step.at);
        if (step.input) {
            step.input();
        }
        EXPECT_EQ(Bit(value(), 3), step.lit) << "at " << step.at;
        EXPECT_TRUE(Bit(value(), 7)) << "the host's bit, at " << step.at;
        EXPECT_FALSE(Bit(value(), 2) || Bit(value(), 4)) << "the other lamps, at " << step.at;
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, LampKinds, ::testing::Values(Kind::Widget, Kind::PanelControl));

// Two top-level windows with an annunciator each and a QML scene with its own:
// alarms begin at unrelated instants, yet every lamp of a rate shows the same
// phase, the flash clock's, at every millisecond of 10 s.
TEST_F(AnnunciatorTest, TwoWindowsAndAQmlSceneFlashInStep)
{
    LedWidget first;
    LedWidget second;
    MakeRow(first);
    MakeRow(second);
    first.show();
    second.show();
    Annunciator firstAlarms;
    Annunciator secondAlarms;
    firstAlarms.addRow(firstAlarms.addGroup(), &first, 0, kRow, Annunciator::R);
    secondAlarms.addRow(secondAlarms.addGroup(), &second, 0, kRow, Annunciator::R);

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
import QtQuick
import Orvled 3.0
Item {
    width: 240; height: 30
    LedIndicator {
        id: row; objectName: "row"
        width: 240; height: 30; valueMode: LedIndicator.Binary; ledNum: 8
    }
    Annunciator {
        id: alarms; objectName: "alarms"
        Component.onCompleted: alarms.addRow(alarms.addGroup(), row, 0, 8, Annunciator.R)
    }
}
)",
                      QUrl());
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(root) << component.errorString().toStdString();
    QQuickWindow window;
    root->setParentItem(window.contentItem());
    window.resize(240, 30);
    window.show();
    auto* row = root->findChild<QQuickItem*>(QStringLiteral("row"));
    auto* qmlAlarms = root->findChild<Annunciator*>(QStringLiteral("alarms"));
    ASSERT_TRUE(row && qmlAlarms);
    ASSERT_EQ(qmlAlarms->pointCount(), kRow);

    // What happens when: bit 0 flashes fast, bit 1 goes to ringback (slow).
    struct Event {
        std::int64_t at;
        Annunciator* alarms;
        std::function<void(Annunciator&)> input;
    };
    const auto ringback = [](Annunciator& a) {
        a.acknowledge(1);
        a.setAbnormal(1, false);
    };
    std::vector<Event> events = {
        {137, &secondAlarms, [](Annunciator& a) { a.setAbnormal(0, true); }},
        {1111, qmlAlarms, [](Annunciator& a) { a.setAbnormal(0, true); }},
        {50, &firstAlarms, [](Annunciator& a) { a.setAbnormal(1, true); }},
        {333, &firstAlarms, ringback},
        {2345, &secondAlarms, [](Annunciator& a) { a.setAbnormal(1, true); }},
        {2999, &secondAlarms, ringback},
        {4001, qmlAlarms, [](Annunciator& a) { a.setAbnormal(1, true); }},
        {4567, qmlAlarms, ringback},
    };
    firstAlarms.setAbnormal(0, true);

    const std::vector<std::function<int()>> values = {
        [&] { return first.value(); },
        [&] { return second.value(); },
        [&] { return row->property("value").toInt(); },
    };
    const std::vector<Annunciator*> owners = {&firstAlarms, &secondAlarms, qmlAlarms};
    int samples = 0;
    int fastChanges = 0;
    bool lastFast = true;
    RunUntil(10'000, [&](std::int64_t t) {
        for (const Event& event : events) {
            if (event.at == t) {
                event.input(*event.alarms);
            }
        }
        for (std::size_t face = 0; face < values.size(); ++face) {
            const int value = values[face]();
            if (owners[face]->lamp(0) == Annunciator::FastFlash) {
                ASSERT_EQ(Bit(value, 0), FastLit(t)) << "face " << face << " at " << t;
                ++samples;
            }
            if (owners[face]->lamp(1) == Annunciator::SlowFlash) {
                ASSERT_EQ(Bit(value, 1), SlowLit(t)) << "face " << face << " at " << t;
                ++samples;
            }
        }
        fastChanges += Bit(first.value(), 0) != lastFast ? 1 : 0;
        lastFast = Bit(first.value(), 0);
    });
    // Each face flashed for most of the run, and bit 0 went through every phase.
    EXPECT_GT(samples, 2 * 8000);
    EXPECT_EQ(fastChanges, 10'000 / firstAlarms.fastPhaseMs());

    // The pixels follow the bit: the window shows the lamp lit, then dark.
    RunUntil(ProgramFlashClock().NextChange(annunciation::Lamp::FastFlash, fakeNow));
    const QImage one = first.grab().toImage();
    RunUntil(ProgramFlashClock().NextChange(annunciation::Lamp::FastFlash, fakeNow));
    const QImage other = first.grab().toImage();
    EXPECT_NE(one.copy(0, 0, 30, 30), other.copy(0, 0, 30, 30));
    EXPECT_EQ(one.copy(60, 0, 180, 30), other.copy(60, 0, 180, 30));  // dark lamps stay dark
}

// Whatever rates a program asks for, no lamp flashes more than three times
// in any one second.
struct RateCase {
    int fastPhaseMs;
    int slowFactor;
};

class FlashCap : public AnnunciatorTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(FlashCap, NoLampFlashesMoreThanThreeTimesInAnySecond)
{
    LedWidget led;
    MakeRow(led);
    Annunciator alarms;
    alarms.addRow(alarms.addGroup(), &led, 0, 2, Annunciator::R);
    alarms.setFastPhaseMs(GetParam().fastPhaseMs);
    alarms.setSlowFactor(GetParam().slowFactor);
    alarms.setAbnormal(0, true);
    alarms.setAbnormal(1, true);
    alarms.acknowledge(1);
    alarms.setAbnormal(1, false);  // ringback: slow flash
    ASSERT_EQ(alarms.lamp(1), Annunciator::SlowFlash);

    std::vector<std::vector<std::int64_t>> onsets(2);
    int last = led.value();
    RunUntil(fakeNow + 10'000, [&](std::int64_t t) {
        const int value = led.value();
        for (int bit = 0; bit < 2; ++bit) {
            if (Bit(value, bit) && !Bit(last, bit)) {
                onsets[static_cast<std::size_t>(bit)].push_back(t);
            }
        }
        last = value;
    });
    ASSERT_GE(onsets[0].size(), 10U);  // it did flash
    for (const auto& bit : onsets) {
        for (std::size_t i = 0; i + 3 < bit.size(); ++i) {
            EXPECT_GE(bit[i + 3] - bit[i], 1000) << "four flashes begin within one second";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, FlashCap,
                         ::testing::Values(RateCase{1, 1}, RateCase{100, 3}, RateCase{166, 2},
                                           RateCase{167, 3}, RateCase{200, 3}));

TEST_F(AnnunciatorTest, GroupOutputsAreSignalledOncePerChange)
{
    Annunciator alarms;
    const int group = alarms.addGroup();
    const int first = alarms.addRow(group, nullptr, 0, 3, Annunciator::F1A);
    QSignalSpy horn(&alarms, &Annunciator::hornChanged);
    QSignalSpy firstOut(&alarms, &Annunciator::firstOutChanged);
    QSignalSpy states(&alarms, &Annunciator::stateChanged);

    alarms.setAbnormalBits(first, 3, 0b110);  // points 1 and 2 at once: 1 is first out
    EXPECT_EQ(Take(firstOut), (QList<QVariantList>{{group, first + 1}}));
    EXPECT_EQ(Take(horn), (QList<QVariantList>{{group, true}}));
    ASSERT_EQ(states.size(), 2);
    EXPECT_EQ(states[0][2].value<Annunciator::Lamp>(), Annunciator::FastFlash);
    EXPECT_EQ(states[1][1].value<Annunciator::State>(), Annunciator::Acknowledged);

    alarms.setAbnormal(first, true);  // a subsequent alarm: steady, no new first out
    EXPECT_TRUE(firstOut.isEmpty());
    EXPECT_TRUE(horn.isEmpty());
    alarms.acknowledgeGroup(group);
    EXPECT_EQ(Take(firstOut), (QList<QVariantList>{{group, -1}}));
    EXPECT_EQ(Take(horn), (QList<QVariantList>{{group, false}}));
}

// How a program binds a lamp that takes clicks.
enum class Clicked {
    Widget,
    PanelControl,       // with its panel, which lets it go when removed
    PanelControlAlone,  // the control alone, which outlives the annunciator
};

class ClickedLamps : public AnnunciatorTest, public ::testing::WithParamInterface<Clicked> {};

// A row of eight lamps, 30 pixels each, under the pointer in a shown window.
struct ClickableRow {
    LedWidget widget;
    LedPanel panel;
    LedControl* control = nullptr;
    QWidget* window = nullptr;
    QPoint origin;  // the row's top left in `window`

    explicit ClickableRow(Clicked kind)
    {
        if (kind == Clicked::Widget) {
            MakeRow(widget);
            widget.setMouseControl(true);
            window = &widget;
        } else {
            panel.resize(300, 100);
            origin = QPoint(20, 40);  // beside other controls, past the panel's corner
            panel.addControl(QRect(0, 0, 300, 30));
            control = &panel.addControl(QRect(origin, QSize(8 * 30, 30)));
            control->SetValueMode(1);
            control->SetLedNum(kRow);
            control->SetMouseControl(true);
            panel.addControl(QRect(0, 80, 300, 20));
            window = &panel;
        }
        window->show();
    }
    int Bind(Annunciator& alarms, Clicked kind)
    {
        const int group = alarms.addGroup();
        switch (kind) {
        case Clicked::Widget: return alarms.addRow(group, &widget, 0, kRow, Annunciator::M);
        case Clicked::PanelControl:
            return alarms.addRow(group, &panel, *control, 0, kRow, Annunciator::M);
        case Clicked::PanelControlAlone:
            return alarms.addRow(group, *control, 0, kRow, Annunciator::M);
        }
        return -1;
    }
    int Value() const { return control ? control->Value() : widget.value(); }
    void Click(int lamp) const
    {
        QTest::mouseClick(window, Qt::LeftButton, {}, origin + QPoint(lamp * 30 + 15, 15));
    }
};

TEST_P(ClickedLamps, ClickOnAFlashingLampAcknowledgesItOnlyWhenAsked)
{
    ClickableRow row(GetParam());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(row.window));
    Annunciator alarms;
    // The panel's controls are destroyed after the annunciator.
    ASSERT_EQ(row.Bind(alarms, GetParam()), 0);
    alarms.setAbnormal(2, true);
    ASSERT_EQ(row.Value(), 1 << 2);

    row.Click(2);
    EXPECT_EQ(alarms.state(2), Annunciator::Alert);
    EXPECT_EQ(row.Value(), 1 << 2) << "the click's toggle is undone";

    alarms.setAcknowledgeOnClick(true);
    row.Click(0);  // a dark lamp
    EXPECT_EQ(row.Value(), 1 << 2);
    EXPECT_EQ(alarms.state(0), Annunciator::Normal);
    RunUntil(250);  // the flashing lamp dark: the click lights its bit
    ASSERT_EQ(row.Value(), 0);
    row.Click(2);
    EXPECT_EQ(alarms.state(2), Annunciator::Acknowledged);
    EXPECT_EQ(row.Value(), 1 << 2);  // steady
    row.Click(2);                    // steady: no Reset by click
    EXPECT_EQ(alarms.state(2), Annunciator::Acknowledged);
    EXPECT_EQ(row.Value(), 1 << 2);
}

INSTANTIATE_TEST_SUITE_P(Lamps, ClickedLamps,
                         ::testing::Values(Clicked::Widget, Clicked::PanelControl,
                                           Clicked::PanelControlAlone));

// Deletes the annunciator from the control's Change event, as a host's handler
// connected before the annunciator's may.
class DeleteOnChange final : public EventSink {
public:
    explicit DeleteOnChange(std::unique_ptr<Annunciator>& alarms) : alarms_(alarms) {}
    void OnEvent(const EventInfo& event, std::span<Variant>) override
    {
        if (event.name == "Change") {
            alarms_.reset();
        }
    }

private:
    std::unique_ptr<Annunciator>& alarms_;
};

TEST_F(AnnunciatorTest, AnAnnunciatorDeletedByAnEarlierClickHandlerHearsNoMore)
{
    ClickableRow row(Clicked::PanelControl);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(row.window));
    auto alarms = std::make_unique<Annunciator>();
    DeleteOnChange handler(alarms);
    row.panel.hostObject(*row.control).ConnectEvents(&handler);
    row.Bind(*alarms, Clicked::PanelControl);
    alarms->setAcknowledgeOnClick(true);
    alarms->setAbnormal(2, true);

    row.Click(2);
    EXPECT_FALSE(alarms);
    EXPECT_EQ(row.Value(), 0) << "the click's toggle stays: nothing owns the bit now";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    row.Click(2);
    EXPECT_EQ(row.Value(), 1 << 2);
    row.panel.hostObject(*row.control).DisconnectEvents(&handler);
}

// A lamp's control removed from its panel, or the whole panel destroyed,
// while its point flashes: the annunciator lets it go and the point goes on.
enum class Gone {
    ControlRemoved,
    PanelDestroyed
};

class PanelLampsGone : public AnnunciatorTest, public ::testing::WithParamInterface<Gone> {};

TEST_P(PanelLampsGone, TheAnnunciatorLetsTheLampGo)
{
    auto panel = std::make_unique<LedPanel>();
    LedControl* control = &panel->addControl(QRect(0, 0, 240, 30));
    control->SetValueMode(1);
    control->SetLedNum(kRow);
    auto alarms = std::make_unique<Annunciator>();
    const int group = alarms->addGroup();
    ASSERT_EQ(alarms->addRow(group, panel.get(), *control, 0, 4, Annunciator::A), 0);
    alarms->setAbnormal(1, true);

    if (GetParam() == Gone::ControlRemoved) {
        panel->removeControl(*control);
        QCoreApplication::processEvents();  // the control is destroyed
    } else {
        panel.reset();
    }
    RunUntil(1000);  // flashes: nothing to write to
    alarms->acknowledgeAll();
    EXPECT_EQ(alarms->state(1), Annunciator::Acknowledged);
    EXPECT_EQ(alarms->lamp(1), Annunciator::Steady);

    if (panel) {
        // A new control, maybe where the old one lay, is a lamp of its own.
        LedControl& next = panel->addControl(QRect(0, 0, 240, 30));
        next.SetValueMode(1);
        next.SetLedNum(kRow);
        ASSERT_EQ(alarms->addRow(group, panel.get(), next, 0, 4, Annunciator::A), 4);
        alarms->setAbnormal(6, true);
        alarms->acknowledge(6);
        EXPECT_EQ(next.Value(), 1 << 2);
    }
    alarms.reset();  // touches no control that is gone
}

INSTANTIATE_TEST_SUITE_P(Ways, PanelLampsGone,
                         ::testing::Values(Gone::ControlRemoved, Gone::PanelDestroyed));

TEST_F(AnnunciatorTest, RefusedCallsChangeNothingAndSayWhy)
{
    LedWidget led;
    MakeRow(led);
    QObject plain;
    LedPanel panel;
    LedControl& control = panel.addControl(QRect(0, 0, 100, 20));
    Annunciator alarms;
    const int group = alarms.addGroup();
    ASSERT_EQ(alarms.addRow(group, &led, 0, 4, Annunciator::A), 0);
    QSignalSpy errors(&alarms, &Annunciator::errorOccurred);

    const std::vector<std::function<int()>> refused = {
        [&] { return alarms.addPoint(group + 1, &led, 5, Annunciator::A); },  // no such group
        [&] { return alarms.addPoint(group, &led, 32, Annunciator::A); },     // no bit 32
        [&] { return alarms.addPoint(group, &led, -1, Annunciator::A); },
        [&] { return alarms.addRow(group, &led, 30, 3, Annunciator::A); },         // past bit 31
        [&] { return alarms.addPoint(group, &led, 3, Annunciator::A); },           // bit 3 is taken
        [&] { return alarms.addPoint(group, &plain, 0, Annunciator::A); },         // no value
        [&] { return alarms.addPoint(group, &led, 6, Annunciator::F1A, false); },  // F1A locks in
        [&] { return alarms.addPoint(group, &plain, control, 0, Annunciator::A); },  // no panel
        [&] { return alarms.addPoint(group, nullptr, control, 0, Annunciator::A); },
    };
    for (std::size_t i = 0; i < refused.size(); ++i) {
        EXPECT_EQ(refused[i](), -1) << "case " << i;
        EXPECT_EQ(errors.size(), 1) << "case " << i;
        errors.clear();
    }
    EXPECT_EQ(alarms.pointCount(), 4);
    alarms.setAbnormal(4, true);
    alarms.acknowledgeGroup(1);
    EXPECT_EQ(errors.size(), 2);
    EXPECT_EQ(led.value(), 0);
}

TEST_F(AnnunciatorTest, ALampDeletedWhileFlashingIsLeftAlone)
{
    auto led = std::make_unique<LedWidget>();
    MakeRow(*led);
    Annunciator alarms;
    alarms.addRow(alarms.addGroup(), led.get(), 0, kRow, Annunciator::A);
    alarms.setAbnormal(0, true);
    led.reset();
    RunUntil(1000);
    alarms.acknowledgeAll();
    EXPECT_EQ(alarms.state(0), Annunciator::Acknowledged);
}

TEST_F(AnnunciatorTest, TheQmlExampleDeclaresItsLamps)
{
    QQmlEngine engine;
    QQmlComponent component(
        &engine, QUrl::fromLocalFile(QStringLiteral(ORV_EXAMPLES_DIR "/qml/annunciator.qml")));
    std::unique_ptr<QObject> window(component.create());
    ASSERT_TRUE(window) << component.errorString().toStdString();
    auto* alarms = window->findChild<Annunciator*>();
    ASSERT_TRUE(alarms);
    EXPECT_EQ(alarms->pointCount(), 32);
    EXPECT_EQ(alarms->groupCount(), 4);
    alarms->setAbnormal(29, true);
    EXPECT_EQ(alarms->firstOut(3), 29);  // the last row is first out
}

}  // namespace
}  // namespace orv

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("QML_IMPORT_PATH")) {
        qputenv("QML_IMPORT_PATH", ORV_QML_IMPORT_DIR);
    }
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
