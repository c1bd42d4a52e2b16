/*
 * Builds a small world, releases players from it and checks each place a release touches: squad,
 * line-up, bench, transfer list, watch lists, clubless pool and reusable table. release_world
 * supplies the blocks as raw bytes, a test damages or fills some of them, and the small readers
 * below decode the result at the same offsets. Tests that care about randomness switch on the draw
 * log first, because the number and bounds of the draws are part of the expected behaviour. Where
 * a draw decides an order, seeds are tried until both outcomes have been seen. The last test
 * measures cost on oversized blocks instead of results.
 */
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <vector>

#include "qz_core/log.hpp"
#include "qz_core/players/release.hpp"
#include "qz_core/season/rollover.hpp"
#include "qz_core/season/transfer_week.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_files/le.hpp"
#include "support/cpu_time.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace release_tests {

using testkit::put_i16;
using testkit::put_u16;
using testkit::put_u8;
namespace rd = block_read;

constexpr int kCountry = 14;
constexpr int kFirstTeam = 10;
const std::string kList = single_block_name(0x1c49278);
const std::string kPool = single_block_name(rollover::kClublessPoolAddress);
const std::string kReuse = single_block_name(rollover::kReusableSlotsAddress);

// Recording is a global switch, so it is tied to a scope: a failed ASSERT returns early from the
// test and the destructor still turns it off for the next one. Declare it after the world is built
// and before the call under test.
struct DrawRecording {
    DrawRecording() { DrawLog::set_recording(true); }
    ~DrawRecording() { DrawLog::set_recording(false); }
};
// Gives the bound of each logged draw in order, without the results. A test that also needs the
// drawn value calls DrawLog::take itself.
std::vector<std::uint32_t> bounds() {
    std::vector<std::uint32_t> out;
    for (const auto& d : DrawLog::take()) out.push_back(d.n);
    return out;
}

// Country 14 with four clubs (Team 10..13); club 0 holds players 7, 8, 9 with 7 in the line-up
// and on the bench. Empty transfer list, watch lists, pool and reusable table at full size;
// group g owns reusable rows 100 g .. 100 g + 99.
testkit::WorldBuilder release_world() {
    // Edits made on the returned builder, or on its blocks, must come before world() is called.
    // After that a test has to change the World itself.
    testkit::WorldBuilder b;
    put_i16(b.countries, 952 + 2 * kCountry, kFirstTeam);
    put_i16(b.countries, 718 + 2 * kCountry, 4);
    put_u8(b.countries, 1654 + kCountry, 1);
    put_i16(b.globals, 40, kCountry);
    Team& club = b.teams[kFirstTeam];
    club.set_squad(std::vector<std::uint16_t>{7, 8, 9});
    // Player 7 stands in line-up place 0 and, by the next line, in bench place 3 (318 + 2 * 3 =
    // 324), so a release that clears just one of the two is noticed.
    put_u16(club, 296, 7);
    put_u16(club, 318 + 2 * 3, 7);
    for (std::size_t g = 0; g < rollover::kNameGroups; ++g) {
        put_i16(b.globals, 128 + 2 * g, static_cast<std::int16_t>(100 * g));
        put_i16(b.globals, 188 + 2 * g, static_cast<std::int16_t>(100 * g + 100));
    }
    // The sizes follow from header plus rows: 8 + 28 * 400 = 11208 for the list, 4 + 16 * 50 = 804
    // for a watch list, 60 + 4 * 6500 = 26060 for the pool and 4 * 9000 = 36000 for the reusable
    // table. Code that checks for the full size depends on these exact numbers.
    b.blocks.push_back({kList, std::vector<std::uint8_t>(11208)});
    for (std::size_t m = 0; m < 4; ++m) b.blocks.push_back({group_block_name(0xa4d0f8, m), std::vector<std::uint8_t>(804)});
    b.blocks.push_back({kPool, std::vector<std::uint8_t>(26060)});
    b.blocks.push_back({kReuse, std::vector<std::uint8_t>(36000)});
    return b;
}

std::vector<std::uint8_t>& block(World& w, const std::string& name) { return *w.block(name); }

// Writes the count word and the player ids, leaving the other bytes of each 28-byte row as they
// are. There is no bounds check, so callers stay within the 400 rows of the block.
void list_rows(World& w, std::vector<std::uint16_t> players) {
    auto& b = block(w, kList);
    le::put_u16(b.data(), static_cast<std::uint16_t>(players.size()));
    for (std::size_t i = 0; i < players.size(); ++i) le::put_u16(b.data() + 8 + 28 * i, players[i]);
}
// Trusts the stored count, which is what makes a wrong count visible: a row that was removed
// without lowering the count still shows up here.
std::vector<std::uint16_t> listed(World& w) {
    const auto& b = block(w, kList);
    std::vector<std::uint16_t> out;
    for (std::size_t i = 0; i < rd::u16(b, 0); ++i) out.push_back(rd::u16(b, 8 + 28 * i));
    return out;
}
// The pool starts with one 16-bit counter per group, and the rows begin at byte 60. A row is four
// bytes: the player id, the group byte at +2 and one more player byte at +3. Id 0 means the row is
// empty.
std::uint16_t pool_count(World& w, std::size_t g) { return rd::u16(block(w, kPool), 2 * g); }
std::uint16_t pool_player_at(World& w, std::size_t r) { return rd::u16(block(w, kPool), 60 + 4 * r); }
std::uint16_t reuse_player_at(World& w, std::size_t r) { return rd::u16(block(w, kReuse), 4 * r); }

TEST(Release, TakesThePlayerOutOfSquadLineupListsAndIntoThePool) {
    World w = release_world().world();
    // Byte 519 is the name group, which selects the pool counter and the reusable range. Bytes 519
    // and 509 are copied into the pool row, and the checks at the end look for 3 and 6 there.
    put_u8(w.players[7], 519, 3);
    put_u8(w.players[7], 509, 6);
    put_u8(w.players[7], 591, 0x81);
    list_rows(w, {5, 7, 6});
    auto& watch = block(w, group_block_name(0xa4d0f8, 2));
    le::put_u16(watch.data(), 3);
    // The watch list becomes 20, 7, 22, with the player in the middle so that the row behind him
    // has to move up.
    for (std::uint16_t i = 0; i < 3; ++i) le::put_u16(watch.data() + 4 + 16 * i, static_cast<std::uint16_t>(i == 1 ? 7 : 20 + i));

    GameRng rng = GameRng::from_seed(5);
    rollover::release_player(w, kCountry, 0, 7, rng);

    const Team& club = w.teams[kFirstTeam];
    EXPECT_EQ(club.squad(), (std::vector<std::uint16_t>{8, 9}));
    EXPECT_EQ(club.lineup_ids()[0], 0);
    EXPECT_EQ(club.read_bench()[3], 0);
    EXPECT_EQ(listed(w), (std::vector<std::uint16_t>{5, 6}));
    EXPECT_EQ(rd::u16(watch, 0), 2);
    // Offset 4 + 16 is row 1, where 7 stood. Finding 22 there shows that the gap was closed and
    // not just blanked.
    EXPECT_EQ(rd::u16(watch, 4 + 16), 22);
    EXPECT_EQ(w.players[7].flags_591(), 0);
    EXPECT_EQ(pool_player_at(w, 0), 7);
    EXPECT_EQ(block(w, kPool)[60 + 2], 3);
    EXPECT_EQ(block(w, kPool)[60 + 3], 6);
    EXPECT_EQ(pool_count(w, 3), 1);
}

TEST(Release, AListedPlayerLosesOneRowByReleaseAndBothByTheListedRelease) {
    for (const bool listed_release : {false, true}) {
        World w = release_world().world();
        // Player 7 is listed twice around player 4. Removing the first match leaves 4, 7, while
        // removing both leaves 4, so the two release functions give different lists from the same
        // start.
        list_rows(w, {7, 4, 7});
        GameRng rng = GameRng::from_seed(1);
        if (listed_release) {
            transfer_week::release_listed_player(w, kCountry, 0, 7, rng);
            EXPECT_EQ(listed(w), (std::vector<std::uint16_t>{4}));
        } else {
            rollover::release_player(w, kCountry, 0, 7, rng);
            EXPECT_EQ(listed(w), (std::vector<std::uint16_t>{4, 7}));
        }
    }
}

TEST(Release, RecordsAbove17000AreTakenOutButNeverPooled) {
    for (std::uint16_t id = 17001; id <= 17005; ++id) {
        testkit::WorldBuilder b = release_world();
        // The squad is replaced before the world is built, so the high id is a real squad member
        // and his removal can be checked apart from the pooling.
        b.teams[kFirstTeam].set_squad(std::vector<std::uint16_t>{id, 8});
        World w = b.world();
        DrawRecording rec;
        GameRng rng = GameRng::from_seed(2);
        rollover::release_player(w, kCountry, 0, id, rng);
        EXPECT_EQ(w.teams[kFirstTeam].squad(), (std::vector<std::uint16_t>{8}));
        EXPECT_EQ(pool_player_at(w, 0), 0) << id;
        // No draw at all may happen for such a record, since an extra one would shift the results
        // of every later draw from the same generator.
        EXPECT_TRUE(bounds().empty());
    }
}

// The group fills up to its limit with the released player; the retirement then moves the whole
// group into its reusable range, lowest pool rows first after a draw of 1, highest after 0.
TEST(Release, TheGroupsLimitRetiresItInTheDrawnOrder) {
    struct Case {
        std::uint8_t group;
        std::uint16_t limit;
    };
    // The limit depends on the group: 50 players for group 3, but 20 for group 12.
    for (const Case c : {Case{3, 50}, Case{12, 20}}) {
        std::set<std::uint32_t> orders;
        // Each seed gives one of two orders, so seeds are tried until both have occurred. The cap
        // of 39 seeds keeps the loop finite, and the size check after it fails if one order never
        // came up.
        for (std::uint64_t seed = 1; seed < 40 && orders.size() < 2; ++seed) {
            World w = release_world().world();
            auto& pool = block(w, kPool);
            // Fills limit - 1 rows, for group 3 rows 0 to 48 with ids 1000 to 1048. Player 7 then
            // takes row 49 and is the one who reaches the limit.
            for (std::uint16_t r = 0; r + 1 < c.limit; ++r) {
                le::put_u16(pool.data() + 60 + 4 * r, static_cast<std::uint16_t>(1000 + r));
                pool[60 + 4 * r + 2] = c.group;
            }
            // The counter has to agree with the rows written above, because the limit would
            // otherwise not be reached by this one release.
            le::put_u16(pool.data() + 2 * c.group, static_cast<std::uint16_t>(c.limit - 1));
            put_u8(w.players[7], 519, c.group);
            DrawRecording rec;
            GameRng rng = GameRng::from_seed(seed);
            rollover::release_player(w, kCountry, 0, 7, rng);
            const auto log = DrawLog::take();
            ASSERT_EQ(log.size(), 1u);
            ASSERT_EQ(log[0].n, 2u);
            orders.insert(log[0].result);
            // Group 3 owns reusable rows from 300. After a draw of 1, row 300 holds 1000 and row
            // 349 holds player 7; after a draw of 0 the two are exchanged.
            const std::size_t first = 100u * c.group;
            const std::uint16_t expected_first = log[0].result == 1 ? 1000 : 7;
            EXPECT_EQ(reuse_player_at(w, first), expected_first) << int(c.group);
            EXPECT_EQ(reuse_player_at(w, first + c.limit - 1), log[0].result == 1 ? 7 : 1000);
            EXPECT_EQ(pool_count(w, c.group), 0);
            EXPECT_EQ(pool_player_at(w, 0), 0);
        }
        EXPECT_EQ(orders.size(), 2u);
    }
}

TEST(Release, AFullReusableRangeMovesNothing) {
    World w = release_world().world();
    auto& reuse = block(w, kReuse);
    // Occupies all of group 3's range, rows 300 to 399, so there is no free row for the retirement
    // to use.
    for (std::size_t r = 300; r < 400; ++r) le::put_u16(reuse.data() + 4 * r, static_cast<std::uint16_t>(5000 + r));
    auto& pool = block(w, kPool);
    for (std::uint16_t r = 0; r < 49; ++r) {
        le::put_u16(pool.data() + 60 + 4 * r, static_cast<std::uint16_t>(1000 + r));
        pool[60 + 4 * r + 2] = 3;
    }
    // Byte 6 is the counter of group 3 (2 * 3), set to one below its limit of 50.
    le::put_u16(pool.data() + 6, 49);
    put_u8(w.players[7], 519, 3);
    // This is a copy, while reuse is a reference into the world. Comparing with the reference
    // would compare the block with itself.
    const auto reuse_before = reuse;
    DrawRecording rec;
    GameRng rng = GameRng::from_seed(3);
    rollover::release_player(w, kCountry, 0, 7, rng);
    // The order is drawn even though no row can be moved, so a full range must not skip the draw.
    EXPECT_EQ(bounds(), (std::vector<std::uint32_t>{2}));
    EXPECT_EQ(block(w, kReuse), reuse_before);
    // The group stays in the pool at its limit, with player 7 added in row 49 behind the 49
    // others.
    EXPECT_EQ(pool_count(w, 3), 50);
    EXPECT_EQ(pool_player_at(w, 49), 7);
}

// Used rows alone between empty ones, side by side, and at both ends of the pool (a whole one
// and one a row short, so that the last row has no neighbour) all move, in the walk's order; a
// row of no group stays, an empty row with a group byte is no player.
TEST(Release, TheRetirementFindsEveryUsedRowAmongEmptyOnes) {
    for (const std::size_t rows : {std::size_t{6500}, std::size_t{6499}}) {
        // With 6499 rows the last two are 6497 and 6498, which shifts the pair at the end by one
        // row against the full pool.
        const std::vector<std::size_t> used{0, 3, 4, 9, 101, rows - 2, rows - 1};
        std::set<std::uint32_t> orders;
        for (std::uint64_t seed = 1; seed < 40 && orders.size() < 2; ++seed) {
            World w = release_world().world();
            auto& pool = block(w, kPool);
            pool.resize(60 + 4 * rows);
            for (std::size_t k = 0; k < used.size(); ++k) {
                le::put_u16(pool.data() + 60 + 4 * used[k], static_cast<std::uint16_t>(2000 + k));
                pool[60 + 4 * used[k] + 2] = 4;
            }
            le::put_u16(pool.data() + 2 * 4, static_cast<std::uint16_t>(used.size()));
            // Row 7 holds a player whose group byte 200 belongs to no group, and row 5 gets group
            // 4 without a player. The first must stay where it is and the second must not use up a
            // reusable slot.
            le::put_u16(pool.data() + 60 + 4 * 7, 3000);
            pool[60 + 4 * 7 + 2] = 200;
            pool[60 + 4 * 5 + 2] = 4;
            DrawRecording rec;
            GameRng rng = GameRng::from_seed(seed);
            rollover::retire_from_pool(w, std::nullopt, rng);
            const auto log = DrawLog::take();
            ASSERT_EQ(log.size(), 1u);
            orders.insert(log[0].result);
            const bool ascending = log[0].result == 1;
            for (std::size_t k = 0; k < used.size(); ++k) {
                // Group 4's range begins at 400. Ascending, the seven players land in 400 to 406
                // by row number; descending, the player of row 0 lands in 406 and the one of the
                // last row in 400.
                const std::size_t slot = 400 + (ascending ? k : used.size() - 1 - k);
                EXPECT_EQ(reuse_player_at(w, slot), 2000 + k) << rows << " " << ascending << " " << k;
                EXPECT_EQ(pool_player_at(w, used[k]), 0) << rows << " " << k;
            }
            // Slot 407 stays empty, so exactly seven rows were moved and the empty row 5 was not
            // among them.
            EXPECT_EQ(reuse_player_at(w, 400 + used.size()), 0);
            EXPECT_EQ(pool_count(w, 4), 0);
            EXPECT_EQ(pool_player_at(w, 7), 3000);
        }
        EXPECT_EQ(orders.size(), 2u);
    }
}

TEST(Release, TheNameSwapDrawsOnlyWithTheOption) {
    for (const std::uint8_t option : {0, 1}) {
        World w = release_world().world();
        auto& pool = block(w, kPool);
        for (std::uint16_t r = 0; r < 2; ++r) {
            // Players 30 and 31 are the other members of group 5 in the pool, and the draw below 2
            // picks one of them as the partner for the swap.
            le::put_u16(pool.data() + 60 + 4 * r, static_cast<std::uint16_t>(30 + r));
            pool[60 + 4 * r + 2] = 5;
            w.players[30 + r].set_first_name_ref(222);
        }
        put_u8(w.players[7], 519, 5);
        w.players[7].set_first_name_ref(111);
        put_u8(w.globals, 1489, option);
        DrawRecording rec;
        GameRng rng = GameRng::from_seed(4);
        rollover::release_player(w, kCountry, 0, 7, rng);
        EXPECT_EQ(bounds(), option == 1 ? std::vector<std::uint32_t>{2} : std::vector<std::uint32_t>{});
        EXPECT_EQ(w.players[7].first_name_index(), option == 1 ? 222 : 111);
        // Exactly one of the two may receive name 111 when the option is on, and neither when it
        // is off, so the sum equals the option value.
        const int swapped = (w.players[30].first_name_index() == 111) + (w.players[31].first_name_index() == 111);
        EXPECT_EQ(swapped, option);
        EXPECT_EQ(pool_player_at(w, 2), 7);
    }
}

// Damaged blocks are left alone: a list count with bit 15, a list or watch list shorter than its
// fixed size, a pool too short for any row.
TEST(Release, DamagedBlocksAreLeftAlone) {
    testkit::WorldBuilder b = release_world();
    for (auto& [name, bytes] : b.blocks) {
        if (name == kList) {
            // As a signed word 0x8001 is negative. Player 7 is still written into row 0, so code
            // that ignored the bad count would find and remove him.
            le::put_u16(bytes.data(), 0x8001);
            le::put_u16(bytes.data() + 8, 7);
        }
        if (name == group_block_name(0xa4d0f8, 0)) {
            // One byte below the full 804. The count and the row are valid in themselves, which
            // leaves the length as the only reason to skip the block.
            bytes.resize(803);
            le::put_u16(bytes.data(), 1);
            le::put_u16(bytes.data() + 4, 7);
        }
        // 62 bytes hold the 60-byte header and half of a row, so there is no complete row to write
        // to.
        if (name == kPool) bytes.resize(62);
    }
    World w = b.world();
    const auto list_before = block(w, kList);
    const auto watch_before = block(w, group_block_name(0xa4d0f8, 0));
    GameRng rng = GameRng::from_seed(6);
    rollover::release_player(w, kCountry, 0, 7, rng);
    EXPECT_EQ(block(w, kList), list_before);
    EXPECT_EQ(block(w, group_block_name(0xa4d0f8, 0)), watch_before);
    EXPECT_EQ(block(w, kPool).size(), 62u);
    // The damaged blocks do not stop the release itself: the player still leaves the squad.
    EXPECT_EQ(w.teams[kFirstTeam].squad(), (std::vector<std::uint16_t>{8, 9}));
}

// A pool block too short for its header, or empty, takes no player and is not read past.
TEST(Release, APoolWithoutRowsTakesNoPlayer) {
    for (const std::size_t size : {std::size_t{0}, std::size_t{30}}) {
        testkit::WorldBuilder b = release_world();
        for (auto& [name, bytes] : b.blocks) {
            if (name == kPool) bytes.resize(size);
        }
        World w = b.world();
        GameRng rng = GameRng::from_seed(6);
        rollover::release_player(w, kCountry, 0, 7, rng);
        EXPECT_EQ(block(w, kPool).size(), size);
        EXPECT_EQ(w.teams[kFirstTeam].squad(), (std::vector<std::uint16_t>{8, 9}));
    }
}

// The season end's first release step says once which blocks are too short, however many players
// it releases; whole blocks say nothing.
TEST(Release, ShortBlocksGiveOneWarningEach) {
    testkit::WorldBuilder b = release_world();
    for (auto& [name, bytes] : b.blocks) {
        if (name == kList) bytes.resize(100);
        if (name == group_block_name(0xa4d0f8, 2)) bytes.resize(803);
    }
    // Bit 0x80 of byte 591 marks a player for retirement. Two are marked, so a warning per release
    // would give four lines where two are expected.
    testkit::put_u8(b.players[7], 591, 0x80);
    testkit::put_u8(b.players[8], 591, 0x80);
    World w = b.world();
    std::ostringstream lines;
    const auto log = logger("qz_core::season");
    const auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(lines);
    log->sinks().push_back(sink);
    GameRng rng = GameRng::from_seed(6);
    rollover::retire_marked_players(w, rng);
    // The logger outlives this test while the sink writes into a local stream, so the sink has to
    // be removed before that stream is destroyed.
    log->sinks().pop_back();
    const std::string text = lines.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
    EXPECT_NE(text.find(kList), std::string::npos);
    EXPECT_NE(text.find(group_block_name(0xa4d0f8, 2)), std::string::npos);

    std::ostringstream quiet;
    const auto whole = std::make_shared<spdlog::sinks::ostream_sink_mt>(quiet);
    World fine = release_world().world();
    log->sinks().push_back(whole);
    rollover::retire_marked_players(fine, rng);
    log->sinks().pop_back();
    EXPECT_EQ(quiet.str(), "");
}

// Forged blocks of a megabyte (every row in use, counts and group ranges at their extremes) cost
// a small multiple of a pass over one of them: every scan is bounded by the layout's row counts.
TEST(Release, ForgedMegabyteBlocksStayCheap) {
    testkit::WorldBuilder b = release_world();
    for (auto& [name, bytes] : b.blocks) {
        bytes.assign(std::size_t{1} << 20, 0);
        // Every fourth byte, at the place of the pool's group byte, runs through 0 to 30, and the
        // others lie between 0x7B and 0x7F. Player ids are therefore never 0 and no row looks
        // empty.
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i % 4 == 2 ? i % 31 : 0x7F - i % 5);
    }
    for (std::size_t g = 0; g < rollover::kNameGroups; ++g) {
        put_i16(b.globals, 128 + 2 * g, -32768);
        put_i16(b.globals, 188 + 2 * g, 32767);
    }
    // Turns the name swap on, so that its search through the pool is part of the measured cost.
    put_u8(b.globals, 1489, 1);
    const World start = b.world();
    World w = start;
    std::vector<std::size_t> sizes;
    for (const auto& [name, bytes] : b.blocks) sizes.push_back(block(w, name).size());
    // Beside a plain pass over one forged megabyte, in this process: each run starts from the
    // forged world again.
    const double ratio = testkit::cost_ratio_to_plain_pass(b.blocks.front().second, [&] {
        w = start;
        GameRng rng = GameRng::from_seed(8);
        for (std::uint16_t id = 7; id < 10; ++id) rollover::release_player(w, kCountry, 0, id, rng);
        transfer_week::release_listed_player(w, kCountry, 0, 20, rng);
        rollover::retire_from_pool(w, std::nullopt, rng);
    });
    EXPECT_LT(ratio, 120.0);  // about 2 optimised, 22 with the sanitizers
    // The blocks are walked in the same order as when the sizes were stored, and none may have
    // grown or shrunk during the releases.
    std::size_t i = 0;
    for (const auto& [name, bytes] : b.blocks) EXPECT_EQ(block(w, name).size(), sizes[i++]) << name;
}

}  // namespace release_tests
}  // namespace qz
