// The render command's contract, run end to end through the orvled binary.
#include "tool_run.h"

#include "common/failure.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using orv::test::Orvled;
using orv::test::ToolRun;

QJsonObject Dump(const QStringList& args)
{
    QStringList all{QStringLiteral("render")};
    all << args << QStringLiteral("--dump");
    const ToolRun run = Orvled(all);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(run.out, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    return doc.object();
}

QStringList Names(const QJsonArray& events)
{
    QStringList names;
    for (const auto& e : events) {
        names << e.toObject().value(QStringLiteral("name")).toString();
    }
    return names;
}

TEST(RenderScript, NewControlDumpsDefaultsAndDrawsItsPicture)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("new.png"));
    const ToolRun run = Orvled({QStringLiteral("render"), QStringLiteral("--out"), png});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(QImage(png).size(), QSize(298, 28));

    const QJsonObject dump = Dump({});
    EXPECT_EQ(dump.value(QStringLiteral("LedNum")).toInt(), 10);
    EXPECT_EQ(dump.value(QStringLiteral("AutoRedraw")).toBool(), true);
    // Colours in the bag's form: a system colour's bits as a negative Long.
    EXPECT_EQ(dump.value(QStringLiteral("BorderShadow")).toDouble(), -2147483632.0);  // 0x80000010
    EXPECT_EQ(dump.value(QStringLiteral("BackPicture"))
                  .toObject()
                  .value(QStringLiteral("empty"))
                  .toBool(),
              true);
    EXPECT_EQ(dump.value(QStringLiteral("CaptionText")).toString(), QString());
    const QJsonObject state = dump.value(QStringLiteral("state")).toObject();
    EXPECT_EQ(state.value(QStringLiteral("LedStyleIDs")).toArray().size(), 10);
    EXPECT_EQ(state.value(QStringLiteral("Styles")).toArray().size(), 1);
    EXPECT_TRUE(dump.value(QStringLiteral("events")).toArray().isEmpty());
}

TEST(RenderScript, ActionsRunInOrderAndEventsAreRecorded)
{
    const QJsonObject dump =
        Dump({QStringLiteral("--set"),     QStringLiteral("valuemode=1"),
              QStringLiteral("--set"),     QStringLiteral("LedNum=32"),
              QStringLiteral("--set"),     QStringLiteral("LedWidth=8"),
              QStringLiteral("--set"),     QStringLiteral("LedSeparation=2"),
              QStringLiteral("--set"),     QStringLiteral("Value=-1"),
              QStringLiteral("--resize"),  QStringLiteral("340x28"),
              QStringLiteral("--press"),   QStringLiteral("318,14"),
              QStringLiteral("--release"), QStringLiteral("318,14"),
              QStringLiteral("--set"),     QStringLiteral("MouseControl=False"),
              QStringLiteral("--key"),     QStringLiteral("65"),
              QStringLiteral("--dblclick")});
    EXPECT_EQ(dump.value(QStringLiteral("Value")).toDouble(), 2147483647.0);
    EXPECT_EQ(Names(dump.value(QStringLiteral("events")).toArray()),
              (QStringList{QStringLiteral("Change"), QStringLiteral("MouseDown"),
                           QStringLiteral("MouseUp"), QStringLiteral("KeyDown"),
                           QStringLiteral("KeyPress"), QStringLiteral("KeyUp"),
                           QStringLiteral("DblClick")}));
    const QJsonArray down = dump.value(QStringLiteral("events"))
                                .toArray()[1]
                                .toObject()
                                .value(QStringLiteral("args"))
                                .toArray();
    EXPECT_EQ(down, (QJsonArray{1, 0, 318.0, 14.0}));
    EXPECT_EQ(dump.value(QStringLiteral("notifications")).toArray(),
              (QJsonArray{QStringLiteral("MouseControl")}));
}

TEST(RenderScript, ValuesColoursFontsAndPictures)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("green.png"));
    QImage green(4, 4, QImage::Format_RGB32);
    green.fill(qRgb(0, 255, 0));
    ASSERT_TRUE(green.save(picture));

    const QString png = dir.filePath(QStringLiteral("out.png"));
    const QJsonObject dump =
        Dump({QStringLiteral("--set"),  QStringLiteral("BorderColor=&H8000000F"),
              QStringLiteral("--set"),  QStringLiteral("StyleOnColor=0xFF00"),
              QStringLiteral("--set"),  QStringLiteral("CaptionNum=1"),
              QStringLiteral("--set"),  QStringLiteral("CaptionText=液位 1"),
              QStringLiteral("--set"),  QStringLiteral("CaptionX=0.25"),
              QStringLiteral("--set"),  QStringLiteral("Font.Name=Arial"),
              QStringLiteral("--set"),  QStringLiteral("font.size=14.5"),
              QStringLiteral("--set"),  QStringLiteral("Font.Bold=True"),
              QStringLiteral("--set"),  QStringLiteral("StyleOffPicture=@") + picture,
              QStringLiteral("--call"), QStringLiteral("Refresh"),
              QStringLiteral("--out"),  png});
    EXPECT_EQ(dump.value(QStringLiteral("BorderColor")).toDouble(), -2147483633.0);  // 0x8000000F
    EXPECT_EQ(dump.value(QStringLiteral("StyleOnColor")).toDouble(), double(0xFF00));
    EXPECT_EQ(dump.value(QStringLiteral("CaptionText")).toString(), QStringLiteral("液位 1"));
    EXPECT_EQ(dump.value(QStringLiteral("CaptionX")).toDouble(), 0.25);
    const QJsonObject font = dump.value(QStringLiteral("Font")).toObject();
    EXPECT_EQ(font.value(QStringLiteral("Name")).toString(), QStringLiteral("Arial"));
    EXPECT_EQ(font.value(QStringLiteral("Size")).toDouble(), 14.5);
    EXPECT_EQ(font.value(QStringLiteral("Bold")).toBool(), true);
    EXPECT_EQ(dump.value(QStringLiteral("StyleOffPicture"))
                  .toObject()
                  .value(QStringLiteral("width"))
                  .toInt(),
              4);
    EXPECT_EQ(dump.value(QStringLiteral("notifications")).toArray(),
              (QJsonArray{QStringLiteral("*")}));
    EXPECT_EQ(QImage(png).pixel(14, 14), qRgb(0, 255, 0));
}

TEST(RenderScript, RefusedValuesAreNotErrors)
{
    const QJsonObject dump = Dump({QStringLiteral("--set"), QStringLiteral("LedWidth=0"),
                                   QStringLiteral("--set"), QStringLiteral("CaptionText=ignored")});
    EXPECT_EQ(dump.value(QStringLiteral("LedWidth")).toInt(), 20);
}

// A value the control refuses quietly, or stores as another, is reported in
// one line naming the property, the value asked for and the value kept.
struct SetRun {
    const char* name;
    QStringList args;
    QStringList lines;  // standard error, line by line
};

class RenderScriptSet : public ::testing::TestWithParam<SetRun> {};

TEST_P(RenderScriptSet, RefusalsAreReportedAndAcceptedValuesAreNot)
{
    QStringList args{QStringLiteral("render")};
    args << GetParam().args;
    const ToolRun run = Orvled(args);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    QStringList lines = QString::fromUtf8(run.err).split(u'\n');
    ASSERT_EQ(lines.takeLast(), QString()) << run.err.toStdString();  // each line ends
    EXPECT_EQ(lines, GetParam().lines);
}

const QString kOutOfMemory =
    QStringLiteral("orvled render: ") +
    QString::fromUtf8(orv::StandardDescription(orv::FailureCode::OutOfMemory).data());

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderScriptSet,
    ::testing::Values(
        // The control's own message box comes first, then the refusal.
        SetRun{
            "CountBeyondMemory",
            {QStringLiteral("--set"), QStringLiteral("LedNum=99999999")},
            {kOutOfMemory, QStringLiteral("orvled render: LedNum: asked for 99999999, kept 10")}},
        SetRun{"RefusedWidth",
               {QStringLiteral("--set"), QStringLiteral("ledwidth=0")},
               {QStringLiteral("orvled render: LedWidth: asked for 0, kept 20")}},
        SetRun{"TooManyBits",
               {QStringLiteral("--set"), QStringLiteral("ValueMode=1"), QStringLiteral("--set"),
                QStringLiteral("LedNum=33")},
               {QStringLiteral("orvled render: LedNum: asked for 33, kept 10")}},
        SetRun{"TextWithoutCaption",
               {QStringLiteral("--set"), QStringLiteral("CaptionText=ignored")},
               {QStringLiteral("orvled render: CaptionText: asked for ignored, kept \"\"")}},
        SetRun{"StoredAsGiven",
               {QStringLiteral("--set"), QStringLiteral("LedNum=16"), QStringLiteral("--set"),
                QStringLiteral("BorderColor=&H8000000F"), QStringLiteral("--set"),
                QStringLiteral("Enabled=False"), QStringLiteral("--set"),
                QStringLiteral("CaptionNum=1"), QStringLiteral("--set"),
                QStringLiteral("CaptionText=液位"), QStringLiteral("--set"),
                QStringLiteral("CaptionX=0.1"), QStringLiteral("--set"), QStringLiteral("Value=3")},
               {}}),
    [](const ::testing::TestParamInfo<SetRun>& param) { return std::string(param.param.name); });

struct BadRun {
    const char* name;
    QStringList args;
    const char* mentions;
    int status;  // 2: the command line is wrong; 1: a file could not be read
};

class RenderScriptError : public ::testing::TestWithParam<BadRun> {};

TEST_P(RenderScriptError, OneLineStatusNoOutput)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("out.png"));
    QStringList args{QStringLiteral("render")};
    args << GetParam().args << QStringLiteral("--out") << png;
    const ToolRun run = Orvled(args);
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(GetParam().mentions)) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(png));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderScriptError,
    ::testing::Values(
        BadRun{"UnknownMember", {QStringLiteral("--set"), QStringLiteral("Bogus=1")}, "Bogus", 2},
        BadRun{"WrongType",
               {QStringLiteral("--set"), QStringLiteral("LedNum=many")},
               "LedNum=many",
               2},
        BadRun{"Overflow",
               {QStringLiteral("--set"), QStringLiteral("MousePointer=40000")},
               "Overflow",
               2},
        BadRun{"ReadOnly", {QStringLiteral("--set"), QStringLiteral("hWnd=1")}, "read-only", 2},
        BadRun{
            "UnknownMethod", {QStringLiteral("--call"), QStringLiteral("Explode")}, "Explode", 2},
        BadRun{"UnreadablePicture",
               {QStringLiteral("--set"), QStringLiteral("BackPicture=@/no/such.png")},
               "/no/such.png",
               1},
        BadRun{"MalformedPress", {QStringLiteral("--press"), QStringLiteral("1")}, "--press 1", 2},
        BadRun{"MalformedSize", {QStringLiteral("--size"), QStringLiteral("big")}, "big", 2},
        BadRun{"FontAttribute",
               {QStringLiteral("--set"), QStringLiteral("Font.Colour=1")},
               "Colour",
               2},
        BadRun{"MissingValue", {QStringLiteral("--set")}, "--set", 2},
        BadRun{"UnknownOption", {QStringLiteral("--colour"), QStringLiteral("red")}, "--colour", 2},
        BadRun{"StrayWord", {QStringLiteral("red")}, "'red'", 2},
        BadRun{"MissingBag",
               {QStringLiteral("--bag"), QStringLiteral("/no/such.bag")},
               "/no/such.bag",
               1}),
    [](const ::testing::TestParamInfo<BadRun>& param) { return std::string(param.param.name); });

TEST(RenderScript, BagsSaveAndLoad)
{
    QTemporaryDir dir;
    const QString bag = dir.filePath(QStringLiteral("led.bag"));
    const ToolRun save =
        Orvled({QStringLiteral("render"), QStringLiteral("--set"), QStringLiteral("LedNum=16"),
                QStringLiteral("--set"), QStringLiteral("StyleLibrary=7"), QStringLiteral("--set"),
                QStringLiteral("Value=5"), QStringLiteral("--save-bag"), bag});
    ASSERT_EQ(save.status, 0) << save.err.toStdString();
    const QJsonObject dump =
        Dump({QStringLiteral("--bag"), bag, QStringLiteral("--size"), QStringLiteral("500x28")});
    EXPECT_EQ(dump.value(QStringLiteral("LedNum")).toInt(), 16);
    EXPECT_EQ(dump.value(QStringLiteral("Value")).toInt(), 5);
    EXPECT_EQ(dump.value(QStringLiteral("StyleLibrary")).toInt(), 7);
    EXPECT_EQ(dump.value(QStringLiteral("StyleOnPicture"))
                  .toObject()
                  .value(QStringLiteral("width"))
                  .toInt(),
              32);

    QFile broken(dir.filePath(QStringLiteral("broken.bag")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{\"LedNum\": 16,, }");
    broken.close();
    const ToolRun bad =
        Orvled({QStringLiteral("render"), QStringLiteral("--bag"), broken.fileName()});
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(bad.err.contains(broken.fileName().toUtf8())) << bad.err.toStdString();
    EXPECT_TRUE(bad.err.contains("at byte")) << bad.err.toStdString();
    EXPECT_EQ(bad.err.count('\n'), 1);
}

TEST(RenderScript, MembersListsTheInterface)
{
    const ToolRun run = Orvled({QStringLiteral("members")});
    ASSERT_EQ(run.status, 0);
    const QList<QByteArray> lines = run.out.split('\n');
    ASSERT_GT(lines.size(), 55);
    EXPECT_TRUE(lines[1].startsWith("ShowAbout")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains("-552"));
    EXPECT_TRUE(run.out.contains("Value            0x68030014 get,put"));
    EXPECT_TRUE(run.out.contains("StyleOnColor     0x6803000A put,get"));
    EXPECT_TRUE(run.out.contains("MouseDown        6 (ByRef Button As Integer, ByRef Shift As "
                                 "Integer, ByRef X As Single, ByRef Y As Single)"));
}

}  // namespace
