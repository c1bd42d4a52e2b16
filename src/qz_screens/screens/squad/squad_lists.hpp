// Three read-only lists of the squad menu about the active club's contracts:
//
// - the squad values (217): the squad by the value of each player's remaining contract, highest
//   first, with his salaries, asking price and contract end;
// - the next season's squad (219): the players whose contracts run at least two more seasons and
//   those the club's deals bring in (in red), by position, with the total of the transfer fees of
//   the deals of kind 0;
// - the incoming players (300): the players the club's deals of kind 1 bring in, with the last
//   year of the new contract, a yes/no text, the club they belong to now and a mood picture.
//
// On 217 and 219 a right click on a row offers the player information (the pop-up 9950). OK
// closes each list.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "qz_screens/host/screen.hpp"

namespace qz::screens::squad {

inline constexpr std::uint16_t kValuesDialog = 217;
inline constexpr std::uint16_t kValuesList = 3307;
inline constexpr std::uint16_t kNextSeasonDialog = 219;
inline constexpr std::uint16_t kNextSeasonText = 3317;
inline constexpr std::uint16_t kNextSeasonList = 3318;
inline constexpr std::uint16_t kNextSeasonTotal = 3322;
inline constexpr std::uint16_t kIncomingDialog = 300;
inline constexpr std::uint16_t kIncomingList = 4029;

inline constexpr Rgb kDealRow{255, 0, 0};
inline constexpr Rgb kSquadRow{0, 0, 0};

// The squad positions 0..n-1 ordered by key, highest first; equal keys keep their order.
std::vector<std::size_t> order_by_value(std::span<const std::int64_t> keys);

// Fills list 3307 of 217 (rows, the ordered squad positions as values, no selection); changes
// nothing without a World, a running game, a current human with a club or its overview.
void fill_values_list(ScreenContext& context, View& view);

// Fills list 3318 of 219 (rows, colours, the players' ids as values, at the top without a
// selection); the same conditions.
void fill_contracts_list(ScreenContext& context, View& view);

// Fills list 4029 of 300 (rows, colours, mood pictures) from the active club's deals of kind 1;
// nothing without a World.
void fill_incoming_list(ScreenContext& context, View& view);

class SquadValuesScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;

private:
    bool popup_open_ = false;
    std::uint64_t popup_row_ = 0;
};

class NextSeasonSquadScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;

    // The players a selection on the list toggles (at most five); nothing reads them.
    const std::vector<std::uint16_t>& picked() const { return picked_; }

private:
    bool popup_open_ = false;
    std::uint16_t popup_player_ = 0;
    std::vector<std::uint16_t> picked_;
};

class IncomingPlayersScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

}  // namespace qz::screens::squad
