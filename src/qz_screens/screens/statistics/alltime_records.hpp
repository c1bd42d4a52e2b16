// The all-time records page of the statistics dialog: 21 records with their date, holder and
// value, from the running game or from the file the installation keeps across games. The file
// is outside data: only its first 1056 bytes are ever read, and a shorter one holds no records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "qz_screens/host/game.hpp"
#include "qz_screens/host/screen.hpp"
#include "qz_screens/host/view.hpp"
#include "qz_screens/screens/statistics/screen.hpp"

namespace qz::screens::statistics {

// The file of the records across games, in the game folder (any letter case).
inline constexpr std::string_view kAlltimeRecordsFile = "alltimes.saq";

// At most the first 1056 bytes of the file; empty when it is missing or cannot be read.
std::vector<std::uint8_t> alltime_file_bytes(const Game& game);

// A caption row and a data row for every record whose day is not 0; none for data shorter than
// the 1056 bytes of the records (bytes past them are not read).
std::vector<widget::TableRow> alltime_record_rows(const Game& game, const World& world,
                                                  std::span<const std::uint8_t> data);

// The records of the running game, or with `from_file` those of the file. False when no game is
// loaded.
bool alltime_records_page(std::size_t first_row, ScreenContext& context, View& view, bool from_file);

}  // namespace qz::screens::statistics
