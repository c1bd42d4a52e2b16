// Layout and frame list of UI nodes: where nested rows, columns and absolute nodes land, and in
// which order, under which clip and at which scale they are drawn. No window needed.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/ui/layout.hpp"
#include "engine/ui/node.hpp"
#include "engine/ui/text.hpp"

namespace {

using engine::Entity;
using engine::Rect;
using engine::Vec2;
using engine::World;
using namespace engine::ui;

Entity spawn(World& w, Node n, Entity parent = {}) {
    const Entity e = w.spawn();
    w.insert(e, n);
    if (parent) w.set_parent(e, parent);
    return e;
}

Node sized(float width, float height) {
    Node n;
    n.width = Val::px(width);
    n.height = Val::px(height);
    return n;
}

Node absolute(float left, float top, float width, float height) {
    Node n = sized(width, height);
    n.position = Position::Absolute;
    n.left = Val::px(left);
    n.top = Val::px(top);
    return n;
}

Rect rect_of(const World& w, Entity e) {
    const ComputedNode* c = w.get<ComputedNode>(e);
    return c != nullptr ? c->rect : Rect{-1, -1, -1, -1};
}

::testing::AssertionResult same(const Rect& got, const Rect& want) {
    const float eps = 1e-3f;
    if (std::abs(got.x - want.x) > eps || std::abs(got.y - want.y) > eps || std::abs(got.width - want.width) > eps ||
        std::abs(got.height - want.height) > eps) {
        return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.width << ", "
                                             << got.height << ") want (" << want.x << ", " << want.y << ", "
                                             << want.width << ", " << want.height << ")";
    }
    return ::testing::AssertionSuccess();
}

// A row with padding, border and gap; its children placed by each justification and alignment.
TEST(UiLayout, RowPlacesChildrenByJustifyAndAlign) {
    struct Case {
        Justify justify;
        Align align;
        Rect a, b;  // where the 40 x 20 and the 60 x 30 child belong
    };
    // Content box of the row: x 10 + 2 .. 10 + 2 + 300, y 5 + 2 .. 5 + 2 + 100 (border 2, padding
    // 10 left/right and 5 top/bottom, at (0, 0) with size 324 x 114); children 40 + 8 + 60 = 108.
    const float cx = 12.0f, cy = 7.0f, cw = 300.0f;
    const Case cases[] = {
        {Justify::Start, Align::Start, {cx, cy, 40, 20}, {cx + 48, cy, 60, 30}},
        {Justify::Center, Align::Center, {cx + 96, cy + 40, 40, 20}, {cx + 144, cy + 35, 60, 30}},
        {Justify::End, Align::End, {cx + 192, cy + 80, 40, 20}, {cx + 240, cy + 70, 60, 30}},
        {Justify::SpaceBetween, Align::Start, {cx, cy, 40, 20}, {cx + cw - 60, cy, 60, 30}},
    };
    for (const Case& c : cases) {
        World w;
        Node row = sized(324, 114);
        row.border = Edges::all(2);
        row.padding = Edges::xy(10, 5);
        row.gap = 8;
        row.justify_content = c.justify;
        row.align_items = c.align;
        const Entity r = spawn(w, row);
        const Entity a = spawn(w, sized(40, 20), r);
        const Entity b = spawn(w, sized(60, 30), r);
        layout(w, {800, 600});
        EXPECT_TRUE(same(rect_of(w, a), c.a)) << static_cast<int>(c.justify);
        EXPECT_TRUE(same(rect_of(w, b), c.b)) << static_cast<int>(c.justify);
    }
}

// A column of auto-sized rows: sizes come from the content, the column stretches its children
// across, margins and gaps separate them, and a minimum height raises a short row.
TEST(UiLayout, NestedColumnOfRowsSizesFromContent) {
    World w;
    Node col;
    col.direction = Direction::Column;
    col.padding = Edges::all(4);
    col.gap = 6;
    const Entity c = spawn(w, col);

    Node row1;  // auto size: two children 30 x 10 and 50 x 16 with gap 2
    row1.gap = 2;
    row1.align_items = Align::Start;
    const Entity r1 = spawn(w, row1, c);
    const Entity r1a = spawn(w, sized(30, 10), r1);
    const Entity r1b = spawn(w, sized(50, 16), r1);

    Node row2;  // one child 20 x 8, but at least 25 high, margin 3 on the left
    row2.min_height = Val::px(25);
    row2.margin.left = 3;
    const Entity r2 = spawn(w, row2, c);
    const Entity r2a = spawn(w, sized(20, 8), r2);

    layout(w, {800, 600});
    // The column: as wide as its widest row (82 + margin 0, and 20 + margin 3) plus padding,
    // as high as 16 + 6 + 25 plus padding.
    EXPECT_TRUE(same(rect_of(w, c), {0, 0, 82 + 8, 16 + 6 + 25 + 8}));
    // Rows stretch across the column's content width (minus their margins).
    EXPECT_TRUE(same(rect_of(w, r1), {4, 4, 82, 16}));
    EXPECT_TRUE(same(rect_of(w, r1a), {4, 4, 30, 10}));
    EXPECT_TRUE(same(rect_of(w, r1b), {36, 4, 50, 16}));
    EXPECT_TRUE(same(rect_of(w, r2), {7, 26, 79, 25}));
    // Stretch leaves a child of fixed height alone.
    EXPECT_TRUE(same(rect_of(w, r2a), {7, 26, 20, 8}));
}

// Percentages are of the parent's content box; absolute nodes sit in the padding box, by
// pixels or percent, and take no room in the flow.
TEST(UiLayout, PercentSizesAndAbsoluteNodes) {
    World w;
    Node parent = absolute(100, 50, 400, 200);
    parent.border = Edges::all(5);
    parent.padding = Edges::all(10);
    const Entity p = spawn(w, parent);
    Node half;
    half.width = Val::percent(50);
    half.height = Val::percent(25);
    const Entity h = spawn(w, half, p);
    const Entity abs_px = spawn(w, absolute(20, 30, 15, 15), p);
    Node abs_pct = sized(10, 10);
    abs_pct.position = Position::Absolute;
    abs_pct.left = Val::percent(50);
    abs_pct.top = Val::percent(100);
    const Entity ap = spawn(w, abs_pct, p);
    const Entity after = spawn(w, sized(7, 7), p);

    layout(w, {800, 600});
    EXPECT_TRUE(same(rect_of(w, p), {100, 50, 400, 200}));
    // content box 370 x 170 at (115, 65)
    EXPECT_TRUE(same(rect_of(w, h), {115, 65, 185, 42.5f}));
    // padding box 390 x 190 at (105, 55)
    EXPECT_TRUE(same(rect_of(w, abs_px), {125, 85, 15, 15}));
    EXPECT_TRUE(same(rect_of(w, ap), {105 + 195, 55 + 190, 10, 10}));
    // The absolute nodes took no room: the next in-flow child follows the first directly.
    EXPECT_TRUE(same(rect_of(w, after), {300, 65, 7, 7}));
}

// The stage: a root of 100 % x 100 % centring a 1920 x 1080 node, under a UI scale that fits it
// into the window. Pixels scale, percentages do not.
TEST(UiLayout, UiScaleFitsAStageCentredInTheWindow) {
    struct Case {
        Vec2 window;
        float scale;
        Rect stage;
    };
    const Case cases[] = {
        {{1600, 900}, 1600.0f / 1920.0f, {0, 0, 1600, 900}},
        {{1600, 1000}, 1600.0f / 1920.0f, {0, 50, 1600, 900}},
        {{2560, 1080}, 1.0f, {320, 0, 1920, 1080}},
    };
    for (const Case& c : cases) {
        World w;
        w.insert_resource(UiScale{c.scale});
        Node root;
        root.width = Val::percent(100);
        root.height = Val::percent(100);
        root.align_items = Align::Center;
        root.justify_content = Justify::Center;
        const Entity r = spawn(w, root);
        Node stage = sized(1920, 1080);
        stage.clip_x = stage.clip_y = true;
        const Entity s = spawn(w, stage, r);
        const Entity child = spawn(w, absolute(240, 100, 1440, 20), s);
        layout(w, c.window);
        EXPECT_TRUE(same(rect_of(w, r), {0, 0, c.window.x, c.window.y}));
        EXPECT_TRUE(same(rect_of(w, s), c.stage));
        EXPECT_TRUE(same(rect_of(w, child), {c.stage.x + 240 * c.scale, c.stage.y + 100 * c.scale, 1440 * c.scale,
                                             20 * c.scale}));
    }
}

// Display none takes a node out of the flow (its siblings close up) and out of the frame.
TEST(UiLayout, DisplayNoneLeavesTheFlowAndTheFrame) {
    World w;
    Node col;
    col.direction = Direction::Column;
    col.align_items = Align::Start;
    const Entity c = spawn(w, col);
    const Entity a = spawn(w, sized(10, 10), c);
    Node gone = sized(10, 30);
    gone.display = Display::None;
    const Entity g = spawn(w, gone, c);
    const Entity g_child = spawn(w, sized(5, 5), g);
    const Entity b = spawn(w, sized(10, 10), c);
    update(w, {800, 600});
    EXPECT_TRUE(same(rect_of(w, b), {0, 10, 10, 10}));
    EXPECT_TRUE(same(rect_of(w, c), {0, 0, 10, 20}));
    std::vector<Entity> shown;
    for (const FrameItem& it : w.resource<UiFrame>()->items) shown.push_back(it.entity);
    EXPECT_EQ(shown, (std::vector<Entity>{c, a, b}));
    (void)g_child;
}

std::vector<Entity> frame_order(const World& w) {
    std::vector<Entity> out;
    for (const FrameItem& it : w.resource<UiFrame>()->items) out.push_back(it.entity);
    return out;
}

// Paint order: tree order, siblings by local z-index (stable), global z-index lifted above the
// roots by value whatever the parent.
TEST(UiFrame, LocalAndGlobalZOrder) {
    World w;
    const Entity root1 = spawn(w, absolute(0, 0, 100, 100));
    const Entity a = spawn(w, absolute(0, 0, 10, 10), root1);
    const Entity b = spawn(w, absolute(0, 0, 10, 10), root1);
    const Entity c = spawn(w, absolute(0, 0, 10, 10), root1);
    w.insert(a, ZIndex{2});
    w.insert(c, ZIndex{-1});
    const Entity lifted = spawn(w, absolute(0, 0, 10, 10), b);
    w.insert(lifted, ZIndex{5, true});
    const Entity b_child = spawn(w, absolute(0, 0, 5, 5), b);
    const Entity root2 = spawn(w, absolute(0, 0, 50, 50));
    const Entity under = spawn(w, absolute(0, 0, 10, 10), root2);
    w.insert(under, ZIndex{-3, true});
    update(w, {800, 600});
    EXPECT_EQ(frame_order(w), (std::vector<Entity>{under, root1, c, b, b_child, a, root2, lifted}));
}

// Hidden nodes keep their room but are not in the frame; Visible shows a child of a hidden node.
TEST(UiFrame, VisibilityInheritsAndOverrides) {
    World w;
    Node row;
    row.align_items = Align::Start;
    const Entity r = spawn(w, row);
    const Entity hidden = spawn(w, sized(20, 20), r);
    w.insert(hidden, Visibility::Hidden);
    const Entity inherits = spawn(w, sized(5, 5), hidden);
    const Entity shows = spawn(w, sized(5, 5), hidden);
    w.insert(shows, Visibility::Visible);
    const Entity next = spawn(w, sized(10, 10), r);
    update(w, {800, 600});
    EXPECT_EQ(frame_order(w), (std::vector<Entity>{r, shows, next}));
    EXPECT_TRUE(same(rect_of(w, next), {20, 0, 10, 10}));
    (void)inherits;
}

// A clipping node cuts its descendants to its padding box, along the axes asked for.
TEST(UiFrame, ClipToThePaddingBox) {
    struct Case {
        bool x, y;
        Rect clip;
    };
    const Rect screen{0, 0, 800, 600};
    const Case cases[] = {
        {true, true, {12, 22, 96, 46}},
        {true, false, {12, 0, 96, 600}},
        {false, false, screen},
    };
    for (const Case& c : cases) {
        World w;
        Node box = absolute(10, 20, 100, 50);
        box.border = Edges::all(2);
        box.padding = Edges::all(6);
        box.clip_x = c.x;
        box.clip_y = c.y;
        const Entity p = spawn(w, box);
        const Entity child = spawn(w, absolute(0, 0, 500, 500), p);
        const Entity grandchild = spawn(w, absolute(0, 0, 5, 5), child);
        update(w, {800, 600});
        const auto& items = w.resource<UiFrame>()->items;
        ASSERT_EQ(items.size(), 3u);
        EXPECT_TRUE(same(items[0].clip, screen));
        EXPECT_EQ(items[1].entity, child);
        EXPECT_TRUE(same(items[1].clip, c.clip));
        EXPECT_EQ(items[2].entity, grandchild);
        EXPECT_TRUE(same(items[2].clip, c.clip));
    }
}

// A scale transform grows a node about its centre, with its subtree, after layout.
TEST(UiFrame, ScaleTransformAboutTheCentre) {
    World w;
    const Entity p = spawn(w, absolute(100, 100, 40, 20));
    w.insert(p, UiTransform{1.5f});
    const Entity child = spawn(w, absolute(0, 0, 10, 10), p);
    const Entity sibling = spawn(w, absolute(200, 0, 10, 10));
    update(w, {800, 600});
    const auto& items = w.resource<UiFrame>()->items;
    ASSERT_EQ(items.size(), 3u);
    // centre (120, 110): the box spans 60 x 30 about it.
    EXPECT_TRUE(same(items[0].rect, {90, 95, 60, 30}));
    EXPECT_TRUE(same(items[1].rect, {90, 95, 15, 15}));
    EXPECT_FLOAT_EQ(items[1].scale, 1.5f);
    EXPECT_TRUE(same(items[2].rect, {200, 0, 10, 10}));
    // The layout itself is untouched.
    EXPECT_TRUE(same(rect_of(w, p), {100, 100, 40, 20}));
    (void)child;
    (void)sibling;
}

// Despawning a node removes its subtree from the world and from the next frame.
TEST(UiFrame, DespawnRemovesTheSubtree) {
    World w;
    const Entity r = spawn(w, absolute(0, 0, 100, 100));
    const Entity a = spawn(w, absolute(0, 0, 10, 10), r);
    const Entity a1 = spawn(w, absolute(0, 0, 5, 5), a);
    const Entity b = spawn(w, absolute(0, 0, 10, 10), r);
    w.despawn(a);
    update(w, {800, 600});
    EXPECT_FALSE(w.alive(a1));
    EXPECT_EQ(frame_order(w), (std::vector<Entity>{r, b}));
}

// ---- text measured for layout ----

constexpr const char* kLayoutFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::vector<std::uint8_t> read_file(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

float advance(const engine::Font& f, char32_t c, float size) {
    std::string error;
    auto g = f.rasterize(c, size, error);
    return g ? g->advance : 0.0f;
}

struct TextWorld {
    World w;
    engine::Handle<engine::Font> font;
    const engine::Font* f = nullptr;
};

bool open_font(TextWorld& t) {
    auto bytes = read_file(kLayoutFont);
    if (bytes.empty()) return false;
    std::string error;
    auto font = engine::Font::from_bytes(std::move(bytes), error);
    if (!font) return false;
    auto& fonts = t.w.emplace_resource<engine::Assets<engine::Font>>();
    t.font = fonts.add(std::move(*font));
    t.f = fonts.get(t.font);
    t.w.emplace_resource<GlyphCache>();
    return true;
}

TEST(UiText, AutoSizedTextIsMeasuredAndWrapsToItsBox) {
    TextWorld t;
    if (!open_font(t)) GTEST_SKIP() << "no " << kLayoutFont;
    const float size = 20.0f;
    const float hello = advance(*t.f, 'H', size) + advance(*t.f, 'e', size) + 2 * advance(*t.f, 'l', size) +
                        advance(*t.f, 'o', size);
    const float space = advance(*t.f, ' ', size);

    // On its own: one line, as wide as its advances, as high as the line height.
    Text text{"Hello Hello", t.font, size};
    text.line_height = 1.5f;
    Node n;
    n.position = Position::Absolute;
    const Entity single = spawn(t.w, n);
    t.w.insert(single, text);

    // In a box narrower than the two words: two lines; the box grows to hold them.
    Node box = sized(hello + space, 0);
    box.height = Val::autos();
    box.position = Position::Absolute;
    box.direction = Direction::Column;
    const Entity b = spawn(t.w, box);
    const Entity wrapped = spawn(t.w, Node{}, b);
    t.w.insert(wrapped, text);

    // Without wrapping it stays on one line and overflows.
    Text nowrap = text;
    nowrap.wrap = false;
    const Entity b2 = spawn(t.w, box);
    const Entity one = spawn(t.w, Node{}, b2);
    t.w.insert(one, nowrap);

    layout(t.w, {800, 600});
    const float line = 1.5f * size;
    EXPECT_TRUE(same(rect_of(t.w, single), {0, 0, 2 * hello + space, line}));
    EXPECT_TRUE(same(rect_of(t.w, b), {0, 0, hello + space, 2 * line}));
    EXPECT_TRUE(same(rect_of(t.w, wrapped), {0, 0, hello + space, 2 * line}));
    EXPECT_EQ(t.w.get<TextLayout>(wrapped)->lines.size(), 2u);
    EXPECT_FLOAT_EQ(t.w.get<TextLayout>(wrapped)->lines[1].width, hello);
    EXPECT_TRUE(same(rect_of(t.w, b2), {0, 0, hello + space, line}));
    EXPECT_EQ(t.w.get<TextLayout>(one)->lines.size(), 1u);
}

// The laid-out text is kept between passes; a new string, a narrower box or a new size must
// lay it out again.
TEST(UiText, ChangesLayTheTextOutAgain) {
    TextWorld t;
    if (!open_font(t)) GTEST_SKIP() << "no " << kLayoutFont;
    const float a = advance(*t.f, 'a', 10.0f);
    const float space = advance(*t.f, ' ', 10.0f);
    Node box = sized(1000, 0);
    box.height = Val::autos();
    box.direction = Direction::Column;
    const Entity b = spawn(t.w, box);
    const Entity e = spawn(t.w, Node{}, b);
    t.w.insert(e, Text{"aa aa", t.font, 10.0f, {}, 1.0f});
    layout(t.w, {2000, 600});
    EXPECT_TRUE(same(rect_of(t.w, b), {0, 0, 1000, 10}));
    EXPECT_FLOAT_EQ(t.w.get<TextLayout>(e)->size.x, 4 * a + space);

    t.w.get<Text>(e)->text = "aa aa aa";
    layout(t.w, {2000, 600});
    EXPECT_FLOAT_EQ(t.w.get<TextLayout>(e)->size.x, 6 * a + 2 * space);

    t.w.get<Node>(b)->width = Val::px(4 * a + space);  // room for two words a line
    layout(t.w, {2000, 600});
    EXPECT_TRUE(same(rect_of(t.w, b), {0, 0, 4 * a + space, 20}));

    t.w.get<Node>(b)->width = Val::px(1000);
    t.w.get<Text>(e)->size = 20.0f;
    layout(t.w, {2000, 600});
    EXPECT_TRUE(same(rect_of(t.w, b), {0, 0, 1000, 20}));
    EXPECT_EQ(t.w.get<TextLayout>(e)->lines.size(), 1u);
}

TEST(UiText, BrokenUtf8BecomesReplacementCharacters) {
    struct Case {
        std::string in;
        std::u32string out;
    };
    const Case cases[] = {
        {"a\xC3\xA4z", U"a\u00E4z"},
        {"\xE2\x82\xAC", U"\u20AC"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a\xC3", U"a\uFFFD"},          // cut off
        {"\xC0\xAF", U"\uFFFD"},        // overlong
        {"\xED\xA0\x80", U"\uFFFD"},    // surrogate
        {"\xFFx", U"\uFFFDx"},
        {"\xE2\x28\xA1", U"\uFFFD(\uFFFD"},
    };
    for (const Case& c : cases) EXPECT_EQ(decode_utf8(c.in), c.out) << c.in;
}

}  // namespace
