// The remastered rendition of a dialog: which dialogs have one, the tree's root and backdrop, the
// decoration and the special panels, the texts, and the remastered half of showing a dialog.
#include "app/remastered/builder.hpp"

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>

#include <algorithm>
#include <array>
#include <span>
#include <cstdlib>
#include <optional>
#include <utility>

#include "app/dialog/backdrop.hpp"
#include "app/dialog/show.hpp"
#include "app/dialog/state.hpp"
#include "app/look.hpp"
#include "app/remastered/parts.hpp"
#include "app/remastered/rendition.hpp"
#include "engine/app.hpp"
#include "engine/log.hpp"
#include "engine/ui/node.hpp"
#include "qz_core/cycle/cycle.hpp"
#include "qz_core/cycle/play_time.hpp"
#include "qz_core/log.hpp"
#include "qz_screens/host/host.hpp"
#include "qz_screens/host/patches.hpp"
#include "support/cpu_time.hpp"
#include "support/dialog_builder.hpp"
#include "support/forged_inputs.hpp"
#include "support/game_installation.hpp"
#include "support/installation/remastered.hpp"
#include "support/rch_writer.hpp"
#include "support/scratch.hpp"

namespace brenlow_3_1::remastered {
namespace {

namespace ui = engine::ui;
using Kind = qz::rch::ControlKind;
using dialog::layout::Layout;

// The cache folder in a scratch folder for the life of a test, so no prepared backdrop of the
// machine's user takes part.
class TreeCacheFolder {
public:
    TreeCacheFolder() {
        if (const char* old = std::getenv("XDG_CACHE_HOME")) old_ = old;
        setenv("XDG_CACHE_HOME", dir_.path().c_str(), 1);
    }
    ~TreeCacheFolder() {
        if (old_) setenv("XDG_CACHE_HOME", old_->c_str(), 1);
        else unsetenv("XDG_CACHE_HOME");
    }

private:
    qz::testkit::ScratchDir dir_;
    std::optional<std::string> old_;
};

TEST(HasRendition, TheThirtyDialogs) {
    const std::vector<std::uint16_t> expected = {9,   95,  99,  102, 103, 104, 140, 147, 209,  212,  256,  302,  304,  352,  374,
                                                 380, 381, 384, 416, 424, 473, 474, 483, 491,  504,  1000, 1001, 1002, 1003, 1004};
    std::vector<std::uint16_t> found;
    for (std::uint32_t n = 0; n <= 0xFFFF; ++n)
        if (has_rendition(static_cast<std::uint16_t>(n))) found.push_back(static_cast<std::uint16_t>(n));
    EXPECT_EQ(found, expected);
    EXPECT_FALSE(has_rendition(999));
    EXPECT_FALSE(has_rendition(1005));
}

qz::rch::DialogControl tree_control(qz::rch::Rect rect, Kind::Payload payload = Kind::Text{}) {
    qz::rch::DialogControl c;
    c.kind.payload = std::move(payload);
    c.rect = rect;
    return c;
}

qz::rch::DialogTemplate tree_dialog(std::vector<qz::rch::DialogControl> controls) {
    qz::rch::DialogTemplate t;
    t.controls = std::move(controls);
    return t;
}

// A tree built in a world of its own, without a window.
struct TreeRig {
    TreeCacheFolder folder;
    engine::World world;
    engine::Entity stage = world.spawn();
    qz::Game game{"/nonexistent", {}, nullptr, {}, {}};
    qz::ClassicCanvas base = qz::ClassicCanvas::filled(640, 480, qz::rgba(128, 128, 128));
    UiFonts fonts{engine::Handle<engine::Font>{11}, engine::Handle<engine::Font>{12}};
    std::optional<qz::View> view;

    Layout build(std::uint16_t dialog, const qz::rch::DialogTemplate& t, bool keep_all_states = true) {
        view = qz::View::make(t, dialog);
        if (!keep_all_states) view->states.pop_back();
        return build_remastered(world, stage, t, *view, base, engine::Handle<engine::ImageAsset>{99}, game, fonts);
    }
    engine::Entity root() { return world.with<Root>().at(0); }
    std::vector<engine::Entity> children() { return world.children(root()); }
    // The decoration's nodes: those with a gradient.
    std::vector<engine::Entity> gradients() { return world.with<ui::BackgroundGradient>(); }
    // The decoration's nodes (gradients and shadows) whose top is `top`.
    std::vector<engine::Entity> at_top(float top) {
        std::vector<engine::Entity> out;
        for (const engine::Entity e : children()) {
            const bool decor = world.has<ui::BackgroundGradient>(e) || world.has<ui::BoxShadow>(e);
            if (decor && world.get<ui::Node>(e)->top == ui::Val::px(top)) out.push_back(e);
        }
        return out;
    }
    float left(engine::Entity e) { return world.get<ui::Node>(e)->left.value; }
    float width(engine::Entity e) { return world.get<ui::Node>(e)->width.value; }
    std::vector<engine::Entity> texts() { return world.with<StaticText>(); }
};

TEST(BuildRemastered, TheRootAndTheBackdropUnderTheStage) {
    TreeRig rig;
    const auto t = qz::testkit::DialogBuilder("Menu").text("Willkommen").build();
    const Layout layout = rig.build(9, t);
    EXPECT_EQ(layout.dialog, 9);
    const engine::Entity root = rig.root();
    EXPECT_EQ(rig.world.parent(root), rig.stage);
    EXPECT_EQ(rig.world.get<ui::ZIndex>(root)->value, 0);
    EXPECT_FALSE(rig.world.get<ui::Pickable>(root)->hoverable);
    const auto* node = rig.world.get<ui::Node>(root);
    EXPECT_EQ(node->position, ui::Position::Absolute);
    EXPECT_EQ(node->width, ui::Val::px(1920));
    EXPECT_EQ(node->height, ui::Val::px(1080));
    const engine::Entity backdrop = rig.children().at(0);
    EXPECT_EQ(rig.world.get<ui::UiImage>(backdrop)->image, (engine::Handle<engine::ImageAsset>{99}));
    EXPECT_EQ(rig.world.get<ui::Node>(backdrop)->width, ui::Val::px(1920));
    // Every node lets the pointer through.
    for (const engine::Entity e : rig.world.with<ui::Node>()) {
        if (e == rig.stage) continue;
        EXPECT_FALSE(rig.world.get<ui::Pickable>(e)->hoverable);
    }
}

TEST(BuildRemastered, AFixedLayoutGetsNoDecoration) {
    TreeRig rig;
    const auto t = qz::testkit::DialogBuilder("Frage").text("Sicher?").button(1, 1272).frame({160, 120, 480, 360}).build();
    ASSERT_TRUE(rig.build(384, t).fixed);
    EXPECT_TRUE(rig.gradients().empty());
    EXPECT_EQ(rig.texts().size(), 1u);
    // The same controls without a frame: lines, stripes.
    TreeRig full;
    auto unframed = t;
    unframed.frame.reset();
    EXPECT_FALSE(full.build(384, unframed).fixed);
    EXPECT_FALSE(full.gradients().empty());
}

TEST(Decoration, TopLinesAndTheTitleBandFromRow21) {
    for (const float top : {20.0f, 21.0f}) {
        TreeRig rig;
        const auto t = tree_dialog({tree_control({100, top, 300, top + 20}), tree_control({0, 200, 640, 220})});
        const Layout layout = rig.build(9, t);
        ASSERT_EQ(layout.title, std::optional<std::size_t>{0});
        // Two lines at the top, full width.
        ASSERT_EQ(rig.at_top(47.25f).size(), 1u);
        ASSERT_EQ(rig.at_top(51.75f).size(), 1u);
        EXPECT_EQ(rig.width(rig.at_top(47.25f)[0]), 1920.0f);
        const auto& stops = rig.world.get<ui::BackgroundGradient>(rig.at_top(47.25f)[0])->gradients[0].linear.stops;
        ASSERT_EQ(stops.size(), 3u);
        EXPECT_EQ(stops[1].position, 50.0f);
        EXPECT_EQ(stops[1].color, (engine::Color{232 / 255.0f, 128 / 255.0f, 16 / 255.0f, 1.0f}));
        // The band, its shadow and its tab only from row 21.
        EXPECT_EQ(rig.at_top(81.0f).size(), top >= 21 ? 2u : 0u) << top;
        EXPECT_EQ(rig.at_top(69.75f).size(), top >= 21 ? 1u : 0u) << top;
    }
}

TEST(Decoration, TheTitleBandFollowsTheTitlesLeftEdge) {
    struct Case {
        float title_left;  // classic, mapped by scale 1 and offset 1230
        float band, shade, tab;
    };
    for (const Case& c : {Case{600, 1570, 1675, 1822}, Case{-1200, 0, 576, 1382.4f}}) {
        TreeRig rig;
        const auto t = tree_dialog({tree_control({c.title_left, 30, c.title_left + 30, 50})});
        rig.view = qz::View::make(t, 9);
        Layout layout;
        layout.fixed = false;
        layout.x_scale = 1.0f;
        layout.x_offset = 1230.0f;
        layout.right = 1840.0f;
        layout.dialog = 9;
        layout.title = 0;
        const engine::Entity root = rig.world.spawn();
        rig.world.insert(root, Root{});
        Build build{rig.world, root, t, *rig.view, layout, rig.game, rig.fonts};
        decorate(build);
        const auto band = rig.at_top(81.0f);
        ASSERT_EQ(band.size(), 2u);
        // The shadow first, the band over it.
        EXPECT_TRUE(rig.world.has<ui::BoxShadow>(band[0]));
        EXPECT_FALSE(rig.world.has<ui::BackgroundGradient>(band[0]));
        EXPECT_FLOAT_EQ(rig.left(band[0]), c.shade);
        EXPECT_FLOAT_EQ(rig.left(band[0]) + rig.width(band[0]), 1920.0f);
        EXPECT_FLOAT_EQ(rig.left(band[1]), c.band);
        EXPECT_FLOAT_EQ(rig.left(band[1]) + rig.width(band[1]), 1920.0f);
        const auto tab = rig.at_top(69.75f);
        ASSERT_EQ(tab.size(), 1u);
        EXPECT_FLOAT_EQ(rig.left(tab[0]), c.tab);
        EXPECT_EQ(rig.world.get<ui::CornerRadius>(tab[0])->top_left, 7.0f);
        EXPECT_EQ(rig.world.get<ui::CornerRadius>(tab[0])->top_right, 0.0f);
    }
}

TEST(Decoration, GroupBandsAndTheirBars) {
    // Two headings: the first's group reaches down past it (a bar), the second's does not.
    TreeRig rig;
    for (int y = 100; y < 120; ++y)
        for (int x = 100; x < 300; ++x) rig.base.plot(x, y, qz::rgba(0, 0, 255));
    for (int y = 294; y < 320; ++y)
        for (int x = 100; x < 300; ++x) rig.base.plot(x, y, qz::rgba(0, 0, 255));
    const auto t = tree_dialog({tree_control({100, 106, 300, 120}), tree_control({120, 130, 400, 200}),
                                                    tree_control({100, 300, 300, 320}), tree_control({0, 320, 640, 325}, Kind::Edit{})});
    const Layout layout = rig.build(9, t);
    ASSERT_EQ(layout.groups.size(), 2u);
    // Group 1: y0 = 238.5, y1 = 270, X = 100 · 1.5625 + 840 − 34 = 962.25, W = 1920 − X.
    const auto line = rig.at_top(238.5f - 9.0f);
    ASSERT_EQ(line.size(), 2u);  // the top line and the bar
    EXPECT_FLOAT_EQ(rig.left(line[0]), 962.25f - 40.0f);
    EXPECT_FLOAT_EQ(rig.width(line[0]), 1920.0f - 962.25f + 40.0f);
    EXPECT_FLOAT_EQ(rig.left(line[1]), 962.25f - 20.0f);
    EXPECT_FLOAT_EQ(rig.width(line[1]), 7.0f);
    EXPECT_FLOAT_EQ(rig.world.get<ui::Node>(line[1])->height.value, 200 * 2.25f + 10 - (238.5f - 5) + 4);
    EXPECT_EQ(rig.world.get<ui::BackgroundGradient>(line[1])->gradients[0].linear.angle, kTopToBottom);
    const auto strip = rig.at_top(270.0f + 3.0f);
    ASSERT_EQ(strip.size(), 1u);
    EXPECT_FLOAT_EQ(rig.width(strip[0]), 0.6f * (1920.0f - 962.25f));
    ASSERT_EQ(rig.at_top(238.5f - 5.0f).size(), 1u);
    // Group 2 reaches 325 · 2.25 + 10 = 741.25, not beyond 720 + 23: no bar.
    EXPECT_EQ(rig.at_top(675.0f - 9.0f).size(), 1u);
}

TEST(Decoration, StripesBehindTheButtonsFromTheLeftmostOne) {
    TreeRig rig;
    const auto t = tree_dialog({tree_control({0, 200, 640, 220}), tree_control({560, 440, 620, 464}, Kind::Button{}),
                                                    tree_control({500, 440, 540, 464}, Kind::Button{})});
    rig.build(9, t);
    for (int j = 0; j < 6; ++j) {
        const auto stripe = rig.at_top((448.0f + 5.0f * static_cast<float>(j)) * 2.25f);
        ASSERT_EQ(stripe.size(), 1u) << j;
        EXPECT_FLOAT_EQ(rig.left(stripe[0]), 1920.0f - 140.0f * 2.25f - 140.0f);  // 500 → 1605
        EXPECT_FLOAT_EQ(rig.world.get<ui::Node>(stripe[0])->height.value, 5.85f);
        EXPECT_EQ(rig.world.get<ui::CornerRadius>(stripe[0])->top_left, ui::CornerRadius::pill().top_left);
    }
    TreeRig none;
    none.build(9, tree_dialog({tree_control({0, 200, 640, 220})}));
    EXPECT_TRUE(none.at_top(448.0f * 2.25f).empty());
}

TEST(SpecialRects, TheOfficeAndTheCalendarDialogs) {
    const auto count = [](const std::vector<SpecialRect>& panels) {
        std::array<std::size_t, 3> n{};
        for (const auto& p : panels) ++n[p.index()];
        return n;
    };
    EXPECT_EQ(count(special_rects(147)), (std::array<std::size_t, 3>{1, 2, 0}));
    EXPECT_EQ(count(special_rects(1000)), (std::array<std::size_t, 3>{7, 1, 1}));
    EXPECT_EQ(count(special_rects(1004)), (std::array<std::size_t, 3>{7, 1 + 4 * 5, 1 + 4}));
    EXPECT_TRUE(special_rects(9).empty());
    EXPECT_TRUE(special_rects(1005).empty());
    const auto office_panels = special_rects(147);
    const auto& office = std::get<special::Picture>(office_panels[0]);
    EXPECT_EQ(office.picture, (qz::Picture{qz::source::Graphic{1010}, qz::PicturePart{8, 22, 508, 243}, false}));
    EXPECT_TRUE(office.stretch);
    const auto calendar = special_rects(1002);
    const auto& sunday = std::get<special::Picture>(calendar[6]);
    EXPECT_EQ(sunday.rect, (qz::rch::Rect{0, 404, 120, 460}));
    EXPECT_FALSE(sunday.stretch);
    EXPECT_EQ(std::get<special::Card>(calendar[7 + 6]).rect, (qz::rch::Rect{128, 257, 635, 357}));
}

// The demo installation, loaded once, with the pictures of the special panels.
const qz::Game& tree_demo_game() {
    static const auto* const game = [] {
        static qz::testkit::ScratchDir dir;
        qz::testkit::write_game_installation(dir.path(), qz::testkit::demo_game());
        auto loaded = qz::Game::load(dir.path());
        if (!loaded) throw std::runtime_error(loaded.error().message);
        qz::patches::patch_dialogs(*loaded);
        return new qz::Game(std::move(*loaded));
    }();
    return *game;
}

TEST(SpecialPanels, PicturesEnlargedAndCardsOfTheCalendar) {
    TreeRig rig;
    const qz::Game& game = tree_demo_game();
    rig.view = qz::View::make(*game.dialog(1004), 1004);
    ASSERT_FALSE(build_remastered(rig.world, rig.stage, *game.dialog(1004), *rig.view, rig.base, {}, game, rig.fonts).fixed);
    // Seven day pictures, four times their size, fitted into their rectangles with a shadow.
    const auto pictures = rig.world.with<ui::UiImage>();
    std::vector<engine::Entity> days;
    for (const engine::Entity e : pictures)
        if (rig.world.has<ui::BoxShadow>(e)) days.push_back(e);
    ASSERT_EQ(days.size(), 7u);
    const auto* assets = rig.world.resource<engine::RenderAssets>();
    const auto* day = assets->images.get(rig.world.get<ui::UiImage>(days[0])->image);
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->image.width, 480u);
    EXPECT_EQ(day->image.height, 224u);
    // 24 cards and bands of the four rows and the two last panels: 30 with corners and no picture.
    std::size_t panels = 0;
    for (const engine::Entity e : rig.world.with<ui::CornerRadius>())
        if (!rig.world.has<ui::UiImage>(e) && rig.world.get<ui::Node>(e)->height.value != 5.85f) ++panels;
    EXPECT_EQ(panels, 24u + 2u);
    // The next calendar dialog takes the panel pictures already made (the pictures of its
    // controls are its own, in `TreePictures`).
    const auto kept = [&] {
        const auto* made = rig.world.resource<TreePictures>();
        return rig.world.resource<engine::RenderAssets>()->images.size() - (made != nullptr ? made->images.size() : 0);
    };
    const std::size_t images = kept();
    const qz::View other = qz::View::make(*game.dialog(1001), 1001);
    build_remastered(rig.world, rig.stage, *game.dialog(1001), other, rig.base, {}, game, rig.fonts);
    EXPECT_EQ(kept(), images);
}

// The seven day panels cut seven parts of one picture: the missing picture is warned about once.
TEST(SpecialPanels, APictureThatCannotBeDrawnIsLeftOutWithAWarning) {
    TreeRig rig;  // a game without graphics
    qz::rearm_once_warnings();  // an earlier test of this process may have met the same picture
    auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(16);
    engine::logger("brenlow_3_1::dialog::remastered")->sinks().push_back(sink);
    rig.build(1000, tree_dialog({tree_control({0, 200, 640, 220})}));
    engine::logger("brenlow_3_1::dialog::remastered")->sinks().pop_back();
    std::size_t cards = 0, pictures = 0;
    for (const engine::Entity e : rig.children()) {
        if (rig.world.has<ui::BorderColor>(e)) ++cards;
        if (rig.world.has<ui::UiImage>(e) && rig.world.has<ui::BoxShadow>(e)) ++pictures;
    }
    EXPECT_EQ(cards, 1u);
    EXPECT_EQ(pictures, 0u);
    const auto logged = sink->last_raw();  // a copy: the sink hands out its records by value
    ASSERT_EQ(logged.size(), 1u);
    const auto& first = logged[0];
    const std::string text(first.payload.begin(), first.payload.end());
    EXPECT_EQ(text.rfind("Picture { source: Graphic(2835), part: Some((0, 26, 120, 56)), black_clear: false }: ", 0), 0u)
        << text;
}

TEST(Texts, StyledByTheirRole) {
    TreeRig rig;
    qz::rch::DialogTemplate t;
    t.controls.push_back(tree_control({10, 30, 200, 50}));       // 0 title (bottom ≤ 62)
    t.controls.push_back(tree_control({10, 100, 200, 125.9f}));  // 1 label
    t.controls.push_back(tree_control({10, 200, 200, 226}));     // 2 long text
    t.controls.back().font = 5;                                  //   in bold
    t.controls.back().align = 2;
    t.controls.push_back(tree_control({10, 300, 200, 310}));     // 3 an empty label
    rig.view = qz::View::make(t, 9);
    rig.view->set_text_at(1, "Kurz");
    rig.view->set_text_at(2, "Ein langer Text");
    build_remastered(rig.world, rig.stage, t, *rig.view, rig.base, {}, rig.game, rig.fonts);
    const auto texts = rig.texts();
    ASSERT_EQ(texts.size(), 4u);
    struct Want {
        float size;
        std::uint64_t font;
        engine::Color colour;
        bool wrap;
        ui::Align align;
        ui::TextJustify justify;
    };
    const Want want[] = {
        {25, 12, kInk, false, ui::Align::Center, ui::TextJustify::Left},
        {22, 11, kInk, false, ui::Align::Center, ui::TextJustify::Left},
        {21, 12, kGreyInk, true, ui::Align::Start, ui::TextJustify::Right},
        {22, 11, kInk, false, ui::Align::Center, ui::TextJustify::Left},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        const auto* text = rig.world.get<ui::Text>(texts[i]);
        EXPECT_EQ(rig.world.get<StaticText>(texts[i])->control, i);
        EXPECT_EQ(text->size, want[i].size) << i;
        EXPECT_EQ(text->font.id, want[i].font) << i;
        EXPECT_EQ(text->color, want[i].colour) << i;
        EXPECT_EQ(rig.world.get<StaticText>(texts[i])->colour, want[i].colour) << i;
        EXPECT_EQ(text->wrap, want[i].wrap) << i;
        EXPECT_EQ(text->justify, want[i].justify) << i;
        EXPECT_EQ(text->line_height, 1.0f);
        const auto* box = rig.world.get<ui::Node>(rig.world.parent(texts[i]));
        EXPECT_EQ(box->align_items, want[i].align) << i;
        EXPECT_TRUE(box->height.is_auto());
    }
    EXPECT_EQ(rig.world.get<ui::Text>(texts[1])->text, "Kurz");
    EXPECT_EQ(rig.world.get<ui::Text>(texts[3])->text, "");
    const auto* long_box = rig.world.get<ui::Node>(rig.world.parent(texts[2]));
    EXPECT_EQ(long_box->justify_content, ui::Justify::End);
    EXPECT_EQ(long_box->min_height, ui::Val::px(26 * 2.25f));
    EXPECT_EQ(long_box->top, ui::Val::px(450));
}

TEST(Texts, ATitleNearTheLeftEdgeStartsAt60) {
    TreeRig rig;
    Layout layout;
    layout.fixed = false;
    layout.x_scale = 1.0f;
    layout.x_offset = 0.0f;
    layout.title = 0;
    const auto t = tree_dialog({tree_control({40, 30, 140, 50}), tree_control({40, 100, 140, 120})});
    rig.view = qz::View::make(t, 9);
    const engine::Entity root = rig.world.spawn();
    Build build{rig.world, root, t, *rig.view, layout, rig.game, rig.fonts};
    build_text(build, 0);
    build_text(build, 1);
    const auto boxes = rig.world.children(root);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(rig.world.get<ui::Node>(boxes[0])->left, ui::Val::px(60));
    EXPECT_EQ(rig.world.get<ui::Node>(boxes[0])->width, ui::Val::px(100));
    EXPECT_EQ(rig.world.get<ui::Node>(boxes[1])->left, ui::Val::px(40));  // not the title: where it is
}

// The lines across the top of the canvas (y 47.25 to 54) would cross a text near the classic
// top: such a text starts below them, keeping its height; others stay where they are, and a
// fixed layout, which has no lines, moves nothing.
TEST(Texts, ATextThatReachesTheTopLinesStartsBelowThem) {
    struct Case {
        float top, bottom;  // classic
        bool fixed;
        float want_top;  // canvas
    };
    const Case cases[] = {
        {10, 24, false, 54.0f},    // the sample dialogs' title: 22.5 to 54
        {20, 60, false, 54.0f},    // a question reaching from above the lines to below them
        {21, 40, false, 54.0f},    // starting on the thick line
        {24, 40, false, 54.0f},    // starting at the lines' bottom edge
        {8, 20, false, 18.0f},     // ending above them
        {30, 50, false, 67.5f},    // below them
        {10, 24, true, 22.5f},     // a fixed layout draws no lines
    };
    for (const Case& c : cases) {
        TreeRig rig;
        Layout layout;
        layout.fixed = c.fixed;
        layout.x_scale = 1.0f;
        layout.x_offset = 100.0f;
        layout.title = 0;
        const auto t = tree_dialog({tree_control({100, c.top, 300, c.bottom})});
        rig.view = qz::View::make(t, 9);
        const engine::Entity root = rig.world.spawn();
        Build build{rig.world, root, t, *rig.view, layout, rig.game, rig.fonts};
        build_text(build, 0);
        const auto boxes = rig.world.children(root);
        ASSERT_EQ(boxes.size(), 1u);
        const auto* box = rig.world.get<ui::Node>(boxes[0]);
        EXPECT_EQ(box->top, ui::Val::px(c.want_top)) << c.top << " " << c.fixed;
        EXPECT_EQ(box->min_height, ui::Val::px((c.bottom - c.top) * 2.25f)) << c.top;
    }
}

TEST(Texts, ASpinBoxsLabelAndTabTexts) {
    TreeRig rig;
    qz::rch::DialogTemplate t;
    t.controls.push_back(tree_control({0, 400, 640, 410}));
    t.controls.push_back(tree_control({200, 200, 300, 220}));                 // the spin box's label
    t.controls.push_back(tree_control({300, 200, 320, 220}, Kind::Spin{}));
    t.controls.push_back(tree_control({100, 300, 500, 320}, Kind::TabText{}));
    rig.view = qz::View::make(t, 9);
    auto* tabs = rig.view->states[3].as<qz::widget::TabText>();
    ASSERT_NE(tabs, nullptr);
    tabs->text = "Name\\tVerein\\tAlter";
    tabs->tab_stops = {0, 150};
    const Layout layout = build_remastered(rig.world, rig.stage, t, *rig.view, rig.base, {}, rig.game, rig.fonts);
    ASSERT_EQ(layout.spins.size(), 1u);
    // No node of its own for the label: the spin box shows it in its value box, between the
    // minus and the plus. The tab text shows two pieces at its two stops.
    std::vector<engine::Entity> labels;
    for (const engine::Entity e : rig.texts())
        if (rig.world.get<StaticText>(e)->control == 1u) labels.push_back(e);
    ASSERT_EQ(labels.size(), 1u);
    const engine::Entity box = rig.world.parent(labels[0]);
    ASSERT_TRUE(box);
    EXPECT_EQ(rig.left(box), layout.spins[0].middle[0]);
    std::vector<std::string> pieces;
    std::vector<float> lefts;
    for (const engine::Entity e : rig.world.with<ui::Text>()) {
        if (rig.world.has<StaticText>(e)) continue;
        pieces.push_back(rig.world.get<ui::Text>(e)->text);
        lefts.push_back(rig.left(e));
        EXPECT_EQ(rig.world.get<ui::Text>(e)->size, 19.0f);
        EXPECT_EQ(rig.world.get<ui::Text>(e)->font.id, 12u);
        EXPECT_EQ(rig.world.get<ui::Node>(e)->top, ui::Val::px(675));
    }
    EXPECT_EQ(pieces, (std::vector<std::string>{"Name", "Verein"}));
    EXPECT_EQ(lefts, (std::vector<float>{100 * layout.x_scale + layout.x_offset + 12,
                                         250 * layout.x_scale + layout.x_offset + 12}));
}

TEST(BuildRemastered, HiddenControlsAndTheShorterOfViewAndTemplate) {
    TreeRig rig;
    const auto t = tree_dialog({tree_control({0, 100, 640, 120}), tree_control({0, 200, 640, 220}),
                                                    tree_control({0, 300, 640, 320})});
    rig.view = qz::View::make(t, 9);
    rig.view->states[0].hidden = true;
    rig.view->states.pop_back();
    build_remastered(rig.world, rig.stage, t, *rig.view, rig.base, {}, rig.game, rig.fonts);
    const auto texts = rig.texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(rig.world.get<StaticText>(texts[0])->control, 1u);
}

// A dialog file of a megabyte: some twenty thousand controls, read, laid out and built in time,
// on a background with a blue band at the top, so that a tenth of the texts are headings with
// bands of their own. The whole road costs some 40 plain passes over the file (a node, its
// components and its text for every control); a tree builder that looked through the tree for
// every node would cost thousands.
// The sanitizers slow the library code far more than the plain pass: there it costs up to
// some 180 passes. The file of a quarter of the controls costs about a quarter as much: a
// search of the tree for every node grows sixteen times.
constexpr double kRemasteredForgedPasses = 1000;
// From a quarter of the controls to all of them a clean run grows 4.0 to 4.3 times.
constexpr double kRemasteredCleanGrowth = 4.4;

// Reads dialog 9 of the file and builds it, on a tree of its own for each of three timed rounds:
// the cost in plain passes over `bytes`, the number of controls built in `built`.
double remastered_forged_passes(const std::vector<std::uint8_t>& file, std::span<const std::uint8_t> bytes,
                                std::array<TreeRig, 3>& rigs, std::size_t& built) {
    for (TreeRig& r : rigs) r.base.fill_rect(0, 0, 640, 50, qz::rgba(0, 0, 255));
    std::size_t round = 0;
    return qz::testkit::cost_ratio_to_plain_pass(bytes, [&] {
        TreeRig& r = rigs.at(round++);
        auto dialogs = qz::rch::DialogFile::parse(file);
        ASSERT_TRUE(dialogs);
        const auto& t = dialogs->at(9);
        built = t.controls.size();
        r.view = qz::View::make(t, 9);
        build_remastered(r.world, r.stage, t, *r.view, r.base, {}, r.game, r.fonts);
    });
}

TEST(BuildRemastered, AForgedDialogFileOfAMegabyteIsBuiltQuickly) {
    const auto file = qz::testkit::forged_dialog_file();
    ASSERT_GT(file.size(), 950'000u);
    ASSERT_LT(file.size(), 1'100'000u);
    std::array<TreeRig, 3> rigs;
    std::size_t built = 0;
    const double passes = remastered_forged_passes(file, file, rigs, built);
    EXPECT_LT(passes, kRemasteredForgedPasses);
    EXPECT_EQ(built, 21000u);
    TreeRig& rig = rigs[0];
    EXPECT_GT(rig.texts().size(), 10000u);
    EXPECT_GT(rig.gradients().size(), 3000u);
    {
        std::array<TreeRig, 3> quarter_rigs;
        std::size_t quarter_built = 0;
        const double quarter = remastered_forged_passes(qz::testkit::forged_dialog_file(21000 / 4), file, quarter_rigs, quarter_built);
        EXPECT_EQ(quarter_built, 5250u);
        const double bound = qz::testkit::kGrowthAboveClean * kRemasteredCleanGrowth;
        const double growth = qz::testkit::least_growth(
            [&, first = true]() mutable {
                if (std::exchange(first, false)) return passes / quarter;
                std::array<TreeRig, 3> whole, part;
                std::size_t n = 0;
                return remastered_forged_passes(file, file, whole, n) /
                       remastered_forged_passes(qz::testkit::forged_dialog_file(21000 / 4), file, part, n);
            },
            bound);
        EXPECT_LT(growth, bound) << passes << " passes against " << quarter;
    }
}

}  // namespace
}  // namespace brenlow_3_1::remastered
