#include "qz_core/matches/cohesion.hpp"

#include <gtest/gtest.h>

#include "lineup_fixture.hpp"
#include "qz_core/world/lineup_strength.hpp"

namespace qz {
namespace cohesion_test {

using lineup_fixture::player;

constexpr Date kFirstOfJuly{2001, 7, 1};  // day 182 of a common year: 0 months without a date

struct Member {
    SquadEntry entry;
    PlayerContractView status;
};

Member member(std::uint8_t position_class, std::uint8_t strength, std::uint16_t number, std::uint8_t second = 0) {
    Member m{player(position_class, strength, second), {}};
    m.status.person_link = number;
    return m;
}

ClubOverview overview_of(const std::vector<Member>& members, std::int32_t adjustment = 0) {
    ClubOverview o;
    for (const Member& m : members) {
        o.squad.push_back(m.entry);
        o.squad_values.push_back(lineup::kDefaultValues);
        o.squad_contracts.push_back(m.status);
    }
    o.manager_bonus = adjustment;
    return o;
}

void field(ClubOverview& o, std::size_t place, std::uint64_t slot, PitchPoint at) {
    o.lineup.places[place] = slot;
    o.lineup.coordinates[place] = at;
}

TEST(Cohesion, NoFieldClassGivesZeroWhateverTheAdjustment) {
    const LineupRules r = lineup_fixture::rules();
    EXPECT_EQ(cohesion::compute(r, overview_of({}, 150), kFirstOfJuly), 0);
    ClubOverview zero = overview_of({member(0, 9, 1), member(0, 5, 2)}, 150);
    field(zero, 0, 0, lineup_fixture::kKeeperPoint);
    EXPECT_EQ(cohesion::compute(r, zero, kFirstOfJuly), 0);
}

TEST(Cohesion, MonthsTogether) {
    const LineupRules r = lineup_fixture::rules();
    struct Case {
        const char* name;
        std::optional<Date> joined;
        Date today;
        std::int32_t expected;  // 100 + months x 10 / 6
    };
    const Case cases[] = {
        {"no date, 1 January", std::nullopt, {2001, 1, 1}, 90},
        {"no date, 1 July", std::nullopt, {2001, 7, 1}, 100},
        {"no date, 31 December", std::nullopt, {2001, 12, 31}, 110},
        {"no date, 1 July of a leap year", std::nullopt, {2000, 7, 1}, 100},
        {"joined this month", Date{2001, 3, 31}, {2001, 3, 1}, 101},
        {"joined last December", Date{2000, 12, 1}, {2001, 2, 1}, 105},
        {"at most 60 months", Date{1990, 1, 1}, {2001, 2, 1}, 200},
        {"a date after today has no lower limit", Date{2003, 1, 1}, {2001, 7, 1}, 72},
    };
    for (const Case& c : cases) {
        std::vector<Member> m = {member(3, 5, 1)};
        m[0].status.last_history_date = c.joined;
        EXPECT_EQ(cohesion::compute(r, overview_of(m, 100), c.today), c.expected) << c.name;
    }
}

TEST(Cohesion, PlacesRelationsMoodAndInjuries) {
    const LineupRules r = lineup_fixture::rules();
    // Class 5 with secondary class 3 in a kind-3 zone: the position term is 0.
    std::vector<Member> m = {member(5, 5, 10, 3), member(5, 5, 20, 3), member(5, 5, 30, 3)};
    const auto with = [&](auto change, std::vector<std::pair<std::size_t, std::uint64_t>> places) {
        std::vector<Member> changed = m;
        change(changed);
        ClubOverview o = overview_of(changed, 50);
        for (const auto& [place, slot] : places) field(o, place, slot, lineup_fixture::kDefencePoint);
        return cohesion::compute(r, o, kFirstOfJuly);
    };
    const auto none = [](std::vector<Member>&) {};
    const auto likes = [](std::vector<Member>& v) { v[0].status.value_492 = 20u << 16; };
    const auto dislikes = [](std::vector<Member>& v) { v[0].status.value_488 = 20; };
    const auto both = [](std::vector<Member>& v) {
        v[0].status.value_492 = 20;
        v[0].status.value_488 = 20;
    };
    EXPECT_EQ(with(none, {{0, 0}, {1, 1}}), 50);
    EXPECT_EQ(with(likes, {{0, 0}, {1, 1}}), 53);
    EXPECT_EQ(with(likes, {{0, 1}, {1, 0}}), 50);  // the liked player stands earlier
    EXPECT_EQ(with(likes, {{0, 0}, {5, 2}, {9, 1}}), 53);
    EXPECT_EQ(with(dislikes, {{0, 0}, {1, 1}}), 47);
    EXPECT_EQ(with(both, {{0, 0}, {1, 1}}), 53);
    // A liked player number 0 never counts, even for a player without a number.
    const auto zero = [](std::vector<Member>& v) { v[1].status.person_link = 0; };
    EXPECT_EQ(with(zero, {{0, 0}, {1, 1}}), 50);

    // Own class +2, secondary 0, neither -2.
    ClubOverview o = overview_of({member(3, 5, 1), member(5, 5, 2, 3), member(6, 5, 3)}, 50);
    field(o, 0, 0, lineup_fixture::kDefencePoint);
    EXPECT_EQ(cohesion::compute(r, o, kFirstOfJuly), 52);
    field(o, 1, 1, lineup_fixture::kDefencePoint);
    EXPECT_EQ(cohesion::compute(r, o, kFirstOfJuly), 52);
    field(o, 2, 2, lineup_fixture::kDefencePoint);
    EXPECT_EQ(cohesion::compute(r, o, kFirstOfJuly), 50);

    // Mood: plus 563 minus both bytes of 564, x 3 / fielded.
    const auto mood = [](std::vector<Member>& v) {
        v[0].status.value_563 = 9;
        v[0].status.word_564 = 0x0102;
        v[1].status.value_563 = 1;
    };
    EXPECT_EQ(with(mood, {{0, 0}, {1, 1}}), 50 + (6 + 1) * 3 / 2);
    const auto sad = [](std::vector<Member>& v) { v[0].status.word_564 = 0x0505; };
    EXPECT_EQ(with(sad, {{0, 0}, {1, 1}, {2, 2}}), 50 - 10);

    // Injuries of more than 6 days cost one each.
    const auto injured = [](std::vector<Member>& v) {
        v[0].status.days_until_442 = 7;
        v[1].status.days_until_442 = 6;
        v[2].status.days_until_442 = 300;
    };
    EXPECT_EQ(with(injured, {}), 48);
}

TEST(Cohesion, AtMostSixteenCorePlayers) {
    const LineupRules r = lineup_fixture::rules();
    // Sixteen strong players together for five years, a seventeenth weaker one just joined and
    // injured: he is no core player.
    std::vector<Member> m;
    for (std::uint16_t i = 0; i < 16; ++i) {
        m.push_back(member(static_cast<std::uint8_t>(1 + i % 10), 9, static_cast<std::uint16_t>(i + 1)));
        m.back().status.last_history_date = Date{1990, 1, 1};
    }
    m.push_back(member(3, 2, 99));
    m.back().status.last_history_date = Date{2001, 7, 1};
    m.back().status.days_until_442 = 20;
    EXPECT_EQ(cohesion::compute(r, overview_of(m), kFirstOfJuly), 100);
    // As strong as the others with the same base value: he goes to the front of his group and
    // leads it; the first class-3 player of the squad drops out. (15 x 60 + 1) x 10 / 16 / 6 = 93,
    // less his injury.
    m.back().entry.strength = 9;
    EXPECT_EQ(cohesion::compute(r, overview_of(m), kFirstOfJuly), 92);
    m.pop_back();
    m.back().status.days_until_442 = 20;  // a core player's injury counts
    EXPECT_EQ(cohesion::compute(r, overview_of(m), kFirstOfJuly), 99);
}

TEST(Cohesion, GroupOrderOfEqualPlayers) {
    const LineupRules r = lineup_fixture::rules();
    // Seventeen class-3 players of equal strength; the first of the squad is injured.
    std::vector<Member> m;
    for (std::uint16_t i = 0; i < 17; ++i) m.push_back(member(3, 5, static_cast<std::uint16_t>(i + 1)));
    m[0].status.days_until_442 = 10;
    ClubOverview same = overview_of(m, 10);
    // Equal base values: each newcomer passes over all and goes to the front, so the first
    // player ends last and is no core player.
    EXPECT_EQ(cohesion::compute(r, same, kFirstOfJuly), 10);
    // Another base value stops each newcomer behind him: he stays first and counts.
    ClubOverview other = same;
    other.squad_values[0].skill = 12;
    EXPECT_EQ(cohesion::compute(r, other, kFirstOfJuly), 9);
}

TEST(Cohesion, HeldToZeroTo200) {
    const LineupRules r = lineup_fixture::rules();
    for (const auto& [adjustment, expected] :
         std::vector<std::pair<std::int32_t, std::int32_t>>{{1000000, 200}, {-1000000, 0}, {150, 150}}) {
        EXPECT_EQ(cohesion::compute(r, overview_of({member(3, 5, 1)}, adjustment), kFirstOfJuly), expected);
    }
}

}  // namespace cohesion_test
}  // namespace qz
