#pragma once

#include "song/song.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string_view>

namespace kantiro {

struct TSettings;

// Prompter data found in a source track is removed while decoding (it is rebuilt in the
// prompter track); tools that show what a file holds keep it.
enum class TOldPrompterData { Remove, Keep };

// Songs are far smaller than this; a larger file is refused before it fills the memory.
inline constexpr int64_t kMaxSongFileBytes = int64_t{64} << 20;

// The bytes of a song's file: a regular file of at most kMaxSongFileBytes (a device or a FIFO
// is refused without waiting). Throws EMidiError with the reason for the user.
QByteArray ReadSongFileBytes(const QString& fileName);

// Reads a Standard MIDI File into the song: per-track event lists plus the lyrics track and
// the prompter track, the raw tempo and metre lists of track 0, key signatures and the lyric
// count. Throws EMidiError; the half-built song must then be freed with ClearMidiMemory.
void DecodeMidiFile(TSong& song, const QString& FileToOpen, const TSettings& settings,
                    TOldPrompterData oldPrompterData = TOldPrompterData::Remove);

// The same for bytes already in memory; MidiFileName is left as it is.
void DecodeMidiBytes(TSong& song, std::string_view bytes, const TSettings& settings,
                     TOldPrompterData oldPrompterData = TOldPrompterData::Remove);

}  // namespace kantiro
