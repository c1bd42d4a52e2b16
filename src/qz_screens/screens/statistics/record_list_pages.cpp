/*
 * Fills the dialog's table with three sorts of list: named records, club ratios of a league, and
 * stored matches. Each page function checks what it needs, sets title and heading, fetches records
 * from the statistics core, and passes them through a row builder to show_table. The row builders
 * touch neither dialog nor view; they only turn records into tab-separated text, whose cells must
 * match the column stops above them in number and order. The routing at the end adapts the
 * dialog's common page signature to each page's own parameters.
 */
#include "qz_screens/screens/statistics/record_list_pages.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/statistics/country_pages.hpp"
#include "qz_screens/screens/statistics/row_texts.hpp"
#include "qz_screens/screens/statistics/statistics.hpp"

namespace qz::screens::statistics {
namespace {

namespace rl = ::qz::statistics;

constexpr auto kRecordListL = ColumnAlign::left;
constexpr auto kRecordListC = ColumnAlign::centre;
constexpr auto kRecordListR = ColumnAlign::right;

// Heading and rows share these stops; the two other lists need a separate set for each.
constexpr std::array<std::uint32_t, 3> kNamedRecordStops = {
    column_word(0, kRecordListR, 40), column_word(60, kRecordListL, 0), column_word(250, kRecordListL, 0)};
// Same five columns as the row stops below, but with the figure headings centred over figures that
// are right-aligned.
constexpr std::array<std::uint32_t, 5> kRatioHeadingStops = {
    column_word(0, kRecordListR, 20), column_word(25, kRecordListL, 0), column_word(180, kRecordListC, 60),
    column_word(240, kRecordListC, 60), column_word(310, kRecordListC, 60)};
constexpr std::array<std::uint32_t, 5> kRatioTableStops = {
    column_word(0, kRecordListR, 20), column_word(25, kRecordListL, 0), column_word(190, kRecordListR, 30),
    column_word(255, kRecordListR, 30), column_word(310, kRecordListR, 40)};
// Four headings stand over eight row cells: the third spans both club names and the dash, the
// fourth the two score figures and the colon.
constexpr std::array<std::uint32_t, 4> kMatchHeadingStops = {
    column_word(0, kRecordListR, 25), column_word(45, kRecordListC, 70), column_word(120, kRecordListC, 200),
    column_word(340, kRecordListC, 60)};
// Dash and colon have stops of their own, so they line up down the list whatever the length of the
// names and figures beside them.
constexpr std::array<std::uint32_t, 8> kMatchTableStops = {
    column_word(0, kRecordListR, 25),  column_word(50, kRecordListR, 50), column_word(120, kRecordListL, 0),
    column_word(230, kRecordListL, 0), column_word(235, kRecordListL, 0), column_word(350, kRecordListR, 20),
    column_word(370, kRecordListL, 0), column_word(372, kRecordListL, 0)};

constexpr std::uint16_t kNamedRecordsFirstTitle = 3696;
constexpr std::uint16_t kNamedRecordsOtherTitle = 3697;
constexpr std::uint16_t kRatioTitle = 2722;
constexpr std::uint16_t kMatchListTitle = 4735;
constexpr std::int32_t kMatchListCentring = 20;

// The country of the view, as the country pages choose it.
std::int16_t record_list_pages_country(const World& world, std::size_t view_index) {
    // Narrowed to the signed 16-bit country number that the record queries are called with.
    return static_cast<std::int16_t>(country_pages_chosen_country(world, view_index));
}

// Black unless the caller says otherwise; only the ratio list passes another colour.
widget::TableRow record_list_pages_row(std::string text, Rgb colour = Rgb{0, 0, 0}) {
    widget::TableRow row;
    row.text = std::move(text);
    row.text_colour = colour;
    return row;
}

}  // namespace

std::vector<widget::TableRow> named_record_rows(const std::vector<rl::NamedRecord>& records, const Game& game,
                                                const World& world) {
    std::vector<widget::TableRow> rows;
    rows.reserve(records.size());
    for (const rl::NamedRecord& r : records) {
        // The number is written as a signed 16-bit value, so a stored 65535 reads -1.
        rows.push_back(record_list_pages_row(std::to_string(static_cast<std::int16_t>(r.number)) + "\t" + r.name + "\t" +
                                        game.club_name(r.country, r.club, &world)));
    }
    return rows;
}

std::vector<widget::TableRow> league_ratio_rows(const std::vector<rl::LeagueRatioRow>& ratio_rows, const Game& game,
                                                const World& world, std::uint16_t country,
                                                std::optional<ClubKey> own) {
    std::vector<widget::TableRow> rows;
    rows.reserve(ratio_rows.size());
    // The rank is simply the position in the list plus one, so the rows must arrive already
    // sorted.
    for (std::size_t k = 0; k < ratio_rows.size(); ++k) {
        const rl::LeagueRatioRow& r = ratio_rows[k];
        // The figures are held unsigned but shown signed: 65535 is written as -1.
        const auto s16 = [](std::uint16_t v) { return std::to_string(static_cast<std::int16_t>(v)); };
        std::string text = std::to_string(k + 1) + "\t" +
                           game.club_name(static_cast<std::uint8_t>(country), static_cast<std::int16_t>(r.club), &world) +
                           "\t" + s16(r.ratio) + "%\t" + s16(r.count_b) + "\t" + s16(r.count_a);
        // Country and club number must both match, as a ClubKey is made of the two. Without an own
        // club no row turns red.
        const bool mine = own && own->country == country && own->club == r.club;
        rows.push_back(record_list_pages_row(std::move(text), mine ? Rgb{255, 0, 0} : Rgb{0, 0, 0}));
    }
    return rows;
}

std::vector<widget::TableRow> match_list_rows(const std::vector<rl::MatchRecord>& matches, const Game& game,
                                              const World& world, bool all) {
    std::vector<widget::TableRow> rows;
    rows.reserve(matches.size());
    for (std::size_t k = 0; k < matches.size(); ++k) {
        const rl::MatchRecord& m = matches[k];
        // The flag counts only on the all-countries list. With score bytes 1, 2, 3, 4 in s0 to s3,
        // a flagged entry shows 4 : 3 there, but 1 : 2 on a country's list or without the flag.
        const bool swapped = all && (m.flags & 0x10) != 0;
        const std::uint8_t x = swapped ? m.s3 : m.s0;
        const std::uint8_t y = swapped ? m.s2 : m.s1;
        // Eight cells, one for each stop in kMatchTableStops; a cell added or dropped here shifts
        // all those after it.
        rows.push_back(record_list_pages_row(std::to_string(k + 1) + "\t" + std::to_string(m.number) + "\t" +
                                        game.club_name(m.first_country, m.first_club, &world) + "\t-\t" +
                                        game.club_name(m.second_country, m.second_club, &world) + "\t" +
                                        std::to_string(x) + "\t:\t" + std::to_string(y)));
    }
    return rows;
}

bool named_records_page(std::size_t first_row, std::size_t view_index, ScreenContext& context, View& view,
                        std::int32_t list_kind) {
    // A world is enough; unlike the rankings, this page does not ask for a running game.
    if (!context.state.world) return false;
    const World& world = *context.state.world;
    const DialogTemplate& d = context.dialog_template;
    // list_kind does two jobs: 0 selects the first title and any other value the second, and the
    // same number tells the query below which list to fetch.
    table_fill(view, d, context.game.text(list_kind == 0 ? kNamedRecordsFirstTitle : kNamedRecordsOtherTitle),
               kNamedRecordStops);
    const auto records = rl::country_blocks_c458(world, list_kind, record_list_pages_country(world, view_index));
    show_table(first_row, view, d, kNamedRecordStops, named_record_rows(records, context.game, world));
    return true;
}

bool league_ratio_page(StatisticsState& state, ScreenContext& context, View& view) {
    // The selection is used as an index into the leagues further down, so it is checked here
    // first; an empty league list refuses every selection.
    if (!context.state.world || state.selection >= state.leagues.size()) return false;
    const World& world = *context.state.world;
    const DialogTemplate& d = context.dialog_template;
    table_fill(view, d, context.game.text(kRatioTitle), kRatioHeadingStops);
    const LeagueKey& league = state.leagues[state.selection];
    const auto ratio = rl::league_ratio_table(world, static_cast<std::int16_t>(league.country), league.level);
    // May be empty when there is no active club; the table is then still built, just without a
    // highlighted row.
    const std::optional<ClubKey> own = active_club_key(context);
    show_table(state.first_row, view, d, kRatioTableStops,
               league_ratio_rows(ratio, context.game, world, league.country, own));
    return true;
}

bool match_list_page(std::size_t first_row, std::size_t view_index, ScreenContext& context, View& view, bool all) {
    if (!context.state.world) return false;
    const World& world = *context.state.world;
    const DialogTemplate& d = context.dialog_template;
    table_fill(view, d, context.game.text(kMatchListTitle), kMatchHeadingStops);
    // The all-countries list ignores the view index; only the other branch turns it into a
    // country.
    const auto matches = all ? rl::rows_af723c(world) : rl::slot_block_af5d74(world, record_list_pages_country(world, view_index), 0);
    show_table(first_row, view, d, kMatchTableStops, match_list_rows(matches, context.game, world, all));
    // Set once the rows are in place, and with a fixed limit, whereas the rankings use the squad
    // size. If the table control is not found the page still answers true.
    if (auto* table = screen::control_state<widget::Table>(d, view, kTableId)) table->centre_limit = kMatchListCentring;
    return true;
}

void add_record_list_pages(PageTable& pages) {
    // The three kinds share one function that does not capture the loop's kind; which list appears
    // depends only on the number the dialog passes in.
    for (std::uint16_t kind = 45; kind <= 47; ++kind) {
        pages[{4, kind}] = [](StatisticsState& s, ScreenContext& c, View& v, std::int32_t list_kind) {
            return named_records_page(s.first_row, s.selection, c, v, list_kind);
        };
    }
    // Here the selection picks a league from the state, while the other pages in this table read
    // it as a country view.
    pages[{2, 7}] = [](StatisticsState& s, ScreenContext& c, View& v, std::int32_t) {
        return league_ratio_page(s, c, v);
    };
    // Any number other than 0 from the dialog means the matches of all countries.
    for (std::uint16_t kind = 48; kind <= 49; ++kind) {
        pages[{4, kind}] = [](StatisticsState& s, ScreenContext& c, View& v, std::int32_t all) {
            return match_list_page(s.first_row, s.selection, c, v, all != 0);
        };
    }
}

}  // namespace qz::screens::statistics
