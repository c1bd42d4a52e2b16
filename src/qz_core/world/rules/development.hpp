// Where the classic program keeps the player development thresholds: a 416-byte image of its data
// from 0x876D00, whose first 104 bytes the base data reads from the executable (the development
// itself is in players/development.hpp).
#pragma once

#include <cstddef>
#include <cstdint>

namespace qz::development {

inline constexpr std::uint32_t kImageAddress = 0x876D00;
inline constexpr std::size_t kImageSize = 416;
inline constexpr std::size_t kHeadSize = 104;

}  // namespace qz::development
