// The team and market menu (dialog 218), reached through button 10 of the navigation bar: one
// option group opens the squad and youth dialogs, the other the transfer-market, youth and
// player-search dialogs. Entries the club lacks the means for are refused with a message.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>

#include "qz_screens/host/screen.hpp"

namespace qz::screens::hub {

inline constexpr std::uint16_t kTeamMenuCaptionId = 9935;
inline constexpr std::uint64_t kTeamMenuButton = 10;
inline constexpr std::uint16_t kSquadMenu = 5042;
inline constexpr std::uint16_t kMarketMenu = 6371;

// The dialogs the two groups open, by item.
inline constexpr std::array<std::uint16_t, 7> kSquadMenuDialogs = {216, 219, 428, 427, 92, 300, 217};
inline constexpr std::array<std::uint16_t, 8> kMarketMenuDialogs = {287, 25, 27, 107, 306, 462, 154, 156};

// Whether item `item` of the market group is refused for the active human's club, and the text
// that says why: item 3 without the youth department (bit 7 of the youth flags), items 6 and 7
// unless the club's byte 2106 is 1. Nothing is refused without a game, a club or its record.
std::pair<bool, std::uint16_t> squad_action_block(const ScreenContext& context, std::uint64_t item);

class TeamMenuScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

private:
    bool continue_question_ = false;  // the navigation bar opened its continue question
};

}  // namespace qz::screens::hub
