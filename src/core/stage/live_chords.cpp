/*
 * Works out the key the band plays tonight and moves chord text into it. TEveningKey keeps a
 * clamped semitone offset, and PlayedKeyOf moves the song's found key by it, or failing that its
 * first recognised chord. SharpKey and SharpSpelling choose between sharps and flats.
 * ShiftedChordLine and ShiftStageChords transpose chord lines through TransposeLyricLine, and
 * PlayedKeyCaption builds the text the displays show.
 */
#include "stage/live_chords.h"

#include "lyrics/chords/chord_names.h"
#include "lyrics/chords/lyric_line_transpose.h"

#include <algorithm>

namespace kantiro {

bool TEveningKey::Set(int semitones)
{
    // Set(9) stores 6; calling it again returns false, since the clamped value has not changed.
    const int clamped = std::clamp(semitones, -kMostSemitones, kMostSemitones);
    if (clamped == semitones_)
        return false;
    semitones_ = clamped;
    return true;
}

QString PlayedKeyCaption(const QString& songKey, const QString& playedKey, int semitones)
{
    if (semitones == 0)
        return songKey;
    // A negative number prints its own minus: -3 gives "-3", and 2 gives "+2".
    const QString amount = (semitones > 0 ? QStringLiteral("+%1") : QStringLiteral("%1")).arg(semitones);
    if (songKey.isEmpty() || playedKey.isEmpty())
        return amount;
    return QStringLiteral("%1 → %2 (%3)").arg(songKey, playedKey, amount);
}

bool SharpKey(int root, bool minor)
{
    // A minor key is judged by its relative major three semitones up, wrapped into 0..11 even
    // below 0. A minor (9) gives 0, C, which takes no sharps; a root of -1 gives 11, B, which
    // takes sharps.
    const int major = ((minor ? root + 3 : root) % 12 + 12) % 12;
    switch (major) {
    case 7: case 2: case 9: case 4: case 11: case 6:  // G D A E B F♯
        return true;
    default:
        return false;
    }
}

namespace {

// "Am7/C" -> root A, minor; std::nullopt for anything that is no chord of the table.
std::optional<TChordKey> KeyOfChord(QString name, bool german)
{
    // The bass note after a slash plays no part.
    name = name.section(QLatin1Char('/'), 0, 0);
    const int index = FindChordIndex(name, german);
    if (index < 0)
        return std::nullopt;
    // The kind follows the root's one or two letters; "m" alone or before a number is minor,
    // "maj" is not.
    qsizetype rootLength = 1;
    // The root is one letter, or two when followed by '#' or 'b'; "F#m7" has the kind "m7" and
    // counts as minor.
    if (name.size() > 1 && (name[1] == QLatin1Char('#') || name[1] == QLatin1Char('b')))
        rootLength = 2;
    const QString kind = name.mid(rootLength);
    const bool minor = kind.startsWith(QLatin1Char('m')) && !kind.startsWith(QLatin1String("maj"));
    return TChordKey{index % ChordRootCount, minor};
}

}  // namespace

std::optional<TChordKey> FirstChordKey(const AStageLines& lines, const TSettings& settings)
{
    for (const TStageLine& line : lines)
        for (const TLineChord& chord : ChordsOfLine(line.Chords))
            if (auto key = KeyOfChord(chord.Name, settings.UseGermanChordNames))
                return key;
    return std::nullopt;
}

std::optional<TChordKey> PlayedKeyOf(const TFoundKey& songKey, const TSong& song, int semitones, const TSettings& settings)
{
    if (songKey.Known) {
        const TMusicalKey played = TransposedKey(songKey.Key, semitones);
        return TChordKey{played.Root, played.Mode == TKeyMode::Minor};
    }
    std::optional<TChordKey> chord = FirstChordKey(BuildStageLines(song, settings), settings);
    if (chord)
        chord->Root = ((chord->Root + semitones) % 12 + 12) % 12;
    return chord;
}

QString PlayedKeyCaption(const TFoundKey& songKey, int semitones)
{
    if (!songKey.Known)
        return PlayedKeyCaption(QString(), QString(), semitones);
    return PlayedKeyCaption(songKey.ShownName(), ShownKeyName(TransposedKey(songKey.Key, semitones)), semitones);
}

bool SharpSpelling(const std::optional<TChordKey>& playedKey, int semitones)
{
    // Without a known key, the chords take sharps only when moving up.
    return playedKey ? SharpKey(playedKey->Root, playedKey->Minor) : semitones > 0;
}

QString ShiftedChordLine(const QString& chords, int semitones, bool sharp, const TSettings& settings)
{
    if (semitones == 0 || chords.trimmed().isEmpty())
        return chords;
    const std::optional<QString> shifted = TransposeLyricLine(chords, semitones, sharp, settings);
    // When TransposeLyricLine gives nothing, the line stays as it was.
    if (!shifted)
        return chords;
    // The transposition keeps working room at the end; a display has no use for it.
    QString text = *shifted;
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

void ShiftStageChords(AStageLines& lines, int semitones, bool sharp, const TSettings& settings)
{
    if (semitones == 0)
        return;
    for (TStageLine& line : lines)
        line.Chords = ShiftedChordLine(line.Chords, semitones, sharp, settings);
}

}  // namespace kantiro
