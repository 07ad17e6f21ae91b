#include "apps/designer/led_sheet_edit.h"

#include "control/led_presets.h"
#include "faces/widgets/led_widget.h"
#include "apps/designer/designer_texts.h"
#include "pages/property_page.h"
#include "pages/property_sheet.h"
#include "platform/font.h"
#include "platform/services.h"

#include <QCoreApplication>
#include <QDesignerFormEditorInterface>
#include <QDesignerFormWindowCursorInterface>
#include <QDesignerFormWindowInterface>
#include <QDesignerPropertySheetExtension>
#include <QExtensionManager>
#include <QMetaProperty>
#include <QPixmap>
#include <QPushButton>

#include <exception>

namespace orv::designer {
namespace {

// A put the pages made on the draft.
struct RecordedPut {
    DispId id;
    InvokeKind kind;
    Variant value;
};

// A font handed to a control becomes that control's own object, so every
// control the put is replayed on gets a copy.
Variant Detached(const Variant& value)
{
    if (value.Type() == VarType::Font && value.ToFont()) {
        return Variant::Font(std::make_shared<Font>(*value.ToFont()));
    }
    return value;
}

// Forwards to the draft and records every put that the draft took.
class RecordingDispatch final : public Dispatch {
public:
    explicit RecordingDispatch(Dispatch& target) : target_(target) {}

    std::size_t MemberCount() const override { return target_.MemberCount(); }
    const MemberInfo& MemberAt(std::size_t slot) const override { return target_.MemberAt(slot); }

    Variant Invoke(DispId id, InvokeKind kind, const Variant& value) override
    {
        Variant result = target_.Invoke(id, kind, value);
        if (kind == InvokeKind::Put || kind == InvokeKind::PutRef) {
            puts.push_back({id, kind, Detached(value)});
            if (onPut) {
                onPut();
            }
        }
        return result;
    }

    std::vector<RecordedPut> puts;
    std::function<void()> onPut;

private:
    Dispatch& target_;
};

// The count setters' message boxes were seen once, on the draft; replaying
// the put on the other controls stays quiet.
class QuietMessages final : public MessageBoxService {
public:
    MessageResult Show(const QString&, const QString&, MessageIcon, MessageButtons) override
    {
        return MessageResult::Ok;
    }
};

// A hidden control in the state of `source`: same bag, size, palette and font.
std::unique_ptr<LedWidget> CopyOf(LedWidget& source)
{
    auto copy = std::make_unique<LedWidget>();
    copy->setPalette(source.palette());
    copy->setFont(source.font());
    copy->resize(source.size());
    PropertyBag bag;
    source.Save(bag);
    copy->Load(bag);
    return copy;
}

bool SameValue(const QMetaProperty& property, const QVariant& a, const QVariant& b)
{
    if (property.isEnumType()) {
        return a.toInt() == b.toInt();
    }
    return a == b;
}

// A colour the control stores as a system colour (&H800000xx&).
bool IsSystemColour(LedWidget& control, const QMetaProperty& property)
{
    QByteArray member(property.name());
    member[0] = char(std::toupper(static_cast<unsigned char>(member[0])));
    try {
        return (std::uint32_t(control.Control().Get(member.toStdString()).ToLong()) &
                0x80000000u) != 0;
    } catch (const std::exception&) {
        return false;
    }
}

// The flat properties whose value differs between `before` and `after`.
// Pictures travel only in the bag: Designer keeps picture properties as
// resource paths and would store an empty one over the bag's picture. A
// system colour, too, stays in the bag; written flat it would become the
// RGB colour the palette gives it today.
std::vector<PropertyWrite> ChangedFlatProperties(LedWidget& before, LedWidget& after)
{
    std::vector<PropertyWrite> writes;
    const QMetaObject& meta = LedWidget::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const QByteArray name(property.name());
        if (name == "configuration" || !property.isWritable() || !property.isDesignable() ||
            property.metaType().id() == QMetaType::QPixmap) {
            continue;
        }
        const QVariant next = property.read(&after);
        if (SameValue(property, property.read(&before), next)) {
            continue;
        }
        if (property.metaType().id() == QMetaType::QColor && IsSystemColour(after, property)) {
            continue;
        }
        writes.push_back({&before, QString::fromLatin1(name), next});
    }
    return writes;
}

// The new configuration as the form's property sheet holds it. Designer
// keeps a string property's translatable flag in the value it stores, and a
// plain QString written through the cursor replaces that value with a new,
// translatable one: the saved form would then hold the bag as a text for
// translators, applied by retranslateUi() after every other property. The
// sheet's own value, read while the control shows the new bag, carries the
// flag with the new text; the control goes back to its bag before the cursor
// writes, so that Undo returns to it.
QVariant SheetConfiguration(QDesignerFormWindowInterface* form, LedWidget& control,
                            const QString& configuration)
{
    QDesignerFormEditorInterface* core = form ? form->core() : nullptr;
    auto* sheet =
        core && core->extensionManager()
            ? qt_extension<QDesignerPropertySheetExtension*>(core->extensionManager(), &control)
            : nullptr;
    const int index = sheet ? sheet->indexOf(QStringLiteral("configuration")) : -1;
    if (index < 0) {
        return configuration;
    }
    const QString before = control.configuration();
    control.setConfiguration(configuration);
    QVariant value = sheet->property(index);
    control.setConfiguration(before);
    return value;
}

}  // namespace

struct SheetEdit::Private {
    Private(std::vector<LedWidget*> targets, QDesignerFormWindowCursorInterface& c)
        : controls(std::move(targets)), cursor(c), draft(CopyOf(*controls.front())),
          recorder(draft->Control())
    {}

    std::vector<LedWidget*> controls;
    QDesignerFormWindowCursorInterface& cursor;
    std::unique_ptr<LedWidget> draft;
    RecordingDispatch recorder;
};

SheetEdit::SheetEdit(std::vector<LedWidget*> controls, QDesignerFormWindowCursorInterface& cursor)
    : d(std::make_unique<Private>(std::move(controls), cursor))
{}

SheetEdit::~SheetEdit() = default;

Dispatch& SheetEdit::Draft() { return d->recorder; }

bool SheetEdit::Pending() const { return !d->recorder.puts.empty(); }

void SheetEdit::OnEdit(std::function<void()> callback) { d->recorder.onPut = std::move(callback); }

std::vector<PropertyWrite> SheetEdit::PlannedWrites() const
{
    std::vector<PropertyWrite> writes;
    if (d->recorder.puts.empty()) {
        return writes;
    }
    QuietMessages quiet;
    const services::Scoped<MessageBoxService> scope(quiet);
    for (LedWidget* control : d->controls) {
        const std::unique_ptr<LedWidget> edited = CopyOf(*control);
        for (const RecordedPut& put : d->recorder.puts) {
            try {
                edited->Control().Invoke(put.id, put.kind, Detached(put.value));
            } catch (const std::exception&) {
                // Refused here as a page's own put may be: the control keeps its value.
            }
        }
        const QString configuration = edited->configuration();
        if (configuration == control->configuration()) {
            continue;
        }
        writes.push_back({control, QStringLiteral("configuration"), configuration});
        for (PropertyWrite& write : ChangedFlatProperties(*control, *edited)) {
            writes.push_back(std::move(write));
        }
    }
    return writes;
}

void SheetEdit::Commit()
{
    const std::vector<PropertyWrite> writes = PlannedWrites();
    d->recorder.puts.clear();
    if (writes.empty()) {
        return;
    }
    QDesignerFormWindowInterface* form = d->cursor.formWindow();
    if (form) {
        form->beginCommand(EditCommandText());
    }
    for (const PropertyWrite& write : writes) {
        auto* control = qobject_cast<LedWidget*>(write.widget);
        const QVariant value = control && write.name == QLatin1String("configuration")
                                   ? SheetConfiguration(form, *control, write.value.toString())
                                   : write.value;
        d->cursor.setWidgetProperty(write.widget, write.name, value);
    }
    if (form) {
        form->endCommand();
    }
}

std::unique_ptr<PropertySheet> MakeLedSheet(QWidget* parent)
{
    return MakeDesignSheet(PresetListEntries(), parent);
}

void EditWithSheet(const std::vector<LedWidget*>& controls,
                   QDesignerFormWindowCursorInterface& cursor, QWidget* parent,
                   const std::function<void(PropertySheet&)>& run)
{
    if (controls.empty()) {
        return;
    }
    // The sheet goes before the draft its pages point at.
    SheetEdit edit(controls, cursor);
    const std::unique_ptr<PropertySheet> sheet = MakeLedSheet(parent);
    PropertySheet& shown = *sheet;
    edit.OnEdit([&shown] { shown.ApplyButton().setEnabled(true); });
    // Both run after the sheet's own handling, which has applied the pages by then.
    QObject::connect(&sheet->ApplyButton(), &QPushButton::clicked, [&edit] { edit.Commit(); });
    QObject::connect(sheet.get(), &QDialog::accepted, [&edit] { edit.Commit(); });
    sheet->SetSelectedControls({&edit.Draft()});
    if (run) {
        run(*sheet);
    } else {
        services::Dialogs().Exec(*sheet);
    }
    edit.OnEdit({});
}

std::vector<LedWidget*> SelectedLeds(const QDesignerFormWindowCursorInterface& cursor)
{
    std::vector<LedWidget*> leds;
    for (int i = 0; i < cursor.selectedWidgetCount(); ++i) {
        if (auto* led = qobject_cast<LedWidget*>(cursor.selectedWidget(i))) {
            leds.push_back(led);
        }
    }
    if (leds.empty()) {
        if (auto* led = qobject_cast<LedWidget*>(cursor.current())) {
            leds.push_back(led);
        }
    }
    return leds;
}

}  // namespace orv::designer
