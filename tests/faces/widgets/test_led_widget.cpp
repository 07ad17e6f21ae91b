#include "faces/widgets/led_widget.h"

#include "control/led_members.h"
#include "platform/clip_raster.h"
#include "platform/image_surface.h"
#include "platform/property_bag.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QCoreApplication>
#include <QDialog>
#include <QMetaProperty>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QLineEdit>
#include <QVBoxLayout>

#include "support/event_recorder.h"
#include "support/services_doubles.h"
#include "support/state_access.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>

namespace orv {
namespace {

// The classic desktop scheme, so that system colours draw as they always did.
QPalette ClassicPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Button, QColor(192, 192, 192));
    palette.setColor(QPalette::Dark, QColor(128, 128, 128));
    palette.setColor(QPalette::Window, QColor(192, 192, 192));
    return palette;
}

void Show(QWidget& widget, QSize size = {298, 28})
{
    widget.resize(size);
    widget.show();
    QCoreApplication::processEvents();
}

// The backing image of `widget` is at its device pixel ratio (2 under
// QT_SCALE_FACTOR=2): `logical` pixels map to device ones by its rounding rule.
QSize DeviceSize(const LedWidget& widget, QSize logical)
{
    const double r = widget.BackingImage().DevicePixelRatio();
    return {int(DeviceEdge(logical.width(), r)), int(DeviceEdge(logical.height(), r))};
}

// The first device pixel of logical pixel `p`.
QRgb PixelAt(const LedWidget& widget, QPoint p)
{
    const double r = widget.BackingImage().DevicePixelRatio();
    return widget.BackingImage().image().pixel(int(DeviceEdge(p.x(), r)),
                                               int(DeviceEdge(p.y(), r)));
}

TEST(LedWidget, DrawsOnItsFirstResizeAndRepaintsOnlyWhatChanged)
{
    LedWidget widget;
    widget.setPalette(ClassicPalette());
    Show(widget);

    ASSERT_EQ(widget.BackingImage().DevicePixelRatio(), widget.devicePixelRatioF());
    ASSERT_EQ(widget.BackingImage().image().size(), DeviceSize(widget, {298, 28}));
    EXPECT_EQ(PixelAt(widget, {14, 14}), qRgb(0, 0, 0));
    EXPECT_EQ(PixelAt(widget, {0, 0}), qRgb(128, 128, 128));

    // One more lit cell: the window is asked to repaint that cell, not the
    // other cells, nor the frame, which the cell does not reach.
    LedState& s = test::MutableState(widget.Control());
    s.Value = 1;
    widget.Control().RedrawValue();
    const QRegion shown = widget.BackingImage().LastRefreshRegion();
    EXPECT_TRUE(shown.contains(QPoint(14, 14)));
    EXPECT_FALSE(shown.contains(QPoint(0, 0)));
    EXPECT_FALSE(shown.contains(QPoint(44, 14)));
    EXPECT_FALSE(shown.contains(QPoint(164, 14)));
    EXPECT_EQ(PixelAt(widget, {14, 14}), qRgb(255, 0, 0));
}

TEST(LedWidget, SizeToLedsResizesTheWidget)
{
    LedWidget widget;
    Show(widget, {50, 50});
    test::MutableState(widget.Control()).SizeMode = 1;
    widget.Control().Resize();
    EXPECT_EQ(widget.size(), QSize(298, 28));
    EXPECT_EQ(widget.BackingImage().image().size(), DeviceSize(widget, {298, 28}));
    EXPECT_EQ(PixelAt(widget, {284, 14}), qRgb(0, 0, 0));
}

TEST(LedWidget, GrabShowsTheBackingImage)
{
    LedWidget widget;
    widget.setMouseControl(false);  // no focus, so no focus mark
    Show(widget);
    const QImage grabbed = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(grabbed, widget.BackingImage().image());
}

TEST(LedWidget, PointerAndKeysReachTheControl)
{
    LedWidget widget;
    Show(widget);
    test::EventRecorder recorder(widget.Control());
    widget.Control().ConnectEvents(&recorder);

    QTest::mousePress(&widget, Qt::LeftButton, Qt::ShiftModifier, QPoint(104, 14));
    QTest::mouseRelease(&widget, Qt::LeftButton, Qt::ShiftModifier, QPoint(104, 14));
    EXPECT_EQ(widget.Control().Value(), 4);
    QTest::keyClick(&widget, Qt::Key_A);
    QTest::mouseDClick(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(44, 14));
    ASSERT_GE(recorder.events.size(), 6u);
    EXPECT_EQ(recorder.events[0], "Change");
    EXPECT_EQ(recorder.events[1], "MouseDown(1,1,104,14)");
    EXPECT_EQ(recorder.events[2], "MouseUp(1,1,104,14)");
    EXPECT_EQ(recorder.events[3], "KeyDown(65,0)");
    EXPECT_EQ(recorder.events[4], "KeyPress(97)");
    EXPECT_EQ(recorder.events[5], "KeyUp(65,0)");
    EXPECT_NE(std::find(recorder.events.begin(), recorder.events.end(), "DblClick"),
              recorder.events.end());
    widget.Control().DisconnectEvents(&recorder);
}

TEST(LedWidget, EnabledAndPointerReachTheWindow)
{
    LedWidget widget;
    widget.Control().Put("Enabled", Variant::Boolean(false));
    EXPECT_FALSE(widget.isEnabled());
    widget.Control().Put("MousePointer", Variant::Long(2));
    EXPECT_EQ(widget.cursor().shape(), Qt::CrossCursor);
    widget.Control().Put("MousePointer", Variant::Long(0));
    EXPECT_EQ(widget.cursor().shape(), Qt::ArrowCursor);
}

// Qt face -----------------------------------------------------------------------

// The Q_PROPERTY a member of the automation interface appears as.
QByteArray QtName(std::string_view member)
{
    if (member == "Font") {
        return "ledFont";  // `font` stays QWidget's
    }
    QByteArray name(member.data(), qsizetype(member.size()));
    name[0] = char(std::tolower(static_cast<unsigned char>(name[0])));
    return name;
}

TEST(LedWidgetQtFace, EveryMemberIsAPropertyOrSlotAndNothingElse)
{
    const QMetaObject& meta = LedWidget::staticMetaObject;
    std::set<QByteArray> fromTable;
    for (std::size_t slot = 0; slot < LedControl::MemberTableSize(); ++slot) {
        const MemberInfo& member = LedControl::MemberTableAt(slot);
        const QByteArray name = QtName(member.name);
        SCOPED_TRACE(name.toStdString());
        if (member.Can(InvokeKind::Method)) {
            const int index = meta.indexOfMethod(name + "()");
            ASSERT_GE(index, 0);
            EXPECT_EQ(meta.method(index).methodType(), QMetaMethod::Slot);
            continue;
        }
        fromTable.insert(name);
        const int index = meta.indexOfProperty(name);
        ASSERT_GE(index, meta.propertyOffset()) << "declared by LedWidget itself";
        const QMetaProperty property = meta.property(index);
        EXPECT_TRUE(property.isReadable());
        EXPECT_EQ(property.isWritable(),
                  member.Can(InvokeKind::Put) || member.Can(InvokeKind::PutRef));
    }
    // `configuration` is the whole property bag, for Designer's forms.
    fromTable.insert("configuration");
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        EXPECT_TRUE(fromTable.count(meta.property(i).name()))
            << meta.property(i).name() << " has no member in the automation interface";
    }
}

// A value for each writable property that differs from a new control's.
QVariant OtherValue(const QMetaProperty& property, const QVariant& current)
{
    switch (current.metaType().id()) {
    case QMetaType::Bool: return !current.toBool();
    case QMetaType::Int: return current.toInt() + 1;
    case QMetaType::Double: return current.toDouble() + 0.25;
    case QMetaType::QString: return current.toString() + "x";
    case QMetaType::QColor: return QColor(10, 20, 30);
    case QMetaType::QFont: return QFont("DejaVu Sans", 13);
    case QMetaType::QPixmap: {
        QPixmap pixmap(4, 4);
        pixmap.fill(Qt::green);
        return pixmap;
    }
    default:
        if (property.isEnumType()) {
            // The last mode that is not the current one (the first, NoLine, may be refused).
            const QMetaEnum e = property.enumerator();
            const int other =
                e.value(e.keyCount() - 1) != current.toInt() ? e.keyCount() - 1 : e.keyCount() - 2;
            return e.value(other);
        }
        return {};
    }
}

TEST(LedWidgetQtFace, EveryPropertyReadsBackWhatSetPropertyWrote)
{
    LedWidget led;
    led.setCaptionNum(2);  // captions exist, so their properties store
    led.setStyleNum(2);
    const QMetaObject& meta = LedWidget::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        SCOPED_TRACE(property.name());
        const QVariant current = led.property(property.name());
        ASSERT_TRUE(current.isValid());
        // `configuration` takes only a bag (tests/designer).
        if (!property.isWritable() || QByteArray(property.name()) == "enabled" ||
            QByteArray(property.name()) == "configuration") {
            continue;
        }
        const QVariant next = OtherValue(property, current);
        ASSERT_TRUE(next.isValid()) << current.typeName();
        EXPECT_TRUE(led.setProperty(property.name(), next));
        const QVariant back = led.property(property.name());
        if (property.isEnumType()) {
            EXPECT_EQ(back.toInt(), next.toInt());
        } else if (current.metaType().id() == QMetaType::QPixmap) {
            const auto image = [](const QVariant& v) {
                return v.value<QPixmap>().toImage().convertToFormat(QImage::Format_ARGB32);
            };
            EXPECT_EQ(image(back), image(next));
        } else if (current.metaType().id() == QMetaType::QFont) {
            EXPECT_EQ(back.value<QFont>().family(), "DejaVu Sans");
            EXPECT_EQ(back.value<QFont>().pointSizeF(), 13);
        } else {
            EXPECT_EQ(back, next);
        }
        if (QByteArray(property.name()) == "styleLibrary") {
            led.setStyleLibrary(0);  // a preset would refuse the style's colours and pictures
        }
    }
}

TEST(LedWidgetQtFace, ColoursReadThroughThePaletteAndAreStoredAsRgb)
{
    LedWidget led;
    QPalette palette;
    palette.setColor(QPalette::Button, QColor(40, 40, 48));
    led.setPalette(palette);
    Show(led);
    // BorderColor of a new control is the button face: it follows the palette
    // in what is read and drawn, and stays the system colour in what is stored.
    EXPECT_EQ(led.borderColor(), QColor(40, 40, 48));
    EXPECT_EQ(led.Control().Get("BorderColor").ToLong(), std::int32_t(kColorButtonFace));
    EXPECT_EQ(PixelAt(led, {1, 1}), qRgb(40, 40, 48));
    PropertyBag bag;
    led.Save(bag);
    EXPECT_FALSE(bag.Contains("BorderColor"));  // still the default system colour

    led.setBorderColor(QColor(1, 2, 3, 100));
    EXPECT_EQ(led.Control().BorderColor(), OleRgb(1, 2, 3));
    led.setBorderColor(QColor());  // invalid: refused
    EXPECT_EQ(led.Control().BorderColor(), OleRgb(1, 2, 3));
}

TEST(LedWidgetQtFace, ModesAreEnumsByName)
{
    LedWidget led;
    EXPECT_TRUE(led.setProperty("valueMode", "Binary"));
    EXPECT_EQ(led.Control().ValueMode(), 1);
    EXPECT_TRUE(led.setProperty("inLineStyle", "Raised"));
    EXPECT_EQ(led.Control().InLineStyle(), 1);
    // NoLine is only what an unknown stored value reads as: setting it is refused.
    led.setInLineStyle(LedWidget::NoLine);
    EXPECT_EQ(led.inLineStyle(), LedWidget::Raised);
    test::MutableState(led.Control()).Orientation = 7;  // any value but 0 is vertical
    EXPECT_EQ(led.orientation(), LedWidget::Vertical);
}

TEST(LedWidgetQtFace, ValueChangedComesForEveryChangeOfValueAndOnlyThen)
{
    LedWidget led;
    Show(led);
    QSignalSpy spy(&led, &LedWidget::valueChanged);

    led.setValue(3);
    led.setValue(3);
    led.setProperty("value", 5);
    led.Control().Put("Value", Variant::Long(6));
    led.Control().SetAutoRedraw(false);
    led.Control().Put("Value", Variant::Long(2));  // no redraw, still a change
    led.Control().SetAutoRedraw(true);
    QTest::mouseClick(&led, Qt::LeftButton, {}, QPoint(104, 14));  // bar: 4 lit
    led.setValue(99);                                              // clamped to LedNum
    PropertyBag bag;
    bag.Write("Value", Variant::Long(7), Variant::Long(0));
    led.Load(bag);

    QList<int> values;
    for (const QList<QVariant>& call : spy) {
        values << call.at(0).toInt();
    }
    EXPECT_EQ(values, (QList<int>{3, 5, 6, 2, 4, 10, 7}));
}

TEST(LedWidgetQtFace, PropertiesThatChangeByOtherMeansNotify)
{
    LedWidget led;
    Show(led);
    led.setLedNum(40);
    led.setLedID(35);
    QSignalSpy ledNum(&led, &LedWidget::ledNumChanged);
    QSignalSpy ledID(&led, &LedWidget::ledIDChanged);
    led.setValueMode(LedWidget::Binary);  // lowers LedNum to 32
    ASSERT_EQ(ledNum.count(), 1);
    EXPECT_EQ(ledNum.at(0).at(0).toInt(), 32);
    led.setLedNum(5);  // the cursor goes back to 0
    ASSERT_EQ(ledID.count(), 1);
    EXPECT_EQ(ledID.at(0).at(0).toInt(), 0);

    QSignalSpy style(&led, &LedWidget::styleChanged);
    led.setStyleLibrary(2);  // a preset brings its own look
    EXPECT_EQ(style.count(), 1);

    QSignalSpy width(&led, &LedWidget::ledWidthChanged);
    led.setSizeMode(LedWidget::ByControl);
    led.resize(led.width() * 2, led.height());
    QCoreApplication::processEvents();
    EXPECT_GE(width.count(), 1);
    EXPECT_GT(led.ledWidth(), 20);
}

TEST(LedWidgetQtFace, CountFailuresAreSignalledInsteadOfABox)
{
    test::ScriptedMessages boxes;
    LedWidget led;
    QSignalSpy errors(&led, &LedWidget::errorOccurred);
    led.setLedNum(kMaxStateEntries + 1);
    EXPECT_EQ(led.ledNum(), 10);
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(0).toString(), "Out of memory");
    EXPECT_TRUE(boxes.shown.empty());

    // The automation interface keeps its box, and so does a host that asks.
    boxes.Answer(MessageResult::Ok);
    led.Control().Put("LedNum", Variant::Long(kMaxStateEntries + 1));
    led.setErrorMessageBoxes(true);
    boxes.Answer(MessageResult::Ok);
    led.setLedNum(kMaxStateEntries + 1);
    EXPECT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(errors.count(), 1);
}

TEST(LedWidgetQtFace, DirectFormsNameTheElementAndKeepTheCursor)
{
    LedWidget led;
    led.setStyleNum(3);
    QSignalSpy errors(&led, &LedWidget::errorOccurred);
    led.setLedStyle(4, 2);
    led.setStyleColors(2, QColor(0, 0, 255), QColor(0, 0, 64));
    EXPECT_EQ(led.ledID(), 0);
    EXPECT_EQ(led.styleID(), 0);
    EXPECT_EQ(led.ledStyle(4), 2);
    EXPECT_EQ(led.ledStyle(3), 0);
    EXPECT_EQ(led.styleOnColorAt(2), QColor(0, 0, 255));
    EXPECT_EQ(led.styleOnColor(), QColor(255, 0, 0));  // style 0 untouched
    EXPECT_TRUE(errors.isEmpty());

    led.setLedStyle(10, 1);                          // there is no LED 10
    led.setCaption(0, "none", Qt::black, 0.5, 0.5);  // nor any caption
    EXPECT_EQ(errors.count(), 2);
    EXPECT_EQ(errors.at(0).at(0).toString(), "Subscript out of range");
}

TEST(LedWidgetQtFace, EnabledIsOneStateWithQWidgets)
{
    QWidget parent;
    auto* led = new LedWidget(&parent);
    QSignalSpy changes(led, &LedWidget::enabledChanged);

    led->setEnabled(false);
    EXPECT_FALSE(led->Control().Enabled());
    led->setProperty("enabled", true);
    EXPECT_TRUE(led->Control().Enabled());
    led->Control().SetEnabled(false);
    EXPECT_FALSE(led->isEnabled());
    led->Control().SetEnabled(true);

    // A disabled parent disables the widget but not what Enabled was set to,
    // and what is set meanwhile still counts on both sides.
    parent.setEnabled(false);
    EXPECT_FALSE(led->isEnabled());
    EXPECT_TRUE(led->Control().Enabled());
    led->setEnabled(false);
    EXPECT_FALSE(led->Control().Enabled());
    parent.setEnabled(true);
    EXPECT_FALSE(led->isEnabled());
    led->Control().SetEnabled(true);
    EXPECT_TRUE(led->isEnabled());

    QList<bool> seen;
    for (const QList<QVariant>& call : changes) {
        seen << call.at(0).toBool();
    }
    EXPECT_EQ(seen, (QList<bool>{false, true, false, true, false, true}));
}

TEST(LedWidgetQtFace, FocusOnlyWithPointerInputAndShownWhenHeld)
{
    LedWidget led;
    EXPECT_EQ(led.focusPolicy(), Qt::StrongFocus);
    led.setMouseControl(false);
    EXPECT_EQ(led.focusPolicy(), Qt::NoFocus);
    led.Control().Put("MouseControl", Variant::Boolean(true));
    EXPECT_EQ(led.focusPolicy(), Qt::StrongFocus);

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLineEdit;
    auto* led2 = new LedWidget;
    layout->addWidget(before);
    layout->addWidget(led2);
    Show(window);
    window.activateWindow();
    const auto grab = [&] {
        QCoreApplication::processEvents();
        return led2->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto drawn = [&] {
        return led2->BackingImage().image().convertToFormat(QImage::Format_RGB32);
    };

    // Focus by a click shows the control exactly as drawn: the cells keep
    // their colours and no frame appears.
    QTest::mouseClick(led2, Qt::LeftButton, {}, QPoint(1, 1));
    ASSERT_TRUE(led2->hasFocus());
    EXPECT_EQ(grab(), drawn());

    // Focus by the keyboard shows the style's focus frame along the edge only.
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(led2->hasFocus());
    const QImage framed = grab();
    EXPECT_NE(framed, drawn());
    const QRect inside = led2->rect().adjusted(4, 4, -4, -4);
    EXPECT_EQ(framed.copy(inside), drawn().copy(inside));
}

TEST(LedWidgetQtFace, KeysGoOnToTheDialogAfterTheKeyEvents)
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* led = new LedWidget;
    layout->addWidget(led);
    dialog.show();
    led->setFocus();
    QCoreApplication::processEvents();
    QSignalSpy downs(led, &LedWidget::keyDown);

    QTest::keyClick(led, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    ASSERT_EQ(downs.count(), 1);

    // A slot that clears the key code keeps the key.
    dialog.show();
    led->setFocus();
    QObject::connect(led, &LedWidget::keyDown, led, [](int* code, Qt::KeyboardModifiers) {
        if (*code == 27) {
            *code = 0;
        }
    });
    QTest::keyClick(led, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
}

TEST(LedWidgetQtFace, KeySlotChangesReachLaterSinks)
{
    LedWidget led;
    test::EventRecorder recorder(led.Control());
    led.Control().ConnectEvents(&recorder);
    QObject::connect(&led, &LedWidget::keyPressed, &led, [](int* ascii) { *ascii = 'B'; });
    led.Control().OnKeyPress('a');
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"KeyPress(66)"}));
    led.Control().DisconnectEvents(&recorder);
}

TEST(LedWidgetQtFace, PointerEventsAreTypedSignals)
{
    LedWidget led;
    Show(led);
    QSignalSpy presses(&led, &LedWidget::mousePressed);
    QSignalSpy changes(&led, &LedWidget::changed);
    QTest::mousePress(&led, Qt::RightButton, Qt::ControlModifier, QPoint(44, 10));
    ASSERT_EQ(presses.count(), 1);
    EXPECT_EQ(presses.at(0).at(0).value<Qt::MouseButtons>(), Qt::MouseButtons(Qt::RightButton));
    EXPECT_EQ(presses.at(0).at(1).value<Qt::KeyboardModifiers>(),
              Qt::KeyboardModifiers(Qt::ControlModifier));
    EXPECT_EQ(presses.at(0).at(2).toPointF(), QPointF(44, 10));
    EXPECT_EQ(changes.count(), 1);
    QTest::mouseRelease(&led, Qt::RightButton, Qt::ControlModifier, QPoint(44, 10));
}

TEST(LedWidgetQtFace, SizeHintFollowsTheLayoutArithmetic)
{
    LedWidget led;
    EXPECT_EQ(led.sizeHint(), QSize(298, 28));
    led.setLedNum(16);
    EXPECT_EQ(led.sizeHint(), QSize(8 + 16 * 20 + 15 * 10, 28));
    led.setOrientation(LedWidget::Vertical);
    EXPECT_EQ(led.sizeHint(), QSize(28, 8 + 16 * 20 + 15 * 10));
    EXPECT_EQ(led.minimumSizeHint(), led.sizeHint());
    led.setSizeMode(LedWidget::ByControl);
    EXPECT_EQ(led.minimumSizeHint(), QSize(9, 8 + 16 + 15 * 10));
}

TEST(LedWidgetQtFace, ALayoutGivesTheRowItsSize)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* led = new LedWidget;
    layout->addWidget(led, 0, Qt::AlignLeft);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(led->size(), QSize(298, 28));
    led->setLedNum(16);
    QCoreApplication::processEvents();
    EXPECT_EQ(led->size(), QSize(478, 28));

    // Sized to its LEDs, the row keeps the size a layout gives it.
    led->setSizeMode(LedWidget::ByLeds);
    led->setLedWidth(10);
    QCoreApplication::processEvents();
    EXPECT_EQ(led->size(), QSize(8 + 16 * 10 + 15 * 10, 28));
    EXPECT_EQ(led->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
}

// Hints a layout can use however far the arithmetic runs: valid and within
// what a widget may be.
struct HugeHintCase {
    const char* name;
    std::int32_t ledWidth;
    std::int32_t separation;
    int orientation;
};

void PrintTo(const HugeHintCase& c, std::ostream* os) { *os << c.name; }

class LedWidgetHugeHint : public ::testing::TestWithParam<HugeHintCase> {};

TEST_P(LedWidgetHugeHint, IsValidAndBounded)
{
    const HugeHintCase& c = GetParam();
    LedWidget led;
    led.setOrientation(LedWidget::Orientation(c.orientation));
    led.setLedWidth(c.ledWidth);
    led.setLedHeight(c.ledWidth);
    led.setLedSeparation(c.separation);
    for (const LedWidget::SizeMode mode :
         {LedWidget::NoSizing, LedWidget::ByLeds, LedWidget::ByControl}) {
        led.setSizeMode(mode);
        for (const QSize hint : {led.sizeHint(), led.minimumSizeHint()}) {
            EXPECT_TRUE(hint.isValid()) << mode;
            EXPECT_LE(hint.width(), QWIDGETSIZE_MAX) << mode;
            EXPECT_LE(hint.height(), QWIDGETSIZE_MAX) << mode;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LedWidgetHugeHint,
    ::testing::Values(HugeHintCase{"NineDigitWidth", 123456789, 10, 0},
                      HugeHintCase{"PastTheLongRange", 2000000000, 2000000000, 0},
                      HugeHintCase{"NegativeSeparation", 20, -2000000000, 0},
                      HugeHintCase{"VerticalPastTheLongRange", 2000000000, 2000000000, 1}),
    [](const ::testing::TestParamInfo<HugeHintCase>& p) { return std::string(p.param.name); });

// A row alone in a stretched window: without the fit mode it grows along
// itself only; sized by its LEDs it keeps its size; fitting, it fills.
struct StretchCase {
    const char* name;
    int orientation;
    int sizeMode;
    QSize expected;  // in a window of 600 x 400, ten LEDs of 20 x 20
};

void PrintTo(const StretchCase& c, std::ostream* os) { *os << c.name; }

class LedWidgetStretched : public ::testing::TestWithParam<StretchCase> {};

TEST_P(LedWidgetStretched, TakesTheSpaceItsModeAsksFor)
{
    const StretchCase& c = GetParam();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* led = new LedWidget;
    led->setOrientation(LedWidget::Orientation(c.orientation));
    led->setSizeMode(LedWidget::SizeMode(c.sizeMode));
    layout->addWidget(led);
    window.resize(600, 400);
    window.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(window.size(), QSize(600, 400));
    EXPECT_EQ(led->size(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LedWidgetStretched,
                         ::testing::Values(StretchCase{"HorizontalRow", 0, 0, {600, 28}},
                                           StretchCase{"VerticalRow", 1, 0, {28, 400}},
                                           StretchCase{"SizedByItsLeds", 0, 1, {298, 28}},
                                           StretchCase{"HorizontalFit", 0, 2, {600, 400}},
                                           StretchCase{"VerticalFit", 1, 2, {600, 400}}),
                         [](const ::testing::TestParamInfo<StretchCase>& p) {
                             return std::string(p.param.name);
                         });

TEST(LedWidgetQtFace, ASizePolicyTheDeveloperSetIsKept)
{
    LedWidget led;
    EXPECT_EQ(led.sizePolicy(), QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed));
    led.setOrientation(LedWidget::Vertical);
    EXPECT_EQ(led.sizePolicy(), QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred));

    const QSizePolicy mine(QSizePolicy::Expanding, QSizePolicy::Minimum);
    led.setSizePolicy(mine);
    for (const LedWidget::SizeMode mode :
         {LedWidget::ByLeds, LedWidget::ByControl, LedWidget::NoSizing}) {
        led.setSizeMode(mode);
        EXPECT_EQ(led.sizePolicy(), mine) << mode;
    }
    led.Control().Put("SizeMode", Variant::Integer(1));
    led.setOrientation(LedWidget::Horizontal);
    EXPECT_EQ(led.sizePolicy(), mine);
}

TEST(LedWidgetQtFace, StyleSheetSetsProperties)
{
    LedWidget led;
    led.setStyleSheet("orv--LedWidget { qproperty-styleOnColor: #00ff00; qproperty-ledNum: 12; }");
    led.setValue(1);
    Show(led, led.sizeHint());
    EXPECT_EQ(led.styleOnColor(), QColor(0, 255, 0));
    EXPECT_EQ(led.ledNum(), 12);
    EXPECT_EQ(PixelAt(led, {14, 14}), qRgb(0, 255, 0));
}

// Value-change events as assistive technology receives them.
std::vector<QVariant> accessibleValues;
void RecordAccessibleUpdate(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::ValueChanged) {
        accessibleValues.push_back(static_cast<QAccessibleValueChangeEvent*>(event)->value());
    }
}

TEST(LedWidgetQtFace, AccessibleAsABarOrAnIndicator)
{
    LedWidget led;
    led.setCaptionNum(1);
    led.setCaptionText("Level");
    led.setValue(7);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&led);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::ProgressBar);
    EXPECT_EQ(a->text(QAccessible::Name), "Level");
    EXPECT_EQ(a->text(QAccessible::Value), "7 of 10");
    QAccessibleValueInterface* value = a->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 7);
    EXPECT_EQ(value->minimumValue().toInt(), 0);
    EXPECT_EQ(value->maximumValue().toInt(), 10);

    led.setAccessibleName("Tank");
    led.setValueMode(LedWidget::Binary);
    EXPECT_EQ(a->text(QAccessible::Name), "Tank");
    EXPECT_EQ(a->role(), QAccessible::Indicator);
    EXPECT_EQ(value->maximumValue().toInt(), 1023);
}

// Qt passes events on only while an accessibility bridge is active, which the
// offscreen platform of the tests has not.
TEST(LedWidgetQtFace, ValueChangesReachAssistiveTechnology)
{
    if (!QAccessible::isActive()) {
        GTEST_SKIP() << "no accessibility bridge on this platform";
    }
    LedWidget led;
    accessibleValues.clear();
    QAccessible::installUpdateHandler(&RecordAccessibleUpdate);
    led.setValue(6);
    QAccessible::installUpdateHandler(nullptr);
    ASSERT_EQ(accessibleValues.size(), 1u);
    EXPECT_EQ(accessibleValues[0].toInt(), 6);
}

}  // namespace
}  // namespace orv
