#include "qz_core/players/jobs.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

#include "qz_core/world/data_files.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/world/shared_state.hpp"
#include "support/cpu_time.hpp"
#include "support/log_lines.hpp"

namespace qz {
namespace jobs_tests {

struct Recording {
    Recording() { DrawLog::set_recording(true); }
    ~Recording() { DrawLog::set_recording(false); }
};

std::vector<std::uint32_t> bounds(const std::vector<DrawEntry>& log) {
    std::vector<std::uint32_t> out;
    for (const DrawEntry& e : log) out.push_back(e.n);
    return out;
}

// Term tables without spread (bound 1: no draw): x1 = 2, x2 = 10, x3 = 20, x4 = 0 for every class.
JobRules flat_rules(std::uint16_t other_rank = 7) {
    JobRules r;
    const std::array<std::uint16_t, 4> bases{2, 10, 20, 0};
    for (std::size_t t = 0; t < 4; ++t) r.term_tables[t] = std::vector<U16Triple>(4, U16Triple{bases[t], 1, 1});
    r.rank_top_league = std::vector<std::uint16_t>(12, 5);
    r.rank_other_leagues = std::vector<std::uint16_t>(12, other_rank);
    r.role_up = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 11};
    r.role_down = {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    return r;
}

// Term tables with spread, as the classic ones have.
JobRules drawn_rules() {
    JobRules r = flat_rules();
    for (std::size_t t = 0; t < 4; ++t) r.term_tables[t] = std::vector<U16Triple>(4, U16Triple{10, 5, 8});
    return r;
}

// Nation row 0 with `leagues` leagues of `clubs` clubs each (club numbers in order).
DataFiles nations(std::uint16_t nation_id, std::size_t leagues = 5, std::size_t clubs = 12) {
    DataFiles d;
    CountryData c;
    c.nation_id = nation_id;
    c.clubs.resize(leagues * clubs);
    for (ClubEntry& e : c.clubs) e.figure_19 = 5;  // kind A without effect
    for (std::size_t l = 0; l < leagues; ++l) {
        LeagueData league;
        for (std::size_t k = 0; k < clubs; ++k) league.clubs.push_back(static_cast<std::uint32_t>(l * clubs + k));
        c.leagues.push_back(league);
    }
    d.countries[0] = c;
    return d;
}

GameState game_with(std::vector<bool> has_club) {
    GameState g;
    g.rng = GameRng::from_states(987654, 123457);
    g.country = 0;
    for (bool club : has_club) {
        HumanManager h;
        h.has_club = club ? 1 : 0;
        h.standing = 6;
        g.humans.push_back(h);
    }
    return g;
}

TEST(JobGrid, AmountsRoundDownToTheirStep) {
    const JobTerms in{10, 101, 10150, 50499, -7};
    EXPECT_EQ(jobs::round_terms(in), (JobTerms{10, 100, 10000, 50000, 0}));
    struct Case {
        std::int64_t position, amount;
    };
    for (const Case& c : std::vector<Case>{{-3, 0}, {10, 10}, {11, 15}, {28, 100}, {29, 110}, {118, 1000}, {119, 1050},
                                            {198, 5000}, {248, 10000}, {448, 50000}, {449, 50500}}) {
        EXPECT_EQ(jobs::slider_to_amount(c.position), c.amount) << c.position;
        EXPECT_EQ(jobs::amount_to_slider(c.amount), std::max<std::int64_t>(c.position, 0)) << c.position;
    }
    EXPECT_EQ(jobs::slider_to_amount(std::numeric_limits<std::int64_t>::max()), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(jobs::amount_to_slider(-5), 0);
    EXPECT_EQ(jobs::amount_to_slider(104), 28);  // between two positions: the lower one
}

TEST(JobGrid, RaisedTermsAreAboutATenthMore) {
    // x = 13: 143 is below 150, step 1: 5 x (143 / 50) = 10. x = 86: y = 18, step 5: 90.
    // x = 1000: y = 220, step 50: 1100. x = 100000: y = 22000, step 500: 110000.
    EXPECT_EQ(jobs::raise_terms(JobTerms{13, 86, 1000, 100000, -40}), (JobTerms{10, 90, 1100, 110000, 0}));
}

TEST(JobOffers, TheOfferIsMadeFromTheClubAndTheTables) {
    const DataFiles d = nations(14);
    Recording log;
    GameRng rng = GameRng::from_states(5, 6);
    // Standing 0 gives 70; the club at position 3 without flags x 11/10 = 77; kind B 0: 77 + 3 x 3 = 86.
    const JobOffer o = jobs::make_offer(d, flat_rules(), OfferingClub{0, 30, 2, 3, 1}, 0, rng);
    const auto draws = DrawLog::take();
    EXPECT_EQ(bounds(draws), (std::vector<std::uint32_t>{5, 100, 50, 10, 10, 2}));
    // Term 0: (2 x 1000 x 11 / 10) x 86 / 100 = 1892 -> 1850; term 1: 860; term 2: 1720 -> 1700;
    // term 3: 0; term 4: 100 x 86 / 100 = 86 -> 85.
    EXPECT_EQ(o.club_terms, (JobTerms{1850, 860, 1700, 0, 85}));
    EXPECT_EQ(o.demands, (JobTerms{2050, 940, 1850, 0, 90}));
    EXPECT_EQ(o.club_role, 7u);
    EXPECT_EQ(o.demanded_role, 7u);
    const std::uint32_t y = draws[1].result;
    EXPECT_EQ(o.offered_years, y < 40 ? 1 : y < 90 ? 2 : 3);
    EXPECT_EQ(o.club_option_a, y < 50 ? 0 : y < 80 ? 1 : 2);
    EXPECT_EQ(o.club_option_b, draws[2].result == 0);
    EXPECT_EQ(o.demanded_years, 2 + static_cast<std::int32_t>(draws[5].result));
    EXPECT_TRUE(o.demanded_option_b);
    EXPECT_EQ(o.demanded_option_a, 0);
    EXPECT_EQ((std::array<std::uint64_t, 3>{o.nation_row, o.club_slot, o.league}), (std::array<std::uint64_t, 3>{0, 30, 2}));
    EXPECT_TRUE(o.open);
    EXPECT_EQ(o.annoyance, 0);
    EXPECT_EQ(o.rounds, 0);
}

TEST(JobOffers, TheWeightFollowsTheClubsFigures) {
    struct Case {
        const char* name;
        std::int32_t standing;
        std::int64_t kind_a, kind_b, flags, option;
        std::uint64_t position;
        std::uint16_t rank_entry;
        std::int64_t term4;  // = W, the weight, before rounding
        std::uint64_t role;
    };
    const std::vector<Case> cases = {
        // 2 x 12 + 70 = 94, x 12/10 twice = 112, 134; kind A 0: 160; flags 1: 208; position 9: -; kind B 3.
        {"top standing", 14, 0, 3, 1, 0, 9, 7, 208, 7},
        // 2 x 10 + 70 = 90 x 12/10 = 108; kind A 1: 118; flag 0x40: 141; position 2 with kind 4: -; B 1: 155.
        {"flag and kind four", 10, 1, 1, 0x44, 0, 2, 7, 155, 7},
        // 70; B 2: 73. Rank entry 1 on a lower league with rank 1: raised to 2, option above 0: 4.
        {"second role", 0, 5, 2, 0, 1, 6, 1, 73, 4},
        {"second role without option", 0, 5, 2, 0, 0, 6, 1, 73, 2},
        // Rank entry 11 triples term 4.
        {"eleven", 0, 5, 2, 0, 0, 6, 11, 219, 11},
    };
    for (const Case& c : cases) {
        DataFiles d = nations(14);
        ClubEntry& e = d.countries[0]->clubs[30];
        e.figure_19 = c.kind_a;
        e.figure_15 = c.kind_b;
        e.figure_22 = c.flags;
        e.figure_27 = c.option;
        GameRng rng = GameRng::from_states(5, 6);
        const JobOffer o = jobs::make_offer(d, flat_rules(c.rank_entry), OfferingClub{0, 30, 2, c.position, 1}, c.standing, rng);
        EXPECT_EQ(o.club_terms[4], jobs::round_terms(JobTerms{0, 0, 0, 0, c.term4})[4]) << c.name;
        EXPECT_EQ(o.club_terms[1], jobs::round_terms(JobTerms{0, 10 * (c.term4 / (c.rank_entry == 11 ? 3 : 1)), 0, 0, 0})[1])
            << c.name;
        EXPECT_EQ(o.club_role, c.role) << c.name;
    }
}

TEST(JobOffers, TheBalanceScalesTermZero) {
    struct Case {
        std::int64_t balance, factor;
    };
    for (const Case& c : std::vector<Case>{{-3000001, 750}, {-3000000, 900}, {-1000000, 1000}, {1000000, 1000},
                                           {1000001, 1100}, {8000000, 1100}, {8000001, 1250}}) {
        DataFiles d = nations(14);
        d.countries[0]->clubs[30].figure_13 = c.balance;
        d.countries[0]->clubs[30].figure_15 = 3;  // W = 77
        GameRng rng = GameRng::from_states(5, 6);
        const JobOffer o = jobs::make_offer(d, flat_rules(), OfferingClub{0, 30, 2, 3, 1}, 0, rng);
        EXPECT_EQ(o.club_terms[0], jobs::round_terms(JobTerms{2 * c.factor * 11 / 10 * 77 / 100})[0]) << c.balance;
    }
}

TEST(JobOffers, OnlyFiveNationsMakeOffers) {
    for (std::uint16_t id : {1, 13, 15, 17, 29, 62, 64}) {
        GameState g = game_with({false, false});
        const DataFiles d = nations(id);
        Recording log;
        jobs::set_up_offers(g, d, flat_rules());
        EXPECT_TRUE(g.humans[0].job_offers.empty()) << id;
        EXPECT_TRUE(g.humans[1].job_offers.empty()) << id;
        EXPECT_TRUE(DrawLog::take().empty()) << id;
    }
    // A missing nation row offers nothing either.
    GameState g = game_with({false});
    g.country = 3;
    jobs::set_up_offers(g, nations(14), flat_rules());
    EXPECT_TRUE(g.humans[0].job_offers.empty());
}

TEST(JobOffers, LeaguesOfferByNation) {
    struct Case {
        std::uint16_t nation;
        std::set<std::uint64_t> leagues;
    };
    for (const Case& c : std::vector<Case>{{14, {2, 3, 4}}, {16, {3, 4}}, {20, {1}}, {28, {1}}, {63, {1}}}) {
        GameState g = game_with({false, false, false, false});
        jobs::set_up_offers(g, nations(c.nation), flat_rules());
        std::set<std::uint64_t> seen;
        std::set<std::uint64_t> clubs;
        std::size_t total = 0;
        for (const HumanManager& h : g.humans) {
            EXPECT_LE(h.job_offers.size(), 3u) << c.nation;
            EXPECT_GE(h.job_offers.size(), 1u) << c.nation;
            for (const JobOffer& o : h.job_offers) {
                seen.insert(o.league);
                clubs.insert(o.club_slot);
                EXPECT_EQ(o.club_slot / 12, o.league) << c.nation;
                ++total;
            }
        }
        EXPECT_TRUE(std::includes(c.leagues.begin(), c.leagues.end(), seen.begin(), seen.end())) << c.nation;
        EXPECT_EQ(clubs.size(), total) << c.nation << ": a club offers to one human only";
    }
}

TEST(JobOffers, OneSeedGivesTheSameOffersAndDrawsTwice) {
    auto run = [] {
        GameState g = game_with({true, false, false});
        g.humans[2].skip_near_top_pick = 1;
        g.league_places[ClubKey{0, 30}] = LeaguePlace{4, 0};
        Recording log;
        jobs::set_up_offers(g, nations(14), drawn_rules());
        return std::pair{g.humans, DrawLog::take()};
    };
    const auto [first_humans, first_draws] = run();
    const auto [second_humans, second_draws] = run();
    EXPECT_EQ(first_draws, second_draws);
    ASSERT_EQ(first_humans.size(), second_humans.size());
    for (std::size_t h = 0; h < first_humans.size(); ++h) EXPECT_EQ(first_humans[h].job_offers, second_humans[h].job_offers);
    EXPECT_TRUE(first_humans[0].job_offers.empty());  // he has a club
    EXPECT_FALSE(first_humans[1].job_offers.empty());
    EXPECT_FALSE(first_humans[2].job_offers.empty());
}

TEST(JobOffers, TheShuffleKeepsFiveCandidatesPerHuman) {
    // One human, 15 candidates of league 1: the shuffle draws below 15 until every one came up,
    // five are kept, the picks draw below at most 5, then each offer makes its six draws.
    GameState g = game_with({false});
    Recording log;
    jobs::set_up_offers(g, nations(20, 3, 15), flat_rules());
    const auto b = bounds(DrawLog::take());
    std::size_t shuffle = 0;
    while (shuffle < b.size() && b[shuffle] == 15) ++shuffle;
    EXPECT_GE(shuffle, 15u);
    const std::size_t offers = g.humans[0].job_offers.size();
    EXPECT_EQ(offers, 3u);
    ASSERT_GE(b.size(), shuffle + 6 * offers);
    const std::size_t picks = b.size() - shuffle - 6 * offers;
    EXPECT_LE(picks, 6u);  // the near-top pick and at most five more
    for (std::size_t i = shuffle; i < shuffle + picks; ++i) EXPECT_LE(b[i], 5u);
    for (std::size_t k = 0; k < offers; ++k) {
        const std::vector<std::uint32_t> one(b.end() - static_cast<std::ptrdiff_t>(6 * (offers - k)),
                                             b.end() - static_cast<std::ptrdiff_t>(6 * (offers - k - 1)));
        EXPECT_EQ(one, (std::vector<std::uint32_t>{5, 100, 50, 10, 10, 2}));
    }
}

// A damaged data folder with 40,000 clubs in the offering league: no draw reaches 32,768, so the
// shuffle takes the first 32,768 of them and ends.
TEST(JobOffers, TheShuffleOfAHugeLeagueEnds) {
    GameState g = game_with({false});
    const DataFiles huge = nations(20, 2, 40'000);
    Recording log;
    jobs::set_up_offers(g, huge, flat_rules());
    // The work is the draws: a shuffle of the 32,768 kept candidates until each came up draws
    // about 32,768 x ln 32,768 (some 360,000) times; one that could never end would not stop.
    const auto draws = bounds(DrawLog::take());
    std::size_t shuffle = 0;
    while (shuffle < draws.size() && draws[shuffle] == 32'768) ++shuffle;
    EXPECT_GE(shuffle, 32'768u);
    EXPECT_LE(shuffle, 16u * 32'768u);
    EXPECT_LE(draws.size() - shuffle, 6u + 6u * 3u);  // the picks and each offer's six draws
    ASSERT_EQ(g.humans[0].job_offers.size(), 3u);
    for (const JobOffer& o : g.humans[0].job_offers) {
        EXPECT_GE(o.club_slot, 40'000u);
        EXPECT_LT(o.club_slot, 40'000u + 32'768u);
    }
}

// The damaged folder's list is held at 32,768 with one warning for the run, not one a season.
TEST(JobOffers, AHugeLeagueIsReportedOnce) {
    const DataFiles huge = nations(20, 2, 40'000);
    const testkit::LogLines log("qz_core::players");
    for (int season = 0; season < 2; ++season) {
        GameState g = game_with({false});
        jobs::set_up_offers(g, huge, flat_rules());
    }
    const auto lines = log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("job offers") != std::string::npos; }),
              1);
}

JobOffer talking_offer() {
    JobOffer o;
    o.club_terms = {1000, 500, 500, 500, 500};
    o.demands = o.club_terms;
    o.recorded_demands = o.demands;
    o.club_role = o.demanded_role = o.recorded_role = 3;
    o.offered_years = o.demanded_years = 2;
    o.demanded_option_a = 1;
    o.club_option_a = 1;
    o.open = true;
    return o;
}

TEST(JobTalks, FromTheFourthRoundEveryRoundAddsOne) {
    for (std::int32_t rounds : {2, 3, 19, 20}) {
        JobOffer before = talking_offer();
        before.rounds = rounds - 1;
        before.annoyance = 2;
        JobOffer after = before;
        after.rounds = rounds;
        GameRng r1 = GameRng::from_states(11, 12);
        GameRng r2 = r1;
        Recording log;
        jobs::negotiate_round(before, flat_rules(), 0, 0, true, r1);
        const auto first = bounds(DrawLog::take());
        DrawLog::set_recording(true);  // a fresh record
        jobs::negotiate_round(after, flat_rules(), 0, 0, true, r2);
        const auto second = bounds(DrawLog::take());
        EXPECT_EQ(first, second) << rounds;
        EXPECT_EQ(before.rounds, rounds) << rounds;
        EXPECT_EQ(after.rounds, std::min(rounds + 1, 20)) << rounds;
        EXPECT_EQ(after.annoyance - before.annoyance, rounds == 3 ? 1 : 0) << rounds;
    }
}

TEST(JobTalks, EqualDemandsCostNothingAndLowerDemandsLowerTheOffer) {
    JobOffer o = talking_offer();
    o.demands[1] = 250;  // far below: gap 60
    o.demands[2] = 100;  // gap 90: no draw, one point off
    o.annoyance = 3;
    GameRng rng = GameRng::from_states(3, 4);
    Recording log;
    EXPECT_FALSE(jobs::negotiate_round(o, flat_rules(), 0, 0, true, rng));
    EXPECT_EQ(o.club_terms, (JobTerms{1000, 250, 100, 500, 500}));
    EXPECT_EQ(o.rounds, 1);
    EXPECT_LE(o.annoyance, 2);
    // Term 1 draws below 100 once while annoyance is left; term 2 needs none; the annoyance fell,
    // so the round ends with the draw below 200.
    EXPECT_EQ(bounds(DrawLog::take()), (std::vector<std::uint32_t>{100, 200}));
}

TEST(JobTalks, ATenthAboveTheOfferCostsAtMostOnePointPerTerm) {
    for (std::int64_t seed = 1; seed <= 30; ++seed) {
        JobOffer o = talking_offer();
        for (std::size_t i = 0; i < 5; ++i) o.demands[i] = o.club_terms[i] * 11 / 10;
        GameRng rng = GameRng::from_states(seed, seed * 31);
        jobs::negotiate_round(o, flat_rules(), 0, 0, true, rng);
        EXPECT_LE(o.annoyance, 5) << seed;
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_GT(o.club_terms[i], talking_offer().club_terms[i]) << seed;
            EXPECT_LE(o.club_terms[i], o.demands[i]) << seed;
        }
    }
}

TEST(JobTalks, RaisedDemandsAnnoyAndTheTalksEndAtFifteen) {
    JobOffer o = talking_offer();
    o.demands[3] = 501;  // a raise over the recorded demand
    o.annoyance = 14;
    GameRng rng = GameRng::from_states(8, 9);
    EXPECT_TRUE(jobs::negotiate_round(o, flat_rules(), 0, 0, false, rng));
    EXPECT_FALSE(o.open);
    EXPECT_GE(o.annoyance, 15);
    EXPECT_EQ(o.recorded_demands[3], 501);
}

TEST(JobTalks, AnAbsurdDemandIsBoundedInTime) {
    JobOffer o = talking_offer();
    o.club_terms[0] = 1;
    o.demands[0] = std::numeric_limits<std::int64_t>::max() / 2;
    GameRng rng = GameRng::from_states(8, 9);
    Recording log;
    jobs::negotiate_round(o, flat_rules(), 0, 0, false, rng);
    EXPECT_FALSE(o.open);
    // The work is the draws: the gap is held to 10,000 percent, so the first term's three tries
    // step it down in at most a hundred draws each, whatever the demand.
    EXPECT_LE(DrawLog::take().size(), 3u * 101u + 20u);
}

}  // namespace jobs_tests
}  // namespace qz
