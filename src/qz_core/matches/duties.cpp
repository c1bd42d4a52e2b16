/*
 * Turns stored or scored lists of squad indices into duty orders and hands out the six duties to
 * the eleven places. Automatic lists come from scoring each player and sorting the indices; stored
 * lists are first stripped of duplicates and of indices outside the squad. Orders are cut to 35
 * entries, and sorting is stable, so equal players keep their earlier order. The exclusion flag in
 * the status rows affects only the list of duty 5, both when it is ranked and when it is picked.
 */
#include "qz_core/matches/duties.hpp"

#include <algorithm>

#include "qz_core/world/orders.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_core/world/numbers.hpp"

namespace qz::duties {

std::vector<std::uint64_t> duty_order(std::span<const SquadEntry> squad, std::span<const std::uint64_t> list) {
    std::vector<std::uint64_t> order;
    std::vector<bool> taken(squad.size(), false);
    // The limit counts list entries, not accepted slots: an invalid or repeated entry among the
    // first 35 uses up its position. With a squad of 4, the list 2, 9, 2, 0 yields 2, 0, and slots
    // 1 and 3 follow by rating.
    for (std::size_t i = 0; i < list.size() && i < kOrderLength; ++i) {
        const std::uint64_t slot = list[i];
        // The range test must come first, since it guards the access to taken.
        if (slot >= squad.size() || taken[slot]) continue;
        taken[slot] = true;
        order.push_back(slot);
    }
    std::vector<std::uint64_t> rest;
    for (std::uint64_t slot = 0; slot < squad.size(); ++slot) {
        if (!taken[slot]) rest.push_back(slot);
    }
    std::stable_sort(rest.begin(), rest.end(), orders::descending_by([&](std::uint64_t slot) {
                         return orders::duty_rating(squad[slot].position_class, squad[slot].strength);
                     }));
    for (std::size_t i = 0; i < rest.size() && order.size() < kOrderLength; ++i) order.push_back(rest[i]);
    return order;
}

std::array<std::uint8_t, 11> duty_of_places(std::span<const SquadEntry> squad,
                                            const std::array<std::vector<std::uint64_t>, 6>& lists,
                                            const std::array<std::optional<std::uint64_t>, 11>& places) {
    constexpr std::array<std::size_t, 6> kDutyOrder{0, 2, 1, 3, 4, 5};
    std::array<std::vector<std::uint64_t>, 6> orders;
    for (std::size_t duty : kDutyOrder) orders[duty] = duty_order(squad, lists[duty]);

    std::array<std::uint8_t, 11> result;
    result.fill(kNoDuty);
    std::array<bool, 6> settled{};
    // Positions form the outer loop, so the first choice of every duty is tried before the second
    // choice of any. Within one position the duty order decides who comes first.
    for (std::size_t p = 0; p < kOrderLength; ++p) {
        for (std::size_t duty : kDutyOrder) {
            if (settled[duty] || orders[duty].size() < p + 1) continue;
            const std::uint64_t slot = orders[duty][p];
            for (std::size_t place = 0; place < places.size(); ++place) {
                if (!places[place] || *places[place] != slot) continue;
                // The duty is used up even if the place already holds another one. When duties 0
                // and 2 both start with the slot at place 4, that place keeps 0 and duty 2 appears
                // nowhere.
                settled[duty] = true;
                if (result[place] == kNoDuty) result[place] = static_cast<std::uint8_t>(duty);
                break;
            }
        }
    }
    return result;
}

namespace {

bool flagged(std::span<const PlayerContractView> status, std::uint64_t index) {
    return index < status.size() && status[index].bit_610_6;
}

// Bits 16 to 23 of the trait word, so mask 0x10 below tests bit 20 and 0x02 tests bit 17.
std::uint8_t trait_byte(const SquadEntry& player) { return static_cast<std::uint8_t>(player.trait_word() >> 16); }
std::uint8_t ability_byte(const SquadEntry& player) { return static_cast<std::uint8_t>(player.identifier); }

std::vector<std::uint64_t> first_of(std::vector<std::uint64_t> order) {
    if (order.size() > kOrderLength) order.resize(kOrderLength);
    return order;
}

}  // namespace

// The bonus of 100 weighs as much as ten points of strength: base 60, strength 8 and the trait
// give 60 + 80 + 100 = 240.
std::int32_t score_a(const SquadEntry& player, const LineupPlayer& values) {
    const std::int32_t bonus = player.position_class == 1 ? 0 : (trait_byte(player) & 0x10) != 0 ? 100 : 0;
    return lineup::base_strength(values) + 10 * player.strength + bonus;
}

// Outside position class 1 every player gets at least 30, so the ability bit makes a difference of
// 100.
std::int32_t score_b(const SquadEntry& player, const LineupPlayer& values) {
    const std::int32_t bonus = player.position_class == 1 ? 0 : (ability_byte(player) & 0x20) != 0 ? 130 : 30;
    return lineup::base_strength(values) + 10 * player.strength + bonus;
}

std::int32_t score_c(const SquadEntry& player, const LineupPlayer& values) {
    // The base strength's numerator over 10 in place of 2.
    const std::int32_t base = (numbers::form_figure(lineup::strength_part_a(values), lineup::strength_part_b(values)) + values.skill) / 10;
    // The trait's 11 outweighs one point of strength, but not two.
    return base + 10 * player.strength + ((trait_byte(player) & 0x02) != 0 ? 11 : 0);
}

std::array<std::vector<std::uint64_t>, 6> rank_lists(std::span<const SquadEntry> squad,
                                                     std::span<const LineupPlayer> rows,
                                                     std::span<PlayerContractView> status) {
    const std::uint64_t n = squad.size();
    const auto ranked = [&](auto score) {
        std::vector<std::uint64_t> order(n);
        for (std::uint64_t i = 0; i < n; ++i) order[i] = i;
        // The indices start in ascending order, so equal scores go to the lower squad index.
        sort_by_callback(order, [&](std::uint64_t i) { return score(squad[i], lineup::values_at(rows, i)); });
        return first_of(std::move(order));
    };
    std::vector<std::uint64_t> a = ranked(score_a);
    std::vector<std::uint64_t> b = ranked(score_b);

    // Only rows that belong to a squad member are looked at, and the shorter of the two lengths
    // keeps the iterator inside the status span.
    const std::size_t with_rows = std::min<std::size_t>(n, status.size());
    const bool all_flagged = std::all_of(status.begin(), status.begin() + static_cast<std::ptrdiff_t>(with_rows),
                                         [](const PlayerContractView& s) { return s.bit_610_6; });
    if (all_flagged) {
        // Written through the span into the caller's rows, and done before the list below is
        // built, which would otherwise leave out every player with a row.
        for (std::size_t i = 0; i < with_rows; ++i) status[i].bit_610_6 = false;
    }
    std::vector<std::uint64_t> c;
    for (std::uint64_t i = 0; i < n; ++i) {
        if (!flagged(status, i)) c.push_back(i);
    }
    sort_by_callback(c, [&](std::uint64_t i) { return score_c(squad[i], lineup::values_at(rows, i)); });
    c = first_of(std::move(c));

    // Duties 1 to 4 start with identical lists. The last one can be shorter than the others: 20
    // players with 3 flagged give 17 entries.
    return {a, b, b, b, b, c};
}

std::vector<std::uint64_t> unique_indices_below(std::uint64_t bound, std::span<const std::uint64_t> list) {
    std::vector<std::uint64_t> out;
    for (std::size_t i = 0; i < list.size() && i < kOrderLength; ++i) {
        if (list[i] < bound && std::find(out.begin(), out.end(), list[i]) == out.end()) out.push_back(list[i]);
    }
    return out;
}

PickedOrder pick_players(std::uint64_t count, std::span<const PlayerContractView> status,
                         std::span<const std::uint64_t> stored) {
    std::vector<std::uint64_t> order = unique_indices_below(count, stored);
    const auto cut = std::find_if(order.begin(), order.end(), [&](std::uint64_t i) { return flagged(status, i); });
    // Everything from the first flagged player on is dropped, including unflagged players behind
    // him, who can only return in squad order. With 5 players, stored 3, 1, 4 and player 1
    // flagged, the result is 3, 0, 2, 4.
    order.erase(cut, order.end());
    for (std::uint64_t i = 0; i < count && order.size() < kOrderLength; ++i) {
        if (flagged(status, i) || std::find(order.begin(), order.end(), i) != order.end()) continue;
        order.push_back(i);
    }
    // Empty here means that every squad player is flagged or the squad has none; a count of 0
    // therefore returns an empty order with the fallback flag set.
    if (!order.empty()) return {std::move(order), false};
    const std::uint64_t n = std::min<std::uint64_t>(count, kOrderLength);
    for (std::uint64_t i = 0; i < n; ++i) order.push_back(i);
    return {std::move(order), true};
}

std::array<std::uint16_t, kOrderLength> values_of(std::span<const std::uint16_t> ids,
                                                  std::span<const std::uint64_t> order) {
    // Starts as all zeros, which supplies the padding behind a short order.
    std::array<std::uint16_t, kOrderLength> out{};
    for (std::size_t i = 0; i < order.size() && i < kOrderLength; ++i) {
        out[i] = order[i] < ids.size() ? ids[order[i]] : 0;
    }
    return out;
}

// Each key is computed once, before sorting, so a costly score is not repeated per comparison.
// Only the key is compared: indices 4, 1, 2 with keys 50, 70, 50 become 1, 4, 2.
void sort_by_callback(std::vector<std::uint64_t>& indices, const std::function<std::int64_t(std::uint64_t)>& key) {
    std::vector<std::pair<std::int64_t, std::uint64_t>> keyed;
    keyed.reserve(indices.size());
    for (std::uint64_t i : indices) keyed.emplace_back(key(i), i);
    std::stable_sort(keyed.begin(), keyed.end(), orders::descending_by(&std::pair<std::int64_t, std::uint64_t>::first));
    for (std::size_t k = 0; k < keyed.size(); ++k) indices[k] = keyed[k].second;
}

}  // namespace qz::duties
