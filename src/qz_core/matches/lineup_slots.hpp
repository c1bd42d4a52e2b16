// A club's line-up as squad slots: the eleven places, the seven substitutes and the places'
// coordinates on the pitch. A slot is a position in the club's squad tables.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "qz_core/matches/lineup.hpp"

namespace qz {

struct Lineup {
    std::array<std::optional<std::uint64_t>, 11> places{};
    std::array<std::optional<std::uint64_t>, 7> substitutes{};
    std::array<PitchPoint, 11> coordinates{};

    friend bool operator==(const Lineup&, const Lineup&) = default;
};

}  // namespace qz
