/*
 * Checks how the prompter stream writer copes when one byte cannot be put. A writer subclass
 * throws std::bad_alloc from Put at a chosen call. Write must then still return a stream holding
 * the hand-written header, the text put so far and the closing bytes 23 and 12, and it must tell
 * the prompt exactly one message. OneLine builds the two hit points that every case writes, and
 * Concat joins the header to the expected text. A second test writes the same line with no failure
 * and checks every byte and that nothing is reported.
 */
#include "prompter/zeilo_stream.h"

#include "common/qstring_printer.h"
#include "prompter/zeilo_hit_points.h"
#include "prompter/zeilo_test_song.h"

#include <gtest/gtest.h>

#include <new>

using namespace kantiro;
using namespace kantiro::test;

namespace {

// Fails the one byte with the given number, as a failed allocation would.
class TFailingWriter : public TZeiloStreamWriter {
public:
    // failingByte counts Put calls from zero, header included; the default header is 21 bytes, so
    // call 21 is the first text byte.
    TFailingWriter(const ADestHitPoints& hitPoints, const TSettings& settings, size_t failingByte)
        : TZeiloStreamWriter(hitPoints, settings), failingByte_(failingByte) {}

protected:
    void Put(uint8_t byte) override
    {
        // The counter also advances on the throwing call, so only one call ever fails and the
        // bytes that end the stream afterwards go through.
        if (attempts_++ == failingByte_)
            throw std::bad_alloc();
        TZeiloStreamWriter::Put(byte);
    }

private:
    size_t failingByte_;
    size_t attempts_ = 0;
};

// Both hit points sit on the same line, four positions apart: "Hi" with cursor command (2, line),
// then "\r" with cursor command (0, line + 1).
ADestHitPoints OneLine(int32_t position, int line)
{
    ADestHitPoints hitPoints(2);
    hitPoints[0].SongPosition = position;
    hitPoints[0].Text = QStringLiteral("Hi");
    SetCursorCommand(hitPoints[0], 2, line);
    hitPoints[1].SongPosition = position + 4;
    hitPoints[1].Text = QStringLiteral("\r");
    SetCursorCommand(hitPoints[1], 0, line + 1);
    return hitPoints;
}

// front is taken by value, so the caller's vector is left as it was and the copy is extended and
// returned.
std::vector<uint8_t> Concat(std::vector<uint8_t> front, const std::vector<uint8_t>& back)
{
    front.insert(front.end(), back.begin(), back.end());
    return front;
}

}  // namespace

TEST(ZeiloStream, FailureWhileWritingTextsIsReportedAndTheStreamStillEnds)
{
    struct Case {
        const char* name;
        ADestHitPoints hitPoints;
        size_t failingByte;
        QString message;
        std::vector<uint8_t> text;  // what the stream holds after its header
    } cases[] = {
        {"line end of the second hit point", OneLine(100000, 0), 23, "6/8:1; SDP: 22", {'H', 'i', 23, 12}},
        {"start of a woven command", OneLine(0, 0), 22, "1b/-; SDP: 21", {'H', 23, 12}},
        {"inside a six-byte command", OneLine(0, 150), 24, "2a/-; SDP: 23", {'H', 23, 9, 23, 12}},
    };
    // Each case gets a fresh prompt and writer, so messages and the attempt count never carry over
    // between cases.
    for (const Case& c : cases) {
        TRecordingPrompt prompt;
        // In the woven-command case, call 21 puts 'H' and call 22, the 23 that starts the command,
        // throws; only 'H' and the closing 23, 12 remain.
        const TZeiloStream stream = TFailingWriter(c.hitPoints, TSettings(), c.failingByte).Write(prompt);
        EXPECT_EQ(prompt.Messages, QStringList{c.message}) << c.name;
        EXPECT_EQ(stream.Bytes, Concat(ExpectedZeiloHeader(), c.text)) << c.name;
        // The command that did not get through is still sent on its own later.
        EXPECT_EQ(stream.PendingHitPoint, 0) << c.name;
    }
}

TEST(ZeiloStream, WithoutFailureNothingIsReported)
{
    TRecordingPrompt prompt;
    const TZeiloStream stream = TZeiloStreamWriter(OneLine(0, 0), TSettings()).Write(prompt);
    EXPECT_TRUE(prompt.Messages.isEmpty());
    // Without a failure, 'H' at call 21 is followed by the command 23, 9, 30, 10, 28, 22 before
    // 'i', then 13 and the closing 23, 12.
    EXPECT_EQ(stream.Bytes, Concat(ExpectedZeiloHeader(), {'H', 23, 9, 30, 10, 28, 22, 'i', 13, 23, 12}));
    // Both hit points got through, so the pending index has moved past the two of them.
    EXPECT_EQ(stream.PendingHitPoint, 2);
}
