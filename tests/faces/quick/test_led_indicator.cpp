// The QML module Orvled, loaded as a QML program loads it: through
// QML_IMPORT_PATH from the build tree, in an offscreen window drawn by Qt
// Quick's software renderer.

#include "control/headless_control.h"
#include "faces/widgets/led_widget.h"
#include "library/library_file.h"
#include "library/record_transfer.h"
#include "platform/clip_raster.h"
#include "platform/ole_color.h"
#include "platform/property_bag.h"

#include <QDir>
#include <QFile>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaProperty>
#include <QPointer>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "support/classic_palette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace orv {
namespace {

const QString kDataDir = QStringLiteral(ORV_TEST_DATA_DIR);

// One QML scene in its own window.
class Scene {
public:
    explicit Scene(const QByteArray& qml, QSize size = {420, 120})
    {
        QQmlComponent component(&engine_);
        component.setData("import QtQuick\nimport Orvled 3.0\n" + qml,
                          QUrl::fromLocalFile(kDataDir + QStringLiteral("/scene.qml")));
        root_.reset(qobject_cast<QQuickItem*>(component.create()));
        errors_ = component.errorString();
        if (!root_) {
            return;
        }
        root_->setParentItem(window_.contentItem());
        window_.resize(size);
        window_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }

    QQuickItem* Root() const { return root_.get(); }
    const QString& Errors() const { return errors_; }
    QQuickWindow& Window() { return window_; }
    QQuickItem* Led(const char* name = "led") const
    {
        return root_->objectName() == QLatin1String(name)
                   ? root_.get()
                   : root_->findChild<QQuickItem*>(QLatin1String(name));
    }
    // The item's pixels as the window shows them, in device pixels.
    QImage Grab(const QQuickItem* item)
    {
        const QRect area =
            item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toRect();
        const double ratio = window_.effectiveDevicePixelRatio();
        const auto edge = [ratio](int x) { return int(DeviceEdge(x, ratio)); };
        const QRect device(QPoint(edge(area.left()), edge(area.top())),
                           QPoint(edge(area.right() + 1) - 1, edge(area.bottom() + 1) - 1));
        QImage shown = window_.grabWindow().copy(device).convertToFormat(QImage::Format_RGB32);
        shown.setDevicePixelRatio(1.0);
        return shown;
    }

private:
    QQmlEngine engine_;
    QQuickWindow window_;
    std::unique_ptr<QQuickItem> root_;  // goes before the window and the engine
    QString errors_;
};

// A QML string literal holding `text`.
QByteArray QmlString(const QString& text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

// The device pixel ratio this run's windows have: the suite runs once as it
// is and once under QT_SCALE_FACTOR=2 (tests/quick/CMakeLists.txt).
double RunRatio()
{
    bool ok = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? factor : 1.0;
}

// What `orvled render` draws for a bag at a size and device pixel ratio,
// after the actions. The tool runs in this run's environment: where Qt scales
// the screen it hints glyphs otherwise, which moves a few caption pixels.
QImage ToolRendering(const QString& bag, QSize size, double ratio, const QStringList& actions = {})
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("render.png"));
    QProcess tool;
    tool.start(QStringLiteral(ORV_TOOL),
               QStringList{QStringLiteral("render"), QStringLiteral("--bag"), bag,
                           QStringLiteral("--size"),
                           QStringLiteral("%1x%2").arg(size.width()).arg(size.height()),
                           QStringLiteral("--scale"), QString::number(ratio)} +
                   actions + QStringList{QStringLiteral("--out"), out});
    EXPECT_TRUE(tool.waitForFinished(-1));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    return QImage(out).convertToFormat(QImage::Format_RGB32);
}

TEST(LedIndicator, HasEveryPropertyOfTheWidget)
{
    Scene scene("LedIndicator { objectName: \"led\" }");
    ASSERT_TRUE(scene.Root()) << scene.Errors().toStdString();
    const QMetaObject& item = *scene.Led()->metaObject();
    const QMetaObject& widget = LedWidget::staticMetaObject;
    for (int i = widget.propertyOffset(); i < widget.propertyCount(); ++i) {
        const QMetaProperty property = widget.property(i);
        const int index = item.indexOfProperty(property.name());
        ASSERT_GE(index, 0) << property.name();
        EXPECT_EQ(item.property(index).isWritable(), property.isWritable()) << property.name();
    }
    for (const char* signal :
         {"valueChanged(int)", "changed()", "doubleClicked()", "errorOccurred(QString)"}) {
        EXPECT_GE(item.indexOfSignal(signal), 0) << signal;
    }
}

TEST(LedIndicator, PropertiesSetInQmlTakeEffectWhateverTheirOrder)
{
    // value before ledNum, ledStyleID before ledID and styleOnColor before
    // styleID: each needs the other first.
    Scene scene(R"(
        Item {
            property string seen: led.ledNum + "/" + led.value + "/" + led.ledStyleID
            LedIndicator {
                id: led
                objectName: "led"
                value: 14
                ledStyleID: 1
                styleOnColor: "#00ff00"
                valueMode: LedIndicator.Bar
                orientation: LedIndicator.Vertical
                ledID: 3
                styleID: 1
                styleNum: 2
                ledNum: 16
            }
        })");
    ASSERT_TRUE(scene.Root()) << scene.Errors().toStdString();
    QQuickItem* led = scene.Led();
    EXPECT_EQ(led->property("ledNum").toInt(), 16);
    EXPECT_EQ(led->property("value").toInt(), 14);
    EXPECT_EQ(led->property("orientation").toInt(), 1);
    EXPECT_EQ(led->property("ledStyleID").toInt(), 1);
    EXPECT_EQ(led->property("styleOnColor").value<QColor>(), QColor(0, 255, 0));
    // styleOnColor went to the style the cursor selects, not to style 0.
    QColor firstStyle;
    QMetaObject::invokeMethod(led, "styleOnColorAt", Q_RETURN_ARG(QColor, firstStyle),
                              Q_ARG(int, 0));
    EXPECT_EQ(firstStyle, QColor(255, 0, 0));
    // Bindings on the item see the final state.
    EXPECT_EQ(scene.Root()->property("seen").toString(), QStringLiteral("16/14/1"));

    // A refused value leaves the property as it was.
    led->setProperty("ledNum", -1);
    EXPECT_EQ(led->property("ledNum").toInt(), 16);
}

TEST(LedIndicator, SignalsReachQmlHandlers)
{
    Scene scene(R"(
        Item {
            property int valueSeen: -1
            property int valueSignals: 0
            property int ledNumSignals: 0
            property int looks: 0
            LedIndicator {
                id: led
                objectName: "led"
                onValueChanged: (value) => { valueSeen = value; ++valueSignals }
                onLedNumChanged: ++ledNumSignals
                onControlChanged: ++looks
            }
        })");
    ASSERT_TRUE(scene.Root()) << scene.Errors().toStdString();
    QQuickItem* root = scene.Root();
    QQuickItem* led = scene.Led();

    led->setProperty("value", 3);
    led->setProperty("value", 3);  // no change, no signal
    EXPECT_EQ(root->property("valueSeen").toInt(), 3);
    EXPECT_EQ(root->property("valueSignals").toInt(), 1);

    led->setProperty("ledNum", 20);
    EXPECT_EQ(root->property("ledNumSignals").toInt(), 1);

    // A loaded look changes the value too.
    led->setProperty("configuration", kDataDir + QStringLiteral("/panel_look.json"));
    EXPECT_EQ(root->property("valueSeen").toInt(), 9);
    EXPECT_EQ(root->property("ledNumSignals").toInt(), 2);
    EXPECT_GE(root->property("looks").toInt(), 1);
}

enum class Pointer {
    Mouse,
    Touch
};

class PointerInput : public ::testing::TestWithParam<Pointer> {};

TEST_P(PointerInput, PressSetsTheValueAsInAWidget)
{
    Scene scene(R"(
        Item {
            property int changes: 0
            LedIndicator {
                id: led
                objectName: "led"
                x: 10; y: 10
                mouseControl: true
                value: 2
                onChanged: ++changes
            }
        })");
    ASSERT_TRUE(scene.Root()) << scene.Errors().toStdString();
    QQuickItem* led = scene.Led();
    const QPointF local(led->width() * 0.75, led->height() / 2);

    // The control on its own, pressed at the same point.
    HeadlessControl expected(int(led->width()), int(led->height()));
    expected.StartNew();
    expected.Control().SetMouseControl(true);
    expected.Control().SetValue(2);
    expected.Control().OnMouseDown(1, 0, float(local.x()), float(local.y()));
    expected.Control().OnMouseUp(1, 0, float(local.x()), float(local.y()));
    ASSERT_NE(expected.Control().Value(), 2);

    const QPoint point = led->mapToScene(local).toPoint();
    if (GetParam() == Pointer::Mouse) {
        QTest::mouseClick(&scene.Window(), Qt::LeftButton, {}, point);
    } else {
        const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
        QTest::touchEvent(&scene.Window(), device.get()).press(0, point);
        QTest::touchEvent(&scene.Window(), device.get()).release(0, point);
    }
    EXPECT_EQ(led->property("value").toInt(), expected.Control().Value());
    EXPECT_EQ(scene.Root()->property("changes").toInt(), 1);
    EXPECT_TRUE(led->hasActiveFocus());
}

INSTANTIATE_TEST_SUITE_P(Pointers, PointerInput, ::testing::Values(Pointer::Mouse, Pointer::Touch));

class KeyInput : public ::testing::TestWithParam<bool> {};

// Keys the handler leaves alone go on to the parent (a dialog's Escape).
TEST_P(KeyInput, KeysReachTheParentUnlessAHandlerTakesThem)
{
    const bool take = GetParam();
    Scene scene(QByteArray(R"(
        Item {
            property int escapes: 0
            property int lastKey: 0
            Keys.onEscapePressed: ++escapes
            LedIndicator {
                objectName: "led"
                mouseControl: true
                onKeyDown: (event) => { lastKey = event.key; if ()") +
                (take ? "true" : "false") + R"() event.key = 0 }
            }
        })");
    ASSERT_TRUE(scene.Root()) << scene.Errors().toStdString();
    scene.Led()->forceActiveFocus();
    ASSERT_TRUE(scene.Led()->hasActiveFocus());
    QTest::keyClick(&scene.Window(), Qt::Key_Escape);
    EXPECT_EQ(scene.Root()->property("lastKey").toInt(), 27);
    EXPECT_EQ(scene.Root()->property("escapes").toInt(), take ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(TakenOrNot, KeyInput, ::testing::Bool());

// A saved look through configuration draws what the tool draws from the
// same bag at the window's device pixel ratio, and a later change of value
// repaints to the same pixels.
TEST(LedIndicator, SavedLookDrawsAsTheToolDrawsIt)
{
    const double ratio = RunRatio();
    const QString bag = kDataDir + QStringLiteral("/panel_look.json");
    QFile file(bag);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray json = file.readAll();

    for (const QString& configuration :
         {QStringLiteral("panel_look.json"), QString::fromUtf8(json)}) {
        SCOPED_TRACE(configuration.left(20).toStdString());
        Scene scene(QByteArray("LedIndicator { objectName: \"led\"; x: 5; y: 7; configuration: ") +
                    QmlString(configuration) + " }");
        ASSERT_TRUE(scene.Root()) << scene.Errors().toStdString();
        QQuickItem* led = scene.Led();
        const QSize size(int(led->width()), int(led->height()));
        ASSERT_EQ(led->property("ledNum").toInt(), 16);
        ASSERT_EQ(scene.Window().effectiveDevicePixelRatio(), ratio);

        const QImage shown = scene.Grab(led);
        ASSERT_EQ(shown.size(), QSize(int(DeviceEdge(size.width(), ratio)),
                                      int(DeviceEdge(size.height(), ratio))));
        EXPECT_EQ(shown, ToolRendering(bag, size, ratio));

        led->setProperty("value", 3);
        QCoreApplication::processEvents();
        EXPECT_EQ(
            scene.Grab(led),
            ToolRendering(bag, size, ratio, {QStringLiteral("--set"), QStringLiteral("Value=3")}));
    }
}

TEST(LedIndicator, ConfigurationLoadsARecordOfAConfigurationLibrary)
{
    QTemporaryDir dir;
    const std::filesystem::path library = dir.filePath(QStringLiteral("looks.orv")).toStdString();
    HeadlessControl plain(298, 28);
    plain.StartNew();
    HeadlessControl look(298, 28);
    look.Control().ReadProperties(
        PropertyBag::Load((kDataDir + QStringLiteral("/panel_look.json")).toStdString()));
    CreateLibrary(library, CaptureControl(plain.Control()));
    AppendRecord(library, CaptureControl(look.Control()));

    struct Case {
        QString suffix;
        int ledNum;
    };
    for (const Case& c : {Case{QString(), 10}, Case{QStringLiteral("#1"), 16}}) {
        Scene scene("LedIndicator { objectName: \"led\"; ledNum: 4 }");
        ASSERT_TRUE(scene.Root()) << scene.Errors().toStdString();
        QQuickItem* led = scene.Led();
        led->setProperty("configuration",
                         QUrl::fromLocalFile(QString::fromStdString(library.string())).toString() +
                             c.suffix);
        EXPECT_EQ(led->property("ledNum").toInt(), c.ledNum) << c.suffix.toStdString();
        EXPECT_EQ(led->property("value").toInt(), c.ledNum == 16 ? 9 : 0);
    }
}

TEST(LedIndicator, ALookThatCannotBeLoadedIsReportedAndChangesNothing)
{
    for (const QString& configuration :
         {QStringLiteral("{ not json"), QStringLiteral("missing.json"),
          QStringLiteral("missing.orv#0"), QStringLiteral("https://example.com/look.json")}) {
        Scene scene("LedIndicator { objectName: \"led\"; ledNum: 4 }");
        ASSERT_TRUE(scene.Root()) << scene.Errors().toStdString();
        QQuickItem* led = scene.Led();
        QSignalSpy errors(led, SIGNAL(errorOccurred(QString)));
        led->setProperty("configuration", configuration);
        EXPECT_EQ(errors.count(), 1) << configuration.toStdString();
        EXPECT_EQ(led->property("ledNum").toInt(), 4) << configuration.toStdString();
    }
}

// A look loaded at run time sets every property; those QML binds show their
// bound value again at once, not when their inputs next change.
TEST(LedIndicator, BoundPropertiesKeepTheirBindingWhenALookLoads)
{
    Scene scene(R"(Item {
        id: root
        property string look: '{"LedNum": 10}'
        property int level: 5
        property color lit: "lime"
        LedIndicator {
            objectName: "led"
            configuration: root.look
            value: Math.round(root.level)
            styleOnColor: root.lit
        }
    })");
    ASSERT_TRUE(scene.Root()) << scene.Errors().toStdString();
    QQuickItem* led = scene.Led();
    ASSERT_EQ(led->property("value").toInt(), 5);
    scene.Root()->setProperty(
        "look", QStringLiteral(R"({"LedNum": 12, "Value": 0, "StyleOnColor0": 255})"));
    EXPECT_EQ(led->property("ledNum").toInt(), 12);  // the look loaded
    EXPECT_EQ(led->property("value").toInt(), 5);
    EXPECT_EQ(led->property("styleOnColor").value<QColor>(), QColor("lime"));
    // The bindings are still live: the next change of their inputs shows.
    scene.Root()->setProperty("level", 7);
    EXPECT_EQ(led->property("value").toInt(), 7);
    // A value assigned from script (no binding) takes the look's value.
    led->setProperty("ledWidth", 9);
    scene.Root()->setProperty("look", QStringLiteral(R"({"LedNum": 11, "LedWidth": 14})"));
    EXPECT_EQ(led->property("ledWidth").toInt(), 14);
    EXPECT_EQ(led->property("value").toInt(), 7);
}

// At a fractional device position the texture lands on the device pixel grid:
// the pixels are those of the same item at a whole position, frame lines and
// all, never a blend of two.
TEST(LedIndicator, FractionalPlacesDrawCrisp)
{
    const auto shown = [](const QByteArray& place) {
        Scene scene("Item { LedIndicator { objectName: \"led\"; " + place + " } }");
        EXPECT_TRUE(scene.Root()) << scene.Errors().toStdString();
        QQuickItem* led = scene.Led();
        const double ratio = scene.Window().effectiveDevicePixelRatio();
        const QPointF device = led->mapToScene(QPointF(0, 0)) * ratio;
        const QRect area(QPoint(int(std::round(device.x())), int(std::round(device.y()))),
                         QSize(int(DeviceEdge(int(led->width()), ratio)),
                               int(DeviceEdge(int(led->height()), ratio))));
        QImage image = scene.Window().grabWindow().copy(area).convertToFormat(QImage::Format_RGB32);
        image.setDevicePixelRatio(1.0);
        return image;
    };
    const QImage whole = shown("x: 5; y: 5");
    ASSERT_FALSE(whole.isNull());
    for (const QByteArray& place : {QByteArray("x: 5.5; y: 5"), QByteArray("x: 5; y: 5.25"),
                                    QByteArray("x: 5.5; y: 5.5"), QByteArray("x: 4.4; y: 5.6")}) {
        const QImage image = shown(place);
        EXPECT_EQ(image, whole) << place.toStdString();
        // The outer frame line keeps its one colour along the top edge.
        EXPECT_EQ(image.pixel(image.width() / 2, 0), whole.pixel(whole.width() / 2, 0));
    }
}

// With nothing connected to errorOccurred a mistake is printed as a warning on
// orvled.control, as Qt's own items print theirs; a handler takes it instead.
TEST(LedIndicator, UnheardMistakesArePrintedOnTheConsole)
{
    static QStringList printed;
    printed.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (type == QtWarningMsg && QByteArray(context.category) == "orvled.control") {
                printed << text;
            }
        });
    const QByteArray mistakes[] = {"configuration: '{ not json'", "configuration: 'missing.json'",
                                   "ledNum: 1e8", "Component.onCompleted: setLedStyle(99, 0)"};
    for (const QByteArray& mistake : mistakes) {
        for (const bool heard : {false, true}) {
            printed.clear();
            const QByteArray handler =
                heard ? "property string heard: ''; onErrorOccurred: message => heard = message; "
                      : "";
            Scene scene("LedIndicator { objectName: \"led\"; " + handler + mistake + " }");
            ASSERT_TRUE(scene.Root()) << scene.Errors().toStdString();
            if (heard) {
                EXPECT_TRUE(printed.isEmpty()) << mistake.toStdString();
                EXPECT_FALSE(scene.Led()->property("heard").toString().isEmpty());
            } else {
                ASSERT_EQ(printed.size(), 1) << mistake.toStdString();
                EXPECT_TRUE(printed.front().startsWith(QLatin1String("LedIndicator:")));
            }
        }
    }
    qInstallMessageHandler(previous);
}

TEST(LedIndicator, TheExampleDashboardLoads)
{
    QQmlEngine engine;
    QQmlComponent component(
        &engine, QUrl::fromLocalFile(QStringLiteral(ORV_EXAMPLES_DIR "/qml/dashboard.qml")));
    std::unique_ptr<QObject> window(component.create());
    ASSERT_TRUE(window) << component.errorString().toStdString();
    QList<int> ledNums;
    for (const QQuickItem* item : window->findChildren<QQuickItem*>()) {
        if (QByteArray(item->metaObject()->className()) == "orv::LedIndicator") {
            ledNums.push_back(item->property("ledNum").toInt());
        }
    }
    // The meter's 12 LEDs come from the bag file beside the example.
    EXPECT_EQ(ledNums, (QList<int>{12, 20, 8}));
}

// A QML binding to every property of the item follows it through writes,
// the pointer, keys, a load and a refresh.
TEST(LedIndicator, BindingsToEveryPropertyFollowItsValue)
{
    // One probe to list the item's own properties.
    Scene probe("LedIndicator { objectName: 'led' }");
    ASSERT_TRUE(probe.Root()) << probe.Errors().toStdString();
    const QMetaObject* meta = probe.Led()->metaObject();
    QByteArray mirrors;
    QList<QByteArray> names;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QByteArray name = meta->property(i).name();
        names << name;
        mirrors += "    property var b_" + name + ": led." + name + "\n";
    }
    Scene scene("Item {\n" + mirrors +
                "    LedIndicator { id: led; objectName: 'led'; width: 400; height: 40;\n"
                "        configuration: '{\"LedNum\":16,\"StyleNum\":2,\"CaptionNum\":1,"
                "\"CaptionText0\":\"A\",\"Value\":3}' }\n}");
    ASSERT_TRUE(scene.Root()) << scene.Errors().toStdString();
    QQuickItem* led = scene.Led();
    const auto check = [&](const char* what) {
        for (const QByteArray& name : names) {
            const QVariant bound = scene.Root()->property("b_" + name);
            const QVariant now = led->property(name);
            // QML holds an enum as its number.
            const bool isEnum = meta->property(meta->indexOfProperty(name)).isEnumType();
            EXPECT_EQ(isEnum ? QVariant(bound.toInt()) : bound,
                      isEnum ? QVariant(now.toInt()) : now)
                << what << ": the binding to " << name.constData() << " is stale";
        }
    };
    check("created");
    led->setProperty("borderWidth", 5);
    check("borderWidth");
    led->setProperty("styleID", 1);
    check("styleID moves the style properties");
    led->setProperty("styleOnColor", QColor(Qt::blue));
    check("styleOnColor");
    led->setProperty("captionText", QStringLiteral("B"));
    check("captionText");
    led->setProperty("valueMode", 1);
    check("valueMode");
    const QPoint centre = led->mapToScene(QPointF(100, 20)).toPoint();
    QTest::mouseClick(&scene.Window(), Qt::LeftButton, {}, centre);
    check("click");
    led->forceActiveFocus();
    QTest::keyClick(&scene.Window(), Qt::Key_A);
    check("key");
    led->setProperty("configuration", QStringLiteral(R"({"LedNum":5,"Value":2,"BorderWidth":2})"));
    check("load");
    QMetaObject::invokeMethod(led, "refresh");
    check("refresh");
}

// Each signal, with what makes the item emit it.
struct ItemDeleteCase {
    const char* name;
    const char* signal;
    std::function<void(Scene&, QQuickItem*)> trigger;
};

void ClickItem(Scene& scene, QQuickItem* led)
{
    QTest::mouseClick(&scene.Window(), Qt::LeftButton, {},
                      led->mapToScene(QPointF(100, 20)).toPoint());
}

const ItemDeleteCase kItemDeleteCases[] = {
    {"valueChangedBySetter", SIGNAL(valueChanged(int)),
     [](Scene&, QQuickItem* led) { led->setProperty("value", 5); }},
    {"valueChangedByClick", SIGNAL(valueChanged(int)), ClickItem},
    {"changedByClick", SIGNAL(changed()), ClickItem},
    {"controlChangedByRefresh", SIGNAL(controlChanged()),
     [](Scene&, QQuickItem* led) { QMetaObject::invokeMethod(led, "refresh"); }},
    {"borderWidthChanged", SIGNAL(borderWidthChanged(int)),
     [](Scene&, QQuickItem* led) { led->setProperty("borderWidth", 3); }},
    {"errorOccurred", SIGNAL(errorOccurred(QString)),
     [](Scene&, QQuickItem* led) {
         QMetaObject::invokeMethod(led, "setLedStyle", Q_ARG(int, 99), Q_ARG(int, 0));
     }},
    {"mousePressed", SIGNAL(mousePressed(int, int, QPointF)), ClickItem},
    {"keyDown", SIGNAL(keyDown(orv::LedKeyEvent*)),
     [](Scene& scene, QQuickItem* led) {
         led->forceActiveFocus();
         QTest::keyPress(&scene.Window(), Qt::Key_A);
     }},
};

// Deletes the item from a slot, at once.
class Killer : public QObject {
    Q_OBJECT
public:
    QPointer<QQuickItem> target;
public Q_SLOTS:
    void kill() { delete target.data(); }
};

class ItemDeleteInSlot : public testing::TestWithParam<ItemDeleteCase> {};

// The sanitizer build turns any use of the item after the slot into a failure.
TEST_P(ItemDeleteInSlot, TheItemMayBeDeletedFromItsOwnSignal)
{
    const ItemDeleteCase& c = GetParam();
    Scene scene("Item { LedIndicator { objectName: 'led'; width: 400; height: 40 } }");
    ASSERT_TRUE(scene.Root()) << scene.Errors().toStdString();
    Killer killer;
    killer.target = scene.Led();
    ASSERT_TRUE(QObject::connect(killer.target, c.signal, &killer, SLOT(kill())));
    c.trigger(scene, killer.target);
    EXPECT_TRUE(killer.target.isNull()) << c.name << " was not emitted";
    QCoreApplication::processEvents();
}

INSTANTIATE_TEST_SUITE_P(Signals, ItemDeleteInSlot, testing::ValuesIn(kItemDeleteCases),
                         [](const testing::TestParamInfo<ItemDeleteCase>& p) {
                             return std::string(p.param.name);
                         });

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
    // The software renderer draws the same pixels on every machine; the
    // placement test runs once more on OpenGL (ORV_QUICK_OPENGL), which
    // resamples a texture that is not on the device pixel grid.
    QQuickWindow::setGraphicsApi(qEnvironmentVariableIsEmpty("ORV_QUICK_OPENGL")
                                     ? QSGRendererInterface::Software
                                     : QSGRendererInterface::OpenGL);
    // QTest's pointer functions want a QApplication where widgets are linked.
    QApplication app(argc, argv);
    QGuiApplication::setPalette(orv::test::ClassicPalette());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "test_led_indicator.moc"
