#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace kantiro {

// Nearest integer with an exact half going to the even neighbour (the default rounding mode).
inline double RoundHalfEven(double value)
{
    return std::nearbyint(value);
}

// Whether a rounded value fits a signed 32-bit integer.
inline bool FitsInt32(double value)
{
    return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

}  // namespace kantiro
