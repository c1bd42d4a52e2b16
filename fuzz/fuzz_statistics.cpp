// The statistics queries of the leagues and the match day's updates on the small statistics world
// (see statistics_world.hpp) whose statistics blocks, league blocks and a few records come from
// the input: every table kind of every league, the forecasts, goals, player lists and club
// queries of the statistics screen, the topic queries, then the match-day updates. A damaged save
// must never fault or write outside a block. The cups' queries and the season change of the
// statistics have targets of their own (fuzz_statistics_cups, fuzz_statistics_season), so that
// each input here stays small.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "fuzz_target.hpp"

#include "qz_core/statistics/club_queries.hpp"
#include "qz_core/statistics/entries.hpp"
#include "qz_core/statistics/forecast.hpp"
#include "qz_core/statistics/goals.hpp"
#include "qz_core/statistics/match_day.hpp"
#include "qz_core/statistics/measures.hpp"
#include "qz_core/statistics/player_lists.hpp"
#include "qz_core/statistics/store.hpp"
#include "qz_core/statistics/table.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/orders.hpp"

#include "record_input.hpp"
#include "statistics_world.hpp"

namespace fuzz_statistics {

using qz::fuzzing::use;

QZ_FUZZ_TARGET(statistics)(const std::uint8_t* data, std::size_t size) {
    qz::fuzzing::StatisticsWorld& b = qz::fuzzing::statistics_world();
    qz::World& w = b.take_input(std::span(data, size));

    // Queries first, on the world as the input made it.
    for (const auto& [country, level] : std::vector<std::pair<int, int>>{{3, 0}, {3, 1}, {7, 0}}) {
        const auto league = qz::league_blocks::league_block(w, static_cast<std::uint16_t>(country), static_cast<std::uint8_t>(level));
        if (!league) continue;
        // One kind an input (every kind across inputs); the season steps below count kinds 0..2.
        const std::uint8_t kind = static_cast<std::uint8_t>(size % 9);
        {
            const auto rows = qz::statistics::league_table(w, *league, kind, size % 2 == 0);
            if (rows.size() > 0x7FFF) std::abort();
            for (const auto& r : rows) {
                if (r.points < 0 || r.index >= rows.size()) std::abort();
                use(static_cast<std::uint64_t>(r.points) + r.team);
            }
        }
        use(qz::statistics::has_played_as(&w.teams[10], &*league, true));
        use(qz::statistics::slot_block(w, static_cast<std::int16_t>(country), static_cast<std::uint8_t>(level), 0x1a09d48).size());
    }
    // The statistics screen's queries: forecasts, goals, player lists and club queries.
    for (const auto& [country, level] : std::vector<std::pair<int, int>>{{3, 0}, {3, 1}, {7, 0}}) {
        const auto c = static_cast<std::uint16_t>(country);
        const auto l = static_cast<std::uint8_t>(level);
        if (const auto league = qz::league_blocks::league_block(w, c, l)) {
            const auto forecast = qz::statistics::table_forecast(w, *league);
            if (forecast.size() > 24) std::abort();
            for (const auto& r : forecast) use(static_cast<std::uint64_t>(r.points) + r.goals_for);
            const auto grid = qz::statistics::fixture_grid(*league);
            if (grid.size() > 24) std::abort();
            const auto totals = qz::statistics::team_goal_totals(*league);
            for (std::uint8_t column = 0; column < 4; ++column) {
                use(qz::statistics::rank_order(totals, totals.size(), column).scale);
            }
            use(qz::statistics::goals_per_round(*league).size());
        }
        use(qz::statistics::league_team_count(w, c, l));
        using List = qz::statistics::PlayerList (*)(const qz::World&, std::uint16_t, std::uint8_t);
        for (const List list : {qz::statistics::top_scorers, qz::statistics::player_records_a,
                                qz::statistics::player_records_b, qz::statistics::player_records_c,
                                qz::statistics::player_records_d, qz::statistics::player_records_e,
                                qz::statistics::player_records_f, qz::statistics::player_records_g}) {
            const auto rows = list(w, c, l);
            if (rows.size() > 100) std::abort();
            for (const auto& r : rows) use(r.counts[0]);
        }
    }
    const std::uint16_t club = size >= 4 ? static_cast<std::uint16_t>(data[2] | (data[3] << 8)) : 0;
    for (const std::uint16_t country : {3, 7, 116, 117}) use(qz::statistics::club_flags(w, country, club));
    for (std::size_t t = 8; t < w.teams.size(); t += 9) use(qz::statistics::league_matchdays_played(w, w.teams[t]));
    const std::vector<std::uint8_t> position_table(qz::statistics::kPositionTableSize, 40);
    for (const std::uint16_t id : b.squad_players) {
        const qz::Player& p = w.players[id];
        use(p.form_grade() + p.season_average() + p.development_outlook(static_cast<std::int32_t>(size % 50), p.season_average()));
        use(p.form_trend().size());
        use(qz::statistics::position_gap(position_table, p, static_cast<std::int32_t>(size % 60)).value_or(0));
    }

    const std::vector<std::uint16_t> players{0, 1, 2, 17005, 17006};
    const qz::statistics::TopicContext context{w, players, &w.teams[size % w.teams.size()], &w.managers[0]};
    std::array<std::uint8_t, 12> entry{};
    for (std::uint16_t k = 0; k < 8; ++k) {
        const std::uint16_t kind = static_cast<std::uint16_t>((size * 8 + k) % 130);
        entry[6] = static_cast<std::uint8_t>(kind);
        entry[7] = static_cast<std::uint8_t>(size);
        use(qz::statistics::topic_applies(context, static_cast<std::int16_t>(size), entry));
    }
    use(qz::statistics::manager_seasons(w, w.teams[size % w.teams.size()], size % 2 == 0).size());
    use(qz::orders::group_change_key(w, static_cast<std::uint16_t>(size)));

    // The match day's updates.
    const std::uint16_t x = size >= 2 ? static_cast<std::uint16_t>(data[0] | (data[1] << 8)) : 0;
    for (int i = 0; i < 8; ++i) {
        qz::statistics::add_scorer(w, static_cast<std::int16_t>(i % 2 == 0 ? 3 : 7), static_cast<std::uint8_t>(i % 3),
                                   static_cast<std::uint16_t>(x + i % 3), 1, 2, 3);
        qz::statistics::attendance(w, (x + i) % 12, (x >> 4) % 26, static_cast<std::int32_t>(x) * 1000, i * 7000 - 1);
    }
    // No block was resized.
    for (std::size_t i = 0; i < b.all_names.size(); ++i) use(w.block(b.all_names[i])->size());
    return 0;
}

}  // namespace fuzz_statistics
