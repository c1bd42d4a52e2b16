#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "qz_core/statistics/ranked_clubs.hpp"
#include "qz_files/le.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace ranked_clubs_test {

using statistics::ClubCountsRow;

// The further country (7, country slot 1) with `clubs` Team records and the counters A, B, C of
// its clubs 0..k from the given values.
World ranked_clubs_world(int clubs, const std::vector<std::array<std::int16_t, 3>>& counts,
                         std::size_t block_size = 82340) {
    testkit::WorldBuilder b;
    testkit::kStatsMain.set_up(b);
    testkit::StatsCountry further = testkit::kStatsFurther;
    further.clubs = clubs;
    further.set_up(b);
    std::vector<std::uint8_t> s = testkit::statistics_block();
    for (std::size_t k = 0; k < counts.size(); ++k) {
        for (std::size_t t = 0; t < 3; ++t) {
            le::put_u16(&s[65960 + 1080 * t + 216 + 2 * k], static_cast<std::uint16_t>(counts[k][t]));
        }
    }
    s.resize(block_size);
    b.blocks.push_back({testkit::statistics_block_name(), std::move(s)});
    return b.world();
}

std::vector<std::uint16_t> ranked_clubs_numbers(const std::vector<ClubCountsRow>& rows) {
    std::vector<std::uint16_t> out;
    for (const ClubCountsRow& r : rows) out.push_back(r.club);
    return out;
}

TEST(RankedClubs, ChampionshipsFirstThenTheSecondCountAndClubsWithoutATitleLeftOut) {
    const World w = ranked_clubs_world(18, {{3, 0, 0}, {1, 5, 0}, {3, 2, 0}, {0, 9, 0}, {-1, 20, 4}});
    const auto rows = statistics::country_teams_ranked(w, 7);
    EXPECT_EQ(ranked_clubs_numbers(rows), (std::vector<std::uint16_t>{2, 0, 1}));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (ClubCountsRow{2, 3, 2, 0}));
    // The third counter breaks a tie of the first two.
    const World c = ranked_clubs_world(18, {{2, 1, 0}, {2, 1, 6}});
    EXPECT_EQ(ranked_clubs_numbers(statistics::country_teams_ranked(c, 7)), (std::vector<std::uint16_t>{1, 0}));
}

TEST(RankedClubs, OnlyTheCountrysClubsAreReadAndAShortBlockGivesNothing) {
    std::vector<std::array<std::int16_t, 3>> counts(108, {0, 0, 0});
    counts[17] = {1, 0, 0};
    for (std::size_t k = 18; k < 108; ++k) counts[k] = {9, 9, 9};
    EXPECT_EQ(ranked_clubs_numbers(statistics::country_teams_ranked(ranked_clubs_world(18, counts), 7)),
              (std::vector<std::uint16_t>{17}));
    // The third table of slot 1 ends at 68120 + 432: one byte less holds none of it.
    EXPECT_EQ(statistics::country_teams_ranked(ranked_clubs_world(18, counts, 68552), 7).size(), 1u);
    EXPECT_TRUE(statistics::country_teams_ranked(ranked_clubs_world(18, counts, 68551), 7).empty());
    EXPECT_TRUE(statistics::country_teams_ranked(ranked_clubs_world(0, counts), 7).empty());
    EXPECT_TRUE(statistics::country_teams_ranked(ranked_clubs_world(18, counts), 200).empty());
}

TEST(RankedClubs, EqualKeysEndWhereTheExchangesLeaveThem) {
    // Keys 1, 1, 2 for clubs 0, 1, 2: club 2 goes to the front in exchange for club 0, which then
    // changes places with club 1: the two equal keys end in reverse number order.
    const World w = ranked_clubs_world(18, {{1, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    EXPECT_EQ(ranked_clubs_numbers(statistics::country_teams_ranked(w, 7)), (std::vector<std::uint16_t>{2, 1, 0}));
}

}  // namespace ranked_clubs_test
}  // namespace qz
