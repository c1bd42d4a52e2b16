// The fans dialog (58): free tickets for the next home match, paid travel for supporters to the
// next away match, the fan-club setting, and two fan figures with two descriptions. OK books the
// choices into the club's record and moves the manager's standing with the fans.
#pragma once

#include <cstdint>
#include <span>

#include "qz_screens/host/screen.hpp"

namespace qz::screens::contacts {

inline constexpr std::uint16_t kFansDialog = 58;
inline constexpr std::uint16_t kHomeTickets = 1520;
inline constexpr std::uint16_t kHomeStatus = 1521;
inline constexpr std::uint16_t kHomeSlider = 1525;
inline constexpr std::uint16_t kAwaySupporters = 1522;
inline constexpr std::uint16_t kAwayStatus = 1523;
inline constexpr std::uint16_t kAwayCost = 1524;
inline constexpr std::uint16_t kAwaySlider = 1526;
inline constexpr std::uint16_t kAwayOpponent = 1529;
inline constexpr std::uint16_t kFanClub = 1531;
inline constexpr std::uint16_t kFanClubFee = 6209;
inline constexpr std::uint16_t kFanText = 1535;
inline constexpr std::uint16_t kFanSecondText = 1537;
inline constexpr std::uint16_t kFanFigure = 6208;
inline constexpr std::uint16_t kFanSecondFigure = 6210;
inline constexpr std::uint16_t kFansUnusable = 1528;

// Supporters are paid for per started hundred.
std::int64_t started_hundreds(std::int64_t supporters);

// The two fan figures of the club. Held in 64 bits: a damaged description byte (255) makes the
// cube of the first figure overflow 32 bits.
struct FanFigures {
    std::int64_t first = 0;
    std::int64_t second = 0;
};
FanFigures fan_figures(const World& world, const Team& team);

class FansScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;

private:
    void apply(ScreenContext& context, View& view);

    std::int32_t home_ = 0;
    std::int32_t away_ = 0;
};

}  // namespace qz::screens::contacts
