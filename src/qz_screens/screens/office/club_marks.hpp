// The special dialog (386): two switches of the manager's club, kept as bits 1 and 2 of the
// club's training-mode word and never both on, and two marks per squad player (mark A for at
// most eleven players, mark B; a player holds at most one). The marks are bits 5 ("preferred")
// and 4 ("set aside") of the player's status byte 593: they change the running game's club entry
// and the player's record at once; the switches are written when the dialog closes through OK or its menu,
// whose items close it with the item as the choice.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::special {

inline constexpr std::uint16_t kDialog = 386;
inline constexpr std::uint16_t kCaptionId = 9922;
inline constexpr std::uint16_t kMenuId = 5330;
inline constexpr std::uint16_t kMarkAList = 5336;
inline constexpr std::uint16_t kMarkBList = 5337;
inline constexpr std::uint16_t kFirstSwitch = 5338;   // training-mode bit 1
inline constexpr std::uint16_t kSecondSwitch = 6355;  // training-mode bit 2
inline constexpr std::size_t kMostMarkedA = 11;

// Dialog 386: caption control 9922 with the dialog's title.
void patch_dialog(rch::DialogMap& dialogs);

// One row per squad player: first name and surname, the position's name and the strength,
// tab-separated.
std::vector<std::string> squad_rows(const Game& game, const ClubOverview& overview);

// The club entry of the current human's club in the running game; none without one.
ClubOverview* current_club(SharedState& state);

// Fills both lists with the squad rows and their marks; nothing without a club entry.
void fill_lists(ScreenContext& context, View& view);

// Writes the two switches into bits 1 and 2 of the club's training-mode word (the other bits
// kept) and mirrors the word into the manager's Extra record; nothing without a club entry.
void store_switches(const DialogTemplate& dialog_template, const View& view, SharedState& state);

class SpecialScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

}  // namespace qz::screens::special
