#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "qz_core/matches/autolineup_fill.hpp"
#include "qz_core/matches/autolineup_rating.hpp"
#include "qz_core/matches/autolineup_teams.hpp"
#include "qz_core/matches/club_overview.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_core/world/lookups.hpp"
#include "support/full_size_world.hpp"
#include "support/lineup_pitch.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace autolineup_tests {

using autolineup::Squad;

constexpr std::uint8_t kHome = testkit::kPitchHomeNation;
constexpr std::uint8_t kAbroad = 5;
constexpr PitchPoint kUnfillable = testkit::kPitchUnfillable;
constexpr PitchPoint kKeeperSpot = testkit::kPitchKeeperSpot;

PitchPoint at_kind(int k, int y = 5) { return testkit::strip_point(k, y); }
LineupRules pitch() { return testkit::strip_pitch(); }

struct TestSquad {
    std::vector<SquadEntry> players;
    std::vector<LineupPlayer> values;
    std::vector<PlayerContractView> statuses;

    Squad view() const { return Squad{players, values, statuses}; }

    std::uint64_t add(std::uint8_t position_class, std::uint8_t strength, std::uint8_t nation = kHome) {
        SquadEntry e;
        e.position_class = position_class;
        e.strength = strength;
        players.push_back(e);
        values.push_back(lineup::kDefaultValues);
        PlayerContractView s;
        s.contract_years_left = 2;
        s.nationality = nation;
        statuses.push_back(s);
        return players.size() - 1;
    }
};

// A keeper, four defenders (9), four midfielders (8) and two attackers (7), then reserves.
TestSquad eleven() {
    TestSquad s;
    s.add(1, 9);
    for (int i = 0; i < 4; ++i) s.add(3, 9);
    for (int i = 0; i < 4; ++i) s.add(8, 8);
    for (int i = 0; i < 2; ++i) s.add(10, 7);
    return s;
}

std::vector<std::uint64_t> places_of(const Lineup& l) {
    std::vector<std::uint64_t> out;
    for (const auto& p : l.places) out.push_back(p ? *p : 99);
    return out;
}

std::vector<std::uint64_t> bench_of(const Lineup& l) {
    std::vector<std::uint64_t> out;
    for (const auto& p : l.substitutes) out.push_back(p ? *p : 99);
    return out;
}

int foreigners_in(const LineupRules& rules, const Lineup& l, const Squad& squad) {
    int n = 0;
    for (const auto& p : l.places) n += p && autolineup::is_foreigner(rules, squad, *p) ? 1 : 0;
    return n;
}

TEST(AutoLineup, FormationChoiceCountsTheLinesAndTakesTheMatchingRecords) {
    const LineupRules rules = pitch();
    TestSquad s = eleven();
    Lineup l;
    l.substitutes[3] = 4;
    autolineup::fill(rules, l, s.view(), false, autolineup::kForeignerLimit | autolineup::kChooseFormation);
    // Four defenders take the (0, 4, 0, 0) record, four midfielders the (0, 0, 4, 0) one (not
    // the (0, 0, 2, 2) record before it), two attackers the second attack row.
    std::array<PitchPoint, 11> expected{kKeeperSpot};
    for (int i = 0; i < 4; ++i) expected[1 + i] = at_kind(3, 1 + i);
    for (int i = 0; i < 4; ++i) expected[5 + i] = at_kind(8, 1 + i);
    for (int i = 0; i < 2; ++i) expected[9 + i] = at_kind(10, 1 + i);
    EXPECT_EQ(l.coordinates, expected);
    EXPECT_EQ(places_of(l), (std::vector<std::uint64_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(bench_of(l), std::vector<std::uint64_t>(7, 99));
}

// The flanks in the formation choice. Kinds 4 and 7 count on one side (F1), 5 and 6 on the
// other (F2); a flank candidate whose side is ahead waits, and once the other side catches up
// the scan starts again from the top, so the waiting candidate is taken. Without the restart the
// scan would go on past him and the counts, and with them the formation's records, would be
// others. Each player suits only his own class, so the list holds every player's own kind first
// (by strength), then the rest. Kinds 2 and 3 take nobody here.
TEST(AutoLineup, AWaitingFlankIsTakenOnceTheOtherSideCatchesUp) {
    const auto points = [](std::initializer_list<std::pair<int, int>> at) {
        std::vector<WordPair> out;
        for (const auto& [k, y] : at) {
            const PitchPoint p = at_kind(k, y);
            out.emplace_back(static_cast<std::uint16_t>(p.x), static_cast<std::uint16_t>(p.y));
        }
        return out;
    };
    const auto coords = [](const std::vector<WordPair>& pairs) {
        std::vector<PitchPoint> out;
        for (const auto& [x, y] : pairs) out.push_back(PitchPoint{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
        return out;
    };
    LineupRules rules = pitch();
    rules.autolineup.quotas = {0, 1, 0, 0, 2, 2, 2, 2, 4, 4, 3};
    const auto two_left = points({{4, 1}, {4, 2}, {5, 1}});         // (0, 0, 2, 1)
    const auto two_right = points({{4, 3}, {5, 2}, {5, 3}});        // (0, 0, 1, 2)
    const auto back_default = points({{2, 1}, {2, 2}, {2, 3}});
    rules.autolineup.defence[0] = {AutolineupRow{{0, 0, 2, 1}, two_left}, AutolineupRow{{0, 0, 1, 2}, two_right},
                                   AutolineupRow{{-1, 0, 0, 0}, back_default}};
    const auto wide_mid = points({{6, 1}, {7, 1}, {7, 2}, {8, 1}, {8, 2}});   // (1, 2, 2, 0)
    const auto four_centre = points({{8, 3}, {8, 4}, {8, 5}, {8, 6}, {9, 1}});  // (0, 0, 4, 1)
    const auto mid_default = points({{9, 2}, {9, 3}, {9, 4}, {9, 5}, {9, 6}});
    rules.autolineup.midfield[3] = {AutolineupRow{{1, 2, 2, 0}, wide_mid}, AutolineupRow{{0, 0, 4, 1}, four_centre},
                                    AutolineupRow{{-1, 0, 0, 0}, mid_default}};

    // A keeper, three flank players (the first two on the same side), four players of kind 8,
    // two of kind 9 and three attackers, strongest first.
    const auto squad = [](std::uint8_t same, std::uint8_t other) {
        TestSquad s;
        s.add(1, 13);
        s.add(same, 12);
        s.add(same, 11);
        s.add(other, 10);
        for (int i = 0; i < 4; ++i) s.add(8, 9);
        for (int i = 0; i < 2; ++i) s.add(9, 8);
        for (int i = 0; i < 3; ++i) s.add(10, 7);
        return s;
    };
    const auto expected = [](std::vector<std::vector<PitchPoint>> parts) {
        std::array<PitchPoint, 11> out;
        out.fill(kUnfillable);
        out[0] = kKeeperSpot;
        std::size_t at = 1;
        for (const auto& part : parts) {
            for (const PitchPoint& p : part) out[at++] = p;
        }
        return out;
    };

    {
        // Kind 4, then the second kind 4 waits; kind 5 evens the sides, and the scan starts again:
        // the waiting one is the second kind 4 (2, 1 at the back, not 1, 2); four 8s, a 9 and two 10s.
        const TestSquad s = squad(4, 5);
        Lineup l;
        l.coordinates.fill(kUnfillable);
        autolineup::fill(rules, l, s.view(), false, autolineup::kChooseFormation);
        EXPECT_EQ(l.coordinates, expected({coords(two_left), coords(four_centre), coords(rules.autolineup.attack_rows[1])}));
    }
    {
        // The same in midfield: kind 7, a waiting kind 7, kind 6 evens the sides, the waiting 7 is
        // taken; then two 8s and two 10s, and an 8 too many for the open midfield: a kind 5
        // from the rest of the list and, filled up, a 2 and a third 10. Midfield (1, 2, 2, 0),
        // no record for the two at the back, three attackers.
        const TestSquad s = squad(7, 6);
        Lineup l;
        l.coordinates.fill(kUnfillable);
        autolineup::fill(rules, l, s.view(), false, autolineup::kChooseFormation);
        EXPECT_EQ(l.coordinates, expected({coords(wide_mid), coords(rules.autolineup.attack_rows[2])}));
    }
}

TEST(AutoLineup, TenPlayersGetNoFormationChoice) {
    const LineupRules rules = pitch();
    TestSquad s = eleven();
    s.players.pop_back();
    s.values.pop_back();
    s.statuses.pop_back();
    Lineup l;
    for (std::size_t p = 0; p < 11; ++p) l.coordinates[p] = p < 6 ? at_kind(3, static_cast<int>(p)) : kUnfillable;
    const auto before = l.coordinates;
    autolineup::fill(rules, l, s.view(), false, autolineup::kChooseFormation);
    auto expected = before;
    expected[0] = kKeeperSpot;  // only the goalkeeper's place moves
    EXPECT_EQ(l.coordinates, expected);
    // The keeper in place 0, the four defenders, then the best other players in the fifth
    // defence place (a midfielder: 8 x 1/10 beats an attacker's 7 x 1/10, the keeper is taken).
    EXPECT_EQ(places_of(l), (std::vector<std::uint64_t>{0, 1, 2, 3, 4, 5, 99, 99, 99, 99, 99}));
}

TEST(AutoLineup, ForeignersByTheNationTable) {
    LineupRules rules = pitch();
    rules.nation_table[0] = 1;  // byte 0 is set, but no nationality 0 is ever looked up
    rules.nation_table[7] = 2;  // any non-zero byte marks a nation
    struct Case {
        std::uint8_t first;
        std::uint8_t second;
        bool foreigner;
    };
    for (const Case& c : std::vector<Case>{{kAbroad, 0, true},
                                           {kAbroad, kHome, false},
                                           {kAbroad, 7, false},
                                           {kAbroad, 200, true},  // past the table
                                           {7, 0, false},
                                           {kHome, kAbroad, false},
                                           {0, kAbroad, false}}) {
        TestSquad s;
        s.add(3, 9, c.first);
        s.statuses[0].second_country = c.second;
        EXPECT_EQ(autolineup::is_foreigner(rules, s.view(), 0), c.foreigner) << int{c.first} << " " << int{c.second};
    }
}

TEST(AutoLineup, ForeignerLimit) {
    const LineupRules rules = pitch();
    // The four defenders and both attackers are foreigners; home reserves stand behind them.
    TestSquad s;
    s.add(1, 9);
    for (int i = 0; i < 4; ++i) s.add(3, 9, kAbroad);
    for (int i = 0; i < 4; ++i) s.add(8, 8);
    for (int i = 0; i < 2; ++i) s.add(10, 9, kAbroad);
    for (int i = 0; i < 2; ++i) s.add(3, 5);
    s.add(10, 5);
    struct Case {
        std::uint8_t mode;
        bool rule;
        int foreigners;
    };
    for (const Case& c : std::vector<Case>{{6, true, 3}, {2, true, 3}, {6, false, 6}, {4, true, 6}}) {
        Lineup l;
        l.coordinates.fill(at_kind(3));
        autolineup::fill(rules, l, s.view(), c.rule, c.mode);
        EXPECT_EQ(foreigners_in(rules, l, s.view()), c.foreigners) << int{c.mode} << " " << c.rule;
        EXPECT_TRUE(std::all_of(l.places.begin(), l.places.end(), [](const auto& p) { return p.has_value(); }));
    }

    // Mode 3 keeps three foreign defenders and may still place a fourth foreigner before the
    // limit shuts the others out.
    Lineup l;
    l.coordinates[0] = kKeeperSpot;
    for (std::size_t p = 1; p < 11; ++p) l.coordinates[p] = p < 6 ? at_kind(3) : at_kind(8);
    l.places[1] = 1;
    l.places[2] = 2;
    l.places[3] = 3;
    autolineup::fill(rules, l, s.view(), true, autolineup::kKeepPlaces | autolineup::kForeignerLimit);
    EXPECT_EQ(foreigners_in(rules, l, s.view()), 4);
    EXPECT_EQ(l.places[4], std::optional<std::uint64_t>{4});
    EXPECT_EQ(l.places[5], std::optional<std::uint64_t>{11});  // a home reserve, not an attacker
}

TEST(AutoLineup, PartialValuesScaleTheRanking) {
    const LineupRules rules = pitch();
    // Keeper A (strength 9, partial sum S) against keeper B for the one place of kind 1. A's
    // place strength is 85 below a sum of 100 and 85 or 88 above (base 5 or 8).
    struct Case {
        std::int32_t sum;
        std::uint8_t other_strength;
        std::uint64_t winner;
    };
    const std::vector<Case> cases{
        {50, 3, 1},    // 85 / 5 = 17 < 30
        {-400, 3, 1},  // negative sums are below 100 too
        {99, 3, 1},
        {100, 3, 0},   // 85 / 2 = 42 > 30
        {2999, 6, 1},  // 88 / 2 = 44 < 60
        {3000, 6, 0},  // 88 in full
    };
    for (const Case& c : cases) {
        TestSquad s;
        s.add(1, 9);
        s.values[0].partial_values = {c.sum, 0, 0};
        s.add(1, c.other_strength);
        Lineup l;
        l.coordinates.fill(kUnfillable);
        autolineup::fill(rules, l, s.view(), false, 0);
        EXPECT_EQ(l.places[0], std::optional<std::uint64_t>{c.winner}) << c.sum;
    }
}

TEST(AutoLineup, PriorityClasses) {
    const LineupRules rules = pitch();
    TestSquad s;
    s.add(1, 9);
    s.add(1, 1);  // preferred: before every normal player
    s.add(1, 13);  // set aside: after every normal player, never on the bench
    s.statuses[1].bit_593_5 = true;
    s.statuses[2].bit_593_4 = true;
    Lineup l;
    l.coordinates.fill(kUnfillable);
    autolineup::fill(rules, l, s.view(), false, 0);
    EXPECT_EQ(l.places[0], std::optional<std::uint64_t>{1});
    autolineup::context(rules, l, s.view());
    EXPECT_EQ(bench_of(l), (std::vector<std::uint64_t>{0, 99, 99, 99, 99, 99, 99}));
}

TEST(AutoLineup, Availability) {
    struct Case {
        const char* what;
        PlayerContractView status;
        bool available;
        bool on_bench;
    };
    PlayerContractView ok;
    ok.contract_years_left = 1;
    auto with = [ok](auto change) {
        PlayerContractView s = ok;
        change(s);
        return s;
    };
    const std::vector<Case> cases{
        {"fit", ok, true, true},
        {"no contract left", with([](auto& s) { s.contract_years_left = 0; }), false, false},
        {"date A ahead", with([](auto& s) { s.days_until_460 = 1; }), false, false},
        {"date B in 6 days", with([](auto& s) { s.days_until_442 = 6; }), true, true},
        {"date B in 7 days", with([](auto& s) { s.days_until_442 = 7; }), false, false},
        {"date B in 7 days, exempt", with([](auto& s) { s.days_until_442 = 7; s.injury_value = 3; }), true, false},
        {"date C ahead", with([](auto& s) { s.days_until_452 = 2; }), false, false},
        {"blocked", with([](auto& s) { s.byte_521 = 1; }), false, false},
        {"absent", with([](auto& s) { s.bits_587 = 0x10; }), false, false},
        {"other status bits", with([](auto& s) { s.bits_587 = 0xEF; }), true, true},
    };
    const LineupRules rules = pitch();
    for (const Case& c : cases) {
        EXPECT_EQ(autolineup::available(c.status), c.available) << c.what;
        TestSquad s;
        s.add(1, 5);
        s.statuses[0] = c.status;
        s.add(1, 5);
        Lineup l;
        l.coordinates.fill(kUnfillable);
        l.places[0] = 1;
        l.places[1] = 0;
        autolineup::fill(rules, l, s.view(), false, autolineup::kKeepPlaces);
        EXPECT_EQ(l.places[1].has_value(), c.available) << c.what;  // an unavailable player leaves
        EXPECT_EQ(autolineup::used_for_bench(Lineup{}, s.view())[0] == 0, c.on_bench) << c.what;
    }
}

TEST(AutoLineup, BenchTakesAKeeperThenFieldPlayersThenMoreKeepers) {
    LineupRules rules = pitch();
    rules.ability_tables[0][0] = U16Triple{30, 0, 0};  // field players' mask 1, bit 0
    TestSquad s;
    s.add(1, 9);              // 0 starts
    s.add(1, 5);              // 1
    s.add(1, 7);              // 2 the best free keeper
    s.add(3, 4);              // 3: 40
    s.add(8, 6);              // 4: 60
    s.add(10, 2);             // 5: 20 + bonus 30 = 50
    s.players[5].identifier = 1;
    s.add(10, 6);             // 6: set aside
    s.statuses[6].bit_593_4 = true;
    s.add(3, 6);              // 7: 60, after 4 in squad order
    Lineup l;
    l.places[0] = 0;
    autolineup::context(rules, l, s.view());
    EXPECT_EQ(bench_of(l), (std::vector<std::uint64_t>{2, 4, 7, 5, 3, 1, 99}));
    // The bench does not count as used: only starters, set-aside and unavailable players do.
    EXPECT_EQ(autolineup::substitute_candidates(rules, s.view(), autolineup::used_for_bench(l, s.view()), true),
              (std::vector<std::uint64_t>{2, 1}));
}

TEST(AutoLineup, SubstituteScoresAreSigned) {
    LineupRules rules = pitch();
    rules.ability_tables[0][0] = U16Triple{static_cast<std::uint16_t>(-100), 0, 0};  // field players' mask 1, bit 0
    TestSquad s;
    s.add(1, 9);   // 0: a keeper, not asked for
    s.add(8, 6);   // 1: 60 - 100 = -40
    s.players[1].identifier = 1;
    s.add(3, 2);   // 2: 20
    s.add(10, 0);  // 3: no place strength, 0
    s.add(3, 4);   // 4: 40
    const std::vector<std::uint8_t> none(s.players.size(), 0);
    EXPECT_EQ(autolineup::substitute_candidates(rules, s.view(), none, false), (std::vector<std::uint64_t>{4, 2, 3, 1}));
}

TEST(AutoLineup, AbilityBonus) {
    LineupRules rules = pitch();
    for (std::size_t t = 0; t < 4; ++t) {
        for (std::uint16_t b = 0; b < 16; ++b) {
            rules.ability_tables[t][b] = U16Triple{static_cast<std::uint16_t>(100 * t + b), 1000, static_cast<std::uint16_t>(-1)};
        }
    }
    struct Case {
        std::uint8_t position_class;
        std::uint32_t mask1;
        std::uint64_t mask3;
        std::uint64_t mask4;
        std::uint32_t component;
        std::int32_t bonus;
    };
    const std::vector<Case> cases{
        {3, 0x0201, 0, 0, 0, 0 + 9},           // field players: bits 0 and 9 of table 0
        {1, 0x0201, 0, 0, 0, 100},             // a keeper's mask 1 has nine bits: bit 9 is not read
        {3, 0, 0x8000, 0x0001, 0, 215 + 300},  // masks 3 and 4
        {3, 0x0003, 0, 0, 1, 2000},
        {3, 0x0003, 0x1, 0, 2, -3},            // entries are signed
    };
    for (const Case& c : cases) {
        SquadEntry e;
        e.position_class = c.position_class;
        e.identifier = c.mask1 | 0xFFFF0000u;  // mask 2 takes no part
        e.trait_halves = {2 * std::uint64_t{c.mask3}, 2 * std::uint64_t{c.mask4}};
        EXPECT_EQ(lineup::ability_bonus(rules, e, c.component), c.bonus) << c.mask1 << " " << c.component;
    }
}

ClubOverview overview_of(const TestSquad& s) {
    ClubOverview o;
    o.squad = s.players;
    o.squad_values = s.values;
    o.squad_contracts = s.statuses;
    return o;
}

TEST(AutoLineup, HumanArrangements) {
    const LineupRules rules = pitch();
    TestSquad s;
    s.add(3, 2);   // 0
    s.add(3, 9);   // 1
    s.add(3, 5);   // 2 preferred
    s.add(3, 7);   // 3 set aside
    s.add(1, 4);   // 4
    s.statuses[2].bit_593_5 = true;
    s.statuses[3].bit_593_4 = true;
    s.statuses[0].value_563 = 3;
    s.statuses[1].value_563 = 1;
    s.statuses[2].value_563 = 200;
    ClubOverview o = overview_of(s);
    o.lineup.coordinates.fill(at_kind(3));
    o.lineup.coordinates[0] = kKeeperSpot;
    o.lineup.coordinates[4] = kUnfillable;
    const Date date{1999, 1, 1};

    struct Case {
        std::uint32_t arrangement;
        std::vector<std::uint64_t> places;
    };
    const std::vector<Case> cases{
        {0, {4, 2, 1, 0, 99, 99, 99, 99, 99, 99, 99}},  // order byte, the preferred one 8192 lower
        {7, {4, 2, 1, 0, 99, 99, 99, 99, 99, 99, 99}},  // preferred first, then by strength
        {3, {4, 2, 0, 1, 99, 99, 99, 99, 99, 99, 99}},  // preferred first; the exchange sort leaves 0, 1
    };
    for (const Case& c : cases) {
        ClubOverview copy = o;
        EXPECT_TRUE(autolineup::for_human(rules, copy, c.arrangement, date));
        EXPECT_EQ(places_of(copy.lineup), c.places) << c.arrangement;
    }

    ClubOverview copy = o;
    copy.lineup.places[1] = 0;
    copy.lineup.substitutes[0] = 1;
    for (const std::uint32_t arrangement : {12u, 13u, 1000u}) {
        EXPECT_FALSE(autolineup::for_human(rules, copy, arrangement, date));
        EXPECT_EQ(copy.lineup.places[1], std::optional<std::uint64_t>{0});
        EXPECT_EQ(copy.lineup.substitutes[0], std::optional<std::uint64_t>{1});
    }

    ClubOverview kept = copy;
    // Kept places, the preferred player first, the set-aside one last; the bench stays empty.
    EXPECT_TRUE(autolineup::for_human(rules, kept, 10, date));
    EXPECT_EQ(places_of(kept.lineup), (std::vector<std::uint64_t>{4, 0, 2, 1, 99, 3, 99, 99, 99, 99, 99}));
    EXPECT_EQ(bench_of(kept.lineup), std::vector<std::uint64_t>(7, 99));

    ClubOverview cleared = copy;
    EXPECT_TRUE(autolineup::for_human(rules, cleared, 11, date));
    EXPECT_EQ(cleared.lineup.places, Lineup{}.places);
    EXPECT_EQ(cleared.lineup.substitutes, Lineup{}.substitutes);
}

TEST(AutoLineup, ForRatingSetsAutomaticClubsAndDropsUnavailablePlayers) {
    const LineupRules rules = pitch();
    TestSquad s = eleven();
    s.statuses[1].days_until_460 = 4;
    ClubOverview o = overview_of(s);
    o.lineup.places[3] = 1;
    o.lineup.substitutes[2] = 1;
    o.lineup.substitutes[4] = 2;

    ClubOverview manual = o;
    manual.extra_word_10244 = 2;  // automatic, but the club's flag is off
    autolineup::for_rating(rules, manual);
    EXPECT_FALSE(manual.lineup.is_starter(1) || manual.lineup.is_substitute(1));
    EXPECT_EQ(manual.lineup.substitutes[4], std::optional<std::uint64_t>{2});

    ClubOverview automatic = o;
    automatic.has_training_ref = true;
    automatic.extra_word_10244 = 2;
    autolineup::for_rating(rules, automatic);
    // Three defenders are left: the fill-up adds one of kind 2, and (1, 3, 0, 0) takes the
    // default record of the four-defender row.
    EXPECT_EQ(automatic.lineup.coordinates[1], at_kind(2, 1));
    EXPECT_FALSE(automatic.lineup.is_starter(1) || automatic.lineup.is_substitute(1));
    EXPECT_EQ(automatic.lineup.places[0], std::optional<std::uint64_t>{0});

    ClubOverview plain = o;
    plain.has_training_ref = true;
    plain.extra_word_10244 = 4;  // automatic without a formation choice
    plain.lineup.coordinates.fill(kUnfillable);
    autolineup::for_rating(rules, plain);
    EXPECT_EQ(plain.lineup.coordinates[1], kUnfillable);
    EXPECT_EQ(plain.lineup.places[0], std::optional<std::uint64_t>{0});
}

// The weekly run over the full-size world gives every computer club what the full club overview
// with the automatic line-up and its bench would give, and leaves the human clubs alone.
TEST(AutoLineupAllTeams, MatchesTheFullOverviewOfEveryComputerClub) {
    const testkit::FullSizeWorld& full = testkit::full_size_world();
    const World before = full.builder.world();
    World after = before;
    autolineup::all_teams(after, full.base);
    const LineupRules& rules = full.base.rules.lineup;
    std::size_t computer = 0;
    std::size_t human = 0;
    for (std::size_t t = 0; t < before.teams.size(); ++t) {
        const Team& was = before.teams[t];
        const Team& now = after.teams[t];
        if (was.get_at<records::U16>(242, "test") == 0) continue;
        if (was.managed_by_human()) {
            EXPECT_EQ(was.bytes, now.bytes) << t;
            ++human;
            continue;
        }
        ClubOverview o = players::club_overview(before, full.base, was);
        autolineup::fill(rules, o, autolineup::kForeignerLimit | autolineup::kChooseFormation);
        autolineup::context(rules, o);
        auto id_of = [&o](const std::optional<std::uint64_t>& p) -> std::uint16_t {
            return p && *p < o.squad_notes.size() ? o.squad_notes[*p].player : 0;
        };
        for (std::size_t p = 0; p < 11; ++p) {
            EXPECT_EQ(now.get_at<records::U16>(296 + 2 * static_cast<std::int64_t>(p), "test"), id_of(o.lineup.places[p]));
            EXPECT_EQ(now.get_at<records::I16>(372 + 4 * static_cast<std::int64_t>(p), "test"), o.lineup.coordinates[p].x);
            EXPECT_EQ(now.get_at<records::I16>(374 + 4 * static_cast<std::int64_t>(p), "test"), o.lineup.coordinates[p].y);
        }
        for (std::size_t p = 0; p < 7; ++p) {
            EXPECT_EQ(now.get_at<records::U16>(318 + 2 * static_cast<std::int64_t>(p), "test"), id_of(o.lineup.substitutes[p]));
        }
        const TeamStrength st = lineup::team_strength(rules, o.lineup, o.squad, o.squad_values);
        EXPECT_EQ(now.get_at<records::I16>(152, "test"), st.keeper);
        EXPECT_EQ(now.get_at<records::I16>(158, "test"), st.attack);
        EXPECT_TRUE(o.lineup.places[0].has_value());
        ++computer;
    }
    EXPECT_GT(computer, 100u);
    EXPECT_EQ(human, 2u);
}

TEST(AutoLineupAllTeams, SmallSquadsGetTheDefaultStrengthOfTheirLevel) {
    testkit::WorldBuilder b;
    testkit::StatsCountry country{.country = 3, .first_team = 10, .clubs = 3, .block_base = 20};
    country.set_up(b);
    // Club 0: ten players in level 1; club 1: eleven players in level 0; club 2: a human's.
    std::uint16_t next = 1;
    for (int club = 0; club < 3; ++club) {
        Team& t = country.team(b, club);
        const int n = club == 0 ? 10 : 11;
        std::vector<std::uint16_t> ids;
        for (int i = 0; i < n; ++i) {
            Player& p = b.players[next];
            testkit::put_u8(p, 509, static_cast<std::uint8_t>(i == 0 ? 1 : 3));
            testkit::put_u8(p, 508, 5);
            testkit::put_u16(p, 316, 2100);
            testkit::put_u8(p, 630, 100);
            ids.push_back(next++);
        }
        t.set_squad(ids);
        testkit::put_u8(t, 270, static_cast<std::uint8_t>(club == 0 ? 1 : 0));
        testkit::put_u16(t, 152, 7);
    }
    testkit::put_human_club(country.team(b, 2), 1);
    World w = b.world();
    autolineup::all_teams(w, BaseData{});
    auto strength_of = [](const Team& t) {
        return TeamStrength{t.get_at<records::I16>(152, "test"), t.get_at<records::I16>(154, "test"),
                            t.get_at<records::I16>(156, "test"), t.get_at<records::I16>(158, "test")};
    };
    const Team& small = *lookups::country_team(w, 3, 0);
    EXPECT_EQ(strength_of(small), (TeamStrength{80, 200, 200, 250}));
    EXPECT_EQ(small.get_at<records::U16>(296, "test"), 1);  // the line-up is still set
    const Team& full = *lookups::country_team(w, 3, 1);
    EXPECT_EQ(strength_of(full), TeamStrength{});  // computed: these rules weigh no line
    EXPECT_EQ(full.get_at<records::U16>(296, "test"), 11);  // the keeper of club 1 in place 0
    const Team& human = *lookups::country_team(w, 3, 2);
    EXPECT_EQ(human.get_at<records::U16>(152, "test"), 7);
    EXPECT_EQ(human.get_at<records::U16>(296, "test"), 0);
}

}  // namespace autolineup_tests
}  // namespace qz
