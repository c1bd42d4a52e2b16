// Forged inputs of a megabyte that the cost tests bound as a ratio to a plain pass and the
// forged-input benchmarks time beside a copy of the same bytes: damaged counts and sizes that
// must not make a step loop or allocate without bound. Both build them here, so that the
// benchmark times the very bytes the test bounds.
#pragma once

#include <cstdint>
#include <vector>

namespace qz::testkit {

// A grounds block of a megabyte: every entry an animated building (kind 59, 34 frames), a
// selection of the widest extents and a view far off the map.
std::vector<std::uint8_t> forged_grounds_megabyte();

// A dialog file of about a megabyte: dialog 9 "Menu" with 21,000 controls, texts of heights 10,
// 30 and 50 and every fourth a slider, spread over the screen. Fewer controls give the same
// dialog in a smaller file.
std::vector<std::uint8_t> forged_dialog_file(std::uint32_t controls = 21000);

// A youth-league block of a megabyte of 0x05 (24 teams, every pair valid, the last matchday far
// past the 46 rows) with every club a candidate in each of the three entries.
std::vector<std::uint8_t> forged_youth_league_block();

}  // namespace qz::testkit
