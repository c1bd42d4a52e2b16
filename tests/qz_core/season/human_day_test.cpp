/*
 * Checks the roll of a day's events and the rules for trainer contracts: the reaction to an offer,
 * the salary demand, severance and the slider scale. Recorded draws show not only what was decided
 * but also whether chance was involved.
 */
#include <gtest/gtest.h>

#include <vector>

#include "qz_core/season/human_day.hpp"
#include "qz_core/season/trainers.hpp"
#include "season_start_fixture.hpp"

namespace qz {
namespace human_day_tests {

using namespace season_start_fixture;

TEST(HumanDay, OneDrawOnAQuietDaySixOtherwise) {
    for (const std::uint32_t first : {0u, 7u}) {
        GameRng rng = rng_first_drawing(20, first);
        // Recording starts after the generator has been prepared, so draws made during that setup
        // stay out of the counts of 1 and 6.
        DrawRecording recording;
        GameRng fresh = rng;
        const auto slots = human_day::roll_events(fresh, 0);
        const auto log = DrawLog::take();
        if (first == 0) {
            EXPECT_EQ(slots, (std::array<std::uint16_t, 4>{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}));
            ASSERT_EQ(log.size(), 1u);
        } else {
            ASSERT_EQ(log.size(), 6u);
            EXPECT_EQ(log[1].n, 100u);
            // The six draws are the first one, one over 100 and then one over 3 for each slot. A
            // non-zero result stores the weekday, so 0xFFFF has to mark an empty slot because 0 is
            // a valid weekday.
            for (std::size_t s = 0; s < 4; ++s) {
                EXPECT_EQ(log[2 + s].n, 3u);
                // With weekday 0 an event slot holds 0, not the empty value.
                EXPECT_EQ(slots[s], log[2 + s].result != 0 ? 0 : 0xFFFF);
            }
        }
    }
}

TEST(Trainers, OfferReaction) {
    struct Case {
        std::int64_t offered;
        std::int32_t offered_years;
        std::int64_t demanded;
        std::int32_t demanded_years;
        std::vector<int> possible;
        bool draws;
    };
    // The edge lies at 20,000 short: 19,999 gives -1 at once, while exactly 20,000 goes on to a
    // percentage, 480,000 of 500,000 being 96, and a draw. A share as low as 20 gives 0 without a
    // draw.
    const Case cases[] = {
        {480'001, 2, 500'000, 2, {-1}, false},    // 19,999 short
        {600'000, 1, 500'000, 3, {-1}, false},    // above the demand
        {480'000, 2, 500'000, 2, {-1, 1}, true},  // r = 96
        {490'000, 3, 600'000, 2, {-1, 1}, true},  // 81 + 10 for the extra year
        {100'000, 2, 500'000, 2, {0}, false},     // f = 20
        {300'000, 2, 500'000, 0, {1, 0}, true},   // f = 60 + 10 (0 years count as 1)
    };
    for (const Case& c : cases) {
        DrawRecording recording;
        GameRng rng = GameRng::from_states(3, 3);
        const int r = trainers::offer_reaction(c.offered, c.offered_years, c.demanded, c.demanded_years, rng);
        // Where a draw decides, the test fixes the set of possible answers, not the one this
        // generator happens to give.
        EXPECT_NE(std::find(c.possible.begin(), c.possible.end(), r), c.possible.end()) << c.offered;
        EXPECT_EQ(!DrawLog::take().empty(), c.draws) << c.offered;
    }
}

TEST(Trainers, DemandSeveranceAndSlider) {
    GameRng rng = GameRng::from_states(3, 3);
    EXPECT_EQ(trainers::salary_demand(500'000, 400'000, 2, 2, rng).first, 450'000);
    // The exact midpoint here is 455,000, yet the demand is still 450,000, so the result moves in
    // coarser steps.
    EXPECT_EQ(trainers::salary_demand(510'000, 400'000, 2, 2, rng).first, 450'000);
    const auto [salary, years] = trainers::salary_demand(500'000, 400'000, 1, 4, rng);
    EXPECT_EQ(salary, 450'000);
    EXPECT_GE(years, 2);
    EXPECT_LE(years, 4);

    EXPECT_EQ(trainers::severance(120'000, 1, 3), 40'000);
    // Two thirds would be 80,000, but the result is 60,000, half the salary. In the next check a
    // sixth of 1,500 is only 250 and the result is 1,000.
    EXPECT_EQ(trainers::severance(120'000, 2, 3), 60'000);
    EXPECT_EQ(trainers::severance(1'500, 1, 6), 1'000);

    // The scale gets steeper: 1 per position up to 50, 5 up to 90, 10 up to 115, 25 up to 135 and
    // 50 from there to 140. Position 90 is thus 50 + 40 * 5 = 250.
    const std::pair<int, int> scale[] = {{-5, 0}, {50, 50}, {51, 55}, {90, 250}, {100, 350},
                                         {115, 500}, {135, 1000}, {140, 1250}};
    for (const auto& [position, amount] : scale) {
        EXPECT_EQ(trainers::slider_to_amount(position), amount) << position;
        // Negative positions all fall to amount 0, so they cannot be recovered from the amount and
        // are left out of the way back.
        if (position >= 0) {
            EXPECT_EQ(trainers::amount_to_slider(amount), position) << amount;
        }
    }
    EXPECT_EQ(trainers::slider_to_amount(INT32_MAX), INT32_MAX);
}

}  // namespace human_day_tests
}  // namespace qz
