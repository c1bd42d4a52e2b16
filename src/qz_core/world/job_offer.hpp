// A job offer to a human manager without a club, as the game state keeps it; the offers and the
// talks are made in players/jobs.hpp.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace qz {

using JobTerms = std::array<std::int64_t, 5>;

// One offering club's offer, kept in the human manager's list of the game state.
struct JobOffer {
    std::uint64_t status = 0;
    JobTerms club_terms{};          // the club's current offer (amounts on the grid)
    std::uint64_t club_role = 0;    // the sixth term, a code 0..11
    std::int32_t offered_years = 0;
    std::int32_t club_option_a = 0;
    bool club_option_b = false;
    JobTerms demands{};             // the manager's demands
    std::uint64_t demanded_role = 0;
    std::int32_t demanded_years = 0;
    std::int32_t demanded_option_a = 0;  // 1 = asked for
    bool demanded_option_b = false;
    std::uint64_t nation_row = 0;   // the club's nation in the base data's nation list
    std::uint64_t club_slot = 0;    // its place in that nation's club list
    std::uint64_t league = 0;       // 0 = top league
    JobTerms recorded_demands{};    // demands answered in earlier rounds
    std::uint64_t recorded_role = 0;
    std::int32_t annoyance = 0;     // the talks end at 15
    std::int32_t rounds = 0;        // counted up to 20
    bool open = false;
    // The limits of the manager's demands: set when the talks first open, three times the club's
    // amounts, so that no demand can be stepped beyond them.
    std::optional<JobTerms> ceilings;

    friend bool operator==(const JobOffer&, const JobOffer&) = default;
};

}  // namespace qz
