#pragma once

#include "common/orvled_export.h"
#include "platform/dispatch.h"
#include "platform/property_bag.h"

#include <QString>

#include <cstdint>

class QWidget;

namespace orv {

// What a program needs to use a control that it loads at run time instead of
// linking: the created object as its host sees it, the class factory that
// makes it, and the signatures of the library's four exported entry points.

///@{
/// Result codes of the entry points.
inline constexpr std::int32_t kResultOk = 0;
inline constexpr std::int32_t kResultFalse = 1;
inline constexpr std::int32_t kResultFail = std::int32_t(0x80004005u);
inline constexpr std::int32_t kResultInvalidArgument = std::int32_t(0x80070057u);
inline constexpr std::int32_t kResultClassNotAvailable = std::int32_t(0x80040111u);
///@}

///@{
/// The LED control's class, by name and by id.
inline constexpr char kLedProgId[] = "orvLED.LED";
inline constexpr char kLedClassId[] = "{6C3F0A52-5B1D-4E0B-9C4E-3D0E51ED0300}";
///@}

/// A created control, as its host uses it. It lives as long as its widget:
/// deleting the widget (or its parent) deletes the object.
class ORVLED_EXPORT ControlObject {
public:
    virtual ~ControlObject();

    /// The control's window, to place in the host's layout.
    virtual QWidget* Widget() = 0;
    /// The control's automation interface: its properties and methods.
    virtual Dispatch& Automation() = 0;
    ///@{
    /// Starts or stops delivering the control's events to `sink`.
    virtual void ConnectEvents(EventSink* sink) = 0;
    virtual void DisconnectEvents(EventSink* sink) = 0;
    ///@}
    ///@{
    /// Starts or stops telling `sink` of property changes.
    virtual void ConnectNotifications(PropertyNotifySink* sink) = 0;
    virtual void DisconnectNotifications(PropertyNotifySink* sink) = 0;
    ///@}

    ///@{
    /// Exactly one of these starts the control: new, or from a saved bag.
    virtual void InitNew() = 0;
    virtual void Load(const PropertyBag& bag) = 0;
    ///@}
    /// Writes the control's properties into `bag` (values at their default leave no entry).
    virtual void Save(PropertyBag& bag) = 0;
};

/// Makes the controls of one class; DllGetClassObject hands it out.
class ORVLED_EXPORT ClassFactory {
public:
    virtual ~ClassFactory();
    /// A new control whose widget is a child of `parent` (a window when null).
    virtual ControlObject* CreateInstance(QWidget* parent) = 0;
    /// Keeps the library loaded while locked, whatever objects exist.
    virtual void LockServer(bool lock) = 0;
};

extern "C" {
///@{
/// The entry points' types, for looking them up by name in a loaded library.
using DllGetClassObjectFunction = std::int32_t (*)(const char* classId, ClassFactory** factory);
using DllCanUnloadNowFunction = std::int32_t (*)();
using DllRegisterServerFunction = std::int32_t (*)();
using DllUnregisterServerFunction = std::int32_t (*)();
///@}
}

/// Where class registrations are kept: one JSON file in the user's
/// configuration folder, "orvled/classes.json", mapping each registered ProgID
/// to its class id and the absolute path of the library that serves it.
ORVLED_EXPORT QString RegistrationFile();
/// The library registered for `progId` (or a class id), or an empty string.
ORVLED_EXPORT QString RegisteredLibrary(const QString& progIdOrClassId);

}  // namespace orv
