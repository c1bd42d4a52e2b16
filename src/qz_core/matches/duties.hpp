// The duty order of a club's line-up: for each of six duties on the pitch, the squad slots in the
// order in which the club wants players to take it, filled up with the best remaining players;
// and which duty each of the eleven places holds; the automatic ranking of a new overview's six
// lists and the list operations of the duties dialog.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "qz_core/world/club_overview.hpp"

namespace qz::duties {

inline constexpr std::size_t kOrderLength = 35;
inline constexpr std::uint8_t kNoDuty = 255;

// The list's first 35 entries that are squad slots, without duplicates, then the other slots by
// duty value (highest first, equal values in slot order), 35 slots at most.
std::vector<std::uint64_t> duty_order(std::span<const SquadEntry> squad, std::span<const std::uint64_t> list);

// The duty 0..5 of each of the eleven places, 255 for none. Duties are settled in the order
// 0, 2, 1, 3, 4, 5 position by position down their orders; a duty goes to the first set place
// whose slot stands at that position, and a place keeps the first duty it gets.
std::array<std::uint8_t, 11> duty_of_places(std::span<const SquadEntry> squad,
                                            const std::array<std::vector<std::uint64_t>, 6>& lists,
                                            const std::array<std::optional<std::uint64_t>, 11>& places);

// The three duty scores of a squad player (a player without line-up values counts with the
// default row). A goalkeeper gets no duty bonus in A and B.
std::int32_t score_a(const SquadEntry& player, const LineupPlayer& values);
std::int32_t score_b(const SquadEntry& player, const LineupPlayer& values);
std::int32_t score_c(const SquadEntry& player, const LineupPlayer& values);

// The six automatic duty lists of a squad: slot 0 by score A, slots 1-4 by score B, slot 5 by
// score C over the players without the exclusion flag (bit 6 of 610), each at most 35 long. When
// every row carries the flag, the flags are cleared first. A squad index without a status row
// counts as not flagged.
std::array<std::vector<std::uint64_t>, 6> rank_lists(std::span<const SquadEntry> squad,
                                                     std::span<const LineupPlayer> rows,
                                                     std::span<PlayerContractView> status);

// Among the list's first 35 entries, in order, the distinct values below the bound.
std::vector<std::uint64_t> unique_indices_below(std::uint64_t bound, std::span<const std::uint64_t> list);

struct PickedOrder {
    std::vector<std::uint64_t> order;
    bool fallback = false;  // nobody could be picked: the first players of the squad instead

    friend bool operator==(const PickedOrder&, const PickedOrder&) = default;
};

// The order of duty slot 5 for a squad of `count`: the stored list up to its first flagged
// player, then the other players without the flag in squad order, 35 at most. When that is empty
// the first min(count, 35) squad indices, with the fallback flag set (the caller then clears the
// exclusion flags).
PickedOrder pick_players(std::uint64_t count, std::span<const PlayerContractView> status,
                         std::span<const std::uint64_t> stored);

// The stored form of an order: the player id at each of its first 35 squad indices (0 past the
// ids), then zeros.
std::array<std::uint16_t, kOrderLength> values_of(std::span<const std::uint16_t> ids,
                                                  std::span<const std::uint64_t> order);

// Orders the indices by key, highest first; equal keys keep their order.
void sort_by_callback(std::vector<std::uint64_t>& indices, const std::function<std::int64_t(std::uint64_t)>& key);

}  // namespace qz::duties
