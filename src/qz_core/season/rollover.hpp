// Squads and contracts from one season to the next: the season-end steps that retire, release
// and reset the players of every club, the season-start steps that renew contracts, top up and
// develop the squads, the human clubs' transfer history, and the release of players into the
// clubless pool with the pool's retirement into the reusable-slot table.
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

#include "qz_core/players/value_rules.hpp"
#include "qz_core/season/turnover_types.hpp"
#include "qz_core/world/date.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/world/rules/contract_rules.hpp"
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

// Club k of the country as the turnover knows it (see above); null when it does not exist.
Team* club_team(World& world, int country, int club);
const Team* club_team(const World& world, int country, int club);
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

// One 20-byte entry of a human club's transfer history.
using TransferHistoryEntry = std::array<std::uint8_t, 20>;
inline constexpr std::size_t kTransferHistoryEntries = 100;

inline constexpr std::uint8_t kJoined = 1;
inline constexpr std::uint8_t kLeft = 2;
inline constexpr std::uint8_t kEndedCareer = 7;

// Appends the entry to the club's transfer history (count at 3518, read as 0..100; entries from
// 3520). A full history drops its oldest entry.
void push_history_entry(Extra& extra, const TransferHistoryEntry& entry);
// The count as read (0..100) and the entries in use, oldest first.
std::vector<TransferHistoryEntry> history_entries(const Extra& extra);

// An entry of that kind for the club, when it exists, has a human manager (Team byte 149) whose
// Extra record exists, and the player is valid; otherwise nothing.
void note_transfer(World& world, int country, int club, std::uint16_t player, std::uint8_t kind,
                   std::uint8_t other_country, std::uint16_t other_club);

// Release and the clubless pool ----------------------------------------------------------------

inline constexpr std::uint32_t kClublessPoolAddress = 0xb628d8;
inline constexpr std::uint32_t kReusableSlotsAddress = 0xb68ea8;
inline constexpr std::size_t kPoolHeader = 60;
inline constexpr std::size_t kPoolRows = 6500;
inline constexpr std::size_t kPoolRowSize = 4;
inline constexpr std::size_t kNameGroups = 30;

// The pooled players a name group may hold before it is retired.
constexpr std::uint16_t group_limit(std::size_t group) { return group < 10 ? 50 : 20; }

// Takes the player out of the club's squad, line-up and substitutes, the transfer list (first
// row) and the watch lists, clears his byte 591 and (ids up to 17000) pools him.
void release_player(World& world, std::uint8_t country, std::int16_t club, std::uint16_t player, GameRng& rng);
// Removes his first transfer-list row.
void unlist_player(World& world, std::uint16_t player);
// One warning for each transfer-list, watch-list or pool block that is present but too short for
// its layout: the releases of the season end leave such a block alone.
void warn_short_release_blocks(const World& world);
// `unlist_player`, then his first row of each of the four watch lists.
void unlist_and_unwatch(World& world, std::uint16_t player);
// Puts the player into the first free row of the clubless pool.
void pool_player(World& world, std::uint16_t player, GameRng& rng);
// Moves pool rows of one name group (or of all) into free rows of the group's reusable range.
// Draws below 2 for the order (1: ascending rows).
void retire_from_pool(World& world, std::optional<std::uint8_t> group, GameRng& rng);
// Whether the clubless pool holds a row of a name group that `retire_from_pool` could move.
bool can_retire_from_pool(const World& world);

}  // namespace rollover

namespace development {
// Appends the strength to the player's 40-value strength history (bytes 669..688).
void record_strength(Player& player, std::uint8_t value);
}  // namespace development

}  // namespace qz
