// Squads and contracts from one season to the next: the season-end steps that retire, release
// and reset the players of every club, the season-start steps that renew contracts, top up and
// develop the squads, and the human clubs' transfer entries (the history itself, the release of
// players and the clubless pool are in players/release.hpp).
//
// Clubs are found the way the whole turnover finds them: club k of a country is Team record
// (first team of the country) + k for k below the country's club count; a negative first team,
// a club count of 0 or less, or an index past the Team records means the club does not exist
// and is skipped. Squad entries of 0 or past the Player records are skipped.
//
// Every draw goes through `GameRng::below`; the order of the draws is part of the behaviour.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "qz_core/players/release.hpp"
#include "qz_core/players/value_rules.hpp"
#include "qz_core/world/date.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/world/rules/contract_rules.hpp"
#include "qz_core/world/turnover_types.hpp"
#include "qz_core/world/world.hpp"

namespace qz {

// One entry of the free-agent list of the season end: values[0] the player, [1] the number of
// the club he left, [2] that club's country. The rollover makes the list, the deals extend it and
// the free-agent placement consumes it.
using FreeAgentEntry = ReleasedPlayer;
inline constexpr std::size_t kFreeAgentLimit = 5000;
inline FreeAgentEntry free_agent_entry(std::uint16_t player, std::uint16_t club, std::uint8_t country) {
    return ReleasedPlayer{{player, club, country}};
}

namespace rollover {

// The operations of the players' subsystem that the squad steps call, in one table so that
// tests can put recorders in their place. `standard_squad_steps` holds the real ones.
struct SquadSteps {
    std::function<void(World&, std::uint8_t country)> close_youth_league_season;
    std::function<void(World&, std::uint16_t country, std::uint16_t club, const ContractRules&, const ValueRules&,
                       GameRng&)>
        replenish_computer_squad;
    std::function<void(World&, std::uint16_t country, std::uint16_t club, GameRng&)> strengthen_computer_squad;
    std::function<std::pair<bool, std::uint16_t>(World&, std::uint16_t country, std::uint16_t club,
                                                 bool position_given, std::uint8_t position, const ContractRules&,
                                                 const ValueRules&, GameRng&)>
        create_player_for_team;
};
SquadSteps standard_squad_steps();

// The countries 1..116 of kind 2 (clubs without a simulated league), ascending.
std::vector<int> listed_countries(const World& world);
// Age in full years on `date`; 0 without a birth date or a date.
std::int32_t age_on_date(const Player& player, const std::optional<Date>& date);
// Today's date from the global record; none when it is no calendar date.
std::optional<Date> today(const World& world);

// Season end ---------------------------------------------------------------------------------

// Releases every squad player marked to retire (byte 591 bit 7): the human managers' clubs
// first, with a history entry of kind 7, then every club of the simulated countries.
void retire_marked_players(World& world, GameRng& rng);

// Every squad player of a simulated country whose seasons at the club (byte 321) are 0 gets 1.
void mark_squad_players(World& world);

// Contract ends, league clauses and youth players who outgrew their youth team. Leavers go onto
// the free-agent list (at most 5000 entries); those marked to retire, and contract leavers past
// the list's limit, are released into the pool.
std::vector<FreeAgentEntry> contracts_and_youth(World& world, GameRng& rng);

// The season reset of the simulated countries' squads (clubs with the own-club bit 7 of u16 2130
// and their partner clubs), then each country's youth-league season is closed.
void reset_country_squads(World& world, GameRng& rng, const SquadSteps& steps = standard_squad_steps());
// The same reset for the clubs of the kind-2 countries; their day counters (466) become 0.
void reset_listed_teams(World& world, GameRng& rng);

// The season reset of one player; draws below 10 once.
void reset_player_season(Player& player, std::uint16_t season_year, GameRng& rng);

// Season start -------------------------------------------------------------------------------

// Every player record 0..17004: season average 100 (u16 448 = 10, byte 603 = 1).
void reset_season_averages(World& world);

// The squads of the simulated countries: top-up (with contract rules), strengthening, the
// players' season start and starting form, and the squad's contract value (Team i16 1864).
void start_country_squads(World& world, const ContractRules* contract, const ValueRules& value, GameRng& rng,
                          const SquadSteps& steps = standard_squad_steps());
// The squads of the kind-2 countries: retirements (full runs only), renewed contracts, new
// players where a position runs short (with contract rules), development (full runs only).
void start_other_squads(World& world, const ContractRules* contract, const ValueRules& value, GameRng& rng,
                        const SquadSteps& steps = standard_squad_steps());

void start_player_season(Player& player, std::uint16_t season_year);

// The starting form value of a player's record: value word and the three words, halved and
// clamped, plus the form base (signed byte 819).
std::int32_t starting_form(const Player& player);

// One year of a player's development on `date`: +1, -1 or 0 strength by age, class and draws
// (below 200, then below 100 unless the first gave +1), held below the class's cap.
void develop_year(Player& player, const std::optional<Date>& date, GameRng& rng);

// Transfer history of the human clubs ----------------------------------------------------------

// An entry of that kind for the club, when it exists, has a human manager (Team byte 149) whose
// Extra record exists, and the player is valid; otherwise nothing.
void note_transfer(World& world, int country, int club, std::uint16_t player, std::uint8_t kind,
                   std::uint8_t other_country, std::uint16_t other_club);

}  // namespace rollover

namespace development {
// Appends the strength to the player's 40-value strength history (bytes 669..688).
void record_strength(Player& player, std::uint8_t value);
}  // namespace development

}  // namespace qz
