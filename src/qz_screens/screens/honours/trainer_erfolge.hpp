// The coach achievements page (dialog 405): the active human's career as a coach — name, age and
// level, his career counters, the counters of his evaluation, his achievements by season, the
// stations of his career (clubs and national teams) and a chart of his level over time.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "qz_core/world/date.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::honours::trainer_erfolge {

inline constexpr std::uint16_t kCaptionId = 9945;
inline constexpr std::uint16_t kAchievements = 6002;
inline constexpr std::uint16_t kCareer = 5948;
inline constexpr std::uint16_t kChart = 5991;
inline constexpr std::uint16_t kRatio = 5952;

// One station of the career, from either list of the evaluation block.
struct CareerItem {
    std::uint8_t start_day = 0, start_month = 0;
    std::uint16_t start_year = 0;
    std::uint8_t end_day = 0, end_month = 0;  // end day 0: the station goes on
    std::uint16_t end_year = 0;
    std::array<std::uint8_t, 4> counters{};
    std::int16_t club = 0;
    std::uint8_t country = 0;
    std::uint8_t kind = 0;
    bool second_list = false;
    friend bool operator==(const CareerItem&, const CareerItem&) = default;
};

// Both lists of the block merged by start date (on equal dates the second list's station first).
// Only stations lying wholly inside the block are read.
std::vector<CareerItem> career_items(std::span<const std::uint8_t> block);
// The achievement rows; only entries lying wholly inside the block are read.
std::vector<std::string> achievement_rows(const Game& game, const World& world, std::span<const std::uint8_t> block);
std::string career_row(const Game& game, const World* world, const CareerItem& item);
// The level chart's lines for the chart rectangle.
std::vector<OverlayLine> level_chart(const Manager& manager, const rch::Rect& rect);

// Dialog 405: inserts the empty caption 9945 at the front.
void patch_dialog(rch::DialogMap& dialogs);

class CoachCareerScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

}  // namespace qz::screens::honours::trainer_erfolge
