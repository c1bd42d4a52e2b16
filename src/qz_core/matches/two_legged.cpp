/*
 * Plays one match of the national two-legged cup or one round of the international cup and carries
 * the winners on. Both entry points decode the same kind of schedule word: its low six bits pick
 * the tie or the round, and Leg reads which leg it is. A tie is copied out of its block as a
 * CupTie, changed by play_leg and written back before winners move into later ties. The order of
 * calls matters, since a return leg needs the played flag that the first leg leaves in the tie.
 */
#include "qz_core/matches/two_legged.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "qz_core/matches/cup_tie.hpp"
#include "qz_core/matches/match_fields.hpp"
#include "qz_core/matches/national_cup.hpp"
#include "qz_core/matches/single_match.hpp"
#include "qz_core/matches/year.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_core/world/lookups.hpp"

namespace qz::matches {

namespace f = fields;
namespace ff = fixture_flags;

namespace {

constexpr std::uint32_t kTieNumberBits = 0x3F;
constexpr std::uint8_t kTwoLeggedPlannerMatch = 6;
constexpr std::uint8_t kTwoLeggedKind = 0x30;  // byte 7 of a planner entry, the second leg's bit cleared

// Two-legged national cup block.
constexpr std::uint64_t kSeedNationAt = 0;
constexpr std::uint64_t kSeedAAt = 2;
constexpr std::uint64_t kSeedBAt = 4;
constexpr std::uint64_t kTiesAt = 14;
constexpr int kFinalTie = 4;
constexpr std::uint64_t kFinalAt = kTiesAt + kCupFixtureBytes * kFinalTie;  // 70
constexpr std::uint64_t kWholeBlock = kFinalAt + kCupFixtureBytes;         // 84

// Winners' history in block "0xb0b6b8": per country slot 20 entries of 16 bytes (season year, then
// the final), oldest first.
constexpr std::uint32_t kHistoryAddress = 0xb0b6b8;
constexpr std::uint64_t kHistoryAt = 55960;
constexpr std::uint64_t kHistorySlotBytes = 320;
constexpr std::uint64_t kHistoryEntryBytes = 16;
// The Globals word that keeps the day the last two-legged final was decided.
constexpr std::int64_t kFinalDayStamp = 5128;

// International cup block.
constexpr std::uint64_t kSizeAt = 4;
constexpr std::uint64_t kRoundAt = 8;
constexpr std::uint64_t kSeedListAt = 1286;

// The seeded clubs that join round 1's winners, by cup size.
std::size_t cup_seeds(int size) {
    if (size == 1) return 32;
    if (size == 4 || size == 5) return 7;
    return 0;
}

struct Leg {
    bool second = false;    // bit 31: the second club plays at home
    bool deciding = false;  // bit 31 or bit 19: the tie is decided in this match
    // A return leg counts as deciding even without the deciding bit, since no further match could
    // settle the tie.
    static Leg of(std::uint32_t word) {
        const bool second = (word & calendar::kReturnLegBit) != 0;
        return {second, second || (word & calendar::kDecidingBit) != 0};
    }
    // Whether the tie is in the state this leg needs.
    bool fits(const CupTie& t) const {
        if (t.first().nation == 0 || t.second().nation == 0) return false;
        // A first or single match needs an unplayed tie and a return leg a played one; this also
        // keeps a repeated first-leg call from overwriting its result.
        return ((t.flags() & ff::kPlayed) != 0) == second;
    }
};

// The sum is formed as int and held at 255, since a plain byte would wrap: 250 + 10 gives 255, not
// 4.
std::uint8_t add_goals(std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(std::min(a + b, 255)); }

// Plays one leg of a tie (home goals, then away goals) and decides it as far as this leg can.
void play_leg(CupTie& t, Leg leg, const World& w, GameRng& rng) {
    const CupClub home = leg.second ? t.second() : t.first();
    const CupClub away = leg.second ? t.first() : t.second();
    const TeamStrength hs = team_strength(w, home.nation, home.club);
    const TeamStrength as = team_strength(w, away.nation, away.club);
    const std::uint8_t hg = goals(hs, as, kHomeBonus, rng).goals;
    const std::uint8_t ag = goals(as, hs, -kHomeBonus, rng).goals;
    // A and B: the first and the second club's goals in this match.
    std::uint8_t a = leg.second ? ag : hg;
    // From here on a and b follow the stored club order, not the venue: if the second club wins
    // 3-1 at home, a is 1 and b is 3.
    std::uint8_t b = leg.second ? hg : ag;

    std::uint8_t flags = ff::kPlayed;
    std::uint8_t side = 0;
    if (leg.deciding) {
        int ta = 0, tb = 0;
        // Called again after extra time, because ta and tb are copies. In a return leg it adds the
        // first leg's goals from bytes 8 and 9, which must therefore stay untouched until the tie
        // is settled.
        auto totals = [&] {
            ta = a;
            tb = b;
            if (leg.second) {
                ta += t.bytes[8];
                tb += t.bytes[9];
            }
        };
        totals();
        flags = ff::kInNormalTime;
        // Level totals in a return leg turn to away goals. After a first leg of 2-1, a 1-0 home
        // win for the second club makes it 2-2; a is 0 against 1 in byte 9, so side becomes 1 and
        // the second club goes through.
        if (ta != tb) {
            side = ta > tb ? 0 : 1;
        } else if (leg.second && a != t.bytes[9]) {
            // Away goals: the first club's in this leg against the second club's in the first.
            side = a > t.bytes[9] ? 0 : 1;
        } else {
            const ExtraTime et = extra_time(hs, as, rng);
            a = add_goals(a, leg.second ? et.away : et.home);
            b = add_goals(b, leg.second ? et.home : et.away);
            totals();
            flags = ff::kAfterExtraTime;
            // Away goals are not compared again here: totals still level after extra time go
            // straight to the shootout.
            if (ta != tb) {
                side = ta > tb ? 0 : 1;
            } else {
                const bool home_through = shootout_home_through(hs, as, rng);
                // Turns the venue back into club order: the home side is the first club unless
                // this is a return leg, so home through in a return leg gives side 1.
                side = home_through == leg.second ? 1 : 0;
                flags = ff::kOnPenalties;
            }
        }
    }
    if (leg.second) {
        t.bytes[10] = a;
        t.bytes[11] = b;
        flags = static_cast<std::uint8_t>(flags | t.flags() | ff::kSecondLegPlayed);
    } else {
        t.bytes[8] = a;
        t.bytes[9] = b;
    }
    t.bytes[12] = flags;
    t.bytes[13] = side;
}

// The winner of a decided tie moves on into the later ties, with the seeded clubs beside him.
void move_winner(std::vector<std::uint8_t>& b, int tie, const CupTie& decided) {
    const CupClub winner = decided.winner();
    auto put_club = [&b](std::uint64_t at, CupClub c) {
        if (at + 4 > b.size()) return;
        b[at] = c.nation;
        b[at + 1] = c.pad;
        le::put_u16(&b[at + 2], c.club);
    };
    auto put_seed = [&b](std::uint64_t at, std::uint64_t seed_at) {
        if (at + 4 > b.size() || seed_at + 2 > b.size()) return;
        b[at] = b[kSeedNationAt];
        le::put_u16(&b[at + 2], le::u16(&b[seed_at]));
    };
    const std::uint64_t tie2 = kTiesAt + 2 * kCupFixtureBytes;
    const std::uint64_t tie3 = kTiesAt + 3 * kCupFixtureBytes;
    // Ties 0 and 1 feed the first place of ties 2 and 3, each against a seed; those two feed the
    // first and second place of the final, which has no successor.
    switch (tie) {
    case 0:
        if (CupTie::fits(b, tie2)) put_club(tie2, winner), put_seed(tie2 + 4, kSeedAAt);
        break;
    case 1:
        if (CupTie::fits(b, tie3)) put_club(tie3, winner), put_seed(tie3 + 4, kSeedBAt);
        break;
    case 2:
        if (CupTie::fits(b, kFinalAt)) put_club(kFinalAt, winner);
        break;
    case 3:
        if (CupTie::fits(b, kFinalAt)) put_club(kFinalAt + 4, winner);
        break;
    default:
        break;
    }
}

// The final's winner into the country's history (the oldest of its 20 entries drops out).
void keep_history(World& w, std::uint64_t slot, const CupTie& final_tie) {
    std::vector<std::uint8_t>* h = w.block(single_block_name(kHistoryAddress));
    const std::uint64_t at = kHistoryAt + kHistorySlotBytes * slot;
    if (!h || h->size() < at + kHistorySlotBytes) return;
    std::uint8_t* entries = h->data() + at;
    // Shifts entries 1 to 19 down by one; the ranges overlap, which std::copy permits here because
    // the destination starts before the source.
    std::copy(entries + kHistoryEntryBytes, entries + kHistorySlotBytes, entries);
    std::uint8_t* newest = entries + kHistorySlotBytes - kHistoryEntryBytes;
    le::put_u16(newest, w.globals.season_year());
    std::copy(final_tie.bytes.begin(), final_tie.bytes.end(), newest + 2);
}

// The result into the planner entry of the day of a human manager of either club, and his
// planner's two-legged entries from the next day on.
void update_planners(World& w, const CalendarTemplate& calendar, const CupTie& t, Leg leg, std::uint64_t day) {
    const int d = static_cast<int>(std::min<std::uint64_t>(day, kPlannerDays));
    const std::uint8_t home_goals = leg.second ? t.bytes[11] : t.bytes[8];
    const std::uint8_t away_goals = leg.second ? t.bytes[10] : t.bytes[9];
    for (const CupClub& c : {t.first(), t.second()}) {
        const Team* team = lookups::country_team(w, c.nation, c.club);
        const std::uint8_t h = team ? f::get(*team, f::kHumanNumber) : 0;
        if (h == 0) continue;
        if (h <= w.second_planners.size()) {
            Planner& planner = w.second_planners[h - 1u];
            Planner::Entry e = planner.entry(d);
            if (e[0] == kTwoLeggedPlannerMatch && (e[7] & 0x7F) == kTwoLeggedKind) {
                e[16] = home_goals;
                e[17] = away_goals;
                e[20] = static_cast<std::uint8_t>(e[20] | ff::kInNormalTime);
                planner.set_entry(d, e);
            }
        }
        // Runs for each human club, even when the entry above did not match, so later days are
        // refreshed either way.
        year::refresh_two_legged(w, calendar, h - 1u, c.nation, c.club, day + 1);
    }
}

}  // namespace

void play_two_legged_tie(World& world, const CalendarTemplate& calendar, std::uint16_t nation, std::uint32_t word,
                         std::uint64_t day, GameRng& rng) {
    if (nation >= kCountryCount) return;
    const std::uint8_t slot = world.countries.active_slot(nation);
    const std::string name = group_block_name(kTwoLeggedCupAddress, slot);
    if (!world.block(name)) return;
    const std::uint32_t u = word & kTieNumberBits;
    // Where country_file is nonzero the final is played alone: other tie numbers are ignored and
    // no winner is moved on.
    const bool final_only = world.countries.country_file(nation) != 0;
    if (final_only && u != kFinalTie) return;
    const int tie = final_only || u >= kFinalTie ? kFinalTie : static_cast<int>(u);
    const std::uint64_t at = kTiesAt + kCupFixtureBytes * static_cast<std::uint64_t>(tie);
    if (!CupTie::fits(*world.block(name), at)) return;

    const Leg leg = Leg::of(word);
    CupTie t = CupTie::read(*world.block(name), at);
    if (!leg.fits(t)) return;
    play_leg(t, leg, world, rng);

    std::vector<std::uint8_t>& b = *world.block(name);
    t.write(b, at);
    const bool decided = (t.flags() & ff::kDecided) != 0;
    if (decided && !final_only) move_winner(b, tie, t);
    if (decided && tie == kFinalTie) {
        const CupClub winner = t.winner();
        const bool whole = b.size() >= kWholeBlock;
        lookups::record_team_event(world, winner.nation, winner.club, 5);
        if (whole) keep_history(world, slot, t);
        world.globals.put_at<records::U16>(kFinalDayStamp, static_cast<std::uint16_t>(day), "two_legged_final_day");
    }
    // Comes last so that the world already holds the result and the moved winner when the planners
    // are refreshed.
    update_planners(world, calendar, t, leg, day);
}

void play_international_round(World& world, std::uint32_t word, GameRng& rng) {
    std::vector<std::uint8_t>* found = world.block(kInternationalCupBlock);
    if (!found) return;
    const int size = std::min<int>(block_read::u16(*found, kSizeAt), 5);
    const int round = static_cast<int>(word & kTieNumberBits);
    if (round < 1 || round > kCupFinal) return;
    const CupRound fixtures = cup_round(size, round);
    if (fixtures.count == 0) return;
    const Leg leg = Leg::of(word);
    auto tie_at = [](int i) { return kCupFixturesAt + kCupFixtureBytes * static_cast<std::uint64_t>(i); };

    std::vector<CupTie> ties;
    ties.reserve(static_cast<std::size_t>(fixtures.count));
    for (int i = fixtures.start; i < fixtures.start + fixtures.count; ++i) {
        CupTie t = CupTie::read(*found, tie_at(i));
        // A tie not in the state this leg needs stays as read but is kept in the list, so index k
        // still matches its fixture when written back.
        if (leg.fits(t)) play_leg(t, leg, world, rng);
        ties.push_back(t);
    }
    for (std::size_t k = 0; k < ties.size(); ++k) ties[k].write(*found, tie_at(fixtures.start + static_cast<int>(k)));

    std::vector<CupClub> through;
    for (const CupTie& t : ties) {
        if (t.first().nation == 0) continue;
        // One undecided tie stops the advance, so first legs end here and the round moves on once
        // all filled ties are settled.
        if ((t.flags() & ff::kDecided) == 0) return;
        through.push_back(t.winner());
    }
    if (round == kCupFinal) {
        for (const CupClub& c : through) lookups::record_team_event(world, c.nation, c.club, 11);
        return;
    }
    const CupRound next = cup_round(size, round + 1);
    if (next.count == 0) return;
    if (round == 1) {
        for (std::size_t k = 0; k < cup_seeds(size); ++k) {
            // The low byte is the nation and the upper half the club: 0x0003000A gives nation 10,
            // club 3.
            const std::uint32_t seed = block_read::u32(*found, kSeedListAt + 4 * k);
            through.push_back({static_cast<std::uint8_t>(seed), 0, static_cast<std::uint16_t>(seed >> 16)});
        }
    }
    // With four ties next, exactly eight clubs must be through; any other number leaves the next
    // round undrawn and the round byte unchanged.
    if (through.size() != 2 * static_cast<std::size_t>(next.count)) return;
    // Shuffles from the back, each place swapping with itself or an earlier one. At least two
    // clubs are present here, so size - 1 does not underflow, and the min keeps a draw of i + 1
    // inside the list.
    for (std::size_t i = through.size() - 1; i >= 1; --i) {
        const std::size_t j = rng::below_or_n(rng, static_cast<std::uint32_t>(i + 1));
        std::swap(through[i], through[std::min(j, i)]);
    }
    for (int k = 0; k < next.count; ++k) {
        CupClub first = through[2 * static_cast<std::size_t>(k)];
        CupClub second = through[2 * static_cast<std::size_t>(k) + 1];
        if (rng::below_or_n(rng, 2) == 1) std::swap(first, second);
        first.pad = 0;
        second.pad = 0;
        CupTie t;
        t.set_first(first);
        t.set_second(second);
        t.write(*found, tie_at(next.start + k));
    }
    if (found->size() > kRoundAt) (*found)[kRoundAt] = static_cast<std::uint8_t>(round + 1);
}

}  // namespace qz::matches
