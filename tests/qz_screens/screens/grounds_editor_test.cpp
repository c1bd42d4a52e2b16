// The grounds editor 466 served by the real registry over a dialog made here, on a club whose
// grounds block is written cell by cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "qz_core/finances/grounds.hpp"
#include "qz_core/finances/grounds_actions.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_files/le.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/finances/grounds.hpp"
#include "qz_screens/screens/finances/stadium_site.hpp"
#include "support/dialog_builder.hpp"
#include "support/grounds_plot.hpp"
#include "finance_rig.hpp"

namespace qz {
namespace grounds_editor_test {

namespace gs = screens::grounds;
namespace g = ::qz::grounds;

// Lays out the controls the editor needs in dialog 466 and returns the template after
// patch_dialogs has run over it. The patch adds controls such as the map and the overview, so the
// rig can look up kMapId by index although nothing here creates it.
rch::DialogTemplate editor_dialog() {
    testkit::DialogBuilder b("Gelaende");
    b.button(1, 1272);
    for (std::uint16_t id : {gs::kZoomIn, gs::kZoomOut, std::uint16_t{5971}, std::uint16_t{5774}, std::uint16_t{5972}, std::uint16_t{5979}}) {
        b.button(id);
    }
    for (std::uint16_t id : {gs::kKindText, gs::kFigureText, gs::kModeHelp, gs::kMoneyText}) b.text("", id);
    b.options({"Kaufen", "Bauen", "Verkaufen", "Abreissen"});
    b.options({"Natur", "Verein", "Gewerbe"});
    b.combo({540, 200, 630, 215});
    rch::DialogTemplate d = b.build();
    // The options and the combo box are the last three controls.
    const std::size_t n = d.controls.size();
    // These ids are set after build() and before the patch. The positions counted from the end
    // hold only here, because patch_dialogs appends a caption as the last control; run later, the
    // same lines would rename the wrong controls.
    d.controls[n - 3].id = gs::kModeOptions;
    d.controls[n - 2].id = gs::kCategoryOptions;
    d.controls[n - 1].id = gs::kKindCombo;
    rch::DialogMap map;
    map[466] = d;
    gs::patch_dialogs(map);
    return map.at(466);
}

// Gives the world of the finance rig an owner table and one grounds block. The club is written
// into owner slot 0 and the plot into grounds entry [0]; the two numbers have to agree, or
// stored() would look up another block for the club.
testkit::WorldBuilder editor_world(const testkit::GroundsPlot& plot) {
    testkit::WorldBuilder b = finance_rig::builder();
    const Team& team = b.teams.at(finance_rig::kTeam);
    // Four bytes per slot: the country in byte 0 and the club number as a 16-bit value from byte
    // 2. The other slots stay zero.
    std::vector<std::uint8_t> owners(4 * g::kOwnerSlots, 0);
    owners[0] = team.country();
    le::put_u16(&owners[2], team.club_number());
    b.blocks.push_back({fmt::format("{:#x}", g::kOwnersAddress), owners});
    b.blocks.push_back({fmt::format("{:#x}[0]", g::kGroundsAddress), plot.bytes});
    return b;
}

// A plot with its stored view at (x, y) at zoom level `zoom`.
testkit::GroundsPlot viewed_plot(std::int32_t x, std::int32_t y, std::int32_t zoom) {
    testkit::GroundsPlot plot;
    g::Grounds grounds = plot.grounds();
    // The cell size and the number of cells come from the zoom tables, so `zoom` has to be a valid
    // index. Level 1 gives cells of 16 pixels and 28 cells across, which is 448 pixels of map.
    grounds.set_view({x, y, g::kZoomCellSizes[zoom], zoom, g::kZoomCells[zoom]});
    // The bytes are written back because editor_world() puts plot.bytes into the world; a view set
    // on `grounds` alone need not reach the editor.
    plot.bytes.assign(grounds.bytes().begin(), grounds.bytes().end());
    return plot;
}

// Drives the editor through the same events a user would cause. The tests set money() before
// open(), then choose a mode, press on the map, release, and answer the question with back(). With
// `running` false the editor opens without a copy of the grounds.
struct EditorRig : finance_rig::Rig {
    explicit EditorRig(const testkit::GroundsPlot& plot = viewed_plot(0, 0, 1), bool running = true)
        : Rig(editor_dialog(), 466, editor_world(plot), {{4435, "Land kaufen"}, {4436, "Bauen"}}, running) {}
    // A cast to a reference throws when the registry serves another type for 466, so a wrong
    // registration fails the test instead of reading a foreign object.
    gs::GroundsEditorScreen& editor() { return dynamic_cast<gs::GroundsEditorScreen&>(screen()); }
    Transition event(const UiEvent& e) {
        ScreenContext c = context();
        return screen().event(c, view, e, false);
    }
    Transition tick(float dt) {
        ScreenContext c = context();
        return screen().tick(c, view, dt);
    }
    Transition press_map(std::size_t col, std::size_t row) { return event(ev::GridCell{index(gs::kMapId), col, row}); }
    Transition release_on_map(std::size_t col, std::size_t row) {
        // The release cell serves as both source and target of the drop. The start of the drag
        // therefore has to come from the earlier press_map(): pressing (30, 30) and releasing on
        // (31, 30) counts two cells although the drop names only the second.
        const element::Cell at{index(gs::kMapId), col, row};
        return event(ev::Drop{at, ElementRef{at}, 0, 0, 0, 0});
    }
    void choose(std::uint8_t mode) { event(ev::Item{index(gs::kModeOptions), mode}); }
    // Picks the kind by category and position in the list.
    void choose_kind(std::uint16_t kind) {
        const std::uint8_t category = g::building_table()[kind].category;
        // The category goes first because the kind list read below belongs to the chosen category.
        // The combo box then needs its selection set before the row event arrives. `kind` must be
        // in that list, otherwise `at` is one past its last entry.
        event(ev::Item{index(gs::kCategoryOptions), category});
        const auto& kinds = editor().kind_list();
        const auto at = static_cast<std::size_t>(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin());
        screen::control_state<widget::Combo>(d, view, gs::kKindCombo)->selected = at;
        event(ev::Row{index(gs::kKindCombo), at});
    }
    // Sets the club's cash so that the money available is exactly `money`.
    void money(std::int64_t money) {
        // The credit line is the money available and may itself depend on the cash, so the
        // difference is applied again. With a line of 1,500 and 1,000 wanted, the first round
        // takes 500 off the cash; later rounds correct what remains if the line did not fall by
        // the same amount, and add 0 if it did.
        for (int round = 0; round < 3; ++round) {
            ScreenContext c = context();
            const std::int64_t line = screens::stadium::club_credit_line(c);
            team().put(Team::cash, team().get(Team::cash, "test") + money - line, "test");
        }
    }
    // Reads the grounds from the World, whereas editor().copy() is what the editor is working on.
    // Comparing the two shows what OK has written. The club must have its entry in the owner
    // table, since the result is dereferenced unchecked.
    g::Grounds stored() const {
        return *g::grounds_of_club(*state.world, state.world->teams.at(finance_rig::kTeam).country(),
                                   state.world->teams.at(finance_rig::kTeam).club_number());
    }
};

// A buildable kind of that width and depth, club facilities and commercial buildings first.
std::uint16_t kind_of_size(std::uint8_t width, std::uint8_t depth) {
    const auto table = g::building_table();
    // The categories are searched in this order and the lowest kind number wins within one, so a
    // nature kind is returned only when no facility or commercial building has the size.
    for (const std::uint8_t category : {g::kClubFacility, g::kCommercial, g::kNature}) {
        for (std::uint16_t k = 0; k < g::kKindCount; ++k) {
            if (table[k].width == width && table[k].depth == depth && table[k].category == category) return k;
        }
    }
    // ADD_FAILURE is used because FAIL() cannot stand in a function that returns a value. The test
    // goes on with kind 0 but is already marked as failed.
    ADD_FAILURE() << "no kind " << int{width} << " x " << int{depth};
    return 0;
}

TEST(GroundsEditor, OpeningCentresTheStoredViewAtZoomOneAndZoomStopsAtItsEnds) {
    struct Case {
        std::int32_t x, zoom, expected;
    };
    // A cell is 32 view units and the grounds are 100 cells, or 3200 units, across. Zoom 1 shows
    // 28 cells, 896 units, so its largest position is 3200 - 896 = 2304. From 2000 at zoom 2,
    // which spans 448, the centre is 2224 and the new corner 2224 - 448 = 1776. From 2300 at zoom
    // 0 the result would pass the end and becomes 2304; from 100 at zoom 2 it would be -124 and
    // becomes 0.
    for (const Case& c : {Case{2000, 2, 1776}, Case{2300, 0, 2304}, Case{100, 2, 0}}) {
        EditorRig rig(viewed_plot(c.x, c.x, c.zoom));
        rig.open();
        EXPECT_EQ(rig.editor().map_view(), (g::GroundsView{c.expected, c.expected, 16, 1, 28})) << c.x;
    }
    EditorRig rig(viewed_plot(1000, 1000, 1));
    rig.open();
    rig.click(gs::kZoomIn);
    const g::GroundsView in = rig.editor().map_view();
    EXPECT_EQ(in.zoom, 2);
    rig.click(gs::kZoomIn);
    // The whole view is compared, not just the level, so a click at the last level must not move
    // the map either. The same holds below at level 0.
    EXPECT_EQ(rig.editor().map_view(), in);
    rig.click(gs::kZoomOut);
    rig.click(gs::kZoomOut);
    const g::GroundsView out = rig.editor().map_view();
    EXPECT_EQ(out.zoom, 0);
    rig.click(gs::kZoomOut);
    EXPECT_EQ(rig.editor().map_view(), out);
}

TEST(GroundsEditor, OverviewPressesCentreTheMapOnTheCellAndClamp) {
    EditorRig rig(viewed_plot(1000, 1000, 1));
    rig.open();
    rig.event(ev::GridCell{rig.index(gs::kOverviewId), 0, 0});
    EXPECT_EQ(rig.editor().map_view().x, 0);
    EXPECT_EQ(rig.editor().map_view().y, 0);
    rig.event(ev::GridCell{rig.index(gs::kOverviewId), 50, 40});
    // Half a zoom 1 view is 16 * 28 = 448 units. Column 50 starts at 1600, which gives 1600 - 448
    // - 32 = 1120; row 40 starts at 1280, which gives 1280 - 448 + 128 = 960. The last term
    // differs between the axes, so x and y cannot share one formula.
    EXPECT_EQ(rig.editor().map_view().x, 32 * 50 - 16 * 28 - 32);
    EXPECT_EQ(rig.editor().map_view().y, 32 * 40 - 16 * 28 + 128);
    rig.click(gs::kZoomOut);
    rig.event(ev::GridCell{rig.index(gs::kOverviewId), 99, 99});
    // Zoom 0 shows 56 cells, 1792 units, so 3200 - 1792 = 1408 is the furthest position on both
    // axes.
    EXPECT_EQ(rig.editor().map_view().x, 1408);
    EXPECT_EQ(rig.editor().map_view().y, 1408);
}

TEST(GroundsEditor, ABuildingDragSnapsToWholeBuildings) {
    const std::uint16_t kind = kind_of_size(3, 2);
    EditorRig rig;  // view at (0, 0), zoom 1: cell (c, r) under pixel (2 + 16 c, 25 + 16 r)
    rig.open();
    rig.choose(g::kBuild);
    rig.choose_kind(kind);
    ASSERT_EQ(rig.editor().chosen_kind(), kind);
    // Four pixels past the corner puts the pointer inside the cell: 2 + 160 + 4 = 166 lies between
    // 162 and 178. The editor follows view.pointer during a drag, so the pointer has to match the
    // cell named in the press.
    rig.view.pointer = std::pair{2.0F + 16 * 10 + 4, 25.0F + 16 * 10 + 4};
    rig.press_map(10, 10);
    // The extent is the number of cells minus one, with its sign giving the direction. For a kind
    // 3 wide, 0 to 2 cells of movement select one building (extent 2) and 3 to 5 select two
    // (extent 5). One cell to the left gives -2: three cells that still include the pressed one,
    // so s.x stays 10.
    for (const auto& [dx, extent] : std::vector<std::pair<int, int>>{{5, 5}, {-1, -2}, {0, 2}, {2, 2}, {3, 5}}) {
        rig.view.pointer = std::pair{2.0F + 16.0F * static_cast<float>(10 + dx) + 4, 25.0F + 16 * 10 + 4};
        // The short tick makes the editor read the pointer again and is far too small to bring an
        // animation step due.
        rig.tick(0.001F);
        const g::Selection s = rig.editor().copy()->stored_selection();
        EXPECT_EQ(s.x, 10) << dx;
        EXPECT_EQ(s.dx, extent) << dx;
    }
}

TEST(GroundsEditor, ABuildCostingTheMoneyIsRefusedAPurchaseOfItIsAsked) {
    const std::uint16_t kind = kind_of_size(1, 1);
    const std::int64_t price = g::rounded_price(kind);
    testkit::GroundsPlot plot = viewed_plot(0, 0, 1);
    plot.own(0, 0, 20, 20);
    // Building needs more than the price: with exactly the price the editor opens refusal 380, and
    // with one unit more the building stands in the copy right after the release, without a
    // question. Each amount gets its own rig, because a successful build changes cash and grounds.
    for (const std::int64_t extra : {0, 1}) {
        EditorRig rig(plot);
        rig.money(price + extra);
        rig.open();
        rig.choose(g::kBuild);
        rig.choose_kind(kind);
        rig.press_map(3, 3);
        const Transition t = rig.release_on_map(3, 3);
        if (extra == 0) {
            EXPECT_EQ(t, (Transition{transition::Open{
                             CycleRequest{380, args::MoneyMessage{{args::ValueCell{args::ValueCellKind::UnitWords, price}, {}}, 4364}}}}));
            EXPECT_FALSE(rig.editor().copy()->building_at(3 + 100 * 3));
        } else {
            EXPECT_EQ(t, (Transition{transition::Stay{}}));
            EXPECT_TRUE(rig.editor().copy()->building_at(3 + 100 * 3));
        }
    }
    // Two unowned cells cost 10,000: asked with exactly that much, refused with less.
    for (const std::int64_t money : {10'000, 9'999}) {
        EditorRig rig(plot);
        rig.money(money);
        rig.open();
        // Mode is left as it is after opening, which is buying land. Cells (30, 30) and (31, 30)
        // lie outside the owned 20 x 20 square and cost 5,000 each. Here the exact amount is
        // enough, unlike for a building.
        rig.press_map(30, 30);
        const Transition t = rig.release_on_map(31, 30);
        const auto* open = std::get_if<transition::Open>(&t);
        ASSERT_NE(open, nullptr) << money;
        const auto& message = std::get<args::MoneyMessage>(open->request.args);
        EXPECT_EQ(open->request.dialog, money == 10'000 ? 384 : 380);
        EXPECT_EQ(message.text, money == 10'000 ? 4365 : 4364);
        // The refusal also shows the price, not the 9,999 the club has.
        EXPECT_EQ(message.cells[0].number, 10'000);
        EXPECT_EQ(rig.editor().has_pending(), money == 10'000);
    }
}

TEST(GroundsEditor, AnAnsweredPurchaseOwnsTheLandAndBooksItOnlyOnYes) {
    for (const bool yes : {true, false}) {
        EditorRig rig;
        rig.money(1'000'000);
        rig.open();
        rig.press_map(30, 30);
        // Columns 30 to 32 and rows 30 to 31 make 3 x 2 = 6 cells, so a yes books 6 * 5,000 =
        // 30,000. The cost is in the team record as soon as the answer arrives, while the land
        // waits in the editor's copy until OK.
        rig.release_on_map(32, 31);
        const std::int64_t cost_before = rig.team().get_at<std::int64_t>(1344, "test");
        rig.back(yes ? CycleAnswer{answer::Done{}} : CycleAnswer{answer::Cancel{}});
        EXPECT_FALSE(rig.editor().has_pending());
        EXPECT_EQ(rig.editor().copy()->owns_land(31 + 100 * 31), yes);
        EXPECT_EQ(rig.team().get_at<std::int64_t>(1344, "test") - cost_before, yes ? 6 * 5'000 : 0);
        // The land reaches the World only with OK.
        EXPECT_FALSE(rig.stored().owns_land(31 + 100 * 31));
        EXPECT_EQ(rig.click(1), (Transition{transition::Close{answer::Done{}}}));
        EXPECT_EQ(rig.stored().owns_land(31 + 100 * 31), yes);
    }
}

TEST(GroundsEditor, AReleaseOutsideTheMapDoesNothing) {
    EditorRig rig;
    rig.money(1'000'000);
    rig.open();
    rig.view.pointer = std::pair{2.0F + 16 * 5, 25.0F + 16 * 5};
    rig.press_map(5, 5);
    // The map takes 448 pixels from x = 2 and so ends at 450; x = 500 is beyond it. The drop has
    // no target to match.
    rig.view.pointer = std::pair{500.0F, 300.0F};
    const element::Cell from{rig.index(gs::kMapId), 5, 5};
    EXPECT_EQ(rig.event(ev::Drop{from, std::nullopt, 0, 0, 0, 0}), (Transition{transition::Stay{}}));
    EXPECT_FALSE(rig.editor().has_pending());
    // A yes that follows no question must buy nothing; this would catch a drag left half finished
    // by the release outside.
    rig.back(answer::Done{});
    EXPECT_FALSE(rig.editor().copy()->owns_land(5 + 100 * 5));
}

TEST(GroundsEditor, OkStoresTheViewAndWithoutAClubClosesAtOnce) {
    EditorRig rig(viewed_plot(1000, 600, 1));
    rig.open();
    rig.click(gs::kZoomIn);
    rig.event(ev::GridCell{rig.index(gs::kOverviewId), 60, 30});
    const g::GroundsView shown = rig.editor().map_view();
    EXPECT_EQ(rig.click(1), (Transition{transition::Close{answer::Done{}}}));
    EXPECT_EQ(rig.stored().view_values(), shown);
    // The record also keeps the position in whole cells, 8 bytes after the view's x. Shifting by 5
    // divides by the 32 units of a cell, so a position of 1000 would be stored as 31.
    EXPECT_EQ(le::i32(rig.stored().bytes().data() + g::at::kViewX + 8), shown.x >> 5);

    // The World still contains the grounds, but the editor takes no copy of them. A press is
    // ignored and OK closes without writing, which the unchanged 1000 at the end confirms.
    EditorRig idle(viewed_plot(1000, 600, 1), false);
    idle.open();
    EXPECT_FALSE(idle.editor().copy());
    EXPECT_EQ(idle.press_map(3, 3), (Transition{transition::Stay{}}));
    EXPECT_EQ(idle.click(1), (Transition{transition::Close{answer::Done{}}}));
    EXPECT_EQ(idle.stored().view_values().x, 1000);
}

TEST(GroundsEditor, AnimationDrawsAtOpenAndEveryStepOfTicksFromTheGamesGenerator) {
    const auto table = g::building_table();
    std::uint16_t animated = 0;
    while (animated < g::kKindCount && (table[animated].frames == 0 || table[animated].chance == 0)) ++animated;
    // The search above wants a kind with both frames and a chance, since one without either would
    // draw nothing. Without such a kind the index would run past the table, hence the hard
    // assertion.
    ASSERT_LT(animated, g::kKindCount);
    testkit::GroundsPlot plot = viewed_plot(0, 0, 1);
    plot.stand(0, animated, 4, 4);
    plot.stand(1, animated, 20, 20);

    // By hand: one step at open and one more after six 0.03-second steps.
    g::Grounds by_hand = plot.grounds();
    // The comparison with the editor depends on its generator starting from the same seed and on
    // nothing else drawing before open(). Two buildings over two steps give the four draws
    // expected below.
    GameRng rng = GameRng::from_seed(5);
    DrawLog::set_recording(true);
    by_hand.animate(rng);
    by_hand.animate(rng);
    const std::vector<DrawEntry> expected = DrawLog::take();
    DrawLog::set_recording(false);
    ASSERT_EQ(expected.size(), 4u);

    EditorRig rig(plot);
    DrawLog::set_recording(true);
    rig.open();
    const std::vector<DrawEntry> at_open = DrawLog::take();
    ASSERT_EQ(at_open.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) EXPECT_EQ(at_open[k].result, expected[k].result);
    DrawLog::set_recording(true);  // a new record
    // Five ticks add up to 0.15 seconds and must draw nothing; the sixth, at 0.18, brings the
    // second step. Its two draws are entries 2 and 3 of the list made by hand.
    for (int k = 0; k < 5; ++k) rig.tick(0.03F);
    EXPECT_TRUE(DrawLog::take().empty());
    rig.tick(0.03F);
    const std::vector<DrawEntry> ticked = DrawLog::take();
    DrawLog::set_recording(false);
    ASSERT_EQ(ticked.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) EXPECT_EQ(ticked[k].result, expected[2 + k].result);
    EXPECT_EQ(rig.editor().copy()->building_entry(0).frame, by_hand.building_entry(0).frame);

    // A long frame runs one step only.
    DrawLog::set_recording(true);
    // A tick of one second moves the animation no further than one of 0.03 seconds: five still
    // draw nothing and the sixth draws one step for the two buildings. Time lost in a slow frame
    // is not caught up.
    for (int k = 0; k < 5; ++k) rig.tick(1.0F);
    EXPECT_TRUE(DrawLog::take().empty());
    rig.tick(1.0F);
    EXPECT_EQ(DrawLog::take().size(), 2u);
    DrawLog::set_recording(false);
}

TEST(GroundsEditor, SoundsFollowTheBuildingsInView) {
    testkit::GroundsPlot plot = viewed_plot(0, 0, 1);
    const std::uint16_t kind = kind_of_size(1, 1);
    // Eight per row, 3 columns and 2 rows apart: the last one, e = 29, stands at (15, 6) and the
    // furthest column is 21. All 30 fit without overlap into the 28 x 28 cells shown from (0, 0).
    for (std::size_t e = 0; e < 30; ++e) plot.stand(e, kind, 3 * static_cast<std::int32_t>(e % 8), 2 * static_cast<std::int32_t>(e / 8));
    EditorRig rig(plot);
    rig.open();
    rig.tick(0.001F);
    ASSERT_EQ(rig.view.ambient_loops.size(), g::kAmbienceGroups);
    // Far away from them, every group is silent.
    const std::uint8_t far = [&] {
        // The press on the last overview cell moves the view to its far end, which starts at cell
        // 72, clear of the buildings. The loudest volume is read before the view goes back to (0,
        // 0), because the checks after the lambda need the buildings in view again.
        rig.event(ev::GridCell{rig.index(gs::kOverviewId), 99, 99});
        rig.tick(0.001F);
        std::uint8_t loudest = 0;
        for (const auto& loop : rig.view.ambient_loops) loudest = std::max(loudest, loop.second);
        rig.event(ev::GridCell{rig.index(gs::kOverviewId), 0, 0});
        rig.tick(0.001F);
        return loudest;
    }();
    EXPECT_EQ(far, 0);
    const std::uint8_t group = g::building_table()[kind].sound;
    // The kind's sound number is an index into the groups. Its volume is 30 * 50 / 400 = 3 in
    // whole numbers, and the other groups must stay at 0.
    for (std::size_t k = 0; k < g::kAmbienceGroups; ++k) {
        EXPECT_EQ(rig.view.ambient_loops[k].first, g::kAmbienceSounds[k]);
        EXPECT_EQ(rig.view.ambient_loops[k].second, k == group ? 30 * 50 / 400 : 0) << k;  // 30 cells at zoom 1
    }
}

// What a release of a drag over (x0, y0)..(x1, y1) in mode `mode` asks for, on a rig with that money.
struct GroundsReleaseCase {
    std::string what;
    testkit::GroundsPlot plot;
    std::uint8_t mode;
    // Press and release cells, both included in the rectangle: 20 to 21 on one row is two cells.
    std::int32_t x0, y0, x1, y1;
    std::int64_t money;
    Transition expected;
    // Whether the editor must be waiting for an answer after the release. In the cases below that
    // goes with question 384, and not with refusal 380 or with staying.
    bool pending;
};

// Cells left out are default values and take part in the comparison, so a message with an
// unexpected second number fails too.
Transition grounds_message(std::uint16_t dialog, std::uint16_t text, args::ValueCell first = {}, args::ValueCell second = {}) {
    return transition::Open{CycleRequest{dialog, args::MoneyMessage{{first, second}, text}}};
}

args::ValueCell grounds_words(std::int64_t amount) { return {args::ValueCellKind::UnitWords, amount}; }

void check_grounds_releases(const std::vector<GroundsReleaseCase>& cases) {
    for (const GroundsReleaseCase& c : cases) {
        // A new rig for each case keeps a pending question or a changed copy from reaching the
        // next one. The mode is chosen before the press, because it decides what the drag means.
        EditorRig rig(c.plot);
        rig.money(c.money);
        rig.open();
        rig.choose(c.mode);
        rig.press_map(static_cast<std::size_t>(c.x0), static_cast<std::size_t>(c.y0));
        EXPECT_EQ(rig.release_on_map(static_cast<std::size_t>(c.x1), static_cast<std::size_t>(c.y1)), c.expected) << c.what;
        EXPECT_EQ(rig.editor().has_pending(), c.pending) << c.what;
    }
}

TEST(GroundsEditor, SellingAsksForTheProceedsWhateverTheMoneyAndRefusesUnsellableLand) {
    testkit::GroundsPlot land = viewed_plot(0, 0, 1);
    land.own(20, 20, 30, 20);
    // Each plot extends the one before, so the stadium plot has the kiosk as well. Land sells for
    // 3,000 a cell, two cells for 6,000; the kiosk's cell brings 43,000, of which 40,000 is for
    // the building. One touched stadium cell refuses the whole rectangle, including the cells that
    // could be sold alone.
    testkit::GroundsPlot kiosk = land;
    kiosk.stand(0, 25, 20, 20);
    testkit::GroundsPlot stadium = kiosk;
    stadium.stand(1, 90, 22, 20);
    const Transition stay = transition::Stay{};
    check_grounds_releases({
        {"two owned cells, no money at all", land, g::kSellLand, 20, 20, 21, 20, 0,
         grounds_message(384, 4370, grounds_words(6'000)), true},
        {"a kiosk's cell", kiosk, g::kSellLand, 20, 20, 20, 20, 1'000, grounds_message(384, 4370, grounds_words(43'000)), true},
        {"land that touches a stadium", stadium, g::kSellLand, 20, 20, 25, 20, 1'000'000, grounds_message(380, 5073), false},
        {"land not owned", land, g::kSellLand, 60, 60, 62, 61, 1'000'000, stay, false},
    });
}

TEST(GroundsEditor, ClearingAsksByTheNumberOfBuildingsAndRefusesSitesAndShortMoney) {
    testkit::GroundsPlot clinics = viewed_plot(0, 0, 1);
    // The clinics cover columns 30 to 33 and 34 to 37 on rows 30 and 31. Clearing one costs
    // 75,000, and having exactly that is enough. The rectangle from column 33 to 34 touches each
    // with a single cell and still asks for both in full, 150,000, with the number of buildings in
    // the first value. The count of kind 13 is set separately from standing the buildings.
    clinics.own(30, 30, 30, 20).stand(2, 13, 30, 30).stand(3, 13, 34, 30).count(13, 2);  // two 4 x 2 clinics
    testkit::GroundsPlot site = clinics;
    site.stand(4, 90, 40, 30);
    testkit::GroundsPlot unowned = viewed_plot(0, 0, 1);
    unowned.stand(2, 13, 30, 30, false);
    const Transition stay = transition::Stay{};
    check_grounds_releases({
        {"one clinic with exactly the money", clinics, g::kDemolish, 30, 30, 33, 31, 75'000,
         grounds_message(384, 4813, grounds_words(75'000)), true},
        {"one clinic with a unit less", clinics, g::kDemolish, 30, 30, 33, 31, 74'999,
         grounds_message(380, 4367, grounds_words(75'000)), false},
        {"two clinics, touched on one cell each", clinics, g::kDemolish, 33, 31, 34, 31, 1'000'000,
         grounds_message(384, 4368, {args::ValueCellKind::Plain, 2}, grounds_words(150'000)), true},
        {"a clinic beside a large site", site, g::kDemolish, 36, 30, 41, 30, 1'000'000, grounds_message(380, 4369), false},
        {"owned land without buildings", clinics, g::kDemolish, 50, 40, 52, 41, 1'000'000, stay, false},
        {"a clinic on land not owned", unowned, g::kDemolish, 30, 30, 33, 31, 1'000'000, stay, false},
    });
}

TEST(GroundsEditor, AnAnsweredSaleOrClearingChangesTheCopyAndBooksOnlyOnYes) {
    testkit::GroundsPlot plot = viewed_plot(0, 0, 1);
    plot.own(20, 20, 30, 20).stand(0, 25, 20, 20).stand(2, 13, 30, 30).count(13, 1);
    for (const bool yes : {true, false}) {
        EditorRig rig(plot);
        rig.money(1'000'000);
        rig.open();
        // Proceeds and costs are separate fields of different widths: a 32-bit value at 1336 and a
        // 64-bit one at 1344. The starting values are kept because the checks look at the change.
        const std::int32_t back_before = rig.team().get_at<records::I32>(1336, "test");
        const std::int64_t costs_before = rig.team().get_at<std::int64_t>(1344, "test");

        rig.choose(g::kSellLand);
        rig.press_map(20, 20);
        // The rectangle has the kiosk's cell for 43,000 and a bare one for 3,000, so a yes books
        // 46,000.
        rig.release_on_map(21, 20);
        rig.back(yes ? CycleAnswer{answer::Done{}} : CycleAnswer{answer::Cancel{}});
        EXPECT_FALSE(rig.editor().has_pending());
        EXPECT_EQ(rig.editor().copy()->owns_land(20 + 100 * 20), !yes);
        EXPECT_EQ(rig.editor().copy()->owns_land(21 + 100 * 20), !yes);
        EXPECT_EQ(rig.team().get_at<records::I32>(1336, "test") - back_before, yes ? 43'000 + 3'000 : 0);

        rig.choose(g::kDemolish);
        // One cell inside the clinic is enough to remove all of it. The sale before it was already
        // answered, so no question is open when this drag starts.
        rig.press_map(31, 31);
        rig.release_on_map(31, 31);
        rig.back(yes ? CycleAnswer{answer::Done{}} : CycleAnswer{answer::Cancel{}});
        EXPECT_FALSE(rig.editor().has_pending());
        EXPECT_EQ(rig.editor().copy()->building_at(31 + 100 * 31).has_value(), !yes);
        EXPECT_EQ(rig.editor().copy()->kind_count(13), yes ? 0 : 1);
        EXPECT_EQ(rig.team().get_at<std::int64_t>(1344, "test") - costs_before, yes ? 75'000 : 0);

        // The World's grounds change only with OK.
        EXPECT_TRUE(rig.stored().owns_land(20 + 100 * 20));
        EXPECT_TRUE(rig.stored().building_at(31 + 100 * 31).has_value());
        // One OK writes both changes together, the sold land and the cleared building. After two
        // refusals it must leave the World's grounds with both still in place.
        rig.click(1);
        EXPECT_EQ(rig.stored().owns_land(20 + 100 * 20), !yes);
        EXPECT_EQ(rig.stored().building_at(31 + 100 * 31).has_value(), !yes);
    }
}

TEST(GroundsEditor, TheSaleFigureGoesWithTheDragThePurchaseAndClearingFiguresStay) {
    // In view at (0, 0), zoom 1: cell (c, r) under pixel (2 + 16 c, 25 + 16 r).
    testkit::GroundsPlot plot = viewed_plot(0, 0, 1);
    plot.own(5, 5, 10, 10).stand(2, 13, 5, 5).count(13, 1);
    struct Case {
        std::uint8_t mode;
        std::int32_t x0, x1, row;
        std::int64_t dragged;
        bool kept;
    };
    // Clearing shows 5 % of the clinic for each of its cells in the rectangle while dragging.
    for (const Case& c : {Case{g::kBuyLand, 20, 21, 10, 10'000, true}, Case{g::kSellLand, 12, 13, 10, 6'000, false},
                          Case{g::kDemolish, 5, 6, 5, 2 * 75'000, true}}) {
        EditorRig rig(plot);
        rig.money(1'000'000);
        rig.open();
        rig.choose(c.mode);
        const auto pixel = [&](std::int32_t x) {
            return std::pair{2.0F + 16.0F * static_cast<float>(x) + 4, 25.0F + 16.0F * static_cast<float>(c.row) + 4};
        };
        rig.view.pointer = pixel(c.x0);
        rig.press_map(static_cast<std::size_t>(c.x0), static_cast<std::size_t>(c.row));
        rig.view.pointer = pixel(c.x1);
        // The figure is read after a tick that saw the pointer on the second cell.
        rig.tick(0.001F);
        EXPECT_EQ(rig.editor().figure(), std::optional<std::int64_t>{c.dragged}) << int{c.mode};
        rig.release_on_map(static_cast<std::size_t>(c.x1), static_cast<std::size_t>(c.row));
        EXPECT_EQ(rig.editor().figure().has_value(), c.kept) << int{c.mode};
    }
}

}  // namespace grounds_editor_test
}  // namespace qz
