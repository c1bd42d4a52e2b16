// The manager's personal page (dialog 175, button 16 of the navigation bar): his personal and
// money values, his club's season target, his share holdings and two amount selectors, and the
// door to the honours pages, the share market (431) and the betting office (410, 411).
//
// Also the rules of playing in the own squad: a manager of a club who is 18 to 42 years old may
// register his own player in his club's squad while it has fewer than 35 players, and withdraw
// again. Registering inserts the player after the last one of his position, gives him the club
// and a contract and marks the manager (Manager u16 744); withdrawing takes him out again.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "qz_core/world/date.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::honours {

inline constexpr std::uint16_t kCaptionId = 9935;
inline constexpr std::uint16_t kOwnButton = 16;
inline constexpr std::uint16_t kHoldings = 5261;
inline constexpr std::uint16_t kPrivateMoney = 5282;
inline constexpr std::uint16_t kStanding = 2774;
inline constexpr std::uint16_t kMenu = 5643;
inline constexpr std::uint16_t kConfidence = 5571;
inline constexpr std::uint16_t kMarketChoice = 5572;
inline constexpr std::uint16_t kMessage = 380;
inline constexpr std::uint16_t kQuestion = 384;

// One amount selector: the spin box, the text with its money and its button.
struct AmountSelector {
    std::uint16_t spin;
    std::uint16_t money;
    std::uint16_t button;
};
inline constexpr AmountSelector kFirstSelector{5533, 5535, 5555};
inline constexpr AmountSelector kSecondSelector{5574, 5575, 5588};

// Dialog 175: removes the OK button, inserts the empty caption 9935 at position 0 and appends the
// navigation bar.
void patch_dialog_175(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar);

// The money of spin position p: 100 a step up to 10,000, then 1,000 up to 100,000, then 10,000;
// past position 214,928 the largest 32-bit amount.
std::int64_t amount_for_position(std::int64_t p);
// The highest position whose money `money` covers; 0 for money of 0 or below.
std::int32_t highest_position(std::int32_t money);

// The number of players in the squad; 0 without a team.
std::size_t squad_size(const Team* team);
// Where a player of position `position` joins the squad: after the last valid player whose
// position is at most his (index 0 when there is none).
std::size_t squad_insert_position(std::span<const std::uint16_t> squad, const PlayerBlocks& players,
                                  std::uint8_t position);

// What picking "play in the own squad" opens: a message or question dialog with its text.
enum class Pending : std::uint8_t { Join = 0, Leave = 1, None = 2 };
struct Registration {
    std::uint16_t dialog = 0;
    std::uint16_t text = 0;
    Pending question = Pending::None;
};
// None without a running game, a world or the active human's manager record.
std::optional<Registration> registration_check(const ScreenContext& context);
// The two confirmed steps; each does nothing when a piece it needs is missing, except that
// leaving when the own player is no longer in the squad clears the mark (he may register again).
void join_own_squad(ScreenContext& context);
void leave_own_squad(ScreenContext& context);

struct HonoursState {
    bool navigated = false;  // the last bar click opened a dialog instead of leaving the page
    Pending pending = Pending::None;
};

// The holdings list 5261: one row per used slot of an existing share, in slot order.
void fill_holdings(ScreenContext& context, View& view);

class HonoursScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

    const HonoursState& state() const { return state_; }

private:
    HonoursState state_;
};

}  // namespace qz::screens::honours
