// The network game's dialogs: the player's names and a choice (474), his birth date and the same
// choice (473), and the lobby listing the one local player (416). They only fill the network
// player entry of the shared state; nothing is sent anywhere.
#pragma once

#include <cstdint>
#include <span>

#include "qz_screens/host/screen.hpp"

namespace qz::screens::start::network {

inline constexpr std::uint16_t kPlayerDialog = 474;
inline constexpr std::uint16_t kBirthDialog = 473;
inline constexpr std::uint16_t kLobbyDialog = 416;

inline constexpr std::uint16_t kLobbyList = 4979;

// Birth years the network player can step through.
inline constexpr std::int32_t kFirstBirthYear = 1930;
inline constexpr std::int32_t kLastBirthYear = 1985;

void player_open(ScreenContext& context, View& view);
Transition player_event(ScreenContext& context, View& view, const UiEvent& event);

void birth_open(ScreenContext& context, View& view);
Transition birth_event(ScreenContext& context, View& view, const UiEvent& event);

void lobby_open(ScreenContext& context, View& view);
Transition lobby_event(ScreenContext& context, View& view, const UiEvent& event);

enum class DateField { Day, Month, Year };

// The birth date after one step of a field by `delta`: the month wraps within 1..12, the year
// stays within 1930..1985, and the day wraps within the month.
NetworkDate step_birth_date(NetworkDate date, DateField field, std::int32_t delta);

class PlayerScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

class BirthScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

class LobbyScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

}  // namespace qz::screens::start::network
