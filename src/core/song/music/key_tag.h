#pragma once

#include "song/music/key_name.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace kantiro {

// The key a tag or a sidecar names, in the ways players and DJ programs write it: "Am", "C#m",
// "Ebmin", "F# major", "Bb"; German "G-Dur", "fis-Moll", "Es-Dur" (H is B, B is B flat there);
// the wheel of fifths' numbers "8A" (a minor) .. "12B" (E major). Nothing for anything else,
// also for "o" (off key).
std::optional<TMusicalKey> ParseKeyTag(QStringView text);

// The value of a sidecar's key line ("[key:Am]"), nothing for other lines.
std::optional<QString> SidecarKeyValue(QStringView line);

}  // namespace kantiro
