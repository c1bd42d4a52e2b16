// The rating of a human manager's career: nine values, already weighted by the manager's
// difficulty setting, which the comparison page shows side by side and the end of a career adds
// up to the highscore score.
#pragma once

#include <array>
#include <cstdint>

#include "qz_core/world/world.hpp"

namespace qz::evaluation {

// The nine values in their order.
enum EvaluationValue : std::size_t {
    kMoney = 0,
    kClub = 1,
    kShares = 2,
    kSquad = 3,
    kValue508 = 4,
    kValue512 = 5,
    kValue516 = 6,
    kValue520 = 7,
    kLevel = 8,
};
using ManagerEvaluation = std::array<std::int32_t, 9>;

enum class Measure { a, b };

// The team's average of the measure over its line-up and bench (ids 0 left out), or over its
// squad list when all of those are 0; 50 for an empty squad.
std::int32_t lineup_average(const World& world, const Team& team, Measure measure);

// `number`: the human's number 1..4 (0x8000 and above reads as 0).
ManagerEvaluation evaluate_manager(const World& world, const Manager& manager, std::uint16_t number);

}  // namespace qz::evaluation
