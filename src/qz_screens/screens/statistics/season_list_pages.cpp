/*
 * Builds statistics pages that are plain lists: yearly scorers and clubs, ranked clubs of a
 * league, and the named entries of a country. Each builder checks for game and world, writes the
 * heading with its own column words, turns the entries of a query into tab-separated rows and
 * hands them to `show_table` with a second set of column words. `add_season_list_pages` ties the
 * builders to their routes; the scroll row and selector position come from the dialog's state. A
 * builder returns false when it lacks its data or league, and the dialog then shows the empty
 * page; a list without entries still counts as built.
 */
#include "qz_screens/screens/statistics/season_list_pages.hpp"

#include <array>
#include <span>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "qz_core/statistics/country_lists.hpp"
#include "qz_core/statistics/country_records.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/finances/format.hpp"
#include "qz_screens/screens/statistics/alltime_records.hpp"
#include "qz_screens/screens/statistics/country_pages.hpp"
#include "qz_screens/screens/statistics/row_texts.hpp"
#include "qz_screens/screens/statistics/statistics.hpp"
#include "qz_screens/screens/statistics/table_rows.hpp"

namespace qz::screens::statistics {
namespace {

constexpr auto kSeasonListsCentred = ColumnAlign::centre;
constexpr auto kSeasonListsRight = ColumnAlign::right;
constexpr auto kSeasonListsLeft = ColumnAlign::left;

constexpr Rgb kSeasonListsBlack{0, 0, 0};
constexpr Rgb kSeasonListsRed{255, 0, 0};

// The text's tabs separate the cells, so their number has to fit the stops the row is shown with.
// Rows that need other stops than their page set `column_words` on the result.
widget::TableRow season_lists_row(std::string text, bool red) {
    widget::TableRow row;
    row.text = std::move(text);
    row.text_colour = red ? kSeasonListsRed : kSeasonListsBlack;
    return row;
}

// Whether the active club is club `club` of `country`, compared on the low bytes as the stored
// lists keep them.
bool season_lists_active(const Team* active, std::uint16_t country, std::uint16_t club) {
    // Without an active club the result is false, so no row turns red.
    return active != nullptr && active->country() == static_cast<std::uint8_t>(country) &&
           active->club_number() == static_cast<std::uint8_t>(club);
}

// The league of the selector; none past its leagues.
const LeagueKey* season_lists_league(const StatisticsState& screen) {
    // The pointer refers into the state's league list and holds until that list is rebuilt.
    return screen.selection < screen.leagues.size() ? &screen.leagues[screen.selection] : nullptr;
}

using SeasonListsQuery = std::vector<::qz::statistics::SlotEntry> (*)(const World&, std::uint16_t, std::uint8_t);

// What sets one ranked club list apart from another. `row_stops` has one stop for the rank, one
// for the club and one for each value, so it must agree with `values`: three stops for 1, four for
// 2.
struct SlotListLayout {
    SeasonListsQuery query;
    std::uint16_t heading;
    std::vector<std::uint32_t> heading_stops;
    std::vector<std::uint32_t> row_stops;
    int values;       // 1 or 2 value cells
    bool b_first;     // the second value before the first
};

// Serves the kinds that `add_season_list_pages` registers for the slot list page; a new kind needs
// its own case here, or it gets the query and heading of the last fallback.
SlotListLayout slot_list_layout(std::uint16_t kind) {
    namespace qs = ::qz::statistics;
    constexpr auto L = kSeasonListsLeft;
    constexpr auto C = kSeasonListsCentred;
    constexpr auto R = kSeasonListsRight;
    // Short name for packing a column. `s(0, R, 20)` is left edge 0, the right-aligned bit 0x8000
    // and width 20 in the high half, together 0x148000; a width of 0 lets the column run to the
    // next stop.
    const auto s = column_word;
    switch (kind) {
        case 10:
            // Heading and rows use different stops so that right-aligned numbers sit under a
            // centred title: the title spans 220 to 320 with its middle at 270, and the numbers
            // end at 280.
            return {qs::slot_team_values, 2927, {s(0, R, 20), s(25, L, 0), s(220, C, 100)},
                    {s(0, R, 20), s(25, L, 0), s(260, R, 20)}, 1, false};
        case 16:
            return {qs::slot_record_pairs, 4744, {s(0, R, 25), s(30, L, 0), s(180, C, 160)},
                    {s(0, R, 25), s(30, L, 0), s(250, C, 20)}, 1, false};
        case 22:
            return {qs::slot_list_aec9b8, 4746, {s(0, R, 25), s(30, L, 0), s(200, C, 40)},
                    {s(0, R, 25), s(30, L, 0), s(200, R, 30)}, 1, false};
        // This kind prints the second value before the first: an entry with a = 3 and b = 7 reads
        // 7, then 3.
        case 25:
            return {qs::slot_list_af0798, 4751, {s(0, R, 25), s(30, L, 0), s(200, C, 50), s(250, C, 50)},
                    {s(0, R, 25), s(30, L, 0), s(200, R, 30), s(250, R, 30)}, 2, true};
        case 26:
            return {qs::slot_list_af1120, 4753, {s(0, R, 25), s(30, L, 0), s(200, C, 50), s(250, C, 80)},
                    {s(0, R, 25), s(30, L, 0), s(200, R, 30), s(250, R, 45)}, 2, false};
        default: break;
    }
    // Kinds 30, 31 and 19 share one layout and differ in heading and query. Kind 19 is not named:
    // it takes the last branch of both choices, heading 4743 and `slot_list_aeab40`.
    const std::uint16_t heading = kind == 30 ? 4741 : kind == 31 ? 4742 : 4743;
    const SeasonListsQuery query = kind == 30 ? qs::slot_list_ae9830 : kind == 31 ? qs::slot_list_aea1b8 : qs::slot_list_aeab40;
    return {query, heading, {s(0, R, 25), s(30, L, 0), s(200, C, 50), s(250, C, 60)},
            {s(0, R, 25), s(30, L, 0), s(200, R, 30), s(255, R, 30)}, 2, false};
}

// Used by kind 26 alone, as the single row of an empty list.
constexpr std::uint16_t kSlotListEmptyText = 4752;
constexpr std::uint16_t kWeightedCountsHeading = 2721;
constexpr std::uint16_t kWeightedExtraText = 2085;
constexpr std::uint16_t kNamedBestHeading = 4712;
// Caption of the group that walks the positions from 39 downwards; the next constant captions the
// group of positions 0 to 4.
constexpr std::uint16_t kNamedBestLast = 4713;
constexpr std::uint16_t kNamedBestFirst = 4734;

}  // namespace

// Serves two routes: `seasons_view` chooses both the heading text and the query, and the rest is
// common. `view_index` is the selector's position, turned into a country below.
bool statistics_scorer_history_page(std::size_t first_row, std::size_t view_index, ScreenContext& context, View& view,
                                    bool seasons_view) {
    if (!context.state.game || !context.state.world) return false;
    const World& world = *context.state.world;
    const Game& game = context.game;
    constexpr auto L = kSeasonListsLeft;
    const std::array<std::uint32_t, 4> heading = {column_word(0, kSeasonListsCentred, 60), column_word(60, L, 0),
                                                  column_word(200, L, 0),
                                                  column_word(355, kSeasonListsCentred, 70)};
    table_fill(view, context.dialog_template, game.text(seasons_view ? 3020 : 3021), heading);
    const std::uint16_t country = country_pages_chosen_country(world, view_index);
    const Team* active = screen::active_club_record(game, context.state);
    // Both queries give the same entry type, so one loop can print either list.
    const auto scorers = seasons_view ? ::qz::statistics::country_list_57560(world, country)
                                      : ::qz::statistics::country_list_49860(world, country);
    std::vector<widget::TableRow> rows;
    for (const auto& e : scorers) {
        // The list belongs to the chosen country, so that country is used for each club's name and
        // for the comparison with the active club.
        const std::string club = game.club_name(static_cast<std::uint8_t>(country), e.club, &world);
        rows.push_back(season_lists_row(fmt::format("{}\t{}\t{}\t{}", season_label(e.season),
                                                    text_pair(world, e.first_name, e.surname), club, e.goals),
                                        season_lists_active(active, country, static_cast<std::uint16_t>(e.club))));
    }
    // The goals end at 370 + 30 = 400, beneath a title centred in 355 to 425.
    const std::array<std::uint32_t, 4> table = {column_word(0, L, 0), column_word(60, L, 0),
                                                column_word(200, L, 0), column_word(370, kSeasonListsRight, 30)};
    show_table(first_row, view, context.dialog_template, table, std::move(rows));
    return true;
}

// Seven cells stand under five titles: goals for, the colon and goals against are separate cells
// beneath the last title, so the colons line up whatever the number of digits.
bool statistics_season_clubs_page(std::size_t first_row, std::size_t view_index, ScreenContext& context, View& view) {
    if (!context.state.game || !context.state.world) return false;
    const World& world = *context.state.world;
    const Game& game = context.game;
    constexpr auto C = kSeasonListsCentred;
    constexpr auto R = kSeasonListsRight;
    constexpr auto L = kSeasonListsLeft;
    const std::array<std::uint32_t, 5> heading = {column_word(0, C, 75), column_word(80, L, 0),
                                                  column_word(200, C, 50), column_word(260, C, 40),
                                                  column_word(308, C, 40)};
    table_fill(view, context.dialog_template, game.text(3027), heading);
    std::vector<widget::TableRow> rows;
    for (const auto& e : ::qz::statistics::country_list_51960(world, country_pages_chosen_country(world, view_index))) {
        // The subtraction is done in a wider type and cut back to 16 bits for printing: 60 and 45
        // give 15, 30 and 52 give -22.
        const auto difference = static_cast<std::int16_t>(e.goals_for - e.goals_against);
        rows.push_back(season_lists_row(fmt::format("{}\t{}\t{}\t{}\t{}\t:\t{}", season_label(e.season),
                                                    game.club_name(e.country, e.club, &world), e.value, difference,
                                                    e.goals_for, e.goals_against),
                                        false));
    }
    // The last three stops meet around the colon: goals for end at 305 + 25 = 330, the colon
    // starts at 332 and goals against at 337.
    const std::array<std::uint32_t, 7> table = {column_word(0, R, 65),   column_word(80, L, 0),
                                                column_word(200, R, 30), column_word(260, R, 30),
                                                column_word(305, R, 25), column_word(332, L, 0),
                                                column_word(337, L, 0)};
    show_table(first_row, view, context.dialog_template, table, std::move(rows));
    return true;
}

// The list comes from the world as a whole, so this page takes no selector position.
bool statistics_past_seasons_page(std::size_t first_row, ScreenContext& context, View& view) {
    if (!context.state.game || !context.state.world) return false;
    const World& world = *context.state.world;
    const Game& game = context.game;
    constexpr auto C = kSeasonListsCentred;
    constexpr auto R = kSeasonListsRight;
    constexpr auto L = kSeasonListsLeft;
    const std::array<std::uint32_t, 6> heading = {column_word(0, R, 60),   column_word(65, L, 0),
                                                  column_word(180, L, 0),  column_word(300, C, 40),
                                                  column_word(340, C, 40), column_word(380, C, 50)};
    table_fill(view, context.dialog_template, game.text(4757), heading);
    std::vector<widget::TableRow> rows;
    for (const auto& e : ::qz::statistics::past_seasons_list(world)) {
        // A size below 1 gives 0.0 instead of a division by zero. A strength of 250 over a size of
        // 3 prints as 83.3.
        const double average = e.size < 1 ? 0.0 : static_cast<double>(e.strength) / static_cast<double>(e.size);
        // Without base data the nation cell is empty, but its tabs stay, so the figures behind it
        // keep their columns.
        const std::string nation = game.base() ? std::string(game.base()->nation_name(e.country)) : std::string();
        rows.push_back(season_lists_row(fmt::format("{}\t{}\t{}\t{}\t{}\t{:2.1f}", season_label(e.season),
                                                    game.club_name(e.country, e.club, &world), nation, e.strength,
                                                    e.size, average),
                                        false));
    }
    // The six stops match the six cells; the three figures are right-aligned and end at 325, 365
    // and 410.
    const std::array<std::uint32_t, 6> table = {column_word(0, R, 60),   column_word(65, L, 0),
                                                column_word(180, L, 0),  column_word(300, R, 25),
                                                column_word(340, R, 25), column_word(380, R, 30)};
    show_table(first_row, view, context.dialog_template, table, std::move(rows));
    return true;
}

// One builder for several ranked lists: the kind picks a layout, the layout's query is run for the
// selector's league, and the layout also says how the values are printed.
bool statistics_slot_list_page(const StatisticsState& screen, ScreenContext& context, View& view, std::uint16_t kind) {
    if (!context.state.game || !context.state.world) return false;
    const LeagueKey* league = season_lists_league(screen);
    // A selection past the league list gives no league, and the page reports that it could not be
    // built.
    if (league == nullptr) return false;
    const World& world = *context.state.world;
    const Game& game = context.game;
    const SlotListLayout layout = slot_list_layout(kind);
    table_fill(view, context.dialog_template, game.text(layout.heading), layout.heading_stops);
    const Team* active = screen::active_club_record(game, context.state);
    const auto entries = layout.query(world, league->country, league->level);
    std::vector<widget::TableRow> rows;
    // The rank is the position in the query's result plus 1. Nothing is sorted here and equal
    // values still get different ranks, so the order is the query's business.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        std::string text = fmt::format("{}.\t{}", i + 1,
                                       game.club_name(static_cast<std::uint8_t>(e.country), static_cast<std::int16_t>(e.club), &world));
        // With a = 12 and b = 5, one value appends 12, the swapped order appends 5 then 12, and
        // the plain order 12 then 5. The tab in front of each value moves it to its own stop.
        if (layout.values == 1) text += fmt::format("\t{}", e.a);
        else if (layout.b_first) text += fmt::format("\t{}\t{}", e.b, e.a);
        else text += fmt::format("\t{}\t{}", e.a, e.b);
        rows.push_back(season_lists_row(std::move(text), season_lists_active(active, e.country, e.club)));
    }
    // The span looks into `layout`, which has to live until `show_table` has been called.
    std::span<const std::uint32_t> stops = layout.row_stops;
    // The message has no tabs, so it would fall into the rank column, right-aligned and 25 wide;
    // empty stops free it from that. Other kinds without entries show just their heading.
    if (kind == 26 && rows.empty()) {
        rows.push_back(season_lists_row(game.text(kSlotListEmptyText), false));
        stops = {};
    }
    show_table(screen.first_row, view, context.dialog_template, stops, std::move(rows));
    return true;
}

// Prints the ranked rows of the selector's league and, when the query supplies one, an additional
// line about a single club beneath them.
bool statistics_weighted_counts_page(const StatisticsState& screen, ScreenContext& context, View& view) {
    if (!context.state.game || !context.state.world) return false;
    const LeagueKey* league = season_lists_league(screen);
    if (league == nullptr) return false;
    const World& world = *context.state.world;
    const Game& game = context.game;
    constexpr auto C = kSeasonListsCentred;
    constexpr auto R = kSeasonListsRight;
    constexpr auto L = kSeasonListsLeft;
    const std::array<std::uint32_t, 7> heading = {
        column_word(0, R, 20),   column_word(25, L, 0),   column_word(185, C, 30), column_word(240, C, 30),
        column_word(270, C, 30), column_word(300, C, 35), column_word(350, C, 60)};
    table_fill(view, context.dialog_template, game.text(kWeightedCountsHeading), heading);
    // The query gets the league's full country number; names and the active club test use this
    // 8-bit form.
    const auto country = static_cast<std::uint8_t>(league->country);
    const Team* active = screen::active_club_record(game, context.state);
    const auto t = ::qz::statistics::slot_rows_28160(world, league->country, league->level);
    std::vector<widget::TableRow> rows;
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        const auto& r = t.rows[i];
        // Seven cells for the seven stops below. The last one divides the row's score by the
        // divisor common to the whole table: 30 by 12 prints as 2.50, and a divisor below 1 gives
        // the special texts of `ratio_text`.
        rows.push_back(season_lists_row(
            fmt::format("{}.\t{}\t{}\t{}\t{}\t{}\t{}", i + 1, game.club_name(country, static_cast<std::int16_t>(r.club), &world),
                        r.score, r.a, r.b, r.c,
                        ratio_text(static_cast<std::int16_t>(r.score), static_cast<std::int16_t>(t.divisor))),
            season_lists_active(active, country, r.club)));
    }
    // The additional line follows after an empty row. Both carry their own column words, since the
    // page's seven stops are meant for the ranked rows.
    if (t.extra) {
        widget::TableRow gap = season_lists_row({}, false);
        gap.column_words = std::vector<std::uint32_t>{column_word(0, L, 0)};
        rows.push_back(std::move(gap));
        // The backslash pairs become tabs before the values go in, so the conversion touches the
        // template alone and not the club's name.
        const std::string text = text_with_tabs(game.text(kWeightedExtraText));
        const std::string club = game.club_name(country, static_cast<std::int16_t>(t.extra->first), &world);
        // The values are passed as text in the order club, then number. The line turns red for the
        // active club just as a ranked row does.
        widget::TableRow extra = season_lists_row(
            ::qz::screens::finances::format_printf(text, {club, std::to_string(t.extra->second)}),
            season_lists_active(active, country, t.extra->first));
        // Two columns for this line: one of width 140 from the left edge, and one from 200 with no
        // fixed width.
        extra.column_words = std::vector<std::uint32_t>{column_word(0, L, 140), column_word(200, L, 0)};
        rows.push_back(std::move(extra));
    }
    const std::array<std::uint32_t, 7> table = {
        column_word(0, R, 20),   column_word(25, L, 0),   column_word(180, R, 30), column_word(230, R, 30),
        column_word(258, R, 30), column_word(290, R, 35), column_word(360, R, 30)};
    show_table(screen.first_row, view, context.dialog_template, table, std::move(rows));
    return true;
}

// Shows two captioned groups from one list of the chosen country, picked by position in the list
// rather than by comparing values.
bool statistics_named_best_page(std::size_t first_row, std::size_t view_index, ScreenContext& context, View& view) {
    if (!context.state.game || !context.state.world) return false;
    const World& world = *context.state.world;
    const Game& game = context.game;
    constexpr auto L = kSeasonListsLeft;
    const std::array<std::uint32_t, 4> heading = {column_word(0, L, 0), column_word(30, L, 0),
                                                  column_word(190, kSeasonListsCentred, 50),
                                                  column_word(250, kSeasonListsCentred, 90)};
    table_fill(view, context.dialog_template, game.text(kNamedBestHeading), heading);
    const auto list = ::qz::statistics::slot_block_by_slot(world, country_pages_chosen_country(world, view_index));
    std::vector<widget::TableRow> rows;
    // Up to three used entries of the positions in the order given, numbered from 1.
    const auto group = [&](std::uint16_t caption, std::span<const std::size_t> positions) {
        // The caption is added before the entries are looked at, so it appears even when the group
        // turns out empty.
        rows.push_back(season_lists_row(game.text(caption), false));
        std::size_t shown = 0;
        for (const std::size_t p : positions) {
            if (shown == 3) break;
            // A position past the list or an entry with flag 0 is passed over without using up a
            // number: if 39 and 38 are unused and 37 is used, 37 is shown as number 1.
            if (p >= list.size() || list[p].flag == 0) continue;
            ++shown;
            // The division by 20.0 keeps the fraction that an integer division would drop. A
            // stored 45 is 2.25 and prints as 2.3; 87 is 4.35, held just below that value, and
            // prints as 4.3.
            rows.push_back(season_lists_row(fmt::format("{}.\t{}\t{}\t{}", shown, list[p].name, list[p].value,
                                                        float_text(list[p].twentieths / 20.0, 1)),
                                            false));
        }
    };
    std::array<std::size_t, 37> last{};
    // Fills in 39, 38 and so on down to 39 - 36 = 3. Positions 3 and 4 therefore belong to both
    // groups, and an entry there can be shown twice.
    for (std::size_t i = 0; i < last.size(); ++i) last[i] = 39 - i;
    const std::array<std::size_t, 5> first = {0, 1, 2, 3, 4};
    // The order of the two calls is the order on the page, and the numbering starts again at 1 in
    // the second group.
    group(kNamedBestLast, last);
    group(kNamedBestFirst, first);
    const std::array<std::uint32_t, 4> table = {column_word(0, L, 0), column_word(30, L, 0),
                                                column_word(200, kSeasonListsRight, 20),
                                                column_word(270, kSeasonListsRight, 30)};
    show_table(first_row, view, context.dialog_template, table, std::move(rows));
    return true;
}

// These builders ignore the argument derived from the page kind; what tells related kinds apart is
// fixed in each lambda. Assigning through the index operator replaces a builder already registered
// for the same pair.
void add_season_list_pages(PageTable& pages) {
    pages[{4, 25}] = [](StatisticsState& s, ScreenContext& context, View& view, std::int32_t) {
        return statistics_scorer_history_page(s.first_row, s.selection, context, view, true);
    };
    pages[{4, 26}] = [](StatisticsState& s, ScreenContext& context, View& view, std::int32_t) {
        return statistics_scorer_history_page(s.first_row, s.selection, context, view, false);
    };
    pages[{4, 31}] = [](StatisticsState& s, ScreenContext& context, View& view, std::int32_t) {
        return statistics_season_clubs_page(s.first_row, s.selection, context, view);
    };
    pages[{4, 56}] = [](StatisticsState& s, ScreenContext& context, View& view, std::int32_t) {
        return statistics_past_seasons_page(s.first_row, context, view);
    };
    for (const std::uint16_t kind : {10, 16, 19, 22, 25, 26, 30, 31}) {
        // `kind` is captured by value, because the builder runs long after the loop variable is
        // gone. It selects the layout in `slot_list_layout`.
        pages[{2, kind}] = [kind](StatisticsState& s, ScreenContext& context, View& view, std::int32_t) {
            return statistics_slot_list_page(s, context, view, kind);
        };
    }
    pages[{2, 6}] = [](StatisticsState& s, ScreenContext& context, View& view, std::int32_t) {
        return statistics_weighted_counts_page(s, context, view);
    };
    // Kinds 29 and 30 share one builder and differ in its last flag.
    pages[{4, 29}] = [](StatisticsState& s, ScreenContext& context, View& view, std::int32_t) {
        return alltime_records_page(s.first_row, context, view, false);
    };
    pages[{4, 30}] = [](StatisticsState& s, ScreenContext& context, View& view, std::int32_t) {
        return alltime_records_page(s.first_row, context, view, true);
    };
    pages[{3, 10}] = [](StatisticsState& s, ScreenContext& context, View& view, std::int32_t) {
        return statistics_named_best_page(s.first_row, s.selection, context, view);
    };
}

}  // namespace qz::screens::statistics
