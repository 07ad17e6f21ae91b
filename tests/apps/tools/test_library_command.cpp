// orvled library, run end to end; the files it writes are checked byte for byte.
#include "tool_run.h"

#include "control/headless_control.h"
#include "library/library_codec.h"
#include "library/record_transfer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orv {
namespace {

using test::ToolRun;

ToolRun Library(const QStringList& args)
{
    return test::Orvled(QStringList{QStringLiteral("library")} + args);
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
        const ToolRun run =
            Library({QStringLiteral("add"), library, QStringLiteral("--description"), description});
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

    // Numbered as show, modify, delete and apply take them.
    const ToolRun list = Library({QStringLiteral("list"), lib});
    EXPECT_EQ(list.out, QStringLiteral("0\t水位\n1\t水位\n").toUtf8());
}

TEST_F(LibraryCommand, ModifyAndDeleteKeepTheOtherRecordsByteForByte)
{
    const QString lib = Path("Led.orv");
    for (const char* d : {"a", "b", "c"}) {
        Add(lib, QString::fromUtf8(d));
    }
    const ToolRun modify = Library({QStringLiteral("modify"), lib, QStringLiteral("1"),
                                    QStringLiteral("--description"), QStringLiteral("B"),
                                    QStringLiteral("--notes"), QStringLiteral("备注")});
    ASSERT_EQ(modify.status, 0) << modify.err.toStdString();
    EXPECT_EQ(Bytes(lib), kHeader + NewControlRecord(u"a") + NewControlRecord(u"B", u"备注") +
                              NewControlRecord(u"c"));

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
    EXPECT_EQ(Bytes(lib), kHeader + NewControlRecord(u"a") + NewControlRecord(u"b") +
                              NewControlRecord(u"x") + NewControlRecord(u"y") +
                              NewControlRecord(u"z"));

    // Export writes a new file; it replaces an existing one only when forced.
    const QString exported = Path("exported.orv");
    ASSERT_EQ(Library({QStringLiteral("export"), exported, QStringLiteral("--description"),
                       QStringLiteral("n")})
                  .status,
              0);
    EXPECT_EQ(Bytes(exported), kHeader + NewControlRecord(u"n"));
    const QByteArray before = Bytes(other);
    const ToolRun refused = Library(
        {QStringLiteral("export"), other, QStringLiteral("--description"), QStringLiteral("e")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err.count('\n'), 1) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("--force")) << refused.err.toStdString();
    EXPECT_EQ(Bytes(other), before);
    ASSERT_EQ(Library({QStringLiteral("export"), other, QStringLiteral("--description"),
                       QStringLiteral("e"), QStringLiteral("--force")})
                  .status,
              0);
    EXPECT_EQ(Bytes(other), kHeader + NewControlRecord(u"e"));
}

TEST_F(LibraryCommand, ApplyWritesTheRecordsConfigurationIntoABag)
{
    const QString lib = Path("Led.orv");
    Add(lib, QStringLiteral("a"));
    const QString bag = Path("out.bag");
    const ToolRun run = Library(
        {QStringLiteral("apply"), lib, QStringLiteral("0"), QStringLiteral("--save-bag"), bag});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(Bytes(bag).contains("\"BackPicture\""));
    const ToolRun show = Library({QStringLiteral("show"), lib, QStringLiteral("0")});
    EXPECT_TRUE(show.out.contains("\"Description\": \"a\"")) << show.out.toStdString();
    // Colours in the bag's form: the system colour 0x80000010 as its signed Long bits.
    EXPECT_TRUE(show.out.contains("\"BorderShadow\": -2147483632")) << show.out.toStdString();
}

struct Refusal {
    const char* name;
    QStringList args;  // %L is the library, %N a file that is not a library, %D a damaged library
    const char* mentions;
    int status;  // 2: the command line is wrong; 1: the job failed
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
    // A sound header, then a record cut short.
    const QString damaged = Path("damaged.orv");
    QFile cut(damaged);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(kHeader + NewControlRecord(u"a").left(40));
    cut.close();
    const QByteArray before = Bytes(lib);
    const QByteArray textBefore = Bytes(notLibrary);
    const QByteArray damagedBefore = Bytes(damaged);

    QStringList args;
    for (QString a : GetParam().args) {
        args << a.replace(QStringLiteral("%L"), lib)
                    .replace(QStringLiteral("%N"), notLibrary)
                    .replace(QStringLiteral("%D"), damaged);
    }
    const ToolRun run = Library(args);
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(GetParam().mentions)) << run.err.toStdString();
    EXPECT_EQ(Bytes(lib), before);
    EXPECT_EQ(Bytes(notLibrary), textBefore);
    EXPECT_EQ(Bytes(damaged), damagedBefore);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("~Led.tmp"))));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LibraryRefusal,
    ::testing::Values(
        Refusal{"EmptyDescription",
                {QStringLiteral("add"), QStringLiteral("%L"), QStringLiteral("--description"),
                 QString()},
                "描述不能为空！",
                2},
        Refusal{"ImportItself",
                {QStringLiteral("import"), QStringLiteral("%L"), QStringLiteral("%L")},
                "不能导入相同的库文件",
                2},
        Refusal{"NoSuchRecord",
                {QStringLiteral("delete"), QStringLiteral("%L"), QStringLiteral("3")},
                "no record 3",
                1},
        Refusal{"BadIndex",
                {QStringLiteral("show"), QStringLiteral("%L"), QStringLiteral("-1")},
                "-1",
                2},
        Refusal{"AddToNonLibrary",
                {QStringLiteral("add"), QStringLiteral("%N"), QStringLiteral("--description"),
                 QStringLiteral("x")},
                "not a library",
                1},
        Refusal{"ImportNonLibrary",
                {QStringLiteral("import"), QStringLiteral("%L"), QStringLiteral("%N")},
                "not a library",
                1},
        Refusal{"MissingBag",
                {QStringLiteral("add"), QStringLiteral("%L"), QStringLiteral("--bag"),
                 QStringLiteral("/no/such.bag"), QStringLiteral("--description"),
                 QStringLiteral("x")},
                "/no/such.bag",
                1},
        Refusal{"UnknownOperation", {QStringLiteral("rename"), QStringLiteral("%L")}, "rename", 2},
        Refusal{"MissingOperand",
                {QStringLiteral("show"), QStringLiteral("%L")},
                "library show LIB.orv K",
                2},
        Refusal{"ForceIsAFlag",
                {QStringLiteral("list"), QStringLiteral("%L"), QStringLiteral("--force")},
                "--force",
                2},
        Refusal{"MissingLibrary",
                {QStringLiteral("list"), QStringLiteral("/no/such.orv")},
                "/no/such.orv",
                1},
        Refusal{"ListDamaged", {QStringLiteral("list"), QStringLiteral("%D")}, "damaged.orv", 1},
        Refusal{"ShowDamaged",
                {QStringLiteral("show"), QStringLiteral("%D"), QStringLiteral("0")},
                "damaged.orv",
                1},
        Refusal{"ImportDamaged",
                {QStringLiteral("import"), QStringLiteral("%L"), QStringLiteral("%D")},
                "damaged.orv",
                1},
        Refusal{"TextTooLong",
                {QStringLiteral("add"), QStringLiteral("%L"), QStringLiteral("--description"),
                 QString(70000, u'a')},
                "65535",
                1},
        Refusal{"TextOutsideCodePage",
                {QStringLiteral("add"), QStringLiteral("%L"), QStringLiteral("--description"),
                 QStringLiteral("\U0001F600")},
                "Description",
                1},
        Refusal{"ExportOverExisting",
                {QStringLiteral("export"), QStringLiteral("%N"), QStringLiteral("--description"),
                 QStringLiteral("x")},
                "--force",
                1}),
    [](const ::testing::TestParamInfo<Refusal>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace orv
