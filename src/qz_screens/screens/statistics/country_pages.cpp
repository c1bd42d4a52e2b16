/*
 * Builds the nation pages of the statistics dialog from the loaded world. A page function first
 * checks that its data exists, then writes a heading with table_fill, turns query results into
 * rows of tab-separated cells, and hands rows and column stops to show_table. The pages that
 * depend on a country get it from country_pages_chosen_country, which maps the selector's index to
 * a country number. The functions keep no state of their own: scroll position and selection arrive
 * from StatisticsState through the lambdas that add_country_pages registers. A false result means
 * that the page was not built.
 */
#include "qz_screens/screens/statistics/country_pages.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <cstdint>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "qz_core/season/europe_entry.hpp"
#include "qz_core/statistics/country_queries.hpp"
#include "qz_core/statistics/country_records.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/statistics/row_texts.hpp"
#include "qz_screens/screens/statistics/season_list_pages.hpp"
#include "qz_screens/screens/statistics/statistics.hpp"

namespace qz::screens::statistics {
namespace {

constexpr auto kCentred = ColumnAlign::centre;
constexpr auto kRight = ColumnAlign::right;

constexpr Rgb kCountryPagesBlack{0, 0, 0};
constexpr Rgb kCountryPagesRed{255, 0, 0};

constexpr std::uint16_t kRankingHeading = 4711;
constexpr std::uint16_t kClubValuesHeading = 3032;
constexpr std::uint16_t kResultsHeading = 3031;
constexpr std::uint16_t kFrequencyHeading = 4738;
constexpr std::uint16_t kTopListHeading = 4737;
// Two texts for one page: tournament_groups_page picks between them by a bit of the season year.
constexpr std::uint16_t kGroupsHeadingA = 3535;
constexpr std::uint16_t kGroupsHeadingB = 3536;
// Three best clubs per nation: the rest of its eight entry values are not shown.
constexpr std::size_t kRankedClubs = 3;

// Leaves column_words unset, so the row relies on the stops that its page passes to show_table.
// The text must therefore hold its cells in the order of those stops, separated by tabs.
widget::TableRow country_pages_row(std::string text, bool red) {
    widget::TableRow row;
    row.text = std::move(text);
    row.text_colour = red ? kCountryPagesRed : kCountryPagesBlack;
    return row;
}

}  // namespace

// With two further countries, index 0 gives the main country, 1 and 2 give entries 0 and 1 of
// extra_countries(), and 3 falls back to the main country. An index out of range is thus never
// used to read the list.
std::uint16_t country_pages_chosen_country(const World& world, std::size_t view_index) {
    const std::int16_t extras = world.globals.extra_country_count();
    // The sign test has to come before the cast: a negative count turned into size_t would become
    // huge and pass as a valid limit. The upper bound keeps a count larger than kMaxExtraCountries
    // from widening the index range.
    const std::size_t further = extras > 0 ? std::min(static_cast<std::size_t>(extras), static_cast<std::size_t>(kMaxExtraCountries)) : 0;
    if (view_index >= 1 && view_index <= further) {
        return static_cast<std::uint16_t>(world.globals.extra_countries()[view_index - 1]);
    }
    return static_cast<std::uint16_t>(world.globals.main_country());
}

bool country_results_page(std::size_t first_row, std::size_t view_index, ScreenContext& context, View& view) {
    if (!context.state.game || !context.state.world) return false;
    const World& world = *context.state.world;
    const Game& game = context.game;
    const std::array<std::uint32_t, 3> heading = {column_word(0, ColumnAlign::left, 60), column_word(60, kCentred, 240),
                                                  column_word(310, kCentred, 50)};
    table_fill(view, context.dialog_template, game.text(kResultsHeading), heading);
    // There may be no active club. The pointer is then null and no row is marked, which is why the
    // comparison below tests it first.
    const Team* selected = screen::active_club_record(game, context.state);
    // A club is identified by country and number together; comparing the number alone could mark a
    // club of another country.
    const auto is_selected = [selected](std::uint8_t country, std::uint16_t club) {
        return selected != nullptr && selected->country() == country && selected->club_number() == club;
    };
    std::vector<widget::TableRow> rows;
    for (const auto& e : qz::statistics::country_list_55960(world, country_pages_chosen_country(world, view_index))) {
        const auto& m = e.match;
        // The season fills the first stop, so the cells of match_row_text start at the second one,
        // x = 60. A change to the cells that match_row_text produces must be matched in the stops
        // below.
        rows.push_back(country_pages_row(fmt::format("{}\t{}", e.season, match_row_text(game, world, m)),
                                         is_selected(m.first_country, m.first_club) ||
                                             is_selected(m.second_country, m.second_club)));
    }
    const std::array<std::uint32_t, 11> table = {
        column_word(0, ColumnAlign::left, 0),         column_word(60, ColumnAlign::left, 0),  column_word(180, ColumnAlign::left, 0),
        column_word(185, ColumnAlign::left, 0),       column_word(315, kRight, 20), column_word(337, ColumnAlign::left, 0),
        column_word(342, ColumnAlign::left, 0),       column_word(365, kRight, 20), column_word(387, ColumnAlign::left, 0),
        column_word(392, ColumnAlign::left, 0),       column_word(415, ColumnAlign::left, 0)};
    show_table(first_row, view, context.dialog_template, table, std::move(rows));
    return true;
}

bool country_club_values_page(std::size_t first_row, std::size_t view_index, ScreenContext& context, View& view) {
    if (!context.state.game || !context.state.world) return false;
    const World& world = *context.state.world;
    const Game& game = context.game;
    const std::array<std::uint32_t, 4> heading = {column_word(0, kRight, 25), column_word(30, ColumnAlign::left, 0),
                                                  column_word(235, kCentred, 40),
                                                  column_word(300, kCentred, 40)};
    table_fill(view, context.dialog_template, game.text(kClubValuesHeading), heading);
    const std::uint16_t country = country_pages_chosen_country(world, view_index);
    const Team* selected = screen::active_club_record(game, context.state);
    std::vector<widget::TableRow> rows;
    // The query's order is kept as it comes, and the place shown is simply the index plus one.
    // Clubs with equal values therefore still get different places.
    const auto values = qz::statistics::country_team_values(world, country);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto& v = values[i];
        const bool red = selected != nullptr && selected->country() == country && selected->club_number() == v.club;
        const std::string club = game.club_name(static_cast<std::uint8_t>(country), static_cast<std::int16_t>(v.club), &world);
        // The casts print both values as signed 16-bit numbers: a stored 0xFFFF appears as -1, not
        // as 65535.
        rows.push_back(country_pages_row(
            fmt::format("{}.\t{}\t{}\t{}", i + 1, club, static_cast<std::int16_t>(v.a), static_cast<std::int16_t>(v.b)),
            red));
    }
    // These stops differ from those of the heading on purpose: heading words are centred over a
    // column, while the numbers below are right-aligned so that their digits line up.
    const std::array<std::uint32_t, 4> table = {column_word(0, kRight, 25), column_word(30, ColumnAlign::left, 0),
                                                column_word(220, kRight, 40), column_word(300, kRight, 25)};
    show_table(first_row, view, context.dialog_template, table, std::move(rows));
    return true;
}

bool country_top_list_page(std::size_t first_row, std::size_t view_index, ScreenContext& context, View& view) {
    if (!context.state.game || !context.state.world) return false;
    const World& world = *context.state.world;
    const Game& game = context.game;
    const std::array<std::uint32_t, 5> heading = {
        column_word(0, kRight, 25), column_word(40, ColumnAlign::left, 0), column_word(130, kCentred, 70),
        column_word(200, kCentred, 80), column_word(290, ColumnAlign::left, 0)};
    table_fill(view, context.dialog_template, game.text(kTopListHeading), heading);
    const auto entries = qz::statistics::slot_block_of(world, country_pages_chosen_country(world, view_index));
    std::vector<widget::TableRow> rows;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        // The club is looked up with the entry's own club_country and not with the chosen country,
        // so an entry whose club belongs to another country is still named correctly. No row of
        // this list is marked.
        rows.push_back(country_pages_row(fmt::format("{}\t{}\t{}\t{}\t{}", i + 1, e.name, static_cast<std::int16_t>(e.value_1),
                                                     e.value_2, game.club_name(e.club_country, e.club, &world)),
                                         false));
    }
    const std::array<std::uint32_t, 5> table = {
        column_word(0, kRight, 25), column_word(40, ColumnAlign::left, 0), column_word(140, kRight, 35),
        column_word(215, kRight, 30), column_word(290, ColumnAlign::left, 0)};
    show_table(first_row, view, context.dialog_template, table, std::move(rows));
    return true;
}

bool european_ranking_page(std::size_t first_row, ScreenContext& context, View& view) {
    if (!context.state.game || !context.state.world) return false;
    const World& world = *context.state.world;
    const Game& game = context.game;
    const std::array<std::uint32_t, 3> heading = {column_word(0, ColumnAlign::left, 0), column_word(30, ColumnAlign::left, 0),
                                                  column_word(230, kCentred, 50)};
    table_fill(view, context.dialog_template, game.text(kRankingHeading), heading);

    std::vector<widget::TableRow> rows;
    // Without base data there are no nation names and no nation list. The page then shows its
    // heading over an empty table and still returns true.
    if (const auto& base = game.base()) {
        // The nations of the further-nations file, in its order: the simulated countries have
        // their full statistics elsewhere. A nation's number names its entry row and its clubs.
        for (const std::uint16_t nation : base->data_files.foreign_nations) {
            if (world.globals.is_active_country(nation)) continue;
            rows.push_back(country_pages_row(std::string(base->nation_name(nation)), false));
            rows.push_back(country_pages_row({}, false));
            const auto pairs = europe_entry::ranking_row(world, nation);
            // A nation with fewer than three pairs gets fewer rows, and one with none keeps just
            // its name and the blank rows. A full block is six rows: name, blank, three clubs,
            // blank.
            for (std::size_t k = 0; k < pairs.size() && k < kRankedClubs; ++k) {
                // The world numbers its countries below 256; a larger number names no club.
                const std::string club =
                    nation > 0xFF ? std::string()
                                  : game.club_name(static_cast<std::uint8_t>(nation),
                                                   static_cast<std::int16_t>(pairs[k].club), &world);
                // Red marks the first place of each nation here, not the active human's club as on
                // the results and club values pages.
                rows.push_back(country_pages_row(fmt::format("{}.\t{}\t{}", k + 1, club, pairs[k].value), k == 0));
            }
            rows.push_back(country_pages_row({}, false));
        }
    }
    const std::array<std::uint32_t, 3> table = {column_word(0, ColumnAlign::left, 0), column_word(30, ColumnAlign::left, 0),
                                                column_word(230, kRight, 32)};
    show_table(first_row, view, context.dialog_template, table, std::move(rows));
    return true;
}

bool tournament_groups_page(std::size_t first_row, std::size_t view_index, ScreenContext& context, View& view) {
    if (!context.state.game || !context.state.world) return false;
    const World& world = *context.state.world;
    const Game& game = context.game;
    // An index above 6 is brought down to 6, so 9 shows the same group as 6. When the record is
    // missing the page returns before table_fill and leaves the view's heading untouched.
    const auto record = tournament::group_record(world, std::min<std::size_t>(view_index, 6));
    if (!record) return false;
    const std::array<std::uint32_t, 1> heading = {column_word(0, ColumnAlign::left, 0)};
    // Tests bit 1 of the year, so the heading changes every two years: 2000 and 2001 take heading
    // A, 2002 and 2003 take heading B.
    const bool second_kind = (world.globals.season_year() & 0x2) != 0;
    table_fill(view, context.dialog_template, game.text(second_kind ? kGroupsHeadingB : kGroupsHeadingA), heading);

    const auto name = [&](std::uint16_t nation) {
        return game.base() ? std::string(game.base()->nation_name(nation)) : std::string();
    };
    const auto marked = [&](std::uint16_t nation) { return world.globals.tournament_entry_marked(nation); };
    // The first table row alone decides which round is shown. Its count of played matches is
    // limited to 1 to 12 and made zero-based: 0 or 1 played gives round 0, 3 played gives round 2.
    // An empty table also gives round 0.
    const auto rows_of = tournament::group_table_rows(*record);
    const std::size_t round =
        rows_of.empty() ? 0 : static_cast<std::size_t>(std::clamp<std::int32_t>(rows_of.front().played, 1, 12) - 1);
    // The cap holds the search in place_of to kGroupMaxTeams positions, even if the record claims
    // more teams.
    const std::size_t count = std::min(tournament::group_team_count(*record), tournament::kGroupMaxTeams);
    // Turns a nation number back into its position in the record, because group_result is
    // addressed by positions and not by nations. A nation that is not among the counted teams
    // gives nullopt.
    const auto place_of = [&](std::uint16_t nation) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < count; ++i) {
            if (tournament::group_team_at(*record, i) == nation) return i;
        }
        return std::nullopt;
    };

    std::vector<widget::TableRow> rows;
    // Match rows have four cells and table rows eight, yet both stand in the same control, so each
    // match row carries these stops itself.
    const std::vector<std::uint32_t> match_stops = {column_word(3, ColumnAlign::left, 0), column_word(130, ColumnAlign::left, 0),
                                                    column_word(245, kRight, 44), column_word(290, ColumnAlign::left, 0)};
    for (std::size_t m = 0; m < 3; ++m) {
        // A pairing the record does not hold names no match: it shows no row.
        const auto pairing = tournament::group_pairing(*record, round, m);
        if (!pairing) continue;
        const std::uint16_t home = tournament::group_team_at(*record, pairing->first);
        const std::uint16_t away = tournament::group_team_at(*record, pairing->second);
        const auto home_place = place_of(home);
        const auto away_place = place_of(away);
        std::string text;
        // If either side has no valid position, the result is not read at all and the pair counts
        // as not played. The match still appears, without a score.
        const auto result = home_place && away_place ? tournament::group_result(*record, *home_place, *away_place)
                                                     : std::pair<std::uint8_t, std::uint8_t>{tournament::kNotPlayed, 0};
        // Only the first number carries the not-played mark; the second has no meaning when it is
        // set.
        if (result.first != tournament::kNotPlayed) {
            text = fmt::format("{}\t- {}\t{}\t:{}", name(home), name(away), result.first, result.second);
        } else {
            text = fmt::format("{}\t- {}", name(home), name(away));
        }
        widget::TableRow row = country_pages_row(std::move(text), marked(home) || marked(away));
        row.column_words = match_stops;
        rows.push_back(std::move(row));
    }
    for (std::size_t i = 0; i < rows_of.size(); ++i) {
        const auto& r = rows_of[i];
        // The difference is signed: 3 goals for and 5 against must show as -2.
        const auto difference = static_cast<std::int16_t>(r.goals_for - r.goals_against);
        rows.push_back(country_pages_row(fmt::format("{}.\t{}\t{}\t{}\t{}\t{}\t:\t{}", i + 1, name(r.nation), r.played,
                                                     r.points, difference, r.goals_for, r.goals_against),
                                         marked(r.nation)));
    }
    const std::array<std::uint32_t, 8> table = {
        column_word(0, kRight, 25),   column_word(30, ColumnAlign::left, 0),        column_word(180, kRight, 30),
        column_word(215, kRight, 30), column_word(250, kRight, 35), column_word(285, kRight, 35),
        column_word(322, ColumnAlign::left, 0),       column_word(327, ColumnAlign::left, 0)};
    // The pairings and the table are one list of rows, so they scroll together under the same
    // first_row.
    show_table(first_row, view, context.dialog_template, table, std::move(rows));
    return true;
}

bool results_frequency_page(const StatisticsState& screen, ScreenContext& context, View& view) {
    // The bound check on selection must stay in this condition, ahead of the read of
    // leagues[selection] below; it also covers an empty league list.
    if (!context.state.game || !context.state.world || screen.selection >= screen.leagues.size()) return false;
    const World& world = *context.state.world;
    const Game& game = context.game;
    const LeagueKey league = screen.leagues[screen.selection];
    const std::array<std::uint32_t, 4> heading = {column_word(0, kRight, 25), column_word(50, kCentred, 50),
                                                  column_word(110, kCentred, 70),
                                                  column_word(180, kCentred, 70)};
    table_fill(view, context.dialog_template, game.text(kFrequencyHeading), heading);
    std::vector<widget::TableRow> rows;
    const auto cells = qz::statistics::slot_count_cells(world, league.country, league.level);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto& c = cells[i];
        // The row and column numbers of a cell are set around a colon like a score: row 2 and
        // column 1 in first place begin as "1.", "2", ":", "1". The cell's value and its count
        // follow.
        rows.push_back(country_pages_row(
            fmt::format("{}.\t{}\t:\t{}\t{}\t{}", i + 1, c.row, c.column, static_cast<std::int16_t>(c.value), c.count), false));
    }
    const std::array<std::uint32_t, 6> table = {column_word(0, kRight, 25),  column_word(55, kRight, 20),
                                                column_word(77, ColumnAlign::left, 0),       column_word(80, ColumnAlign::left, 0),
                                                column_word(120, kRight, 35), column_word(180, kRight, 40)};
    show_table(screen.first_row, view, context.dialog_template, table, std::move(rows));
    return true;
}

// The keys must match the pair under which the dialog looks a page up. Assigning to an existing
// key replaces its page, so the call to add_season_list_pages stands in a sequence where later
// entries win. The lambdas capture nothing and read first_row and selection at each call, so
// scrolling and selecting need no new registration.
void add_country_pages(PageTable& pages) {
    pages[{4, 40}] = [](StatisticsState& s, ScreenContext& context, View& view, std::int32_t) {
        return country_results_page(s.first_row, s.selection, context, view);
    };
    add_season_list_pages(pages);
    pages[{4, 33}] = [](StatisticsState& s, ScreenContext& context, View& view, std::int32_t) {
        return country_club_values_page(s.first_row, s.selection, context, view);
    };
    pages[{4, 51}] = [](StatisticsState& s, ScreenContext& context, View& view, std::int32_t) {
        return country_top_list_page(s.first_row, s.selection, context, view);
    };
    pages[{3, 9}] = [](StatisticsState& s, ScreenContext& context, View& view, std::int32_t) {
        return tournament_groups_page(s.first_row, s.selection, context, view);
    };
    // The ranking covers all listed nations at once, so the selection is not passed on.
    pages[{3, 19}] = [](StatisticsState& s, ScreenContext& context, View& view, std::int32_t) {
        return european_ranking_page(s.first_row, context, view);
    };
}

}  // namespace qz::screens::statistics
