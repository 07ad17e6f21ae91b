/*
 * Tests pageLibrary, which lists the records of a library file, Led.orv, kept in a scratch folder.
 * The page adds, modifies, deletes, applies, imports and exports records against one headless
 * control. The LibraryPage fixture builds the page over that folder, reads its list lines, types
 * into its description and notes boxes, and reads the file back through the library codec. Replies
 * to message boxes are queued in ScriptedMessages before each action. The tests check the prompts
 * shown, the file's exact bytes and the control's LedNum, and that a damaged, foreign, stale or
 * locked library is reported and left as it was.
 */
#include "control/headless_control.h"
#include "library/library_codec.h"
#include "library/library_file.h"
#include "pages/page_library.h"
#include "platform/translation.h"
#include "support/scripted_dialog_backend.h"
#include "support/services_doubles.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>

namespace orv {
namespace {

namespace fs = std::filesystem;

// An empty array stands for a file that cannot be opened, so byte comparisons still work when the
// file is missing.
QByteArray Bytes(const fs::path& path)
{
    QFile file(QString::fromStdString(path.string()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The page on a library in a scratch folder, editing one headless control.
class LibraryPage : public ::testing::Test {
protected:
    // StartNew gives the headless control its starting state before each test.
    LibraryPage() { led.StartNew(); }

    // The page is built over the scratch folder's library location. The selected control is the
    // one that Add and Modify read from and Apply writes into.
    std::unique_ptr<pageLibrary> Open()
    {
        auto page =
            std::make_unique<pageLibrary>(LibraryLocationIn(fs::path(dir.path().toStdString())));
        page->SetSelectedControls({&led.Control()});
        return page;
    }

    // Returns the list widget's texts in row order, so they can be compared with the descriptions
    // in the file.
    QStringList Lines(pageLibrary& page)
    {
        QStringList lines;
        auto* list = page.findChild<QListWidget*>(QStringLiteral("lstLibrary"));
        for (int i = 0; i < list->count(); ++i) {
            lines << list->item(i)->text();
        }
        return lines;
    }

    // The notes default to empty, so each call overwrites both boxes and nothing typed earlier is
    // carried over.
    void Type(pageLibrary& page, const QString& description, const QString& notes = {})
    {
        page.findChild<QLineEdit*>(QStringLiteral("txtDescription"))->setText(description);
        page.findChild<QPlainTextEdit*>(QStringLiteral("txtNotes"))->setPlainText(notes);
    }

    void Select(pageLibrary& page, int line)
    {
        page.findChild<QListWidget*>(QStringLiteral("lstLibrary"))->setCurrentRow(line);
    }

    // Reads the descriptions straight from the file, independent of the page's list, so the two
    // can be compared.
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
    // Captures every message box shown during the test. A reply must be queued before the action
    // that asks for it.
    test::ScriptedMessages messages;
};

TEST_F(LibraryPage, NoLibraryOpensEmptyAndAddAsksThenCreatesHeaderAndRecord)
{
    // With no library file the list opens empty and no message is shown.
    auto page = Open();
    EXPECT_TRUE(Lines(*page).isEmpty());
    EXPECT_TRUE(messages.shown.empty());

    Type(*page, QStringLiteral("水位"), QStringLiteral("备注"));
    // Answering No to the create prompt leaves the file uncreated and the list empty.
    messages.Answer(MessageResult::No);
    page->AddRecord();
    EXPECT_FALSE(fs::exists(Library()));
    EXPECT_TRUE(Lines(*page).isEmpty());

    messages.Answer(MessageResult::Yes);
    page->AddRecord();
    ASSERT_EQ(messages.shown.size(), 2u);
    // The second box is the create prompt, a Yes/No question naming the missing path. Yes creates
    // the header and the first record.
    EXPECT_EQ(messages.shown[1].text,
              QString::fromStdString(Library().string()) + QStringLiteral(" 不存在 \r是否创建？"));
    EXPECT_EQ(messages.shown[1].title, QStringLiteral("创建？"));
    EXPECT_EQ(messages.shown[1].buttons, MessageButtons::YesNo);
    // The file holds exactly the header plus one encoded record, and the notes typed are stored
    // with it.
    EXPECT_EQ(fs::file_size(Library()),
              kLibraryHeaderSize + EncodeRecord(ReadRecord(Library(), 0)).size());
    EXPECT_EQ(ReadRecord(Library(), 0).Notes, u"备注");

    // The library now exists, so there is no prompt. A duplicate description is allowed and adds a
    // second line and a second record.
    page->AddRecord();  // the same description again: a second line and record
    EXPECT_EQ(Lines(*page), (QStringList{QStringLiteral("水位"), QStringLiteral("水位")}));
    EXPECT_EQ(Descriptions().size(), 2u);
}

TEST_F(LibraryPage, EmptyDescriptionWarnsAndWritesNothing)
{
    auto page = Open();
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
    // A snapshot taken before the deletion, used below to show that the surviving records keep
    // their bytes.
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
    // Modify writes the control's current state (7 LEDs) and the typed description into record 1
    // only.
    page->ModifyRecord(1);
    EXPECT_EQ(Lines(*page), (QStringList{"b", "C", "d"}));
    EXPECT_EQ(Descriptions(), (std::vector<std::u16string>{u"b", u"C", u"d"}));
    const auto records = ReadAllRecords(Library());
    EXPECT_EQ(records[1].LedNum, 7);
    EXPECT_EQ(records[0].LedNum, 10);
    const std::string one = EncodeRecord(records[0]);
    // Record "b", now first after the header, has the same bytes it had one record further along
    // before the delete. The deletion only shifted the records.
    EXPECT_EQ(Bytes(Library()).mid(qsizetype(kLibraryHeaderSize), qsizetype(one.size())),
              before.mid(qsizetype(kLibraryHeaderSize + one.size()), qsizetype(one.size())));

    // Apply line 1: the control gets 7 LEDs back, the boxes the entry's texts.
    led.Control().SetLedNum(12);
    Type(*page, QString(), QString());
    Select(*page, 1);
    // Apply copies record 1 into the control, so LedNum goes back from 12 to 7, and fills the
    // boxes with the entry's texts.
    page->ApplyRecord(1);
    EXPECT_EQ(led.Control().LedNum(), 7);
    EXPECT_EQ(page->findChild<QLineEdit*>(QStringLiteral("txtDescription"))->text(),
              QStringLiteral("C"));

    // Modify right after the double-click keeps the texts.
    messages.Answer(MessageResult::Yes);
    // Modify then uses the texts that Apply put in the boxes, so the description stays "C".
    page->ModifyRecord(1);
    EXPECT_EQ(Descriptions()[1], u"C");
}

// A desktop may ask item views to activate on a single click.
class SingleClickActivation final : public QProxyStyle {
public:
    // Forces the item-view hint for activation on a single click, so the test can show that the
    // page still does not apply on one click.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        if (hint == SH_ItemView_ActivateItemOnSingleClick) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

TEST_F(LibraryPage, AnEntryIsAppliedByADoubleClickOrEnterNeverByOneClick)
{
    auto page = Open();
    messages.Answer(MessageResult::Yes);
    led.Control().SetLedNum(7);
    Type(*page, QStringLiteral("seven"));
    page->AddRecord();

    // The page sits in a dialog whose default button Enter must not reach.
    QDialog sheet;
    // A default button is what a dialog presses on Enter. The Return below must be consumed by the
    // list and never reach it.
    auto* ok = new QPushButton(QStringLiteral("OK"), &sheet);
    ok->setDefault(true);
    bool okPressed = false;
    QObject::connect(ok, &QPushButton::clicked, [&okPressed] { okPressed = true; });
    page->setParent(&sheet);
    sheet.show();
    auto* list = page->findChild<QListWidget*>(QStringLiteral("lstLibrary"));
    SingleClickActivation style;
    list->setStyle(&style);
    const QPoint entry = list->visualItemRect(list->item(0)).center();

    led.Control().SetLedNum(3);
    // One click under the single-click style leaves the control at 3; the double click applies the
    // entry and sets 7.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, entry);
    EXPECT_EQ(led.Control().LedNum(), 3);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, entry);
    EXPECT_EQ(led.Control().LedNum(), 7);

    led.Control().SetLedNum(3);
    list->setFocus();
    // Return on the focused list applies the entry. OK is not pressed and the dialog stays open.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(led.Control().LedNum(), 7);
    EXPECT_FALSE(okPressed);
    EXPECT_TRUE(sheet.isVisible());
    // Detached before the locals go out of scope. Otherwise the dialog would delete the page still
    // owned by the unique_ptr, and the list would keep using a destroyed style.
    list->setStyle(nullptr);
    page->setParent(nullptr);
}

TEST_F(LibraryPage, DeletingTheOnlyEntryLeavesAHeaderOnlyLibrary)
{
    auto page = Open();
    messages.Answer(MessageResult::Yes);
    Type(*page, QStringLiteral("only"), QStringLiteral("n"));
    page->AddRecord();
    Select(*page, 0);
    // No to the delete confirmation keeps the entry. The Yes that follows removes it, leaving just
    // the header.
    messages.Answer(MessageResult::No);
    page->DeleteRecord(0);
    EXPECT_EQ(Lines(*page).size(), 1);
    messages.Answer(MessageResult::Yes);
    page->DeleteRecord(0);
    EXPECT_TRUE(Lines(*page).isEmpty());
    EXPECT_EQ(fs::file_size(Library()), kLibraryHeaderSize);
    EXPECT_TRUE(
        page->findChild<QPlainTextEdit*>(QStringLiteral("txtNotes"))->toPlainText().isEmpty());
}

TEST_F(LibraryPage, ImportAppendsInOrderAskingForAMissingLibraryEachTime)
{
    // Builds a second library of x, y and z: the first record creates the file and the others are
    // appended.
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
    dialogs.AnswerFile(QString::fromStdString(other.string()));
    // Led.orv is missing, so each imported record asks whether to create it. No skips x, Yes
    // creates it with y, and z is then appended without a prompt.
    messages.Answer(MessageResult::No);
    messages.Answer(MessageResult::Yes);
    page->Import();
    EXPECT_EQ(Lines(*page), (QStringList{"y", "z"}));
    EXPECT_EQ(Descriptions(), (std::vector<std::u16string>{u"y", u"z"}));
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);

    // The second import appends all three records after the existing two, in file order, giving y
    // z x y z.
    dialogs.AnswerFile(QString::fromStdString(other.string()));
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
    messages.Answer(MessageResult::Ok);
    page->Import();
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("不能导入相同的库文件"));

    dialogs.AnswerFile(dir.path() + QStringLiteral("/Led.orv"));
    messages.Answer(MessageResult::Ok);
    page->Export();
    // Exporting onto the open library is refused, and its bytes are unchanged.
    EXPECT_TRUE(messages.shown.back().text.startsWith(QStringLiteral("不能覆盖库文件！ ")));
    EXPECT_EQ(Bytes(Library()), before);

    // Export elsewhere writes the header and one record, whatever was there.
    const fs::path target = fs::path(dir.path().toStdString()) / "one.orv";
    QFile junk(QString::fromStdString(target.string()));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // 500 junk bytes in the export target are replaced: afterwards the file reads back as exactly
    // one record.
    junk.write(QByteArray(500, 'x'));
    junk.close();
    dialogs.AnswerFile(QString::fromStdString(target.string()));
    page->Export();
    EXPECT_EQ(ReadAllRecords(target).size(), 1u);
    EXPECT_EQ(Bytes(Library()), before);
}

TEST_F(LibraryPage, ALibraryThatFailsItsHeaderCheckIsNeverAppendedTo)
{
    // A file with no valid header is reported when the page opens. The later Add is refused, and
    // the bytes stay exactly as they were.
    QFile bad(QString::fromStdString(Library().string()));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a library at all");
    bad.close();
    messages.Answer(MessageResult::Ok);
    auto page = Open();
    EXPECT_TRUE(messages.shown.back().text.startsWith(QStringLiteral("不能识别文件格式！ ")));
    Type(*page, QStringLiteral("a"));
    messages.Answer(MessageResult::Ok);
    page->AddRecord();
    EXPECT_EQ(Bytes(Library()), QByteArray("not a library at all"));
}

TEST_F(LibraryPage, AnEntryWithAnEmptyDescriptionIsNeitherAppliedNorDeleted)
{
    // A default record has an empty description. Apply leaves the control at 5, and Delete leaves
    // the record in the file.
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

// The page on a library of three entries, "a", "b" and "c".
class LibraryPageOfThree : public LibraryPage {
protected:
    std::unique_ptr<pageLibrary> OpenOfThree()
    {
        auto page = Open();
        // One Yes is queued for the create prompt of the first Add. The later Adds find the file
        // and ask nothing.
        messages.Answer(MessageResult::Yes);  // create
        for (const char* d : {"a", "b", "c"}) {
            Type(*page, QString::fromUtf8(d));
            page->AddRecord();
        }
        return page;
    }

    QStringList FileLines()
    {
        QStringList lines;
        for (const std::u16string& d : Descriptions()) {
            lines << QString::fromStdU16String(d);
        }
        return lines;
    }
};

TEST_F(LibraryPageOfThree, AfterAFailedLoadNothingIsWrittenOrAppliedUntilTheLibraryReadsCleanly)
{
    {
        // This block ends before the damage is done, so that this page's state cannot affect what
        // follows.
        auto writer = OpenOfThree();
    }
    // Record 2 gone and record 1 a byte short: the header is sound, the records are not.
    const QByteArray good = Bytes(Library());
    const QByteArray damaged =
        good.left(good.size() - qsizetype(EncodeRecord(ReadRecord(Library(), 2)).size()) - 1);
    QFile file(QString::fromStdString(Library().string()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(damaged);
    file.close();

    // Opening reports the library as damaged and lists nothing.
    messages.Answer(MessageResult::Ok);
    auto page = Open();
    EXPECT_EQ(messages.shown.back().text,
              QString::fromStdString(Library().string()) + QStringLiteral(" 已损坏，不能读取。"));
    EXPECT_TRUE(Lines(*page).isEmpty());

    const fs::path other = fs::path(dir.path().toStdString()) / "other.orv";
    CreateLibrary(other, LibraryRecord{});
    test::ScriptedDialogBackend dialogs;
    led.Control().SetLedNum(3);
    Type(*page, QStringLiteral("new"));
    // Each of the five actions is refused with a message ending in the nothing-done text. The
    // file's bytes, the empty list and the control's LedNum 3 all stay as they were, and Import
    // never opens a file dialog.
    const std::function<void()> attempts[] = {
        [&] { page->AddRecord(); },     [&] { page->Import(); },
        [&] { page->ModifyRecord(0); }, [&] { page->DeleteRecord(0); },
        [&] { page->ApplyRecord(0); },
    };
    for (const auto& attempt : attempts) {
        messages.Answer(MessageResult::Ok);
        attempt();
        EXPECT_TRUE(messages.shown.back().text.endsWith(QStringLiteral("未做任何操作。")))
            << messages.shown.back().text.toStdString();
        EXPECT_EQ(Bytes(Library()), damaged);
        EXPECT_TRUE(Lines(*page).isEmpty());
    }
    EXPECT_TRUE(dialogs.fileRequests.empty());
    EXPECT_EQ(led.Control().LedNum(), 3);

    // Repaired by another program: the next Add reads the library again and appends.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // With the good bytes back, the next Add reads the library again before appending, so "new"
    // follows a, b and c, and the file matches the list.
    file.write(good);
    file.close();
    page->AddRecord();
    EXPECT_EQ(Lines(*page), (QStringList{"a", "b", "c", "new"}));
    EXPECT_EQ(FileLines(), Lines(*page));
}

// The three changes the first page makes, combined below with the four actions of the second page
// into 3 × 4 = 12 cases.
enum class OtherChange {
    DeleteLine0,
    RecolourLine0,
    Add
};
enum class ThisAction {
    Modify1,
    Delete1,
    Apply1,
    Add
};

// Names each case after its pair, for example DeleteLine0ThenApply1. The two arrays must follow
// the enum orders, because they are indexed by the enum values.
std::string StaleName(const ::testing::TestParamInfo<std::tuple<OtherChange, ThisAction>>& param)
{
    const char* const changes[] = {"DeleteLine0", "RecolourLine0", "Add"};
    const char* const actions[] = {"Modify1", "Delete1", "Apply1", "Add"};
    return std::string(changes[int(std::get<0>(param.param))]) + "Then" +
           actions[int(std::get<1>(param.param))];
}

class LibraryPageStale : public LibraryPageOfThree,
                         public ::testing::WithParamInterface<std::tuple<OtherChange, ThisAction>> {
};

// Two pages on one library: the second one's list is stale after the first
// one's change. Whatever it does next reads the list again, says so and
// writes nothing; a recolour keeps the file's length, so only the content
// tells it.
TEST_P(LibraryPageStale, ReadsTheListAgainAndWritesNothing)
{
    const auto [change, action] = GetParam();
    // Both pages open the same file, and the second one reads a, b and c before the first page
    // changes anything.
    auto first = OpenOfThree();
    auto second = Open();
    ASSERT_EQ(Lines(*second), (QStringList{"a", "b", "c"}));
    const QByteArray original = Bytes(Library());

    switch (change) {
    case OtherChange::DeleteLine0:
        messages.Answer(MessageResult::Yes);
        first->DeleteRecord(0);
        break;
    case OtherChange::RecolourLine0:
        // The recolour keeps the description and changes only the back colour, so the file keeps
        // its length and only its content differs.
        led.Control().SetBackColor(0x00FF00);
        Type(*first, QStringLiteral("a"));
        messages.Answer(MessageResult::Yes);
        first->ModifyRecord(0);
        break;
    case OtherChange::Add:
        Type(*first, QStringLiteral("d"));
        first->AddRecord();
        break;
    }
    const QByteArray changed = Bytes(Library());
    const QStringList fileLines = FileLines();
    ASSERT_NE(changed, original) << "the change did not reach the file";
    if (change == OtherChange::RecolourLine0) {
        ASSERT_EQ(changed.size(), original.size());
    }

    // For Modify and Delete the first queued answer confirms the action and the Ok acknowledges
    // the report; Apply and Add only need the Ok.
    led.Control().SetLedNum(4);
    Type(*second, QStringLiteral("B"));
    Select(*second, 1);
    switch (action) {
    case ThisAction::Modify1:
        messages.Answer(MessageResult::Yes);
        messages.Answer(MessageResult::Ok);
        second->ModifyRecord(1);
        break;
    case ThisAction::Delete1:
        messages.Answer(MessageResult::Yes);
        messages.Answer(MessageResult::Ok);
        second->DeleteRecord(1);
        break;
    case ThisAction::Apply1:
        messages.Answer(MessageResult::Ok);
        second->ApplyRecord(1);
        break;
    case ThisAction::Add:
        messages.Answer(MessageResult::Ok);
        second->AddRecord();
        break;
    }
    const QString shown = messages.shown.back().text;
    EXPECT_TRUE(shown.startsWith(QString::fromStdString(Library().string()) +
                                 QStringLiteral(" 读取后已被其他程序修改。")))
        << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("未写入也未应用任何内容。请检查该项后重试。")))
        << shown.toStdString();
    EXPECT_EQ(messages.shown.back().icon, MessageIcon::Critical);
    // The file stays as the first page left it. The second page's list is read again to match it,
    // and the control keeps LedNum 4, so nothing was applied.
    EXPECT_EQ(Bytes(Library()), changed);
    EXPECT_EQ(Lines(*second), fileLines);
    EXPECT_EQ(led.Control().LedNum(), 4);

    // With the list read again the same action goes ahead.
    Select(*second, 1);
    // After the list has been read again, the same line number deletes normally and the list still
    // matches the file.
    messages.Answer(MessageResult::Yes);
    second->DeleteRecord(1);
    EXPECT_EQ(Lines(*second), FileLines());
}

// Combine runs every change with every action, and StaleName gives each case its readable name.
INSTANTIATE_TEST_SUITE_P(
    All, LibraryPageStale,
    ::testing::Combine(::testing::Values(OtherChange::DeleteLine0, OtherChange::RecolourLine0,
                                         OtherChange::Add),
                       ::testing::Values(ThisAction::Modify1, ThisAction::Delete1,
                                         ThisAction::Apply1, ThisAction::Add)),
    StaleName);

TEST_F(LibraryPageOfThree, ALibraryLockedByAnotherProgramIsReportedAndLeftAlone)
{
    // In English, as a host that chose it shows the page.
    translation::InstallHostTranslations(translation::Language::English);
    const auto chinese =
        qScopeGuard([] { translation::InstallHostTranslations(translation::Language::Chinese); });
    auto page = OpenOfThree();
    const QByteArray before = Bytes(Library());
    // The lock wait is cut to 20 ms so that the Add gives up quickly. The previous wait is
    // restored afterwards.
    const auto wait = LockWait();
    SetLockWait(std::chrono::milliseconds(20));
    // Holds a non-blocking exclusive flock on the library's folder, the lock that the page's write
    // must take before it can proceed.
    const int held =
        ::open(dir.path().toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    Type(*page, QStringLiteral("d"));
    messages.Answer(MessageResult::Ok);
    page->AddRecord();
    ::close(held);
    SetLockWait(wait);

    const QString path = QString::fromStdString(Library().string());
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Another program is writing ") + path +
                                              QStringLiteral(" or a library beside it; ") + path +
                                              QStringLiteral(" is unchanged. Try again later."));
    EXPECT_EQ(Bytes(Library()), before);
    EXPECT_EQ(Lines(*page), (QStringList{"a", "b", "c"}));
}

TEST_F(LibraryPage, AnEntryWrittenUnderAnotherCodePageIsListedWithReplacementCharacters)
{
    LibraryRecord r;
    r.Description = u"ok";
    CreateLibrary(Library(), r);
    // "café" in Latin-1 as the only description byte run of a second record.
    std::string record = EncodeRecord(r);
    record.replace(record.size() - 6, 4,
                   std::string("\x04\x00"
                               "ca",
                               4));
    record.insert(record.size() - 2, "f\xE9");
    QFile file(QString::fromStdString(Library().string()));
    // The altered record is appended as raw bytes after the valid first record, without going
    // through the codec.
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(record.data(), qsizetype(record.size()));
    file.close();

    auto page = Open();
    EXPECT_TRUE(messages.shown.empty());
    // The byte that cannot be decoded is listed as U+FFFD. No message is shown, so this is not
    // treated as damage.
    EXPECT_EQ(Lines(*page), (QStringList{QStringLiteral("ok"), QStringLiteral("caf\uFFFD")}));
}

}  // namespace
}  // namespace orv
