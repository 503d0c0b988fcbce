#pragma once

#include "arguments.h"

#include <QString>
#include <QStringList>

#include <atomic>

namespace kantiro {
class TAudioSongPlayer;
class TMidiPlayer;
class TVSTiForm;
struct TSettings;
}  // namespace kantiro

namespace kantiro::cli {

// What the commands of kantiro-play that play a song share.

// Ctrl+C (SIGINT) and SIGTERM count up here once CatchInterrupts has run.
extern std::atomic<int> interrupts;
void CatchInterrupts();

// A numeric option in [min, max], `fallback` when absent; exit code 2 otherwise.
int NumberOption(const TArguments& args, const QString& option, int fallback, int min, int max);

// Prints what the player reports (lost events, a missing output) to stderr.
void PrintPlayerMessages(TMidiPlayer& player);

// Sets up the software synthesizer as the windows do at start-up, synchronously; exit code 5
// without an audio device or SoundFont.
void SetUpSynthesizer(TVSTiForm& synth, TMidiPlayer& player, TSettings& settings);

// An audio song plays on the audio device the synthesizer would use (no SoundFont is loaded
// for it, no MIDI port is opened): after the song is the player's, the device is opened and
// the song's file made ready; exit code 5 when there is no device or the file cannot play.
void SetUpAudioSong(TVSTiForm& synth, TMidiPlayer& player, TAudioSongPlayer& audio, TSettings& settings);

// Chooses the port named by --port, else the stored one, else the first; exit code 5 without
// any port, 2 for a --port that does not exist.
void SelectPort(TMidiPlayer& player, const TArguments& args, const TSettings& settings, const QString& noPortText);

// The MIDI input to follow: the one named by `option` (which must exist, exit code 2), else the
// stored input when it is there, else the first; exit code 5 without any input.
QString ChooseInput(const QStringList& names, const TArguments& args, const QString& option, const TSettings& settings);

// --port and --synth together are refused (exit code 2).
void ExpectOneOutput(const TArguments& args);

}  // namespace kantiro::cli
