/*
 * Pins how a Player record stores its fields and how its derived values are calculated. Tests
 * write raw bytes at 32 plus a field offset, call a method, and check either its result or the
 * bytes it left behind. The ability bytes from 623 on and the flags at 400 feed
 * effective_abilities and overall_strength; methods that change either must also refresh the
 * stored overall value at 630. The histories have a fixed number of places and drop their oldest
 * part when full, so the order of appends matters.
 */
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <limits>
#include <optional>
#include <vector>

#include "qz_core/world/player.hpp"

namespace qz {
namespace {

// Writes the date without checking it, so impossible dates can be stored; a day or month above 255
// would lose its high bits in the cast.
void set_birth(Player& p, int day, int month, int year) {
    p.set_byte_at(32 + 328, static_cast<std::uint8_t>(day));
    p.set_byte_at(32 + 329, static_cast<std::uint8_t>(month));
    p.set_word_at(32 + 330, static_cast<std::uint16_t>(year));
}

// The count is a signed word in the record; a negative n goes in as its two's complement pattern.
void set_career_count(Player& p, int n) { p.set_word_at(32 + 498, static_cast<std::uint16_t>(n)); }

TEST(Player, BirthDate) {
    struct Case {
        int day, month, year;
        std::optional<Date> expected;
    };
    // A day that the month does not have gives no date rather than the nearest valid one: 29
    // February exists in 2000 but not in 1999.
    const Case cases[] = {
        {31, 2, 2000, std::nullopt},
        {29, 2, 2000, Date{2000, 2, 29}},
        {29, 2, 1999, std::nullopt},
        {0, 1, 1980, std::nullopt},
        {15, 13, 1980, std::nullopt},
        {17, 6, 1984, Date{1984, 6, 17}},
    };
    for (const auto& c : cases) {
        Player p;
        set_birth(p, c.day, c.month, c.year);
        EXPECT_EQ(p.birth_date(), c.expected) << c.day << "." << c.month << "." << c.year;
    }
}

TEST(Player, HistoryLastDateIsTheStartOfTheNewestEntry) {
    Player p;
    EXPECT_EQ(p.history_last_date(), std::nullopt);
    set_career_count(p, -2);
    EXPECT_EQ(p.history_last_date(), std::nullopt);
    // With the count at -2 this entry goes into place 0 and the count becomes 1, not -1.
    p.open_history_entry(Date{1996, 7, 1}, 0, 1, 1);
    p.open_history_entry(Date{1998, 1, 20}, 0, 1, 2);
    EXPECT_EQ(p.figure_498(), 2);  // a negative count counted as 0
    EXPECT_EQ(p.history_last_date(), (Date{1998, 1, 20}));
}

TEST(Player, OpeningACareerEntry) {
    Player p;
    p.set_byte_at(32 + 508, 6);  // strength
    set_career_count(p, 3);
    p.open_history_entry(Date{1999, 8, 14}, 1'234'567, 9, 17);
    EXPECT_EQ(p.figure_498(), 4);
    // With three entries counted, the new one is at index 3, 60 bytes into the career area.
    const auto e = p.bytes20_at(32 + 20 * 3);
    // Day, month and year (0x07CF = 1999) come first. The fee of 1,234 thousand is 0x04D2 at bytes
    // 8..10, the last two arguments are at 16 and 17, and byte 19 takes the player's current
    // strength.
    const std::array<std::uint8_t, 20> expected = {14, 8,  0xCF, 0x07, 0, 0, 0, 0, 0xD2, 0x04,
                                                   0,  0,  0,    0,    0, 0, 9, 17, 0, 6};
    EXPECT_EQ(e, expected);

    // The fee in thousands, divided toward zero as a signed number; its low 24 bits are kept.
    struct Fee {
        std::int32_t amount;
        std::array<std::uint8_t, 3> bytes;
    };
    // -1,500,000 becomes -1500, or 0xFFFFFA24, and is stored as 24 FA FF. -999 becomes 0 because
    // the division cuts toward zero. Even the int32 limits give only about ±2,147,483 thousand,
    // which fits into 24 signed bits.
    for (const Fee& f : std::vector<Fee>{{-1'500'000, {0x24, 0xFA, 0xFF}},
                                         {-999, {0, 0, 0}},
                                         {-1'000, {0xFF, 0xFF, 0xFF}},
                                         {std::numeric_limits<std::int32_t>::min(), {0x65, 0x3B, 0xDF}},
                                         {std::numeric_limits<std::int32_t>::max(), {0x9B, 0xC4, 0x20}}}) {
        Player q;
        q.open_history_entry(Date{1999, 8, 14}, f.amount, 9, 17);
        const auto entry = q.bytes20_at(32);
        EXPECT_EQ((std::array<std::uint8_t, 3>{entry[8], entry[9], entry[10]}), f.bytes) << f.amount;
    }
}

TEST(Player, AFullCareerDropsItsOldestEntry) {
    Player p;
    // The last argument ends up in byte 17 of the entry, so k serves as a label that shows which
    // entry moved where.
    for (int k = 0; k < 15; ++k) p.open_history_entry(Date{1980 + k, 7, 1}, 0, 1, static_cast<std::uint8_t>(k));
    EXPECT_EQ(p.figure_498(), 15);
    p.open_history_entry(Date{2000, 7, 1}, 0, 2, 99);
    EXPECT_EQ(p.figure_498(), 15);
    EXPECT_EQ(p.bytes20_at(32)[17], 1);  // the former entry 1 is now entry 0
    EXPECT_EQ(p.bytes20_at(32 + 20 * 13)[17], 14);
    EXPECT_EQ(p.bytes20_at(32 + 20 * 14)[17], 99);
    EXPECT_EQ(p.history_last_date(), (Date{2000, 7, 1}));
    // A count past the 15 places reads the last place, never past the record.
    set_career_count(p, 32767);
    EXPECT_EQ(p.history_last_date(), (Date{2000, 7, 1}));
    // The oversized count is treated as a full career: the oldest entry goes, the new one takes
    // the last place, and the count is stored as 15 again.
    p.open_history_entry(Date{2001, 7, 2}, 0, 2, 98);
    EXPECT_EQ(p.figure_498(), 15);
    EXPECT_EQ(p.history_last_date(), (Date{2001, 7, 2}));
}

TEST(Player, AgeClass) {
    // The ages noted here fit a cut-off at midyear: for 1999, a birthday up to 30 June 1984
    // already counts as 16, while one from 1 July counts as 15. Ages 15 and 16 are class 1, 14 is
    // class 0 and 18 is class 2.
    std::vector<Player> players(10);
    set_birth(players[1], 30, 6, 1984);  // age 16 in 1999
    set_birth(players[2], 1, 7, 1984);   // 15
    set_birth(players[3], 1, 7, 1985);   // 14
    set_birth(players[4], 1, 1, 1982);   // 18
    struct Case {
        std::uint16_t id;
        int year;
        int matching_class;
    };
    const Case cases[] = {
        {1, 1999, 1}, {2, 1999, 1}, {3, 1999, 0}, {4, 1999, 2},
        {0, 1999, 0},   // no player
        {10, 1999, 0},  // past the slots
    };
    for (const auto& c : cases) {
        // Asking for all three classes shows that exactly one matches. An id without a player
        // matches class 0 instead of matching none.
        for (int wanted = 0; wanted <= 2; ++wanted) {
            EXPECT_EQ(Player::age_class_matches(players, c.id, wanted, c.year),
                      wanted == c.matching_class)
                << "id " << c.id << " class " << wanted;
        }
    }
}

TEST(Player, RankValue) {
    struct Case {
        std::uint16_t abilities;
        std::uint8_t strength;
        std::uint32_t traits;
        int expected;
    };
    // The value is the number of set ability bits, plus ten per strength point, plus 5 for each of
    // trait bits 8 and 16. So 0x0005 with strength 3 gives 2 + 30 = 32. The last row sets trait
    // bits 1, 9 and 17, which add nothing.
    const Case cases[] = {
        {0xFFFF, 0, 0, 11},  // only the low 11 bits count
        {0x0005, 3, 0, 32},
        {0x0000, 2, 0x100, 25},
        {0x0001, 1, 0x10000, 16},
        {0x0000, 0, 0x20202, 0},
    };
    for (const auto& c : cases) {
        Player p;
        p.set_word_at(32 + 420, c.abilities);
        p.set_byte_at(32 + 508, c.strength);
        p.set_trait_flags(c.traits);
        EXPECT_EQ(p.rank_value(), c.expected);
    }
}

// The seven abilities are consecutive bytes at 623..629; the overall value at 630 comes right
// after them and is not updated here.
void set_abilities(Player& p, std::array<std::uint8_t, 7> values) {
    for (int i = 0; i < 7; ++i) p.set_byte_at(32 + 623 + i, values[static_cast<std::size_t>(i)]);
}

void set_flags(Player& p, std::uint32_t flags) { p.set_dword_at(32 + 400, flags); }

// Turns bit numbers into a mask. Each number must be in 0..31, since a larger or negative shift is
// undefined.
std::uint32_t bits(std::initializer_list<int> list) {
    std::uint32_t out = 0;
    for (int b : list) out |= 1u << b;
    return out;
}

TEST(Player, OverallStrength) {
    struct Case {
        int component;
        std::uint8_t doping;
        int expected;
    };
    // The rows fit the sum of the seven values less 600: seven times 100 gives 100, while seven
    // times 80 gives -40 and is kept at 0. A doping nibble of 5 adds 5, and 6 or 7 adds 10.
    const Case cases[] = {
        {100, 0x00, 100}, {100, 0x06, 110}, {100, 0x07, 110}, {100, 0x05, 105},
        {100, 0xF5, 105},  // only the low nibble counts
        {100, 0x0D, 100},  // other nibbles: the usual base
        {100, 0x0E, 100},
        {80, 0x00, 0},     // below zero is kept at 0
        {120, 0x06, 120},  // above 120 is kept at 120
        {120, 0x00, 120},
    };
    for (const auto& c : cases) {
        Player p;
        p.set_byte_at(32 + 589, c.doping);
        const auto v = static_cast<std::uint8_t>(c.component);
        set_abilities(p, {v, v, v, v, v, v, v});
        EXPECT_EQ(p.overall_strength(), c.expected) << c.component << " " << int(c.doping);
    }
}

TEST(Player, EffectiveAbilities) {
    using Values = std::array<std::int32_t, 7>;
    struct Case {
        const char* name;
        std::array<std::uint8_t, 7> stored;
        std::uint32_t flags;
        std::uint16_t link;
        Values expected;
    };
    // The last three values differ from each other, so a mix-up in their order would show.
    const std::array<std::uint8_t, 7> eighty{80, 80, 80, 80, 81, 82, 83};
    // Only the first three values react to flags and the link. Lowering comes before raising: 80
    // with bits 0 and 1 drops to 60, and bit 19 then lifts it to 70. A raise by 10 applies only
    // below 100 and stops there. A link above 17000 raises the first value the same way and adds 5
    // to the third, where 125 is held at 120.
    const Case cases[] = {
        {"plain", eighty, 0, 0, {80, 80, 80, 80, 81, 82, 83}},
        {"two lowering bits of the first", eighty, bits({0, 1}), 0, {60, 80, 80, 80, 81, 82, 83}},
        {"lowered, then raised", eighty, bits({0, 1, 19}), 0, {70, 80, 80, 80, 81, 82, 83}},
        {"every lowering bit of the first", eighty, bits({0, 1, 3, 4, 8, 12, 13, 14, 15}), 0,
         {0, 80, 80, 80, 81, 82, 83}},
        {"the second and third groups", eighty, bits({6, 7, 11, 2, 5}), 0,
         {80, 50, 60, 80, 81, 82, 83}},
        {"bit 9 lowers nothing", eighty, bits({9}), 0, {80, 80, 80, 80, 81, 82, 83}},
        {"a raise from 95 stops at 100", {95, 95, 95, 0, 0, 0, 0}, bits({19, 18, 16}), 0,
         {100, 100, 100, 0, 0, 0, 0}},
        {"no raise from 100 or above", {100, 105, 110, 0, 0, 0, 0}, bits({19, 18, 16, 17, 20}),
         0, {100, 105, 110, 0, 0, 0, 0}},
        {"the third raised three times", {60, 60, 60, 0, 0, 0, 0}, bits({16, 17, 20}), 0,
         {60, 60, 90, 0, 0, 0, 0}},
        {"a manager link raises the first and adds 5 to the third", eighty, 0, 17001,
         {90, 80, 85, 80, 81, 82, 83}},
        {"link 17000 is a player", eighty, 0, 17000, {80, 80, 80, 80, 81, 82, 83}},
        {"both raises of the first", eighty, bits({19}), 17001, {100, 80, 85, 80, 81, 82, 83}},
        {"the third's 5 counts above 120 and is limited", {120, 120, 120, 120, 120, 120, 120}, 0,
         17001, {120, 120, 120, 120, 120, 120, 120}},
        {"values 3..6 keep any stored byte", {0, 0, 0, 200, 250, 255, 130}, bits({0, 1, 2, 6}), 0,
         {0, 0, 0, 200, 250, 255, 130}},
    };
    for (const auto& c : cases) {
        Player p;
        set_abilities(p, c.stored);
        set_flags(p, c.flags);
        p.set_word_at(32 + 484, c.link);
        EXPECT_EQ(p.effective_abilities(), c.expected) << c.name;
    }
}

TEST(Player, ClearFlagsStoresTheNewOverallValue) {
    Player p;
    set_abilities(p, {100, 100, 100, 100, 100, 100, 100});
    set_flags(p, bits({0, 1, 9, 30}));
    // 7 is a value the calculation would not give here, so it shows whether the stored byte was
    // refreshed.
    p.set_byte_at(32 + 630, 7);
    p.clear_flags(bits({0, 9}));
    EXPECT_EQ(p.flags_400(), bits({1, 30}));
    // Bit 1 is still set and takes 10 from the first ability: 690 - 600 = 90. Once it is cleared
    // too, the value returns to 100.
    EXPECT_EQ(p.value_630(), 90);
    p.clear_flags(0xFFFFFFFFu);
    EXPECT_EQ(p.flags_400(), 0u);
    EXPECT_EQ(p.value_630(), 100);
}

TEST(Player, SetFlagBitsReplacesTheOtherBitsOfEachGroup) {
    Player p;
    set_abilities(p, {100, 100, 100, 100, 100, 100, 100});
    p.set_byte_at(32 + 630, 7);
    // Group of bits 0 and 1 (mask 0b11), bit 9 alone, bit 30 and 31 share a group.
    std::vector<std::uint32_t> masks(32, 0);
    masks[0] = 0b11;
    masks[1] = 0b11;
    masks[9] = bits({9});
    masks[30] = bits({30, 31});
    set_flags(p, bits({0, 31}));
    // Bit 1 displaces bit 0 and bit 30 displaces bit 31; bit 9 is alone in its group.
    p.set_flag_bits(masks, bits({1, 9, 30}));
    EXPECT_EQ(p.flags_400(), bits({1, 9, 30}));
    EXPECT_NE(p.value_630(), 7);
    EXPECT_EQ(p.value_630(), p.overall_strength());
    // Bits past the masks are not set.
    const std::vector<std::uint32_t> short_masks(4, 0);
    p.set_flag_bits(short_masks, bits({2, 20}));
    EXPECT_EQ(p.flags_400(), bits({1, 2, 9, 30}));
}

TEST(Player, AddToFitnessAndAbility) {
    struct Case {
        bool fitness;
        std::uint8_t before;
        std::int32_t n;
        int after;
    };
    // The sum is limited to 0..120 before it is stored as a byte, so even steps of two billion end
    // at a limit instead of wrapping.
    const Case cases[] = {
        {true, 100, 5, 105},  {true, 118, 5, 120},  {true, 3, -5, 0},  {true, 50, -2000000000, 0},
        {false, 100, -30, 70}, {false, 115, 10, 120}, {false, 1, -2, 0}, {false, 0, 2000000000, 120},
    };
    for (const auto& c : cases) {
        Player p;
        set_abilities(p, {100, 100, 100, 100, 100, 100, 100});
        // Flags that lower the first value do not touch its stored byte.
        set_flags(p, bits({0}));
        // The fitness byte is 627, the fifth of the seven abilities; add_to_ability changes the
        // first one, 623.
        const int at = c.fitness ? 627 : 623;
        p.set_byte_at(32 + at, c.before);
        if (c.fitness) {
            p.add_to_fitness(c.n);
        } else {
            p.add_to_ability(c.n);
        }
        EXPECT_EQ(p.byte_at(32 + at), c.after) << at << " " << int(c.before) << " " << c.n;
        EXPECT_EQ(p.value_630(), p.overall_strength());
        // The neighbours stay.
        EXPECT_EQ(p.byte_at(32 + (c.fitness ? 623 : 624)), 100);
        EXPECT_EQ(p.byte_at(32 + (c.fitness ? 628 : 626)), 100);
    }
    Player p;
    set_abilities(p, {100, 100, 100, 100, 100, 100, 100});
    p.add_to_ability(-30);
    EXPECT_EQ(p.value_630(), 70);
    p.add_to_fitness(10);
    // Both changes count toward the same sum: 70 + 110 + 5 * 100 - 600 = 80.
    EXPECT_EQ(p.value_630(), 80);
}

TEST(Player, FourBitHistoryFillsLowThenHighNibble) {
    Player p;
    p.append_info_value(3);
    p.append_info_value(0x1A);  // only four bits are kept
    p.append_info_value(5);
    auto b = p.info_block();
    EXPECT_EQ(b[0], 0xA3);
    EXPECT_EQ(b[1], 0x05);
    // Three values are already in, so 37 more make 40, which fills the 20 bytes at two values
    // each.
    for (int i = 0; i < 37; ++i) p.append_info_value(1);
    b = p.info_block();
    EXPECT_EQ(b[19], 0x11);
    // Making room moves the block by a whole byte, so the two oldest values go together. The
    // former byte 1 (0x15) becomes byte 0, and the 7 takes the low half of the last byte with the
    // high half cleared.
    p.append_info_value(7);  // full: the oldest byte leaves
    b = p.info_block();
    EXPECT_EQ(b[0], 0x15);
    EXPECT_EQ(b[18], 0x11);
    EXPECT_EQ(b[19], 0x07);
}

TEST(Player, YearlyHistory) {
    Player p;
    p.set_byte_at(32 + 545, 50);
    p.set_byte_at(32 + 549, 50);
    // Without a career entry the call reports false and writes nothing.
    EXPECT_FALSE(p.append_yearly_history());  // no career entry
    EXPECT_EQ(p.copy_block_649()[0], 0);
    set_career_count(p, 1);
    EXPECT_TRUE(p.append_yearly_history());
    // A written year has its top bit set, so even a value of 0 differs from an empty place. The
    // byte at 549 adds to the one at 545: 50 and 50 give 63, and with 549 at 0 the result is 50.
    EXPECT_EQ(p.copy_block_649()[0], 0x80 | 63);
    p.set_byte_at(32 + 549, 0);
    for (int i = 1; i < 20; ++i) EXPECT_TRUE(p.append_yearly_history());
    EXPECT_EQ(p.copy_block_649()[19], 0x80 | 50);
    p.set_byte_at(32 + 545, 7);
    // Here each year is one byte, so only a single year leaves; the 63 goes and the first 50 moves
    // to the front.
    EXPECT_TRUE(p.append_yearly_history());  // full: the oldest year leaves
    EXPECT_EQ(p.copy_block_649()[0], 0x80 | 50);
    EXPECT_EQ(p.copy_block_649()[19], 0x80 | 7);
}

TEST(Player, PackedAndGroupedFields) {
    Player p;
    // The club number is in the high byte and the country in the low byte, so the two land in the
    // record as country first.
    p.set_club((7 << 8) | 3);
    EXPECT_EQ(p.byte_at(32 + 512), 3);  // country
    EXPECT_EQ(p.byte_at(32 + 513), 7);  // club number
    p.set_terms(0x0003'0002'0001ull);
    EXPECT_EQ(p.word_at(32 + 472), 1);
    EXPECT_EQ(p.word_at(32 + 474), 2);
    EXPECT_EQ(p.word_at(32 + 476), 3);
    EXPECT_EQ(p.value_472(), 0x0003'0002'0001ull);
    p.set_trait_flags(0x1234'5678);
    EXPECT_EQ(p.word_at(32 + 424), 0x5678);
    EXPECT_EQ(p.word_at(32 + 426), 0x1234);
    // The word is signed, so a set bit 31 has to come back as a negative number.
    p.set_status_word(static_cast<std::int32_t>(0x8000'0000u));
    EXPECT_LT(p.status_word(), 0);  // known by a single name
    p.set_status_word(0x7FFF'FFFF);
    EXPECT_GT(p.status_word(), 0);
    p.set_byte_at(32 + 509, 4);
    p.set_byte_at(32 + 510, 2);
    // The byte at 509 is the low half and the one at 510 the high half: 4 and 2 read as 0x0204.
    EXPECT_EQ(p.position(), 0x0204u);
}

TEST(Player, CappedValueNeverExceeds10000) {
    Player p;
    p.set_capped_430(9500);
    EXPECT_EQ(p.capped_430(), 9500);
    // 9500 + 1000 = 10500 still fits the 16-bit word, so the limit of 10000 comes from the
    // accessors and not from an overflow.
    p.set_capped_430(static_cast<std::uint16_t>(p.capped_430() + 1000));
    EXPECT_EQ(p.capped_430(), 10000);
}

TEST(Player, DateCountIsLimitedToFive) {
    Player p;
    p.set_word_at(32 + 470, 9);
    // The raw word holds 9, so the limit is applied when reading.
    EXPECT_EQ(p.word_470(), 5);
    p.set_word_at(32 + 470, 3);
    EXPECT_EQ(p.word_470(), 3);
}

TEST(Player, PositionFilter) {
    std::vector<Player> players(8);
    players[5].set_byte_at(32 + 509, 1);
    players[7].set_byte_at(32 + 509, 9);
    // The result has one pair per id asked for, in the same order. Ids past the eight slots are
    // kept with position 0 instead of being dropped, so callers can rely on matching places.
    const auto out = Player::position_filter(players, {0, 5, 8, 7, 65535});
    const std::vector<std::pair<std::uint16_t, std::uint8_t>> expected = {
        {0, 0}, {5, 1}, {8, 0}, {7, 9}, {65535, 0}};
    EXPECT_EQ(out, expected);
}

TEST(Player, FurtherPositionIsDrawnWhenTheFirstIsOpen) {
    struct Case {
        std::uint8_t position, first, second;
        std::uint32_t draw;
        int draws;
        std::uint8_t first_after;
    };
    // A draw of 0 gives 2 as the first further position, provided the player's position is neither
    // 1 nor 2 and 2 is not already his second further position; a draw of 3 changes nothing.
    const Case cases[] = {
        {5, 0, 0, 0, 1, 2},
        {5, 0, 0, 3, 1, 0},
        {5, 0, 2, 0, 1, 0},  // second further position already 2: drawn, kept
        {5, 4, 0, 0, 0, 4},  // first further position taken: no draw
        {1, 0, 0, 0, 1, 0},  // a goalkeeper draws too, and keeps his position
        {2, 0, 0, 0, 1, 0},
    };
    for (const auto& c : cases) {
        Player p;
        p.set_byte_at(32 + 509, c.position);
        p.set_byte_at(32 + 510, c.first);
        p.set_byte_at(32 + 511, c.second);
        int draws = 0;
        // Draws are counted apart from the result: a draw is made whenever the first further
        // position is open, even if it cannot change anything. Checking the other conditions
        // earlier would use up fewer random numbers.
        p.consider_further_position([&](std::uint32_t bound) {
            EXPECT_EQ(bound, 400u);
            ++draws;
            return c.draw;
        });
        EXPECT_EQ(draws, c.draws);
        EXPECT_EQ(p.byte_at(32 + 510), c.first_after);
        EXPECT_EQ(p.byte_at(32 + 511), c.second);
    }
}

}  // namespace
}  // namespace qz
