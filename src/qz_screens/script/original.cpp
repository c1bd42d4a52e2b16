/*
 * Plays a test script against a running program through a probe that takes text commands such as
 * click, drag, key, peek and poke. run_statements() files the action lists of On and Once by
 * dialog, while the other statements wait for a steady screen with settle() and then act.
 * perform() resolves an action to an event of the dialog template, target_rect() finds its
 * rectangle, and the command goes to the centre of it. The ClassicRunner carries the shared state:
 * filed actions, last settled screen, popup position and log lines. An Outcome holding a value is
 * a failure, and each caller hands it up at once.
 */
#include "qz_screens/script/original.hpp"

#include <algorithm>
#include <chrono>
#include <thread>

#include <fmt/format.h>

#include "qz_screens/script/resolve.hpp"

namespace qz::script::original {
namespace {

using Kind = rch::ControlKind;
using Clock = std::chrono::steady_clock;

constexpr std::uint8_t kKeyEnd = 35;
constexpr std::uint8_t kKeyBackspace = 8;
// Number of backspaces sent to an edit control whose template gives no maximum length.
constexpr std::size_t kDefaultTextLength = 40;

std::pair<std::int32_t, std::int32_t> centre(const RectF& r) {
    return {probe_coordinate((r[0] + r[2]) / 2), probe_coordinate((r[1] + r[3]) / 2)};
}

// Drops the text of the reply; callers learn no more than whether the request failed.
Outcome send(ClassicRunner& runner, const std::string& command) {
    auto reply = runner.probe.request(command);
    if (!reply) return reply.failure();
    return std::nullopt;
}

Outcome send_click(ClassicRunner& runner, std::pair<std::int32_t, std::int32_t> at) {
    return send(runner, fmt::format("click {} {}", at.first, at.second));
}

// The event whose click target stands for an element: the plain press for a control, the row,
// the grab and the item event.
UiEvent element_event(const ElementRef& key) {
    if (const auto* c = std::get_if<element::Control>(&key)) return ev::ControlClick{c->control};
    if (const auto* r = std::get_if<element::Row>(&key)) return ev::Row{r->control, r->row};
    if (const auto* g = std::get_if<element::Cell>(&key)) return ev::GridCell{g->control, g->column, g->row};
    // The last alternative is taken without a test, so std::get throws if ElementRef gains a kind
    // that has no branch above.
    const auto& i = std::get<element::Item>(key);
    return ev::Item{i.control, i.item};
}

// Writes the low 32 bits with the lowest byte first: 0x12345678 is sent as 78563412, and -1 as
// ffffffff.
std::string poke(std::uint32_t address, std::int64_t value) {
    const auto v = static_cast<std::uint32_t>(static_cast<std::uint64_t>(value));
    return fmt::format("poke 0x{:x} {:02x}{:02x}{:02x}{:02x}", address, v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF,
                       (v >> 24) & 0xFF);
}

// The action the exploring mode picks for a dialog; none when it has nothing to offer.
std::optional<Action> exploring_choice(const rch::DialogTemplate& t, std::uint16_t dialog, std::size_t stuck) {
    const auto& controls = t.controls;
    const auto first_options = std::find_if(controls.begin(), controls.end(),
                                            [](const auto& c) { return c.kind.id() == Kind::Id::Options; });
    // On odd counts of unchanged passes an option is chosen before OK is tried, so a dialog that
    // refuses OK gets a different input on the next pass, then OK again.
    if (stuck % 2 == 1 && first_options != controls.end() && first_options->id) {
        return Action{act::Choose{*first_options->id, 0}};
    }
    if (resolve_action(controls, dialog, Action{act::Ok{}})) return Action{act::Ok{}};
    const auto buttons = std::count_if(controls.begin(), controls.end(),
                                       [](const auto& c) { return c.kind.id() == Kind::Id::Button; });
    // A lone button is unambiguous and gets pressed; with several, none is guessed at and the
    // first options control is used instead.
    if (buttons == 1) {
        const auto button = std::find_if(controls.begin(), controls.end(),
                                         [](const auto& c) { return c.kind.id() == Kind::Id::Button; });
        if (!button->id) return std::nullopt;
        return Action{act::Press{*button->id}};
    }
    for (const auto& c : controls) {
        if (c.kind.id() == Kind::Id::Options && c.id) return Action{act::Choose{*c.id, 0}};
    }
    return std::nullopt;
}

// Performs a list of actions as the statements do: a double action is its inner action twice,
// then one pause.
Outcome perform_step(ClassicRunner& runner, const ClassicScreen& screen, const Action& action) {
    if (const auto* dbl = action.as<act::Dbl>()) {
        // The inner action runs without its own pause, so the two follow each other closely enough
        // to act as one double action.
        if (auto failure = perform(runner, screen, *dbl->inner, false)) return failure;
        if (auto failure = perform(runner, screen, *dbl->inner, false)) return failure;
        std::this_thread::sleep_for(runner.timings.pause);
        return std::nullopt;
    }
    return perform(runner, screen, action, true);
}

}  // namespace

// An empty optional means that the probe answered but no dialog is open; a failed request is a
// failure.
ScriptResult<std::optional<ClassicScreen>> top_dialog(ClassicRunner& runner) {
    auto reply = runner.probe.request("dialogs");
    if (!reply) return reply.failure();
    return top_of_dialogs_reply(reply.value());
}

ScriptResult<std::uint16_t> classic_day(ClassicRunner& runner) {
    auto reply = runner.probe.request(fmt::format("peek 0x{:x} 2", kClassicDayAddress));
    if (!reply) return reply.failure();
    return day_of_reply(reply.value());
}

Outcome click(ClassicRunner& runner, float x, float y) {
    return send_click(runner, {probe_coordinate(x), probe_coordinate(y)});
}

// Polls until the same screen has been seen without a break for timings.settle. With 300 ms, a
// screen that changes after 200 ms starts again from zero.
ScriptResult<ClassicScreen> settle(ClassicRunner& runner) {
    const auto start = Clock::now();
    // A plain value and a flag rather than an optional: GCC's -O3 flow analysis takes the
    // optional's payload for uninitialised in the comparison below.
    ClassicScreen seen;
    bool have_seen = false;
    // Reported if the limit runs out; it stays 0 when no dialog was seen at all.
    std::uint16_t last_dialog = 0;
    auto since = start;
    while (true) {
        auto top = top_dialog(runner);
        if (!top) return top.failure();
        const auto now = Clock::now();
        if (const auto& screen = top.value()) {
            last_dialog = screen->dialog;
            if (have_seen && seen == *screen) {
                if (now - since >= runner.timings.settle) {
                    // The log gets a line when the settled screen differs from the last one, so
                    // several statements on one screen log it once.
                    if (runner.current != *screen) {
                        runner.lines.push_back(fmt::format("screen {}", screen->dialog));
                        runner.current = *screen;
                    }
                    return *screen;
                }
            } else {
                seen = *screen;
                have_seen = true;
                since = now;
            }
        } else {
            // A moment without a dialog discards the candidate; even the same screen must then
            // hold for the full time again.
            have_seen = false;
        }
        // Measured from the start of the call, not from the last change, so a screen that never
        // stops changing also ends here.
        if (now - start > runner.timings.limit) return fail::Stuck{last_dialog};
        std::this_thread::sleep_for(runner.timings.poll);
    }
}

Outcome run_until(ClassicRunner& runner, const Until& goal) {
    const bool to_end = std::holds_alternative<until::End>(goal);
    std::optional<ClassicScreen> previous;
    std::size_t stuck = 0;
    while (true) {
        auto settled = settle(runner);
        if (!settled) {
            // For the goal End, a probe that no longer answers while settling means the program
            // has ended, which is success. A probe error during an action is still returned as a
            // failure.
            if (to_end && std::holds_alternative<fail::ProbeError>(settled.failure())) return std::nullopt;
            return settled.failure();
        }
        const ClassicScreen screen = settled.value();
        // Goals are tested on the settled screen before any action, so one already met performs
        // nothing. The day test accepts later days, because a single action may skip past the
        // wanted one.
        if (const auto* day = std::get_if<until::Day>(&goal)) {
            auto now = classic_day(runner);
            if (!now) return now.failure();
            if (now.value() >= day->day) return std::nullopt;
        }
        if (const auto* d = std::get_if<until::Dialog>(&goal); d && screen.dialog == d->dialog) return std::nullopt;

        if (previous) {
            // Compares the screens at the start of two successive passes: more than kMaxPasses
            // repeats in a row give up, and one change sets the count back to 0.
            if (*previous == screen) {
                if (++stuck > kMaxPasses) return fail::Stuck{screen.dialog};
            } else {
                stuck = 0;
            }
        }

        std::vector<Action> actions;
        auto queue = runner.once.find(screen.dialog);
        if (queue != runner.once.end() && !queue->second.empty()) {
            // Once lists are used up in the order they were filed and go before the standing list.
            // The entry is removed before it runs, so a failure does not bring it back.
            actions = std::move(queue->second.front());
            queue->second.pop_front();
        } else if (auto standing = runner.on.find(screen.dialog); standing != runner.on.end()) {
            // Copied, since the standing list serves again the next time this dialog appears.
            actions = standing->second;
        } else if (runner.explore) {
            const auto* t = runner.game.dialog(screen.dialog);
            std::optional<Action> choice = t ? exploring_choice(*t, screen.dialog, stuck) : std::nullopt;
            if (!choice) return fail::NoActions{screen.dialog};
            runner.lines.push_back("  (exploring)");
            actions.push_back(std::move(*choice));
        } else {
            return fail::NoActions{screen.dialog};
        }

        for (std::size_t k = 0; k < actions.size(); ++k) {
            if (auto failure = perform_step(runner, screen, actions[k])) return failure;
            auto top = top_dialog(runner);
            if (!top) return top.failure();
            // The remaining actions were meant for this screen, so a change before the last one is
            // a failure. After the last action a change is expected, and the next pass settles on
            // it.
            if (top.value() != screen && k + 1 < actions.size()) return fail::Gone{screen.dialog};
        }
        previous = screen;
    }
}

Outcome run_statements(ClassicRunner& runner, const TestScript& script) {
    for (const auto& statement : script.statements) {
        Outcome outcome = std::visit(
            [&](const auto& s) -> Outcome {
                using T = std::decay_t<decltype(s)>;
                if constexpr (std::is_same_v<T, stmt::On>) {
                    // A later On for the same dialog replaces the earlier list, whereas Once below
                    // adds to a queue.
                    runner.on[s.dialog] = s.actions;
                    return std::nullopt;
                } else if constexpr (std::is_same_v<T, stmt::Once>) {
                    runner.once[s.dialog].push_back(s.actions);
                    return std::nullopt;
                } else if constexpr (std::is_same_v<T, stmt::Now>) {
                    // Settles once for the whole list; each action is then resolved against this
                    // screen, even if an earlier one has changed it.
                    auto screen = settle(runner);
                    if (!screen) return screen.failure();
                    for (const auto& action : s.actions) {
                        if (auto failure = perform_step(runner, screen.value(), action)) return failure;
                    }
                    return std::nullopt;
                } else if constexpr (std::is_same_v<T, Until>) {
                    return run_until(runner, s);
                } else {
                    static_assert(std::is_same_v<T, stmt::Repeat>);
                    auto screen = settle(runner);
                    if (!screen) return screen.failure();
                    auto day = classic_day(runner);
                    if (!day) return day.failure();
                    // Turns the relative count into a fixed goal: on day 12, repeating 7 days runs
                    // until day 19.
                    return run_until(runner, until::Day{day.value() + s.days});
                }
            },
            statement.kind);
        if (outcome) return outcome;
    }
    return std::nullopt;
}

ClassicRun run(const Game& game, Probe probe, const TestScript& script, bool explore, const ClassicTimings& timings) {
    ClassicRun result{std::make_unique<ClassicRunner>(game, std::move(probe), explore, timings), std::nullopt};
    // The runner is returned together with the outcome, so its log lines can still be read after a
    // failure.
    result.outcome = run_statements(*result.runner, script);
    return result;
}

std::optional<RectF> cell_rect(const rch::DialogControl& control, std::uint64_t row, std::uint64_t column) {
    const auto* list = control.kind.get<Kind::List>();
    if (!list) return std::nullopt;
    // A template height of 0 falls back to 14. In a list with its top at 100, row 2 then starts at
    // 100 + 1 + 28 = 129.
    const float h = list->row_height != 0 ? static_cast<float>(list->row_height) : 14.0f;
    const auto& r = control.rect;
    const float top = r.top + 1 + static_cast<float>(row) * h;
    const float bottom = std::min(top + h, r.bottom);
    const auto& columns = list->tab_stops;
    const float left = r.left + (column < columns.size() ? columns[column].position : 0.0f);
    // The last column has no following tab stop and reaches to the right edge of the list.
    const float right = column + 1 < columns.size() ? r.left + columns[column + 1].position : std::max(r.left, r.right);
    // A row below the list has its bottom clipped above its top; sorting the edges still gives a
    // proper rectangle.
    return RectF{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

ScriptResult<RectF> target_rect(const rch::DialogTemplate& dialog_template, const View& view, std::uint16_t dialog,
                                const Action& action, const UiEvent& event) {
    // An exact match among the view's own targets comes first; the template rectangles below serve
    // events that have none.
    for (const auto& target : view.targets(dialog_template, classic_geometry())) {
        if (target.key == event) return target.region;
    }
    const std::size_t index = events::control(event);
    if (index < dialog_template.controls.size()) {
        const auto& control = dialog_template.controls[index];
        const auto& r = control.rect;
        if (std::holds_alternative<ev::Click>(event) || std::holds_alternative<ev::EditClick>(event) ||
            std::holds_alternative<ev::ControlClick>(event)) {
            return RectF{r.left, r.top, r.right, r.bottom};
        }
        // An entry of an options control can arrive as an item or as a row event, and both lead to
        // the same rectangle.
        std::optional<std::size_t> option;
        if (const auto* item = std::get_if<ev::Item>(&event)) option = item->item;
        if (const auto* row = std::get_if<ev::Row>(&event)) option = row->row;
        const auto* options = control.kind.get<Kind::Options>();
        if (option && options && *option < options->items.size()) {
            const auto& o = options->items[*option].rect;
            // Entry rectangles are relative to their control: with the control at 100, an entry
            // from 10 to 60 covers 110 to 160, clipped to the control's right edge.
            const float x1 = r.left + o.left, y1 = r.top + o.top;
            const float x2 = std::min(r.left + o.right, r.right), y2 = std::min(r.top + o.bottom, r.bottom);
            return RectF{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
        }
        if (const auto* cell = std::get_if<ev::RowCell>(&event)) {
            if (auto rect = cell_rect(control, cell->row, cell->column)) return *rect;
        }
    }
    return fail::NotDrivable{dialog, action_text(action)};
}

Outcome perform(ClassicRunner& runner, const ClassicScreen& screen, const Action& action, bool pause) {
    // Logged before the attempt, so a failing action is the last one in the log.
    runner.lines.push_back("  " + action_text(action));
    // Sleeps on success alone, and not for the halves of a double action, which pass pause as
    // false.
    auto paused = [&](Outcome outcome) -> Outcome {
        if (!outcome && pause) std::this_thread::sleep_for(runner.timings.pause);
        return outcome;
    };

    // Positions written in the script go out as they are and need no dialog template.
    if (const auto* drag = action.as<act::DragAt>()) {
        return paused(send(runner, fmt::format("drag {} {} {} {}", drag->from.x, drag->from.y, drag->to.x, drag->to.y)));
    }
    if (const auto* at = action.as<act::ClickAt>()) {
        return paused(send(runner, fmt::format("click {} {}", at->at.x, at->at.y)));
    }
    if (action.as<act::Wait>()) {
        const auto start = Clock::now();
        while (true) {
            auto top = top_dialog(runner);
            if (!top) return top.failure();
            // Any change ends the wait, including the dialog closing, because an empty optional
            // also differs from screen.
            if (top.value() != screen) return std::nullopt;
            if (Clock::now() - start > runner.timings.limit) return fail::Stuck{screen.dialog};
            std::this_thread::sleep_for(runner.timings.poll);
        }
    }
    if (const auto* random = action.as<act::Random>()) {
        if (auto failure = send(runner, poke(kClassicRandomA, random->a))) return failure;
        return send(runner, poke(kClassicRandomB, random->b));
    }

    const std::uint16_t dialog = screen.dialog;
    const auto* t = runner.game.dialog(dialog);
    if (!t) return fail::NoActions{dialog};
    auto resolved = resolve_action(t->controls, dialog, action);
    if (!resolved) return resolved.failure();
    const UiEvent& event = resolved.value();
    // Made from the template alone, so the target regions follow its layout and not the state of
    // the running program.
    const View view = View::make(*t, dialog);
    auto rect_of = [&](const UiEvent& e) { return target_rect(*t, view, dialog, action, e); };
    const std::size_t index = events::control(event);

    if (const auto* drop = std::get_if<ev::Drop>(&event)) {
        auto from = rect_of(element_event(drop->dragged));
        if (!from) return from.failure();
        RectF to{};
        if (drop->target) {
            auto rect = rect_of(element_event(*drop->target));
            if (!rect) return rect.failure();
            to = rect.value();
        } else {
            // A drop without a target element goes to the centre of the dialog's first list.
            const auto list = std::find_if(t->controls.begin(), t->controls.end(),
                                           [](const auto& c) { return c.kind.id() == Kind::Id::List; });
            if (list == t->controls.end()) return fail::NotDrivable{dialog, action_text(action)};
            to = {list->rect.left, list->rect.top, list->rect.right, list->rect.bottom};
        }
        const auto a = centre(from.value());
        const auto b = centre(to);
        return paused(send(runner, fmt::format("drag {} {} {} {}", a.first, a.second, b.first, b.second)));
    }
    if (const auto* secondary = std::get_if<ev::SecondaryClick>(&event)) {
        auto rect = rect_of(element_event(secondary->element));
        if (!rect) return rect.failure();
        const auto at = centre(rect.value());
        if (auto failure = send(runner, fmt::format("rclick {} {}", at.first, at.second))) return failure;
        // Kept in the runner because choosing an entry of the popup is a separate, later action
        // that needs this position.
        runner.popup = std::pair{static_cast<float>(at.first), static_cast<float>(at.second)};
        return paused(std::nullopt);
    }
    if (const auto* item = std::get_if<ev::Item>(&event);
        item && index < t->controls.size() && t->controls[index].kind.id() == Kind::Id::PopupList) {
        // Without an earlier secondary click there is no position to count the entries from.
        if (!runner.popup) return fail::NotDrivable{dialog, action_text(action)};
        const float x = runner.popup->first + 60;
        // Entries are taken as 16 high and hit in the middle: for a popup at (200, 100), item 2 is
        // clicked at (260, 140).
        const float y = runner.popup->second + 16 * static_cast<float>(item->item) + 8;
        return paused(click(runner, x, y));
    }

    auto rect = rect_of(event);
    if (!rect) return rect.failure();
    if (std::holds_alternative<ev::EditClick>(event)) {
        if (auto failure = send_click(runner, centre(rect.value()))) return failure;
        // Backspace deletes to the left, so the cursor must stand at the end before the old text
        // can be removed completely.
        if (auto failure = send(runner, fmt::format("key {}", kKeyEnd))) return failure;
        std::size_t length = kDefaultTextLength;
        if (const auto* edit = t->controls[index].kind.get<Kind::Edit>(); edit && edit->max_length != 0) {
            length = edit->max_length;
        }
        // The current text is not read; as many backspaces are sent as the field can hold, 12 for
        // a maximum length of 12.
        for (std::size_t k = 0; k < length; ++k) {
            if (auto failure = send(runner, fmt::format("key {}", kKeyBackspace))) return failure;
        }
        const auto* type = action.as<act::Type>();
        // An action other than Type sends an empty text, which leaves the field cleared.
        return paused(send(runner, "text " + probe_text_bytes(type ? type->text : std::string())));
    }
    return paused(send_click(runner, centre(rect.value())));
}

}  // namespace qz::script::original
