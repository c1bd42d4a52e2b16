/*
 * Fills and closes two kinds of notice dialog. Opening one writes texts into the view by control
 * id, taken from the dialog template, the game's numbered texts or a player lookup; the template
 * itself isn't changed. The arguments are a variant, so a notice opened with another kind of
 * argument still shows its title and leaves out what depended on it. Click events then decide
 * whether the dialog stays or closes, and with which answer.
 */
#include "qz_screens/host/notices.hpp"

#include <array>
#include <string>

#include "qz_core/world/lookups.hpp"

namespace qz::notices {
namespace {

constexpr std::array<std::uint16_t, 3> kNameDialogs = {86, 87, 88};
constexpr std::array<std::uint16_t, 3> kTrainingDialogs = {241, 242, 243};
constexpr std::array<std::uint16_t, 16> kTrainingFrames = {1752, 1751, 1750, 1749, 1748, 1747, 1746, 1745,
                                                           1745, 1746, 1747, 1748, 1749, 1750, 1751, 1752};

// The result points into the template's control list, so it holds only while that list isn't
// changed. With a repeated id the first control wins.
const DialogControl* control_with_id(const DialogTemplate& dialog_template, std::uint16_t id) {
    for (const DialogControl& control : dialog_template.controls) {
        if (control.id == id) return &control;
    }
    return nullptr;
}

std::uint16_t name_control(std::uint16_t dialog) {
    switch (dialog) {
        case 86: return 1869;
        case 87: return 1871;
        default: return 1873;
    }
}

}  // namespace

std::span<const std::uint16_t> training_frames() { return kTrainingFrames; }

std::span<const std::uint16_t> PlayerNameNotice::dialogs() const { return kNameDialogs; }

void PlayerNameNotice::open(ScreenContext& context, View& view, const DialogArgs& args) {
    const DialogTemplate& dialog_template = context.dialog_template;
    view.set_text(dialog_template, kCaptionId, dialog_template.title);
    view.reset_anims(dialog_template);

    const auto* number = std::get_if<args::Number>(&args);
    if (number == nullptr) return;
    std::string name;
    if (context.state.world) {
        // With no world loaded or no player found the name stays empty, and the "%s" is then
        // replaced by nothing instead of being shown.
        if (auto found = lookups::player_name(*context.state.world, number->number)) name = std::move(*found);
    }
    const std::uint16_t id = name_control(view.dialog);
    const DialogControl* control = control_with_id(dialog_template, id);
    if (control == nullptr) return;
    // Works on a copy, so the template keeps its "%s" for the next opening. The 2 below is the
    // length of "%s".
    std::string text = control->text;
    if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, name);
    view.set_text(dialog_template, id, std::move(text));
}

Transition PlayerNameNotice::event(ScreenContext&, View&, const UiEvent& event, bool) {
    return screen::close_on_click(event);
}

std::span<const std::uint16_t> TrainingNotice::dialogs() const { return kTrainingDialogs; }

void TrainingNotice::open(ScreenContext& context, View& view, const DialogArgs& args) {
    const DialogTemplate& dialog_template = context.dialog_template;
    const auto* training = std::get_if<args::TrainingFlag>(&args);
    const bool flag = training != nullptr && training->flag;

    if (view.dialog == 242 && flag) view.set_text(dialog_template, 3378, context.game.text(3669));
    if (view.dialog == 241 && flag) {
        view.set_text(dialog_template, kCaptionId, context.game.text(3671));
    } else if (view.dialog == 242 && flag) {
        view.set_text(dialog_template, kCaptionId, context.game.text(3670));
    } else {
        view.set_text(dialog_template, kCaptionId, dialog_template.title);
    }

    for (std::size_t i : view::control_indices(dialog_template, 0, dialog_template.controls.size(),
                                               view::ControlTest::Anim)) {
        // The indices come from the template while the states belong to the view, so an index
        // beyond the view's list is skipped.
        if (i >= view.states.size()) continue;
        if (auto* anim = view.states[i].as<widget::Anim>()) {
            anim->frames.assign(kTrainingFrames.begin(), kTrainingFrames.end());
            anim->playing = true;
        }
    }
}

Transition TrainingNotice::event(ScreenContext& context, View&, const UiEvent& event, bool) {
    const auto* click = std::get_if<ev::Click>(&event);
    // `click->control` is an index into the template's controls, not a control id, so it is
    // checked against the list's size before use.
    if (click == nullptr || click->control >= context.dialog_template.controls.size()) return transition::Stay{};
    const DialogControl& control = context.dialog_template.controls[click->control];
    const auto* button = control.kind.get<rch::ControlKind::Button>();
    if (button == nullptr) return transition::Stay{};
    // `Done` is tested before `Cancel`: a button with picture 1272 and id 2 closes with `Done`.
    if (button->picture == 1272 || control.id == 1) return transition::Close{answer::Done{}};
    if (button->picture == 1260 || control.id == 2) return transition::Close{answer::Cancel{}};
    return transition::Stay{};
}

}  // namespace qz::notices
