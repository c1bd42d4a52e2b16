/*
 * Checks the queries that turn stored statistics lists into display rows: which entries count as
 * used, in what order they come, and what a short or damaged block gives. Most of the tests write
 * entries into a zeroed statistics block, pass it to store_lists_world and query by country
 * number. Country 3 reads the first region of a per-country list and country 7 the second, so data
 * written for one must not show up for the other. Blocks other than the statistics block are
 * edited in place through store_lists_block once the world exists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "qz_core/statistics/country_lists.hpp"
#include "qz_core/statistics/global_lists.hpp"
#include "qz_core/statistics/match_lists.hpp"
#include "qz_core/statistics/page_queries.hpp"
#include "qz_core/statistics/store.hpp"
#include "qz_files/le.hpp"
#include "support/cpu_time.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace store_lists_test {

using testkit::kStatsFurther;
using testkit::kStatsMain;

// The main country (3) has country slot 0, the further one (7) slot 1.
World store_lists_world(std::vector<std::uint8_t> statistics, std::size_t club_pages = 3) {
    testkit::WorldBuilder b;
    kStatsMain.set_up(b);
    kStatsFurther.set_up(b);
    b.blocks.push_back({testkit::statistics_block_name(), std::move(statistics)});
    testkit::add_list_blocks(b, club_pages);
    // Room for 20 entries of 10 bytes, all zero until a test fills them.
    b.blocks.push_back({single_block_name(statistics::kBestSquadAddress), std::vector<std::uint8_t>(200)});
    return b.world();
}

// Hands out the block's own bytes, not a copy, so a change made after the world was built is seen
// by the next query. The reference points into w and must not outlive it, and the name has to be
// one that the world contains.
std::vector<std::uint8_t>& store_lists_block(World& w, const std::string& name) {
    auto* b = w.block(name);
    if (b == nullptr) ADD_FAILURE() << "no block " << name;
    return *b;
}

TEST(StoreLists, MidSeasonLeadersShareCountsChampionsOfTheSameSeason) {
    auto s = testkit::statistics_block();
    // Leaders are stored from 53160 and champions from 51960. Each country has 240 bytes, which is
    // 20 entries of 12, so slot 1 starts 240 further on.
    const std::size_t a = 53160 + 240 * 1, b = 51960 + 240 * 1;  // the further country, slot 1
    // Six leaders in entries 14..19 (seasons 2000..2005), four of them champions; the
    // champion of 2001 stands one place later in list B (the lists shifted by a season).
    for (int j = 0; j < 6; ++j) {
        testkit::put_season_club(s, a + 12 * (14 + j), {.season = static_cast<std::int16_t>(2000 + j), .country = 7,
                                                        .club = static_cast<std::int16_t>(j), .value = 50});
    }
    testkit::put_season_club(s, b + 12 * 14, {.season = 2000, .country = 7, .club = 0});
    // The club matches the leader of 2001 but the season does not, so this entry alone must not
    // count.
    testkit::put_season_club(s, b + 12 * 15, {.season = 1999, .country = 7, .club = 1});
    testkit::put_season_club(s, b + 12 * 16, {.season = 2001, .country = 7, .club = 1});  // one later
    testkit::put_season_club(s, b + 12 * 17, {.season = 2003, .country = 7, .club = 3});
    // Season 2004 was led by club 4, so the same season with club 9 is no match.
    testkit::put_season_club(s, b + 12 * 18, {.season = 2004, .country = 7, .club = 9});  // another club
    testkit::put_season_club(s, b + 12 * 19, {.season = 2005, .country = 7, .club = 5});
    // Season 2002: B's entry 16 is 2001, entry 17 is 2003: no match. So 2000, 2001, 2003, 2005.
    const World w = store_lists_world(std::move(s));

    const auto leaders = statistics::country_lists_51960(w, 7);
    EXPECT_TRUE(leaders.any);
    // Four of the six leaders were champions: 100 * 4 / 6, about 66.67.
    EXPECT_NEAR(leaders.share, 400.0 / 6.0, 1e-9);
    ASSERT_EQ(leaders.rows.size(), 6u);
    EXPECT_EQ(leaders.rows.front().season, 2005);  // newest first
    EXPECT_EQ(leaders.rows.back().season, 2000);

    // The main country has no leaders: no rows, no share.
    const auto none = statistics::country_lists_51960(w, 3);
    EXPECT_FALSE(none.any);
    EXPECT_TRUE(none.rows.empty());
}

TEST(StoreLists, PersonListsKeepUsedEntriesInStoredOrder) {
    auto s = testkit::statistics_block();
    // 63560: bytes 0 and 1 zero mark a free entry even with names set.
    const std::size_t m = 63560;
    le::put_u16(&s[m + 2], 5);
    le::put_u16(&s[m + 4], 6);
    s[m + 8] = 9;
    // The second 10-byte entry is used because its byte 0 is set. Its names are at 2 and 4, its
    // number at 8, and byte 9 becomes the final true of the row.
    s[m + 10 + 0] = 1;
    le::put_u16(&s[m + 12], 7);
    le::put_u16(&s[m + 14], 8);
    s[m + 10 + 8] = 4;
    s[m + 10 + 9] = 1;
    // 62160 of the further country: entry 3 used, value bytes at 12 and 13.
    const std::size_t p = 62160 + 280 + 14 * 3;
    le::put_u16(&s[p], 1);
    le::put_u16(&s[p + 2], 2);
    s[p + 8] = 1;
    s[p + 9] = 12;
    le::put_u16(&s[p + 10], 300);
    // 250 must come back as 250: the value bytes are unsigned, where a signed byte would give -6.
    s[p + 12] = 250;
    s[p + 13] = 7;
    // 50360: u16 values at 12 and 14.
    const std::size_t q = 50360 + 16 * 19;
    le::put_u16(&s[q + 10], 1);
    // The u16 values of this list are read as signed, so 0xFFFF is expected back as -1.
    le::put_u16(&s[q + 12], 0xFFFF);
    le::put_u16(&s[q + 14], 40);
    s[q + 9] = 3;
    World w = store_lists_world(std::move(s));
    // A name of 30 bytes without a NUL is taken whole; the entry after it keeps its fields.
    auto& named = store_lists_block(w, group_block_name(0xaf7450, 1));
    // Entries are 42 bytes: a use mark at 0, 30 name bytes from 2 and five signed 16-bit values
    // from 32. This is entry 1; entry 0 stays free.
    named[42] = 1;
    for (std::size_t i = 0; i < 30; ++i) named[42 + 2 + i] = static_cast<std::uint8_t>('a' + i % 26);
    // The value 11 directly follows the name, so a reader looking for a NUL past the 30 bytes
    // would take it into the text.
    le::put_u16(&named[42 + 32], 11);
    le::put_u16(&named[42 + 40], static_cast<std::uint16_t>(-5));

    using statistics::PersonClubRow;
    using statistics::PersonMarkRow;
    EXPECT_EQ(statistics::country_list_63560(w, 3), (std::vector<PersonMarkRow>{{7, 8, 4, true}}));
    // The row takes its fields from offsets 0, 2, 10, 12, 13 and 9, and the flag from byte 8.
    EXPECT_EQ(statistics::country_list_62160(w, 7), (std::vector<PersonClubRow>{{1, 2, 300, 250, 7, 12, true}}));
    // The entry lies in slot 1's region, so the main country must not see it.
    EXPECT_TRUE(statistics::country_list_62160(w, 3).empty());
    // The entry is listed although its first two fields are 0, so zero names do not make it free
    // in this list.
    EXPECT_EQ(statistics::country_list_50360(w, 3), (std::vector<PersonClubRow>{{0, 0, 1, -1, 40, 3, false}}));
    const auto rows = statistics::country_block_af7450(w, 7);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "abcdefghijklmnopqrstuvwxyzabcd");
    EXPECT_EQ(rows[0].values, (std::array<std::int16_t, 5>{11, 0, 0, 0, -5}));
}

TEST(StoreLists, NamedEntriesDecodeTheirNamesInPlace) {
    World w = store_lists_world(testkit::statistics_block());
    auto& named = store_lists_block(w, group_block_name(0xaf7450, 1));
    // Thirty euro signs take three bytes each: the longest decoded name there is.
    named[0] = 1;
    // 0x80 is the euro sign in Windows-1252 and takes three bytes in UTF-8, so 30 stored bytes
    // become 90. A row name needs room for that.
    for (std::size_t i = 0; i < 30; ++i) named[2 + i] = 0x80;
    // A name ends at its first NUL; the bytes after it are not shown.
    named[42] = 1;
    // 0xF6 is o with two dots in Windows-1252; x and y after the NUL must not appear.
    const std::uint8_t koeln[] = {'K', 0xF6, 'l', 'n', 0, 'x', 'y'};
    std::copy(std::begin(koeln), std::end(koeln), named.begin() + 42 + 2);
    const auto rows = statistics::country_block_af7450(w, 7);
    ASSERT_EQ(rows.size(), 2u);
    std::string euros;
    for (int i = 0; i < 30; ++i) euros += "\u20ac";
    EXPECT_EQ(rows[0].name, euros);
    EXPECT_EQ(rows[1].name, "K\u00f6ln");
    EXPECT_EQ(rows[1].name, statistics::RowName("K\u00f6ln"));
    EXPECT_FALSE(rows[0].name == rows[1].name);
}

TEST(StoreLists, DamagedBlocksGiveEmptyListsAndPartialEntriesAreLeftOut) {
    // A block ending inside slot 1's region of 63560 still serves slot 0.
    auto s = std::vector<std::uint8_t>(63560 + 200 + 100);
    s[63560] = 1;
    // Marks a used entry in slot 1's region of 200 bytes. Only 100 of them are there, so the whole
    // region is refused, even though this entry itself is complete.
    s[63560 + 200] = 1;
    World w = store_lists_world(std::move(s));
    EXPECT_EQ(statistics::country_list_63560(w, 3).size(), 1u);
    EXPECT_TRUE(statistics::country_list_63560(w, 7).empty());
    EXPECT_TRUE(statistics::country_list_49860(w, 3).empty());
    // The block is 63860 bytes long, so the list at 64560 starts past its end.
    EXPECT_TRUE(statistics::global_list_64560(w).empty());
    EXPECT_TRUE(statistics::country_list_54360(w, 3).empty());
    EXPECT_TRUE(statistics::last_three_seasons(w, true).empty());
    EXPECT_FALSE(statistics::country_lists_51960(w, 3).any);
    // A named-entries block of 100 bytes holds two whole entries; the third is not read.
    auto& named = store_lists_block(w, group_block_name(0xaf7450, 0));
    named.assign(100, 0);
    named[0] = 1;
    // Byte 84 is the mark of entry 2, which would need 126 bytes. Entry 1 is free, so only entry 0
    // is listed.
    named[84] = 1;
    EXPECT_EQ(statistics::country_block_af7450(w, 3).size(), 1u);
}

TEST(StoreLists, FinalsComeNewestFirstAndTransfersNeedTheWholeList) {
    auto s = testkit::statistics_block();
    for (int i = 0; i < 5; ++i) {
        testkit::put_match_entry(s, 61840 + 16 * static_cast<std::size_t>(i),
                                 {.season = static_cast<std::uint16_t>(1990 + i), .first_country = 3,
                                  .first_club = static_cast<std::uint16_t>(i), .first_goals = 2, .flags = 0x40});
    }
    // Entries 5 to 7 stay free and are skipped. This one has no country or club, yet its season
    // and flag are enough to list it.
    testkit::put_match_entry(s, 61840 + 16 * 8, {.season = 2001, .flags = 0x80});
    testkit::put_transfer(s, 0, 1, 2, 1205, 3, 80);
    // Passes a copy, because s is shortened further down to build other worlds.
    World w = store_lists_world(s);
    const auto finals = statistics::global_list(w, 3);
    ASSERT_EQ(finals.size(), 6u);
    EXPECT_EQ(finals[0].season, 2001);
    EXPECT_TRUE(finals[0].mark_1889);
    // Entries 4 down to 0 follow the one from entry 8.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(finals[static_cast<std::size_t>(i + 1)].first_club, 4 - i);
    EXPECT_TRUE(finals[1].mark_1890);
    EXPECT_TRUE(statistics::global_list(w, 4).empty());

    const auto transfers = statistics::global_list_64560(w);
    // Unlike the lists above, free entries are kept: all 50 come back, with zeros where nothing
    // was stored.
    ASSERT_EQ(transfers.size(), statistics::kTransferEntries);
    EXPECT_EQ(transfers[0].fee, 1205u);
    EXPECT_EQ(transfers[0].position, 3);
    EXPECT_EQ(transfers[1].first_name, 0);
    // The list needs 50 * 28 = 1400 bytes from 64560 and so ends at 65960. One byte less and no
    // entry is returned at all.
    s.resize(65959);
    EXPECT_TRUE(statistics::global_list_64560(store_lists_world(s)).empty());
    s.resize(65960);
    EXPECT_EQ(statistics::global_list_64560(store_lists_world(s)).size(), 50u);
}

TEST(StoreLists, HistoryPageReadsTheChosenPageOrTheLast) {
    World w = store_lists_world(testkit::statistics_block(), 3);
    auto& pages = store_lists_block(w, single_block_name(statistics::kClubPagesAddress));
    for (std::size_t page = 0; page < 3; ++page) {
        // A page is 1200 bytes, 20 entries of 60.
        const std::size_t at = 1200 * page + 60 * 2;  // entry 2 of each page
        le::put_u16(&pages[at], static_cast<std::uint16_t>(page));
        le::put_u32(&pages[at + 4], static_cast<std::uint32_t>(100 + page));
    }
    // Gives the number of the page that was read, recovered from the stored value 100 + page, or
    // -1 unless exactly one row came back.
    const auto page_of = [&](bool chosen, std::uint64_t page) {
        const auto rows = statistics::history_page(w, chosen, page);
        return rows.size() == 1 ? static_cast<int>(rows[0].value) - 100 : -1;
    };
    EXPECT_EQ(page_of(true, 1), 1);
    // Page 5 of 3 falls back to the last page, number 2.
    EXPECT_EQ(page_of(true, 5), 2);
    // Without a chosen page the number passed is ignored and the last page is read.
    EXPECT_EQ(page_of(false, 0), 2);
    // One byte short of a single page, so there is no last page to fall back to.
    pages.resize(1199);
    EXPECT_TRUE(statistics::history_page(w, true, 0).empty());
}

TEST(StoreLists, LeagueTenEntriesReadEveryFieldInsideTheBlock) {
    World w = store_lists_world(testkit::statistics_block());
    auto& ten = store_lists_block(w, group_block_name(statistics::kLeagueTenAddress, 1));
    ten.assign(20, 0);
    // Different bytes everywhere, so a field read from a wrong offset shows up: the rating at 6 is
    // 0x0807, or 2055.
    for (std::size_t i = 0; i < 20; ++i) ten[i] = static_cast<std::uint8_t>(i + 1);
    const auto entries = statistics::slot_ten_entries(w, 3, 1);
    EXPECT_EQ(entries[0].rating, le::i16(&ten[6]));
    EXPECT_EQ(entries[0].count, le::i16(&ten[12]));
    EXPECT_EQ(entries[1].value_0, le::i16(&ten[14]));
    EXPECT_EQ(entries[1].first_name, le::u16(&ten[16]));
    EXPECT_EQ(entries[1].surname, le::u16(&ten[18]));
    // Entries are 14 bytes, so entry 1 has only its first 6. The fields that fit are kept and the
    // rating, at offset 20, reads as 0. The list readers above drop such a partial entry instead.
    EXPECT_EQ(entries[1].rating, 0);
    EXPECT_EQ(entries[2], statistics::LeagueTenEntry{});
    // Level 6 of the main country has no slot.
    for (const auto& e : statistics::slot_ten_entries(w, 3, 6)) EXPECT_EQ(e, statistics::LeagueTenEntry{});
}

TEST(StoreLists, ClubHistoryAndLatestAttendance) {
    testkit::WorldBuilder b;
    for (std::size_t i = 0; i < 200; ++i) testkit::put_u16(b.extras[1], 2292 + 2 * i, static_cast<std::uint16_t>(i * 3));
    // Byte 149 counts from 1: the value 2 leads to extras[1]. Team 7 keeps 0, which stands for no
    // record and gives zeros.
    testkit::put_u8(b.teams[5], 149, 2);
    testkit::put_u8(b.teams[6], 149, 5);  // past the Extra records
    testkit::put_i32(b.teams[5], 580, 12345);
    testkit::put_i32(b.teams[5], 584, 777);
    const World w = b.world();
    const auto pairs = statistics::manager_history_pairs(w, w.teams[5]);
    EXPECT_EQ(pairs[0], 0);
    // The last of the 200 values: 199 * 3 = 597.
    EXPECT_EQ(pairs[199], 597);
    for (const auto v : statistics::manager_history_pairs(w, w.teams[6])) EXPECT_EQ(v, 0);
    for (const auto v : statistics::manager_history_pairs(w, w.teams[7])) EXPECT_EQ(v, 0);

    struct Case {
        std::uint8_t count;
        std::int32_t latest;
    };
    // The count at 576 picks the latest of the 32-bit values from 580: a count of 1 reads 580, a
    // count of 2 reads 584. With none, the result is 0.
    for (const Case c : {Case{0, 0}, Case{1, 12345}, Case{2, 777}, Case{24, 0}}) {
        Team t = w.teams[5];
        testkit::put_u8(t, 576, c.count);
        EXPECT_EQ(t.latest_home_attendance(), c.latest) << int{c.count};
    }
}

TEST(StoreLists, ManagerListEntryFields) {
    std::vector<std::uint8_t> entry(184);
    for (std::size_t i = 0; i < 32; ++i) entry[i] = 'M';
    // Stores the bit pattern of the float. 2.5 is exact in binary, so the test can compare with
    // plain equality.
    le::put_u32(&entry[52], std::bit_cast<std::uint32_t>(2.5f));
    EXPECT_EQ(statistics::name_until_nul(entry), std::string(32, 'M'));
    entry[3] = 0;
    EXPECT_EQ(statistics::name_until_nul(entry), "MMM");
    EXPECT_EQ(statistics::entry_f32_at_52(entry), 2.5f);
}

TEST(StoreLists, SeasonListsOfACountry) {
    auto s = testkit::statistics_block();
    // 57560: only row 0 holds scorers: nothing is shown.
    testkit::put_season_scorer(s, 57560, 1, 2, 3, 20, 1990);
    // Further country: three tied scorers in row 19, one in row 18.
    const std::size_t r = 57560 + 600;
    for (std::int16_t k = 0; k < 3; ++k) testkit::put_season_scorer(s, r + 30 * 19 + 10 * static_cast<std::size_t>(k), 10, static_cast<std::uint16_t>(k), 1, 25, 2004);
    testkit::put_season_scorer(s, r + 30 * 18, 20, 21, 2, 30, 2003);
    // 49860: a free entry between used ones.
    testkit::put_season_scorer(s, 49860, 1, 1, 1, 40, 2001);
    testkit::put_season_scorer(s, 49860 + 20, 2, 2, 2, 35, 2002);
    // 51960 of the main country: only entry 5 used; the list is taken from its end.
    testkit::put_season_club(s, 51960 + 12 * 5, {.season = 1995, .country = 3, .club = 4});
    testkit::put_season_club(s, 51960 + 12 * 19, {.season = 2003, .country = 0, .club = 8});
    World w = store_lists_world(std::move(s));

    EXPECT_TRUE(statistics::country_list_57560(w, 3).empty());
    const auto scorers = statistics::country_list_57560(w, 7);
    // Row 19 comes before row 18, but the three tied scorers within it keep their stored order.
    ASSERT_EQ(scorers.size(), 4u);
    EXPECT_EQ(scorers[0].surname, 0);
    EXPECT_EQ(scorers[2].surname, 2);
    EXPECT_EQ(scorers[3].season, 2003);
    const auto best = statistics::country_list_49860(w, 3);
    ASSERT_EQ(best.size(), 2u);
    EXPECT_EQ(best[1].goals, 35);
    const auto champions = statistics::country_list_51960(w, 3);
    // The number of used entries gives the number of rows, and the rows are taken from the end.
    // Entry 5 is the only used one, so one row is returned, and it is entry 19, although that has
    // country 0.
    ASSERT_EQ(champions.size(), 1u);
    EXPECT_EQ(champions[0].season, 2003);  // entry 19, unchecked
    EXPECT_EQ(champions[0].club, 8);

    // Best squads: none in the first season, 19 after 25.
    auto& squads = store_lists_block(w, single_block_name(statistics::kBestSquadAddress));
    squads.assign(200, 0);
    for (std::size_t i = 0; i < 20; ++i) le::put_u16(&squads[10 * i], static_cast<std::uint16_t>(1980 + i));
    testkit::put_u16(w.globals, 68, 2000);
    testkit::put_u16(w.globals, 66, 2000);
    EXPECT_TRUE(statistics::past_seasons_list(w).empty());
    // 2025 - 2000 = 25 seasons have passed, but no more than 19 rows are given.
    testkit::put_u16(w.globals, 66, 2025);
    const auto seasons = statistics::past_seasons_list(w);
    ASSERT_EQ(seasons.size(), 19u);
    // Rows keep the stored order: row 18 is entry 18, season 1980 + 18. Entry 19 is not shown.
    EXPECT_EQ(seasons[18].season, 1998);
}

TEST(StoreLists, RecordedMatchListsComeNewestFirst) {
    auto s = testkit::statistics_block();
    // Entries 17 to 19 of slot 1, whose region starts 320 bytes (20 * 16) after that of slot 0.
    for (std::size_t i = 17; i < 20; ++i) {
        testkit::put_match_entry(s, 54360 + 320 + 16 * i,
                                 {.season = static_cast<std::uint16_t>(2000 + i), .first_country = 7,
                                  .first_club = 1, .first_goals = 3, .flags = 0x10});
    }
    // Writes into s by reference, so it may only be used before s is moved into the world.
    const auto put_count = [&](std::size_t at, std::int16_t n) { le::put_u16(&s[at], static_cast<std::uint16_t>(n)); };
    // A count word is followed by 20 entries of 24 bytes, 482 bytes in all, so the other list
    // starts at 78202. A count of 25 has to be cut to 20, or the reader would run into that list.
    put_count(77720, 25);
    for (std::size_t i = 0; i < 20; ++i) le::put_u16(&s[77720 + 2 + 24 * i], static_cast<std::uint16_t>(i));
    put_count(78202, -1);
    const World w = store_lists_world(std::move(s));

    const auto matches = statistics::country_list_54360(w, 7);
    ASSERT_EQ(matches.size(), 3u);
    EXPECT_EQ(matches[0].season, 2019);
    EXPECT_EQ(matches[2].season, 2017);
    EXPECT_FALSE(matches[0].result);  // no result: the goals are still in the row
    EXPECT_EQ(matches[0].first_goals, 3);
    // Flag 0x10 sets second_pair and nothing else that is checked here; result stays false.
    EXPECT_TRUE(matches[0].second_pair);
    EXPECT_TRUE(statistics::country_list_54360(w, 3).empty());

    const auto second = statistics::last_three_seasons(w, true);
    ASSERT_EQ(second.size(), 20u);
    EXPECT_EQ(second.front().season, 19);
    EXPECT_EQ(second.back().season, 0);
    // The count of -1 written at 78202 gives an empty list.
    EXPECT_TRUE(statistics::last_three_seasons(w, false).empty());
}

TEST(StoreLists, ForgedMegabyteBlocksStayCheap) {
    // Every list block 1 MB of 0xFF: counts at their largest, every entry used.
    World w = store_lists_world(std::vector<std::uint8_t>(1 << 20, 0xFF), 1);
    for (const std::string& name : {single_block_name(statistics::kClubPagesAddress),
                                    group_block_name(statistics::kNamedEntriesAddress, 0),
                                    group_block_name(statistics::kLeagueTenAddress, 0)}) {
        store_lists_block(w, name).assign(1 << 20, 0xFF);
    }
    w.block(single_block_name(statistics::kBestSquadAddress))->assign(1 << 20, 0xFF);
    // Beside a plain pass over one forged megabyte, in this process.
    const std::vector<std::uint8_t> forged(1 << 20, 0xFF);
    std::size_t rows = 0;
    // Cost is measured against reading one megabyte once, so the limit does not depend on the
    // speed of the machine. A query that walked whole blocks instead of its fixed number of
    // entries would push the ratio up.
    const double ratio = testkit::cost_ratio_to_plain_pass(forged, [&] {
        rows = testkit::store_list_rows(w);
    });
    // Makes sure the queries really returned rows; a world that gave nothing would be cheap as
    // well.
    EXPECT_GT(rows, 0u);
    EXPECT_LT(ratio, 0.3);  // about 0.006 optimised, 0.06 with the sanitizers
    EXPECT_EQ(statistics::last_three_seasons(w, false).size(), 0u);  // a count of -1
}

}  // namespace store_lists_test
}  // namespace qz
