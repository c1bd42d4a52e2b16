/*
 * Fills a line-up from a squad: it can choose a formation, places the starters and seats a bench.
 * fill scores each free player for each of ten place kinds, sorts these candidates once, then
 * walks the ranking to choose the formation and again to seat players. context builds the bench
 * from those left over, so it has to run after the starters are set. for_human maps a manager's
 * choice to these steps or to arrange, which sorts the squad by one criterion. Players are squad
 * indexes throughout, and the squad's tables run in parallel.
 */
#include "qz_core/matches/autolineup_fill.hpp"

#include <algorithm>
#include <array>

#include "qz_core/world/lineup_strength.hpp"
#include "qz_core/world/orders.hpp"
#include "qz_files/fatal.hpp"

namespace qz {

namespace lineup {

// Walks three 16-bit masks, the low word of identifier and both halves of the trait word, and adds
// the signed bonus of each set bit. A trait word of 0x00030001 adds row 0 of table 2 and rows 0
// and 1 of table 3.
std::int32_t ability_bonus(const LineupRules& rules, const SquadEntry& player, std::uint32_t component) {
    const bool goalkeeper = player.position_class == 1;
    // (mask, table, width): the goalkeepers' mask 1 has nine bits.
    const std::uint32_t traits = player.trait_word();
    const std::array<std::uint32_t, 3> masks{player.identifier & 0xFFFFu, traits & 0xFFFFu, traits >> 16};
    const std::array<std::size_t, 3> tables{goalkeeper ? 1u : 0u, 2u, 3u};
    std::int32_t sum = 0;
    for (std::size_t m = 0; m < masks.size(); ++m) {
        const std::uint32_t width = m == 0 && goalkeeper ? 9 : 16;
        const auto& table = rules.ability_tables[tables[m]];
        for (std::uint32_t bit = 0; bit < width; ++bit) {
            if ((masks[m] >> bit & 1u) == 0) continue;
            // A set bit needs a table row and a component of 0 to 2; anything else ends in fatal
            // before the table is read below.
            if (bit >= table.size() || component > 2) fatal("an ability bit without its bonus");
            sum += static_cast<std::int16_t>(table[bit][component]);
        }
    }
    return sum;
}

}  // namespace lineup

namespace autolineup {
namespace {

constexpr std::size_t kPlaces = 11;
constexpr std::size_t kBench = 7;
constexpr std::size_t kKinds = 11;  // place kinds 0..10; candidates use 1..10
constexpr std::uint8_t kGoalkeeper = 1;
constexpr std::uint8_t kAttack = 10;
constexpr std::size_t kFieldPlayers = 10;
constexpr std::uint8_t kAbsentBit = 0x10;
constexpr std::int32_t kDateBDays = 7;
constexpr PitchPoint kKeeperSpot{198, 216};
constexpr std::size_t kMaxSquad = 50;
constexpr std::size_t kMaxCandidates = kMaxSquad * (kKinds - 1);

// The classes lie 4096 apart and strength is added on top. While strengths stay below 4096,
// preferred players outrank normal ones and set-aside players come last: 8192 + 900 beats 4096 +
// 4000.
constexpr std::uint32_t kPreferredClass = 12288;
constexpr std::uint32_t kNormalClass = 8192;
constexpr std::uint32_t kSetAsideClass = 4096;

// Null means the squad has no contract row for the index. Such a player counts as available and as
// neither preferred nor set aside.
const PlayerContractView* status_at(const Squad& squad, std::uint64_t index) {
    return index < squad.statuses.size() ? &squad.statuses[index] : nullptr;
}

bool preferred(const Squad& squad, std::uint64_t index) {
    const auto* s = status_at(squad, index);
    return s != nullptr && s->bit_593_5;
}

bool set_aside(const Squad& squad, std::uint64_t index) {
    const auto* s = status_at(squad, index);
    return s != nullptr && s->bit_593_4;
}

std::uint8_t main_class(const Squad& squad, std::uint64_t index) {
    return index < squad.players.size() ? squad.players[index].position_class : 0;
}

// An entry of the players' table for the strength formulas; a missing one is a plain player of
// class 0 (the overview's tables are parallel, so this does not arise with real squads).
const SquadEntry& player_at(const Squad& squad, std::uint64_t index) {
    // Handed out by reference, so the empty entry has to outlive the call, hence static.
    static const SquadEntry none{};
    return index < squad.players.size() ? squad.players[index] : none;
}

// One ranking of one free player for one place kind.
struct Candidate {
    std::uint32_t key = 0;
    std::uint8_t index = 0;  // squad index (below 50)
    std::uint8_t kind = 0;   // 1..10
};

// Exclusions are kept as flags per player, per kind and for all foreigners instead of marks on
// the candidates: a candidate is excluded when any of its flags is set.
struct Exclusions {
    std::array<bool, kMaxSquad> player{};
    std::array<bool, kKinds> kind{};
    bool foreigners = false;

    void clear() { *this = Exclusions{}; }
};

// Shared by both walks over the candidates: fill sorts list best first, foreign goes by squad
// index, and out holds the flags set by the walk in progress.
struct Ranking {
    std::array<Candidate, kMaxCandidates> list{};
    std::size_t size = 0;
    std::array<bool, kMaxSquad> foreign{};
    Exclusions out;

    bool excluded(const Candidate& c) const {
        return out.player[c.index] || out.kind[c.kind] || (out.foreigners && foreign[c.index]);
    }
};

// The kind rule of the formation choice with the counts `c` and r places still to choose.
struct KindRule {
    bool pass = false;
    bool waits = false;  // fails only for the balance of the two flanks
};

KindRule kind_rule(const std::array<std::int32_t, kKinds>& c, std::int32_t r, std::uint8_t k) {
    // d and a are the most defenders and attackers still reachable if all r places went to them.
    // f1 and f2 count the two flanks, kinds 4 and 7 against 5 and 6.
    const std::int32_t d = c[2] + c[3] + c[4] + c[5] + r;
    const std::int32_t a = c[10] + r;
    const std::int32_t m = c[6] + c[7] + c[8] + c[9];
    const std::int32_t f1 = c[4] + c[7];
    const std::int32_t f2 = c[5] + c[6];
    const bool open = a >= 2 && d >= 4 && m < 6;
    // The chosen field players and r total ten, so d + c[10] equals 10 - m. The test therefore
    // admits a midfielder only while m is at most 4, which caps the midfield at five.
    const bool wide_mid = open && d + c[10] >= 6;
    switch (k) {
        case 2:
        // With a at 3 or more, one more defender still leaves two attackers reachable.
        case 3: return {a >= 3, false};
        case 4: {
            // A flank holds at most two players and may not run ahead of the other. With f1 = 1
            // and f2 = 0, kinds 4 and 7 wait until a 5 or 6 has been chosen.
            const bool rest = f1 < 2 && a >= 3;
            return {rest && f1 <= f2, rest && f1 > f2};
        }
        case 5: {
            const bool rest = f2 < 2 && a >= 3;
            return {rest && f2 <= f1, rest && f2 > f1};
        }
        case 6: {
            const bool rest = wide_mid && f2 < 2 && a >= 3;
            return {rest && f2 <= f1, rest && f2 > f1};
        }
        case 7: {
            const bool rest = wide_mid && f1 < 2 && a >= 3;
            return {rest && f1 <= f2, rest && f1 > f2};
        }
        case 8:
        case 9: return {wide_mid, false};
        // At most three attackers, and each only if three defenders stay reachable after the
        // choice.
        case 10: return {c[10] < 3 && d >= 4, false};
        default: return {false, false};
    }
}

std::int32_t quota(const LineupRules& rules, std::uint8_t kind) {
    const auto& q = rules.autolineup.quotas;
    // A kind past the end of the table has quota 0 and is therefore not chosen.
    return kind < q.size() ? static_cast<std::int16_t>(q[kind]) : 0;
}

// Writes the coordinates of the first matching record of `rows` from place `next` on.
void write_row(const AutolineupRowList& rows, const std::array<std::int16_t, 4>& counts,
               std::array<PitchPoint, kPlaces>& coords, std::size_t& next) {
    for (const AutolineupRow& row : rows) {
        // A first key of -1 matches any counts, so rows behind such a row are not reached. Without
        // a match, the coordinates and next stay as they were.
        if (row.keys[0] != -1 && row.keys != counts) continue;
        for (const WordPair& p : row.pairs) {
            if (next >= kPlaces) break;
            coords[next++] = PitchPoint{static_cast<std::int16_t>(p.first), static_cast<std::int16_t>(p.second)};
        }
        return;
    }
}

// The formation choice: counts per kind from the ranking, then the formation's coordinates.
void choose_formation(const LineupRules& rules, Ranking& r, const Squad& squad, bool limit,
                      std::int32_t& foreigners, std::array<PitchPoint, kPlaces>& coords) {
    std::array<std::int32_t, kKinds> c{};
    auto take = [&](std::uint8_t index) {
        r.out.player[index] = true;
        // The third foreigner taken shuts out all the others, but only while the limit applies.
        if (limit && r.foreign[index] && ++foreigners >= 3) r.out.foreigners = true;
    };

    bool keeper = false;
    for (std::size_t i = 0; i < r.size; ++i) {
        const Candidate& cand = r.list[i];
        // A player is listed once for each kind, so the goalkeeper's best entry decides here,
        // whichever kind it was scored for.
        if (r.excluded(cand) || main_class(squad, cand.index) != kGoalkeeper) continue;
        take(cand.index);
        c[kGoalkeeper] = 1;
        keeper = true;
        break;
    }

    std::size_t from = 0;
    bool waiting = false;
    for (std::int32_t chosen = 0; chosen < static_cast<std::int32_t>(kFieldPlayers);) {
        const std::int32_t rest = static_cast<std::int32_t>(kFieldPlayers) - chosen;
        std::size_t found = r.size;
        for (std::size_t i = from; i < r.size; ++i) {
            const Candidate& cand = r.list[i];
            if (r.excluded(cand) || c[cand.kind] >= quota(rules, cand.kind)) continue;
            const KindRule rule = kind_rule(c, rest, cand.kind);
            if (rule.waits) waiting = true;
            if (rule.pass) {
                found = i;
                break;
            }
        }
        if (found == r.size) break;
        const Candidate cand = r.list[found];
        // Read before the counts change, because the test below asks which flank was behind at the
        // moment of the choice.
        const std::int32_t f1 = c[4] + c[7];
        const std::int32_t f2 = c[5] + c[6];
        take(cand.index);
        ++c[cand.kind];
        if (++chosen == static_cast<std::int32_t>(kFieldPlayers)) break;
        const bool evens = ((cand.kind == 4 || cand.kind == 7) && f2 > f1) || ((cand.kind == 5 || cand.kind == 6) && f1 > f2);
        // A choice on the flank that was behind can free candidates passed over as waiting, so the
        // scan returns to the top. With f1 = 1 and f2 = 0 a kind 4 entry is skipped; after a kind
        // 5 is taken it gets another chance. Otherwise the scan goes on behind the last choice.
        if (waiting && evens) {
            from = 0;
            waiting = false;
        } else {
            from = found + 1;
        }
    }

    if (!keeper) {
        for (std::size_t i = 0; i < r.size; ++i) {
            if (r.excluded(r.list[i])) continue;
            r.out.player[r.list[i].index] = true;
            c[kGoalkeeper] = 1;
            break;
        }
    }

    auto field = [&c] {
        std::int32_t n = 0;
        for (std::size_t k = 2; k < kKinds; ++k) n += c[k];
        return n;
    };
    // Tops up the counts when the ranking gave fewer than ten field players. From all zeros, the
    // first round adds one each of kinds 2, 10, 9, 8, 7 and 6, and the second adds 10, 9, 8 and 7
    // to reach ten. The loop also ends when a round adds nothing.
    while (field() < static_cast<std::int32_t>(kFieldPlayers)) {
        const std::int32_t before = field();
        if (c[2] == 0) c[2] = 1;
        if (field() < 10 && c[10] < 3) ++c[10];
        for (const std::size_t k : {9u, 8u, 7u, 6u}) {
            if (field() < 10 && c[k] < 2) ++c[k];
        }
        if (field() == before) break;
    }

    const auto& tables = rules.autolineup;
    // Place 0 belongs to the goalkeeper. next runs on through defence, midfield and attack, so the
    // order of these three steps is the order of the places.
    std::size_t next = 1;
    const std::int32_t d = c[2] + c[3] + c[4] + c[5];
    // The defence tables start at three players, so four use defence[1]; midfield starts at two
    // and attack at one. A count outside its table writes nothing, and places not written keep
    // their earlier coordinates.
    if (d >= 3 && static_cast<std::size_t>(d - 3) < tables.defence.size()) {
        const std::array<std::int16_t, 4> key{static_cast<std::int16_t>(c[2]), static_cast<std::int16_t>(c[3]),
                                              static_cast<std::int16_t>(c[4]), static_cast<std::int16_t>(c[5])};
        write_row(tables.defence[static_cast<std::size_t>(d - 3)], key, coords, next);
    }
    const std::int32_t m = c[6] + c[7] + c[8] + c[9];
    if (m >= 2 && static_cast<std::size_t>(m - 2) < tables.midfield.size()) {
        const std::array<std::int16_t, 4> key{static_cast<std::int16_t>(c[6]), static_cast<std::int16_t>(c[7]),
                                              static_cast<std::int16_t>(c[8]), static_cast<std::int16_t>(c[9])};
        write_row(tables.midfield[static_cast<std::size_t>(m - 2)], key, coords, next);
    }
    if (c[kAttack] >= 1 && static_cast<std::size_t>(c[kAttack] - 1) < tables.attack_rows.size()) {
        for (const WordPair& p : tables.attack_rows[static_cast<std::size_t>(c[kAttack] - 1)]) {
            if (next >= kPlaces) break;
            coords[next++] = PitchPoint{static_cast<std::int16_t>(p.first), static_cast<std::int16_t>(p.second)};
        }
    }
    // The picks served only to find the counts. Clearing the flags brings these players back into
    // reach when fill seats the real line-up.
    r.out.clear();
}

}  // namespace

Squad squad_of(const ClubOverview& overview) {
    return Squad{overview.squad, overview.squad_values, overview.squad_contracts};
}

bool available(const PlayerContractView& s, bool exempt_counts) {
    if (s.contract_years_left <= 0) return false;
    if (s.days_until_460 > 0 || s.days_until_452 > 0) return false;
    // Up to six days on days_until_442 do not bar a player and seven do, unless exempt_counts is
    // set and injury_value is not 0.
    if (s.days_until_442 >= kDateBDays && !(exempt_counts && s.injury_value != 0)) return false;
    return s.byte_521 == 0 && (s.bits_587 & kAbsentBit) == 0;
}

bool available(const Squad& squad, std::uint64_t index, bool exempt_counts) {
    const auto* s = status_at(squad, index);
    return s == nullptr || available(*s, exempt_counts);
}

// One marked nationality of the two is enough not to be a foreigner. A player without a contract
// row, or with nationality 0, does not count as one either.
bool is_foreigner(const LineupRules& rules, const Squad& squad, std::uint64_t index) {
    const auto* s = status_at(squad, index);
    if (s == nullptr) return false;
    const auto& table = rules.nation_table;
    const auto marked = [&table](std::uint8_t nation) { return nation < table.size() && table[nation] != 0; };
    // A second nationality of 0 is none: the table's byte 0 does not speak for it.
    return s->nationality != 0 && !marked(s->nationality) && (s->second_country == 0 || !marked(s->second_country));
}

void fill(const LineupRules& rules, Lineup& lineup, const Squad& squad, bool foreigner_rule, std::uint8_t mode) {
    // A squad never holds more than 50 players; further entries take no part.
    const std::size_t n = std::min(squad.players.size(), kMaxSquad);
    // Flags that cannot apply are dropped first: the limit without the foreigner rule, and the
    // formation choice with fewer than 11 players. A squad of 10 therefore keeps its field
    // coordinates.
    if (!foreigner_rule) mode &= static_cast<std::uint8_t>(~kForeignerLimit);
    if (n < kPlaces) mode &= static_cast<std::uint8_t>(~kChooseFormation);
    const bool limit = (mode & kForeignerLimit) != 0;

    if ((mode & kKeepPlaces) == 0) lineup.places.fill(std::nullopt);
    // The bench is emptied in each mode and not refilled here; a caller who wants one has to run
    // context afterwards.
    lineup.substitutes.fill(std::nullopt);
    std::array<PitchPoint, kPlaces> coords = lineup.coordinates;
    coords[0] = kKeeperSpot;

    Ranking r;
    std::array<bool, kMaxSquad> used{};
    std::int32_t kept_foreigners = 0;
    for (std::size_t i = 0; i < n; ++i) {
        r.foreign[i] = is_foreigner(rules, squad, i);
        // Unavailable players are taken out even when places are kept, so their places open up and
        // can be filled below.
        if (!available(squad, i)) {
            used[i] = true;
            lineup.remove_player(i);
        } else if (lineup.is_starter(i)) {
            used[i] = true;
            if (r.foreign[i]) ++kept_foreigners;
        }
    }
    // Places holding squad indexes past the squad keep them; they count as filled.

    // Candidates in kind order, then squad order; a stable ordering by key keeps that order
    // among equal keys.
    std::array<std::uint64_t, kMaxCandidates> order{};
    for (std::uint8_t k = 1; k < kKinds; ++k) {
        for (std::size_t i = 0; i < n; ++i) {
            if (used[i]) continue;
            std::int32_t s = lineup::place_strength(rules, squad.players[i], lineup::values_at(squad.values, i), k);
            if (i < squad.values.size()) {
                const auto& p = squad.values[i].partial_values;
                const std::int64_t sum = std::int64_t{p[0]} + p[1] + p[2];
                // Small partial values cut the strength: a sum of 80 turns 600 into 120, and a sum
                // of 2,500 turns it into 300.
                if (sum < 100) s /= 5;
                else if (sum < 3000) s /= 2;
            }
            const std::uint32_t cls = preferred(squad, i) ? kPreferredClass : set_aside(squad, i) ? kSetAsideClass : kNormalClass;
            const std::uint32_t key = cls + static_cast<std::uint32_t>(std::max(s, 0));
            // Puts the inverted key above the candidate's list position. An ascending sort then
            // brings the highest key to the front, and equal keys keep the order in which they
            // were made, although std::sort itself is not stable.
            order[r.size] = (std::uint64_t{0xFFFF'FFFFu - key} << 32) | r.size;
            r.list[r.size++] = Candidate{key, static_cast<std::uint8_t>(i), k};
        }
    }
    std::sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(r.size));
    {
        // The copy is needed because writing the new order back in place would overwrite entries
        // still to be read.
        const std::array<Candidate, kMaxCandidates> made = r.list;
        for (std::size_t i = 0; i < r.size; ++i) r.list[i] = made[order[i] & 0xFFFF'FFFFu];
    }

    std::int32_t foreigners = kept_foreigners;
    if ((mode & kChooseFormation) != 0) {
        if (limit && kept_foreigners >= 3) r.out.foreigners = true;
        choose_formation(rules, r, squad, limit, foreigners, coords);
    }

    // The formation choice counted its own picks, so the count restarts from the places really
    // held. Indexes past the squad have no foreign flag and are skipped.
    foreigners = 0;
    for (const auto& place : lineup.places) {
        if (place && *place < n && r.foreign[*place]) ++foreigners;
    }
    lineup.coordinates = coords;

    // The empty places of each kind, in place order.
    std::array<std::array<std::uint8_t, kPlaces>, kKinds> lists{};
    std::array<std::uint8_t, kKinds> list_size{};
    std::array<std::uint8_t, kKinds> list_next{};
    for (std::size_t p = 0; p < kPlaces; ++p) {
        if (lineup.places[p]) continue;
        // A place takes the kind of the pitch zone under its coordinates, so the coordinates
        // decide who can play there. No candidate has kind 0, and a value above 10 gets no list;
        // such places stay empty.
        const std::uint8_t kind = lineup::zone_value_at(rules, coords[p].x, coords[p].y);
        if (kind < kKinds) lists[kind][list_size[kind]++] = static_cast<std::uint8_t>(p);
    }

    // One walk, best key first: a candidate takes the first empty place of his kind and drops out
    // for all others. If that kind is full, a later entry of the same player may still seat him
    // elsewhere. Places whose kind runs out of candidates stay empty.
    for (std::size_t i = 0; i < r.size; ++i) {
        const Candidate& cand = r.list[i];
        if (r.excluded(cand)) continue;
        const std::uint8_t k = cand.kind;
        if (list_next[k] >= list_size[k]) continue;
        lineup.places[lists[k][list_next[k]++]] = cand.index;
        if (list_next[k] == list_size[k]) r.out.kind[k] = true;
        r.out.player[cand.index] = true;
        if (limit && r.foreign[cand.index] && ++foreigners >= 3) r.out.foreigners = true;
    }
}

void fill(const LineupRules& rules, ClubOverview& overview, std::uint8_t mode) {
    fill(rules, overview.lineup, squad_of(overview), overview.country_flag, mode);
    // The strength the office froze belongs to the line-up that was just replaced.
    overview.cached_strength.reset();
}

// Gives one entry per player, 1 for those barred from the bench: starters, set-aside players and
// unavailable ones, judged with exempt_counts off.
std::vector<std::uint8_t> used_for_bench(const Lineup& lineup, const Squad& squad) {
    std::vector<std::uint8_t> used(squad.players.size(), 0);
    for (std::size_t i = 0; i < used.size(); ++i) {
        used[i] = lineup.is_starter(i) || set_aside(squad, i) || !available(squad, i, false) ? 1 : 0;
    }
    return used;
}

std::vector<std::uint8_t> used_for_bench(const ClubOverview& overview) {
    return used_for_bench(overview.lineup, squad_of(overview));
}

std::vector<std::uint64_t> substitute_candidates(const LineupRules& rules, const Squad& squad,
                                                 std::span<const std::uint8_t> used, bool goalkeepers) {
    std::vector<orders::SubstituteCandidate> rows;
    for (std::size_t i = 0; i < squad.players.size(); ++i) {
        // Players beyond the end of a shorter used list count as free.
        if (i < used.size() && used[i] != 0) continue;
        const SquadEntry& p = squad.players[i];
        if ((p.position_class == kGoalkeeper) != goalkeepers) continue;
        const std::uint8_t kind = goalkeepers ? kGoalkeeper : p.position_class;
        const std::int32_t s = lineup::place_strength(rules, p, lineup::values_at(squad.values, i), kind);
        // Strength is taken for the player's own class. A negative strength counts as 0, but the
        // ability bonus is added in either case.
        rows.push_back({i, lineup::ability_bonus(rules, p, 0) + (s >= 1 ? s : 0)});
    }
    // Stable, so players whom substitute_before ranks equal stay in squad order.
    std::stable_sort(rows.begin(), rows.end(), orders::substitute_before);
    std::vector<std::uint64_t> out;
    out.reserve(rows.size());
    for (const orders::SubstituteCandidate& r : rows) out.push_back(r.position);
    return out;
}

std::vector<std::uint64_t> substitute_candidates(const LineupRules& rules, const ClubOverview& overview,
                                                 std::span<const std::uint8_t> used, bool goalkeepers) {
    return substitute_candidates(rules, squad_of(overview), used, goalkeepers);
}

void context(const LineupRules& rules, Lineup& lineup, const Squad& squad) {
    lineup.substitutes.fill(std::nullopt);
    std::vector<std::uint8_t> used = used_for_bench(lineup, squad);
    std::size_t next = 0;
    auto seat = [&](std::uint64_t index) {
        lineup.substitutes[next++] = index;
        used[index] = 1;
    };
    // One goalkeeper is seated first, then field players, and further goalkeepers only if seats
    // remain: with one keeper and four field players seated, two seats are left for them.
    if (const auto keepers = substitute_candidates(rules, squad, used, true); !keepers.empty()) seat(keepers[0]);
    for (const std::uint64_t index : substitute_candidates(rules, squad, used, false)) {
        if (next >= kBench) break;
        seat(index);
    }
    if (next < kBench) {
        // The list is made anew because seat has marked the first goalkeeper as used; the earlier
        // list would offer him twice.
        for (const std::uint64_t index : substitute_candidates(rules, squad, used, true)) {
            if (next >= kBench) break;
            seat(index);
        }
    }
}

void context(const LineupRules& rules, ClubOverview& overview) { context(rules, overview.lineup, squad_of(overview)); }

namespace {

// A row of the manager's arrangements 0..7.
struct HubRow {
    // The sort value: before reads it ascending for arrangement 0 and descending for the others.
    std::int32_t key = 0;
    std::uint8_t position_class = 0;
    bool preferred = false;
    std::uint64_t index = 0;
};

// Larger values sort first, so criteria that favour small values are negated: 4 brings the lowest
// condition to the front and 5 the youngest. Arrangements 0 and 7 build their keys in arrange.
std::int32_t measure(const Squad& squad, std::uint64_t index, std::uint32_t arrangement, const Date& date) {
    const LineupPlayer& v = lineup::values_at(squad.values, index);
    const SquadEntry& p = player_at(squad, index);
    switch (arrangement) {
        case 1: return lineup::strength_part_a(v);
        case 2: return lineup::strength_part_b(v);
        case 3: return v.condition;
        case 4: return -v.condition;
        case 5: return -age_on(p.birth_date, date);
        default: return age_on(p.birth_date, date);
    }
}

// Whether row a sorts strictly before row b.
bool before(const HubRow& a, const HubRow& b, std::uint32_t arrangement) {
    if (a.position_class != b.position_class) return a.position_class < b.position_class;
    if (arrangement == 0) return a.key < b.key;
    if (arrangement == 7) return a.key > b.key;
    // Here preference is a test of its own ahead of the key, while arrangements 0 and 7 have it
    // worked into the key.
    if (a.preferred != b.preferred) return a.preferred;
    return a.key > b.key;
}

void arrange(const LineupRules& rules, ClubOverview& overview, std::uint32_t arrangement, const Date& date) {
    const Squad squad = squad_of(overview);
    std::vector<HubRow> rows;
    for (std::size_t i = 0; i < squad.players.size(); ++i) {
        // Set-aside players get no row, so no place can go to them.
        if (set_aside(squad, i)) continue;
        HubRow row;
        row.index = i;
        row.position_class = squad.players[i].position_class;
        const bool pref = preferred(squad, i);
        if (arrangement == 0) {
            const auto* s = status_at(squad, i);
            // This key sorts ascending, so the players who are not preferred carry the 8192: a
            // value of 5 stays 5 for a preferred player and becomes 8197 for another.
            row.key = (s != nullptr ? s->value_563 : 0) + (pref ? 0 : static_cast<std::int32_t>(kNormalClass));
        } else if (arrangement == 7) {
            row.key = static_cast<std::int32_t>(pref ? kPreferredClass : kNormalClass) + squad.players[i].strength;
        } else {
            row.key = measure(squad, i, arrangement, date);
            row.preferred = pref;
        }
        rows.push_back(row);
    }
    // An exchange sort: equal rows are never swapped, but a swap may pass over equal rows.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            if (before(rows[j], rows[i], arrangement)) std::swap(rows[i], rows[j]);
        }
    }
    std::vector<bool> placed(rows.size(), false);
    std::array<std::optional<std::uint64_t>, kPlaces> places{};
    for (std::size_t p = 0; p < kPlaces; ++p) {
        const PitchPoint at = overview.lineup.coordinates[p];
        const std::uint8_t kind = lineup::zone_value_at(rules, at.x, at.y);
        for (std::size_t j = 0; j < rows.size(); ++j) {
            // A place takes the first free row whose main class equals its zone kind, and stays
            // empty if there is none. Unlike in fill, a player is not tried for other kinds.
            if (placed[j] || rows[j].position_class != kind) continue;
            placed[j] = true;
            places[p] = rows[j].index;
            break;
        }
    }
    // The places have to be set before context runs, because it leaves the starters out when it
    // seats the bench.
    overview.lineup.places = places;
    context(rules, overview);
}

}  // namespace

// Choices 0 to 7 sort the squad, 8 and 9 fill from scratch, 9 with a new formation. 10 keeps the
// starters, fills the gaps and leaves the bench empty, and 11 clears places and bench. A number
// above 11 changes nothing and returns false.
bool for_human(const LineupRules& rules, ClubOverview& overview, std::uint32_t arrangement, const Date& date) {
    switch (arrangement) {
        case 8:
        case 9:
            fill(rules, overview, arrangement == 8 ? kForeignerLimit : kForeignerLimit | kChooseFormation);
            context(rules, overview);
            return true;
        case 10: fill(rules, overview, kKeepPlaces | kForeignerLimit); return true;
        case 11:
            overview.lineup.places.fill(std::nullopt);
            overview.lineup.substitutes.fill(std::nullopt);
            return true;
        default:
            if (arrangement > 11) return false;
            arrange(rules, overview, arrangement, date);
            return true;
    }
}

}  // namespace autolineup
}  // namespace qz
