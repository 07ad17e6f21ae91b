#include "faces/widgets/led_panel.h"

#include "control/headless_control.h"
#include "control/led_layout.h"
#include "platform/clip_raster.h"
#include "platform/image_surface.h"
#include "platform/property_bag.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "support/classic_palette.h"
#include "support/event_recorder.h"
#include "support/state_access.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

namespace orv {
namespace {

// A palette of its own, so that system colours draw the same on any desktop.
QPalette TestPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Button, QColor(192, 192, 192));
    palette.setColor(QPalette::Dark, QColor(128, 128, 128));
    palette.setColor(QPalette::Window, QColor(70, 90, 110));
    return palette;
}

void Show(LedPanel& panel, QSize size)
{
    panel.setPalette(TestPalette());
    panel.resize(size);
    panel.show();
    QCoreApplication::processEvents();
}

// A panel on a screen of another scale. Qt reads a widget's device pixel
// ratio through its metrics, so answering them stands in for the screen,
// which QT_SCALE_FACTOR could only set before the application starts.
class ScaledPanel final : public LedPanel {
public:
    explicit ScaledPanel(double ratio) : ratio_(ratio) {}

    // The window moved to a screen of `ratio`.
    void MoveToScreen(double ratio)
    {
        ratio_ = ratio;
        QEvent moved(QEvent::ScreenChangeInternal);
        QCoreApplication::sendEvent(this, &moved);
    }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmDevicePixelRatio: return int(std::ceil(ratio_));
        case PdmDevicePixelRatioScaled: return int(std::lround(ratio_ * devicePixelRatioFScale()));
        default: return LedPanel::metric(metric);
        }
    }

private:
    double ratio_;
};

// The whole panel drawn from scratch, by the painter's rule: a new panel of
// the same size, palette and device pixel ratio gets a copy of every visible
// control, bottom to top, each drawn in full from its state when nothing is
// above it yet.
QImage FullRedraw(LedPanel& panel)
{
    ScaledPanel fresh(panel.devicePixelRatioF());
    fresh.setPalette(panel.palette());
    fresh.resize(panel.size());
    for (int i = 0; i < panel.controlCount(); ++i) {
        LedControl& control = panel.control(i);
        if (!panel.isControlVisible(control)) {
            continue;
        }
        LedControl& copy = fresh.addControl(panel.controlGeometry(control));
        test::MutableState(copy) = control.State();
        copy.RedrawAll();
    }
    return fresh.BackingImage().Snapshot();
}

int DifferentPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) {
        return -1;
    }
    if (a == b) {
        return 0;
    }
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            count += a.pixel(x, y) != b.pixel(x, y);
        }
    }
    return count;
}

// Looks that exercise every drawing path: bar and binary, both orientations,
// every cell shape, frames, captions over the cells.
void Configure(LedControl& c, int kind)
{
    c.SetAutoRedraw(false);
    c.SetSizeMode(2);
    c.SetOrientation(kind % 3 == 2 ? 1 : 0);
    c.SetLedNum(c.Orientation() != 0 ? 8 : kind % 2 == 0 ? 12 : 32);
    c.SetValueMode(kind % 2);
    // Rectangles (1), ellipses (0) and rounded rectangles (2), each in more
    // than one orientation.
    static constexpr int kShapes[] = {1, 2, 0, 0, 1, 2};
    c.SetStyleShape(kShapes[kind % 6]);
    c.SetBorderWidth(kind % 3);
    c.SetStyleOnColor(OleRgb(std::uint8_t(40 * kind), 200, 60));
    if (kind % 3 == 0) {
        c.SetCaptionNum(2);
        c.SetCaptionID(0);
        c.SetCaptionText(QStringLiteral("LEVEL %1").arg(kind));
        c.SetCaptionX(0.3);
        c.SetCaptionY(0.5);
        c.SetCaptionColor(OleRgb(255, 255, 255));
        c.SetCaptionID(1);
        c.SetCaptionText(QStringLiteral("MAX"));
        c.SetCaptionX(0.35);
        c.SetCaptionY(0.5);
        c.SetCaptionColor(OleRgb(255, 255, 0));
    }
    c.SetAutoRedraw(true);
}

struct Mix {
    unsigned seed;
    double ratio;  // the panel's device pixel ratio
};

void PrintTo(const Mix& mix, std::ostream* os)
{
    *os << "seed " << mix.seed << " at " << mix.ratio;
}

std::string MixName(const ::testing::TestParamInfo<Mix>& mix)
{
    return "Seed" + std::to_string(mix.param.seed) + "At" +
           std::to_string(int(std::lround(mix.param.ratio * 100)));
}

class PanelPixels : public ::testing::TestWithParam<Mix> {};

// Any mix of changes leaves the panel's image as a full redraw of the panel
// would draw it, overlapping controls included; at fractional ratios too,
// where a changed cell's device pixels do not fall on whole logical ones.
TEST_P(PanelPixels, AnyMixOfChangesEqualsAFullRedraw)
{
    std::mt19937 random(GetParam().seed);
    const auto pick = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };

    ScaledPanel panel(GetParam().ratio);
    Show(panel, {320, 200});
    ASSERT_EQ(panel.BackingImage().DevicePixelRatio(), GetParam().ratio);
    // Sizes that give every LED at least a pixel of its own: where cells
    // overlap, the order they are drawn in shows, and a one-cell change
    // cannot draw it.
    const auto size = [&](int kind) {
        const bool vertical = kind % 3 == 2;
        const int length = pick(kind % 2 == 0 || vertical ? 90 : 170, 260);
        const int across = pick(14, 70);
        return vertical ? QSize(across, length) : QSize(length, across);
    };
    int kinds = 0;
    const auto add = [&] {
        const int kind = kinds++ % 6;
        LedControl& c = panel.addControl(QRect(QPoint(pick(-30, 280), pick(-20, 180)), size(kind)));
        Configure(c, kind);
    };
    for (int i = 0; i < 7; ++i) {
        add();
    }
    ASSERT_EQ(DifferentPixels(panel.BackingImage().image(), FullRedraw(panel)), 0);

    const char* const names[] = {"value", "value", "value", "move",    "resize",  "hide/show",
                                 "raise", "lower", "style", "replace", "caption", "panel size"};
    for (int step = 0; step < 80; ++step) {
        LedControl& c = panel.control(pick(0, panel.controlCount() - 1));
        const int op = pick(0, 11);
        switch (op) {
        case 0:
        case 1:
        case 2: c.SetValue(c.ValueMode() == 0 ? pick(0, c.LedNum()) : pick(-100000, 100000)); break;
        case 3: panel.moveControl(c, {pick(-40, 300), pick(-30, 190)}); break;
        case 4: {
            const int kind = c.Orientation() != 0 ? 2 : c.LedNum() == 12 ? 0 : 1;
            panel.resizeControl(c, pick(0, 9) == 0 ? QSize(pick(0, 20), pick(0, 20)) : size(kind));
            break;
        }
        case 5: panel.setControlVisible(c, !panel.isControlVisible(c)); break;
        case 6: panel.raiseControl(c); break;
        case 7: panel.lowerControl(c); break;
        case 8:
            c.SetStyleID(0);
            c.SetStyleOnColor(OleRgb(std::uint8_t(pick(0, 255)), std::uint8_t(pick(0, 255)), 0));
            break;
        case 9:
            panel.removeControl(c);
            add();
            break;
        case 10:
            if (c.CaptionNum() > 0) {
                c.SetCaptionID(0);
                c.SetCaptionText(QString(pick(1, 9), QLatin1Char('8')));
            }
            break;
        default: panel.resize(pick(200, 360), pick(120, 230)); break;
        }
        ASSERT_EQ(DifferentPixels(panel.BackingImage().image(), FullRedraw(panel)), 0)
            << "step " << step << " (" << names[op] << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, PanelPixels,
                         ::testing::Values(Mix{1, 1.0}, Mix{2, 1.0}, Mix{3, 1.0}, Mix{4, 1.0},
                                           Mix{5, 1.0}, Mix{6, 1.0}, Mix{1, 1.25}, Mix{2, 1.5},
                                           Mix{3, 1.5}, Mix{4, 2.0}),
                         MixName);

class PanelMarks : public ::testing::TestWithParam<double> {};

TEST_P(PanelMarks, AValueChangeMarksOnlyTheChangedCellThatShows)
{
    const double ratio = GetParam();
    ScaledPanel panel(ratio);
    Show(panel, {500, 120});
    LedControl& row = panel.addControl(QRect(50, 30, 392, 37));
    Configure(row, 4);  // a bar of rectangles without captions: a cell's pixels are its rectangle
    row.SetValue(3);
    LedState layout = row.State();
    const CellRectL cell = CellRect(layout, 3, layout.Direction, {392, 37});
    const QRect drawn = QRect(QPoint(cell.Left, cell.Top), QPoint(cell.Right - 1, cell.Bottom - 1))
                            .translated(50, 30);
    // A control over the right half of the cell and the rest of the row.
    LedControl& cover = panel.addControl(QRect(drawn.center().x(), 0, 300, 50));

    row.SetValue(4);
    const QRegion marked = panel.BackingImage().LastRefreshRegion();
    const QRegion shows = QRegion(drawn) - panel.controlGeometry(cover);
    if (ratio == std::floor(ratio)) {
        EXPECT_EQ(marked, shows);
    } else {
        // Device pixels that straddle two logical ones: the marks cover
        // every device pixel drawn, so one logical pixel around it at most.
        QRegion around;
        for (const QRect& r : shows) {
            around += r.adjusted(-1, -1, 1, 1);
        }
        EXPECT_EQ(marked & shows, shows);
        EXPECT_EQ(marked - around, QRegion());
    }
    EXPECT_EQ(DifferentPixels(panel.BackingImage().image(), FullRedraw(panel)), 0);
}

INSTANTIATE_TEST_SUITE_P(Ratios, PanelMarks, ::testing::Values(1.0, 1.5, 2.0));

// Counts the paints a widget gets and the area they cover.
class PaintCounter final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
    int paints = 0;
    QRegion painted;
};

TEST(LedPanel, AFrameOfChangesIsOnePaintOfTheChangedCells)
{
    LedPanel panel;
    Show(panel, {420, 400});
    std::vector<LedControl*> rows;
    for (int i = 0; i < 20; ++i) {
        rows.push_back(&panel.addControl(QRect(10, 10 + 19 * i, 392, 17)));
        Configure(*rows.back(), 4);
    }
    QCoreApplication::processEvents();

    PaintCounter counter;
    panel.installEventFilter(&counter);
    QRegion changed;
    for (LedControl* row : rows) {
        row->SetValue(1);
        changed += panel.BackingImage().LastRefreshRegion();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
    EXPECT_EQ(counter.painted, changed);
    EXPECT_LT(changed.boundingRect().width(), 392 / 4);  // a cell of each row, not the rows
}

// Device pixels ------------------------------------------------------------------

// The device pixels of a logical rectangle at `ratio`.
QRect DeviceRect(const QRect& logical, double ratio)
{
    const auto edge = [ratio](int x) { return int(DeviceEdge(x, ratio)); };
    return QRect(QPoint(edge(logical.left()), edge(logical.top())),
                 QPoint(edge(logical.right() + 1) - 1, edge(logical.bottom() + 1) - 1));
}

// `control` drawn alone from its state at `ratio`, on no window.
QImage DrawnAlone(const LedControl& control, QSize size, double ratio)
{
    HeadlessControl alone(size.width(), size.height());
    alone.Surface().SetDevicePixelRatio(ratio);
    test::MutableState(alone) = control.State();
    alone.Control().RedrawAll();
    return alone.Surface().Snapshot();
}

// On a screen at 2 the panel's image and what it paints have twice the
// pixels, and each control shows the pixels it draws alone at 2, not its
// 1x picture doubled.
TEST(LedPanel, ControlsShowTheirPixelsAtThePanelsRatio)
{
    ScaledPanel panel(2.0);
    panel.setPalette(test::ClassicPalette());
    panel.resize(330, 130);
    panel.show();
    QCoreApplication::processEvents();
    LedControl& row = panel.addControl(QRect(10, 8, 260, 44));
    Configure(row, 3);  // ellipses, a frame, captions
    row.SetValue(5);
    LedControl& column = panel.addControl(QRect(285, 5, 36, 110));
    Configure(column, 2);
    column.SetValue(3);

    const ImageSurface& image = panel.BackingImage();
    ASSERT_EQ(image.DevicePixelRatio(), 2.0);
    ASSERT_EQ(image.image().size(), QSize(660, 260));
    const QImage painted = panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(painted.size(), QSize(660, 260));
    for (LedControl* c : {&row, &column}) {
        const QRect geometry = panel.controlGeometry(*c);
        const QImage alone =
            DrawnAlone(*c, geometry.size(), 2.0).convertToFormat(QImage::Format_RGB32);
        const QRect device = DeviceRect(geometry, 2.0);
        ASSERT_EQ(alone.size(), device.size());
        EXPECT_EQ(DifferentPixels(image.image().copy(device).convertToFormat(QImage::Format_RGB32),
                                  alone),
                  0);
        EXPECT_EQ(DifferentPixels(painted.copy(device), alone), 0);
    }
}

TEST(LedPanel, ANewScreenRatioMakesTheImageAgainAndDrawsItAfresh)
{
    ScaledPanel panel(1.0);
    Show(panel, {320, 120});
    LedControl& lower = panel.addControl(QRect(10, 10, 260, 50));
    Configure(lower, 0);
    lower.SetValue(7);
    LedControl& upper = panel.addControl(QRect(150, 30, 160, 60));  // over the first
    Configure(upper, 1);
    upper.SetValue(0x55);
    QCoreApplication::processEvents();

    PaintCounter counter;
    panel.installEventFilter(&counter);
    for (const double ratio : {2.0, 1.5, 1.0}) {
        SCOPED_TRACE(ratio);
        counter.painted = QRegion();
        panel.MoveToScreen(ratio);
        EXPECT_EQ(panel.BackingImage().DevicePixelRatio(), ratio);
        EXPECT_EQ(panel.BackingImage().image().size(), DeviceRect(panel.rect(), ratio).size());
        EXPECT_EQ(DifferentPixels(panel.BackingImage().image(), FullRedraw(panel)), 0);
        QCoreApplication::processEvents();
        EXPECT_EQ(counter.painted, QRegion(panel.rect()));  // the window shows it all again
        // Later changes draw at the new ratio.
        upper.SetValue(upper.Value() ^ 0xFF);
        EXPECT_EQ(DifferentPixels(panel.BackingImage().image(), FullRedraw(panel)), 0);
    }
}

// Events -------------------------------------------------------------------------

LedPanel& Started(LedPanel& panel, QSize size)
{
    Show(panel, size);
    return panel;
}

// Two overlapping controls: a below, b above.
struct Wall {
    Wall()
    {
        a.Put("MouseControl", Variant::Boolean(false));
        b.Put("MouseControl", Variant::Boolean(false));
        a.ConnectEvents(&aEvents);
        b.ConnectEvents(&bEvents);
    }
    LedPanel panel;
    LedControl& a = Started(panel, {300, 100}).addControl(QRect(10, 10, 200, 40));
    LedControl& b = panel.addControl(QRect(150, 20, 100, 40));
    test::EventRecorder aEvents{a};
    test::EventRecorder bEvents{b};
};

struct PointerCase {
    const char* name;
    bool hideTop;
    QPoint at;
    std::vector<std::string> a;
    std::vector<std::string> b;
};

class PanelPointer : public ::testing::TestWithParam<PointerCase> {};

TEST_P(PanelPointer, AClickGoesToTheTopmostVisibleControlInItsOwnPixels)
{
    const PointerCase& param = GetParam();
    Wall wall;
    wall.panel.setControlVisible(wall.b, !param.hideTop);
    QTest::mouseClick(&wall.panel, Qt::LeftButton, Qt::NoModifier, param.at);
    EXPECT_EQ(wall.aEvents.events, param.a);
    EXPECT_EQ(wall.bEvents.events, param.b);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PanelPointer,
    ::testing::Values(
        PointerCase{"lower", false, {20, 20}, {"MouseDown(1,0,10,10)", "MouseUp(1,0,10,10)"}, {}},
        PointerCase{
            "overlap", false, {160, 30}, {}, {"MouseDown(1,0,10,10)", "MouseUp(1,0,10,10)"}},
        PointerCase{
            "overlapHidden", true, {160, 30}, {"MouseDown(1,0,150,20)", "MouseUp(1,0,150,20)"}, {}},
        PointerCase{
            "upperOnly", false, {240, 55}, {}, {"MouseDown(1,0,90,35)", "MouseUp(1,0,90,35)"}},
        PointerCase{"none", false, {5, 80}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LedPanel, TheControlPressedKeepsThePointerUntilRelease)
{
    Wall wall;
    QTest::mousePress(&wall.panel, Qt::LeftButton, Qt::NoModifier, {160, 30});
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), wall.panel.mapToGlobal(QPointF(20, 20)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&wall.panel, &move);
    QTest::mouseRelease(&wall.panel, Qt::LeftButton, Qt::NoModifier, {20, 20});
    EXPECT_EQ(wall.bEvents.events,
              (std::vector<std::string>{"MouseDown(1,0,10,10)", "MouseMove(1,0,-130,0)",
                                        "MouseUp(1,0,-130,0)"}));
    EXPECT_TRUE(wall.aEvents.events.empty());
}

TEST(LedPanel, ADisabledControlSwallowsThePointer)
{
    Wall wall;
    wall.b.SetEnabled(false);
    QTest::mouseClick(&wall.panel, Qt::LeftButton, Qt::NoModifier, {160, 30});
    EXPECT_TRUE(wall.aEvents.events.empty());
    EXPECT_TRUE(wall.bEvents.events.empty());
}

// Takes every key: a handler setting the code to 0 keeps it from the parent.
class KeyTaker final : public EventSink {
public:
    void OnEvent(const EventInfo& event, std::span<Variant> args) override
    {
        if (event.name == "KeyDown") {
            args[0] = Variant::Integer(0);
        }
    }
};

TEST(LedPanel, KeysGoToTheClickedControlThatTakesPointerInputAndOnToTheParent)
{
    Wall wall;
    EXPECT_EQ(wall.panel.focusPolicy(), Qt::NoFocus);  // no control takes input yet
    wall.a.Put("MouseControl", Variant::Boolean(true));
    EXPECT_EQ(wall.panel.focusPolicy(), Qt::StrongFocus);
    QTest::mouseClick(&wall.panel, Qt::LeftButton, Qt::NoModifier, {20, 20});
    ASSERT_EQ(wall.panel.focusControl(), &wall.a);

    wall.aEvents.Clear();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(&wall.panel, &press);
    EXPECT_FALSE(press.isAccepted());  // goes on to the parent
    EXPECT_EQ(wall.aEvents.events, (std::vector<std::string>{"KeyDown(65,0)", "KeyPress(97)"}));
    EXPECT_TRUE(wall.bEvents.events.empty());

    KeyTaker taker;
    wall.a.ConnectEvents(&taker);
    QKeyEvent taken(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&wall.panel, &taken);
    EXPECT_TRUE(taken.isAccepted());
    wall.a.DisconnectEvents(&taker);

    // A click on a control without pointer input leaves the keys where they were.
    QTest::mouseClick(&wall.panel, Qt::LeftButton, Qt::NoModifier, {240, 55});
    EXPECT_EQ(wall.panel.focusControl(), &wall.a);
}

// Removes a control from its panel from inside one of its events.
class Remover final : public EventSink {
public:
    Remover(LedPanel& panel, LedControl& control, std::string event)
        : panel_(panel), control_(control), event_(std::move(event))
    {}
    void OnEvent(const EventInfo& event, std::span<Variant>) override
    {
        if (event.name == event_ && !done) {
            done = true;
            panel_.removeControl(control_);
        }
    }
    bool done = false;

private:
    LedPanel& panel_;
    LedControl& control_;
    std::string event_;
};

class PanelRemoval : public ::testing::TestWithParam<const char*> {};

TEST_P(PanelRemoval, AControlRemovedInItsOwnEventIsSafe)
{
    Wall wall;
    wall.b.Put("MouseControl", Variant::Boolean(true));  // clicks set Value and raise Change
    Remover remover(wall.panel, wall.b, GetParam());
    wall.b.ConnectEvents(&remover);

    QTest::mouseClick(&wall.panel, Qt::LeftButton, Qt::NoModifier, {240, 55});
    QTest::keyClick(&wall.panel, Qt::Key_B);
    QTest::mouseDClick(&wall.panel, Qt::LeftButton, Qt::NoModifier, {240, 55});
    ASSERT_TRUE(remover.done);
    QCoreApplication::processEvents();  // destroys it

    EXPECT_EQ(wall.panel.controlCount(), 1);
    EXPECT_EQ(wall.panel.focusControl(), nullptr);
    EXPECT_EQ(wall.panel.controlAt({240, 55}), nullptr);
    EXPECT_EQ(wall.panel.controlAt({160, 30}), &wall.a);
    EXPECT_EQ(DifferentPixels(wall.panel.BackingImage().image(), FullRedraw(wall.panel)), 0);
}

INSTANTIATE_TEST_SUITE_P(Events, PanelRemoval,
                         ::testing::Values("MouseDown", "Change", "MouseUp", "KeyDown", "KeyPress",
                                           "DblClick"));

TEST(LedPanel, AControlRemovedWhileItsValueChangeIsReportedIsSafe)
{
    LedPanel panel;
    Show(panel, {300, 100});
    LedControl& row = panel.addControl(QRect(10, 10, 200, 40));
    QObject::connect(&panel, &LedPanel::valueChanged,
                     [&](LedControl* control, int) { panel.removeControl(*control); });
    row.Invoke(row.FindMember("Value")->id, InvokeKind::Put, Variant::Long(5));
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.controlCount(), 0);
    EXPECT_EQ(DifferentPixels(panel.BackingImage().image(), FullRedraw(panel)), 0);
}

// Bags ---------------------------------------------------------------------------

PropertyBag BagOf(QSize size, const std::function<void(LedControl&)>& setUp)
{
    LedPanel source;
    Show(source, size);
    LedControl& c = source.addControl(QRect(QPoint(0, 0), size));
    setUp(c);
    PropertyBag bag;
    c.WriteProperties(bag);
    return bag;
}

TEST(LedPanel, EachControlLoadsAndSavesItsOwnBag)
{
    const PropertyBag binary = BagOf({280, 50}, [](LedControl& c) {
        Configure(c, 1);
        c.SetValue(0x5A5A);
    });
    const PropertyBag captioned = BagOf({260, 60}, [](LedControl& c) {
        Configure(c, 3);
        c.SetValue(9);
    });

    LedPanel panel;
    Show(panel, {320, 140});
    WindowlessControl* first = panel.CreateControl(QRect(10, 10, 280, 50));
    WindowlessControl* second = panel.CreateControl(QRect(40, 40, 260, 60));  // over the first
    first->Load(binary);
    second->Load(captioned);

    PropertyBag savedFirst;
    PropertyBag savedSecond;
    first->Save(savedFirst);
    second->Save(savedSecond);
    EXPECT_EQ(savedFirst, binary);
    EXPECT_EQ(savedSecond, captioned);
    EXPECT_EQ(first->Automation().Get("Value").ToLong(), 0x5A5A);
    EXPECT_EQ(second->Automation().Get("CaptionNum").ToLong(), 2);
    EXPECT_EQ(DifferentPixels(panel.BackingImage().image(), FullRedraw(panel)), 0);
}

TEST(LedPanel, AControlIsOnlyDrawnOnceStarted)
{
    LedPanel panel;
    Show(panel, {200, 80});
    const QImage empty = panel.BackingImage().Snapshot();
    WindowlessControl* created = panel.CreateControl(QRect(10, 10, 150, 40));
    EXPECT_EQ(panel.BackingImage().image(), empty);
    created->InitNew();
    EXPECT_NE(panel.BackingImage().image(), empty);
    EXPECT_EQ(DifferentPixels(panel.BackingImage().image(), FullRedraw(panel)), 0);
}

TEST(LedPanel, TheSiteGivesTheControlThePanelsFontWindowAndScale)
{
    LedPanel panel;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(14);
    panel.setFont(font);
    Show(panel, {300, 100});
    LedControl& c = panel.addControl(QRect(5, 5, 120, 30));
    EXPECT_EQ(c.Font()->Size(), 14);
    EXPECT_EQ(c.hWnd(), std::int32_t(panel.effectiveWinId()));
    EXPECT_EQ(c.Site().OuterWidthTwips(), 120 * 15.0);
    EXPECT_EQ(c.Site().TwipsPerPixelY(), 15.0);

    // SizeMode ByLeds sizes the control through its site.
    c.SetSizeMode(1);
    const ClientSize needed = NeededClientSize(c.State());
    EXPECT_EQ(panel.controlGeometry(c), QRect(5, 5, needed.width, needed.height));
    EXPECT_EQ(DifferentPixels(panel.BackingImage().image(), FullRedraw(panel)), 0);
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// What the window shows: the top-level window's pixels as the platform has them.
QImage WindowPixels(QWidget& widget)
{
    return widget.screen()
        ->grabWindow(widget.window()->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// A sibling moved off a control makes the panel draw it from its state: the
// value it has, not one a drawing reset, as the control draws after Refresh.
TEST(LedPanel, UncoveringAControlKeepsItsValue)
{
    LedPanel panel;
    Show(panel, {400, 120});
    LedControl& below = panel.addControl(QRect(10, 10, 300, 40));
    below.SetLedNum(10);
    below.SetValue(8);
    LedControl& above = panel.addControl(QRect(100, 20, 80, 60));
    below.SetAutoRedraw(false);
    below.SetStyleOnColor(OleRgb(250, 20, 20));  // waits for a redraw
    below.SetLedNum(6);                          // so does the value it may no longer show

    panel.moveControl(above, {320, 20});
    EXPECT_EQ(below.Value(), 8);
    const QImage uncovered = panel.BackingImage().Snapshot();
    EXPECT_EQ(DifferentPixels(uncovered, FullRedraw(panel)), 0);
    below.Refresh();
    EXPECT_EQ(DifferentPixels(panel.BackingImage().image(), uncovered), 0);
}

// Rows of 32 default LEDs (ellipses) down a panel 28,000 pixels tall, every
// row jumping several cells in one frame: a frame's paint region then holds
// far more spans than Qt's clip arithmetic takes in one paint. Painted through
// the event loop, the window shows what a full redraw draws.
class TallPanel : public ::testing::TestWithParam<int> {};

TEST_P(TallPanel, EveryRowJumpingShowsAFullRedraw)
{
    const int jump = GetParam();
    LedPanel panel;
    Show(panel, {1000, 28000});
    std::vector<LedControl*> rows;
    for (int i = 0; i < 1000; ++i) {
        rows.push_back(&panel.addControl(QRect(16, 28 * i, 968, 28)));
        rows.back()->SetLedNum(32);
    }
    QCoreApplication::processEvents();
    for (int frame = 1; frame <= 3; ++frame) {
        for (int i = 0; i < 1000; ++i) {
            rows[std::size_t(i)]->SetValue((frame * jump + i) % 33);
        }
        QCoreApplication::processEvents();
    }
    const QImage expected = FullRedraw(panel);
    EXPECT_EQ(DifferentPixels(panel.BackingImage().image(), expected), 0);
    EXPECT_EQ(DifferentPixels(WindowPixels(panel), expected), 0);
}

INSTANTIATE_TEST_SUITE_P(CellsJumped, TallPanel, ::testing::Values(6, 8, 12, 20));

TEST(LedPanel, FiftyThousandControlsAllChangingShowAFullRedraw)
{
    LedPanel panel;
    Show(panel, {1600, 25000});
    std::vector<LedControl*> controls;
    for (int i = 0; i < 50000; ++i) {
        controls.push_back(&panel.addControl(QRect(i % 20 * 80, i / 20 * 10, 80, 10)));
    }
    QCoreApplication::processEvents();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        controls[i]->SetValue(int(i % 5));
    }
    QCoreApplication::processEvents();
    const QImage expected = FullRedraw(panel);
    EXPECT_EQ(DifferentPixels(panel.BackingImage().image(), expected), 0);
    EXPECT_EQ(DifferentPixels(WindowPixels(panel), expected), 0);
}

// A tall panel is at home in a scroll area: wherever it is scrolled to, the
// viewport shows the panel's pixels there, changes included.
TEST(LedPanel, ATallPanelScrollsInAScrollArea)
{
    QScrollArea area;
    area.resize(640, 480);
    auto* panel = new LedPanel;
    panel->setPalette(TestPalette());
    panel->resize(1000, 28000);
    std::vector<LedControl*> rows;
    for (int i = 0; i < 1000; ++i) {
        rows.push_back(&panel->addControl(QRect(16, 28 * i, 968, 28)));
        rows.back()->SetLedNum(32);
    }
    area.setWidget(panel);
    area.show();
    QTest::qWaitForWindowExposed(&area);
    QCoreApplication::processEvents();
    QScrollBar& bar = *area.verticalScrollBar();
    for (const int at : {13000, bar.maximum()}) {
        SCOPED_TRACE(at);
        bar.setValue(at);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i]->SetValue(int((std::size_t(at) + i) % 33));
        }
        QCoreApplication::processEvents();
        const QWidget& viewport = *area.viewport();
        const QRect shown(viewport.mapTo(&area, QPoint(0, 0)), viewport.size());
        const QRect inPanel(-panel->pos(), viewport.size());
        EXPECT_EQ(DifferentPixels(WindowPixels(area).copy(shown),
                                  panel->BackingImage().image().copy(inPanel)),
                  0);
    }
    EXPECT_EQ(DifferentPixels(panel->BackingImage().image(), FullRedraw(*panel)), 0);
}

}  // namespace
}  // namespace orv
