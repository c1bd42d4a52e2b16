// Steps of the players, transfers and training code on the whole world.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "qz_core/matches/club_overview.hpp"
#include "qz_core/players/youth.hpp"
#include "qz_core/world/base_data.hpp"
#include "qz_core/world/club_overview.hpp"
#include "qz_core/world/date.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/world/turnover_types.hpp"
#include "qz_core/world/world.hpp"

namespace qz {

struct HumanManager;

namespace players {

// The positive player ids of a club's two amateur groups.
using AmateurSlots = youth::AmateurSlots;

// The weekly return of the human clubs' youth players and amateurs from the first squad; at the
// season end all of them go back.
void youth_day(World& world, ClubOverviews& overviews, const DataFiles& data, bool season_end);

// Develops the players.
void develop_players(World& world, bool mid_season, const BaseData& base, GameRng& rng);

// Executes the season's deals; the players of failed deals join `released`.
void execute_deals(World& world, GameRng& rng, std::vector<ReleasedPlayer>& released);

// The half-week development steps on weekdays 0 and 4.
void half_week_step(World& world, std::uint64_t day, const BaseData& base, GameRng& rng);

// Plays the youth-league matchday of that day.
void play_youth_league_day(World& world, const CalendarTemplate& calendar, std::uint64_t day, GameRng& rng);

// Recomputes the star scales in the Globals record.
void update_star_scales(World& world, const BaseData& base);

// Lowers the day field of every transfer-list row.
void shift_transfer_list_days(World& world, std::uint32_t days);

// Applies the day's training of the human managers' clubs.
void training_day(World& world, ClubOverviews& overviews, const DataFiles& data, std::uint64_t day, const Date& today, const std::array<std::uint16_t, 4>& events, std::size_t event_count, GameRng& rng);

// The club's two groups of amateur player slots.
AmateurSlots amateur_slots(const World& world, std::uint16_t country, std::uint16_t club);

// Nine evaluation values whose sum is the manager's highscore score.
std::array<std::int32_t, 9> evaluate_manager(const World& world, const Manager& manager, std::uint16_t manager_number);

}  // namespace players
}  // namespace qz
