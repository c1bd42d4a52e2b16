// Small view steps that the contact screens share: which control an event names, the OK
// button, and the animations of the answer dialogs.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "qz_screens/host/screen.hpp"

namespace qz::screens::contacts {

// The id of the control a click (kind 6) names; none for other events or a control without id.
std::optional<std::uint16_t> clicked_id(const DialogTemplate& d, const UiEvent& event);
// Whether the event is a click on the dialog's OK button (picture 1272 or id 1).
bool is_ok_click(const DialogTemplate& d, const UiEvent& event);
// The id of the control the event names (its `events::control`), when it has one.
std::optional<std::uint16_t> event_control_id(const DialogTemplate& d, const UiEvent& event);

// When the control exists and is an animation: these frames, from the first, playing.
void play_frames(const DialogTemplate& d, View& view, std::uint16_t id, std::span<const std::uint16_t> frames);
// The frames first..last in order.
std::vector<std::uint16_t> frame_run(std::uint16_t first, std::uint16_t last);

// The value of a spin, slider or fader state; none for other kinds.
std::optional<std::int32_t> range_value(const DialogTemplate& d, const View& view, std::uint16_t id);
// Sets minimum, maximum and value of a spin, slider or fader state (value held in range).
void set_range(const DialogTemplate& d, View& view, std::uint16_t id, std::int32_t min, std::int32_t max,
               std::int64_t value);

}  // namespace qz::screens::contacts
