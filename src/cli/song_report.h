#pragma once

#include "song/music/key_finder.h"
#include "song/song.h"

#include <QJsonObject>
#include <QString>

namespace kantiro::cli {

// The opened song's fields under their own names; an audio song's ("Audio" in JSON) first.
QJsonObject SongInfoJson(const TSong& song);
QString SongInfoText(const TSong& song);
// The fields every song has (its time map, tracks and lines).
QJsonObject MidiInfoJson(const TSong& song);
QString MidiInfoText(const TSong& song);

// A found key as {"Name", "Root", "Mode", "Confidence"}: the name is German whatever the
// language ("G-Dur"), the mode "major" or "minor"; null while the key is unknown.
QJsonValue FoundKeyJson(const TFoundKey& key);
// "G-Dur (Sicherheit 0.87)", or "unbekannt (" and why ")", in the program's language.
QString FoundKeyText(const TFoundKey& key);

// The lyric lines, each behind its position stamp.
QString LyricsListing(const TSong& song);

// Every event of every track in list order.
QJsonObject EventDumpJson(const TSong& song);
QString EventDumpText(const TSong& song);

}  // namespace kantiro::cli
