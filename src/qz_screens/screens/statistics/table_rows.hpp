// The rows of the league table, results grid and season table pages. Each builder appends one
// row per input entry, in input order, to the page's rows: cells joined by tabs, the rank cell
// the page's rank offset + position + 1 with a point, black text, and red text for the rows of
// the club the page names as the human's. No builder sorts or filters.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "qz_core/statistics/country_lists.hpp"
#include "qz_core/statistics/goals.hpp"
#include "qz_core/statistics/table.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/world.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/view.hpp"
#include "qz_screens/screens/statistics/row_texts.hpp"
#include "qz_screens/screens/statistics/statistics.hpp"

namespace qz::screens::statistics {

using Rows = std::vector<widget::TableRow>;

// The background of a league table zone code 1..7 (promotion, cups, relegation ...); none for 0
// and codes above 7. The one zone table of every league page.
std::optional<Rgb> zone_colour(std::uint16_t code);

// Rank, [last position,] club with its status marker, played, wins, draws, losses, points, goal
// difference, goals for, ":", goals against. With `last_position` a cell "(p.)" of the team's
// position after the previous match day stands after the rank (empty when the block has none).
// A row whose place (rank offset + position) has a zone code is marked in the zone's colour.
void league_table_rows(const Game& game, const World& world, std::span<const qz::statistics::LeagueTableRow> table,
                       std::uint16_t country, std::int64_t rank_offset, const LeagueBlock& league, bool last_position,
                       std::span<const std::uint16_t> zones, std::optional<ClubKey> managed, Rows& out);

// Rank, club, wins, draws, losses, points, goal difference, goals for, ":", goals against.
void league_table_rows_plain(const Game& game, const World& world,
                             std::span<const qz::statistics::LeagueTableRow> table, std::uint16_t country,
                             std::int64_t rank_offset, std::optional<ClubKey> managed, Rows& out);

// One row per position k of [first, end): "k+1 club", then for every column from
// `first_column` below `columns` the result "h:a" of grid cell (k, column) or an empty cell.
// The row's club is the league's team in slot k.
void results_grid_rows(const Game& game, const World& world, const LeagueBlock& league, std::size_t first,
                       std::size_t end, std::span<const std::vector<qz::statistics::GridCell>> grid,
                       std::size_t first_column, std::size_t columns, std::uint16_t country,
                       std::optional<ClubKey> managed, Rows& out);
// The same with the row's club the k-th of `clubs`.
void results_grid_rows_listed(const Game& game, const World& world, std::span<const std::uint8_t> clubs,
                              std::size_t first, std::size_t end,
                              std::span<const std::vector<qz::statistics::GridCell>> grid, std::size_t first_column,
                              std::size_t columns, std::uint16_t country, std::optional<ClubKey> managed, Rows& out);

// Season label, club, value, goal difference, goals for, ":", goals against.
void season_table_rows(const Game& game, const World& world,
                       std::span<const qz::statistics::SeasonClubEntry> entries, std::optional<ClubKey> managed,
                       Rows& out);

// One club of a ranked list with three values.
struct RankedClubValue {
    std::int16_t club = 0;
    std::array<std::int16_t, 3> values{};
};
// Rank, club, the three values.
void ranked_club_value_rows(const Game& game, const World& world, std::span<const RankedClubValue> entries,
                            std::uint16_t country, std::int64_t rank_offset, Rows& out);

// Rank, name, values 1, 2, 3, 5, 4 (the page shows the fifth before the fourth).
void named_value_rows(std::span<const qz::statistics::NamedValuesRow> entries, std::int64_t rank_offset, Rows& out);

}  // namespace qz::screens::statistics
