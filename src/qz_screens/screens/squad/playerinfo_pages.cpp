// The career page (dialog 400) and the season page (dialog 402) of the player information.
#include <algorithm>
#include <array>
#include <string>

#include <fmt/format.h>

#include "qz_core/matches/card_bans.hpp"
#include "qz_core/world/base_data.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/decimals.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/squad/playerinfo.hpp"

namespace qz::screens::playerinfo {
namespace {

using screen::control_index;
using screen::replace_first;
using screen::replace_all;

constexpr std::string_view kPlayerinfoPagesAccessor = "playerinfo pages";

// These readers differ in width and sign. Use the signed one where negative values have a meaning,
// as for the word at 527, whose top bit is tested through the sign.
std::uint8_t byte_of(const Player& p, std::int64_t offset) { return p.get_at<records::U8>(offset, kPlayerinfoPagesAccessor); }
std::uint16_t word_of(const Player& p, std::int64_t offset) { return p.get_at<records::U16>(offset, kPlayerinfoPagesAccessor); }
std::int16_t signed_word_of(const Player& p, std::int64_t offset) { return p.get_at<records::I16>(offset, kPlayerinfoPagesAccessor); }

// The lowest byte is the first colour component and the highest the last, so 0xFF0000FF becomes
// 255, 0, 0, 255, an opaque red.
Rgba4 rgba(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000FF;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kYellow = 0xFF00FFFF;
constexpr std::uint32_t kDarkYellow = 0xFF00F0F0;
constexpr std::uint32_t kDarkRed = 0xFF0000F0;

PaintFill fill(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::uint32_t colour) {
    return PaintFill{x, y, w, h, rgba(colour)};
}

// The integer height of the first control with the id; 0 without one.
std::int32_t control_height(const DialogTemplate& t, std::uint16_t id) {
    const auto i = control_index(t, id);
    if (!i) return 0;
    const rch::Rect& r = t.controls[*i].rect;
    return static_cast<std::int32_t>(r.bottom - r.top);
}

// Read from the template and not from the view, so the "%d" in control 5029 survives repeated
// refreshes.
std::string own_text(const DialogTemplate& t, std::uint16_t id) {
    const auto i = control_index(t, id);
    return i ? t.controls[*i].text : std::string();
}

std::vector<ColumnFormat> formats(std::initializer_list<ColumnFormat> list) { return list; }

// Applies to tabbed texts and lists; other control kinds, and an index past the view's states, are
// left as they are.
void set_columns(View& view, std::size_t index, const std::vector<float>& stops, const std::vector<ColumnFormat>& columns) {
    if (index >= view.states.size()) return;
    if (auto* tab = view.states[index].as<widget::TabText>()) {
        tab->tab_stops = stops;
        tab->column_formats = columns;
    } else if (auto* list = view.states[index].as<widget::List>()) {
        list->tab_stops = stops;
        list->column_formats = columns;
    }
}

// The entries lie at the very start of the record, one after the other. Nothing checks `k`, so the
// caller has to keep it within the table.
std::span<const std::uint8_t, 20> career_entry(const Player& p, int k) {
    return std::span<const std::uint8_t, 20>(p.bytes.data() + kCareerEntrySize * k, 20);
}

// The low byte comes first: 0xCE followed by 0x07 is 1998.
std::uint16_t entry_year(std::span<const std::uint8_t, 20> e) {
    return static_cast<std::uint16_t>(e[2] | (e[3] << 8));
}

}  // namespace

// Decodes one 20-byte entry: from-date in bytes 0 to 3, to-date in 4 to 7, amount in 8 to 11, the
// counts at 12 and 14, country and club in 16 and 17, flags and number in 18. A day of 0 means
// that the date is missing. Both dates share one column, so the row has six columns to match the
// six tab stops player_career_tab gives the list.
std::string career_row(const PlayerPage& page, std::span<const std::uint8_t, 20> e) {
    const auto year_at = [&](std::size_t at) { return static_cast<unsigned>(e[at] | (e[at + 1] << 8)); };
    const std::string first = e[0] != 0 ? fmt::format("{}.{}.{}", e[0], e[1], year_at(2)) : std::string();
    const std::string second = e[4] != 0 ? fmt::format("-{}.{}.{}", e[4], e[5], year_at(6)) : std::string();
    const std::string name = page.game.club_name(e[16], e[17], page.world);
    std::string club = name;
    // The two top bits of byte 18 wrap the club name in a text of their own, and 0x40 wins if both
    // are set. Bit 0x80 also turns the number into "?" below.
    if ((e[18] & 0x40) != 0) {
        club = replace_first(page.text(4300), "%s", name);
    } else if ((e[18] & 0x80) != 0) {
        club = replace_first(page.text(4301), "%s", name);
    }
    // The top byte is made unsigned before the shift, so that setting bit 31 is well defined; the
    // cast then allows negative amounts. The amount is in thousands and is multiplied in 64 bits,
    // since 3000000 thousands would not fit into 32.
    const auto amount = static_cast<std::int32_t>(e[8] | (e[9] << 8) | (e[10] << 16) | (static_cast<std::uint32_t>(e[11]) << 24));
    const std::string money = money_text(page.game, std::int64_t{amount} * 1000);
    const std::string number = (e[18] & 0x80) != 0 ? std::string("?") : std::to_string(e[18] & 15);
    std::string count14 = "-";
    std::string count12 = "-";
    // Entries from countries that aren't active show "-" for both counts. Without a world there is
    // nothing to ask, and the stored numbers are shown.
    if (page.world == nullptr || page.world->globals.is_active_country(e[16])) {
        count14 = std::to_string(year_at(14));
        count12 = std::to_string(year_at(12));
    }
    return fmt::format("{}\t{}{}\t{}\t{}\t{}\t{}", club, first, second, money, number, count14, count12);
}

// Sets the columns first, then the totals, the lines of the extra countries, the career list with
// the two lines drawn from it, and the two charts. Without a player only the columns are set.
void player_career_tab(const PlayerPage& page, View& view) {
    const DialogTemplate& t = page.dialog_template;
    const std::vector<float> tab_stops{0, 140, 220, 300, 335, 385};
    const auto tab_formats = formats({{255, 0}, {255, 0}, {1, 80}, {1, 35}, {1, 50}, {1, 30}});
    // The tabbed texts get stops that differ slightly from those of list 4980 below. A change to
    // the columns of career_row has to be made in both.
    for (std::size_t i = 0; i < t.controls.size(); ++i) {
        if (t.controls[i].kind.id() == ControlKindId::TabText) set_columns(view, i, tab_stops, tab_formats);
    }
    if (const auto list = control_index(t, 4980)) {
        set_columns(view, *list, {0, 120, 220, 305, 340, 380},
                    formats({{255, 0}, {255, 0}, {2, 75}, {2, 16}, {2, 24}, {2, 24}}));
    }
    if (page.player == nullptr) return;
    const Player& p = *page.player;

    view.set_text(t, 4995, std::to_string(byte_of(p, 582)));
    view.set_text(t, 4996, std::to_string(word_of(p, 500)));
    // One byte holds two counts, the low half for 4997 and the high half for 4998: 0x53 shows 3
    // and 5.
    view.set_text(t, 4997, std::to_string(byte_of(p, 647) & 15));
    view.set_text(t, 4998, std::to_string((byte_of(p, 647) >> 4) & 15));
    for (int k = 0; k < 14; ++k) view.set_text(t, static_cast<std::uint16_t>(4981 + k), std::to_string(byte_of(p, 633 + k)));
    // Two runs of eight words, 368 to 383 and 384 to 399. The first four of each go to fixed
    // lines, the last four belong to the extra countries in the loop further down.
    std::array<std::uint16_t, 8> a{};
    std::array<std::uint16_t, 8> b{};
    for (std::size_t k = 0; k < 8; ++k) {
        a[k] = word_of(p, 368 + 2 * static_cast<std::int64_t>(k));
        b[k] = word_of(p, 384 + 2 * static_cast<std::int64_t>(k));
    }
    for (std::size_t k = 0; k < 4; ++k) {
        view.set_text(t, static_cast<std::uint16_t>(4999 + k), std::to_string(a[k]));
        view.set_text(t, static_cast<std::uint16_t>(5009 + k), std::to_string(b[k]));
    }
    view.set_text(t, 5007, std::to_string(byte_of(p, 543)));
    int cup_matches = 0;
    // The sum of five separate bytes, 575 to 579, added as int so that it may exceed 255.
    for (int k = 0; k < 5; ++k) cup_matches += byte_of(p, 575 + k);
    view.set_text(t, 5017, std::to_string(cup_matches));
    view.set_text(t, 5008, std::to_string(byte_of(p, 544)));
    view.set_text(t, 5018, std::to_string(byte_of(p, 581)));

    // The dialog has four slots for extra countries and the record four words for them in each
    // run, so a larger count must be cut. It is 0 without a world, which is why the loop may use
    // the world unchecked when `k` is below it.
    const int extra = page.world != nullptr ? std::clamp<int>(page.world->globals.extra_country_count(), 0, 4) : 0;
    for (int k = 0; k < 4; ++k) {
        const auto at = static_cast<std::uint16_t>(k);
        if (k < extra) {
            const auto nation = page.world->globals.extra_countries()[static_cast<std::size_t>(k)];
            const BaseData* base = page.game.base().get();
            const std::string name(base != nullptr ? base->nation_name(static_cast<std::uint16_t>(nation)) : std::string_view{});
            view.set_text(t, 5021 + at, fmt::format("{} {}", page.text(1689), name));
            view.set_text(t, 5025 + at, fmt::format("{} {}", page.text(1688), name));
            view.set_text(t, 5003 + at, std::to_string(a[4 + static_cast<std::size_t>(k)]));
            view.set_text(t, 5013 + at, std::to_string(b[4 + static_cast<std::size_t>(k)]));
        } else {
            // Slots beyond the number of extra countries lose their labels as well as their
            // numbers.
            for (const std::uint16_t id : {5021, 5025, 5003, 5013}) view.set_text(t, static_cast<std::uint16_t>(id + at), {});
        }
    }

    // The count comes straight from the record and limits the loops over the entries, so it is
    // forced into the table's range; a negative count becomes 0.
    const int n = std::clamp<int>(signed_word_of(p, 498), 0, kCareerEntries);
    view.set_text(t, 5019, std::to_string(n));
    const std::int32_t year = page.world != nullptr ? page.world->globals.season_year() + 1 : 1;
    int used = n;
    for (int k = 0; k < n; ++k) {
        // The search ends at the first entry whose byte 19 has both top bits clear, which is any
        // value up to 63.
        if (career_entry(p, k)[19] <= 63) {
            used = k;
            break;
        }
    }
    const auto years = static_cast<std::uint32_t>(year - entry_year(career_entry(p, used)));
    // The difference is unsigned, so a negative one turns into a huge number and fails the same
    // test as one that is too large. Year 1998 less 1990 shows 8; an entry year of 0 shows 0.
    view.set_text(t, 5020, std::to_string(years < 129 ? years : 0));

    std::string since;
    // Only a last entry without an end day is still running; otherwise control 5029 is emptied.
    if (n > 0 && career_entry(p, n - 1)[4] == 0) {
        const auto last = career_entry(p, n - 1);
        const std::uint8_t country = last[16];
        const std::uint8_t club = last[17];
        std::uint16_t partner = 0;
        if (page.world != nullptr) {
            if (const Team* team = lookups::country_team(*page.world, country, club)) {
                const std::uint16_t flags = team->youth_flags();
                // A second club number counts as the same club in the walk below. It is the low
                // byte of the word, unless that byte has bit 0x80, and then the high byte: 0x0012
                // gives 0x12 and 0x1580 gives 0x15.
                partner = (flags & 0x80) == 0 ? (flags & 0xFF) : (flags >> 8);
            }
        }
        int k = n - 1;
        // Walks back while the entry before has the same country and either the club or its
        // partner. With clubs 5, 9, 12, 9 and 12 as partner of 9, it stops at the second entry,
        // and that entry's year is shown.
        while (k > 0) {
            const auto before = career_entry(p, k - 1);
            if (before[16] != country || (before[17] != club && before[17] != partner)) break;
            --k;
        }
        since = replace_first(own_text(t, 5029), "%d", std::to_string(entry_year(career_entry(p, k))));
    }
    view.set_text(t, 5029, std::move(since));

    std::vector<std::string> rows;
    for (int k = 0; k < n; ++k) rows.push_back(career_row(page, career_entry(p, k)));
    page.set_list(view, 4980, std::move(rows));

    const std::int32_t h_years = control_height(t, 5491);
    std::vector<PaintFill> yearly;
    // Up to 20 bytes, one bar every 11 pixels. The top bit marks a used byte and the first one
    // without it ends the chart, whereas a used byte with value 0 just leaves a gap.
    for (int k = 0; k < 20; ++k) {
        const std::uint8_t v8 = byte_of(p, 649 + k);
        if ((v8 & 0x80) == 0) break;
        const int v = v8 & 0x7F;
        if (v == 0) continue;
        // Value 31 fills the control's height and the bar is at least one pixel high: at height 62
        // a value of 10 gives 20 pixels. Values from 32 on stay at full height and turn red.
        const std::int32_t h = std::max(h_years * std::min(v, 31) / 31, 1);
        yearly.push_back(fill(1 + 11 * k, h_years - h, 8, h, v < 32 ? kWhite : kRed));
    }
    set_paint_shapes(view, t, 5491, std::move(yearly), {});

    // Two pixels of the height are kept free at the top. Without the control this is -2, and the
    // test in the loop then rejects the bars.
    const std::int32_t e = control_height(t, 5492) - 2;
    std::vector<PaintFill> development;
    for (int i = 0; i < 40; ++i) {
        const std::uint8_t byte = byte_of(p, 669 + i / 2);
        // Forty four-bit values in 20 bytes, low half first; the first zero ends the chart.
        const int v = i % 2 == 0 ? (byte & 15) : (byte >> 4);
        if (v == 0) break;
        // The test drops bars that would round down to no height. With a control 32 pixels high
        // `e` is 30, so value 5 gives a bar of 10 pixels from 22 down to 32, the bottom edge.
        if (e * v > 14) development.push_back(fill(1 + 5 * i, e - e * v / 15 + 2, 4, e * v / 15, kWhite));
    }
    set_paint_shapes(view, t, 5492, std::move(development), {});
}

// Fills the season's numbers, the cards and bans, the marks, and the charts by match day. Many
// counts are shown only when the club's country is active, and the day charts stay empty
// otherwise. The fitness line is written before the check for a player, so it is refreshed without
// one too.
void player_season_tab(const PlayerPage& page, View& view) {
    const DialogTemplate& t = page.dialog_template;
    const Game& game = page.game;
    view.set_text(t, 4878, availability_text(game, page.player, page.status));
    if (page.player == nullptr) return;
    const Player& p = *page.player;
    const World* w = page.world;
    // Country in the low byte, club in the high byte.
    const std::uint16_t club_word = p.club();
    const int country = club_word & 0xFF;
    // Without a world the country is taken as active, so the stored numbers are shown instead of
    // "-".
    const bool active = w == nullptr || w->globals.is_active_country(country);
    const auto number = [](auto v) { return std::to_string(v); };
    const auto counted = [&](std::uint8_t v) { return active ? number(v) : std::string("-"); };

    view.set_text(t, 4854, counted(byte_of(p, 540)));
    view.set_text(t, 4855, counted(byte_of(p, 551)));
    view.set_text(t, 4856, counted(byte_of(p, 541)));
    view.set_text(t, 4857, number(byte_of(p, 542)));
    // The low byte is the total and the high byte the part of it: 0x0305 reads "3 von 5". A total
    // of 0 gives "-".
    const auto pair_text = [](std::uint16_t v) {
        return (v & 0xFF) == 0 ? std::string("-") : fmt::format("{} von {}", v >> 8, v & 0xFF);
    };
    view.set_text(t, 4858, pair_text(word_of(p, 555)));
    view.set_text(t, 4859, pair_text(word_of(p, 557)));
    if (active) {
        view.set_text(t, 4860, fmt::format("{}/{}", byte_of(p, 552), word_of(p, 564)));
        view.set_text(t, 4861, number(byte_of(p, 550)));
        view.set_text(t, 4862, number(byte_of(p, 563)));
        view.set_text(t, 4863, number(byte_of(p, 584)));
    } else {
        view.set_text(t, 4860, own_text(t, 4860));
        for (const std::uint16_t id : {4861, 4862, 4863}) view.set_text(t, id, "-");
    }
    view.set_text(t, 4864, number(byte_of(p, 582)));
    view.set_text(t, 4865, number(word_of(p, 500)));

    const Team* team = w != nullptr ? lookups::country_team(*w, static_cast<std::uint16_t>(country), club_word >> 8) : nullptr;
    std::array<bool, 3> flags{};
    // The card rules need the world, so without one no count gets a star. A team that isn't found
    // is treated as league 0.
    if (w != nullptr) {
        const int level = team != nullptr ? team->league() : 0;
        flags = {qz::discipline::yellow_rule(*w, country, level, p), qz::discipline::card_ban(*w, country, p),
                 qz::discipline::red_card_state(p)};
    }
    // Offsets for the three card rows. The first column carries the star and is shown for inactive
    // countries too. The other two are crossed over: the third offset goes to 4869 and up, the
    // second to 4872 and up.
    constexpr std::array<std::array<std::int64_t, 3>, 3> kCardRows{{{524, 525, 526}, {529, 530, 531}, {533, 534, 535}}};
    for (std::size_t k = 0; k < 3; ++k) {
        const auto id = static_cast<std::uint16_t>(k);
        view.set_text(t, 4866 + id, fmt::format("{}{}", byte_of(p, kCardRows[k][0]), flags[k] ? "*" : ""));
        view.set_text(t, 4869 + id, counted(byte_of(p, kCardRows[k][2])));
        view.set_text(t, 4872 + id, counted(byte_of(p, kCardRows[k][1])));
    }

    // The ban line has three sources in order of rank: the days left, then the match count in byte
    // 522, then the word at 527. A later one is looked at only if those before it are empty, and
    // "-" remains if none applies.
    const std::int32_t d = page.status.days_until_460;
    std::string ban = "-";
    if (d >= 1) {
        if ((byte_of(p, 590) & 0x80) != 0) {
            ban = game.text(3267);
        } else if (d == 1) {
            ban = game.text(2507);
        } else if (d <= 14) {
            ban = replace_first(game.text(2506), "%d", number(d));
        } else {
            // Beyond 14 days the length is given in weeks, rounded up: 15 days are 3 weeks, 21
            // still 3, 22 are 4.
            ban = replace_first(game.text(2505), "%d", number((d + 6) / 7));
        }
    } else if (byte_of(p, 522) != 0) {
        ban = match_count_text(game, byte_of(p, 522));
    } else {
        const std::int32_t sw = signed_word_of(p, 527);
        const std::int32_t e = signed_word_of(p, 466);
        const std::int32_t today = w != nullptr ? w->globals.season_day() : 0;
        // The word at 466 is the day the ban ends. Once it has passed, or if it is 0, a word with
        // its top bit set counts as 0, while a positive one stays valid because it counts matches
        // and not days.
        const bool over = e == 0 || e < today;
        const std::int32_t value = over ? std::max(sw, 0) : sw;
        const std::int32_t high = over && sw < 0 ? 0 : (sw >> 8) & 0xFF;
        // The low five bits must not be 0 for a ban to show. The high byte gives the kind: from
        // 128 a ban up to a date, or "(?)" if bit 0x80 is set, from 32 a number of matches. So
        // 0x2003 is a ban of three matches, and 0x0003 shows "-".
        if ((value & 31) != 0) {
            if (high >= 128) {
                if ((value & 0x80) != 0) {
                    ban = game.text(1858) + " (?)";
                } else {
                    std::string date;
                    if (w != nullptr) {
                        if (const auto when = w->globals.date_after(static_cast<std::int16_t>(e))) {
                            date = replace_all(game.text(1777), "%1", number(when->day));
                            date = replace_all(std::move(date), "%2", number(when->month));
                            date = replace_all(std::move(date), "%3", number(when->year));
                        }
                    }
                    ban = fmt::format("{} ({})", game.text(1858), date);
                }
            } else if (high >= 32) {
                ban = match_count_text(game, value & 31);
            }
        }
    }
    view.set_text(t, 4875, std::move(ban));

    const std::uint8_t last_card = byte_of(p, 532);
    // The two top bits give the kind of card, and the highest is tested first; a byte from 1 to 63
    // is the remaining kind.
    view.set_text(t, 4876, last_card == 0      ? std::string("-")
                           : last_card >= 128  ? game.text(1858)
                           : last_card >= 64   ? game.text(1859)
                                               : game.text(1860));
    const int suspension = byte_of(p, 536) & 31;
    view.set_text(t, 4877, suspension == 0 ? std::string("-") : match_count_text(game, suspension));

    const int marks = byte_of(p, 648);
    if (marks == 0) {
        for (const std::uint16_t id : {4879, 4880, 4881}) view.set_text(t, id, {});
    } else {
        // The counter goes on past 26, but there are only 26 stored marks, at 689 to 714, so the
        // average must divide by the capped number.
        const int m = std::min(marks, 26);
        // The lowest mark starts at the largest byte value, so the first mark read replaces it.
        int sum = 0, best = 0, worst = 255;
        for (int i = 0; i < m; ++i) {
            const int v = byte_of(p, 689 + i);
            sum += v;
            best = std::max(best, v);
            worst = std::min(worst, v);
        }
        view.set_text(t, 4879, decimals::one_decimal(static_cast<double>(sum) / m));
        view.set_text(t, 4880, number(best));
        view.set_text(t, 4881, number(worst));
    }
    std::vector<PaintFill> bars;
    if (marks < 26) {
        for (int i = 0; i < marks; ++i) {
            const int v = byte_of(p, 689 + i);
            // Bars stand on a base line at 20, one pixel per unit: mark 12 runs from 8 to 20. A
            // zero leaves its place empty.
            if (v != 0) bars.push_back(fill(13 * i, 20 - v, 9, v, kWhite));
        }
    } else {
        for (int j = 0; j < 25; ++j) {
            // Here the marks are read as a ring that starts at the counter modulo 26. With a
            // counter of 30 the bars come from slots 4 to 25 and then 0 to 2.
            const int v = byte_of(p, 689 + (marks % 26 + j) % 26);
            if (v != 0) bars.push_back(fill(13 * j, 20 - v, 10, v, kWhite));
        }
    }
    set_paint_shapes(view, t, 5490, std::move(bars), {});

    // The number of match days to draw. It stays 0 for inactive countries and for a club found in
    // no league, which empties the four charts.
    int days = 0;
    if (active) {
        if (w != nullptr && team != nullptr && team->league() > 5) {
            days = 18;
        } else if (const BaseData* base = game.base().get(); base != nullptr && page.nation >= 0 && page.game_state != nullptr) {
            for (const LeagueData& league :
                 base->country_leagues(static_cast<std::size_t>(page.nation), page.game_state->country)) {
                if (std::find(league.clubs.begin(), league.clubs.end(), page.club) != league.clubs.end()) {
                    // The record has 46 bytes for each of the two day tables, 715 to 760 and 761
                    // to 806. A longer schedule must be cut, or the first table would run into the
                    // second.
                    days = static_cast<int>(std::min<std::size_t>(league.schedule.size(), 46));
                    break;
                }
            }
        }
    }
    std::vector<PaintFill> r1, r2, r3, r4;
    int mark_sum = 0, counted_days = 0;
    for (int j = 0; j < days; ++j) {
        // One byte per match day: bits 0 and 1 the card, bits 2 to 5 the mark, bits 6 and 7 the
        // kind of appearance. 165, for example, is card 1, mark 9 and a white appearance bar.
        // Below 64 there was no appearance; the day is skipped, but its column stays free because
        // `x` follows the day.
        const int a = byte_of(p, 761 + j);
        if (a < 64) continue;
        const int x = 6 * j;
        const int b = byte_of(p, 715 + j);
        const int g = (a >> 2) & 15;
        if (g != 0) {
            // One and a half pixels per mark unit, rounded down: mark 9 gives 13 pixels, from 7 to
            // 20, in green.
            const int h = 3 * g / 2;
            r1.push_back(fill(x, 20 - h, 5, h, g < 3 ? kYellow : g < 12 ? kGreen : kRed));
        }
        const std::uint32_t appearance = a >= 192 ? kRed : a >= 128 ? kWhite : kGreen;
        r2.push_back(fill(x, 2, 5, 18, appearance));
        // The upper half of the second byte, capped at 5, which fills the 18 pixels: 3 gives 10.
        const int goals = std::min(b >> 4, 5);
        if (goals != 0) {
            const int h = 18 * goals / 5;
            r3.push_back(fill(x, 20 - h, 5, h, kGreen));
        }
        mark_sum += g;
        counted_days += 1;
        // The fourth chart shows either a card or a count for the day, and a card hides the count.
        // Case 2 is drawn as two halves, red above yellow. Without a card the lower half of the
        // second byte gives 6 pixels per unit: 2 runs from 8 to 20 in the colour of the
        // appearance.
        switch (a & 3) {
            case 1: r4.push_back(fill(x, 8, 5, 12, kDarkYellow)); break;
            case 2:
                r4.push_back(fill(x, 8, 5, 6, kDarkRed));
                r4.push_back(fill(x, 14, 5, 6, kDarkYellow));
                break;
            case 3: r4.push_back(fill(x, 8, 5, 12, kRed)); break;
            default: {
                const int c = std::min(b & 15, 5);
                if (c != 0) r4.push_back(fill(x, 20 - 6 * c, 5, 6 * c, appearance));
                break;
            }
        }
    }
    // Marks are stored in half steps, so the average is halved: 9 and 7 on two days give 4.0. The
    // check for 0 also prevents a division by zero.
    view.set_text(t, 4882, counted_days == 0 ? std::string("-")
                                             : decimals::one_decimal(static_cast<double>(mark_sum) / counted_days * 0.5));
    // All four charts are set even when empty, which removes the bars of the player shown before.
    set_paint_shapes(view, t, 5489, std::move(r1), {});
    set_paint_shapes(view, t, 5487, std::move(r2), {});
    set_paint_shapes(view, t, 5488, std::move(r3), {});
    set_paint_shapes(view, t, 5486, std::move(r4), {});
}

}  // namespace qz::screens::playerinfo
