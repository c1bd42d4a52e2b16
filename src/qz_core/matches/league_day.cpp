/*
 * Plays one league match day as a series of passes over a vector of Match: scores, crowds and gate
 * money, the league block, the clubs' accounts, the players, the planners, the suspensions and the
 * table. Later passes read what earlier ones stored in Match and in the block, so they cannot be
 * swapped freely; the table, for one, is computed from the scores just written. The random draws
 * share one GameRng, so their order matters too: a draw added, dropped or moved changes what comes
 * after it. Teams, players and managers are changed in place in the World.
 */
#include "qz_core/matches/league_day.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "qz_core/finances/tickets.hpp"
#include "qz_core/log.hpp"
#include "qz_core/matches/card_bans.hpp"
#include "qz_core/matches/cup_tie.hpp"
#include "qz_core/matches/match_fields.hpp"
#include "qz_core/matches/single_match.hpp"
#include "qz_core/statistics/match_day.hpp"
#include "qz_core/statistics/store.hpp"
#include "qz_core/statistics/table.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/numbers.hpp"
#include "qz_core/world/orders.hpp"
#include "qz_files/le.hpp"

namespace qz::matches {

namespace f = fields;

namespace {

// A league block as the save keeps it; shorter ones are damaged.
constexpr std::size_t kLeagueBlockBytes = 6792;
constexpr std::uint64_t kPlayedAt = 70;
// One row of 46 bytes per team slot, one byte per match day: slot 2 with 3 match days played
// before has its place at 178 + 46 * 2 + 3 = 273.
constexpr std::uint64_t kPlacesAt = 178;
constexpr std::uint64_t kPlacesPerSlot = 46;
// One u32 crowd total per match day: with 3 played before, the total goes to 6476 + 4 * 3 = 6488.
constexpr std::uint64_t kSpectatorsAt = 6476;
// Per-match-day bytes (table places, the players' marks and goals) exist for 46 match days.
constexpr int kLastRecordedIndex = 45;
constexpr std::uint8_t kLeagueDayPlannerMatch = 6;
constexpr std::uint8_t kPlannerPlayed = 0x20;
// Top bits of a player's match-day mark byte. A starter who stays on gets 0x40, a starter taken
// off 0xC0 and a substitute 0x80, so both bits together tell the two kinds of substitution apart.
constexpr std::uint8_t kStarted = 0x40;
constexpr std::uint8_t kSubstituted = 0x80;  // came on, or was taken off
constexpr std::uint8_t kLeagueDayGoalkeeper = 1;
constexpr std::size_t kMaxSubstitutions = 3;

// The sum is formed in 64 bits, so it cannot overflow before hold_i32 brings it back to the
// field's width.
void add_to(Team& team, records::Field<records::I32> field, std::int64_t delta) {
    f::set(team, field, numbers::hold_i32(std::int64_t{f::get(team, field)} + delta));
}

using block_read::fits;


// The index is the count of match days played before, added to the list's start as a byte offset.
// Callers ask Day::recorded() first, because an index above 45 would write behind the list.
void set_matchday_byte(Player& p, std::int64_t list, int index, std::uint8_t v) {
    p.put_at<records::U8>(list + index, v, "matchday_byte");
}

// What the passes share about one fixture. The Team pointers refer into the World and own nothing;
// they are null when the club is not found, and a missing home club leaves spectators, capacity
// and money at 0.
struct Match {
    LeagueFixture fixture;
    std::uint16_t home_club = 0;
    std::uint16_t away_club = 0;
    Team* home = nullptr;
    Team* away = nullptr;
    MatchScore score;
    std::uint32_t spectators = 0;
    std::uint32_t capacity = 0;
    std::int32_t money = 0;
};

// The state that stays the same for every match of the day. Since played counts the earlier days,
// it is also this day's index from 0 in the per-day lists.
struct Day {
    World& world;
    std::uint16_t nation;
    std::uint8_t level;
    int played;  // match days played before this one
    GameRng& rng;
    bool recorded() const { return played <= kLastRecordedIndex; }
};

// Adds two to the count in the low bits and keeps the other bits of the byte. The old count is cut
// to 61 first, so the sum stays at 63 or less and cannot spill into the bits above: 0 becomes 2,
// 62 becomes 63.
void suspend(Player& p) {
    const std::uint8_t b = f::get(p, f::kLeagueBan);
    const std::uint8_t left = std::min<std::uint8_t>(b & f::kBanBits, 61);
    f::set(p, f::kLeagueBan, static_cast<std::uint8_t>((b & ~f::kBanBits) | (left + 2)));
}

// One side of a match: its eleven, scorers, substitutions, marks and cards, and the players'
// records.
void play_side(Day& d, Team* team, std::uint16_t club, std::uint8_t goals, bool home) {
    World& w = d.world;
    const std::vector<std::uint16_t> squad = team ? team->squad() : std::vector<std::uint16_t>{};
    const Eleven eleven = order_players(w, squad);
    const auto fielded = eleven.players();

    // Goals per place of the eleven, parallel to fielded. Without any fielded player no scorer is
    // drawn, and the goals stand only in the match score.
    std::array<std::uint8_t, kEleven> scored{};
    if (!fielded.empty()) {
        std::array<std::uint32_t, kEleven> weights{};
        for (std::size_t i = 0; i < fielded.size(); ++i) weights[i] = scorer_weight(w.players[fielded[i]]);
        for (std::uint8_t g = 0; g < goals; ++g) {
            const std::size_t i = pick_scorer({weights.data(), fielded.size()}, d.rng);
            const std::uint16_t id = fielded[i];
            // A goal drawn for an id outside the player table gets no scorer entry, yet it still
            // counts in scored below. A club number above 255 does not fit the entry's byte and is
            // passed as 0.
            if (id != 0 && id < w.players.size()) {
                const Player& p = w.players[id];
                statistics::add_scorer(w, static_cast<std::int16_t>(d.nation), d.level, id, f::get(p, f::kFirstName),
                                       f::get(p, f::kSurname), club <= 255 ? static_cast<std::uint8_t>(club) : 0);
            }
            if (scored[i] != 255) ++scored[i];
        }
    }

    auto in_eleven = [&](std::uint16_t id) { return std::find(fielded.begin(), fielded.end(), id) != fielded.end(); };
    std::vector<std::uint16_t> bench_pool;
    for (const std::uint16_t id : squad) {
        // Only available squad members outside the eleven can come on; the strongest of them, up
        // to three, become the bench.
        if (is_available(w, id) && !in_eleven(id)) bench_pool.push_back(id);
    }
    std::array<std::uint16_t, kMaxSubstitutions> bench{};
    const auto strength = [&w](std::uint16_t id) { return orders::player_strength(w, id); };
    const std::size_t bench_n = orders::first_of(bench_pool, orders::descending_by(strength), bench);

    std::array<std::uint16_t, kEleven> outfield{};
    std::size_t outfield_n = 0;
    for (const std::uint16_t id : fielded) {
        // Goalkeepers are left out, so a substitution never takes one off. The weakest of the
        // others, up to three, are the candidates to leave.
        if (f::get(w.players[id], f::kPositionClass) != kLeagueDayGoalkeeper) outfield[outfield_n++] = id;
    }
    std::array<std::uint16_t, kMaxSubstitutions> off{};
    const std::size_t off_n =
        orders::first_of(std::span<const std::uint16_t>(outfield.data(), outfield_n), orders::ascending_by(strength), off);

    // The number drawn is cut to the players there are on both sides of the swap: with one man on
    // the bench, at most one substitution happens. The draw is made even for a side without
    // players.
    const std::size_t subs = std::min<std::size_t>({1 + rng::below_or_n(d.rng, 3), off_n, bench_n});

    auto take_part = [&](std::uint16_t id, std::uint8_t g, bool started, bool taken_off) {
        // The mark grows with the goals and is capped at 11: 2 goals and a draw of 3 give 10, 5
        // goals and the same draw give 11 instead of 13. Mark and card are drawn before the id is
        // checked, so an id outside the table uses up its draws as well.
        const std::uint8_t mark = static_cast<std::uint8_t>(std::min<std::uint32_t>(g + 5 + rng::below_or_n(d.rng, 5), 11));
        const CardKind card = draw_card(d.rng);
        if (id == 0 || id >= w.players.size()) return;
        Player& p = w.players[id];
        bool banned = false;
        if (card == CardKind::yellow) {
            const std::uint8_t c = f::get(p, f::kLeagueYellow);
            // Asked before the yellow card is counted below, hence the count plus one, held at 255
            // so that the byte does not wrap to 0.
            banned = discipline::league_count_bans(w, d.nation, d.level, static_cast<std::uint8_t>(c == 255 ? 255 : c + 1));
        }
        f::count_up(p, f::kLeagueMatches);
        f::count_up(p, f::kMatchesInARow);
        f::set(p, f::kLatestGoals, g);
        f::set(p, f::kLatestMark, mark);
        if (!started) f::count_up(p, f::kSubstituteMatches);
        if (g > 0) {
            f::count_up(p, f::kLeagueGoals, g);
            if (home) f::count_up(p, f::kHomeGoals, g);
        }
        // From the 47th match day on the season counters above still rise, but there is no byte
        // left for the day.
        if (d.recorded()) {
            const std::uint8_t flags = static_cast<std::uint8_t>((started ? kStarted : kSubstituted) | (taken_off ? kSubstituted : 0));
            // Packs flags, mark and card into one byte. The cap of 11 keeps the mark within bits 2
            // to 5: a starter taken off with mark 7 gives 0xC0 | 7 << 2 = 0xDC, with the card
            // or-ed into the lowest bits.
            set_matchday_byte(p, f::kMatchdayMarks, d.played,
                              static_cast<std::uint8_t>(flags | mark << 2 | static_cast<std::uint8_t>(card)));
            // The goals go into the upper half of the byte: 3 goals are stored as 48.
            set_matchday_byte(p, f::kMatchdayGoals, d.played, static_cast<std::uint8_t>(g * 16));
        }
        // A plain yellow suspends only when the new count calls for a ban. The two sendings-off
        // suspend every time and have counters of their own, so they do not raise the yellow
        // count.
        switch (card) {
        case CardKind::yellow:
            f::count_up(p, f::kLeagueYellow);
            if (banned) suspend(p);
            break;
        case CardKind::yellow_red:
            f::count_up(p, f::kLeagueYellowRed);
            suspend(p);
            break;
        case CardKind::red:
            f::count_up(p, f::kLeagueRed);
            suspend(p);
            break;
        case CardKind::none:
            break;
        }
    };
    for (std::size_t i = 0; i < fielded.size(); ++i) {
        // Only the first subs entries of off really leave the pitch; the candidates behind them
        // play on.
        const bool taken_off = std::find(off.begin(), off.begin() + static_cast<std::ptrdiff_t>(subs), fielded[i]) !=
                               off.begin() + static_cast<std::ptrdiff_t>(subs);
        take_part(fielded[i], scored[i], true, taken_off);
    }
    // Substitutes pass 0 goals, because the scorers were drawn from the starting eleven alone.
    for (std::size_t i = 0; i < subs; ++i) take_part(bench[i], 0, false, false);

    const auto came_on = std::span<const std::uint16_t>(bench.data(), subs);
    for (const std::uint16_t id : squad) {
        if (id == 0 || id >= w.players.size() || in_eleven(id) ||
            std::find(came_on.begin(), came_on.end(), id) != came_on.end()) {
            continue;
        }
        Player& p = w.players[id];
        // Whoever did not play loses his run of matches and gets empty bytes for the day, while
        // his latest goals and mark stay as his last match left them.
        f::set(p, f::kMatchesInARow, 0);
        if (d.recorded()) {
            set_matchday_byte(p, f::kMatchdayMarks, d.played, 0);
            set_matchday_byte(p, f::kMatchdayGoals, d.played, 0);
        }
    }
}

// The gate money of one match into the clubs' accounts, their home and away lists and the
// humans' records.
void book_gate(Day& d, const Match& m, std::optional<std::uint8_t> stats_slot) {
    World& w = d.world;
    const std::int32_t away_base = m.away ? std::max(f::get(*m.away, f::kBaseAttendance), 0) : 0;
    // A drawn percentage of the away club's base attendance: 20000 and a draw of 4 give 12 * 20000
    // / 100 = 2400. The next line cuts this to the crowd, since the travelling fans are part of
    // it.
    const std::int64_t travelling = (8 + std::int64_t{rng::below_or_n(d.rng, 7)}) * away_base / 100;
    const auto away_fans = static_cast<std::int32_t>(std::min<std::int64_t>(m.spectators, numbers::hold_i32(travelling)));

    if (m.home) {
        Team& home = *m.home;
        std::int32_t share = 0;
        const std::uint8_t manager = home.human_manager().value_or(0);
        // A human manager gets his share only when the opponent is not managed by a human. Manager
        // numbers start at 1, with 0 for none, so the record is at manager - 1.
        if (manager != 0 && (!m.away || !m.away->managed_by_human()) && manager <= w.managers.size()) {
            Manager& mgr = w.managers[manager - 1u];
            share = manager_gate_share(mgr.get(f::kGateShare, f::kGateShare.name), m.money);
            if (share > 0) {
                mgr.put(f::kShareMoney, numbers::hold_i32(std::int64_t{mgr.get(f::kShareMoney, f::kShareMoney.name)} + share),
                        f::kShareMoney.name);
            }
        }
        // The club books what the manager's share leaves: 100000 with a share of 5000 adds 95000.
        // The home_gate list below still receives the full amount.
        add_to(home, f::kLeagueGate, std::int64_t{m.money} - share);

        // Read before count_up raises it, so k is this match's own index from 0. Once the lists
        // are full, the match is counted but no longer listed.
        const std::uint8_t k = f::get(home, f::kHomeMatches);
        if (k < f::kRecentMatches) {
            home.put_at<records::I32>(f::kHomeSpectators + 4 * k, static_cast<std::int32_t>(m.spectators), "home_spectators");
        }
        f::count_up(home, f::kHomeMatches);
        const std::uint8_t h = f::get(home, f::kHumanNumber);
        if (h != 0 && h <= w.extras.size() && k < f::kRecentMatches) {
            Extra& extra = w.extras[h - 1u];
            extra.put_at<records::I32>(f::kAwayFans + 4 * k, away_fans, "away_fans");
            extra.put_at<records::I32>(f::kHomeGate + 4 * k, m.money, "home_gate");
        }
    }
    if (m.away) {
        Team& away = *m.away;
        const std::uint8_t k = f::get(away, f::kAwayMatches);
        f::count_up(away, f::kAwayMatches);
        const std::uint8_t h = f::get(away, f::kHumanNumber);
        if (h != 0 && h <= w.extras.size() && k < f::kRecentMatches) {
            w.extras[h - 1u].put_at<records::I32>(f::kAwaySpectators + 4 * k, static_cast<std::int32_t>(m.spectators),
                                                  "away_spectators");
        }
    }
    if (stats_slot) {
        statistics::attendance(w, *stats_slot, m.fixture.home, static_cast<std::int32_t>(m.spectators),
                               static_cast<std::int32_t>(m.capacity));
    }
}

void fill_planners(World& w, const Match& m, int md, std::uint64_t day) {
    std::array<std::uint8_t, 2> humans{m.home ? f::get(*m.home, f::kHumanNumber) : std::uint8_t{0},
                                       m.away ? f::get(*m.away, f::kHumanNumber) : std::uint8_t{0}};
    // With one human behind both clubs the entry must be filled in once only: a second pass would
    // add kPlannerPlayed again and turn 0x20 into 0x40.
    if (humans[1] == humans[0]) humans[1] = 0;
    const int planner_day = static_cast<int>(std::min<std::uint64_t>(day, kPlannerDays));
    for (const std::uint8_t h : humans) {
        if (h == 0 || h > w.second_planners.size()) continue;
        Planner& planner = w.second_planners[h - 1u];
        Planner::Entry e = planner.entry(planner_day);
        // The result is written only if the entry is this very match: its type, match day and both
        // clubs must agree. Otherwise the human's planner stays as it is.
        if (e[0] != kLeagueDayPlannerMatch || le::u32(&e[4]) != static_cast<std::uint32_t>(md) || le::u16(&e[10]) != m.home_club ||
            le::u16(&e[14]) != m.away_club) {
            continue;
        }
        e[16] = m.score.home();
        e[17] = m.score.away();
        e[20] = static_cast<std::uint8_t>(e[20] + kPlannerPlayed);
        planner.set_entry(planner_day, e);
    }
}

void run_down_suspensions(World& w, const Team* team) {
    if (!team) return;
    for (const std::uint16_t id : team->squad()) {
        if (id == 0 || id >= w.players.size()) continue;
        Player& p = w.players[id];
        const std::uint8_t b = f::get(p, f::kLeagueBan);
        // The count sits in the lowest bits and is not 0 here, so subtracting 1 cannot borrow from
        // the other bits of the byte.
        if ((b & f::kBanBits) != 0) f::set(p, f::kLeagueBan, static_cast<std::uint8_t>(b - 1));
    }
}

}  // namespace

void play_league_matchday(World& world, std::uint16_t nation, std::uint8_t level, std::uint64_t day, GameRng& rng) {
    play_league_matchday_with(world, nation, level, day, rng,
                              [](const World& w, const Team& home, std::int32_t spectators, std::int32_t matchday) {
                                  return tickets::match_income(w, home, spectators, matchday).income;
                              });
}

void play_league_matchday_with(World& world, std::uint16_t nation, std::uint8_t level, std::uint64_t day, GameRng& rng,
                               const GateIncome& income) {
    const auto name = league_blocks::league_block_name(world, nation, level);
    if (!name) return;
    // Looks the block up anew at each use, so no reference to its bytes is held across the calls
    // that change the World.
    auto bytes = [&]() -> std::vector<std::uint8_t>& { return *world.block(*name); };
    if (bytes().size() < kLeagueBlockBytes) {
        // Met again on every match day of the league: said once.
        static OnceWarning short_league_block("qz_core::matches");
        short_league_block("{}: {} bytes, a league block holds {}; the match day writes only what lies inside", *name,
                           bytes().size(), kLeagueBlockBytes);
    }

    const LeagueBlock league{bytes()};
    if (league.team_count() > kLeagueSlots) {
        static OnceWarning damaged_team_count("qz_core::matches");
        damaged_team_count("{}: a team count of {}, more than the {} slots; a match day plays only its row's {} pairs",
                           *name, league.team_count(), kLeagueSlots, league.pair_count());
    }
    const std::vector<LeagueFixture> fixtures = league.next_matchday_fixtures();
    const int teams = league.team_count();
    // Taken before the block's played count is raised. From here on played is the day's index from
    // 0 and md its number from 1: after 5 match days they are 5 and 6.
    const int played = league.matchdays_played();
    const int md = played + 1;
    // Past index 45 a place would land in the next slot's row: slot 0 with index 46 is byte 224,
    // where slot 1 begins. A block under 72 bytes cannot hold the played count; there the fits
    // check below already stops every place.
    const bool has_places = !(bytes().size() >= 72 && played > kLastRecordedIndex);

    std::vector<Match> matches;
    matches.reserve(fixtures.size());
    for (const LeagueFixture& fx : fixtures) {
        Match m;
        m.fixture = fx;
        m.home_club = league.team_at(fx.home);
        m.away_club = league.team_at(fx.away);
        m.home = lookups::country_team_mut(world, nation, m.home_club);
        m.away = lookups::country_team_mut(world, nation, m.away_club);
        matches.push_back(m);
    }

    // Every result before anything else.
    for (Match& m : matches) m.score = draw_score(stored_strength(m.home), stored_strength(m.away), rng);

    std::uint64_t total = 0;
    // Runs after all scores are drawn, so a missing home club, which draws no crowd, cannot shift
    // a result.
    for (Match& m : matches) {
        if (!m.home) continue;
        m.capacity = stadium_capacity(world, nation, m.home_club);
        m.spectators = attendance(*m.home, m.capacity, rng);
        m.money = numbers::hold_i32(income(world, *m.home, static_cast<std::int32_t>(m.spectators), md));
        total += m.spectators;
    }

    const auto stats_slot = statistics::slot_of(world, static_cast<std::int16_t>(nation), level);

    {
        std::vector<std::uint8_t>& b = bytes();
        for (const Match& m : matches) {
            // Each field is checked on its own, so a short block still takes those that fit.
            // Scores and played count must be in before league_table reads the block further down.
            if (fits(b, m.fixture.cell_offset, 4)) le::put_u32(b.data() + m.fixture.cell_offset, m.score.word);
        }
        if (fits(b, kPlayedAt, 2)) le::put_u16(b.data() + kPlayedAt, static_cast<std::uint16_t>(md));
        const std::uint64_t total_at = kSpectatorsAt + 4 * static_cast<std::uint64_t>(played);
        if (fits(b, total_at, 4)) {
            le::put_u32(b.data() + total_at,
                        static_cast<std::uint32_t>(std::min<std::uint64_t>(total, std::numeric_limits<std::uint32_t>::max())));
        }
    }

    Day d{world, nation, level, played, rng};
    for (const Match& m : matches) book_gate(d, m, stats_slot);

    for (const Match& m : matches) {
        play_side(d, m.home, m.home_club, m.score.home(), true);
        play_side(d, m.away, m.away_club, m.score.away(), false);
    }

    for (const Match& m : matches) fill_planners(world, m, md, day);

    // Must follow play_side: a ban given today goes from 2 to 1 here and so outlasts the day. Run
    // earlier, it would stay at 2 and cost a match more.
    for (const Match& m : matches) run_down_suspensions(world, m.home);
    for (const Match& m : matches) run_down_suspensions(world, m.away);

    const auto rows = statistics::league_table(world, LeagueBlock{bytes()}, statistics::kFullTable, true);
    // The rows come in table order, so k is the place, counted from 1. row.index is the team's
    // slot in the block, which picks the row of places to write to.
    for (std::size_t k = 1; k <= rows.size(); ++k) {
        const statistics::LeagueTableRow& row = rows[k - 1];
        if (has_places && row.index < static_cast<std::uint64_t>(teams)) {
            std::vector<std::uint8_t>& b = bytes();
            const std::uint64_t at = kPlacesAt + kPlacesPerSlot * row.index + static_cast<std::uint64_t>(played);
            if (fits(b, at, 1)) b[at] = static_cast<std::uint8_t>(k);
        }
        Team* team = lookups::country_team_mut(world, nation, row.team);
        if (!team) continue;
        // The team record keeps these figures in single bytes, so values outside 0..255 are held
        // at the nearer end instead of wrapping.
        auto byte_of = [](std::int32_t v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
        f::set(*team, f::kWins, byte_of(row.wins));
        f::set(*team, f::kDraws, byte_of(row.draws));
        f::set(*team, f::kLosses, byte_of(row.losses));
        f::set(*team, f::kGoalsFor, byte_of(row.goals_for));
        f::set(*team, f::kGoalsAgainst, byte_of(row.goals_against));
        f::set(*team, f::kTablePlace, static_cast<std::uint8_t>(std::min<std::size_t>(k, 255)));
    }
}

}  // namespace qz::matches
