#pragma once

#include "stage/stage_lines.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kantiro {

struct TSettings;

// One song of the evening as the page's set overview lists it.
struct TBandSetEntry {
    QString Title;
    QString Key;  // as played ("A-Dur (+2)"), empty when unknown
    bool Current = false;
};

// What the band's page shows: the stage view's content, for a browser. The page gets the
// whole state on every change, so a page that connects late or reconnects is right at once.
struct TBandView {
    QString Title;
    AStageLines Lines;
    int32_t LengthMs = 0;
    TStagePosition At;
    int32_t Ms = 0;
    bool Playing = false;
    QString NextTitle;  // the set list's next song, empty at its end or without a list
    QString Notice;     // e.g. "Nochmal drücken: nächster Titel …"
    bool Remote = false;  // the page may start, stop and change songs
    QString Key;          // the key as played, e.g. "G-Dur → A-Dur (+2)"; empty when unknown
    std::vector<TBandSetEntry> SetList;
    // For the chords of the instruments a reader may choose (capo, B♭, E♭, F): the chord names
    // of the settings and the key the lines are played in, whose spelling the variants follow.
    // Without settings the page gets only the chords as played.
    const TSettings* ChordSettings = nullptr;
    int PlayedRoot = 0;
    bool PlayedMinor = false;
};

// The instruments a band page offers, by the name the page keeps, and how far their chords
// lie from the sounding ones: a capo moves the shapes down, a B♭ instrument reads a tone up.
struct TBandInstrument {
    const char* Name;
    int Semitones;
};
const std::vector<TBandInstrument>& BandInstruments();

// The state as compact JSON (UTF-8): the title, the current line with its chords and heading,
// the next line (each chord line also for every instrument), the count-in, elapsed time (whole seconds, as the stage view counts) and
// length, the next title once it is due, the notice, whether remote control is allowed, the key
// as played and the evening's set list.
QByteArray BandStateMessage(const TBandView& view);

}  // namespace kantiro
