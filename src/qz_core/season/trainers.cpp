/*
 * Scores a contract offer as a percentage and settles it with random draws, works out
 * counter-demand and severance, and maps slider positions to amounts through straight pieces of
 * growing steepness. The functions share no state of their own. The two that draw use the caller's
 * generator, so how many draws they take shifts what later callers get.
 */
#include "qz_core/season/trainers.hpp"

#include <algorithm>
#include <climits>

namespace qz::trainers {

int offer_reaction(std::int64_t offered, std::int32_t offered_years, std::int64_t demanded,
                   std::int32_t demanded_years, GameRng& rng) {
    const std::int64_t q = demanded < 2 ? 1 : demanded;
    const std::int32_t years = demanded_years < 2 ? 1 : demanded_years;
    // An offer less than 20,000 short of the demand (or above it) is taken without a thought.
    if (static_cast<__int128>(q) - offered < 20'000) return kAccepts;
    // In 128 bits: a forged offer must not overflow.
    const auto ratio = static_cast<std::int64_t>(static_cast<__int128>(offered) * 100 / q);
    // The score is the offer in percent of the demand, plus or minus 10 per year of difference:
    // 340,000 for 2 years against 400,000 for 3 gives 85 - 10 = 75.
    const auto f = static_cast<std::int16_t>(static_cast<std::uint16_t>(
        static_cast<std::uint64_t>(ratio + 10 * (static_cast<std::int64_t>(offered_years) - years))));
    if (f > 96) return kAccepts;
    if (f >= 90) {
        if (rng.below(4) != 0) return kAccepts;
        return rng.below(2) != 0 ? kAccepts : kCounters;
    }
    // Counters in five cases of six and refuses in one (1/3 * 1/2); the 80 to 89 band also ends
    // here in one case of ten.
    const auto seventies = [&rng] {
        if (rng.below(3) != 0) return kCounters;
        return rng.below(2) != 0 ? kCounters : kRefuses;
    };
    if (f >= 80) {
        if (rng.below(2) != 0) return kAccepts;
        if (rng.below(5) != 0) return kCounters;
        return seventies();
    }
    if (f >= 70) return seventies();
    if (f >= 60) return rng.below(2) != 0 ? kCounters : kRefuses;
    return kRefuses;
}

std::pair<std::int64_t, std::int32_t> salary_demand(std::int64_t demanded, std::int64_t offered,
                                                    std::int32_t offered_years, std::int32_t demanded_years,
                                                    GameRng& rng) {
    const auto salary = static_cast<std::int64_t>((static_cast<__int128>(demanded) + offered) / 20'000 * 10'000);
    std::int32_t years = demanded_years;
    // With 1 year offered and 4 demanded, below(3) takes off 0 to 2 years, so the result stays
    // above the offer.
    if (offered_years < demanded_years && rng.below(2) != 0) {
        years = demanded_years - static_cast<std::int32_t>(
                                     rng.below(static_cast<std::uint32_t>(demanded_years - offered_years)));
    }
    return {salary, years};
}

std::int64_t severance(std::int64_t amount, std::int32_t kind, std::int32_t month) {
    // Kind 1 in month 3 pays 4/12, so 120,000 gives 40,000.
    std::int64_t s = kind == 1 && month < 7
                         ? static_cast<std::int64_t>(static_cast<__int128>(amount) * (7 - std::int64_t{month}) / 12)
                         : amount / 2;
    s = s / 1000 * 1000;
    return std::max<std::int64_t>(s, 1000);
}

std::int32_t slider_to_amount(std::int32_t s) {
    if (s <= 50) return std::max(s, 0);
    if (s <= 90) return 50 + 5 * (s - 50);
    if (s <= 115) return 250 + 10 * (s - 90);
    if (s <= 135) return 500 + 25 * (s - 115);
    return static_cast<std::int32_t>(std::min<std::int64_t>(1000 + 50 * (std::int64_t{s} - 135), INT32_MAX));
}

std::int32_t amount_to_slider(std::int32_t v) {
    // Inverts slider_to_amount exactly at the corners 50, 250, 500 and 1000; in between the
    // division rounds down, so 253 gives 90, which maps back to 250.
    if (v <= 50) return std::max(v, 0);
    if (v <= 250) return 50 + (v - 50) / 5;
    if (v <= 500) return 90 + (v - 250) / 10;
    if (v <= 1000) return 115 + (v - 500) / 25;
    return 135 + (v - 1000) / 50;
}

}  // namespace qz::trainers
