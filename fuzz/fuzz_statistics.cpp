// The statistics updates and queries on a small world (two countries, three leagues of six clubs,
// 56 Team records) whose statistics blocks, league blocks and a few records come from the input:
// every table kind of every league, the match-day updates, the season-end and season-start steps
// and the topic queries. A damaged save must never fault or write outside a block.
//
// The input is a list of parts: a tag byte, a u16 length, then that many bytes (fewer at the
// input's end). Tags below the number of statistics blocks replace that block's bytes (any
// length, 0 included); the next tags patch the Globals, the Countries and one Team record (its
// index in the first two bytes) from their first byte on; the next tag removes a block; the tags
// after it replace the cup blocks (the European cups, the single match, the national cups) and
// the attendance and further-club blocks that the screen's queries read. The world is built once;
// every input starts from it again.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "qz_core/statistics/club_queries.hpp"
#include "qz_core/statistics/cups.hpp"
#include "qz_core/statistics/entries.hpp"
#include "qz_core/statistics/forecast.hpp"
#include "qz_core/statistics/goals.hpp"
#include "qz_core/statistics/match_day.hpp"
#include "qz_core/statistics/measures.hpp"
#include "qz_core/statistics/player_lists.hpp"
#include "qz_core/statistics/orders.hpp"
#include "qz_core/statistics/store.hpp"
#include "qz_core/statistics/table.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/rng.hpp"
#include "support/stats_store.hpp"

#include "record_input.hpp"

namespace {

using qz::fuzzing::patch;
using qz::fuzzing::restore;
using qz::fuzzing::use;

// The cup blocks at their usual sizes, each with a few plausible counters.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> cup_blocks() {
    std::vector<std::uint8_t> groups(3916);
    groups[3880] = 20;
    groups[3882] = 116;
    groups[3884] = 140;
    groups[3886] = 144;
    groups[3888] = 146;
    groups[3908] = 3;
    groups[3910] = 3;
    groups[3912] = 0x80;
    for (std::size_t i = 0; 14 * i + 14 <= 2338; ++i) groups[14 * i + 12] = static_cast<std::uint8_t>(i % 2 == 0 ? 0x30 : 0);
    std::vector<std::uint8_t> rounds(32 + 14 * 90);
    for (std::size_t r = 0; r < 8; ++r) rounds[4 * r] = static_cast<std::uint8_t>(10 * r);
    std::vector<std::uint8_t> national(12 + 14 * 91);
    national[4] = 4;
    national[6] = 1;
    national[8] = 3;
    return {{qz::single_block_name(qz::statistics::kGroupCupAddress), groups},
            {qz::single_block_name(qz::statistics::kRoundCupAddress), rounds},
            {qz::single_block_name(qz::statistics::kSingleMatchAddress), std::vector<std::uint8_t>(1800)},
            {qz::group_block_name(qz::statistics::kNationalCupAddress, 0), national},
            {qz::group_block_name(qz::statistics::kNationalCupAddress, 1), national},
            {qz::single_block_name(qz::statistics::kCupDrawAddress), national}};
}

qz::World fuzz_world() {
    qz::testkit::WorldBuilder b = qz::testkit::statistics_world_builder(6, 6, 3);
    for (auto& block : cup_blocks()) b.blocks.push_back(std::move(block));
    return b.world();
}

std::vector<std::string> all_block_names() {
    auto names = qz::testkit::statistics_world_blocks();
    for (const auto& [name, bytes] : cup_blocks()) names.push_back(name);
    return names;
}

struct Base {
    qz::World world;
    // The store's blocks first (the tags below their count), the cup blocks after them.
    std::vector<std::string> names = qz::testkit::statistics_world_blocks();
    std::vector<std::string> all_names = all_block_names();
    std::vector<std::vector<std::uint8_t>> blocks;
    std::vector<qz::Team> teams;
    qz::Globals globals;
    qz::Countries countries;
    std::vector<std::uint16_t> squad_players;  // of the world as built
    std::vector<std::size_t> patched;           // the Team records the last input changed

    Base() : world(fuzz_world()) {
        // Each country holds only the clubs of its leagues, and the world only the Team records
        // up to the further country's last club: the steps that go over every club or every
        // archived team then go over a few dozen, not hundreds.
        auto counts = world.countries.get(qz::Countries::club_counts, "fuzz_statistics");
        counts[static_cast<std::size_t>(qz::testkit::kStatsMain.country)] = 12;
        counts[static_cast<std::size_t>(qz::testkit::kStatsFurther.country)] = 6;
        world.countries.put(qz::Countries::club_counts, counts, "fuzz_statistics");
        world.teams.resize(static_cast<std::size_t>(qz::testkit::kStatsFurther.first_team + 6));
        for (const auto& n : all_names) blocks.push_back(*world.block(n));
        teams = world.teams;
        globals = world.globals;
        countries = world.countries;
        for (const auto& t : world.teams) {
            for (const std::uint16_t id : t.squad()) squad_players.push_back(id);
        }
    }
};

Base& base() {
    static Base b;
    return b;
}



// The history bytes of the players that the yearly histories may write: the squads of the
// world as built and of the Team records the input changed.
std::vector<std::pair<std::uint16_t, std::array<std::uint8_t, 20>>> keep_histories(const Base& b) {
    std::vector<std::pair<std::uint16_t, std::array<std::uint8_t, 20>>> kept;
    auto keep = [&](std::uint16_t id) {
        if (id == 0 || id >= b.world.players.size()) return;
        std::array<std::uint8_t, 20> h{};
        std::copy_n(b.world.players[id].bytes.begin() + 649, 20, h.begin());
        kept.emplace_back(id, h);
    };
    for (const std::uint16_t id : b.squad_players) keep(id);
    for (const std::size_t t : b.patched) {
        for (const std::uint16_t id : b.world.teams[t].squad()) keep(id);
    }
    return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Base& b = base();
    qz::World& w = b.world;
    for (std::size_t i = 0; i < b.all_names.size(); ++i) restore(*w.block(b.all_names[i]), b.blocks[i]);
    // The steps write only fields that they compute from other fields of the same record, so
    // only the records an input changed need their old bytes back.
    for (const std::size_t t : b.patched) w.teams[t] = b.teams[t];
    b.patched.clear();
    w.globals = b.globals;
    w.countries = b.countries;

    const std::size_t blocks = b.names.size();
    std::span<const std::uint8_t> in(data, size);
    while (const auto next = qz::fuzzing::next_part(in)) {
        const std::uint8_t tag = next->tag;
        const auto part = next->bytes;
        if (tag < blocks) {
            w.block(b.names[tag])->assign(part.begin(), part.end());
        } else if (tag == blocks) {
            patch(w.globals, part);
        } else if (tag == blocks + 1) {
            patch(w.countries, part);
        } else if (tag == blocks + 2 && part.size() >= 2) {
            const std::size_t t = (part[0] | (part[1] << 8)) % w.teams.size();
            patch(w.teams[t], part.subspan(2));
            b.patched.push_back(t);
        } else if (tag == blocks + 3 && !part.empty()) {
            // A missing block: emptied here, restored with the others by the next input.
            w.block(b.names[part[0] % blocks])->clear();
        } else if (tag >= blocks + 4 && tag < b.all_names.size() + 4) {
            w.block(b.all_names[tag - 4])->assign(part.begin(), part.end());
        }
    }
    const auto histories = keep_histories(b);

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
    // The statistics screen's queries: forecasts, goals, player lists, cups and club queries.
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
        using List = std::vector<qz::statistics::PlayerCountsRow> (*)(const qz::World&, std::uint16_t, std::uint8_t);
        for (const List list : {qz::statistics::top_scorers, qz::statistics::player_records_a,
                                qz::statistics::player_records_b, qz::statistics::player_records_c,
                                qz::statistics::player_records_d, qz::statistics::player_records_e,
                                qz::statistics::player_records_f, qz::statistics::player_records_g}) {
            const auto rows = list(w, c, l);
            if (rows.size() > 100) std::abort();
            for (const auto& r : rows) use(r.counts[0]);
        }
    }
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

    // The match day's updates, then a season change.
    const std::uint16_t x = size >= 2 ? static_cast<std::uint16_t>(data[0] | (data[1] << 8)) : 0;
    for (int i = 0; i < 8; ++i) {
        qz::statistics::add_scorer(w, static_cast<std::int16_t>(i % 2 == 0 ? 3 : 7), static_cast<std::uint8_t>(i % 3),
                                   static_cast<std::uint16_t>(x + i % 3), 1, 2, 3);
        qz::statistics::attendance(w, (x + i) % 12, (x >> 4) % 26, static_cast<std::int32_t>(x) * 1000, i * 7000 - 1);
    }
    qz::GameRng rng = qz::GameRng::from_states(size + 1, 77);
    qz::testkit::statistics_season_change(w, rng);

    // No block was resized.
    for (std::size_t i = 0; i < b.all_names.size(); ++i) use(w.block(b.all_names[i])->size());
    for (const auto& [id, h] : histories) std::copy(h.begin(), h.end(), w.players[id].bytes.begin() + 649);
    return 0;
}
