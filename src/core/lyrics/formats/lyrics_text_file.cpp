/*
 * Turns a lyrics document into untimed lyric lines parked in the song, and writes the lyrics back
 * out as text. LoadTextLines checks that the file exists and lets the text importer read and clean
 * it. It passes a non-empty result to ParkTextLines, which replaces LyricsArray and its count.
 * Only after that does ParkTextLines call UpdateLyricsMTC and CopyLyricsTexts, because both work
 * on the new array.
 */
#include "lyrics/formats/lyrics_text_file.h"

#include "lyrics/lyrics_insertion.h"
#include "lyrics/readers/text_import.h"
#include "lyrics/text_editing.h"
#include "song/whole_file.h"

#include <QFileInfo>

namespace kantiro {

TTextLoad LoadTextLines(TSong& song, const QString& path)
{
    TTextLoad result;
    // A missing file gives Loaded false with an empty Message, so the caller has nothing to show.
    if (!QFileInfo::exists(path))
        return result;
    const TTextImport text = ImportLyricsText(path);
    if (text.Lines.isEmpty()) {
        result.Message = text.Message;
        return result;
    }
    ParkTextLines(song, text.Lines);
    result.Loaded = true;
    return result;
}

void ParkTextLines(TSong& song, const QStringList& text)
{
    const qsizetype n = text.size();
    ALyrics lines(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i) {
        TLyrics& line = lines[static_cast<size_t>(i)];
        line.Text = text[i];
        // Parked at the end of the song until they are timed; a text longer than the song
        // has room for starts at its beginning.
        line.SongPosition = i == 0 ? 108
                                   : static_cast<int32_t>(std::max<int64_t>(0, int64_t(song.MaxSongPosition) - int64_t(n - i) * 8));
    }
    song.LyricsArray = std::move(lines);
    song.LyricsArrayElements = static_cast<int32_t>(n);
    UpdateLyricsMTC(song);
    CopyLyricsTexts(song);
}

void SaveLyricsText(const TSong& song, const QString& path)
{
    QString text;
    // Every line, the last one included, ends with CR LF.
    for (size_t i = 0; i < song.LyricsLineCount(); ++i)
        text += song.LyricsArray[i].Text + QStringLiteral("\r\n");
    SaveWholeFile(path, "\xEF\xBB\xBF" + text.toUtf8());
}

}  // namespace kantiro
