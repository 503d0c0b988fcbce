// Devices, FIFOs and sockets where a song, a set list, an entry or a text is expected: every
// reader refuses them at once with the reason, and the open song stays as it was.
#include "common/fake_prompt.h"
#include "common/qstring_printer.h"
#include "common/special_files.h"
#include "lyrics/lyrics_song_support.h"
#include "song/midi_builder.h"

#include "document/document.h"
#include "document/set_list.h"
#include "document/song_summary.h"
#include "song/midi_error.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kantiro;
using namespace kantiro::test;

namespace {

// What a reader says about a file it could not read (empty when it read it).
using TReader = std::function<QString(TDocument& document, const QString& path)>;

struct TReaderCase {
    const char* What;
    const char* Suffix;
    TReader Read;
};

// Runs Open with a fake prompt and returns its Error text, so a song that loads gives an empty
// message.
QString OpenError(TDocument& document, const QString& path)
{
    TFakePrompt prompt;
    return document.Open(path, prompt).Error;
}

// Each entry turns one reader into a message, and an empty string means the file was read. The
// set-list reader reports only by throwing EMidiError, so its lambda catches that and returns the
// message. The word document and the text of unknown kind also go through LoadTextFile and differ
// from plain text only in their suffix.
const TReaderCase kReaders[] = {
    {"song", ".mid", OpenError},
    {"song opened beforehand", ".kar", [](TDocument&, const QString& path) { return PrepareSong(path, TSettings()).Result.Error; }},
    {"set list", ".m3u8",
     [](TDocument&, const QString& path) {
         try {
             ReadSetList(path);
         } catch (const EMidiError& error) {
             return error.Message();
         }
         // No exception means the set list was read, which is reported as an empty message.
         return QString();
     }},
    {"set-list entry", ".mid", [](TDocument&, const QString& path) { return SummarizeSong(path, TSettings()).Problem; }},
    {"text", ".txt",
     [](TDocument& document, const QString& path) {
         TFakePrompt prompt;
         return document.LoadTextFile(path, prompt).Message;
     }},
    {"word document", ".docx",
     [](TDocument& document, const QString& path) {
         TFakePrompt prompt;
         return document.LoadTextFile(path, prompt).Message;
     }},
    {"text of unknown kind", ".lyr",
     [](TDocument& document, const QString& path) {
         TFakePrompt prompt;
         return document.LoadTextFile(path, prompt).Message;
     }},
    {"DKE file", ".dke",
     [](TDocument& document, const QString& path) {
         TFakePrompt prompt;
         return document.ImportDKEFile(path, prompt).Message;
     }},
    {"LRC file", ".lrc",
     [](TDocument& document, const QString& path) {
         TFakePrompt prompt;
         return document.ImportLrcFile(path, prompt).Message;
     }},
};

}  // namespace

TEST(SpecialFiles, EveryReaderRefusesDevicesFifosAndSocketsAtOnceAndKeepsTheSong)
{
    QTemporaryDir dir;
    TSpecialFiles special(dir);
    // The cap of rlim_t{1} << 30, that is 1073741824, stays in force for the whole test because it
    // lives to the end of this scope.
    const TMemoryCap cap(rlim_t{1} << 30);
    const QString song = dir.filePath(QStringLiteral("lied.mid"));
    {
        // A one-track song with a single lyric over one note of 480 ticks. The inner scope closes
        // the QFile, so the bytes are on disk before Open reads them.
        QFile file(song);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(SmfFile(1, 480, {TTrackBytes().Lyric(0, "Alle\r").Event(0, {0x90, 60, 90}).Event(480, {0x80, 60, 0}).End().Chunk()})));
    }
    // n gives each reader its own three special files. It is incremented only in the first name,
    // so a reader's FIFO, device and socket share one number.
    int n = 0;
    for (const TReaderCase& reader : kReaders) {
        const QString suffix = QString::fromLatin1(reader.Suffix);
        const struct {
            QString Path;
            const char* Reason;
        } files[] = {
            {special.Fifo(QStringLiteral("pipe%1%2").arg(++n).arg(suffix)), "benannte Pipe (FIFO)"},
            {special.Zero(QStringLiteral("zero%1%2").arg(n).arg(suffix)), "ein Gerät"},
            {special.Socket(QStringLiteral("s%1%2").arg(n).arg(suffix)), "ein Socket"},
        };
        for (const auto& file : files) {
            SCOPED_TRACE(std::string(reader.What) + " " + file.Path.toStdString());
            // Each file gets a fresh document with the song loaded, so its lines can be captured
            // before the read and compared after it.
            TDocument document;
            TFakePrompt prompt;
            ASSERT_TRUE(document.Open(song, prompt).Loaded);
            const TLines before = LinesOf(document.Song);
            const QString message = reader.Read(document, file.Path);
            // A refusal must name both the path and the German reason for that kind of special
            // file.
            EXPECT_TRUE(message.contains(file.Path)) << message.toStdString();
            EXPECT_TRUE(message.contains(QString::fromUtf8(file.Reason))) << message.toStdString();
            EXPECT_EQ(document.Song.MidiFileName, song);
            EXPECT_EQ(LinesOf(document.Song), before);
            EXPECT_FALSE(document.Modified());
        }
    }
    // After every reader has run, ReaderWaited must still be false.
    EXPECT_FALSE(special.ReaderWaited());
}
