// Prompter data written into a saved song is found again, rebuilt once and saved identically.
#include "common/fake_prompt.h"
#include "song/song_test_support.h"

#include "prompter/prompter_view.h"
#include "document/document.h"
#include "song/song_writer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::test;

namespace {

// Reads a whole file for comparison; if the file cannot be opened, readAll yields an empty array.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Counts control-change events on the configured prompter channel whose controller is the
// configured command controller, across all tracks; the bool comparison adds 0 or 1.
int PrompterBytesIn(const TSong& song, const TSettings& settings)
{
    int count = 0;
    for (const TMyTrack& track : song.MidiTrack)
        for (PtrMidiEvent e : EventsOf(track))
            count += e->Command == (0xB0 | settings.ZeiloMidiChannel) && e->Value[0] == settings.ZeiloCmdController;
    return count;
}

}  // namespace

TEST(PrompterRoundTrip, OpenBuildSaveOpenRebuildSaveGivesIdenticalBytes)
{
    const QString demo = QStringLiteral(KANTIRO_SOURCE_DIR "/data/songs/alle-meine-entchen.mid");
    TSettings settings;
    settings.ZeiloFormat = true;
    settings.ZeiloForYamaha = true;
    // Both MIDI file formats go through the same sequence: open, save, reopen, save.
    for (int format : {0, 1}) {
        SCOPED_TRACE(format);
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("first.mid"));
        const QString second = dir.filePath(QStringLiteral("second.mid"));
        const auto save = [&](const TSong& song, const QString& path) {
            if (format == 0)
                SaveToFileFormat0(song, path, {});
            else
                SaveToFileFormat1(song, path, {});
        };
        TFakePrompt prompt;
        TDocument document;
        TSong& song = document.Song;
        // The settings go into the document before Open. The view is read right after Open and is
        // expected to be complete, so opening builds the prompter data with these settings.
        document.Settings = settings;
        ASSERT_TRUE(document.Open(demo, prompt).Loaded);
        const TPrompterView built = ReadPrompterView(song, settings);
        ASSERT_TRUE(built.Complete);
        ASSERT_TRUE(built.Fault.isEmpty()) << built.Fault.toStdString();
        // The view has at least one line per lyric line, and its first lines match the lyric texts
        // in order.
        ASSERT_GE(built.Lines.size(), song.LyricsArrayElements);
        for (int32_t i = 0; i < song.LyricsArrayElements; ++i)
            EXPECT_EQ(built.Lines[i], song.LyricsArray[static_cast<size_t>(i)].Text);
        save(song, first);

        TDocument againDocument;
        TSong& again = againDocument.Song;
        againDocument.Settings = settings;
        ASSERT_TRUE(againDocument.Open(first, prompt).Loaded);
        // -1 means no prompter controller track was found in the file.
        EXPECT_NE(again.ZeiloReadControllerTrack, -1);  // our own data is recognised
        // Equal counts show that the rebuild on reopening replaced the saved data instead of
        // adding a second copy.
        EXPECT_EQ(PrompterBytesIn(again, settings), PrompterBytesIn(song, settings));  // one copy, not two
        EXPECT_EQ(ReadPrompterView(again, settings).Lines, built.Lines);
        save(again, second);
        // Byte-identical files show that the rebuild from saved data reproduces exactly what the
        // first build wrote.
        EXPECT_EQ(ReadAll(second), ReadAll(first));
        EXPECT_TRUE(prompt.Messages.isEmpty());
    }
}
