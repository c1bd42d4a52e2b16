#include "app/dialog/keys.hpp"

#include <array>
#include <cstdint>
#include <optional>

#include "app/dialog/state.hpp"
#include "engine/app.hpp"
#include "engine/input.hpp"
#include "qz_screens/controls/options.hpp"
#include "qz_screens/host/host.hpp"

namespace brenlow_3_1::dialog {
namespace {

// Half the caret's blink period: shown for this long, then hidden for this long.
constexpr float kCaretHalfPeriod = 0.5f;

}  // namespace

void handle_keys(engine::SystemContext& cx) {
    // Typed keys are taken this frame or never: nothing is kept for a field focused later.
    const auto messages = cx.read<engine::KeyMessage>();
    const auto* game = cx.res<qz::Game>();
    const auto* host = cx.res<qz::ScreenHost>();
    if (game == nullptr || host == nullptr || host->stack().empty()) return;
    const qz::DialogTemplate* dialog_template = game->dialog(host->top_view().dialog);
    if (dialog_template == nullptr) return;

    if (host->top_view().focus) {
        for (const auto& key : messages) {
            if (!key.pressed) continue;
            qz::View& view = cx.res_mut<qz::ScreenHost>()->top_view_mut();
            if (!view.focus) break;
            if (key.logical == engine::LogicalKey::Tab) {
                view.focus_next(*dialog_template);
            } else if (key.logical == engine::LogicalKey::Backspace) {
                view.backspace();
            } else if (!key.text.empty()) {
                view.type_text(*dialog_template, key.text);
            }
        }
    }

    static const engine::ButtonInput<engine::PhysicalKey> no_keys;
    const auto* input = cx.res<engine::Input>();
    const auto& keys = input != nullptr ? input->keys : no_keys;

    const std::array<std::uint8_t, 4> held{
        keys.pressed(engine::PhysicalKey::Left),
        keys.pressed(engine::PhysicalKey::Right),
        keys.pressed(engine::PhysicalKey::Up),
        keys.pressed(engine::PhysicalKey::Down),
    };
    if (host->top_view().held_arrows != held) cx.res_mut<qz::ScreenHost>()->top_view_mut().held_arrows = held;

    const int step = (keys.just_pressed(engine::PhysicalKey::Down) ? 1 : 0) -
                     (keys.just_pressed(engine::PhysicalKey::Up) ? 1 : 0);
    if (step != 0 && !host->top_view().arrows_to_screen) {
        qz::controls::step_options(cx.res_mut<qz::ScreenHost>()->top_view_mut(), *dialog_template, step);
    }

    // Only the main Enter key: the keypad's is another physical key.
    std::optional<std::size_t> clicks[2];
    if (keys.just_pressed(engine::PhysicalKey::Enter)) clicks[0] = qz::view::ok_button(*dialog_template);
    if (keys.just_pressed(engine::PhysicalKey::Escape)) clicks[1] = qz::view::cancel_button(*dialog_template);
    for (const auto& control : clicks) {
        if (!control) continue;
        if (auto* pending = cx.res_mut<Pending>()) pending->events.emplace_back(qz::ev::Click{*control}, 1);
    }
}

void blink_caret(engine::SystemContext& cx) {
    const auto* host = cx.res<qz::ScreenHost>();
    const auto* caret = cx.res<Caret>();
    if (host == nullptr || caret == nullptr) return;
    const bool focused = !host->stack().empty() && host->top_view().focus.has_value();
    if (focused) {
        const auto* time = cx.res<engine::Time>();
        // Only a toggle counts as a change: the classic picture is drawn again on a change.
        Caret& c = *cx.res_mut_unmarked<Caret>();
        c.timer += time != nullptr ? time->delta_f32() : 0.0f;
        if (c.timer >= kCaretHalfPeriod) {
            c.timer = 0.0f;
            c.visible = !c.visible;
            cx.set_changed<Caret>();
        }
    } else if (caret->visible) {
        cx.res_mut<Caret>()->visible = false;
    }
}

}  // namespace brenlow_3_1::dialog
