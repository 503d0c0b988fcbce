#pragma once

#include "song/song.h"

#include <QString>
#include <QStringList>

namespace kantiro {

struct TSettings;
class IUserPrompt;

// The editor's lines when an edit begins: the line texts, or each text behind its position stamp.
QStringList BeginEditLines(const TSong& song, bool withStamps);

struct TEditEnd {
    bool Ended = false;    // false: the edit stays open (nothing to take over, or an error)
    bool Changed = false;  // the song's lyric events were rewritten
    bool NoText = false;   // the editor held no text to take over
    QString Error;         // why the edit stays open
};

// Takes the editor's lines over after a plain edit: changed lines keep their position while
// the line count stays; otherwise the lines from the first change on are parked at the end.
TEditEnd EndPlainEdit(TSong& song, const TSettings& settings, const QStringList& editorLines, IUserPrompt& prompt);

// Takes the editor's lines over after an edit with position stamps: changed stamps become
// positions. A changed stamp that is no number stops with an error and leaves the edit open.
TEditEnd EndStampedEdit(TSong& song, const TSettings& settings, const QStringList& editorLines, IUserPrompt& prompt);

// The song position of a position stamp; throws EMidiError when a field is no number.
int32_t StampToSongPosition(const TSong& song, const QString& stamp);

// After the lyrics changed: the new lyric events and, with the prompter format, its data.
void CommitLyricsChange(TSong& song, const TSettings& settings, IUserPrompt& prompt);

// The untransposed copy of the texts, taken after every change of the text.
void CopyLyricsTexts(TSong& song);

}  // namespace kantiro
