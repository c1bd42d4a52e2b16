#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "draws.hpp"
#include "lineup_fixture.hpp"
#include "qz_core/finances/stock.hpp"
#include "qz_core/matches/season_odds.hpp"
#include "qz_files/le.hpp"
#include "support/league_builder.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

namespace odds_test {

using testkit::put_i16;
using testkit::put_u16;
using testkit::put_u8;
using testdraws::Draw;
using testdraws::recorded;
using testdraws::Recording;
using testdraws::rng_drawing;

constexpr std::size_t kOddsBlockSize = 7736;
constexpr std::size_t kTitleBlockSize = 8032 + 144 * 5;

// Country 3 as the only simulated country: clubs 0..3 in the top league, 4 in the second and 5
// in the third division; the odds and title blocks at full size.
const testkit::StatsCountry kCountry{.country = 3, .first_team = 0, .clubs = 6, .block_base = 0, .levels = 3, .slot = 0};

testkit::WorldBuilder odds_world() {
    testkit::WorldBuilder b;
    kCountry.set_up(b);
    for (int k = 0; k < 6; ++k) put_u8(kCountry.team(b, k), 270, static_cast<std::uint8_t>(k < 4 ? 0 : k - 3));
    testkit::LeagueBlockBuilder top("Liga", {0, 1, 2, 3});
    b.blocks.push_back({kCountry.league_name(0), top.bytes});
    b.blocks.push_back({single_block_name(season_odds::kOddsBlockAddress), std::vector<std::uint8_t>(kOddsBlockSize)});
    b.blocks.push_back({single_block_name(season_odds::kTitleBlockAddress), std::vector<std::uint8_t>(kTitleBlockSize)});
    return b;
}

void attacker(testkit::WorldBuilder& b, std::uint16_t id, std::uint8_t strength, std::uint16_t abilities = 0,
              std::uint32_t traits = 0, std::uint8_t position = 10) {
    Player& p = b.players[id];
    put_u8(p, 508, strength);
    put_u8(p, 509, position);
    put_u16(p, 420, abilities);
    p.set_trait_flags(traits);
}

void squad(testkit::WorldBuilder& b, int club, std::vector<std::uint16_t> ids) {
    kCountry.team(b, club).set_squad(ids);
}

std::uint16_t u16_at(const World& w, std::uint32_t address, std::size_t at) {
    return le::u16(w.block(single_block_name(address))->data() + at);
}
std::uint32_t u32_at(const World& w, std::uint32_t address, std::size_t at) {
    return le::u32(w.block(single_block_name(address))->data() + at);
}

BaseData odds_base() {
    BaseData base;
    base.rules.lineup = lineup_fixture::rules();
    return base;
}

}  // namespace odds_test

using namespace odds_test;

TEST(SeasonOdds, TopScorersRankAttackersAndPriceThem) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::uint16_t, std::uint8_t>> club0;  // (id, strength), all attackers
        std::vector<std::uint16_t> ids;
        std::vector<std::int32_t> odds;
    };
    // Player 1 adds three ability bits and a trait (8 -> 88); player 4 equals player 5 at 80 and
    // came first; player 3 is a defender.
    testkit::WorldBuilder b = odds_world();
    attacker(b, 1, 8, 0b111 | 0x800, 0x100);
    attacker(b, 2, 9);
    attacker(b, 3, 13, 0, 0, 3);
    attacker(b, 4, 8);
    attacker(b, 5, 8, 0x800);
    put_u16(b.players[2], 414, 71);
    put_u16(b.players[2], 416, 72);
    squad(b, 0, {1, 2, 3});
    squad(b, 1, {4, 5});
    World w = b.world();
    GameRng rng{1, 1};
    season_odds::season_start(w, rng);

    EXPECT_EQ(u32_at(w, season_odds::kOddsBlockAddress, 0), 4u);
    const std::vector<std::uint32_t> ids{2, 1, 4, 5};
    // Average 84: below 121, so the odds grow with the cube: 90 -> 906, 88 -> 1047, 80 -> 1760.
    const std::vector<std::uint32_t> odds{906, 1047, 1760, 1760};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(u32_at(w, season_odds::kOddsBlockAddress, 4 + 4 * k), ids[k]) << k;
        EXPECT_EQ(u32_at(w, season_odds::kOddsBlockAddress, 404 + 4 * k), odds[k]) << k;
    }
    EXPECT_EQ(u16_at(w, season_odds::kOddsBlockAddress, 204), 71);
    EXPECT_EQ(u16_at(w, season_odds::kOddsBlockAddress, 304), 72);
    EXPECT_EQ(u32_at(w, season_odds::kOddsBlockAddress, 4 + 16), 0u);  // behind the count: zeroed

    // Strong attackers (average 135): linear odds, at least 11.
    testkit::WorldBuilder strong = odds_world();
    attacker(strong, 1, 13, 0x7FF, 1);  // 146
    attacker(strong, 2, 12, 0b11111);   // 125
    squad(strong, 2, {1, 2});
    World ws = strong.world();
    season_odds::season_start(ws, rng);
    EXPECT_EQ(u32_at(ws, season_odds::kOddsBlockAddress, 404), 11u);
    EXPECT_EQ(u32_at(ws, season_odds::kOddsBlockAddress, 408), 17u);
}

TEST(SeasonOdds, CoachesKeepTheStaleValueAndItsDraw) {
    testkit::WorldBuilder b = odds_world();
    testkit::put_human_club(kCountry.team(b, 0), 1);  // the first human's club
    // Club 1 has no coach; club 2 coach 7 (value 10, factor 1); club 3 only a second reference to
    // a person past the records.
    put_u16(kCountry.team(b, 2), 124, 7);
    put_u8(kCountry.team(b, 2), 259, 1);
    put_u8(b.persons[7], 4, 10);
    put_u16(kCountry.team(b, 3), 126, 30000);
    World w = b.world();
    ASSERT_EQ(w.managers[0].effective_level(), 0);
    ASSERT_EQ(stock::human_standing(w, 0), 0);

    // The human: 4 * ((0 - 65) / 5) + 20 = -32, below 11; the coachless club after it draws again.
    GameRng rng = rng_drawing({{3, 2}, {3, 0}});
    Recording on;
    season_odds::season_start(w, rng);
    EXPECT_EQ(recorded(), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{3, 2}, {3, 0}}));

    constexpr std::size_t at = season_odds::kCoachBase;
    EXPECT_EQ(u16_at(w, season_odds::kOddsBlockAddress, at), 3);
    const std::vector<std::int16_t> keys{-1, 30000, 7};
    const std::vector<std::uint16_t> clubs{0, 3, 2};
    const std::vector<std::uint16_t> odds{13, 20, 72};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(static_cast<std::int16_t>(u16_at(w, season_odds::kOddsBlockAddress, at + 2 + 2 * k)), keys[k]) << k;
        EXPECT_EQ(u16_at(w, season_odds::kOddsBlockAddress, at + 102 + 2 * k), 3) << k;
        EXPECT_EQ(u16_at(w, season_odds::kOddsBlockAddress, at + 202 + 2 * k), clubs[k]) << k;
        EXPECT_EQ(u16_at(w, season_odds::kOddsBlockAddress, at + 302 + 2 * k), odds[k]) << k;
    }
}

TEST(SeasonOdds, TitleOddsByRank) {
    struct Case {
        std::vector<std::int32_t> ranked;
        std::size_t k;
        std::uint16_t odds;
    };
    std::vector<std::int32_t> fifteen(15, 99);
    fifteen[13] = 70;
    fifteen[14] = 70;
    const Case cases[] = {
        {{100}, 0, 30},              // a single club
        {{100, 84}, 0, 15},          // a lead of 16
        {{100, 89}, 0, 20},          // 11
        {{100, 95}, 0, 30},          // 5
        {{100, 92}, 0, 25},          // 8
        {{99, 50}, 1, 1000},         // r = 0.5 is not below 0.5
        {{99, 49}, 1, 2000},
        {{99, 65}, 1, 500},          // below 0.7
        {{99, 90}, 1, 54},           // (25 / 10 + 2) / 0.9^3
        {fifteen, 13, 495},          // (3 + 14) / 0.343 = 49.6
        {fifteen, 14, 500},          // 52.5 passes the threshold
    };
    for (const Case& c : cases) {
        EXPECT_EQ(season_odds::title_odds(c.ranked, c.k), c.odds) << c.ranked[0] << " k " << c.k;
    }
}

TEST(SeasonOdds, NationalOddsDrawInTheirOrder) {
    struct Case {
        std::int32_t value;
        std::vector<Draw> draws;
        std::int32_t odds;
    };
    const Case cases[] = {
        {125, {}, 15},                      // above 119: 140 - b
        {135, {{5, 3}}, 14},                // 5 is too low: 11 + a draw
        {100, {{5, 4}}, 274},               // 30^3 / 100 + z
        {129, {}, 11},                      // 11 is enough: no draw
        {0, {{5, 2}}, 21972},               // 130^3 / 100 + z
    };
    for (const Case& c : cases) {
        GameRng rng = c.draws.empty() ? GameRng{1, 1} : rng_drawing({c.draws[0], c.draws.size() > 1 ? c.draws[1] : Draw{5, 0}});
        Recording on;
        EXPECT_EQ(season_odds::national_odds(c.value, rng), c.odds) << c.value;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> want;
        for (const Draw& d : c.draws) want.emplace_back(d.n, d.result);
        EXPECT_EQ(recorded(), want) << c.value;
    }
}

TEST(SeasonOdds, UpdateWritesStrengthsTitleCupAndNationalSections) {
    testkit::WorldBuilder b = odds_world();
    for (int k = 0; k < 6; ++k) put_i16(kCountry.team(b, k), 160, 77);
    for (const int k : {0, 1, 4, 5}) put_u16(kCountry.team(b, k), 240, 0x8000);
    put_u8(kCountry.team(b, 4), 260, 1);
    put_u8(kCountry.team(b, 4), 284, 3);
    // Country 3's national squad: strengths 12 and 10 give 110.
    attacker(b, 20, 12);
    attacker(b, 21, 10);
    std::vector<std::uint8_t> national(2416);
    le::put_u16(&national[242], 2);
    le::put_u16(&national[466], 20);
    le::put_u16(&national[468], 21);
    b.blocks.push_back({group_block_name(season_odds::kNationalSquadAddress, 3), national});
    World w = b.world();
    const BaseData base = odds_base();

    GameRng rng{5, 9};
    Recording on;
    season_odds::update(w, base, rng);
    const auto draws = recorded();

    // No line-ups: every strength is 0, so the top division ranks in club order.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(w.teams[static_cast<std::size_t>(k)].get_at<records::I16>(160, "test"), 0);
    const auto rows = season_odds::collect::season_odds_rows(w, 0);
    ASSERT_EQ(rows.size(), 24u);
    const std::vector<season_odds::collect::OddsRow> top{{0, 30}, {1, 2000}, {2, 2000}, {3, 2000}};
    EXPECT_EQ(std::vector(rows.begin(), rows.begin() + 4), top);
    EXPECT_EQ(w.block(single_block_name(season_odds::kTitleBlockAddress))->at(8032), 3);

    // Cup: the champion's title odds, the second division's 2000 lowered to 1333, 5000 below.
    constexpr std::size_t cup = season_odds::kCupBase;
    EXPECT_EQ(u16_at(w, season_odds::kOddsBlockAddress, cup), 4);
    const std::vector<std::uint16_t> cup_clubs{0, 4, 1, 5}, cup_odds{30, 1333, 2000, 5000};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(u16_at(w, season_odds::kOddsBlockAddress, cup + 2 + 2 * k), cup_clubs[k]) << k;
        EXPECT_EQ(u16_at(w, season_odds::kOddsBlockAddress, cup + 130 + 2 * k), cup_odds[k]) << k;
    }

    // National competitions: no flagged nation for the first; all 116 for the second, stored
    // with the count one short. Each nation draws its value below 10 and its odds below 5, but
    // country 3, whose squad gives its value.
    EXPECT_EQ(u16_at(w, season_odds::kOddsBlockAddress, season_odds::kNationalBase), 0);
    constexpr std::size_t second = season_odds::kNationalBase + season_odds::kNationalSection;
    EXPECT_EQ(u16_at(w, season_odds::kOddsBlockAddress, second), 115);
    EXPECT_NE(u16_at(w, season_odds::kOddsBlockAddress, second + 2 + 2 * 115), 0);
    ASSERT_EQ(draws.size(), 2u * 116 - 1);
    for (std::size_t i = 0, nation = 1; i < draws.size(); ++nation) {
        if (nation != 3) {
            EXPECT_EQ(draws[i++].first, 10u) << nation;
        }
        EXPECT_EQ(draws[i++].first, 5u) << nation;
    }
    // Nation 3 (110 + z, 80..84) lists first: every other has 21,970 + z.
    EXPECT_EQ(u16_at(w, season_odds::kOddsBlockAddress, second + 2), 3);
    EXPECT_LE(u16_at(w, season_odds::kOddsBlockAddress, second + 234), 84);
}

// The first list is always the 16 entries at 18: club 0 of country 20 (strength 100 over 5
// players, t = 200: odds 11) and fifteen times its club 2 (no squad: 1738). The second takes as
// many entries from 274 as the count at 4 says, each club 1 (50 over 5, t = 100: 37), at most 40
// listed and 39 counted. The entries between the two lists belong to neither.
TEST(SeasonOdds, EuropeanEntriesAndTheirCount) {
    struct Case {
        std::int16_t count;
        std::uint16_t stored;  // the second list's count
        std::size_t listed;    // its entries
    };
    const Case cases[] = {{3, 3, 3}, {39, 39, 39}, {45, 39, 40}, {0, 0, 0}, {-3, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        testkit::WorldBuilder b = odds_world();
        put_i16(b.countries, 718 + 2 * 20, 3);
        put_i16(b.countries, 952 + 2 * 20, 10);
        put_i16(b.teams[10], 160, 100);
        put_u16(b.teams[10], 242, 5);
        put_i16(b.teams[11], 160, 50);
        put_u16(b.teams[11], 242, 5);
        std::vector<std::uint8_t> europe(3218);
        le::put_u16(&europe[4], static_cast<std::uint16_t>(c.count));
        const auto put_entry = [&europe](std::size_t at, std::int16_t club) {
            europe[at] = 20;
            le::put_u16(&europe[at + 2], static_cast<std::uint16_t>(club));
        };
        for (std::size_t i = 0; i < 64; ++i) put_entry(18 + 4 * i, i == 0 ? 0 : i < 16 ? 2 : 1);
        for (std::size_t i = 0; i < 45; ++i) put_entry(274 + 4 * i, 1);
        b.blocks.push_back({single_block_name(season_odds::kEuropeBlockAddress), europe});
        World w = b.world();
        GameRng rng{1, 1};
        season_odds::update(w, odds_base(), rng);

        constexpr std::size_t first = season_odds::kEuropeBase;
        EXPECT_EQ(u16_at(w, season_odds::kOddsBlockAddress, first), 16);
        EXPECT_EQ(u16_at(w, season_odds::kOddsBlockAddress, first + 4), 0);  // club 0 first (11)
        for (std::size_t k = 0; k < 40; ++k) {
            const std::uint16_t odds = k == 0 ? 11 : k < 16 ? 1738 : 0;
            EXPECT_EQ(u16_at(w, season_odds::kOddsBlockAddress, first + 162 + 2 * k), odds) << k;
        }
        constexpr std::size_t second = season_odds::kEuropeBase + season_odds::kEuropeSection;
        EXPECT_EQ(u16_at(w, season_odds::kOddsBlockAddress, second), c.stored);
        for (std::size_t k = 0; k < 40; ++k) {
            EXPECT_EQ(u16_at(w, season_odds::kOddsBlockAddress, second + 162 + 2 * k), k < c.listed ? 37 : 0) << k;
            EXPECT_EQ(u16_at(w, season_odds::kOddsBlockAddress, second + 4 + 4 * k), k < c.listed ? 1 : 0) << k;
        }
    }
}

TEST(SeasonOdds, AForgedEuropeanCountFillsTheSecondListWithTheEntriesPastTheBlock) {
    // A block holding two entries of the first competition and a count of 30,000: every entry
    // past the block reads as club 0 of country 0, whose strong squad gives the lowest odds. The
    // first list takes its sixteen places, fourteen of them past the block, ahead of the two real
    // (clubless) entries; the second fills with the entries past the block.
    testkit::WorldBuilder b = odds_world();
    put_i16(b.countries, 718, 3);
    put_i16(b.countries, 952, 10);
    put_i16(b.teams[10], 160, 100);
    put_u16(b.teams[10], 242, 5);
    std::vector<std::uint8_t> europe(26);
    le::put_u16(&europe[4], 30000);
    europe[18] = 20;
    europe[22] = 21;
    b.blocks.push_back({single_block_name(season_odds::kEuropeBlockAddress), europe});
    World w = b.world();
    GameRng rng{1, 1};
    season_odds::update(w, odds_base(), rng);
    const std::vector<std::uint8_t>& odds = *w.block(single_block_name(season_odds::kOddsBlockAddress));
    for (std::size_t competition = 0; competition < 2; ++competition) {
        SCOPED_TRACE(competition);
        const std::size_t at = season_odds::kEuropeBase + season_odds::kEuropeSection * competition;
        const std::size_t past = competition == 0 ? 14 : 40;
        EXPECT_EQ(u16_at(w, season_odds::kOddsBlockAddress, at), competition == 0 ? 16 : 39);
        for (std::size_t k = 0; k < past; ++k) {
            EXPECT_EQ(odds.at(at + 2 + 4 * k), 0) << k;
            EXPECT_EQ(u16_at(w, season_odds::kOddsBlockAddress, at + 4 + 4 * k), 0) << k;
            EXPECT_EQ(u16_at(w, season_odds::kOddsBlockAddress, at + 162 + 2 * k), 11) << k;
        }
    }
    // The two real entries of the first list, behind the others.
    constexpr std::size_t first = season_odds::kEuropeBase;
    EXPECT_EQ(odds.at(first + 2 + 4 * 14), 20);
    EXPECT_EQ(odds.at(first + 2 + 4 * 15), 21);
    EXPECT_EQ(u16_at(w, season_odds::kOddsBlockAddress, first + 162 + 2 * 15), 1738);
}

TEST(SeasonOdds, DamagedBlocksAreLeftAloneButTheDrawsStay) {
    // An odds block too short for any section, a title block ending inside the second row, and
    // a country whose slot lies past the layout.
    for (const int variant : {0, 1}) {
        testkit::WorldBuilder b = odds_world();
        testkit::put_human_club(kCountry.team(b, 0), 1);
        std::vector<std::uint8_t> shortened(100, 0xAB);
        for (auto& [name, data] : b.blocks) {
            if (name == single_block_name(season_odds::kOddsBlockAddress)) data = shortened;
            if (name == single_block_name(season_odds::kTitleBlockAddress)) data.resize(8032 + 100);
        }
        if (variant == 1) put_u8(b.countries, 351 + 3, 7);
        World w = b.world();
        GameRng rng{3, 4};
        Recording on;
        season_odds::season_start(w, rng);
        season_odds::update(w, odds_base(), rng);
        const auto draws = recorded();
        EXPECT_EQ(*w.block(single_block_name(season_odds::kOddsBlockAddress)), shortened);
        ASSERT_FALSE(draws.empty());
        EXPECT_EQ(draws[0].first, 3u);  // the human's coach value still draws
        const auto& title = *w.block(single_block_name(season_odds::kTitleBlockAddress));
        if (variant == 0) {
            EXPECT_EQ(title[8032], 3);     // the first pair fits
            EXPECT_EQ(title[8032 + 96], 30);  // and its odds
        } else {
            EXPECT_EQ(title[8032], 0);     // no slot: nothing written
        }
    }
}

TEST(SeasonOdds, SameSeedSameOddsAndDraws) {
    testkit::WorldBuilder b = odds_world();
    testkit::put_human_club(kCountry.team(b, 0), 1);
    attacker(b, 1, 8);
    squad(b, 0, {1});
    const World start = b.world();
    std::vector<std::uint8_t> blocks[2];
    std::vector<std::pair<std::uint32_t, std::uint32_t>> logs[2];
    for (int run = 0; run < 2; ++run) {
        World w = start;
        GameRng rng{11, 12};
        Recording on;
        season_odds::season_start(w, rng);
        season_odds::update(w, odds_base(), rng);
        logs[run] = recorded();
        blocks[run] = *w.block(single_block_name(season_odds::kOddsBlockAddress));
    }
    EXPECT_EQ(blocks[0], blocks[1]);
    EXPECT_EQ(logs[0], logs[1]);
    EXPECT_FALSE(logs[0].empty());
}

}  // namespace
}  // namespace qz
