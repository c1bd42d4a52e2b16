/*
 * Fills the table of operations for the game start with the modules' own functions; nothing runs
 * here, and the job-offer entry is a lambda that fixes the call to its two arguments.
 */
#include "qz_core/cycle/start_steps.hpp"

#include "qz_core/cycle/human_manager.hpp"
#include "qz_core/matches/lineup_arrange.hpp"
#include "qz_core/players/jobs.hpp"
#include "qz_core/players/world_steps.hpp"

namespace qz {

StartSteps default_start_steps() {
    StartSteps s;
    s.human_from_manager = human_manager_from_manager;
    s.club_overview_entry = players::club_overview_entry;
    s.arrange_by_formation = lineup::arrange_by_formation;
    s.duty_lists = duties::season_step;
    s.set_up_offers = [](GameState& game, const BaseData& base) { jobs::set_up_offers(game, base); };
    return s;
}

}  // namespace qz
