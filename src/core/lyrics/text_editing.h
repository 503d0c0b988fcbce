#pragma once

#include "song/song.h"

#include <QString>
#include <QStringList>

namespace kantiro {

struct TSettings;

// The editor's lines when an edit begins: the line texts, or each text behind its position stamp.
QStringList BeginEditLines(const TSong& song, bool withStamps);

struct TEditEnd {
    bool Ended = false;    // false: the edit stays open (nothing to take over, or an error)
    bool Changed = false;  // the lines changed: the lyric events are to be rewritten
    bool NoText = false;   // the editor held no text to take over
    QString Error;         // why the edit stays open
};

// Takes the editor's lines over into LyricsArray after a plain edit: changed lines keep their
// position while the line count stays; otherwise the lines from the first change on are parked
// at the end. The first line stands at the start (tick 108), except in an audio song, whose
// first line keeps its time in the music. The lyric events are left to the caller.
TEditEnd TakePlainEditLines(TSong& song, const QStringList& editorLines);

// Takes the editor's lines over into LyricsArray after an edit with position stamps: changed
// stamps become positions. A changed stamp that is no number stops with an error and leaves
// the edit open. The lyric events are left to the caller.
TEditEnd TakeStampedEditLines(TSong& song, const QStringList& editorLines);

// The song position of a position stamp; throws EMidiError when a field is no number.
int32_t StampToSongPosition(const TSong& song, const QString& stamp);

// The untransposed copy of the texts, taken after every change of the text.
void CopyLyricsTexts(TSong& song);

}  // namespace kantiro
