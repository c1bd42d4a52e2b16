// Manager, Countries, Extra and the smaller records through a whole save and load: values set
// through their accessors come back unchanged from the encoded savegame file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qz_core/world/world.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

// The negative number and the two-byte UTF-8 letter make a lost sign or a wrong text conversion
// show when the plan is compared as a whole.
const Manager::WeekPlan kWeek{true, {4, 5, 6}, -300, 12, "Technik \xC3\xA4", "Mo"};
const SettlementRecord kSeason{-2'000'000'000, 1998, 77, -8, 3, 1, 9};

// Saves the world to file bytes and loads it again.
World reload(const World& w) {
    // These checks are EXPECT, since gtest's ASSERT macros return nothing and so cannot stand in a
    // function that returns a World.
    auto bytes = w.to_save().encode();
    EXPECT_TRUE(bytes) << bytes.error().message;
    auto parsed = QtxSave::parse(*bytes);
    EXPECT_TRUE(parsed) << parsed.error().message;
    auto back = World::from_save(std::move(*parsed));
    EXPECT_TRUE(back) << back.error().message;
    return std::move(*back);
}

TEST(RecordsSave, ValuesSurviveASaveAndALoad) {
    testkit::WorldBuilder b;
    b.managers[2].set_week_plan(49, kWeek);
    b.managers[2].set_option_bits(3);
    b.managers[2].set_standing(64);
    b.countries.bytes[1654 + 20] = 2;
    b.countries.bytes[718 + 2 * 20] = 9;
    // Place 4 in the 8-byte row 20: 3030 + 160 + 4 = 3194, the byte crest_number(20, 4) must read.
    b.countries.bytes[3030 + 8 * 20 + 4] = 201;
    b.extras[1].add_settlement_record(kSeason);
    // The upper half becomes 20 | 1 << 8 = 0x0114, so the check after loading covers two of its
    // bytes at once.
    b.planners[3].set_entry_head(377,
                                 std::uint64_t{20} << 32 | std::uint64_t{1} << 40 | 0x00450007);
    b.notes[0].set_text("Trainer anrufen");
    // This sets the first byte of the 8-byte entry 7. entries() must then give {3, 0} alone, so
    // the unset entries before it do not appear.
    b.trikot_blocks[2].bytes[8 * 7] = 3;

    auto loaded = World::from_save(*QtxSave::parse(b.file_bytes()));
    ASSERT_TRUE(loaded) << loaded.error().message;
    World& w = *loaded;
    EXPECT_EQ(w.managers[2].week_plan(49), kWeek);
    EXPECT_EQ(w.managers[2].option_bits(), 3u);
    EXPECT_EQ(w.managers[2].standing_total(), 64);
    EXPECT_EQ(w.countries.crest_number(20, 4), 201);
    EXPECT_EQ(w.extras[1].settlement_records(), std::vector<SettlementRecord>{kSeason});
    EXPECT_EQ(w.planners[3].entry_head(377) >> 32, 0x0114u);
    EXPECT_EQ(w.notes[0].text(), "Trainer anrufen");
    EXPECT_EQ(w.trikot_blocks[2].entries(), (std::vector<TrikotEntry>{{3, 0}}));

    // Changes made during play.
    w.managers[0].set_private_money(-12345);
    w.managers[0].set_week_plan(0, kWeek);
    // The two lists have different limits: of 25 team records 20 remain, ending with the newest
    // (24), while all 25 statistics entries stay.
    for (int y = 0; y < 25; ++y) {
        w.extras[1].add_team_record({y, y, y, 1});
        w.extras[3].add_statistics_b({static_cast<std::uint16_t>(1990 + y), y});
    }
    w.second_planners[0].set_entry_head(0, std::uint64_t{3} << 32 | 99);
    // The text is longer than a note takes: 1023 of the 1500 letters come back.
    w.notes[3].set_text(std::string(1500, 'n'));
    std::vector<training::IndividualPlan> plans(3);
    // Plan 2 is the one filled in because it shows the 48-byte step: its bytes start at 2 * 48 =
    // 96, where the slot is decoded below.
    plans[2].player = 17;
    plans[2].flag_a = true;
    plans[2].slots[5] = 100;
    w.individual_stores[1].store_plans(plans);
    w.persons[1499].bytes[6] = 8;
    le::put_u32(&w.trikot_blocks[0].bytes[4], 1'000'000);
    w.trikot_blocks[0].bytes[0] = 1;

    const World back = reload(w);
    EXPECT_EQ(back.managers, w.managers);
    EXPECT_EQ(back.countries, w.countries);
    EXPECT_EQ(back.extras, w.extras);
    EXPECT_EQ(back.planners, w.planners);
    EXPECT_EQ(back.second_planners, w.second_planners);
    EXPECT_EQ(back.notes, w.notes);
    EXPECT_EQ(back.individual_stores, w.individual_stores);
    EXPECT_EQ(back.persons, w.persons);
    EXPECT_EQ(back.trikot_blocks, w.trikot_blocks);

    // Comparing whole records shows only that both worlds agree. These checks name the expected
    // values, so a value already changed when it was set shows too.
    EXPECT_EQ(back.managers[0].private_money(), -12345);
    EXPECT_EQ(back.managers[0].week_plan(0), kWeek);
    EXPECT_EQ(back.managers[2].week_plan(49), kWeek);
    EXPECT_EQ(back.extras[1].team_records().size(), 20u);
    EXPECT_EQ(back.extras[1].team_records().back(), (TeamSeasonRecord{24, 24, 24, 1}));
    EXPECT_EQ(back.extras[1].settlement_records(), std::vector<SettlementRecord>{kSeason});
    EXPECT_EQ(back.extras[3].statistics_list_b().size(), 25u);
    EXPECT_EQ(back.second_planners[0].entry_head(0), (std::uint64_t{3} << 32 | 99));
    EXPECT_EQ(back.notes[3].text(), std::string(1023, 'n'));
    const std::span<const std::uint8_t, 48> slot(back.individual_stores[1].bytes.data() + 96, 48);
    EXPECT_EQ(training::decode_plan(slot), plans[2]);
    EXPECT_EQ(back.persons[1499].training_byte(), 8);
    EXPECT_EQ(back.trikot_blocks[0].entries(), (std::vector<TrikotEntry>{{1, 1'000'000}}));
}

}  // namespace
}  // namespace qz
