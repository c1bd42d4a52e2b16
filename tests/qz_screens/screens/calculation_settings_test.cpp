// The calculation dialogs in which the manager sets the club's budget: the licence level (447),
// the wage budget (453, 454), the bonuses (459) and the service levels (122), served by the real
// registry on the small club world of the finance rig.
#include <gtest/gtest.h>

#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/finances/kalkulation.hpp"
#include "qz_screens/screens/finances/kalkulation_settings.hpp"
#include "finance_rig.hpp"

namespace qz {
namespace calculation_settings_test {

namespace kalk = screens::kalkulation;
using finance_rig::Rig;
using testkit::put_i32;
using testkit::put_u16;
using testkit::put_u8;

// Start of the booked block in the team record. It has the same layout as the plan block 264 bytes
// before it, so an offset such as 148 or 217 names the same item in both.
constexpr std::size_t kActual = 1152;
constexpr std::size_t kPlan = 888;

// A settings dialog as the file has it, patched: OK, Cancel (id 2), the navigation slider, texts
// for the listed ids and the given further controls.
struct SettingsDialog {
    // Open to the callers, because some dialogs need a control that the helpers below do not
    // offer, such as the extra button of the wage dialogs.
    testkit::DialogBuilder b;
    // The number is used only for the title here. build takes it again as the key for the patch,
    // so both must be the same.
    explicit SettingsDialog(std::uint16_t number) : b("Kalkulation " + std::to_string(number)) {
        b.button(1, 1272);
        b.button(2, 1260);
        b.control(rch::ControlKind::Slider{}, {0, 0, 120, 20}, kalk::kNavigationSlider);
    }
    // Like the other helpers it returns the object itself, so calls can be chained. Controls keep
    // the order of the calls, behind the caption that the patch puts first.
    SettingsDialog& texts(std::initializer_list<std::uint16_t> ids) {
        for (std::uint16_t id : ids) b.control(rch::ControlKind::Text{}, {0, 0, 80, 14}, id);
        return *this;
    }
    SettingsDialog& spin(std::uint16_t id) {
        b.control(rch::ControlKind::Spin{}, {0, 0, 16, 20}, id);
        return *this;
    }
    SettingsDialog& slider(std::uint16_t id) {
        b.control(rch::ControlKind::Slider{}, {0, 0, 200, 16}, id);
        return *this;
    }
    SettingsDialog& picture(std::uint16_t id) {
        b.control(rch::ControlKind::Static{}, {0, 0, 60, 60}, id);
        return *this;
    }
    // A single option per control: the event always names item 0, and the choice lies in which
    // control was hit.
    SettingsDialog& radio(std::uint16_t id) {
        rch::ControlKind::Options options;
        options.items.push_back({"o", {0, 0, 16, 16}, {}});
        b.control(options, {0, 0, 20, 20}, id);
        return *this;
    }
    SettingsDialog& list(std::uint16_t id) {
        rch::ControlKind::List list;
        list.tab_stops = {{255, 0, 0}, {255, 0, 120}};
        b.control(list, {0, 0, 400, 200}, id);
        return *this;
    }
    // Patches a copy of what the builder has made so far and leaves the builder itself unchanged.
    rch::DialogTemplate build(std::uint16_t number) const {
        rch::DialogMap map;
        map[number] = b.build();
        kalk::patch_dialogs(map);
        return map[number];
    }
};

// Expected amounts go through the same formatting as the screens, so these tests check which
// amount is shown and not how money is written.
std::string settings_money(const Rig& rig, std::int64_t amount) { return money_text(rig.game, amount); }

// Gives nothing when the id is no picture control, when no picture is set, or when the picture
// does not come from a numbered graphic.
std::optional<std::uint16_t> settings_picture(Rig& rig, std::uint16_t id) {
    const auto* s = screen::control_state<widget::Static>(rig.d, rig.view, id);
    if (s == nullptr || !s->picture) return std::nullopt;
    const auto* graphic = std::get_if<source::Graphic>(&s->picture->source);
    return graphic ? std::optional(graphic->number) : std::nullopt;
}

// The cast is to a reference, so a rig that serves a different screen from the one named ends the
// test with an exception instead of reading a wrong state.
template <typename S>
const auto& settings_state(Rig& rig) {
    return dynamic_cast<S&>(rig.screen()).state();
}

// Works for spins and sliders alike. The id must belong to one of them, since the result is
// dereferenced at once.
const widget::Range& settings_range(Rig& rig, std::uint16_t id) { return *screen::range_of(rig.d, rig.view, id); }

const Transition kDone = transition::Close{answer::Done{}};
const Transition kCancel = transition::Close{answer::Cancel{}};
const Transition kNextPage = transition::Close{answer::Choice{kalk::kNext}};

// ---- 447 -------------------------------------------------------------------------------------

rch::DialogTemplate settings_447() {
    SettingsDialog d(447);
    d.texts({5676, 5677, 5678, 5679, 5680, 5681, 5682, 5683, 5684, 5686, 5687, 5688, 5689, 5690, 5691, 5692, 5693,
             5694, 5695, 5696});
    // The spin chooses the level, and the picture is a second way to change it.
    d.spin(5704).picture(5685);
    return d.build(447);
}

TEST(CalculationLevel, TheSpinStartsAtTheClubsLevelAndThePictureReturnsToIt) {
    auto world = finance_rig::builder();
    Team& team = world.teams.at(finance_rig::kTeam);
    // The booked level is 1 and the planned one 0. They differ so that the test can tell which of
    // the two sets the lower end of the spin.
    put_u8(team, kActual + 217, 1);
    put_i32(team, kActual + 80, 24'000);
    put_u8(team, kPlan + 217, 0);
    put_u8(team, kActual + 216, 3);
    Rig rig(settings_447(), 447, world);
    rig.open();

    const widget::Range& spin = settings_range(rig, 5704);
    EXPECT_EQ(std::tuple(spin.min, spin.value, spin.max), std::tuple(1, 1, 2));  // level 0 is out of reach
    EXPECT_EQ(rig.text(5693), settings_money(rig, 24'000));
    // Three staff units, from the byte at offset 216, at 80,000 each.
    EXPECT_EQ(rig.text(5682), settings_money(rig, 240'000));
    // The picture number is 2940 plus the level: 2941 for level 1, 2942 for level 2.
    EXPECT_EQ(settings_picture(rig, 5685), 2941);
    EXPECT_TRUE(rig.view.states[rig.index(5696)].hidden);
    EXPECT_TRUE(rig.view.states[rig.index(5685)].as<widget::Static>()->clickable);

    // A step down stays at the club's level.
    EXPECT_EQ(rig.handle(ev::SpinStep{rig.index(5704), 0}), (Transition{transition::Stay{}}));
    EXPECT_EQ(settings_state<kalk::LevelScreen>(rig).level, 1);
    rig.handle(ev::SpinStep{rig.index(5704), 1});
    EXPECT_EQ(settings_state<kalk::LevelScreen>(rig).level, 2);
    EXPECT_EQ(rig.text(5693), settings_money(rig, 72'000));
    EXPECT_EQ(settings_picture(rig, 5685), 2942);

    // From level 2 the picture goes back to 1, and the amount shown is the plan level's (0).
    rig.handle(ev::ControlClick{rig.index(5685)});
    EXPECT_EQ(settings_state<kalk::LevelScreen>(rig).level, 1);
    EXPECT_EQ(settings_range(rig, 5704).value, 1);
    EXPECT_EQ(settings_picture(rig, 5685), 2941);
    EXPECT_EQ(rig.text(5693), settings_money(rig, 12'000));
    // The picture switches between the two levels: from 2 it went to 1, and from 1 it goes to 2
    // again.
    rig.handle(ev::ControlClick{rig.index(5685)});
    EXPECT_EQ(settings_state<kalk::LevelScreen>(rig).level, 2);
}

TEST(CalculationLevel, OkStoresTheLevelAndTheStaffTotalCancelNothing) {
    auto world = finance_rig::builder();
    Team& team = world.teams.at(finance_rig::kTeam);
    put_u8(team, kActual + 217, 0);
    put_u8(team, kActual + 216, 2);
    // Each of the nine fields holds its own offset as its value, so a field left out of the total
    // or counted twice changes the sum visibly.
    for (std::size_t offset = 52; offset <= 84; offset += 4) put_i32(team, kActual + offset, static_cast<std::int32_t>(offset));
    // The old total. It is no part of the new one; it only shows whether the total has been
    // rewritten.
    put_i32(team, kActual + 88, 5);
    {
        Rig rig(settings_447(), 447, world);
        rig.open();
        // The step is made before Cancel so that there is a change to drop: level and total must
        // still be 0 and 5 afterwards.
        rig.handle(ev::SpinStep{rig.index(5704), 1});
        EXPECT_EQ(rig.click(2), kCancel);
        EXPECT_EQ(rig.team().get_at<records::U8>(kActual + 217, "test"), 0);
        EXPECT_EQ(rig.team().get_at<records::I32>(kActual + 88, "test"), 5);
    }
    // A new rig on the untouched world, so the steps begin at level 0 again and two of them reach
    // level 2.
    Rig rig(settings_447(), 447, world);
    rig.open();
    rig.handle(ev::SpinStep{rig.index(5704), 1});
    rig.handle(ev::SpinStep{rig.index(5704), 1});
    EXPECT_EQ(rig.handle(ev::Step{rig.index(kalk::kNavigationSlider), 1}), kNextPage);  // paging keeps the choice
    EXPECT_EQ(rig.team().get_at<records::U8>(kActual + 217, "test"), 2);
    EXPECT_EQ(rig.team().get_at<records::I32>(kActual + 80, "test"), 72'000);
    // 52 + 56 + ... + 84 with the new amount at 80, and two staff units of 80,000.
    const std::int32_t fields = 52 + 56 + 60 + 64 + 68 + 72 + 72'000 + 84 + 76;
    // 72,532 from the fields plus 160,000 for the staff makes 232,532. The 5 that stood here
    // before is replaced, not added to.
    EXPECT_EQ(rig.team().get_at<records::I32>(kActual + 88, "test"), fields + 160'000);
}

// ---- 453 / 454 -------------------------------------------------------------------------------

rch::DialogTemplate settings_wage(std::uint16_t number) {
    SettingsDialog d(number);
    d.texts({5725, 5726, 5727, 5728, 5729, 5731, 2941, 5733, 5735, 5736, 5738, 6180, 6181});
    d.slider(5737).slider(6182);
    // Neither id 1 nor an OK picture, so the common events do not close the dialog on this button.
    d.b.button(5732, 0);
    return d.build(number);
}

// Two squad players of 2,000 thousands each: a wage bill of 4,000,000 (no match bonuses).
testkit::WorldBuilder settings_wage_world(std::uint8_t flags, std::uint16_t cap_units) {
    auto world = finance_rig::builder();
    Team& team = world.teams.at(finance_rig::kTeam);
    // The squad is a count at 242 followed by player numbers from 466 on. The count must match the
    // numbers written, here players 7 and 8.
    put_u16(team, 242, 2);
    put_u16(team, 466, 7);
    put_u16(team, 468, 8);
    put_u16(world.players.at(7), 304, 2000);
    put_u16(world.players.at(8), 304, 2000);
    // Bit 0x40 switches the wage cap on. Without it the units below have no effect.
    put_u8(team, 267, flags);
    // One unit is 100,000, so 30 units make a cap of 3,000,000.
    put_u16(team, 2098, cap_units);
    // Lies between the cap of 3,000,000 and the wage bill of 4,000,000, so the result shows
    // whether the plan was cut to the cap or left as it was.
    put_i32(team, kPlan + 92, 3'500'000);
    // Lies between two steps of the slider scale, 10,000 and 15,000, to show how a booked amount
    // is placed on it.
    put_i32(team, kActual + 108, 12'345);
    // The top of the scale, so the second slider has no room to move.
    put_i32(team, kActual + 136, 5'000'000);
    return world;
}

TEST(CalculationWage, TheCapOfTheLicenceLimitsTheWageAndOkIn454PlansIt) {
    struct Case {
        std::uint8_t flags;
        std::uint16_t units;
        std::int64_t wage;
        bool capped;
    };
    // A cap counts only with the bit set, with units other than 0 and when it is below the bill.
    // The last three cases each miss one of these: no units, no bit, and 50 units, whose 5,000,000
    // exceed the 4,000,000.
    for (const Case c : {Case{0x40, 30, 3'000'000, true}, Case{0x40, 0, 4'000'000, false}, Case{0x00, 30, 4'000'000, false},
                         Case{0x40, 50, 4'000'000, false}}) {
        Rig rig(settings_wage(454), 454, settings_wage_world(c.flags, c.units));
        rig.open();
        EXPECT_EQ(rig.text(5731), settings_money(rig, c.wage)) << c.units;
        // With the cap in force the planned 3,500,000 comes down to 3,000,000. Otherwise the plan
        // stays, even though the bill is higher.
        EXPECT_EQ(rig.text(5729), settings_money(rig, c.capped ? 3'000'000 : 3'500'000)) << c.units;
        EXPECT_EQ(rig.click(1), kDone);
        EXPECT_EQ(rig.team().get_at<records::I32>(kPlan + 92, "test"), c.capped ? 3'000'000 : 3'500'000) << c.units;
    }
    // 453 shows the cap but writes nothing.
    Rig rig(settings_wage(453), 453, settings_wage_world(0x40, 30));
    rig.open();
    EXPECT_EQ(rig.text(5731), settings_money(rig, 3'000'000));
    EXPECT_EQ(rig.click(1), kDone);
    EXPECT_EQ(rig.team().get_at<records::I32>(kPlan + 92, "test"), 3'500'000);
}

TEST(CalculationWage, SlidersFollowTheStepScaleFromTheBookedAmounts) {
    Rig rig(settings_wage(454), 454, settings_wage_world(0, 0));
    rig.open();
    const widget::Range& a = settings_range(rig, 5737);
    // 12,345 is placed at the highest step not above it, 10,000 at position 5, and that position
    // is also the lower end of the slider.
    EXPECT_EQ(std::tuple(a.min, a.value, a.max), std::tuple(5, 5, 288));  // 12,345 starts at 5
    EXPECT_EQ(settings_range(rig, 6182).value, 288);
    // The text shows the exact booked amount and not the 10,000 of the slider's position.
    EXPECT_EQ(rig.text(5738), settings_money(rig, 12'345));
    EXPECT_EQ(rig.text(6181), settings_money(rig, 5'000'000));
    EXPECT_FALSE(rig.view.disabled.empty());  // the unused button 5732 takes no clicks

    for (const auto& [position, amount] : std::vector<std::pair<std::int32_t, std::int32_t>>{
             {5, 10'000}, {6, 15'000}, {288, 5'000'000}}) {
        // Moving the slider sets the amount from the scale, where 5 and 6 are 5,000 apart.
        rig.handle(ev::SetValue{rig.index(5737), position});
        EXPECT_EQ(settings_state<kalk::WageScreen>(rig).amount_a, amount) << position;
        EXPECT_EQ(rig.text(5736), settings_money(rig, amount));
    }
    rig.handle(ev::SetValue{rig.index(5737), 6});
    // Minimum and maximum of this slider are both 288, so a step down changes nothing.
    rig.handle(ev::Step{rig.index(6182), 0});
    EXPECT_EQ(settings_state<kalk::WageScreen>(rig).amount_b, 5'000'000);  // never below the booked amount
    EXPECT_EQ(rig.click(2), kCancel);
    // The move to 15,000 lived only in the screen's state; Cancel leaves the booked field alone.
    EXPECT_EQ(rig.team().get_at<records::I32>(kActual + 108, "test"), 12'345);

    // The same move on a fresh rig, this time closed with OK, which writes both amounts: the new
    // 15,000 and the unchanged 5,000,000.
    Rig again(settings_wage(454), 454, settings_wage_world(0, 0));
    again.open();
    again.handle(ev::SetValue{again.index(5737), 6});
    EXPECT_EQ(again.click(1), kDone);
    EXPECT_EQ(again.team().get_at<records::I32>(kActual + 108, "test"), 15'000);
    EXPECT_EQ(again.team().get_at<records::I32>(kActual + 136, "test"), 5'000'000);
}

// ---- 459 -------------------------------------------------------------------------------------

rch::DialogTemplate settings_459() {
    SettingsDialog d(459);
    d.texts({2388, 2389, 5757, 5758, 5759, 5760, 5762, 5763, 5764});
    d.slider(5765).picture(5685).radio(5766).list(2387);
    return d.build(459);
}

// The number serves as the index of the player record, the link in the contract and the shirt
// number. It must therefore exist in the world and fit into a byte. A value of absent other than 0
// marks the player as away.
struct BonusPlayer {
    std::uint16_t number;
    std::uint16_t value;
    std::uint16_t bits;
    std::int32_t absent = 0;
};

// The human's club entry in the running game with the given squad.
void settings_overview(Rig& rig, std::span<const BonusPlayer> players) {
    // Has to run before the screen opens, since the list is built from this entry. The three squad
    // vectors run in parallel: one element per player goes into each, and the value entry may stay
    // at its defaults.
    ClubOverview overview;
    for (const BonusPlayer& p : players) {
        SquadEntry entry;
        entry.name = "Spieler" + std::to_string(p.number);
        entry.shirt_number = static_cast<std::uint8_t>(p.number);
        entry.birth_date = Date{1975, 1, 1};
        overview.squad.push_back(entry);
        overview.squad_values.emplace_back();
        PlayerContractView contract;
        contract.person_link = p.number;
        contract.days_until_442 = p.absent;
        overview.squad_contracts.push_back(contract);
        // The value and the flags are read from the player record of the world, not from the
        // overview, so both places have to be filled.
        Player& player = rig.state.world->players[p.number];
        put_u16(player, 304, p.value);
        put_u16(player, 504, p.bits);
    }
    rig.state.game->club_overviews[ClubKey{0, 1}] = std::move(overview);
}

TEST(CalculationBonus, AClickGivesTheShareOfHisFlagsAndASecondTakesItAway) {
    auto world = finance_rig::builder();
    put_i32(world.teams.at(finance_rig::kTeam), kActual + 132, 100'000);
    Rig rig(settings_459(), 459, world);
    // Each flag setting comes with a value of 100 and a very small one, so both the percentage and
    // the lowest bonus are seen.
    const std::vector<BonusPlayer> squad = {{20, 7, 0, 9},  // absent: listed after the others
                                            {21, 100, 0x8}, {22, 3, 0x8}, {23, 100, 0x4},
                                            {24, 6, 0x4},   {25, 100, 0},   {26, 5, 0}};
    settings_overview(rig, squad);
    rig.open();

    const auto* list = screen::control_state<widget::List>(rig.d, rig.view, 2387);
    ASSERT_EQ(list->items.size(), 7u);
    // The row values carry the player numbers. Player 20 comes first in the squad but last in the
    // list, so a row must not be used as a squad position.
    EXPECT_EQ(list->row_values, (std::vector<std::uint64_t>{21, 22, 23, 24, 25, 26, 20}));
    // The last column is the bonus, a single blank as long as none is given.
    EXPECT_EQ(list->items[0], "Spieler21\t\t21\t24\t" + settings_money(rig, 12'000) + "\t ");
    // Row 0 has a flag set and gets a picture; row 4 has none and stays without.
    EXPECT_EQ(list->row_pictures[0], (std::vector<std::pair<float, std::uint16_t>>{{0.0f, 1275}}));
    EXPECT_TRUE(list->row_pictures[4].empty());
    EXPECT_EQ(settings_range(rig, 5765).value, 23);
    EXPECT_EQ(settings_range(rig, 5765).max, 138);

    // {row, bonus in thousands}
    const std::vector<std::pair<std::size_t, std::uint16_t>> shares = {{0, 20}, {1, 1}, {2, 15}, {3, 1}, {4, 10}, {5, 1}};
    for (const auto& [row, share] : shares) {
        rig.handle(ev::Row{rig.index(2387), row});
        // The click writes the bonus to the player record at once, without waiting for OK. Rows 0
        // to 5 are players 21 to 26.
        EXPECT_EQ(rig.state.world->players[21 + row].get_at<records::U16>(468, "test"), share) << row;
    }
    // The sum of the bonuses given: 20 + 1 + 15 + 1 + 10 + 1 = 48 thousand.
    EXPECT_EQ(rig.text(2389), settings_money(rig, 48'000));
    EXPECT_EQ(list->items[2].substr(list->items[2].rfind('\t') + 1), settings_money(rig, 15'000));
    rig.handle(ev::Row{rig.index(2387), 0});
    EXPECT_EQ(rig.state.world->players[21].get_at<records::U16>(468, "test"), 0);

    // The absent player is refused with a message; the bonuses stay after a cancel.
    EXPECT_EQ(rig.handle(ev::Row{rig.index(2387), 6}), (Transition{transition::Open{CycleRequest{380, args::Text{3127}}}}));
    EXPECT_EQ(rig.click(2), kCancel);
    EXPECT_EQ(rig.state.world->players[23].get_at<records::U16>(468, "test"), 15);
    EXPECT_EQ(rig.team().get_at<records::I32>(kActual + 132, "test"), 100'000);
}

TEST(CalculationBonus, APlannedFixedSchemeLocksTheListAndTheSwitch) {
    auto world = finance_rig::builder();
    Team& team = world.teams.at(finance_rig::kTeam);
    // This plan byte is what locks the list and the switch.
    put_u8(team, kPlan + 219, 1);
    put_u8(team, kPlan + 218, 7);
    Rig rig(settings_459(), 459, world);
    const std::vector<BonusPlayer> squad = {{21, 100, 0}};
    settings_overview(rig, squad);
    rig.open();
    EXPECT_EQ(settings_picture(rig, 5685), 2945);
    rig.handle(ev::Row{rig.index(2387), 0});
    // Without the lock this click would give 10, the tenth of a value of 100.
    EXPECT_EQ(rig.state.world->players[21].get_at<records::U16>(468, "test"), 0);
    rig.handle(ev::Item{rig.index(5766), 0});
    EXPECT_EQ(screen::control_state<widget::Options>(rig.d, rig.view, 5766)->selected, 0);

    // The lock does not cover the slider: its top position is 2,000,000, and OK books that amount.
    rig.handle(ev::SetValue{rig.index(5765), 138});
    EXPECT_EQ(rig.text(5763), settings_money(rig, 2'000'000));
    EXPECT_EQ(rig.click(1), kDone);
    EXPECT_EQ(rig.team().get_at<records::I32>(kActual + 132, "test"), 2'000'000);
}

// ---- 122 -------------------------------------------------------------------------------------

rch::DialogTemplate settings_122() {
    SettingsDialog d(122);
    d.texts({2297, 2299, 2301, 2303, 2305, 2307, 2309, 2310, 6191, 6192});
    // The controls 2320, 2321 and 6217 are levels 1, 2 and 3 of the service stored at 2105, so the
    // ids do not run on within the group.
    for (std::uint16_t id : {2314, 2315, 2316, 2317, 2318, 2319, 2320, 2321, 6217, 2322, 2323}) d.radio(id);
    return d.build(122);
}

TEST(CalculationService, ARaisedLevelIsPaidOnceAndThePlanFollowsEveryChoice) {
    auto world = finance_rig::builder();
    Team& team = world.teams.at(finance_rig::kTeam);
    // The levels already bought. A level below the bought one is locked, and only a higher one
    // costs anything on OK.
    put_u8(team, 2104, 1);
    put_u8(team, 2105, 2);
    // A small amount booked before, so that adding the cost can be told from overwriting it.
    put_i32(team, kActual + 148, 50);
    put_u16(world.managers.at(0), 8040, 3);
    put_u16(world.managers.at(0), 8042, 2);
    Rig rig(settings_122(), 122, world);
    rig.open();
    EXPECT_EQ(rig.team().get_at<records::I32>(kPlan + 148, "test"), 200'000);  // written at open
    // 3 at 15 and 2 at 50 make 145, in thousands.
    EXPECT_EQ(rig.text(2301), settings_money(rig, (3 * 15 + 2 * 50) * 1000));
    const auto* b1 = screen::control_state<widget::Options>(rig.d, rig.view, 2320);
    EXPECT_EQ(b1->texts[0], "---");  // below the bought level
    // Item 0 being selected means that this level is the current one, here the bought level 2.
    EXPECT_EQ(screen::control_state<widget::Options>(rig.d, rig.view, 2321)->selected, 0);

    // A locked level cannot be chosen again.
    rig.handle(ev::Item{rig.index(2320), 0});
    EXPECT_EQ(settings_state<kalk::ServiceScreen>(rig).b, 2);

    rig.handle(ev::Item{rig.index(6217), 0});
    EXPECT_EQ(rig.team().get_at<records::I32>(kPlan + 148, "test"), 1'000'000);
    EXPECT_EQ(rig.click(2), kCancel);  // the plan stays at the chosen cost
    EXPECT_EQ(rig.team().get_at<records::I32>(kPlan + 148, "test"), 1'000'000);
    // Cancel keeps the level unbought, although the plan already carries its cost.
    EXPECT_EQ(rig.team().get_at<records::U8>(2105, "test"), 2);

    Rig ok(settings_122(), 122, world);
    // Takes over the world the cancelled dialog left behind, with the raised plan in it. This has
    // to happen before opening, which reads the levels.
    ok.state.world = rig.state.world;
    ok.open();
    ok.handle(ev::Item{ok.index(6217), 0});
    EXPECT_EQ(ok.click(1), kDone);
    EXPECT_EQ(ok.team().get_at<records::U8>(2105, "test"), 3);
    // The full cost of level 3 is added to the 50 booked before; nothing is taken off for level 2.
    EXPECT_EQ(ok.team().get_at<records::I32>(kActual + 148, "test"), 1'000'050);

    // Bought already: OK again adds nothing.
    Rig later(settings_122(), 122, world);
    // The world now has level 3 as bought, so OK finds no raised level and the booked amount
    // stays.
    later.state.world = ok.state.world;
    later.open();
    EXPECT_EQ(later.click(1), kDone);
    EXPECT_EQ(later.team().get_at<records::I32>(kActual + 148, "test"), 1'000'050);
}

TEST(CalculationService, WithoutARunningGameOnlyTheCaption) {
    Rig rig(settings_122(), 122, finance_rig::builder(), {}, false);
    rig.open();
    EXPECT_EQ(rig.text(kalk::kCaptionId), "Kalkulation 122");
    EXPECT_EQ(rig.text(2301), "");
    // With a running game, opening alone writes the plan. Here it must stay at 0.
    EXPECT_EQ(rig.team().get_at<records::I32>(kPlan + 148, "test"), 0);
}

}  // namespace calculation_settings_test
}  // namespace qz
