// Feeds arbitrary bytes as an LRC file to the import: decoding, time tags, positions through
// a tempo map with two zones, the lyric events, and the export of the result. (Reading the
// file itself is the document readers' bounded read.)
#include "fuzz_song.h"

#include "common/user_prompt.h"
#include "lyrics/formats/lrc_file.h"
#include "lyrics/lyrics_insertion.h"
#include "lyrics/readers/plain_text_reader.h"
#include "settings/settings.h"

#include <cstddef>
#include <cstdint>

namespace {

class TSilentPrompt : public kantiro::IUserPrompt {
public:
    void ShowMessage(const QString&) override {}
    bool AskYesNo(const QString&) override { return false; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = kantiro::ReadPlainText(QByteArrayView(data, static_cast<qsizetype>(size)));
    TSilentPrompt prompt;
    kantiro::TSong& song = kantiro::fuzz::TwoZoneSong();
    if (kantiro::ReadLrcTextLines(song, text, prompt).Imported) {
        kantiro::InsertLyrics(song, kantiro::TSettings());
        (void)kantiro::LrcText(song);
    }
    return 0;
}
