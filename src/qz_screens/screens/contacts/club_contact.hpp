// The club contact dialog (15): the manager picks a league and a club from one of its two lists
// of clubs open to contact; the club turns him down (12), is out of his reach (13) or agrees
// (14), and an agreement takes him on to the year planner (412) to fix the appointment.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "qz_screens/host/screen.hpp"

namespace qz::screens::contacts {

inline constexpr std::uint16_t kClubContactDialog = 15;
inline constexpr std::uint16_t kLeagueCombo = 1262;
inline constexpr std::uint16_t kClubListA = 1260;
inline constexpr std::uint16_t kClubListB = 1261;
inline constexpr std::uint32_t kContactListsAddress = 0x1c46f48;

// The chance in percent that a club of class 0..9 agrees, by manager level 0..15.
extern const std::array<std::array<std::uint8_t, 10>, 16> kContactChanceTable;

// List A (or B) of league index i of the contact lists block, in block order (count clamped to
// 0..24; values past the block's end read 0).
std::vector<std::uint16_t> contact_list(const std::vector<std::uint8_t>* block, std::size_t league, bool second);

// Whether a club of that class can be asked at all by a manager of that level.
bool club_in_reach(std::size_t level, std::uint8_t club_class);

class ClubContactScreen final : public DialogScreen {
public:
    struct Pending {
        std::uint8_t country = 0;
        std::uint16_t club = 0;
        friend bool operator==(const Pending&, const Pending&) = default;
    };

    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

    const std::vector<std::pair<std::uint16_t, std::uint16_t>>& rows() const { return rows_; }
    const std::optional<Pending>& pending() const { return pending_; }

private:
    void choose_league(ScreenContext& context, View& view, std::size_t row);
    Transition ask(ScreenContext& context, std::size_t entry, bool second);

    std::vector<std::pair<std::uint16_t, std::uint16_t>> rows_;  // (country, league level)
    std::vector<std::uint16_t> list_a_;
    std::vector<std::uint16_t> list_b_;
    std::optional<std::size_t> selected_;
    std::optional<Pending> pending_;
};

// Dialogs 12, 13 and 14: a picture of the answer.
class ContactAnswerScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

}  // namespace qz::screens::contacts
