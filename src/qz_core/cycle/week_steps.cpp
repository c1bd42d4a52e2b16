/*
 * Builds the table through which the running game reaches the season, player, match and finance
 * modules. Most entries hold a module's function directly; a few are lambdas that fit the
 * arguments or the result to the entry's signature. Nothing runs here, so the order of the
 * assignments has no effect on the game. An entry left unset would be an empty `std::function`,
 * which throws `std::bad_function_call` when it is called.
 */
#include "qz_core/cycle/week_steps.hpp"

#include "qz_core/cycle/world_day.hpp"
#include "qz_core/finances/payments.hpp"
#include "qz_core/finances/presale.hpp"
#include "qz_core/finances/stadium_works.hpp"
#include "qz_core/finances/stock.hpp"
#include "qz_core/matches/autolineup_teams.hpp"
#include "qz_core/matches/friendly.hpp"
#include "qz_core/matches/match_day.hpp"
#include "qz_core/matches/search_orders.hpp"
#include "qz_core/matches/season_odds.hpp"
#include "qz_core/matches/team_average.hpp"
#include "qz_core/matches/team_steps.hpp"
#include "qz_core/matches/year.hpp"
#include "qz_core/players/world_steps.hpp"
#include "qz_core/season/europe_entry.hpp"
#include "qz_core/season/free_agents.hpp"
#include "qz_core/season/highscore.hpp"
#include "qz_core/season/human_day.hpp"
#include "qz_core/season/medical.hpp"
#include "qz_core/season/promotion.hpp"
#include "qz_core/season/rollover.hpp"
#include "qz_core/season/settlement.hpp"
#include "qz_core/season/transfer_week.hpp"
#include "qz_core/season/turnover.hpp"
#include "qz_core/statistics/season_history.hpp"
#include "qz_core/world/shared_state.hpp"

namespace qz {

WeekSteps default_week_steps() {
    WeekSteps s;
    s.promotion_season_end = promotion::season_end;
    s.promotion_credit_moves = promotion::credit_moves;
    s.youth_day = players::youth_day;
    s.roll_yearly_histories = statistics::roll_yearly_histories;
    s.develop_players = players::develop_players;
    // The entry's name is wider than the function behind it: `retire_marked_players` is what runs,
    // so a change to this step belongs there.
    s.rollover_human_squads = rollover::retire_marked_players;
    s.archive_season = statistics::archive_season;
    s.add_season_to_alltime = statistics::add_season_to_alltime;
    // The module takes just the cup-round ticket table, so the lambda picks it out of the base
    // data and the entry can keep the signature with the whole `BaseData`.
    s.europe_mark_outcomes = [](World& w, const BaseData& base) {
        europe_entry::mark_outcomes(w, base.rules.market_tables.tickets.cup_rounds);
    };
    s.europe_enter_clubs = europe_entry::enter_clubs;
    s.mark_squad_players = rollover::mark_squad_players;
    s.contracts_and_youth = rollover::contracts_and_youth;
    s.execute_deals = players::execute_deals;
    s.team_position_gap = team_position_gap;
    s.reset_country_squads = [](World& w, GameRng& rng) { rollover::reset_country_squads(w, rng); };
    s.reset_listed_teams = rollover::reset_listed_teams;
    // The list is the one that `execute_deals` appends to, so that step must run first if the
    // players of failed deals are to be seen here. It comes in as const and is not changed by this
    // step.
    s.free_agents = [](World& w, const std::vector<ReleasedPlayer>& list, const BaseData& base, GameRng& rng) {
        free_agents::run(w, list, base, rng);
    };
    s.season_settlement = settlement::season_settlement;
    s.contract_years = settlement::contract_years;
    s.roll_country_coefficients = statistics::roll_country_coefficients;
    s.complete_pending_transfers = transfer_week::close_stale_listings;
    s.shift_transfer_list_days = players::shift_transfer_list_days;
    s.apply_league_compositions = promotion::apply_league_compositions;

    s.start_new_season = season::start_new_season;
    s.autolineup_all_teams = autolineup::all_teams;
    s.season_odds_update = season_odds::update;
    s.update_star_scales = players::update_star_scales;
    s.year_process_day = year::process_day;
    s.year_daily_entries = year::daily_entries;
    s.club_overview_at = players::club_overview_at;

    s.transfer_week_run = transfer_week::run;
    s.friendly_daily_offers = friendly::daily_offers;
    s.stock_daily_update = stock::daily_update;
    s.store_manager_club_data = season::store_manager_club_data;
    s.plan_club_presale = presale::plan_club_presale;
    s.credit_payments = finances::credit_payments;
    s.lower_works_counters = stadium::lower_works_counters;

    s.roll_events = human_day::roll_events;
    s.half_week_step = players::half_week_step;
    s.daily_presale = presale::daily_presale;
    s.training_day = players::training_day;
    // Draws from the game's generator on every weekday, since the weather step always runs;
    // leaving out a call would shift all later draws.
    s.world_day = [](World& world, std::uint64_t weekday, GameRng& rng) { world_day::run(world, weekday, rng); };
    s.play_day = matches::play_day;
    s.play_youth_league_day = players::play_youth_league_day;
    // Two averages of the same overview, part a first. Both have the same type, so swapping them
    // would still compile.
    s.team_averages = [](const ClubOverview& o) {
        return std::pair{lineup::team_average(o, lineup::strength_part_a),
                         lineup::team_average(o, lineup::strength_part_b)};
    };
    // Bound to the step that advances the search orders, although the entry is named after a
    // reset.
    s.day_cycle_team_reset = dremlor::advance_search_orders;

    s.treat_injured = medical::treat_injured;
    s.amateur_slots = players::amateur_slots;
    s.evaluate_manager = players::evaluate_manager;
    s.insert_highscore = highscore::insert_entry;
    return s;
}

}  // namespace qz
