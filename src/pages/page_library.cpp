#include "pages/page_library.h"

#include "library/library_error.h"
#include "library/library_file.h"
#include "library/record_transfer.h"
#include "platform/services.h"
#include "platform/twips.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <filesystem>

namespace orv {
namespace {

namespace fs = std::filesystem;

QString CreateTitle() { return QCoreApplication::translate("orv::pageLibrary", "创建？"); }

QString ErrorTitle() { return QCoreApplication::translate("orv::pageLibrary", "错误！"); }

QString WarningTitle() { return QCoreApplication::translate("orv::pageLibrary", "警告！"); }

const QChar kCr = QChar(13);  // a carriage return alone, as the messages are written
const QString kRefused = QStringLiteral(
    "The library must read cleanly before entries are added, imported, changed, deleted or "
    "applied; nothing was done.");
const QString kListedAgain =
    QStringLiteral("The list has been read again from the file; nothing was written or applied. "
                   "Check the entry and try again.");

QString PathText(const fs::path& path) { return QString::fromStdString(path.string()); }

fs::path ToPath(const QString& text) { return fs::path(text.toStdString()); }

QString NotALibraryText(const QString& path)
{
    return QCoreApplication::translate("orv::pageLibrary", "不能识别文件格式！ ") + path;
}

bool Ask(const QString& text, const QString& title)
{
    return services::Messages().Show(text, title, MessageIcon::Question, MessageButtons::YesNo) ==
           MessageResult::Yes;
}

}  // namespace

pageLibrary::pageLibrary(std::optional<LibraryLocation> location, QWidget* parent)
    : PropertyPage(QStringLiteral("pageLibrary"), tr("库"), parent),
      location_(location ? *location : DefaultLibraryLocation())
{
    const auto place = [this](QWidget* w, const char* name, int l, int t, int width, int height) {
        w->setObjectName(QString::fromLatin1(name));
        w->setParent(this);
        w->setGeometry(TwipsRect(l, t, width, height));
    };
    descriptionLabel_ = new QLabel(tr("描述："));
    place(descriptionLabel_, "Label1_1", 180, 360, 585, 225);
    txtDescription_ = new QLineEdit;
    place(txtDescription_, "txtDescription", 180, 600, 2295, 330);
    descriptionLabel_->setBuddy(txtDescription_);
    lstLibrary_ = new QListWidget;
    place(lstLibrary_, "lstLibrary", 180, 990, 2295, 2400);
    notesLabel_ = new QLabel(tr("备注："));
    place(notesLabel_, "Label1_0", 2550, 390, 555, 195);
    txtNotes_ = new QPlainTextEdit;
    txtNotes_->setLineWrapMode(QPlainTextEdit::NoWrap);  // both scroll bars
    // Tab moves on, as everywhere on the sheet, instead of typing into the notes.
    txtNotes_->setTabChangesFocus(true);
    place(txtNotes_, "txtNotes", 2520, 600, 3555, 2790);
    cmdAdd_ = new QPushButton(tr("添加"));
    place(cmdAdd_, "cmdAdd", 180, 3420, 825, 315);
    cmdModify_ = new QPushButton(tr("修改"));
    place(cmdModify_, "cmdModify", 1020, 3420, 825, 315);
    cmdDelete_ = new QPushButton(tr("删除"));
    place(cmdDelete_, "cmdDelete", 1860, 3420, 825, 315);
    cmdExport_ = new QPushButton(tr("导出"));
    place(cmdExport_, "cmdExport", 2700, 3420, 825, 315);
    cmdImport_ = new QPushButton(tr("导入"));
    place(cmdImport_, "cmdImport", 3540, 3420, 825, 315);

    connect(cmdAdd_, &QPushButton::clicked, this, [this] { AddRecord(); });
    connect(cmdModify_, &QPushButton::clicked, this, [this] { ModifyRecord(SelectedLine()); });
    connect(cmdDelete_, &QPushButton::clicked, this, [this] { DeleteRecord(SelectedLine()); });
    connect(cmdImport_, &QPushButton::clicked, this, [this] { Import(); });
    connect(cmdExport_, &QPushButton::clicked, this, [this] { Export(); });
    // A double-click applies the line; so does Enter, for the keyboard (the
    // filter). Never a single click, whatever the desktop's activation setting.
    connect(lstLibrary_, &QListWidget::itemDoubleClicked, this,
            [this] { ApplyRecord(SelectedLine()); });
    lstLibrary_->installEventFilter(this);

    LoadLibraryList();
}

bool pageLibrary::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lstLibrary_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // Taken here, so the sheet's default button is not pressed as well.
            ApplyRecord(SelectedLine());
            return true;
        }
    }
    return PropertyPage::eventFilter(watched, event);
}

CommonDialog& pageLibrary::LibraryFileDialog()
{
    CommonDialog& dialog = Dialog();
    dialog.SetFilter(QStringLiteral("ORV ActiveX Config File(*.orv)") + QChar(0) +
                     QStringLiteral("*.orv") + QChar(0) + QChar(0));
    dialog.SetDefaultExt(QStringLiteral("orv"));
    return dialog;
}

int pageLibrary::SelectedLine() const
{
    const QList<QListWidgetItem*> items = lstLibrary_->selectedItems();
    return items.isEmpty() ? -1 : lstLibrary_->row(items.front());
}

void pageLibrary::ShowError(const QString& text)
{
    services::Messages().Show(text, ErrorTitle(), MessageIcon::Critical, MessageButtons::Ok);
}

void pageLibrary::ShowNotALibrary(const QString& path) { ShowError(NotALibraryText(path)); }

void pageLibrary::LoadLibraryList()
{
    if (const std::optional<QString> problem = ReloadList()) {
        ShowError(*problem);
    }
}

std::optional<QString> pageLibrary::ReloadList()
{
    lstLibrary_->clear();
    listed_.reset();
    LibraryContents contents;
    try {
        contents = ReadLibrary(location_.LibraryPath);
    } catch (const LibraryError& e) {
        if (e.kind() == LibraryErrorKind::NotALibrary) {
            return NotALibraryText(PathText(location_.LibraryPath));
        }
        return QString::fromStdString(e.what());
    }
    for (const LibraryRecord& r : contents.records) {
        lstLibrary_->addItem(QString::fromStdU16String(r.Description));
    }
    listed_ = contents.stamp;
    if (lstLibrary_->count() > 0) {
        lstLibrary_->setCurrentRow(0);
    }
    return std::nullopt;
}

bool pageLibrary::ListReady(bool byLine)
{
    if (listed_) {
        return true;
    }
    if (const std::optional<QString> problem = ReloadList()) {
        ShowError(*problem + kCr + kRefused);
        return false;
    }
    if (byLine) {
        ShowError(kListedAgain);
        return false;
    }
    return true;
}

void pageLibrary::ShowFailure(const LibraryError& e)
{
    if (e.kind() != LibraryErrorKind::Changed) {
        ShowError(QString::fromUtf8(e.what()));
        return;
    }
    const std::optional<QString> problem = ReloadList();
    ShowError(QString::fromUtf8(e.what()) + kCr +
              (problem ? *problem + kCr + kRefused : kListedAgain));
}

bool pageLibrary::DescriptionGiven()
{
    if (!txtDescription_->text().isEmpty()) {
        return true;
    }
    services::Messages().Show(tr("描述不能为空！"), WarningTitle(), MessageIcon::Critical,
                              MessageButtons::Ok);
    txtDescription_->setFocus();
    return false;
}

bool pageLibrary::CaptureControl()
{
    Dispatch* control = Control();
    if (!control) {
        return false;
    }
    try {
        recordBuffer_ = orv::CaptureControl(*control);
        return true;
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
        return false;
    }
}

bool pageLibrary::ApplyToControl()
{
    Dispatch* control = Control();
    if (!control) {
        return false;
    }
    try {
        orv::ApplyToControl(*control, recordBuffer_);
        return true;
    } catch (const std::exception& e) {
        // AutoRedraw is already back as it was.
        ShowError(QString::fromUtf8(e.what()));
        return false;
    }
}

pageLibrary::Outcome pageLibrary::AppendToLibrary()
{
    try {
        if (listed_->exists) {
            AppendRecord(location_.LibraryPath, recordBuffer_, {}, &*listed_);
            return Outcome::Written;
        }
        if (!Ask(PathText(location_.LibraryPath) + tr(" 不存在 ") + kCr + tr("是否创建？"),
                 CreateTitle())) {
            return Outcome::Declined;
        }
        CreateLibrary(location_.LibraryPath, recordBuffer_, {}, &*listed_);
        return Outcome::Written;
    } catch (const LibraryError& e) {
        ShowFailure(e);
        return Outcome::Failed;
    }
}

void pageLibrary::AddRecord()
{
    if (!DescriptionGiven() || !ListReady(false) || !CaptureControl()) {
        return;
    }
    recordBuffer_.Notes = txtNotes_->toPlainText().toStdU16String();
    recordBuffer_.Description = txtDescription_->text().toStdU16String();
    if (AppendToLibrary() == Outcome::Written) {
        lstLibrary_->addItem(txtDescription_->text());
    }
}

void pageLibrary::ModifyRecord(int k)
{
    if (!ListReady(true)) {
        return;
    }
    if (!Ask(tr("是否确定修改此项？"), tr("修改？"))) {
        return;
    }
    if (!DescriptionGiven() || k < 0 || k >= lstLibrary_->count() || !CaptureControl()) {
        return;
    }
    recordBuffer_.Notes = txtNotes_->toPlainText().toStdU16String();
    recordBuffer_.Description = txtDescription_->text().toStdU16String();
    try {
        ReplaceRecord(location_.LibraryPath, std::size_t(k), recordBuffer_, {}, &*listed_);
    } catch (const LibraryError& e) {
        ShowFailure(e);
        return;
    }
    if (lstLibrary_->item(k)->text() != txtDescription_->text()) {
        lstLibrary_->item(k)->setText(txtDescription_->text());
    }
}

void pageLibrary::DeleteRecord(int k)
{
    if (!ListReady(true)) {
        return;
    }
    if (k < 0 || k >= lstLibrary_->count() || lstLibrary_->item(k)->text().isEmpty()) {
        return;
    }
    if (!Ask(tr("是否确定删除此项？"), tr("删除？"))) {
        return;
    }
    try {
        orv::DeleteRecord(location_.LibraryPath, std::size_t(k), {}, &*listed_);
    } catch (const LibraryError& e) {
        ShowFailure(e);
        return;
    }
    delete lstLibrary_->takeItem(k);
    lstLibrary_->clearSelection();
    lstLibrary_->setCurrentRow(-1);
    txtDescription_->clear();
    txtNotes_->clear();
}

void pageLibrary::ApplyRecord(int k)
{
    if (!ListReady(true)) {
        return;
    }
    if (k < 0 || k >= lstLibrary_->count() || lstLibrary_->item(k)->text().isEmpty()) {
        return;
    }
    try {
        recordBuffer_ = ReadRecord(location_.LibraryPath, std::size_t(k), &*listed_);
    } catch (const LibraryError& e) {
        ShowFailure(e);
        return;
    }
    txtDescription_->setText(QString::fromStdU16String(recordBuffer_.Description));
    txtNotes_->setPlainText(QString::fromStdU16String(recordBuffer_.Notes));
    ApplyToControl();
}

void pageLibrary::Import()
{
    if (!ListReady(false)) {
        return;
    }
    CommonDialog& dialog = LibraryFileDialog();
    if (dialog.ShowOpen() != 1) {
        return;
    }
    const QString chosen = dialog.FileName();
    const fs::path from = ToPath(chosen);
    // The same file under any other spelling is still the library.
    if (IsSameFile(from, location_.LibraryPath)) {
        ShowError(tr("不能导入相同的库文件"));
        return;
    }
    std::vector<LibraryRecord> records;
    try {
        if (!fs::exists(from)) {
            return;
        }
        if (!VerifyHeader(from)) {
            ShowNotALibrary(chosen);
            return;
        }
        records = ReadAllRecords(from);
    } catch (const LibraryError& e) {
        ShowError(QString::fromStdString(e.what()));
        return;
    }
    for (LibraryRecord& record : records) {
        recordBuffer_ = std::move(record);
        const Outcome outcome = AppendToLibrary();
        if (outcome == Outcome::Failed) {
            break;
        }
        if (outcome == Outcome::Written) {
            lstLibrary_->addItem(QString::fromStdU16String(recordBuffer_.Description));
        }
    }
}

bool pageLibrary::WriteNewFile(const QString& path)
{
    const fs::path target = ToPath(path);
    if (fs::exists(location_.LibraryPath) && IsSameFile(target, location_.LibraryPath)) {
        ShowError(tr("不能覆盖库文件！ ") + PathText(location_.LibraryPath) + kCr +
                  tr("请选择其它文件名！"));
        return false;
    }
    try {
        CreateLibrary(target, recordBuffer_);
        return true;
    } catch (const LibraryError& e) {
        ShowError(QString::fromStdString(e.what()));
        return false;
    }
}

void pageLibrary::Export()
{
    if (!DescriptionGiven()) {
        return;
    }
    CommonDialog& dialog = LibraryFileDialog();
    if (dialog.ShowSave() != 1) {
        return;
    }
    const QString chosen = dialog.FileName();
    if (!CaptureControl()) {
        return;
    }
    recordBuffer_.Notes = txtNotes_->toPlainText().toStdU16String();
    recordBuffer_.Description = txtDescription_->text().toStdU16String();
    WriteNewFile(chosen);
}

}  // namespace orv
