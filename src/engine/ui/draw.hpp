// Drawing the UI: every shown node of the `UiFrame` becomes a few primitives (its shadow, its
// background colour, its gradients, its picture, its border, its text's glyphs), each a rounded
// box shaded by one shader: a signed distance to the box gives the antialiased edge, the ring
// between the box and the box inset by the border widths gives the border; a shadow is the box
// convolved with a Gaussian (closed form across, a few rows summed down). Primitives go to the
// GPU in one buffer per frame and are drawn in batches that change only with the picture; a node
// with a custom material is drawn by the renderer between two batches.
//
// The drawn UI is kept in a layer (a texture of the window's size) and put over the frame as one
// quad. Each frame still builds its primitives and compares them with those the layer holds,
// node by node (with the pictures' revisions and the custom materials' shaders, tints and
// pictures): a frame that changed nothing draws no primitive, and a changed node has the layer
// drawn again only over its old and new area.
#pragma once

#include <memory>
#include <string>

#include "engine/renderer.hpp"
#include "engine/world.hpp"

namespace engine::ui {

class UiRenderer {
public:
    // Needs the window's GL context current on the calling thread; empty with `error` set when
    // the shader cannot be built.
    static std::unique_ptr<UiRenderer> create(std::string& error);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Draws the world's `UiFrame` over what the renderer has drawn so far this frame (between
    // Renderer::begin_frame and end_frame). `view` is the window's logical size, `pixels_per_unit`
    // its scale factor; custom materials are drawn through `camera`, which must be the one the
    // renderer's frame began with.
    void draw(World& world, Renderer& renderer, const RenderAssets& assets, Vec2 view, float pixels_per_unit,
              const Camera2d& camera = {});
    // Builds this frame's primitives and compares them with what the layer holds, ahead of
    // `draw` with the same arguments (which then uses them) in a frame `frame_size` pixels
    // large. True when drawing would change the window's picture: something changed, or there
    // is no layer yet (or none at that size). A frame for which it is false may be left undrawn.
    bool prepare(World& world, const RenderAssets& assets, Vec2 view, float pixels_per_unit, PixelSize frame_size,
                 const Camera2d& camera = {});

    // Primitives of the last draw, and batches (draw calls) of the last that drew any, for the
    // benchmark's report.
    std::size_t last_primitives() const;
    std::size_t last_batches() const;
    // Pixels of the UI's layer drawn again by the last draw: 0 when nothing changed (the layer
    // kept from before was only put over the frame).
    long long last_redrawn_pixels() const;

private:
    struct Gpu;
    UiRenderer();
    std::unique_ptr<Gpu> gpu_;
};

}  // namespace engine::ui
