// Payments between clubs: a donation is booked at once on the giving side and waits in the
// game state's list until the weekly step credits it to the receiving club.
#pragma once

#include <vector>

#include "qz_core/cycle/shared_state.hpp"
#include "qz_core/world/world.hpp"

namespace qz::finances {

// Adds each positive amount to the payments received (current sheet field 156) of the first
// club of the team list with its country and club number; amounts of 0 or less and payments to
// no club are dropped. The list is empty afterwards.
void credit_payments(World& world, std::vector<PendingPayment>& payments);

}  // namespace qz::finances
