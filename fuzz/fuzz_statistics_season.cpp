// The statistics' season change on the small statistics world (see statistics_world.hpp) whose
// statistics blocks, league blocks, cup blocks and a few records come from the input: the yearly
// histories, the season archive, the all-time tables, the country coefficients, then the new
// season's team block and lists. A damaged save must never fault or write outside a block.
#include <cstdint>
#include <span>

#include "fuzz_target.hpp"

#include "qz_core/world/rng.hpp"
#include "support/stats_store.hpp"

#include "record_input.hpp"
#include "statistics_world.hpp"

namespace fuzz_statistics_season {

QZ_FUZZ_TARGET(statistics_season)(const std::uint8_t* data, std::size_t size) {
    qz::fuzzing::StatisticsWorld& b = qz::fuzzing::statistics_world();
    qz::World& w = b.take_input(std::span(data, size));
    qz::GameRng rng = qz::GameRng::from_states(static_cast<std::int64_t>(size) + 1, 77);
    qz::testkit::statistics_season_change(w, rng);
    for (const auto& n : b.all_names) qz::fuzzing::use(w.block(n)->size());
    return 0;
}

}  // namespace fuzz_statistics_season
