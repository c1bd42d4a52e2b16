/*
 * Checks how a club's grounds are found in a world and how the record inside is read. The owners
 * block maps a country and club to a position, and that position names the grounds block to load.
 * Grounds then works on its own copy of the bytes until store_block writes them back. The
 * remaining tests cover the fixed building and item tables, footprints, and the entries, cell grid
 * and ownership bytes that decide whether a building fits. Many build raw records with literal
 * offsets, so they also pin down the layout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qz_core/finances/grounds.hpp"
#include "qz_files/le.hpp"
#include "support/cpu_time.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

using grounds::BuildingRow;
using grounds::Footprint;
using grounds::Grounds;
using grounds::ItemAmount;

// Each owner entry takes 4 bytes: the country, a zero, then the club number with its low byte
// first. {3, 7} becomes 3, 0, 7, 0.
std::vector<std::uint8_t> owners(std::initializer_list<std::pair<std::uint8_t, std::uint16_t>> entries) {
    std::vector<std::uint8_t> b;
    for (const auto& [country, club] : entries) {
        b.insert(b.end(), {country, 0, static_cast<std::uint8_t>(club), static_cast<std::uint8_t>(club >> 8)});
    }
    return b;
}

// Grounds blocks 0..n-1 of the given size, each marked at byte 0 with its position + 1.
World world_with(std::vector<std::uint8_t> owners_block, std::size_t grounds_blocks, std::size_t size = 130440) {
    testkit::WorldBuilder b;
    b.blocks.emplace_back(single_block_name(grounds::kOwnersAddress), std::move(owners_block));
    for (std::size_t i = 0; i < grounds_blocks; ++i) {
        std::vector<std::uint8_t> g(size);
        // The mark lets a test tell which block was loaded. The check for an empty block is needed
        // because one case asks for size 0, where g[0] would be out of bounds.
        if (!g.empty()) g[0] = static_cast<std::uint8_t>(i + 1);
        b.blocks.emplace_back(group_block_name(grounds::kGroundsAddress, i), std::move(g));
    }
    return b.world();
}

// Returns the position found, or nullopt, and on the way checks that the loaded block carries the
// mark for that position. EXPECT is used since gtest's ASSERT macros cannot return from a function
// with a result.
std::optional<std::size_t> position(const World& w, std::uint8_t country, std::uint8_t club) {
    const auto g = grounds::grounds_of_club(w, country, club);
    if (!g) return std::nullopt;
    EXPECT_EQ(g->bytes()[0], g->position() + 1);
    return g->position();
}

TEST(GroundsOfClub, FindsTheOwnerPosition) {
    struct Case {
        std::string what;
        std::vector<std::uint8_t> owners;
        std::size_t blocks;
        std::size_t size;
        std::uint8_t country, club;
        std::optional<std::size_t> expected;
    };
    // An 8-byte block ends after entry 1 although the data of entry 2 would match.
    std::vector<std::uint8_t> eight = owners({{3, 1}, {3, 2}, {3, 7}});
    // Cuts the third entry off, leaving entries 0 and 1.
    eight.resize(8);
    std::vector<std::uint8_t> three = owners({{3, 7}});
    three.resize(3);
    // A lookup needs a matching entry with a country other than 0 and a grounds block of at least
    // 130,408 bytes at the same position. If either is missing the result is empty, and when a
    // club appears twice the lower position wins.
    const std::vector<Case> cases = {
        {"second entry", owners({{3, 1}, {3, 7}, {4, 7}}), 3, 130440, 3, 7, 1},
        {"8-byte block: entries 0 and 1 only", eight, 3, 130440, 3, 7, std::nullopt},
        {"8-byte block: entry 1", eight, 3, 130440, 3, 2, 1},
        {"two entries for one club: the lower", owners({{5, 9}, {3, 7}, {3, 7}}), 3, 130440, 3, 7, 1},
        {"country 0", owners({{0, 7}}), 1, 130440, 0, 7, std::nullopt},
        {"unknown club", owners({{3, 1}}), 1, 130440, 3, 7, std::nullopt},
        {"owners under 4 bytes", three, 1, 130440, 3, 7, std::nullopt},
        {"no grounds block at the position", owners({{3, 1}, {3, 7}}), 1, 130440, 3, 7, std::nullopt},
        {"130,407 bytes is absent", owners({{3, 7}}), 1, 130407, 3, 7, std::nullopt},
        {"130,408 bytes is enough", owners({{3, 7}}), 1, 130408, 3, 7, 0},
        {"130,440 bytes", owners({{3, 7}}), 1, 130440, 3, 7, 0},
        {"empty grounds block", owners({{3, 7}}), 1, 0, 3, 7, std::nullopt},
    };
    for (const Case& c : cases) {
        const World w = world_with(c.owners, c.blocks, c.size);
        EXPECT_EQ(position(w, c.country, c.club), c.expected) << c.what;
    }
}

// A grounds block alone is not enough: without owners there is nothing that ties it to a club.
TEST(GroundsOfClub, NoOwnersBlock) {
    testkit::WorldBuilder b;
    b.blocks.emplace_back(group_block_name(grounds::kGroundsAddress, 0), std::vector<std::uint8_t>(130440));
    EXPECT_FALSE(grounds::grounds_of_club(b.world(), 3, 7));
}

// Changes stay in the Grounds object until store_block, so the record is looked up again from the
// world to prove they arrived.
TEST(GroundsOfClub, StoreBlockRoundTrips) {
    World w = world_with(owners({{1, 1}, {3, 7}}), 2);
    auto g = grounds::grounds_of_club(w, 3, 7);
    ASSERT_TRUE(g);
    // The amount is larger than 32 bits can hold, which shows that the field keeps its full width.
    g->set_money_available(123'456'789'012ULL);
    // The first value says whether the kind has a counter, the second is the count after the
    // change. Kind 0 has none, so nothing is counted.
    EXPECT_EQ(g->count_kind(42, 1), (std::pair<bool, std::int32_t>{true, 1}));
    EXPECT_EQ(g->count_kind(0, 1), (std::pair<bool, std::int32_t>{false, 0}));
    g->store_block(w);
    const auto again = grounds::grounds_of_club(w, 3, 7);
    ASSERT_TRUE(again);
    EXPECT_TRUE(std::equal(again->bytes().begin(), again->bytes().end(), g->bytes().begin(), g->bytes().end()));
    EXPECT_EQ(again->money_available(), 123'456'789'012ULL);
    // Byte 120180 is counter slot 0, the slot of kind 42. It follows directly after the 44 item
    // counts: 120004 + 4 * 44.
    EXPECT_EQ(le::i32(w.block(group_block_name(grounds::kGroundsAddress, 1))->data() + 120180), 1);
    EXPECT_EQ((*w.block(group_block_name(grounds::kGroundsAddress, 0)))[0], 1);  // the other club's block is untouched
}

TEST(GroundsOfClub, LargeForgedBlocksStayCheap) {
    std::vector<std::uint8_t> big_owners(1 << 20, 0xFF);  // no entry matches; only ten are read
    // Byte 36 is the start of entry 9, the tenth and last one that is read, so the lookup has to
    // pass nine entries that do not match.
    std::copy_n(owners({{3, 7}}).begin(), 4, big_owners.begin() + 36);
    testkit::WorldBuilder b;
    b.blocks.emplace_back(single_block_name(grounds::kOwnersAddress), big_owners);
    for (std::size_t i = 0; i < 10; ++i) {
        b.blocks.emplace_back(group_block_name(grounds::kGroundsAddress, i), std::vector<std::uint8_t>(1 << 20, 0xFF));
    }
    const World w = b.world();
    // Beside a plain pass over the club's megabyte block, in this process: only its own block
    // and ten owner entries are read, so the lookups stay a small multiple of one pass.
    const double ratio = testkit::cost_ratio_to_plain_pass(b.blocks.back().second, [&] {
        const auto g = grounds::grounds_of_club(w, 3, 7);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->position(), 9u);
        EXPECT_EQ(g->bytes().size(), std::size_t{1} << 20);
        bool any = false;
        for (std::uint16_t kind = 0; kind < 104; ++kind) any = any || g->fits(0, 0, kind);
        EXPECT_TRUE(any);  // kind 103 has no footprint
        // In a block filled with 0xFF no entry lies at (0, 0), so the search runs through all
        // entries without an early hit, its most expensive case.
        EXPECT_EQ(grounds::entry_at_position(*g, 0, 0), std::nullopt);
    });
    EXPECT_LT(ratio, 3.0);  // about 0.05 optimised, 0.6 with the sanitizers
}

TEST(GroundsTables, BuildingRowsReadBack) {
    const auto table = grounds::building_table();
    // The rows are indexed up to 102 below, so a shorter table must stop the test here.
    ASSERT_EQ(table.size(), 103u);
    const BuildingRow& hotel = table[4];
    EXPECT_EQ(hotel.bitmap, "hotelmitrauch-%d.bmp");
    EXPECT_EQ(hotel.items, (std::vector<ItemAmount>{{38, 1}, {4, 1}, {9, 3}, {3, 2}, {29, 2}, {0, 1}}));
    EXPECT_EQ(hotel.price, 1'500'000u);
    EXPECT_EQ(hotel.income, 100'000u);
    // Comparing the small fields as one list of ints shows the whole row when one of them is
    // wrong.
    EXPECT_EQ((std::vector<int>{hotel.width, hotel.height, hotel.depth, hotel.map_class, hotel.sound, hotel.frames,
                                hotel.chance, hotel.build_days, hotel.resale, hotel.category, hotel.facility,
                                hotel.sellable}),
              (std::vector<int>{3, 2, 2, 6, 0, 4, 30, 36, 70, 2, 1, 1}));
    const BuildingRow& palace = table[15];
    // The name is expected in UTF-8, where the umlaut takes the two bytes C3 A4. The escape ends
    // at the following s because that is not a hex digit.
    EXPECT_EQ(palace.bitmap, "pr\xC3\xA4sidentenpalast-%d.bmp");
    EXPECT_EQ(palace.upkeep, 100'000u);
    EXPECT_EQ(table[11].price, 200'000'000u);
    EXPECT_EQ(table[59].frames, 34);
    EXPECT_EQ(table[89].width, 27);
    // The three stadium kinds have no bitmap name of their own and cannot be sold.
    for (std::uint16_t kind = 90; kind <= 92; ++kind) {
        EXPECT_TRUE(table[kind].bitmap.empty());
        EXPECT_EQ(table[kind].sellable, 0);
        EXPECT_EQ(table[kind].map_class, 9);
    }
    EXPECT_EQ(table[102].bitmap, "Autobahnabfahrt-O-R.bmp");
    EXPECT_EQ(table[102].price, 150'000u);
    EXPECT_EQ(grounds::building_text(102), 4916);
}

TEST(GroundsTables, ItemsAndCounters) {
    const auto items = grounds::item_table();
    ASSERT_EQ(items.size(), 44u);
    struct Case {
        std::size_t item;
        std::uint16_t text;
        std::int32_t price;
    };
    // Text ids cannot be computed from the item number: items 30 and 31 jump from 4344 to 4346,
    // and item 43 has 5115.
    for (const Case c : std::vector<Case>{{0, 4314, 25'000}, {2, 4316, 30'000}, {14, 4328, 45'000}, {30, 4344, 60'000},
                                          {31, 4346, 70'000}, {36, 4351, 90'000}, {42, 4357, 180'000}, {43, 5115, 200'000}}) {
        EXPECT_EQ(items[c.item].text_id, c.text) << c.item;
        EXPECT_EQ(items[c.item].price, c.price) << c.item;
    }
    std::vector<std::uint8_t> record(130408);
    le::put_u32(&record[120004 + 4 * 43], 5);
    EXPECT_EQ(grounds::item_count(record, 43), 5);
    // Item 44 does not exist. The record has bytes at that place, but they belong to the kind
    // counters, so the item number itself has to be checked.
    EXPECT_EQ(grounds::item_count(record, 44), 0);
    // Leaves three of the last count's four bytes, and a count that is not complete reads as 0.
    EXPECT_EQ(grounds::item_count(std::span(record).first(120004 + 4 * 43 + 3), 43), 0);  // short: none
    // Slots do not follow the order of the kinds: 42 uses slot 0 and 24 uses slot 21. Kinds
    // without a counter, such as 90, give nullopt.
    EXPECT_EQ(grounds::counter_slot(42), 0u);
    EXPECT_EQ(grounds::counter_slot(24), 21u);
    EXPECT_EQ(grounds::counter_slot(90), std::nullopt);
}

TEST(GroundsFootprint, CellsAndSites) {
    // The arguments are x, width, y, height. Columns 5 to 7 in rows 7 and 8 give cells 705 to 707
    // and 805 to 807.
    EXPECT_EQ(grounds::footprint_cells(5, 3, 7, 2), (std::vector<std::int32_t>{705, 706, 707, 805, 806, 807}));
    Grounds g(std::vector<std::uint8_t>(130440), 0);
    EXPECT_EQ(grounds::footprint(g, 90), (Footprint{19, 12, 12}));
    std::vector<std::uint8_t> bytes(130440);
    bytes[120288 + 2] = 1;  // site 0: large
    Grounds large(bytes, 0);
    EXPECT_EQ(grounds::footprint(large, 90), (Footprint{27, 17, 17}));
    // Only site 0 was made large, and kind 91 reads site 1, so it keeps the small size. Ordinary
    // kinds such as 4 ignore the sites.
    EXPECT_EQ(grounds::footprint(large, 91), (Footprint{19, 12, 12}));
    EXPECT_EQ(grounds::footprint(large, 4), (Footprint{3, 2, 2}));
    // The table ends at kind 102, and a number past it gives an empty footprint instead of a read
    // beyond the table.
    EXPECT_EQ(grounds::footprint(large, 103), (Footprint{}));
}

// Grounds whose cells are all owned and empty except where a case changes them.
std::vector<std::uint8_t> open_land() {
    std::vector<std::uint8_t> b(130440);
    for (std::size_t c = 0; c < 10000; ++c) {
        // The grid holds a 2-byte entry number for each cell, with 0xFFFF for a cell without a
        // building. The ownership bytes start right after its 20,000 bytes, at 100004.
        le::put_u16(&b[80004 + 2 * c], 0xFFFF);
        b[100004 + c] = 1;
    }
    return b;
}

// A building fits when its whole footprint is on the map, owned and free. Kind 4 at (5, 7) needs
// cells 705 to 707 and 805 to 807, so changing 808 has no effect.
TEST(GroundsFootprint, Fits) {
    struct Case {
        std::string what;
        std::int32_t x, y;
        std::uint16_t kind;
        std::int32_t changed_cell;  // -1: none
        bool owned;
        std::uint16_t grid;
        bool fits;
    };
    // Only the exact value 0xFFFF counts as empty, so 0x8000 blocks the cell. At the edge, x = 97
    // with width 3 ends at column 99 and fits, while 98 would wrap into the next row. The stadium
    // site at (81, 88) ends exactly at (99, 99).
    const std::vector<Case> cases = {
        {"open land", 5, 7, 4, -1, true, 0xFFFF, true},
        {"one cell not owned", 5, 7, 4, 806, false, 0xFFFF, false},
        {"one cell covered", 5, 7, 4, 807, true, 3, false},
        {"cell outside the footprint", 5, 7, 4, 808, false, 3, true},
        {"bit 15 set but not 0xFFFF", 5, 7, 4, 705, true, 0x8000, false},
        {"last columns", 97, 0, 4, -1, true, 0xFFFF, true},
        {"past column 99 into the next row", 98, 0, 4, -1, true, 0xFFFF, false},
        {"past row 99", 0, 99, 4, -1, true, 0xFFFF, false},
        {"negative", -1, 0, 4, -1, true, 0xFFFF, false},
        {"empty footprint fits anywhere", 200, 200, 103, -1, true, 0xFFFF, true},
        {"stadium site 19 x 12", 81, 88, 90, -1, true, 0xFFFF, true},
        {"stadium site one row too low", 81, 89, 90, -1, true, 0xFFFF, false},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> b = open_land();
        if (c.changed_cell >= 0) {
            b[100004 + static_cast<std::size_t>(c.changed_cell)] = c.owned ? 1 : 0;
            le::put_u16(&b[80004 + 2 * static_cast<std::size_t>(c.changed_cell)], c.grid);
        }
        EXPECT_EQ(Grounds(b, 0).fits(c.x, c.y, c.kind), c.fits) << c.what;
    }
}

TEST(GroundsEntries, EntriesAndPositions) {
    std::vector<std::uint8_t> b = open_land();
    // The 8 bytes are the kind in two bytes with the low one first, then x, y, frame, owned, in
    // use and build days.
    const std::vector<std::uint8_t> entry = {90, 0, 5, 7, 3, 1, 1, 12};
    std::copy(entry.begin(), entry.end(), b.begin() + 8 * 2);
    le::put_u16(&b[80004 + 2 * 705], 2);
    // Entries are numbered from 0 to 9999, so 10000 in the grid points past the last one and has
    // to read as no building.
    le::put_u16(&b[80004 + 2 * 706], 10000);
    Grounds g(b, 0);
    EXPECT_EQ(g.building_entry(2), (grounds::BuildingEntry{90, 5, 7, 3, 1, 1, 12}));
    EXPECT_EQ(g.building_at(705), 2u);
    EXPECT_EQ(g.building_at(706), std::nullopt);
    EXPECT_EQ(g.building_at(0), std::nullopt);
    // Cell 10000 is the first one past the 100 x 100 map.
    EXPECT_EQ(g.building_at(10000), std::nullopt);
    EXPECT_EQ(grounds::entry_at_position(g, 5, 7), 2u);
    EXPECT_EQ(grounds::entry_at_position(g, 0, 0), 0u);  // a free entry sits at (0, 0)
    // With each byte set to 1 the entries all lie at (1, 1), which leaves none to be found at (0,
    // 0).
    std::vector<std::uint8_t> busy(130440, 1);
    EXPECT_EQ(grounds::entry_at_position(Grounds(busy, 0), 0, 0), std::nullopt);
    // The shorter lists are filled up with zeros to the 12 bytes of a site record.
    const std::array<std::array<std::uint8_t, 12>, 3> sites = {{{1, 0, 1}, {1}, {0, 0, 0, 0, 9}}};
    g.set_foundations(sites);
    EXPECT_EQ(g.foundation(0), sites[0]);
    EXPECT_EQ(g.foundation(2), sites[2]);
}

TEST(GroundsEntriesDeathTest, ReadingPastTheBlockStops) {
    Grounds g(std::vector<std::uint8_t>(100), 0);
    // Entry 13 would take bytes 104 to 111 of a block with 100. The read has to end the process
    // with this message, and EXPECT_DEATH runs it in a child process so the other tests go on.
    EXPECT_DEATH(g.building_entry(13), "past the 100 bytes");
}

}  // namespace
}  // namespace qz
