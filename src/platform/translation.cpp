#include "platform/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <array>
#include <utility>

namespace orv::translation {
namespace {

// Each translator this code installs is a child of the application with one
// of these names, so that every copy of this code in a process (a program
// and the control library it loads) finds the others' translators.
constexpr auto kOwnTranslator = "orvled-translator";
constexpr auto kQtTranslator = "orvled-qt-translator";

// The Chinese descriptions of the standard failures; the English translation
// of each is its StandardDescription.
constexpr std::array<std::pair<FailureCode, const char*>, 8> kFailureTexts = {{
    {FailureCode::InvalidCall, QT_TRANSLATE_NOOP("orv::Failure", "无效的过程调用或参数")},
    {FailureCode::Overflow, QT_TRANSLATE_NOOP("orv::Failure", "溢出")},
    {FailureCode::OutOfMemory, QT_TRANSLATE_NOOP("orv::Failure", "内存溢出")},
    {FailureCode::SubscriptOutOfRange, QT_TRANSLATE_NOOP("orv::Failure", "下标越界")},
    {FailureCode::DivisionByZero, QT_TRANSLATE_NOOP("orv::Failure", "除数为零")},
    {FailureCode::TypeMismatch, QT_TRANSLATE_NOOP("orv::Failure", "类型不匹配")},
    {FailureCode::ReadOnlyProperty, QT_TRANSLATE_NOOP("orv::Failure", "属性是只读的")},
    {FailureCode::NotSupported, QT_TRANSLATE_NOOP("orv::Failure", "对象不支持该属性或方法")},
}};
constexpr auto kUnknownFailure = QT_TRANSLATE_NOOP("orv::Failure", "应用程序定义或对象定义错误");

QTranslator* Installed(const char* name)
{
    QCoreApplication* app = QCoreApplication::instance();
    return app == nullptr
               ? nullptr
               : app->findChild<QTranslator*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

void Remove(const char* name)
{
    while (QTranslator* translator = Installed(name)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

// Installs `file` from `folder` under `name`; a file that is missing leaves
// the texts as they are (the Chinese sources, or Qt's English).
void Install(const char* name, const QString& file, const QString& folder)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    translator->setObjectName(QLatin1String(name));
    if (!translator->load(file, folder) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
    }
}

void InstallOwn(Language language)
{
    // The Chinese texts are the sources; Chinese needs a translator only for
    // the failure descriptions, whose sources are Chinese as well.
    if (language == Language::English) {
        Install(kOwnTranslator, QStringLiteral("orvled_en"), QStringLiteral(":/orvled/i18n"));
    } else {
        // An empty marker, so that the library does not choose again.
        auto* marker = new QTranslator(QCoreApplication::instance());
        marker->setObjectName(QLatin1String(kOwnTranslator));
    }
}

}  // namespace

Language ChooseLanguage(const QStringList& uiLanguages, QStringView override)
{
    const auto named = [](QStringView tag, Language* language) {
        if (tag.startsWith(u"en", Qt::CaseInsensitive) && (tag.size() == 2 || !tag[2].isLetter())) {
            *language = Language::English;
            return true;
        }
        if (tag.startsWith(u"zh", Qt::CaseInsensitive) && (tag.size() == 2 || !tag[2].isLetter())) {
            *language = Language::Chinese;
            return true;
        }
        return false;
    };
    Language language = Language::Chinese;
    if (named(override.trimmed(), &language)) {
        return language;
    }
    for (const QString& tag : uiLanguages) {
        if (named(tag, &language)) {
            return language;
        }
    }
    return Language::Chinese;
}

Language UserLanguage()
{
    return ChooseLanguage(QLocale::system().uiLanguages(), qEnvironmentVariable("ORVLED_LANG"));
}

Language CurrentLanguage()
{
    const QTranslator* own = Installed(kOwnTranslator);
    return own != nullptr && own->language().startsWith(QLatin1String("en")) ? Language::English
                                                                             : Language::Chinese;
}

void EnsureLibraryTranslator()
{
    if (QCoreApplication::instance() == nullptr || Installed(kOwnTranslator) != nullptr) {
        return;
    }
    InstallOwn(UserLanguage());
}

void InstallHostTranslations(Language language)
{
    if (QCoreApplication::instance() == nullptr) {
        return;
    }
    Remove(kOwnTranslator);
    Remove(kQtTranslator);
    InstallOwn(language);
    const QString qtFile = language == Language::English ? QStringLiteral("qtbase_en")
                                                         : QStringLiteral("qtbase_zh_CN");
    Install(kQtTranslator, qtFile, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

QString DescribeFailure(FailureCode code)
{
    for (const auto& [known, text] : kFailureTexts) {
        if (known == code) {
            return QCoreApplication::translate("orv::Failure", text);
        }
    }
    return QCoreApplication::translate("orv::Failure", kUnknownFailure);
}

QString LocalizedMessage(const QString& text)
{
    for (const auto& [code, chinese] : kFailureTexts) {
        const std::string_view english = StandardDescription(code);
        if (text == QLatin1String(english.data(), qsizetype(english.size()))) {
            return DescribeFailure(code);
        }
    }
    const std::string_view unknown = StandardDescription(FailureCode(0));
    if (text == QLatin1String(unknown.data(), qsizetype(unknown.size()))) {
        return QCoreApplication::translate("orv::Failure", kUnknownFailure);
    }
    return text;
}

}  // namespace orv::translation
