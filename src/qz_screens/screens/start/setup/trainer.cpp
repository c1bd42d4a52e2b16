/*
 * Runs the dialog that sets one manager's abilities and strength. Opening puts starting values
 * into the current HumanSetup in the shared state, and a spin step copies the box's value into
 * that same record. Both then call refresh, which rebuilds the value texts, spin ranges, points
 * message and OK buttons from the record. The record is therefore the source of what is shown, and
 * a change has to be stored there before refresh runs, or the display falls back to the old value.
 */
#include "qz_screens/screens/start/setup/trainer.hpp"

#include <algorithm>
#include <climits>
#include <numeric>

#include "qz_core/cycle/new_game.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/start/start.hpp"

namespace qz::screens::start::setup::trainer {
namespace {

const std::uint16_t kTrainerDialogs[] = {kTrainerDialog};

constexpr std::int32_t kMaxAbility = 15;

// Null when the index lies past the list, so callers check the result before use.
HumanSetup* current_human(SharedState& state) {
    auto& setup = state.setup;
    return setup.current_human < setup.humans.size() ? &setup.humans[setup.current_human] : nullptr;
}

// A dialog without that id, or a control whose state is not a range, is passed over.
void set_spin(View& view, const DialogTemplate& dialog_template, std::uint16_t id, std::int32_t min, std::int32_t max,
              std::int32_t value) {
    const auto index = find_control(dialog_template, id);
    widget::Range* range = index ? screen::range_of(view, *index) : nullptr;
    if (!range) return;
    range->min = min;
    range->max = max;
    range->value = value;
}

}  // namespace

// Seven points per level, one strength for each full five, plus one, capped at 7: level 4 gives 28
// / 5 + 1 = 6, and level 5 gives 35 points and so 7. The product is 64-bit so that a large level
// cannot overflow before the cap applies.
std::int32_t max_strength(std::int32_t level) {
    const std::int64_t points = std::int64_t{7} * level;
    return points > 34 ? 7 : static_cast<std::int32_t>(points / 5 + 1);
}

// The difference is the ability sum minus the skill points, so negative means points are left.
// Exactly one either way has its own text; larger differences share one text per direction, whose
// "%d" refresh fills in.
std::uint16_t points_message_text(std::int32_t difference) {
    if (difference == -1) return 3819;
    if (difference == 0) return 3821;
    if (difference == 1) return 3817;
    return difference < -1 ? 3820 : 3818;
}

void open(ScreenContext& context, View& view) {
    const DialogTemplate& dialog_template = context.dialog_template;
    // The index counts from 0, the number shown from 1.
    fill_placeholders(view, dialog_template, context.state.setup.current_human + 1,
                      newgame::current_name(context.state.setup));
    if (HumanSetup* human = current_human(context.state)) {
        // Opening the dialog discards abilities and strength set earlier: a level of 4 starts
        // every ability at 4.
        human->abilities.fill(human->level);
        human->strength = 1;
        // Has to follow fill_placeholders, which put the manager's name in place of "%s" here too.
        // Starting again from the template's text brings the placeholder back for the skill
        // points.
        if (const auto index = find_control(dialog_template, kSkillPointsText)) {
            view.set_text_at(*index, replace_all(dialog_template.controls[*index].text, "%s",
                                                 std::to_string(newgame::skill_points(*human))));
        }
    }
    refresh(context, view);
}

void refresh(ScreenContext& context, View& view) {
    const DialogTemplate& dialog_template = context.dialog_template;
    const HumanSetup* human = current_human(context.state);
    if (!human) return;
    for (std::size_t k = 0; k < kValueTexts.size(); ++k) {
        // The id arrays hold one entry more than the abilities; that last one is the strength.
        const bool strength = k == human->abilities.size();
        const std::int32_t value = strength ? human->strength : human->abilities[k];
        view.set_text(dialog_template, kValueTexts[k], std::to_string(value));
        if (strength) {
            set_spin(view, dialog_template, kValueSpins[k], 1, max_strength(human->level), value);
        } else {
            set_spin(view, dialog_template, kValueSpins[k], 0, kMaxAbility, value);
        }
    }

    // The type of the start value decides the type of the sum, so the 64-bit zero keeps the
    // addition from overflowing.
    const std::int64_t sum = std::accumulate(human->abilities.begin(), human->abilities.end(), std::int64_t{0});
    const std::int64_t difference = sum - newgame::skill_points(*human);
    // The lower bound is INT32_MIN + 1 because -shown below would overflow for INT32_MIN itself.
    const std::int32_t shown = static_cast<std::int32_t>(std::clamp<std::int64_t>(difference, INT32_MIN + 1, INT32_MAX));
    const std::string& text = context.game.text(points_message_text(shown));
    std::string message = text;
    // The text gets the amount without its sign: a difference of -3 is shown as 3.
    if (shown < -1) message = replace_all(text, "%d", std::to_string(-shown));
    if (shown > 1) message = replace_all(text, "%d", std::to_string(shown));
    view.set_text(dialog_template, kPointsMessage, std::move(message));

    const auto oks = view::control_indices(dialog_template, 0, dialog_template.controls.size(),
                                           view::ControlTest::OkPictureButton);
    // Strength takes no part in this check; a nonzero ability difference alone makes the OK
    // buttons inactive.
    for (std::size_t index : oks) {
        if (index >= view.states.size()) continue;
        if (auto* button = view.states[index].as<widget::Button>()) button->inactive = shown != 0;
    }
}

Transition on_event(ScreenContext& context, View& view, const UiEvent& event) {
    const DialogTemplate& dialog_template = context.dialog_template;
    if (const auto* step = std::get_if<ev::SpinStep>(&event)) {
        // A control index outside the template gives no id, and the step then changes no value.
        const auto id = step->control < dialog_template.controls.size() ? dialog_template.controls[step->control].id
                                                                        : std::nullopt;
        HumanSetup* human = current_human(context.state);
        if (id && human) {
            // The event names only the control; the new value is read from the range in the view.
            const widget::Range* range = screen::range_of(view, step->control);
            const std::int32_t value = range ? range->value : 0;
            for (std::size_t k = 0; k < kValueSpins.size(); ++k) {
                if (*id != kValueSpins[k]) continue;
                if (k < human->abilities.size()) {
                    human->abilities[k] = value;
                } else {
                    human->strength = value;
                }
                break;
            }
        }
        refresh(context, view);
        return transition::Stay{};
    }
    // The dialog has no Cancel.
    if (is_ok(dialog_template, event)) return transition::Close{answer::Done{}};
    return transition::Stay{};
}

std::span<const std::uint16_t> TrainerScreen::dialogs() const { return kTrainerDialogs; }
void TrainerScreen::open(ScreenContext& context, View& view, const DialogArgs&) { trainer::open(context, view); }
// The flag has no effect in this dialog: an OK click is what closes it.
Transition TrainerScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    return on_event(context, view, event);
}

}  // namespace qz::screens::start::setup::trainer
