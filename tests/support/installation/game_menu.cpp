/*
 * Adds the save dialog, the savegame ending and one question to the installation plan, with two
 * helpers for its captions and closing buttons. The exe, files, world and save steps have nothing
 * to add here.
 */
#include "support/installation/game_menu.hpp"

#include <utility>
#include <vector>

#include "support/readable_look.hpp"

namespace qz::testkit::installation {
namespace {

RchControl game_menu_text(std::uint32_t left, std::uint32_t top, std::int32_t width, std::string caption,
                          std::uint16_t id = 0xFFFF) {
    return rch_item(1, left, top, width, 16, file_text(caption), text_tail({0, 0, 0}, 0), id);
}

// Closes the dialog with ids 1 (OK) and 2 (Cancel). It appends, so it must run after the control
// list has been assigned; an assignment afterwards would drop both buttons.
void game_menu_ok_cancel(RchDialog& d) {
    d.controls.push_back(rch_item(2, 490, 440, 60, 24, "OK", button_tail(kOkPicture, kOkHoverPicture, false), 1));
    d.controls.push_back(
        rch_item(2, 560, 440, 60, 24, "Abbruch", button_tail(kCancelPicture, kCancelHoverPicture, false), 2));
}

// The save dialog: the saved games (name, date and time; the screen sets the columns), the name
// to save under, OK and Cancel.
void game_menu_save_dialog(GameInstallationPlan& plan) {
    RchDialog d = sample_dialog(kDemoSaveDialog, "Spiel speichern");
    d.controls = {
        game_menu_text(40, 52, 400, "Gespeicherte Spiele:"),
        rch_item(4, 40, 72, 460, 240, "", list_tail({{0, 255, 0}, {270, 255, 0}, {325, 255, 0}}, {}, 16, 0x08),
                 kDemoSaveList),
        game_menu_text(40, 332, 400, "Speichern unter:"),
        rch_item(10, 40, 352, 300, 18, "", edit_tail(20), kDemoSaveName),
    };
    game_menu_ok_cancel(d);
    plan.dialogs.push_back(std::move(d));
    plan.texts.push_back({4310, ".qtx"});
    // Holds an umlaut and so goes through file_text; the ending above is plain ASCII and is stored
    // as it stands.
    plan.texts.push_back({4593, file_text("Diesen Spielstand überschreiben?")});
}

}  // namespace

void game_menu_dialogs(GameInstallationPlan& plan) { game_menu_save_dialog(plan); }
void game_menu_exe(PeBuilder&) {}
void game_menu_files(GameInstallationPlan&) {}
void game_menu_world(WorldBuilder&) {}
void game_menu_save(SaveBuilder&) {}

}  // namespace qz::testkit::installation
