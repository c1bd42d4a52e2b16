// The office menu dialog (501): the menu form of the manager's office. Its menus (option groups)
// stand for the entries of the office navigation, and like every office screen it never opens
// the chosen screen itself: it closes with a switch, and the game cycle asks for that dialog.
// Around the menus: the caption, the next match with both sides' strengths and the manager's
// standing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::menu_text {

inline constexpr std::uint16_t kMenuDialog = 501;
inline constexpr std::uint16_t kCaptionId = 9924;
inline constexpr std::uint16_t kCaptionLine = 9937;
inline constexpr std::uint16_t kStanding = 6478;
inline constexpr std::uint16_t kMatch = 6313;
inline constexpr std::uint16_t kStrengths = 6314;
inline constexpr std::uint16_t kHubButton = 6309;           // entry 17
inline constexpr std::uint16_t kAnnouncementButton = 6310;  // not available
inline constexpr std::uint16_t kContinueButton = 6311;

// Dialog 501: the empty caption control 9924 at position 0 (font 3, the office caption's place).
void patch_dialog(rch::DialogMap& dialogs);

// The navigation entry an item of a menu control stands for; none for other controls and items.
std::optional<std::uint8_t> entry_of(std::span<const DialogControl> controls, std::size_t control, std::size_t item);

// Whether entry n of the navigation is closed now: the navigation's own rule, `hub::entry_closed`.
bool entry_blocked(const Game& game, const SharedState& state, std::uint8_t entry);

// One disabled flag per item of the control, `entry_blocked` of each item's entry (false for an
// item without one).
std::vector<bool> disabled_items(const Game& game, const SharedState& state, std::span<const DialogControl> controls,
                                 std::size_t control, std::size_t item_count);

// The club's name from the base data's country list (empty where it has none) and the state byte
// of its team (0 without a world, for a club past 65535 or without a team).
std::pair<std::string, std::uint8_t> club_entry(const Game& game, const World* world, std::uint64_t country,
                                                std::uint64_t club);

class MenuTextScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    // A menu item or the hub button switches to its entry's dialog unless the entry is closed;
    // continue ends the office turn when the club's plan holds entries, else asks (3238).
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    // A child that answered `Done` closes the menu with `Done`.
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;
};

}  // namespace qz::screens::menu_text
