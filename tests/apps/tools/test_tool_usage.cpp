// What the orvled binary promises every command: help, version, exit status,
// and a plain refusal where it cannot work.
#include "tool_run.h"

#include <gtest/gtest.h>

namespace orv::test {
namespace {

// No display of any kind: help and version must not need one.
QProcessEnvironment WithoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromUtf8(name));
    }
    return environment;
}

struct HelpCase {
    const char* name;
    QStringList args;
    const char* synopsis;  // what the usage printed starts with
};

class ToolHelp : public ::testing::TestWithParam<HelpCase> {};

TEST_P(ToolHelp, PrintsTheCommandsUsageAndSucceeds)
{
    const ToolRun run = Orvled(GetParam().args, WithoutDisplay());
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(GetParam().synopsis)) << run.out.toStdString();
    EXPECT_EQ(run.err, QByteArray());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolHelp,
    ::testing::Values(
        HelpCase{"Tool", {"--help"}, "usage: orvled COMMAND"},
        HelpCase{"ToolShort", {"-h"}, "usage: orvled COMMAND"},
        HelpCase{"Render", {"render", "--help"}, "usage: orvled render [--bag FILE]"},
        HelpCase{"RenderAfterAMistake",
                 {"render", "--size", "big", "--bogus", "-h"},
                 "usage: orvled render [--bag FILE]"},
        HelpCase{"Members", {"members", "--help"}, "usage: orvled members"},
        HelpCase{"Gallery", {"gallery", "--help"}, "usage: orvled gallery --out DIR"},
        HelpCase{"Design", {"design", "--help"}, "usage: orvled design [BAG]"},
        HelpCase{"Library", {"library", "--help"}, "usage: orvled library OPERATION"},
        HelpCase{
            "LibraryList", {"library", "list", "--help"}, "usage: orvled library list LIB.orv"},
        HelpCase{
            "LibraryShow", {"library", "show", "--help"}, "usage: orvled library show LIB.orv K"},
        HelpCase{"LibraryAdd", {"library", "add", "--help"}, "usage: orvled library add LIB.orv"},
        HelpCase{"LibraryModify",
                 {"library", "modify", "Led.orv", "--help"},
                 "usage: orvled library modify LIB.orv K"},
        HelpCase{"LibraryDelete",
                 {"library", "delete", "--help"},
                 "usage: orvled library delete LIB.orv K"},
        HelpCase{"LibraryApply",
                 {"library", "apply", "--help"},
                 "usage: orvled library apply LIB.orv K"},
        HelpCase{"LibraryImport",
                 {"library", "import", "--help"},
                 "usage: orvled library import LIB.orv FROM.orv"},
        HelpCase{"LibraryExport",
                 {"library", "export", "--help"},
                 "usage: orvled library export OUT.orv"}),
    [](const ::testing::TestParamInfo<HelpCase>& param) { return std::string(param.param.name); });

TEST(Tool, PrintsItsVersion)
{
    const ToolRun run = Orvled({QStringLiteral("--version")}, WithoutDisplay());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, QByteArray("orvled " ORVLED_VERSION "\n"));
}

TEST(Tool, WithoutACommandSaysSoInOneLine)
{
    const ToolRun run = Orvled({});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("--help")) << run.err.toStdString();
}

struct NoDisplay {
    const char* name;
    std::vector<std::pair<const char*, const char*>> environment;  // set over WithoutDisplay()
};

class DesignWithoutDisplay : public ::testing::TestWithParam<NoDisplay> {};

TEST_P(DesignWithoutDisplay, IsOneLineAndStatusOne)
{
    QProcessEnvironment environment = WithoutDisplay();
    for (const auto& [name, value] : GetParam().environment) {
        environment.insert(QString::fromUtf8(name), QString::fromUtf8(value));
    }
    const ToolRun run = Orvled({QStringLiteral("design")}, environment);
    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.startsWith("orvled design: ")) << run.err.toStdString();
    EXPECT_EQ(run.out, QByteArray());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DesignWithoutDisplay,
    ::testing::Values(NoDisplay{"NoneNamed", {}},
                      // Named, but nothing answers there.
                      NoDisplay{"NotAnswering", {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":4711"}}},
                      NoDisplay{"UnknownPlatform", {{"QT_QPA_PLATFORM", "nonesuch"}}}),
    [](const ::testing::TestParamInfo<NoDisplay>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace orv::test
