/*
 * Renders generated dialogs into an in-memory canvas and compares single pixels with expected
 * colours. Render and KeyedPictures share one loaded game per suite, while the font fallback tests
 * build their own installation. The usual path is a DialogTemplate from the builder, a View made
 * from it and adjusted by hand, a ClassicSkin loaded for that pair, then classic::render_frame.
 * The skin is loaded after the view is set up, because the view decides which pictures are
 * fetched; a later change of picture needs load_pictures. Some tests also read click targets or
 * capture log lines.
 */
#include "qz_screens/classic/frame.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include <spdlog/sinks/ringbuffer_sink.h>

#include "qz_core/log.hpp"
#include "qz_screens/classic/fonts.hpp"
#include "qz_screens/classic/skin.hpp"
#include "qz_screens/controls/controls.hpp"
#include "qz_screens/host/game.hpp"
#include "loaded_game.hpp"
#include "support/dialog_builder.hpp"
#include "support/font_writer.hpp"
#include "support/game_installation.hpp"
#include "support/picture_writer.hpp"
#include "support/scratch.hpp"

namespace qz {
namespace {

using Kind = rch::ControlKind;
using testkit::filled_pixels;

// Grey is both the colour of background 500 and the fill of most hand-made canvases, so a grey
// probe means that nothing was drawn at that pixel.
constexpr std::uint32_t kGrey = rgba(200, 200, 200);
constexpr std::uint32_t kBlack = rgba(0, 0, 0);
constexpr std::uint32_t kRed = rgba(255, 0, 0);
constexpr std::uint32_t kGreen = rgba(0, 255, 0);
constexpr std::uint32_t kBlue = rgba(0, 0, 255);
constexpr std::uint32_t kYellow = rgba(255, 255, 0);
// Expected colour of clickable text under the mouse.
constexpr std::uint32_t kHover = rgba(176, 48, 0);
// Expected colour of the cross over a disabled target.
constexpr std::uint32_t kMark = rgba(220, 20, 20);

// Each picture is one flat colour that differs from its neighbours, so a single pixel tells which
// picture was drawn there.
testkit::GameInstallationPlan render_plan() {
    auto plan = testkit::small_game();
    // A graphic needs two entries that agree on the name: the number-to-name record and the
    // archive file holding the bytes. Adding both in one call keeps them from drifting apart.
    auto add = [&](std::uint16_t number, const std::string& name, const testkit::Pixels& pixels) {
        plan.graphics.push_back({number, name});
        plan.main_archive.push_back({name, testkit::bmp_file(pixels), false});
    };
    // The size matters: a dialog without its own rectangle takes its canvas size from this
    // picture, so probes on such a canvas must stay within 200 × 150.
    add(500, "Bilder/Hinter.bmp", filled_pixels(200, 150, 200, 200, 200));
    add(501, "Bilder/Knopf1.bmp", filled_pixels(20, 10, 255, 0, 0));
    add(502, "Bilder/Knopf2.bmp", filled_pixels(20, 10, 0, 255, 0));
    add(503, "Bilder/Bild.bmp", filled_pixels(16, 16, 0, 0, 255));
    add(504, "Bilder/Text.bmp", filled_pixels(20, 10, 255, 255, 0));
    // The two frames use different channels, so a half-and-half blend gives (100, 0, 100), a
    // colour neither frame has.
    add(1762, "Bilder/Anim1.bmp", filled_pixels(4, 4, 200, 0, 0));
    add(1763, "Bilder/Anim2.bmp", filled_pixels(4, 4, 0, 0, 200));
    return plan;
}

// The game is shared by the tests of this suite, so a test changes its own view, dialog and skin
// and leaves the game's files alone.
class Render : public testkit::LoadedGameSuite<render_plan> {
protected:
    // Background, clickable text, picture button, Static with picture and label, paint control,
    // text button, animation.
    static rch::DialogTemplate dialog() {
        // The order of the controls is relied on elsewhere: view_of() and the tests address them
        // by index, 0 for the clickable text up to 5 for the animation. Rectangles are left, top,
        // right, bottom with the last two exclusive, so {120, 10, 140, 20} holds exactly the 20 ×
        // 10 picture. The button text contains a backslash and an n, which the renderer turns into
        // a line break.
        return testkit::DialogBuilder()
            .background(500)
            .control(Kind::Text{}, {10, 10, 100, 30}, std::nullopt, "AB")
            .control(Kind::Button{501, 502}, {120, 10, 140, 20}, 1)
            .control(Kind::Static{}, {10, 50, 60, 100})
            .control(Kind::Paint{}, {100, 60, 140, 100})
            .control(Kind::PressButton{504, 504}, {150, 10, 170, 36}, std::nullopt, "A\\nB")
            .control(Kind::Anim{}, {150, 100, 160, 110})
            .build();
    }

    // Works only for templates with the layout of dialog(), since the results of as<>() are
    // dereferenced unchecked: another kind at one of these indices would give a null pointer.
    static View view_of(const rch::DialogTemplate& d, std::uint16_t number = 77) {
        View view = View::make(d, number);
        view.states[0].as<widget::Text>()->clickable = true;
        auto& shown = *view.states[2].as<widget::Static>();
        shown.picture = Picture{source::Graphic{503}, std::nullopt, false};
        shown.label = std::vector<std::string>{"AB"};
        shown.label_at = {10, 90};
        // The fill is x, y, width and height relative to the control. It runs from -5 to 15 on
        // both axes; the part below 0 is cut, which leaves 15 × 15 pixels, from (100, 60) to (114,
        // 74) on the canvas.
        view.states[3].as<widget::Paint>()->fills.push_back({-5, -5, 20, 20, {0, 128, 0, 255}});
        auto& anim = *view.states[5].as<widget::Anim>();
        anim.frames = {1762, 1763};
        anim.playing = true;
        return view;
    }

    // A fresh skin is loaded for every call, so a test may change the view between two calls
    // without topping up pictures. The false argument leaves the edit caret out, and blend is the
    // share of the next animation frame.
    static ClassicCanvas render(const rch::DialogTemplate& d, const View& view, float blend = 0.0f) {
        ClassicSkin skin = ClassicSkin::load(*game_, d, view, classic::dialog_canvas(*game_, d));
        return classic::render_frame(skin, d, view, false, blend);
    }
};

struct RenderProbe {
    std::uint32_t x, y, colour;
};

// Uses EXPECT, so one wrong pixel doesn't hide the others, and prints the coordinates because the
// failing line alone would not tell which probe it was.
void expect_render_probes(const ClassicCanvas& canvas, const std::vector<RenderProbe>& probes) {
    for (const auto& p : probes) {
        EXPECT_EQ(canvas.at(p.x, p.y), p.colour) << "at (" << p.x << ", " << p.y << ")";
    }
}

TEST_F(Render, GeneratedDialogDrawsEveryControlInItsPlace) {
    const auto d = dialog();
    const ClassicCanvas canvas = render(d, view_of(d));
    // The size checks are fatal because the probes that follow address pixels by coordinate and
    // make sense only on a canvas of this size.
    ASSERT_EQ(canvas.width, 200u);
    ASSERT_EQ(canvas.height, 150u);
    // Edges are tested in pairs, the last pixel inside and the first one outside. For the picture
    // button that is 139 red and 140 grey, which catches a shift or a wrong size by one pixel.
    expect_render_probes(canvas, {
                              {0, 0, kGrey},
                              // Text "AB": two bars of 3 columns, the font's 13 rows.
                              {10, 10, kBlack}, {12, 22, kBlack}, {13, 10, kBlack}, {16, 10, kGrey}, {10, 23, kGrey},
                              // Picture button, normal picture.
                              {120, 10, kRed}, {139, 19, kRed}, {140, 10, kGrey},
                              // Static picture, then its label box (black edge, white inside, text).
                              {11, 51, kBlue}, {25, 65, kBlue}, {26, 51, kGrey}, {12, 83, kBlack}, {13, 84, rgba(255, 255, 255)}, {14, 84, kBlack},
                              {20, 84, rgba(255, 255, 255)}, {21, 84, kBlack}, {20, 97, kGrey},
                              // Paint fill cut at the control's edges.
                              {100, 60, rgba(0, 128, 0)}, {114, 74, rgba(0, 128, 0)}, {99, 60, kGrey},
                              {115, 74, kGrey}, {100, 75, kGrey},
                              // Text button without press: lines only, no picture.
                              {150, 10, kGrey},
                              // Animation, first frame.
                              {150, 100, rgba(200, 0, 0)}, {153, 103, rgba(200, 0, 0)}, {154, 103, kGrey},
                          });
}

TEST_F(Render, TextButtonLinesAreCentredAndShowThePictureOnlyWhilePressed) {
    const auto d = dialog();
    View view = view_of(d);
    // Two lines of 3 px in a 20×26 button: x = 150 + 10 - 1, y = 10 + (26 - 26) / 2 and + 13.
    ClassicCanvas canvas = render(d, view);
    // Probe (161, 35) is the last pixel of the second line: the glyph covers columns 159 to 161,
    // and the line covers rows 23 to 35, directly above the button's exclusive bottom of 36.
    expect_render_probes(canvas, {{159, 10, kBlack}, {161, 35, kBlack}, {158, 10, kGrey}, {162, 10, kGrey}});
    // 4 is the text button's index in dialog(). Its picture now fills the button's corner, and the
    // text is still drawn over it.
    view.pressed = ev::Click{4};
    canvas = render(d, view);
    expect_render_probes(canvas, {{150, 10, kYellow}, {159, 10, kBlack}});
    // Pressing the other button takes the yellow picture away again. The picture button itself
    // stays red, since a press without hover does not switch its picture.
    view.pressed = ev::Click{1};
    canvas = render(d, view);
    expect_render_probes(canvas, {{150, 10, kGrey}, {120, 10, kRed}});
}

// The steps build on one view and the flags pile up, so their order is part of the test.
TEST_F(Render, HoverChangesTextColourAndButtonPicture) {
    const auto d = dialog();
    View view = view_of(d);
    view.hovered = ev::ControlClick{0};
    expect_render_probes(render(d, view), {{10, 10, kHover}, {120, 10, kRed}});
    // The mouse is still over the text here. With these two flags and a colour of its own, the
    // text shows (1, 2, 3) instead of the hover colour.
    view.states[0].as<widget::Text>()->keep_colour = true;
    view.states[0].as<widget::Text>()->own_colour = true;
    view.states[0].as<widget::Text>()->colour = {1, 2, 3};
    expect_render_probes(render(d, view), {{10, 10, rgba(1, 2, 3)}});
    // Hover moves from the text to the picture button, which switches from 501 (red) to 502
    // (green).
    view.hovered = ev::Click{1};
    expect_render_probes(render(d, view), {{120, 10, kGreen}});
    // An inactive button ignores the hover that is still set and goes back to its normal picture.
    view.states[1].as<widget::Button>()->inactive = true;
    expect_render_probes(render(d, view), {{120, 10, kRed}});
    // Still hovered and still inactive: the hover does not count for an inactive button, so one
    // shown only when hovered vanishes and the background appears.
    view.states[1].as<widget::Button>()->only_when_hovered = true;
    expect_render_probes(render(d, view), {{120, 10, kGrey}});
}

TEST_F(Render, OverlayDialogsShowHoverOnlyWhileTheButtonIsAlsoPressed) {
    const auto d = dialog();
    // The dialog number passed to View::make is the only difference from the other tests' view, so
    // it alone brings about the different hover rule.
    View view = view_of(d, 381);
    view.hovered = ev::Click{1};
    expect_render_probes(render(d, view), {{120, 10, kRed}});
    // The hover from the step before is still set; the green picture needs both together.
    view.pressed = ev::Click{1};
    expect_render_probes(render(d, view), {{120, 10, kGreen}});
}

TEST_F(Render, DisabledTargetsAreCrossedOutCornerToCorner) {
    const auto d = dialog();
    View view = view_of(d);
    view.disabled = {ev::Click{1}};
    // Three corners and a pixel near the middle lie on the two diagonals. (130, 10), halfway along
    // the top edge, lies on neither and stays red, so the button is crossed out and not painted
    // over.
    expect_render_probes(render(d, view), {{120, 10, kMark}, {139, 19, kMark}, {139, 10, kMark}, {130, 10, kRed}, {129, 15, kMark}});
}

TEST_F(Render, HiddenControlsAreNotDrawnAndHaveNoTargets) {
    const auto d = dialog();
    View view = view_of(d);
    // Hiding is a property of the view's state; the template still contains the control. Drawing
    // and target lookup must both respect it, or an invisible button could still be clicked.
    view.states[1].hidden = true;
    expect_render_probes(render(d, view), {{120, 10, kGrey}});
    for (const auto& target : view.targets(d, classic_geometry())) EXPECT_NE(target.key, TargetKey{ev::Click{1}});
}

TEST_F(Render, AnimationCrossFadesWhilePlaying) {
    const auto d = dialog();
    View view = view_of(d);
    // Halfway between (200, 0, 0) and (0, 0, 200) is (100, 0, 100).
    expect_render_probes(render(d, view, 0.5f), {{150, 100, rgba(100, 0, 100)}});
    // A stopped animation ignores the blend value and shows its first frame unmixed.
    view.states[5].as<widget::Anim>()->playing = false;
    expect_render_probes(render(d, view, 0.5f), {{150, 100, rgba(200, 0, 0)}});
}

TEST_F(Render, RestTipBoxSitsAboveTheAnchor) {
    const auto d = dialog();
    View view = view_of(d);
    view.states[1].as<widget::Button>()->tip = "AB";
    // The values are the visible flag, the control's index and the part within it. The box is 15
    // rows high with 2 free rows below it, so its top is 10 - 17 = -7. Rows -7 to -1 fall off the
    // canvas, which is why the probes start at row 0; row 7 is the bottom edge and row 8 is
    // background again.
    view.rest_tip = {true, 1, 0};
    // Anchor (120, 10), text 6 px, line height 13: box (120, -7) 12 × 15, fill (121, -6) 10 × 13.
    expect_render_probes(render(d, view), {{120, 7, kBlack}, {131, 0, kBlack}, {121, 0, rgba(255, 255, 225)},
                                    {123, 0, kBlack}, {121, 6, rgba(255, 255, 225)}, {120, 8, kGrey}});
}

TEST_F(Render, ShadesAndLinesFollowTheOrderOfTheFrame) {
    const auto d = dialog();
    View view = view_of(d);
    // A shade is x, y, width, height and opacity: 255 covers the background with black, 0 leaves
    // it as it was.
    view.shades = {{0, 140, 10, 10, 255}, {10, 140, 10, 10, 0}};
    // A line is two end points and a colour. The first runs over bare background; the second
    // starts at x = 130 inside the picture button, so at (131, 15) line and button compete for the
    // same pixel.
    view.lines = {{110, 5, 145, 5, 0, 0, 255}, {130, 15, 145, 15, 0, 0, 255}};
    auto canvas = render(d, view);
    expect_render_probes(canvas, {{0, 140, kBlack}, {10, 140, kGrey}, {110, 5, kBlue}, {131, 15, kRed}});
    // The flag moves the lines from below the controls to above them, so the contested pixel turns
    // from red to blue.
    view.lines_on_top = true;
    canvas = render(d, view);
    expect_render_probes(canvas, {{131, 15, kBlue}});
}

TEST_F(Render, DraggedPictureStaysClearOfTheBottomRows) {
    auto d = testkit::DialogBuilder().background(500).control(Kind::Static{}, {10, 10, 110, 70}).build();
    View view = View::make(d, 1);
    // An overlay pairs a control's index with a graphic number. It gives control 0 the picture
    // that is dragged.
    view.overlays = {{0, 503}};
    // The drag holds the element, the current mouse position and the point where it was grabbed.
    // The grab was 10 px inside the control on both axes, so the picture would go to (700 - 10,
    // 460 - 10) = (690, 450) before it is held back.
    view.drag = Drag{element::Control{0}, {700, 460}, {20, 20}};
    // The canvas is made by hand because the dialog's own one is just 200 × 150, and the limits at
    // the right and bottom need the full 640 × 480.
    ClassicSkin skin = ClassicSkin::load(*game_, d, view, ClassicCanvas::filled(640, 480, kGrey));
    const auto canvas = classic::render_frame(skin, d, view, false, 0.0f);
    // 16×16 picture: x = min(640 - 16, 690) = 624, y = min(447 - 16, 450) = 431.
    expect_render_probes(canvas, {{624, 431, kBlue}, {639, 446, kBlue}, {623, 431, kGrey}, {624, 447, kGrey}});
}

TEST_F(Render, DraggedPictureCarriesTheControlsLabelCentredOnIt) {
    // A 20 px wide text control dragged by its picture (16 × 16 blue) from (15, 15) to (100, 50).
    auto d = testkit::DialogBuilder().background(500).control(Kind::Text{}, {10, 10, 30, 26}, std::nullopt, "AB").build();
    View view = View::make(d, 1);
    view.overlays = {{0, 503}};
    // The grab point is 5 px inside the control, so the picture lands at (100 - 5, 50 - 5) = (95,
    // 45). The label is centred on the control's width of 20, not the picture's 16; the latter
    // would put it at 100 instead of 102, which the blue probe at 101 rules out.
    view.drag = Drag{element::Control{0}, {100, 50}, {15, 15}};
    const auto canvas = render(d, view);
    // The picture at (95, 45); "AB" (6 px) at 95 + 20 / 2 - 3 = 102 on the picture's top row.
    expect_render_probes(canvas, {{95, 45, kBlue}, {110, 60, kBlue}, {111, 45, kGrey}, {101, 45, kBlue}, {102, 45, kBlack},
                           {107, 57, kBlack}, {108, 45, kBlue}, {102, 58, kBlue}, {102, 44, kGrey}});
}

TEST_F(Render, ImageControlDrawsItsPictureAndALabelBesideIt) {
    auto d = testkit::DialogBuilder().background(500).control(Kind::Image{}, {0, 0, 10, 10}).build();
    View view = View::make(d, 1);
    // The position, picture and text colour come from the view's content. The text lies over the
    // picture, so it covers columns 38 to 40 and rows 43 to 55 in red, with blue on either side.
    view.states[0].as<widget::Image>()->content = widget::ImageLabel{"A", {30, 40}, 503, {255, 0, 0}};
    const auto canvas = render(d, view);
    // The picture at its own place, not the control's; "A" (3 px) at 30 - 1 + 9, 40 + (20 - 13) / 2.
    expect_render_probes(canvas, {{0, 0, kGrey}, {30, 40, kBlue}, {45, 55, kBlue}, {46, 40, kGrey}, {29, 40, kGrey},
                           {37, 43, kBlue}, {38, 43, kRed}, {40, 55, kRed}, {41, 43, kBlue}, {38, 42, kBlue}});
}

TEST_F(Render, FaderKnobSitsAtItsValuesShareOfTheTravel) {
    // Knob 501: 20 × 10 red.
    auto d = testkit::DialogBuilder()
                 .background(500)
                 .control(Kind::Fader{501, false}, {10, 10, 110, 30})
                 .control(Kind::Fader{501, true}, {150, 10, 170, 110})
                 .build();
    // The flag in the template selects the direction: false slides across, true slides down. Both
    // faders use the same knob picture.
    View view = View::make(d, 1);
    auto& across = *view.states[0].as<widget::Fader>();
    // The travel is the control's length less the knob's, 100 - 20 = 80. With 2 of 3 the exact
    // place is 53.33, so this case also shows that the fraction is dropped.
    across.max = 3;
    across.value = 2;
    auto& down = *view.states[1].as<widget::Fader>();
    // Downwards the knob's height counts, so the travel is 100 - 10 = 90.
    down.max = 10;
    down.value = 3;
    const auto canvas = render(d, view);
    // Across: floor(2 × 80 / 3) = 53 from the left, centred in the height: (63, 15).
    // Down: floor(3 × 90 / 10) = 27 from the top, at the left edge: (150, 37).
    expect_render_probes(canvas, {{63, 15, kRed}, {82, 24, kRed}, {62, 15, kGrey}, {83, 15, kGrey}, {63, 14, kGrey},
                           {63, 25, kGrey}, {150, 37, kRed}, {169, 46, kRed}, {150, 36, kGrey}, {150, 47, kGrey}});
}

TEST_F(Render, RestTipOverABarPartStartsAtThePartAndStaysOnTheCanvas) {
    // Parts given corner by corner in either order; nothing of the bar itself is in this game.
    auto d = testkit::DialogBuilder()
                 .background(500)
                 .control(Kind::Bar{{{{{20, 14}, {0, 4}}}, {{{70, 24}, {90, 4}}}}}, {100, 60, 190, 90})
                 .build();
    View view = View::make(d, 1);
    // Labels pair with parts by index. At 3 px a letter they are 3 and 30 px wide, and the box
    // adds 6 px, which gives widths of 9 and 36.
    view.states[0].as<widget::Bar>()->labels = {"A", "AAAAAAAAAA"};
    const std::uint32_t fill = rgba(255, 255, 225);

    // Part 0 at (100, 64): box (100, 47) 9 × 15, text at (103, 48).
    view.rest_tip = {true, 0, 0};
    // The corners (20, 14) and (0, 4) are sorted first, so the part's top left is (0, 4), or (100,
    // 64) with the control's origin added. The box again ends 2 rows above it: 64 - 17 = 47.
    expect_render_probes(render(d, view), {{100, 47, kBlack}, {108, 61, kBlack}, {99, 47, kGrey}, {109, 47, kGrey},
                                    {100, 46, kGrey}, {101, 48, fill}, {103, 48, kBlack}, {106, 48, fill}});
    // Part 1 at (170, 64): a box 36 wide would pass the 200 px canvas, so it moves left to 164.
    view.rest_tip = {true, 0, 1};
    // Sorting (70, 24) and (90, 4) gives a left edge of 70 and a top of 4. From 170 the box would
    // end at 206; moved to 164 it ends exactly at the canvas width of 200, so column 199 is its
    // black edge.
    expect_render_probes(render(d, view), {{164, 47, kBlack}, {199, 47, kBlack}, {163, 47, kGrey}, {165, 48, fill},
                                    {167, 48, kBlack}, {196, 48, kBlack}, {197, 48, fill}, {164, 61, kBlack}});
    // A part past the labels shows no tip.
    view.rest_tip = {true, 0, 2};
    // Both earlier box positions are probed, so a tip falling back to another part's label would
    // be noticed.
    expect_render_probes(render(d, view), {{164, 47, kGrey}, {100, 47, kGrey}});
}

TEST_F(Render, AHiddenComboBoxDrawsNeitherItsBoxNorItsOpenList) {
    auto d = testkit::DialogBuilder().background(500).combo({20, 20, 120, 40}).build();
    View view = View::make(d, 1);
    auto& combo = *view.states[0].as<widget::Combo>();
    combo.items = {"A", "B"};
    combo.selected = 0;
    // The open list extends below the control's own rectangle, which ends at row 40, so hiding the
    // control has to suppress the list as well as the box.
    combo.open = true;
    const std::uint32_t list = rgba(220, 216, 225);
    // Open: the list below the box, black at its left edge, the selected row's band, the next row
    // on the list's own colour, and the selected item in the box.
    const std::uint32_t band = rgba(176, 176, 176);
    expect_render_probes(render(d, view), {{20, 45, kBlack}, {21, 45, band}, {100, 60, list}, {22, 27, kBlack}});
    // open, items and selected stay set, so hiding alone must remove the list, the band and the
    // text.
    view.states[0].hidden = true;
    expect_render_probes(render(d, view), {{20, 45, kGrey}, {21, 45, kGrey}, {100, 60, kGrey}, {22, 27, kGrey}});
}

TEST_F(Render, DialogWithItsOwnRectangleIsCutAndFramed) {
    auto small = testkit::DialogBuilder().background(500).frame({0, 0, 100, 60}).build();
    auto canvas = classic::dialog_canvas(*game_, small);
    ASSERT_EQ(canvas.width, 100u);
    ASSERT_EQ(canvas.height, 60u);
    // The black frame takes two pixels at the left and top (0 and 1) and at the right (98 and 99)
    // and lies inside the 100 × 60 canvas, so it covers part of the background.
    expect_render_probes(canvas, {{0, 0, kBlack}, {1, 1, kBlack}, {2, 2, kGrey}, {98, 57, kBlack}, {97, 57, kGrey}, {50, 59, kBlack}});
    // This rectangle is 300 × 200, larger than the 200 × 150 background. Right of column 199 and
    // below row 149 there is no picture, and the canvas is black there.
    auto large = testkit::DialogBuilder().background(500).frame({20, 20, 320, 220}).build();
    canvas = classic::dialog_canvas(*game_, large);
    ASSERT_EQ(canvas.width, 300u);
    expect_render_probes(canvas, {{150, 100, kGrey}, {250, 100, kBlack}, {150, 170, kBlack}});
    auto plain = testkit::DialogBuilder().background(500).build();
    // Without a rectangle of its own the dialog takes the size of its background picture.
    EXPECT_EQ(classic::dialog_canvas(*game_, plain).width, 200u);
}

TEST_F(Render, MissingBackgroundGivesAPlainCanvas) {
    auto d = testkit::DialogBuilder().background(9999).build();
    // No graphic has this number in the plan. The call must still return a usable canvas, filled
    // with one colour at full screen size.
    const auto canvas = classic::dialog_canvas(*game_, d);
    EXPECT_EQ(canvas.width, 640u);
    EXPECT_EQ(canvas.height, 480u);
    EXPECT_EQ(canvas.at(320, 240), rgba(224, 222, 226));
}

// Pictures two pixels wide: black, then red.
testkit::Pixels black_then_red() { return {2, 1, {0, 0, 0, 255, 255, 0, 0, 255}}; }

// The same two pixels are stored as a numbered graphic, a .bmp skin bitmap and a .tga skin bitmap,
// so a different alpha later can come only from how each one is loaded.
testkit::GameInstallationPlan keyed_plan() {
    auto plan = testkit::small_game();
    plan.graphics.push_back({600, "Bilder/Schwarz.bmp"});
    plan.main_archive.push_back({"Bilder/Schwarz.bmp", testkit::bmp_file(black_then_red()), false});
    plan.main_archive.push_back({"Pfeile/PfeilO1.bmp", testkit::bmp_file(black_then_red()), false});
    plan.main_archive.push_back({"CheckHacken.tga", testkit::tga_file(black_then_red()), false});
    return plan;
}

class KeyedPictures : public testkit::LoadedGameSuite<keyed_plan> {
protected:
    // The alpha of a picture's black pixel and of its red one.
    static std::pair<int, int> alphas(const RgbaImage* picture) {
        // Two RGBA pixels take 8 bytes, and the alphas are bytes 3 and 7. A missing or too short
        // picture gives -1, which no real alpha equals, so the comparison fails instead of reading
        // out of bounds.
        if (!picture || picture->pixels.size() < 8) return {-1, -1};
        return {picture->pixels[3], picture->pixels[7]};
    }
    // An animation (whose frames want black clear) and a press button (whose pictures keep it)
    // both showing graphic 600, in the given order.
    static rch::DialogTemplate both(bool animation_first) {
        // The order of the control() calls is the order in which the controls ask for graphic 600;
        // that is the one thing the two variants differ in.
        testkit::DialogBuilder builder;
        if (animation_first) builder.control(Kind::Anim{}, {0, 0, 2, 1});
        builder.control(Kind::PressButton{600, 600}, {0, 0, 2, 1});
        if (!animation_first) builder.control(Kind::Anim{}, {0, 0, 2, 1});
        return builder.build();
    }
    static View view_of(const rch::DialogTemplate& d) {
        View view = View::make(d, 1);
        for (auto& state : view.states) {
            // The animation is at index 0 or 1 depending on the variant, so it is found by its
            // type: as<>() gives null for the button, which is skipped.
            if (auto* anim = state.as<widget::Anim>()) anim->frames = {600};
        }
        return view;
    }
};

TEST_F(KeyedPictures, TheFirstRequestDecidesWhetherAPicturesBlackIsTransparent) {
    const auto keyed_first = both(true), plain_first = both(false);
    // A skin keeps one form of a graphic for each number, so both controls share whatever the
    // first one asked for: here black with alpha 0, in the next skin black with alpha 255.
    ClassicSkin keyed = ClassicSkin::load(*game_, keyed_first, view_of(keyed_first), ClassicCanvas::filled(4, 4, kGrey));
    EXPECT_EQ(alphas(keyed.picture(600)), std::pair(0, 255));
    ClassicSkin plain = ClassicSkin::load(*game_, plain_first, view_of(plain_first), ClassicCanvas::filled(4, 4, kGrey));
    EXPECT_EQ(alphas(plain.picture(600)), std::pair(255, 255));

    // Topping up keeps what the first request made, whichever way a later one asks.
    const auto only_animation = testkit::DialogBuilder().control(Kind::Anim{}, {0, 0, 2, 1}).build();
    // The plain skin now meets a dialog with just the animation, which would want black clear. The
    // picture is already there and stays opaque; the keyed skin gets the opposite check next.
    classic::load_pictures(plain, *game_, only_animation, view_of(only_animation));
    EXPECT_EQ(alphas(plain.picture(600)), std::pair(255, 255));
    const auto only_button = testkit::DialogBuilder().control(Kind::PressButton{600, 600}, {0, 0, 2, 1}).build();
    classic::load_pictures(keyed, *game_, only_button, View::make(only_button, 1));
    EXPECT_EQ(alphas(keyed.picture(600)), std::pair(0, 255));
    // A graphic no control asks for is not loaded.
    EXPECT_EQ(keyed.picture(1762), nullptr);

    // Skin bitmaps: a .bmp loses its black, a .tga keeps its own alpha.
    EXPECT_EQ(alphas(keyed.bitmap("Pfeile/PfeilO1.bmp")), std::pair(0, 255));
    EXPECT_EQ(alphas(keyed.bitmap("CheckHacken.tga")), std::pair(255, 255));
    EXPECT_EQ(alphas(keyed.bitmap("ScrGelbV.tga")), std::pair(128, 128));
}

// A picture button whose picture the installation lacks stands in as a one-pixel black frame
// with the control's text centred in it (else it could not be found), and the missing picture is
// warned about once however often the dialog is entered and drawn.
TEST_F(Render, APictureButtonWithoutItsPictureIsAFrameWithItsTextAndWarnsOnce) {
    // Graphic 777 is used by no other test here. That matters because the warning comes once, and
    // an earlier request could have used it up.
    const auto d = testkit::DialogBuilder().control(Kind::Button{777, 777}, {10, 10, 50, 30}, 1, "AB").build();
    const View view = View::make(d, 1);
    // Room for the skin bitmaps the small installation lacks, warned about on every load.
    auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256);
    // The logger is shared, so the sink is taken off again after the frames. pop_back() removes
    // the last sink, so nothing else may add one in between, and no early return may skip the
    // removal.
    logger("qz_screens::classic")->sinks().push_back(sink);
    std::optional<ClassicCanvas> canvas;
    // Every pass makes a new skin and tops it up, so a count of one needs a memory of reported
    // pictures that outlives a skin.
    for (int k = 0; k < 3; ++k) {
        ClassicSkin skin = ClassicSkin::load(*game_, d, view, ClassicCanvas::filled(80, 40, kGrey));
        classic::load_pictures(skin, *game_, d, view);  // topped up as on a later frame
        canvas = classic::render_frame(skin, d, view, false, 0.0f);
    }
    logger("qz_screens::classic")->sinks().pop_back();
    const auto lines = sink->last_formatted();
    // Exactly one is expected: none would mean a silent failure, more than one that a pass
    // repeated the warning.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("graphic 777: ") != std::string::npos; }),
              1);
    // The frame's corners and edges, the inside left as it was; "AB" (two glyphs of 3 × 13) at
    // x = 10 + 40 / 2 − 3 and y = 10 + (20 − 13) / 2.
    expect_render_probes(*canvas, {{10, 10, kBlack}, {49, 10, kBlack}, {10, 29, kBlack}, {49, 29, kBlack},
                                   {30, 10, kBlack}, {10, 20, kBlack}, {50, 20, kGrey}, {30, 30, kGrey},
                                   {12, 12, kGrey}, {27, 13, kBlack}, {32, 25, kBlack}, {26, 13, kGrey},
                                   {33, 13, kGrey}, {27, 26, kGrey}});
}

// Graphic 0 in a drawing overlay or as a picture control's source names no picture either: it is
// not looked up and gives no warning.
TEST_F(Render, GraphicZeroInAnOverlayOrAPictureControlIsNotLookedUp) {
    const auto d = testkit::DialogBuilder().control(Kind::Static{}, {10, 10, 30, 30}).build();
    View view = View::make(d, 1);
    // Graphic 0 is given in both places, as the control's own picture and, in the overlay that
    // follows, for the same control.
    view.states[0].as<widget::Static>()->picture = Picture{source::Graphic{0}, std::nullopt, false};
    view.overlays.push_back({0, 0});
    auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
    logger("qz_screens::classic")->sinks().push_back(sink);
    // Loading and drawing both happen while the sink is attached, so a lookup at either stage
    // would show up.
    ClassicSkin skin = ClassicSkin::load(*game_, d, view, ClassicCanvas::filled(40, 40, kGrey));
    const auto canvas = classic::render_frame(skin, d, view, false, 0.0f);
    logger("qz_screens::classic")->sinks().pop_back();
    for (const std::string& line : sink->last_formatted()) {
        // The picture may be named in a log line in either of two ways, so both spellings are
        // searched for.
        EXPECT_EQ(line.find("graphic 0"), std::string::npos) << line;
        EXPECT_EQ(line.find("Graphic(0)"), std::string::npos) << line;
    }
    expect_render_probes(canvas, {{10, 10, kGrey}, {29, 29, kGrey}});
}

// Graphic 0 names no picture: a picture button, an image or an animation frame of 0 is drawn as
// nothing and not looked up, so it gives no warning.
TEST_F(Render, GraphicZeroShowsNothingAndIsNotLookedUp) {
    const auto d = testkit::DialogBuilder()
                       .control(Kind::Button{0, 0}, {10, 10, 30, 20}, 1)
                       .control(Kind::PressButton{0, 0}, {40, 10, 60, 20})
                       .control(Kind::Anim{}, {70, 10, 74, 14})
                       .build();
    View view = View::make(d, 1);
    // The empty frame stands before a real one, to show that it is skipped without ending the
    // list.
    view.states[2].as<widget::Anim>()->frames = {0, 1762};
    for (std::size_t i = 0; i < d.controls.size(); ++i) {
        // Checks the list of wanted pictures itself, before a skin is involved. States and
        // controls have the same order, so one index serves both.
        for (const std::uint16_t id : controls::pictures(view.states[i], d.controls[i]).ids) EXPECT_NE(id, 0) << i;
    }
    auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(32);
    logger("qz_screens::classic")->sinks().push_back(sink);
    ClassicSkin skin = ClassicSkin::load(*game_, d, view, ClassicCanvas::filled(80, 30, kGrey));
    const auto canvas = classic::render_frame(skin, d, view, false, 0.0f);
    logger("qz_screens::classic")->sinks().pop_back();
    for (const std::string& line : sink->last_formatted()) EXPECT_EQ(line.find("graphic 0"), std::string::npos) << line;
    // (29, 19) is the button's bottom right corner. It would be black if graphic 0 were treated
    // like a missing picture, which gets a frame; here nothing at all is drawn.
    expect_render_probes(canvas, {{15, 15, kGrey}, {29, 19, kGrey}});
    EXPECT_NE(skin.picture(1762), nullptr);  // the animation's other frame is there
}

TEST_F(Render, RenderedPicturesFollowTheStaticControls) {
    auto d = testkit::DialogBuilder().control(Kind::Static{}, {0, 0, 20, 20}).build();
    View view = View::make(d, 1);
    const Picture a{source::Graphic{503}, std::nullopt, false};
    // The part restricts the picture to 4 × 4 pixels of the 20 × 10 graphic, so a width of 4
    // proves that the cut piece was stored and not the whole.
    const Picture b{source::Graphic{501}, PicturePart{0, 0, 4, 4}, false};
    view.set_picture_at(0, a);
    ClassicSkin skin = ClassicSkin::load(*game_, d, view, ClassicCanvas::filled(10, 10, kGrey));
    EXPECT_NE(skin.rendered_picture(a), nullptr);
    view.set_picture_at(0, b);
    // load_pictures brings the rendered pictures in line with the view: it makes the new one and
    // drops the one no control shows any more, so a pointer to an old one must not be kept across
    // this call.
    classic::load_pictures(skin, *game_, d, view);
    EXPECT_EQ(skin.rendered_picture(a), nullptr);
    ASSERT_NE(skin.rendered_picture(b), nullptr);
    EXPECT_EQ(skin.rendered_picture(b)->width, 4u);
    // A picture that cannot be made is kept as one clear pixel, not tried again.
    const Picture missing{source::Graphic{9999}, std::nullopt, false};
    view.set_picture_at(0, missing);
    classic::load_pictures(skin, *game_, d, view);
    ASSERT_NE(skin.rendered_picture(missing), nullptr);
    // One RGBA pixel with alpha 0 draws as nothing, so callers get a valid picture and need no
    // special case.
    EXPECT_EQ(skin.rendered_picture(missing)->pixels, (std::vector<std::uint8_t>{0, 0, 0, 0}));
}

TEST_F(Render, StaticLabelNearTheRightEdgeMovesLeft) {
    auto d = testkit::DialogBuilder().control(Kind::Static{}, {380, 50, 470, 120}).build();
    View view = View::make(d, 1);
    auto& shown = *view.states[0].as<widget::Static>();
    shown.label = std::vector<std::string>{"AAAAAAAAAA"};  // 30 px
    // A label's box starts 2 px right of this point and is 4 px wider than its text, so it would
    // run from 442 to 476, past the control's right edge at 470. It starts at 417 instead. The
    // canvas is 640 wide, so its edge is not what moves the label.
    shown.label_at = {440, 100};
    ClassicSkin skin = ClassicSkin::load(*game_, d, view, ClassicCanvas::filled(640, 480, kGrey));
    const auto canvas = classic::render_frame(skin, d, view, false, 0.0f);
    // L = 415, R = 449, T = 68: black x in [417, 451), y in [93, 107).
    expect_render_probes(canvas, {{417, 93, kBlack}, {450, 106, kBlack}, {416, 93, kGrey}, {417, 92, kGrey}, {417, 107, kGrey}});
}

TEST_F(Render, BottomAnchoredStaticAndMasks) {
    auto d = testkit::DialogBuilder().control(Kind::Static{}, {0, 0, 40, 200}).build();
    View view = View::make(d, 1);
    auto& shown = *view.states[0].as<widget::Static>();
    shown.picture = Picture{source::Graphic{503}, std::nullopt, false};
    // The 16 px high picture stands on the control's bottom edge: 200 - 16 = 184 is its first row.
    shown.bottom_anchored = true;
    // A mask is left, top, right, bottom with exclusive ends. It keeps the picture off columns 0
    // to 3, where the canvas shows through, and column 4 is blue again.
    shown.masks = {{0, 184, 4, 200}};
    ClassicSkin skin = ClassicSkin::load(*game_, d, view, ClassicCanvas::filled(40, 200, kGrey));
    const auto canvas = classic::render_frame(skin, d, view, false, 0.0f);
    expect_render_probes(canvas, {{5, 184, kBlue}, {5, 183, kGrey}, {3, 190, kGrey}, {4, 190, kBlue}});
}

TEST_F(Render, TextWrapsAlignsAndIsCutAtTheControl) {
    auto d = testkit::DialogBuilder()
                 .control(Kind::Text{}, {0, 0, 10, 40}, std::nullopt, "A A A")
                 .control(Kind::Text{}, {20, 0, 30, 13}, std::nullopt, "AAAAA")
                 .control(Kind::Text{}, {40, 0, 60, 13}, std::nullopt, "A")
                 .build();
    // 2 aligns right and 1 centres; the first control keeps its default and starts at the left
    // edge. The second text has no space to break at, so it stays on one line and loses its left
    // part at the control's edge.
    d.controls[1].align = 2;
    d.controls[2].align = 1;
    View view = View::make(d, 1);
    ClassicSkin skin = ClassicSkin::load(*game_, d, view, ClassicCanvas::filled(80, 40, kGrey));
    const auto canvas = classic::render_frame(skin, d, view, false, 0.0f);
    // "A A" (9 px: "A A A" would be 15) then "A" on the second line; right-aligned 15 px from 15,
    // cut at 20; centred at 40 + 10 - 1.
    expect_render_probes(canvas, {{0, 0, kBlack}, {3, 0, kGrey}, {6, 0, kBlack}, {8, 0, kBlack}, {9, 0, kGrey}, {0, 13, kBlack}, {3, 13, kGrey},
                           {19, 0, kGrey}, {20, 0, kBlack}, {29, 0, kBlack}, {30, 0, kGrey},
                           {48, 0, kGrey}, {49, 0, kBlack}, {51, 0, kBlack}, {52, 0, kGrey}});
}

TEST_F(Render, EditFieldDrawsTextAndCaret) {
    auto d = testkit::DialogBuilder().control(Kind::Edit{20}, {0, 0, 30, 14}, std::nullopt, "AB").build();
    View view = View::make(d, 1);
    // Names the control that has the focus by its index.
    view.focus = 0;
    ClassicSkin skin = ClassicSkin::load(*game_, d, view, ClassicCanvas::filled(40, 20, kGrey));
    // The fourth argument shows the caret. It is one pixel wide and stands directly after the
    // text, at 2 × 3 = 6.
    auto canvas = classic::render_frame(skin, d, view, true, 0.0f);
    expect_render_probes(canvas, {{0, 0, kBlack}, {6, 0, kBlack}, {6, 12, kBlack}, {7, 0, kGrey}});
    // Same skin and view with the caret off, as in the dark phase of blinking: column 6 is
    // background again.
    canvas = classic::render_frame(skin, d, view, false, 0.0f);
    expect_render_probes(canvas, {{6, 0, kGrey}});
}

TEST_F(Render, PopupListDrawsItsBoxAndOffersItsNonBlankRows) {
    auto d = testkit::DialogBuilder().popup_list().build();
    View view = View::make(d, 1);
    auto& popup = *view.states[0].as<widget::PopupList>();
    // Without items and a position the list is closed and offers nothing to click.
    EXPECT_TRUE(view.targets(d, classic_geometry()).empty());
    // The blank row takes up its space but gives no target. The rows keep their numbers, so "B" is
    // item 2 although it is the second target, and it starts at 20 + 2 × 16 = 52.
    popup.items = {"A", "  ", "B"};
    popup.position = std::pair{10.0f, 20.0f};
    ClassicSkin skin = ClassicSkin::load(*game_, d, view, ClassicCanvas::filled(200, 100, kGrey));
    const auto canvas = classic::render_frame(skin, d, view, false, 0.0f);
    expect_render_probes(canvas, {{10, 20, kBlack}, {11, 21, rgba(225, 216, 220)}, {130, 22, rgba(125, 125, 125)},
                           {12, 21, kBlack}});
    const auto targets = view.targets(d, classic_geometry());
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[1].key, TargetKey(ev::Item{0, 2}));
    EXPECT_EQ(targets[1].region, (RectF{10, 52, 130, 68}));
}

TEST_F(Render, TabTextDrawsFieldsAtItsStops) {
    // The separator is a backslash followed by a t, as written in the resource text. That gives
    // three fields for two stops, at 0 and 20.
    auto d = testkit::DialogBuilder().tab_text("A\\tB\tC\\tA", {{255, 0, 0}, {255, 0, 20}}).build();
    View view = View::make(d, 1);
    ClassicSkin skin = ClassicSkin::load(*game_, d, view, ClassicCanvas::filled(100, 20, kGrey));
    const auto canvas = classic::render_frame(skin, d, view, false, 0.0f);
    // A real tab character does not separate: "B\tC" is the second field, the third is not drawn.
    expect_render_probes(canvas, {{0, 2, kBlack}, {20, 2, kBlack}, {0, 1, kGrey}});
}

// ---- fonts

struct FontFallback : ::testing::Test {
    testkit::ScratchDir scratch;
    std::optional<Game> game;
    void load(bool without_first) {
        auto plan = testkit::small_game();
        // Taking the first font's strip out of the archive forces the search for a substitute.
        if (without_first) std::erase_if(plan.main_archive, [](const auto& e) { return e.name == "MSSans8_Neu.bmp"; });
        // The installation goes into a subdirectory, so a font file written directly into the
        // scratch directory lies outside the game.
        testkit::write_game_installation(scratch.path() / "game", plan);
        auto loaded = Game::load(scratch.path() / "game");
        ASSERT_TRUE(loaded) << loaded.error().message;
        game.emplace(std::move(*loaded));
    }
};

TEST_F(FontFallback, SixEntriesWithBoldVariants) {
    load(false);
    // The file doesn't exist, so the fonts checked here can come only from the installation.
    const auto fonts = fonts::load_classic_fonts(*game, scratch.path() / "none.fon");
    for (const auto& entry : fonts.entries) ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(fonts.by_index(3)->line_height, 18u);
    // An index beyond the six entries gives the first font.
    EXPECT_EQ(fonts.by_index(7), fonts.first());
    EXPECT_NE(fonts.entries[0]->bold, nullptr);
    EXPECT_EQ(fonts.entries[5]->bold, nullptr);
    EXPECT_EQ(fonts.entries[0]->text_width("A", true), 4u);  // the bold strip's bars are 4 wide
}

TEST_F(FontFallback, FirstFontComesFromTheSystemFontFile) {
    load(true);
    // The file holds a single font 13 rows high, which is how it is recognised in the first entry.
    const auto fon = scratch.write("sserife.fon", testkit::fon_file({testkit::bar_font(13)}));
    const auto fonts = fonts::load_classic_fonts(*game, fon);
    ASSERT_TRUE(fonts.entries[0]);
    EXPECT_FALSE(fonts.entries[1]);
    EXPECT_EQ(fonts.entries[0]->line_height, 13u);
    EXPECT_EQ(fonts.by_index(1), fonts.first());
}

TEST_F(FontFallback, WithoutAnyFirstFontNoTextIsDrawnButPicturesAre) {
    load(true);
    auto fonts = fonts::load_classic_fonts(*game, scratch.path() / "none.fon");
    EXPECT_FALSE(fonts.entries[0]);
    // With the first font gone there is nothing to fall back on, so callers must expect null here.
    // Other indices can still have a font.
    EXPECT_EQ(fonts.by_index(1), nullptr);
    EXPECT_NE(fonts.by_index(2), nullptr);
    // Done before the skin is loaded, so that drawing uses this set and the result does not depend
    // on the fonts of the machine. The set is moved from, so the checks on it have to come first.
    game->settle_classic_fonts(std::make_shared<const ClassicFonts>(std::move(fonts)));
    auto d = testkit::DialogBuilder().control(Kind::Text{}, {0, 0, 20, 14}, std::nullopt, "AB").build();
    View view = View::make(d, 1);
    ClassicSkin skin = ClassicSkin::load(*game, d, view, ClassicCanvas::filled(20, 20, kGrey));
    // With a font, the first bar of "AB" would make this pixel black.
    EXPECT_EQ(classic::render_frame(skin, d, view, false, 0.0f).at(0, 0), kGrey);
}

TEST(DrawFields, StopsFormatsAndLimits) {
    testkit::Picture strip = testkit::bar_strip(14, 13, 3);
    auto font = BitmapFont::from_strip(strip.view(), 14, 13, 0, 2, false);
    ASSERT_TRUE(font);
    // Lists the black columns of the top row. One row is enough, as the bars of the strip run over
    // the full height.
    auto ink_columns = [](const ClassicCanvas& c) {
        std::vector<std::uint32_t> xs;
        for (std::uint32_t x = 0; x < c.width; ++x) if (c.at(x, 0) == kBlack) xs.push_back(x);
        return xs;
    };
    // Fields beyond the tab stops are not drawn.
    ClassicCanvas canvas = ClassicCanvas::filled(200, 13, kGrey);
    // There are three fields but two stops, so the third "A" has no place to start and is left
    // out.
    fonts::draw_fields(*font, canvas, 0, 0, fonts::split("A\tA\tA", '\t'), {0, 100}, {}, kBlack, 200, 0);
    EXPECT_EQ(ink_columns(canvas), (std::vector<std::uint32_t>{0, 1, 2, 100, 101, 102}));
    // Centred in the column 20..120 (width 0 = the column): 20 + 50 - 1.
    canvas = ClassicCanvas::filled(200, 13, kGrey);
    // A format is an alignment and a width. Width 0 takes the whole column from 20 to 120, so the
    // 3 px bar starts at 69.
    fonts::draw_fields(*font, canvas, 0, 0, {"A"}, {20, 120}, {{1, 0.0f}}, kBlack, 200, 0);
    EXPECT_EQ(ink_columns(canvas), (std::vector<std::uint32_t>{69, 70, 71}));
    // Right-aligned in a width of 10 ends at 10, past a limit of 5.
    canvas = ClassicCanvas::filled(200, 13, kGrey);
    // The text is 6 px wide and ends at 10, so it starts at 4. The limit of 5 applies to fields
    // without a format and does not cut this one.
    fonts::draw_fields(*font, canvas, 0, 0, {"AA"}, {0}, {{2, 10.0f}}, kBlack, 5, 0);
    EXPECT_EQ(ink_columns(canvas), (std::vector<std::uint32_t>{4, 5, 6, 7, 8, 9}));
    // Unformatted fields stop before the next stop less the gap.
    canvas = ClassicCanvas::filled(200, 13, kGrey);
    // The last argument is the gap. The first field must end at 5 - 1 = 4, so of the 6 px of "AA"
    // columns 0 to 3 remain; column 4 stays free and the second field starts at 5.
    fonts::draw_fields(*font, canvas, 0, 0, {"AA", "A"}, {0, 5}, {}, kBlack, 200, 1);
    EXPECT_EQ(ink_columns(canvas), (std::vector<std::uint32_t>{0, 1, 2, 3, 5, 6, 7}));
}

TEST(DrawFields, ComboOfOneColumnDrawsOnlyTheFirstField) {
    testkit::Picture strip = testkit::bar_strip(14, 13, 3);
    auto font = BitmapFont::from_strip(strip.view(), 14, 13, 0, 2, false);
    ASSERT_TRUE(font);
    rch::DialogControl combo;
    // The payload has a single column while the text has two fields, so the second has no column
    // to go to.
    combo.kind.payload = Kind::Combo{{{255, 0, 0}}, 100, 0};
    ClassicCanvas canvas = ClassicCanvas::filled(100, 13, kGrey);
    fonts::draw_combo_text(*font, canvas, combo, 0, 0, 2, "A\tA", 100, kBlack);
    EXPECT_EQ(canvas.at(2, 0), kBlack);
    EXPECT_EQ(canvas.at(5, 0), kGrey);
    // Checks the whole rest of the row, since a second field drawn by mistake could turn up at any
    // column.
    for (std::uint32_t x = 5; x < 100; ++x) EXPECT_EQ(canvas.at(x, 0), kGrey) << x;
}

}  // namespace
}  // namespace qz
