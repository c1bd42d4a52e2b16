// The store lists of the statistics pages and their rows on a small world whose list blocks come
// from the input: the per-country person, season and match lists, the finals, the transfers and
// the paged club list, the league-ten blocks, the league history, a human club's history and its
// attendance list, and every row builder of the league tables, results grids and person lists
// fed with what the queries give. The input is a list of parts (a tag byte, a u16 length, then
// that many bytes): tags below the number of blocks replace that block's bytes; the next three
// patch the Globals, the Countries and one Team record (its index in the first two bytes). A
// damaged save must never fault or read outside a block.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzz_target.hpp"

#include "qz_core/statistics/country_lists.hpp"
#include "qz_core/statistics/global_lists.hpp"
#include "qz_core/statistics/goals.hpp"
#include "qz_core/statistics/league_history.hpp"
#include "qz_core/statistics/match_lists.hpp"
#include "qz_core/statistics/page_queries.hpp"
#include "qz_core/statistics/store.hpp"
#include "qz_core/statistics/table.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_screens/screens/statistics/table_rows.hpp"
#include "qz_screens/screens/statistics/value_rows.hpp"
#include "support/stats_store.hpp"

#include "record_input.hpp"
#include "world_reset.hpp"

namespace fuzz_statistics_lists {

namespace {

using qz::fuzzing::use;
namespace st = qz::screens::statistics;
namespace stats = qz::statistics;

struct ListsWorld {
    qz::World base;
    qz::World world;
    std::vector<std::string> names;
    qz::Game game{{}, {}, nullptr, {{1090, "TW"}, {1488, "abcdefg"}, {1489, "x"}, {2155, "%d Mio"}, {2156, "%d Tsd"}},
                  {}};

    static qz::World build() {
        qz::testkit::WorldBuilder b = qz::testkit::statistics_world_builder(6, 6, 3);
        qz::testkit::add_list_blocks(b, 3);
        qz::testkit::put_u8(b.teams[10], 149, 1);
        qz::testkit::put_u8(b.teams[10], 576, 3);
        return b.world();
    }

    ListsWorld() : base(build()), world(qz::fuzzing::kept_world(base)) {
        names = qz::testkit::statistics_world_blocks();
        names.push_back(qz::single_block_name(stats::kClubPagesAddress));
        for (std::size_t k = 0; k < 2; ++k) names.push_back(qz::group_block_name(stats::kNamedEntriesAddress, k));
        for (const std::size_t slot : {0, 1, 6}) names.push_back(qz::group_block_name(stats::kLeagueTenAddress, slot));
    }

    qz::World& take_input(std::span<const std::uint8_t> in) {
        qz::fuzzing::reset_world(world, base);
        const std::size_t blocks = names.size();
        while (const auto next = qz::fuzzing::next_part(in)) {
            const std::uint8_t tag = next->tag;
            const auto part = next->bytes;
            if (tag < blocks) world.block(names[tag])->assign(part.begin(), part.end());
            else if (tag == blocks) qz::fuzzing::patch(world.globals, part);
            else if (tag == blocks + 1) qz::fuzzing::patch(world.countries, part);
            else if (tag == blocks + 2 && part.size() >= 2) {
                qz::fuzzing::patch(world.teams[(part[0] | (part[1] << 8)) % world.teams.size()], part.subspan(2));
            }
        }
        return world;
    }
};

ListsWorld& lists_world() {
    static ListsWorld w;
    return w;
}

}  // namespace

QZ_FUZZ_TARGET(statistics_lists)(const std::uint8_t* data, std::size_t size) {
    ListsWorld& lw = lists_world();
    const qz::World& w = lw.take_input(std::span(data, size));
    const qz::Game& game = lw.game;
    const std::optional<st::ClubKey> managed = st::ClubKey{3, 1};
    st::Rows rows;
    for (const std::uint16_t country : {3, 7, 65535}) {
        st::person_mark_rows(w, stats::country_list_63560(w, country), 0, rows);
        st::person_club_value_rows(game, w, stats::country_list_62160(w, country), 0, false, country, managed, rows);
        st::person_club_value_rows(game, w, stats::country_list_50360(w, country), 0, true, country, managed, rows);
        st::named_value_rows(stats::country_block_af7450(w, country), 0, rows);
        const auto leaders = stats::country_lists_51960(w, country);
        use(leaders.any);
        st::season_table_rows(game, w, leaders.rows, managed, rows);
        use(stats::country_list_49860(w, country).size());
        use(stats::country_list_57560(w, country).size());
        st::season_table_rows(game, w, stats::country_list_51960(w, country), managed, rows);
        use(stats::country_list_54360(w, country).size());
    }
    use(stats::past_seasons_list(w).size());
    for (std::uint32_t list = 0; list < 5; ++list) use(stats::global_list(w, list).size());
    st::rows_texts_b(game, w, stats::global_list_64560(w), 0, rows);
    for (const std::uint64_t page : {0ull, 1ull, 2ull, 1ull << 40}) use(stats::history_page(w, true, page).size());
    for (const bool second : {false, true}) st::season_honour_rows(game, w, stats::last_three_seasons(w, second), rows);

    const std::int16_t countries[] = {3, 7};
    for (const std::int16_t country : countries) {
        for (std::uint8_t level = 0; level < 3; ++level) {
            use(stats::slot_ten_entries(w, country, level)[9].count);
            for (std::uint16_t season : {0, 4, 9}) {
                if (const auto h = stats::league_history(w, country, level, season)) use(h->rows.size());
            }
            // The rows of one league an input: the input's length chooses it.
            if (static_cast<std::size_t>(country == 3 ? level : 2 + level) != size % 4) continue;
            const auto league = qz::league_blocks::league_block(w, static_cast<std::uint16_t>(country), level);
            if (!league) continue;
            std::vector<std::uint8_t> copy;
            const qz::LeagueBlock bounded = stats::bounded_league(*league, copy);
            const auto table = stats::league_table(w, bounded, 0, true);
            const std::vector<std::uint16_t> zones(24, static_cast<std::uint16_t>(size % 9));
            st::league_table_rows(game, w, table, static_cast<std::uint16_t>(country), 0, bounded, true, zones, managed,
                                  rows);
            st::league_table_rows_plain(game, w, table, static_cast<std::uint16_t>(country), 0, managed, rows);
            const auto grid = stats::fixture_grid(bounded);
            st::results_grid_rows(game, w, bounded, 0, grid.size(), grid, size % 30, grid.size(),
                                  static_cast<std::uint16_t>(country), managed, rows);
        }
    }
    for (const qz::Team& t : std::span(w.teams).first(std::min<std::size_t>(w.teams.size(), 60))) {
        use(t.latest_home_attendance());
    }
    use(stats::manager_history_pairs(w, w.teams[10])[199]);
    use(rows.size());
    return 0;
}

}  // namespace fuzz_statistics_lists
