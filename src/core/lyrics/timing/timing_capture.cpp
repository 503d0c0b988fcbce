/*
 * Carries out one press of live timing through a short-lived TCapture. It holds the song, the
 * settings and a reference to the caller's current line, which it moves forward in place. Press
 * advances one line and stamps it with the playback position. It then walks over the following
 * blank, info and chord lines, stamping each 4 ticks after the last. Result hands back the end
 * flag and the hint.
 */
#include "lyrics/timing/timing_capture.h"

#include "lyrics/line_classes.h"
#include "song/time/position_text.h"

#include <QCoreApplication>

namespace kantiro {

namespace {

class TCapture {
public:
    TCapture(TSong& song, const TSettings& settings, int& currentLine, int32_t ticks)
        : song_(song), settings_(settings), line_(currentLine), ticks_(ticks)
    {
    }

    void Press()
    {
        // At the last line nothing is stamped, and Advance has already set EndCapture.
        if (!Advance())
            return;
        shiftTicks_ = 0;
        song_.TimingChanged = true;
        // Trace: with lines A (current), blank, B, a press at tick t stamps the blank at t. The
        // first loop then advances to B and stamps it at t+4, so B becomes current and the next
        // press goes past it.
        Stamp();
        // Lines that are not sung are stepped over in groups that start with a blank, an info
        // and a chord line, each followed by the kinds that usually come after it.
        while (IsBlank()) {
            if (!AdvanceAndStamp())
                break;
            StampWhile(&TCapture::IsInfo);
            StampWhile(&TCapture::IsChord);
            StampWhile(&TCapture::IsInfo);
        }
        while (IsInfo()) {
            if (!AdvanceAndStamp())
                break;
            StampWhile(&TCapture::IsChord);
            StampWhile(&TCapture::IsBlank);
            StampWhile(&TCapture::IsChord);
        }
        while (IsChord()) {
            if (!AdvanceAndStamp())
                break;
            StampWhile(&TCapture::IsBlank);
            StampWhile(&TCapture::IsInfo);
            StampWhile(&TCapture::IsBlank);
        }
        // Ending on the last line after the walk also ends the capture, even though this press
        // stamped that line.
        if (line_ == LineCount() - 1)
            step_.EndCapture = true;
    }

    TCaptureStep Result() const { return step_; }

private:
    int LineCount() const { return static_cast<int>(song_.LyricsLineCount()); }
    const QString& Text() const { return song_.LyricsArray[static_cast<size_t>(line_)].Text; }
    bool IsBlank() const { return IsBlankLine(Text()); }
    bool IsInfo() const { return IsInfoLine(Text(), settings_); }
    bool IsChord() const { return IsChordLine(Text(), settings_); }

    bool Advance()
    {
        const bool advanced = line_ < LineCount() - 1;
        if (advanced)
            ++line_;
        else
            step_.EndCapture = true;
        step_.Hint = QCoreApplication::translate("TimingCapture", "Line: %1 of %2").arg(line_).arg(LineCount());
        return advanced;
    }

    void Stamp()
    {
        TLyrics& line = song_.LyricsArray[static_cast<size_t>(line_)];
        line.SongPosition = ticks_ + shiftTicks_;
        // Each stamp of the same press lies 4 ticks after the previous one.
        shiftTicks_ += 4;
        line.MTC = CaptureStampText(song_, song_.gCurrTimeZone, line.SongPosition);
    }

    bool AdvanceAndStamp()
    {
        if (!Advance())
            return false;
        Stamp();
        return true;
    }

    void StampWhile(bool (TCapture::*kind)() const)
    {
        // Stops at the first line not of the kind, or when no line is left.
        while ((this->*kind)() && AdvanceAndStamp()) {
        }
    }

    TSong& song_;
    const TSettings& settings_;
    int& line_;
    const int32_t ticks_;
    int32_t shiftTicks_ = 0;
    TCaptureStep step_;
};

}  // namespace

TCaptureStep CaptureNextLine(TSong& song, const TSettings& settings, int& CurrentLine, int32_t SongPositionTicks)
{
    // Without lines the result is empty and CurrentLine stays unchanged.
    if (song.LyricsLineCount() == 0)
        return {};
    TCapture capture(song, settings, CurrentLine, SongPositionTicks);
    capture.Press();
    return capture.Result();
}

}  // namespace kantiro
