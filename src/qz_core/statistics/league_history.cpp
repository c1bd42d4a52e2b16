#include "qz_core/statistics/league_history.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <span>

#include "qz_core/statistics/store.hpp"
#include "qz_files/le.hpp"

namespace qz::statistics {

namespace {

constexpr std::uint64_t kLeagueHistoryStart = 8828;
constexpr std::uint64_t kLeagueHistorySlotSize = 24180;
constexpr std::uint64_t kHistorySeasonSize = 2418;
constexpr std::size_t kHistoryGridAt = 114;
constexpr std::size_t kHistoryRowSize = 96;
constexpr std::size_t kHistoryMaxTeams = 24;

std::int16_t history_i16(std::uint16_t v) { return static_cast<std::int16_t>(v); }

// Four cells of a row at a time: one 32-bit lane per cell (a cell is four bytes, home goals
// first), and one lane per team in the counters. GCC and clang lower these to the processor's
// vector instructions, or to plain code where there are none.
using HistoryLanes = std::int32_t __attribute__((vector_size(16)));
constexpr std::size_t kHistoryLanes = 4;
constexpr std::size_t kHistoryGroups = kHistoryMaxTeams / kHistoryLanes;
// The shift of byte `at` of four bytes loaded as one lane.
constexpr int history_byte_shift(int at) { return std::endian::native == std::endian::little ? 8 * at : 24 - 8 * at; }

// The counters of one season's teams, four teams to a vector, summed in 32 bits and cut to 16 at
// the end: the same as wrapping after every match.
struct HistoryTally {
    std::array<HistoryLanes, kHistoryGroups> played{}, goals_for{}, goals_against{}, points{};

    std::uint16_t cut(const std::array<HistoryLanes, kHistoryGroups>& counter, std::size_t team) const {
        return static_cast<std::uint16_t>(counter[team / kHistoryLanes][team % kHistoryLanes]);
    }
};

std::int32_t history_lanes_sum(HistoryLanes v) { return v[0] + v[1] + v[2] + v[3]; }

// The ranking of a row as one number, larger first: not ranked last, points, goals and goal
// difference in the rule's order, matches played, each i16 moved to sort as unsigned, and last
// the row's place taken from 31 so that of equal rows the earlier comes first. Played fits in 7
// bits (at most four matches with each of 23 others), so the keys are all different and order
// exactly as a stable sort by `compare_history_rows`.
std::uint64_t history_rank_key(const HistoryRow& r, std::uint16_t rule, std::size_t place) {
    const auto biased = [](std::uint16_t v) { return std::uint64_t{static_cast<std::uint16_t>(v ^ 0x8000u)}; };
    const auto difference = static_cast<std::uint16_t>(r.goals_for - r.goals_against);
    const std::uint64_t first = rule == 1 ? biased(r.goals_for) : biased(difference);
    const std::uint64_t second = rule == 1 ? biased(difference) : biased(r.goals_for);
    const std::uint64_t not_last = (r.flags & 0x80) != 0 ? 0 : 1;
    return not_last << 63 | biased(r.points) << 47 | first << 31 | second << 15 | std::uint64_t{r.played & 0x7Fu} << 5 |
           (31u - place);
}

}  // namespace

std::weak_ordering compare_history_rows(const HistoryRow& a, const HistoryRow& b, std::uint16_t rule) {
    const bool a_last = (a.flags & 0x80) != 0;
    const bool b_last = (b.flags & 0x80) != 0;
    if (a_last != b_last) return a_last ? std::weak_ordering::greater : std::weak_ordering::less;
    // "Before" is less: larger values come first, so b's value is compared with a's.
    const auto larger_first = [](std::int16_t x, std::int16_t y) { return y <=> x; };
    if (auto c = larger_first(history_i16(a.points), history_i16(b.points)); c != 0) return c;
    const auto difference = [](const HistoryRow& r) {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(r.goals_for - r.goals_against));
    };
    const auto goals = larger_first(history_i16(a.goals_for), history_i16(b.goals_for));
    const auto diff = larger_first(difference(a), difference(b));
    if (rule == 1) {
        if (goals != 0) return goals;
        if (diff != 0) return diff;
    } else {
        if (diff != 0) return diff;
        if (goals != 0) return goals;
    }
    if (auto c = larger_first(history_i16(a.played), history_i16(b.played)); c != 0) return c;
    return std::weak_ordering::equivalent;
}

std::optional<LeagueHistory> league_history(const World& world, std::int16_t country, std::uint8_t level,
                                            std::uint16_t season) {
    const auto slot = slot_of(world, country, level);
    if (!slot || season > 9) return std::nullopt;
    static const std::string kBlock = single_block_name(kHistoryAddress);
    const auto e = region(world, kBlock, kLeagueHistoryStart + kLeagueHistorySlotSize * *slot + kHistorySeasonSize * season,
                          kHistorySeasonSize);
    if (e.empty()) return std::nullopt;
    const std::int16_t stored_teams = le::i16(e.data() + 2);
    if (stored_teams < 1 || stored_teams > static_cast<std::int16_t>(kHistoryMaxTeams)) return std::nullopt;
    const auto n = static_cast<std::size_t>(stored_teams);
    const bool split = e[4] != 0;
    const std::uint16_t rule = le::u16(e.data() + 16);

    LeagueHistory h;
    h.markers.resize(n);
    h.clubs.assign(e.data() + 18, e.data() + 18 + n);
    for (std::size_t i = 0; i < n; ++i) h.markers[i] = le::i16(e.data() + 66 + 2 * i);
    // A cell counts only when it lies inside the entry: a damaged entry that claims a split
    // season of more than 12 teams would put its second-round cells past the entry's end.
    const std::size_t columns = split ? 2 * n : n;
    const std::uint8_t* const entry_end = e.data() + e.size();
    const HistoryLanes lane_team = {0, 1, 2, 3};
    const HistoryLanes byte = {0xFF, 0xFF, 0xFF, 0xFF};
    const HistoryLanes one = {1, 1, 1, 1};
    const HistoryLanes three = {3, 3, 3, 3};
    HistoryTally tally;
    // The first round's results, every cell written below, then copied into the result whole; one
    // spare cell past the largest grid takes the last store's spare byte.
    std::array<HistoryCell, kHistoryMaxTeams * kHistoryMaxTeams + 1> grid;
    for (std::size_t j = 0; j < n; ++j) {
        const std::size_t row_at = kHistoryGridAt + kHistoryRowSize * j;
        const std::size_t inside = std::min(columns, (e.size() - row_at) / 4);
        const std::uint8_t* cells = e.data() + row_at;
        HistoryCell* const results = grid.data() + j * n;
        const HistoryLanes home_team = {static_cast<std::int32_t>(j), static_cast<std::int32_t>(j),
                                        static_cast<std::int32_t>(j), static_cast<std::int32_t>(j)};
        // The home side's counters stay in registers for its row, a lane per column; the away
        // sides' are added four teams at a time. A cell that does not count (the team itself, one
        // past the round's end, or 255: not played) adds nothing, through a mask rather than a
        // branch: the results of a season are as good as random to the branch predictor.
        HistoryLanes home_played{}, home_for{}, home_against{}, home_points{};
        // The round's cells from `first` for `count` columns; the first round also gives the
        // results shown.
        const auto round = [&](const std::uint8_t* first, std::size_t count, bool shown) {
            const HistoryLanes limit = {static_cast<std::int32_t>(count), static_cast<std::int32_t>(count),
                                        static_cast<std::int32_t>(count), static_cast<std::int32_t>(count)};
            for (std::size_t k = 0; k < count; k += kHistoryLanes) {
                HistoryLanes v;
                const std::uint8_t* at = first + 4 * k;
                if (entry_end - at >= 16) {
                    std::memcpy(&v, at, 16);
                } else {
                    // The last cells of the entry: the lanes past its end are left unplayed.
                    std::array<std::uint8_t, 16> last;
                    last.fill(0xFF);
                    std::memcpy(last.data(), at, static_cast<std::size_t>(entry_end - at) / 4 * 4);
                    std::memcpy(&v, last.data(), 16);
                }
                const HistoryLanes team = lane_team + static_cast<std::int32_t>(k);
                const HistoryLanes counts = (((v >> history_byte_shift(0)) & byte) != byte) & (team != home_team) & (team < limit);
                const HistoryLanes home = (v >> history_byte_shift(0)) & byte & counts;
                const HistoryLanes away = (v >> history_byte_shift(1)) & byte & counts;
                const HistoryLanes home_won = home > away;
                const HistoryLanes away_won = away > home;
                const HistoryLanes drawn = counts & ~(home_won | away_won) & one;
                const std::size_t g = k / kHistoryLanes;
                tally.played[g] -= counts;
                tally.goals_for[g] += away;
                tally.goals_against[g] += home;
                tally.points[g] += (away_won & three) | drawn;
                home_played -= counts;
                home_for += home;
                home_against += away;
                home_points += (home_won & three) | drawn;
                if (shown) {
                    // Each lane's cell as its three bytes (played, home, away) and a zero, stored
                    // four bytes at a time, each store's zero overwritten by the next cell. The
                    // lanes past the round's end land on cells written later (or the spare one).
                    static_assert(sizeof(HistoryCell) == 3);
                    const HistoryLanes packed = (counts & one) << history_byte_shift(0) | home << history_byte_shift(1) |
                                                  away << history_byte_shift(2);
                    std::uint8_t* to = reinterpret_cast<std::uint8_t*>(results + k);
                    for (std::size_t i = 0; i < kHistoryLanes; ++i) {
                        const std::int32_t cell = packed[i];
                        std::memcpy(to + 3 * i, &cell, 4);
                    }
                }
            }
        };
        const std::size_t first_round = std::min(n, inside);
        round(cells, first_round, true);
        std::fill(results + first_round, results + n, HistoryCell{});
        if (split && inside > n) round(cells + 4 * n, inside - n, false);
        const std::size_t g = j / kHistoryLanes, lane = j % kHistoryLanes;
        tally.played[g][lane] += history_lanes_sum(home_played);
        tally.goals_for[g][lane] += history_lanes_sum(home_for);
        tally.goals_against[g][lane] += history_lanes_sum(home_against);
        tally.points[g][lane] += history_lanes_sum(home_points);
    }
    h.results.assign(grid.data(), grid.data() + n * n);
    std::array<HistoryRow, kHistoryMaxTeams> rows{};
    std::array<std::uint64_t, kHistoryMaxTeams> keys{};
    for (std::size_t i = 0; i < n; ++i) {
        HistoryRow& r = rows[i];
        r.club = e[18 + i];
        r.flags = e[42 + i];
        r.played = tally.cut(tally.played, i);
        r.goals_for = tally.cut(tally.goals_for, i);
        r.goals_against = tally.cut(tally.goals_against, i);
        r.points = static_cast<std::uint16_t>(tally.cut(tally.points, i) - 3u * (r.flags & 3u));
        keys[i] = history_rank_key(r, rule, i);
    }
    // The keys all differ: a row's place in the table is the number of keys above its own,
    // counted without a branch (at most 24 rows, and no buffer to allocate).
    h.rows.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Two counts, so that the compares do not wait on one another.
        std::size_t above_even = 0, above_odd = 0;
        std::size_t m = 0;
        for (; m + 1 < n; m += 2) {
            above_even += keys[m] > keys[i] ? 1 : 0;
            above_odd += keys[m + 1] > keys[i] ? 1 : 0;
        }
        if (m < n) above_even += keys[m] > keys[i] ? 1 : 0;
        h.rows[above_even + above_odd] = rows[i];
    }
    const std::int16_t stored_country = le::i16(e.data());
    h.country = stored_country >= 0 ? static_cast<std::uint16_t>(stored_country) : static_cast<std::uint16_t>(country);
    return h;
}

}  // namespace qz::statistics
