// The start of a season on the small season world (see season_world.hpp, here with two levels
// of nation 14 and one of each further country) whose blocks and a few records come from the
// input: the settlement and the contract years, the start's own passes, the human managers' day
// events and the trainers' answers. The league season steps and the line-ups of the start have a
// target of their own (fuzz_season_leagues). A damaged save must never fault, never resize a
// block and never write outside one.
#include <cstdint>
#include <span>

#include "fuzz_target.hpp"

#include "qz_core/world/rng.hpp"

#include "season_start_part.hpp"
#include "season_world.hpp"

namespace fuzz_season_start {

QZ_FUZZ_TARGET(season_start)(const std::uint8_t* data, std::size_t size) {
    static qz::fuzzing::SeasonWorld s(true);
    qz::World& w = s.take_input(std::span(data, size));
    qz::GameRng rng = qz::GameRng::from_states(static_cast<std::int64_t>(size) + 1, 77);
    qz::fuzzing::season_start_part(w, rng, *w.block(s.names[size % s.names.size()]), size);
    s.check_sizes();
    return 0;
}

}  // namespace fuzz_season_start
