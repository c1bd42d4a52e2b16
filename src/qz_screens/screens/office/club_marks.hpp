// The special dialog (386): the club's two switches and the players' marks.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "qz_core/players/player_view.hpp"
#include "qz_files/rch.hpp"

namespace qz {
class Game;
}

namespace qz::screens::special {

// Dialog 386: caption control 9922.
void patch_dialog(rch::DialogMap& dialogs);

// One row per squad entry: first name and surname, the position's text and the strength,
// tab-separated (the rows of the lists 5336 and 5337).
std::vector<std::string> squad_rows(const Game& game, std::span<const SquadEntry> squad);

}  // namespace qz::screens::special
