// The plugin as Designer and QUiLoader load it, from the build tree, and
// forms with a `configuration` drawn as `orvled render` draws the same bag.
#include "faces/widgets/led_widget.h"
#include "platform/image_surface.h"
#include "ui_leds_form.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPluginLoader>
#include <QProcess>
#include <QTemporaryDir>
#include <QUiLoader>
#include <QXmlStreamReader>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <memory>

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

// Equal pictures, or where the first difference is.
testing::AssertionResult SamePixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) {
        return testing::AssertionFailure() << "sizes " << a.width() << "x" << a.height() << " and "
                                           << b.width() << "x" << b.height();
    }
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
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
