/*
 * Plays one knock-out round of a country's cup, with its fixtures held as raw bytes in a world
 * block. The round runs in passes: results are drawn and collected as `Played` entries, then
 * written to the block, and only afterwards are gate money, player records, premiums and planners
 * updated from that list. Once the whole round is flagged as played, its winners are shuffled into
 * the next round's fixtures. The passes share one generator, so their order and the order of draws
 * inside them decide the outcome.
 */
#include "qz_core/matches/national_cup.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "qz_core/finances/cup_premiums.hpp"
#include "qz_core/finances/tickets.hpp"
#include "qz_core/matches/card_bans.hpp"
#include "qz_core/matches/cup_tie.hpp"
#include "qz_core/matches/match_fields.hpp"
#include "qz_core/matches/single_match.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/orders.hpp"
#include "qz_core/world/numbers.hpp"

namespace qz::matches {

namespace f = fields;
namespace ff = fixture_flags;

namespace {

constexpr std::uint8_t kNationalCupPlannerMatch = 6;
constexpr std::uint8_t kCupKind = 0x40;  // byte 7 of a planner entry, the second leg's bit cleared
constexpr std::uint8_t kMarkYellow = 1;
constexpr std::uint8_t kMarkYellowRed = 0x40;
constexpr std::uint8_t kMarkRed = 0x80;

// (start, count) of rounds 1..5 by size class; the final follows two places after round 5's start.
struct SizeRounds {
    CupRound round0;
    std::array<CupRound, 5> rounds;
};
// Rows serve size 0, size 1, sizes 2 and 3, and sizes 4 and 5, in that order. Each pair is a first
// fixture index and a count, and the rounds of a row lie one behind the other: in the third row
// round 1 covers fixtures 20 to 51 and round 2 starts at 52.
constexpr std::array<SizeRounds, 4> kCupRounds{{
    {{0, 0}, {{{0, 32}, {32, 16}, {48, 8}, {56, 4}, {60, 2}}}},
    {{0, 0}, {{{0, 0}, {32, 16}, {48, 8}, {56, 4}, {60, 2}}}},
    {{0, 20}, {{{20, 32}, {52, 16}, {68, 8}, {76, 4}, {80, 2}}}},
    {{0, 35}, {{{35, 25}, {60, 16}, {76, 8}, {84, 4}, {88, 2}}}},
}};

// Byte offset of fixture i in the cup block: fixture 3 starts at 12 + 3 * 14 = 54.
std::uint64_t fixture_at(int i) { return kCupFixturesAt + kCupFixtureBytes * static_cast<std::uint64_t>(i); }

// Result of one match, kept between the passes so that the later ones need not decode the block
// again. The team pointers point into the world's own records and are null when a club has no team
// record.
struct Played {
    int index = 0;
    CupClub home, away;
    std::uint8_t home_goals = 0;
    std::uint8_t away_goals = 0;
    std::uint8_t flags = 0;
    std::uint8_t side = 0;  // 1: the away club goes through
    Team* home_team = nullptr;
    Team* away_team = nullptr;
    bool booked = false;
    std::int32_t money = 0;
    CupClub winner() const { return side == 0 ? home : away; }
};

// Gives 0 both for a missing team and for a team without a human manager; any other value is the
// manager's number counted from 1, hence the `h - 1u` at the lookups.
std::uint8_t human_of(const Team* t) { return t ? f::get(*t, f::kHumanNumber) : 0; }

// Capped before narrowing, so that a large 64-bit day cannot wrap into a small or negative int.
int planner_day(std::uint64_t day) { return static_cast<int>(std::min<std::uint64_t>(day, kPlannerDays)); }

// Gate money of one match, halved between the clubs. The home manager's share comes out of the
// home club's half, as in the league.
void book_gate(World& w, const Played& m) {
    // Integer division drops an odd unit. With money 10001 each half is 5000; a manager's share of
    // 500 then leaves 4500 for the home club, while the away club still gets 5000.
    const std::int32_t half = m.money / 2;
    std::int32_t share = 0;
    const std::uint8_t h = human_of(m.home_team);
    // The manager gets a share only when the away club has no human manager. The upper bound on
    // `h` guards the index into `managers`.
    if (h != 0 && h <= w.managers.size() && human_of(m.away_team) == 0) {
        Manager& mgr = w.managers[h - 1u];
        share = manager_gate_share(mgr.get(f::kCupGateShare, f::kCupGateShare.name), half);
        if (share > 0) {
            mgr.put(f::kShareMoney, numbers::hold_i32(std::int64_t{mgr.get(f::kShareMoney, f::kShareMoney.name)} + share),
                    f::kShareMoney.name);
        }
    }
    // The sums are formed in 64 bits and then brought back into the i32 field, so the addition
    // itself cannot overflow.
    if (m.home_team) f::set(*m.home_team, f::kCupGate, numbers::hold_i32(std::int64_t{f::get(*m.home_team, f::kCupGate)} + half - share));
    if (m.away_team) f::set(*m.away_team, f::kCupGate, numbers::hold_i32(std::int64_t{f::get(*m.away_team, f::kCupGate)} + half));
}

// One side's eleven, scorers and cards, and its players' cup records.
void play_side(World& w, const CupClub& club, Team* team, std::uint8_t goals, GameRng& rng) {
    const std::vector<std::uint16_t> squad = team ? team->squad() : std::vector<std::uint16_t>{};
    std::vector<std::uint16_t> eligible;
    eligible.reserve(squad.size());
    for (const std::uint16_t id : squad) {
        // `is_available` is asked first, so the mark is read only for ids it has accepted. A
        // player with a nonzero mark sits this match out.
        if (is_available(w, id) && f::get(w.players[id], f::kCupMark) == 0) eligible.push_back(id);
    }
    const Eleven eleven = order_players(w, eligible);
    const auto fielded = eleven.players();

    std::array<std::uint8_t, kEleven> scored{};
    // With nobody fielded there is no one to credit, so the goals stay in the result alone and no
    // scorer is drawn.
    if (!fielded.empty()) {
        std::array<std::uint32_t, kEleven> weights{};
        for (std::size_t i = 0; i < fielded.size(); ++i) weights[i] = scorer_weight(w.players[fielded[i]]);
        for (std::uint8_t g = 0; g < goals; ++g) {
            // One weighted draw per goal, and the same player can be picked again: three goals may
            // end as 2 for one index and 1 for another.
            const std::size_t i = pick_scorer({weights.data(), fielded.size()}, rng);
            if (scored[i] != 255) ++scored[i];
        }
    }

    std::array<std::uint16_t, kEleven> suspended{};
    std::size_t suspended_n = 0;
    for (std::size_t i = 0; i < fielded.size(); ++i) {
        // The card is drawn before the id is checked, so a skipped player still uses up his draw
        // and those after him get the same cards.
        const CardKind card = draw_card(rng);
        const std::uint16_t id = fielded[i];
        if (id == 0 || id >= w.players.size()) continue;
        Player& p = w.players[id];
        f::count_up(p, f::kCupMatches);
        if (scored[i] > 0) {
            f::count_up(p, f::kCupGoals, scored[i]);
            f::count_up(p, f::kCupGoalsToo, scored[i]);
        }
        std::uint8_t mark = 0;
        switch (card) {
        case CardKind::red:
            f::count_up(p, f::kCupRed);
            mark = kMarkRed;
            break;
        case CardKind::yellow_red:
            f::count_up(p, f::kCupYellowRed);
            mark = kMarkYellowRed;
            break;
        case CardKind::yellow: {
            // The rule is asked with the card about to be counted.
            Player counted = p;
            // Counted on a copy first because the ban rule needs the new total: a player with 4
            // yellow cards is judged as having 5. The real record is raised after the rule has
            // answered.
            f::count_up(counted, f::kCupYellow);
            const bool banned = discipline::card_ban(w, club.nation, counted);
            f::count_up(p, f::kCupYellow);
            if (banned) mark = kMarkYellow;
            break;
        }
        case CardKind::none:
            break;
        }
        if (mark != 0) {
            f::set(p, f::kCupMark, mark);
            suspended[suspended_n++] = id;
        }
    }
    const auto out = std::span<const std::uint16_t>(suspended.data(), suspended_n);
    // Clears the mark of every squad player except those suspended in this very match. Players
    // whose earlier mark kept them out today are free again, so a mark costs exactly one match.
    // Clearing before the cards were handled would not work, as the marks are what kept them out
    // of `eligible`.
    for (const std::uint16_t id : squad) {
        if (id == 0 || id >= w.players.size() || std::find(out.begin(), out.end(), id) != out.end()) continue;
        f::set(w.players[id], f::kCupMark, 0);
    }
}

// The results into the human managers' planner entries of the day; gives the managers met,
// sorted, without repeats.
std::vector<std::uint8_t> fill_planners(World& w, const std::vector<Played>& played, std::uint64_t day) {
    std::vector<std::uint8_t> humans;
    const int d = planner_day(day);
    for (const Played& m : played) {
        for (const Team* t : {m.home_team, m.away_team}) {
            const std::uint8_t h = human_of(t);
            if (h == 0) continue;
            // Collected before the planner checks, so a manager without a matching entry today
            // still counts as met and is considered for the next round's planner.
            humans.push_back(h);
            if (h > w.second_planners.size()) continue;
            Planner& planner = w.second_planners[h - 1u];
            Planner::Entry e = planner.entry(d);
            // The entry must already be a national cup match; any other entry on that day is left
            // alone. The mask drops the top bit of byte 7, so both forms of the kind are accepted.
            if (e[0] != kNationalCupPlannerMatch || (e[7] & 0x7F) != kCupKind) continue;
            e[16] = m.home_goals;
            e[17] = m.away_goals;
            // Or-ing keeps whatever flag bits the entry already has.
            e[20] = static_cast<std::uint8_t>(e[20] | ff::kInNormalTime);
            planner.set_entry(d, e);
        }
    }
    orders::sort_unique_ascending(humans);
    return humans;
}

struct NewFixture {
    std::uint8_t human = 0;
    CupClub home, away;
};

// The next round's entries of the managers met today: a match entry for those still in, an
// empty entry for those out.
void plan_next_round(World& w, std::span<const std::uint32_t> row, int round, const std::vector<std::uint8_t>& humans,
                     const std::vector<NewFixture>& listed) {
    // Without a calendar day for round + 1 there is no entry to write, and the planners stay as
    // they are.
    const auto d = next_round_day(row, round);
    if (!d) return;
    for (const std::uint8_t h : humans) {
        if (h > w.second_planners.size()) continue;
        Planner& planner = w.second_planners[h - 1u];
        const auto it = std::find_if(listed.begin(), listed.end(), [h](const NewFixture& n) { return n.human == h; });
        Planner::Entry e = planner.entry(*d);
        // No fixture in the draw means the manager's club is out, so the whole entry of that day
        // is emptied.
        if (it == listed.end()) {
            e.fill(0);
        } else {
            // An existing cup entry keeps its remaining bytes. Any other entry is wiped and
            // rebuilt, with the word at bytes 4 to 7 formed like a calendar word: the round number
            // in the low bits and the cup kind above.
            if (e[0] != kNationalCupPlannerMatch) {
                e.fill(0);
                e[0] = kNationalCupPlannerMatch;
                e[1] = 1;
                le::put_u32(&e[4], static_cast<std::uint32_t>(round + 1) | calendar::kNationalCup);
            }
            e[8] = it->home.nation;
            le::put_u16(&e[10], it->home.club);
            e[12] = it->away.nation;
            le::put_u16(&e[14], it->away.club);
            e[22] = it->home.nation;
            le::put_u16(&e[24], it->home.club);
            // Goals and flags go back to zero, so that values left in a reused entry cannot pass
            // for a result.
            e[16] = 0;
            e[17] = 0;
            e[20] = 0;
        }
        planner.set_entry(*d, e);
    }
}

// The next round, once every fixture of this one is played.
void draw_next_round(World& w, const std::string& name, std::uint8_t size, int round, std::span<const std::uint32_t> row,
                     const std::vector<std::uint8_t>& humans, GameRng& rng) {
    const CupRound now = cup_round(size, round);
    std::vector<CupClub> winners;
    {
        const std::vector<std::uint8_t>& b = *w.block(name);
        for (int i = now.start; i < now.start + now.count; ++i) {
            const CupTie t = CupTie::read(b, fixture_at(i));
            if (t.first().nation == 0) continue;
            // One open tie stops the draw before anything is written. Ties without a first club
            // are empty slots and do not hold it up.
            if ((t.flags() & ff::kPlayed) == 0) return;
            winners.push_back(t.winner());
        }
    }
    const CupRound next = cup_round(size, round + 1);
    // The winners must fill the next round exactly: 16 fixtures need 32 winners, the final needs
    // 2. Any other number leaves the block and the planners untouched. Passing this test also
    // means at least two winners, so `size() - 1` below cannot wrap.
    if (next.count == 0 || winners.size() != 2 * static_cast<std::size_t>(next.count)) return;

    // Shuffles from the back, swapping each place with one at or before it. The drawn number may
    // come out as i + 1, which `min` pulls back to i to stay inside the list.
    for (std::size_t i = winners.size() - 1; i >= 1; --i) {
        const std::size_t j = rng::below_or_n(rng, static_cast<std::uint32_t>(i + 1));
        std::swap(winners[i], winners[std::min(j, i)]);
    }
    std::vector<NewFixture> listed;
    std::vector<std::uint8_t>& b = *w.block(name);
    for (int k = 0; k < next.count; ++k) {
        CupClub home = winners[2 * static_cast<std::size_t>(k)];
        CupClub away = winners[2 * static_cast<std::size_t>(k) + 1];
        // Neighbours in the shuffled list meet each other, and a further draw settles who plays at
        // home. Only the value 1 swaps the two.
        if (rng::below_or_n(rng, 2) == 1) std::swap(home, away);
        home.pad = 0;
        away.pad = 0;
        CupTie t;
        t.set_first(home);
        t.set_second(away);
        t.write(b, fixture_at(next.start + k));
        if (home.nation == 0) continue;
        // Both clubs are looked at, so a tie between two human managers is listed once for each of
        // them.
        for (const CupClub& c : {home, away}) {
            const std::uint8_t h = human_of(lookups::country_team(w, c.nation, c.club));
            if (h != 0) listed.push_back({h, home, away});
        }
    }
    // Byte 8 records the round now current, and is left out when the block is too short to have
    // it.
    if (b.size() > 8) b[8] = static_cast<std::uint8_t>(std::min(round + 1, 255));
    plan_next_round(w, row, round, humans, listed);
}

}  // namespace

CupRound cup_round(int size, int round) {
    const int z = std::clamp(size, 0, 5);
    // Sizes 2 and 3 share a table row, as do 4 and 5. They differ only in round 0, which the next
    // line grants to 2 and 4.
    const SizeRounds& s = kCupRounds[z == 0 ? 0 : z == 1 ? 1 : z <= 3 ? 2 : 3];
    if (round == 0) return (z == 2 || z == 4) ? s.round0 : CupRound{};
    if (round >= 1 && round <= 5) return s.rounds[static_cast<std::size_t>(round - 1)];
    // For size 4 round 5 starts at 88 with two fixtures, so the final is fixture 90.
    if (round == kCupFinal) return {s.rounds[4].start + 2, 1};
    return {};
}

std::optional<int> cup_round_of_fixture(int size, int i) {
    // Rounds that a size lacks have count 0 and match no index. In size 1, fixture 40 lies in 32
    // to 47 and gives round 2.
    for (int r = 0; r <= 5; ++r) {
        const CupRound round = cup_round(size, r);
        if (i >= round.start && i < round.start + round.count) return r;
    }
    return std::nullopt;
}

std::optional<std::uint16_t> next_round_day(std::span<const std::uint32_t> row, int round) {
    // Days past the planner's length are not searched, because the result is used as the day of a
    // planner entry.
    const std::size_t days = std::min<std::size_t>(row.size(), kPlannerDays);
    for (std::size_t d = 0; d < days; ++d) {
        const std::uint32_t word = row[d];
        if ((word & calendar::kKindMask) == calendar::kNationalCup &&
            (word & 0xFFFF) == static_cast<std::uint32_t>(round + 1)) {
            return static_cast<std::uint16_t>(d);
        }
    }
    return std::nullopt;
}

void play_national_cup_round(World& world, std::uint16_t nation, std::span<const std::uint32_t> row, int round,
                             std::uint64_t day, GameRng& rng) {
    play_national_cup_round_with(world, nation, row, round, day, rng,
                                 [](const World& w, const Team& home, std::int32_t spectators, std::int32_t matchday) {
                                     return tickets::match_income(w, home, spectators, matchday).income;
                                 });
}

void play_national_cup_round_with(World& world, std::uint16_t nation, std::span<const std::uint32_t> row, int round,
                                  std::uint64_t day, GameRng& rng, const GateIncome& income) {
    if (nation >= kCountryCount) return;
    const std::string name = group_block_name(kNationalCupAddress, world.countries.active_slot(nation));
    const std::vector<std::uint8_t>* found = world.block(name);
    // Byte 4 holds the size, so the block needs at least 5 bytes before it may be read.
    if (!found || found->size() < 5 || round < 1 || round > kCupFinal) return;
    const std::uint8_t size = (*found)[4];
    const CupRound fixtures = cup_round(size, round);
    if (fixtures.count == 0) return;

    std::vector<Played> played;
    for (int i = fixtures.start; i < fixtures.start + fixtures.count; ++i) {
        const CupTie t = CupTie::read(*world.block(name), fixture_at(i));
        // Skips empty slots and ties already flagged as played; neither uses any draw from the
        // generator.
        if (t.first().nation == 0 || (t.flags() & ff::kPlayed) != 0) continue;
        Played m;
        m.index = i;
        m.home = t.first();
        m.away = t.second();
        m.home_team = lookups::country_team_mut(world, m.home.nation, m.home.club);
        m.away_team = lookups::country_team_mut(world, m.away.nation, m.away.club);
        const TeamStrength hs = stored_strength(m.home_team);
        const TeamStrength as = stored_strength(m.away_team);
        // Each side is drawn against the other's strength, with the home bonus added for one and
        // taken off for the other. The home side must draw first to keep the sequence.
        m.home_goals = goals(hs, as, kHomeBonus, rng).goals;
        m.away_goals = goals(as, hs, -kHomeBonus, rng).goals;
        m.flags = ff::kInNormalTime;
        bool home_through = m.home_goals > m.away_goals;
        if (m.home_goals == m.away_goals) {
            const ExtraTime et = extra_time(hs, as, rng);
            // Extra-time goals are added to the score, capped at the byte's 255: 1:1 with 1:0 in
            // extra time is stored as 2:1. A shoot-out leaves the score level, so only `side`
            // tells who went through.
            m.home_goals = static_cast<std::uint8_t>(std::min(m.home_goals + et.home, 255));
            m.away_goals = static_cast<std::uint8_t>(std::min(m.away_goals + et.away, 255));
            m.flags = ff::kAfterExtraTime;
            home_through = m.home_goals > m.away_goals;
            if (m.home_goals == m.away_goals) {
                home_through = shootout_home_through(hs, as, rng);
                m.flags = ff::kOnPenalties;
            }
        }
        m.side = home_through ? 0 : 1;
        // Without a home team record there are no spectators and no attendance draw. An income of
        // zero is not booked.
        if (m.home_team) {
            const std::uint32_t capacity = stadium_capacity(world, m.home.nation, m.home.club);
            const std::uint32_t spectators = attendance(*m.home_team, capacity, rng);
            m.money = numbers::hold_i32(income(world, *m.home_team, static_cast<std::int32_t>(spectators), 0));
            m.booked = m.money != 0;
        }
        played.push_back(m);
    }

    {
        std::vector<std::uint8_t>& b = *world.block(name);
        for (const Played& m : played) {
            // The tie is read again and only the goals, flags and side are replaced, so the two
            // clubs stay as they were drawn.
            CupTie t = CupTie::read(b, fixture_at(m.index));
            t.bytes[8] = m.home_goals;
            t.bytes[9] = m.away_goals;
            t.bytes[12] = m.flags;
            t.bytes[13] = m.side;
            t.write(b, fixture_at(m.index));
        }
        if (round == kCupFinal) {
            const std::uint64_t at = fixture_at(fixtures.start);
            // The final is taken from the block and not from `played`, so one that lies past the
            // block's end, and so was never written, is not recorded as an event.
            if (CupTie::fits(b, at) && (b[at + 12] & ff::kDecided) != 0) {
                const CupTie final_tie = CupTie::read(b, at);
                lookups::record_match_event(world, nation, final_tie.bytes);
            }
        }
    }

    for (const Played& m : played) {
        if (m.booked) book_gate(world, m);
    }

    // Runs after all results of the round are fixed, because it changes the cup marks and counters
    // of the players.
    for (const Played& m : played) {
        play_side(world, m.home, m.home_team, m.home_goals, rng);
        play_side(world, m.away, m.away_team, m.away_goals, rng);
    }

    for (const Played& m : played) {
        const CupClub c = m.winner();
        settlement::match_income(world, c.nation, c.club, round >= kCupFinal);
        if (round == kCupFinal) lookups::record_team_event(world, c.nation, c.club, 4);
    }

    const std::vector<std::uint8_t> humans = fill_planners(world, played, day);

    // Comes last: it needs the flags written above and the managers that `fill_planners` met. The
    // final has no next round.
    if (round < kCupFinal) draw_next_round(world, name, size, round, row, humans, rng);
}

}  // namespace qz::matches
