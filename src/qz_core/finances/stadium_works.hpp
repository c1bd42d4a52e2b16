// Building works on a stadium's stands. The stadium screens edit a copy of a stadium record, the
// plan, and hand it with the current record to `plan_works`, which prices every change of a stand
// (demolition, new places, conversions between place kinds, roof, renovation of wear, the third
// flag, the per-place charge of feature 2), sets each changed stand's works counter to its
// duration and books the cost. Running works can be shortened for a surcharge. Also the stadium's
// value among the club's assets and the price of a complete new stadium.
//
// Place kinds: 0 = places_b, 1 = places_c, 2 = places_a. A stand is a line of standard units in
// that order: b-places count 1, c-places 100/65 and a-places 10/3 units each. Places are charged
// in tens (ten places for a single one).
//
// A stand under works (works counter not 0) is left out of the capacity and of later plans. The
// weekly finance step lowers each counter by one (`lower_works_counters`): one unit of the
// counters is one week.
#pragma once

#include <cstdint>

#include "qz_core/finances/stadium.hpp"

namespace qz {
struct Team;
struct World;
}  // namespace qz

namespace qz::stadium {

// The works that turn one stand of the current record into that stand of the plan.
struct StandWorks {
    std::int32_t construction = 0;  // demolition, new places, conversions, feature 2's charge
    std::int32_t roof = 0;          // taking a roof down and putting one up
    std::int32_t fittings = 0;      // renovation of wear and the third flag
    std::int16_t duration = 0;      // in works-counter units
    std::uint8_t change = 0;        // 2 places as they are, 1 only converted, 0 anything else
    friend bool operator==(const StandWorks&, const StandWorks&) = default;
};

StandWorks stand_works(const Stadium& plan, const Stadium& current, int stand);

// Whether a stand not under works in the plan differs from the current one in its places, roof
// or form.
bool has_changes(const Stadium& current, const Stadium& plan);

// What a plan came to. Stored as one 64-bit value: cost in bits 0..31, longest duration in bits
// 32..47, the mask of the stands that got works in bits 48..55, the new-stadium flag in bit 56.
struct WorksSummary {
    std::uint32_t cost = 0;
    std::int16_t longest = 0;
    std::uint8_t mask = 0;
    bool new_stadium = false;

    std::uint64_t packed() const;
    static WorksSummary unpack(std::uint64_t value);
    friend bool operator==(const WorksSummary&, const WorksSummary&) = default;
};

// Applies the plan to the current record and books its cost on the club (stadium costs, Team
// i64 1328, and the stadium investment, the low 32 bits into Team i32 1872). With changes, every
// stand not under works takes the plan's places, flags and wear and starts its works; a plan of a
// complete new stadium (kind above 1) books that stadium's price and puts every stand under works
// for 100. Without changes, only the renovation of wear and the third flag are applied and
// booked, and no works start. The capacity is recomputed either way.
WorksSummary plan_works(Team& team, Stadium& current, const Stadium& plan);

// Shortens the works of the summary's stands to d - d / 5 (d its longest duration) and books the
// surcharge like the works.
void speed_up_works(Team& team, Stadium& current, const WorksSummary& summary, std::int64_t surcharge);

// 1,000,000,000 up to kind 2, 1,500,000,000 for kind 3, 2,000,000,000 from kind 4.
std::int64_t new_stadium_price(std::uint16_t kind);

// The stadium's value: a complete stadium's price from the rule table (kinds 2..4), or what
// building its stands from nothing would cost; plus its roofs, less its renovation, and its
// equipment.
std::int64_t stadium_value(const StadiumRules& rules, const Stadium& record);

// The weekly step: every non-zero works counter of every club's stadium records goes down by
// one; a record whose works end gets its capacity back (and the World's stadium list with it).
void lower_works_counters(World& world);

}  // namespace qz::stadium
