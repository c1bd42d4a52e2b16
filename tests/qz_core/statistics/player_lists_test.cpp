#include <gtest/gtest.h>

#include <vector>

#include "qz_core/statistics/player_lists.hpp"
#include "qz_core/statistics/store.hpp"
#include "support/stats_store.hpp"
#include "qz_files/le.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace player_lists_test {

using statistics::PlayerCountsRow;

constexpr testkit::StatsCountry kListsMain{.country = 3, .first_team = 10, .clubs = 30, .block_base = 20, .levels = 6};
constexpr testkit::StatsCountry kListsFurther{.country = 7, .first_team = 50, .clubs = 20, .block_base = 40, .slot = 1, .main = false};

World world_with(std::vector<std::uint8_t> statistics) {
    testkit::WorldBuilder b;
    kListsMain.set_up(b);
    kListsFurther.set_up(b);
    b.blocks.push_back({testkit::statistics_block_name(), std::move(statistics)});
    return b.world();
}

// Writes a 10-byte entry of the fixed lists: names at 0 and 2, club at 4, values from 5.
void put_entry(std::vector<std::uint8_t>& s, std::size_t at, std::uint16_t first, std::uint16_t surname,
               std::uint8_t club, std::initializer_list<std::uint8_t> values) {
    le::put_u16(&s[at], first);
    le::put_u16(&s[at + 2], surname);
    s[at + 4] = club;
    std::size_t i = 5;
    for (const std::uint8_t v : values) s[at + i++] = v;
}

using Query = statistics::PlayerList (*)(const World&, std::uint16_t, std::uint8_t);

TEST(PlayerLists, EachListReadsItsRegionAndKeepsStoredOrder) {
    auto s = testkit::statistics_block();
    // Slot 2 (main country, level 2) of every list: an unused entry between two used ones.
    const std::size_t slot = 2;
    // Top scorers: 16-byte entries, names at 2 and 4, club at 7, goals at 8, counts 10..14.
    const std::size_t ts = 60 + 1600 * slot;
    le::put_u16(&s[ts + 2], 11);
    le::put_u16(&s[ts + 4], 12);
    s[ts + 7] = 5;
    s[ts + 8] = 255;
    for (std::size_t k = 0; k < 5; ++k) s[ts + 10 + k] = static_cast<std::uint8_t>(k + 1);
    s[ts + 9] = 99;  // not read
    le::put_u16(&s[ts + 16 + 2], 77);  // a name but no goals: skipped
    s[ts + 32 + 8] = 3;
    s[ts + 32 + 7] = 6;

    put_entry(s, 16062 + 200 * slot, 1, 2, 3, {4, 5, 6, 7, 8});
    put_entry(s, 16062 + 200 * slot + 30, 9, 9, 9, {9});
    put_entry(s, 18062 + 240 * slot + 12, 1, 2, 3, {4, 5, 6, 7, 8, 100, 101});  // 10 and 11 not read
    // List c: club at 0, value at 1, names at 4 and 6.
    const std::size_t c = 20466 + 160 * slot;
    s[c] = 8;
    s[c + 1] = 0;  // unused even with its names
    le::put_u16(&s[c + 4], 1);
    s[c + 8] = 4;
    s[c + 9] = 17;
    s[c + 10] = 99;  // not read
    le::put_u16(&s[c + 12], 21);
    le::put_u16(&s[c + 14], 22);
    put_entry(s, 22062 + 200 * slot + 190, 5, 6, 7, {1, 0, 0, 0, 2});
    put_entry(s, 24062 + 200 * slot, 5, 6, 7, {0, 1});  // byte 5 clear: unused
    put_entry(s, 26062 + 200 * slot, 5, 6, 7, {0, 3, 9, 9, 9});
    put_entry(s, 29062 + 200 * slot, 5, 6, 7, {1, 0, 2, 9, 9});
    put_entry(s, 29062 + 200 * slot + 10, 5, 6, 7, {0, 0, 0, 9, 9});  // weighted total 0
    put_entry(s, 29062 + 200 * slot + 20, 5, 6, 7, {255, 255, 255});
    const World w = world_with(std::move(s));

    struct Case {
        Query query;
        std::vector<PlayerCountsRow> rows;
    };
    const Case cases[] = {
        {statistics::top_scorers, {{{255, 1, 2, 3, 4, 5}, 11, 12, 5}, {{3, 0, 0, 0, 0, 0}, 0, 0, 6}}},
        {statistics::player_records_a, {{{4, 5, 6, 7, 8, 0}, 1, 2, 3}, {{9, 0, 0, 0, 0, 0}, 9, 9, 9}}},
        {statistics::player_records_b, {{{4, 5, 6, 7, 8, 0}, 1, 2, 3}}},
        {statistics::player_records_c, {{{17, 0, 0, 0, 0, 0}, 21, 22, 4}}},
        {statistics::player_records_d, {{{1, 0, 0, 0, 2, 0}, 5, 6, 7}}},
        {statistics::player_records_e, {}},
        {statistics::player_records_f, {{{0, 3, 0, 0, 0, 0}, 5, 6, 7}}},
        {statistics::player_records_g, {{{7, 1, 0, 2, 0, 0}, 5, 6, 7}, {{2295, 255, 255, 255, 0, 0}, 5, 6, 7}}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].query(w, 3, 2), cases[i].rows) << "query " << i;
        // The neighbouring slots hold nothing.
        EXPECT_TRUE(cases[i].query(w, 3, 1).empty()) << "query " << i;
        EXPECT_TRUE(cases[i].query(w, 3, 3).empty()) << "query " << i;
    }
}

TEST(PlayerLists, LeaguesWithoutSlotAndFurtherCountries) {
    auto s = testkit::statistics_block();
    put_entry(s, 16062 + 200 * 6, 1, 2, 3, {4});  // slot 6: the first further country
    put_entry(s, 16062, 1, 2, 3, {5});            // slot 0
    const World w = world_with(std::move(s));
    // A further country has one slot whatever the level.
    for (std::uint8_t level : {0, 1, 5, 9}) {
        ASSERT_EQ(statistics::player_records_a(w, 7, level).size(), 1u) << int(level);
        EXPECT_EQ(statistics::player_records_a(w, 7, level)[0].counts[0], 4);
    }
    EXPECT_EQ(statistics::player_records_a(w, 3, 0).size(), 1u);
    EXPECT_TRUE(statistics::player_records_a(w, 3, 6).empty());      // below the main country's slots
    EXPECT_TRUE(statistics::player_records_a(w, 4, 0).empty());      // not simulated
    EXPECT_TRUE(statistics::player_records_a(w, 0xFFFD, 0).empty());  // negative as a country number
}

TEST(PlayerLists, ShortOrMissingStoreBlock) {
    // The block ends inside slot 9's region of list a: slots 0..8 are full, slot 9 is empty.
    auto s = testkit::statistics_block();
    s.resize(16062 + 200 * 9 + 150);
    testkit::StatsCountry more[] = {
        {.country = 8, .first_team = 80, .clubs = 2, .block_base = 60, .slot = 2, .main = false},
        {.country = 9, .first_team = 84, .clubs = 2, .block_base = 61, .slot = 3, .main = false},
        {.country = 10, .first_team = 88, .clubs = 2, .block_base = 62, .slot = 4, .main = false},
    };
    for (std::size_t slot = 0; slot < 10; ++slot) {
        for (std::size_t i = 0; i < 20; ++i) {
            const std::size_t at = 16062 + 200 * slot + 10 * i;
            if (at + 10 <= s.size()) put_entry(s, at, 1, 1, 1, {static_cast<std::uint8_t>(i + 1)});
        }
    }
    testkit::WorldBuilder b;
    kListsMain.set_up(b);
    kListsFurther.set_up(b);
    for (const auto& c : more) c.set_up(b);
    b.blocks.push_back({testkit::statistics_block_name(), s});
    const World w = b.world();
    for (std::uint8_t level = 0; level < 6; ++level) EXPECT_EQ(statistics::player_records_a(w, 3, level).size(), 20u);
    EXPECT_EQ(statistics::player_records_a(w, 7, 0).size(), 20u);
    EXPECT_EQ(statistics::player_records_a(w, 8, 0).size(), 20u);
    EXPECT_EQ(statistics::player_records_a(w, 9, 0).size(), 20u);
    EXPECT_TRUE(statistics::player_records_a(w, 10, 0).empty());
    // Later lists lie wholly past the end.
    EXPECT_TRUE(statistics::player_records_g(w, 3, 0).empty());

    testkit::WorldBuilder none;
    kListsMain.set_up(none);
    EXPECT_TRUE(statistics::top_scorers(none.world(), 3, 0).empty());
}

TEST(PlayerLists, AFullTopScorersListAndItsCopies) {
    // Every one of the 100 entries used: the list holds them all, and a copy keeps them after
    // the list it came from is given another.
    auto s = testkit::statistics_block();
    for (std::size_t i = 0; i < 100; ++i) {
        const std::size_t at = 60 + 1600 * 2 + 16 * i;
        le::put_u16(&s[at + 2], static_cast<std::uint16_t>(i));
        s[at + 8] = static_cast<std::uint8_t>(100 - i);
    }
    const World w = world_with(std::move(s));
    statistics::PlayerList list = statistics::top_scorers(w, 3, 2);
    ASSERT_EQ(list.size(), 100u);
    EXPECT_EQ(list[99].first_name, 99);
    EXPECT_EQ(list[99].counts[0], 1);
    const statistics::PlayerList copy = list;
    list = statistics::top_scorers(w, 3, 1);
    EXPECT_TRUE(list.empty());
    ASSERT_EQ(copy.size(), 100u);
    for (std::size_t i = 0; i < copy.size(); ++i) EXPECT_EQ(copy[i].first_name, i) << i;
}

}  // namespace player_lists_test
}  // namespace qz
