#include "prompter/prompter_view_text.h"

namespace kantiro {

namespace {

QString YesNo(bool value)
{
    return value ? QStringLiteral("ja") : QStringLiteral("nein");
}

}  // namespace

QString FormatPrompterView(const TPrompterView& view)
{
    QString text;
    text += QStringLiteral("Kennung: %1\n").arg(view.Identification);
    text += QStringLiteral("Schrift: %1, Schrifthöhe: %2, invers: %3\n")
                .arg(view.Font)
                .arg(view.FontHeight)
                .arg(YesNo(view.Inverse));
    text += QStringLiteral("Download: %1 Bytes, vollständig: %2\n").arg(view.StreamBytes).arg(YesNo(view.Complete));
    text += QStringLiteral("Zeilen: %1\n").arg(view.Lines.size());
    const int width = static_cast<int>(QString::number(view.Lines.size()).size());
    for (qsizetype i = 0; i < view.Lines.size(); ++i) {
        const QChar mark = view.ChordLine[static_cast<size_t>(i)] ? u'A' : u' ';
        text += QStringLiteral("%1 %2 %3\n").arg(i, width).arg(mark).arg(view.Lines[i]);
    }
    text += QStringLiteral("Cursorbefehle: %1\n").arg(view.Cursor.size());
    for (const TCursorCommand& command : view.Cursor) {
        text += QStringLiteral("Tick %1: Zeile %2, Spalte %3%4\n")
                    .arg(command.Tick)
                    .arg(command.Line)
                    .arg(command.Column)
                    .arg(command.InStream ? QStringLiteral(" (im Download)") : QString());
    }
    if (!view.Fault.isEmpty())
        text += QStringLiteral("Fehler: %1\n").arg(view.Fault);
    return text;
}

}  // namespace kantiro
