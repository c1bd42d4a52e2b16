// The statistics dialog (18).
#pragma once

#include <cstdint>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/world.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/view.hpp"

namespace qz {
struct ScreenContext;
}  // namespace qz

namespace qz::screens::statistics {

inline constexpr std::uint16_t kCaptionId = 9935;
inline constexpr std::uint16_t kTableId = 29999;

// Dialog 18: the table control 29999 takes the place of the classic list 1285 (its rectangle, or
// (162, 54, 639, 420) without one); the list and the OK button go, the caption 9935 comes first
// and the navigation bar last.
void patch_dialog_18(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar);

// The header line 1292: the caption and one tab stop and column format per column word. A
// missing header, or one that is no tab text, stays as it was.
void table_fill(View& view, const rch::DialogTemplate& dialog_template, std::string caption,
                std::span<const std::uint32_t> columns);

// The page's rows in table 29999, from `first_row` on, at the column words' stops: no chart and
// no page scroller, 456 pixels wide, the rows from the top. Without the table the rows are dropped.
void show_table(std::size_t first_row, View& view, const rch::DialogTemplate& dialog_template,
                std::span<const std::uint32_t> columns, std::vector<widget::TableRow> rows);
// A chart's drawing items alone in table 29999, everything else of the table cleared: 456 pixels
// wide, nothing centred. Without the table the items are dropped.
void show_chart(View& view, const rch::DialogTemplate& dialog_template, std::vector<widget::ChartPrimitive> items);

// One club of a statistics page: the figure the page shows for it, its country and club number.
struct ClubEntry {
    std::int32_t value = 0;
    std::uint16_t country = 0;
    std::uint16_t club = 0;
};

// A club of the main or a further country: its country and club number.
struct ClubKey {
    std::uint16_t country = 0;
    std::uint16_t club = 0;
};

// The active human's club; none without one.
std::optional<ClubKey> active_club_key(const ScreenContext& context);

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

// What a league page shows for one league slot: the slot, its packed value (total, a, b) and the
// sum and count its average comes from.
struct LeagueSlotValue {
    std::uint8_t slot = 0;
    std::int32_t total = 0;
    std::uint16_t a = 0;
    std::uint16_t b = 0;
    std::int32_t sum = 0;
    std::int16_t count = 0;
};

inline constexpr std::size_t kLeagueSlots = 24;

// One table row per slot value (at most 24): the name of the club in that slot of the league
// block, a, the total and the average (sum / count, 0 for count 0) with grouped thousands, and b
// followed by "%", tab-separated; the highlighted club's row is marked (255).
std::vector<widget::TableRow> league_slot_rows(std::span<const LeagueSlotValue> slots, const LeagueBlock& league,
                                               std::uint16_t country, const World& world, const Game& game,
                                               std::optional<ClubKey> highlight);

}  // namespace qz::screens::statistics
