/*
 * Copies the running game's state back into the world and encodes the world as save bytes. The
 * running game holds its own club overviews and week plans, so the copy has to come before the
 * encoding, or the save would carry the world's older values. Both steps work on the caller's
 * world, which stays changed afterwards.
 */
#include "qz_core/cycle/saved_game.hpp"

#include <algorithm>

#include "qz_core/matches/club_overview.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/stored_week_plans.hpp"

namespace qz::cycle {
namespace {

bool same_week(const WeekPlan& a, const WeekPlan& b) {
    return a.first_text == b.first_text && a.second_text == b.second_text && a.template_number == b.template_number &&
           a.player == b.player && a.done == b.done && a.first_average == b.first_average &&
           a.second_average == b.second_average;
}

}  // namespace

void store_running_game(World& world, const GameState& game, const BaseData& base) {
    const auto& countries = base.data_files.countries;
    for (std::size_t n = 0; n < game.humans.size(); ++n) {
        const HumanManager& human = game.humans[n];
        // Humans without a club are skipped whole, so their week plans are not written back
        // either.
        if (human.has_club != 1) continue;
        // Only the overview of a club the human runs now: a load rebuilds no other, and the
        // records of a club he left belong to its new manager.
        const auto overview = game.club_overviews.find(ClubKey{human.country, human.club});
        // The upper limit guards the narrowing cast below: club 65537 would wrap to 1 and pick
        // another club's team.
        if (overview != game.club_overviews.end() && human.country < countries.size() && countries[human.country] &&
            human.club <= 0xFFFF) {
            if (Team* team = lookups::country_team_mut(world, countries[human.country]->nation_id,
                                                       static_cast<std::uint16_t>(human.club))) {
                players::store_club_overview(world, base, overview->second, *team);
            }
        }
        const auto slot = lookups::human_slot(world, n);
        if (!slot || *slot >= world.managers.size()) continue;
        Manager& manager = world.managers[*slot];
        // Bounded by both sides; entries past the human's own list keep their stored content.
        const std::size_t weeks = std::min<std::size_t>(human.week_plans.size(), kWeekPlanEntries);
        for (std::size_t week = 0; week < weeks; ++week) {
            // Compared in the running form, so an entry that already reads back equal is not
            // rewritten.
            if (!same_week(week_plan_from_stored(manager.week_plan(static_cast<int>(week))), human.week_plans[week])) {
                store_week_plan(manager, week, human.week_plans[week]);
            }
        }
    }
}

Result<std::vector<std::uint8_t>> save_bytes(World& world, const GameState* game, const BaseData* base) {
    // With either pointer null, the world is encoded as it stands.
    if (game != nullptr && base != nullptr) store_running_game(world, *game, *base);
    return world.to_save().encode_checked();
}

}  // namespace qz::cycle
