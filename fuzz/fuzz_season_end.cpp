// The end of a season on the small season world (see season_world.hpp) whose blocks and a few
// records come from the input: promotion and relegation, the credits, the moves and the next
// season's slots, the new league compositions, the place outcomes, and a highscore entry on any
// file. A damaged save must never fault, never resize a block and never write outside one. The
// European entry, the start of the season, the players' side of the change of season and the
// statistics' season change have targets of their own, so that each input here stays small.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "fuzz_target.hpp"

#include "qz_core/season/highscore.hpp"
#include "qz_core/season/promotion.hpp"
#include "qz_core/world/cup_draw.hpp"
#include "qz_core/world/market.hpp"
#include "qz_core/world/rng.hpp"

#include "record_input.hpp"
#include "season_world.hpp"

namespace fuzz_season_end {

using qz::fuzzing::use;

QZ_FUZZ_TARGET(season_end)(const std::uint8_t* data, std::size_t size) {
    qz::fuzzing::SeasonWorld& s = qz::fuzzing::season_world();
    static std::vector<std::uint8_t> highscore_file;
    highscore_file.clear();
    qz::World& w = s.take_input(std::span(data, size), &highscore_file);
    const std::size_t blocks = s.names.size();

    qz::GameRng rng = qz::GameRng::from_states(static_cast<std::int64_t>(size) + 1, 77);
    const qz::RandomOrder order = [&rng](std::uint32_t n) { return qz::cup_draw::random_order(n, rng); };
    const qz::LeagueChanges changes = qz::promotion::season_end(w, order);
    qz::promotion::credit_moves(w);
    for (const int c : {14, 63, 3}) {
        use(qz::promotion::load_moves(w, static_cast<std::uint16_t>(c)).lists[0].size());
        use(qz::promotion::next_season_slots(w, static_cast<std::uint16_t>(c), static_cast<std::uint8_t>(size % 4)).size());
    }
    qz::promotion::apply_league_compositions(w, changes);

    const auto& outcome_table = *w.block(s.names[size % blocks]);
    for (std::size_t t = 0; t < 8; ++t) {
        const qz::Team& team = w.teams[(size + 9 * t) % w.teams.size()];
        use(static_cast<std::uint64_t>(qz::market::league_place_outcome(w, outcome_table, team)));
        use(static_cast<std::uint64_t>(qz::market::places_to_target(w, outcome_table, team)));
        use(static_cast<std::uint64_t>(qz::market::places_to_spare(w, outcome_table, team)));
        use(static_cast<std::uint64_t>(qz::market::league_matchday(w, team)));
    }
    const qz::Manager& manager = w.managers[size % w.managers.size()];
    const qz::HighscoreEntry entry{static_cast<std::uint16_t>(size % 11), highscore_file, &manager,
                                   static_cast<std::int64_t>(size) * 0x12345678, 40, 1};
    if (const auto file = qz::highscore::insert_entry(entry)) {
        if (file->size() != qz::highscore::table_entries(entry.table) * qz::highscore::kEntrySize) std::abort();
    }
    s.check_sizes();
    return 0;
}

}  // namespace fuzz_season_end
