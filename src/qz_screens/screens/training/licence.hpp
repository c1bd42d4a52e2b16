// The licence dialog (64): the conditions on which the league grants the active club its licence
// for the next season (sums of money, a count, plain requirements), and, when there are
// conditions, the league's current forecast or, late in the season, its verdict. The conditions
// live in the club's Team record; the screen only reads them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::licence {

inline constexpr std::uint16_t kDialog = 64;
inline constexpr std::uint16_t kCaption = 9924;
inline constexpr std::uint16_t kLines = 1637;
inline constexpr std::uint16_t kVerdict = 1636;
inline constexpr std::uint16_t kCloseButton = 1638;
inline constexpr Rgb kVerdictColour{255, 255, 220};

// Dialog 64: the caption control with the dialog's title at the front.
void patch_dialog(rch::DialogMap& dialogs);

// The classic text with its first "%s" and then its first "%d" replaced by the value.
std::string licence_line(const Game& game, std::uint16_t text, std::string_view value);

// The condition lines of the club, in their order; none when it has no conditions.
std::vector<std::string> condition_lines(const Game& game, const Team& team);

// The verdict of the conditions: the final one after the 83rd half-week, else the forecast of
// the club's percentage and its shortfall.
std::string verdict_text(const Game& game, const World& world, const Team& team);

class LicenceScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

}  // namespace qz::screens::licence
