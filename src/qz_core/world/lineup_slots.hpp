// A club's line-up as squad slots: the eleven places, the seven substitutes and the places'
// coordinates on the pitch. A slot is a position in the club's squad tables.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "qz_core/world/rules/lineup.hpp"

namespace qz {

struct Lineup {
    std::array<std::optional<std::uint64_t>, 11> places{};
    std::array<std::optional<std::uint64_t>, 7> substitutes{};
    std::array<PitchPoint, 11> coordinates{};

    // Source kind 0: starting place `source`; 1: substitute place `source`; any other: the squad
    // player `source`. Target kind 0: starting place, 1: substitute place, 2 or -1: out of the
    // line-up. A squad player leaves every place he holds and takes the target place when it
    // exists; a place swaps its contents with the target place or, taken out, is emptied. True
    // when any place changed.
    bool move_player(std::int32_t source_kind, std::uint64_t source, std::int32_t target_kind,
                     std::uint64_t target);
    // Empties every starting and substitute place that holds the slot.
    void remove_player(std::uint64_t slot);
    bool is_starter(std::uint64_t slot) const;
    bool is_substitute(std::uint64_t slot) const;
    // The starting places with their coordinates, in place order.
    std::array<std::pair<std::optional<std::uint64_t>, PitchPoint>, 11> starting_places() const;

    friend bool operator==(const Lineup&, const Lineup&) = default;
};

}  // namespace qz
