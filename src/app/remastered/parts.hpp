// The parts of the remastered tree, each built by a function of its own from the dialog's
// structure and controls: the decoration and special panels, the texts, and the controls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

#include "app/remastered/nodes.hpp"
#include "qz_screens/host/pictures.hpp"

namespace brenlow_3_1::remastered {

// ---- decoration and special panels ----

namespace special {
// A classic picture in a classic rectangle, stretched to fill it or fitted with its own
// proportions.
struct Picture {
    qz::Picture picture;
    qz::rch::Rect rect;
    bool stretch = false;
    friend bool operator==(const Picture&, const Picture&) = default;
};
// A white card with a thin border and a soft shadow.
struct Card {
    qz::rch::Rect rect;
    friend bool operator==(const Card&, const Card&) = default;
};
// A golden band with rounded corners.
struct Band {
    qz::rch::Rect rect;
    friend bool operator==(const Band&, const Band&) = default;
};
}  // namespace special
using SpecialRect = std::variant<special::Picture, special::Card, special::Band>;

// The fixed panels of the office (147) and the calendar dialogs (1000 to 1004); none for others.
std::vector<SpecialRect> special_rects(std::uint16_t dialog);

// The top lines, the title band, the group bands, the button stripes and the special panels.
void decorate(Build& build);

// ---- texts ----

// A text control (ControlKind 0) as vector text styled by its role; nothing for a spin box's
// label, which the spin box shows.
void build_text(Build& build, std::size_t index);
// A tab text (ControlKind 7): one node per piece up to the number of tab stops.
void build_tab_text(Build& build, std::size_t index);

// ---- the controls of the next steps: they build nothing yet ----

void build_picture_button(Build& build, std::size_t index);
void build_list(Build& build, std::size_t index);
void build_static(Build& build, std::size_t index);
void build_anim(Build& build, std::size_t index);
void build_spin(Build& build, std::size_t index);
void build_slider(Build& build, std::size_t index);
void build_edit(Build& build, std::size_t index);
void build_options(Build& build, std::size_t index);
void build_tip(Build& build, std::size_t index);
void build_bar(Build& build, std::size_t index);

}  // namespace brenlow_3_1::remastered
