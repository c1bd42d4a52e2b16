/*
 * Composes a classic dialog into one canvas, from the background up to the floating tips.
 * `dialog_canvas` prepares the static part, the background picture fitted to the dialog's frame,
 * and `render_frame` paints a view's changing state over a copy of the skin's canvas. Later steps
 * cover earlier ones, so the order of calls in `render_frame` is the stacking order on screen. The
 * helpers check control indices against the template and the view's states before using them,
 * because the two lists may differ in length.
 */
#include "qz_screens/classic/frame.hpp"

#include <algorithm>
#include <cmath>

#include "qz_core/log.hpp"
#include "qz_screens/controls/controls.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/shown_graphic.hpp"

namespace qz::classic {
namespace {

using Kind = rch::ControlKind;


constexpr std::uint32_t kBlack = rgba(0, 0, 0);

// Our limit for a dialog's own rectangle: classic dialogs fit the 640×480 screen, and a damaged
// rectangle must not reserve gigabytes.
constexpr std::uint32_t kMaxCanvasSide = 4096;

std::uint32_t side(float extent) {
    if (!(extent > 0)) return 0;
    return static_cast<std::uint32_t>(std::min(extent, static_cast<float>(kMaxCanvasSide)));
}

void draw_lines(ClassicCanvas& canvas, const View& view) {
    for (const auto& line : view.lines) {
        canvas.draw_line(line.x0, line.y0, line.x1, line.y1, rgba(line.red, line.green, line.blue), 126, 128);
    }
}

// The result points into `state` and lives no longer than it. Null means there is no label to
// draw, which includes a button without a caption.
const std::string* label_of(const ControlState& state) {
    if (const auto* t = state.as<widget::Text>()) return &t->text;
    if (const auto* t = state.as<widget::TabText>()) return &t->text;
    if (const auto* t = state.as<widget::Edit>()) return &t->text;
    if (const auto* b = state.as<widget::Button>(); b && b->caption) return &*b->caption;
    return nullptr;
}

// Requires `view.drag` to be set, which the caller checks. Only a dragged control with an overlay
// picture is drawn here; a dragged list row is left to `drag_tip`.
void draw_dragged_picture(ClassicCanvas& canvas, const ClassicSkin& skin, const rch::DialogTemplate& dialog_template,
                          const View& view) {
    const auto* dragged = std::get_if<element::Control>(&view.drag->element);
    if (!dragged) return;
    const std::size_t c = dragged->control;
    const auto overlay = std::find_if(view.overlays.begin(), view.overlays.end(),
                                      [&](const auto& entry) { return entry.first == c; });
    if (overlay == view.overlays.end() || c >= dialog_template.controls.size()) return;
    const RgbaImage* picture = skin.picture(overlay->second);
    if (!picture) return;
    const auto& r = dialog_template.controls[c].rect;
    const std::int32_t cw = whole(r.right - r.left), ch = whole(r.bottom - r.top);
    // The control's corner moved by the pointer's travel: left 80, grabbed at 100 and now at 130,
    // gives 110.
    const float fx = view.drag->at.first + r.left - view.drag->origin.first;
    const float fy = view.drag->at.second + r.top - view.drag->origin.second;
    // Only the part as large as the control is shown, and a reversed rectangle counts as size 0.
    // The position below is still limited by the size of the whole picture.
    const RgbaImage cut = crop(*picture, 0, 0, static_cast<std::uint32_t>(std::max(cw, 0)),
                               static_cast<std::uint32_t>(std::max(ch, 0)));
    // Clear of the bottom 33 rows of the dialog, whatever part of the picture is shown.
    const std::int32_t x = whole(std::floor(std::min(640.0f - static_cast<float>(picture->width), std::max(0.0f, fx))));
    // A picture 32 px high gets no lower than 447 - 32 = 415. The outer minimum wins, so one
    // higher than 447 px starts above the canvas and loses its top rows.
    const std::int32_t y = whole(std::floor(std::min(447.0f - static_cast<float>(picture->height), std::max(0.0f, fy))));
    canvas.blend(cut, x, y);

    const BitmapFont* font = skin.first_font();
    const std::string* label = c < view.states.size() ? label_of(view.states[c]) : nullptr;
    if (!font || !label) return;
    const auto tw = static_cast<std::int32_t>(font->text_width(*label, false));
    font->draw_text(canvas.target(), x + cw / 2 - half_down(tw), y, *label, kBlack, false);
}

// Crosses out every disabled target by testing each pixel centre of its region against both
// diagonals. `view.disabled` is matched by target key, so one control may have several targets
// marked separately.
void draw_disabled_marks(ClassicCanvas& canvas, const rch::DialogTemplate& dialog_template, const View& view) {
    for (const auto& target : view.targets(dialog_template, classic_geometry())) {
        if (std::find(view.disabled.begin(), view.disabled.end(), target.key) == view.disabled.end()) continue;
        const auto [l, t, r, b] = target.region;
        const float w = r - l, h = b - t;
        // Written as negations so that NaN sizes are skipped too; it also keeps `diagonal` from
        // being zero.
        if (!(w >= 1) || !(h >= 1)) continue;
        const float diagonal = std::sqrt(w * w + h * h);
        const std::int64_t y0 = std::max(whole(t), 0), y1 = std::min<std::int64_t>(whole(b), canvas.height);
        const std::int64_t x0 = std::max(whole(l), 0), x1 = std::min<std::int64_t>(whole(r), canvas.width);
        for (std::int64_t y = y0; y < y1; ++y) {
            const float py = static_cast<float>(y) + 0.5f - t;
            for (std::int64_t x = x0; x < x1; ++x) {
                const float px = static_cast<float>(x) + 0.5f - l;
                // Distance of a point from the diagonal running down to the right; `d2` is the
                // same for the other one. In a region of 30 × 40 the diagonal is 50, and the
                // corner pixel's centre (0.5, 0.5) gives |20 - 15| / 50 = 0.1, so it is marked.
                const float d1 = std::fabs(px * h - py * w) / diagonal;
                const float d2 = std::fabs(px * h + py * w - w * h) / diagonal;
                if (std::min(d1, d2) <= 1.5f) canvas.plot(x, y, kDisabledMark);
            }
        }
    }
}

// The tip sits above its anchor, the top-left corner of the control or of the bar part at rest. A
// button's tip is tried first, then a bar's labels; without a text nothing is drawn.
void draw_rest_tip(ClassicCanvas& canvas, const ClassicSkin& skin, const rch::DialogTemplate& dialog_template,
                   const View& view) {
    const BitmapFont* font = skin.first_font();
    const std::size_t c = view.rest_tip.control;
    if (!view.rest_tip.shown || !font || c >= dialog_template.controls.size() || c >= view.states.size()) return;
    const auto& control = dialog_template.controls[c];
    const std::string* text = nullptr;
    float ax = control.rect.left, ay = control.rect.top;
    if (const auto* button = view.states[c].as<widget::Button>(); button && button->tip) {
        text = &*button->tip;
    } else if (const auto* bar = view.states[c].as<widget::Bar>()) {
        const std::size_t k = view.rest_tip.item;
        if (k < bar->labels.size()) {
            text = &bar->labels[k];
            if (const auto* parts = control.kind.get<Kind::Bar>(); parts && k < parts->parts.size()) {
                const auto& [p, q] = parts->parts[k];
                // A part is given by two corners in either order, relative to the control, so the
                // smaller coordinates are its top-left.
                ax += std::min(p[0], q[0]);
                ay += std::min(p[1], q[1]);
            }
        }
    }
    if (!text) return;
    const auto tw = static_cast<std::int32_t>(font->text_width(*text, false));
    const auto lh = static_cast<std::int32_t>(font->line_height);
    // Shifted left to fit: on a canvas 640 px wide a text of 40 px starts its box at 594 at most.
    // A box wider than the canvas starts at 0.
    const std::int32_t x = std::max(0, std::min(static_cast<std::int32_t>(canvas.width) - (tw + 6), whole(ax)));
    const std::int32_t y = whole(ay);
    // For line height 13 and y 100 the black box covers rows 83 to 97 and the fill rows 84 to 96,
    // which leaves a border of one pixel and two free rows above the anchor.
    canvas.fill_rect(x, y - lh - 4, tw + 6, lh + 2, kBlack);
    canvas.fill_rect(x + 1, y - lh - 3, tw + 4, lh, kRestTipFill);
    font->draw_text(canvas.target(), x + 3, y - lh - 3, *text, kBlack, false);
}

}  // namespace

// A background that cannot be loaded is replaced by a plain 640 × 480 picture, so callers always
// get something to draw on. The warning depends on `first_failure`, not on every failed attempt.
RgbaImage dialog_background(const Game& game, const rch::DialogTemplate& dialog_template) {
    auto picture = game.graphic(dialog_template.background);
    if (picture) return std::move(*picture);
    if (pictures::first_failure(game, source::Graphic{dialog_template.background})) {
        logger("qz_screens::classic")->warn("background {}: {}", dialog_template.background, picture.error().message);
    }
    return ClassicCanvas::filled(640, 480, kEmptyComposite).to_image();
}

// Without a frame the canvas takes the background's own size. With one, the frame's size rules: a
// larger background is cut at the right and bottom, a smaller one leaves black there.
ClassicCanvas dialog_canvas(const Game& game, const rch::DialogTemplate& dialog_template) {
    const RgbaImage background = dialog_background(game, dialog_template);
    if (!dialog_template.frame) return ClassicCanvas::from_image(background);
    const auto& f = *dialog_template.frame;
    const std::uint32_t w = side(f.right - f.left), h = side(f.bottom - f.top);
    ClassicCanvas canvas;
    if (background.width == w && background.height == h) {
        canvas = ClassicCanvas::from_image(background);
    } else {
        canvas = ClassicCanvas::filled(w, h, kBlack);
        canvas.copy(crop(background, 0, 0, w, h), 0, 0);
    }
    const auto iw = static_cast<std::int32_t>(w), ih = static_cast<std::int32_t>(h);
    // The border is painted over the picture, not around it: at width 300 it hides columns 0, 1,
    // 298 and 299. On sides under 2 px the start turns negative and `fill_rect` drops what lies
    // outside.
    canvas.fill_rect(0, 0, iw, 2, kBlack);
    canvas.fill_rect(0, ih - 2, iw, 2, kBlack);
    canvas.fill_rect(0, 0, 2, ih, kBlack);
    canvas.fill_rect(iw - 2, 0, 2, ih, kBlack);
    return canvas;
}

// Finds the card to show beside a drag, from the dragged tip control or the dragged list row. The
// index returned is that of the template's first Tip control, which supplies the size, and not
// that of the dragged element.
std::optional<std::pair<std::size_t, TipContent>> drag_tip(const View& view, const rch::DialogTemplate& dialog_template) {
    if (!view.drag) return std::nullopt;
    const TipContent* taken = nullptr;
    if (const auto* c = std::get_if<element::Control>(&view.drag->element)) {
        if (c->control >= view.states.size()) return std::nullopt;
        const auto* tip = view.states[c->control].as<widget::Tip>();
        if (!tip || !tip->content) return std::nullopt;
        taken = &*tip->content;
    } else if (const auto* row = std::get_if<element::Row>(&view.drag->element)) {
        if (row->control >= view.states.size()) return std::nullopt;
        const auto* list = view.states[row->control].as<widget::List>();
        if (!list) return std::nullopt;
        // Dragged rows count from the first visible one: row 2 of a list scrolled to 10 has its
        // tip at 12.
        const std::size_t p = row->row + list->first_row;
        if (p >= list->row_tips.size() || !list->row_tips[p]) return std::nullopt;
        taken = &*list->row_tips[p];
    } else {
        return std::nullopt;
    }
    if (!taken->card) return std::nullopt;
    const auto& controls = dialog_template.controls;
    const auto tip_control = std::find_if(controls.begin(), controls.end(),
                                          [](const auto& control) { return control.kind.id() == Kind::Id::Tip; });
    if (tip_control == controls.end()) return std::nullopt;
    // Copied because `taken` points into the view, which must stay unchanged.
    TipContent card = *taken;
    // Centres the card on the pointer: at (200, 150) with a Tip control of 100 × 60 it goes to
    // (150, 120).
    card.placement = std::pair{view.drag->at.first - (tip_control->rect.right - tip_control->rect.left) / 2,
                               view.drag->at.second - (tip_control->rect.bottom - tip_control->rect.top) / 2};
    card.extra_icon.reset();
    return std::pair{static_cast<std::size_t>(tip_control - controls.begin()), std::move(card)};
}

ClassicCanvas render_frame(const ClassicSkin& skin, const rch::DialogTemplate& dialog_template, const View& view,
                           bool caret_visible, float animation_blend) {
    // Each frame starts from a fresh copy; shading the skin's canvas itself would darken it
    // further with each frame.
    ClassicCanvas canvas = skin.canvas;
    for (const auto& shade : view.shades) canvas.shade_rect(shade.x, shade.y, shade.width, shade.height, shade.strength);
    if (!view.lines_on_top) draw_lines(canvas, view);

    const bool overlay = is_overlay_dialog(view.dialog);
    const std::size_t n = std::min(dialog_template.controls.size(), view.states.size());
    auto context = [&](std::size_t i) {
        return DrawContext{i, skin, view, dialog_template.controls[i], animation_blend, caret_visible, overlay};
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (!view.states[i].hidden) controls::draw_control(view.states[i], canvas, context(i));
    }
    if (view.lines_on_top) draw_lines(canvas, view);

    if (auto tip = drag_tip(view, dialog_template)) controls::draw_tip(tip->second, canvas, context(tip->first));
    // After the card, so the dragged picture lies on top of it.
    if (view.drag) draw_dragged_picture(canvas, skin, dialog_template, view);
    if (!view.disabled.empty()) draw_disabled_marks(canvas, dialog_template, view);
    // Open combo lists get a second pass, since in the first one controls later in the template
    // would paint over them.
    for (std::size_t i = 0; i < n; ++i) {
        const auto* combo = view.states[i].as<widget::Combo>();
        if (combo && combo->open && !view.states[i].hidden) controls::draw_combo_open(*combo, canvas, context(i));
    }
    draw_rest_tip(canvas, skin, dialog_template, view);
    return canvas;
}

}  // namespace qz::classic
