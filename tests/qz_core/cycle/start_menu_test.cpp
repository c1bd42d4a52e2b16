/*
 * Runs the start menu loop, the savegame path rule, the building of a game from a loaded world and
 * the career start against a scripted host. A test fills in the answers, and where needed what
 * each screen does to the shared state, then runs the loop and compares the dialog numbers it
 * asked for and the state it left. The fixtures build on each other: one holds base data, state,
 * host and fake steps, and two more add a scratch folder with saves or a game with two humans.
 * Screens lock the shared state while the loop runs, so a test lets go of its own guard first.
 */
#include "qz_core/cycle/start_menu.hpp"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/scratch.hpp"
#include "support/week_fixture.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

using ::testing::ElementsAreArray;

// A host on the cycle's side of the channels: records every dialog, runs the screen's effect on
// the shared state (as a screen would, under the lock) and answers with the scripted answers in
// order, then `Done`. After `close_after` requests it is gone.
struct ScriptedHost {
    StateMutex& state;
    std::deque<CycleAnswer> answers;
    std::vector<CycleRequest> requests;
    std::map<std::uint16_t, std::function<void(SharedState&)>> screens;
    // A bound for scripts that do not end the loop: the menu asks again on `Done`, which is also
    // the answer once the script is empty, so without a limit such a run would go on forever.
    std::size_t close_after = 60;

    std::optional<CycleAnswer> operator()(CycleRequest r) {
        // Recorded before the limit is checked, so the request left unanswered is in the list too:
        // a limit of 16 gives 17 recorded dialogs.
        requests.push_back(r);
        if (requests.size() > close_after) return std::nullopt;
        if (auto it = screens.find(r.dialog); it != screens.end()) {
            // The guard ends with this block, before an answer is picked. The screen's effect
            // comes first whatever the answer is, so a screen that is then cancelled has still
            // changed the state.
            auto s = state.lock();
            it->second(*s);
        }
        if (answers.empty()) return answer::Done{};
        auto a = answers.front();
        answers.pop_front();
        return a;
    }

    std::vector<std::uint16_t> dialogs() const {
        std::vector<std::uint16_t> out;
        for (const auto& r : requests) out.push_back(r.dialog);
        return out;
    }
};

StartSteps fake_start_steps() {
    StartSteps s;
    s.human_from_manager = [](const World& world, std::size_t slot, const BaseData&) {
        HumanManager h;
        // A manager at club 0 becomes a human without a club, which further down means no overview
        // entry.
        h.has_club = world.managers[slot].club_number() != 0 ? 1 : 0;
        h.country = 0;
        h.club = world.managers[slot].club_number();
        h.first_name = "Slot" + std::to_string(slot);
        h.level = 2;
        return h;
    };
    s.club_overview_entry = [](const World&, const BaseData&,
                               const HumanManager& h) -> std::optional<std::pair<ClubKey, ClubOverview>> {
        if (h.has_club == 0) return std::nullopt;
        ClubOverview o;
        // Reads the last digit of the name made above, "Slot3" giving 3, so this marker tells
        // slots apart only while their last digits differ.
        o.growth_target = h.first_name.back() - '0';  // the slot that built it
        return std::pair{ClubKey{h.country, h.club}, o};
    };
    s.arrange_by_formation = [](const LineupRules&, std::span<const SquadEntry> squad, std::size_t) {
        Lineup l;
        // Place i gets squad index i, for at most eleven places; a shorter squad leaves the
        // remaining places at their default.
        for (std::size_t i = 0; i < squad.size() && i < 11; ++i) l.places[i] = i;
        return l;
    };
    s.duty_lists = [](std::span<const SquadEntry>, std::span<const LineupPlayer>, std::span<const SquadNote>) {
        return std::array<std::vector<std::uint64_t>, 6>{};
    };
    s.set_up_offers = [](GameState&, const BaseData&) {};
    return s;
}

struct StartMenuTest : ::testing::Test {
    BaseData base = testkit::fixture_base();
    StateMutex state;
    // Holds a reference to `state`, so it has to stay declared after it. The three empty braces
    // are answers, requests and screens; the limit keeps its default.
    ScriptedHost host{state, {}, {}, {}};
    StartSteps steps = fake_start_steps();
    std::vector<bool> games;  // show_overlay of every running game entered
    // What a running game returns to the menu loop; with false the start menu comes back, which is
    // why a load ends in a second dialog 9.
    bool game_result = false;
    std::uint64_t seed = 42;

    void run() {
        // The callbacks reach the fixture's own host and list through `this`, so the answers used
        // up and the dialogs recorded are still there to check after the loop returns.
        cycle::StartEnvironment env{base, state, [this](CycleRequest r) { return host(std::move(r)); },
                                    [this] { return seed; }, steps,
                                    [this](bool overlay) {
                                        games.push_back(overlay);
                                        return game_result;
                                    }};
        cycle::run_start_menu(env);
    }

    // A setup screen 209 that adds humans; `clubs[i]` says whether human i chooses a club in 304.
    void humans(std::vector<bool> clubs, CareerKind kind) {
        // The screen runs long after this method has returned, so count and kind are captured by
        // value. Resizing also shrinks: an empty `clubs` removes humans left from an earlier run.
        host.screens[209] = [n = clubs.size(), kind](SharedState& s) {
            s.setup.humans.resize(n);
            s.setup.career_kind = kind;
        };
        // Writes to the human the cycle has made current, so a wrong `current_human` would show up
        // as a wrong choice. Human 0 gets club 2, human 1 club 3.
        host.screens[304] = [clubs](SharedState& s) {
            const auto i = s.setup.current_human;
            s.setup.humans[i].choose_club = clubs[i];
            s.setup.humans[i].club = 2 + i;
        };
    }
};

// Dialog 212 comes for all humans first, then the club choice, then 374 and 491 as a pair per
// human. Dialog 352 follows 304 for human 0, who chooses a club, and is left out for human 1, who
// does not. The limit of 16 leaves the seventeenth request, the third closing 9, unanswered.
TEST_F(StartMenuTest, NewGameWalksTheSetupDialogsPerHumanAndPerCareerKind) {
    humans({true, false}, CareerKind::ClubChoice);
    std::vector<std::uint64_t> current;  // current_human as each per-human dialog saw it
    for (std::uint16_t d : {212, 374, 491}) {
        host.screens[d] = [&current](SharedState& s) { current.push_back(s.setup.current_human); };
    }
    host.answers = {answer::Choice{0}};  // then Done everywhere; after the notice the menu again
    host.close_after = 16;
    run();
    EXPECT_THAT(host.dialogs(), ElementsAreArray<std::uint16_t>(
                                    {9, 140, 209, 212, 212, 304, 352, 304, 374, 491, 374, 491, 256, 380, 9, 9, 9}));
    // The first two entries are the pass through 212; the other four are 374 and 491 for human 0,
    // then for human 1.
    EXPECT_THAT(current, ElementsAreArray<std::uint64_t>({0, 1, 0, 0, 1, 1}));
    auto s = state.lock();
    EXPECT_EQ(s->setup.humans.size(), 2u);
    EXPECT_EQ(s->start_mode, 0);
    EXPECT_EQ(s->play_time.game_seconds, 0u);
}

// A confirmed new game starts the careers (the job offers), then says that it cannot play, for
// no world of clubs and players is made for it, and goes back to the start menu: no week runs.
TEST_F(StartMenuTest, AConfirmedNewGameStartsTheCareersThenSaysItCannotPlay) {
    humans({false}, CareerKind::RealManager);
    // The offer makes the career start visible as dialog 99: a human without offers is passed over
    // without any dialog.
    steps.set_up_offers = [](GameState& game, const BaseData&) {
        for (auto& h : game.humans) h.job_offers.push_back(testkit::job_offer(0, 3, true));
    };
    host.answers = {answer::Choice{0}, answer::Done{}, answer::Done{}, answer::Done{}, answer::Done{},
                    answer::Done{}, answer::Done{}, answer::Cancel{}, answer::Done{}, answer::Choice{6}};
    run();
    EXPECT_THAT(host.dialogs(), ElementsAreArray<std::uint16_t>({9, 140, 209, 212, 374, 491, 256, 99, 380, 9}));
    // Request 8 is the 380 that follows the job list at index 7. The pointer form gives null for
    // another kind of argument, so the test stops before reading the text.
    const auto* notice = std::get_if<args::Message>(&host.requests[8].args);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text,
              "Ein neues Spiel braucht eine Welt aus Vereinen und Spielern, die diese Version noch nicht anlegen "
              "kann. Bitte einen Spielstand laden.");
    EXPECT_TRUE(games.empty());
    EXPECT_FALSE(state.lock()->game);
}

// The human's wish to choose a club has no effect here, because dialog 304, whose screen would
// store it, is not shown for this career kind.
TEST_F(StartMenuTest, CareerKindZeroNeverAsksTheClubDialogsAndNoHumansGoStraightToTheConfirmation) {
    humans({true}, CareerKind::RealManager);
    host.answers = {answer::Choice{0}, answer::Done{}, answer::Done{}, answer::Done{}, answer::Done{},
                    answer::Done{}, answer::Cancel{}, answer::Choice{7}};
    run();
    EXPECT_THAT(host.dialogs(), ElementsAreArray<std::uint16_t>({9, 140, 209, 212, 374, 491, 256, 9}));
    EXPECT_TRUE(games.empty());

    // The limit counts the recorded requests, so clearing them gives the second run its full
    // allowance as well as a fresh list to compare.
    host.requests.clear();
    humans({}, CareerKind::FixedDuration);
    host.answers = {answer::Choice{0}, answer::Done{}, answer::Done{}, answer::Cancel{}, answer::Choice{6}};
    run();
    EXPECT_THAT(host.dialogs(), ElementsAreArray<std::uint16_t>({9, 140, 209, 256, 9}));
}

TEST_F(StartMenuTest, CancellingAnySetupDialogReturnsToTheStartMenu) {
    const std::vector<std::uint16_t> walk{9, 140, 209, 212, 304, 352, 374, 491, 256};
    // The state carries over from round to round, so the order matters: cancelling at 140 comes
    // first, while the setup has no humans yet. From index 2 on, screen 209 has run and its one
    // human stays, even when 209 itself is the dialog cancelled.
    for (std::size_t at = 1; at < walk.size(); ++at) {
        host.requests.clear();
        humans({true}, CareerKind::ClubChoice);
        host.answers.clear();
        host.answers.push_back(answer::Choice{0});
        // The choice answers dialog 9 and the cancel answers `walk[at]`, which leaves at - 1
        // dialogs to confirm. For at = 3 that is 140 and 209, with the cancel at 212.
        for (std::size_t i = 1; i < at; ++i) host.answers.push_back(answer::Done{});
        host.answers.push_back(answer::Cancel{});
        host.answers.push_back(answer::Choice{9});
        run();
        std::vector<std::uint16_t> expected(walk.begin(), walk.begin() + static_cast<std::ptrdiff_t>(at) + 1);
        expected.push_back(9);
        EXPECT_EQ(host.dialogs(), expected) << "cancel at " << walk[at];
        EXPECT_TRUE(games.empty());
        // The partly filled setup stays until the next new game.
        EXPECT_EQ(state.lock()->setup.humans.size(), at >= 2 ? 1u : 0u);
    }
}

TEST_F(StartMenuTest, OtherChoicesFollowTheirBranches) {
    struct Row {
        std::uint64_t choice;
        std::vector<std::uint16_t> dialogs;
        std::uint8_t mode;
    };
    const Row rows[] = {
        {2, {9, 474, 473, 416, 9}, 2},
        {3, {9, 424, 416, 9}, 3},
        {4, {9, 474, 416, 9}, 4},
        {5, {9, 95, 9}, 0},
    };
    for (const Row& row : rows) {
        host.requests.clear();
        {
            auto s = state.lock();
            // Reset for each row, so that the 0 expected for choice 5 shows that this branch
            // leaves the mode alone and is not a leftover of the row before.
            s->start_mode = 0;
            s->save_name = "never read";
        }
        host.answers = {answer::Choice{row.choice}};
        // Leaves the row's last 9 unanswered, which ends the run there. Five dialogs need a limit
        // of 4.
        host.close_after = row.dialogs.size() - 1;
        run();
        EXPECT_EQ(host.dialogs(), row.dialogs) << row.choice;
        EXPECT_EQ(state.lock()->start_mode, row.mode) << row.choice;
        EXPECT_TRUE(games.empty());
        EXPECT_FALSE(state.lock()->game);
    }
    // Anything but a choice asks again; a choice above 5 ends the cycle.
    host.requests.clear();
    // The last row left the limit at 2, which would also stop after three menus. With 60 it has to
    // be the choice of 6 that ends the loop.
    host.close_after = 60;
    host.answers = {answer::Cancel{}, answer::Done{}, answer::Choice{6}};
    run();
    EXPECT_EQ(host.dialogs(), (std::vector<std::uint16_t>{9, 9, 9}));
}

TEST_F(StartMenuTest, TheHostGoingAwayEndsTheLoopWherever) {
    // At n = 0 the host is gone at the menu itself, at n = 4 at dialog 304. One unanswered request
    // has to end the loop from any of these depths, hence n + 1 requests.
    for (std::size_t n = 0; n < 5; ++n) {
        host.requests.clear();
        humans({true}, CareerKind::ClubChoice);
        host.answers = {answer::Choice{0}};
        host.close_after = n;
        run();  // returns instead of asking on
        EXPECT_EQ(host.requests.size(), n + 1);
    }
}

TEST_F(StartMenuTest, ANewGameDropsTheWorldOfAnEarlierLoad) {
    {
        // This guard sits in its own block so that it is released before the menu runs and its
        // screens lock the state.
        auto s = state.lock();
        s->world = testkit::fixture_world().world();
    }
    humans({}, CareerKind::RealManager);
    // The four `Done` answer 140, 209, 256 and the notice 380. With no humans there are no
    // per-human dialogs and no job list.
    host.answers = {answer::Choice{0}, answer::Done{}, answer::Done{}, answer::Done{}, answer::Done{}, answer::Choice{6}};
    run();
    EXPECT_THAT(host.dialogs(), ElementsAreArray<std::uint16_t>({9, 140, 209, 256, 380, 9}));
    EXPECT_TRUE(games.empty());
    auto s = state.lock();
    EXPECT_FALSE(s->game);
    EXPECT_FALSE(s->world);
}

struct LoadTest : StartMenuTest {
    testkit::ScratchDir dir;

    // Points the base data at this test's scratch folder before the body runs; `run` hands the
    // same base data to the loop, which then looks for saves there.
    void SetUp() override { base.game_dir = dir.path(); }

    void save(const std::string& name, const testkit::WorldBuilder& world) {
        dir.write("saves/" + name + ".qtx", world.file_bytes());
    }

    // Choice 1 opens the load dialog 424. No screen is scripted for it, so the name has to be in
    // the state beforehand, as if the player had picked it. Choice 6 then ends the loop after the
    // game or a failed load.
    void load(const std::string& name) {
        state.lock()->save_name = name;
        host.requests.clear();
        host.answers = {answer::Choice{1}, answer::Done{}, answer::Choice{6}};
        run();
    }
};

testkit::WorldBuilder loaded_world(std::vector<std::uint8_t> seconds) {
    testkit::WorldBuilder b = testkit::fixture_world();
    testkit::put_i16(b.globals, 20, 0);
    testkit::put_i16(b.globals, 22, 2);
    testkit::put_i16(b.globals, 24, -1);
    testkit::put_i16(b.globals, 26, 1);
    // Offset 32 is the manager's club number. Slot 1 has none and slot 3 is at club 5, so the two
    // humans of this world give a single club overview.
    testkit::put_u16(b.managers[1], 32, 0);
    testkit::put_u16(b.managers[3], 32, 5);
    testkit::put_u16(b.globals, 66, 1999);
    testkit::put_u16(b.globals, 76, 35);
    // The load test expects `first_week` 1 with this value, while the test that converts the world
    // directly writes 997 here and expects 0.
    testkit::put_u16(b.globals, 1514, 998);
    // The play time in seconds, four bytes with the lowest first: 10 0E 00 00 is 0x0E10, or 3600.
    // Callers pass fewer bytes to get a block that is too short.
    b.blocks.emplace_back("0xae6e34", std::move(seconds));
    return b;
}

TEST_F(LoadTest, LoadingAGeneratedSavegameEntersTheRunningGame) {
    save("game1", loaded_world({0x10, 0x0E, 0, 0}));
    load("game1");
    EXPECT_THAT(host.dialogs(), ElementsAreArray<std::uint16_t>({9, 424, 9}));
    // One game was entered, and without the overlay, as its first week continues the one that was
    // saved.
    EXPECT_EQ(games, std::vector<bool>{false});
    auto s = state.lock();
    ASSERT_TRUE(s->game);
    ASSERT_TRUE(s->world);
    EXPECT_EQ(s->start_mode, 1);
    EXPECT_EQ(s->play_time.game_seconds, 3600u);
    const GameState& g = *s->game;
    ASSERT_EQ(g.humans.size(), 2u);
    EXPECT_EQ(g.humans[0].first_name, "Slot1");
    EXPECT_EQ(g.humans[1].first_name, "Slot3");
    EXPECT_EQ(g.day, 35u);
    EXPECT_EQ(g.season_year, 1999);
    EXPECT_EQ(g.first_week, 1);
    EXPECT_EQ(g.skip_weekly, 0);  // the week's weekly steps are still to come, as in the saving game
    EXPECT_EQ(g.season_change, 0);
    // The generator starts from the environment's seed, 42 in this fixture, so both halves of its
    // state can be predicted.
    const GameRng seeded = GameRng::from_seed(42);
    EXPECT_EQ(g.rng.s1, seeded.s1);
    EXPECT_EQ(g.rng.s2, seeded.s2);
    EXPECT_EQ(g.club_overviews.size(), 1u);
}

TEST_F(LoadTest, AShortPlayTimeBlockGivesZero) {
    save("short", loaded_world({1, 2, 3}));
    // A value other than 0 beforehand, so that the 0 expected below shows the short block resets
    // the time and does not leave the old one standing.
    state.lock()->play_time.game_seconds = 77;
    load("short");
    EXPECT_EQ(games, std::vector<bool>{false});
    EXPECT_EQ(state.lock()->play_time.game_seconds, 0u);
}

TEST_F(LoadTest, ADamagedOrMissingSavegameGoesBackToTheStartMenuAndChangesNothing) {
    dir.write("saves/broken.qtx", std::string_view("not a savegame"));
    // In turn a file that does not parse, a file that is not there, an empty name and two names
    // with a folder in them. All end the same way: back to the menu, with no notice dialog in
    // between.
    for (const std::string name : {"broken", "missing", "", "../saves/broken", "a/b"}) {
        load(name);
        EXPECT_THAT(host.dialogs(), ElementsAreArray<std::uint16_t>({9, 424, 9})) << name;
        EXPECT_TRUE(games.empty()) << name;
        auto s = state.lock();
        EXPECT_FALSE(s->game) << name;
        EXPECT_FALSE(s->world) << name;
        // The mode comes from choosing to load and stays at 1 although the load fails; it is the
        // game and the world that remain unset.
        EXPECT_EQ(s->start_mode, 1) << name;
    }
}

TEST(SavegamePath, OnlyAPlainNameBecomesASavegameFile) {
    EXPECT_EQ(*cycle::savegame_path("/g", "Meister"), std::filesystem::path("/g/saves/Meister.qtx"));
    // An empty name passes the check and becomes a file with nothing before its extension; it is
    // the later read that fails when no such file exists.
    EXPECT_EQ(*cycle::savegame_path("/g", ""), std::filesystem::path("/g/saves/.qtx"));
    // Both kinds of slash and the drive colon are refused, so a name cannot lead out of the saves
    // folder on either style of path.
    for (const char* bad : {"../x", "a/b", "a\\b", "C:x"}) {
        auto path = cycle::savegame_path("/g", bad);
        ASSERT_FALSE(path) << bad;
        EXPECT_NE(path.error().message.find("not a plain file name"), std::string::npos);
    }
}

// The list names a game by its stem; the file and its folder keep their own spelling.
TEST(SavegamePath, AFileInAnotherCaseIsFoundAsTheFolderSpellsIt) {
    for (const char* folder : {"saves", "SAVES"}) {
        // A new folder for each spelling, so that just one of "saves" and "SAVES" exists at a
        // time, even where the file system ignores case.
        testkit::ScratchDir dir;
        const auto upper = dir.write(std::string(folder) + "/SPIEL.QTX", testkit::bytes_of("x"));
        EXPECT_EQ(*cycle::savegame_path(dir.path(), "SPIEL"), upper) << folder;
        EXPECT_EQ(*cycle::savegame_path(dir.path(), "spiel"), upper) << folder;
        // With no matching file the name keeps its own spelling and gets the lower-case extension,
        // but the existing folder is still used, so "SAVES" does not gain a "saves" beside it.
        EXPECT_EQ(*cycle::savegame_path(dir.path(), "Andere"), dir.path() / folder / "Andere.qtx") << folder;
    }
}

TEST(GameStateFromWorld, TakesHumansInSlotOrderAndOneOverviewPerClub) {
    BaseData base = testkit::fixture_base();
    StartSteps steps = fake_start_steps();
    testkit::WorldBuilder b = loaded_world({});
    testkit::put_u16(b.managers[1], 32, 5);  // both humans at club 5
    testkit::put_u16(b.globals, 1514, 997);
    const World world = b.world();
    const GameState g = cycle::game_state_from_world(world, base, 11, 22, steps);
    ASSERT_EQ(g.humans.size(), 2u);
    EXPECT_EQ(g.club_overviews.size(), 1u);
    // Slot 1 and slot 3 share club 5 and would leave 1 and 3 here. The 1 shows that the second
    // human does not replace the entry of the first.
    EXPECT_EQ(g.club_overviews.begin()->second.growth_target, 1);  // built for the first human
    EXPECT_EQ(g.first_week, 0);
    EXPECT_EQ(g.rng.s1, 11);
    EXPECT_EQ(g.rng.s2, 22);

    // Nobody with a club: calendar country 0, no overviews.
    steps.human_from_manager = [](const World&, std::size_t, const BaseData&) {
        HumanManager h;
        // A country without a club must not count: the converted game still expects country 0.
        h.country = 3;
        return h;
    };
    const GameState none = cycle::game_state_from_world(world, base, 1, 1, steps);
    EXPECT_EQ(none.country, 0u);
    EXPECT_TRUE(none.club_overviews.empty());
}

// Calls the career start directly on a ready game of two humans without clubs, so no menu or setup
// dialogs appear among the requests.
struct CareerStartTest : StartMenuTest {
    void SetUp() override {
        GameState g;
        g.humans.resize(2);
        for (auto& h : g.humans) h.level = 2;
        state.lock()->game = std::move(g);
    }

    void offers(std::size_t human, std::vector<JobOffer> rows) {
        state.lock()->game->humans[human].job_offers = std::move(rows);
    }

    // True means the host went away and the whole cycle ends; false means that every human has
    // been dealt with.
    bool careers() {
        cycle::StartEnvironment env{base, state, [this](CycleRequest r) { return host(std::move(r)); },
                                    [this] { return seed; }, steps, [](bool) { return false; }};
        return cycle::start_careers(env);
    }
};

TEST_F(CareerStartTest, NobodyWithOffersShowsNothing) {
    EXPECT_FALSE(careers());
    EXPECT_TRUE(host.requests.empty());
}

// Human 0 cancels the list and loses the offers without getting a club. Human 1 picks row 1,
// confirms its details in 103 and sees 104, which gives club 4, the club of the second offer, and
// an overview for it.
TEST_F(CareerStartTest, GivingUpMovesOnAndTakingAJobGivesTheClub) {
    offers(0, {testkit::job_offer(0, 3, true)});
    offers(1, {testkit::job_offer(0, 5, true), testkit::job_offer(0, 4, true)});
    std::vector<std::uint64_t> current;
    // Takes the current human from the running game, not from the setup, since that is the one the
    // job dialogs are about.
    host.screens[99] = [&current](SharedState& s) { current.push_back(s.game->current_human); };
    host.answers = {answer::Cancel{}, answer::Choice{1}, answer::Done{}, answer::Done{}};
    EXPECT_FALSE(careers());
    EXPECT_EQ(host.requests, (std::vector<CycleRequest>{{99, args::Job{0}},
                                                        {99, args::Job{0}},
                                                        {103, args::Job{1}},
                                                        {104, args::Plain{}}}));
    EXPECT_EQ(current, (std::vector<std::uint64_t>{0, 1}));
    auto s = state.lock();
    EXPECT_EQ(s->game->humans[0].has_club, 0u);
    EXPECT_TRUE(s->game->humans[0].job_offers.empty());
    EXPECT_EQ(s->game->humans[1].has_club, 1u);
    EXPECT_EQ(s->game->humans[1].club, 4u);
    EXPECT_TRUE(s->game->humans[1].job_offers.empty());
    EXPECT_TRUE(s->game->club_overviews.count(ClubKey{0, 4}));
}

// The argument of 99 is the row to stand on: 0 at first, then 1, the row whose details were
// cancelled. Human 1 has no offers and adds no request.
TEST_F(CareerStartTest, CancelledDetailsOfAnOpenOfferReturnToTheListOnTheSameRow) {
    offers(0, {testkit::job_offer(0, 3, true), testkit::job_offer(0, 4, true)});
    host.answers = {answer::Choice{1}, answer::Cancel{}, answer::Cancel{}};
    EXPECT_FALSE(careers());
    EXPECT_EQ(host.requests, (std::vector<CycleRequest>{{99, args::Job{0}}, {103, args::Job{1}}, {99, args::Job{1}}}));
}

// The last argument of `job_offer` says whether the offer is still open. Human 0 cancels the
// closed row 1, gets notice 102 and returns to the list on row 0, which is open. Human 1 has no
// open row left, so message 380 takes the place of the list and the offers are dropped.
TEST_F(CareerStartTest, AWithdrawnOfferShowsTheNoticeThenTheFirstOpenRowOrTheMessage) {
    offers(0, {testkit::job_offer(0, 3, true), testkit::job_offer(0, 4, false)});
    offers(1, {testkit::job_offer(0, 5, false)});
    host.answers = {answer::Choice{1}, answer::Cancel{}, answer::Done{}, answer::Cancel{},   // human 0
                    answer::Choice{0}, answer::Cancel{}, answer::Done{}, answer::Done{}};  // human 1
    EXPECT_FALSE(careers());
    EXPECT_EQ(host.requests, (std::vector<CycleRequest>{{99, args::Job{0}},
                                                        {103, args::Job{1}},
                                                        {102, args::Plain{}},
                                                        {99, args::Job{0}},
                                                        {99, args::Job{0}},
                                                        {103, args::Job{0}},
                                                        {102, args::Plain{}},
                                                        {380, args::Text{5053}}}));
    auto s = state.lock();
    EXPECT_TRUE(s->game->humans[1].job_offers.empty());
    EXPECT_EQ(s->game->humans[1].has_club, 0u);
}

// Row 4 of a list with one offer still goes through 103 and 104, but no club is given, and the
// list comes back on row 0 for the same human.
TEST_F(CareerStartTest, TakingARowPastTheOffersTakesNothingAndAsksAgain) {
    offers(0, {testkit::job_offer(0, 3, true)});
    host.answers = {answer::Choice{4}, answer::Done{}, answer::Done{}, answer::Cancel{}};
    EXPECT_FALSE(careers());
    EXPECT_EQ(host.requests, (std::vector<CycleRequest>{
                                 {99, args::Job{0}}, {103, args::Job{4}}, {104, args::Plain{}}, {99, args::Job{0}}}));
    EXPECT_EQ(state.lock()->game->humans[0].has_club, 0u);
}

TEST_F(CareerStartTest, TheHostGoingAwayEndsTheCycle) {
    offers(0, {testkit::job_offer(0, 3, true)});
    // The host is lost at the list, at the details and at 104 in turn. The offer is set once for
    // all three rounds, so the first two must leave it in place: with no offers left the career
    // start would ask nothing and return false.
    for (std::size_t n = 0; n < 3; ++n) {
        host.requests.clear();
        host.answers = {answer::Choice{0}, answer::Done{}};
        host.close_after = n;
        EXPECT_TRUE(careers()) << n;
    }
}

}  // namespace
}  // namespace qz
