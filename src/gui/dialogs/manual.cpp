#include "dialogs/manual.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kantiro::gui {

QString ManualPageIn(const QStringList& folders, TUiLanguage language)
{
    for (const QString& folder : folders) {
        const QDir manual(folder);
        // One manual at a time: an English page of another manual is no better than this
        // manual's German one.
        const QString english = manual.filePath(QStringLiteral("en/index.html"));
        if (language == TUiLanguage::English && QFileInfo::exists(english))
            return QFileInfo(english).canonicalFilePath();
        const QString german = manual.filePath(QStringLiteral("index.html"));
        if (QFileInfo::exists(german))
            return QFileInfo(german).canonicalFilePath();
    }
    return {};
}

QString ManualPath()
{
    return ManualPageIn({QCoreApplication::applicationDirPath() + QStringLiteral("/../share/doc/kantiro4/manual"),
                         QStringLiteral(KANTIRO_SOURCE_DIR "/docs/manual")},
                        CurrentUiLanguage());
}

}  // namespace kantiro::gui
