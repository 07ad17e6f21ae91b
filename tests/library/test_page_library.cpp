/*
 * Drives the library page against a Led.orv in a scratch folder and checks, through its list box,
 * its text boxes and the file's bytes, that adding, modifying, deleting, applying, importing and
 * exporting keep list line k and record k together. The fixture starts one headless control, and
 * each test opens a page on that folder with the control as its only selection. Message boxes take
 * their answers from ScriptedMessages in the order they were queued, and every box shown is
 * recorded in messages.shown. The helpers find widgets by object name, so lstLibrary,
 * txtDescription and txtNotes must exist.
 */
#include "control/headless_control.h"
#include "library/library_codec.h"
#include "library/library_file.h"
#include "library/page_library.h"
#include "support/scripted_dialog_backend.h"
#include "support/services_doubles.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orv {
namespace {

namespace fs = std::filesystem;

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray Bytes(const fs::path& path)
{
    QFile file(QString::fromStdString(path.string()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The page on a library in a scratch folder, editing one headless control.
class LibraryPage : public ::testing::Test {
protected:
    LibraryPage() { led.StartNew(); }

    // Each call builds a fresh page that reads the library as it is on disk, so a test can write
    // the file first and open the page after.
    std::unique_ptr<pageLibrary> Open()
    {
        auto page = std::make_unique<pageLibrary>(LibraryLocationIn(fs::path(dir.path().toStdString())));
        page->SetSelectedControls({&led.Control()});
        return page;
    }

    QStringList Lines(pageLibrary& page)
    {
        QStringList lines;
        auto* list = page.findChild<QListWidget*>(QStringLiteral("lstLibrary"));
        for (int i = 0; i < list->count(); ++i) {
            lines << list->item(i)->text();
        }
        return lines;
    }

    // Notes default to empty, so each call also clears whatever the notes box held.
    void Type(pageLibrary& page, const QString& description, const QString& notes = {})
    {
        page.findChild<QLineEdit*>(QStringLiteral("txtDescription"))->setText(description);
        page.findChild<QPlainTextEdit*>(QStringLiteral("txtNotes"))->setPlainText(notes);
    }

    // Setting the current row stands in for a click; the tests select the same line they then pass
    // to Modify, Delete or Apply.
    void Select(pageLibrary& page, int line)
    {
        page.findChild<QListWidget*>(QStringLiteral("lstLibrary"))->setCurrentRow(line);
    }

    // Reads the file directly rather than the page, so it shows what was really written.
    std::vector<std::u16string> Descriptions()
    {
        std::vector<std::u16string> d;
        for (const LibraryRecord& r : ReadAllRecords(Library())) {
            d.push_back(r.Description);
        }
        return d;
    }

    fs::path Library() const { return fs::path(dir.path().toStdString()) / "Led.orv"; }

    QTemporaryDir dir;
    HeadlessControl led{298, 28};
    test::ScriptedMessages messages;
};

TEST_F(LibraryPage, NoLibraryOpensEmptyAndAddAsksThenCreatesHeaderAndRecord)
{
    auto page = Open();
    EXPECT_TRUE(Lines(*page).isEmpty());
    EXPECT_TRUE(messages.shown.empty());

    Type(*page, QStringLiteral("水位"), QStringLiteral("备注"));
    // Answering No to the creation question must leave no file and no line.
    messages.Answer(MessageResult::No);
    page->AddRecord();
    EXPECT_FALSE(fs::exists(Library()));
    EXPECT_TRUE(Lines(*page).isEmpty());

    messages.Answer(MessageResult::Yes);
    page->AddRecord();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, QString::fromStdString(Library().string()) + QStringLiteral(" 不存在 \r是否创建？"));
    EXPECT_EQ(messages.shown[1].title, QStringLiteral("创建？"));
    EXPECT_EQ(messages.shown[1].buttons, MessageButtons::YesNo);
    // Header plus the re-encoding of record 0 matches the file size only if the file holds exactly
    // one record and nothing after it.
    EXPECT_EQ(fs::file_size(Library()), kLibraryHeaderSize + EncodeRecord(ReadRecord(Library(), 0)).size());
    EXPECT_EQ(ReadRecord(Library(), 0).Notes, u"备注");

    page->AddRecord();  // the same description again: a second line and record
    EXPECT_EQ(Lines(*page), (QStringList{QStringLiteral("水位"), QStringLiteral("水位")}));
    EXPECT_EQ(Descriptions().size(), 2u);
}

TEST_F(LibraryPage, EmptyDescriptionWarnsAndWritesNothing)
{
    auto page = Open();
    // The empty-description warning comes before any creation question, so one Ok answer is enough
    // and the file is never made.
    messages.Answer(MessageResult::Ok);
    page->AddRecord();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("描述不能为空！"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("警告！"));
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Critical);
    EXPECT_FALSE(fs::exists(Library()));
}

TEST_F(LibraryPage, LineKIsRecordKAfterDeletionsForModifyDeleteAndApply)
{
    auto page = Open();
    messages.Answer(MessageResult::Yes);
    for (const char* d : {"a", "b", "c", "d"}) {
        Type(*page, QString::fromUtf8(d));
        page->AddRecord();
    }
    const QByteArray before = Bytes(Library());

    Select(*page, 0);
    messages.Answer(MessageResult::Yes);
    page->DeleteRecord(0);
    EXPECT_EQ(Lines(*page), (QStringList{"b", "c", "d"}));
    EXPECT_EQ(page->findChild<QLineEdit*>(QStringLiteral("txtDescription"))->text(), QString());

    // Modify line 1 ("c") with a new description; the others keep their bytes.
    led.Control().SetLedNum(7);
    Type(*page, QStringLiteral("C"));
    Select(*page, 1);
    messages.Answer(MessageResult::Yes);
    page->ModifyRecord(1);
    EXPECT_EQ(Lines(*page), (QStringList{"b", "C", "d"}));
    EXPECT_EQ(Descriptions(), (std::vector<std::u16string>{u"b", u"C", u"d"}));
    const auto records = ReadAllRecords(Library());
    EXPECT_EQ(records[1].LedNum, 7);
    // "b" was captured before the LED count became 7, so it keeps the count the control had when
    // it was added.
    EXPECT_EQ(records[0].LedNum, 10);
    const std::string one = EncodeRecord(records[0]);
    // "a" and "b" encode to the same length because both have one-letter descriptions, empty notes
    // and the same control state, so "b" now at the header's end must equal "b" one record further
    // on in the old bytes.
    EXPECT_EQ(Bytes(Library()).mid(qsizetype(kLibraryHeaderSize), qsizetype(one.size())),
              before.mid(qsizetype(kLibraryHeaderSize + one.size()), qsizetype(one.size())));

    // Apply line 1: the control gets 7 LEDs back, the boxes the entry's texts.
    led.Control().SetLedNum(12);
    Type(*page, QString(), QString());
    Select(*page, 1);
    // Applying asks nothing, so no answer is queued.
    page->ApplyRecord(1);
    EXPECT_EQ(led.Control().LedNum(), 7);
    EXPECT_EQ(page->findChild<QLineEdit*>(QStringLiteral("txtDescription"))->text(), QStringLiteral("C"));

    // Modify right after the double-click keeps the texts.
    messages.Answer(MessageResult::Yes);
    page->ModifyRecord(1);
    EXPECT_EQ(Descriptions()[1], u"C");
}

TEST_F(LibraryPage, DeletingTheOnlyEntryLeavesAHeaderOnlyLibrary)
{
    auto page = Open();
    messages.Answer(MessageResult::Yes);
    Type(*page, QStringLiteral("only"), QStringLiteral("n"));
    page->AddRecord();
    Select(*page, 0);
    // The first deletion is refused; only the second, answered Yes, empties the list.
    messages.Answer(MessageResult::No);
    page->DeleteRecord(0);
    EXPECT_EQ(Lines(*page).size(), 1);
    messages.Answer(MessageResult::Yes);
    page->DeleteRecord(0);
    EXPECT_TRUE(Lines(*page).isEmpty());
    EXPECT_EQ(fs::file_size(Library()), kLibraryHeaderSize);
    EXPECT_TRUE(page->findChild<QPlainTextEdit*>(QStringLiteral("txtNotes"))->toPlainText().isEmpty());
}

TEST_F(LibraryPage, ImportAppendsInOrderAskingForAMissingLibraryEachTime)
{
    const fs::path other = fs::path(dir.path().toStdString()) / "other.orv";
    LibraryRecord r;
    for (const char16_t* d : {u"x", u"y", u"z"}) {
        r.Description = d;
        if (fs::exists(other)) {
            AppendRecord(other, r);
        } else {
            CreateLibrary(other, r);
        }
    }
    auto page = Open();
    test::ScriptedDialogBackend dialogs;
    // Led.orv does not exist yet, so each imported record asks about creating it: No skips "x",
    // Yes for "y" creates the library, and "z" is appended to the file "y" made.
    dialogs.AnswerFile(QString::fromStdString(other.string()));
    messages.Answer(MessageResult::No);
    messages.Answer(MessageResult::Yes);
    page->Import();
    EXPECT_EQ(Lines(*page), (QStringList{"y", "z"}));
    EXPECT_EQ(Descriptions(), (std::vector<std::u16string>{u"y", u"z"}));
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);

    dialogs.AnswerFile(QString::fromStdString(other.string()));
    // The library now exists, so the second import asks nothing and appends all three records
    // after the two already there.
    page->Import();
    EXPECT_EQ(Lines(*page), (QStringList{"y", "z", "x", "y", "z"}));
}

TEST_F(LibraryPage, TheLibraryIsNeverImportedIntoItselfNorExportedOnto)
{
    auto page = Open();
    messages.Answer(MessageResult::Yes);
    Type(*page, QStringLiteral("a"));
    page->AddRecord();
    const QByteArray before = Bytes(Library());

    test::ScriptedDialogBackend dialogs;
    // Another spelling of the same file.
    dialogs.AnswerFile(dir.path() + QStringLiteral("/./sub/../Led.orv"));
    // The path goes through "." and through a folder that does not exist, yet it must still be
    // recognized as the library itself.
    messages.Answer(MessageResult::Ok);
    page->Import();
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("不能导入相同的库文件"));

    dialogs.AnswerFile(dir.path() + QStringLiteral("/Led.orv"));
    messages.Answer(MessageResult::Ok);
    page->Export();
    EXPECT_TRUE(messages.shown.back().text.startsWith(QStringLiteral("不能覆盖库文件！ ")));
    EXPECT_EQ(Bytes(Library()), before);

    // Export elsewhere writes the header and one record, whatever was there.
    const fs::path target = fs::path(dir.path().toStdString()) / "one.orv";
    QFile junk(QString::fromStdString(target.string()));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(500, 'x'));
    junk.close();
    // The 500 bytes of junk are replaced, not appended to, so exactly one readable record remains.
    dialogs.AnswerFile(QString::fromStdString(target.string()));
    page->Export();
    EXPECT_EQ(ReadAllRecords(target).size(), 1u);
    EXPECT_EQ(Bytes(Library()), before);
}

TEST_F(LibraryPage, ALibraryThatFailsItsHeaderCheckIsNeverAppendedTo)
{
    QFile bad(QString::fromStdString(Library().string()));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a library at all");
    bad.close();
    messages.Answer(MessageResult::Ok);
    // The header check runs when the page opens, which is why the Ok answer is queued before Open.
    auto page = Open();
    EXPECT_TRUE(messages.shown.back().text.startsWith(QStringLiteral("不能识别文件格式！ ")));
    Type(*page, QStringLiteral("a"));
    messages.Answer(MessageResult::Ok);
    page->AddRecord();
    EXPECT_EQ(Bytes(Library()), QByteArray("not a library at all"));
}

TEST_F(LibraryPage, AnEntryWithAnEmptyDescriptionIsNeitherAppliedNorDeleted)
{
    LibraryRecord r;
    CreateLibrary(Library(), r);
    auto page = Open();
    Select(*page, 0);
    led.Control().SetLedNum(5);
    page->ApplyRecord(0);
    page->DeleteRecord(0);
    EXPECT_EQ(led.Control().LedNum(), 5);
    EXPECT_EQ(ReadAllRecords(Library()).size(), 1u);
}

}  // namespace
}  // namespace orv
