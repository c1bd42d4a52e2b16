// The further relation dialogs of the contacts menu: the list of actions (493) with its
// animation (66), the budget of five categories with two counts (166), and the choice of the
// club's contact person among the named persons of its country (398).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "qz_screens/host/screen.hpp"

namespace qz::screens::contacts {

inline constexpr std::uint16_t kActionsDialog = 493;
inline constexpr std::uint16_t kActionsAnimationDialog = 66;
inline constexpr std::uint16_t kBudgetDialog = 166;
inline constexpr std::uint16_t kContactPersonDialog = 398;
inline constexpr std::uint16_t kActionOptions = 6214;
inline constexpr std::uint16_t kPersonCombo = 6211;
inline constexpr std::uint16_t kFirstCategory = 2314;
inline constexpr std::uint16_t kBudgetCount1 = 2795;
inline constexpr std::uint16_t kBudgetCount2 = 2796;
inline constexpr std::uint16_t kBudgetTotal = 2790;

// Thousands per unit of count 1 and count 2, by category.
inline constexpr std::array<std::array<std::int64_t, 2>, 5> kBudgetPrices = {{{10, 30}, {15, 50}, {20, 80}, {30, 120}, {50, 200}}};

// The one-time action of dialog 493 for the active human: its text (4953 success, 4952 failure,
// 4288 already done or no manager).
std::uint16_t one_time_action(SharedState& state);
// What the animation dialog 66 leaves on the active human's record.
void grant_contacts(SharedState& state);

// The combo items of dialog 398: text 1092 for none, then the names of the 40 persons of the
// country slot (empty for a person without a name).
std::vector<std::string> entry_items(const Game& game, const World& world, std::size_t slot);
// Makes `person` the club's contact person; a different new one costs one draw below 2.
void apply_contact_person(const Game& game, SharedState& state, std::uint16_t person);

class ContactOptionsScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

private:
    bool animation_open_ = false;
};

class ContactAnimationScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

class ContactBudgetScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;

private:
    void refresh(ScreenContext& context, View& view);

    std::uint16_t count1_ = 0;
    std::uint16_t count2_ = 0;
    std::uint8_t category_ = 0;
};

class ContactPersonScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;

private:
    std::vector<std::uint16_t> choices_;
};

}  // namespace qz::screens::contacts
