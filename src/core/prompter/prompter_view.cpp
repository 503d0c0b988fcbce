/*
 * Rebuilds what a prompter would show from the control changes of one MIDI track. DataBytesOf
 * picks the data bytes off the track, and TPrompterReader walks them once, in list order, through
 * three phases: the header, the text download up to its end code, then cursor commands sent on
 * their own. Each phase fills the same TPrompterView. Running out of bytes or meeting a byte off
 * the format throws, and Read catches it and keeps whatever was filled in up to that point.
 */
#include "prompter/prompter_view.h"

#include "prompter/zeilo_characters.h"
#include "prompter/zeilo_wire.h"

#include <QCoreApplication>

namespace kantiro {

namespace {

using namespace zeilo;

struct TDataByte {
    int32_t Tick;
    uint8_t Value;
};

// Keeps only control changes on this channel whose controller number matches, each as its second
// data byte with the event's tick, in the track's list order.
std::vector<TDataByte> DataBytesOf(const TMyTrack& track, uint8_t channel, uint8_t controller)
{
    const auto status = static_cast<uint8_t>(0xB0 | channel);
    std::vector<TDataByte> bytes;
    for (PtrMidiEvent e = track.TrkFirstEvent; e; e = e->NextEvent)
        if (e->Command == status && e->DType == kDTypeChannel && e->Value[0] == controller)
            bytes.push_back({e->Position, e->Value[1]});
    return bytes;
}

// The reading stops at the end of the data or at the first byte off the format.
struct TEndOfData {};
struct TOffFormat {};

class TPrompterReader {
public:
    explicit TPrompterReader(std::vector<TDataByte> bytes) : bytes_(std::move(bytes)) {}

    // The exceptions end the reading at any depth. A fault leaves Fault set; running out of data
    // leaves it empty. StreamBytes counts the download's bytes when it is complete and the bytes
    // read before the stop when it is not.
    TPrompterView Read()
    {
        try {
            ReadHeader();
            ReadText();
            view_.Complete = true;
            view_.StreamBytes = static_cast<int>(next_);
            ReadSeparateCommands();
        } catch (const TEndOfData&) {
        } catch (const TOffFormat&) {
        }
        if (!view_.Complete)
            view_.StreamBytes = static_cast<int>(next_);
        return std::move(view_);
    }

private:
    uint8_t Take()
    {
        if (next_ >= bytes_.size())
            throw TEndOfData();
        return bytes_[next_++].Value;
    }

    // Needs at least one byte taken; every caller comes after a Take.
    int32_t TickOfLast() const { return bytes_[next_ - 1].Tick; }

    // Reports the byte taken last, so callers must fail right after taking the offending byte.
    [[noreturn]] void Fail(const char* expected)
    {
        view_.Fault = QCoreApplication::translate("PrompterView", "Byte %1 (Tick %2, Wert %3): %4")
                          .arg(next_ - 1)
                          .arg(TickOfLast())
                          .arg(bytes_[next_ - 1].Value)
                          .arg(QCoreApplication::translate("PrompterView", expected));
        throw TOffFormat();
    }

    void Expect(uint8_t code, const char* expected)
    {
        if (Take() != code)
            Fail(expected);
    }

    int TakeNumber()
    {
        const uint8_t byte = Take();
        // Numbers are sent shifted up by kNumberBias; any byte below it is a code rather than a
        // number.
        if (byte < kNumberBias)
            Fail(QT_TRANSLATE_NOOP("PrompterView", "Zahl erwartet"));
        return byte - kNumberBias;
    }

    void ReadHeader()
    {
        Expect(kHeaderStart, QT_TRANSLATE_NOOP("PrompterView", "Anfang des Downloads erwartet"));
        for (uint8_t byte = Take(); byte != kIdentificationEnd; byte = Take())
            view_.Identification += QChar(char16_t(byte));
        Expect(kHeaderSettings, QT_TRANSLATE_NOOP("PrompterView", "Einstellungen erwartet"));
        for (uint8_t code = Take(); code != kTextFollows; code = Take()) {
            if (code == kInverseCode)
                view_.Inverse = true;
            else if (code == kFontCode)
                view_.Font = TakeNumber();
            else if (code == kFontHeightCode)
                view_.FontHeight = TakeNumber();
            else
                Fail(QT_TRANSLATE_NOOP("PrompterView", "unbekannte Einstellung"));
        }
    }

    void StartLine()
    {
        view_.Lines.append(QString());
        view_.ChordLine.push_back(false);
    }

    // Returns at the download's end code.
    void ReadText()
    {
        // Opening a line at once and on every break keeps Lines and ChordLine the same length, so
        // a chord mark always has a line to mark.
        StartLine();
        for (;;) {
            const uint8_t byte = Take();
            if (byte == kLineBreak) {
                StartLine();
            } else if (byte == kChordLineMark) {
                view_.ChordLine.back() = true;
            } else if (byte >= 32) {
                view_.Lines.back() += QChar(char16_t(byte));
            } else if (byte == kEscape) {
                view_.Lines.back() += DecodeZeiloEscape(Take());
            } else if (byte == kCommandFollows) {
                const uint8_t code = Take();
                if (code == kStreamEnd)
                    return;
                if (code != kColumnCode)
                    Fail(QT_TRANSLATE_NOOP("PrompterView", "Cursorbefehl erwartet"));
                // A cursor command inside the download is followed by a code that resumes the
                // text.
                ReadCursorCommand(true);
                Expect(kTextFollows, QT_TRANSLATE_NOOP("PrompterView", "Fortsetzung des Textes erwartet"));
            } else {
                Fail(QT_TRANSLATE_NOOP("PrompterView", "unbekannter Code im Text"));
            }
        }
    }

    // The column code has been read; a command cut off by the end of the data is left out.
    void ReadCursorCommand(bool inStream)
    {
        TCursorCommand command;
        // The column code was the last byte taken, so the command carries that code's tick.
        command.Tick = TickOfLast();
        command.InStream = inStream;
        command.Column = TakeNumber();
        uint8_t code = Take();
        if (code == kHundredsCode) {
            command.Line = 100 * TakeNumber();
            code = Take();
        }
        if (code != kLineCode)
            Fail(QT_TRANSLATE_NOOP("PrompterView", "Zeilencode erwartet"));
        command.Line += TakeNumber();
        // Only a command read to its end is stored. A cut-off one has already thrown.
        view_.Cursor.push_back(command);
    }

    void ReadSeparateCommands()
    {
        while (next_ < bytes_.size()) {
            if (Take() != kColumnCode)
                Fail(QT_TRANSLATE_NOOP("PrompterView", "Cursorbefehl erwartet"));
            // Points back to just after the column code, so the fault names the command's column
            // code.
            const size_t start = next_;
            try {
                ReadCursorCommand(false);
            } catch (const TEndOfData&) {
                next_ = start;
                // After the download, a command cut off by the end of the data counts as a fault
                // rather than a quiet stop.
                Fail(QT_TRANSLATE_NOOP("PrompterView", "Cursorbefehl unvollständig"));
            }
        }
    }

    std::vector<TDataByte> bytes_;
    // Index of the next byte to take, and so also the count of bytes read.
    size_t next_ = 0;
    TPrompterView view_;
};

}  // namespace

TPrompterView ReadPrompterView(const TMyTrack& track, uint8_t channel, uint8_t controller)
{
    return TPrompterReader(DataBytesOf(track, channel, controller)).Read();
}

TPrompterView ReadPrompterView(const TSong& song, const TSettings& settings)
{
    return ReadPrompterView(song.MidiTrack[song.NumberOfSourceTracks + 1u], settings.ZeiloMidiChannel,
                            settings.ZeiloCmdController);
}

}  // namespace kantiro
