/*
 * Shows the current manager's note in an edit field and writes it back only when the dialog is
 * accepted. Opening copies the text into the view, typing and clearing change the view alone, and
 * OK copies the field into the note record. The record is looked up afresh on each use, so the
 * screen itself holds no pointer or text between events.
 */
#include "qz_screens/screens/office/notepad.hpp"

#include "qz_core/world/world_reads.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"

namespace qz::screens::notepad {
namespace {

constexpr std::array<std::uint16_t, 1> kNotepadDialogs = {397};

// The note of the current human's manager slot; none without a game, a world, a slot or a note.
Note* current_note(SharedState& state) {
    if (!state.game || !state.world) return nullptr;
    const auto slot = world_reads::human_slot(*state.world, state.game->current_human);
    if (!slot || *slot >= state.world->notes.size()) return nullptr;
    return &state.world->notes[*slot];
}

// The picture button of a click, with its control id.
const rch::ControlKind::Button* clicked_button(const DialogTemplate& d, const UiEvent& event,
                                               std::optional<std::uint16_t>& id) {
    const auto* click = std::get_if<ev::Click>(&event);
    if (click == nullptr || click->control >= d.controls.size()) return nullptr;
    // The id is handed out even when the control turns out not to be a picture button and the
    // result is null, so callers must test the pointer before they rely on the id.
    id = d.controls[click->control].id;
    return d.controls[click->control].kind.get<rch::ControlKind::Button>();
}

}  // namespace

void patch_dialog(rch::DialogMap& dialogs) {
    auto it = dialogs.find(397);
    if (it == dialogs.end()) return;
    patches::insert_caption(it->second, patches::kCaptionId, it->second.title);
}

std::span<const std::uint16_t> NotepadScreen::dialogs() const { return kNotepadDialogs; }

void NotepadScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    const Note* note = current_note(context.state);
    // Without a record the field is set to empty text, so nothing from before stays visible.
    view.set_text(d, kTextField, note != nullptr ? note->text() : std::string());
    view.focus = screen::control_index(d, kTextField);
}

Transition NotepadScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    const auto* click = std::get_if<ev::Click>(&event);
    if (click == nullptr || click->control >= d.controls.size()) return transition::Stay{};
    // Clearing is handled before the test for a picture button, so it works whatever kind of
    // control carries this id. Only the field is emptied; cancelling afterwards keeps the stored
    // note.
    if (d.controls[click->control].id == kClearButton) {
        view.set_text(d, kTextField, {});
        return transition::Stay{};
    }
    std::optional<std::uint16_t> id;
    const auto* button = clicked_button(d, event, id);
    if (button == nullptr) return transition::Stay{};
    // Either the id or the picture is enough to recognise a button. Cancel is tested first, so a
    // control that matched both tests would leave the note untouched.
    if (id == 2 || button->picture == 1260) return transition::Close{answer::Cancel{}};
    if (button->picture == 1272 || id == 1) {
        // The note is written before the screen closes, while the view still holds the text. With
        // no record there is nowhere to store it, and the dialog still closes with Done.
        if (Note* note = current_note(context.state)) {
            const auto index = screen::control_index(d, kTextField);
            note->set_text(index ? view.control_text(*index) : std::string());
        }
        return transition::Close{answer::Done{}};
    }
    return transition::Stay{};
}

}  // namespace qz::screens::notepad
