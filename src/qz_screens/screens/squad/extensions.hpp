// The contract extensions (dialog 92), which the squad menu opens: the squad players whose
// contracts the manager can extend, in two modes chosen in the option group 1884.
//
// Mode 0, offers: the players whose contract ends this season or the next and who have not
// turned an offer down. Selecting one offers him one more season; he accepts or refuses at once
// (a refusal marks him, bit 0x40 of byte 591, and he leaves the list). Mode 1, requests: the
// players who asked for a new contract (bit 0x2000 of the flag word at 318). Selecting one asks
// the manager in the question 305; a yes extends the contract by one season. Mode 1 is refused in
// May and June.
//
// A right click on a row offers the player information (the pop-up 9950); OK closes the list.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "qz_screens/host/screen.hpp"

namespace qz::screens::squad {

inline constexpr std::uint16_t kExtensionsDialog = 92;
inline constexpr std::uint16_t kExtensionsModes = 1884;
inline constexpr std::uint16_t kExtensionsList = 1883;

// Row colours by the player's satisfaction s with his present contract: below 80 green, above
// 120 red, between them blue for a player who turned an offer down, else black.
inline constexpr Rgb kLowSatisfactionRow{0, 160, 0};
inline constexpr Rgb kHighSatisfactionRow{200, 0, 0};
inline constexpr Rgb kRefusedRow{0, 0, 160};
inline constexpr Rgb kOtherRow{0, 0, 0};

// The row pictures by mood class 0..3.
inline constexpr std::array<std::uint16_t, 4> kMoodPictures = {1807, 1808, 1806, 1809};

// The x position of a list's row picture: the first tab stop of the list's template; none for a
// control that is no list or has no tab stops.
std::optional<float> first_tab_stop(const DialogControl& control);

// Fills list 1883 for mode `mode` (0 offers, 1 requests): rows, colours, mood pictures and the
// players' ids as values, scrolled to the top without a selection. Changes nothing without a
// World, a running game, a current human with a club or its overview.
void fill_extensions_list(ScreenContext& context, View& view, std::uint16_t mode);

// What the answer of the next child dialog to close means.
enum class ExtensionsPending : std::uint16_t {
    None = 0,
    OfferAnswer = 1,   // the player's answer to an offer was shown
    ModeRefused = 2,   // mode 1 was refused in May or June
    Question = 3,      // the question 305 about `asked_player` was opened
};

class ContractExtensionsScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

    std::uint16_t mode() const { return mode_; }
    ExtensionsPending pending() const { return pending_; }
    bool popup_open() const { return popup_open_; }

private:
    bool popup_open_ = false;
    std::uint16_t popup_player_ = 0;
    ExtensionsPending pending_ = ExtensionsPending::None;
    std::uint16_t asked_player_ = 0;
    std::uint16_t mode_ = 0;
};

}  // namespace qz::screens::squad
