#include "qz_core/statistics/league_history.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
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

// The counters of one season's teams, summed in 32 bits and cut to 16 at the end: the same as
// wrapping after every match.
struct HistoryTally {
    std::array<std::uint32_t, kHistoryMaxTeams> played{}, points{}, goals_for{}, goals_against{};
};

// Points of a side scoring `own` against `other`, without a branch: the results of a season are
// as good as random to the branch predictor.
std::uint32_t history_points(std::uint8_t own, std::uint8_t other) {
    return 3u * static_cast<std::uint32_t>(own > other) + static_cast<std::uint32_t>(own == other);
}

// The ranking of a row as one number, larger first: not ranked last, points, goals and goal
// difference in the rule's order, matches played, each i16 moved to sort as unsigned. Played fits
// in 15 bits (at most four matches with each of 23 others), so the key orders exactly as
// `compare_history_rows` and a stable sort on it gives the same table.
std::uint64_t history_rank_key(const HistoryRow& r, std::uint16_t rule) {
    const auto biased = [](std::uint16_t v) { return std::uint64_t{static_cast<std::uint16_t>(v ^ 0x8000u)}; };
    const auto difference = static_cast<std::uint16_t>(r.goals_for - r.goals_against);
    const std::uint64_t first = rule == 1 ? biased(r.goals_for) : biased(difference);
    const std::uint64_t second = rule == 1 ? biased(difference) : biased(r.goals_for);
    const std::uint64_t not_last = (r.flags & 0x80) != 0 ? 0 : 1;
    return not_last << 63 | biased(r.points) << 47 | first << 31 | second << 15 | (r.played & 0x7FFFu);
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
    h.rows.resize(n);
    h.clubs.resize(n);
    h.markers.resize(n);
    h.results.resize(n * n);
    for (std::size_t i = 0; i < n; ++i) {
        h.rows[i].club = e[18 + i];
        h.rows[i].flags = e[42 + i];
        h.clubs[i] = e[18 + i];
        h.markers[i] = le::i16(e.data() + 66 + 2 * i);
    }
    // A cell counts only when it lies inside the entry: a damaged entry that claims a split
    // season of more than 12 teams would put its second-round cells past the entry's end.
    const std::size_t columns = split ? 2 * n : n;
    HistoryTally tally;
    for (std::size_t j = 0; j < n; ++j) {
        const std::size_t row_at = kHistoryGridAt + kHistoryRowSize * j;
        const std::size_t inside = std::min(columns, (e.size() - row_at) / 4);
        const std::uint8_t* cells = e.data() + row_at;
        HistoryCell* results = h.results.data() + j * n;
        // The home side's counters stay in registers for its row; only the away side's are
        // written per match.
        std::uint32_t played = 0, points = 0, goals_for = 0, goals_against = 0;
        const auto match = [&](std::size_t k, const std::uint8_t* cell) {
            const std::uint8_t home = cell[0], away = cell[1];
            ++played;
            goals_for += home;
            goals_against += away;
            points += history_points(home, away);
            ++tally.played[k];
            tally.goals_for[k] += away;
            tally.goals_against[k] += home;
            tally.points[k] += history_points(away, home);
        };
        const std::size_t first_round = std::min(n, inside);
        for (std::size_t k = 0; k < first_round; ++k) {
            const std::uint8_t* cell = cells + 4 * k;
            if (k == j || cell[0] == 255) continue;
            match(k, cell);
            results[k] = {true, cell[0], cell[1]};
        }
        if (split) {
            const std::size_t second_round = inside > n ? inside - n : 0;
            for (std::size_t k = 0; k < second_round; ++k) {
                const std::uint8_t* cell = cells + 4 * (n + k);
                if (k == j || cell[0] == 255) continue;
                match(k, cell);
            }
        }
        tally.played[j] += played;
        tally.points[j] += points;
        tally.goals_for[j] += goals_for;
        tally.goals_against[j] += goals_against;
    }
    std::array<std::uint64_t, kHistoryMaxTeams> keys{};
    for (std::size_t i = 0; i < n; ++i) {
        HistoryRow& r = h.rows[i];
        r.played = static_cast<std::uint16_t>(tally.played[i]);
        r.goals_for = static_cast<std::uint16_t>(tally.goals_for[i]);
        r.goals_against = static_cast<std::uint16_t>(tally.goals_against[i]);
        r.points = static_cast<std::uint16_t>(tally.points[i] - 3u * (r.flags & 3u));
        keys[i] = history_rank_key(r, rule);
    }
    // A stable insertion sort on the keys, larger first: at most 24 rows, and no buffer to
    // allocate.
    for (std::size_t i = 1; i < n; ++i) {
        const HistoryRow row = h.rows[i];
        const std::uint64_t key = keys[i];
        std::size_t at = i;
        for (; at > 0 && key > keys[at - 1]; --at) {
            h.rows[at] = h.rows[at - 1];
            keys[at] = keys[at - 1];
        }
        h.rows[at] = row;
        keys[at] = key;
    }
    const std::int16_t stored_country = le::i16(e.data());
    h.country = stored_country >= 0 ? static_cast<std::uint16_t>(stored_country) : static_cast<std::uint16_t>(country);
    return h;
}

}  // namespace qz::statistics
