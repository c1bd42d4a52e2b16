// The training settings dialog (391): training days per week (5 or 6), the units of the week
// (at most 15 with five days, 18 with six), their shares among nine training areas (at most 8
// each, together at most the units) and the switch that lets the trainer choose the week's
// program. OK writes them into the club's overview and its Extra record.
#pragma once

#include <array>
#include <cstdint>

#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"
#include "qz_screens/screens/training/training.hpp"

namespace qz::screens::training::settings {

inline constexpr std::uint16_t kDialog = 391;
inline constexpr std::uint16_t kCaptionId = 9924;
inline constexpr std::uint16_t kDaysSpin = 4796;
inline constexpr std::uint16_t kUnitsSpin = 4797;
inline constexpr std::uint16_t kFirstBar = 4786;  // nine bars to 4794
inline constexpr std::uint16_t kDaysText = 4798;
inline constexpr std::uint16_t kUnitsText = 4799;
inline constexpr std::uint16_t kFirstShareText = 4800;  // nine texts to 4808
inline constexpr std::uint16_t kLoadText = 4809;
inline constexpr std::uint16_t kTrainerChooses = 4925;
inline constexpr std::size_t kAreas = 9;
inline constexpr std::uint8_t kMostShare = 8;

// Dialog 391: caption control 9924 with the dialog's title.
void patch_dialog(rch::DialogMap& dialogs);

// The program's units laid into the running week of the active human's club from its first day
// on (`training::apply_to_club`, row 0, day 0).
void apply_to_club(SharedState& state, const BaseData* base, const ProgramUnits& units);

// What the dialog edits.
struct TrainingSettings {
    std::uint16_t days = 0;
    std::uint16_t units = 0;
    std::array<std::uint8_t, kAreas> shares{};
    std::uint8_t extra = 0;  // carried along: the club overview keeps no place for it
    bool trainer_chooses = false;
    bool changed = false;

    friend bool operator==(const TrainingSettings&, const TrainingSettings&) = default;
};

// Days 5 or 6 (5 for anything below 6), units within 0..15 or 0..18, and each share, from the
// first, at most 8 and at most the units the shares before it leave.
TrainingSettings normalised(TrainingSettings settings);
// The load of the week: the shares' sum x 50 / days, 0 without days.
std::uint32_t load_percent(const TrainingSettings& settings);

class TrainingSettingsScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;

    const TrainingSettings& settings() const { return settings_; }

private:
    void show(ScreenContext& context, View& view);
    void show_texts(ScreenContext& context, View& view) const;
    void confirm(ScreenContext& context);

    TrainingSettings settings_;
};

}  // namespace qz::screens::training::settings
