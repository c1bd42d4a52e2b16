/*
 * Rates how well a squad fits together, as a number from 0 to 200. Squad slots become members,
 * which are sorted by strength within their position groups, and a core of up to 16 is drawn from
 * the groups. The core's average time at the club gives the base value and its longer injuries
 * count against it. The starting places then add or subtract for position, relations and mood,
 * before the manager bonus and the final limits apply.
 */
#include "qz_core/matches/cohesion.hpp"

#include <algorithm>

#include "qz_core/world/lineup_strength.hpp"

namespace qz::cohesion {
namespace {

// Positions 0 to 10; group 0 is filled but never supplies a core player.
constexpr std::size_t kGroups = 11;
constexpr std::size_t kCorePlayers = 16;
constexpr std::int32_t kMonthsCap = 60;
constexpr std::int32_t kLongInjury = 6;

// What one squad player brings, with the neutral values of a player without a status row.
struct Member {
    std::int32_t strength = 0;
    std::int32_t base = 0;
    std::uint8_t position = 0;
    std::uint8_t second = 0;
    std::uint8_t third = 0;
    std::int16_t number = 0;
    std::int16_t liked[2] = {0, 0};
    std::int16_t disliked[2] = {0, 0};
    std::int32_t injury_days = 0;
    std::optional<Date> joined;
    std::int32_t mood = 0;  // plus minus both minus bytes
};

// Expects a slot within the squad. A slot without a contract row keeps the neutral values, and its
// number 0 keeps it out of the relations others have towards it.
Member member_of(const ClubOverview& o, std::uint64_t slot) {
    const SquadEntry& e = o.squad[slot];
    Member m;
    m.strength = e.strength;
    m.base = lineup::base_strength(lineup::values_at(o.squad_values, slot));
    m.position = e.position_class;
    // Two positions share one word, the low byte first: 0x0305 gives second 5 and third 3.
    m.second = static_cast<std::uint8_t>(e.word_510);
    m.third = static_cast<std::uint8_t>(e.word_510 >> 8);
    if (slot < o.squad_contracts.size()) {
        const PlayerContractView& s = o.squad_contracts[slot];
        m.number = static_cast<std::int16_t>(s.person_link);
        // Two 16-bit numbers are packed in each value, so 0x00020001 gives 1 and 2.
        m.liked[0] = static_cast<std::int16_t>(s.value_492);
        m.liked[1] = static_cast<std::int16_t>(s.value_492 >> 16);
        m.disliked[0] = static_cast<std::int16_t>(s.value_488);
        m.disliked[1] = static_cast<std::int16_t>(s.value_488 >> 16);
        m.injury_days = s.days_until_442;
        m.joined = s.last_history_date;
        // A value of 50 with the word 0x0A05 gives 50 - 5 - 10 = 35; the result can be negative.
        m.mood = std::int32_t{s.value_563} - (s.word_564 & 0xFF) - (s.word_564 >> 8);
    }
    return m;
}

// Months at the club, at most 60; without a joining date counted from the beginning of July.
std::int32_t months_together(const Member& m, const Date& today) {
    std::int64_t months = 0;
    if (m.joined) {
        // The month of joining counts as the first: from August 2020 to January 2022 makes 18.
        months = std::int64_t{today.month} + 12 * std::int64_t{today.year} - m.joined->month -
                 12 * std::int64_t{m.joined->year} + 1;
    } else {
        months = (day_of_year0(today) + 1 - 182) / 30;
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(months, kMonthsCap));
}

}  // namespace

std::int32_t compute(const LineupRules& rules, const ClubOverview& overview, const Date& today) {
    // Members keep the squad order, so a line-up slot indexes them directly.
    std::vector<Member> members;
    members.reserve(overview.squad.size());
    for (std::uint64_t slot = 0; slot < overview.squad.size(); ++slot) members.push_back(member_of(overview, slot));

    // Each group keeps its players strongest first; a newcomer goes behind the last player who
    // is stronger or equally strong with another base value.
    std::array<std::vector<std::size_t>, kGroups> groups;
    for (std::size_t j = 0; j < members.size(); ++j) {
        // Positions above 10 share the last group.
        auto& g = groups[std::min<std::size_t>(members[j].position, kGroups - 1)];
        std::size_t at = g.size();
        while (at > 0) {
            const Member& x = members[g[at - 1]];
            // With 80 and 75 in the group, a 78 goes between them. On equal strength and equal
            // base the search moves on, so the newcomer stands in front.
            if (x.strength > members[j].strength || (x.strength == members[j].strength && x.base != members[j].base)) {
                break;
            }
            --at;
        }
        g.insert(g.begin() + static_cast<std::ptrdiff_t>(at), j);
    }

    // The core: every group's leader, then the best of the groups' next players up to 16.
    std::vector<std::size_t> core;
    std::array<std::size_t, kGroups> next{};
    for (std::size_t c = 1; c < kGroups; ++c) {
        if (groups[c].empty()) continue;
        core.push_back(groups[c][0]);
        next[c] = 1;
    }
    // Without a core there is nothing to average; this also keeps the division by the core's size
    // away from 0.
    if (core.empty()) return 0;
    while (core.size() < kCorePlayers) {
        // 0 can stand for no group found, because the search starts at group 1.
        std::size_t best = 0;
        for (std::size_t c = 1; c < kGroups; ++c) {
            if (next[c] >= groups[c].size()) continue;
            if (best == 0) {
                best = c;
                continue;
            }
            const Member& offer = members[groups[c][next[c]]];
            const Member& leader = members[groups[best][next[best]]];
            // Equal strength is decided by the higher base value; if that is equal too, the lower
            // group number keeps the turn.
            if (offer.strength > leader.strength || (offer.strength == leader.strength && offer.base > leader.base)) {
                best = c;
            }
        }
        if (best == 0) break;
        core.push_back(groups[best][next[best]++]);
    }

    std::int64_t together = 0;
    std::int64_t penalties = 0;
    for (const std::size_t j : core) {
        together += months_together(members[j], today);
        if (members[j].injury_days > kLongInjury) ++penalties;
    }
    // 16 players with 480 months together give 4800 / 16 / 6 = 50. With months capped at 60 this
    // part reaches at most 100.
    std::int64_t value = together * 10 / static_cast<std::int64_t>(core.size()) / 6;

    // The starting places: own position, relations towards later places, mood.
    const auto& places = overview.lineup.places;
    const auto fielded_member = [&](std::size_t i) -> const Member* {
        return places[i] && *places[i] < members.size() ? &members[*places[i]] : nullptr;
    };
    std::int64_t mood = 0;
    std::int64_t fielded = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const Member* p = fielded_member(i);
        if (p == nullptr) continue;
        const PitchPoint at = overview.lineup.coordinates[i];
        const std::uint8_t k = lineup::zone_value_at(rules, at.x, at.y);
        if (p->position == k) {
            // The main position adds 2, a second or third position changes nothing, any other
            // costs 2.
            value += 2;
        } else if (p->second != k && p->third != k) {
            value -= 2;
        }
        for (std::size_t j = i + 1; j < places.size(); ++j) {
            const Member* q = fielded_member(j);
            // A number of 0 must be skipped, since it would match the 0 of an unset liked entry.
            if (q == nullptr || q->number == 0) continue;
            if (q->number == p->liked[0] || q->number == p->liked[1]) {
                value += 3;
            } else if (q->number == p->disliked[0] || q->number == p->disliked[1]) {
                value -= 3;
            }
        }
        mood += p->mood;
        ++fielded;
    }
    // Three times the average mood, multiplied before dividing to lose less: a sum of 11 over 2
    // players gives 33 / 2 = 16.
    if (fielded > 0) value += mood * 3 / fielded;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value - penalties + overview.manager_bonus, 0, 200));
}

}  // namespace qz::cohesion
