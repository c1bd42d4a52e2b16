// Showing a dialog: the classic look's placement, the hotspot nodes, the base picture of a
// pop-up, the red cross, and the enter step and per-frame systems run in an application without
// a window (a host over a small game cycle of its own).
#include "app/dialog/show.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <spdlog/sinks/ringbuffer_sink.h>

#include "app/dialog/state.hpp"
#include "app/look.hpp"
#include "engine/app.hpp"
#include "engine/log.hpp"
#include "engine/ui/node.hpp"
#include "qz_core/cycle/cycle.hpp"
#include "qz_core/cycle/play_time.hpp"
#include "qz_screens/host/host.hpp"
#include "support/dialog_builder.hpp"

namespace brenlow_3_1::dialog {
namespace {

using qz::RectF;
using Kind = qz::rch::ControlKind;
using qz::testkit::DialogBuilder;
namespace ui = engine::ui;

// Builds a control by hand with just the two fields that placement reads from it. The payload
// matters only where a test looks inside the control, as with the cells of a bar; elsewhere the
// default text will do.
qz::rch::DialogControl control_at(qz::rch::Rect rect, Kind::Payload payload = Kind::Text{}) {
    qz::rch::DialogControl c;
    c.kind.payload = std::move(payload);
    c.rect = rect;
    return c;
}

TEST(ClassicLookPlacement, MapsClassicPixelsOntoTheStage) {
    const ClassicLookPlacement placement;
    // 1080 / 480 = 2.25, so the 640 classic pixels of width take 1440 of the stage's 1920 and
    // leave 240 free on each side. Hence x maps to 240 + 2.25·x and y to 2.25·y.
    EXPECT_EQ(placement.scale(), 2.25f);
    struct Case {
        RectF in, out;
    };
    // For the second case, 240 + 2.25·10 = 262.5 and 2.25·20 = 45. The products of 2.25 with these
    // whole numbers are exact in a float, so the results can be compared with plain equality.
    const Case cases[] = {
        {{0, 0, 640, 480}, {240, 0, 1680, 1080}},
        {{10, 20, 30, 40}, {262.5f, 45, 307.5f, 90}},
        // Corners given the wrong way round come out ordered.
        {{30, 40, 10, 20}, {262.5f, 45, 307.5f, 90}},
    };
    for (const Case& c : cases) EXPECT_EQ(placement.map_rect(c.in), c.out);

    // The control is 40 classic pixels high, 90 on the stage from 90 to 180, and the two halves
    // meet at its middle, 135, with no gap or overlap.
    const auto spin = control_at({100, 40, 140, 80});
    EXPECT_EQ(placement.control_rect(spin), (RectF{465, 90, 555, 180}));
    const auto [upper, lower] = placement.halves(spin);
    EXPECT_EQ(upper, (RectF{465, 90, 555, 135}));
    EXPECT_EQ(lower, (RectF{465, 135, 555, 180}));

    // The scroll arrows of a list: 20 × 20 classic pixels, 45 × 45 on the stage.
    const auto list = control_at({100, 40, 300, 200});
    // Both squares hang on the right edge: x runs from 280 to 300 classic, which is 870 to 915.
    // The upper one starts at the list's top, 40 to 60, the lower one ends at its bottom, 180 to
    // 200, giving 405 to 450.
    const auto [up, down] = placement.arrow_squares(list);
    EXPECT_EQ(up, (RectF{870, 90, 915, 135}));
    EXPECT_EQ(down, (RectF{870, 405, 915, 450}));

    // A bar's cells are mapped from the control's corner; any other control gives its rectangle.
    const auto bar = control_at({20, 400, 620, 440}, Kind::Bar{{{{{0, 0}, {100, 40}}}, {{{100, 0}, {200, 40}}}}});
    // The cell's own x range of 100 to 200 is shifted by the control's left edge of 20 before
    // scaling, so 120 to 220 becomes 510 to 735. Mapping the cell without that shift would place
    // it 45 stage pixels too far left.
    EXPECT_EQ(placement.bar_item_rect(bar, 1), (RectF{240 + 2.25f * 120, 900, 240 + 2.25f * 220, 990}));
    EXPECT_EQ(placement.bar_item_rect(list, 3), placement.control_rect(list));
}

TEST(RedCross, TwoDiagonalStrokes) {
    const engine::Image cross = red_cross_picture();
    ASSERT_EQ(cross.width, 64u);
    ASSERT_EQ(cross.height, 64u);
    const engine::Rgba red{220, 20, 20, 200};
    const engine::Rgba clear{0, 0, 0, 0};
    struct Probe {
        std::uint32_t x, y;
        engine::Rgba want;
    };
    // |x − y| or |x + y + 1 − 64| up to 3 (2.5·√2 = 3.54) is on a stroke.
    const Probe probes[] = {
        {0, 0, red},   {63, 63, red},   {3, 0, red},   {4, 0, clear}, {0, 63, red}, {63, 0, red},
        {60, 0, red},  {59, 0, clear},  {32, 31, red}, {31, 31, red}, {10, 0, clear}, {32, 0, clear},
    };
    // The probes sit on both sides of each stroke's edge. At (3, 0) the first distance is 3 and
    // the pixel is red, at (4, 0) it is 4 and clear; at (60, 0) the second is |61 − 64| = 3, at
    // (59, 0) it is 4. Near the centre both strokes cover the pixel.
    for (const Probe& p : probes) EXPECT_EQ(cross.pixel(p.x, p.y), p.want) << p.x << ", " << p.y;
}

TEST(BasePicture, PopUpsLieOverThePictureBeneath) {
    // The frame is 100 wide and 80 high, the same size as the canvas below, so the canvas fills it
    // exactly. The other dialog sets no frame and serves as the full-screen case.
    auto popup = DialogBuilder("Popup").frame({270, 200, 370, 280}).build();
    const auto full = DialogBuilder("Full").build();
    const std::uint32_t blue = qz::rgba(0, 0, 200);
    const qz::ClassicCanvas canvas = qz::ClassicCanvas::filled(100, 80, blue);
    const engine::Image beneath = engine::Image::filled(640, 480, {10, 20, 30, 255});
    const engine::Image wrong_size = engine::Image::filled(320, 240, {10, 20, 30, 255});
    engine::Image short_buffer = beneath;
    // Only the pixel buffer shrinks; width and height still say 640 × 480. A check of the
    // dimensions alone would accept this picture and then read past the end of its pixels.
    short_buffer.pixels.resize(100);

    // The plain colour expected around the pop-up whenever there is no usable picture to lay it
    // over.
    const std::uint32_t screen = qz::rgba(224, 222, 226);
    struct Case {
        const char* name;
        const engine::Image* beneath;
        std::uint32_t outside;
    };
    const Case cases[] = {
        {"the picture shown before", &beneath, qz::rgba(10, 20, 30)},
        {"nothing shown before", nullptr, screen},
        {"a picture of another size", &wrong_size, screen},
        {"a picture whose pixels are short", &short_buffer, screen},
    };
    for (const Case& c : cases) {
        // The result has the full 640 × 480 size although the canvas is only 100 × 80, since the
        // pop-up is set into its surroundings.
        const qz::ClassicCanvas base = base_picture(popup, canvas, c.beneath);
        ASSERT_EQ(base.width, 640u) << c.name;
        ASSERT_EQ(base.height, 480u) << c.name;
        EXPECT_EQ(base.at(0, 0), c.outside) << c.name;
        // The frame's right and bottom edges are exclusive: 269 is still outside, 270 and 369 are
        // the first and last columns inside, and 370 is outside again. The rows behave the same at
        // 200, 279 and 280.
        EXPECT_EQ(base.at(269, 240), c.outside) << c.name;
        EXPECT_EQ(base.at(270, 200), blue) << c.name;
        EXPECT_EQ(base.at(369, 279), blue) << c.name;
        EXPECT_EQ(base.at(370, 280), c.outside) << c.name;
    }
    // A full-screen dialog is drawn on its own canvas.
    EXPECT_EQ(base_picture(full, canvas, &beneath).pixels, canvas.pixels);
}

TEST(IsBarControl, OnlyABarOfADialogTheGameHas) {
    qz::rch::DialogMap dialogs;
    dialogs[30] = DialogBuilder().text("a").bar().build();
    const qz::Game game("/nonexistent", std::move(dialogs), nullptr, {}, {});
    // Control 0 is the text and control 1 the bar. Index 2 is one past the last control and dialog
    // 31 is not in the map, so both must be answered with false and not looked up out of range.
    EXPECT_TRUE(is_bar_control(game, 30, 1));
    EXPECT_FALSE(is_bar_control(game, 30, 0));
    EXPECT_FALSE(is_bar_control(game, 30, 2));
    EXPECT_FALSE(is_bar_control(game, 31, 1));
}

// ---- hotspot nodes ----

struct HotspotRig {
    // The order of these members matters, because C++ initialises them as declared: the stage is
    // spawned in the world, and the view is made from the template further down.
    engine::World world;
    engine::Entity stage = world.spawn();
    // 0: button, 1: table with a page scroller (its own target and two page targets), 2: text,
    // 3: a list of 5 rows (a target each) with its two scroll arrows.
    qz::rch::DialogTemplate dialog_template = DialogBuilder("Spots")
                                                  .control(Kind::Button{0, 0}, {10, 20, 50, 40}, 7)
                                                  .control(Kind::Table{}, {100, 100, 400, 300})
                                                  .text("label")
                                                  .list({400, 320, 560, 392})
                                                  .build();
    qz::View view = qz::View::make(dialog_template, 55);

    HotspotRig() {
        // State 1 belongs to control 1, the table, since states and controls share their index.
        // The pointer is used without a check, so the table has to stay the second control of the
        // template.
        auto* table = view.states[1].as<qz::widget::Table>();
        table->page = 0;
    }
    // `look` says which look the nodes are made for, while `remastered` and `allowed` describe
    // what the user chose and what the dialog permits. The handle 42 has no image behind it; the
    // red cross test only checks that it is passed on.
    std::vector<engine::Entity> spawn(bool look, bool remastered, bool allowed) {
        return spawn_hotspot_nodes(world, stage, dialog_template, view, ClassicLookPlacement{}, look, remastered,
                                   allowed, engine::Handle<engine::ImageAsset>{42});
    }
};

TEST(Hotspots, OneNodePerTargetAtItsPlacedRectangle) {
    HotspotRig rig;
    // The expected targets come from the same view and the same classic geometry, and the nodes
    // are compared with them index by index. The order of the spawned nodes is therefore part of
    // what is checked.
    const auto classic = rig.view.targets(rig.dialog_template, qz::classic_geometry());
    const auto nodes = rig.spawn(false, false, true);
    // An assertion that ends the test here, because the loop below uses the same index for both
    // vectors.
    ASSERT_EQ(nodes.size(), classic.size());
    ASSERT_EQ(nodes.size(), 11u);  // button, table, two page arrows, five list rows, two list arrows

    const ClassicLookPlacement placement;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const auto* spot = rig.world.get<Hotspot>(nodes[i]);
        const auto* node = rig.world.get<ui::Node>(nodes[i]);
        ASSERT_TRUE(spot && node);
        // The target keeps its classic rectangle; the node sits where the look places it.
        EXPECT_EQ(spot->target, classic[i]);
        EXPECT_EQ(spot->scale, 2.25f);
        EXPECT_EQ(spot->dialog, 55);
        // The region stays in classic pixels in the target and is only scaled for the node, so a
        // pointer position on the stage has to be brought back through the stored scale before it
        // is compared with the region.
        const RectF placed = placement.map_rect(classic[i].region);
        EXPECT_EQ(node->position, ui::Position::Absolute);
        EXPECT_EQ(node->left, ui::Val::px(placed[0]));
        EXPECT_EQ(node->top, ui::Val::px(placed[1]));
        EXPECT_EQ(node->width, ui::Val::px(placed[2] - placed[0]));
        EXPECT_EQ(node->height, ui::Val::px(placed[3] - placed[1]));
        EXPECT_EQ(rig.world.parent(nodes[i]), rig.stage);
        EXPECT_FALSE(rig.world.get<ForLook>(nodes[i])->remastered);
        EXPECT_EQ(rig.world.get<ui::Pickable>(nodes[i]), nullptr);  // pickable the default way
    }
    // The button at (10, 20)–(50, 40) classic.
    EXPECT_EQ(rig.world.get<ui::Node>(nodes[0])->left, ui::Val::px(262.5f));
    // The classic width of 40 becomes 40 · 2.25 = 90, and the left edge of 10 becomes 240 + 22.5 =
    // 262.5.
    EXPECT_EQ(rig.world.get<ui::Node>(nodes[0])->width, ui::Val::px(90.0f));
    // The table's scroll bars lie above its own target, the list's arrows above its rows.
    const int z[] = {2, 2, 3, 3, 2, 2, 2, 2, 2, 3, 3};
    for (std::size_t i = 0; i < nodes.size(); ++i) EXPECT_EQ(rig.world.get<ui::ZIndex>(nodes[i])->value, z[i]) << i;

    // The list's arrows sit on the arrows drawn in its right 20 classic pixels, (540, 320) and
    // (540, 372), so that a click on a drawn arrow scrolls instead of picking the row beneath.
    struct Arrow {
        std::size_t node;
        qz::TargetKey key;
        float left, top;
    };
    // The second number of the key is the direction: 1 belongs to the upper arrow and 0 to the
    // lower. The lower arrow starts at 392 − 20 = 372 classic, which is 837 on the stage; both
    // start at 240 + 1215 = 1455 from the left.
    const Arrow arrows[] = {{9, qz::ev::ScrollRows{3, 1}, 240 + 2.25f * 540, 2.25f * 320},
                            {10, qz::ev::ScrollRows{3, 0}, 240 + 2.25f * 540, 2.25f * 372}};
    for (const Arrow& a : arrows) {
        EXPECT_EQ(rig.world.get<Hotspot>(nodes[a.node])->target.key, a.key);
        const auto* node = rig.world.get<ui::Node>(nodes[a.node]);
        EXPECT_EQ(node->left, ui::Val::px(a.left));
        EXPECT_EQ(node->top, ui::Val::px(a.top));
        EXPECT_EQ(node->width, ui::Val::px(45.0f));
        EXPECT_EQ(node->height, ui::Val::px(45.0f));
    }
}

TEST(Hotspots, DisplayedOnlyInTheLookOnScreen) {
    struct Case {
        bool look, remastered, allowed;
        ui::Display want;
    };
    // The remastered look is on screen only when it is both chosen and allowed, and a node is
    // displayed when its own look equals that result. With chosen but not allowed, the classic
    // nodes are Flex and the remastered ones None.
    const Case cases[] = {
        {false, false, true, ui::Display::Flex},  {false, true, true, ui::Display::None},
        {false, true, false, ui::Display::Flex},  {true, true, true, ui::Display::Flex},
        {true, false, true, ui::Display::None},   {true, true, false, ui::Display::None},
    };
    for (const Case& c : cases) {
        // Each case gets its own rig, because spawning adds nodes to the world and would otherwise
        // pile them up under one stage.
        HotspotRig rig;
        for (const engine::Entity e : rig.spawn(c.look, c.remastered, c.allowed)) {
            EXPECT_EQ(rig.world.get<ui::Node>(e)->display, c.want) << c.look << c.remastered << c.allowed;
            EXPECT_EQ(rig.world.get<ForLook>(e)->remastered, c.look);
        }
    }
}

TEST(Hotspots, RedCrossOnDisabledTargetsOfTheRemasteredLookOnly) {
    HotspotRig rig;
    // Control 0 is the button, which is also the first node spawned, so its mark is looked for on
    // index 0 below.
    rig.view.disabled = {qz::ev::Click{0}, qz::ev::Click{0}};  // listed twice: one marker
    const auto classic = rig.spawn(false, true, true);
    EXPECT_TRUE(rig.world.children(classic[0]).empty());
    // The second set of nodes joins the first in the same world. That does no harm here, as the
    // children are counted per node and not per stage.
    const auto remastered = rig.spawn(true, true, true);
    const auto marks = rig.world.children(remastered[0]);
    ASSERT_EQ(marks.size(), 1u);
    const auto* image = rig.world.get<ui::UiImage>(marks[0]);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->image, (engine::Handle<engine::ImageAsset>{42}));
    EXPECT_EQ(rig.world.get<ui::Node>(marks[0])->width, ui::Val::percent(100.0f));
    // The mark covers its whole target, so it must not take the hover for itself; the pointer
    // belongs to the target node beneath.
    EXPECT_FALSE(rig.world.get<ui::Pickable>(marks[0])->hoverable);
    // The table, the rows and the arrows are not in the disabled list and stay without a mark.
    for (std::size_t i = 1; i < remastered.size(); ++i) EXPECT_TRUE(rig.world.children(remastered[i]).empty());
}

// ---- the enter step and the per-frame systems in an application ----

// A screen that serves its dialogs and stays.
class StillScreen final : public qz::DialogScreen {
public:
    explicit StillScreen(std::vector<std::uint16_t> dialogs) : dialogs_(std::move(dialogs)) {}
    // The span points into the screen's own vector, so it is valid only while the screen lives and
    // the vector keeps its contents.
    std::span<const std::uint16_t> dialogs() const override { return dialogs_; }
    void open(qz::ScreenContext&, qz::View&, const qz::DialogArgs&) override {}
    // Staying on each event keeps the host's top dialog fixed at the one the game cycle asked for,
    // which the tests rely on when they enter another dialog on purpose.
    qz::Transition event(qz::ScreenContext&, qz::View&, const qz::UiEvent&, bool) override {
        return qz::transition::Stay{};
    }

private:
    std::vector<std::uint16_t> dialogs_;
};

// Dialogs without click targets (texts only), so that no pointer observers are attached:
// 9 and 20 full screen, 40 a pop-up of 100 × 80 in the middle.
qz::Game test_game() {
    qz::rch::DialogMap dialogs;
    dialogs[9] = DialogBuilder("Menu").text("Willkommen").build();
    dialogs[20] = DialogBuilder("Andere").text("Anders").build();
    dialogs[40] = DialogBuilder("Frage").frame({270, 200, 370, 280}).build();
    qz::Game game("/nonexistent", std::move(dialogs), nullptr, {}, {});
    game.settle_help(std::nullopt);
    return game;
}

// Wires a game, a one-request game cycle and a host into an application without a window, and
// captures the dialog logger for as long as the rig lives. Tests move between dialogs with enter()
// and then read the world, the picture and the logged lines.
struct AppRig {
    engine::App app;
    // Keeps the last 32 messages. The rig and the logger share ownership, so the same pointer
    // later serves to find the sink again and take it out.
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(32);
    spdlog::level::level_enum level = spdlog::level::info;

    // The game cycle asks for `first` and waits; the host has opened it when this returns.
    explicit AppRig(std::uint16_t first) {
        qz::Game game = test_game();
        qz::ScreenRegistry registry;
        registry.push_back(qz::registry::entry("still", std::make_unique<StillScreen>(std::vector<std::uint16_t>{9, 20, 40})));
        // The cycle and the host must be given the same state, as it is what the two sides have in
        // common besides the channel ends.
        auto state = qz::make_shared_state(qz::cycle::new_play_time());
        auto ends = qz::cycle::spawn_game_cycle_with(
            [first](qz::GameCycleContext& context) {
                (void)qz::cycle::exchange(context, qz::CycleRequest{first, qz::args::Plain{}});
            },
            nullptr, state, [] { return 1; });
        qz::ScreenHost host(std::move(registry), state, std::move(ends));
        // The host has to take the cycle's request while the game is still a local object; just
        // below, both are moved into the application's resources and the locals must not be used
        // any more.
        EXPECT_EQ(host.receive(game), qz::DialogAction::Show);

        app.insert_resource(std::move(game));
        app.insert_resource(std::move(host));
        app.insert_resource(engine::RenderAssets{});
        app.insert_resource(look::Look{});
        app.insert_resource(Frames{});
        app.insert_resource(Caret{});
        // The application starts outside the dialogs, so that no enter step runs until a test
        // calls enter().
        app.init_state(Screen::starting());
        // 77 gets the enter step too although the test game has no such dialog; without it, the
        // path for a missing dialog would not run at all.
        for (std::uint16_t n : {9, 20, 40, 77}) app.add_on_enter(Screen::in_dialog(n), show_dialog);
        auto logger = engine::logger("brenlow_3_1::dialog");
        logger->sinks().push_back(sink);
        // The logger is found by name and outlives the rig, so its level is remembered before it
        // is lowered to debug. The line that announces a dialog is logged at debug level and would
        // otherwise be dropped.
        level = logger->level();
        logger->set_level(spdlog::level::debug);
        app.update(0.0);  // the start-up frame
    }
    // Takes the sink out and restores the level, so that a later rig in the same process does not
    // keep writing to this one's buffer. The members are destroyed only after this body, so the
    // sink can still be compared here.
    ~AppRig() {
        auto logger = engine::logger("brenlow_3_1::dialog");
        logger->set_level(level);
        auto& sinks = logger->sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
    }

    // The request is only noted by set(); the update applies the change and runs the enter step
    // within the same frame. A change requested by that enter step itself waits for the next
    // update.
    void enter(std::uint16_t n) {
        app.world().resource_mut<engine::NextState<Screen>>()->set(Screen::in_dialog(n));
        app.update(0.016);
    }
    Screen screen() { return app.world().resource<engine::State<Screen>>()->current; }
    // The payloads are copied into strings, since the messages returned by the sink live only as
    // long as the loop.
    std::vector<std::string> lines(spdlog::level::level_enum at) {
        std::vector<std::string> out;
        for (const auto& m : sink->last_raw())
            if (m.level == at) out.emplace_back(m.payload.begin(), m.payload.end());
        return out;
    }
    // Null until a dialog has been shown. shown() follows this pointer unchecked, so a test should
    // assert that it is not null first.
    const ClassicPicture* picture() { return app.world().resource<ClassicPicture>(); }
    const engine::Image& shown() {
        return app.world().resource<engine::RenderAssets>()->images.get(picture()->image)->image;
    }
    // Counts the entities tied to the current screen state. A shown dialog has one, its root, with
    // the rest hanging beneath it.
    std::size_t scoped() { return app.world().with<engine::StateScoped<Screen>>().size(); }
};

// Dialog 20 has no remastered rendition: the classic layer alone.
TEST(ShowDialog, BuildsTheStageAndTheClassicLayer) {
    AppRig rig(20);
    rig.enter(20);
    ASSERT_NE(rig.picture(), nullptr);
    // Exactly one line is expected: the dialog is announced once per entry, and the rig's start-up
    // frame logs nothing at this level.
    EXPECT_EQ(rig.lines(spdlog::level::debug), (std::vector<std::string>{"dialog 20"}));
    EXPECT_EQ(rig.picture()->dialog, 20);
    EXPECT_EQ(rig.picture()->phase, 0u);
    EXPECT_EQ(rig.shown().width, 640u);
    EXPECT_EQ(rig.shown().height, 480u);
    EXPECT_EQ(rig.app.world().resource<engine::RenderAssets>()->images.get(rig.picture()->image)->sampler,
              (engine::Sampler{engine::SampleFilter::Linear, engine::SampleWrap::Clamp}));

    engine::World& w = rig.app.world();
    const auto roots = w.with<engine::StateScoped<Screen>>();
    ASSERT_EQ(roots.size(), 1u);
    const auto stages = w.children(roots[0]);
    ASSERT_EQ(stages.size(), 1u);
    const auto* stage = w.get<ui::Node>(stages[0]);
    EXPECT_EQ(stage->width, ui::Val::px(1920.0f));
    EXPECT_EQ(stage->height, ui::Val::px(1080.0f));
    EXPECT_TRUE(stage->clip_x && stage->clip_y);
    EXPECT_EQ(w.get<ui::Node>(roots[0])->justify_content, ui::Justify::Center);
    EXPECT_EQ(w.get<ui::Node>(roots[0])->align_items, ui::Align::Center);

    // Two black bars and the picture between them, above the remastered tree and let through.
    const auto layer = w.with<look::ClassicLayer>();
    ASSERT_EQ(layer.size(), 3u);
    // The order is left bar, right bar, picture. 240 + 1440 + 240 = 1920, so together they cover
    // the width of the stage and nothing of the remastered tree shows beside the picture.
    const float left[] = {0, 1680, 240};
    const float width[] = {240, 240, 1440};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(w.parent(layer[i]), stages[0]);
        EXPECT_EQ(w.get<ui::Node>(layer[i])->left, ui::Val::px(left[i]));
        EXPECT_EQ(w.get<ui::Node>(layer[i])->width, ui::Val::px(width[i]));
        EXPECT_EQ(w.get<ui::Node>(layer[i])->height, ui::Val::px(1080.0f));
        EXPECT_EQ(w.get<ui::ZIndex>(layer[i])->value, 1);
        EXPECT_FALSE(w.get<ui::Pickable>(layer[i])->hoverable);
    }
    EXPECT_EQ(w.get<ui::BackgroundColor>(layer[0])->color, (engine::Color{0, 0, 0, 1}));
    const auto* material = w.resource<engine::RenderAssets>()->materials.get(w.get<ui::UiMaterial>(layer[2])->material);
    ASSERT_NE(material, nullptr);
    // The material and the ClassicPicture resource name the same image, so new pixels written to
    // that image reach the screen without a new material.
    EXPECT_EQ(material->texture, rig.picture()->image);
    EXPECT_EQ(material->tint, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(material->shader, w.resource<look::SharpShader>()->shader);
    ASSERT_NE(w.resource<RedCross>(), nullptr);
    EXPECT_EQ(w.resource<engine::RenderAssets>()->images.get(w.resource<RedCross>()->image)->image.width, 64u);

    // Leaving the state takes every node with it, and the next dialog's pictures replace the
    // previous ones in the engine's images.
    const auto old_image = rig.picture()->image;
    // Setting the state that is already current still leaves and enters it, so the cleanup and the
    // build both run again for dialog 20.
    rig.enter(20);
    EXPECT_EQ(rig.scoped(), 1u);
    EXPECT_EQ(w.with<look::ClassicLayer>().size(), 3u);
    EXPECT_FALSE(w.resource<engine::RenderAssets>()->images.contains(old_image));
    // The two images are the new picture and the red cross, which is made once and kept. A third
    // would mean that the old picture stayed or that the cross was added again.
    EXPECT_EQ(w.resource<engine::RenderAssets>()->images.size(), 2u);
    EXPECT_EQ(w.resource<engine::RenderAssets>()->materials.size(), 1u);
}

TEST(ShowDialog, ADialogNotOnTopMovesToTheTopDialog) {
    AppRig rig(9);
    // The host's top dialog is 9, so 20 must not be built. The enter step asks for the state of
    // dialog 9 instead, which is still pending when this call returns.
    rig.enter(20);
    EXPECT_EQ(rig.picture(), nullptr);
    EXPECT_EQ(rig.scoped(), 0u);
    EXPECT_EQ(rig.screen(), Screen::in_dialog(20));
    rig.app.update(0.016);  // the redirect is taken in the next frame
    EXPECT_EQ(rig.screen(), Screen::in_dialog(9));
    ASSERT_NE(rig.picture(), nullptr);
    EXPECT_EQ(rig.picture()->dialog, 9);
    EXPECT_EQ(rig.scoped(), 1u);
}

TEST(ShowDialog, ADialogMissingFromTheFileBuildsNothing) {
    AppRig rig(9);
    rig.enter(77);
    // A further frame shows that a missing dialog causes no redirect either, unlike a dialog that
    // is merely not on top.
    rig.app.update(0.016);
    EXPECT_EQ(rig.screen(), Screen::in_dialog(77));
    EXPECT_EQ(rig.picture(), nullptr);
    EXPECT_EQ(rig.scoped(), 0u);
    const auto warnings = rig.lines(spdlog::level::warn);
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "dialog 77 is not in the game's dialog file"), warnings.end());
}

TEST(ShowDialog, APopUpIsDrawnOverThePreviousPicture) {
    {
        // With no picture shown before, the surroundings get the plain screen colour. The block
        // ends this rig, and with it the captured logger, before the next one is set up.
        AppRig rig(40);
        rig.enter(40);
        ASSERT_NE(rig.picture(), nullptr);
        EXPECT_EQ(rig.shown().pixel(0, 0), (engine::Rgba{224, 222, 226, 255}));
    }
    AppRig rig(40);
    engine::World& w = rig.app.world();
    const auto before = w.resource_mut<engine::RenderAssets>()->images.add(
        engine::make_image(engine::Image::filled(640, 480, {10, 20, 30, 255})));
    // Stands for dialog 9 having been shown before, with the image just added as its picture. It
    // must be in place before enter(), because the enter step reads the old picture and then
    // replaces it.
    w.insert_resource(ClassicPicture{{}, before, {}, 0, 9});
    rig.enter(40);
    ASSERT_NE(rig.picture(), nullptr);
    EXPECT_EQ(rig.picture()->dialog, 40);
    EXPECT_EQ(rig.shown().pixel(0, 0), (engine::Rgba{10, 20, 30, 255}));
    EXPECT_EQ(rig.shown().pixel(639, 479), (engine::Rgba{10, 20, 30, 255}));
    // The first two pixels are corners outside the frame and keep the old picture. (320, 240) lies
    // inside 270 to 370 by 200 to 280, so the pop-up must have painted over it.
    EXPECT_NE(rig.shown().pixel(320, 240), (engine::Rgba{10, 20, 30, 255}));
}

TEST(ShowDialog, ADialogWithoutRenditionShowsTheClassicLookAtOnce) {
    AppRig rig(20);
    // Starts fully blended to the remastered look, both chosen and allowed. Entering has to take
    // back the permission and set the blend to 0 without a fade, but leave the choice alone.
    rig.app.world().insert_resource(look::Look{1.0f, true, true});
    rig.enter(20);
    const auto* look = rig.app.world().resource<look::Look>();
    EXPECT_FALSE(look->allowed);
    EXPECT_TRUE(look->remastered);  // the user's choice stays for the next dialog
    EXPECT_EQ(look->blend, 0.0f);
}

TEST(RedrawClassic, OnceAFrameAndOnlyWhenSomethingChanged) {
    AppRig rig(9);
    rig.app.add_systems(engine::Schedule::Update, redraw_classic);
    rig.enter(9);
    engine::World& w = rig.app.world();
    auto revision = [&] { return w.resource<engine::RenderAssets>()->images.get(rig.picture()->image)->revision; };
    // The first frame after entering may still redraw because of the changes made on entry. The
    // revision is read only after it, as the base for the counts below.
    rig.app.update(0.016);
    const auto settled = revision();
    rig.app.update(0.016);
    rig.app.update(0.016);
    EXPECT_EQ(revision(), settled) << "nothing changed";

    // Mutable access marks the resource as changed, and that is what the system reacts to here.
    w.resource_mut<Caret>()->visible = true;
    rig.app.update(0.016);
    EXPECT_EQ(revision(), settled + 1) << "caret";

    w.resource_mut<Frames>()->elapsed = 0.1f;  // phase 4
    rig.app.update(0.016);
    EXPECT_EQ(revision(), settled + 2) << "phase";
    EXPECT_EQ(rig.picture()->phase, 4u);
    // The write marks Frames as changed, but 0.105 gives the same phase as 0.1, so the picture
    // would come out identical and is not drawn again.
    w.resource_mut<Frames>()->elapsed = 0.105f;  // written, still phase 4
    rig.app.update(0.016);
    EXPECT_EQ(revision(), settled + 2) << "same phase";

    // The returned view is not used: asking the host for mutable access is enough to count as a
    // change, whether or not anything is written.
    w.resource_mut<qz::ScreenHost>()->top_view_mut();
    rig.app.update(0.016);
    EXPECT_EQ(revision(), settled + 3) << "host";

    // Everything at once still draws once.
    w.resource_mut<qz::ScreenHost>()->top_view_mut();
    // Three separate causes fall into one frame, yet the revision may rise by only one. The phase
    // goes from 4 to 8 as the elapsed time doubles from 0.1 to 0.2.
    w.resource_mut<Caret>()->visible = false;
    w.resource_mut<Frames>()->elapsed = 0.2f;
    rig.app.update(0.016);
    EXPECT_EQ(revision(), settled + 4) << "all three";
    EXPECT_EQ(rig.picture()->phase, 8u);

    // A picture of another dialog than the top one is left alone.
    w.resource_mut<ClassicPicture>()->dialog = 20;
    w.resource_mut<Caret>()->visible = true;
    rig.app.update(0.016);
    EXPECT_EQ(revision(), settled + 4) << "other dialog";
}

TEST(ShowForLook, SwitchesTheHotspotsWhenTheLookChanges) {
    AppRig rig(9);
    rig.app.add_systems(engine::Schedule::Update, show_for_look);
    rig.enter(9);
    engine::World& w = rig.app.world();
    // The test dialogs have no click targets and so yield no hotspot nodes. This makes the least
    // that the system works on, a node and the look it belongs to, displayed as if the classic
    // look were on screen.
    auto spot = [&](bool remastered) {
        const engine::Entity e = w.spawn();
        ui::Node node;
        node.display = remastered ? ui::Display::None : ui::Display::Flex;
        w.insert(e, node);
        w.insert(e, ForLook{remastered});
        return e;
    };
    const engine::Entity classic = spot(false);
    const engine::Entity remastered = spot(true);
    // Runs one frame so that the Look inserted with the rig no longer counts as changed; otherwise
    // the hover set next would be cleared for that reason.
    rig.app.update(0.016);

    w.resource_mut<qz::ScreenHost>()->top_view_mut().hovered = qz::ev::Click{0};
    rig.app.update(0.016);
    EXPECT_TRUE(w.resource<qz::ScreenHost>()->top_view().hovered.has_value()) << "Look unchanged";

    *w.resource_mut<look::Look>() = look::Look{0.0f, true, true};
    rig.app.update(0.016);
    EXPECT_EQ(w.get<ui::Node>(classic)->display, ui::Display::None);
    EXPECT_EQ(w.get<ui::Node>(remastered)->display, ui::Display::Flex);
    EXPECT_FALSE(w.resource<qz::ScreenHost>()->top_view().hovered.has_value());

    // Chosen but not allowed: the classic look stays on screen.
    *w.resource_mut<look::Look>() = look::Look{0.0f, true, false};
    rig.app.update(0.016);
    EXPECT_EQ(w.get<ui::Node>(classic)->display, ui::Display::Flex);
    EXPECT_EQ(w.get<ui::Node>(remastered)->display, ui::Display::None);
}

}  // namespace
}  // namespace brenlow_3_1::dialog
