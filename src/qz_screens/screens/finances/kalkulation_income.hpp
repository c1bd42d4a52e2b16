// The calculation dialogs of the club's income from tickets, advertising and merchandise: the
// ticket prices with the coming home matches and their presale (137), the advertising boards and
// the main sponsor (125) with the sponsor contract's details (246), and the merchandise page
// (115, or 130 while a contractor runs the merchandise). Only the ticket prices are changed here,
// at once, when the manager steps one.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "qz_screens/host/screen.hpp"

namespace qz::screens::kalkulation {

// One row of the home-match list 2437 of dialog 137.
struct CalculationEntry {
    std::uint8_t kind = 0;       // 1 league match, 0 cup leg
    std::uint8_t level = 0;      // the league match's price level 0..3
    std::uint8_t country = 0;    // the opponent's
    std::int16_t club = 0;       // the opponent's
    std::int32_t value = 0;      // tickets sold in advance
    std::int16_t number = 0;     // cup legs: the two figures shown as "number/amount"
    std::int16_t amount = 0;
    std::uint16_t day = 0;       // day of the season
    std::uint16_t text = 0;      // the competition's text

    friend bool operator==(const CalculationEntry&, const CalculationEntry&) = default;
};

// One tab-separated row per entry: the date, the price level (league) or "number/amount" (cup),
// the competition, the opponent and the presale figure.
std::vector<std::string> entry_rows(const Game& game, const World* world, std::span<const CalculationEntry> entries);

// The board picture of an advertising partner: "Banden/Kom<n>.bmp", partners above 480 share 999.
std::string board_picture(std::uint16_t partner);

class TicketScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

class AdvertisingScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

class SponsorContractScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

class MerchandisePageScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

class ContractorScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

}  // namespace qz::screens::kalkulation
