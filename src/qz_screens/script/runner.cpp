/*
 * Drives a ScreenHost with the actions of a parsed script, standing in for pointer and keyboard.
 * run takes the statements in order: some only store actions per dialog, others call
 * wait_for_dialog and then perform actions on the top screen. perform_one turns an action into
 * events, which reach the host through deliver, and note_screen records each screen shown. An
 * empty Outcome means success throughout, and a filled one ends the run. Stored actions and the
 * count of screen changes live in the runner, so they carry over from one statement to the next.
 */
#include "qz_screens/script/runner.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "qz_core/log.hpp"
#include "qz_screens/controls/slider.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/script/resolve.hpp"

namespace qz::script {
namespace {

using Kind = rch::ControlKind;

// Tells whether a target's event belongs to the given element. A Row element is matched by a click
// on the row and also by a click on one of its cells, whatever the column. The last case uses
// std::get, which throws for an alternative not handled above, so a new element type needs its own
// test here.
bool matches(const UiEvent& event, const ElementRef& key) {
    if (const auto* c = std::get_if<element::Control>(&key)) {
        const auto* e = std::get_if<ev::ControlClick>(&event);
        return e && e->control == c->control;
    }
    if (const auto* r = std::get_if<element::Row>(&key)) {
        if (const auto* e = std::get_if<ev::Row>(&event)) return e->control == r->control && e->row == r->row;
        if (const auto* e = std::get_if<ev::RowCell>(&event)) return e->control == r->control && e->row == r->row;
        return false;
    }
    if (const auto* g = std::get_if<element::Cell>(&key)) {
        const auto* e = std::get_if<ev::GridCell>(&event);
        return e && e->control == g->control && e->column == g->column && e->row == g->row;
    }
    const auto& i = std::get<element::Item>(key);
    const auto* e = std::get_if<ev::Item>(&event);
    return e && e->control == i.control && e->item == i.item;
}

// The element a drag by pixels picks up at a target: items, rows and cells, grabs and the plain
// press on a control; none for other targets.
std::optional<ElementRef> drag_key(const UiEvent& event) {
    if (const auto* e = std::get_if<ev::Item>(&event)) return ElementRef{element::Item{e->control, e->item}};
    if (const auto* e = std::get_if<ev::Row>(&event)) return ElementRef{element::Row{e->control, e->row}};
    // The column is dropped, so two cells of one row give the same element, and a drag between
    // them counts as source and destination being equal.
    if (const auto* e = std::get_if<ev::RowCell>(&event)) return ElementRef{element::Row{e->control, e->row}};
    if (const auto* e = std::get_if<ev::GridCell>(&event)) return ElementRef{element::Cell{e->control, e->column, e->row}};
    if (const auto* e = std::get_if<ev::ControlClick>(&event)) return ElementRef{element::Control{e->control}};
    return std::nullopt;
}

// Edges count as inside on all four sides, so a point on the border of two adjoining regions lies
// in both. The callers settle this by searching the targets from the back.
bool contains(const RectF& r, float x, float y) { return r[0] <= x && x <= r[2] && r[1] <= y && y <= r[3]; }

// Rounded towards zero and clamped to the 16-bit range.
std::int16_t to_i16(float v) {
    // NaN must go first, because clamp would let it through and converting it to an integer is
    // undefined. Otherwise 12.9 gives 12, -12.9 gives -12 and 40000 gives 32767.
    if (std::isnan(v)) return 0;
    return static_cast<std::int16_t>(std::clamp(std::trunc(v), -32768.0f, 32767.0f));
}

// Subtracts modulo 65536 instead of clamping: 30000 minus -10000 is 40000, which comes out as
// -25536.
std::int16_t wrapping_sub(std::int16_t a, std::int16_t b) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint16_t>(a) - static_cast<std::uint16_t>(b)));
}

std::span<const rch::DialogControl> controls_of(const Game& game, std::uint16_t dialog) {
    if (const auto* t = game.dialog(dialog)) return t->controls;
    // Without a template the list is empty, so actions addressed by id then fail with NoControl
    // instead of reading through a null pointer.
    return {};
}

}  // namespace

std::optional<std::pair<float, float>> next_matching_target(const std::vector<InteractionTarget>& targets,
                                                            const ElementRef& key) {
    // Searches from the front, while target_at and the pixel drag search from the back. A region
    // of {10, 20, 30, 60} gives the point (20, 40).
    for (const auto& target : targets) {
        if (matches(target.key, key)) {
            const auto& r = target.region;
            return std::pair{(r[0] + r[2]) / 2, (r[1] + r[3]) / 2};
        }
    }
    return std::nullopt;
}

// The seed is captured by value, so the callback stays usable after this constructor has returned.
ScriptRunner::ScriptRunner(const Game& game, std::uint64_t seed)
    : ScriptRunner(game, ScreenHost::start(game, [seed] { return seed; })) {}

// The game is held by reference and must outlive the runner; the host is moved in and owned.
ScriptRunner::ScriptRunner(const Game& game, ScreenHost host) : game_(game), host_(std::move(host)) {}

void ScriptRunner::note_screen(DialogAction result) {
    // top_dialog reads the back of the stack, so an empty stack has to be ruled out first. The
    // counter raised below is what run_until compares to see whether a pass of actions brought up
    // a screen.
    if (result != DialogAction::Show || host_.stack().empty()) return;
    ++screen_changes_;
    lines_.push_back(fmt::format("screen {}", script_dialog(top_dialog())));
}

void ScriptRunner::deliver(const UiEvent& event, bool repeat) { note_screen(host_.event(game_, event, repeat)); }

// Lets the host take requests until a screen is open and the host is no longer waiting. If that
// already holds it returns at once without receiving anything, so it can be called before every
// step.
Outcome ScriptRunner::wait_for_dialog() {
    std::uint16_t unserved = 0;
    std::size_t unserved_in_row = 0;
    while (!open_and_serving()) {
        std::uint16_t requested = 0;
        const DialogAction result = host_.receive(game_, &requested);
        if (result == DialogAction::Gone) return fail::GameEnded{};
        note_screen(result);
        // A cycle that keeps asking for a dialog that cannot appear would keep the run busy for ever.
        if (!open_and_serving()) {
            // Counts equal requests in a row and starts again at 1 when another dialog is asked
            // for. With the limit at 100, the 101st unserved request for the same dialog gives up.
            unserved_in_row = requested == unserved ? unserved_in_row + 1 : 1;
            unserved = requested;
            if (unserved_in_row > kMaxUnservedRequests) return fail::Stuck{script_dialog(requested)};
        }
    }
    return std::nullopt;
}

Outcome ScriptRunner::run(const TestScript& script) {
    for (const auto& statement : script.statements) {
        Outcome outcome = std::visit(
            [&](const auto& s) -> Outcome {
                using T = std::decay_t<decltype(s)>;
                if constexpr (std::is_same_v<T, stmt::On>) {
                    // A later `on` for the same dialog replaces the earlier actions, while each
                    // `once` below joins a queue and is used up one at a time. Neither performs
                    // anything yet; run_until reads both.
                    on_actions_[s.dialog] = s.actions;
                    return std::nullopt;
                } else if constexpr (std::is_same_v<T, stmt::Once>) {
                    once_actions_[s.dialog].push_back(s.actions);
                    return std::nullopt;
                } else if constexpr (std::is_same_v<T, stmt::Now>) {
                    if (auto failure = wait_for_dialog()) return failure;
                    const std::uint16_t g = top_dialog();
                    for (const auto& action : s.actions) {
                        if (auto failure = perform(g, action)) return failure;
                    }
                    return std::nullopt;
                } else if constexpr (std::is_same_v<T, Until>) {
                    return run_until(s);
                } else {
                    static_assert(std::is_same_v<T, stmt::Repeat>);
                    if (auto failure = wait_for_dialog()) return failure;
                    std::uint64_t day = 0;
                    {
                        // The day is copied out in a block of its own so that the guard is
                        // released before run_until, which locks the state again.
                        auto guard = host_.lock_state();
                        if (!guard->game) return fail::NoSeason{};
                        day = guard->game->day;
                    }
                    // Repeating 3 days from day 5 becomes the goal of day 8, reached when a dialog
                    // is up and the day is 8 or later.
                    return run_until(until::Day{day + s.days});  // wraps on overflow, as unsigned sums do
                }
            },
            statement.kind);
        if (outcome) return outcome;
    }
    return std::nullopt;
}

void ScriptRunner::warn_unreachable(const Until& goal) const {
    const auto* d = std::get_if<until::Dialog>(&goal);
    if (!d) return;
    // Script dialog 2 stands for the calendar's dialogs.
    const std::uint16_t real = d->dialog == 2 ? 1000 : d->dialog;
    const auto& screens = host_.registry();
    const bool served = std::any_of(screens.begin(), screens.end(), [&](const RegisteredScreen& entry) {
        return std::find(entry.dialogs.begin(), entry.dialogs.end(), real) != entry.dialogs.end();
    });
    // This only logs. The run still goes ahead and ends through the goal or one of the failures in
    // run_until.
    if (!served && !game_.dialog(real)) {
        logger("qz_screens::script")
            ->warn("until dialog {}: no screen serves dialog {} and the dialog file has none, so it never opens",
                   d->dialog, d->dialog);
    }
}

// Serves one dialog per round: test the goal, check for progress, choose the actions, perform
// them, then wait for the next dialog. The goal is tested before the actions, so the dialog that
// meets it stays open and untouched for the next statement.
Outcome ScriptRunner::run_until(const Until& goal) {
    const bool to_end = std::holds_alternative<until::End>(goal);
    warn_unreachable(goal);
    auto ended = [&](Outcome failure) -> Outcome {
        // The end of the game is the aim of `until end`, so it turns into success there. For the
        // other goals it stays a failure, as do all other failures.
        if (to_end && failure && std::holds_alternative<fail::GameEnded>(*failure)) return std::nullopt;
        return failure;
    };
    if (auto failure = wait_for_dialog()) return ended(failure);

    std::size_t passes_in_place = 0;
    // Progress toward the goal: a dialog not served since the last progress, or another day of
    // the running game. The dialogs served since, by how often.
    std::map<std::uint16_t, std::size_t> served_since;
    std::size_t served_without_progress = 0;
    std::optional<std::uint64_t> last_day;
    while (true) {
        const std::uint16_t g = top_dialog();
        const std::uint16_t h = script_dialog(g);
        if (const auto* d = std::get_if<until::Dialog>(&goal); d && h == d->dialog) return std::nullopt;
        if (const auto* d = std::get_if<until::Day>(&goal)) {
            auto guard = host_.lock_state();
            if (guard->game && guard->game->day >= d->day) return std::nullopt;
        }

        {
            std::optional<std::uint64_t> day;
            {
                auto guard = host_.lock_state();
                if (guard->game) day = guard->game->day;
            }
            // Comparing optionals means that a game starting or going away counts as progress too,
            // not just a change of day.
            if (day != last_day) {
                last_day = day;
                served_since.clear();
                served_without_progress = 0;
            }
            // The first serving of a dialog since the last progress resets the count, later ones
            // raise it. Two dialogs taking turns on one day are thus cut off once there have been
            // more than 1000 repeat servings, and the one served most is reported; on a tie it is
            // the lower number.
            if (++served_since[h] == 1) {
                served_without_progress = 0;
            } else if (++served_without_progress > kMaxRequestsWithoutProgress) {
                const auto most = std::max_element(served_since.begin(), served_since.end(),
                                                   [](const auto& a, const auto& b) { return a.second < b.second; });
                return fail::Stuck{most->first};
            }
        }

        std::vector<Action> actions;
        // Queued `once` actions go before the standing `on` actions and are removed as they are
        // taken, so they are spent even if one of them fails. The standing ones are copied, since
        // they serve again.
        auto queue = once_actions_.find(h);
        if (queue != once_actions_.end() && !queue->second.empty()) {
            actions = std::move(queue->second.front());
            queue->second.pop_front();
        } else if (auto standing = on_actions_.find(h); standing != on_actions_.end()) {
            actions = standing->second;
        } else {
            return fail::NoActions{h};
        }

        const std::size_t changes_before = screen_changes_;
        for (std::size_t k = 0; k < actions.size(); ++k) {
            if (auto failure = perform(g, actions[k])) return failure;
            const bool last = k + 1 == actions.size();
            // Only the last action may close the dialog or hand over to the game; if that happens
            // earlier, the remaining actions would land on another screen.
            if (!last && !(open_and_serving() && top_dialog() == g)) return fail::Gone{h};
        }
        // Actions that never move their dialog on would serve it for ever.
        if (screen_changes_ == changes_before && open_and_serving() && top_dialog() == g) {
            // A change of day does not reset this count, unlike the progress count above. Only a
            // pass that shows a screen or leaves this dialog does.
            if (++passes_in_place > kMaxPassesInPlace) return fail::Stuck{h};
        } else {
            passes_in_place = 0;
        }

        if (auto failure = wait_for_dialog()) return ended(failure);
    }
}

Outcome ScriptRunner::perform(std::uint16_t dialog, const Action& action) {
    // A double click is the inner action performed in full and then once more with `repeat` set,
    // so the transcript lists the inner action twice. `inner` must not be null; Action::parse
    // fills it in.
    if (const auto* dbl = action.as<act::Dbl>()) {
        if (auto failure = perform(dialog, *dbl->inner)) return failure;
        return perform_one(dialog, *dbl->inner, true);
    }
    return perform_one(dialog, action, false);
}

ScriptResult<InteractionTarget> ScriptRunner::target_at(std::uint16_t dialog, float x, float y) {
    const auto* dialog_template = game_.dialog(dialog);
    if (dialog_template && !host_.stack().empty()) {
        const auto targets = host_.top_view().targets(*dialog_template, classic_geometry());
        // Going from the back lets the later target win where regions overlap. The target is
        // returned by value because the list ends with this function.
        for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
            if (contains(it->region, x, y)) return *it;
        }
    }
    return fail::NotDrivable{script_dialog(dialog), fmt::format("a click at {} {}", x, y)};
}

// Performs one action on dialog `g`, with `h` as the number used in failures. Typing, pixel
// actions, waiting and random numbers are handled here; the rest go to resolve_action at the end.
// The transcript line is written first, so a failing action still shows up as the last one tried.
Outcome ScriptRunner::perform_one(std::uint16_t g, const Action& action, bool repeat) {
    lines_.push_back("  " + action_text(action));
    const std::uint16_t h = script_dialog(g);
    const auto controls = controls_of(game_, g);

    if (const auto* type = action.as<act::Type>()) {
        auto event = resolve_action(controls, h, action);
        if (!event) return event.failure();
        deliver(event.value(), false);
        // The click may have closed the dialog or opened another, so the view is touched only if
        // `g` is still on top.
        if (!host_.stack().empty() && host_.top_view().dialog == g) {
            View& view = host_.top_view_mut();
            const std::size_t index = events::control(event.value());
            if (index < view.states.size()) {
                auto& widget = view.states[index].widget;
                if (auto* t = std::get_if<widget::Text>(&widget)) t->text.clear();
                else if (auto* t = std::get_if<widget::TabText>(&widget)) t->text.clear();
                else if (auto* e = std::get_if<widget::Edit>(&widget)) e->text.clear();
                else if (auto* b = std::get_if<widget::Button>(&widget); b && b->caption) b->caption->clear();
            }
            // The clicked control was emptied above, but the text goes to the control that now has
            // the focus, and only if that is an edit. Its length limit comes from the template,
            // the edit itself from the view.
            if (view.focus && *view.focus < view.states.size() && *view.focus < controls.size()) {
                const auto* kind = controls[*view.focus].kind.get<Kind::Edit>();
                auto* edit = view.states[*view.focus].as<widget::Edit>();
                if (kind && edit) widget::insert_text(*edit, type->text, kind->max_length);
            }
        }
        note_screen(host_.tick(game_, 0.0f));
        return std::nullopt;
    }

    if (const auto* click = action.as<act::ClickAt>()) {
        const float x = click->at.x, y = click->at.y;
        auto target = target_at(g, x, y);
        if (!target) return target.failure();
        host_.top_view_mut().pointer = std::pair{x, y};
        UiEvent event = target.value().key;
        // A click on a slider's track becomes a SetValue with the value slider_page_step gives for
        // the click's x. If it gives none, the track event is delivered unchanged.
        if (const auto* track = std::get_if<ev::SliderTrack>(&event)) {
            const View& view = host_.top_view();
            if (track->control < view.states.size() && track->control < controls.size()) {
                if (const widget::Range* range = screen::range_of(view.states[track->control])) {
                    if (auto value = controls::slider_page_step(controls[track->control].rect, *range, x)) {
                        event = ev::SetValue{track->control, *value};
                    }
                }
            }
        } else if (const auto* grab = std::get_if<ev::GridCell>(&event)) {
            // `grab` points into `event`, so the key is built before `event` is overwritten. A
            // grid cell needs two events, the press and then a drop on the same cell with no
            // displacement; only the drop carries `repeat`.
            const element::Cell key{grab->control, grab->column, grab->row};
            host_.top_view_mut().hovered = event;
            deliver(event, false);
            event = ev::Drop{key, key, click->at.x, click->at.y, 0, 0};
        }
        deliver(event, repeat);
        return std::nullopt;
    }

    if (const auto* point = action.as<act::PointAt>()) {
        const float x = point->at.x, y = point->at.y;
        if (!host_.stack().empty()) {
            auto target = target_at(g, x, y);
            View& view = host_.top_view_mut();
            // Pointing at an empty spot is no failure: it clears the hovered target and still
            // moves the pointer.
            view.hovered = target ? std::optional<TargetKey>(target.value().key) : std::nullopt;
            view.pointer = std::pair{x, y};
        }
        note_screen(host_.tick(game_, 0.0f));
        return std::nullopt;
    }

    if (const auto* drag = action.as<act::DragAt>()) {
        const auto* dialog_template = game_.dialog(g);
        if (!dialog_template || host_.stack().empty()) return std::nullopt;
        const auto targets = host_.top_view().targets(*dialog_template, classic_geometry());
        auto pick = [&](const Point& p) -> std::optional<std::pair<ElementRef, UiEvent>> {
            for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
                // Targets without a drag key are skipped, so the search goes on to one further
                // down, whereas target_at takes the first hit. A drag that picks up nothing is
                // quietly done.
                if (!contains(it->region, p.x, p.y)) continue;
                if (auto key = drag_key(it->key)) return std::pair{*key, it->key};
            }
            return std::nullopt;
        };
        auto source = pick(drag->from);
        if (!source) return std::nullopt;
        auto destination = pick(drag->to);
        // Letting go over the element that was picked up counts as having no target, but the
        // displacement below is still filled in. From (100, 50) to (130, 40) it is 30 and -10.
        if (destination && destination->first == source->first) destination.reset();

        ev::Drop drop;
        drop.dragged = source->first;
        if (destination) drop.target = destination->first;
        drop.press_x = drag->from.x;
        drop.press_y = drag->from.y;
        drop.moved_x = wrapping_sub(drag->to.x, drag->from.x);
        drop.moved_y = wrapping_sub(drag->to.y, drag->from.y);
        if (std::holds_alternative<ev::GridCell>(source->second)) {
            host_.top_view_mut().pointer = std::pair<float, float>{drag->from.x, drag->from.y};
            host_.top_view_mut().hovered = source->second;
            deliver(source->second, false);
            // The press may have closed the last screen, so the stack is checked again before the
            // view is moved to the end of the drag.
            if (!host_.stack().empty()) {
                View& view = host_.top_view_mut();
                view.pointer = std::pair<float, float>{drag->to.x, drag->to.y};
                view.hovered = destination ? std::optional<TargetKey>(destination->second) : std::nullopt;
            }
        }
        deliver(drop, repeat);
        return std::nullopt;
    }

    if (action.as<act::Wait>()) {
        if (!open_and_serving()) return std::nullopt;
        float time = 0.0f;
        while (true) {
            // The stack is known not to be empty here, from the test before the loop and the one
            // after each tick. The wait ends when the dialog leaves the top or the host waits for
            // the game; past 60 simulated seconds, about 1200 ticks, it is stuck.
            if (top_dialog() != g) return std::nullopt;
            if (time > 60.0f) return fail::Stuck{h};
            note_screen(host_.tick(game_, 0.05f));
            if (host_.stack().empty()) return std::nullopt;
            time += 0.05f;
            if (host_.waiting()) return std::nullopt;
        }
    }

    if (const auto* random = action.as<act::Random>()) {
        auto guard = host_.lock_state();
        // Without a running game there is no generator to set, and the action counts as done.
        if (guard->game) guard->game->rng = GameRng::from_states(random->a, random->b);
        return std::nullopt;
    }

    auto resolved = resolve_action(controls, h, action);
    if (!resolved) return resolved.failure();
    UiEvent event = std::move(resolved.value());
    if (auto* drop = std::get_if<ev::Drop>(&event); drop && !host_.stack().empty()) {
        const auto* dialog_template = game_.dialog(g);
        const auto targets = dialog_template ? host_.top_view().targets(*dialog_template, classic_geometry())
                                             : std::vector<InteractionTarget>{};
        // resolve_action knows no positions, so the grab point is filled in here from the centres
        // of the targets. An element without a target falls back to (0, 0).
        const auto grab = next_matching_target(targets, drop->dragged).value_or(std::pair{0.0f, 0.0f});
        drop->press_x = to_i16(grab.first);
        drop->press_y = to_i16(grab.second);
        if (drop->target) {
            const auto to = next_matching_target(targets, *drop->target).value_or(std::pair{0.0f, 0.0f});
            // The difference is taken before rounding: centres at 20.5 and 50 give a press at 20
            // and a move of 29, not 30.
            drop->moved_x = to_i16(to.first - grab.first);
            drop->moved_y = to_i16(to.second - grab.second);
        }
    }
    deliver(event, repeat);
    return std::nullopt;
}

SystemRun play_on_system(const Game& game, const TestScript& script) {
    // The runner can be neither copied nor moved, so it lives on the heap and the pointer is
    // handed out with the result. It refers to `game`, which must outlive the returned run.
    SystemRun run{std::make_unique<ScriptRunner>(game, script.seed), std::nullopt};
    run.outcome = run.runner->run(script);
    return run;
}

}  // namespace qz::script
