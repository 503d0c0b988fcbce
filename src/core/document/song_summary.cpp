/*
 * Builds what a set list shows of a song. SummarizeSong screens out set lists, missing files and
 * folders. It then opens the file in a separate TDocument with the given settings and a prompt
 * that shows nothing and answers every question with no. A file that fails to open gives a summary
 * carrying only the title from its file name and a Problem. SummarizeOpenSong fills the fields
 * from either the audio or the MIDI side of a song. Also names a key written as a tag and formats
 * a length.
 */
#include "document/song_summary.h"

#include "common/user_prompt.h"
#include "document/document.h"
#include "document/set_list.h"
#include "song/music/key_tag.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cmath>

namespace kantiro {

namespace {

// A summary asks nothing and shows nothing: what goes wrong is its Problem.
class TQuietPrompt final : public IUserPrompt {
public:
    // Messages are dropped and every yes/no question gets no, so opening never waits on the user.
    void ShowMessage(const QString&) override {}
    bool AskYesNo(const QString&) override { return false; }
};

QString TrackName(const TSong& song)
{
    // Needs the first track and its first event. The search starts after that event and takes the
    // first track-name event, decoded in the song's lyrics encoding.
    if (song.MidiTrack.empty() || !song.MidiTrack[0].TrkFirstEvent)
        return {};
    for (PtrMidiEvent e = song.MidiTrack[0].TrkFirstEvent->NextEvent; e; e = e->NextEvent)
        if (e->IsMeta(kMetaTrackName))
            return DecodeLyricBytes(e->Meta, song.LyricsEncoding).trimmed();
    return {};
}

}  // namespace

QString KeyNameOfTag(const QString& tagKey)
{
    const std::optional<TMusicalKey> key = ParseKeyTag(tagKey);
    // A tag that cannot be parsed comes back trimmed as written.
    return key ? ShownKeyName(*key) : tagKey.trimmed();
}

TSongSummary SummarizeOpenSong(const TSong& song)
{
    TSongSummary summary;
    // Found mirrors MidiFileLoaded for audio songs as well.
    summary.Found = song.MidiFileLoaded;
    if (song.Audio) {
        const TAudioSong& audio = *song.Audio;
        summary.Audio = true;
        summary.Title = audio.Title.isEmpty() ? QFileInfo(audio.FileName).completeBaseName() : audio.Title;
        summary.Artist = audio.Artist;
        summary.LengthMs = song.SongLength;
        // The beat grid's BPM is rounded: 127.6 gives 128.
        summary.Tempo = static_cast<int>(std::lround(audio.Bpm));
        summary.FoundKey = FindSongKey(song);
        summary.Key = summary.FoundKey.ShownName();
        summary.LyricLines = static_cast<int>(song.LyricsLineCount());
        return summary;
    }
    summary.Title = TrackName(song);
    if (summary.Title.isEmpty())
        summary.Title = QFileInfo(song.MidiFileName).completeBaseName();
    summary.LengthMs = song.SongLength;
    // Takes the first tempo entry, or 120 when there is none.
    summary.Tempo = song.TempoArray.empty() ? 120 : song.TempoArray[0].Tempo;
    summary.FoundKey = FindSongKey(song);
    summary.Key = summary.FoundKey.ShownName();
    summary.LyricLines = static_cast<int>(song.LyricsLineCount());
    return summary;
}

TSongSummary SummarizeSong(const QString& fileName, const TSettings& settings)
{
    const QFileInfo info(fileName);
    TSongSummary missing;
    missing.Title = info.completeBaseName();
    // A list in a list (itself, too) would be opened as a song and fail with a decoder's message.
    if (IsSetListFile(fileName)) {
        missing.Problem = QCoreApplication::translate("SongSummary", "Eine Setliste kann keine Setliste enthalten");
        return missing;
    }
    if (!info.exists()) {
        missing.Problem = QCoreApplication::translate("SongSummary", "Die Datei fehlt.");
        return missing;
    }
    if (info.isDir()) {
        missing.Problem = QCoreApplication::translate("SongSummary", "Das ist ein Ordner, kein Lied.");
        return missing;
    }
    TDocument document;
    // The settings are copied so the file opens the same way the program would open it.
    document.Settings = settings;
    TQuietPrompt prompt;
    const TOpenResult opened = document.Open(fileName, prompt);
    // An audio song's error stands as it is; any other error gets a "not a MIDI file" prefix.
    if (!opened.Loaded) {
        // An audio file's reason names what is wrong with it (or with its sidecar).
        missing.Problem = IsAudioSongFile(fileName)
                              ? opened.Error
                              : QCoreApplication::translate("SongSummary", "Keine Midi-Datei: %1").arg(opened.Error);
        return missing;
    }
    return SummarizeOpenSong(document.Song);
}

QString LengthText(int32_t ms)
{
    // Negative values count as 0 and milliseconds are cut off: 205999 gives "3:25". 3727000 gives
    // "1:02:07".
    const int32_t seconds = std::max(ms, 0) / 1000;
    if (seconds >= 3600)
        return QStringLiteral("%1:%2:%3").arg(seconds / 3600).arg(seconds / 60 % 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace kantiro
