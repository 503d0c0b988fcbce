#include "document/song_summary.h"

#include "common/user_prompt.h"
#include "document/document.h"
#include "document/set_list.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <array>
#include <cmath>
#include <optional>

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

struct TTagKey {
    int Sharps = 0;
    bool Minor = false;
};

// A key as "C", "F#", "Bb", "Am", "C#m", "Ebmin", "A minor" … or on the Camelot wheel.
std::optional<TTagKey> ReadTagKey(const QString& text)
{
    static const QRegularExpression camelot(QStringLiteral("^(1[0-2]|[1-9])([AB])$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression named(QStringLiteral("^([A-G])\\s*([#b\u266F\u266D]?)\\s*(m|min|minor|moll)?\\s*(maj|major|dur)?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString key = text.trimmed();
    if (const QRegularExpressionMatch wheel = camelot.match(key); wheel.hasMatch()) {
        // 8B is C major, each number a fifth further; the minor keys (A) are their relatives.
        int sharps = ((wheel.captured(1).toInt() - 8) % 12 + 12) % 12;
        if (sharps > 6)
            sharps -= 12;
        return TTagKey{sharps, wheel.captured(2).compare(QStringLiteral("A"), Qt::CaseInsensitive) == 0};
    }
    const QRegularExpressionMatch match = named.match(key);
    if (!match.hasMatch() || (!match.captured(3).isEmpty() && !match.captured(4).isEmpty()))
        return std::nullopt;
    static const std::array<int, 7> semitones = {9, 11, 0, 2, 4, 5, 7};  // above C: A B C D E F G
    const QChar letter = match.captured(1).at(0).toUpper();
    const QString accidental = match.captured(2);
    const bool sharp = accidental == u"#" || accidental == QStringLiteral("\u266F");
    const bool flat = !accidental.isEmpty() && !sharp;
    const bool minor = !match.captured(3).isEmpty();
    const int pitch = semitones[static_cast<size_t>(letter.unicode() - u'A')] + (sharp ? 1 : flat ? -1 : 0);
    // A minor key has the signature of the major key three semitones above it; the signature
    // is the number of fifths from C, up (sharps) or down (flats), as the name is spelled.
    const int major = ((minor ? pitch + 3 : pitch) % 12 + 12) % 12;
    const int up = major * 7 % 12;
    const int down = up - 12;
    const bool upFits = up <= 7;
    const bool downFits = down >= -7;
    int sharps = 0;
    if (sharp)
        sharps = upFits ? up : down;
    else if (flat)
        sharps = downFits ? down : up;
    else
        sharps = upFits && (!downFits || up <= -down) ? up : down;
    return TTagKey{sharps, minor};
}

}  // namespace

QString KeyNameOfTag(const QString& tagKey)
{
    const std::optional<TTagKey> key = ReadTagKey(tagKey);
    return key ? KeyName(key->Sharps, key->Minor) : tagKey.trimmed();
}

TSongSummary SummarizeOpenSong(const TSong& song)
{
    TSongSummary summary;
    summary.Found = song.MidiFileLoaded;
    if (song.Audio) {
        const TAudioSong& audio = *song.Audio;
        summary.Audio = true;
        summary.Title = audio.Title.isEmpty() ? QFileInfo(audio.FileName).completeBaseName() : audio.Title;
        summary.Artist = audio.Artist;
        summary.LengthMs = song.SongLength;
        summary.Tempo = static_cast<int>(std::lround(audio.Bpm));
        summary.Key = audio.TagKey.isEmpty() ? QString() : KeyNameOfTag(audio.TagKey);
        summary.LyricLines = static_cast<int>(song.LyricsLineCount());
        return summary;
    }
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
        // An audio file's reason names what is wrong with it (or with its sidecar).
        missing.Problem = IsAudioSongFile(fileName) ? opened.Error : QStringLiteral("Keine Midi-Datei: %1").arg(opened.Error);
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
