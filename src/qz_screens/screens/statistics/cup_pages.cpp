/*
 * Builds the cup pages of the statistics dialog: European stages with their groups, tournament
 * rounds, a single match, and the rounds of national cups and of the cup draw. Each page turns the
 * selector's index into a stage or round, asks the statistics queries for matches, and makes rows
 * from them. The rows go through cup_pages_show, which sets the caption, the table and its
 * centring in one place. Most pages need only a world and a shown topic, and the single match page
 * needs just the world. An empty query result still counts as a built page, with an empty table.
 */
#include "qz_screens/screens/statistics/cup_pages.hpp"

#include <algorithm>
#include <array>
#include <string>

#include <fmt/format.h>

#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/statistics/row_texts.hpp"

namespace qz::screens::statistics {
namespace {

constexpr Rgb kCupPagesRed{255, 0, 0};
constexpr Rgb kCupPagesBlack{0, 0, 0};

constexpr std::uint16_t kSingleMatchCaption = 2638;
constexpr std::uint16_t kGroupLabel = 3140;

// Being constexpr, these two helpers let the stop tables below be computed at compile time.
constexpr std::uint32_t cup_pages_left(std::uint32_t x, std::uint32_t w = 0) { return column_word(x, ColumnAlign::left, w); }
constexpr std::uint32_t cup_pages_right(std::uint32_t x, std::uint32_t w) { return column_word(x, ColumnAlign::right, w); }

// The European pages: home, "-", away, two results of three cells, the marker.
constexpr std::array<std::uint32_t, 10> kCupPagesEuropeColumns = {
    cup_pages_left(0),   cup_pages_left(140), cup_pages_left(145),      cup_pages_right(290, 15),
    cup_pages_left(307), cup_pages_left(310), cup_pages_right(330, 15), cup_pages_left(347),
    cup_pages_left(350), cup_pages_left(365)};
// The national cup and the cup draw: shorter club names, wider results.
constexpr std::array<std::uint32_t, 10> kCupPagesNationalColumns = {
    cup_pages_left(0),   cup_pages_left(120), cup_pages_left(125),      cup_pages_right(245, 20),
    cup_pages_left(267), cup_pages_left(270), cup_pages_right(290, 20), cup_pages_left(312),
    cup_pages_left(315), cup_pages_left(350)};
// The rows of a group block carry their own stops.
constexpr std::array<std::uint32_t, 7> kCupPagesGroupMatchColumns = {
    cup_pages_left(15),  cup_pages_left(165), cup_pages_left(170), cup_pages_right(320, 0),
    cup_pages_left(342), cup_pages_left(345), cup_pages_left(380, 20)};
// Eight stops for the eight cells written in cup_pages_group_rows: place, club with nation,
// played, points, difference, goals for, a colon joined to the goals against, and an empty last
// cell.
constexpr std::array<std::uint32_t, 8> kCupPagesGroupTableColumns = {
    cup_pages_right(15, 15),  cup_pages_left(35),       cup_pages_right(175, 25), cup_pages_right(210, 25),
    cup_pages_right(240, 25), cup_pages_right(285, 20), cup_pages_left(307),      cup_pages_left(310)};
constexpr std::array<std::uint32_t, 1> kCupPagesSingleColumn = {cup_pages_left(0)};

// Without an active club the result is empty, and the callers then mark no row on account of a
// country.
std::optional<std::uint16_t> cup_pages_own_country(const ScreenContext& context) {
    const auto own = active_club_key(context);
    if (!own) return std::nullopt;
    return own->country;
}

// The header (the caption and one column) and, when the dialog has its table, the rows at the
// page's stops, `centre_limit` rows or fewer standing centred.
void cup_pages_show(StatisticsState& screen, ScreenContext& context, View& view, std::string caption,
                    std::span<const std::uint32_t> columns, std::vector<widget::TableRow> rows,
                    std::int32_t centre_limit) {
    table_fill(view, context.dialog_template, std::move(caption), kCupPagesSingleColumn);
    show_table(screen.first_row, view, context.dialog_template, columns, std::move(rows));
    // The limit is written to the table's state after the rows are shown. A dialog without this
    // control yields a null pointer and skips the step. Callers pass 1 to centre a lone match, and
    // -1 to switch centring off, since no row count is that small.
    if (auto* table = screen::control_state<widget::Table>(context.dialog_template, view, kTableId)) {
        table->centre_limit = centre_limit;
    }
}

// The name of a European competition: the first country text for a topic whose caption names
// it, else the second.
std::string cup_pages_competition(const World& world, const StatisticsTopic& topic) {
    const auto texts = world.countries.texts();
    // Looks at the lowest four bits of the caption only: 0x21 selects the first text, 0x22 the
    // second.
    return (topic.caption & 0xFu) == 1 ? texts[0] : texts[1];
}

// Gives the row its own stops, which a row from cup_match_rows lacks. This is what lets labels,
// matches and tables with different columns share one control.
widget::TableRow cup_pages_row(std::string text, std::span<const std::uint32_t> columns, bool red) {
    widget::TableRow row;
    row.text = std::move(text);
    row.column_words.emplace(columns.begin(), columns.end());
    row.text_colour = red ? kCupPagesRed : kCupPagesBlack;
    return row;
}

std::string cup_pages_group_label(const Game& game, std::size_t number) {
    std::string text = game.text(kGroupLabel);
    const std::string n = std::to_string(number);
    // Replaces every "%i" in the text. The search resumes behind the inserted digits, so it never
    // scans them again, and a text without the marker comes back unchanged.
    for (std::size_t at = text.find("%i"); at != std::string::npos; at = text.find("%i", at + n.size())) {
        text.replace(at, 2, n);
    }
    return text;
}

// A group: its label, its matches, a spacer, its table (the clubs of human managers and of the
// own club's country in red) and a spacer.
void cup_pages_group_rows(const Game& game, const World& world, const qz::statistics::CupGroup& group,
                          std::optional<std::uint16_t> own_country, std::vector<widget::TableRow>& rows) {
    // Groups are stored from 0 and shown from 1, so group 0 is labelled with 1.
    rows.push_back(cup_pages_row(cup_pages_group_label(game, std::size_t{group.group} + 1), kCupPagesSingleColumn,
                                 false));
    // The vector may already hold cup rounds and earlier groups, so the start of this group's
    // matches is remembered. An index stays valid when the vector grows; a pointer or iterator
    // might not.
    const std::size_t first_match = rows.size();
    cup_match_rows(game, world, group.matches, own_country, rows);
    for (std::size_t r = first_match; r < rows.size(); ++r) {
        // cup_match_rows leaves the stops unset, so they are filled in here. Without this the
        // matches would fall back to the page's ten European stops and not line up with the group
        // layout.
        rows[r].column_words.emplace(kCupPagesGroupMatchColumns.begin(), kCupPagesGroupMatchColumns.end());
    }
    rows.push_back(cup_pages_row({}, kCupPagesSingleColumn, false));
    const BaseData* base = game.base().get();
    std::size_t n = 0;
    for (const qz::statistics::GroupTableRow& e : group.table) {
        // Country 0 stands for an entry without a club to look up, and a fixed text takes the
        // place of the name.
        const std::string club = e.country == 0 ? game.text(4079)
                                                : game.club_name(e.country, static_cast<std::int16_t>(e.club), &world);
        const std::string nation = base != nullptr ? std::string(base->nation_name(e.country)) : std::string();
        // Wider than the rule for match rows: a human-managed club from another country is red in
        // the table, while its match is red only if the own country takes part.
        const bool red = world.globals.held_by_human(e.country, static_cast<std::int16_t>(e.club)) ||
                         (own_country && *own_country == e.country);
        rows.push_back(cup_pages_row(
            fmt::format("{}.\t{} ({})\t{}\t{}\t{}\t{}\t:{}\t", ++n, club, nation, e.played, e.points,
                        static_cast<std::int16_t>(e.goals_for - e.goals_against), e.goals_for, e.goals_against),
            kCupPagesGroupTableColumns, red));
    }
    rows.push_back(cup_pages_row({}, kCupPagesSingleColumn, false));
}

}  // namespace

// Appends to the vector and keeps what is already there, so a page can collect several blocks in
// one list. The marking goes by country, so every match with a side from that country turns red;
// with no country given, all rows stay black.
void cup_match_rows(const Game& game, const World& world, std::span<const qz::statistics::CupMatch> matches,
                    std::optional<std::uint16_t> marked_country, std::vector<widget::TableRow>& out) {
    out.reserve(out.size() + matches.size());
    for (const qz::statistics::CupMatch& m : matches) {
        widget::TableRow& row = out.emplace_back();
        row.text = cup_match_text(game, world, m);
        const bool red = marked_country && (*marked_country == m.first_country || *marked_country == m.second_country);
        row.text_colour = red ? kCupPagesRed : kCupPagesBlack;
    }
}

bool single_match_page(StatisticsState& screen, ScreenContext& context, View& view) {
    if (!context.state.world) return false;
    const World& world = *context.state.world;
    std::vector<widget::TableRow> rows;
    if (const auto match = qz::statistics::europe_match(world)) {
        // The span views the one match held by the optional. That is enough, because the row text
        // is built during the call and nothing refers to the match afterwards.
        cup_match_rows(context.game, world, std::span(&*match, 1), cup_pages_own_country(context), rows);
    }
    cup_pages_show(screen, context, view, context.game.text(kSingleMatchCaption), kCupPagesEuropeColumns,
                   std::move(rows), 1);
    return true;
}

bool cup_stage_page(StatisticsState& screen, ScreenContext& context, View& view) {
    const StatisticsTopic* topic = screen.shown_topic();
    if (!context.state.world || topic == nullptr) return false;
    const World& world = *context.state.world;
    const auto own_country = cup_pages_own_country(context);
    // Limited before narrowing to one byte: a selection of 300 becomes 255, whereas a bare cast
    // would wrap it to stage 44.
    const auto stage = static_cast<std::uint8_t>(std::min<std::size_t>(screen.selection, 255));
    std::vector<widget::TableRow> rows;
    // Knockout rounds come first and groups are appended below them. A stage that has only one of
    // the two simply adds no rows for the other.
    cup_match_rows(context.game, world, qz::statistics::cup_rounds(world, stage), own_country, rows);
    for (const qz::statistics::CupGroup& group : qz::statistics::cup_groups(world, stage)) {
        cup_pages_group_rows(context.game, world, group, own_country, rows);
    }
    cup_pages_show(screen, context, view, cup_pages_competition(world, *topic), kCupPagesEuropeColumns,
                   std::move(rows), -1);
    return true;
}

bool tournament_round_page(StatisticsState& screen, ScreenContext& context, View& view) {
    const StatisticsTopic* topic = screen.shown_topic();
    if (!context.state.world || topic == nullptr) return false;
    const World& world = *context.state.world;
    const auto round = static_cast<std::uint8_t>(std::min<std::size_t>(screen.selection, 255));
    std::vector<widget::TableRow> rows;
    cup_match_rows(context.game, world, qz::statistics::tournament_round_matches(world, round),
                   cup_pages_own_country(context), rows);
    cup_pages_show(screen, context, view, cup_pages_competition(world, *topic), kCupPagesEuropeColumns,
                   std::move(rows), -1);
    return true;
}

// Produces the two keys that cup_round_page needs for its query: the cup's country slot, and a
// round number counted from the first round of that competition. A draw has no slot because it
// does not belong to one country.
CupRound cup_round_of(const World& world, const StatisticsTopic& topic, std::size_t selection, bool draw) {
    // Adds the zero-based selection to the first round, so selection 2 with first round 3 gives
    // round 5. The limit keeps a very large selection from wrapping the 16-bit sum for any first
    // round up to 32768.
    const auto round = [selection](std::uint16_t first) {
        return static_cast<std::uint16_t>(std::min<std::size_t>(selection, 32767) + first);
    };
    if (draw) return {std::nullopt, round(qz::statistics::cup_round_info(world).first)};
    // The topic names the cup's country by its place in the ordered country list.
    const int place = (topic.conditions >> 12) & 7;
    // The place is a three-bit field taken from bits 12 to 14 of conditions, so 0x3000 means place
    // 3.
    const std::uint16_t country = world.countries.country_at_one_based(place);
    // A place holding no country (a damaged save) has no cup to show.
    if (country >= kCountryCount) return {std::nullopt, round(0)};
    // The slot is looked up only after the country number has passed the range check. Both the
    // round info and the later fixture query are keyed by slot, not by country.
    const std::uint8_t slot = world.countries.active_slot(country);
    return {slot, round(qz::statistics::national_cup_round_info(world, slot).first)};
}

bool cup_round_page(StatisticsState& screen, ScreenContext& context, View& view, bool draw) {
    const StatisticsTopic* topic = screen.shown_topic();
    if (!context.state.world || topic == nullptr) return false;
    const World& world = *context.state.world;
    const CupRound cup = cup_round_of(world, *topic, screen.selection, draw);
    // Stays empty when it is neither a draw nor a cup with a slot, and the page then shows an
    // empty table and still returns true.
    std::vector<qz::statistics::CupMatch> matches;
    if (draw) matches = qz::statistics::cup_draw_fixtures(world, cup.round);
    else if (cup.slot) matches = qz::statistics::cup_round_fixtures(world, *cup.slot, cup.round);
    const auto own = active_club_key(context);
    std::vector<widget::TableRow> rows;
    rows.reserve(matches.size());
    for (const qz::statistics::CupMatch& m : matches) {
        // Marks only matches of the own club itself, comparing country and number for both sides.
        // The European pages mark by country instead, which in a national cup would turn every row
        // red.
        const bool red = own && ((own->country == m.first_country && own->club == m.first_club) ||
                                 (own->country == m.second_country && own->club == m.second_club));
        widget::TableRow& row = rows.emplace_back();
        row.text = match_row_text(context.game, world, m);
        row.text_colour = red ? kCupPagesRed : kCupPagesBlack;
    }
    cup_pages_show(screen, context, view, std::string(), kCupPagesNationalColumns, std::move(rows), -1);
    return true;
}

void add_cup_pages(PageTable& pages) {
    pages[{0, 13}] = [](StatisticsState& s, ScreenContext& c, View& v, std::int32_t) {
        return cup_stage_page(s, c, v);
    };
    pages[{0, 15}] = [](StatisticsState& s, ScreenContext& c, View& v, std::int32_t) {
        return tournament_round_page(s, c, v);
    };
    pages[{0, 16}] = [](StatisticsState& s, ScreenContext& c, View& v, std::int32_t) {
        return single_match_page(s, c, v);
    };
    // One handler serves all national and draw kinds. It tells them apart by the fourth argument,
    // where any value other than 0 means a draw, and not by the kind in the key.
    const auto round_page = [](StatisticsState& s, ScreenContext& c, View& v, std::int32_t draw) {
        return cup_round_page(s, c, v, draw != 0);
    };
    // Both ranges include their upper end, so kinds 19 to 23 and 33 to 37 share the handler.
    for (std::uint16_t kind = 19; kind <= 23; ++kind) pages[{0, kind}] = round_page;
    for (std::uint16_t kind = 33; kind <= 37; ++kind) pages[{0, kind}] = round_page;
}

}  // namespace qz::screens::statistics
