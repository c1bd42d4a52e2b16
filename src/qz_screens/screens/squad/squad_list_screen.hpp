// The squad list (dialog 216), which the squad menu opens: one row per player of the active
// club with the standard cells, his salary, the last year of his contract, a marker for a
// contract that ends with this season and his price; a summary line (number of players and their
// average strength) and the total of the salaries.
//
// The manager picks an action in the option group 5657 and then a row: a contract talk, letting
// the player go, putting him on the transfer list, a bonus or a fine. A right click on a row
// offers the player information, a bonus and a fine in the pop-up 9950; the next event of any
// kind only closes the pop-up. Button 6280 opens the squad relations, OK closes the list.
//
// What a child dialog's answer means is kept in `Pending` until the child closes; `open` resets
// the chosen action and the pop-up but not the pending answer.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "qz_screens/host/screen.hpp"

namespace qz::screens::squad {

inline constexpr std::uint16_t kSquadListDialog = 216;
inline constexpr std::uint16_t kPlayerList = 3298;
inline constexpr std::uint16_t kSummaryText = 3299;
inline constexpr std::uint16_t kSalaryTotalText = 6046;
inline constexpr std::uint16_t kActionChoice = 5657;
inline constexpr std::uint16_t kRelationsButton = 6280;

// Rows: transfer-listed red, blocked (bit 0x100 of the flag word at 318) green, else dark blue.
inline constexpr Rgb kListedRow{150, 0, 0};
inline constexpr Rgb kBlockedRow{0, 175, 0};
inline constexpr Rgb kPlainRow{7, 12, 121};

// The items of the option group 5657.
enum class SquadAction : std::uint8_t { Contract = 0, Release = 1, TransferList = 2, Bonus = 3, Fine = 4 };

// What the answer of the next child dialog to close means.
enum class PendingKind : std::uint16_t {
    None = 0,
    ExtensionQuestion = 1,  // 305: grant the player's wish for one more season?
    TalkAppointment = 2,    // the planner 412 was opened for a talk
    TakeOffQuestion = 3,    // 384: take the player off the transfer list?
    ReleaseDialog = 4,      // 205 was opened; `amount` is the severance pay it shows
    Refresh = 5,            // redraw the list
};
struct Pending {
    PendingKind kind = PendingKind::None;
    std::uint16_t player = 0;
    std::int32_t amount = 0;
    friend bool operator==(const Pending&, const Pending&) = default;
};

// Fills list 3298 (rows in position order, their colours and row keys: the players' squad
// positions in the overview), the summary 3299 and the salary total 6046. Changes nothing without
// a running game, a current human with a club and its overview.
void fill_list(ScreenContext& context, View& view);

// The action on the player at squad position `row_key` (see the file's head).
Transition apply_action(ScreenContext& context, SquadAction action, std::uint64_t row_key, Pending& pending);

// A talk with player `player` about his contract; `retry` when he asked for an extension and the
// manager said no to it.
Transition contract_talk(ScreenContext& context, std::uint16_t player, bool retry, Pending& pending);

// Lists the player (listing kind `kind`); when that worked, his u16 at 464 keeps the severance
// pay in thousands.
void list_with_amount(World& world, std::uint16_t player, std::uint8_t kind, std::int32_t amount);

// Whether a player may be put on the transfer list: marked by a season change (byte 321), not
// played too often this season against the league's matchdays (bytes 563 and 565), younger than
// 30 and with a luck value of 6 or more.
bool transfer_list_allowed(const ScreenContext& context, std::uint16_t player);

// The listings in state 2 or 3 of the club; 0 without a club.
int club_listings(const World& world, const Team* club);

class SquadListScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

    std::optional<SquadAction> action() const { return action_; }
    std::optional<std::uint64_t> popup_row() const { return popup_row_; }
    const Pending& pending() const { return pending_; }

private:
    Transition after_release(ScreenContext& context, View& view, std::uint64_t choice, const Pending& pending);

    std::optional<std::uint64_t> popup_row_;
    std::optional<SquadAction> action_;
    Pending pending_;
};

}  // namespace qz::screens::squad
