// The contacts menu of the office (dialog 404): the navigation bar and a menu of nine entries,
// each opening one of the contact dialogs. Two entries look at the club and the manager first
// and may show a notice instead. When the bar's continue button asked its question from here,
// confirming it ends the manager's office turn.
#pragma once

#include <cstdint>
#include <span>

#include "qz_screens/host/screen.hpp"

namespace qz::screens::hub {

inline constexpr std::uint16_t kContactsDialog = 404;
inline constexpr std::uint16_t kContactsCaptionId = 9935;
inline constexpr std::uint16_t kContactsMenuId = 4975;
inline constexpr std::uint64_t kContactsButton = 12;

class ContactsScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

    // Set while the question of the continue button is open over the menu.
    bool continue_asked() const { return continue_asked_; }

private:
    Transition entry(ScreenContext& context, View& view, std::size_t item);

    bool continue_asked_ = false;
};

}  // namespace qz::screens::hub
