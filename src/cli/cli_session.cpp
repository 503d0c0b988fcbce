/*
 * Holds what every song command needs. PrintOut and PrintErr write UTF-8 to stdout and stderr, and
 * two lists name the options that every command accepts. The prompt answers from --yes/--no, and
 * the session loads settings from the chosen file with --set values layered over it. TSongCommand
 * ties these together: its constructor parses the arguments, builds the session and opens the
 * song, and Finish either prints the result text or saves the song to -o. Failures leave as
 * TCliExit carrying the tool's exit codes, for the caller to report.
 */
#include "cli_session.h"

#include "common/same_file.h"
#include "settings/settings_loader.h"
#include "settings/settings_store.h"
#include "song/midi_error.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <memory>

namespace kantiro::cli {

// Writes the bytes as they are, with no newline added; callers end their own lines.
void PrintOut(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
}

void PrintErr(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
}

QStringList CommonValueOptions()
{
    return {QStringLiteral("--settings"), QStringLiteral("--set"), QStringLiteral("-o")};
}

QStringList CommonFlags()
{
    return {QStringLiteral("--json"), QStringLiteral("--yes"), QStringLiteral("--no")};
}

// Switches only when asked, when an application object exists and when the language is not already
// German; only then is restore_ set, so the destructor does nothing in the other cases.
TGermanTexts::TGermanTexts(bool active)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!active || !app || CurrentUiLanguage() == TUiLanguage::German)
        return;
    restore_ = CurrentUiLanguage();
    InstallUiLanguage(*app, TUiLanguage::German);
}

TGermanTexts::~TGermanTexts()
{
    if (restore_)
        InstallUiLanguage(*QCoreApplication::instance(), *restore_);
}

// answered_ is true when either flag is given; when both are given, yes_ is true and every
// question is answered yes.
TCliPrompt::TCliPrompt(const TArguments& args)
    : yes_(args.Has(QStringLiteral("--yes"))), answered_(args.Has(QStringLiteral("--yes")) || args.Has(QStringLiteral("--no")))
{
}

void TCliPrompt::ShowMessage(const QString& text)
{
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    PrintErr(line + u'\n');
}

// Never reads stdin: the answer is printed for the log and returned, so the tool never waits for
// input.
bool TCliPrompt::AskYesNo(const QString& question)
{
    ShowMessage(question);
    // Without --yes or --no the question gets the answer that changes nothing.
    PrintErr(yes_        ? QCoreApplication::translate("CliSession", "Antwort: Ja\n")
             : answered_ ? QCoreApplication::translate("CliSession", "Antwort: Nein\n")
                         : QCoreApplication::translate("CliSession", "Antwort: Nein (weder --yes noch --no angegeben)\n"));
    return yes_;
}

// A named settings file must exist as a regular file; an empty name means the user's own settings.
TCliSession::TCliSession(const TArguments& args) : prompt_(args), file_(args.Value(QStringLiteral("--settings")))
{
    const QString& file = file_;
    if (!file.isEmpty() && !QFileInfo(file).isFile())
        throw TCliExit{kExitUsage,
                       QCoreApplication::translate("CliSession", "Die Einstellungsdatei \"%1\" gibt es nicht.").arg(file)};
    const auto store = file.isEmpty() ? std::make_unique<TSettingsStore>() : std::make_unique<TSettingsStore>(file);
    // The --set values go into this overlay over the store, and LoadSettings reads through the
    // overlay, so they take precedence over the stored values.
    TSettingsOverlay overlay(*store);
    for (const QString& assignment : args.Values(QStringLiteral("--set"))) {
        // indexOf gives -1 without '=' and 0 for "=5"; both are rejected because a name needs at
        // least one character. "Tempo=" passes here with an empty value and is left to
        // SettingValueProblem.
        const qsizetype equals = assignment.indexOf(u'=');
        if (equals < 1)
            throw TCliExit{kExitUsage,
                           QCoreApplication::translate("CliSession", "--set %1: erwartet wird Name=Wert.").arg(assignment)};
        const QString name = assignment.left(equals);
        // Only the first '=' splits, so "A=b=c" sets A to "b=c".
        const QString value = assignment.mid(equals + 1);
        const QString problem = SettingValueProblem(name, value);
        if (!problem.isEmpty())
            throw TCliExit{kExitUsage, problem};
        overlay.Set(name, value);
    }
    // The application folder is passed with a trailing slash as the base folder.
    LoadSettings(overlay, settings_, QCoreApplication::applicationDirPath() + u'/');
}

QString TCliSession::StoreSetting(const QString& name, const QString& value) const
{
    // Opens a new store on each call, with the same choice of file as the constructor, so it
    // writes to the file the session read from.
    const auto store = file_.isEmpty() ? std::make_unique<TSettingsStore>() : std::make_unique<TSettingsStore>(file_);
    return store->WriteStrToReg(name, value) ? QString() : store->LastError();
}

void TCliSession::Open(TDocument& document, const QString& fileName)
{
    // The document gets the session's settings before opening, since opening runs with them.
    document.Settings = settings_;
    const TOpenResult result = document.Open(fileName, prompt_);
    if (!result.Loaded)
        throw TCliExit{kExitFile, result.Error};
}

void TCliSession::Save(const TDocument& document, const QString& fileName, int format)
{
    try {
        // Only EMidiError becomes a file error; any other exception passes through to the caller.
        document.Save(fileName, format);
    } catch (const EMidiError& error) {
        throw TCliExit{kExitFile, error.Message()};
    }
}

TSongCommand::TSongCommand(const QStringList& raw, int positional, const QStringList& valueOptions,
                           const QStringList& flags)
    : Args(raw, CommonValueOptions() + valueOptions, CommonFlags() + flags), Session(Args)
{
    Args.ExpectPositionalCount(positional);
    Session.Open(Document, Args.Positional(0, QT_TRANSLATE_NOOP("CliArguments", "das Lied")));
    // An audio song's -o names the LRC file its lines go to; the audio file stays as it is.
    const QString out = Args.Value(QStringLiteral("-o"));
    // Refused when -o names any audio song file, or the opened audio file itself under another
    // path.
    if (Document.Song.Audio && !out.isEmpty() && (IsAudioSongFile(out) || SameFile(out, Document.Song.Audio->FileName)))
        throw TCliExit{kExitUsage,
                       QCoreApplication::translate("CliSession",
                                                   "-o %1: eine Audiodatei wird nie geschrieben; für ein Audio-Lied nennt -o die "
                                                   "LRC-Datei, in die seine Zeilen, Tonart und Tempo gehen (z. B. \"%2\").")
                           .arg(out, Document.Song.Audio->SidecarFile)};
}

// With -o the result text is not printed; the song is saved in its original format instead.
int TSongCommand::Finish(const QString& result)
{
    const QString out = Args.Value(QStringLiteral("-o"));
    if (out.isEmpty())
        PrintOut(result);
    else
        Session.SaveAsOpened(Document, out);
    return kExitOk;
}

}  // namespace kantiro::cli
