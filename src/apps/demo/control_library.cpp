#include "apps/demo/control_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace orv::demo {

std::unique_ptr<ControlLibrary> ControlLibrary::Load(const QStringList& candidates)
{
    QStringList tried;
    for (const QString& path : candidates) {
        if (path.isEmpty()) {
            continue;
        }
        if (!QFileInfo::exists(path)) {
            tried << path + QStringLiteral(": no such file");
            continue;
        }
        std::unique_ptr<ControlLibrary> library(new ControlLibrary);
        library->library_.setFileName(path);
        if (!library->library_.load()) {
            tried << library->library_.errorString();
            continue;
        }
        const auto getClassObject = reinterpret_cast<DllGetClassObjectFunction>(
            library->library_.resolve("DllGetClassObject"));
        if (!getClassObject) {
            tried << path + QStringLiteral(": not a control library (no DllGetClassObject)");
            continue;
        }
        const std::int32_t result = getClassObject(kLedProgId, &library->factory_);
        if (result != kResultOk || !library->factory_) {
            tried << path + QStringLiteral(": does not serve %1 (result 0x%2)")
                                .arg(QLatin1String(kLedProgId))
                                .arg(quint32(result), 8, 16, QLatin1Char('0'));
            continue;
        }
        return library;
    }
    throw LibraryError("cannot load the LED control library:\n" + tried.join(u'\n').toStdString());
}

QStringList ControlLibrary::DefaultCandidates()
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    QStringList candidates{programDir.filePath(QStringLiteral("liborvled.so.3")),
                           programDir.filePath(QStringLiteral("liborvled.so")),
                           RegisteredLibrary(QLatin1String(kLedProgId))};
#ifdef ORVLED_BUILD_LIBRARY
    candidates << QStringLiteral(ORVLED_BUILD_LIBRARY);
#endif
    return candidates;
}

ControlObject* ControlLibrary::Create(QWidget* parent) { return factory_->CreateInstance(parent); }

std::int32_t Led::Value() const
{
    return object_->Automation().Invoke(dispid::Value, InvokeKind::Get).ToLong();
}

void Led::SetValue(std::int32_t value)
{
    object_->Automation().Invoke(dispid::Value, InvokeKind::Put, Variant::Long(value));
}

void Led::SetCaption(std::int32_t id, const QString& text)
{
    Dispatch& automation = object_->Automation();
    automation.Invoke(dispid::CaptionID, InvokeKind::Put, Variant::Long(id));
    automation.Invoke(dispid::CaptionText, InvokeKind::Put, Variant::String(text));
}

void Led::ShowAbout() { object_->Automation().Invoke(dispid::ShowAbout, InvokeKind::Method); }

}  // namespace orv::demo
