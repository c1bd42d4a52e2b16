// The step buttons of lists, spin boxes and sliders: round buttons with a minus, a plus or a
// chevron, whose fill, border and glyph turn golden and orange under the pointer.
#include <algorithm>
#include <array>
#include <cmath>

#include "app/look.hpp"
#include "app/remastered/widgets.hpp"

namespace brenlow_3_1::remastered {
namespace {

namespace ui = engine::ui;

// Also subtracted when the bars of the plus are placed, so border and glyph stay in step.
constexpr float kButtonBorder = 2.0f;

// A point in the 64 by 64 chevron picture, with y growing downwards.
struct StepPoint {
    double x, y;
};
// Two strokes, one from a and one from b, that meet at the apex.
struct ChevronLines {
    StepPoint a, b, apex;
};

// The apex is the tip: for Up it lies at y 20, above the ends at y 42. The default case draws
// Right.
ChevronLines chevron_lines(StepGlyph glyph) {
    switch (glyph) {
        case StepGlyph::Up: return {{10, 42}, {54, 42}, {32, 20}};
        case StepGlyph::Down: return {{54, 22}, {10, 22}, {32, 44}};
        case StepGlyph::Left: return {{42, 54}, {42, 10}, {20, 32}};
        default: return {{22, 10}, {22, 54}, {44, 32}};
    }
}

// Distance from p to the stretch between a and b, not to the endless line. The clamp holds the
// nearest point between the ends: for a at (0, 0), b at (10, 0) and p at (13, 4), t is 1.3, cut to
// 1, and the distance is 5. If both ends coincide, t is 0 and the division is skipped.
double step_segment_distance(StepPoint p, StepPoint a, StepPoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    const double t = length > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0) : 0.0;
    const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

// The numbers index both the kept handles in Chevrons and the array in chevron_image, whose order
// must match them.
std::size_t chevron_slot(StepGlyph glyph) {
    switch (glyph) {
        case StepGlyph::Up: return 0;
        case StepGlyph::Down: return 1;
        case StepGlyph::Left: return 2;
        default: return 3;
    }
}

// The chevron's image, made on first use and kept for every later dialog.
ImageHandle chevron_handle(engine::World& world, StepGlyph glyph) {
    if (!world.has_resource<Chevrons>()) world.insert_resource(Chevrons{});
    const std::size_t slot = chevron_slot(glyph);
    auto& assets = engine::render_assets(world);
    ImageHandle& kept = world.resource_mut<Chevrons>()->images[slot];
    // Asking the assets, rather than testing the handle, covers both the first use and an image
    // that has since been removed from them.
    if (!assets.images.contains(kept)) kept = assets.images.add(engine::make_image(chevron_image(glyph), look::kLinearClamp));
    return kept;
}

// Adds one piece of a glyph to a button. PushMark is how ease_push_buttons_by finds the pieces to
// recolour, and ignoring the pointer leaves the hover to the button beneath. The left and top
// values count only when absolute is set; otherwise the button's centring places the piece.
engine::Entity step_mark(engine::World& world, engine::Entity button, float left, float top, float width, float height,
                         bool absolute) {
    ui::Node node;
    if (absolute) {
        node.position = ui::Position::Absolute;
        node.left = ui::Val::px(left);
        node.top = ui::Val::px(top);
    }
    node.width = ui::Val::px(width);
    node.height = ui::Val::px(height);
    const engine::Entity e = world.spawn();
    world.insert(e, node);
    world.insert(e, ui::Pickable::ignore());
    world.insert(e, PushMark{});
    world.set_parent(e, button);
    return e;
}

// The chevron of one glyph, drawn from its two strokes with a soft edge.
engine::Image draw_chevron(StepGlyph glyph) {
    const ChevronLines lines = chevron_lines(glyph);
    engine::Image picture = engine::Image::filled(64, 64, engine::Rgba{255, 255, 255, 0});
    for (std::uint32_t y = 0; y < 64; ++y) {
        for (std::uint32_t x = 0; x < 64; ++x) {
            // Measured from the middle of the pixel, so that the strokes come out even on both
            // sides.
            const StepPoint p{x + 0.5, y + 0.5};
            const double d =
                std::min(step_segment_distance(p, lines.a, lines.apex), step_segment_distance(p, lines.b, lines.apex));
            // Up to 3 pixels from a stroke the chevron is solid, at 4 it is gone, and between them
            // it fades: a distance of 3.5 gives an alpha of 127. The nearer stroke counts, so the
            // overlap at the apex is no denser.
            const auto alpha = static_cast<std::uint8_t>(std::floor(255.0 * std::clamp(4.0 - d, 0.0, 1.0)));
            // Only the alpha byte is written. The colour stays white, which lets the image's tint
            // set the glyph's colour.
            picture.pixels[(std::size_t{y} * 64 + x) * 4 + 3] = alpha;
        }
    }
    return picture;
}

}  // namespace

// Drawn once per process: every dialog with a list or a slider asks for them again, and each
// drawing costs thousands of distance computations.
engine::Image chevron_image(StepGlyph glyph) {
    // The order is that of chevron_slot. The caller receives a copy, and these four stay
    // untouched.
    static const std::array<engine::Image, 4> drawn{draw_chevron(StepGlyph::Up), draw_chevron(StepGlyph::Down),
                                                     draw_chevron(StepGlyph::Left), draw_chevron(StepGlyph::Right)};
    return drawn[chevron_slot(glyph)];
}

// Mixes fill, border and glyph colour from one hover value, 0 at rest and 1 fully hovered, so the
// three change together.
PushColours push_colours(float hover) {
    return {mix(kCardWhite, kHoverFill, hover), mix(with_alpha(kRestingBorder, 0.4f), kDeepOrange, hover),
            mix(kInk, kDeepOrange, hover)};
}

// Centres a circle in the rect with the shorter side as its diameter: a rect 40 wide and 30 high
// gives a button of 30 with 5 free on the left and right. Returns the button, which carries the
// key that hovering is tested against.
engine::Entity spawn_scroll_part(engine::World& world, engine::Entity parent, const qz::TargetKey& key,
                                 const qz::RectF& rect, StepGlyph glyph) {
    const float side = std::min(rect[2] - rect[0], rect[3] - rect[1]);
    const float cx = (rect[0] + rect[2]) / 2.0f, cy = (rect[1] + rect[3]) / 2.0f;
    const engine::Entity button = spawn_box(world, parent, cx - side / 2.0f, cy - side / 2.0f, side, side);
    auto* node = world.get<ui::Node>(button);
    node->border = ui::Edges::all(kButtonBorder);
    // This centring places the minus and the chevrons; the plus sets its own positions, because
    // its two bars must overlap instead of lying side by side.
    node->align_items = ui::Align::Center;
    node->justify_content = ui::Justify::Center;
    const PushColours resting = push_colours(0.0f);
    world.insert(button, ui::CornerRadius::pill());
    world.insert(button, ui::BackgroundColor{resting.fill});
    world.insert(button, ui::BorderColor{resting.border});
    world.insert(button, shadow(with_alpha(kBlack, 0.12f), 2.0f, 6.0f));

    const float g = 0.42f * side;
    // Bars are a fourteenth of the side thick but at least 2 pixels: a side of 42 gives 3, a side
    // of 20 would give 1.4 and is raised to 2.
    const float t = std::max(side / 14.0f, 2.0f);
    switch (glyph) {
        case StepGlyph::Minus:
            world.insert(step_mark(world, button, 0, 0, g, t, false), ui::BackgroundColor{resting.mark});
            break;
        case StepGlyph::Plus: {
            // Both bars centred in the padding box, inside the border.
            const float inner = side - 2.0f * kButtonBorder;
            // For a side of 42 the inner width is 38, the length 17.64 and the thickness 3, so
            // this bar starts at 10.18 from the left and 17.5 from the top. The second bar swaps
            // the two.
            world.insert(step_mark(world, button, (inner - g) / 2.0f, (inner - t) / 2.0f, g, t, true),
                         ui::BackgroundColor{resting.mark});
            world.insert(step_mark(world, button, (inner - t) / 2.0f, (inner - g) / 2.0f, t, g, true),
                         ui::BackgroundColor{resting.mark});
            break;
        }
        default:
            world.insert(step_mark(world, button, 0, 0, g, g, false), ui::UiImage{chevron_handle(world, glyph), resting.mark});
            break;
    }
    // Hover starts at 0 to agree with the resting colours set above; the easing writes colours
    // only when this value changes.
    world.insert(button, Push{key, 0.0f});
    return button;
}

// Moves each button's hover value and, if it changed, recolours the button and its marks. Buttons
// at rest cost no component writes.
void ease_push_buttons_by(engine::World& world, const qz::View& view, float factor) {
    for (const engine::Entity e : world.with<Push>()) {
        if (world.has<PushMark>(e)) continue;
        Push& push = *world.get<Push>(e);
        const float next = ease(push.hover, hovered(view, push.key) ? 1.0f : 0.0f, factor);
        if (next == push.hover) continue;
        push.hover = next;
        const PushColours colours = push_colours(next);
        if (auto* fill = world.get<ui::BackgroundColor>(e)) fill->color = colours.fill;
        if (auto* border = world.get<ui::BorderColor>(e)) border->color = colours.border;
        for (const engine::Entity child : world.children(e)) {
            if (!world.has<PushMark>(child)) continue;
            // A chevron is an image and takes the colour as its tint; the bars of minus and plus
            // have no image and take it as their background.
            if (auto* image = world.get<ui::UiImage>(child)) image->tint = colours.mark;
            else if (auto* bar = world.get<ui::BackgroundColor>(child)) bar->color = colours.mark;
        }
    }
}

}  // namespace brenlow_3_1::remastered
