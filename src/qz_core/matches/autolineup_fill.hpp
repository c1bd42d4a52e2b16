// The automatic line-up: a club's starting eleven, its formation and its bench chosen from the
// squad. Computer clubs get it every week; a human manager asks the office for it; a club whose
// line-up is set automatically gets it whenever its overview is built.
//
// Every free player is ranked for every place kind by a key made of a priority class and his
// place strength; the empty places are then filled greedily, best key first. The procedures work
// on the squad's three parallel tables and the line-up; `ClubOverview` forms call them with the
// overview's own tables.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "qz_core/world/club_overview.hpp"
#include "qz_core/world/date.hpp"
#include "qz_core/world/lineup_slots.hpp"
#include "qz_core/world/player_view.hpp"
#include "qz_core/world/rules/lineup.hpp"

namespace qz {

namespace lineup {

// The sum of entry `component` (0..2) of the triple of every set ability bit of the player: mask
// 1 (bits 0..8 of a goalkeeper with the goalkeepers' table, else bits 0..15 with the field
// players'), then masks 3 and 4 (bits 0..15 each). A set bit without its triple, or a component
// above 2 with any bit set, ends the program: the loaded rules always hold 16 triples.
std::int32_t ability_bonus(const LineupRules& rules, const SquadEntry& player, std::uint32_t component);

}  // namespace lineup

namespace autolineup {

// Mode bits of `fill`.
inline constexpr std::uint8_t kKeepPlaces = 1;       // keep the filled starting places
inline constexpr std::uint8_t kForeignerLimit = 2;   // at most three foreigners
inline constexpr std::uint8_t kChooseFormation = 4;  // choose the numbers per line and their places

// The club's squad as the line-up reads it: one entry per squad index in each table. An index
// past `values` counts the default row; one past `statuses` is available, not a foreigner,
// neither preferred nor set aside, with order byte 0.
struct Squad {
    std::span<const SquadEntry> players;
    std::span<const LineupPlayer> values;
    std::span<const PlayerContractView> statuses;
};

Squad squad_of(const ClubOverview& overview);

// Whether the player may play: a contract with years left, no date A or C ahead, date B less
// than 7 days ahead (or any distance when `exempt_counts` and he is exempt), no blocking byte and
// no absence bit.
bool available(const PlayerContractView& status, bool exempt_counts = true);
bool available(const Squad& squad, std::uint64_t index, bool exempt_counts = true);

// A foreigner: a first nationality that the rules' nation table does not mark, and no marked
// second one.
bool is_foreigner(const LineupRules& rules, const Squad& squad, std::uint64_t index);

// Rewrites the starting places (kept ones stay with `kKeepPlaces`) and the coordinates, and
// empties the bench. The foreigner limit applies only with `foreigner_rule`; the formation is
// chosen only for a squad of 11 or more.
void fill(const LineupRules& rules, Lineup& lineup, const Squad& squad, bool foreigner_rule, std::uint8_t mode);
// The same on the overview, with its foreigner rule; the overview's cached strength is dropped.
void fill(const LineupRules& rules, ClubOverview& overview, std::uint8_t mode);

// One flag per squad index (1 = used): he starts, is set aside, or may not sit on the bench (the
// availability test without the exemption of date B).
std::vector<std::uint8_t> used_for_bench(const Lineup& lineup, const Squad& squad);
std::vector<std::uint8_t> used_for_bench(const ClubOverview& overview);

// The unused goalkeepers (or field players), best first: ability bonus plus the place strength in
// his own class (goalkeepers: kind 1) when that is 1 or more; equal keys keep squad order.
std::vector<std::uint64_t> substitute_candidates(const LineupRules& rules, const Squad& squad,
                                                 std::span<const std::uint8_t> used, bool goalkeepers);
std::vector<std::uint64_t> substitute_candidates(const LineupRules& rules, const ClubOverview& overview,
                                                 std::span<const std::uint8_t> used, bool goalkeepers);

// The bench: the best free goalkeeper, then field players best first, then more goalkeepers.
void context(const LineupRules& rules, Lineup& lineup, const Squad& squad);
void context(const LineupRules& rules, ClubOverview& overview);

// The manager's arrangements of the office: 0..7 sort the players who are not set aside (0 by
// their order byte, 1..6 by a measure, 7 by strength) and give each place the first player of its
// kind, then the bench; 8 and 9 the automatic line-up without and with a formation choice, with
// the bench; 10 fills the empty places and leaves the bench empty; 11 empties every place. False
// for any other number, which changes nothing. Ages are counted to `date`.
bool for_human(const LineupRules& rules, ClubOverview& overview, std::uint32_t arrangement, const Date& date);

}  // namespace autolineup
}  // namespace qz
