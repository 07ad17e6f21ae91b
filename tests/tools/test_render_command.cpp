#include "tools/command_line.h"
#include "tools/gallery_command.h"
#include "tools/render_command.h"

#include <QImage>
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

TEST(CommandLine, OptionsRejectUnknownRepeatedAndMissing)
{
    EXPECT_THROW(Options({"--size"}, {"--size"}), UsageError);
    EXPECT_THROW(Options({"--bogus", "1"}, {"--size"}), UsageError);
    EXPECT_THROW(Options({"--size", "1", "--size", "2"}, {"--size"}), UsageError);
    const Options options({"--out", "a.png"}, {"--size", "--out"});
    EXPECT_EQ(options.Require("--out"), "a.png");
    EXPECT_FALSE(options.Get("--size"));
    EXPECT_THROW(options.Require("--size"), UsageError);
}

TEST(RenderCommand, WritesTheNewControlAtTheGivenSize)
{
    QTemporaryDir dir;
    const std::string out = dir.filePath("led.png").toStdString();
    EXPECT_EQ(RunRender({"--size", "298x28", "--out", out}, sink), 0);
    const QImage image(QString::fromStdString(out));
    ASSERT_EQ(image.size(), QSize(298, 28));
    EXPECT_EQ(image.pixel(14, 14), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(4, 4), qRgb(192, 192, 192));
}

TEST(RenderCommand, UnwritableOutputIsAnErrorNamingThePath)
{
    const std::string out = "/nonexistent-folder/led.png";
    try {
        RunRender({"--size", "10x10", "--out", out}, sink);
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
    ASSERT_EQ(RunRender({"--size", "20x10", "--out", path.toStdString()}, sink), 0);
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    if (QFile(dir.filePath("probe")).open(QIODevice::WriteOnly)) {
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    }
    EXPECT_THROW(RunRender({"--size", "30x10", "--out", path.toStdString()}, sink), CommandError);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(QImage(path).size(), QSize(20, 10));
}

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
