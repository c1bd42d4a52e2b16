// The medical department (151), the treatment report (210) and the doping lab (394), served by
// the registry over the demo installation's saved club: 16030 out for 30 days (long injured,
// had a doping), 16031 out for 10 days (on the treatment plan, too weak to take a doping) and
// 16032 with a fitness remark (marked for a doping), behind the club's own players.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "qz_core/season/doping.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_screens/screens/training/doping.hpp"
#include "qz_screens/screens/training/medical.hpp"
#include "support/installation/medical.hpp"
#include "support/world_builder.hpp"
#include "youth_rig.hpp"

namespace qz {
namespace medical_screens_test {

namespace inst = testkit::installation;
using testkit::put_u16;
using testkit::put_u32;
using testkit::put_u8;

// One screen of the registry on the demo's running game; the world can be changed before the
// running game (and the club's overview) is made from it.
struct MedicalRig {
    // Held by reference, so the game passed in has to outlive the rig; the default one belongs to
    // the shared demo.
    const Game& game;
    SharedState state;
    // The bare screen pointer is taken from this registry's entries in open(), so the registry has
    // to live as long as the rig does.
    ScreenRegistry registry = registry::screen_registry();
    DialogScreen* screen = nullptr;
    const DialogTemplate* d = nullptr;
    // Empty until open() has run. The event and control helpers dereference it unchecked, so each
    // test opens a dialog before it uses them.
    std::optional<View> view;

    // The demo's world is copied, so what one test writes cannot leak into the next. The change
    // runs before game_state_from_world because the overview is computed there; writing to a
    // player afterwards does not by itself alter the overview, which is why some tests edit
    // overview() as well or instead.
    explicit MedicalRig(const Game& g = *youth_rig::youth_demo().game, const std::function<void(World&)>& change = {})
        : game(g) {
        state.world = *youth_rig::youth_demo().world;
        if (change) change(*state.world);
        state.game = cycle::game_state_from_world(*state.world, *game.base(), 1, 2, default_start_steps());
    }
    Player& player(std::uint16_t id) { return state.world->players[id]; }
    Team& team() { return state.world->teams.at(youth_rig::kOwnTeam); }
    // Dereferenced without a check, so it needs a running game; the tests that reset state.game do
    // not call it.
    ClubOverview& overview() { return *screens::hub::active_overview(state); }
    // Turns a player id into his index in squad_contracts. Dialog 151 uses this index as the row
    // value of its list, while dialog 394 uses the player id itself, so the two must not be mixed
    // up in cell(). An id outside the squad throws and so fails the test at once.
    std::size_t squad_row(std::uint16_t id) {
        const auto& rows = overview().squad_contracts;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            if (rows[k].person_link == id) return k;
        }
        throw std::runtime_error("not in the squad");
    }

    // Makes a fresh view on each call but keeps the screen object and the state, so opening again
    // shows what was changed in between. A failed ASSERT leaves this function and not the calling
    // test, which is why it returns void.
    void open(std::uint16_t dialog, const DialogArgs& args = args::Plain{}) {
        const auto map = registry::dialog_map(registry);
        screen = registry.at(map.at(dialog)).screen.get();
        ASSERT_NE(screen, nullptr) << dialog;
        d = game.dialog(dialog);
        ASSERT_NE(d, nullptr) << dialog;
        view.emplace(View::make(*d, dialog));
        ScreenContext context{game, *d, state};
        screen->open(context, *view, args);
    }
    // The view sees the event first, as in the running program, and one it does not take ends here
    // as Stay. A Stay can therefore come from the view or from the screen.
    Transition event(const UiEvent& e) {
        if (!view->handle_event(*d, e)) return transition::Stay{};
        ScreenContext context{game, *d, state};
        return screen->event(context, *view, e, false);
    }
    // Stands in for a dialog that the screen opened and that has now closed with this answer.
    Transition returned(const CycleAnswer& answer) {
        ScreenContext context{game, *d, state};
        return screen->returned(context, *view, answer);
    }
    // The id must belong to the template opened last, since a missing control is not checked for
    // here.
    std::size_t at(std::uint16_t id) const { return *screen::control_index(*d, id); }
    // Throws when the control is missing or its state is not a T, so a wrong id shows up as a
    // clear failure instead of a null dereference.
    template <class T> T& state_of(std::uint16_t id) {
        T* s = screen::control_state<T>(*d, *view, id);
        if (s == nullptr) throw std::runtime_error("no such control");
        return *s;
    }
    widget::List& list(std::uint16_t id) { return state_of<widget::List>(id); }
    std::string text(std::uint16_t id) { return state_of<widget::Text>(id).text; }
    Transition click(std::uint16_t id) { return event(ev::Click{at(id)}); }
    // A click on column `column` of the list row showing the value.
    Transition cell(std::uint16_t id, std::uint64_t value, std::size_t column) {
        // The row is looked up by value because the screens sort and refill their lists. The
        // resulting position counts from the top of the list, which matches the event as long as
        // first_row is 0.
        const auto& values = list(id).row_values;
        const auto row = std::find(values.begin(), values.end(), value);
        if (row == values.end()) throw std::runtime_error("no such row");
        return event(ev::RowCell{at(id), static_cast<std::size_t>(row - values.begin()), column});
    }
    Transition ok() { return event(ev::Click{at(1)}); }
    // Splits the tab-separated text of one row. Empty cells are kept, so "a", tab, tab, "b" gives
    // three cells and n tabs give n + 1. The text is a copy, so erasing from it leaves the list
    // alone.
    std::vector<std::string> cells(std::uint16_t id, std::size_t row) {
        std::vector<std::string> out;
        std::string s = list(id).items.at(row);
        for (std::size_t tab; (tab = s.find('\t')) != std::string::npos; s.erase(0, tab + 1)) out.push_back(s.substr(0, tab));
        out.push_back(s);
        return out;
    }
};

Transition medical_open(std::uint16_t dialog, DialogArgs args) { return transition::Open{CycleRequest{dialog, std::move(args)}}; }

// Runs the action with draw recording on and returns the random draws it made. An empty result
// proves that the action did not touch the random numbers, which is how the tests tell a doping
// from a refusal.
std::vector<DrawEntry> medical_draws(const std::function<void()>& act) {
    DrawLog::set_recording(true);
    act();
    std::vector<DrawEntry> draws = DrawLog::take();
    DrawLog::set_recording(false);
    return draws;
}

// The team's account item that the doping costs are booked to. It grows with each booking, so
// tests compare it with a value read beforehand.
std::uint32_t account_item(const Team& team) { return team.get_at<records::U32>(1284, "test"); }

// Dialog 151 ---------------------------------------------------------------------------------

TEST(MedicalScreen, ListsTheInjuredByDaysLeftThenTheRemarked) {
    MedicalRig rig;
    rig.open(151);
    EXPECT_FALSE(rig.text(9926).empty());
    const widget::List& list = rig.list(2586);
    ASSERT_EQ(list.items.size(), 3u);
    // Row values are squad rows in display order: 30 days left, then 10, then the player who has a
    // remark but no injury days.
    EXPECT_EQ(list.row_values, (std::vector<std::uint64_t>{rig.squad_row(inst::kDemoLongInjured),
                                                           rig.squad_row(inst::kDemoShortInjured),
                                                           rig.squad_row(inst::kDemoRemarked)}));
    EXPECT_TRUE(list.cell_targets);
    EXPECT_FALSE(list.selected.has_value());
    // Name, position, strength, injury, plan, days since it began (day 60, today 98), days left,
    // next match (the club's fixture on day 167, against club 1), long injured.
    const auto injured = rig.cells(2586, 0);
    ASSERT_EQ(injured.size(), 9u);
    EXPECT_EQ(injured[0], "Gips, L.");
    EXPECT_EQ(injured[2], "4");
    EXPECT_EQ(injured[3], "Bänderriss");
    // An injured player off the plan has a single space in the plan cell, whereas the remarked
    // player's plan cell is empty.
    EXPECT_EQ(injured[4], " ");
    EXPECT_EQ(injured[5], "38");
    EXPECT_EQ(injured[6], "30");
    EXPECT_FALSE(injured[7].empty());
    EXPECT_EQ(injured[8], "ja");
    EXPECT_EQ(rig.cells(2586, 1)[8], "nein");
    const auto remarked = rig.cells(2586, 2);
    ASSERT_EQ(remarked.size(), 9u);
    EXPECT_EQ(remarked[0], "Matt, U.");
    EXPECT_EQ((std::vector<std::string>(remarked.begin() + 2, remarked.end())),
              (std::vector<std::string>{"4", "Müde", "", "-", "8934610", "?", ""}));
    // The player on the treatment plan has its icon at 300; the others none.
    EXPECT_TRUE(list.row_pictures.at(0).empty());
    EXPECT_EQ(list.row_pictures.at(1), (std::vector<std::pair<float, std::uint16_t>>{{300.0f, 1910}}));
    // The fifth tab stop, 300, is the x of the plan icon above, so the icon lands in the plan
    // cell. There is one stop for each of the nine cells.
    EXPECT_EQ(list.tab_stops, (std::vector<float>{0, 110, 150, 180, 300, 330, 370, 410, 520}));
}

// The words are cleared in the world before the game is made, so the overview already sees three
// fit players. Clearing both matters: days left at 442 or a high enough word at 504 would each be
// enough to list a player.
TEST(MedicalScreen, WithoutInjuredOrRemarkedPlayersShowsTheNobodyRow) {
    MedicalRig rig(*youth_rig::youth_demo().game, [](World& world) {
        for (const std::uint16_t id : {inst::kDemoLongInjured, inst::kDemoShortInjured, inst::kDemoRemarked}) {
            put_u16(world.players[id], 442, 0);
            put_u16(world.players[id], 504, 0);
        }
    });
    rig.open(151);
    const widget::List& list = rig.list(2586);
    EXPECT_EQ(list.items, (std::vector<std::string>{"Keine Verletzten"}));
    // The message row has no columns, hence the single tab stop, and no row value, so no player
    // can be found behind it.
    EXPECT_EQ(list.tab_stops, (std::vector<float>{0}));
    EXPECT_TRUE(list.row_values.empty());
    EXPECT_TRUE(rig.list(2587).items.empty());
}

// The list sorts by days left, largest first, and must keep squad order among equals. An unstable
// sort could swap the two players and would break the second half of this test.
TEST(MedicalScreen, EqualDaysKeepSquadOrderInBothLists) {
    MedicalRig rig;
    for (const std::uint16_t id : {inst::kDemoLongInjured, inst::kDemoShortInjured}) {
        rig.overview().squad_contracts[rig.squad_row(id)].days_until_442 = 12;
    }
    // The later squad row first: the order must come from the days, not from the squad alone.
    rig.overview().squad_contracts[rig.squad_row(inst::kDemoShortInjured)].days_until_442 = 20;
    rig.open(151);
    EXPECT_EQ(rig.list(2586).row_values.front(), rig.squad_row(inst::kDemoShortInjured));
    rig.overview().squad_contracts[rig.squad_row(inst::kDemoShortInjured)].days_until_442 = 12;
    // The second opening reads the same overview, so the new order can come from nothing but the
    // edited days.
    rig.open(151);
    EXPECT_EQ(rig.list(2586).row_values.at(0), rig.squad_row(inst::kDemoLongInjured));
    EXPECT_EQ(rig.list(2586).row_values.at(1), rig.squad_row(inst::kDemoShortInjured));
    // Both are weak (overall value 0): the remark list names them in the same order.
    const auto& remarks = rig.list(2587).items;
    ASSERT_EQ(remarks.size(), 2u);
    EXPECT_EQ(remarks[0], "Lutz Gips ist sehr schwach");
    EXPECT_EQ(remarks[1], "Mats Zerr ist sehr schwach");
}

TEST(MedicalScreen, DepartmentOrderAndDaysSinceTheInjury) {
    const std::vector<std::int32_t> days = {0, 5, 9, 5, 0, 0};
    const std::vector<std::uint16_t> words = {8192, 0, 0, 0, 8191, 0xE000};
    // Entry 2 leads with 9 days, then 1 and 3 share 5 days and keep their order. With 0 days a
    // word of at least 8192 is needed: entries 0 and 5 qualify and follow in index order, while
    // entry 4 with 8191 is left out.
    EXPECT_EQ(screens::medical::department_order(days, words), (std::vector<std::size_t>{2, 1, 3, 0, 5}));

    struct Case {
        std::uint16_t began;
        std::uint64_t today;
        const char* shown;
    };
    // A start later than today means the season turned in between, and a year counts 364 days: 10
    // + 364 - 300 = 74. A start of 0 means no known day and shows a dash, while an injury from
    // today shows "0".
    for (const Case c : {Case{300, 10, "74"}, Case{60, 98, "38"}, Case{98, 98, "0"}, Case{0, 98, "-"}}) {
        EXPECT_EQ(screens::medical::days_since_injury(c.began, c.today), c.shown) << c.began << " " << c.today;
    }
    MedicalRig rig;
    // The start day is read from the player when the dialog opens, so writing it after the game
    // was made still takes effect, unlike the days left, which come from the overview.
    put_u16(rig.player(inst::kDemoLongInjured), 440, 300);
    rig.state.game->day = 10;
    rig.open(151);
    EXPECT_EQ(rig.cells(2586, 0)[5], "74");
}

TEST(MedicalScreen, ThePlanColumnTakesSevenDaysLeftAndAnInjuryTheTableAllows) {
    {
        MedicalRig rig;
        const std::size_t row = rig.squad_row(inst::kDemoLongInjured);
        // Six days is one below the limit, so the click must change nothing. The next block uses
        // 7, the smallest number that is accepted.
        rig.overview().squad_contracts[row].days_until_442 = 6;
        rig.open(151);
        EXPECT_EQ(rig.cell(2586, row, screens::medical::kPlanColumn), (Transition{transition::Stay{}}));
        EXPECT_EQ(rig.player(inst::kDemoLongInjured).bits_504() & 0x1000, 0);
    }
    {
        // The installation's treatment table lets the demo's injury kind onto the plan.
        MedicalRig rig;
        const std::size_t row = rig.squad_row(inst::kDemoLongInjured);
        rig.overview().squad_contracts[row].days_until_442 = 7;
        rig.open(151);
        // With 7 days left the player now sorts below the one with 10, so he is at position 1.
        // Scrolling by one makes him the first visible row, and the 0 in the event below counts
        // from there; without adding first_row the click would hit the other injured player.
        rig.list(2586).first_row = 1;
        rig.event(ev::RowCell{rig.at(2586), 0, screens::medical::kPlanColumn});
        EXPECT_NE(rig.player(inst::kDemoLongInjured).bits_504() & 0x1000, 0);
        // The plan is kept in two places, the player's bit 0x1000 and the overview's injury_value,
        // and the click has to change both together.
        EXPECT_EQ(rig.overview().squad_contracts[row].injury_value, 1);
        // The click refills the list and scrolls it back to the top, so cell() can be used again
        // from here on.
        EXPECT_EQ(rig.list(2586).first_row, 0u);
        const auto& values = rig.list(2586).row_values;
        const auto shown = static_cast<std::size_t>(std::find(values.begin(), values.end(), row) - values.begin());
        EXPECT_EQ(rig.list(2586).row_pictures.at(shown), (std::vector<std::pair<float, std::uint16_t>>{{300.0f, 1910}}));
        // A second click takes him off the plan again.
        rig.cell(2586, row, screens::medical::kPlanColumn);
        EXPECT_EQ(rig.player(inst::kDemoLongInjured).bits_504() & 0x1000, 0);
        EXPECT_EQ(rig.overview().squad_contracts[row].injury_value, 0);
    }
    {
        // A kind the table refuses stays off the plan.
        MedicalRig rig(*youth_rig::youth_demo().game,
                       [](World& w) { put_u8(w.players[inst::kDemoLongInjured], 520, inst::kDemoUntreatableKind); });
        const std::size_t row = rig.squad_row(inst::kDemoLongInjured);
        rig.open(151);
        // He still has his 30 days left here, so the refusal can come from the kind of injury
        // alone.
        EXPECT_EQ(rig.cell(2586, row, screens::medical::kPlanColumn), (Transition{transition::Stay{}}));
        EXPECT_EQ(rig.player(inst::kDemoLongInjured).bits_504() & 0x1000, 0);
        EXPECT_EQ(rig.overview().squad_contracts[row].injury_value, 0);
    }
    {
        // The club's overview takes the same table: the player already on the plan carries his
        // kind's treatment value from the start.
        MedicalRig rig;
        EXPECT_EQ(rig.overview().squad_contracts[rig.squad_row(inst::kDemoShortInjured)].injury_value, 1);
    }
}

TEST(MedicalScreen, BothIconsStandSideBySide) {
    MedicalRig rig;
    // The word is 0x5800: bit 0x1000 gives picture 1910 at 300, and bit 0x0800 gives 1911, moved
    // 16 to the right so that they do not overlap. The player is in row 1 because he has the fewer
    // days left of the two injured.
    put_u16(rig.player(inst::kDemoShortInjured), 504, 0x1000 | 0x0800 | 0x4000);
    rig.open(151);
    EXPECT_EQ(rig.list(2586).row_pictures.at(1),
              (std::vector<std::pair<float, std::uint16_t>>{{300.0f, 1910}, {316.0f, 1911}}));
    // The planned icon needs a word of 0x4000 at least.
    put_u16(rig.player(inst::kDemoShortInjured), 504, 0x0800);
    rig.open(151);
    EXPECT_TRUE(rig.list(2586).row_pictures.at(1).empty());
}

TEST(MedicalScreen, RowClicksPlanOnTheWeeksFirstDayOnly) {
    MedicalRig rig;
    rig.open(151);
    const std::size_t row = rig.squad_row(inst::kDemoLongInjured);
    // Weeks start on multiples of 7. Day 98 is 14 * 7 and allows planning, while day 99 is one day
    // late and brings up the message.
    rig.state.game->day = 99;
    EXPECT_EQ(rig.cell(2586, row, 0), medical_open(380, args::Text{3132}));
    // The day stays at 98 for the remarked player too, so his Stay further down cannot be blamed
    // on the weekday.
    rig.state.game->day = 98;
    EXPECT_EQ(rig.cell(2586, row, 2), medical_open(412, args::PlannerValue{inst::kDemoLongInjured, 11}));
    // The remarked player has no injury days: nothing to plan.
    EXPECT_EQ(rig.cell(2586, rig.squad_row(inst::kDemoRemarked), 0), (Transition{transition::Stay{}}));
    EXPECT_EQ(rig.click(4929), medical_open(394, args::Plain{}));
}

TEST(MedicalScreen, OkStartsThePlansAndSetsTheInjuryDays) {
    MedicalRig rig;
    // Wants the short plan (42 days) with 10 days left.
    put_u16(rig.player(inst::kDemoShortInjured), 504, 0x8000 | 0x0800);
    rig.open(151);
    // Wishes for a plan are just flags until OK is clicked; this is where they turn into days and
    // a kind of injury.
    EXPECT_EQ(rig.ok(), (Transition{transition::Close{answer::Done{}}}));
    EXPECT_EQ(rig.overview().squad_contracts[rig.squad_row(inst::kDemoShortInjured)].days_until_442, 42);
    EXPECT_EQ(rig.player(inst::kDemoShortInjured).injury_kind(), 66);
    // The whole word is cleared along with the start, so no wish is left that a later OK could
    // start again.
    EXPECT_EQ(rig.player(inst::kDemoShortInjured).bits_504(), 0);
    // The other injured player had no plan flag, so OK must leave his days alone.
    EXPECT_EQ(rig.overview().squad_contracts[rig.squad_row(inst::kDemoLongInjured)].days_until_442,
              inst::kDemoLongInjuryDays);
}

TEST(MedicalScreen, WithoutARunningGameOnlyTheTemplateAndOkCloses) {
    MedicalRig rig;
    // The world stays in place and just the game goes, so the screen has to check for the game
    // itself before it fills anything.
    rig.state.game.reset();
    rig.open(151);
    EXPECT_TRUE(rig.list(2586).items.empty());
    EXPECT_TRUE(rig.text(9926).empty());
    EXPECT_EQ(rig.ok(), (Transition{transition::Close{answer::Done{}}}));
}

// Dialog 210 ---------------------------------------------------------------------------------

TEST(TreatmentReportScreen, NamesThePlayerAndTheOutcome) {
    struct Case {
        std::uint8_t flag, outcome;
        std::uint16_t text;
    };
    // The outcome is added to a base: 1712 when the flag is 0, with outcomes up to 3, and 1707
    // otherwise, with outcomes up to 4. So 1707 + 4 = 1711, and one outcome further gives 0,
    // meaning no text. Flag 7 shows that any nonzero value tested counts as set.
    for (const Case c : {Case{0, 0, 1712}, Case{0, 3, 1715}, Case{0, 4, 0}, Case{1, 0, 1707}, Case{1, 4, 1711},
                         Case{1, 5, 0}, Case{7, 4, 1711}}) {
        EXPECT_EQ(screens::medical::outcome_text(c.flag, c.outcome), c.text) << int{c.flag} << " " << int{c.outcome};
    }
    MedicalRig rig;
    // Flag 1 with outcome 4 selects text 1711.
    rig.open(210, args::Medical{inst::kDemoLongInjured, 1, 4});
    EXPECT_EQ(rig.text(3058), "Die Behandlung von Lutz Gips:");
    EXPECT_EQ(rig.text(3059), "Er ist wieder fit.");
    EXPECT_FALSE(rig.text(9927).empty());
    rig.open(210, args::Medical{inst::kDemoLongInjured, 0, 4});
    // Outcome 4 has no text when the flag is 0, so the line is emptied and does not keep the
    // sentence from the opening before.
    EXPECT_EQ(rig.text(3059), "");
    // The outcome line is no way out of the dialog; the click on 3060 is.
    EXPECT_EQ(rig.click(3059), (Transition{transition::Stay{}}));
    EXPECT_EQ(rig.click(3060), (Transition{transition::Close{answer::Done{}}}));
    // Another request leaves the template as it is.
    rig.open(210, args::Plain{});
    EXPECT_EQ(rig.text(3058), "Die Behandlung von %s:");
}

// Dialog 394 ---------------------------------------------------------------------------------

TEST(DopingScreen, ListsTheSquadWithTheDopingStates) {
    MedicalRig rig;
    rig.open(394);
    EXPECT_EQ(rig.text(9945), "Dopinglabor");
    EXPECT_EQ(rig.state_of<widget::Options>(4927).selected, 0);
    EXPECT_EQ(rig.state_of<widget::Options>(4928).selected, 0);
    // One human: the multi-player button is hidden; with two it shows, but cannot be used.
    EXPECT_TRUE(rig.view->states[rig.at(5485)].hidden);
    {
        MedicalRig two;
        // A copy of the first manager is enough, since the button depends on how many humans there
        // are.
        two.state.game->humans.push_back(two.state.game->humans.front());
        two.open(394);
        EXPECT_FALSE(two.view->states[two.at(5485)].hidden);
        EXPECT_NE(std::find(two.view->disabled.begin(), two.view->disabled.end(), TargetKey{ev::Click{two.at(5485)}}),
                  two.view->disabled.end());
    }
    const widget::List& list = rig.list(4926);
    // Unlike dialog 151, the lab lists the whole squad, fit players included.
    ASSERT_EQ(list.row_values.size(), rig.overview().squad.size());
    const auto row_of = [&](std::uint16_t id) {
        // The row values are player ids here. An id that is not listed gives the list's size,
        // which the bounds-checked at() calls turn into an exception.
        return static_cast<std::size_t>(std::find(list.row_values.begin(), list.row_values.end(), id) - list.row_values.begin());
    };
    // Marked, had a doping, accepts.
    const auto long_injured = rig.cells(4926, row_of(inst::kDemoLongInjured));
    EXPECT_EQ(long_injured[0], "Gips, L.");
    EXPECT_EQ(long_injured[3], "23");
    EXPECT_EQ((std::vector<std::string>(long_injured.begin() + 6, long_injured.end())),
              (std::vector<std::string>{"-", "ja", "ja"}));
    const auto remarked = rig.cells(4926, row_of(inst::kDemoRemarked));
    EXPECT_EQ((std::vector<std::string>(remarked.begin() + 6, remarked.end())), (std::vector<std::string>{"ja", "-", "ja"}));
    const auto weak = rig.cells(4926, row_of(inst::kDemoShortInjured));
    EXPECT_EQ(weak.back(), "nein");
    // A player who refuses has his row in red; one who accepts has no colour of his own.
    EXPECT_EQ(list.row_colours.at(row_of(inst::kDemoShortInjured)), (std::optional<Rgb>(Rgb{255, 0, 0})));
    EXPECT_EQ(list.row_colours.at(row_of(inst::kDemoRemarked)), std::nullopt);
}

// The first name's initial is a whole character, however many bytes it takes.
TEST(DopingScreen, TheInitialOfAFirstNameIsAWholeCharacter) {
    MedicalRig rig;
    const std::size_t k = rig.squad_row(inst::kDemoLongInjured);
    // squad and squad_contracts share their row order, so an index found in one is valid in the
    // other. The letter É takes two bytes in UTF-8, and cutting after the first would leave a
    // broken character.
    rig.overview().squad[k].other_name = "Émile";
    rig.open(394);
    const widget::List& list = rig.list(4926);
    const auto row = std::find(list.row_values.begin(), list.row_values.end(), inst::kDemoLongInjured);
    ASSERT_NE(row, list.row_values.end());
    EXPECT_EQ(rig.cells(4926, static_cast<std::size_t>(row - list.row_values.begin()))[0], "Gips, É.");
}

TEST(DopingScreen, ARefusingPlayerLosesMoodAndStaysUnmarked) {
    MedicalRig rig;
    rig.open(394);
    // Read before the click to compare against. The demo player's mood has to be at least 10 for
    // the plain subtraction below to hold.
    const std::uint8_t mood = rig.player(inst::kDemoShortInjured).get_at<records::U8>(623, "test");
    EXPECT_EQ(rig.cell(4926, inst::kDemoShortInjured, screens::doping::kMarkColumn),
              medical_open(380, args::TextWithPlayerAndPicture{4068, inst::kDemoShortInjured, 4}));
    EXPECT_EQ(rig.player(inst::kDemoShortInjured).get_at<records::U8>(623, "test"), mood - 10);
    EXPECT_FALSE(doping::is_doped(rig.player(inst::kDemoShortInjured)));
    // One who accepts is marked, and a second click takes the mark off.
    rig.cell(4926, inst::kDemoLongInjured, screens::doping::kMarkColumn);
    // Marking changes nothing but the mark: the doping itself waits for the administer button or a
    // direct click.
    EXPECT_TRUE(doping::is_doped(rig.player(inst::kDemoLongInjured)));
    rig.cell(4926, inst::kDemoLongInjured, screens::doping::kMarkColumn);
    EXPECT_FALSE(doping::is_doped(rig.player(inst::kDemoLongInjured)));
}

TEST(DopingScreen, AdministeringTwiceDopesOnce) {
    MedicalRig rig;
    rig.open(394);
    const std::uint32_t booked = account_item(rig.team());
    // One marked player who accepts means one draw, below 100. The refuser is not marked and so
    // takes no part.
    const auto first = medical_draws([&] { EXPECT_EQ(rig.click(4930), (Transition{transition::Stay{}})); });
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].n, 100u);
    EXPECT_TRUE(doping::has_doping_kind(rig.player(inst::kDemoRemarked)));
    EXPECT_EQ(account_item(rig.team()), booked + 10'000);
    // The overview's line-up value follows the player's stored one.
    EXPECT_EQ(rig.overview().squad_values.at(rig.squad_row(inst::kDemoRemarked)).first_value,
              rig.player(inst::kDemoRemarked).capped_430());
    EXPECT_EQ(rig.cells(4926, 0).size(), 9u);

    // The player has had his doping by now, so the second click passes him over: no draw and no
    // second booking.
    const auto second = medical_draws([&] { rig.click(4930); });
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(account_item(rig.team()), booked + 10'000);
}

TEST(DopingScreen, AdministeringMarkedRefusersCostsMoodOnly) {
    MedicalRig rig;
    // The mark is set directly on the player because a click on the mark column would be refused
    // and would already cost him mood.
    doping::toggle_doped(rig.player(inst::kDemoShortInjured));
    rig.open(394);
    const std::uint8_t mood = rig.player(inst::kDemoShortInjured).get_at<records::U8>(623, "test");
    const auto draws = medical_draws([&] { rig.click(4930); });
    EXPECT_EQ(draws.size(), 1u);  // the remarked player's
    EXPECT_EQ(rig.player(inst::kDemoShortInjured).get_at<records::U8>(623, "test"), mood - 10);
    // The refuser stays without a doping although he was marked, so a mark alone does not override
    // the refusal.
    EXPECT_FALSE(doping::has_doping_kind(rig.player(inst::kDemoShortInjured)));
}

TEST(DopingScreen, IntensityBooksThirtyThousandAndDoublesTheThreshold) {
    // A planned amount of 1,500,000 gives the threshold 20, with the intensity flag 40.
    for (const bool intense : {false, true}) {
        MedicalRig rig;
        put_u32(rig.team(), 1020, 1'500'000);
        // The remark's draw below 100 gives 25: under the threshold of 40, above that of 20.
        rig.state.game->rng = GameRng::scripted({{100, 25}});
        rig.open(394);
        // Entry 1 switches the intensity on; without this event the control stays on entry 0, as
        // it opens.
        if (intense) rig.event(ev::Item{rig.at(4927), 1});
        const std::uint32_t booked = account_item(rig.team());
        // The message is the same in both rounds, so the player at the screen cannot read from it
        // whether the doping will be found out.
        EXPECT_EQ(rig.cell(4926, inst::kDemoRemarked, 0),
                  medical_open(380, args::TextWithPlayerAndPicture{4071, inst::kDemoRemarked, 3}));
        EXPECT_EQ(account_item(rig.team()), booked + (intense ? 30'000u : 10'000u));
        // Below the threshold the doping is active (2), else found out later (130).
        EXPECT_EQ(rig.player(inst::kDemoRemarked).get_at<records::U8>(589, "test") & 0x83, intense ? 2 : 130) << intense;
    }
}

TEST(DopingScreen, AnEmptyPlanItemStillDopes) {
    MedicalRig rig;
    // With an amount of 0 there is nothing planned to spend, yet the doping must still be given.
    // The test looks at the doping and its kind, not at whether it works.
    put_u32(rig.team(), 1020, 0);
    rig.open(394);
    rig.event(ev::Item{rig.at(4928), 2});
    rig.cell(4926, inst::kDemoRemarked, 1);
    EXPECT_TRUE(doping::has_doping_kind(rig.player(inst::kDemoRemarked)));
    // Preparation 2 is the kind code 3.
    EXPECT_EQ((rig.player(inst::kDemoRemarked).get_at<records::U8>(589, "test") >> 2) & 3, 3);
}

TEST(DopingScreen, DirectClicksRefuseRepeatOrAdminister) {
    MedicalRig rig;
    rig.open(394);
    // A direct click on a refuser costs no mood, in contrast to a click on the mark column and to
    // the administer button, which each take 10.
    const std::uint8_t weak_mood = rig.player(inst::kDemoShortInjured).get_at<records::U8>(623, "test");
    EXPECT_EQ(rig.cell(4926, inst::kDemoShortInjured, 0),
              medical_open(380, args::TextWithPlayerAndPicture{4069, inst::kDemoShortInjured, 4}));
    EXPECT_EQ(rig.player(inst::kDemoShortInjured).get_at<records::U8>(623, "test"), weak_mood);
    EXPECT_FALSE(doping::has_doping_kind(rig.player(inst::kDemoShortInjured)));

    // This player accepts but has already had a doping. The repeat costs him 10 mood and must end
    // before any random draw.
    const std::uint8_t mood = rig.player(inst::kDemoLongInjured).get_at<records::U8>(623, "test");
    const auto draws = medical_draws([&] {
        EXPECT_EQ(rig.cell(4926, inst::kDemoLongInjured, 3),
                  medical_open(380, args::TextWithPlayerAndPicture{4070, inst::kDemoLongInjured, 4}));
    });
    EXPECT_TRUE(draws.empty());
    EXPECT_EQ(rig.player(inst::kDemoLongInjured).get_at<records::U8>(623, "test"), mood - 10);
    EXPECT_EQ(rig.returned(answer::Done{}), (Transition{transition::Stay{}}));
    EXPECT_EQ(rig.ok(), (Transition{transition::Close{answer::Done{}}}));
}

// The lab's cancel button leaves as OK does and doses nobody, not even a player marked for it;
// the administer button keeps its meaning in a lab whose button shows the cancel picture.
TEST(DopingScreen, CancelLeavesWithoutDosingAndTheAdministerButtonKeepsItsMeaning) {
    MedicalRig rig;
    rig.open(394);
    ASSERT_TRUE(doping::is_doped(rig.player(inst::kDemoRemarked)));
    EXPECT_EQ(rig.click(2), (Transition{transition::Close{answer::Done{}}}));
    EXPECT_FALSE(doping::has_doping_kind(rig.player(inst::kDemoRemarked)));

    // Works on a copy, since the template belongs to the game that all tests share.
    DialogTemplate lab = *rig.game.dialog(394);
    for (DialogControl& c : lab.controls) {
        if (c.id == 4930) c.kind.payload = rch::ControlKind::Button{1260, 1261};
    }
    // Removing a control shifts the positions of those behind it, so the index below is looked up
    // in the changed template and not through the rig, whose helpers use the original one.
    std::erase_if(lab.controls, [](const DialogControl& c) { return c.id == 2; });
    View view = View::make(lab, 394);
    ScreenContext context{rig.game, lab, rig.state};
    // Called on the screen directly, because open() would fetch the game's own template again.
    // Context and view both have to be built from the changed copy.
    rig.screen->open(context, view, args::Plain{});
    const ev::Click administer{*screen::control_index(lab, 4930)};
    ASSERT_TRUE(view.handle_event(lab, administer));
    EXPECT_EQ(rig.screen->event(context, view, administer, false), (Transition{transition::Stay{}}));
    // The screen goes by the control's id and not by its picture, so the click doses the player
    // although the button looks like cancel.
    EXPECT_TRUE(doping::has_doping_kind(rig.player(inst::kDemoRemarked)));
}

TEST(DopingScreen, WithoutARunningGameTheListStaysAndTheButtonsDoNothing) {
    MedicalRig rig;
    rig.state.game.reset();
    rig.open(394);
    EXPECT_TRUE(rig.list(4926).items.empty());
    EXPECT_TRUE(rig.view->states[rig.at(5485)].hidden);
    // Without a game there is nobody to dose, and the click must not fail on the missing state.
    EXPECT_EQ(rig.click(4930), (Transition{transition::Stay{}}));
    EXPECT_EQ(rig.ok(), (Transition{transition::Close{answer::Done{}}}));
}

}  // namespace medical_screens_test
}  // namespace qz
