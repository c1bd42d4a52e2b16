// The statistics dialog (18).
#pragma once

#include <cstdint>
#include <array>
#include <optional>
#include <string>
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

// The six season labels "YY/YY" of the seasons Y - 5 up to Y, oldest first (two digits each).
std::vector<std::string> collect_season_labels(std::int32_t season_year);

// The nation names of a page selector: the first id's name when one is given, then those of the
// first `count` ids of `further` (at most four; none for a count of 0 or below). An id past the
// base data's names gives an empty name in its place.
std::vector<std::string> collect_country_names(const BaseData& base, std::optional<std::uint16_t> first,
                                               const std::array<std::int16_t, 4>& further, std::int32_t count);

}  // namespace qz::screens::statistics
