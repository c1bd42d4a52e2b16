// How a trainer or other staff member answers a club's contract offer: acceptance, counter-demand
// or refusal, his new demand, the severance of a contract ended early, and the salary slider's
// non-linear scale (positions to thousands and back).
#pragma once

#include <cstdint>
#include <utility>

#include "qz_core/world/rng.hpp"

namespace qz::trainers {

inline constexpr int kAccepts = -1;
inline constexpr int kRefuses = 0;
inline constexpr int kCounters = 1;

// The answer to an offer (salary o for y_o years) against the demand (q for y_q years).
int offer_reaction(std::int64_t offered, std::int32_t offered_years, std::int64_t demanded,
                   std::int32_t demanded_years, GameRng& rng);

// The counter-demand: the mean of demand and offer rounded down to ten thousands; the years may
// come down towards the offered ones.
std::pair<std::int64_t, std::int32_t> salary_demand(std::int64_t demanded, std::int64_t offered,
                                                    std::int32_t offered_years, std::int32_t demanded_years,
                                                    GameRng& rng);

// The severance of a contract of yearly salary `amount`, kind `kind`, ended in `month`.
std::int64_t severance(std::int64_t amount, std::int32_t kind, std::int32_t month);

std::int32_t slider_to_amount(std::int32_t position);
std::int32_t amount_to_slider(std::int32_t thousands);

}  // namespace qz::trainers
