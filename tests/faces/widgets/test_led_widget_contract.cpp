// Qt's contracts on the widget face: a NOTIFY signal fires exactly when its
// property's value read back changes, whatever changed it, and a slot may
// delete the widget from any signal.
#include "faces/widgets/led_widget.h"

#include <QApplication>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPixmap>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace orv {
namespace {

// A look with room for every cursor: three styles, two captions, two fonts,
// sixteen LEDs with different styles.
constexpr const char* kLook = R"({"LedNum":16,"StyleNum":3,"CaptionNum":2,"FontNum":2,
 "StyleOnColor1":65280,"StyleOnColor2":255,"StyleShape2":1,"LedStyleID3":1,"LedStyleID5":2,
 "CaptionText0":"A","CaptionText1":"B","CaptionX1":0.5,"Value":3})";

// Pixmaps compare by their pixels.
QVariant Comparable(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QPixmap) {
        return value.value<QPixmap>().toImage();
    }
    return value;
}

// Every property of the face, read back, with its NOTIFY spy.
struct Observer {
    explicit Observer(QObject& face) : face(face)
    {
        const QMetaObject* meta = face.metaObject();
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty p = meta->property(i);
            if (p.hasNotifySignal()) {
                spies.emplace(p.name(), std::make_unique<QSignalSpy>(&face, p.notifySignal()));
            }
        }
        Take();
    }
    void Take()
    {
        values.clear();
        const QMetaObject* meta = face.metaObject();
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty p = meta->property(i);
            values[p.name()] = Comparable(p.read(&face));
        }
        for (auto& [name, spy] : spies) {
            spy->clear();
        }
    }
    // Each property whose value changed has fired once; no other has fired.
    void Check(const std::string& what)
    {
        const QMetaObject* meta = face.metaObject();
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty p = meta->property(i);
            if (!p.hasNotifySignal()) {
                EXPECT_TRUE(p.isConstant()) << p.name() << " has no NOTIFY signal";
                continue;
            }
            const bool changed = Comparable(p.read(&face)) != values[p.name()];
            const auto fired = spies.at(p.name())->count();
            EXPECT_EQ(fired, changed ? 1 : 0)
                << what << ": " << p.name() << (changed ? " changed" : " did not change")
                << " and fired " << fired << " times";
        }
        Take();
    }

    QObject& face;
    std::map<std::string, QVariant> values;
    std::map<std::string, std::unique_ptr<QSignalSpy>> spies;
};

// A value of the property's type other than `now`.
QVariant Other(const QMetaProperty& p, const QVariant& now)
{
    if (p.isEnumType()) {
        const QMetaEnum e = p.enumerator();
        for (int k = 0; k < e.keyCount(); ++k) {
            if (e.value(k) != now.toInt() && e.value(k) != 0) {
                return e.value(k);
            }
        }
        return 0;
    }
    switch (now.metaType().id()) {
    case QMetaType::Bool: return !now.toBool();
    case QMetaType::Int: return now.toInt() == 1 ? 2 : 1;
    case QMetaType::Double: return now.toDouble() + 0.25;
    case QMetaType::QString: return now.toString() + QStringLiteral("x");
    case QMetaType::QColor: return QColor(now.value<QColor>().rgb() ^ 0x00FF8040);
    case QMetaType::QFont: {
        QFont font = now.value<QFont>();
        font.setBold(!font.bold());
        return font;
    }
    case QMetaType::QPixmap: {
        QPixmap pixmap(4, 4);
        pixmap.fill(Qt::magenta);
        return pixmap;
    }
    default: return {};
    }
}

std::unique_ptr<LedWidget> MakeLed()
{
    auto led = std::make_unique<LedWidget>();
    led->resize(400, 40);
    led->setConfiguration(QString::fromUtf8(kLook));
    return led;
}

TEST(LedWidgetContract, EveryWriteNotifiesExactlyWhatChanged)
{
    const auto probe = MakeLed();
    const QMetaObject* meta = probe->metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        if (!p.isWritable() || QByteArray(p.name()) == "configuration") {
            continue;
        }
        // Each write on a fresh control, then the same write again (nothing
        // changes the second time), then an out-of-range write for numbers.
        const auto led = MakeLed();
        Observer observer(*led);
        const QVariant next = Other(p, p.read(led.get()));
        ASSERT_TRUE(next.isValid()) << p.name();
        p.write(led.get(), next);
        observer.Check(std::string("write ") + p.name());
        p.write(led.get(), next);
        observer.Check(std::string("same write ") + p.name());
        if (next.metaType().id() == QMetaType::Int && !p.isEnumType()) {
            p.write(led.get(), -5);
            observer.Check(std::string("negative write ") + p.name());
        }
    }
}

TEST(LedWidgetContract, InputLoadsAndRefreshNotifyExactlyWhatChanged)
{
    const auto led = MakeLed();
    led->show();
    QCoreApplication::processEvents();
    Observer observer(*led);
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"click", [&] { QTest::mouseClick(led.get(), Qt::LeftButton, {}, QPoint(100, 20)); }},
        {"press", [&] { QTest::mousePress(led.get(), Qt::LeftButton, {}, QPoint(20, 20)); }},
        {"drag", [&] { QTest::mouseMove(led.get(), QPoint(200, 20)); }},
        {"release", [&] { QTest::mouseRelease(led.get(), Qt::LeftButton, {}, QPoint(200, 20)); }},
        {"right arrow", [&] { QTest::keyClick(led.get(), Qt::Key_Right); }},
        {"end", [&] { QTest::keyClick(led.get(), Qt::Key_End); }},
        {"a letter", [&] { QTest::keyClick(led.get(), Qt::Key_A); }},
        {"load", [&] { led->setConfiguration(QStringLiteral(R"({"LedNum":5,"Value":2})")); }},
        {"refresh", [&] { led->refresh(); }},
        {"automation", [&] { led->Control().Put("BorderWidth", Variant::Long(4)); }},
        {"direct form", [&] { led->setStyleColors(0, Qt::blue, Qt::gray); }},
        {"cursor", [&] { led->setStyleID(0); }},
        {"resize", [&] { led->resize(300, 30); }},
    };
    for (const auto& [what, step] : steps) {
        step();
        observer.Check(what);
    }
}

TEST(LedWidgetContract, ArrowKeysStepTheBarAsAClickWould)
{
    const auto led = MakeLed();
    led->show();
    QSignalSpy changed(led.get(), &LedWidget::changed);
    struct Step {
        Qt::Key key;
        int value;
    };
    for (const Step s :
         {Step{Qt::Key_Right, 4}, Step{Qt::Key_Up, 5}, Step{Qt::Key_Left, 4}, Step{Qt::Key_End, 16},
          Step{Qt::Key_Right, 16}, Step{Qt::Key_Home, 0}, Step{Qt::Key_Down, 0}}) {
        QTest::keyClick(led.get(), s.key);
        EXPECT_EQ(led->value(), s.value) << QTest::toString(s.key);
    }
    EXPECT_EQ(changed.count(), 5);  // at the ends nothing changes and nothing is raised

    led->setDirection(LedWidget::Backward);
    led->setValue(3);
    QTest::keyClick(led.get(), Qt::Key_Left);  // towards the far end of a backward row
    EXPECT_EQ(led->value(), 4);

    led->setMouseControl(false);
    QTest::keyClick(led.get(), Qt::Key_Left);
    EXPECT_EQ(led->value(), 4);
}

// Each signal, with what makes the widget emit it.
using Slot = std::function<void()>;
struct DeleteCase {
    const char* name;
    std::function<void(LedWidget*, QObject*, Slot)> connect;
    std::function<void(LedWidget&)> trigger;
};

template <typename Signal>
std::function<void(LedWidget*, QObject*, Slot)> On(Signal signal)
{
    return [signal](LedWidget* w, QObject* context, Slot slot) {
        QObject::connect(w, signal, context, [slot] { slot(); });
    };
}

// QTest's clicks go on sending to a widget a slot deleted: each event here
// goes only while the widget lives.
void Click(LedWidget& w)
{
    const QPointer<LedWidget> alive(&w);
    QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(100, 20));
    if (alive) {
        QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(100, 20));
    }
}
void Key(LedWidget& w, Qt::Key key)
{
    const QPointer<LedWidget> alive(&w);
    QTest::keyPress(&w, key);
    if (alive) {
        QTest::keyRelease(&w, key);
    }
}
void TypeA(LedWidget& w) { Key(w, Qt::Key_A); }
void DoubleClick(LedWidget& w)
{
    const QPointer<LedWidget> alive(&w);
    Click(w);
    if (alive) {
        QTest::mouseEvent(QTest::MouseDClick, &w, Qt::LeftButton, {}, QPoint(100, 20));
    }
}

const DeleteCase kDeleteCases[] = {
    {"valueChangedBySetter", On(&LedWidget::valueChanged), [](LedWidget& w) { w.setValue(5); }},
    {"valueChangedByClick", On(&LedWidget::valueChanged), Click},
    {"valueChangedByKey", On(&LedWidget::valueChanged),
     [](LedWidget& w) { Key(w, Qt::Key_Right); }},
    {"changedByClick", On(&LedWidget::changed), Click},
    {"changedByKey", On(&LedWidget::changed), [](LedWidget& w) { Key(w, Qt::Key_End); }},
    {"controlChangedByRefresh", On(&LedWidget::controlChanged), [](LedWidget& w) { w.refresh(); }},
    {"controlChangedByLoad", On(&LedWidget::controlChanged),
     [](LedWidget& w) { w.setConfiguration(QStringLiteral(R"({"Value":1})")); }},
    {"configurationChanged", On(&LedWidget::configurationChanged),
     [](LedWidget& w) { w.setBorderWidth(3); }},
    {"ledNumChanged", On(&LedWidget::ledNumChanged), [](LedWidget& w) { w.setLedNum(12); }},
    {"errorOccurred", On(&LedWidget::errorOccurred), [](LedWidget& w) { w.setLedStyle(99, 0); }},
    {"keyDown", On(&LedWidget::keyDown), TypeA},
    {"keyPressed", On(&LedWidget::keyPressed), TypeA},
    {"keyUp", On(&LedWidget::keyUp), TypeA},
    {"mousePressed", On(&LedWidget::mousePressed), Click},
    {"mouseReleased", On(&LedWidget::mouseReleased), Click},
    {"doubleClicked", On(&LedWidget::doubleClicked), DoubleClick},
};

class DeleteInSlot : public testing::TestWithParam<DeleteCase> {};

// The sanitizer build turns any use of the widget after the slot into a failure.
TEST_P(DeleteInSlot, TheWidgetMayBeDeletedFromItsOwnSignal)
{
    const DeleteCase& c = GetParam();
    QWidget window;
    window.resize(420, 60);
    QPointer<LedWidget> led = new LedWidget(&window);
    led->resize(400, 40);
    window.show();
    led->setFocus();
    QCoreApplication::processEvents();
    QObject context;
    c.connect(led, &context, [&led] { delete led.data(); });
    c.trigger(*led);
    EXPECT_TRUE(led.isNull()) << c.name << " was not emitted";
    QCoreApplication::processEvents();
}

INSTANTIATE_TEST_SUITE_P(Signals, DeleteInSlot, testing::ValuesIn(kDeleteCases),
                         [](const testing::TestParamInfo<DeleteCase>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
}  // namespace orv
