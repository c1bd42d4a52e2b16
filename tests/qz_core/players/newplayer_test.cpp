#include "qz_core/players/newplayer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qz_core/season/rollover.hpp"
#include "qz_core/world/rng.hpp"
#include "support/cpu_time.hpp"
#include "support/log_lines.hpp"
#include "support/week_fixture.hpp"
#include "support/world_builder.hpp"
#include "support/youth_blocks.hpp"

namespace qz {
namespace newplayer_tests {

using testkit::put_u16;
using testkit::put_u8;

constexpr std::uint16_t kCountry = testkit::kFixtureNation;  // name group 4
constexpr std::uint16_t kClub = 5;                             // a computer club, Team 15
constexpr std::size_t kTeam = testkit::kFixtureFirstTeam + kClub;

ValueRules value_rules() {
    ValueRules r;
    r.strength_values.assign(14, 1.0);
    r.position_factors.assign(11, 1.0);
    r.field_ability_bonuses.assign(16, 0);
    r.goalkeeper_ability_bonuses.assign(9, 0);
    r.trait_bonuses_a.assign(16, 0);
    r.trait_bonuses_b.assign(16, 0);
    r.year_weights = {10, 9, 8, 7, 6, 5};
    r.months.assign(13, 0);
    return r;
}

ContractRules contract_rules() {
    ContractRules r;
    r.age_coefficients = {{100, 0, 0, 0}, {100, 0, 0, 0}, {100, 0, 0, 0}, {100, 0, 0, 0}};
    r.year_weights = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
    r.strength_salaries.assign(16, 40);
    r.position_factors.assign(11, 1.0);
    return r;
}

// Pool group 4 holds entries 100..119, each a player of position 1 + (i mod 10).
testkit::WorldBuilder pool_world() {
    testkit::WorldBuilder b = testkit::fixture_world();
    put_u16(b.globals, 64, 3);
    put_u16(b.globals, 66, 1999);
    put_u16(b.globals, 82, 1);
    put_u16(b.globals, 84, 7);
    put_u16(b.globals, 86, 1999);
    for (std::size_t g = 0; g < newplayer::kNameGroups; ++g) {
        put_u16(b.globals, 128 + 2 * g, 100);
        put_u16(b.globals, 188 + 2 * g, 100);
    }
    put_u16(b.globals, 188 + 2 * 4, 120);
    std::vector<testkit::PlayerPoolRow> rows;
    for (std::size_t i = 0; i < 20; ++i) {
        rows.push_back({100 + i, static_cast<std::int16_t>(2000 + i), 4, static_cast<std::uint8_t>(1 + i % 10)});
    }
    b.blocks.push_back(testkit::player_pool_block(rows));
    return b;
}

std::vector<std::uint32_t> bounds(const std::vector<DrawEntry>& log) {
    std::vector<std::uint32_t> out;
    for (const DrawEntry& e : log) out.push_back(e.n);
    return out;
}

struct RefillLog {
    std::vector<int> groups;
    newplayer::PoolSteps steps() {
        return {[this](World&, std::optional<std::uint8_t> g, GameRng&) { groups.push_back(g ? *g : -1); }};
    }
};

std::int32_t age_of(const World& w, std::uint16_t id) {
    const auto t = w.globals.today();
    return age_on(w.players[id].birth_date(), Date{t[2], static_cast<std::uint8_t>(t[1]), static_cast<std::uint8_t>(t[0])});
}

TEST(NewPlayerTables, CountriesPastTheTablesUseGroupAndBitZero) {
    EXPECT_EQ(newplayer::country_group(117), 0);
    EXPECT_EQ(newplayer::country_bit(117), 0);
    EXPECT_EQ(newplayer::country_group(116), 23);
    EXPECT_EQ(newplayer::country_bit(1), 10);
}

TEST(FillNewPlayer, AOneEntryGroupDrawsNothingAndLooksAtTheEntryAfterIt) {
    testkit::WorldBuilder b = pool_world();
    put_u16(b.globals, 128 + 2 * 4, 105);
    put_u16(b.globals, 188 + 2 * 4, 106);
    World w = b.world();
    RefillLog refills;
    GameRng rng = GameRng::from_states(777, 888);
    DrawLog::set_recording(true);
    // Country 7 (group 4), no club slot: the one random try of the group draws below 1, gets 1
    // and looks at entry 106, past the group.
    const auto [ok, id] = newplayer::fill_new_player(w, kCountry, -1, 7, 0, rng, refills.steps());
    const auto log = DrawLog::take();
    DrawLog::set_recording(false);
    ASSERT_TRUE(ok);
    EXPECT_EQ(id, 2006);
    EXPECT_TRUE(refills.groups.empty());
    const auto n = bounds(log);
    ASSERT_GE(n.size(), 3u);
    EXPECT_EQ((std::vector<std::uint32_t>(n.begin(), n.begin() + 3)), (std::vector<std::uint32_t>{20, 20, 100}));
    const Player& p = w.players[id];
    EXPECT_EQ(p.person_link(), id);
    EXPECT_EQ(p.get_at<records::U8>(509, "test"), 7);
    EXPECT_EQ(p.nationality(), kCountry);
    EXPECT_EQ(p.get_at<records::U8>(605, "test"), 5);
    EXPECT_EQ(p.get_at<records::U8>(819, "test"), 10);
    EXPECT_EQ(p.get_at<records::U16>(502, "test") & 1, 0);  // country 7 has bit 4
    EXPECT_NE(p.get_at<records::U16>(502, "test") & (1 << 4), 0);
    EXPECT_EQ(w.block(single_block_name(newplayer::kPoolAddress))->at(4 * 106), 0);
}

// A pool without a single id, with every group's range over the whole pool: with nothing a
// refill could bring in, the search gives up at once instead of drawing for every entry of every
// group again and again. With one player in the clubless pool the refill brings him in.
TEST(FillNewPlayer, APoolWithoutIdsGivesNobodyAtOnceUnlessARefillCanFillIt) {
    testkit::WorldBuilder b = pool_world();
    for (std::size_t g = 0; g < newplayer::kNameGroups; ++g) {
        put_u16(b.globals, 128 + 2 * g, 0);
        put_u16(b.globals, 188 + 2 * g, 9000);
    }
    b.blocks.back() = testkit::player_pool_block({});
    {
        World w = b.world();
        GameRng rng = GameRng::from_states(777, 888);
        DrawLog::set_recording(true);
        RefillLog refills;
        std::pair<bool, std::int16_t> result;
        // Beside a plain pass over the pool, in this process: giving up at once is a look at the
        // pool's entries, not a search of every entry of every group again and again.
        const double ratio = testkit::cost_ratio_to_plain_pass(*w.block(single_block_name(newplayer::kPoolAddress)), [&] {
            result = newplayer::fill_new_player(w, kCountry, -1, 7, 0, rng, newplayer::standard_pool_steps());
            EXPECT_FALSE(result.first);
        });
        const auto log = DrawLog::take();
        DrawLog::set_recording(false);
        EXPECT_FALSE(result.first);
        EXPECT_TRUE(log.empty());
        EXPECT_LT(ratio, 20.0);  // about 0.16 optimised, 3.3 with the sanitizers
    }
    std::vector<std::uint8_t> clubless(rollover::kPoolHeader + rollover::kPoolRowSize * 10, 0);
    const std::size_t row = rollover::kPoolHeader + rollover::kPoolRowSize * 3;
    clubless[row] = 2005 & 0xFF;
    clubless[row + 1] = 2005 >> 8;
    clubless[row + 2] = 4;  // name group 4, the country's
    clubless[row + 3] = 7;
    b.blocks.emplace_back(single_block_name(rollover::kClublessPoolAddress), clubless);
    World w = b.world();
    GameRng rng = GameRng::from_states(777, 888);
    const auto [ok, id] = newplayer::fill_new_player(w, kCountry, -1, 7, 0, rng, newplayer::standard_pool_steps());
    EXPECT_TRUE(ok);
    EXPECT_EQ(id, 2005);
}

// No range holds an id, but the clubless pool holds a player a refill might bring in, so the
// search begins. The refill here takes him elsewhere: with nothing left that any group could
// give, the search ends after that refill instead of drawing through its forty groups.
TEST(FillNewPlayer, TheSearchEndsWhenARefillLeavesNothingToFind) {
    testkit::WorldBuilder b = pool_world();
    b.blocks.back() = testkit::player_pool_block({});
    std::vector<std::uint8_t> clubless(rollover::kPoolHeader + rollover::kPoolRowSize * 10, 0);
    const std::size_t row = rollover::kPoolHeader + rollover::kPoolRowSize * 3;
    clubless[row] = 2005 & 0xFF;
    clubless[row + 1] = 2005 >> 8;
    clubless[row + 2] = 4;
    b.blocks.emplace_back(single_block_name(rollover::kClublessPoolAddress), clubless);
    World w = b.world();
    int refills = 0;
    const newplayer::PoolSteps elsewhere{[&](World& world, std::optional<std::uint8_t>, GameRng&) {
        ++refills;
        auto* block = world.block(single_block_name(rollover::kClublessPoolAddress));
        std::fill(block->begin() + rollover::kPoolHeader, block->end(), std::uint8_t{0});
    }};
    GameRng rng = GameRng::from_states(777, 888);
    DrawLog::set_recording(true);
    const auto [ok, id] = newplayer::fill_new_player(w, kCountry, -1, 7, 0, rng, elsewhere);
    const auto n = bounds(DrawLog::take());
    DrawLog::set_recording(false);
    EXPECT_FALSE(ok);
    EXPECT_EQ(refills, 1);
    EXPECT_EQ(n, std::vector<std::uint32_t>(20, 20));  // the first round over the country's group [100, 120)
}

// Every group's range is [0, 8999) and the pool's one id stands at entry 8999, which no search of
// the groups comes to: with nothing a refill could bring in, the search takes that id at once,
// without a try or a refill, and says once that the pool is damaged (the next search, of the pool
// now empty, says nothing more).
TEST(FillNewPlayer, APoolWhoseIdsLieOutsideEveryRangeIsNotSearched) {
    testkit::WorldBuilder b = pool_world();
    for (std::size_t g = 0; g < newplayer::kNameGroups; ++g) {
        put_u16(b.globals, 128 + 2 * g, 0);
        put_u16(b.globals, 188 + 2 * g, 8999);
    }
    b.blocks.back() = testkit::player_pool_block({{8999, 2005, 4, 7}});
    World w = b.world();
    RefillLog refills;
    GameRng rng = GameRng::from_states(777, 888);
    const testkit::LogLines log("qz_core::players");
    DrawLog::set_recording(true);
    const auto [ok, id] = newplayer::fill_new_player(w, kCountry, -1, 7, 0, rng, refills.steps());
    const auto n = bounds(DrawLog::take());
    DrawLog::set_recording(false);
    EXPECT_TRUE(ok);
    EXPECT_EQ(id, 2005);
    EXPECT_TRUE(refills.groups.empty());
    EXPECT_EQ(std::count(n.begin(), n.end(), 8999u), 0);

    EXPECT_FALSE(newplayer::fill_new_player(w, kCountry, -1, 7, 0, rng, refills.steps()).first);
    const auto lines = log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("new-player pool") != std::string::npos; }),
              1);
}

// The pool's one id stands in group 29's range [8999, 9000); the other 29 ranges are [0, 8999)
// with nothing in them, and nothing can be refilled. The search comes to group 29 only when it
// happens to draw it, after two rounds over 8999 empty entries for every other group it draws:
// it ends after its forty groups at the latest and then takes the pool's first id, which is
// that one.
TEST(FillNewPlayer, GroupsThatHoldNothingCostABoundedNumberOfTries) {
    testkit::WorldBuilder b = pool_world();
    for (std::size_t g = 0; g < newplayer::kNameGroups; ++g) {
        put_u16(b.globals, 128 + 2 * g, 0);
        put_u16(b.globals, 188 + 2 * g, 8999);
    }
    put_u16(b.globals, 128 + 2 * 29, 8999);
    put_u16(b.globals, 188 + 2 * 29, 9000);
    b.blocks.back() = testkit::player_pool_block({{8999, 2005, 29, 7}});
    // Two rounds over 8999 entries and a group draw for each of the forty groups, and the new
    // player's own draws.
    constexpr std::size_t kMostDraws = 40 * (2 * 8999 + 1) + 100;
    const World start = b.world();
    for (std::int64_t seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(seed);
        World w = start;
        RefillLog refills;
        GameRng rng = GameRng::from_states(seed, seed * 7 + 3);
        DrawLog::set_recording(true);
        const auto [ok, id] = newplayer::fill_new_player(w, kCountry, -1, 7, 0, rng, refills.steps());
        const std::size_t draws = DrawLog::take().size();
        DrawLog::set_recording(false);
        EXPECT_TRUE(ok);
        EXPECT_EQ(id, 2005);
        EXPECT_LE(draws, kMostDraws);
        EXPECT_LE(refills.groups.size(), 40u);
    }
}

// The search of the groups as the rules state it, for a new player without a club slot (so
// without the own reserve): from the country's group, two rounds of random tries per group
// (the refill between them brings nothing in here), an ordered pass, then the next group; forty
// groups, the first twenty strict about the position; then the whole pool. The pool entry it
// takes, if any.
struct StatedPool {
    std::vector<testkit::PlayerPoolRow> entries = std::vector<testkit::PlayerPoolRow>(newplayer::kPoolEntries);
    std::array<std::pair<std::int64_t, std::int64_t>, newplayer::kNameGroups> ranges{};
};

std::optional<std::size_t> stated_pool_search(const StatedPool& pool, std::size_t group, std::uint8_t position,
                                              GameRng& rng) {
    // A bound below 2 gives the bound itself, without a draw.
    const auto below = [&](std::uint32_t n) { return rng::below_or_n(rng, n); };
    const auto holds = [&](std::int64_t index) {
        return index < static_cast<std::int64_t>(newplayer::kPoolEntries) && pool.entries[static_cast<std::size_t>(index)].id >= 1;
    };
    bool strict = true;
    int e = 0;
    for (;;) {
        const auto [start, end] = pool.ranges[group];
        const std::int64_t span = end - start;
        for (int round = 0; round < 2; ++round) {
            for (std::int64_t t = 0; t < span; ++t) {
                const std::int64_t index = std::max<std::int64_t>(start + below(static_cast<std::uint32_t>(span)), 0);
                if (holds(index) && (!strict || pool.entries[static_cast<std::size_t>(index)].position == position)) {
                    return static_cast<std::size_t>(index);
                }
            }
        }
        for (std::int64_t index = start; index < end; ++index) {
            if (holds(index)) return static_cast<std::size_t>(index);
        }
        const std::uint32_t drawn = below(30);
        group = e == 0 ? 1 : drawn;
        if (++e == 20) {
            if (!strict) break;
            e = 0;
            strict = false;
        }
    }
    for (std::size_t index = 0; index < newplayer::kPoolEntries; ++index) {
        if (pool.entries[index].id > 0) return index;
    }
    return std::nullopt;
}

// A sound pool whose ranges do not overlap but are uneven and nearly empty: group 0 (the
// country's) holds [0, N), group 1 [N, 8900), the other groups three entries each from 8900 on,
// group 20 four, and only group 20 holds players (one of the wanted position). Searches that
// draw the large group 1 again and again before they come to group 20 run long, yet they end
// within their forty groups: each draws as stated and takes the entry stated.
//
// The filling after the search draws alike whatever entry the search took, so the generator
// must end where the stated search leaves it followed by a filling from a pool searched without
// a draw: there the country's group is the one entry 0, whose one try looks at the empty entry
// after it, and the ordered pass then takes entry 0.
TEST(FillNewPlayer, LongSearchesOfUnevenGroupsDrawAsStated) {
    constexpr std::uint8_t kGroupZeroCountry = 14;
    constexpr std::uint8_t kWanted = 7;
    const std::string pool_name = single_block_name(newplayer::kPoolAddress);

    testkit::WorldBuilder drawless = pool_world();
    put_u16(drawless.globals, 128, 0);
    put_u16(drawless.globals, 188, 1);
    drawless.blocks.back() = testkit::player_pool_block({{0, 2001, 0, kWanted}});
    World filling = drawless.world();
    const std::vector<std::uint8_t> filling_pool = *filling.block(pool_name);

    for (const std::int64_t n : {3000, 5000, 7100}) {
        SCOPED_TRACE(n);
        StatedPool stated;
        stated.ranges[0] = {0, n};
        stated.ranges[1] = {n, 8900};
        std::int64_t next = 8900;
        for (std::size_t g = 2; g < newplayer::kNameGroups; ++g) {
            const std::int64_t size = g == 20 ? 4 : 3;
            stated.ranges[g] = {next, next + size};
            next += size;
        }
        const std::int64_t twenty = stated.ranges[20].first;
        const std::vector<testkit::PlayerPoolRow> rows = {{static_cast<std::size_t>(twenty), 2001, 20, 3},
                                                          {static_cast<std::size_t>(twenty + 2), 2002, 20, kWanted},
                                                          {static_cast<std::size_t>(twenty + 3), 2003, 20, 5}};
        for (const auto& row : rows) stated.entries[row.index] = row;

        testkit::WorldBuilder b = pool_world();
        for (std::size_t g = 0; g < newplayer::kNameGroups; ++g) {
            put_u16(b.globals, 128 + 2 * g, static_cast<std::uint16_t>(stated.ranges[g].first));
            put_u16(b.globals, 188 + 2 * g, static_cast<std::uint16_t>(stated.ranges[g].second));
        }
        b.blocks.back() = testkit::player_pool_block(rows);
        World w = b.world();
        const std::vector<std::uint8_t> pool = *w.block(pool_name);

        std::vector<std::int64_t> otherwise;
        for (std::int64_t seed = 1; seed <= 400; ++seed) {
            GameRng stated_rng = GameRng::from_states(seed, seed * 7 + 3);
            const auto entry = stated_pool_search(stated, 0, kWanted, stated_rng);
            *filling.block(pool_name) = filling_pool;
            RefillLog refills;
            ASSERT_TRUE(newplayer::fill_new_player(filling, kGroupZeroCountry, -1, kWanted, 0, stated_rng, refills.steps()).first);

            *w.block(pool_name) = pool;
            GameRng rng = GameRng::from_states(seed, seed * 7 + 3);
            const auto [ok, id] = newplayer::fill_new_player(w, kGroupZeroCountry, -1, kWanted, 0, rng, refills.steps());
            if (!ok || !entry || id != static_cast<std::uint16_t>(stated.entries[*entry].id) || rng.s1 != stated_rng.s1 ||
                rng.s2 != stated_rng.s2) {
                otherwise.push_back(seed);
            }
        }
        EXPECT_EQ(otherwise, std::vector<std::int64_t>{});
    }
}

// Ranges that run backwards are met again by every new player: the warning comes once.
TEST(FillNewPlayer, DamagedRangesGiveNobodyAndWarnOnce) {
    testkit::WorldBuilder b = pool_world();
    put_u16(b.globals, 128 + 2 * 3, 50);
    put_u16(b.globals, 188 + 2 * 3, 40);
    World w = b.world();
    const testkit::LogLines log("qz_core::players");
    GameRng rng = GameRng::from_states(777, 888);
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(newplayer::fill_new_player(w, kCountry, -1, 7, 0, rng, newplayer::standard_pool_steps()).first);
    }
    EXPECT_EQ(log.count("group ranges are damaged"), 1u);
}

TEST(FillNewPlayer, AGoalkeeperNeverGetsFurtherPositions) {
    for (std::int64_t seed = 1; seed <= 40; ++seed) {
        World w = pool_world().world();
        GameRng rng = GameRng::from_states(seed, seed * 7 + 3);
        RefillLog refills;
        DrawLog::set_recording(true);
        const auto [ok, id] = newplayer::fill_new_player(w, kCountry, -1, 1, 0, rng, refills.steps());
        const auto log = DrawLog::take();
        DrawLog::set_recording(false);
        ASSERT_TRUE(ok);
        EXPECT_EQ(w.players[id].get_at<records::U16>(510, "test"), 0) << seed;
        for (const std::uint32_t n : bounds(log)) EXPECT_NE(n, 16u) << seed;  // his ability bits draw below 9
    }
}

TEST(CreatePlayerForTeam, IsNineteenToTwentyTwoAndJoinsTheSquad) {
    const ContractRules contract = contract_rules();
    const ValueRules value = value_rules();
    for (std::int64_t seed = 1; seed <= 12; ++seed) {
        World w = pool_world().world();
        GameRng rng = GameRng::from_states(seed, 99);
        RefillLog refills;
        const auto [ok, id] =
            newplayer::create_player_for_team(w, kCountry, kClub, true, 4, contract, value, rng, refills.steps());
        ASSERT_TRUE(ok);
        const std::int32_t age = age_of(w, id);
        EXPECT_GE(age, 19) << seed;
        EXPECT_LE(age, 22) << seed;
        const auto squad = w.teams[kTeam].squad();
        EXPECT_EQ(squad.size(), 21u);
        EXPECT_NE(std::find(squad.begin(), squad.end(), id), squad.end());
        EXPECT_EQ(w.players[id].club(), kCountry | (kClub << 8));
        EXPECT_EQ(w.players[id].flags_591(), 8);
        const int last_year = w.players[id].contract_word();
        EXPECT_TRUE(last_year == 2002 || last_year == 2003) << last_year;
    }
}

TEST(CreatePlayerForTeam, ASquadWithoutRoomTakesNobodyAndDrawsNothing) {
    testkit::WorldBuilder b = pool_world();
    put_u16(b.teams[kTeam], 242, 47);
    put_u8(b.teams[kTeam], 562, 4);  // a match is planned
    World w = b.world();
    const auto pool_before = *w.block(single_block_name(newplayer::kPoolAddress));
    GameRng rng = GameRng::from_states(5, 6);
    RefillLog refills;
    DrawLog::set_recording(true);
    const auto [ok, id] =
        newplayer::create_player_for_team(w, kCountry, kClub, false, 0, contract_rules(), value_rules(), rng, refills.steps());
    EXPECT_TRUE(DrawLog::take().empty());
    DrawLog::set_recording(false);
    EXPECT_FALSE(ok);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(*w.block(single_block_name(newplayer::kPoolAddress)), pool_before);
    EXPECT_EQ(w.teams[kTeam].squad().size(), 47u);
}

TEST(ReplenishComputerSquad, TopsUpWithEighteenAndNineteenYearOlds) {
    testkit::WorldBuilder b = pool_world();
    put_u16(b.teams[kTeam], 242, 10);  // ten players of position 0
    World w = b.world();
    GameRng rng = GameRng::from_states(31, 41);
    RefillLog refills;
    newplayer::replenish_computer_squad(w, kCountry, kClub, contract_rules(), value_rules(), rng, refills.steps());
    const auto squad = w.teams[kTeam].squad();
    // Positions 1..9 reach their targets (13 players); at 23 the forwards are left out.
    EXPECT_EQ(squad.size(), 23u);
    for (std::size_t i = 10; i < squad.size(); ++i) {
        const Player& p = w.players[squad[i]];
        const std::int32_t age = age_of(w, squad[i]);
        EXPECT_TRUE(age == 18 || age == 19) << squad[i] << " " << age;
        EXPECT_EQ(p.get(Player::career_count, "test"), 1);
    }
    // Squad order by position after the ten of position 0.
    for (std::size_t i = 11; i < squad.size(); ++i) {
        EXPECT_LE(w.players[squad[i - 1]].get_at<records::U8>(509, "test"),
                  w.players[squad[i]].get_at<records::U8>(509, "test"));
    }
}

TEST(ReplenishComputerSquad, LeavesHumanClubsAndEarlySeasonsAlone) {
    for (const bool human : {true, false}) {
        testkit::WorldBuilder b = pool_world();
        put_u16(b.teams[kTeam], 242, 10);
        if (human) testkit::put_human_club(b.teams[kTeam], 2);
        else put_u16(b.globals, 64, 1);
        World w = b.world();
        GameRng rng = GameRng::from_states(31, 41);
        RefillLog refills;
        newplayer::replenish_computer_squad(w, kCountry, kClub, contract_rules(), value_rules(), rng, refills.steps());
        EXPECT_EQ(w.teams[kTeam].squad().size(), 10u);
    }
}

struct StrengthCase {
    const char* name;
    std::uint8_t strength;  // of all twenty
    std::uint8_t place;     // league place (271), top division
    std::size_t raised;
    std::size_t draws;
};

TEST(StrengthenComputerSquad, RaisesYoungWeakPlayersOfASquadBelowItsTarget) {
    // Top division, place 12: target u = 8, o = 4 -> five chosen out of the candidates.
    const std::vector<StrengthCase> cases{
        {"average exactly the target", 8, 12, 0, 0},
        {"below: five of twenty drawn", 7, 12, 5, 5},
        {"place 0: target 10, o = 10", 9, 0, 10, 10},
    };
    for (const StrengthCase& c : cases) {
        testkit::WorldBuilder b = pool_world();
        put_u8(b.teams[kTeam], 271, c.place);
        for (std::uint16_t id = 101; id <= 120; ++id) {
            put_u8(b.players[id], 508, c.strength);
            put_u16(b.players[id], 330, 1980);
            put_u8(b.players[id], 328, 1);
            put_u8(b.players[id], 329, 1);
        }
        World w = b.world();
        GameRng rng = GameRng::from_states(3, 4);
        DrawLog::set_recording(true);
        newplayer::strengthen_computer_squad(w, kCountry, kClub, rng);
        const auto log = DrawLog::take();
        DrawLog::set_recording(false);
        std::size_t raised = 0;
        for (std::uint16_t id = 101; id <= 120; ++id) raised += w.players[id].category() == c.strength + 1;
        EXPECT_EQ(raised, c.raised) << c.name;
        EXPECT_GE(log.size(), c.draws) << c.name;
        for (const std::uint32_t n : bounds(log)) EXPECT_EQ(n, 20u) << c.name;
    }
}

}  // namespace newplayer_tests
}  // namespace qz
