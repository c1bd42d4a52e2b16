// The decoration of a dialog whose layout is not fixed, drawn from its structure: two thin lines
// at the top of the canvas, a golden band behind the title, a band for each group, stripes behind
// the buttons, and the fixed panels of the office and the calendar dialogs.
#include <algorithm>
#include <cmath>
#include <optional>

#include "app/look.hpp"
#include "app/look_pictures.hpp"
#include "app/remastered/parts.hpp"
#include "engine/log.hpp"
#include "qz_screens/classic/skin.hpp"
#include "qz_screens/controls/controls.hpp"
#include "qz_screens/host/shown_graphic.hpp"
#include "qz_screens/screens/office/calendar.hpp"

namespace brenlow_3_1::remastered {
namespace {

namespace ui = engine::ui;
using Kind = qz::rch::ControlKind::Id;
using dialog::layout::kCanvasWidth;
using dialog::layout::kRowScale;

auto decoration_log() { return engine::logger("brenlow_3_1::dialog::remastered"); }

// A calendar dialog shows seven different pictures of this kind. The limit must not fall below
// that, or building one dialog would remove images it has just placed.
constexpr std::size_t kKeptPanelPictures = 8;

// The size is that of the picture before enlargement; special_panel needs only its proportions.
struct Shown {
    engine::Handle<engine::ImageAsset> image;
    std::uint32_t width = 0, height = 0;
};

using engine::render_assets;

// The picture of a panel enlarged, or none (with the warning) when it cannot be drawn.
std::optional<Shown> panel_picture(Build& build, const qz::Picture& picture) {
    // Only pictures taken from a graphic are kept for later dialogs. Others are drawn anew for
    // each tree.
    const bool keepable = std::holds_alternative<qz::source::Graphic>(picture.source);
    engine::World& world = build.world;
    if (keepable) {
        if (!world.has_resource<KeptPanelPictures>()) world.insert_resource(KeptPanelPictures{});
        auto& kept = *world.resource_mut<KeptPanelPictures>();
        // The clock advances with each lookup, so the entry with the smallest used value is the
        // one unused for longest.
        ++kept.clock;
        const auto& assets = render_assets(world);
        for (auto& e : kept.entries) {
            // An entry counts only while its image still exists; if the image has been removed,
            // the picture is drawn again below.
            if (e.picture == picture && assets.images.contains(e.image)) {
                e.used = kept.clock;
                return Shown{e.image, e.width, e.height};
            }
        }
    }
    auto drawn = qz::controls::render_picture(picture, build.game);
    if (!drawn) {
        // The result is none whether or not a warning is written, and the panel is then left out.
        if (qz::pictures::first_failure(build.game, picture.source)) {
            decoration_log()->warn("{}: {}", qz::classic::describe(picture), drawn.error().message);
        }
        return std::nullopt;
    }
    const std::uint32_t w = drawn->width, h = drawn->height;
    engine::Image image{w, h, std::move(drawn->pixels)};
    // This way the picture is noted in TreePictures and belongs to the tree. Kept pictures are not
    // entered there, since they are meant to serve later dialogs too.
    if (!keepable) return Shown{add_picture(world, std::move(image), true), w, h};

    auto& kept = *world.resource_mut<KeptPanelPictures>();
    auto& assets = render_assets(world);
    // Entries whose image is gone are dropped first, so that they do not cost a living picture its
    // place.
    std::erase_if(kept.entries, [&](const KeptPanelPictures::Entry& e) { return !assets.images.contains(e.image); });
    // With eight entries left, the one used longest ago loses both its image and its entry before
    // the ninth is added.
    if (kept.entries.size() >= kKeptPanelPictures) {
        const auto oldest = std::min_element(kept.entries.begin(), kept.entries.end(),
                                             [](const auto& a, const auto& b) { return a.used < b.used; });
        assets.images.remove(oldest->image);
        kept.entries.erase(oldest);
    }
    const auto handle = assets.images.add(engine::make_image(look::scale2x(look::scale2x(image)), look::kLinearClamp));
    // The original size is stored with the enlarged image, so a later hit returns the same Shown
    // as this first call.
    kept.entries.push_back({picture, handle, w, h, kept.clock});
    return Shown{handle, w, h};
}

// The thin line starts where the thick one ends, 4.5 below the top, and fills the rest down to
// kTopLinesBottom.
void top_lines(Build& b) {
    const engine::Entity thick = spawn_box(b.world, b.root, 0.0f, kTopLinesTop, kCanvasWidth, 4.5f);
    b.world.insert(thick, gradient(kLeftToRight, {{0, kCopper}, {50, kOrange}, {100, kCopper}}));
    const engine::Entity thin =
        spawn_box(b.world, b.root, 0.0f, kTopLinesTop + 4.5f, kCanvasWidth, kTopLinesBottom - kTopLinesTop - 4.5f);
    b.world.insert(thin, gradient(kLeftToRight, {{0, with_alpha(kPaleGold, 0.7f)}, {100, with_alpha(kPaleGold, 0.7f)}}));
}

// The band's height and vertical place are fixed; only its left end follows the title. A dialog
// without a title, or whose title begins above row 21 of the template, gets no band.
void title_band(Build& b) {
    if (!b.layout.title) return;
    const auto& t = b.dialog_template.controls[*b.layout.title];
    if (!(t.rect.top >= 21.0f)) return;
    // Both edges are mapped and the smaller taken, so a rectangle with left and right exchanged
    // gives the same result.
    const float x = std::min(dialog::layout::map_x(b.layout, t, t.rect.left), dialog::layout::map_x(b.layout, t, t.rect.right));
    // The band starts 260 left of the title but not off the canvas: a title at 700 gives 440, one
    // at 200 gives 0.
    const float a = std::max(x - 260.0f, 0.0f);
    const float span = kCanvasWidth - a;
    // The shadow starts 30 percent along the band, past the stop at 17 percent where the band has
    // become opaque; further left it would show through.
    const float shade_left = a + 0.3f * span;
    const engine::Entity shade = spawn_box(b.world, b.root, shade_left, 81.0f, kCanvasWidth - shade_left, 54.0f);
    b.world.insert(shade, shadow(with_alpha(kBlack, 0.2f), 5.0f, 11.0f));
    const engine::Entity band = spawn_box(b.world, b.root, a, 81.0f, span, 54.0f);
    b.world.insert(band, gradient(kLeftToRight, {{0, with_alpha(kPaleGold, 0.0f)}, {17, kPaleGold}, {40, kGold}, {100, kAmber}}));
    const float tab_left = a + 0.72f * span;
    // The tab covers the last 28 percent of the band's span and ends at 81, exactly where the band
    // begins.
    const engine::Entity tab = spawn_box(b.world, b.root, tab_left, 69.75f, kCanvasWidth - tab_left, 11.25f);
    b.world.insert(tab, ui::CornerRadius{7.0f, 0.0f, 0.0f, 7.0f});
    b.world.insert(tab, gradient(kLeftToRight, {{0, kGold}, {100, kAmber}}));
}

// The pieces of a group fit together without gaps: the line from y0 - 9 to y0 - 5, the band from
// there to y1 + 3, and the strip right below it.
void group_bands(Build& b) {
    const auto& L = b.layout;
    for (const auto& g : L.groups) {
        const auto& h = b.dialog_template.controls[g.control].rect;
        // Taking the smaller and larger edge copes with a header whose top and bottom are
        // exchanged.
        const float y0 = std::min(h.top, h.bottom) * kRowScale, y1 = std::max(h.top, h.bottom) * kRowScale;
        const float X = g.x * L.x_scale + L.x_offset - 34.0f;
        // The band runs 80 past the layout's right edge, but stops at the edge of the canvas.
        const float W = std::min(L.right + 80.0f, kCanvasWidth) - X;
        // Starting 40 further left and being 40 wider, the line ends at the same right edge as the
        // band.
        const engine::Entity line = spawn_box(b.world, b.root, X - 40.0f, y0 - 9.0f, W + 40.0f, 4.0f);
        b.world.insert(line, gradient(kLeftToRight, {{0, kAmber}, {55, kGold}, {100, with_alpha(kGold, 0.0f)}}));
        const engine::Entity strip = spawn_box(b.world, b.root, X, y1 + 3.0f, 0.6f * W, 6.0f);
        b.world.insert(strip, gradient(kLeftToRight, {{0, with_alpha(kBlack, 0.2f)}, {100, with_alpha(kBlack, 0.0f)}}));
        const engine::Entity band = spawn_box(b.world, b.root, X, y0 - 5.0f, W, (y1 - y0) + 8.0f);
        b.world.insert(band, gradient(kLeftToRight, {{0, kGold}, {45, kPaleGold}, {100, with_alpha(kPaleGold, 0.0f)}}));
        const float reach = g.bottom * kRowScale + 10.0f;
        // The side bar appears only if the group reaches more than 23 below its header; a shorter
        // group would leave just a stub.
        if (reach > y1 + 23.0f) {
            // The height is chosen so that the bar ends exactly at reach: with y0 = 100 and reach
            // = 300 it starts at 91 and is 209 high.
            const engine::Entity bar = spawn_box(b.world, b.root, X - 20.0f, y0 - 9.0f, 7.0f, reach - (y0 - 5.0f) + 4.0f);
            b.world.insert(bar, gradient(kTopToBottom, {{0, kAmber}, {25, kGold}, {100, with_alpha(kGold, 0.0f)}}));
        }
    }
}

// Finds the leftmost edge of the plain buttons, hidden ones included, and draws six stripes from
// 140 left of it to the right edge of the canvas. Without such a button there are none.
void button_stripes(Build& b) {
    std::optional<float> d;
    for (const auto& c : b.dialog_template.controls) {
        if (c.kind.id() != Kind::Button) continue;
        for (const float x : {c.rect.left, c.rect.right}) {
            // Positions are measured from the right edge: a template x of 640 falls on the edge of
            // the canvas, and smaller values lie to its left, scaled like the rows.
            const float at = kCanvasWidth - (640.0f - x) * kRowScale;
            if (!d || at < *d) d = at;
        }
    }
    if (!d) return;
    for (int j = 0; j < 6; ++j) {
        const float left = *d - 140.0f;
        const engine::Entity stripe =
            spawn_box(b.world, b.root, left, (448.0f + 5.0f * static_cast<float>(j)) * kRowScale, kCanvasWidth - left, 5.85f);
        b.world.insert(stripe, ui::CornerRadius::pill());
        b.world.insert(stripe, gradient(kLeftToRight, {{0, with_alpha(kOrange, 0.0f)}, {30, with_alpha(kOrange, 0.85f)}, {100, kAmber}}));
    }
}

void special_panel(Build& b, const SpecialRect& panel) {
    if (const auto* card = std::get_if<special::Card>(&panel)) {
        const engine::Entity e = spawn_rect(b.world, b.root, map_classic(b.layout, card->rect));
        b.world.get<ui::Node>(e)->border = ui::Edges::all(1.0f);
        b.world.insert(e, ui::BackgroundColor{kCardWhite});
        b.world.insert(e, ui::BorderColor{with_alpha(kSlate, 0.22f)});
        b.world.insert(e, ui::CornerRadius::all(14.0f));
        b.world.insert(e, shadow(with_alpha(kBlack, 0.13f), 4.0f, 16.0f));
        return;
    }
    if (const auto* band = std::get_if<special::Band>(&panel)) {
        const engine::Entity e = spawn_rect(b.world, b.root, map_classic(b.layout, band->rect));
        b.world.insert(e, ui::CornerRadius::all(10.0f));
        b.world.insert(e, gradient(kLeftToRight, {{0, kAmber}, {40, kGold}, {100, with_alpha(kPaleGold, 0.6f)}}));
        return;
    }
    // This get throws for a panel of another type, so a new type of panel needs its own branch
    // above.
    const auto& p = std::get<special::Picture>(panel);
    const auto shown = panel_picture(b, p.picture);
    if (!shown) return;
    qz::RectF r = map_classic(b.layout, p.rect);
    // Without stretch the picture keeps its proportions and is centred in the rectangle. A picture
    // of 120 by 56 in a space of 240 by 168 gets k = min(2, 3) = 2, becomes 240 by 112 and moves
    // down by 28. The test for zero protects the divisions.
    if (!p.stretch && shown->width > 0 && shown->height > 0) {
        const float W = r[2] - r[0], H = r[3] - r[1];
        const float k = std::min(W / static_cast<float>(shown->width), H / static_cast<float>(shown->height));
        const float w = static_cast<float>(shown->width) * k, h = static_cast<float>(shown->height) * k;
        const float x = r[0] + (W - w) / 2.0f, y = r[1] + (H - h) / 2.0f;
        r = {x, y, x + w, y + h};
    }
    const engine::Entity e = spawn_rect(b.world, b.root, r);
    b.world.insert(e, ui::UiImage{shown->image, engine::Color{1.0f, 1.0f, 1.0f, 1.0f}});
    b.world.insert(e, shadow(with_alpha(kBlack, 0.18f), 4.0f, 14.0f));
}

// The part is given as x, y, width and height, but the target as left, top, right and bottom: {8,
// 22, 508, 243} fills {8, 22, 516, 265}.
special::Picture graphic_part(std::uint16_t graphic, qz::PicturePart part, qz::rch::Rect at, bool stretch) {
    return special::Picture{qz::Picture{qz::source::Graphic{graphic}, part, false}, at, stretch};
}

}  // namespace

// Gives the panels in template coordinates and in the order they are spawned; a dialog without
// special panels gets an empty list.
std::vector<SpecialRect> special_rects(std::uint16_t dialog) {
    using special::Band;
    using special::Card;
    std::vector<SpecialRect> out;
    if (dialog == 147) {
        out.emplace_back(graphic_part(1010, {8, 22, 508, 243}, {8, 22, 516, 265}, true));
        out.emplace_back(Card{{452, 300, 634, 372}});
        out.emplace_back(Card{{454, 268, 516, 299}});
        return out;
    }
    if (!qz::screens::calendar::is_calendar_dialog(dialog)) return out;
    // Seven strips 56 high, one every 63 rows, leave gaps of 7. Each is cut from the graphic at
    // the height where it is shown.
    for (const std::uint32_t y : {26u, 89u, 152u, 215u, 278u, 341u, 404u}) {
        const auto top = static_cast<float>(y);
        out.emplace_back(graphic_part(2835, {0, y, 120, 56}, {0, top, 120, top + 56}, false));
    }
    // Each value is the top of one block of panels. A calendar dialog not listed here has no
    // blocks, but still gets the strips and the two panels at the bottom.
    std::vector<float> rows;
    switch (dialog) {
        case 1001: rows = {162}; break;
        case 1002: rows = {125, 257}; break;
        case 1003: rows = {30, 162, 294}; break;
        case 1004: rows = {24, 120, 216, 312}; break;
        default: break;
    }
    // The panels of a block are offsets from its top: for e = 162 the large card spans 162 to 262
    // and its band 162 to 180. The large card comes first because the others lie within it.
    for (const float e : rows) {
        out.emplace_back(Card{{128, e, 635, e + 100}});
        out.emplace_back(Band{{128, e, 635, e + 18}});
        out.emplace_back(Card{{130, e + 52, 302, e + 82}});
        out.emplace_back(Card{{306, e + 17, 350, e + 96}});
        out.emplace_back(Card{{357, e + 17, 401, e + 96}});
        out.emplace_back(Card{{407, e + 22, 625, e + 90}});
    }
    out.emplace_back(Band{{106, 436, 402, 466}});
    out.emplace_back(Card{{405, 416, 575, 472}});
    return out;
}

// Runs before the controls are built, and only for a layout that is not fixed. The special panels
// come last, after the bands and stripes.
void decorate(Build& build) {
    top_lines(build);
    title_band(build);
    group_bands(build);
    button_stripes(build);
    for (const SpecialRect& panel : special_rects(build.layout.dialog)) special_panel(build, panel);
}

}  // namespace brenlow_3_1::remastered
