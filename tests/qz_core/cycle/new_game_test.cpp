/*
 * Tests the start of a game, from league places and manager standing through club overviews to the
 * setup screen's queries and log lines. league_base builds a small data set in memory, and
 * quiet_steps supplies the lineup, duty and offer steps with fixed results, so the remaining
 * randomness comes from the game's own generator. Many checks therefore compare generator states
 * or recorded draws: an added, dropped or reordered draw changes the game a seed produces.
 * NewGameTest adds a prepared club 2 and a log of the step calls.
 */
#include "qz_core/cycle/new_game.hpp"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "qz_core/cycle/season_start.hpp"
#include "qz_core/cycle/start_menu.hpp"
#include "qz_core/world/calendar.hpp"
#include "support/week_fixture.hpp"

namespace qz {
namespace {

using ::testing::ElementsAreArray;

// Each step logs its call if `calls` is given. The lambdas keep that pointer, so the vector must
// outlive the returned StartSteps; null turns the log off.
StartSteps quiet_steps(std::vector<std::string>* calls = nullptr) {
    StartSteps s;
    s.arrange_by_formation = [calls](const LineupRules&, std::span<const SquadEntry> squad, std::size_t formation) {
        if (calls) calls->push_back("arrange " + std::to_string(formation));
        Lineup l;
        for (std::size_t i = 0; i < squad.size() && i < 11; ++i) l.places[i] = i;
        return l;
    };
    s.duty_lists = [calls](std::span<const SquadEntry> squad, std::span<const LineupPlayer>, std::span<const SquadNote>) {
        if (calls) calls->push_back("duties");
        std::array<std::vector<std::uint64_t>, 6> lists{};
        for (std::uint64_t i = 0; i < squad.size(); ++i) lists[0].push_back(i);
        return lists;
    };
    s.set_up_offers = [calls](GameState& game, const BaseData&) {
        if (calls) calls->push_back("offers");
        // One draw with a bound of 7 marks this step in the draw stream, so tests can see that it
        // ran and that it ran last.
        game.rng.below(7);
    };
    return s;
}

// The strength goes into value_6 and the position into main_position; the club overview later
// shows them as strength and position_class.
BasePlayer base_player(std::uint8_t strength, std::uint8_t position) {
    BasePlayer p;
    p.first_text = "Name" + std::to_string(strength);
    p.second_text = "First";
    p.value_6 = strength;
    p.main_position = position;
    return p;
}

// Country 0 (nation 7): `clubs` clubs in one league, club k with one goalkeeper of strength
// `strength(k)`; every club of prestige `prestige` and kind `kind`.
BaseData league_base(std::size_t clubs, std::int64_t prestige = 6, std::int64_t kind = 0,
                     std::function<std::uint8_t(std::size_t)> strength = [](std::size_t) { return 5; }) {
    BaseData base;
    CountryData country;
    country.nation_id = 7;
    LeagueData league;
    for (std::size_t k = 0; k < clubs; ++k) {
        ClubEntry c;
        c.name = "Club " + std::to_string(k);
        c.players.push_back(base_player(strength(k), 1));
        c.figure_19 = prestige;
        c.figure_22 = kind;
        country.clubs.push_back(c);
        // The league refers to clubs by their index in country.clubs, so club k is also the k-th
        // entry of the league's list, which decides ties.
        league.clubs.push_back(static_cast<std::uint32_t>(k));
    }
    country.leagues.push_back(league);
    base.data_files.countries[0] = country;
    // The list must reach past index 7, since nation names are looked up by nation_id.
    base.data_files.nation_names.assign(10, "");
    base.data_files.nation_names[7] = "Seldwyla";
    base.data_files.first_season_year = 1998;
    // Row r, place c: 30 r + c; the target table 100..111.
    for (std::size_t r = 0; r < 8; ++r) {
        std::vector<std::uint8_t> row;
        // The largest value is 30 x 7 + 23 = 233, so the cast to a byte loses nothing and a target
        // identifies its row and place.
        for (std::size_t c = 0; c < 24; ++c) row.push_back(static_cast<std::uint8_t>(30 * r + c));
        base.rules.place_target_rows.push_back(row);
    }
    for (std::uint8_t i = 0; i < 12; ++i) base.rules.jobs.role_up.push_back(100 + i);
    return base;
}

// Looks in country 0 and throws if the club got no place.
LeaguePlace place_of(const GameState& g, std::uint64_t club) { return g.league_places.at(ClubKey{0, club}); }

TEST(LeaguePlaces, RuleRowByLeagueSizeAndByteByPlace) {
    struct Row {
        std::size_t clubs;
        std::size_t place;
        std::uint64_t target;
    };
    // The expected rows agree with (clubs - 10) / 2: 10 clubs give row 0, 18 give row 4 and 26
    // give row 8, which is held at row 7. For 18 clubs and place 17 the target is 30 x 4 + 17 =
    // 137.
    const Row rows[] = {
        {18, 0, 120}, {18, 17, 137},  // row 4
        {8, 3, 3},                    // row 0 below 10 clubs
        {10, 9, 9},                   // row 0
        {26, 22, 7 * 30 + 22},        // row 8 is past the table: the last row
        {26, 23, 233}, {26, 24, 233}, {26, 25, 233},  // places from 23 on use byte 23
    };
    for (const Row& r : rows) {
        const BaseData base = league_base(r.clubs);
        GameState g;
        g.rng = GameRng::from_states(5, 9);
        const std::vector<std::size_t> countries{0};
        season::fill_league_places(g, base, countries, 0);
        ASSERT_EQ(g.league_places.size(), r.clubs);
        // All clubs have equal strength, so ties leave them in list order and club number equals
        // place. That is why r.place can serve as the club here.
        EXPECT_EQ(place_of(g, r.place).target, r.target) << r.clubs << " clubs, place " << r.place;
        EXPECT_EQ(place_of(g, r.place).place, r.place);
    }
}

TEST(LeaguePlaces, WeakClubsTakeTheirTargetFromTheTargetTableAndEveryClubDraws) {
    // Starts from the same two states as the game's generator, so after the same number of draws
    // both must agree.
    GameRng probe = GameRng::from_states(5, 9);
    {
        // Prestige 0: every draw below 102 lies below 17 x 6.
        const BaseData base = league_base(12, 0);
        GameState g;
        g.rng = GameRng::from_states(5, 9);
        season::fill_league_places(g, base, std::vector<std::size_t>{0}, 0);
        // Place 0 of a 12-club league reads 30 from row 1. The target table has twelve entries, so
        // an index of 30 ends at the last one, 111.
        EXPECT_EQ(place_of(g, 0).target, 111u);  // byte 30 of row 1 -> entry 11
        for (int i = 0; i < 12; ++i) probe.below(102);
        EXPECT_EQ(g.rng.s1, probe.s1);  // one draw per club
    }
    {
        // Kind 4 turns the byte into 10, which the table maps to its entry 10.
        const BaseData base = league_base(12, 0, 4);
        GameState g;
        g.rng = GameRng::from_states(5, 9);
        season::fill_league_places(g, base, std::vector<std::size_t>{0}, 0);
        EXPECT_EQ(place_of(g, 5).target, 110u);
    }
}

TEST(LeaguePlaces, PlacesFollowTheClubRatingHighestFirstTiesInListOrder) {
    // Clubs 4 and 7 take places 0 and 1. The eight clubs of strength 3 follow in list order, from
    // club 0 at place 2 to club 9 at place 9.
    const BaseData base = league_base(10, 6, 0, [](std::size_t k) -> std::uint8_t { return k == 4 ? 9 : k == 7 ? 8 : 3; });
    GameState g;
    season::fill_league_places(g, base, std::vector<std::size_t>{0}, 0);
    EXPECT_EQ(place_of(g, 4).place, 0u);
    EXPECT_EQ(place_of(g, 7).place, 1u);
    EXPECT_EQ(place_of(g, 0).place, 2u);
    EXPECT_EQ(place_of(g, 9).place, 9u);
}

TEST(Standing, WorkedValues) {
    struct Row {
        std::int64_t prestige;
        std::int64_t kind;
        std::int32_t rating;
        std::uint32_t draw;
        std::int32_t standing;
    };
    // The middle term shrinks as the rating grows: 10 at rating 0, 5 at rating 10 and nothing at
    // rating 20.
    const Row rows[] = {
        {0, 0, 0, 0, 76},    // 65, plus 10, plus 1
        {0, 2, 0, 0, 78},    // plus 3 at a club of kind 2
        {2, 0, 10, 3, 85},   // base 14: 79, plus 5, plus 1
        {5, 0, 20, 0, 91},   // base 25: 90, plus nothing, plus 1
        {9, 2, 40, 3, 100},  // capped
        {-5, 0, 0, 1, 76},   // a base below 1 counts as 0
    };
    for (const Row& r : rows) {
        // The script holds a single draw with bound 4, which fixes the one random input of
        // standing.
        GameRng rng = GameRng::scripted({{4, r.draw}});
        EXPECT_EQ(season::standing(r.prestige, r.kind, r.rating, rng), r.standing) << r.prestige << " " << r.rating;
    }
}

struct NewGameTest : ::testing::Test {
    // The odd club count, kind 1 and bit 6 all enter the growth target worked out further down.
    BaseData base = league_base(17, 3, 1 | 0x40);
    std::vector<std::string> calls;
    StartSteps steps = quiet_steps(&calls);

    void SetUp() override {
        // googletest builds a new fixture object for each test, so changes to this club do not
        // reach the next one.
        ClubEntry& club = base.data_files.countries[0]->clubs[2];
        club.players = {base_player(7, 1), base_player(5, 4), base_player(6, 8)};
        club.players[1].value_13 = 4;  // +1000
        club.figure_15 = 3;            // class
        club.stadium_capacity = 1000;
        base.rules.country_values = {2};
        // The country value is an offset added to the manager's level to choose the percentage:
        // level 0 plus 2 picks the third entry, 50.
        base.rules.level_percentages = {100, 100, 50};
        LineupFormation f;
        f.name = "4-4-2";
        f.points[0] = PitchPoint{1, -2};
        base.rules.lineup.formations = {f};
    }

    // With `club` false the club fields stay filled in but choose_club is off, so the manager
    // starts without a club. The first ability, 10, shows up later as his rating.
    HumanSetup human(bool club, std::int32_t level) {
        HumanSetup h{.choose_club = club, .club_country = 0, .club = 2, .first_name = "Ida", .last_name = "Quast",
                     .difficulty = 1, .level = level};
        h.abilities[0] = 10;
        return h;
    }
};

TEST_F(NewGameTest, TheSameSeedGivesTheSameGameAndTheSameDraws) {
    const std::vector<std::size_t> countries{0};
    const std::vector<HumanSetup> humans{human(true, 0), human(false, 2)};
    // Recording is a static switch shared by all generators, so it is turned off again before the
    // lambda returns. Both runs use the same fixture and append to the same `calls`.
    auto once = [&] {
        DrawLog::set_recording(true);
        GameState g = season::new_game_state(base, countries, 0, humans, 123, 456, steps);
        auto draws = DrawLog::take();
        DrawLog::set_recording(false);
        return std::pair{std::move(g), std::move(draws)};
    };
    auto [a, draws_a] = once();
    auto [b, draws_b] = once();
    EXPECT_EQ(draws_a, draws_b);
    // 17 league places, one standing, two or three draws per player of the club, the offers' draw.
    ASSERT_GE(draws_a.size(), 17u + 1 + 6 + 1);
    // The order of the draws is part of the result: first 17 league draws, then the standing with
    // bound 4, then the first player's draw with bound 1600. The offers step closes the log with
    // its bound of 7.
    for (std::size_t i = 0; i < 17; ++i) EXPECT_EQ(draws_a[i].n, 102u);
    EXPECT_EQ(draws_a[17].n, 4u);
    EXPECT_EQ(draws_a[18].n, 1600u);
    EXPECT_EQ(draws_a.back().n, 7u);
    EXPECT_EQ(a.rng.s1, b.rng.s1);
    EXPECT_EQ(a.club_overviews, b.club_overviews);
    ASSERT_EQ(a.league_places.size(), b.league_places.size());
    for (const auto& [key, p] : a.league_places) {
        EXPECT_EQ(p.place, b.league_places.at(key).place);
        EXPECT_EQ(p.target, b.league_places.at(key).target);
    }
    // Two runs give the sequence twice. Within a run it appears once, because the second manager
    // has no club to build an overview for.
    EXPECT_THAT(calls, ElementsAreArray({"arrange 0", "duties", "offers", "arrange 0", "duties", "offers"}));
}

TEST_F(NewGameTest, FirstSeasonFieldsHumansAndTheirClubOverview) {
    const std::vector<HumanSetup> humans{human(true, 0), human(false, 3)};
    const GameState g = season::new_game_state(base, std::vector<std::size_t>{0}, 0, humans, 1, 2, steps);
    EXPECT_EQ(g.day, 0u);
    EXPECT_EQ(g.current_human, 0u);
    EXPECT_EQ(g.country, 0u);
    EXPECT_EQ(g.season_year, 1998);
    EXPECT_FALSE(g.message_argument);
    ASSERT_EQ(g.humans.size(), 2u);
    const HumanManager& h = g.humans[0];
    EXPECT_EQ(h.has_club, 1u);
    EXPECT_EQ(h.club, 2u);
    EXPECT_EQ(h.rating, 10);
    // The exact standing depends on a draw, so only its limits are checked.
    EXPECT_GE(h.standing, 65);
    EXPECT_LE(h.standing, 100);
    EXPECT_EQ(g.humans[1].standing, 0);  // no club, no draw
    EXPECT_EQ(g.humans[1].level, 3u);
    // There are nine slots but the rules hold one formation. Slot 0 takes it, and the last slot
    // has no name yet carries the same settings as slot 0.
    ASSERT_EQ(h.formations.size(), 9u);
    EXPECT_EQ(h.formations[0].name, "4-4-2");
    EXPECT_EQ(h.formations[8].name, "");
    EXPECT_EQ(h.formations[8].settings, h.formations[0].settings);
    EXPECT_EQ(h.week_plans.size(), 50u);
    EXPECT_EQ(h.settings, (std::array<std::uint8_t, 4>{2, 2, 2, 2}));

    ASSERT_EQ(g.club_overviews.size(), 1u);
    const ClubOverview& o = g.club_overviews.at(ClubKey{0, 2});
    ASSERT_EQ(o.squad.size(), 3u);
    EXPECT_EQ(o.squad[0].strength, 7);
    EXPECT_EQ(o.squad[0].position_class, 1);
    // The range covers player 1 as well, although his value_13 stands for a raise of 1000; at this
    // level the raise does not reach first_value.
    for (const LineupPlayer& row : o.squad_values) {  // level 0: 5100..5900
        EXPECT_GE(row.first_value, 5100);
        EXPECT_LE(row.first_value, 5900);
        EXPECT_EQ(row.condition, 100);
        EXPECT_EQ(row.skill, 10);
    }
    ASSERT_EQ(o.squad_notes.size(), 3u);
    EXPECT_EQ(o.squad_notes[2].date, calendar::date_of_day(1998, 0));
    EXPECT_EQ(o.duty_lists[0].size(), 3u);
    // Growth target: 17 clubs (odd, m = 101), level 0 + offset 2 -> 50 %, class 3, kind 1 and
    // bit 6: ((101 - l) x 50 x 5 / 100) x 135 / 100 x 110 / 100, at most 1000 x 50 / 100.
    const std::int64_t l = static_cast<std::int64_t>(g.league_places.at(ClubKey{0, 2}).place);
    // The factor 5 is 8 minus class 3. Each division truncates before the next product, so the
    // steps cannot be merged or reordered: at l = 0 they give 252, 340 and 374, at l = 16 they
    // give 212, 286 and 314.
    const std::int64_t t = (101 - l) * 50 * 5 / 100 * 135 / 100 * 110 / 100;
    EXPECT_EQ(o.growth_target, std::min<std::int64_t>(t, 500));
}

TEST_F(NewGameTest, GrowthTargetNeverNegativeAndAMissingClubBuildsNothing) {
    base.data_files.countries[0]->clubs[2].figure_15 = 9;  // 8 - 9 < 0
    GameState g;
    g.humans.push_back(season::new_human_manager(human(true, 2), base, g.rng));
    season::new_club_overview(g, base, steps, 0, 0, 2);
    EXPECT_EQ(g.club_overviews.at(ClubKey{0, 2}).growth_target, 0);
    // Club 99 does not exist in country 0, and country 5 is absent from the data. Both calls must
    // return without adding an entry, which the size check confirms.
    season::new_club_overview(g, base, steps, 0, 0, 99);
    season::new_club_overview(g, base, steps, 0, 5, 0);
    EXPECT_EQ(g.club_overviews.size(), 1u);
}

TEST_F(NewGameTest, TakingAClubGivesStandingClubAndAFreshOverview) {
    GameState g;
    g.humans.push_back(season::new_human_manager(human(false, 2), base, g.rng));
    // Two offers are open, and accepting club 2 must clear the one from club 3 too.
    g.humans[0].job_offers = {testkit::job_offer(0, 2, true), testkit::job_offer(0, 3, true)};
    season::take_club(g, base, steps, 0, 0, 2);
    EXPECT_EQ(g.humans[0].has_club, 1u);
    EXPECT_EQ(g.humans[0].club, 2u);
    EXPECT_TRUE(g.humans[0].job_offers.empty());
    EXPECT_GE(g.humans[0].standing, 65);
    // Marks the existing overview, so the second take_club can be seen to build a new one under
    // the same key instead of keeping the old.
    g.club_overviews.at(ClubKey{0, 2}).growth = 77;
    season::take_club(g, base, steps, 0, 0, 2);
    EXPECT_EQ(g.club_overviews.size(), 1u);
    EXPECT_EQ(g.club_overviews.at(ClubKey{0, 2}).growth, 0);  // replaced
}

TEST(NewGame, StartFromTheSetupSeedsAndHandsOverCountriesAndHumans) {
    BaseData base = league_base(10);
    base.data_files.countries[3] = base.data_files.countries[0];
    base.data_files.countries[5] = base.data_files.countries[0];
    NewGameSetup setup;
    setup.main_country = 3;
    // The main country is also ticked as a further one; country_list must still name it once, at
    // the front.
    setup.further_countries[3] = true;
    setup.further_countries[5] = true;
    EXPECT_EQ(newgame::country_list(setup), (std::vector<std::size_t>{3, 5}));
    HumanSetup h;
    h.first_name = "Ida";
    h.level = 1;
    h.abilities = {9, 1, 1, 1, 1, 1, 1};
    setup.humans.push_back(h);
    const GameState g = newgame::start_new_game(base, setup, 99, quiet_steps());
    EXPECT_EQ(g.country, 3u);
    EXPECT_EQ(g.league_places.size(), 20u);  // the main country's league and the further one's
    ASSERT_EQ(g.humans.size(), 1u);
    EXPECT_EQ(g.humans[0].rating, 9);
    EXPECT_EQ(g.humans[0].level, 1u);
    // The same seeding as a loaded game: 10 league draws from the seeded states.
    GameRng probe = GameRng::from_seed(99);
    // Two leagues of ten clubs make twenty draws, followed by the offers step. The manager has no
    // club, so no standing or player draws come between.
    for (int i = 0; i < 20; ++i) probe.below(102);
    probe.below(7);
    EXPECT_EQ(g.rng.s1, probe.s1);
    EXPECT_EQ(g.rng.s2, probe.s2);
}

TEST(NewGame, SetupQueries) {
    HumanSetup h;
    h.level = 2;
    h.strength = 4;
    EXPECT_EQ(newgame::skill_points(h), 0);
    h.level = 3;
    h.strength = 1;
    EXPECT_EQ(newgame::skill_points(h), 21);
    EXPECT_EQ(newgame::manager_name_or_default(""), "Trainer");
    // The default replaces an empty name only; a single space counts as a name and is kept.
    EXPECT_EQ(newgame::manager_name_or_default(" "), " ");

    NewGameSetup setup;
    setup.humans.resize(3);
    setup.humans[0].choose_club = true;
    setup.humans[0].club_country = 1;
    setup.humans[0].club = 4;
    setup.humans[0].national_team = 1;
    setup.humans[0].nation = 12;
    setup.humans[1].first_name = "Ben";
    EXPECT_FALSE(newgame::club_taken(setup, 1, 4));  // the first human sees nobody before him
    // The queries look at the humans before current_human, so moving on to the second one makes
    // the first one's club and nation count as taken.
    setup.current_human = 1;
    EXPECT_TRUE(newgame::club_taken(setup, 1, 4));
    EXPECT_FALSE(newgame::club_taken(setup, 1, 5));
    EXPECT_TRUE(newgame::national_team_taken(setup, 12));
    EXPECT_FALSE(newgame::national_team_taken(setup, 13));
    EXPECT_EQ(newgame::current_name(setup), "Ben");
    // Index 3 is one past the three humans, which must give an empty name, not an out-of-range
    // access.
    setup.current_human = 3;
    EXPECT_EQ(newgame::current_name(setup), "");
}

TEST(NewGame, LogLines) {
    const BaseData base = league_base(10);
    NewGameSetup setup;
    setup.career_kind = CareerKind::FixedDuration;
    setup.duration_index = 5;
    setup.further_countries[4] = true;  // absent: no name
    HumanSetup h;
    h.first_name = "Ida";
    h.last_name = "Quast";
    h.level = 2;
    h.abilities = {1, 2, 3, 4, 5, 6, 7};
    h.strength = 3;
    h.birth_day = 1;
    h.birth_month = 7;
    h.birth_year = 1960;
    h.position = 4;
    h.difficulty = 2;
    setup.humans.push_back(h);
    // push_back copied the first manager, so these changes affect just the second one, who gets a
    // club and a national team.
    h.choose_club = true;
    h.club = 1;
    h.national_team = 1;
    h.nation = 7;
    setup.humans.push_back(h);
    const auto lines = newgame::new_game_lines(base, setup);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Neues Spiel: Seldwyla — feste Spieldauer, 10 Jahre");
    EXPECT_EQ(lines[1],
              "  Ida Quast: ohne Verein (Niveau 2), Nationalteam —, Fähigkeiten [1, 2, 3, 4, 5, 6, 7], "
              "Spielstärke 3, geboren 1.7.1960, Position 4, Schwierigkeit 2");
    // The prefix is 45 bytes of plain ASCII and ends right before the nation's name, which the
    // next check looks up on its own.
    EXPECT_EQ(lines[2].substr(0, 45), "  Ida Quast: Club 1 (Niveau 2), Nationalteam ");
    EXPECT_NE(lines[2].find("Nationalteam Seldwyla,"), std::string::npos);
    setup.career_kind = CareerKind::RealManager;
    // The duration index is still set, but this career kind leaves the duration out of the line.
    EXPECT_EQ(newgame::new_game_lines(base, setup)[0], "Neues Spiel: Seldwyla — echte Managerkarriere");
}

}  // namespace
}  // namespace qz
