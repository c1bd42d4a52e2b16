// Picture buttons, spin boxes, sliders and option groups in the remastered look: a picture button
// shows its picture (brightened or changed under the pointer), a spin box a value box between a
// minus and a plus button or two chevrons, a slider a slim track with a golden fill and a round
// knob between two chevrons, an option group boxes or rows of round dots with labels.
#include <algorithm>
#include <cmath>

#include "app/remastered/parts.hpp"
#include "app/remastered/widgets.hpp"
#include "qz_screens/controls/controls.hpp"
#include "qz_screens/controls/options.hpp"
#include "qz_screens/controls/slider.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/shown_graphic.hpp"

namespace brenlow_3_1::remastered {
namespace {

namespace ui = engine::ui;
using dialog::layout::kRowScale;
using ButtonKind = qz::rch::ControlKind;

// A square of side min(half height, 30) in the middle of the half.
qz::RectF half_square(float x0, float x1, float top, float bottom) {
    // For a half from 100 to 140 across and 200 to 220 down, the side is 20 and the square is
    // {110, 200, 130, 220}; a half 40 high is capped at a side of 30. The width is not considered.
    const float side = std::min(bottom - top, 30.0f);
    const float cx = (x0 + x1) / 2.0f, cy = (top + bottom) / 2.0f;
    return {cx - side / 2.0f, cy - side / 2.0f, cx + side / 2.0f, cy + side / 2.0f};
}

// The steps of a spin box that its upper and lower halves stand for, as the spin box's click
// targets have them: the arrow of the scroll-bar look that lies on top lowers the value.
std::pair<qz::TargetKey, qz::TargetKey> spin_half_keys(const qz::rch::DialogControl& control, std::size_t i) {
    // Asking the spin box's own target function keeps the drawn arrows in step with what a click
    // does, whichever way round the arrows lie.
    std::vector<qz::InteractionTarget> targets;
    qz::controls::spin_targets(qz::widget::Spin{}, i, control, qz::classic_geometry(), targets);
    const float middle = (control.rect.top + control.rect.bottom) / 2.0f;
    // These keys stand when no target is found for a half: step 1 above and step 0 below, the same
    // numbers build_spin gives to plus and minus.
    std::pair<qz::TargetKey, qz::TargetKey> keys{qz::ev::SpinStep{i, 1}, qz::ev::SpinStep{i, 0}};
    bool upper_found = false, lower_found = false;
    for (const auto& target : targets) {
        // A target belongs to the half its centre lies in. For a control from 100 to 120 the
        // middle is 110, so a target from 100 to 110 has its centre at 105 and counts as upper; a
        // centre exactly on the middle counts as lower. The first target found in each half
        // decides.
        const bool above = (target.region[1] + target.region[3]) / 2.0f < middle;
        if (above && !upper_found) keys.first = target.key, upper_found = true;
        if (!above && !lower_found) keys.second = target.key, lower_found = true;
    }
    return keys;
}

std::string trimmed_item(const qz::View& view, std::size_t i, std::size_t j, const qz::rch::OptionItem& item);

// Builds one item as a framed box with a centred label. The checked amount starts at its final
// value, 0 or 1, so a selected item appears selected at once instead of easing into it.
void boxed_item(Build& b, std::size_t i, std::size_t j, const qz::rch::OptionItem& item, const qz::RectF& mapped) {
    const qz::TargetKey key = qz::ev::Item{i, j};
    const float checked = option_marked(b.view, key) ? 1.0f : 0.0f;
    const OptionBoxColours colours = option_box_colours(0.0f, checked);
    // The label is spawned without a parent because the box must be given its entity in OptionBox;
    // it is attached once the box is complete.
    const engine::Entity label = passive_child(b.world, {}, ui::Node{});
    b.world.insert(label, line_text(trimmed_item(b.view, i, j, item), b.fonts.regular, 19.0f, colours.label));

    // Shrinking each side by 3 leaves a gap of 6 between items whose rectangles touch.
    const qz::RectF inset{mapped[0] + 3.0f, mapped[1] + 3.0f, mapped[2] - 3.0f, mapped[3] - 3.0f};
    const engine::Entity box = spawn_rect(b.world, b.root, inset);
    auto* node = b.world.get<ui::Node>(box);
    node->border = ui::Edges::all(2.0f);
    node->align_items = ui::Align::Center;
    node->justify_content = ui::Justify::Center;
    b.world.insert(box, ui::BorderColor{colours.border});
    b.world.insert(box, ui::CornerRadius::all(9.0f));
    b.world.insert(box, ui::BackgroundColor{colours.fill});
    b.world.insert(box, OptionBox{key, label, 0.0f, checked});
    b.world.set_parent(label, box);
}

// Builds one item as a round dot followed by its label. As with the boxes, the selected amount
// starts at its final value, and the row component holds the dot and label entities so that both
// can be restyled later.
void row_item(Build& b, std::size_t i, std::size_t j, const qz::rch::DialogControl& c, const qz::rch::OptionItem& item) {
    const qz::TargetKey key = qz::ev::Item{i, j};
    const float selected = option_marked(b.view, key) ? 1.0f : 0.0f;
    const OptionRowStyle style = option_row_style(0.0f, selected);
    ui::Node dot_node;
    dot_node.width = ui::Val::px(27.0f);
    dot_node.height = ui::Val::px(27.0f);
    dot_node.border = ui::Edges::all(2.0f);
    const engine::Entity dot = passive_child(b.world, {}, dot_node);
    b.world.insert(dot, ui::CornerRadius::pill());
    b.world.insert(dot, style.gradient);
    b.world.insert(dot, ui::BorderColor{style.border});
    b.world.insert(dot, style.shadow);
    const engine::Entity label = passive_child(b.world, {}, ui::Node{});
    b.world.insert(label, line_text(trimmed_item(b.view, i, j, item), b.fonts.regular, 23.0f, kInk));

    // The dot stands where the classic look draws the item's mark.
    const auto [mark_x, mark_y] = qz::controls::option_mark_position(c.rect, item);
    ui::Node row_node;
    row_node.position = ui::Position::Absolute;
    // Half of the dot's width of 27 is taken off, so the dot's centre falls on the mapped mark.
    // With a mark at 100, a scale of 2 and no offset, the row starts at 186.5 and the dot is
    // centred on 200.
    row_node.left = ui::Val::px(mark_x * b.layout.x_scale + b.layout.x_offset - 13.5f);
    row_node.top = ui::Val::px((mark_y - 8.0f) * kRowScale);
    // The dot is centred in this height, which puts its top 4.5 below the top of the row.
    row_node.height = ui::Val::px(36.0f);
    row_node.direction = ui::Direction::Row;
    row_node.align_items = ui::Align::Center;
    row_node.gap = 14.0f;
    const engine::Entity row = passive_child(b.world, b.root, row_node);
    b.world.insert(row, OptionRow{key, dot, label, 0.0f, selected});
    // The dot is attached before the label because a row lays out its children in order, which
    // puts the dot on the left.
    b.world.set_parent(dot, row);
    b.world.set_parent(label, row);
}

// The text held in the view's state goes before the template's; the template's item text serves
// when the state is of another kind or its list of texts is too short for j.
std::string trimmed_item(const qz::View& view, std::size_t i, std::size_t j, const qz::rch::OptionItem& item) {
    const auto* options = view.states[i].as<qz::widget::Options>();
    return trim_option_text(options != nullptr && j < options->texts.size() ? options->texts[j] : item.text);
}

}  // namespace

// Raises a channel by 18 percent plus 14: 0 becomes 14, 100 becomes 132, and 210 would become 262
// and is held at 255. Without the clamp the cast to eight bits could not hold such values.
std::uint8_t brighten_channel(std::uint8_t v) {
    return static_cast<std::uint8_t>(std::clamp(std::round(v * 1.18 + 14.0), 0.0, 255.0));
}

// Works on a copy, four bytes to a pixel, and leaves the fourth, the alpha, alone so that
// transparent parts stay transparent. An incomplete pixel at the end is not touched.
engine::Image brightened(const engine::Image& picture) {
    engine::Image out = picture;
    for (std::size_t k = 0; k + 3 < out.pixels.size(); k += 4)
        for (std::size_t c = 0; c < 3; ++c) out.pixels[k + c] = brighten_channel(out.pixels[k + c]);
    return out;
}

// The checked amount b is mixed in last and so overrides a: at b = 1 the colours are ink, ink and
// white whatever a is. At a = 1 and b = 0 the fill is 60 percent of the way to pale gold, while
// border and label are deep orange.
OptionBoxColours option_box_colours(float a, float b) {
    return {mix(mix(kCardWhite, kPaleGold, 0.6f * a), kInk, b),
            mix(mix(with_alpha(kSlate, 0.35f), kDeepOrange, a), kInk, b),
            mix(mix(kInk, kDeepOrange, a), kWhite, b)};
}

// Tells whether the item's mark is to be shown, which is less than being selected: a locked group,
// or one that hides its mark, answers false. Keys of other kinds, and item keys whose control lies
// outside the states, also answer false, so the caller need not test them first.
bool option_marked(const qz::View& view, const qz::TargetKey& key) {
    const auto* item = std::get_if<qz::ev::Item>(&key);
    if (item == nullptr || item->control >= view.states.size()) return false;
    const auto* options = view.states[item->control].as<qz::widget::Options>();
    // A negative selection means no item and has to be ruled out before the cast to an unsigned
    // type.
    return options != nullptr && !options->locked && !options->hide_selected_mark && options->selected >= 0 &&
           static_cast<std::size_t>(options->selected) == item->item;
}

// The picture handles and the click key go into one Mascot component, so the picture can be
// exchanged later without loading it again.
void build_picture_button(Build& b, std::size_t i) {
    const auto& c = b.dialog_template.controls[i];
    const auto* kind = c.kind.get<ButtonKind::Button>();
    if (kind == nullptr) return;
    const std::optional<engine::Image> first = load_graphic(b.game, kind->picture);
    const ImageHandle normal = add_image(b.world, first);
    ImageHandle hover;
    std::optional<ImageHandle> pressed;
    // In a fixed layout the template's second picture is the pressed one, and hovering shows a
    // brightened copy of the normal picture. Otherwise the second picture is the hover picture and
    // there is no pressed one.
    if (b.layout.fixed) {
        hover = add_image(b.world, first ? std::optional<engine::Image>(brightened(*first)) : std::nullopt);
        pressed = add_image(b.world, load_graphic(b.game, kind->hover_picture));
    } else {
        hover = add_image(b.world, load_graphic(b.game, kind->hover_picture));
    }
    const engine::Entity e = spawn_rect(b.world, b.root, b.layout.control_rect(c));
    b.world.insert(e, ui::UiImage{normal, kWhite});
    b.world.insert(e, ui::UiTransform{1.0f});
    b.world.insert(e, Mascot{qz::ev::Click{i}, normal, hover, pressed, 0.0f});
    // Only a picture that is named but could not be loaded leads here; a button that names no
    // picture gets no frame.
    if (!first && qz::pictures::names_picture(kind->picture)) {
        // A button whose picture the installation lacks would be invisible and could not be
        // found: it stands in as a plain frame with its text.
        auto* node = b.world.get<ui::Node>(e);
        node->border = ui::Edges::all(2.0f);
        node->align_items = ui::Align::Center;
        node->justify_content = ui::Justify::Center;
        b.world.insert(e, ui::BorderColor{kInk});
        const engine::Entity text = passive_child(b.world, e, ui::Node{});
        b.world.insert(text, line_text(c.text, b.fonts.bold, 22.0f, kInk));
    }
}

// There are two forms. If the layout has parts for this spin box, the value box stands between
// minus and plus; otherwise two chevrons are stacked in the control's own rectangle and no value
// is drawn here.
void build_spin(Build& b, std::size_t i) {
    const auto& c = b.dialog_template.controls[i];
    if (const dialog::layout::SpinParts* pair = b.spin_parts[i]) {
        spawn_scroll_part(b.world, b.root, qz::ev::SpinStep{i, 0}, pair->left, StepGlyph::Minus);
        spawn_scroll_part(b.world, b.root, qz::ev::SpinStep{i, 1}, pair->right, StepGlyph::Plus);
        const engine::Entity box = spawn_rect(b.world, b.root, pair->middle);
        auto* node = b.world.get<ui::Node>(box);
        node->border = ui::Edges::all(2.0f);
        node->align_items = ui::Align::Center;
        node->justify_content = ui::Justify::Center;
        b.world.insert(box, ui::BorderColor{with_alpha(kSlate, 0.35f)});
        b.world.insert(box, ui::CornerRadius::all(10.0f));
        b.world.insert(box, ui::BackgroundColor{with_alpha(kWhite, 0.9f)});
        const engine::Entity text = passive_child(b.world, box, ui::Node{});
        // The value shown is the text of the spin's label control. If the label's index is outside
        // the states, the spin's own template text is used.
        const std::string& value = pair->label < b.view.states.size() ? b.view.control_text(pair->label) : c.text;
        b.world.insert(text, line_text(value, b.fonts.bold, 24.0f, kInk));
        // Naming the label control, not the spin, ties this node to the control whose text it
        // displays.
        b.world.insert(text, StaticText{pair->label, kInk});
        return;
    }
    const qz::RectF r = b.layout.control_rect(c);
    const float middle = (r[1] + r[3]) / 2.0f;
    // The keys come from the template's rectangle, the squares from the mapped one; both split the
    // control at half its height.
    const auto [upper, lower] = spin_half_keys(c, i);
    spawn_scroll_part(b.world, b.root, upper, half_square(r[0], r[2], r[1], middle), StepGlyph::Up);
    spawn_scroll_part(b.world, b.root, lower, half_square(r[0], r[2], middle, r[3]), StepGlyph::Down);
}

// Lays out the slider from the outside in: an arrow at each end, the track between them, the fill
// up to the knob, and the knob, all centred on the same line cy.
void build_slider(Build& b, std::size_t i) {
    const auto& c = b.dialog_template.controls[i];
    const qz::RectF r = b.layout.control_rect(c);
    const float cy = (r[1] + r[3]) / 2.0f;
    // The width set aside for an arrow is 20 template units, scaled, whereas the arrow squares are
    // always 40 wide. At a scale of 2 both are 40: with the left edge at 100 the square reaches
    // from 100 to 140 and the track starts at 144.
    const float d = 20.0f * b.layout.x_scale;
    const float xl = r[0], xr = r[2];
    const auto square = [](float cx, float y) { return qz::RectF{cx - 20.0f, y - 20.0f, cx + 20.0f, y + 20.0f}; };
    spawn_scroll_part(b.world, b.root, qz::ev::Step{i, 0}, square(xl + d / 2.0f, cy), StepGlyph::Left);
    spawn_scroll_part(b.world, b.root, qz::ev::Step{i, 1}, square(xr - d / 2.0f, cy), StepGlyph::Right);

    const float start = xl + d + 4.0f;
    // The track ends as far from the right arrow as it starts from the left one. A slider too
    // narrow for both arrows gets a track of width 0 instead of a negative one.
    const engine::Entity track = spawn_box(b.world, b.root, start, cy - 5.0f, std::max((xr - d - 4.0f) - start, 0.0f), 10.0f);
    b.world.insert(track, ui::CornerRadius::pill());
    b.world.insert(track, ui::BackgroundColor{with_alpha(kBlack, 0.1f)});

    const float k = slider_knob_centre(b.layout, c, qz::screen::range_of(b.view, i));
    // The fill ends at the knob's centre, so its end is covered by the knob.
    const engine::Entity fill = spawn_box(b.world, b.root, start, cy - 5.0f, std::max(k - start, 0.0f), 10.0f);
    b.world.insert(fill, ui::CornerRadius::pill());
    b.world.insert(fill, gradient(kLeftToRight, {{0, kGold}, {100, kAmber}}));
    // The start is stored because the fill's width is the knob's centre minus this value and must
    // be worked out afresh when the knob moves.
    b.world.insert(fill, SliderFill{i, start});

    // The knob is 34 across, so 17 is taken off both ways to centre it on k and cy.
    const engine::Entity knob = spawn_box(b.world, b.root, k - 17.0f, cy - 17.0f, 34.0f, 34.0f);
    b.world.get<ui::Node>(knob)->border = ui::Edges::all(3.0f);
    b.world.insert(knob, ui::CornerRadius::pill());
    b.world.insert(knob, ui::BorderColor{kWhite});
    b.world.insert(knob, ui::BackgroundColor{kInk});
    b.world.insert(knob, shadow(with_alpha(kBlack, 0.35f), 2.0f, 6.0f));
    b.world.insert(knob, SliderKnob{i});
}

// Lets the classic slider code place the knob in template units, then maps both its edges and
// takes their middle. A knob from 100 to 110 with a scale of 2 and an offset of 30 maps to 230 and
// 250, so the centre is 240. A null range is treated as a default Range.
float slider_knob_centre(const dialog::layout::Layout& layout, const qz::rch::DialogControl& control,
                         const qz::widget::Range* range) {
    const qz::RectF knob = qz::controls::slider_knob_rect(control.rect, range != nullptr ? *range : qz::widget::Range{});
    return (knob[0] * layout.x_scale + layout.x_offset + knob[2] * layout.x_scale + layout.x_offset) / 2.0f;
}

// Both the state and the template must say that the control is an option group; if either does
// not, nothing is built.
void build_options(Build& b, std::size_t i) {
    if (b.view.states[i].as<qz::widget::Options>() == nullptr) return;
    const auto& c = b.dialog_template.controls[i];
    const auto* kind = c.kind.get<ButtonKind::Options>();
    if (kind == nullptr) return;
    for (std::size_t j = 0; j < kind->items.size(); ++j) {
        const auto& item = kind->items[j];
        // A group with a picture gets boxes over the item rectangles, one without gets dots placed
        // at the classic marks.
        if (kind->picture != 0) {
            // Item rectangles are relative to the control. For a control at 100, 50 the item {10,
            // 5, 60, 25} becomes {110, 55, 160, 75} before it is mapped.
            const qz::RectF mapped = b.layout.map_rect({c.rect.left + item.rect.left, c.rect.top + item.rect.top,
                                                        c.rect.left + item.rect.right, c.rect.top + item.rect.bottom});
            boxed_item(b, i, j, item, mapped);
        } else {
            row_item(b, i, j, c, item);
        }
    }
}

}  // namespace brenlow_3_1::remastered
