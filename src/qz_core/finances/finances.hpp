// The money figures of a club that other subsystems read from its Team record: the season's
// result from the current account sheet, the value of its deposits and loans, and the assets
// that the licence, the opponent report and the bank pages start from.
#pragma once

#include <cstdint>

#include "qz_core/world/records.hpp"
#include "qz_core/world/team.hpp"

namespace qz::finances {

// The five loan index values of the Globals record, one per loan rate class 0..4.
using IndexValues = records::I32s<5>;

// The yearly cost of the two service levels (Team bytes 2105 and 2106); values above 3 cost
// nothing.
std::int64_t service_cost(const Team& team);

// The transfer amount given plus the income of the current sheet less its expenses and the
// service cost; share proceeds and dividends are not part of it.
std::int64_t season_result(const Team& team, std::int64_t transfer_amount);

// The amounts of the deposit slots in use.
std::int64_t deposits_total(const Team& team);

// The current values of the loan slots in use: index(class) x revalued amount / index base,
// 0 for a base of 0 or a class above 4.
std::int64_t loans_total(const Team& team, const IndexValues& index_values);

// Cash + share proceeds + the season's result with the current transfer balance (i32 at 1200)
// + the loans' current value - the active deposits. Changes nothing.
std::int64_t assets(const Team& team, const IndexValues& index_values);

}  // namespace qz::finances
