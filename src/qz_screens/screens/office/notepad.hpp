// The notepad dialog (397): one free text per human manager, kept in the savegame as his Note
// record. The screen shows the note in an edit field, can clear it, and stores it on OK.
#pragma once

#include <cstdint>
#include <span>

#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::notepad {

inline constexpr std::uint16_t kTextField = 5414;
inline constexpr std::uint16_t kClearButton = 5416;

// Dialog 397: caption control 9924.
void patch_dialog(rch::DialogMap& dialogs);

class NotepadScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

}  // namespace qz::screens::notepad
