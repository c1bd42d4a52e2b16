// The shared vocabulary of the remastered look: its node markers, its palette, and the small
// builders of absolutely placed nodes (gradients, shadows, corners, pictures) that the parts of
// the remastered tree are made of. Every node is placed on the 1920 × 1080 canvas and lets the
// pointer through: clicks go to the hotspots laid over it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "app/dialog/layout.hpp"
#include "app/screen.hpp"
#include "engine/color.hpp"
#include "engine/image.hpp"
#include "engine/renderer.hpp"
#include "engine/ui/node.hpp"
#include "engine/world.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/view.hpp"

namespace brenlow_3_1::remastered {

// The root node of the remastered tree of one dialog.
struct Root {};

// A text of the dialog (label, title, header) with its own colour, which the hover colour gives
// way to again.
struct StaticText {
    std::uint64_t control = 0;
    engine::Color colour;
};

// The pictures a tree made and added to the renderer's images; let go when the next dialog is
// shown. A resource.
struct TreePictures {
    std::vector<engine::Handle<engine::ImageAsset>> images;
};

// Enlarged pictures of the special panels' graphics (whose source never changes), kept between
// dialogs with their size before enlarging: the calendar dialogs come back every week and the
// office every turn. A resource.
struct KeptPanelPictures {
    struct Entry {
        qz::Picture picture;
        engine::Handle<engine::ImageAsset> image;
        std::uint32_t width = 0, height = 0;
        std::uint64_t used = 0;
    };
    std::vector<Entry> entries;
    std::uint64_t clock = 0;
};

// ---- palette (sRGB) ----
constexpr engine::Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b, float a = 1.0f) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, a};
}
constexpr engine::Color with_alpha(engine::Color c, float a) { return {c.r, c.g, c.b, a}; }
// The two thin lines across the top of a dialog's canvas (a thick one and a thin one under it):
// from this canvas y to the next.
inline constexpr float kTopLinesTop = 47.25f;
inline constexpr float kTopLinesBottom = 54.0f;

inline constexpr engine::Color kInk = rgb(0x1F, 0x1F, 0x24);
inline constexpr engine::Color kGreyInk = rgb(0x55, 0x55, 0x5D);
inline constexpr engine::Color kSlate = rgb(0x5A, 0x5A, 0x62);
inline constexpr engine::Color kPaleGold = rgb(0xFF, 0xE3, 0x8A);
inline constexpr engine::Color kGold = rgb(0xF2, 0xBE, 0x22);
inline constexpr engine::Color kAmber = rgb(0xE3, 0x9B, 0x12);
inline constexpr engine::Color kOrange = rgb(0xE8, 0x80, 0x10);
inline constexpr engine::Color kDeepOrange = rgb(0xD3, 0x54, 0x00);
inline constexpr engine::Color kCopper = rgb(0xB4, 0x50, 0x00);
inline constexpr engine::Color kCardWhite = rgb(0xFF, 0xFF, 0xFF, 0.74f);
inline constexpr engine::Color kBlack = {0.0f, 0.0f, 0.0f, 1.0f};

// Gradient directions: radians clockwise from "towards the top".
inline constexpr float kLeftToRight = 1.5707964f;
inline constexpr float kTopToBottom = 3.1415927f;

struct BarPictures;

// What the builders of one dialog's tree work with.
struct Build {
    Build(engine::World& world, engine::Entity root, const qz::rch::DialogTemplate& dialog_template,
          const qz::View& view, const dialog::layout::Layout& layout, const qz::Game& game, const UiFonts& fonts);

    engine::World& world;
    engine::Entity root;
    const qz::rch::DialogTemplate& dialog_template;
    const qz::View& view;
    const dialog::layout::Layout& layout;
    const qz::Game& game;
    const UiFonts& fonts;
    // Per control: a group's header, a spin box's label (looked up once, not per text).
    std::vector<bool> headers;
    std::vector<bool> spin_labels;
    // Per control: its spin pair when it is the spin box of one.
    std::vector<const dialog::layout::SpinParts*> spin_parts;
    // Row and cell nodes the lists have made so far.
    std::size_t list_nodes = 0;
    // The pictures the bars' cells are cut from, loaded by the first bar.
    std::shared_ptr<BarPictures> bar_pictures;
};

// A node at the canvas rectangle (left, top, width, height) under `parent`, not pickable.
engine::Entity spawn_box(engine::World& world, engine::Entity parent, float left, float top, float width, float height);
// The same for a rectangle (x0, y0, x1, y1).
engine::Entity spawn_rect(engine::World& world, engine::Entity parent, const qz::RectF& rect);

// A linear gradient over the node with stops (position in percent, colour), every hint 0.5.
struct Stop {
    float position;
    engine::Color colour;
};
engine::ui::BackgroundGradient gradient(float angle, std::initializer_list<Stop> stops);
// A shadow beneath the node, moved down by `y`.
engine::ui::BoxShadow shadow(engine::Color colour, float y, float blur);

// The picture as an image of the renderer (linear sampler, clamped), enlarged four times with
// Scale2x applied twice when `enlarge` is set; kept in `TreePictures`.
engine::Handle<engine::ImageAsset> add_picture(engine::World& world, engine::Image picture, bool enlarge);

// A classic rectangle on the canvas: x · scale + offset, y · 2.25, normalised.
qz::RectF map_classic(const dialog::layout::Layout& layout, const qz::rch::Rect& rect);

}  // namespace brenlow_3_1::remastered
