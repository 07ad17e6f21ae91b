// The library page's refusals on the sheet the design host builds, in each
// language. The host's library lives beside this program (its own folder), so
// the cases run one after the other in one test.
#include "apps/tools/design_command.h"
#include "design_sheet_runner.h"

#include "library/library_file.h"
#include "library/library_location.h"
#include "pages/property_page.h"
#include "pages/property_sheet.h"
#include "platform/translation.h"
#include "support/services_doubles.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>

namespace orv::test {
namespace {

namespace fs = std::filesystem;
using translation::Language;

// Makes the library tab current, then finds the named child on that page. A missing widget records
// a test failure and throws, because there is no widget to return a reference to.
template <typename Widget>
Widget& OnLibraryPage(PropertySheet& sheet, const char* name)
{
    sheet.Tabs().setCurrentIndex(int(kLibraryPagePosition));
    auto* widget = sheet.Pages()[kLibraryPagePosition]->findChild<Widget*>(name);
    if (!widget) {
        ADD_FAILURE() << "no " << name << " on the library page";
        throw std::runtime_error(name);
    }
    return *widget;
}

// Types a description and presses Add, as a user would.
void AddByKeysAndMouse(PropertySheet& sheet)
{
    // Focus goes to the description field first so the typed "x" lands there, giving Add a
    // non-empty description.
    auto& description = OnLibraryPage<QLineEdit>(sheet, "txtDescription");
    description.setFocus();
    QTest::keyClicks(&description, QStringLiteral("x"));
    QTest::mouseClick(&OnLibraryPage<QPushButton>(sheet, "cmdAdd"), Qt::LeftButton);
}

// Truncate lets shorter contents fully replace a longer file. The ASSERT returns from this helper
// on an open failure, without writing anything.
void WriteFile(const fs::path& path, const QByteArray& bytes)
{
    QFile file(QString::fromStdString(path.string()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// An unreadable file yields an empty array, so byte comparisons against it fail rather than crash.
QByteArray Bytes(const fs::path& path)
{
    QFile file(QString::fromStdString(path.string()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds a record with only its description set.
LibraryRecord Entry(const char16_t* description)
{
    LibraryRecord record;
    record.Description = description;
    return record;
}

// The page's texts; %1 is the library's path.
struct PageTexts {
    Language language;
    const char* damaged;
    // In the second message of a refusal, this text follows the first message's text after a
    // carriage return.
    const char* refused;
    const char* notALibrary;
    const char* changed;
    // Follows the changed text in the same message, again after a carriage return.
    const char* listedAgain;
    // QString::arg fills every "%1", so the path appears twice here.
    const char* busy;
};

// Each language row is checked in turn within one test, Chinese first.
const PageTexts kTexts[] = {
    {Language::Chinese, "%1 已损坏，不能读取。",
     "库文件必须能完整读取，才能添加、导入、修改、删除或应用条目；未做任何操作。",
     "不能识别文件格式！ %1", "%1 读取后已被其他程序修改。",
     "已从文件重新读取列表；未写入也未应用任何内容。请检查该项后重试。",
     "其他程序正在写入 %1 或同一文件夹中的库，%1 未改动。请稍后重试。"},
    {Language::English, "%1 is damaged and cannot be read.",
     "The library must read cleanly before entries are added, imported, changed, deleted or "
     "applied; nothing was done.",
     "Unrecognised file format! %1", "%1 was changed by another program since it was read.",
     "The list has been read again from the file; nothing was written or applied. Check the "
     "entry and try again.",
     "Another program is writing %1 or a library beside it; %1 is unchanged. Try again later."},
};

TEST(DesignHostLibraryPage, RefusalsAreInTheHostsLanguage)
{
    const fs::path library = DefaultLibraryLocation().LibraryPath;
    const QString path = QString::fromStdString(library.string());
    // Runs even when an ASSERT leaves the test early. It reinstalls the Chinese translations and
    // deletes the library file.
    const auto cleanUp = qScopeGuard([&] {
        translation::InstallHostTranslations(Language::Chinese);
        fs::remove(library);
    });
    for (const PageTexts& texts : kTexts) {
        SCOPED_TRACE(texts.language == Language::Chinese ? "Chinese" : "English");
        translation::InstallHostTranslations(texts.language);
        // Substitutes the library path only where a "%1" marker exists. The refused text has none
        // and is used as it stands.
        const auto text = [&](const char* format) {
            const QString t = QString::fromUtf8(format);
            return t.contains(QStringLiteral("%1")) ? t.arg(path) : t;
        };
        // Carriage return that joins the two texts of a combined message.
        const QChar cr(13);

        // Damaged: a sound header, the second record a byte short.
        CreateLibrary(library, Entry(u"a"));
        AppendRecord(library, Entry(u"b"));
        // Dropping the last byte cuts the second record short while the header and first record
        // stay intact.
        const QByteArray damaged = Bytes(library).chopped(1);
        WriteFile(library, damaged);
        {
            // Two OK answers cover the two messages expected: the damage report alone, then the
            // damage report followed by the refusal.
            ScriptedMessages messages;
            messages.Answer(MessageResult::Ok);
            messages.Answer(MessageResult::Ok);
            tools::DesignWindow window;
            WithSheet(window, AddByKeysAndMouse);
            ASSERT_EQ(messages.shown.size(), 2u);
            EXPECT_EQ(messages.shown[0].text.toStdString(), (text(texts.damaged)).toStdString());
            EXPECT_EQ(messages.shown[1].text.toStdString(),
                      (text(texts.damaged) + cr + text(texts.refused)).toStdString());
            // The refused Add leaves the damaged file byte for byte as written.
            EXPECT_EQ(Bytes(library), damaged);
        }

        // Not a library at all.
        WriteFile(library, "not a library at all");
        {
            ScriptedMessages messages;
            messages.Answer(MessageResult::Ok);
            messages.Answer(MessageResult::Ok);
            tools::DesignWindow window;
            WithSheet(window, AddByKeysAndMouse);
            ASSERT_EQ(messages.shown.size(), 2u);
            EXPECT_EQ(messages.shown[0].text.toStdString(),
                      (text(texts.notALibrary)).toStdString());
            EXPECT_EQ(messages.shown[1].text.toStdString(),
                      (text(texts.notALibrary) + cr + text(texts.refused)).toStdString());
        }

        // Changed by another program while the sheet is open.
        CreateLibrary(library, Entry(u"a"));
        {
            ScriptedMessages messages;
            messages.Answer(MessageResult::Ok);
            tools::DesignWindow window;
            // The record is appended once the sheet is already open, so Add meets a file that
            // differs from the one the sheet was opened on.
            WithSheet(window, [&](PropertySheet& sheet) {
                AppendRecord(library, Entry(u"b"));
                AddByKeysAndMouse(sheet);
            });
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text.toStdString(),
                      (text(texts.changed) + cr + text(texts.listedAgain)).toStdString());
            // Only "a" and the appended "b" are in the file; the page's "x" was not written.
            EXPECT_EQ(ReadAllRecords(library).size(), 2u);
        }

        // Locked by another program, once the sheet is open, for longer than
        // the page waits.
        {
            // The current wait is saved and cut to 20 ms so the busy refusal comes quickly. The
            // guard puts the saved wait back afterwards.
            const auto wait = LockWait();
            SetLockWait(std::chrono::milliseconds(20));
            const auto restore = qScopeGuard([&] { SetLockWait(wait); });
            // An exclusive lock on the folder holding the library stands in for another program
            // writing there.
            const int held = ::open(library.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
            ASSERT_GE(held, 0);
            const auto release = qScopeGuard([&] { ::close(held); });
            ScriptedMessages messages;
            messages.Answer(MessageResult::Ok);
            tools::DesignWindow window;
            WithSheet(window, [&](PropertySheet& sheet) {
                // LOCK_NB fails the test at once instead of blocking if the lock cannot be taken.
                // Taking it inside the callback means the sheet opened unlocked.
                ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
                AddByKeysAndMouse(sheet);
                ::flock(held, LOCK_UN);
            });
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text.toStdString(), (text(texts.busy)).toStdString());
            // The two records from the previous case are still there, so the locked Add wrote
            // nothing.
            EXPECT_EQ(ReadAllRecords(library).size(), 2u);
        }
        // Deleting the file lets the next language start from a fresh library.
        fs::remove(library);
    }
}

}  // namespace
}  // namespace orv::test
