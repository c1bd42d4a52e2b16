// A club's overview as the running game keeps it, built from the club's Team record, its squad's
// Player records, the human manager's Extra and individual-plan records and the base data.
// Building reads only; it never writes a record. What the running game changes in an overview goes
// back into the records with `store_club_overview`, so that a save rebuilds it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "qz_core/world/base_data.hpp"
#include "qz_core/world/club_overview.hpp"
#include "qz_core/world/world.hpp"

namespace qz {

struct HumanManager;

namespace players {

// The overview of the club of `team`: the squad (the first min(count, 50) ids that name a
// player slot) with its rows, the line-up from the record, the duty lists, tactics settings,
// training week and individual plans of its human manager when it has one, and the four
// designations (two own players, two of the next opponent). In a season's first week the
// automatic line-up is applied to it.
ClubOverview club_overview(const World& world, const BaseData& base, const Team& team);

// Whether the club's country limits the foreigners of a line-up: the line-up rules' nation table
// holds 1 at the club's country (country 14 only in its two top leagues).
bool foreigner_rule(const BaseData& base, const Team& team);

// The record's line-up coordinates (bytes 372..415), or the base formation of byte 464 when all
// of them are 0.
std::array<PitchPoint, 11> lineup_coordinates(const Team& team, const BaseData& base);

// The line-up into the Team record: the ids of the starting places (296..317) and of the
// substitutes (318..331), 0 for an empty place, and the coordinates (372..415). `ids` gives the
// player id of each squad slot; a slot past it is an empty place.
void store_lineup(Team& team, const Lineup& lineup, std::span<const std::uint16_t> ids);

// The overview back into the records it is built from, so that `club_overview` of the records
// gives the same overview again: the line-up, the tactics settings, the designations, the duty
// lists, the training week and the individual plans, the formation, marking, zone and training
// values of the Team record and the training words of the Extra record. A part is written only
// where the records would give another value than the overview holds, so that records read for an
// overview nobody changed keep every byte (stale ids of players who left included). The squad,
// its rows and what the club's records add otherwise (strengths, statistics, bonus, flags) are
// the records' own and stay as they are.
void store_club_overview(World& world, const BaseData& base, const ClubOverview& overview, Team& team);

// The overview of club `club` of the base data's country `country`; none when that country is
// absent, the club number is no u16, the country has no first team or the team is past the
// Team records.
std::optional<ClubOverview> club_overview_at(const World& world, const BaseData& base, std::uint64_t country,
                                             std::uint64_t club);

// For a human with a club: the club's key (country index, club number) and its overview, as
// `club_overview_at` gives it; otherwise none.
std::optional<std::pair<ClubKey, ClubOverview>> club_overview_entry(const World& world, const BaseData& base,
                                                                    const HumanManager& human);

}  // namespace players
}  // namespace qz
