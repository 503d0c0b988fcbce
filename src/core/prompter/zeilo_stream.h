#pragma once

#include "common/user_prompt.h"
#include "settings/settings.h"
#include "song/song.h"

#include <cstdint>
#include <vector>

namespace kantiro {

// The download stream: byte i is sent at tick (i + 1) * ZeiloDeltaTicks.
struct TZeiloStream {
    std::vector<uint8_t> Bytes;
    // The first hit point whose cursor command did not fit into the stream; it and the ones
    // after it are sent as separate commands at their own ticks.
    int PendingHitPoint = 0;
};

// Writes the header, the texts of all hit points with the cursor commands that fall due
// while they are being sent, and the end of the stream.
class TZeiloStreamWriter {
public:
    TZeiloStreamWriter(const ADestHitPoints& hitPoints, const TSettings& settings);
    virtual ~TZeiloStreamWriter() = default;
    TZeiloStreamWriter(const TZeiloStreamWriter&) = delete;
    TZeiloStreamWriter& operator=(const TZeiloStreamWriter&) = delete;

    // A failure while the texts are written is shown to the user with where it happened; the
    // stream is then closed so that the device still receives a whole download.
    TZeiloStream Write(IUserPrompt& prompt);

protected:
    // Appends one byte. A failing allocation surfaces here.
    virtual void Put(uint8_t byte);

private:
    void WriteHeader();
    void WriteTextSection();
    void WriteCharacter(char32_t code);
    void WeaveDueCursorCommand();
    QString Diagnostic() const;

    const ADestHitPoints& hitPoints_;
    const TSettings& settings_;
    TZeiloStream stream_;
    int64_t deltaTicks_;
    // Where the text section stood, for the diagnostic of a failure.
    const char* stepMarker_ = "-";
    const char* itemMarker_ = "-";
    int hitPointsDone_ = 0;
};

}  // namespace kantiro
