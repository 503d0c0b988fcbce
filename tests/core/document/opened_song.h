/*
 * Writes the given track chunks as a Standard MIDI File with 480 ticks per quarter into a
 * temporary folder the object owns, then opens it with TDocument::Open and keeps the document,
 * prompt and result for the test to inspect.
 */
#pragma once

#include "common/fake_prompt.h"
#include "lyrics/lyrics_song_support.h"

#include "document/document.h"

#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace kantiro::test {

// Opens a song built from the given track bytes the way the program opens files.
class OpenedSong {
public:
    explicit OpenedSong(const TTrackBytes& track, const TSettings& settings = TSettings(), int format = 0)
        : OpenedSong(std::vector<std::string>{track.Chunk()}, settings, format) {}
    OpenedSong(const std::vector<std::string>& chunks, const TSettings& settings, int format)
    {
        QFile file(dir_.filePath(QStringLiteral("song.mid")));
        file.open(QIODevice::WriteOnly);
        const std::string bytes = SmfFile(format, 480, chunks);
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        file.close();
        Document.Settings = settings;
        Result = Document.Open(file.fileName(), Prompt);
    }

    TLines Lines() const { return LinesOf(Song); }

    TDocument Document;
    // This refers into Document, so it must stay declared after Document.
    TSong& Song = Document.Song;
    TFakePrompt Prompt;
    TOpenResult Result;

private:
    QTemporaryDir dir_;
};

}  // namespace kantiro::test
