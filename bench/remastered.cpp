// Entering a dialog with a remastered rendition (the office hub 147 and the start menu 9, a
// dialog on the "base" backdrop, of the generated demo installation) beside entering the same
// dialog in the classic look only, in one application without a window: the first entry (the
// backdrop and the panels' pictures made afresh) and a repeated one (taken from what is kept).
// The classic reference is the same template under a number that has no rendition, which
// builds exactly the classic half.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/dialog/backdrop.hpp"
#include "app/dialog/show.hpp"
#include "app/dialog/state.hpp"
#include "app/look.hpp"
#include "app/remastered/nodes.hpp"
#include "app/screen.hpp"
#include "engine/app.hpp"
#include "qz_core/cycle/play_time.hpp"
#include "qz_screens/host/host.hpp"
#include "qz_screens/host/patches.hpp"
#include "support/game_installation.hpp"
#include "support/scratch.hpp"

namespace bench_remastered {

using Clock = std::chrono::steady_clock;

// The classic copy of dialog n is dialog n + kClassicCopy, a number without a rendition.
constexpr std::uint16_t kClassicCopy = 7000;

class Still final : public qz::DialogScreen {
public:
    explicit Still(std::uint16_t dialog) : dialogs_{dialog} {}
    std::span<const std::uint16_t> dialogs() const override { return dialogs_; }
    void open(qz::ScreenContext&, qz::View&, const qz::DialogArgs&) override {}
    qz::Transition event(qz::ScreenContext&, qz::View&, const qz::UiEvent&, bool) override {
        return qz::transition::Stay{};
    }

private:
    std::vector<std::uint16_t> dialogs_;
};

struct Rig {
    qz::testkit::ScratchDir dir;
    engine::App app;
    qz::Sender<qz::CycleRequest> requests;
    qz::Receiver<qz::CycleAnswer> answers;
    bool ready = false;

    explicit Rig(std::uint16_t dialog) {
        setenv("XDG_CACHE_HOME", (dir.path() / "cache").c_str(), 1);
        qz::testkit::write_game_installation(dir.path() / "game", qz::testkit::demo_game());
        auto game = qz::Game::load(dir.path() / "game");
        if (!game) return;
        qz::patches::patch_dialogs(*game);
        const auto* original = game->dialog(dialog);
        if (original == nullptr) return;
        game->dialogs_mut()[static_cast<std::uint16_t>(dialog + kClassicCopy)] = *original;

        qz::ScreenRegistry registry;
        for (const std::uint16_t n : {dialog, static_cast<std::uint16_t>(dialog + kClassicCopy)})
            registry.push_back(qz::registry::entry("still" + std::to_string(n), std::make_unique<Still>(n)));
        auto [request_tx, request_rx] = qz::make_channel<qz::CycleRequest>();
        auto [answer_tx, answer_rx] = qz::make_channel<qz::CycleAnswer>();
        requests = std::move(request_tx);
        answers = std::move(answer_rx);
        app.insert_resource(std::move(*game));
        app.insert_resource(qz::ScreenHost(std::move(registry), qz::make_shared_state(qz::cycle::new_play_time()),
                                           qz::CycleHostEnds{std::move(request_rx), std::move(answer_tx)}));
        app.insert_resource(engine::RenderAssets{});
        app.insert_resource(brenlow_3_1::look::Look{1.0f, true, true});
        app.insert_resource(brenlow_3_1::dialog::Frames{});
        app.insert_resource(brenlow_3_1::dialog::Caret{});
        app.insert_resource(brenlow_3_1::dialog::Underlay{});
        app.init_state(brenlow_3_1::Screen::starting());
        for (const std::uint16_t n : {dialog, static_cast<std::uint16_t>(dialog + kClassicCopy)})
            app.add_on_enter(brenlow_3_1::Screen::in_dialog(n), brenlow_3_1::dialog::show_dialog);
        app.update(0.0);
        ready = true;
    }

    // Puts `dialog` on top of the host (untimed), then enters its state and gives the time.
    double enter(std::uint16_t dialog) {
        (void)requests.send(qz::CycleRequest{dialog, qz::args::Plain{}});
        auto* host = app.world().resource_mut<qz::ScreenHost>();
        (void)host->poll(*app.world().resource<qz::Game>());
        app.world().resource_mut<engine::NextState<brenlow_3_1::Screen>>()->set(brenlow_3_1::Screen::in_dialog(dialog));
        const auto start = Clock::now();
        app.update(0.0);
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
    // Everything kept between dialogs let go: the next entry makes its backdrop anew.
    void forget() {
        engine::World& w = app.world();
        w.insert_resource(engine::RenderAssets{});
        w.remove_resource<brenlow_3_1::dialog::backdrop::BackdropCache>();
        w.remove_resource<brenlow_3_1::remastered::KeptPanelPictures>();
        w.remove_resource<brenlow_3_1::remastered::TreePictures>();
        w.remove_resource<brenlow_3_1::dialog::ClassicPicture>();
        w.remove_resource<brenlow_3_1::dialog::RedCross>();
    }
};

void BM_enter_remastered(benchmark::State& state) {
    const auto dialog = static_cast<std::uint16_t>(state.range(0));
    Rig rig(dialog);
    if (!rig.ready) {
        state.SkipWithError("the demo installation lacks the dialog");
        return;
    }
    const auto copy = static_cast<std::uint16_t>(dialog + kClassicCopy);
    (void)rig.enter(dialog);
    double first = 0.0, repeated = 0.0, classic = 0.0;
    for (auto _ : state) {
        classic += rig.enter(copy);
        repeated += rig.enter(dialog);
        rig.forget();
        first += rig.enter(dialog);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["first_ms"] = 1000.0 * first / n;
    state.counters["repeated_ms"] = 1000.0 * repeated / n;
    state.counters["classic_ms"] = 1000.0 * classic / n;
    state.counters["repeated_ratio"] = classic > 0.0 ? repeated / classic : 0.0;
    state.counters["first_ratio"] = classic > 0.0 ? first / classic : 0.0;
}
BENCHMARK(BM_enter_remastered)->Arg(147)->Arg(9)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace bench_remastered
BENCHMARK_MAIN();
