// The row builders that single screens hand to their lists: the talk screen's strength lookup,
// the statistics screen's stadium rows and the youth screen's talent filter.
#include <gtest/gtest.h>

#include <span>

#include "qz_screens/screens/market/talk.hpp"
#include "qz_screens/screens/statistics/statistics.hpp"
#include "qz_screens/screens/training/youth.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

using testkit::put_i16;
using testkit::put_u16;
using testkit::put_u8;

// Checks functions that turn game data into list content, calling them directly without a screen
// or view. The strength lookup works on a plain map, while the stadium rows and the talent filter
// read one small world that is built on first use and shared as const. Expected rows therefore
// depend on the bytes set in that world: its stadium, its human-managed club and the position of
// player 7.
TEST(TalkStrength, LooksUpThePlayerOrGivesZero) {
    const screens::talk::StrengthMap strengths = {{7, 55}, {9, -3}};
    // A stored negative strength comes back unchanged; 8, 0 and 65535 are not in the map and give
    // 0.
    const std::vector<std::pair<std::uint16_t, std::int32_t>> cases = {{7, 55}, {9, -3}, {8, 0}, {0, 0}, {65535, 0}};
    for (const auto& [player, strength] : cases) EXPECT_EQ(screens::talk::strength_of(strengths, player), strength);
    EXPECT_EQ(screens::talk::strength_of({}, 7), 0);
}

// Country 3 is the main country: kind 1, 10 clubs from Team record 20. Club 1 plays in "Park"
// ("Tribüne Nord"); club 4 is managed by a human (extra slot 1). Player 7 plays position 4.
World world_of_country_3() {
    testkit::WorldBuilder b;
    put_i16(b.globals, 40, 3);
    put_u8(b.countries, 1654 + 3, 1);
    put_i16(b.countries, 718 + 2 * 3, 10);
    put_i16(b.countries, 952 + 2 * 3, 20);
    // Club k has Team record 20 + k, so record 21 is club 1, 22 is club 2 and 24 is club 4.
    for (int k = 0; k < 10; ++k) put_u8(b.teams[20 + k], 269, 3);
    put_u8(b.teams[24], 149, 1);
    b.stadiums[21] = testkit::stadium_bytes("Park", "Tribüne Nord", 20000);
    put_u8(b.players[7], 509, 4);
    return b.world();
}

// Built once, on the first call. It is const and lives until the program ends, so tests may keep
// references to its teams.
const World& world() {
    static const World w = world_of_country_3();
    return w;
}

// An entry is value, country, club; a row is stadium, stand, value and club, parted by tabs. The
// same club listed twice gives two rows.
TEST(StadiumRows, OneRowPerEntryInOrder) {
    Game game({}, {}, nullptr, {{4079, "ohne Land"}}, {});
    const std::vector<screens::statistics::ClubEntry> entries = {{7, 3, 1}, {-1500, 0, 5}, {12, 3, 1}};
    const auto rows = screens::statistics::stadium_rows(entries, world(), game, std::nullopt);
    ASSERT_EQ(rows.size(), 3u);
    // The expected name comes from the game itself, because this game has no base data to give a
    // fixed one.
    const std::string club = game.club_name(3, 1, &world());
    EXPECT_EQ(rows[0].text, "Park\tTribüne Nord\t7\t" + club);
    EXPECT_EQ(rows[1].text, "\t\t-1500\tohne Land");  // no stadium: two empty names
    EXPECT_EQ(rows[2].text, "Park\tTribüne Nord\t12\t" + club);
    for (const auto& row : rows) {
        EXPECT_EQ(row.text_colour, (Rgb{0, 0, 0}));
        EXPECT_FALSE(row.column_words.has_value());
        EXPECT_EQ(row.marker, 0);
    }
    EXPECT_TRUE(screens::statistics::stadium_rows({}, world(), game, std::nullopt).empty());
}

// Country and club must both match: club 1 of country 4 stays black, and both entries of club 1 in
// country 3 turn red.
TEST(StadiumRows, TheHighlightedClubIsRed) {
    Game game({}, {}, nullptr, {}, {});
    const std::vector<screens::statistics::ClubEntry> entries = {{1, 3, 1}, {2, 3, 2}, {3, 3, 1}, {4, 4, 1}};
    const auto rows = screens::statistics::stadium_rows(entries, world(), game, screens::statistics::ClubKey{3, 1});
    ASSERT_EQ(rows.size(), 4u);
    const Rgb red{255, 0, 0};
    const Rgb black{0, 0, 0};
    EXPECT_EQ(rows[0].text_colour, red);
    EXPECT_EQ(rows[1].text_colour, black);
    EXPECT_EQ(rows[2].text_colour, red);
    EXPECT_EQ(rows[3].text_colour, black);
}

using screens::youth::OwnClubKey;
using screens::youth::TalentRow;
using screens::youth::YouthPoolItem;

// An item holds, after its first number, player, club, day and country. The player must be a valid
// slot and the country the own one. The own club is left out, and another human's club must have
// had the item for 28 days.
TEST(TalentRows, WhichItemsAreListed) {
    const OwnClubKey own{3, 2};
    const Team& own_team = world().teams[22];
    struct Case {
        const char* name;
        YouthPoolItem item;
        std::int32_t season_day;
        bool listed;
    };
    // The days are season day less item day: 100 - 72 = 28 is listed and 100 - 73 = 27 is not. The
    // item day may be negative: 20 - (-8) = 28 is listed, 20 - (-7) = 27 is not.
    const std::vector<Case> cases = {
        {"own club", {0, 7, 2, 0, 3}, 100, false},
        {"another country", {1, 7, 1, 0, 4}, 100, false},
        {"another country without a club", {2, 7, -1, 0, 4}, 100, false},
        {"no club", {3, 7, -1, 0, 3}, 100, true},
        {"a club no human manages", {4, 7, 1, 0, 3}, 100, true},
        {"no team record", {5, 7, 30000, 0, 3}, 100, true},
        {"another human's club, 28 days", {6, 7, 4, 72, 3}, 100, true},
        {"another human's club, 27 days", {7, 7, 4, 73, 3}, 100, false},
        {"early in the season, 28 days", {8, 7, 4, -8, 3}, 20, true},
        {"early in the season, 27 days", {9, 7, 4, -7, 3}, 20, false},
        {"no player", {10, 0, -1, 0, 3}, 100, false},
        {"player past the slots", {11, static_cast<std::uint16_t>(kPlayerSlots), -1, 0, 3}, 100, false},
        {"last player slot", {12, static_cast<std::uint16_t>(kPlayerSlots - 1), -1, 0, 3}, 100, true},
    };
    for (const auto& c : cases) {
        std::vector<YouthPoolItem> items = {c.item};
        std::span<const YouthPoolItem> rest(items);
        const auto row = screens::youth::next_talent_row(rest, own, own_team, world(), c.season_day);
        EXPECT_EQ(row.has_value(), c.listed) << c.name;
        // The call moves the span past what it has looked at, so a rejected item is used up just
        // like a listed one.
        EXPECT_TRUE(rest.empty()) << c.name;
    }
}

// One call passes over rejected items up to the next listed one and leaves the remainder in the
// span, so repeated calls walk the whole pool.
TEST(TalentRows, SkipsRejectedItemsAndKeepsTheRest) {
    const std::vector<YouthPoolItem> items = {
        {0, 0, -1, 0, 3},   // no player
        {1, 7, 2, 0, 3},    // own club
        {2, 7, 1, 5, 3},    // listed
        {3, 8, -1, 0, 4},   // another country
        {4, 9, -1, 9, 3},   // listed
    };
    std::span<const YouthPoolItem> rest(items);
    const OwnClubKey own{3, 2};
    const Team& own_team = world().teams[22];
    auto first = screens::youth::next_talent_row(rest, own, own_team, world(), 100);
    ASSERT_TRUE(first.has_value());
    // The row repeats the item's five values and adds the player's position, 4 for player 7.
    EXPECT_EQ(*first, (TalentRow{2, 7, 1, 5, 3, 4}));
    EXPECT_EQ(rest.size(), 2u);
    auto second = screens::youth::next_talent_row(rest, own, own_team, world(), 100);
    ASSERT_TRUE(second.has_value());
    // Player 9 has no position set in this world, so the last value is 0. The item of country 4
    // before it was skipped.
    EXPECT_EQ(*second, (TalentRow{4, 9, -1, 9, 3, 0}));
    EXPECT_FALSE(screens::youth::next_talent_row(rest, own, own_team, world(), 100).has_value());

    std::span<const YouthPoolItem> none;
    EXPECT_FALSE(screens::youth::next_talent_row(none, own, own_team, world(), 100).has_value());
}

}  // namespace
}  // namespace qz
