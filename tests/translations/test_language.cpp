// The choice of language, the translators a host and the control library
// install, the failure descriptions, and texts that must not escape the
// translation.
#include "control/led_presets.h"
#include "platform/about_texts.h"
#include "platform/services.h"
#include "platform/translation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFontMetrics>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

namespace orv::translation {
namespace {

struct Choice {
    const char* name;
    QStringList uiLanguages;
    const char* override;
    Language expected;
};

void PrintTo(const Choice& c, std::ostream* os) { *os << c.name; }

class LanguageChoice : public ::testing::TestWithParam<Choice> {};

TEST_P(LanguageChoice, FollowsTheUserAndTheOverride)
{
    EXPECT_EQ(ChooseLanguage(GetParam().uiLanguages, QString::fromLatin1(GetParam().override)),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageChoice,
    ::testing::Values(Choice{"AmericanEnglish", {"en-US", "en"}, "", Language::English},
                      Choice{"BritishEnglish", {"en-GB"}, "", Language::English},
                      Choice{"BareEnglish", {"en"}, "", Language::English},
                      Choice{"Chinese", {"zh-CN", "zh-Hans-CN", "zh"}, "", Language::Chinese},
                      Choice{"TaiwanChinese", {"zh-TW"}, "", Language::Chinese},
                      Choice{"CLocale", {"C"}, "", Language::Chinese},
                      Choice{"NoLanguages", {}, "", Language::Chinese},
                      Choice{"GermanOnly", {"de-DE", "de"}, "", Language::Chinese},
                      Choice{"GermanThenEnglish", {"de-DE", "en-US"}, "", Language::English},
                      Choice{"GermanThenChinese", {"de-DE", "zh-CN", "en"}, "", Language::Chinese},
                      // "eng" and "zha" are other languages, not a region of en or zh.
                      Choice{"NotEnglish", {"eng"}, "", Language::Chinese},
                      Choice{"OverrideEnglish", {"zh-CN"}, "en", Language::English},
                      Choice{"OverrideChinese", {"en-US"}, "zh", Language::Chinese},
                      Choice{"OverrideWithRegion", {"zh-CN"}, "en_US.UTF-8", Language::English},
                      Choice{"OverrideUpperCase", {"en-US"}, "ZH", Language::Chinese},
                      Choice{"OverrideUnknownIgnored", {"en-US"}, "fr", Language::English},
                      Choice{"OverrideBlankIgnored", {"en-US"}, "  ", Language::English}),
    [](const ::testing::TestParamInfo<Choice>& p) { return std::string(p.param.name); });

// Leaves the process as the other tests expect it: Chinese.
class Translators : public ::testing::Test {
protected:
    void TearDown() override { InstallHostTranslations(Language::Chinese); }
};

TEST_F(Translators, FailureDescriptionsAreChineseOrTheStandardEnglish)
{
    const FailureCode codes[] = {
        FailureCode::InvalidCall,         FailureCode::Overflow,       FailureCode::OutOfMemory,
        FailureCode::SubscriptOutOfRange, FailureCode::DivisionByZero, FailureCode::TypeMismatch,
        FailureCode::ReadOnlyProperty,    FailureCode::NotSupported,   FailureCode(1234)};
    InstallHostTranslations(Language::Chinese);
    EXPECT_EQ(DescribeFailure(FailureCode::Overflow), QStringLiteral("溢出"));
    EXPECT_EQ(DescribeFailure(FailureCode::SubscriptOutOfRange), QStringLiteral("下标越界"));
    EXPECT_EQ(LocalizedMessage(QStringLiteral("Overflow")), QStringLiteral("溢出"));
    EXPECT_EQ(LocalizedMessage(QStringLiteral("Overflowing")), QStringLiteral("Overflowing"));
    EXPECT_EQ(LocalizedMessage(QStringLiteral("描述不能为空！")), QStringLiteral("描述不能为空！"));
    InstallHostTranslations(Language::English);
    for (FailureCode code : codes) {
        const std::string_view english = StandardDescription(code);
        EXPECT_EQ(DescribeFailure(code).toStdString(), english) << int(code);
        EXPECT_EQ(LocalizedMessage(QString::fromLatin1(english.data(), qsizetype(english.size())))
                      .toStdString(),
                  english);
    }
}

TEST_F(Translators, HostTranslationsBringQtsOwnTextsInTheSameLanguage)
{
    InstallHostTranslations(Language::Chinese);
    EXPECT_EQ(CurrentLanguage(), Language::Chinese);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
    EXPECT_EQ(QCoreApplication::translate("orv::pageLibrary", "描述不能为空！"),
              QStringLiteral("描述不能为空！"));

    InstallHostTranslations(Language::English);
    EXPECT_EQ(CurrentLanguage(), Language::English);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    EXPECT_EQ(QCoreApplication::translate("orv::pageLibrary", "描述不能为空！"),
              QStringLiteral("The description must not be empty!"));

    // A second call replaces the first: nothing English is left behind.
    InstallHostTranslations(Language::Chinese);
    EXPECT_EQ(QCoreApplication::translate("orv::pageLibrary", "描述不能为空！"),
              QStringLiteral("描述不能为空！"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
}

TEST_F(Translators, TheLibraryKeepsTheHostsChoiceAndTheHostsTranslators)
{
    // A host that chose Chinese: a sheet built later does not turn English
    // even where the environment asks for English.
    InstallHostTranslations(Language::Chinese);
    qputenv("ORVLED_LANG", "en");
    EnsureLibraryTranslator();
    EXPECT_EQ(CurrentLanguage(), Language::Chinese);

    // A host that never chose: the library installs the user's language once,
    // and leaves the host's own translator where it is.
    for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    QTranslator host;
    ASSERT_TRUE(host.load(QStringLiteral(":/orvled/i18n/orvled_en.qm")));
    QCoreApplication::installTranslator(&host);
    EnsureLibraryTranslator();
    EnsureLibraryTranslator();
    EXPECT_EQ(CurrentLanguage(), Language::English);
    EXPECT_EQ(QCoreApplication::instance()->findChildren<QTranslator*>().size(), 1);
    EXPECT_TRUE(QCoreApplication::removeTranslator(&host));  // still installed
    qputenv("ORVLED_LANG", "zh");
}

TEST_F(Translators, AboutTextsAndPresetEntriesHaveEnglishTexts)
{
    InstallHostTranslations(Language::English);
    for (const char* text : about::kTranslatable) {
        const QString chinese = QString::fromUtf8(text);
        EXPECT_NE(about::Text(chinese), chinese) << text;
        EXPECT_FALSE(about::Text(chinese).contains(QRegularExpression(QStringLiteral("\\p{Han}"))))
            << text;
    }
    EXPECT_EQ(about::Text(about::kCaption), QStringLiteral("About LED Control"));
    // The entries as the control has them, not the page's copy for lupdate.
    for (const StylePreset& preset : StylePresets()) {
        const QString english =
            QCoreApplication::translate("orv::StylePreset", preset.listEntry.toUtf8().constData());
        EXPECT_FALSE(english.contains(QRegularExpression(QStringLiteral("\\p{Han}|（"))))
            << english.toStdString();
        EXPECT_TRUE(english.startsWith(QString::number(preset.number) + u'-'))
            << english.toStdString();
    }
}

// The control's overflow box: the standard description in the language
// chosen, Qt's own button text with it, and the box wide enough for its title.
TEST_F(Translators, TheOverflowBoxIsChineseAndShowsItsTitle)
{
    InstallHostTranslations(Language::Chinese);
    const QString title =
        QStringLiteral("一个相当长的宿主程序名称，用来检查消息框的宽度 — orvled design");
    QString text;
    QString button;
    int width = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            button = box->buttons().value(0)->text();
            width = box->width();
            box->accept();
        }
    });
    closer.start(20);
    services::Messages().Show(QStringLiteral("Overflow"), title, MessageIcon::None,
                              MessageButtons::Ok);
    closer.stop();
    EXPECT_EQ(text, QStringLiteral("溢出"));
    EXPECT_EQ(button, QStringLiteral("确定"));
    // Qt leaves 50 pixels beside the title; a window manager's icon and three
    // buttons take about twice that.
    EXPECT_GE(width,
              QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(title) +
                  100);
}

// A Chinese string literal in the windows' code that no translation call
// takes is a text the English interface would miss. Data is allowed: font
// faces, the catalogue and sample captions.
TEST(TranslatableTexts, EveryChineseLiteralGoesThroughTheTranslation)
{
    const QRegularExpression literal(QStringLiteral("\"[^\"]*\\p{Han}[^\"]*\""));
    const QRegularExpression translated(
        QStringLiteral("\\btr\\(|translate\\(|QT_TR_NOOP|QT_TRANSLATE_NOOP|about::Text\\("));
    const QStringList dataTexts = {QStringLiteral("\"宋体\""), QStringLiteral("\"液位\"")};
    const QStringList dataFiles = {QStringLiteral("apps/demo/catalog.h")};
    QStringList untranslated;
    for (const char* folder : {"pages", "demo", "tools", "designer"}) {
        QDirIterator files(QStringLiteral(ORV_SOURCE_DIR "/") + QLatin1String(folder),
                           {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files);
        while (files.hasNext()) {
            const QString path = files.next();
            const QString name = QDir(QStringLiteral(ORV_SOURCE_DIR)).relativeFilePath(path);
            if (dataFiles.contains(name)) {
                continue;
            }
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            bool continued = false;  // a string continued from a translated line
            int number = 0;
            for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
                ++number;
                const QString code = line.trimmed();
                const bool isContinuation = code.startsWith(u'"');
                if (!isContinuation) {
                    continued = translated.match(line).hasMatch();
                }
                if (code.startsWith(QLatin1String("//")) || continued) {
                    continue;
                }
                const QRegularExpressionMatch found = literal.match(line);
                if (found.hasMatch() && !dataTexts.contains(found.captured())) {
                    untranslated << QStringLiteral("%1:%2: %3").arg(name).arg(number).arg(code);
                }
            }
        }
    }
    EXPECT_TRUE(untranslated.isEmpty()) << untranslated.join(u'\n').toStdString();
}

}  // namespace
}  // namespace orv::translation
