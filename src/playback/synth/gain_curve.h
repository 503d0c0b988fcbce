#pragma once

namespace kantiro {

// Linear gain of the volume control's value 0..130: 100 is unity, each step above 25 is
// 0.2 dB, each step below 25 is 0.8 dB, 0 is silence (130 gives +6 dB, 25 gives -15 dB).
float VolumeGain(int VolumeValue);

}  // namespace kantiro
