/*
 * Checks how europe_entry::mark_outcomes turns final league tables and a country's move lists into
 * bits of the team word at offset 240: 1 champion, 2 runner-up, 4 promoted, 8 relegated or forced
 * out. A fixture builds two countries in raw blocks; a test alters its bytes, then builds the
 * world, runs the marking and reads the words back. Changes to the fixture must therefore come
 * before world() is called.
 */
#include <gtest/gtest.h>

#include <vector>

#include "qz_core/season/europe_entry.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_files/le.hpp"
#include "support/season_fixture.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace outcome_word_tests {

using testkit::put_u16;
namespace rd = block_read;

std::vector<std::uint16_t> slots(int from, int count) {
    std::vector<std::uint16_t> out;
    for (int i = 0; i < count; ++i) out.push_back(static_cast<std::uint16_t>(from + i));
    return out;
}

// Main country 3 (club 200 among its clubs) and country 7, whose league block lies inside the
// main country's range of league blocks; both finish in slot order.
struct Outcomes {
    testkit::WorldBuilder b;
    testkit::StatsCountry main{.country = 3, .first_team = 10, .clubs = 201, .block_base = 20, .levels = 1};
    testkit::StatsCountry other{.country = 7, .first_team = 250, .clubs = 8, .block_base = 22, .slot = 1, .main = false};
    testkit::LeagueBlockBuilder top = testkit::ordered_league(3, slots(0, 4), 0, 1);
    testkit::LeagueBlockBuilder abroad = testkit::ordered_league(7, slots(0, 4), 0, 1);
    std::vector<std::uint8_t> main_block = testkit::country_block();
    std::vector<std::uint8_t> other_block = testkit::country_block();

    Outcomes() {
        main.set_up(b);
        other.set_up(b);
        main.place(b, 0, slots(0, 4));
        le::put_u16(&main_block[36], 5);
        // Writes move list j: its count at 466 + 2j, its club numbers from 486 + 8j. The stride of
        // 8 bytes holds four clubs; a fifth would overwrite the start of list j + 1.
        const auto list = [](std::vector<std::uint8_t>& block, std::size_t j, std::initializer_list<std::uint16_t> clubs) {
            le::put_u16(&block[466 + 2 * j], static_cast<std::uint16_t>(clubs.size()));
            std::size_t i = 0;
            for (const std::uint16_t c : clubs) le::put_u16(&block[486 + 8 * j + 2 * i++], c);
        };
        list(main_block, 4, {5});
        list(main_block, 5, {6});
        list(main_block, 0, {3, 200});
        // 999 lies beyond the country's 201 clubs, so the marking has to cope with an entry that
        // names no team.
        list(main_block, 8, {2, 999});
        list(other_block, 5, {4});  // lists 5..7 count for the main country only
        list(other_block, 0, {5});
        // Fills the next line-up in reverse, slot 0 holding club 3 and slot 3 club 0, so the
        // champion shows which line-up was read: team 253 with this one, 250 with the current one.
        for (std::size_t s = 0; s < 4; ++s) le::put_u16(&abroad.bytes[130 + 2 * s], static_cast<std::uint16_t>(3 - s));
        put_u16(main.team(b, 1), 240, 0x0790);
        put_u16(main.team(b, 200), 240, 0x1234);
    }
    // Appends the blocks on every call, so call it once per fixture.
    World world() {
        b.blocks.push_back({main.league_name(0), top.bytes});
        b.blocks.push_back({other.league_name(0), abroad.bytes});
        b.blocks.push_back({testkit::country_block_name(0), main_block});
        b.blocks.push_back({testkit::country_block_name(1), other_block});
        return b.world();
    }
};

// Takes the index in the whole team table, which is first_team plus the club number: club 5 of
// country 7 is team 255.
std::uint16_t word(const World& w, int team) { return w.teams.at(static_cast<std::size_t>(team)).get_at<records::U16>(240, "t"); }

TEST(OutcomeWords, MarksTitlesAndMovesKeepingOtherBits) {
    Outcomes f;
    World w = f.world();
    // Plain auto copies the bytes; a reference would compare the block with itself at the end.
    const auto abroad_before = *w.block(f.other.league_name(0));
    europe_entry::mark_outcomes(w, {});
    EXPECT_EQ(word(w, 10), 0x1);          // champion
    EXPECT_EQ(word(w, 11), 0x0782);       // runner-up, bits 7..10 kept, bit 4 cleared
    EXPECT_EQ(word(w, 12), 0x8);          // forced out
    EXPECT_EQ(word(w, 13), 0x8);          // relegated
    EXPECT_EQ(word(w, 15), 0x4);
    EXPECT_EQ(word(w, 16), 0x4);          // promoted into level 1
    EXPECT_EQ(word(w, 210), 0x1234);      // club 200 keeps its word
    // Country 7: the table with its next line-up in place, on a copy.
    EXPECT_EQ(word(w, 253), 0x1);
    EXPECT_EQ(word(w, 252), 0x2);
    EXPECT_EQ(word(w, 254), 0x0);         // list 5 of a further country counts nothing
    EXPECT_EQ(word(w, 255), 0x8);
    EXPECT_EQ(*w.block(f.other.league_name(0)), abroad_before);
}

TEST(OutcomeWords, ShortLeagueBlockSkipsTheCountryOnly) {
    Outcomes f;
    // One byte short of 24 two-byte slots counted from offset 130.
    f.abroad.bytes.resize(177);
    // The champion bit is set beforehand along with a high bit, so a skipped country must keep
    // both.
    put_u16(f.other.team(f.b, 0), 240, 0x4001);
    World w = f.world();
    europe_entry::mark_outcomes(w, {});
    EXPECT_EQ(word(w, 250), 0x4001);
    EXPECT_EQ(word(w, 10), 0x1);
}

TEST(OutcomeWords, CountriesOfAnotherKindAreNotWritten) {
    Outcomes f;
    // The byte at 1654 plus the country number, here country 3, decides whether its teams are
    // marked; team 10 would otherwise gain the champion bit.
    testkit::put_u8(f.b.countries, 1654 + 3, 2);
    put_u16(f.main.team(f.b, 0), 240, 0x4000);
    World w = f.world();
    europe_entry::mark_outcomes(w, {});
    EXPECT_EQ(word(w, 10), 0x4000);
}

}  // namespace outcome_word_tests
}  // namespace qz
