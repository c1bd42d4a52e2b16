/*
 * Maps one parsed script action to one UI event by looking only at a dialog's control list, so
 * nothing here touches a host or keeps state between calls. resolve_action branches on the
 * action's type: ids become indexes through control_with_id, while drags and right clicks go
 * through find_control_target. Events and elements name a control by its index in the span, not by
 * its id, so a result only makes sense with the same control list. Whatever cannot be mapped comes
 * back as a failure value that carries the caller's dialog number.
 */
#include "qz_screens/script/resolve.hpp"

namespace qz::script {
namespace {

using Kind = rch::ControlKind;

// Ok and Cancel look for these pictures or for ids 1 and 2, so a button is found by its picture
// even where the template gives it another id.
constexpr std::uint16_t kOkPicture = 1272;
constexpr std::uint16_t kCancelPicture = 1260;

// The first picture button (kind 1 only) showing the picture or having the id.
std::optional<std::size_t> picture_button(std::span<const rch::DialogControl> controls, std::uint16_t picture,
                                          std::uint16_t id) {
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const auto* button = controls[i].kind.get<Kind::Button>();
        // Both tests are made on each button in turn, so the earliest button meeting either one
        // wins: id 1 at index 2 beats the picture at index 5. Controls of other kinds give a null
        // button here and are passed over even if their id fits.
        if (button && (button->picture == picture || controls[i].id == id)) return i;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::size_t> control_with_id(std::span<const rch::DialogControl> controls, std::uint16_t id) {
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // With duplicate ids the earlier control wins, and later ones cannot be reached by id.
        if (controls[i].id == id) return i;
    }
    return std::nullopt;
}

ScriptResult<ElementRef> find_control_target(std::span<const rch::DialogControl> controls, std::uint16_t dialog,
                                             const ActionTarget& target) {
    const std::uint16_t id = target_id(target);
    auto index = control_with_id(controls, id);
    if (!index) return fail::NoControl{dialog, id};
    // Only the id is checked against the template; the row or item number is passed on as it
    // stands. Row 3 of id 12, with that control at index 4, becomes element::Row{4, 3}.
    if (const auto* row = std::get_if<target::Row>(&target)) {
        return ElementRef{element::Row{*index, static_cast<std::size_t>(row->row)}};
    }
    if (const auto* item = std::get_if<target::Item>(&target)) {
        return ElementRef{element::Item{*index, static_cast<std::size_t>(item->item)}};
    }
    return ElementRef{element::Control{*index}};
}

ScriptResult<UiEvent> resolve_action(std::span<const rch::DialogControl> controls, std::uint16_t dialog,
                                     const Action& action) {
    // The control of an id-addressed action, or the failure naming that id.
    auto by_id = [&](std::uint16_t id) -> ScriptResult<std::size_t> {
        auto index = control_with_id(controls, id);
        if (!index) return fail::NoControl{dialog, id};
        return *index;
    };
    // Wraps the common case: look the id up, then let `make` build the event from the index.
    // `make` runs only when the control exists, so the callbacks need no check of their own.
    auto event_of = [&](std::uint16_t id, auto make) -> ScriptResult<UiEvent> {
        auto index = by_id(id);
        if (!index) return index.failure();
        return UiEvent{make(index.value())};
    };

    return std::visit(
        [&](const auto& a) -> ScriptResult<UiEvent> {
            using T = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<T, act::Ok> || std::is_same_v<T, act::Cancel>) {
                const bool ok = std::is_same_v<T, act::Ok>;
                auto index = ok ? picture_button(controls, kOkPicture, 1) : picture_button(controls, kCancelPicture, 2);
                // These actions carry no id that a failure could name, so 0 stands in its place.
                if (!index) return fail::NoControl{dialog, 0};
                return UiEvent{ev::Click{*index}};
            } else if constexpr (std::is_same_v<T, act::Press>) {
                return event_of(a.id, [](std::size_t i) { return ev::Click{i}; });
            } else if constexpr (std::is_same_v<T, act::Click>) {
                auto index = by_id(a.id);
                if (!index) return index.failure();
                const std::size_t i = index.value();
                // The event depends on the kind of control found, unlike Press above, which gives
                // ev::Click for whatever control has the id.
                switch (controls[i].kind.id()) {
                    case Kind::Id::Check: return UiEvent{ev::CheckToggle{i}};
                    case Kind::Id::Combo: return UiEvent{ev::ComboToggle{i}};
                    default: return UiEvent{ev::ControlClick{i}};
                }
            } else if constexpr (std::is_same_v<T, act::Bar>) {
                for (std::size_t i = 0; i < controls.size(); ++i) {
                    if (controls[i].kind.id() == Kind::Id::Bar) {
                        return UiEvent{ev::Item{i, static_cast<std::size_t>(a.part)}};
                    }
                }
                return fail::NoControl{dialog, 0};
            } else if constexpr (std::is_same_v<T, act::Choose>) {
                return event_of(a.id, [&](std::size_t i) { return ev::Item{i, static_cast<std::size_t>(a.item)}; });
            } else if constexpr (std::is_same_v<T, act::Row>) {
                return event_of(a.id, [&](std::size_t i) { return ev::Row{i, static_cast<std::size_t>(a.row)}; });
            } else if constexpr (std::is_same_v<T, act::Cell>) {
                return event_of(a.id, [&](std::size_t i) {
                    return ev::RowCell{i, static_cast<std::size_t>(a.row), static_cast<std::size_t>(a.column)};
                });
            } else if constexpr (std::is_same_v<T, act::Type>) {
                // The event only clicks the control; the text is not part of it.
                // ScriptRunner::perform_one enters the text after delivering this click.
                return event_of(a.id, [](std::size_t i) { return ev::EditClick{i}; });
            } else if constexpr (std::is_same_v<T, act::Spin>) {
                auto index = by_id(a.id);
                if (!index) return index.failure();
                const std::size_t i = index.value();
                const auto direction = static_cast<std::uint8_t>(a.up ? 1 : 0);
                // The same action drives two kinds of control: a slider gets a Step, anything else
                // a SpinStep, both with 1 for up and 0 for down.
                if (controls[i].kind.id() == Kind::Id::Slider) return UiEvent{ev::Step{i, direction}};
                return UiEvent{ev::SpinStep{i, direction}};
            } else if constexpr (std::is_same_v<T, act::Slide>) {
                return event_of(a.id, [&](std::size_t i) { return ev::SetValue{i, a.value}; });
            } else if constexpr (std::is_same_v<T, act::Drag>) {
                auto from = find_control_target(controls, dialog, a.from);
                if (!from) return from.failure();
                ev::Drop drop;
                drop.dragged = from.value();
                // A drag without a destination leaves drop.target empty, which is how "off"
                // arrives here. A destination that is given but not found fails the whole drag
                // instead of turning it into a drop on nothing.
                if (a.to) {
                    auto to = find_control_target(controls, dialog, *a.to);
                    if (!to) return to.failure();
                    drop.target = to.value();
                }
                return UiEvent{std::move(drop)};
            } else if constexpr (std::is_same_v<T, act::RightClick>) {
                auto element = find_control_target(controls, dialog, a.target);
                if (!element) return element.failure();
                return UiEvent{ev::SecondaryClick{element.value()}};
            } else if constexpr (std::is_same_v<T, act::Dbl>) {
                return fail::NotDrivable{dialog, "a double click"};
            } else if constexpr (std::is_same_v<T, act::Wait>) {
                return fail::NotDrivable{dialog, "wait on a control"};
            } else if constexpr (std::is_same_v<T, act::Random>) {
                return fail::NotDrivable{dialog, "random numbers"};
            } else {
                // Makes the build fail when an action type is added without a branch above, so it
                // cannot slip into this refusal unnoticed.
                static_assert(std::is_same_v<T, act::DragAt> || std::is_same_v<T, act::ClickAt> ||
                              std::is_same_v<T, act::PointAt>);
                return fail::NotDrivable{dialog, "an action by pixels"};
            }
        },
        action.kind);
}

}  // namespace qz::script
