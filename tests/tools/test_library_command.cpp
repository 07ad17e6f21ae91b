// orvled library, run end to end; the files it writes are checked byte for byte.
#include "control/headless_control.h"
#include "library/library_codec.h"
#include "library/record_transfer.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orv {
namespace {

struct ToolRun {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

ToolRun Library(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(ORVLED_TOOL), QStringList{QStringLiteral("library")} + args);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bytes of a new control's record with this description and notes.
QByteArray NewControlRecord(const char16_t* description, const char16_t* notes = u"")
{
    HeadlessControl led(298, 28);
    led.StartNew();
    LibraryRecord record = CaptureControl(led.Control());
    record.Description = description;
    record.Notes = notes;
    const std::string bytes = EncodeRecord(record);
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

const QByteArray kHeader(LibraryHeader.data(), qsizetype(LibraryHeader.size()));

class LibraryCommand : public ::testing::Test {
protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    void Add(const QString& library, const QString& description)
    {
        const ToolRun run = Library({QStringLiteral("add"), library, QStringLiteral("--description"), description});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
    }

    QTemporaryDir dir;
};

TEST_F(LibraryCommand, AddCreatesAMissingLibraryThenAppends)
{
    const QString lib = Path("Led.orv");
    Add(lib, QStringLiteral("水位"));
    EXPECT_EQ(Bytes(lib), kHeader + NewControlRecord(u"水位"));
    Add(lib, QStringLiteral("水位"));
    EXPECT_EQ(Bytes(lib), kHeader + NewControlRecord(u"水位") + NewControlRecord(u"水位"));

    const ToolRun list = Library({QStringLiteral("list"), lib});
    EXPECT_EQ(list.out, QStringLiteral("水位\n水位\n").toUtf8());
}

TEST_F(LibraryCommand, ModifyAndDeleteKeepTheOtherRecordsByteForByte)
{
    const QString lib = Path("Led.orv");
    for (const char* d : {"a", "b", "c"}) {
        Add(lib, QString::fromUtf8(d));
    }
    const ToolRun modify = Library({QStringLiteral("modify"), lib, QStringLiteral("1"), QStringLiteral("--description"),
                                    QStringLiteral("B"), QStringLiteral("--notes"), QStringLiteral("备注")});
    ASSERT_EQ(modify.status, 0) << modify.err.toStdString();
    EXPECT_EQ(Bytes(lib), kHeader + NewControlRecord(u"a") + NewControlRecord(u"B", u"备注") + NewControlRecord(u"c"));

    ASSERT_EQ(Library({QStringLiteral("delete"), lib, QStringLiteral("0")}).status, 0);
    EXPECT_EQ(Bytes(lib), kHeader + NewControlRecord(u"B", u"备注") + NewControlRecord(u"c"));
    ASSERT_EQ(Library({QStringLiteral("delete"), lib, QStringLiteral("1")}).status, 0);
    ASSERT_EQ(Library({QStringLiteral("delete"), lib, QStringLiteral("0")}).status, 0);
    EXPECT_EQ(Bytes(lib), kHeader);
}

TEST_F(LibraryCommand, ImportAppendsInFileOrderAndExportWritesOneRecord)
{
    const QString lib = Path("Led.orv");
    const QString other = Path("other.orv");
    Add(lib, QStringLiteral("a"));
    Add(lib, QStringLiteral("b"));
    for (const char* d : {"x", "y", "z"}) {
        Add(other, QString::fromUtf8(d));
    }
    ASSERT_EQ(Library({QStringLiteral("import"), lib, other}).status, 0);
    EXPECT_EQ(Bytes(lib), kHeader + NewControlRecord(u"a") + NewControlRecord(u"b") + NewControlRecord(u"x") +
                              NewControlRecord(u"y") + NewControlRecord(u"z"));

    // Export replaces whatever the file held with the header and one record.
    ASSERT_EQ(Library({QStringLiteral("export"), other, QStringLiteral("--description"), QStringLiteral("e")}).status, 0);
    EXPECT_EQ(Bytes(other), kHeader + NewControlRecord(u"e"));
}

TEST_F(LibraryCommand, ApplyWritesTheRecordsConfigurationIntoABag)
{
    const QString lib = Path("Led.orv");
    Add(lib, QStringLiteral("a"));
    const QString bag = Path("out.bag");
    const ToolRun run = Library({QStringLiteral("apply"), lib, QStringLiteral("0"), QStringLiteral("--save-bag"), bag});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(Bytes(bag).contains("\"BackPicture\""));
    const ToolRun show = Library({QStringLiteral("show"), lib, QStringLiteral("0")});
    EXPECT_TRUE(show.out.contains("\"Description\": \"a\"")) << show.out.toStdString();
    EXPECT_TRUE(show.out.contains("\"BorderShadow\": 2147483664")) << show.out.toStdString();
}

struct Refusal {
    const char* name;
    QStringList args;  // %L is the library, %N a file that is not a library
    const char* mentions;
};

class LibraryRefusal : public LibraryCommand, public ::testing::WithParamInterface<Refusal> {};

TEST_P(LibraryRefusal, ChangesNothingAndSaysWhy)
{
    const QString lib = Path("Led.orv");
    Add(lib, QStringLiteral("a"));
    const QString notLibrary = Path("notes.txt");
    QFile text(notLibrary);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("plain text, not a library");
    text.close();
    const QByteArray before = Bytes(lib);
    const QByteArray textBefore = Bytes(notLibrary);

    QStringList args;
    for (QString a : GetParam().args) {
        args << a.replace(QStringLiteral("%L"), lib).replace(QStringLiteral("%N"), notLibrary);
    }
    const ToolRun run = Library(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(GetParam().mentions)) << run.err.toStdString();
    EXPECT_EQ(Bytes(lib), before);
    EXPECT_EQ(Bytes(notLibrary), textBefore);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("~Led.tmp"))));
}

INSTANTIATE_TEST_SUITE_P(Cases, LibraryRefusal, ::testing::Values(
    Refusal{"EmptyDescription", {QStringLiteral("add"), QStringLiteral("%L"), QStringLiteral("--description"), QString()}, "描述不能为空！"},
    Refusal{"ImportItself", {QStringLiteral("import"), QStringLiteral("%L"), QStringLiteral("%L")}, "不能导入相同的库文件"},
    Refusal{"NoSuchRecord", {QStringLiteral("delete"), QStringLiteral("%L"), QStringLiteral("3")}, "no record 3"},
    Refusal{"BadIndex", {QStringLiteral("show"), QStringLiteral("%L"), QStringLiteral("-1")}, "-1"},
    Refusal{"AddToNonLibrary", {QStringLiteral("add"), QStringLiteral("%N"), QStringLiteral("--description"), QStringLiteral("x")}, "not a library"},
    Refusal{"ImportNonLibrary", {QStringLiteral("import"), QStringLiteral("%L"), QStringLiteral("%N")}, "not a library"},
    Refusal{"MissingBag", {QStringLiteral("add"), QStringLiteral("%L"), QStringLiteral("--bag"), QStringLiteral("/no/such.bag"), QStringLiteral("--description"), QStringLiteral("x")}, "/no/such.bag"},
    Refusal{"UnknownOperation", {QStringLiteral("rename"), QStringLiteral("%L")}, "rename"}),
    [](const ::testing::TestParamInfo<Refusal>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace orv
