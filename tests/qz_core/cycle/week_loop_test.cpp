#include "qz_core/cycle/run_game.hpp"

#include <algorithm>
#include <chrono>
#include <deque>
#include <future>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "qz_core/cycle/start_menu.hpp"
#include "qz_core/cycle/start_steps.hpp"
#include "qz_core/cycle/world_day.hpp"
#include "qz_core/players/world_steps.hpp"
#include "qz_core/world/cup_draw.hpp"
#include "qz_core/world/world_reads.hpp"
#include "support/full_size_world.hpp"
#include "support/market_blocks.hpp"
#include "support/scratch.hpp"
#include "support/week_fixture.hpp"

namespace qz {
namespace {

using ::testing::ElementsAreArray;
using testkit::CallLog;

// A host that records every request as "dialog N" in the same log as the steps, and answers with
// the scripted answers in order (then `Done`). With `close_after` it stops answering after that
// many requests, as a host that is gone.
struct FakeHost {
    CallLog& log;
    std::deque<CycleAnswer> answers;
    std::vector<CycleRequest> requests;
    std::size_t close_after = SIZE_MAX;

    std::optional<CycleAnswer> operator()(CycleRequest r) {
        log.add("dialog " + std::to_string(r.dialog));
        requests.push_back(r);
        if (requests.size() > close_after) return std::nullopt;
        if (answers.empty()) return answer::Done{};
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
};

struct WeekLoopTest : ::testing::Test {
    BaseData base = testkit::fixture_base();
    StateMutex state;
    CallLog log;
    WeekSteps steps = testkit::recording_steps(log);
    FakeHost host{log, {}, {}, SIZE_MAX};

    void SetUp() override {
        auto s = state.lock();
        s->game = testkit::fixture_game();
        s->world = World::from_save(testkit::fixture_world().build()).value();
    }

    // Runs weeks until the host stops answering; the result of the loop.
    bool run(bool show_overlay, std::size_t requests) {
        host.close_after = requests;
        cycle::GameEnvironment env{base, state, [this](CycleRequest r) { return host(std::move(r)); }, steps};
        return cycle::run_game(env, show_overlay);
    }

    // A world read from the savegame file `save`, which the auto-save can write out again, with
    // the auto-save on every week into the saves folder of `dir`.
    void save_every_week(const testkit::ScratchDir& dir,
                         const std::vector<std::uint8_t>& save = testkit::fixture_world().file_bytes()) {
        std::filesystem::create_directories(dir.path() / "saves");
        base.game_dir = dir.path();
        auto s = state.lock();
        s->world = World::from_save(QtxSave::parse(save).value()).value();
        s->world->globals.put_at<records::U8>(1460 + 15, 1, "test");  // auto-save on, every week
    }

    // Day 98 of season 1998, long after the last match day: the season change is due.
    void season_change_due() {
        auto s = state.lock();
        s->world->globals.put_at<records::U16>(66, 1998, "test");
        s->world->globals.set_season_day(98);
        s->game->day = 98;
    }
};

std::vector<std::string> one_week(const std::string& calendar) {
    std::vector<std::string> week{"dialog 381", "dialog 147",
                                  "transfer_week_run", "youth_day", "friendly_daily_offers", "stock_daily_update",
                                  "store_manager_club_data", "plan_club_presale", "autolineup_all_teams",
                                  "credit_payments", "lower_works_counters", calendar};
    for (int d = 0; d < 7; ++d) {
        for (const char* step : {"roll_events", "half_week_step", "daily_presale", "training_day", "world_day",
                                 "play_day", "play_youth_league_day", "year_daily_entries"}) {
            week.push_back(step);
        }
        if (d == 6) {
            week.push_back("team_averages");
            week.push_back("day_cycle_team_reset");
        }
        week.push_back(calendar);
    }
    return week;
}

TEST_F(WeekLoopTest, OneWeekRunsItsStepsAndDialogsInOrder) {
    // 10 requests a week: overlay, office, calendar after the weekly steps and after each day.
    EXPECT_TRUE(run(true, 10));
    auto expected = one_week("dialog 1001");
    expected.push_back("dialog 381");  // the next week's overlay, which the host no longer answers
    EXPECT_THAT(log.calls, ElementsAreArray(expected));
    auto s = state.lock();
    EXPECT_EQ(s->game->day, 7u);
    // The overview aged seven days after the weekly refresh: eight history pairs.
    EXPECT_EQ(s->game->club_overviews.begin()->second.history.size(), 8u);
}

// The steps of one week that starts on day `first`, with their arguments, when roll_events gives
// [weekday + 1, none, none, none]: the world day gets the weekday of the day before the counter
// rises, the match day and what follows it see the raised day, and the week end follows the day
// counter, not the day index.
std::vector<std::string> week_with_args(std::uint64_t first) {
    std::vector<std::string> week{"dialog 381", "dialog 147",
                                  "transfer_week_run(world, rng)",
                                  "youth_day(world, overviews 1, data, false)",
                                  fmt::format("friendly_daily_offers(world, {})", first),
                                  fmt::format("stock_daily_update(world, {}, rng)", first),
                                  "store_manager_club_data(world)",
                                  fmt::format("plan_club_presale(world, calendar, 7, 3, {}, rng, presale)", first),
                                  "autolineup_all_teams(world, base)",
                                  "credit_payments(world, payments 0)",
                                  "lower_works_counters(world)",
                                  "dialog 1001"};
    for (std::uint64_t d = first; d < first + 7; ++d) {
        const std::uint64_t w = d % 7;
        week.push_back(fmt::format("roll_events(rng, {})", w));
        week.push_back(fmt::format("half_week_step(world, {}, base, rng)", d));
        week.push_back(fmt::format("daily_presale(world, {}, rng, presale)", d));
        week.push_back(fmt::format("training_day(world, overviews 1, data, {}, {}, [{} 65535 65535 65535], 4, rng)", d,
                                   testkit::describe(calendar::date_of_day(1998, d)), w + 1));
        week.push_back(fmt::format("world_day(world, {}, rng)", w));
        week.push_back(fmt::format("play_day(world, data, calendar, day {})", d + 1));
        week.push_back(fmt::format("play_youth_league_day(world, calendar, {}, rng)", d + 1));
        week.push_back(fmt::format("year_daily_entries(world, calendar, {})", d + 1));
        if ((d + 1) % 7 == 0) {
            week.push_back("team_averages(overview 20)");
            week.push_back("day_cycle_team_reset(world)");
        }
        week.push_back("dialog 1001");
    }
    week.push_back("dialog 381");
    return week;
}

TEST_F(WeekLoopTest, StepsGetTheDayTheWeekdayTheFlagsAndTheEventsOfTheirDay) {
    state.lock()->game->day = 10;  // weekday 3: a week that ends on day 14, in its middle
    steps.roll_events = [rec = steps.roll_events](GameRng& rng, std::uint64_t weekday) {
        rec(rng, weekday);
        return std::array<std::uint16_t, 4>{static_cast<std::uint16_t>(weekday + 1), 0xFFFF, 0xFFFF, 0xFFFF};
    };
    EXPECT_TRUE(run(true, 10));
    EXPECT_THAT(log.with_args, ElementsAreArray(week_with_args(10)));
    EXPECT_EQ(state.lock()->game->day, 17u);
}

// What the world says about today: its day of the season, its date and the date's day of the
// year, as "10 1998-07-16 196".
std::string world_today(const World& w) {
    const auto t = w.globals.today();
    return fmt::format("{} {}-{:02}-{:02} {}", w.globals.season_day(), t[2], t[1], t[0], w.globals.day_of_year());
}

TEST(RunningDay, TheWorldHoldsTheDayItsDateAndTheDaysOfTheYear) {
    struct Row {
        std::int32_t year;
        std::uint64_t day;
        std::string today;
    };
    const std::vector<Row> rows{
        {1998, 0, "0 1998-07-06 186"},     {1998, 10, "10 1998-07-16 196"},  {1998, 98, "98 1998-10-12 284"},
        {1998, 178, "178 1998-12-31 364"}, {1998, 179, "179 1999-01-01 0"},  {1999, 363, "363 2000-07-01 182"},
        {1998, 364, "364 1999-07-05 185"},
    };
    for (const Row& row : rows) {
        World w = testkit::fixture_world().world();
        cycle::put_running_day(w.globals, row.year, row.day);
        EXPECT_EQ(world_today(w), row.today) << row.year << " day " << row.day;
    }
}

// A loaded game starts on the day its save holds, whatever date the save kept; each day's
// increase moves the world's day with the counter. The steps before the increase (the world day)
// see the day they run on, the match day and what follows it the raised one.
TEST_F(WeekLoopTest, TheWorldsDayFollowsTheDayCounterAndEachStepSeesItsDay) {
    {
        auto s = state.lock();
        s->game->day = 10;
        s->world->globals.set_season_day(10);
        s->world->globals.set_season_calendar(1997);  // the date of the season's first day
    }
    std::vector<std::string> seen;
    const auto record = [&](const char* step, const World& w) {
        seen.push_back(fmt::format("{} {}", step, world_today(w)));
    };
    steps.transfer_week_run = [&](World& w, GameRng&) { record("transfer_week_run", w); };
    steps.world_day = [&](World& w, std::uint64_t, GameRng&) { record("world_day", w); };
    steps.play_day = [&](World& w, const DataFiles&, const CalendarTemplate&, GameState&) { record("play_day", w); };
    std::vector<std::string> after_days;  // at each calendar dialog: the game's day and the world's
    std::size_t asked = 0;
    cycle::GameEnvironment env{base, state,
                               [&](CycleRequest r) -> std::optional<CycleAnswer> {
                                   if (++asked > 10) return std::nullopt;
                                   if (r.dialog == 1001) {
                                       auto s = state.lock();
                                       const World& w = *s->world;
                                       after_days.push_back(fmt::format("{}: {}", s->game->day, world_today(w)));
                                       const Date date = calendar::date_of_day(s->game->season_year, s->game->day);
                                       const auto year = static_cast<std::uint16_t>(date.year);
                                       EXPECT_EQ(w.globals.today(), (records::U16s<3>{date.day, date.month, year}));
                                   }
                                   return answer::Done{};
                               },
                               steps};
    EXPECT_TRUE(cycle::run_game(env, false));
    const std::vector<std::string> world_days{"10 1998-07-16 196", "11 1998-07-17 197", "12 1998-07-18 198",
                                              "13 1998-07-19 199", "14 1998-07-20 200", "15 1998-07-21 201",
                                              "16 1998-07-22 202", "17 1998-07-23 203"};
    std::vector<std::string> expected_after_days;
    for (std::size_t k = 0; k < world_days.size(); ++k) {
        expected_after_days.push_back(fmt::format("{}: {}", 10 + k, world_days[k]));
    }
    EXPECT_THAT(after_days, ElementsAreArray(expected_after_days));
    std::vector<std::string> expected{"transfer_week_run " + world_days[0]};
    for (std::size_t k = 0; k + 1 < world_days.size(); ++k) {
        expected.push_back("world_day " + world_days[k]);
        expected.push_back("play_day " + world_days[k + 1]);
    }
    EXPECT_THAT(seen, ElementsAreArray(expected));
}

TEST_F(WeekLoopTest, SeasonChangeHandsOnItsListsFlagsAndTheGamesRandomOrder) {
    base = testkit::fixture_base(/*last_matchday=*/20);
    state.lock()->game->day = 21;
    const GameRng before = state.lock()->game->rng;
    std::vector<std::uint32_t> order;
    steps.promotion_season_end = [&, rec = steps.promotion_season_end](World& w, const RandomOrder& random_order) {
        rec(w, random_order);
        order = random_order(6);
        return LeagueChanges{{7, 1}, {7, 2}};
    };
    steps.contracts_and_youth = [rec = steps.contracts_and_youth](World& w, GameRng& rng) {
        rec(w, rng);
        return std::vector<ReleasedPlayer>{{{1, 2, 3}}, {{40, 50, 60}}};
    };
    // The deals add the players of failed deals to the list the free agents get.
    steps.execute_deals = [rec = steps.execute_deals](World& w, GameRng& rng, std::vector<ReleasedPlayer>& released) {
        rec(w, rng, released);
        released.push_back({{7, 8, 9}});
    };
    EXPECT_TRUE(run(true, 2));
    const std::vector<std::string> expected{
        "promotion_season_end(world, order)", "promotion_credit_moves(world)",
        "youth_day(world, overviews 1, data, true)", "roll_yearly_histories(world)",
        "develop_players(world, false, base, rng)", "rollover_human_squads(world, rng)", "archive_season(world)",
        "add_season_to_alltime(world)", "europe_mark_outcomes(world, base)", "europe_enter_clubs(world, rng)",
        "mark_squad_players(world)", "contracts_and_youth(world, rng)",
        "execute_deals(world, rng, released [1 2 3, 40 50 60])", "team_position_gap(world, base)",
        "reset_country_squads(world, rng)", "reset_listed_teams(world, rng)",
        "free_agents(world, released [1 2 3, 40 50 60, 7 8 9], base, rng)", "season_settlement(world, base)",
        "contract_years(world, rng)", "roll_country_coefficients(world)",
        "complete_pending_transfers(world, true, rng)", "shift_transfer_list_days(world, 360)",
        "apply_league_compositions(world, changes [7/1, 7/2])", "dialog 417", "start_new_season(world, rng, base)",
        "autolineup_all_teams(world, base)", "season_odds_update(world, base, rng)",
        "update_star_scales(world, base)", "year_process_day(world, calendar)",
        "year_daily_entries(world, calendar, 0)", "club_overview_at(world, base, 0, 3)", "dialog 381",
        "dialog 147"};
    EXPECT_THAT(log.with_args, ElementsAreArray(expected));
    // The random order draws from the game's own generator, as the cup draws' order does.
    GameRng twin = before;
    EXPECT_EQ(order, cup_draw::random_order(6, twin));
    const GameRng after = state.lock()->game->rng;
    EXPECT_EQ(after.s1, twin.s1);
    EXPECT_EQ(after.s2, twin.s2);
}

TEST_F(WeekLoopTest, AutoSaveFollowsTheWeeksLastMatchDayAndItsTeamReset) {
    testkit::ScratchDir dir;
    save_every_week(dir);
    steps.roll_events = [rec = steps.roll_events](GameRng& rng, std::uint64_t weekday) {
        rec(rng, weekday);
        return std::array<std::uint16_t, 4>{static_cast<std::uint16_t>(weekday + 1), 0xFFFF, 0xFFFF, 0xFFFF};
    };
    host.close_after = 10;
    cycle::GameEnvironment env{base, state, [this](CycleRequest r) { return host(std::move(r)); }, steps,
                               [this](const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
                                   log.add("write " + path.filename().string());
                                   return files::write_synced(path, bytes);
                               }};
    EXPECT_TRUE(cycle::run_game(env, true));
    auto expected = week_with_args(0);
    expected.insert(expected.end() - 2, "write Autos.qtx.part");  // before the last calendar dialog
    EXPECT_THAT(log.with_args, ElementsAreArray(expected));

    // The file holds the world as the week left it.
    auto saved = QtxSave::read(cycle::autos_path(dir.path()));
    ASSERT_TRUE(saved) << saved.error().message;
    auto back = World::from_save(std::move(*saved));
    ASSERT_TRUE(back) << back.error().message;
    auto s = state.lock();
    EXPECT_EQ(back->teams, s->world->teams);
    EXPECT_EQ(back->globals, s->world->globals);
}

// Each week the loop plays starts the planners' week on its first day, before the office turn;
// the week's save keeps that day, so a game loaded from it plans in the week it left.
TEST_F(WeekLoopTest, EachWeekStartsThePlannersWeekAndItsSaveKeepsIt) {
    testkit::ScratchDir dir;
    save_every_week(dir);
    state.lock()->world->globals.set_period_start_day(-1);  // no week shown yet
    std::vector<std::int16_t> at_office;
    cycle::GameEnvironment env{base, state, [this, &at_office](CycleRequest r) {
                                   if (r.dialog == 147) at_office.push_back(state.lock()->world->globals.period_start_day());
                                   return host(std::move(r));
                               },
                               steps};
    host.close_after = 22;  // two weeks, then the third week's overlay and office
    EXPECT_TRUE(cycle::run_game(env, true));
    EXPECT_EQ(at_office, (std::vector<std::int16_t>{0, 7, 14}));

    // The save at the end of the second week.
    auto saved = QtxSave::read(cycle::autos_path(dir.path()));
    ASSERT_TRUE(saved) << saved.error().message;
    auto back = World::from_save(std::move(*saved));
    ASSERT_TRUE(back) << back.error().message;
    EXPECT_EQ(back->globals.season_day(), 14);
    EXPECT_EQ(back->globals.period_start_day(), 7);
}

// An auto-save that would not load again is not written; the user gets a notice (380) naming
// the block after the week's last day, and the game goes on.
TEST_F(WeekLoopTest, AnAutoSaveThatWouldNotLoadAgainIsANotice) {
    testkit::ScratchDir dir;
    save_every_week(dir);
    *state.lock()->world->block("0x89dcc0") = {1, 2, 3, 4, 5};  // the layout allows it 4 bytes
    EXPECT_TRUE(run(true, 11));
    const auto notice = std::find_if(host.requests.begin(), host.requests.end(),
                                     [](const CycleRequest& r) { return r.dialog == 380; });
    ASSERT_NE(notice, host.requests.end());
    const auto* message = std::get_if<args::Message>(&notice->args);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text.rfind("Der Spielstand \"Autos.qtx\" wurde nicht gespeichert: 0x89dcc0 does not read back", 0),
              0u)
        << message->text;
    // Between two calendar dialogs: the day goes on after it.
    ASSERT_TRUE(notice != host.requests.begin() && std::next(notice) != host.requests.end());
    EXPECT_EQ(std::next(notice)->dialog, std::prev(notice)->dialog);
    EXPECT_FALSE(std::filesystem::exists(cycle::autos_path(dir.path())));
}

// The first week of a new season ends on day 7: its auto-save holds that day and its date, not
// the day the old season ended on, and a game loaded from it continues on day 7.
TEST_F(WeekLoopTest, TheFirstAutoSaveOfANewSeasonHoldsDaySevenAndALoadContinuesThere) {
    testkit::ScratchDir dir;
    base = testkit::fixture_base(/*last_matchday=*/20);
    save_every_week(dir);
    season_change_due();
    // The season turnover raises the year; the loop then starts the new season's days.
    steps.start_new_season = [](World& w, GameRng&, const BaseData&) {
        w.globals.put_at<records::U16>(66, 1999, "test");
    };
    host.close_after = 11;  // year review, overlay, office and the week's eight calendar dialogs
    EXPECT_TRUE(cycle::run_game(
        cycle::GameEnvironment{base, state, [this](CycleRequest r) { return host(std::move(r)); }, steps}, true));
    ASSERT_EQ(host.requests.front().dialog, 417);

    auto saved = QtxSave::read(cycle::autos_path(dir.path()));
    ASSERT_TRUE(saved) << saved.error().message;
    auto back = World::from_save(std::move(*saved));
    ASSERT_TRUE(back) << back.error().message;
    EXPECT_EQ(world_today(*back), "7 1999-07-11 191");
    const GameState loaded = cycle::game_state_from_world(*back, base, 1, 2, default_start_steps());
    EXPECT_EQ(loaded.day, 7u);
    EXPECT_EQ(loaded.season_year, 1999);
}

// The season turnover runs the season's deals and empties their block. The first auto-save of
// the new season then reads back with the game's own reader, block for block as the world
// holds it, the deals block as short as its count of 0 makes it.
TEST_F(WeekLoopTest, TheSaveAfterTheSeasonTurnoverReadsBackAsTheWorldHoldsIt) {
    testkit::ScratchDir dir;
    base = testkit::fixture_base(/*last_matchday=*/20);
    // Two deals, not active, in a block of the size a count of 2 gives it.
    testkit::Bytes deals = testkit::deals_block({{.player = 5, .active = 0}, {.player = 6, .active = 0}});
    deals.resize(4004);
    save_every_week(dir, testkit::fixture_world().save_builder().set_raw("0x1be0b40", deals).bytes());
    season_change_due();
    steps.execute_deals = players::execute_deals;
    steps.start_new_season = [](World& w, GameRng&, const BaseData&) {
        w.globals.put_at<records::U16>(66, 1999, "test");
    };
    host.close_after = 11;  // year review, overlay, office and the week's eight calendar dialogs
    EXPECT_TRUE(cycle::run_game(
        cycle::GameEnvironment{base, state, [this](CycleRequest r) { return host(std::move(r)); }, steps}, true));

    auto saved = QtxSave::read(cycle::autos_path(dir.path()));
    ASSERT_TRUE(saved) << saved.error().message;
    auto s = state.lock();
    const QtxSave held = s->world->to_save();
    ASSERT_EQ(saved->blocks.size(), held.blocks.size());
    for (std::size_t i = 0; i < held.blocks.size(); ++i) {
        ASSERT_EQ(saved->blocks[i].name, held.blocks[i].name);
        EXPECT_EQ(saved->blocks[i].data, held.blocks[i].data) << held.blocks[i].name;
    }
    EXPECT_EQ(*s->world->block("0x1be0b40"), (testkit::Bytes{0, 0, 0, 0}));
    auto back = World::from_save(std::move(*saved));
    ASSERT_TRUE(back) << back.error().message;
    EXPECT_EQ(world_today(*back), "7 1999-07-11 191");
}

// The season start clears the marks and players of the plan in the Manager record; the running
// game's plan follows, so that the new season's weekly steps write the cleared weeks back as
// cleared, not last season's marks.
TEST_F(WeekLoopTest, TheSeasonStartsClearingOfThePlanReachesTheRunningGame) {
    base = testkit::fixture_base(/*last_matchday=*/20);
    season_change_due();
    {
        auto s = state.lock();
        const auto slot = world_reads::human_slot(*s->world, 0);
        ASSERT_TRUE(slot && *slot < s->world->managers.size());
        Manager& m = s->world->managers[*slot];
        for (int week = 0; week < 3; ++week) {
            Manager::WeekPlan stored = m.week_plan(week);
            stored.flag = true;
            stored.second = 7;
            m.set_week_plan(week, stored);
            WeekPlan& plan = s->game->humans[0].week_plans.at(static_cast<std::size_t>(week));
            plan.done = true;
            plan.player = 7;
        }
    }
    steps.start_new_season = [](World& w, GameRng&, const BaseData&) {
        w.globals.put_at<records::U16>(66, 1999, "test");
        const auto slot = world_reads::human_slot(w, 0);
        for (int week = 0; week < 3; ++week) {
            Manager::WeekPlan stored = w.managers[*slot].week_plan(week);
            stored.flag = false;
            stored.second = 0;
            w.managers[*slot].set_week_plan(week, stored);
        }
    };
    run(true, 11);  // year review, overlay, office and the week's eight calendar dialogs
    ASSERT_EQ(host.requests.front().dialog, 417);
    auto s = state.lock();
    const auto slot = world_reads::human_slot(*s->world, 0);
    const Manager& m = s->world->managers[*slot];
    // The first week was played: its mark is the new season's own; the weeks after it are clear.
    for (int week = 1; week < 3; ++week) {
        EXPECT_FALSE(m.week_plan(week).flag) << week;
        EXPECT_EQ(m.week_plan(week).second, 0) << week;
        EXPECT_FALSE(s->game->humans[0].week_plans[static_cast<std::size_t>(week)].done) << week;
        EXPECT_EQ(s->game->humans[0].week_plans[static_cast<std::size_t>(week)].player, 0) << week;
    }
}

// The full-size world plays a whole season with the loop's own steps and the built world day:
// 43 weeks up to the main country's last matchday on day 301, then the season change with a year
// review for each of the two humans, and the new season's first week.
TEST(WeekLoopFullSize, ASeasonRunsToTheNextSeasonsFirstWeek) {
    const auto& full = testkit::full_size_world();
    StateMutex state;
    {
        auto s = state.lock();
        s->world = full.builder.world();
        s->game = full.game;
    }
    CallLog log;
    WeekSteps steps = testkit::recording_steps(log);
    std::size_t mood_steps = 0;
    steps.world_day = [&](World& w, std::uint64_t weekday, GameRng& rng) {
        log.add_call("world_day", testkit::describe_call("world_day", w, weekday, rng));
        world_day::run_with(w, weekday, rng, [&](Player&, int, int) { ++mood_steps; });
    };
    std::size_t weeks = 0, reviews = 0;
    cycle::GameEnvironment env{full.base, state,
                               [&](CycleRequest r) -> std::optional<CycleAnswer> {
                                   log.add("dialog " + std::to_string(r.dialog));
                                   if (r.dialog == 417) ++reviews;
                                   if (r.dialog == 381 && reviews > 0) return std::nullopt;
                                   if (r.dialog == 381) ++weeks;
                                   return answer::Done{};
                               },
                               steps};
    EXPECT_TRUE(cycle::run_game(env, true));
    EXPECT_EQ(weeks, 43u);
    EXPECT_EQ(reviews, 2u);
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "play_day"), 301);
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "dialog 1002"), 43 * 8);  // two humans with a club
    EXPECT_EQ(std::count(log.with_args.begin(), log.with_args.end(), "play_day(world, data, calendar, day 301)"), 1);
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "plan_club_presale"), 2 * 43);
    EXPECT_GT(mood_steps, 0u);
    auto s = state.lock();
    EXPECT_EQ(s->game->day, 0u);
    EXPECT_EQ(s->game->season_change, 0);
}

TEST_F(WeekLoopTest, ALoadedGameSkipsTheOverlayOnlyInItsFirstWeek) {
    {
        auto s = state.lock();
        s->game->skip_weekly = 1;
        s->game->first_week = 1;
    }
    EXPECT_TRUE(run(false, 10));
    ASSERT_GE(host.requests.size(), 11u);
    EXPECT_EQ(host.requests[0].dialog, 147);
    EXPECT_EQ(host.requests[9].dialog, 381);
    // The first weekly group is skipped once; the second runs.
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "transfer_week_run"), 0);
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "store_manager_club_data"), 1);
    auto s = state.lock();
    EXPECT_EQ(s->game->first_week, 0);
    EXPECT_EQ(s->game->skip_weekly, 0);
}

TEST_F(WeekLoopTest, SeasonChangeRunsItsStepsAndAYearReviewPerHumanWithAClub) {
    base = testkit::fixture_base(/*last_matchday=*/20);
    {
        auto s = state.lock();
        s->game->day = 21;
        HumanManager without_club;
        without_club.national_team = 1;
        s->game->humans.push_back(without_club);
        s->game->humans.push_back(s->game->humans[0]);
        s->game->humans[2].club = 4;
    }
    EXPECT_TRUE(run(true, 2));
    const std::vector<std::string> expected{
        "promotion_season_end", "promotion_credit_moves", "youth_day", "roll_yearly_histories", "develop_players",
        "rollover_human_squads", "archive_season", "add_season_to_alltime", "europe_mark_outcomes",
        "europe_enter_clubs", "mark_squad_players", "contracts_and_youth", "execute_deals", "team_position_gap",
        "reset_country_squads", "reset_listed_teams", "free_agents", "season_settlement", "contract_years",
        "roll_country_coefficients", "complete_pending_transfers", "shift_transfer_list_days",
        "apply_league_compositions", "dialog 417", "dialog 417", "start_new_season", "autolineup_all_teams",
        "season_odds_update", "update_star_scales", "year_process_day", "year_daily_entries", "club_overview_at",
        "dialog 381"};
    EXPECT_THAT(log.calls, ElementsAreArray(expected));
    EXPECT_EQ(std::get<args::YearReview>(host.requests[0].args), args::YearReview{});
    auto s = state.lock();
    EXPECT_EQ(s->game->day, 0u);
    EXPECT_EQ(s->game->season_change, 0);
}

TEST_F(WeekLoopTest, YearReviewsNameTheirHumanAsCurrent) {
    base = testkit::fixture_base(20);
    std::vector<std::uint64_t> current;
    {
        auto s = state.lock();
        s->game->day = 30;
        s->game->humans.insert(s->game->humans.begin(), HumanManager{});  // human 0 without a club
    }
    cycle::GameEnvironment env{base, state,
                               [&](CycleRequest r) -> std::optional<CycleAnswer> {
                                   if (r.dialog != 417) return std::nullopt;
                                   current.push_back(state.lock()->game->current_human);
                                   return answer::Done{};
                               },
                               steps};
    EXPECT_TRUE(cycle::run_game(env, true));
    EXPECT_EQ(current, std::vector<std::uint64_t>{1});
}

TEST_F(WeekLoopTest, WithoutAWorldOnlyTheDayCounterAndTheOverviewsMoveOn) {
    state.lock()->world.reset();
    EXPECT_TRUE(run(true, 10));
    std::vector<std::string> expected{"dialog 381", "dialog 147", "dialog 1001"};
    for (int d = 0; d < 7; ++d) {
        expected.push_back("roll_events");
        expected.push_back("dialog 1001");
    }
    expected.back() = "team_averages";
    expected.push_back("dialog 1001");
    expected.push_back("dialog 381");
    EXPECT_THAT(log.calls, ElementsAreArray(expected));
    EXPECT_EQ(state.lock()->game->day, 7u);
}

TEST_F(WeekLoopTest, WithoutAGameTheCalendarStepGoesBackToTheStartMenu) {
    state.lock()->game.reset();
    EXPECT_FALSE(run(true, 100));
    EXPECT_THAT(log.calls, ElementsAreArray({"dialog 381"}));
}

TEST_F(WeekLoopTest, CalendarDialogCountsHumansWithAClubUpToFour) {
    struct Row {
        int with_club, without;
        std::uint16_t dialog;
    };
    for (const Row& row : {Row{0, 1, 1000}, Row{2, 1, 1002}, Row{4, 0, 1004}, Row{4, 1, 1004}}) {
        GameState game;
        HumanManager with_club;
        with_club.has_club = 1;
        for (int i = 0; i < row.with_club; ++i) game.humans.push_back(with_club);
        for (int i = 0; i < row.without; ++i) game.humans.push_back(HumanManager{});
        EXPECT_EQ(cycle::calendar_dialog(game), row.dialog) << row.with_club << " with a club";
    }
}

TEST_F(WeekLoopTest, SeasonIsOverAfterTheLastMatchdayOfTheMainCountry) {
    base = testkit::fixture_base(20);  // matchdays on days 6, 13, 20
    GameState game;
    for (auto [day, over] : std::vector<std::pair<std::uint64_t, bool>>{{0, false}, {19, false}, {20, true}, {363, true}}) {
        game.day = day;
        EXPECT_EQ(cycle::season_over(game, base), over) << "day " << day;
    }
    game.day = 30;
    game.season_change = 1;
    EXPECT_FALSE(cycle::season_over(game, base));
    game.season_change = 0;
    game.country = 5;  // no such country
    EXPECT_FALSE(cycle::season_over(game, base));
}

TEST_F(WeekLoopTest, ACalendarRowPastTheTableIsNoSeasonEnd) {
    base = testkit::fixture_base(20);
    GameState game;
    game.day = 30;
    ASSERT_TRUE(cycle::season_over(game, base));
    // Every nation's first row lies just past the table.
    for (auto& row : base.calendar.first_row) row = static_cast<std::uint16_t>(base.calendar.rows.size());
    EXPECT_FALSE(cycle::season_over(game, base));
}

// ---------------------------------------------------------------------------------------------
// Office turns.

struct OfficeTurnTest : WeekLoopTest {
    void set_next_match(std::uint16_t day, std::uint8_t opponent_country, std::uint8_t kind) {
        auto s = state.lock();
        Team& team = s->world->teams[testkit::kFixtureFirstTeam + 3];
        team.put_at<records::U16>(560, day, "test");
        team.put_at<records::U8>(562, opponent_country, "test");
        team.put_at<records::U8>(568, kind, "test");
    }
    void set_prematch_option(std::uint8_t v) {
        auto s = state.lock();
        s->world->globals.put_at<records::U8>(1460 + 2, v, "test");
    }
    // A game on that day, as a load gives it: the counter and the world agree.
    void set_season_day(std::uint16_t day) {
        auto s = state.lock();
        s->world->globals.set_season_day(day);
        s->game->day = day;
    }
    // The dialogs of the first office turn (before the weekly steps).
    std::vector<std::uint16_t> first_turn() {
        std::vector<std::uint16_t> out;
        for (const auto& r : host.requests) {
            if (r.dialog == 381) continue;
            if (r.dialog >= 1000) break;
            out.push_back(r.dialog);
        }
        return out;
    }
};

TEST_F(OfficeTurnTest, PrematchDialogWhenTheTeamPlaysWithinSevenDays) {
    struct Row {
        std::uint8_t option;
        std::uint16_t next_day;
        std::uint8_t opponent, kind;
        std::vector<std::uint16_t> dialogs;
    };
    const std::vector<Row> rows{
        {1, 16, 1, 2, {358, 147}}, {1, 16, 1, 0, {201, 147}}, {1, 17, 1, 2, {147}},
        {1, 16, 0, 2, {147}},      {0, 16, 1, 2, {147}},      {1, 5, 1, 7, {201, 147}},
    };
    for (const Row& row : rows) {
        log.clear();
        host.requests.clear();
        set_prematch_option(row.option);
        set_season_day(10);
        set_next_match(row.next_day, row.opponent, row.kind);
        run(true, 3);
        EXPECT_EQ(first_turn(), row.dialogs) << "next match on day " << row.next_day;
    }
}

// A loaded game plays on for three weeks from day 10; the club's next match is on day 34. The
// pre-match dialog comes in the fourth week (days 31 to 37), the week of that match, and not
// before: the office turn reads the day the game has reached, not the day it was loaded on.
TEST_F(OfficeTurnTest, PrematchDialogInTheWeekOfTheNextMatchAfterThreeWeeksOfPlay) {
    set_prematch_option(1);
    set_season_day(10);
    set_next_match(34, 1, 2);
    state.lock()->game->skip_weekly = 1;
    EXPECT_TRUE(run(false, 33));  // three weeks, then the overlay, pre-match, office and a calendar
    std::vector<std::vector<std::uint16_t>> turns(1);
    for (const auto& r : host.requests) {
        if (r.dialog == 381) turns.emplace_back();
        else if (r.dialog < 1000) turns.back().push_back(r.dialog);
    }
    const std::vector<std::vector<std::uint16_t>> expected{{147}, {147}, {147}, {358, 147}};
    EXPECT_EQ(turns, expected);
}

TEST_F(OfficeTurnTest, NotepadComesAfterThePrematchDialogAndBeforeTheOffice) {
    set_prematch_option(1);
    set_next_match(3, 1, 2);
    state.lock()->world->notes[0].set_text("call the bank");
    run(true, 4);
    EXPECT_EQ(first_turn(), (std::vector<std::uint16_t>{358, 397, 147}));
}

TEST_F(OfficeTurnTest, SwitchAnswersFollowTheHumansVariants) {
    {
        auto s = state.lock();
        s->game->humans[0].office_alt = 1;
        s->game->humans[0].training_alt = 1;
    }
    host.answers = {answer::Done{}, answer::Switch{147}, answer::Switch{346}, answer::Switch{429},
                    answer::Switch{77}, answer::Choice{3}};
    run(true, 7);
    EXPECT_EQ(first_turn(), (std::vector<std::uint16_t>{429, 429, 513, 429, 77}));
}

TEST_F(OfficeTurnTest, EndGameRunsTheCareerEndAndStartMenuDoesNot) {
    state.lock()->career_ends.push_back({0, 5});
    host.answers = {answer::Done{}, answer::EndGame{}};
    EXPECT_TRUE(run(true, 100));
    EXPECT_TRUE(state.lock()->game->humans.empty());

    SetUp();
    log.clear();
    host.requests.clear();
    state.lock()->career_ends.push_back({0, 5});
    host.answers = {answer::Done{}, answer::StartMenu{}};
    EXPECT_FALSE(run(true, 100));
    EXPECT_EQ(state.lock()->game->humans.size(), 1u);
}

TEST(OfficeTurn, WhoTakesATurn) {
    std::vector<HumanManager> humans(4);
    humans[1].has_club = 1;
    humans[3].national_team = 1;
    EXPECT_EQ(cycle::office_turn_humans(humans, false), (std::vector<std::size_t>{1, 3}));
    EXPECT_EQ(cycle::office_turn_humans(humans, true), (std::vector<std::size_t>{0, 1, 2, 3}));
    std::vector<HumanManager> nobody(2);
    EXPECT_EQ(cycle::office_turn_humans(nobody, false), (std::vector<std::size_t>{0}));
    EXPECT_TRUE(cycle::office_turn_humans({}, true).empty());
}

TEST(OfficeTurn, OfficeDialogByKind) {
    BaseData base = testkit::fixture_base();
    base.data_files.countries[0]->clubs[3].figure_29 = 5;
    base.data_files.countries[0]->clubs[4].figure_29 = 4;
    struct Row {
        std::uint8_t kind, alt;
        std::uint64_t has_club, club;
        std::uint16_t dialog;
    };
    for (const Row& r : {Row{0, 0, 0, 0, 302}, Row{0, 0, 1, 3, 147}, Row{0, 1, 1, 3, 429}, Row{7, 0, 1, 3, 147},
                         Row{1, 0, 1, 3, 504}, Row{1, 0, 1, 4, 483}, Row{1, 0, 0, 3, 483}, Row{1, 0, 1, 99, 483},
                         Row{2, 0, 0, 0, 501}, Row{2, 1, 1, 3, 501}}) {
        GameState game;
        HumanManager h;
        h.office_kind = r.kind;
        h.office_alt = r.alt;
        h.has_club = r.has_club;
        h.club = r.club;
        game.humans.push_back(h);
        EXPECT_EQ(cycle::office_dialog(&game, base, 0), r.dialog) << int(r.kind) << " club " << r.club;
    }
    EXPECT_EQ(cycle::office_dialog(nullptr, base, 0), 302);
}

}  // namespace
}  // namespace qz

namespace qz {
namespace {

TEST(RunGameThread, TheCycleThreadAsksThroughItsChannelsAndReleasesTheLock) {
    auto state = std::make_shared<StateMutex>();
    auto base = std::make_shared<const BaseData>(testkit::fixture_base());
    std::promise<bool> result;
    auto ends = cycle::spawn_game_cycle_with(
        [&result](GameCycleContext& context) { result.set_value(cycle::run_game(context, true)); }, base, state,
        [] { return std::uint64_t{1}; });
    // Without a game the loop shows the overlay and then goes back to the start menu.
    auto request = ends.requests.receive();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->dialog, 381);
    { auto s = state->lock(); }  // the cycle waits without holding the lock
    ASSERT_EQ(ends.answers.send(answer::Done{}), std::nullopt);
    auto done = result.get_future();
    ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_FALSE(done.get());
    EXPECT_EQ(ends.requests.receive(), std::nullopt);  // the channel closed with the cycle
}

}  // namespace
}  // namespace qz
