/*
 * Checks the stadium record by itself and as part of a world. The first tests fill the stands of a
 * Stadium directly and look at the figures derived from them: capacity, picture, summary by roof,
 * feature prices and repair costs, the last two also booked on a Team. The later tests go through
 * the stadium block of a club, which holds three records of 208 bytes, and check that loading and
 * storing stay inside it and that storing also updates the stadium table.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "qz_core/finances/stadium.hpp"
#include "qz_core/world/team.hpp"
#include "qz_files/le.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

Stadium stand0(std::uint16_t b, std::uint16_t c, std::uint16_t a, std::uint8_t wear = 0, std::uint8_t works = 0) {
    Stadium s;
    s.set_places_b(0, b);
    s.set_places_c(0, c);
    s.set_places_a(0, a);
    s.set_wear(0, wear);
    s.set_works(0, works);
    return s;
}

TEST(Stadium, CapacityByWearAndWorks) {
    struct Case {
        std::uint8_t wear, works;
        std::int32_t capacity;
    };
    // Wear takes effect in steps: below 20 all 10,000 places count, from 20 on 8,000, from 25 on
    // 5,000 and from 30 on 2,000. Running works close the stand whatever its wear.
    for (const Case c : std::vector<Case>{{0, 0, 10'000}, {19, 0, 10'000}, {20, 0, 8'000}, {25, 0, 5'000},
                                          {30, 0, 2'000}, {255, 0, 2'000}, {0, 1, 0}}) {
        Stadium s = stand0(4'000, 3'000, 3'000, c.wear, c.works);
        s.set_places_b(2, 7);  // another stand counts on its own
        s.recompute_capacity();
        EXPECT_EQ(s.capacity(), c.capacity + 7) << int{c.wear} << " " << int{c.works};
    }
}

TEST(Stadium, StandSizeAndPictures) {
    // The size is no plain sum of places. The figures fit 20 for every 13 c-places and 10 for
    // every 3 a-places, each rounded down: 1,000 + 20 + 10 here, and 1,000 + 1 + 3 for one of each
    // below.
    EXPECT_EQ(stand0(1'000, 13, 3).stand_capacity(0), 1'030);
    EXPECT_EQ(stand0(1'000, 1, 1).stand_capacity(0), 1'004);
    struct Case {
        std::uint16_t size;
        bool roof, form;
        std::uint8_t picture;
    };
    // The upper limits belong to the smaller picture: 3,000 still gives 0 and 3,001 gives 1. Roof
    // and form together add 15, so 20,000 places give 3 + 15 = 18.
    for (const Case c : std::vector<Case>{{3'000, false, false, 0}, {3'001, false, false, 1}, {6'000, false, false, 1},
                                          {6'001, false, false, 2}, {18'000, false, false, 2}, {32'000, false, false, 3},
                                          {32'001, false, false, 4}, {20'000, true, true, 18}}) {
        Stadium s = stand0(c.size, 0, 0);
        s.set_roofed(0, c.roof);
        s.set_form(0, c.form);
        EXPECT_EQ(stadium::stand_picture(s, 0), c.picture) << c.size;
    }
    Stadium whole = stand0(100, 0, 0);
    // A record of kind 3 has one picture for the whole stadium, so even the empty stand 1 answers
    // 21. Works on a single stand are enough to bring the drawn state to 0.
    whole.put_at<records::U16>(0, 3, "kind");
    EXPECT_EQ(stadium::stand_picture(whole, 1), 21);
    EXPECT_EQ(stadium::picture_state(whole).whole_picture, 21);
    whole.set_works(3, 2);
    EXPECT_EQ(stadium::picture_state(whole).drawn, 0);
}

TEST(Stadium, CapacitySummarySplitsByRoof) {
    Stadium s;
    for (int st = 0; st < kStands; ++st) {
        s.set_places_b(st, static_cast<std::uint16_t>(100 * (st + 1)));
        s.set_places_c(st, static_cast<std::uint16_t>(10 * (st + 1)));
        s.set_places_a(st, static_cast<std::uint16_t>(st + 1));
    }
    s.set_roofed(0, true);
    s.set_roofed(2, true);
    s.set_wear(1, 200);
    // Stands 0 and 2 are roofed, so the b-places split into 200 + 400 without and 100 + 300 with a
    // roof, and the c-places likewise into 60 and 40. The a-places are not split. The wear of
    // stand 1 takes nothing away, since the summary counts places and not usable capacity.
    EXPECT_EQ(stadium::capacity_summary(s), (CapacitySummary{600, 400, 60, 40, 10, 1'110}));
}

TEST(Stadium, EquipmentPurchaseBooks) {
    Team team;
    Stadium s = stand0(0, 1'000, 0);
    s.set_equipment_level(2);
    // The pair holds the price and a part of it that is booked separately. Of 1,000,000 the
    // 150,000 go to offset 1336 and the remaining 850,000 to 1872, while works_total takes the
    // full price. Asking for the level already reached costs nothing.
    EXPECT_EQ(s.feature_cost({}, 3), (std::pair<std::int64_t, std::int64_t>{1'000'000, 150'000}));
    EXPECT_EQ(s.feature_cost({}, 2), (std::pair<std::int64_t, std::int64_t>{0, 0}));
    stadium::buy_feature(team, s, {}, 3);
    EXPECT_EQ(team.get(Team::works_total, "test"), 1'000'000);
    EXPECT_EQ(team.get_at<records::I32>(1336, "test"), 150'000);
    EXPECT_EQ(team.get_at<records::I32>(1872, "test"), 850'000);
    EXPECT_EQ(s.equipment_level(), 3);

    // Features 2 and 4 are priced by c-places; bought ones cost nothing again.
    const std::array<bool, kStadiumFeatures> wanted = {true, false, true, false, true, false};
    // With 1,000 c-places the two features priced by place come to 100 and 5 a place. The
    // equipment level is already 3 and adds nothing.
    EXPECT_EQ(s.feature_cost(wanted, 3).first, 2'000'000 + 100'000 + 5'000);
    stadium::buy_feature(team, s, wanted, 3);
    EXPECT_TRUE(s.has_feature(0) && s.has_feature(2) && s.has_feature(4) && !s.has_feature(1));
    EXPECT_EQ(s.feature_bits(), 0x0800 | 0x0400 | 0x0200);
    EXPECT_EQ(s.feature_cost(wanted, 3).first, 0);
}

TEST(Stadium, DamageRepairCosts) {
    struct Case {
        std::uint8_t damage;
        std::int64_t cost;
    };
    // The cost rises in steps and not per point of damage: 5 still costs 20,000 and 6 already
    // 30,000. Settling books the cost and resets the damage, so it cannot be charged a second
    // time.
    for (const Case c : std::vector<Case>{{0, 0}, {5, 20'000}, {6, 30'000}, {15, 50'000}, {20, 70'000}, {21, 100'000}}) {
        Team team;
        Stadium s;
        s.set_damage(c.damage);
        stadium::settle_damage(team, s);
        EXPECT_EQ(team.get(Team::works_total, "test"), c.cost) << int{c.damage};
        EXPECT_EQ(s.damage(), 0);
    }
}

TEST(Stadium, NameKeepsTwentyNineBytes) {
    Stadium s;
    s.set_name(std::string(40, 'x'));
    EXPECT_EQ(s.name(), std::string(29, 'x'));
    // A shorter name must end where it ends, without letters of the longer one behind it.
    s.set_name("Ost");
    EXPECT_EQ(s.name(), "Ost");
}

TEST(Stadium, FeatureStatusBit) {
    Stadium s;
    for (int st = 0; st < kStands; ++st) {
        s.set_places_b(st, 6'000);
        s.set_roofed(st, true);
        s.set_form(st, true);
    }
    // Bit 0x0002 follows from the state of the stands and is worked out anew by
    // update_feature_flags, whereas 0x0800 marks a bought feature and must survive the update.
    // Enlarging one stand to 18,000 is enough to drop the status bit.
    s.set_feature_bits(0x0802);
    s.update_feature_flags();
    EXPECT_EQ(s.feature_bits(), 0x0802);
    s.set_places_b(3, 18'000);
    s.update_feature_flags();
    EXPECT_EQ(s.feature_bits(), 0x0800);
}

constexpr std::uint8_t kCountry = 5;
constexpr std::int16_t kFirst = 40;

testkit::WorldBuilder builder(std::size_t block_size) {
    testkit::WorldBuilder b;
    testkit::put_i16(b.countries, 952 + 2 * kCountry, kFirst);
    testkit::put_i16(b.countries, 952 + 2 * (kCountry + 1), -1);
    // A size of 0 leaves the block that WorldBuilder supplies by itself.
    if (block_size != 0) b.stadiums[kFirst + 3].resize(block_size);
    for (std::size_t i = 0; i < block_size; ++i) {
        // The pattern lets a byte tell its offset: the third record starts at 2 x 208 = 416, so
        // its first byte must be 416 % 251 = 165.
        b.stadiums[kFirst + 3][i] = static_cast<std::uint8_t>(i % 251);
    }
    return b;
}

TEST(StadiumBlock, LoadNeedsThreeRecords) {
    struct Case {
        std::size_t size;
        std::uint8_t country, club;
        bool found;
    };
    // Three records need 3 x 208 = 624 bytes. One byte less and nothing is loaded, not even the
    // two records that would fit.
    for (const Case c : std::vector<Case>{{656, kCountry, 3, true}, {624, kCountry, 3, true}, {623, kCountry, 3, false},
                                          {656, kCountry + 1, 3, false}, {656, kCountry, 240, false}, {656, 200, 3, false}}) {
        const World w = builder(c.size).world();
        const auto records = stadium::load_stadium(w, c.country, c.club);
        ASSERT_EQ(records.has_value(), c.found) << c.size << " " << int{c.country} << " " << int{c.club};
        if (records) {
            EXPECT_EQ((*records)[2].bytes[0], 416 % 251);
        }
    }
}

TEST(StadiumBlock, StoreWritesTheFirstRecordsAndTheList) {
    World w = builder(656).world();
    auto records = stadium::load_stadium(w, kCountry, 3);
    ASSERT_TRUE(records);
    const std::vector<std::uint8_t> before = *w.block(group_block_name(kStadiumAddress, kFirst + 3));
    // Cleared records differ from the block's pattern, so the bytes that were written can be told
    // from those left alone.
    for (auto& r : *records) r.bytes.fill(0);
    (*records)[0].set_name("Neues Stadion");
    (*records)[0].set_capacity(12'345);

    // The last argument is the number of records to write; 0 leaves the block as it was.
    stadium::store_stadium(w, kCountry, 3, *records, 0);
    EXPECT_EQ(*w.block(group_block_name(kStadiumAddress, kFirst + 3)), before);

    stadium::store_stadium(w, kCountry, 3, *records, 1);
    const std::vector<std::uint8_t>& after = *w.block(group_block_name(kStadiumAddress, kFirst + 3));
    EXPECT_TRUE(std::equal(after.begin(), after.begin() + 208, (*records)[0].bytes.begin()));
    EXPECT_TRUE(std::equal(after.begin() + 208, after.end(), before.begin() + 208));
    EXPECT_EQ(w.stadium_table[kFirst + 3].name, "Neues Stadion");
    EXPECT_EQ(w.stadium_table[kFirst + 3].capacity, 12'345);

    stadium::store_stadium(w, kCountry + 1, 3, *records, 3);  // no first team: nothing
    EXPECT_TRUE(std::equal(after.begin() + 208, after.end(), before.begin() + 208));
}

TEST(StadiumBlock, StoreIntoAShortBlockWritesWhatFits) {
    testkit::WorldBuilder b = builder(0);
    b.stadiums[kFirst + 3] = std::vector<std::uint8_t>(300, 7);
    World w = b.world();
    std::array<Stadium, kStadiumRecords> records{};
    records[0].set_capacity(9);
    stadium::store_stadium(w, kCountry, 3, records, 3);
    const std::vector<std::uint8_t>& block = *w.block(group_block_name(kStadiumAddress, kFirst + 3));
    ASSERT_EQ(block.size(), 300u);
    // The block has room for one whole record. The second would end at 416, so it is not written
    // even in part and byte 208 keeps its 7; the block does not grow either.
    EXPECT_EQ(le::i32(block.data() + 60), 9);
    EXPECT_EQ(block[208], 7);
    EXPECT_EQ(w.stadium_table[kFirst + 3].capacity, 9);
}

}  // namespace
}  // namespace qz
