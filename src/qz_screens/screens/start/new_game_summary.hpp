// Dialog 256: the confirmation at the end of the new-game setup. It lists the human managers as
// they were entered; OK answers done (the game starts), Cancel answers cancel.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "qz_screens/host/screen.hpp"

namespace qz::screens::new_game_summary {

inline constexpr std::uint16_t kDialog = 256;
inline constexpr std::uint16_t kList = 3640;

// "1. First Last" for each human of the setup, in setup order.
std::vector<std::string> collect_rows(const NewGameSetup& setup);

class NewGameSummaryScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

}  // namespace qz::screens::new_game_summary
