// The training week, the unit chooser, the program editor, the training settings, the
// performance overview and the talk with a player, served by the real registry in a host over
// the generated demo installation and its saved game (the club's schedule, settings, programs,
// unit counters and performance list come from there; each test changes what it needs).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qz_core/cycle/play_time.hpp"
#include "qz_core/cycle/start_menu.hpp"
#include "qz_core/cycle/start_steps.hpp"
#include "qz_core/players/training_plans.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_screens/host/host.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/registry.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/market/talk.hpp"
#include "qz_screens/screens/office/club_marks.hpp"
#include "qz_screens/screens/training/editor.hpp"
#include "qz_screens/screens/training/long_term.hpp"
#include "qz_screens/screens/training/performance.hpp"
#include "qz_screens/screens/training/settings.hpp"
#include "qz_screens/screens/training/training.hpp"
#include "support/game_installation.hpp"
#include "support/installation/training.hpp"
#include "support/scratch.hpp"

namespace qz {
namespace training_screens_test {

namespace demo = testkit::installation;
namespace tr = screens::training;

// The demo installation loaded and patched as the program does, its saved game running in a host
// with the full registry.
struct TrainingRig {
    // Members are destroyed in reverse order, so the scratch directory outlives the game loaded
    // from it, and the host goes before the game and the channel ends.
    testkit::ScratchDir scratch;
    std::optional<Game> game;
    // The test keeps the sending end for requests and the receiving end for answers; the opposite
    // ends are moved into the host when it is built.
    Sender<CycleRequest> to_host;
    Receiver<CycleAnswer> from_host;
    std::optional<ScreenHost> host;

    // A constructor cannot use the fatal ASSERT macros, so a failed load is recorded with
    // ADD_FAILURE and leaves game and host empty. Each test therefore starts with
    // ASSERT_TRUE(rig.game) before it touches the host.
    TrainingRig() {
        const std::filesystem::path dir = scratch.path() / "game";
        testkit::write_game_installation(dir, testkit::demo_game());
        auto loaded = Game::load(dir);
        if (!loaded) {
            ADD_FAILURE() << loaded.error().message;
            return;
        }
        game.emplace(std::move(*loaded));
        // The dialogs are patched before the host exists, so the screens see the patched templates
        // from their first request on.
        patches::patch_dialogs(*game);
        // Two channels, one for each direction. Of each pair the rig takes one end and the host
        // the other; swapping them would not compile, since the two channels carry different
        // types.
        auto [request_tx, request_rx] = make_channel<CycleRequest>();
        auto [answer_tx, answer_rx] = make_channel<CycleAnswer>();
        to_host = std::move(request_tx);
        from_host = std::move(answer_rx);
        host.emplace(registry::screen_registry(), make_shared_state(cycle::new_play_time()),
                     CycleHostEnds{std::move(request_rx), std::move(answer_tx)});
        // The lock is held until the constructor ends, so the world and the running game derived
        // from it are filled in before a request can be polled.
        auto state = host->lock_state();
        state->world = testkit::demo_game_world().world();
        // The running game is built from the world, so the world has to be set first. Day and
        // generator are overwritten afterwards to give each test the same start.
        state->game = cycle::game_state_from_world(*state->world, *game->base(), 1, 2, default_start_steps());
        state->game->day = testkit::kSavedDay;
        // A fixed seed makes the draws of a test repeatable; a test that needs another sequence
        // sets its own generator before it opens a dialog.
        state->game->rng = GameRng::from_seed(7);
    }

    // Sends one request, lets the host take it in a single poll and checks that the dialog is now
    // on top. A fatal failure here leaves only this function, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void open(std::uint16_t dialog, DialogArgs args = args::Plain{}) {
        ASSERT_FALSE(to_host.send(CycleRequest{dialog, std::move(args)}));
        ASSERT_EQ(host->poll(*game), DialogAction::Show);
        ASSERT_EQ(top(), dialog);
    }
    // The last entry of the stack is the dialog on top; the helpers below resolve control ids
    // against it and read its view.
    std::uint16_t top() const { return host->stack().back().view.dialog; }
    std::size_t depth() const { return host->stack().size(); }
    const DialogTemplate& dialog(std::uint16_t number) const { return *game->dialog(number); }
    // Events carry a control's index in its dialog, while the tests name controls by id. The
    // lookup uses the dialog on top at the time of the call, so an event must be built after the
    // dialog it is meant for has opened. An unknown id records a failure and falls back to index
    // 0.
    std::size_t at(std::uint16_t id) const {
        const auto index = screen::control_index(dialog(top()), id);
        if (!index) ADD_FAILURE() << "no control " << id << " in dialog " << top();
        return index.value_or(0);
    }
    DialogAction send(const UiEvent& event) { return host->event(*game, event, false); }
    // Click and press send different events for the same control: week cells, OK and Cancel are
    // driven by Click, the unit buttons and the editor's grid by ControlClick.
    DialogAction click(std::uint16_t id) { return send(ev::Click{at(id)}); }
    DialogAction press(std::uint16_t id) { return send(ev::ControlClick{at(id)}); }
    // Takes one answer out of the channel without waiting, so a second call does not see the same
    // answer again. Empty means the host has sent nothing yet.
    std::optional<CycleAnswer> answer() { return from_host.try_receive().value; }
    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (std::size_t i = 0; i < host->top_view().states.size(); ++i) all.push_back(host->top_view().control_text(i));
        return all;
    }
    // Unlike at(), an id missing from the top dialog throws here through value() instead of
    // reading another control's text.
    std::string text(std::uint16_t id) const { return host->top_view().control_text(screen::control_index(dialog(top()), id).value()); }
    // Points into the state of the top view, so it is fetched again after another dialog has come
    // on top. The tests check for null where the control might not hold a widget of type W.
    template <typename W> W* widget(std::uint16_t id) { return screen::control_state<W>(dialog(top()), host->top_view_mut(), id); }
    // The stack entry holds an index into the registry. The cast to a reference throws
    // std::bad_cast if the dialog on top is served by another screen than the test expects.
    template <typename S> S& top_screen() { return dynamic_cast<S&>(*host->registry()[host->stack().back().screen].screen); }

    // Valid only between lock() and unlock(), since it dereferences the guard kept in the
    // optional.
    SharedState& state() { return **state_guard; }
    // Holds the state over several statements, for a test that calls a screen's methods directly
    // with one ScreenContext. Code that needs a single look uses with_state instead.
    void lock() { state_guard.emplace(host->lock_state()); }
    void unlock() { state_guard.reset(); }
    // Declared last and so destroyed first: a test that returns early while holding the lock
    // releases it before the host goes away.
    std::optional<StateMutex::Guard> state_guard;

    // Reads the shared state outside a screen call.
    template <typename F> auto with_state(F&& f) {
        // The lock lasts for the one call. The plain auto return type drops references, so what a
        // caller gets back is a copy that can be used after the lock is released.
        auto guard = host->lock_state();
        return f(*guard);
    }
};

// The result is dereferenced unchecked, so the running game must still have its club overview.
ClubOverview& training_club(SharedState& s) { return *screens::special::current_club(s); }

Team& training_team(SharedState& s, const Game& game) {
    // The lookup gives a const record; the cast lets the tests change its bytes in place.
    return *const_cast<Team*>(screen::active_club_record(game, s));
}

Extra& training_extra(SharedState& s, const Game& game) {
    // Slots count from 1, so slot 1 is extras[0]. A team whose slot is 0 has no Extra record, and
    // this helper must not be called for it.
    return s.world->extras.at(training_team(s, game).extra_slot() - 1);
}

std::array<std::uint8_t, 126> training_extra_schedule(const Extra& extra) {
    // 126 bytes are 6 weeks of 7 days with 3 units each, stored from byte 592 to byte 717 of the
    // Extra record.
    std::array<std::uint8_t, 126> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = extra.get_at<records::U8>(592 + static_cast<std::int64_t>(i), "test");
    return bytes;
}

std::array<std::uint8_t, 126> training_overview_schedule(const ClubOverview& overview) {
    // Flattens the 6 rows of 21 units into the layout of the Extra record, so both can be compared
    // directly. Row 2, unit 4 lands at 21 * 2 + 4 = 46.
    std::array<std::uint8_t, 126> bytes{};
    for (std::size_t r = 0; r < 6; ++r) {
        for (std::size_t i = 0; i < 21; ++i) bytes[21 * r + i] = overview.training_week[r][i];
    }
    return bytes;
}

// ---------------------------------------------------------------------------------------------
// The week plan and the club's schedule.

TEST(TrainingPlan, OperationsChangeTheWeekAndMirrorItIntoTheManagerRecord) {
    TrainingRig rig;
    ASSERT_TRUE(rig.game);
    auto s = rig.host->lock_state();
    HumanManager& human = s->game->humans.at(0);
    // With 50 entries the last valid week is 49; the out-of-range calls below use 50, the first
    // index past the end, and 70.
    ASSERT_EQ(human.week_plans.size(), 50u);
    const Manager& manager = *screen::current_manager(*s);

    // Past the plan nothing changes, in the running game or the record.
    const auto plan_fields = [](const std::vector<WeekPlan>& plans) {
        // Reduces each plan to its program number and player, a form that compares and prints
        // without an equality operator on WeekPlan.
        std::vector<std::pair<std::uint64_t, std::uint16_t>> fields;
        for (const WeekPlan& p : plans) fields.emplace_back(p.template_number, p.player);
        return fields;
    };
    const auto plans = plan_fields(human.week_plans);
    // A copy of the record's bytes, since manager refers to the live record and would change along
    // with it.
    const auto before = manager.bytes;
    tr::long_term::set_plan_program(*s, 50, 3);
    tr::long_term::set_plan_player(*s, 70, 9);
    EXPECT_EQ(plan_fields(human.week_plans), plans);
    EXPECT_EQ(manager.bytes, before);

    struct Case {
        std::uint64_t value;
        std::uint16_t player;
    };
    // The answer is 64 bits wide and the player field 16. 65535 is the largest value kept; 65536
    // and above give 0. 70000 shows that the value is not simply cut, which would leave 70000 -
    // 65536 = 4464.
    for (const Case c : {Case{12, 12}, Case{70000, 0}, Case{65535, 65535}, Case{65536, 0}}) {
        SCOPED_TRACE(c.value);
        // Sets a known player first, so that a 0 afterwards was written by the edit and is not
        // left over from before.
        tr::long_term::set_plan_player(*s, 4, 77);
        tr::long_term::edit_plan_entry_from_answer(*s, 4, c.value);
        EXPECT_EQ(human.week_plans[4].player, c.player);
        // The cast compares the 16 stored bits whatever the sign of the type the record returns,
        // which matters for 65535.
        EXPECT_EQ(static_cast<std::uint16_t>(manager.week_plan(4).second), c.player);
    }
    // Programs are chosen by index from 0 but stored from 1, because 0 stands for no program:
    // choosing 2 stores 3, and resetting the entry stores 0.
    tr::long_term::edit_plan_entry(*s, 49, 2);
    EXPECT_EQ(human.week_plans[49].template_number, 3u);
    EXPECT_EQ(manager.week_plan(49).first, 3);
    tr::long_term::reset_plan_entry(*s, 49);
    EXPECT_EQ(manager.week_plan(49).first, 0);

    // Without a world the running game's plan still changes.
    std::optional<World> world = std::move(s->world);
    // Moving out of an optional leaves it engaged with a moved-from world, so it needs the reset
    // to count as absent.
    s->world.reset();
    tr::long_term::set_plan_program(*s, 5, 1);
    EXPECT_EQ(human.week_plans[5].template_number, 2u);
    s->world = std::move(world);
    // The manager is looked up again, because the world has been moved out and back since the
    // earlier reference was taken. Its record still has the old program, as there was no world to
    // mirror into when the plan changed.
    EXPECT_EQ(static_cast<std::uint64_t>(screen::current_manager(*s)->week_plan(5).first), plans[5].first);
}

// Both apply_to_club functions write the running game's schedule and copy it into the club's Extra
// record. The steps build on each other: schedule carries the expected bytes from one call to the
// next.
TEST(TrainingPlan, ApplyToClubWritesARowFromTheWeekdayAndMirrorsIt) {
    TrainingRig rig;
    ASSERT_TRUE(rig.game);
    auto s = rig.host->lock_state();
    const BaseData* base = rig.game->base().get();
    tr::ProgramUnits units{};
    // The units run from 20 to 40, all different, so a unit written to the wrong place shows up in
    // the comparison.
    for (std::size_t i = 0; i < units.size(); ++i) units[i] = static_cast<std::uint8_t>(20 + i);

    // Takes the bytes by value and overwrites one row from first_day on. Row 0 from day 3 replaces
    // bytes 9 to 20 with 29 to 40 and leaves bytes 0 to 8 as they were.
    const auto expected_after = [&](std::array<std::uint8_t, 126> bytes, std::size_t row, std::size_t first_day) {
        for (std::size_t i = 3 * first_day; i < 21; ++i) bytes[21 * row + i] = units[i];
        return bytes;
    };
    auto schedule = training_overview_schedule(training_club(*s));
    tr::apply_to_club(*s, base, 0, units, 3);
    schedule = expected_after(schedule, 0, 3);  // days 0..2 of the running week keep their units
    EXPECT_EQ(training_overview_schedule(training_club(*s)), schedule);
    EXPECT_EQ(training_extra_schedule(training_extra(*s, *rig.game)), schedule);
    // The weekday 3 is passed again but has no effect on row 2, since only the running week has
    // days that are over. Bytes 42 to 62 all change.
    tr::apply_to_club(*s, base, 2, units, 3);
    schedule = expected_after(schedule, 2, 0);  // a later week takes all seven days
    EXPECT_EQ(training_overview_schedule(training_club(*s)), schedule);
    EXPECT_EQ(training_extra_schedule(training_extra(*s, *rig.game)), schedule);
    // The settings version takes neither a row nor a weekday: it fills the running week from its
    // first day, so bytes 0 to 8, spared by the first call, now change too.
    tr::settings::apply_to_club(*s, base, units);
    schedule = expected_after(schedule, 0, 0);
    EXPECT_EQ(training_overview_schedule(training_club(*s)), schedule);

    // The training word goes to the Team record; without an Extra slot the schedule stays put.
    Team& team = training_team(*s, *rig.game);
    // A copy of the record, taken while the slot is still valid, to compare with after the call
    // that must not reach it.
    const auto mirrored = training_extra(*s, *rig.game).bytes;
    const std::uint8_t slot = team.extra_slot();
    // Byte 149 of the Team record holds the Extra slot; 0 takes the record away from the club for
    // the next call.
    team.put_at<records::U8>(149, 0, "test");
    training_club(*s).training_word = 0x1234;
    tr::apply_to_club(*s, base, 1, tr::ProgramUnits{}, 0);
    EXPECT_EQ(team.get_at<records::U32>(744, "test"), 0x1234u);
    // The slot is restored before the next look at the Extra record, because training_extra
    // subtracts 1 from it to get the index.
    team.put_at<records::U8>(149, slot, "test");
    EXPECT_EQ(training_extra(*s, *rig.game).bytes, mirrored);

    // Without a world only the running game's schedule changes.
    const World world = *s->world;
    s->world.reset();
    tr::apply_to_club(*s, base, 3, units, 0);
    EXPECT_EQ(training_club(*s).training_week[3][0], units[0]);
    s->world = world;
    EXPECT_EQ(training_extra(*s, *rig.game).bytes, mirrored);
}

// ---------------------------------------------------------------------------------------------
// The training week.

TEST(TrainingWeek, PlayerListStartsWithNoPlayerAndTheWeakest) {
    TrainingRig rig;
    ASSERT_TRUE(rig.game);
    ASSERT_NO_FATAL_FAILURE(rig.open(tr::kWeekDialog));
    const auto* list = rig.widget<widget::List>(tr::kPlayerList);
    ASSERT_NE(list, nullptr);
    // The row for no player and at least one real player, since row 1 is chosen below.
    ASSERT_GE(list->items.size(), 2u);
    EXPECT_EQ(list->items[0], rig.game->text(tr::kNoPlayerText));
    EXPECT_EQ(list->row_values[0], 0u);
    // "name<TAB>position<TAB>strength", the weakest first.
    std::vector<int> strengths;
    for (std::size_t r = 1; r < list->items.size(); ++r) {
        const std::string& row = list->items[r];
        ASSERT_EQ(std::count(row.begin(), row.end(), '\t'), 2) << row;
        // The strength is the text after the last tab. It is compared as a number, because as text
        // "100" would sort before "99".
        strengths.push_back(std::stoi(row.substr(row.rfind('\t') + 1)));
    }
    EXPECT_TRUE(std::is_sorted(strengths.begin(), strengths.end()));

    // Choosing a player names him in the week's plan; the first row names no one and is ignored.
    const std::uint64_t chosen = list->row_values.at(1);
    // The second event picks the row without a player. If it were not ignored, the plan checked
    // below would hold 0 instead of the chosen player.
    rig.send(ev::Row{rig.at(tr::kPlayerList), 1});
    rig.send(ev::Row{rig.at(tr::kPlayerList), 0});
    rig.with_state([&](SharedState& s) {
        // Entry 14 is the plan of the week that the saved day falls in; the week dialog writes its
        // choices there.
        EXPECT_EQ(screen::current_human(s)->week_plans.at(14).player, chosen);
        EXPECT_EQ(static_cast<std::uint64_t>(screen::current_manager(s)->week_plan(14).second), chosen);
        return 0;
    });

    // Without a club overview the list is the no-player row alone.
    rig.with_state([&](SharedState& s) {
        s.game->club_overviews.clear();
        // A context built by hand lets the test call the list function directly, without opening
        // the dialog again for the changed state.
        ScreenContext context{*rig.game, rig.dialog(tr::kWeekDialog), s};
        EXPECT_TRUE(tr::club_player_list(context).empty());
        return 0;
    });
}

TEST(TrainingWeek, CellsBeforeTodayAreOverAndTheChooserWritesTheSchedule) {
    TrainingRig rig;
    ASSERT_TRUE(rig.game);
    // Day index 3 is today, so cells 0 to 8 (three days of three units) are over. The day is set
    // before the dialog opens.
    rig.with_state([](SharedState& s) { return s.game->day = testkit::kSavedDay + 3; });  // the week's fourth day
    ASSERT_NO_FATAL_FAILURE(rig.open(tr::kWeekDialog));
    auto& screen = rig.top_screen<tr::TrainingWeekScreen>();
    // A copy of the schedule before the first click; the later checks compare against it to show
    // that neither the notice nor the cancelled chooser wrote anything.
    const auto schedule = rig.with_state([](SharedState& s) { return training_overview_schedule(training_club(s)); });

    // Day 1, unit 2: before today.
    ASSERT_TRUE(screen.cell_enabled(5));
    rig.click(tr::kFirstCell + 5);
    EXPECT_EQ(rig.top(), 380);
    rig.send(ev::Click{0});  // any click closes the notice
    ASSERT_EQ(rig.top(), tr::kWeekDialog);
    // The notice names the text of a day that is over.
    const Transition past = rig.with_state([&](SharedState& s) {
        ScreenContext context{*rig.game, rig.dialog(tr::kWeekDialog), s};
        // The event goes straight to the screen, so the returned request can be compared with its
        // arguments. The host does not act on it, and the week dialog stays on top.
        return screen.event(context, rig.host->top_view_mut(), ev::Click{rig.at(tr::kFirstCell + 6)}, false);
    });
    EXPECT_EQ(past, (Transition{transition::Open{CycleRequest{380, args::Text{tr::kPastDayText}}}}));
    ASSERT_EQ(rig.top(), tr::kWeekDialog);
    EXPECT_EQ(rig.with_state([](SharedState& s) { return training_overview_schedule(training_club(s)); }), schedule);

    // Day 4, unit 1: the chooser; its cancel leaves the cell.
    const std::size_t cell = 3 * 4 + 1;
    // The cell number is 3 * day + unit, both counted from 0: day 4, unit 1 is cell 13, which lies
    // after today.
    const std::string shown = rig.text(static_cast<std::uint16_t>(tr::kFirstCell + cell));
    rig.click(static_cast<std::uint16_t>(tr::kFirstCell + cell));
    ASSERT_EQ(rig.top(), tr::kChooserDialog);
    rig.click(tr::kChooserCancel);
    ASSERT_EQ(rig.top(), tr::kWeekDialog);
    EXPECT_EQ(rig.text(static_cast<std::uint16_t>(tr::kFirstCell + cell)), shown);
    EXPECT_EQ(rig.with_state([](SharedState& s) { return training_overview_schedule(training_club(s)); }), schedule);

    // A unit of the chooser (group 1, item 2) goes into the cell, the schedule and the Extra record.
    rig.click(static_cast<std::uint16_t>(tr::kFirstCell + cell));
    ASSERT_EQ(rig.top(), tr::kChooserDialog);
    // A unit button carries two unit numbers: the first names the button in the chooser, the
    // second is what goes into the schedule and what the cell then shows.
    const auto unit = tr::unit_item(*rig.game, tr::unit_button_id(1, 2));
    ASSERT_TRUE(unit);
    EXPECT_EQ(rig.text(tr::unit_button_id(1, 2)), tr::unit_name(*rig.game, (*unit)[0]));
    rig.press(tr::unit_button_id(1, 2));
    ASSERT_EQ(rig.top(), tr::kWeekDialog);
    auto changed = schedule;
    // One byte of the earlier copy changes, so the comparison also proves that the other 125 stay
    // the same, in the running game and in the Extra record.
    changed[cell] = (*unit)[1];
    rig.with_state([&](SharedState& s) {
        EXPECT_EQ(training_overview_schedule(training_club(s)), changed);
        EXPECT_EQ(training_extra_schedule(training_extra(s, *rig.game)), changed);
        return 0;
    });
    EXPECT_EQ(rig.text(static_cast<std::uint16_t>(tr::kFirstCell + cell)), tr::unit_name(*rig.game, (*unit)[1]));
}

TEST(TrainingWeek, AProgramOfTheListFillsTheWeekFromToday) {
    TrainingRig rig;
    ASSERT_TRUE(rig.game);
    rig.with_state([](SharedState& s) { return s.game->day = testkit::kSavedDay + 2; });
    ASSERT_NO_FATAL_FAILURE(rig.open(tr::kWeekDialog));
    const auto schedule = rig.with_state([](SharedState& s) { return training_overview_schedule(training_club(s)); });
    const PlanTemplate program = rig.with_state([](SharedState& s) { return screen::current_human(s)->plan_templates.at(1); });
    // Item 1 is the second program, stored as number 2 in the plan. Choosing it does two things:
    // it names the program in the plan and copies its units into the schedule.
    rig.send(ev::Item{rig.at(tr::kProgramList), 1});
    rig.with_state([&](SharedState& s) {
        const HumanManager& human = *screen::current_human(s);
        EXPECT_EQ(human.week_plans.at(14).template_number, 2u);
        EXPECT_EQ(screen::current_manager(s)->week_plan(14).first, 2);
        auto expected = schedule;
        // Today is day index 2, so the copy starts at 3 * 2 = 6 and bytes 0 to 5 keep the units of
        // the two days already over.
        for (std::size_t i = 6; i < 21; ++i) expected[i] = program.settings[i];
        EXPECT_EQ(training_overview_schedule(training_club(s)), expected);
        EXPECT_EQ(training_extra_schedule(training_extra(s, *rig.game)), expected);
        return 0;
    });
    // A secondary click opens the editor on that program.
    rig.send(ev::SecondaryClick{element::Item{rig.at(tr::kProgramList), 2}});
    EXPECT_EQ(rig.top(), tr::kEditorDialog);
}

TEST(TrainingWeek, OpponentsPageOnlyWithMoreThanOne) {
    struct Case {
        bool opponent;
        std::uint16_t dialog;
    };
    for (const Case c : {Case{true, tr::kWeekDialog}, Case{false, tr::kWeekDialog}, Case{false, tr::kPictureWeekDialog}}) {
        SCOPED_TRACE(testing::Message() << c.dialog << (c.opponent ? " with" : " without") << " opponent");
        TrainingRig rig;
        ASSERT_TRUE(rig.game);
        if (!c.opponent) {
            rig.with_state([&](SharedState& s) {
                // Clearing byte 562 of the club's Team record leaves the week without an opponent.
                // It has to happen before the dialog opens, as the opponents are shown on opening.
                training_team(s, *rig.game).put_at<records::U8>(562, 0, "test");
                return 0;
            });
        }
        ASSERT_NO_FATAL_FAILURE(rig.open(c.dialog));
        auto& screen = rig.top_screen<tr::TrainingWeekScreen>();
        EXPECT_LE(screen.opponents().size(), 1u);
        EXPECT_EQ(screen.opponents().empty(), !c.opponent);
        const auto before = rig.texts();
        // With one opponent or none there is no further page, so a click on the name or the crest
        // must change neither the page nor a text.
        rig.click(tr::kOpponentName);
        rig.click(tr::kOpponentCrest);
        EXPECT_EQ(screen.page(), 0u);
        EXPECT_EQ(rig.texts(), before);
        if (c.opponent) {
            EXPECT_FALSE(rig.text(tr::kOpponentName).empty());
            continue;
        }
        EXPECT_EQ(rig.text(tr::kOpponentName), "");
        if (c.dialog == tr::kPictureWeekDialog) {
            // The club's own settings do not depend on an opponent, so their picture is still set.
            EXPECT_TRUE(rig.widget<widget::Static>(tr::kOwnSettings[0])->picture.has_value());  // its own are shown
        }
        for (const std::uint16_t id : tr::kOpponentFigures) EXPECT_EQ(rig.text(id), "") << id;
        for (const std::uint16_t id : tr::kOpponentSettings) {
            if (c.dialog == tr::kWeekDialog) {
                EXPECT_EQ(rig.text(id), "") << id;
            } else {
                // The pictures are left as the dialog has them.
                const View fresh = View::make(rig.dialog(c.dialog), c.dialog);
                // The picture in the open view is compared with a view made fresh from the dialog
                // template: equal pictures mean the screen did not touch the control.
                const auto* picture = rig.widget<widget::Static>(id);
                const auto* template_picture = fresh.states.at(rig.at(id)).as<widget::Static>();
                ASSERT_NE(picture, nullptr);
                EXPECT_EQ(picture->picture, template_picture->picture) << id;
            }
        }
    }
}

TEST(TrainingWeek, UnknownSettingsWherePastTheVisibilityTable) {
    TrainingRig rig;
    ASSERT_TRUE(rig.game);
    // An entry past the table reads 0: shown unknown.
    EXPECT_FALSE(tr::setting_visible(*rig.game, 200, 0, 0));
    // The unknown setting has a text of its own, the eighth of the settings texts, and a picture
    // of its own. A known setting takes the base picture plus its number, so 3 gives the base plus
    // 3.
    EXPECT_EQ(tr::settings_text(*rig.game, tr::kUnknownSetting), rig.game->text(demo::kDemoSettingsTexts + 7));
    EXPECT_EQ(tr::settings_picture(*rig.game, tr::kUnknownSetting), tr::kUnknownSettingsPicture);
    EXPECT_EQ(tr::settings_picture(*rig.game, 3), demo::kDemoSettingsPictures + 3);
}

TEST(TrainingWeek, SwitchButtonRemembersTheOtherFormAndAnswersTheSwitch) {
    for (const std::uint16_t dialog : {tr::kWeekDialog, tr::kPictureWeekDialog}) {
        SCOPED_TRACE(dialog);
        TrainingRig rig;
        ASSERT_TRUE(rig.game);
        // Bit 11 of the training word keeps the state of the first switch. It is read before the
        // dialog opens, to check later that the click turned it over.
        const bool first_switch = rig.with_state([](SharedState& s) { return (training_club(s).training_word & (1u << 11)) != 0; });
        ASSERT_NO_FATAL_FAILURE(rig.open(dialog));
        rig.click(tr::kFirstSwitch);  // turned over: kept in the training word by the switch
        rig.click(tr::kSwitchButton);
        // Both forms answer with the number of the text form. Which form is wanted next is not in
        // the answer but in training_alt and the manager's record, checked below.
        EXPECT_EQ(rig.answer(), CycleAnswer(answer::Switch{tr::kWeekDialog}));
        const bool pictures = dialog == tr::kWeekDialog;
        rig.with_state([&](SharedState& s) {
            // The form that is left decides the value: leaving the text form stores 1 for
            // pictures, leaving the pictures stores 0. Bit 0x100 of the manager's word at 8492
            // mirrors it.
            EXPECT_EQ(screen::current_human(s)->training_alt, pictures ? 1 : 0);
            EXPECT_EQ((screen::current_manager(s)->word_at(8492) & 0x100) != 0, pictures);
            EXPECT_EQ((training_club(s).training_word & (1u << 11)) != 0, !first_switch);
            // The whole training word is copied into the Team record, as apply_to_club does, so
            // both must be equal after the switch.
            EXPECT_EQ(training_team(s, *rig.game).get_at<records::U32>(744, "test"), training_club(s).training_word);
            return 0;
        });
    }
}

// ---------------------------------------------------------------------------------------------
// The program editor.

TEST(TrainingEditor, UnitButtonsFillTheCursorAndWrapTheWeek) {
    TrainingRig rig;
    ASSERT_TRUE(rig.game);
    ASSERT_NO_FATAL_FAILURE(rig.open(tr::kEditorDialog, args::Selection{0}));
    auto& editor = rig.top_screen<tr::editor::ProgramEditorScreen>();
    // Pressing a grid cell only moves the cursor. Day 6, unit 2 is cell 3 * 6 + 2 = 20, the last
    // of the week, chosen to test the step past the end.
    rig.press(tr::editor::kGrid[6][2]);
    EXPECT_EQ(editor.cursor(), (tr::editor::ProgramEditorScreen::Cursor{6, 2}));
    const auto unit = tr::unit_item(*rig.game, tr::unit_button_id(2, 3));
    ASSERT_TRUE(unit);
    // A unit button writes at the cursor and then moves it one cell on. From the last cell it goes
    // back to the first one.
    rig.press(tr::unit_button_id(2, 3));
    EXPECT_EQ(editor.cursor(), (tr::editor::ProgramEditorScreen::Cursor{0, 0}));
    EXPECT_EQ(rig.text(tr::editor::kGrid[6][2]), tr::unit_name(*rig.game, (*unit)[1]));
    // Three presses fill the three units of day 0 and take the cursor to the first unit of day 1.
    rig.press(tr::unit_button_id(2, 3));
    rig.press(tr::unit_button_id(2, 3));
    rig.press(tr::unit_button_id(2, 3));
    EXPECT_EQ(editor.cursor(), (tr::editor::ProgramEditorScreen::Cursor{1, 0}));

    // OK saves the program, its name cut to 29 characters, into the Manager record.
    const std::string forty(40, 'x');
    const auto field = rig.at(tr::editor::kNameField);
    // The text is put into the view without an event, so the editor has to read the name field
    // itself when OK is clicked.
    rig.host->top_view_mut().set_text_at(field, forty);
    rig.click(1);
    EXPECT_EQ(rig.answer(), CycleAnswer(answer::Done{}));
    rig.with_state([&](SharedState& s) {
        const PlanTemplate& saved = screen::current_human(s)->plan_templates.at(0);
        EXPECT_EQ(saved.name, std::string(29, 'x'));
        EXPECT_EQ(saved.settings[20], (*unit)[1]);
        EXPECT_EQ(saved.settings[0], (*unit)[1]);
        const Manager& manager = *screen::current_manager(s);
        // A program in the Manager record starts with a name field of 30 bytes: 29 characters at
        // 1238 to 1266 and a closing zero at 1267. The units follow at 1268, so the last one,
        // number 20, is at 1288.
        for (std::size_t i = 0; i < 29; ++i) EXPECT_EQ(manager.byte_at(1238 + static_cast<std::int64_t>(i)), 'x') << i;
        EXPECT_EQ(manager.byte_at(1238 + 29), 0);
        EXPECT_EQ(manager.byte_at(1238 + 30 + 20), (*unit)[1]);
        return 0;
    });
}

TEST(TrainingEditor, SwitchingProgramsSavesTheEditedOne) {
    TrainingRig rig;
    ASSERT_TRUE(rig.game);
    ASSERT_NO_FATAL_FAILURE(rig.open(tr::kEditorDialog, args::Selection{1}));
    auto& editor = rig.top_screen<tr::editor::ProgramEditorScreen>();
    rig.host->top_view_mut().set_text_at(rig.at(tr::editor::kNameField), "Neu");
    // Choosing the row of the program being edited neither saves nor reloads it: the stored name
    // is still the old one, although the field already says "Neu".
    rig.send(ev::Row{rig.at(tr::editor::kProgramNames), 1});  // the program already edited
    EXPECT_EQ(editor.program(), 1u);
    EXPECT_EQ(rig.with_state([](SharedState& s) { return screen::current_human(s)->plan_templates.at(1).name; }), "Technik");
    // The edited program is saved before the other one is loaded. In the reverse order the new
    // name would be replaced in the field and lost.
    rig.send(ev::Row{rig.at(tr::editor::kProgramNames), 2});
    EXPECT_EQ(editor.program(), 2u);
    EXPECT_EQ(rig.text(tr::editor::kNameField), "Taktik");
    EXPECT_EQ(rig.with_state([](SharedState& s) { return screen::current_human(s)->plan_templates.at(1).name; }), "Neu");
}

// ---------------------------------------------------------------------------------------------
// The training settings.

struct SettingsRig : TrainingRig {
    SettingsRig() {
        // The base constructor may have failed to load the game; there is no host to lock then.
        if (!game) return;
        with_state([](SharedState& s) {
            ClubOverview& club = training_club(s);
            // Two 16-bit numbers, low byte first: 5 training days and 10 units.
            club.extra_bytes_10246 = {5, 0, 10, 0};
            // The shares of the first eight areas; the ninth is the single byte below. They add up
            // to 2 + 2 + 6 * 1 = 10, exactly the units, so at the start no bar can be raised until
            // another is lowered or units are added.
            club.extra_bytes_10250 = {2, 2, 1, 1, 1, 1, 1, 1};
            club.extra_byte_10258 = 0;
            return 0;
        });
        // Opened after the lock is released and the club is prepared, since the screen takes its
        // settings from the club when it opens.
        open(tr::settings::kDialog);
    }
    tr::settings::TrainingSettingsScreen& screen() { return top_screen<tr::settings::TrainingSettingsScreen>(); }
    void step(std::uint16_t id, bool up, int times = 1) {
        // One event for each step, as a user would send them. Steps beyond a limit are harmless,
        // which lets the tests ask for more than can be taken.
        for (int k = 0; k < times; ++k) send(ev::SpinStep{at(id), static_cast<std::uint8_t>(up ? 1 : 0)});
    }
    void set_bar(std::size_t area, std::int32_t value) {
        send(ev::SetValue{at(static_cast<std::uint16_t>(tr::settings::kFirstBar + area)), value});
    }
    // Reads the slider as it is shown, to compare with the share that the screen keeps in its
    // settings.
    std::int32_t bar(std::size_t area) {
        return widget<widget::Slider>(static_cast<std::uint16_t>(tr::settings::kFirstBar + area))->value;
    }
};

TEST(TrainingSettings, UnitsFollowTheDaysAndSharesTheUnits) {
    SettingsRig rig;
    ASSERT_TRUE(rig.game);
    EXPECT_EQ(rig.screen().settings().units, 10);
    // The limit is three units a day. Ten steps from 10 would give 20, but five days allow only
    // 15.
    rig.step(tr::settings::kUnitsSpin, true, 10);
    EXPECT_EQ(rig.screen().settings().units, 15);  // five days stop at 15
    // One more day raises the limit to 18 and leaves the units alone; they reach 18 by the steps
    // below.
    rig.step(tr::settings::kDaysSpin, true);
    EXPECT_EQ(rig.screen().settings().days, 6);
    rig.step(tr::settings::kUnitsSpin, true, 5);
    EXPECT_EQ(rig.screen().settings().units, 18);
    // With 18 units the 17 fit, so each bar keeps the value it is given.
    for (std::size_t k = 0; k < 8; ++k) rig.set_bar(k, 2 + (k == 0 ? 1 : 0));  // 3 + 7 x 2 = 17
    EXPECT_EQ(rig.screen().settings().shares, (std::array<std::uint8_t, 9>{3, 2, 2, 2, 2, 2, 2, 2, 0}));
    // Back at five days the units drop to 15, but the shares add up to 17. The two too many are
    // taken from the end: area 8 is already 0, so area 7 goes from 2 to 0.
    rig.step(tr::settings::kDaysSpin, false);
    EXPECT_EQ(rig.screen().settings().days, 5);
    EXPECT_EQ(rig.screen().settings().units, 15);
    // The last bars lose what no longer fits.
    EXPECT_EQ(rig.screen().settings().shares, (std::array<std::uint8_t, 9>{3, 2, 2, 2, 2, 2, 2, 0, 0}));
    // The slider must follow the share that was cut, not just the stored settings.
    EXPECT_EQ(rig.bar(7), 0);
    EXPECT_EQ(rig.text(tr::settings::kUnitsText), "15");
}

TEST(TrainingSettings, ABarTakesAtMostWhatTheOthersLeave) {
    SettingsRig rig;
    ASSERT_TRUE(rig.game);
    // All bars are cleared first, as the starting shares already use up the 10 units and would
    // limit the values set below.
    for (std::size_t k = 0; k < 9; ++k) rig.set_bar(k, 0);
    rig.set_bar(0, 8);
    rig.set_bar(1, 8);
    // Area 0 holds 8 of the 10 units, so area 1 gets 2 of the 8 asked for. Nothing is left for
    // area 2, which stays at 0.
    EXPECT_EQ(rig.bar(1), 2);
    EXPECT_EQ(rig.screen().settings().shares[1], 2);
    rig.set_bar(2, 5);
    EXPECT_EQ(rig.screen().settings().shares[2], 0);
    EXPECT_EQ(rig.text(static_cast<std::uint16_t>(tr::settings::kFirstShareText + 1)), "2");
}

TEST(TrainingSettings, LoadTextAndWhatOkAndCancelKeep) {
    struct Case {
        std::uint16_t days;
        std::array<std::uint8_t, 9> shares;
        std::uint32_t load;
    };
    // All four cases fit a load of 100% at two units a day: 15 units in five days and 18 in six
    // give 150, 1 unit in five days gives 10. With no training days the load is 0, without a
    // division by zero.
    for (const Case c : {Case{5, {8, 7}, 150}, Case{6, {8, 8, 2}, 150}, Case{5, {1}, 10}, Case{0, {}, 0}}) {
        tr::settings::TrainingSettings s;
        s.days = c.days;
        s.shares = c.shares;
        EXPECT_EQ(tr::settings::load_percent(s), c.load) << c.days;
    }
    {
        SettingsRig rig;
        ASSERT_TRUE(rig.game);
        // Five steps raise the units from 10 to 15, the room that the shares 8 and 7 below need.
        rig.step(tr::settings::kUnitsSpin, true, 5);
        for (std::size_t k = 0; k < 9; ++k) rig.set_bar(k, 0);
        rig.set_bar(0, 8);
        rig.set_bar(1, 7);
        EXPECT_EQ(rig.text(tr::settings::kLoadText), "150%");
        // Copies of the club and of its Extra record, taken after the edits. As Cancel must leave
        // both unchanged, they also show what a later write would alter.
        const auto before = rig.with_state([&](SharedState& s) {
            return std::make_pair(training_club(s), training_extra(s, *rig.game).bytes);
        });
        rig.click(2);
        EXPECT_EQ(rig.answer(), CycleAnswer(answer::Cancel{}));
        rig.with_state([&](SharedState& s) {
            EXPECT_EQ(training_club(s), before.first);
            EXPECT_EQ(training_extra(s, *rig.game).bytes, before.second);
            return 0;
        });
    }
    SettingsRig rig;
    ASSERT_TRUE(rig.game);
    rig.step(tr::settings::kDaysSpin, true);
    // Lowering area 0 from 2 to 1 frees the one unit that area 8 takes next. Without it the shares
    // would still use all 10 units and the ninth bar would stay at 0.
    rig.set_bar(0, 1);
    rig.set_bar(8, 1);
    rig.click(1);
    EXPECT_EQ(rig.answer(), CycleAnswer(answer::Done{}));
    rig.with_state([&](SharedState& s) {
        const ClubOverview& club = training_club(s);
        // Days 6 and units 10 in the same low-byte-first form as in the rig. One more day did not
        // raise the units.
        EXPECT_EQ(club.extra_bytes_10246, (std::array<std::uint8_t, 4>{6, 0, 10, 0}));
        EXPECT_EQ(club.extra_byte_10258, 1);
        const Extra& extra = training_extra(s, *rig.game);
        // The Extra record keeps the settings at the offsets that the overview's field names
        // carry: days at 10246, units at 10248, the ninth share at 10258.
        EXPECT_EQ(extra.get_at<records::U16>(10246, "test"), 6);
        EXPECT_EQ(extra.get_at<records::U16>(10248, "test"), 10);
        EXPECT_EQ(extra.get_at<records::U8>(10258, "test"), 1);
        return 0;
    });
}

TEST(TrainingSettings, TheTrainerChoosesWithOneDrawBelow110) {
    // Opens the settings, ticks the trainer's box and confirms. Returns the program number that
    // the current week then has and hands out the draws made on the way.
    const auto run = [](bool plan_has_program, std::vector<DrawEntry>* draws) {
        SettingsRig rig;
        if (!rig.game) return std::uint64_t{0};
        rig.with_state([&](SharedState& s) {
            training_club(s).has_training_ref = true;
            // The plan is set before the box is ticked: 0 leaves the choice to the trainer, 3 is a
            // program that must be kept.
            screen::current_human(s)->week_plans.at(14).template_number = plan_has_program ? 3 : 0;
            // Recording starts after the dialog has opened, so that only the draws from the tick
            // and the OK are counted.
            DrawLog::set_recording(true);
            return 0;
        });
        rig.send(ev::CheckToggle{rig.at(tr::settings::kTrainerChooses)});
        rig.click(1);
        return rig.with_state([&](SharedState& s) {
            *draws = DrawLog::take();
            // Recording is a static switch that outlives the rig; left on, it would go on into the
            // tests that follow.
            DrawLog::set_recording(false);
            return screen::current_human(s)->week_plans.at(14).template_number;
        });
    };
    std::vector<DrawEntry> draws;
    const std::uint64_t chosen = run(false, &draws);
    // The choice costs exactly one draw. An extra one would shift the generator for everything
    // drawn after it.
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].n, 110u);
    EXPECT_GE(chosen, 1u);
    EXPECT_EQ(run(true, &draws), 3u);  // the week names a program already: no draw
    EXPECT_TRUE(draws.empty());
}

// ---------------------------------------------------------------------------------------------
// The performance overview.

TEST(TrainingPerformance, StandingOfAPlayer) {
    using tr::performance::Standing;
    struct Case {
        std::int32_t condition, a, b;
        Standing standing;
    };
    // The rows sit around the limits: condition 106 is high and 105 is not, 84 is low; a part of
    // 76 counts as high, 75 does not, and 39 is low. In the last row B is high at 80 but A is not
    // at 75, and B alone does not put a player on the high list.
    const Case cases[] = {
        {106, 39, 60, {}},                // high by condition, low by A: neither list
        {84, 80, 80, {}},                 // low by condition, high by both parts
        {106, 50, 50, {4821, 4428}},      // condition 96 of a player out for a day, raised by 10
        {100, 76, 76, {4821, 4429}},
        {80, 30, 30, {4822, 4431}},       // A is tested before B
        {90, 50, 39, {4822, 4430}},
        {84, 50, 50, {4822, 4428}},
        {105, 75, 80, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tr::performance::standing(c.condition, c.a, c.b), c.standing) << c.condition << " " << c.a << " " << c.b;
    }
}

TEST(TrainingPerformance, ChartPoints) {
    std::vector<std::array<std::uint8_t, 7>> entries(50);
    // Only the first entry has values, so each line drops to the bottom after it and the points
    // are easy to work out by hand.
    entries[0] = {0, 0, 0, 100, 0, 0, 40};
    const auto lines = tr::performance::chart_lines(entries, 102);
    // Three series of 50 segments, one after the other: 0 to 49, 50 to 99 and 100 to 149. A
    // segment ends at its own entry, and the first has no earlier point to start from.
    ASSERT_EQ(lines.size(), 150u);
    // Series 1: byte 3 = 100 over 200 in a chart 102 high; the first segment has no length.
    const auto ends = [](const widget::PaintLine& l) { return std::array<std::int32_t, 4>{l.x0, l.y0, l.x1, l.y1}; };
    // The usable height runs from y = 1 at the top to y = 101 at the bottom. 100 of 200 is half of
    // it: 101 - 50 = 51.
    EXPECT_EQ(ends(lines[0]), (std::array<std::int32_t, 4>{2, 51, 2, 51}));
    // Entries are 5 apart from x = 2, so the fiftieth ends at 2 + 5 * 49 = 247.
    EXPECT_EQ(lines[49].x1, 247);
    EXPECT_EQ(ends(lines[100]), (std::array<std::int32_t, 4>{2, 1, 2, 1}));  // series 3: byte 6 = 40 over 40
    // From the full value of entry 0 at the top down to the 0 of entry 1 at the bottom, one step
    // of 5 to the right.
    EXPECT_EQ(ends(lines[101]), (std::array<std::int32_t, 4>{2, 1, 7, 101}));
    // Each series draws all its segments in its own colour, opaque.
    const std::array<Rgba4, 3> colours = {{{61, 72, 225, 255}, {86, 215, 230, 255}, {240, 50, 50, 255}}};
    // Dividing by the 50 segments of a series gives the series and with it the colour.
    for (std::size_t k = 0; k < lines.size(); ++k) EXPECT_EQ(lines[k].colour, colours[k / 50]) << "segment " << k;
    EXPECT_TRUE(tr::performance::chart_lines({}, 102).empty());
}

TEST(TrainingPerformance, AFewDaysOutAddTenAndAWeekOutIsNeverListed) {
    TrainingRig rig;
    ASSERT_TRUE(rig.game);
    // Three players of one position group and the same line-up values at condition 96: out for
    // no day, for one day and for seven days.
    const auto [part_a, part_b] = rig.with_state([](SharedState& s) {
        ClubOverview& club = training_club(s);
        // A longer squad is cut to its first three players, a shorter one is filled up with copies
        // of the first. The contracts and the line-up values must get the same length, because all
        // three lists are read by the same squad index.
        club.squad.resize(3, club.squad.at(0));
        club.squad_contracts.resize(3, club.squad_contracts.at(0));
        LineupPlayer values;
        values.first_value = 5000;
        values.partial_values = {5000, 0, 0};
        values.condition = 96;
        values.skill = 10;
        club.squad_values.assign(3, values);
        // Days out by squad index: 0, 1 and 7. With the same values for all three, only this
        // number can decide who is listed.
        for (std::size_t k = 0; k < 3; ++k) club.squad_contracts[k].days_until_442 = std::array{0, 1, 7}[k];
        return std::make_pair(lineup::strength_part_a(values), lineup::strength_part_b(values));
    });
    // Makes sure of the starting point: at 96 these values belong to no list, and at 106 to the
    // high one. The dialog's result then rests on the added 10 alone.
    ASSERT_EQ(tr::performance::standing(96, part_a, part_b), tr::performance::Standing{});
    const tr::performance::Standing raised = tr::performance::standing(106, part_a, part_b);
    ASSERT_EQ(raised.list, tr::performance::kHighList);
    ASSERT_NO_FATAL_FAILURE(rig.open(tr::performance::kDialog));
    const auto* high = rig.widget<widget::List>(tr::performance::kHighList);
    // Row values are squad indices, and 1 is the player out for one day. The one out for seven
    // days gets no raise and no row.
    EXPECT_EQ(high->row_values, (std::vector<std::uint64_t>{1}));
    EXPECT_TRUE(high->items.at(0).ends_with("\t" + rig.game->text(raised.remark))) << high->items.at(0);
    EXPECT_TRUE(rig.widget<widget::List>(tr::performance::kLowList)->items.empty());
}

TEST(TrainingPerformance, ListsOfTheDemoClub) {
    TrainingRig rig;
    ASSERT_TRUE(rig.game);
    // Sixty weak players of the ten position groups in turn: the low list shows the first 56 in
    // position-group order, each group in squad order, so the last four of group 10 are dropped.
    rig.with_state([](SharedState& s) {
        ClubOverview& club = training_club(s);
        // Copied before the lists are refilled, since assign replaces the elements they come from.
        const auto detail = club.squad.at(0);
        const auto contract = club.squad_contracts.at(0);
        club.squad.assign(60, detail);
        // Players 0 to 9 get groups 1 to 10, player 10 starts again at group 1, and so on: six
        // players in each group.
        for (std::size_t k = 0; k < 60; ++k) club.squad[k].position_class = static_cast<std::uint8_t>(1 + k % 10);
        club.squad_contracts.assign(60, contract);
        // With nobody out, no condition is raised and nobody is skipped for a long absence; the
        // condition of 50 then makes all sixty low.
        for (auto& c : club.squad_contracts) c.days_until_442 = 0;
        club.squad_values.assign(60, LineupPlayer{});
        for (auto& v : club.squad_values) v.condition = 50;
        return 0;
    });
    ASSERT_NO_FATAL_FAILURE(rig.open(tr::performance::kDialog));
    std::vector<std::uint64_t> by_group;
    // Builds the expected order: 0, 10, 20, 30, 40, 50 for the first group, then 1, 11, 21 and so
    // on.
    for (std::uint64_t group = 0; group < 10; ++group) {
        for (std::uint64_t k = group; k < 60; k += 10) by_group.push_back(k);
    }
    // The last group is 9, 19, 29, 39, 49, 59; cutting at 56 keeps 9 and 19 and drops the other
    // four.
    by_group.resize(56);
    EXPECT_EQ(rig.widget<widget::List>(tr::performance::kLowList)->row_values, by_group);
    EXPECT_EQ(rig.widget<widget::List>(tr::performance::kLowList)->items.size(), 56u);
    EXPECT_TRUE(rig.widget<widget::List>(tr::performance::kHighList)->items.empty());
    const auto& units = rig.widget<widget::List>(tr::performance::kUnitList)->items;
    ASSERT_EQ(units.size(), 38u);
    // Unit 11 gets no row, so from there on the row number and the unit number differ by one: row
    // 11 shows unit 12.
    for (const std::string& row : units) EXPECT_FALSE(row.starts_with(tr::unit_name(*rig.game, 11) + "\t")) << row;
    EXPECT_EQ(units[11].substr(0, units[11].find('\t')), tr::unit_name(*rig.game, 12));
    // A secondary click on a player row offers the information; choosing it hands the pages the
    // list's rows, the last first, and opens them on the clicked one.
    const auto low_rows = rig.widget<widget::List>(tr::performance::kLowList)->row_values;
    rig.send(ev::SecondaryClick{element::Row{rig.at(tr::performance::kLowList), 3}});
    // The popup counts as shown while it has a position; the later check on the unit list relies
    // on the position being empty again.
    ASSERT_TRUE(rig.widget<widget::PopupList>(tr::performance::kPopupId)->position.has_value());
    auto& performance = rig.top_screen<tr::performance::PerformanceScreen>();
    rig.with_state([&](SharedState& s) {
        // Called on the screen directly, to see the request and the reference list before an
        // information page could make use of them.
        ScreenContext context{*rig.game, rig.dialog(tr::performance::kDialog), s};
        const Transition info =
            performance.event(context, rig.host->top_view_mut(), ev::Item{rig.at(tr::performance::kPopupId), 0}, false);
        // Row 3 of the low list is squad index 30, the fourth player of the first group.
        EXPECT_EQ(info, (Transition{transition::Open{CycleRequest{399, args::PersonRef{low_rows.at(3)}}}}));
        // The whole list is handed over in reverse: it begins with 19, the last row, and ends with
        // 0.
        EXPECT_EQ(s.player_refs, std::vector<std::uint64_t>(low_rows.rbegin(), low_rows.rend()));
        // No page was opened that would use the list, so it is taken away again before the test
        // goes on with the host.
        s.player_refs.reset();
        return 0;
    });
    // On the unit list a secondary click offers nothing.
    rig.send(ev::SecondaryClick{element::Row{rig.at(tr::performance::kUnitList), 0}});
    EXPECT_FALSE(rig.widget<widget::PopupList>(tr::performance::kPopupId)->position.has_value());
    const auto* chart = rig.widget<widget::Paint>(tr::performance::kChart);
    ASSERT_NE(chart, nullptr);
    // One segment in each of the three series for every entry of the club's performance list.
    EXPECT_EQ(chart->lines.size(), 3 * demo::kDemoPerformanceEntries);
    rig.click(1);
    EXPECT_EQ(rig.answer(), CycleAnswer(answer::Done{}));
}

// ---------------------------------------------------------------------------------------------
// The talk with a player.

TEST(TalkScreens, MatchMarkInHalves) {
    struct Case {
        std::uint8_t mark;
        const char* text;
    };
    // The stored mark counts halves: 5 is 2.5, and 2 keeps its decimal as "1.0". Both 0 and 0x30
    // give an empty text rather than a number.
    for (const Case c : {Case{0, ""}, Case{5, "2.5"}, Case{2, "1.0"}, Case{1, "0.5"}, Case{15, "7.5"}, Case{0x30, ""}}) {
        EXPECT_EQ(screens::talk::match_mark_text(c.mark), c.text) << int{c.mark};
    }
}

// What a talk can change: the talk player's record, his club's Team record and the squad
// rows the season keeps.
std::tuple<std::vector<std::uint8_t>, std::vector<std::uint8_t>, ClubOverview> talk_marks(SharedState& s) {
    const auto& p = s.world->players[demo::kDemoTalkPlayer].bytes;
    std::vector<std::uint8_t> teams;
    // The bytes of all teams are joined, so a write to another club's record is noticed as well.
    for (const Team& t : s.world->teams) teams.insert(teams.end(), t.bytes.begin(), t.bytes.end());
    // Everything is copied, so a snapshot taken before an action can be compared with one taken
    // after it.
    return {std::vector<std::uint8_t>(p.begin(), p.end()), std::move(teams), training_club(s)};
}

struct TalkRig : TrainingRig {
    std::uint16_t player = demo::kDemoTalkPlayer;
    // The player is given by his record number. Numbers without a record are allowed too; the
    // dialog then opens without a name.
    void open_talk(std::uint16_t p) {
        player = p;
        open(screens::talk::kTalkDialog, args::Number{p});
    }
    screens::talk::TalkScreen& talk() { return top_screen<screens::talk::TalkScreen>(); }
    // Topics answered without a further step for the demo player (8) and one that asks for a
    // team-mate (6).
    void ask(std::size_t topic) { send(ev::Item{at(screens::talk::kTopics), topic}); }
};

TEST(TalkScreens, OpenShowsThePlayerOfTheSquad) {
    TalkRig rig;
    ASSERT_TRUE(rig.game);
    ASSERT_NO_FATAL_FAILURE(rig.open_talk(demo::kDemoTalkPlayer));
    EXPECT_FALSE(rig.text(screens::talk::kPlayerName).empty());
    EXPECT_FALSE(rig.text(screens::talk::kStrength).empty());
    // The dialog shows the strength in two places, and both must agree.
    EXPECT_EQ(rig.text(screens::talk::kStrength), rig.text(screens::talk::kStrengthAgain));
    EXPECT_EQ(rig.text(screens::talk::kAnswerText), "");
    rig.click(screens::talk::kInfoButton);
    EXPECT_EQ(rig.top(), 399);
}

TEST(TalkScreens, APlayerOutsideTheSquadHasNoStrengthsAndNoInfoPage) {
    TalkRig rig;
    ASSERT_TRUE(rig.game);
    const std::uint16_t outsider = rig.with_state([](SharedState& s) {
        const ClubOverview& club = training_club(s);
        // The search starts at 1, since record 0 stands for no player, and takes the first player
        // without a contract row in the club's squad.
        for (std::uint16_t p = 1; p < s.world->players.size(); ++p) {
            const bool in = std::any_of(club.squad_contracts.begin(), club.squad_contracts.end(),
                                        [p](const auto& c) { return c.person_link == p; });
            if (!in) return p;
        }
        // Reached when every player belongs to the club; the assertion below then stops the test.
        return std::uint16_t{0};
    });
    ASSERT_NE(outsider, 0);
    ASSERT_NO_FATAL_FAILURE(rig.open_talk(outsider));
    EXPECT_EQ(rig.text(screens::talk::kStrength), "");
    EXPECT_EQ(rig.text(screens::talk::kStrengthAgain), "");
    rig.click(screens::talk::kInfoButton);
    EXPECT_EQ(rig.top(), screens::talk::kTalkDialog);
    // Pending records which further dialog the talk is waiting for. After the ignored click it
    // must be None, or the talk would expect a page that was not opened.
    EXPECT_EQ(rig.talk().pending(), screens::talk::TalkScreen::Pending::None);
}

TEST(TalkScreens, NoPlayerRecordAsksNothing) {
    // 0 stands for no player, and 60000 is a number past the player records.
    for (const std::uint16_t p : {std::uint16_t{0}, std::uint16_t{60000}}) {
        TalkRig rig;
        ASSERT_TRUE(rig.game);
        ASSERT_NO_FATAL_FAILURE(rig.open_talk(p));
        const auto before = rig.with_state([](SharedState& s) { return talk_marks(s); });
        EXPECT_EQ(rig.text(screens::talk::kPlayerName), "");
        EXPECT_EQ(rig.text(screens::talk::kLastMark), "");
        // Topic 8 gives an answer at once for the demo player. Without a record it must neither
        // finish the talk nor write to a player, team or squad.
        rig.ask(8);
        EXPECT_FALSE(rig.talk().finished());
        EXPECT_EQ(rig.with_state([](SharedState& s) { return talk_marks(s); }), before);
        rig.click(1);
        EXPECT_EQ(rig.answer(), CycleAnswer(answer::Done{}));
    }
}

TEST(TalkScreens, AfterAnAnswerTheTopicsIgnoreClicks) {
    TalkRig rig;
    ASSERT_TRUE(rig.game);
    ASSERT_NO_FATAL_FAILURE(rig.open_talk(demo::kDemoTalkPlayer));
    rig.ask(8);
    ASSERT_TRUE(rig.talk().finished());
    const std::string shown = rig.text(screens::talk::kAnswerText);
    EXPECT_FALSE(shown.empty());
    // The answer texts hold a placeholder for the name; none may be left in the text shown.
    EXPECT_EQ(shown.find("%s"), std::string::npos);
    const auto before = rig.with_state([](SharedState& s) { return talk_marks(s); });
    // Topic 6 would normally open the choice of a team-mate, so the depth of the stack is checked
    // as well as the text and the records.
    for (std::size_t t : {0, 6, 8, 11}) rig.ask(t);
    EXPECT_EQ(rig.text(screens::talk::kAnswerText), shown);
    EXPECT_EQ(rig.depth(), 1u);
    EXPECT_EQ(rig.with_state([](SharedState& s) { return talk_marks(s); }), before);
    rig.click(1);
    EXPECT_EQ(rig.answer(), CycleAnswer(answer::Done{}));
}

TEST(TalkScreens, PartnerChoiceClosesOrReturnsToTheTopics) {
    // The first row (no partner) and OK close the talk with done; Cancel returns to the topics.
    for (const int way : {0, 1, 2}) {
        SCOPED_TRACE(way);
        TalkRig rig;
        ASSERT_TRUE(rig.game);
        ASSERT_NO_FATAL_FAILURE(rig.open_talk(demo::kDemoTalkPlayer));
        rig.ask(6);
        ASSERT_EQ(rig.top(), screens::talk::kChoiceDialog);
        // The first row carries 0 as its player and means no partner. The player being talked to
        // is left out, as he cannot be his own partner.
        const auto& rows = rig.top_screen<screens::talk::PlayerChoiceScreen>().rows();
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows[0], (std::pair<std::uint16_t, std::string>{0, rig.game->text(1091)}));
        EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [](const auto& r) { return r.first == demo::kDemoTalkPlayer; }));
        if (way == 0) rig.send(ev::Row{rig.at(screens::talk::kChoiceList), 0});
        if (way == 1) rig.click(1);
        if (way == 2) rig.click(2);
        if (way == 2) {
            ASSERT_EQ(rig.top(), screens::talk::kTalkDialog);
            // After Cancel the talk is still running: no answer has gone out and it is not
            // finished, so a topic can be asked again.
            EXPECT_FALSE(rig.answer());
            EXPECT_FALSE(rig.talk().finished());
            rig.ask(8);
            EXPECT_TRUE(rig.talk().finished());
        } else {
            EXPECT_EQ(rig.answer(), CycleAnswer(answer::Done{}));
        }
    }
}

TEST(TalkScreens, APartnerGivesAnAnswer) {
    TalkRig rig;
    ASSERT_TRUE(rig.game);
    ASSERT_NO_FATAL_FAILURE(rig.open_talk(demo::kDemoTalkPlayer));
    rig.ask(6);
    ASSERT_EQ(rig.top(), screens::talk::kChoiceDialog);
    // Row 1 is the first real partner. Choosing him closes the list and finishes the talk, while
    // row 0 would close both dialogs.
    rig.send(ev::Row{rig.at(screens::talk::kChoiceList), 1});
    ASSERT_EQ(rig.top(), screens::talk::kTalkDialog);
    EXPECT_TRUE(rig.talk().finished());
    const std::string shown = rig.text(screens::talk::kAnswerText);
    std::vector<std::string> answers;
    // One of four texts is the answer. The test accepts any of them, with the name filled in as
    // the dialog shows it, so it does not depend on the draw.
    for (std::uint16_t t = 4115; t <= 4118; ++t) {
        answers.push_back(screen::replace_first(rig.game->text(t), "%s", rig.text(screens::talk::kPlayerName)));
    }
    EXPECT_NE(std::find(answers.begin(), answers.end(), shown), answers.end()) << shown;
}

TEST(TalkScreens, TheQuestionsYesNotesThePromise) {
    // The question comes from topic 10 for a player the rules think worth it, on one of three
    // draws: the seeds are tried until the question is asked.
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        bool asked = false;
        // Each seed gets a new rig, because a talk in which the question did not come is already
        // answered. The loop ends at the first seed that brings it up.
        for (std::uint64_t seed = 1; seed < 40 && !asked; ++seed) {
            TalkRig rig;
            ASSERT_TRUE(rig.game);
            rig.with_state([&](SharedState& s) {
                // The seed and the player's record are set before the talk opens, so the screen
                // works with them from the start.
                s.game->rng = GameRng::from_seed(seed);
                // Strong, under contract for years, no other marks: worth a promise.
                Player& p = s.world->players[demo::kDemoTalkPlayer];
                // Clearing the status word also clears bit 0x8000, so finding it set at the end
                // proves that the yes put it there.
                p.set_status_word(0);
                p.set_flags_400(0);
                p.set_flags_591(0);
                p.set_trait_flags(0);
                // A contract that ends five years after the saved season.
                p.set_contract_word(static_cast<std::uint16_t>(testkit::kSavedSeasonYear + 5));
                for (std::int64_t k = 0; k < 7; ++k) p.put_at<records::U8>(623 + k, 99, "test");
                p.put_at<records::U16>(484, 0, "test");
                p.put_at<records::U8>(508, 1, "test");
                p.put_at<records::U8>(587, 0, "test");
                return 0;
            });
            ASSERT_NO_FATAL_FAILURE(rig.open_talk(demo::kDemoTalkPlayer));
            rig.ask(10);
            // 384 is the dialog with the question. Anything else on top means that this seed
            // answered the topic without asking.
            if (rig.top() != 384) continue;
            asked = true;
            if (yes) {
                rig.click(4741);
            } else {
                rig.click(2);
            }
            ASSERT_EQ(rig.top(), screens::talk::kTalkDialog);
            EXPECT_TRUE(rig.talk().finished());
            // Yes and no have a text each. Both finish the talk, but only the yes leaves its mark
            // in the status word.
            const std::uint16_t text = yes ? 4110 : 4111;
            EXPECT_EQ(rig.text(screens::talk::kAnswerText),
                      screen::replace_first(rig.game->text(text), "%s", rig.text(screens::talk::kPlayerName)));
            const std::int32_t status =
                rig.with_state([](SharedState& s) { return s.world->players[demo::kDemoTalkPlayer].status_word(); });
            EXPECT_EQ((status & 0x8000) != 0, yes);
        }
        EXPECT_TRUE(asked);
    }
}

TEST(TalkScreens, InfoPagesSwitchAmongEachOther) {
    TalkRig rig;
    ASSERT_TRUE(rig.game);
    ASSERT_NO_FATAL_FAILURE(rig.open_talk(demo::kDemoTalkPlayer));
    auto& talk = rig.talk();
    // The lock is held over several direct calls to the screen, which share one context and one
    // view. The host is not asked to handle an event meanwhile.
    rig.lock();
    ScreenContext context{*rig.game, rig.dialog(screens::talk::kTalkDialog), rig.state()};
    View& view = rig.host->top_view_mut();
    const auto info = talk.event(context, view, ev::Click{rig.at(screens::talk::kInfoButton)}, false);
    ASSERT_TRUE(std::holds_alternative<transition::Open>(info));
    // Keeps the arguments of the first page: each switch must open the next page for the same
    // player.
    const DialogArgs row = std::get<transition::Open>(info).request.args;
    // Ends on 400 after having started there, so a page can be opened again. Each call leaves the
    // talk waiting for the page just opened, as the next call needs.
    for (const std::uint16_t page : {400, 402, 399, 401, 400}) {
        EXPECT_EQ(talk.returned(context, view, answer::Switch{page}),
                  (Transition{transition::Open{CycleRequest{page, row}}}))
            << page;
    }
    // 147 is not one of the information pages, so the talk stays and stops waiting for one. The
    // order matters: after this, even 400 is no longer followed.
    EXPECT_EQ(talk.returned(context, view, answer::Switch{147}), (Transition{transition::Stay{}}));
    EXPECT_EQ(talk.returned(context, view, answer::Switch{400}), (Transition{transition::Stay{}}));  // no page open
    rig.unlock();
}

TEST(TalkScreens, PlayerChoiceOfTheLongTermTrainingListsTheClubsPlayers) {
    TalkRig rig;
    ASSERT_TRUE(rig.game);
    // Opened on its own and without arguments, the choice lists the club's players for the
    // training instead of partners for a talk.
    ASSERT_NO_FATAL_FAILURE(rig.open(screens::talk::kChoiceDialog));
    const auto& rows = rig.top_screen<screens::talk::PlayerChoiceScreen>().rows();
    const auto expected = rig.with_state([&](SharedState& s) {
        ScreenContext context{*rig.game, rig.dialog(screens::talk::kChoiceDialog), s};
        return tr::club_player_list(context);
    });
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(rig.widget<widget::List>(screens::talk::kChoiceList)->items.size(), expected.size());
    // A row past the rows chooses no player.
    auto& choice = rig.top_screen<screens::talk::PlayerChoiceScreen>();
    // Sent to the screen directly: through the host this event would close the dialog, and the
    // valid choice below could not be made.
    const Transition past = rig.with_state([&](SharedState& s) {
        ScreenContext context{*rig.game, rig.dialog(screens::talk::kChoiceDialog), s};
        return choice.event(context, rig.host->top_view_mut(), ev::Row{rig.at(screens::talk::kChoiceList), 500}, false);
    });
    EXPECT_EQ(past, (Transition{transition::Close{answer::Choice{0}}}));
    // The answer carries the player of the row and not the row's number.
    rig.send(ev::Row{rig.at(screens::talk::kChoiceList), 1});
    EXPECT_EQ(rig.answer(), CycleAnswer(answer::Choice{expected.at(1).first}));
}

TEST(TrainingScreens, RegistryServesThemAndTheirPatchesRun) {
    const auto registry = registry::screen_registry();
    // Each dialog number must be served by an entry that holds a screen; an entry without one
    // would leave the host nothing to call.
    for (std::uint16_t dialog : {346, 513, 362, 350, 391, 406, 461, 281}) {
        const auto it = std::find_if(registry.begin(), registry.end(), [&](const RegisteredScreen& r) {
            return std::find(r.dialogs.begin(), r.dialogs.end(), dialog) != r.dialogs.end();
        });
        ASSERT_NE(it, registry.end()) << dialog;
        EXPECT_NE(it->screen, nullptr) << dialog;
    }
    for (const auto& step : patches::patch_steps()) {
        for (std::string_view name : {"training::patch_dialogs", "training::editor::patch_dialog", "training::settings::patch_dialog",
                                      "training::performance::patch_dialog", "talk::patch_dialogs"}) {
            // Steps are found by name, and each one that matches must be marked as built.
            if (step.name == name) {
                EXPECT_TRUE(step.built) << name;
            }
        }
    }
}

}  // namespace training_screens_test
}  // namespace qz
