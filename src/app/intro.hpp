// The intro of the window application. The video player comes with the shell's media; until it
// exists the intro counts as one that cannot be played, and the application moves from `Intro`
// to `Starting` at once.
#pragma once

#include "engine/app.hpp"

namespace brenlow_3_1::intro {

// On entering `Intro` runs start_intro.
void plugin(engine::App& app);

// Requests `Starting`: there is no video to show yet.
void start_intro(engine::SystemContext& cx);

}  // namespace brenlow_3_1::intro
