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

    void match(std::size_t home, std::size_t away, std::uint8_t h, std::uint8_t a) {
        ++played[home];
        ++played[away];
        goals_for[home] += h;
        goals_against[home] += a;
        goals_for[away] += a;
        goals_against[away] += h;
        points[home] += h > a ? 3u : h == a ? 1u : 0u;
        points[away] += a > h ? 3u : h == a ? 1u : 0u;
    }
};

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
        for (std::size_t k = 0; k < n; ++k) {
            if (k == j) continue;
            const std::uint8_t* first = cells + 4 * k;
            if (k < inside && first[0] != 255) {
                tally.match(j, k, first[0], first[1]);
                results[k] = {true, first[0], first[1]};
            }
            if (!split || n + k >= inside) continue;
            const std::uint8_t* second = cells + 4 * (n + k);
            if (second[0] != 255) tally.match(j, k, second[0], second[1]);
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        HistoryRow& r = h.rows[i];
        r.played = static_cast<std::uint16_t>(tally.played[i]);
        r.goals_for = static_cast<std::uint16_t>(tally.goals_for[i]);
        r.goals_against = static_cast<std::uint16_t>(tally.goals_against[i]);
        r.points = static_cast<std::uint16_t>(tally.points[i] - 3u * (r.flags & 3u));
    }
    // A stable insertion sort: at most 24 rows, and no buffer to allocate.
    for (std::size_t i = 1; i < n; ++i) {
        const HistoryRow row = h.rows[i];
        std::size_t at = i;
        for (; at > 0 && compare_history_rows(row, h.rows[at - 1], rule) < 0; --at) h.rows[at] = h.rows[at - 1];
        h.rows[at] = row;
    }
    const std::int16_t stored_country = le::i16(e.data());
    h.country = stored_country >= 0 ? static_cast<std::uint16_t>(stored_country) : static_cast<std::uint16_t>(country);
    return h;
}

}  // namespace qz::statistics
