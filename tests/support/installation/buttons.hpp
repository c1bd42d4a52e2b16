// The pictures of the demo installation's text buttons: a button whose picture (or hover
// picture) no area draws gets the readable look's captioned picture of its size, so that every
// button a player must find (a search button, a dialog's own OK) shows what it does.
#pragma once

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

// Called once every area has added its dialogs and files.
void button_pictures(GameInstallationPlan& plan);

}  // namespace qz::testkit::installation
