/*
 * Builds the league, squad and manager list pages of the statistics dialog and enters them, with
 * the career and history pages, in a table keyed by category and kind. The pages built here run
 * alike: check the state, write the heading, query the world, order the entries where the page
 * sorts, turn them into tab-separated rows and show those from the first visible row. Column
 * layouts and cell texts are chosen by the same kind number in separate switches, so a column
 * added in one has to be added in the other. Heading and table have their own stops because titles
 * and figures may be aligned differently.
 */
#include "qz_screens/screens/statistics/manager_pages.hpp"

#include <cmath>
#include <string>

#include "qz_core/world/calendar.hpp"
#include "qz_files/le.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/statistics/manager_career.hpp"
#include "qz_screens/screens/statistics/manager_history.hpp"
#include "qz_screens/screens/statistics/record_list_pages.hpp"
#include "qz_screens/screens/statistics/row_texts.hpp"
#include "qz_screens/screens/statistics/statistics.hpp"

namespace qz::screens::statistics {
namespace {

// The column words of these pages name the alignment first; most columns reach the next stop.
constexpr std::uint32_t manager_pages_stop(ColumnAlign align, std::uint32_t left, std::uint32_t width = 0) {
    return column_word(left, align, width);
}

constexpr auto kL = ColumnAlign::left;
constexpr auto kC = ColumnAlign::centre;
constexpr auto kR = ColumnAlign::right;

constexpr std::uint16_t kLeagueTenHeading = 3699;
constexpr std::uint16_t kLeagueTenFirstLabel = 1362;
// The rating title is centred over 345 to 385, while the rating itself starts at 360 in the
// table's stops. Both lists need five stops for the five cells of a row.
constexpr std::array<std::uint32_t, 5> kLeagueTenHeadingStops = {
    manager_pages_stop(kL, 3), manager_pages_stop(kL, 120), manager_pages_stop(kL, 240),
    manager_pages_stop(kC, 345, 40), manager_pages_stop(kL, 385)};
constexpr std::array<std::uint32_t, 5> kLeagueTenTableStops = {
    manager_pages_stop(kL, 3), manager_pages_stop(kL, 120), manager_pages_stop(kL, 240),
    manager_pages_stop(kL, 360), manager_pages_stop(kL, 390)};

constexpr Rgb kManagerPagesBlack{0, 0, 0};
constexpr Rgb kManagerPagesBlue{0, 0, 255};
constexpr Rgb kManagerPagesRed{255, 0, 0};

// The foreigners variant's last heading stop lies left of the one before it and is reached by
// the heading line only: its rows have four cells.
constexpr std::uint32_t kSquadSummaryHiddenStop = 20u | (0x8000u << 16);

// What differs between the squad summary kinds. The order function sorts the rows in place and has
// to run before the rows become text, because the rank number is taken from the position.
struct SquadSummaryVariant {
    std::uint16_t heading;
    std::vector<std::uint32_t> heading_stops;
    std::vector<std::uint32_t> table_stops;
    void (*order)(std::vector<qz::statistics::SquadSummaryRow>&);
};

// Kinds 13 and 14 have no case of their own and take the default, as they do in
// squad_summary_table_rows. The first two stops hold rank and club, the rest follow the cells of
// the kind.
SquadSummaryVariant squad_summary_variant(std::int32_t kind) {
    const auto s = [](ColumnAlign a, std::uint32_t left, std::uint32_t width = 0) {
        return manager_pages_stop(a, left, width);
    };
    switch (kind) {
        case 11:
            return {2723,
                    {s(kR, 0, 20), s(kL, 25), s(kC, 200, 60)},
                    {s(kR, 0, 20), s(kL, 25), s(kR, 200, 40)},
                    qz::statistics::sort_by_strength};
        case 12: {
            std::vector<std::uint32_t> stops = {s(kR, 0, 20), s(kL, 25), s(kC, 200, 50), s(kC, 250, 50),
                                                s(kC, 300, 50)};
            return {3545, stops, stops, qz::statistics::sort_by_average_age};
        }
        case 15:
            return {3707,
                    {s(kR, 0, 20), s(kL, 25), s(kC, 135, 50), s(kC, 185, 90), s(kC, 275, 80), s(kC, 355, 80)},
                    {s(kR, 0, 20), s(kL, 25), s(kC, 135, 50), s(kC, 185, 90), s(kR, 280, 40), s(kR, 375, 32)},
                    qz::statistics::sort_by_internationals};
        default:
            return {3701,
                    {s(kR, 0, 20), s(kL, 25), s(kR, 200, 55), s(kR, 255, 60), kSquadSummaryHiddenStop},
                    {s(kR, 0, 20), s(kL, 25), s(kR, 200, 50), s(kR, 250, 50), kSquadSummaryHiddenStop},
                    qz::statistics::sort_by_foreigners};
    }
}

// n / 10, a point and n mod 10 of a tenths value.
std::string squad_summary_tenths(std::int64_t n) { return std::to_string(n / 10) + "." + std::to_string(n % 10); }

// A float in tenths, rounded half up.
std::int64_t squad_summary_round_tenths(float x) {
    // Works in double so that the scaling adds no float error: 24.36 becomes 243.6, plus 0.5 is
    // 244.1, and the floor 244 is later written as 24.4.
    const double n = std::floor(static_cast<double>(x) * 10.0 + 0.5);
    // A NaN or a value past any squad's figures shows as 0 rather than an undefined conversion.
    if (!(n >= -1e15 && n <= 1e15)) return 0;
    return static_cast<std::int64_t>(n);
}

// The table stops come before the heading stops here, the reverse of SquadSummaryVariant. Both
// have the same type and are filled by position, so the compiler would accept them exchanged.
struct ManagerListKind {
    std::uint16_t heading;
    std::vector<std::uint32_t> table_stops;
    std::vector<std::uint32_t> heading_stops;
};

// The heading text and the column stops of a manager list kind; none for kind 5 and past 6.
std::optional<ManagerListKind> manager_list_kind(std::int32_t kind) {
    const auto s = [](ColumnAlign a, std::uint32_t left, std::uint32_t width = 0) {
        return manager_pages_stop(a, left, width);
    };
    // Shared by kinds 0 and 1, whose figures differ in the table's stops but not in the heading's.
    const std::vector<std::uint32_t> wide_heading = {s(kL, 0),       s(kC, 120, 40), s(kC, 170, 30), s(kC, 200, 30),
                                                     s(kC, 230, 40), s(kC, 270, 40), s(kC, 310, 40), s(kC, 350, 40),
                                                     s(kC, 390, 40), s(kC, 430, 40)};
    switch (kind) {
        case 0:
            return ManagerListKind{4764,
                                   {s(kL, 0), s(kC, 120, 40), s(kC, 170, 30), s(kR, 200, 24), s(kR, 230, 30),
                                    s(kR, 270, 25), s(kR, 310, 25), s(kR, 350, 35), s(kR, 390, 30), s(kR, 430, 30)},
                                   wide_heading};
        case 1:
            return ManagerListKind{4765,
                                   {s(kL, 0), s(kC, 120, 40), s(kC, 170, 30), s(kR, 200, 20), s(kR, 230, 30),
                                    s(kR, 270, 30), s(kR, 310, 30), s(kR, 350, 30), s(kR, 390, 30), s(kR, 430, 30)},
                                   wide_heading};
        case 2:
            return ManagerListKind{4766,
                                   {s(kL, 0), s(kC, 100, 30), s(kC, 130, 30), s(kC, 160, 30), s(kC, 200, 40),
                                    s(kC, 240, 60), s(kC, 300, 55), s(kC, 355, 55), s(kC, 410, 50), s(kL, 0)},
                                   {s(kL, 0), s(kC, 100, 30), s(kC, 130, 30), s(kR, 160, 20), s(kR, 200, 30),
                                    s(kR, 240, 50), s(kR, 300, 45), s(kR, 355, 45), s(kR, 410, 40), s(kL, 0)}};
        case 3:
            return ManagerListKind{4767,
                                   {s(kL, 0), s(kC, 120, 40), s(kC, 160, 30), s(kR, 200, 35), s(kR, 280, 30),
                                    s(kR, 330, 30), s(kR, 380, 30)},
                                   {s(kL, 0), s(kC, 120, 40), s(kC, 160, 30), s(kC, 190, 80), s(kC, 280, 40),
                                    s(kC, 330, 40), s(kC, 380, 40)}};
        case 4:
            return ManagerListKind{4768,
                                   {s(kL, 0), s(kC, 120, 40), s(kC, 170, 30), s(kR, 200, 35), s(kR, 260, 30),
                                    s(kR, 300, 30), s(kR, 340, 30), s(kR, 380, 30), s(kR, 420, 30), s(kL, 0)},
                                   {s(kL, 0), s(kC, 120, 40), s(kC, 170, 30), s(kC, 200, 60), s(kC, 260, 40),
                                    s(kC, 300, 40), s(kC, 340, 40), s(kC, 380, 40), s(kC, 420, 45), s(kL, 0)}};
        case 6:
            return ManagerListKind{4770,
                                   {s(kL, 0), s(kC, 100, 30), s(kC, 130, 30), s(kR, 160, 30), s(kR, 200, 30),
                                    s(kR, 240, 30), s(kR, 280, 30), s(kR, 320, 30), s(kR, 390, 40)},
                                   {s(kL, 0), s(kC, 100, 30), s(kC, 130, 30), s(kC, 160, 40), s(kC, 200, 40),
                                    s(kC, 240, 40), s(kC, 280, 40), s(kC, 320, 40), s(kC, 360, 100)}};
        default: return std::nullopt;
    }
}

// Reads a signed 32-bit field at a byte offset of the entry. No bounds are checked, so the offset
// plus 4 must stay within the entry.
std::int32_t manager_list_i32(const qz::statistics::ManagerSeason& e, std::size_t at) {
    return static_cast<std::int32_t>(le::u32(e.data() + at));
}

// Whether entry `a` ranks before entry `b` in the order of the kind.
bool manager_list_before(const qz::statistics::ManagerSeason& a, const qz::statistics::ManagerSeason& b,
                         std::int32_t kind) {
    const auto at = [](const qz::statistics::ManagerSeason& e, std::size_t x) { return manager_list_i32(e, x); };
    switch (kind) {
        case 0: return at(a, 64) > at(b, 64);
        case 1: {
            // A lower value at 104 ranks first, and only a tie goes on to the larger sum of 92 and
            // 96. With 104 equal, 10 + 5 goes ahead of 8 + 6.
            if (at(a, 104) != at(b, 104)) return at(a, 104) < at(b, 104);
            // Widened before adding, as two 32-bit values can overflow a 32-bit sum.
            const std::int64_t sum_a = std::int64_t{at(a, 92)} + at(a, 96);
            const std::int64_t sum_b = std::int64_t{at(b, 92)} + at(b, 96);
            return sum_a > sum_b;
        }
        // A comparison with a NaN is false, so such an entry never goes ahead.
        case 2: return qz::statistics::entry_f32_at_52(a) > qz::statistics::entry_f32_at_52(b);
        case 3: return at(a, 140) > at(b, 140);
        case 4:
        // Kind 6 is ordered by the field at 116 although its rows do not show that field.
        case 6: return at(a, 116) > at(b, 116);
        default: return false;
    }
}

}  // namespace

// Makes one row for each of the ten entries in the order given, without sorting. Without a managed
// club every row stays black.
std::vector<widget::TableRow> league_ten_rows(const std::array<qz::statistics::LeagueTenEntry, 10>& entries,
                                              const Game& game, const World& world,
                                              std::optional<ClubKey> managed) {
    std::vector<widget::TableRow> rows;
    rows.reserve(entries.size());
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const qz::statistics::LeagueTenEntry& e = entries[k];
        widget::TableRow row;
        // The ten row labels are consecutive texts, 1362 for the first entry to 1371 for the last,
        // so the text numbers must stay in one block.
        row.text = game.text(static_cast<std::uint16_t>(kLeagueTenFirstLabel + k));
        row.text += '\t';
        row.text += text_pair(world, e.first_name, e.surname);
        row.text += '\t';
        row.text += game.club_name(e.country, e.club, &world);
        row.text += '\t';
        // The rating is stored in tenths: 75 is passed on as 7.5.
        row.text += float_text(e.rating / 10.0, 1);
        row.text += '\t';
        row.text += std::to_string(e.count);
        // Country and club number must both match before a row counts as the managed club's.
        const bool own = managed && managed->country == e.country &&
                         static_cast<std::int32_t>(managed->club) == static_cast<std::int32_t>(e.club);
        row.text_colour = own ? kManagerPagesBlue : kManagerPagesBlack;
        rows.push_back(std::move(row));
    }
    return rows;
}

bool league_ten_page(StatisticsState& state, ScreenContext& context, View& view) {
    // The selection indexes the league list below, so it is checked against the size first. An
    // empty list fails here too, before anything is drawn.
    if (!context.state.world || state.selection >= state.leagues.size()) return false;
    const World& world = *context.state.world;
    const DialogTemplate& d = context.dialog_template;
    table_fill(view, d, context.game.text(kLeagueTenHeading), kLeagueTenHeadingStops);
    const LeagueKey& league = state.leagues[state.selection];
    const auto entries =
        qz::statistics::slot_ten_entries(world, static_cast<std::int16_t>(league.country), league.level);
    show_table(state.first_row, view, d, kLeagueTenTableStops,
               league_ten_rows(entries, context.game, world, active_club_key(context)));
    return true;
}

// Numbers the rows in the order received, so they must already be sorted. The country is the
// league's and holds for all rows, which is why it is a parameter and not read from each row.
std::vector<widget::TableRow> squad_summary_table_rows(std::vector<qz::statistics::SquadSummaryRow> rows,
                                                       std::int32_t kind, const Game& game, const World& world,
                                                       std::uint16_t country, std::optional<ClubKey> own) {
    std::vector<widget::TableRow> out;
    out.reserve(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const qz::statistics::SquadSummaryRow& row = rows[r];
        std::string text = std::to_string(r + 1) + ".\t" +
                           game.club_name(static_cast<std::uint8_t>(country), static_cast<std::int16_t>(row.club), &world);
        // Puts the tab before the text, which works because rank and club are already in the
        // string when the first cell is added.
        const auto cell = [&text](const std::string& c) { text += '\t' + c; };
        switch (kind) {
            // Strength arrives as an integer in tenths, so 65 shows as 6.5 without any rounding,
            // unlike the average age, which is a float.
            case 11: cell(squad_summary_tenths(row.strength)); break;
            case 12:
                cell(squad_summary_tenths(squad_summary_round_tenths(row.average_age)));
                cell(std::to_string(row.young));
                cell(std::to_string(row.old));
                break;
            case 15: {
                cell(std::to_string(row.listed));
                cell(std::to_string(row.squad_size));
                cell(std::to_string(row.listed_in_squad));
                // Share of the squad that is listed, in percent. 3 of 22 gives 13.636, which
                // rounds to 136 tenths and shows as 13.6. An empty squad gives 0.0 instead of a
                // division by zero.
                const float share = row.squad_size < 1 ? 0.0f
                                                       : static_cast<float>(row.listed_in_squad) * 100.0f /
                                                             static_cast<float>(row.squad_size);
                cell(squad_summary_tenths(row.squad_size < 1 ? 0 : squad_summary_round_tenths(share)));
                break;
            }
            default:
                cell(std::to_string(row.foreigners));
                cell(std::to_string(row.nations));
                break;
        }
        widget::TableRow t;
        t.text = std::move(text);
        // The country test is the same for all rows: in a league of another country no row turns
        // red, even if a club number matches.
        const bool mine = own && own->country == country && own->club == row.club;
        t.text_colour = mine ? kManagerPagesRed : kManagerPagesBlack;
        out.push_back(std::move(t));
    }
    return out;
}

bool squad_summary_page(StatisticsState& state, ScreenContext& context, View& view, std::int32_t kind) {
    // The running game is needed as well as the world, because the query below takes the game's
    // current date.
    if (!context.state.world || !context.state.game || state.selection >= state.leagues.size()) return false;
    const World& world = *context.state.world;
    const DialogTemplate& d = context.dialog_template;
    const LeagueKey& league = state.leagues[state.selection];
    const SquadSummaryVariant variant = squad_summary_variant(kind);
    table_fill(view, d, context.game.text(variant.heading), variant.heading_stops);
    auto rows = qz::statistics::squad_summary_rows(world, static_cast<std::int16_t>(league.country), league.level,
                                                   ::qz::calendar::current_date(*context.state.game));
    // Must stay between the query and the row texts: rank 1 goes to whichever row stands first
    // after this call.
    variant.order(rows);
    show_table(state.first_row, view, d, variant.table_stops,
               squad_summary_table_rows(std::move(rows), kind, context.game, world, league.country,
                                        active_club_key(context)));
    return true;
}

// Writes the entries in the order given, so sort_manager_list has to run before. Every row starts
// with name, count and position, and the kind adds its own figures. The offsets are byte positions
// in the entry.
std::vector<widget::TableRow> manager_list_rows(std::span<const qz::statistics::ManagerSeason> entries,
                                                const Game& game, std::int32_t kind) {
    const BaseData* base = game.base().get();
    std::vector<widget::TableRow> rows;
    rows.reserve(entries.size());
    for (const qz::statistics::ManagerSeason& e : entries) {
        const auto value = [&e](std::size_t at) { return std::to_string(manager_list_i32(e, at)); };
        const auto tenths = [&e](std::size_t at) { return float_text(manager_list_i32(e, at), 1); };
        const std::int32_t count = manager_list_i32(e, 40);
        std::string position;
        // Without base data, or with a position byte past the table, the position stays an empty
        // string. Its cell is still written, so the later figures keep their columns.
        if (base != nullptr) {
            // The position table's entries begin with the text number of the position's name.
            const auto& ids = base->rules.lineup.second_place_kind_words;
            const std::uint8_t p = e[34];
            // Only the low 16 bits are the text number; the upper half of the word is masked off.
            if (p < ids.size()) position = game.text(static_cast<std::uint16_t>(ids[p] & 0xFFFFu));
        }
        std::vector<std::string> cells = {qz::statistics::name_until_nul(e), std::to_string(count), position};
        // The signed 16-bit value at 36 counts in halves, so 7 becomes 3.5. It is shown from a
        // count of 20 up; at 19 the cell is a dash. Kinds 0, 1 and 2 show it, while the others
        // leave the cell out altogether.
        const std::string half =
            count > 19 ? float_text(static_cast<std::int16_t>(le::u16(e.data() + 36)) * 0.5, 1) : std::string("-");
        // The order of the cells here must follow the stops of the same kind in manager_list_kind,
        // since a row carries only tabs and no column names.
        switch (kind) {
            case 0: cells.insert(cells.end(), {half, value(48), value(56), value(60), tenths(64), value(68), value(72)}); break;
            case 1: cells.insert(cells.end(), {half, value(48), value(112), value(92), value(96), value(100), value(104)}); break;
            case 2:
                cells.insert(cells.end(), {half, value(48), float_text(qz::statistics::entry_f32_at_52(e), 1), value(56),
                                           value(60), tenths(64)});
                break;
            case 3: cells.insert(cells.end(), {value(116), value(120), value(140), value(112)}); break;
            case 4: cells.insert(cells.end(), {value(116), value(120), value(124), value(128), value(136), value(132)}); break;
            case 6: cells.insert(cells.end(), {value(68), value(72), value(80), value(84), value(88)}); break;
            default: break;
        }
        widget::TableRow row;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (c > 0) row.text += '\t';
            row.text += cells[c];
        }
        row.text_colour = kManagerPagesBlack;
        rows.push_back(std::move(row));
    }
    return rows;
}

// Exchange sort: each pass swaps any later entry that ranks ahead into place j. Ties can change
// order: keys 5a, 5b, 7 in a descending kind become 7, 5b, 5a, so another algorithm may list equal
// entries differently. NaN ratings in kind 2 break the ordering std::sort requires, while this
// loop stays defined. A kind without an order leaves the list as it is.
void sort_manager_list(std::vector<qz::statistics::ManagerSeason>& entries, std::int32_t kind) {
    for (std::size_t j = 0; j < entries.size(); ++j) {
        for (std::size_t k = j + 1; k < entries.size(); ++k) {
            if (manager_list_before(entries[k], entries[j], kind)) std::swap(entries[k], entries[j]);
        }
    }
}

// Shows one manager list for the active club. A kind without a layout returns false before
// anything is drawn.
bool manager_list_page(std::size_t first_row, std::size_t view_index, ScreenContext& context, View& view,
                       std::int32_t kind) {
    const Team* club = screen::active_club_record(context);
    const auto shape = manager_list_kind(kind);
    if (club == nullptr || !context.state.world || !shape) return false;
    const DialogTemplate& d = context.dialog_template;
    table_fill(view, d, context.game.text(shape->heading), shape->heading_stops);
    // The view index only picks between two sets of entries: 1 passes true, and any other value
    // passes false.
    auto entries = qz::statistics::manager_seasons(*context.state.world, *club, view_index == 1);
    sort_manager_list(entries, kind);
    show_table(first_row, view, d, shape->table_stops, manager_list_rows(entries, context.game, kind));
    return true;
}

// Enters the pages under category and kind. Entries are assigned, so a later one replaces an
// earlier one with the same key; the history and league pages are therefore set after the record
// lists.
void add_manager_pages(PageTable& pages) {
    // Every kind of the manager lists' category; kind 5 has no list and shows the empty page.
    for (std::uint16_t kind = 0; kind <= 6; ++kind) {
        // The function captures nothing and gets its kind as an argument when the page is shown,
        // so one body serves the whole loop. For these lists the selection is the view index, not
        // a league.
        pages[{7, kind}] = [](StatisticsState& s, ScreenContext& c, View& v, std::int32_t k) {
            return manager_list_page(s.first_row, s.selection, c, v, k);
        };
    }
    // Registers 13 and 14 too, which both show the foreigners layout through the default cases.
    for (std::uint16_t kind = 11; kind <= 15; ++kind) {
        pages[{2, kind}] = [](StatisticsState& s, ScreenContext& c, View& v, std::int32_t k) {
            return squad_summary_page(s, c, v, k);
        };
    }
    pages[{3, 0}] = [](StatisticsState& s, ScreenContext& c, View& v, std::int32_t) {
        return manager_career_page(s.first_row, c, v);
    };
    add_record_list_pages(pages);
    // Uses neither the first row nor the selection, so the chart does not depend on the dialog's
    // scroll position.
    pages[{1, 11}] = [](StatisticsState&, ScreenContext& c, View& v, std::int32_t) { return history_chart_page(c, v); };
    pages[{3, 20}] = [](StatisticsState& s, ScreenContext& c, View& v, std::int32_t) {
        return league_ten_page(s, c, v);
    };
}

}  // namespace qz::screens::statistics
