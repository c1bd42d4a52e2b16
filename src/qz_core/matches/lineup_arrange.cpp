/*
 * Builds a line-up by sorting squad slots into one queue per position class and taking the
 * strongest from the front, first for the eleven places and then for the bench. Taking a slot out
 * of its queue is what keeps a player from being used twice. The duty lists are left to
 * rank_lists.
 */
#include "qz_core/matches/lineup_arrange.hpp"

#include <algorithm>
#include <deque>

#include "qz_core/matches/duties.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_core/world/orders.hpp"

namespace qz {

Lineup lineup::arrange_by_formation(const LineupRules& rules, std::span<const SquadEntry> squad,
                                    std::size_t formation) {
    Lineup out;
    if (formation < rules.formations.size() && formation < 7) out.coordinates = rules.formations[formation].points;

    // Per position class the squad slots, strongest first, then by slot.
    std::array<std::deque<std::uint64_t>, 11> groups;
    for (std::uint64_t slot = 0; slot < squad.size(); ++slot) {
        const std::uint8_t c = squad[slot].position_class;
        // A slot whose class is 11 or more enters no queue and so is never lined up.
        if (c < groups.size()) groups[c].push_back(slot);
    }
    for (auto& g : groups) {
        // The sort is stable and the slots were added in rising order, so of slots 4 and 9 with
        // equal strength, 4 comes first.
        std::stable_sort(g.begin(), g.end(), orders::descending_by([&](std::uint64_t slot) { return squad[slot].strength; }));
    }

    // The zone's place kind picks the class directly.
    for (std::size_t i = 0; i < out.places.size(); ++i) {
        const PitchPoint at = out.coordinates[i];
        const std::uint8_t k = zone_value_at(rules, at.x, at.y);
        // A place stays empty when its class has nobody left; no other class steps in. Of two
        // places with the same kind, the earlier one gets the stronger player.
        if (k < groups.size() && !groups[k].empty()) {
            out.places[i] = groups[k].front();
            groups[k].pop_front();
        }
    }
    for (auto& sub : out.substitutes) {
        std::deque<std::uint64_t>* best = nullptr;
        for (std::size_t c = 1; c < groups.size(); ++c) {
            if (groups[c].empty()) continue;
            // Only the fronts need comparing, as each queue is sorted. A tie keeps the lower
            // class: 70 in class 3 beats 70 in class 8.
            if (best == nullptr || squad[groups[c].front()].strength > squad[best->front()].strength) best = &groups[c];
        }
        if (best == nullptr) break;
        sub = best->front();
        best->pop_front();
    }
    return out;
}

// A new overview has no status rows yet, so nobody counts as excluded from duty slot 5.
std::array<std::vector<std::uint64_t>, 6> duties::season_step(std::span<const SquadEntry> squad,
                                                              std::span<const LineupPlayer> rows,
                                                              std::span<const SquadNote>) {
    return rank_lists(squad, rows, {});
}

}  // namespace qz
