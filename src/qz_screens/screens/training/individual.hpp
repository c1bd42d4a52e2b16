// The individual training dialogs: the squad with every player's individual plan (347) and the
// focus chooser of one player (365). The plans live in the club's overview and are mirrored at
// once into the club's IndividualStore record; the four group switches are the club's training
// byte (Team byte 175).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "qz_core/world/individual_plan.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz {
struct ClubOverview;
}

namespace qz::screens::training::individual {

inline constexpr std::uint16_t kDialog = 347;
inline constexpr std::uint16_t kFocusDialog = 365;
inline constexpr std::uint16_t kCaptionId = 9929;
inline constexpr std::uint16_t kFocusCaptionId = 9953;
inline constexpr std::uint16_t kPopupId = 9952;
inline constexpr std::uint16_t kSquadList = 3298;
inline constexpr std::uint16_t kFirstSwitch = 4782;  // four group switches to 4785
inline constexpr std::uint16_t kCareerButton = 6151;
inline constexpr std::uint16_t kFocusText = 4603;
inline constexpr std::uint16_t kAreaList = 4600;
inline constexpr std::uint16_t kFocusOk = 4601;
inline constexpr std::uint16_t kFocusCancel = 4602;
inline constexpr std::uint64_t kOwnBarButton = 5;
inline constexpr std::uint64_t kNoFocusRow = 100;

// Dialog 347: removes the OK control, inserts the caption 9929, adds the navigation bar and the
// info popup 9952; dialog 365: inserts the caption 9953 with its title. `bar`: the x positions
// of the navigation-bar buttons.
void patch_dialogs(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar);

// The plan a squad row gets when it has none: class 0 for a player out for more than six days
// or with bit 4 of his byte 587, 3 for one not out at all, else 2 (3 without a row); the areas
// and the focus from his ability masks and his training code (byte 811).
::qz::training::IndividualPlan default_plan(const SharedState& state, const ClubOverview& overview, std::size_t row);
// For each squad row in order, the slot of its player or its default plan.
std::vector<::qz::training::IndividualPlan> current_plans(const SharedState& state, const ClubOverview& overview);

class IndividualTrainingScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

    const std::array<std::uint8_t, 4>& switches() const { return switches_; }

private:
    void fill_list(ScreenContext& context, View& view) const;
    void show_switches(ScreenContext& context, View& view) const;
    void apply_group_settings(ScreenContext& context, View& view);

    bool focus_pending_ = false;
    std::uint64_t focus_row_ = 0;
    bool popup_pending_ = false;
    std::uint64_t popup_row_ = 0;
    std::optional<std::uint16_t> child_;
    bool navigated_ = false;
    std::array<std::uint8_t, 4> switches_{};
};

class FocusAreaScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;

private:
    bool chosen_ = false;
    std::uint64_t chosen_area_ = 0;
};

}  // namespace qz::screens::training::individual
