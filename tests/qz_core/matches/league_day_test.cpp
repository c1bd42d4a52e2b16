#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "draws.hpp"
#include "qz_core/matches/league_day.hpp"
#include "qz_core/statistics/match_day.hpp"
#include "qz_core/statistics/store.hpp"
#include "qz_core/statistics/table.hpp"
#include "qz_files/le.hpp"
#include "support/full_size_world.hpp"
#include "support/league_builder.hpp"
#include "support/log_lines.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace league_day_tests {

using testkit::put_i16;
using testkit::put_i32;
using testkit::put_u16;
using testkit::put_u8;

constexpr std::uint16_t kNation = 3;
constexpr int kFirstTeam = 10;
constexpr std::size_t kBlockNumber = 20;
constexpr std::uint64_t kDay = 40;
constexpr std::uint16_t kSquad = 15;
constexpr testkit::StatsCountry kCountry{.country = kNation, .first_team = kFirstTeam, .clubs = 4, .block_base = 20};

std::uint8_t u8_at(const Player& p, std::size_t at) { return p.get_at<records::U8>(static_cast<std::int64_t>(at), "t"); }
std::uint8_t u8_at(const Team& t, std::size_t at) { return t.get_at<records::U8>(static_cast<std::int64_t>(at), "t"); }
std::int32_t i32_at(const Team& t, std::size_t at) { return t.get_at<records::I32>(static_cast<std::int64_t>(at), "t"); }

// Player k (0..14) of club c.
std::uint16_t player_id(int club, int k) { return static_cast<std::uint16_t>(1 + kSquad * club + k); }

// Four clubs of country 3 (slots 0..3 = clubs 0..3) playing match day 1: club 0 at home to club 1,
// club 2 at home to club 3.
//   club 0: strength 2000 in midfield and attack (six goals every time), a human's club (manager
//           record 1, Extra record 1, year planner 1) with a quarter of the gate as the manager's
//           share; one striker of class 10 is the only player who can score.
//   Every squad: a keeper (9), ten outfield players of strength 2..12 (class 0 at club 0, else
//   classes 2..10), the striker (8), a weak reserve (1) and an injured player (13).
//   Base attendance 50000 (capacity 25000), 20000, 0 and 15000. Club 2's players stand at three
//   yellow cards (the fourth bans) and carry the top two bits of byte 521.
struct DayFixture {
    testkit::WorldBuilder b;
    testkit::LeagueBlockBuilder league{"Liga", {0, 1, 2, 3}};

    DayFixture() {
        kCountry.set_up(b);
        league.round_robin();
        league.pair(0, 0, 0, 1).pair(0, 1, 2, 3);
        testkit::league_rules(league, kNation, 3, 3);
        const std::int32_t bases[] = {50000, 20000, 0, 15000};
        for (int c = 0; c < 4; ++c) {
            Team& t = kCountry.team(b, c);
            put_u16(t, 242, kSquad);
            for (int k = 0; k < kSquad; ++k) {
                const std::uint16_t id = player_id(c, k);
                put_u16(t, 466 + 2 * static_cast<std::size_t>(k), id);
                Player& p = b.players[id];
                std::uint8_t strength = static_cast<std::uint8_t>(k + 1), cls = c == 0 ? 0 : static_cast<std::uint8_t>(2 + k % 9);
                if (k == 0) strength = 9, cls = 1;
                if (k == 12) strength = 8, cls = c == 0 ? 10 : 6;
                if (k == 13) strength = 1;
                if (k == 14) strength = 13, put_u8(p, 520, 2);
                put_u8(p, 508, strength);
                put_u8(p, 509, cls);
                put_u16(p, 414, static_cast<std::uint16_t>(500 + id));
                put_u16(p, 416, static_cast<std::uint16_t>(900 + id));
                put_u8(p, 814, 5);
                put_u8(p, 715, 0xFF);
                put_u8(p, 761, 0xFF);
                if (c == 2) {
                    put_u8(p, 524, 3);
                    put_u8(p, 521, 0xC0);
                }
            }
            put_i32(t, 888, bases[c]);
        }
        Team& home = kCountry.team(b, 0);
        put_i16(home, 156, 2000);
        put_i16(home, 158, 2000);
        testkit::put_human_club(home, 1);
        put_u8(home, 149, 1);
        put_i32(home, 1160, 1000);
        b.managers[0].put_at<float>(416, 0.25f, "t");
        put_i32(b.managers[0], 412, 10);
        b.stadiums[kFirstTeam] = testkit::stadium_bytes("Park", "", 25000);

        Planner::Entry e{};
        e[0] = 6;
        le::put_u32(&e[4], 1);
        le::put_u16(&e[10], 0);
        le::put_u16(&e[14], 1);
        b.second_planners[0].set_entry(static_cast<int>(kDay), e);

        b.blocks.push_back({testkit::statistics_block_name(), testkit::statistics_block()});
        b.blocks.push_back({single_block_name(statistics::kAttendanceAddress), std::vector<std::uint8_t>(1920)});
    }

    World world() const {
        testkit::WorldBuilder copy = b;
        copy.blocks.push_back({testkit::league_block_name(kBlockNumber), league.bytes});
        return copy.world();
    }
};

std::span<const std::uint8_t> block(const World& w, const std::string& name) { return *w.block(name); }
std::span<const std::uint8_t> league_bytes(const World& w) { return block(w, testkit::league_block_name(kBlockNumber)); }

// Gate money of a stand-in ticket office: ten per spectator plus the match day, each call recorded
// as (team index, spectators, match day).
struct GateCall {
    std::size_t team = 0;
    std::int32_t spectators = 0;
    std::int32_t matchday = 0;
    friend bool operator==(const GateCall&, const GateCall&) = default;
};
void play(World& w, std::uint16_t nation, std::uint8_t level, GameRng& rng, std::vector<GateCall>* calls = nullptr) {
    matches::play_league_matchday_with(w, nation, level, kDay, rng,
                                       [&](const World& world, const Team& home, std::int32_t spectators, std::int32_t md) {
                                           if (calls) calls->push_back({static_cast<std::size_t>(&home - world.teams.data()), spectators, md});
                                           return std::int64_t{spectators} * 10 + md;
                                       });
}

// The goals of a side whose term against the other side is `term`, from the draw r.
std::uint32_t side_goals(std::uint32_t r, int term) { return static_cast<std::uint32_t>(std::clamp((static_cast<int>(r) - 2) / 2 + term, 0, 6)); }
std::uint32_t packed(std::uint32_t r_home, int term_home, std::uint32_t r_away, int term_away) {
    const std::uint32_t h = side_goals(r_home, term_home), a = side_goals(r_away, term_away);
    return h | a << 8 | (h * (r_home % 3) / 2) << 16 | (a * (r_away % 3) / 2) << 24;
}

// The match day's own draws at the seed below include a red card, a yellow-red card and yellow
// cards at club 2 (whose fourth yellow card bans) and elsewhere.
constexpr std::uint64_t kSeed = 6;

TEST(LeagueMatchday, FourClubs) {
    const DayFixture fx;
    const World before = fx.world();
    World w = before;
    GameRng rng = GameRng::from_seed(kSeed);
    testdraws::Recording rec;
    std::vector<GateCall> calls;
    play(w, kNation, 0, rng, &calls);
    const auto draws = DrawLog::take();
    ASSERT_GE(draws.size(), 14u);
    EXPECT_EQ(calls, (std::vector<GateCall>{{kFirstTeam, 25000, 1}, {kFirstTeam + 2, 0, 1}}));

    // All four result draws first, then the one attendance draw (club 2 has no base attendance),
    // one away-fans draw per match, then club 0's six goals, picked below its striker's weight
    // (8 x 6), then its substitutions.
    std::vector<std::uint32_t> head;
    for (std::size_t i = 0; i < 14; ++i) head.push_back(draws[i].n);
    EXPECT_EQ(head, (std::vector<std::uint32_t>{10, 10, 10, 10, 61, 7, 7, 48, 48, 48, 48, 48, 48, 3}));

    // Results: club 0 scores six, club 1 gets (680 - 50) / 200 = 3 on top of its draw.
    const auto lb = league_bytes(w);
    const std::uint32_t first = le::u32(lb.data() + fx.league.cell_offset(0, 0));
    const std::uint32_t second = le::u32(lb.data() + fx.league.cell_offset(0, 1));
    EXPECT_EQ(first, packed(draws[0].result, 7, draws[1].result, 3));
    EXPECT_EQ(first & 0xFF, 6u);
    EXPECT_EQ(second, packed(draws[2].result, 0, draws[3].result, 0));
    EXPECT_EQ(le::i16(lb.data() + 70), 1);
    EXPECT_EQ(le::u32(lb.data() + 6476), 25000u);  // the capacity holds club 0's crowd

    // Gate money, the manager's quarter and the lists of the human.
    const std::int32_t money = 250001;
    const std::int32_t share = 62500;
    const std::int32_t money2 = 1;
    const Team& t0 = w.teams[kFirstTeam];
    EXPECT_EQ(i32_at(t0, 1160), 1000 + money - share);
    EXPECT_EQ(i32_at(w.teams[kFirstTeam + 2], 1160), money2);
    EXPECT_EQ(w.managers[0].get_at<records::I32>(412, "t"), 10 + share);
    EXPECT_EQ(i32_at(t0, 580), 25000);
    EXPECT_EQ(i32_at(w.teams[kFirstTeam + 2], 580), 0);
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(u8_at(w.teams[kFirstTeam + c], 576), c % 2 == 0 ? 1 : 0) << c;
        EXPECT_EQ(u8_at(w.teams[kFirstTeam + c], 577), c % 2 == 1 ? 1 : 0) << c;
    }
    const std::int32_t away_fans = static_cast<std::int32_t>((8 + draws[5].result) * 20000 / 100);
    EXPECT_EQ(w.extras[0].get_at<records::I32>(980, "t"), away_fans);
    EXPECT_EQ(w.extras[0].get_at<records::I32>(1072, "t"), money);
    const auto att = block(w, single_block_name(statistics::kAttendanceAddress));
    EXPECT_EQ(le::i32(att.data()), 25000);
    EXPECT_EQ(le::u16(att.data() + 96), 1);
    EXPECT_EQ(le::u16(att.data() + 96 + 4), 1);  // club 2's empty ground still counts a match
    EXPECT_EQ(testkit::scorer_at(block(w, testkit::statistics_block_name()), 0, 0),
              (testkit::ScorerEntry{player_id(0, 12), static_cast<std::uint16_t>(500 + player_id(0, 12)),
                                    static_cast<std::uint16_t>(900 + player_id(0, 12)), 0, 6}));

    // Club 0's side: keeper, then the ten best outfield players (the striker after the equally
    // strong player 8, who stands before him in the squad); the bench is 3, 2, 14 (players k = 2,
    // 1, 13); the weakest outfield players come off.
    const std::uint32_t subs = 1 + draws[13].result;
    const std::vector<int> eleven{0, 11, 10, 9, 8, 7, 12, 6, 5, 4, 3};
    const std::vector<int> bench{2, 1, 13};
    const std::vector<int> off{3, 4, 5};
    for (const int k : eleven) {
        const Player& p = w.players[player_id(0, k)];
        const std::uint8_t mark_byte = u8_at(p, 761);
        const std::uint8_t mark = mark_byte >> 2 & 0x0F;
        const bool taken_off = std::find(off.begin(), off.begin() + subs, k) != off.begin() + subs;
        EXPECT_EQ(mark_byte & 0xC0, taken_off ? 0xC0 : 0x40) << k;
        EXPECT_EQ(u8_at(p, 563), 1) << k;
        EXPECT_EQ(u8_at(p, 564), 0) << k;
        EXPECT_EQ(u8_at(p, 814), 6) << k;
        EXPECT_EQ(u8_at(p, 595), mark) << k;
        if (k == 12) {
            EXPECT_EQ(mark, 11);
            EXPECT_EQ(u8_at(p, 715), 96);
            EXPECT_EQ(u8_at(p, 540), 6);
            EXPECT_EQ(u8_at(p, 553), 6);
            EXPECT_EQ(u8_at(p, 562), 6);
        } else {
            EXPECT_GE(mark, 5) << k;
            EXPECT_LE(mark, 9) << k;
            EXPECT_EQ(u8_at(p, 715), 0) << k;
        }
    }
    for (std::uint32_t i = 0; i < 3; ++i) {
        const Player& p = w.players[player_id(0, bench[i])];
        if (i < subs) {
            EXPECT_EQ(u8_at(p, 761) & 0xC0, 0x80) << i;
            EXPECT_EQ(u8_at(p, 564), 1) << i;
            EXPECT_EQ(u8_at(p, 814), 6) << i;
        } else {
            EXPECT_EQ(u8_at(p, 761), 0) << i;
            EXPECT_EQ(u8_at(p, 814), 0) << i;
        }
    }
    const Player& injured = w.players[player_id(0, 14)];
    EXPECT_EQ(u8_at(injured, 814), 0);
    EXPECT_EQ(u8_at(injured, 761), 0);
    EXPECT_EQ(u8_at(injured, 715), 0);

    // Cards of everybody who took part, against the card bits of his mark: a yellow card counts,
    // and bans (two matches, one left after the run-down) only at club 2's fourth; yellow-red and
    // red always ban.
    std::array<int, 4> cards{};
    int club2_yellows = 0;
    std::size_t participants = 0;
    for (int c = 0; c < 4; ++c) {
        for (int k = 0; k < kSquad; ++k) {
            const Player& p = w.players[player_id(c, k)];
            const Player& was = before.players[player_id(c, k)];
            const std::uint8_t mark_byte = u8_at(p, 761);
            if ((mark_byte & 0xC0) == 0) continue;
            ++participants;
            const int card = mark_byte & 3;
            ++cards[static_cast<std::size_t>(card)];
            club2_yellows += c == 2 && card == 1;
            const bool banned = card >= 2 || (card == 1 && c == 2);
            EXPECT_EQ(u8_at(p, 521), (u8_at(was, 521) & 0xC0) | (banned ? 1 : 0)) << c << " " << k;
            EXPECT_EQ(u8_at(p, 524), u8_at(was, 524) + (card == 1 ? 1 : 0));
            EXPECT_EQ(u8_at(p, 526), card == 2 ? 1 : 0);
            EXPECT_EQ(u8_at(p, 525), card == 3 ? 1 : 0);
        }
    }
    EXPECT_GE(cards[1], 1);
    EXPECT_GE(club2_yellows, 1);
    EXPECT_GE(cards[2] + cards[3], 1);
    // One mark draw and one to three card draws per participant.
    std::size_t mark_draws = 0, first_card_draws = 0;
    for (const DrawEntry& e : draws) {
        mark_draws += e.n == 5;
        first_card_draws += e.n == 110;
    }
    EXPECT_EQ(first_card_draws, participants);
    EXPECT_EQ(mark_draws, participants);

    // The human's planner entry of the day.
    const Planner::Entry e = w.second_planners[0].entry(static_cast<int>(kDay));
    EXPECT_EQ(e[16], 6);
    EXPECT_EQ(e[17], first >> 8 & 0xFF);
    EXPECT_EQ(e[20], 0x20);

    // Table places after match day 1 and the clubs' table figures.
    const auto rows = statistics::league_table(w, LeagueBlock{league_bytes(w)}, statistics::kFullTable, true);
    ASSERT_EQ(rows.size(), 4u);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const Team& t = w.teams[kFirstTeam + rows[k].team];
        EXPECT_EQ(league_bytes(w)[178 + 46 * rows[k].index], k + 1);
        EXPECT_EQ(u8_at(t, 274), k + 1);
        EXPECT_EQ(u8_at(t, 180), rows[k].wins);
        EXPECT_EQ(u8_at(t, 181), rows[k].draws);
        EXPECT_EQ(u8_at(t, 182), rows[k].losses);
        EXPECT_EQ(u8_at(t, 202), rows[k].goals_for);
        EXPECT_EQ(u8_at(t, 203), rows[k].goals_against);
    }
}

// Equal strengths keep the list's order: of level bench players the earlier in the squad comes
// on first, of level outfield players the earlier in the eleven goes off first. The keeper never
// goes off, however weak.
TEST(LeagueMatchday, SubstitutionsKeepListOrderAmongEqualsAndSpareTheKeeper) {
    DayFixture fx;
    const auto set_strength = [&](int k, std::uint8_t s) { put_u8(fx.b.players[player_id(0, k)], 508, s); };
    set_strength(0, 2);  // the only keeper, weaker than everybody he plays with
    set_strength(1, 3);  // level with player 2 on the bench
    for (int k = 3; k <= 5; ++k) set_strength(k, 4);  // the eleven's three weakest, level
    // A seed that draws a single substitution (club 0's is the round's first draw below 3), so
    // that the order among the level players shows.
    World w;
    std::uint32_t subs = 0;
    for (std::uint64_t seed = 1; seed <= 64 && subs != 1; ++seed) {
        w = fx.world();
        GameRng rng = GameRng::from_seed(seed);
        testdraws::Recording rec;
        DrawLog::take();
        play(w, kNation, 0, rng);
        const auto draws = DrawLog::take();
        const auto substitutions = std::find_if(draws.begin(), draws.end(), [](const DrawEntry& e) { return e.n == 3; });
        ASSERT_NE(substitutions, draws.end());
        subs = 1 + substitutions->result;
    }
    ASSERT_EQ(subs, 1u);

    const auto part = [&](int k) { return u8_at(w.players[player_id(0, k)], 761) & 0xC0; };
    const std::array<int, 3> off{3, 4, 5};
    const std::array<int, 3> on{1, 2, 13};
    for (std::uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(part(off[i]), i < subs ? 0xC0 : 0x40) << off[i];
        EXPECT_EQ(part(on[i]), i < subs ? 0x80 : 0x00) << on[i];
    }
    EXPECT_EQ(part(0), 0x40);
}

TEST(LeagueMatchday, BlockOf71BytesPlaysNothingAndWritesNothing) {
    DayFixture fx;
    fx.league.bytes.resize(71);
    World w = fx.world();
    const std::vector<std::uint8_t> bytes(league_bytes(w).begin(), league_bytes(w).end());
    GameRng rng = GameRng::from_seed(3);
    testdraws::Recording rec;
    play(w, kNation, 0, rng);
    // The block itself is left alone: no played count, no total, no places, no results.
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), league_bytes(w).begin(), league_bytes(w).end()));
    // Its pairings lie past its end: no match is played, nothing is drawn.
    EXPECT_TRUE(DrawLog::take().empty());
    EXPECT_EQ(u8_at(w.teams[kFirstTeam], 576), 0);
    EXPECT_EQ(u8_at(w.teams[kFirstTeam], 577), 0);
    EXPECT_EQ(u8_at(w.players[player_id(0, 0)], 761), 0xFF);
}

// A short block is met again on every match day of its league: the warning comes once.
TEST(LeagueMatchday, AShortBlockWarnsOnceHoweverOftenItIsPlayed) {
    DayFixture fx;
    fx.league.bytes.resize(71);
    World w = fx.world();
    const testkit::LogLines log("qz_core::matches");
    GameRng rng = GameRng::from_seed(3);
    for (int day = 0; day < 3; ++day) play(w, kNation, 0, rng);
    EXPECT_EQ(log.count("a league block holds"), 1u);
}

TEST(LeagueMatchday, PlayedAbove45KeepsThePerMatchdayBytes) {
    DayFixture fx;
    fx.league.matchday_count(60).played(46);
    fx.league.pair(46, 0, 0, 1).pair(46, 1, 2, 3);
    World w = fx.world();
    const std::vector<std::uint8_t> bytes(league_bytes(w).begin(), league_bytes(w).end());
    GameRng rng = GameRng::from_seed(5);
    play(w, kNation, 0, rng);
    const auto lb = league_bytes(w);
    EXPECT_EQ(le::i16(lb.data() + 70), 47);
    EXPECT_EQ(le::u32(lb.data() + 6476 + 4 * 46), 25000u);
    // No table place bytes: 178 + 46 s + 46 would be the next slot's first byte.
    EXPECT_TRUE(std::equal(bytes.begin() + 178, bytes.begin() + 178 + 46 * 24, lb.begin() + 178));
    const auto rows = statistics::league_table(w, LeagueBlock{lb}, statistics::kFullTable, true);
    for (std::size_t k = 0; k < rows.size(); ++k) EXPECT_EQ(u8_at(w.teams[kFirstTeam + rows[k].team], 274), k + 1);
    for (int k = 0; k < kSquad; ++k) {
        // Index 46 of the goals list would be the first mark byte, index 46 of the marks the
        // byte after the list.
        const Player& p = w.players[player_id(0, k)];
        EXPECT_EQ(u8_at(p, 715), 0xFF) << k;
        EXPECT_EQ(u8_at(p, 761), 0xFF) << k;
        EXPECT_EQ(u8_at(p, 807), 0) << k;
    }
    EXPECT_EQ(u8_at(w.players[player_id(0, 12)], 540), 6);
}

TEST(LeagueMatchday, MissingBlockChangesNothing) {
    DayFixture fx;
    World w = fx.world();
    const QtxSave before = w.to_save();
    GameRng rng = GameRng::from_seed(5);
    testdraws::Recording rec;
    play(w, kNation, 1, rng);  // no block for level 1
    play(w, 200, 0, rng);      // no such country
    EXPECT_TRUE(DrawLog::take().empty());
    EXPECT_TRUE(w.to_save().blocks == before.blocks);
}

TEST(LeagueMatchday, ClubsWithoutTeamsPlayAsDefaultsWithNobody) {
    DayFixture fx;
    fx.league.club(1, 3000).club(3, 3001);  // past the Team records
    World w = fx.world();
    GameRng rng = GameRng::from_seed(9);
    testdraws::Recording rec;
    play(w, kNation, 0, rng);
    const auto draws = DrawLog::take();
    // Club 0 still scores six; club 2's side alone plays in the second match.
    EXPECT_EQ(le::u32(league_bytes(w).data() + fx.league.cell_offset(0, 0)) & 0xFF, 6u);
    EXPECT_EQ(u8_at(w.teams[kFirstTeam], 576), 1);
    EXPECT_EQ(u8_at(w.players[player_id(2, 1)], 563), 1);
    std::size_t substitution_draws = 0;
    for (const DrawEntry& e : draws) substitution_draws += e.n == 3;
    EXPECT_EQ(substitution_draws, 4u);  // one per side, with or without a squad
}

TEST(LeagueMatchday, FullSizeWorldTwiceFromOneSeed) {
    const testkit::FullSizeWorld& full = testkit::full_size_world();
    World start = full.builder.world();
    for (Team& t : start.teams) put_i32(t, 888, 18000);
    auto run = [&](std::vector<DrawEntry>& draws) {
        World w = start;
        GameRng rng = GameRng::from_seed(1998);
        testdraws::Recording rec;
        for (const auto& c : testkit::kFullSizeCountries) {
            for (std::uint8_t level = 0; level < c.levels; ++level) play(w, c.nation, level, rng);
        }
        draws = DrawLog::take();
        return w.to_save();
    };
    std::vector<DrawEntry> a, b;
    const QtxSave first = run(a);
    const QtxSave second = run(b);
    EXPECT_TRUE(first.blocks == second.blocks);
    EXPECT_EQ(a, b);
    EXPECT_GT(a.size(), 1000u);
    EXPECT_FALSE(first.blocks == start.to_save().blocks);
}

// A forged block of a megabyte: counts at their largest, every pairing and club byte set.
TEST(LeagueMatchday, ForgedMegabyteBlockIsCheap) {
    DayFixture fx;
    fx.league.bytes.assign(1 << 20, 0x17);
    le::put_u16(&fx.league.bytes[48], 0x7FFF);
    le::put_u16(&fx.league.bytes[50], 0x7FFF);
    le::put_u16(&fx.league.bytes[70], 0x7FFE);
    World w = fx.world();
    GameRng rng = GameRng::from_seed(1);
    testdraws::Recording rec;
    play(w, kNation, 0, rng);
    // The work is the pairings of the match day, a few dozen draws each at most: the held team
    // count gives 16,383 of them, however far the block goes on.
    EXPECT_LE(DrawLog::take().size(), 64u * 16'383u);
    EXPECT_EQ(le::i16(league_bytes(w).data() + 70), 0x7FFF);
}

// A block of the usual size whose team count says 32,767: its pairings would run through the
// other days' rows, the results and past the block's end. Only the twelve pairs of the day's row
// are played.
TEST(LeagueMatchday, PairingsPastTheDaysRowAreNotPlayed) {
    DayFixture fx;
    fx.league.bytes.assign(6792, 0);
    le::put_u16(&fx.league.bytes[48], 0x7FFF);
    le::put_u16(&fx.league.bytes[50], 2);
    World w = fx.world();
    const LeagueBlock block{league_bytes(w)};
    EXPECT_EQ(block.next_matchday_fixtures().size(), 12u);
    GameRng rng = GameRng::from_seed(1);
    testdraws::Recording rec;
    std::vector<GateCall> calls;
    play(w, kNation, 0, rng, &calls);
    // The work is the day's twelve pairs, each played once with a hundred-odd draws at most.
    EXPECT_EQ(calls.size(), 12u);
    EXPECT_LE(DrawLog::take().size(), 128u * calls.size());
    EXPECT_EQ(le::i16(league_bytes(w).data() + 70), 1);
}

// A team count past the 24 slots: every reader of a day's row takes its twelve pairs, not the
// pairs of the next day's row, and the match day says so once however often it plays.
TEST(LeagueMatchday, ATeamCountPastTheSlotsReadsTheRowsTwelvePairsAndWarnsOnce) {
    DayFixture fx;
    fx.league.bytes.assign(6792, 0);
    le::put_u16(&fx.league.bytes[48], 0x7FFF);
    le::put_u16(&fx.league.bytes[50], 4);
    fx.league.bytes[1338 + 24] = 3;  // match day 2's first pair: slot 3 against slot 4
    fx.league.bytes[1338 + 25] = 4;
    World w = fx.world();
    const LeagueBlock block{league_bytes(w)};
    EXPECT_EQ(block.pairings(0).size(), 12u);
    EXPECT_EQ(block.matchday_results(0).size(), 12u);
    EXPECT_EQ(block.next_matchday_fixtures().size(), 12u);
    EXPECT_FALSE(block.fixture_of_team(1, 3).has_value());
    ASSERT_TRUE(block.fixture_of_team(2, 3).has_value());
    EXPECT_EQ(block.fixture_of_team(2, 3)->away, 4);

    const testkit::LogLines log("qz_core::matches");
    GameRng rng = GameRng::from_seed(1);
    play(w, kNation, 0, rng);
    play(w, kNation, 0, rng);
    EXPECT_EQ(le::i16(league_bytes(w).data() + 70), 2);
    std::size_t warnings = 0;
    for (const std::string& line : log.lines()) warnings += line.find("team count") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1u);
}

}  // namespace
}  // namespace qz
