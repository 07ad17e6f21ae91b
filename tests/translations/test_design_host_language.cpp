// The design host and its sheet, and the tool's messages, in each language.
#include "pages/property_sheet.h"
#include "platform/translation.h"
#include "support/services_doubles.h"
#include "apps/tools/design_command.h"
#include "apps/tools/tool_run.h"

#include <QComboBox>
#include <QGroupBox>
#include <QMenuBar>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orv::test {
namespace {

using translation::Language;

struct HostTexts {
    const char* name;
    Language language;
    QStringList tabs;
    QStringList menus;
    const char* sheetTitle;
    const char* okButton;
    const char* generalBox;   // the LEDs page's first group
    const char* firstPreset;  // the Style page's preset list, entry 1
    const char* twelfthPreset;
};

void PrintTo(const HostTexts& t, std::ostream* os) { *os << t.name; }

class DesignHostLanguage : public ::testing::TestWithParam<HostTexts> {
protected:
    void TearDown() override { translation::InstallHostTranslations(Language::Chinese); }
};

TEST_P(DesignHostLanguage, TheWindowAndItsSheetSpeakIt)
{
    const HostTexts& expected = GetParam();
    translation::InstallHostTranslations(expected.language);
    tools::DesignWindow window;
    QStringList menus;
    for (const QAction* menu : window.menuBar()->actions()) {
        menus << menu->text();
    }
    EXPECT_EQ(menus, expected.menus);

    ScriptedDialogs runner;
    QStringList tabs;
    QString ok;
    QString general;
    QStringList presets;
    runner.whileOpen = [&](QDialog& dialog) {
        auto& sheet = static_cast<PropertySheet&>(dialog);
        for (int i = 0; i < sheet.Tabs().count(); ++i) {
            tabs << sheet.Tabs().tabText(i);
        }
        ok = sheet.findChild<QPushButton*>(QStringLiteral("cmdOK"))->text();
        general =
            sheet.findChild<QWidget*>(QStringLiteral("pageLED"))->findChild<QGroupBox*>()->title();
        const auto* list = sheet.findChild<QComboBox*>(QStringLiteral("cobLibrary"));
        for (int i = 0; i < list->count(); ++i) {
            presets << list->itemText(i);
        }
    };
    window.ShowProperties();
    ASSERT_EQ(runner.titles.size(), 1U);
    EXPECT_EQ(runner.titles[0], QString::fromUtf8(expected.sheetTitle));
    EXPECT_EQ(tabs, expected.tabs);
    EXPECT_EQ(ok, QString::fromUtf8(expected.okButton));
    EXPECT_EQ(general, QString::fromUtf8(expected.generalBox));
    ASSERT_EQ(presets.size(), 15);
    EXPECT_EQ(presets[1], QString::fromUtf8(expected.firstPreset));
    EXPECT_EQ(presets[12], QString::fromUtf8(expected.twelfthPreset));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, DesignHostLanguage,
    ::testing::Values(HostTexts{"Chinese",
                                Language::Chinese,
                                {"Orvane", "库", "背景", "LEDs", "风格", "文本", "字体"},
                                {"文件(&F)", "控件(&C)"},
                                "LED 属性",
                                "确定",
                                "通用：",
                                "1-灯（红）",
                                "12-LED2（黄）"},
                      HostTexts{"English",
                                Language::English,
                                {"Orvane", "Library", "Back", "LEDs", "Style", "Text", "Font"},
                                {"&File", "&Control"},
                                "LED Properties",
                                "OK",
                                "General:",
                                "1-Lamp (R)",
                                "12-LED2 (Y)"}),
    [](const ::testing::TestParamInfo<HostTexts>& p) { return std::string(p.param.name); });

// The tool follows the user's locale, and ORVLED_LANG over it.
struct ToolCase {
    const char* name;
    const char* lang;      // LANG
    const char* override;  // ORVLED_LANG, or nullptr
    const char* message;
};

void PrintTo(const ToolCase& c, std::ostream* os) { *os << c.name; }

class ToolLanguage : public ::testing::TestWithParam<ToolCase> {};

TEST_P(ToolLanguage, AnEmptyDescriptionIsRefusedInTheUsersLanguage)
{
    QTemporaryDir dir;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE", "ORVLED_LANG"}) {
        environment.remove(QLatin1String(name));
    }
    environment.insert(QStringLiteral("LANG"), QLatin1String(GetParam().lang));
    if (GetParam().override != nullptr) {
        environment.insert(QStringLiteral("ORVLED_LANG"), QLatin1String(GetParam().override));
    }
    const ToolRun run =
        Orvled({QStringLiteral("library"), QStringLiteral("add"),
                dir.filePath(QStringLiteral("x.orv")), QStringLiteral("--description"), QString()},
               environment);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(QString::fromUtf8(run.err).trimmed(),
              QStringLiteral("orvled library: --description: ") +
                  QString::fromUtf8(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolLanguage,
    ::testing::Values(
        ToolCase{"EnglishLocale", "en_US.UTF-8", nullptr, "the description must not be empty"},
        ToolCase{"BritishLocale", "en_GB.UTF-8", nullptr, "the description must not be empty"},
        ToolCase{"ChineseLocale", "zh_CN.UTF-8", nullptr, "描述不能为空！"},
        ToolCase{"CLocale", "C.UTF-8", nullptr, "描述不能为空！"},
        ToolCase{"GermanLocale", "de_DE.UTF-8", nullptr, "描述不能为空！"},
        ToolCase{"OverriddenToChinese", "en_US.UTF-8", "zh", "描述不能为空！"},
        ToolCase{"OverriddenToEnglish", "zh_CN.UTF-8", "en", "the description must not be empty"}),
    [](const ::testing::TestParamInfo<ToolCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace orv::test
