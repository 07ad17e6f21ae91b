#include "apps/demo/saved_form.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The form is a resource of a static library, which the linker keeps only
// when something refers to it.
static void InitFormResource() { Q_INIT_RESOURCE(vitrina); }

namespace orv::demo {
namespace {

int RequireInt(const QJsonObject& object, const char* key, int at)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isDouble()) {
        throw FormError("saved form: control " + std::to_string(at) + " has no number '" + key +
                        "'");
    }
    return value.toInt();
}

}  // namespace

std::vector<SavedControl> ReadSavedForm(const QByteArray& json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        throw FormError("saved form: at offset " + std::to_string(error.offset) + ": " +
                        error.errorString().toStdString());
    }
    const QJsonValue list = document.object().value(QStringLiteral("controls"));
    if (!list.isArray()) {
        throw FormError("saved form: no list of controls");
    }
    std::vector<SavedControl> controls;
    int at = 0;
    for (const QJsonValue& item : list.toArray()) {
        const QJsonObject object = item.toObject();
        SavedControl control;
        control.name = object.value(QStringLiteral("name")).toString();
        if (control.name.isEmpty()) {
            throw FormError("saved form: control " + std::to_string(at) + " has no name");
        }
        control.index = object.value(QStringLiteral("index")).toInt(-1);
        control.parent = object.value(QStringLiteral("parent")).toString();
        control.twips = QRect(RequireInt(object, "left", at), RequireInt(object, "top", at),
                              RequireInt(object, "width", at), RequireInt(object, "height", at));
        try {
            control.bag =
                PropertyBag::FromJson(QJsonDocument(object.value(QStringLiteral("bag")).toObject())
                                          .toJson(QJsonDocument::Compact));
        } catch (const BagError& e) {
            throw FormError("saved form: bag of " + control.name.toStdString() + ": " + e.what());
        }
        controls.push_back(std::move(control));
        ++at;
    }
    return controls;
}

QByteArray MainWindowForm()
{
    InitFormResource();
    QFile file(QStringLiteral(":/vitrina/saved_form.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        throw FormError("the main window's saved form is missing from the program");
    }
    return file.readAll();
}

}  // namespace orv::demo
