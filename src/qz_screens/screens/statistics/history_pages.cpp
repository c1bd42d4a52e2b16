/*
 * Builds the league, country and club history pages of the statistics dialog and enters them in
 * its page table under category and kind. A table page sends the heading to `table_fill`, collects
 * one tab-separated text per row and passes the rows with their column stops to `show_table`; the
 * two eleven pages pass their places to `lineup_page` instead. League pages read `selection` as an
 * index into `leagues`, while the pages with a `view_index` read it as a choice of country. The
 * checks made here come before the first drawing call, so a page refused by them leaves the view
 * as it was. The cells of a row must match the stops of its page, so a change to a format string
 * needs the same change to the stops.
 */
#include "qz_screens/screens/statistics/history_pages.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "qz_core/statistics/country_lists.hpp"
#include "qz_core/statistics/global_lists.hpp"
#include "qz_core/statistics/league_history.hpp"
#include "qz_core/statistics/match_lists.hpp"
#include "qz_core/statistics/slot_records.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/statistics/country_pages.hpp"
#include "qz_screens/screens/statistics/lineup.hpp"
#include "qz_screens/screens/statistics/row_texts.hpp"
#include "qz_screens/screens/statistics/statistics.hpp"
#include "qz_screens/screens/statistics/table_rows.hpp"
#include "qz_screens/screens/statistics/value_rows.hpp"

namespace qz::screens::statistics {
namespace {

// Short names for the alignments, which keep the column tables below readable. Each `column_word`
// takes a position, an alignment and a width.
constexpr auto kHistoryPagesC = ColumnAlign::centre;
constexpr auto kHistoryPagesR = ColumnAlign::right;
constexpr auto kHistoryPagesL = ColumnAlign::left;

// Text colours of a row: red for the managed club, black for everything else.
constexpr Rgb kHistoryPagesBlack{0, 0, 0};
constexpr Rgb kHistoryPagesRed{255, 0, 0};

// Builds a row with text and colour and leaves the other fields at their defaults. Callers that
// need a marker or their own columns set them on the returned row before pushing it.
widget::TableRow history_pages_row(std::string text, bool red = false) {
    widget::TableRow row;
    row.text = std::move(text);
    row.text_colour = red ? kHistoryPagesRed : kHistoryPagesBlack;
    return row;
}

// Tells whether a row belongs to the managed club. Country and club number must both agree: with
// country 5, club 3 active, a row for country 6, club 3 stays black. Without an active club no row
// matches.
bool history_pages_is(const std::optional<ClubKey>& active, std::uint16_t country, std::uint16_t club) {
    return active && active->country == country && active->club == club;
}

// The league the selector points at; none without a world or past the list.
std::optional<LeagueKey> history_pages_league(const StatisticsState& screen, const ScreenContext& context) {
    // The size check also covers an empty list, where even selection 0 is refused. A result
    // implies that the world is set, and the league pages rely on that when they dereference
    // `context.state.world` without a test of their own.
    if (!context.state.world || screen.selection >= screen.leagues.size()) return std::nullopt;
    return screen.leagues[screen.selection];
}

// Sets the `centre_limit` of the dialog's table. The pages that use it call it after `show_table`,
// as their last step.
void history_pages_centre(View& view, const ScreenContext& context, std::int32_t limit) {
    // Without a table state under `kTableId` the limit is silently dropped; the page still counts
    // as built.
    if (auto* table = screen::control_state<widget::Table>(context.dialog_template, view, kTableId)) {
        table->centre_limit = limit;
    }
}

// Name of a nation from the base data, or an empty text while no base data is loaded, so that a
// row keeps its cell and the columns after it stay in place.
std::string history_pages_nation(const Game& game, std::uint16_t nation) {
    const BaseData* base = game.base().get();
    return base != nullptr ? std::string(base->nation_name(nation)) : std::string();
}

}  // namespace

// Final table of the chosen league `offset` seasons back. The stored seasons are addressed the
// other way round: offset 0 asks for index 9 and offset 9 for index 0. Offsets above 9 have to be
// refused first, because 9 - 10 cast to 16 unsigned bits would ask for index 65535.
bool league_history_page(StatisticsState& screen, ScreenContext& context, View& view, std::uint16_t offset) {
    const auto league = history_pages_league(screen, context);
    if (!league || offset > 9) return false;
    const World& world = *context.state.world;
    const auto history = ::qz::statistics::league_history(world, static_cast<std::int16_t>(league->country),
                                                          league->level, static_cast<std::uint16_t>(9 - offset));
    // No stored table for that season means no page. The test stands before `table_fill`, so the
    // heading is not replaced for a page that has no rows.
    if (!history) return false;
    // Five headings stand over seven row columns: the last one, at 278 with width 40, spans goals
    // for, the colon and goals against.
    static constexpr std::array<std::uint32_t, 5> kHead = {
        column_word(0, kHistoryPagesC, 20), column_word(25, kHistoryPagesL, 0),
        column_word(207, kHistoryPagesC, 30), column_word(248, kHistoryPagesC, 30),
        column_word(278, kHistoryPagesC, 40)};
    table_fill(view, context.dialog_template, context.game.text(3014), kHead);
    const auto active = active_club_key(context);
    std::vector<widget::TableRow> rows;
    for (std::size_t p = 0; p < history->rows.size(); ++p) {
        const auto& r = history->rows[p];
        // The stored numbers are read as signed 16-bit values, so a stored 65533 is shown as -3.
        const auto points = static_cast<std::int16_t>(r.points);
        const auto goals_for = static_cast<std::int16_t>(r.goals_for);
        const auto goals_against = static_cast<std::int16_t>(r.goals_against);
        // The difference is cut to 16 bits and then read as signed: 30 goals for and 45 against
        // give 65521, which is shown as -15.
        const auto difference = static_cast<std::int16_t>(static_cast<std::uint16_t>(r.goals_for - r.goals_against));
        widget::TableRow row = history_pages_row(
            fmt::format("{}.\t{}\t{}\t{}\t{}\t:\t{}", p + 1,
                        context.game.club_name(static_cast<std::uint8_t>(history->country), r.club, &world), points,
                        difference, goals_for, goals_against),
            history_pages_is(active, history->country, r.club));
        // The marker list may be shorter than the table, so the index is checked first. A negative
        // marker means that the place has none, and it must be sorted out before the cast to
        // unsigned, which would turn -1 into 65535. A marker for which `zone_colour` has no colour
        // leaves the row plain as well.
        if (p < history->markers.size() && history->markers[p] >= 0) {
            if (const auto colour = zone_colour(static_cast<std::uint16_t>(history->markers[p]))) {
                row.marker = 255;
                row.marker_colour = *colour;
            }
        }
        rows.push_back(std::move(row));
    }
    // One stop per cell of the row text: place, club, points, difference, goals for, colon, goals
    // against. Goals for end at 300 and goals against start at 305, which sets the two numbers
    // closely around the colon at 302.
    static constexpr std::array<std::uint32_t, 7> kStops = {
        column_word(0, kHistoryPagesR, 20), column_word(25, kHistoryPagesL, 0),
        column_word(200, kHistoryPagesR, 30), column_word(240, kHistoryPagesR, 30),
        column_word(275, kHistoryPagesR, 25), column_word(302, kHistoryPagesL, 0),
        column_word(305, kHistoryPagesL, 0)};
    show_table(screen.first_row, view, context.dialog_template, kStops, std::move(rows));
    return true;
}

// Eleven of the season for the chosen league, drawn as a line-up under text 2975 instead of as a
// table.
bool season_team_page(StatisticsState& screen, ScreenContext& context, View& view) {
    const auto league = history_pages_league(screen, context);
    if (!league) return false;
    const auto places = ::qz::statistics::slot_season_records(*context.state.world,
                                                              static_cast<std::int16_t>(league->country), league->level);
    // Starts out zeroed, so places that the records do not fill reach `lineup_page` as zeros. The
    // loop below copies by index and has no limit of its own: `slot_season_records` must not give
    // more than eleven places.
    std::array<LineupPlace, 11> shown{};
    for (std::size_t i = 0; i < places.size(); ++i) shown[i] = {places[i].player, places[i].club, 0, 0, 0};
    return lineup_page(context, view, 2975, static_cast<std::uint8_t>(league->country), shown);
}

// Clubs of the chosen league with a total and six counters each. `second_group` switches the list,
// the total and the counters together; all three must get the same flag, or the total would not
// belong to the counters beside it.
bool club_counters_page(StatisticsState& screen, ScreenContext& context, View& view, bool second_group) {
    const auto league = history_pages_league(screen, context);
    if (!league) return false;
    const World& world = *context.state.world;
    static constexpr std::array<std::uint32_t, 9> kHead = {
        column_word(0, kHistoryPagesR, 25),    column_word(30, kHistoryPagesL, 0),
        column_word(190, kHistoryPagesC, 35),  column_word(225, kHistoryPagesC, 35),
        column_word(260, kHistoryPagesC, 35),  column_word(295, kHistoryPagesC, 35),
        column_word(330, kHistoryPagesC, 35),  column_word(365, kHistoryPagesC, 35),
        column_word(400, kHistoryPagesC, 35)};
    table_fill(view, context.dialog_template, context.game.text(4748), kHead);
    const auto active = active_club_key(context);
    std::vector<widget::TableRow> rows;
    // The rows keep the order of this list, and the place is simply the index plus one.
    const auto list = ::qz::statistics::slot_list_aed340(world, static_cast<std::int16_t>(league->country),
                                                         league->level, second_group);
    for (std::size_t p = 0; p < list.size(); ++p) {
        const auto& r = list[p];
        std::string text = fmt::format("{}.\t{}\t{}", p + 1,
                                       context.game.club_name(static_cast<std::uint8_t>(r.country),
                                                              static_cast<std::int16_t>(r.club), &world),
                                       ::qz::statistics::counter_total(r, second_group));
        // The counters of a record lie in two blocks of six: 0 to 5 for the first group, 6 to 11
        // for the second. With `second_group` set, column c = 2 reads counter 8. A record
        // therefore needs at least twelve counters.
        for (std::size_t c = 0; c < 6; ++c) text += fmt::format("\t{}", r.counters[(second_group ? 6 : 0) + c]);
        rows.push_back(history_pages_row(std::move(text), history_pages_is(active, r.country, r.club)));
    }
    // Nine stops for place, club, total and six counters. The numbers are right-aligned inside
    // their centred headings: the total has its heading from 190 to 225 and its right edge at 215.
    static constexpr std::array<std::uint32_t, 9> kStops = {
        column_word(0, kHistoryPagesR, 25),   column_word(30, kHistoryPagesL, 0),
        column_word(195, kHistoryPagesR, 20), column_word(230, kHistoryPagesR, 20),
        column_word(265, kHistoryPagesR, 20), column_word(300, kHistoryPagesR, 20),
        column_word(335, kHistoryPagesR, 20), column_word(370, kHistoryPagesR, 20),
        column_word(405, kHistoryPagesR, 20)};
    show_table(screen.first_row, view, context.dialog_template, kStops, std::move(rows));
    return true;
}

// Names of the chosen league with their club and one value, from one of two lists. `second_list`
// selects the list and its heading text together. The page is registered under two categories, so
// a change here shows in both.
bool slot_names_page(StatisticsState& screen, ScreenContext& context, View& view, bool second_list) {
    const auto league = history_pages_league(screen, context);
    if (!league) return false;
    const World& world = *context.state.world;
    static constexpr std::array<std::uint32_t, 4> kHead = {
        column_word(0, kHistoryPagesR, 25), column_word(30, kHistoryPagesL, 0),
        column_word(160, kHistoryPagesL, 0), column_word(270, kHistoryPagesC, 110)};
    table_fill(view, context.dialog_template, context.game.text(second_list ? 4754 : 4745), kHead);
    const auto active = active_club_key(context);
    std::vector<widget::TableRow> rows;
    const auto entries = ::qz::statistics::slot_lists_ee380(world, static_cast<std::int16_t>(league->country),
                                                            league->level, second_list);
    for (std::size_t p = 0; p < entries.size(); ++p) {
        const auto& e = entries[p];
        // The name comes from the world's name table through `lookups::name`, the club from its
        // country and number. The row turns red when the entry's club is the managed one.
        rows.push_back(history_pages_row(
            fmt::format("{}.\t{}\t{}\t{}", p + 1, lookups::name(world, e.name),
                        context.game.club_name(e.country, static_cast<std::int16_t>(e.club), &world),
                        static_cast<std::int16_t>(e.value)),
            history_pages_is(active, e.country, e.club)));
    }
    static constexpr std::array<std::uint32_t, 4> kStops = {
        column_word(0, kHistoryPagesR, 25), column_word(30, kHistoryPagesL, 0),
        column_word(150, kHistoryPagesL, 0), column_word(310, kHistoryPagesR, 20)};
    show_table(screen.first_row, view, context.dialog_template, kStops, std::move(rows));
    // The centre limit follows the progress of the season: one more than the matchdays played, so
    // 12 played give 13. A negative count is raised to 0 first, and without a league block the
    // start value 1 stays, so the limit is never below 1.
    std::int32_t centre = 1;
    if (const auto block = league_blocks::league_block(world, league->country, league->level)) {
        centre = std::max(block->matchdays_played(), 0) + 1;
    }
    history_pages_centre(view, context, centre);
    return true;
}

// Ranking of the countries by coefficient, with one column per season label. The rows carry no
// club, so none of them is ever red.
bool country_ranking_page(std::size_t first_row, ScreenContext& context, View& view) {
    if (!context.state.world) return false;
    const World& world = *context.state.world;
    // The heading is put together here because its season labels depend on the current season
    // year; text 3017 supplies the fixed part in front of them.
    std::string heading = context.game.text(3017);
    const auto labels = collect_season_labels(world.globals.season_year());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // The heading separates its labels with the two characters backslash and t, while the row
        // texts below use a real tab; the two forms are not the same string. The first label gets
        // no separator and follows text 3017 directly.
        if (i != 0) heading += "\\t";
        heading += labels[i];
    }
    static constexpr std::array<std::uint32_t, 9> kHead = {
        column_word(0, kHistoryPagesR, 25),   column_word(30, kHistoryPagesL, 0),
        column_word(138, kHistoryPagesR, 40), column_word(190, kHistoryPagesR, 40),
        column_word(230, kHistoryPagesR, 40), column_word(270, kHistoryPagesR, 40),
        column_word(310, kHistoryPagesR, 40), column_word(350, kHistoryPagesR, 40),
        column_word(400, kHistoryPagesR, 40)};
    table_fill(view, context.dialog_template, std::move(heading), kHead);
    std::vector<widget::TableRow> rows;
    const auto coefficients = ::qz::statistics::country_coefficients(world);
    for (std::size_t p = 0; p < coefficients.size(); ++p) {
        std::string text = fmt::format("{}.\t{}", p + 1, history_pages_nation(context.game, coefficients[p].nation));
        // Every value adds a tab and a number with two decimals, so the row has as many cells as
        // the record has values, plus place and nation. The nine stops leave room for seven
        // values.
        for (const float v : coefficients[p].values) {
            text += '\t';
            text += float_text(v, 2);
        }
        rows.push_back(history_pages_row(std::move(text)));
    }
    static constexpr std::array<std::uint32_t, 9> kStops = {
        column_word(0, kHistoryPagesR, 25),   column_word(30, kHistoryPagesL, 0),
        column_word(140, kHistoryPagesR, 40), column_word(190, kHistoryPagesR, 40),
        column_word(230, kHistoryPagesR, 40), column_word(270, kHistoryPagesR, 40),
        column_word(310, kHistoryPagesR, 40), column_word(350, kHistoryPagesR, 40),
        column_word(400, kHistoryPagesR, 40)};
    show_table(first_row, view, context.dialog_template, kStops, std::move(rows));
    return true;
}

// All-time eleven of a country, drawn like the season's eleven but under text 2976 and with the
// shirt data of the record: `number` is passed along as the fourth field of each place. It depends
// on the country choice, not on the league list.
bool alltime_eleven_page(std::size_t view_index, ScreenContext& context, View& view) {
    if (!context.state.world) return false;
    const std::uint16_t country = country_pages_chosen_country(*context.state.world, view_index);
    const auto places = ::qz::statistics::country_records(*context.state.world, country);
    // The same rule as for the season's eleven applies: unused places stay zeroed, and
    // `country_records` must not give more than eleven.
    std::array<LineupPlace, 11> shown{};
    for (std::size_t i = 0; i < places.size(); ++i) shown[i] = {places[i].player, places[i].club, 1, places[i].number, 0};
    return lineup_page(context, view, 2976, static_cast<std::uint8_t>(country), shown);
}

// Ranking of the clubs with two-decimal values, at most 25 rows. The managed club stands in red.
bool club_ranking_page(std::size_t first_row, ScreenContext& context, View& view) {
    if (!context.state.world) return false;
    const World& world = *context.state.world;
    static constexpr std::array<std::uint32_t, 6> kHead = {
        column_word(0, kHistoryPagesR, 20),   column_word(30, kHistoryPagesL, 0),
        column_word(185, kHistoryPagesC, 40), column_word(245, kHistoryPagesC, 40),
        column_word(295, kHistoryPagesC, 40), column_word(350, kHistoryPagesC, 40)};
    table_fill(view, context.dialog_template, context.game.text(4717), kHead);
    const auto active = active_club_key(context);
    std::vector<widget::TableRow> rows;
    for (const auto& r : ::qz::statistics::rows_b080d8(world)) {
        // The list ends at its first entry with country 0, even when filled entries follow. The
        // size test comes before the row is built, so the 25th row is still added and the 26th
        // entry stops the loop.
        if (rows.size() >= 25 || r.country == 0) break;
        std::string text = fmt::format("{}.\t{}", rows.size() + 1,
                                       context.game.club_name(r.country, static_cast<std::int16_t>(r.club), &world));
        for (const float v : r.values) {
            text += '\t';
            text += float_text(v, 2);
        }
        rows.push_back(history_pages_row(std::move(text), history_pages_is(active, r.country, r.club)));
    }
    static constexpr std::array<std::uint32_t, 6> kStops = {
        column_word(0, kHistoryPagesR, 20),   column_word(30, kHistoryPagesL, 0),
        column_word(200, kHistoryPagesR, 20), column_word(250, kHistoryPagesR, 30),
        column_word(300, kHistoryPagesR, 30), column_word(350, kHistoryPagesR, 30)};
    show_table(first_row, view, context.dialog_template, kStops, std::move(rows));
    // The limit equals the largest number of rows the loop above can add.
    history_pages_centre(view, context, 25);
    return true;
}

// One of two club tables of the main country. `second_table` chooses the order, the heading, the
// columns and the form of the place number, so the four column tables below have to be kept in
// matching pairs: `kHeadA` with `kStopsA`, `kHeadB` with `kStopsB`.
bool club_values_page(std::size_t first_row, ScreenContext& context, View& view, bool second_table) {
    if (!context.state.world) return false;
    const World& world = *context.state.world;
    // The first table has six columns, which leaves four for values after place and club; the
    // second has seven and leaves five.
    static constexpr std::array<std::uint32_t, 6> kHeadA = {
        column_word(0, kHistoryPagesR, 25),   column_word(40, kHistoryPagesL, 0),
        column_word(200, kHistoryPagesC, 50), column_word(250, kHistoryPagesC, 40),
        column_word(290, kHistoryPagesC, 40), column_word(330, kHistoryPagesC, 40)};
    static constexpr std::array<std::uint32_t, 7> kHeadB = {
        column_word(0, kHistoryPagesR, 25),   column_word(40, kHistoryPagesL, 0),
        column_word(180, kHistoryPagesC, 60), column_word(240, kHistoryPagesC, 50),
        column_word(290, kHistoryPagesC, 50), column_word(340, kHistoryPagesC, 50),
        column_word(390, kHistoryPagesC, 50)};
    static constexpr std::array<std::uint32_t, 6> kStopsA = {
        column_word(0, kHistoryPagesR, 25),   column_word(40, kHistoryPagesL, 0),
        column_word(200, kHistoryPagesR, 30), column_word(250, kHistoryPagesR, 30),
        column_word(290, kHistoryPagesR, 30), column_word(330, kHistoryPagesR, 30)};
    static constexpr std::array<std::uint32_t, 7> kStopsB = {
        column_word(0, kHistoryPagesR, 25),   column_word(40, kHistoryPagesL, 0),
        column_word(180, kHistoryPagesR, 35), column_word(240, kHistoryPagesR, 30),
        column_word(290, kHistoryPagesR, 30), column_word(340, kHistoryPagesR, 30),
        column_word(390, kHistoryPagesR, 30)};
    if (second_table) {
        table_fill(view, context.dialog_template, context.game.text(4756), kHeadB);
    } else {
        table_fill(view, context.dialog_template, context.game.text(4755), kHeadA);
    }
    // The entries are named by club number alone, so the country has to be supplied: it is the
    // main country for every row.
    const auto main = static_cast<std::uint8_t>(world.globals.main_country());
    std::vector<widget::TableRow> rows;
    const auto table = ::qz::statistics::team_ranking_order(world, second_table);
    for (std::size_t p = 0; p < table.size(); ++p) {
        // The second table writes the place as "1.", the first one as "1". The values follow as
        // whole numbers, one cell for each.
        std::string text = fmt::format("{}{}\t{}", p + 1, second_table ? "." : "",
                                       context.game.club_name(main, static_cast<std::int16_t>(table[p].club), &world));
        for (const std::int16_t v : table[p].values) text += fmt::format("\t{}", v);
        rows.push_back(history_pages_row(std::move(text)));
    }
    if (second_table) {
        show_table(first_row, view, context.dialog_template, kStopsB, std::move(rows));
    } else {
        show_table(first_row, view, context.dialog_template, kStopsA, std::move(rows));
    }
    return true;
}

// Matches stored for the chosen country, one row per entry with the season in front. Each record
// is turned into a `CupMatch` so that `match_row_text` can write it in the same form as on the cup
// pages.
bool country_matches_page(std::size_t first_row, std::size_t view_index, ScreenContext& context, View& view) {
    if (!context.state.world) return false;
    const World& world = *context.state.world;
    const std::uint16_t country = country_pages_chosen_country(world, view_index);
    // Country 28 gets a heading with a fourth column, at 360 to 420. The rows below are built the
    // same way for every country and share one set of stops.
    if (country == 28) {
        static constexpr std::array<std::uint32_t, 4> kHead28 = {
            column_word(0, kHistoryPagesL, 60), column_word(60, kHistoryPagesC, 240),
            column_word(310, kHistoryPagesC, 50), column_word(360, kHistoryPagesC, 60)};
        table_fill(view, context.dialog_template, context.game.text(3029), kHead28);
    } else {
        static constexpr std::array<std::uint32_t, 3> kHead = {column_word(0, kHistoryPagesL, 60),
                                                               column_word(60, kHistoryPagesC, 240),
                                                               column_word(300, kHistoryPagesC, 85)};
        table_fill(view, context.dialog_template, context.game.text(3030), kHead);
    }
    std::vector<widget::TableRow> rows;
    for (const auto& r : ::qz::statistics::country_list_54360(world, country)) {
        ::qz::statistics::CupMatch match{};
        // The match is value-initialised anew for each record, so a leg or mark of the row before
        // cannot carry over. A leg is filled in only if the record flags it; a record without a
        // result therefore differs from one that ended 0:0.
        match.first_club = r.first_club;
        match.second_club = r.second_club;
        match.first_country = r.first_country;
        match.second_country = r.second_country;
        if (r.result) match.first_leg = ::qz::statistics::Leg{r.first_goals, r.second_goals};
        if (r.second_pair) match.second_leg = ::qz::statistics::Leg{r.second_pair_first, r.second_pair_second};
        match.mark_1890 = r.mark_1;
        match.mark_1889 = r.mark_2;
        rows.push_back(history_pages_row(fmt::format("{}\t{}", static_cast<std::int16_t>(r.season),
                                                     match_row_text(context.game, world, match))));
    }
    // The first stop is for the season; the other ten are for the cells that `match_row_text`
    // returns. A change to the cells of that function has to be followed here.
    static constexpr std::array<std::uint32_t, 11> kStops = {
        column_word(0, kHistoryPagesL, 0),    column_word(60, kHistoryPagesL, 0),
        column_word(180, kHistoryPagesL, 0),  column_word(185, kHistoryPagesL, 0),
        column_word(315, kHistoryPagesR, 20), column_word(337, kHistoryPagesL, 0),
        column_word(342, kHistoryPagesL, 0),  column_word(365, kHistoryPagesR, 20),
        column_word(387, kHistoryPagesL, 0),  column_word(392, kHistoryPagesL, 0),
        column_word(415, kHistoryPagesL, 0)};
    show_table(first_row, view, context.dialog_template, kStops, std::move(rows));
    return true;
}

// Matches of the last three seasons from one of two lists, with the nation and the pairing. The
// club with more goals is always written first, whatever its side in the record.
bool club_matches_page(std::size_t first_row, ScreenContext& context, View& view, bool second_list) {
    if (!context.state.world) return false;
    const World& world = *context.state.world;
    static constexpr std::array<std::uint32_t, 5> kHead = {
        column_word(0, kHistoryPagesL, 0), column_word(40, kHistoryPagesL, 0),
        column_word(130, kHistoryPagesL, 0), column_word(230, kHistoryPagesL, 0),
        column_word(320, kHistoryPagesR, 50)};
    table_fill(view, context.dialog_template, context.game.text(3485), kHead);
    std::vector<widget::TableRow> rows;
    for (const auto& r : ::qz::statistics::last_three_seasons(world, second_list)) {
        // Goals are taken as 0:0 if there is no result, so the comparison below has defined
        // values; the score cell still tells the two cases apart.
        const std::uint8_t a = r.result ? r.first_goals : 0;
        const std::uint8_t b = r.result ? r.second_goals : 0;
        const std::string first = context.game.club_name(r.first_country, static_cast<std::int16_t>(r.first_club), &world);
        const std::string second =
            context.game.club_name(r.second_country, static_cast<std::int16_t>(r.second_club), &world);
        // A first club that does not have more goals is written second. A record of 1:3 becomes
        // second club, first club, 3:1. A level result, or none, puts the second club in front as
        // well, and the score is turned round by the same flag so that the goals stay with their
        // club.
        const bool first_won = a > b;
        const std::string pairing = first_won ? first + "\t-\t" + second : second + "\t-\t" + first;
        // A missing result still needs its tab: the score takes up two cells, and without the tab
        // the mark would slip one column to the left.
        std::string score = "\t";
        if (r.result) score = first_won ? fmt::format("{}\t:{}", a, b) : fmt::format("{}\t:{}", b, a);
        // At most one mark is shown, and `mark_1` takes precedence if both are set. Without a mark
        // a blank fills the last cell.
        const std::string mark = r.mark_1 ? context.game.text(1890) : r.mark_2 ? context.game.text(1889) : " ";
        rows.push_back(history_pages_row(fmt::format("{}\t{}\t{}\t{}\t{}", static_cast<std::int16_t>(r.season),
                                                     history_pages_nation(context.game, r.nation), pairing, score, mark)));
    }
    // Eight stops: season, nation, first name, dash, second name, the two halves of the score and
    // the mark. The colon belongs to the second half, so the goals before it end at 348 and the
    // colon starts at 350.
    static constexpr std::array<std::uint32_t, 8> kStops = {
        column_word(0, kHistoryPagesL, 0),    column_word(40, kHistoryPagesL, 0),
        column_word(130, kHistoryPagesL, 0),  column_word(225, kHistoryPagesL, 0),
        column_word(230, kHistoryPagesL, 0),  column_word(330, kHistoryPagesR, 18),
        column_word(350, kHistoryPagesL, 0),  column_word(365, kHistoryPagesL, 0)};
    show_table(first_row, view, context.dialog_template, kStops, std::move(rows));
    return true;
}

// All-time table of the chosen country. `kind` selects the stored table, and `per_game` changes
// the sorting, the points column, the heading and the stops. The two are independent parameters,
// though the page table below combines `per_game` with kind 0 alone.
bool alltime_table_page(std::size_t first_row, std::size_t view_index, ScreenContext& context, View& view,
                        std::uint8_t kind, bool per_game) {
    if (!context.state.world) return false;
    const World& world = *context.state.world;
    const std::uint16_t country = country_pages_chosen_country(world, view_index);
    static constexpr std::array<std::uint32_t, 6> kHead = {
        column_word(0, kHistoryPagesR, 25),   column_word(30, kHistoryPagesL, 0),
        column_word(205, kHistoryPagesC, 40), column_word(245, kHistoryPagesC, 50),
        column_word(295, kHistoryPagesC, 40), column_word(338, kHistoryPagesC, 50)};
    static constexpr std::array<std::uint32_t, 6> kHeadPerGame = {
        column_word(0, kHistoryPagesC, 25),   column_word(30, kHistoryPagesL, 0),
        column_word(210, kHistoryPagesC, 40), column_word(250, kHistoryPagesC, 55),
        column_word(310, kHistoryPagesC, 34), column_word(350, kHistoryPagesC, 40)};
    static constexpr std::array<std::uint32_t, 8> kStops = {
        column_word(0, kHistoryPagesR, 25),   column_word(30, kHistoryPagesL, 0),
        column_word(200, kHistoryPagesR, 40), column_word(245, kHistoryPagesR, 40),
        column_word(290, kHistoryPagesR, 35), column_word(325, kHistoryPagesR, 35),
        column_word(362, kHistoryPagesL, 0),  column_word(367, kHistoryPagesL, 0)};
    static constexpr std::array<std::uint32_t, 8> kStopsPerGame = {
        column_word(0, kHistoryPagesR, 25),   column_word(30, kHistoryPagesL, 0),
        column_word(200, kHistoryPagesR, 40), column_word(245, kHistoryPagesR, 50),
        column_word(300, kHistoryPagesR, 35), column_word(335, kHistoryPagesR, 35),
        column_word(372, kHistoryPagesL, 0),  column_word(375, kHistoryPagesL, 0)};
    table_fill(view, context.dialog_template, context.game.text(per_game ? 3023 : 3022),
               per_game ? std::span<const std::uint32_t>(kHeadPerGame) : std::span<const std::uint32_t>(kHead));
    auto table = ::qz::statistics::alltime_table(world, country, kind);
    // Sorting has to come before the rows are built, because the place number is taken from the
    // row count and not from the record.
    if (per_game) {
        ::qz::statistics::sort_alltime_rows_per_game(table);
    } else {
        ::qz::statistics::sort_alltime_rows(table);
    }
    const auto active = active_club_key(context);
    std::vector<widget::TableRow> rows;
    for (const auto& r : table) {
        // Clubs without a match are left out, which also keeps the division by `played` below from
        // dividing by zero. Since the place is `rows.size() + 1`, a skipped club leaves no gap in
        // the numbering.
        if (r.played == 0) continue;
        // The cast to double keeps the fraction: 45 points from 30 matches give 1.5, where an
        // integer division would give 1.
        const std::string points = per_game ? float_text(static_cast<double>(r.points) / r.played, 2) : std::to_string(r.points);
        // The goal difference is worked out in 64 signed bits, so 40 goals for and 52 against give
        // -12 and not a wrapped unsigned number.
        rows.push_back(history_pages_row(
            fmt::format("{}.\t{}\t{}\t{}\t{}\t{}\t:\t{}", rows.size() + 1,
                        context.game.club_name(static_cast<std::uint8_t>(country), static_cast<std::int16_t>(r.club), &world),
                        r.played, points, std::int64_t{r.goals_for} - r.goals_against, r.goals_for, r.goals_against),
            history_pages_is(active, country, r.club)));
    }
    // Two lines of notes close the full table of country 14. They are added after the loop, so
    // they take no place number.
    if (kind == 0 && !per_game && country == 14) {
        for (const std::uint16_t note : {std::uint16_t{5004}, std::uint16_t{5005}}) {
            widget::TableRow row = history_pages_row(context.game.text(note));
            // A note is one long text without tabs. It gets a single column of its own from the
            // left edge, because the table's first stop is a right-aligned column of width 25 made
            // for the place number.
            row.column_words = std::vector<std::uint32_t>{column_word(0, kHistoryPagesL, 0)};
            rows.push_back(std::move(row));
        }
    }
    show_table(first_row, view, context.dialog_template,
               per_game ? std::span<const std::uint32_t>(kStopsPerGame) : std::span<const std::uint32_t>(kStops),
               std::move(rows));
    return true;
}

// Holders of titles from one of two lists, in the order the list gives them: place, full name,
// number of titles and club. `second_list` selects the list and its heading together.
bool title_holders_page(std::size_t first_row, ScreenContext& context, View& view, bool second_list) {
    if (!context.state.world) return false;
    const World& world = *context.state.world;
    static constexpr std::array<std::uint32_t, 4> kHead = {
        column_word(0, kHistoryPagesR, 25), column_word(40, kHistoryPagesL, 0),
        column_word(200, kHistoryPagesC, 50), column_word(250, kHistoryPagesL, 0)};
    table_fill(view, context.dialog_template, context.game.text(second_list ? 4759 : 4758), kHead);
    std::vector<widget::TableRow> rows;
    const auto holders = ::qz::statistics::title_holders(world, second_list);
    for (std::size_t p = 0; p < holders.size(); ++p) {
        const auto& h = holders[p];
        rows.push_back(history_pages_row(fmt::format("{}\t{}\t{}\t{}", p + 1, text_pair(world, h.first_name, h.surname),
                                                     static_cast<std::int16_t>(h.titles),
                                                     context.game.club_name(h.country, static_cast<std::int16_t>(h.club), &world))));
    }
    static constexpr std::array<std::uint32_t, 4> kStops = {
        column_word(0, kHistoryPagesR, 25), column_word(40, kHistoryPagesL, 0),
        column_word(200, kHistoryPagesR, 30), column_word(250, kHistoryPagesL, 0)};
    show_table(first_row, view, context.dialog_template, kStops, std::move(rows));
    return true;
}

// Honours of the last three seasons. It reads the same records as `club_matches_page`, but
// `season_honour_rows` writes the rows.
bool season_records_page(std::size_t first_row, ScreenContext& context, View& view, bool second_list) {
    if (!context.state.world) return false;
    const World& world = *context.state.world;
    // One set of columns serves both the heading and the rows here, so a shift moves both.
    static constexpr std::array<std::uint32_t, 4> kStops = {
        column_word(0, kHistoryPagesL, 0), column_word(40, kHistoryPagesL, 0),
        column_word(160, kHistoryPagesL, 0), column_word(340, kHistoryPagesC, 50)};
    table_fill(view, context.dialog_template, context.game.text(3484), kStops);
    Rows rows;
    season_honour_rows(context.game, world, ::qz::statistics::last_three_seasons(world, second_list), rows);
    show_table(first_row, view, context.dialog_template, kStops, std::move(rows));
    return true;
}

// Stadium list for the chosen country. `view_index` 0 stands for the main country, and the values
// after it for the extra countries in their stored order. Any index beyond those shows the list
// that `history_page` gives when no country is chosen.
bool stadium_list_page(std::size_t first_row, std::size_t view_index, ScreenContext& context, View& view) {
    if (!context.state.world) return false;
    const World& world = *context.state.world;
    static constexpr std::array<std::uint32_t, 4> kHead = {
        column_word(0, kHistoryPagesL, 140), column_word(140, kHistoryPagesL, 90),
        column_word(240, kHistoryPagesC, 60), column_word(300, kHistoryPagesL, 120)};
    table_fill(view, context.dialog_template, context.game.text(2667), kHead);
    const std::int16_t extras = world.globals.extra_country_count();
    // The count is signed, so it is tested before the cast: -1 cast to `std::size_t` would be huge
    // and come out of `std::min` as `kMaxExtraCountries`. The upper limit keeps the index into
    // `extra_countries()` within that maximum.
    const std::size_t further = extras > 0 ? std::min<std::size_t>(static_cast<std::size_t>(extras), kMaxExtraCountries) : 0;
    const bool chosen = view_index <= further;
    std::uint64_t page = 0;
    if (chosen) {
        // With three extra countries, index 0 reads the main country, index 2 reads
        // `extra_countries()[1]`, and index 4 does not get here because `chosen` is false.
        const int country = view_index == 0 ? world.globals.main_country() : world.globals.extra_countries()[view_index - 1];
        // The country number is checked against its range before it is used for the slot lookup; a
        // number outside falls back to page 0.
        page = country >= 0 && country < kCountryCount ? world.countries.active_slot(country) : 0;
    }
    std::vector<ClubEntry> entries;
    // Repacks the records as `ClubEntry`, the form `stadium_rows` takes. The managed club is
    // passed there too, since the rows are not coloured in this function.
    for (const auto& e : ::qz::statistics::history_page(world, chosen, page)) {
        entries.push_back({static_cast<std::int32_t>(e.value), e.country, e.club});
    }
    static constexpr std::array<std::uint32_t, 4> kStops = {
        column_word(0, kHistoryPagesL, 140), column_word(140, kHistoryPagesL, 90),
        column_word(230, kHistoryPagesR, 60), column_word(300, kHistoryPagesL, 120)};
    show_table(first_row, view, context.dialog_template, kStops,
               stadium_rows(std::move(entries), world, context.game, active_club_key(context)));
    history_pages_centre(view, context, 20);
    return true;
}

// Squad of the managed club, most valuable player first. Besides the world it needs a running game
// and a club record, so it is refused while no club is managed.
bool squad_value_page(std::size_t first_row, ScreenContext& context, View& view) {
    if (!context.state.world || !context.state.game) return false;
    const Team* club = screen::active_club_record(context);
    if (club == nullptr) return false;
    const World& world = *context.state.world;
    static constexpr std::array<std::uint32_t, 8> kHead = {
        column_word(0, kHistoryPagesL, 140),   column_word(140, kHistoryPagesL, 30),
        column_word(165, kHistoryPagesC, 20),  column_word(190, kHistoryPagesC, 30),
        column_word(220, kHistoryPagesC, 80),  column_word(295, kHistoryPagesC, 80),
        column_word(370, kHistoryPagesC, 35),  column_word(405, kHistoryPagesC, 55)};
    table_fill(view, context.dialog_template, context.game.text(2643), kHead);
    // A copy of the squad list: the sorting below must not change the order kept in the club
    // itself.
    std::vector<std::uint16_t> ids = club->squad();
    // Value used for sorting. Id 0 and ids past the player list count as 0, which avoids a read
    // outside `players` and moves such entries behind all players with a value.
    const auto value = [&world](std::uint16_t id) -> std::uint32_t {
        return id != 0 && id < world.players.size() ? world.players[id].value_thousands() : 0;
    };
    // Moves an id left only past a strictly smaller value: equal values keep their squad order.
    for (std::size_t i = 1; i < ids.size(); ++i) {
        // Insertion sort, descending: values 300, 900, 600 become 900, 300, 600 after the first
        // step and 900, 600, 300 after the second. The test `j > 0` must stay in front, as `ids[j
        // - 1]` would otherwise be read before the start.
        for (std::size_t j = i; j > 0 && value(ids[j - 1]) < value(ids[j]); --j) std::swap(ids[j - 1], ids[j]);
    }
    const BaseData* base = context.game.base().get();
    // Borrows the ids from the base data instead of copying them, so the span is valid only while
    // that data lives. Without base data the span is empty and the rows are still built.
    const std::span<const std::uint16_t> traits =
        base != nullptr ? std::span<const std::uint16_t>(base->rules.screen_texts.ids_8a8550) : std::span<const std::uint16_t>();
    const PlayerRowContext rows_context{world, context.game, traits, player_row_stars(world), {}};
    static constexpr std::array<std::uint32_t, 8> kStops = {
        column_word(0, kHistoryPagesL, 140),   column_word(140, kHistoryPagesL, 30),
        column_word(165, kHistoryPagesC, 20),  column_word(180, kHistoryPagesR, 30),
        column_word(210, kHistoryPagesR, 80),  column_word(285, kHistoryPagesR, 80),
        column_word(365, kHistoryPagesR, 35),  column_word(430, kHistoryPagesL, 0)};
    show_table(first_row, view, context.dialog_template, kStops, collect_rows_c(rows_context, ids));
    return true;
}

// Named entries of the chosen country with their values. `named_value_rows` adds its rows to the
// list passed in, which is why `rows` is created empty here.
bool country_named_list_page(std::size_t first_row, std::size_t view_index, ScreenContext& context, View& view) {
    if (!context.state.world) return false;
    const World& world = *context.state.world;
    static constexpr std::array<std::uint32_t, 7> kHead = {
        column_word(0, kHistoryPagesR, 25),   column_word(40, kHistoryPagesL, 0),
        column_word(190, kHistoryPagesC, 50), column_word(240, kHistoryPagesC, 40),
        column_word(280, kHistoryPagesC, 40), column_word(320, kHistoryPagesC, 40),
        column_word(370, kHistoryPagesC, 60)};
    table_fill(view, context.dialog_template, context.game.text(4736), kHead);
    Rows rows;
    named_value_rows(::qz::statistics::country_block_af7450(world, country_pages_chosen_country(world, view_index)), 0,
                     rows);
    static constexpr std::array<std::uint32_t, 7> kStops = {
        column_word(0, kHistoryPagesR, 25),   column_word(40, kHistoryPagesL, 0),
        column_word(190, kHistoryPagesR, 35), column_word(240, kHistoryPagesR, 30),
        column_word(280, kHistoryPagesR, 30), column_word(320, kHistoryPagesR, 30),
        column_word(370, kHistoryPagesR, 40)};
    show_table(first_row, view, context.dialog_template, kStops, std::move(rows));
    return true;
}

// Enters each page under its pair of category and kind. Assigning to a key replaces a handler
// already stored there, so a pair must not be used twice. Handlers pass on the parts of the state
// their page needs, such as `first_row` or `selection`.
void add_history_pages(PageTable& pages) {
    // The kind is the season offset: 0 the season that ended last.
    for (std::uint16_t kind = 0; kind <= 9; ++kind) {
        // These ten entries share one handler that captures nothing and takes the offset from its
        // last argument; the other handlers ignore that argument. A negative number becomes large
        // in the cast, for example -1 becomes 65535, and is refused by the page's check for
        // offsets above 9.
        pages[{4, kind}] = [](StatisticsState& s, ScreenContext& c, View& v, std::int32_t k) {
            return league_history_page(s, c, v, static_cast<std::uint16_t>(k));
        };
    }
    pages[{3, 3}] = [](StatisticsState& s, ScreenContext& c, View& v, std::int32_t) { return season_team_page(s, c, v); };
    for (const std::uint16_t kind : {std::uint16_t{23}, std::uint16_t{24}}) {
        // The kind is captured by value, because the handler runs long after the loop variable is
        // gone. The higher kind of the pair selects the second group; the other paired kinds below
        // follow the same pattern.
        pages[{2, kind}] = [kind](StatisticsState& s, ScreenContext& c, View& v, std::int32_t) {
            return club_counters_page(s, c, v, kind == 24);
        };
    }
    for (const std::uint16_t kind : {std::uint16_t{17}, std::uint16_t{18}}) {
        pages[{2, kind}] = [kind](StatisticsState& s, ScreenContext& c, View& v, std::int32_t) {
            return slot_names_page(s, c, v, kind == 18);
        };
    }
    // The same page and list as category 2 kind 18, reachable from category 4 as well.
    pages[{4, 57}] = [](StatisticsState& s, ScreenContext& c, View& v, std::int32_t) { return slot_names_page(s, c, v, true); };
    pages[{4, 23}] = [](StatisticsState& s, ScreenContext& c, View& v, std::int32_t) {
        return country_ranking_page(s.first_row, c, v);
    };
    // Here `selection` goes in as the country choice and not as a league index, so the length of
    // `leagues` does not matter.
    pages[{3, 4}] = [](StatisticsState& s, ScreenContext& c, View& v, std::int32_t) {
        return alltime_eleven_page(s.selection, c, v);
    };
    pages[{3, 21}] = [](StatisticsState& s, ScreenContext& c, View& v, std::int32_t) {
        return club_ranking_page(s.first_row, c, v);
    };
    for (const std::uint16_t kind : {std::uint16_t{52}, std::uint16_t{53}}) {
        pages[{4, kind}] = [kind](StatisticsState& s, ScreenContext& c, View& v, std::int32_t) {
            return club_values_page(s.first_row, c, v, kind == 53);
        };
    }
    pages[{4, 32}] = [](StatisticsState& s, ScreenContext& c, View& v, std::int32_t) {
        return country_matches_page(s.first_row, s.selection, c, v);
    };
    for (const std::uint16_t kind : {std::uint16_t{41}, std::uint16_t{42}}) {
        pages[{4, kind}] = [kind](StatisticsState& s, ScreenContext& c, View& v, std::int32_t) {
            return club_matches_page(s.first_row, c, v, kind == 42);
        };
    }
    // The all-time kinds: 35 the full table, 36 by points per game, 54 home, 55 away.
    for (const std::uint16_t kind : {std::uint16_t{35}, std::uint16_t{36}, std::uint16_t{54}, std::uint16_t{55}}) {
        pages[{4, kind}] = [kind](StatisticsState& s, ScreenContext& c, View& v, std::int32_t) {
            // Kind 54 reads stored table 1, kind 55 table 2, and kinds 35 and 36 both read table
            // 0. The last two differ only in the `per_game` flag, which is true for kind 36.
            const std::uint8_t table = kind == 54 ? 1 : kind == 55 ? 2 : 0;
            return alltime_table_page(s.first_row, s.selection, c, v, table, kind == 36);
        };
    }
    for (const std::uint16_t kind : {std::uint16_t{58}, std::uint16_t{59}}) {
        pages[{4, kind}] = [kind](StatisticsState& s, ScreenContext& c, View& v, std::int32_t) {
            return title_holders_page(s.first_row, c, v, kind == 59);
        };
    }
    for (const std::uint16_t kind : {std::uint16_t{43}, std::uint16_t{44}}) {
        pages[{4, kind}] = [kind](StatisticsState& s, ScreenContext& c, View& v, std::int32_t) {
            return season_records_page(s.first_row, c, v, kind == 44);
        };
    }
    pages[{5, 8}] = [](StatisticsState& s, ScreenContext& c, View& v, std::int32_t) {
        return stadium_list_page(s.first_row, s.selection, c, v);
    };
    // The squad page takes no selection, since its club is always the managed one.
    pages[{6, 2}] = [](StatisticsState& s, ScreenContext& c, View& v, std::int32_t) {
        return squad_value_page(s.first_row, c, v);
    };
    pages[{4, 50}] = [](StatisticsState& s, ScreenContext& c, View& v, std::int32_t) {
        return country_named_list_page(s.first_row, s.selection, c, v);
    };
}

}  // namespace qz::screens::statistics
