/*
 * Checks how a Countries record is read: each test takes a new record, writes raw bytes at fixed
 * offsets and compares what the accessors return. set_country fills the fields that decide whether
 * a club exists and where its crest or slot data lies, so it runs before those accessors are
 * asked. Offsets are spelled out as base plus stride times index, which pins the layout
 * independently of the accessors.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "qz_core/world/countries.hpp"

namespace qz {
namespace {

struct CountrySetup {
    int country;
    std::uint8_t kind = 0;
    std::uint8_t listed_base = 0;
    std::uint8_t listed_count = 0;
    std::uint8_t slot = 0;
    std::uint16_t club_count = 0;
};

// The one-byte tables are indexed by the country itself, while the club count takes two bytes per
// country: country 20 goes to 718 + 40 = 758. All five fields are written on each call, so one
// left at its default is set to zero.
void set_country(Countries& k, const CountrySetup& s) {
    const auto c = static_cast<std::size_t>(s.country);
    k.bytes[1654 + c] = s.kind;
    k.bytes[117 + c] = s.listed_base;
    k.bytes[234 + c] = s.listed_count;
    k.bytes[351 + c] = s.slot;
    le::put_u16(&k.bytes[718 + 2 * c], s.club_count);
}

void put_text(Countries& k, std::size_t at, const std::string& text) {
    std::copy(text.begin(), text.end(), k.bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

TEST(Countries, HasClub) {
    struct Case {
        CountrySetup country;
        std::int16_t club;
        bool expected;
    };
    const Case cases[] = {
        {{10, 1}, 500, true},
        {{10, 1}, -3, true},
        {{11, 2}, -1, true},
        {{12, 0, 0, 9}, 0, false},  // no listed-club base: no clubs, whatever the count
        {{13, 0, 5, 3}, 0, true},
        {{13, 0, 5, 3}, 2, true},
        {{13, 0, 5, 3}, 3, false},
        {{13, 0, 5, 3}, -1, true},  // the club number compares signed
        {{14, 3, 5, 3}, 3, false},  // kinds other than 1 and 2 use the listed clubs
    };
    for (const auto& c : cases) {
        Countries k;
        set_country(k, c.country);
        EXPECT_EQ(k.has_club(c.country.country, c.club), c.expected)
            << "country " << c.country.country << " club " << c.club;
    }
}

TEST(Countries, CrestNumber) {
    Countries k;
    // Kind 2 has eight crest bytes per country, here from 3030 + 160 = 3190. The count of 10
    // exceeds that row, so clubs 8 and 9 pass the count and still have no crest.
    set_country(k, {20, 2, 0, 0, 0, 10});
    for (std::size_t n = 0; n < 8; ++n) {
        k.bytes[3030 + 8 * 20 + n] = static_cast<std::uint8_t>(100 + n);
    }
    // Kind 1 finds its crests by slot and not by country: slot 3 starts at 4222 + 324 = 4546.
    set_country(k, {30, 1, 0, 0, 3, 60});
    k.bytes[4222 + 108 * 3 + 0] = 7;
    k.bytes[4222 + 108 * 3 + 59] = 8;
    set_country(k, {40, 0, 5, 3, 0, 10});
    set_country(k, {50, 2, 0, 0, 0, 0x8005});  // top bit set: a negative count
    // Club 0 does have a crest byte, so only the negative count can make its result empty.
    k.bytes[3030 + 8 * 50] = 1;

    struct Case {
        int country;
        std::uint16_t club;
        std::optional<std::uint8_t> expected;
    };
    const Case cases[] = {
        {20, 0, 100}, {20, 7, 107}, {20, 8, std::nullopt}, {20, 9, std::nullopt},
        {20, 10, std::nullopt},
        {30, 0, 7}, {30, 59, 8}, {30, 60, std::nullopt},
        {40, 0, std::nullopt},  // neither kind 1 nor 2
        {50, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(k.crest_number(c.country, c.club), c.expected)
            << "country " << c.country << " club " << c.club;
    }
}

TEST(Countries, CrestPastTheRecordIsNone) {
    Countries k;
    // Slot byte and club count as a damaged savegame may hold them.
    set_country(k, {60, 1, 0, 0, 4, 500});
    // Slot 4 starts at 4222 + 432 = 4654, so byte 4763 is club 109, past the slot's own 108 bytes
    // yet still returned. Club 110 would need byte 4764 and gets none, although the count of 500
    // allows it.
    k.bytes[4763] = 42;
    EXPECT_EQ(k.crest_number(60, 4763 - 4222 - 432), 42);
    EXPECT_EQ(k.crest_number(60, 4764 - 4222 - 432), std::nullopt);
    EXPECT_EQ(k.crest_number(60, 499), std::nullopt);
}

TEST(Countries, SlotTextsAndValues) {
    Countries k;
    set_country(k, {5, 0, 0, 0, 2});
    put_text(k, 2102 + 160 * 2 + 32 * 0, "Liga");
    // Text 4 is the slot's last: it starts at 2102 + 320 + 128 = 2550 and ends at 2582, so "past"
    // lands in the first text of slot 3.
    put_text(k, 2102 + 160 * 2 + 32 * 4, std::string(32, 'Z') + "past");
    put_text(k, 2902, "Wetten");
    put_text(k, 2966, "Statistik");
    for (std::size_t i = 0; i < 8; ++i) {
        k.bytes[1940 + 8 * 2 + i] = static_cast<std::uint8_t>(i + 1);
    }

    EXPECT_EQ(k.slot_text(5, 0), "Liga");
    EXPECT_EQ(k.slot_text(5, 1), "");
    EXPECT_EQ(k.slot_text(5, 4), std::string(32, 'Z'));  // a field without NUL ends at 32 bytes
    EXPECT_EQ(k.slot_text(5, 7), std::string(32, 'Z'));  // text 7 reads text 4
    EXPECT_EQ(k.slot_value(5), (std::array<std::uint8_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(k.texts(), (std::array<std::string, 2>{"Wetten", "Statistik"}));

    // A slot byte far past the five slots: the text would start beyond the record.
    set_country(k, {6, 0, 0, 0, 200});
    EXPECT_EQ(k.slot_text(6, 0), "");
}

TEST(Countries, PerCountryTables) {
    Countries k;
    k.bytes[3] = 1;
    k.bytes[468 + 3] = 11;
    le::put_u16(&k.bytes[1186 + 2 * 3], 40);
    // League levels are signed, so 0xFFFF reads back as -1.
    le::put_u16(&k.bytes[1420 + 2 * 3], 0xFFFF);
    le::put_u16(&k.bytes[718 + 2 * 116], 18);
    le::put_u16(&k.bytes[598], 44);
    // The table at 598 has room for 60 two-byte entries before the club counts start at 718, which
    // makes index 59 the last.
    le::put_u16(&k.bytes[598 + 2 * 59], 116);
    EXPECT_TRUE(k.flag_at(3));
    EXPECT_FALSE(k.flag_at(4));
    EXPECT_EQ(k.country_file(3), 11);
    EXPECT_EQ(k.league_block_base(3), 40);
    EXPECT_EQ(k.league_levels(3), -1);
    EXPECT_EQ(k.club_count(116), 18);
    EXPECT_EQ(k.country_at(0), 44);
    EXPECT_EQ(k.country_at_one_based(1), 44);
    EXPECT_EQ(k.country_at(59), 116);
    EXPECT_EQ(k.country_at_one_based(60), 116);
}

}  // namespace
}  // namespace qz
