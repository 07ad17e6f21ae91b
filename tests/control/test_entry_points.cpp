// A program that does not link the control library: it loads it at run time,
// creates the control by class and drives it only through its dispatch
// interface, events and window notifications.
#include "platform/component.h"

#include <QLibrary>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace orv {
namespace {

struct ChangeCounter final : EventSink {
    std::vector<std::string> events;
    void OnEvent(const EventInfo& event, std::span<Variant>) override
    {
        events.emplace_back(event.name);
    }
};

class LoadedLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        library.setFileName(QStringLiteral(ORVLED_LIBRARY));
        ASSERT_TRUE(library.load()) << library.errorString().toStdString();
        getClassObject =
            reinterpret_cast<DllGetClassObjectFunction>(library.resolve("DllGetClassObject"));
        canUnloadNow =
            reinterpret_cast<DllCanUnloadNowFunction>(library.resolve("DllCanUnloadNow"));
        registerServer =
            reinterpret_cast<DllRegisterServerFunction>(library.resolve("DllRegisterServer"));
        unregisterServer =
            reinterpret_cast<DllUnregisterServerFunction>(library.resolve("DllUnregisterServer"));
        ASSERT_TRUE(getClassObject && canUnloadNow && registerServer && unregisterServer);
    }

    QLibrary library;
    DllGetClassObjectFunction getClassObject = nullptr;
    DllCanUnloadNowFunction canUnloadNow = nullptr;
    DllRegisterServerFunction registerServer = nullptr;
    DllUnregisterServerFunction unregisterServer = nullptr;
};

// What a program finds by name: the C entry points, and nothing of the
// library's insides (here the rounding every layer uses, _ZN3orv11RoundToLongEd).
TEST_F(LoadedLibrary, ExportsItsEntryPointsOnly)
{
    for (const char* name : {"OrvLedVersion", "DllGetClassObject", "DllCanUnloadNow",
                             "DllRegisterServer", "DllUnregisterServer", "OrvLedCreatePanel"}) {
        EXPECT_NE(library.resolve(name), nullptr) << name;
    }
    EXPECT_EQ(library.resolve("_ZN3orv11RoundToLongEd"), nullptr);
}

TEST_F(LoadedLibrary, CreatesTheControlByClassAndDrivesItByDispatchId)
{
    ClassFactory* factory = nullptr;
    ASSERT_EQ(getClassObject("orvLED.LED", &factory), kResultOk);
    ASSERT_NE(factory, nullptr);

    QWidget window;
    window.resize(320, 60);
    ControlObject* led = factory->CreateInstance(&window);
    ASSERT_NE(led, nullptr);
    EXPECT_EQ(canUnloadNow(), kResultFalse);

    // Handed a saved bag, as a form hands each of its controls.
    PropertyBag bag;
    bag.Write("LedNum", Variant::Long(8), Variant());
    led->Load(bag);
    led->Widget()->setGeometry(0, 0, 298, 28);
    window.show();
    QCoreApplication::processEvents();

    ChangeCounter counter;
    led->ConnectEvents(&counter);
    Dispatch& automation = led->Automation();
    automation.Invoke(0x68030014, InvokeKind::Put, Variant::Long(3));
    EXPECT_EQ(automation.Invoke(0x68030014, InvokeKind::Get), Variant::Long(3));
    EXPECT_TRUE(counter.events.empty());  // setting Value raises nothing

    // A press on the sixth cell sets Value 6 and raises Change first.
    QTest::mouseClick(led->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(4 + 5 * 30 + 10, 14));
    EXPECT_EQ(automation.Invoke(0x68030014, InvokeKind::Get), Variant::Long(6));
    ASSERT_GE(counter.events.size(), 2u);
    EXPECT_EQ(counter.events[0], "Change");
    EXPECT_EQ(counter.events[1], "MouseDown");
    led->DisconnectEvents(&counter);

    PropertyBag saved;
    led->Save(saved);
    EXPECT_EQ(saved.Read("Value", Variant()), Variant::Long(6));

    delete led->Widget();
    EXPECT_EQ(canUnloadNow(), kResultOk);
    factory->LockServer(true);
    EXPECT_EQ(canUnloadNow(), kResultFalse);
    factory->LockServer(false);
}

TEST_F(LoadedLibrary, OtherClassesAreNotAvailable)
{
    ClassFactory* factory = reinterpret_cast<ClassFactory*>(&factory);
    EXPECT_EQ(getClassObject("orvLED.Other", &factory), kResultClassNotAvailable);
    EXPECT_EQ(factory, nullptr);
    EXPECT_EQ(getClassObject(kLedClassId, &factory), kResultOk);
    EXPECT_EQ(getClassObject("orvled.led", nullptr), kResultInvalidArgument);
}

TEST_F(LoadedLibrary, RegistrationRecordsTheLibraryAndKeepsOtherEntries)
{
    QTemporaryDir config;
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QDir().mkpath(config.path() + QStringLiteral("/orvled"));
    QFile other(RegistrationFile());
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write(R"({"other.Thing": {"clsid": "{1}", "library": "/x.so"}})");
    other.close();

    EXPECT_EQ(registerServer(), kResultOk);
    const QString registered = RegisteredLibrary(QStringLiteral("orvLED.LED"));
    EXPECT_EQ(QFileInfo(registered).canonicalFilePath(),
              QFileInfo(QStringLiteral(ORVLED_LIBRARY)).canonicalFilePath());
    EXPECT_EQ(RegisteredLibrary(QLatin1String(kLedClassId)), registered);
    EXPECT_EQ(RegisteredLibrary(QStringLiteral("other.Thing")), QStringLiteral("/x.so"));

    EXPECT_EQ(unregisterServer(), kResultOk);
    EXPECT_TRUE(RegisteredLibrary(QStringLiteral("orvLED.LED")).isEmpty());
    EXPECT_EQ(RegisteredLibrary(QStringLiteral("other.Thing")), QStringLiteral("/x.so"));
    EXPECT_EQ(unregisterServer(), kResultOk);
    qputenv("XDG_CONFIG_HOME", previous);
}

}  // namespace
}  // namespace orv
