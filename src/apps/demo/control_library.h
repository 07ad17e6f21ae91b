#pragma once

#include "platform/component.h"

#include <QLibrary>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <stdexcept>

class QWidget;

namespace orv::demo {

// The control library could not be loaded; what() lists every place tried.
class LibraryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The LED control library, loaded at run time and kept loaded for the rest of
// the program. Controls are created by class through its class factory.
class ControlLibrary {
public:
    // Loads the first library in `candidates` that serves orvLED.LED.
    static std::unique_ptr<ControlLibrary> Load(const QStringList& candidates);
    // Where Vitrina looks: beside the program, the registered library, then
    // the build tree's.
    static QStringList DefaultCandidates();

    QString Path() const { return library_.fileName(); }

    // A new control whose widget is a child of `parent`.
    ControlObject* Create(QWidget* parent);

private:
    ControlLibrary() = default;

    QLibrary library_;
    ClassFactory* factory_ = nullptr;
};

// The members the main window uses, by dispatch id.
namespace dispid {
inline constexpr DispId ShowAbout = -552;
inline constexpr DispId Value = 0x68030014;
inline constexpr DispId CaptionID = 0x68030005;
inline constexpr DispId CaptionText = 0x68030004;
}  // namespace dispid

// A created control as the main window drives it.
class Led {
public:
    explicit Led(ControlObject* object) : object_(object) {}

    ControlObject& Object() const { return *object_; }
    QWidget* Widget() const { return object_->Widget(); }

    std::int32_t Value() const;
    void SetValue(std::int32_t value);
    // Selects caption `id`, then sets its text.
    void SetCaption(std::int32_t id, const QString& text);
    void ShowAbout();

private:
    ControlObject* object_;
};

}  // namespace orv::demo
