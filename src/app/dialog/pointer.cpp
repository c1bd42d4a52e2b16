/*
 * Turns pointer activity on a dialog's hotspots into events for the screen host and keeps the top
 * view's hover, press and drag marks up to date. The hotspot observers and the wheel, release and
 * repeat steps either write to the top view directly or put events into `Pending`, which
 * `dispatch_pending` later hands to the host one by one. `Held` carries a press across frames:
 * `press_primary` fills it, `on_hotspot_drag` and `repeat_press` read it, and `drop_held` empties
 * it on release. Because writing the view marks the host changed, much of the code compares
 * through the read-only view first.
 */
#include "app/dialog/pointer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "app/dialog/bridge.hpp"
#include "app/dialog/show.hpp"
#include "app/dialog/state.hpp"
#include "app/look.hpp"
#include "app/music.hpp"
#include "engine/app.hpp"
#include "engine/input.hpp"
#include "engine/platform.hpp"
#include "engine/ui/node.hpp"
#include "qz_screens/controls/slider.hpp"
#include "qz_screens/host/host.hpp"
#include "qz_screens/host/screen_helpers.hpp"

namespace brenlow_3_1::dialog {
namespace {

using Kind = qz::rch::ControlKind;

// Seconds from a press on an arrow to its first repeat, and between later repeats.
constexpr float kFirstRepeat = 0.3f;
constexpr float kRepeatEvery = 0.08f;
// Seconds the pointer rests on a bar cell before its tip opens.
constexpr float kRestForTip = 0.8f;
// Seconds per frame of the classic animations.
constexpr float kAnimationFrame = 0.2f;

// The view of the host's top screen for reading; none while no screen is open.
const qz::View* top_view(engine::SystemContext& cx) {
    const auto* host = cx.res<qz::ScreenHost>();
    if (host == nullptr || host->stack().empty()) return nullptr;
    return &host->top_view();
}

// The same for writing; taking it marks the host changed, so the dialog is drawn again.
qz::View* top_view_mut(engine::SystemContext& cx) {
    // The read-only lookup comes first, so asking without an open screen does not mark the host
    // changed.
    if (top_view(cx) == nullptr) return nullptr;
    return &cx.res_mut<qz::ScreenHost>()->top_view_mut();
}

// The template of the dialog on top, or null without a game or an open screen. A non-null result
// therefore also proves that there is a top view, which `scroll_wheel` relies on.
const qz::DialogTemplate* top_template(engine::SystemContext& cx) {
    const auto* game = cx.res<qz::Game>();
    const qz::View* view = top_view(cx);
    if (game == nullptr || view == nullptr) return nullptr;
    return game->dialog(view->dialog);
}

// The hotspot on `node` when it belongs to the dialog on top of the host; events from hotspots
// of another dialog (one that is being replaced) are ignored.
std::optional<Hotspot> hotspot_on_top(engine::SystemContext& cx, engine::Entity node) {
    // The hotspot is returned as a copy, so callers keep its key and region whatever happens to
    // the component afterwards.
    const auto* hotspot = cx.world().get<Hotspot>(node);
    const qz::View* view = top_view(cx);
    if (hotspot == nullptr || view == nullptr || view->dialog != hotspot->dialog) return std::nullopt;
    return *hotspot;
}

// Clamped before the cast because a plain cast would wrap: 256 clicks would become 0, here they
// stay 255.
std::uint8_t click_count(int clicks) { return static_cast<std::uint8_t>(std::clamp(clicks, 0, 255)); }

// The count travels beside the event until `dispatch_pending` turns it into the host's flag.
// Without a `Pending` resource the event is dropped.
void queue(engine::SystemContext& cx, qz::UiEvent event, std::uint8_t count) {
    if (auto* pending = cx.res_mut<Pending>()) pending->events.emplace_back(std::move(event), count);
}

// A missing or non-positive scale counts as 1, so this factor brings no zero into the divisions
// that turn drag distances into classic pixels.
float ui_scale(engine::SystemContext& cx) {
    const auto* scale = cx.res<engine::ui::UiScale>();
    return scale != nullptr && scale->scale > 0.0f ? scale->scale : 1.0f;
}

// The click sound `which` of `ClickSounds`, when it is loaded and sound effects are not off.
void play_click(engine::SystemContext& cx, std::optional<engine::Handle<engine::Sound>> ClickSounds::*which) {
    const auto* sounds = cx.res<ClickSounds>();
    if (sounds == nullptr || !(sounds->*which)) return;
    // Only a `SoundEffects` resource that is switched off silences the click; when there is none,
    // the sound plays.
    if (const auto* effects = cx.res<music::SoundEffects>(); effects != nullptr && !effects->on) return;
    cx.commands().spawn().insert(engine::AudioPlayer{*(sounds->*which), engine::PlaySettings{false, 1.0f}, true});
}

// Null for an index past the end, which lets callers chain the lookup with `as<...>()` and test
// once.
const qz::ControlState* state_at(const qz::View& view, std::size_t index) {
    return index < view.states.size() ? &view.states[index] : nullptr;
}

const qz::rch::DialogControl* control_at(const qz::DialogTemplate* dialog_template, std::size_t index) {
    if (dialog_template == nullptr || index >= dialog_template->controls.size()) return nullptr;
    return &dialog_template->controls[index];
}

// A control without a button state counts as enabled, so a click on it still goes through.
bool is_disabled_button(const qz::View& view, std::size_t index) {
    const auto* state = state_at(view, index);
    const auto* button = state != nullptr ? state->as<qz::widget::Button>() : nullptr;
    return button != nullptr && button->inactive;
}

// Whether `key` is a target of an open drop-down: its rows, its arrows and the catch-all beside it.
bool on_open_drop_down(const qz::View& view, const qz::TargetKey& key) {
    const auto* state = state_at(view, qz::events::control(key));
    const auto* combo = state != nullptr ? state->as<qz::widget::Combo>() : nullptr;
    return combo != nullptr && combo->open;
}

// Whether control `index` of the top dialog is a bar.
bool top_is_bar(engine::SystemContext& cx, std::size_t index) {
    const auto* game = cx.res<qz::Game>();
    const qz::View* view = top_view(cx);
    return game != nullptr && view != nullptr && is_bar_control(*game, view->dialog, index);
}

// The element that a secondary click names: as `drag_key`, and a button when the control is a
// state button.
std::optional<qz::ElementRef> secondary_key(const qz::TargetKey& key, const qz::DialogTemplate* dialog_template) {
    if (const auto* click = std::get_if<qz::ev::Click>(&key)) {
        const auto* control = control_at(dialog_template, click->control);
        if (control != nullptr && control->kind.id() == Kind::Id::StateButton) {
            return qz::ElementRef{qz::element::Control{click->control}};
        }
        // Other click targets have no element to name, so a right press on them queues nothing.
        return std::nullopt;
    }
    return drag_key(key);
}

// Rounded to a whole number (halves away from zero) and clamped to the 16-bit range.
std::int16_t round_i16(float v) {
    // NaN passes through `clamp` unchanged, and casting it to an integer is undefined, hence the
    // early 0. Otherwise 2.5 becomes 3 and -2.5 becomes -3.
    if (std::isnan(v)) return 0;
    return static_cast<std::int16_t>(std::clamp(std::round(v), -32768.0f, 32767.0f));
}

// A point inside a rectangle from the hit's relative position (−0.5 at the left or top edge,
// +0.5 at the right or bottom edge).
std::pair<float, float> point_in(const qz::RectF& r, engine::Vec2 relative) {
    // With edges at 100 and 300 and a relative x of 0.25, the result is 100 + 200 · 0.75 = 250.
    return {r[0] + (r[2] - r[0]) * (relative.x + 0.5f), r[1] + (r[3] - r[1]) * (relative.y + 0.5f)};
}

// A distance in classic pixels as a whole number of the event: clamped to 16 bits, then cut.
std::int16_t handle_coordinate(float v) {
    // The cast cuts toward zero, unlike `round_i16`: 12.9 becomes 12 and -3.7 becomes -3.
    return static_cast<std::int16_t>(std::clamp(v, -32768.0f, 32767.0f));
}

// Sorts a left press by the kind of its target; the first matching case wins, so bar cells must be
// tested before the general path, which would start a drag on them. The caller must have matched
// the hotspot with `hotspot_on_top`, since `view` is used here without a null check.
void press_primary(engine::SystemContext& cx, const Hotspot& hotspot, engine::Vec2 relative, std::uint8_t n) {
    const qz::TargetKey& key = hotspot.target.key;
    const qz::RectF& r = hotspot.target.region;
    const qz::View* view = top_view(cx);
    const qz::DialogTemplate* dialog_template = top_template(cx);
    const std::size_t control = qz::events::control(key);

    if (const auto* item = std::get_if<qz::ev::Item>(&key); item && top_is_bar(cx, item->control)) {
        const auto* state = state_at(*view, item->control);
        const auto* bar = state != nullptr ? state->as<qz::widget::Bar>() : nullptr;
        // A cell past the end of the `disabled` list counts as enabled. The flag decides only
        // about the sound; the event of a disabled cell is queued as well.
        const bool enabled = bar != nullptr && (item->item >= bar->disabled.size() || !bar->disabled[item->item]);
        // Cell 18 of the bar has its own sound.
        if (enabled) play_click(cx, item->item == 18 ? &ClickSounds::bar : &ClickSounds::click);
        queue(cx, key, n);
        return;
    }
    if (std::holds_alternative<qz::ev::Click>(key)) {
        // A button is clicked on release over it (the click observer); the press only shows it.
        if (is_disabled_button(*view, control)) return;
        // `drop_held` clears this mark when the left button comes up, wherever the pointer is by
        // then.
        top_view_mut(cx)->pressed = key;
        return;
    }
    if (std::holds_alternative<qz::ev::SliderTrack>(key)) {
        const auto* range = qz::screen::range_of(*view, control);
        const auto* c = control_at(dialog_template, control);
        if (range == nullptr || c == nullptr) return;
        // Maps the hit onto the control's width less 20 px at either end. For a control from 100
        // to 340, a hit in the middle (relative x 0) gives 200 · 0.5 + 100 + 20 = 220.
        const float p = (c->rect.right - c->rect.left - 40.0f) * (relative.x + 0.5f) + c->rect.left + 20.0f;
        // A value comes back when the press asks for a page step. It is queued once and nothing is
        // held, so this press neither repeats nor starts moving the knob.
        if (auto paged = qz::controls::slider_page_step(c->rect, *range, p)) {
            queue(cx, qz::ev::SetValue{control, *paged}, 1);
            return;
        }
        // On the knob: it follows the pointer from here, held 10 px from its left edge.
        queue(cx, qz::ev::SetValue{control, qz::controls::slider_value_at(c->rect, *range, p - 10.0f)}, 1);
        // The stored grab already has the 10 px taken off, so `on_hotspot_drag` only adds the
        // distance travelled and must not subtract them again.
        cx.res_mut<Held>()->slider = Held::Slider{control, p - 10.0f, hotspot.scale};
        return;
    }
    if (const auto* handle = std::get_if<qz::ev::DragHandle>(&key)) {
        // A press at a point of a draggable area: the point from the area's corner goes along.
        qz::ev::DragHandle pressed = *handle;
        // Measured from the area's own corner, not from the dialog's: in an area 80 px wide, a
        // relative x of 0.25 gives 60.
        pressed.x = handle_coordinate((r[2] - r[0]) * (relative.x + 0.5f));
        pressed.y = handle_coordinate((r[3] - r[1]) * (relative.y + 0.5f));
        queue(cx, pressed, n);
        // With no element held, the release of this press does not queue a `Drop`.
        cx.res_mut<Held>()->drag.reset();
        return;
    }
    // Every other target goes to the host as it is.
    queue(cx, key, n);
    Held& held = *cx.res_mut<Held>();
    // Stepping and scrolling targets repeat while held. The first event is already queued above;
    // `repeat_press` sends the later ones once `repeat` has run down.
    if (std::holds_alternative<qz::ev::SpinStep>(key) || std::holds_alternative<qz::ev::Step>(key) ||
        std::holds_alternative<qz::ev::ScrollRows>(key) || std::holds_alternative<qz::ev::ScrollPage>(key)) {
        // A slider or drag left in `Held` would make pointer movement act on it while the arrow is
        // held down.
        held.slider.reset();
        held.drag.reset();
        held.press = key;
        held.dragging = false;
        held.repeat = kFirstRepeat;
    } else if (auto element = drag_key(key); element && !on_open_drop_down(*view, key)) {
        // Only the possible start of a drag is noted here. The view gets its `drag` from the first
        // drag event, so a plain click shows none. Rows of an open drop-down are excluded:
        // pressing them picks an item.
        held.drag = *element;
        held.dragging = true;
        held.grab = point_in(r, relative);
        held.scale = hotspot.scale;
    } else {
        held.drag.reset();
    }
}

}  // namespace

// Names the element behind a target, for dragging, dropping and secondary clicks alike. `RowCell`
// gives up its column and becomes a `Row`, so pressing one cell and releasing over another of the
// same row compares equal and is no drop. Targets not listed cannot be dragged.
std::optional<qz::ElementRef> drag_key(const qz::TargetKey& key) {
    using namespace qz;
    if (const auto* e = std::get_if<ev::Item>(&key)) return ElementRef{element::Item{e->control, e->item}};
    if (const auto* e = std::get_if<ev::Row>(&key)) return ElementRef{element::Row{e->control, e->row}};
    if (const auto* e = std::get_if<ev::RowCell>(&key)) return ElementRef{element::Row{e->control, e->row}};
    if (const auto* e = std::get_if<ev::GridCell>(&key)) return ElementRef{element::Cell{e->control, e->column, e->row}};
    if (const auto* e = std::get_if<ev::ControlClick>(&key)) return ElementRef{element::Control{e->control}};
    return std::nullopt;
}

// Converts a cursor position in physical pixels to classic pixels, measured from the window's
// centre, which is classic (320, 240). In a 1920 × 1080 window with both factors 1, the corner (0,
// 0) gives x = -960 / 2.25 + 320 ≈ -106.7 and y = -540 / 2.25 + 240 = 0, so points beside the
// dialog lie outside 0 to 640. Non-positive factors count as 1.
std::pair<float, float> classic_point(engine::Vec2 cursor, engine::PixelSize size, float scale_factor, float ui_scale) {
    const float f = scale_factor > 0.0f ? scale_factor : 1.0f;
    const float s = ui_scale > 0.0f ? ui_scale : 1.0f;
    const float w = static_cast<float>(size.width);
    const float h = static_cast<float>(size.height);
    return {(cursor.x / f - w / (2.0f * f)) / (2.25f * s) + 320.0f, (cursor.y / f - h / (2.0f * f)) / (2.25f * s) + 240.0f};
}

void attach_hotspot_observers(engine::World& world, engine::Entity hotspot) {
    using namespace engine::ui;
    // A living entity is observed at once, one still waiting to be spawned through commands. Both
    // branches must register the same six observers, or hotspots would behave differently
    // depending on how they were made.
    if (world.alive(hotspot)) {
        world.observe<PointerOver>(hotspot, on_hotspot_over);
        world.observe<PointerOut>(hotspot, on_hotspot_out);
        world.observe<PointerMove>(hotspot, on_hotspot_move);
        world.observe<PointerPress>(hotspot, on_hotspot_press);
        world.observe<PointerClick>(hotspot, on_hotspot_click);
        world.observe<PointerDrag>(hotspot, on_hotspot_drag);
        return;
    }
    // A node spawned through commands exists only from the next sync point on.
    world.commands()
        .entity(hotspot)
        .observe<PointerOver>(on_hotspot_over)
        .observe<PointerOut>(on_hotspot_out)
        .observe<PointerMove>(on_hotspot_move)
        .observe<PointerPress>(on_hotspot_press)
        .observe<PointerClick>(on_hotspot_click)
        .observe<PointerDrag>(on_hotspot_drag);
}

void on_hotspot_over(engine::SystemContext& cx, const engine::ui::PointerOver&, engine::Entity node) {
    auto hotspot = hotspot_on_top(cx, node);
    if (!hotspot) return;
    // The hovered key also steers other steps: `repeat_press` repeats only over it, `drop_held`
    // takes the drop target from it and `track_rest` times it.
    top_view_mut(cx)->hovered = hotspot->target.key;
}

void on_hotspot_out(engine::SystemContext& cx, const engine::ui::PointerOut&, engine::Entity node) {
    auto hotspot = hotspot_on_top(cx, node);
    // Clears the mark only while it still names this hotspot. If the next hotspot's over event
    // came first, its key is already there and must stay.
    if (!hotspot || top_view(cx)->hovered != hotspot->target.key) return;
    top_view_mut(cx)->hovered.reset();
}

void on_hotspot_move(engine::SystemContext& cx, const engine::ui::PointerMove& event, engine::Entity node) {
    auto hotspot = hotspot_on_top(cx, node);
    if (!hotspot) return;
    const auto point = point_in(hotspot->target.region, event.relative);
    // Written only on a real change, since each write has the dialog drawn again.
    if (top_view(cx)->pointer != point) top_view_mut(cx)->pointer = point;
}

void on_hotspot_press(engine::SystemContext& cx, const engine::ui::PointerPress& event, engine::Entity node) {
    auto hotspot = hotspot_on_top(cx, node);
    if (!hotspot) return;
    if (auto* series = cx.res_mut_unmarked<ClickSeries>()) {
        // Once a press has closed the list, the later presses of the same quick series would fall
        // on whatever the list had covered, so they are swallowed. A press with a count of 1
        // starts a new series and sets the flag afresh.
        if (event.clicks >= 2 && series->list_closed) return;
        // Every press but one on the drop-down's arrows closes the list.
        const qz::TargetKey& key = hotspot->target.key;
        // This reads the list as it is before the press takes effect: the event is only queued
        // further down, so an open list still counts as open here.
        series->list_closed = on_open_drop_down(*top_view(cx), key) && !std::holds_alternative<qz::ev::ScrollRows>(key);
    }
    const std::uint8_t n = click_count(event.clicks);
    if (event.button == engine::MouseButton::Right) {
        if (auto element = secondary_key(hotspot->target.key, top_template(cx))) {
            queue(cx, qz::ev::SecondaryClick{*element}, n);
        }
        return;
    }
    if (event.button != engine::MouseButton::Left) return;
    press_primary(cx, *hotspot, event.relative, n);
}

// Completes what `press_primary` only showed for `Click` targets. Other keys were queued on the
// press already and must be passed over here, or they would arrive twice.
void on_hotspot_click(engine::SystemContext& cx, const engine::ui::PointerClick& event, engine::Entity node) {
    if (event.button != engine::MouseButton::Left) return;
    auto hotspot = hotspot_on_top(cx, node);
    if (!hotspot) return;
    // The release half of a press that `on_hotspot_press` swallowed must not click the button
    // beneath the closed list.
    if (const auto* series = cx.res<ClickSeries>(); series != nullptr && series->list_closed && event.clicks >= 2) return;
    const auto* click = std::get_if<qz::ev::Click>(&hotspot->target.key);
    if (click == nullptr || is_disabled_button(*top_view(cx), click->control)) return;
    play_click(cx, &ClickSounds::click);
    queue(cx, hotspot->target.key, click_count(event.clicks));
}

// The node is not consulted: what moves is decided by `Held` alone, so the drag goes on when the
// pointer leaves the hotspot where it began.
void on_hotspot_drag(engine::SystemContext& cx, const engine::ui::PointerDrag& event, engine::Entity) {
    const auto* held = cx.res<Held>();
    const qz::View* view = top_view(cx);
    if (held == nullptr || view == nullptr) return;
    const float s = ui_scale(cx);
    if (held->drag && held->dragging) {
        // Screen distance per classic pixel. With a hotspot scale of 2.25 and a UI scale of 1, a
        // movement of 45 is 20 classic pixels. The distance is added to the fixed grab point each
        // time, not summed up.
        const float factor = held->scale * s;
        const std::pair<float, float> point{held->grab.first + event.distance.x / factor,
                                            held->grab.second + event.distance.y / factor};
        const bool same = view->drag && view->drag->element == *held->drag && view->drag->at == point &&
                          view->drag->origin == held->grab;
        if (!same) top_view_mut(cx)->drag = qz::Drag{*held->drag, point, held->grab};
        return;
    }
    if (!held->slider) return;
    const auto* range = qz::screen::range_of(*view, held->slider->control);
    const auto* control = control_at(top_template(cx), held->slider->control);
    if (range == nullptr || control == nullptr) return;
    const float x = held->slider->grab + event.distance.x / (held->slider->scale * s);
    const std::int32_t value = qz::controls::slider_value_at(control->rect, *range, x);
    // Movement too small to change the value queues nothing.
    if (value != range->value) queue(cx, qz::ev::SetValue{held->slider->control, value}, 1);
}

void track_pointer(engine::SystemContext& cx) {
    // `classic_point` uses 2.25 in both directions, which does not hold for the remastered
    // placement with its own x factor. There `on_hotspot_move` supplies the pointer from the
    // hotspot's region instead.
    if (const auto* look = cx.res<look::Look>(); look != nullptr && look->remastered && look->allowed) return;
    const auto* input = cx.res<engine::Input>();
    const auto* window = cx.res<engine::PrimaryWindow>();
    if (input == nullptr || !input->cursor || window == nullptr || window->window == nullptr) return;
    const engine::PixelSize size = window->window->physical_size();
    const engine::Vec2 cursor = *input->cursor;
    // Outside the window the view keeps its last pointer position.
    if (cursor.x < 0 || cursor.y < 0 || cursor.x >= static_cast<float>(size.width) ||
        cursor.y >= static_cast<float>(size.height)) {
        return;
    }
    const qz::View* view = top_view(cx);
    if (view == nullptr) return;
    const auto point = classic_point(cursor, size, window->window->scale_factor(), ui_scale(cx));
    if (view->pointer != point) top_view_mut(cx)->pointer = point;
}

void scroll_wheel(engine::SystemContext& cx) {
    std::int64_t steps = 0;
    // One step per message whatever its amount; a purely sideways one counts as up.
    for (const auto& wheel : cx.read<engine::WheelMessage>()) steps += wheel.y < 0 ? -1 : 1;
    // Messages in opposite directions cancel out: amounts of 1, 0 and -2 count as 1 + 1 - 1 = 1
    // step, while one up and one down leave the view untouched.
    if (steps == 0) return;
    const qz::DialogTemplate* dialog_template = top_template(cx);
    if (dialog_template == nullptr) return;
    top_view_mut(cx)->scroll_list_by_wheel(*dialog_template, steps);
}

// Ends whatever the left button held. The drop is built first, because it reads the grab point and
// the view's drag, which the lines after it erase.
void drop_held(engine::SystemContext& cx) {
    bool released = false;
    for (const auto& message : cx.read<engine::MouseButtonMessage>()) {
        if (message.button == engine::MouseButton::Left && !message.pressed) released = true;
    }
    if (!released) return;
    const auto* held = cx.res<Held>();
    const qz::View* view = top_view(cx);
    if (held == nullptr) return;

    if (held->drag && view != nullptr) {
        std::optional<qz::ElementRef> target;
        // Hovering nothing, or something that is no element, leaves the target empty. The `Drop`
        // is still sent then; only a release over the dragged element itself is not a drop.
        if (view->hovered) target = drag_key(*view->hovered);
        if (target != held->drag) {
            qz::ev::Drop drop;
            drop.dragged = *held->drag;
            drop.target = target;
            if (held->dragging) {
                drop.press_x = round_i16(held->grab.first);
                drop.press_y = round_i16(held->grab.second);
                if (view->drag) {
                    // The difference is rounded, not its two ends: a grab at 100.5 and a drag at
                    // 130.25 give a press of 101 and a movement of 30, where rounded ends would
                    // give 29. Without a drag event the movement keeps its default.
                    drop.moved_x = round_i16(view->drag->at.first - held->grab.first);
                    drop.moved_y = round_i16(view->drag->at.second - held->grab.second);
                }
            }
            queue(cx, drop, 1);
        }
    }

    // Resets the entire record, which also stops a repeating arrow. `on_hotspot_click` reads
    // neither `Held` nor `pressed`, so a button's click does not depend on whether it runs before
    // or after this.
    if (held->slider || held->drag || held->press) *cx.res_mut<Held>() = Held{};
    if (view != nullptr && (view->pressed || view->drag)) {
        qz::View* v = top_view_mut(cx);
        v->pressed.reset();
        v->drag.reset();
    }
}

void repeat_press(engine::SystemContext& cx) {
    const auto* held = cx.res<Held>();
    const qz::View* view = top_view(cx);
    // Off the pressed target the countdown stands still, and it goes on from the same value when
    // the pointer returns with the button still down.
    if (held == nullptr || view == nullptr || !held->press || view->hovered != held->press) return;
    const auto* time = cx.res<engine::Time>();
    Held& h = *cx.res_mut<Held>();
    h.repeat -= time != nullptr ? time->delta_f32() : 0.0f;
    if (h.repeat <= 0.0f) {
        // Adding the interval keeps the overshoot: a remainder of -0.01 becomes 0.07, so the
        // average pace holds. One call queues at most one event; after a long frame the remainder
        // can stay negative, and the following calls catch up.
        h.repeat += kRepeatEvery;
        queue(cx, *h.press, 1);
    }
}

namespace {

// Whether `event` takes an item of the drop-down whose selection the arrow keys moved.
bool takes_marked_item(engine::SystemContext& cx, const qz::UiEvent& event) {
    // Must be asked before the host handles the event, since handling it may close the list or
    // change the dialog.
    const auto* mark = cx.res<ComboMark>();
    const auto* row = std::get_if<qz::ev::Row>(&event);
    const qz::View* view = top_view(cx);
    return mark != nullptr && mark->moved && row != nullptr && view != nullptr && view->dialog == mark->moved->dialog &&
           row->control == mark->moved->control;
}

// After an event: a drop-down whose selection the arrow keys moved and that has closed without
// taking an item gets its selection back; the screen never heard of the move.
void settle_combo_mark(engine::SystemContext& cx, bool taken) {
    const auto* mark = cx.res<ComboMark>();
    if (mark == nullptr || !mark->moved) return;
    // Copied because the mark is reset below before the old selection is put back.
    const ComboMark::Moved moved = *mark->moved;
    const qz::View* view = top_view(cx);
    // With another dialog on top there is no selection to restore, so the mark is just forgotten.
    if (view == nullptr || view->dialog != moved.dialog) {
        cx.res_mut_unmarked<ComboMark>()->moved.reset();
        return;
    }
    const auto* state = state_at(*view, moved.control);
    const auto* combo = state != nullptr ? state->as<qz::widget::Combo>() : nullptr;
    // While the list stays open the mark is kept, and a later event settles it.
    if (combo != nullptr && combo->open) return;
    cx.res_mut_unmarked<ComboMark>()->moved.reset();
    // When a row was taken, the selection that the event left behind stands.
    if (combo == nullptr || taken) return;
    if (auto* put_back = top_view_mut(cx)->states[moved.control].as<qz::widget::Combo>()) put_back->selected = moved.before;
}

}  // namespace

void dispatch_pending(engine::SystemContext& cx) {
    const auto* waiting = cx.res<Pending>();
    const auto* game = cx.res<qz::Game>();
    if (waiting == nullptr || waiting->events.empty() || game == nullptr) return;
    // The list is taken out before the loop, so an event queued during dispatch neither disturbs
    // the iteration nor runs in this pass; it waits for the next call.
    auto events = std::move(cx.res_mut<Pending>()->events);
    cx.res_mut<Pending>()->events.clear();
    for (const auto& [event, count] : events) {
        auto* host = cx.res_mut<qz::ScreenHost>();
        if (host == nullptr) return;
        // An empty stack is passed on as dialog 0.
        const std::uint16_t before = host->stack().empty() ? 0 : host->top_view().dialog;
        const bool taken = takes_marked_item(cx, event);
        const qz::DialogAction action = host->event(*game, event, qz::events::flag_of_source(count));
        settle_combo_mark(cx, taken);
        host = cx.res_mut<qz::ScreenHost>();
        const std::uint16_t after = host->stack().empty() ? 0 : host->top_view().dialog;
        // What was queued for the dialog that is going no longer applies.
        if (go_to_dialog(cx, *game, action, before, after)) return;
    }
}

void track_rest(engine::SystemContext& cx) {
    const qz::View* view = top_view(cx);
    auto* resting = cx.res_mut<Resting>();
    if (view == nullptr || resting == nullptr) return;
    // Only the target is compared, so small movements within one cell do not restart the clock.
    if (resting->target == view->hovered) {
        const auto* time = cx.res<engine::Time>();
        resting->time += time != nullptr ? time->delta_f32() : 0.0f;
        const auto* item = view->hovered ? std::get_if<qz::ev::Item>(&*view->hovered) : nullptr;
        // The tip opens once the added frame times reach 0.8 s; testing `shown` keeps later frames
        // from writing the view again.
        if (item != nullptr && resting->time >= kRestForTip && !view->rest_tip.shown &&
            top_is_bar(cx, item->control)) {
            top_view_mut(cx)->rest_tip = qz::RestTip{true, item->control, item->item};
        }
        return;
    }
    // A new target, or none, starts again from zero and closes an open tip.
    resting->target = view->hovered;
    resting->time = 0.0f;
    if (view->rest_tip.shown) top_view_mut(cx)->rest_tip.shown = false;
}

void step_animations(engine::SystemContext& cx) {
    const qz::View* view = top_view(cx);
    // While no animation runs, time is not collected, so a new one does not begin with a burst of
    // overdue frames.
    if (view == nullptr || !view->has_running_anim()) return;
    auto* frames = cx.res_mut<Frames>();
    if (frames == nullptr) return;
    const auto* time = cx.res<engine::Time>();
    frames->elapsed += time != nullptr ? time->delta_f32() : 0.0f;
    // A long frame is made up in several steps: 0.5 s collected advances the animations twice and
    // leaves about 0.1 s for the next call.
    while (frames->elapsed >= kAnimationFrame) {
        frames->elapsed -= kAnimationFrame;
        top_view_mut(cx)->advance_anims();
    }
}

}  // namespace brenlow_3_1::dialog
