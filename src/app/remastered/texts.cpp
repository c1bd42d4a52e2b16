// The texts of a dialog in the remastered look: vector text in the place and alignment of the
// classic control, sized and weighted by its role (title, group header, label, long text), and
// the pieces of tab texts at their tab stops.
#include <algorithm>
#include <string>
#include <string_view>

#include "app/remastered/parts.hpp"
#include "engine/ui/text.hpp"

namespace brenlow_3_1::remastered {
namespace {

namespace ui = engine::ui;

// The classic font 5 is the bold one.
constexpr std::uint8_t kBoldFont = 5;
// Texts at least this tall (classic pixels) are long texts that wrap.
constexpr float kLongTextHeight = 26.0f;
constexpr float kTitleLeft = 60.0f;

struct Style {
    bool bold = false;
    float size = 22.0f;
    engine::Color colour = kInk;
    bool top = false;  // aligned to the top (else centred)
    bool wrap = false;
};

Style style_of(const Build& b, std::size_t i) {
    const auto& c = b.dialog_template.controls[i];
    if (b.layout.title == i) return {true, 25.0f, kInk, false, false};
    if (b.headers[i]) return {true, 22.0f, kInk, false, false};
    const bool bold = c.font == kBoldFont;
    if (c.rect.bottom - c.rect.top < kLongTextHeight) return {bold, 22.0f, kInk, false, false};
    return {bold, 21.0f, kGreyInk, true, true};
}

ui::Justify justify_of(std::uint8_t align) {
    return align == 1 ? ui::Justify::Center : align == 2 ? ui::Justify::End : ui::Justify::Start;
}
ui::TextJustify text_justify_of(std::uint8_t align) {
    return align == 1 ? ui::TextJustify::Center : align == 2 ? ui::TextJustify::Right : ui::TextJustify::Left;
}

ui::Text text_node(std::string text, engine::Handle<engine::Font> font, float size, engine::Color colour,
                   ui::TextJustify justify, bool wrap) {
    ui::Text t;
    t.text = std::move(text);
    t.font = font;
    t.size = size;
    t.color = colour;
    t.line_height = 1.0f;
    t.justify = justify;
    t.wrap = wrap;
    return t;
}

}  // namespace

void build_text(Build& b, std::size_t i) {
    if (b.spin_labels[i]) return;
    const auto& c = b.dialog_template.controls[i];
    const Style style = style_of(b, i);
    qz::RectF r = b.layout.control_rect(c);
    if (b.layout.title == i && r[0] < kTitleLeft) r = {kTitleLeft, r[1], kTitleLeft + (r[2] - r[0]), r[3]};
    // The lines across the top of the canvas would cross a text that reaches them (the title or
    // first line of a dialog placed close to the classic top): it starts below them instead.
    if (!b.layout.fixed && r[1] < kTopLinesBottom && r[3] > kTopLinesTop)
        r = {r[0], kTopLinesBottom, r[2], kTopLinesBottom + (r[3] - r[1])};

    ui::Node box;
    box.position = ui::Position::Absolute;
    box.left = ui::Val::px(r[0]);
    box.top = ui::Val::px(r[1]);
    box.width = ui::Val::px(r[2] - r[0]);
    box.min_height = ui::Val::px(r[3] - r[1]);
    box.direction = ui::Direction::Row;
    box.align_items = style.top ? ui::Align::Start : ui::Align::Center;
    box.justify_content = justify_of(c.align);
    const engine::Entity holder = b.world.spawn();
    b.world.insert(holder, box);
    b.world.insert(holder, ui::Pickable::ignore());
    b.world.set_parent(holder, b.root);

    const engine::Entity text = b.world.spawn();
    b.world.insert(text, ui::Node{});
    b.world.insert(text, text_node(b.view.control_text(i), style.bold ? b.fonts.bold : b.fonts.regular, style.size,
                                   style.colour, text_justify_of(c.align), style.wrap));
    b.world.insert(text, StaticText{i, style.colour});
    b.world.insert(text, ui::Pickable::ignore());
    b.world.set_parent(text, holder);
}

void build_tab_text(Build& b, std::size_t i) {
    const auto* state = b.view.states[i].as<qz::widget::TabText>();
    if (state == nullptr) return;
    const auto& c = b.dialog_template.controls[i];
    const float top = c.rect.top * dialog::layout::kRowScale;
    std::string_view rest = state->text;
    for (std::size_t j = 0; j < state->tab_stops.size(); ++j) {
        // Pieces are separated by a backslash and the letter t, as the classic texts write it.
        const std::size_t cut = rest.find("\\t");
        const std::string_view piece = rest.substr(0, cut);
        ui::Node node;
        node.position = ui::Position::Absolute;
        node.left = ui::Val::px((state->tab_stops[j] + c.rect.left) * b.layout.x_scale + b.layout.x_offset + 12.0f);
        node.top = ui::Val::px(top);
        const engine::Entity e = b.world.spawn();
        b.world.insert(e, node);
        b.world.insert(e, text_node(std::string(piece), b.fonts.bold, 19.0f, kGreyInk, ui::TextJustify::Left, false));
        b.world.insert(e, ui::Pickable::ignore());
        b.world.set_parent(e, b.root);
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 2);
    }
}

}  // namespace brenlow_3_1::remastered
