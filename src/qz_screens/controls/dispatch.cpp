#include <algorithm>
#include <cmath>
#include <limits>

#include "qz_screens/controls/controls.hpp"

namespace qz::controls {
namespace {

using Kind = rch::ControlKind;

// A float coordinate as an integer, truncated towards zero and saturated.
std::int32_t to_int(float v) {
    if (!(v == v)) return 0;
    return static_cast<std::int32_t>(std::clamp(v, -2147483520.0f, 2147483520.0f));
}

// Products of two i32 differences and a coordinate need more than 64 bits at the limits of i32.
__extension__ typedef __int128 Wide;
std::int64_t floor_div(Wide n, Wide d) {
    Wide q = n / d;
    if ((n % d != 0) && ((n < 0) != (d < 0))) --q;
    return static_cast<std::int64_t>(q);
}

std::uint32_t colour_of(const rch::Rgb& c) { return rgba(c.red, c.green, c.blue); }
std::uint32_t colour_of(const Rgb& c) { return rgba(c[0], c[1], c[2]); }
std::uint32_t colour_of(const Rgba4& c) { return rgba(c[0], c[1], c[2], c[3]); }

bool hovered_is(const View& view, const TargetKey& key) { return view.hovered && *view.hovered == key; }

void add(std::vector<InteractionTarget>& out, TargetKey key, const RectF& region) { out.push_back({std::move(key), region}); }

// The fader's offset along its travel: floor((value - min) × trunc(travel) / (max - min)).
std::int64_t fader_offset(const widget::Fader& fader, float travel) {
    if (fader.max <= fader.min) return 0;
    const std::int64_t t = to_int(travel);
    return floor_div(Wide{std::int64_t{fader.value} - fader.min} * t, std::int64_t{fader.max} - fader.min);
}

void grid_targets(const widget::Grid& grid, std::size_t index, const TargetGeometry& geometry,
                  std::vector<InteractionTarget>& out) {
    if (!(grid.cell_size > 0.0f)) return;
    const auto count = [&](float extent) -> std::int64_t {
        const double n = std::ceil(static_cast<double>(extent) / grid.cell_size);
        return n > 0 ? static_cast<std::int64_t>(std::min(n, 1e6)) : 0;
    };
    const std::int64_t cols = count(grid.x1 - grid.x0 + grid.column_shift);
    const std::int64_t rows = count(grid.y1 - grid.y0 + grid.row_shift);
    for (std::int64_t r = 0; r < rows; ++r) {
        for (std::int64_t c = 0; c < cols; ++c) {
            const float x = grid.x0 - grid.column_shift + static_cast<float>(c) * grid.cell_size;
            const float y = grid.y0 - grid.row_shift + static_cast<float>(r) * grid.cell_size;
            const RectF cell{std::max(x, grid.x0), std::max(y, grid.y0), std::min(x + grid.cell_size, grid.x1),
                             std::min(y + grid.cell_size, grid.y1)};
            add(out,
                ev::GridCell{index, static_cast<std::size_t>(c) + grid.column_offset,
                             static_cast<std::size_t>(r) + grid.row_offset},
                geometry.map_rect(cell));
        }
    }
}

void fader_targets(const widget::Fader& fader, std::size_t index, const rch::DialogControl& control,
                   const TargetGeometry& geometry, std::vector<InteractionTarget>& out) {
    const auto& r = control.rect;
    const auto* kind = control.kind.get<Kind::Fader>();
    RectF part1, part2;
    float extent1, extent2;
    if (kind && kind->vertical) {
        const float offset = static_cast<float>(fader_offset(fader, r.bottom - r.top - 6));
        part1 = {r.left, r.top, r.right, r.top + offset};
        part2 = {r.left, r.top + offset + 6, r.right, r.bottom};
        extent1 = part1[3] - part1[1];
        extent2 = part2[3] - part2[1];
    } else {
        const float offset = static_cast<float>(fader_offset(fader, r.right - r.left - 6));
        part1 = {r.left, r.top, r.left + offset, r.bottom};
        part2 = {r.left + offset + 6, r.top, r.right, r.bottom};
        extent1 = part1[2] - part1[0];
        extent2 = part2[2] - part2[0];
    }
    auto part_target = [&](const RectF& part, bool up) {
        rch::DialogControl copy = control;
        copy.rect = {part[0], part[1], part[2], part[3]};
        add(out, ev::Step{index, static_cast<std::uint8_t>(up ? 1 : 0)}, geometry.control_rect(copy));
    };
    if (extent1 > 0) part_target(part1, false);
    if (extent2 > 0) part_target(part2, true);
}

}  // namespace

std::tuple<std::size_t, std::size_t, float> anim_frame_blend(const widget::Anim& anim, float blend) {
    const std::size_t n = std::max<std::size_t>(anim.frames.size(), 1);
    const float factor = anim.playing && anim.frames.size() > 1 ? blend : 0.0f;
    return {anim.current % n, (anim.current + 1) % n, factor};
}

void draw_control(const ControlState& state, ClassicCanvas& canvas, const DrawContext& ctx) {
    std::visit(
        [&](const auto& w) {
            using T = std::decay_t<decltype(w)>;
            if constexpr (std::is_same_v<T, widget::Text>) draw_text(w, canvas, ctx);
            else if constexpr (std::is_same_v<T, widget::Button>) draw_button(w, canvas, ctx);
            else if constexpr (std::is_same_v<T, widget::List>) draw_list(w, canvas, ctx);
            else if constexpr (std::is_same_v<T, widget::TabText>) draw_tab_text(w, canvas, ctx);
            else if constexpr (std::is_same_v<T, widget::Static>) draw_static(w, canvas, ctx);
            else if constexpr (std::is_same_v<T, widget::Anim>) draw_anim(w, canvas, ctx);
            else if constexpr (std::is_same_v<T, widget::Spin>) draw_spin(w, canvas, ctx);
            else if constexpr (std::is_same_v<T, widget::Slider>) draw_slider(w, canvas, ctx);
            else if constexpr (std::is_same_v<T, widget::Fader>) draw_fader(w, canvas, ctx);
            else if constexpr (std::is_same_v<T, widget::Edit>) draw_edit(w, canvas, ctx);
            else if constexpr (std::is_same_v<T, widget::Options>) draw_options(w, canvas, ctx);
            else if constexpr (std::is_same_v<T, widget::Tip>) {
                if (w.content) draw_tip(*w.content, canvas, ctx);
            } else if constexpr (std::is_same_v<T, widget::Image>) {
                if (w.content) draw_image(w, canvas, ctx);
            } else if constexpr (std::is_same_v<T, widget::Check>) draw_check(w, canvas, ctx);
            else if constexpr (std::is_same_v<T, widget::Combo>) draw_combo_closed(w, canvas, ctx);
            else if constexpr (std::is_same_v<T, widget::PopupList>) draw_popup_list(w, canvas, ctx);
            else if constexpr (std::is_same_v<T, widget::Bar>) draw_bar(w, canvas, ctx);
            else if constexpr (std::is_same_v<T, widget::Paint>) draw_paint(w, canvas, ctx);
            else if constexpr (std::is_same_v<T, widget::Table>) draw_table(w, canvas, ctx);
            else static_assert(std::is_same_v<T, widget::Empty>);
        },
        state.widget);
}

void control_targets(const ControlState& state, std::size_t index, const rch::DialogControl& control,
                     const TargetGeometry& geometry, std::vector<InteractionTarget>& out) {
    const RectF whole = geometry.control_rect(control);
    std::visit(
        [&](const auto& w) {
            using T = std::decay_t<decltype(w)>;
            if constexpr (std::is_same_v<T, widget::Text> || std::is_same_v<T, widget::Anim>) {
                if (w.clickable) add(out, ev::ControlClick{index}, whole);
            } else if constexpr (std::is_same_v<T, widget::Button>) {
                add(out, ev::Click{index}, whole);
            } else if constexpr (std::is_same_v<T, widget::List>) {
                list_targets(w, index, control, geometry, out);
            } else if constexpr (std::is_same_v<T, widget::Static>) {
                if (w.grid) grid_targets(*w.grid, index, geometry, out);
                else if (w.draggable) add(out, ev::DragHandle{index, 0.0f}, whole);
                else if (w.clickable) add(out, ev::ControlClick{index}, whole);
            } else if constexpr (std::is_same_v<T, widget::Spin>) {
                spin_targets(w, index, control, geometry, out);
            } else if constexpr (std::is_same_v<T, widget::Slider>) {
                slider_targets(w, index, control, geometry, out);
            } else if constexpr (std::is_same_v<T, widget::Fader>) {
                fader_targets(w, index, control, geometry, out);
            } else if constexpr (std::is_same_v<T, widget::Edit>) {
                add(out, ev::EditClick{index}, whole);
            } else if constexpr (std::is_same_v<T, widget::Options>) {
                options_targets(w, index, control, geometry, out);
            } else if constexpr (std::is_same_v<T, widget::Tip>) {
                if (w.content) tip_targets(*w.content, index, control, geometry, out);
            } else if constexpr (std::is_same_v<T, widget::Check>) {
                if (!w.disabled) add(out, ev::CheckToggle{index}, whole);
            } else if constexpr (std::is_same_v<T, widget::Combo>) {
                if (!w.open) {
                    const float width = control.rect.right - control.rect.left;
                    const float left = width != 0 ? whole[2] - 20 * (whole[2] - whole[0]) / width : whole[2] - 20;
                    add(out, ev::ComboToggle{index}, RectF{left, whole[1], whole[2], whole[3]});
                }
            } else if constexpr (std::is_same_v<T, widget::PopupList>) {
                popup_list_targets(w, index, geometry, out);
            } else if constexpr (std::is_same_v<T, widget::Bar>) {
                if (const auto* bar = control.kind.get<Kind::Bar>()) {
                    for (std::size_t i = 0; i < bar->parts.size(); ++i) {
                        if (i < w.disabled.size() && w.disabled[i]) continue;
                        add(out, ev::Item{index, i}, geometry.bar_item_rect(control, i));
                    }
                }
            } else if constexpr (std::is_same_v<T, widget::Table>) {
                table_targets(w, index, control, geometry, out);
            }
        },
        state.widget);
}

PictureNeeds pictures(const ControlState& state, const rch::DialogControl& control) {
    PictureNeeds needs;
    if (const auto* b = state.as<widget::Button>()) return button_pictures(control, *b);
    if (const auto* o = state.as<widget::Options>()) return options_pictures(control, *o);
    if (const auto* list = state.as<widget::List>()) {
        needs.keyed = false;
        for (const auto& row : list->row_pictures) {
            for (const auto& [x, id] : row) needs.ids.push_back(id);
        }
        for (const auto& tip : list->row_tips) {
            if (tip) {
                auto ids = tip_pictures(*tip);
                needs.ids.insert(needs.ids.end(), ids.begin(), ids.end());
            }
        }
    } else if (const auto* anim = state.as<widget::Anim>()) {
        needs.ids = anim->frames;
    } else if (state.as<widget::Fader>()) {
        needs.keyed = false;
        if (const auto* f = control.kind.get<Kind::Fader>()) needs.ids.push_back(f->picture);
    } else if (const auto* tip = state.as<widget::Tip>()) {
        needs.keyed = false;
        needs.ids = {1253, 1255};
        if (tip->content) {
            auto ids = tip_pictures(*tip->content);
            needs.ids.insert(needs.ids.end(), ids.begin(), ids.end());
        }
    } else if (const auto* image = state.as<widget::Image>()) {
        if (image->content) needs.ids.push_back(image->content->graphic);
    } else if (state.as<widget::Bar>()) {
        needs.keyed = false;
        needs.ids = {1130, 1131, 1132, 2510, 1133};
    }
    return needs;
}

std::vector<std::uint16_t> tip_pictures(const TipContent& content) {
    std::vector<std::uint16_t> ids = content.icons;
    if (content.extra_icon) ids.push_back(*content.extra_icon);
    if (content.mark) ids.push_back(2691);
    return ids;
}

void draw_text(const widget::Text& text, ClassicCanvas& canvas, const DrawContext& ctx) {
    const BitmapFont* font = ctx.skin.fonts ? ctx.skin.fonts->by_index(ctx.control.font) : nullptr;
    if (!font) return;
    std::uint32_t colour;
    if (hovered_is(ctx.view, ev::ControlClick{ctx.index}) && !text.keep_colour) colour = kHoverColour;
    else colour = text.own_colour ? colour_of(text.colour) : colour_of(ctx.control.colour);

    const auto& r = ctx.control.rect;
    const std::int32_t left = to_int(r.left);
    const std::int32_t top = to_int(r.top);
    const float w = r.right - r.left;
    const std::uint32_t width = w > 0 ? static_cast<std::uint32_t>(std::min(w, 4.0e9f)) : 0;
    const std::vector<std::string> lines = font->wrap_lines(text.text, width, false);
    if (lines.empty()) return;

    std::vector<std::int32_t> starts;
    starts.reserve(lines.size());
    std::int64_t box_x0 = left, box_x1 = 0;
    for (const auto& line : lines) {
        const auto lw = static_cast<std::int32_t>(font->text_width(line, false));
        std::int32_t start = left;
        if (ctx.control.align == 1) start = left + static_cast<std::int32_t>(width / 2) - (lw >= 0 ? lw / 2 : 0);
        else if (ctx.control.align != 0) start = to_int(r.right) - lw;
        starts.push_back(start);
        box_x0 = std::min<std::int64_t>(box_x0, start);
        box_x1 = std::max<std::int64_t>(box_x1, std::int64_t{start} + lw + 1);
    }
    const std::int64_t lh = font->line_height;
    classic::ClipGuard guard(canvas, box_x0, top, box_x1, top + (static_cast<std::int64_t>(lines.size()) + 1) * lh,
                             left, top, to_int(r.right), to_int(r.bottom));
    for (std::size_t k = 0; k < lines.size(); ++k) {
        font->draw_text(canvas.target(), starts[k], static_cast<std::int32_t>(top + static_cast<std::int64_t>(k) * lh),
                        lines[k], colour, false);
    }
}

void draw_anim(const widget::Anim& anim, ClassicCanvas& canvas, const DrawContext& ctx) {
    if (anim.frames.empty()) return;
    const auto [i0, i1, f] = anim_frame_blend(anim, ctx.blend);
    const RgbaImage* p0 = ctx.skin.picture(anim.frames[i0]);
    const RgbaImage* p1 = ctx.skin.picture(anim.frames[i1]);
    if (!p0 || !p1) return;
    const auto& r = ctx.control.rect;
    const std::int64_t x = to_int(r.left), y = to_int(r.top);
    const std::int64_t w = std::max(p0->width, p1->width), h = std::max(p0->height, p1->height);
    classic::ClipGuard guard(canvas, x, y, x + w, y + h, x, y, to_int(r.right), to_int(r.bottom));
    auto source = [](const RgbaImage& p, std::int64_t px, std::int64_t py, std::uint32_t fallback) {
        if (px >= p.width || py >= p.height) return fallback;
        const std::size_t i = (static_cast<std::size_t>(py) * p.width + static_cast<std::size_t>(px)) * 4;
        if (p.pixels[i + 3] == 0) return fallback;
        return rgba(p.pixels[i], p.pixels[i + 1], p.pixels[i + 2], p.pixels[i + 3]);
    };
    for (std::int64_t py = std::max<std::int64_t>(0, -y); py < h && y + py < canvas.height; ++py) {
        for (std::int64_t px = std::max<std::int64_t>(0, -x); px < w && x + px < canvas.width; ++px) {
            std::uint32_t& out = canvas.pixels[static_cast<std::size_t>(y + py) * canvas.width + static_cast<std::size_t>(x + px)];
            const std::uint32_t a = source(*p0, px, py, out);
            const std::uint32_t b = source(*p1, px, py, out);
            std::uint32_t result = 0xFF000000u;
            for (int shift = 0; shift < 24; shift += 8) {
                const float ca = static_cast<float>((a >> shift) & 0xFF);
                const float cb = static_cast<float>((b >> shift) & 0xFF);
                const float v = std::round(ca + (cb - ca) * f);
                result |= static_cast<std::uint32_t>(std::clamp(v, 0.0f, 255.0f)) << shift;
            }
            out = result;
        }
    }
}

void draw_fader(const widget::Fader& fader, ClassicCanvas& canvas, const DrawContext& ctx) {
    const auto* kind = ctx.control.kind.get<Kind::Fader>();
    if (!kind) return;
    const RgbaImage* knob = ctx.skin.picture(kind->picture);
    if (!knob) return;
    const auto& r = ctx.control.rect;
    const float kw = static_cast<float>(knob->width), kh = static_cast<float>(knob->height);
    if (kind->vertical) {
        const auto offset = static_cast<float>(fader_offset(fader, r.bottom - r.top - kh));
        canvas.blend(*knob, to_int(r.left), to_int(r.top + offset));
    } else {
        const auto offset = static_cast<float>(fader_offset(fader, r.right - r.left - kw));
        canvas.blend(*knob, to_int(r.left + offset), to_int(r.top + (r.bottom - r.top - kh) / 2));
    }
}

void draw_paint(const widget::Paint& paint, ClassicCanvas& canvas, const DrawContext& ctx) {
    const auto& rect = ctx.control.rect;
    const std::int64_t l = to_int(rect.left), t = to_int(rect.top), r = to_int(rect.right), b = to_int(rect.bottom);
    for (const auto& fill : paint.fills) {
        const std::int64_t x0 = std::max(l + fill.x, l), x1 = std::min(l + fill.x + fill.width, r);
        const std::int64_t y0 = std::max(t + fill.y, t), y1 = std::min(t + fill.y + fill.height, b);
        if (x0 >= x1 || y0 >= y1) continue;
        canvas.fill_rect(static_cast<std::int32_t>(std::clamp<std::int64_t>(x0, INT32_MIN, INT32_MAX)),
                         static_cast<std::int32_t>(std::clamp<std::int64_t>(y0, INT32_MIN, INT32_MAX)),
                         static_cast<std::int32_t>(std::min<std::int64_t>(x1 - x0, INT32_MAX)),
                         static_cast<std::int32_t>(std::min<std::int64_t>(y1 - y0, INT32_MAX)), colour_of(fill.colour));
    }
    for (const auto& line : paint.lines) {
        const std::uint32_t colour = colour_of(line.colour);
        const std::int64_t dx = std::int64_t{line.x1} - line.x0, dy = std::int64_t{line.y1} - line.y0;
        const std::int64_t n = std::max(std::llabs(dx), std::llabs(dy));
        auto put = [&](std::int64_t x, std::int64_t y) {
            if (l + x >= l && l + x < r && t + y >= t && t + y < b) canvas.plot(l + x, t + y, colour);
        };
        if (n == 0) {
            put(line.x0, line.y0);
            continue;
        }
        for (std::int64_t k = 0; k <= n; ++k) {
            put(floor_div(2 * (Wide{n} * line.x0 + Wide{k} * dx) + n - 1, Wide{2} * n),
                floor_div(2 * (Wide{n} * line.y0 + Wide{k} * dy) + n - 1, Wide{2} * n));
        }
    }
}

}  // namespace qz::controls
