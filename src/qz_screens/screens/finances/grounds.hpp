// The club grounds dialogs (465-469).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "qz_files/rch.hpp"

namespace qz {
class Game;
}

namespace qz::screens::grounds {

// Dialogs 465 to 469.
void patch_dialogs(rch::DialogMap& dialogs);

// One building of the grounds list: its kind, how many and what they cost.
struct BuildingEntry {
    std::uint16_t kind = 0;
    std::uint8_t count = 0;
    std::int64_t amount = 0;
};

// One row per entry: classic text 4363 (its two-character sequences backslash-t turned into
// tabs) filled with the count, the building's name (text 4814 + kind below kind 103, else empty)
// and the amount as money.
std::vector<std::string> building_rows(const Game& game, std::span<const BuildingEntry> entries);

inline constexpr std::size_t kReportLimit = 40;

// The classic texts of the ids in order (empty for missing ones), at most 40.
std::vector<std::string> report_texts(const Game& game, std::span<const std::uint16_t> ids);

}  // namespace qz::screens::grounds
