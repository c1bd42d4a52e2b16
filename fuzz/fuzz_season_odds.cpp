// The squad ranks, the season odds and the star players on a small world (country 3 with a top
// league of four clubs and two lower divisions, country 20 for the European entries) whose blocks
// and a few records come from the input: the squad values and league ranks, the top scorers and
// coaches of the season start, the strengths, title, national, European and cup odds, and the
// stars. A damaged save must never fault, never resize a block and never write outside one.
//
// The input is a list of parts: a tag byte, a u16 length, then that many bytes (fewer at the
// input's end). Tags 0..4 replace the league, odds, title, European and national-squad blocks
// (any length, 0 included); 5 and 6 patch the Globals and the Countries from their first byte on;
// 7 patches a Team record and 8 a Player record (its index in the first two bytes).
// The world is built once; every input starts from it again.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "fuzz_target.hpp"

#include "qz_core/matches/season_odds.hpp"
#include "qz_core/world/base_data.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_files/le.hpp"
#include "support/league_builder.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

#include "record_input.hpp"

namespace fuzz_season_odds {

namespace {

constexpr std::size_t kTeams = 40;
constexpr std::size_t kPlayers = 40;

struct Base {
    qz::World world;
    qz::BaseData base;
    std::array<std::string, 5> names;
    std::vector<std::vector<std::uint8_t>> blocks;
    std::vector<qz::Team> teams;
    std::vector<qz::Player> players;
    qz::Globals globals;
    qz::Countries countries;

    static qz::World make() {
        using namespace qz;
        testkit::WorldBuilder b;
        const testkit::StatsCountry home{.country = 3, .first_team = 0, .clubs = 6, .block_base = 0, .levels = 3};
        home.set_up(b);
        for (int k = 0; k < 6; ++k) {
            Team& t = home.team(b, k);
            testkit::put_u8(t, 270, static_cast<std::uint8_t>(k < 4 ? 0 : k - 3));
            testkit::put_u16(t, 240, 0x8000);
            const std::uint16_t ids[] = {static_cast<std::uint16_t>(1 + 3 * k), static_cast<std::uint16_t>(2 + 3 * k),
                                         static_cast<std::uint16_t>(3 + 3 * k)};
            t.set_squad(ids);
            testkit::put_u16(t, 124, static_cast<std::uint16_t>(k + 1));
        }
        testkit::put_human_club(home.team(b, 1), 1);
        for (std::uint16_t id = 1; id < kPlayers; ++id) {
            testkit::put_u8(b.players[id], 508, static_cast<std::uint8_t>(id % 14));
            testkit::put_u8(b.players[id], 509, static_cast<std::uint8_t>(1 + id % 10));
        }
        testkit::put_i16(b.countries, 718 + 40, 3);
        testkit::put_i16(b.countries, 952 + 40, 10);
        testkit::put_u16(b.teams[10], 242, 4);
        testkit::put_i16(b.teams[10], 160, 90);
        testkit::LeagueBlockBuilder top("Liga", {0, 1, 2, 3});
        b.blocks.push_back({home.league_name(0), top.bytes});
        b.blocks.push_back({single_block_name(season_odds::kOddsBlockAddress), std::vector<std::uint8_t>(7736)});
        b.blocks.push_back({single_block_name(season_odds::kTitleBlockAddress), std::vector<std::uint8_t>(8752)});
        std::vector<std::uint8_t> europe(3218);
        qz::le::put_u16(&europe[4], 3);
        europe[18] = 20;
        europe[22] = 3;
        qz::le::put_u16(&europe[24], 2);
        b.blocks.push_back({single_block_name(season_odds::kEuropeBlockAddress), europe});
        std::vector<std::uint8_t> national(2416);
        qz::le::put_u16(&national[242], 2);
        qz::le::put_u16(&national[466], 4);
        qz::le::put_u16(&national[468], 5);
        b.blocks.push_back({group_block_name(season_odds::kNationalSquadAddress, 3), national});
        return b.world();
    }

    Base() : world(make()) {
        world.teams.resize(kTeams);
        names = {qz::league_blocks::league_block_name(world, 3, 0).value(),
                 qz::single_block_name(qz::season_odds::kOddsBlockAddress),
                 qz::single_block_name(qz::season_odds::kTitleBlockAddress),
                 qz::single_block_name(qz::season_odds::kEuropeBlockAddress),
                 qz::group_block_name(qz::season_odds::kNationalSquadAddress, 3)};
        for (const auto& n : names) blocks.push_back(*world.block(n));
        teams = world.teams;
        for (std::size_t id = 0; id < kPlayers; ++id) players.push_back(world.players[id]);
        globals = world.globals;
        countries = world.countries;
        base.country_bytes.assign(117, 0);
        for (std::size_t n = 0; n < 117; n += 3) base.country_bytes[n] = 1;
    }
};

Base& base() {
    static Base b;
    return b;
}

template <class R>
void patch(R& rec, std::span<const std::uint8_t> data) {
    std::copy_n(data.begin(), std::min(data.size(), R::kSize), rec.bytes.begin());
}

}  // namespace

QZ_FUZZ_TARGET(season_odds)(const std::uint8_t* data, std::size_t size) {
    Base& b = base();
    qz::World& w = b.world;
    for (std::size_t i = 0; i < b.names.size(); ++i) *w.block(b.names[i]) = b.blocks[i];
    w.teams = b.teams;
    for (std::size_t id = 0; id < kPlayers; ++id) w.players[id] = b.players[id];
    w.globals = b.globals;
    w.countries = b.countries;

    std::span<const std::uint8_t> in(data, size);
    while (const auto next = qz::fuzzing::next_part(in)) {
        const std::uint8_t tag = next->tag;
        const auto part = next->bytes;
        if (tag < b.names.size()) {
            w.block(b.names[tag])->assign(part.begin(), part.end());
        } else if (tag == 5) {
            patch(w.globals, part);
        } else if (tag == 6) {
            patch(w.countries, part);
        } else if (tag == 7 && part.size() >= 2) {
            patch(w.teams[(part[0] | (part[1] << 8)) % kTeams], part.subspan(2));
        } else if (tag == 8 && part.size() >= 2) {
            patch(w.players[(part[0] | (part[1] << 8)) % kPlayers], part.subspan(2));
        }
    }
    std::vector<std::size_t> sizes;
    for (const auto& n : b.names) sizes.push_back(w.block(n)->size());

    qz::GameRng rng = qz::GameRng::from_states(static_cast<std::int64_t>(size) + 1, 77);
    w.rank_league_teams();
    w.rank_all_squads();
    qz::season_odds::season_start(w, rng);
    qz::season_odds::update(w, b.base, rng);
    w.update_stars(b.base);
    for (int slot = 0; slot < 6; ++slot) {
        if (qz::season_odds::collect::season_odds_rows(w, slot).size() > 24) std::abort();
    }

    for (std::size_t i = 0; i < b.names.size(); ++i) {
        if (w.block(b.names[i])->size() != sizes[i]) std::abort();
    }
    return 0;
}

}  // namespace fuzz_season_odds
