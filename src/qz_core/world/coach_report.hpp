// The remaining shared reads over the running game: the coach report of a club for the opponent
// screen, the human manager's name and the values from which the game cycle starts a human's
// entry, and small collection steps of the youth leagues, the career end, the cup draws and the
// training camp.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "qz_core/world/base_data.hpp"
#include "qz_core/world/rules.hpp"
#include "qz_core/world/world.hpp"

namespace qz::coach_report {

// "first last" of the manager of human slot n (from 1); none unless n is 1..4 and the slot
// takes part.
std::optional<std::string> human_manager_name(const World& w, std::uint8_t n);

struct CoachReport {
    std::optional<std::string> line_1;
    std::optional<std::string> line_2;
    bool flag = false;
    std::uint8_t value = 0;  // meaningful when the flag is set
    friend bool operator==(const CoachReport&, const CoachReport&) = default;
};
// The club's managers and coaches as the opponent report shows them.
CoachReport coach_report(const World& w, const Team& team);

struct HumanManagerEntry {
    bool has_club = false;
    std::size_t country = 0;  // index of the base data's country entries
    std::uint16_t club_number = 0;
    std::string first_name;
    std::string last_name;
    struct Calendar {
        std::string text;
        records::U16s<22> value{};
        friend bool operator==(const Calendar&, const Calendar&) = default;
    };
    std::array<Calendar, 9> calendar;
    struct Training {
        std::string text;
        records::U8s<21> value{};
        friend bool operator==(const Training&, const Training&) = default;
    };
    std::array<Training, 18> training;
    std::array<Manager::WeekPlan, kWeekPlanEntries> plans;
    int state = 2;  // a loaded game's entry; a new game's starts at 0
    std::int16_t value_8050 = 0;
    bool value_8050_positive = false;
    std::uint8_t level = 0;
    int zero = 0;
    int standing = 0;  // 0..100
    bool low_option_bits = false;
    std::uint32_t option_choice = 0;  // bits 6..7 of 8492
    bool option_bit8 = false;
    std::uint8_t individual_byte = 0;              // 5288
    std::array<std::uint8_t, 3> individual_triple{};  // 5290..5292
    friend bool operator==(const HumanManagerEntry&, const HumanManagerEntry&) = default;
};
// The values of a Manager record from which a loaded game starts a human's entry.
HumanManagerEntry human_manager_entry(const Manager& m, const BaseData& base);

// The low byte of each club's youth flags for the club numbers [first, last); 255 for a club
// without a Team record.
std::vector<std::uint8_t> youth_flag_bytes(const World& w, std::uint16_t country,
                                           std::uint16_t first, std::uint16_t last);

struct HumanSlotOf {
    bool found = false;
    std::size_t slot = 0;
    std::int32_t value = 0;
    friend bool operator==(const HumanSlotOf&, const HumanSlotOf&) = default;
};
std::vector<HumanSlotOf> human_slots_of(const World& w,
                                        std::span<const std::pair<std::uint64_t, std::int32_t>> pairs);

// A club key: country at byte 0, club number (u16) at byte 2.
using ClubKey = std::array<std::uint8_t, 4>;
struct CupWinner {
    bool decided = false;
    ClubKey key{};
    friend bool operator==(const CupWinner&, const CupWinner&) = default;
};
// Who goes through in fixtures [first, last) of a cup round block (14-byte fixtures from 12).
// A played fixture that is not decided ends the list there and sets `unfinished`.
std::vector<CupWinner> cup_round_winners(std::span<const std::uint8_t> block, std::size_t first,
                                         std::size_t last, bool& unfinished);

// The other entries of the chosen year-table entry's group (word F, signed, positive), at most
// three, in entry order.
std::vector<std::size_t> same_group_entries(std::span<const YearTableEntry> entries, std::size_t a);

}  // namespace qz::coach_report
