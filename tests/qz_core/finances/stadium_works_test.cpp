/*
 * Follows building works from their price to their end. stand_works compares a planned stand with
 * the current one and gives costs and duration, plan_works applies this to all four stands, books
 * the money on the Team and starts the counters, and speed_up_works shortens the counters named in
 * the summary. lower_works_counters then runs once a week on the stored blocks, and a stand whose
 * counter reaches 0 counts towards the capacity again. The value of a stadium is checked from the
 * same prices.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "qz_core/finances/stadium_works.hpp"
#include "qz_core/world/team.hpp"
#include "qz_files/le.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace stadium_works_test {

using stadium::StandWorks;
using stadium::WorksSummary;

// Stand 0 with b, c and a places, a roof and wear; the other stands empty.
Stadium works_stand(std::uint16_t b, std::uint16_t c = 0, std::uint16_t a = 0, bool roof = false, std::uint8_t wear = 0) {
    Stadium s;
    s.set_places_b(0, b);
    s.set_places_c(0, c);
    s.set_places_a(0, a);
    s.set_roofed(0, roof);
    s.set_wear(0, wear);
    return s;
}

std::int64_t stadium_costs(const Team& t) { return t.get(Team::works_total, "test"); }

TEST(StadiumWorks, OneStandsChanges) {
    struct Case {
        std::string what;
        Stadium current;
        Stadium plan;
        StandWorks expected;
    };
    Stadium reformed = works_stand(5'000);
    reformed.set_form(0, true);
    Stadium third = works_stand(1'000);
    third.set_third_flag(0, true);
    Stadium third_and_more = works_stand(1'500);
    third_and_more.set_third_flag(0, true);
    Stadium feature = works_stand(0, 650);
    feature.set_feature_bits(0x0400);
    // The expected figures are the costs of places, of the roof and of renovation with the third
    // flag, then the weeks, then a code. In these cases the code is 1 where places change their
    // kind, 2 where places and form stay, and 0 otherwise. Places and roofs are charged in started
    // tens: 4,001 places need 401 units of roof at 10,000 each. A kept roof over a growing stand
    // comes down and is built again, 200 x 500 + 300 x 10,000, and its weeks add up to 2 + 1 + 5 =
    // 8.
    const std::vector<Case> cases = {
        {"1,000 b-places on an empty stand", Stadium{}, works_stand(1'000), {1'000'000, 0, 0, 2, 0}},
        {"one b-place is charged as ten", Stadium{}, works_stand(1), {10'000, 0, 0, 2, 0}},
        {"1,000 b-places become 650 c-places", works_stand(1'000), works_stand(0, 650), {1'500'000, 0, 0, 2, 1}},
        {"a new form of 5,000 b-places", works_stand(5'000), reformed, {500'000 + 5'000'000, 0, 0, 20, 0}},
        {"a roof over 4,001 places", works_stand(4'001), works_stand(4'001, 0, 0, true), {0, 401 * 10'000, 0, 6, 2}},
        {"a roof over 4,000 places", works_stand(4'000), works_stand(4'000, 0, 0, true), {0, 400 * 10'000, 0, 5, 2}},
        {"the roof comes down", works_stand(4'000, 0, 0, true), works_stand(4'000), {0, 400 * 500, 0, 1, 2}},
        {"a kept roof over more places", works_stand(2'000, 0, 0, true), works_stand(3'000, 0, 0, true),
         {1'000'000, 200 * 500 + 300 * 10'000, 0, 2 + 1 + 5, 0}},
        {"wear 20 renovated to 0", works_stand(10'000, 0, 0, false, 20), works_stand(10'000),
         {0, 0, 5 * (40'000 + 80'000 + 140'000 + 200'000), 4, 2}},
        {"the third flag on unchanged places", works_stand(1'000), third, {0, 0, 20 * 1'000, 0, 2}},
        {"the third flag kept over new places", third, third_and_more, {500'000, 0, 20 * 500, 2, 0}},
        {"demolishing 1,000 of 3,000 b-places", works_stand(3'000), works_stand(2'000), {100'000, 0, 0, 2, 0}},
        {"feature 2 charges converted c-places", works_stand(1'000), feature, {1'500'000 + 5 * 1'000, 0, 0, 2, 1}},
    };
    // stand_works takes the plan first and the current stadium second, while plan_works takes them
    // the other way round. Both are of type Stadium, so the compiler does not notice a swap.
    for (const Case& c : cases) EXPECT_EQ(stadium::stand_works(c.plan, c.current, 0), c.expected) << c.what;
}

TEST(StadiumWorks, PlansBookAndStartWorks) {
    {
        Team team;
        Stadium current = works_stand(10'000, 0, 0, true);
        // The same object serves as current stadium and as plan. Nothing differs, so nothing is
        // booked, but the capacity is still worked out, which works_stand had not done.
        const WorksSummary s = stadium::plan_works(team, current, current);
        EXPECT_EQ(s, WorksSummary{});
        EXPECT_EQ(s.packed(), 0u);
        EXPECT_EQ(stadium_costs(team), 0);
        EXPECT_EQ(team.stadium_investment(), 0);
        EXPECT_EQ(current.capacity(), 10'000);
    }
    {
        // Only the wear differs: renovation is booked, no works start.
        Team team;
        Stadium current = works_stand(10'000, 0, 0, false, 20);
        const WorksSummary s = stadium::plan_works(team, current, works_stand(10'000));
        // The summary covers works that run for some time. Renovation is finished at once, so its
        // 2,300,000 reach the Team while the summary stays empty.
        EXPECT_EQ(s, WorksSummary{});
        EXPECT_EQ(stadium_costs(team), 2'300'000);
        EXPECT_EQ(team.stadium_investment(), 2'300'000);
        EXPECT_EQ(current.wear(0), 0);
        EXPECT_FALSE(current.works_running());
        EXPECT_EQ(current.capacity(), 10'000);
    }
    {
        // New places on stands 0 and 1; stand 2 is under works and left alone.
        Team team;
        Stadium current;
        current.set_places_b(2, 3'000);
        current.set_works(2, 7);
        Stadium plan = works_stand(1'000);
        plan.set_places_b(1, 1);
        plan.set_places_b(2, 9'000);
        const WorksSummary s = stadium::plan_works(team, current, plan);
        // 1,000 places at 1,000 each plus one place charged as ten give 1,010,000. The mask has a
        // bit for each stand that starts works, here 0 and 1; stand 2 keeps its counter of 7 and
        // its 3,000 places although the plan asks for 9,000.
        EXPECT_EQ(s, (WorksSummary{1'010'000, 2, 0b0011, false}));
        EXPECT_EQ(WorksSummary::unpack(s.packed()), s);
        // The packed form holds the cost in the low 32 bits, the longest duration from bit 32 and
        // the mask of stands from bit 48.
        EXPECT_EQ(s.packed(), 1'010'000u | std::uint64_t{2} << 32 | std::uint64_t{3} << 48);
        EXPECT_EQ((std::array<int, 4>{current.works(0), current.works(1), current.works(2), current.works(3)}),
                  (std::array<int, 4>{2, 2, 7, 0}));
        EXPECT_EQ(current.places_b(2), 3'000);
        EXPECT_EQ(current.capacity(), 0);  // every stand with places is under works
        EXPECT_EQ(stadium_costs(team), 1'010'000);
    }
    {
        // A complete new stadium of kind 3.
        Team team;
        Stadium current = works_stand(10'000);
        Stadium plan = works_stand(20'000);
        plan.put_at<records::U16>(0, 3, "test");
        const WorksSummary s = stadium::plan_works(team, current, plan);
        EXPECT_TRUE(s.new_stadium);
        EXPECT_EQ(s.cost, 10'000'000u);  // the summary keeps what the stands cost
        EXPECT_EQ(current.kind(), 3);
        // A new stadium closes all four stands for 100 weeks, the empty ones included.
        EXPECT_EQ((std::array<int, 4>{current.works(0), current.works(1), current.works(2), current.works(3)}),
                  (std::array<int, 4>{100, 100, 100, 100}));
        EXPECT_EQ(stadium_costs(team), 1'500'000'000);
        EXPECT_EQ(team.stadium_investment(), 1'500'000'000);
        // Booked twice, the investment keeps the low 32 bits.
        Stadium again = works_stand(10'000);
        stadium::plan_works(team, again, plan);
        EXPECT_EQ(stadium_costs(team), 3'000'000'000);
        // works_total is wide enough for 3,000,000,000, but the investment is a signed 32-bit
        // field and reads 3,000,000,000 - 4,294,967,296 = -1,294,967,296.
        EXPECT_EQ(team.stadium_investment(), static_cast<std::int32_t>(3'000'000'000U));
    }
}

TEST(StadiumWorks, SpeedUpShortensTheSummarysStands) {
    struct Case {
        std::int16_t longest;
        std::uint8_t after;
    };
    // A fifth of the time is taken off, rounded down: 12 loses 2, 5 loses 1 and 4 loses nothing.
    // The price is booked even when no week is gained.
    for (const Case c : std::vector<Case>{{12, 10}, {4, 4}, {5, 4}, {100, 80}}) {
        Team team;
        Stadium current;
        for (int s = 0; s < kStands; ++s) current.set_works(s, static_cast<std::uint8_t>(c.longest));
        // Mask 0b0101 selects stands 0 and 2, so 1 and 3 must keep their counters.
        stadium::speed_up_works(team, current, WorksSummary{0, c.longest, 0b0101, false}, 250'000);
        EXPECT_EQ((std::array<int, 4>{current.works(0), current.works(1), current.works(2), current.works(3)}),
                  (std::array<int, 4>{c.after, c.longest, c.after, c.longest}))
            << c.longest;
        EXPECT_EQ(stadium_costs(team), 250'000);
        EXPECT_EQ(team.stadium_investment(), 250'000);
    }
}

TEST(StadiumWorks, ValueAndNewStadiumPrice) {
    EXPECT_EQ(stadium::new_stadium_price(0), 1'000'000'000);
    EXPECT_EQ(stadium::new_stadium_price(2), 1'000'000'000);
    EXPECT_EQ(stadium::new_stadium_price(3), 1'500'000'000);
    EXPECT_EQ(stadium::new_stadium_price(9), 2'000'000'000);

    StadiumRules rules;
    // The row number is the kind of stadium and the amount is in millions, so kind 3 finds 1,500
    // and is worth 1,500,000,000. Kind 5 lies past the rows and is worth 0.
    for (const std::uint64_t millions : {0, 0, 1'000, 1'500, 2'000}) {
        std::vector<std::uint8_t> row(8);
        le::put_u64(row.data(), millions);
        rules.prices.push_back(row);
    }
    // Built stand by stand: what the stands would cost from nothing, plus their roofs, less the
    // renovation they need, plus the equipment.
    Stadium own = works_stand(1'000, 0, 0, true, 5);
    own.set_equipment_level(2);
    // 1,000 places at 1,000 each and 100 units of roof at 10,000 each give 1,000,000 twice. Wear 5
    // takes nothing off, and equipment level 2 adds 300,000.
    EXPECT_EQ(stadium::stadium_value(rules, own), 300'000 + std::max<std::int64_t>(0, 1'000'000 + 1'000'000 - 0));
    Stadium famous = works_stand(1'000);
    famous.put_at<records::U16>(0, 3, "test");
    EXPECT_EQ(stadium::stadium_value(rules, famous), 1'500'000'000);
    famous.put_at<records::U16>(0, 5, "test");
    EXPECT_EQ(stadium::stadium_value(rules, famous), 0);
}

TEST(StadiumWorks, EachWeekLowersTheCountersAndEndedWorksCountAgain) {
    testkit::WorldBuilder b;
    Stadium main = works_stand(10'000);
    main.set_places_b(1, 5'000);
    main.set_works(0, 2);
    // The capacity is stored in the record and not worked out on reading. Stand 0 is under works,
    // so only the 5,000 places of stand 1 count at the start.
    main.recompute_capacity();
    Stadium second = works_stand(800);
    second.set_works(0, 1);
    std::vector<std::uint8_t> block(656);
    std::copy(main.bytes.begin(), main.bytes.end(), block.begin());
    std::copy(second.bytes.begin(), second.bytes.end(), block.begin() + 208);
    b.stadiums[5] = block;
    World w = b.world();
    ASSERT_EQ(w.stadium_table[5].capacity, 5'000);
    // Copies a record out of the live block on each call, so every check sees the state after the
    // latest step.
    const auto record = [&](std::size_t r) {
        Stadium s;
        std::copy_n(w.block(group_block_name(kStadiumAddress, 5))->begin() + static_cast<std::ptrdiff_t>(208 * r), 208, s.bytes.begin());
        return s;
    };

    stadium::lower_works_counters(w);
    EXPECT_EQ(record(0).works(0), 1);
    EXPECT_EQ(record(0).capacity(), 5'000);
    // The second record's counter ends a week earlier than the main one's. Its capacity was never
    // worked out before, so the 800 can only come from this step.
    EXPECT_EQ(record(1).works(0), 0);
    EXPECT_EQ(record(1).capacity(), 800);
    stadium::lower_works_counters(w);
    EXPECT_EQ(record(0).works(0), 0);
    EXPECT_EQ(record(0).capacity(), 15'000);
    EXPECT_EQ(w.stadium_table[5].capacity, 15'000);
    // A further week must not take a counter of 0 below 0.
    stadium::lower_works_counters(w);
    EXPECT_EQ(record(0).works(0), 0);
    EXPECT_EQ(record(1).works(0), 0);
    // A short block of another club is left as it is.
    EXPECT_EQ(w.block(group_block_name(kStadiumAddress, 4))->size(), 64u);
}

}  // namespace stadium_works_test
}  // namespace qz
