// The statistics dialog's season labels and page selector, the betting dialog's number list and
// the training screens' laying of a program into the club's week.
#include <gtest/gtest.h>

#include "qz_screens/screens/honours/betting.hpp"
#include "qz_screens/screens/statistics/statistics.hpp"
#include "qz_screens/screens/training/training.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace list_builders_test {

using testkit::put_i16;
using testkit::put_u8;

// The given year starts the last of the six seasons, so 1999 ends in "99/00" and begins five years
// earlier with "94/95".
TEST(SeasonLabels, SixSeasonsOldestFirst) {
    using Labels = std::vector<std::string>;
    EXPECT_EQ(screens::statistics::collect_season_labels(1999), (Labels{"94/95", "95/96", "96/97", "97/98", "98/99", "99/00"}));
    EXPECT_EQ(screens::statistics::collect_season_labels(2003), (Labels{"98/99", "99/00", "00/01", "01/02", "02/03", "03/04"}));
    // The year 3 must give the same six labels as 2003. Its first season starts at 3 - 5 = -2,
    // which has to wrap round to "98" instead of showing a negative number.
    EXPECT_EQ(screens::statistics::collect_season_labels(3), (Labels{"98/99", "99/00", "00/01", "01/02", "02/03", "03/04"}));
}

TEST(CountryNames, MainCountryThenTheFurtherOnes) {
    BaseData base;
    base.data_files.nation_names = {"Null", "Eins", "Zwei", "Drei", "Vier", "Fünf"};
    // Id 9 lies past the six names above, so this one array covers both named countries and one
    // without a name.
    const std::array<std::int16_t, 4> further = {2, 9, 4, 5};
    using Names = std::vector<std::string>;
    struct Case {
        std::int32_t count;
        Names expected;
    };
    // The count limits how many further ids are read. A negative count acts like 0, and 7 stops at
    // the array's four entries. With count 2 the ids 2 and 9 are read, giving "Zwei" and an empty
    // row.
    for (const Case& c : std::vector<Case>{{0, {"Eins"}},
                                           {-3, {"Eins"}},
                                           {1, {"Eins", "Zwei"}},
                                           {2, {"Eins", "Zwei", ""}},  // id 9 has no name; the next keeps its place
                                           {4, {"Eins", "Zwei", "", "Vier", "Fünf"}},
                                           {7, {"Eins", "Zwei", "", "Vier", "Fünf"}}}) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(screens::statistics::collect_country_names(base, 1, further, c.count), c.expected);
    }
    // Without a main country no row is reserved for it: the first further country moves up to row
    // 0. Whoever maps a row back to a country has to allow for this shift.
    EXPECT_EQ(screens::statistics::collect_country_names(base, std::nullopt, further, 1), (Names{"Zwei"}));
}

TEST(BettingNumbers, LeadingTextThenTwoCharacterNumbers) {
    const auto rows = screens::honours::betting::collect_number_texts("keine", 0, 50);
    // Both bounds are included, so 0 to 50 gives 51 numbers, and the leading text makes 52 rows.
    // Number n therefore stands in row n + 1, as row 8 with " 7" shows.
    ASSERT_EQ(rows.size(), 52u);
    EXPECT_EQ(rows[0], "keine");
    EXPECT_EQ(rows[1], " 0");
    EXPECT_EQ(rows[8], " 7");
    EXPECT_EQ(rows[51], "50");
    // With no leading text the numbers start in row 0. Padding goes up to two characters, sign
    // included: "-1" already fills them, while 0 and 1 get a space in front.
    EXPECT_EQ(screens::honours::betting::collect_number_texts(std::nullopt, -1, 1),
              (std::vector<std::string>{"-1", " 0", " 1"}));
    // A first number above the last gives an empty list, not a descending one.
    EXPECT_TRUE(screens::honours::betting::collect_number_texts(std::nullopt, 3, 2).empty());
}

// The human manages club 1 of nation 3 (Team record 21, Extra slot `extra_slot`); its overview's
// schedule holds unit 1 everywhere and its training word is 0x55.
struct ApplyPlanFixture {
    SharedState state;
    std::shared_ptr<BaseData> base = std::make_shared<BaseData>();

    // The builder is filled before b.world() makes the world from it. Country tables are indexed
    // by nation id: the byte table at 1654 + 3, the 16-bit tables at two bytes a nation, so 718 +
    // 6 and 952 + 6.
    explicit ApplyPlanFixture(std::uint8_t kind = 1, std::uint8_t extra_slot = 1) {
        testkit::WorldBuilder b;
        put_u8(b.countries, 1654 + 3, kind);
        put_i16(b.countries, 718 + 2 * 3, 10);
        put_i16(b.countries, 952 + 2 * 3, 20);
        put_u8(b.teams[21], 149, extra_slot);
        state.world = b.world();
        CountryData country;
        country.nation_id = 3;
        // The nation id is 3 but the country sits in slot 0. The human and the ClubKey use the
        // slot, the world's tables use the nation id, so a mix-up of the two would show in the
        // tests.
        base->data_files.countries[0] = std::move(country);
        state.game.emplace();
        HumanManager h;
        h.has_club = 1;
        h.country = 0;
        h.club = 1;
        state.game->humans.push_back(h);
        ClubOverview o;
        // The plan's units start at 20, so a 1 found later marks a place the plan did not
        // overwrite.
        for (auto& row : o.training_week) row.fill(1);
        o.training_word = 0x55;
        state.game->club_overviews[ClubKey{0, 1}] = o;
    }
    ClubOverview& club() { return state.game->club_overviews.at(ClubKey{0, 1}); }
    // Slot number 1 in the Team record belongs to extras[0]: the slots count from one, and 0
    // stands for no Extra record.
    std::uint8_t extra_schedule(std::size_t i) const {
        return state.world->extras[0].get_at<records::U8>(static_cast<std::int64_t>(592 + i), "test");
    }
    std::uint32_t team_word() const { return state.world->teams[21].get_at<records::U32>(744, "test"); }
};

// Gives the values 20 to 40, one for each place of the week. As all differ, a unit laid in the
// wrong place is noticed.
std::array<std::uint8_t, 21> plan_units() {
    std::array<std::uint8_t, 21> units{};
    for (std::size_t i = 0; i < units.size(); ++i) units[i] = static_cast<std::uint8_t>(20 + i);
    return units;
}

TEST(ApplyPlanToClub, LaysTheWeekFromTheDayOnAndMirrorsIt) {
    ApplyPlanFixture f;
    screens::training::apply_plan_to_club(f.state, f.base.get(), plan_units(), 3);
    const auto& row = f.club().training_week[0];
    // A day has three places, so day 3 starts at 3 x 3 = 9. The plan is not shifted to that day:
    // place 9 receives 29, the plan's own entry 9, and places 0 to 8 keep their 1.
    for (std::size_t i = 0; i < 21; ++i) EXPECT_EQ(row[i], i < 9 ? 1 : 20 + i) << i;
    EXPECT_EQ(f.club().training_week[1][0], 1);  // later weeks untouched
    EXPECT_EQ(f.team_word(), 0x55u);
    // The mirror takes the resulting schedule, not just the units laid: place 0 holds the
    // overview's 1, and place 21, the first of the second week, is mirrored as well.
    EXPECT_EQ(f.extra_schedule(0), 1);
    EXPECT_EQ(f.extra_schedule(20), 40);
    EXPECT_EQ(f.extra_schedule(21), 1);
}

TEST(ApplyPlanToClub, MirrorsOnlyWhatTheRecordsAllow) {
    // Without an Extra slot the schedule has nowhere to go, yet the overview and the Team record's
    // training word are still written.
    ApplyPlanFixture no_extra(1, 0);
    screens::training::apply_plan_to_club(no_extra.state, no_extra.base.get(), plan_units(), 0);
    EXPECT_EQ(no_extra.club().training_week[0][0], 20);
    EXPECT_EQ(no_extra.team_word(), 0x55u);
    EXPECT_EQ(no_extra.extra_schedule(0), 0);

    // With kind 2 the Team record keeps its 0, while the overview takes the plan all the same. The
    // overview's change must not depend on the mirror.
    ApplyPlanFixture kind_two(2, 1);
    screens::training::apply_plan_to_club(kind_two.state, kind_two.base.get(), plan_units(), 0);
    EXPECT_EQ(kind_two.club().training_week[0][0], 20);
    EXPECT_EQ(kind_two.team_word(), 0u);

    // Day 7 would start at place 21, one past the week's last. The call also has to cope with a
    // state that holds no world.
    ApplyPlanFixture no_world;
    no_world.state.world.reset();
    screens::training::apply_plan_to_club(no_world.state, no_world.base.get(), plan_units(), 7);
    EXPECT_EQ(no_world.club().training_week[0][20], 1);  // a day past the week writes nothing

    // The overview for this key stays in the map, so the untouched 1 shows that has_club stops the
    // work, not a missing entry.
    ApplyPlanFixture no_club;
    no_club.state.game->humans[0].has_club = 0;
    screens::training::apply_plan_to_club(no_club.state, no_club.base.get(), plan_units(), 0);
    EXPECT_EQ(no_club.club().training_week[0][0], 1);
}

}  // namespace list_builders_test
}  // namespace qz
