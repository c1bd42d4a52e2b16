// The works planner 463, served by the screen of the real registry, over a dialog made here and
// a small world: country 3 with four clubs from team 10; the current human manages club 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "qz_core/finances/stadium.hpp"
#include "qz_files/fatal.hpp"
#include "qz_screens/host/registry.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/finances/format.hpp"
#include "qz_screens/screens/finances/stadium.hpp"
#include "qz_screens/screens/finances/stadium_site.hpp"
#include "support/dialog_builder.hpp"
#include "support/log_lines.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace works_planner_test {

namespace st = screens::stadium;

// Runs the stadium works screen through scripted typing, clicks and ticks, then checks the edited
// record, the texts shown and the transition returned. PlannerRig joins a patched dialog, a game,
// a world and a stadium record in SharedState, and opens the screen on them. Events pass through
// the view before the screen, while typed text is put into an edit and picked up by a tick. OK
// answers with a message or a close, and a close with Done leaves the edited bytes in
// state.stadium_work. The tests share one screen object, so a rig must open it before checking
// anything.
constexpr testkit::StatsCountry kPlannerCountry{.country = 3, .first_team = 10, .clubs = 4, .block_base = 20};
// Clubs count from 0 within the country, so club 1 is team 10 + 1 = 11. This has to agree with the
// club given to the human in PlannerRig, or credit() would change another team's cash.
constexpr std::size_t kPlannerTeam = 11;

// The patch works on a map keyed by dialog number, so the template is stored under 463, patched
// there and copied out. Tests thus see the patched dialog and not the raw one built here.
rch::DialogTemplate planner_dialog() {
    testkit::DialogBuilder b("Umbau");
    b.button(1, 1272);
    b.button(2, 1260);
    b.control(rch::ControlKind::Edit{}, {0, 0, 60, 12}, st::kNameEdit);
    for (std::uint16_t id = 5882; id <= 5893; ++id) b.control(rch::ControlKind::Edit{}, {0, 0, 60, 12}, id);
    for (std::uint16_t id = 5870; id <= 5881; ++id) b.control(rch::ControlKind::Spin{}, {0, 0, 20, 12}, id);
    for (std::uint16_t id = 5894; id <= 5905; ++id) b.control(rch::ControlKind::Check{}, {0, 0, 10, 10}, id, "c");
    for (std::uint16_t id = 5863; id <= 5869; ++id) b.control(rch::ControlKind::Text{}, {0, 0, 60, 12}, id);
    for (std::uint16_t id : {5911, 5912, 5913, 5914, 5920, 5921}) b.control(rch::ControlKind::Text{}, {0, 0, 60, 12}, id);
    for (std::uint16_t id : {st::kTypeOptions, st::kStageOptions, st::kViewOptions}) {
        rch::ControlKind::Options options;
        for (int i = 0; i < 4; ++i) {
            // Four choices per group, stacked 16 apart and 14 high: choice 2 spans y 32 to 46, so
            // neighbours do not overlap.
            const float y = 16.0f * static_cast<float>(i);
            options.items.push_back(rch::OptionItem{"x", {0, y, 100, y + 14}, {}});
        }
        b.control(std::move(options), {400, 300, 500, 380}, id);
    }
    rch::DialogMap map;
    map[463] = b.build();
    st::patch_dialogs(map, {});
    return map[463];
}

// Byte 0 of a record is its kind. Kinds count from 1 while the type choices count from 0, so kind
// 3 belongs to choice 2.
Stadium planner_record(std::uint16_t kind) {
    Stadium r;
    r.bytes[0] = static_cast<std::uint8_t>(kind);
    r.set_name("Platz");
    return r;
}

std::shared_ptr<BaseData> planner_base() {
    auto base = std::make_shared<BaseData>();
    CountryData country;
    country.nation_id = 3;
    country.clubs.resize(4);
    base->data_files.countries[0] = std::move(country);
    // The standard stadiums are stored as raw record bytes, in the order of kinds 2, 3 and 4. The
    // 10000 kind B places per stand are what the standard stadium test later finds in the edit.
    for (std::uint16_t kind : {2, 3, 4}) {
        Stadium t = planner_record(kind);
        for (int s = 0; s < kStands; ++s) t.set_places_b(s, 10000);
        base->rules.stadium.templates.emplace_back(t.bytes.begin(), t.bytes.end());
    }
    return base;
}

std::map<std::uint16_t, std::string> planner_texts() {
    std::map<std::uint16_t, std::string> t = {{4257, "neu"}, {4260, "umgebaut"}, {4142, "eine Woche"}, {4143, "%d Wochen"}};
    for (std::uint16_t id = 4144; id <= 4150; ++id) t[id] = "Stufe " + std::to_string(id - 4144);
    return t;
}

// The registry is static, so the returned reference stays valid after the call and each rig gets
// the same screen object. A missing entry or a null screen ends in fatal() here instead of a null
// dereference below.
DialogScreen& planner_screen() {
    static const auto registry = registry::screen_registry();
    const auto it = std::find_if(registry.begin(), registry.end(), [](const RegisteredScreen& r) {
        return std::find(r.dialogs.begin(), r.dialogs.end(), 463) != r.dialogs.end();
    });
    if (it == registry.end() || it->screen == nullptr) fatal("no screen for the works planner");
    return *it->screen;
}

// Member order matters: the view is made from d, so d has to be declared first. When two rigs live
// at once, the shared screen works on the record of the one opened last, so send events to that
// one.
struct PlannerRig {
    rch::DialogTemplate d = planner_dialog();
    Game game{{}, {}, planner_base(), planner_texts(), {}};
    SharedState state;
    View view = View::make(d, 463);
    DialogScreen& screen = planner_screen();

    explicit PlannerRig(const Stadium& record, std::uint8_t in_use = 0, std::uint8_t league = 0, std::uint16_t half_week = 95) {
        state.game.emplace();
        HumanManager h;
        h.has_club = 1;
        h.club = 1;
        state.game->humans.push_back(h);
        testkit::WorldBuilder b;
        kPlannerCountry.set_up(b);
        testkit::put_u8(b.teams.at(kPlannerTeam), 270, league);
        testkit::put_u16(b.globals, 74, half_week);
        state.world = b.world();
        // The record goes in as bytes together with its in-use flag. It has to be in the state
        // before open(), which takes its working copy from there; with no record handed in,
        // working() stays empty.
        state.stadium_work = std::pair{std::vector<std::uint8_t>(record.bytes.begin(), record.bytes.end()), in_use};
        ScreenContext c = context();
        screen.open(c, view, args::Plain{});
    }
    ScreenContext context() { return ScreenContext{game, d, state}; }
    st::StadiumWorksScreen& planner() { return dynamic_cast<st::StadiumWorksScreen&>(screen); }
    std::size_t index(std::uint16_t id) const { return *screen::control_index(d, id); }
    Transition send(const UiEvent& e) {
        ScreenContext c = context();
        // The view handles the event first, so the screen finds the control states already changed
        // when it reacts.
        view.handle_event(d, e);
        return screen.event(c, view, e, false);
    }
    void type(std::uint16_t id, std::string text) {
        // Typing raises no event: the text is written straight into the edit, and the following
        // tick makes the screen notice the difference and store the count.
        screen::control_state<widget::Edit>(d, view, id)->text = std::move(text);
        ScreenContext c = context();
        screen.tick(c, view, 0.02f);
    }
    std::string text(std::uint16_t id) const { return view.control_text(index(id)); }
    widget::Edit& edit(std::uint16_t id) { return *screen::control_state<widget::Edit>(d, view, id); }
    // Sets the club's credit line to `target` through its cash.
    void credit(std::int64_t target) {
        Team& team = state.world->teams.at(kPlannerTeam);
        const std::int64_t now = st::club_credit_line(context());
        // The cash is moved by the gap between the wanted and the present line: from 500 to a
        // target of 200 it drops by 300. This relies on the line following cash one for one, which
        // the next check confirms. That ASSERT leaves only this helper, so the calling test would
        // still run on.
        testkit::put_i64(team, 1128, team.get_at<std::int64_t>(1128, "cash") + target - now);
        ASSERT_EQ(st::club_credit_line(context()), target);
    }
    Transition ok() { return send(ev::Click{index(1)}); }
};

Transition planner_message(std::uint16_t text) { return transition::Open{CycleRequest{380, args::Text{text}}}; }

// The roof on stand 0 is what opens it to kind A places, so the three kinds can be typed there.
Stadium roofed_empty() {
    Stadium r = planner_record(1);
    r.set_roofed(0, true);
    return r;
}

TEST(WorksPlanner, TypedPlacesAreCutToTheStandsFreeRoom) {
    struct Case {
        std::uint16_t edit;
        const char* typed;
        int kind;  // 0 B, 1 C, 2 A
        std::uint16_t stored;
    };
    // The stand has 6000 free for each kind, yet kind A stops at 1800 and kind C at 3900. Parsing
    // skips leading blanks and a plus sign and ends at the first non-digit, so "  +250x" gives
    // 250. Text without a number and negative numbers give 0, and a number too long for 64 bits is
    // cut to the limit instead of wrapping.
    for (const Case& c : std::vector<Case>{{st::kEditB, "6001", 0, 6000},
                                           {st::kEditA, "5000", 2, 1800},
                                           {st::kEditC, "5000", 1, 3900},
                                           {st::kEditB, "  +250x", 0, 250},
                                           {st::kEditB, "abc", 0, 0},
                                           {st::kEditB, "-40", 0, 0},
                                           {st::kEditB, "99999999999999999999999999999", 0, 6000}}) {
        PlannerRig rig(roofed_empty());
        ASSERT_EQ(rig.planner().free_room(0, c.kind), 6000);
        rig.type(c.edit, c.typed);
        const Stadium& w = *rig.planner().working();
        const std::uint16_t got = c.kind == 0 ? w.places_b(0) : c.kind == 1 ? w.places_c(0) : w.places_a(0);
        EXPECT_EQ(got, c.stored) << c.typed;
        // A count that changed is shown again as the number stored.
        if (c.stored != 0) {
            // Cases that store 0 are left out because the stand was empty before, so the count did
            // not change and nothing has to be written back to the edit.
            EXPECT_EQ(rig.edit(c.edit).text, std::to_string(c.stored)) << c.typed;
        }
    }
}

// Three stands show one state each: stand 0 has no roof, stand 1 has a roof with 30 kind A places
// under it, and stand 2 has works running.
TEST(WorksPlanner, RoofDecidesWhatIsLocked) {
    Stadium r = planner_record(1);
    r.set_roofed(1, true);
    r.set_places_a(1, 30);
    r.set_works(2, 5);
    PlannerRig rig(r);
    EXPECT_TRUE(rig.edit(st::kEditA + 0).read_only);  // no roof: no kind A
    EXPECT_EQ(rig.planner().free_room(0, 2), 0);
    EXPECT_FALSE(rig.edit(st::kEditB + 0).read_only);
    EXPECT_FALSE(rig.edit(st::kEditA + 1).read_only);
    // Roof checks are numbered downwards by stand, so stand 1 is kRoofCheck - 1, while the edits
    // and the second checks count upwards.
    EXPECT_TRUE(screen::control_state<widget::Check>(rig.d, rig.view, st::kRoofCheck - 1)->disabled);  // A places hold the roof
    EXPECT_TRUE(rig.edit(st::kEditB + 2).read_only);  // works running
    EXPECT_TRUE(screen::control_state<widget::Check>(rig.d, rig.view, st::kSecondCheck + 2)->disabled);
}

// The spin counts tens and leaves the units alone: 127 shows as 12, and setting 13 stores 13 * 10
// + 7 = 137.
TEST(WorksPlanner, SpinKeepsTheLastDigit) {
    Stadium r = planner_record(1);
    r.set_places_b(0, 127);
    PlannerRig rig(r);
    const std::size_t spin = rig.index(st::kSpinB);
    EXPECT_EQ(rig.view.states[spin].as<widget::Spin>()->value, 12);
    rig.send(ev::SetValue{spin, 13});
    EXPECT_EQ(rig.planner().working()->places_b(0), 137);
}

TEST(WorksPlanner, ConditionClicksStepDownAndWrapToTheStageHandedIn) {
    Stadium r = planner_record(1);
    r.set_wear(0, 15);
    PlannerRig rig(r);
    std::vector<int> stages;
    // The record comes in at stage 3. Five clicks are needed to see the steps down to 0, the wrap
    // back to 3 and one more step after it.
    for (int i = 0; i < 5; ++i) {
        rig.send(ev::Item{rig.index(st::kStageOptions), 0});
        stages.push_back(rig.planner().working()->wear_stage(0));
    }
    EXPECT_EQ(stages, (std::vector<int>{2, 1, 0, 3, 2}));
}

TEST(WorksPlanner, NameNeedsTwoCharacters) {
    PlannerRig rig(planner_record(1));
    // No tick runs after this change, so OK itself has to read the name from the edit. The refusal
    // leaves the screen open, and the same rig can try again with a longer name.
    rig.edit(st::kNameEdit).text = "A";
    EXPECT_EQ(rig.ok(), (Transition{planner_message(4261)}));
    rig.edit(st::kNameEdit).text = "AB";
    EXPECT_EQ(rig.ok(), (Transition{transition::Close{answer::Done{}}}));
    ASSERT_TRUE(rig.state.stadium_work.has_value());
    Stadium back;
    std::copy(rig.state.stadium_work->first.begin(), rig.state.stadium_work->first.end(), back.bytes.begin());
    EXPECT_EQ(back.name(), "AB");
}

TEST(WorksPlanner, CreditLineMustCoverThePlan) {
    PlannerRig rig(roofed_empty());
    rig.type(st::kEditB, "5000");
    const std::int64_t total = rig.planner().total();
    ASSERT_GT(total, 0);
    // Two limits are tried at their edges. Below a tenth of the total the answer is text 4253,
    // from a tenth up to the full sum it is 4254, and a line equal to the total is enough to
    // close. The tenth is a whole-number division: a total of 1,234,567 gives 123,456.
    rig.credit(total / 10 - 1);
    EXPECT_EQ(rig.ok(), (Transition{planner_message(4253)}));
    rig.credit(total / 10);
    EXPECT_EQ(rig.ok(), (Transition{planner_message(4254)}));
    rig.credit(total);
    EXPECT_EQ(rig.ok(), (Transition{transition::Close{answer::Done{}}}));
    EXPECT_EQ(rig.text(st::kTotalCost), screens::finances::money_words(rig.game, total));
}

TEST(WorksPlanner, RecordInUseMayNotFallBelowTheLeagueMinimumWithoutGrowing) {
    Stadium r = planner_record(1);
    r.set_places_b(0, 4000);
    for (int s = 1; s < kStands; ++s) r.set_places_b(s, 3000);
    PlannerRig rig(r, 1, 0);
    rig.send(ev::CheckToggle{rig.index(st::kRoofCheck)});  // stand 0 gets a roof
    ASSERT_TRUE(rig.planner().working()->roofed(0));
    // The credit line is set to the exact total, so the money check passes and the refusal below
    // comes from the league minimum. The message carries the number 10000 with text 4810.
    rig.credit(rig.planner().total());
    EXPECT_EQ(rig.ok(), (Transition{transition::Open{CycleRequest{380, args::TextWithNumber{10000, 4810}}}}));
}

TEST(WorksPlanner, StandardStadiumForAPlacedAlternative) {
    Stadium r = planner_record(1);
    // The placement opens the four types; an unplaced record of kind 1 keeps only its own choice.
    r.set_placement(3, 4, 1);
    PlannerRig rig(r);
    const auto* types = screen::control_state<widget::Options>(rig.d, rig.view, st::kTypeOptions);
    EXPECT_EQ(types->disabled, (std::vector<bool>{false, false, false, false}));
    // Choice 2 stands for kind 3 and takes its places from the standard record: 10000 kind B
    // places, shown but locked. The cost and the 100 weeks then apply to the stadium as a whole,
    // and the four stand texts read "neu".
    rig.send(ev::Item{rig.index(st::kTypeOptions), 2});
    EXPECT_EQ(rig.planner().total(), 1'500'000'000);
    for (std::uint16_t id = 5911; id <= 5914; ++id) EXPECT_EQ(rig.text(id), "neu");
    for (std::uint16_t id = 5863; id <= 5868; ++id) EXPECT_EQ(rig.text(id), "");
    EXPECT_EQ(rig.text(st::kDuration), "100 Wochen");
    EXPECT_EQ(rig.edit(st::kEditB).text, "10000");
    EXPECT_TRUE(rig.edit(st::kEditB).read_only);
}

TEST(WorksPlanner, TypeChoicesOfUnplacedAndInUseRecords) {
    PlannerRig unplaced(planner_record(1));
    EXPECT_EQ(screen::control_state<widget::Options>(unplaced.d, unplaced.view, st::kTypeOptions)->disabled,
              (std::vector<bool>{false, true, true, true}));
    // In use, a record of kind 3 leaves only choice 2 open, its own kind.
    PlannerRig in_use(planner_record(3), 1);
    EXPECT_EQ(screen::control_state<widget::Options>(in_use.d, in_use.view, st::kTypeOptions)->disabled,
              (std::vector<bool>{true, true, false, true}));
}

// An event that names a control past the dialog's end changes nothing and stays; the first
// such event is logged, the next ones not again.
TEST(WorksPlanner, AnEventPastTheDialogsControlsStaysAndWarnsOnce) {
    testkit::LogLines log("qz_screens::works_planner");
    PlannerRig rig(roofed_empty());
    // Controls count from 0, so the number of controls is the first index past the end.
    const std::size_t past = rig.d.controls.size();
    const std::vector<std::uint8_t> before = rig.state.stadium_work->first;
    for (const UiEvent& e : {UiEvent{ev::Click{past}}, UiEvent{ev::Item{past + 3, 1}}, UiEvent{ev::SetValue{past, 4}}}) {
        ScreenContext c = rig.context();
        // The events go straight to the screen and not through send(), so the view never handles
        // an index it has no control for.
        EXPECT_EQ(rig.screen.event(c, rig.view, e, false), Transition{transition::Stay{}});
    }
    EXPECT_EQ(rig.state.stadium_work->first, before);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("control " + std::to_string(past)), std::string::npos) << log.lines()[0];
}

TEST(WorksPlanner, CancelAndNothingHandedIn) {
    PlannerRig rig(planner_record(1));
    EXPECT_EQ(rig.send(ev::Click{rig.index(2)}), (Transition{transition::Close{answer::Cancel{}}}));
    rig.state.stadium_work.reset();
    ScreenContext c = rig.context();
    rig.screen.open(c, rig.view, args::Plain{});
    EXPECT_FALSE(rig.planner().working().has_value());
    // The name is long enough to pass the two-character rule, so the Cancel answer is due to the
    // absent record.
    rig.edit(st::kNameEdit).text = "Neu";
    EXPECT_EQ(rig.ok(), (Transition{transition::Close{answer::Cancel{}}}));
}

}  // namespace works_planner_test
}  // namespace qz
