// Turning the spin steps of a money slider into amounts and back, on a `StepScale`: the fine,
// bonus, tactics, transfer-listing, share and betting dialogs all count their money this way.
// Both conversions are pure and never fail; a scale read from a damaged executable gives odd
// amounts but never a trap (the segment spans are divided in 64 bits).
#pragma once

#include <cstdint>

#include "qz_core/world/rules_read.hpp"

namespace qz::discipline {

inline constexpr std::uint32_t kOpenLimit = 0xFFFFFFFFu;

// The amount that n spin steps reach. An empty scale gives n itself; past the last segment of a
// scale without an open end the last segment's step goes on.
std::int32_t amount_for_steps(const StepScale& scale, std::int32_t n);

// The number of steps that reaches the amount: an amount on a limit gives the steps that end
// exactly there, one between two steps the lower count. An empty scale gives 0.
std::int32_t steps_for_amount(const StepScale& scale, std::int64_t amount);

// The scale of the transfer-listing dialog's three amounts (in thousands), built into the
// program: 1 up to 50, 2 up to 100, 5 up to 300, 10 up to 1000, 20 up to 3000, 50 up to 6000,
// 100 up to 10000, then 200.
const StepScale& listing_scale();

}  // namespace qz::discipline
