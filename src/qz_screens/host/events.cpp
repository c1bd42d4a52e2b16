#include "qz_screens/host/events.hpp"

#include <type_traits>

namespace qz {

std::size_t element_control(const ElementRef& element) {
    return std::visit([](const auto& e) { return e.control; }, element);
}

namespace events {

std::uint64_t kind(const UiEvent& event) {
    if (const auto* drop = std::get_if<ev::Drop>(&event)) return drop->dragged.index();
    return event.index() + 3;
}

std::size_t control(const UiEvent& event) {
    return std::visit(
        [](const auto& e) -> std::size_t {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, ev::Drop>) {
                return element_control(e.dragged);
            } else if constexpr (std::is_same_v<T, ev::SecondaryClick>) {
                return element_control(e.element);
            } else {
                return e.control;
            }
        },
        event);
}

}  // namespace events
}  // namespace qz
