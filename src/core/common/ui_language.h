#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace kantiro {

// The languages the program speaks. German is the source of every text; English comes from
// the translation compiled into the program. A third language is one more translation file.
enum class TUiLanguage { German, English };

// The setting "Sprache": empty follows the desktop, "de" or "en" choose.
inline const QString kUiLanguageSettingKey = QStringLiteral("Language");

// German for a desktop whose first language is German, English for every other; a setting of
// "de" or "en" overrides the desktop.
TUiLanguage ChooseUiLanguage(const QString& setting, const QStringList& desktopLanguages);

// The language from the setting and the desktop's languages as Qt reads them (LANGUAGE,
// LC_ALL, LC_MESSAGES, LANG).
TUiLanguage DesktopUiLanguage(const QString& setting);

// Installs the program's and Qt's own translations for `language` into the running
// application, and makes it the default locale (numbers, Qt's dialogs). Call once, before any
// text is shown.
void InstallUiLanguage(QCoreApplication& app, TUiLanguage language);

// The language installed last (German until one is installed).
TUiLanguage CurrentUiLanguage();

}  // namespace kantiro
