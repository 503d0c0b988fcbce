/*
 * Builds a song from an audio file: its format, tags, beat grid and time map, and lyrics taken
 * from the LRC file beside it, else from the tags' timed lines, else from the tags' plain text.
 * OpenAudioSongInto gathers all this into a TAudioSong and places the lines on the time map. It
 * collects every note for the user into one message, then moves the audio part into the song and
 * inserts the lyrics. RegridAudioSong later rebuilds the time map for a new beat grid, keeping
 * each line and the play position at the same time in milliseconds.
 */
#include "document/audio_song_open.h"

#include "common/user_prompt.h"
#include "lyrics/formats/lrc_sidecar.h"
#include "lyrics/formats/lyrics_text_file.h"
#include "lyrics/line_cleaning.h"
#include "lyrics/lyrics_insertion.h"
#include "lyrics/readers/document_error.h"
#include "lyrics/readers/lyrics_document.h"
#include "lyrics/readers/plain_text_reader.h"
#include "lyrics/readers/text_import.h"
#include "lyrics/text_editing.h"
#include "song/audio/audio_file.h"
#include "song/audio/audio_song_map.h"
#include "song/audio/audio_tags.h"
#include "song/midi_error.h"
#include "song/time/tempo_map.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace kantiro {

namespace {

// Parked lines stand this many ticks apart in front of the song's end.
constexpr int32_t kParkingDistance = 8;  // as untimed lines wait at the end of a song
constexpr int kNamedLines = 5;           // file lines a message names before "…"
constexpr int32_t kLrcStampStep = 10;     // an LRC stamp holds hundredths of a second

struct TTimedText {
    int32_t Ms = 0;
    QString Text;
    // Each pair holds a character offset into Text and the milliseconds after the line's own Ms.
    std::vector<std::pair<int, int32_t>> Words;
};

std::optional<QString> ReadSidecarText(const QString& path)
{
    const QFileInfo info(path);
    // Nothing to read only when neither a file nor a link is there; a dangling link still goes on
    // to reading, so its error is reported.
    if (!info.exists() && !info.isSymLink())
        return std::nullopt;
    try {
        return ReadPlainText(ReadLyricsFileBytes(path));
    } catch (const EDocumentError& error) {
        // Opening without it would lose it with the next save.
        throw EMidiError(error.Message());
    }
}

void SetGrid(TAudioSong& audio, const TBeatGrid& grid)
{
    audio.Bpm = grid.Bpm;
    audio.BeatFound = grid.Found;
    // Clamped to 0..1e9 ms before rounding, so a negative or huge first beat cannot overflow
    // int32_t.
    audio.FirstBeatMs = static_cast<int32_t>(std::lround(std::clamp(grid.FirstBeatMs, 0.0, 1e9)));
}

// A character of a line from the tags as a line is stored: tabs as blanks, no control characters.
void AppendCleaned(QString& text, QChar c)
{
    if (c == u'\t')
        text += u' ';
    else if (IsApostropheVariant(c))
        text += u'\'';
    else if (c.unicode() >= 0x20)
        text += c;
}

QString Cleaned(QStringView text)
{
    QString cleaned;
    for (QChar c : text)
        AppendCleaned(cleaned, c);
    return cleaned;
}

// The timed lines of the tags (ID3v2 SYLT). Taggers write either a line per entry or a
// syllable per entry with a line break in front of each line's first syllable: then the
// syllables become lines again, each keeping its time as a word stamp.
std::vector<TTimedText> TaggedLines(std::vector<TSyncedLyric> synced)
{
    // A stable sort keeps entries with equal times in their tag order.
    std::stable_sort(synced.begin(), synced.end(), [](const TSyncedLyric& a, const TSyncedLyric& b) { return a.Ms < b.Ms; });
    const auto startsLine = [](const TSyncedLyric& entry) {
        return entry.Text.startsWith(u'\n') || entry.Text.startsWith(u'\r');
    };
    // The first entry is left out of the test, so a break before the very first entry alone does
    // not start syllable mode; the min keeps begin() + 1 inside an empty vector. For example,
    // "\nHel", "lo", "\nWorld" counts as syllables.
    const bool syllables = std::any_of(synced.begin() + std::min<ptrdiff_t>(1, std::ssize(synced)), synced.end(), startsLine);
    std::vector<TTimedText> lines;
    for (size_t i = 0; i < synced.size(); ++i) {
        const auto ms = static_cast<int32_t>(std::clamp<int64_t>(synced[i].Ms, 0, std::numeric_limits<int32_t>::max()));
        if (!syllables) {
            lines.push_back({ms, Cleaned(synced[i].Text).trimmed(), {}});
            continue;
        }
        // In syllable mode the first entry opens a line even without a break in front.
        if (i == 0 || startsLine(synced[i]))
            lines.push_back({ms, QString(), {}});
        TTimedText& line = lines.back();
        // The offset is the line's length so far and the time is relative to the line. A line at
        // 1000 ms with "\nHel" at 1000 and "lo" at 1300 becomes "Hello" with stamps (0, 0) and (3,
        // 300); the break, a control character, is dropped.
        line.Words.emplace_back(static_cast<int>(line.Text.size()), ms - line.Ms);
        line.Text += Cleaned(synced[i].Text);
    }
    for (TTimedText& line : lines) {
        while (line.Text.endsWith(u' '))
            line.Text.chop(1);
        // A stamp on the first syllable alone says no more than the line's own.
        if (line.Words.size() == 1 && line.Words.front().first == 0)
            line.Words.clear();
        // Trailing blanks were chopped above, so offsets past the shortened text are pulled back
        // to its end.
        for (auto& word : line.Words)
            word.first = std::min(word.first, static_cast<int>(line.Text.size()));
    }
    return lines;
}

// Positions of timed lines through the time map, in order and at least 4 ticks apart; lines
// past the end of the song wait before its end as untimed lines do. Returns how many did.
int PlaceTimedLines(TSong& song, const std::vector<TTimedText>& timed)
{
    const auto count = static_cast<int64_t>(timed.size());
    // The highest position a line may take; 0 for an empty song.
    const int32_t last = std::max(song.MaxSongPosition - 1, 0);
    ALyrics lines(timed.size());
    int parked = 0;
    for (int64_t i = 0; i < count; ++i) {
        TLyrics& line = lines[static_cast<size_t>(i)];
        line.Text = timed[static_cast<size_t>(i)].Text;
        line.SongPosition = TimeToSongPosition(song, timed[static_cast<size_t>(i)].Ms);
        if (line.SongPosition > last) {
            // Each line past the end waits by the number of lines left. With MaxSongPosition 1000
            // and the last three of four lines past it, they go to 976, 984 and 992.
            line.SongPosition = static_cast<int32_t>(std::max<int64_t>(0, song.MaxSongPosition - (count - i) * kParkingDistance));
            // Lines waiting at the end were saved with stamps rounded to the hundredth, which
            // may be the end itself: they are where they were, not past it.
            if (timed[static_cast<size_t>(i)].Ms >= int64_t{song.SongLength} + kLrcStampStep)
                ++parked;
        }
        if (i > 0 && line.SongPosition <= lines[static_cast<size_t>(i - 1)].SongPosition)
            line.SongPosition = std::min(lines[static_cast<size_t>(i - 1)].SongPosition + 4, last);
    }
    song.LyricsArray = std::move(lines);
    song.LyricsArrayElements = static_cast<int32_t>(song.LyricsArray.size());
    UpdateLyricsMTC(song);
    CopyLyricsTexts(song);
    return parked;
}

QString PastEndMessage(int parked)
{
    return QCoreApplication::translate(
        "AudioSongOpen", "%n Zeile(n) der LRC-Datei liegen hinter dem Ende des Liedes und stehen jetzt an seinem Ende.", nullptr,
        parked);
}

// What a sidecar's reader noticed, in one message.
QStringList SidecarNotes(const TSidecar& sidecar, const QString& path)
{
    QStringList notes = sidecar.Problems;
    if (!sidecar.UnreadLines.isEmpty()) {
        QStringList numbers;
        // At most five line numbers are named; seven unread lines give, say, "3, 8, 9, 12, 15, …".
        for (qsizetype i = 0; i < std::min<qsizetype>(sidecar.UnreadLines.size(), kNamedLines); ++i)
            numbers.append(QString::number(sidecar.UnreadLines[i]));
        if (sidecar.UnreadLines.size() > kNamedLines)
            numbers.append(QStringLiteral("…"));
        const int unread = static_cast<int>(sidecar.UnreadLines.size());
        notes.append(QCoreApplication::translate("AudioSongOpen",
                                                 "%n Zeile(n) der LRC-Datei \"%1\" beginnen mit keiner gültigen Zeitangabe "
                                                 "[mm:ss.xx] (Zeile %2); sie bleiben beim Speichern unverändert erhalten.",
                                                 nullptr, unread)
                         .arg(path, numbers.join(QStringLiteral(", "))));
    }
    if (sidecar.OutOfOrder)
        notes.append(QCoreApplication::translate("AudioSongOpen",
                                                 "Die Zeitangaben der LRC-Datei \"%1\" stehen nicht der Reihe nach; "
                                                 "ihre Zeilen sind jetzt nach der Zeit geordnet.")
                         .arg(path));
    return notes;
}

void ResetPlay(TSong& song)
{
    // Rewinds every track's play pointer to its first event.
    for (TMyTrack& track : song.MidiTrack)
        track.TrkPlayEvent = track.TrkFirstEvent;
}

}  // namespace

QString SidecarFileOf(const QString& audioFile)
{
    const QFileInfo info(audioFile);
    // completeBaseName drops only the last suffix: "song.live.mp3" leads to "song.live.lrc" in the
    // same folder.
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".lrc"));
}

void OpenAudioSongInto(TSong& song, const QString& fileName, const TSettings& settings, IUserPrompt& prompt,
                       bool deferBeatAnalysis, const std::optional<QString>& sidecarText)
{
    TAudioFile file(fileName);
    TAudioSong audio;
    audio.FileName = fileName;
    audio.SidecarFile = SidecarFileOf(fileName);
    audio.Format = file.FormatName();
    audio.SampleRate = static_cast<int>(file.SampleRate());
    audio.Channels = static_cast<int>(file.Channels());
    audio.LengthMs = static_cast<int32_t>(std::min<int64_t>(file.LengthMs(), std::numeric_limits<int32_t>::max() / 2));
    const TAudioTags tags = ReadAudioTags(fileName);

    // Text handed in by the caller is used in place of reading the sidecar file.
    const std::optional<QString> text = sidecarText ? sidecarText : ReadSidecarText(audio.SidecarFile);
    const TSidecar sidecar = text ? ParseSidecar(*text) : TSidecar();
    if (sidecar.TooLong)
        throw EMidiError(TooLongTextMessage(audio.SidecarFile));
    // The tags win for title and artist. Key and tempo come only from the sidecar, defaulting to 0
    // and 100.
    audio.Title = !tags.Title.isEmpty() ? tags.Title : sidecar.Title;
    audio.Artist = !tags.Artist.isEmpty() ? tags.Artist : sidecar.Artist;
    audio.TagKey = tags.Key;
    audio.Key = audio.OpenedKey = sidecar.Key.value_or(0);
    audio.Tempo = sidecar.Tempo.value_or(100);
    audio.SidecarTags = sidecar.KeptLines;

    // When analysis is deferred, only a cached grid is used. Without one, BeatPending is set, the
    // map is built from a default grid, and RegridAudioSong can replace it later.
    const std::optional<TBeatGrid> grid = deferBeatAnalysis ? CachedBeatGrid(fileName) : BeatGridOf(file);
    audio.BeatPending = !grid;
    SetGrid(audio, grid.value_or(TBeatGrid{}));
    BuildAudioSongTimeMap(song, audio.LengthMs, grid.value_or(TBeatGrid{}), settings);
    song.MidiFileName = fileName;
    // Its lines are never written as MIDI bytes: no character needs to give way.
    song.LyricsEncoding = TLyricsEncoding::Utf8;

    for (const QString& warning : file.Warnings())
        prompt.ShowMessage(warning);
    QStringList notes = SidecarNotes(sidecar, audio.SidecarFile);
    int parked = 0;
    // The first source that has lines wins; the others are not consulted.
    if (!sidecar.Lines.empty()) {
        std::vector<TTimedText> timed;
        for (const TSidecarLine& line : sidecar.Lines)
            timed.push_back({line.Ms, line.Text, line.Words});
        parked = PlaceTimedLines(song, timed);
        audio.WordStamps = WordStampsOf(sidecar.Lines);
    } else if (!tags.SyncedLyrics.empty()) {
        const std::vector<TTimedText> timed = TaggedLines(tags.SyncedLyrics);
        // Too many tagged lines are dropped with a note, while a too-long sidecar stops the
        // opening.
        if (std::ssize(timed) > kMostTextLines) {
            notes.append(TooLongTextMessage(fileName));
        } else {
            parked = PlaceTimedLines(song, timed);
            for (const TTimedText& line : timed)
                if (!line.Words.empty())
                    audio.WordStamps.push_back({line.Text, line.Words});
        }
    } else if (!tags.Lyrics.isEmpty()) {
        const TTextImport lyrics = CleanImportedText(tags.Lyrics, fileName);
        if (!lyrics.Lines.isEmpty())
            ParkTextLines(song, lyrics.Lines);
        else if (!lyrics.Message.isEmpty())
            notes.append(lyrics.Message);
    }
    if (parked > 0)
        notes.append(PastEndMessage(parked));
    // All notes reach the user as one message, joined by '\r'.
    if (!notes.isEmpty())
        prompt.ShowMessage(notes.join(u'\r'));

    song.Audio = std::move(audio);
    // With no lines, the array is emptied instead of inserting lyrics.
    if (song.LyricsLineCount() > 0)
        InsertLyrics(song, settings);
    else
        song.LyricsArray.clear();
    song.LyricsOffset = 0;
    song.MidiFileLoaded = true;
    CopyLyricsTexts(song);
    ResetPlay(song);
}

void RegridAudioSong(TSong& song, const TBeatGrid& grid, const TSettings& settings)
{
    if (!song.Audio)
        return;
    const int32_t last = std::max(song.MaxSongPosition - 1, 0);
    std::vector<int32_t> times;
    // Times are taken on the old map before anything is rebuilt; each position is first clamped
    // into the song.
    for (size_t i = 0; i < song.LyricsLineCount(); ++i)
        times.push_back(TimeOfPosition(song, std::clamp(song.LyricsArray[i].SongPosition, 0, last)));
    const int32_t played = TimeOfPosition(song, std::clamp(song.SongPositionTicks, 0, last));

    // A fresh song gets the new time map built from scratch. Only the fields copied below carry
    // over; the rest of the old song is dropped with it after the swap.
    TSong regridded;
    BuildAudioSongTimeMap(regridded, song.Audio->LengthMs, grid, settings);
    regridded.MidiFileName = song.MidiFileName;
    // Moved only after the times above were taken, since the old positions are read on the old
    // map.
    regridded.LyricsArray = std::move(song.LyricsArray);
    regridded.LyricsArrayElements = song.LyricsArrayElements;
    regridded.LyricsArrayCounter = song.LyricsArrayCounter;
    regridded.LyricsArrayCopy = std::move(song.LyricsArrayCopy);
    regridded.LyricsEncoding = song.LyricsEncoding;
    regridded.LyricsOffset = song.LyricsOffset;
    regridded.TimingChanged = song.TimingChanged;
    regridded.MidiFileLoaded = song.MidiFileLoaded;
    regridded.Audio = std::move(song.Audio);
    SetGrid(*regridded.Audio, grid);
    regridded.Audio->BeatPending = false;
    for (size_t i = 0; i < times.size(); ++i)
        regridded.LyricsArray[i].SongPosition = AudioSongPosition(regridded, times[i]);
    regridded.SongPositionTicks = AudioSongPosition(regridded, played);
    UpdateLyricsMTC(regridded);
    if (regridded.LyricsLineCount() > 0)
        InsertLyrics(regridded, settings);
    ResetPlay(regridded);
    // The swap puts the rebuilt song in place; the old one is destroyed when the function returns.
    std::swap(song, regridded);
}

}  // namespace kantiro
