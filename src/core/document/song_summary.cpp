#include "document/song_summary.h"

#include "common/user_prompt.h"
#include "document/document.h"
#include "document/set_list.h"

#include <QFileInfo>

#include <array>

namespace kantiro {

namespace {

// A summary asks nothing and shows nothing: what goes wrong is its Problem.
class TQuietPrompt final : public IUserPrompt {
public:
    void ShowMessage(const QString&) override {}
    bool AskYesNo(const QString&) override { return false; }
};

QString TrackName(const TSong& song)
{
    if (song.MidiTrack.empty() || !song.MidiTrack[0].TrkFirstEvent)
        return {};
    for (PtrMidiEvent e = song.MidiTrack[0].TrkFirstEvent->NextEvent; e; e = e->NextEvent)
        if (e->IsMeta(kMetaTrackName))
            return DecodeLyricBytes(e->Meta, song.LyricsEncoding).trimmed();
    return {};
}

// The German name of a key signature: sharps (1..7) or flats (-1..-7), major or minor.
QString KeyName(int sharps, bool minor)
{
    static const std::array<const char*, 15> major = {"Ces", "Ges", "Des", "As", "Es", "B", "F", "C",
                                                      "G",   "D",   "A",   "E",  "H",  "Fis", "Cis"};
    static const std::array<const char*, 15> minors = {"as", "es", "b", "f", "c", "g", "d", "a",
                                                       "e",  "h",  "fis", "cis", "gis", "dis", "ais"};
    if (sharps < -7 || sharps > 7)
        return {};
    const size_t index = static_cast<size_t>(sharps + 7);
    return minor ? QString::fromLatin1(minors[index]) + QStringLiteral("-Moll") : QString::fromLatin1(major[index]) + QStringLiteral("-Dur");
}

QString FirstKey(const TSong& song)
{
    for (const TKeySignArray& keys : song.KeySignArray)
        for (int i = 0; i < keys.Elements && i < static_cast<int>(keys.ValArray.size()); ++i) {
            const TKeySigns& key = keys.ValArray[static_cast<size_t>(i)];
            const int sharps = key.SF > 127 ? key.SF - 256 : key.SF;
            return KeyName(sharps, key.MI == 1);
        }
    return {};
}

}  // namespace

TSongSummary SummarizeOpenSong(const TSong& song)
{
    TSongSummary summary;
    summary.Found = song.MidiFileLoaded;
    summary.Title = TrackName(song);
    if (summary.Title.isEmpty())
        summary.Title = QFileInfo(song.MidiFileName).completeBaseName();
    summary.LengthMs = song.SongLength;
    summary.Tempo = song.TempoArray.empty() ? 120 : song.TempoArray[0].Tempo;
    summary.Key = FirstKey(song);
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
        missing.Problem = QStringLiteral("Eine Setliste kann keine Setliste enthalten");
        return missing;
    }
    if (!info.exists()) {
        missing.Problem = QStringLiteral("Die Datei fehlt.");
        return missing;
    }
    if (info.isDir()) {
        missing.Problem = QStringLiteral("Das ist ein Ordner, kein Lied.");
        return missing;
    }
    TDocument document;
    document.Settings = settings;
    TQuietPrompt prompt;
    const TOpenResult opened = document.Open(fileName, prompt);
    if (!opened.Loaded) {
        missing.Problem = QStringLiteral("Keine Midi-Datei: %1").arg(opened.Error);
        return missing;
    }
    return SummarizeOpenSong(document.Song);
}

QString LengthText(int32_t ms)
{
    const int32_t seconds = std::max(ms, 0) / 1000;
    if (seconds >= 3600)
        return QStringLiteral("%1:%2:%3").arg(seconds / 3600).arg(seconds / 60 % 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace kantiro
