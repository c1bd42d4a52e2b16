// The league steps of a season's start on the small season world (see season_world.hpp, here
// with two levels of nation 14 and one of each further country) whose blocks and a few records
// come from the input: the place gaps, the league and cup resets, the levels and slots, the
// values and targets, then the computer clubs' line-ups. A damaged save must never fault, never
// resize a block and never write outside one.
#include <cstdint>
#include <span>

#include "fuzz_target.hpp"

#include "qz_core/world/rng.hpp"

#include "season_steps.hpp"
#include "season_world.hpp"

namespace fuzz_season_leagues {

QZ_FUZZ_TARGET(season_leagues)(const std::uint8_t* data, std::size_t size) {
    static qz::fuzzing::SeasonWorld s(true);
    qz::World& w = s.take_input(std::span(data, size));
    qz::GameRng rng = qz::GameRng::from_states(static_cast<std::int64_t>(size) + 1, 77);
    qz::fuzzing::run_season_steps(w, rng);
    s.check_sizes();
    return 0;
}

}  // namespace fuzz_season_leagues
