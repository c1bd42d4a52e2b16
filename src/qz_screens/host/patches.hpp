// The one-time pass over the loaded classic dialogs that lets each screen module edit the
// dialogs it serves (insert captions, move or remove controls) before anything is shown.
#pragma once

#include "qz_screens/host/game.hpp"

namespace qz {

// Applies the dialog patch of every screen module that has one, in registry order. Called once,
// right after `Game::load`.
void patch_dialogs(Game& game);

}  // namespace qz
