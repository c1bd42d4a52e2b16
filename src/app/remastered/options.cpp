// Option boxes and option rows as they follow the dialog: the marked item turns dark (a box) or
// its dot dark (a row), the hovered item takes the accent colour, and the labels show the items'
// texts.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/remastered/widgets.hpp"

namespace brenlow_3_1::remastered {
namespace {

namespace ui = engine::ui;

// The code point that starts at `at` and its length in bytes; bytes that do not form one count as
// a single byte that is not white space.
std::pair<char32_t, std::size_t> option_code_point(std::string_view s, std::size_t at) {
    // Taken as unsigned, because a byte from 0x80 up could be negative as a plain char and fail
    // the tests on its leading bits.
    const auto c = static_cast<unsigned char>(s[at]);
    // The leading bits give the length; 0 stands for a byte that cannot start a sequence, such as
    // a continuation byte. Every return has a length of at least 1, on which the loops in
    // trim_option_text rely to end.
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || at + n > s.size()) return {0xFFFD, 1};
    // Keeps the payload bits of the first byte, to which each further byte adds six. E3 80 80
    // gives 3, then 0xC0, then 0x3000, the ideographic space.
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (std::size_t k = 1; k < n; ++k) {
        const auto d = static_cast<unsigned char>(s[at + k]);
        if ((d >> 6) != 0x2) return {0xFFFD, 1};
        cp = (cp << 6) | (d & 0x3F);
    }
    return {cp, n};
}

// The characters with Unicode's White_Space property. Zero-width ones such as U+200B are not among
// them and stay in a label.
bool option_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Leaves the label as it is when the key is not an item, the control has no options state or the
// item has no text.
void option_label_text(engine::World& world, engine::Entity label, const qz::View& view, const qz::TargetKey& key) {
    const auto* item = std::get_if<qz::ev::Item>(&key);
    if (item == nullptr || item->control >= view.states.size()) return;
    const auto* options = view.states[item->control].as<qz::widget::Options>();
    if (options == nullptr || item->item >= options->texts.size()) return;
    auto* text = world.get<ui::Text>(label);
    if (text == nullptr) return;
    const std::string wanted = trim_option_text(options->texts[item->item]);
    if (text->text != wanted) text->text = wanted;
}

void option_label_colour(engine::World& world, engine::Entity label, engine::Color colour) {
    if (auto* text = world.get<ui::Text>(label)) write_if_differs(text->color, colour);
}

}  // namespace

std::string trim_option_text(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        const auto [cp, n] = option_code_point(text, begin);
        if (!option_space(cp)) break;
        begin += n;
    }
    // Trailing space is found by reading forwards, since code points are decoded from their first
    // byte: `end` moves up only after a character that is not space. "  A b " gives begin 2 and
    // end 5, so "A b", with the inner space kept. Text of nothing but space gives an empty string.
    std::size_t end = begin;
    for (std::size_t at = begin; at < text.size();) {
        const auto [cp, n] = option_code_point(text, at);
        at += n;
        if (!option_space(cp)) end = at;
    }
    return std::string(text.substr(begin, end - begin));
}

// `a` is how far the row is hovered and `b` how far it is selected, both from 0 to 1. The border
// mixes `b` in last, so a fully selected dot has a black border whether hovered or not.
OptionRowStyle option_row_style(float a, float b) {
    ui::RadialGradient radial;
    radial.center = {50.0f, 50.0f};
    radial.space = ui::ColorSpace::Oklab;
    radial.stops = {ui::ColorStop{mix(kWhite, rgb(74, 74, 80), b), 0.0f, 0.5f},
                    ui::ColorStop{mix(rgb(236, 233, 238), kInk, b), 55.0f, 0.5f},
                    ui::ColorStop{mix(rgb(184, 180, 188), kBlack, b), 100.0f, 0.5f}};
    // The shadow's opacity grows with `b`, so an unselected dot has an invisible one.
    return {ui::BackgroundGradient{{ui::Gradient::of(std::move(radial))}},
            mix(mix(kRestingBorder, kDeepOrange, a), kBlack, b),
            ui::BoxShadow{with_alpha(kBlack, 0.35f * b), 0.0f, 2.0f, 0.0f, 6.0f}};
}

void sync_option_labels(engine::World& world, const qz::View& view) {
    for (const engine::Entity e : world.with<OptionRow>()) {
        const OptionRow& row = *world.get<OptionRow>(e);
        option_label_text(world, row.label, view, row.key);
    }
    for (const engine::Entity e : world.with<OptionBox>()) {
        const OptionBox& box = *world.get<OptionBox>(e);
        option_label_text(world, box.label, view, box.key);
    }
}

void ease_option_boxes_by(engine::World& world, const qz::View& view, float factor) {
    for (const engine::Entity e : world.with<OptionBox>()) {
        // A reference, not a copy: the eased values must be stored in the component, because the
        // next call continues from them.
        OptionBox& box = *world.get<OptionBox>(e);
        const float hover = ease(box.hover, hovered(view, box.key) ? 1.0f : 0.0f, factor);
        const float checked = ease(box.checked, option_marked(view, box.key) ? 1.0f : 0.0f, factor);
        // A box that has come to rest is left alone. A new box whose values already match its
        // state is therefore never coloured here, so it must be built with the right colours.
        if (hover == box.hover && checked == box.checked) continue;
        box.hover = hover;
        box.checked = checked;
        const OptionBoxColours colours = option_box_colours(hover, checked);
        if (auto* fill = world.get<ui::BackgroundColor>(e)) fill->color = colours.fill;
        if (auto* border = world.get<ui::BorderColor>(e)) border->color = colours.border;
        option_label_colour(world, box.label, colours.label);
    }
}

void ease_option_rows_by(engine::World& world, const qz::View& view, float factor) {
    for (const engine::Entity e : world.with<OptionRow>()) {
        OptionRow& row = *world.get<OptionRow>(e);
        const float hover = ease(row.hover, hovered(view, row.key) ? 1.0f : 0.0f, factor);
        const float selected = ease(row.selected, option_marked(view, row.key) ? 1.0f : 0.0f, factor);
        if (hover == row.hover && selected == row.selected) continue;
        row.hover = hover;
        row.selected = selected;
        // The label follows the hovering alone; selection shows only in the dot.
        option_label_colour(world, row.label, mix(kInk, kDeepOrange, hover));
        OptionRowStyle style = option_row_style(hover, selected);
        // Gradient and shadow are replaced as whole components, while the border is changed in
        // place and skipped if the dot has none.
        world.insert(row.dot, std::move(style.gradient));
        if (auto* border = world.get<ui::BorderColor>(row.dot)) border->color = style.border;
        world.insert(row.dot, style.shadow);
    }
}

}  // namespace brenlow_3_1::remastered
