// The classic highscore tables "Highscore/high00" .. "high09": 48-byte entries, best first; one
// entry for tables 0 to 8, five for table 9. A career's score goes in where it beats an entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qz_core/world/manager.hpp"
#include "qz_core/world/turnover_types.hpp"

namespace qz {
namespace highscore {

inline constexpr std::size_t kEntrySize = 48;

// The file of table n inside the game directory, "Highscore/high00" .. "Highscore/high09": the one
// spelling of the name, found in whatever case the installation holds it
// (`files::path_ignoring_case`).
std::string table_file(std::uint16_t table);

// Entries of table n: 1 for 0..8, 5 for 9.
std::size_t table_entries(std::uint16_t table);

// The table file's new contents: the current ones padded or cut to the table's size, with the
// manager inserted before the first entry of a lower score. None when no entry can be made
// (table above 9, or a manager whose duration index is 10). The score is held to the range of
// the file's 32-bit field.
std::optional<std::vector<std::uint8_t>> insert_entry(const HighscoreEntry& entry);

}  // namespace highscore
}  // namespace qz
