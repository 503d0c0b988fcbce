#include "dialogs/manual.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace kantiro::gui {

QString ManualPath()
{
    const QString program = QCoreApplication::applicationDirPath();
    const QString candidates[] = {
        program + QStringLiteral("/../share/doc/kantiro4/manual/index.html"),
        QStringLiteral(KANTIRO_SOURCE_DIR "/docs/manual/index.html"),
    };
    for (const QString& candidate : candidates)
        if (QFileInfo::exists(candidate))
            return QFileInfo(candidate).canonicalFilePath();
    return {};
}

}  // namespace kantiro::gui
