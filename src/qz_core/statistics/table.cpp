/*
 * Computes a league table from a block's results each time it is asked for. `league_table` first
 * caps damaged counts through `bounded_league`, then builds one row per team, walks the played
 * matchdays and feeds each counted result to `count_side`. Rows stay in league index order during
 * the walk because results address them by index; only at the end are points raised to 0 and the
 * rows sorted. The table kind decides which sides, days and goals count.
 */
#include "qz_core/statistics/table.hpp"

#include <algorithm>

#include "qz_core/statistics/store.hpp"
#include "qz_core/world/block_read.hpp"

namespace qz::statistics {

namespace rd = block_read;

namespace {

// The scoring rules read from the league block; the defaults stand when the block is too short to
// hold them, so a win then gives no points.
struct Rules {
    std::int32_t home_win = 0;
    std::int32_t away_win = 0;
    bool extra_point = false;
};

Rules rules_of(std::span<const std::uint8_t> b, bool with_rules) {
    Rules r;
    if (b.size() >= 58) r.home_win = rd::i16(b, 56);
    if (b.size() >= 60) r.away_win = rd::i16(b, 58);
    // The flag is bit 7 of byte 60, but it counts only when the block reaches 64 bytes.
    r.extra_point = with_rules && b.size() >= 64 && (rd::u8(b, 60) & 0x80) != 0;
    return r;
}


}  // namespace

void count_side(LeagueTableRow& row, std::int32_t own, std::int32_t other, std::int32_t win_points, bool extra_point) {
    if (own > other) {
        row.points += win_points;
        ++row.wins;
    } else if (own == other) {
        row.points += 1;
        ++row.draws;
    } else {
        ++row.losses;
    }
    row.goals_for += own;
    row.goals_against += other;
    // Depends on the goals alone, so a side that loses 3-4 still gets this point.
    if (extra_point && own >= 3) row.points += 1;
}

std::vector<LeagueTableRow> init_table_rows(const World& world, const LeagueBlock& block, bool with_rules) {
    std::vector<LeagueTableRow> rows;
    const int n = block.team_count();
    rows.reserve(static_cast<std::size_t>(n));
    const int country = rd::u16(block.bytes, 52);
    for (int i = 0; i < n; ++i) {
        LeagueTableRow row;
        row.index = static_cast<std::uint64_t>(i);
        row.team = block.team_at(i);
        // A row without a club keeps flags 0, so it has no deduction and is not forced to the
        // bottom.
        if ((row.team & 0x8000) == 0) {
            if (const Team* t = club_team(world, country, row.team)) row.flags = t->get_at<records::U16>(266, "table flags");
        }
        // Flags with the low bits at 2 start the row at -6. The flags are loaded even without
        // rules, so bit 7 still places a team last.
        if (with_rules) row.points = -3 * (row.flags & 3);
        rows.push_back(row);
    }
    return rows;
}

std::weak_ordering compare_table_rows(const LeagueTableRow& a, const LeagueTableRow& b, bool goals_for_first) {
    const bool a_last = (a.flags & 0x80) != 0;
    const bool b_last = (b.flags & 0x80) != 0;
    if (a_last != b_last) return a_last ? std::weak_ordering::greater : std::weak_ordering::less;
    // Larger first: compare b with a.
    if (auto c = b.points <=> a.points; c != 0) return c;
    // Subtracting as unsigned wraps where signed overflow would be undefined; 10 for and 12
    // against still gives -2 after the cast.
    const std::int32_t a_diff = static_cast<std::int32_t>(static_cast<std::uint32_t>(a.goals_for) -
                                                          static_cast<std::uint32_t>(a.goals_against));
    const std::int32_t b_diff = static_cast<std::int32_t>(static_cast<std::uint32_t>(b.goals_for) -
                                                          static_cast<std::uint32_t>(b.goals_against));
    if (goals_for_first) {
        if (auto c = b.goals_for <=> a.goals_for; c != 0) return c;
        if (auto c = b_diff <=> a_diff; c != 0) return c;
    } else {
        if (auto c = b_diff <=> a_diff; c != 0) return c;
        if (auto c = b.goals_for <=> a.goals_for; c != 0) return c;
    }
    // With all else equal, the team with more matches played ranks higher.
    return b.played <=> a.played;
}

void sort_table_rows(std::span<LeagueTableRow> rows, bool goals_for_first) {
    std::stable_sort(rows.begin(), rows.end(), [goals_for_first](const LeagueTableRow& a, const LeagueTableRow& b) {
        // Equivalent rows compare as not less, which gives `stable_sort` the strict order it needs
        // and keeps them in their order before the sort.
        return compare_table_rows(a, b, goals_for_first) < 0;
    });
}

// The block is copied only when a count is too large; a team count of 30, for example, is stored
// as 24 in the copy. The caller must keep `copy` alive and unchanged while it uses the returned
// block.
LeagueBlock bounded_league(const LeagueBlock& block, std::vector<std::uint8_t>& copy) {
    if (block.team_count() <= kLeagueSlots && block.matchday_count() <= kFixtureRows) return block;
    copy.assign(block.bytes.begin(), block.bytes.end());
    // A count is above its limit only when the block holds it.
    if (block.team_count() > kLeagueSlots) le::put_u16(copy.data() + 48, static_cast<std::uint16_t>(kLeagueSlots));
    if (block.matchday_count() > kFixtureRows) le::put_u16(copy.data() + 50, static_cast<std::uint16_t>(kFixtureRows));
    return LeagueBlock{copy};
}

std::vector<LeagueTableRow> league_table(const World& world, const LeagueBlock& given, std::uint8_t kind,
                                         bool with_rules) {
    std::vector<std::uint8_t> mended;
    const LeagueBlock block = bounded_league(given, mended);
    const auto b = block.bytes;
    // The team count takes the two bytes at 48, so a shorter block has no table.
    if (b.size() < 50) return {};
    std::vector<LeagueTableRow> rows = init_table_rows(world, block, with_rules);
    const int n = static_cast<int>(rows.size());
    const Rules rules = rules_of(b, with_rules);
    // Days past the season's count (both cycles of a split season) have no fixtures.
    const int last_row_day = block.matchday_count();
    const int days = std::min(block.matchdays_played(), last_row_day);

    std::vector<LeagueResult> results;
    for (int d = 0; d < days; ++d) {
        block.matchday_results(d, results);
        for (const LeagueResult& r : results) {
            // A team index at or past the row count would address memory outside `rows`.
            if (!r.played || r.home >= n || r.away >= n) continue;
            LeagueTableRow& h = rows[r.home];
            LeagueTableRow& a = rows[r.away];
            // The cell packs four goal counts, lowest byte first: home, away, half-time home,
            // half-time away. 0x00010102 is a 2-1 result after 1-0 at half-time.
            const int H = static_cast<int>(r.cell & 0xFF);
            const int A = static_cast<int>(r.cell >> 8 & 0xFF);
            const int half_h = static_cast<int>(r.cell >> 16 & 0xFF);
            const int half_a = static_cast<int>(r.cell >> 24 & 0xFF);
            // Only the home side's row changes here, so `played` counts home matches alone.
            if (kind == kHomeTable) {
                ++h.played;
                count_side(h, H, A, rules.home_win, rules.extra_point);
                continue;
            }
            if (kind == kAwayTable) {
                ++a.played;
                count_side(a, A, H, rules.away_win, rules.extra_point);
                continue;
            }
            // Takes two points for a win in place of the block's values and leaves out the extra
            // point; deductions made in the starting rows still apply.
            if (kind == kTwoPointsTable) {
                ++h.played;
                ++a.played;
                count_side(h, H, A, 2, false);
                count_side(a, A, H, 2, false);
                continue;
            }
            ++h.played;
            ++a.played;
            // With 18 teams, days 0 to 16 form the first half and day 17 starts the second.
            // `played` is raised before this test, so it counts the matches of both halves.
            if (kind == kFirstHalfTable && d >= n - 1) continue;
            if (kind == kSecondHalfTable && d < n - 1) continue;
            int G = H;
            int g = A;
            if (kind == kHalfTimeTable) {
                G = half_h;
                g = half_a;
            } else if (kind == kSecondHalfGoalsTable) {
                // A 3-1 match that stood 1-1 at half-time counts as 2-0. Win, draw and extra point
                // are all judged on these goals.
                G = H - half_h;
                g = A - half_a;
            }
            count_side(h, G, g, rules.home_win, rules.extra_point);
            count_side(a, g, G, rules.away_win, rules.extra_point);
        }
    }

    // Must follow the whole count: a team with 6 points deducted and 7 won ends on 1, while one
    // with 4 won ends on 0 instead of -2.
    for (auto& row : rows) row.points = std::max(row.points, 0);
    // Without a positive value at 70 the rows stay in league index order. A value of 1 at 68 ranks
    // goals scored before goal difference.
    if (b.size() >= 72 && rd::i16(b, 70) > 0) sort_table_rows(rows, rd::i16(b, 68) == 1);
    return rows;
}

std::vector<LeagueTableRow> table_of(const World& world, const LeagueBlock& block, std::uint8_t kind) {
    return league_table(world, block, kind, true);
}

}  // namespace qz::statistics
