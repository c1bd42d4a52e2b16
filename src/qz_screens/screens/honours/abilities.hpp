// The abilities page (dialog 378): the human manager's level and the seven ability values that
// belong to it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "qz_screens/host/screen.hpp"

namespace qz::screens::honours::abilities {

inline constexpr std::uint16_t kLevel = 4727;
// The controls of the seven values, in the order of the ability row.
inline constexpr std::array<std::uint16_t, 7> kValues = {4695, 4696, 4697, 4698, 4699, 4700, 5611};

class AbilitiesScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

}  // namespace qz::screens::honours::abilities
