// Small answers about a club's competitions for the screens, and three selections that steps of
// other subsystems make: the cup status of the opponent report, the result of an earlier league
// meeting of two clubs, the candidate strengths of a range of line-up places, the clubs of a
// country that play in no league and a stepped range of days.
//
// All of them only read; a missing block or record gives the neutral answer named.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "qz_core/world/calendar.hpp"
#include "qz_core/world/world.hpp"

namespace qz {
namespace matches {

// The cup status of a club in its country's national cup.
namespace cup_status {
struct NotDrawn {  // no fixture of the cup names the club
    friend bool operator==(const NotDrawn&, const NotDrawn&) = default;
};
struct Out {  // the club's latest fixture lies in an earlier round than the latest drawn
    friend bool operator==(const Out&, const Out&) = default;
};
struct Through {  // the club's latest fixture is decided and the club won it
    friend bool operator==(const Through&, const Through&) = default;
};
struct Lost {
    friend bool operator==(const Lost&, const Lost&) = default;
};
// The club's latest fixture is drawn and not decided: the opponent's name and the classic text
// that names the round.
struct Next {
    std::string opponent;
    std::uint16_t round_text = 0;
    friend bool operator==(const Next&, const Next&) = default;
};
}  // namespace cup_status
using CupStatus = std::variant<cup_status::NotDrawn, cup_status::Out, cup_status::Through, cup_status::Lost,
                               cup_status::Next>;

// The classic text of a round: rounds 0 to 5, and the final (or any fixture past round 5).
inline constexpr std::uint16_t kCupRoundTexts[6] = {1528, 1519, 1520, 1521, 1521, 1522};
inline constexpr std::uint16_t kCupFinalText = 1443;

// The status of the club in the cup block of its country's simulation slot; only fixtures 62
// down to 0 are looked at.
CupStatus opponent_report_lines(const World& world, const Team& club);

// Byte 0: 1 when club A met club B in a played league match this season; then bytes 1 and 2 hold
// A's and B's goals of the latest such meeting.
std::uint32_t fixture_preview(const World& world, const CalendarTemplate& calendar, const Team& a, const Team& b);

// The club numbers first .. end - 1 of the country, ascending, that play in no league.
std::vector<std::uint16_t> collect_qualified_teams(const World& world, std::uint16_t country, std::uint16_t first,
                                                   std::uint16_t end);

// first, first + step, ... up to and including last, while no step leaves the signed 16-bit
// range; empty when first lies above last. A step below 1 would never reach last: it gives first
// alone.
std::vector<std::uint16_t> collect_days_in_range(std::int16_t first, std::int16_t last, std::int16_t step);

}  // namespace matches

namespace season {

// A line-up place row as the squad selection by position groups sees it.
struct PlaceRow {
    std::uint8_t place_kind = 0;
    std::int32_t strength = 0;
    friend bool operator==(const PlaceRow&, const PlaceRow&) = default;
};

// 10 x the strength of every row, in order, whose place kind lies in lowest..highest.
std::vector<std::int32_t> teams_in_range(std::span<const PlaceRow> rows, std::uint8_t lowest, std::uint8_t highest);

}  // namespace season
}  // namespace qz
