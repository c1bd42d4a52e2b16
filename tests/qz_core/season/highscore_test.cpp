/*
 * Checks insertion into a high score table kept as raw bytes, 48 per entry, with the score at byte
 * 32. Helpers build a manager record and a table, pass both to `insert_entry` and pull the scores
 * out of the returned bytes. An empty optional means the request was refused, while a score that
 * is merely too low still returns the table.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "qz_core/season/highscore.hpp"
#include "qz_files/le.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace highscore_tests {

using testkit::put_i16;
using testkit::put_text;
using testkit::put_u16;

// Each value set here turns up in an entry: -7 as the value for duration 9, and the words at 528
// and 530 at entry bytes 38 and 40. The first name has ten bytes before the last name begins.
Manager manager(std::string_view first = "Eva", std::string_view last = "Brandt", std::uint16_t duration = 3) {
    Manager m;
    put_text(m, 0, first);
    put_text(m, 10, last);
    put_u16(m, 298, duration);
    put_i16(m, 292, -7);
    put_u16(m, 528, 0x1234);
    put_u16(m, 530, 0x5678);
    return m;
}

std::vector<std::uint8_t> table_of(std::initializer_list<std::int32_t> scores) {
    std::vector<std::uint8_t> out;
    std::uint8_t tag = 1;
    for (const std::int32_t s : scores) {
        // The parentheses matter: they make 48 bytes that all hold the tag, where braces would
        // make a list of two bytes. The tag counts from 1, so any byte outside the score shows
        // which original entry it came from.
        std::vector<std::uint8_t> e(48, tag++);
        le::put_u32(&e[32], static_cast<std::uint32_t>(s));
        out.insert(out.end(), e.begin(), e.end());
    }
    return out;
}

std::vector<std::int32_t> scores(const std::vector<std::uint8_t>& t) {
    std::vector<std::int32_t> out;
    for (std::size_t at = 0; at + 48 <= t.size(); at += 48) out.push_back(le::i32(&t[at + 32]));
    return out;
}

// The entry holds the manager by address, so the manager must live until the call returns; a
// temporary passed in the same expression does. The defaults 41 and -2 reappear in the EntryFields
// checks.
std::optional<std::vector<std::uint8_t>> insert(std::uint16_t table, const std::vector<std::uint8_t>& file,
                                                const Manager& m, std::int64_t score, std::uint32_t age = 41) {
    return highscore::insert_entry(HighscoreEntry{table, file, &m, score, age, -2});
}

TEST(Highscore, EmptyFileTakesAnyPositiveScore) {
    const Manager m = manager();
    const auto taken = insert(4, {}, m, 1);
    ASSERT_TRUE(taken);
    EXPECT_EQ(scores(*taken), std::vector<std::int32_t>{1});
    // The empty slot counts as score 0 and a new score must be greater, so 0 and -5 leave 48 zero
    // bytes.
    for (const std::int64_t score : {0, -5}) {
        const auto kept = insert(4, {}, m, score);
        ASSERT_TRUE(kept);
        EXPECT_EQ(*kept, std::vector<std::uint8_t>(48, 0));
    }
}

TEST(Highscore, TableNineKeepsFiveInScoreOrder) {
    const Manager m = manager();
    const auto out = insert(9, table_of({500, 400, 300, 200, 100}), m, 350);
    ASSERT_TRUE(out);
    EXPECT_EQ(scores(*out), (std::vector<std::int32_t>{500, 400, 350, 300, 200}));
    EXPECT_EQ((*out)[48 * 3 + 46], 3);  // the old third moved down with its own bytes
    // The last field written is four bytes at 42, ending at byte 45. Bytes 46 and 47 therefore
    // keep tag 3 of the entry that stood in this slot before.
    EXPECT_EQ((*out)[48 * 2 + 46], 3);  // bytes 46 and 47 of the new entry's slot are kept
}

// Table 0 holds one entry and table 9 five. Longer files are cut and shorter ones filled with zero
// entries, even when the new score is not taken.
TEST(Highscore, EqualScoreDisplacesNothingAndFilesAreFittedToTheTable) {
    const Manager m = manager();
    EXPECT_EQ(insert(0, table_of({70}), m, 70), table_of({70}));
    EXPECT_EQ(insert(0, table_of({70, 10, 5}), m, 70), table_of({70}));
    const auto padded = insert(9, table_of({70, 60}), m, 65);
    ASSERT_TRUE(padded);
    EXPECT_EQ(scores(*padded), (std::vector<std::int32_t>{70, 65, 60, 0, 0}));
}

TEST(Highscore, NoEntryForDurationTenOrATableAboveNine) {
    EXPECT_FALSE(insert(3, {}, manager("A", "B", 10), 99));
    EXPECT_FALSE(insert(10, {}, manager(), 99));
}

TEST(Highscore, EntryFields) {
    struct Case {
        std::uint16_t duration;
        std::uint16_t factor;
        std::int32_t value;
    };
    // The duration index selects the factor: 0 gives 1, 5 gives 10 and 8 gives 100, with the same
    // number as value. Index 9 instead takes the age, 41, and the manager's own -7; index 11 is
    // accepted but gives zeros, unlike the refused 10.
    for (const Case c : {Case{0, 1, 1}, Case{5, 10, 10}, Case{8, 100, 100}, Case{9, 41, -7}, Case{11, 0, 0}}) {
        const Manager m = manager("Eva", "Brandt", c.duration);
        const auto out = insert(2, table_of({3}), m, 4);
        ASSERT_TRUE(out);
        const std::uint8_t* e = out->data();
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(e)), "Eva");
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(e + 10)), "Brandt");
        EXPECT_EQ(le::u16(e + 26), c.factor) << c.duration;
        EXPECT_EQ(le::i32(e + 28), c.value) << c.duration;
        EXPECT_EQ(le::i32(e + 32), 4);
        EXPECT_EQ(e[36], m.effective_level());
        EXPECT_EQ(e[37], m.effective_level());
        EXPECT_EQ(le::u16(e + 38), 0x1234);
        EXPECT_EQ(le::u16(e + 40), 0x5678);
        EXPECT_EQ(le::i32(e + 42), -2);
    }
}

TEST(Highscore, LongNamesSpillAndAreOverwritten) {
    const Manager m = manager("Maximilian", "Oberhollenzerberg");  // 10 and 17 bytes
    const auto out = insert(0, {}, m, 5);
    ASSERT_TRUE(out);
    // The last name fills bytes 10 to 26, so its final "g" is lost to the factor written at 26
    // afterwards. No zero byte ends the names, hence the comparison by length.
    EXPECT_EQ(std::memcmp(out->data(), "MaximilianOberhollenzerber", 26), 0);
    EXPECT_EQ(le::u16(out->data() + 26), 4);  // duration index 3 overwrote the name's end
}

TEST(Highscore, ScoreIsHeldToThirtyTwoBits) {
    const Manager m = manager();
    // Plain truncation to 32 bits would turn this score into the maximum minus 8, which would rank
    // below the entry already there. Held to the maximum, it takes first place.
    const auto high = insert(9, table_of({std::numeric_limits<std::int32_t>::max() - 1}), m,
                             std::int64_t{9} * std::numeric_limits<std::int32_t>::max());
    ASSERT_TRUE(high);
    EXPECT_EQ(scores(*high)[0], std::numeric_limits<std::int32_t>::max());
    const auto low = insert(0, {}, m, std::int64_t{-9} * std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(scores(*low)[0], 0);
}

}  // namespace highscore_tests
}  // namespace qz
