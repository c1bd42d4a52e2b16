// The one-time edits of the loaded classic dialogs. The classic program drew some things itself
// (the dialog's caption, the buttons of its title bar, the office navigation bar); this system
// shows the dialogs as stored, so before anything is shown the pass below inserts caption
// controls, removes classic OK buttons where the screens navigate otherwise, appends navigation
// bars and title-bar buttons, and lets every screen module make the edits its screens rely on.
//
// The edits insert and append without looking for an earlier copy, and the control indices that
// views, click targets and screens use shift with them: the pass runs exactly once, right after
// the game was loaded and before any view exists. A second run ends the program.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qz_screens/host/game.hpp"

namespace qz::patches {

// Control ids the pass gives its own controls.
inline constexpr std::uint16_t kCaptionId = 9924;
inline constexpr std::uint16_t kFinanceCaptionId = 9933;
inline constexpr std::uint16_t kHelpCaptionId = 9947;
inline constexpr std::uint16_t kHelpPictureId = 9960;
inline constexpr std::uint16_t kHelpButtonId = 5417;
inline constexpr std::uint16_t kTitleButtonId = 3945;

// Removes every control with control id 1, keeping the order of the others.
void remove_ok_button(std::vector<DialogControl>& controls);
// Removes every control with control id 1 or 1285, keeping the order of the others.
void remove_ok_controls(std::vector<DialogControl>& controls);

// A caption line: a Text control in the 18-pixel caption font over the top of the dialog (of its
// pop-up rectangle, or of the whole 640x480 screen).
DialogControl caption_control(const DialogTemplate& dialog, std::uint16_t control_id, std::string text);
// Inserts the caption at index 0: every other control's index grows by one.
void insert_caption(DialogTemplate& dialog, std::uint16_t control_id, std::string text);

// Appends the title-bar button the dialog's flag word asks for: bit 0 the help button 5417, else
// bit 1 the button 3945; no button for neither bit.
void add_title_button(DialogTemplate& dialog);

// One step of the pass: a screen module's patch, or one of the pass's own edits. `bar` is the
// base data's list of navigation-bar positions.
struct PatchStep {
    std::string_view name;
    bool module = true;  // false: an edit of the pass itself
    std::function<void(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar)> run;
    // False while the screens the patch serves are still to build: the start-up pass leaves it
    // out (nothing shows those dialogs yet), so the placeholder is never reached.
    bool built = true;
    // For a patch that also reads the base data (none when the game has none); when set, the pass
    // calls it instead of `run`.
    std::function<void(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar, const BaseData* base)>
        run_with_base;
};

// Every step of the pass, in order.
const std::vector<PatchStep>& patch_steps();

// The pass over the game's dialogs, once: ends the program with "the dialog patches ran twice"
// when the game's dialogs were patched already. A dialog missing from the file is skipped, and so
// is every step whose screens are still to build.
void patch_dialogs(Game& game);
// The same with the steps given (the tests stand in for the screen modules).
void patch_dialogs(Game& game, std::span<const PatchStep> steps);

}  // namespace qz::patches
