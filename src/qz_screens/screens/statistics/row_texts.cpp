/*
 * Turns numbers, seasons, clubs, cup matches and players into the texts of table cells. Cells are
 * joined by tabs, so a row's text must have as many tabs as its column layout expects, and a
 * missing value usually becomes an empty or blank cell rather than being dropped. Small formatters
 * such as float_text, season_label and status_marker feed the row builders. For players,
 * collect_rows_b and collect_rows_c go through a list of numbers, build a row from a common head
 * and tail, and skip numbers without a player. Nothing is kept between calls; the data comes from
 * the world and game passed in.
 */
#include "qz_screens/screens/statistics/row_texts.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "qz_core/statistics/club_queries.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/player_views.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/statistics/value_rows.hpp"

namespace qz::screens::statistics {

// Gives a / b with two decimals in integer arithmetic. Adding b before dividing by 2b rounds
// halves up: 5 and 3 give 1003 / 6 = 167, so 1.67, and 1 and 8 give 208 / 16 = 13, so 0.13.
std::string ratio_text(std::int16_t a, std::int16_t b) {
    // A divisor below 1 yields the texts that older Microsoft C runtimes print with two decimals
    // for infinity (a not zero) and for an undefined result (a zero).
    if (b < 1) return a != 0 ? "1.#J" : "-1.#J";
    const std::int64_t e = (200 * std::int64_t{a} + b) / (2 * std::int64_t{b});
    // The pages pass a >= 0; a negative ratio keeps its sign in front instead of on both parts.
    const std::int64_t m = e < 0 ? -e : e;
    return fmt::format("{}{}.{:02}", e < 0 ? "-" : "", m / 100, m % 100);
}

namespace {

// Adds one to a string of decimal digits.
void float_text_increment(std::string& digits) {
    // Runs from the last digit to the left and carries over nines: 199 becomes 200.
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    // Reached only when all digits were nines, or there were none: 99 became 00 and now 100. The
    // text grows by one digit, so float_text counts its decimals from the right.
    digits.insert(digits.begin(), '1');
}

}  // namespace

// Writes x with a fixed number of decimals, rounding halves away from zero on the exact stored
// value. 0.25 with one decimal gives 0.3, while 2.675 with two gives 2.67, because the nearest
// double lies slightly below 2.675. A negative number of decimals counts as 0.
std::string float_text(double x, int decimals) {
    const std::size_t n = static_cast<std::size_t>(std::max(decimals, 0));
    // Sixty exact decimals decide the rounding; digits of any size are kept as text, so even
    // the largest double neither overflows nor loses its integer digits.
    std::array<char, 400> buffer{};
    // The largest double has 309 digits before the point; with the point and 60 decimals that
    // makes 370 characters, which fit the buffer. The sign is left out here and added at the end.
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(x),
                                         std::chars_format::fixed, 60);
    const std::string written = ec == std::errc() ? std::string(buffer.data(), end) : std::string();
    const std::size_t point = written.find('.');
    std::string integer = written.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string("0") : written.substr(point + 1);
    // Infinity and nan are written as letters without a point. They become the digit 0 with
    // fraction 0, and so print as plain zero.
    if (integer.empty() || !std::all_of(integer.begin(), integer.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        integer.assign(1, '0');  // inf and nan
    }
    const std::size_t taken = std::min(n, fraction.size());
    // From here v is one digit string, integer part and decimals without a point, so a carry can
    // pass from the decimals into the integer part: 9.96 with one decimal is 99, then 100, then
    // 10.0.
    std::string v = std::move(integer);
    v.append(fraction, 0, taken);
    v.append(n - taken, '0');
    // Only the first dropped digit matters for rounding, since the half goes up in any case.
    if (fraction.size() > n && fraction[n] >= '5') float_text_increment(v);
    // Leading zeros go first, then enough return to leave one digit before the point. 0.05 with
    // two decimals runs from 005 to 5 and back to 005.
    v.erase(0, std::min(v.find_first_not_of('0'), v.size()));
    if (v.size() <= n) v.insert(0, n + 1 - v.size(), '0');
    // A negative number that rounds to zero loses its sign: -0.04 with one decimal gives 0.0.
    const bool zero = v.find_first_not_of('0') == std::string::npos;
    std::string text = x < 0 && !zero ? "-" : "";
    text += v.substr(0, v.size() - n);
    text += '.';
    text += v.substr(v.size() - n);
    return text;
}

// The second year is shortened to two digits except at a turn of the century: 1998 gives 1998/99,
// 1999 gives 1999/2000 and 2000 gives 2000/01.
std::string season_label(std::int64_t year) {
    const std::int64_t next = year + 1;
    // The remainder of a negative number is negative in C++, so 100 is added and the remainder
    // taken again to stay within 0 to 99.
    const std::int64_t two = ((next % 100) + 100) % 100;
    if (two == 0) return fmt::format("{}/{}", year, next);
    return fmt::format("{}/{:02}", year, two);
}

// Both years have two digits here, without the exception for the century: 1999 gives 99/00.
std::string short_season_label(std::int64_t year) {
    const auto two = [](std::int64_t y) { return ((y % 100) + 100) % 100; };
    return fmt::format("{:02}/{:02}", two(year), two(year + 1));
}

// Slots 101 to 110 stand for one to ten seasons before season_year: with 1998, slot 101 gives
// 1997/98 and slot 110 gives 1988/89. Other slots give an empty text.
std::string slot_season_text(std::int32_t season_year, std::uint16_t slot) {
    if (slot < 101 || slot > 110) return {};
    return season_label(std::int64_t{season_year} - slot + 100);
}

std::string text_pair(const World& world, std::uint16_t first, std::uint16_t second) {
    return lookups::joined_name(world, first, second);
}

// Unpacks column words: the low 14 bits are the tab stop, the next two the alignment and the upper
// 16 the width. 0x00324078 gives stop 120 and format 1 with width 50. With neither or both
// alignment bits set, the format is 255 and the width is ignored. Stops and formats stay parallel,
// one of each per word.
HeaderLayout header_layout(std::span<const std::uint32_t> columns) {
    HeaderLayout layout;
    layout.tab_stops.reserve(columns.size());
    layout.formats.reserve(columns.size());
    for (const std::uint32_t word : columns) {
        layout.tab_stops.push_back(static_cast<float>(word & 0x3FFF));
        const auto width = static_cast<float>(word >> 16);
        switch (word & 0xC000) {
            case 0x4000: layout.formats.emplace_back(1, width); break;
            case 0x8000: layout.formats.emplace_back(2, width); break;
            default: layout.formats.emplace_back(255, 0.0f); break;
        }
    }
    return layout;
}

namespace {

// The characters (Unicode scalar values, as UTF-8 pieces) of a text.
std::vector<std::string> status_marker_letters(const std::string& text) {
    std::vector<std::string> letters;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // UTF-8 continuation bytes have the form 10xxxxxx and belong to the character before them.
        // Indexing bytes instead would cut a letter such as an umlaut in half.
        if ((byte & 0xC0) == 0x80 && !letters.empty()) letters.back() += c;
        else letters.emplace_back(1, c);
    }
    return letters;
}

}  // namespace

// Yields at most one letter and one suffix, joined by a comma when both are present; an empty
// result means there is nothing to mark. The table is ordered by priority, not by value: 0x40 is
// tested before 0x10. The second number of a pair is the position of the letter in text 1488.
std::string status_marker(const Game& game, std::uint16_t status) {
    // The first bit of this order that is set chooses the letter.
    static constexpr std::array<std::pair<std::uint16_t, std::size_t>, 7> kLetterOfBit = {
        {{0x1, 0}, {0x2, 4}, {0x4, 3}, {0x8, 2}, {0x40, 5}, {0x10, 1}, {0x4000, 6}}};
    std::string marker;
    for (const auto& [bit, index] : kLetterOfBit) {
        if ((status & bit) == 0) continue;
        const auto letters = status_marker_letters(game.text(1488));
        // If text 1488 is too short the letter is left out, and the search still ends, so a bit of
        // lower priority does not step in.
        if (index < letters.size()) marker = letters[index];
        break;
    }
    // 0x1000 takes precedence over 0x2000, and either can appear without a letter.
    const std::uint16_t suffix = (status & 0x1000) != 0 ? 1489 : (status & 0x2000) != 0 ? 1490 : 0;
    if (suffix != 0) {
        if (!marker.empty()) marker += ',';
        marker += game.text(suffix);
    }
    return marker;
}

std::string club_name_marked(const Game& game, const World& world, std::uint8_t country, std::uint16_t club) {
    std::string name = game.club_name(country, static_cast<std::int16_t>(club), &world);
    const std::string marker = status_marker(game, qz::statistics::club_flags(world, country, club));
    return marker.empty() ? name : fmt::format("{} ({})", name, marker);
}

namespace {

// The cells of a cup match after its two club names: the first result (or three empty cells),
// the second only when there is one, then the marker.
std::string row_texts_match_cells(const Game& game, const qz::statistics::CupMatch& match, const std::string& first,
                        const std::string& second) {
    // The row has seven cells with at most a first result and ten with a second one, so the marker
    // is in cell 7 or cell 10. The three empty cells for a missing first result hold that
    // position.
    std::string text = fmt::format("{}\t-\t{}", first, second);
    if (match.first_leg) text += fmt::format("\t{}\t:\t{}", match.first_leg->first, match.first_leg->second);
    else text += "\t\t\t";
    if (match.second_leg) text += fmt::format("\t{}\t:\t{}", match.second_leg->first, match.second_leg->second);
    text += '\t';
    text += match.mark_1890 ? game.text(1890) : match.mark_1889 ? game.text(1889) : std::string(" ");
    return text;
}

// Country 0 means that no club is set, and text 4079 takes the place of the name.
std::string row_texts_side_name(const Game& game, const World& world, std::uint8_t country, std::uint16_t club) {
    return country == 0 ? game.text(4079) : game.club_name(country, static_cast<std::int16_t>(club), &world);
}

}  // namespace

std::string match_row_text(const Game& game, const World& world, const qz::statistics::CupMatch& match) {
    return row_texts_match_cells(game, match, row_texts_side_name(game, world, match.first_country, match.first_club),
                       row_texts_side_name(game, world, match.second_country, match.second_club));
}

// Without base data, or with a country beyond the table, the brackets stay but are empty.
std::string club_with_country(const Game& game, const World& world, std::uint8_t country, std::uint16_t club) {
    std::string_view country_text;
    if (const auto& base = game.base()) {
        const auto& texts = base->data_files.nation_second_texts;
        if (country < texts.size()) country_text = texts[country];
    }
    return fmt::format("{} ({})", row_texts_side_name(game, world, country, club), country_text);
}

std::string cup_match_text(const Game& game, const World& world, const qz::statistics::CupMatch& match) {
    return row_texts_match_cells(game, match, club_with_country(game, world, match.first_country, match.first_club),
                       club_with_country(game, world, match.second_country, match.second_club));
}

// Divides the width among the positions, but not below 8: a width of 300 gives 30 for 10 positions
// and 8 for 100. The limit on positions keeps the cast within 32 bits and, with at least two
// positions, the divisor is never zero.
std::int32_t selector_step_width(std::int32_t control_width, std::size_t positions) {
    if (positions < 2) return control_width - 40;
    return std::max<std::int32_t>(control_width / static_cast<std::int32_t>(std::min<std::size_t>(positions, 0x7FFFFFFF)), 8);
}

// Fills the marks from left to right, whichever of the two kinds comes next. Surplus values are
// ignored and surplus marks stay in the text. Values go straight to the output, so a mark inside a
// value is not filled in turn.
std::string fill_placeholders(std::string text, std::span<const std::string> values) {
    std::string out;
    std::size_t rest = 0;
    for (const std::string& value : values) {
        const std::size_t s = text.find("%s", rest);
        const std::size_t d = text.find("%d", rest);
        // npos is the largest value of its type, so the minimum is the nearer mark, or npos when
        // neither is found.
        const std::size_t at = std::min(s, d);
        if (at == std::string::npos) break;
        out.append(text, rest, at - rest);
        out += value;
        rest = at + 2;
    }
    out.append(text, rest, std::string::npos);
    return out;
}

std::string text_with_tabs(std::string_view raw) {
    std::string text;
    text.reserve(raw.size());
    // Only a backslash directly followed by t becomes a tab; other backslashes, including one at
    // the very end, are copied unchanged.
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 't') {
            text += '\t';
            ++i;
        } else {
            text += raw[i];
        }
    }
    return text;
}

std::string club_text_1058(const World& world, const Game& game, std::uint16_t country, std::uint16_t club) {
    const Team* team = lookups::country_team(world, country, club);
    // A club without a team record shows 0 instead of failing.
    const unsigned value = team != nullptr ? team->get_at<records::U8>(274, "club_text_1058") : 0u;
    const std::string text = text_with_tabs(game.text(1058));
    // Replaces the first occurrence only and returns the text unchanged when the mark is absent.
    const auto fill_first = [](const std::string& in, std::string_view mark, std::string_view value) {
        const std::size_t at = in.find(mark);
        if (at == std::string::npos) return in;
        return fmt::format("{}{}{}", std::string_view(in).substr(0, at), value,
                           std::string_view(in).substr(at + mark.size()));
    };
    return fill_first(fill_first(text, "%1", std::to_string(value)), "%2", ".");
}

// The number replaces the sample 1000 and everything behind it. Without a 1000 in the text, the
// number is appended to the whole text.
std::string text_with_number(std::string_view text, std::int32_t number) {
    return fmt::format("{}{}", text.substr(0, text.find("1000")), number);
}

std::array<std::uint16_t, 11> player_row_stars(const World& world) {
    std::array<std::uint16_t, 11> out{};
    const auto stars = world.globals.stars_a();
    for (std::size_t k = 0; k < out.size(); ++k) out[k] = static_cast<std::uint16_t>(stars[k]);
    return out;
}

namespace {

// Name, position and category: the first three cells of every player row.
std::string player_row_head(const PlayerRowContext& context, const Player& p, std::uint16_t player) {
    // This bit hides the category behind a question mark; the cell itself stays, so the later
    // columns do not shift.
    const std::string category = (p.bits_593() & 0x40) != 0 ? std::string("?") : std::to_string(p.category());
    return fmt::format("{}\t{}\t{}", lookups::player_name(context.world, player).value_or(std::string()),
                       hub::position_text(context.game, static_cast<std::uint8_t>(p.position())), category);
}

// Season average with one decimal and the form trend: the last two cells.
std::string player_row_tail(const Player& p) {
    // The average is stored in tenths: 73 is shown as 7.3.
    return fmt::format("{}\t{}", float_text(p.season_average() / 10.0, 1), p.form_trend());
}

// Number 0 stands for no player. The pointer refers into world.players and is valid only while
// that container is unchanged.
const Player* player_row_player(const PlayerRowContext& context, std::uint16_t player) {
    if (player == 0 || player >= context.world.players.size()) return nullptr;
    return &context.world.players[player];
}

}  // namespace

std::optional<widget::TableRow> player_name_cells(const PlayerRowContext& context, std::uint16_t player) {
    const Player* p = player_row_player(context, player);
    if (p == nullptr) return std::nullopt;
    // Every trait of the low 16 bits has its text, so the list is never cut short.
    const auto traits = collect_name_cells(context.game, static_cast<std::uint16_t>(p->trait_flags() & 0xFFFFu), 0, 16,
                                           context.trait_texts, 16);
    widget::TableRow row;
    row.text = fmt::format("{}\t{}", player_row_head(context, *p, player), fmt::join(traits, ", "));
    return row;
}

// Returns 0 whenever no value can be worked out: no such player, a number above 17000, the 0x80
// flag, no base data or no player view. Callers cannot tell these cases from a true value of 0.
std::int64_t player_row_value(const PlayerRowContext& context, std::uint16_t player) {
    const Player* p = player_row_player(context, player);
    const BaseData* base = context.game.base().get();
    if (p == nullptr || player > 17000 || (p->flags_591() & 0x80) != 0 || base == nullptr) return 0;
    const auto view = players::player_view(context.world, *base, player);
    if (!view) return 0;
    return static_cast<std::int64_t>(screen::player_contract_value(context.game, *view, *p, context.stars,
                                                                   std::max(view->contract.contract_years_left, 0), context.today));
}

std::optional<widget::TableRow> player_row_cells(const PlayerRowContext& context, std::uint16_t player) {
    const Player* p = player_row_player(context, player);
    if (p == nullptr) return std::nullopt;
    // Integer division cuts the value down to full thousands: 1234567 becomes 1234000.
    const std::int64_t value = player_row_value(context, player) / 1000 * 1000;
    // The asking price is stored in units of 10000, so 150 means 1500000; the product is formed in
    // 64 bits. 0 means no price is set and shows text 1029.
    const std::string asking = p->asking_price() != 0
                                   ? money_text(context.game, std::int64_t{p->asking_price()} * 10000)
                                   : context.game.text(1029);
    widget::TableRow row;
    row.text = fmt::format("{}\t{}\t{}\t{}\t{}", player_row_head(context, *p, player), p->form_grade(),
                           money_text(context.game, value), asking, player_row_tail(*p));
    return row;
}

// Has the same eight cells as player_row_cells, but takes both amounts from stored fields, in
// thousands and in hundreds, instead of calculating the value. A zero amount is formatted as money
// here.
std::optional<widget::TableRow> player_row_cells_b(const PlayerRowContext& context, std::uint16_t player) {
    const Player* p = player_row_player(context, player);
    if (p == nullptr) return std::nullopt;
    widget::TableRow row;
    row.text = fmt::format("{}\t{}\t{}\t{}\t{}", player_row_head(context, *p, player), p->form_grade(),
                           money_text(context.game, std::int64_t{p->value_thousands()} * 1000),
                           money_text(context.game, std::int64_t{p->money_hundreds()} * 100), player_row_tail(*p));
    return row;
}

// Builds its rows with player_row_cells, the variant with the calculated value. Numbers without a
// player are skipped, so a row's index may differ from its index in players.
std::vector<widget::TableRow> collect_rows_b(const PlayerRowContext& context, std::span<const std::uint16_t> players) {
    std::vector<widget::TableRow> rows;
    for (const std::uint16_t player : players)
        if (auto row = player_row_cells(context, player)) rows.push_back(std::move(*row));
    return rows;
}

// Despite the letters, this one goes with player_row_cells_b. Order and repeated numbers are kept
// as given.
std::vector<widget::TableRow> collect_rows_c(const PlayerRowContext& context, std::span<const std::uint16_t> players) {
    std::vector<widget::TableRow> rows;
    for (const std::uint16_t player : players)
        if (auto row = player_row_cells_b(context, player)) rows.push_back(std::move(*row));
    return rows;
}

}  // namespace qz::screens::statistics
