#pragma once

#include "lyrics/lyrics_song_support.h"

namespace kantiro::test {

// A song's lyrics as the stage shows them: a title, a verse with its heading and chords, a
// refrain, and an interlude to the end. At 4/4, 120 per minute and 480 ticks a quarter
// (MakeSongWithLines) a bar is 1920 ticks and 2000 ms.
inline TLines StageSongText()
{
    return {{108, "Alle meine Entchen"},  // the title, where opening puts the first line
            {1900, "Strophe:"},
            {1916, "G       D7"},
            {1920, "Alle meine Entchen"},
            {3840, "schwimmen auf dem See"},
            {5756, ""},
            {5760, "Refrain:"},
            {5764, "C"},
            {5768, "Köpfchen in das Wasser"},
            {7680, "G   D7  G"}};  // an interlude to the end
}

}  // namespace kantiro::test
