#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "qz_core/cycle/season.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

BasePlayer season_base_player(std::int64_t v13, std::int64_t v14) {
    BasePlayer p;
    p.value_13 = v13;
    p.value_14 = v14;
    return p;
}

TEST(BaseClubLineupPlayers, AdjustmentsAndSignedLowBytes) {
    // a = 300 and b = 200: their low bytes read as signed are 44 and -56.
    const std::int32_t a = 44;

    struct Case {
        BasePlayer p;
        std::int32_t d;
    };
    const Case cases[] = {
        {season_base_player(0, 0), 0},
        {season_base_player(8, 0), -1000},      // bit 3 of value 13
        {season_base_player(0, 64), -1000},     // bit 6 of value 14
        {season_base_player(4, 64), -1000},     // lowering wins over raising
        {season_base_player(4, 0), 1000},       // bit 2 of value 13
        {season_base_player(0, 2), 1000},       // bit 1 of value 14
        {season_base_player(0, 512), 1000},     // bit 9 of value 14
    };
    for (const auto& c : cases) {
        GameRng rng = GameRng::scripted({{1600, 300}, {2100, 200}});
        std::vector<BasePlayer> one = {c.p};
        auto got = season::base_club_lineup_players(one, rng, false);
        ASSERT_EQ(got.size(), 1u);
        LineupPlayer want;
        want.first_value = 3500 + c.d + a;
        want.partial_values = {6000 + c.d - 56, 0, 0};
        want.condition = 100;
        want.skill = 10;
        EXPECT_EQ(got[0], want) << c.d;
    }
}

TEST(BaseClubLineupPlayers, FreshManagerRedrawsOnlyLowSecondValues) {
    const std::uint64_t seed = 12345;
    std::vector<BasePlayer> players = {season_base_player(8, 0), season_base_player(0, 0), season_base_player(4, 0)};
    GameRng rng = GameRng::from_seed(seed);
    auto got = season::base_club_lineup_players(players, rng, true);

    // The draws in their fixed order: a, b, first; and a redraw only for the lowered player,
    // whose second value 6000 - 1000 + at most 127 is always at most 5199.
    GameRng twin = GameRng::from_seed(seed);
    std::vector<LineupPlayer> want;
    for (std::int32_t d : {-1000, 0, 1000}) {
        twin.below(1600);
        const std::uint32_t b = twin.below(2100);
        LineupPlayer e;
        e.first_value = 5100 + 100 * static_cast<std::int32_t>(twin.below(9));
        std::int32_t second = 6000 + d + static_cast<std::int8_t>(b & 0xFF);
        if (d == -1000) second = 5100 + 100 * static_cast<std::int32_t>(twin.below(9));
        e.partial_values = {second, 0, 0};
        e.condition = 100;
        e.skill = 10;
        want.push_back(e);
    }
    EXPECT_EQ(got, want);
    EXPECT_EQ(rng.below(30000), twin.below(30000));  // the same number of draws was made
}

}  // namespace
}  // namespace qz

namespace qz {
namespace {

TEST(CrestPath, PrefixNameAndNumber) {
    BaseData base;
    base.data_files.countries[0] = CountryData{};
    base.data_files.countries[0]->nation_id = 3;
    base.data_files.countries[kBonusCountry] = CountryData{};
    base.data_files.countries[kBonusCountry]->nation_id = 4;
    std::vector<std::string> crests{"", "", "", "de", ""};
    EXPECT_EQ(season::crest_bitmap_path(base, crests, nullptr, 0, 7), "Data.qz/Wappen/vw_de8.bmp");
    EXPECT_EQ(season::crest_bitmap_path(base, crests, nullptr, kBonusCountry, 0), std::nullopt);  // empty name
    crests[4] = "xx";
    EXPECT_EQ(season::crest_bitmap_path(base, crests, nullptr, kBonusCountry, 0), "Data.qz/Wappen/bw_xx1.bmp");
    EXPECT_EQ(season::crest_bitmap_path(base, crests, nullptr, 5, 0), std::nullopt);  // absent country

    // A kind-2 nation of the world gives its own crest numbers to its first eight clubs.
    testkit::WorldBuilder b;
    testkit::put_i16(b.countries, 718 + 2 * 3, 10);
    testkit::put_u8(b.countries, 1654 + 3, 2);
    testkit::put_u8(b.countries, 3030 + 8 * 3 + 2, 41);
    const World w = b.world();
    EXPECT_EQ(season::crest_bitmap_path(base, crests, &w, 0, 2), "Data.qz/Wappen/vw_de42.bmp");
    EXPECT_EQ(season::crest_bitmap_path(base, crests, &w, 0, 8), "Data.qz/Wappen/vw_de9.bmp");
}

TEST(ContractAnswer, DemandAgainstSatisfaction) {
    PlayerValuation v;
    v.mood_class = 1;
    v.age = 25;
    v.strength = 0;
    v.byte_320 = 0;
    const ContractContext context;
    const ContractTerms terms{1000, 20, 0, 0, 0, 2};
    int years_seen = -1;
    auto satisfaction = [&](std::int32_t r) {
        return [&years_seen, r](const PlayerValuation&, const ContractContext&, const ContractTerms& t) {
            years_seen = t.years;
            return r;
        };
    };
    const auto answer = [&](std::int32_t r) { return season::contract_answer_with(v, context, 0, terms, satisfaction(r)); };
    // Demand 100 at 25: 100 satisfies, 99 does not.
    EXPECT_EQ(answer(100).first, season::ContractAnswer::Accept);
    EXPECT_EQ(years_seen, 3);
    EXPECT_EQ(answer(99).first, season::ContractAnswer::Refuse);
    // A 24-year-old asks 3 more.
    v.age = 24;
    EXPECT_EQ(answer(102).first, season::ContractAnswer::Refuse);
    EXPECT_EQ(answer(103).first, season::ContractAnswer::Accept);
    // Satisfied but below four fifths of his threshold (200: 160): a chance, 15 below 31, 35 from 31.
    v.age = 25;
    v.byte_320 = 200;
    EXPECT_EQ(answer(120), (std::pair{season::ContractAnswer::Chance, 15}));
    EXPECT_EQ(answer(160).first, season::ContractAnswer::Accept);
    v.age = 31;
    EXPECT_EQ(answer(120), (std::pair{season::ContractAnswer::Chance, 35}));
    // A player who refuses such terms never leaves a chance.
    v.traits = 1u << 22;
    EXPECT_EQ(answer(150).first, season::ContractAnswer::Refuse);
}

TEST(ContractAnswer, DemandFromStrengthAbilitiesAndScoring) {
    // The satisfaction that just meets the demand, found by the answer's edge.
    const auto demand = [](const PlayerValuation& v, std::int32_t played) {
        const ContractContext context;
        const ContractTerms terms;
        for (std::int32_t r = 0; r < 1000; ++r) {
            const auto s = [r](const PlayerValuation&, const ContractContext&, const ContractTerms&) { return r; };
            if (season::contract_answer_with(v, context, played, terms, s).first == season::ContractAnswer::Accept) {
                return r;
            }
        }
        return -1;
    };
    PlayerValuation v;
    v.mood_class = 1;  // m = 0
    v.age = 30;
    v.strength = 7;
    EXPECT_EQ(demand(v, 0), 107);
    v.abilities = 0x0203;  // a field player counts all three bits
    v.word_422 = 0x8000;
    EXPECT_EQ(demand(v, 0), 111);
    v.position = 1;  // a goalkeeper only bits 0..8
    EXPECT_EQ(demand(v, 0), 109);
    v.rating = 16;  // base strength: 8 + 2
    EXPECT_EQ(demand(v, 0), 119);
    // 15 goals in 10 games: q = 15, (15 - 12) x 5 more once more than 10 match days are played.
    v.season_total = 150;
    v.season_matches = 10;
    EXPECT_EQ(demand(v, 10), 119);
    EXPECT_EQ(demand(v, 11), 134);
    v.flag_591_7 = 1;
    EXPECT_EQ(demand(v, 11), 154);
    v.mood_class = 0;  // m = 15
    EXPECT_EQ(demand(v, 11), 139);
}

TEST(MatchdayResults, ValuesFromTheLeagueBlock) {
    std::vector<std::uint8_t> block(3658 + 96 * 2 + 4 * 4, 0);
    const std::size_t at = 3658 + 96 * 1 + 4 * (2 + 1);
    block[at] = 255;
    block[at + 1] = 7;
    block[3658 + 96 * 0 + 4 * (1 + 1)] = 3;
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs{{1, 2}, {0, 1}, {40, 40}};
    const auto rows = season::matchday_results(block, pairs, 1);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (season::MatchdayResult{1, 2, false, 0x7FF}));
    EXPECT_EQ(rows[1], (season::MatchdayResult{0, 1, true, 3}));
    EXPECT_EQ(rows[2], (season::MatchdayResult{40, 40, true, 0}));  // past the block
}

}  // namespace
}  // namespace qz
