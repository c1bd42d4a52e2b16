// The private life page (dialog 443): the manager's private money, partner and children, the
// household's monthly cost, and three rows of possessions that he buys level by level with his
// private money. A purchase is the only change the page makes to the game.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::honours::privates {

inline constexpr std::uint16_t kCaptionId = 9946;
inline constexpr std::uint16_t kPrivateMoney = 5282;
inline constexpr std::uint16_t kPartnerName = 5599;
inline constexpr std::uint16_t kPartnerAge = 5607;
inline constexpr std::uint16_t kPartnerPicture = 5592;
inline constexpr std::array<std::uint16_t, 5> kChildNames = {5593, 5594, 5595, 5603, 5604};
inline constexpr std::array<std::uint16_t, 5> kChildAges = {5596, 5597, 5598, 5605, 5606};
inline constexpr std::uint16_t kHousehold = 6487;
// The possession rows: their text and button controls.
inline constexpr std::array<std::uint16_t, 3> kRowTexts = {5600, 5601, 5602};
inline constexpr std::array<std::uint16_t, 3> kRowButtons = {5609, 5608, 5610};
// The button of a row at its top level.
inline constexpr std::uint16_t kTopText = 4548;
// The family's record is the player of this number plus the manager's slot.
inline constexpr std::size_t kFamilyRecord = 17001;

struct PrivatesState {
    std::array<std::uint8_t, 3> levels{};
};

// The price of the next level of a row at level `level`; none at the row's top.
std::optional<std::int64_t> next_price(std::size_t row, std::uint8_t level);
// The manager's level for the household's cost (the effective level of his record).
std::uint8_t level(const Manager& manager);
// The monthly cost of the household: 4000 (7500 from level 10 on), half as much again with a
// partner.
std::int64_t household_amount(const Manager& manager);
// The age in whole years on `today` of a birthday given as day, month and year; 0 when they
// form no date.
std::int32_t age_in_years(std::int64_t day, std::int64_t month, std::int64_t year, const Date& today);

// Fills the text and button controls of one possession row.
void show_row(const PrivatesState& state, View& view, const Game& game, const DialogTemplate& dialog_template,
              std::size_t row);

class PrivatesScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;

    const PrivatesState& state() const { return state_; }

private:
    PrivatesState state_;
};

// Dialog 443: inserts the heading control at the front.
void patch_dialog(rch::DialogMap& dialogs);

}  // namespace qz::screens::honours::privates
