// The orders the simulation puts its lists into before it takes their first entries: the best
// players for a line-up or a duty, the weakest to be substituted, the strongest clubs of a
// league, the clubs that change group at the season end, a club's buildings. The sites build and
// own their lists; the comparisons live here, each a "less" for the standard stable sort, so that
// equal keys keep the order in which the site collected its entries.
//
// Also the one complete operation that lives with the orders: the new game's nation selection in
// the order of the names' Windows-1252 bytes.
#pragma once

#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "qz_core/world/base_data.hpp"
#include "qz_core/world/world.hpp"

namespace qz::orders {

// The order of two texts by their Windows-1252 bytes (unsigned), the shorter text first when
// one begins the other. Characters without a Windows-1252 code count as "?".
std::strong_ordering compare_windows_1252(std::string_view a, std::string_view b);

// A building of a club's grounds list: ordered by level, ascending.
struct BuildingRow {
    std::uint16_t building = 0;
    std::uint8_t level = 0;
    std::int64_t price = 0;
    friend bool operator==(const BuildingRow&, const BuildingRow&) = default;
};
bool building_before(const BuildingRow& a, const BuildingRow& b);

// A substitute candidate of the automatic line-up: ordered by score, descending.
struct SubstituteCandidate {
    std::uint64_t position = 0;  // in the squad's row list
    std::int32_t score = 0;
};
bool substitute_before(const SubstituteCandidate& a, const SubstituteCandidate& b);

// A club of nation 14's season-end group change: ordered by its key, ascending when clubs leave
// the group whose teams have Team byte 2308 bit 1 set, descending for the other group.
struct ClubPair {
    std::int16_t key = 0;
    std::uint16_t club = 0;  // club index within nation 14
};
bool club_pair_before(const ClubPair& a, const ClubPair& b, bool ascending);
// The key of club index i of nation 14: the Team u16 at 752 read as signed; 0 for an index with
// bit 15 set, a record outside the Team records or a negative first team.
std::int16_t group_change_key(const World& world, std::uint16_t club);

// The duty rating of a player: a goalkeeper's strength once, every other player's ten times.
std::uint32_t duty_rating(std::uint8_t position_class, std::uint8_t strength);

// The strength (Player byte 508) the match day orders players by; 0 for id 0 and ids outside
// the player table.
std::uint8_t player_strength(const World& world, std::uint16_t id);

// "Less" functions over a key function: the larger (or smaller) key first. The key is asked for
// both entries at every comparison, as the sites that compute keys on the fly require.
template <class Key>
auto descending_by(Key key) {
    return [key](const auto& a, const auto& b) { return std::invoke(key, a) > std::invoke(key, b); };
}
template <class Key>
auto ascending_by(Key key) {
    return [key](const auto& a, const auto& b) { return std::invoke(key, a) < std::invoke(key, b); };
}

// The first K of `ids` (any range of ids) after a stable sort by `before`, without sorting the
// rest: each id goes behind every kept one it does not sort before. The count kept is returned.
template <std::size_t K, class Ids, class Before>
std::size_t first_of(Ids&& ids, Before before, std::array<std::uint16_t, K>& out) {
    std::size_t n = 0;
    for (const std::uint16_t id : ids) {
        std::size_t at = 0;
        while (at < n && !before(id, out[at])) ++at;
        if (at >= K) continue;
        for (std::size_t i = std::min(n, K - 1); i > at; --i) out[i] = out[i - 1];
        out[at] = id;
        n = std::min(n + 1, K);
    }
    return n;
}

// Plain values, largest first (no tie is visible, so the sort need not be stable).
void sort_values_descending(std::span<std::int32_t> values);

// Manager numbers ascending, each once.
template <class Number>
void sort_unique_ascending(std::vector<Number>& numbers) {
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
}

}  // namespace qz::orders

namespace qz::nations {

// The nations of the new-game set-up that the base data holds (a present country or the
// foreign nations' list), ordered by name (Windows-1252 order), equal names by id.
std::vector<std::uint16_t> sorted_selection(const BaseData& base);

}  // namespace qz::nations
