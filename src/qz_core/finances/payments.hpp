// Payments credited to the clubs' accounts. Still to build: each operation below ends the program when reached.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "qz_core/world/world.hpp"
#include "qz_core/cycle/shared_state.hpp"

namespace qz {
struct GameState;
namespace finances {

// Adds each positive amount to the receiving club and empties the list.
void credit_payments(World& world, std::vector<PendingPayment>& payments);

}  // namespace finances
}  // namespace qz
