// The European entry at the end of a season on the small season world (see season_world.hpp)
// whose blocks and a few records come from the input: the place outcomes marked from an outcome
// table, the clubs entered in the competitions, and the season's preparation. A damaged save must
// never fault, never resize a block and never write outside one.
#include <cstdint>
#include <span>

#include "fuzz_target.hpp"

#include "qz_core/season/europe_entry.hpp"
#include "qz_core/world/rng.hpp"

#include "season_world.hpp"

namespace fuzz_season_europe {

QZ_FUZZ_TARGET(season_europe)(const std::uint8_t* data, std::size_t size) {
    qz::fuzzing::SeasonWorld& s = qz::fuzzing::season_world();
    qz::World& w = s.take_input(std::span(data, size));
    qz::GameRng rng = qz::GameRng::from_states(static_cast<std::int64_t>(size) + 1, 77);
    qz::europe_entry::mark_outcomes(w, *w.block(s.names[(size + 1) % s.names.size()]));
    qz::europe_entry::enter_clubs(w, rng);
    qz::europe_entry::prepare_season(w, rng);
    s.check_sizes();
    return 0;
}

}  // namespace fuzz_season_europe
