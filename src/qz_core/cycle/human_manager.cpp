#include "qz_core/cycle/human_manager.hpp"

#include <algorithm>

#include "qz_core/world/coach_report.hpp"
#include "qz_core/world/stored_week_plans.hpp"

namespace qz {

namespace {

// A loaded game continues at the middle level unless the options fixed one: its setup level is
// not kept in the savegame.
constexpr std::uint64_t kLoadedLevel = 2;
constexpr std::uint64_t kHighestLevel = 4;
// The option word: the level chosen once in the options in its low seven bits, bit 7 once chosen.
constexpr std::uint16_t kLevelChosen = 0x80;
constexpr std::uint16_t kChosenLevel = 0x7F;

std::vector<std::uint8_t> little_endian(std::span<const std::uint16_t> words) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(2 * words.size());
    for (const std::uint16_t w : words) {
        bytes.push_back(static_cast<std::uint8_t>(w & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(w >> 8));
    }
    return bytes;
}

}  // namespace

HumanManager human_manager_from_manager(const World& world, std::size_t slot, const BaseData& base) {
    HumanManager h;
    h.level = kLoadedLevel;
    if (slot >= world.managers.size()) return h;
    // The options write the level they fix into the record: a save keeps it.
    const std::uint16_t options = world.managers[slot].option_word();
    if ((options & kLevelChosen) != 0) h.level = std::min<std::uint64_t>(options & kChosenLevel, kHighestLevel);
    const coach_report::HumanManagerEntry e = coach_report::human_manager_entry(world.managers[slot], base);
    h.has_club = e.has_club ? 1 : 0;
    h.country = e.country;
    h.club = e.club_number;
    h.first_name = e.first_name;
    h.last_name = e.last_name;
    // The record's nine office entries are the manager's formations: a name and eleven pitch
    // points, stored the way a new game stores them.
    h.formations.reserve(e.calendar.size());
    for (const auto& c : e.calendar) h.formations.push_back(Formation{c.text, little_endian(c.value)});
    h.plan_templates.reserve(e.training.size());
    for (const auto& t : e.training) h.plan_templates.push_back(PlanTemplate{t.text, t.value});
    // The season's plan as it was saved, so that the weekly step trains it and the screens show it.
    h.week_plans.clear();
    h.week_plans.reserve(e.plans.size());
    for (const auto& stored : e.plans) h.week_plans.push_back(week_plan_from_stored(stored));
    h.national_team = e.value_8050_positive ? 1 : 0;
    h.nation = e.value_8050_positive ? static_cast<std::uint16_t>(e.value_8050) : 0;
    h.rating = e.level;
    h.further_value = e.zero;
    h.standing = e.standing;
    h.office_alt = e.low_option_bits ? 1 : 0;
    h.training_alt = e.option_bit8 ? 1 : 0;
    h.office_kind = static_cast<std::uint8_t>(e.option_choice);
    h.settings = {e.individual_byte, e.individual_triple[0], e.individual_triple[1], e.individual_triple[2]};
    return h;
}

}  // namespace qz
