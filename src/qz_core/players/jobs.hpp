// Job offers to human managers without a club, and the contract talks with an offering club: the
// rule tables they are made from, the offers at the career start, the terms of one offer, the
// amount grid and slider scale the job screens share, and one round of the talks.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "qz_core/world/rules_read.hpp"

namespace qz {

struct JobRules {
    // Four term tables, each four (base, step, bound) rows indexed by club class 0..3:
    // 0x8ABB10, 0x8ABB28, 0x8ABB40, 0x8ABB58.
    std::array<std::vector<U16Triple>, 4> term_tables;
    std::vector<std::uint16_t> rank_top_league;     // 0x8AC9F8, elements 0..11
    std::vector<std::uint16_t> rank_other_leagues;  // 0x8AC9F8, elements 12..23
    std::vector<std::uint8_t> role_up;              // 0x8AC9E0, 12
    std::vector<std::uint8_t> role_down;            // 0x8AC9EC, 12
};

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

    friend bool operator==(const JobOffer&, const JobOffer&) = default;
};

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
