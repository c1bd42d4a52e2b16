// The window application on a generated installation: the time of one frame while the start
// menu (dialog 9) is shown, of one frame whose dialog picture changed, and the time from start
// (loading the installation) to the first drawn frame of dialog 9. Each is measured beside a
// reference in the same run: a bare window application of the same size that clears and
// presents its frame; the frame is also set beside a copy of one 1600 × 900 RGBA frame in memory,
// a reference that does not depend on how the driver queues its work. The office (dialog 147) of
// the demo installation is measured in both looks: a still frame of its remastered tree beside
// the classic frame of it and the bare present, and a frame while one of its step buttons eases
// under the pointer. Run under a display (the
// test machines use Xvfb with Mesa's software OpenGL); the frame pacing is taken out, so the
// figures are the work of a frame and not the monitor's period.
//
// A frame that would show what the window already shows is not drawn again (the engine's
// render_frame): the start menu's frames at rest cost their systems only. The bare application's
// frames change nothing either, so the reference clears and presents each of them itself.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>
#include <memory>
#include <optional>

#include "app/dialog/backdrop.hpp"
#include "app/dialog/state.hpp"
#include "app/look.hpp"
#include "app/pace.hpp"
#include "app/remastered/widgets.hpp"
#include "app/screen.hpp"
#include "app/window_app.hpp"
#include "engine/platform.hpp"
#include "qz_core/cycle/play_time.hpp"
#include "qz_screens/host/host.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/patches.hpp"
#include "support/game_installation.hpp"
#include "support/scratch.hpp"

namespace bench_app_window {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

struct Installation {
    qz::testkit::ScratchDir dir;
    std::filesystem::path game = dir.path() / "game";
    Installation() { qz::testkit::write_game_installation(game, qz::testkit::small_game()); }
};

const Installation& installation() {
    static const Installation inst;
    return inst;
}

bool showing_dialog_9(engine::App& app) {
    const auto* state = app.world().resource<engine::State<brenlow_3_1::Screen>>();
    return state != nullptr && state->current == brenlow_3_1::Screen::in_dialog(9);
}

// Where a start's time goes, summed over the starts: loading and patching the installation,
// assembling the application (the window opens there), and the frames up to the first drawn
// frame of dialog 9.
struct StartPhases {
    double load = 0.0;
    double assemble = 0.0;
    double frames = 0.0;
};

// Loads the installation, assembles the program's application and runs frames until dialog 9
// has been drawn once. Empty when the window cannot open or dialog 9 does not come.
std::unique_ptr<engine::App> start_program(StartPhases* phases = nullptr) {
    const auto start = Clock::now();
    auto game = qz::Game::load(installation().game);
    if (!game) return nullptr;
    qz::patches::patch_dialogs(*game);
    const auto loaded = Clock::now();
    auto app = std::make_unique<engine::App>();
    brenlow_3_1::assemble_window_app(*app, brenlow_3_1::main_window_settings(),
                                     brenlow_3_1::GameDir{installation().game}, std::move(*game));
    if (app->world().resource<engine::PrimaryWindow>() == nullptr) return nullptr;
    app->world().remove_resource<brenlow_3_1::pace::Pace>();
    const auto assembled = Clock::now();
    const auto give_up = Clock::now() + std::chrono::seconds(10);
    while (!showing_dialog_9(*app)) {
        if (Clock::now() > give_up) return nullptr;
        app->update(1.0 / 60.0);
    }
    app->update(1.0 / 60.0);  // the state was entered before this frame's drawing: one more draws it
    if (phases != nullptr) {
        phases->load += std::chrono::duration<double>(loaded - start).count();
        phases->assemble += std::chrono::duration<double>(assembled - loaded).count();
        phases->frames += seconds_since(assembled);
    }
    return app;
}

std::unique_ptr<engine::App> start_bare() {
    auto app = std::make_unique<engine::App>();
    app->add_plugins(engine::window_plugin(brenlow_3_1::main_window_settings()));
    if (app->world().resource<engine::PrimaryWindow>() == nullptr) return nullptr;
    app->update(1.0 / 60.0);
    return app;
}

// A bare window whose first frame draws one picture of the classic screen's size, scaled to the
// window as the classic layer is, with the renderer's built-in shader: what the driver alone
// costs a first frame that shows a picture (its shader compiled at first use, the picture
// uploaded).
std::unique_ptr<engine::App> start_bare_picture() {
    auto app = std::make_unique<engine::App>();
    app->add_plugins(engine::window_plugin(brenlow_3_1::main_window_settings()));
    if (app->world().resource<engine::PrimaryWindow>() == nullptr) return nullptr;
    engine::Image picture{640, 480, std::vector<std::uint8_t>(640u * 480u * 4u, 128)};
    const auto image = engine::render_assets(app->world()).images.add(engine::make_image(std::move(picture)));
    app->world().resource_mut<engine::DrawList>()->draw(engine::Rect{200.0f, 0.0f, 1200.0f, 900.0f},
                                                        engine::Material{{}, engine::Color{1.0f, 1.0f, 1.0f, 1.0f}, image});
    app->update(1.0 / 60.0);
    return app;
}

// The reference of the frame benchmarks: the time of `count` frames of the bare application,
// each cleared and presented; 0 when its window did not open. A frame the program leaves
// undrawn is so quick that the benchmark runs it a hundred thousand times and more: the bare
// frames, a millisecond each, are timed over at most 2,000 and their mean taken for the rest.
double bare_frames(std::int64_t count) {
    auto bare = start_bare();
    auto* graphics = bare ? bare->world().resource_mut<engine::Graphics>() : nullptr;
    if (graphics == nullptr || graphics->renderer == nullptr || count <= 0) return 0.0;
    engine::Renderer& renderer = *graphics->renderer;
    const std::int64_t timed = std::min<std::int64_t>(count, 2000);
    double reference = 0.0;
    for (std::int64_t i = 0; i < timed; ++i) {
        const auto start = Clock::now();
        bare->update(1.0 / 60.0);
        renderer.begin_frame(engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
        renderer.end_frame();
        reference += seconds_since(start);
    }
    return reference * static_cast<double>(count) / static_cast<double>(timed);
}

void report(benchmark::State& state, const char* name, double seconds, double reference, std::int64_t count) {
    const double ms = 1000.0 * seconds / static_cast<double>(count);
    const double ref_ms = 1000.0 * reference / static_cast<double>(count);
    state.counters[std::string(name) + "_ms"] = ms;
    state.counters["reference_ms"] = ref_ms;
    state.counters["ratio"] = ref_ms > 0.0 ? ms / ref_ms : 0.0;
}

void BM_frame_with_dialog_9(benchmark::State& state) {
    double program = 0.0;
    {
        auto app = start_program();
        if (!app) {
            state.SkipWithError("the program's window did not open or dialog 9 did not come");
            return;
        }
        for (auto _ : state) {
            const auto start = Clock::now();
            app->update(1.0 / 60.0);
            program += seconds_since(start);
        }
    }
    report(state, "frame", program, bare_frames(state.iterations()), state.iterations());

    std::vector<std::uint8_t> from(1600u * 900u * 4u, 7), to(from.size());
    double copies = 0.0;
    for (std::int64_t i = 0; i < state.iterations(); ++i) {
        const auto start = Clock::now();
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        copies += seconds_since(start);
        from[static_cast<std::size_t>(i) % from.size()] ^= 1;
    }
    const double copy_ms = 1000.0 * copies / static_cast<double>(state.iterations());
    state.counters["memcpy_ms"] = copy_ms;
    state.counters["ratio_to_memcpy"] = copy_ms > 0.0 ? state.counters["frame_ms"] / copy_ms : 0.0;
}

// A frame whose dialog picture changed (one pixel, as a hovered button or the caret changes a
// few): the picture goes up to the GPU, the UI's layer is drawn again over the classic layer and
// put over the frame, and the frame is presented.
void BM_frame_with_changed_picture(benchmark::State& state) {
    double program = 0.0;
    {
        auto app = start_program();
        const auto* picture = app ? app->world().resource<brenlow_3_1::dialog::ClassicPicture>() : nullptr;
        if (picture == nullptr) {
            state.SkipWithError("the program's window did not open or dialog 9 did not come");
            return;
        }
        const auto handle = picture->image;
        for (auto _ : state) {
            auto* assets = app->world().resource_mut<engine::RenderAssets>();
            engine::ImageAsset* image = assets != nullptr ? assets->images.get(handle) : nullptr;
            if (image == nullptr || image->image.pixels.empty()) {
                state.SkipWithError("the classic picture is gone");
                return;
            }
            engine::Image changed = image->image;
            changed.pixels[0] ^= 0x40;
            const auto start = Clock::now();
            image->replace(std::move(changed));
            app->update(1.0 / 60.0);
            program += seconds_since(start);
        }
    }
    report(state, "frame", program, bare_frames(state.iterations()), state.iterations());
}

void BM_start_to_dialog_9(benchmark::State& state) {
    installation();  // written once, outside the timed starts
    double program = 0.0;
    double reference = 0.0;
    double picture_reference = 0.0;
    StartPhases phases;
    // The program's starts and the bare window's take turns, so that a change in the machine's
    // load during the run falls on both alike.
    for (auto _ : state) {
        const auto start = Clock::now();
        auto app = start_program(&phases);
        program += seconds_since(start);
        if (!app) {
            state.SkipWithError("the program's window did not open or dialog 9 did not come");
            return;
        }
        state.PauseTiming();
        // The backdrops the classic look hides are made after the first frame: that work is
        // done here, outside the timing, so that it does not run on into the next start.
        auto* cache = app->world().resource_mut<brenlow_3_1::dialog::backdrop::BackdropCache>();
        auto* assets = app->world().resource_mut<engine::RenderAssets>();
        if (cache != nullptr && assets != nullptr) cache->settle(*assets, true);
        app.reset();
        const auto bare_start = Clock::now();
        auto bare = start_bare();
        reference += seconds_since(bare_start);
        bare.reset();
        const auto picture_start = Clock::now();
        auto with_picture = start_bare_picture();
        picture_reference += seconds_since(picture_start);
        with_picture.reset();
        state.ResumeTiming();
    }
    report(state, "start", program, reference, state.iterations());
    // What the program adds to opening a window: loading, the game cycle's first request, the
    // first drawing of the dialog.
    state.counters["own_ms"] = state.counters["start_ms"] - state.counters["reference_ms"];
    const double per_start = 1000.0 / static_cast<double>(state.iterations());
    state.counters["load_ms"] = phases.load * per_start;
    state.counters["assemble_ms"] = phases.assemble * per_start;
    state.counters["frames_ms"] = phases.frames * per_start;
    // The second reference: a bare window that shows one picture in its first frame.
    state.counters["picture_ms"] = picture_reference * per_start;
    state.counters["ratio_to_picture"] = picture_reference > 0.0 ? program / picture_reference : 0.0;
}

// ---- the office in both looks ----

const Installation& office_installation() {
    static const struct OfficeInstallation : Installation {
        OfficeInstallation() { qz::testkit::write_game_installation(game, qz::testkit::demo_game()); }
    } inst;
    return inst;
}

// A screen that shows its dialog and stays, whatever it is given.
class StillScreen final : public qz::DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override { return dialogs_; }
    void open(qz::ScreenContext&, qz::View&, const qz::DialogArgs&) override {}
    qz::Transition event(qz::ScreenContext&, qz::View&, const qz::UiEvent&, bool) override { return qz::transition::Stay{}; }

private:
    std::vector<std::uint16_t> dialogs_{147};
};

struct Office {
    std::unique_ptr<engine::App> app;
    qz::Sender<qz::CycleRequest> requests;
    qz::Receiver<qz::CycleAnswer> answers;
};

// The program on the demo installation, its host replaced by one with a still screen of 147,
// and 147 shown in the classic look.
std::optional<Office> start_office() {
    auto game = qz::Game::load(office_installation().game);
    if (!game) return std::nullopt;
    qz::patches::patch_dialogs(*game);
    Office office{std::make_unique<engine::App>(), {}, {}};
    engine::App& app = *office.app;
    brenlow_3_1::assemble_window_app(app, brenlow_3_1::main_window_settings(), brenlow_3_1::GameDir{office_installation().game},
                                     std::move(*game));
    if (app.world().resource<engine::PrimaryWindow>() == nullptr) return std::nullopt;
    app.world().remove_resource<brenlow_3_1::pace::Pace>();
    app.update(1.0 / 60.0);
    qz::ScreenRegistry registry;
    registry.push_back(qz::registry::entry("still147", std::make_unique<StillScreen>()));
    auto [request_tx, request_rx] = qz::make_channel<qz::CycleRequest>();
    auto [answer_tx, answer_rx] = qz::make_channel<qz::CycleAnswer>();
    office.requests = std::move(request_tx);
    office.answers = std::move(answer_rx);
    app.world().insert_resource(qz::ScreenHost(std::move(registry), qz::make_shared_state(qz::cycle::new_play_time()),
                                               qz::CycleHostEnds{std::move(request_rx), std::move(answer_tx)}));
    if (office.requests.send(qz::CycleRequest{147, qz::args::Plain{}})) return std::nullopt;
    const auto give_up = Clock::now() + std::chrono::seconds(10);
    while (app.world().resource<engine::State<brenlow_3_1::Screen>>()->current != brenlow_3_1::Screen::in_dialog(147)) {
        if (Clock::now() > give_up) return std::nullopt;
        app.update(1.0 / 60.0);
    }
    for (int i = 0; i < 5; ++i) app.update(1.0 / 60.0);
    return office;
}

void office_key_f9() {
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = SDLK_F9;
        e.key.keysym.scancode = SDL_SCANCODE_F9;
        SDL_PushEvent(&e);
    }
}

void office_pointer_to(float canvas_x, float canvas_y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<int>(canvas_x * 1600.0f / 1920.0f);
    e.motion.y = static_cast<int>(canvas_y * 900.0f / 1080.0f);
    SDL_PushEvent(&e);
}

double time_frames(engine::App& app, std::int64_t n) {
    const auto start = Clock::now();
    for (std::int64_t i = 0; i < n; ++i) app.update(1.0 / 60.0);
    return seconds_since(start);
}

// A still frame of remastered 147 beside the classic frame of 147 and the bare present, all in
// this run: ratio is remastered / classic, ratio_to_bare remastered / bare.
void BM_frame_remastered(benchmark::State& state) {
    auto office = start_office();
    if (!office) {
        state.SkipWithError("the program's window did not open or dialog 147 did not come");
        return;
    }
    engine::App& app = *office->app;
    double remastered = 0.0;
    office_key_f9();
    for (int i = 0; i < 60; ++i) app.update(1.0 / 60.0);  // the fade and its end
    if (!app.world().resource<brenlow_3_1::look::Look>()->remastered) {
        state.SkipWithError("F9 did not switch to the remastered look");
        return;
    }
    for (auto _ : state) remastered += time_frames(app, 1);
    office_key_f9();
    for (int i = 0; i < 60; ++i) app.update(1.0 / 60.0);
    const double classic = time_frames(app, state.iterations());
    office.reset();
    auto bare = start_bare();
    const double reference = bare ? time_frames(*bare, state.iterations()) : 0.0;
    const double n = static_cast<double>(state.iterations());
    state.counters["remastered_ms"] = 1000.0 * remastered / n;
    state.counters["classic_ms"] = 1000.0 * classic / n;
    state.counters["bare_ms"] = 1000.0 * reference / n;
    state.counters["ratio"] = classic > 0.0 ? remastered / classic : 0.0;
    state.counters["ratio_to_bare"] = reference > 0.0 ? remastered / reference : 0.0;
}

// Frames of remastered 147 while a step button eases: the pointer moves on to the button and off
// it again every 20 frames, so that its hover never comes to rest; beside still frames of the
// same tree.
void BM_frame_remastered_easing(benchmark::State& state) {
    auto office = start_office();
    if (!office) {
        state.SkipWithError("the program's window did not open or dialog 147 did not come");
        return;
    }
    engine::App& app = *office->app;
    office_key_f9();
    for (int i = 0; i < 60; ++i) app.update(1.0 / 60.0);
    const auto buttons = app.world().with<brenlow_3_1::remastered::Push>();
    if (buttons.empty()) {
        state.SkipWithError("dialog 147 has no step button");
        return;
    }
    const auto& node = *app.world().get<engine::ui::Node>(buttons.front());
    const float x = node.left.value + node.width.value / 2.0f, y = node.top.value + node.height.value / 2.0f;
    double easing = 0.0;
    std::int64_t frame = 0;
    for (auto _ : state) {
        if (frame++ % 20 == 0) {
            if ((frame / 20) % 2 == 0) office_pointer_to(x, y);
            else office_pointer_to(5.0f, 5.0f);
        }
        easing += time_frames(app, 1);
    }
    office_pointer_to(5.0f, 5.0f);
    for (int i = 0; i < 60; ++i) app.update(1.0 / 60.0);
    const double still = time_frames(app, state.iterations());
    const double n = static_cast<double>(state.iterations());
    state.counters["easing_ms"] = 1000.0 * easing / n;
    state.counters["still_ms"] = 1000.0 * still / n;
    state.counters["ratio"] = still > 0.0 ? easing / still : 0.0;
}

BENCHMARK(BM_frame_with_dialog_9)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_frame_with_changed_picture)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_start_to_dialog_9)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

BENCHMARK(BM_frame_remastered)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_frame_remastered_easing)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace bench_app_window

BENCHMARK_MAIN();
