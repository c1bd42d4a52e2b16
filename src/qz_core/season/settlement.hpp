// The money of a season: the yearly club contracts written at the season start, the season-end
// settlement of every club (bonuses, advertising money, the result into cash and history), the
// coaches' contract years and the human managers' ratings, the season-start steps of the human
// managers and the squads' shirt numbers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "qz_core/world/world.hpp"
#include "qz_core/world/base_data.hpp"
#include "qz_core/world/rng.hpp"

namespace qz {

// The predicate the office's continue buttons ask of a club: its 25-byte plan record holds an
// entry when any of its 21 bytes 4..24 differs from the empty value 11.
struct Club {
    static bool has_plan_entries(std::span<const std::uint8_t, 25> plan);
};

namespace settlement {

// Season end of every club of the simulated countries: the human managers' contract bonus by
// the league place outcome (with the outcome table of the base data), the advertising
// attendance bonus, then `club_settlement` per club and the human clubs' season lists.
void season_settlement(World& world, const BaseData& base);
// The same with the outcome table given.
void season_settlement_with(World& world, std::span<const std::uint8_t> outcome_table);

// One club's settlement: squad bonuses by the season flags, the manager's title premiums, the
// advertising bonuses, the share `share_percent` taken off a positive season result and the
// grounds' share, the three-season history and the cash.
void club_settlement(Team& team, Manager* manager, int country, std::uint8_t share_percent);

// The Manager record whose club (u16 30, u16 32) is this Team record's, when a human manages it
// (`Team::managed_by_human`).
std::optional<std::size_t> human_manager_of(const World& world, std::size_t team_index);

// The coaches' contract years count down; the human managers' seasons and ratings move.
void contract_years(World& world, GameRng& rng);

// Season start: the account sheets and the season's fixed figures of every club of the
// simulated countries; computer clubs of levels 0..9 also get budgets and new contracts (draws).
void yearly_contracts(World& world, GameRng& rng);

// A computer club's offer for a merchandise or further contract: (years 1 or 2, amount).
std::pair<std::int32_t, std::int32_t> contract_offer(const Team& team, int country_class, GameRng& rng);

// Season start: the human managers' season fields (cash copy, rating, plan entries ...), then the
// four managers' season statistics blocks cleared.
void reset_manager_season(World& world, GameRng& rng);

// Season start: the clubs' 18 contract year counters go down by one (all to 0 for a club with
// bit 2 or 3 of Team byte 240).
void count_down_contracts(World& world);

// Season start: shirt numbers of every squad of the simulated countries (duplicates resolved,
// preferred numbers by position and strength, a drawn free number for the rest).
void assign_shirt_numbers(World& world, GameRng& rng);

}  // namespace settlement
}  // namespace qz
