/*
 * Builds the statistics dialog's pages about the active club, from goals, fixtures and opponents
 * through transfers, comparison and charts to the run-in, and also the chronicle. A page first
 * checks that its data is there and returns false if not. It then sets title and head through
 * `table_fill`, turns the records into tab-separated row texts whose cells follow the order of its
 * column stops, and hands them to the view's table. `own_club_show` does that last step for the
 * list pages, while the curve and bar pages fill the control in their own way. No state is kept
 * here between calls: scroll position and selection come in from the dialog state through the
 * lambdas in `add_own_club_pages`.
 */
#include "qz_screens/screens/statistics/own_club_pages.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "qz_core/statistics/extra_lists.hpp"
#include "qz_core/statistics/own_club.hpp"
#include "qz_core/statistics/table.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/numbers.hpp"
#include "qz_core/world/player_views.hpp"
#include "qz_core/world/world_reads.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/finances/format.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/statistics/chart_layout.hpp"
#include "qz_screens/screens/statistics/row_texts.hpp"
#include "qz_screens/screens/statistics/statistics.hpp"

namespace qz::screens::statistics {
namespace {

// One-letter aliases keep the stop tables below readable as grids of position, alignment and
// width.
constexpr auto kOwnL = ColumnAlign::left;
constexpr auto kOwnC = ColumnAlign::centre;
constexpr auto kOwnR = ColumnAlign::right;
constexpr Rgb kOwnBlack{0, 0, 0};
constexpr Rgb kOwnRed{255, 0, 0};
// Darker than `kOwnRed`, so that a section heading cannot be mistaken for a row of the own club.
constexpr Rgb kOwnSection{170, 0, 0};

// The table as `show_table` leaves it, centring at most `centre_rows` rows.
void own_club_show(std::size_t first_row, ScreenContext& context, View& view, std::span<const std::uint32_t> stops,
                   std::vector<widget::TableRow> rows, std::int64_t centre_rows) {
    show_table(first_row, view, context.dialog_template, stops, std::move(rows));
    // The limit is set on the table that `show_table` has just filled, so this has to come second.
    // A view without that table control simply gets no limit.
    if (auto* table = screen::control_state<widget::Table>(context.dialog_template, view, kTableId)) {
        // Callers count rows in 64 bits and the field has 32, so the value is clamped before the
        // cast instead of wrapping. The lower bound lets through the -1 that several pages pass in
        // place of a row count.
        table->centre_limit = static_cast<std::int32_t>(std::clamp<std::int64_t>(centre_rows, -1, 0x7FFFFFFF));
    }
}

// The club the pages show; none without a world or a running game.
const Team* own_club_team(const ScreenContext& context) {
    // A non-null result also proves that the world is loaded. The pages rely on this: they test
    // only the returned club and then dereference `context.state.world`.
    if (!context.state.world || !context.state.game) return nullptr;
    return screen::active_club_record(context);
}

// Leaves `column_words` at its default. A row that needs other stops than the rest of its page,
// such as a heading or a sum, gets them from the caller afterwards.
widget::TableRow own_club_row(std::string text, Rgb colour = kOwnBlack) {
    widget::TableRow row;
    row.text = std::move(text);
    row.text_colour = colour;
    return row;
}

// The text with the first `mark` at or after `from` replaced; returns where the value ends
// (npos when the text has no such mark).
std::size_t own_club_fill(std::string& text, std::string_view mark, std::string_view value, std::size_t from = 0) {
    // Only one occurrence is replaced per call, so a text with a repeated mark needs one call for
    // each. A missing mark leaves the text as it was.
    const std::size_t at = text.find(mark, from);
    if (at == std::string::npos) return std::string::npos;
    text.replace(at, mark.size(), value);
    // The result points just behind the inserted value, so a following search can start there and
    // skip what was inserted. Filling "%1" with "12" in "%1.%2" gives "12.%2" and returns 2.
    return at + value.size();
}

// Needs a loaded world, because it dereferences it to pass its address on. The club number is
// narrowed to 16 bits here, which lets callers pass the differing integer types of their records.
std::string own_club_name(const ScreenContext& context, std::uint8_t country, std::int64_t club) {
    return context.game.club_name(country, static_cast<std::int16_t>(club), &*context.state.world);
}

}  // namespace

// ---- goals, fixtures and opponents ----

bool statistics_club_goals_page(std::size_t first_row, ScreenContext& context, View& view) {
    const Team* club = own_club_team(context);
    if (club == nullptr) return false;
    const World& world = *context.state.world;
    // The head line and the body have separate stops, since the captions are centred over groups
    // while the figures below are right-aligned. A new column needs an entry in both tables and a
    // cell in the row format.
    static constexpr std::array<std::uint32_t, 11> kHead = {
        column_word(0, kOwnC, 20),   column_word(25, kOwnL, 0),   column_word(135, kOwnC, 40),
        column_word(175, kOwnC, 30), column_word(205, kOwnC, 40), column_word(252, kOwnC, 25),
        column_word(277, kOwnC, 25), column_word(302, kOwnC, 25), column_word(337, kOwnC, 80),
        column_word(0, kOwnL, 0),    column_word(0, kOwnL, 0)};
    static constexpr std::array<std::uint32_t, 11> kStops = {
        column_word(0, kOwnR, 20),   column_word(25, kOwnL, 0),   column_word(132, kOwnR, 32),
        column_word(164, kOwnR, 32), column_word(196, kOwnR, 37), column_word(247, kOwnR, 25),
        column_word(272, kOwnR, 25), column_word(297, kOwnR, 25), column_word(329, kOwnR, 27),
        column_word(356, kOwnR, 27), column_word(383, kOwnR, 27)};
    table_fill(view, context.dialog_template, context.game.text(2414), kHead);
    const auto entries = qz::statistics::manager_list_5552(world, *club);
    std::vector<widget::TableRow> rows;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        // The sum is brought back to 16 bits, so the total cell and the average below work from
        // the same number.
        const auto total = static_cast<std::uint16_t>(e.goals_a + e.goals_b + e.goals_c);
        // A player without matches gets an empty cell, which also avoids the division by zero.
        // With 14 goals in 10 matches, 1.4 goes to `float_text`.
        const std::string per_match =
            e.matches != 0 ? float_text(static_cast<double>(total) / e.matches, 1) : std::string();
        rows.push_back(own_club_row(fmt::format("{}.\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}", i + 1,
                                                text_pair(world, e.first_name, e.surname), total, e.matches,
                                                per_match, e.goals_a, e.goals_b, e.goals_c, e.x, e.y, e.z)));
    }
    // Counted before the message row can be added, so 20 entries give 21 and an empty list gives
    // 1.
    const auto centre = static_cast<std::int64_t>(entries.size()) + 1;
    if (entries.empty()) {
        // No classic text carries this sentence; it stands as the page has always said it.
        rows.push_back(own_club_row("Keiner Ihrer Spieler hat bisher unter Ihrer Leitung ein Tor erzielt!"));
        // The sentence is a single cell without tabs, so it is shown without the column stops of
        // the list.
        own_club_show(first_row, context, view, {}, std::move(rows), centre);
    } else {
        own_club_show(first_row, context, view, kStops, std::move(rows), centre);
    }
    return true;
}

// Splits a date text at its first comma so that weekday and date can stand in separate columns.
// The comma stays with the first part and the one character after it is dropped: "Sa, 12.8.2001"
// becomes "Sa," and "12.8.2001". A text without a comma goes whole into the first cell.
std::pair<std::string, std::string> fixture_date_cells(const std::string& text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) return {text, std::string()};
    const std::size_t rest = comma + 2;
    // The size check is needed because `substr` throws when it starts past the end. For "Sa," the
    // comma is at 2 and `rest` is 4, beyond the size of 3, so the second cell stays empty.
    return {text.substr(0, comma + 1), rest < text.size() ? text.substr(rest) : std::string()};
}

bool statistics_club_fixtures_page(std::size_t first_row, ScreenContext& context, View& view) {
    const Team* club = own_club_team(context);
    // The fixture list is derived from the calendar in the base data, so the page cannot be built
    // without it, even when the club is known.
    const BaseData* base = context.game.base().get();
    if (club == nullptr || base == nullptr) return false;
    const World& world = *context.state.world;
    static constexpr std::array<std::uint32_t, 3> kHead = {column_word(0, kOwnC, 0), column_word(110, kOwnC, 0),
                                                           column_word(360, kOwnC, 50)};
    static constexpr std::array<std::uint32_t, 8> kStops = {
        column_word(5, kOwnL, 30),  column_word(29, kOwnR, 60),  column_word(110, kOwnL, 0),
        column_word(235, kOwnL, 0), column_word(240, kOwnL, 0),  column_word(360, kOwnR, 20),
        column_word(382, kOwnL, 0), column_word(387, kOwnL, 0)};
    table_fill(view, context.dialog_template, context.game.text(3041), kHead);
    const auto fixtures = league_blocks::league_fixtures_of_team(world, base->calendar, *club);
    // The block supplies only the results. When it is missing the fixtures are still listed, just
    // without scores.
    const auto block = league_blocks::league_block(world, club->country(), club->league());
    const auto country = static_cast<std::uint8_t>(club->country());
    const std::string own = own_club_name(context, country, club->club_number());
    const std::size_t m = fixtures.size();
    std::vector<widget::TableRow> rows;
    for (std::size_t j = 0; j < m; ++j) {
        // An empty row parts the two halves of the season. With 34 fixtures it stands before index
        // 17, and an empty list gets none because the loop never runs.
        if (j == m / 2) rows.push_back(own_club_row(std::string()));
        const auto& f = fixtures[j];
        std::pair<std::string, std::string> date;
        // When no date can be worked out, both date cells stay empty but the tabs remain, so the
        // clubs keep their columns.
        if (const auto d = world.globals.date_after(static_cast<std::int16_t>(f.day))) {
            std::string text = context.game.text(1776);
            // The remainder picks one of seven consecutive weekday texts: day 10 leaves 3 and so
            // uses text 1782.
            own_club_fill(text, "%1", context.game.text(static_cast<std::uint16_t>(1779 + f.day % 7)));
            own_club_fill(text, "%2", std::to_string(d->day));
            own_club_fill(text, "%3", std::to_string(d->month));
            own_club_fill(text, "%4", std::to_string(d->year));
            date = fixture_date_cells(text);
        }
        const std::string opponent = own_club_name(context, country, f.opponent);
        // The home side is always written first. The trailing tab opens the score columns, so the
        // result can be appended without shifting anything.
        std::string text = fmt::format("{}\t{}\t{}\t-\t{}\t", date.first, date.second, f.home ? own : opponent,
                                       f.home ? opponent : own);
        if (block) {
            // An unplayed match ends after the club names instead of showing a false 0:0. The
            // goals are in home and away order, which matches the order of the names above.
            const auto result = block->fixture_of_team(f.matchday, club->league_slot());
            if (result && result->played) text += fmt::format("{}\t:\t{}", result->home_goals, result->away_goals);
        }
        rows.push_back(own_club_row(std::move(text)));
    }
    // The limit of `m` + 1 covers the fixtures and the empty row between the halves.
    own_club_show(first_row, context, view, kStops, std::move(rows), static_cast<std::int64_t>(m) + 1);
    return true;
}

// Picks up to five club numbers with a clearly good or clearly bad record, in the order they are
// met. The order of `records` therefore decides both who is chosen and how the section is sorted.
// The result can be empty, and the caller then drops the section.
std::vector<std::int16_t> select_opponents(std::span<const qz::statistics::OpponentRecord> records, std::int32_t own,
                                           bool worst) {
    std::vector<std::int16_t> chosen;
    const auto take = [&](const qz::statistics::OpponentRecord& r) {
        // Opponents never played and the own club are passed over. Once five are chosen, the
        // remaining calls do nothing, which is why the loops below need no exit of their own.
        if (r.played <= 0 || r.club == own || chosen.size() >= 5) return;
        // Level records count for neither view: 7 points against 4 is a candidate for the best, 4
        // against 7 for the worst, and 4 against 4 for none.
        if (worst ? r.points < r.points_against : r.points_against < r.points) chosen.push_back(r.club);
    };
    if (worst) {
        // Walks the whole list from its end, so the last record that qualifies is listed first.
        for (auto it = records.rbegin(); it != records.rend(); ++it) take(*it);
    } else {
        // The best view looks at the first ten places only.
        for (std::size_t i = 0; i < records.size() && i < 10; ++i) take(records[i]);
    }
    return chosen;
}

// One function serves both views: `worst` switches the title, the selection and the message for an
// empty page. Each of the three sections is selected independently, so a club may appear in more
// than one.
bool statistics_opponents_page(std::size_t first_row, ScreenContext& context, View& view, bool worst) {
    const Team* club = own_club_team(context);
    const BaseData* base = context.game.base().get();
    if (club == nullptr || base == nullptr) return false;
    const World& world = *context.state.world;
    static constexpr std::array<std::uint32_t, 5> kHead = {column_word(0, kOwnL, 0), column_word(160, kOwnC, 40),
                                                           column_word(200, kOwnC, 30), column_word(238, kOwnC, 25),
                                                           column_word(268, kOwnC, 25)};
    static constexpr std::array<std::uint32_t, 7> kStops = {
        column_word(0, kOwnL, 0),   column_word(150, kOwnR, 35), column_word(190, kOwnR, 30),
        column_word(230, kOwnR, 25), column_word(260, kOwnR, 25), column_word(287, kOwnL, 0),
        column_word(292, kOwnL, 0)};
    // Headings and the empty-page message are single texts, so they get one left-aligned stop
    // instead of the seven of the figures.
    static constexpr std::array<std::uint32_t, 1> kSingle = {column_word(0, kOwnL, 0)};
    table_fill(view, context.dialog_template, context.game.text(worst ? 3040 : 3039), kHead);
    const auto country = static_cast<std::uint8_t>(club->country());
    const std::int32_t own = club->club_number();
    struct Section {
        std::uint8_t flags;
        std::uint16_t text;
    };
    // The third section combines both flags, so its records cover home and away matches together.
    // They are queried anew and not added up from the first two.
    static constexpr std::array<Section, 3> kSections = {
        {{qz::statistics::kHomeMatches, 2708},
         {qz::statistics::kAwayMatches, 2709},
         {qz::statistics::kHomeMatches | qz::statistics::kAwayMatches, 2710}}};
    std::vector<widget::TableRow> rows;
    for (const Section& section : kSections) {
        const auto records = qz::statistics::club_history_rows(world, *base, *club, section.flags);
        const std::vector<std::int16_t> chosen = select_opponents(records, own, worst);
        // Skipping here drops the heading and the spacer row as well, and it keeps `rows` empty
        // when no section has anything to show, which the check after the loop depends on.
        if (chosen.empty()) continue;
        widget::TableRow heading = own_club_row(context.game.text(section.text), kOwnSection);
        heading.column_words = std::vector<std::uint32_t>(kSingle.begin(), kSingle.end());
        rows.push_back(std::move(heading));
        for (const std::int16_t number : chosen) {
            // The iterator is used without an end check because every chosen number was taken from
            // these same `records`. Selecting from another list would break that.
            const auto r = std::find_if(records.begin(), records.end(),
                                        [&](const qz::statistics::OpponentRecord& x) { return x.club == number; });
            rows.push_back(own_club_row(fmt::format("{}\t{}\t{}\t{}\t{}\t:\t{}", own_club_name(context, country, r->club),
                                                    r->played, r->points, r->difference, r->goals_for,
                                                    r->goals_against)));
        }
        rows.push_back(own_club_row(std::string()));
    }
    // Reached with no rows only if all three sections were skipped, for instance before the first
    // match against anyone.
    if (rows.empty()) {
        rows.push_back(own_club_row(context.game.text(worst ? 2711 : 2712)));
        rows.push_back(own_club_row(std::string()));
        own_club_show(first_row, context, view, kSingle, std::move(rows), -1);
    } else {
        own_club_show(first_row, context, view, kStops, std::move(rows), -1);
    }
    return true;
}

// ---- player moves and chronicle ----

bool statistics_player_moves_page(std::size_t first_row, ScreenContext& context, View& view) {
    const Team* club = own_club_team(context);
    if (club == nullptr) return false;
    const World& world = *context.state.world;
    const Game& game = context.game;
    static constexpr std::array<std::uint32_t, 8> kHead = {
        column_word(5, kOwnL, 25),  column_word(30, kOwnC, 18),  column_word(51, kOwnC, 28),
        column_word(81, kOwnL, 0),  column_word(222, kOwnL, 0),  column_word(335, kOwnC, 15),
        column_word(350, kOwnC, 20), column_word(365, kOwnC, 90)};
    static constexpr std::array<std::uint32_t, 8> kStops = {
        column_word(0, kOwnL, 30),  column_word(24, kOwnR, 20),  column_word(50, kOwnR, 22),
        column_word(80, kOwnL, 0),  column_word(222, kOwnL, 0),  column_word(335, kOwnR, 12),
        column_word(350, kOwnC, 20), column_word(370, kOwnR, 90)};
    table_fill(view, context.dialog_template, game.text(2628), kHead);
    const auto moves = qz::statistics::manager_list_rows(world, *club);
    const std::size_t h = moves.size();
    // Summed in the unit of the records and multiplied by 1000 only when shown. The 64-bit type
    // leaves room for that multiplication.
    std::int64_t balance = 0;  // thousands
    std::vector<widget::TableRow> rows;
    // Only the last 90 moves are listed: with 120 of them the loop starts at index 30. The balance
    // is summed in the same loop, so it covers the listed moves and not the older ones.
    for (std::size_t i = h > 90 ? h - 90 : 0; i < h; ++i) {
        const auto& e = moves[i];
        // Kinds 2 and 3 count as income and every other kind as cost. A kind 2 move of 500 and a
        // kind 1 move of 200 leave 300, shown as 300000. The amount is widened before the minus
        // sign, so negating it cannot wrap in a narrower type.
        balance += e.kind == 2 || e.kind == 3 ? std::int64_t{e.amount} : -std::int64_t{e.amount};
        // Country 0 marks a move without a club on the other side, so no name is looked up and a
        // fixed text takes its place.
        const std::string other = e.country != 0 ? own_club_name(context, e.country, e.club) : game.text(3492);
        std::string kind;
        std::string place = other;
        // Kinds 1 to 4 map to consecutive texts from 2695 to 2698 and keep the other club as the
        // place. Kinds 5 to 8 replace the place with a text of their own. An unknown kind leaves
        // its cell empty but still gets a row.
        switch (e.kind) {
            case 0: kind = game.text(0); break;
            case 1: case 2: case 3: case 4: kind = game.text(static_cast<std::uint16_t>(2694 + e.kind)); break;
            case 5: kind = game.text(2699); place = game.text(2705); break;
            case 6: kind = game.text(2700); place = game.text(2704); break;
            case 7: kind = game.text(2701); place = game.text(2706); break;
            case 8: kind = game.text(2702); place = game.text(2707); break;
            default: break;
        }
        // Stored numbers start at 0 and are shown from 1, so 9 appears as "10". The value 255
        // stands for no number and has its own text.
        const std::string number = e.number == 255 ? game.text(3035) : std::to_string(e.number + 1);
        // A zero amount is shown as a text, not as a sum of money.
        const std::string amount =
            e.amount != 0 ? money_text(game, std::int64_t{e.amount} * 1000) : game.text(2703);
        rows.push_back(own_club_row(fmt::format("{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}", e.year, number, kind,
                                                text_pair(world, e.first_name, e.surname), place, e.second_number,
                                                hub::position_text(game, e.position_class), amount)));
    }
    // The balance closes the list. Without any moves there is nothing to sum, so a spacer and a
    // message stand there instead.
    if (h != 0) {
        rows.push_back(own_club_row(finances::format_printf(game.text(2086), {money_text(game, balance * 1000)})));
    } else {
        rows.push_back(own_club_row(std::string()));
        rows.push_back(own_club_row(game.text(3690)));
    }
    // Both branches above add at least one row, so `back()` is valid. The closing line is one
    // running text and would not fit the eight stops of the list.
    rows.back().column_words = std::vector<std::uint32_t>{column_word(0, kOwnL, 0)};
    own_club_show(first_row, context, view, kStops, std::move(rows), -1);
    return true;
}

bool statistics_chronicle_page(std::size_t first_row, ScreenContext& context, View& view) {
    // Checks world and game directly instead of asking for the active club, because the chronicle
    // is read from the world as a whole and needs no club.
    if (!context.state.world || !context.state.game) return false;
    static constexpr std::array<std::uint32_t, 1> kHead = {column_word(0, kOwnL, 0)};
    static constexpr std::array<std::uint32_t, 2> kStops = {column_word(0, kOwnL, 0), column_word(55, kOwnL, 0)};
    table_fill(view, context.dialog_template, context.game.text(4709), kHead);
    const auto entries = qz::statistics::rows_b0a088(*context.state.world);
    std::vector<widget::TableRow> rows;
    // An empty chronicle still hands over one blank row and counts as a shown page, so the result
    // is true.
    if (entries.empty()) {
        rows.push_back(own_club_row(std::string()));
        own_club_show(first_row, context, view, {}, std::move(rows), -1);
        return true;
    }
    // An entry takes two rows. The second starts with a tab, which leaves the date column empty
    // and puts its text under the first one.
    for (const auto& e : entries) {
        std::string date = context.game.text(1997);
        own_club_fill(date, "%1", std::to_string(e.day));
        own_club_fill(date, "%2", std::to_string(e.month));
        own_club_fill(date, "%3", std::to_string(e.year));
        rows.push_back(own_club_row(fmt::format("{}\t{}", date, e.first)));
        rows.push_back(own_club_row(fmt::format("\t{}", e.second)));
    }
    own_club_show(first_row, context, view, kStops, std::move(rows), -1);
    return true;
}

// ---- comparison ----

std::int64_t squad_money_value(std::span<const std::int64_t> values) {
    std::int64_t sum = 0;
    // Each value is cut to whole thousands before it is added, so the total can be lower than the
    // cut sum: 1999 and 1999 give 1 + 1 and thus 2000, whereas 3998 cut once would give 3000.
    for (const std::int64_t v : values) sum += v / 1000;
    return sum * 1000;
}

// Chooses whom the own club is compared with. The own club is removed first, so `entry_index`
// counts only the others, and an index past the end picks the last one. With others A and B, index
// 0 gives A and index 5 gives B. The list is taken by value, so the caller's copy is not changed.
std::optional<std::pair<std::uint8_t, std::uint16_t>> comparison_partner(
    std::vector<std::pair<std::uint8_t, std::uint16_t>> humans, std::pair<std::uint8_t, std::uint16_t> own,
    std::size_t entry_index) {
    std::erase(humans, own);
    // Has to come before the clamp below, where `size() - 1` of an empty list would wrap around to
    // a huge index.
    if (humans.empty()) return std::nullopt;
    return humans[std::min(entry_index, humans.size() - 1)];
}

namespace {

std::string comparison_manager_cell(const World& world, const Team& club) {
    // The slot is in the low byte and counts from 1, so slot 3 is `managers[2]`. Slot 0 or one
    // past the list means that the name comes from the person record instead.
    const std::size_t m = club.manager_slot() & 0xFF;
    if (m >= 1 && m <= world.managers.size()) {
        const Manager& manager = world.managers[m - 1];
        return fmt::format("{} {} ({})", manager.first_name(), manager.last_name(), manager.effective_level());
    }
    // The fallback reads a person index from the club record, where 0 means nobody and gives an
    // empty cell. An index past the persons shows 0 in the brackets instead of reading outside the
    // list.
    const std::uint16_t p = club.get_at<records::U16>(126, "comparison_manager_cell");
    if (p == 0) return std::string();
    const unsigned b = p < world.persons.size() ? world.persons[p].get_at<records::U8>(4, "comparison_manager_cell") : 0u;
    return fmt::format("{} ({})", lookups::person_name(world, p), b);
}

// Fills the template of one group cell. The template uses "%d" twice, so the order matters: the
// first call takes the count, and the goals are then looked for behind the grade. If the template
// has no "%2.1f", that search starts again at the front.
std::string comparison_group_cell(const Game& game, std::int32_t count, std::int32_t grade, std::int32_t goals) {
    std::string text = text_with_tabs(game.text(2974));
    own_club_fill(text, "%d", std::to_string(count));
    // The grade is held in tenths, so 24 is written as 2.4.
    const std::size_t after = own_club_fill(text, "%2.1f", float_text(grade / 10.0, 1));
    own_club_fill(text, "%d", std::to_string(goals), after == std::string::npos ? 0 : after);
    return text;
}

// Adds up the contract values of the squad, dropping the part below a thousand for each player.
// Without base data the result is 0.
std::int64_t comparison_money_value(const ScreenContext& context, const Team& club, const Date& today) {
    const World& world = *context.state.world;
    const BaseData* base = context.game.base().get();
    if (base == nullptr) return 0;
    // Worked out once for the whole squad and reused for each player in the loop.
    const auto stars = player_row_stars(world);
    std::vector<std::int64_t> values;
    for (const std::uint16_t id : club.squad()) {
        // Id 0 is an empty squad place. The upper bound protects the direct access to
        // `world.players` below.
        if (id == 0 || id >= world.players.size()) continue;
        const auto player_view = players::player_view(world, *base, id);
        if (!player_view) continue;
        values.push_back(static_cast<std::int64_t>(
            screen::player_contract_value(context.game, *player_view, world.players[id], stars,
                                          std::max(player_view->contract.contract_years_left, 0), today)));
    }
    return squad_money_value(values);
}

}  // namespace

bool statistics_comparison_page(std::size_t first_row, std::size_t entry_index, ScreenContext& context, View& view) {
    const Team* own = own_club_team(context);
    if (own == nullptr) return false;
    const World& world = *context.state.world;
    const Game& game = context.game;
    static constexpr std::array<std::uint32_t, 1> kHead = {column_word(0, kOwnL, 0)};
    static constexpr std::array<std::uint32_t, 3> kStops = {column_word(0, kOwnL, 120), column_word(125, kOwnL, 170),
                                                            column_word(300, kOwnL, 140)};
    static constexpr std::array<std::uint32_t, 7> kGroupStops = {
        column_word(0, kOwnL, 120),  column_word(125, kOwnL, 40), column_word(165, kOwnL, 40),
        column_word(215, kOwnL, 40), column_word(300, kOwnL, 40), column_word(340, kOwnL, 40),
        column_word(390, kOwnL, 40)};
    table_fill(view, context.dialog_template, game.text(2956), kHead);
    const Date today = ::qz::calendar::current_date(*context.state.game);
    // The own club is always first and so takes the left column. A second one follows only if
    // another human club exists and its record is found, so the loops below have to cope with one
    // club as well as two.
    std::vector<const Team*> clubs = {own};
    const auto partner = comparison_partner(world_reads::human_clubs(world),
                                            {static_cast<std::uint8_t>(own->country()), own->club_number()}, entry_index);
    if (partner) {
        if (const Team* other = lookups::country_team(world, partner->first, partner->second)) clubs.push_back(other);
    }
    // Runs parallel to `clubs`: index k means the same club in both, so neither may be reordered
    // or filtered alone.
    std::vector<qz::statistics::SquadAverages> figures;
    for (const Team* c : clubs) figures.push_back(qz::statistics::squad_averages(world, *c, today));

    std::vector<widget::TableRow> rows;
    // The row number selects both the label, texts 2957 to 2973, and the figure. The branches are
    // checked in ascending order, and each upper bound relies on the ones before it.
    for (std::size_t r = 0; r < 17; ++r) {
        std::string text = text_with_tabs(game.text(static_cast<std::uint16_t>(2957 + r)));
        for (std::size_t k = 0; k < clubs.size(); ++k) {
            const Team& c = *clubs[k];
            const auto& s = figures[k];
            if (r == 0) {
                text += c.name() + "\t";
            } else if (r == 1) {
                text += comparison_manager_cell(world, c) + "\t";
            } else if (r == 2) {
                text += float_text(s[qz::statistics::kAverageAgeTimes10] / 10.0, 1) + "\t";
            } else if (r <= 9) {
                // Rows 3 to 9 read the figures 1 to 7, so this range is tied to the layout of
                // `squad_averages`.
                text += std::to_string(s[r - 2]) + "\t";
            } else if (r == 10) {
                text += float_text(s[qz::statistics::kAverageCombinedTimes10] / 10.0, 1) + "\t";
            } else if (r <= 15) {
                // Each group holds three neighbouring figures: count, grade and goals. Row 13
                // reads the offsets 6, 7 and 8 from the start of the groups.
                const std::size_t at = qz::statistics::kGroupFigures + 3 * (r - 11);
                text += comparison_group_cell(game, s[at], s[at + 1], s[at + 2]);
            } else {
                text += money_text(game, comparison_money_value(context, c, today)) + "\t";
            }
        }
        widget::TableRow row = own_club_row(std::move(text));
        // Group rows need three cells per club where the others need one. Both stop tables start
        // the clubs at 125 and 300, so the columns still line up.
        if (r >= 11 && r <= 15) row.column_words = std::vector<std::uint32_t>(kGroupStops.begin(), kGroupStops.end());
        else row.column_words = std::vector<std::uint32_t>(kStops.begin(), kStops.end());
        rows.push_back(std::move(row));
    }
    own_club_show(first_row, context, view, kStops, std::move(rows), 18);
    return true;
}

// ---- the season's results and values ----

std::vector<ChartSeries> club_curve_series(const Game& game, const qz::statistics::SeasonCurves& curves) {
    const auto series = [](const std::vector<std::uint8_t>& curve, std::string name, Rgb colour) {
        ChartSeries s{{}, std::move(name), colour};
        // Turns a curve value into a chart height on the 300 scale, where a larger value gives a
        // smaller number: 0 gives 300, 100 gives 50, and 1 gives 297 after the fraction of 297.5
        // is dropped.
        const auto point = [](double b) { return numbers::integer_part<std::int32_t>(300.0 - b * 2.5); };
        // The first value is entered twice, so a curve of n values has n + 1 points and starts
        // level. An empty curve still gets one point, at 300.
        s.values.push_back(point(curve.empty() ? 0 : curve.front()));
        for (const std::uint8_t b : curve) s.values.push_back(point(b));
        return s;
    };
    return {series(curves.first, game.text(3044), kOwnRed), series(curves.second, game.text(3045), Rgb{255, 255, 255})};
}

bool club_curves_page(ScreenContext& context, View& view) {
    const Team* club = own_club_team(context);
    const DialogTemplate& d = context.dialog_template;
    // The chart is drawn in place of the table, so the table control's rectangle is needed for its
    // size. Without that control there is no page.
    const auto control = screen::control_index(d, kTableId);
    if (club == nullptr || !control) return false;
    static constexpr std::array<std::uint32_t, 1> kHead = {column_word(0, kOwnL, 0)};
    table_fill(view, d, context.game.text(2419), kHead);
    const auto series = club_curve_series(context.game, qz::statistics::club_season_curve(*context.state.world, *club));
    const auto& rect = d.controls[*control].rect;
    // The 300 here has to match the scale used in `club_curve_series`.
    const ChartFrame frame{numbers::integer_part<std::int32_t>(static_cast<double>(rect.right) - rect.left),
                           numbers::integer_part<std::int32_t>(static_cast<double>(rect.bottom) - rect.top), 300, 0, 6};
    auto items = statistics_chart_layout(context.game, frame, series, context.game.text(3047), context.game.text(3046));
    show_chart(view, d, std::move(items));
    return true;
}

bool club_results_page(ScreenContext& context, View& view, std::size_t first_row) {
    const Team* club = own_club_team(context);
    const BaseData* base = context.game.base().get();
    if (club == nullptr || base == nullptr) return false;
    const World& world = *context.state.world;
    const Game& game = context.game;
    static constexpr std::array<std::uint32_t, 3> kHead = {column_word(0, kOwnL, 0), column_word(320, kOwnC, 55),
                                                           column_word(380, kOwnC, 55)};
    static constexpr std::array<std::uint32_t, 8> kStops = {
        column_word(0, kOwnL, 0),    column_word(165, kOwnL, 8),  column_word(170, kOwnL, 0),
        column_word(320, kOwnR, 27), column_word(350, kOwnL, 30), column_word(380, kOwnR, 27),
        column_word(410, kOwnL, 30), column_word(0, kOwnL, 0)};
    static constexpr std::array<std::uint32_t, 5> kSumStops = {column_word(0, kOwnL, 0), column_word(120, kOwnR, 30),
                                                               column_word(200, kOwnL, 0), column_word(300, kOwnR, 30),
                                                               column_word(0, kOwnL, 0)};
    table_fill(view, context.dialog_template, game.text(2416), kHead);
    const auto country = static_cast<std::uint8_t>(club->country());
    const std::string own = own_club_name(context, country, club->club_number());
    std::int32_t s1 = 0, s2 = 0, s3 = 0, s4 = 0;
    std::vector<widget::TableRow> rows;
    for (const auto& r : qz::statistics::club_results(world, *base, *club)) {
        const std::string opponent = own_club_name(context, country, r.opponent);
        // The low seven bits carry the value and the top bit of the own value is a flag, tested
        // further down. A byte of 0x85 is therefore the value 5 with the flag set.
        const std::int32_t a = r.own_value & 127;
        const std::int32_t b = r.opponent_value & 127;
        const bool home = r.home != 0;
        // Names, values and goals are all written home side first, so the own value moves to the
        // second place in away matches. Home matches are red.
        rows.push_back(own_club_row(fmt::format("{}\t-\t{}\t{}\t:{}\t{}\t:{}", home ? own : opponent,
                                                home ? opponent : own, home ? a : b, home ? b : a, r.home_goals,
                                                r.away_goals),
                                    home ? kOwnRed : kOwnBlack));
        // `s1` sums all own values and `s2` only those of flagged matches, while the opponents'
        // values are split into `s3` for flagged and `s4` for the others. A flagged 6 against 4
        // and an unflagged 3 against 5 give 9, 6, 4 and 5.
        s1 += a;
        if ((r.own_value & 0x80) != 0) {
            s2 += a;
            s3 += b;
        } else {
            s4 += b;
        }
    }
    // The two closing lines pair the sums by side: the first takes both own sums, the second both
    // opponent sums. They have stops of their own because they are laid out differently from the
    // match rows.
    for (const auto& [text, x, y] : {std::tuple{2417, s1, s2}, std::tuple{2418, s3, s4}}) {
        widget::TableRow row = own_club_row(finances::format_printf(text_with_tabs(game.text(static_cast<std::uint16_t>(text))), {x, y}));
        row.column_words = std::vector<std::uint32_t>(kSumStops.begin(), kSumStops.end());
        rows.push_back(std::move(row));
    }
    // The centring limit follows the whole season's fixtures, not the results listed so far, plus
    // the two sum lines.
    const auto fixtures = league_blocks::league_fixtures_of_team(world, base->calendar, *club);
    own_club_show(first_row, context, view, kStops, std::move(rows), static_cast<std::int64_t>(fixtures.size()) + 2);
    return true;
}

namespace {

constexpr Rgb kOwnBar{0, 0, 255};

// The bar chart of one value per league match of the club, home or away.
bool own_club_values_page(ScreenContext& context, View& view, std::size_t first_row, bool home) {
    const Team* club = own_club_team(context);
    const BaseData* base = context.game.base().get();
    if (club == nullptr || base == nullptr) return false;
    const World& world = *context.state.world;
    const Game& game = context.game;
    static constexpr std::array<std::uint32_t, 1> kHead = {column_word(0, kOwnL, 0)};
    table_fill(view, context.dialog_template, game.text(home ? 2654 : 2656), kHead);
    // Stays all zero when no manager runs the club or the manager has no extras entry. The page is
    // then shown without bars.
    std::array<std::int32_t, 23> values{};
    // Managers and extras share their index, so the position of the first manager who matches the
    // club also finds its values.
    for (std::size_t i = 0; i < world.managers.size(); ++i) {
        const Manager& m = world.managers[i];
        if (m.club_country() != club->country() || m.club_number() != club->club_number()) continue;
        if (i < world.extras.size()) values = home ? world.extras[i].i32_list_980() : world.extras[i].stats_888();
        break;
    }
    // The away list is valid only up to the club's own counter, which also ends the fixture loop
    // below. The home list is used in full.
    const std::size_t count = home ? values.size() : std::min<std::size_t>(club->stat_577(), values.size());
    // `max_element` on an empty range returns the end, which must not be dereferenced, so a count
    // of 0 is handled first.
    const std::int64_t largest =
        count == 0 ? 0 : *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count));
    const BarScale scale = bar_scale(largest);
    const auto country = static_cast<std::uint8_t>(club->country());
    std::vector<widget::TableRow> labels;
    std::vector<std::pair<std::int32_t, Rgb>> bars;
    std::size_t numbered = 0;
    for (const auto& f : league_blocks::league_fixtures_of_team(world, base->calendar, *club)) {
        if (f.home != home) continue;
        if (!home && numbered >= club->stat_577()) break;
        // The index counts the fixtures on the chosen side and moves on before any skip, so each
        // value stays tied to its match. With the values 0 and 12 the first fixture gets no bar
        // and the second still gets 12.
        const std::size_t i = numbered++;
        if (i >= values.size() || values[i] <= 0) continue;
        // Without a scale (no value above 0) no bar is drawn.
        if (scale.steps <= 0) continue;
        // Labels and bars are matched by position. Both are added in the same pass under the same
        // limit of 20, so they stay equally long.
        if (labels.size() < 20) labels.push_back(own_club_row(fmt::format("{} ( {} )", own_club_name(context, country, f.opponent), values[i])));
        if (bars.size() < 20) bars.emplace_back(bar_length(values[i], scale), kOwnBar);
    }
    // The control is reset before it is filled, so rows, stops or limits from a page shown earlier
    // do not remain in the bar chart.
    if (auto* table = screen::control_state<widget::Table>(context.dialog_template, view, kTableId)) {
        *table = widget::Table{};
        table->layout = widget::BarChart{};
        table->rows = std::move(labels);
        table->bar_values = std::move(bars);
        table->axis_caption = text_with_number(game.text(2652), scale.unit);
        table->title = game.text(home ? 2655 : 2657);
        table->tick_count = scale.steps;
        table->top_margin = 10;
        table->first_row = first_row;
        table->width = 456;
        table->centre_limit = -1;
    }
    return true;
}

}  // namespace

bool away_values_page(ScreenContext& context, View& view, std::size_t first_row) {
    return own_club_values_page(context, view, first_row, false);
}

bool home_values_page(ScreenContext& context, View& view, std::size_t first_row) {
    return own_club_values_page(context, view, first_row, true);
}

// ---- run-in ----

std::size_t run_in_first_place(std::optional<std::size_t> own_place, std::size_t table_size) {
    // Finds the first of six table rows, aiming for three places above the own club. Index 8 of 18
    // gives 5, so the rows 5 to 10 are shown. Signed numbers are needed because the start can fall
    // below 0.
    const std::int64_t f = own_place ? static_cast<std::int64_t>(*own_place) - 3 : -3;
    const auto n = static_cast<std::int64_t>(table_size);
    // Near the bottom the window moves up to stay full: index 16 of 18 would start at 13 and is
    // set to 12.
    const std::int64_t first = n < f + 6 ? n - 6 : f;
    // Covers the top places, a table with fewer than six rows and a club without a place, all of
    // which start at 0.
    return static_cast<std::size_t>(std::max<std::int64_t>(first, 0));
}

bool run_in_page(std::size_t first_row, ScreenContext& context, View& view) {
    const Team* club = own_club_team(context);
    if (club == nullptr) return false;
    const World& world = *context.state.world;
    const Game& game = context.game;
    const auto block = league_blocks::league_block(world, club->country(), club->league());
    if (!block) return false;
    const int played = block->matchdays_played();
    const int days = block->matchday_count();
    // The page has content only while one to six matchdays are left. With 34 matchdays that is
    // from 28 to 33 played. Outside that span it returns true before the title is set, so the view
    // is left as it is.
    if (!(played < days && days <= played + 6)) return true;
    static constexpr std::array<std::uint32_t, 4> kHead = {column_word(0, kOwnL, 0), column_word(145, kOwnC, 40),
                                                           column_word(185, kOwnC, 40), column_word(220, kOwnC, 50)};
    static constexpr std::array<std::uint32_t, 6> kStops = {column_word(0, kOwnL, 0),   column_word(140, kOwnR, 30),
                                                            column_word(180, kOwnR, 30), column_word(220, kOwnR, 24),
                                                            column_word(245, kOwnL, 0),  column_word(250, kOwnL, 24)};
    table_fill(view, context.dialog_template, game.text(3042), kHead);
    const auto table = qz::statistics::table_of(world, *block, 0);
    const std::uint16_t own = club->club_number();
    // Stays empty when the club is not in the table, and the window then starts at the top.
    std::optional<std::size_t> own_place;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].team == own) {
            own_place = i;
            break;
        }
    }
    const auto country = static_cast<std::uint8_t>(club->country());
    const std::size_t first = run_in_first_place(own_place, table.size());
    std::vector<widget::TableRow> rows;
    std::vector<LeagueResult> results;
    // The second bound repeats the window size of `run_in_first_place`, so the two have to change
    // together.
    for (std::size_t p = first; p < table.size() && p < first + 6; ++p) {
        const auto& t = table[p];
        // The human's club stands out in red, as on the other pages of its own club.
        rows.push_back(own_club_row(fmt::format("{}\t{}\t{}\t{}\t:\t{}", own_club_name(context, country, t.team), p + 1,
                                                t.points, t.goals_for, t.goals_against),
                                    t.team == own ? kOwnRed : kOwnBlack));
        // Matchdays count from 0, so the number already played is also the index of the next one.
        // With 30 of 34 played, this covers 30 to 33.
        for (int d = played; d < days; ++d) {
            block->matchday_results(d, results);
            for (const LeagueResult& r : results) {
                const std::uint16_t home_club = block->team_at(r.home);
                const std::uint16_t away_club = block->team_at(r.away);
                // The search stops at the first match of the club, so a matchday adds at most one
                // line, and a matchday without the club adds none.
                if (home_club != t.team && away_club != t.team) continue;
                const bool at_home = home_club == t.team;
                const std::uint16_t opponent = at_home ? away_club : home_club;
                std::string text = game.text(at_home ? 2152 : 2153);
                const std::string name = own_club_name(context, country, opponent);
                // The condition does the work, so the body is empty. It repeats until no mark is
                // left, so a text that names the opponent more than once is filled completely.
                while (own_club_fill(text, "%s", name) != std::string::npos) {
                }
                // Red marks a match against the own club, which makes its direct rivals visible in
                // the lists of the other clubs.
                rows.push_back(own_club_row(std::move(text), opponent == own ? kOwnRed : kOwnBlack));
                break;
            }
        }
        rows.push_back(own_club_row(std::string()));
    }
    own_club_show(first_row, context, view, kStops, std::move(rows), -1);
    return true;
}

// The lambdas capture nothing and read `state` when the page is drawn, so they can be registered
// once and still follow scrolling and selection.
void add_own_club_pages(PageTable& pages) {
    pages[{1, 25}] = [](StatisticsState& state, ScreenContext& context, View& view, std::int32_t) {
        return statistics_club_fixtures_page(state.first_row, context, view);
    };
    // Both kinds share one function. The choice between best and worst comes from the last
    // argument of the call, not from the key.
    for (const std::uint16_t kind : {std::uint16_t{9}, std::uint16_t{10}}) {
        pages[{1, kind}] = [](StatisticsState& state, ScreenContext& context, View& view, std::int32_t worst) {
            return statistics_opponents_page(state.first_row, context, view, worst != 0);
        };
    }
    pages[{3, 18}] = [](StatisticsState& state, ScreenContext& context, View& view, std::int32_t) {
        return statistics_chronicle_page(state.first_row, context, view);
    };
    // The curve page has no rows to scroll, so it needs nothing from the state.
    pages[{1, 23}] = [](StatisticsState&, ScreenContext& context, View& view, std::int32_t) {
        return club_curves_page(context, view);
    };
    pages[{1, 22}] = [](StatisticsState& state, ScreenContext& context, View& view, std::int32_t) {
        return club_results_page(context, view, state.first_row);
    };
    pages[{5, 1}] = [](StatisticsState& state, ScreenContext& context, View& view, std::int32_t) {
        return away_values_page(context, view, state.first_row);
    };
    pages[{5, 5}] = [](StatisticsState& state, ScreenContext& context, View& view, std::int32_t) {
        return home_values_page(context, view, state.first_row);
    };
    pages[{1, 1}] = [](StatisticsState& state, ScreenContext& context, View& view, std::int32_t) {
        return statistics_club_goals_page(state.first_row, context, view);
    };
    pages[{1, 8}] = [](StatisticsState& state, ScreenContext& context, View& view, std::int32_t) {
        return statistics_player_moves_page(state.first_row, context, view);
    };
    // The dialog's selection chooses the other club, and `comparison_partner` clamps it when it
    // runs past the list.
    pages[{3, 5}] = [](StatisticsState& state, ScreenContext& context, View& view, std::int32_t) {
        return statistics_comparison_page(state.first_row, state.selection, context, view);
    };
    pages[{1, 26}] = [](StatisticsState& state, ScreenContext& context, View& view, std::int32_t) {
        return run_in_page(state.first_row, context, view);
    };
}

}  // namespace qz::screens::statistics
