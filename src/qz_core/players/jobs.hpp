// Job offers to human managers without a club, and the contract talks with an offering club: the
// offers at the career start, the terms of one offer, the amount grid and slider scale the job
// screens share, and one round of the talks. The rule tables they are made from are in
// world/rules/jobs.hpp.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "qz_core/world/job_offer.hpp"
#include "qz_core/world/rules/jobs.hpp"

namespace qz {

// The club an offer is made for.
struct OfferingClub {
    std::uint64_t nation_row = 0;
    std::uint64_t club_slot = 0;
    std::uint64_t league = 0;
    std::uint64_t position = 0;  // in its league's club list
    std::uint64_t rank = 0;      // the game state's rank of the club, 0 = best
};

struct GameState;
struct BaseData;
struct DataFiles;
struct GameRng;

namespace jobs {

// At the career start: every human manager without a club gets up to three offers from clubs of
// the calendar country's lower leagues, drawn with the game state's generator.
void set_up_offers(GameState& game, const BaseData& base);
void set_up_offers(GameState& game, const DataFiles& nations, const JobRules& rules);

// The terms of one club's offer for a manager of standing `standing`. A club row missing from
// the nation list ends the program ("the club's country").
JobOffer make_offer(const DataFiles& nations, const JobRules& rules, const OfferingClub& club,
                    std::int32_t standing, GameRng& rng);

// Each amount rounded down to its grid step (negative amounts become 0).
JobTerms round_terms(const JobTerms& amounts);
// Each amount raised to about 110 % and rounded down to a step of its size.
JobTerms raise_terms(const JobTerms& amounts);
// The job screens' slider scale and its inverse (a negative position or amount gives 0).
std::int64_t slider_to_amount(std::int64_t position);
std::int64_t amount_to_slider(std::int64_t amount);

// One round of the contract talks on the manager's current demands. `strength` is the
// manager's value, `resistance` the club's; `skip_raise_checks` leaves raised demands unpunished.
// True when the club ends the talks (annoyance 15 or more; the offer is closed).
bool negotiate_round(JobOffer& offer, const JobRules& rules, std::int32_t strength, std::int64_t resistance,
                     bool skip_raise_checks, GameRng& rng);

}  // namespace jobs
}  // namespace qz
