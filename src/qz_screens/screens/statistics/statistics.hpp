// The statistics dialog (18).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "qz_core/world/world.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/view.hpp"

namespace qz::screens::statistics {

// Dialog 18: inserts a text control 9935 at the front and appends the table control 29999;
// removes the controls with ids 1 and 1285.
void patch_dialog_18(rch::DialogMap& dialogs);

// One club of a statistics page: the figure the page shows for it, its country and club number.
struct ClubEntry {
    std::int32_t value = 0;
    std::uint16_t country = 0;
    std::uint16_t club = 0;
};

struct ClubKey {
    std::uint16_t country = 0;
    std::uint16_t club = 0;
};

// One table row per entry, in the entries' order: the stadium's two names, the value in plain
// decimal and the club's name, tab-separated; the highlighted club's rows in red.
std::vector<widget::TableRow> stadium_rows(std::vector<ClubEntry> entries, const World& world, const Game& game,
                                           std::optional<ClubKey> highlight);

// One club of a country's value page: its figure and club number.
struct ClubValue {
    std::int32_t value = 0;
    std::int16_t club = 0;
};

// One table row per entry, ranked from 1 in the entries' order: the rank with a point, the club's
// name, the value, the club's stadium capacity (0 without an entry) and the value as a percentage
// of it (0..100; 0 for a capacity below 1), tab-separated. The highlighted club's row is marked
// (255); every row's key is -1.
struct ClubValueRow {
    widget::TableRow row;
    std::int64_t key = -1;
};
std::vector<ClubValueRow> club_value_rows(std::span<const ClubValue> entries, std::uint16_t country,
                                          const World& world, const Game& game, std::optional<ClubKey> highlight);

}  // namespace qz::screens::statistics
