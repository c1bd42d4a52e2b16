// The confidence page (dialog 320): how much the club trusts its human manager, as a verdict and a
// chart of the last weekly values ending with today's.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::honours::confidence {

inline constexpr std::uint16_t kCaptionId = 9947;
inline constexpr std::uint16_t kVerdict = 4157;
inline constexpr std::uint16_t kChart = 4156;

// The verdict's text number for the confidence 0..100.
std::uint16_t verdict_text(int confidence);
// The chart's lines over the chart rectangle: the last ten weekly values (oldest first, 0 where
// there was none yet; `Manager::history_bytes`) and today's value at the end.
std::vector<OverlayLine> confidence_chart(const std::array<std::uint8_t, 10>& history, int confidence,
                                          const rch::Rect& rect);

// Dialog 320: inserts the caption 9947 with the dialog's title at the front.
void patch_dialog(rch::DialogMap& dialogs);

class ConfidenceScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

}  // namespace qz::screens::honours::confidence
