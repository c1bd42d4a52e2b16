// A screen host over a small registry of screens that the test scripts, inside an engine App
// with the dialog presentation's resources, and with the game cycle's ends of the channels in
// the test's hands. No window: systems run through app.update(dt); pointer events are triggered
// on hotspot nodes as the engine's picking would.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/sinks/base_sink.h>

#include "app/dialog/bridge.hpp"
#include "app/dialog/keys.hpp"
#include "app/dialog/pointer.hpp"
#include "app/dialog/state.hpp"
#include "app/screen.hpp"
#include "engine/app.hpp"
#include "engine/log.hpp"
#include "qz_core/cycle/play_time.hpp"
#include "qz_screens/host/host.hpp"
#include "support/scratch.hpp"

namespace brenlow_3_1::dialog::testing {

// What the screens were asked, in order.
struct Calls {
    std::vector<std::string> log;
    std::vector<qz::UiEvent> events;
    std::vector<bool> flags;
};

class Scripted final : public qz::DialogScreen {
public:
    Scripted(std::vector<std::uint16_t> dialogs, std::shared_ptr<Calls> calls)
        : dialogs_(std::move(dialogs)), calls_(std::move(calls)) {}

    std::function<void(qz::View&)> on_open = [](qz::View&) {};
    std::function<bool()> on_message = [] { return false; };
    std::function<qz::Transition(const qz::UiEvent&)> on_event = [](const qz::UiEvent&) {
        return qz::transition::Stay{};
    };
    std::function<qz::Transition(float)> on_tick = [](float) { return qz::transition::Stay{}; };

    std::span<const std::uint16_t> dialogs() const override { return dialogs_; }
    void open(qz::ScreenContext&, qz::View& view, const qz::DialogArgs&) override {
        calls_->log.push_back("open " + std::to_string(view.dialog));
        on_open(view);
    }
    bool message(qz::ScreenContext&, qz::View& view, const qz::DialogArgs&) override {
        calls_->log.push_back("message " + std::to_string(view.dialog));
        return on_message();
    }
    qz::Transition event(qz::ScreenContext&, qz::View&, const qz::UiEvent& event, bool flag) override {
        calls_->events.push_back(event);
        calls_->flags.push_back(flag);
        return on_event(event);
    }
    qz::Transition tick(qz::ScreenContext&, qz::View&, float dt) override { return on_tick(dt); }
    bool ticks() const override { return true; }

private:
    std::vector<std::uint16_t> dialogs_;
    std::shared_ptr<Calls> calls_;
};

class DialogRig {
public:
    // One scripted screen per entry of `screens`, serving the dialogs listed there. With
    // `with_plugin` the dialog plugin is added and its start-up step has run (without a game, so
    // it starts no game cycle of its own) before the test's game and host go in.
    DialogRig(qz::rch::DialogMap dialogs, std::vector<std::vector<std::uint16_t>> screens, bool with_plugin = false) {
        if (with_plugin) {
            app.add_plugins(plugin);
            app.update(0.0);
        } else {
            app.init_state(Screen::starting());
            app.insert_resource(Pending{});
            app.insert_resource(Caret{});
            app.insert_resource(Frames{});
            app.insert_resource(Held{});
            app.insert_resource(Resting{});
            app.insert_resource(Underlay{});
        }
        qz::Game game(dir.path(), std::move(dialogs), nullptr, {}, {});
        game.settle_help(std::nullopt);
        app.insert_resource(std::move(game));
        app.insert_resource(GameDir{dir.path()});

        qz::ScreenRegistry registry;
        for (std::size_t i = 0; i < screens.size(); ++i) {
            auto screen = std::make_unique<Scripted>(screens[i], calls);
            this->screens.push_back(screen.get());
            registry.push_back(qz::registry::entry("screen" + std::to_string(i), std::move(screen)));
        }
        auto [request_tx, request_rx] = qz::make_channel<qz::CycleRequest>();
        auto [answer_tx, answer_rx] = qz::make_channel<qz::CycleAnswer>();
        to_host = std::move(request_tx);
        from_host = std::move(answer_rx);
        state = qz::make_shared_state(qz::cycle::new_play_time());
        app.insert_resource(qz::ScreenHost(std::move(registry), state,
                                           qz::CycleHostEnds{std::move(request_rx), std::move(answer_tx)}));
    }

    // The dialog chain as the plugin orders it, without the classic redraw (which needs the
    // renderer's side of the presentation).
    void add_chain() {
        app.add_systems(engine::Schedule::Update,
                        engine::group({handle_keys, track_pointer, scroll_wheel, drop_held, repeat_press, tick_host,
                                       dispatch_pending, track_rest, blink_caret, step_animations})
                            .run_if(engine::resource_exists<qz::ScreenHost>())
                            .run_if(in_dialog));
    }

    engine::World& world() { return app.world(); }
    const qz::Game& game() { return *world().resource<qz::Game>(); }
    qz::ScreenHost& host() { return *world().resource_mut<qz::ScreenHost>(); }
    qz::View& view() { return host().top_view_mut(); }
    Pending& pending() { return *world().resource_mut<Pending>(); }
    Held& held() { return *world().resource_mut<Held>(); }

    // A request of the game cycle for `dialog`.
    void send(std::uint16_t dialog) { EXPECT_FALSE(to_host.send(qz::CycleRequest{dialog, qz::args::Plain{}})); }
    // `dialog` opened as the root screen and the application in its state, as after a poll.
    void open(std::uint16_t dialog) {
        send(dialog);
        ASSERT_EQ(host().poll(game()), qz::DialogAction::Show);
        world().resource_mut<engine::NextState<Screen>>()->set(Screen::in_dialog(dialog));
        app.update(0.0);
        world().resource_mut<engine::NextState<Screen>>()->pending.reset();
    }
    std::optional<Screen> next_state() { return world().resource<engine::NextState<Screen>>()->pending; }
    Screen current_state() { return world().resource<engine::State<Screen>>()->current; }
    bool exiting() { return app.exit_requested().has_value(); }

    // Runs `fn` as a one-off system.
    void run(std::function<void(engine::SystemContext&)> fn) { engine::SystemNode(std::move(fn)).run(world()); }

    // A hotspot node of `dialog` for `key` over the classic rectangle `region`, with the observers.
    engine::Entity hotspot(qz::TargetKey key, qz::RectF region, std::uint16_t dialog, float scale = 2.25f) {
        const engine::Entity e = world().spawn();
        world().insert(e, Hotspot{qz::InteractionTarget{std::move(key), region}, scale, dialog});
        attach_hotspot_observers(world(), e);
        return e;
    }

    qz::testkit::ScratchDir dir;
    engine::App app;
    std::shared_ptr<Calls> calls = std::make_shared<Calls>();
    std::vector<Scripted*> screens;
    qz::Sender<qz::CycleRequest> to_host;
    qz::Receiver<qz::CycleAnswer> from_host;
    qz::SharedStateHandle state;
};

// Keeps the lines that a logger target writes while it lives.
class LogCapture {
public:
    explicit LogCapture(const std::string& target) : logger_(engine::logger(target)) {
        sink_ = std::make_shared<Sink>();
        logger_->sinks().push_back(sink_);
    }
    ~LogCapture() { std::erase(logger_->sinks(), sink_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // "warning: text" or "info: text", in order.
    const std::vector<std::string>& lines() const { return sink_->lines; }

private:
    struct Sink final : spdlog::sinks::base_sink<std::mutex> {
        std::vector<std::string> lines;
        void sink_it_(const spdlog::details::log_msg& msg) override {
            const char* level = msg.level == spdlog::level::warn ? "warning" : msg.level == spdlog::level::info ? "info" : "other";
            lines.push_back(std::string(level) + ": " + std::string(msg.payload.data(), msg.payload.size()));
        }
        void flush_() override {}
    };
    std::shared_ptr<spdlog::logger> logger_;
    std::shared_ptr<Sink> sink_;
};

}  // namespace brenlow_3_1::dialog::testing
