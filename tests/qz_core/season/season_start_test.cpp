/*
 * Runs season::start_new_season_with on small worlds and checks the raw fields it leaves in the
 * globals, teams, extras and blocks. Each test patches a WorldBuilder by byte offset, turns it
 * into a World, runs the start with a Chain as its steps, and reads the fields back. The Chain's
 * steps change nothing in the world, so what is checked is the work the start does itself. The
 * last test swaps real steps in for five of them. Draws go to a shared log, so recording has to be
 * switched on before the run and the log read after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qz_core/season/settlement.hpp"
#include "qz_core/season/turnover.hpp"
#include "season_start_fixture.hpp"

namespace qz {
namespace season_start_tests {

using namespace season_start_fixture;

// Steps that only record their calls and arguments, in the order they came.
struct Chain {
    // The step functions push into this vector through a captured this pointer, so the Chain has
    // to stay alive and in place while its steps are in use.
    std::vector<std::string> calls;
    // Gives every step a recorder. A new step needs a line here as well as its place in the
    // expected list of the order test.
    season::SeasonStartSteps steps() {
        season::SeasonStartSteps s;
        // The inner lambda takes arguments of any number and type, so one recorder fits steps with
        // different signatures. It holds its own copy of the name, because the parameter is gone
        // once add returns.
        const auto add = [this](std::string name) { return [this, name](auto&&...) { calls.push_back(name); }; };
        s.rank_league_teams = add("rank_league_teams");
        s.rank_all_squads = add("rank_all_squads");
        s.yearly_draw = add("yearly_draw");
        s.season_start_loans = add("season_start_loans");
        s.reset_league_matchdays = add("reset_league_matchdays");
        // The country number goes into the entry because this step runs once per country, and the
        // order of the countries is part of what is checked.
        s.set_up_youth_leagues = [this](World&, std::uint8_t c) { calls.push_back("set_up_youth_leagues " + std::to_string(c)); };
        s.league_season_start_setup = add("league_season_start_setup");
        s.reset_season_averages = add("reset_season_averages");
        s.season_start_team_values = add("season_start_team_values");
        s.reset_team_block = add("reset_team_block");
        // Only whether the contract rules pointer is null gets recorded. It is null when the start
        // is given no BaseData.
        s.start_country_squads = [this](World&, const ContractRules* c, const ValueRules&, GameRng&) {
            calls.push_back(std::string("start_country_squads ") + (c ? "rules" : "none"));
        };
        s.season_odds_start = add("season_odds_start");
        s.start_other_squads = [this](World&, const ContractRules* c, const ValueRules&, GameRng&) {
            calls.push_back(std::string("start_other_squads ") + (c ? "rules" : "none"));
        };
        s.reset_statistics = add("reset_statistics");
        s.reset_manager_season = add("reset_manager_season");
        s.european_season_start = add("european_season_start");
        s.draw_cups = add("draw_cups");
        s.season_start_team_targets = add("season_start_team_targets");
        s.count_down_contracts = add("count_down_contracts");
        s.assign_shirt_numbers = add("assign_shirt_numbers");
        s.season_start_bookings = add("season_start_bookings");
        s.yearly_contracts = add("yearly_contracts");
        s.store_manager_club_data = add("store_manager_club_data");
        return s;
    }
};

TEST(SeasonStart, FirstDayOfTheSeasonAndYearLength) {
    struct Case {
        std::uint16_t old_year;
        // The offset is the day less one, and day_of_year counts from 0: for 1998, 181 days to the
        // end of June plus offset 5 give 186. In the leap year 2000 it is 182 + 1 = 183.
        std::uint16_t offset, day, year, day_of_year, length;
    };
    const Case cases[] = {
        {1997, 5, 6, 1998, 186, 365},
        {1999, 1, 2, 2000, 183, 366},
        {1975, 2, 3, 1976, 184, 366},
        {1990, 6, 7, 1991, 187, 365},
        {2023, 6, 7, 2024, 188, 366},
    };
    for (const Case& c : cases) {
        // No clubs are needed, as the date fields depend on the old year alone.
        World w = one_country(0, c.old_year).world();
        GameRng rng = GameRng::from_states(5, 9);
        Chain chain;
        season::start_new_season_with(w, rng, nullptr, chain.steps());
        const Globals& g = w.globals;
        EXPECT_EQ(u16(g, 80), c.offset) << c.old_year;
        EXPECT_EQ(u16(g, 82), c.day) << c.old_year;
        EXPECT_EQ(u16(g, 84), 7) << c.old_year;
        EXPECT_EQ(u16(g, 86), c.year) << c.old_year;
        EXPECT_EQ(u16(g, 88), c.day_of_year) << c.old_year;
        EXPECT_EQ(u16(g, 284), c.length) << c.old_year;
        // The season year at 66 moves on by one and has to agree with the year of the date at 86.
        EXPECT_EQ(u16(g, 66), c.year) << c.old_year;
    }
}

TEST(SeasonStart, ChainOfStepsAndDrawsInOrder) {
    testkit::WorldBuilder b = one_country(3);
    // 38 counts the further countries and 44 holds the number of the first, which is why a second
    // set_up_youth_leagues entry with 63 is expected.
    testkit::put_i16(b.globals, 38, 1);
    testkit::put_i16(b.globals, 44, 63);  // a further country without clubs
    World w = b.world();
    // Has to stand before the run, since the log keeps only the draws made while recording is on.
    DrawRecording recording;
    GameRng rng = GameRng::from_states(11, 13);
    Chain chain;
    season::start_new_season_with(w, rng, nullptr, chain.steps());
    const std::vector<std::string> expected{
        "rank_league_teams", "rank_all_squads", "yearly_draw", "season_start_loans", "reset_league_matchdays",
        "set_up_youth_leagues 14", "set_up_youth_leagues 63", "league_season_start_setup", "reset_season_averages",
        "season_start_team_values", "reset_team_block", "start_country_squads none", "season_odds_start",
        "start_other_squads none", "reset_statistics", "reset_manager_season", "european_season_start", "draw_cups",
        "count_down_contracts", "assign_shirt_numbers", "season_start_bookings", "yearly_contracts",
        "store_manager_club_data"};
    EXPECT_EQ(chain.calls, expected);
    // The season's draw (a later season), a tactic draw per club, then two start-value draws per club.
    EXPECT_EQ(drawn_bounds(), (std::vector<std::uint32_t>{1000, 3, 3, 3, 41, 100, 41, 100, 41, 100}));

    BaseData base;
    Chain with_rules;
    // A fresh world from the same builder, because the first run has already moved w on to the
    // next season.
    World again = b.world();
    season::start_new_season_with(again, rng, &base, with_rules.steps());
    EXPECT_EQ(with_rules.calls[11], "start_country_squads rules");
    // The targets step runs only with BaseData. It comes right after draw_cups at index 17 and
    // moves count_down_contracts from 18 to 19.
    EXPECT_EQ(with_rules.calls[18], "season_start_team_targets");
    EXPECT_EQ(with_rules.calls.size(), expected.size() + 1);
}

TEST(SeasonStart, SeasonCountersAndFirstSeasonValue) {
    // 0 is the very first season, which gets a fixed value at 1516. In a later season that value
    // is drawn.
    for (const std::uint16_t seasons : {0, 4}) {
        testkit::WorldBuilder b = one_country(0, 1997, seasons);
        // Values other than the expected ones are put in first, so that a field the start forgot
        // to write would show.
        testkit::put_u16(b.globals, 76, 200);
        testkit::put_u16(b.globals, 1502, 3);
        World w = b.world();
        DrawRecording recording;
        GameRng rng = GameRng::from_states(3, 4);
        Chain chain;
        season::start_new_season_with(w, rng, nullptr, chain.steps());
        const auto draws = drawn_bounds();
        EXPECT_EQ(u16(w.globals, 64), seasons + 1);
        EXPECT_EQ(u16(w.globals, 76), 0);
        // The field is read as signed here although 3 was written unsigned; -1 is the stored word
        // 0xFFFF.
        EXPECT_EQ(i16(w.globals, 1502), -1);
        EXPECT_EQ(u16(w.globals, 1564), 1);
        EXPECT_EQ(u8(w.globals, 5165), 255);
        if (seasons == 0) {
            EXPECT_EQ(u16(w.globals, 1516), 1);
            // The first season must not touch the generator at all. An extra draw here would shift
            // every later result.
            EXPECT_TRUE(draws.empty());
        } else {
            EXPECT_EQ(draws, std::vector<std::uint32_t>{1000});
            // The exact number depends on the generator, so only its range, 0 to 999, is checked.
            EXPECT_LT(u16(w.globals, 1516), 1000);
        }
    }
}

TEST(SeasonStart, TacticLevelBySlotAndDraw) {
    struct Case {
        std::uint8_t slot;
        std::uint32_t draw;
        int level;
    };
    // A higher slot number gives a lower level: with draw 0, slots 0, 10 and 29 give 5, 3 and 0.
    // Draw 2 lifts slots 10 and 29 by one, while slot 0 stays at 5 with draw 1.
    const Case cases[] = {{0, 0, 5}, {0, 1, 5}, {29, 0, 0}, {29, 2, 1}, {10, 0, 3}, {10, 2, 4}};
    for (const Case& c : cases) {
        // With 0 seasons played the season value takes no draw, so the club's tactic draw below 3
        // is the first one the scripted generator is asked for.
        testkit::WorldBuilder b = one_country(1, 1997, 0);
        testkit::put_u8(b.teams[0], 271, c.slot);
        // The top bit has to survive while the 15 bits below it are replaced, so both parts start
        // out set.
        testkit::put_u16(b.teams[0], 168, 0x8000 | 0x1234);
        World w = b.world();
        GameRng rng = rng_first_drawing(3, c.draw);
        Chain chain;
        season::start_new_season_with(w, rng, nullptr, chain.steps());
        const Team& t = w.teams[0];
        const int v = c.level;
        // The level is repeated in five fields of three bits under the kept top bit. Level 5 gives
        // 5 + 40 + 320 + 2560 + 20480 = 0x5B6D, and 0xDB6D with the top bit.
        EXPECT_EQ(u16(t, 168), 0x8000 | v | v << 3 | v << 6 | v << 9 | v << 12) << int(c.slot) << " " << c.draw;
        EXPECT_EQ(u8(t, 165), v);
        EXPECT_EQ(u8(t, 171), v);
    }
}

TEST(SeasonStart, StandingClassAndLevelTenClubs) {
    struct Case {
        std::uint16_t main_country;
        std::uint8_t level, slot;
        int standing;
    };
    // In country 14, level 0 changes class between slots 5 and 6 and again by slot 12, and level 1
    // also changes between 5 and 6. Levels 3 and 10 give 0.
    const Case cases[] = {
        {14, 0, 5, 6}, {14, 0, 6, 5}, {14, 0, 12, 4}, {14, 1, 5, 3}, {14, 1, 6, 2},
        {14, 2, 5, 1}, {14, 3, 6, 0}, {16, 2, 9, 1},  {16, 3, 0, 0}, {14, 10, 3, 0},
    };
    for (const Case& c : cases) {
        testkit::WorldBuilder b = one_country(0);
        // Replaces the fixture's country with the one of the case and gives it a single club at
        // index 0. For country 14 this overwrites the club count of 0.
        testkit::put_i16(b.globals, 40, static_cast<std::int16_t>(c.main_country));
        testkit::put_i16(b.countries, 952 + 2 * c.main_country, 0);
        testkit::put_i16(b.countries, 718 + 2 * c.main_country, 1);
        testkit::put_u8(b.teams[0], 269, static_cast<std::uint8_t>(c.main_country));
        testkit::put_u8(b.teams[0], 270, c.level);
        testkit::put_u8(b.teams[0], 271, c.slot);
        World w = b.world();
        GameRng rng = GameRng::from_states(1, 2);
        Chain chain;
        season::start_new_season_with(w, rng, nullptr, chain.steps());
        EXPECT_EQ(u8(w.teams[0], 284), c.standing) << c.main_country << " " << int(c.level) << " " << int(c.slot);
    }

    // A further country's clubs, and a level-10 club's start values from base 30 and 24 clubs.
    testkit::WorldBuilder b = one_country(0);
    testkit::put_i16(b.globals, 38, 1);
    testkit::put_i16(b.globals, 44, 63);
    // Country 63 gets two clubs from index 5, that is teams 5 and 6. They are found by this range;
    // their nation byte at 269 is left unset.
    testkit::put_i16(b.countries, 952 + 2 * 63, 5);
    testkit::put_i16(b.countries, 718 + 2 * 63, 2);
    testkit::put_u8(b.teams[5], 271, 11);
    testkit::put_u8(b.teams[6], 270, 10);
    testkit::put_u8(b.teams[6], 271, 7);
    testkit::put_u8(b.teams[6], 276, 1);
    World w = b.world();
    GameRng rng = GameRng::from_states(1, 2);
    Chain chain;
    season::start_new_season_with(w, rng, nullptr, chain.steps());
    EXPECT_EQ(u8(w.teams[5], 284), 8);
    // Level 10 goes before the rule for further countries, which gives team 5 its 8.
    EXPECT_EQ(u8(w.teams[6], 284), 0);
    EXPECT_EQ(u8(w.teams[6], 271), 0);
    EXPECT_EQ(u8(w.teams[6], 276), 5);
    // The slot was set back from 7 to 0 first, so nothing is taken off for it: 30 + 120 = 150.
    // With the old slot it would be 35 less.
    EXPECT_EQ(i16(w.teams[6], 150), 30 + 5 * 24);
}

TEST(SeasonStart, StartValuesByFlagRow) {
    struct Case {
        const char* name;
        std::uint16_t flags;
        int rating_change, form_change, value_change;
        std::int16_t value_before;
        // The value at 2362 is held within -200 to 200: 195 + 10 stops at 200, and -32768 - 10,
        // which would not fit the 16-bit field, ends at -200. Where the change is 0, the 7 stays.
        // When the champion and promotion flags are both set, only the champion row counts.
        std::int16_t value_after;
    };
    const Case cases[] = {
        {"none", 0, 0, 0, 0, 7, 7},
        {"champion", 0x1, 30, 30, 0, 7, 7},
        {"champion before promotion", 0x1 | 0x4, 30, 30, 0, 7, 7},
        {"runner-up", 0x2, 20, 20, 0, 7, 7},
        {"bit 16", 0x10, 10, 10, 0, 7, 7},
        {"promoted", 0x4, -30, 20, 10, 195, 200},
        {"relegated", 0x8, 10, -30, -10, -32768, -200},
        {"bonus bit", 0x1000, 10, 20, 0, 7, 7},
    };
    for (const Case& c : cases) {
        // An 18-team league: the block's team count at 48.
        testkit::WorldBuilder b = one_country(1);
        std::vector<std::uint8_t> league(60);
        league[48] = 18;
        b.blocks.push_back({"0x1a09d48[0]", league});
        Team& t = b.teams[0];
        testkit::put_u8(t, 271, 4);
        testkit::put_u8(t, 276, 9);  // base 30
        testkit::put_u16(t, 240, c.flags);
        testkit::put_i16(t, 2362, c.value_before);
        World w = b.world();
        DrawRecording recording;
        GameRng rng = GameRng::from_states(21, 22);
        Chain chain;
        season::start_new_season_with(w, rng, nullptr, chain.steps());
        const auto log = DrawLog::take();
        // Stops the test here on a wrong count, because log[2] and log[3] are read below.
        ASSERT_EQ(log.size(), 4u);  // season value, tactic, form, byte 738
        // The form draw is below 41, so the start form lies in 80 to 120 before the flag row
        // changes it.
        const int form = static_cast<int>(log[2].result) + 80;
        const Team& r = w.teams[0];
        // Without a flag this is 30 + 90 - 20 = 100, so a champion starts at 130 and a promoted
        // club at 70.
        EXPECT_EQ(i16(r, 150), 30 + 5 * 18 - 5 * 4 + c.rating_change) << c.name;
        EXPECT_EQ(u8(r, 164), (form + c.form_change) & 0xFF) << c.name;
        EXPECT_EQ(i16(r, 2362), c.value_after) << c.name;
        EXPECT_EQ(u8(r, 738), log[3].result) << c.name;
    }
}

TEST(SeasonStart, OutlookCode) {
    struct Case {
        // The streak byte is shifted left by one and takes the flag bit in at the bottom, so 0x0F
        // becomes 0x1F.
        std::uint8_t events, streak;
        std::int8_t trend;
        bool stadium_in_use;
        int outlook;
    };
    const Case cases[] = {
        {0x0F, 0, 0, false, 2},     // after the shift two of the three fields hold 3
        {0x00, 0x0F, 0, true, 3},   // shifted with a set flag bit: five low bits set
        {0x00, 0x00, -4, true, 6},
        {0x00, 0x00, 3, true, 1},
        {0x00, 0x00, 3, false, 0},
        {0x00, 0x00, 4, true, 7},
    };
    for (const Case& c : cases) {
        testkit::WorldBuilder b = one_country(1);
        Team& t = b.teams[0];
        testkit::put_u8(t, 254, c.events);
        testkit::put_u8(t, 255, c.streak);
        // The trend is a signed value in a byte field: -4 is stored as 0xFC and has to be read
        // back as negative.
        testkit::put_u8(t, 279, static_cast<std::uint8_t>(c.trend));
        testkit::put_u16(t, 240, 0x1000);  // the flag bit that ends the streak word with 1
        // The length of the stadium record makes the difference here: 104 zero bytes count as in
        // use, 103 do not. With trend 3 that one byte decides between outlook 1 and 0.
        b.stadiums[0].assign(c.stadium_in_use ? 104 : 103, 0);
        World w = b.world();
        GameRng rng = GameRng::from_states(1, 1);
        Chain chain;
        season::start_new_season_with(w, rng, nullptr, chain.steps());
        EXPECT_EQ(u8(w.teams[0], 253), c.outlook) << int(c.events) << " " << int(c.trend);
    }
}

TEST(SeasonStart, ClubResetsAndHumanRecords) {
    // Club 0 has bit 2 of byte 240 set and club 1 does not, which separates the resets made for
    // every club from those that hang on the flag.
    testkit::WorldBuilder b = one_country(2);
    testkit::put_u16(b.globals, 70, 1);
    testkit::put_i16(b.globals, 20, 1);  // human slot 0
    Team& t = b.teams[0];
    testkit::put_u8(t, 240, 0x04);
    testkit::put_u8(t, 225, 9);
    testkit::put_u8(t, 230, 1);
    testkit::put_u8(t, 600, 9);
    testkit::put_u8(t, 2250, 9);
    testkit::put_u8(t, 260, 0xFF);
    // Starting from all ones, the result shows which bits of the word the reset leaves standing.
    // The bytes at 260, 266 and 268 are tested the same way.
    testkit::put_u32(t, 744, 0xFFFFFFFF);
    testkit::put_u8(t, 266, 0xFF);
    testkit::put_u8(t, 268, 0xFF);
    testkit::put_u8(t, 149, 1);
    testkit::put_u8(b.teams[1], 600, 9);
    testkit::put_u8(b.teams[1], 225, 9);
    testkit::put_u8(b.extras[0], 900, 9);
    testkit::put_u8(b.extras[0], 800, 9);
    testkit::put_u8(b.extras[0], 2000, 9);
    testkit::put_u8(b.trikot_blocks[0], 5, 9);
    World w = b.world();
    GameRng rng = GameRng::from_states(1, 1);
    Chain chain;
    season::start_new_season_with(w, rng, nullptr, chain.steps());
    const Team& r = w.teams[0];
    EXPECT_EQ(u8(r, 225), 0);
    EXPECT_EQ(u8(r, 230), 255);
    EXPECT_EQ(u8(r, 600), 0);
    // This byte goes back to 4 and the one at 230 to 255, so the reset is more than a plain
    // clearing.
    EXPECT_EQ(u8(r, 2250), 4);
    EXPECT_EQ(u8(r, 260), 0x70);
    EXPECT_EQ(u32(r, 744), 0xFFC0140Bu | 0x1000u);
    EXPECT_EQ(u8(r, 266), 3);
    EXPECT_EQ(u8(r, 268), 0x2F);
    EXPECT_EQ(u8(r, 754), 255);
    EXPECT_EQ(u8(w.teams[1], 600), 0);
    EXPECT_EQ(u8(w.teams[1], 225), 9);  // neither bit 2 nor 3 of byte 240
    EXPECT_EQ(u8(w.extras[0], 900), 0);
    EXPECT_EQ(u8(w.extras[0], 800), 0);  // the per-human reset
    // Bytes 800 and 900 are cleared but 2000 is kept: the extra record lives on across seasons and
    // must not be wiped as a whole.
    EXPECT_EQ(u8(w.extras[0], 2000), 9);
    EXPECT_EQ(u8(w.trikot_blocks[0], 5), 0);
}

TEST(SeasonStart, ClearedBlocksAndRankingRowNumbers) {
    testkit::WorldBuilder b = one_country(0);
    b.blocks.push_back({"0x1c54000", std::vector<std::uint8_t>(40, 7)});
    // 49 bytes are 12 ahead of the rows, three rows of 12 and one left over. The number of rows
    // follows from the block's size.
    b.blocks.push_back({"0xb9f8f8", std::vector<std::uint8_t>(12 + 12 * 3 + 1, 7)});  // three rows and a byte
    World w = b.world();
    GameRng rng = GameRng::from_states(1, 1);
    Chain chain;
    season::start_new_season_with(w, rng, nullptr, chain.steps());
    EXPECT_EQ(*w.block("0x1c54000"), std::vector<std::uint8_t>(40, 0));
    const auto& rows = *w.block("0xb9f8f8");
    ASSERT_EQ(rows.size(), 49u);
    // Each row's first byte holds its number, counted from 1. Byte 48 would begin a fourth row but
    // stays 0, because that row is not complete.
    std::vector<std::uint8_t> expected(49, 0);
    expected[12] = 1;
    expected[24] = 2;
    expected[36] = 3;
    EXPECT_EQ(rows, expected);
}

}  // namespace season_start_tests
}  // namespace qz

namespace qz {
namespace season_start_tests {

// Every Team, Manager and Extra record and the Globals' counts forged: the start, the settlement
// and the contract years stay inside the records and blocks.
TEST(SeasonStart, ForgedRecordsStayInBounds) {
    testkit::WorldBuilder b = one_country(0);
    // A fixed seed, so every run forges the same bytes and a failure can be repeated.
    std::uint32_t x = 12345;
    // A linear congruential generator whose unsigned product wraps around by definition. It hands
    // out bits 16 to 23 because the low bits of such a generator repeat quickly.
    const auto next = [&x] {
        x = x * 1103515245u + 12345u;
        return static_cast<std::uint8_t>(x >> 16);
    };
    for (Team& t : b.teams) {
        for (auto& byte : t.bytes) byte = next();
        // The nation is put back after forging, so the teams still belong to the simulated country
        // and really go through the code.
        testkit::put_u8(t, 269, kNation);
    }
    for (Manager& m : b.managers) {
        for (auto& byte : m.bytes) byte = next();
    }
    // Both this manager count and the club count of 0x7FFF below are larger than the number of
    // records, so loops that trust them would run past the end.
    testkit::put_u16(b.globals, 70, 0xFFFF);
    for (int s = 0; s < 4; ++s) testkit::put_i16(b.globals, 20 + 2 * s, 1);
    testkit::put_i16(b.countries, 718 + 2 * kNation, 0x7FFF);
    // 49 bytes is the shortest block that still holds the team count at 48, and that count is 255.
    b.blocks.push_back({"0x1a09d48[0]", std::vector<std::uint8_t>(49, 0xFF)});
    b.blocks.push_back({"0xae6dd4", std::vector<std::uint8_t>(6, 0)});
    World w = b.world();
    GameRng rng = GameRng::from_states(77, 78);
    // The three calls share one world in the order of a season's end: settlement, contract years,
    // then the start, each working on what the one before left.
    settlement::season_settlement_with(w, std::vector<std::uint8_t>(3, 9));
    settlement::contract_years(w, rng);
    Chain chain;
    season::SeasonStartSteps steps = chain.steps();
    // These steps do real work on the forged records; the others stay recorders.
    steps.reset_manager_season = settlement::reset_manager_season;
    steps.count_down_contracts = settlement::count_down_contracts;
    steps.assign_shirt_numbers = settlement::assign_shirt_numbers;
    steps.yearly_contracts = settlement::yearly_contracts;
    steps.store_manager_club_data = season::store_manager_club_data;
    season::start_new_season_with(w, rng, nullptr, steps);
    // The values left behind are not checked, only that the run returns and that the block and the
    // team list keep their sizes.
    EXPECT_EQ(w.block("0x1a09d48[0]")->size(), 49u);
    EXPECT_EQ(w.teams.size(), kTeamCount);
}

}  // namespace season_start_tests
}  // namespace qz
