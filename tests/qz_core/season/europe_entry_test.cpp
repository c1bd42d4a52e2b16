/*
 * Checks how clubs are entered into six European competitions and how the European season is then
 * started. The Europe fixture builds a world with one simulated country and 36 nations known only
 * by ranking rows; a test changes its builder, calls world() and runs enter_clubs or
 * prepare_season. Both steps work on one byte block that holds the entry counts, entry lists and
 * pairings, so the tests read results from it by offset. Logged random draws are compared too,
 * since an extra or missing draw would shift the later ones. Blocks that are too short or
 * inconsistent get tests of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

#include "qz_core/season/europe_entry.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_core/world/cup_draw.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_files/le.hpp"
#include "support/season_fixture.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace europe_entry_tests {

using testkit::put_u16;
using testkit::put_u8;
namespace rd = block_read;

using Entry = std::pair<int, int>;  // nation, club
// The count of a competition is a u16 at kCountAt, and its entries of 4 bytes start at kEntriesAt:
// nation in byte 0, club as i16 in byte 2. The lists lie back to back, so competition 4 has room
// for (1178 - 1082) / 4 = 24 entries.
constexpr std::array<std::size_t, 6> kCountAt{0, 2, 4, 6, 14, 16};
constexpr std::array<std::size_t, 6> kEntriesAt{18, 146, 274, 690, 1082, 1178};
const std::string kEurope = single_block_name(0x8e7c88);
const std::string kHolders = single_block_name(0xae6dd4);

std::vector<Entry> entries(const std::vector<std::uint8_t>& e, std::size_t comp) {
    std::vector<Entry> out;
    for (std::uint64_t i = 0; i < rd::u16(e, kCountAt[comp]); ++i) {
        const std::uint64_t at = kEntriesAt[comp] + 4 * i;
        out.emplace_back(rd::u8(e, at), rd::i16(e, at + 2));
    }
    return out;
}

// Despite its name it switches recording on for its scope; the destructor switches it off even
// when an ASSERT leaves the test early, so later tests do not record.
struct LogOff {
    LogOff() { DrawLog::set_recording(true); }
    ~LogOff() { DrawLog::set_recording(false); }
};
std::vector<std::uint32_t> bounds() {
    std::vector<std::uint32_t> out;
    for (const auto& d : DrawLog::take()) out.push_back(d.n);
    return out;
}

// The simulated main country 3 heads the ranking; nations 20..55 follow, known by ranking rows
// whose values put clubs 0..7 in order. Country 3's final table is clubs 0..7, its cup was won
// by club 8 over club 9.
struct Europe {
    testkit::WorldBuilder b;
    testkit::StatsCountry main{.country = 3, .first_team = 10, .clubs = 18, .block_base = 20, .levels = 1};
    std::vector<std::uint8_t> rows = std::vector<std::uint8_t>(12 * 117);
    std::vector<std::uint8_t> country = testkit::country_block();

    Europe() {
        main.set_up(b);
        main.place(b, 0, std::vector<std::uint16_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17});
        for (int k = 0; k < main.clubs; ++k) put_u8(main.team(b, k), 285, 1);
        // In the u16 at 240, 0x1000 marks the cup winner and 0x2000 the beaten finalist. The row
        // checks in the ranking order test read them back as clubs 8 and 9.
        put_u16(main.team(b, 8), 240, 0x1000);
        put_u16(main.team(b, 9), 240, 0x2000);
        // Offset 64 holds the season number. Two is the ordinary case; tests of the first season
        // set it to 1 before calling world().
        put_u16(b.globals, 64, 2);
        std::vector<int> ranked{3};
        for (int n = 20; n < 56; ++n) {
            ranked.push_back(n);
            put_u8(b.countries, 1654 + static_cast<std::size_t>(n), 2);
            put_u8(b.countries, static_cast<std::size_t>(n), 1);
            testkit::put_i16(b.countries, 718 + 2 * static_cast<std::size_t>(n), 8);
            // Byte 2 switches ordering by value on. The eight values fall from 200 to 130, so club
            // 0 counts as champion and club 1 as runner-up of each ranking nation.
            rows[static_cast<std::size_t>(12 * n + 2)] = 1;
            for (int k = 0; k < 8; ++k) rows[static_cast<std::size_t>(12 * n + 4 + k)] = static_cast<std::uint8_t>(200 - 10 * k);
        }
        for (std::size_t r = 0; r < ranked.size(); ++r) {
            put_u16(b.globals, 1568 + 36 * r, static_cast<std::uint16_t>(ranked[r]));
            // The ranking values fall by one per place, so country 3 with 100 leads and nation 20
            // follows with 99.
            b.globals.put_at<float>(static_cast<std::int64_t>(1568 + 36 * r + 16), 100.0f - static_cast<float>(r), "test");
        }
        le::put_u16(&country[34], 18);
        for (std::size_t k = 0; k < 8; ++k) country[38 + k] = static_cast<std::uint8_t>(k);
        // Byte 20 names the nation and byte 21 the club. The entry with 99 must not count: the
        // opponent's draw is expected to have bound 2, not 3. The index taken from the block count
        // keeps the three names apart.
        for (const int listed : {4, 99, 7}) {
            std::vector<std::uint8_t> club(22);
            club[20] = static_cast<std::uint8_t>(listed);
            club[21] = 5;
            b.blocks.push_back({group_block_name(0x1a28dd8, b.blocks.size()), club});
        }
    }
    // Call it once per fixture, after all changes to b, because it adds its blocks on each call.
    // The 0xee filling exposes counts that enter_clubs fails to reset. The full size 3218 is 1814
    // plus 117 nation rows of 12 bytes; a smaller size cuts the block short.
    World world(std::size_t europe_size = 3218) {
        b.blocks.push_back({main.league_name(0), testkit::ordered_league(3, std::vector<std::uint16_t>{0, 1, 2, 3}, 0, 1).bytes});
        b.blocks.push_back({single_block_name(0xb9f8f8), rows});
        b.blocks.push_back({testkit::country_block_name(0), country});
        b.blocks.push_back({kEurope, std::vector<std::uint8_t>(europe_size, 0xee)});
        return b.world();
    }
};

TEST(EuropeEntry, RankingRowOrdersByValueOrKeepsClubOrder) {
    testkit::WorldBuilder b;
    std::vector<std::uint8_t> rows(12 * 3);
    const std::array<std::uint8_t, 8> values{5, 9, 9, 1, 0, 7, 9, 2};
    for (std::size_t k = 0; k < 8; ++k) rows[12 * 2 + 4 + k] = values[k];
    b.blocks.push_back({single_block_name(0xb9f8f8), rows});
    World w = b.world();
    const auto clubs = [&](std::uint16_t n) {
        std::vector<int> out;
        for (const auto& p : europe_entry::ranking_row(w, n)) out.push_back(p.club);
        return out;
    };
    EXPECT_EQ(clubs(2), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    w.block(single_block_name(0xb9f8f8))->at(12 * 2 + 2) = 1;
    // Falling values with ties kept in club order: clubs 1, 2 and 6 share 9, then come 7, 5, 2, 1
    // and 0.
    EXPECT_EQ(clubs(2), (std::vector<int>{1, 2, 6, 5, 0, 7, 3, 4}));
    // Row 3 would start at byte 36, which is the end of the block, so the result is empty.
    EXPECT_TRUE(clubs(3).empty());
}

TEST(EuropeEntry, EnterTeamRefusesFullsAndIneligibles) {
    Europe f;
    put_u8(f.main.team(f.b, 4), 285, 0);
    World w = f.world();
    std::vector<std::uint8_t> e(3218);
    le::put_u16(&e[8], 1);  // competition 2 holds one
    struct Case {
        std::size_t comp;
        int nation;
        int club;
        int result;
    };
    // The cases run in turn on the same entries, so their order matters: club 1 of nation 20 is
    // refused in competition 1 because the case before entered it in competition 0. Results are 0
    // for entered, 1 for a full competition or a missing licence, and -1 for a club that is
    // invalid or already entered.
    const std::vector<Case> cases{
        {0, 0, 1, -1},   // no nation
        {0, 20, -1, -1}, // no club
        {0, 20, 8, -1},  // past the nation's clubs
        {0, 20, 1, 0},
        {1, 20, 1, -1},  // entered already, in another competition
        {2, 21, 0, 0},
        {2, 22, 0, 1},   // competition 2 is full at the u16 at 8
        {4, 3, 4, 1},    // simulated, no European licence
        {5, 3, 5, 0},
        {4, 21, 3, 0},   // not simulated: no licence needed
        {0, 200, 1, -1}, // no country tables
    };
    for (const Case& c : cases) {
        EXPECT_EQ(europe_entry::enter_team(w, e, c.comp, static_cast<std::uint8_t>(c.nation),
                                           static_cast<std::int16_t>(c.club)),
                  c.result)
            << c.comp << " " << c.nation << " " << c.club;
    }
    EXPECT_EQ(entries(e, 0), (std::vector<Entry>{{20, 1}}));
    EXPECT_EQ(entries(e, 2), (std::vector<Entry>{{21, 0}}));
    // The refused club of nation 22 must not raise the count either.
    EXPECT_EQ(rd::u16(e, 4), 1);
}

TEST(EuropeEntry, FillsCompetitionsInRankingOrder) {
    Europe f;
    World w = f.world();
    GameRng rng = GameRng::from_seed(7);
    LogOff log;
    europe_entry::enter_clubs(w, rng);
    const auto& e = *w.block(kEurope);

    // One draw for the foreign opponent among the two listed clubs, one per ranking nation.
    std::vector<std::uint32_t> expected{2};
    // Nations 20 to 55 make 36 draws; country 3 adds none, as its cup result comes from the team
    // flags.
    expected.insert(expected.end(), 36, 6);
    EXPECT_EQ(bounds(), expected);

    // Runners-up of the first six nations, then champions in ranking order up to sixteen.
    std::vector<Entry> comp0{{3, 1}, {20, 1}, {21, 1}, {22, 1}, {23, 1}, {24, 1}};
    // Six runners-up leave ten of the sixteen places, so the champions stop at nation 28.
    for (const int n : {3, 20, 21, 22, 23, 24, 25, 26, 27, 28}) comp0.emplace_back(n, 0);
    EXPECT_EQ(entries(e, 0), comp0);
    EXPECT_EQ(entries(e, 1).size(), 32u);
    EXPECT_EQ(rd::u16(e, 8), 36);
    const auto comp2 = entries(e, 2);
    EXPECT_EQ(comp2.size(), 36u);
    // Country 3's cup winner enters; nation 20's winner is one of its places already, so its
    // finalist (club 6) enters instead.
    EXPECT_NE(std::find(comp2.begin(), comp2.end(), Entry{3, 8}), comp2.end());
    EXPECT_NE(std::find(comp2.begin(), comp2.end(), Entry{20, 6}), comp2.end());
    EXPECT_EQ(rd::u16(e, 16), 12);
    EXPECT_EQ(rd::u16(e, 14), 24);

    // Rows: country 3's from its final order and cup, the ranking nations' from their rows.
    EXPECT_EQ(rd::u8(e, 1814 + 12 * 3 + 8), 8);
    EXPECT_EQ(rd::u8(e, 1814 + 12 * 3 + 9), 9);
    EXPECT_EQ(rd::u8(e, 1814 + 12 * 20 + 9), 6);
    // Nation 4 is neither simulated nor ranked, so its row starts with the empty mark 255.
    EXPECT_EQ(rd::u8(e, 1814 + 12 * 4), 255);
    // The foreign opponent: listed club of nation 4 or 7, club 5.
    EXPECT_TRUE(e[1804] == 4 || e[1804] == 7);
    EXPECT_EQ(e[1806], 5);
    // Title holders absent: the main country and nation 6 stand in.
    EXPECT_EQ(e[1786], 3);
    EXPECT_EQ(e[1790], 6);

    // Country 3's block lists its clubs per pair of competitions.
    const auto& cb = *w.block(testkit::country_block_name(0));
    // The u16 counts stand at 428, 430 and 432, and the first club list starts at 436, so its
    // fourth club is at 436 + 2 * 3 = 442.
    EXPECT_EQ(rd::u16(cb, 428), 4);  // clubs 0, 1 (competition 0), 2, 3 (competition 1)
    EXPECT_EQ(rd::u16(cb, 436), 0);
    EXPECT_EQ(rd::u16(cb, 442), 3);
    EXPECT_EQ(rd::u16(cb, 430), 0);
    EXPECT_GE(rd::u16(cb, 432), 3);  // places 5, 6 and the cup winner
}

TEST(EuropeEntry, FirstSeasonFillsCompetitionTwoToThirtyNine) {
    Europe f;
    put_u16(f.b.globals, 64, 1);
    World w = f.world();
    GameRng rng = GameRng::from_seed(7);
    europe_entry::enter_clubs(w, rng);
    // The limit at offset 8 is 39 here instead of 36, and the count at offset 4 must reach it.
    EXPECT_EQ(rd::u16(*w.block(kEurope), 8), 39);
    EXPECT_EQ(rd::u16(*w.block(kEurope), 4), 39);
}

TEST(EuropeEntry, RunnerUpAlreadyTitleHolderLeavesHisPlaceEmpty) {
    Europe f;
    std::vector<std::uint8_t> holders(12);
    // A title holder is stored like an entry: nation in byte 0, club in byte 2. The remaining zero
    // bytes name no nation.
    holders[0] = 20;
    holders[2] = 1;  // nation 20's runner-up
    f.b.blocks.push_back({kHolders, holders});
    World w = f.world();
    GameRng rng = GameRng::from_seed(7);
    europe_entry::enter_clubs(w, rng);
    // The holder goes in first and nation 20 is then skipped among the runners-up. Neither its
    // third club nor nation 25's runner-up moves up: one holder, five runners-up and ten champions
    // still make sixteen.
    std::vector<Entry> comp0{{20, 1}, {3, 1}, {21, 1}, {22, 1}, {23, 1}, {24, 1}};
    for (const int n : {3, 20, 21, 22, 23, 24, 25, 26, 27, 28}) comp0.emplace_back(n, 0);
    EXPECT_EQ(entries(*w.block(kEurope), 0), comp0);
}

TEST(EuropeEntry, ClubsWithoutLicenceStayOutOfTheLastTwo) {
    // The run with licences shows that country 3 does reach competitions 4 and 5, so its absence
    // in the other run comes from the licence alone.
    for (const std::uint8_t licence : {1, 0}) {
        Europe f;
        for (int k = 0; k < f.main.clubs; ++k) put_u8(f.main.team(f.b, k), 285, licence);
        World w = f.world();
        GameRng rng = GameRng::from_seed(7);
        europe_entry::enter_clubs(w, rng);
        std::size_t of_country = 0;
        for (const std::size_t comp : {4u, 5u}) {
            for (const auto& [n, k] : entries(*w.block(kEurope), comp)) of_country += n == 3 ? 1 : 0;
        }
        EXPECT_EQ(of_country > 0, licence == 1);
    }
}

TEST(EuropeEntry, ForeignOpponentIsAChampionOfTheNamedNation) {
    Europe f;
    // Nation 7 gets four clubs whose teams start at 200, so team 202 is its club 2. The value at
    // 1980 names the nation, which replaces the draw among the listed clubs.
    testkit::put_i16(f.b.countries, 718 + 2 * 7, 4);
    testkit::put_i16(f.b.countries, 952 + 2 * 7, 200);
    put_u16(f.b.teams[202], 240, 1);  // its club 2 is champion
    testkit::put_i16(f.b.countries, 1980, 7);
    World w = f.world();
    GameRng rng = GameRng::from_seed(7);
    LogOff log;
    europe_entry::enter_clubs(w, rng);
    EXPECT_EQ(w.block(kEurope)->at(1804), 7);
    EXPECT_EQ(w.block(kEurope)->at(1806), 2);
    EXPECT_EQ(bounds().size(), 36u);  // no draw for the opponent
}

TEST(EuropeEntry, ShortTitleHolderBlockSkipsTheEntry) {
    Europe f;
    // One byte short of the 12 the holders need; the whole entry must then stop before it draws or
    // writes anything.
    f.b.blocks.push_back({kHolders, std::vector<std::uint8_t>(11, 1)});
    World w = f.world();
    const auto before = *w.block(kEurope);
    GameRng rng = GameRng::from_seed(7);
    LogOff log;
    europe_entry::enter_clubs(w, rng);
    EXPECT_EQ(*w.block(kEurope), before);
    EXPECT_TRUE(bounds().empty());
}

TEST(EuropeEntry, ShortEuropeanBlockIsWrittenOnlyInside) {
    // The sizes end in different places: before the counts, inside the first list, inside the list
    // of competition 3, just before the holder at 1790, between the opponent's nation and club,
    // and inside the nation rows.
    for (const std::size_t size : {0u, 20u, 1000u, 1790u, 1805u, 2000u}) {
        Europe f;
        World w = f.world(size);
        GameRng rng = GameRng::from_seed(7);
        europe_entry::enter_clubs(w, rng);
        EXPECT_EQ(w.block(kEurope)->size(), size);
    }
}

// Entries for the season start: competition 0 holds (3, 1), (3, 200) and (20, 0); competition 4
// holds 24 clubs of nation 21; competition 1 32 clubs of nation 22.
std::vector<std::uint8_t> season_entries() {
    std::vector<std::uint8_t> e(3218);
    // Appends at the current count and then raises it, so the list and its count stay in step.
    const auto add = [&e](std::size_t comp, int nation, int club) {
        const std::uint16_t n = rd::u16(e, kCountAt[comp]);
        e[kEntriesAt[comp] + 4 * n] = static_cast<std::uint8_t>(nation);
        le::put_u16(&e[kEntriesAt[comp] + 4 * n + 2], static_cast<std::uint16_t>(club));
        le::put_u16(&e[kCountAt[comp]], static_cast<std::uint16_t>(n + 1));
    };
    add(0, 3, 1);
    add(0, 3, 200);
    add(0, 20, 0);
    for (int i = 0; i < 24; ++i) add(4, 21, i);
    for (int i = 0; i < 32; ++i) add(1, 22, i);
    return e;
}

TEST(EuropeSeasonStart, MarksEnteredClubsAndDrawsFirstRounds) {
    for (const std::uint16_t season : {1, 2}) {
        Europe f;
        // Country 3 is set up again with 210 clubs, so that club 200 falls on a team of its own,
        // 10 + 200 = 210.
        testkit::StatsCountry big{.country = 3, .first_team = 10, .clubs = 210, .block_base = 20, .levels = 1};
        big.set_up(f.b);
        put_u16(f.b.globals, 64, season);
        put_u16(f.main.team(f.b, 1), 240, 0x0180);
        f.b.blocks.push_back({single_block_name(0x8e91e0), std::vector<std::uint8_t>(4000, 0xee)});
        f.b.blocks.push_back({single_block_name(0x8e8940), std::vector<std::uint8_t>(32, 0xee)});
        World w = f.world();
        *w.block(kEurope) = season_entries();
        GameRng rng = GameRng::from_seed(11);
        LogOff log;
        europe_entry::prepare_season(w, rng);
        const auto draws = DrawLog::take();
        // The earlier bits 0x0180 stay and 0x4040 is added.
        EXPECT_EQ(w.teams[11].get_at<records::U16>(240, "t"), 0x41c0);
        // Club 200 gets no mark on its team, yet it still counts as one of the two entries of
        // nation 3 below.
        EXPECT_EQ(w.teams[210].get_at<records::U16>(240, "t"), 0);  // club 200
        EXPECT_EQ(w.globals.get_at<records::U8>(286 + 3, "t"), 2);
        EXPECT_EQ(w.globals.get_at<records::U8>(286 + 20, "t"), 1);
        EXPECT_EQ(w.globals.get_at<records::U8>(286 + 21, "t"), 0);  // competition 4 is not counted
        EXPECT_EQ(w.globals.get_at<records::U8>(286 + 22, "t"), 32);
        const auto& state = *w.block(single_block_name(0x8e91e0));
        EXPECT_EQ(rd::u32(state, 3876), 1u);
        EXPECT_EQ(rd::u32(state, 3896), 166u);
        EXPECT_EQ(rd::u8(state, 3908), 3);  // the main league's rules, kept
        EXPECT_EQ(rd::u32(*w.block(single_block_name(0x8e8940)), 28), 152u);
        // Record i: a club of the second half against club i of competition 1.
        for (std::uint64_t i = 0; i < 16; ++i) {
            // A record of 14 bytes begins with two entries of 4 bytes, so the clubs are at 2 and
            // 6. Clubs 0 to 15 keep their order and only the opponents from 16 up are drawn.
            EXPECT_EQ(rd::i16(state, 14 * i + 6), static_cast<std::int16_t>(i));
            EXPECT_GE(rd::i16(state, 14 * i + 2), 16);
        }
        const auto& e = *w.block(kEurope);
        if (season == 1) {
            // The entries put in by the test are zero here, so a zero shows that no pairing of
            // competition 4 was written in the first season.
            EXPECT_EQ(rd::u32(e, 1226), 0u);
        } else {
            std::vector<int> paired;
            for (std::uint64_t i = 0; i < 12; ++i) {
                paired.push_back(rd::i16(e, 1226 + 14 * i + 2));
                paired.push_back(rd::i16(e, 1230 + 14 * i + 2));
            }
            std::sort(paired.begin(), paired.end());
            std::vector<int> all(24);
            std::iota(all.begin(), all.end(), 0);
            // Sorted, the 12 pairs must give 0 to 23, so each of the 24 clubs plays exactly once.
            EXPECT_EQ(paired, all);
        }
        // The draws: 24 places (from the second season), then 16.
        GameRng again = GameRng::from_seed(11);
        DrawLog::set_recording(true);
        // Replaying with the same seed works only in this order, as both shuffles take their
        // numbers from one generator.
        if (season >= 2) (void)cup_draw::random_order(24, again);
        (void)cup_draw::random_order(16, again);
        const auto expected = DrawLog::take();
        ASSERT_EQ(draws.size(), expected.size());
        for (std::size_t i = 0; i < draws.size(); ++i) EXPECT_EQ(draws[i].result, expected[i].result);
    }
}

TEST(EuropeSeasonStart, EntriesOutsideTheBlockSkipTheStart) {
    Europe f;
    World w = f.world();
    auto e = season_entries();
    // The list would end at 1082 + 4 * 5000 = 21082, far beyond 3218.
    le::put_u16(&e[14], 5000);  // competition 4 claims entries far past the block's end
    *w.block(kEurope) = e;
    // This is the entry count of nation 14 (286 + 14). It must still be 9 afterwards, which shows
    // that the check comes before the counts are touched.
    put_u8(w.globals, 300, 9);
    GameRng rng = GameRng::from_seed(11);
    LogOff log;
    europe_entry::prepare_season(w, rng);
    EXPECT_EQ(*w.block(kEurope), e);
    EXPECT_EQ(w.globals.get_at<records::U8>(300, "t"), 9);
    EXPECT_TRUE(bounds().empty());
}

}  // namespace europe_entry_tests
}  // namespace qz
