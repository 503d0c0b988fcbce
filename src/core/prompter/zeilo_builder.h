#pragma once

#include "common/user_prompt.h"
#include "settings/settings.h"
#include "song/song.h"

namespace kantiro {

// Rebuilds the prompter data of the loaded song in its prompter track: the old data goes, the
// source tracks are cleared at their start, and when the song has lyrics a download of the
// whole text at the start of the song plus a cursor command for each line are put in.
// Throws EMidiError when an event cannot be allocated.
void BuildZeiloData(TSong& song, const TSettings& settings, IUserPrompt& prompt);

// The song's part of regenerating the prompter data after the lyrics were rebuilt; the windows
// then put their current line and the player's position right.
void UpdateZeiloeData(TSong& song, const TSettings& settings, IUserPrompt& prompt);

}  // namespace kantiro
