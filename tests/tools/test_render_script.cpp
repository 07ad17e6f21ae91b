// The render command's contract, run end to end through the orvled binary.
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ToolRun {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

ToolRun Orvled(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(ORVLED_TOOL), args);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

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
    EXPECT_EQ(dump.value(QStringLiteral("BorderShadow")).toDouble(), double(0x80000010u));
    EXPECT_EQ(dump.value(QStringLiteral("BackPicture")).toObject().value(QStringLiteral("empty")).toBool(), true);
    EXPECT_EQ(dump.value(QStringLiteral("CaptionText")).toString(), QString());
    const QJsonObject state = dump.value(QStringLiteral("state")).toObject();
    EXPECT_EQ(state.value(QStringLiteral("LedStyleIDs")).toArray().size(), 10);
    EXPECT_EQ(state.value(QStringLiteral("Styles")).toArray().size(), 1);
    EXPECT_TRUE(dump.value(QStringLiteral("events")).toArray().isEmpty());
}

TEST(RenderScript, ActionsRunInOrderAndEventsAreRecorded)
{
    const QJsonObject dump = Dump({QStringLiteral("--set"), QStringLiteral("valuemode=1"),
                                   QStringLiteral("--set"), QStringLiteral("LedNum=32"),
                                   QStringLiteral("--set"), QStringLiteral("LedWidth=8"),
                                   QStringLiteral("--set"), QStringLiteral("LedSeparation=2"),
                                   QStringLiteral("--set"), QStringLiteral("Value=-1"),
                                   QStringLiteral("--resize"), QStringLiteral("340x28"),
                                   QStringLiteral("--press"), QStringLiteral("318,14"),
                                   QStringLiteral("--release"), QStringLiteral("318,14"),
                                   QStringLiteral("--set"), QStringLiteral("MouseControl=False"),
                                   QStringLiteral("--key"), QStringLiteral("65"),
                                   QStringLiteral("--dblclick")});
    EXPECT_EQ(dump.value(QStringLiteral("Value")).toDouble(), 2147483647.0);
    EXPECT_EQ(Names(dump.value(QStringLiteral("events")).toArray()),
              (QStringList{QStringLiteral("Change"), QStringLiteral("MouseDown"), QStringLiteral("MouseUp"),
                           QStringLiteral("KeyDown"), QStringLiteral("KeyPress"), QStringLiteral("KeyUp"),
                           QStringLiteral("DblClick")}));
    const QJsonArray down = dump.value(QStringLiteral("events")).toArray()[1].toObject().value(QStringLiteral("args")).toArray();
    EXPECT_EQ(down, (QJsonArray{1, 0, 318.0, 14.0}));
    EXPECT_EQ(dump.value(QStringLiteral("notifications")).toArray(), (QJsonArray{QStringLiteral("MouseControl")}));
}

TEST(RenderScript, ValuesColoursFontsAndPictures)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("green.png"));
    QImage green(4, 4, QImage::Format_RGB32);
    green.fill(qRgb(0, 255, 0));
    ASSERT_TRUE(green.save(picture));

    const QString png = dir.filePath(QStringLiteral("out.png"));
    const QJsonObject dump = Dump({QStringLiteral("--set"), QStringLiteral("BorderColor=&H8000000F"),
                                   QStringLiteral("--set"), QStringLiteral("StyleOnColor=0xFF00"),
                                   QStringLiteral("--set"), QStringLiteral("CaptionNum=1"),
                                   QStringLiteral("--set"), QStringLiteral("CaptionText=液位 1"),
                                   QStringLiteral("--set"), QStringLiteral("CaptionX=0.25"),
                                   QStringLiteral("--set"), QStringLiteral("Font.Name=Arial"),
                                   QStringLiteral("--set"), QStringLiteral("font.size=14.5"),
                                   QStringLiteral("--set"), QStringLiteral("Font.Bold=True"),
                                   QStringLiteral("--set"), QStringLiteral("StyleOffPicture=@") + picture,
                                   QStringLiteral("--call"), QStringLiteral("Refresh"),
                                   QStringLiteral("--out"), png});
    EXPECT_EQ(dump.value(QStringLiteral("BorderColor")).toDouble(), double(0x8000000Fu));
    EXPECT_EQ(dump.value(QStringLiteral("StyleOnColor")).toDouble(), double(0xFF00));
    EXPECT_EQ(dump.value(QStringLiteral("CaptionText")).toString(), QStringLiteral("液位 1"));
    EXPECT_EQ(dump.value(QStringLiteral("CaptionX")).toDouble(), 0.25);
    const QJsonObject font = dump.value(QStringLiteral("Font")).toObject();
    EXPECT_EQ(font.value(QStringLiteral("Name")).toString(), QStringLiteral("Arial"));
    EXPECT_EQ(font.value(QStringLiteral("Size")).toDouble(), 14.5);
    EXPECT_EQ(font.value(QStringLiteral("Bold")).toBool(), true);
    EXPECT_EQ(dump.value(QStringLiteral("StyleOffPicture")).toObject().value(QStringLiteral("width")).toInt(), 4);
    EXPECT_EQ(dump.value(QStringLiteral("notifications")).toArray(), (QJsonArray{QStringLiteral("*")}));
    EXPECT_EQ(QImage(png).pixel(14, 14), qRgb(0, 255, 0));
}

TEST(RenderScript, RefusedValuesAreNotErrors)
{
    const QJsonObject dump = Dump({QStringLiteral("--set"), QStringLiteral("LedWidth=0"),
                                   QStringLiteral("--set"), QStringLiteral("CaptionText=ignored")});
    EXPECT_EQ(dump.value(QStringLiteral("LedWidth")).toInt(), 20);
}

struct BadRun {
    const char* name;
    QStringList args;
    const char* mentions;
};

class RenderScriptError : public ::testing::TestWithParam<BadRun> {};

TEST_P(RenderScriptError, OneLineStatusTwoNoOutput)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("out.png"));
    QStringList args{QStringLiteral("render")};
    args << GetParam().args << QStringLiteral("--out") << png;
    const ToolRun run = Orvled(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(GetParam().mentions)) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(png));
}

INSTANTIATE_TEST_SUITE_P(Cases, RenderScriptError, ::testing::Values(
    BadRun{"UnknownMember", {QStringLiteral("--set"), QStringLiteral("Bogus=1")}, "Bogus"},
    BadRun{"WrongType", {QStringLiteral("--set"), QStringLiteral("LedNum=many")}, "LedNum=many"},
    BadRun{"Overflow", {QStringLiteral("--set"), QStringLiteral("MousePointer=40000")}, "Overflow"},
    BadRun{"ReadOnly", {QStringLiteral("--set"), QStringLiteral("hWnd=1")}, "read-only"},
    BadRun{"UnknownMethod", {QStringLiteral("--call"), QStringLiteral("Explode")}, "Explode"},
    BadRun{"UnreadablePicture", {QStringLiteral("--set"), QStringLiteral("BackPicture=@/no/such.png")}, "/no/such.png"},
    BadRun{"MalformedPress", {QStringLiteral("--press"), QStringLiteral("1")}, "--press 1"},
    BadRun{"MalformedSize", {QStringLiteral("--size"), QStringLiteral("big")}, "big"},
    BadRun{"FontAttribute", {QStringLiteral("--set"), QStringLiteral("Font.Colour=1")}, "Colour"},
    BadRun{"MissingValue", {QStringLiteral("--set")}, "--set"}),
    [](const ::testing::TestParamInfo<BadRun>& param) { return std::string(param.param.name); });

TEST(RenderScript, BagsSaveAndLoad)
{
    QTemporaryDir dir;
    const QString bag = dir.filePath(QStringLiteral("led.bag"));
    const ToolRun save = Orvled({QStringLiteral("render"), QStringLiteral("--set"), QStringLiteral("LedNum=16"),
                                 QStringLiteral("--set"), QStringLiteral("StyleLibrary=7"),
                                 QStringLiteral("--set"), QStringLiteral("Value=5"),
                                 QStringLiteral("--save-bag"), bag});
    ASSERT_EQ(save.status, 0) << save.err.toStdString();
    const QJsonObject dump = Dump({QStringLiteral("--bag"), bag, QStringLiteral("--size"), QStringLiteral("500x28")});
    EXPECT_EQ(dump.value(QStringLiteral("LedNum")).toInt(), 16);
    EXPECT_EQ(dump.value(QStringLiteral("Value")).toInt(), 5);
    EXPECT_EQ(dump.value(QStringLiteral("StyleLibrary")).toInt(), 7);
    EXPECT_EQ(dump.value(QStringLiteral("StyleOnPicture")).toObject().value(QStringLiteral("width")).toInt(), 32);

    QFile broken(dir.filePath(QStringLiteral("broken.bag")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{\"LedNum\": 16,, }");
    broken.close();
    const ToolRun bad = Orvled({QStringLiteral("render"), QStringLiteral("--bag"), broken.fileName()});
    EXPECT_EQ(bad.status, 2);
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
    EXPECT_TRUE(run.out.contains("MouseDown        6 (ByRef Button As Integer, ByRef Shift As Integer, ByRef X As Single, ByRef Y As Single)"));
}

}  // namespace
