#include "liborvled/entry_points.h"

#include "faces/widgets/led_widget.h"
#include "pages/about_box.h"
#include "platform/file_access.h"
#include "platform/services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>
#include <cstring>

#include <dlfcn.h>

namespace orv {
namespace {

std::atomic<int> serverLocks{0};

// Wherever this library is loaded, a control's ShowAbout shows the pages'
// About box.
AboutBox aboutBox;
const services::Scoped<AboutBoxService> installedAboutBox(aboutBox);

class LedClassFactory final : public ClassFactory {
public:
    ControlObject* CreateInstance(QWidget* parent) override { return new LedWidget(parent); }
    void LockServer(bool lock) override { lock ? ++serverLocks : --serverLocks; }
};

bool IsLedClass(const char* classId)
{
    return classId && (QString::fromUtf8(classId).compare(QLatin1String(kLedProgId),
                                                          Qt::CaseInsensitive) == 0 ||
                       QString::fromUtf8(classId).compare(QLatin1String(kLedClassId),
                                                          Qt::CaseInsensitive) == 0);
}

// The file this code was loaded from.
QString ThisLibrary()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&DllGetClassObject), &info) == 0 || !info.dli_fname) {
        return {};
    }
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

QJsonObject ReadRegistrations()
{
    QFile file(RegistrationFile());
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QJsonDocument::fromJson(file.readAll()).object();
}

bool WriteRegistrations(const QJsonObject& classes)
{
    const QString path = RegistrationFile();
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        return false;
    }
    const QByteArray json = QJsonDocument(classes).toJson();
    try {
        WriteFileAtomically(QFile::encodeName(path).toStdString(),
                            std::string_view(json.constData(), std::size_t(json.size())));
        return true;
    } catch (const FileError&) {
        return false;
    }
}

}  // namespace
}  // namespace orv

extern "C" const char* OrvLedVersion() { return ORVLED_VERSION; }

extern "C" std::int32_t DllGetClassObject(const char* classId, orv::ClassFactory** factory)
{
    if (!factory) {
        return orv::kResultInvalidArgument;
    }
    *factory = nullptr;
    if (!orv::IsLedClass(classId)) {
        return orv::kResultClassNotAvailable;
    }
    static orv::LedClassFactory ledFactory;
    *factory = &ledFactory;
    return orv::kResultOk;
}

extern "C" std::int32_t DllCanUnloadNow()
{
    return orv::LedWidget::LiveCount() == 0 && orv::serverLocks.load() <= 0 ? orv::kResultOk
                                                                            : orv::kResultFalse;
}

extern "C" std::int32_t DllRegisterServer()
{
    const QString library = orv::ThisLibrary();
    if (library.isEmpty()) {
        return orv::kResultFail;
    }
    QJsonObject classes = orv::ReadRegistrations();
    classes.insert(QLatin1String(orv::kLedProgId),
                   QJsonObject{{QStringLiteral("clsid"), QLatin1String(orv::kLedClassId)},
                               {QStringLiteral("library"), library},
                               {QStringLiteral("description"),
                                QStringLiteral("ORV LED ActiveX Control 3.0")}});
    return orv::WriteRegistrations(classes) ? orv::kResultOk : orv::kResultFail;
}

extern "C" std::int32_t DllUnregisterServer()
{
    QJsonObject classes = orv::ReadRegistrations();
    if (!classes.contains(QLatin1String(orv::kLedProgId))) {
        return orv::kResultOk;
    }
    classes.remove(QLatin1String(orv::kLedProgId));
    return orv::WriteRegistrations(classes) ? orv::kResultOk : orv::kResultFail;
}
