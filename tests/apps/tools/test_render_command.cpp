#include "apps/tools/command_line.h"
#include "apps/tools/gallery_command.h"
#include "apps/tools/render_command.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>

namespace orv::tools {
namespace {

std::ostringstream sink;

TEST(CommandLine, ParsesSizes)
{
    const Size s = ParseSize("298x28", 32767);
    EXPECT_EQ(s.width, 298);
    EXPECT_EQ(s.height, 28);
    EXPECT_EQ(ParseSize("1X1", 10).width, 1);
}

class BadSize : public ::testing::TestWithParam<const char*> {};

TEST_P(BadSize, IsAUsageErrorNamingTheText)
{
    try {
        ParseSize(GetParam(), 32767);
        FAIL() << "accepted " << GetParam();
    } catch (const UsageError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam()), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BadSize,
                         ::testing::Values("298", "0x10", "10x0", "-5x10", "10x", "x10", "10x10x",
                                           "abcxdef", "40000x10", "10 x 10"));

const CommandSpec kSpec{
    "usage: orvled test FILE [--size WxH]\n  more\n",
    {{"--size"}, {"--out"}, {"--force", false}, {"--set", true, true}, {"--dblclick", false, true}},
    1,
    1};

TEST(CommandLine, OptionsReadValuesFlagsOperandsAndActionsInOrder)
{
    const Options options(
        {"--set", "A=1", "f.orv", "--force", "--dblclick", "--out", "a.png", "--set", "B=2"},
        kSpec);
    EXPECT_EQ(options.Require("--out"), "a.png");
    EXPECT_FALSE(options.Get("--size"));
    EXPECT_THROW(options.Require("--size"), UsageError);
    EXPECT_TRUE(options.Has("--force"));
    EXPECT_EQ(options.Operands(), std::vector<std::string>{"f.orv"});
    using Entry = std::pair<std::string, std::string>;
    EXPECT_EQ(options.Sequence(),
              (std::vector<Entry>{{"--set", "A=1"}, {"--dblclick", ""}, {"--set", "B=2"}}));
    // "-1" is no option, and "--x" is none of this command's: an operand and a value.
    const Options words({"-1", "--out", "--x"}, kSpec);
    EXPECT_EQ(words.Operands(), std::vector<std::string>{"-1"});
    EXPECT_EQ(words.Require("--out"), "--x");
}

struct BadLine {
    const char* name;
    std::vector<std::string> args;
    const char* mentions;
};

class CommandLineMistake : public ::testing::TestWithParam<BadLine> {};

TEST_P(CommandLineMistake, IsAUsageErrorNamingIt)
{
    try {
        Options(GetParam().args, kSpec);
        FAIL() << "accepted";
    } catch (const UsageError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().mentions), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineMistake,
    ::testing::Values(BadLine{"Unknown", {"f", "--bogus", "1"}, "--bogus"},
                      BadLine{"NoValue", {"f", "--size"}, "--size"},
                      BadLine{
                          "OptionForValue", {"f", "--size", "--force"}, "'--size' needs a value"},
                      BadLine{"Twice", {"f", "--size", "1x1", "--size", "2x2"}, "twice"},
                      BadLine{"FlagTwice", {"f", "--force", "--force"}, "twice"},
                      BadLine{"NoOperand", {"--force"}, "orvled test FILE"},
                      BadLine{"ExtraOperand", {"f", "g"}, "'g'"}),
    [](const ::testing::TestParamInfo<BadLine>& param) { return std::string(param.param.name); });

class HelpWord : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(HelpWord, AsksForTheUsageBeforeAnyMistakeIsSeen)
{
    try {
        Options(GetParam(), kSpec);
        FAIL() << "no help";
    } catch (const HelpRequest& help) {
        EXPECT_EQ(help.Usage(), kSpec.usage);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HelpWord,
    ::testing::Values(std::vector<std::string>{"--help"}, std::vector<std::string>{"-h"},
                      std::vector<std::string>{"--bogus", "x", "y", "--help"},
                      std::vector<std::string>{"--set", "A=1", "--help"},
                      // Where a value was expected too: the user wants help, not a value "-h".
                      std::vector<std::string>{"f", "--size", "-h"}));

TEST(RenderCommand, WritesTheNewControlAtTheGivenSize)
{
    QTemporaryDir dir;
    const std::string out = dir.filePath("led.png").toStdString();
    EXPECT_EQ(RunRender({"--size", "298x28", "--out", out}, sink, sink), 0);
    const QImage image(QString::fromStdString(out));
    ASSERT_EQ(image.size(), QSize(298, 28));
    EXPECT_EQ(image.pixel(14, 14), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(4, 4), qRgb(192, 192, 192));
}

TEST(CommandLine, ParsesScales)
{
    EXPECT_EQ(ParseScale("1", 8), 1.0);
    EXPECT_EQ(ParseScale("1.25", 8), 1.25);
    EXPECT_EQ(ParseScale("8", 8), 8.0);
    for (const char* bad :
         {"0.5", "0", "8.5", "-2", "1,5", "2x", "", ".", "1e1", "nan", "inf", " 2", "1.2.3"}) {
        try {
            ParseScale(bad, 8);
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find("'" + std::string(bad) + "'"), std::string::npos)
                << e.what();
        }
    }
}

// The picture is drawn at the scale, F times the size; the dump reports the
// control's logical state, the same at every scale.
TEST(RenderCommand, ScaleDrawsAtTheRatioAndDumpsTheSameState)
{
    QTemporaryDir dir;
    std::ostringstream dump1;
    std::ostringstream dump2;
    const std::vector<std::string> actions{"--set", "Value=3", "--press", "20,14"};
    std::vector<std::string> at1{"--size", "298x28", "--out", dir.filePath("one.png").toStdString(),
                                 "--dump"};
    std::vector<std::string> at2{"--size", "298x28", "--scale",
                                 "2",      "--out",  dir.filePath("two.png").toStdString(),
                                 "--dump"};
    at1.insert(at1.end(), actions.begin(), actions.end());
    at2.insert(at2.end(), actions.begin(), actions.end());
    EXPECT_EQ(RunRender(at1, dump1, sink), 0);
    EXPECT_EQ(RunRender(at2, dump2, sink), 0);
    EXPECT_EQ(dump1.str(), dump2.str());
    const QImage one(dir.filePath("one.png"));
    const QImage two(dir.filePath("two.png"));
    ASSERT_EQ(two.size(), QSize(596, 56));
    EXPECT_EQ(two.pixel(29, 29), one.pixel(14, 14));
    EXPECT_THROW(RunRender({"--scale", "9"}, sink, sink), UsageError);
}

TEST(GalleryCommand, ScaleDrawsEveryPictureAtTheRatio)
{
    QTemporaryDir dir;
    EXPECT_EQ(RunGallery({"--out", dir.path().toStdString(), "--scale", "1.5", "--zoom", "2"}), 0);
    const QImage image(dir.filePath("new.png"));
    EXPECT_EQ(image.size(), QSize(2 * 447, 2 * 42));
    EXPECT_THROW(RunGallery({"--out", dir.path().toStdString(), "--scale", "0.9"}), UsageError);
}

TEST(RenderCommand, UnwritableOutputIsAnErrorNamingThePath)
{
    const std::string out = "/nonexistent-folder/led.png";
    try {
        RunRender({"--size", "10x10", "--out", out}, sink, sink);
        FAIL() << "no error";
    } catch (const CommandError& e) {
        EXPECT_NE(std::string(e.what()).find(out), std::string::npos) << e.what();
    }
}

TEST(RenderCommand, FailedWriteLeavesTheEarlierFile)
{
    // The output goes through a temporary file, so an existing picture is
    // replaced whole or not at all.
    QTemporaryDir dir;
    const QString path = dir.filePath("led.png");
    ASSERT_EQ(RunRender({"--size", "20x10", "--out", path.toStdString()}, sink, sink), 0);
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    if (QFile(dir.filePath("probe")).open(QIODevice::WriteOnly)) {
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    }
    EXPECT_THROW(RunRender({"--size", "30x10", "--out", path.toStdString()}, sink, sink),
                 CommandError);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(QImage(path).size(), QSize(20, 10));
}

struct Written {
    const char* file;
    const char* format;  // as the file's content says
    bool lossless;
};

class OutputFormat : public ::testing::TestWithParam<Written> {};

TEST_P(OutputFormat, IsTheOneTheExtensionNames)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8(GetParam().file));
    ASSERT_EQ(RunRender({"--size", "298x28", "--out", path.toStdString()}, sink, sink), 0);
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    EXPECT_EQ(reader.format(), QByteArray(GetParam().format));
    const QImage image = reader.read();
    ASSERT_EQ(image.size(), QSize(298, 28));
    if (GetParam().lossless) {
        EXPECT_EQ(image.pixel(14, 14), qRgb(0, 0, 0));
        EXPECT_EQ(image.pixel(4, 4), qRgb(192, 192, 192));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutputFormat,
    ::testing::Values(Written{"led.png", "png", true}, Written{"LED.PNG", "png", true},
                      Written{"led.bmp", "bmp", true}, Written{"led.ppm", "ppm", true},
                      Written{"led.jpg", "jpeg", false}, Written{"led.jpeg", "jpeg", false}),
    [](const ::testing::TestParamInfo<Written>& param) {
        return QString::fromUtf8(param.param.file).replace(u'.', u'_').toStdString();
    });

class UnwritableFormat : public ::testing::TestWithParam<const char*> {};

TEST_P(UnwritableFormat, IsRefusedBeforeAnythingIsWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8(GetParam()));
    const QString bag = dir.filePath(QStringLiteral("led.bag"));
    try {
        RunRender({"--save-bag", bag.toStdString(), "--out", path.toStdString()}, sink, sink);
        FAIL() << "wrote " << GetParam();
    } catch (const UsageError& e) {
        EXPECT_NE(std::string(e.what()).find(path.toStdString()), std::string::npos) << e.what();
    }
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(bag));
}

// GIF has a reader but no writer.
INSTANTIATE_TEST_SUITE_P(Cases, UnwritableFormat,
                         ::testing::Values("led.gif", "led.xyz", "led", "led.png.orv"));

TEST(GalleryCommand, WritesFourPictures)
{
    QTemporaryDir dir;
    EXPECT_EQ(RunGallery({"--out", dir.path().toStdString()}), 0);
    for (const char* name : {"new", "bar", "binary", "captions"}) {
        const QImage image(dir.filePath(QString::fromUtf8(name) + ".png"));
        EXPECT_FALSE(image.isNull()) << name;
    }
    EXPECT_THROW(RunGallery({"--out", dir.path().toStdString(), "--zoom", "0"}), UsageError);
}

}  // namespace
}  // namespace orv::tools
