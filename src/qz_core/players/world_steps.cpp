/*
 * Passes the day and season steps on the whole world to the youth, development, youth_league,
 * training_day and evaluation code, or to World itself, so callers need only one header. No state
 * is kept here; results go into the world, the overviews and the random generator handed in.
 */
#include "qz_core/players/world_steps.hpp"

#include "qz_core/players/development.hpp"
#include "qz_core/players/evaluation.hpp"
#include "qz_core/players/training_day.hpp"
#include "qz_core/players/youth_league.hpp"
#include "qz_files/fatal.hpp"

namespace qz::players {

void youth_day(World& world, ClubOverviews& overviews, const DataFiles& data, bool season_end) {
    // season_end becomes the force argument of youth_week: true returns the players whatever their
    // countdown says, false moves the countdown on by one step.
    youth::youth_week(world, overviews, data, season_end);
}

void develop_players(World& world, bool mid_season, const BaseData& base, GameRng& rng) {
    // Of the base data only development_head is used, wrapped in a Head for this call.
    development::develop_players(world, mid_season, rng, development::Head(base.development_head));
}

void half_week_step(World& world, std::uint64_t day, const BaseData& base, GameRng& rng) {
    development::half_week_step(world, day, rng, development::Head(base.development_head));
}

void play_youth_league_day(World& world, const CalendarTemplate& calendar, std::uint64_t day, GameRng& rng) {
    youth_league::play_day(world, calendar, day, rng);
}

void update_star_scales(World& world, const BaseData& base) { world.update_stars(base); }

void training_day(World& world, ClubOverviews& overviews, const DataFiles& data, std::uint64_t day, const Date& today,
                  const std::array<std::uint16_t, 4>& events, std::size_t event_count, GameRng& rng) {
    qz::training_day::run(world, overviews, data, day, today, events, event_count, rng);
}

AmateurSlots amateur_slots(const World& world, std::uint16_t country, std::uint16_t club) {
    return youth::amateur_slots(world, country, club);
}

std::array<std::int32_t, 9> evaluate_manager(const World& world, const Manager& manager, std::uint16_t manager_number) {
    return evaluation::evaluate_manager(world, manager, manager_number);
}

}  // namespace qz::players
