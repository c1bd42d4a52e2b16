/*
 * Builds the league pages of the statistics dialog: tables, result grids, ranked lists, a bar
 * chart and the fixture calendar of the league chosen in the selector. A page function first
 * resolves that league, then has the statistics queries and row builders turn the world's data
 * into table rows, and last hands caption, column stops and rows to the dialog's one table
 * control. Selection and scroll position are read from the screen state on each call. The checks
 * that can fail come before the first write, so a page that returns false has left the view
 * untouched. The function at the end enters the pages into the page table.
 */
#include "qz_screens/screens/statistics/league_pages.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>
#include <string>

#include <fmt/format.h>

#include "qz_core/statistics/club_queries.hpp"
#include "qz_core/statistics/forecast.hpp"
#include "qz_core/statistics/goals.hpp"
#include "qz_core/statistics/league_history.hpp"
#include "qz_core/statistics/store.hpp"
#include "qz_core/statistics/table.hpp"
#include "qz_core/statistics/player_lists.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_screens/classic/canvas.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/statistics/row_texts.hpp"
#include "qz_screens/screens/statistics/table_rows.hpp"
#include "qz_screens/screens/statistics/value_rows.hpp"

namespace qz::screens::statistics {
namespace {

constexpr Rgb kLeaguePagesRed{255, 0, 0};
constexpr Rgb kLeaguePagesBlack{0, 0, 0};

// These three are constexpr so that the pages can keep their column lists as static constexpr
// arrays. Only the left-aligned form may leave out the width, which is then passed on as 0.
constexpr std::uint32_t league_pages_left(std::uint32_t x, std::uint32_t w = 0) { return column_word(x, ColumnAlign::left, w); }
constexpr std::uint32_t league_pages_centred(std::uint32_t x, std::uint32_t w) { return column_word(x, ColumnAlign::centre, w); }
constexpr std::uint32_t league_pages_right(std::uint32_t x, std::uint32_t w) { return column_word(x, ColumnAlign::right, w); }

// What a page needs to know about its league. The world is held by reference, so a value of this
// type must not outlive the context it was made from; the pages use it only within a single call.
struct LeaguePagesLeague {
    const World& world;
    LeagueKey key;
    LeagueBlock block;
};

// The league the selector points at and its block; none without a world, past the list of
// leagues or without the league's block.
std::optional<LeaguePagesLeague> league_pages_selected(const StatisticsState& screen, const ScreenContext& context) {
    // The bound check also covers an empty list of leagues, where even selection 0 is past the
    // end. It has to stand before the list is indexed below.
    if (!context.state.world || screen.selection >= screen.leagues.size()) return std::nullopt;
    const World& world = *context.state.world;
    const LeagueKey key = screen.leagues[screen.selection];
    auto block = league_blocks::league_block(world, key.country, key.level);
    if (!block) return std::nullopt;
    return LeaguePagesLeague{world, key, *block};
}

// The shared value rows mark the managed club with a marker box; these pages show it in red text.
void league_pages_marked_red(std::vector<widget::TableRow>& rows) {
    // The marker is read for the colour and then cleared, so the box is not shown as well. Run
    // this once per set of rows: a second pass would find each marker at 0 and turn the managed
    // club's row black again.
    for (widget::TableRow& row : rows) {
        row.text_colour = row.marker != 0 ? kLeaguePagesRed : kLeaguePagesBlack;
        row.marker = 0;
    }
}

// The common ending of the plain table pages. The caption and header go in first, then the rows
// with their own column stops, which may differ from the header's in number and place. The rows
// are taken by value and moved on, so a caller that still needs their count must read it before
// the call.
void league_pages_show(ScreenContext& context, View& view, std::uint16_t caption,
                       std::span<const std::uint32_t> header, std::span<const std::uint32_t> columns,
                       std::size_t first_row, std::vector<widget::TableRow> rows) {
    table_fill(view, context.dialog_template, context.game.text(caption), header);
    show_table(first_row, view, context.dialog_template, columns, std::move(rows));
}

// The state of the dialog's table control, for pages that adjust width, sideways position or
// layout after filling it. Callers test the pointer and skip the adjustment when it is null.
widget::Table* league_pages_table(ScreenContext& context, View& view) {
    return screen::control_state<widget::Table>(context.dialog_template, view, kTableId);
}

// Numbers up to 999, negative ones included, are written as plain digits; from 1000 on the text
// comes from the shared thousands format.
std::string league_pages_attendance(std::int32_t n) {
    if (n <= 999) return fmt::format("{}", n);
    return thousands_text(n);
}

}  // namespace

// Appends one row per match to `out` without clearing it, so rows already there stay in front.
// Each text has seven cells parted by tabs: home club, away club, the four goal figures and the
// attendance. The column stops of the page that shows the rows must follow the same order.
void matchday_result_rows(std::span<const LeagueResult> results, const LeagueBlock& league, std::uint16_t country,
                          const World& world, const Game& game, std::optional<ClubKey> managed,
                          std::vector<widget::TableRow>& out) {
    // The byte the block keeps for a slot, as a bracketed place: 3 gives "(3.)". A 0 gives no
    // text, so that only the blank after the club's name remains.
    const auto mark = [&](std::uint8_t slot) -> std::string {
        const std::uint8_t place = league.slot_day_byte(slot);
        return place == 0 ? std::string() : fmt::format("({}.)", place);
    };
    const auto name = [&](std::uint16_t club) {
        return game.club_name(static_cast<std::uint8_t>(country), static_cast<std::int16_t>(club), &world);
    };
    for (const LeagueResult& r : results) {
        const std::uint16_t home = league.team_at(r.home);
        const std::uint16_t away = league.team_at(r.away);
        std::array<unsigned, 4> goals{255, 255, 255, 255};
        if (r.played) {
            // The four goal figures are packed into one cell, lowest byte first. A cell of
            // 0x01000203 gives 3, 2, 0 and 1, and the row reads 3:2 with 0:1 in the brackets.
            for (std::size_t k = 0; k < goals.size(); ++k) goals[k] = (r.cell >> (8 * k)) & 0xFFu;
        }
        std::int32_t attendance = 0;
        // The attendance is not part of the result; it is the home club's latest home attendance,
        // looked up in the world. A home entry with its top bit set is not looked up at all, and
        // it shows 0 just as a club that is not found does.
        if ((home & 0x8000u) == 0) {
            if (const Team* team = lookups::country_team(world, country, home)) {
                attendance = team->latest_home_attendance();
            }
        }
        widget::TableRow& row = out.emplace_back();
        row.text = fmt::format("{} {}\t- {} {}\t{}\t:{}\t({}\t:{})\t{}", name(home), mark(r.home), name(away),
                               mark(r.away), goals[0], goals[1], goals[2], goals[3],
                               league_pages_attendance(attendance));
        // The country has to agree as well as the club number, because the managed club is
        // identified by the pair of them. Either side of the match is enough to colour the row.
        const bool red = managed && managed->country == country && (managed->club == home || managed->club == away);
        row.text_colour = red ? kLeaguePagesRed : kLeaguePagesBlack;
    }
}

// Serves the eight table kinds 0 to 7; the kind goes unchanged to the table query, so the range
// check here also guards the narrowing to a byte. Kinds 0 and 7 use the wide layout with the extra
// position column, the others the narrow one.
bool league_table_page(StatisticsState& screen, ScreenContext& context, View& view, std::int32_t kind) {
    if (kind < 0 || kind > 7) return false;
    const auto league = league_pages_selected(screen, context);
    if (!league) return false;
    const auto table = qz::statistics::table_of(league->world, league->block, static_cast<std::uint8_t>(kind));
    std::array<std::uint16_t, kLeagueSlots> zones{};
    const auto words = league->block.slot_words();
    // The signed words become unsigned with the same bits, so -1 turns into 65535. Slots without a
    // word keep 0. The target has room for kLeagueSlots entries, and the block must not deliver
    // more words than that.
    std::transform(words.begin(), words.end(), zones.begin(), [](std::int16_t w) { return static_cast<std::uint16_t>(w); });
    // The full table and the two-points table also show where each club stood a match day ago.
    const bool last_position = kind == 0 || kind == 7;
    std::vector<widget::TableRow> rows;
    league_table_rows(context.game, league->world, table, league->key.country, 0, league->block, last_position, zones,
                      active_club_key(context), rows);
    using L = std::uint32_t;
    if (last_position) {
        // Ten headings stand over twelve body columns: the last heading, at 340, covers the three
        // body stops at 335, 362 and 365. The narrow layout below does the same with nine over
        // eleven. Adding or dropping a cell in the row builder means changing the body stops here
        // too.
        static constexpr std::array<L, 10> kHeader = {
            league_pages_centred(0, 20),   league_pages_right(22, 26),    league_pages_left(60),
            league_pages_centred(182, 40), league_pages_centred(217, 20), league_pages_centred(240, 20),
            league_pages_centred(263, 20), league_pages_centred(285, 20), league_pages_centred(310, 30),
            league_pages_centred(340, 40)};
        static constexpr std::array<L, 12> kColumns = {
            league_pages_right(0, 20),   league_pages_right(22, 26),  league_pages_left(60),
            league_pages_right(190, 20), league_pages_right(215, 18), league_pages_right(238, 18),
            league_pages_right(261, 18), league_pages_right(284, 18), league_pages_right(305, 25),
            league_pages_right(335, 25), league_pages_left(362),      league_pages_left(365, 25)};
        league_pages_show(context, view, 2924, kHeader, kColumns, screen.first_row, std::move(rows));
    } else {
        static constexpr std::array<L, 9> kHeader = {
            league_pages_right(0, 20),     league_pages_left(25),        league_pages_centred(162, 40),
            league_pages_right(195, 20),   league_pages_right(220, 20),  league_pages_right(245, 20),
            league_pages_centred(285, 20), league_pages_centred(310, 30), league_pages_centred(340, 40)};
        static constexpr std::array<L, 11> kColumns = {
            league_pages_right(0, 20),   league_pages_left(25),       league_pages_right(170, 20),
            league_pages_right(195, 20), league_pages_right(220, 20), league_pages_right(245, 20),
            league_pages_right(284, 18), league_pages_right(305, 25), league_pages_right(335, 25),
            league_pages_left(362),      league_pages_left(365, 25)};
        league_pages_show(context, view, 2923, kHeader, kColumns, screen.first_row, std::move(rows));
    }
    return true;
}

// The forecast goes through the plain row builder, which takes neither zone words nor a last
// position, so its columns differ from those of the league table. Here too the last heading stands
// over three body stops.
bool forecast_page(StatisticsState& screen, ScreenContext& context, View& view) {
    const auto league = league_pages_selected(screen, context);
    if (!league) return false;
    const auto table = qz::statistics::table_forecast(league->world, league->block);
    std::vector<widget::TableRow> rows;
    league_table_rows_plain(context.game, league->world, table, league->key.country, 0, active_club_key(context),
                            rows);
    static constexpr std::array<std::uint32_t, 8> kHeader = {
        league_pages_centred(0, 20),   league_pages_left(30),         league_pages_centred(195, 20),
        league_pages_centred(220, 20), league_pages_centred(245, 20), league_pages_centred(275, 20),
        league_pages_centred(300, 30), league_pages_centred(335, 40)};
    static constexpr std::array<std::uint32_t, 10> kColumns = {
        league_pages_right(0, 20),   league_pages_left(30),       league_pages_right(195, 20),
        league_pages_right(220, 20), league_pages_right(245, 20), league_pages_right(275, 20),
        league_pages_right(300, 25), league_pages_right(335, 25), league_pages_left(362),
        league_pages_left(365)};
    // The forecast always opens at its top, in a narrower table.
    league_pages_show(context, view, 2631, kHeader, kColumns, 0, std::move(rows));
    // Set only after the table has been filled, as the shared helper takes no width.
    if (widget::Table* t = league_pages_table(context, view)) t->width = 408;
    return true;
}

namespace {

// The opponent columns of a grid from `first` on, at most ten, after the club column.
std::vector<std::uint32_t> league_pages_grid_columns(std::size_t first, std::size_t end) {
    // The club names take the first stop; the opponents follow 31 apart. The tenth opponent stands
    // at 139 + 31 * 9 = 418 and ends at 448, inside the grid table's width of 477. When `first` is
    // not below `end`, only the club column is left.
    std::vector<std::uint32_t> columns = {league_pages_left(2, 138)};
    for (std::size_t j = first, i = 0; j < end; ++j, ++i) {
        columns.push_back(league_pages_centred(static_cast<std::uint32_t>(139 + 31 * i), 30));
    }
    return columns;
}

// The grid's table: scrolled sideways to `first`, opened at the top, wider than the other pages.
void league_pages_grid_table(ScreenContext& context, View& view, std::size_t first,
                             std::span<const std::uint32_t> columns, std::vector<widget::TableRow> rows) {
    show_table(0, view, context.dialog_template, columns, std::move(rows));
    if (widget::Table* table = league_pages_table(context, view)) {
        table->page = first;
        table->width = 477;
    }
}

}  // namespace

bool fixture_grid_page(StatisticsState& screen, ScreenContext& context, View& view) {
    const auto league = league_pages_selected(screen, context);
    if (!league) return false;
    const StatisticsTopic* topic = screen.shown_topic();
    // Text numbers have 16 bits. A topic whose caption number is larger, or no shown topic at all,
    // gives an empty caption instead of a number cut down to some other text.
    const std::string caption =
        topic != nullptr && topic->caption <= 0xFFFFu ? context.game.text(static_cast<std::uint16_t>(topic->caption))
                                                      : std::string();
    static constexpr std::array<std::uint32_t, 1> kHeader = {league_pages_left(0)};
    table_fill(view, context.dialog_template, caption, kHeader);
    const auto grid = qz::statistics::fixture_grid(league->block);
    // The club count is held between 0 and kLeagueSlots before it is used as a size, since a
    // negative count would become a huge number in the cast.
    const auto n = static_cast<std::size_t>(std::clamp(league->block.team_count(), 0, static_cast<int>(kLeagueSlots)));
    const std::size_t first = screen.first_column;
    // At most ten opponents are shown at once, fewer at the right edge: with 18 clubs and a first
    // column of 10, the columns 10 to 17 make eight. The rows and the column stops must be built
    // from the same pair of bounds, or cells and stops would no longer match.
    const std::size_t end = std::min(n, first + 10);
    std::vector<widget::TableRow> rows;
    results_grid_rows(context.game, league->world, league->block, 0, n, grid, first, end, league->key.country,
                      active_club_key(context), rows);
    league_pages_grid_table(context, view, first, league_pages_grid_columns(first, end), std::move(rows));
    return true;
}

bool matchday_results_page(StatisticsState& screen, ScreenContext& context, View& view) {
    const auto league = league_pages_selected(screen, context);
    if (!league) return false;
    const int played = league->block.matchdays_played();
    std::vector<widget::TableRow> rows;
    // Match days count from 0, so the latest one played is the number played less one: after 12
    // match days, day 11 is shown. Before the first match day the page falls back to day 0 and
    // lists its matches without results.
    matchday_result_rows(league->block.matchday_results(played > 0 ? played - 1 : 0), league->block,
                         league->key.country, league->world, context.game, active_club_key(context), rows);
    static constexpr std::array<std::uint32_t, 2> kHeader = {league_pages_centred(0, 200),
                                                             league_pages_centred(370, 50)};
    static constexpr std::array<std::uint32_t, 7> kColumns = {
        league_pages_left(0),      league_pages_left(138),      league_pages_right(280, 14), league_pages_left(295),
        league_pages_right(325, 14), league_pages_left(340), league_pages_right(360, 50)};
    league_pages_show(context, view, 3530, kHeader, kColumns, screen.first_row, std::move(rows));
    return true;
}

bool league_attendance_page(StatisticsState& screen, ScreenContext& context, View& view) {
    const auto league = league_pages_selected(screen, context);
    if (!league) return false;
    // Attendance records are kept by statistics slot, not by country and level, so the league is
    // translated first. A league without a slot or without a record has no page, which is why both
    // steps can end it.
    const auto slot = qz::statistics::slot_of(league->world, static_cast<std::int16_t>(league->key.country),
                                          league->key.level);
    if (!slot) return false;
    const auto record = qz::statistics::attendance_row(league->world, *slot);
    if (!record) return false;
    // The record may hold more or fewer entries than the league has clubs; the smaller number
    // limits the loop, so neither a missing entry is read nor an entry without a club listed.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(league->block.team_count(), 0)),
                                                 record->size());
    std::vector<LeagueSlotValue> slots;
    for (std::size_t s = 0; s < n; ++s) {
        const qz::statistics::AttendanceEntry& e = (*record)[s];
        // Total and matches go in twice, each time in the width its field needs. The last two are
        // the sum and count from which the sort below works out the average.
        slots.push_back({static_cast<std::uint8_t>(s), static_cast<std::int32_t>(e.total), e.matches,
                         static_cast<std::uint16_t>(e.percent), static_cast<std::int32_t>(e.total),
                         static_cast<std::int16_t>(e.matches)});
    }
    // The average drops its fraction, so clubs can tie although their sums differ: 50001 and 50000
    // over 2 matches both give 25000. A club without a match counts as 0, which avoids the
    // division by zero.
    const auto average = [](const LeagueSlotValue& v) -> std::int64_t {
        return v.count == 0 ? 0 : std::int64_t{v.sum} / v.count;
    };
    // An exchange sort, not a stable one: clubs of equal average end up where the swaps leave
    // them, and the page has always listed them so.
    for (std::size_t j = 0; j + 1 < slots.size(); ++j) {
        for (std::size_t k = j + 1; k < slots.size(); ++k) {
            if (average(slots[k]) > average(slots[j])) std::swap(slots[j], slots[k]);
        }
    }
    auto rows = league_slot_rows(slots, league->block, league->key.country, league->world, context.game,
                                 active_club_key(context));
    league_pages_marked_red(rows);
    static constexpr std::array<std::uint32_t, 5> kHeader = {
        league_pages_left(0, 120), league_pages_centred(140, 30), league_pages_centred(175, 60),
        league_pages_right(220, 60), league_pages_centred(300, 60)};
    static constexpr std::array<std::uint32_t, 5> kColumns = {
        league_pages_left(0, 120), league_pages_right(130, 30), league_pages_right(160, 60),
        league_pages_right(220, 60), league_pages_right(280, 60)};
    league_pages_show(context, view, 2658, kHeader, kColumns, screen.first_row, std::move(rows));
    return true;
}

// Ranks the league's clubs by one figure kept with each team. A club that is not found in the
// world stays in the list with the value 0, so the number of entries always equals the club count.
bool league_crowds_page(StatisticsState& screen, ScreenContext& context, View& view) {
    const auto league = league_pages_selected(screen, context);
    if (!league) return false;
    const int n = std::clamp(league->block.team_count(), 0, static_cast<int>(kLeagueSlots));
    std::vector<ClubValue> entries;
    for (int s = 0; s < n; ++s) {
        const std::uint16_t club = league->block.team_at(s);
        const Team* team = lookups::country_team(league->world, league->key.country, club);
        const std::int32_t value = team != nullptr ? team->stat_1776() : 0;
        // Before the first smaller value: descending, equal values in slot order.
        const auto at = std::find_if(entries.begin(), entries.end(),
                                     [value](const ClubValue& e) { return e.value < value; });
        entries.insert(at, ClubValue{value, static_cast<std::int16_t>(club)});
    }
    std::vector<widget::TableRow> rows;
    // The builder returns more than the table row for each club; only the row is wanted here, and
    // it is moved out of the temporary result.
    for (ClubValueRow& r : club_value_rows(entries, league->key.country, league->world, context.game,
                                           active_club_key(context))) {
        rows.push_back(std::move(r.row));
    }
    league_pages_marked_red(rows);
    static constexpr std::array<std::uint32_t, 5> kHeader = {
        league_pages_right(0, 20), league_pages_left(25), league_pages_centred(160, 70),
        league_pages_centred(230, 70), league_pages_centred(300, 70)};
    static constexpr std::array<std::uint32_t, 5> kColumns = {
        league_pages_right(0, 20), league_pages_left(25), league_pages_centred(160, 55),
        league_pages_centred(230, 55), league_pages_centred(300, 55)};
    league_pages_show(context, view, 3546, kHeader, kColumns, screen.first_row, std::move(rows));
    // A short league stands centred in the table.
    if (widget::Table* table = league_pages_table(context, view)) table->centre_limit = n;
    return true;
}

bool matchday_values_page(StatisticsState& screen, ScreenContext& context, View& view) {
    const auto league = league_pages_selected(screen, context);
    if (!league) return false;
    const auto values = league->block.matchday_figures();
    // Only days already played count, and never more than the block has figures for.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(league->block.matchdays_played(), 0)),
                                                values.size());
    std::vector<widget::TableRow> rows;
    // Without a played day there is no largest value, and the end iterator of an empty range must
    // not be read. The page then opens with its header and no rows, and still reports success.
    if (n > 0) {
        const std::int32_t best = *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n));
        numbered_amount_rows(values, 0, n, best, rows);
    }
    static constexpr std::array<std::uint32_t, 2> kHeader = {league_pages_right(0, 24), league_pages_centred(45, 60)};
    static constexpr std::array<std::uint32_t, 2> kColumns = {league_pages_right(0, 24), league_pages_right(40, 60)};
    league_pages_show(context, view, 2666, kHeader, kColumns, screen.first_row, std::move(rows));
    return true;
}

// Shows a past season as a grid of results, its clubs in final table order both down and across.
// The kinds 10 to 19 choose the season: kind 10 gives `back` 1 and asks the history for entry 9,
// kind 19 gives `back` 10 and asks for entry 0.
bool cross_table_page(StatisticsState& screen, ScreenContext& context, View& view, std::int32_t kind) {
    if (kind < 10 || kind > 19) return false;
    const auto league = league_pages_selected(screen, context);
    if (!league) return false;
    const std::int32_t back = kind - 9;
    const auto season = qz::statistics::league_history(league->world, static_cast<std::int16_t>(league->key.country),
                                                   league->key.level, static_cast<std::uint16_t>(10 - back));
    if (!season) return false;

    std::string caption = context.game.text(kind == 10 ? 3033 : 3034);
    // Kind 10 has a caption of its own without a number. The others put `back` in place of every
    // %d, so kind 13 shows 4. The search goes on behind the inserted number and therefore never
    // looks at its own output.
    if (kind != 10) {
        const std::string number = fmt::format("{}", back);
        for (std::size_t at = caption.find("%d"); at != std::string::npos; at = caption.find("%d", at + number.size())) {
            caption.replace(at, 2, number);
        }
    }
    static constexpr std::array<std::uint32_t, 1> kHeader = {league_pages_left(0)};
    table_fill(view, context.dialog_template, std::move(caption), kHeader);

    // The clubs in final table order, each with the results against the others in that order.
    const std::size_t n = season->rows.size();
    // Two orders meet here: the rows are in final table order, while the season's results are
    // looked up by a club's place in its club list. slot[p] leads from table position p to that
    // place.
    std::vector<std::size_t> slot(n, 0);
    std::vector<std::uint8_t> clubs(n, 0);
    for (std::size_t p = 0; p < n; ++p) {
        clubs[p] = season->rows[p].club;
        const auto found = std::find(season->clubs.begin(), season->clubs.end(), clubs[p]);
        // A club that is not found gives the list's end position, which is no valid index. The
        // remainder keeps the result below n: with 18 clubs the end position 18 becomes 0.
        slot[p] = static_cast<std::size_t>(found - season->clubs.begin()) % std::max<std::size_t>(n, 1);
    }
    std::vector<std::vector<qz::statistics::GridCell>> grid(n, std::vector<qz::statistics::GridCell>(n));
    for (std::size_t p = 0; p < n; ++p) {
        for (std::size_t q = 0; q < n; ++q) {
            // If the first club of the final table has place 4 in the club list and the second has
            // place 7, grid[0][1] takes the result for (4, 7) and grid[1][0] the one for (7, 4),
            // so the two matches of a pair stay apart.
            const qz::statistics::HistoryCell& c = season->result(slot[p], slot[q]);
            grid[p][q] = {static_cast<std::uint8_t>(c.played ? 1 : 0), c.home_goals, c.away_goals};
        }
    }
    const std::size_t first = screen.first_column;
    const std::size_t end = std::min(n, first + 10);
    std::vector<widget::TableRow> rows;
    results_grid_rows_listed(context.game, league->world, clubs, 0, n, grid, first, end, league->key.country,
                             active_club_key(context), rows);
    league_pages_grid_table(context, view, first, league_pages_grid_columns(first, end), std::move(rows));
    return true;
}

namespace {

// The bar of a figure against the chart's scale: 376 pixels for the scale, in single precision
// as the chart always drew it, rounded half up.
std::int32_t league_pages_bar_length(std::uint32_t scale, std::int16_t figure) {
    const float length = 376.0f / static_cast<float>(std::max<std::uint32_t>(scale, 1)) *
                             static_cast<float>(std::abs(std::int32_t{figure})) +
                         0.5f;
    return ::qz::classic::whole(length);
}

}  // namespace

bool league_bar_chart_page(StatisticsState& screen, ScreenContext& context, View& view, std::int32_t kind) {
    if (kind != 10 && (kind < 30 || kind > 32)) return false;
    const auto league = league_pages_selected(screen, context);
    if (!league) return false;
    static constexpr std::array<std::uint32_t, 1> kHeader = {league_pages_left(0)};
    table_fill(view, context.dialog_template, context.game.text(2640), kHeader);
    const auto totals = qz::statistics::team_goal_totals(league->block);
    const auto n = static_cast<std::size_t>(std::clamp(league->block.team_count(), 0, static_cast<int>(kLeagueSlots)));
    // Kind 10 asks for ranking 0, and the kinds 30, 31 and 32 for the rankings 1, 2 and 3.
    const auto ranked =
        qz::statistics::rank_order(totals, n, static_cast<std::uint8_t>(kind == 10 ? 0 : kind - 29));
    const auto managed = active_club_key(context);
    std::vector<widget::TableRow> rows;
    // Runs in step with the rows: entry i is the length and colour of the bar that belongs to the
    // label in row i. Both lists therefore have to be filled in the same turn of the loop.
    std::vector<std::pair<std::int32_t, Rgb>> bars;
    constexpr std::size_t kBars = 20;
    for (std::size_t i = 0; i < ranked.rows.size() && i < kBars; ++i) {
        const qz::statistics::RankedTeam& r = ranked.rows[i];
        const std::uint16_t club = league->block.team_at(static_cast<int>(r.team));
        widget::TableRow& row = rows.emplace_back();
        row.text = fmt::format("{} ({})",
                               context.game.club_name(static_cast<std::uint8_t>(league->key.country),
                                                      static_cast<std::int16_t>(club), &league->world),
                               r.value);
        const bool own = managed && managed->country == league->key.country && managed->club == club;
        row.text_colour = own ? kLeaguePagesRed : kLeaguePagesBlack;
        // The length carries no sign, so the colour has to show it: a negative figure is green,
        // zero and above are black.
        bars.emplace_back(league_pages_bar_length(ranked.scale, r.value),
                          r.value < 0 ? Rgb{0, 255, 0} : Rgb{0, 0, 0});
    }
    // The table is replaced by a fresh one first, so that no rows, column stops or sideways
    // position of an earlier page remain in the chart. All settings must follow the reset, or it
    // would wipe them out. Ticks are counted in whole steps of 25: a scale of 130 gives 5.
    if (widget::Table* table = league_pages_table(context, view)) {
        *table = widget::Table{};
        table->layout = widget::BarChart{};
        table->bar_values = std::move(bars);
        table->tick_count = static_cast<std::int32_t>(ranked.scale / 25);
        table->top_margin = 0;
        table->rows = std::move(rows);
        table->first_row = 0;
        table->width = 456;
        table->centre_limit = -1;
    }
    return true;
}

namespace {

using LeaguePagesList = qz::statistics::PlayerList (*)(const World&, std::uint16_t, std::uint8_t);

// One player list with its query, caption and layout. The header has `figures` + 3 stops in each
// entry, and `columns`, where given, has as many: three for the leading cells and one per figure.
// Keep to that when adding a list, because the row builder is told only the number of figures.
struct LeaguePagesListLayout {
    std::int32_t kind;
    LeaguePagesList list;
    std::uint16_t caption;
    std::size_t figures;
    bool short_name;
    bool centred;
    std::vector<std::uint32_t> header;
    std::vector<std::uint32_t> columns;  // empty: as the header
};

const std::vector<LeaguePagesListLayout>& league_pages_list_layouts() {
    const auto L = [](std::uint32_t x) { return league_pages_left(x); };
    const auto C = league_pages_centred;
    const auto R = league_pages_right;
    namespace q = ::qz::statistics;
    // Built at the first call and kept for the rest of the program, so the returned reference and
    // the pointers to its entries stay valid. The kinds 6 and 7 have no entry, and the list page
    // turns them down.
    static const std::vector<LeaguePagesListLayout> layouts = {
        {0, q::top_scorers, 2713, 6, true, true,
         {R(0, 18), L(24), L(130), C(250, 30), C(280, 20), C(300, 20), C(320, 20), C(340, 20), C(360, 20)},
         {R(0, 18), L(24), L(130), R(250, 24), R(275, 20), R(295, 20), R(315, 20), R(335, 20), R(355, 20)}},
        {1, q::player_records_b, 2715, 5, true, true,
         {R(0, 20), L(25), L(130), C(245, 40), C(285, 30), C(315, 25), C(345, 30), C(370, 30)},
         {R(0, 20), L(25), L(130), R(240, 30), R(285, 20), C(315, 25), R(345, 20), R(370, 20)}},
        {2, q::player_records_a, 2714, 2, false, false, {R(0, 20), L(25), L(160), C(280, 50), C(320, 40)}, {}},
        {3, q::player_records_d, 2717, 3, false, false,
         {R(0, 20), L(25), L(150), C(290, 40), C(330, 40), C(370, 40)}, {}},
        {4, q::player_records_e, 2718, 3, false, false,
         {R(0, 20), L(25), L(150), C(290, 40), C(330, 40), C(370, 40)}, {}},
        {5, q::player_records_f, 2719, 2, false, false, {R(0, 20), L(25), L(150), C(270, 50), C(330, 50)}, {}},
        {8, q::player_records_c, 2716, 1, false, false, {R(0, 20), L(25), L(160), C(290, 60)}, {}},
        {9, q::player_records_g, 2720, 4, true, false,
         {R(0, 20), L(25), L(130), C(258, 30), C(290, 30), C(320, 30), C(350, 40)},
         {R(0, 20), L(25), L(130), R(250, 30), R(280, 30), R(310, 30), C(350, 40)}},
    };
    return layouts;
}

}  // namespace

bool league_list_page(StatisticsState& screen, ScreenContext& context, View& view, std::int32_t kind) {
    const auto& layouts = league_pages_list_layouts();
    const auto layout =
        std::find_if(layouts.begin(), layouts.end(), [kind](const LeaguePagesListLayout& l) { return l.kind == kind; });
    if (layout == layouts.end()) return false;
    const auto league = league_pages_selected(screen, context);
    if (!league) return false;
    const auto entries = layout->list(league->world, league->key.country, league->key.level);
    std::vector<widget::TableRow> rows;
    // The managed club's players stand out in red on the list of kind 1, in blue on the others.
    person_club_count_rows(context.game, league->world, entries, 0, !layout->short_name, league->key.country,
                           layout->figures, kind == 1 ? 1 : 0, active_club_key(context), rows);
    // Counted now because the next call moves the rows away.
    const std::size_t count = rows.size();
    league_pages_show(context, view, layout->caption, layout->header,
                      layout->columns.empty() ? layout->header : layout->columns, screen.first_row, std::move(rows));
    if (widget::Table* table = league_pages_table(context, view)) {
        // A centred list gives its own row count as the limit, held within the positive 32-bit
        // range, while -1 stands for a list that is not centred.
        table->centre_limit = layout->centred ? static_cast<std::int32_t>(std::min<std::size_t>(count, 0x7FFFFFFF)) : -1;
    }
    return true;
}

namespace {

// `text` with its first `pattern` replaced by `by` (unchanged without one).
std::string league_pages_replace_first(std::string text, std::string_view pattern, std::string_view by) {
    const std::size_t at = text.find(pattern);
    if (at != std::string::npos) text.replace(at, pattern.size(), by);
    return text;
}

// The height of a fixture row: leagues of 20..24 clubs pack their rows closer.
std::int32_t league_pages_fixture_height(int teams) {
    static constexpr std::array<std::int32_t, 5> kCrowded = {15, 16, 14, 16, 13};
    // The test keeps the index between 0 and 4. The heights are 15 for 20 clubs, 14 for 22 and 13
    // for 24; 21 and 23 clubs keep the usual 16.
    return teams >= 20 && teams <= 24 ? kCrowded[static_cast<std::size_t>(teams - 20)] : 16;
}

}  // namespace

bool goals_per_round_page(StatisticsState& screen, ScreenContext& context, View& view) {
    const auto league = league_pages_selected(screen, context);
    if (!league) return false;
    const auto goals = qz::statistics::goals_per_round(league->block);
    // A round has half as many matches as the league has clubs: 18 clubs give 9.
    const int matches = std::max(league->block.team_count(), 0) / 2;
    // A round's goals are a few matches' byte-sized scores: they fit the rows' i32 values.
    const std::vector<std::int32_t> values(goals.begin(), goals.end());
    std::vector<widget::TableRow> rows;
    value_average_rows(values, 0, matches, rows);
    std::uint64_t sum = 0;
    for (const std::uint32_t g : goals) sum += g;
    // The closing line needs at least one round, as the average divides by their number. Goals of
    // 27, 30 and 24 sum to 81 and give 27.0. The finished number replaces the five characters of
    // the placeholder, and the search goes on behind it.
    if (!goals.empty()) {
        std::string text = context.game.text(3875);
        const std::string average = float_text(static_cast<double>(sum) / static_cast<double>(goals.size()), 1);
        for (std::size_t at = text.find("%3.1f"); at != std::string::npos; at = text.find("%3.1f", at + average.size())) {
            text.replace(at, 5, average);
        }
        widget::TableRow& row = rows.emplace_back();
        row.text = std::move(text);
        // The average stands at stops of its own, wider than the table's columns.
        row.column_words = std::vector<std::uint32_t>{league_pages_left(0, 300), league_pages_left(300)};
        row.text_colour = kLeaguePagesBlack;
    }
    static constexpr std::array<std::uint32_t, 3> kHeader = {
        league_pages_centred(3, 50), league_pages_centred(80, 40), league_pages_centred(160, 40)};
    static constexpr std::array<std::uint32_t, 3> kColumns = {
        league_pages_right(13, 25), league_pages_centred(80, 40), league_pages_centred(160, 40)};
    league_pages_show(context, view, 3700, kHeader, kColumns, screen.first_row, std::move(rows));
    return true;
}

// Draws the calendar two match days to a page, as free labels at fixed positions instead of table
// rows. The page number travels in the field that other pages use for the first row: it is stored
// in the table's `first_row` at the end and read back from the screen's `first_row` on a scroll.
bool fixtures_page(StatisticsState& screen, ScreenContext& context, View& view, bool scrolled) {
    const auto league = league_pages_selected(screen, context);
    if (!league || !screen::control_index(context.dialog_template, kTableId)) return false;
    const LeagueBlock& block = league->block;
    const int days = std::max(block.matchday_count(), 0);
    const int played = std::max(block.matchdays_played(), 0);
    // With 34 match days the pages run from 0 to 16. A season without match days still gets page
    // 0.
    const std::size_t last_page = static_cast<std::size_t>(std::max(days / 2 - 1, 0));
    std::size_t page = 0;
    // A scroll shows the page the table moved to (never past the season); built anew, the page of
    // the latest played match day.
    if (scrolled) page = std::min(screen.first_row, last_page);
    else if (played > 0) page = static_cast<std::size_t>((std::min(played, std::max(days, 1)) - 1) / 2);

    // The header's stops lie past the table's width: only the caption up to its first tab shows.
    static constexpr std::array<std::uint32_t, 3> kHeader = {league_pages_left(10000, 40), league_pages_left(10100, 40),
                                                             league_pages_left(10200, 40)};
    table_fill(view, context.dialog_template, context.game.text(4747), kHeader);

    const int teams = std::clamp(block.team_count(), 0, static_cast<int>(kLeagueSlots));
    const std::int32_t height = league_pages_fixture_height(teams);
    const auto name = [&](std::uint8_t slot) {
        return context.game.club_name(static_cast<std::uint8_t>(league->key.country),
                                      static_cast<std::int16_t>(block.team_at(slot)), &league->world);
    };
    std::vector<widget::ChartPrimitive> items;
    std::int32_t y = 0;
    const std::string label = context.game.text(1529);
    // Days count from 0 inside and from 1 on screen: for d = 8 the first %d in the label becomes 9
    // and the first %s a full stop.
    for (std::size_t d = 2 * page; d < 2 * page + 2; ++d) {
        items.emplace_back(widget::chart::Label{
            league_pages_replace_first(league_pages_replace_first(label, "%d", std::to_string(d + 1)), "%s", "."), 0, y,
            kLeaguePagesBlack});
        y += 20;
        std::vector<LeaguePairing> pairs = block.pairings(static_cast<int>(d));
        // Never more matches than the club count allows, and the minimum makes sure that resizing
        // only shortens the list and adds no empty pairings.
        pairs.resize(std::min(pairs.size(), static_cast<std::size_t>(teams / 2)));
        for (const LeaguePairing& pair : pairs) {
            items.emplace_back(widget::chart::Label{name(pair.home), 0, y, kLeaguePagesBlack});
            items.emplace_back(widget::chart::Label{"-", 130, y, kLeaguePagesBlack});
            items.emplace_back(widget::chart::Label{name(pair.away), 150, y, kLeaguePagesBlack});
            y += height;
        }
        // One row of space parts the two days. With 18 clubs the first day takes 20 for its label,
        // 9 * 16 for the matches and 16 for the gap, so the second begins at 180.
        y += height;
    }
    // As with the bar chart, the reset comes first and the settings after it. The layout is given
    // the last page as its scroll limit.
    if (widget::Table* table = league_pages_table(context, view)) {
        *table = widget::Table{};
        table->layout = widget::ScrolledBarChart{last_page};
        table->primitives = std::move(items);
        table->tick_count = 0;
        table->top_margin = 0;
        table->first_row = page;
        table->width = 456;
        table->centre_limit = -1;
    }
    return true;
}

// Each page is filed under a pair of topic group and kind, so kind 10 can mean the bar chart in
// group 0 and a cross table in group 4. Pages that take no kind are wrapped in a lambda that drops
// the fourth argument, as all entries share one signature. The kinds entered here must be ones the
// page itself accepts, otherwise the topic gets only its false.
void add_league_pages(PageTable& pages) {
    for (std::uint16_t kind = 0; kind <= 7; ++kind) pages[{0, kind}] = league_table_page;
    pages[{0, 8}] = [](StatisticsState& s, ScreenContext& c, View& v, std::int32_t) {
        return forecast_page(s, c, v);
    };
    pages[{0, 9}] = [](StatisticsState& s, ScreenContext& c, View& v, std::int32_t) {
        return fixture_grid_page(s, c, v);
    };
    pages[{3, 6}] = [](StatisticsState& s, ScreenContext& c, View& v, std::int32_t) {
        return matchday_results_page(s, c, v);
    };
    pages[{5, 2}] = [](StatisticsState& s, ScreenContext& c, View& v, std::int32_t) {
        return league_attendance_page(s, c, v);
    };
    pages[{5, 13}] = [](StatisticsState& s, ScreenContext& c, View& v, std::int32_t) {
        return league_crowds_page(s, c, v);
    };
    pages[{5, 7}] = [](StatisticsState& s, ScreenContext& c, View& v, std::int32_t) {
        return matchday_values_page(s, c, v);
    };
    for (std::uint16_t kind = 10; kind <= 19; ++kind) pages[{4, kind}] = cross_table_page;
    for (const std::uint16_t kind : {10, 30, 31, 32}) pages[{0, kind}] = league_bar_chart_page;
    // These are exactly the kinds that have an entry in the list layouts; a new list needs both.
    for (const std::uint16_t kind : {0, 1, 2, 3, 4, 5, 8, 9}) pages[{2, kind}] = league_list_page;
    pages[{3, 11}] = [](StatisticsState& s, ScreenContext& c, View& v, std::int32_t) {
        return goals_per_round_page(s, c, v);
    };
    // The dispatcher passes 0; the table's vertical scroll calls the page again with 1.
    pages[{3, 17}] = [](StatisticsState& s, ScreenContext& c, View& v, std::int32_t scrolled) {
        return fixtures_page(s, c, v, scrolled != 0);
    };
}

}  // namespace qz::screens::statistics
