/*
 * Turns a volume control value into a linear gain in decibel steps.
 */
#include "synth/gain_curve.h"

#include <cmath>

namespace kantiro {

float VolumeGain(int VolumeValue)
{
    float x = static_cast<float>(VolumeValue - 100) * 4.0f;
    // Value 0 (x = -400) gives silence.
    if (x < -396.0f)
        return 0.0f;
    if (x < -300.0f)
        x += (x + 300.0f) * 3.0f;
    return std::pow(10.0f, x / 400.0f);
}

}  // namespace kantiro
