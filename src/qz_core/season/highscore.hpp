// The classic highscore tables. Still to build: each operation below ends the program when reached.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "qz_core/world/manager.hpp"
#include "qz_core/season/turnover_types.hpp"

namespace qz {
namespace highscore {

// The table file's new contents, or none when no entry is made.
std::optional<std::vector<std::uint8_t>> insert_entry(const HighscoreEntry& entry);

}  // namespace highscore
}  // namespace qz
