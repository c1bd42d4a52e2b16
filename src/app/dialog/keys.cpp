#include "app/dialog/keys.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "app/dialog/state.hpp"
#include "engine/app.hpp"
#include "engine/input.hpp"
#include "qz_screens/controls/options.hpp"
#include "qz_screens/host/host.hpp"

namespace brenlow_3_1::dialog {
namespace {

// Half the caret's blink period: shown for this long, then hidden for this long.
constexpr float kCaretHalfPeriod = 0.5f;

// Whether a key may press button `index`: one that is shown, not greyed and not switched off,
// as a click with the mouse would need it.
bool key_may_press(const qz::View& view, std::size_t index) {
    if (index >= view.states.size() || view.states[index].hidden) return false;
    if (const auto* button = view.states[index].as<qz::widget::Button>(); button != nullptr && button->inactive)
        return false;
    const qz::TargetKey click = qz::ev::Click{index};
    return std::find(view.disabled.begin(), view.disabled.end(), click) == view.disabled.end();
}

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

    // An open drop-down has the keys to itself: the arrows move its selection, Enter takes the
    // selected item as a click on it would, Escape closes it as a click beside it would.
    const std::optional<std::size_t> open = qz::controls::open_combo(host->top_view());
    const int step = (keys.just_pressed(engine::PhysicalKey::Down) ? 1 : 0) -
                     (keys.just_pressed(engine::PhysicalKey::Up) ? 1 : 0);
    if (step != 0 && !host->top_view().arrows_to_screen) {
        qz::View& view = cx.res_mut<qz::ScreenHost>()->top_view_mut();
        if (open) {
            if (auto* mark = cx.res_mut_unmarked<ComboMark>()) {
                const auto* combo = view.states[*open].as<qz::widget::Combo>();
                if (!mark->moved || mark->moved->dialog != view.dialog || mark->moved->control != *open)
                    mark->moved = ComboMark::Moved{view.dialog, *open, combo->selected};
            }
            qz::controls::step_combo(view, *dialog_template, *open, step);
        } else {
            qz::controls::step_options(view, *dialog_template, step);
        }
    }

    // Only the main Enter key: the keypad's is another physical key.
    std::optional<qz::UiEvent> events[2];
    if (keys.just_pressed(engine::PhysicalKey::Enter)) {
        if (open) {
            events[0] = qz::controls::combo_choice(cx.res_mut<qz::ScreenHost>()->top_view_mut(), *dialog_template, *open);
            if (!events[0]) events[0] = qz::ev::ComboToggle{*open};
        } else if (auto ok = qz::view::ok_button(*dialog_template); ok && key_may_press(host->top_view(), *ok)) {
            events[0] = qz::ev::Click{*ok};
        }
    }
    if (keys.just_pressed(engine::PhysicalKey::Escape)) {
        if (open) {
            if (!events[0]) events[1] = qz::ev::ComboToggle{*open};
        } else if (auto cancel = qz::view::cancel_button(*dialog_template);
                   cancel && key_may_press(host->top_view(), *cancel)) {
            events[1] = qz::ev::Click{*cancel};
        }
    }
    for (auto& event : events) {
        if (!event) continue;
        if (auto* pending = cx.res_mut<Pending>()) pending->events.emplace_back(std::move(*event), 1);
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
