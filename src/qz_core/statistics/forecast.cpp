#include "qz_core/statistics/forecast.hpp"

#include <algorithm>

#include "qz_core/world/block_read.hpp"
#include "qz_core/world/rng.hpp"

namespace qz::statistics {

namespace rd = block_read;

namespace {

struct Goals {
    std::uint32_t home = 0;
    std::uint32_t away = 0;
};

// Draws home goals below `a` and away goals below `b` until the home side wins, at most ten
// times; the last pair stands whatever it is.
Goals home_try(GameRng& rng, std::uint32_t a, std::uint32_t b) {
    Goals r;
    for (int i = 0; i < 10; ++i) {
        r.home = rng.below_unrecorded(a);
        r.away = rng.below_unrecorded(b);
        if (r.away < r.home) break;
    }
    return r;
}

// The same for an away win: away goals below `a` first, then home goals below `b`.
Goals away_try(GameRng& rng, std::uint32_t a, std::uint32_t b) {
    Goals r;
    for (int i = 0; i < 10; ++i) {
        r.away = rng.below_unrecorded(a);
        r.home = rng.below_unrecorded(b);
        if (r.home < r.away) break;
    }
    return r;
}

Goals even(GameRng& rng, std::uint32_t k) {
    const std::uint32_t x = rng.below_unrecorded(k);
    return {x, x};
}

// One match between teams `diff` places apart (negative: the home team stands higher).
Goals draw_match(GameRng& rng, std::int64_t diff) {
    const std::uint32_t m = rng.below_unrecorded(100);
    if (diff < -15) {
        Goals r;
        r.home = rng.below_unrecorded(4) + 3;
        r.away = rng.below_unrecorded(2);
        return r;
    }
    if (diff > 14) {
        Goals r;
        r.home = rng.below_unrecorded(2);
        r.away = rng.below_unrecorded(4) + 1;
        return r;
    }
    if (diff <= -11) return m < 80 ? home_try(rng, 5, 2) : even(rng, 2);
    if (diff <= -6) return m < 70 ? home_try(rng, 4, 3) : even(rng, 3);
    if (diff <= -1) {
        if (m < 60) return home_try(rng, 3, 2);
        return m < 85 ? even(rng, 2) : away_try(rng, 2, 3);
    }
    if (diff <= 4) {
        if (m < 40) return home_try(rng, 3, 3);
        return m < 70 ? even(rng, 3) : away_try(rng, 3, 3);
    }
    if (diff <= 9) {
        if (m < 20) return home_try(rng, 2, 4);
        return m < 60 ? even(rng, 2) : away_try(rng, 4, 2);
    }
    if (m < 10) return home_try(rng, 2, 5);
    return m < 30 ? even(rng, 2) : away_try(rng, 5, 2);
}


}  // namespace

std::vector<LeagueTableRow> table_forecast(const World& world, const LeagueBlock& given) {
    const auto raw = given.bytes;
    int played = 0;
    bool complete = true;
    if (raw.size() >= 72) {
        played = std::max<int>(rd::i16(raw, 70), 0);
        complete = played == std::max<int>(rd::i16(raw, 50), 0);
    } else if (raw.size() >= 52) {
        complete = rd::i16(raw, 50) < 1;
    }

    std::vector<LeagueTableRow> rows = league_table(world, given, kFullTable, complete);

    // A generator of the forecast's own: taken from its states, so a recording draw log is
    // neither emptied nor written.
    GameRng rng{played + 1000, played + 1000};

    // Counts as the table reads them, so a forged count walks no more than a real league.
    std::vector<std::uint8_t> mended;
    const LeagueBlock block = bounded_league(given, mended);
    const auto b = block.bytes;
    const std::size_t teams = std::min<std::size_t>(static_cast<std::size_t>(block.team_count()), rows.size());
    std::vector<std::size_t> place(teams, 0);
    for (std::size_t p = 0; p < rows.size(); ++p) {
        if (rows[p].index < teams) place[rows[p].index] = p;
    }

    const std::int32_t home_win = b.size() >= 58 ? rd::i16(b, 56) : 0;
    const std::int32_t away_win = b.size() >= 60 ? rd::i16(b, 58) : 0;
    const bool extra_point = b.size() >= 64 && (rd::u8(b, 60) & 0x80) != 0;

    std::vector<LeagueResult> fixtures;
    const int last = b.size() >= 52 ? block.matchday_count() : 0;
    for (int d = played; d < last; ++d) {
        block.matchday_results(d, fixtures);
        for (const LeagueResult& f : fixtures) {
            if (f.home >= teams || f.away >= teams) continue;
            const std::size_t h = place[f.home];
            const std::size_t a = place[f.away];
            const Goals g = draw_match(rng, static_cast<std::int64_t>(h) - static_cast<std::int64_t>(a));
            const auto G = static_cast<std::int32_t>(g.home);
            const auto A = static_cast<std::int32_t>(g.away);
            count_side(rows[h], G, A, home_win, extra_point);
            count_side(rows[a], A, G, away_win, extra_point);
        }
    }

    sort_table_rows(rows, false);
    return rows;
}

}  // namespace qz::statistics
