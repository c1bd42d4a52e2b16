// Payments between clubs: a donation is booked at once on the giving side and waits in the
// game state's list until the weekly step credits it to the receiving club. Also the season
// start's copy of the human clubs' accounts, which the finance overview shows as last season.
#pragma once

#include <vector>

#include "qz_core/world/shared_state.hpp"
#include "qz_core/world/world.hpp"

namespace qz::finances {

// Adds each positive amount to the payments received (current sheet field 156) of the first
// club of the team list with its country and club number; amounts of 0 or less and payments to
// no club are dropped. The list is empty afterwards.
void credit_payments(World& world, std::vector<PendingPayment>& payments);

// The season start's copy of each human club's final accounts (Team bytes 1128..2127) into the
// human's Extra record at 1168, with the season's fixed costs at 1344; marked as present (Extra
// u16 at 2168) once more than one season has been played. A human whose club has no Team record
// gets no copy.
void season_start_bookings(World& world);

}  // namespace qz::finances
