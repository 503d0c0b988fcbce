/*
 * Turns the hit points into the prompter's download bytes. A header carries the identification and
 * display settings. Each hit point's text follows character by character, with a cursor command
 * woven in once the byte count reaches the pending hit point's tick. A command-follows and
 * stream-end pair closes the stream. PendingHitPoint is handed on for the remaining commands, and
 * the marker strings record the current step for the failure message.
 */
#include "prompter/zeilo_stream.h"

#include "lyrics/line_classes.h"
#include "prompter/zeilo_characters.h"
#include "prompter/zeilo_hit_points.h"
#include "prompter/zeilo_wire.h"

#include <exception>

namespace kantiro {

using namespace zeilo;

TZeiloStreamWriter::TZeiloStreamWriter(const ADestHitPoints& hitPoints, const TSettings& settings)
    : hitPoints_(hitPoints), settings_(settings), deltaTicks_(settings.ZeiloDeltaTicks)
{
}

TZeiloStream TZeiloStreamWriter::Write(IUserPrompt& prompt)
{
    // The header is outside the try, so a failure there goes to the caller.
    WriteHeader();
    try {
        WriteTextSection();
    } catch (const std::exception&) {
        prompt.ShowMessage(Diagnostic());
    }
    Put(kCommandFollows);
    Put(kStreamEnd);
    // stream_ is moved out, so each writer is meant for a single Write.
    return std::move(stream_);
}

void TZeiloStreamWriter::Put(uint8_t byte)
{
    stream_.Bytes.push_back(byte);
}

void TZeiloStreamWriter::WriteHeader()
{
    Put(kHeaderStart);
    for (char c : kZeiloIdentification)
        Put(static_cast<uint8_t>(c));
    Put(kIdentificationEnd);
    Put(kHeaderSettings);
    Put(kFontCode);
    // Font and height are biased like command numbers: font 2 is sent as 30.
    Put(static_cast<uint8_t>(settings_.ZeiloFont + kNumberBias));
    Put(kFontHeightCode);
    Put(static_cast<uint8_t>(settings_.ZeiloFontHeight + kNumberBias));
    if (settings_.ZeiloInversVideo)
        Put(kInverseCode);
    Put(kTextFollows);
}

void TZeiloStreamWriter::WriteTextSection()
{
    static const QString blank = QStringLiteral(" ");
    for (const TDestHitPoints& hitPoint : hitPoints_) {
        // An empty text still takes its place on the display.
        const QString& text = hitPoint.Text.isEmpty() ? blank : hitPoint.Text;
        // The chord-line mark goes in front of the text's bytes.
        if (IsChordLine(text, settings_))
            Put(kChordLineMark);
        // The check runs after every character, so commands fall between characters. A line-end
        // text "\r" is code 13 and is sent as the line break byte.
        ForEachCodePoint(text, [this](char32_t code) {
            stepMarker_ = "6";
            WriteCharacter(code);
            stepMarker_ = "1a";
            WeaveDueCursorCommand();
            stepMarker_ = "5";
        });
        ++hitPointsDone_;
        itemMarker_ = "8:";
    }
}

void TZeiloStreamWriter::WriteCharacter(char32_t code)
{
    const TZeiloCharacterBytes bytes = EncodeZeiloCharacter(code);
    for (uint8_t k = 0; k < bytes.Count; ++k)
        Put(bytes.Bytes[k]);
}

// A cursor command is due once the download has reached its tick; the tick of the byte
// written last is (number of bytes) * ZeiloDeltaTicks.
void TZeiloStreamWriter::WeaveDueCursorCommand()
{
    const auto pending = static_cast<size_t>(stream_.PendingHitPoint);
    if (pending >= hitPoints_.size())
        return;
    const TDestHitPoints& hitPoint = hitPoints_[pending];
    // With delta 2 and 50 bytes written, the stream stands at tick 100. A hit point at 96 is due
    // and one at 120 waits. At most one command goes out per character.
    if (hitPoint.SongPosition > static_cast<int64_t>(stream_.Bytes.size()) * deltaTicks_)
        return;
    stepMarker_ = "1b";
    Put(kCommandFollows);
    stepMarker_ = "2";
    const int length = CursorCommandLength(hitPoint);
    if (length == 6)
        stepMarker_ = "2a";
    for (int k = 0; k < length; ++k)
        Put(hitPoint.ZeiloIndex[static_cast<size_t>(k)]);
    stepMarker_ = "3";
    Put(kTextFollows);
    stream_.PendingHitPoint = AdvancePendingHitPoint(hitPoints_, stream_.PendingHitPoint);
    stepMarker_ = "4";
}

QString TZeiloStreamWriter::Diagnostic() const
{
    // Gives "step/item", with the number of finished hit points when the item marker starts with
    // 8. Then comes "; SDP: " and the index of the last byte written, which is -1 when the stream
    // is empty. For example, "6/8:3; SDP: 120".
    QString text = QString::fromLatin1(stepMarker_) + u'/' + QString::fromLatin1(itemMarker_);
    if (itemMarker_[0] == '8')
        text += QString::number(hitPointsDone_);
    return text + QStringLiteral("; SDP: ") + QString::number(static_cast<qsizetype>(stream_.Bytes.size()) - 1);
}

}  // namespace kantiro
