/*
 * Turns prepared statistics entries into tab-separated table rows, appended to the caller's list
 * so that several calls can build one table. Each builder formats a row into a local buffer, and
 * table_row_push copies it into a new row and empties the buffer for the next one. Where a builder
 * is given the managed club, that club's row is red. The order of the cells is fixed here, so a
 * page's column words have to follow it.
 */
#include "qz_screens/screens/statistics/table_rows.hpp"

#include <algorithm>
#include <array>
#include <iterator>

#include <fmt/format.h>

#include "qz_screens/screens/statistics/row_texts.hpp"

namespace qz::screens::statistics {

namespace {

constexpr Rgb kTableRowBlack{0, 0, 0};
constexpr Rgb kTableRowRed{255, 0, 0};

// The club number comes in as 64 bits so that signed and unsigned callers compare by value: -1
// doesn't equal 65535. Without a managed club the result is false for every row.
bool table_row_managed(std::optional<ClubKey> managed, std::uint16_t country, std::int64_t club) {
    return managed && managed->country == country && std::int64_t{managed->club} == club;
}

// The row of the text built in `text` (which is then emptied for the next row).
void table_row_push(Rows& out, fmt::memory_buffer& text, bool red) {
    widget::TableRow& row = out.emplace_back();
    row.text.assign(text.data(), text.size());
    row.text_colour = red ? kTableRowRed : kTableRowBlack;
    // Without this the next row would begin with this row's text.
    text.clear();
}

// Narrows the country to 8 bits and the club to 16 signed bits for the name lookup, so a club
// number of 65535 is looked up as -1. The comparison with the managed club uses the unnarrowed
// numbers.
std::string table_row_club(const Game& game, const World& world, std::uint16_t country, std::int64_t club) {
    return game.club_name(static_cast<std::uint8_t>(country), static_cast<std::int16_t>(club), &world);
}

// Appends the results of grid row k for the columns from first_column up to, but not including,
// columns. Both are absolute column indexes, not a start and a width.
void grid_row_cells(fmt::memory_buffer& text, std::span<const std::vector<qz::statistics::GridCell>> grid,
                    std::size_t k, std::size_t first_column, std::size_t columns) {
    for (std::size_t j = first_column; j < columns; ++j) {
        // The tab is written before any check, so a missing or unplayed match leaves an empty cell
        // and later results keep their column. With 2:1 in the first of three columns and nothing
        // played after it, the text is a tab, "2:1" and two more tabs.
        text.push_back('\t');
        if (k >= grid.size() || j >= grid[k].size()) continue;
        const qz::statistics::GridCell& c = grid[k][j];
        if (c.played != 0) fmt::format_to(std::back_inserter(text), "{}:{}", c.home_goals, c.away_goals);
    }
}

}  // namespace

std::optional<Rgb> zone_colour(std::uint16_t code) {
    static constexpr std::array<Rgb, 7> kZones = {
        {{255, 255, 0}, {128, 128, 0}, {0, 160, 0}, {255, 160, 160}, {0, 200, 0}, {200, 0, 0}, {0, 128, 128}}};
    // Codes count from 1, so 1 gives the first colour and 7 the last; 0 and anything above 7 mean
    // no colour. The test also keeps the index below from wrapping at 0.
    if (code < 1 || code > kZones.size()) return std::nullopt;
    return kZones[code - 1u];
}

// Formats one page of a league table, where rank_offset is the number of places before its first
// row. With an offset of 18, the third row is printed as "21." and takes its colour from
// zones[20].
void league_table_rows(const Game& game, const World& world, std::span<const qz::statistics::LeagueTableRow> table,
                       std::uint16_t country, std::int64_t rank_offset, const LeagueBlock& league, bool last_position,
                       std::span<const std::uint16_t> zones, std::optional<ClubKey> managed, Rows& out) {
    out.reserve(out.size() + table.size());
    fmt::memory_buffer text;
    for (std::size_t p = 0; p < table.size(); ++p) {
        const qz::statistics::LeagueTableRow& r = table[p];
        auto it = fmt::format_to(std::back_inserter(text), "{}.\t", rank_offset + static_cast<std::int64_t>(p) + 1);
        if (last_position) {
            // Looked up by the team's slot in the league block, not by its place in the table. A
            // slot outside the block counts as 0, which prints no former place.
            const std::uint8_t before = r.index < kLeagueSlots ? league.slot_day_byte(static_cast<int>(r.index)) : 0;
            if (before != 0) it = fmt::format_to(it, "({}.)", before);
            // Written even when there is no former place, so the club names stay in the same
            // column.
            it = fmt::format_to(it, "\t");
        }
        // The goal difference is taken in 64 bits and may be negative. The colon is a cell of its
        // own between the two goal counts.
        fmt::format_to(it, "{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t:\t{}",
                       club_name_marked(game, world, static_cast<std::uint8_t>(country), r.team), r.played, r.wins,
                       r.draws, r.losses, r.points, std::int64_t{r.goals_for} - r.goals_against, r.goals_for,
                       r.goals_against);
        table_row_push(out, text, table_row_managed(managed, country, r.team));
        const std::int64_t place = rank_offset + static_cast<std::int64_t>(p);
        // The place counts from 0 over the whole table. A place that is negative, past 24 or
        // without an entry in zones leaves the row unmarked.
        if (place >= 0 && place < 24 && static_cast<std::size_t>(place) < zones.size()) {
            if (const auto colour = zone_colour(zones[static_cast<std::size_t>(place)])) {
                // Must follow table_row_push, which has just created the row that back() refers
                // to. The marker is separate from the text colour, so the managed club's row can
                // have both.
                out.back().marker = 255;
                out.back().marker_colour = *colour;
            }
        }
    }
}

// Differs from league_table_rows in leaving out the matches played, the former place and the zone
// markers, and in using the club name without the marked form. Its rows therefore need other
// column words.
void league_table_rows_plain(const Game& game, const World& world,
                             std::span<const qz::statistics::LeagueTableRow> table, std::uint16_t country,
                             std::int64_t rank_offset, std::optional<ClubKey> managed, Rows& out) {
    out.reserve(out.size() + table.size());
    fmt::memory_buffer text;
    for (std::size_t p = 0; p < table.size(); ++p) {
        const qz::statistics::LeagueTableRow& r = table[p];
        fmt::format_to(std::back_inserter(text), "{}.\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t:\t{}",
                       rank_offset + static_cast<std::int64_t>(p) + 1, table_row_club(game, world, country, r.team),
                       r.wins, r.draws, r.losses, r.points, std::int64_t{r.goals_for} - r.goals_against, r.goals_for,
                       r.goals_against);
        table_row_push(out, text, table_row_managed(managed, country, r.team));
    }
}

void results_grid_rows(const Game& game, const World& world, const LeagueBlock& league, std::size_t first,
                       std::size_t end, std::span<const std::vector<qz::statistics::GridCell>> grid,
                       std::size_t first_column, std::size_t columns, std::uint16_t country,
                       std::optional<ClubKey> managed, Rows& out) {
    fmt::memory_buffer text;
    // A league block holds 24 team slots; a larger range is damage and shows those 24 at most.
    end = std::min(end, first + kLeagueSlots);
    for (std::size_t k = first; k < end; ++k) {
        // The bound keeps the cast to int from overflowing for a very large k.
        const std::uint16_t club = league.team_at(static_cast<int>(std::min<std::size_t>(k, 0x7FFFFFFF)));
        fmt::format_to(std::back_inserter(text), "{} {}", k + 1, table_row_club(game, world, country, club));
        // The grid is indexed by k itself, so it must start at row 0 of the league even when first
        // is larger. At most 24 columns are written from first_column on.
        grid_row_cells(text, grid, k, first_column, std::min(columns, first_column + kLeagueSlots));
        table_row_push(out, text, table_row_managed(managed, country, club));
    }
}

void results_grid_rows_listed(const Game& game, const World& world, std::span<const std::uint8_t> clubs,
                              std::size_t first, std::size_t end,
                              std::span<const std::vector<qz::statistics::GridCell>> grid, std::size_t first_column,
                              std::size_t columns, std::uint16_t country, std::optional<ClubKey> managed, Rows& out) {
    fmt::memory_buffer text;
    // A range past the list is cut to its length, so clubs[k] stays valid; if first is already at
    // or past the end, no row is added.
    end = std::min(end, clubs.size());
    for (std::size_t k = first; k < end; ++k) {
        const std::uint8_t club = clubs[k];
        // The printed number is the club's position in the list, counted from 1, and the same
        // position selects its grid row.
        fmt::format_to(std::back_inserter(text), "{} {}", k + 1, table_row_club(game, world, country, club));
        grid_row_cells(text, grid, k, first_column, std::min(columns, first_column + kLeagueSlots));
        table_row_push(out, text, table_row_managed(managed, country, club));
    }
}

void season_table_rows(const Game& game, const World& world,
                       std::span<const qz::statistics::SeasonClubEntry> entries, std::optional<ClubKey> managed,
                       Rows& out) {
    out.reserve(out.size() + entries.size());
    fmt::memory_buffer text;
    for (const qz::statistics::SeasonClubEntry& e : entries) {
        fmt::format_to(std::back_inserter(text), "{}\t{}\t{}\t{}\t{}\t:\t{}", season_label(e.season),
                       table_row_club(game, world, e.country, e.club), e.value, int{e.goals_for} - e.goals_against,
                       e.goals_for, e.goals_against);
        // Each entry brings its own country, so the comparison uses that one and a list may mix
        // clubs of several countries.
        table_row_push(out, text, table_row_managed(managed, e.country, e.club));
    }
}

void ranked_club_value_rows(const Game& game, const World& world, std::span<const RankedClubValue> entries,
                            std::uint16_t country, std::int64_t rank_offset, Rows& out) {
    out.reserve(out.size() + entries.size());
    fmt::memory_buffer text;
    for (std::size_t p = 0; p < entries.size(); ++p) {
        const RankedClubValue& e = entries[p];
        fmt::format_to(std::back_inserter(text), "{}.\t{}\t{}\t{}\t{}", rank_offset + static_cast<std::int64_t>(p) + 1,
                       table_row_club(game, world, country, e.club), e.values[0], e.values[1], e.values[2]);
        // Never red, as this builder isn't given the managed club.
        table_row_push(out, text, false);
    }
}

void named_value_rows(std::span<const qz::statistics::NamedValuesRow> entries, std::int64_t rank_offset, Rows& out) {
    out.reserve(out.size() + entries.size());
    fmt::memory_buffer text;
    for (std::size_t p = 0; p < entries.size(); ++p) {
        const qz::statistics::NamedValuesRow& e = entries[p];
        // The fifth value is printed before the fourth, so the last two columns are swapped
        // against the order in the array.
        fmt::format_to(std::back_inserter(text), "{}.\t{}\t{}\t{}\t{}\t{}\t{}",
                       rank_offset + static_cast<std::int64_t>(p) + 1, e.name.view(), e.values[0], e.values[1], e.values[2],
                       e.values[4], e.values[3]);
        table_row_push(out, text, false);
    }
}

}  // namespace qz::screens::statistics
