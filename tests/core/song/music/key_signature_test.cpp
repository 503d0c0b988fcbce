#include "song/music/key_signature.h"

#include <gtest/gtest.h>

namespace kantiro {
namespace {

struct TKeyCase {
    int sf;  // as stored: -7..7 as 249..255 and 0..7
    int s;
    int expected;
};

TEST(KeySignature, MovesThroughTheMajorTonic)
{
    const TKeyCase cases[] = {
        {2, 3, 255},    // D major up a minor third: F major
        {249, 1, 0},    // C flat major up a semitone: C major
        {7, 1, 2},      // C sharp major: D major
        {250, 1, 1},    // G flat major: G major
        {0, 1, 251},    // C major: D flat major
        {0, 6, 6},      // F sharp major
        {0, -1, 5},     // B major
        {2, -9, 255},   // D down to F
        {255, -5, 0},
        {3, 12, 3},
        {0, 0, 0},
        {7, 0, 7},      // an amount of 0 keeps even the enharmonic keys
        {8, 3, 8},      // not a key signature: unchanged
        {248, 3, 248},
        {128, 1, 128},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TransposeKeySignature(static_cast<uint8_t>(c.sf), c.s), c.expected)
            << "SF " << c.sf << " by " << c.s;
}

}  // namespace
}  // namespace kantiro
