// The partner club dialog (494): the manager of a club of the main country enters a partnership
// of 3 to 5 seasons with another club of that country, of a higher class (list A) or a lower one
// (list B). The chosen club is asked through the question pop-up; when the manager confirms, both
// clubs' Team records name each other as partner with the season count at which the partnership
// ends, and neither club is offered again.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "qz_screens/host/screen.hpp"

namespace qz::screens::partner {

inline constexpr std::uint16_t kDialog = 494;
inline constexpr std::uint16_t kHigherCombo = 6296;
inline constexpr std::uint16_t kLowerCombo = 6297;
inline constexpr std::uint16_t kHigherCheck = 6298;
inline constexpr std::uint16_t kLowerCheck = 6299;
inline constexpr std::uint16_t kLeaveButton = 2;
// One 4-byte entry per club of the main country: available, class, signed figure.
inline constexpr const char* kBlock = "0xb9f6a8";

// One club's entry of the partner block; none past the block.
struct PartnerEntry {
    bool available = false;
    std::uint8_t club_class = 0;
    std::int16_t figure = 0;
    friend bool operator==(const PartnerEntry&, const PartnerEntry&) = default;
};
std::optional<PartnerEntry> partner_entry(const World& world, std::size_t club);

// The clubs the active club may ask, each list sorted by name: of a higher class and with a
// figure below its own less 250 (A), or of a lower class (B), compared with its league level
// (at most 2; at most 3 in country 16). Other human clubs, unavailable clubs and the club the
// high byte of its youth flags names are left out.
struct PartnerLists {
    std::vector<std::uint16_t> higher;
    std::vector<std::uint16_t> lower;
    friend bool operator==(const PartnerLists&, const PartnerLists&) = default;
};
PartnerLists partner_lists(const Game& game, const World& world, const Team& team);

// The term of a partnership with club f: 3 + the Luck value of f rem 3 (the sign kept).
std::int32_t partnership_term(const World& world, std::uint16_t club);

// Both clubs name each other, the partnership ending `term` seasons from now; neither is
// available any more.
void make_partnership(World& world, const Team& team, std::uint16_t partner, std::int32_t term);

class PartnerClubScreen final : public DialogScreen {
public:
    struct Pending {
        bool set = false;
        std::uint16_t club = 0;
        std::int32_t term = 0;
        friend bool operator==(const Pending&, const Pending&) = default;
    };

    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

    const PartnerLists& lists() const { return lists_; }
    const Pending& pending() const { return pending_; }

private:
    Transition ask(ScreenContext& context, View& view);

    PartnerLists lists_;
    Pending pending_;
};

}  // namespace qz::screens::partner
