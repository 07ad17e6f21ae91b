#include "platform/component.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace orv {

ControlObject::~ControlObject() = default;
ClassFactory::~ClassFactory() = default;

QString RegistrationFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/orvled/classes.json");
}

QString RegisteredLibrary(const QString& progIdOrClassId)
{
    QFile file(RegistrationFile());
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QJsonObject classes = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = classes.begin(); it != classes.end(); ++it) {
        const QJsonObject entry = it.value().toObject();
        if (it.key() == progIdOrClassId ||
            entry.value(QStringLiteral("clsid")).toString() == progIdOrClassId) {
            return entry.value(QStringLiteral("library")).toString();
        }
    }
    return {};
}

}  // namespace orv
