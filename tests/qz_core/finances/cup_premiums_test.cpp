/*
 * Pays the income of a cup match into zero-based World records and checks which sums have changed.
 * The builder prepares team 3 with a human manager, bonus rates and sponsor rates, and each amount
 * starts from a small non-zero value, so a result shows that money was added and not just set. The
 * second test covers clubs that must get nothing and a sum that leaves the 32-bit range.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "qz_core/finances/cup_premiums.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace cup_premiums_tests {

constexpr std::uint16_t kNation = 14;

std::int32_t i32(const auto& rec, std::int64_t at) { return rec.template get_at<records::I32>(at, "test"); }
void set_i32(auto& rec, std::int64_t at, std::int32_t v) { rec.template put_at<records::I32>(at, v, "test"); }

// Rates and running sums lie side by side in the records. The sponsor pays 7,000 per tie (1912)
// and 50,000 for the final (1908) into 1356; the manager's bonus of 2,000 (356) and 30,000 (360)
// goes into the manager's 280 and also into the team's 1248.
testkit::WorldBuilder builder_with_sponsor(bool sponsor, std::uint8_t blocked) {
    testkit::WorldBuilder b;
    Team& t = b.teams.at(3);
    // Manager slots count from 1, so slot 2 is the record managers[1].
    testkit::put_human_club(t, 2);  // the second manager slot
    testkit::put_u8(t, 1889, sponsor ? 1 : 0);
    testkit::put_u8(t, 2132, blocked);
    set_i32(t, 1912, 7'000);
    set_i32(t, 1908, 50'000);
    set_i32(t, 1356, 100);
    set_i32(t, 1248, 10);
    Manager& m = b.managers.at(1);
    set_i32(m, 356, 2'000);
    set_i32(m, 360, 30'000);
    set_i32(m, 280, 5);
    return b;
}

TEST(CupPremiums, ManagerBonusAndSponsorMoneyPerTieAndFinal) {
    struct Case {
        const char* name;
        bool sponsor;
        std::uint8_t blocked;
        bool final;
        std::int32_t manager_income, team_bonuses, sponsor_income;
    };
    // A final pays the tie's amount as well as its own: 5 + 2,000 + 30,000 = 32,005 for the
    // manager and 100 + 7,000 + 50,000 = 57,100 from the sponsor. Without a sponsor, or with bit 3
    // set, 1356 keeps its 100 but the bonuses are still paid.
    const Case cases[] = {
        {"won tie", true, 0, false, 2'005, 2'010, 7'100},
        {"final", true, 0, true, 32'005, 32'010, 57'100},
        {"no sponsor", false, 0, true, 32'005, 32'010, 100},
        {"sponsor blocked by bit 3", true, 0x08, false, 2'005, 2'010, 100},
        {"other bits do not block", true, 0xF7, false, 2'005, 2'010, 7'100},
    };
    for (const Case& c : cases) {
        World w = builder_with_sponsor(c.sponsor, c.blocked).world();
        settlement::match_income(w, kNation, 3, c.final);
        EXPECT_EQ(i32(w.managers[1], 280), c.manager_income) << c.name;
        EXPECT_EQ(i32(w.teams[3], 1248), c.team_bonuses) << c.name;
        EXPECT_EQ(i32(w.teams[3], 1356), c.sponsor_income) << c.name;
        // The first manager must stay at 0, which shows that the slot number was turned into the
        // right record.
        EXPECT_EQ(i32(w.managers[0], 280), 0) << c.name;
    }
}

TEST(CupPremiums, ComputerClubsMissingTeamsAndWrappingSums) {
    testkit::WorldBuilder b = builder_with_sponsor(false, 0);
    testkit::put_u16(b.teams.at(3), 136, 2);  // a trainer, but no human runs the club
    testkit::put_human_club(b.teams.at(4), 9);  // a slot past the manager records
    // Starting at the largest i32, any payment made to this manager by mistake would turn the sum
    // negative.
    set_i32(b.managers.at(1), 280, 0x7FFFFFFF);
    World w = b.world();
    settlement::match_income(w, kNation, 3, true);
    settlement::match_income(w, kNation, 4, true);
    settlement::match_income(w, kNation, 60'000, true);  // past the Team records
    EXPECT_EQ(i32(w.teams[3], 1248), 10);
    EXPECT_EQ(i32(w.teams[4], 1248), 0);
    EXPECT_EQ(i32(w.managers[1], 280), 0x7FFFFFFF);

    testkit::WorldBuilder wrap = builder_with_sponsor(false, 0);
    set_i32(wrap.managers.at(1), 280, 0x7FFFFFFF);
    World v = wrap.world();
    settlement::match_income(v, kNation, 3, false);
    // The sum wraps round and is not held at the maximum: 2,147,483,647 + 2,000 becomes
    // -2,147,481,649. The expected value is added as unsigned because signed overflow is
    // undefined.
    EXPECT_EQ(i32(v.managers[1], 280), static_cast<std::int32_t>(0x7FFFFFFFu + 2'000u));
}

}  // namespace cup_premiums_tests
}  // namespace qz
