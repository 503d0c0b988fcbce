#pragma once

#include "settings/remote_binding.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace kantiro {

// 256 keyword strings (chord-line words, info lines to skip while stepping).
using TInfoTextArray = std::array<QString, 256>;

// Every user setting, with the value it has when nothing is stored.
// The settings store loads and saves this record; song operations read it.
struct TSettings {
    QString AudioOutDeviceName;
    TInfoTextArray ChordLineTextArray;
    int32_t ChordLineTextArrayElm = 0;
    QString CopyrightString;
    bool FontBold = true;
    int32_t FontCharset = 0;
    bool FontItalic = false;
    QString FontName = QStringLiteral("Courier New");
    int32_t FontSize = 12;
    bool FontUnderline = false;
    bool GrabMidiDriver = false;
    TInfoTextArray InfoTextArray;
    int32_t InfoTextArrayElm = 0;
    QStringList LastMidifilesList;
    QString LastDKESourcePath;
    QString LastMidiPathSource;
    QString Language;  // "" follows the desktop, "de" or "en"
    QString LastTextPath;
    int32_t LyricsOffsetFormLeft = -9999;
    int32_t LyricsOffsetFormTop = -9999;
    float LyricsOffsetFormWidth = 720.0f;
    float MainFormHeight = -9999.0f;
    int32_t MainFormLeft = -9999;
    int32_t MainFormTop = -9999;
    float MainFormWidth = -9999.0f;
    QString MidiOutputDeviceName;
    uint8_t PrevCommandMode = 1;
    bool SaveWithRunningMode = true;
    QString StyleDarkToLoad;
    QString StyleLightToLoad;
    uint8_t ZeiloCmdController = 98;
    uint8_t ZeiloDeltaTicks = 4;
    uint8_t ZeiloFont = 1;
    uint8_t ZeiloFontHeight = 1;
    bool ZeiloFormat = false;
    bool ZeiloInversVideo = false;
    uint8_t ZeiloMidiChannel = 15;
    bool ZeiloPresent = false;
    int32_t ZeiloTimeShift = 0;
    bool VirtualZeilo = false;
    bool ZeiloForYamaha = false;
    int32_t TransposeFormLeft = 380;
    int32_t TransposeFormTop = 200;
    bool UseGermanChordNames = false;
    int32_t VolumeValue = 100;
    bool VSTiEnabled = true;
    QString SoundFontPath;
    // The stage view: the screen it was last on (by name), its place when not full-screen,
    // its light variant and its font.
    QString StageScreen;
    int32_t StageLeft = -9999;
    int32_t StageTop = -9999;
    int32_t StageWidth = 0;
    int32_t StageHeight = 0;
    bool StageLight = false;
    QString StageFontName = QStringLiteral("DejaVu Sans");
    // Remote control: the MIDI input (by its port name, empty for none), the message and the
    // computer key of every action (a key as Qt combines key and modifiers, 0 for none), the
    // channel whose Program Change messages choose a set-list entry, and whether the song
    // position follows an external player's clock or time code.
    QString RemoteInputPort;
    uint8_t RemoteProgramChannel = kProgramChannelAny;
    bool FollowExternalPlayer = false;
    TRemoteMessage RemoteMidiPlayStop, RemoteMidiStop, RemoteMidiRewind, RemoteMidiForward, RemoteMidiRecord,
        RemoteMidiSetLine, RemoteMidiNextTitle, RemoteMidiPreviousTitle, RemoteMidiStageView, RemoteMidiTransposeUp,
        RemoteMidiTransposeDown, RemoteMidiTransposeReset;
    int32_t RemoteKeyPlayStop = 0, RemoteKeyStop = 0, RemoteKeyRewind = 0, RemoteKeyForward = 0, RemoteKeyRecord = 0,
            RemoteKeySetLine = 0, RemoteKeyNextTitle = 0, RemoteKeyPreviousTitle = 0, RemoteKeyStageView = 0,
            RemoteKeyTransposeUp = 0, RemoteKeyTransposeDown = 0, RemoteKeyTransposeReset = 0;
    // The band view: the web page of the words and chords for the band's phones and tablets.
    bool BandViewActive = false;
    int32_t BandViewPort = 8480;
    QString BandViewAddress;  // the address to listen on; empty: all interfaces
    QString BandViewKey;      // the access key, 32 hex digits; empty until the view is first switched on
    bool BandViewRemote = false;  // the page may start, stop and change songs
    // Audio songs: every one brought to the same loudness (EBU R128, LUFS), or each at its own
    // level; key and tempo by Rubber Band's finer engine (R3), or its faster one (R2) for
    // machines that cannot spare the time.
    bool AudioLoudnessMatch = true;
    int32_t AudioLoudnessTarget = -16;
    bool AudioFasterStretch = false;

    // A fresh record holds the built-in keyword lists, as loading from an empty store gives.
    TSettings();
};

// The message and the key of an action.
TRemoteMessage& RemoteMidiOf(TSettings& settings, TRemoteAction action);
const TRemoteMessage& RemoteMidiOf(const TSettings& settings, TRemoteAction action);
int32_t& RemoteKeyOf(TSettings& settings, TRemoteAction action);
int32_t RemoteKeyOf(const TSettings& settings, TRemoteAction action);

// The built-in keyword lists used whenever a stored list is empty.
void FillBuiltInChordLineTexts(TSettings& settings);
void FillBuiltInInfoTexts(TSettings& settings);

}  // namespace kantiro
