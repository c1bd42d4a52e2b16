// Dialog 374 of the new-game setup: the abilities of the manager being set up. Seven ability
// values and a strength are spread over the skill points that his level gives; the dialog can be
// confirmed only when the abilities use exactly those points.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "qz_screens/host/screen.hpp"

namespace qz::screens::start::setup::trainer {

inline constexpr std::uint16_t kTrainerDialog = 374;

// The seven ability texts and spin boxes, then those of the strength.
inline constexpr std::array<std::uint16_t, 8> kValueTexts{4695, 4696, 4697, 4698, 4699, 4700, 5611, 6205};
inline constexpr std::array<std::uint16_t, 8> kValueSpins{4702, 4703, 4704, 4705, 4706, 4707, 6033, 6206};
inline constexpr std::uint16_t kSkillPointsText = 4692;
inline constexpr std::uint16_t kPointsMessage = 4701;

// The highest strength that a level allows.
std::int32_t max_strength(std::int32_t level);
// The message on the ability sum's difference to the skill points.
std::uint16_t points_message_text(std::int32_t difference);

void open(ScreenContext& context, View& view);
void refresh(ScreenContext& context, View& view);
Transition on_event(ScreenContext& context, View& view, const UiEvent& event);

class TrainerScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

}  // namespace qz::screens::start::setup::trainer
