// The bank dialogs 16, 24, 335 and 138, served by the real registry over the small club world of
// finance_rig.hpp.
#include <gtest/gtest.h>

#include "qz_core/finances/bank.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/screens/finances/bank.hpp"
#include "qz_screens/screens/finances/format.hpp"
#include "finance_rig.hpp"

namespace qz {
namespace bank_screens_test {

namespace bank = screens::bank;
using finance_rig::Rig;
using testkit::put_i16;
using testkit::put_i64;
using testkit::put_u8;

// Builds the loan dialog from a caption, an OK button and a list, then appends controls taken from
// one-control dialogs. An id assigned through controls.back() belongs to the control added last,
// so those lines must directly follow their control. The result passes through
// bank::patch_dialogs, so the tests open the patched template.
rch::DialogTemplate loan_dialog() {
    testkit::DialogBuilder b("Kredite");
    b.button(1, 1272);
    b.list({0, 0, 300, 100});
    b.build();
    rch::DialogTemplate d = b.build();
    d.controls.back().id = 1266;
    for (std::uint16_t id : {1267, 1268, 1269, 1275}) d.controls.push_back(testkit::DialogBuilder().text("", id).build().controls[0]);
    for (std::uint16_t id : {1276, 1277}) d.controls.push_back(testkit::DialogBuilder().button(id, 7).build().controls[0]);
    d.controls.push_back(testkit::DialogBuilder().control(rch::ControlKind::Spin{}, {0, 0, 40, 14}, 1278).build().controls[0]);
    // The first choice is a format text: %s takes the rate and %% becomes a single percent sign,
    // so a rate of 850 reads "Zins 8.50%".
    d.controls.push_back(
        testkit::DialogBuilder().options({"Zins %s%%", "B", "C", "D", "E"}).build().controls[0]);
    d.controls.back().id = 6050;
    rch::DialogMap map{{16, d}};
    bank::patch_dialogs(map);
    return map[16];
}

rch::DialogTemplate deposits_dialog() {
    rch::DialogTemplate d = testkit::DialogBuilder("Festgeld").button(1, 1272).list({0, 0, 300, 100}).build();
    // The list is still the last control here; it must get its id before the texts are appended.
    d.controls.back().id = 4299;
    for (std::uint16_t id : {4351, 4352, 4353, 4360}) d.controls.push_back(testkit::DialogBuilder().text("", id).build().controls[0]);
    for (std::uint16_t id : {4361, 4362}) d.controls.push_back(testkit::DialogBuilder().button(id, 7).build().controls[0]);
    d.controls.push_back(testkit::DialogBuilder().control(rch::ControlKind::Spin{}, {0, 0, 40, 14}, 4363).build().controls[0]);
    d.controls.push_back(testkit::DialogBuilder().options({"a", "b", "c", "d", "e", "f"}).build().controls[0]);
    d.controls.back().id = 6061;
    rch::DialogMap map{{335, d}};
    bank::patch_dialogs(map);
    return map[335];
}

// The loop runs up to and including 2454, which gives eight text fields. Button 2457 is the one
// the tests press to withdraw the deposit.
rch::DialogTemplate deposit_dialog() {
    rch::DialogTemplate d = testkit::DialogBuilder("Anlage").button(1, 1272).button(2457, 7).build();
    for (std::uint16_t id = 2447; id <= 2454; ++id) d.controls.push_back(testkit::DialogBuilder().text("", id).build().controls[0]);
    d.controls.push_back(testkit::DialogBuilder().control(rch::ControlKind::Spin{}, {0, 0, 40, 14}, 2455).build().controls[0]);
    rch::DialogMap map{{138, d}};
    bank::patch_dialogs(map);
    return map[138];
}

// Builds a new World on each call, so bytes put into the builder just before are already counted.
finances::BankSummary summary_of(const testkit::WorldBuilder& b) {
    const World world = b.world();
    const Team& team = world.teams.at(finance_rig::kTeam);
    return finances::bank_summary(team, world.globals.finance_figures(), lookups::finance_entries(world));
}

// Sets the club's cash so that `figure` of its summary comes to `wanted`.
template <typename Figure> void cash_for(testkit::WorldBuilder& b, std::int64_t wanted, Figure figure) {
    // Measures the figure at zero cash and sets the cash to the difference. If the figure is
    // -40,000 at zero and 100,000 is wanted, the cash becomes 140,000. This holds only while the
    // figure rises one for one with the cash, which the last line checks. A failed ASSERT leaves
    // just this helper, so the calling test runs on.
    put_i64(b.teams.at(finance_rig::kTeam), 1128, 0);
    const std::int64_t at_zero = figure(b);
    put_i64(b.teams.at(finance_rig::kTeam), 1128, wanted - at_zero);
    ASSERT_EQ(figure(b), wanted);
}

std::int64_t credit_limit_of(const testkit::WorldBuilder& b) {
    const World world = b.world();
    const Team& team = world.teams.at(finance_rig::kTeam);
    return finances::credit_limit(team, summary_of(b));
}

// Deposit slots are 24 bytes long and start at 1392, so slot 3 starts at 1464. The amount comes
// first, three 16-bit rates follow at +8, +10 and +12, and the byte at +15 holds the flags: bit 0
// marks the slot as used and bit 1 the upper group, hence 3 or 1.
void put_deposit(Team& team, int slot, std::int64_t amount, bool upper) {
    const std::size_t at = 1392 + 24 * static_cast<std::size_t>(slot);
    put_i64(team, at, amount);
    for (std::size_t k = 0; k < 3; ++k) put_i16(team, at + 8 + 2 * k, 500);
    put_u8(team, at + 15, static_cast<std::uint8_t>(upper ? 3 : 1));
}

// The pointer is followed without a check, so the id must belong to a spin in the open dialog.
const widget::Spin& spin(const Rig& rig, std::uint16_t id) {
    return *screen::control_state<widget::Spin>(rig.d, rig.view, id);
}
bool inactive(const Rig& rig, std::uint16_t id) { return screen::control_state<widget::Button>(rig.d, rig.view, id)->inactive; }

// The step grows with the amount: 20,000 between positions 10 and 30, 50,000 up to 40 and 100,000
// after that. Position 11 is thus 120,000, and 31 is 550,000.
TEST(BankAmounts, SpinPositionsAndAmountsFollowTheirSteps) {
    for (const auto& [g, amount] : std::vector<std::pair<std::int64_t, std::int64_t>>{
             {10, 100'000}, {11, 120'000}, {30, 500'000}, {31, 550'000}, {40, 1'000'000}, {41, 1'100'000}}) {
        EXPECT_EQ(bank::spin_amount(g), amount) << g;
        EXPECT_EQ(bank::spin_position(amount), g) << amount;
    }
    // An amount between two steps goes to the lower position: 110,000 lies between 100,000 and
    // 120,000 and gives 10.
    for (const auto& [amount, g] : std::vector<std::pair<std::int64_t, std::int32_t>>{
             {109'999, 10}, {110'000, 10}, {509'999, 30}, {510'000, 30}, {1'009'999, 40}, {1'010'000, 40}}) {
        EXPECT_EQ(bank::spin_position(amount), g) << amount;
    }
    // Rates are kept in hundredths. The negative one shows that the sign survives when the whole
    // part is 0.
    EXPECT_EQ(bank::rate_text(850), "8.50");
    EXPECT_EQ(bank::rate_text(-25), "-0.25");
}

TEST(BankLoans, ACreditLimitOf100000OffersTheFirstStepAndBelowNothing) {
    // One unit below the first step is enough to offer nothing: the amount is 0, the spin's
    // maximum falls to 1 and the button for taking a loan goes inactive.
    for (const auto& [limit, offered] : std::vector<std::pair<std::int64_t, std::int64_t>>{{100'000, 100'000}, {99'999, 0}}) {
        auto b = finance_rig::builder();
        cash_for(b, limit, credit_limit_of);
        Rig rig(loan_dialog(), 16, b);
        rig.open();
        EXPECT_EQ(rig.text(bank::kCaptionId), "Kredite");
        const auto* screen = dynamic_cast<bank::LoanScreen*>(&rig.screen());
        EXPECT_EQ(screen->state().amount, offered) << limit;
        EXPECT_EQ(spin(rig, 1278).max, offered ? 10 : 1) << limit;
        EXPECT_EQ(inactive(rig, 1276), offered == 0) << limit;
        EXPECT_TRUE(inactive(rig, 1277));  // no loan to repay
    }
}

TEST(BankLoans, TakingALoanWritesItsSlotAndSixLoansCloseTheOffer) {
    auto b = finance_rig::builder();
    // The limit is far above the 620,000 borrowed in this test, so it is the number of loans that
    // ends the offer.
    cash_for(b, 5'000'000, credit_limit_of);
    b.globals.put_at<records::I16>(258, 850, "test");
    Rig rig(loan_dialog(), 16, b);
    rig.open();
    EXPECT_EQ(rig.view.states[rig.index(6050)].as<widget::Options>()->texts[0], "Zins 8.50%");
    // One step up moves the spin from position 10 to 11, so the first loan is for 120,000.
    rig.handle(ev::SpinStep{rig.index(1278), 1});
    EXPECT_EQ(rig.text(1267), "2156 120 0");
    // The first click uses the chosen 120,000; each refill then sets the amount back, so the other
    // five loans are for 100,000 each. Loan slots start at 1584 and are 24 bytes long.
    for (int k = 0; k < 6; ++k) rig.click(1276);
    EXPECT_EQ(finances::collect_bank_rows(rig.team(), rig.state.world->globals.finance_figures()).size(), 6u);
    EXPECT_EQ(rig.team().get_at<std::int64_t>(1584, "test"), 120'000);
    EXPECT_EQ(rig.team().get_at<std::int64_t>(1584 + 24, "test"), 100'000);  // back at the first step after the refill
    EXPECT_TRUE(inactive(rig, 1276));
    EXPECT_FALSE(inactive(rig, 1277));
    EXPECT_EQ(rig.view.states[rig.index(1266)].as<widget::List>()->items.size(), 6u);

    // Row 2 stands for the third loan. Repaying it leaves five rows and clears bit 0 of the byte
    // at +19 in its slot, which marks a loan slot as used.
    rig.handle(ev::Row{rig.index(1266), 2});
    rig.click(1277);
    EXPECT_EQ(finances::collect_bank_rows(rig.team(), rig.state.world->globals.finance_figures()).size(), 5u);
    EXPECT_EQ(rig.team().get_at<std::uint8_t>(1584 + 2 * 24 + 19, "test") & 1, 0);
}

TEST(BankLoans, LicenceBit80ClosesTheLongerTerms) {
    auto b = finance_rig::builder();
    put_u8(b.teams.at(finance_rig::kTeam), 267, 0x80);
    Rig rig(loan_dialog(), 16, b);
    rig.open();
    const auto& disabled = rig.view.states[rig.index(6050)].as<widget::Options>()->disabled;
    // The size has to be checked first, because the next line reads five entries from the start.
    // Of the five terms the first two stay open.
    ASSERT_GE(disabled.size(), 5u);
    EXPECT_EQ(std::vector<bool>(disabled.begin(), disabled.begin() + 5), (std::vector<bool>{false, false, true, true, true}));
}

TEST(BankDeposits, ALimitBelow10000RefusesTheDeposit) {
    // A deposit is measured against loan_limit() of the summary, not against the credit limit that
    // the loan tests set.
    const auto limit_of = [](const testkit::WorldBuilder& b) { return summary_of(b).loan_limit(); };
    for (const auto& [limit, refused] : std::vector<std::pair<std::int64_t, bool>>{{9'999, true}, {10'000, false}}) {
        auto b = finance_rig::builder();
        cash_for(b, limit, limit_of);
        Rig rig(deposits_dialog(), 335, b);
        rig.open();
        EXPECT_EQ(inactive(rig, 4361), refused) << limit;
        if (refused) {
            EXPECT_EQ(rig.text(4351), "2157 0");
        }
    }
}

TEST(BankDeposits, ALoweredLimitCutsTheChosenAmountWhenTheDialogIsFilledAgain) {
    const auto limit_of = [](const testkit::WorldBuilder& b) { return summary_of(b).loan_limit(); };
    struct Case {
        std::int32_t position;  // chosen under a limit of 2,000,000
        std::int64_t kept;      // the amount once the limit is 300,000 (spin position 20)
        std::int32_t shown;
    };
    // At position 40 the chosen 1,000,000 exceeds the new limit and is cut to 300,000, while the
    // 100,000 of position 10 still fits and is kept. The spin's maximum is 20 in both cases:
    // 100,000 plus ten steps of 20,000.
    for (const Case c : {Case{40, 300'000, 20}, Case{10, 100'000, 10}}) {
        auto b = finance_rig::builder();
        cash_for(b, 2'000'000, limit_of);
        Rig rig(deposits_dialog(), 335, b);
        rig.open();
        // The widget's value and the event carry the same position, so the spin and the screen's
        // amount agree before the limit drops.
        rig.view.states[rig.index(4363)].as<widget::Spin>()->value = c.position;
        rig.handle(ev::SetValue{rig.index(4363), c.position});
        const auto* screen = dynamic_cast<bank::DepositsScreen*>(&rig.screen());
        ASSERT_EQ(screen->state().amount, bank::spin_amount(c.position));
        cash_for(b, 300'000, limit_of);
        // cash_for works on a builder, so the cash it found is carried over to the team of the rig
        // that is already open.
        rig.team().put_at<std::int64_t>(1128, b.teams.at(finance_rig::kTeam).get_at<std::int64_t>(1128, "test"), "test");
        // Coming back from a closed dialog fills this one again, and that is when the amount is
        // held to the new limit.
        rig.back(answer::Done{});
        EXPECT_EQ(screen->state().amount, c.kept) << c.position;
        EXPECT_EQ(rig.text(4351), screens::finances::money_words(rig.game, c.kept)) << c.position;
        EXPECT_EQ(spin(rig, 4363).max, 20) << c.position;
        EXPECT_EQ(spin(rig, 4363).value, c.shown) << c.position;
    }
}

TEST(BankDeposits, RowNumbersCountTheUpperGroupAndKeysTellTheGroups) {
    auto b = finance_rig::builder();
    put_deposit(b.teams.at(finance_rig::kTeam), 0, 50'000, true);
    put_deposit(b.teams.at(finance_rig::kTeam), 1, 60'000, false);
    put_deposit(b.teams.at(finance_rig::kTeam), 2, 70'000, false);
    Rig rig(deposits_dialog(), 335, b, {{1028, "fest"}, {1029, "variabel"}, {3235, "nicht"}});
    rig.open();
    const auto* list = rig.view.states[rig.index(4299)].as<widget::List>();
    ASSERT_EQ(list->items.size(), 3u);
    // The number in front counts the upper group alone, so both lower rows show 2, one more than
    // the single upper deposit. Since they also share the key 100, neither number nor key tells
    // the two apart.
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(list->items[k].substr(0, 2), (k == 0 ? "1\t" : "2\t")) << k;
    EXPECT_EQ(list->row_values, (std::vector<std::uint64_t>{1, 100, 100}));
    // A row of the lower group leads to dialog 380 with text 3235, while the upper row opens the
    // deposit dialog 138 with its slot number.
    rig.handle(ev::Row{rig.index(4299), 1});
    EXPECT_EQ(rig.click(4362), (Transition{transition::Open{CycleRequest{380, args::Text{3235}}}}));
    rig.handle(ev::Row{rig.index(4299), 0});
    EXPECT_EQ(rig.click(4362), (Transition{transition::Open{CycleRequest{138, args::Club{0, 0}}}}));
}

TEST(BankDeposits, OpeningADepositWritesTheFreeSlot) {
    auto b = finance_rig::builder();
    put_i64(b.teams.at(finance_rig::kTeam), 1128, 2'000'000);
    b.globals.put_at<records::U16>(254, 800, "test");
    Rig rig(deposits_dialog(), 335, b);
    rig.open();
    // The fifth of the six choices is expected to leave 1 in the byte at +14 and just the used bit
    // at +15, with the upper group's bit clear.
    rig.handle(ev::Item{rig.index(6061), 4});  // lower group, two years
    rig.view.states[rig.index(4363)].as<widget::Spin>()->value = 11;
    rig.handle(ev::SetValue{rig.index(4363), 11});
    rig.click(4361);
    const Team& team = rig.team();
    EXPECT_EQ(team.get_at<std::int64_t>(1392, "test"), 120'000);
    EXPECT_EQ(team.get_at<std::int16_t>(1392 + 8, "test"), 650);  // the lower group's first rate
    EXPECT_EQ(team.get_at<std::uint8_t>(1392 + 14, "test"), 1);
    EXPECT_EQ(team.get_at<std::uint8_t>(1392 + 15, "test"), 1);
    EXPECT_EQ(rig.view.states[rig.index(4299)].as<widget::List>()->items.size(), 1u);
}

TEST(BankDeposit, ASmallDepositSpinsFromZeroToZeroAndWithdrawingFreesTheSlot) {
    auto b = finance_rig::builder();
    // 5,000 lies below the first step, so the spin has no room and stays at 0, while the text
    // still shows the full amount.
    put_deposit(b.teams.at(finance_rig::kTeam), 3, 5'000, true);
    Rig rig(deposit_dialog(), 138, b);
    rig.open(args::Club{0, 3});
    EXPECT_EQ(rig.text(bank::kCaptionId), "Anlage");
    EXPECT_EQ(std::tuple(spin(rig, 2455).min, spin(rig, 2455).max, spin(rig, 2455).value), std::tuple(0, 0, 0));
    EXPECT_EQ(rig.text(2447), "2156 5 0");
    EXPECT_EQ(rig.click(2457), (Transition{transition::Close{answer::Done{}}}));
    EXPECT_EQ(rig.team().get_at<std::int64_t>(1392 + 3 * 24, "test"), 0);
    EXPECT_EQ(rig.team().get_at<std::uint8_t>(1392 + 3 * 24 + 15, "test") & 1, 0);

    Rig other(deposit_dialog(), 138, b);
    // Opened without a slot, the dialog shows no amount, and the same button simply closes it.
    other.open(args::Plain{});
    EXPECT_EQ(other.text(2447), "");
    EXPECT_EQ(other.click(2457), (Transition{transition::Close{answer::Done{}}}));
}

// Money 1,000,000 with a deposit of 200,000 and a loan now worth 300,000 leave 900,000: the loans,
// deposits and deposit dialogs all show that figure beside the credit line.
TEST(BankDialogs, EachShowsTheMoneyLessTheDebts) {
    auto b = finance_rig::builder();
    // Money is set before the deposit and the loan are written. The deposit then counts for the
    // club and the loan against it: 1,000,000 + 200,000 - 300,000 = 900,000.
    cash_for(b, 1'000'000, [](const testkit::WorldBuilder& w) { return summary_of(w).money(); });
    Team& team = b.teams.at(finance_rig::kTeam);
    put_deposit(team, 0, 200'000, true);
    put_i64(team, 1584, 150'000);
    put_i64(team, 1584 + 8, 150'000);  // revalued at twice the index base
    // The loan was taken at an index of 1000 and the index now stands at 2000, so the 150,000
    // still owed counts as 150,000 * 2000 / 1000 = 300,000.
    put_i16(team, 1584 + 16, 1000);
    put_u8(team, 1584 + 19, 1);
    testkit::put_i32(b.globals, 260, 2000);
    struct Case {
        rch::DialogTemplate d;
        std::uint16_t dialog;
        DialogArgs args;
        std::uint16_t money;
    };
    // Each case names the text field that shows the figure in its dialog. The deposit dialog also
    // needs a slot in its arguments, here slot 0, filled above.
    for (const Case& c : {Case{loan_dialog(), 16, args::Plain{}, 1268}, Case{deposits_dialog(), 335, args::Plain{}, 4352},
                          Case{deposit_dialog(), 138, args::Club{0, 0}, 2453}}) {
        Rig rig(c.d, c.dialog, b);
        rig.open(c.args);
        EXPECT_EQ(rig.text(c.money), screens::finances::money_words(rig.game, 900'000)) << c.dialog;
    }
}

TEST(BankNotice, OkClosesAndTheRegistryServesTheFourDialogs) {
    rch::DialogMap map{{24, testkit::DialogBuilder("Hinweis").button(1, 1272).build()}};
    bank::patch_dialogs(map);
    Rig rig(map[24], 24, finance_rig::builder());
    rig.open();
    EXPECT_EQ(rig.text(bank::kCaptionId), "Hinweis");
    EXPECT_EQ(rig.click(1), (Transition{transition::Close{answer::Done{}}}));
    // Starts as false, so the test also fails when no step of that name is listed.
    bool built = false;
    for (const auto& step : patches::patch_steps()) {
        if (step.name == "bank::patch_dialogs") built = step.built;
    }
    EXPECT_TRUE(built);
}

}  // namespace bank_screens_test
}  // namespace qz
