#include "qz_core/statistics/squad_queries.hpp"

#include <string>
#include <utility>

#include "qz_core/statistics/orders.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/lookups.hpp"

namespace qz::statistics {

std::vector<std::uint16_t> squad_player_rows(const World& world, const Team& club) {
    std::vector<std::uint16_t> ids = club.squad();
    std::vector<std::string> keys;
    keys.reserve(ids.size());
    for (const std::uint16_t id : ids) keys.push_back(lookups::player_name(world, id).value_or(std::string()));
    // Exchange sort, kept as it is: with equal names its order is what players have always seen
    // (keys B, B, A give the third, second, first), which no stable sort reproduces.
    for (std::size_t i = 0; i + 1 < ids.size(); ++i) {
        for (std::size_t j = i + 1; j < ids.size(); ++j) {
            if (orders::compare_windows_1252(keys[j], keys[i]) < 0) {
                std::swap(keys[i], keys[j]);
                std::swap(ids[i], ids[j]);
            }
        }
    }
    return ids;
}

std::vector<MarksRow> player_rows_of_club(const World& world, const BaseData& base, const Team& club) {
    const std::vector<league_blocks::SeasonFixture> fixtures = league_blocks::league_fixtures_of_team(world, base.calendar, club);
    std::vector<MarksRow> rows;
    for (const std::uint16_t id : club.squad()) {
        MarksRow row{.player = id};
        if (id != 0 && id < world.players.size()) {
            const auto marks = world.players[id].matchday_marks();
            for (std::size_t i = 0; i < fixtures.size() && i < marks.size(); ++i) {
                const std::uint8_t f = marks[i];
                const auto g = static_cast<std::uint16_t>((f >> 2) & 15);
                if (g == 0 || f < 64) continue;
                row.total = static_cast<std::uint16_t>(row.total + g);
                if (fixtures[i].home) {
                    row.home_sum = static_cast<std::uint16_t>(row.home_sum + g);
                    ++row.home_count;
                } else {
                    row.away_sum = static_cast<std::uint16_t>(row.away_sum + g);
                    ++row.away_count;
                }
            }
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace qz::statistics
