// Lists, combo boxes and tables in the classic look: their scroll arithmetic, their click targets
// and probes of the pixels they draw with skin bitmaps the fixture states.
#include <gtest/gtest.h>

#include "qz_screens/classic/frame.hpp"
#include "qz_screens/classic/skin.hpp"
#include "qz_screens/controls/controls.hpp"
#include "qz_screens/controls/scrolling.hpp"
#include "qz_screens/host/game.hpp"
#include "loaded_game.hpp"
#include "support/dialog_builder.hpp"
#include "support/game_installation.hpp"
#include "support/picture_writer.hpp"
#include "support/scratch.hpp"

namespace qz {
namespace {

using Kind = rch::ControlKind;
using testkit::filled_pixels;
using testkit::Pixels;

// The ground that render fills the canvas with, so a probe that expects this grey checks that
// nothing was drawn at that pixel. The blended band colours below are also worked out from it, so
// changing it means recomputing them.
constexpr std::uint32_t kListGrey = rgba(200, 200, 200);
constexpr std::uint32_t kListBlack = rgba(0, 0, 0);
constexpr std::uint32_t kListWhite = rgba(255, 255, 255);
constexpr std::uint32_t kListHover = rgba(176, 48, 0);
// Skin bitmaps of the fixture, each of its own colour.
constexpr std::uint32_t kUpArrow = rgba(10, 20, 30);
constexpr std::uint32_t kDownArrow = rgba(40, 50, 60);
constexpr std::uint32_t kDropArrow = rgba(70, 80, 90);
// The body, cap and track colours all differ, so a single pixel tells which bitmap it came from
// and where a thumb's body passes into its cap.
constexpr std::uint32_t kBlueThumb = rgba(0, 0, 150);
constexpr std::uint32_t kYellowThumb = rgba(150, 150, 0);
constexpr std::uint32_t kCap = rgba(0, 150, 0);
constexpr std::uint32_t kBlueTrack = rgba(1, 2, 3);
constexpr std::uint32_t kYellowTrack = rgba(4, 5, 6);
constexpr std::uint32_t kLeftArrow = rgba(7, 8, 9);
constexpr std::uint32_t kRightArrow = rgba(11, 12, 13);
constexpr std::uint32_t kRowPicture = rgba(90, 10, 10);

// Fills the half-open rectangle from (x0, y0) up to but not including (x1, y1). The rectangle must
// lie inside the picture, because the byte index is computed without clamping.
void list_paint(Pixels& p, std::uint32_t x0, std::uint32_t y0, std::uint32_t x1, std::uint32_t y1, std::uint32_t colour) {
    for (std::uint32_t y = y0; y < y1; ++y) {
        for (std::uint32_t x = x0; x < x1; ++x) {
            const std::size_t i = (std::size_t{y} * p.width + x) * 4;
            // The lowest byte of the colour goes into the first channel, so the packed value holds
            // red in bits 0 to 7 and alpha in bits 24 to 31.
            for (int k = 0; k < 4; ++k) p.rgba[i + k] = static_cast<std::uint8_t>(colour >> (8 * k));
        }
    }
}

// Splits the packed colour into red, green and blue for filled_pixels; the alpha byte is not
// passed on.
Pixels list_solid(std::uint32_t w, std::uint32_t h, std::uint32_t colour) {
    return filled_pixels(w, h, colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// A thumb strip: body rows, then a cap of three rows from row (or column) 442.
Pixels list_strip(bool vertical, std::uint32_t body) {
    // The strip is 445 long, so body rows run from 0 to 441 and the cap takes 442 to 444. The
    // thumb tests count back from a thumb's end by those three rows.
    Pixels p = vertical ? list_solid(20, 445, body) : list_solid(445, 20, body);
    if (vertical) list_paint(p, 0, 442, 20, 445, kCap);
    else list_paint(p, 442, 0, 445, 20, kCap);
    return p;
}

// Extends the small test game with the bitmaps that these tests probe. A file name in this plan
// decides which colour a probe finds, so the names and the constants above must be changed
// together.
testkit::GameInstallationPlan lists_plan() {
    auto plan = testkit::small_game();
    // Taken out before the bitmap of the same name is added below, so that the archive holds one
    // entry with that name and the track has the fixture's colour.
    std::erase_if(plan.main_archive, [](const auto& e) { return e.name == "ScrGelbV.tga"; });
    auto bmp = [&](const std::string& name, const Pixels& pixels) { plan.main_archive.push_back({name, testkit::bmp_file(pixels), false}); };
    auto tga = [&](const std::string& name, const Pixels& pixels) { plan.main_archive.push_back({name, testkit::tga_file(pixels), false}); };
    // The up and down arrows are 10 × 8, smaller than their 20-px squares, so the probes can tell
    // a centred arrow from one drawn at the square's corner.
    bmp("Pfeile/PfeilO1.bmp", list_solid(10, 8, kUpArrow));
    bmp("Pfeile/PfeilU1.bmp", list_solid(10, 8, kDownArrow));
    bmp("Pfeile/PfeilU2.bmp", list_solid(20, 20, kDropArrow));
    bmp("Pfeile/PfeilL1.bmp", list_solid(20, 20, kLeftArrow));
    bmp("Pfeile/PfeilR1.bmp", list_solid(20, 20, kRightArrow));
    bmp("ScrGrossBlau.bmp", list_strip(true, kBlueThumb));
    bmp("ScrGrossGelb.bmp", list_strip(true, kYellowThumb));
    bmp("ScrGrossGelbHori.bmp", list_strip(false, kYellowThumb));
    tga("ScrBlauV.tga", list_solid(20, 400, kBlueTrack));
    tga("ScrGelbV.tga", list_solid(20, 400, kYellowTrack));
    tga("ScrGelbH.tga", list_solid(120, 6, kYellowTrack));
    // A row picture with a pure black border, for keyed drawing.
    Pixels row_picture = list_solid(6, 6, kRowPicture);
    // Only the top row is black. A keyed drawing leaves the ground visible there, an unkeyed one
    // shows black, and the row below it has the picture's own colour either way.
    list_paint(row_picture, 0, 0, 6, 1, kListBlack);
    // Ties number 600 to the bitmap's path; a list row refers to the picture by this number in
    // row_pictures and keyed_pictures.
    plan.graphics.push_back({600, "Bilder/Zeile.bmp"});
    bmp("Bilder/Zeile.bmp", row_picture);
    return plan;
}

class Lists : public testkit::LoadedGameSuite<lists_plan> {
protected:
    // Draws one frame of the dialog on a plain 640 × 480 canvas. Each call starts from a fresh
    // canvas, so a test can change the view and render again without traces of the earlier frame.
    static ClassicCanvas render(const rch::DialogTemplate& d, const View& view) {
        // The skin is loaded from the dialog and the view as they stand at this call, so a test
        // has to set up its widgets before it renders.
        ClassicSkin skin = ClassicSkin::load(*game_, d, view, ClassicCanvas::filled(640, 480, kListGrey));
        return classic::render_frame(skin, d, view, false, 0.0f);
    }
};

struct ListProbe {
    std::uint32_t x, y, colour;
};

// Uses EXPECT rather than ASSERT, so one run reports every probe that fails. The failure is
// located in this helper, and the printed coordinates are what lead back to the probe in the test.
void expect_list_probes(const ClassicCanvas& canvas, const std::vector<ListProbe>& probes) {
    for (const auto& p : probes) EXPECT_EQ(canvas.at(p.x, p.y), p.colour) << "at (" << p.x << ", " << p.y << ")";
}

std::vector<std::string> items(std::size_t n) { return std::vector<std::string>(n, "A"); }

// Builds a dialog whose only control, at index 0, is a list. In the style byte, bits 2 and 3 hold
// the scroll column's mode and bit 7 lets rows run under that column.
rch::DialogTemplate list_dialog(rch::Rect rect, std::uint8_t style = 0, std::uint8_t row_height = 0,
                                std::vector<rch::TabStop> columns = {}) {
    auto d = testkit::DialogBuilder().list(rect, row_height, std::move(columns)).build();
    // The builder's list call takes no style, so the byte is written into the finished template.
    // This has to happen before View::make and render read the dialog.
    std::get<Kind::List>(d.controls[0].kind.payload).style = style;
    return d;
}

// Returns a reference into the view, so later changes through it show up in the next render or
// targets call. Control i must be a list, as the pointer is dereferenced directly.
widget::List& list_of(View& view, std::size_t i = 0) { return *view.states[i].as<widget::List>(); }

// ---- scroll thumbs

TEST(ScrollThumb, TopRowsThenTheCapAtTheEnd) {
    auto image = [](const Pixels& p) {
        RgbaImage out{p.width, p.height, p.rgba};
        return out;
    };
    // Reads the first pixel of row y; the strips have one colour across each row, so one pixel
    // stands for all of it.
    auto row_colour = [](const RgbaImage& t, std::uint32_t y) {
        const std::size_t i = std::size_t{y} * t.width * 4;
        return rgba(t.pixels[i], t.pixels[i + 1], t.pixels[i + 2], t.pixels[i + 3]);
    };
    const RgbaImage tall = image(list_strip(true, kBlueThumb));
    // A thumb of 30 takes 27 body rows from the strip's top and the three cap rows for its end, so
    // the colour changes between rows 26 and 27.
    RgbaImage thumb = controls::scroll_thumb_image(tall, 30);
    ASSERT_EQ(thumb.height, 30u);
    EXPECT_EQ(row_colour(thumb, 26), kBlueThumb);
    EXPECT_EQ(row_colour(thumb, 27), kCap);
    EXPECT_EQ(row_colour(thumb, 29), kCap);
    // Shorter than the cap: only the cap's last rows.
    thumb = controls::scroll_thumb_image(tall, 2);
    EXPECT_EQ(row_colour(thumb, 0), kCap);
    // Length 0 must give an image without pixels rather than a stray cap row.
    EXPECT_TRUE(controls::scroll_thumb_image(tall, 0).pixels.empty());
    // A strip without a cap leaves the thumb's end clear.
    thumb = controls::scroll_thumb_image(image(list_solid(20, 10, kBlueThumb)), 30);
    // This strip has 10 rows, short of row 442 where a cap would begin. Rows 0 to 9 are copied and
    // the rest of the 30 keep the value 0, which is fully transparent.
    EXPECT_EQ(row_colour(thumb, 9), kBlueThumb);
    EXPECT_EQ(row_colour(thumb, 10), 0u);
    // Horizontal: the cap in the last three columns.
    thumb = controls::scroll_thumb_image_horizontal(image(list_strip(false, kYellowThumb)), 40);
    ASSERT_EQ(thumb.width, 40u);
    auto column_colour = [&](std::uint32_t x) {
        const std::size_t i = std::size_t{x} * 4;
        return rgba(thumb.pixels[i], thumb.pixels[i + 1], thumb.pixels[i + 2], thumb.pixels[i + 3]);
    };
    // The same split along x: 40 - 3 = 37, so column 36 is the last of the body and column 37 the
    // first of the cap.
    EXPECT_EQ(column_colour(36), kYellowThumb);
    EXPECT_EQ(column_colour(37), kCap);
}

// ---- list

TEST(ListThumb, LengthAndPosition) {
    // Each expected rectangle is left, top, right, bottom. The length is visible rows × track /
    // items, at least 8, and the offset is the free track × first_row / largest first_row. For
    // 1000 items at row 990 that is (100 - 8) × 990 / 990 = 92, so the thumb runs from 122 to 130.
    struct Case {
        const char* name;
        std::size_t items, first_row;
        controls::PixelRect expected;
    };
    // A list at (10, 10)-(210, 150): 10 rows of 14, a track of 100 from y = 30.
    const std::vector<Case> cases = {
        {"12 items: 10 × 100 / 12 = 83", 12, 0, {190, 30, 210, 113}},
        {"scrolled by 2 of 2: 17 × 2 / 2 further", 12, 2, {190, 47, 210, 130}},
        {"1000 items: a length of 1 becomes 8", 1000, 0, {190, 30, 210, 38}},
        {"1000 items at the end", 1000, 990, {190, 122, 210, 130}},
        {"items that fit: the whole track", 10, 0, {190, 30, 210, 130}},
        {"an empty list: the whole track", 0, 0, {190, 30, 210, 130}},
    };
    const auto d = list_dialog({10, 10, 210, 150});
    for (const auto& c : cases) {
        widget::List list;
        list.items = items(c.items);
        list.first_row = c.first_row;
        EXPECT_EQ(controls::list_thumb_rect(list, d.controls[0]), c.expected) << c.name;
    }
}

// The mode sits in bits 2 and 3 of the style, so the loop tries the bytes 0x00, 0x04, 0x08 and
// 0x0C. With no items nothing needs scrolling, and only mode 0 still draws arrows and thumb.
TEST_F(Lists, EmptyListShowsItsScrollColumnOnlyInModeZero) {
    for (std::uint8_t mode = 0; mode < 4; ++mode) {
        const auto d = list_dialog({10, 10, 210, 150}, static_cast<std::uint8_t>(mode << 2));
        const auto canvas = render(d, View::make(d, 1));
        if (mode == 0) {
            // Arrows (10 × 8) centred in the 20-px squares; the thumb fills the track.
            expect_list_probes(canvas, {{195, 16, kUpArrow}, {204, 23, kUpArrow}, {194, 16, kListGrey},
                                   {195, 136, kDownArrow}, {190, 30, kBlueThumb}, {209, 126, kBlueThumb},
                                   {190, 127, kCap}, {190, 129, kCap}, {190, 130, kListGrey}});
        } else {
            expect_list_probes(canvas, {{195, 16, kListGrey}, {190, 30, kListGrey}, {195, 136, kListGrey}}) ;
        }
    }
}

// Both styles hide the column when the items fit, so the list gets 20 items for its 10 rows. The
// down arrow is probed in both cases to show that the column is there and only the track picture
// differs.
TEST_F(Lists, TrackPictureOnlyWithStyleBitThree) {
    std::vector<std::string> many = items(20);
    for (const std::uint8_t style : {std::uint8_t{0x04}, std::uint8_t{0x08}}) {
        const auto d = list_dialog({10, 10, 210, 150}, style);
        View view = View::make(d, 1);
        list_of(view).items = many;
        // Row 10 is the largest first row for 20 items. The thumb is 10 × 100 / 20 = 50 long and
        // so covers 80 to 130, which leaves the probe at y = 30 on the track.
        list_of(view).first_row = 10;  // thumb at the bottom, leaving the track's top free
        const auto canvas = render(d, view);
        // Cut to 13 px from right - 13.
        expect_list_probes(canvas, {{197, 30, style == 0x08 ? kBlueTrack : kListGrey}, {196, 30, kListGrey}, {195, 136, kDownArrow}});
    }
}

// Selection and mark draw the same band; hovering changes only the text colour, and only on rows
// that are neither selected nor marked. The band is 13 px high in a row of 14, so the last pixel
// line of a row stays grey.
TEST_F(Lists, SelectedAndMarkedRowsShareTheBandAndHoverColoursOthers) {
    const auto d = list_dialog({10, 10, 210, 150});
    View view = View::make(d, 1);
    auto& list = list_of(view);
    list.items = {"A", "A", "A", "A"};
    list.selected = 0;
    // The mark and colour lists are shorter than the items. Rows past their end count as unmarked
    // and take the default black, as row 2 shows below.
    list.marked = {false, true};
    list.row_colours = {std::nullopt, Rgb{0, 255, 0}};
    // The first number is the control's index, the second the row. Row 1 is marked, so this hover
    // must leave its green text alone.
    view.hovered = ev::Row{0, 1};
    auto canvas = render(d, view);
    const std::uint32_t band = rgba(100, 100, 227);  // mean of grey and blue
    expect_list_probes(canvas, {{10, 10, kListBlack}, {20, 10, band}, {189, 22, band}, {190, 22, kListGrey}, {20, 23, kListGrey},
                           {10, 24, rgba(0, 255, 0)}, {20, 24, band},  // hovered but marked: its own colour
                           {10, 38, kListBlack}, {20, 38, kListGrey}, {20, 51, kListGrey}});
    // Row 2 has neither selection nor mark, so its text takes the hover colour, still without a
    // band behind it.
    view.hovered = ev::Row{0, 2};
    canvas = render(d, view);
    expect_list_probes(canvas, {{10, 38, kListHover}, {20, 38, kListGrey}});
    // Scrolled by one: the selected item lies above the rows shown.
    list.first_row = 1;
    // A black highlight makes the blend easy to check: the mean of 200 and 0 is 100 in each
    // channel. The top row shown is now item 1, which has the band through its mark, while item 2
    // below it has none.
    list.highlight_colour = Rgb{0, 0, 0};
    canvas = render(d, view);
    expect_list_probes(canvas, {{20, 10, rgba(100, 100, 100)}, {20, 24, kListGrey}});
}

// The item has two cells, at x = 10 and at 10 + 50 = 60. A hovered cell colours the text of its
// whole row, so both letters change together.
TEST_F(Lists, HoveredCellColoursItsRowOnlyWithCellTargets) {
    const auto d = list_dialog({10, 10, 210, 150}, 0, 0, {{255, 0, 0}, {255, 0, 50}});
    View view = View::make(d, 1);
    auto& list = list_of(view);
    list.items = {"A\tA"};
    view.hovered = ev::RowCell{0, 0, 1};
    expect_list_probes(render(d, view), {{10, 10, kListBlack}, {60, 10, kListBlack}});
    // Until this flag is set, a cell key in hovered has no effect on the drawing, even when it
    // names an existing cell.
    list.cell_targets = true;
    expect_list_probes(render(d, view), {{10, 10, kListHover}, {60, 10, kListHover}});
    // The columns are 0 and 1. A cell key with column 2 must not colour the row, although its
    // control and row are valid.
    view.hovered = ev::RowCell{0, 0, 2};  // no such column
    expect_list_probes(render(d, view), {{10, 10, kListBlack}});
}

// Rows of 40 px start at y = 10, 50 and 90. One row of each sort is placed in the same list: a
// banded text row, a full-width row and a row with a picture.
TEST_F(Lists, TallRowsMoveTabbedTextAndBandButNotFullWidthRowsOrPictures) {
    const auto d = list_dialog({10, 10, 210, 150}, 0, 40);
    View view = View::make(d, 1);
    auto& list = list_of(view);
    list.items = {"A", "A", "A"};
    list.selected = 0;
    list.full_width_rows = {false, true};
    // One list of pictures per row: the first two rows have none, the third has picture 600 at 50
    // px from the list's left edge, so at canvas x = 60.
    list.row_pictures = {{}, {}, {{50.0f, 600}}};
    list.keyed_pictures = {600};
    const auto canvas = render(d, view);
    const std::uint32_t band = rgba(100, 100, 227);
    expect_list_probes(canvas, {
                              {20, 21, kListGrey}, {20, 22, band}, {20, 34, band}, {20, 35, kListGrey},  // band 12 px down
                              {10, 22, kListBlack}, {10, 21, kListGrey},                    // text with it
                              {10, 49, kListBlack}, {10, 48, kListGrey},                                  // full width: y - 1
                              {60, 91, kRowPicture}, {60, 90, kListGrey},                             // picture: row top, black keyed out
                          });
    // Without the key the picture's black top line is drawn like any other pixel, so y = 90 turns
    // from grey to black.
    list.keyed_pictures.clear();
    expect_list_probes(render(d, view), {{60, 90, kListBlack}});
}

TEST_F(Lists, BarsFillWhiteThenTheirShare) {
    const auto d = list_dialog({10, 10, 210, 150});
    View view = View::make(d, 1);
    auto& list = list_of(view);
    // The texts are empty so that no letter covers a probed bar pixel.
    list.items = {"", ""};
    // The numbers are left offset, width, percentage and colour. The second bar would reach from
    // canvas x = 0 to 300 and is cut to the list's 10 to 210; it lies in row 1, which starts at y
    // = 24, so its fill begins at 25.
    list.bars = {widget::RowBar{40, 40, 50, rgba(255, 0, 0)}, widget::RowBar{-10, 300, 100, rgba(0, 0, 255)}};
    const auto canvas = render(d, view);
    // 50 × 41 / 100 = 20 px of red from x = 40 (canvas 50), rows y + 1 .. y + 11.
    expect_list_probes(canvas, {{50, 11, rgba(255, 0, 0)}, {69, 21, rgba(255, 0, 0)}, {70, 11, kListWhite}, {89, 11, kListWhite},
                           {90, 11, kListGrey}, {50, 10, kListGrey}, {50, 22, kListGrey},
                           // Cut at the list's edges, over the scroll column too.
                           {10, 25, rgba(0, 0, 255)}, {209, 25, rgba(0, 0, 255)}, {9, 25, kListGrey}, {210, 25, kListGrey}});
}

TEST_F(Lists, TextAreaEndsBeforeTheScrollColumnUnlessStyleBitSeven) {
    for (const std::uint8_t style : {std::uint8_t{0x00}, std::uint8_t{0x80}, std::uint8_t{0x04}}) {
        const auto d = list_dialog({10, 10, 210, 150}, style);
        View view = View::make(d, 1);
        list_of(view).items = {"A"};
        list_of(view).selected = 0;
        const auto canvas = render(d, view);
        // Bit 7, and mode 1 with fitting items, let the band reach the list's right edge.
        const bool full = style != 0x00;
        // The point lies in the upper arrow's square, but above the arrow bitmap, which starts at
        // y = 16. It therefore shows the band if the row reaches that far and the grey ground if
        // it does not.
        EXPECT_EQ(canvas.at(200, 12), full ? rgba(100, 100, 227) : kListGrey) << int(style);
    }
}

TEST_F(Lists, RowsAreClippedToTheList) {
    const auto d = list_dialog({10, 10, 210, 150});
    View view = View::make(d, 1);
    list_of(view).items = {"A"};
    list_of(view).full_width_rows = {true};  // drawn from y - 1: its top row is cut off
    const auto canvas = render(d, view);
    expect_list_probes(canvas, {{10, 9, kListGrey}, {10, 10, kListBlack}, {10, 21, kListBlack}, {10, 22, kListGrey}});
}

// Row targets come first and the scroll squares last. Rows span the full width and overlap the
// squares, so the order matters: the later target wins a click, as in the hit helper of the open
// combo test.
TEST(ListTargets, RowsCellsAndArrowSquares) {
    const auto d = list_dialog({10, 10, 210, 50}, 0, 0, {{255, 0, 0}, {255, 0, 50}});  // 2 rows (40 / 14)
    View view = View::make(d, 1);
    list_of(view).items = {"A"};
    auto targets = view.targets(d, classic_geometry());
    ASSERT_EQ(targets.size(), 4u);
    // Targets start 1 px below the list's top, while the band is drawn from the top itself: row 0
    // answers for y from 11 up to, but not including, 25.
    EXPECT_EQ(targets[0], (InteractionTarget{ev::Row{0, 0}, {10, 11, 210, 25}}));
    EXPECT_EQ(targets[1], (InteractionTarget{ev::Row{0, 1}, {10, 25, 210, 39}}));  // below the last item too
    // In ScrollRows the second number is 1 for the upper arrow and 0 for the lower one.
    EXPECT_EQ(targets[2], (InteractionTarget{ev::ScrollRows{0, 1}, {190, 10, 210, 30}}));
    EXPECT_EQ(targets[3], (InteractionTarget{ev::ScrollRows{0, 0}, {190, 30, 210, 50}}));
    // A click on the row below the last item changes nothing and is not passed on.
    list_of(view).selected = 0;
    EXPECT_FALSE(view.handle_event(d, targets[1].key));
    EXPECT_EQ(list_of(view).selected, 0u);

    // With cell targets each row gives one target per column in place of one for the row: 2 rows ×
    // 2 columns + 2 arrows = 6. The last column reaches to the list's right edge.
    list_of(view).cell_targets = true;
    targets = view.targets(d, classic_geometry());
    ASSERT_EQ(targets.size(), 6u);
    EXPECT_EQ(targets[0], (InteractionTarget{ev::RowCell{0, 0, 0}, {10, 11, 60, 25}}));
    EXPECT_EQ(targets[1], (InteractionTarget{ev::RowCell{0, 0, 1}, {60, 11, 210, 25}}));
    EXPECT_EQ(targets[3].region, (RectF{60, 25, 210, 39}));
}

// Converting a float too large for the integer type is undefined in C++, so the row count has to
// be bounded before the conversion. The count of visible rows stops at 2^31, and the target list
// stops far earlier, at 32768 rows plus the two arrows.
TEST(ListTargets, AnEndlesslyTallListStaysBounded) {
    const auto d = list_dialog({10, 10, 210, 1e30f});
    EXPECT_EQ(view::visible_rows(d.controls[0]), std::size_t{1} << 31);
    View view = View::make(d, 1);
    EXPECT_EQ(view.targets(d, classic_geometry()).size(), 32768u + 2u);
}

// Positive notches scroll up, towards row 0, and negative ones down. Only a hovered row or scroll
// arrow of the list lets the wheel move it. The huge turn is 2^62 notches, which times three no
// longer fits in 64 signed bits, and must still end at row 0.
TEST(ListWheel, ThreeRowsPerNotchWithinTheRange) {
    struct Case {
        const char* name;
        std::optional<TargetKey> hovered;
        std::size_t first_row;
        std::int64_t notches;
        std::size_t expected;
    };
    // 20 items in 10 rows: the maximum is 10.
    const std::vector<Case> cases = {
        {"two notches up from 5 stop at 0", ev::Row{0, 3}, 5, 2, 0},
        {"one notch down", ev::Row{0, 3}, 5, -1, 8},
        {"one notch down at the maximum stays", ev::Row{0, 3}, 10, -1, 10},
        {"over the arrows", ev::ScrollRows{0, 1}, 5, 1, 2},
        {"a cell does not take the wheel", ev::RowCell{0, 3, 0}, 5, 1, 5},
        {"nothing hovered", std::nullopt, 5, 1, 5},
        {"another control's row", ev::Row{1, 0}, 5, 1, 5},
        {"a huge turn", ev::Row{0, 0}, 5, std::int64_t{1} << 62, 0},
    };
    // The combo box is there so that control 1 exists: hovering one of its rows must not scroll
    // the list, which is control 0.
    const auto d = testkit::DialogBuilder().list({10, 10, 210, 150}).combo({300, 10, 400, 30}).build();
    for (const auto& c : cases) {
        View view = View::make(d, 1);
        list_of(view).items = items(20);
        list_of(view).first_row = c.first_row;
        view.hovered = c.hovered;
        view.scroll_list_by_wheel(d, c.notches);
        EXPECT_EQ(list_of(view).first_row, c.expected) << c.name;
    }
}

// ---- combo box

widget::Combo& combo_of(View& view, std::size_t i = 0) { return *view.states[i].as<widget::Combo>(); }

TEST_F(Lists, ComboOpensUpwardWhenItWouldLeaveTheDialog) {
    // Top 300, H 20, D 200: 520 > 480, so the list takes 100 .. 300.
    const auto d = testkit::DialogBuilder().combo({100, 300, 250, 320}, 200).build();
    View view = View::make(d, 1);
    auto& combo = combo_of(view);
    combo.items = {"A", "A", "A"};
    combo.selected = 1;
    combo.open = true;
    const auto canvas = render(d, view);
    const std::uint32_t background = rgba(220, 216, 225);
    // Rows are 16 px high and start at y = 100, so the selected row 1 fills 116 to 131. The drop
    // arrow starts at 298, 2 px above the box, and overlaps the list's last lines; it is drawn
    // after them.
    expect_list_probes(canvas, {
                              {100, 100, kListBlack}, {100, 299, kListBlack}, {249, 100, kListBlack}, {150, 299, kListBlack},
                              {150, 99, kListGrey}, {150, 100, background},  // no top edge
                              {102, 100, kListBlack}, {101, 100, background},  // row 0 from y0, text at x + 1
                              {120, 116, rgba(176, 176, 176)}, {120, 131, rgba(176, 176, 176)},  // the selected row
                              {120, 132, background},
                              {229, 298, kDropArrow}, {248, 317, kDropArrow},  // the drop arrow on top
                          });
    const auto targets = view.targets(d, classic_geometry());
    ASSERT_EQ(targets.size(), 4u);
    // While the list is open, this target covers far more than the canvas. It comes first, so the
    // row targets after it still win over it, and a click anywhere else closes the list.
    EXPECT_EQ(targets[0], (InteractionTarget{ev::ComboToggle{0}, {-10000, -10000, 10000, 10000}}));
    // Opened upward, the rows begin at the list's very top, y = 100. Opened downward they begin 1
    // px below it, as the next test shows with 71 for a list from 70.
    EXPECT_EQ(targets[1], (InteractionTarget{ev::Row{0, 0}, {101, 100, 249, 116}}));
    EXPECT_EQ(targets[3], (InteractionTarget{ev::Row{0, 2}, {101, 132, 249, 148}}));
}

TEST_F(Lists, ComboScrollColumnOnlyWhenItemsDoNotFit) {
    // H 20, D 100 downward: n = (20 + 100 - 19) / 16 = 6 rows; the list takes 70 .. 170.
    const auto d = testkit::DialogBuilder().combo({100, 50, 250, 70}, 100).build();
    View view = View::make(d, 1);
    auto& combo = combo_of(view);
    // Exactly as many items as rows: one toggle target plus 6 rows makes 7, and the rows keep the
    // full inner width up to x = 249.
    combo.items = items(6);
    combo.open = true;
    auto targets = view.targets(d, classic_geometry());
    ASSERT_EQ(targets.size(), 7u);
    EXPECT_EQ(targets[1].region, (RectF{101, 71, 249, 87}));
    EXPECT_EQ(targets[6].region, (RectF{101, 151, 249, 167}));
    expect_list_probes(render(d, view), {{235, 80, rgba(220, 216, 225)}});

    // One item too many brings in the scroll column. The rows lose 20 px on the right, and the
    // targets become toggle + 6 rows + 2 arrows = 9.
    combo.items = items(7);
    targets = view.targets(d, classic_geometry());
    ASSERT_EQ(targets.size(), 9u);
    EXPECT_EQ(targets[1].region, (RectF{101, 71, 229, 87}));
    EXPECT_EQ(targets[7], (InteractionTarget{ev::ScrollRows{0, 1}, {229, 71, 249, 91}}));
    EXPECT_EQ(targets[8], (InteractionTarget{ev::ScrollRows{0, 0}, {229, 149, 249, 169}}));
    // Track 60, thumb 6 × 60 / 7 = 51 from y0 + 21 = 91; arrows at (229, 71) and (229, 149).
    auto canvas = render(d, view);
    // Unlike a list control's arrows, these are drawn from the corner of their squares. The
    // column's ground is (225, 216, 220), while the rows beside it have (220, 216, 225), so the
    // two need separate probe colours.
    expect_list_probes(canvas, {{229, 71, kUpArrow}, {229, 149, kDownArrow}, {229, 91, kBlueThumb}, {229, 138, kBlueThumb},
                           {229, 139, kCap}, {229, 141, kCap}, {240, 142, rgba(225, 216, 220)}});
    // Scrolled to the end: offset (60 - 51) × 1 / 1.
    combo.first_row = 1;
    canvas = render(d, view);
    // The thumb now covers 91 + 9 = 100 to 150 and reaches into the lower arrow's square, which
    // starts at 149. The cap at y = 150 shows that the thumb is drawn over the arrow.
    expect_list_probes(canvas, {{229, 100, kBlueThumb}, {229, 99, rgba(225, 216, 220)}, {229, 150, kCap}});
}

// A closed combo draws only the text of its selection, without the drop arrow, which appears once
// the list is open. The text uses the item's own colour, or black if the item has none.
TEST_F(Lists, ComboTextInItsColourClosedAndOpen) {
    const auto d = testkit::DialogBuilder().combo({100, 50, 250, 70}, 100).build();
    View view = View::make(d, 1);
    auto& combo = combo_of(view);
    combo.items = {"A", "A", "A"};
    combo.item_colours = {std::nullopt, Rgb{0, 255, 0}};
    combo.selected = 1;
    // Closed: at (left + 2, top + (20 - 13) / 2).
    expect_list_probes(render(d, view), {{102, 53, rgba(0, 255, 0)}, {102, 52, kListGrey}, {101, 53, kListGrey}, {229, 50, kListGrey}});
    combo.selected = 2;
    expect_list_probes(render(d, view), {{102, 53, kListBlack}});
    combo.selected = 1;
    combo.open = true;
    // Open downward: the drop arrow over the box; rows from y = 71, text at x = left + 1 + 1.
    expect_list_probes(render(d, view), {{102, 53, rgba(0, 255, 0)}, {229, 50, kDropArrow}, {102, 71, kListBlack},
                                    {102, 87, rgba(0, 255, 0)}, {101, 87, rgba(176, 176, 176)}, {102, 103, kListBlack}});
    // A locked combo does not open; its box still shows the selection.
    combo.open = false;
    combo.locked = true;
    // The toggle is sent straight to the view, without a look at targets, so this checks that the
    // lock is honoured where the event is handled.
    EXPECT_FALSE(view.handle_event(d, ev::ComboToggle{0}));
    EXPECT_FALSE(combo.open);
    expect_list_probes(render(d, view), {{102, 53, rgba(0, 255, 0)}});
}

TEST_F(Lists, ComboMarksTheCurrentChoiceAndStaysShutWithoutItems) {
    const auto d = testkit::DialogBuilder().combo({100, 50, 250, 70}, 100).build();
    View view = View::make(d, 1);
    auto& combo = combo_of(view);
    combo.items = {"A", "A", "A"};
    // Shorter than the items: item 2 has no entry and counts as unmarked, which the closed box
    // checks when it is selected.
    combo.item_marks = {false, true};
    combo.selected = 1;
    // Closed: the marked choice has its tick left of the arrow, at (250 - 24 - 8, 50 + 10).
    expect_list_probes(render(d, view), {{218, 60, kListBlack}, {217, 58, kListBlack}, {221, 60, kListGrey}, {102, 53, kListBlack}});
    combo.selected = 2;
    expect_list_probes(render(d, view), {{218, 60, kListGrey}});
    // Open: the tick at the right end of row 1 (rows from (101, 71), 148 wide), none on row 0.
    combo.open = true;
    // Row 1 starts at y = 71 + 16 = 87, and its tick is probed 8 px further down at 95; x is 101 +
    // 148 - 8 = 241. The same spot in row 0, at y = 79, keeps the background.
    expect_list_probes(render(d, view), {{241, 95, kListBlack}, {241, 79, rgba(220, 216, 225)}, {102, 87, kListBlack}});
    combo.open = false;

    // Nothing to choose: the box stays empty, its arrow has no target and does not open it.
    combo.items = {"A"};
    combo.item_marks.clear();
    combo.selected = 0;
    // The flag decides, not the number of items: one item is present and selected, and still the
    // box shows no text and offers no target.
    combo.no_items = true;
    expect_list_probes(render(d, view), {{102, 53, kListGrey}});
    EXPECT_TRUE(view.targets(d, classic_geometry()).empty());
    EXPECT_FALSE(view.handle_event(d, ev::ComboToggle{0}));
    EXPECT_FALSE(combo.open);
}

TEST_F(Lists, OpenComboTakesEveryClick) {
    auto d = testkit::DialogBuilder().button(1).combo({100, 50, 250, 70}, 100).build();
    // The button is moved after the build to lie where the drop-down opens, so that both have a
    // claim on the same point.
    d.controls[0].rect = {100, 100, 150, 120};  // under the drop-down
    View view = View::make(d, 1);
    auto& combo = combo_of(view, 1);
    combo.items = items(3);
    combo.open = true;
    const auto targets = view.targets(d, classic_geometry());
    // The last target under a point wins: over the button lies a row of the drop-down.
    auto hit = [&](float x, float y) {
        std::optional<TargetKey> key;
        for (const auto& t : targets) {
            // The right and bottom edges are excluded, so a point on the border of two adjoining
            // regions belongs to just one of them. The loop does not stop at the first match,
            // which is how the last one wins.
            if (x >= t.region[0] && x < t.region[2] && y >= t.region[1] && y < t.region[3]) key = t.key;
        }
        return key;
    };
    // Rows start at y = 71 and are 16 high, so row 2 covers 103 to 119 and contains y = 105. The
    // combo is control 1, behind the button at 0.
    EXPECT_EQ(hit(120, 105), TargetKey(ev::Row{1, 2}));
    EXPECT_EQ(hit(400, 400), TargetKey(ev::ComboToggle{1}));
    // The click beside the list is used up by closing it; false means that nothing is passed on.
    EXPECT_FALSE(view.handle_event(d, *hit(400, 400)));
    EXPECT_FALSE(combo.open);
}

TEST_F(Lists, ComboTrackTooShortForAThumbDrawsNone) {
    // H 20, D 40: the list is 40 high, so the track is 0 while 5 items do not fit in 2 rows.
    const auto d = testkit::DialogBuilder().combo({100, 50, 250, 70}, 40).build();
    View view = View::make(d, 1);
    combo_of(view).items = items(5);
    combo_of(view).open = true;
    const auto canvas = render(d, view);
    // The rows come to (20 + 40 - 19) / 16 = 2. The arrows stand at 71 and 70 + 40 - 21 = 89, and
    // a thumb length worked out from an empty track must not disturb them.
    expect_list_probes(canvas, {{229, 71, kUpArrow}, {229, 89, kDownArrow}});
}

// ---- table

widget::Table& table_of(View& view, std::size_t i = 0) { return *view.states[i].as<widget::Table>(); }

rch::DialogTemplate table_dialog(rch::Rect rect) { return testkit::DialogBuilder().control(Kind::Table{}, rect).build(); }

// Gives n rows with the same text; tabs in it separate the cells. Passing an empty text keeps
// letters away from the chart's bars.
std::vector<widget::TableRow> list_table_rows(std::size_t n, const std::string& text = "A") {
    std::vector<widget::TableRow> rows(n);
    for (auto& row : rows) row.text = text;
    return rows;
}

TEST(TableColumns, SpansFromColumnWords) {
    // A column word holds the start in its low bits, the alignment in bits 14 and 15 and the width
    // in the upper 16 bits. A width of 0 means that the end follows from the next column's start,
    // or from the table's width for the last column.
    const std::vector<std::uint32_t> words = {
        10,                      // left, up to the next column
        0x8000 | 50,             // right-aligned without width: 2 px before the next start
        (20u << 16) | 0x4000 | 100,  // centred, 20 wide
        0xC000 | 150,            // left; the last column ends at the table's width
    };
    const auto spans = controls::table::column_spans(words, 300);
    ASSERT_EQ(spans.size(), 4u);
    EXPECT_EQ(spans[0].end, 50);
    EXPECT_EQ(spans[1].start, 50);
    // Right-aligned text stops 2 px short of the next start, 100 - 2 = 98. The left-aligned column
    // 0 runs right up to the next start, 50.
    EXPECT_EQ(spans[1].end, 98);
    // The alignment keeps its place in the word: the expected value is 0x4000, not a shifted 1.
    EXPECT_EQ(spans[2].alignment, 0x4000u);
    EXPECT_EQ(spans[2].end, 120);
    EXPECT_EQ(spans[3].alignment, 0xC000u);
    EXPECT_EQ(spans[3].end, 300);
}

TEST_F(Lists, GridOfThirtyRowsShowsItsScrollBar) {
    const auto d = table_dialog({100, 50, 400, 450});
    View view = View::make(d, 1);
    auto& table = table_of(view);
    table.rows = list_table_rows(30);
    auto targets = view.targets(d, classic_geometry());
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[0], (InteractionTarget{ev::ControlClick{0}, {100, 50, 400, 450}}));
    EXPECT_EQ(targets[1], (InteractionTarget{ev::ScrollRows{0, 1}, {359, 50, 379, 70}}));
    EXPECT_EQ(targets[2], (InteractionTarget{ev::ScrollRows{0, 0}, {359, 414, 379, 434}}));
    // The largest first row is 30 - 25 = 5, so the later clicks change nothing. The handler still
    // returns true for them, unlike a click on an empty list row.
    for (int k = 0; k < 10; ++k) EXPECT_TRUE(view.handle_event(d, targets[2].key));
    EXPECT_EQ(table.first_row, 5u);
    // Track 70 .. 414 (344): thumb 344 × 25 / 30 = 286 at the end: offset (344 - 286) × 5 / 5.
    const auto canvas = render(d, view);
    // The thumb runs from 70 + 58 = 128 to 413 and the cap takes its last three rows. The track
    // picture is cut to 13 px, from 379 - 13 = 366, so x = 365 stays grey.
    expect_list_probes(canvas, {{364, 56, kUpArrow}, {364, 420, kDownArrow}, {366, 70, kYellowTrack}, {365, 70, kListGrey},
                           {359, 128, kYellowThumb}, {359, 127, kListGrey}, {359, 413, kCap}});
    // Fewer rows: no bar and no scroll targets.
    table.rows = list_table_rows(25);
    // Only the click target of the whole table remains, even though first_row still holds 5 from
    // the scrolling above.
    EXPECT_EQ(view.targets(d, classic_geometry()).size(), 1u);
}

// Here e is the spare height shared among the gaps: (60 - 3 × 14) / 2 = 9 and (31 - 2 × 14) / 1 =
// 3. The expected distances fit 14 + e with e held to at most 4, and a negative e moves the rows
// closer together.
TEST_F(Lists, GridRowHeightsSpreadFewRows) {
    struct Case {
        const char* name;
        std::size_t rows;
        float height;
        std::int32_t centre_limit;
        std::uint32_t second_row_y;
    };
    const std::vector<Case> cases = {
        {"3 rows in 60 px: e = 9, so 18", 3, 60, 0, 18},
        {"3 rows in 40 px: e = -1, so 13", 3, 40, 0, 13},
        {"2 rows in 31 px: e = 3, so 17", 2, 31, 0, 17},
        {"30 rows: 14", 30, 400, 0, 14},
        // Centred: (100 + (1 - 3) × 18 - 14) / 2 = 25.
        {"3 rows centred in 100 px", 3, 100, 5, 25 + 18},
    };
    for (const auto& c : cases) {
        const auto d = table_dialog({0, 0, 300, c.height});
        View view = View::make(d, 1);
        table_of(view).rows = list_table_rows(c.rows);
        table_of(view).centre_limit = c.centre_limit;
        const auto canvas = render(d, view);
        EXPECT_EQ(canvas.at(3, c.second_row_y), kListBlack) << c.name;
        EXPECT_EQ(canvas.at(3, c.second_row_y - 1), c.second_row_y - 1 >= 13 + (c.centre_limit ? 25u : 0u) ? kListGrey : kListBlack)
            << c.name;
    }
}

TEST_F(Lists, CrossTableNumbersItsColumnsAndMarksTheDiagonal) {
    const auto d = table_dialog({100, 50, 600, 350});
    View view = View::make(d, 1);
    auto& table = table_of(view);
    table.rows = list_table_rows(18, "A\tA\tA\tA\tA\tA");
    // Each row gets its own shade of red, so a column number drawn in the heading can be traced to
    // its row: 80 is row 8, 170 is row 17.
    for (std::size_t i = 0; i < 18; ++i) table.rows[i].text_colour = {static_cast<std::uint8_t>(i * 10), 0, 0};
    table.column_words = {0, 147, 178, 209, 240, 271};
    table.width = 500;
    table.page = 7;
    EXPECT_TRUE(view.handle_event(d, ev::ScrollPage{0, 1}));
    // The first click moves from page 7 to 8, the second is held at the maximum, and both return
    // true.
    EXPECT_TRUE(view.handle_event(d, ev::ScrollPage{0, 1}));
    EXPECT_EQ(table.page, 8u);  // 18 - 10
    const auto canvas = render(d, view);
    // Numbers 9 .. 18 at x = 147 + 31 m, "9" 3 px further, in the colours of rows 8 .. 17.
    expect_list_probes(canvas, {{100 + 150, 52, rgba(80, 0, 0)}, {100 + 149, 52, kListGrey},
                           {100 + 178, 52, rgba(90, 0, 0)}, {100 + 426, 52, rgba(170, 0, 0)},
                           {100 + 0, 50, kLeftArrow}, {100 + 118, 50, kRightArrow}, {100 + 20, 57, kYellowTrack},
                           {100 + 60, 57, kYellowTrack}, {164, 50, kYellowThumb}, {217, 57, kCap}, {163, 50, kListGrey}});
    // h = min(21, 280 / 18) = 15. Row 11 (y = 20 + 11 × 15 = 185) gets the box in cell 4 (start 240).
    expect_list_probes(canvas, {{100 + 240, 50 + 185, rgba(0, 0, 200)}, {100 + 269, 50 + 198, rgba(0, 0, 200)},
                           {100 + 270, 50 + 185, kListGrey}, {100 + 269, 50 + 199, kListGrey},
                           // Other rows' cells stay black text; cell 0 keeps the row colour.
                           {100 + 240, 50 + 170, kListBlack}, {100 + 0, 50 + 170, rgba(100, 0, 0)}});
    const auto targets = view.targets(d, classic_geometry());
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[1], (InteractionTarget{ev::ScrollPage{0, 0}, {100, 50, 120, 70}}));
    // In ScrollPage the number 1 means forward, the right arrow, whereas in ScrollRows it means
    // up.
    EXPECT_EQ(targets[2], (InteractionTarget{ev::ScrollPage{0, 1}, {218, 50, 238, 70}}));
}

TEST_F(Lists, GridCellsAlignInTheirSpans) {
    const auto d = table_dialog({0, 0, 300, 100});
    View view = View::make(d, 1);
    auto& table = table_of(view);
    table.rows = list_table_rows(1, "A\tA\tA");
    // The marker fills a box of 20 × 14 px at the row's left edge; the first column starts at 30
    // so that its letter stands clear of it.
    table.rows[0].marker = 1;
    table.rows[0].marker_colour = {0, 200, 0};
    // Left with pad 2 (drawn at start + 4), centred in 100 .. 140, right-aligned ending before 200.
    table.column_words = {30, 0x4000 | 100 | (40u << 16), 0x8000 | 160 | (40u << 16)};
    table.width = 300;
    const auto canvas = render(d, view);
    // Centred: free = 139 - 3 - 100 = 36, x = 118; right: free = 199 - 3 - 160 = 36, x = 196.
    expect_list_probes(canvas, {{34, 0, kListBlack}, {33, 0, kListGrey}, {118, 0, kListBlack}, {117, 0, kListGrey}, {120, 0, kListBlack},
                           {121, 0, kListGrey}, {196, 0, kListBlack}, {198, 0, kListBlack}, {199, 0, kListGrey},
                           {0, 0, rgba(0, 200, 0)}, {19, 13, rgba(0, 200, 0)}, {20, 0, kListGrey}, {0, 14, kListGrey}});
}

TEST_F(Lists, ChartDrawsTwentyBarsCutBeforeItsEnd) {
    const auto d = table_dialog({0, 0, 200, 300});
    View view = View::make(d, 1);
    auto& table = table_of(view);
    table.layout = widget::BarChart{};
    table.rows = list_table_rows(25, "");
    // There is one value per row. 1000 is far wider than the table and makes the bars run into the
    // cut, while the single 50 shows a bar at its true length.
    table.bar_values.assign(25, {1000, Rgb{255, 0, 0}});
    table.bar_values[1].first = 50;
    table.title = "A";
    const auto canvas = render(d, view);
    // b = min(40, (300 - 0 - 20 - 15) / 20) = 13, pitch 14; x axis at 14 × 20 + 9 = 289.
    const std::uint32_t bar = rgba(220, 124, 124);
    // Bar i starts at y = 10 + 14 × i, so bar 1 is at 24 and bar 19, the last one drawn, covers
    // 276 to 288. Rows 20 to 24 have values but no bar, as the grey pixel below the axis shows.
    expect_list_probes(canvas, {{4, 10, bar}, {187, 10, bar}, {188, 10, kListGrey}, {3, 10, kListBlack}, {4, 23, kListGrey},
                           {53, 24, bar}, {54, 24, kListGrey},  // a bar of 50 ends at 54
                           {50, 276, bar}, {50, 288, bar}, {50, 289, kListBlack}, {50, 290, kListGrey},
                           {12, 0, kListBlack}, {15, 0, kListGrey},                        // the title
                           {3, 0, kListBlack}, {2, 2, kListBlack}, {4, 2, kListBlack}, {198, 289, kListBlack}, {199, 289, kListGrey},  // axes and tips
                           {3, 295, kListBlack}, {3, 296, kListGrey}, {28, 295, kListGrey}});  // tick count 0: one tick at 3
}

TEST_F(Lists, ChartPrimitivesAndTicks) {
    const auto d = table_dialog({0, 0, 116, 100});
    View view = View::make(d, 1);
    auto& table = table_of(view);
    table.layout = widget::BarChart{};
    table.tick_count = 4;  // s = (116 - 16) / 4 = 25
    // The rectangle of width 0 must draw nothing. The two kinds of line differ only in the last
    // point: LineWithEnd paints x = 65, Line stops at 64.
    table.primitives = {widget::chart::FilledRect{50, 20, 10, 5, Rgb{0, 0, 255}},
                        widget::chart::FilledRect{70, 20, 0, 5, Rgb{255, 0, 0}},
                        widget::chart::LineWithEnd{60, 40, 65, 40, Rgb{0, 255, 0}},
                        widget::chart::Line{60, 45, 65, 45, Rgb{0, 255, 0}}};
    const auto canvas = render(d, view);
    // No rows: n = 1, a = 0, the x axis at 9.
    expect_list_probes(canvas, {{50, 20, rgba(0, 0, 255)}, {59, 24, rgba(0, 0, 255)}, {60, 20, kListGrey}, {70, 20, kListGrey},
                           {65, 40, rgba(0, 255, 0)}, {64, 45, rgba(0, 255, 0)}, {65, 45, kListGrey},
                           {28, 15, kListBlack}, {53, 15, kListBlack}, {103, 15, kListBlack}, {29, 15, kListGrey}});
}

TEST_F(Lists, ScrolledChartHasItsBarAtTheRightEdge) {
    const auto d = table_dialog({0, 0, 200, 300});
    View view = View::make(d, 1);
    auto& table = table_of(view);
    // The 4 is the largest first row. It does not come from the row count: the chart has only 3
    // rows, yet it offers scroll targets and stops at 4 after six clicks.
    table.layout = widget::ScrolledBarChart{4};
    table.rows = list_table_rows(3, "");
    auto targets = view.targets(d, classic_geometry());
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[1].region, (RectF{180, 0, 200, 20}));
    EXPECT_EQ(targets[2].region, (RectF{180, 280, 200, 300}));
    for (int k = 0; k < 6; ++k) view.handle_event(d, ev::ScrollRows{0, 0});
    EXPECT_EQ(table.first_row, 4u);
    // Track 20 .. 280: at the maximum the 20-px thumb starts at 20 + 244 and ends 4 px past.
    const auto canvas = render(d, view);
    // The thumb covers 264 to 283 and so enters the lower square, which starts at 280. The arrow
    // centred in that square begins at y = 286 and stays visible below it.
    expect_list_probes(canvas, {{180, 264, kYellowThumb}, {180, 263, kListGrey}, {180, 283, kCap},
                           {185, 286, kDownArrow}});
}

// Builds its own installation and game, since the one shared by the suite has its font. For the
// same reason it cannot use render, which draws with the shared game.
TEST_F(Lists, NoFontNoTableButTheListKeepsItsArrows) {
    // Declared first and therefore destroyed last, so the directory still exists while the game
    // loaded from it is being destroyed.
    testkit::ScratchDir scratch;
    auto plan = lists_plan();
    std::erase_if(plan.main_archive, [](const auto& e) { return e.name == "MSSans8_Neu.bmp"; });
    testkit::write_game_installation(scratch.path(), plan);
    auto game = Game::load(scratch.path());
    ASSERT_TRUE(game);
    // The path names a file that this test does not create, so neither source offers a font. The
    // fonts have to be settled before the skin is loaded from the game.
    game->settle_classic_fonts(std::make_shared<const ClassicFonts>(fonts::load_classic_fonts(*game, scratch.path() / "none.fon")));
    const auto d = testkit::DialogBuilder().list({10, 10, 210, 150}).control(Kind::Table{}, {300, 10, 500, 300}).build();
    View view = View::make(d, 1);
    list_of(view).items = {"A"};
    list_of(view).selected = 0;
    auto& table = table_of(view, 1);
    table.layout = widget::BarChart{};
    ClassicSkin skin = ClassicSkin::load(*game, d, view, ClassicCanvas::filled(640, 480, kListGrey));
    const auto canvas = classic::render_frame(skin, d, view, false, 0.0f);
    // Without a font even the selected row's band is missing at (20, 10), and the chart has no
    // axis at 300 + 3. The list's scroll arrow needs only its bitmap and is still drawn.
    expect_list_probes(canvas, {{195, 16, kUpArrow}, {20, 10, kListGrey}, {303, 10, kListGrey}});
}

}  // namespace
}  // namespace qz
