// What the user does to an open classic dialog, as one record: a click on a click target, a
// secondary click, the end of a drag, a key that the presentation turns into a click. The same
// record is the identity of a click target (`TargetKey`): a click on a target produces exactly
// the target's key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>

namespace qz {

// One element of a dialog, named by its kind (the position in the variant: 0 control, 1 row,
// 2 cell, 3 item) and indices.
namespace element {
struct Control {
    std::size_t control = 0;
    friend bool operator==(const Control&, const Control&) = default;
};
struct Row {
    std::size_t control = 0;
    std::size_t row = 0;
    friend bool operator==(const Row&, const Row&) = default;
};
struct Cell {
    std::size_t control = 0;
    std::size_t column = 0;
    std::size_t row = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};
struct Item {
    std::size_t control = 0;
    std::size_t item = 0;
    friend bool operator==(const Item&, const Item&) = default;
};
}  // namespace element

using ElementRef = std::variant<element::Control, element::Row, element::Cell, element::Item>;

std::size_t element_control(const ElementRef& element);

namespace ev {

// The end of a drag; its kind number (0..3) is the dragged element's kind.
struct Drop {
    ElementRef dragged;
    std::optional<ElementRef> target;  // the element under the pointer at release
    std::int16_t press_x = 0;
    std::int16_t press_y = 0;
    std::int16_t moved_x = 0;
    std::int16_t moved_y = 0;
    friend bool operator==(const Drop&, const Drop&) = default;
};
struct SecondaryClick {
    ElementRef element;
    friend bool operator==(const SecondaryClick&, const SecondaryClick&) = default;
};
struct Item {
    std::size_t control = 0;
    std::size_t item = 0;
    friend bool operator==(const Item&, const Item&) = default;
};
struct Click {
    std::size_t control = 0;
    friend bool operator==(const Click&, const Click&) = default;
};
// Rows count from the first row shown.
struct Row {
    std::size_t control = 0;
    std::size_t row = 0;
    friend bool operator==(const Row&, const Row&) = default;
};
struct RowCell {
    std::size_t control = 0;
    std::size_t row = 0;
    std::size_t column = 0;
    friend bool operator==(const RowCell&, const RowCell&) = default;
};
// Grid coordinates, the grid's offsets included.
struct GridCell {
    std::size_t control = 0;
    std::size_t column = 0;
    std::size_t row = 0;
    friend bool operator==(const GridCell&, const GridCell&) = default;
};
struct EditClick {
    std::size_t control = 0;
    friend bool operator==(const EditClick&, const EditClick&) = default;
};
struct SpinStep {
    std::size_t control = 0;
    std::uint8_t direction = 0;  // 0: -1, otherwise +1
    friend bool operator==(const SpinStep&, const SpinStep&) = default;
};
struct ControlClick {
    std::size_t control = 0;
    friend bool operator==(const ControlClick&, const ControlClick&) = default;
};
struct CheckToggle {
    std::size_t control = 0;
    friend bool operator==(const CheckToggle&, const CheckToggle&) = default;
};
struct ComboToggle {
    std::size_t control = 0;
    friend bool operator==(const ComboToggle&, const ComboToggle&) = default;
};
struct Step {
    std::size_t control = 0;
    std::uint8_t direction = 0;  // 0: -1, otherwise +1
    friend bool operator==(const Step&, const Step&) = default;
};
struct SliderTrack {
    std::size_t control = 0;
    friend bool operator==(const SliderTrack&, const SliderTrack&) = default;
};
struct SetValue {
    std::size_t control = 0;
    std::int32_t value = 0;
    friend bool operator==(const SetValue&, const SetValue&) = default;
};
struct ScrollRows {
    std::size_t control = 0;
    std::uint8_t up = 0;  // 1: towards the first row
    friend bool operator==(const ScrollRows&, const ScrollRows&) = default;
};
struct ScrollPage {
    std::size_t control = 0;
    std::uint8_t direction = 0;  // 0: back, otherwise forward
    friend bool operator==(const ScrollPage&, const ScrollPage&) = default;
};
// A press on a draggable picture area. As a click target it names the control (and the value
// 0.0); the press made there also carries its point, in classic pixels from the control's
// top-left corner. The point is no part of the identity: a press anywhere in the area is the
// area's event, so the target's key still finds it (switched-off targets, hover).
struct DragHandle {
    std::size_t control = 0;
    float value = 0.0f;
    std::int16_t x = 0;
    std::int16_t y = 0;
    friend bool operator==(const DragHandle& a, const DragHandle& b) {
        return a.control == b.control && a.value == b.value;
    }
};

}  // namespace ev

using UiEvent = std::variant<ev::Drop, ev::SecondaryClick, ev::Item, ev::Click, ev::Row, ev::RowCell, ev::GridCell,
                             ev::EditClick, ev::SpinStep, ev::ControlClick, ev::CheckToggle, ev::ComboToggle, ev::Step,
                             ev::SliderTrack, ev::SetValue, ev::ScrollRows, ev::ScrollPage, ev::DragHandle>;

// A click target is known by the event that a click on it produces.
using TargetKey = UiEvent;

namespace events {

// The kind number 0..20: a drop counts by its dragged element's kind (0..3), the others from
// 4 (secondary click) to 20 (drag handle).
std::uint64_t kind(const UiEvent& event);

// The control index the event names: the control of its element for drops and secondary
// clicks, the event's control otherwise.
std::size_t control(const UiEvent& event);

// The host's flag for a queued event: true for a source byte of 2 or more that is even.
constexpr bool flag_of_source(std::uint8_t source) { return source >= 2 && source % 2 == 0; }

}  // namespace events
}  // namespace qz
