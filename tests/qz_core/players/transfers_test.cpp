/*
 * Checks the transfer market code, which works directly on named byte blocks inside a World: the
 * transfer list, the offers with their bids, and one watch list for each manager. A test builds a
 * world with chosen blocks, runs operations on it and then reads the result through the decoding
 * functions or from the raw bytes. Some operations also depend on the player, team, country and
 * date fields that the world supplies. Wrong counts, short blocks and absent blocks get tests of
 * their own, and the last test runs the market on oversized blocks.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "qz_core/players/transfers.hpp"
#include "qz_core/world/rng.hpp"
#include "support/cpu_time.hpp"
#include "qz_files/le.hpp"
#include "support/market_blocks.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace transfers_tests {

using testkit::put_i16;
using testkit::put_u16;
using testkit::put_u8;
namespace tr = transfers;

// Blocks are found by these exact strings. In the watch list's name the number in brackets is the
// manager's index.
const std::string kList = "0x1c49278";
const std::string kOffers = "0x1c54000";
const std::string kWatch0 = "0xa4d0f8[0]";

// Player fields follow from the id by remainders, so a test can work out what a row must contain.
// Player 17 gets strength 17 % 13 + 1 = 5, position 17 % 10 + 1 = 8 and club 17 % 7 = 3 in country
// 3.
testkit::WorldBuilder market_world() {
    testkit::WorldBuilder b;
    put_u16(b.globals, 66, 1998);
    put_u16(b.globals, 76, 100);  // season day
    put_i16(b.globals, 78, 98);   // the week's first day
    for (std::uint16_t id = 1; id < 600; ++id) {
        put_u8(b.players[id], 508, static_cast<std::uint8_t>(id % 13 + 1));
        put_u8(b.players[id], 509, static_cast<std::uint8_t>(id % 10 + 1));
        put_u8(b.players[id], 512, 3);
        put_u8(b.players[id], 513, static_cast<std::uint8_t>(id % 7));
    }
    return b;
}

// Only the blocks passed in are added, so a test can leave one out to see how the code behaves
// without it.
World world_with(std::vector<std::pair<std::string, std::vector<std::uint8_t>>> blocks) {
    testkit::WorldBuilder b = market_world();
    for (auto& blk : blocks) b.blocks.push_back(std::move(blk));
    return b.world();
}

// Bit 0 of this byte repeats in the player's record that he is on the transfer list, so the list
// and the bit have to change together.
bool listed_bit(const World& w, std::uint16_t id) { return (w.players[id].flags_591() & 1) != 0; }

TEST(TransferList, AppendRefusesBadIdsDuplicatesAndAFullList) {
    World w = world_with({{kList, testkit::transfer_list_block({})}});
    EXPECT_TRUE(tr::append_transfer_listing(w, 17, 0));
    EXPECT_FALSE(tr::append_transfer_listing(w, 17, 0));
    EXPECT_FALSE(tr::append_transfer_listing(w, 0, 0));
    EXPECT_FALSE(tr::append_transfer_listing(w, 17001, 0));
    const auto list = tr::transfer_list(w);
    ASSERT_EQ(list.size(), 1u);
    // The row is filled from the player's own record and the date: 100 is the season day and the 3
    // after it the country.
    EXPECT_EQ(list[0], (tr::TransferListing{0, 0, 17, 17 % 7, 100, 3, 17 % 10 + 1, 17 % 13 + 1, 1, 0}));
    EXPECT_TRUE(listed_bit(w, 17));

    std::vector<testkit::ListingSpec> full;
    // The ids 1001 to 1400 do not include 17, and the block has room for 401 rows. So neither a
    // duplicate nor missing space explains the refusal, only the limit of 400 listings.
    for (std::uint16_t id = 1; id <= 400; ++id) full.push_back({.player = static_cast<std::uint16_t>(id + 1000)});
    World f = world_with({{kList, testkit::transfer_list_block(full, 401)}});
    EXPECT_FALSE(tr::append_transfer_listing(f, 17, 0));  // the 401st
    // A refused listing must not leave the player's bit set.
    EXPECT_FALSE(listed_bit(f, 17));
}

TEST(TransferList, ListingKindsGiveStatesAndAmounts) {
    World w = world_with({{kList, testkit::transfer_list_block({})}});
    // Kind 0 drops the second amount, so the 99 is read back as 0. Kind 1 keeps both amounts.
    ASSERT_TRUE(tr::list_player_for_transfer(w, 20, 0, 150'000, 99));
    ASSERT_TRUE(tr::list_player_for_transfer(w, 21, 1, 250'000, 40'000));
    ASSERT_TRUE(tr::add_transfer_listing(w, 22, 2));
    const auto list = tr::transfer_list(w);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].state, 2);
    EXPECT_EQ(list[0].flag, 1);
    EXPECT_EQ(list[0].asking_price, 150'000);
    EXPECT_EQ(list[0].second_amount, 0);
    EXPECT_EQ(list[1].state, 3);
    EXPECT_EQ(list[1].flag, 1);
    EXPECT_EQ(list[1].second_amount, 40'000);
    EXPECT_EQ(list[2].state, 1);
    EXPECT_EQ(list[2].flag, 3);
    // Players 20, 21 and 22 belong to clubs 6, 0 and 1, so just one of the three rows matches.
    EXPECT_EQ(tr::count_listings_of_club(w, 3, 20 % 7), 1);
    EXPECT_EQ(tr::transfer_listing_flag(w, 22), std::optional<std::uint8_t>{3});
    EXPECT_EQ(tr::transfer_listing_flag(w, 23), std::nullopt);
}

TEST(TransferList, RemovingMovesRowsUpAndClearsTheBitAlways) {
    World w = world_with({{kList, testkit::transfer_list_block({{.player = 5}, {.player = 6}, {.player = 7}}, 3)}});
    // Bit 7 is set beside the list bit to show that a removal clears bit 0 alone and leaves 0x80.
    for (const std::uint16_t id : {5, 6, 7, 8}) w.players[id].set_flags_591(0x81);
    tr::remove_transfer_listing(w, 7);  // the last row: its bytes stay, out of the count
    // This refers to the block inside the world, so the removals further down are visible through
    // it.
    const auto& b = *w.block(kList);
    EXPECT_EQ(le::u16(b.data()), 2);
    // Rows are 28 bytes long behind an 8-byte head and begin with the player's id. Readers have to
    // go by the count, since a removed last row still looks filled.
    EXPECT_EQ(le::u16(b.data() + 8 + 2 * 28), 7);
    tr::remove_transfer_listing(w, 5);
    EXPECT_EQ(le::u16(b.data()), 1);
    EXPECT_EQ(tr::transfer_list(w)[0].player, 6);
    // The count stays the same for a player who has no row, yet his bit is cleared all the same.
    // Player 6 is missing from the final loop because he is still listed.
    tr::remove_transfer_listing(w, 8);  // not listed
    EXPECT_EQ(le::u16(b.data()), 1);
    for (const std::uint16_t id : {5, 7, 8}) EXPECT_EQ(w.players[id].flags_591(), 0x80) << id;
}

TEST(TransferList, ShiftExpireAndSort) {
    // The second day lies close to the 16-bit minimum: -32700 - 360 = -33060, which wraps to
    // 32476.
    World w = world_with({{kList, testkit::transfer_list_block({{.player = 30, .day = 100, .flag = 2},
                                                                {.player = 31, .day = -32700, .flag = 2}})}});
    tr::shift_transfer_list_days(w, 360);
    EXPECT_EQ(tr::transfer_list(w)[0].day, -260);
    EXPECT_EQ(tr::transfer_list(w)[1].day, static_cast<std::int16_t>(-32700 - 360 + 65536));  // wraps

    // The season is 1998, so 1999 is one year ahead and its listing loses the flag, while 2000 is
    // two years ahead and keeps it. The 0x1000 lies above the bits of the year and must not
    // disturb the comparison.
    w.players[30].set_contract_word(0x1000 | 1999);  // ends within a season
    w.players[31].set_contract_word(2000);
    tr::expire_transfer_listings(w);
    EXPECT_EQ(tr::transfer_list(w)[0].flag, 0);
    EXPECT_EQ(tr::transfer_list(w)[1].flag, 2);

    std::vector<tr::TransferListing> l(5);
    // Positions sort upwards, and within a position the higher strength comes first, so entry 4
    // with 9 goes before entry 3 with 5. Entries 0 and 1 are equal in both.
    const int pos[] = {2, 2, 1, 4, 4};
    const int str[] = {7, 7, 1, 5, 9};
    for (int i = 0; i < 5; ++i) {
        l[i].player = static_cast<std::int16_t>(i);
        l[i].position = static_cast<std::uint8_t>(pos[i]);
        l[i].strength = static_cast<std::uint8_t>(str[i]);
    }
    tr::sort_listings(l);
    std::vector<int> order;
    for (const auto& e : l) order.push_back(e.player);
    // The first swap moves entry 0 behind its equal, entry 1.
    EXPECT_EQ(order, (std::vector<int>{2, 1, 0, 4, 3}));
}

TEST(Offers, DayBeforeTodayIsRefusedAndRowsHoldBidsAndTerms) {
    // The block has room for two rows. Today is season day 100, so an offer for day 99 is already
    // too late.
    World w = world_with({{kOffers, testkit::offers_block({}, 2)}});
    tr::StoredTerms terms;
    terms.salary = 12;
    terms.years_left = 2;
    EXPECT_FALSE(tr::add_transfer_offer(w, 5, 99, 40, 3, 1, 4, 2, terms));
    EXPECT_TRUE(tr::add_transfer_offer(w, 5, 100, 40, 3, 1, 4, 2, terms));
    EXPECT_TRUE(tr::add_transfer_offer(w, 6, 101, 41, 3, 1, 4, 2, terms));
    EXPECT_FALSE(tr::add_transfer_offer(w, 6, 101, 42, 3, 1, 4, 2, terms));  // no room for a third row
    const auto offers = tr::transfer_offers(w);
    ASSERT_EQ(offers.size(), 2u);
    // Both clubs passed to the call become bids of the same row, in the order of the arguments.
    EXPECT_EQ(offers[0].bids, (std::vector<tr::Bid>{{3, 1}, {4, 2}}));
    EXPECT_EQ(offers[0].value, 5);
    EXPECT_EQ(tr::offer_day_for_player(w, 41), std::optional<std::int16_t>{101});
    const auto& b = *w.block(kOffers);
    // Behind the 4-byte head of the block, a row's bids start at offset 12 and take 6 bytes each,
    // with the state in the last one. Seven bids end at 54, and the terms follow at 56.
    EXPECT_EQ(b[4 + 12 + 5], 0);   // bid 0: state 0
    EXPECT_EQ(b[4 + 18 + 5], 10);  // bid 1: state 10
    EXPECT_EQ(le::u16(&b[4 + 56]), 12);
    EXPECT_EQ(b[4 + 56 + 12], 2);
    // Club (4, 2) is in both rows, so its bids are counted across offers and not just within one.
    EXPECT_EQ(tr::count_recent_bids_of_club(w, 4, 2), 2);
    EXPECT_TRUE(tr::club_has_bid(w, 3, 1, 101));
    EXPECT_FALSE(tr::club_has_bid(w, 3, 1, 102));
}

TEST(Offers, NewBidsGoBehindTheStateTenBids) {
    using B = testkit::BidSpec;
    struct Case {
        std::vector<B> bids;
        std::vector<tr::Bid> after;  // with E = (9, 9)
    };
    // The third number of a bid is its state. In the second case the bids in places 1 and 2 have
    // state 10, so the new bid takes place 3 and (4, 4) moves from 3 to 4. The first bid keeps its
    // place although its state is 0.
    const std::vector<Case> cases{
        {{{1, 1, 0}, {2, 2, 10}}, {{1, 1}, {2, 2}, {9, 9}}},
        {{{1, 1, 0}, {2, 2, 10}, {3, 3, 10}, {4, 4, 5}}, {{1, 1}, {2, 2}, {3, 3}, {9, 9}, {4, 4}}},
        {{{1, 1, 0}, {2, 2, 10}, {3, 3, 5}, {4, 4, 5}}, {{1, 1}, {2, 2}, {9, 9}, {3, 3}, {4, 4}}},
        {{}, {{9, 9}}},
        {{{1, 1, 0}}, {{1, 1}, {9, 9}}},
    };
    for (const Case& c : cases) {
        World w = world_with({{kOffers, testkit::offers_block({{.player = 40, .day = 100, .bids = c.bids}})}});
        ASSERT_TRUE(tr::add_bid_to_offer(w, 40, 9, 9));
        EXPECT_EQ(tr::transfer_offers(w)[0].bids, c.after) << c.bids.size();
    }
}

TEST(Offers, BidsAreRefusedForTheSameClubOrAnEighth) {
    using B = testkit::BidSpec;
    World w = world_with({{kOffers, testkit::offers_block({{.player = 40, .bids = {B{1, 1, 0}, B{2, 2, 10}}}})}});
    EXPECT_FALSE(tr::add_bid_to_offer(w, 40, 2, 2));
    EXPECT_FALSE(tr::add_bid_to_offer(w, 41, 5, 5));  // no offer
    // Five bids bring the two existing ones up to the limit of seven. They share their first
    // number, so it takes both numbers together to make a club the same.
    for (std::int16_t k = 3; k < 8; ++k) EXPECT_TRUE(tr::add_bid_to_offer(w, 40, 9, k));
    EXPECT_FALSE(tr::add_bid_to_offer(w, 40, 9, 8));
    EXPECT_EQ(tr::transfer_offers(w)[0].bids.size(), 7u);

    // A damaged count reads at most its 7 bids and refuses more.
    World d = world_with({{kOffers, testkit::offers_block({{.player = 40, .bids = {B{1, 1, 0}}, .bid_count = 300}})}});
    EXPECT_EQ(tr::transfer_offers(d)[0].bids.size(), 7u);
    EXPECT_FALSE(tr::add_bid_to_offer(d, 40, 9, 9));
}

TEST(Offers, PlayerInTransferLooksIntoThreeBlocks) {
    // Each block names a different player, so a lookup that skipped one of the three would miss
    // exactly one id.
    World w = world_with({{kOffers, testkit::offers_block({{.player = 40}})},
                          {"0x1c53d98", testkit::pending_transfers_block({41})},
                          {"0x1c53ee8", testkit::planned_purchases_block({{.day = 3, .player = 42}})}});
    for (const std::int16_t id : {40, 41, 42}) EXPECT_TRUE(tr::player_in_transfer(w, id)) << id;
    EXPECT_FALSE(tr::player_in_transfer(w, 43));
}

TEST(Offers, ContractTermsOfAPlayer) {
    testkit::WorldBuilder b = market_world();
    Player& p = b.players[50];
    put_u16(p, 304, 11);
    put_u16(p, 310, 14);
    testkit::put_u32(p, 312, 0x01020304);
    // The low bits hold 2001, three years after the season 1998, and the 0x2000 above them is not
    // part of the year.
    p.set_contract_word(0x2000 | 2001);
    put_u16(p, 318, 0x0102);
    put_u8(p, 320, 7);
    put_u8(p, 322, 8);
    // This contract ended before the current season, and the years left must come out as 0 rather
    // than as a negative number wrapped around.
    put_u16(b.players[51], 316, 1990);
    const World w = b.world();
    const tr::StoredTerms t = tr::player_contract_terms(w, 50);
    EXPECT_EQ(t.salary, 11);
    EXPECT_EQ(t.asking_price, 14);
    EXPECT_EQ(t.value_312, 0x01020304u);
    EXPECT_EQ(t.years_left, 3);
    EXPECT_EQ(t.flags, 0x0102);
    EXPECT_EQ(t.byte_320, 7);
    EXPECT_EQ(t.byte_322, 8);
    EXPECT_EQ(tr::player_contract_terms(w, 51).years_left, 0);
    EXPECT_EQ(tr::player_contract_terms(w, 0), tr::StoredTerms{});
    EXPECT_EQ(tr::player_contract_terms(w, 17006), tr::StoredTerms{});
}

TEST(WatchList, AddFindsTheFirstEmptyRowAndAnswersFullOrWatched) {
    // An id of 0 marks an empty row, and the list may have gaps. New players therefore fill rows 0
    // and 1 first and then go to row 3, behind the 33 that was already there.
    World w = world_with({{kWatch0, testkit::watch_list_block({0, 0, 33}, 0)}});
    // A stored count of 0 does not hide the player in row 2.
    EXPECT_EQ(tr::watch_list_entries(w, 0), (std::vector<std::uint16_t>{33}));
    EXPECT_EQ(tr::watch_player(w, 0, 33), tr::WatchResult::already_watched);
    EXPECT_EQ(tr::watch_player(w, 0, 34), tr::WatchResult::added);
    EXPECT_EQ(tr::watch_player(w, 0, 35), tr::WatchResult::added);
    EXPECT_EQ(tr::watch_player(w, 0, 36), tr::WatchResult::added);
    EXPECT_EQ(tr::watch_list_entries(w, 0), (std::vector<std::uint16_t>{34, 35, 33, 36}));
    EXPECT_EQ(tr::watch_player(w, 1, 34), tr::WatchResult::full);  // no block

    // Fifty rows are the whole capacity. Player 7 is not among the ids 100 to 149, so the answer
    // must be full and not already_watched.
    std::vector<std::uint16_t> rows(50);
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<std::uint16_t>(100 + i);
    World f = world_with({{kWatch0, testkit::watch_list_block(rows)}});
    EXPECT_EQ(tr::watch_player(f, 0, 7), tr::WatchResult::full);
}

TEST(WatchList, RemoveMovesUpAndUnwatchForTeamFindsTheManager) {
    testkit::WorldBuilder b = market_world();
    b.blocks.push_back({"0xa4d0f8[2]", testkit::watch_list_block({10, 11, 12})});
    // The country's entry gives the team index of its first club, here 20, so club (3, 1) is team
    // 21. That team's byte 149 holds the manager's index plus one.
    put_i16(b.countries, 952 + 2 * 3, 20);
    put_u8(b.teams[21], 149, 3);  // club (3, 1) is manager 2's
    World w = b.world();
    tr::unwatch_for_team(w, 3, 0, 11);  // a computer club: nothing
    EXPECT_EQ(tr::watch_list_entries(w, 2).size(), 3u);
    tr::unwatch_for_team(w, 3, 1, 11);
    EXPECT_EQ(tr::watch_list_entries(w, 2), (std::vector<std::uint16_t>{10, 12}));
    EXPECT_EQ(le::u16(w.block("0xa4d0f8[2]")->data()), 2);
    // Clearing matters here because the list is read by non-zero ids and not by its count: without
    // it player 12 would appear twice, in rows 1 and 2.
    EXPECT_EQ(le::u16(w.block("0xa4d0f8[2]")->data() + 4 + 2 * 16), 0);  // the last used row zeroed
}

TEST(WatchList, MarketSlots) {
    // The second block ends before the slot that is written below, to show that such a write is
    // dropped and does not make the block longer.
    World w = world_with({{kWatch0, testkit::watch_list_block({})}, {"0xa4d0f8[1]", std::vector<std::uint8_t>(818)}});
    tr::set_market_day(w, 0, 4, 100);
    tr::set_market_day(w, 0, 5, 100);  // no such slot
    EXPECT_EQ(tr::watch_list_settings(w, 0), (std::array<std::int16_t, 5>{0, 0, 0, 0, 128}));
    tr::set_market_day(w, 1, 2, 5);  // past the short block's end
    EXPECT_EQ(w.block("0xa4d0f8[1]")->size(), 818u);
    EXPECT_EQ(tr::watch_list_settings(w, 1), (std::array<std::int16_t, 5>{}));
}

TEST(TransferBlocks, DamagedCountsReadEmptyAndShortBlocksRefuseWrites) {
    // The counts are stored as -3 and -1, while both blocks have room for a single row.
    World w = world_with({{kList, testkit::transfer_list_block({{.player = 5}}, 1, -3)},
                          {kOffers, testkit::offers_block({{.player = 40}}, 1, -1)}});
    EXPECT_TRUE(tr::transfer_list(w).empty());
    EXPECT_TRUE(tr::transfer_offers(w).empty());
    // Appending writes row 0 and sets a usable count. The next call fails because row 1 would
    // begin at byte 36, where the block ends.
    ASSERT_TRUE(tr::append_transfer_listing(w, 9, 0));  // a negative count counts as 0: row 0
    EXPECT_FALSE(tr::append_transfer_listing(w, 10, 0));  // no room for row 1
    EXPECT_EQ(w.block(kList)->size(), 8u + 28u);

    // The count claims 300 rows where two exist. Shifting, expiring and removing run over such a
    // count without changing the block's size.
    World s = world_with({{kList, testkit::transfer_list_block({{.player = 5}, {.player = 6}}, 2, 300)}});
    EXPECT_EQ(tr::transfer_list(s).size(), 300u);  // rows past the end read as zeros
    tr::shift_transfer_list_days(s, 360);
    tr::expire_transfer_listings(s);
    tr::remove_transfer_listing(s, 6);
    EXPECT_EQ(s.block(kList)->size(), 8u + 2 * 28u);

    // Without any blocks, writing calls report failure, reading gives an empty list and removing
    // does nothing.
    World none = world_with({});
    EXPECT_FALSE(tr::append_transfer_listing(none, 5, 0));
    EXPECT_FALSE(tr::add_bid_to_offer(none, 5, 1, 1));
    EXPECT_TRUE(tr::watch_list(none, 0).empty());
    tr::remove_transfer_listing(none, 5);
}

TEST(TransferBlocks, ForgedMegabyteBlocksCostLittle) {
    const char* names[] = {"0x1c49278", "0x1c54000", "0xa4d0f8[0]", "0x1be0b40", "0x1ba0438", "0x1c53ee8", "0x1c53d98"};
    for (const std::uint8_t fill : {std::uint8_t{0x01}, std::uint8_t{0x7F}, std::uint8_t{0xFF}}) {
        testkit::WorldBuilder b = market_world();
        put_i16(b.countries, 952 + 2 * 1, 0);
        put_i16(b.countries, 718 + 2 * 1, 400);
        put_i16(b.globals, 40, 1);
        std::vector<std::uint8_t> bytes(1 << 20, fill);
        // This is the high byte of a little-endian 16-bit count. With the fill 0xFF the count
        // would otherwise be -1 and read as an empty list, leaving the loops without work; now it
        // is 0x7FFF = 32767.
        bytes[1] = 0x7F;  // the largest positive count
        for (const char* name : names) b.blocks.push_back({name, bytes});
        const World start = b.world();
        World w = start;
        // Beside a plain pass over one forged megabyte, in this process: each run starts from
        // the forged world again, and every list is held to what its block holds.
        const double ratio = testkit::cost_ratio_to_plain_pass(bytes, [&] {
            // The operations change the world, so a run without this copy would start from the
            // emptied blocks of the run before. Copying the blocks is part of the measured cost.
            w = start;
            // A fixed seed gives every run the same random choices, which keeps the runs
            // comparable.
            GameRng rng = GameRng::from_seed(5);
            (void)testkit::run_market_operations(w, rng);
        });
        EXPECT_LT(ratio, 120.0) << int{fill};  // about 2.6 optimised, 24 with the sanitizers
        // Nothing grows; the deals, run and emptied, leave their block as short as a count of 0.
        for (const char* name : names) {
            const std::size_t left = std::string_view(name) == "0x1be0b40" ? 4 : std::size_t{1} << 20;
            EXPECT_EQ(w.block(name)->size(), left) << name;
        }
    }
}

}  // namespace
}  // namespace qz
