// The season plan (345), the individual training (347) with its focus chooser (365), the
// training rooms (407) and the career (403), on the generated demo installation and its saved
// game. Each screen is driven as the host drives it: the view's own reaction first, then the
// screen, under the state lock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qz_core/cycle/play_time.hpp"
#include "qz_core/cycle/start_menu.hpp"
#include "qz_core/cycle/start_steps.hpp"
#include "qz_core/matches/tactics_settings.hpp"
#include "qz_core/players/training_plans.hpp"
#include "qz_core/world/base_data.hpp"
#include "qz_screens/host/host.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/registry.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/office/club_marks.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/training/career.hpp"
#include "qz_screens/screens/training/individual.hpp"
#include "qz_screens/screens/training/long_term.hpp"
#include "qz_screens/screens/training/rooms.hpp"
#include "support/game_installation.hpp"
#include "support/installation/training.hpp"
#include "support/readable_look.hpp"
#include "support/scratch.hpp"

namespace qz {
namespace training_plan_screens_test {

namespace demo = testkit::installation;
namespace lt = screens::training::long_term;
namespace ind = screens::training::individual;
namespace rooms = screens::training::rooms;
namespace career = screens::training::career;

// The demo installation loaded and patched as the program does, its saved game as the shared
// state; one screen of type S driven on a view of its dialog.
template <typename S> struct PlanRig {
    // Declared first and so destroyed last, after the game that was loaded from this directory.
    testkit::ScratchDir scratch;
    // Stays empty when loading fails. A constructor cannot use the ASSERT macros, which return a
    // value-less result, so each test checks this member before going on.
    std::optional<Game> game;
    SharedState state;
    S screen;
    View view;
    std::uint16_t dialog = 0;

    // Writes the installation, loads it, patches the dialogs and derives the game state from the
    // saved world. It does not open the screen, which lets a test change the state first and then
    // call open().
    explicit PlanRig(std::uint16_t number, std::uint64_t day = testkit::kSavedDay,
                     const testkit::GameInstallationPlan& installation = testkit::demo_game())
        : dialog(number) {
        const std::filesystem::path dir = scratch.path() / "game";
        testkit::write_game_installation(dir, installation);
        auto loaded = Game::load(dir);
        if (!loaded) {
            ADD_FAILURE() << loaded.error().message;
            return;
        }
        game.emplace(std::move(*loaded));
        // The patches have to run before the first view is made, because they add, remove and
        // reorder controls and a view addresses controls by position.
        patches::patch_dialogs(*game);
        state.world = testkit::demo_game_world().world();
        state.game = cycle::game_state_from_world(*state.world, *game->base(), 1, 2, default_start_steps());
        // Set after the state is derived from the world, which would otherwise bring its own day.
        state.game->day = day;
        // A fixed seed makes the draws the same in every run.
        state.game->rng = GameRng::from_seed(7);
    }
    const DialogTemplate& d() const { return *game->dialog(dialog); }
    ScreenContext context() { return ScreenContext{*game, d(), state}; }
    // May be called again on the same rig: the view is new each time, the screen object is the
    // same one.
    void open(DialogArgs args = args::Plain{}) {
        view = View::make(d(), dialog);
        ScreenContext c = context();
        screen.open(c, view, args);
    }
    // A missing control records a failure and yields position 0, so the calling test goes on with
    // the first control.
    std::size_t at(std::uint16_t id) const {
        const auto index = screen::control_index(d(), id);
        if (!index) ADD_FAILURE() << "no control " << id << " in dialog " << dialog;
        return index.value_or(0);
    }
    // Stay when the view keeps the event to itself, as the host does.
    Transition send(const UiEvent& event, bool flag = false) {
        // The view reacts first, for example by selecting a row or stepping a spin, so the screen
        // finds the new value in the view. When the view returns false, the screen never hears of
        // the event.
        if (!view.handle_event(d(), event)) return transition::Stay{};
        ScreenContext c = context();
        return screen.event(c, view, event, flag);
    }
    Transition click(std::uint16_t id) { return send(ev::Click{at(id)}); }
    Transition item(std::uint16_t id, std::size_t i) { return send(ev::Item{at(id), i}); }
    // The flag marks a row that is held down; in the season plan that asks for the week's player.
    Transition row(std::uint16_t id, std::size_t r, bool flag = false) { return send(ev::Row{at(id), r}, flag); }
    Transition returned(const CycleAnswer& answer) {
        ScreenContext c = context();
        return screen.returned(c, view, answer);
    }
    // Returns a pointer into the current view, or null, which the tests check where it matters. It
    // must be fetched again after open(), which replaces the view.
    template <typename W> W* widget(std::uint16_t id) { return screen::control_state<W>(d(), view, id); }
    HumanManager& human() { return *screen::current_human(state); }
    ClubOverview& club() { return *screens::special::current_club(state); }
    // The helper gives out a const record; the cast lets a test change the record in place or
    // compare what the screen wrote to it.
    Team& team() { return *const_cast<Team*>(screen::active_club_record(*game, state)); }
    Manager& manager() { return *screen::current_manager(state); }
    // A copy of the program number of every week, 0 meaning none, to compare the plan before and
    // after an action.
    std::vector<std::uint64_t> programs() {
        std::vector<std::uint64_t> numbers;
        for (const WeekPlan& w : human().week_plans) numbers.push_back(w.template_number);
        return numbers;
    }
};

Transition plan_open_of(std::uint16_t dialog, DialogArgs args = args::Plain{}) {
    return transition::Open{CycleRequest{dialog, std::move(args)}};
}

// ---------------------------------------------------------------------------------------------
// The season plan.

TEST(LongTermTraining, OnTheLastDayOfAWeekTheTrainingWeekButtonIsClosed) {
    // Day 97 is 13 * 7 + 6, the last day of its week, so button 4 is closed. Day 98 is 14 * 7, the
    // first day of the next week, and the button is open again.
    for (const std::uint64_t day : {97u, 98u}) {
        SCOPED_TRACE(day);
        PlanRig<lt::LongTermTrainingScreen> rig(lt::kDialog, day);
        ASSERT_TRUE(rig.game);
        rig.open();
        const auto* bar = rig.template widget<widget::Bar>(screens::hub::kNavigationBarId);
        ASSERT_NE(bar, nullptr);
        ASSERT_GT(bar->disabled.size(), 4u);
        EXPECT_EQ(bar->disabled[4], day % 7 == 6);
        EXPECT_EQ(bar->current, lt::kOwnBarButton);
        // A closed button is refused by the bar itself.
        if (day % 7 == 6) {
            EXPECT_EQ(rig.item(screens::hub::kNavigationBarId, 4), Transition{transition::Stay{}});
        }
    }
}

// Pages hold 25 weeks and the saved day lies in week 14, so page 0 is shown and row and week
// number agree. The visible number is one higher: week 15 reads "16".
TEST(LongTermTraining, OpenShowsThePageOfTodayWithTheCurrentWeekInRed) {
    PlanRig<lt::LongTermTrainingScreen> rig(lt::kDialog);
    ASSERT_TRUE(rig.game);
    rig.human().week_plans[15].template_number = 2;  // "Technik"
    rig.human().week_plans[16].template_number = 101;
    // A week that is done shows its own stored text and averages and not the name of a program,
    // hence "Alt" and 61.
    rig.human().week_plans[3].done = true;
    rig.human().week_plans[3].first_text = "Alt";
    rig.human().week_plans[3].first_average = 61;
    rig.open();
    EXPECT_EQ(rig.screen.page(), 0u);
    EXPECT_EQ(rig.screen.selected_week(), 14u);
    const auto* list = rig.template widget<widget::List>(lt::kWeekList);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->items.size(), 25u);
    EXPECT_EQ(list->selected, std::optional<std::size_t>(14));
    EXPECT_EQ(list->highlight_colour, (std::optional<Rgb>(Rgb{0, 255, 0})));
    EXPECT_EQ(list->row_colours[14], (std::optional<Rgb>(Rgb{255, 0, 0})));
    EXPECT_EQ(list->row_colours[13], std::nullopt);
    // The row values carry the week itself, counted from 0 over the whole season, not the row on
    // the page.
    EXPECT_EQ(list->row_values[24], 24u);
    EXPECT_EQ(list->items[15].substr(0, 11), "16\tTechnik\t");
    EXPECT_EQ(list->items[16].substr(0, 18), "17\tTrainingslager\t");
    EXPECT_EQ(list->items[3].substr(0, 6), "4\tAlt\t");
    EXPECT_NE(list->items[3].find("\t61\t0\t"), std::string::npos);
    // The current week shows the club's averages and keeps them in its entry.
    const WeekPlan& current = rig.human().week_plans[14];
    EXPECT_NE(list->items[14].find("\t" + std::to_string(current.first_average) + "\t" + std::to_string(current.second_average) + "\t"),
              std::string::npos);
    // The manager's record keeps the average in one byte, so the value of the entry is narrowed
    // before comparing.
    EXPECT_EQ(rig.manager().week_plan(14).values[1], static_cast<std::uint8_t>(current.first_average));
    // The plan player of the club is selected among the players.
    const auto* players = rig.template widget<widget::Combo>(lt::kPlanPlayer);
    ASSERT_NE(players, nullptr);
    ASSERT_TRUE(players->selected.has_value());
    // Entry 0 of the combo is the choice of no player. Entry n therefore belongs to player_ids()[n
    // - 1], and the entry must be at least 1 before subtracting.
    ASSERT_GE(*players->selected, 1u);
    EXPECT_EQ(rig.screen.player_ids().at(*players->selected - 1), demo::kDemoPlanPlayer);
    const auto* options = rig.template widget<widget::Combo>(lt::kPlanOption);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->items.size(), 6u);
}

// The trainer's text titles the current week in the record's 29 characters, each one byte there,
// so an umlaut on the edge is kept whole rather than split.
TEST(LongTermTraining, TheTrainersTitleIsCutInCharactersNotInBytes) {
    // A copy of the demo plan is changed, and only this rig is built from it.
    testkit::GameInstallationPlan installation = testkit::demo_game();
    bool replaced = false;
    for (testkit::RchText& text : installation.texts) {
        if (text.number != 4231) continue;
        text.text = testkit::file_text("Der Trainer plant Übungen für %d Einheiten an %d Tagen");
        replaced = true;
    }
    // Without this check a renumbered text would leave the old trainer's text in place, and the
    // comparisons below would fail for a misleading reason.
    ASSERT_TRUE(replaced);
    PlanRig<lt::LongTermTrainingScreen> rig(lt::kDialog, testkit::kSavedDay, installation);
    ASSERT_TRUE(rig.game);
    const std::size_t week = testkit::kSavedDay / 7;
    // An empty entry makes sure that neither a program nor an older title names the week.
    rig.human().week_plans[week] = WeekPlan{};
    // The trainer chooses the program: 12 units on 5 days, with a share of the areas.
    ClubOverview& club = rig.club();
    club.has_training_ref = true;
    club.extra_word_10244 = 1;
    club.extra_bytes_10246 = {5, 0, 12, 0};
    club.extra_bytes_10250[0] = 40;
    rig.open();
    const auto* list = rig.template widget<widget::List>(lt::kWeekList);
    ASSERT_NE(list, nullptr);
    // The row begins with the visible week number and a tab, so the text must be found right after
    // the number: for week 14 that is position 2, behind "15". The row still goes on after "für",
    // unlike the stored title.
    ASSERT_EQ(list->items.at(week).find("\tDer Trainer plant Übungen für "), std::to_string(week + 1).size());
    // The title has 29 characters but 31 bytes in UTF-8, as both umlauts take two. A cut after 29
    // bytes would fall inside the "ü" of "für".
    EXPECT_EQ(rig.human().week_plans[week].first_text, "Der Trainer plant Übungen für");
    EXPECT_EQ(rig.manager().week_plan(static_cast<int>(week)).name, "Der Trainer plant Übungen für");
}

// 350 / 7 is week 50 and 50 / 25 is page 2, whose rows are weeks 50 to 74, shown as 51 to 75.
TEST(LongTermTraining, Day350OpensTheThirdPageOfEmptyWeeks) {
    PlanRig<lt::LongTermTrainingScreen> rig(lt::kDialog, 350);
    ASSERT_TRUE(rig.game);
    rig.open();
    EXPECT_EQ(rig.screen.page(), 2u);
    const auto* list = rig.template widget<widget::List>(lt::kWeekList);
    ASSERT_NE(list, nullptr);
    // An empty week keeps all its cells: no text, a dash and two averages of 0.
    EXPECT_EQ(list->items.front(), "51\t\t\t-\t0\t0\t");
    EXPECT_EQ(list->items.back().substr(0, 3), "75\t");
    EXPECT_EQ(list->row_values.front(), 50u);
    EXPECT_EQ(list->selected, std::optional<std::size_t>(0));  // week 51, the one of today
    EXPECT_EQ(rig.template widget<widget::Options>(lt::kPageSwitch)->selected, 2);
}

// Programs 101 and 102 cannot be replaced from the program list. The choice brings message 3606,
// the plan stays as it was, and the selection does not move on as it does after an accepted
// program.
TEST(LongTermTraining, AWeekOfASpecialProgramRefusesAChoice) {
    for (const std::uint64_t special : {101u, 102u}) {
        PlanRig<lt::LongTermTrainingScreen> rig(lt::kDialog);
        ASSERT_TRUE(rig.game);
        rig.human().week_plans[14].template_number = special;
        rig.open();
        const auto before = rig.programs();
        EXPECT_EQ(rig.item(lt::kPrograms, 1), plan_open_of(380, args::Text{3606}));
        EXPECT_EQ(rig.programs(), before);
        EXPECT_EQ(rig.screen.selected_week(), 14u);
        // The group is reset to no mark, so the refused program does not look chosen.
        EXPECT_EQ(rig.template widget<widget::Options>(lt::kPrograms)->selected, -1);
    }
}

// A week that is done can be neither selected nor given a player, even when its row is held down.
// The view may have marked the row already, so the screen has to set the list back to week 14.
TEST(LongTermTraining, ALockedWeekIsNotSelectedAndDoesNotOpenThePlayerChoice) {
    PlanRig<lt::LongTermTrainingScreen> rig(lt::kDialog);
    ASSERT_TRUE(rig.game);
    rig.human().week_plans[20].done = true;
    rig.open();
    EXPECT_EQ(rig.row(lt::kWeekList, 20, true), Transition{transition::Stay{}});
    EXPECT_EQ(rig.screen.selected_week(), 14u);
    EXPECT_EQ(rig.template widget<widget::List>(lt::kWeekList)->selected, std::optional<std::size_t>(14));
    // A free week is selected; held down it asks for the week's player.
    EXPECT_EQ(rig.row(lt::kWeekList, 21), Transition{transition::Stay{}});
    EXPECT_EQ(rig.screen.selected_week(), 21u);
    // Holding a row selects the week and opens the player choice in one step, so the answer below
    // goes to week 22 and not to week 21.
    EXPECT_EQ(rig.row(lt::kWeekList, 22, true), plan_open_of(281));
    EXPECT_EQ(rig.returned(answer::Choice{demo::kDemoCareerFirst}), Transition{transition::Stay{}});
    EXPECT_EQ(rig.human().week_plans[22].player, demo::kDemoCareerFirst);
    // The player is written to the human's plan and to the manager's record; the two must agree.
    EXPECT_EQ(static_cast<std::uint16_t>(rig.manager().week_plan(22).second), demo::kDemoCareerFirst);
}

// After a program is set, the selection goes to the following week and turns the page when needed,
// as from week 24 to 25. After week 49 it goes back: on day 70, in week 10, to week 25, and on day
// 210, in week 30, to the current week 30.
TEST(LongTermTraining, AProgramMovesTheSelectionOn) {
    struct Case {
        std::uint64_t day;
        std::uint64_t week;
        std::uint64_t next;
        std::uint64_t page;
    };
    for (const Case c : {Case{70, 49, 25, 1}, Case{210, 49, 30, 1}, Case{70, 12, 13, 0}, Case{70, 24, 25, 1}}) {
        SCOPED_TRACE(c.week);
        PlanRig<lt::LongTermTrainingScreen> rig(lt::kDialog, c.day);
        ASSERT_TRUE(rig.game);
        rig.open();
        // Rows are counted within a page. Week 49 is row 49 % 25 = 24 of page 1, so that page must
        // be shown before the row is chosen.
        if (c.week >= 25) rig.item(lt::kPageSwitch, 1);
        rig.row(lt::kWeekList, c.week % 25);
        ASSERT_EQ(rig.screen.selected_week(), c.week);
        rig.item(lt::kPrograms, 2);
        // Programs are numbered from 1 and the items from 0, so item 2 stores 3.
        EXPECT_EQ(rig.human().week_plans[c.week].template_number, 3u);
        EXPECT_EQ(rig.screen.selected_week(), c.next);
        EXPECT_EQ(rig.screen.page(), c.page);
    }
}

TEST(LongTermTraining, AProgramLaysItsWeekIntoTheScheduleOnlyWithinSixWeeks) {
    PlanRig<lt::LongTermTrainingScreen> rig(lt::kDialog, 100);  // day 2 of week 14
    ASSERT_TRUE(rig.game);
    rig.open();
    // Copies, taken before the first choice, because the screen changes the club's week in place.
    const auto week = rig.club().training_week;
    const auto units = rig.human().plan_templates[1].settings;
    rig.item(lt::kPrograms, 1);  // week 14, the current one
    auto expected = week;
    // A week has 21 units, three a day. On day 2 the first two days are over, so units 0 to 5 keep
    // their old values and only 6 to 20 come from the program.
    for (std::size_t i = 6; i < 21; ++i) expected[0][i] = units[i];
    EXPECT_EQ(rig.club().training_week, expected);
    // The row must be chosen anew, as setting the program of week 14 moved the selection to the
    // next week. Week 20 is 20 - 14 = 6 weeks ahead and already too far for the schedule.
    rig.row(lt::kWeekList, 20);  // six weeks ahead: the plan only
    rig.item(lt::kPrograms, 1);
    EXPECT_EQ(rig.human().week_plans[20].template_number, 2u);
    EXPECT_EQ(rig.club().training_week, expected);
}

// Each free week from the current one to week 49 takes one draw; the draw and the trainer's skill
// together give its program. Week 30 already has a program, so it is left alone and takes no draw.
TEST(LongTermTraining, FillingTheFreeWeeksDrawsFirstThenSetsEachWeek) {
    PlanRig<lt::LongTermTrainingScreen> rig(lt::kDialog);
    ASSERT_TRUE(rig.game);
    rig.human().week_plans[30].template_number = 1;
    rig.open();
    // The log is shared by the whole program: it is switched on just before the click and off
    // after the entries are taken, so that no other draws get in.
    DrawLog::set_recording(true);
    EXPECT_EQ(rig.click(lt::kFillButton), Transition{transition::Stay{}});
    const std::vector<DrawEntry> draws = DrawLog::take();
    DrawLog::set_recording(false);
    // Weeks 14 to 49 are 36 weeks, less week 30.
    ASSERT_EQ(draws.size(), 35u);  // weeks 14..49 without week 30
    const auto skill = rig.state.world->persons.at(static_cast<std::size_t>(rig.team().training_ref())).training_byte();
    // Runs over the draws and not the weeks, so it stands still at week 30; draws[k] then still
    // belongs to week w.
    std::size_t k = 0;
    bool high = false;
    for (std::uint64_t w = 14; w <= 49; ++w) {
        if (w == 30) {
            EXPECT_EQ(rig.human().week_plans[w].template_number, 1u);
            continue;
        }
        SCOPED_TRACE(w);
        EXPECT_EQ(draws[k].n, 110u);
        const std::uint8_t level = training::level_for(rig.game->base()->rules.training, skill, static_cast<std::uint8_t>(draws[k].result));
        // Levels count from 0, program numbers from 1 with 0 meaning no program, hence the added
        // 1.
        EXPECT_EQ(rig.human().week_plans[w].template_number, level + 1u);
        // Results above 99 lead to program 2 whatever the skill is.
        if (draws[k].result > 99) {
            high = true;
            EXPECT_EQ(rig.human().week_plans[w].template_number, 2u);
        }
        ++k;
    }
    // Guards the seed: without at least one high draw in this run, the branch above would pass
    // without having checked anything.
    EXPECT_TRUE(high) << "no draw above 99 in this run";
}

TEST(LongTermTraining, FillingWithAnUnknownSkillOrPastTheSeasonOrWithoutATrainer) {
    {
        PlanRig<lt::LongTermTrainingScreen> rig(lt::kDialog);
        ASSERT_TRUE(rig.game);
        Person& trainer = rig.state.world->persons.at(static_cast<std::size_t>(rig.team().training_ref()));
        // Written before open() and the click, so the filling works with a skill of 200, beyond
        // the level table.
        trainer.put_at<records::U8>(6, 200, "test");
        rig.open();
        DrawLog::set_recording(true);
        rig.click(lt::kFillButton);
        const std::vector<DrawEntry> draws = DrawLog::take();
        DrawLog::set_recording(false);
        // No week has a program beforehand here, so all 36 take a draw and draws[w - 14] belongs
        // to week w.
        ASSERT_EQ(draws.size(), 36u);
        // Past the level table every week gets the first program, but for a draw above 99.
        for (std::uint64_t w = 14; w <= 49; ++w) {
            EXPECT_EQ(rig.human().week_plans[w].template_number, draws[w - 14].result > 99 ? 2u : 1u) << w;
        }
    }
    {
        // Day 350 is in week 50, after the last week that is filled. The button then makes no draw
        // at all, so the later course of the random numbers does not change either.
        PlanRig<lt::LongTermTrainingScreen> rig(lt::kDialog, 350);
        ASSERT_TRUE(rig.game);
        rig.open();
        const auto before = rig.programs();
        DrawLog::set_recording(true);
        rig.click(lt::kFillButton);
        EXPECT_TRUE(DrawLog::take().empty());
        DrawLog::set_recording(false);
        EXPECT_EQ(rig.programs(), before);
    }
    {
        PlanRig<lt::LongTermTrainingScreen> rig(lt::kDialog);
        ASSERT_TRUE(rig.game);
        // Without a trainer both buttons bring message 3131 instead of their action.
        rig.club().has_training_ref = false;
        rig.open();
        const auto before = rig.programs();
        EXPECT_EQ(rig.click(lt::kFillButton), plan_open_of(380, args::Text{3131}));
        EXPECT_EQ(rig.click(lt::kSettingsButton), plan_open_of(380, args::Text{3131}));
        EXPECT_EQ(rig.programs(), before);
    }
}

// Clearing spares the current week and begins with the one after it: on day 98, in week 14, weeks
// 15 and later are cleared. From day 343 on, the start of week 49, the action asks as usual but
// changes nothing.
TEST(LongTermTraining, ClearingTheRestOfThePlan) {
    for (const std::uint64_t day : {98u, 343u}) {
        SCOPED_TRACE(day);
        PlanRig<lt::LongTermTrainingScreen> rig(lt::kDialog, day);
        ASSERT_TRUE(rig.game);
        // Every week gets a program first, so that a cleared week, now 0, can be told from an
        // untouched one.
        for (WeekPlan& w : rig.human().week_plans) w.template_number = 3;
        rig.open();
        EXPECT_EQ(rig.item(lt::kFileActions, 5), plan_open_of(384, args::Text{3885}));
        // The plan is changed by the answer to the question, not by the item itself.
        EXPECT_EQ(rig.returned(answer::Done{}), Transition{transition::Stay{}});
        const auto programs = rig.programs();
        for (std::uint64_t w = 0; w < programs.size(); ++w) {
            const bool cleared = day <= 342 && w > day / 7;
            EXPECT_EQ(programs[w], cleared ? 0u : 3u) << w;
        }
    }
}

// An action runs in two steps kept by the screen: first the question, then after Done the file
// dialog 506. Items 0 and 3 save, 1 and 4 load; 3 and 4 concern the whole plan.
TEST(LongTermTraining, FileActionsAskThenOpenThePlanFiles) {
    PlanRig<lt::LongTermTrainingScreen> rig(lt::kDialog);
    ASSERT_TRUE(rig.game);
    rig.open();
    struct Case {
        std::size_t item;
        std::uint16_t question;
        bool flag;
        bool save;
        bool plan;
    };
    for (const Case c : {Case{0, 241, false, true, false}, Case{1, 242, false, false, false}, Case{3, 241, true, true, true},
                         Case{4, 242, true, false, true}}) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(rig.item(lt::kFileActions, c.item), plan_open_of(c.question, args::TrainingFlag{c.flag}));
        // The two flags say whether to save and whether the plan is meant. Item 3 gives true and
        // true, item 1 false and false.
        EXPECT_EQ(rig.returned(answer::Done{}), plan_open_of(506, args::TwoFlags{c.save, c.plan}));
        // This Done comes from the file dialog and ends the action; it must not open dialog 506
        // again.
        EXPECT_EQ(rig.returned(answer::Done{}), Transition{transition::Stay{}});
    }
    // A cancelled question ends the action.
    rig.item(lt::kFileActions, 0);
    EXPECT_EQ(rig.returned(answer::Cancel{}), Transition{transition::Stay{}});
    // Nothing is pending after Cancel, so a later Done has no effect.
    EXPECT_EQ(rig.returned(answer::Done{}), Transition{transition::Stay{}});
    // The reset takes the default programs at once.
    EXPECT_EQ(rig.item(lt::kFileActions, 2), plan_open_of(243, args::TrainingFlag{false}));
    // The reset has no second step: the programs are replaced as soon as the question is answered.
    rig.returned(answer::Done{});
    const auto defaults = training::default_programs(rig.game->base()->rules.training);
    ASSERT_EQ(rig.human().plan_templates.size(), defaults.size());
    EXPECT_EQ(rig.human().plan_templates[0].settings, defaults[0].units);
}

// Each choice goes to the open game and to the saved record in the same step, without waiting for
// the player to leave the screen.
TEST(LongTermTraining, PlanChoicesAreWrittenAtOnce) {
    PlanRig<lt::LongTermTrainingScreen> rig(lt::kDialog);
    ASSERT_TRUE(rig.game);
    rig.open();
    // Sets the starting value in the view, so that the single step has a known result whatever the
    // demo game holds.
    rig.template widget<widget::Spin>(lt::kFirstLevel + 1)->value = 3;
    rig.send(ev::Step{rig.at(lt::kFirstLevel + 1), 1});  // 3 + 1
    EXPECT_EQ(rig.human().settings[2], 4);
    // The level written to settings[2] lies at byte 5291 of the manager's record, and the option
    // in settings[0] at byte 5288.
    EXPECT_EQ(rig.manager().get_at<records::U8>(5291, "test"), 4);
    // The combo is unfolded first, as its rows can be chosen only while the list is open.
    rig.send(ev::ComboToggle{rig.at(lt::kPlanOption)});
    rig.row(lt::kPlanOption, 3);
    EXPECT_EQ(rig.human().settings[0], 3);
    EXPECT_EQ(rig.manager().get_at<records::U8>(5288, "test"), 3);
    rig.send(ev::ComboToggle{rig.at(lt::kPlanPlayer)});
    rig.row(lt::kPlanPlayer, 0);
    EXPECT_EQ(rig.club().extra_word_10260, 0);
    // Slots of extras count from 1, the vector from 0.
    const Extra& extra = rig.state.world->extras.at(rig.team().extra_slot() - 1u);
    EXPECT_EQ(extra.get_at<records::U16>(10260, "test"), 0);
}

// The switch is a two-state button: picture 1 stands for on (bit 15 of the tactics word clear).
TEST(LongTermTraining, LeavingThroughTheBarWritesTheSwitchAndThePlanPlayer) {
    // The presses are functions of the control's position, which is known only once the rig
    // exists. The lambdas capture nothing and so convert to plain function pointers.
    struct Case {
        const char* what;
        bool bit_set;
        std::vector<UiEvent (*)(std::size_t)> presses;
        bool bit_after;
    };
    const std::vector<Case> cases = {
        {"left untouched with the bit clear", false, {}, false},
        {"left untouched with the bit set", true, {}, true},
        {"a click", false, {[](std::size_t at) { return UiEvent{ev::Click{at}}; }}, true},
        {"a secondary click", true,
         {[](std::size_t at) { return UiEvent{ev::SecondaryClick{element::Control{at}}}; }}, false},
        {"clicked twice", true,
         {[](std::size_t at) { return UiEvent{ev::Click{at}}; }, [](std::size_t at) { return UiEvent{ev::Click{at}}; }},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlanRig<lt::LongTermTrainingScreen> rig(lt::kDialog);
        ASSERT_TRUE(rig.game);
        TacticsSettings settings = TacticsSettings::from_bytes(rig.club().settings);
        // Sets or clears bit 15 and leaves the other 15 bits of the demo game's word as they are.
        settings.option_word = static_cast<std::uint16_t>(c.bit_set ? settings.option_word | 0x8000 : settings.option_word & 0x7FFF);
        rig.club().settings = settings.to_bytes();
        // The club's settings and the team record are given the same word before opening; the word
        // read next is the base for both comparisons below.
        settings.store_into_team(rig.team());
        const std::uint16_t word = rig.team().formation_code();
        rig.open();
        const auto* button = rig.template widget<widget::Button>(lt::kSwitch);
        ASSERT_NE(button, nullptr);
        // The picture is the reverse of the bit: index 0 with the bit set, index 1 with it clear.
        EXPECT_EQ(button->picture_index, c.bit_set ? 0u : 1u);
        // One press flips the switch whichever mouse button is used, and two presses bring it
        // back.
        for (const auto press : c.presses) rig.send(press(rig.at(lt::kSwitch)));
        EXPECT_EQ(button->picture_index, c.bit_after ? 0u : 1u);
        EXPECT_EQ(rig.team().formation_code(), word);  // nothing is written while the screen is open
        // Changed after open() in the club's data only, so the value found in the extra record
        // below can only have been written on leaving.
        rig.club().extra_word_10260 = demo::kDemoCareerSecond;
        const Transition left = rig.item(screens::hub::kNavigationBarId, 0);
        ASSERT_FALSE(std::holds_alternative<transition::Stay>(left));
        // Leaving may change bit 15 alone; the rest of the word must come through unharmed.
        EXPECT_EQ(rig.team().formation_code(), static_cast<std::uint16_t>(c.bit_after ? word | 0x8000 : word & 0x7FFF));
        const Extra& extra = rig.state.world->extras.at(rig.team().extra_slot() - 1u);
        EXPECT_EQ(extra.get_at<records::U16>(10260, "test"), demo::kDemoCareerSecond);
    }
}

// ---------------------------------------------------------------------------------------------
// The individual training.

std::vector<std::uint16_t> plan_squad_players(const ClubOverview& club) {
    // The ids keep the order of the squad, so position k here is squad row k.
    std::vector<std::uint16_t> ids;
    for (const PlayerContractView& row : club.squad_contracts) ids.push_back(row.person_link);
    return ids;
}

// Returns the plan held for a player, or null when he has none. The pointer goes into the club's
// plan slots and is good only as long as they are not rebuilt.
const training::IndividualPlan* plan_slot_of(const ClubOverview& club, std::uint16_t player) {
    for (const auto& plan : club.plan_slots) {
        if (plan.player == player) return &plan;
    }
    return nullptr;
}

TEST(IndividualTraining, OpenGivesEverySquadPlayerAPlanAndStoresThem) {
    PlanRig<ind::IndividualTrainingScreen> rig(ind::kDialog);
    ASSERT_TRUE(rig.game);
    rig.open();
    const ClubOverview& club = rig.club();
    for (const std::uint16_t p : plan_squad_players(club)) EXPECT_NE(plan_slot_of(club, p), nullptr) << p;
    // The plan kept from before stays as it was.
    const auto* kept = plan_slot_of(club, demo::kDemoTalkPlayer);
    // The demo game already has a plan for this player. Opening must add only the missing plans
    // and not put defaults over his focus 3 and his mark.
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->focus, 3);
    EXPECT_TRUE(kept->flag_a);
    const IndividualStore& store = rig.state.world->individual_stores.at(rig.team().extra_slot() - 1u);
    for (std::size_t k = 0; k < club.plan_slots.size(); ++k) {
        std::array<std::uint8_t, training::kStoredPlanSize> bytes{};
        // The store holds the plans one after the other, 48 bytes apart: plan 2 begins at byte 96.
        // Reading the bytes back and decoding them shows that slot and store agree.
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = store.get_at<records::U8>(static_cast<std::int64_t>(48 * k + i), "test");
        EXPECT_EQ(training::decode_plan(bytes), club.plan_slots[k]) << k;
    }
    const auto* list = rig.template widget<widget::List>(ind::kSquadList);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->items.size(), club.squad.size());
    EXPECT_TRUE(list->cell_targets);
}

// The number cell shows "?" while bit 0x40 of the player's byte 593 hides his number; a shirt
// number of 0 is shown as it is.
TEST(IndividualTraining, TheNumberCellFollowsTheHiddenNumberBit) {
    PlanRig<ind::IndividualTrainingScreen> rig(ind::kDialog);
    ASSERT_TRUE(rig.game);
    ClubOverview& club = rig.club();
    ASSERT_GE(club.squad.size(), 2u);
    club.squad[0].shirt_number = 7;
    club.squad[1].shirt_number = 0;
    // The squad and its contracts run in parallel: the shirt number is in squad[k], the link to
    // the player's record in squad_contracts[k].
    Player& hidden = rig.state.world->players[club.squad_contracts[0].person_link];
    // Only bit 0x40 is touched here and below, since the byte carries other bits too.
    hidden.set_bits_593(static_cast<std::uint8_t>(hidden.bits_593() | 0x40));
    Player& shown = rig.state.world->players[club.squad_contracts[1].person_link];
    shown.set_bits_593(static_cast<std::uint8_t>(shown.bits_593() & ~0x40));
    rig.open();
    const auto* list = rig.template widget<widget::List>(ind::kSquadList);
    ASSERT_NE(list, nullptr);
    const auto number_cell = [&](std::uint64_t k) {
        // The list may show the players in another order than the squad, so the row is found
        // through its value, the squad index.
        const auto at = std::find(list->row_values.begin(), list->row_values.end(), k);
        EXPECT_NE(at, list->row_values.end());
        std::string row = list->items.at(static_cast<std::size_t>(at - list->row_values.begin()));
        // Drops four cells, each with its tab; what then stands before the next tab is the fifth
        // cell, the number.
        for (int cell = 0; cell < 4; ++cell) row.erase(0, row.find('\t') + 1);
        return row.substr(0, row.find('\t'));
    };
    EXPECT_EQ(number_cell(0), "?");
    EXPECT_EQ(number_cell(1), "0");
}

TEST(IndividualTraining, MoreThanFortyPlayersKeepFortyPlans) {
    PlanRig<ind::IndividualTrainingScreen> rig(ind::kDialog);
    ASSERT_TRUE(rig.game);
    ClubOverview& club = rig.club();
    ASSERT_FALSE(club.squad.empty());
    // Copies of the first player under new numbers fill the squad to 45.
    for (std::uint16_t p = 1000; club.squad_contracts.size() < 45; ++p) {
        // The three vectors are read by the same index and have to grow together. The values may
        // be empty in the demo game, in which case a default entry is added.
        club.squad.push_back(club.squad[0]);
        club.squad_values.push_back(club.squad_values.empty() ? LineupPlayer{} : club.squad_values[0]);
        club.squad_contracts.push_back(club.squad_contracts[0]);
        // The copy needs an id of its own, or it would share the plan of the first player.
        club.squad_contracts.back().person_link = p;
    }
    rig.open();
    ASSERT_EQ(club.plan_slots.size(), 40u);
    const auto ids = plan_squad_players(club);
    // The first 40 players in squad order get the plans; rows 40 to 44 go without.
    for (std::size_t k = 0; k < ids.size(); ++k) EXPECT_EQ(plan_slot_of(club, ids[k]) != nullptr, k < 40) << k;
}

// No days out gives class 3, the tested 3 and 6 days give 2, and from 7 days on it is 0. The
// status bit 16 gives 0 even with only 2 days.
TEST(IndividualTraining, DefaultClassesFromDaysOutAndTheStatusBit) {
    PlanRig<ind::IndividualTrainingScreen> rig(ind::kDialog);
    ASSERT_TRUE(rig.game);
    ClubOverview& club = rig.club();
    struct Case {
        std::int32_t days;
        bool bit;
        std::uint16_t expected;
    };
    for (const Case c : {Case{0, false, 3}, Case{3, false, 2}, Case{6, false, 2}, Case{7, false, 0}, Case{2, true, 0}}) {
        SCOPED_TRACE(c.days);
        club.squad_contracts[0].days_until_442 = c.days;
        Player& player = rig.state.world->players[club.squad_contracts[0].person_link];
        player.set_bits_587(static_cast<std::uint8_t>(c.bit ? 16 : 0));
        EXPECT_EQ(ind::default_plan(rig.state, club, 0).state, c.expected);
    }
    // An index past the end of the squad is allowed and gives class 3.
    EXPECT_EQ(ind::default_plan(rig.state, club, club.squad_contracts.size()).state, 3);
}

TEST(IndividualTraining, AWeekOutHasClassZeroWhateverTheClickAndTheSwitches) {
    PlanRig<ind::IndividualTrainingScreen> rig(ind::kDialog);
    ASSERT_TRUE(rig.game);
    // Nine days is above the limit of a week, so the class has to stay 0 through everything that
    // follows.
    rig.club().squad_contracts[0].days_until_442 = 9;
    const std::uint16_t p = rig.club().squad_contracts[0].person_link;
    rig.open();
    // Finds the list row that stands for squad index 0, as rows and squad need not have the same
    // order.
    const auto row_of = [&]() {
        const auto* list = rig.template widget<widget::List>(ind::kSquadList);
        const auto at = std::find(list->row_values.begin(), list->row_values.end(), 0u);
        return static_cast<std::size_t>(at - list->row_values.begin());
    };
    // Cell 8 is the one that changes the class of a player who can train.
    rig.send(ev::RowCell{rig.at(ind::kSquadList), row_of(), 8});
    EXPECT_EQ(plan_slot_of(rig.club(), p)->state, 0);
    rig.click(ind::kFirstSwitch + 1);
    rig.click(ind::kFirstSwitch + 2);
    EXPECT_EQ(plan_slot_of(rig.club(), p)->state, 0);
    // The class is also kept in the player's own record and must agree with the slot there.
    EXPECT_EQ(rig.state.world->players[p].value_812(), 0);
}

// A switch has three states and wraps round both ways: from 0 a secondary click leads to 2 and
// then to 1, and three clicks lead back to 0.
TEST(IndividualTraining, SwitchesStepBothWaysAndRewriteTheClasses) {
    PlanRig<ind::IndividualTrainingScreen> rig(ind::kDialog);
    ASSERT_TRUE(rig.game);
    rig.open();
    rig.send(ev::SecondaryClick{element::Control{rig.at(ind::kFirstSwitch)}});
    EXPECT_EQ(rig.screen.switches()[0], 2);
    rig.send(ev::SecondaryClick{element::Control{rig.at(ind::kFirstSwitch)}});
    EXPECT_EQ(rig.screen.switches()[0], 1);
    rig.click(ind::kFirstSwitch + 3);
    rig.click(ind::kFirstSwitch + 3);
    rig.click(ind::kFirstSwitch + 3);
    EXPECT_EQ(rig.screen.switches()[3], 0);
    rig.click(ind::kFirstSwitch + 2);
    // Each switch takes two bits, the first one lowest. Switch 0 at 1 gives 1 and switch 2 at 1
    // gives 1 << 4, together 17; switch 3 is back at 0 and adds nothing.
    EXPECT_EQ(rig.club().training_byte, 1 | 1 << 4);
    EXPECT_EQ(rig.team().get_at<records::U8>(175, "test"), 1 | 1 << 4);
    // Every squad player's class is the one the switches give, in his slot and his record.
    const ClubOverview& club = rig.club();
    // Checks the whole squad, because one switch changes the classes of many players at once and
    // slot and record are written separately.
    for (std::size_t k = 0; k < club.squad_contracts.size(); ++k) {
        const std::uint16_t p = club.squad_contracts[k].person_link;
        const auto* plan = plan_slot_of(club, p);
        ASSERT_NE(plan, nullptr);
        EXPECT_EQ(rig.state.world->players[p].value_812(), plan->state) << p;
    }
}

TEST(IndividualTraining, MarksFlipAndReachTheStore) {
    PlanRig<ind::IndividualTrainingScreen> rig(ind::kDialog);
    ASSERT_TRUE(rig.game);
    rig.open();
    const auto* list = rig.template widget<widget::List>(ind::kSquadList);
    // The row value is the squad index, and the contract at that index leads to the player's id.
    const std::uint16_t p = rig.club().squad_contracts.at(list->row_values.at(0)).person_link;
    // Read before the click, so the checks hold whichever way the demo game has the mark.
    const bool a = plan_slot_of(rig.club(), p)->flag_a;
    rig.send(ev::RowCell{rig.at(ind::kSquadList), 0, 10});
    EXPECT_EQ(plan_slot_of(rig.club(), p)->flag_a, !a);
    // The mark is the last cell of the row, so a set one makes the text end in "X".
    EXPECT_EQ(rig.template widget<widget::List>(ind::kSquadList)->items[0].back() == 'X', !a);
    rig.send(ev::RowCell{rig.at(ind::kSquadList), 0, 9});
    EXPECT_TRUE(plan_slot_of(rig.club(), p)->flag_b != false);
    const IndividualStore& store = rig.state.world->individual_stores.at(rig.team().extra_slot() - 1u);
    bool found = false;
    for (std::size_t k = 0; k < 40; ++k) {
        // A stored plan begins with the player's id, which is how his place among the 40 is found.
        if (store.get_at<records::U16>(static_cast<std::int64_t>(48 * k), "test") != p) continue;
        found = true;
        // In a stored plan the two marks are 16-bit words at 20 and 22; for the plan at k = 1 that
        // is bytes 68 and 70.
        EXPECT_EQ(store.get_at<records::U16>(static_cast<std::int64_t>(48 * k + 20), "test"), a ? 0 : 1);
        EXPECT_EQ(store.get_at<records::U16>(static_cast<std::int64_t>(48 * k + 22), "test"), 1);
    }
    EXPECT_TRUE(found);
}

TEST(IndividualTraining, TheFocusChooserAnswerBecomesThePlansFocus) {
    PlanRig<ind::IndividualTrainingScreen> rig(ind::kDialog);
    ASSERT_TRUE(rig.game);
    rig.open();
    const auto* list = rig.template widget<widget::List>(ind::kSquadList);
    const std::size_t k = list->row_values.at(1);
    const std::uint16_t p = rig.club().squad_contracts.at(k).person_link;
    // The chooser is given the player's id, not his row. Its answer carries only the area, so the
    // screen has to remember whose focus was asked for.
    EXPECT_EQ(rig.send(ev::RowCell{rig.at(ind::kSquadList), 1, 0}), plan_open_of(ind::kFocusDialog, args::Number{p}));
    EXPECT_EQ(rig.returned(answer::Choice{5}), Transition{transition::Stay{}});
    EXPECT_EQ(plan_slot_of(rig.club(), p)->focus, 5);
    // A cancelled chooser changes nothing.
    rig.send(ev::RowCell{rig.at(ind::kSquadList), 1, 2});
    rig.returned(answer::Cancel{});
    EXPECT_EQ(plan_slot_of(rig.club(), p)->focus, 5);
}

TEST(IndividualTraining, TheCareerButtonNeedsTheHonoursWord) {
    for (const std::uint16_t word : {1, 0, 2}) {
        PlanRig<ind::IndividualTrainingScreen> rig(ind::kDialog);
        ASSERT_TRUE(rig.game);
        // Set before open(), which decides from it whether the button is active.
        rig.manager().set_honours_flag(word);
        rig.open();
        const auto* button = rig.template widget<widget::Button>(ind::kCareerButton);
        ASSERT_NE(button, nullptr);
        // Only the value 1 opens the career; 2 counts as little as 0 does.
        EXPECT_EQ(button->inactive, word != 1);
        EXPECT_EQ(rig.click(ind::kCareerButton), word == 1 ? plan_open_of(career::kDialog) : Transition{transition::Stay{}});
    }
}

TEST(IndividualTraining, TheInfoPopupOpensThePlayerPages) {
    PlanRig<ind::IndividualTrainingScreen> rig(ind::kDialog);
    ASSERT_TRUE(rig.game);
    rig.open();
    const auto* list = rig.template widget<widget::List>(ind::kSquadList);
    const std::uint64_t k = list->row_values.at(2);
    rig.send(ev::SecondaryClick{element::Row{rig.at(ind::kSquadList), 2}});
    // In the middle of row 2 of the list at (10, 30)-(630, 370) with rows of 14 pixels.
    EXPECT_EQ(rig.template widget<widget::PopupList>(ind::kPopupId)->position, std::make_pair(320.0f, 66.0f));
    // These pages take the squad index and not the player's id.
    EXPECT_EQ(rig.item(ind::kPopupId, 0), plan_open_of(399, args::PersonRef{k}));
    // A page can answer with the number of another page. The screen then opens that one for the
    // same player, so it must still know him after the first page has closed.
    EXPECT_EQ(rig.returned(answer::Switch{400}), plan_open_of(400, args::PersonRef{k}));
    EXPECT_EQ(rig.returned(answer::Done{}), Transition{transition::Stay{}});
}

using FocusRig = PlanRig<ind::FocusAreaScreen>;

// Gives the first squad player who is, or is not, of position class 1. The result 0 means that
// there is none.
std::uint16_t focus_player(FocusRig& rig, bool goalkeeper) {
    const ClubOverview& club = rig.club();
    for (std::size_t k = 0; k < club.squad.size(); ++k) {
        if ((club.squad[k].position_class == 1) == goalkeeper) return club.squad_contracts[k].person_link;
    }
    return 0;
}

TEST(FocusArea, AreasSortedByNameWithoutTheFirstMaskAndANoFocusRowLast) {
    for (const bool goalkeeper : {false, true}) {
        SCOPED_TRACE(goalkeeper);
        FocusRig rig(ind::kFocusDialog);
        ASSERT_TRUE(rig.game);
        const std::uint16_t p = focus_player(rig, goalkeeper);
        ASSERT_NE(p, 0);
        rig.open(args::Number{p});
        const auto* list = rig.template widget<widget::List>(ind::kAreaList);
        ASSERT_NE(list, nullptr);
        ASSERT_GE(list->items.size(), 2u);
        // A goalkeeper has fewer areas to choose from. Both limits count the empty last row.
        EXPECT_LE(list->items.size(), goalkeeper ? 10u : 17u);
        EXPECT_EQ(list->row_values.back(), ind::kNoFocusRow);
        EXPECT_EQ(list->items.back(), "");
        // Stops before the last row, which is empty and not part of the order: with 4 rows it
        // compares 0 with 1 and 1 with 2. The strict comparison also rules out two areas with the
        // same name.
        for (std::size_t r = 0; r + 2 < list->items.size(); ++r) EXPECT_LT(list->items[r], list->items[r + 1]);
        EXPECT_FALSE(list->selected.has_value());
        EXPECT_NE(rig.view.control_text(rig.at(ind::kFocusText)).find("Schwerpunkt für "), std::string::npos);
    }
}

TEST(FocusArea, OkAnswersTheChosenAreaOrCancel) {
    FocusRig rig(ind::kFocusDialog);
    ASSERT_TRUE(rig.game);
    rig.open(args::Number{focus_player(rig, false)});
    // Nothing is selected after opening, and OK then answers like Cancel.
    EXPECT_EQ(rig.click(ind::kFocusOk), Transition{transition::Close{answer::Cancel{}}});
    const auto* list = rig.template widget<widget::List>(ind::kAreaList);
    const std::size_t last = list->items.size() - 1;
    // Rows are sorted by name, so the number of the area comes from the row value and not from the
    // row's position.
    const std::uint64_t first_area = list->row_values[0];
    rig.row(ind::kAreaList, 0);
    EXPECT_EQ(rig.click(ind::kFocusOk), Transition{transition::Close{answer::Choice{first_area}}});
    rig.row(ind::kAreaList, last);
    // The empty last row is a real choice and answers 16, so a focus can be taken away again.
    EXPECT_EQ(rig.click(ind::kFocusOk), Transition{transition::Close{answer::Choice{16}}});
    // Cancel does so even with a row selected.
    EXPECT_EQ(rig.click(ind::kFocusCancel), Transition{transition::Close{answer::Cancel{}}});
}

// ---------------------------------------------------------------------------------------------
// The training rooms.

using RoomsRig = PlanRig<rooms::RoomsScreen>;

// Takes place numbers and turns them into the controls that the drop event needs.
Transition rooms_drag(RoomsRig& rig, std::size_t from, std::size_t to) {
    return rig.send(ev::Drop{element::Control{rig.at(rooms::place_control(from))}, element::Control{rig.at(rooms::place_control(to))}});
}

// The ids do not rise with the places: place 8 is 4910, place 13 is 4907 and place 14 is 4892. The
// loop makes sure that each place leads to its control and back.
TEST(TrainingRooms, PlacesAndTheirControls) {
    EXPECT_EQ(rooms::place_control(0), 4810);
    EXPECT_EQ(rooms::place_control(8), 4910);
    EXPECT_EQ(rooms::place_control(13), 4907);
    EXPECT_EQ(rooms::place_control(14), 4892);
    EXPECT_EQ(rooms::place_control(39), 4923);
    EXPECT_EQ(rooms::place_control(40), 4824);
    for (std::size_t place = 0; place < rooms::kPlaces; ++place) EXPECT_EQ(rooms::place_of_control(rooms::place_control(place)), place);
    EXPECT_EQ(rooms::place_of_control(1), std::nullopt);
}

TEST(TrainingRooms, DraggingMovesSwapsOrDoesNothing) {
    RoomsRig rig(rooms::kDialog);
    ASSERT_TRUE(rig.game);
    rig.open();
    // A copy that is changed by hand after each drag, so the screen's whole arrangement is
    // compared and not only the two places involved.
    std::vector<std::uint16_t> places = rig.screen.places();
    ASSERT_EQ(places.size(), rooms::kPlaces);
    // The id 0 marks an empty place and 0x7FFF a closed one; neither is a player. The search
    // covers the first 40 places.
    const auto first = std::find_if(places.begin(), places.begin() + 40, [](std::uint16_t id) { return id != 0 && id != 0x7FFF; });
    const auto empty = std::find(places.begin(), places.begin() + 40, std::uint16_t{0});
    ASSERT_NE(first, places.begin() + 40);
    ASSERT_NE(empty, places.begin() + 40);
    const auto a = static_cast<std::size_t>(first - places.begin());
    const auto e = static_cast<std::size_t>(empty - places.begin());

    rooms_drag(rig, e, a);  // an empty place
    EXPECT_EQ(rig.screen.places(), places);
    rig.screen.places();
    const std::uint16_t player = places[a];
    rooms_drag(rig, a, e);  // onto an empty place: moved, his place empty
    std::swap(places[a], places[e]);
    EXPECT_EQ(rig.screen.places(), places);
    // The place he left must show the text for an empty place and not keep his name.
    EXPECT_EQ(rig.view.control_text(rig.at(rooms::place_control(a))), rig.game->text(3311));
    rooms_drag(rig, e, rooms::kOutsidePlace);  // onto the outside place: swapped with it
    std::swap(places[e], places[rooms::kOutsidePlace]);
    EXPECT_EQ(rig.screen.places(), places);
    EXPECT_EQ(places[rooms::kOutsidePlace], player);
    rooms_drag(rig, rooms::kOutsidePlace, a);  // from the outside place: nothing
    EXPECT_EQ(rig.screen.places(), places);
}

// Whether the place's control carries the drag picture, and whether it is a click target.
std::pair<bool, bool> rooms_drag_and_target(RoomsRig& rig, std::size_t place) {
    // Overlays and click targets are both kept by the control's position. Counting exactly one
    // overlay also catches a picture that was added twice.
    const std::size_t index = rig.at(rooms::place_control(place));
    const bool dragged = std::count(rig.view.overlays.begin(), rig.view.overlays.end(),
                                    std::pair<std::size_t, std::uint16_t>{index, rooms::kDragPicture}) == 1;
    const auto targets = rig.view.targets(rig.d(), classic_geometry());
    const bool target = std::any_of(targets.begin(), targets.end(),
                                    [&](const InteractionTarget& t) { return t.key == TargetKey{ev::ControlClick{index}}; });
    return {dragged, target};
}

TEST(TrainingRooms, PlayersCarryTheDragPictureAndEveryPlaceTakesADrop) {
    RoomsRig rig(rooms::kDialog);
    ASSERT_TRUE(rig.game);
    rig.open();
    std::vector<std::uint16_t> places = rig.screen.places();
    ASSERT_EQ(places.size(), rooms::kPlaces);
    for (std::size_t place = 0; place < rooms::kPlaces; ++place) {
        SCOPED_TRACE(place);
        const bool player = places[place] != rooms::kEmptyPlace && places[place] != rooms::kClosedPlace;
        // Empty and closed places are targets too, though they carry no picture.
        EXPECT_EQ(rooms_drag_and_target(rig, place), std::make_pair(player, true));
    }
    // The picture moves with the player; a refresh keeps one entry per place.
    const auto a = static_cast<std::size_t>(
        std::find_if(places.begin(), places.begin() + 40, [](std::uint16_t id) { return id != 0 && id != 0x7FFF; }) - places.begin());
    const auto e = static_cast<std::size_t>(std::find(places.begin(), places.begin() + 40, std::uint16_t{0}) - places.begin());
    const std::size_t before = rig.view.overlays.size();
    rooms_drag(rig, a, e);
    EXPECT_EQ(rooms_drag_and_target(rig, a), std::make_pair(false, true));
    EXPECT_EQ(rooms_drag_and_target(rig, e), std::make_pair(true, true));
    // The old picture is taken away when the new one is added; otherwise the count would grow with
    // every drag.
    EXPECT_EQ(rig.view.overlays.size(), before);
}

TEST(TrainingRooms, ASecondaryClickOnANameOpensHisInformation) {
    RoomsRig rig(rooms::kDialog);
    ASSERT_TRUE(rig.game);
    rig.open();
    const std::vector<std::uint16_t> places = rig.screen.places();
    const auto a = static_cast<std::size_t>(
        std::find_if(places.begin(), places.begin() + 40, [](std::uint16_t id) { return id != 0 && id != 0x7FFF; }) - places.begin());
    const auto& squad = rig.club().squad_contracts;
    // The information page takes the row in the squad, so the id at the place is looked up among
    // the contracts.
    const auto row = static_cast<std::uint64_t>(
        std::find_if(squad.begin(), squad.end(), [&](const PlayerContractView& r) { return r.person_link == places[a]; }) - squad.begin());
    // A player who was not found would give the size of the squad as his row.
    ASSERT_LT(row, squad.size());
    EXPECT_EQ(rig.send(ev::SecondaryClick{element::Control{rig.at(rooms::place_control(a))}}), plan_open_of(399, args::PersonRef{row}));
    // The click also leaves the list of the whole squad in the shared state, for the page that is
    // opened.
    ASSERT_TRUE(rig.state.player_refs.has_value());
    EXPECT_EQ(rig.state.player_refs->size(), squad.size());
    // Nothing for an empty place or the outside place.
    const auto e = static_cast<std::size_t>(std::find(places.begin(), places.begin() + 40, std::uint16_t{0}) - places.begin());
    EXPECT_EQ(rig.send(ev::SecondaryClick{element::Control{rig.at(rooms::place_control(e))}}), Transition{transition::Stay{}});
    EXPECT_EQ(rig.send(ev::SecondaryClick{element::Control{rig.at(rooms::place_control(rooms::kOutsidePlace))}}),
              Transition{transition::Stay{}});
}

TEST(TrainingRooms, OkWritesTheRoomsAndWithoutAGameNothing) {
    RoomsRig rig(rooms::kDialog);
    ASSERT_TRUE(rig.game);
    rig.open();
    const std::vector<std::uint16_t> places = rig.screen.places();
    const auto a = static_cast<std::size_t>(
        std::find_if(places.begin(), places.begin() + 40, [](std::uint16_t id) { return id != 0 && id != 0x7FFF; }) - places.begin());
    const std::size_t to = 38;  // room 19
    // The place has to be empty, so that the drag is a plain move.
    ASSERT_EQ(places[to], 0);
    const std::uint16_t player = places[a];
    rooms_drag(rig, a, to);
    EXPECT_EQ(rig.click(1), Transition{transition::Close{answer::Done{}}});
    // The record stores the room and not the place: place 38 gives 19, half its number.
    EXPECT_EQ(rig.state.world->players[player].get_at<records::U8>(438, "test"), 19);

    RoomsRig empty(rooms::kDialog);
    ASSERT_TRUE(empty.game);
    // Without a game the screen still opens and closes, but it has no places and must not write
    // any room.
    empty.state.game.reset();
    // A full copy of the world, since the screen works on the shared one.
    const World before = *empty.state.world;
    empty.open();
    EXPECT_TRUE(empty.screen.places().empty());
    EXPECT_EQ(empty.click(1), Transition{transition::Close{answer::Done{}}});
    for (std::size_t p = 0; p < before.players.size(); ++p) {
        EXPECT_EQ(empty.state.world->players[p].get_at<records::U8>(438, "test"), before.players[p].get_at<records::U8>(438, "test"));
    }
}

// ---------------------------------------------------------------------------------------------
// The career.

using CareerRig = PlanRig<career::TrainingCareerScreen>;

TEST(TrainingCareer, OpenReadsTheManagersValues) {
    CareerRig rig(career::kDialog);
    ASSERT_TRUE(rig.game);
    rig.open();
    EXPECT_EQ(rig.screen.levels(), (std::array<std::uint8_t, 3>{2, 3, 1}));
    // The three levels do not share one limit; the third stops at 2.
    EXPECT_EQ(rig.template widget<widget::Spin>(career::kLevels[2])->max, 2);
    const auto* first = rig.template widget<widget::List>(career::kFirstList);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->selected.has_value());
    EXPECT_EQ(rig.screen.players()[0].at(*first->selected), demo::kDemoCareerFirst);
    // Row 0 of a list is the choice of no player and has the id 0.
    EXPECT_EQ(rig.screen.players()[0][0], 0);
}

TEST(TrainingCareer, CancelWritesNothingAndOkWritesTheLevelsAndChoices) {
    CareerRig rig(career::kDialog);
    ASSERT_TRUE(rig.game);
    rig.open();
    // A copy of the whole record, so any byte written by Cancel would show.
    const auto before = rig.manager().bytes;
    rig.template widget<widget::Spin>(career::kLevels[0])->value = 3;
    // The step takes the first level from 3 to 4, which the stored value below shows.
    rig.send(ev::Step{rig.at(career::kLevels[0]), 1});
    rig.row(career::kFirstList, 0);    // the empty choice
    rig.row(career::kSecondList, 0);   // the empty choice keeps the stored one
    EXPECT_EQ(rig.click(2), Transition{transition::Close{answer::Cancel{}}});
    EXPECT_EQ(rig.manager().bytes, before);
    // The rig has not been reopened, so the screen still holds the changes and OK now writes them.
    EXPECT_EQ(rig.click(1), Transition{transition::Close{answer::Done{}}});
    // One byte for each level, the first lowest: 4, 3 and 1 give 0x010304.
    EXPECT_EQ(rig.manager().career_training_state(), 0x010304u);
    // The two empty choices differ: in the first list it is stored as 0xFFFF, in the second it
    // leaves the stored player as he was.
    EXPECT_EQ(rig.manager().career_training_value(), 0xFFFF);
    EXPECT_EQ(rig.manager().career_training_extra(), demo::kDemoCareerSecond);
    // Another player of the second list is written.
    rig.open();
    const std::uint16_t chosen = rig.screen.players()[1].at(2);
    rig.row(career::kSecondList, 2);
    rig.click(1);
    EXPECT_EQ(rig.manager().career_training_extra(), chosen);
}

TEST(TrainingCareer, ALinkedPlayerIsNotListed) {
    CareerRig rig(career::kDialog);
    ASSERT_TRUE(rig.game);
    std::uint16_t linked = 0;
    // Leaves out the two players the demo game has chosen, because a list keeps its own choice
    // even when that player is linked. The last player that fits is taken.
    for (const PlayerContractView& row : rig.club().squad_contracts) {
        if (row.person_link != demo::kDemoCareerFirst && row.person_link != demo::kDemoCareerSecond) linked = row.person_link;
    }
    ASSERT_NE(linked, 0);
    // Any link will do; a word other than 0 at 484 makes him a linked player.
    rig.state.world->players[linked].put_at<records::U16>(484, 12, "test");
    rig.open();
    for (const auto& list : rig.screen.players()) EXPECT_EQ(std::count(list.begin(), list.end(), linked), 0);
    // One player is missing and one empty row is added, so the size equals that of the squad.
    EXPECT_EQ(rig.screen.players()[0].size(), rig.club().squad_contracts.size());  // the empty row instead
    // The list's own choice stays listed although he is linked.
    rig.state.world->players[demo::kDemoCareerFirst].put_at<records::U16>(484, 12, "test");
    rig.open();
    EXPECT_EQ(std::count(rig.screen.players()[0].begin(), rig.screen.players()[0].end(), demo::kDemoCareerFirst), 1);
    // The exception holds for the list that has him as its choice; the other list drops him like
    // any linked player.
    EXPECT_EQ(std::count(rig.screen.players()[1].begin(), rig.screen.players()[1].end(), demo::kDemoCareerFirst), 0);
}

// ---------------------------------------------------------------------------------------------
// Through the real host.

TEST(TrainingPlanScreens, TheRegistryServesThemAndTheirPatchesRun) {
    const auto registry = registry::screen_registry();
    for (std::uint16_t dialog : {345, 347, 365, 407, 403}) {
        // One registered screen may serve several dialogs, so the number is searched within each
        // entry's list.
        const auto it = std::find_if(registry.begin(), registry.end(), [&](const RegisteredScreen& r) {
            return std::find(r.dialogs.begin(), r.dialogs.end(), dialog) != r.dialogs.end();
        });
        ASSERT_NE(it, registry.end()) << dialog;
        EXPECT_NE(it->screen, nullptr) << dialog;
    }
    PlanRig<lt::LongTermTrainingScreen> rig(lt::kDialog);
    ASSERT_TRUE(rig.game);
    const auto& controls = rig.game->dialog(lt::kDialog)->controls;
    // The place in the list matters: the caption has to come first, and in the individual training
    // the popup last.
    EXPECT_EQ(controls.front().id, lt::kCaptionId);
    EXPECT_TRUE(std::none_of(controls.begin(), controls.end(), [](const DialogControl& c) { return c.id == 1; }));
    EXPECT_TRUE(std::any_of(controls.begin(), controls.end(), [](const DialogControl& c) { return c.id == screens::hub::kNavigationBarId; }));
    const auto& individual = rig.game->dialog(ind::kDialog)->controls;
    EXPECT_EQ(individual.front().id, ind::kCaptionId);
    EXPECT_EQ(individual.back().id, ind::kPopupId);
    EXPECT_EQ(rig.game->dialog(ind::kFocusDialog)->controls.front().id, ind::kFocusCaptionId);
    EXPECT_EQ(rig.game->dialog(rooms::kDialog)->controls.front().id, rooms::kCaptionId);
    EXPECT_EQ(rig.game->dialog(career::kDialog)->controls.front().id, career::kCaptionId);
    for (const auto& step : patches::patch_steps()) {
        for (std::string_view name : {"training::long_term::patch_dialog", "training::individual::patch_dialogs",
                                      "training::rooms::patch_dialog", "training::career::patch_dialog"}) {
            if (step.name == name) {
                EXPECT_TRUE(step.built) << name;
            }
        }
    }
}

TEST(TrainingPlanScreens, TheHostOpensTheSeasonPlanAndItsChildren) {
    testkit::ScratchDir scratch;
    const std::filesystem::path dir = scratch.path() / "game";
    testkit::write_game_installation(dir, testkit::demo_game());
    auto game = Game::load(dir);
    ASSERT_TRUE(game) << game.error().message;
    patches::patch_dialogs(*game);
    // One channel carries requests to the host, the other its answers back. The host gets the
    // receiving end of the first and the sending end of the second.
    auto [request_tx, request_rx] = make_channel<CycleRequest>();
    auto [answer_tx, answer_rx] = make_channel<CycleAnswer>();
    ScreenHost host(registry::screen_registry(), make_shared_state(cycle::new_play_time()),
                    CycleHostEnds{std::move(request_rx), std::move(answer_tx)});
    {
        // The lock lives only in this block. It has to be released before the host is polled, as
        // the host takes the state lock itself.
        auto state = host.lock_state();
        state->world = testkit::demo_game_world().world();
        state->game = cycle::game_state_from_world(*state->world, *game->base(), 1, 2, default_start_steps());
        state->game->day = testkit::kSavedDay;
    }
    // A send that succeeds gives a false value, so the check reads the other way round.
    ASSERT_FALSE(request_tx.send(CycleRequest{lt::kDialog, args::Plain{}}));
    // The request waits in the channel until the host is polled; only then is the screen opened.
    ASSERT_EQ(host.poll(*game), DialogAction::Show);
    // A control that is missing throws here and ends the test, unlike the rig's at().
    const auto at = [&](std::uint16_t dialog, std::uint16_t id) { return screen::control_index(*game->dialog(dialog), id).value(); };
    // The child goes on top of the season plan, so the last entry of the stack is the screen in
    // use. Closing the child brings the season plan back with its view.
    host.event(*game, ev::Click{at(lt::kDialog, lt::kRoomsButton)}, false);
    EXPECT_EQ(host.stack().back().view.dialog, rooms::kDialog);
    host.event(*game, ev::Click{at(rooms::kDialog, 1)}, false);
    EXPECT_EQ(host.stack().back().view.dialog, lt::kDialog);
    host.event(*game, ev::Click{at(lt::kDialog, lt::kPerformanceButton)}, false);
    EXPECT_EQ(host.stack().back().view.dialog, 406);
}

}  // namespace training_plan_screens_test
}  // namespace qz
