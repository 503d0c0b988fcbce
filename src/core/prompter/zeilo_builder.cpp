/*
 * Runs one rebuild of the prompter data. The old controllers are deleted and the source tracks are
 * cleared at their start. When there are lyrics, the hit points are built and encoded into a
 * download stream, and the Yamaha markers are added if set. The stream is then linked into the
 * prompter track, followed by the cursor commands the stream could not carry. The hit points sit
 * in song.LyricsWorkArray only while InsertPrompterData runs. A scope object empties them on every
 * exit, an exception included.
 */
#include "prompter/zeilo_builder.h"

#include "prompter/zeilo_cleanup.h"
#include "prompter/zeilo_hit_points.h"
#include "prompter/zeilo_insertion.h"
#include "prompter/zeilo_stream.h"
#include "prompter/zeilo_track_prep.h"
#include "song/midi_error.h"
#include "song/time/tempo_map.h"

#include <new>

#include <QCoreApplication>

namespace kantiro {

namespace {

// The hit points live only for one run, whichever way it ends.
class TWorkArrayScope {
public:
    explicit TWorkArrayScope(TSong& song) : song_(song) {}
    ~TWorkArrayScope()
    {
        song_.LyricsWorkArray.clear();
        song_.LyricsWorkArrayElements = 0;
    }
    TWorkArrayScope(const TWorkArrayScope&) = delete;
    TWorkArrayScope& operator=(const TWorkArrayScope&) = delete;

private:
    TSong& song_;
};

void InsertPrompterData(TSong& song, const TSettings& settings, IUserPrompt& prompt)
{
    TWorkArrayScope workArray(song);
    // If the lines cannot all be addressed, nothing is inserted. The deletion and track
    // preparation already done stay in effect.
    if (!BuildZeiloHitPoints(song, settings, prompt))
        return;
    const TZeiloStream stream = TZeiloStreamWriter(song.LyricsWorkArray, settings).Write(prompt);
    if (settings.ZeiloForYamaha)
        InsertYamahaMarkers(song, settings);
    // The last stream event is handed on so that the cursor commands are linked only behind the
    // whole download.
    const PtrMidiEvent downloadEnd = InsertZeiloStream(song, settings, stream.Bytes);
    InsertRemainingCursorCommands(song, settings, stream.PendingHitPoint, downloadEnd);
}

}  // namespace

void BuildZeiloData(TSong& song, const TSettings& settings, IUserPrompt& prompt)
{
    if (!song.MidiFileLoaded)
        return;
    DeleteOldZeiloControllers(song, settings);
    PrepareTracksForZeilo(song, settings);
    if (song.LyricsArrayElements >= 1) {
        try {
            InsertPrompterData(song, settings, prompt);
        } catch (const std::bad_alloc&) {
            throw EMidiError(QCoreApplication::translate("ZeiloBuilder", "Speicherzuordnungsfehler: Bitte mehr Speicher!"));
        }
    }
    // Also when nothing was added: the source tracks may have moved.
    SetTimePositions(song);
}

void UpdateZeiloeData(TSong& song, const TSettings& settings, IUserPrompt& prompt)
{
    BuildZeiloData(song, settings, prompt);
}

}  // namespace kantiro
