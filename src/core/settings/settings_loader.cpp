/*
 * Turns stored values into a TSettings record and writes edited values back, driven by kFields, a
 * table that pairs each value name with a member pointer and a range rule. LoadSettings walks that
 * table in order, and for each row std::visit picks the typed read for the member's type, with a
 * defaults record standing in for absent or unusable values; the two keyword lists and the
 * recent-files list are loaded by name afterwards. The same table answers IsSettingName and
 * SettingValueProblem for command-line values, and lets CopySetting and StoreChangedSetting reach
 * a member by its name. Helpers keep the tab-joined recent-files list and move stored window
 * places back onto the desktop.
 */
#include "settings/settings_loader.h"

#include "settings/access_key.h"
#include "settings/settings_store.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <variant>

namespace kantiro {

namespace {

// Byte-sized fields are brought into their range; a port or an access key out of shape is
// not used at all (the default takes its place), since a near value would be another one.
enum class TRange { Any, Controller, DeltaTicks, FontNumber, Channel, Byte, ProgramChannel, Port, AccessKey, Loudness };

using TMember = std::variant<bool TSettings::*, int32_t TSettings::*, QString TSettings::*, float TSettings::*,
                             uint8_t TSettings::*, TRemoteMessage TSettings::*>;

// One row of kFields: the stored value name, the member it fills, and the rule that LoadField,
// Clamp, RangeOf and FieldValueProblem apply; a row without a rule takes Any, which for a byte
// field means 0 to 255.
struct TField {
    // Used as the store key and compared case-sensitively by FindField.
    const char* Name;
    TMember Member;
    TRange Range = TRange::Any;
};

// In the order the values are loaded.
const TField kFields[] = {
    {"AudioOutDeviceName", &TSettings::AudioOutDeviceName},
    {"CopyrightString", &TSettings::CopyrightString},
    {"FontBold", &TSettings::FontBold},
    {"FontCharset", &TSettings::FontCharset},
    {"FontItalic", &TSettings::FontItalic},
    {"FontName", &TSettings::FontName},
    {"FontSize", &TSettings::FontSize},
    {"FontUnderline", &TSettings::FontUnderline},
    {"GrabMidiDriver", &TSettings::GrabMidiDriver},
    {"Language", &TSettings::Language},
    {"LastDKESourcePath", &TSettings::LastDKESourcePath},
    {"LastMidiPathSource", &TSettings::LastMidiPathSource},
    {"LastTextPath", &TSettings::LastTextPath},
    {"LyricsOffsetFormLeft", &TSettings::LyricsOffsetFormLeft},
    {"LyricsOffsetFormTop", &TSettings::LyricsOffsetFormTop},
    {"LyricsOffsetFormWidth", &TSettings::LyricsOffsetFormWidth},
    {"MainFormHeight", &TSettings::MainFormHeight},
    {"MainFormLeft", &TSettings::MainFormLeft},
    {"MainFormTop", &TSettings::MainFormTop},
    {"MainFormWidth", &TSettings::MainFormWidth},
    {"MidiOutputDeviceName", &TSettings::MidiOutputDeviceName},
    {"PrevCommandMode", &TSettings::PrevCommandMode, TRange::Byte},
    {"SaveWithRunningMode", &TSettings::SaveWithRunningMode},
    {"StyleDarkToLoad", &TSettings::StyleDarkToLoad},
    {"StyleLightToLoad", &TSettings::StyleLightToLoad},
    {"ZeiloCmdController", &TSettings::ZeiloCmdController, TRange::Controller},
    {"ZeiloDeltaTicks", &TSettings::ZeiloDeltaTicks, TRange::DeltaTicks},
    {"ZeiloFont", &TSettings::ZeiloFont, TRange::FontNumber},
    {"ZeiloFontHeight", &TSettings::ZeiloFontHeight, TRange::FontNumber},
    {"ZeiloFormat", &TSettings::ZeiloFormat},
    {"ZeiloInversVideo", &TSettings::ZeiloInversVideo},
    {"ZeiloMidiChannel", &TSettings::ZeiloMidiChannel, TRange::Channel},
    {"ZeiloPresent", &TSettings::ZeiloPresent},
    {"ZeiloTimeShift", &TSettings::ZeiloTimeShift},
    {"ZeiloVirtual", &TSettings::VirtualZeilo},
    {"ZeiloForYamaha", &TSettings::ZeiloForYamaha},
    {"TransposeFormLeft", &TSettings::TransposeFormLeft},
    {"TransposeFormTop", &TSettings::TransposeFormTop},
    {"UseGermanChordNames", &TSettings::UseGermanChordNames},
    {"VolumeValue", &TSettings::VolumeValue},
    {"VSTiEnabled", &TSettings::VSTiEnabled},
    {"SoundFontPath", &TSettings::SoundFontPath},
    {"StageScreen", &TSettings::StageScreen},
    {"StageLeft", &TSettings::StageLeft},
    {"StageTop", &TSettings::StageTop},
    {"StageWidth", &TSettings::StageWidth},
    {"StageHeight", &TSettings::StageHeight},
    {"StageLight", &TSettings::StageLight},
    {"StageFontName", &TSettings::StageFontName},
    {"RemoteInputPort", &TSettings::RemoteInputPort},
    {"RemoteProgramChannel", &TSettings::RemoteProgramChannel, TRange::ProgramChannel},
    {"FollowExternalPlayer", &TSettings::FollowExternalPlayer},
    {"RemoteMidiPlayStop", &TSettings::RemoteMidiPlayStop},
    {"RemoteMidiStop", &TSettings::RemoteMidiStop},
    {"RemoteMidiRewind", &TSettings::RemoteMidiRewind},
    {"RemoteMidiForward", &TSettings::RemoteMidiForward},
    {"RemoteMidiRecord", &TSettings::RemoteMidiRecord},
    {"RemoteMidiSetLine", &TSettings::RemoteMidiSetLine},
    {"RemoteMidiNextTitle", &TSettings::RemoteMidiNextTitle},
    {"RemoteMidiPreviousTitle", &TSettings::RemoteMidiPreviousTitle},
    {"RemoteMidiStageView", &TSettings::RemoteMidiStageView},
    {"RemoteMidiTransposeUp", &TSettings::RemoteMidiTransposeUp},
    {"RemoteMidiTransposeDown", &TSettings::RemoteMidiTransposeDown},
    {"RemoteMidiTransposeReset", &TSettings::RemoteMidiTransposeReset},
    {"RemoteKeyPlayStop", &TSettings::RemoteKeyPlayStop},
    {"RemoteKeyStop", &TSettings::RemoteKeyStop},
    {"RemoteKeyRewind", &TSettings::RemoteKeyRewind},
    {"RemoteKeyForward", &TSettings::RemoteKeyForward},
    {"RemoteKeyRecord", &TSettings::RemoteKeyRecord},
    {"RemoteKeySetLine", &TSettings::RemoteKeySetLine},
    {"RemoteKeyNextTitle", &TSettings::RemoteKeyNextTitle},
    {"RemoteKeyPreviousTitle", &TSettings::RemoteKeyPreviousTitle},
    {"RemoteKeyStageView", &TSettings::RemoteKeyStageView},
    {"RemoteKeyTransposeUp", &TSettings::RemoteKeyTransposeUp},
    {"RemoteKeyTransposeDown", &TSettings::RemoteKeyTransposeDown},
    {"RemoteKeyTransposeReset", &TSettings::RemoteKeyTransposeReset},
    {"BandViewActive", &TSettings::BandViewActive},
    {"BandViewPort", &TSettings::BandViewPort, TRange::Port},
    {"BandViewAddress", &TSettings::BandViewAddress},
    {"BandViewKey", &TSettings::BandViewKey, TRange::AccessKey},
    {"BandViewRemote", &TSettings::BandViewRemote},
    {"AudioLoudnessMatch", &TSettings::AudioLoudnessMatch},
    {"AudioLoudnessTarget", &TSettings::AudioLoudnessTarget, TRange::Loudness},
    {"AudioFasterStretch", &TSettings::AudioFasterStretch},
};

// Takes int64_t so any int32 value can be tested; 0 and negatives are refused.
bool IsPortNumber(int64_t value)
{
    return value >= 1 && value <= 65535;
}

// A loudness target that makes sense for music: from quiet (-40 LUFS) to as loud as streaming
// services allow (-5 LUFS).
bool IsLoudnessTarget(int64_t value)
{
    return value >= -40 && value <= -5;
}

// Brings a byte-sized field's stored number into its rule's range before narrowing to uint8_t, so
// the cast never wraps: a Controller value of 200 becomes 119, and -3 becomes 0.
uint8_t Clamp(int32_t value, TRange range)
{
    switch (range) {
    case TRange::Controller:
        return static_cast<uint8_t>(std::clamp(value, 0, 119));
    case TRange::DeltaTicks:
        // The lowest bit is cleared after clamping, so an odd value rounds down: 7 gives 6, 5
        // gives 4, and 17 is first clamped to 16.
        return static_cast<uint8_t>(std::clamp(value, 4, 16) & ~1);  // even steps only
    case TRange::FontNumber:
        return static_cast<uint8_t>(std::clamp(value, 1, 6));
    case TRange::Channel:
        return static_cast<uint8_t>(std::clamp(value, 0, 15));
    case TRange::ProgramChannel:
        return static_cast<uint8_t>(std::clamp(value, 0, 17));
    default:
        // Byte and Any: the whole uint8_t range, so only negatives and values above 255 change.
        return static_cast<uint8_t>(std::clamp(value, 0, 255));
    }
}

// Reals are stored as text in the user's number format; a text that is no number keeps the default.
float ReadReal(const ISettingsReader& reader, const QString& name, float defaultValue)
{
    // An absent key reads as empty text, which neither locale parses, so the default is kept.
    const QString text = ReadStrFromReg(reader, name, QString()).trimmed();
    bool ok = false;
    // The user's locale first, so "720,5" in a German locale gives 720.5; then the C locale, which
    // reads the dot form that StoreChangedSetting writes with QString::number.
    float value = QLocale().toFloat(text, &ok);
    if (!ok)
        value = QLocale::c().toFloat(text, &ok);
    return ok ? value : defaultValue;
}

// Fills one member from the reader, or from defaults when the key is absent; std::visit turns the
// row's member pointer into a concrete type so the if-constexpr chain picks the matching read.
void LoadField(const ISettingsReader& reader, TSettings& settings, const TSettings& defaults, const TField& field)
{
    const QString name = QString::fromLatin1(field.Name);
    // Asked once, before visiting; through a TSettingsOverlay it is true for a command-line value
    // even when the file lacks the key.
    const bool stored = reader.KeyInReg(name);
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(settings.*member)>;
            // An absent key copies the default, which for the three remembered folders is the
            // program folder that LoadSettings put there.
            if (!stored) {
                settings.*member = defaults.*member;
            } else if constexpr (std::is_same_v<T, bool>) {
                // A stored text that is neither true/false nor an integer reads as false, not as
                // the default.
                settings.*member = ReadBoolFromReg(reader, name, false);
            } else if constexpr (std::is_same_v<T, int32_t>) {
                // A non-numeric text gives 0, except VolumeValue, which falls back to 100; only
                // the Port and Loudness rules swap an out-of-range number for the default, so a
                // port of 70000 becomes 8480 and a loudness of -50 becomes -16.
                settings.*member = ReadIntFromReg(reader, name, name == QLatin1String("VolumeValue") ? 100 : 0);
                if ((field.Range == TRange::Port && !IsPortNumber(settings.*member)) ||
                    (field.Range == TRange::Loudness && !IsLoudnessTarget(settings.*member)))
                    settings.*member = defaults.*member;
            } else if constexpr (std::is_same_v<T, QString>) {
                settings.*member = ReadStrFromReg(reader, name, QString());
                // An access key that fails IsAccessKey is dropped to empty rather than corrected;
                // a valid one is kept in lower case, so an upper-case and a lower-case spelling
                // load as the same key.
                if (field.Range == TRange::AccessKey)
                    settings.*member = IsAccessKey(settings.*member) ? (settings.*member).toLower() : QString();
            } else if constexpr (std::is_same_v<T, float>) {
                // ReadReal itself returns the default when the text is no number in either format.
                settings.*member = ReadReal(reader, name, defaults.*member);
            } else if constexpr (std::is_same_v<T, TRemoteMessage>) {
                // A text that is no message falls back to none, as a number of the wrong kind does.
                settings.*member = ParseRemoteMessage(ReadStrFromReg(reader, name, QString())).value_or(TRemoteMessage{});
            } else {
                // The remaining member type is uint8_t: a non-numeric text reads as 0 and is then
                // clamped, so a ZeiloFont of "x" ends as 1, the bottom of FontNumber.
                settings.*member = Clamp(ReadIntFromReg(reader, name, 0), field.Range);
            }
        },
        field.Member);
}

// A list is stored as a count under name + "Elm" and entries under name + index (InfoTextArray0,
// InfoTextArray1, ...); the count is clamped to the 256 slots so a large or negative stored count
// cannot index outside the array.
void LoadKeywordList(const ISettingsReader& reader, const QString& name, TInfoTextArray& list, int32_t& count)
{
    const QString countName = name + QStringLiteral("Elm");
    count = reader.KeyInReg(countName) ? ReadIntFromReg(reader, countName, 0) : 0;
    count = std::clamp(count, 0, static_cast<int32_t>(list.size()));
    for (int32_t i = 0; i < count; ++i) {
        const QString entryName = name + QString::number(i);
        // A missing entry inside the count becomes empty; slots from the count onward keep what
        // the record held before.
        list[static_cast<size_t>(i)] =
            reader.KeyInReg(entryName) ? ReadStrFromReg(reader, entryName, QStringLiteral("abc")) : QString();
    }
}

}  // namespace

// Builds a fresh defaults record on each call, so every table field absent from the store returns
// to its built-in value even if settings already held another.
void LoadSettings(const ISettingsReader& reader, TSettings& settings, const QString& programFolder)
{
    TSettings defaults;
    // The three remembered folders have no fixed default; they start at the program folder.
    defaults.LastDKESourcePath = defaults.LastMidiPathSource = defaults.LastTextPath = programFolder;
    for (const TField& field : kFields)
        LoadField(reader, settings, defaults, field);

    LoadKeywordList(reader, QStringLiteral("ChordLineTextArray"), settings.ChordLineTextArray,
                    settings.ChordLineTextArrayElm);
    // A count of 0, whether stored, absent, or a negative clamped up to 0, brings back the
    // built-in chord-line words.
    if (settings.ChordLineTextArrayElm == 0)
        FillBuiltInChordLineTexts(settings);
    LoadKeywordList(reader, QStringLiteral("InfoTextArray"), settings.InfoTextArray, settings.InfoTextArrayElm);
    if (settings.InfoTextArrayElm == 0)
        FillBuiltInInfoTexts(settings);

    // Not a table field: the recent files are one tab-joined text, and an absent key reads as
    // empty text, giving an empty list.
    settings.LastMidifilesList =
        SplitRecentFiles(ReadStrFromReg(reader, QStringLiteral("LastMidifilesList"), QString()));
}

namespace {

// Linear, case-sensitive search of kFields; it returns nullptr for keyword-list names, their
// counts and LastMidifilesList, which callers handle apart.
const TField* FindField(const QString& name)
{
    for (const TField& field : kFields)
        if (name == QLatin1String(field.Name))
            return &field;
    return nullptr;
}

// The same bounds Clamp applies, as a pair for the messages of FieldValueProblem; a range added to
// one switch needs the same case in the other.
std::pair<int, int> RangeOf(TRange range)
{
    switch (range) {
    case TRange::Controller:
        return {0, 119};
    case TRange::DeltaTicks:
        return {4, 16};
    case TRange::FontNumber:
        return {1, 6};
    case TRange::Channel:
        return {0, 15};
    case TRange::ProgramChannel:
        return {0, 17};
    default:
        return {0, 255};
    }
}

// True when the whole text parses as an int: "12" and "-3" pass, while "12.5", "abc" and a number
// beyond int range fail.
bool IsWholeNumber(const QString& text)
{
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

// What the field accepts, or an empty text when the value fits.
QString FieldValueProblem(const TField& field, const QString& value)
{
    // The trimmed text is checked, so surrounding spaces never cause a problem; only the
    // remote-message case parses the value as given.
    const QString text = value.trimmed();
    return std::visit(
        [&](auto member) -> QString {
            using T = std::remove_reference_t<decltype(std::declval<TSettings&>().*member)>;
            bool ok = false;
            if constexpr (std::is_same_v<T, bool>) {
                static const QStringList accepted{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("true"),
                                                  QStringLiteral("false")};
                // Stricter than ReadBoolFromReg, which would also take any other integer: only
                // these four spellings, in any case, pass.
                return accepted.contains(text, Qt::CaseInsensitive)
                           ? QString()
                           : QCoreApplication::translate("SettingsLoader", "0, 1, true oder false");
            } else if constexpr (std::is_same_v<T, int32_t>) {
                // "8480" passes, while "0" and "70000" are refused with the range text.
                if (field.Range == TRange::Port)
                    return IsWholeNumber(text) && IsPortNumber(text.toInt())
                               ? QString()
                               : QCoreApplication::translate("SettingsLoader", "eine Portnummer von 1 bis 65535");
                if (field.Range == TRange::Loudness)
                    return IsWholeNumber(text) && IsLoudnessTarget(text.toInt())
                               ? QString()
                               : QCoreApplication::translate("SettingsLoader", "eine Lautheit von -40 bis -5 LUFS");
                // Other int fields, such as window places and remote keys, take any whole number
                // with no range.
                return IsWholeNumber(text) ? QString() : QCoreApplication::translate("SettingsLoader", "eine ganze Zahl");
            } else if constexpr (std::is_same_v<T, float>) {
                // Mirrors ReadReal, user locale first and then the C locale, so any text LoadField
                // would read as a number is accepted.
                QLocale().toFloat(text, &ok);
                if (!ok)
                    QLocale::c().toFloat(text, &ok);
                return ok ? QString() : QCoreApplication::translate("SettingsLoader", "eine Zahl");
            } else if constexpr (std::is_same_v<T, uint8_t>) {
                // ZeiloMidiChannel "16" is refused with the range 0 to 15, even though loading
                // would clamp it to 15.
                const auto [lowest, highest] = RangeOf(field.Range);
                const int number = text.toInt(&ok);
                return ok && number >= lowest && number <= highest
                           ? QString()
                           : QCoreApplication::translate("SettingsLoader", "eine ganze Zahl von %1 bis %2")
                                 .arg(lowest)
                                 .arg(highest);
            } else if constexpr (std::is_same_v<T, TRemoteMessage>) {
                return ParseRemoteMessage(value) ? QString() : RemoteMessageForms();
            } else if (field.Range == TRange::AccessKey) {
                // Reached only for QString members; an empty text passes, matching the empty key
                // LoadField keeps for a missing or malformed one.
                return text.isEmpty() || IsAccessKey(text)
                           ? QString()
                           : QCoreApplication::translate("SettingsLoader", "ein Schlüssel aus 32 Hexadezimalziffern (0-9, a-f)");
            } else {
                // Every other text member takes any value, so names, paths and addresses are never
                // refused here.
                return QString();
            }
        },
        field.Member);
}

}  // namespace

// Checks the name first, then the value: table fields by their type and rule, the two list counts
// as whole numbers, while list entries and LastMidifilesList take any text. The result is a
// translated sentence naming value, setting and accepted form, or empty when the value is usable.
QString SettingValueProblem(const QString& name, const QString& value)
{
    if (!IsSettingName(name))
        return QCoreApplication::translate("SettingsLoader", "Es gibt keine Einstellung namens \"%1\".").arg(name);
    QString accepted;
    if (const TField* field = FindField(name))
        accepted = FieldValueProblem(*field, value);
    else if (name.endsWith(QStringLiteral("Elm")) && !IsWholeNumber(value.trimmed()))
        accepted = QCoreApplication::translate("SettingsLoader", "eine ganze Zahl");
    if (accepted.isEmpty())
        return QString();
    return QCoreApplication::translate("SettingsLoader", "Der Wert \"%1\" passt nicht zur Einstellung \"%2\"; erlaubt ist %3.")
        .arg(value, name, accepted);
}

// Accepts every kFields name, ChordLineTextArrayElm, InfoTextArrayElm, LastMidifilesList, and a
// list name followed by a non-negative number, such as InfoTextArray12; "InfoTextArray" alone or
// "InfoTextArray-1" is refused.
bool IsSettingName(const QString& name)
{
    if (FindField(name))
        return true;
    static const QStringList lists{QStringLiteral("ChordLineTextArray"), QStringLiteral("InfoTextArray")};
    for (const QString& list : lists) {
        if (name == list + QStringLiteral("Elm"))
            return true;
        bool isNumber = false;
        // The isNumber test rules out a bare list name, whose empty suffix reads as 0 with
        // isNumber false.
        if (name.startsWith(list) && name.mid(list.size()).toInt(&isNumber) >= 0 && isNumber)
            return true;
    }
    return name == QLatin1String("LastMidifilesList");
}

// Only table fields are copied; keyword lists, their counts and the recent files are left alone,
// since FindField has no row for them.
void CopySetting(const TSettings& from, TSettings& to, const QString& name)
{
    if (const TField* field = FindField(name))
        std::visit([&](auto member) { to.*member = from.*member; }, field->Member);
}

// Compares one table field between the live record and the edited one; on a difference it updates
// the live member first, then writes it in the form LoadField reads back: bools as 1 or 0, reals
// as C-format text, remote messages as their text, int and byte fields as integers. Returns false
// for unknown names and for equal values; a failed write shows in store.LastError().
bool StoreChangedSetting(TSettingsStore& store, TSettings& settings, const TSettings& edited, const QString& name)
{
    const TField* field = FindField(name);
    if (!field)
        return false;
    return std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(settings.*member)>;
            // Reals compare exactly, so any changed bit counts as a change.
            if (settings.*member == edited.*member)
                return false;
            settings.*member = edited.*member;
            if constexpr (std::is_same_v<T, bool>)
                store.WriteBoolToReg(name, settings.*member);
            else if constexpr (std::is_same_v<T, QString>)
                store.WriteStrToReg(name, settings.*member);
            else if constexpr (std::is_same_v<T, float>)
                store.WriteStrToReg(name, QString::number(settings.*member));
            else if constexpr (std::is_same_v<T, TRemoteMessage>)
                store.WriteStrToReg(name, RemoteMessageText(settings.*member));
            else
                store.WriteIntToReg(name, static_cast<int32_t>(settings.*member));
            return true;
        },
        field->Member);
}

// Any name other than "ChordLineTextArray" selects the info-text list. The edited count is clamped
// to 0..256 before comparing, and sameness means the same count and the same entries up to it;
// entries past the count are never compared.
bool StoreChangedKeywordList(TSettingsStore& store, TSettings& settings, const TSettings& edited, const QString& name)
{
    const bool chordLines = name == QLatin1String("ChordLineTextArray");
    TInfoTextArray& list = chordLines ? settings.ChordLineTextArray : settings.InfoTextArray;
    int32_t& count = chordLines ? settings.ChordLineTextArrayElm : settings.InfoTextArrayElm;
    const TInfoTextArray& newList = chordLines ? edited.ChordLineTextArray : edited.InfoTextArray;
    const int32_t newCount =
        std::clamp(chordLines ? edited.ChordLineTextArrayElm : edited.InfoTextArrayElm, 0, static_cast<int32_t>(list.size()));
    const auto used = static_cast<size_t>(newCount);
    const bool sameEntries = count == newCount && std::equal(list.begin(), list.begin() + used, newList.begin());
    if (sameEntries)
        return false;
    // Every used entry is rewritten, not only the changed ones, so one edit to entry 5 of 10
    // writes all ten.
    for (size_t i = 0; i < used; ++i) {
        list[i] = newList[i];
        store.WriteStrToReg(name + QString::number(i), list[i]);
    }
    // Store keys from the new count onward are not removed: shrinking from 3 entries to 2 writes
    // entries 0 and 1 and Elm = 2, leaving entry 2 in the file, where LoadKeywordList no longer
    // reads it.
    if (count != newCount) {
        count = newCount;
        store.WriteIntToReg(name + QStringLiteral("Elm"), count);
    }
    return true;
}

// The empty check is needed because splitting an empty text yields one empty name; one trailing
// tab is dropped too, so "a\tb\t" gives a and b, while empty names between tabs are kept.
QStringList SplitRecentFiles(const QString& stored)
{
    if (stored.isEmpty())
        return {};
    QStringList files = stored.split(u'\t');
    if (files.last().isEmpty())
        files.removeLast();
    return files;
}

QString JoinRecentFiles(const QStringList& files)
{
    // No trailing tab is written; SplitRecentFiles reads both forms.
    return files.join(u'\t');
}

// Only the first case-insensitive match is removed before the name is prepended, so re-adding a
// file moves it to the top with the new spelling; adding a new name to a full list of 9 drops the
// last one.
void AddRecentFile(QStringList& files, const QString& fileName)
{
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (files[i].compare(fileName, Qt::CaseInsensitive) == 0) {
            files.removeAt(i);
            break;
        }
    }
    files.prepend(fileName);
    while (files.size() > 9)
        files.removeAt(9);
}

namespace {
// Leaves a window untouched when any of its four values is at or below -9999, the value a
// never-placed window keeps by default; otherwise its size is shrunk to the desktop and a window
// past an edge is pulled back.
void FitWindow(float& height, float& width, int32_t& left, int32_t& top, const QRect& desktop)
{
    if (left <= -9999 || top <= -9999 || height <= -9999 || width <= -9999)
        return;
    // Sizes shrink first so the corrections below use the fitted width and height.
    height = std::min(height, static_cast<float>(desktop.height()));
    width = std::min(width, static_cast<float>(desktop.width()));
    if (left < desktop.left())
        left = desktop.left();
    // A left edge within 20 pixels of the right side, or beyond it, moves the whole window inside:
    // on a 1920-wide desktop at x 0, left 1910 with width 800 becomes 1920 - 800 = 1120.
    if (left > desktop.left() + desktop.width() - 20)
        left = desktop.left() + desktop.width() - static_cast<int32_t>(width);
    if (top < desktop.top())
        top = 0;
    // Measured against the desktop height alone: with height 1080, top 1070 and a window height of
    // 600 give 1080 - 600 = 480.
    if (top > desktop.height() - 20)
        top = desktop.height() - static_cast<int32_t>(height);
}
}  // namespace

// Fits the main window, the lyrics offset window and the transpose window in turn; a window with a
// coordinate at -9999 or below is left where it is.
void FitStoredWindowsToDesktop(TSettings& settings, const QRect& desktop)
{
    FitWindow(settings.MainFormHeight, settings.MainFormWidth, settings.MainFormLeft, settings.MainFormTop, desktop);
    // The lyrics offset window keeps a fixed stored height.
    float offsetHeight = 70;
    FitWindow(offsetHeight, settings.LyricsOffsetFormWidth, settings.LyricsOffsetFormLeft,
              settings.LyricsOffsetFormTop, desktop);
    // The transpose window has a stored place but no stored size, so it is only moved: a left
    // outside the desktop goes to its left edge, a top outside goes to 0, with no shrinking.
    if (settings.TransposeFormLeft > -9999 && settings.TransposeFormTop > -9999) {
        if (settings.TransposeFormLeft < desktop.left() ||
            settings.TransposeFormLeft > desktop.left() + desktop.width() - 20)
            settings.TransposeFormLeft = desktop.left();
        if (settings.TransposeFormTop < desktop.top() || settings.TransposeFormTop > desktop.height() - 20)
            settings.TransposeFormTop = 0;
    }
}

}  // namespace kantiro
