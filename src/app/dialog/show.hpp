// Showing a dialog: the 1920 × 1080 stage, the classic layer (the classic picture drawn sharply
// at 2.25 times its size between two black bars) and one click-target node per clickable element
// of each look; and the per-frame redraw of the classic picture and switch of the hotspots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/screen.hpp"
#include "engine/image.hpp"
#include "engine/renderer.hpp"
#include "engine/world.hpp"
#include "qz_screens/classic/canvas.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/targets.hpp"
#include "qz_screens/host/view.hpp"

namespace brenlow_3_1::dialog {

// The classic look's geometry: x' = 240 + 2.25·x, y' = 2.25·y on the stage, every rectangle
// normalised.
class ClassicLookPlacement : public qz::TargetGeometry {
public:
    qz::RectF map_rect(const qz::RectF& rect) const override;
    float scale() const override { return 2.25f; }
    qz::RectF control_rect(const qz::rch::DialogControl& control) const override;
    std::pair<qz::RectF, qz::RectF> halves(const qz::rch::DialogControl& control) const override;
    std::pair<qz::RectF, qz::RectF> arrow_squares(const qz::rch::DialogControl& control) const override;
    qz::RectF bar_item_rect(const qz::rch::DialogControl& control, std::size_t part) const override;
};

// The red-cross picture of the disabled markers, made by the last shown dialog.
struct RedCross {
    engine::Handle<engine::ImageAsset> image;
};

// The click targets that the hotspot nodes of the shown dialog stand for, and the stage they hang
// on. The nodes are made again when the top view's targets change: a drop-down that opens brings
// its rows, a control that is hidden or switched off takes its area back.
struct ShownTargets {
    std::uint16_t dialog = 0;
    engine::Entity stage;
    std::vector<qz::InteractionTarget> targets;  // classic 640 × 480 coordinates
    std::vector<qz::TargetKey> disabled;
    bool stale = false;  // changed while a mouse button was down; made again after its release
};

// Colour of the screen beneath a pop-up when no earlier picture can be read back.
inline constexpr engine::Rgba kEmptyScreen{224, 222, 226, 255};

// Spawns the stage root (bound to `state`) and the 1920 × 1080 stage; returns the stage.
engine::Entity spawn_stage(engine::World& world, const Screen& state);

// Enter step of `Screen::Dialog(n)`.
void show_dialog(engine::SystemContext& cx);
void redraw_classic(engine::SystemContext& cx);
void show_for_look(engine::SystemContext& cx);
// Makes the hotspots of both looks again when the top view's click targets or switched-off
// targets are no longer the ones they were made from. Never while a mouse button is down: the
// press and the release of a click, and a drag, stay with the nodes they began on.
void refresh_hotspots(engine::SystemContext& cx);
// Puts the backdrops made on the task pool in place once they are done, and waits for them as
// soon as the remastered look is to be seen.
void settle_backdrops(engine::SystemContext& cx);

// What the classic renderer draws dialog `dialog_template` on: the dialog's canvas itself, or for
// a pop-up (a template with a frame rectangle) the canvas laid over `beneath` at the frame's
// corner. `beneath` stands in as (224, 222, 226) when it is absent or not a whole picture.
qz::ClassicCanvas base_picture(const qz::rch::DialogTemplate& dialog_template, const qz::ClassicCanvas& canvas,
                               const engine::Image* beneath);

// Draws the classic picture on `base`, spawns the classic layer under `stage` and inserts
// `ClassicPicture`.
void render_classic_layer(engine::World& world, engine::Entity stage, const qz::rch::DialogTemplate& dialog_template,
                          const qz::View& view, qz::ClassicCanvas base, const qz::Game& game);

// The 64 × 64 picture of the disabled marker: two red diagonal strokes.
engine::Image red_cross_picture();

// The hotspot nodes of one look (`look` false: classic, true: remastered) under `stage`, one per
// click target, without their pointer observers. The targets of an open drop-down lie over all
// others. `remastered` and `allowed` are the two flags
// of `Look`.
std::vector<engine::Entity> spawn_hotspot_nodes(engine::World& world, engine::Entity stage,
                                                const qz::rch::DialogTemplate& dialog_template, const qz::View& view,
                                                const qz::TargetGeometry& placement, bool look, bool remastered,
                                                bool allowed, engine::Handle<engine::ImageAsset> red_cross);
// The same with the pointer observers attached to every node but those of switched-off targets:
// such a node takes the pointer from what lies beneath it and does nothing itself.
void spawn_hotspots(engine::World& world, engine::Entity stage, const qz::rch::DialogTemplate& dialog_template,
                    const qz::View& view, const qz::TargetGeometry& placement, bool look, bool remastered,
                    bool allowed, engine::Handle<engine::ImageAsset> red_cross);

// True when the game holds `dialog`, `index` is one of its controls and that control is a bar.
bool is_bar_control(const qz::Game& game, std::uint16_t dialog, std::size_t index);

}  // namespace brenlow_3_1::dialog
