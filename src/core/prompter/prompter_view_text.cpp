/*
 * Turns a prompter view into translatable text with one item a line. The header comes first:
 * identification, font settings, download size and completeness. Then come the numbered lines with
 * a chord mark, and the cursor commands with their ticks. A fault line is added only when one is
 * set. YesNo gives the translated word for each flag.
 */
#include "prompter/prompter_view_text.h"

#include <QCoreApplication>

namespace kantiro {

namespace {

QString YesNo(bool value)
{
    return value ? QCoreApplication::translate("PrompterViewText", "ja")
                 : QCoreApplication::translate("PrompterViewText", "nein");
}

}  // namespace

QString FormatPrompterView(const TPrompterView& view)
{
    QString text;
    text += QCoreApplication::translate("PrompterViewText", "Kennung: %1\n").arg(view.Identification);
    text += QCoreApplication::translate("PrompterViewText", "Schrift: %1, Schrifthöhe: %2, invers: %3\n")
                .arg(view.Font)
                .arg(view.FontHeight)
                .arg(YesNo(view.Inverse));
    text += QCoreApplication::translate("PrompterViewText", "Download: %1 Bytes, vollständig: %2\n")
                .arg(view.StreamBytes)
                .arg(YesNo(view.Complete));
    text += QCoreApplication::translate("PrompterViewText", "Zeilen: %1\n").arg(view.Lines.size());
    const int width = static_cast<int>(QString::number(view.Lines.size()).size());
    for (qsizetype i = 0; i < view.Lines.size(); ++i) {
        // ChordLine is read with the same index as Lines, so it must have at least as many
        // entries.
        const QChar mark = view.ChordLine[static_cast<size_t>(i)] ? u'A' : u' ';
        text += QStringLiteral("%1 %2 %3\n").arg(i, width).arg(mark).arg(view.Lines[i]);
    }
    text += QCoreApplication::translate("PrompterViewText", "Cursorbefehle: %1\n").arg(view.Cursor.size());
    for (const TCursorCommand& command : view.Cursor) {
        text += QCoreApplication::translate("PrompterViewText", "Tick %1: Zeile %2, Spalte %3%4\n")
                    .arg(command.Tick)
                    .arg(command.Line)
                    .arg(command.Column)
                    .arg(command.InStream ? QCoreApplication::translate("PrompterViewText", " (im Download)") : QString());
    }
    // An empty Fault adds no line, so a view without a fault ends with the cursor commands.
    if (!view.Fault.isEmpty())
        text += QCoreApplication::translate("PrompterViewText", "Fehler: %1\n").arg(view.Fault);
    return text;
}

}  // namespace kantiro
