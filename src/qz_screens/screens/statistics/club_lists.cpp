/*
 * Builds text-table pages about the active human's club and registers them in the dialog's page
 * table. A page first resolves the club, and returns false before it touches the view when that
 * fails. It then gives the title and the heading columns to table_fill, gathers rows of
 * tab-separated cells and passes them with a second set of column stops to show_table. Nothing is
 * kept between calls: the scroll position comes in as first_row from the dialog state, and the
 * rows are gathered anew from the world.
 */
#include "qz_screens/screens/statistics/club_lists.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "qz_core/finances/finances.hpp"
#include "qz_core/statistics/club_queries.hpp"
#include "qz_core/statistics/extra_lists.hpp"
#include "qz_core/statistics/squad_queries.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/finances/format.hpp"
#include "qz_screens/screens/statistics/row_texts.hpp"
#include "qz_screens/screens/statistics/statistics.hpp"
#include "qz_screens/screens/statistics/value_rows.hpp"

namespace qz::screens::statistics {
namespace {

constexpr auto kClubListsLeft = ColumnAlign::left;
constexpr auto kClubListsCentre = ColumnAlign::centre;
constexpr auto kClubListsRight = ColumnAlign::right;

// The club the pages list; none without a world or a running game.
const Team* club_lists_club(const ScreenContext& context) {
    // The pages dereference the world, and some the running game, without testing them again, so
    // both tests have to stay ahead of the club lookup.
    if (!context.state.world || !context.state.game) return nullptr;
    return screen::active_club_record(context);
}

widget::TableRow club_lists_row(std::string text) {
    widget::TableRow row;
    row.text = std::move(text);
    row.text_colour = Rgb{0, 0, 0};
    return row;
}

}  // namespace

bool statistics_home_matches_page(std::size_t first_row, ScreenContext& context, View& view) {
    const Team* club = club_lists_club(context);
    if (club == nullptr) return false;
    const World& world = *context.state.world;
    static constexpr std::array<std::uint32_t, 3> kHead = {column_word(0, kClubListsLeft, 140), column_word(150, kClubListsCentre, 60),
                                                           column_word(220, kClubListsRight, 100)};
    // Cells have stops of their own: the attendance caption is centred at 150 while its numbers
    // are right-aligned from 140. A column that moves has to move in both arrays.
    static constexpr std::array<std::uint32_t, 3> kStops = {column_word(0, kClubListsLeft, 140), column_word(140, kClubListsRight, 60),
                                                            column_word(250, kClubListsRight, 80)};
    table_fill(view, context.dialog_template, context.game.text(2659), kHead);
    const BaseData* base = context.game.base().get();
    std::vector<league_blocks::SeasonFixture> fixtures;
    if (base != nullptr) fixtures = league_blocks::league_fixtures_of_team(world, base->calendar, *club);
    // Only when both are empty is the table shown bare. Attendances without fixtures, or fixtures
    // without attendances, still go through rows_money_b.
    if (club->recent_count() == 0 && fixtures.empty()) {
        // Starts at row 0 instead of first_row, as an empty table has nothing to scroll to. The
        // page still counts as built.
        show_table(0, view, context.dialog_template, kStops, {});
        return true;
    }
    const auto attendances = club->recent_list();
    const Extra* extra = qz::statistics::manager_extra_record(world, *club);
    // Zeroed first, so a club without an Extra record gets 23 incomes of 0 and the page is still
    // built.
    std::array<std::int32_t, 23> incomes{};
    if (extra != nullptr) incomes = extra->i32_list_1072();
    std::vector<widget::TableRow> rows;
    rows_money_b(context.game, world, fixtures, club->country(), attendances, incomes, rows);
    show_table(first_row, view, context.dialog_template, kStops, std::move(rows));
    return true;
}

bool statistics_trikot_ranking_page(std::size_t first_row, ScreenContext& context, View& view) {
    const Team* club = club_lists_club(context);
    if (club == nullptr) return false;
    const World& world = *context.state.world;
    const std::size_t slot = club->extra_slot();
    // Slots count from 1 and blocks from 0: slot 5 reads block 4. Slot 0 is held at block 0, which
    // keeps the unsigned subtraction from wrapping round to a huge index.
    const std::size_t at = slot == 0 ? 0 : slot - 1;
    if (at >= world.trikot_blocks.size()) return false;
    static constexpr std::array<std::uint32_t, 2> kHead = {column_word(0, kClubListsLeft, 0), column_word(200, kClubListsCentre, 80)};
    static constexpr std::array<std::uint32_t, 2> kStops = {column_word(0, kClubListsLeft, 0), column_word(200, kClubListsRight, 50)};
    table_fill(view, context.dialog_template, context.game.text(3013), kHead);
    std::vector<TrikotEntry> entries = world.trikot_blocks[at].entries();
    // Exchange sort, kept as it is: equal values come in the order it leaves.
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
        // Each pass brings the largest remaining value to place i. Values 5, 5, 9 become 9, 5, 5
        // with the two fives in swapped order, because the first five trades places with the nine.
        // A stable sort would keep them as stored and so change the list.
        for (std::size_t k = i + 1; k < entries.size(); ++k) {
            if (entries[i].value < entries[k].value) std::swap(entries[i], entries[k]);
        }
    }
    std::vector<PlayerValue> ranked;
    ranked.reserve(entries.size());
    for (const TrikotEntry& e : entries) ranked.push_back({e.id, e.value});
    std::vector<widget::TableRow> rows;
    player_value_rows(world, ranked, 20, rows);
    show_table(first_row, view, context.dialog_template, kStops, std::move(rows));
    if (auto* table = screen::control_state<widget::Table>(context.dialog_template, view, kTableId)) {
        // The limit counts the block's entries, not the rows shown: with 26 entries it is 26
        // although at most 20 rows appear. The cap keeps the cast to a signed 32-bit number from
        // overflowing.
        table->centre_limit = static_cast<std::int32_t>(std::min<std::size_t>(entries.size(), 0x7FFFFFFF));
    }
    return true;
}

bool statistics_squad_contract_value_page(std::size_t first_row, ScreenContext& context, View& view) {
    const Team* club = club_lists_club(context);
    if (club == nullptr) return false;
    const World& world = *context.state.world;
    static constexpr std::array<std::uint32_t, 8> kHead = {
        column_word(0, kClubListsLeft, 140),    column_word(140, kClubListsCentre, 30), column_word(165, kClubListsCentre, 20),
        column_word(190, kClubListsCentre, 30), column_word(220, kClubListsCentre, 80), column_word(295, kClubListsCentre, 80),
        column_word(370, kClubListsCentre, 35), column_word(405, kClubListsCentre, 55)};
    static constexpr std::array<std::uint32_t, 8> kStops = {
        column_word(0, kClubListsLeft, 140),   column_word(140, kClubListsCentre, 30), column_word(165, kClubListsCentre, 20),
        column_word(180, kClubListsRight, 30), column_word(210, kClubListsRight, 80),  column_word(285, kClubListsRight, 80),
        column_word(365, kClubListsRight, 35), column_word(430, kClubListsLeft, 0)};
    table_fill(view, context.dialog_template, context.game.text(2644), kHead);
    const BaseData* base = context.game.base().get();
    const std::span<const std::uint16_t> traits =
        base != nullptr ? std::span<const std::uint16_t>(base->rules.screen_texts.ids_8a8550) : std::span<const std::uint16_t>();
    // One context serves both the valuing and the cells, so the order and the shown rows rest on
    // the same date, traits and stars. Without base data the trait list is empty and the squad is
    // still listed.
    const PlayerRowContext rows_context{world, context.game, traits, player_row_stars(world),
                                        ::qz::calendar::current_date(*context.state.game)};
    struct Valued {
        std::uint16_t id;
        std::int64_t value;
    };
    std::vector<Valued> squad;
    // The value is worked out once per player and kept beside the id, so the sort compares plain
    // numbers instead of calling player_row_value at each comparison.
    for (const std::uint16_t id : club->squad()) squad.push_back({id, player_row_value(rows_context, id)});
    // Insertion by value, the most valuable first; equal values keep their squad order.
    std::stable_sort(squad.begin(), squad.end(), [](const Valued& a, const Valued& b) { return a.value > b.value; });
    std::vector<widget::TableRow> rows;
    for (const Valued& v : squad) {
        // An id for which player_row_cells gives nothing gets no row, so the table can be shorter
        // than the squad.
        if (auto row = player_row_cells(rows_context, v.id)) rows.push_back(std::move(*row));
    }
    show_table(first_row, view, context.dialog_template, kStops, std::move(rows));
    return true;
}

bool statistics_extra_players_page(std::size_t first_row, ScreenContext& context, View& view) {
    const Team* club = club_lists_club(context);
    if (club == nullptr) return false;
    const World& world = *context.state.world;
    static constexpr std::array<std::uint32_t, 8> kHead = {
        column_word(0, kClubListsCentre, 20),   column_word(25, kClubListsLeft, 0),     column_word(170, kClubListsCentre, 40),
        column_word(210, kClubListsCentre, 40), column_word(250, kClubListsCentre, 40), column_word(290, kClubListsCentre, 40),
        column_word(330, kClubListsRight, 40),  column_word(380, kClubListsCentre, 55)};
    static constexpr std::array<std::uint32_t, 8> kStops = {
        column_word(0, kClubListsRight, 20),   column_word(25, kClubListsLeft, 0),    column_word(170, kClubListsRight, 35),
        column_word(210, kClubListsRight, 35), column_word(250, kClubListsRight, 35), column_word(290, kClubListsRight, 35),
        column_word(330, kClubListsRight, 35), column_word(378, kClubListsRight, 35)};
    table_fill(view, context.dialog_template, context.game.text(2407), kHead);
    const qz::statistics::PersonSixValuesList list = qz::statistics::manager_list_6652(world, *club);
    std::vector<widget::TableRow> rows;
    person_six_value_rows<qz::statistics::PersonSixValuesRow>(world, list.rows, 0, rows);
    show_table(first_row, view, context.dialog_template, kStops, std::move(rows));
    if (auto* table = screen::control_state<widget::Table>(context.dialog_template, view, kTableId)) {
        // The rows were moved into show_table above and can no longer be counted here; the limit
        // comes from the list's own keyed count.
        table->centre_limit = static_cast<std::int32_t>(std::min<std::uint64_t>(list.keyed, 0x7FFFFFFF));
    }
    return true;
}

std::int32_t club_season_league(std::uint8_t country, std::int32_t main_country, std::uint8_t level) {
    if (country != main_country) return 1;
    // Levels count from 0, so level 0 gives 1. Level 3 gives min(3, 3) + 1 = 4 for country 16 but
    // min(3, 2) + 1 = 3 for another main country, and higher levels give the same.
    return std::min<std::int32_t>(level, country == 16 ? 3 : 2) + 1;
}

bool statistics_club_seasons_page(std::size_t first_row, ScreenContext& context, View& view) {
    const Team* club = club_lists_club(context);
    if (club == nullptr) return false;
    const World& world = *context.state.world;
    const GameState& game = *context.state.game;
    static constexpr std::array<std::uint32_t, 8> kHead = {
        column_word(0, kClubListsLeft, 40),     column_word(50, kClubListsCentre, 30),  column_word(78, kClubListsCentre, 30),
        column_word(116, kClubListsCentre, 37), column_word(153, kClubListsCentre, 30), column_word(180, kClubListsCentre, 40),
        column_word(242, kClubListsCentre, 40), column_word(287, kClubListsCentre, 90)};
    // Ten stops serve eight headings because the goals take three cells: first number, colon,
    // second number. Each row must hold ten tab-separated cells, including the star cell after the
    // place, which the running season leaves blank.
    static constexpr std::array<std::uint32_t, 10> kStops = {
        column_word(0, kClubListsLeft, 40),    column_word(40, kClubListsRight, 30),  column_word(68, kClubListsRight, 30),
        column_word(103, kClubListsCentre, 37), column_word(145, kClubListsRight, 30), column_word(180, kClubListsRight, 22),
        column_word(202, kClubListsLeft, 0),   column_word(207, kClubListsLeft, 0),   column_word(232, kClubListsRight, 40),
        column_word(287, kClubListsRight, 90)};
    table_fill(view, context.dialog_template, context.game.text(2642), kHead);
    std::vector<widget::TableRow> rows;

    // The running season.
    const std::uint8_t country = club->country();
    const std::int32_t league = club_season_league(country, world.globals.main_country(), club->league());
    const std::uint8_t place = club->state_274();
    std::string standing;
    // Place 0 is treated as no standing. The dashes then fill the same six cells as the figures
    // would, so that strength and money stay in their columns.
    if (place != 0) {
        const auto figures = club->stat_180();
        const auto goals = club->stat_202();
        // The country's word weights figures[0]: with a word of 3, figures 10 and 4 give 3 * 10 +
        // 4 = 34. Widening to 64 bits comes before the product, so it is not cut to 32 bits.
        const std::int64_t points = std::int64_t{lookups::slot_country_word(world, country)} * figures[0] + figures[1];
        // Two goal counts share one number, the low byte shown first: 0x1E2D reads 45 : 30.
        standing = fmt::format("{}\t\t{}\t{}\t:\t{}", place, points, goals & 0xFF, goals >> 8);
    } else {
        standing = "-\t\t-\t-\t\t-";
    }
    std::int64_t strength = club->stat_160();
    const BaseData* base = context.game.base().get();
    const ClubOverview* own = screen::own_club_overview(std::as_const(context.state));
    // The strength stored with the club is only the fallback; with the own overview and the base
    // data at hand it is replaced by the sum over the line-up.
    if (own != nullptr && base != nullptr) strength = qz::statistics::lineup_strength_sum(base->rules.lineup, *own);
    rows.push_back(club_lists_row(fmt::format("{}\t{}\t{}\t{}\t{}", short_season_label(world.globals.season_year()), league,
                                              standing, strength,
                                              finances::money_words(context.game, ::qz::finances::current_figure_worth(*club)))));

    // The stored seasons, newest first.
    if (const Extra* extra = qz::statistics::club_extra_record(world, *club)) {
        const std::vector<SettlementRecord> seasons = extra->settlement_records();
        for (auto it = seasons.rbegin(); it != seasons.rend(); ++it) {
            const SettlementRecord& s = *it;
            // The cast drops all bits above the sixteenth, so the shift below gives 0 to 255 even
            // for a negative value_5.
            const auto goals = static_cast<std::uint16_t>(s.value_5);
            // Here value_2 counts leagues from 0, hence the 1 added. The low seven bits of
            // league_place are the place and the bit above them a mark: 0x83 shows place 3 with a
            // star, 0x03 shows place 3 with a blank cell.
            rows.push_back(club_lists_row(fmt::format("{}\t{}\t{}\t{}\t{}\t{}\t:\t{}\t{}\t{}", short_season_label(s.season_year),
                                                      s.value_2 + 1, s.league_place & 0x7F,
                                                      (s.league_place & 0x80) != 0 ? "*" : "", s.league_value, goals & 0xFF,
                                                      goals >> 8, s.value_8, money_text(context.game, s.money))));
        }
    }
    show_table(first_row, view, context.dialog_template, kStops, std::move(rows));
    return true;
}

// The number pair is the key of a page. Assigning to a pair already in use would replace its page,
// so a new page needs a free pair. Since first_row is read when the page is called, a rebuild
// follows the current scroll position.
void add_club_list_pages(PageTable& pages) {
    pages[{5, 3}] = [](StatisticsState& state, ScreenContext& context, View& view, std::int32_t) {
        return statistics_home_matches_page(state.first_row, context, view);
    };
    pages[{6, 7}] = [](StatisticsState& state, ScreenContext& context, View& view, std::int32_t) {
        return statistics_trikot_ranking_page(state.first_row, context, view);
    };
    pages[{6, 3}] = [](StatisticsState& state, ScreenContext& context, View& view, std::int32_t) {
        return statistics_squad_contract_value_page(state.first_row, context, view);
    };
    pages[{1, 5}] = [](StatisticsState& state, ScreenContext& context, View& view, std::int32_t) {
        return statistics_extra_players_page(state.first_row, context, view);
    };
    pages[{6, 0}] = [](StatisticsState& state, ScreenContext& context, View& view, std::int32_t) {
        return statistics_club_seasons_page(state.first_row, context, view);
    };
}

}  // namespace qz::screens::statistics
