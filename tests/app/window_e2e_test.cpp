// The window application end to end, under a display (Xvfb with software OpenGL on the test
// machines), on a generated installation: the road from the intro to the start menu (with and
// without an intro video), the classic
// layer on screen, pointer and key input reaching a screen, the held-arrow repeat, and the files
// written at the exit. Frames are driven one by one with app.update(dt) and input comes as SDL
// events, as the window would deliver it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <spdlog/sinks/ostream_sink.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/dialog/state.hpp"
#include "app/intro.hpp"
#include "app/look.hpp"
#include "app/pace.hpp"
#include "app/screen.hpp"
#include "app/window_app.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "qz_core/cycle/play_time.hpp"
#include "qz_files/files.hpp"
#include "qz_screens/classic/frame.hpp"
#include "qz_screens/host/host.hpp"
#include "qz_screens/host/patches.hpp"
#include "support/game_installation.hpp"
#include "support/media_writer.hpp"
#include "support/scratch.hpp"

#include "window_rig.hpp"

namespace brenlow_3_1 {
namespace {

namespace fs = std::filesystem;

// The small installation's dialogs share one layout: OK at (500, 440, 60 × 24), Cancel at
// (570, 440), a spin box at (500, 40, 20 × 100) whose lower arrow square raises the value.
// Their control indices are taken from the loaded dialog.
struct Controls {
    std::size_t ok = 0, cancel = 0, spin = 0;
};
Controls controls_of(const qz::rch::DialogTemplate& d) {
    Controls c;
    c.ok = qz::view::ok_button(d).value_or(999);
    c.cancel = qz::view::cancel_button(d).value_or(999);
    const auto spins = qz::view::control_indices(d, 0, d.controls.size(), qz::view::ControlTest::Spin);
    c.spin = spins.empty() ? 999 : spins.front();
    return c;
}

// A 1600 × 900 window shows the 1920 × 1080 stage at 5/6; the classic dialog sits on the stage at
// x' = 240 + 2.25·x, y' = 2.25·y, so one classic pixel is 1.875 window pixels.
constexpr float kStageScale = 1600.0f / 1920.0f;
float window_x(float classic_x) { return kStageScale * (240.0f + 2.25f * classic_x); }
float window_y(float classic_y) { return kStageScale * 2.25f * classic_y; }

using window_rig::push_key;
using window_rig::push_mouse;

// The events a screen was given, in order.
using EventLog = std::shared_ptr<std::vector<qz::UiEvent>>;

// Serves the start menu's number and records what it is given; stays on every event.
class Recorder final : public qz::DialogScreen {
public:
    explicit Recorder(EventLog log) : log_(std::move(log)) {}
    std::span<const std::uint16_t> dialogs() const override { return dialogs_; }
    void open(qz::ScreenContext&, qz::View&, const qz::DialogArgs&) override {}
    qz::Transition event(qz::ScreenContext&, qz::View&, const qz::UiEvent& event, bool) override {
        log_->push_back(event);
        return qz::transition::Stay{};
    }

private:
    EventLog log_;
    std::array<std::uint16_t, 1> dialogs_{9};
};

struct WindowRig {
    qz::testkit::ScratchDir dir;
    fs::path game_dir = dir.path() / "game";
    engine::App app;
    bool opened = false;

    explicit WindowRig(const qz::testkit::GameInstallationPlan& plan = qz::testkit::small_game()) {
        qz::testkit::write_game_installation(game_dir, plan);
        opened = window_rig::open_window_app(app, game_dir);
    }

    Screen screen() { return app.world().resource<engine::State<Screen>>()->current; }
    Controls controls() { return controls_of(*game().dialog(9)); }
    const qz::Game& game() { return *app.world().resource<qz::Game>(); }
    qz::ScreenHost& host() { return *app.world().resource_mut<qz::ScreenHost>(); }

    void frame(double dt = 1.0 / 60.0) { app.update(dt); }

    // Frames until `wanted` is the state, at most `limit` of them (the game cycle runs on its own
    // thread, so a request may take a few frames to come).
    bool run_until(const Screen& wanted, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (screen() == wanted) return true;
            frame();
            if (i > 20) SDL_Delay(5);
        }
        return screen() == wanted;
    }

    // Replaces the host that start-up made by one over a recorder of dialog 9, and asks it for
    // dialog 9 as the game cycle would.
    EventLog record_dialog_9() {
        auto log = std::make_shared<std::vector<qz::UiEvent>>();
        qz::ScreenRegistry registry;
        registry.push_back(qz::registry::entry("recorder", std::make_unique<Recorder>(log)));
        window_rig::replace_host(app, std::move(registry), requests, answers);
        EXPECT_FALSE(requests.send(qz::CycleRequest{9, qz::args::Plain{}}));
        return log;
    }

    std::optional<engine::Image> screenshot() {
        const std::uint64_t asked = app.world().resource_mut<engine::ScreenshotRequests>()->request();
        std::optional<engine::Image> shot;
        for (int i = 0; i < 3 && !shot; ++i) {
            frame();
            for (auto& m : app.world().resource<engine::Messages<engine::ScreenshotCaptured>>()->all())
                if (m.request == asked) shot = m.picture;
        }
        return shot;
    }

    qz::Sender<qz::CycleRequest> requests;
    qz::Receiver<qz::CycleAnswer> answers;
};

#define OPEN_OR_SKIP(rig)                                           \
    if (!(rig).opened) GTEST_SKIP() << "no window can open here"; \
    static_assert(true)

TEST(WindowApp, FromTheIntroToTheStartMenu) {
    WindowRig rig;
    OPEN_OR_SKIP(rig);
    // Every state entered, in order.
    rig.app.insert_resource(std::vector<std::string>{});
    for (const Screen s : {Screen::intro(), Screen::starting(), Screen::in_dialog(9)}) {
        rig.app.add_on_enter(s, [s](engine::SystemContext& cx) {
            cx.res_mut<std::vector<std::string>>()->push_back(s.debug());
        });
    }
    ASSERT_TRUE(rig.run_until(Screen::in_dialog(9)));
    EXPECT_EQ(*rig.app.world().resource<std::vector<std::string>>(),
              (std::vector<std::string>{"Intro", "Starting", "Dialog(9)"}));
    EXPECT_EQ(rig.host().top_view().dialog, 9);
}

// The small installation with an intro video of 64 × 48 frames, four a second (long enough for
// each frame to be seen on a busy machine).
qz::testkit::GameInstallationPlan with_intro(std::size_t frames) {
    qz::testkit::GameInstallationPlan plan = qz::testkit::small_game();
    qz::testkit::IntroPlan intro;
    intro.frames_per_second = 4;
    intro.sound_per_frame = 0.25;
    intro.levels.clear();
    for (std::size_t i = 0; i < frames; ++i) intro.levels.push_back(static_cast<std::uint8_t>(30 + 60 * (i % 4)));
    plan.files.emplace_back("videos/Intro.sks", qz::testkit::intro_video(intro));
    return plan;
}

TEST(WindowApp, AThreeFrameIntroPlaysItsFramesThenTheStartMenu) {
    WindowRig rig(with_intro(3));
    OPEN_OR_SKIP(rig);
    std::vector<std::uint64_t> shown;
    for (int i = 0; i < 600 && rig.screen() == Screen::intro(); ++i) {
        rig.frame();
        if (const auto* intro = rig.app.world().resource<intro::Intro>();
            intro != nullptr && (shown.empty() || shown.back() != intro->current))
            shown.push_back(intro->current);
        SDL_Delay(2);
    }
    // In order up to the last frame; a frame that a busy machine draws too late is passed over
    // rather than shown behind the sound.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 0u);
    EXPECT_EQ(shown.back(), 2u);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_TRUE(rig.app.world().with<intro::Soundtrack>().empty());
    ASSERT_TRUE(rig.run_until(Screen::in_dialog(9)));
    EXPECT_EQ(rig.app.world().resource<intro::Intro>(), nullptr);
}

TEST(WindowApp, F9DuringTheIntroSwitchesTheLookAndEscapeSkipsIt) {
    WindowRig rig(with_intro(12));
    OPEN_OR_SKIP(rig);
    rig.frame();
    ASSERT_NE(rig.app.world().resource<intro::Intro>(), nullptr);
    push_key(SDL_KEYDOWN, SDLK_F9, SDL_SCANCODE_F9);
    rig.frame();
    push_key(SDL_KEYUP, SDLK_F9, SDL_SCANCODE_F9);
    rig.frame();
    EXPECT_EQ(rig.screen(), Screen::intro());
    EXPECT_TRUE(rig.app.world().resource<look::Look>()->remastered);
    push_key(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    rig.frame();
    rig.frame();
    EXPECT_EQ(rig.screen(), Screen::starting());
    ASSERT_TRUE(rig.run_until(Screen::in_dialog(9)));
}

TEST(WindowApp, AClickSkipsTheIntro) {
    WindowRig rig(with_intro(12));
    OPEN_OR_SKIP(rig);
    rig.frame();
    push_mouse(SDL_MOUSEBUTTONDOWN, 400, 300);
    rig.frame();
    rig.frame();
    EXPECT_EQ(rig.screen(), Screen::starting());
}

TEST(WindowApp, TheStartMenuIsDrawnSharplyAtTheStageScale) {
    WindowRig rig;
    OPEN_OR_SKIP(rig);
    ASSERT_TRUE(rig.run_until(Screen::in_dialog(9)));
    rig.frame();
    const auto shot = rig.screenshot();
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width, 1600u);
    ASSERT_EQ(shot->height, 900u);

    // The dialog's own background, where no control lies: classic x 20..300, y 260..420.
    const qz::RgbaImage classic =
        qz::classic::dialog_canvas(rig.game(), *rig.game().dialog(9)).to_image();
    const auto classic_pixel = [&](std::uint32_t x, std::uint32_t y) {
        const std::size_t i = (std::size_t{y} * classic.width + x) * 4;
        return engine::Rgba{classic.pixels[i], classic.pixels[i + 1], classic.pixels[i + 2], 255};
    };
    int inside = 0, borders = 0;
    for (std::uint32_t wy = static_cast<std::uint32_t>(window_y(260)); wy < window_y(420); wy += 7) {
        for (std::uint32_t wx = static_cast<std::uint32_t>(window_x(20)); wx < window_x(300); ++wx) {
            const float cx0 = (wx - window_x(0)) / (kStageScale * 2.25f);
            const float cx1 = (wx + 1 - window_x(0)) / (kStageScale * 2.25f);
            const float cy0 = wy / (kStageScale * 2.25f);
            const float cy1 = (wy + 1) / (kStageScale * 2.25f);
            const auto x = static_cast<std::uint32_t>(cx0);
            const auto y = static_cast<std::uint32_t>(cy0);
            const engine::Rgba got = shot->pixel(wx, wy);
            // A window pixel wholly inside one classic pixel shows exactly that pixel: no blur.
            if (std::floor(cx1 - 1e-4f) == x && std::floor(cy1 - 1e-4f) == y) {
                ++inside;
                const engine::Rgba want = classic_pixel(x, y);
                EXPECT_LE(std::abs(got.r - want.r), 1) << wx << "," << wy;
                EXPECT_LE(std::abs(got.g - want.g), 1) << wx << "," << wy;
                EXPECT_LE(std::abs(got.b - want.b), 1) << wx << "," << wy;
            } else if (std::floor(cy1 - 1e-4f) == y) {
                // On the border between two classic pixels: between the two, never beyond.
                ++borders;
                const engine::Rgba a = classic_pixel(x, y), b = classic_pixel(x + 1, y);
                EXPECT_GE(got.r + 1, std::min(a.r, b.r)) << wx << "," << wy;
                EXPECT_LE(got.r, std::max(a.r, b.r) + 1) << wx << "," << wy;
            }
        }
    }
    EXPECT_GT(inside, 1000);
    EXPECT_GT(borders, 100);
    // The black bars beside the 4:3 dialog.
    for (std::uint32_t y : {10u, 450u, 890u}) {
        EXPECT_EQ(shot->pixel(100, y), (engine::Rgba{0, 0, 0, 255})) << y;
        EXPECT_EQ(shot->pixel(1500, y), (engine::Rgba{0, 0, 0, 255})) << y;
    }
}

// The classic picture is drawn anew only when something on it may have changed: a start menu
// left alone keeps its picture, and a click on it draws it again.
TEST(WindowApp, AnIdleDialogIsNotDrawnAgain) {
    WindowRig rig;
    OPEN_OR_SKIP(rig);
    rig.frame();
    const EventLog log = rig.record_dialog_9();
    ASSERT_TRUE(rig.run_until(Screen::in_dialog(9)));
    for (int i = 0; i < 20; ++i) rig.frame();  // past the opening animation
    engine::World& w = rig.app.world();
    const auto* picture = w.resource<dialog::ClassicPicture>();
    ASSERT_NE(picture, nullptr);
    auto revision = [&] { return w.resource<engine::RenderAssets>()->images.get(picture->image)->revision; };
    const auto settled = revision();
    for (int i = 0; i < 30; ++i) rig.frame();
    EXPECT_EQ(revision(), settled);

    // The pointer resting on OK: drawn again once it arrives, then left alone.
    const float x = window_x(530), y = window_y(452);
    push_mouse(SDL_MOUSEMOTION, x, y);
    for (int i = 0; i < 3; ++i) rig.frame();
    const auto resting = revision();
    for (int i = 0; i < 30; ++i) rig.frame();
    EXPECT_EQ(revision(), resting);

    push_mouse(SDL_MOUSEBUTTONDOWN, x, y);
    rig.frame();
    rig.frame();
    EXPECT_GT(revision(), resting);  // OK shows pressed
}

TEST(WindowApp, AClickOnAButtonReachesTheScreenOnce) {
    WindowRig rig;
    OPEN_OR_SKIP(rig);
    rig.frame();
    const EventLog log = rig.record_dialog_9();
    ASSERT_TRUE(rig.run_until(Screen::in_dialog(9)));
    rig.frame();
    rig.frame();
    const float x = window_x(530), y = window_y(452);  // the middle of OK
    push_mouse(SDL_MOUSEMOTION, x, y);
    rig.frame();
    push_mouse(SDL_MOUSEBUTTONDOWN, x, y);
    rig.frame();
    EXPECT_TRUE(log->empty());  // a plain button answers the release, not the press
    push_mouse(SDL_MOUSEBUTTONUP, x, y);
    for (int i = 0; i < 5; ++i) rig.frame();
    EXPECT_EQ(*log, (std::vector<qz::UiEvent>{qz::ev::Click{rig.controls().ok}}));
}

TEST(WindowApp, EnterAndEscapeClickOkAndCancel) {
    WindowRig rig;
    OPEN_OR_SKIP(rig);
    rig.frame();
    const EventLog log = rig.record_dialog_9();
    ASSERT_TRUE(rig.run_until(Screen::in_dialog(9)));
    rig.frame();
    push_key(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN);
    push_key(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN);
    rig.frame();
    rig.frame();
    push_key(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    push_key(SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    rig.frame();
    rig.frame();
    EXPECT_EQ(*log, (std::vector<qz::UiEvent>{qz::ev::Click{rig.controls().ok}, qz::ev::Click{rig.controls().cancel}}));
}

TEST(WindowApp, AHeldSpinArrowRepeats) {
    WindowRig rig;
    OPEN_OR_SKIP(rig);
    rig.frame();
    const EventLog log = rig.record_dialog_9();
    ASSERT_TRUE(rig.run_until(Screen::in_dialog(9)));
    rig.frame();
    rig.frame();
    const float x = window_x(510), y = window_y(130);  // the lower arrow square: one step up
    push_mouse(SDL_MOUSEMOTION, x, y);
    rig.frame(0.01);
    log->clear();
    push_mouse(SDL_MOUSEBUTTONDOWN, x, y);
    // Frames of 10 ms while the button stays down: the times at which a step arrived.
    std::vector<double> arrivals;
    double held = 0.0;
    for (int i = 0; i < 70; ++i) {
        rig.frame(0.01);
        if (i > 0) held += 0.01;
        while (arrivals.size() < log->size()) arrivals.push_back(held);
    }
    push_mouse(SDL_MOUSEBUTTONUP, x, y);
    rig.frame(0.01);
    const std::size_t at_release = log->size();
    for (int i = 0; i < 30; ++i) rig.frame(0.01);
    EXPECT_EQ(log->size(), at_release);  // no step after the release

    for (const auto& e : *log) EXPECT_EQ(e, (qz::UiEvent{qz::ev::SpinStep{rig.controls().spin, 1}}));
    // The press steps at once, the first repeat after 0.3 s, then one every 0.08 s:
    // 0, 0.30, 0.38, 0.46, 0.54, 0.62 within 0.69 s.
    ASSERT_EQ(arrivals.size(), 6u);
    EXPECT_NEAR(arrivals[0], 0.0, 0.011);
    EXPECT_NEAR(arrivals[1], 0.30, 0.011);
    for (std::size_t i = 2; i < arrivals.size(); ++i)
        EXPECT_NEAR(arrivals[i] - arrivals[i - 1], 0.08, 0.011) << i;
}

TEST(WindowApp, AtTheExitQueuedFilesThenThePlayTimeAreWritten) {
    WindowRig rig;
    OPEN_OR_SKIP(rig);
    ASSERT_TRUE(rig.run_until(Screen::in_dialog(9)));
    fs::create_directories(rig.game_dir / "blocked");  // a file of this name cannot be written
    {
        auto state = rig.host().lock_state();
        qz::queue_file(*state, "musik.cfg", {1, 0, 1, 0});
        qz::queue_file(*state, "blocked", {9});
        qz::queue_file(*state, "Konfig3D.cfg", {7, 7});
    }
    std::ostringstream lines;
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(lines);
    sink->set_pattern("%l %v");
    auto logger = engine::logger("brenlow_3_1::dialog");
    logger->sinks().push_back(sink);
    rig.app.world().write_message(engine::AppExit{0});
    rig.frame();
    logger->sinks().pop_back();

    EXPECT_EQ(qz::files::read_file(rig.game_dir / "musik.cfg").value(), (std::vector<std::uint8_t>{1, 0, 1, 0}));
    EXPECT_EQ(qz::files::read_file(rig.game_dir / "Konfig3D.cfg").value(), (std::vector<std::uint8_t>{7, 7}));
    const auto zeit = qz::files::read_file(rig.game_dir / "zeit.saq");
    ASSERT_TRUE(zeit);
    EXPECT_EQ(zeit->size(), 16u);
    const std::string text = lines.str();
    const auto at = [&](const std::string& what) { return text.find(what); };
    ASSERT_NE(at("info musik.cfg written"), std::string::npos) << text;
    ASSERT_NE(at("warning blocked: "), std::string::npos) << text;
    ASSERT_NE(at("info Konfig3D.cfg written"), std::string::npos) << text;
    ASSERT_NE(at("info zeit.saq written"), std::string::npos) << text;
    EXPECT_LT(at("info musik.cfg written"), at("warning blocked: "));
    EXPECT_LT(at("warning blocked: "), at("info Konfig3D.cfg written"));
    EXPECT_LT(at("info Konfig3D.cfg written"), at("info zeit.saq written"));
    EXPECT_TRUE(rig.app.exit_requested());
}

}  // namespace
}  // namespace brenlow_3_1
