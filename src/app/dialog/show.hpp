// Showing a dialog: the 1920 × 1080 stage, the classic layer (the classic picture drawn sharply
// at 2.25 times its size between two black bars) and one click-target node per clickable element
// of each look; and the per-frame redraw of the classic picture and switch of the hotspots.
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/screen.hpp"
#include "engine/world.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/targets.hpp"
#include "qz_screens/host/view.hpp"

namespace brenlow_3_1::dialog {

// The classic look's geometry: x' = 240 + 2.25·x, y' = 2.25·y on the stage.
class ClassicLookPlacement : public qz::TargetGeometry {
public:
    qz::RectF map_rect(const qz::RectF& rect) const override;
    float scale() const override { return 2.25f; }
    qz::RectF control_rect(const qz::rch::DialogControl& control) const override;
    std::pair<qz::RectF, qz::RectF> halves(const qz::rch::DialogControl& control) const override;
    std::pair<qz::RectF, qz::RectF> arrow_squares(const qz::rch::DialogControl& control) const override;
    qz::RectF bar_item_rect(const qz::rch::DialogControl& control, std::size_t part) const override;
};

// Spawns the stage root (bound to `state`) and the 1920 × 1080 stage; returns the stage.
engine::Entity spawn_stage(engine::World& world, const Screen& state);

// Enter step of `Screen::Dialog(n)`.
void show_dialog(engine::SystemContext& cx);
void redraw_classic(engine::SystemContext& cx);
void show_for_look(engine::SystemContext& cx);

// True when the game holds `dialog`, `index` is one of its controls and that control is a bar.
bool is_bar_control(const qz::Game& game, std::uint16_t dialog, std::size_t index);

}  // namespace brenlow_3_1::dialog
