/*
 * Writes a byte buffer through QSaveFile, which writes a temporary file and replaces the target
 * only on commit. Every failing step cancels the write and throws EMidiError with the file name
 * and the reason.
 */
#include "song/whole_file.h"

#include "common/file_error_text.h"
#include "song/midi_error.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <unistd.h>

namespace kantiro {

void SaveWholeFile(const QString& fileName, QByteArrayView bytes)
{
    QSaveFile file(fileName);
    const auto fail = [&] {
        const QString reason = FileErrorText(file);
        file.cancelWriting();
        throw EMidiError(QCoreApplication::translate("WholeFile", "Die Datei \"%1\" konnte nicht gespeichert werden: %2")
                             .arg(fileName, reason));
    };
    if (!file.open(QIODevice::WriteOnly))
        fail();
    if (file.write(bytes.data(), bytes.size()) != bytes.size())
        fail();
    // fsync pushes the data to disk before commit swaps the file in.
    if (!file.flush() || ::fsync(file.handle()) != 0)
        fail();
    if (!file.commit())
        fail();
}

}  // namespace kantiro
