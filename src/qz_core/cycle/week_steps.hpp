// The operations of the other subsystems that the running game calls, in one table. The game
// cycle fixes when each runs; what each does belongs to its own module. The program uses
// `default_week_steps`, whose entries call those modules (an operation still to build ends the
// program with its name); tests put recorders or small fakes in their place.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "qz_core/players/world_steps.hpp"
#include "qz_core/world/base_data.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/club_overview.hpp"
#include "qz_core/world/date.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/world/turnover_types.hpp"
#include "qz_core/world/world.hpp"

namespace qz {

struct GameState;
struct PendingPayment;

struct WeekSteps {
    template <class F> using Op = std::function<F>;

    // Season end.
    Op<LeagueChanges(World&, const RandomOrder&)> promotion_season_end;
    Op<void(World&)> promotion_credit_moves;
    Op<void(World&, ClubOverviews&, const DataFiles&, bool)> youth_day;
    Op<void(World&)> roll_yearly_histories;
    Op<void(World&, bool, const BaseData&, GameRng&)> develop_players;
    Op<void(World&, GameRng&)> rollover_human_squads;
    Op<void(World&)> archive_season;
    Op<void(World&)> add_season_to_alltime;
    Op<void(World&, const BaseData&)> europe_mark_outcomes;
    Op<void(World&, GameRng&)> europe_enter_clubs;
    Op<void(World&)> mark_squad_players;
    Op<std::vector<ReleasedPlayer>(World&, GameRng&)> contracts_and_youth;
    // Appends the players of failed deals to the list the free-agent step reads.
    Op<void(World&, GameRng&, std::vector<ReleasedPlayer>&)> execute_deals;
    Op<void(World&, const BaseData&)> team_position_gap;
    Op<void(World&, GameRng&)> reset_country_squads;
    Op<void(World&, GameRng&)> reset_listed_teams;
    Op<void(World&, const std::vector<ReleasedPlayer>&, const BaseData&, GameRng&)> free_agents;
    Op<void(World&, const BaseData&)> season_settlement;
    Op<void(World&, GameRng&)> contract_years;
    Op<void(World&)> roll_country_coefficients;
    Op<void(World&, bool, GameRng&)> complete_pending_transfers;
    Op<void(World&, std::uint32_t)> shift_transfer_list_days;
    Op<void(World&, const LeagueChanges&)> apply_league_compositions;

    // New season.
    Op<void(World&, GameRng&, const BaseData&)> start_new_season;
    Op<void(World&, const BaseData&)> autolineup_all_teams;
    Op<void(World&, const BaseData&, GameRng&)> season_odds_update;
    Op<void(World&, const BaseData&)> update_star_scales;
    Op<void(World&, const CalendarTemplate&)> year_process_day;
    Op<void(World&, const CalendarTemplate&, std::uint64_t)> year_daily_entries;
    Op<std::optional<ClubOverview>(const World&, const BaseData&, std::uint64_t, std::uint64_t)> club_overview_at;

    // Weekly.
    Op<void(World&, GameRng&)> transfer_week_run;
    Op<void(World&, std::uint64_t)> friendly_daily_offers;
    Op<void(World&, std::uint64_t, GameRng&)> stock_daily_update;
    Op<void(World&)> store_manager_club_data;
    Op<void(World&, const CalendarTemplate&, std::uint16_t, std::uint16_t, std::uint64_t, GameRng&,
            const PresaleTables&)>
        plan_club_presale;
    Op<void(World&, std::vector<PendingPayment>&)> credit_payments;
    // Running stadium works go on: one week off every works counter.
    Op<void(World&)> lower_works_counters;

    // Daily.
    Op<std::array<std::uint16_t, 4>(GameRng&, std::uint64_t)> roll_events;
    Op<void(World&, std::uint64_t, const BaseData&, GameRng&)> half_week_step;
    Op<void(World&, std::uint64_t, GameRng&, const PresaleTables&)> daily_presale;
    Op<void(World&, ClubOverviews&, const DataFiles&, std::uint64_t, const Date&, const std::array<std::uint16_t, 4>&,
            std::size_t, GameRng&)>
        training_day;
    Op<void(World&, std::uint64_t, GameRng&)> world_day;
    Op<void(World&, const DataFiles&, const CalendarTemplate&, GameState&)> play_day;
    Op<void(World&, const CalendarTemplate&, std::uint64_t, GameRng&)> play_youth_league_day;
    Op<std::pair<std::int32_t, std::int32_t>(const ClubOverview&)> team_averages;
    Op<void(World&)> day_cycle_team_reset;

    // Day events and career ends.
    Op<Treatment(Player&, GameRng&, std::int32_t)> treat_injured;
    Op<players::AmateurSlots(const World&, std::uint16_t, std::uint16_t)> amateur_slots;
    Op<std::array<std::int32_t, 9>(const World&, const Manager&, std::uint16_t)> evaluate_manager;
    Op<std::optional<std::vector<std::uint8_t>>(const HighscoreEntry&)> insert_highscore;
};

// Every entry calls its module's operation.
WeekSteps default_week_steps();

}  // namespace qz
