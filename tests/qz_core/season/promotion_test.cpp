#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

#include "qz_core/season/promotion.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_files/le.hpp"
#include "support/season_fixture.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace promotion_tests {

using testkit::put_i16;
using testkit::put_u16;
using testkit::put_u8;
namespace rd = block_read;

std::vector<std::uint16_t> run(int from, int count) {
    std::vector<std::uint16_t> out(static_cast<std::size_t>(count));
    std::iota(out.begin(), out.end(), static_cast<std::uint16_t>(from));
    return out;
}

std::vector<std::uint16_t> list_of(const World& w, std::size_t slot, std::size_t j) {
    const auto& b = *w.block(testkit::country_block_name(slot));
    std::vector<std::uint16_t> out;
    for (std::uint64_t i = 0; i < rd::u16(b, 466 + 2 * j); ++i) out.push_back(rd::u16(b, 486 + 8 * j + 2 * i));
    return out;
}

std::vector<std::uint16_t> pending(const World& w, const std::string& league, int n) {
    std::vector<std::uint16_t> out;
    for (int s = 0; s < n; ++s) out.push_back(rd::u16(*w.block(league), 130 + 2 * static_cast<std::uint64_t>(s)));
    return out;
}

std::vector<std::uint16_t> joined(std::vector<std::uint16_t> a, const std::vector<std::uint16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One simulated country with an 18-club top league (clubs 0..17 finish in that order) and
// clubs 18..29 without a league; every club is a club in its own right.
struct OneLevel {
    testkit::WorldBuilder b;
    testkit::StatsCountry country{.country = 3, .first_team = 10, .clubs = 30, .block_base = 20, .levels = 1};
    testkit::LeagueBlockBuilder top;
    testkit::RecordingOrder order;

    explicit OneLevel(int relegation_places) {
        country.set_up(b);
        country.place(b, 0, run(0, 18));
        for (int k = 0; k < country.clubs; ++k) put_u16(country.team(b, k), 2130, 0x80);
        top = testkit::ordered_league(country.country, run(0, 18), 0, relegation_places);
        b.blocks.push_back({testkit::country_block_name(0), testkit::country_block()});
        b.blocks.push_back({testkit::statistics_block_name(), testkit::statistics_block()});
        b.blocks.push_back({single_block_name(0xa6d348), std::vector<std::uint8_t>(128 * kTeamCount)});
        b.blocks.push_back({single_block_name(0xb06cd8), std::vector<std::uint8_t>(8 * kTeamCount)});
        b.blocks.push_back({single_block_name(0xb07558), std::vector<std::uint8_t>(10 * kTeamCount)});
    }
    void flag(int club) { put_u16(country.team(b, club), 266, 0x80); }
    World world() {
        b.blocks.push_back({country.league_name(0), top.bytes});
        return b.world();
    }
};

TEST(SeasonEndOneLevel, FlaggedBottomRowsGoDownWithOneMorePlace) {
    OneLevel f(3);
    f.flag(16);
    f.flag(17);
    World w = f.world();
    const LeagueChanges changes = promotion::season_end(w, f.order.source());

    EXPECT_EQ(changes, (LeagueChanges{{3, 0}}));
    EXPECT_EQ(f.order.asked, std::vector<std::uint32_t>{12});
    EXPECT_EQ(list_of(w, 0, 0), (std::vector<std::uint16_t>{17, 16, 15}));
    EXPECT_EQ(list_of(w, 0, 8), (std::vector<std::uint16_t>{17, 16}));
    EXPECT_EQ(list_of(w, 0, 4), (std::vector<std::uint16_t>{18, 19, 20}));
    EXPECT_EQ(pending(w, f.country.league_name(0), 18), joined(run(0, 15), {18, 19, 20}));
    // The current line-up stays until the compositions are applied.
    EXPECT_EQ(rd::u16(*w.block(f.country.league_name(0)), 82 + 2 * 17), 17);

    // Counters: club 18 up into level 0, club 17 down from level 0 (Team record 27).
    const auto& store = *w.block(testkit::statistics_block_name());
    EXPECT_EQ(rd::i16(store, 69200 + 6 * 18), 1);
    EXPECT_EQ(rd::i16(store, 72440 + 8 * 17), 1);
    EXPECT_EQ(rd::i16(*w.block(single_block_name(0xa6d348)), 128 * 28 + 12), 1);
    EXPECT_EQ(rd::i16(*w.block(single_block_name(0xb06cd8)), 8 * 28), 1);
    EXPECT_EQ(rd::i16(*w.block(single_block_name(0xb06cd8)), 8 * 28 + 2), 1);
    EXPECT_EQ(rd::i16(*w.block(single_block_name(0xb07558)), 10 * 27), 1);
    EXPECT_EQ(rd::i16(*w.block(single_block_name(0xb07558)), 10 * 27 + 2), 1);
    EXPECT_EQ(rd::i16(*w.block(single_block_name(0xb07558)), 10 * 13), 0);

    promotion::apply_league_compositions(w, changes);
    EXPECT_EQ(rd::u16(*w.block(f.country.league_name(0)), 82 + 2 * 17), 20);
}

TEST(SeasonEndOneLevel, AtMostFiveRowsAreReadAndListsKeepFour) {
    OneLevel f(8);
    World w = f.world();
    f.order.reversed = true;
    promotion::season_end(w, f.order.source());
    EXPECT_EQ(list_of(w, 0, 0), (std::vector<std::uint16_t>{17, 16, 15, 14}));
    EXPECT_EQ(list_of(w, 0, 4), (std::vector<std::uint16_t>{29, 28, 27, 26}));
    EXPECT_EQ(pending(w, f.country.league_name(0), 18), joined(run(0, 13), {29, 28, 27, 26, 25}));
    // The fifth relegated club still moves: its counter is raised.
    EXPECT_EQ(rd::i16(*w.block(testkit::statistics_block_name()), 72440 + 8 * 13), 1);
}

TEST(SeasonEndOneLevel, TooFewCandidatesLeaveTheLineUpShort) {
    OneLevel f(3);
    for (int k = 20; k < 30; ++k) put_u8(f.country.team(f.b, k), 270, 4);
    World w = f.world();
    promotion::season_end(w, f.order.source());
    EXPECT_EQ(f.order.asked, std::vector<std::uint32_t>{2});
    EXPECT_EQ(pending(w, f.country.league_name(0), 18), joined(run(0, 15), {18, 19, 0}));
}

TEST(SeasonEndOneLevel, NationWithLinkedSidesBooksOneLevelDownAndSkipsThem) {
    OneLevel f(2);
    testkit::StatsCountry n63{.country = 63, .first_team = 60, .clubs = 30, .block_base = 40, .slot = 1, .main = false};
    n63.set_up(f.b);
    n63.place(f.b, 0, run(0, 18));
    for (int k = 0; k < n63.clubs; ++k) put_u16(n63.team(f.b, k), 2130, k == 18 || k == 19 ? 0x05 : 0x80);
    f.b.blocks.push_back({n63.league_name(0), testkit::ordered_league(63, run(0, 18), 0, 2).bytes});
    f.b.blocks.push_back({testkit::country_block_name(1), testkit::country_block()});
    World w = f.world();
    const LeagueChanges changes = promotion::season_end(w, f.order.source());

    EXPECT_EQ(changes, (LeagueChanges{{3, 0}, {63, 0}}));
    EXPECT_EQ(list_of(w, 1, 0), std::vector<std::uint16_t>{});
    EXPECT_EQ(list_of(w, 1, 1), (std::vector<std::uint16_t>{17, 16}));
    EXPECT_EQ(list_of(w, 1, 4), (std::vector<std::uint16_t>{20, 21}));
    EXPECT_EQ(pending(w, n63.league_name(0), 18), joined(run(0, 16), {20, 21}));
    // Relegation counters of slot 1 at level 1.
    EXPECT_EQ(rd::i16(*w.block(testkit::statistics_block_name()), 72440 + 864 + 8 * 17 + 2), 1);
}

TEST(SeasonEndOneLevel, NationFourteenAsFurtherCountryChangesItsTopLevelOnly) {
    OneLevel f(1);
    testkit::StatsCountry n14{.country = 14, .first_team = 60, .clubs = 30, .block_base = 40, .levels = 4, .slot = 1, .main = false};
    n14.set_up(f.b);
    n14.place(f.b, 0, run(0, 6));
    n14.place(f.b, 1, run(6, 6));
    f.b.blocks.push_back({n14.league_name(0), testkit::ordered_league(14, run(0, 6), 0, 1).bytes});
    f.b.blocks.push_back({n14.league_name(1), testkit::ordered_league(14, run(6, 6), 2, 1).bytes});
    f.b.blocks.push_back({testkit::country_block_name(1), testkit::country_block()});
    World w = f.world();
    EXPECT_EQ(promotion::season_end(w, f.order.source()), (LeagueChanges{{3, 0}, {14, 0}}));
    // Its candidates are level 1's line-up, drawn in order.
    EXPECT_EQ(pending(w, n14.league_name(0), 6), (std::vector<std::uint16_t>{0, 1, 2, 3, 4, 6}));
}

TEST(SeasonEndOneLevel, MissingTableStoresEmptyListsAndNoComposition) {
    OneLevel f(3);
    for (auto& [name, bytes] : f.b.blocks) {
        if (name == testkit::country_block_name(0)) bytes[466] = 3;  // last season's count of list 0
    }
    World w = f.b.world();  // no league block
    EXPECT_TRUE(promotion::season_end(w, f.order.source()).empty());
    EXPECT_EQ(rd::u16(*w.block(testkit::country_block_name(0)), 466), 0);
    EXPECT_TRUE(f.order.asked.empty());
}

TEST(LeagueCompositions, ShortBlocksAreLeftAlone) {
    OneLevel f(3);
    f.top.bytes.resize(150);
    World w = f.world();
    const auto before = *w.block(f.country.league_name(0));
    promotion::apply_league_compositions(w, {{3, 0}, {3, 1}, {200, 0}});
    EXPECT_EQ(*w.block(f.country.league_name(0)), before);

    // Under 132 bytes the pending slots are not written, but the league is still reported.
    OneLevel g(3);
    g.top.bytes.resize(131);
    World w2 = g.world();
    const auto short_before = *w2.block(g.country.league_name(0));
    EXPECT_EQ(promotion::season_end(w2, g.order.source()), (LeagueChanges{{3, 0}}));
    EXPECT_EQ(*w2.block(g.country.league_name(0)), short_before);
}

TEST(LeagueCompositions, NextSeasonSlotsFallBackToCurrentWhilePendingAreZero) {
    OneLevel f(3);
    World w = f.world();
    EXPECT_EQ(promotion::next_season_slots(w, 3, 0), run(0, 18));
    promotion::season_end(w, f.order.source());
    EXPECT_EQ(promotion::next_season_slots(w, 3, 0), joined(run(0, 15), {18, 19, 20}));
    EXPECT_TRUE(promotion::next_season_slots(w, 3, 1).empty());
}

TEST(LeagueRanks, ShortBlockHasNoPlacesThatLeave) {
    OneLevel f(3);
    World w = f.world();
    const auto full = promotion::league_ranks(w, 3, 0);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->relegation_start, 15);
    std::vector<std::uint8_t> bytes = *w.block(f.country.league_name(0));
    bytes[80] = 30;  // more places than clubs: all of them
    EXPECT_EQ(promotion::league_ranks_of(w, bytes)->relegation_start, 0);
    bytes[81] = 0x80;  // negative: nobody
    EXPECT_EQ(promotion::league_ranks_of(w, bytes)->relegation_start, 18);
    bytes[48] = 0xff;
    bytes[49] = 0xff;  // a negative team count: no ranks
    EXPECT_FALSE(promotion::league_ranks_of(w, bytes));
}

// Nation 14 as the main country: level 0 (clubs 0..5), level 1 (6..11), the regional levels 2
// (12..17, first region) and 3 (18..23, second region); clubs 24..31 without a league, 24 and
// 25 in the first region, 26..31 in the second.
struct FourLevels {
    testkit::WorldBuilder b;
    testkit::StatsCountry country{.country = 14, .first_team = 100, .clubs = 32, .block_base = 30, .levels = 4};
    testkit::RecordingOrder order;

    FourLevels() {
        country.set_up(b);
        for (int level = 0; level < 4; ++level) country.place(b, level, run(6 * level, 6));
        for (int k = 0; k < country.clubs; ++k) {
            Team& t = country.team(b, k);
            put_u16(t, 2130, 0x80);
            put_u8(t, 2308, (k >= 18 && k < 24) || k >= 26 ? 2 : 0);
            put_i16(t, 752, static_cast<std::int16_t>(100 + k));
        }
        const std::array<std::int16_t, 8> keys{5, 50, 30, 10, 60, 20, 40, 70};  // clubs 24..31
        for (int k = 24; k < 32; ++k) put_i16(country.team(b, k), 752, keys[static_cast<std::size_t>(k - 24)]);
        const std::array<std::array<int, 2>, 4> places{{{0, 1}, {2, 4}, {2, 1}, {2, 1}}};  // up, down
        for (int level = 0; level < 4; ++level) {
            b.blocks.push_back({country.league_name(level),
                                testkit::ordered_league(14, run(6 * level, 6), places[level][0], places[level][1]).bytes});
        }
        b.blocks.push_back({testkit::country_block_name(0), testkit::country_block()});
    }
};

TEST(SeasonEndFourLevels, MovesClubsThroughAllFourLevels) {
    FourLevels f;
    World w = f.b.world();
    const LeagueChanges changes = promotion::season_end(w, f.order.source());
    EXPECT_EQ(changes, (LeagueChanges{{14, 0}, {14, 1}, {14, 2}, {14, 3}}));
    EXPECT_EQ(f.order.asked, (std::vector<std::uint32_t>{2, 6}));

    using V = std::vector<std::uint16_t>;
    EXPECT_EQ(list_of(w, 0, 0), V{5});
    EXPECT_EQ(list_of(w, 0, 1), (V{11, 10, 9, 8}));
    EXPECT_EQ(list_of(w, 0, 2), (V{17, 23}));
    EXPECT_EQ(list_of(w, 0, 3), V{});
    EXPECT_EQ(list_of(w, 0, 4), V{6});
    EXPECT_EQ(list_of(w, 0, 5), (V{12, 13, 18, 19}));
    // Leavers first, then the newcomers: two of the first region after the balancing, and the
    // first four of the second (the rest of them moves without being listed).
    EXPECT_EQ(list_of(w, 0, 6), (V{12, 13, 24, 27}));
    EXPECT_EQ(list_of(w, 0, 7), (V{18, 19, 28, 31}));

    EXPECT_EQ(pending(w, f.country.league_name(0), 6), (V{0, 1, 2, 3, 4, 6}));
    EXPECT_EQ(pending(w, f.country.league_name(1), 6), (V{5, 7, 12, 13, 18, 19}));
    // The pool sorted by region and key gives the regional levels their clubs, the last six
    // get no league; each level is then ordered by last season's rank.
    EXPECT_EQ(pending(w, f.country.league_name(2), 6), (V{8, 9, 10, 11, 24, 25}));
    EXPECT_EQ(pending(w, f.country.league_name(3), 6), (V{14, 15, 16, 27, 29, 26}));
}

TEST(SeasonEndFourLevels, BalancingTakesFourByOrderKey) {
    FourLevels f;
    World w = f.b.world();
    std::vector<std::uint16_t> x{24, 25}, y{26, 27, 28, 29, 30, 31};
    promotion::pick_four(w, y, x, true);
    EXPECT_EQ(x, (std::vector<std::uint16_t>{24, 25, 27, 29, 26, 30}));
    EXPECT_EQ(y, (std::vector<std::uint16_t>{28, 31}));
    promotion::pick_four(w, x, y, false);
    EXPECT_EQ(y, (std::vector<std::uint16_t>{28, 31, 25, 30, 26, 29}));
    EXPECT_EQ(x, (std::vector<std::uint16_t>{24, 27}));
}

TEST(SeasonEndFourLevels, BalancingKeysAreSigned16Bit) {
    // Keys from 32768 up count as negative: such a club is the first to leave the flagged group
    // and the last to leave the other one. Equal keys leave in group order.
    FourLevels f;
    put_u16(f.country.team(f.b, 28), 752, 32768);
    put_u16(f.country.team(f.b, 30), 752, 65535);
    put_u16(f.country.team(f.b, 29), 752, 10);  // level with club 27
    World w = f.b.world();
    std::vector<std::uint16_t> x{24, 25}, y{26, 27, 28, 29, 30, 31};
    promotion::pick_four(w, y, x, true);
    EXPECT_EQ(x, (std::vector<std::uint16_t>{24, 25, 28, 30, 27, 29}));
    EXPECT_EQ(y, (std::vector<std::uint16_t>{26, 31}));

    std::vector<std::uint16_t> from{28, 24, 25, 26, 27}, to;
    promotion::pick_four(w, from, to, false);
    EXPECT_EQ(to, (std::vector<std::uint16_t>{25, 26, 27, 24}));
    EXPECT_EQ(from, (std::vector<std::uint16_t>{28}));
}

TEST(SeasonEndFourLevels, MissingRegionalTableSkipsWhatIsMissing) {
    FourLevels f;
    f.b.blocks.erase(f.b.blocks.begin() + 3);  // level 3
    World w = f.b.world();
    const LeagueChanges changes = promotion::season_end(w, f.order.source());
    EXPECT_EQ(changes.size(), 4u);
    EXPECT_EQ(list_of(w, 0, 5), (std::vector<std::uint16_t>{12, 13}));
    EXPECT_EQ(pending(w, f.country.league_name(1), 6), (std::vector<std::uint16_t>{5, 7, 12, 13, 0, 0}));
}

TEST(SeasonEndFourLevels, LinkedSideOfARelegatedParentDropsOut) {
    FourLevels f;
    put_u16(f.country.team(f.b, 14), 2130, 11);  // linked side of club 11, relegated from level 1
    put_u16(f.country.team(f.b, 30), 2130, 3);   // linked side of club 3 (level 0): a candidate
    put_u16(f.country.team(f.b, 31), 2130, 12);  // linked side of club 12 (level 2): not one
    World w = f.b.world();
    promotion::season_end(w, f.order.source());
    EXPECT_EQ(list_of(w, 0, 9), std::vector<std::uint16_t>{14});
    EXPECT_EQ(f.order.asked, (std::vector<std::uint32_t>{2, 5}));
    const auto level3 = pending(w, f.country.league_name(3), 6);
    EXPECT_EQ(std::count(level3.begin(), level3.end(), 14), 0);
}

// The credits of a season's moves: one country (the main one) whose move lists name clubs 1
// (promoted into level 0) and 2 (relegated from level 0); club k's squad is players 100k + 1..3.
struct Credits {
    testkit::WorldBuilder b;
    testkit::StatsCountry country{.country = 3, .first_team = 10, .clubs = 4, .block_base = 20, .levels = 1};
    std::vector<std::uint8_t> moves = testkit::country_block();

    Credits() {
        country.set_up(b);
        for (int k = 0; k < country.clubs; ++k) {
            Team& t = country.team(b, k);
            put_u16(t, 242, 3);
            for (int i = 0; i < 3; ++i) put_u16(t, 466 + 2 * static_cast<std::size_t>(i), player(k, i));
        }
        list(4, {1});
        list(0, {2});
        b.blocks.push_back({single_block_name(0xb06bb4), std::vector<std::uint8_t>(240)});
        b.blocks.push_back({single_block_name(0xb06a90), std::vector<std::uint8_t>(240)});
    }
    static std::uint16_t player(int club, int i) { return static_cast<std::uint16_t>(100 * club + i + 1); }
    void list(std::size_t j, std::vector<std::uint16_t> clubs) {
        le::put_u16(&moves[466 + 2 * j], static_cast<std::uint16_t>(clubs.size()));
        for (std::size_t i = 0; i < clubs.size(); ++i) le::put_u16(&moves[486 + 8 * j + 2 * i], clubs[i]);
    }
    // The top-20 promotions entry at position `at`: identity and count.
    void entry(std::size_t at, std::uint16_t identity, std::int16_t count) {
        auto& top = b.blocks[b.blocks.size() - 2].second;
        le::put_u16(&top[12 * at], identity);
        le::put_u16(&top[12 * at + 10], static_cast<std::uint16_t>(count));
    }
    World world() {
        b.blocks.push_back({testkit::country_block_name(0), moves});
        return b.world();
    }
};

std::vector<std::pair<std::uint16_t, std::int16_t>> top20(const World& w) {
    const auto& top = *w.block(single_block_name(0xb06bb4));
    std::vector<std::pair<std::uint16_t, std::int16_t>> out;
    for (std::size_t i = 0; i < 20; ++i) out.emplace_back(rd::u16(top, 12 * i), rd::i16(top, 12 * i + 10));
    return out;
}

std::uint8_t counter(const World& w, std::uint16_t player, std::int64_t at) {
    return w.players[player].get_at<records::U8>(at, "test");
}
std::uint16_t staff_credits(const World& w, std::uint16_t person) {
    return w.persons[person].get_at<records::U16>(36, "test");
}

// Promoted players count a promotion, relegated ones a relegation; the promoted club's staff
// are credited, a person named twice twice, unless a human runs the club: its manager word at
// 136 is 256 or more (a low byte alone names a trainer of a computer club).
TEST(PromotionCredits, PlayersOfBothListsAndThePromotedClubsStaff) {
    for (const std::uint16_t word : {0, 1, 0x0101}) {
        SCOPED_TRACE(word);
        const bool human = word >= 256;
        Credits c;
        Team& promoted = c.country.team(c.b, 1);
        put_u16(promoted, 124, 7);
        put_u16(promoted, 126, 8);
        put_u16(promoted, 128, 7);
        put_u16(c.country.team(c.b, 2), 124, 9);
        put_u16(promoted, 136, word);
        World w = c.world();
        promotion::credit_moves(w);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(counter(w, Credits::player(1, i), 816), 1);
            EXPECT_EQ(counter(w, Credits::player(1, i), 817), 0);
            EXPECT_EQ(counter(w, Credits::player(2, i), 817), 1);
            EXPECT_EQ(counter(w, Credits::player(2, i), 816), 0);
            EXPECT_EQ(counter(w, Credits::player(3, i), 816), 0);
        }
        EXPECT_EQ(staff_credits(w, 7), human ? 0 : 2);
        EXPECT_EQ(staff_credits(w, 8), human ? 0 : 1);
        EXPECT_EQ(staff_credits(w, 9), 0);  // relegated clubs' staff are not credited
    }
}

// A counter at 255 wraps to 0 and its player stays out of the top-20 list; a player in the list
// moves up past the entries whose count he now beats; equal counts keep the entry already there
// ahead, and of two new ones the first entered.
TEST(PromotionCredits, TheTopTwentyList) {
    Credits c;
    for (int i = 0; i < 3; ++i) put_u16(c.b.players[Credits::player(1, i)], 412, static_cast<std::uint16_t>(500 + i));
    put_u8(c.b.players[Credits::player(1, 0)], 816, 255);
    put_u8(c.b.players[Credits::player(1, 1)], 816, 6);  // in the list at 5 with 6: now 7
    put_u8(c.b.players[Credits::player(1, 2)], 816, 5);  // new with 6, behind the 6 at 4
    const std::int16_t counts[] = {9, 8, 6, 6, 6, 6, 5};
    const std::uint16_t ids[] = {1, 2, 3, 4, 5, 501, 6};
    for (std::size_t k = 0; k < 7; ++k) c.entry(k, ids[k], counts[k]);
    World w = c.world();
    promotion::credit_moves(w);
    EXPECT_EQ(counter(w, Credits::player(1, 0), 816), 0);
    const auto list = top20(w);
    const std::vector<std::pair<std::uint16_t, std::int16_t>> expected = {
        {1, 9}, {2, 8}, {501, 7}, {3, 6}, {4, 6}, {5, 6}, {502, 6}, {6, 5}};
    EXPECT_EQ(std::vector(list.begin(), list.begin() + 8), expected);
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const auto& e) { return e.first == 500; }), 0);
    EXPECT_EQ(list[8], (std::pair<std::uint16_t, std::int16_t>{0, 0}));
}

}  // namespace promotion_tests
}  // namespace qz
