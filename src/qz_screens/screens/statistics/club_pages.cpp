/*
 * Builds further club pages of the statistics dialog, text tables and one line chart, and puts the
 * club part of the page table together. The table pages resolve the active human's club, turn
 * query results into rows of tab-separated cells and show them from first_row on; all but one go
 * through a helper that also sets how many rows may be centred. The chart page instead plots the
 * league places of the human clubs and needs only a world and the table control. Checks that can
 * return false come before the first drawing call, so a refused page leaves the view as it was.
 */
#include "qz_screens/screens/statistics/club_pages.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include <fmt/format.h>

#include "qz_core/statistics/measures.hpp"
#include "qz_core/statistics/squad_queries.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/numbers.hpp"
#include "qz_core/world/world_reads.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/finances/format.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/statistics/chart_layout.hpp"
#include "qz_screens/screens/statistics/club_charts.hpp"
#include "qz_screens/screens/statistics/club_history.hpp"
#include "qz_screens/screens/statistics/club_lists.hpp"
#include "qz_screens/screens/statistics/row_texts.hpp"
#include "qz_screens/screens/statistics/statistics.hpp"

namespace qz::screens::statistics {
namespace {

constexpr auto L = ColumnAlign::left;
constexpr auto C = ColumnAlign::centre;
constexpr auto R = ColumnAlign::right;

// The table as `show_table` leaves it, centring at most `centre_rows` rows.
void club_pages_show(std::size_t first_row, ScreenContext& context, View& view, std::span<const std::uint32_t> stops,
                     std::vector<widget::TableRow> rows, std::size_t centre_rows) {
    show_table(first_row, view, context.dialog_template, stops, std::move(rows));
    // Has to follow show_table, so that this limit is the one that stays. The cap below lets a
    // large unsigned count fit the signed field without turning negative.
    if (auto* table = screen::control_state<widget::Table>(context.dialog_template, view, kTableId)) {
        table->centre_limit = static_cast<std::int32_t>(std::min<std::size_t>(centre_rows, 0x7FFFFFFF));
    }
}

// The club the pages list; none without a world or a running game.
const Team* club_pages_club(const ScreenContext& context) {
    // The pages read the world, and one of them the game's date, without testing either again.
    if (!context.state.world || !context.state.game) return nullptr;
    return screen::active_club_record(context);
}

}  // namespace

bool squad_names_page(std::size_t first_row, ScreenContext& context, View& view) {
    const Team* club = club_pages_club(context);
    if (club == nullptr) return false;
    const World& world = *context.state.world;
    static constexpr std::array<std::uint32_t, 4> kHead = {column_word(3, L, 0), column_word(140, C, 30),
                                                           column_word(170, C, 30), column_word(210, L, 0)};
    static constexpr std::array<std::uint32_t, 4> kStops = {column_word(0, L, 0), column_word(140, C, 30),
                                                            column_word(170, R, 25), column_word(210, L, 0)};
    table_fill(view, context.dialog_template, context.game.text(4739), kHead);
    const BaseData* base = context.game.base().get();
    const std::span<const std::uint16_t> traits =
        base != nullptr ? std::span<const std::uint16_t>(base->rules.screen_texts.ids_8a8550) : std::span<const std::uint16_t>();
    // The last two members, stars and current date on the squad value page, stay empty here.
    // Building rows with player_row_cells instead would need both filled.
    const PlayerRowContext rows_context{world, context.game, traits, {}, {}};
    std::vector<widget::TableRow> rows;
    const std::vector<std::uint16_t> ids = qz::statistics::squad_player_rows(world, *club);
    for (const std::uint16_t id : ids) {
        if (auto row = player_name_cells(rows_context, id)) rows.push_back(std::move(*row));
    }
    // The limit counts the ids asked for, not the rows made: if one of 25 ids gives no row, 24
    // rows are shown with a limit of 25.
    club_pages_show(first_row, context, view, kStops, std::move(rows), ids.size());
    return true;
}

// Groups the squad in two steps: one pass works out age and outlook per player, then one pass per
// outlook writes a caption and the matching players. Within a group the squad order stays.
bool squad_outlook_page(std::size_t first_row, ScreenContext& context, View& view) {
    const Team* club = club_pages_club(context);
    if (club == nullptr) return false;
    const World& world = *context.state.world;
    static constexpr std::array<std::uint32_t, 7> kHead = {
        column_word(0, L, 178),  column_word(155, C, 40), column_word(195, C, 30),
        column_word(226, C, 30), column_word(256, C, 32), column_word(290, C, 40),
        column_word(330, C, 100)};
    static constexpr std::array<std::uint32_t, 7> kStops = {
        column_word(0, L, 178),  column_word(155, C, 40), column_word(195, C, 30),
        column_word(240, R, 10), column_word(255, R, 24), column_word(290, R, 32),
        column_word(380, R, 20)};
    table_fill(view, context.dialog_template, context.game.text(2421), kHead);
    const std::int32_t match_days = qz::statistics::league_matchdays_played(world, *club);
    const Date today = ::qz::calendar::current_date(*context.state.game);
    const BaseData* base = context.game.base().get();
    const std::span<const std::uint8_t> gaps =
        base != nullptr ? std::span<const std::uint8_t>(base->rules.statistics.bytes) : std::span<const std::uint8_t>();

    struct Listed {
        std::uint16_t id;
        std::int32_t age;
        std::uint8_t outlook;
    };
    std::vector<Listed> listed;
    for (const std::uint16_t id : club->squad()) {
        // Id 0 and ids past the end are dropped because players is indexed directly. The rows
        // below index it again with the kept ids and rely on this test.
        if (id == 0 || id >= world.players.size()) continue;
        const Player& p = world.players[id];
        const std::int32_t age = p.age_on(today);
        listed.push_back({id, age, p.development_outlook(age, p.season_average())});
    }
    std::vector<widget::TableRow> rows;
    // Only outlooks 0 to 4 have a caption; a player with a higher one would not be listed. An
    // outlook that nobody has is passed over, caption included.
    for (std::uint8_t outlook = 0; outlook < 5; ++outlook) {
        if (std::none_of(listed.begin(), listed.end(), [&](const Listed& l) { return l.outlook == outlook; })) continue;
        widget::TableRow caption;
        // The captions have consecutive text numbers: outlook 0 takes 2147, outlook 3 takes 2150.
        caption.text = context.game.text(static_cast<std::uint16_t>(2147 + outlook));
        caption.text_colour = Rgb{170, 0, 0};
        rows.push_back(std::move(caption));
        for (const Listed& l : listed) {
            if (l.outlook != outlook) continue;
            const Player& p = world.players[l.id];
            const auto position = static_cast<std::uint8_t>(p.position());
            // Position 1 is not looked up and shows a dash, as does a player for whom position_gap
            // finds nothing.
            const std::optional<std::uint16_t> gap =
                position != 1 ? qz::statistics::position_gap(gaps, p, match_days) : std::nullopt;
            widget::TableRow row;
            // Bit 0x40 hides the category behind a question mark. The season average is kept in
            // tenths, so 27 is shown as 2.7.
            row.text = fmt::format("{}\t{}\t{}\t{}\t{}\t{}\t{}", lookups::player_name(world, l.id).value_or(""), l.age,
                                   hub::position_text(context.game, position),
                                   (p.bits_593() & 0x40) != 0 ? std::string("?") : std::to_string(p.category()),
                                   p.form_grade(), float_text(p.season_average() / 10.0, 1),
                                   gap ? std::to_string(*gap) : std::string("-"));
            row.text_colour = Rgb{0, 0, 0};
            rows.push_back(std::move(row));
        }
    }
    // Taken before the call: rows is moved into one argument, and as the order in which arguments
    // are evaluated is not fixed, a rows.size() beside it could read an emptied vector. Captions
    // count as rows too.
    const std::size_t count = rows.size();
    club_pages_show(first_row, context, view, kStops, std::move(rows), count);
    return true;
}

namespace {

// The sort key of a marks row: the mean counted mark, and 101 for a player without one so that
// he comes after every player with marks.
double club_pages_mark_key(const qz::statistics::MarksRow& row) {
    const int count = row.home_count + row.away_count;
    // The key keeps the marks doubled, as halving them all would not change the order. A total of
    // 84 over 12 marks gives 7.0, which the page shows as 3.5.
    return count < 1 ? 101.0 : static_cast<double>(row.total) / count;
}

// A sum of marks over a count as the grade shown (marks are kept doubled), "-" for no count.
std::string club_pages_average(std::uint16_t sum, std::uint16_t count) {
    // The cast keeps the division from being cut to whole numbers: 18 over 5 marks gives 3.6 and
    // shows 1.8, where integer division would end at 1.5.
    return count < 1 ? std::string("-") : float_text(static_cast<double>(sum) / count / 2.0, 1);
}

}  // namespace

bool squad_marks_page(std::size_t first_row, ScreenContext& context, View& view) {
    const Team* club = club_pages_club(context);
    const BaseData* base = context.game.base().get();
    // Unlike the other club tables, this one cannot do without base data, because
    // player_rows_of_club is handed the dereferenced pointer.
    if (club == nullptr || base == nullptr) return false;
    const World& world = *context.state.world;
    static constexpr std::array<std::uint32_t, 6> kHead = {column_word(0, L, 0),    column_word(145, C, 50),
                                                           column_word(205, C, 30), column_word(237, C, 30),
                                                           column_word(275, C, 30), column_word(307, C, 30)};
    static constexpr std::array<std::uint32_t, 6> kStops = {column_word(0, L, 0),    column_word(150, R, 30),
                                                            column_word(200, R, 30), column_word(230, R, 30),
                                                            column_word(270, R, 30), column_word(300, R, 30)};
    table_fill(view, context.dialog_template, context.game.text(3043), kHead);
    std::vector<qz::statistics::MarksRow> marks = qz::statistics::player_rows_of_club(world, *base, *club);
    // Exchange sort, kept as it is: players of equal averages come in the order it leaves.
    for (std::size_t i = 0; i + 1 < marks.size(); ++i) {
        // Each pass pulls the smallest remaining key to place i. Keys 8, 8, 5 end as 5, 8, 8 with
        // the two eights in swapped order, so a stable sort would list tied players differently.
        for (std::size_t j = i + 1; j < marks.size(); ++j) {
            if (club_pages_mark_key(marks[j]) < club_pages_mark_key(marks[i])) std::swap(marks[i], marks[j]);
        }
    }
    std::vector<widget::TableRow> rows;
    for (const auto& m : marks) {
        // Entries without a player get no row, though marks.size() below still counts them for the
        // centre limit.
        if (m.player == 0) continue;
        const int count = m.home_count + m.away_count;
        // A total of 0 shows a dash. The 50.5 is the sort key's 101 halved like any other average,
        // so a total without counts would show the figure it was sorted by.
        const std::string average =
            m.total == 0 ? std::string("-")
                         : float_text(count < 1 ? 50.5 : static_cast<double>(m.total) / count / 2.0, 1);
        widget::TableRow row;
        row.text = fmt::format("{}\t{}\t{}\t{}\t{}\t{}", lookups::player_name(world, m.player).value_or(""), average,
                               club_pages_average(m.home_sum, m.home_count), m.home_count,
                               club_pages_average(m.away_sum, m.away_count), m.away_count);
        row.text_colour = Rgb{0, 0, 0};
        rows.push_back(std::move(row));
    }
    club_pages_show(first_row, context, view, kStops, std::move(rows), marks.size());
    return true;
}

bool club_achievements_page(std::size_t first_row, ScreenContext& context, View& view) {
    const Team* club = club_pages_club(context);
    if (club == nullptr) return false;
    const World& world = *context.state.world;
    static constexpr std::array<std::uint32_t, 1> kHead = {column_word(0, L, 0)};
    table_fill(view, context.dialog_template, context.game.text(2928), kHead);
    std::vector<widget::TableRow> rows;
    for (const qz::statistics::AchievementRow& a : qz::statistics::club_detail_rows(world, *club)) {
        const std::string text = context.game.text(a.text);
        widget::TableRow row;
        // The kind decides what the printf pattern receives: one value for kind 0, otherwise the
        // opponent's name and two numbers, in this order. The text behind a row has to have
        // placeholders that fit its kind.
        if (a.kind == 0) {
            row.text = finances::format_printf(text, {a.value});
        } else {
            const std::string opponent =
                context.game.club_name(club->country(), static_cast<std::int16_t>(a.opponent), &world);
            row.text = finances::format_printf(text, {opponent, a.a, a.b});
        }
        row.text_colour = Rgb{0, 0, 0};
        rows.push_back(std::move(row));
    }
    // The sentences have no columns, so the stops are empty, and the centre limit stays as
    // show_table leaves it.
    show_table(first_row, view, context.dialog_template, {}, std::move(rows));
    return true;
}

namespace {

// The share of chances turned into goals as the season page shows it: the sentence with the
// count, then the rate in place of "%3.1f", or the no-chances text.
std::string club_pages_rate(const Game& game, std::uint16_t count_text, std::uint16_t rate_text, std::uint16_t none_text,
                            std::int32_t chances, std::int32_t goals, bool count_without_chances) {
    std::string out;
    // Only a positive number of chances may reach the division below.
    if (chances > 0) {
        out = finances::format_printf(text_with_tabs(game.text(count_text)), {chances});
        // The rate goes in by plain replacement, so the text must hold "%3.1f" exactly as written.
        // With 40 chances and 7 goals it becomes 7 * 100.0 / 40 = 17.5.
        out += screen::replace_all(text_with_tabs(game.text(rate_text)), "%3.1f",
                                   float_text(static_cast<double>(goals) * 100.0 / chances, 1));
    } else {
        // The flag puts the count sentence, with 0, ahead of the no-chances text. The club's own
        // line asks for it, the opponents' line does not.
        if (count_without_chances) out = finances::format_printf(text_with_tabs(game.text(count_text)), {0});
        out += text_with_tabs(game.text(none_text));
    }
    return out + "%";
}

}  // namespace

bool league_season_page(std::size_t first_row, ScreenContext& context, View& view) {
    const Team* club = club_pages_club(context);
    if (club == nullptr) return false;
    const World& world = *context.state.world;
    static constexpr std::array<std::uint32_t, 5> kHead = {column_word(0, R, 20), column_word(25, L, 0),
                                                           column_word(170, L, 0), column_word(320, C, 55),
                                                           column_word(380, C, 55)};
    static constexpr std::array<std::uint32_t, 8> kStops = {
        column_word(0, R, 20),   column_word(25, L, 0),  column_word(165, L, 8),
        column_word(170, L, 0),  column_word(320, R, 27), column_word(350, L, 30),
        column_word(380, R, 27), column_word(410, L, 30)};
    // The summary rows carry these stops instead of the match columns. Being static, the vector is
    // built once, and each summary row gets a copy.
    static const std::vector<std::uint32_t> kSummaryStops = {column_word(0, L, 120), column_word(120, L, 40),
                                                             column_word(175, L, 120), column_word(295, L, 40)};
    table_fill(view, context.dialog_template, context.game.text(2410), kHead);
    const std::uint8_t country = club->country();
    const std::string own = context.game.club_name(country, static_cast<std::int16_t>(club->club_number()), &world);
    std::int32_t own_chances = 0, their_chances = 0, goals_for = 0, goals_against = 0;
    std::vector<widget::TableRow> rows;
    const std::vector<qz::statistics::MatchdayRow> days = qz::statistics::team_round_rows(world, *club);
    for (const qz::statistics::MatchdayRow& day : days) {
        const std::string opponent = context.game.club_name(country, day.opponent, &world);
        widget::TableRow row;
        // Names and chances come as own and opponent and are put into home and away order here.
        // The goals already come in that order and are printed as they are.
        const std::string& first = day.home ? own : opponent;
        const std::string& second = day.home ? opponent : own;
        const std::uint8_t first_value = day.home ? day.own_chances : day.opponent_chances;
        const std::uint8_t second_value = day.home ? day.opponent_chances : day.own_chances;
        row.text = fmt::format("{}.\t{}\t-\t{}\t{}\t: {}\t{}\t: {}", day.match_day, first, second, first_value,
                               second_value, day.home_goals, day.away_goals);
        row.text_colour = day.home ? Rgb{250, 0, 0} : Rgb{0, 0, 0};
        rows.push_back(std::move(row));
        own_chances += day.own_chances;
        their_chances += day.opponent_chances;
        // Goals are turned the other way, from home and away to own and opponent: an away match
        // that ends 2 : 1 adds 1 to goals_for and 2 to goals_against. The rates below depend on
        // this.
        goals_for += day.home ? day.home_goals : day.away_goals;
        goals_against += day.home ? day.away_goals : day.home_goals;
    }
    rows.push_back(widget::TableRow{});
    for (int k = 0; k < 2; ++k) {
        widget::TableRow row;
        // The text numbers go in as count, rate and no-chances text. Goals must be paired with the
        // chances of the same side.
        row.text = k == 0 ? club_pages_rate(context.game, 2091, 2087, 2088, own_chances, goals_for, true)
                          : club_pages_rate(context.game, 2092, 2089, 2090, their_chances, goals_against, false);
        row.column_words = kSummaryStops;
        rows.push_back(std::move(row));
    }
    // The three extra rows are the blank line and the two summary lines, so 34 matches give 37.
    // Without matches those three rows are still shown, but the limit is 0.
    club_pages_show(first_row, context, view, kStops, std::move(rows), days.empty() ? 0 : days.size() + 3);
    return true;
}

bool position_chart_page(ScreenContext& context, View& view) {
    if (!context.state.world) return false;
    const rch::DialogTemplate& d = context.dialog_template;
    const std::optional<std::size_t> at = screen::control_index(d, kTableId);
    if (!at) return false;
    const World& world = *context.state.world;
    static constexpr std::array<std::uint32_t, 1> kHead = {column_word(0, L, 0)};
    table_fill(view, d, context.game.text(3055), kHead);
    const auto& rect = d.controls[*at].rect;
    const std::int32_t width = numbers::integer_part<std::int32_t>(static_cast<double>(rect.right) - rect.left);
    const std::int32_t height = numbers::integer_part<std::int32_t>(static_cast<double>(rect.bottom) - rect.top);

    struct Charted {
        const Team* team;
        std::uint8_t country;
        std::uint16_t club;
    };
    std::vector<Charted> clubs;
    std::int32_t below_top = -1;
    for (const auto& [country, club] : world_reads::human_clubs(world)) {
        // Club numbers from 0x8000 up turn negative as signed 16-bit values and are taken as no
        // club.
        if (static_cast<std::int16_t>(club) < 0) continue;
        const Team* team = lookups::country_team(world, country, club);
        if (team == nullptr) continue;
        clubs.push_back({team, country, club});
        // All clubs share one scale, set by the largest league: leagues of 18 and 20 teams give
        // 19, the steps from first to last place.
        below_top = std::max(below_top, qz::statistics::league_team_count(world, country, team->league()) - 1);
    }
    std::vector<widget::ChartPrimitive> items;
    // The start value of -1 remains when no club is found, and a league of one team gives 0, which
    // would be divided by below. In both cases an empty chart is shown and the page still returns
    // true.
    if (below_top >= 1) {
        static constexpr std::array<Rgb, 6> kColours = {
            {{255, 0, 0}, {0, 0, 0}, {0, 255, 0}, {255, 255, 0}, {128, 128, 128}, {0, 0, 255}}};
        // Spreads the places over the height less 16, at most 310. A height of 186 and 18 teams
        // give a step of 170 / 17 = 10 and a top of 170.
        const double step = static_cast<double>(std::min(height - 16, 310)) / below_top;
        const std::int32_t top = numbers::integer_part<std::int32_t>(step * below_top);
        std::vector<ChartSeries> series;
        for (std::size_t i = 0; i < clubs.size(); ++i) {
            ChartSeries one;
            for (const std::uint8_t place : clubs[i].team->matchday_places()) {
                // The first 0 ends the line. Plotted, it would land one step above first place.
                if (place == 0) break;
                // Better places get larger values: with step 10 and top 170, place 1 gives 170,
                // place 5 gives 170 - 40 = 130 and place 18 gives 0.
                one.values.push_back(top - numbers::integer_part<std::int32_t>(step * (place - 1)));
            }
            one.name = context.game.club_name(clubs[i].country, static_cast<std::int16_t>(clubs[i].club), &world);
            // The colours repeat after six clubs, so the seventh is red like the first.
            one.colour = kColours[i % kColours.size()];
            series.push_back(std::move(one));
        }
        items = statistics_chart_layout(context.game, {width, height, 310, 0, below_top}, series,
                                        context.game.text(3056), "");
    }
    show_chart(view, d, std::move(items));
    return true;
}

void add_club_pages(PageTable& pages) {
    pages[{1, 29}] = [](StatisticsState& state, ScreenContext& context, View& view, std::int32_t) {
        return squad_names_page(state.first_row, context, view);
    };
    pages[{1, 7}] = [](StatisticsState& state, ScreenContext& context, View& view, std::int32_t) {
        return squad_outlook_page(state.first_row, context, view);
    };
    pages[{1, 15}] = [](StatisticsState& state, ScreenContext& context, View& view, std::int32_t) {
        return squad_marks_page(state.first_row, context, view);
    };
    pages[{3, 1}] = [](StatisticsState& state, ScreenContext& context, View& view, std::int32_t) {
        return club_achievements_page(state.first_row, context, view);
    };
    pages[{1, 20}] = [](StatisticsState& state, ScreenContext& context, View& view, std::int32_t) {
        return league_season_page(state.first_row, context, view);
    };
    pages[{1, 27}] = [](StatisticsState&, ScreenContext& context, View& view, std::int32_t) {
        return position_chart_page(context, view);
    };
    // The remaining club pages join here, so one call of add_club_pages registers them all. They
    // write into the same table, where a pair used twice would keep only the page added last.
    add_club_list_pages(pages);
    add_club_chart_pages(pages);
    add_club_history_pages(pages);
}

}  // namespace qz::screens::statistics
