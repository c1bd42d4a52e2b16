// The own club's watch list (dialog 27): the observed players with the average and marks of
// their observations, and five paid scouting services of which one runs at a time; and the
// watched player (dialog 28), opened from a row: approach his club, stop watching him, or go back.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "qz_core/players/transfers.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::market {

inline constexpr std::uint16_t kWatchList = 1330;
inline constexpr std::uint16_t kWatchCount = 1329;
inline constexpr std::uint16_t kServiceOptions = 5843;
inline constexpr std::uint16_t kWatchedOptions = 1333;
inline constexpr std::int64_t kServiceFee = 50'000;

// The five mark bytes of a watch entry: bytes 2..5 low byte first, then byte 6.
std::array<std::uint8_t, 5> mark_bytes(const transfers::WatchEntry& entry);

// One piece per mark byte up to the first 0 byte: text 2171 (bit 0x20), 2172 (0x10), 2174
// (0x80), 2173 (0x08), nothing below 64, else "-" for low bits 0 or the digit (b >> 1) & 3.
std::string marks_text(const Game& game, std::span<const std::uint8_t> marks);

// Fills list 1330 and the count text 1329 from the own club's watch list.
void build_watch_list(const ScreenContext& context, View& view);

class WatchListScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

private:
    std::uint8_t service_step_ = 2;  // 0 the cost question is open, 1 the confirmation, 2 nothing
    std::uint16_t service_item_ = 0;
    bool popup_pending_ = false;
    std::uint16_t popup_player_ = 0;
};

class WatchedPlayerScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

    std::uint16_t player() const { return player_; }

private:
    std::uint16_t player_ = 0;
    bool planner_pending_ = false;
};

}  // namespace qz::screens::market
