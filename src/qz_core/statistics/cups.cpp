/*
 * Turns the raw bytes of the cup blocks into matches, group tables and round numbers. Each query
 * finds its block by name and works on a view of the bytes; counters inside the block, or a fixed
 * table chosen by cup format, say which run of 14-byte entries belongs to a round. Group standings
 * are computed again on each call from the first legs played, so they follow the match entries.
 * Only block names are kept between calls.
 */
#include "qz_core/statistics/cups.hpp"

#include <algorithm>
#include <string>

#include "qz_core/statistics/store.hpp"
#include "qz_core/world/block_read.hpp"

namespace qz::statistics {

namespace rd = block_read;

namespace {

using Bytes = std::span<const std::uint8_t>;

// Byte offsets into the group cup's block. Eight groups of 48 bytes end at 2338 + 8 * 48 = 2722,
// which is where the teams of the four-group stage begin.
constexpr std::uint64_t kEightGroupTeams = 2338;
constexpr std::uint64_t kFourGroupTeams = 2722;
// The u16 counters from here to 3888 hold entry numbers, not byte offsets. The semi-final counter,
// for instance, starts the semi-finals and also ends the quarter-finals.
constexpr std::uint64_t kEightGroupStart = 3880;
constexpr std::uint64_t kFourGroupStart = 3882;
constexpr std::uint64_t kQuarterFinals = 3884;
constexpr std::uint64_t kSemiFinals = 3886;
constexpr std::uint64_t kFinal = 3888;
constexpr std::uint64_t kHomeWinPoints = 3908;
constexpr std::uint64_t kAwayWinPoints = 3910;
constexpr std::uint64_t kBonusByte = 3912;
constexpr std::uint64_t kSingleMatchAt = 1786;
// The entries of the national cup blocks follow a 12-byte head, which holds the format at 4 and
// the first and last round at 6 and 8.
constexpr std::uint64_t kNationalEntries = 12;

// The view owns nothing, so it must not outlive the block or a change of its size. A missing block
// and one of zero length look the same to the callers.
Bytes block_of(const World& world, const std::string& name) {
    const auto* b = world.block(name);
    return b == nullptr ? Bytes{} : Bytes(*b);
}

const std::string& group_cup_name() {
    static const std::string name = single_block_name(kGroupCupAddress);
    return name;
}

// Appends entry i of a block whose entries start at `base`, when it lies wholly inside.
bool add_entry(std::vector<CupMatch>& out, Bytes b, std::uint64_t base, std::uint64_t i) {
    // Entry 3 with base 32 lies at 32 + 14 * 3 = 74 and needs the bytes 74 to 87.
    const std::uint64_t at = base + kCupMatchSize * i;
    if (!rd::fits(b, at, kCupMatchSize)) return false;
    out.push_back(read_cup_match(b.subspan(at, kCupMatchSize)));
    return true;
}

// Entries from..to-1; entries past the block's end are left out (and so are all later ones).
std::vector<CupMatch> entry_range(Bytes b, std::uint64_t base, std::uint64_t from, std::uint64_t to) {
    std::vector<CupMatch> out;
    for (std::uint64_t i = from; i < to; ++i) {
        // Offsets only rise with i, so after the first entry that does not fit no later one can.
        // Stopping here also keeps the loop short when a counter in the block is far too large.
        if (!add_entry(out, b, base, i)) break;
    }
    return out;
}

// Points for a win as the block stores them: a negative value stands for the usual 3, a stored 0
// stays 0, and a block too short for the field gives 0.
std::int16_t win_points(Bytes b, std::uint64_t at) {
    if (!rd::fits(b, at, 2)) return 0;
    const std::int16_t v = rd::i16(b, at);
    return v < 0 ? std::int16_t{3} : v;
}

// Adds in unsigned arithmetic and cuts to 16 bits, so the counters wrap without signed overflow:
// 32767 + 1 gives -32768.
std::int16_t add16(std::int16_t a, std::int32_t b) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint16_t>(a) + static_cast<std::uint32_t>(b)));
}

// The first match entry and the number of matches of each round 0..6, by cup format.
struct RoundRange {
    std::uint16_t first;
    std::uint16_t count;
};
// Rows are formats, columns rounds. Within a row the rounds that have matches follow each other
// without gaps: in format 2, round 1 starts at 20 and has 32 matches, so round 2 starts at 52.
// Formats 1, 3 and 5 keep the positions of 0, 2 and 4 but leave out the opening round.
constexpr std::array<std::array<RoundRange, 7>, 6> kRoundTable{{
    {{{0, 0}, {0, 32}, {32, 16}, {48, 8}, {56, 4}, {60, 2}, {62, 1}}},
    {{{0, 0}, {0, 0}, {32, 16}, {48, 8}, {56, 4}, {60, 2}, {62, 1}}},
    {{{0, 20}, {20, 32}, {52, 16}, {68, 8}, {76, 4}, {80, 2}, {82, 1}}},
    {{{0, 0}, {20, 32}, {52, 16}, {68, 8}, {76, 4}, {80, 2}, {82, 1}}},
    {{{0, 35}, {35, 25}, {60, 16}, {76, 8}, {84, 4}, {88, 2}, {90, 1}}},
    {{{0, 0}, {35, 25}, {60, 16}, {76, 8}, {84, 4}, {88, 2}, {90, 1}}},
}};

CupRounds round_info(Bytes b) {
    if (b.size() < 8) return {};
    return {rd::u16(b, 6), b.size() < 10 ? std::uint16_t{0} : rd::u16(b, 8)};
}

std::vector<CupMatch> round_fixtures(Bytes b, std::uint16_t round) {
    // The format at 4 needs six bytes. Rounds above 6 and formats above 5 must be turned away
    // here, as both index the table below.
    if (b.size() < 6 || static_cast<std::int16_t>(round) < 0 || round > 6) return {};
    const std::uint16_t format = rd::u16(b, 4);
    if (format >= kRoundTable.size()) return {};
    const RoundRange r = kRoundTable[format][round];
    std::vector<CupMatch> out;
    // Format 2, round 2 gives the entries 52 to 67, the first at byte 12 + 14 * 52 = 740.
    for (std::uint64_t i = r.first; i < std::uint64_t{r.first} + r.count; ++i) add_entry(out, b, kNationalEntries, i);
    return out;
}

}  // namespace

// The flags in byte 12 decide whether a leg exists; its goal bytes are taken only then. That keeps
// a goalless draw apart from a leg not yet played. Flags 0x30 give both legs, 0x20 the first
// alone.
CupMatch read_cup_match(std::span<const std::uint8_t> e) {
    CupMatch m;
    m.first_country = rd::u8(e, 0);
    m.first_club = rd::u16(e, 2);
    m.second_country = rd::u8(e, 4);
    m.second_club = rd::u16(e, 6);
    const std::uint8_t flags = rd::u8(e, 12);
    if ((flags & 0x20) != 0) m.first_leg = Leg{rd::u8(e, 8), rd::u8(e, 9)};
    if ((flags & 0x10) != 0) m.second_leg = Leg{rd::u8(e, 10), rd::u8(e, 11)};
    m.mark_1890 = (flags & 0x40) != 0;
    m.mark_1889 = (flags & 0x80) != 0;
    return m;
}

std::vector<CupMatch> cup_rounds(const World& world, std::uint8_t kind) {
    const Bytes b = block_of(world, group_cup_name());
    if (b.empty()) return {};
    switch (kind) {
        case 0:
            if (b.size() < kEightGroupStart + 2) return {};
            // The qualifying matches fill the entries before the group stage, so the number of its
            // first entry is also their count.
            return entry_range(b, 0, 0, rd::u16(b, kEightGroupStart));
        case 4:
            // A later counter that is not above the earlier one gives an empty range.
            return entry_range(b, 0, rd::u16(b, kQuarterFinals), rd::u16(b, kSemiFinals));
        case 5:
            return entry_range(b, 0, rd::u16(b, kSemiFinals), rd::u16(b, kFinal));
        case 6: {
            // A block too short for the counter reads it as 0: the final is entry 0.
            const std::uint64_t i = rd::u16(b, kFinal);
            return entry_range(b, 0, i, i + 1);
        }
        default:
            return {};
    }
}

// Works in two passes: it collects the played matches of the whole stage, then fills and sorts
// each group's four rows from them. `stage` is both the number of tables returned and the choice
// of team list, so it has to be 8 or 4.
std::vector<std::array<GroupTableRow, 4>> group_tables(std::span<const std::uint8_t> b, std::uint8_t stage,
                                                       std::uint16_t first, std::uint16_t count, bool bonus_rule) {
    const std::uint64_t teams_at = stage == 8 ? kEightGroupTeams : kFourGroupTeams;
    const std::int16_t home_win = win_points(b, kHomeWinPoints);
    const std::int16_t away_win = win_points(b, kAwayWinPoints);

    // The stage's played first legs, read once for every group.
    std::vector<CupMatch> played;
    for (std::uint64_t i = first; i < std::uint64_t{first} + count; ++i) {
        const std::uint64_t at = kCupMatchSize * i;
        if (!rd::fits(b, at, kCupMatchSize)) continue;
        CupMatch m = read_cup_match(b.subspan(at, kCupMatchSize));
        if (m.first_leg) played.push_back(m);
    }

    std::vector<std::array<GroupTableRow, 4>> tables(stage);
    for (std::uint64_t g = 0; g < stage; ++g) {
        auto& rows = tables[g];
        for (std::uint64_t t = 0; t < 4; ++t) {
            // A team record has 12 bytes, with the country at 0 and the club at 2. Team 1 of group
            // 2 in the eight-group stage is at 2338 + 96 + 12 = 2446.
            const std::uint64_t at = teams_at + 48 * g + 12 * t;
            rows[t].country = rd::u8(b, at);
            rows[t].club = rd::u16(b, at + 2);
        }
        for (const CupMatch& m : played) {
            const int home_goals = m.first_leg->first;
            const int away_goals = m.first_leg->second;
            for (GroupTableRow& row : rows) {
                int own = 0;
                int other = 0;
                std::int16_t win = 0;
                // Country and club must both agree. A match of another group finds no row here and
                // changes nothing, so the played matches need no sorting by group.
                if (row.country == m.first_country && row.club == m.first_club) {
                    own = home_goals;
                    other = away_goals;
                    win = home_win;
                } else if (row.country == m.second_country && row.club == m.second_club) {
                    own = away_goals;
                    other = home_goals;
                    win = away_win;
                } else {
                    continue;
                }
                row.played = add16(row.played, 1);
                row.goals_for = add16(row.goals_for, own);
                row.goals_against = add16(row.goals_against, other);
                if (own == other) {
                    row.points = add16(row.points, 1);
                } else if (own > other) {
                    row.points = add16(row.points, win);
                }
                // The bonus point goes to both sides, whatever the result, from four goals on:
                // after a 3-1 the winner gets its win points + 1 and the loser 1.
                if (bonus_rule && home_goals + away_goals > 3) row.points = add16(row.points, 1);
            }
        }
        // Order is points, goal difference, goals scored, then more matches played. The sort is
        // stable, so teams equal in all four keep their stored order, as they do before the first
        // match.
        std::stable_sort(rows.begin(), rows.end(), [](const GroupTableRow& a, const GroupTableRow& b) {
            if (a.points != b.points) return a.points > b.points;
            const auto diff = [](const GroupTableRow& r) { return add16(r.goals_for, -r.goals_against); };
            if (diff(a) != diff(b)) return diff(a) > diff(b);
            if (a.goals_for != b.goals_for) return a.goals_for > b.goals_for;
            return a.played > b.played;
        });
    }
    return tables;
}

std::vector<CupGroup> cup_groups(const World& world, std::uint8_t kind) {
    if (kind < 1 || kind > 3) return {};
    const Bytes b = block_of(world, group_cup_name());
    if (b.empty()) return {};
    const std::uint8_t stage = kind == 3 ? 4 : 8;
    const std::uint64_t counter = kind == 3 ? kFourGroupStart : kEightGroupStart;
    // Six rounds of two matches per group: 6 * 2 * 8 = 96, or 6 * 2 * 4 = 48.
    const std::uint16_t count = kind == 3 ? 48 : 96;
    std::uint16_t first = 0;
    bool bonus = false;
    // Without the counter the stage is read from entry 0 and no bonus rule applies.
    if (rd::fits(b, counter, 2)) {
        first = rd::u16(b, counter);
        bonus = b.size() >= 3916 && (rd::u8(b, kBonusByte) & 0x80) != 0;
    }
    const auto tables = group_tables(b, stage, first, count, bonus);
    std::vector<CupGroup> groups;
    // Kinds 1 and 2 share one stage and one set of eight tables; each returns its own half.
    const std::uint8_t from = kind == 2 ? 4 : 0;
    for (std::uint8_t g = from; g < from + 4; ++g) {
        CupGroup group;
        group.group = g;
        group.table = tables[g];
        for (std::uint64_t r = 0; r < 6; ++r) {
            // Entries are stored round by round, and within a round group by group in pairs. For
            // group 1 of eight in round 2 that is first + 2 * (2 * 8 + 1), the entries first + 34
            // and first + 35.
            const std::uint64_t i = std::uint64_t{first} + 2 * (r * stage + g);
            add_entry(group.matches, b, 0, i);
            add_entry(group.matches, b, 0, i + 1);
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

// The block opens with eight i32 start numbers, one per round, and the entries follow at byte 32.
// Negative starts count as 0.
std::vector<CupMatch> tournament_round_matches(const World& world, std::uint8_t round) {
    static const std::string name = single_block_name(kRoundCupAddress);
    const Bytes b = block_of(world, name);
    if (b.empty() || round > 7) return {};
    const std::uint64_t own = 4 * std::uint64_t{round};
    const std::uint64_t start = std::max<std::int32_t>(rd::i32(b, own), 0);
    std::uint64_t count = 0;
    if (round == 0) {
        // The opening round has a fixed size that depends on a word of the Globals, not on the
        // start of round 1.
        count = world.globals.get_at<records::U16>(64, "tournament_round_matches") < 2 ? 41 : 44;
    } else if (round == 7) {
        count = 1;
    } else {
        // Rounds 1 to 6 end where the next one starts: starts of 60 and 76 give 16 matches. A next
        // start below the own one gives none.
        const std::uint64_t end = std::max<std::int32_t>(rd::i32(b, own + 4), 0);
        count = end < start ? 0 : end - start;
    }
    return entry_range(b, 32, start, start + count);
}

std::optional<CupMatch> europe_match(const World& world) {
    static const std::string name = single_block_name(kSingleMatchAddress);
    const Bytes b = block_of(world, name);
    if (b.size() < kSingleMatchAt + kCupMatchSize) return std::nullopt;
    return read_cup_match(b.subspan(kSingleMatchAt, kCupMatchSize));
}

std::uint8_t stage_count(const World& world) {
    // Stored stages 2, 3 and 4 all offer four stages. The clamp keeps the index inside the table
    // for any stored value.
    static constexpr std::array<std::uint8_t, 8> kStages{1, 3, 4, 4, 4, 5, 6, 7};
    const int i = std::clamp<int>(world.globals.get_at<records::I16>(1500, "stage_count"), 0, 7);
    return kStages[static_cast<std::size_t>(i)];
}

std::uint8_t stage_of_year(const World& world) {
    return static_cast<std::uint8_t>(std::clamp<int>(world.globals.get_at<records::I16>(1502, "stage_of_year"), 0, 7) + 1);
}

// The name depends on the slot, so it is built on each call, unlike the fixed names held in
// statics.
CupRounds national_cup_round_info(const World& world, std::uint8_t slot) {
    return round_info(block_of(world, group_block_name(kNationalCupAddress, slot)));
}

CupRounds cup_round_info(const World& world) {
    static const std::string name = single_block_name(kCupDrawAddress);
    return round_info(block_of(world, name));
}

std::vector<CupMatch> cup_round_fixtures(const World& world, std::uint8_t slot, std::uint16_t round) {
    return round_fixtures(block_of(world, group_block_name(kNationalCupAddress, slot)), round);
}

std::vector<CupMatch> cup_draw_fixtures(const World& world, std::uint16_t round) {
    static const std::string name = single_block_name(kCupDrawAddress);
    return round_fixtures(block_of(world, name), round);
}

}  // namespace qz::statistics
