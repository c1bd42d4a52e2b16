#include "qz_screens/screens/office/hub_view.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qz::screens::hub {

std::pair<std::int32_t, std::int32_t> marker_position(std::int16_t x, std::int16_t y) {
    const double scaled = std::trunc(static_cast<double>(x) / 2.8);
    const double clamped = std::clamp(scaled, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                                      static_cast<double>(std::numeric_limits<std::int32_t>::max()));
    return {static_cast<std::int32_t>(clamped) + 465, static_cast<std::int32_t>(y) + 30};
}

std::string occupied_places_text(const Game& game, std::size_t occupied) {
    if (occupied == 0) return game.text(4686);
    if (occupied == 1) return game.text(4687);
    std::string text = game.text(4688);
    if (const auto at = text.find("%d"); at != std::string::npos) text.replace(at, 2, std::to_string(occupied));
    return text;
}

std::vector<std::uint8_t> player_menu_entries(std::uint16_t dialog, const GameState* game) {
    const bool talk = dialog == 147 && (game == nullptr || game->day % 7 != 6);
    std::vector<std::uint8_t> entries;
    for (HubEntryKind kind : {HubEntryKind::Info, HubEntryKind::Talk, HubEntryKind::Blank, HubEntryKind::Bonus,
                              HubEntryKind::Fine}) {
        if (kind == HubEntryKind::Talk && !talk) continue;
        entries.push_back(static_cast<std::uint8_t>(kind));
    }
    return entries;
}

}  // namespace qz::screens::hub
