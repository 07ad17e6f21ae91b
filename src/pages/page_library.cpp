/*
 * Runs the configuration library page: it lists the records of the library file at location_, and
 * its buttons, double-click and Enter add, replace, delete, apply, import and export records. Add,
 * Modify, Delete, Apply and Import each start with ListReady, which reads the file again after a
 * failed load. Each then passes listed_, the stamp the list was read from, so a file changed by
 * another program fails as Changed. Records travel through recordBuffer_: CaptureControl fills it
 * from the control and the page's fields supply its notes and description, or ReadRecord fills it
 * before it is written into the control. FailureText turns library errors into the page's
 * translated messages.
 */
#include "pages/page_library.h"

#include "library/library_error.h"
#include "library/library_file.h"
#include "library/record_transfer.h"
#include "pages/logging.h"
#include "platform/services.h"
#include "platform/translation.h"
#include "platform/twips.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cerrno>
#include <filesystem>

namespace orv {
namespace {

namespace fs = std::filesystem;

// The titles are looked up through translate on every call, so they follow whatever translation is
// loaded at that moment.
QString CreateTitle() { return QCoreApplication::translate("orv::pageLibrary", "创建？"); }

QString ErrorTitle() { return QCoreApplication::translate("orv::pageLibrary", "错误！"); }

QString WarningTitle() { return QCoreApplication::translate("orv::pageLibrary", "警告！"); }

const QChar kCr = QChar(13);  // a carriage return alone, as the messages are written

QString PathText(const fs::path& path) { return QString::fromStdString(path.string()); }

fs::path ToPath(const QString& text) { return fs::path(text.toStdString()); }

QString NotALibraryText(const QString& path)
{
    return QCoreApplication::translate("orv::pageLibrary", "不能识别文件格式！ ") + path;
}

// Follows a failed reload's reason, to say the requested operation was not carried out.
QString RefusedText()
{
    return QCoreApplication::translate(
        "orv::pageLibrary",
        "库文件必须能完整读取，才能添加、导入、修改、删除或应用条目；未做任何操作。");
}

// Shown when a reload succeeded but an operation by line number was stopped, since the line the
// user picked may now name a different record.
QString ListedAgainText()
{
    return QCoreApplication::translate(
        "orv::pageLibrary", "已从文件重新读取列表；未写入也未应用任何内容。请检查该项后重试。");
}

// The system's reason in the user's language for the errors a user can act
// on; the number for the rest.
QString SystemReason(std::error_code code)
{
    // Example: ENOSPC and EDQUOT both read as too little disk space, while an error such as EIO
    // falls to the default and shows its numeric value.
    switch (code.value()) {
    case EACCES:
    case EPERM: return QCoreApplication::translate("orv::pageLibrary", "没有权限");
    case ENOSPC:
    case EDQUOT: return QCoreApplication::translate("orv::pageLibrary", "磁盘空间不足");
    case EROFS: return QCoreApplication::translate("orv::pageLibrary", "文件系统只读");
    case ENOENT:
    case ENOTDIR: return QCoreApplication::translate("orv::pageLibrary", "文件或文件夹不存在");
    default:
        return QCoreApplication::translate("orv::pageLibrary", "系统错误 %1").arg(code.value());
    }
}

// The page's words for a failure on `file`, by its kind: the library layer's
// own texts are English and name offsets and fields, so they go to the log.
QString FailureText(const LibraryError& e, const fs::path& file)
{
    qCDebug(PagesLog) << "library failure:" << e.what();
    const QString path = PathText(file);
    switch (e.kind()) {
    case LibraryErrorKind::FileSystem:
        return QCoreApplication::translate("orv::pageLibrary", "不能读写 %1：%2")
            .arg(path, SystemReason(e.code()));
    case LibraryErrorKind::NotALibrary: return NotALibraryText(path);
    case LibraryErrorKind::Malformed:
        return QCoreApplication::translate("orv::pageLibrary", "%1 已损坏，不能读取。").arg(path);
    case LibraryErrorKind::Unwritable:
        return QCoreApplication::translate("orv::pageLibrary",
                                           "此项有文字太长或含有库文件不能保存的字符，未写入 %1。")
            .arg(path);
    case LibraryErrorKind::NoSuchRecord:
        return QCoreApplication::translate("orv::pageLibrary", "%1 中没有此项。").arg(path);
    case LibraryErrorKind::Busy:
        // %1 appears twice; arg fills every occurrence with the same path.
        return QCoreApplication::translate(
                   "orv::pageLibrary",
                   "其他程序正在写入 %1 或同一文件夹中的库，%1 未改动。请稍后重试。")
            .arg(path);
    case LibraryErrorKind::Changed:
        return QCoreApplication::translate("orv::pageLibrary", "%1 读取后已被其他程序修改。")
            .arg(path);
    }
    // Reached only for a kind the switch does not name; the library's own English text is shown
    // then.
    return QString::fromUtf8(e.what());
}

// A control that refused a read or write: its standard description.
QString ControlFailureText(const std::exception& e)
{
    qCDebug(PagesLog) << "control failure:" << e.what();
    // A Failure carries a code that has a standard translated description; any other exception's
    // English text goes through the localized-message lookup instead.
    if (const auto* failure = dynamic_cast<const Failure*>(&e)) {
        return translation::DescribeFailure(failure->code());
    }
    return translation::LocalizedMessage(QString::fromUtf8(e.what()));
}

bool Ask(const QString& text, const QString& title)
{
    // True only when Show returns Yes; any other result counts as a refusal.
    return services::Messages().Show(text, title, MessageIcon::Question, MessageButtons::YesNo) ==
           MessageResult::Yes;
}

}  // namespace

// An absent location falls back to DefaultLibraryLocation, and the list is read at the end of
// construction, so a broken library reports its error as soon as the page is built.
pageLibrary::pageLibrary(std::optional<LibraryLocation> location, QWidget* parent)
    : PropertyPage(QStringLiteral("pageLibrary"), tr("库"), parent),
      location_(location ? *location : DefaultLibraryLocation())
{
    // Each widget is created without a parent, then given its object name, this page as parent
    // (which then owns and deletes it) and a rectangle in twips that TwipsRect converts.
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
    // Modify and Delete read the selected line at click time; -1, for no selection, fails their
    // index checks.
    connect(cmdModify_, &QPushButton::clicked, this, [this] { ModifyRecord(SelectedLine()); });
    connect(cmdDelete_, &QPushButton::clicked, this, [this] { DeleteRecord(SelectedLine()); });
    connect(cmdImport_, &QPushButton::clicked, this, [this] { Import(); });
    connect(cmdExport_, &QPushButton::clicked, this, [this] { Export(); });
    // A double-click applies the line; so does Enter, for the keyboard (the
    // filter). Never a single click, whatever the desktop's activation setting.
    connect(lstLibrary_, &QListWidget::itemDoubleClicked, this,
            [this] { ApplyRecord(SelectedLine()); });
    // Key presses on the list go to eventFilter below.
    lstLibrary_->installEventFilter(this);

    LoadLibraryList();
}

bool pageLibrary::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lstLibrary_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Masking out KeypadModifier lets the keypad Enter count like Return, while Enter with
        // Shift, Ctrl or Alt passes on unhandled.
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
    // The filter's parts are joined by null characters: the description, then the pattern, ended
    // by two nulls.
    dialog.SetFilter(QStringLiteral("ORV ActiveX Config File(*.orv)") + QChar(0) +
                     QStringLiteral("*.orv") + QChar(0) + QChar(0));
    dialog.SetDefaultExt(QStringLiteral("orv"));
    return dialog;
}

int pageLibrary::SelectedLine() const
{
    const QList<QListWidgetItem*> items = lstLibrary_->selectedItems();
    // With several selected items the first in the returned list decides; with none the result is
    // -1.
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
    // List and stamp are emptied first, so a failed read leaves listed_ empty and the next
    // ListReady tries again.
    lstLibrary_->clear();
    listed_.reset();
    LibraryContents contents;
    try {
        contents = ReadLibrary(location_.LibraryPath);
    } catch (const LibraryError& e) {
        // A file that is not a library gets the short text directly, without the log line
        // FailureText writes.
        if (e.kind() == LibraryErrorKind::NotALibrary) {
            return NotALibraryText(PathText(location_.LibraryPath));
        }
        return FailureText(e, location_.LibraryPath);
    }
    for (const LibraryRecord& r : contents.records) {
        lstLibrary_->addItem(QString::fromStdU16String(r.Description));
    }
    // The stamp is stored only after every line is added, so listed_ describes exactly the records
    // now shown.
    listed_ = contents.stamp;
    if (lstLibrary_->count() > 0) {
        // Row 0 becomes current, but nothing is applied until a double-click or Enter.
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
        ShowError(*problem + kCr + RefusedText());
        return false;
    }
    if (byLine) {
        ShowError(ListedAgainText());
        return false;
    }
    return true;
}

void pageLibrary::ShowFailure(const LibraryError& e)
{
    const QString text = FailureText(e, location_.LibraryPath);
    // Only Changed means the list no longer matches the file, so only it reloads; other failures
    // leave list and stamp as they were.
    if (e.kind() != LibraryErrorKind::Changed) {
        ShowError(text);
        return;
    }
    const std::optional<QString> problem = ReloadList();
    // Three parts joined by carriage returns: the failure, then either the reload's problem with
    // the refusal notice or the notice that the list was read again.
    ShowError(text + kCr + (problem ? *problem + kCr + RefusedText() : ListedAgainText()));
}

bool pageLibrary::DescriptionGiven()
{
    // Only an empty string fails; a description made of spaces is accepted.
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
    // Without a control this returns false with no message.
    if (!control) {
        return false;
    }
    try {
        // Replaces the whole buffer; callers then overwrite its Notes and Description from the
        // page's fields.
        recordBuffer_ = orv::CaptureControl(*control);
        return true;
    } catch (const std::exception& e) {
        ShowError(ControlFailureText(e));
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
        ShowError(ControlFailureText(e));
        return false;
    }
}

pageLibrary::Outcome pageLibrary::AppendToLibrary()
{
    try {
        // Callers have passed ListReady, so listed_ holds a stamp; its exists flag chooses between
        // appending and asking to create the file.
        if (listed_->exists) {
            AppendRecord(location_.LibraryPath, recordBuffer_, {}, &*listed_);
            return Outcome::Written;
        }
        if (!Ask(PathText(location_.LibraryPath) + tr(" 不存在 ") + kCr + tr("是否创建？"),
                 CreateTitle())) {
            // Declining shows no message and leaves the file untouched.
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
    // An empty description is reported before any reload or control read, and the control is read
    // only once the list is known to match the file.
    if (!DescriptionGiven() || !ListReady(false) || !CaptureControl()) {
        return;
    }
    recordBuffer_.Notes = txtNotes_->toPlainText().toStdU16String();
    recordBuffer_.Description = txtDescription_->text().toStdU16String();
    // The line is added only when the record was written, keeping line i as record i; Declined and
    // Failed leave the list unchanged.
    if (AppendToLibrary() == Outcome::Written) {
        lstLibrary_->addItem(txtDescription_->text());
    }
}

void pageLibrary::ModifyRecord(int k)
{
    if (!ListReady(true)) {
        return;
    }
    // The user confirms first; description, index and control are checked only after Yes.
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
    // Only the text changes; the line's position already matches record k.
    if (lstLibrary_->item(k)->text() != txtDescription_->text()) {
        lstLibrary_->item(k)->setText(txtDescription_->text());
    }
}

void pageLibrary::DeleteRecord(int k)
{
    if (!ListReady(true)) {
        return;
    }
    // Lines with empty text are neither deleted nor applied.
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
    // takeItem removes the line and hands over ownership, so it is deleted here; the later lines
    // move up one, keeping line i as record i.
    delete lstLibrary_->takeItem(k);
    // Selection and both fields are cleared, so a following Modify or Delete has no line until the
    // user picks one.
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
        // The read is checked against listed_, so a file changed since the list was made fails
        // with Changed instead of applying another record.
        recordBuffer_ = ReadRecord(location_.LibraryPath, std::size_t(k), &*listed_);
    } catch (const LibraryError& e) {
        ShowFailure(e);
        return;
    }
    // The fields are filled before the apply, so a failed apply still leaves the record's
    // description and notes on the page.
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
    // Any result other than 1 is treated as cancelled.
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
        // A missing file returns silently; the header and then all records are read before
        // anything is appended, so a bad file adds nothing.
        if (!fs::exists(from)) {
            return;
        }
        if (!VerifyHeader(from)) {
            ShowNotALibrary(chosen);
            return;
        }
        records = ReadAllRecords(from);
    } catch (const LibraryError& e) {
        ShowError(FailureText(e, from));
        return;
    }
    // Each record takes Add's path: Failed stops the remaining records, while Declined skips only
    // this one and the next record asks again.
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
    // The same-file test runs only while the library exists, so any name is accepted when there is
    // no library file yet.
    if (fs::exists(location_.LibraryPath) && IsSameFile(target, location_.LibraryPath)) {
        ShowError(tr("不能覆盖库文件！ ") + PathText(location_.LibraryPath) + kCr +
                  tr("请选择其它文件名！"));
        return false;
    }
    try {
        // No stamp is passed: the target is a file of its own, not the listed library.
        CreateLibrary(target, recordBuffer_);
        return true;
    } catch (const LibraryError& e) {
        ShowError(FailureText(e, target));
        return false;
    }
}

void pageLibrary::Export()
{
    // No ListReady here, since the library file is never touched; export works even after a failed
    // load.
    if (!DescriptionGiven()) {
        return;
    }
    CommonDialog& dialog = LibraryFileDialog();
    // The file is chosen before the control is read, so cancelling reads nothing.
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
