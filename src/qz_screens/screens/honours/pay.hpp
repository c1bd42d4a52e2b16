// The pay page (dialog 84): what the human manager earned season by season, the total and the
// average per year.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::honours::pay {

inline constexpr std::uint16_t kCaptionId = 9942;
inline constexpr std::uint16_t kSeasons = 5248;
inline constexpr std::uint16_t kTotal = 1860;
inline constexpr std::uint16_t kAverage = 5591;

struct PaySummary {
    std::vector<std::string> rows;
    std::int64_t total = 0;
    std::int64_t average = 0;
};
// The stored seasons up to this one (Manager 6312 and 6316..), labelled back from today's year,
// with the sum and the average per year of the months since the first season began.
PaySummary pay_summary(const Game& game, const Manager& manager, std::uint16_t month, std::uint16_t year);

// Dialog 84: inserts the empty caption 9942 at the front.
void patch_dialog(rch::DialogMap& dialogs);

class PayScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

}  // namespace qz::screens::honours::pay
