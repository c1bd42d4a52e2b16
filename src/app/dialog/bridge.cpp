#include "app/dialog/bridge.hpp"

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/dialog/ambience.hpp"
#include "app/dialog/keys.hpp"
#include "app/dialog/pointer.hpp"
#include "app/dialog/show.hpp"
#include "app/dialog/state.hpp"
#include "app/dialog/transition.hpp"
#include "app/look.hpp"
#include "app/remastered/rendition.hpp"
#include "app/remastered/systems.hpp"
#include "app/screen.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "qz_core/cycle/play_time.hpp"
#include "qz_files/files.hpp"

namespace brenlow_3_1::dialog {
namespace {

std::shared_ptr<spdlog::logger> bridge_log() { return engine::logger("brenlow_3_1::dialog"); }

// The dialog number of the host's top screen; 0 while no screen is open.
std::uint16_t top_dialog(const qz::ScreenHost& host) { return host.stack().empty() ? 0 : host.top_view().dialog; }

// Whether a navigation to `after` goes through the remastered transition: a window dialog
// (one with a frame rectangle) that has a remastered rendition, while the remastered look is on
// screen. Without a `Look` the classic look is on screen.
bool wants_transition(engine::SystemContext& cx, const qz::Game& game, std::uint16_t after) {
    const auto* dialog_template = game.dialog(after);
    if (dialog_template == nullptr || !dialog_template->frame) return false;
    if (!remastered::has_rendition(after)) return false;
    const auto* look = cx.res<look::Look>();
    return look != nullptr && look->remastered && look->allowed;
}

}  // namespace

bool in_dialog(engine::SystemContext& cx) {
    const Screen* screen = cx.state<Screen>();
    return screen != nullptr && screen->kind == Screen::Kind::Dialog;
}

std::uint64_t seed_clock() {
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count();
    return nanoseconds < 0 ? 1 : static_cast<std::uint64_t>(nanoseconds);
}

void start_host(engine::SystemContext& cx) {
    const auto* game = cx.res<qz::Game>();
    if (game == nullptr) return;
    // The host owns channel ends and cannot be copied; the queued command carries it by pointer.
    auto host = std::make_shared<qz::ScreenHost>(qz::ScreenHost::start(*game, seed_clock));
    cx.commands().add([host](engine::World& world) { world.insert_resource(std::move(*host)); });
}

std::optional<engine::Handle<engine::Sound>> load_sound(engine::World& world, const qz::Game& game,
                                                        const std::filesystem::path& relative) {
    const std::string name = relative.generic_string();
    auto bytes = game.find_file(name);
    if (!bytes) {
        bridge_log()->warn("{}: {}", name, bytes.error().message);
        return std::nullopt;
    }
    std::string error;
    auto sound = engine::add_wav(world, bytes.value(), error);
    if (!sound) bridge_log()->warn("{}: {}", name, error);
    return sound;
}

void load_click_sounds(engine::SystemContext& cx) {
    const auto* game = cx.res<qz::Game>();
    if (game == nullptr) return;
    ClickSounds sounds;
    sounds.click = load_sound(cx.world(), *game, "sounds/click.wav");
    sounds.bar = load_sound(cx.world(), *game, "sounds/Leiste16.wav");
    cx.commands().insert_resource(std::move(sounds));
}

bool go_to_dialog(engine::SystemContext& cx, const qz::Game& game, qz::DialogAction action, std::uint16_t before,
                  std::uint16_t after) {
    switch (action) {
        case qz::DialogAction::Nothing:
            return false;
        case qz::DialogAction::Gone:
            cx.exit(0);
            return true;
        case qz::DialogAction::Show:
            break;
    }
    if (wants_transition(cx, game, after)) {
        // The state changes once the capture of the screen beneath the window has arrived.
        start_transition(cx, before, after);
    } else {
        cx.set_next_state(Screen::in_dialog(after));
    }
    return true;
}

// The host is taken for writing without counting as changed, and marked changed only when a
// call may have changed a view: the classic picture is drawn again on every change, and most
// frames change nothing.
void poll_cycle(engine::SystemContext& cx) {
    const auto* game = cx.res<qz::Game>();
    auto* host = cx.res_mut_unmarked<qz::ScreenHost>();
    if (game == nullptr || host == nullptr) return;
    const std::uint16_t before = top_dialog(*host);
    const std::uint64_t taken = host->requests_taken();
    const qz::DialogAction action = host->poll(*game);
    if (host->requests_taken() != taken || action != qz::DialogAction::Nothing) cx.set_changed<qz::ScreenHost>();
    if (host->stack().empty() && action != qz::DialogAction::Gone) return;
    go_to_dialog(cx, *game, action, before, top_dialog(*host));
}

void tick_host(engine::SystemContext& cx) {
    const auto* game = cx.res<qz::Game>();
    auto* host = cx.res_mut_unmarked<qz::ScreenHost>();
    if (game == nullptr || host == nullptr) return;
    const auto* time = cx.res<engine::Time>();
    const float dt = time != nullptr ? time->delta_f32() : 0.0f;
    const std::uint16_t before = top_dialog(*host);
    const qz::DialogAction action = host->tick(*game, dt);
    if (action != qz::DialogAction::Nothing || host->top_ticks()) cx.set_changed<qz::ScreenHost>();
    go_to_dialog(cx, *game, action, before, top_dialog(*host));
}

void write_queued_files(engine::SystemContext& cx) {
    if (cx.read<engine::AppExit>().empty()) return;
    auto* host = cx.res_mut<qz::ScreenHost>();
    const auto* dir = cx.res<GameDir>();
    if (host == nullptr || dir == nullptr) return;

    // The cycle thread may still be running: the lock is held for the whole writing, so the list
    // and the play time are the ones of one moment.
    auto state = host->lock_state();
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
    for (const auto& file : state->pending_files) files.emplace_back(file.name, file.bytes);
    const auto play_time = qz::cycle::play_time_so_far(state->play_time, std::chrono::steady_clock::now());
    files.emplace_back(qz::cycle::kPlayTimeFile, std::vector<std::uint8_t>(play_time.begin(), play_time.end()));

    for (const auto& [name, bytes] : files) {
        // Under the name the installation holds it by ("MUSIK.CFG"), not beside it, and into a
        // folder made for it when there is none.
        if (auto written = qz::files::write_file_ignoring_case(dir->path, name, bytes); !written) {
            bridge_log()->warn("{}: {}", name, written.error().message);
        } else {
            bridge_log()->info("{} written", name);
        }
    }
}

void plugin(engine::App& app) {
    // The application adds the state first; this only makes sure the enter steps below have one.
    app.init_state(Screen::intro());

    app.add_systems(engine::Schedule::Startup,
                    {engine::SystemNode(load_click_sounds).named("dialog::load_click_sounds"),
                     engine::SystemNode(start_host).named("dialog::start_host")});
    app.add_systems(engine::Schedule::Update, engine::SystemNode(poll_cycle)
                                                  .named("dialog::poll_cycle")
                                                  .run_if(engine::not_(engine::in_state(Screen::intro()))));
    app.add_systems(engine::Schedule::Last,
                    engine::SystemNode(write_queued_files).named("dialog::write_queued_files"));

    app.insert_resource(Pending{});
    app.insert_resource(Caret{});
    app.insert_resource(Frames{});
    app.insert_resource(Held{});
    app.insert_resource(ClickSeries{});
    app.insert_resource(ComboMark{});
    app.insert_resource(Resting{});
    app.insert_resource(Underlay{});
    // After the look's switch and fade of this frame: a backdrop made in the background is there
    // before the remastered look shows.
    app.add_systems(engine::Schedule::Update,
                    engine::SystemNode(settle_backdrops).named("dialog::settle_backdrops"));
    // The remastered transition into a window dialog: it finishes once its capture has arrived.
    app.add_systems(engine::Schedule::Update,
                    engine::SystemNode(finish_transition).named("dialog::finish_transition"));

    // The dialog chain: input, the host, the queued clicks, the animations, the classic redraw,
    // then the remastered synchronisers (only while the tree belongs to the top screen) and the
    // item tip card, so that a click's effect shows in the frame that handled it.
    app.add_systems(engine::Schedule::Update,
                    engine::group({
                                      engine::SystemNode(handle_keys).named("dialog::handle_keys"),
                                      engine::SystemNode(track_pointer).named("dialog::track_pointer"),
                                      engine::SystemNode(scroll_wheel).named("dialog::scroll_wheel"),
                                      engine::SystemNode(drop_held).named("dialog::drop_held"),
                                      engine::SystemNode(repeat_press).named("dialog::repeat_press"),
                                      engine::SystemNode(tick_host).named("dialog::tick_host"),
                                      engine::SystemNode(ambience::sync_ambience).named("ambience::sync_ambience"),
                                      engine::SystemNode(dispatch_pending).named("dialog::dispatch_pending"),
                                      engine::SystemNode(refresh_hotspots).named("dialog::refresh_hotspots"),
                                      engine::SystemNode(track_rest).named("dialog::track_rest"),
                                      engine::SystemNode(blink_caret).named("dialog::blink_caret"),
                                      engine::SystemNode(step_animations).named("dialog::step_animations"),
                                      engine::SystemNode(redraw_classic).named("dialog::redraw_classic"),
                                      engine::SystemNode(remastered::update_controls)
                                          .named("remastered::update_controls")
                                          .run_if(remastered::layout_matches_top_screen),
                                      engine::SystemNode(remastered::sync_widgets)
                                          .named("remastered::sync_widgets")
                                          .run_if(remastered::layout_matches_top_screen),
                                      engine::SystemNode(remastered::update_bitmaps)
                                          .named("remastered::update_bitmaps")
                                          .run_if(remastered::layout_matches_top_screen),
                                      engine::SystemNode(remastered::update_flags)
                                          .named("remastered::update_flags")
                                          .run_if(remastered::layout_matches_top_screen),
                                      engine::SystemNode(remastered::show_item_tip).named("remastered::show_item_tip"),
                                  })
                        .run_if(engine::resource_exists<qz::ScreenHost>())
                        .run_if(in_dialog));
    // The remastered easing group, and beside it the look's switch of the hotspots.
    app.add_systems(engine::Schedule::Update,
                    engine::group({engine::group({
                                       engine::SystemNode(remastered::ease_option_rows).named("remastered::ease_option_rows"),
                                       engine::SystemNode(remastered::ease_option_boxes)
                                           .named("remastered::ease_option_boxes"),
                                       engine::SystemNode(remastered::ease_mascot).named("remastered::ease_mascot"),
                                       engine::SystemNode(remastered::ease_push_buttons)
                                           .named("remastered::ease_push_buttons"),
                                       engine::SystemNode(remastered::update_tips).named("remastered::update_tips"),
                                   }).run_if(remastered::layout_matches_top_screen),
                                   engine::SystemNode(show_for_look).named("dialog::show_for_look")})
                        .run_if(engine::resource_exists<qz::ScreenHost>())
                        .run_if(in_dialog));

    for (const std::uint16_t n : qz::host::served_dialogs()) {
        app.add_on_enter(Screen::in_dialog(n), engine::SystemNode(show_dialog).named("dialog::show_dialog"));
    }
}

}  // namespace brenlow_3_1::dialog
