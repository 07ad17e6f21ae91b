/*
 * Implements the shared base of the property pages. Each edit handler checks that the page is
 * ready and has a control, writes one value into item 0 of the selection by member name, then sets
 * the changed flag that the sheet watches. The loading helpers read a member back, show it, and
 * derive a spin or scroll value from the shown text, with each part run through Step so one
 * failing member does not stop the rest. The colour and picture handlers share one common dialog,
 * built on first use and released by Terminate. The two free functions read picture files and
 * recognise metafiles by their header bytes.
 */
#include "pages/property_page.h"

#include "common/failure.h"
#include "common/leading_number.h"
#include "common/rounding.h"
#include "pages/logging.h"
#include "pages/page_controls.h"
#include "platform/services.h"

#include <QCheckBox>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include <cmath>
#include <exception>

namespace orv {

PropertyPage::PropertyPage(const QString& name, const QString& caption, QWidget* parent)
    : QWidget(parent), caption_(caption)
{
    setObjectName(name);
    // Fixed, not minimum: the sheet's holder widgets may grow, but the page itself keeps
    // kPageWidth × kPageHeight.
    setFixedSize(kPageWidth, kPageHeight);
}

PropertyPage::~PropertyPage() = default;

void PropertyPage::SetSelectedControls(std::vector<Dispatch*> controls)
{
    selected_ = std::move(controls);
}

void PropertyPage::ApplyChanges()
{
    // With an empty selection Apply does nothing, and a failing Refresh is logged by Step rather
    // than passed to the sheet.
    if (Dispatch* control = Control()) {
        Step([control] { control->Call("Refresh"); });
    }
}

void PropertyPage::Terminate() { dialog_.reset(); }

QString PropertyPage::PictureFilter()
{
    // MakeFilter takes caption and pattern pairs; the first pair joins all five patterns, so one
    // entry lists every picture type.
    return CommonDialog::MakeFilter({
        {QStringLiteral("All Picture Files"), QStringLiteral("*.bmp;*.jpg;*.ico;*.gif;*.wmf")},
        {QStringLiteral("*.bmp"), QStringLiteral("*.bmp")},
        {QStringLiteral("*.jpg"), QStringLiteral("*.jpg")},
        {QStringLiteral("*.ico"), QStringLiteral("*.ico")},
        {QStringLiteral("*.gif"), QStringLiteral("*.gif")},
        {QStringLiteral("*.wmf"), QStringLiteral("*.wmf")},
    });
}

Dispatch* PropertyPage::Control() const { return selected_.empty() ? nullptr : selected_.front(); }

void PropertyPage::SetChanged()
{
    changed_ = true;
    // The flag is set before the signal, so a slot that reads Changed() already sees true; the
    // sheet answers by enabling Apply.
    emit ChangedSet();
}

void PropertyPage::Step(const std::function<void()>& step)
{
    // Only std::exception and its subclasses are caught here, and the message goes to the log,
    // never to the user.
    try {
        step();
    } catch (const std::exception& e) {
        // Loading goes on with the next step.
        qCDebug(PagesLog) << "page step skipped:" << e.what();
    }
}

void PropertyPage::NumberTyped(std::string_view property, const QString& text)
{
    Dispatch* control = Control();
    if (!ready_ || !control) {
        return;
    }
    try {
        // A Failure thrown by this conversion or by Put below lands in the same catch.
        const double number = LeadingNumber(text.toStdU16String());
        // A number too large for a double is an overflow, not an infinite position.
        if (!std::isfinite(number)) {
            throw Failure(FailureCode::Overflow);
        }
        control->Put(property, Variant::Double(number));
    } catch (const Failure& failure) {
        services::Messages().Show(QString::fromUtf8(StandardDescription(failure.code())), QString(),
                                  MessageIcon::None, MessageButtons::Ok);
        // A rejected entry leaves the changed flag as it was, so it does not enable Apply on its
        // own.
        return;
    }
    SetChanged();
}

void PropertyPage::ColorClicked(ColorButton& button, std::string_view property)
{
    Dispatch* control = Control();
    if (!ready_ || !control) {
        return;
    }
    CommonDialog& dialog = Dialog();
    dialog.SetColor(button.Color());
    // A zero result leaves both the button and the member untouched.
    if (dialog.ShowColor() == 0) {
        return;
    }
    // The button shows the new colour even if the write below fails, because Step swallows that
    // failure.
    button.SetColor(dialog.Color());
    Step([&] { control->Put(property, Variant::Color(dialog.Color())); });
    SetChanged();
}

void PropertyPage::PictureClicked(std::string_view property)
{
    Dispatch* control = Control();
    if (!ready_ || !control) {
        return;
    }
    CommonDialog& dialog = Dialog();
    dialog.SetFilter(PictureFilter());
    if (dialog.ShowOpen() == 0) {
        return;
    }
    // The file is read before the control is touched, so an unreadable file never reaches the
    // member.
    const PicturePtr picture = LoadPictureFile(dialog.FileName());
    if (!picture) {
        // The property keeps its picture; the user learns which file failed,
        // and for a metafile that no reader here takes metafiles at all.
        const QString text = IsMetafile(dialog.FileName())
                                 ? tr("此系统无法读取图元文件：\n%1").arg(dialog.FileName())
                                 : tr("无法读取图片文件：\n%1").arg(dialog.FileName());
        services::Messages().Show(text, QString(), MessageIcon::Warning, MessageButtons::Ok);
        return;
    }
    Step([&] { control->PutRef(property, Variant::Picture(picture)); });
    SetChanged();
}

void PropertyPage::ReloadingSpin(std::string_view property, const SpinButton& spin)
{
    Dispatch* control = Control();
    if (!ready_ || !control) {
        return;
    }
    Step([&] { control->Put(property, Variant::Long(spin.Value())); });
    // The reload runs after the write, so the other fields show what the control now holds for the
    // new count or index.
    LoadFromSelection();
    SetChanged();
}

void PropertyPage::LabelledSpin(std::string_view property, const SpinButton& spin, QLabel& label)
{
    Dispatch* control = Control();
    if (!ready_ || !control) {
        return;
    }
    // The label changes before the write, so it shows the spin's value even when the member
    // rejects it.
    label.setText(QString::number(spin.Value()));
    Step([&] { control->Put(property, Variant::Long(spin.Value())); });
    SetChanged();
}

void PropertyPage::PairedScroll(std::string_view property, int value, QLineEdit& text)
{
    Dispatch* control = Control();
    if (!ready_ || !control) {
        return;
    }
    // With ready_ cleared, the text box's own handler returns at once when ShowNumber changes its
    // text. Step catches std::exception failures, so ready_ is restored afterwards.
    ready_ = false;
    ShowNumber(text, QString::number(value));
    Step([&] { control->Put(property, Variant::Long(value)); });
    ready_ = true;
    SetChanged();
}

void PropertyPage::EntryChosen(std::string_view property, int index, int offset)
{
    Dispatch* control = Control();
    // An index of -1, which a combo box reports when no entry is chosen, writes nothing. With
    // offset 1, the first entry (index 0) writes 1.
    if (!ready_ || !control || index < 0) {
        return;
    }
    Step([&] { control->Put(property, Variant::Long(index + offset)); });
    SetChanged();
}

void PropertyPage::CheckClicked(std::string_view property, const QCheckBox& box)
{
    Dispatch* control = Control();
    if (!ready_ || !control) {
        return;
    }
    Step([&] { control->Put(property, Variant::Boolean(box.isChecked())); });
    SetChanged();
}

void PropertyPage::LoadPaired(std::string_view property, QLineEdit& text, SpinButton& spin)
{
    Dispatch* control = Control();
    // These are two separate steps. If the read fails, the text box keeps its old text and the
    // spin still follows what it shows, because the spin value is parsed from the displayed text,
    // not from the variant.
    Step([&] { ShowNumber(text, control->Get(property).ToString()); });
    Step([&] { spin.SetValue(RoundToLong(LeadingNumber(text.text().toStdU16String()))); });
}

void PropertyPage::LoadPaired(std::string_view property, QLineEdit& text, QScrollBar& bar)
{
    Dispatch* control = Control();
    Step([&] { ShowNumber(text, control->Get(property).ToString()); });
    Step([&] { SetScrollValue(bar, RoundToLong(LeadingNumber(text.text().toStdU16String()))); });
}

void PropertyPage::LoadNumber(std::string_view property, QLabel& label, SpinButton& spin)
{
    Dispatch* control = Control();
    Step([&] { label.setText(control->Get(property).ToString()); });
    // The label's text is the source of the spin value, so the label and the spin always agree.
    Step([&] { spin.SetValue(RoundToLong(LeadingNumber(label.text().toStdU16String()))); });
}

CommonDialog& PropertyPage::Dialog()
{
    if (!dialog_) {
        // Created on first use and kept for later clicks; after Terminate resets it, the next call
        // builds a new one.
        dialog_ = std::make_unique<CommonDialog>();
    }
    // Its dialogs belong to the sheet, whichever window is active when they open.
    dialog_->SetOwner(window());
    return *dialog_;
}

bool IsMetafile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    // Six bytes cover both tests below; a shorter or unopenable file counts as no metafile.
    const QByteArray head = file.read(6);
    if (head.size() < 6) {
        return false;
    }
    const auto word = [&head](int at) {
        // A little-endian 16-bit word from the byte pair that starts at `at`.
        return quint16(quint8(head[at]) | quint8(head[at + 1]) << 8);
    };
    // The placeable header's key, or a plain header: in memory or on disk, nine words long.
    const bool placeable = head.startsWith(QByteArray::fromHex("d7cdc69a"));
    const bool plain =
        (word(0) == 1 || word(0) == 2) && word(2) == 9 && (word(4) == 0x0100 || word(4) == 0x0300);
    return placeable || plain;
}

PicturePtr LoadPictureFile(const QString& path)
{
    QImageReader reader(path);
    // The format comes from the content, so a file whose extension does not match still loads if a
    // reader recognises its bytes.
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    // A null image means no reader took the file; the caller gets nullptr and shows the message.
    if (image.isNull()) {
        return nullptr;
    }
    return MakePicture(std::move(image));
}

}  // namespace orv
