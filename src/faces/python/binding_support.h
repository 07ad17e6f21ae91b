#pragma once

// What the Python module needs beyond the library's own classes: handles
// that outlive the objects they point at safely, the library file by path,
// and bag files. Plain C++ over the public headers; the .sip files wrap it.
#include <orvled/Dispatch>
#include <orvled/LedPanel>
#include <orvled/LedWidget>
#include <orvled/LibraryFile>

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace orv::python {

// The object a handle points at has been deleted (from Python or from C++).
class ObjectGone : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file operation on a configuration library failed; what() names the file.
class LibraryFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A key code or character a key signal passes by reference. Valid only while
// the signal is being delivered; afterwards reading or setting it raises.
class KeyCode {
public:
    int Value() const;
    void SetValue(int value);
    void Point(int* value) noexcept { value_ = value; }

private:
    int* value_ = nullptr;
};

// LedWidget's key signals with a KeyCode in place of the int pointer, which
// Python cannot take: keyDown, keyPressed and keyUp, delivered directly, so
// a slot that sets the code to 0 keeps the key from the parent as in C++.
// One per widget, its child.
class KeySignals : public QObject {
    Q_OBJECT

public:
    static KeySignals* Of(LedWidget& led);

Q_SIGNALS:
    void keyDown(orv::python::KeyCode* keyCode, Qt::KeyboardModifiers modifiers);
    void keyPressed(orv::python::KeyCode* keyAscii);
    void keyUp(orv::python::KeyCode* keyCode, Qt::KeyboardModifiers modifiers);

private:
    explicit KeySignals(LedWidget& led);
    KeyCode code_;
};

// The automation interface of a control owned by a widget or a panel. A
// Python program may keep the handle after the widget is gone, so every use
// asks first whether the control is still there.
class DispatchHandle {
public:
    DispatchHandle(QObject* owner, Dispatch& target, std::function<bool()> alive = {});

    // The control; ObjectGone when its owner or the control itself is gone.
    Dispatch& Target() const;
    bool IsAlive() const;

private:
    QPointer<QObject> owner_;
    Dispatch* target_;
    std::function<bool()> alive_;
};

// The member named `name` (any letter case) or with dispatch id `id`;
// Failure(NotSupported) when there is none, as a late-bound call reports it.
const MemberInfo& MemberNamed(Dispatch& control, const QString& name);
const MemberInfo& MemberWithId(Dispatch& control, DispId id);

// Put, or PutRef for a member that takes its value by reference only (pictures, fonts).
void PutMember(Dispatch& control, const MemberInfo& member, const Variant& value);

// True when `control` is still one of the panel's controls.
bool PanelHolds(LedPanel& panel, const LedControl& control);

// Bag files (the JSON file form of PropertyBag).
void SaveBag(ControlObject& control, const QString& path);
void LoadBag(ControlObject& control, const QString& path);

// Shows the control's property sheet modally, as the tool's design window
// does; true when it was closed with OK.
bool ShowPropertySheet(Dispatch& control, QWidget* parent);

// One record of a library, as read.
class Record {
public:
    explicit Record(LibraryRecord record) : record_(std::move(record)) {}
    QString Description() const;
    QString Notes() const;
    const LibraryRecord& Data() const noexcept { return record_; }

private:
    LibraryRecord record_;
};

// A configuration library (.orv) by path. Every failure is a LibraryFailure
// naming the file, except a failing property write while applying, which
// stays the control's Failure.
class LibraryFile {
public:
    explicit LibraryFile(const QString& path) : path_(path) {}
    QString Path() const { return path_; }

    // The records' descriptions in file order; none for a missing file.
    QStringList Descriptions() const;
    int Count() const;
    Record Read(int index) const;
    // Appends the control's configuration, creating the file when it is missing.
    void Add(Dispatch& control, const QString& description, const QString& notes);
    void Replace(int index, Dispatch& control, const QString& description, const QString& notes);
    void Remove(int index);
    // Writes record `index` into the control.
    void Apply(int index, Dispatch& control) const;

private:
    QString path_;
};

}  // namespace orv::python
