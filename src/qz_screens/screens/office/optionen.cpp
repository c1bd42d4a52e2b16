/*
 * Drives the options dialog from one table that ties option bytes to controls and to the values
 * they step through. Opening copies the settings from the world's globals and the current
 * manager's record into an OptionsState, clamping some of them to what can be shown; events change
 * only that copy and repaint it through show_values. OK runs write_back before the dialog closes,
 * while Cancel closes without it. Values become visible by way of value_text_id, except the
 * interval, which is printed as a number.
 */
#include "qz_screens/screens/office/optionen.hpp"

#include <algorithm>
#include <variant>
#include <vector>

#include "qz_core/world/lookups.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"

namespace qz::screens::optionen {
namespace {

constexpr std::array<std::uint16_t, 1> kDialogs = {kDialog};

constexpr std::uint16_t kOkPicture = 1272;
constexpr std::uint16_t kCancelPicture = 1260;
constexpr std::uint32_t kVariantValues = 23;
// Variants 0 to 2 are shown as values 23 to 25 and the choices 0 to 4 as 28 to 32, which is
// exactly where the unbroken run in value_text_id ends; a sixth choice would show value 33, text
// 4973.
constexpr std::uint32_t kOnceValues = 28;

// A pair toggles between its two values; a list cycles through its values.
struct Choices {
    // When set, clicked_value reads values[0] and values[1] directly, so a pair needs two values;
    // a list needs at least one, since it falls back to front().
    bool pair = true;
    std::vector<std::uint8_t> values;
};

struct OptionRow {
    std::uint8_t option = 0;
    std::uint16_t control = 0;
    Choices choices;
};

// Built once, on the first call. A row's position is what option_row returns and clicked_value
// expects, and it is not the option number: options 26 to 28 have no row, so row 26 is option 29.
// Control ids do not follow the option order either, with option 10 on 6331 and option 11 on 6330.
const std::vector<OptionRow>& option_table() {
    static const std::vector<OptionRow> table = [] {
        const auto pair = [](std::uint8_t a, std::uint8_t b) { return Choices{true, {a, b}}; };
        const auto list = [](std::vector<std::uint8_t> values) { return Choices{false, std::move(values)}; };
        std::vector<OptionRow> rows = {
            {0, 6320, pair(1, 0)},   {1, 6321, pair(1, 0)},   {2, 6322, pair(1, 0)},
            {3, 6323, pair(9, 8)},   {4, 6324, pair(1, 0)},   {5, 6325, pair(1, 0)},
            {6, 6326, pair(1, 0)},   {7, 6327, pair(1, 0)},   {8, 6328, list({1, 2, 0})},
            {9, 6329, pair(1, 0)},   {10, 6331, pair(1, 0)},  {11, 6330, pair(1, 0)},
            {12, 6332, pair(1, 0)},  {13, 6333, pair(1, 0)},  {14, 6334, pair(1, 0)},
            {15, 6335, pair(1, 0)},  {16, 6336, list({26, 33, 27, 34, 0})},
            {17, 6337, pair(5, 6)},  {18, 6338, pair(1, 0)},  {19, 6339, pair(1, 0)},
            {20, 6340, list({13, 14, 15, 16, 17, 18, 19, 20, 21, 22})},
            {21, 6341, pair(10, 11)}, {22, 6342, list({7, 12, 5})},
            {23, 6343, pair(1, 0)},  {24, 6344, pair(1, 0)},  {25, 6345, pair(1, 0)},
            {29, 6350, pair(1, 0)},  {30, 6349, pair(1, 0)},
        };
        return rows;
    }();
    return table;
}

using screen::current_manager;

enum class Decision : std::uint8_t { None, Ok, Cancel };

// OK and Cancel by the button's picture and control id.
Decision decide(const DialogControl& control) {
    const auto* button = std::get_if<rch::ControlKind::Button>(&control.kind.payload);
    if (button == nullptr) return Decision::None;
    // The OK picture decides unless the id is 2. An absent id compares unequal to 2, so such a
    // button counts as OK.
    if (button->picture == kOkPicture) return control.id == 2 ? Decision::Cancel : Decision::Ok;
    if (control.id || button->picture == kCancelPicture) {
        if (button->picture == kCancelPicture || control.id == 2) return Decision::Cancel;
        if (control.id == 1) return Decision::Ok;
    }
    return Decision::None;
}

}  // namespace

void patch_dialog(rch::DialogMap& dialogs) {
    auto it = dialogs.find(kDialog);
    if (it == dialogs.end()) return;
    patches::insert_caption(it->second, kCaptionId, it->second.title);
}

std::uint16_t value_text_id(std::uint32_t value) {
    if (value <= 32) return static_cast<std::uint16_t>(4653 + value);
    if (value == 33) return 4973;
    if (value == 34) return 5116;
    if (value == 35) return 5146;
    return 4653;
}

std::string value_text(const Game& game, std::uint32_t value) { return game.text(value_text_id(value)); }

std::uint8_t clicked_value(std::size_t row, std::uint8_t value) {
    const Choices& c = option_table().at(row).choices;
    if (c.pair) return value == c.values[0] ? c.values[1] : c.values[0];
    const auto at = std::find(c.values.begin(), c.values.end(), value);
    // The test for a missing value has to come first, because stepping past end() is undefined.
    // With {26, 33, 27, 34, 0}, 33 gives 27, and both the last value 0 and an unlisted 5 give 26.
    if (at == c.values.end() || at + 1 == c.values.end()) return c.values.front();
    return *(at + 1);
}

std::optional<std::size_t> option_row(std::uint16_t control_id) {
    const auto& table = option_table();
    for (std::size_t r = 0; r < table.size(); ++r) {
        if (table[r].control == control_id) return r;
    }
    return std::nullopt;
}

std::size_t option_of_row(std::size_t row) { return option_table().at(row).option; }

void show_values(const OptionsState& state, const Game& game, const DialogTemplate& d, View& view) {
    for (const OptionRow& row : option_table()) view.set_text(d, row.control, value_text(game, state.options[row.option]));
    view.set_text(d, kVariantControl, value_text(game, kVariantValues + state.variant));
    view.set_text(d, kOnceControl, value_text(game, kOnceValues + state.once_value));
    view.set_text(d, kIntervalText, std::to_string(state.options[kIntervalOption]));
}

std::span<const std::uint16_t> OptionsScreen::dialogs() const { return kDialogs; }

void OptionsScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    const Manager* manager = current_manager(context.state);
    if (manager == nullptr) return;

    state_.options = context.state.world->globals.options();
    state_.variant = static_cast<std::uint8_t>(std::min<std::uint32_t>(manager->option_bits(), 2));
    const std::uint16_t once = manager->option_word();
    // Bit 0x80 marks the setting as fixed and is cut out of the value: 0x0083 gives value 3 and
    // fixed, and anything above 4 becomes 4.
    state_.once_value = std::min<std::uint16_t>(once & 0xFF7Fu, 4);
    state_.once_fixed = (once & 0x80u) != 0;

    // Has to be read before the set_text below puts the filled-in sentence in its place; after
    // that the control no longer holds the "%s" that a second opening needs.
    if (state_.template_text.empty()) {
        if (const auto at = screen::control_index(d, kOnceTemplate); at && *at < view.states.size()) {
            state_.template_text = view.control_text(*at);
        }
    }
    // Filled on opening only: show_values does not write this control, so the sentence keeps
    // naming the value the dialog was opened with.
    view.set_text(d, kOnceTemplate,
                  screen::replace_first(state_.template_text, "%s",
                                        value_text(context.game, kOnceValues + state_.once_value)));
    // event has no test for once_fixed; a fixed choice is held back by the inactive button here
    // and by the checks in write_back.
    if (auto* button = screen::control_state<widget::Button>(d, view, kOnceControl)) button->inactive = state_.once_fixed;
    if (widget::Range* slider = screen::range_of(d, view, kIntervalSlider)) {
        slider->min = 1;
        slider->max = 10;
        // The clamped interval goes into the copy as well, so slider and number agree: a stored 0
        // becomes 1 on both, and OK then stores 1.
        const std::uint8_t interval = std::clamp<std::uint8_t>(state_.options[kIntervalOption], 1, 10);
        slider->value = interval;
        state_.options[kIntervalOption] = interval;
    }
    show_values(state_, context.game, d, view);
}

Transition OptionsScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    // A value change: a spin box's step, a slider's arrow step or the new value of its track or
    // knob, applied to the control by the view before the screen sees it.
    if (std::holds_alternative<ev::SpinStep>(event) || std::holds_alternative<ev::Step>(event) ||
        std::holds_alternative<ev::SetValue>(event)) {
        const std::size_t changed = events::control(event);
        if (changed < d.controls.size() && d.controls[changed].id == kIntervalSlider) {
            if (const widget::Range* slider = screen::range_of(d, view, kIntervalSlider)) {
                state_.options[kIntervalOption] = static_cast<std::uint8_t>(slider->value);
                show_values(state_, context.game, d, view);
            }
        }
        return transition::Stay{};
    }
    const auto* click = std::get_if<ev::Click>(&event);
    if (click == nullptr || click->control >= d.controls.size()) return transition::Stay{};
    const DialogControl& control = d.controls[click->control];
    const std::uint16_t id = control.id.value_or(0);
    if (control.id && id == kVariantControl) {
        state_.variant = static_cast<std::uint8_t>((state_.variant + 1) % 3);
    } else if (control.id && id == kOnceControl) {
        state_.once_value = static_cast<std::uint16_t>((state_.once_value + 1) % 5);
    } else if (const auto row = control.id ? option_row(id) : std::nullopt) {
        std::uint8_t& value = state_.options[option_of_row(*row)];
        value = clicked_value(*row, value);
    } else if (control.kind.id() == ControlKindId::Button) {
        // Reached only by buttons that carry none of the value controls' ids, so a value button
        // cannot be taken for OK or Cancel.
        switch (decide(control)) {
            case Decision::Cancel: return transition::Close{answer::Cancel{}};
            case Decision::Ok: write_back(context); return transition::Close{answer::Done{}};
            case Decision::None: return transition::Stay{};
        }
    }
    show_values(state_, context.game, d, view);
    return transition::Stay{};
}

void OptionsScreen::write_back(ScreenContext& context) const {
    SharedState& shared = context.state;
    if (!shared.world || !shared.game) return;
    const auto slot = lookups::human_slot(*shared.world, shared.game->current_human);
    if (!slot) return;
    World& world = *shared.world;
    world.globals.set_options(state_.options);
    // 35 is a value the mirrored word never takes.
    if (state_.options[kMirroredOption] != 35) world.globals.set_option_byte(state_.options[kMirroredOption]);
    if (Manager* manager = current_manager(shared)) {
        manager->set_option_bits(state_.variant);
        const std::uint16_t once = manager->option_word();
        // A setting is fixed the first time it changes; choosing the value it has fixes nothing.
        if ((once & 0x80u) == 0 && (once & 0x7Fu) != state_.once_value) {
            // Keeps the high byte, replaces the value and sets the fixed bit: 0x0102 with choice 3
            // becomes 0x0183. Choosing 2 again would have left the word as it was, still open to a
            // later change.
            manager->set_option_word(static_cast<std::uint16_t>((once & 0xFF00u) | state_.once_value | 0x80u));
        }
    }
    if (HumanManager* human = screen::current_human(shared)) {
        human->office_kind = state_.variant;
        // Uses the flag taken when the dialog opened. The word written above may have just gained
        // bit 0x80, and testing it afresh would keep the first change from reaching the level.
        if (!state_.once_fixed) human->level = state_.once_value;
    }
}

}  // namespace qz::screens::optionen
