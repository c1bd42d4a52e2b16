/*
 * Turns events into control ids and writes animation and range states for the contact screens.
 * Each helper looks the control up in the dialog template first; a control that is absent or of
 * another kind yields no value or leaves the view as it was, so callers need no check of their
 * own.
 */
#include "qz_screens/screens/contacts/contact_view.hpp"

#include "qz_screens/host/screen_helpers.hpp"

namespace qz::screens::contacts {

std::optional<std::uint16_t> clicked_id(const DialogTemplate& d, const UiEvent& event) {
    const auto* click = std::get_if<ev::Click>(&event);
    // The bounds test must come before the template access below: an event may name a position the
    // template does not have.
    if (click == nullptr || click->control >= d.controls.size()) return std::nullopt;
    return d.controls[click->control].id;
}

bool is_ok_click(const DialogTemplate& d, const UiEvent& event) {
    const auto* click = std::get_if<ev::Click>(&event);
    if (click == nullptr) return false;
    const auto ok = view::ok_button(d);
    return ok && *ok == click->control;
}

std::optional<std::uint16_t> event_control_id(const DialogTemplate& d, const UiEvent& event) {
    const std::size_t at = events::control(event);
    if (at >= d.controls.size()) return std::nullopt;
    return d.controls[at].id;
}

void play_frames(const DialogTemplate& d, View& view, std::uint16_t id, std::span<const std::uint16_t> frames) {
    auto* anim = screen::control_state<widget::Anim>(d, view, id);
    if (anim == nullptr) return;
    anim->frames.assign(frames.begin(), frames.end());
    anim->current = 0;
    anim->playing = true;
}

std::vector<std::uint16_t> frame_run(std::uint16_t first, std::uint16_t last) {
    std::vector<std::uint16_t> frames;
    // The counter is wider than the ids, so a run ending at 65535 still stops; a first above last
    // gives an empty run.
    for (std::uint32_t f = first; f <= last; ++f) frames.push_back(static_cast<std::uint16_t>(f));
    return frames;
}

std::optional<std::int32_t> range_value(const DialogTemplate& d, const View& view, std::uint16_t id) {
    if (const widget::Range* range = screen::range_of(d, view, id)) return range->value;
    return std::nullopt;
}

void set_range(const DialogTemplate& d, View& view, std::uint16_t id, std::int32_t min, std::int32_t max,
               std::int64_t value) {
    if (auto* r = screen::range_of(d, view, id)) {
        // The limits go in before the value, because the clamp works against them.
        r->min = min;
        r->max = max;
        r->set_clamped(value);
    }
}

}  // namespace qz::screens::contacts
