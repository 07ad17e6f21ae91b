#include "binding_support.h"

#include <orvled/Failure>
#include <orvled/PropertyBag>
#include <library/record_transfer.h>  // public, but without a forwarding header yet

// The property sheet is not part of the public headers; the library exports
// it for its own plugins (common/orvled_export.h), as the Designer plugin
// uses it.
#include "control/led_presets.h"
#include "pages/property_page.h"
#include "pages/property_sheet.h"
#include "platform/services.h"

#include <QFileInfo>

#include <filesystem>
#include <stdexcept>

namespace orv::python {
namespace {

std::filesystem::path FsPath(const QString& path)
{
    return std::filesystem::path(path.toStdU16String());
}

std::size_t RecordIndex(int index)
{
    if (index < 0) {
        throw std::out_of_range("record index " + std::to_string(index) + " is negative");
    }
    return std::size_t(index);
}

// Runs a library operation; its failures other than the control's own
// become LibraryFailure, with the library's text.
template <typename Fn>
auto LibraryCall(Fn&& fn) -> decltype(fn())
{
    try {
        return fn();
    } catch (const Failure&) {
        throw;
    } catch (const std::out_of_range&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& failure) {
        throw LibraryFailure(failure.what());
    }
}

LibraryRecord Captured(Dispatch& control, const QString& description, const QString& notes)
{
    LibraryRecord record = CaptureControl(control);
    record.Description = description.toStdU16String();
    record.Notes = notes.toStdU16String();
    return record;
}

}  // namespace

int KeyCode::Value() const
{
    if (!value_) {
        throw ObjectGone("a key code is valid only while its signal is delivered");
    }
    return *value_;
}

void KeyCode::SetValue(int value)
{
    if (!value_) {
        throw ObjectGone("a key code is valid only while its signal is delivered");
    }
    *value_ = value;
}

KeySignals* KeySignals::Of(LedWidget& led)
{
    if (auto* existing = led.findChild<KeySignals*>(QString(), Qt::FindDirectChildrenOnly)) {
        return existing;
    }
    return new KeySignals(led);
}

KeySignals::KeySignals(LedWidget& led) : QObject(&led)
{
    // Each emission points the one KeyCode at the event's int and unpoints it
    // afterwards, so a Python reference kept past the slot cannot reach a
    // finished event.
    auto relay = [this](int* value, auto&& emitter) {
        code_.Point(value);
        try {
            emitter();
        } catch (...) {
            code_.Point(nullptr);
            throw;
        }
        code_.Point(nullptr);
    };
    connect(
        &led, &LedWidget::keyDown, this,
        [this, relay](int* value, Qt::KeyboardModifiers modifiers) {
            relay(value, [&] { Q_EMIT keyDown(&code_, modifiers); });
        },
        Qt::DirectConnection);
    connect(
        &led, &LedWidget::keyPressed, this,
        [this, relay](int* value) { relay(value, [&] { Q_EMIT keyPressed(&code_); }); },
        Qt::DirectConnection);
    connect(
        &led, &LedWidget::keyUp, this,
        [this, relay](int* value, Qt::KeyboardModifiers modifiers) {
            relay(value, [&] { Q_EMIT keyUp(&code_, modifiers); });
        },
        Qt::DirectConnection);
}

DispatchHandle::DispatchHandle(QObject* owner, Dispatch& target, std::function<bool()> alive)
    : owner_(owner), target_(&target), alive_(std::move(alive))
{}

bool DispatchHandle::IsAlive() const { return !owner_.isNull() && (!alive_ || alive_()); }

Dispatch& DispatchHandle::Target() const
{
    if (!IsAlive()) {
        throw ObjectGone("the control has been deleted");
    }
    return *target_;
}

const MemberInfo& MemberNamed(Dispatch& control, const QString& name)
{
    const QByteArray utf8 = name.toUtf8();
    const MemberInfo* member = control.FindMember(std::string_view(utf8.constData(), utf8.size()));
    if (!member) {
        throw Failure(FailureCode::NotSupported, utf8.toStdString());
    }
    return *member;
}

const MemberInfo& MemberWithId(Dispatch& control, DispId id)
{
    const MemberInfo* member = control.FindMember(id);
    if (!member) {
        throw Failure(FailureCode::NotSupported, "dispatch id " + std::to_string(id));
    }
    return *member;
}

void PutMember(Dispatch& control, const MemberInfo& member, const Variant& value)
{
    const bool byReference = !member.Can(InvokeKind::Put) && member.Can(InvokeKind::PutRef);
    control.Invoke(member.id, byReference ? InvokeKind::PutRef : InvokeKind::Put, value);
}

bool PanelHolds(LedPanel& panel, const LedControl& control)
{
    for (int i = 0; i < panel.controlCount(); ++i) {
        if (&panel.control(i) == &control) {
            return true;
        }
    }
    return false;
}

void SaveBag(ControlObject& control, const QString& path)
{
    PropertyBag bag;
    control.Save(bag);
    bag.Save(path.toStdString());
}

void LoadBag(ControlObject& control, const QString& path)
{
    // Read the whole file first: a file that is not a bag changes nothing.
    const PropertyBag bag = PropertyBag::Load(path.toStdString());
    control.Load(bag);
}

bool ShowPropertySheet(Dispatch& control, QWidget* parent)
{
    const std::unique_ptr<PropertySheet> sheet = MakeDesignSheet(PresetListEntries(), parent);
    sheet->SetSelectedControls({&control});
    return services::Dialogs().Exec(*sheet) == QDialog::Accepted;
}

QString Record::Description() const { return QString::fromStdU16String(record_.Description); }

QString Record::Notes() const { return QString::fromStdU16String(record_.Notes); }

QStringList LibraryFile::Descriptions() const
{
    return LibraryCall([this] {
        QStringList names;
        for (const LibraryRecord& record : ReadAllRecords(FsPath(path_))) {
            names << QString::fromStdU16String(record.Description);
        }
        return names;
    });
}

int LibraryFile::Count() const { return int(Descriptions().size()); }

Record LibraryFile::Read(int index) const
{
    return LibraryCall([&] { return Record(ReadRecord(FsPath(path_), RecordIndex(index))); });
}

void LibraryFile::Add(Dispatch& control, const QString& description, const QString& notes)
{
    const LibraryRecord record = Captured(control, description, notes);
    LibraryCall([&] {
        if (QFileInfo::exists(path_)) {
            AppendRecord(FsPath(path_), record);
        } else {
            CreateLibrary(FsPath(path_), record);
        }
    });
}

void LibraryFile::Replace(int index, Dispatch& control, const QString& description,
                          const QString& notes)
{
    const LibraryRecord record = Captured(control, description, notes);
    LibraryCall([&] { ReplaceRecord(FsPath(path_), RecordIndex(index), record); });
}

void LibraryFile::Remove(int index)
{
    LibraryCall([&] { DeleteRecord(FsPath(path_), RecordIndex(index)); });
}

void LibraryFile::Apply(int index, Dispatch& control) const
{
    ApplyToControl(control, Read(index).Data());
}

}  // namespace orv::python
