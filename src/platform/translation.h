#pragma once

#include "common/failure.h"

#include <QString>
#include <QStringList>
#include <QStringView>

class QCoreApplication;

// The language of every window and message: the texts in the code are the
// Chinese ones and stay the default; an English translation (orvled_en.qm,
// compiled into the resources) replaces them for English users.
namespace orv::translation {

enum class Language {
    Chinese,
    English
};

// ORVLED_LANG ("zh" or "en", case-insensitive, a region may follow) wins when
// it names one of the two; otherwise the first of the user's UI languages that
// is English or Chinese decides, and Chinese when none is.
ORVLED_PLUGIN_EXPORT Language ChooseLanguage(const QStringList& uiLanguages, QStringView override);

// ChooseLanguage over QLocale::system().uiLanguages() and the environment.
ORVLED_PLUGIN_EXPORT Language UserLanguage();

// The language the installed translator gives the texts; Chinese when none is
// installed.
ORVLED_PLUGIN_EXPORT Language CurrentLanguage();

// Installs the control's own translator on the application unless one is
// there already (a host chose the language, or another copy of the control
// installed it); the host's translators are left alone. Called when a sheet,
// About box or message box is built, so that a host that never thinks of
// languages still gets the user's. Needs an application object.
ORVLED_PLUGIN_EXPORT void EnsureLibraryTranslator();

// For the programs of this project: installs the control's translator and
// Qt's own (standard buttons, dialogs, context menus) for `language`,
// replacing the ones an earlier call installed.
ORVLED_PLUGIN_EXPORT void InstallHostTranslations(Language language);

// A failure's standard description in the current language ("溢出" for
// Overflow in Chinese).
ORVLED_PLUGIN_EXPORT QString DescribeFailure(FailureCode code);

// `text` in the current language when it is one of the standard failure
// descriptions (StandardDescription), otherwise `text` unchanged.
ORVLED_PLUGIN_EXPORT QString LocalizedMessage(const QString& text);

}  // namespace orv::translation
