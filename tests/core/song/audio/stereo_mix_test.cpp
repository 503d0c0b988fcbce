#include "song/audio/stereo_mix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kantiro::test {
namespace {

TEST(StereoMix, MonoSoundsOnBothSidesAndStereoStaysExactlyAsItIs)
{
    const std::vector<float> mono{0.1f, -0.7f, 1.0f};
    std::vector<float> out(6);
    TStereoMix({TSpeaker::Mono}).Mix(mono.data(), out.data(), 3);
    EXPECT_EQ(out, (std::vector<float>{0.1f, 0.1f, -0.7f, -0.7f, 1.0f, 1.0f}));

    const std::vector<float> stereo{0.1f, 0.2f, -0.3f, 0.4f};
    std::vector<float> copy(4);
    // Whatever the file names its two channels, they are left and right.
    TStereoMix({TSpeaker::Other, TSpeaker::Center}).Mix(stereo.data(), copy.data(), 2);
    EXPECT_EQ(copy, stereo);
}

// 5.1 in the order of WAV files: the centre and the surrounds at -3 dB to their sides, the
// low-frequency channel left out.
TEST(StereoMix, SurroundIsMixedDownTheUsualWay)
{
    const TStereoMix mix({TSpeaker::Left, TSpeaker::Right, TSpeaker::Center, TSpeaker::Lfe, TSpeaker::RearLeft,
                          TSpeaker::RearRight});
    const std::vector<float> frame{0.1f, 0.2f, 0.4f, 0.9f, 0.3f, -0.5f};
    std::vector<float> out(2);
    mix.Mix(frame.data(), out.data(), 1);
    const double h = 1 / std::sqrt(2.0);
    EXPECT_NEAR(out[0], 0.1 + h * 0.4 + h * 0.3, 1e-6);
    EXPECT_NEAR(out[1], 0.2 + h * 0.4 - h * 0.5, 1e-6);
}

}  // namespace
}  // namespace kantiro::test
