/*
 * Writes fields into a zeroed byte vector at fixed offsets, with those bytes as the only state:
 * the getters decode them again on every call. Team count and schedule come before results,
 * because a result cell is found by reading the pair's home and away slots back from the schedule.
 * Slots, pairs and cells outside the layout end the program through `check`. Two free functions
 * supply match days and a blank calendar for `calendar_row`.
 */
#include "support/league_builder.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "qz_files/fatal.hpp"
#include "qz_files/le.hpp"
#include "qz_files/text.hpp"
#include "qz_core/world/world.hpp"

namespace qz::testkit {
namespace {

constexpr std::size_t kScheduleAt = 1338;
constexpr std::size_t kScheduleRow = 24;
constexpr std::size_t kResultsAt = 3658;
// Twenty-four cells of four bytes, one row per home slot.
constexpr std::size_t kResultRow = 96;
constexpr int kSlots = 24;
// 1338 + 96 * 24 = 3642, and a 97th row would run past 3658.
constexpr int kRows = 96;  // the schedule rows that fit before the result cells

void check(bool ok, std::string_view what) {
    if (!ok) fatal(fmt::format("LeagueBlockBuilder: {}", what));
}

}  // namespace

std::string league_block_name(std::size_t n) { return group_block_name(0x1a09d48, n); }

LeagueBlockBuilder::LeagueBlockBuilder() {
    for (int h = 0; h < kSlots; ++h) {
        // Only the first byte of a cell marks it unplayed; the other three stay 0, the same state
        // that `unplayed` restores.
        for (int c = 0; c < kSlots; ++c) bytes[kResultsAt + kResultRow * h + 4 * c] = 255;
    }
}

LeagueBlockBuilder::LeagueBlockBuilder(std::string_view text, std::span<const std::uint16_t> clubs)
    : LeagueBlockBuilder() {
    check(clubs.size() <= kSlots, "more than 24 clubs");
    name(text);
    team_count(static_cast<int>(clubs.size()));
    for (std::size_t s = 0; s < clubs.size(); ++s) club(static_cast<int>(s), clubs[s]);
}

LeagueBlockBuilder& LeagueBlockBuilder::name(std::string_view text) {
    const auto encoded = encode_windows_1252(text);
    // The limit counts encoded bytes, and the fill below then leaves at least one zero after the
    // name and no tail of a longer earlier one.
    check(encoded.size() < 48, "a name of 48 bytes or more");
    std::fill_n(bytes.begin(), 48, std::uint8_t{0});
    std::copy(encoded.begin(), encoded.end(), bytes.begin());
    return *this;
}

LeagueBlockBuilder& LeagueBlockBuilder::team_count(int t) {
    le::put_u16(&bytes[48], static_cast<std::uint16_t>(t));
    return *this;
}
LeagueBlockBuilder& LeagueBlockBuilder::matchday_count(int n) {
    le::put_u16(&bytes[50], static_cast<std::uint16_t>(n));
    return *this;
}
LeagueBlockBuilder& LeagueBlockBuilder::played(int n) {
    le::put_u16(&bytes[70], static_cast<std::uint16_t>(n));
    return *this;
}
LeagueBlockBuilder& LeagueBlockBuilder::second_cycle(bool on) {
    le::put_u16(&bytes[74], on ? 1 : 0);
    // The count at 50 is the season's: both cycles of a double round robin.
    const int t = teams();
    // Needs the team count first: 4 clubs give 6 matchdays, or 12 with the second cycle. For an
    // odd or zero team count the value at 50 stays as it was.
    if (t >= 2 && t % 2 == 0) matchday_count((on ? 2 : 1) * (2 * t - 2));
    return *this;
}
LeagueBlockBuilder& LeagueBlockBuilder::club(int slot, std::uint16_t number) {
    check(slot >= 0 && slot < kSlots, "a slot outside 0..23");
    le::put_u16(&bytes[82 + 2 * static_cast<std::size_t>(slot)], number);
    return *this;
}
LeagueBlockBuilder& LeagueBlockBuilder::pair(int row, int i, int home, int away) {
    check(row >= 0 && row < kRows && i >= 0 && i < 12, "a pair outside the schedule");
    const std::size_t at = kScheduleAt + kScheduleRow * static_cast<std::size_t>(row) + 2 * static_cast<std::size_t>(i);
    bytes[at] = static_cast<std::uint8_t>(home);
    bytes[at + 1] = static_cast<std::uint8_t>(away);
    return *this;
}

LeagueBlockBuilder& LeagueBlockBuilder::round_robin() {
    const int t = teams();
    check(t >= 2 && t % 2 == 0, "a round robin needs an even number of clubs");
    const int n = t - 1;  // slots 0..n-1 turn round slot n
    for (int r = 0; r < n; ++r) {
        // Slot n meets slot r, at home in every other round.
        if (r % 2 == 0) {
            pair(r, 0, r, n);
        } else {
            pair(r, 0, n, r);
        }
        for (int k = 1; k < t / 2; ++k) {
            // Round r pairs slots whose sum is 2r modulo n, and n is odd, so no pair comes twice
            // in the first half. With t = 4, round 1 gives 3-1, then a = 2 and b = 0, written as
            // 0-2.
            const int a = (r + k) % n;
            const int b = (r - k + n) % n;
            if (k % 2 == 0) {
                pair(r, k, a, b);
            } else {
                pair(r, k, b, a);
            }
        }
        // Reads back the pairs just written for round r, so it has to follow them.
        for (int k = 0; k < t / 2; ++k) {
            const std::size_t at = kScheduleAt + kScheduleRow * static_cast<std::size_t>(r) + 2 * static_cast<std::size_t>(k);
            pair(r + n, k, bytes[at + 1], bytes[at]);
        }
    }
    // Reads the flag at 74, so `second_cycle` may be called before or after this.
    return matchday_count((static_cast<std::int16_t>(le::u16(&bytes[74])) > 0 ? 2 : 1) * (2 * t - 2));
}

int LeagueBlockBuilder::teams() const { return static_cast<std::int16_t>(le::u16(&bytes[48])); }

int LeagueBlockBuilder::matchdays() const { return static_cast<std::int16_t>(le::u16(&bytes[50])); }

// With t = 4 and the second cycle on, index 7 is row 7 - 6 = 1 with column offset 4; with it off,
// index 7 stays row 7.
int LeagueBlockBuilder::row_of(int m) const {
    const int t = teams();
    return column_offset_of(m) > 0 ? m - (2 * t - 2) : m;
}

int LeagueBlockBuilder::column_offset_of(int m) const {
    const int t = teams();
    const bool second = static_cast<std::int16_t>(le::u16(&bytes[74])) > 0;
    return second && t > 0 && m >= 2 * t - 2 ? t : 0;
}

// The pair must be in the schedule first. If row 1 holds 3-1 as pair 0, index 7 of a two-cycle
// league of 4 gives column 4 + 1 and offset 3658 + 96 * 3 + 4 * 5 = 3966. With 24 columns, a
// second cycle has room for every pairing of at most 12 clubs.
std::size_t LeagueBlockBuilder::cell_offset(int m, int i) const {
    check(m >= 0 && i >= 0 && i < teams() / 2, "a pair outside the matchday");
    const int row = row_of(m);
    check(row < kRows, "a matchday past the schedule");
    const std::size_t at = kScheduleAt + kScheduleRow * static_cast<std::size_t>(row) + 2 * static_cast<std::size_t>(i);
    const std::size_t column = static_cast<std::size_t>(column_offset_of(m)) + bytes[at + 1];
    check(bytes[at] < kSlots && column < kSlots, "a pair whose cell lies outside the results");
    return kResultsAt + kResultRow * bytes[at] + 4 * column;
}

LeagueBlockBuilder& LeagueBlockBuilder::result(int m, int i, int home_goals, int away_goals, int home_half,
                                               int away_half) {
    const std::size_t at = cell_offset(m, i);
    bytes[at] = static_cast<std::uint8_t>(home_goals);
    bytes[at + 1] = static_cast<std::uint8_t>(away_goals);
    bytes[at + 2] = static_cast<std::uint8_t>(home_half);
    bytes[at + 3] = static_cast<std::uint8_t>(away_half);
    return *this;
}

LeagueBlockBuilder& LeagueBlockBuilder::unplayed(int m, int i) {
    const std::size_t at = cell_offset(m, i);
    bytes[at] = 255;
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(at) + 1, 3, std::uint8_t{0});
    return *this;
}

LeagueBlockBuilder& LeagueBlockBuilder::play_through(int n, std::uint64_t seed) {
    check(n <= matchdays(), "more matchdays played than the season has");
    KitRandom random{seed};
    for (int m = 0; m < n; ++m) {
        for (int i = 0; i < teams() / 2; ++i) {
            // One draw serves all four numbers of a pair, so a larger n with the same seed and
            // schedule repeats the earlier results and adds more.
            const std::uint64_t r = random.next();
            const int home = static_cast<int>(r % 5);
            const int away = static_cast<int>((r >> 8) % 4);
            // The modulus goals + 1 keeps each half-time score within the final one: 3 goals allow
            // 0..3.
            result(m, i, home, away, static_cast<int>((r >> 16) % (home + 1)), static_cast<int>((r >> 24) % (away + 1)));
        }
    }
    return played(n);
}

// Days already set in the row are kept, and a day given twice ends up with the later number.
void LeagueBlockBuilder::calendar_row(CalendarTemplate& calendar, std::size_t row,
                                      std::span<const std::uint16_t> days) const {
    check(row < calendar.rows.size(), "a calendar row outside the template");
    check(days.size() <= 59, "more than 59 matchdays");
    for (std::size_t k = 0; k < days.size(); ++k) {
        check(days[k] < calendar.rows[row].size(), "a day outside the season");
        calendar.rows[row][days[k]] = static_cast<std::uint32_t>(k + 1);
    }
}

std::vector<std::uint16_t> weekly_days(std::uint16_t first, int count, std::uint16_t break_from,
                                       std::uint16_t break_to) {
    std::vector<std::uint16_t> out;
    for (std::uint32_t day = first; static_cast<int>(out.size()) < count; day += 7) {
        check(day < CalendarTemplate::kDays, "the matchdays do not fit into the season");
        // The step of 7 days still happens: from 20 with a break of [25, 30), three match days are
        // 20, 34 and 41.
        if (day >= break_from && day < break_to) continue;
        out.push_back(static_cast<std::uint16_t>(day));
    }
    return out;
}

CalendarTemplate empty_calendar() {
    CalendarTemplate calendar;
    calendar.rows.assign(CalendarTemplate::kRows, std::vector<std::uint32_t>(CalendarTemplate::kDays, 0));
    calendar.first_row.assign(CalendarTemplate::kNations, 0);
    return calendar;
}

}  // namespace qz::testkit
