/*
 * Moves clubs between league levels at the season's end. season_end reads the final tables of each
 * active country, works out the line-ups to come and gathers the moves in a SeasonMoves; it then
 * writes the line-ups to offset 130 of the league blocks, the move lists to the country block and
 * raises the counters. credit_moves reads those lists back, so it has to run after season_end.
 * apply_league_compositions copies offset 130 over the current line-up at 82 and comes after
 * season_end too, which still needs the old line-ups.
 */
#include "qz_core/season/promotion.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "qz_core/log.hpp"
#include "qz_core/season/season_blocks.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/orders.hpp"

namespace qz::promotion {

namespace rd = block_read;
using season_blocks::put_u16;

namespace {

// Bit of a table row's flags: the club goes down even when it stands above the relegation places,
// as long as the scan from the bottom reaches it.
constexpr std::uint16_t kForcedLast = 0x80;
constexpr int kScanRows = 5;
constexpr int kRegionalScanRows = 4;
constexpr std::size_t kPoolTarget = 36;
constexpr int kRegionalDefaultTeams = 18;
// Shared by all clubs that enter the regional levels from outside. In a league of 18 the clubs
// that stay have ranks 1 to 18, so newcomers sort behind them.
constexpr std::int16_t kNewcomerRank = 24;

constexpr std::uint32_t kStoreAddress = 0xb0b6b8;
constexpr std::uint32_t kTitleCountersAddress = 0xa6d348;
constexpr std::uint32_t kPromotionCountersAddress = 0xb06cd8;
constexpr std::uint32_t kRelegationCountersAddress = 0xb07558;
constexpr std::uint32_t kPromotionTopAddress = 0xb06bb4;
constexpr std::uint32_t kRelegationTopAddress = 0xb06a90;

bool in_tables(int country) { return country >= 0 && country < kCountryCount; }

const Team* club_team(const World& w, std::uint16_t country, std::uint16_t club) {
    return lookups::country_team(w, country, club);
}

// A club in its own right (or one without a Team record), not a linked side of another club.
bool own_right(const World& w, std::uint16_t country, std::uint16_t club) {
    const Team* t = club_team(w, country, club);
    // When bit 7 is clear, the low seven bits hold the number of the parent club.
    return !t || (t->youth_flags() & 0x80) != 0;
}

// A club without a Team record counts as region 0.
std::uint8_t region_of(const Team* t) { return t && (t->finance_2308() & 2) != 0 ? 1 : 0; }

PoolEntry pool_entry(const World& w, std::uint16_t club) {
    const Team* t = club_team(w, kFourLevelNation, club);
    return PoolEntry{club, region_of(t), orders::group_change_key(w, club)};
}

// The two parts split the table without a gap: rows 0 to stay_end - 1 stay and the rows from
// stay_end on are in relegated.
struct Scan {
    std::vector<std::pair<std::uint16_t, bool>> relegated;  // club, forced; from the bottom up
    int stay_end = 0;                                       // rows above this index stay
};

// The bottom rows of a league from the last upwards, at most five: flagged rows always go down,
// others only on a relegation place; the first unflagged row above the places ends the scan.
Scan bottom_scan(const LeagueRanks& r, int start) {
    Scan s;
    s.stay_end = r.teams;
    // With 18 teams and start 16, rows 17 and 16 go down and an unflagged row 15 ends the scan, so
    // stay_end is 16. If row 15 is flagged it goes down as well and row 14 is looked at. The rows
    // exist because league_ranks_of gives no table with fewer rows than teams.
    for (int i = r.teams - 1; i >= 0 && i >= r.teams - kScanRows; --i) {
        const auto& row = r.rows[static_cast<std::size_t>(i)];
        const bool forced = (row.flags & kForcedLast) != 0;
        if (!forced && i < start) break;
        s.relegated.emplace_back(row.team, forced);
        s.stay_end = i;
    }
    return s;
}

// Not stable, and the line-ups depend on that: ranks 2a, 2b, 1 come out as 1, 2b, 2a. A library
// sort could order equal clubs differently.
template <class Less> void exchange_sort(std::vector<PoolEntry>& v, Less less) {
    for (std::size_t i = 0; i < v.size(); ++i) {
        for (std::size_t j = i + 1; j < v.size(); ++j) {
            if (less(v[j], v[i])) std::swap(v[i], v[j]);
        }
    }
}

using Lineup = std::vector<std::uint16_t>;

std::vector<Lineup> one_level(World& w, std::uint16_t c, const RandomOrder& order, SeasonMoves& mv) {
    const auto r0 = league_ranks(w, c, 0);
    if (!r0) return {};
    const bool linked_rule = c == kLinkedSidesNation;
    // In this country relegations are listed and counted under level 1 instead of level 0.
    const std::size_t down_list = linked_rule ? 1 : 0;
    const std::uint8_t down_level = linked_rule ? 1 : 0;

    const Scan scan = bottom_scan(*r0, r0->relegation_start);
    for (const auto& [club, forced] : scan.relegated) {
        if (forced) mv.add(8, club);
        mv.add(down_list, club);
        mv.moves.push_back({down_level, false, club});
    }
    Lineup top;
    for (int i = 0; i < scan.stay_end; ++i) top.push_back(r0->rows[static_cast<std::size_t>(i)].team);

    std::vector<std::uint16_t> candidates;
    // With a single level the clubs to come up are those without a league; otherwise they are the
    // current line-up of level 1, read from its block and not from its table, so their placing
    // plays no part.
    if (w.countries.league_levels(c) == 1) {
        const int n = std::max<int>(0, w.countries.club_count(c));
        for (int k = 0; k < n; ++k) {
            if (lookups::is_without_league(w, c, static_cast<std::uint16_t>(k))) candidates.push_back(static_cast<std::uint16_t>(k));
        }
    } else if (const auto next = league_blocks::league_block(w, c, 1); next && next->bytes.size() >= 50) {
        const int n = rd::i16(next->bytes, 48);
        for (int i = 0; i < n; ++i) candidates.push_back(rd::u16(next->bytes, 82 + 2 * static_cast<std::uint64_t>(i)));
    }
    const auto perm = order(static_cast<std::uint32_t>(candidates.size()));
    for (const std::uint32_t p : perm) {
        // Fills up to the old number of teams. With too few candidates the line-up stays shorter,
        // and store_lineups writes zeros into the free slots.
        if (std::cmp_greater_equal(top.size(), r0->teams)) break;
        if (p >= candidates.size()) continue;
        const std::uint16_t club = candidates[p];
        // Linked sides are passed over only after the order was drawn, so they still count towards
        // its size.
        if (linked_rule && !own_right(w, c, club)) continue;
        top.push_back(club);
        mv.add(4, club);
        mv.moves.push_back({0, true, club});
    }
    return {std::move(top)};
}

// The two clubs a regional level sends up: the best-placed clubs in their own right, with rows 0
// and 1 standing in when there are too few. A missing table or stand-in sends nobody, and a
// stand-in equal to the first is left out.
std::vector<std::uint16_t> regional_promoted(const World& w, std::uint8_t level) {
    const auto r = league_ranks(w, kFourLevelNation, level);
    if (!r) return {};
    std::optional<std::uint16_t> first, second;
    for (int i = 0; i < r->teams && !second; ++i) {
        const std::uint16_t club = r->rows[static_cast<std::size_t>(i)].team;
        if (!own_right(w, kFourLevelNation, club)) continue;
        (first ? second : first) = club;
    }
    if (!first && !r->rows.empty()) first = r->rows[0].team;
    if (!second && r->rows.size() > 1 && r->rows[1].team != first) second = r->rows[1].team;
    std::vector<std::uint16_t> out;
    if (first) out.push_back(*first);
    if (second) out.push_back(*second);
    return out;
}

std::vector<Lineup> four_levels(World& w, const RandomOrder& order, SeasonMoves& mv) {
    constexpr std::uint16_t c = kFourLevelNation;
    const auto r0 = league_ranks(w, c, 0);
    const auto r1 = league_ranks(w, c, 1);
    // Without both upper tables nothing is moved, and the stored line-ups of all four levels stay
    // as they are.
    if (!r0 || !r1) return {};
    std::vector<PoolEntry> pool;
    Lineup top, second;

    const Scan s0 = bottom_scan(*r0, r0->relegation_start);
    int forced0 = 0;
    for (const auto& [club, forced] : s0.relegated) {
        if (forced) mv.add(8, club);
        mv.add(0, club);
        mv.moves.push_back({0, false, club});
        if (forced) {
            ++forced0;
            // A flagged club skips level 1 and goes straight into the pool for the regional
            // levels, which leaves a place free at level 1.
            pool.push_back(pool_entry(w, club));
        } else {
            second.push_back(club);
        }
    }
    for (int i = 0; i < s0.stay_end; ++i) top.push_back(r0->rows[static_cast<std::size_t>(i)].team);
    int taken = 0;
    // Level 0 is filled from the top of the level 1 table, one club for each that went down. taken
    // then marks the first level 1 row that has not moved up.
    for (std::size_t i = 0; i < r1->rows.size() && std::cmp_less(top.size(), r0->teams); ++i, ++taken) {
        const std::uint16_t club = r1->rows[i].team;
        top.push_back(club);
        mv.add(4, club);
        mv.moves.push_back({0, true, club});
    }

    // Each flagged club of level 0 saves one relegation here. Take 18 teams with 4 places and
    // three clubs down from level 0, one of them flagged: the start moves from 14 to 15, and 18 -
    // 3 up - 3 down + 2 from above + 4 from the regions is 18 again.
    const Scan s1 = bottom_scan(*r1, r1->relegation_start + forced0);
    for (const auto& [club, forced] : s1.relegated) {
        if (forced) mv.add(8, club);
        mv.add(1, club);
        mv.moves.push_back({1, false, club});
        pool.push_back(pool_entry(w, club));
    }
    for (int i = taken; i < s1.stay_end; ++i) second.push_back(r1->rows[static_cast<std::size_t>(i)].team);
    for (const std::uint8_t level : {std::uint8_t{2}, std::uint8_t{3}}) {
        for (const std::uint16_t club : regional_promoted(w, level)) {
            mv.add(5, club);
            mv.moves.push_back({1, true, club});
            second.push_back(club);
        }
    }

    const int club_count = std::max<int>(0, w.countries.club_count(c));
    // Clubs that come down from the upper levels are in neither regional table and keep rank 0,
    // which puts them first in their new line-up.
    std::vector<std::int16_t> ranks(static_cast<std::size_t>(club_count), 0);
    // Has to follow the two scans above: regional_level asks lists 8 and 1 whether a linked side's
    // parent goes down. Level 2 runs first, so its entries in list 9 are known to level 3.
    regional_level(w, 2, ranks, pool, mv);
    regional_level(w, 3, ranks, pool, mv);

    std::vector<std::uint16_t> x, y;
    for (int k = 0; k < club_count; ++k) {
        const auto club = static_cast<std::uint16_t>(k);
        const Team* t = club_team(w, c, club);
        if (t) {
            // A level below 10 means the club already plays in a league, so it cannot come in as a
            // newcomer. Clubs without a Team record skip these tests and are taken into x.
            if (t->get_at<records::U8>(270, "league_level") < 10) continue;
            if ((t->youth_flags() & 0x80) == 0) {
                const auto parent = static_cast<std::uint16_t>(t->youth_flags() & 0x7f);
                const Team* p = club_team(w, c, parent);
                if (!p || p->get_at<records::U8>(270, "league_level") > 1) continue;
                // A linked side may enter only while its parent is at level 0 or 1 and stays above
                // the regional levels.
                if (mv.listed(8, parent) || mv.listed(9, parent) || mv.listed(1, parent)) continue;
            }
        }
        (region_of(t) == 0 ? x : y).push_back(club);
        ranks[static_cast<std::size_t>(k)] = kNewcomerRank;
    }
    // Tops up a short side with clubs of the other one. This changes the list and the level under
    // which they are noted, but pool_entry still reads the region from the Team record, so the
    // split below treats them by their real region. The second call sees what the first one left.
    if (x.size() < kListCapacity) pick_four(w, y, x, true);
    if (y.size() < kListCapacity) pick_four(w, x, y, false);

    // Drawn after the exchange, since the sizes of x and y are final only now.
    const auto perm_x = order(static_cast<std::uint32_t>(x.size()));
    const auto perm_y = order(static_cast<std::uint32_t>(y.size()));
    std::size_t next_x = 0, next_y = 0;
    const auto take = [&](bool from_x) {
        const auto& perm = from_x ? perm_x : perm_y;
        const auto& side = from_x ? x : y;
        std::size_t& next = from_x ? next_x : next_y;
        const std::uint32_t p = perm[next++];
        if (p >= side.size()) return;
        const std::uint16_t club = side[p];
        mv.add(from_x ? 6 : 7, club);
        mv.moves.push_back({static_cast<std::uint8_t>(from_x ? 2 : 3), true, club});
        pool.push_back(pool_entry(w, club));
    };
    while (next_x < std::min<std::size_t>(kListCapacity, perm_x.size())) take(true);
    while (next_y < std::min<std::size_t>(kListCapacity, perm_y.size())) take(false);
    // After each side has sent its first clubs, x and y take turns until the pool holds 36.
    bool x_turn = true;
    while (pool.size() < kPoolTarget) {
        const bool x_left = next_x < perm_x.size();
        const bool y_left = next_y < perm_y.size();
        if (!x_left && !y_left) break;
        // The side whose turn it is gives way when it has run out: on y's turn with y empty,
        // !y_left is true and x sends the club. The break above makes sure that one side has a
        // club left.
        take(x_turn ? x_left : !y_left);
        x_turn = !x_turn;
    }

    // Sorting by region and then key decides who plays where: the front of the pool becomes level
    // 2, the rest level 3. With 18 places and 20 clubs of region 0, the two with the highest keys
    // go to level 3.
    exchange_sort(pool, [](const PoolEntry& a, const PoolEntry& b) {
        return a.region < b.region || (a.region == b.region && a.key < b.key);
    });
    const auto r2 = league_ranks(w, c, 2);
    const auto r3 = league_ranks(w, c, 3);
    const std::size_t n2 = std::min<std::size_t>(pool.size(), static_cast<std::size_t>(r2 ? r2->teams : kRegionalDefaultTeams));
    // Pool entries beyond both sizes are in no line-up. Without a level 3 table, level 3 takes all
    // that are left.
    const std::size_t n3 = std::min<std::size_t>(pool.size() - n2, r3 ? static_cast<std::size_t>(r3->teams) : pool.size());
    std::vector<PoolEntry> level2(pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(n2));
    std::vector<PoolEntry> level3(pool.begin() + static_cast<std::ptrdiff_t>(n2),
                                  pool.begin() + static_cast<std::ptrdiff_t>(n2 + n3));
    const auto rank_of = [&ranks](std::uint16_t club) {
        const auto k = static_cast<std::int16_t>(club);
        return k < 0 || std::cmp_greater_equal(k, ranks.size()) ? std::int16_t{0} : ranks[static_cast<std::size_t>(k)];
    };
    const auto by_rank = [&](const PoolEntry& a, const PoolEntry& b) { return rank_of(a.club) < rank_of(b.club); };
    // Now only the order inside each level changes: rank 0 from above, then last season's places,
    // then the newcomers with 24.
    exchange_sort(level2, by_rank);
    exchange_sort(level3, by_rank);
    const auto clubs = [](const std::vector<PoolEntry>& v) {
        Lineup out;
        for (const auto& e : v) out.push_back(e.club);
        return out;
    };
    return {std::move(top), std::move(second), clubs(level2), clubs(level3)};
}

void store_lineups(World& w, std::uint16_t c, const std::vector<Lineup>& lineups, LeagueChanges& out) {
    for (std::size_t k = 0; k < lineups.size(); ++k) {
        const auto level = static_cast<std::uint8_t>(k);
        // Noted before the block is looked up, so the result names the level even when nothing
        // could be written.
        out.emplace_back(c, level);
        const auto name = league_blocks::league_block_name(w, c, level);
        if (!name) continue;
        std::vector<std::uint8_t>& b = *w.block(*name);
        if (b.size() < 132) continue;
        for (std::size_t s = 0; s < static_cast<std::size_t>(kLeagueSlots); ++s) {
            // Free slots are set to 0, or clubs of an earlier line-up would remain behind a
            // shorter one.
            put_u16(b, 130 + 2 * s, s < lineups[k].size() ? lineups[k][s] : 0);
        }
    }
}

void store_lists(World& w, std::uint16_t c, const SeasonMoves& mv) {
    auto* b = w.block(group_block_name(kCountryBlockAddress, w.countries.active_slot(c)));
    if (!b) return;
    for (std::size_t j = 0; j < kMoveLists; ++j) {
        // Counts stand at 466, clubs at 486 with 8 bytes for each list, so the second club of list
        // 4 is at 486 + 32 + 2 = 520. Old clubs behind the count stay in the block, which is
        // harmless as load_moves reads no further than the count.
        put_u16(*b, 466 + 2 * j, static_cast<std::uint16_t>(mv.lists[j].size()));
        for (std::size_t i = 0; i < mv.lists[j].size(); ++i) put_u16(*b, 486 + 8 * j + 2 * i, mv.lists[j][i]);
    }
}

void raise(std::vector<std::uint8_t>* b, std::uint64_t at) {
    // A missing or too short block is passed over, so one absent counter table does not stop the
    // others. The count wraps from 65535 to 0.
    if (!b || !rd::fits(*b, at, 2)) return;
    put_u16(*b, at, static_cast<std::uint16_t>(rd::u16(*b, at) + 1));
}

void count_moves(World& w, std::uint16_t c, const SeasonMoves& mv) {
    const int clubs = std::max<int>(0, w.countries.club_count(c));
    const std::uint64_t slot = w.countries.active_slot(c);
    const std::uint64_t first = static_cast<std::uint64_t>(std::max<int>(0, w.countries.get_at<records::I16>(952 + 2 * c, "first_team")));
    auto* store = w.block(single_block_name(kStoreAddress));
    auto* titles = w.block(single_block_name(kTitleCountersAddress));
    auto* ups = w.block(single_block_name(kPromotionCountersAddress));
    auto* downs = w.block(single_block_name(kRelegationCountersAddress));
    for (const Move& m : mv.moves) {
        if (m.club >= clubs) continue;
        // The store block is addressed by country slot and club number, the other tables by this
        // number, which runs on across the countries.
        const std::uint64_t t = first + m.club;
        if (m.up) {
            // Three u16 for each club, one per level: slot 1, club 10 and level 2 give 69200 + 648
            // + 60 + 4 = 69912.
            if (m.level <= 2) raise(store, 69200 + 648 * slot + 6 * std::uint64_t{m.club} + 2 * std::uint64_t{m.level});
            if (m.level <= 1) raise(titles, 128 * t + (m.level == 0 ? 12 : 14));
            // The total comes first, then one count per level: a rise to level 1 by team 100
            // raises offsets 800 and 804. Relegations use 10 bytes for each team in the same way,
            // as they have four levels.
            raise(ups, 8 * t);
            if (m.level <= 2) raise(ups, 8 * t + 2 + 2 * std::uint64_t{m.level});
        } else {
            if (m.level <= 3) raise(store, 72440 + 864 * slot + 8 * std::uint64_t{m.club} + 2 * std::uint64_t{m.level});
            raise(downs, 10 * t);
            if (m.level <= 3) raise(downs, 10 * t + 2 + 2 * std::uint64_t{m.level});
        }
    }
}

// The player's entry in a top-20 list of 12-byte entries, best first; among equal counts the
// entries already present stay ahead.
void enter_top20(std::vector<std::uint8_t>& b, const Player& p, std::uint8_t count) {
    constexpr std::size_t kEntries = 20, kEntry = 12;
    const auto count_at = [&](std::size_t i) { return rd::i16(b, kEntry * i + 10); };
    const std::int16_t x = count;
    // This return also guarantees that the search for r below stops inside the list. The block
    // must hold 240 bytes, which credit_club checks.
    if (x <= count_at(kEntries - 1)) return;
    std::size_t r = 0;
    while (count_at(r) >= x) ++r;  // the last entry's count is below x
    const std::uint16_t id = p.get_at<records::U16>(412, "identity");
    std::size_t v = 0;
    while (v < kEntries && rd::u16(b, kEntry * v) != id) ++v;
    const std::size_t last = v < kEntries ? v : kEntries - 1;
    // r is the place the count earns, v the player's present entry or 20. From v = 5 to r = 3,
    // entries 3 and 4 move down over his old one, so he is not listed twice. If he does not rise,
    // his entry is rewritten in place; a new player pushes out the last one.
    const std::size_t at = r < last || v == kEntries ? r : v;
    if (at < last) {
        std::copy_backward(b.begin() + static_cast<std::ptrdiff_t>(kEntry * at),
                           b.begin() + static_cast<std::ptrdiff_t>(kEntry * last),
                           b.begin() + static_cast<std::ptrdiff_t>(kEntry * (last + 1)));
    }
    // With the top bit set the player has one name, taken from 418, and the first name is stored
    // as 0.
    const bool single = (p.get_at<records::U32>(404, "name_kind") & 0x80000000u) != 0;
    const std::uint16_t club_word = p.get_at<records::U16>(512, "club_word");
    const std::size_t e = kEntry * at;
    put_u16(b, e, id);
    put_u16(b, e + 2, single ? 0 : p.get_at<records::U16>(414, "first_name"));
    put_u16(b, e + 4, single ? p.get_at<records::U16>(418, "single_name") : p.get_at<records::U16>(416, "surname"));
    put_u16(b, e + 6, club_word & 0xff);
    put_u16(b, e + 8, club_word >> 8);
    put_u16(b, e + 10, count);
}

void credit_club(World& w, std::uint16_t c, std::uint16_t club, bool promoted, bool main_country) {
    // Numbers with bit 15 set are no clubs.
    if (static_cast<std::int16_t>(club) < 0) return;
    const Team* t = club_team(w, c, club);
    if (!t) return;
    if (promoted && !t->managed_by_human()) {
        // Up to three staff members are credited; numbers outside 1 to 1499 are taken as an empty
        // post.
        for (const std::int64_t at : {124, 126, 128}) {
            const std::uint16_t person = t->get_at<records::U16>(at, "staff");
            if (person < 1 || person > 1499 || person >= w.persons.size()) continue;
            Person& ps = w.persons[person];
            ps.put_at<records::U16>(36, static_cast<std::uint16_t>(ps.get_at<records::U16>(36, "staff_promotions") + 1),
                                   "staff_promotions");
        }
    }
    const std::int64_t counter = promoted ? 816 : 817;
    // The top-20 lists are kept for the main country only; the players' own counters are raised in
    // every country.
    auto* top = main_country ? w.block(single_block_name(promoted ? kPromotionTopAddress : kRelegationTopAddress)) : nullptr;
    if (top && top->size() < 240) top = nullptr;
    const std::size_t squad = std::min<std::size_t>(t->get_at<records::U16>(242, "squad_size"), kSquadPlaces);
    const auto ids = t->get(Team::squad_ids, "squad");
    for (std::size_t i = 0; i < squad; ++i) {
        const std::uint16_t id = ids[i];
        if (id == 0 || id >= w.players.size()) continue;
        Player& p = w.players[id];
        const auto n = static_cast<std::uint8_t>(p.get_at<records::U8>(counter, "move_count") + 1);
        p.put_at<records::U8>(counter, n, "move_count");
        // The byte counter wraps from 255 to 0, and a count of 0 is kept out of the list.
        if (top && n != 0) enter_top20(*top, p, n);
    }
}

}  // namespace

void SeasonMoves::add(std::size_t list, std::uint16_t club) {
    // A full list drops the club without a sign, while mv.moves still records it. The counters of
    // count_moves can therefore cover more clubs than credit_moves, which works from the lists.
    if (lists[list].size() < kListCapacity) lists[list].push_back(club);
}

bool SeasonMoves::listed(std::size_t list, std::uint16_t club) const {
    return std::find(lists[list].begin(), lists[list].end(), club) != lists[list].end();
}

std::optional<LeagueRanks> league_ranks_of(const World& world, std::span<const std::uint8_t> block) {
    const std::int16_t count = block.size() < 50 ? 0 : rd::i16(block, 48);
    if (count < 0) return std::nullopt;
    LeagueRanks r;
    r.teams = std::min<int>(count, kLeagueSlots);
    r.rows = statistics::league_table(world, LeagueBlock{block}, statistics::kFullTable, true);
    // Callers index rows up to teams - 1 without a check of their own, so a table with fewer rows
    // is refused here.
    if (std::cmp_less(r.rows.size(), r.teams)) return std::nullopt;
    r.promotion_places = block.size() < 80 ? 0 : std::max<int>(0, rd::i16(block, 78));
    const std::int16_t down = rd::i16(block, 80);
    if (block.size() < 82 || down < 0) {
        // Without a usable number of places nobody goes down. Otherwise 18 teams and 3 places give
        // 15, and more places than teams give 0.
        r.relegation_start = r.teams;
    } else {
        r.relegation_start = down > r.teams ? 0 : r.teams - down;
    }
    return r;
}

std::optional<LeagueRanks> league_ranks(const World& world, std::uint16_t country, std::uint8_t level) {
    const auto block = league_blocks::league_block(world, country, level);
    if (!block) return std::nullopt;
    return league_ranks_of(world, block->bytes);
}

void regional_level(const World& w, std::uint8_t level, std::vector<std::int16_t>& ranks,
                    std::vector<PoolEntry>& pool, SeasonMoves& mv) {
    const auto r = league_ranks(w, kFourLevelNation, level);
    if (!r) return;
    const std::size_t leavers_list = level == 2 ? 6 : 7;
    for (int i = 0; i < r->teams; ++i) {
        const auto k = static_cast<std::int16_t>(r->rows[static_cast<std::size_t>(i)].team);
        // Ranks start at 1, since 0 marks a club that was in neither regional table.
        if (k >= 0 && std::cmp_less(k, ranks.size())) ranks[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(i + 1);
    }
    std::vector<std::uint16_t> leavers;
    // Linked sides are skipped without using up a promotion place, so the next club in its own
    // right moves up in their stead.
    for (int i = 0; i < r->teams && std::cmp_less(leavers.size(), r->promotion_places); ++i) {
        const std::uint16_t club = r->rows[static_cast<std::size_t>(i)].team;
        if (!own_right(w, kFourLevelNation, club)) continue;
        leavers.push_back(club);
        mv.add(leavers_list, club);
        mv.moves.push_back({level, true, club});
    }
    for (int i = 0; i < r->relegation_start; ++i) {
        const auto& row = r->rows[static_cast<std::size_t>(i)];
        // Nothing from the first flagged row on stays; the scan at the end deals with the flagged
        // rows.
        if ((row.flags & kForcedLast) != 0) break;
        if (std::find(leavers.begin(), leavers.end(), row.team) != leavers.end()) continue;
        if (const Team* t = club_team(w, kFourLevelNation, row.team); t && (t->youth_flags() & 0x80) == 0) {
            const auto parent = static_cast<std::uint16_t>(t->youth_flags() & 0x7f);
            // A linked side whose parent comes down loses its place: it goes to list 9 and not
            // into the pool, and no move is counted for it.
            if (mv.listed(8, parent) || mv.listed(9, parent) || mv.listed(1, parent)) {
                mv.add(9, row.team);
                continue;
            }
        }
        pool.push_back(pool_entry(w, row.team));
    }
    // Looks at no more than the last four rows. Flagged clubs go to list 9 without a counted move,
    // the others on relegation places to list 2. Neither enters the pool, so they drop out of the
    // regional levels.
    for (int i = r->teams - 1; i >= 0 && i >= r->teams - kRegionalScanRows; --i) {
        const auto& row = r->rows[static_cast<std::size_t>(i)];
        if ((row.flags & kForcedLast) != 0) {
            mv.add(9, row.team);
            continue;
        }
        if (i < r->relegation_start) break;
        mv.add(2, row.team);
        mv.moves.push_back({2, false, row.team});
    }
}

void pick_four(const World& world, std::vector<std::uint16_t>& from, std::vector<std::uint16_t>& to, bool lowest_first) {
    std::vector<orders::ClubPair> pairs;
    // The pairs are a copy, so clubs can be erased from the source list while the loop runs.
    for (const std::uint16_t club : from) pairs.push_back({orders::group_change_key(world, club), club});
    std::stable_sort(pairs.begin(), pairs.end(), [lowest_first](const orders::ClubPair& a, const orders::ClubPair& b) {
        return orders::club_pair_before(a, b, lowest_first);
    });
    for (std::size_t i = 0; i < pairs.size() && i < kListCapacity; ++i) {
        to.push_back(pairs[i].club);
        from.erase(std::find(from.begin(), from.end(), pairs[i].club));
    }
}

LeagueChanges season_end(World& world, const RandomOrder& order) {
    LeagueChanges changes;
    // The four-level rules apply only while that country is the main one; as a secondary country
    // it goes through one_level like the rest.
    const bool four_levels_main = world.globals.main_country() == kFourLevelNation;
    for (const int country : world.globals.active_countries()) {
        if (!in_tables(country)) {
            logger("qz_core::season")->warn("season end: country {} of the globals has no country tables; skipped", country);
            continue;
        }
        const auto c = static_cast<std::uint16_t>(country);
        SeasonMoves mv;
        const auto lineups = four_levels_main && c == kFourLevelNation ? four_levels(world, order, mv)
                                                                      : one_level(world, c, order, mv);
        store_lineups(world, c, lineups, changes);
        // Runs even when a missing table left the lists empty: the zero counts then replace last
        // season's, which credit_moves would otherwise credit again.
        store_lists(world, c, mv);
        count_moves(world, c, mv);
    }
    return changes;
}

SeasonMoves load_moves(const World& world, std::uint16_t country) {
    SeasonMoves mv;
    if (!in_tables(country)) return mv;
    const auto* b = world.block(group_block_name(kCountryBlockAddress, world.countries.active_slot(country)));
    if (!b) return mv;
    for (std::size_t j = 0; j < kMoveLists; ++j) {
        if (!rd::fits(*b, 466 + 2 * j, 2)) continue;
        // A damaged count is held to the list's capacity, so the read cannot run into the next
        // list. Only the lists come back; moves stays empty because the block does not hold it.
        const int n = std::clamp<int>(rd::i16(*b, 466 + 2 * j), 0, static_cast<int>(kListCapacity));
        for (int i = 0; i < n; ++i) mv.lists[j].push_back(rd::u16(*b, 486 + 8 * j + 2 * static_cast<std::uint64_t>(i)));
    }
    return mv;
}

// The lists stay in the block afterwards, so a second run would raise every counter again.
void credit_moves(World& world) {
    const int main = std::max<int>(0, world.globals.main_country());
    for (const int country : world.globals.active_countries()) {
        if (!in_tables(country)) continue;
        const auto c = static_cast<std::uint16_t>(country);
        const SeasonMoves mv = load_moves(world, c);
        // Lists 0 to 3 hold clubs going down and 4 to 7 clubs going up. Lists 8 and 9 are left
        // out: a club in 8 is also in list 0 or 1 and would be credited twice.
        for (std::size_t e = 0; e < 4; ++e) {
            for (const std::uint16_t club : mv.lists[4 + e]) credit_club(world, c, club, true, country == main);
            for (const std::uint16_t club : mv.lists[e]) credit_club(world, c, club, false, country == main);
        }
    }
}

void apply_league_compositions(World& world, const LeagueChanges& changes) {
    for (const auto& [country, level] : changes) {
        // Checked before the cast, which would turn 256 into level 0.
        if (level > 255) continue;
        const auto name = league_blocks::league_block_name(world, country, static_cast<std::uint8_t>(level));
        if (!name) continue;
        std::vector<std::uint8_t>& b = *world.block(*name);
        if (b.size() < 178) {
            logger("qz_core::season")->warn("season end: league block {} is too short for the next line-up; kept", *name);
            continue;
        }
        // 48 bytes are 24 slots of two bytes. The target 82 to 129 ends right before the source,
        // so the ranges do not overlap.
        std::copy(b.begin() + 130, b.begin() + 178, b.begin() + 82);
    }
}

std::vector<std::uint16_t> next_season_slots(const World& world, std::uint16_t country, std::uint8_t level) {
    const auto block = league_blocks::league_block(world, country, level);
    if (!block || block->bytes.size() < 50) return {};
    // A negative or zero count gives an empty list, and a count above the slots is cut.
    const int n = std::min<int>(rd::i16(block->bytes, 48), kLeagueSlots);
    if (n <= 0) return {};
    // The line-up to come when it names any club, else the current one: one list, read twice at most.
    std::vector<std::uint16_t> slots(static_cast<std::size_t>(n));
    const auto read = [&](std::uint64_t from) {
        for (int s = 0; s < n; ++s) slots[static_cast<std::size_t>(s)] = rd::u16(block->bytes, from + 2 * static_cast<std::uint64_t>(s));
    };
    read(130);
    // All zeros mean that no line-up was written for this level, so the current one at 82 still
    // holds.
    if (std::all_of(slots.begin(), slots.end(), [](std::uint16_t v) { return v == 0; })) read(82);
    return slots;
}

}  // namespace qz::promotion
