// The office hub: the screen on which a human manager spends his office turn. One screen serves
// the three hub dialogs: 147 (the line-up on a pitch, edited by drag and drop), 429 (the line-up
// kept through the squad list) and 302 (the game menu of a manager without a club).
//
// The hub is left by the navigation bar (continue, or a switch to another office dialog), by a
// switch between its two variants, or by the menu choices that end the game. Every dialog it
// opens itself is recorded as its child and decides, when it returns, what the hub does next;
// its own questions in the message dialog 384 are recorded by numbers above 65531.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "qz_screens/host/screen.hpp"
#include "qz_screens/screens/office/hub_view.hpp"

namespace qz::screens::hub {

// The hub's own questions, recorded as children in place of a dialog number.
inline constexpr std::uint16_t kCareerEndQuestion = 65532;
inline constexpr std::uint16_t kStartMenuQuestion = 65533;
inline constexpr std::uint16_t kStoreFormationQuestion = 65534;
inline constexpr std::uint16_t kEndOfGameQuestion = 65535;

// The click targets the hub leaves usable when it opens: 2571 and the help button, every item
// of 2572, items 0-7 of 5266, 0-10 of 5514, 0-9 of 5515, items 1-5, 7 and 8 of 4035 (6 only with
// `manager_slot`), the bar's items but 15; everything that is neither a button nor an item stays.
void disable_rule(View& view, const DialogTemplate& dialog_template, bool manager_slot);

class HubScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

    const HubViewState& view_state() const { return view_state_; }
    // The player the popup was opened over, while it shows.
    std::optional<std::uint64_t> pending_player() const;
    const std::vector<std::uint8_t>& popup_entries() const { return entries_; }
    // The dialog (or question number) the hub waits for; none when it waits for nothing.
    std::optional<std::uint16_t> child() const;

private:
    Transition on_popup(ScreenContext& context, View& view, const UiEvent& event, std::uint64_t slot);
    Transition on_drop(ScreenContext& context, View& view, const ev::Drop& drop);
    Transition on_secondary_click(ScreenContext& context, View& view, const ev::SecondaryClick& click);
    Transition on_item(ScreenContext& context, View& view, const ev::Item& item);
    Transition on_menu_item(ScreenContext& context, View& view, std::size_t item);
    Transition open_child(std::uint16_t child, CycleRequest request);
    void clear_menu_mark(ScreenContext& context, View& view);

    // The popup: tag 1 while it shows over the player of squad index `pending_slot_`.
    std::uint32_t pending_tag_ = 0;
    std::uint64_t pending_slot_ = 0;
    std::vector<std::uint8_t> entries_;
    HubViewState view_state_{};
    // The child record: a flag and the child's dialog number.
    std::uint16_t child_flag_ = 0;
    std::uint16_t child_dialog_ = 0;
    // The request of the player's information page, for paging on to its other pages.
    DialogArgs info_args_;
};

}  // namespace qz::screens::hub
