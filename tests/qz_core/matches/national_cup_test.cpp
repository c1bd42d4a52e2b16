#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "draws.hpp"
#include "qz_core/matches/national_cup.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_files/le.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace national_cup_tests {

using testdraws::Draw;
using testdraws::rng_drawing;
using testkit::put_i16;
using testkit::put_i32;
using testkit::put_u16;
using testkit::put_u8;
using DrawList = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

constexpr std::uint16_t kNation = 3;
constexpr int kFirstTeam = 10;
constexpr std::uint64_t kDay = 10;
constexpr std::uint64_t kNextDay = 20;
constexpr testkit::StatsCountry kCountry{.country = kNation, .first_team = kFirstTeam, .clubs = 8, .block_base = 20};
const std::string kCup = group_block_name(matches::kNationalCupAddress, 0);

std::uint64_t fixture_at(int i) { return 12 + 14 * static_cast<std::uint64_t>(i); }

// A country of eight clubs without squads or spectators (every club plays at 340 everywhere), a
// cup block of size `size` and a calendar row with cup round 5 on day 10 and the final on day 20.
struct CupFixture {
    testkit::WorldBuilder b;
    std::vector<std::uint8_t> cup = std::vector<std::uint8_t>(1654);
    std::vector<std::uint32_t> row = std::vector<std::uint32_t>(CalendarTemplate::kDays);

    explicit CupFixture(std::uint8_t size = 0) {
        kCountry.set_up(b);
        cup[4] = size;
        row[kDay] = calendar::kNationalCup | 5;
        row[kNextDay] = calendar::kNationalCup | calendar::kDecidingBit | 6;
    }
    void fixture(int i, std::uint16_t home, std::uint16_t away) {
        cup[fixture_at(i)] = kNation;
        le::put_u16(&cup[fixture_at(i) + 2], home);
        cup[fixture_at(i) + 4] = kNation;
        le::put_u16(&cup[fixture_at(i) + 6], away);
    }
    Team& team(int club) { return kCountry.team(b, club); }
    World world() const {
        testkit::WorldBuilder copy = b;
        copy.blocks.push_back({kCup, cup});
        copy.blocks.push_back({testkit::statistics_block_name(), testkit::statistics_block()});
        return copy.world();
    }
};

// Every part of the club's strength at `v`.
void strong(Team& t, std::int16_t v = 3000) {
    for (std::size_t at = 152; at <= 158; at += 2) put_i16(t, at, v);
}

std::span<const std::uint8_t> tie(const World& w, int i) { return std::span<const std::uint8_t>(*w.block(kCup)).subspan(fixture_at(i), 14); }
std::int32_t cup_gate(const World& w, int club) { return w.teams[kFirstTeam + club].get_at<records::I32>(1164, "t"); }

// Gate money of a stand-in ticket office.
matches::GateIncome fixed_income(std::int64_t money) {
    return [money](const World&, const Team&, std::int32_t, std::int32_t) { return money; };
}

void play(World& w, const CupFixture& fx, int round, GameRng& rng, std::int64_t money = 0) {
    matches::play_national_cup_round_with(w, kNation, fx.row, round, kDay, rng, fixed_income(money));
}

TEST(CupRounds, TableOfSizesAndRounds) {
    struct Case {
        int size, round;
        matches::CupRound expected;
    };
    const Case cases[] = {
        {0, 1, {0, 32}}, {0, 5, {60, 2}}, {0, 6, {62, 1}}, {1, 1, {0, 0}}, {1, 2, {32, 16}},
        {2, 0, {0, 20}}, {3, 0, {0, 0}},  {3, 1, {20, 32}}, {3, 6, {82, 1}}, {4, 0, {0, 35}},
        {5, 1, {35, 25}}, {9, 6, {90, 1}}, {0, 7, {0, 0}},  {4, -1, {0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(matches::cup_round(c.size, c.round), c.expected) << c.size << "/" << c.round;
}

TEST(NextRoundDay, FirstDayOfTheFollowingRound) {
    std::vector<std::uint32_t> row(364);
    row[30] = calendar::kSecondCup | 3;  // another kind with the same number
    row[40] = calendar::kNationalCup | calendar::kDecidingBit | 3;
    row[50] = calendar::kNationalCup | 3;
    EXPECT_EQ(matches::next_round_day(row, 2), std::optional<std::uint16_t>(40));
    EXPECT_EQ(matches::next_round_day(row, 3), std::nullopt);
}

// Two clubs at 340 everywhere: each side's term is 0, so draws of 0..3 give no goal, 4 one, 8
// three; extra time adds half a draw's goals rounded up.
TEST(NationalCupTie, NormalTimeExtraTimeAndPenalties) {
    struct Case {
        std::vector<Draw> draws;
        std::uint8_t home, away, flags, side;
    };
    const std::vector<Case> cases = {
        {{{10, 9}, {10, 0}}, 3, 0, 0x28, 0},
        {{{10, 1}, {10, 8}}, 0, 3, 0x28, 1},
        {{{10, 0}, {10, 0}, {10, 4}, {10, 0}}, 1, 0, 0xA8, 0},
        {{{10, 4}, {10, 5}, {10, 2}, {10, 6}}, 1, 2, 0xA8, 1},
        // Level after extra time 0:0: the flags carry 0xA8 and then 0xE8, the score stays.
        {{{10, 0}, {10, 0}, {10, 3}, {10, 1}, {2720, 1359}}, 0, 0, 0xE8, 0},
        {{{10, 0}, {10, 0}, {10, 3}, {10, 1}, {2720, 1360}}, 0, 0, 0xE8, 1},
    };
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        CupFixture fx;
        fx.fixture(60, 0, 1);
        World w = fx.world();
        GameRng rng = rng_drawing(std::span<const Draw>(c.draws));
        testdraws::Recording rec;
        play(w, fx, 5, rng);
        DrawList expected;
        for (const Draw& d : c.draws) expected.emplace_back(d.n, d.result);
        EXPECT_EQ(testdraws::recorded(), expected) << k;
        const auto t = tie(w, 60);
        EXPECT_EQ(t[8], c.home) << k;
        EXPECT_EQ(t[9], c.away) << k;
        EXPECT_EQ(t[12], c.flags) << k;
        EXPECT_EQ(t[13], c.side) << k;
    }
}

TEST(NationalCupRound, OnlyTheRoundsOfTheCupsSize) {
    CupFixture fx(1);
    fx.fixture(0, 0, 1);
    fx.fixture(32, 2, 3);
    World w = fx.world();
    const auto before = *w.block(kCup);
    GameRng rng = GameRng::from_seed(5);
    testdraws::Recording rec;
    play(w, fx, 1, rng);  // a cup of size 1 has no round 1
    play(w, fx, 7, rng);
    play(w, fx, 0, rng);
    EXPECT_TRUE(testdraws::recorded().empty());
    EXPECT_EQ(*w.block(kCup), before);
    play(w, fx, 2, rng);  // its first round
    EXPECT_EQ(tie(w, 32)[12] & 0x28, 0x28);
    EXPECT_EQ(tie(w, 0)[12], 0);
}

TEST(NationalCupRound, PlayedTiesAreNotPlayedAgain) {
    CupFixture fx;
    fx.fixture(60, 0, 1);
    World w = fx.world();
    GameRng rng = GameRng::from_seed(5);
    play(w, fx, 5, rng);
    const auto after = *w.block(kCup);
    testdraws::Recording rec;
    play(w, fx, 5, rng);
    EXPECT_TRUE(testdraws::recorded().empty());
    EXPECT_EQ(*w.block(kCup), after);
}

// Round 5 of size 0: fixtures 60 and 61; the final is fixture 62.
TEST(NationalCupDraw, NoDrawWhileATieIsUnplayedOrTheWinnersDoNotFit) {
    {
        // The second tie is cut by the block's end: it is played but its flags cannot be
        // written, so the round is not complete.
        CupFixture fx;
        fx.fixture(60, 0, 1);
        fx.fixture(61, 2, 3);
        fx.cup.resize(fixture_at(61) + 12);
        World w = fx.world();
        GameRng rng = GameRng::from_seed(11);
        play(w, fx, 5, rng);
        EXPECT_EQ(tie(w, 60)[12] & 0x28, 0x28);
        const auto b = *w.block(kCup);
        EXPECT_EQ(b[8], 0);  // no draw: the round number stays
    }
    {
        // Twelve winners of round 2 (16 fixtures) for the eight fixtures of round 3.
        CupFixture fx;
        for (int i = 0; i < 12; ++i) fx.fixture(32 + i, static_cast<std::uint16_t>(i % 8), static_cast<std::uint16_t>((i + 1) % 8));
        World w = fx.world();
        GameRng rng = GameRng::from_seed(11);
        play(w, fx, 2, rng);
        const auto b = *w.block(kCup);
        EXPECT_EQ(b[8], 0);
        for (int i = 48; i < 56; ++i) EXPECT_EQ(b[fixture_at(i)], 0) << i;
    }
}

TEST(NationalCupDraw, NextRoundFixturesAndPlannersFollowTheDraw) {
    CupFixture fx;
    fx.fixture(60, 0, 1);
    fx.fixture(61, 2, 3);
    // Club 0 is a human's and always scores six; club 2's manager is out after this round.
    strong(fx.team(0));
    put_u8(fx.team(0), 149, 1);
    put_u8(fx.team(2), 149, 2);
    strong(fx.team(3));
    for (int h = 0; h < 2; ++h) {
        Planner::Entry e{};
        e[0] = 6;
        e[1] = 1;
        le::put_u32(&e[4], calendar::kNationalCup | 5);
        fx.b.second_planners[static_cast<std::size_t>(h)].set_entry(static_cast<int>(kDay), e);
        Planner::Entry stale{};
        stale[0] = 5;
        stale[4] = 9;
        fx.b.second_planners[static_cast<std::size_t>(h)].set_entry(static_cast<int>(kNextDay), stale);
    }
    World w = fx.world();
    GameRng rng = GameRng::from_seed(21);
    testdraws::Recording rec;
    play(w, fx, 5, rng);
    const auto draws = DrawLog::take();
    ASSERT_GE(draws.size(), 2u);
    // The shuffle of two winners, then who is at home.
    const std::uint32_t swap = draws[draws.size() - 2].result;
    const std::uint32_t flip = draws.back().result;
    EXPECT_EQ(draws[draws.size() - 2].n, 2u);
    EXPECT_EQ(draws.back().n, 2u);

    const auto b = *w.block(kCup);
    EXPECT_EQ(b[8], 6);
    ASSERT_EQ(tie(w, 60)[13], 0);
    ASSERT_EQ(tie(w, 61)[13], 1);
    std::array<std::uint16_t, 2> order{0, 3};
    if (swap == 0) std::swap(order[0], order[1]);
    if (flip == 1) std::swap(order[0], order[1]);
    const auto final_tie = tie(w, 62);
    EXPECT_EQ(final_tie[0], kNation);
    EXPECT_EQ(le::u16(&final_tie[2]), order[0]);
    EXPECT_EQ(final_tie[4], kNation);
    EXPECT_EQ(le::u16(&final_tie[6]), order[1]);
    EXPECT_TRUE(std::all_of(final_tie.begin() + 8, final_tie.end(), [](std::uint8_t v) { return v == 0; }));

    // Today's entries got their results; the final's day: an entry for the human still in
    // (rebuilt, as the day held a friendly), an empty one for the human who is out.
    const Planner::Entry today = w.second_planners[0].entry(static_cast<int>(kDay));
    EXPECT_EQ(today[16], 6);
    EXPECT_EQ(today[20], 0x28);
    const Planner::Entry in = w.second_planners[0].entry(static_cast<int>(kNextDay));
    Planner::Entry expected{};
    expected[0] = 6;
    expected[1] = 1;
    le::put_u32(&expected[4], calendar::kNationalCup | 6);
    expected[8] = kNation;
    le::put_u16(&expected[10], order[0]);
    expected[12] = kNation;
    le::put_u16(&expected[14], order[1]);
    expected[22] = kNation;
    le::put_u16(&expected[24], order[0]);
    EXPECT_EQ(in, expected);
    EXPECT_EQ(w.second_planners[1].entry(static_cast<int>(kNextDay)), Planner::Entry{});
}

// Four winners of round 4 drawn into the two ties of round 5: the winners in fixture order are
// shuffled (for i from 3 down to 1, place i swaps with place j = the draw below i + 1), paired in
// order, and each pair's draw below 2 puts its second club at home when it is 1. Every club's
// place follows from the draws.
TEST(NationalCupDraw, EachWinnerLandsWhereTheDrawsPutHim) {
    CupFixture fx;
    for (int k = 0; k < 4; ++k) fx.fixture(56 + k, static_cast<std::uint16_t>(2 * k), static_cast<std::uint16_t>(2 * k + 1));
    for (int club : {0, 3, 4, 7}) strong(fx.team(club));
    World w = fx.world();
    GameRng rng = GameRng::from_seed(5);
    testdraws::Recording rec;
    play(w, fx, 4, rng);
    const auto draws = testdraws::recorded();
    ASSERT_GE(draws.size(), 5u);
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> last(draws.end() - 5, draws.end());
    EXPECT_EQ(last[0].first, 4u);
    EXPECT_EQ(last[1].first, 3u);
    EXPECT_EQ(last[2].first, 2u);
    EXPECT_EQ(last[3].first, 2u);
    EXPECT_EQ(last[4].first, 2u);

    std::vector<std::uint16_t> winners;
    for (int k = 0; k < 4; ++k) {
        const auto t = tie(w, 56 + k);
        winners.push_back(le::u16(&t[t[13] == 0 ? 2 : 6]));
    }
    for (std::size_t i = 3, d = 0; i >= 1; --i, ++d) std::swap(winners[i], winners[last[d].second]);
    for (int k = 0; k < 2; ++k) {
        std::uint16_t home = winners[2 * static_cast<std::size_t>(k)];
        std::uint16_t away = winners[2 * static_cast<std::size_t>(k) + 1];
        if (last[3 + static_cast<std::size_t>(k)].second == 1) std::swap(home, away);
        const auto t = tie(w, 60 + k);
        EXPECT_EQ(t[0], kNation) << k;
        EXPECT_EQ(le::u16(&t[2]), home) << k;
        EXPECT_EQ(t[4], kNation) << k;
        EXPECT_EQ(le::u16(&t[6]), away) << k;
    }
}

TEST(NationalCupGate, HalvesWithTheHomeManagersShareFromTheHomeHalf) {
    struct Case {
        std::int64_t money;
        std::uint8_t home_human, away_human;
        std::int32_t home, away, share;
    };
    const Case cases[] = {
        {1, 1, 0, 0, 0, 0},            // halves to 0 for both
        {1001, 0, 0, 500, 500, 0},     // an odd amount loses one unit
        {1000, 1, 0, 250, 500, 250},   // half of the half, out of the home club's half
        {1000, 1, 2, 500, 500, 0},     // both clubs human: no share
        {-7, 1, 0, -3, -3, 0},         // a negative share counts as none
    };
    for (const Case& c : cases) {
        CupFixture fx;
        fx.fixture(60, 0, 1);
        put_i32(fx.team(0), 888, 1000);
        put_u8(fx.team(0), 149, c.home_human);
        put_u8(fx.team(1), 149, c.away_human);
        fx.b.managers[0].put_at<float>(420, 0.5f, "t");
        put_i32(fx.b.managers[0], 412, 7);
        World w = fx.world();
        GameRng rng = GameRng::from_seed(3);
        play(w, fx, 5, rng, c.money);
        EXPECT_EQ(cup_gate(w, 0), c.home) << c.money;
        EXPECT_EQ(cup_gate(w, 1), c.away) << c.money;
        EXPECT_EQ(w.managers[0].get_at<records::I32>(412, "t"), 7 + c.share) << c.money;
    }
}

// One side of twelve: a keeper, ten outfield players and a strong player marked from the last
// cup match; club 0 always scores six, through its only scorer (class 10).
TEST(NationalCupPlayers, ElevenScorersCardsAndMarks) {
    CupFixture fx;
    fx.fixture(60, 0, 1);
    strong(fx.team(0));
    put_u16(fx.team(0), 242, 12);
    for (int k = 0; k < 12; ++k) {
        const auto id = static_cast<std::uint16_t>(1 + k);
        put_u16(fx.team(0), 466 + 2 * static_cast<std::size_t>(k), id);
        Player& p = fx.b.players[id];
        put_u8(p, 508, static_cast<std::uint8_t>(k == 11 ? 13 : 5));
        put_u8(p, 509, static_cast<std::uint8_t>(k == 0 ? 1 : k == 5 ? 10 : 0));
    }
    put_u8(fx.b.players[12], 532, 1);
    World w = fx.world();
    GameRng rng = GameRng::from_seed(8);
    testdraws::Recording rec;
    play(w, fx, 5, rng);
    const auto draws = testdraws::recorded();
    // Six goals: six picks below the scorer's weight (5 x 6), each to him.
    std::size_t picks = 0;
    for (const auto& [n, r] : draws) picks += n == 30 ? 1 : 0;
    EXPECT_EQ(picks, 6u);
    EXPECT_EQ(w.players[6].get_at<records::U8>(541, "t"), 6);
    EXPECT_EQ(w.players[6].get_at<records::U8>(543, "t"), 6);
    // The marked player sat out and is free again; the others played one cup match, and their
    // marks follow their cards.
    EXPECT_EQ(w.players[12].get_at<records::U8>(575, "t"), 0);
    EXPECT_EQ(w.players[12].get_at<records::U8>(532, "t"), 0);
    for (std::uint16_t id = 1; id <= 11; ++id) {
        const Player& p = w.players[id];
        EXPECT_EQ(p.get_at<records::U8>(575, "t"), 1) << id;
        const std::uint8_t mark = p.get_at<records::U8>(532, "t");
        EXPECT_EQ(mark == 0x80, p.get_at<records::U8>(530, "t") == 1) << id;
        EXPECT_EQ(mark == 0x40, p.get_at<records::U8>(531, "t") == 1) << id;
        if (mark == 1) {
            EXPECT_EQ(p.get_at<records::U8>(529, "t"), 1) << id;
        }
    }
}

TEST(NationalCupFinal, RecordsTheFinalAndTheWinner) {
    CupFixture fx;
    fx.fixture(62, 0, 1);
    strong(fx.team(0));
    put_u16(fx.b.globals, 66, 2001);
    World w = fx.world();
    GameRng rng = GameRng::from_seed(4);
    play(w, fx, 6, rng);
    const auto t = tie(w, 62);
    EXPECT_EQ(t[12], 0x28);
    EXPECT_EQ(w.teams[kFirstTeam].get_at<records::U8>(254, "t") & 3, 1);
    EXPECT_EQ(w.teams[kFirstTeam + 1].get_at<records::U8>(254, "t") & 3, 0);
    const auto history = std::span<const std::uint8_t>(*w.block(testkit::statistics_block_name()));
    EXPECT_EQ(le::u16(&history[54360 + 304]), 2001);
    EXPECT_TRUE(std::equal(t.begin(), t.end(), history.begin() + 54360 + 306));
    EXPECT_EQ(w.block(kCup)->at(8), 0);  // no draw after the final
}

}  // namespace national_cup_tests
}  // namespace qz
