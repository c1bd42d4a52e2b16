/*
 * These tests check the line-up strength rules from the bottom up: the two parts of a player row,
 * the base strength, the factor for a place, the strength of a filled place, and last the four
 * sums for a team. The pitch tables come from the fixture's `rules()`, and each test that needs
 * them builds its own copy, so a table changed in one test doesn't reach another. Expected figures
 * are worked by hand from those tables, so changing a fixture entry or the defaults of `values`
 * moves results in several tests at once.
 */
#include "qz_core/world/lineup_strength.hpp"

#include <gtest/gtest.h>

#include "lineup_fixture.hpp"
#include "qz_core/world/player.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace lineup_strength_test {

using lineup_fixture::player;
using lineup_fixture::rules;

// `first` and `partial` are in hundredths: 5000 counts 50. With both at 5000 and the default skill
// of 10 the base strength is 10, which keeps the products in the later tests easy to follow.
LineupPlayer values(std::int32_t first, std::int32_t partial, std::int32_t overall = 100, std::int32_t skill = 10,
                    std::uint8_t weakened = 0, std::uint8_t reduced = 0) {
    return LineupPlayer{first, {partial, 0, 0}, overall, skill, weakened, reduced};
}

// Limits on the first part belong to the base strength, not to the part itself: in the row with
// `first` 1000, `strength_part_a` still gives 10 although the base counts 20. Weakening takes its
// five after the division by 100, so 599 becomes 5 and ends at 0, while 600 becomes 6 and ends at
// 1.
TEST(LineupStrength, BaseStrengthAndItsParts) {
    struct Case {
        const char* name;
        LineupPlayer row;
        std::int32_t a;
        std::int32_t b;
        std::int32_t base;
    };
    const Case cases[] = {
        {"the default row", lineup::kDefaultValues, 50, 50, 10},
        {"m above 80 counts 80", values(8000, 9000), 80, 90, 15},
        {"m of 20 and below counts 20", values(1000, 2000, 100, 10), 10, 20, 5},
        {"weakened takes five", values(6000, 5000, 100, 10, 1), 55, 50, 10},
        {"weakened below 6 gives 0", values(599, 5000, 100, 10, 1), 0, 50, 5},
        {"weakened at 6 gives 1", values(600, 5000, 100, 10, 1), 1, 50, 5},
        {"B below 1 is 0", values(5000, 99), 50, 0, 5},
        {"B above 100 is 100", values(5000, 15000), 50, 100, 14},
        {"a negative skill", values(5000, 5000, 100, -20), 50, 50, -5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lineup::strength_part_a(c.row), c.a) << c.name;
        EXPECT_EQ(lineup::strength_part_b(c.row), c.b) << c.name;
        EXPECT_EQ(lineup::base_strength(c.row), c.base) << c.name;
    }
    // The partial values count as their sum.
    EXPECT_EQ(lineup::strength_part_b(LineupPlayer{0, {3000, 2000, 1000}, 0, 0, 0, 0}), 60);
}

// The same two parts, read this time from the raw player record: `first` is a signed 16-bit value
// at byte 430 and the three partial values follow at 432, 434 and 436. The sum is limited after
// adding, so -300 + 100 + 100 gives 0 and 10001 gives 100.
TEST(LineupStrength, PartsFromThePlayerRecord) {
    struct Case {
        const char* name;
        std::int16_t first;
        bool weakened;
        std::int16_t partials[3];
        std::int32_t a;
        std::uint16_t b;
    };
    const Case cases[] = {
        {"plain", 7000, false, {3000, 2000, 1000}, 70, 60},
        {"weakened", 7000, true, {0, 0, 0}, 65, 0},
        {"weakened below 6", 500, true, {0, 0, 0}, 0, 0},
        {"a negative sum", 0, false, {-300, 100, 100}, 0, 0},
        {"a sum above 10000", 0, false, {9000, 1000, 1}, 0, 100},
        {"exactly 10000", 0, false, {9000, 1000, 0}, 0, 100},
    };
    for (const Case& c : cases) {
        Player p;
        testkit::put_i16(p, 430, c.first);
        // Weakened is bit 11 of the word at 404. The plain cases set every other bit, so a reader
        // that tested a wrong bit would fail them.
        testkit::put_u32(p, 404, c.weakened ? 0xFFFFFFFFu : ~(1u << 11));
        for (int i = 0; i < 3; ++i) testkit::put_i16(p, 432 + 2 * i, c.partials[i]);
        EXPECT_EQ(lineup::record_strength_part_a(p), c.a) << c.name;
        EXPECT_EQ(lineup::record_strength_part_b(p), c.b) << c.name;
    }
}

TEST(LineupStrength, Suitability) {
    const LineupRules r = rules();
    // The ability mask is stored one bit higher than it is numbered, hence the doubling: ability
    // bit 7 (0x80) ends up as bit 8 of the first half.
    const auto with = [](SquadEntry e, std::uint8_t foot, std::uint64_t flags) {
        e.foot = foot;
        e.trait_halves = {2 * flags, 0};
        return e;
    };
    struct Case {
        const char* name;
        SquadEntry p;
        std::uint8_t kind;
        std::int32_t expected;
    };
    // The order of the rules matters, as several can fit one player. The own class gives 10 before
    // ability bit 7 can give 8, and a secondary or third class gives 9 unless the matrix cell
    // holds more. Matrix cells are at class x 11 + place class: class 3 in kind 4 reads cell 37,
    // which is 6 in the first matrix and 10 in the second. Class 12 would read cell 136 of 121 and
    // gets 0.
    const Case cases[] = {
        {"own class", player(3, 5), 3, 10},
        {"own class beats ability bit 7", with(player(3, 5), 0, 0x80), 3, 10},
        {"ability bit 7 elsewhere", with(player(3, 5), 0, 0x80), 5, 8},
        {"only bit 7 of the mask counts", with(player(3, 5), 0, 0x100), 5, 5},
        {"keeper in a field place", player(1, 5), 3, 1},
        {"field player in the keeper's place", player(3, 5), 1, 1},
        {"keeper in kind 17 with a best-class value of 9", player(1, 5, 9), 17, 9},
        {"keeper in kind 17 with a best-class value of 8", player(1, 5, 8), 17, 1},
        {"field player in kind 17 without a value above 8", player(3, 5), 17, 5},
        {"secondary class", player(3, 5, 4), 4, 9},
        {"third class", player(3, 5, 0, 4), 4, 9},
        {"secondary class, second matrix at 10", with(player(3, 5, 4), 3, 0), 4, 10},
        {"secondary class, second matrix below 10", with(player(3, 5, 6), 3, 0), 6, 9},
        {"first matrix", player(3, 5), 4, 6},
        {"second matrix", with(player(3, 5), 3, 0), 6, 4},
        {"selector 2 keeps the first matrix", with(player(3, 5), 2, 0), 4, 6},
        {"a cell past the matrix", player(12, 5), 4, 0},
        {"kinds from 21 on are class 1", player(1, 5), 25, 10},
        {"kinds from 21 on for a field player", player(3, 5), 25, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(lineup::suitability(r, c.p, c.kind), c.expected) << c.name;
}

// The row's overall figure acts as a percentage that is mirrored above 110: 111 counts 220 - 111 =
// 109, 120 counts 100, and 400 would count -180, so the result is held at 0. Suitability counts in
// tenths, so a 6 turns 100 into 60.
TEST(LineupStrength, PlaceStrength) {
    const LineupRules r = rules();
    struct Case {
        const char* name;
        std::uint8_t strength;
        LineupPlayer row;
        std::uint8_t kind;
        std::int32_t expected;
    };
    // With the default figures the base strength is 10, so v = 10 x strength before the factors.
    const Case cases[] = {
        {"own place, overall 100", 10, values(5000, 5000, 100), 3, 100},
        {"overall 120 counts 100", 10, values(5000, 5000, 120), 3, 100},
        {"overall 110 counts 110", 10, values(5000, 5000, 110), 3, 110},
        {"overall 111 counts 109", 10, values(5000, 5000, 111), 3, 109},
        {"cut to 140", 13, values(5000, 5000, 110), 3, 140},
        {"cut to 140 before nine tenths", 13, values(5000, 5000, 110, 10, 0, 1), 3, 126},
        {"reduced", 10, values(5000, 5000, 100, 10, 0, 1), 3, 90},
        {"suitability 1", 10, values(5000, 5000, 100), 1, 10},
        {"suitability 6", 10, values(5000, 5000, 100), 4, 60},
        {"never below 0", 0, values(5000, 5000, 100, -20), 3, 0},
        {"an absurd overall counts as its mirror", 10, values(5000, 5000, 400), 3, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lineup::place_strength(r, player(3, c.strength), c.row, c.kind), c.expected) << c.name;
    }
}

// A bonus needs bits 2 and 3 together. Bit 1 then adds 4 and bit 0 adds 2, but they don't add up:
// with all four bits set the bonus stays 4.
TEST(LineupStrength, PlaceStrengthWithBonus) {
    struct Case {
        const char* name;
        std::uint8_t strength;
        std::int32_t overall;
        std::uint8_t flags;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"no flags", 10, 100, 0x00, 100},
        {"bits 0, 2, 3", 10, 100, 0x0D, 102},
        {"bits 1, 2, 3", 10, 100, 0x0E, 104},
        {"all four", 10, 100, 0x0F, 104},
        {"bits 2 and 3 alone", 10, 100, 0x0C, 100},
        {"bit 3 missing", 10, 100, 0x07, 100},
        {"overall 120 counts 100", 10, 120, 0x00, 100},
        {"held to 140 after the bonus", 13, 110, 0x0E, 140},
        {"strength 0 keeps its bonus", 0, 100, 0x0E, 4},
    };
    for (const Case& c : cases) {
        // No suitability: a keeper counts fully anywhere; no reduction.
        const LineupPlayer row = values(5000, 5000, c.overall, 10, 0, 1);
        EXPECT_EQ(lineup::place_strength_with_bonus(player(1, c.strength), row, c.flags), c.expected) << c.name;
    }
    // A base strength far below the normal 10 would make the result negative; without a bonus it
    // ends at 0.
    EXPECT_EQ(lineup::place_strength_with_bonus(player(1, 0), values(5000, 5000, 100, -40), 0), 0);
}

// A zone runs from its "from" boundaries to its "to" boundaries plus 21 across and 17 down, edges
// included. The last zone's x index 60 lies past the four boundaries and reads as 0, so the zone
// ends at x = 21: a point at 21 gives kind 9 and one at 22 falls through to the default of kind 1,
// class 1.
TEST(LineupStrength, ZonesGiveKindAndClass) {
    const LineupRules r = rules();
    struct Case {
        const char* name;
        std::int16_t x;
        std::int16_t y;
        std::uint8_t kind;
        std::uint8_t position;
    };
    const Case cases[] = {
        {"keeper zone", 5, 5, 1, 1},
        {"a zone's corner", 100, 50, 3, 3},
        {"right and bottom edges are inside (+21, +17)", 121, 67, 3, 3},
        {"one past the right edge", 122, 67, 1, 1},
        {"one past the bottom edge", 121, 68, 1, 1},
        {"the first zone wins over a later equal one", 110, 60, 3, 3},
        {"a 'to' index past the list reads 0", 21, 160, 9, 9},
        {"past the zone with the missing boundary", 22, 160, 1, 1},
        {"outside every zone", 500, 500, 1, 1},
        {"negative coordinates", -5, -5, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lineup::zone_value_at(r, c.x, c.y), c.kind) << c.name;
        EXPECT_EQ(lineup::position_at(r, c.x, c.y), c.position) << c.name;
    }
}

TEST(LineupStrengthDeath, AZoneWithoutItsPlaceKindEndsTheProgram) {
    LineupRules r = rules();
    // Only zone 0 keeps its place kind. `position_at` still works for zone 1, since the class
    // stands in the zone itself, while `zone_value_at` needs the shortened list.
    r.zone_place_kinds.resize(1);
    EXPECT_EQ(lineup::zone_value_at(r, 5, 5), 1);  // zone 0 still has its value
    EXPECT_EQ(lineup::position_at(r, 110, 60), 3);
    // The death check runs the call in a child process, so the test itself goes on after the
    // program ends there.
    EXPECT_DEATH((void)lineup::zone_value_at(r, 110, 60), "a zone of the pitch without its place kind");
}

// Text entries are found by adding the bit number to a start: 0 and 16 for a field player's two
// masks, 32 and 41 for a keeper's. The flag turns false when the bit is past its mask, though an
// id is still given. Keeper bit 16 of the second mask would be entry 57 of 57, so there is no id
// at all.
TEST(LineupStrength, AbilityTexts) {
    const LineupRules r = rules();  // text id of entry i: 1000 + i
    EXPECT_EQ(lineup::ability_text_id(r, false, true, 15), (lineup::AbilityText{true, 1015}));
    EXPECT_EQ(lineup::ability_text_id(r, false, false, 0), (lineup::AbilityText{true, 1016}));
    EXPECT_EQ(lineup::ability_text_id(r, false, true, 16), (lineup::AbilityText{false, 1016}));
    EXPECT_EQ(lineup::ability_text_id(r, true, true, 8), (lineup::AbilityText{true, 1040}));
    EXPECT_EQ(lineup::ability_text_id(r, true, false, 0), (lineup::AbilityText{true, 1041}));
    EXPECT_EQ(lineup::ability_text_id(r, true, false, 9), (lineup::AbilityText{false, 1050}));
    EXPECT_EQ(lineup::ability_text_id(r, true, false, 16), std::nullopt);

    SquadEntry field = player(3, 5);
    // The lower 16 bits hold the first mask and the upper 16 the second. Bit 3 of the second mask
    // is set too but adds no text to the expected list.
    field.identifier = 1u << 1 | 1u << 15 | (1u << 0 | 1u << 3) << 16;
    EXPECT_EQ(lineup::ability_text_ids(r, field), (std::vector<std::uint16_t>{1001, 1015, 1016}));
    SquadEntry keeper = player(1, 5);
    keeper.identifier = 1u << 9 | 1u << 8 | (1u << 0) << 16;  // bit 9 lies past a keeper's mask
    EXPECT_EQ(lineup::ability_text_ids(r, keeper), (std::vector<std::uint16_t>{1040, 1041}));
    EXPECT_TRUE(lineup::ability_text_ids(r, player(3, 5)).empty());

    for (const auto& [group, id] : std::vector<std::pair<int, int>>{
             {1, 1052}, {2, 1051}, {3, 1053}, {4, 1054}, {5, 1055}, {0, 1050}, {6, 1050}, {-1, 1050}}) {
        EXPECT_EQ(lineup::position_group_text_id(r, group), id) << group;
    }
    // 51 entries leave 50 as the last one: group 1 needs entry 52 and gets nothing, while the
    // fallback entry 50 can still be read.
    LineupRules shorter = r;
    shorter.text_ids.resize(51);
    EXPECT_EQ(lineup::position_group_text_id(shorter, 1), std::nullopt);
    EXPECT_EQ(lineup::position_group_text_id(shorter, 0), 1050);
}

// A boundary belongs to the band that starts on it. From the last boundary on the band is 12
// whatever the length of the list, so a single boundary at 0 already puts y = 0 there.
TEST(TeamStrength, BandsAndWeights) {
    const LineupRules r = rules();
    struct Case {
        const char* name;
        std::int16_t y;
        std::size_t band;
    };
    const Case bands[] = {{"above the second boundary", 49, 0}, {"on the second boundary", 50, 1},
                          {"before the last", 149, 2},          {"on the last", 150, 12},
                          {"far below", 30000, 12},             {"negative", -100, 0}};
    for (const Case& c : bands) EXPECT_EQ(lineup::band_of(r, c.y), c.band) << c.name;
    LineupRules one = r;
    one.y_boundaries = {0};
    EXPECT_EQ(lineup::band_of(one, 0), 12u);
}

// Every place reaches the cut: 143 becomes 140, and 11 x 140 = 1540. Without the cut the sum would
// be 1573.
TEST(TeamStrength, ElevenOf140InAKeeperBand) {
    const LineupRules r = rules();
    std::vector<SquadEntry> squad(11, player(1, 13));
    const std::vector<LineupPlayer> rows(11, values(5000, 5000, 110));
    Lineup l;
    for (std::uint64_t i = 0; i < 11; ++i) {
        l.places[i] = i;
        l.coordinates[i] = lineup_fixture::kKeeperPoint;
    }
    EXPECT_EQ(lineup::team_strength(r, l, squad, rows), (TeamStrength{1540, 0, 0, 0}));
    EXPECT_EQ(lineup::team_strength(r, Lineup{}, squad, rows), (TeamStrength{}));
}

TEST(TeamStrength, PlacesSplitByTheirBand) {
    const LineupRules r = rules();
    const std::vector<SquadEntry> squad = {player(3, 10), player(3, 10), player(9, 7), player(1, 13)};
    // Four squad entries but two rows: slots 2 and 3 fall back to the default values.
    const std::vector<LineupPlayer> rows = {values(5000, 5000, 100), values(5000, 5000, 100, 10, 0, 1)};
    Lineup l;
    l.places[0] = 0;  // band 1: 100 split 50/50
    l.coordinates[0] = lineup_fixture::kDefencePoint;
    l.places[1] = 1;  // reduced: 90 split 50/50
    l.coordinates[1] = lineup_fixture::kDefencePoint;
    l.places[2] = 2;  // no row: default values, 70 to the attack
    l.coordinates[2] = lineup_fixture::kAttackPoint;
    l.places[3] = 9;  // past the squad: nothing
    l.coordinates[3] = lineup_fixture::kKeeperPoint;
    l.places[4] = 3;  // a keeper in a midfield zone of kind 17: suitability 1 -> 13
    l.coordinates[4] = lineup_fixture::kBestClassPoint;
    // defence: (50 x 100 + 50 x 90) / 100 = 95; midfield 95 + 13; attack 70.
    EXPECT_EQ(lineup::team_strength(r, l, squad, rows), (TeamStrength{0, 95, 108, 70}));
    // The percentages apply before the division: three places of 1 in a 50% band make 1.
    const std::vector<SquadEntry> weak(3, player(3, 0));
    // Strength 0 with base 11 still gives 1, so the base is not simply a factor on strength.
    // Dividing place by place would lose this: 50 x 1 / 100 is 0 three times, while 150 / 100 is
    // 1.
    const std::vector<LineupPlayer> weak_rows(3, values(5000, 5000, 100, 12));  // base 11 -> 1
    Lineup w;
    for (std::uint64_t i = 0; i < 3; ++i) {
        w.places[i] = i;
        w.coordinates[i] = lineup_fixture::kDefencePoint;
    }
    EXPECT_EQ(lineup::team_strength(r, w, weak, weak_rows), (TeamStrength{0, 1, 1, 0}));
}

// Levels 1 and 5 are the two ends of one range with equal figures, and from 6 on the lowest set
// holds, up to 255.
TEST(TeamStrength, DefaultsByLeagueLevel) {
    EXPECT_EQ(lineup::default_team_strength(0), (TeamStrength{140, 500, 450, 450}));
    EXPECT_EQ(lineup::default_team_strength(1), (TeamStrength{80, 200, 200, 250}));
    EXPECT_EQ(lineup::default_team_strength(5), (TeamStrength{80, 200, 200, 250}));
    EXPECT_EQ(lineup::default_team_strength(6), (TeamStrength{20, 50, 100, 80}));
    EXPECT_EQ(lineup::default_team_strength(255), (TeamStrength{20, 50, 100, 80}));
}

}  // namespace lineup_strength_test
}  // namespace qz
