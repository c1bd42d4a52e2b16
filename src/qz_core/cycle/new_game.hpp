// A new game from the filled-in setup: the hand-over to the season state of the first season,
// the new-game log, and the small setup queries of the setup dialogs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qz_core/cycle/season_start.hpp"
#include "qz_core/cycle/start_steps.hpp"
#include "qz_core/world/base_data.hpp"
#include "qz_core/world/shared_state.hpp"

namespace qz::newgame {

// Years of a fixed-duration game by duration index 0..8.
inline constexpr std::array<std::uint32_t, 9> kDurationYears{1, 2, 3, 4, 5, 10, 20, 50, 100};

// The main country, then every flagged further country other than the main one, in index order.
std::vector<std::size_t> country_list(const NewGameSetup& setup);

// The running game of the setup, its generator seeded from `seed`. The caller holds the lock.
GameState start_new_game(const BaseData& base, const NewGameSetup& setup, std::uint64_t seed,
                         const StartSteps& steps);

// The header line and one line per human, at info level under "qz_core::newgame".
void log_new_game(const BaseData& base, const NewGameSetup& setup);
// The same lines as text (for the log and for tests).
std::vector<std::string> new_game_lines(const BaseData& base, const NewGameSetup& setup);

// 7 x level - 5 x strength + 5, not below 0.
std::int32_t skill_points(const HumanSetup& human);

// The name, or "Trainer" when it is empty.
std::string manager_name_or_default(std::string_view name);

// Whether a human before the current one chose exactly this club.
bool club_taken(const NewGameSetup& setup, std::uint64_t country, std::uint64_t club);

// Whether a human before the current one coaches this nation's national team.
bool national_team_taken(const NewGameSetup& setup, std::uint16_t nation);

// The first name of the current human; empty past the list.
std::string current_name(const NewGameSetup& setup);

// The simulated countries of the setup: the main country, then the flagged further countries
// in index order, the main country not a second time.
std::vector<std::size_t> simulated_countries(const NewGameSetup& setup);

}  // namespace qz::newgame
