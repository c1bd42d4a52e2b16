#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "draws.hpp"
#include "qz_core/cycle/run_game.hpp"
#include "qz_core/cycle/week_steps.hpp"
#include "qz_core/matches/match_day.hpp"
#include "qz_core/matches/national_cup.hpp"
#include "qz_core/matches/two_legged.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/shared_state.hpp"
#include "qz_files/le.hpp"
#include "support/cpu_time.hpp"
#include "support/full_size_world.hpp"
#include "support/league_builder.hpp"
#include "support/stats_store.hpp"
#include "support/week_fixture.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace match_day_tests {

using testkit::put_i16;
using testkit::put_u16;

constexpr std::uint64_t kDay = 40;

// Nations 3 (the main country, first row 1, two levels) and 5 (a further country, first row 20),
// each league of four clubs with its first match day on day 40; nation 16 (first row 25) with
// the international cup's first round on day 40 when `international` is set.
struct DriverFixture {
    testkit::WorldBuilder b;
    DataFiles data;
    CalendarTemplate calendar = testkit::empty_calendar();
    GameState game;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> leagues;

    DriverFixture() {
        game.rng = GameRng::from_seed(9);
        game.day = kDay;
        b.blocks.push_back({testkit::statistics_block_name(), testkit::statistics_block()});
    }
    // A country with `levels` leagues, its league blocks from `block_base` and its calendar rows.
    void country(int nation, bool main, int levels, int block_base, std::uint16_t first_row, std::size_t record) {
        const testkit::StatsCountry c{.country = nation,
                                      .first_team = 10 + 20 * static_cast<int>(record),
                                      .clubs = 4,
                                      .block_base = block_base,
                                      .levels = levels,
                                      .slot = static_cast<int>(record),
                                      .main = main};
        c.set_up(b);
        calendar.first_row[static_cast<std::size_t>(nation)] = first_row;
        for (int l = 0; l < levels; ++l) {
            testkit::LeagueBlockBuilder league("Liga", {0, 1, 2, 3});
            league.round_robin();
            testkit::league_rules(league, nation, 3, 3);
            leagues.emplace_back(testkit::league_block_name(static_cast<std::size_t>(block_base + l)), league.bytes);
            calendar.rows[first_row + static_cast<std::size_t>(l)][kDay] = 1;
        }
        CountryData entry;
        entry.nation_id = static_cast<std::uint16_t>(nation);
        data.countries[record] = entry;
    }
    World world() const {
        testkit::WorldBuilder copy = b;
        for (const auto& l : leagues) copy.blocks.push_back(l);
        return copy.world();
    }
};

int played(const World& w, int block) {
    return le::i16(w.block(testkit::league_block_name(static_cast<std::size_t>(block)))->data() + 70);
}

TEST(MatchDayDriver, OnlySimulatedPlayableNationsPlay) {
    DriverFixture fx;
    fx.country(3, true, 2, 20, 1, 0);
    fx.country(5, false, 1, 30, 20, 2);
    // Record 1 is absent (not a playable country); nation 7 of record 3 has a league and a
    // calendar but is not simulated.
    fx.country(7, false, 1, 40, 22, 3);
    put_i16(fx.b.globals, 38, 1);  // only the first further country (nation 5) is simulated
    World w = fx.world();
    matches::play_day(w, fx.data, fx.calendar, fx.game);
    EXPECT_EQ(played(w, 20), 1);
    EXPECT_EQ(played(w, 21), 1);
    EXPECT_EQ(played(w, 30), 1);
    EXPECT_EQ(played(w, 40), 0);
}

TEST(MatchDayDriver, LeaguesOfLevelsZeroToNineOnly) {
    DriverFixture fx;
    fx.country(3, true, 11, 20, 1, 0);
    World w = fx.world();
    matches::play_day(w, fx.data, fx.calendar, fx.game);
    for (int l = 0; l < 10; ++l) EXPECT_EQ(played(w, 20 + l), 1) << l;
    EXPECT_EQ(played(w, 30), 0);
}

TEST(MatchDayDriver, OnlyTheLeaguesNextMatchDay) {
    struct Case {
        int played_before;
        std::uint32_t word;
        bool plays;
    };
    const Case cases[] = {{4, 5, true}, {4, 6, false}, {4, 4, false}, {0, 1, true}, {0, 60, false}, {0, 0x40000001, false}};
    for (const Case& c : cases) {
        DriverFixture fx;
        fx.country(3, true, 1, 20, 1, 0);
        testkit::LeagueBlockBuilder league("Liga", {0, 1, 2, 3});
        league.round_robin().played(c.played_before);
        testkit::league_rules(league, 3, 3, 3);
        fx.leagues[0].second = league.bytes;
        fx.calendar.rows[1][kDay] = c.word;
        World w = fx.world();
        GameRng before = fx.game.rng;
        matches::play_day(w, fx.data, fx.calendar, fx.game);
        EXPECT_EQ(played(w, 20), c.played_before + (c.plays ? 1 : 0)) << c.word;
        EXPECT_EQ(fx.game.rng.s1 != before.s1, c.plays) << c.word;
    }
}

// The international cup (kind 1 on nation 16's first row) is played in nation 16's step only.
TEST(MatchDayDriver, InternationalCupInTheStepOfNationSixteen) {
    for (const bool simulated : {true, false}) {
        DriverFixture fx;
        fx.country(3, true, 1, 20, 1, 0);
        fx.country(16, false, 1, 30, 25, 1);
        if (!simulated) put_i16(fx.b.globals, 38, 0);
        fx.calendar.rows[25][kDay] = calendar::kSecondCupOfNation16 | calendar::kDecidingBit | 2;
        std::vector<std::uint8_t> cup(1654);
        le::put_u16(&cup[4], 1);  // size 1: round 2 is fixtures 32..47
        cup[12 + 14 * 32] = 3;
        le::put_u16(&cup[12 + 14 * 32 + 2], 0);
        cup[12 + 14 * 32 + 4] = 3;
        le::put_u16(&cup[12 + 14 * 32 + 6], 1);
        fx.b.blocks.push_back({std::string(matches::kInternationalCupBlock), cup});
        World w = fx.world();
        matches::play_day(w, fx.data, fx.calendar, fx.game);
        EXPECT_EQ(w.block(matches::kInternationalCupBlock)->at(12 + 14 * 32 + 12) != 0, simulated) << simulated;
        EXPECT_EQ(played(w, 30), 0);  // the first row's word is the cup's, not a league match day
    }
    // Nation 16 absent from the data folder's records: no international cup.
    DriverFixture fx;
    fx.country(3, true, 1, 20, 1, 0);
    fx.calendar.first_row[16] = 25;
    fx.calendar.rows[25][kDay] = calendar::kSecondCupOfNation16 | calendar::kDecidingBit | 2;
    std::vector<std::uint8_t> cup(1654);
    le::put_u16(&cup[4], 1);
    cup[12 + 14 * 32] = 3;
    cup[12 + 14 * 32 + 4] = 3;
    fx.b.blocks.push_back({std::string(matches::kInternationalCupBlock), cup});
    World w = fx.world();
    matches::play_day(w, fx.data, fx.calendar, fx.game);
    EXPECT_EQ(w.block(matches::kInternationalCupBlock)->at(12 + 14 * 32 + 12), 0);
}

// Forged cup blocks of a megabyte, every byte set: the cups read only their fixed places, so a
// day of the national cup, a two-legged leg and the international cup stays cheap and keeps every
// block's size.
TEST(MatchDayDriver, ForgedMegabyteCupBlocksAreCheap) {
    DriverFixture fx;
    fx.country(3, true, 1, 20, 1, 0);
    fx.country(16, false, 1, 30, 25, 1);
    for (std::size_t club = 0; club < 4; ++club) testkit::put_i32(fx.b.teams[10 + club], 888, 20000);
    const std::vector<std::uint8_t> forged(1 << 20, 0x03);
    // Nation 16's two-legged cup: everything forged but its final, whose first leg is played
    // and whose clubs include the human's (club 3), so that the leg reaches the planner refresh.
    std::vector<std::uint8_t> two_legged(1 << 20, 0x23);
    const std::array<std::uint8_t, 14> final_tie{16, 0, 3, 0, 16, 0, 2, 0, 1, 0, 0, 0, 0x20, 0};
    std::copy(final_tie.begin(), final_tie.end(), two_legged.begin() + 70);
    for (int s = 0; s < 2; ++s) {
        fx.b.blocks.push_back({group_block_name(matches::kNationalCupAddress, static_cast<std::size_t>(s)), forged});
        fx.b.blocks.push_back({group_block_name(matches::kTwoLeggedCupAddress, static_cast<std::size_t>(s)),
                               s == 1 ? two_legged : forged});
    }
    fx.b.blocks.push_back({std::string(matches::kInternationalCupBlock), forged});
    for (std::size_t d = 2; d < 364; d += 3) fx.calendar.rows[25][d] = calendar::kSecondCup | 4;
    fx.calendar.rows[1][kDay] = calendar::kNationalCup | 3;
    fx.calendar.rows[25][kDay] = calendar::kSecondCupOfNation16 | calendar::kDecidingBit | 1;
    fx.calendar.rows[25][kDay + 1] = calendar::kSecondCup | calendar::kReturnLegBit | 4;
    testkit::put_u8(fx.b.teams[10 + 20 + 3], 149, 1);
    const World start = fx.world();
    const auto game = fx.game;
    World w = start;
    // Beside a plain pass over one forged megabyte, in this process: each run starts from the
    // forged world and the first day again.
    const double ratio = testkit::cost_ratio_to_plain_pass(forged, [&] {
        w = start;
        fx.game = game;
        matches::play_day(w, fx.data, fx.calendar, fx.game);
        fx.game.day = kDay + 1;
        matches::play_day(w, fx.data, fx.calendar, fx.game);
    });
    EXPECT_LT(ratio, 10.0);  // about 0.3 optimised, 1.6 with the sanitizers
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(w.block(group_block_name(matches::kNationalCupAddress, static_cast<std::size_t>(s)))->size(), forged.size());
        EXPECT_EQ(w.block(group_block_name(matches::kTwoLeggedCupAddress, static_cast<std::size_t>(s)))->size(), forged.size());
    }
    EXPECT_NE(*w.block(group_block_name(matches::kNationalCupAddress, 0)), forged);
    EXPECT_EQ(w.block(group_block_name(matches::kTwoLeggedCupAddress, 1))->at(70 + 12) & 0x18, 0x18);
    EXPECT_EQ(w.second_planners[0].entry(44)[0], 6);  // the refresh reached the human's planner
}

// Weeks of the full-size world through the week loop, the match days real and every other step a
// recorder: run twice from the same start, the worlds and the draw records are equal.
struct WeekRun {
    std::vector<std::uint8_t> file;
    std::vector<DrawEntry> draws;
    std::uint64_t day = 0;
    std::uint8_t cup_flags = 0;  // the first fixture of the main country's cup
    int played = 0;              // the main country's top league
};

WeekRun run_weeks(std::uint64_t first_day, int weeks) {
    const testkit::FullSizeWorld& full = testkit::full_size_world();
    testkit::CallLog log;
    WeekSteps steps = testkit::recording_steps(log);
    steps.play_day = matches::play_day;
    StateMutex shared;
    {
        auto s = shared.lock();
        s->world = full.builder.world();
        GameState game = full.game;
        game.day = first_day;
        s->game = std::move(game);
    }
    int overlays = 0;
    cycle::GameEnvironment env{full.base, shared,
                               [&](CycleRequest r) -> std::optional<CycleAnswer> {
                                   if (r.dialog == 381 && ++overlays > weeks) return std::nullopt;
                                   return answer::Done{};
                               },
                               steps, [](const std::filesystem::path&, std::span<const std::uint8_t>) { return Result<void>{}; }};
    testdraws::Recording rec;
    cycle::run_game(env, true);
    WeekRun out;
    out.draws = DrawLog::take();
    auto s = shared.lock();
    out.day = s->game->day;
    out.cup_flags = s->world->block(group_block_name(0x1ba5390, 0))->at(12 + 12);
    out.played = played(*s->world, 0);
    const QtxSave save = s->world->to_save();
    for (const auto& block : save.blocks) {
        const auto& bytes = block.data.bytes();
        out.file.insert(out.file.end(), block.name.begin(), block.name.end());
        out.file.insert(out.file.end(), bytes.begin(), bytes.end());
    }
    return out;
}

TEST(MatchDayWeek, SameSeedSameWorldAndDraws) {
    // Days 22..35: the national cups' first round (day 24) and every league's first match day.
    const WeekRun a = run_weeks(21, 2);
    const WeekRun b = run_weeks(21, 2);
    EXPECT_EQ(a.day, 35u);
    EXPECT_EQ(a.played, 1);
    EXPECT_NE(a.cup_flags & 0x20, 0);
    EXPECT_GT(a.draws.size(), 1000u);
    EXPECT_EQ(a.draws, b.draws);
    EXPECT_TRUE(a.file == b.file);
}

}  // namespace match_day_tests
}  // namespace qz
