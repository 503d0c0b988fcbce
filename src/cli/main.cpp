/*
 * Entry point of the command-line tool. It sets up the application and its language, then either
 * prints help or the version, hands playback commands over to kantiro-play, or looks the command
 * word up in a static table and lets RunCommand call its handler. The help text is kept in German
 * and translated at run time. Playback commands never reach the table: this process is replaced by
 * kantiro-play with the same argv, so that program parses their arguments. Exit codes come from
 * the handlers or the constants listed in the help.
 */
#include "arguments.h"
#include "autotime_command.h"
#include "batch_command.h"
#include "cli_session.h"
#include "command_runner.h"
#include "edit_commands.h"
#include "lyrics_commands.h"
#include "setlist_command.h"
#include "song_commands.h"

#include "common/ui_language.h"

#include <QCoreApplication>
#include <QFile>

#include <unistd.h>

using namespace kantiro::cli;

namespace {

// The help in German, the source of its translation.
//: the help of the command-line tool: keep the command words, the options and the column layout
const char* const kUsage = QT_TRANSLATE_NOOP(
    "KantiroCli", "kantiro-cli – Midi-Dateien und Audio-Playbacks für den Live-Einsatz mit Liedtexten vorbereiten\n"
                  "\n"
                  "Aufruf: kantiro-cli BEFEHL [ARGUMENTE] [--settings DATEI] [--set Name=Wert ...]\n"
                  "\n"
                  "Befehle:\n"
                  "  info DATEI [--json]                     Lied öffnen und seine Daten zeigen (DATEI: Midi-Datei oder\n"
                  "                                          Audiodatei .wav .flac .ogg .opus .mp3 mit ihrer LRC-Datei)\n"
                  "  dump DATEI [--json] [--decode-only]     jedes Ereignis jeder Spur zeigen\n"
                  "  convert DATEI --format 0|1 -o ZIEL      Lied öffnen und als Format 0 oder 1 speichern\n"
                  "  lyrics DATEI                            die Liedzeilen mit ihrer Position zeigen\n"
                  "  import-text DATEI TEXT [-o ZIEL]        Liedtext (.txt .rtf .doc .docx .odt, ChordPro .cho .chopro\n"
                  "                                          .chordpro .crd .pro) laden\n"
                  "  autotime DATEI TEXT [-o ZIEL] [--melody SPUR[:KANAL]] [--report BERICHT.json]\n"
                  "                                          Liedtext laden und seine Zeilen nach der Melodie zeitlich\n"
                  "                                          vorschlagen (Spur wie bei info, Kanal 1-16)\n"
                  "  edit DATEI (--plain T | --mtc T) [-o ZIEL]  bearbeitete Zeilen übernehmen (mit/ohne Position)\n"
                  "  dke-import DATEI DKE [-o ZIEL]          zeitgestempelte Lyrics aus einer DKE-Datei laden\n"
                  "  dke-export DATEI -o ZIEL.dke            die Lyrics als DKE-Datei schreiben\n"
                  "  lrc-import DATEI LRC [-o ZIEL]          zeitgestempelte Zeilen aus einer LRC-Datei laden\n"
                  "  lrc-export DATEI -o ZIEL.lrc            die Lyrics als LRC-Datei schreiben (UTF-8)\n"
                  "  text-export DATEI -o ZIEL.txt           den Liedtext als Textdatei schreiben\n"
                  "  strip-chords DATEI [-o ZIEL]            Akkordzeilen entfernen\n"
                  "  strip-punctuation DATEI [-o ZIEL]       Satzzeichen entfernen\n"
                  "  insert-chord-lines DATEI [--title-lines] [-o ZIEL]  leere Akkordzeilen einfügen\n"
                  "  transpose DATEI N [--intelligent] [--mode 1-4] [--lyrics-only] [--sharp|--flat] [-o ZIEL]\n"
                  "                                          um N Halbtöne (-9..9) transponieren, Noten und Akkorde;\n"
                  "                                          Audio-Lied: Tonart beim Spielen (-6..6) und Akkorde\n"
                  "  tempo DATEI N [-o ZIEL]                 Tempo um N Schläge pro Minute ändern (-40..40);\n"
                  "                                          Audio-Lied: N Prozent seines Tempos (50..150)\n"
                  "  offset DATEI MS [-o ZIEL]               alle Lyrics um MS Millisekunden früher legen (negativ: später)\n"
                  "  prompter DATEI [-o ZIEL]                Daten für den Zeilö aufbauen (Einstellungen Zeilo...)\n"
                  "  prompter-view DATEI                     die Zeilö-Daten des Liedes lesbar zeigen\n"
                  "  ports [--json]                          Midi-Ausgänge, Audiogeräte und Midi-Eingänge zeigen\n"
                  "  play DATEI [--port NAME | --synth] [--from MS] [--for MS] [--stats]\n"
                  "                                          Lied abspielen (Strg+C hält an, alle Noten aus)\n"
                  "  render DATEI -o ZIEL.wav [--soundfont SF2] [--rate HZ] [--key N] [--tempo PROZENT]\n"
                  "                                          Lied mit dem Software-Synthesizer (ein Audio-Lied mit seiner\n"
                  "                                          Tonart und seinem Tempo) in eine WAV-Datei rechnen; --key\n"
                  "                                          (-6..6) und --tempo (50..150) wie beim Spielen\n"
                  "  follow DATEI [--port NAME] [--mtc]      dem Midi-Eingang NAME (Midi-Clock oder MTC) folgen und jede\n"
                  "                                          Zeile mit ihrer Liedzeit zeigen, sobald sie dran ist\n"
                  "                                          (--mtc: nur MTC; Strg+C beendet)\n"
                  "  bandview DATEI|LISTE [--listen [ADRESSE:]PORT]\n"
                  "           [--port NAME | --synth | --follow EINGANG]\n"
                  "                                          Lied oder Setliste abspielen (oder dem Midi-Eingang folgen)\n"
                  "                                          und die Bandansicht (Text und Akkorde im Browser) dazu\n"
                  "                                          anbieten; zeigt den Link mit dem Schlüssel (Strg+C beendet)\n"
                  "  batch update|f0|f1|nonls ORDNER [--jobs N] [--sysex-to-first-track]\n"
                  "                                          jede .mid-Datei unter ORDNER öffnen und gleich speichern\n"
                  "                                          (update: im eigenen Format, f0/f1: als Format 0/1) oder\n"
                  "                                          Lieder ohne Akkordzeilen nach ORDNER/_NonLS kopieren (nonls);\n"
                  "                                          N Lieder zugleich (Vorgabe: Zahl der Kerne), Strg+C bricht ab\n"
                  "  setlist LISTE [--json]                  die Titel einer Setliste (.m3u, .m3u8) mit Länge, Tempo,\n"
                  "                                          Tonart und Zeilen; Rückgabe 3, wenn ein Titel fehlt\n"
                  "  Ohne -o zeigen die ändernden Befehle das Ergebnis; mit -o schreiben sie das Lied\n"
                  "  im Format, in dem es geöffnet wurde. Für ein Audio-Lied nennt -o die LRC-Datei, in die seine\n"
                  "  Zeilen, Tonart und Tempo gehen; die Audiodatei selbst wird nie geschrieben.\n"
                  "\n"
                  "Optionen für alle Befehle:\n"
                  "  --settings DATEI   Einstellungen aus dieser INI-Datei lesen (sonst die des Benutzers)\n"
                  "  --set Name=Wert    eine Einstellung für diesen Aufruf setzen (z. B. --set PrevCommandMode=0)\n"
                  "  --yes / --no       Rückfragen mitten im Vorgang mit Ja / Nein beantworten\n"
                  "  --help, --version\n"
                  "\n"
                  "Rückgabewerte: 0 Erfolg, 2 falscher Aufruf, 3 Datei nicht lesbar oder nicht schreibbar,\n"
                  "  4 kein Text (das Lied hat keinen oder es bliebe keiner übrig; das Lied bleibt unverändert),\n"
                  "  5 Wiedergabe nicht möglich (kein Midi-Ausgang, kein Audiogerät, keine SoundFont),\n"
                  "  6 die Bandansicht kann nicht lauschen (Port belegt, fremde Adresse);\n"
                  "  batch: 3 wenn ein Lied nicht bearbeitet oder kopiert werden konnte, 130 nach Strg+C.\n");

// Maps each command word to its handler. The table is a function-local static built on the first
// call, and the returned reference stays valid until the program ends. None of the playback words
// are here, because main catches them first.
const TCommandTable& Commands()
{
    static const TCommandTable commands{
        {QStringLiteral("info"), InfoCommand},
        {QStringLiteral("dump"), DumpCommand},
        {QStringLiteral("convert"), ConvertCommand},
        {QStringLiteral("lyrics"), LyricsCommand},
        {QStringLiteral("import-text"), ImportTextCommand},
        {QStringLiteral("autotime"), AutotimeCommand},
        {QStringLiteral("edit"), EditCommand},
        {QStringLiteral("dke-import"), DkeImportCommand},
        {QStringLiteral("dke-export"), DkeExportCommand},
        {QStringLiteral("lrc-import"), LrcImportCommand},
        {QStringLiteral("lrc-export"), LrcExportCommand},
        {QStringLiteral("text-export"), TextExportCommand},
        {QStringLiteral("strip-chords"), StripChordsCommand},
        {QStringLiteral("strip-punctuation"), StripPunctuationCommand},
        {QStringLiteral("insert-chord-lines"), InsertChordLinesCommand},
        {QStringLiteral("transpose"), TransposeCommand},
        {QStringLiteral("tempo"), TempoCommand},
        {QStringLiteral("offset"), OffsetCommand},
        {QStringLiteral("prompter"), PrompterCommand},
        {QStringLiteral("prompter-view"), PrompterViewCommand},
        {QStringLiteral("batch"), BatchCommand},
        {QStringLiteral("setlist"), SetListCommand},
    };
    return commands;
}

// Playing, rendering, following, the band view and listing the ports run in kantiro-play beside
// this program: it
// takes over this process with the same arguments (and so the terminal and Ctrl+C).
int HandOverToPlayer(char* argv[])
{
    // The player is looked for in the directory of this executable. encodeName gives the bytes in
    // the local file-name encoding. The array must stay alive past execv because argv[0] points
    // into it.
    const QByteArray player = QFile::encodeName(QCoreApplication::applicationDirPath() + QStringLiteral("/kantiro-play"));
    // Only argv[0] changes, so the new program sees its own path while every option reaches it
    // exactly as the user typed it.
    argv[0] = const_cast<char*>(player.constData());
    ::execv(player.constData(), argv);
    // execv returns only when it could not start the program, for example when it is missing or
    // cannot be run; on success this line is never reached.
    PrintErr(QCoreApplication::translate("KantiroCli", "Das Programm \"%1\" fehlt: ohne es kann nichts abgespielt werden.\n")
                 .arg(QFile::decodeName(player)));
    // Exit 5, the code the help gives for playback that is not possible.
    return kExitPlayback;
}

// Compares only the exact, case-sensitive command word. These five words are the ones the help
// marks as running in the player.
bool IsPlaybackCommand(const QString& command)
{
    return command == QLatin1String("ports") || command == QLatin1String("play") || command == QLatin1String("render") ||
           command == QLatin1String("follow") || command == QLatin1String("bandview");
}

}  // namespace

int main(int argc, char* argv[])
{
    // The application object must exist before arguments(), translate() and applicationDirPath()
    // are used below.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kantiro-cli"));
    // KANTIRO_VERSION is a string-literal macro, so the same text serves --version and the
    // application version.
    QCoreApplication::setApplicationVersion(QStringLiteral(KANTIRO_VERSION));
    // Messages and the help in the desktop's language; the JSON output is the same in every one.
    kantiro::InstallUiLanguage(app, kantiro::DesktopUiLanguage(QString()));
    // QT_TRANSLATE_NOOP only marks kUsage for translation; the lookup happens here, after the
    // language is installed. Without a translation the German text stays.
    const QString usage = QCoreApplication::translate("KantiroCli", kUsage);
    // Drops the program name, so args.first() is the command word.
    QStringList args = QCoreApplication::arguments().mid(1);
    // --help or -h anywhere wins, even after a command, so "convert x --help" prints the help.
    // With no arguments at all the help goes to stderr with exit 2; when asked for, it goes to
    // stdout with exit 0.
    if (args.isEmpty() || args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        (args.isEmpty() ? PrintErr : PrintOut)(usage);
        return args.isEmpty() ? kExitUsage : kExitOk;
    }
    // --version is recognised only as the first argument; after a command word it is left to that
    // command's own parsing.
    if (args.first() == QLatin1String("--version")) {
        PrintOut(QStringLiteral("kantiro-cli %1\n").arg(QStringLiteral(KANTIRO_VERSION)));
        return kExitOk;
    }
    // Comes after the --help check, so "play --help" prints this program's help instead of being
    // handed over.
    if (IsPlaybackCommand(args.first()))
        return HandOverToPlayer(argv);
    // The usage text is passed on so that argument errors can show it.
    return RunCommand(Commands(), args, usage);
}
