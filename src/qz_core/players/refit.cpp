/*
 * Moves players in and out of the line-up and rearranges the eleven around them. toggle_player
 * changes one player's status, and when he enters the eleven refit_lineup sorts the places by zone
 * and the players by position into defence, midfield and attack. It evens out the group sizes, has
 * fill_group seat the strongest players of each group, and passes those left over on through
 * move_unplaced. The working state is one GroupBlock and one slot list per group, which live for a
 * single refit; the result is written back into the overview's lineup.
 */
#include "qz_core/players/refit.hpp"

#include <algorithm>

#include "qz_core/world/lineup_strength.hpp"

namespace qz::refit {
namespace {

constexpr std::uint8_t kGoalkeeper = 1;
constexpr std::size_t kPlaces = 11;

// One player's score for one kind of place. A player has an entry for each kind of his group, so a
// defender appears four times in the list.
struct Entry {
    std::uint64_t slot = 0;
    std::int64_t key = 0;
    std::uint8_t kind = 0;
};

std::vector<std::uint8_t> kinds_of(Group g) {
    switch (g) {
        case kDefence: return {2, 3, 4, 5};
        case kMidfield: return {6, 7, 8, 9};
        default: return {10};
    }
}

Group group_of_player(const SquadEntry& player) { return group_of_kind(player.position_class); }

// Null when the contract list is shorter than the squad; the callers then go on as if no flag were
// set.
const PlayerContractView* contract_of(const ClubOverview& overview, std::uint64_t slot) {
    return slot < overview.squad_contracts.size() ? &overview.squad_contracts[slot] : nullptr;
}

// The keeper's value: his strength for a place with the bonus of his bonus byte, never below 0.
// Only the player being placed is capped at 140; the keepers already listed are compared as they
// are.
std::int64_t keeper_value(const ClubOverview& overview, std::uint64_t slot, bool capped) {
    const SquadEntry& player = overview.squad[slot];
    const LineupPlayer& values = lineup::values_at(overview.squad_values, slot);
    const std::int64_t raw = std::int64_t{lineup::base_strength(values)} + 10 * std::int64_t{player.strength} - 10;
    // The condition factor peaks at 110 and falls again above it: a raw value of 90 gives 99 at
    // condition 110, but 90 at condition 120, which counts as 100.
    std::int64_t v = raw * std::min<std::int64_t>(values.condition, 220 - std::int64_t{values.condition}) / 100;
    const PlayerContractView* c = contract_of(overview, slot);
    const std::uint8_t flags = c ? c->byte_589 : 0;
    // Needs both bits 2 and 3 and at least one of bits 0 and 1. Flags 13 add 2, flags 14 or 15 add
    // 4.
    if ((flags & 3u) != 0 && (flags & 12u) == 12u) v += 2 + (flags & 2u);
    v = std::max<std::int64_t>(v, 0);
    return capped ? std::min<std::int64_t>(v, 140) : v;
}

// Added to the place strength as a tier. The tiers lie 4096 apart, so a flag outweighs any smaller
// difference in strength; bit 5 wins when both are set.
std::int64_t priority(const ClubOverview& overview, std::uint64_t slot) {
    const PlayerContractView* c = contract_of(overview, slot);
    if (c != nullptr && c->bit_593_5) return 12288;
    if (c != nullptr && c->bit_593_4) return 4096;
    return 8192;
}

// A kind past the table has quota 0, so the trial pick in fill_group takes nobody for it.
std::int32_t quota(const LineupRules& rules, std::uint8_t kind) {
    const auto& q = rules.autolineup.quotas;
    return kind < q.size() ? static_cast<std::int16_t>(q[kind]) : 0;
}

// The row of a pattern list whose four keys equal the counts, or its default row (key 0 = -1).
const AutolineupRow* matching_row(const std::vector<AutolineupRowList>& lists, std::int64_t list,
                                  const std::array<std::int16_t, 4>& counts) {
    if (list < 0 || static_cast<std::size_t>(list) >= lists.size()) return nullptr;
    for (const AutolineupRow& row : lists[static_cast<std::size_t>(list)]) {
        // The first hit wins, so a default row hides whatever follows it in the list.
        if (row.keys == counts || row.keys[0] == -1) return &row;
    }
    return nullptr;
}

void take_layout(GroupBlock& block, std::span<const WordPair> pairs) {
    // A longer row is cut to the eleven places the block can hold; after a shorter one the
    // remaining coordinates keep their old values.
    block.known = std::min(pairs.size(), kPlaces);
    for (std::size_t i = 0; i < block.known; ++i) {
        block.coordinates[i] = PitchPoint{static_cast<std::int16_t>(pairs[i].first), static_cast<std::int16_t>(pairs[i].second)};
    }
}

void append_place(GroupBlock& block, PitchPoint p) {
    if (block.known >= kPlaces) return;
    block.coordinates[block.known++] = p;
}

}  // namespace

// Everything outside 2 to 9 falls to attack, the goalkeeper's 1 included, so refit_lineup sorts
// out goalkeepers before it asks.
Group group_of_kind(std::uint8_t kind) {
    if (kind >= 2 && kind <= 5) return kDefence;
    if (kind >= 6 && kind <= 9) return kMidfield;
    return kAttack;
}

// Seats the candidates on the first `wanted` places of the block and leaves the slots in
// block.chosen. With `reshape` a trial pick first counts how many players of each kind the group
// would field, and the standard layout for that mix replaces the coordinates. Seating then goes by
// the zones of whatever coordinates the block holds.
void fill_group(const LineupRules& rules, const ClubOverview& overview, GroupBlock& block, std::int32_t wanted,
                std::span<const std::uint64_t> candidates, bool reshape) {
    const std::vector<std::uint8_t> kinds = kinds_of(block.group);
    std::vector<Entry> entries;
    for (std::uint64_t slot : candidates) {
        if (slot >= overview.squad.size()) continue;
        const SquadEntry& player = overview.squad[slot];
        const LineupPlayer& values = lineup::values_at(overview.squad_values, slot);
        for (std::uint8_t k : kinds) {
            // The floor of 0 keeps a negative strength from pulling an entry below its priority
            // tier.
            const std::int64_t s = std::max(0, lineup::place_strength(rules, player, values, k));
            entries.push_back(Entry{slot, s + priority(overview, slot), k});
        }
    }
    // Stability settles ties: equal keys keep the candidates' order, and for one player the lower
    // kind comes first.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key > b.key; });

    block.chosen.fill(std::nullopt);

    if (reshape) {
        std::array<std::int16_t, 11> picks{};
        std::vector<std::uint64_t> picked;
        std::int32_t total = 0;
        // One pick is tried even for wanted 0. In defence and midfield that gives a negative list
        // number, so the layout stays as it is.
        const std::int32_t target = std::max(wanted, 1);
        for (const Entry& e : entries) {
            if (total >= target) break;
            if (picks[e.kind] >= quota(rules, e.kind)) continue;
            // A player counts once, for the best of his kinds that still has quota left.
            if (std::find(picked.begin(), picked.end(), e.slot) != picked.end()) continue;
            ++picks[e.kind];
            picked.push_back(e.slot);
            ++total;
        }
        const auto& tables = rules.autolineup;
        switch (block.group) {
            case kAttack:
                // Attack has a single kind, so the number alone selects the row: wanted 2 reads
                // row 1.
                if (wanted >= 1 && static_cast<std::size_t>(wanted) <= tables.attack_rows.size()) {
                    const auto& row = tables.attack_rows[static_cast<std::size_t>(wanted - 1)];
                    if (!row.empty()) take_layout(block, row);
                }
                break;
            case kDefence: {
                // Makes up missing picks in a fixed order, at most one per call, which is why kind
                // 3 is raised twice. With wanted 4 and one pick each of kinds 3 and 4, the calls
                // add a 2 and a 3; the counts 1, 2, 1, 0 are then looked up in list 1.
                auto raise = [&](std::size_t kind, std::int16_t to) {
                    if (total < wanted && picks[kind] < to) {
                        ++picks[kind];
                        ++total;
                    }
                };
                raise(2, 1);
                raise(3, 2);
                raise(3, 2);
                raise(4, 1);
                if (total < wanted && picks[5] < 1) ++picks[5];  // not counted as a pick
                const std::array<std::int16_t, 4> counts{picks[2], picks[3], picks[4], picks[5]};
                const AutolineupRow* row =
                    matching_row(tables.defence, std::int64_t{counts[0]} + counts[1] + counts[2] + counts[3] - 3, counts);
                if (row != nullptr) take_layout(block, row->pairs);
                break;
            }
            case kMidfield: {
                // Fills kinds without a pick first, then doubles those with exactly one, and stops
                // when neither is left. Counts 1, 2, 0, 1 with wanted 6 become 1, 2, 1, 1 and then
                // 2, 2, 1, 1, which is looked up in list 4.
                while (total < wanted) {
                    std::size_t k = 6;
                    while (k <= 9 && picks[k] != 0) ++k;
                    if (k > 9) {
                        k = 6;
                        while (k <= 9 && picks[k] != 1) ++k;
                    }
                    if (k > 9) break;
                    ++picks[k];
                    ++total;
                }
                const std::array<std::int16_t, 4> counts{picks[6], picks[7], picks[8], picks[9]};
                const AutolineupRow* row =
                    matching_row(tables.midfield, std::int64_t{counts[0]} + counts[1] + counts[2] + counts[3] - 2, counts);
                if (row != nullptr) take_layout(block, row->pairs);
                break;
            }
        }
    }

    const std::size_t places = static_cast<std::size_t>(std::clamp<std::int32_t>(wanted, 0, 11));
    std::array<std::uint8_t, 11> place_kind{};
    for (std::size_t i = 0; i < places; ++i) {
        // Read only now because a reshape may have moved the places. A place whose zone is not one
        // of the group's kinds matches no entry and stays empty.
        place_kind[i] = lineup::zone_value_at(rules, block.coordinates[i].x, block.coordinates[i].y);
    }
    std::vector<std::uint64_t> used;
    // Best entry first. If the places of a player's best kind are taken, his weaker entries come
    // up later and may still seat him elsewhere in the group.
    for (const Entry& e : entries) {
        if (std::find(used.begin(), used.end(), e.slot) != used.end()) continue;
        for (std::size_t i = 0; i < places; ++i) {
            if (place_kind[i] != e.kind || block.chosen[i]) continue;
            block.chosen[i] = e.slot;
            used.push_back(e.slot);
            break;
        }
    }
}

// Relies on block.chosen from the fill_group call just before it. Both lists keep their order,
// which later decides ties.
void move_unplaced(const GroupBlock& block, std::vector<std::uint64_t>& from, std::vector<std::uint64_t>& to) {
    std::vector<std::uint64_t> kept;
    for (std::uint64_t slot : from) {
        const bool placed = std::find(block.chosen.begin(), block.chosen.end(), std::optional<std::uint64_t>{slot}) !=
                            block.chosen.end();
        (placed ? kept : to).push_back(slot);
    }
    from = std::move(kept);
}

void refit_lineup(const LineupRules& rules, ClubOverview& overview,
                  const std::array<std::optional<std::uint64_t>, 11>& places) {
    Lineup& lineup = overview.lineup;
    // The arrays are indexed both by Group and by 0 to 2, so this order has to agree with the
    // enumerators' values.
    std::array<GroupBlock, 3> blocks{GroupBlock{kDefence}, GroupBlock{kMidfield}, GroupBlock{kAttack}};
    std::array<std::vector<std::uint64_t>, 3> lists;
    std::vector<std::uint64_t> keepers;

    // 1. Collect the places by the zones they stand in and the players by their positions.
    for (std::size_t k = 0; k < kPlaces; ++k) {
        const PitchPoint p = lineup.coordinates[k];
        const std::uint8_t kind = lineup::zone_value_at(rules, p.x, p.y);
        if (kind != kGoalkeeper) append_place(blocks[group_of_kind(kind)], p);
        const auto h = places[k];
        if (h && *h < overview.squad.size()) {
            const SquadEntry& player = overview.squad[*h];
            if (player.position_class == kGoalkeeper) {
                const std::int64_t v = keeper_value(overview, *h, true);
                // Keeps the list best first; on equal values the keeper found earlier stays ahead.
                auto at = std::find_if(keepers.begin(), keepers.end(),
                                       [&](std::uint64_t g) { return keeper_value(overview, g, false) < v; });
                keepers.insert(at, *h);
            } else {
                lists[group_of_player(player)].push_back(*h);
            }
        }
        lineup.places[k] = std::nullopt;
    }

    // 2. The best keeper goes in goal; the others try their luck in attack.
    std::int32_t d = static_cast<std::int32_t>(lists[kDefence].size());
    std::int32_t m = static_cast<std::int32_t>(lists[kMidfield].size());
    std::int32_t a = static_cast<std::int32_t>(lists[kAttack].size());
    if (!keepers.empty()) {
        lineup.places[0] = keepers[0];
        lists[kAttack].insert(lists[kAttack].end(), keepers.begin() + 1, keepers.end());
    }
    // Copied before step 3, because a reshape there changes `known` while step 4 still has to
    // compare with the places originally collected.
    std::int32_t dp = static_cast<std::int32_t>(blocks[kDefence].known);
    std::int32_t mp = static_cast<std::int32_t>(blocks[kMidfield].known);
    std::int32_t ap = static_cast<std::int32_t>(blocks[kAttack].known);

    // 3. Too many in one group: the best stay, the rest move on.
    if (a >= 4) {
        // Three attackers at most: of five, two move on and m grows by 2. A standard layout is
        // needed only when fewer than three attack places were collected.
        fill_group(rules, overview, blocks[kAttack], 3, lists[kAttack], ap < 3);
        move_unplaced(blocks[kAttack], lists[kAttack], lists[kMidfield]);
        m += a - 3;
        a = 3;
    }
    if (d > 5) {
        fill_group(rules, overview, blocks[kDefence], 5, lists[kDefence], dp < 5);
        move_unplaced(blocks[kDefence], lists[kDefence], lists[kMidfield]);
        m += d - 5;
        d = 5;
    } else if (d <= 3 && m > 8) {
        // Lowered before the call so that fill_group has two places too few and two players are
        // left to move. With eleven midfielders alone this gives 2-9-0, and the next block turns
        // it into 2-7-2.
        m -= 2;
        fill_group(rules, overview, blocks[kMidfield], m, lists[kMidfield], m > mp);
        move_unplaced(blocks[kMidfield], lists[kMidfield], lists[kDefence]);
        d += 2;
    }
    if (a <= 1 && m > 8) {
        m -= 2;
        fill_group(rules, overview, blocks[kMidfield], m, lists[kMidfield], m > mp);
        move_unplaced(blocks[kMidfield], lists[kMidfield], lists[kAttack]);
        a += 2;
    }

    // 4. Match the places to the players; a group whose places changed takes a standard layout.
    std::array<bool, 3> marked{};
    auto take_from = [&](std::int32_t& count, Group g) {
        count = std::max(count - 1, 0);
        marked[g] = true;
    };
    if (d > dp) {
        for (std::int32_t i = dp; i < d; ++i) {
            // Midfield gives up a place only while it has more than it needs; otherwise attack
            // pays, even if that leaves ap below a, which the next block makes up for. With places
            // 4-4-2 and players 5-3-2, midfield gives one and the result is 5-3-2.
            if (mp > m) take_from(mp, kMidfield);
            else take_from(ap, kAttack);
        }
        dp = d;
        marked[kDefence] = true;
    }
    if (a > ap) {
        for (std::int32_t i = ap; i < a; ++i) {
            if (mp > m) take_from(mp, kMidfield);
            else take_from(dp, kDefence);
        }
        ap = a;
        marked[kAttack] = true;
    }
    if (m > mp) {
        for (std::int32_t i = mp; i < m; ++i) {
            if (dp > d) take_from(dp, kDefence);
            else take_from(ap, kAttack);
        }
        mp = m;
        marked[kMidfield] = true;
    }

    // 5. Marked groups reshape, then every group places its players.
    const std::array<std::int32_t*, 3> counts{&dp, &mp, &ap};
    for (std::size_t g = 0; g < 3; ++g) {
        if (marked[g]) fill_group(rules, overview, blocks[g], *counts[g], lists[g], true);
    }
    // fill_group clears the earlier choice, so this pass alone decides the final seats, on the new
    // coordinates where a group was reshaped.
    for (std::size_t g = 0; g < 3; ++g) fill_group(rules, overview, blocks[g], *counts[g], lists[g], false);

    // 6. Places 1.. take defence, midfield and attack in this order.
    std::size_t place = 1;
    for (std::size_t g = 0; g < 3; ++g) {
        // Place 0 is left to the keeper and keeps its coordinates. If the groups have fewer than
        // ten places together, the remaining ones stay empty.
        for (std::int32_t i = 0; i < std::min<std::int32_t>(*counts[g], 11) && place < kPlaces; ++i, ++place) {
            lineup.places[place] = blocks[g].chosen[static_cast<std::size_t>(i)];
            lineup.coordinates[place] = blocks[g].coordinates[static_cast<std::size_t>(i)];
        }
    }
}

// A starter goes to the bench, or out of the line-up when the bench is full; a substitute goes
// out; anyone else enters the eleven, or the bench if no place is empty. With both full nothing
// changes.
void toggle_player(const LineupRules& rules, ClubOverview& overview, std::uint64_t slot) {
    Lineup& lineup = overview.lineup;
    auto first_empty = [](auto& places) { return std::find(places.begin(), places.end(), std::nullopt); };
    if (lineup.is_starter(slot)) {
        lineup.remove_player(slot);
        const auto bench = first_empty(lineup.substitutes);
        if (bench != lineup.substitutes.end()) *bench = slot;
        return;
    }
    if (lineup.is_substitute(slot)) {
        lineup.remove_player(slot);
        return;
    }
    const auto free_place = first_empty(lineup.places);
    if (free_place != lineup.places.end()) {
        *free_place = slot;
        const auto places = lineup.places;
        // The empty place only brings him into the eleven; the refit decides where he plays and
        // may shift the others too.
        refit_lineup(rules, overview, places);
        return;
    }
    const auto bench = first_empty(lineup.substitutes);
    if (bench != lineup.substitutes.end()) *bench = slot;
}

}  // namespace qz::refit
