// The calculation dialogs in which the manager changes the club's budget: the licence level (447),
// the wage budget with two further amounts (453, 454), the bonus amount and the players'
// individual bonuses (459), and the three service levels whose costs are booked when raised
// (122). Each keeps the manager's choices while it is open and writes them into the club's Team
// record on OK or when the manager pages on; cancel leaves the record as it was, except for the
// player bonuses of 459 and the planned service costs of 122, which are written at once.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "qz_screens/host/screen.hpp"

namespace qz::screens::kalkulation {

// The amount of each level of 447, and what 122's levels cost.
inline constexpr std::array<std::int32_t, 3> kLevelAmounts = {12'000, 24'000, 72'000};
inline constexpr std::array<std::int32_t, 4> kServiceCostsB = {0, 20'000, 200'000, 1'000'000};
inline constexpr std::array<std::int32_t, 2> kServiceCostsC = {0, 200'000};
// The two amount sliders' maxima.
inline constexpr std::int64_t kWageSliderMaximum = 5'000'000;
inline constexpr std::int64_t kBonusSliderMaximum = 2'000'000;

// 5693 shows the amount; the picture 5685 shows the level (0..2; another level ends the program).
void show_level_447(const ScreenContext& context, View& view, std::int32_t amount, std::uint8_t level);
// List 2387 of 459: one row per squad player (his name, position, shirt number, age, value and
// bonus), those not marked first; 2389 the sum of the bonuses. Nothing without the club's entry
// in the running game or without a world.
void fill_bonus_list(ScreenContext& context, View& view);

struct LevelState {
    std::int32_t amount = 0;
    std::uint8_t level = 0;
    std::uint8_t base_level = 0;
    std::uint8_t plan_level = 0;
};

class LevelScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    const LevelState& state() const { return state_; }

private:
    LevelState state_;
};

struct WageState {
    bool capped = false;
    std::int32_t cap = 0;
    std::int32_t amount_a = 0;
    std::int32_t amount_b = 0;
};

class WageScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    const WageState& state() const { return state_; }

private:
    WageState state_;
};

class BonusScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    std::int32_t amount() const { return amount_; }

private:
    std::int32_t amount_ = 0;
};

struct ServiceState {
    std::uint16_t n1 = 0;
    std::uint16_t n2 = 0;
    std::uint8_t a = 0;
    std::uint8_t b = 0;
    std::uint8_t c = 0;
};

class ServiceScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    const ServiceState& state() const { return state_; }

private:
    void refresh(ScreenContext& context, View& view) const;
    ServiceState state_;
};

}  // namespace qz::screens::kalkulation
