/*
 * Collects controls and dialog properties in one template through chained calls. Each helper picks
 * a payload and a default rectangle, passes them to control() and returns the same builder.
 * Controls keep the order of the calls. build() hands out a copy, so one builder can go on and
 * yield further templates.
 */
#include "support/dialog_builder.hpp"

namespace qz::testkit {

using Kind = rch::ControlKind;

DialogBuilder::DialogBuilder(std::string title, std::string identifier) {
    dialog_.title = std::move(title);
    dialog_.identifier = std::move(identifier);
}

// Every control helper ends here. Ids are stored unchecked, so duplicates are possible, and a
// control without an id keeps an empty optional.
DialogBuilder& DialogBuilder::control(Kind::Payload payload, rch::Rect rect, std::optional<std::uint16_t> id,
                                      std::string text) {
    rch::DialogControl control;
    control.kind.payload = std::move(payload);
    control.rect = rect;
    control.id = id;
    control.text = std::move(text);
    dialog_.controls.push_back(std::move(control));
    return *this;
}

DialogBuilder& DialogBuilder::text(std::string text, std::optional<std::uint16_t> id) {
    return control(Kind::Text{}, {0, 0, 100, 14}, id, std::move(text));
}
// The one picture number fills both picture fields of the payload; call control() for two
// different ones.
DialogBuilder& DialogBuilder::button(std::optional<std::uint16_t> id, std::uint16_t picture) {
    return control(Kind::Button{picture, picture}, {0, 0, 40, 20}, id);
}
DialogBuilder& DialogBuilder::state_button(std::optional<std::uint16_t> id, std::vector<std::uint16_t> pictures) {
    return control(Kind::StateButton{std::move(pictures), false}, {0, 0, 40, 20}, id);
}
DialogBuilder& DialogBuilder::text_button(std::optional<std::uint16_t> id) {
    return control(Kind::PressButton{}, {0, 0, 40, 20}, id);
}
// The list gets no id, as with the combo, the options and the helpers that follow. A test that
// needs one has to use control().
DialogBuilder& DialogBuilder::list(rch::Rect rect, std::uint8_t row_height, std::vector<rch::TabStop> columns) {
    Kind::List list;
    list.tab_stops = std::move(columns);
    list.row_height = row_height;
    return control(std::move(list), rect);
}
DialogBuilder& DialogBuilder::combo(rch::Rect rect, std::uint16_t drop_height) {
    Kind::Combo combo;
    combo.drop_height = drop_height;
    return control(std::move(combo), rect);
}
// Rows are 14 high with a gap of 2: three items span 0 to 14, 16 to 30 and 32 to 46, and the
// control ends at 48. An empty list gives a control of height 0.
DialogBuilder& DialogBuilder::options(std::vector<std::string> items, std::uint16_t flags) {
    Kind::Options options;
    float y = 0;
    for (auto& text : items) {
        options.items.push_back(rch::OptionItem{std::move(text), {0, y, 100, y + 14}, {}});
        y += 16;
    }
    options.flags = flags;
    return control(std::move(options), {0, 0, 120, y});
}
DialogBuilder& DialogBuilder::check(std::string label) {
    return control(Kind::Check{}, {0, 0, 100, 14}, std::nullopt, std::move(label));
}
DialogBuilder& DialogBuilder::edit(std::string text) { return control(Kind::Edit{}, {0, 0, 100, 14}, std::nullopt, std::move(text)); }
DialogBuilder& DialogBuilder::spin() { return control(Kind::Spin{}, {0, 0, 20, 60}); }
DialogBuilder& DialogBuilder::slider() { return control(Kind::Slider{}, {0, 0, 120, 20}); }
DialogBuilder& DialogBuilder::fader() { return control(Kind::Fader{}, {0, 0, 20, 80}); }
DialogBuilder& DialogBuilder::picture_area() { return control(Kind::Static{}, {0, 0, 64, 64}); }
DialogBuilder& DialogBuilder::table() { return control(Kind::Table{}, {0, 0, 400, 300}); }
DialogBuilder& DialogBuilder::bar() { return control(Kind::Bar{}, {0, 0, 400, 30}); }
DialogBuilder& DialogBuilder::popup_list() { return control(Kind::PopupList{}, {0, 0, 120, 80}); }
// The columns travel in the payload, while the text goes into the control itself.
DialogBuilder& DialogBuilder::tab_text(std::string text, std::vector<rch::TabStop> columns) {
    return control(Kind::TabText{std::move(columns)}, {0, 0, 200, 14}, std::nullopt, std::move(text));
}

// Sets a property of the dialog and adds no control; a second call replaces the first rectangle.
DialogBuilder& DialogBuilder::frame(rch::Rect rect) {
    dialog_.frame = rect;
    return *this;
}
DialogBuilder& DialogBuilder::background(std::uint16_t graphic) {
    dialog_.background = graphic;
    return *this;
}

}  // namespace qz::testkit
