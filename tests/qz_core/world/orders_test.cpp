/*
 * Pins the comparison keys and sort orders used for lists of nations, players, substitutes,
 * buildings and clubs. Most tests compute a key or take a ready comparator from orders, sort a
 * small list and check where equal keys end up. The sorts use std::stable_sort, because entries
 * with equal keys are expected to stay in list order. The last test reads its keys out of a World
 * assembled from raw record bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "qz_core/world/orders.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

TEST(Orders, Windows1252ByteOrder) {
    using orders::compare_windows_1252;
    struct Case {
        std::string_view a, b;
        std::strong_ordering expected;
    };
    // Both UTF-8 strings are compared by their Windows-1252 bytes, taken as unsigned: the euro
    // sign (0x80) follows the tilde (0x7E), which a signed comparison would reverse.
    const std::vector<Case> cases{
        {"Zypern", "\xC3\x96sterreich", std::strong_ordering::less},  // O-umlaut (0xD6) after Z
        {"Zypern", "albanien", std::strong_ordering::less},            // lowercase after uppercase
        {"Irland", "Irl", std::strong_ordering::greater},              // a beginning comes first
        {"Irland", "Irland", std::strong_ordering::equal},
        {"\xE2\x82\xAC", "~", std::strong_ordering::greater},          // the euro sign is 0x80
        {"\xE4\xB8\xAD", "?", std::strong_ordering::equal},            // no code: a question mark
    };
    for (const Case& c : cases) EXPECT_EQ(compare_windows_1252(c.a, c.b), c.expected) << c.a << " " << c.b;
}

TEST(Orders, NationSelectionByNameThenId) {
    BaseData base;
    base.data_files.nation_names.assign(120, "");
    base.data_files.nation_names[2] = "\xC3\x96sterreich";
    base.data_files.nation_names[6] = "Zypern";
    base.data_files.nation_names[9] = "Belgien";
    base.data_files.nation_names[13] = "Belgien";
    base.data_files.nation_names[14] = "Albanien";  // not present
    base.data_files.nation_names[15] = "Aaa";       // present, but not selectable
    base.data_files.nation_names[116] = "belgien";
    // A nation counts as present when a filled country slot or the foreign list names it; id 14
    // has a name but appears in neither.
    base.data_files.countries[0].emplace().nation_id = 2;
    base.data_files.countries[1].emplace().nation_id = 15;
    base.data_files.countries[2].emplace().nation_id = 13;
    base.data_files.foreign_nations = {9, 6, 116};
    // Ids 9 and 13 share a name, so the lower id leads. Zypern follows, then belgien because of
    // its lowercase b, then id 2 with its first byte 0xD6.
    EXPECT_EQ(nations::sorted_selection(base), (std::vector<std::uint16_t>{9, 13, 6, 116, 2}));
    base.data_files.nation_names.resize(10);  // ids from the list's length on are not walked
    EXPECT_EQ(nations::sorted_selection(base), (std::vector<std::uint16_t>{9, 6, 2}));
}

TEST(Orders, KeysOfTheSites) {
    // A goalkeeper of strength 12 rates 12 and comes after a field player of strength 2.
    EXPECT_EQ(orders::duty_rating(1, 12), 12u);
    EXPECT_EQ(orders::duty_rating(7, 2), 20u);
    std::vector<std::pair<std::uint8_t, std::uint8_t>> squad{{1, 12}, {7, 2}, {3, 2}, {10, 1}};
    std::vector<std::uint64_t> positions{0, 1, 2, 3};
    // Positions are sorted, not the squad itself; the key function looks each player up through
    // the position, so squad must stay unchanged during the sort.
    std::stable_sort(positions.begin(), positions.end(), orders::descending_by([&](std::uint64_t p) {
                         return orders::duty_rating(squad[p].first, squad[p].second);
                     }));
    EXPECT_EQ(positions, (std::vector<std::uint64_t>{1, 2, 0, 3}));

    // Positions 0 and 2 share the value 5 and land between 9 and -1, still in list order.
    std::vector<orders::SubstituteCandidate> subs{{0, 5}, {1, 9}, {2, 5}, {3, -1}};
    std::stable_sort(subs.begin(), subs.end(), orders::substitute_before);
    EXPECT_EQ(subs[1].position, 0u);
    EXPECT_EQ(subs[2].position, 2u);

    // The row with 1 in its second field moves to the front. Buildings 7 and 5 tie there and keep
    // their list order, so 7 comes second although its number is higher.
    std::vector<orders::BuildingRow> buildings{{7, 2, 0}, {6, 1, 0}, {5, 2, 0}};
    std::stable_sort(buildings.begin(), buildings.end(), orders::building_before);
    EXPECT_EQ(buildings[1].building, 7);

    // More than 20 entries sort as insertion would: equal keys in list order.
    std::vector<int> many(40);
    for (int i = 0; i < 40; ++i) many[static_cast<std::size_t>(i)] = i;
    std::stable_sort(many.begin(), many.end(), orders::ascending_by([](int v) { return v % 3; }));
    EXPECT_EQ(std::vector<int>(many.begin(), many.begin() + 4), (std::vector<int>{0, 3, 6, 9}));

    std::vector<std::uint64_t> managers{3, 1, 3, 0, 1};
    orders::sort_unique_ascending(managers);
    EXPECT_EQ(managers, (std::vector<std::uint64_t>{0, 1, 3}));
    std::vector<std::int32_t> values{10, 70, 30};
    orders::sort_values_descending(values);
    EXPECT_EQ(values, (std::vector<std::int32_t>{70, 30, 10}));
}

TEST(Orders, GroupChangeOfNation14) {
    testkit::WorldBuilder b;
    // This word is the first Team record of the group: club 0 is record 400, club 1 is 401 and so
    // on.
    testkit::put_i16(b.countries, 980, 400);
    testkit::put_u16(b.teams[400], 752, 32768);
    testkit::put_u16(b.teams[401], 752, 5);
    testkit::put_u16(b.teams[402], 752, 5);
    testkit::put_u8(b.players[9], 508, 77);
    const World w = b.world();
    // The word at 752 is read as signed, so 32768 counts as -32768, the lowest key possible.
    EXPECT_EQ(orders::group_change_key(w, 0), -32768);
    // Dropping the top bit would turn this into club 1 with its key of 5; the index is instead out
    // of range and yields 0.
    EXPECT_EQ(orders::group_change_key(w, 0x8001), 0);
    EXPECT_EQ(orders::group_change_key(w, 92), 0);  // record 492: past the Team records
    std::vector<orders::ClubPair> group{{orders::group_change_key(w, 1), 1},
                                        {orders::group_change_key(w, 0), 0},
                                        {orders::group_change_key(w, 2), 2}};
    auto up = group;
    std::stable_sort(up.begin(), up.end(), [](const auto& a, const auto& c) { return orders::club_pair_before(a, c, true); });
    EXPECT_EQ(up[0].club, 0);
    // With false the higher key comes first: clubs 1 and 2 tie at 5 and keep their order, and club
    // 0 with -32768 goes last.
    std::stable_sort(group.begin(), group.end(), [](const auto& a, const auto& c) { return orders::club_pair_before(a, c, false); });
    EXPECT_EQ(group[0].club, 1);
    EXPECT_EQ(group[2].club, 0);

    EXPECT_EQ(orders::player_strength(w, 9), 77);
    // Id 0 and ids past the player records give strength 0 instead of a read outside the list.
    EXPECT_EQ(orders::player_strength(w, 0), 0);
    EXPECT_EQ(orders::player_strength(w, 17006), 0);
}

}  // namespace
}  // namespace qz
