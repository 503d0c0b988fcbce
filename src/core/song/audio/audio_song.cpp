/*
 * Decides by the file-name suffix alone, in any case, whether a file opens as an audio song.
 */
#include "song/audio/audio_song.h"

#include <QFileInfo>

namespace kantiro {

bool IsAudioSongFile(const QString& fileName)
{
    static const QStringList suffixes{QStringLiteral("wav"),  QStringLiteral("flac"), QStringLiteral("ogg"),
                                      QStringLiteral("oga"),  QStringLiteral("opus"), QStringLiteral("mp3")};
    // The suffix is the text after the last dot, so "x.tar.MP3" counts.
    return suffixes.contains(QFileInfo(fileName).suffix().toLower());
}

}  // namespace kantiro
