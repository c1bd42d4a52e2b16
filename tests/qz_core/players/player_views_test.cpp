/*
 * Checks the functions that turn raw player records into typed view structs: the day countdown,
 * the contract view, identity, summary and the combined view of one slot. A test pokes bytes and
 * words at numeric offsets into the builder's globals and players, builds a World from them, and
 * compares the view's fields with hand-computed values. Further cases copy a player out of that
 * World and change single fields, so the World itself stays as built and the remaining fields keep
 * their values.
 */
#include "qz_core/world/player_views.hpp"

#include <gtest/gtest.h>

#include "support/week_fixture.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

using testkit::put_i16;
using testkit::put_u16;
using testkit::put_u32;
using testkit::put_u8;

// Sets the three words the countdown works from. The length of the current year is passed in
// rather than derived from the year, so a caller has to keep the two consistent.
Globals today(std::uint16_t year, std::uint16_t day, std::uint16_t length) {
    Globals g;
    put_u16(g, 86, year);
    put_u16(g, 88, day);
    put_u16(g, 284, length);
    return g;
}

// A later year adds the rest of this year, 365 for a year in between, and the target day: day 100
// of 2002 gives (366 - 100) + 365 + 100 = 731, and day 0 of 2001 gives 266 + 0. Past dates clamp
// to 0, so 0 can mean today, gone by or never set.
TEST(PlayerViews, DaysUntilAStoredDate) {
    struct Case {
        const char* name;
        std::uint16_t year;
        std::uint16_t day;
        std::int32_t expected;
    };
    // Today: day 100 of a 366-day year 2000.
    const Case cases[] = {
        {"next year, day 100", 2001, 100, 366},
        {"two years ahead: the year between counts 365", 2002, 100, 731},
        {"later this year", 2000, 130, 30},
        {"today", 2000, 100, 0},
        {"earlier this year", 2000, 40, 0},
        {"an earlier year", 1999, 300, 0},
        {"an empty date", 0, 0, 0},
        {"next year's first day", 2001, 0, 266},
    };
    const Globals g = today(2000, 100, 366);
    for (const Case& c : cases) EXPECT_EQ(players::days_until(g, c.year, c.day), c.expected) << c.name;
}

TEST(PlayerViews, ContractView) {
    testkit::WorldBuilder b;
    put_u16(b.globals, 66, 2000);
    put_u16(b.globals, 86, 2000);
    put_u16(b.globals, 88, 100);
    put_u16(b.globals, 284, 366);
    Player& p = b.players[5];
    put_u8(p, 813, 17);
    put_u16(p, 316, 0x17D6);  // flags 1, year 2006
    put_u16(p, 442, 2001);
    put_u16(p, 444, 100);
    put_u16(p, 460, 2000);
    put_u16(p, 462, 110);
    put_u32(p, 488, 0xDEADBEEF);
    put_u32(p, 492, 12);
    // The entry itself sits at the start of the record, as day, month and year at offsets 0, 1 and
    // 2; without this count the view would report no date.
    put_i16(p, 498, 1);  // one career entry from 3 February 1999
    put_u8(p, 0, 3);
    put_u8(p, 1, 2);
    put_u16(p, 2, 1999);
    put_u16(p, 564, 0x1234);
    put_u16(p, 412, 5);
    put_u8(p, 517, 40);
    put_u8(p, 518, 41);
    put_u8(p, 590, 0x80);
    // The value is 2 on purpose: it still counts as set, whereas 812 is given exactly 1.
    put_u8(p, 446, 2);
    put_u8(p, 812, 1);
    put_u8(p, 593, 0x70);
    put_u8(p, 610, 0x4C);
    put_u8(p, 591, 0x20);
    put_u8(p, 521, 9);
    put_u8(p, 587, 0x11);
    put_u8(p, 563, 4);
    put_u8(p, 589, 6);
    const World w = b.world();
    const std::vector<std::uint8_t> injuries{0, 10, 20};

    const PlayerContractView v = players::player_contract_view(w, injuries, w.players[5]);
    EXPECT_EQ(v.value_813, 17u);
    EXPECT_EQ(v.contract_years_left, 6);  // the flag nibble never shows
    EXPECT_EQ(v.days_until_442, 366);
    EXPECT_EQ(v.days_until_460, 10);
    EXPECT_EQ(v.days_until_452, 0);
    EXPECT_EQ(v.value_488, 0xDEADBEEFu);
    EXPECT_EQ(v.value_492, 12u);
    EXPECT_EQ(v.last_history_date, (Date{1999, 2, 3}));
    EXPECT_EQ(v.word_564, 0x1234);
    EXPECT_EQ(v.person_link, 5);
    EXPECT_EQ(v.nationality, 40);
    EXPECT_EQ(v.second_country, 41);
    EXPECT_TRUE(v.bit_590_7);
    EXPECT_TRUE(v.byte_446_set);
    EXPECT_TRUE(v.byte_812_is_one);
    EXPECT_TRUE(v.bit_593_4);
    EXPECT_TRUE(v.bit_593_5);
    EXPECT_TRUE(v.bit_593_6);
    EXPECT_TRUE(v.bit_610_6);
    EXPECT_TRUE(v.bit_591_5);
    EXPECT_EQ(v.injury_value, 0);  // bit 0x1000 of 504 clear
    EXPECT_EQ(v.byte_521, 9);
    EXPECT_EQ(v.bits_587, 0x11);
    EXPECT_EQ(v.value_563, 4);
    EXPECT_EQ(v.byte_589, 6);

    struct Years {
        std::uint16_t word;
        std::int32_t left;
    };
    // Years left may go negative, unlike the day counts. The top nibble is masked off first:
    // 0xF7D1 keeps 0x7D1, which is 2001, so one year is left, and an empty word gives 0 - 2000.
    for (const Years y : {Years{2000, 0}, Years{1999, -1}, Years{0xF7D1, 1}, Years{0, -2000}}) {
        Player q = w.players[5];
        put_u16(q, 316, y.word);
        EXPECT_EQ(players::player_contract_view(w, injuries, q).contract_years_left, y.left) << y.word;
    }

    struct Injury {
        std::uint16_t word_504;
        std::uint8_t kind;
        std::uint8_t expected;
    };
    // The kind indexes the three-byte injury table, but only when bit 0x1000 of the word is set.
    // Kind 2 then gives 20, kind 3 lies past the table and gives 0, and the other high bits in
    // 0xF000 make no difference.
    for (const Injury i : {Injury{0x0000, 2, 0}, Injury{0x1000, 2, 20}, Injury{0x1000, 3, 0}, Injury{0xF000, 1, 10}}) {
        Player q = w.players[5];
        put_u16(q, 504, i.word_504);
        put_u8(q, 520, i.kind);
        // The cast makes the kind print as a number; a uint8_t would be streamed as a character.
        EXPECT_EQ(players::player_contract_view(w, injuries, q).injury_value, i.expected) << i.word_504 << " " << int{i.kind};
    }
    Player none = w.players[5];
    put_i16(none, 498, 0);
    EXPECT_FALSE(players::player_contract_view(w, injuries, none).last_history_date);
    put_i16(none, 498, -3);
    EXPECT_FALSE(players::player_contract_view(w, injuries, none).last_history_date);
}

TEST(PlayerViews, IdentityAndSummary) {
    testkit::WorldBuilder b;
    b.names = {"", "Hans", "Meier"};
    Player& p = b.players[5];
    put_u16(p, 414, 1);
    put_u16(p, 416, 9);  // past the names
    put_u8(p, 508, 7);
    put_u8(p, 509, 3);
    put_u16(p, 510, 0x0201);
    // The low word comes first in both pairs: 0x0005 and 0x0100 join to 0x01000005, and the trait
    // words 3 and 1 join to 0x00010003.
    put_u16(p, 420, 0x0005);
    put_u16(p, 422, 0x0100);
    put_u16(p, 424, 3);
    put_u16(p, 426, 1);
    put_u8(p, 328, 29);
    put_u8(p, 329, 2);
    put_u16(p, 330, 1980);
    put_u8(p, 515, 23);
    put_u8(p, 610, 0x0C);
    // The same byte is stored twice because one summary field reads it unsigned, as 246, and the
    // other signed, as 246 - 256 = -10.
    put_u8(p, 630, 0xF6);
    put_u8(p, 819, 0xF6);
    put_u16(p, 504, 8191);
    const World w = b.world();

    const SquadEntry e = players::player_identity_view(w, w.players[5]);
    EXPECT_EQ(e.other_name, "Hans");
    EXPECT_EQ(e.name, "");
    EXPECT_EQ(e.strength, 7);
    EXPECT_EQ(e.position_class, 3);
    EXPECT_EQ(e.word_510, 0x0201);
    EXPECT_EQ(e.identifier, 0x0100'0005u);
    // The trait word's halves 3 and 1 are held doubled.
    EXPECT_EQ(e.trait_halves, (std::array<std::uint64_t, 2>{6, 2}));
    EXPECT_EQ(e.trait_word(), 0x0001'0003u);
    EXPECT_EQ(e.birth_date, (Date{1980, 2, 29}));
    EXPECT_EQ(e.shirt_number, 23);
    EXPECT_EQ(e.foot, 3);

    const LineupPlayer s = players::player_summary(w.players[5]);
    EXPECT_EQ(s.condition, 246);
    EXPECT_EQ(s.skill, -10);
    EXPECT_EQ(s.flag_b, 0);  // 8191: no reduced place strength
    Player q = w.players[5];
    // 8192 is the first value that raises the flag; it is bit 13 alone, while 8191 has the
    // thirteen bits below it set.
    put_u16(q, 504, 8192);
    // Month 13 makes the date invalid, so the optional stays empty instead of holding an
    // impossible date.
    put_u8(q, 329, 13);
    EXPECT_EQ(players::player_summary(q).flag_b, 1);
    EXPECT_FALSE(players::player_identity_view(w, q).birth_date);
}

TEST(PlayerViews, PlayerViewOfASlot) {
    const BaseData base = testkit::fixture_base();
    testkit::WorldBuilder b;
    put_u8(b.players[3], 508, 4);
    const World w = b.world();
    EXPECT_FALSE(players::player_view(w, base, 0));
    // Slot 0 is rejected like an index past the end, so valid slots run from 1 to size() - 1. The
    // casts rely on the player count fitting in 16 bits.
    EXPECT_FALSE(players::player_view(w, base, static_cast<std::uint16_t>(w.players.size())));
    EXPECT_TRUE(players::player_view(w, base, static_cast<std::uint16_t>(w.players.size() - 1)));
    const auto v = players::player_view(w, base, 3);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->identity, players::player_identity_view(w, w.players[3]));
    EXPECT_EQ(v->summary, players::player_summary(w.players[3]));
    EXPECT_EQ(v->contract, players::player_contract_view(w, base.injury_bytes, w.players[3]));
    EXPECT_EQ(v->identity.strength, 4);
}

}  // namespace
}  // namespace qz
