// The small squad dialogs about one player, each opened with the player's id as its argument:
// the yes/no question 305 (grant his wish for one more season?), the notice 262, the release
// dialog 205 (what to do with a player let go before his contract ends) and the transfer
// listing 292 (three suggested amounts, each adjustable from 85 % to 115 % of its suggestion,
// and the choice between the two kinds of listing); and the squad relations 500, who in the
// squad is linked with whom.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "qz_core/world/rules/value_rules.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::squad {

inline constexpr std::uint16_t kQuestionDialog = 305;
inline constexpr std::uint16_t kNoticeDialog = 262;
inline constexpr std::uint16_t kReleaseDialog = 205;
inline constexpr std::uint16_t kListingDialog = 292;
inline constexpr std::uint16_t kRelationsDialog = 500;

inline constexpr std::uint16_t kReleaseNameText = 3020;
inline constexpr std::uint16_t kReleasePayText = 3021;
inline constexpr std::uint16_t kReleaseChoice = 3022;
inline constexpr std::uint16_t kReleaseCheck = 6047;

// The three amounts of the listing dialog: suggestion text, current amount text and spin.
struct ListingRow {
    std::uint16_t suggestion;
    std::uint16_t amount;
    std::uint16_t spin;
};
inline constexpr std::array<ListingRow, 3> kListingRows{{{3962, 3963, 3971}, {3964, 3967, 3972}, {3965, 3968, 3973}}};
inline constexpr std::uint16_t kListingName = 3966;
inline constexpr std::uint16_t kListingFirstOption = 3974;   // a listing with an asking price and a second amount
inline constexpr std::uint16_t kListingSecondOption = 3975;  // a listing with one amount
inline constexpr std::uint16_t kListingConfirm = 3969;
inline constexpr std::uint16_t kListingCancel = 3970;

inline constexpr std::uint16_t kRelationsChoice = 1884;
inline constexpr std::uint16_t kRelationsHeadline = 6281;
inline constexpr std::uint16_t kRelationsList = 3298;

// The up-and-down frames of the players' dialogs' animation 1336: 1745..1753, then 1752..1746.
std::array<std::uint16_t, 16> player_anim_frames();

// The spin steps that reach an amount of money on the transfer-listing scale (`amount` / 1000
// in thousands); a negative amount gives its thousands as they are.
std::int32_t listing_steps(std::int64_t amount);

// A spin of the listing dialog for a suggested amount: its steps and the steps of 85 % and 115 %
// of it (each of the suggestion's hundreds). A negative suggestion (of a contract that has run
// out) gives 0 steps and the limits 0 and 0.
struct ListingSpin {
    std::int32_t value = 0;
    std::int32_t min = 0;
    std::int32_t max = 0;
    friend bool operator==(const ListingSpin&, const ListingSpin&) = default;
};
ListingSpin listing_spin(std::int64_t suggestion);

// The three suggestions in the dialog's order: the raised price, the term amount and the base
// price; all 0 without a World, a running game or a view of the player.
std::array<std::int64_t, 3> listing_suggestions(const ScreenContext& context, std::uint16_t player);

class PlayerQuestionScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

class PlayerNoticeScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

// Answers with a choice of 2 x the chosen item of 3022 + 1 for a ticked box 6047; nothing else
// closes it.
class ReleasePlayerScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

class TransferListingScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;

    std::uint16_t player() const { return player_; }
    std::uint8_t mode() const { return mode_; }

private:
    std::uint16_t player_ = 0;
    std::uint8_t mode_ = 0;  // 0: the first option (3974), 1: the second (3975)
};

// Writes the current amounts of the three spins and marks the option of the mode.
void refresh_listing_amounts(const DialogTemplate& dialog_template, View& view, const Game& game, std::uint8_t mode);

// Fills headline 6281 and list 3298 for view `v`: 1 the players each is linked with (484 and the
// three at 472), 0 those he does not get on with (486 and the three at 478). Links to players
// outside the squad are not shown.
void fill_relations_list(ScreenContext& context, View& view, std::uint8_t v);

class SquadRelationsScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

}  // namespace qz::screens::squad
