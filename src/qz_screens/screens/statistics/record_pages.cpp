/*
 * Builds the pages that list records and country statistics as tables. add_record_pages stores one
 * small wrapper per page kind in the page table; the wrapper calls a page function, which returns
 * false before touching the view when there is no world. Otherwise the page fetches its list, has
 * a row helper turn the entries into tab-separated cells, and ends in record_pages_show.
 * screen.selection is shared input with two meanings: a list number for the match page and the
 * chosen country for the country pages. Headings and cells have separate layouts, so a change to a
 * row's cells also needs a change to its column array.
 */
#include "qz_screens/screens/statistics/record_pages.hpp"

#include <array>
#include <string>

#include <fmt/format.h>

#include "qz_core/statistics/country_lists.hpp"
#include "qz_core/statistics/ranked_clubs.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/statistics/country_pages.hpp"
#include "qz_screens/screens/statistics/row_texts.hpp"
#include "qz_screens/screens/statistics/table_rows.hpp"
#include "qz_screens/screens/statistics/value_rows.hpp"

namespace qz::screens::statistics {
namespace {

constexpr Rgb kRecordPagesRed{255, 0, 0};
constexpr Rgb kRecordPagesBlack{0, 0, 0};

// These three wrappers fix the alignment, so the layout arrays below read as position and width. A
// left-aligned column starts at its position and may omit the width; centred and right-aligned
// text is placed within a width, so there it is required.
constexpr std::uint32_t record_pages_left(std::uint32_t x, std::uint32_t w = 0) { return column_word(x, ColumnAlign::left, w); }
constexpr std::uint32_t record_pages_centred(std::uint32_t x, std::uint32_t w) { return column_word(x, ColumnAlign::centre, w); }
constexpr std::uint32_t record_pages_right(std::uint32_t x, std::uint32_t w) { return column_word(x, ColumnAlign::right, w); }

// Common last step of the pages. The caption is a text number, not a string. The header words
// place the headings and the column words place the cells, so the two spans may differ in length.
// The rows are taken by value and moved on, so a caller must finish appending and recolouring
// before this call.
void record_pages_show(StatisticsState& screen, ScreenContext& context, View& view, std::uint16_t caption,
                       std::span<const std::uint32_t> header, std::span<const std::uint32_t> columns,
                       std::vector<widget::TableRow> rows) {
    table_fill(view, context.dialog_template, context.game.text(caption), header);
    show_table(screen.first_row, view, context.dialog_template, columns, std::move(rows));
}

// The meaning of the selection is left to the country pages' own lookup, so these pages agree with
// it on which country is chosen.
std::uint16_t record_pages_country(const StatisticsState& screen, const World& world) {
    return country_pages_chosen_country(world, screen.selection);
}

}  // namespace

// Appends to whatever out already holds and keeps the order of the entries. An empty managed key
// is allowed and leaves the new rows black.
void final_rows(const Game& game, const World& world, std::span<const qz::statistics::FinalRow> entries,
                std::optional<ClubKey> managed, std::vector<widget::TableRow>& out) {
    // The reserve counts the rows already present, because out need not be empty.
    out.reserve(out.size() + entries.size());
    // Club numbers are looked up together with a country, so the number alone is not enough: club
    // 5 of another country must not match the managed club 5.
    const auto is_managed = [&managed](std::uint8_t country, std::uint16_t club) {
        return managed && managed->country == country && managed->club == club;
    };
    for (const qz::statistics::FinalRow& e : entries) {
        widget::TableRow& row = out.emplace_back();
        // Eight cells joined by seven tabs, for example 1998/99, first club, dash, second club, 2,
        // colon, 1, marker. When both marks are set, text 1890 wins. Without a mark a single space
        // keeps the last cell from being empty. The column arrays of match_records_page depend on
        // this cell order.
        row.text = fmt::format(
            "{}\t{}\t-\t{}\t{}\t:\t{}\t{}", season_label(e.season),
            game.club_name(e.first_country, static_cast<std::int16_t>(e.first_club), &world),
            game.club_name(e.second_country, static_cast<std::int16_t>(e.second_club), &world), e.first_goals,
            e.second_goals, e.mark_1890 ? game.text(1890) : e.mark_1889 ? game.text(1889) : std::string(" "));
        const bool red = is_managed(e.first_country, e.first_club) || is_managed(e.second_country, e.second_club);
        row.text_colour = red ? kRecordPagesRed : kRecordPagesBlack;
    }
}

// Lists 0 to 3 share the row format and differ only in layout and caption: list 3 has its own, the
// others use the second branch.
bool match_records_page(StatisticsState& screen, ScreenContext& context, View& view) {
    if (!context.state.world) return false;
    const World& world = *context.state.world;
    const std::size_t list = screen.selection;
    std::vector<widget::TableRow> rows;
    // A selection of 4 or more is not passed to global_list. The page then still appears, with
    // caption 3019, its headings and no rows.
    if (list < 4) {
        final_rows(context.game, world, qz::statistics::global_list(world, static_cast<std::uint32_t>(list)),
                   active_club_key(context), rows);
    }
    if (list == 3) {
        // Six headings: two of them are centred side by side over 310 to 360 and 360 to 410, one
        // for each score.
        static constexpr std::array<std::uint32_t, 6> kHeader = {
            record_pages_centred(0, 60),   record_pages_left(60),         record_pages_left(195),
            record_pages_centred(310, 50), record_pages_centred(360, 50), record_pages_left(415)};
        // Two score columns: the rows fill the first eight of them.
        static constexpr std::array<std::uint32_t, 11> kColumns = {
            record_pages_left(0),   record_pages_left(60),   record_pages_left(190),      record_pages_left(195),
            record_pages_right(320, 20), record_pages_left(342), record_pages_left(345), record_pages_right(360, 20),
            record_pages_left(382), record_pages_left(385), record_pages_left(415)};
        record_pages_show(screen, context, view, 3018, kHeader, kColumns, std::move(rows));
    } else {
        // Five headings stand over eight cells. The dash at 190 has no heading, and the one
        // centred over 355 to 405 covers the first goals (360, width 20), the colon at 382 and the
        // second goals at 385.
        static constexpr std::array<std::uint32_t, 5> kHeader = {record_pages_centred(0, 60), record_pages_left(60),
                                                                 record_pages_left(195), record_pages_centred(355, 50),
                                                                 record_pages_left(410)};
        static constexpr std::array<std::uint32_t, 8> kColumns = {
            record_pages_left(0),        record_pages_left(60),  record_pages_left(190), record_pages_left(195),
            record_pages_right(360, 20), record_pages_left(382), record_pages_left(385), record_pages_left(410)};
        record_pages_show(screen, context, view, 3019, kHeader, kColumns, std::move(rows));
    }
    return true;
}

// The list is one for the whole game, so the selection plays no part here and no club is passed
// for marking.
bool top_transfers_page(StatisticsState& screen, ScreenContext& context, View& view) {
    if (!context.state.world) return false;
    const World& world = *context.state.world;
    std::vector<widget::TableRow> rows;
    rows_texts_b(context.game, world, qz::statistics::global_list_64560(world), 0, rows);
    static constexpr std::array<std::uint32_t, 7> kHeader = {
        record_pages_centred(0, 0),   record_pages_left(17, 85),      record_pages_centred(120, 20),
        record_pages_centred(140, 20), record_pages_centred(160, 50), record_pages_left(208, 115),
        record_pages_left(326)};
    // One column per heading, but the figures are right-aligned and end 5 units before the right
    // edge of their heading: 140 + 15 = 155 against 160, and 155 + 50 = 205 against 210.
    static constexpr std::array<std::uint32_t, 7> kColumns = {
        record_pages_right(0, 17),   record_pages_left(17, 85),   record_pages_centred(120, 20),
        record_pages_right(140, 15), record_pages_right(155, 50), record_pages_left(208, 115),
        record_pages_left(326)};
    record_pages_show(screen, context, view, 3025, kHeader, kColumns, std::move(rows));
    return true;
}

// The query delivers the season rows together with a share and a flag saying whether that share
// exists. The rows come first and the share follows as one closing line of text.
bool season_list_page(StatisticsState& screen, ScreenContext& context, View& view) {
    if (!context.state.world) return false;
    const World& world = *context.state.world;
    const auto seasons = qz::statistics::country_lists_51960(world, record_pages_country(screen, world));
    std::vector<widget::TableRow> rows;
    season_table_rows(context.game, world, seasons.rows, active_club_key(context), rows);
    // Without this flag there is no share to print, so the closing line is left out altogether.
    if (seasons.any) {
        std::string text = context.game.text(3698);
        const std::string share = fmt::format("{:.1f}%", seasons.share);
        // Text 3698 holds a printf-style mark that fmt does not interpret, so its six characters
        // are replaced by hand, wherever they occur. A share of 62.5 turns the mark into 62.5%.
        // The search resumes behind the inserted text, so the replacement itself is not scanned
        // again.
        for (std::size_t at = text.find("%.1f%%"); at != std::string::npos; at = text.find("%.1f%%", at + share.size())) {
            text.replace(at, 6, share);
        }
        widget::TableRow& row = rows.emplace_back();
        row.text = std::move(text);
        // The closing line gets a column word of its own, left-aligned at 0. The table's first
        // column is right-aligned with a width of 65, which suits a short cell but not a sentence.
        row.column_words.emplace(1, record_pages_left(0));
        row.text_colour = kRecordPagesBlack;
    }
    static constexpr std::array<std::uint32_t, 5> kHeader = {record_pages_centred(0, 75), record_pages_left(80),
                                                             record_pages_centred(200, 50),
                                                             record_pages_centred(260, 40),
                                                             record_pages_centred(308, 40)};
    // Seven cells under five headings: the last heading, centred over 308 to 348, serves the three
    // cells at 305, 332 and 337.
    static constexpr std::array<std::uint32_t, 7> kColumns = {
        record_pages_right(0, 65),   record_pages_left(80),  record_pages_right(200, 30), record_pages_right(260, 30),
        record_pages_right(305, 25), record_pages_left(332), record_pages_left(337)};
    record_pages_show(screen, context, view, 3028, kHeader, kColumns, std::move(rows));
    return true;
}

// The flag selects the query, the row format, the layout and the caption together. The two
// branches must stay consistent, because the flag handed to person_club_value_rows goes with the
// column array of the same branch.
bool country_player_list_page(StatisticsState& screen, ScreenContext& context, View& view, bool with_clubs) {
    if (!context.state.world) return false;
    const World& world = *context.state.world;
    const std::uint16_t country = record_pages_country(screen, world);
    std::vector<widget::TableRow> rows;
    if (with_clubs) {
        person_club_value_rows(context.game, world, qz::statistics::country_list_50360(world, country), 0, true,
                               country, active_club_key(context), rows);
        // The shared rows mark the managed club's players in blue; this page marks them in red.
        for (widget::TableRow& row : rows) {
            if (row.text_colour != kRecordPagesBlack) row.text_colour = kRecordPagesRed;
        }
        static constexpr std::array<std::uint32_t, 7> kHeader = {
            record_pages_centred(0, 25),   record_pages_left(30),         record_pages_left(180),
            record_pages_centred(304, 20), record_pages_centred(328, 30), record_pages_centred(361, 30),
            record_pages_centred(402, 30)};
        static constexpr std::array<std::uint32_t, 7> kColumns = {
            record_pages_right(0, 25),   record_pages_left(30),       record_pages_left(180),
            record_pages_centred(310, 10), record_pages_right(320, 30), record_pages_right(356, 30),
            record_pages_right(392, 30)};
        record_pages_show(screen, context, view, 3016, kHeader, kColumns, std::move(rows));
    } else {
        // No managed club is passed for this list, so there is no marking to recolour afterwards.
        person_club_value_rows(context.game, world, qz::statistics::country_list_62160(world, country), 0, false,
                               country, std::nullopt, rows);
        static constexpr std::array<std::uint32_t, 5> kHeader = {record_pages_right(0, 25), record_pages_left(30),
                                                                 record_pages_centred(200, 40),
                                                                 record_pages_centred(242, 40),
                                                                 record_pages_centred(285, 50)};
        static constexpr std::array<std::uint32_t, 5> kColumns = {record_pages_right(0, 25), record_pages_left(30),
                                                                  record_pages_right(200, 30),
                                                                  record_pages_right(240, 30),
                                                                  record_pages_right(280, 35)};
        record_pages_show(screen, context, view, 3015, kHeader, kColumns, std::move(rows));
    }
    return true;
}

// Brings the ranked clubs into the form the shared row helper expects. The order of
// country_teams_ranked is kept, since nothing is sorted here.
bool country_clubs_page(StatisticsState& screen, ScreenContext& context, View& view) {
    if (!context.state.world) return false;
    const World& world = *context.state.world;
    const std::uint16_t country = record_pages_country(screen, world);
    std::vector<RankedClubValue> entries;
    for (const qz::statistics::ClubCountsRow& r : qz::statistics::country_teams_ranked(world, country)) {
        // The three counts keep their order a, b, c, which fixes the order of the value columns at
        // 220, 270 and 310.
        entries.push_back({static_cast<std::int16_t>(r.club), {r.a, r.b, r.c}});
    }
    std::vector<widget::TableRow> rows;
    ranked_club_value_rows(context.game, world, entries, country, 0, rows);
    static constexpr std::array<std::uint32_t, 5> kHeader = {record_pages_centred(0, 20), record_pages_left(25),
                                                             record_pages_centred(225, 50),
                                                             record_pages_centred(275, 40),
                                                             record_pages_centred(315, 40)};
    static constexpr std::array<std::uint32_t, 5> kColumns = {record_pages_right(0, 20), record_pages_left(25),
                                                              record_pages_right(220, 30), record_pages_right(270, 30),
                                                              record_pages_right(310, 30)};
    record_pages_show(screen, context, view, 3026, kHeader, kColumns, std::move(rows));
    return true;
}

// Uses its own row helper without a managed club, so this page makes no distinction between the
// user's players and others.
bool country_player_marks_page(StatisticsState& screen, ScreenContext& context, View& view) {
    if (!context.state.world) return false;
    const World& world = *context.state.world;
    std::vector<widget::TableRow> rows;
    person_mark_rows(world, qz::statistics::country_list_63560(world, record_pages_country(screen, world)), 0, rows);
    static constexpr std::array<std::uint32_t, 4> kHeader = {record_pages_right(0, 25), record_pages_left(30),
                                                             record_pages_centred(250, 40),
                                                             record_pages_centred(290, 70)};
    static constexpr std::array<std::uint32_t, 4> kColumns = {record_pages_right(0, 25), record_pages_left(30),
                                                              record_pages_right(240, 35),
                                                              record_pages_centred(310, 30)};
    record_pages_show(screen, context, view, 3024, kHeader, kColumns, std::move(rows));
    return true;
}

// Keys are category and kind. The wrappers adapt the page functions to the table's common
// signature, whose last argument most of them ignore.
void add_record_pages(PageTable& pages) {
    pages[{4, 20}] = [](StatisticsState& s, ScreenContext& c, View& v, std::int32_t) {
        return match_records_page(s, c, v);
    };
    pages[{4, 39}] = [](StatisticsState& s, ScreenContext& c, View& v, std::int32_t) {
        return top_transfers_page(s, c, v);
    };
    pages[{4, 37}] = [](StatisticsState& s, ScreenContext& c, View& v, std::int32_t) {
        return season_list_page(s, c, v);
    };
    // Kinds 24 and 27 share this handler. The handler does not see the kind, so the extra argument
    // alone decides: zero gives the list without clubs, any other value the list with clubs.
    // Whoever opens the page must pass the argument that fits the kind.
    const auto player_list = [](StatisticsState& s, ScreenContext& c, View& v, std::int32_t with_clubs) {
        return country_player_list_page(s, c, v, with_clubs != 0);
    };
    pages[{4, 24}] = player_list;
    pages[{4, 27}] = player_list;
    pages[{4, 38}] = [](StatisticsState& s, ScreenContext& c, View& v, std::int32_t) {
        return country_clubs_page(s, c, v);
    };
    pages[{4, 28}] = [](StatisticsState& s, ScreenContext& c, View& v, std::int32_t) {
        return country_player_marks_page(s, c, v);
    };
}

}  // namespace qz::screens::statistics
