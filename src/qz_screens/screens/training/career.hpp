// The career dialog (403): the manager's three career training levels and the two players
// chosen from his squad, kept in his Manager record. The values are read at open and written
// back only on OK.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::training::career {

inline constexpr std::uint16_t kDialog = 403;
inline constexpr std::uint16_t kCaptionId = 9929;
inline constexpr std::array<std::uint16_t, 3> kLevels = {6133, 6134, 6135};
inline constexpr std::array<std::int32_t, 3> kMostLevels = {4, 4, 2};
inline constexpr std::uint16_t kFirstList = 6137;
inline constexpr std::uint16_t kSecondList = 6138;
inline constexpr std::uint16_t kNoChoice = 0xFFFF;

// Dialog 403: caption control.
void patch_dialog(rch::DialogMap& dialogs);

class TrainingCareerScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;

    // The players of each list, row 0 being the empty choice (0).
    const std::array<std::vector<std::uint16_t>, 2>& players() const { return players_; }
    const std::array<std::uint16_t, 2>& choices() const { return choices_; }
    const std::array<std::uint8_t, 3>& levels() const { return levels_; }

private:
    std::array<std::vector<std::uint16_t>, 2> players_;
    std::array<std::uint16_t, 2> choices_{kNoChoice, kNoChoice};
    std::array<std::uint8_t, 3> levels_{};
};

}  // namespace qz::screens::training::career
