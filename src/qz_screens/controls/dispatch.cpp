// The dispatchers that act on a control state by its variant: drawing, click targets and the
// pictures it needs.
#include <algorithm>
#include <cmath>

#include "qz_screens/controls/controls.hpp"
#include "qz_screens/host/shown_graphic.hpp"

namespace qz::controls {
namespace {

using Kind = rch::ControlKind;

// Takes the key by value and moves it in, so callers can pass an event directly and have it
// converted to TargetKey.
void add(std::vector<InteractionTarget>& out, TargetKey key, const RectF& region) { out.push_back({std::move(key), region}); }

}  // namespace

// Picks the drawer at compile time from the type held in the state's variant. The closing
// static_assert accepts only Empty, so a new widget type does not compile until it has a branch
// here. An open combo box gets only its closed part from this function.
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
                // The content is optional and draw_tip takes it by reference, so it must be
                // present before it is dereferenced.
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

// Appends the control's click areas to out without clearing it, and puts the control's index into
// each key it builds here. Unlike draw_control it has no closing static_assert, so a widget type
// without a branch compiles and simply gets no targets, as Image, Paint and TabText do. The local
// rectangle named whole hides the rounding function of that name inside this function.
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
                // Only the first match counts: a control with a grid gets the targets of its cells
                // and neither a drag nor a click target of its own, and a draggable one gets no
                // click target.
                if (w.grid) grid_targets(*w.grid, index, geometry, out);
                else if (w.draggable) add(out, ev::DragHandle{index, 0.0f, 0, 0}, whole);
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
                // Only the arrow end of a closed box can be clicked. Once the box is open,
                // combo_drop_targets supplies its targets instead.
                if (!w.open && !w.no_items) {
                    const float width = control.rect.right - control.rect.left;
                    // The arrow is 20 dialog pixels wide, while the rectangle is already mapped,
                    // so the width is scaled by the ratio of the two: a control 100 wide mapped to
                    // 200 gives an arrow area of 40. A control of zero width uses 20 unscaled to
                    // avoid dividing by zero.
                    const float left = width != 0 ? whole[2] - 20 * (whole[2] - whole[0]) / width : whole[2] - 20;
                    add(out, ev::ComboToggle{index}, RectF{left, whole[1], whole[2], whole[3]});
                }
            } else if constexpr (std::is_same_v<T, widget::PopupList>) {
                popup_list_targets(w, index, geometry, out);
            } else if constexpr (std::is_same_v<T, widget::Bar>) {
                if (const auto* bar = control.kind.get<Kind::Bar>()) {
                    for (std::size_t i = 0; i < bar->parts.size(); ++i) {
                        // Skipped parts do not shift the numbering: with part 0 disabled, the next
                        // target still carries item 1. draw_bar compares this number with its own
                        // part indices when it draws the hovered part.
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

namespace {

// Gathers the graphic ids a control may draw, with repeats left in. Buttons and option groups are
// handed to their own functions; list, fader, tip and bar set keyed to false, while the remaining
// types keep the default. A type without a branch returns no ids. The result is still unfiltered,
// which is why pictures wraps it.
PictureNeeds dispatch_state_pictures(const ControlState& state, const rch::DialogControl& control) {
    PictureNeeds needs;
    if (const auto* b = state.as<widget::Button>()) return button_pictures(control, *b);
    if (const auto* o = state.as<widget::Options>()) return options_pictures(control, *o);
    if (const auto* list = state.as<widget::List>()) {
        needs.keyed = false;
        for (const auto& row : list->row_pictures) {
            // Only the id counts here; the position beside it is not needed.
            for (const auto& [x, id] : row) needs.ids.push_back(id);
        }
        for (const auto& tip : list->row_tips) {
            if (tip) {
                auto ids = tip_pictures(*tip);
                needs.ids.insert(needs.ids.end(), ids.begin(), ids.end());
            }
        }
    } else if (const auto* anim = state.as<widget::Anim>()) {
        // All frames are listed, not just the current one, since draw_anim needs the next one as
        // well and current moves on.
        needs.ids = anim->frames;
    } else if (state.as<widget::Fader>()) {
        needs.keyed = false;
        if (const auto* f = control.kind.get<Kind::Fader>()) needs.ids.push_back(f->picture);
    } else if (const auto* tip = state.as<widget::Tip>()) {
        needs.keyed = false;
        // These two are asked for even when the tip has no content. The assignment replaces the
        // list, so it has to come before the content's ids are added.
        needs.ids = {1253, 1255};
        if (tip->content) {
            auto ids = tip_pictures(*tip->content);
            needs.ids.insert(needs.ids.end(), ids.begin(), ids.end());
        }
    } else if (const auto* image = state.as<widget::Image>()) {
        if (image->content) needs.ids.push_back(image->content->graphic);
    } else if (state.as<widget::Bar>()) {
        needs.keyed = false;
        // These are the ids draw_bar looks up. All five are listed whatever the state, so hovering
        // or disabling a part asks for nothing new; an id added there has to be added here too.
        needs.ids = {1130, 1131, 1132, 2510, 1133};
    }
    return needs;
}

}  // namespace

// The filter sits here, after the dispatch, so that it covers the early returns for buttons and
// option groups as well.
PictureNeeds pictures(const ControlState& state, const rch::DialogControl& control) {
    PictureNeeds needs = dispatch_state_pictures(state, control);
    // A graphic that names no picture (a button or frame without one) is drawn as nothing and
    // never looked up, so it gives no warning.
    std::erase_if(needs.ids, [](std::uint16_t id) { return !pictures::names_picture(id); });
    return needs;
}

// Starts from a copy of the icons and adds the optional extra icon and, for a marked tip, graphic
// 2691. It serves both the tip control and the row tips of a list, so a change here reaches both.
std::vector<std::uint16_t> tip_pictures(const TipContent& content) {
    std::vector<std::uint16_t> ids = content.icons;
    if (content.extra_icon) ids.push_back(*content.extra_icon);
    if (content.mark) ids.push_back(2691);
    return ids;
}

}  // namespace qz::controls
