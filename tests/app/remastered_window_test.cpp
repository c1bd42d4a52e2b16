// The remastered look in the window, under a display (Xvfb with software OpenGL on the test
// machines), on the generated demo installation at 1600 × 900: F9 fades the classic layer away
// from the start menu's remastered rendition and back, not on a dialog without one; the buttons
// of the remastered look are clicked where that look shows them; and a window dialog opened from
// the remastered office stands on the darkened capture of it. Pixels of fills and gradients are
// probed, never glyphs, whose shapes differ between machines.
#include <gtest/gtest.h>

#include <SDL.h>
#include <spdlog/sinks/ringbuffer_sink.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialog/state.hpp"
#include "app/look.hpp"
#include "app/pace.hpp"
#include "app/remastered/widgets.hpp"
#include "app/screen.hpp"
#include "app/window_app.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "qz_core/cycle/play_time.hpp"
#include "qz_screens/host/host.hpp"
#include "qz_screens/host/patches.hpp"
#include "support/game_installation.hpp"
#include "support/rch_writer.hpp"
#include "support/scratch.hpp"

#include "window_rig.hpp"

namespace brenlow_3_1::remastered_window {
namespace {

namespace fs = std::filesystem;

constexpr engine::Rgba kTopLineOrange{232, 128, 16, 255};

// A screen that serves its dialogs, records what it is given and stays.
class WatchScreen final : public qz::DialogScreen {
public:
    WatchScreen(std::vector<std::uint16_t> dialogs, std::shared_ptr<std::vector<qz::UiEvent>> log)
        : dialogs_(std::move(dialogs)), log_(std::move(log)) {}
    std::span<const std::uint16_t> dialogs() const override { return dialogs_; }
    // The office's squad list (its first list) gets 30 rows, more than it shows, and a second
    // column, empty, that starts 10 classic pixels past the list's right edge.
    void open(qz::ScreenContext& context, qz::View& view, const qz::DialogArgs&) override {
        if (view.dialog != 147) return;
        for (std::size_t i = 0; i < view.states.size(); ++i) {
            if (auto* list = view.states[i].as<qz::widget::List>()) {
                for (int k = 0; k < 30; ++k) list->items.push_back("Spieler " + std::to_string(k));
                const auto& r = context.dialog_template.controls[i].rect;
                list->tab_stops = {0.0f, r.right - r.left + 10.0f};
                break;
            }
        }
    }
    qz::Transition event(qz::ScreenContext&, qz::View&, const qz::UiEvent& event, bool) override {
        log_->push_back(event);
        return qz::transition::Stay{};
    }

private:
    std::vector<std::uint16_t> dialogs_;
    std::shared_ptr<std::vector<qz::UiEvent>> log_;
};

using window_rig::push_mouse;

void watch_f9() {
    window_rig::push_key(SDL_KEYDOWN, SDLK_F9, SDL_SCANCODE_F9);
    window_rig::push_key(SDL_KEYUP, SDLK_F9, SDL_SCANCODE_F9);
}

// The demo installation without its intro, with the question pop-up 384 made a window dialog of
// 320 × 240 (the dialog file's reader centres it at (160, 120)).
qz::testkit::GameInstallationPlan watch_plan() {
    qz::testkit::GameInstallationPlan plan = qz::testkit::demo_game();
    std::erase_if(plan.files, [](const auto& file) { return file.first == "videos/Intro.sks"; });
    for (auto& d : plan.dialogs) {
        if (d.number != 384) continue;
        d.width = 320;
        d.height = 240;
        d.controls = {qz::testkit::rch_item(1, 20, 20, 280, 20, "Frage", qz::testkit::text_tail({0, 0, 0}, 0)),
                      qz::testkit::rch_item(2, 130, 200, 60, 24, "OK", qz::testkit::button_tail(1272, 1273, false), 1)};
    }
    return plan;
}

struct WatchRig {
    qz::testkit::ScratchDir dir;
    fs::path game_dir = dir.path() / "game";
    std::optional<std::string> old_cache;
    engine::App app;
    bool opened = false;
    std::shared_ptr<std::vector<qz::UiEvent>> log = std::make_shared<std::vector<qz::UiEvent>>();
    qz::Sender<qz::CycleRequest> requests;
    qz::Receiver<qz::CycleAnswer> answers;

    explicit WatchRig(const qz::testkit::GameInstallationPlan& plan = watch_plan()) {
        // No prepared backdrop of the machine's user takes part.
        if (const char* old = std::getenv("XDG_CACHE_HOME")) old_cache = old;
        setenv("XDG_CACHE_HOME", (dir.path() / "cache").c_str(), 1);
        qz::testkit::write_game_installation(game_dir, plan);
        opened = window_rig::open_window_app(app, game_dir);
        if (!opened) return;
        frame();  // start-up; then the host of the test's own screens replaces the program's
        qz::ScreenRegistry registry;
        for (const std::uint16_t n : {9, 147, 384, 423})
            registry.push_back(qz::registry::entry("watch" + std::to_string(n),
                                                   std::make_unique<WatchScreen>(std::vector<std::uint16_t>{n}, log)));
        window_rig::replace_host(app, std::move(registry), requests, answers);
    }
    ~WatchRig() {
        if (old_cache) setenv("XDG_CACHE_HOME", old_cache->c_str(), 1);
        else unsetenv("XDG_CACHE_HOME");
    }

    Screen screen() { return app.world().resource<engine::State<Screen>>()->current; }
    const look::Look& look() { return *app.world().resource<look::Look>(); }
    void frame() { app.update(1.0 / 60.0); }

    // Asks for `dialog` as the game cycle would and runs frames until it is shown and drawn.
    bool show(std::uint16_t dialog) {
        EXPECT_FALSE(requests.send(qz::CycleRequest{dialog, qz::args::Plain{}}));
        for (int i = 0; i < 300 && screen() != Screen::in_dialog(dialog); ++i) frame();
        frame();
        frame();
        return screen() == Screen::in_dialog(dialog);
    }
    // One frame, and the picture it drew.
    engine::Image framed_shot() {
        const std::uint64_t asked = app.world().resource_mut<engine::ScreenshotRequests>()->request();
        frame();
        for (auto& m : app.world().resource<engine::Messages<engine::ScreenshotCaptured>>()->all())
            if (m.request == asked) return m.picture;
        ADD_FAILURE() << "no screenshot";
        return {};
    }
};

#define WATCH_OPEN_OR_SKIP(rig)                                      \
    if (!(rig).opened) GTEST_SKIP() << "no window can open here"; \
    static_assert(true)

int watch_distance(engine::Rgba a, engine::Rgba b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}
engine::Rgba watch_mix(engine::Rgba a, engine::Rgba b) {
    const auto half = [](int x, int y) { return static_cast<std::uint8_t>((x + y) / 2); };
    return {half(a.r, b.r), half(a.g, b.g), half(a.b, b.b), 255};
}

// The probe (800, 41) of a 1600 × 900 window lies on canvas (960, 49): on the classic picture in
// the classic look, on the top line's orange middle in the remastered look. Frames are counted
// from the one that takes the F9.
std::vector<engine::Rgba> watch_fade(WatchRig& rig, int frames) {
    std::vector<engine::Rgba> seen;
    watch_f9();
    for (int i = 0; i < frames; ++i) seen.push_back(rig.framed_shot().pixel(800, 41));
    return seen;
}

// F9 and the fade's 40 frames, where only the look it ends in is looked at: no picture is taken
// (under the test machines' software OpenGL, taking one costs nearly as much as drawing the frame).
void watch_switch(WatchRig& rig) {
    watch_f9();
    for (int i = 0; i < 40; ++i) rig.frame();
}

TEST(RemasteredWindow, F9FadesTheStartMenuToItsRenditionAndBack) {
    WatchRig rig;
    WATCH_OPEN_OR_SKIP(rig);
    ASSERT_TRUE(rig.show(9));
    const engine::Rgba classic = rig.framed_shot().pixel(800, 41);
    ASSERT_GT(watch_distance(classic, kTopLineOrange), 40) << "the probe must tell the looks apart";

    for (const bool towards_remastered : {true, false}) {
        SCOPED_TRACE(towards_remastered ? "to the remastered look" : "back to the classic look");
        const engine::Rgba from = towards_remastered ? classic : kTopLineOrange;
        const engine::Rgba to = towards_remastered ? kTopLineOrange : classic;
        const auto seen = watch_fade(rig, 40);
        EXPECT_EQ(rig.look().remastered, towards_remastered);
        // Every frame a step towards the other look (never back), half-way at frame 18, there at
        // frame 36 or, with the rounding of the frame times, 37.
        for (std::size_t i = 1; i < seen.size(); ++i)
            EXPECT_LE(watch_distance(seen[i], to), watch_distance(seen[i - 1], to) + 1) << "frame " << i + 1;
        EXPECT_GT(watch_distance(seen[9], to), 3);
        EXPECT_LE(watch_distance(seen[17], watch_mix(from, to)), 3);
        EXPECT_LE(watch_distance(seen[36], to), 3);
        EXPECT_LE(watch_distance(seen[39], to), 3);
    }
}

TEST(RemasteredWindow, F9DoesNothingOnADialogWithoutARendition) {
    WatchRig rig;
    WATCH_OPEN_OR_SKIP(rig);
    ASSERT_TRUE(rig.show(9));
    ASSERT_TRUE(rig.show(423));
    const engine::Rgba before = rig.framed_shot().pixel(800, 41);
    const auto seen = watch_fade(rig, 20);
    EXPECT_FALSE(rig.look().remastered);
    EXPECT_FALSE(rig.look().allowed);
    for (const engine::Rgba& p : seen) EXPECT_EQ(p, before);
}

TEST(RemasteredWindow, OkIsClickedWhereTheRemasteredLookShowsIt) {
    WatchRig rig;
    WATCH_OPEN_OR_SKIP(rig);
    ASSERT_TRUE(rig.show(9));
    watch_switch(rig);
    ASSERT_TRUE(rig.look().remastered);
    const std::size_t ok = qz::view::ok_button(*rig.app.world().resource<qz::Game>()->dialog(9)).value();
    const auto click = [&](float canvas_x, float canvas_y) {
        const float x = canvas_x * 5.0f / 6.0f, y = canvas_y * 5.0f / 6.0f;
        rig.log->clear();
        push_mouse(SDL_MOUSEMOTION, x, y);
        rig.frame();
        push_mouse(SDL_MOUSEBUTTONDOWN, x, y);
        rig.frame();
        push_mouse(SDL_MOUSEBUTTONUP, x, y);
        for (int i = 0; i < 4; ++i) rig.frame();
        return *rig.log;
    };
    // OK lies at classic 490..550 × 440..464: at canvas 1582.5..1717.5 × 990..1044 here.
    EXPECT_EQ(click(1590, 1000), (std::vector<qz::UiEvent>{qz::ev::Click{ok}}));
    EXPECT_EQ(click(1710, 1038), (std::vector<qz::UiEvent>{qz::ev::Click{ok}}));
    // Where the classic look has it, nothing is.
    EXPECT_TRUE(click(240 + 2.25f * 520, 2.25f * 452).empty());
    EXPECT_TRUE(click(1570, 1017).empty());
}

TEST(RemasteredWindow, AWindowDialogStandsOnTheDarkenedRemasteredScreen) {
    WatchRig rig;
    WATCH_OPEN_OR_SKIP(rig);
    ASSERT_TRUE(rig.show(147));
    watch_switch(rig);
    ASSERT_TRUE(rig.look().remastered);
    for (int i = 0; i < 5; ++i) rig.frame();
    const engine::Image before = rig.framed_shot();
    ASSERT_TRUE(rig.show(384));
    for (int i = 0; i < 3; ++i) rig.frame();
    const engine::Image after = rig.framed_shot();
    ASSERT_EQ(after.width, 1600u);

    // The window (canvas 600..1320 × 270..810) with its shadow (572..1348 × 252..848), in the
    // window's pixels and with a margin; and the frame-rate label's corner.
    const auto kept_out = [](std::uint32_t x, std::uint32_t y) {
        const bool popup = x >= 460 && x <= 1140 && y >= 195 && y <= 720;
        const bool label = x < 220 && y < 70;
        return popup || label;
    };
    // Flat places: the picture before is one colour over 9 × 9 pixels around them.
    int probed = 0;
    for (std::uint32_t y = 10; y + 10 < 900; y += 23) {
        for (std::uint32_t x = 10; x + 10 < 1600; x += 29) {
            if (kept_out(x, y)) continue;
            bool flat = true;
            const engine::Rgba centre = before.pixel(x, y);
            for (int dy = -4; dy <= 4 && flat; ++dy)
                for (int dx = -4; dx <= 4 && flat; ++dx)
                    flat = watch_distance(before.pixel(x + dx, y + dy), centre) <= 1;
            if (!flat) continue;
            ++probed;
            const engine::Rgba want{static_cast<std::uint8_t>(centre.r * 0.55), static_cast<std::uint8_t>(centre.g * 0.55),
                                    static_cast<std::uint8_t>(centre.b * 0.55), 255};
            EXPECT_LE(watch_distance(after.pixel(x, y), want), 3) << x << "," << y;
        }
    }
    EXPECT_GT(probed, 100);
    // Inside the window: its own background, not the darkened screen.
    const engine::Rgba inside = before.pixel(800, 500);
    const engine::Rgba darkened{static_cast<std::uint8_t>(inside.r * 0.55), static_cast<std::uint8_t>(inside.g * 0.55),
                                static_cast<std::uint8_t>(inside.b * 0.55), 255};
    EXPECT_GT(watch_distance(after.pixel(800, 500), darkened), 10);
}

// The canvas rectangle of a node of the remastered tree, and a canvas point in the window's pixels.
qz::RectF watch_node_rect(WatchRig& rig, engine::Entity e) {
    const auto& n = *rig.app.world().get<engine::ui::Node>(e);
    return {n.left.value, n.top.value, n.left.value + n.width.value, n.top.value + n.height.value};
}
std::pair<float, float> watch_window_point(float canvas_x, float canvas_y) { return {canvas_x * 5.0f / 6.0f, canvas_y * 5.0f / 6.0f}; }

// The office, shown, faded to its remastered look: its squad list's top row slot and up arrow.
struct WatchOffice {
    engine::Entity top_row;
    engine::Entity up_arrow;
};
std::optional<WatchOffice> watch_remastered_office(WatchRig& rig) {
    watch_switch(rig);
    if (!rig.look().remastered) return std::nullopt;
    std::optional<WatchOffice> found;
    for (const engine::Entity e : rig.app.world().with<remastered::Slot>()) {
        if (rig.app.world().get<remastered::Slot>(e)->row != 0) continue;
        const std::size_t list = rig.app.world().get<remastered::Slot>(e)->control;
        for (const engine::Entity p : rig.app.world().with<remastered::Push>())
            if (rig.app.world().get<remastered::Push>(p)->key == qz::TargetKey{qz::ev::ScrollRows{list, 1}}) found = WatchOffice{e, p};
    }
    return found;
}

TEST(RemasteredWindow, AClickedRowOfTheSquadListTurnsDarkAndTheClassicLookShowsItAtOnce) {
    WatchRig rig;
    WATCH_OPEN_OR_SKIP(rig);
    ASSERT_TRUE(rig.show(147));
    // The squad list's top row in the classic look, at x 200 and 8 pixels below the list's top.
    const qz::DialogTemplate& hub = *rig.app.world().resource<qz::Game>()->dialog(147);
    const auto list = std::find_if(hub.controls.begin(), hub.controls.end(), [](const auto& c) { return c.id == 2509; });
    ASSERT_NE(list, hub.controls.end());
    const auto [row_x, row_y] = window_rig::classic_window_point(200.0f, list->rect.top + 8.0f);
    const auto classic_pixel = [&rig, row_x = row_x, row_y = row_y] {
        return rig.framed_shot().pixel(static_cast<std::uint32_t>(row_x), static_cast<std::uint32_t>(row_y));
    };
    const engine::Rgba classic_row = classic_pixel();
    const auto office = watch_remastered_office(rig);
    ASSERT_TRUE(office.has_value());
    // The row's right end, left of the scroll bar and far from its text.
    const qz::RectF row = watch_node_rect(rig, office->top_row);
    const auto [x, y] = watch_window_point(row[2] - 20.0f, (row[1] + row[3]) / 2.0f);
    const engine::Rgba before = rig.framed_shot().pixel(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
    EXPECT_GT(watch_distance(before, {31, 31, 36, 255}), 40);
    push_mouse(SDL_MOUSEMOTION, x, y);
    rig.frame();
    push_mouse(SDL_MOUSEBUTTONDOWN, x, y);
    rig.frame();
    push_mouse(SDL_MOUSEBUTTONUP, x, y);
    push_mouse(SDL_MOUSEMOTION, 5, 5);
    for (int i = 0; i < 3; ++i) rig.frame();
    const engine::Rgba clicked = rig.framed_shot().pixel(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
    EXPECT_LE(watch_distance(clicked, {31, 31, 36, 255}), 3);
    // Back in the classic look, its picture shows the selection made in the other look.
    watch_f9();
    rig.frame();
    EXPECT_FALSE(rig.look().remastered);
    for (int i = 0; i < 40; ++i) rig.frame();
    EXPECT_GT(watch_distance(classic_pixel(), classic_row), 40);
}

TEST(RemasteredWindow, AHoveredScrollArrowEasesToItsHoverFillAndBack) {
    WatchRig rig;
    WATCH_OPEN_OR_SKIP(rig);
    ASSERT_TRUE(rig.show(147));
    const auto office = watch_remastered_office(rig);
    ASSERT_TRUE(office.has_value());
    // Below the chevron, inside the button's border.
    const qz::RectF arrow = watch_node_rect(rig, office->up_arrow);
    const float cx = (arrow[0] + arrow[2]) / 2.0f, cy = (arrow[1] + arrow[3]) / 2.0f;
    const auto [px, py] = watch_window_point(cx, cy + 10.0f);
    // Copies of the bindings: a lambda may not capture structured bindings under every compiler.
    const auto probe = [&rig, px = px, py = py] {
        return rig.framed_shot().pixel(static_cast<std::uint32_t>(px), static_cast<std::uint32_t>(py));
    };
    const engine::Rgba resting = probe();
    const engine::Rgba gold{255, 227, 138, 255};
    ASSERT_GT(watch_distance(resting, gold), 10);
    const auto [mx, my] = watch_window_point(cx, cy);
    push_mouse(SDL_MOUSEMOTION, mx, my);
    std::vector<engine::Rgba> seen;
    for (int i = 0; i < 32; ++i) seen.push_back(probe());
    EXPECT_GT(watch_distance(seen[9], gold), 1) << "frame 10";
    for (std::size_t i = 26; i < seen.size(); ++i) EXPECT_LE(watch_distance(seen[i], gold), 1) << "frame " << i + 1;
    push_mouse(SDL_MOUSEMOTION, 5, 5);
    for (int i = 0; i < 30; ++i) rig.frame();
    EXPECT_LE(watch_distance(probe(), resting), 1);
}

// The cells of a row past the list's right edge are cut off at the row: nothing of them shows
// beside the card, where the office has its line-up choices.
TEST(RemasteredWindow, AListRowShowsNothingOfItsCellsOutsideItsCard) {
    WatchRig rig;
    WATCH_OPEN_OR_SKIP(rig);
    ASSERT_TRUE(rig.show(147));
    const auto office = watch_remastered_office(rig);
    ASSERT_TRUE(office.has_value());
    for (int i = 0; i < 5; ++i) rig.frame();
    const engine::Image before = rig.framed_shot();
    const remastered::Slot& slot = *rig.app.world().get<remastered::Slot>(office->top_row);
    qz::View& view = rig.app.world().resource_mut<qz::ScreenHost>()->top_view_mut();
    auto& list = *view.states[slot.control].as<qz::widget::List>();
    for (std::size_t k = 0; k < list.items.size(); ++k)
        list.items[k] = "Spieler " + std::to_string(k) + "\tWWWWWWWWWWWWWWWW";
    for (int i = 0; i < 3; ++i) rig.frame();
    const engine::Image after = rig.framed_shot();

    // Beside the card (its right edge 8 past the list's) over the list's first rows, 250 canvas
    // pixels wide: the same picture with and without the second column's texts.
    const qz::RectF row = watch_node_rect(rig, office->top_row);
    const float card_right = row[0] + slot.width + 8.0f;
    const auto [x0, y0] = watch_window_point(card_right + 2.0f, row[1]);
    const auto [x1, y1] = watch_window_point(card_right + 250.0f, row[1] + 5.0f * (row[3] - row[1]));
    int changed = 0, probed = 0;
    for (auto y = static_cast<std::uint32_t>(y0); y < static_cast<std::uint32_t>(y1) && y < after.height; ++y) {
        for (auto x = static_cast<std::uint32_t>(x0); x < static_cast<std::uint32_t>(x1) && x < after.width; ++x) {
            ++probed;
            changed += watch_distance(before.pixel(x, y), after.pixel(x, y)) > 8 ? 1 : 0;
        }
    }
    EXPECT_GT(probed, 10000);
    EXPECT_EQ(changed, 0);
}

// The office's line-up places as the hub serves them: its first place shows "Frei" until a click
// in the squad list puts a player on it (the hub rewrites the place's tip after a drop or the
// bench button the same way).
class LineupWatchScreen final : public qz::DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override { return dialogs_; }
    void open(qz::ScreenContext& context, qz::View& view, const qz::DialogArgs&) override {
        WatchScreen({147}, std::make_shared<std::vector<qz::UiEvent>>()).open(context, view, {});
        place(view, "Frei");
    }
    qz::Transition event(qz::ScreenContext&, qz::View& view, const qz::UiEvent&, bool) override {
        place(view, "Meier, K.");
        return qz::transition::Stay{};
    }

private:
    static void place(qz::View& view, const std::string& title) {
        for (std::size_t i = 0; i < view.states.size(); ++i) {
            if (view.states[i].as<qz::widget::Tip>() == nullptr) continue;
            qz::TipContent content;
            content.title = title;
            content.card = true;
            content.rating = 10;
            view.set_tip_at(i, content);
            return;
        }
    }
    std::array<std::uint16_t, 1> dialogs_{147};
};

std::size_t watch_texts_reading(WatchRig& rig, std::string_view wanted) {
    std::size_t n = 0;
    for (const engine::Entity e : rig.app.world().with<engine::ui::Text>())
        if (rig.app.world().get<engine::ui::Text>(e)->text == wanted) ++n;
    return n;
}

TEST(RemasteredWindow, APlayerPutOnALineupPlaceShowsOnItsCardAtOnce) {
    WatchRig rig;
    WATCH_OPEN_OR_SKIP(rig);
    qz::ScreenRegistry registry;
    registry.push_back(qz::registry::entry("lineup147", std::make_unique<LineupWatchScreen>()));
    window_rig::replace_host(rig.app, std::move(registry), rig.requests, rig.answers);
    ASSERT_TRUE(rig.show(147));
    // The classic look first: the place's card, whose texts are white, is dark enough to read them
    // (probed beside its texts, one classic pixel in from its bottom-left corner).
    const qz::rch::DialogTemplate& office_template = *rig.app.world().resource<qz::Game>()->dialog(147);
    const auto place = std::find_if(office_template.controls.begin(), office_template.controls.end(),
                                    [](const auto& c) { return c.kind.id() == qz::rch::ControlKind::Id::Tip; });
    ASSERT_NE(place, office_template.controls.end());
    const float card_x = 5.0f / 6.0f * (240.0f + 2.25f * (place->rect.left + 1.5f));
    const float card_y = 5.0f / 6.0f * 2.25f * (place->rect.bottom - 1.5f);
    const engine::Rgba card =
        rig.framed_shot().pixel(static_cast<std::uint32_t>(card_x), static_cast<std::uint32_t>(card_y));
    EXPECT_GT(watch_distance(card, {255, 255, 255, 255}), 120)
        << int(card.r) << "," << int(card.g) << "," << int(card.b);
    const auto office = watch_remastered_office(rig);
    ASSERT_TRUE(office.has_value());
    EXPECT_EQ(watch_texts_reading(rig, "Frei"), 1u);
    const qz::RectF row = watch_node_rect(rig, office->top_row);
    const auto [x, y] = watch_window_point(row[2] - 20.0f, (row[1] + row[3]) / 2.0f);
    push_mouse(SDL_MOUSEMOTION, x, y);
    rig.frame();
    push_mouse(SDL_MOUSEBUTTONDOWN, x, y);
    rig.frame();
    push_mouse(SDL_MOUSEBUTTONUP, x, y);
    for (int i = 0; i < 3; ++i) rig.frame();
    EXPECT_EQ(watch_texts_reading(rig, "Meier, K."), 1u);
    EXPECT_EQ(watch_texts_reading(rig, "Frei"), 0u);
}

// A picture the installation lacks is warned about once in a run: not again on every frame that
// draws the dialog anew (the pointer moving on and off the button that names it), nor by the
// other look when F9 switches to it and back.
TEST(RemasteredWindow, AMissingPictureIsWarnedAboutOnceWhateverTheFramesAndLooks) {
    qz::testkit::GameInstallationPlan plan = watch_plan();
    for (auto& d : plan.dialogs)
        if (d.number == 384)
            d.controls.push_back(qz::testkit::rch_item(2, 20, 100, 60, 24, "Suchen",
                                                       qz::testkit::button_tail(3996, 3996, false), 7));
    WatchRig rig(plan);
    WATCH_OPEN_OR_SKIP(rig);
    auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(512);
    const std::array<std::string, 2> targets{"qz_screens::classic", "brenlow_3_1::dialog::remastered"};
    for (const std::string& target : targets) engine::logger(target)->sinks().push_back(sink);
    ASSERT_TRUE(rig.show(384));
    // The button lies at classic (180, 220)..(240, 244) of the screen: the dialog is centred at
    // (160, 120).
    const auto [on_x, on_y] = watch_window_point(240.0f + 2.25f * 210.0f, 2.25f * 232.0f);
    for (int k = 0; k < 6; ++k) {
        push_mouse(SDL_MOUSEMOTION, on_x, on_y);
        rig.frame();
        push_mouse(SDL_MOUSEMOTION, 5, 5);
        rig.frame();
    }
    watch_switch(rig);
    watch_switch(rig);
    for (const std::string& target : targets) engine::logger(target)->sinks().pop_back();
    const auto lines = sink->last_formatted();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("graphic 3996: ") != std::string::npos; }),
              1);
}

#undef WATCH_OPEN_OR_SKIP

}  // namespace
}  // namespace brenlow_3_1::remastered_window
