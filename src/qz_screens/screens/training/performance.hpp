// The performance dialog (406): which of the club's players stand out for their condition or
// the two strength parts (list 4821 the high values, 4822 the low ones, each row with its
// reason), how many training units of each kind the club has carried out this season (4823), and
// the club's performance list drawn as three lines (5526). It changes no game data; a secondary
// click on a player row offers the player information.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::training::performance {

inline constexpr std::uint16_t kDialog = 406;
inline constexpr std::uint16_t kCaptionId = 9924;
inline constexpr std::uint16_t kHighList = 4821;
inline constexpr std::uint16_t kLowList = 4822;
inline constexpr std::uint16_t kUnitList = 4823;
inline constexpr std::uint16_t kChart = 5526;
inline constexpr std::uint16_t kPopupId = 9954;
inline constexpr std::uint16_t kInfoDialog = 399;
inline constexpr std::size_t kMostRows = 56;

// Dialog 406: inserts the caption 9924 (its title) first and appends the pop-up list 9954.
void patch_dialog(rch::DialogMap& dialogs);

// Where a squad player goes, from his condition (already raised by 10 for a player out for a
// few days) and the two strength parts: none, the high list with remark 4429 or 4428, or the low
// list with remark 4431, 4430 or 4428.
struct Standing {
    std::uint16_t list = 0;  // 0: not listed
    std::uint16_t remark = 0;
    friend bool operator==(const Standing&, const Standing&) = default;
};
Standing standing(std::int32_t condition, std::int32_t part_a, std::int32_t part_b);

// The chart's lines over the performance list's 7-byte entries in a control `height` pixels
// high: per series (entry byte 3 over 200, byte 4 over 200, byte 6 over 40) one segment per
// entry, point j at x = 5 j + 2 and y = height - 1 - byte x (height - 2) / divisor, joined to the
// point before it (the first segment has no length).
std::vector<widget::PaintLine> chart_lines(std::span<const std::array<std::uint8_t, 7>> entries, std::int32_t height);

class PerformanceScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;

private:
    bool popup_pending_ = false;
    std::uint16_t popup_list_ = 0;
    std::uint64_t popup_row_ = 0;
};

}  // namespace qz::screens::training::performance
