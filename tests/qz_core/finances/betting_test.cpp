/*
 * Checks the betting code against zeroed or forged blocks of chosen sizes, placed in a World by
 * the world builder. Slips and headers go through the store calls and are read back, so both
 * directions of the layout are covered; the lists are read from bytes written at fixed offsets. A
 * block that is absent or too short must give defaults, zeros or no value, and a count read from a
 * block must be held to the number of places the layout has. The last test times the same reads
 * over megabyte blocks with forged counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qz_core/finances/betting.hpp"
#include "qz_files/le.hpp"
#include "support/cpu_time.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace betting_test {

using betting::BetSlip;

// Tips per match as bit counts: 1 -> one tip, 2 -> two, 3 -> three.
BetSlip tipped(std::initializer_list<int> tips, std::int16_t per_combination) {
    // A count t sets the lowest t bits: 3 gives (1 << 3) - 1 = 7, and 0 gives 0, a match without a
    // tip. Matches beyond the end of the list keep the default of BetSlip.
    BetSlip s;
    s.per_combination = per_combination;
    std::size_t i = 0;
    for (const int t : tips) s.matches[i++] = static_cast<std::uint8_t>((1 << t) - 1);
    return s;
}

// The world holds a single zeroed betting block, for the given slot. Every other slot has no
// block, which the tests use for the missing-block cases.
World betting_world(std::size_t block_size, std::size_t slot = 1) {
    testkit::WorldBuilder b;
    b.blocks.emplace_back(group_block_name(betting::kBettingAddress, slot), std::vector<std::uint8_t>(block_size));
    return b.world();
}

TEST(Betting, CombinationsAndMarkedMatches) {
    // One double and one triple among single tips give 2 x 3 = 6 combinations, times 5 per
    // combination = 30. On the next line the sixth match has no tip, and that one zero makes the
    // whole product 0.
    EXPECT_EQ(tipped({1, 2, 1, 3, 1, 1, 1, 1, 1, 1, 1}, 5).combinations(), 30);
    EXPECT_EQ(tipped({1, 2, 1, 3, 1, 0, 1, 1, 1, 1, 1}, 5).combinations(), 0);
    // Bit 3 marks a match and is no tip.
    BetSlip s = tipped({3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, 32'767);
    for (auto& m : s.matches) m |= 0x08;
    EXPECT_EQ(s.combinations(), 2'147'483'647);  // 177,147 x 32,767 is held to the i32 range
    EXPECT_EQ(s.marked_matches(), 11);
}

// A slip's stake is the amount per marked match times the marked matches, plus the fixed amounts,
// plus the combinations. Here that is 3 x 100 + 200, and two combinations at 7 each.
TEST(Betting, StakesAndWhatIsStillAllowed) {
    World w = betting_world(444);
    BetSlip s = tipped({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2}, 7);
    s.per_marked = 100;
    s.fixed_a = 200;
    s.slip_value = 999'999;  // not a stake
    for (int m : {0, 4, 9}) s.matches[static_cast<std::size_t>(m)] |= 0x08;
    betting::store_slip(w, 1, 3, s);
    EXPECT_EQ(betting::slip(w, 1, 3), s);
    EXPECT_EQ(betting::total_stake(w, 1), 500 + 14);

    struct Case {
        std::int64_t limit;
        std::int32_t fixed;
        std::int32_t allowed;
    };
    // What is left of the limit is held between 0 and 20,000: 50,000 - 10,000 = 40,000 is cut to
    // 20,000, 15,000 - 10,000 = 5,000 passes unchanged, and 5,000 - 10,000 is raised to 0.
    for (const Case c : std::vector<Case>{{50'000, 10'000, 20'000}, {15'000, 10'000, 5'000}, {5'000, 10'000, 0}}) {
        World v = betting_world(444);
        BetSlip one;
        one.fixed_b = c.fixed;
        betting::store_slip(v, 1, 0, one);
        EXPECT_EQ(betting::remaining_stake(v, 1, c.limit), c.allowed) << c.limit;
        // The same three cases through the header's own stakes. Half of the amount goes into a row
        // and half into the trailer, so the result is right only if both places are summed.
        betting::BettingState state;
        state.rows[4].stakes[3] = static_cast<std::uint32_t>(c.fixed / 2);
        state.trailer_stakes[0] = static_cast<std::uint32_t>(c.fixed / 2);
        EXPECT_EQ(state.remaining_stake(c.limit), c.allowed) << c.limit;
    }
    // Stakes of a damaged save cannot make more allowed.
    betting::BettingState huge;
    for (auto& row : huge.rows) row.stakes = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    // The extreme limits show that taking the stakes from the limit must not wrap round in 64
    // bits: the largest limit still ends at the cap and the smallest at 0.
    EXPECT_EQ(huge.remaining_stake(INT64_MAX), 20'000);
    EXPECT_EQ(huge.remaining_stake(INT64_MIN), 0);
}

TEST(Betting, HeaderRoundTripsAndShortBlocksStayUntouched) {
    World w = betting_world(444);
    betting::BettingState state;
    // The values are all different, so two swapped fields would show in the comparison, and the
    // negative trailer values show that these fields are read back with their sign.
    state.rows[0].values = {1, 2, 3, 4, 5};
    state.rows[2].stakes = {6, 7, 8, 9};
    state.trailer_first = 10;
    state.trailer_values = {-1, -2, -3, -4, -5};
    state.trailer_last = 11;
    state.trailer_stakes = {12, 13, 14, 15, 16};
    (*w.block(group_block_name(betting::kBettingAddress, 1)))[10] = 0xAB;  // an unused byte of row 0
    // Storing the header may write only the bytes that belong to its fields. The marker at byte 10
    // has to survive, so the store cannot simply clear the block first.
    betting::store_header(w, 1, state);
    EXPECT_EQ(betting::load_state(w, 1), state);
    EXPECT_EQ((*w.block(group_block_name(betting::kBettingAddress, 1)))[10], 0xAB);
    EXPECT_EQ(betting::load_state(w, 2), betting::BettingState{});  // no block
    EXPECT_EQ(betting::slip(w, 2, 0), BetSlip{});
    // Slot 1 does have a block here; it is the slip number 5 that has no place, and the answer is
    // again a default slip.
    EXPECT_EQ(betting::slip(w, 1, 5), BetSlip{});

    // One byte less than the 444 the layout needs. Both stores must then write nothing at all, not
    // just the part that would fit, so the block is still all zero afterwards.
    World short_block = betting_world(443);
    betting::store_header(short_block, 1, state);
    betting::store_slip(short_block, 1, 0, tipped({1}, 1));
    EXPECT_EQ(*short_block.block(group_block_name(betting::kBettingAddress, 1)), std::vector<std::uint8_t>(443));
    // Reads past the end give 0: the last trailer stake lies at 440..443.
    (*short_block.block(group_block_name(betting::kBettingAddress, 1)))[436] = 3;
    // Loading is more lenient than storing: fields that fit are still read from the short block.
    // Bytes 436..439 hold trailer stake 3, while stake 4 would need byte 443, which is missing.
    const auto read = betting::load_state(short_block, 1);
    EXPECT_EQ(read.trailer_stakes[3], 3u);
    EXPECT_EQ(read.trailer_stakes[4], 0u);
}

TEST(Betting, ResultsHistory) {
    struct Case {
        std::size_t size;
        std::int16_t count;
        std::size_t expected;
    };
    // The count is a signed 16-bit number at byte 360 and the results follow from 362, two bytes
    // each. 30 is held to 24 places, -1 gives none, and 361 bytes cannot hold the count. With 364
    // bytes and a count of 5 the list still has five entries, of which only the first lies in the
    // block.
    for (const Case c : std::vector<Case>{{444, 30, 24}, {444, 3, 3}, {444, -1, 0}, {444, 0, 0}, {361, 5, 0}, {364, 5, 5}}) {
        World w = betting_world(c.size);
        std::vector<std::uint8_t>& b = *w.block(group_block_name(betting::kBettingAddress, 1));
        // The size checks keep the test's own two-byte writes inside the vector for the 361-byte
        // case.
        if (c.size >= 362) le::put_u16(&b[360], static_cast<std::uint16_t>(c.count));
        if (c.size >= 364) le::put_u16(&b[362], 77);
        const auto history = betting::results_history(w, 1);
        EXPECT_EQ(history.size(), c.expected) << c.size << " " << c.count;
        if (!history.empty()) {
            EXPECT_EQ(history.front(), 77);
        }
        if (history.size() > 1) {
            EXPECT_EQ(history[1], 0);  // past a 364-byte block
        }
    }
}

TEST(Betting, QuotesAndTheActiveFlag) {
    struct Case {
        std::int32_t tenths;
        const char* text;
    };
    // Quotes are in tenths. Below 100 one decimal is shown; from 100 on the decimal is cut off,
    // not rounded, so 125 becomes "12".
    for (const Case c : std::vector<Case>{{9, "0.9"}, {85, "8.5"}, {99, "9.9"}, {100, "10"}, {125, "12"}, {1'234, "123"}}) {
        EXPECT_EQ(betting::format_quote(c.tenths), c.text);
    }
    testkit::WorldBuilder b;
    EXPECT_FALSE(betting::is_active(b.world()));
    // The flag is the third byte of the shared block. Two bytes are too short to hold it and count
    // as not active, just like an absent block.
    b.blocks.emplace_back(single_block_name(betting::kSharedAddress), std::vector<std::uint8_t>{0, 0});
    EXPECT_FALSE(betting::is_active(b.world()));
    b.blocks.back().second = {0, 0, 1};
    EXPECT_TRUE(betting::is_active(b.world()));
    EXPECT_EQ(betting::account_figures(testkit::WorldBuilder().world(), 0), std::nullopt);
    EXPECT_EQ(betting::match_list(testkit::WorldBuilder().world(), 0), std::nullopt);
}

TEST(Betting, PagesListsHeldToTheirPlaces) {
    testkit::WorldBuilder b;
    std::vector<std::uint8_t> shared(6'000);
    const std::size_t n = 1;
    // With n = 1 each offset below also proves the distance from one entry to the next: 250 bytes
    // for the rows, 604 for the triples, 402 for the quads and 258 for the pairs. Offsets without
    // n are shared by all entries.
    shared[250 * n + 22 * 10 + 2] = 9;                            // row 10
    le::put_u32(&shared[1'252 + 604 * n], 0x7FFFFFFF);            // a forged count
    le::put_u16(&shared[1'252 + 604 * n + 204 + 2 * 49], 5);      // the 50th triple
    le::put_u16(&shared[4'272 + 402 * n], 2);
    le::put_u16(&shared[4'272 + 402 * n + 302 + 2], 8);           // the second quad's last value
    b.blocks.emplace_back(single_block_name(betting::kSharedAddress), shared);
    std::vector<std::uint8_t> data(7'000);
    // The pairs' first values follow the count, two bytes each, so the last permitted one, number
    // 63, is at 5,030 + 258 + 2 + 126 = 5,416. Its 0xFFFF must be read as the signed number -1.
    le::put_u16(&data[5'030 + 258 * n], 100);                     // held to 64
    le::put_u16(&data[5'030 + 258 * n + 2 + 2 * 63], 0xFFFF);
    le::put_u16(&data[6'320], 3);
    data[6'322 + 4 * 2] = 4;
    le::put_u16(&data[6'804], 200);                               // held to 116, then read past the end
    b.blocks.emplace_back(single_block_name(betting::kMatchDataAddress), data);
    const World w = b.world();

    const auto f = betting::account_figures(w, n);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->rows[10].a, 9);
    ASSERT_EQ(f->triples.size(), 50u);
    EXPECT_EQ(f->triples[49].first, 5);
    ASSERT_EQ(f->quads.size(), 2u);
    EXPECT_EQ(f->quads[1].values[3], 8);

    const auto m = betting::match_list(w, n);
    ASSERT_TRUE(m);
    // The records come from a block of their own. Without it they are zeros, and the rest of the
    // match list is still delivered.
    EXPECT_EQ(m->records, (std::array<std::uint16_t, 24>{}));  // no match records block
    ASSERT_EQ(m->pairs.size(), 64u);
    EXPECT_EQ(m->pairs[63].first, -1);
    ASSERT_EQ(m->first_rows.size(), 3u);
    EXPECT_EQ(m->first_rows[2].a, 4);
    EXPECT_EQ(m->first_pairs.size(), 116u);
    EXPECT_EQ(m->first_pairs[115], (betting::Pair{}));
    EXPECT_TRUE(m->second_pairs.empty());  // the block is under 7,272 bytes
}

TEST(Betting, ForgedMegabyteBlocksStayCheap) {
    testkit::WorldBuilder b;
    // Filled with 0xFF, the count of the results history reads as -1 and the list is empty. The
    // 0x7F of the other blocks gives large positive counts, which have to be held to the places.
    for (std::size_t n = 0; n < 4; ++n) {
        b.blocks.emplace_back(group_block_name(betting::kBettingAddress, n), std::vector<std::uint8_t>(1 << 20, 0xFF));
    }
    b.blocks.emplace_back(single_block_name(betting::kSharedAddress), std::vector<std::uint8_t>(1 << 20, 0x7F));
    b.blocks.emplace_back(single_block_name(betting::kMatchDataAddress), std::vector<std::uint8_t>(1 << 20, 0x7F));
    b.blocks.emplace_back(single_block_name(betting::kMatchRecordsAddress), std::vector<std::uint8_t>(1 << 20, 0x7F));
    World w = b.world();
    // The cost is stated beside a plain pass over the same seven megabytes, measured in this
    // process: a slower machine slows both alike. Reads held to the layout's counts stay a small
    // multiple of it; a loop run by a forged count would be thousands of times over.
    std::vector<std::uint8_t> forged;
    for (const auto& [name, bytes] : b.blocks) forged.insert(forged.end(), bytes.begin(), bytes.end());
    const double ratio = testkit::cost_ratio_to_plain_pass(forged, [&] {
        std::size_t sink = 0;
        for (std::size_t n = 0; n < 4; ++n) {
            sink += static_cast<std::size_t>(betting::remaining_stake(w, n, 1'000'000));
            sink += static_cast<std::size_t>(betting::load_state(w, n).remaining_stake(1'000'000));
            sink += betting::results_history(w, n).size() + betting::account_figures(w, n)->triples.size();
            const auto m = betting::match_list(w, n);
            sink += m->pairs.size() + m->first_pairs.size() + m->second_pairs.size() + m->quads.size();
            betting::store_slip(w, n, 4, betting::slip(w, n, 4));
        }
        // For each of the four slots the two stake figures add up to 20,000 and the history adds
        // nothing; the other terms are the full lengths of the lists. Checking the sum also keeps
        // the timed calls from being optimised away.
        EXPECT_EQ(sink, 4 * (20'000 + 50 + 64 + 116 + 116 + 50));
    });
    EXPECT_LT(ratio, 0.1);  // about 0.002 optimised, 0.02 with the sanitizers
}

}  // namespace betting_test
}  // namespace qz
