#include "qz_screens/screens/office/squad_list.hpp"

#include <algorithm>

#include "qz_screens/host/game.hpp"

namespace qz::screens::hub {
namespace {

constexpr std::uint16_t kOtherAbsenceText = 3609;

}  // namespace

rch::Rgb row_colour_value(SquadRowColour colour) {
    switch (colour) {
        case SquadRowColour::Unavailable: return {255, 0, 0};
        case SquadRowColour::Starter: return {0, 0, 0};
        case SquadRowColour::Substitute: return {10, 10, 250};
        case SquadRowColour::Other: break;
    }
    return {69, 147, 11};
}

std::size_t squad_scroll(std::size_t old_scroll, std::size_t rows, std::size_t visible) {
    return std::min(old_scroll, rows > visible ? rows - visible : 0);
}

bool is_unavailable(const std::optional<SquadStatus>& status) {
    if (!status) return false;
    const SquadStatus& s = *status;
    return s.days_out > 0 || s.suspension != 0 || s.away_days > 6 || s.other_days > 0 ||
           (s.state == 1 && s.state_days <= 0 && !s.registered);
}

SquadRowColour row_colour(const std::optional<SquadStatus>& status, bool starter, bool substitute) {
    if (is_unavailable(status)) return SquadRowColour::Unavailable;
    if (starter) return SquadRowColour::Starter;
    if (substitute) return SquadRowColour::Substitute;
    return SquadRowColour::Other;
}

std::string status_text(const Game& game, const std::optional<SquadStatus>& status) {
    if (!status) return {};
    const SquadStatus& s = *status;
    if (s.days_out > 0) {
        if (s.days_out_open) return "?";
        return std::to_string((static_cast<std::int64_t>(s.days_out) + 6) / 7);
    }
    if (s.away_days > 0) return s.away_days < 7 ? std::string() : std::to_string(s.away_days / 7);
    if ((s.suspension & 0x3F) != 0) return (s.suspension & 0x80) != 0 ? "?" : std::to_string(s.suspension & 0x3F);
    if (s.other_days > 0) {
        std::string text = game.text(kOtherAbsenceText);
        if (const auto at = text.find("%d"); at != std::string::npos) text.replace(at, 2, std::to_string(s.other_days));
        return text;
    }
    return {};
}

std::optional<std::uint8_t> status_picture(std::uint16_t dialog, const std::optional<SquadStatus>& status,
                                           bool flag_318_bit4) {
    const bool in_429 = dialog == 429;
    const SquadStatus s = status.value_or(SquadStatus{});
    const bool kind_flag = (s.kind & 0x10) != 0;
    if (status && kind_flag && s.other_days > 0) return 5;

    int base = 0;
    bool show = false;
    if (!status) {
        if (!in_429) return std::nullopt;
        base = 15;
        show = flag_318_bit4;
    } else if (s.days_out > 0) {
        base = 12;
        show = true;
    } else if (s.suspension != 0) {
        base = 3;
        show = true;
    } else if (s.away_days > 6) {
        base = 1;
        show = true;
    } else if (s.away_days >= 1) {
        base = 5;
        show = true;
    } else if (in_429) {
        base = s.mark_b ? 10 : s.mark_a ? 11 : 15;
        show = s.mark_a || s.mark_b || flag_318_bit4;
    } else {
        base = s.mark_b ? 10 : 11;
        show = s.mark_a || s.mark_b;
    }

    // Step 1 decides whether the kind code (step 2) or the flag (step 3) has the last word.
    bool step_two = true;
    if (s.state == 1 && s.state_days <= 0) {
        if (s.other_days == 0 && s.registered) {
            step_two = false;
        } else if (s.other_days == 0) {
            return 6;
        }
    }
    if (step_two && s.other_days != 0) {
        switch (s.kind & 0x0F) {
            case 7: return 13;
            case 5: return 12;
            case 2: return 7;
            default: return 6;
        }
    }
    if (kind_flag) {
        base = in_429 ? 5 : 6;
        show = true;
    }
    if (!show) return std::nullopt;
    return static_cast<std::uint8_t>(base - 1);
}

}  // namespace qz::screens::hub
