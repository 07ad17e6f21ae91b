// The plugin as Designer and QUiLoader load it, from the build tree, and
// forms with a `configuration` drawn as `orvled render` draws the same bag.
#include "faces/widgets/led_widget.h"
#include "platform/image_surface.h"
#include "ui_designer_led_form.h"
#include "ui_leds_form.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QMetaProperty>
#include <QPluginLoader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUiLoader>
#include <QXmlStreamReader>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

namespace orv {
namespace {

QDesignerCustomWidgetInterface* LedInterface()
{
    static QPluginLoader loader(QStringLiteral(ORV_DESIGNER_PLUGIN));
    QObject* instance = loader.instance();
    if (!instance) {
        ADD_FAILURE() << loader.errorString().toStdString();
        return nullptr;
    }
    auto* collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(instance);
    if (!collection || collection->customWidgets().size() != 1) {
        ADD_FAILURE() << "the plugin is not a collection of one widget";
        return nullptr;
    }
    return collection->customWidgets().front();
}

QString ReadFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

QString DataPath(const char* name)
{
    return QStringLiteral(ORV_TEST_DATA_DIR "/") + QLatin1String(name);
}

// The attributes of the first `configuration` property's <string>, and its text.
QXmlStreamAttributes ConfigurationAttributes(const QString& ui, QString* text = nullptr)
{
    QXmlStreamReader reader(ui);
    bool inConfiguration = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement()) {
            continue;
        }
        if (reader.name() == u"property") {
            inConfiguration = reader.attributes().value(QLatin1String("name")) == u"configuration";
        } else if (inConfiguration && reader.name() == u"string") {
            QXmlStreamAttributes attributes = reader.attributes();
            const QString body = reader.readElementText();
            if (text) {
                *text = body;
            }
            return attributes;
        }
    }
    ADD_FAILURE() << "no configuration string";
    return {};
}

// What `orvled render` draws for the bag at `size` after `actions`.
QImage Rendered(const QString& bag, QSize size, const QStringList& actions = {})
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("render.png"));
    QProcess tool;
    QStringList args{QStringLiteral("render"), QStringLiteral("--bag"), bag,
                     QStringLiteral("--size"),
                     QStringLiteral("%1x%2").arg(size.width()).arg(size.height())};
    args << actions << QStringLiteral("--out") << out;
    tool.start(QStringLiteral(ORVLED_TOOL), args);
    EXPECT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    return QImage(out).convertToFormat(QImage::Format_RGB32);
}

QImage Drawn(const LedWidget& led)
{
    return led.BackingImage().image().convertToFormat(QImage::Format_RGB32);
}

// Equal pictures, or where the first difference is; `inset` pixels at the
// edges are left out.
testing::AssertionResult SamePixels(const QImage& a, const QImage& b, int inset = 0)
{
    if (a.size() != b.size()) {
        return testing::AssertionFailure() << "sizes " << a.width() << "x" << a.height() << " and "
                                           << b.width() << "x" << b.height();
    }
    for (int y = inset; y < a.height() - inset; ++y) {
        for (int x = inset; x < a.width() - inset; ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                return testing::AssertionFailure()
                       << "first difference at " << x << "," << y << ": " << std::hex
                       << a.pixel(x, y) << " and " << b.pixel(x, y);
            }
        }
    }
    return testing::AssertionSuccess();
}

TEST(DesignerPlugin, DescribesTheLedControlForTheWidgetBox)
{
    QDesignerCustomWidgetInterface* led = LedInterface();
    ASSERT_NE(led, nullptr);
    EXPECT_EQ(led->name(), "orv::LedWidget");
    EXPECT_EQ(led->group(), "Orvane LED");
    EXPECT_EQ(led->includeFile(), "<orvled/LedWidget>");
    EXPECT_FALSE(led->isContainer());
    EXPECT_FALSE(led->toolTip().isEmpty());
    EXPECT_FALSE(led->whatsThis().isEmpty());
    const QIcon icon = led->icon();
    ASSERT_FALSE(icon.isNull());
    for (int side : {16, 32}) {
        const QImage image = icon.pixmap(side, side).toImage();
        EXPECT_EQ(image.size(), QSize(side, side));
        // Lit lamps in the middle row, transparent above the frame.
        EXPECT_EQ(qAlpha(image.pixel(side / 2, 0)), 0);
        EXPECT_GT(qRed(image.pixel(side / 6, side / 2)), 200);
    }
}

TEST(DesignerPlugin, CreatesANewControl)
{
    QDesignerCustomWidgetInterface* plugin = LedInterface();
    ASSERT_NE(plugin, nullptr);
    QWidget parent;
    QWidget* widget = plugin->createWidget(&parent);
    auto* led = qobject_cast<LedWidget*>(widget);
    ASSERT_NE(led, nullptr) << "the plugin's class is the program's class";
    EXPECT_EQ(led->parentWidget(), &parent);
    LedWidget fresh;
    fresh.InitNew();
    EXPECT_EQ(led->configuration(), fresh.configuration());
}

TEST(DesignerPlugin, DomXmlIsOneLedWidgetWithItsConfigurationUntranslated)
{
    QDesignerCustomWidgetInterface* plugin = LedInterface();
    ASSERT_NE(plugin, nullptr);
    const QString xml = plugin->domXml();
    QXmlStreamReader reader(xml);
    QStringList widgets;
    QString stringProperty;  // how Designer is told to edit configuration
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement()) {
            continue;
        }
        const QXmlStreamAttributes attributes = reader.attributes();
        if (reader.name() == u"widget") {
            widgets << attributes.value(QLatin1String("class")).toString();
        } else if (reader.name() == u"stringpropertyspecification") {
            stringProperty = attributes.value(QLatin1String("name")).toString() + u' ' +
                             attributes.value(QLatin1String("notr")).toString() + u' ' +
                             attributes.value(QLatin1String("type")).toString();
        }
    }
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(widgets, QStringList{"orv::LedWidget"});
    EXPECT_EQ(stringProperty, "configuration true multiline");
    // The declaration only hides Designer's translatable box; the flag a
    // saved form carries comes from the string the new control starts with.
    const QXmlStreamAttributes initial = ConfigurationAttributes(xml);
    EXPECT_EQ(initial.value(QLatin1String("notr")), u"true");

    // The same XML as a form: QUiLoader makes a new control at the size that shows its LEDs.
    QUiLoader loader;
    loader.clearPluginPaths();
    loader.addPluginPath(QStringLiteral(ORV_PLUGIN_DIR "/designer"));
    QBuffer buffer;
    buffer.setData(xml.toUtf8());
    std::unique_ptr<QWidget> form(loader.load(&buffer));
    ASSERT_NE(form, nullptr) << loader.errorString().toStdString();
    auto* led = qobject_cast<LedWidget*>(form.get());
    ASSERT_NE(led, nullptr);
    EXPECT_EQ(led->size(), led->sizeHint());
}

// Each control of the form, and what `orvled render` draws for it.
struct FormCase {
    const char* name;
    QStringList actions;  // what the form sets after the configuration
};

class LedsForm : public testing::TestWithParam<FormCase> {};

const FormCase kFormCases[] = {
    {"ledBag", {}},
    // value and styleOnColor are written in the form after the configuration,
    // and win over the bag's.
    {"ledBagThenScalars", {"--set", "Value=4", "--set", "StyleOnColor=16711680"}},
    // Modes as Designer writes them (orv::LedWidget::Binary), which uic's code
    // must compile; the value comes after the count, as Designer writes it, so
    // 14 is not cut to the bag's twelve LEDs.
    {"ledModes",
     {"--set", "ValueMode=1", "--set", "LedNum=16", "--set", "OutLineStyle=1", "--set",
      "StyleShape=1", "--set", "Value=14"}},
};

TEST_P(LedsForm, QUiLoaderDrawsTheBagAsTheToolDoes)
{
    const FormCase& c = GetParam();
    QUiLoader loader;
    loader.clearPluginPaths();
    loader.addPluginPath(QStringLiteral(ORV_PLUGIN_DIR "/designer"));
    QFile file(QStringLiteral(ORV_TEST_DATA_DIR "/../leds_form.ui"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::unique_ptr<QWidget> form(loader.load(&file));
    ASSERT_NE(form, nullptr) << loader.errorString().toStdString();
    form->show();  // the controls take their size from the form when it is shown
    auto* led = form->findChild<LedWidget*>(QLatin1String(c.name));
    ASSERT_NE(led, nullptr);
    EXPECT_TRUE(SamePixels(Drawn(*led), Rendered(DataPath("rich.bag"), led->size(), c.actions)));
}

TEST_P(LedsForm, UicCodeDrawsTheBagAsTheToolDoes)
{
    const FormCase& c = GetParam();
    QWidget form;
    Ui::LedsForm ui;
    ui.setupUi(&form);
    form.show();
    auto* led = form.findChild<LedWidget*>(QLatin1String(c.name));
    ASSERT_NE(led, nullptr);
    EXPECT_TRUE(SamePixels(Drawn(*led), Rendered(DataPath("rich.bag"), led->size(), c.actions)));
}

INSTANTIATE_TEST_SUITE_P(Controls, LedsForm, testing::ValuesIn(kFormCases),
                         [](const testing::TestParamInfo<FormCase>& p) {
                             return std::string(p.param.name);
                         });

// A form made in Qt Designer itself (designer_led_form.ui): the LED dropped
// from the widget box, its configuration typed in the property editor, the
// modes, count, value, a colour and the font set there, the shape set in the
// task menu's sheet, then saved by Designer; reopened there, turned vertical,
// resized to suit and its inner line raised, and saved again.
QString DesignerFormPath() { return QStringLiteral(ORV_TEST_DATA_DIR "/../designer_led_form.ui"); }

// Every enum property of the control, as the designer set it.
struct EnumSetting {
    const char* property;
    const char* key;
};
constexpr EnumSetting kDesignerEnums[] = {
    {"sizeMode", "ByControl"},          {"valueMode", "Binary"},    {"orientation", "Vertical"},
    {"direction", "Backward"},          {"outLineStyle", "Raised"}, {"inLineStyle", "Raised"},
    {"styleShape", "RoundedRectangle"},
};

// The key of an enum property's value, or null.
const char* EnumKey(const QObject& object, const char* property)
{
    const QMetaObject* meta = object.metaObject();
    const QMetaProperty p = meta->property(meta->indexOfProperty(property));
    return p.isEnumType() ? p.enumerator().valueToKey(p.read(&object).toInt()) : nullptr;
}

void ExpectDesignerEnums(const LedWidget& led)
{
    for (const EnumSetting& e : kDesignerEnums) {
        EXPECT_STREQ(EnumKey(led, e.property), e.key) << e.property;
    }
}

// The text of each <enum> property of the form's LED, by property name.
QMap<QString, QString> LedEnumProperties(const QString& ui)
{
    QMap<QString, QString> enums;
    QXmlStreamReader reader(ui);
    bool inLed = false;
    QString property;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement()) {
            continue;
        }
        if (reader.name() == u"widget") {
            inLed = reader.attributes().value(QLatin1String("class")) == u"orv::LedWidget";
        } else if (reader.name() == u"property") {
            property = reader.attributes().value(QLatin1String("name")).toString();
        } else if (inLed && reader.name() == u"enum") {
            enums.insert(property, reader.readElementText());
        }
    }
    return enums;
}

TEST(DesignerSavedForm, SetsEveryEnumPropertyAwayFromItsDefault)
{
    const QMap<QString, QString> saved = LedEnumProperties(ReadFile(DesignerFormPath()));
    const LedWidget fresh;
    const QMetaObject& meta = LedWidget::staticMetaObject;
    int enumProperties = 0;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty p = meta.property(i);
        if (!p.isEnumType()) {
            continue;
        }
        ++enumProperties;
        const auto* setting =
            std::find_if(std::begin(kDesignerEnums), std::end(kDesignerEnums),
                         [&p](const EnumSetting& e) { return qstrcmp(e.property, p.name()) == 0; });
        ASSERT_NE(setting, std::end(kDesignerEnums)) << p.name() << " is not in the table";
        EXPECT_EQ(saved.value(QLatin1String(p.name())).toStdString(),
                  "orv::LedWidget::" + std::string(setting->key));
        EXPECT_STRNE(EnumKey(fresh, p.name()), setting->key) << p.name() << " left at its default";
    }
    EXPECT_EQ(enumProperties, static_cast<int>(std::size(kDesignerEnums)));
}

TEST(DesignerSavedForm, KeepsTheConfigurationUntranslatedAndFirst)
{
    const QString ui = ReadFile(DesignerFormPath());
    EXPECT_EQ(ConfigurationAttributes(ui).value(QLatin1String("notr")), u"true");
    // Designer writes the properties in declaration order: the bag first, the value last.
    QXmlStreamReader reader(ui);
    QStringList names;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"widget" &&
            reader.attributes().value(QLatin1String("class")) == u"orv::LedWidget") {
            while (!(reader.readNext() == QXmlStreamReader::EndElement &&
                     reader.name() == u"widget")) {
                if (reader.isStartElement() && reader.name() == u"property") {
                    names << reader.attributes().value(QLatin1String("name")).toString();
                    reader.skipCurrentElement();
                }
            }
        }
    }
    ASSERT_GE(names.size(), 3);
    EXPECT_EQ(names.at(1), "configuration") << names.join(u' ').toStdString();
    EXPECT_EQ(names.back(), "value");
}

// What the designer set, read back from a control the form built.
void ExpectDesignerSettings(const LedWidget& led)
{
    ExpectDesignerEnums(led);
    EXPECT_EQ(led.size(), QSize(40, 250));
    EXPECT_EQ(led.ledNum(), 16);
    EXPECT_EQ(led.value(), 14);  // not cut to the default ten LEDs
    EXPECT_EQ(led.styleNum(), 2);
    EXPECT_EQ(led.styleOffColor(), QColor(0, 64, 0));
    EXPECT_EQ(led.backColor(), QColor(192, 192, 192));
    EXPECT_EQ(led.ledFont().family(), "Liberation Sans");
    EXPECT_EQ(led.ledFont().pointSize(), 12);
    EXPECT_TRUE(led.ledFont().bold());
    EXPECT_EQ(led.captionTextAt(0), "ABC");
}

// The frame of a new control is drawn in system colours, which a widget
// takes from its palette and the tool from the classic table; the designer
// left it so. What lies inside the outline, border and inner line is the
// look's own.
constexpr int kDesignerFormFrame = 3;

// The inner line is the innermost ring of that frame: in whatever colours,
// a raised one is lit at the top and left and shaded at the bottom and right.
testing::AssertionResult InnerLineRaised(const QImage& image)
{
    const int in = kDesignerFormFrame - 1;
    const int midX = image.width() / 2;
    const int midY = image.height() / 2;
    const int left = image.pixelColor(in, midY).lightness();
    const int right = image.pixelColor(image.width() - 1 - in, midY).lightness();
    const int top = image.pixelColor(midX, in).lightness();
    const int bottom = image.pixelColor(midX, image.height() - 1 - in).lightness();
    if (left > right && top > bottom) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "lightness left " << left << ", right " << right
                                       << ", top " << top << ", bottom " << bottom;
}

// The bag the form holds, as `orvled render` reads it.
QString DesignerFormBag(const QTemporaryDir& dir)
{
    QString bag;
    ConfigurationAttributes(ReadFile(DesignerFormPath()), &bag);
    const QString path = dir.filePath(QStringLiteral("designer.bag"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bag.toUtf8());
    return path;
}

TEST(DesignerSavedForm, UicCodeSetsWhatTheDesignerSetAndDrawsTheBag)
{
    QWidget form;
    Ui::DesignerLedForm ui;
    ui.setupUi(&form);
    form.show();
    ASSERT_NE(ui.led, nullptr);
    ExpectDesignerSettings(*ui.led);
    // The flat properties agree with the bag: the tool draws the bag alone.
    QTemporaryDir dir;
    const QImage rendered = Rendered(DesignerFormBag(dir), ui.led->size());
    EXPECT_TRUE(SamePixels(Drawn(*ui.led), rendered, kDesignerFormFrame));
    EXPECT_TRUE(InnerLineRaised(Drawn(*ui.led)));
    EXPECT_TRUE(InnerLineRaised(rendered));
    // An untranslated configuration is no part of retranslateUi(): a language
    // change leaves the running control alone.
    ui.led->setValue(3);
    ui.retranslateUi(&form);
    EXPECT_EQ(ui.led->value(), 3);
    EXPECT_EQ(ui.led->ledNum(), 16);
}

TEST(DesignerSavedForm, QUiLoaderSetsWhatTheDesignerSet)
{
    QUiLoader loader;
    loader.clearPluginPaths();
    loader.addPluginPath(QStringLiteral(ORV_PLUGIN_DIR "/designer"));
    QFile file(DesignerFormPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::unique_ptr<QWidget> form(loader.load(&file));
    ASSERT_NE(form, nullptr) << loader.errorString().toStdString();
    form->show();
    auto* led = form->findChild<LedWidget*>(QStringLiteral("led"));
    ASSERT_NE(led, nullptr);
    ExpectDesignerSettings(*led);
    QTemporaryDir dir;
    const QImage rendered = Rendered(DesignerFormBag(dir), led->size());
    EXPECT_TRUE(SamePixels(Drawn(*led), rendered, kDesignerFormFrame));
    EXPECT_TRUE(InnerLineRaised(Drawn(*led)));
    EXPECT_TRUE(InnerLineRaised(rendered));
}

// The enums Designer wrote, qualified by the class, are read by QUiLoader on
// their own: with the bag taken out, the flat properties alone set them.
TEST(DesignerSavedForm, QUiLoaderReadsTheEnumsWithoutTheBag)
{
    QString ui = ReadFile(DesignerFormPath());
    const qsizetype before = ui.size();
    ui.remove(QRegularExpression(QStringLiteral(R"(<property name="configuration">.*?</property>)"),
                                 QRegularExpression::DotMatchesEverythingOption));
    ASSERT_LT(ui.size(), before);
    QUiLoader loader;
    loader.clearPluginPaths();
    loader.addPluginPath(QStringLiteral(ORV_PLUGIN_DIR "/designer"));
    QByteArray bytes = ui.toUtf8();
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    std::unique_ptr<QWidget> form(loader.load(&buffer));
    ASSERT_NE(form, nullptr) << loader.errorString().toStdString();
    auto* led = form->findChild<LedWidget*>(QStringLiteral("led"));
    ASSERT_NE(led, nullptr);
    ExpectDesignerEnums(*led);
}

TEST(LedConfiguration, ReadsAsWhatWritePropertiesWrites)
{
    LedWidget led;
    led.setConfiguration(ReadFile(DataPath("rich.bag")));
    PropertyBag bag;
    led.Save(bag);
    EXPECT_EQ(led.configuration(), QString::fromUtf8(bag.ToJson()));
    EXPECT_EQ(led.ledNum(), 12);
    EXPECT_EQ(led.captionTextAt(0), "ABC");
}

TEST(LedConfiguration, TextThatIsNotABagIsReportedAndChangesNothing)
{
    LedWidget led;
    led.setConfiguration(ReadFile(DataPath("rich.bag")));
    const QString before = led.configuration();
    QStringList errors;
    QObject::connect(&led, &LedWidget::errorOccurred, [&errors](const QString& e) { errors << e; });
    for (const char* text : {"", "{\"LedNum\": ", "[1, 2]"}) {
        led.setConfiguration(QLatin1String(text));
    }
    EXPECT_EQ(errors.size(), 3);
    EXPECT_EQ(led.configuration(), before);
}

}  // namespace
}  // namespace orv
