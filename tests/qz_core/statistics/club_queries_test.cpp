#include <gtest/gtest.h>

#include <vector>

#include "../matches/lineup_fixture.hpp"
#include "qz_core/statistics/club_queries.hpp"
#include "qz_core/statistics/store.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_files/le.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace club_queries_test {

using lineup_fixture::kDefencePoint;
using lineup_fixture::kKeeperPoint;

struct Place {
    SquadEntry player;
    std::optional<LineupPlayer> values;  // none: the player has no row of line-up values
    PitchPoint point;
};

// An overview whose starting places are the given players in order; the rows of line-up values
// stop at the first player without one.
ClubOverview overview_of(const std::vector<Place>& places, std::size_t extra_places = 0) {
    ClubOverview o;
    for (std::size_t i = 0; i < places.size(); ++i) {
        o.squad.push_back(places[i].player);
        if (places[i].values) o.squad_values.push_back(*places[i].values);
        o.lineup.places[i] = i;
        o.lineup.coordinates[i] = places[i].point;
    }
    // Places whose squad slot has no entry.
    for (std::size_t k = 0; k < extra_places; ++k) {
        o.lineup.places[places.size() + k] = 40 + k;
        o.lineup.coordinates[places.size() + k] = kKeeperPoint;
    }
    return o;
}

LineupPlayer with_condition(std::int32_t condition, std::uint8_t reduced = 0) {
    LineupPlayer v = lineup::kDefaultValues;
    v.condition = condition;
    v.flag_b = reduced;
    return v;
}

TEST(LineupStrengthSum, PlaceValuesAddedAndDividedByTen) {
    const LineupRules rules = lineup_fixture::rules();
    const SquadEntry keeper = lineup_fixture::player(1, 10);
    struct Case {
        const char* name;
        std::vector<Place> places;
        std::int16_t sum;
    };
    const Case cases[] = {
        {"no line-up", {}, 0},
        // Default values: grade 10, so a place is worth suitability x strength byte.
        {"default values", {{keeper, std::nullopt, kKeeperPoint}}, 10},
        {"condition 130 counts as 90", {{keeper, with_condition(130), kKeeperPoint}}, 9},
        {"condition 110 counts as 110", {{keeper, with_condition(110), kKeeperPoint}}, 11},
        {"150 is cut to 140", {{lineup_fixture::player(1, 15), std::nullopt, kKeeperPoint}}, 14},
        {"and to 126 with the 90 % flag", {{lineup_fixture::player(1, 15), with_condition(100, 1), kKeeperPoint}}, 12},
        {"a defender in goal suits 1", {{lineup_fixture::player(3, 10), std::nullopt, kKeeperPoint}}, 1},
        {"three places",
         {{keeper, with_condition(100), kKeeperPoint},
          {lineup_fixture::player(3, 15), with_condition(100), kDefencePoint},
          {lineup_fixture::player(3, 15), with_condition(100, 1), kDefencePoint}},
         36},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(statistics::lineup_strength_sum(rules, overview_of(c.places)), c.sum) << c.name;
    }
    // A place whose squad slot has no entry counts nothing.
    EXPECT_EQ(statistics::lineup_strength_sum(rules, overview_of({{keeper, std::nullopt, kKeeperPoint}}, 2)), 10);
}

World attendance_world(std::optional<std::vector<std::uint8_t>> block) {
    testkit::WorldBuilder b;
    if (block) b.blocks.push_back({single_block_name(statistics::kAttendanceAddress), *block});
    return b.world();
}

TEST(AttendanceRow, RecordOfTheSlot) {
    EXPECT_EQ(statistics::attendance_row(attendance_world(std::nullopt), 0), std::nullopt);

    std::vector<std::uint8_t> block(1920);
    const std::size_t record = 192 * 2;
    for (std::size_t j = 0; j < 24; ++j) {
        le::put_u32(&block[record + 4 * j], static_cast<std::uint32_t>(100000 + j));
        le::put_u16(&block[record + 96 + 2 * j], static_cast<std::uint16_t>(j + 1));
        le::put_u16(&block[record + 144 + 2 * j], static_cast<std::uint16_t>(-static_cast<int>(j)));
    }
    const auto row = statistics::attendance_row(attendance_world(block), 2);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ((*row)[0], (statistics::AttendanceEntry{100000, 1, 0}));
    EXPECT_EQ((*row)[23], (statistics::AttendanceEntry{100023, 24, -23}));
    EXPECT_EQ((*statistics::attendance_row(attendance_world(block), 1))[5], statistics::AttendanceEntry{});

    // A block that ends inside the record: the later fields read as 0.
    block.resize(record + 100);
    const auto cut = statistics::attendance_row(attendance_world(block), 2);
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ((*cut)[23].total, 100023u);
    EXPECT_EQ((*cut)[1].matches, 2);
    EXPECT_EQ((*cut)[2].matches, 0);
    EXPECT_EQ((*cut)[0].percent, 0);
    // An empty block gives 24 zero entries; a slot past the block too.
    const auto empty = statistics::attendance_row(attendance_world(std::vector<std::uint8_t>{}), 0);
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(*empty, (std::array<statistics::AttendanceEntry, 24>{}));
    EXPECT_EQ(*statistics::attendance_row(attendance_world(block), 255), (std::array<statistics::AttendanceEntry, 24>{}));
}

TEST(ClubFlags, TeamRecordOrFurtherClubBlock) {
    testkit::WorldBuilder b;
    testkit::StatsCountry{.country = 3, .first_team = 10, .clubs = 20}.set_up(b);
    testkit::put_u16(b.teams[14], 240, 0x5003);
    // Country 7: no Team records, four clubs with records elsewhere, named further clubs in the
    // block of its country slot 1. Country 8 is the same but of kind 2.
    for (const int c : {7, 8}) {
        testkit::put_i16(b.countries, 952 + 2 * c, -1);
        testkit::put_i16(b.countries, 718 + 2 * c, 4);
        testkit::put_u8(b.countries, 351 + c, 1);
        testkit::put_u8(b.countries, 1654 + c, c == 7 ? 1 : 2);
    }
    std::vector<std::uint8_t> further(570 + 264 * 3);
    further[592 + 264 * 2] = 0x41;
    b.blocks.push_back({group_block_name(statistics::kAdditionalClubsAddress, 1), further});
    const World w = b.world();

    struct Case {
        std::uint16_t country;
        std::uint16_t club;
        std::uint16_t flags;
    };
    for (const Case c : {Case{3, 4, 0x5003}, Case{3, 0x8004, 0}, Case{7, 6, 0x41}, Case{7, 2, 0}, Case{7, 7, 0},
                         Case{7, 0x8006, 0}, Case{8, 6, 0}, Case{200, 6, 0}}) {
        EXPECT_EQ(statistics::club_flags(w, c.country, c.club), c.flags) << c.country << " " << c.club;
    }
}

TEST(StatisticsStartByte, ClubByteOrTwo) {
    EXPECT_EQ(Team::statistics_start_byte(nullptr), 2);
    Team t;
    testkit::put_u8(t, 2105, 7);
    EXPECT_EQ(Team::statistics_start_byte(&t), 7);
}

}  // namespace club_queries_test
}  // namespace qz
