// A running game for tests of the week loop: base data with a small calendar and one country, a
// world from the world builder, a game state with human managers, and a table of week steps whose
// entries only record their calls (or whatever a test puts in their place).
//
// Each recorded call is kept twice: its name alone in `calls`, and with its arguments in
// `with_args`, such as "world_day(world, 3, rng)" or "play_day(world, data, calendar, day 11)".
// Numbers and flags are written out, lists with their contents, the big shared values by a word
// ("world", "rng", "base", "calendar", ...), so that a test sees a swapped or wrong argument.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "qz_core/cycle/run_game.hpp"
#include "qz_core/cycle/week_steps.hpp"
#include "support/world_builder.hpp"

namespace qz::testkit {

// The steps and dialogs in the order they came.
struct CallLog {
    std::mutex mutex;
    std::vector<std::string> calls;      // names ("youth_day", "dialog 147")
    std::vector<std::string> with_args;  // the same calls with their arguments
    // A call without arguments worth keeping (a dialog, a file written ...).
    void add(const std::string& name) { add_call(name, name); }
    void add_call(std::string name, std::string described) {
        std::lock_guard lock(mutex);
        calls.push_back(std::move(name));
        with_args.push_back(std::move(described));
    }
    void clear() {
        std::lock_guard lock(mutex);
        calls.clear();
        with_args.clear();
    }
};

// The text of one argument in `CallLog::with_args`.
std::string describe(const World&);
std::string describe(const GameRng&);
std::string describe(const BaseData&);
std::string describe(const DataFiles&);
std::string describe(const CalendarTemplate&);
std::string describe(const PresaleTables&);
std::string describe(const ClubOverviews& overviews);        // "overviews 2"
std::string describe(const ClubOverview& overview);          // "overview 22"
std::string describe(const GameState& game);                 // "day 11"
std::string describe(const RandomOrder&);
std::string describe(const std::vector<ReleasedPlayer>& released);  // "released [1 2 3, 4 5 6]"
std::string describe(const LeagueChanges& changes);                 // "changes [14/2, 16/0]"
std::string describe(const std::vector<PendingPayment>& payments);  // "payments 0"
std::string describe(const Date& date);                             // "1998-07-12"
std::string describe(const std::array<std::uint16_t, 4>& values);   // "[1 65535 65535 65535]"
std::string describe(const Player&);
std::string describe(const Manager&);
std::string describe(const HighscoreEntry& entry);
std::string describe(bool flag);
template <class T>
    requires std::is_integral_v<T>
std::string describe(T number) {
    return std::to_string(number);
}

// "name(a, b, ...)" of a call.
template <class... A> std::string describe_call(std::string_view name, const A&... args) {
    std::string out(name);
    out += '(';
    std::size_t k = 0;
    ((out += (k++ == 0 ? "" : ", ") + describe(args)), ...);
    out += ')';
    return out;
}

// Every entry records its call ("youth_day" with its arguments) and gives an empty result.
WeekSteps recording_steps(CallLog& log);

// A job offer of club `club` of nation row `nation_row`, open or closed, with all terms 0.
inline JobOffer job_offer(std::uint64_t nation_row, std::uint64_t club, bool open) {
    JobOffer offer;
    offer.nation_row = nation_row;
    offer.club_slot = club;
    offer.open = open;
    return offer;
}

// The nation of country 0 of the fixture's base data and the first team of its clubs.
inline constexpr std::uint16_t kFixtureNation = 7;
inline constexpr std::int16_t kFixtureFirstTeam = 10;
inline constexpr std::size_t kFixtureClubs = 18;

// Base data: country 0 (nation 7) with 18 clubs and one league whose calendar row (row 1) has a
// matchday on every seventh day up to `last_matchday`.
BaseData fixture_base(std::uint64_t last_matchday = 300);

// A world builder in which nation 7's clubs are Team records 10..27 with squads of `squad`
// players each (player ids from 1 on), and human slot 0 manages club `club` of it.
WorldBuilder fixture_world(std::size_t squad = 20, std::uint16_t club = 3);

// A game state of one human with club `club` of country 0 and his club overview.
GameState fixture_game(std::uint16_t club = 3, std::size_t squad = 20);

}  // namespace qz::testkit
