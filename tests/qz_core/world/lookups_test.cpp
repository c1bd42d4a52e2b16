/*
 * Checks the lookups against worlds whose bytes are written at fixed record offsets, so each
 * expected value can be traced to a byte set here. Most tests read one shared constant world, and
 * a changed entry there can therefore shift the expectations of several tests. Tests that write
 * first take a copy of it or build a world of their own. Fixed records are filled through the put
 * helpers, while blocks of free size are added under an address-like name, which has to match the
 * name the lookup asks for. Many blocks are cut short on purpose to fix what a lookup returns at
 * the end of its data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qz_core/world/lookups.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testkit::put_i16;
using testkit::put_i32;
using testkit::put_u16;
using testkit::put_u8;
namespace lk = lookups;

// Fills one country's entry in four parallel arrays of the countries record, two of bytes and two
// of 16-bit words. Country 3 gets bytes 1657 and 354 and the words at 724 and 958. A negative
// first index stands for a country without Team records, and slot 0 for one without a slot block.
void set_country(Countries& k, int c, std::uint8_t kind, std::int16_t clubs, std::int16_t first,
                 std::uint8_t slot = 0) {
    put_u8(k, 1654 + c, kind);
    put_i16(k, 718 + 2 * c, clubs);
    put_i16(k, 952 + 2 * c, first);
    put_u8(k, 351 + c, slot);
}

// Gives a zero-filled block with the text at the given offset. Text that would run past the size
// is cut, and a start at or past the end writes nothing, so the block never grows.
Bytes text_block(std::size_t size, std::size_t at, std::string_view text) {
    Bytes b(size);
    for (std::size_t i = 0; i < text.size() && at + i < size; ++i) b[at + i] = static_cast<std::uint8_t>(text[i]);
    return b;
}

// Country 3: simulated main country, kind 1, 10 clubs from team 20, slot 2.
// Country 5: kind 2, 4 clubs from team 480; country 7: no Team records.
// Country 14: one of the fixed first-table countries, 2 clubs from team 100.
const World& lookups_world() {
    // Built once on the first call and kept until the program ends, so addresses of its teams and
    // managers stay the same between calls. The tests that compare pointers depend on this.
    static const World w = [] {
        testkit::WorldBuilder b;
        put_i16(b.globals, 40, 3);
        // Slot 0 is the lowest 16 bits, so the number reads from right to left. Slots 1 and 3 are
        // positive and become the first and second human slot.
        b.globals.set_human_slots(0x0001'0000'0005'0000ull);  // (0, 5, 0, 1)
        set_country(b.countries, 3, 1, 10, 20, 2);
        // The 14 clubs reach further than the team table: club 11 is team 491, the last record,
        // and clubs 12 and 13 have none. This lets the tests tell the limit of the table from the
        // limit of the club count.
        set_country(b.countries, 5, 2, 14, 480);
        set_country(b.countries, 7, 1, 3, -1);
        set_country(b.countries, 14, 0, 2, 100);
        set_country(b.countries, 9, 2, 5, 250);
        // For a country of kind 2 this word is taken off the team index to find the place in the
        // second stadium table. Club 2 of country 9 gives 250 + 2 - 240 = 12, the entry filled
        // below.
        put_i16(b.countries, 1996, 240);
        put_u8(b.countries, 117 + 3, 6);  // listed clubs of country 3 from block 6
        // Levels run 0, 1, 2 and start again, so club 4 has level 1 and club 8 level 2.
        for (int i = 0; i < 10; ++i) put_u8(b.teams[20 + i], 270, static_cast<std::uint8_t>(i % 3));
        b.names = {"", "Anna", "Berg", "Carl"};
        b.players[1].set_first_name_ref(1);
        put_u16(b.players[1], 416, 2);
        // Player 2 has the top bit of the status word set and his name reference at 418 instead of
        // 416. His name is then the one word "Carl", with no first name or space before it.
        b.players[2].set_status_word(static_cast<std::int32_t>(0x80000000u));
        put_u16(b.players[2], 418, 3);
        // References 90 and 91 lie past the four names and read as empty, which leaves only the
        // joining space in this player's name.
        b.players[3].set_first_name_ref(90);
        put_u16(b.players[3], 416, 91);
        // With no first name reference, a person's name is the last name alone, without the
        // leading space.
        put_u16(b.persons[4], 2, 2);
        put_u16(b.persons[5], 0, 1);
        put_u16(b.persons[5], 2, 3);
        b.stadiums[21] = testkit::stadium_bytes("Park", "", 20000);
        b.stadiums[101] = testkit::stadium_bytes("Rund", "", 30000);
        b.second_stadiums[12] = testkit::stadium_bytes("Feld", "", 4000);
        // The index in the name is country 3's slot. The extra clubs start at 570 and lie 264
        // bytes apart; the second has only 10 bytes here and still yields its name, while a third
        // would start at 1098, past the end at 844.
        b.blocks.emplace_back("0x19f7fd0[2]", [] {
            Bytes s = text_block(570 + 264 + 10, 0, "Nordland");
            le::put_u16(s.data() + 398, 0xBEEF);
            for (std::size_t i = 0; i < 5; ++i) s[570 + i] = "Alpha"[i];
            s[570 + 264] = 'Z';
            return s;
        }());
        b.blocks.emplace_back("0x1a28dd8[6]", text_block(10, 0, "Listed"));
        // Byte 2 refers to the name "Carl", bytes 5 and 6 are the two numbers of the brief, and
        // byte 8, the last one, is the flag.
        b.blocks.emplace_back("0x19f4ed8[1]", [] {
            Bytes p(9);
            p[2] = 3;
            p[5] = 7;
            p[6] = 8;
            p[8] = 1;
            return p;
        }());
        b.blocks.emplace_back("0x19f4ed8[2]", Bytes{1, 0, 0});
        // Entries are 22 bytes long and counted from 1, so entry 2 starts at 22. The block holds
        // exactly two.
        b.blocks.emplace_back("0xbdee80", text_block(44, 22, "Makler"));
        return b.world();
    }();
    return w;
}

TEST(Lookups, HumanSlotsCountPositiveSlotValues) {
    EXPECT_EQ(lk::human_slot(lookups_world(), 0), 1u);
    EXPECT_EQ(lk::human_slot(lookups_world(), 1), 3u);
    EXPECT_EQ(lk::human_slot(lookups_world(), 2), std::nullopt);
    EXPECT_EQ(lk::human_slot(lookups_world(), 9), std::nullopt);
    const auto m = lk::active_managers(lookups_world());
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0], &lookups_world().managers[1]);
    EXPECT_EQ(m[1], &lookups_world().managers[3]);
}

TEST(Lookups, CountryTeam) {
    const World& w = lookups_world();
    EXPECT_EQ(lk::country_team(w, 3, 0), &w.teams[20]);
    EXPECT_EQ(lk::country_team(w, 3, 40), &w.teams[60]);  // not checked against the club count
    EXPECT_EQ(lk::country_team(w, 5, 11), &w.teams[491]);
    EXPECT_EQ(lk::country_team(w, 5, 12), nullptr);
    // The index is plain addition, 480 + 12, and is not held against the team table; only the
    // pointer lookup above refuses it.
    EXPECT_EQ(lk::country_team_index(w, 5, 12), 492);
    EXPECT_EQ(lk::country_team(w, 7, 0), nullptr);
    EXPECT_EQ(lk::country_team_index(w, 7, 0), std::nullopt);
    // Country numbers end at 116: the first-team word of 117 would be at 952 + 2 * 117 = 1186,
    // where the record's next array begins.
    EXPECT_EQ(lk::country_team(w, 117, 0), nullptr);
    EXPECT_EQ(lk::country_team(w, 0xFFFF, 0), nullptr);
    World m = w;
    lk::country_team_mut(m, 3, 1)->set_standing(44);
    EXPECT_EQ(m.teams[21].standing_280(), 44);
}

TEST(Lookups, ClubLeagueLevel) {
    struct Row { int country, k, level; };
    // Level 10 is the answer for a club that can't be reached: a negative number, one at or past
    // the club count, or one without a Team record. Club 12 of country 5 is within the count of 14
    // but would be team 492. An unknown country such as 200 gives 0 instead.
    for (const Row& r : std::vector<Row>{{3, 0, 0}, {3, 4, 1}, {3, 8, 2}, {3, 10, 10},
                                         {3, -1, 10}, {14, 0, 0}, {7, 0, 10}, {5, 12, 10},
                                         {5, 11, 0}, {200, 0, 0}}) {
        EXPECT_EQ(lk::club_league_level(lookups_world(), r.country, r.k), r.level) << r.country << " " << r.k;
    }
}

TEST(Lookups, ClubStadiumAndDataClass) {
    const World& w = lookups_world();
    ASSERT_NE(lk::club_stadium(w, 3, 1), nullptr);
    EXPECT_EQ(lk::club_stadium(w, 3, 1)->name, "Park");
    EXPECT_EQ(lk::club_stadium(w, 14, 1)->capacity, 30000);  // a fixed first-table country
    EXPECT_EQ(lk::club_stadium(w, 14, 2), nullptr);          // past the club count
    EXPECT_EQ(lk::club_stadium(w, 9, 2)->name, "Feld");       // kind 2: 250 + 2 - 240
    EXPECT_EQ(lk::club_stadium(w, 5, 0), nullptr);           // 480 - 240 past the second table
    EXPECT_EQ(lk::club_stadium(w, 7, 0), nullptr);           // negative index
    // Class 0 is a club of the kind 1 country and class 1 one of the kind 2 country; a club past
    // the count or an unknown country gives 2.
    EXPECT_EQ(lk::club_data_class(w, 3, 9), 0);
    EXPECT_EQ(lk::club_data_class(w, 3, 10), 2);
    EXPECT_EQ(lk::club_data_class(w, 5, 0), 1);
    EXPECT_EQ(lk::club_data_class(w, 999, 0), 2);
}

TEST(Lookups, Names) {
    const World& w = lookups_world();
    EXPECT_EQ(lk::name(w, 3), "Carl");
    EXPECT_EQ(lk::name(w, 4), "");
    // An id outside the player table gives no value at all, whereas a person without a name or
    // outside the table gives an empty string.
    EXPECT_EQ(lk::player_name(w, 0), std::nullopt);
    EXPECT_EQ(lk::player_name(w, 17006), std::nullopt);
    EXPECT_EQ(lk::player_name(w, 1), "Anna Berg");
    EXPECT_EQ(lk::player_name(w, 2), "Carl");
    EXPECT_EQ(lk::player_name(w, 3), " ");
    EXPECT_EQ(lk::person_name(w, 4), "Berg");
    EXPECT_EQ(lk::person_name(w, 5), "Anna Carl");
    EXPECT_EQ(lk::person_name(w, 6), "");
    EXPECT_EQ(lk::person_name(w, 1500), "");
}

TEST(Lookups, SlotCountryAndListedClubBlocks) {
    const World& w = lookups_world();
    EXPECT_EQ(lk::slot_country_name(w, 3), "Nordland");
    EXPECT_EQ(lk::slot_country_word(w, 3), 0xBEEF);
    EXPECT_EQ(lk::slot_country_name(w, 5), std::nullopt);  // slot 0: no block
    EXPECT_EQ(lk::slot_country_word(w, 5), 0);
    EXPECT_EQ(lk::extra_club_name(w, 3, 0), "Alpha");
    EXPECT_EQ(lk::extra_club_name(w, 3, 1), "Z");
    EXPECT_EQ(lk::extra_club_name(w, 3, 2), std::nullopt);
    // The offset for this index wraps around: 570 - 264 = 306, which lies inside the block. A
    // bounds check made after the multiplication would accept it.
    EXPECT_EQ(lk::extra_club_name(w, 3, ~std::uint64_t{0}), std::nullopt);
    EXPECT_EQ(lk::listed_club_name(w, 3, 1), "Listed");
    EXPECT_EQ(lk::listed_club_name(w, 3, 2), std::nullopt);
    EXPECT_EQ(lk::listed_club_name(w, 5, 1), std::nullopt);  // no listed-club base
}

TEST(Lookups, NumberedPersons) {
    const World& w = lookups_world();
    // The low byte of 0x8001 is 1, a number that has a block, so cutting the number to a byte
    // would wrongly find "Carl".
    for (std::uint16_t n : {0, 241, 0x8001}) {
        EXPECT_EQ(lk::numbered_person_name(w, n), std::nullopt) << n;
        EXPECT_FALSE(lk::numbered_person_flag(w, n));
    }
    EXPECT_EQ(lk::numbered_person_name(w, 1), "Carl");
    EXPECT_TRUE(lk::numbered_person_flag(w, 1));
    EXPECT_EQ(lk::numbered_person_brief(w, 1), (lk::NumberedPersonBrief{"Carl", 7, 8}));
    EXPECT_EQ(lk::numbered_person_name(w, 2), std::nullopt);  // 3 bytes: too short
    EXPECT_EQ(lk::numbered_person_brief(w, 2), std::nullopt);
    EXPECT_EQ(lk::numbered_person_name(w, 3), std::nullopt);  // no block
}

TEST(Lookups, GlobalsStructAndCountriesTexts) {
    World w = lookups_world();
    // Entry 2 of the 36-byte statistics entries at classic 0xB5D1A8.
    const std::uint32_t entry = 0xB5D1A8 + 36 * 2;
    // Offsets 0 and 8 of the entry are not asked for. The values are negative and all different,
    // so a swapped field or an unsigned read shows up.
    const std::array<std::uint32_t, 7> offsets{4, 12, 16, 20, 24, 28, 32};
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        put_i32(w.globals, entry - kGlobalsAddress + offsets[i], -static_cast<std::int32_t>(i) - 1);
    }
    EXPECT_EQ(lk::read_globals_struct(w, offsets, entry),
              (std::array<std::int32_t, 7>{-1, -2, -3, -4, -5, -6, -7}));
    testkit::put_text(w.countries, 2902, "Liga");
    testkit::put_text(w.countries, 4760, "Ende");  // runs into the record's end
    EXPECT_EQ(lk::countries_text_pair(w, 0xAE5B38 + 2902, 0xAE5B38 + 4760),
              (std::array<std::string, 2>{"Liga", "Ende"}));
    // The four letters at 4760 fill the record's last bytes, so 4764 is the first offset past it
    // and reads as empty text.
    EXPECT_EQ(lk::countries_text_pair(w, 0xAE5B38 + 4764, 0x100)[0], "");
}

TEST(Lookups, MarketEntry) {
    const World& w = lookups_world();
    EXPECT_EQ(lk::market_entry(w, 0), std::nullopt);
    EXPECT_EQ(lk::market_entry(w, -3), std::nullopt);
    EXPECT_EQ(lk::market_entry(w, 1), "");
    EXPECT_EQ(lk::market_entry(w, 2), "Makler");
    // Entry 3 starts exactly at the end and reads as empty, while entry 4 at offset 66 gives no
    // value.
    EXPECT_EQ(lk::market_entry(w, 3), "");  // offset 44 = the block's length
    EXPECT_EQ(lk::market_entry(w, 4), std::nullopt);
}

// Lookups over small blocks that each test writes itself.
World lookups_world_with(std::vector<std::pair<std::string, Bytes>> blocks) {
    testkit::WorldBuilder b;
    b.blocks = std::move(blocks);
    return b.world();
}

TEST(Lookups, ParsedTables) {
    // Three whole entries of 64 bytes and 58 bytes of a fourth. Its value at 52 is still inside,
    // but the word at 58 is not, so the entry is dropped. With the empty slot gone too, two
    // records remain.
    Bytes seasons(64 * 3 + 58);
    std::copy_n("Meister", 7, seasons.begin());
    le::put_u32(seasons.data() + 52, 1);
    seasons[56] = 9;
    le::put_u16(seasons.data() + 58, 0xFFFE);
    le::put_u32(seasons.data() + 64 + 52, 0);  // empty slot
    le::put_u32(seasons.data() + 128 + 52, 3);
    le::put_u32(seasons.data() + 192 + 52, 5);  // runs past the block: skipped

    Bytes deals(8 + 40 * 3 + 20);
    le::put_u16(deals.data(), 4);
    const auto deal = [&](int i, std::uint16_t in_use, std::uint8_t country) {
        std::uint8_t* e = deals.data() + 8 + 40 * i;
        le::put_u16(e, in_use);
        le::put_u16(e + 2, 0xFFFF);
        e[4] = country;
        le::put_u32(e + 12, 0x80000000u);
        // Any value but 0 counts as a set flag, hence 2 and not 1.
        e[37] = 2;
    };
    deal(0, 1, 14);
    {
        // Every field of the view at its own place, and bytes the view leaves out set too.
        std::uint8_t* e = deals.data() + 8;
        // A 16-bit read of the country at byte 4 would now give 0x550E instead of 14. The bytes at
        // 9 and 29 guard the fields at 8 and 28 in the same way.
        e[5] = 0x55;
        le::put_u16(e + 6, 0xFFFE);
        e[8] = 16;
        e[9] = 0x66;
        le::put_u16(e + 10, 7);
        le::put_u16(e + 16, 300);
        le::put_u16(e + 18, 111);
        le::put_u16(e + 20, 222);
        le::put_u16(e + 22, 0x8001);
        e[28] = 3;
        e[29] = 0x77;
    }
    deal(1, 0, 15);  // not in use
    deal(2, 1, 16);

    Bytes shares(20 + 264 * 3);
    // The count says 5 but only three entries fit, so the search for a pair that isn't there has
    // to stop at the block's end.
    le::put_u32(shares.data(), 5);
    const auto share = [&](int i, std::int16_t week, std::int32_t price) {
        std::uint8_t* e = shares.data() + 20 + 264 * i;
        le::put_u16(e + 28, 14);
        le::put_u16(e + 30, 3);
        le::put_u16(e + 36, static_cast<std::uint16_t>(week));
        le::put_u32(e + 32, static_cast<std::uint32_t>(price));
        le::put_u32(e + 56 + 4 * (week >= 0 ? week % 52 : 0), 77);
    };
    // Both entries carry the same pair 14 and 3. This one comes first but has a negative week, so
    // the lookup must pass over it and return price 20 from the next.
    share(0, -1, 10);
    share(1, 55, 20);  // week 55: entry 3 of the table

    Bytes illegal(4 + 1176 + 100);
    // Two entries are announced, but only 100 of the second one's 1176 bytes are there, so the
    // list has one.
    le::put_u32(illegal.data(), 2);
    illegal[4] = 6;
    le::put_u16(illegal.data() + 4 + 1140, 0xFFFF);

    const World w = lookups_world_with({{"0x1ba9f38", seasons}, {"0x1be0b40", deals},
                                {"0x8be408", shares}, {"0x1baf6f0", illegal},
                                {"0xa4de58[2]", Bytes{1, 2, 3}}});
    const auto s = lk::season_records(w);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].text, "Meister");
    EXPECT_EQ(s[0].value_56, 9);
    EXPECT_EQ(s[0].value_58, 0xFFFE);
    EXPECT_EQ(s[1].value_52, 3);

    const auto f = lk::finance_entries(w);
    ASSERT_EQ(f.size(), 2u);  // the count 4 runs past the block
    EXPECT_EQ(f[0].first_country, 14);
    EXPECT_EQ(f[0].amount, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(f[0].word_2, -1);
    EXPECT_TRUE(f[0].flag);
    EXPECT_EQ(f[0], (lk::FinanceEntry{14, -2, 16, 7, std::numeric_limits<std::int32_t>::min(), -1,
                                      300, -32767, 3, true}));
    EXPECT_EQ(f[1].first_country, 16);

    EXPECT_EQ(lk::share_price(w, 14, 3), (std::pair<std::int32_t, std::int32_t>{20, 77}));
    EXPECT_EQ(lk::share_price(w, 14, 4), std::nullopt);

    const auto il = lk::illegal_list(w);
    ASSERT_EQ(il.size(), 1u);
    EXPECT_EQ(il[0], (lk::IllegalEntry{6, 0, 0, 0, -1}));

    EXPECT_EQ(lk::evaluation_block(w, 2)->size(), 3u);
    EXPECT_EQ(lk::evaluation_block(w, 3), std::nullopt);

    const World empty = lookups_world_with({});
    EXPECT_TRUE(lk::season_records(empty).empty());
    EXPECT_TRUE(lk::finance_entries(empty).empty());
    EXPECT_TRUE(lk::illegal_list(empty).empty());
    EXPECT_EQ(lk::share_price(empty, 14, 3), std::nullopt);
}

TEST(Lookups, PlayerFilter) {
    World w = lookups_world();
    Player& p = w.players[9];
    put_u8(p, 508, 6);  // strength
    put_u8(p, 514, 3);  // limit 12 - 3 = 9
    put_u8(p, 328, 15);
    put_u8(p, 329, 8);
    put_u16(p, 330, 1970);
    const auto on = [](int y, int m, int d) { return lk::PackedDate::of(y, m, d); };
    struct Row { std::uint16_t id; std::int32_t t; lk::PackedDate date; bool ok; };
    // A target passes only if it is above the strength of 6 and below the limit of 9, so 7 and 8
    // are the possible ones. The row without a date uses 8 to make the date the sole reason for
    // its refusal.
    for (const Row& r : std::vector<Row>{
             {9, 7, on(1999, 8, 15), true},    // 29 on his birthday
             {9, 7, on(2000, 8, 14), true},    // still 29
             {9, 7, on(2000, 8, 15), false},   // 30
             {9, 6, on(1999, 1, 1), false},    // not weaker than the target
             {9, 9, on(1999, 1, 1), false},    // the target reaches his limit
             {9, 8, {0}, false},               // no date
             {0, 7, on(1999, 1, 1), false}, {17006, 7, on(1999, 1, 1), false}}) {
        EXPECT_EQ(lk::player_filter(w, r.id, r.t, r.date), r.ok) << r.id << " " << r.t << " " << r.date.value;
    }
    // At 7 the limit no longer follows 12 minus the value, which would be 5 and refuse the target
    // of 9.
    put_u8(p, 514, 7);   // limit 10
    // By his birth year the player would be 69 in January 2040, so the target of 9 passes only
    // because month 13 switches the age check off.
    put_u8(p, 329, 13);  // no birth date: any age
    EXPECT_TRUE(lk::player_filter(w, 9, 9, on(2040, 1, 1)));
    EXPECT_FALSE(lk::player_filter(w, 9, 10, on(2040, 1, 1)));
}

TEST(Lookups, RecordTeamEventRaisesClubCoachAndSquadCounters) {
    World w = lookups_world();
    Team& t = w.teams[21];  // country 3, club 1
    put_u8(t, 254, 0xF2);
    put_u16(t, 124, 11);
    put_u16(t, 126, 12);  // the second coach is preferred
    // 0 and 17006 are no player ids. They must be skipped without ending the loop, since player 6
    // after them is still counted.
    const std::vector<std::uint16_t> squad{5, 0, 17006, 6};
    t.set_squad(squad);
    put_u8(w.players[5], 634, 255);

    lk::record_team_event(w, 3, 1, 4);
    // Offsets for byte_at and get_at on a record differ: byte_at counts 32 bytes more than put_u8,
    // so this is the byte set to 0xF2 above. The bits above the counter stay as they were.
    EXPECT_EQ(t.byte_at(32 + 254), 0xF3);
    EXPECT_EQ(w.players[5].byte_at(32 + 634), 0);  // wraps
    EXPECT_EQ(w.players[6].byte_at(32 + 634), 1);
    EXPECT_EQ(w.persons[12].get_at<records::I16>(30, "test"), 1);
    EXPECT_EQ(w.persons[11].get_at<records::I16>(30, "test"), 0);
    lk::record_team_event(w, 3, 1, 1);
    EXPECT_EQ(t.byte_at(32 + 254), 0xF3);  // held at 3
    EXPECT_EQ(w.persons[12].get_at<records::I16>(28, "test"), 1);
    EXPECT_EQ(w.players[6].byte_at(32 + 634), 1);  // only code 4 counts for the squad

    const World before = w;
    for (std::uint8_t code : {0, 3, 13, 14, 200}) lk::record_team_event(w, 3, 1, code);
    EXPECT_EQ(w.teams[21], before.teams[21]);
    EXPECT_EQ(w.persons[12], before.persons[12]);

    // No coach event without a manager slot below 256 or a person in 1..1499.
    put_u16(t, 136, 256);
    lk::record_coach_event(w, 3, 1, 2);
    EXPECT_EQ(w.persons[12].get_at<records::I16>(36, "test"), 0);
    // With the manager slot valid again, the person number 1500 is the only thing left that stops
    // the event.
    put_u16(t, 136, 0);
    put_u16(t, 126, 1500);
    lk::record_coach_event(w, 3, 1, 2);
    lk::record_coach_event(w, 7, 0, 2);  // no Team record
    EXPECT_EQ(w.persons, before.persons);
}

TEST(Lookups, RecordMatchEvent) {
    Bytes history(67040 + 216 * 2 + 2 * 8);  // slot 2's counter of club 7 is the last word
    // Slot 2 has 20 entries of 16 bytes from 54360 + 640 = 55000. Each is marked with its index,
    // which makes a shift visible.
    for (int i = 0; i < 20; ++i) history[54360 + 320 * 2 + 16 * i] = static_cast<std::uint8_t>(i);
    testkit::WorldBuilder b;
    put_i16(b.countries, 952 + 2 * 3, 0);
    put_u8(b.countries, 351 + 3, 2);
    put_u16(b.globals, 66, 1999);
    put_u16(b.globals, 76, 123);
    b.blocks.emplace_back("0xb0b6b8", history);
    World w = b.world();

    Bytes record(14);
    record[0] = 0xAA;
    record[2] = 3;
    record[6] = 7;
    // One byte short of the 14 needed: neither the history nor the globals may change.
    lk::record_match_event(w, 3, std::span(record).first(13));
    EXPECT_EQ(*w.block("0xb0b6b8"), history);
    EXPECT_EQ(w.globals.word_at(kGlobalsAddress + 5126), 0);

    record[13] = 1;  // the club at byte 6
    lk::record_match_event(w, 3, record);
    const auto& h = *w.block("0xb0b6b8");
    const std::size_t base = 54360 + 320 * 2;
    EXPECT_EQ(h[base], 1);                // entry 1 moved up
    EXPECT_EQ(h[base + 16 * 18], 19);
    // The new entry takes the last place, 16 * 19 = 304: the year from globals word 66 in two
    // bytes, then the 14 bytes of the record.
    EXPECT_EQ(le::u16(h.data() + base + 304), 1999);
    EXPECT_EQ(h[base + 306], 0xAA);
    EXPECT_EQ(h[base + 306 + 13], 1);
    EXPECT_EQ(le::u16(h.data() + 67040 + 216 * 2 + 2 * 7), 1);
    EXPECT_EQ(w.globals.word_at(kGlobalsAddress + 5126), 123);

    record[13] = 0;  // club 3; a club number past the block only loses its count
    record[2] = 200;
    // Club 200's counter would be at 67040 + 432 + 400 = 67872, past the block's 67488 bytes, and
    // the block must not grow to hold it.
    lk::record_match_event(w, 3, record);
    EXPECT_EQ(w.block("0xb0b6b8")->size(), history.size());
}

}  // namespace
}  // namespace qz
