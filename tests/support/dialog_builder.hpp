// Builds dialog templates in memory, as the dialog-file reader delivers them, for tests of views,
// events and screens that need no dialog file:
//
//     auto dialog = DialogBuilder("Kader").button(1).list({10, 10, 200, 150}).options({"A", "B"}).build();
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qz_files/rch.hpp"

namespace qz::testkit {

class DialogBuilder {
public:
    explicit DialogBuilder(std::string title = "Dialog", std::string identifier = "IDD_TEST");

    // Any control; the helpers below fill in the kind's payload.
    DialogBuilder& control(rch::ControlKind::Payload payload, rch::Rect rect = {0, 0, 20, 20},
                           std::optional<std::uint16_t> id = std::nullopt, std::string text = {});

    DialogBuilder& text(std::string text, std::optional<std::uint16_t> id = std::nullopt);
    DialogBuilder& button(std::optional<std::uint16_t> id, std::uint16_t picture = 0);
    DialogBuilder& state_button(std::optional<std::uint16_t> id, std::vector<std::uint16_t> pictures = {1});
    DialogBuilder& text_button(std::optional<std::uint16_t> id);
    DialogBuilder& list(rch::Rect rect, std::uint8_t row_height = 0, std::vector<rch::TabStop> columns = {});
    DialogBuilder& combo(rch::Rect rect, std::uint16_t drop_height = 100);
    DialogBuilder& options(std::vector<std::string> items, std::uint16_t flags = 0);
    DialogBuilder& check(std::string label);
    DialogBuilder& edit(std::string text = {});
    DialogBuilder& spin();
    DialogBuilder& slider();
    DialogBuilder& fader();
    DialogBuilder& picture_area();
    DialogBuilder& table();
    DialogBuilder& bar();
    DialogBuilder& popup_list();
    DialogBuilder& tab_text(std::string text, std::vector<rch::TabStop> columns = {});

    DialogBuilder& frame(rch::Rect rect);
    DialogBuilder& background(std::uint16_t graphic);

    rch::DialogTemplate build() const { return dialog_; }

private:
    rch::DialogTemplate dialog_;
};

}  // namespace qz::testkit
