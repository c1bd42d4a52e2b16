/*
 * Checks how cycle::finish_career works off the queue of ended careers and how cycle::day_event
 * answers the planner entry of the current day. The career tests fill career_ends in the shared
 * state, let go of the lock, run finish_career with the mutex, and lock again to look at the
 * world, the game and the queued files. The day tests need no mutex and pass the game and the
 * world directly. In both, chosen steps are replaced by lambdas with simple results, so that the
 * expected values can be worked out by hand.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "qz_core/cycle/run_game.hpp"
#include "support/scratch.hpp"
#include "support/week_fixture.hpp"

namespace qz {
namespace {

using testkit::CallLog;
using testkit::put_i16;
using testkit::put_u16;

// ---------------------------------------------------------------------------------------------
// Career end.

struct CareerEndTest : ::testing::Test {
    BaseData base = testkit::fixture_base();
    StateMutex state;
    // The log has to be declared before the steps, since members are initialised in order and
    // recording_steps takes it.
    CallLog log;
    WeekSteps steps = testkit::recording_steps(log);
    std::vector<HighscoreEntry> entries;

    void SetUp() override {
        testkit::WorldBuilder b = testkit::fixture_world();
        put_i16(b.globals, 20, 1);  // slots 0 and 2 take part
        put_i16(b.globals, 24, 1);
        // The four words from offset 10 become 1, 3, -1, -1. Once nobody is left, all four must
        // read -1.
        for (int i = 0; i < 4; ++i) put_i16(b.globals, 10 + 2 * static_cast<std::size_t>(i), i < 2 ? (i == 0 ? 1 : 3) : -1);
        put_u16(b.globals, 62, 3);  // highscore table 3
        put_u16(b.globals, 70, 2);
        put_u16(b.managers[1], 432, 3);
        put_i16(b.teams[5], 142, -3);
        put_u16(b.teams[5], 144, 9);
        auto s = state.lock();
        s->world = World::from_save(b.build()).value();
        s->game = testkit::fixture_game();
        // The second human is a copy of the first with club 4, so the tests can tell by the club
        // who stayed.
        s->game->humans.push_back(s->game->humans[0]);
        s->game->humans[1].club = 4;
        s->game->club_overviews[ClubKey{0, 4}] = ClubOverview{};
        base.game_dir = scratch.path();
        // All nine values equal the manager number and the score is their sum: number 3 gives 27
        // and number 1 gives 9. A score therefore shows whose career was entered.
        steps.evaluate_manager = [](const World&, const Manager&, std::uint16_t number) {
            std::array<std::int32_t, 9> v{};
            v.fill(number);
            return v;
        };
        // The score is appended to the old contents as one byte, so the final bytes show both the
        // order of the entries and that each one built on the result before it.
        steps.insert_highscore = [this](const HighscoreEntry& e) {
            entries.push_back(e);
            std::vector<std::uint8_t> out(e.contents.begin(), e.contents.end());
            out.push_back(static_cast<std::uint8_t>(e.score));
            return std::optional(out);
        };
    }
    testkit::ScratchDir scratch;
};

TEST_F(CareerEndTest, NothingQueuedLetsTheGameGoOn) {
    EXPECT_EQ(cycle::finish_career(base, state, steps).goes_on, true);
    EXPECT_EQ(cycle::finish_career(base, state, steps).show_highscores, false);
    // Without a game a queued end changes nothing, but it is still taken off the queue.
    state.lock()->game.reset();
    state.lock()->career_ends.push_back({0, 1});
    const auto r = cycle::finish_career(base, state, steps);
    EXPECT_FALSE(r.show_highscores);
    EXPECT_TRUE(r.goes_on);
    EXPECT_TRUE(state.lock()->career_ends.empty());
}

TEST_F(CareerEndTest, TwoEndsBuildOnOneTableAndLeaveTheWorld) {
    scratch.write("Highscore/high03", std::string_view("AB"));
    {
        auto s = state.lock();
        // The first number is the human's place in the list as it stood at the start. The third
        // end still scores 27, so the humans must not be moved up between two ends.
        s->career_ends = {{1, 7}, {0, 5}, {1, 7}};  // human 1 twice
        s->game->current_human = 1;
    }
    const auto r = cycle::finish_career(base, state, steps);
    EXPECT_TRUE(r.show_highscores);
    EXPECT_FALSE(r.goes_on);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].score, 27);  // slot 2, manager number 3, nine times
    EXPECT_EQ(entries[0].value, 7);
    EXPECT_EQ(entries[1].score, 9);   // slot 0
    auto s = state.lock();
    ASSERT_EQ(s->pending_files.size(), 1u);
    EXPECT_EQ(s->pending_files[0].name, "Highscore/high03");
    EXPECT_EQ(s->pending_files[0].bytes, (std::vector<std::uint8_t>{'A', 'B', 27, 9, 27}));
    EXPECT_TRUE(s->game->humans.empty());
    EXPECT_TRUE(s->game->club_overviews.empty());
    EXPECT_EQ(s->game->current_human, 0u);
    const Globals& g = s->world->globals;
    EXPECT_EQ(g.get_at<records::I16s<4>>(10, "t"), (records::I16s<4>{-1, -1, -1, -1}));
    EXPECT_EQ(g.human_slots(), (records::I16s<4>{0, 0, 0, 0}));
    EXPECT_EQ(g.get_at<records::U16>(70, "t"), 0);  // lowered three times, not below 0
    EXPECT_EQ(s->world->managers[1].get_at<records::U16>(432, "t"), 0);
    EXPECT_EQ(s->world->teams[5].get_at<records::U16>(142, "t"), 0);
    EXPECT_EQ(s->world->teams[5].get_at<records::U16>(144, "t"), 0);
}

// An installation that holds the table as "HIGHSCORE/HIGH03": the career end builds on that
// file, as the highscore screen reads it, and queues it under the one name the exit writes it
// back by.
TEST_F(CareerEndTest, TheTableIsReadInWhateverCaseTheInstallationHoldsIt) {
    scratch.write("HIGHSCORE/HIGH03", std::string_view("XY"));
    state.lock()->career_ends = {{0, 5}};
    cycle::finish_career(base, state, steps);
    auto s = state.lock();
    ASSERT_EQ(s->pending_files.size(), 1u);
    EXPECT_EQ(s->pending_files[0].name, "Highscore/high03");
    EXPECT_EQ(s->pending_files[0].bytes, (std::vector<std::uint8_t>{'X', 'Y', 9}));
}

// No table is on disk here, so the Q can only come from the queue. The file stays a single entry
// under its name, now with the new score.
TEST_F(CareerEndTest, AQueuedTableIsTheCurrentContentsAndIsReplaced) {
    {
        auto s = state.lock();
        queue_file(*s, "Highscore/high03", {'Q'});
        s->career_ends = {{0, 1}};
    }
    const auto r = cycle::finish_career(base, state, steps);
    EXPECT_TRUE(r.goes_on);
    auto s = state.lock();
    ASSERT_EQ(s->pending_files.size(), 1u);
    EXPECT_EQ(s->pending_files[0].bytes, (std::vector<std::uint8_t>{'Q', 9}));
    EXPECT_EQ(s->game->humans.size(), 1u);
    // Human 0 left, so the one with club 4 has moved up to place 0.
    EXPECT_EQ(s->game->humans[0].club, 4u);
}

TEST_F(CareerEndTest, TableAboveNineEntersNobodyButTheHumanLeaves) {
    {
        auto s = state.lock();
        s->world->globals.put_at<records::U16>(62, 10, "t");
        s->career_ends = {{0, 1}};
    }
    cycle::finish_career(base, state, steps);
    EXPECT_TRUE(entries.empty());
    auto s = state.lock();
    EXPECT_TRUE(s->pending_files.empty());
    EXPECT_EQ(s->game->humans.size(), 1u);
}

TEST_F(CareerEndTest, AgeCountsABirthdayOnTodayAsCompleted) {
    // Season 2000 starts on 2 July 2000 (day 0); day 242 is 1 March 2001. A birthday counts by its
    // month and day, so 1 March of the leap year 1960 comes round on 1 March 2001, not a day later.
    struct Row {
        int day, month, year;
        std::uint64_t season_day;
        std::uint32_t age;
    };
    // An impossible date such as 31 February gives age 0, and so does a birth after today, where
    // the difference would be negative. On day 0, 2 July 2000, a birthday on 2 July counts (40)
    // and one on 3 July does not yet (39).
    for (const Row& r : {Row{2, 7, 1960, 0, 40}, Row{3, 7, 1960, 0, 39}, Row{1, 7, 1960, 0, 40}, Row{31, 2, 1960, 0, 0},
                         Row{4, 7, 2005, 0, 0}, Row{1, 3, 1960, 242, 41}, Row{2, 3, 1960, 242, 40},
                         Row{29, 2, 1960, 242, 41}}) {
        // The run before removed a human and changed the world, so each row needs a fresh state.
        // SetUp does not empty entries, hence the clear. The queued table does carry over, which
        // does not matter because only the age is checked.
        SetUp();
        entries.clear();
        {
            auto s = state.lock();
            s->game->season_year = 2000;
            s->game->day = r.season_day;
            Manager& m = s->world->managers[0];
            // Human 0 sits in slot 0, so his birth date is read from managers[0]: day and month as
            // bytes, the year as a 16-bit word.
            m.put_at<records::U8>(46, static_cast<std::uint8_t>(r.day), "t");
            m.put_at<records::U8>(47, static_cast<std::uint8_t>(r.month), "t");
            m.put_at<records::U16>(48, static_cast<std::uint16_t>(r.year), "t");
            s->career_ends = {{0, 1}};
        }
        cycle::finish_career(base, state, steps);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].age, r.age) << r.day << "." << r.month << "." << r.year << " on day " << r.season_day;
    }
}

// ---------------------------------------------------------------------------------------------
// Day events.

struct DayEventTest : ::testing::Test {
    CallLog log;
    WeekSteps steps = testkit::recording_steps(log);
    World world = World::from_save(testkit::fixture_world().build()).value();
    GameState game = testkit::fixture_game();
    std::uint16_t player = 3 * 20 + 5;  // squad row 4 of club 3

    // Writes one entry into planner 0 and moves the game to the same day, so that day_event finds
    // it. The kind sits above bit 32 and the person in the low bits; the kind must be widened to
    // 64 bits before the shift, as a shift by 32 is undefined for an int.
    void plan(std::uint8_t kind, std::uint16_t who, std::uint64_t day) {
        world.planners[0].set_entry_head(static_cast<int>(day), (std::uint64_t{kind} << 32) | who);
        game.day = day;
    }
};

// The injury goes from the squad note to the treatment, and the condition that the treatment
// writes into the player record must come back into the overview. The message is set even when no
// dialog follows. The 1 and 3 of the Treatment are handed on in the dialog's arguments.
TEST_F(DayEventTest, InjuryIsTreatedAndAsksForTheMedicalDialogFromDay42) {
    game.club_overviews.begin()->second.squad_notes[4].injury = 17;
    std::int32_t injury_seen = -1;
    steps.treat_injured = [&](Player& p, GameRng&, std::int32_t injury) {
        injury_seen = injury;
        p.put_at<records::U8>(630, 77, "t");
        return Treatment{1, 3};
    };
    plan(11, player, 30);
    EXPECT_EQ(cycle::day_event(game, world, steps, 0), std::nullopt);
    EXPECT_EQ(injury_seen, 17);
    EXPECT_EQ(game.club_overviews.begin()->second.squad_values[4].condition, 77);
    EXPECT_EQ(game.message_text, 2221);
    EXPECT_EQ(game.message_argument, "Quendlin");

    plan(11, player, 42);
    EXPECT_EQ(cycle::day_event(game, world, steps, 0), (CycleRequest{210, args::Medical{player, 1, 3}}));

    world.globals.put_at<records::U8>(1482, 5, "t");  // option mode 5: always
    plan(11, player, 30);
    EXPECT_EQ(cycle::day_event(game, world, steps, 0), (CycleRequest{210, args::Medical{player, 1, 3}}));
}

TEST_F(DayEventTest, TalkOnlyForAPlayerOfTheClub) {
    plan(25, player, 10);
    EXPECT_EQ(cycle::day_event(game, world, steps, 0), (CycleRequest{461, args::Number{player}}));
    EXPECT_EQ(game.message_text, 4230);

    // Cleared, so that the text of the first call cannot pass for one set by the second.
    game.message_text = 0;
    plan(25, 400, 11);  // a player of another club
    EXPECT_EQ(cycle::day_event(game, world, steps, 0), std::nullopt);
    EXPECT_EQ(game.message_text, 0);
}

TEST_F(DayEventTest, NewsOfASquadOrAmateurPlayerCarriesHisSurname) {
    testkit::WorldBuilder b = testkit::fixture_world();
    // The word at 416 of a player is a place in this name list, so player 65 is Muller and player
    // 500 Schmidt. Player 500 is found only through the amateur slots that the step below returns.
    b.names = {"", "Muller", "Schmidt"};
    put_u16(b.players[player], 416, 1);
    put_u16(b.players[500], 416, 2);
    world = World::from_save(b.build()).value();

    plan(15, player, 3);
    EXPECT_EQ(cycle::day_event(game, world, steps, 0), std::nullopt);
    EXPECT_EQ(game.message_text, 5048);
    EXPECT_EQ(game.message_argument, "Muller");

    steps.amateur_slots = [](const World&, std::uint16_t country, std::uint16_t club) {
        EXPECT_EQ(country, testkit::kFixtureNation);
        EXPECT_EQ(club, 3);
        return players::AmateurSlots{{499}, {500}};
    };
    plan(16, 500, 4);
    EXPECT_EQ(cycle::day_event(game, world, steps, 0), std::nullopt);
    EXPECT_EQ(game.message_argument, "Schmidt");
}

// An entry of zeros sets no message, so the text 9 stays, yet the argument left from before is
// dropped.
TEST_F(DayEventTest, HumanZeroClearsTheArgumentOfTheDay) {
    game.message_text = 9;
    game.message_argument = "old";
    plan(0, 0, 5);
    cycle::day_event(game, world, steps, 0);
    EXPECT_EQ(game.message_text, 9);
    EXPECT_EQ(game.message_argument, std::nullopt);
}

}  // namespace
}  // namespace qz
