// The popularity page (dialog 26): four values of the human manager from 0 to 100 — two of his
// own, one from his abilities and one from his squad — each with a grade, and two comments on his
// club's season and honours.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::honours::beliebtheit {

inline constexpr std::uint16_t kCaptionId = 9947;
inline constexpr std::uint16_t kCloseButton = 1319;
inline constexpr std::uint16_t kSeasonComment = 1327;
inline constexpr std::uint16_t kHonoursComment = 1328;

// 0 for 96 and more down to 8 below 20.
int grade(int value);
// What the manager's abilities at his level and his byte 296 make of him.
int ability_value(const Manager& manager);
// What the squad's players make of the manager; 0 for an empty squad.
int squad_value(const World& world, std::span<const std::uint16_t> squad);
// The comment on the club's honours (Team byte 268).
std::uint16_t honours_comment(std::uint8_t honours);
// The comment on the club's season.
std::uint16_t season_comment(const World& world, std::span<const std::uint8_t> target_table, const Team& club);

// Dialog 26: inserts the empty caption 9947 at the front.
void patch_dialog(rch::DialogMap& dialogs);

class PopularityScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

}  // namespace qz::screens::honours::beliebtheit
