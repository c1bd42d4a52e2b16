// The remastered rendition of a classic dialog: a tree of widescreen interface nodes on a
// backdrop, built once when the dialog is shown. The tree's root lies beneath the classic layer,
// which fades away when the remastered look is chosen.
#pragma once

#include <cstdint>

#include "app/dialog/layout.hpp"
#include "app/screen.hpp"
#include "engine/renderer.hpp"
#include "engine/world.hpp"
#include "qz_screens/classic/canvas.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/view.hpp"

namespace brenlow_3_1::remastered {

// Builds the tree of the view's dialog under `stage`: the root, the backdrop picture, the
// decoration and special panels (unless the layout is fixed), then the controls in template
// order. `base` is the picture the classic renderer draws the controls on. Returns the layout.
dialog::layout::Layout build_remastered(engine::World& world, engine::Entity stage,
                                        const qz::rch::DialogTemplate& dialog_template, const qz::View& view,
                                        const qz::ClassicCanvas& base, engine::Handle<engine::ImageAsset> backdrop,
                                        const qz::Game& game, const UiFonts& fonts);

}  // namespace brenlow_3_1::remastered
