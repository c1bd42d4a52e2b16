// The manager's office (dialogs 483 and 504, two layouts of one overlay drawn over the screen
// below): the manager's name, club and date, the club's next fixture and crest, one button per
// office destination of the navigation bar and a continue button that ends the turn. The screen
// keeps no state of its own.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "qz_core/world/club_overview.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::office {

inline constexpr std::uint16_t kCrestId = 9910;
inline constexpr std::uint16_t kCrestAnchor = 6130;
inline constexpr std::uint16_t kContinue = 6131;
inline constexpr std::uint16_t kManagerLine = 6353;
inline constexpr std::uint16_t kFixtureLine = 6354;

// The office buttons and the navigation-bar entry each stands for.
inline constexpr std::array<std::pair<std::uint16_t, std::uint8_t>, 18> kButtons = {{
    {6116, 0}, {6117, 1}, {6124, 2}, {6127, 3}, {6128, 4}, {6129, 5}, {6118, 6}, {6123, 7}, {6126, 8},
    {6125, 9}, {6120, 10}, {5777, 11}, {6130, 12}, {6122, 13}, {6115, 14}, {6315, 15}, {6119, 16}, {6121, 17},
}};

// Dialogs 483 and 504: a 32 x 32 crest picture 9910 appended on control 6130, at (11, 27) from
// its corner in 483 and (9, 22) in 504. A dialog without 6130 stays as it is.
void patch_dialogs(rch::DialogMap& dialogs);

// One side of the next fixture: with a level, text 4242 (home) or 4243 (away) with "%s" the
// club's name and "%d" the level; with level 0, text 3664 (home) or 3665 (away) with the name
// alone. A name that holds "%d" or "%s" itself is written as it stands. The office menu (501)
// builds its fixture line with it too.
std::string fixture_side_text(const Game& game, std::string_view club, bool home, int level);
// The same side with its place, text 4242 or 4243 even for a place of 0 (the tactics page's
// match line once the own club is placed).
std::string placed_side_text(const Game& game, std::string_view club, bool home, int place);

// The next fixture of the current human's club, as 6354 shows it: "{own side} - {opponent's
// side}", the club's name alone without a fixture, empty without a club or base data. Also the
// opponent, for the callers that show more of it.
struct FixtureLine {
    std::string text;
    std::optional<ClubKey> opponent;
};
FixtureLine fixture_line(const Game& game, const SharedState& state);

class OfficeScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;
};

}  // namespace qz::screens::office
