#pragma once

#include "settings/settings.h"

#include <QRect>
#include <QString>
#include <QStringList>

namespace kantiro {

class ISettingsReader;
class TSettingsStore;

// Loads every setting: absent values take their default, values of the wrong kind the
// fallback (zero, false or empty), numbers of byte-sized fields are brought into their range.
// programFolder is the default of the remembered folders.
void LoadSettings(const ISettingsReader& reader, TSettings& settings, const QString& programFolder);

// Whether a value name belongs to the settings (for command-line overrides).
bool IsSettingName(const QString& name);

// Why a value given for a setting by name (e.g. on the command line) cannot be used, naming
// the values the setting accepts; empty when it can.
QString SettingValueProblem(const QString& name, const QString& value);

// Copies the setting of that value name from `from` into `to` (nothing is stored).
void CopySetting(const TSettings& from, TSettings& to, const QString& name);
// Copies the setting of that value name from `edited` into `settings` and stores it, when the
// two differ. Returns whether they did.
bool StoreChangedSetting(TSettingsStore& store, TSettings& settings, const TSettings& edited, const QString& name);
// The same for a keyword list ("ChordLineTextArray" or "InfoTextArray"): when an entry in use
// differs, every entry is copied and stored under its number; the count is stored when it
// changed. An empty list stores the count 0 (the next start brings back the built-in entries).
bool StoreChangedKeywordList(TSettingsStore& store, TSettings& settings, const TSettings& edited, const QString& name);

// The recent-files list as stored: names joined by tabs, and back.
QStringList SplitRecentFiles(const QString& stored);
QString JoinRecentFiles(const QStringList& files);
// The file goes to the top of the list (once, compared without case), which keeps 9 entries.
void AddRecentFile(QStringList& files, const QString& fileName);

// Moves stored window places and sizes back onto the desktop (all monitors together).
void FitStoredWindowsToDesktop(TSettings& settings, const QRect& desktop);

}  // namespace kantiro
