// The running game, a week at a time: the season change when it is due, the human managers'
// office turns, the weekly steps, the end-of-career check, the calendar dialog and seven game
// days with their day events, daily steps, match day and week end. This is the one place that
// fixes the order of the simulation; the steps themselves belong to their own modules and are
// reached through a `WeekSteps` table.
//
// Every step takes the shared-state lock for its whole duration and releases it before a request
// is sent; the loop never waits for an answer while holding it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "qz_core/cycle/auto_save.hpp"
#include "qz_core/cycle/cycle.hpp"
#include "qz_core/cycle/week_steps.hpp"
#include "qz_core/world/shared_state.hpp"
#include "qz_files/files.hpp"

namespace qz::cycle {

// Sends a request and waits for its answer; none when the host is gone.
using Ask = std::function<std::optional<CycleAnswer>(CycleRequest)>;

// What the running game works with.
struct GameEnvironment {
    const BaseData& base;
    StateMutex& state;
    Ask ask;
    const WeekSteps& steps;
    files::Writer write_file = files::write_synced;  // the auto-save's writer
};

// The running game of the game-cycle thread. True: the game cycle ends (the game was ended, the
// last career is over or the host is gone); false: back to the start menu. `show_overlay` says
// whether the week overlay 381 opens the first week (false after loading a saved game).
bool run_game(GameCycleContext& context, bool show_overlay);
bool run_game(const GameEnvironment& env, bool show_overlay);

// Writes the running day into the world: the day of the season, today's date (that day of the
// season of `season_year`) and its day of the year. The steps and screens that ask the world for
// today read these fields, so the loop calls this whenever its day counter changes: each day's
// increase, the new season's day 0, and the start of the running game (a loaded game continues
// on the day its save holds). The season year itself stays as the season turnover writes it.
void put_running_day(Globals& globals, std::int32_t season_year, std::uint64_t day);

// The season is over when the main country's calendar row has no league matchday after today.
bool season_over(const GameState& game, const BaseData& base);

// The humans who take an office turn this week, in ascending order.
std::vector<std::size_t> office_turn_humans(const std::vector<HumanManager>& humans, bool everybody);

// The office dialog of human `h` (302 without a game or for an index past the list).
std::uint16_t office_dialog(const GameState* game, const BaseData& base, std::size_t h);

// The pre-match dialog (358 or 201) of human `h` when his team plays within seven days.
std::optional<std::uint16_t> prematch_dialog(const GameState& game, const World& world, const BaseData& base,
                                             std::size_t h);

// The weekly base strengths of the club overviews' players.
void update_base_strengths(World& world, ClubOverviews& overviews, const DataFiles& data);

// The weekly refresh: current human 0, and every overview's history restarts with today's
// line-up averages.
void refresh_club_overviews(GameState& game);

// The calendar dialog of the week: 1000 + min(humans with a club, 4).
std::uint16_t calendar_dialog(const GameState& game);

// The day events of human `h` on the game's day; the request to send, when the event has one.
std::optional<CycleRequest> day_event(GameState& game, World& world, const WeekSteps& steps, std::size_t h);

// The end-of-career processing of the queued career ends.
struct CareerCheck {
    bool show_highscores = false;
    bool goes_on = true;
};
CareerCheck finish_career(const BaseData& base, StateMutex& state, const WeekSteps& steps);

}  // namespace qz::cycle
