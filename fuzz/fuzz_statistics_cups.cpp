// The statistics queries of the cups on the small statistics world (see statistics_world.hpp)
// whose cup blocks (the European cups, the single match, the national cups and their draw), the
// attendance block and a few records come from the input: the rounds, groups and matches of every
// European competition, the stages of the year, the national cups' rounds and fixtures, the draw
// and the attendance rows. A damaged save must never fault or write outside a block.
#include <cstdint>
#include <span>

#include "fuzz_target.hpp"

#include "qz_core/statistics/cups.hpp"
#include "qz_core/statistics/club_queries.hpp"

#include "record_input.hpp"
#include "statistics_world.hpp"

namespace fuzz_statistics_cups {

using qz::fuzzing::use;

QZ_FUZZ_TARGET(statistics_cups)(const std::uint8_t* data, std::size_t size) {
    qz::fuzzing::StatisticsWorld& b = qz::fuzzing::statistics_world();
    const qz::World& w = b.take_input(std::span(data, size));
    for (std::uint8_t kind = 0; kind < 8; ++kind) {
        use(qz::statistics::cup_rounds(w, kind).size());
        for (const auto& g : qz::statistics::cup_groups(w, kind)) use(g.table[0].points);
        use(qz::statistics::tournament_round_matches(w, kind).size());
    }
    use(qz::statistics::europe_match(w).has_value());
    use(qz::statistics::stage_count(w) + qz::statistics::stage_of_year(w));
    for (std::uint8_t slot = 0; slot < 3; ++slot) {
        use(qz::statistics::national_cup_round_info(w, slot).last);
        for (std::uint16_t round : {0, 1, 6, 7, 65535}) use(qz::statistics::cup_round_fixtures(w, slot, round).size());
    }
    use(qz::statistics::cup_round_info(w).first);
    use(qz::statistics::cup_draw_fixtures(w, static_cast<std::uint16_t>(size % 8)).size());
    for (std::uint8_t slot = 0; slot < 11; ++slot) use(qz::statistics::attendance_row(w, slot).has_value());
    return 0;
}

}  // namespace fuzz_statistics_cups
