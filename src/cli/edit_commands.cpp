/*
 * Changes one song's transposition, tempo or lyrics offset, or shows its prompter data. Most
 * commands build a TSongCommand, which parses the arguments and opens the song, then check their
 * number argument. They run the document operation inside Run, which turns song errors into
 * file-error exits, and end with Finish, which prints a listing or writes the song with -o.
 * PrompterViewCommand is the exception: it decodes the file itself, keeping the old prompter data,
 * and only prints.
 */
#include "edit_commands.h"

#include "cli_session.h"
#include "song_report.h"

#include "lyrics/formats/lrc_sidecar.h"
#include "prompter/prompter_view.h"
#include "prompter/prompter_view_text.h"
#include "song/decoder.h"
#include "song/midi_error.h"

#include <QCoreApplication>

namespace kantiro::cli {

namespace {

// Both bounds are inclusive, so with -40..40 both "-40" and "40" pass while "41" and "3.5" fail.
// `what` is the untranslated source text and is translated only for the message.
int NumberArgument(const TArguments& args, int index, const char* what, int lowest, int highest)
{
    bool ok = false;
    const int value = args.Positional(index, what).toInt(&ok);
    if (!ok || value < lowest || value > highest)
        throw TCliExit{kExitUsage, QCoreApplication::translate("EditCommands", "%1 muss eine ganze Zahl von %2 bis %3 sein.")
                                       .arg(QCoreApplication::translate("CliArguments", what))
                                       .arg(lowest)
                                       .arg(highest)};
    return value;
}

// Runs a song operation, turning its error into the tool's exit code for a file that cannot be processed.
template <typename Operation>
void Run(Operation operation)
{
    try {
        operation();
    } catch (const EMidiError& error) {
        // Carriage returns in the song's message become line feeds so they do not overwrite the
        // line on a terminal.
        throw TCliExit{kExitFile, QString(error.Message()).replace(u'\r', u'\n')};
    }
}

// Commands that build or read prompter data, which an audio song does not have.
void RefuseAudioSong(const QString& fileName)
{
    // Decided by the file name alone, before the song is opened.
    if (IsAudioSongFile(fileName))
        throw TCliExit{kExitUsage,
                       QCoreApplication::translate("EditCommands",
                                                   "Ein Audio-Lied sendet keine Midi-Daten und hat daher keine Zeilö-Daten.")};
}

}  // namespace

int TransposeCommand(const QStringList& raw)
{
    TSongCommand command(raw, 2, {QStringLiteral("--mode")},
                         {QStringLiteral("--intelligent"), QStringLiteral("--lyrics-only"), QStringLiteral("--sharp"),
                          QStringLiteral("--flat")});
    const TArguments& args = command.Args;
    TTransposeState& state = command.Document.Transposition;
    // An audio song's key is shifted by the player, within -6..+6 of the music's own key.
    const auto [lowest, highest] = command.Document.TranspositionRange();
    // Every check on the arguments runs before Run, so a usage error leaves the song untouched and
    // writes nothing.
    state.Amount = NumberArgument(args, 1, QT_TRANSLATE_NOOP("CliArguments", "Die Transponierung"), lowest, highest);
    if (command.Document.IsAudioSong() && (args.Has(QStringLiteral("--intelligent")) || args.Has(QStringLiteral("--mode"))))
        throw TCliExit{kExitUsage, QCoreApplication::translate(
                                       "EditCommands",
                                       "Ein Audio-Lied hat keine Noten: --intelligent und --mode gelten nur für Midi-Dateien.")};
    state.Notes.Intelligent = args.Has(QStringLiteral("--intelligent"));
    state.LyricsOnly = args.Has(QStringLiteral("--lyrics-only"));
    // Both flags together are bad usage; with neither, Sharp stays false.
    if (args.Has(QStringLiteral("--sharp")) && args.Has(QStringLiteral("--flat")))
        throw TCliExit{kExitUsage,
                       QCoreApplication::translate("EditCommands", "Bitte nur eine der Optionen --sharp oder --flat angeben.")};
    state.Sharp = args.Has(QStringLiteral("--sharp"));
    if (args.Has(QStringLiteral("--mode"))) {
        bool ok = false;
        // The range 1..4 is checked only when --mode is given; otherwise Notes.Mode keeps the
        // value it had.
        state.Notes.Mode = args.Value(QStringLiteral("--mode")).toInt(&ok);
        if (!ok || state.Notes.Mode < 1 || state.Notes.Mode > 4)
            throw TCliExit{kExitUsage, QCoreApplication::translate("EditCommands", "--mode muss 1, 2, 3 oder 4 sein.")};
    }
    Run([&] {
        // Apply comes before Accept, and both may ask questions through the session's prompt.
        command.Document.ApplyTransposition(command.Session.Prompt());
        command.Document.AcceptTransposition(command.Session.Prompt());
    });
    return command.Finish(LyricsListing(command.Document.Song));
}

int TempoCommand(const QStringList& raw)
{
    TSongCommand command(raw, 2);
    // An audio song plays at a percentage of its own tempo; a MIDI song's tempo changes by beats.
    if (command.Document.IsAudioSong()) {
        // An audio song takes an absolute percentage within the player's limits, not a change.
        const int percent =
            NumberArgument(command.Args, 1, QT_TRANSLATE_NOOP("CliArguments", "Das Tempo eines Audio-Liedes in Prozent"),
                           kLeastAudioTempo, kMostAudioTempo);
        Run([&] { command.Document.ApplyTempoPercent(percent); });
    } else {
        // A MIDI song takes a change from -40 to +40.
        const int difference = NumberArgument(command.Args, 1, QT_TRANSLATE_NOOP("CliArguments", "Die Tempoänderung"), -40, 40);
        Run([&] { command.Document.ApplyTempoDifference(difference); });
    }
    return command.Finish(SongInfoText(command.Document.Song));
}

int OffsetCommand(const QStringList& raw)
{
    TSongCommand command(raw, 2);
    // Up to 9000 ms, i.e. nine seconds, earlier or later.
    const int milliseconds = NumberArgument(command.Args, 1, QT_TRANSLATE_NOOP("CliArguments", "Der Versatz in ms"), -9000, 9000);
    Run([&] { command.Document.ApplyLyricsOffset(milliseconds, command.Session.Prompt()); });
    return command.Finish(LyricsListing(command.Document.Song));
}

int PrompterCommand(const QStringList& raw)
{
    // Reads the positionals with a throwaway parser, so an audio song is refused before
    // TSongCommand opens it; with no positional, TSongCommand's count check reports the error.
    const QStringList positional = TArguments(raw, CommonValueOptions(), CommonFlags()).Positional();
    if (!positional.isEmpty())
        RefuseAudioSong(positional.front());
    TSongCommand command(raw, 1);
    if (!command.Document.Settings.ZeiloFormat)  // opening did not build it
        Run([&] { command.Document.RebuildPrompterData(command.Session.Prompt()); });
    return command.Finish(FormatPrompterView(ReadPrompterView(command.Document.Song, command.Document.Settings)));
}

int PrompterViewCommand(const QStringList& raw)
{
    const TArguments args(raw, CommonValueOptions(), CommonFlags());
    args.ExpectPositionalCount(1);
    RefuseAudioSong(args.Positional(0, QT_TRANSLATE_NOOP("CliArguments", "die Midi-Datei")));
    TCliSession session(args);
    TSong song;
    // The data as the file holds it: in the track that carries the signature, on its channel
    // and controller, else in the prompter track with the settings' channel and controller.
    Run([&] {
        DecodeMidiFile(song, args.Positional(0, QT_TRANSLATE_NOOP("CliArguments", "die Midi-Datei")), session.Settings(),
                       TOldPrompterData::Keep);
    });
    // The channel and controller the decoder recorded are narrowed to uint8_t for reading.
    const int track = song.ZeiloReadControllerTrack;
    const TPrompterView view =
        track >= 0 ? ReadPrompterView(song.MidiTrack[static_cast<size_t>(track)], static_cast<uint8_t>(song.ZeiloReadMidiChannel),
                                      static_cast<uint8_t>(song.ZeiloReadCmdController))
                   : ReadPrompterView(song, session.Settings());
    PrintOut(FormatPrompterView(view));
    return kExitOk;
}

}  // namespace kantiro::cli
