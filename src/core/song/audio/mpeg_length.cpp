/*
 * Counts the PCM frames an MP3 decodes to with mpg123, reading through a TRangeReader. It gives -1
 * when mpg123 cannot be set up, cannot open the stream or cannot scan it.
 */
#include "song/audio/mpeg_length.h"

#include "song/audio/range_reader.h"

#include <mpg123.h>

#include <memory>

namespace kantiro {

namespace {

ssize_t ReadView(void* reader, void* buffer, size_t count)
{
    // Adapters with mpg123's read and seek callback signatures; the handle passed to
    // mpg123_open_handle is the TRangeReader itself.
    return static_cast<ssize_t>(static_cast<TRangeReader*>(reader)->Read(buffer, static_cast<int64_t>(count)));
}

off_t SeekView(void* reader, off_t offset, int whence)
{
    return static_cast<off_t>(static_cast<TRangeReader*>(reader)->Seek(offset, whence));
}

struct TMpgDeleter {
    void operator()(mpg123_handle* handle) const
    {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};

}  // namespace

int64_t MpegDecodedFrames(TRangeReader& reader)
{
    // Idempotent, and libsndfile calls it for every MP3 it opens as well.
    if (mpg123_init() != MPG123_OK)
        return -1;
    int error = 0;
    std::unique_ptr<mpg123_handle, TMpgDeleter> handle(mpg123_new(nullptr, &error));
    if (!handle)
        return -1;
    // Native rate and float output, gapless so that encoder delay and padding are not counted, and
    // no messages from the library.
    mpg123_param(handle.get(), MPG123_REMOVE_FLAGS, MPG123_AUTO_RESAMPLE, 1.0);
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_FORCE_FLOAT | MPG123_GAPLESS | MPG123_QUIET, 1.0);
#if MPG123_API_VERSION >= 45
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_NO_FRANKENSTEIN, 1.0);
#endif
    // mpg123 starts reading wherever the reader stands, so it is rewound first.
    reader.Seek(0, SEEK_SET);
    if (mpg123_replace_reader_handle(handle.get(), &ReadView, &SeekView, nullptr) != MPG123_OK ||
        mpg123_open_handle(handle.get(), &reader) != MPG123_OK)
        return -1;
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    // mpg123_scan walks the whole stream so that mpg123_length is exact rather than estimated from
    // the first frames.
    if (mpg123_getformat(handle.get(), &rate, &channels, &encoding) != MPG123_OK || mpg123_scan(handle.get()) != MPG123_OK)
        return -1;
    const off_t length = mpg123_length(handle.get());
    return length < 0 ? -1 : static_cast<int64_t>(length);
}

}  // namespace kantiro
