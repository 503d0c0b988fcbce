#pragma once

#include <cstdint>

namespace kantiro {

class TRangeReader;

// The frames an MPEG audio stream decodes to, counted by walking all its frames with the
// decoder libsndfile uses, set up as libsndfile sets it up (gapless, so encoder delay and
// padding are not counted). The stream's own header only estimates this unless an encoder
// wrote the exact count. -1 when the stream cannot be walked.
int64_t MpegDecodedFrames(TRangeReader& reader);

}  // namespace kantiro
