// The donations dialog 63, served by the real registry over the small club world of
// finance_rig.hpp, where Otto Rehm (manager slot 0) runs Bonn; other human managers are added
// by the tests.
#include <gtest/gtest.h>

#include "qz_core/finances/bank.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_screens/screens/finances/donations.hpp"
#include "finance_rig.hpp"

namespace qz {
namespace donations_screen_test {

namespace donations = screens::donations;
using finance_rig::Rig;
using testkit::put_i16;
using testkit::put_i64;
using testkit::put_text;
using testkit::put_u16;

// Opens the donations dialog over a world with a chosen net worth and checks the amounts offered,
// the booking for the giver and the payment left for the recipient. A test first prepares a
// WorldBuilder, adding other human managers if needed, and only then hands it to the Rig, which is
// opened and fed with events. The template here carries the ids the screen looks up and goes
// through the same patch as real dialogs before use. Results are read from the widgets, the team's
// bytes and the game's pending payments.
rch::DialogTemplate donations_dialog() {
    rch::DialogTemplate d = testkit::DialogBuilder("Spenden").button(1, 1272).button(2, 1260).build();
    const auto add = [&d](std::uint16_t id, rch::DialogControl c) {
        c.id = id;
        d.controls.push_back(std::move(c));
    };
    for (std::uint16_t id : {donations::kNetWorth, donations::kCreditLine, donations::kAmount}) {
        add(id, testkit::DialogBuilder().text("").build().controls[0]);
    }
    add(donations::kAmountSlider, testkit::DialogBuilder().slider().build().controls[0]);
    add(donations::kRecipients, testkit::DialogBuilder().options({"Niemand", "1", "2", "3"}).build().controls[0]);
    rch::DialogMap map{{donations::kDialog, d}};
    donations::patch_dialogs(map);
    return map[donations::kDialog];
}

// Adds up the same summary figures for whatever the builder holds at the moment: cash, shares,
// season result and deposits, less loans. It works on a world built for this call, so the builder
// is not changed.
std::int64_t donation_worth(const testkit::WorldBuilder& b) {
    const World world = b.world();
    const Team& team = world.teams.at(finance_rig::kTeam);
    const auto s = finances::bank_summary(team, world.globals.finance_figures(), lookups::finance_entries(world));
    return s.cash + s.share_proceeds + s.season_result + s.deposits - s.loans;
}

// The club with the net worth given, through its cash.
testkit::WorldBuilder donation_world(std::int64_t worth) {
    // Cash enters the net worth one to one, so the worth with no cash shows what the rest
    // contributes and cash covers the difference. If the rest came to 30000, a worth of 250000
    // would need 220000 in cash. Cash may turn out negative for a small worth.
    testkit::WorldBuilder b = finance_rig::builder();
    put_i64(b.teams.at(finance_rig::kTeam), 1128, 0);
    const std::int64_t at_zero = donation_worth(b);
    put_i64(b.teams.at(finance_rig::kTeam), 1128, worth - at_zero);
    return b;
}

// A human manager in `slot` (the `order`-th human) running club `club` of country 3.
void add_donation_human(testkit::WorldBuilder& b, std::size_t slot, std::int16_t order, const char* first,
                        const char* last, std::uint16_t club) {
    // A slot takes part once its order is not 0. The entries are two bytes each, starting at 20,
    // so slot 2 lies at 24.
    put_i16(b.globals, 20 + 2 * slot, order);
    Manager& m = b.managers.at(slot);
    put_text(m, 0, first);
    // The first name has the ten bytes from 0 to 9 and the last name starts right after them.
    put_text(m, 10, last);
    put_u16(m, 30, 3);
    put_u16(m, 32, club);
}

// The pointer is dereferenced unchecked, so the template must hold a slider under this id.
widget::Slider& donation_slider(Rig& rig) { return *screen::control_state<widget::Slider>(rig.d, rig.view, donations::kAmountSlider); }
widget::Options& donation_options(Rig& rig) {
    return *screen::control_state<widget::Options>(rig.d, rig.view, donations::kRecipients);
}
std::int32_t donations_booked(Rig& rig) { return rig.team().get_at<records::I32>(1304, "test"); }

TEST(DonationsScreen, ScaleStepsAndTheirInverse) {
    struct Case {
        std::int64_t position;
        std::int64_t hundreds;
    };
    // The cases lie around the places where the step changes, counted in hundreds: 1 up to
    // position 50, 5 up to 60, 10 up to 90, 50 up to 102, 100 up to 142, 500 up to 152 and 1000
    // from there to 242. For example, 61 is 100 + 10 = 110.
    for (const Case& c : {Case{0, 0}, Case{49, 49}, Case{50, 50}, Case{51, 55}, Case{60, 100}, Case{61, 110},
                          Case{90, 400}, Case{102, 1'000}, Case{117, 2'500}, Case{142, 5'000}, Case{152, 10'000},
                          Case{153, 11'000}, Case{242, 100'000}}) {
        EXPECT_EQ(donations::scale_hundreds(c.position), c.hundreds) << c.position;
        EXPECT_EQ(donations::scale_position(c.hundreds), c.position) << c.hundreds;
    }
    // Between two steps the position rounds down; a negative position stands for nothing.
    EXPECT_EQ(donations::scale_position(54), 50);
    EXPECT_EQ(donations::scale_position(2'599), 117);
    EXPECT_EQ(donations::scale_hundreds(-3), 0);
}

TEST(DonationsScreen, OpenOffersTheNetWorthUpToTheTopOfTheScale) {
    struct Case {
        std::int64_t worth;
        std::int64_t amount;
        const char* amount_text;
        std::int32_t position;
        std::int32_t maximum;
    };
    // The maximum is the position of the net worth, and the opening amount is the worth or 100000,
    // whichever is less. For 250000 that is 2500 hundreds, position 117. For 4999 only 49 full
    // hundreds count, so 4900 is offered. For 50 million the scale ends at 242. The texts show the
    // format's number followed by its arguments.
    for (const Case& c : {Case{250'000, 100'000, "2156 100 0", 102, 117}, Case{4'999, 4'900, "2156 4 900", 49, 49},
                          Case{50'000'000, 100'000, "2156 100 0", 102, 242}}) {
        Rig rig(donations_dialog(), donations::kDialog, donation_world(c.worth));
        rig.open();
        EXPECT_EQ(donation_slider(rig).value, c.position) << c.worth;
        EXPECT_EQ(donation_slider(rig).max, c.maximum) << c.worth;
        EXPECT_EQ(rig.text(donations::kAmount), c.amount_text) << c.worth;
        EXPECT_EQ(rig.text(donations::kCaption), "Spenden");
    }
}

TEST(DonationsScreen, SliderPositionsGiveTheirAmounts) {
    // The worth is above the top of the scale, 100000 hundreds or 10 million, so no position is
    // cut off.
    Rig rig(donations_dialog(), donations::kDialog, donation_world(20'000'000));
    rig.open();
    for (const auto& [position, text] : {std::pair{51, "2156 5 500"}, std::pair{61, "2156 11 0"},
                                         std::pair{153, "2155 1 10"}}) {
        rig.handle(ev::SetValue{rig.index(donations::kAmountSlider), position});
        EXPECT_EQ(rig.text(donations::kAmount), text) << position;
    }
    // One step from 153 to 154 adds 1000 hundreds: 1100000 becomes 1200000, which is the sum
    // booked below.
    rig.handle(ev::Step{rig.index(donations::kAmountSlider), 1});
    EXPECT_EQ(rig.text(donations::kAmount), "2155 1 20");
    rig.click(1);
    EXPECT_EQ(donations_booked(rig), 1'200'000);
}

TEST(DonationsScreen, WithoutMoneyTheSliderIsInertAndOkBooksNothing) {
    Rig rig(donations_dialog(), donations::kDialog, donation_world(0));
    rig.open();
    // The maximum is 1 and not 0, so the slider can still be moved. Position 1 must nevertheless
    // leave the amount at nothing.
    EXPECT_EQ(donation_slider(rig).max, 1);
    rig.handle(ev::SetValue{rig.index(donations::kAmountSlider), 1});
    EXPECT_EQ(rig.text(donations::kAmount), "2157 0");
    // Whole records are copied and compared byte by byte, so a stray write anywhere in the team or
    // the manager would be noticed, not just a changed total.
    const Team before = rig.team();
    const Manager manager = rig.state.world->managers.at(0);
    EXPECT_EQ(rig.click(1), Transition{transition::Close{answer::Done{}}});
    EXPECT_EQ(rig.team().bytes, before.bytes);
    EXPECT_EQ(rig.state.world->managers.at(0).bytes, manager.bytes);
    EXPECT_TRUE(rig.state.game->pending_payments.empty());
}

TEST(DonationsScreen, RecipientsAreTheOtherHumansWithAClub) {
    testkit::WorldBuilder b = donation_world(250'000);
    add_donation_human(b, 1, 2, "Jan", "Kell", 2);
    // A human whose club the world does not hold: no key, so his item cannot be chosen, and the
    // items after it still pay their own clubs.
    add_donation_human(b, 2, 3, "Uwe", "Loos", 60'000);
    add_donation_human(b, 3, 4, "Ida", "Marx", 3);
    Rig rig(donations_dialog(), donations::kDialog, b);
    rig.open();
    const widget::Options& options = donation_options(rig);
    EXPECT_EQ(options.texts, (std::vector<std::string>{"Niemand", "Jan Kell", "Uwe Loos", "Ida Marx"}));
    EXPECT_EQ(options.disabled, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(options.selected, 0);

    // Item 3 comes after the disabled one. Paying the right club shows that the items keep their
    // places and the gap is not closed up.
    rig.handle(ev::Item{rig.index(donations::kRecipients), 3});
    EXPECT_EQ(rig.click(1), Transition{transition::Close{answer::Done{}}});
    ASSERT_EQ(rig.state.game->pending_payments.size(), 1u);
    const PendingPayment& p = rig.state.game->pending_payments[0];
    // Club 3 of the country is team 13 in this world. The payment names the club by country and
    // number, so these are read from the team instead of being written out.
    const Team& marx = rig.state.world->teams.at(13);
    EXPECT_EQ(p.value, 0u);
    EXPECT_EQ(p.country, marx.country());
    EXPECT_EQ(p.club, marx.club_number());
    EXPECT_EQ(p.amount, 100'000);
    // The giver is charged at once, while the recipient only gets an entry in the pending
    // payments.
    EXPECT_EQ(donations_booked(rig), 100'000);
}

TEST(DonationsScreen, OneOtherHumanLeavesTheLastItemsEmptyAndDisabled) {
    testkit::WorldBuilder b = donation_world(250'000);
    // Slot 1 stays empty, yet the human in slot 2 gets the first item: items are filled in order
    // and do not stand for slots.
    add_donation_human(b, 2, 2, "Jan", "Kell", 2);
    Rig rig(donations_dialog(), donations::kDialog, b);
    rig.open();
    const widget::Options& options = donation_options(rig);
    EXPECT_EQ(options.texts, (std::vector<std::string>{"Niemand", "Jan Kell", "---", "---"}));
    EXPECT_EQ(options.disabled, (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(donations::collect_recipients(*rig.state.world, 2).size(), 1u);  // slot 0 is the other one then
}

TEST(DonationsScreen, OkWithoutRecipientBooksButMakesNoEntry) {
    testkit::WorldBuilder b = donation_world(250'000);
    add_donation_human(b, 1, 2, "Jan", "Kell", 2);
    Rig rig(donations_dialog(), donations::kDialog, b);
    rig.open();
    // Read before OK, because a donation raises this byte by 1, kept within 10 to 50.
    const std::uint8_t fans = rig.team().get_at<records::U8>(280, "test");
    // Choosing a recipient and going back to "Niemand" must leave nothing behind from the first
    // choice.
    rig.handle(ev::Item{rig.index(donations::kRecipients), 1});
    rig.handle(ev::Item{rig.index(donations::kRecipients), 0});
    EXPECT_EQ(rig.click(1), Transition{transition::Close{answer::Done{}}});
    EXPECT_EQ(donations_booked(rig), 100'000);
    EXPECT_EQ(rig.team().get_at<records::U8>(280, "test"), std::clamp<int>(fans + 1, 10, 50));
    EXPECT_TRUE(rig.state.game->pending_payments.empty());
}

TEST(DonationsScreen, CancelAndAnAmountOfNothingChangeNothing) {
    testkit::WorldBuilder b = donation_world(250'000);
    add_donation_human(b, 1, 2, "Jan", "Kell", 2);
    Rig rig(donations_dialog(), donations::kDialog, b);
    rig.open();
    rig.handle(ev::Item{rig.index(donations::kRecipients), 1});
    EXPECT_EQ(rig.click(2), Transition{transition::Close{answer::Cancel{}}});
    EXPECT_EQ(donations_booked(rig), 0);

    // The same Rig opens again after the cancel, so the recipient has to be chosen anew. An amount
    // of 0 books nothing even with a recipient set.
    rig.open();
    rig.handle(ev::Item{rig.index(donations::kRecipients), 1});
    rig.handle(ev::SetValue{rig.index(donations::kAmountSlider), 0});
    const Team before = rig.team();
    EXPECT_EQ(rig.click(1), Transition{transition::Close{answer::Done{}}});
    EXPECT_EQ(rig.team().bytes, before.bytes);
    EXPECT_TRUE(rig.state.game->pending_payments.empty());
}

TEST(DonationsScreen, WithoutAClubOnlyTheCaptionIsSet) {
    // The last argument leaves the manager without a club, so the world's net worth must not show
    // up in the dialog.
    Rig rig(donations_dialog(), donations::kDialog, donation_world(250'000), {}, false);
    rig.open();
    EXPECT_EQ(rig.text(donations::kCaption), "Spenden");
    EXPECT_EQ(rig.text(donations::kNetWorth), "");
    // OK still closes with Done, but with no club to charge it books nothing.
    EXPECT_EQ(rig.click(1), Transition{transition::Close{answer::Done{}}});
    EXPECT_EQ(donations_booked(rig), 0);
}

}  // namespace donations_screen_test
}  // namespace qz
