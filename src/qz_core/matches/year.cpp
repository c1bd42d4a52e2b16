#include "qz_core/matches/year.hpp"

#include <algorithm>

#include "qz_core/matches/cup_tie.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_files/fatal.hpp"
#include "qz_files/le.hpp"

namespace qz::year {

namespace {

constexpr std::uint32_t kTwoLeggedCupAddress = 0x1ba5148;
constexpr std::uint64_t kSeedAAt = 2;
constexpr std::uint64_t kSeedBAt = 4;
constexpr std::uint64_t kTiesAt = 14;
constexpr std::uint64_t kTieBytes = 14;
constexpr int kFinalTie = 4;
constexpr std::uint8_t kPlannerMatch = 6;
constexpr std::uint64_t kLastDay = 363;

std::uint64_t tie_at(int k) { return kTiesAt + kTieBytes * static_cast<std::uint64_t>(k); }

// The tie and seed questions of one two-legged block about one club.
struct Bracket {
    std::span<const std::uint8_t> block;
    std::uint8_t country;
    std::uint16_t club;

    bool names(int k) const {
        const std::uint64_t at = tie_at(k);
        if (!matches::CupTie::fits(block, at)) return false;
        const matches::CupTie t = matches::CupTie::read(block, at);
        auto is_club = [this](matches::CupClub c) { return c.nation == country && c.club == club; };
        return is_club(t.first()) || is_club(t.second());
    }
    bool undecided(int k) const {
        const std::uint64_t at = tie_at(k);
        return matches::CupTie::fits(block, at) && block[at + 12] == 0;
    }
    bool seed(std::uint64_t at) const { return at + 2 <= block.size() && le::u16(block.data() + at) == club; }
};

}  // namespace

void process_day(World&, const CalendarTemplate&) { not_built("year::process_day"); }

void daily_entries(World&, const CalendarTemplate&, std::uint64_t) { not_built("year::daily_entries"); }

std::uint32_t club_calendar_word(const World& world, const CalendarTemplate& calendar, const Team& team,
                                 std::uint64_t day) {
    const std::uint8_t country = team.country();
    const std::uint8_t kind = country < kCountryCount ? world.countries.kind(country) : 0;
    return calendar::club_day_cell(calendar, kind, country, team.league(), day);
}

bool two_legged_member(std::span<const std::uint8_t> block, const Team& team, std::uint32_t word, bool single_tie) {
    const Bracket b{block, team.country(), team.club_number()};
    if (single_tie) return b.names(kFinalTie);
    switch (word & 0x3F) {
    case 0: return b.names(0);
    case 1: return b.names(1);
    case 2: return b.names(2) || b.seed(kSeedAAt) || (b.undecided(0) && b.names(0));
    case 3: return b.names(3) || b.seed(kSeedBAt) || (b.undecided(1) && b.names(1));
    case 4:
        return b.names(4) || (b.undecided(2) && (b.seed(kSeedAAt) || b.names(2))) ||
               (b.undecided(3) && (b.seed(kSeedBAt) || b.names(3))) || (b.undecided(0) && b.names(0)) ||
               (b.undecided(1) && b.names(1));
    default: return false;
    }
}

void two_legged_entry(const World& world, const Team& team, std::uint64_t day, std::uint32_t word, Planner& planner) {
    const std::uint8_t country = team.country();
    if (country >= kCountryCount) return;
    const auto* block = world.block(group_block_name(kTwoLeggedCupAddress, world.countries.active_slot(country)));
    if (!block) return;
    if (day >= static_cast<std::uint64_t>(kPlannerDays)) return;
    const int d = static_cast<int>(day);
    const bool single_tie = world.countries.country_file(country) != 0;
    Planner::Entry e = planner.entry(d);
    if (!two_legged_member(*block, team, word, single_tie)) {
        if (e[0] == kPlannerMatch) {
            e[0] = 0;
            planner.set_entry(d, e);
        }
        return;
    }
    e[0] = kPlannerMatch;
    e[1] = 1;
    le::put_u32(&e[4], word);
    const int k = single_tie ? kFinalTie : static_cast<int>(word & 0x3F);
    const std::uint64_t at = tie_at(k);
    const Bracket b{*block, country, team.club_number()};
    if (k <= kFinalTie && b.names(k)) {
        const matches::CupTie t = matches::CupTie::read(*block, at);
        const bool b_home = single_tie && (word & calendar::kReturnLegBit) != 0;
        const matches::CupClub home = b_home ? t.second() : t.first();
        const matches::CupClub away = b_home ? t.first() : t.second();
        auto put_pair = [&e](std::size_t at_entry, matches::CupClub c) {
            e[at_entry] = c.nation;
            e[at_entry + 1] = 0;
            le::put_u16(&e[at_entry + 2], c.club);
        };
        put_pair(8, home);
        put_pair(12, away);
        put_pair(22, home);
        e[16] = b_home ? t.bytes[11] : t.bytes[8];
        e[17] = b_home ? t.bytes[10] : t.bytes[9];
        e[20] = b_home && (t.flags() & 0x10) == 0 ? 0 : t.flags();
    }
    planner.set_entry(d, e);
}

void refresh_two_legged(World& world, const CalendarTemplate& calendar, std::size_t planner, std::uint16_t country,
                        std::uint16_t club, std::uint64_t first_day) {
    const Team* team = lookups::country_team(world, country, club);
    if (!team || planner >= world.second_planners.size()) return;
    Planner& p = world.second_planners[planner];
    for (std::uint64_t d = first_day; d <= kLastDay; ++d) {
        const std::uint32_t word = club_calendar_word(world, calendar, *team, d);
        if ((word & calendar::kKindMask) == calendar::kSecondCup) two_legged_entry(world, *team, d, word, p);
    }
}

}  // namespace qz::year
