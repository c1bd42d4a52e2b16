// Pieces of the office hub view (dialogs 147 and 429): where dialog 429 draws a line-up place
// on its small pitch, the count line of its occupied places, and which entries the popup menu
// over a player offers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qz_screens/screens/office/hub.hpp"

namespace qz::screens::hub {

// The marker of a pitch point in dialog 429: (trunc(x / 2.8) + 465, y + 30).
std::pair<std::int32_t, std::int32_t> marker_position(std::int16_t x, std::int16_t y);

// Control 5277 of dialog 429: text 4686 for no occupied place, 4687 for one, text 4688 with its
// first "%d" the count for more.
std::string occupied_places_text(const Game& game, std::size_t occupied);

// The popup entries over a player: every kind but `Watch`, and `Talk` only in dialog 147 on a
// day that is not the last of the week (or without a game).
std::vector<std::uint8_t> player_menu_entries(std::uint16_t dialog, const GameState* game);

}  // namespace qz::screens::hub
