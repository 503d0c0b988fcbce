#pragma once

#include <string_view>

namespace kantiro {

// The 13 characters that open the prompter data stream, between the header's start value 24
// and its value 25. The decoder recognises prompter data written by an earlier run by them.
inline constexpr std::string_view kZeiloIdentification = "KANTIRO4ZEILO";
static_assert(kZeiloIdentification.size() == 13);

inline constexpr int kZeiloHeaderStart = 24;
inline constexpr int kZeiloHeaderIdentEnd = 25;

}  // namespace kantiro
