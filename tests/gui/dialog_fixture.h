#pragma once

#include "main_form_fixture.h"

#include "main/dialogs.h"

#include <QWidget>

#include <memory>
#include <string>

namespace kantiro::gui::test {

// The main window with its dialogs, as the program starts them.
class DialogTest : public MainFormTest {
protected:
    TMainForm& StartWithDialogs(const QStringList& arguments = {})
    {
        TMainForm& form = Start(arguments);
        Dialogs = std::make_unique<TDialogs>(form);
        return form;
    }

    template <typename T>
    static T* In(const QWidget* dialog, const char* name)
    {
        T* control = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    // A 4/4 song at `microseconds` per quarter with a lyric line at the start of every bar and
    // a note on channels 1 and 2 in each bar.
    QString SongWithTempo(const QString& name, const QStringList& lines, int microseconds = 500000, int bars = 8)
    {
        kantiro::test::TTrackBytes track;
        track.Meta(0, 0x51, std::string{static_cast<char>(microseconds >> 16 & 0xFF), static_cast<char>(microseconds >> 8 & 0xFF),
                                        static_cast<char>(microseconds & 0xFF)});
        for (int bar = 0; bar < bars; ++bar) {
            if (bar < lines.size())
                track.Lyric(0, lines[bar].toStdString() + "\r");
            track.Event(0, {0x90, 60, 100}).Event(0, {0x91, 64, 100});
            track.Event(1900, {0x80, 60, 0}).Event(0, {0x81, 64, 0}).Event(20, {0xB0, 7, 100});
        }
        return WriteFile(name, kantiro::test::SmfFile(0, 480, {track.End(0).Chunk()}));
    }

    std::unique_ptr<TDialogs> Dialogs;
};

}  // namespace kantiro::gui::test
