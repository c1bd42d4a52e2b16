/*
 * Checks what buying, selling, clearing and building do to a club's grounds and its books. A plot
 * sets up the grounds record, set_selection marks a rectangle for one tool, and read-only
 * functions then price the marked cells or entries. Their masks, entries or positions go into the
 * call on Grounds that changes the record. The steps depend on that order, since the prices come
 * from the current marks. Buying, selling and clearing leave the amount for book_amount to put in
 * the Team, while place_and_pay and a car park conversion book it themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "qz_core/finances/finances.hpp"
#include "qz_core/finances/grounds.hpp"
#include "qz_core/finances/grounds_actions.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/world/team.hpp"
#include "support/grounds_plot.hpp"

namespace qz {
namespace grounds_actions_test {

using grounds::Grounds;
using grounds::Position;
using grounds::Selection;
using testkit::GroundsPlot;

// Cells are numbered row by row on a map 100 columns wide, so (11, 10) is 1011 and (11, 11) is
// 1111.
std::int32_t cell(std::int32_t x, std::int32_t y) { return x + 100 * y; }

// Reads the 64-bit cost total straight from the team record, so the checks do not rely on the
// booking code under test. The next helper does the same for the field that receives negative
// amounts.
std::int64_t costs_booked(const Team& t) { return t.get_at<std::int64_t>(1344, "test"); }
std::int32_t money_back(const Team& t) { return t.get_at<records::I32>(1336, "test"); }

// Turns a mask with one byte per cell into the list of marked cell numbers, which makes a failed
// comparison readable.
std::vector<std::int32_t> masked(const std::vector<std::uint8_t>& mask) {
    std::vector<std::int32_t> out;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        if (mask[i] != 0) out.push_back(static_cast<std::int32_t>(i));
    }
    return out;
}

// One selected cell is enough to pull in the whole building: the selection covers only (11, 11),
// yet the price, the mask and the entry list cover the hotel's six cells from (10, 10) to (12,
// 11).
TEST(GroundsPurchase, ACellUnderAnUnownedHotelBuysTheHotelWithItsItems) {
    Grounds g = GroundsPlot().stand(3, 4, 10, 10, false).grounds();  // hotel: 3 x 2 cells
    g.set_selection(Selection{11, 11, 0, 0}, grounds::kBuyLand, 0);
    EXPECT_EQ(g.selection_mark(cell(11, 11)), 1);
    const auto a = grounds::analyse_area(g);
    ASSERT_TRUE(a);
    // The building's price plus 5,000 for each of its 6 cells gives 1,530,000. The value of the
    // items is reported separately and is not part of the cost.
    EXPECT_EQ(a->cost, 1'500'000 + 6 * 5'000);
    EXPECT_EQ(grounds::selection_cost(g), (grounds::Preview{true, 1'530'000}));
    // Items 38, 4, 9 (x3), 3 (x2), 29 (x2) and 0.
    EXPECT_EQ(a->items_value, 100'000 + 30'000 + 3 * 30'000 + 2 * 30'000 + 2 * 60'000 + 25'000);
    EXPECT_EQ(a->facility_count, 1);
    EXPECT_EQ(a->entries, std::vector<std::size_t>{3});
    EXPECT_EQ(masked(a->cell_mask), (std::vector<std::int32_t>{1010, 1011, 1012, 1110, 1111, 1112}));

    g.buy_land(a->cell_mask, a->entries);
    EXPECT_EQ(g.building_entry(3).owned, 1);
    // The four corner cells stand for the whole 3 x 2 footprint. Cell 1013 lies directly right of
    // it and must stay unowned.
    for (const std::int32_t c : {1010, 1012, 1110, 1112}) EXPECT_TRUE(g.owns_land(c)) << c;
    EXPECT_FALSE(g.owns_land(1013));
    EXPECT_EQ(g.item_count(9), 3);
    EXPECT_EQ(g.item_count(29), 2);
    // The second stored value grows by the price of the building alone, without the 30,000 for
    // land.
    EXPECT_EQ(g.stored_pair().second, 1'500'000u);
    // buy_land receives no team, so the cost reaches the books only through this separate call.
    Team team;
    finances::book_amount(team, a->cost);
    EXPECT_EQ(costs_booked(team), 1'530'000);
}

TEST(GroundsSale, ProceedsAndStadiumRefusal) {
    // Selection extents are inclusive: {20, 20, 1, 0} spans columns 20 and 21 of one row, two
    // cells at 3,000 each.
    struct Case {
        std::string what;
        GroundsPlot plot;
        Selection selection;
        std::int64_t proceeds;
        bool unsellable;
    };
    // In the stadium case the selection spans columns 20 to 25 and the stadium starts at column
    // 22. Only columns 20 and 21 earn land money, the kiosk adds its 40,000, and the sum is still
    // worked out although the selection is flagged unsellable.
    const std::vector<Case> cases = {
        {"owned empty land, two cells", GroundsPlot().own(20, 20, 2, 1), {20, 20, 1, 0}, 6'000, false},
        {"a kiosk's land", GroundsPlot().own(20, 20, 1, 1).stand(0, 25, 20, 20), {20, 20, 0, 0}, 40'000 + 3'000, false},
        {"land that touches a stadium", GroundsPlot().own(20, 20, 30, 20).stand(0, 25, 20, 20).stand(1, 90, 22, 20),
         {20, 20, 5, 0}, 40'000 + 2 * 3'000, true},
        {"land not owned", GroundsPlot(), {20, 20, 3, 3}, 0, false},
    };
    for (const Case& c : cases) {
        Grounds g = c.plot.grounds();
        g.set_selection(c.selection, grounds::kSellLand, 0);
        const auto a = grounds::analyse_selection(g);
        ASSERT_TRUE(a) << c.what;
        EXPECT_EQ(a->proceeds, c.proceeds) << c.what;
        EXPECT_EQ(a->unsellable, c.unsellable) << c.what;
    }

    Grounds g = cases[1].plot.grounds();
    g.set_selection(Selection{20, 20, 0, 0}, grounds::kSellLand, 0);
    // The mask and entries in this result describe the marks just set, so it has to be taken after
    // set_selection and before sell_land changes the record.
    const auto a = grounds::analyse_selection(g);
    g.sell_land(a->cell_mask, a->entries);
    // The kiosk stays, in use but no longer the club's, and so does its item count's change.
    EXPECT_FALSE(g.owns_land(cell(20, 20)));
    // The fields are kind, x, y, frame, owned, in use and build days. Selling clears the owned
    // flag and leaves the in-use flag set.
    EXPECT_EQ(g.building_entry(0), (grounds::BuildingEntry{25, 20, 20, 0, 0, 1, 0}));
    // The count ends one below zero, so it is signed and is not clamped when a sale takes items
    // away.
    EXPECT_EQ(g.item_count(5), -1);
    Team team;
    // Proceeds are booked as a negative amount. book_amount then adds 43,000 to the money-back
    // field as a positive number and leaves the cost total alone.
    finances::book_amount(team, -a->proceeds);
    EXPECT_EQ(money_back(team), 43'000);
    EXPECT_EQ(costs_booked(team), 0);
}

// The two prices differ on purpose in this expectation: the preview multiplies 75,000 by the 8
// marked cells and shows 600,000, while the clearing value counts the clinic's entry once and
// charges 75,000.
TEST(GroundsDemolition, ChargedOnceThePreviewCountsEachCell) {
    Grounds g = GroundsPlot().own(30, 30, 30, 20).stand(2, 13, 30, 30).stand(4, 90, 36, 30).count(13, 1).grounds();
    g.set_selection(Selection{30, 30, 3, 1}, grounds::kDemolish, 0);  // the clinic's 4 x 2 cells
    EXPECT_EQ(grounds::selection_demolition_value(g), (grounds::Preview{true, 8 * 75'000}));
    const auto a = grounds::selection_clear_value(g);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->cost, 75'000);
    EXPECT_EQ(a->count, 1);
    EXPECT_FALSE(a->stadium);

    Team team;
    // The team is passed in, but the charge is not booked here: the total checked below is exactly
    // the one 75,000 from book_amount.
    g.demolish_marked(a->entry_mask, team);
    finances::book_amount(team, a->cost);
    // Demolition empties the entry, takes the building off the cell grid, resets the map class to
    // 4 and lowers the kind counter that the plot had set to 1. The land stays the club's, and the
    // building count of 1 is the remaining stadium.
    EXPECT_EQ(g.building_entry(2), grounds::BuildingEntry{});
    EXPECT_EQ(g.building_at(cell(33, 31)), std::nullopt);
    EXPECT_EQ(g.bytes()[grounds::at::kMapClass + static_cast<std::size_t>(cell(33, 31))], 4);
    EXPECT_TRUE(g.owns_land(cell(33, 31)));
    EXPECT_EQ(g.kind_count(13), 0);
    EXPECT_EQ(g.building_count(), 1);
    EXPECT_EQ(costs_booked(team), 75'000);

    // The stadium is left standing and flagged.
    g.set_selection(Selection{35, 30, 2, 0}, grounds::kDemolish, 0);
    // Columns 35 to 37 are selected and the stadium starts at 36. It sets the flag but adds
    // nothing to the count or the preview value, so a caller has to look at the flag to tell this
    // from an empty selection.
    const auto b = grounds::selection_clear_value(g);
    EXPECT_TRUE(b->stadium);
    EXPECT_EQ(b->count, 0);
    EXPECT_EQ(grounds::selection_demolition_value(g).value, 0);
}

// Building is split in two: build_over_selection returns the positions and their cost, and
// place_and_pay then puts the trees down and books them.
TEST(GroundsBuild, NineTreesCostNineThousandWithNineRecordedDraws) {
    Grounds g = GroundsPlot().own(40, 40, 3, 3).grounds();
    g.set_selection(Selection{40, 40, 2, 2}, grounds::kBuild, 5);
    EXPECT_EQ(grounds::build_cost(g, 5), (grounds::Preview{true, 9'000}));
    Team team;
    GameRng rng = GameRng::from_seed(77);
    // The copy is taken before build_over_selection runs. The draws recorded later must match the
    // copy from its first number, which also proves that planning the positions uses up no random
    // numbers.
    GameRng twin = rng;
    const grounds::BuildResult result = grounds::build_over_selection(g, 5, team, rng);
    const auto* places = std::get_if<grounds::Placements>(&result);
    ASSERT_NE(places, nullptr);
    EXPECT_EQ(places->count, 9);
    EXPECT_EQ(places->cost, 9'000);
    EXPECT_EQ(places->positions.front(), (Position{40, 40}));
    EXPECT_EQ(places->positions.back(), (Position{42, 42}));

    // Recording is a global switch. It is turned on just before placing and off again after take,
    // so that draws elsewhere are not collected.
    DrawLog::set_recording(true);
    g.place_and_pay(5, places->positions, team, rng);
    const std::vector<DrawEntry> draws = DrawLog::take();
    DrawLog::set_recording(false);
    // The loop below indexes nine draws, so a wrong size has to end the test here.
    ASSERT_EQ(draws.size(), 9u);
    for (std::size_t e = 0; e < 9; ++e) {
        // Each tree makes one draw below 21, giving a frame from 0 to 20, and the draws follow the
        // order of the positions.
        EXPECT_EQ(draws[e].n, 21u);
        EXPECT_EQ(draws[e].result, twin.below_unrecorded(21)) << e;
        EXPECT_EQ(g.building_entry(e).frame, draws[e].result) << e;  // the tree's picture variant
    }
    EXPECT_EQ(costs_booked(team), 9'000);
    EXPECT_EQ(g.building_count(), 9);
}

// Positions advance by the kind's width and height from the top-left cell, and those that do not
// fit are dropped. With 5 owned columns (60 to 64) a building at x = 64 would need column 65 and
// falls out, leaving 4 positions for 600,000. With 6 owned columns all 9 fit, for 1,350,000.
TEST(GroundsBuild, PositionsStepByTheFootprint) {
    struct Case {
        std::int32_t owned_side;
        std::vector<Position> positions;
    };
    // A 2 x 2 kind over a 5 x 5 rectangle: the third column of positions reaches one column
    // (and the third row one row) past the rectangle.
    const std::vector<Case> cases = {
        {5, {{60, 60}, {62, 60}, {60, 62}, {62, 62}}},
        {6, {{60, 60}, {62, 60}, {64, 60}, {60, 62}, {62, 62}, {64, 62}, {60, 64}, {62, 64}, {64, 64}}},
    };
    for (const Case& c : cases) {
        Grounds g = GroundsPlot().own(60, 60, c.owned_side, c.owned_side).grounds();
        // Negative extents select up and to the left of the start. The rectangle runs from 60 to
        // 64 both ways, and the positions still start at (60, 60), not at the starting corner.
        g.set_selection(Selection{64, 64, -4, -4}, grounds::kBuild, 35);
        EXPECT_EQ(grounds::fitting_positions(g, 35), c.positions) << c.owned_side;
        EXPECT_EQ(grounds::build_cost(g, 35).value, 150'000 * static_cast<std::int64_t>(c.positions.size()));
    }
}

// A path's frame is picked from which of its four neighbours are paths, and placing or removing
// one updates the neighbours' frames as well.
TEST(GroundsBuild, APathShowsItsNeighbours) {
    struct Case {
        std::uint16_t kind;
        bool up, down, left, right;
        const char* picture;
    };
    // In the picture names O goes with a path above, U below, L left and R right. With no
    // neighbour the picture is the vertical O-U, and a single neighbour at the side gives the full
    // L-R. The order of the letters differs between kinds, so names cannot be built from the
    // directions alone.
    const std::vector<Case> cases = {
        {2, false, false, false, false, "beton-O-U"}, {2, true, true, false, false, "beton-O-U"},
        {2, false, false, true, false, "beton-L-R"},  {2, false, false, false, true, "beton-L-R"},
        {2, false, false, true, true, "beton-L-R"},   {2, true, false, true, false, "beton-L-O"},
        {2, false, true, true, false, "beton-L-U"},   {2, true, true, true, false, "beton-L-O-U"},
        {2, true, false, false, true, "beton-O-R"},   {2, false, true, false, true, "beton-R-U"},
        {2, true, true, false, true, "beton-O-R-U"},  {2, true, false, true, true, "beton-L-R-O"},
        {2, false, true, true, true, "beton-L-R-U"},  {2, true, true, true, true, "beton-L-R-O-U"},
        {3, true, true, false, true, "feld-R-O-U"},   {93, true, false, false, true, "betonparkplatz-O-R"},
    };
    const auto table = grounds::building_table();
    for (const Case& c : cases) {
        // Neighbours of the three path kinds stand in entries 1..4 (a car park, a field path,
        // concrete); the new path takes entry 0.
        GroundsPlot plot;
        // The land is the 3 x 3 block around (50, 50), just enough for the new path and its direct
        // neighbours.
        plot.own(49, 49, 3, 3);
        if (c.up) plot.stand(1, 93, 50, 49);
        if (c.down) plot.stand(2, 3, 50, 51);
        if (c.left) plot.stand(3, 2, 49, 50);
        if (c.right) plot.stand(4, 2, 51, 50);
        if (!c.left) plot.stand(5, 25, 49, 50);  // a kiosk is no path
        Grounds g = plot.grounds();
        GameRng rng;
        // place_building uses the lowest free entry. The plot leaves entry 0 open, which is why
        // the new path is read back from there.
        ASSERT_TRUE(g.place_building(50, 50, c.kind, rng));
        const auto entry = g.building_entry(0);
        EXPECT_EQ(grounds::building_bitmap_name(table[c.kind].bitmap, c.kind, entry.frame), c.picture) << c.picture;
        if (c.up) {
            EXPECT_EQ(g.building_entry(1).frame, 0) << "the car park above now has a path below";
        }
        if (c.left && !c.right) {
            // The left neighbour now connects to the right.
            EXPECT_EQ(grounds::building_bitmap_name(table[2].bitmap, 2, g.building_entry(3).frame), "beton-L-R");
        }
    }

    // Removing a path reconnects its neighbours.
    Grounds g = GroundsPlot().own(0, 0, 3, 1).stand(1, 2, 0, 0).stand(2, 2, 2, 0).grounds();
    GameRng rng;
    Team team;
    // Entries 1 and 2 are taken, so the joining path lands in entry 0. Both neighbours switch to
    // frame 1, the horizontal picture, and fall back to frame 0 once it is removed.
    g.place_building(1, 0, 2, rng);
    EXPECT_EQ(g.building_entry(1).frame, 1);
    g.remove_building(0, true, team);
    EXPECT_EQ(g.building_entry(1).frame, 0);
    EXPECT_EQ(g.building_entry(2).frame, 0);
}

// Choosing the car park over existing paths changes their kind in place instead of placing new
// buildings. Only concrete paths (kind 2) that belong to the club qualify, here entries 0 and 1.
TEST(GroundsBuild, CarParkConvertsOwnedConcretePathsKeepingTheirVariant) {
    Grounds g = GroundsPlot()
                    .own(70, 70, 4, 1)
                    .stand(0, 2, 70, 70, true, 0, 1)
                    .stand(1, 2, 71, 70, true, 0, 1)
                    .stand(2, 2, 72, 70, false, 0, 1)
                    .stand(3, 3, 73, 70, true, 0, 1)
                    .grounds();
    g.set_selection(Selection{70, 70, 3, 0}, grounds::kBuild, 93);
    EXPECT_EQ(g.selection_mark(cell(70, 70)), 1);
    EXPECT_EQ(g.selection_mark(cell(73, 70)), 2);  // a field path cannot become a car park
    // The preview only counts.
    EXPECT_EQ(grounds::build_cost(g, 93), (grounds::Preview{true, 80'000}));
    // The kind is still 2 after the preview, at 40,000 for each of the two paths.
    EXPECT_EQ(g.building_entry(0).kind, 2);
    Team team;
    GameRng rng;
    // Unlike the Placements result, Converted means the work is finished: the kinds are changed
    // and the 80,000 is booked inside this call.
    EXPECT_TRUE(std::holds_alternative<grounds::Converted>(grounds::build_over_selection(g, 93, team, rng)));
    // The second 1 after the position is the owned flag; the first is the frame, which keeps the
    // path's horizontal variant.
    EXPECT_EQ(g.building_entry(0), (grounds::BuildingEntry{93, 70, 70, 1, 1, 1, 0}));
    EXPECT_EQ(g.building_entry(1).kind, 93);
    EXPECT_EQ(g.building_entry(2).kind, 2);  // not the club's
    EXPECT_EQ(g.building_entry(3).kind, 3);
    EXPECT_EQ(costs_booked(team), 80'000);
}

// Removing a building clears its facility bit in the team unless a building that keeps the bit
// still stands.
TEST(GroundsBuild, TheLastFacilityTakesTheClubsBit) {
    struct Case {
        std::string what;
        std::vector<std::uint16_t> standing;  // placed in this order
        std::size_t removed;                  // entry
        std::int32_t bits_after;
    };
    // Bit 7 is the special case. A fitness course (70) keeps it when a training hall (37) goes,
    // but a second training hall does not, so {37, 37} loses the bit. A kiosk has no bit and
    // changes nothing.
    const std::vector<Case> cases = {
        {"one of two youth academies", {27, 27}, 0, 0xFF},
        {"the last youth academy", {27}, 0, 0xFF & ~(1 << 1)},
        {"the last sand pitch", {30}, 0, 0xFF & ~(1 << 6)},
        {"the last vacuum hall", {48}, 0, 0xFF & ~(1 << 3)},
        {"a training hall beside a fitness course", {37, 70}, 0, 0xFF},
        {"a training hall with no fitness course", {37, 37}, 0, 0xFF & ~(1 << 7)},
        {"a kiosk", {25}, 0, 0xFF},
    };
    for (const Case& c : cases) {
        Grounds g = GroundsPlot().own(0, 0, 100, 20).grounds();
        GameRng rng;
        std::int32_t x = 0;
        for (const std::uint16_t kind : c.standing) {
            ASSERT_TRUE(g.place_building(x, 0, kind, rng)) << c.what;
            // Ten columns apart keeps the footprints from overlapping, and placing in order makes
            // the first kind entry 0, the one removed.
            x += 10;
        }
        Team team;
        // Starting with all eight bits set shows both the bit that is cleared and that the others
        // are left alone.
        team.set_facility_bits(0xFF);
        g.remove_building(c.removed, true, team);
        EXPECT_EQ(team.facility_bits(), c.bits_after) << c.what;
    }
}

// The large foundation may replace a small one only when the small one sits exactly at (14, 12)
// within it and the rest of the 27 x 17 cells is free and owned.
TEST(GroundsBuild, LargeFoundationOverASmallOne) {
    // Owned land of the large foundation's 27 x 17 cells from (10, 10); the small foundation's
    // top-left cell lies 4 columns right of and 2 rows below it.
    const Selection whole{10, 10, 26, 16};
    Team team;
    GameRng rng;
    {
        Grounds g = GroundsPlot().own(10, 10, 27, 17).stand(5, 88, 14, 12).grounds();
        g.set_selection(whole, grounds::kBuild, 89);
        EXPECT_TRUE(std::holds_alternative<grounds::Upgraded>(grounds::build_over_selection(g, 89, team, rng)));
        // The new foundation goes into entry 0, the lowest free one, and the old entry 5 is
        // emptied, so the building count stays at 1.
        EXPECT_EQ(g.building_entry(0), (grounds::BuildingEntry{89, 10, 10, 0, 1, 1, 0}));
        EXPECT_EQ(g.building_entry(5), grounds::BuildingEntry{});
        // (36, 26) is the last cell of the site: 10 + 26 columns and 10 + 16 rows.
        EXPECT_EQ(g.building_at(cell(36, 26)), 0u);
        EXPECT_EQ(g.building_count(), 1);
        EXPECT_EQ(costs_booked(team), 0);
    }
    {
        // A stadium on the small site keeps its kind and grows to the large one.
        GroundsPlot plot;
        plot.own(10, 10, 27, 17).stand(5, 90, 14, 12);
        // Sets the first byte of site 0, the site that stadium kind 90 uses. Its third byte, still
        // 0 here, tells a small site from a large one and is what the upgrade has to set.
        plot.bytes[grounds::at::kSites] = 1;
        Grounds g = plot.grounds();
        g.set_selection(whole, grounds::kBuild, 89);
        EXPECT_TRUE(std::holds_alternative<grounds::Upgraded>(grounds::build_over_selection(g, 89, team, rng)));
        EXPECT_EQ(g.building_entry(0).kind, 90);
        EXPECT_EQ(g.foundation(0)[0], 1);
        EXPECT_EQ(g.foundation(0)[2], 1);
        // The size of kind 90 comes from its site record, so setting the large flag is what makes
        // its footprint grow from 19 x 12.
        EXPECT_EQ(grounds::footprint(g, 90), (grounds::Footprint{27, 17, 17}));
        EXPECT_EQ(g.building_at(cell(36, 26)), 0u);
    }
    {
        // On empty land the large foundation is one position to pay for.
        Grounds g = GroundsPlot().own(10, 10, 27, 17).grounds();
        g.set_selection(whole, grounds::kBuild, 89);
        EXPECT_EQ(grounds::build_over_selection(g, 89, team, rng),
                  grounds::BuildResult(grounds::Placements{{{10, 10}}, 1, 500'000}));
    }
    struct Refused {
        std::string what;
        GroundsPlot plot;
    };
    const std::vector<Refused> refused = {
        // The small foundation would go and the large one would not fit: nothing changes.
        {"a tree in the large foundation's last cell", GroundsPlot().own(10, 10, 27, 17).stand(5, 88, 14, 12).stand(6, 5, 36, 26)},
        {"a tree in the first row", GroundsPlot().own(10, 10, 27, 17).stand(5, 88, 14, 12).stand(6, 5, 20, 10)},
        {"a cell of the first row not owned", GroundsPlot().own(10, 11, 27, 16).stand(5, 88, 14, 12)},
        {"the small foundation one column off", GroundsPlot().own(10, 10, 28, 17).stand(5, 88, 15, 12)},
    };
    for (const Refused& r : refused) {
        Grounds g = r.plot.grounds();
        g.set_selection(whole, grounds::kBuild, 89);
        EXPECT_TRUE(std::holds_alternative<std::monostate>(grounds::build_over_selection(g, 89, team, rng))) << r.what;
        // Reads the raw entry: byte 0 is the kind and byte 6 the in-use flag. Both must survive,
        // because a refusal has to be decided before the small foundation is taken away.
        EXPECT_EQ(g.bytes()[8 * 5], 88) << r.what;
        EXPECT_EQ(g.bytes()[8 * 5 + 6], 1) << r.what;
    }
}

TEST(GroundsBuild, AFailedPlacementIsNotPaid) {
    Grounds g = GroundsPlot().own(80, 80, 1, 1).grounds();
    Team team;
    GameRng rng;
    // The same cell twice, then a cell of land the club does not own.
    const std::vector<Position> positions = {{80, 80}, {80, 80}, {81, 80}};
    // Each position is tried in turn and paid for only if the building was placed. The first
    // succeeds, the second finds the cell covered and the third finds it unowned, so one kiosk at
    // 50,000 is booked.
    g.place_and_pay(25, positions, team, rng);
    EXPECT_EQ(g.building_count(), 1);
    EXPECT_EQ(costs_booked(team), 50'000);
    EXPECT_EQ(g.item_count(5), 1);
    EXPECT_EQ(g.kind_count(25), 0);  // kiosks have no counter
}

// A mark of 1 is a cell the tool can use, 2 a selected cell it cannot, and 0 a cell outside the
// selection.
TEST(GroundsSelection, MarksByToolAndTheirClearing) {
    struct Case {
        int tool;
        std::uint16_t kind;
        std::vector<std::uint8_t> marks;  // cells (0, 0) empty unowned, (1, 0) empty owned, (2, 0) kiosk owned, (3, 0) path owned
    };
    // The marks depend on the kind as well as the tool: building a kiosk needs empty owned land,
    // while the car park also accepts the owned concrete path in the last cell. An unknown tool
    // such as 7 marks the whole rectangle with 2.
    const std::vector<Case> cases = {
        {grounds::kBuyLand, 0, {1, 2, 2, 2}},  {grounds::kBuild, 25, {2, 1, 2, 2}}, {grounds::kBuild, 93, {2, 2, 2, 1}},
        {grounds::kSellLand, 0, {2, 1, 1, 1}}, {grounds::kDemolish, 0, {2, 2, 1, 1}}, {7, 0, {2, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        Grounds g = GroundsPlot().own(1, 0, 3, 1).stand(0, 25, 2, 0).stand(1, 2, 3, 0).grounds();
        g.set_selection(Selection{0, 0, 3, 0}, c.tool, c.kind);
        EXPECT_EQ((std::vector<std::uint8_t>{g.selection_mark(0), g.selection_mark(1), g.selection_mark(2), g.selection_mark(3)}),
                  c.marks)
            << c.tool << " " << c.kind;
        EXPECT_EQ(g.selection_mark(4), 0);
        // A new rectangle clears the old marks, and none ends the selection.
        g.set_selection(Selection{0, 1, 0, 0}, c.tool, c.kind);
        EXPECT_EQ(g.selection_mark(3), 0);
        // Without a selection the analyses return nothing or a default Preview, and building
        // returns monostate, so callers need no check of their own first.
        g.set_selection(std::nullopt, c.tool, c.kind);
        EXPECT_EQ(g.selection_mark(100), 0);
        EXPECT_FALSE(g.selection_active());
        EXPECT_EQ(grounds::analyse_area(g), std::nullopt);
        EXPECT_EQ(grounds::selection_info(g), grounds::Preview{});
        EXPECT_EQ(grounds::build_cost(g, 5), grounds::Preview{});
        Team team;
        GameRng rng;
        EXPECT_TRUE(std::holds_alternative<std::monostate>(grounds::build_over_selection(g, 5, team, rng)));
    }
    // The anchor keeps the extent on the map.
    Grounds g = GroundsPlot().grounds();
    g.set_selection(Selection{95, 97, 10, -3}, grounds::kBuyLand, 0);
    // Column 95 plus 10 would reach 105, so the anchor moves left to 89 and the rectangle ends at
    // column 99. The rows 97 down to 94 already lie on the map, so y is kept.
    EXPECT_EQ(g.selection_anchor(), (std::pair<std::int32_t, std::int32_t>{89, 97}));
    EXPECT_EQ(g.selection_mark(cell(99, 94)), 1);
}

}  // namespace grounds_actions_test
}  // namespace qz
