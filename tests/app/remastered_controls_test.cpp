// The controls of the remastered look and how they follow the view: step buttons and their
// chevrons, the easing, lists with their rows, icons and thumb, edit fields, option colours,
// sliders, pictures, flags and mascots, bars and tips. Each is built into a world of its own with
// a fixed layout (canvas x = classic x · 2.25 + 240) and driven by the per-widget parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <spdlog/sinks/ringbuffer_sink.h>

#include "app/remastered/builder.hpp"
#include "app/remastered/parts.hpp"
#include "app/remastered/widgets.hpp"
#include "engine/log.hpp"
#include "engine/ui/node.hpp"
#include "engine/ui/text.hpp"
#include "qz_screens/controls/slider.hpp"
#include "qz_screens/host/game.hpp"
#include "support/game_installation.hpp"
#include "support/picture_writer.hpp"
#include "support/scratch.hpp"

namespace brenlow_3_1::remastered {
namespace controls_probe {
namespace {

namespace ui = engine::ui;
using Kind = qz::rch::ControlKind;
using dialog::layout::Layout;

// sRGB 0..255 and alpha of a colour, for comparing with the figures of the look.
void expect_colour(engine::Color c, float r, float g, float b, float a = 1.0f) {
    // The channels run from 0 to 1 and are scaled to the 0..255 figures before comparing. The
    // tolerance is a hundredth of one step, so a blended figure such as 238.2 is told apart from
    // the whole number beside it; the alpha stays in 0..1.
    EXPECT_NEAR(c.r * 255.0f, r, 0.01f);
    EXPECT_NEAR(c.g * 255.0f, g, 0.01f);
    EXPECT_NEAR(c.b * 255.0f, b, 0.01f);
    EXPECT_NEAR(c.a, a, 0.0001f);
}

// `rect` holds corners, not a size: {100, 100, 300, 240} is 200 wide and 140 high in classic
// units. Only the rectangle and the payload are set, so a test that needs an id or a text sets it
// on the result.
qz::rch::DialogControl probe_control(qz::rch::Rect rect, Kind::Payload payload) {
    qz::rch::DialogControl c;
    c.kind.payload = std::move(payload);
    c.rect = rect;
    return c;
}

// A small installation with the pictures the controls take: an animation frame of 40 × 30
// (3100), and the five bar strips (1130 to 1133 and 2510) 640 pixels wide, each of its own colour.
const qz::Game& probe_game() {
    // Built on the first call and shared by the later ones, since writing and loading an
    // installation for each test would be wasteful. The folder is a static of the lambda and is
    // complete before `game` is, so at exit the game is destroyed first and the folder after it.
    static const std::optional<qz::Game> game = [] {
        static qz::testkit::ScratchDir dir;
        qz::testkit::GameInstallationPlan plan = qz::testkit::small_game();
        // The small game's own entries are dropped by name and its graphics table is emptied
        // below, so the only graphic numbers left are the ones added here. Tests rely on this when
        // they use numbers such as 3997 to 3999 as missing pictures.
        std::erase_if(plan.main_archive, [](const auto& entry) { return entry.name == "Bilder/Leiste.BMP"; });
        std::erase_if(plan.second_archive, [](const auto& entry) { return entry.name == "Bilder/Knopf.png"; });
        std::erase_if(plan.main_archive, [](const auto& entry) { return entry.name == "Bilder/Hintergrund.bmp"; });
        plan.graphics.clear();
        // The second figure is used for both red and green while blue stays at 40, so the red of
        // one pixel is enough to tell which strip a picture was cut from. The bar test does just
        // that.
        const std::pair<std::uint16_t, std::uint8_t> strips[] = {{1130, 10}, {1131, 60}, {1132, 110}, {2510, 160}, {1133, 210}};
        for (const auto& [id, shade] : strips) {
            const std::string name = "Bilder/Leiste" + std::to_string(id) + ".bmp";
            plan.graphics.push_back({id, name});
            plan.main_archive.push_back({name, qz::testkit::bmp_file(qz::testkit::filled_pixels(640, 20, shade, shade, 40, 255)), false});
        }
        // Graphic 3100 serves as the animation frame and as the tip cards' icon; the tests derive
        // their expected sizes from its 40 × 30 pixels, so changing it changes those figures too.
        plan.graphics.push_back({3100, "Bilder/Fahne.bmp"});
        plan.main_archive.push_back({"Bilder/Fahne.bmp", qz::testkit::bmp_file(qz::testkit::pattern_pixels(40, 30, 5)), false});
        qz::testkit::write_game_installation(dir.path(), plan);
        auto loaded = qz::Game::load(dir.path());
        EXPECT_TRUE(loaded) << (loaded ? "" : loaded.error().message);
        return loaded ? std::optional<qz::Game>(std::move(*loaded)) : std::nullopt;
    }();
    return *game;
}

// One dialog's controls built into a world, with the view they were built from.
struct ControlsRig {
    // The world has to stay above `root`, because members are initialised in the order of their
    // declaration and `root` is spawned from it.
    engine::World world;
    engine::Entity root = world.spawn();
    qz::rch::DialogTemplate dialog_template;
    qz::View view;
    Layout layout;  // fixed: x · 2.25 + 240
    // The handles are bare numbers with no font loaded behind them. They only let a test see which
    // of the two a text was given: 11 for the first, 12 for the bold one.
    UiFonts fonts{engine::Handle<engine::Font>{11}, engine::Handle<engine::Font>{12}};
    const qz::Game* game = nullptr;
    std::optional<Build> build;

    // The controls go into the template before the view is made from it, and the tests then
    // address the state of control i as `view.states[i]`. `no_game` is static because the rig
    // keeps only a pointer, which must outlive the constructor; it serves tests whose controls
    // need no pictures.
    explicit ControlsRig(std::vector<qz::rch::DialogControl> controls, const qz::Game* with_game = nullptr) {
        static const qz::Game no_game{"/nonexistent", {}, nullptr, {}, {}};
        game = with_game != nullptr ? with_game : &no_game;
        dialog_template.controls = std::move(controls);
        view = qz::View::make(dialog_template, 9);
        world.insert(root, Root{});
    }
    // The builder is made on first use, so a test can still change `layout` or the view's states
    // after constructing the rig and before building. Later calls return the same builder, which
    // lets its `list_nodes` count run on over several lists.
    Build& builder() {
        if (!build) build.emplace(world, root, dialog_template, view, layout, *game, fonts);
        return *build;
    }
    const ui::Node& node(engine::Entity e) { return *world.get<ui::Node>(e); }
    // An entity without a visibility component counts as shown. Only the entity itself is looked
    // at, so a child of a hidden parent can still be reported as shown.
    bool shown(engine::Entity e) {
        const auto* v = world.get<ui::Visibility>(e);
        return v == nullptr || *v != ui::Visibility::Hidden;
    }
    // The state is dereferenced unchecked: control i must have been made with a list payload.
    qz::widget::List& list(std::size_t i) { return *view.states[i].as<qz::widget::List>(); }
    // The tests read entry k as the k-th row from the top, so they depend on the order in which
    // the world returns the slots.
    std::vector<engine::Entity> slots() { return world.with<Slot>(); }
};

// ---- step buttons ----

TEST(StepButtons, TheRightChevronsSoftEdge) {
    const engine::Image right = chevron_image(StepGlyph::Right);
    ASSERT_EQ(right.width, 64u);
    // Four bytes per pixel, alpha last, rows from the top: (47, 32) is pixel 32 · 64 + 47 = 2095,
    // whose alpha is byte 8383.
    const auto alpha = [&](std::uint32_t x, std::uint32_t y) { return right.pixels[(y * 64 + x) * 4 + 3]; };
    EXPECT_EQ(alpha(44, 32), 255);
    // The partial value between 255 at column 44 and 0 at column 48 is the soft edge itself; a
    // hard-edged stroke would jump from one to the other.
    EXPECT_EQ(alpha(47, 32), 118);
    EXPECT_EQ(alpha(48, 32), 0);
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(right.pixels[0], 255);  // white everywhere, the alpha draws the strokes
    // The other chevrons are the same strokes turned: the up chevron's apex is at (32, 20).
    const engine::Image up = chevron_image(StepGlyph::Up);
    // The right apex is tested 12 pixels right of the centre, at (44, 32), so a quarter turn puts
    // it 12 above, at (32, 20). The point at (32, 40) lies between the arms and must stay clear,
    // which a chevron turned the wrong way or filled in would fail.
    EXPECT_EQ(up.pixels[(20 * 64 + 32) * 4 + 3], 255);
    EXPECT_EQ(up.pixels[(40 * 64 + 32) * 4 + 3], 0);
}

// The circle's diameter is the rectangle's shorter side, and the circle is centred along the
// longer one. For 40 × 60 at (100, 100) that gives 40 across, with its top at 100 + (60 − 40) / 2
// = 110.
TEST(StepButtons, CircleGlyphAndBarsFollowTheRectangle) {
    ControlsRig rig({});
    struct Case {
        // The rectangle is already in canvas units here, unlike the rectangles of the dialog
        // controls.
        qz::RectF rect;
        StepGlyph glyph;
        float side, left, top, glyph_side, bar;
    };
    // The glyph takes 0.42 of the circle: 40 gives 16.8 and 20 gives 8.4. A bar is a fourteenth of
    // the circle but not thinner than 2, so 40 gives about 2.86 while 20 would give 1.43 and is
    // raised to 2. A bar of 0 in this table marks a chevron, which is a picture and has no bar.
    const Case cases[] = {
        {{100, 100, 140, 160}, StepGlyph::Up, 40, 100, 110, 16.8f, 0},
        {{100, 100, 140, 160}, StepGlyph::Plus, 40, 100, 110, 16.8f, 40.0f / 14.0f},
        {{0, 0, 20, 20}, StepGlyph::Minus, 20, 0, 0, 8.4f, 2.0f},
    };
    for (const Case& c : cases) {
        const engine::Entity button = spawn_scroll_part(rig.world, rig.root, qz::ev::Click{1}, c.rect, c.glyph);
        const ui::Node& n = rig.node(button);
        EXPECT_FLOAT_EQ(n.width.value, c.side);
        EXPECT_FLOAT_EQ(n.height.value, c.side);
        EXPECT_FLOAT_EQ(n.left.value, c.left);
        EXPECT_FLOAT_EQ(n.top.value, c.top);
        // A radius this large is beyond half of any side, so the rounding makes a circle whatever
        // the button's size and needs no update when it changes.
        EXPECT_EQ(rig.world.get<ui::CornerRadius>(button)->top_left, FLT_MAX);
        const auto marks = rig.world.children(button);
        // A plus is made of two crossing bars; a minus is one bar and a chevron one picture. Only
        // the first mark is measured below, so for a plus that has to be the horizontal bar.
        ASSERT_EQ(marks.size(), c.glyph == StepGlyph::Plus ? 2u : 1u);
        const ui::Node& mark = rig.node(marks[0]);
        EXPECT_NEAR(mark.width.value, c.glyph_side, 1e-4);
        if (c.bar > 0) {
            EXPECT_NEAR(mark.height.value, c.bar, 1e-4);
            expect_colour(rig.world.get<ui::BackgroundColor>(marks[0])->color, 31, 31, 36);
        } else {
            EXPECT_TRUE(rig.world.has<ui::UiImage>(marks[0]));
        }
    }
}

// ---- easing ----

TEST(Easing, ThereInTwentySevenFramesAndBackAlike) {
    // One step covers a fixed share of the remaining way, 0.20811 at 60 frames a second, which
    // equals 1 − e^(−14/60). From 0 towards 1 the first step therefore lands on the factor itself.
    const float f = easing_factor(1.0f / 60.0f);
    float v = ease(0.0f, 1.0f, f);
    EXPECT_NEAR(v, 0.20811f, 1e-5);
    int frame = 1;
    while (v != 1.0f && frame < 100) v = ease(v, 1.0f, f), ++frame;
    // Shares of the remaining way alone would only creep up on the target, so the easing has to
    // jump the last bit. About 0.79189^26 = 0.0023 is left after 26 steps and 0.0018 after 27, so
    // the count of 27 pins the jump to a remainder near 0.002. The limit of 100 ends the loop if
    // the target is never met.
    EXPECT_EQ(frame, 27);
    frame = 0;
    while (v != 0.0f && frame < 100) v = ease(v, 0.0f, f), ++frame;
    EXPECT_EQ(frame, 27);
    EXPECT_EQ(v, 0.0f);
}

TEST(Easing, AHoveredStepButtonTurnsGoldenAndBack) {
    ControlsRig rig({});
    // The button carries its target as a key, and it eases towards the hovered look while the
    // view's hovered target equals that key.
    const engine::Entity button = spawn_scroll_part(rig.world, rig.root, qz::ev::ScrollRows{0, 1}, {0, 0, 30, 30}, StepGlyph::Up);
    const engine::Entity glyph = rig.world.children(button).at(0);
    const float f = easing_factor(1.0f / 60.0f);
    rig.view.hovered = qz::ev::ScrollRows{0, 1};
    // One frame short of the 27 that a full ease takes, so the hover value must still be below 1.
    // The next step lands on 1 exactly, which is why the colours after it can be compared with the
    // pure hover figures.
    for (int i = 0; i < 26; ++i) ease_push_buttons_by(rig.world, rig.view, f);
    EXPECT_LT(rig.world.get<Push>(button)->hover, 1.0f);
    ease_push_buttons_by(rig.world, rig.view, f);
    expect_colour(rig.world.get<ui::BackgroundColor>(button)->color, 255, 227, 138);
    expect_colour(rig.world.get<ui::BorderColor>(button)->color, 211, 84, 0);
    expect_colour(rig.world.get<ui::UiImage>(glyph)->tint, 211, 84, 0);
    // This key differs from the button's in its second number only, so the button must compare the
    // whole key; matching on the first number would keep it golden.
    rig.view.hovered = qz::ev::ScrollRows{0, 0};  // another target
    for (int i = 0; i < 27; ++i) ease_push_buttons_by(rig.world, rig.view, f);
    expect_colour(rig.world.get<ui::BackgroundColor>(button)->color, 255, 255, 255, 0.74f);
    expect_colour(rig.world.get<ui::BorderColor>(button)->color, 90, 90, 98, 0.4f);
}

// ---- lists ----

TEST(Lists, RowsByTheRowHeightByte) {
    // The list is 140 classic units high. A byte of 0 falls back to rows of 14, which are 31.5 on
    // the canvas and fit 10 times; a byte of 20 gives rows of 45, which fit 7 times.
    for (const auto& [byte, rows, height] : {std::tuple{0, 10u, 31.5f}, std::tuple{20, 7u, 45.0f}}) {
        Kind::List kind;
        kind.row_height = static_cast<std::uint8_t>(byte);
        ControlsRig rig({probe_control({100, 100, 300, 240}, kind)});
        // Three items are fewer than the rows in either case: the number of slots comes from the
        // rectangle and the row height, not from the items, so that empty rows exist too.
        rig.list(0).items.assign(3, "x");
        build_list(rig.builder(), 0);
        const auto slots = rig.slots();
        ASSERT_EQ(slots.size(), rows) << "byte " << byte;
        EXPECT_FLOAT_EQ(rig.node(slots[0]).height.value, height);
        EXPECT_FLOAT_EQ(rig.node(slots[1]).top.value - rig.node(slots[0]).top.value, height);
        // The first row starts one classic unit below the list's top edge, at 101 rather than 100,
        // which makes 227.25 on the canvas.
        EXPECT_FLOAT_EQ(rig.node(slots[0]).top.value, 101.0f * 2.25f);
    }
}

// The default row height gives this list 10 rows. The item counts 5, 11 and 10 cover a list that
// fits, one that is a single item too long and one that just fits, where the bar must go away
// again.
TEST(Lists, TheScrollBarShowsOnlyWhenTheItemsDoNotFit) {
    ControlsRig rig({probe_control({100, 100, 300, 240}, Kind::List{})});
    rig.list(0).items.assign(5, "x");
    build_list(rig.builder(), 0);
    const float full = 200.0f * 2.25f;
    const auto widths = [&] {
        std::vector<float> w;
        for (const engine::Entity e : rig.slots()) w.push_back(rig.node(e).width.value);
        return w;
    };
    const auto parts_shown = [&] {
        std::vector<bool> shown;
        for (const engine::Entity e : rig.world.with<ScrollPart>()) shown.push_back(rig.shown(e));
        return shown;
    };
    // The parts of the scroll bar are built even when the items fit and are merely hidden, so that
    // a list growing later needs no new entities.
    ASSERT_EQ(rig.world.with<ScrollPart>().size(), 4u);  // track, thumb, two arrows
    EXPECT_EQ(widths(), std::vector<float>(10, full));
    EXPECT_EQ(parts_shown(), std::vector<bool>(4, false));
    rig.list(0).items.assign(11, "x");
    // Changing the items does not touch the nodes; this call has to follow for the row widths and
    // the bar to catch up. With the bar shown each row gives up 42 canvas units: 450 becomes 408.
    sync_list_widths(rig.world, rig.view, rig.layout, rig.dialog_template);
    EXPECT_EQ(widths(), std::vector<float>(10, full - 42.0f));
    EXPECT_EQ(parts_shown(), std::vector<bool>(4, true));
    rig.list(0).items.assign(10, "x");
    sync_list_widths(rig.world, rig.view, rig.layout, rig.dialog_template);
    EXPECT_EQ(widths(), std::vector<float>(10, full));
    EXPECT_EQ(parts_shown(), std::vector<bool>(4, false));
}

// Each distinct x among the rows' pictures makes one column, and each slot gets a cell for every
// column. Here x = 4 occurs in two rows and x = 30 in one, so there are two columns even for the
// row that has no icon.
TEST(Lists, IconColumnsAndIconsMatchedExactly) {
    ControlsRig rig({probe_control({100, 100, 300, 240}, Kind::List{})});
    auto& list = rig.list(0);
    list.items = {"a", "b", "c"};
    list.row_pictures = {{{4.0f, 7}}, {{4.0f, 8}, {30.0f, 7}}, {}};
    build_list(rig.builder(), 0);
    const auto slots = rig.slots();
    const Slot& first = *rig.world.get<Slot>(slots[0]);
    ASSERT_EQ(first.icons.size(), 2u);
    EXPECT_EQ(first.icons[0].first, 4.0f);
    EXPECT_EQ(first.icons[1].first, 30.0f);
    // A column's offset within its row is its x scaled to the canvas plus an inset of 12, so 30
    // gives 79.5.
    EXPECT_FLOAT_EQ(rig.node(first.icons[1].second).left.value, 30.0f * 2.25f + 12.0f);

    ListIcons icons;
    // The numbers on the left are the graphics that the rows name; the handles are made up, and a
    // cell's image id of 70 or 80 shows which graphic it was given.
    icons.pictures = {{7, ImageHandle{70}}, {8, ImageHandle{80}}};
    // Returns the image of one cell, or nothing when the cell is hidden. The visibility is asked
    // first, because a hidden cell may still hold the image of an earlier sync.
    const auto icon_of = [&](std::size_t row, std::size_t column) -> std::optional<std::uint64_t> {
        const engine::Entity e = rig.world.get<Slot>(slots[row])->icons[column].second;
        if (!rig.shown(e)) return std::nullopt;
        return rig.world.get<ui::UiImage>(e)->image.id;
    };
    sync_list_rows(rig.world, rig.view, &icons);
    EXPECT_EQ(icon_of(0, 0), 70u);
    EXPECT_EQ(icon_of(0, 1), std::nullopt);
    EXPECT_EQ(icon_of(1, 0), 80u);
    EXPECT_EQ(icon_of(1, 1), 70u);
    EXPECT_EQ(icon_of(2, 0), std::nullopt);
    // An icon a thousandth away from its column's x shows in none of the columns.
    list.row_pictures[1][0].first = 4.001f;
    sync_list_rows(rig.world, rig.view, &icons);
    // The row's second icon still matches its column, so a mismatch costs only the cell concerned
    // and not the whole row.
    EXPECT_EQ(icon_of(1, 0), std::nullopt);
    EXPECT_EQ(icon_of(1, 1), 70u);
    // A graphic without a picture hides its cell.
    icons.pictures.erase(7);
    sync_list_rows(rig.world, rig.view, &icons);
    EXPECT_EQ(icon_of(0, 0), std::nullopt);
}

// Rows are split at tabs into as many cells as there are tab stops. With three stops, a row with
// fewer fields leaves the remaining cells empty, and a row with five loses its last two.
TEST(Lists, RowColoursAndCellTexts) {
    ControlsRig rig({probe_control({100, 100, 300, 240}, Kind::List{})});
    auto& list = rig.list(0);
    list.items = {"Name\tVerein", "Zweiter", "Dritter\tmit\tmehr\tals\tdrei"};
    list.tab_stops = {0, 60, 120};
    // The colours run alongside the items: the entry for the third item gives it an ink of its
    // own, and an empty entry leaves the row with the usual ink.
    list.row_colours = {std::nullopt, std::nullopt, qz::Rgb{10, 200, 30}};
    list.selected = 0;
    build_list(rig.builder(), 0);
    const auto slots = rig.slots();
    const auto cells = [&](std::size_t row) {
        std::vector<std::string> texts;
        for (const engine::Entity e : rig.world.get<Slot>(slots[row])->cells) texts.push_back(rig.world.get<ui::Text>(e)->text);
        return texts;
    };
    const auto fill = [&](std::size_t row) { return rig.world.get<ui::BackgroundColor>(slots[row])->color; };
    const auto ink = [&](std::size_t row) {
        return rig.world.get<ui::Text>(rig.world.get<Slot>(slots[row])->cells[0])->color;
    };
    rig.view.hovered = qz::ev::Row{0, 0};  // selected and hovered: the selection wins
    sync_list_rows(rig.world, rig.view, nullptr);
    EXPECT_EQ(cells(0), (std::vector<std::string>{"Name", "Verein", ""}));
    EXPECT_EQ(cells(2), (std::vector<std::string>{"Dritter", "mit", "mehr"}));
    // The fourth slot has no item behind it, yet it keeps its three cells, emptied, and a
    // transparent fill.
    EXPECT_EQ(cells(3), (std::vector<std::string>{"", "", ""}));
    expect_colour(fill(0), 31, 31, 36);
    expect_colour(ink(0), 255, 255, 255);
    expect_colour(ink(2), 10, 200, 30);
    EXPECT_EQ(fill(3).a, 0.0f);

    // Moving the pointer to another row shows the two states side by side: the hovered row turns
    // golden while row 0 keeps the selection's fill.
    rig.view.hovered = qz::ev::Row{0, 1};
    sync_list_rows(rig.world, rig.view, nullptr);
    expect_colour(fill(1), 255, 227, 138, 0.55f);
    expect_colour(ink(1), 211, 84, 0);
    EXPECT_EQ(fill(0), kInk);
    // Scrolled by one: the slots show the items below, and the hover stays with the slot.
    list.first_row = 1;
    sync_list_rows(rig.world, rig.view, nullptr);
    EXPECT_EQ(cells(0)[0], "Zweiter");
    expect_colour(ink(1), 211, 84, 0);
    // The selection belongs to an item and the hover to a slot. Item 0 has scrolled out of view,
    // so slot 0, which now shows item 1, must lose the dark fill, whereas slot 1 is still under
    // the pointer.
    EXPECT_EQ(fill(0).a, 0.0f);
}

TEST(Lists, TheThumbsLengthAndPlace) {
    // Classic height 213.33 with rows of 20: 10 rows; the track is 480 − 80 = 400 long.
    Kind::List kind;
    kind.row_height = 20;
    // The bottom edge is chosen so that the height is exactly 480 on the canvas. Rows of 45 fit
    // 10.67 times into it and only whole rows count, hence 10.
    const auto c = probe_control({100, 100, 300, 100 + 480.0f / 2.25f}, kind);
    const Layout layout;
    // The track starts 40 below the top of the list, leaving room for the upper arrow; the other
    // 40 are taken off at the bottom.
    const float ts = 100 * 2.25f + 40;
    const auto [rect, rows] = list_thumb_rect(layout, c, 30, 0);
    EXPECT_EQ(rows, 10u);
    // The thumb covers the visible share of the items: 400 · 10 / 30 = 133.33.
    EXPECT_NEAR(rect[3] - rect[1], 133.333f, 1e-3);
    EXPECT_FLOAT_EQ(rect[1], ts);
    EXPECT_FLOAT_EQ(rect[0], 300 * 2.25f + 240 - 21);
    EXPECT_FLOAT_EQ(rect[2] - rect[0], 6.0f);
    // Row 20 is the last possible first row (30 − 10). The thumb then starts at 400 · 20 / 30 =
    // 266.67 and ends at 400, so it touches the lower end of the track.
    EXPECT_NEAR(list_thumb_rect(layout, c, 30, 20).first[1], ts + 266.667f, 1e-3);
    // With 1000 items the share would be 400 · 10 / 1000 = 4, too short to see or grab, so the
    // length is held at 28. Without items the thumb fills the whole track, and the zero count must
    // not end in a division by zero.
    EXPECT_NEAR(list_thumb_rect(layout, c, 1000, 0).first[3] - list_thumb_rect(layout, c, 1000, 0).first[1], 28.0f, 1e-4);
    EXPECT_NEAR(list_thumb_rect(layout, c, 0, 0).first[3] - list_thumb_rect(layout, c, 0, 0).first[1], 400.0f, 1e-3);
}

// The sizes come from the dialog's data, so a tiny row height with a huge rectangle must not
// decide how many nodes are made. Two limits are tested: rows stop at the bottom of the classic
// screen, 480, and the lists of one builder share a node budget.
TEST(Lists, ForgedSizesMakeNoRowsBelowTheScreenAndStayWithinTheBudget) {
    Kind::List kind;
    kind.row_height = 1;
    ControlsRig rig({probe_control({0, 400, 640, 1e9f}, kind), probe_control({0, 0, 640, 470}, kind)});
    rig.list(0).items.assign(10, "x");
    rig.list(1).items.assign(10, "x");
    // Each tab stop becomes a cell, so a row of this list costs 201 nodes: the slot and its 200
    // cells.
    rig.list(1).tab_stops.assign(200, 0.0f);
    build_list(rig.builder(), 0);
    const std::size_t rows = rig.slots().size();
    EXPECT_EQ(rows, 79u);  // classic tops 401 .. 479
    for (const engine::Entity e : rig.slots()) EXPECT_LT(rig.node(e).top.value, 480.0f * 2.25f);
    // 470 rows of 201 nodes each would be far more than the budget leaves.
    build_list(rig.builder(), 1);
    // Both lists were built by the same builder, so the count includes the first one's nodes. The
    // second list ends with between 31 and 44 rows, at most 8844 nodes, where 470 rows would have
    // made 94470.
    EXPECT_LE(rig.builder().list_nodes, kListNodeBudget);
    EXPECT_GT(rig.builder().list_nodes + 201, kListNodeBudget);  // no room for one row more
    EXPECT_GT(rig.slots().size(), rows + 30);
    EXPECT_LT(rig.slots().size(), rows + 45);
}

TEST(Lists, AnEditFieldsBoxFollowsTheFocus) {
    ControlsRig rig({probe_control({100, 100, 200, 120}, Kind::Edit{}), probe_control({100, 200, 200, 220}, Kind::Edit{})});
    build_edit(rig.builder(), 0);
    build_edit(rig.builder(), 1);
    const auto fields = rig.world.with<Field>();
    ASSERT_EQ(fields.size(), 2u);
    const ui::Node& box = rig.node(fields[0]);
    // The box reaches 3 canvas units beyond the control's rectangle on each side: 465 becomes 462,
    // and the width grows from 225 to 231. The same holds for top and height.
    EXPECT_FLOAT_EQ(box.left.value, 462.0f);
    EXPECT_FLOAT_EQ(box.top.value, 222.0f);
    EXPECT_FLOAT_EQ(box.width.value, 231.0f);
    EXPECT_FLOAT_EQ(box.height.value, 51.0f);

    rig.view.focus = 0;
    rig.view.states[0].as<qz::widget::Edit>()->text = "Hamburg";
    // The last argument says whether the blinking caret is in its visible phase. A caret shows
    // only when its field has the focus and the phase is on, so the second field's caret stays
    // hidden here although the phase is on.
    sync_fields(rig.world, rig.view, true);
    // A copy is enough, since what is used from it is the entities of the text and the caret,
    // whose components are looked up afresh after each sync.
    const Field first = *rig.world.get<Field>(fields[0]);
    expect_colour(rig.world.get<ui::BorderColor>(fields[0])->color, 232, 128, 16);
    EXPECT_EQ(rig.world.get<ui::Text>(first.text)->text, "Hamburg");
    EXPECT_TRUE(rig.shown(first.caret));
    EXPECT_FALSE(rig.shown(rig.world.get<Field>(fields[1])->caret));
    sync_fields(rig.world, rig.view, false);  // the caret's off phase
    EXPECT_FALSE(rig.shown(first.caret));
    rig.view.focus = 1;
    sync_fields(rig.world, rig.view, true);
    expect_colour(rig.world.get<ui::BorderColor>(fields[0])->color, 90, 90, 98, 0.5f);
    EXPECT_FALSE(rig.shown(first.caret));
    EXPECT_TRUE(rig.shown(rig.world.get<Field>(fields[1])->caret));
}

// ---- options ----

TEST(Options, BoxColoursByHoverAndCheck) {
    // The arguments are hover first, check second. A full hover takes the fill six tenths of the
    // way from the resting white to the gold (255, 227, 138): 255 − 0.6 · 28 = 238.2 and 255 − 0.6
    // · 117 = 184.8, with the alpha going from 0.74 to 0.896.
    const OptionBoxColours hovered = option_box_colours(1.0f, 0.0f);
    expect_colour(hovered.fill, 255, 238.2f, 184.8f, 0.896f);
    expect_colour(hovered.border, 211, 84, 0);
    expect_colour(hovered.label, 211, 84, 0);
    // With both at 1 the check decides the colours and nothing of the hover's gold remains.
    const OptionBoxColours both = option_box_colours(1.0f, 1.0f);
    expect_colour(both.fill, 31, 31, 36);
    expect_colour(both.label, 255, 255, 255);
    const OptionBoxColours resting = option_box_colours(0.0f, 0.0f);
    expect_colour(resting.fill, 255, 255, 255, 0.74f);
    expect_colour(resting.border, 90, 90, 98, 0.35f);
    // Hovering alone gives a row no shadow; the shadow belongs to the selection.
    EXPECT_EQ(option_row_style(1.0f, 0.0f).shadow.color.a, 0.0f);
    EXPECT_NEAR(option_row_style(0.0f, 1.0f).shadow.color.a, 0.35f, 1e-6);
    expect_colour(option_row_style(0.0f, 1.0f).border, 0, 0, 0);
}

TEST(Options, TheSelectionMovesAndTheMarkCanBeHidden) {
    Kind::Options kind;
    kind.picture = 1;  // boxes
    // The captions in the template differ from the texts set in the view below, so the test also
    // shows that the labels are taken from the view's state.
    for (int k = 0; k < 3; ++k) kind.items.push_back(qz::rch::OptionItem{"  Punkt  ", {0, k * 20.0f, 100, k * 20.0f + 18}});
    Kind::Options rows = kind;
    rows.picture = 0;
    ControlsRig rig({probe_control({100, 100, 200, 160}, kind), probe_control({300, 100, 400, 160}, rows)});
    for (std::size_t i : {0u, 1u}) {
        auto* options = rig.view.states[i].as<qz::widget::Options>();
        // The blanks around the texts must be trimmed from the labels, including the no-break
        // space, which is two bytes in UTF-8 and which a trim of plain spaces would leave in
        // place.
        options->texts = {" Eins", "Zwei\u00a0", "Drei"};
        options->selected = 1;
    }
    build_options(rig.builder(), 0);
    build_options(rig.builder(), 1);
    const auto boxes = rig.world.with<OptionBox>();
    const auto dots = rig.world.with<OptionRow>();
    ASSERT_EQ(boxes.size(), 3u);
    ASSERT_EQ(dots.size(), 3u);
    EXPECT_EQ(rig.world.get<ui::Text>(rig.world.get<OptionBox>(boxes[0])->label)->text, "Eins");
    EXPECT_EQ(rig.world.get<ui::Text>(rig.world.get<OptionRow>(dots[1])->label)->text, "Zwei");
    // A freshly built group starts with its selected item fully marked instead of easing it in, so
    // a dialog does not open with a mark still growing.
    EXPECT_EQ(rig.world.get<OptionBox>(boxes[1])->checked, 1.0f);
    EXPECT_EQ(rig.world.get<OptionRow>(dots[1])->selected, 1.0f);

    for (std::size_t i : {0u, 1u}) rig.view.states[i].as<qz::widget::Options>()->selected = 2;
    const float f = easing_factor(1.0f / 60.0f);
    ease_option_boxes_by(rig.world, rig.view, f);
    ease_option_rows_by(rig.world, rig.view, f);
    // One step moves the old mark down and the new one up by the same share: 1 − 0.20811 = 0.79189
    // for the old item and 0.20811 for the new one.
    EXPECT_NEAR(rig.world.get<OptionBox>(boxes[1])->checked, 1.0f - 0.20811f, 1e-5);
    EXPECT_NEAR(rig.world.get<OptionBox>(boxes[2])->checked, 0.20811f, 1e-5);
    EXPECT_NEAR(rig.world.get<OptionRow>(dots[2])->selected, 0.20811f, 1e-5);
    // With the mark hidden no item is marked.
    for (std::size_t i : {0u, 1u}) rig.view.states[i].as<qz::widget::Options>()->locked = true;
    // Thirty steps are more than the 27 a full ease needs, so the values have arrived at 0 and can
    // be compared exactly.
    for (int k = 0; k < 30; ++k) ease_option_boxes_by(rig.world, rig.view, f), ease_option_rows_by(rig.world, rig.view, f);
    for (const engine::Entity e : boxes) EXPECT_EQ(rig.world.get<OptionBox>(e)->checked, 0.0f);
    for (const engine::Entity e : dots) EXPECT_EQ(rig.world.get<OptionRow>(e)->selected, 0.0f);
    // A group that hides the mark of its selected item shows none either, though it keeps the
    // selection.
    for (std::size_t i : {0u, 1u}) {
        auto* options = rig.view.states[i].as<qz::widget::Options>();
        options->locked = false;
        options->hide_selected_mark = true;
    }
    for (int k = 0; k < 30; ++k) ease_option_boxes_by(rig.world, rig.view, f), ease_option_rows_by(rig.world, rig.view, f);
    for (const engine::Entity e : boxes) EXPECT_EQ(rig.world.get<OptionBox>(e)->checked, 0.0f);
    for (const engine::Entity e : dots) EXPECT_EQ(rig.world.get<OptionRow>(e)->selected, 0.0f);
    EXPECT_EQ(rig.view.states[0].as<qz::widget::Options>()->selected, 2);
}

// ---- spin boxes ----

TEST(Spins, APairedSpinBoxIsAMinusAValueBoxAndAPlus) {
    auto label = probe_control({40, 100, 90, 120}, Kind::Text{});
    label.id = 77;
    ControlsRig rig({probe_control({100, 100, 120, 120}, Kind::Spin{}), label});
    // The text is set by the label's id, while the pair below refers to the controls by their
    // index in the dialog: the spin box is 0 and its label 1.
    rig.view.set_text(rig.dialog_template, 77, "12");
    dialog::layout::SpinParts pair;
    pair.left = {10, 10, 50, 50};
    pair.middle = {60, 10, 160, 50};
    pair.right = {170, 10, 210, 50};
    pair.spin = 0;
    pair.label = 1;
    // The pair has to be in the layout before the spin box is built. Without it the same control
    // becomes two chevrons, as the next test shows, and no value box is made.
    rig.layout.spins.push_back(pair);
    build_spin(rig.builder(), 0);

    // The step buttons: the minus (one bar) lowers the value, the plus (two bars) raises it.
    struct Step {
        qz::TargetKey key;
        float left;
        std::size_t bars;
    };
    const std::vector<engine::Entity> pushes = rig.world.with<Push>();
    ASSERT_EQ(pushes.size(), 2u);
    for (const Step& step : {Step{qz::ev::SpinStep{0, 0}, 10, 1}, Step{qz::ev::SpinStep{0, 1}, 170, 2}}) {
        // The buttons are looked up by key, so the test does not depend on the order in which they
        // were spawned.
        const auto at = std::find_if(pushes.begin(), pushes.end(),
                                     [&](engine::Entity e) { return rig.world.get<Push>(e)->key == step.key; });
        ASSERT_NE(at, pushes.end());
        EXPECT_FLOAT_EQ(rig.node(*at).left.value, step.left);
        const auto marks = rig.world.children(*at);
        EXPECT_EQ(marks.size(), step.bars);
        for (const engine::Entity m : marks) EXPECT_FALSE(rig.world.has<ui::UiImage>(m));
    }

    // The value box between them shows the label's text.
    const std::vector<engine::Entity> values = rig.world.with<StaticText>();
    ASSERT_EQ(values.size(), 1u);
    // The value's text is tied to the label's control, not to the spin box, because the label is
    // the one that holds the number.
    EXPECT_EQ(rig.world.get<StaticText>(values[0])->control, 1u);
    const auto* text = rig.world.get<ui::Text>(values[0]);
    EXPECT_EQ(text->text, "12");
    EXPECT_EQ(text->size, 24.0f);
    EXPECT_EQ(text->font.id, 12u);  // bold
    expect_colour(text->color, 31, 31, 36);
    const engine::Entity box = rig.world.parent(values[0]);
    const ui::Node& n = rig.node(box);
    EXPECT_FLOAT_EQ(n.left.value, 60);
    EXPECT_FLOAT_EQ(n.top.value, 10);
    EXPECT_FLOAT_EQ(n.width.value, 100);
    EXPECT_FLOAT_EQ(n.height.value, 40);
    EXPECT_FLOAT_EQ(n.border.left, 2.0f);
    EXPECT_EQ(rig.world.get<ui::CornerRadius>(box)->top_left, 10.0f);
    expect_colour(rig.world.get<ui::BorderColor>(box)->color, 0x5A, 0x5A, 0x62, 0.35f);
    expect_colour(rig.world.get<ui::BackgroundColor>(box)->color, 255, 255, 255, 0.9f);
}

TEST(Spins, ASpinBoxWithoutAPairIsTwoChevronsInItsHalves) {
    // Classic (100, 100)-(130, 160): canvas x 465..532.5, y 225..360, halves 67.5 high; each
    // chevron a square of 30 centred in its half.
    ControlsRig rig({probe_control({100, 100, 130, 160}, Kind::Spin{})});
    build_spin(rig.builder(), 0);
    std::vector<engine::Entity> pushes = rig.world.with<Push>();
    ASSERT_EQ(pushes.size(), 2u);
    // Sorted from top to bottom, because the order in which the world returns the buttons says
    // nothing about their places.
    std::sort(pushes.begin(), pushes.end(), [&](engine::Entity a, engine::Entity b) { return rig.node(a).top.value < rig.node(b).top.value; });
    // Each chevron is centred in its half: 225 + (67.5 − 30) / 2 = 243.75, and one half lower
    // 311.25. The halves are also 67.5 wide, so the left edge is 465 + 18.75 = 483.75.
    const float tops[] = {243.75f, 311.25f};
    for (std::size_t k = 0; k < 2; ++k) {
        const ui::Node& n = rig.node(pushes[k]);
        EXPECT_FLOAT_EQ(n.top.value, tops[k]) << k;
        EXPECT_FLOAT_EQ(n.left.value, 483.75f) << k;
        EXPECT_FLOAT_EQ(n.width.value, 30.0f) << k;
        const auto marks = rig.world.children(pushes[k]);
        ASSERT_EQ(marks.size(), 1u);
        EXPECT_TRUE(rig.world.has<ui::UiImage>(marks[0])) << k;  // a chevron, no bar
    }
    const auto& a = rig.world.get<Push>(pushes[0])->key;
    const auto& b = rig.world.get<Push>(pushes[1])->key;
    // The two buttons must carry different steps of the spin box; with equal keys both would hover
    // together and change the value in the same direction.
    EXPECT_NE(a, b);
    for (const auto& key : {a, b}) EXPECT_TRUE(std::holds_alternative<qz::ev::SpinStep>(key));
    EXPECT_TRUE(rig.world.with<StaticText>().empty());  // no value box
}

// ---- sliders ----

TEST(Sliders, TheKnobAtTheMinimumAndWithoutARange) {
    // The slider keeps 20 classic units free at each end, and the knob's centre stays half its
    // length inside them. With a knob of 30 the centre runs from 135 at the minimum to 265 at the
    // maximum, which is 543.75 to 836.25 on the canvas.
    const auto c = probe_control({100, 100, 300, 120}, Kind::Slider{});
    const Layout layout;
    struct Case {
        qz::widget::Range range;
        float classic_centre;
    };
    qz::widget::Range minimum;
    minimum.min = 10;
    minimum.max = 50;
    minimum.value = 10;
    minimum.knob_length = 30;
    qz::widget::Range flat;
    // With equal ends the value's share of the range would be 0 / 0. The knob must rest at the
    // start instead, at 130, and the same place serves when there is no range at all.
    flat.min = flat.max = flat.value = 7;
    qz::widget::Range maximum = minimum;
    maximum.value = 50;
    const Case cases[] = {{minimum, 100 + 20 + 15}, {flat, 100 + 20 + 10}, {maximum, 300 - 20 - 15}};
    for (const Case& k : cases)
        EXPECT_FLOAT_EQ(slider_knob_centre(layout, c, &k.range), k.classic_centre * 2.25f + 240.0f);
    EXPECT_FLOAT_EQ(slider_knob_centre(layout, c, nullptr), (100 + 20 + 10) * 2.25f + 240.0f);

    ControlsRig rig({c});
    rig.view.states[0].as<qz::widget::Slider>()->min = 0;
    rig.view.states[0].as<qz::widget::Slider>()->max = 100;
    build_slider(rig.builder(), 0);
    const engine::Entity knob = rig.world.with<SliderKnob>().at(0);
    const engine::Entity fill = rig.world.with<SliderFill>().at(0);
    const float left = rig.world.get<SliderFill>(fill)->left;
    rig.view.states[0].as<qz::widget::Slider>()->value = 100;
    // The value was changed after building, so the knob and the fill move only with this call.
    sync_sliders(rig.world, rig.view, rig.layout, rig.dialog_template);
    // The knob's centre lies 17 right of its node's left edge. The fill keeps its left end and is
    // stretched to that centre, so the two have to be placed from the same figure.
    const float centre = rig.node(knob).left.value + 17.0f;
    EXPECT_FLOAT_EQ(centre, slider_knob_centre(rig.layout, c, rig.view.states[0].as<qz::widget::Slider>()));
    EXPECT_FLOAT_EQ(rig.node(fill).width.value, centre - left);
}

// ---- pictures ----

qz::Picture probe_chart(std::uint32_t width, std::uint32_t height, std::uint8_t value) {
    // Charts built from the same arguments are separate objects that compare equal, and another
    // `value` makes them differ. That is what the redraw test needs.
    return qz::Picture{qz::source::Chart{{value, value}, width, height, 1}, std::nullopt, false};
}

TEST(Pictures, ABitmapIsFittedRedrawnOnlyWhenItChangesAndHidden) {
    ControlsRig rig({probe_control({0, 0, 300 / 2.25f, 300 / 2.25f}, Kind::Static{})});
    build_static(rig.builder(), 0);
    const engine::Entity e = rig.world.with<Bitmap>().at(0);
    auto& state = *rig.view.states[0].as<qz::widget::Static>();
    state.picture = probe_chart(200, 100, 50);
    sync_bitmaps(rig.world, rig.view, *rig.game);
    const ui::Node& node = rig.node(e);
    // The box is 300 × 300 on the canvas and the chart 200 × 100, so the width limits the scale to
    // 1.5. The height becomes 150 and the rest is split evenly: (300 − 150) / 2 = 75.
    EXPECT_FLOAT_EQ(node.width.value, 300.0f);
    EXPECT_FLOAT_EQ(node.height.value, 150.0f);
    EXPECT_FLOAT_EQ(node.left.value, 240.0f);
    EXPECT_FLOAT_EQ(node.top.value, 75.0f);
    EXPECT_TRUE(rig.shown(e));
    const ImageHandle first = rig.world.get<ui::UiImage>(e)->image;
    const std::size_t images = rig.world.resource<engine::RenderAssets>()->images.size();

    state.picture = probe_chart(200, 100, 50);  // an equal picture
    sync_bitmaps(rig.world, rig.view, *rig.game);
    // The picture is compared by its contents, not by its identity. An equal one keeps its image,
    // which saves drawing it again each time the view is synced.
    EXPECT_EQ(rig.world.get<ui::UiImage>(e)->image, first);
    EXPECT_EQ(rig.world.resource<engine::RenderAssets>()->images.size(), images);

    state.picture = probe_chart(200, 100, 80);  // another one replaces the first
    sync_bitmaps(rig.world, rig.view, *rig.game);
    EXPECT_NE(rig.world.get<ui::UiImage>(e)->image, first);
    // The count stays the same because the replaced image is removed from the assets. Without
    // that, each change of a chart would leave one more image behind.
    EXPECT_EQ(rig.world.resource<engine::RenderAssets>()->images.size(), images);

    rig.view.states[0].hidden = true;
    sync_bitmaps(rig.world, rig.view, *rig.game);
    EXPECT_FALSE(rig.shown(e));
    rig.view.states[0].hidden = false;
    sync_bitmaps(rig.world, rig.view, *rig.game);
    EXPECT_TRUE(rig.shown(e));
    state.picture.reset();
    sync_bitmaps(rig.world, rig.view, *rig.game);
    // A bitmap disappears for either of two reasons: its control is hidden, or it has no picture.
    EXPECT_FALSE(rig.shown(e));
}

TEST(Pictures, AFlagsSizeAndCrossFade) {
    ControlsRig rig({probe_control({10, 10, 200, 200}, Kind::Anim{})}, &probe_game());
    auto& anim = *rig.view.states[0].as<qz::widget::Anim>();
    anim.frames = {3100, 3100, 3100};
    anim.playing = true;
    build_anim(rig.builder(), 0);
    const engine::Entity e = rig.world.with<Flag>().at(0);
    // The flag takes its size from the frame, 40 × 30 scaled by 2.25, and not from the control's
    // rectangle, which is far larger.
    EXPECT_FLOAT_EQ(rig.node(e).width.value, 90.0f);
    EXPECT_FLOAT_EQ(rig.node(e).height.value, 67.5f);
    const Flag& flag = *rig.world.get<Flag>(e);
    ASSERT_EQ(flag.frames.size(), 3u);
    // A step lasts 0.2 seconds, and the overlay with the next frame fades in over it, so after 0.1
    // its alpha is one half.
    sync_flags(rig.world, rig.view, 0.1f);  // half-way through a step
    EXPECT_FLOAT_EQ(rig.world.get<ui::UiImage>(flag.overlay)->tint.a, 0.5f);
    EXPECT_EQ(rig.world.get<ui::UiImage>(flag.overlay)->image, flag.frames[1]);
    anim.current = 2;
    sync_flags(rig.world, rig.view, 0.0f);
    EXPECT_EQ(rig.world.get<ui::UiImage>(e)->image, flag.frames[2]);
    // After the last frame the overlay shows the first one again, so the loop closes without a
    // jump.
    EXPECT_EQ(rig.world.get<ui::UiImage>(flag.overlay)->image, flag.frames[0]);
    // One frame: no fade at any time of the step.
    anim.frames = {3100};
    // With several frames the overlay would have an alpha of 0.75 at this time. A single frame
    // would only fade into itself, so its overlay stays clear.
    sync_flags(rig.world, rig.view, 0.15f);
    EXPECT_EQ(rig.world.get<ui::UiImage>(flag.overlay)->tint.a, 0.0f);
}

TEST(Pictures, ADisabledMascotStaysAndHoverBrightens) {
    // Dark channels are lifted too, 0 becoming 14, and the result is capped at 255, as 220 shows;
    // without the cap a byte would wrap round to a dark value.
    EXPECT_EQ(brighten_channel(200), 250);
    EXPECT_EQ(brighten_channel(220), 255);
    EXPECT_EQ(brighten_channel(0), 14);
    ControlsRig rig({probe_control({10, 10, 60, 60}, Kind::Button{1130, 1131})}, &probe_game());
    rig.layout.fixed = false;  // a mascot without a pressed picture: it grows when hovered
    build_picture_button(rig.builder(), 0);
    const engine::Entity e = rig.world.with<Mascot>().at(0);
    // Copied before anything is eased, so the pictures compared below are the ones the button was
    // built with.
    const Mascot resting = *rig.world.get<Mascot>(e);
    rig.view.hovered = qz::ev::Click{0};
    rig.view.states[0].as<qz::widget::Button>()->inactive = true;
    sync_mascot_alpha(rig.world, rig.view);
    const float f = easing_factor(1.0f / 60.0f);
    // The pointer is over the button the whole time and the easing has more steps than it needs,
    // so what stays at rest does so because the button is inactive, not because the hover had no
    // time to show.
    for (int i = 0; i < 30; ++i) ease_mascots_by(rig.world, rig.view, f);
    EXPECT_FLOAT_EQ(rig.world.get<ui::UiImage>(e)->tint.a, 0.4f);
    EXPECT_EQ(rig.world.get<ui::UiTransform>(e)->scale, 1.0f);
    EXPECT_EQ(rig.world.get<ui::UiImage>(e)->image, resting.normal_picture);
    rig.view.states[0].as<qz::widget::Button>()->inactive = false;
    sync_mascot_alpha(rig.world, rig.view);
    for (int i = 0; i < 30; ++i) ease_mascots_by(rig.world, rig.view, f);
    EXPECT_EQ(rig.world.get<ui::UiImage>(e)->tint.a, 1.0f);
    // Once active again the same hover takes full effect: opaque, six hundredths larger and with
    // the brightened picture.
    EXPECT_FLOAT_EQ(rig.world.get<ui::UiTransform>(e)->scale, 1.06f);
    EXPECT_EQ(rig.world.get<ui::UiImage>(e)->image, resting.hover_picture);
}

// Graphic 0 names no picture: the button shows nothing and nothing is looked up or warned about.
TEST(Pictures, APictureButtonOfGraphicZeroShowsNothingAndWarnsNothing) {
    ControlsRig rig({probe_control({10, 10, 60, 60}, Kind::Button{0, 0})}, &probe_game());
    auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(8);
    // The sink is attached to the shared logger only while the button is built. `pop_back` removes
    // the last sink, so nothing else may be added in between, and a fatal assertion placed there
    // would leave the sink attached for the tests that follow.
    engine::logger("brenlow_3_1::dialog::remastered")->sinks().push_back(sink);
    build_picture_button(rig.builder(), 0);
    engine::logger("brenlow_3_1::dialog::remastered")->sinks().pop_back();
    EXPECT_TRUE(sink->last_formatted().empty());
    const Mascot& mascot = *rig.world.get<Mascot>(rig.world.with<Mascot>().at(0));
    EXPECT_FALSE(mascot.normal_picture);
    EXPECT_FALSE(mascot.hover_picture);
}

// A picture button whose picture the installation lacks stands in as a plain frame with the
// control's text (else it could not be found), and its missing pictures are warned about once,
// however often the dialog is built.
TEST(Pictures, APictureButtonWithoutItsPictureIsAFrameWithItsTextAndWarnsOnce) {
    qz::rch::DialogControl c = probe_control({10, 10, 60, 30}, Kind::Button{3998, 3997});
    c.text = "Suchen";
    ControlsRig rig({c}, &probe_game());
    auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(16);
    engine::logger("brenlow_3_1::dialog::remastered")->sinks().push_back(sink);
    // Three builds name two missing graphics each, which would make six warnings if they were not
    // remembered; two are expected below.
    for (int k = 0; k < 3; ++k) build_picture_button(rig.builder(), 0);
    engine::logger("brenlow_3_1::dialog::remastered")->sinks().pop_back();
    std::vector<std::string> warnings = sink->last_formatted();
    // Sorted, because which of the two pictures is looked up first is not part of what is tested.
    std::sort(warnings.begin(), warnings.end());
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("graphic 3997: "), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("graphic 3998: "), std::string::npos) << warnings[1];

    const engine::Entity e = rig.world.with<Mascot>().at(0);
    EXPECT_EQ(rig.node(e).border, ui::Edges::all(2.0f));
    const auto children = rig.world.children(e);
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(rig.world.get<ui::Text>(children[0])->text, "Suchen");
    // Graphic 0 names no picture: nothing stands in for it.
    ControlsRig none({probe_control({10, 10, 60, 30}, Kind::Button{0, 0})}, &probe_game());
    build_picture_button(none.builder(), 0);
    EXPECT_TRUE(none.world.children(none.world.with<Mascot>().at(0)).empty());
}

// ---- bars and tips ----

TEST(Bars, ThePanelTheStripsAndTheDisabledCells) {
    Kind::Bar kind;
    for (int k = 0; k < 4; ++k) kind.parts.push_back({{{k * 100.0f, 0.0f}, {k * 100.0f + 100.0f, 20.0f}}});
    // Half a classic unit wide, so this part gets no symbol: five parts go in and four symbols
    // come out.
    kind.parts.push_back({{{400.0f, 0.0f}, {400.5f, 20.0f}}});  // narrower than a classic pixel
    ControlsRig rig({probe_control({0, 460, 640, 480}, kind)}, &probe_game());
    rig.layout.fixed = false;
    auto& bar = *rig.view.states[0].as<qz::widget::Bar>();
    // The list is shorter than the number of cells. A cell without an entry counts as enabled, as
    // cell 3 shows by taking the active picture below.
    bar.disabled = {false, false, true};
    bar.current = 3;
    build_bar(rig.builder(), 0);
    bool panel = false;
    // The panel has no marker component of its own here, so it is found by its gradient and its
    // place: 460 · 2.25 = 1035 from the top and 20 · 2.25 = 45 high.
    for (const engine::Entity e : rig.world.children(rig.root))
        if (rig.world.has<ui::BackgroundGradient>(e) && rig.node(e).top.value == 1035.0f && rig.node(e).height.value == 45.0f)
            panel = true;
    EXPECT_TRUE(panel);
    const auto symbols = rig.world.with<BarSymbol>();
    ASSERT_EQ(symbols.size(), 4u);
    // Returns a copy, so the handles can be compared after the easing has changed which picture is
    // shown.
    const auto symbol = [&](std::size_t k) { return *rig.world.get<BarSymbol>(symbols[k]); };
    // Each picture is a strip of its own graphic (told apart by their red), and the hover strips
    // alternate between 1132 and 2510.
    const auto red = [&](ImageHandle h) -> int {
        const auto* asset = rig.world.resource<engine::RenderAssets>()->images.get(h);
        // A handle without an image gives −1, which equals none of the shades, so a missing
        // picture fails the comparison instead of being read through a null pointer.
        return asset != nullptr ? asset->image.pixels[0] : -1;
    };
    EXPECT_EQ(red(symbol(0).normal_picture), 10);
    EXPECT_EQ(red(symbol(0).active_picture), 60);
    EXPECT_EQ(red(symbol(0).hover_picture), 110);
    EXPECT_EQ(red(symbol(1).hover_picture), 160);
    EXPECT_EQ(red(symbol(2).hover_picture), 110);
    EXPECT_EQ(red(symbol(3).hover_picture), 160);
    EXPECT_EQ(red(symbol(0).disabled_picture), 210);

    const float f = easing_factor(1.0f / 60.0f);
    for (const std::size_t k : {0u, 2u, 3u}) {
        rig.view.hovered = qz::ev::Item{0, k};
        // The three cells stand for the plain, the disabled and the active case. Each gets more
        // steps than a full ease needs, so the scales can be compared as final values.
        for (int i = 0; i < 30; ++i) ease_bar_symbols_by(rig.world, rig.view, f);
        const auto& image = *rig.world.get<ui::UiImage>(symbols[k]);
        const float scale = rig.world.get<ui::UiTransform>(symbols[k])->scale;
        if (k == 0) {
            EXPECT_EQ(image.image, symbol(0).hover_picture);
            EXPECT_FLOAT_EQ(scale, 1.1f);
        } else if (k == 2) {  // disabled: its own picture at half alpha, never enlarged
            EXPECT_EQ(image.image, symbol(2).disabled_picture);
            EXPECT_EQ(image.tint.a, 0.5f);
            EXPECT_EQ(scale, 1.0f);
        } else {  // the active cell does not react to the pointer
            EXPECT_EQ(image.image, symbol(3).active_picture);
            EXPECT_EQ(scale, 1.0f);
        }
    }
}

TEST(Bars, StripsTipPlacesAndRatingColours) {
    // The result is the first column and the number of columns. A range running past the strip's
    // end is cut there, 600 to 700 leaving 40 of 640 columns, and one that lies wholly beyond it
    // yields none instead of a negative count.
    EXPECT_EQ(strip_columns(640, 600, 700), (std::pair<std::uint32_t, std::uint32_t>{600, 40}));
    EXPECT_EQ(strip_columns(640, -20, 10), (std::pair<std::uint32_t, std::uint32_t>{0, 30}));
    EXPECT_EQ(strip_columns(640, 700, 800), (std::pair<std::uint32_t, std::uint32_t>{640, 0}));
    // Arguments are the left and right edge of the cell. The tip keeps 10 from the canvas's left
    // edge, and without a known width it starts no further right than 1500, which leaves room for
    // a wide text.
    EXPECT_EQ(bar_tip_left(0, 40), 10.0f);
    EXPECT_EQ(bar_tip_left(1800, 1920), 1500.0f);
    EXPECT_EQ(bar_tip_left(800, 960), 800.0f);
    // A tip whose width is known stays by its cell and 10 from the right edge.
    EXPECT_EQ(bar_tip_left(1800, 1920, 90.0f), 1780.0f);
    // Pushed left so that it ends 10 before the edge: 1920 − 10 − 200 = 1710. A tip wider than the
    // canvas cannot keep both margins, and then the left one wins.
    EXPECT_EQ(bar_tip_left(1800, 1920, 200.0f), 1710.0f);
    EXPECT_EQ(bar_tip_left(0, 40, 2000.0f), 10.0f);
    const std::pair<std::int32_t, std::array<float, 3>> ratings[] = {
        {5, {255, 72, 72}}, {6, {150, 210, 255}}, {7, {150, 210, 255}}, {9, {96, 255, 96}}, {10, {255, 255, 255}}, {14, {255, 255, 255}}};
    // The table takes values on both sides of the changes of colour, and 14 shows that ratings
    // above 10 keep the white of 10.
    for (const auto& [rating, rgb] : ratings) {
        SCOPED_TRACE(rating);
        expect_colour(rating_colour(rating), rgb[0], rgb[1], rgb[2]);
    }
}

TEST(Bars, TheTipFollowsTheRestingCell) {
    Kind::Bar kind;
    const float w = 640.0f / 12.0f;
    for (int k = 0; k < 12; ++k) kind.parts.push_back({{{k * w, 0.0f}, {k * w + w, 20.0f}}});
    ControlsRig rig({probe_control({0, 460, 640, 480}, kind)}, &probe_game());
    rig.layout.fixed = false;  // twelve cells of 160 across the canvas
    auto& bar = *rig.view.states[0].as<qz::widget::Bar>();
    for (int k = 0; k < 12; ++k) bar.labels.push_back("Zelle " + std::to_string(k));
    build_bar(rig.builder(), 0);
    const engine::Entity tip = rig.world.with<Tip>().at(0);
    // No cell is resting yet, so the tip, which was built along with the bar, has to be hidden.
    place_bar_tips(rig.world, rig.view, rig.layout, rig.dialog_template);
    EXPECT_FALSE(rig.shown(tip));
    struct Case {
        std::size_t cell;
        float left;
    };
    // The cells are 160 wide on the canvas. Cell 0 starts at 0 and is moved to the margin of 10,
    // cell 2 starts at 320 and is left there, and cell 11 starts at 1760 and is held at 1500.
    for (const Case c : {Case{0, 10.0f}, Case{2, 320.0f}, Case{11, 1500.0f}}) {
        rig.view.rest_tip = {true, 0, c.cell};
        place_bar_tips(rig.world, rig.view, rig.layout, rig.dialog_template);
        EXPECT_TRUE(rig.shown(tip));
        EXPECT_FLOAT_EQ(rig.node(tip).left.value, c.left) << c.cell;
        // The tip's top lies 52 above the bar, whatever the cell.
        EXPECT_EQ(rig.node(tip).top.value, 1035.0f - 52.0f);
        EXPECT_EQ(rig.world.get<ui::Text>(rig.world.get<Tip>(tip)->text)->text, bar.labels[c.cell]);
    }
    // Valid cells are 0 to 11. An index past the end must hide the tip, which still shows cell 11,
    // rather than read beyond the labels.
    rig.view.rest_tip = {true, 0, 12};  // no such cell
    place_bar_tips(rig.world, rig.view, rig.layout, rig.dialog_template);
    EXPECT_FALSE(rig.shown(tip));
}

// ---- tip cards ----

// The colour of the gradient's stop k on a card.
engine::Color card_stop(engine::World& world, engine::Entity card, std::size_t k) {
    // The checked accesses throw when the card has no gradient or too few stops, so the test fails
    // there instead of reading past the end.
    return world.get<ui::BackgroundGradient>(card)->gradients.at(0).linear.stops.at(k).color;
}

TEST(TipCards, APlainCardIsAnAmberBoxWithTheTitleOnly) {
    ControlsRig rig({}, &probe_game());
    qz::TipContent content;
    content.title = "Kader";
    // `card` is not set in this content, so the text and the icon are there only to be ignored.
    content.text = "nicht";
    content.icons = {3100};
    const engine::Entity card = spawn_tip(rig.world, rig.root, {100, 50, 325, 140}, content, *rig.game, rig.fonts);
    EXPECT_EQ(rig.world.children(rig.root), std::vector<engine::Entity>{card});
    const ui::Node& node = rig.node(card);
    EXPECT_EQ(node.position, ui::Position::Absolute);
    // The rectangle is given by its corners, in canvas units: 325 − 100 = 225 wide and 140 − 50 =
    // 90 high.
    EXPECT_EQ((std::array{node.left.value, node.top.value, node.width.value, node.height.value}), (std::array{100.0f, 50.0f, 225.0f, 90.0f}));
    EXPECT_EQ(node.padding, (ui::Edges{8.0f, 0.0f, 8.0f, 0.0f}));
    EXPECT_EQ(node.border, ui::Edges::all(1.0f));
    EXPECT_EQ(node.direction, ui::Direction::Column);
    expect_colour(rig.world.get<ui::BorderColor>(card)->color, 255, 255, 255, 0.5f);
    EXPECT_EQ(rig.world.get<ui::CornerRadius>(card)->top_left, 9.0f);
    EXPECT_EQ(rig.world.get<ui::BoxShadow>(card)->blur, 8.0f);
    expect_colour(card_stop(rig.world, card, 0), 244, 200, 76);
    expect_colour(card_stop(rig.world, card, 1), 220, 164, 34);
    // No pictures and no details, whatever the content holds.
    const auto children = rig.world.children(card);
    ASSERT_EQ(children.size(), 1u);
    const ui::Text& title = *rig.world.get<ui::Text>(children[0]);
    EXPECT_EQ(title.text, "Kader");
    EXPECT_EQ(title.font, rig.fonts.bold);
    EXPECT_EQ(title.size, 19.0f);
    expect_colour(title.color, 31, 31, 36);
    EXPECT_FALSE(rig.world.has<ui::TextShadow>(children[0]));
    EXPECT_FALSE(rig.world.has<TipPictures>(card));
}

TEST(TipCards, AHighlightedCardShowsTheRatingsColourThePicturesAndTheDetails) {
    ControlsRig rig({}, &probe_game());
    qz::TipContent content;
    content.card = true;
    content.title = "Meier";
    content.text = "Stürmer";
    content.sub_text = "24 Jahre";
    content.rating = 7;
    content.icons = {3100, 3999};  // 3999 does not exist
    content.extra_icon = 3100;
    // The sink is attached around this one card only, so the second card below, which names the
    // same missing graphic, does not count towards the one warning expected.
    auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(8);
    engine::logger("brenlow_3_1::dialog::remastered")->sinks().push_back(sink);
    const engine::Entity card = spawn_tip(rig.world, rig.root, {0, 0, 200, 80}, content, *rig.game, rig.fonts);
    engine::logger("brenlow_3_1::dialog::remastered")->sinks().pop_back();
    const auto warnings = sink->last_formatted();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("graphic 3999: "), std::string::npos) << warnings[0];

    expect_colour(card_stop(rig.world, card, 0), 116, 142, 196);
    expect_colour(card_stop(rig.world, card, 1), 78, 102, 156);
    const auto children = rig.world.children(card);
    ASSERT_EQ(children.size(), 2u);
    const ui::Text& title = *rig.world.get<ui::Text>(children[0]);
    EXPECT_EQ(title.text, "Meier");
    // The title takes the colour of the rating, 7 being in the blue group, and gets a shadow,
    // which the plain card's dark title does without.
    expect_colour(title.color, 150, 210, 255);
    expect_colour(rig.world.get<ui::TextShadow>(children[0])->color, 0, 0, 0, 0.45f);

    const ui::Node& row = rig.node(children[1]);
    EXPECT_EQ(row.width, ui::Val::percent(100.0f));
    // The row spans the card and pushes its two children apart, so the pictures stand at the left
    // and the details at the right.
    EXPECT_EQ(row.justify_content, ui::Justify::SpaceBetween);
    const auto parts = rig.world.children(children[1]);
    ASSERT_EQ(parts.size(), 2u);
    // The list's picture and the further one; the missing one is left out.
    const auto icons = rig.world.children(parts[0]);
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(rig.node(parts[0]).gap, 3.0f);
    for (const engine::Entity icon : icons) {
        EXPECT_EQ(rig.node(icon).width, ui::Val::px(22.0f));
        EXPECT_EQ(rig.node(icon).height, ui::Val::px(22.0f));
        const auto* asset = rig.world.resource<engine::RenderAssets>()->images.get(rig.world.get<ui::UiImage>(icon)->image);
        ASSERT_NE(asset, nullptr);
        // The picture is enlarged twice by a factor of two, 40 × 30 becoming 160 × 120, and then
        // shown at 22 × 22, so the icon stays sharp when the canvas is scaled up.
        EXPECT_EQ(asset->image.width, 4u * 40u);  // the 40 × 30 picture, Scale2x twice
        EXPECT_EQ(asset->image.height, 4u * 30u);
    }
    // The card records the pictures made for it, one entry for each icon shown; the missing
    // graphic leaves no entry.
    EXPECT_EQ(rig.world.get<TipPictures>(card)->images.size(), 2u);
    const ui::Text& details = *rig.world.get<ui::Text>(parts[1]);
    // The text and the sub-text share one line, with two spaces between them.
    EXPECT_EQ(details.text, "Stürmer  24 Jahre");
    EXPECT_EQ(details.font, rig.fonts.bold);
    EXPECT_EQ(details.size, 17.0f);
    expect_colour(details.color, 255, 255, 255);
    EXPECT_TRUE(rig.world.has<ui::TextShadow>(parts[1]));

    // Every picture missing: an empty picture row, the details still there.
    content.icons = {3999};
    content.extra_icon.reset();
    content.rating = 10;
    const engine::Entity bare = spawn_tip(rig.world, rig.root, {0, 0, 200, 80}, content, *rig.game, rig.fonts);
    const auto bare_children = rig.world.children(bare);
    ASSERT_EQ(bare_children.size(), 2u);
    expect_colour(rig.world.get<ui::Text>(bare_children[0])->color, 255, 255, 255);
    const auto bare_parts = rig.world.children(bare_children[1]);
    ASSERT_EQ(bare_parts.size(), 2u);
    // The empty picture group is kept as the row's first child. Without it the details would be
    // the only child and move to the left end of the row.
    EXPECT_TRUE(rig.world.children(bare_parts[0]).empty());
    EXPECT_EQ(rig.world.get<ui::Text>(bare_parts[1])->text, "Stürmer  24 Jahre");
}

TEST(TipCards, ATipControlGetsACardOnlyWithATextAndAtItsPosition) {
    ControlsRig rig({probe_control({10, 10, 110, 50}, Kind::Tip{})});
    // A tip control without content spawns nothing at all, not even a hidden card.
    build_tip(rig.builder(), 0);
    EXPECT_TRUE(rig.world.children(rig.root).empty());

    auto* state = rig.view.states[0].as<qz::widget::Tip>();
    ASSERT_NE(state, nullptr);
    auto& tip = *state;
    tip.content = qz::TipContent{};
    tip.content->title = "Hinweis";
    build_tip(rig.builder(), 0);
    ASSERT_EQ(rig.world.children(rig.root).size(), 1u);
    const ui::Node& at_control = rig.node(rig.world.children(rig.root)[0]);
    // The control's 100 × 40 classic units become 225 × 90, and its corner goes to 262.5 and 22.5;
    // the horizontal offset of 240 applies to the place only, not to the width.
    EXPECT_EQ((std::array{at_control.left.value, at_control.top.value, at_control.width.value, at_control.height.value}),
              (std::array{10 * 2.25f + 240, 10 * 2.25f, 225.0f, 90.0f}));

    // A position moves the control's rectangle so that its top-left corner lies there.
    tip.content->placement = std::pair{200.0f, 100.0f};
    build_tip(rig.builder(), 0);
    // Building again adds a card and does not remove the earlier one, so the new card is the
    // second child.
    ASSERT_EQ(rig.world.children(rig.root).size(), 2u);
    const ui::Node& placed = rig.node(rig.world.children(rig.root)[1]);
    EXPECT_EQ((std::array{placed.left.value, placed.top.value, placed.width.value, placed.height.value}),
              (std::array{200 * 2.25f + 240, 100 * 2.25f, 225.0f, 90.0f}));
}

}  // namespace
}  // namespace controls_probe
}  // namespace brenlow_3_1::remastered
