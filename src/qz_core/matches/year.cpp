/*
 * Turns the words of the season calendar into planner entries for human managers and next-match
 * fields for clubs. For a given day, club_calendar_word supplies the word; its kind selects the
 * league, knock-out cup or two-legged cup path, and its low bits give the match day, round or tie.
 * The cup paths first ask a membership test whether the club is still in, judged by the ties
 * written so far, and then look up the tie. process_day must empty the planners before it fills
 * them, because the entry writers overlay what a day already holds. The remaining functions edit
 * single entries and multi-day blocks in place.
 */
#include "qz_core/matches/year.hpp"

#include <algorithm>

#include "qz_core/matches/cup_tie.hpp"
#include "qz_core/matches/national_cup.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_files/fatal.hpp"
#include "qz_files/le.hpp"

namespace qz::year {

namespace {

constexpr std::uint32_t kTwoLeggedCupAddress = 0x1ba5148;
constexpr std::uint64_t kSeedAAt = 2;
constexpr std::uint64_t kSeedBAt = 4;
constexpr std::uint64_t kTiesAt = 14;
constexpr std::uint64_t kTieBytes = 14;
constexpr int kFinalTie = 4;
constexpr std::uint8_t kPlannerMatch = 6;
constexpr std::uint64_t kLastDay = 363;

// Ties lie back to back behind the block's header: tie 0 at 14, tie 2 at 14 + 2 * 14 = 42, the
// final (tie 4) at 70.
std::uint64_t tie_at(int k) { return kTiesAt + kTieBytes * static_cast<std::uint64_t>(k); }

// The tie and seed questions of one two-legged block about one club.
struct Bracket {
    std::span<const std::uint8_t> block;
    std::uint8_t country;
    std::uint16_t club;

    // The bounds check comes before the read, so a true answer also proves that tie k lies wholly
    // inside the block; two_legged_entry relies on this when it reads the tie again. Nation and
    // club number must both match, since club numbers repeat between countries.
    bool names(int k) const {
        const std::uint64_t at = tie_at(k);
        if (!matches::CupTie::fits(block, at)) return false;
        const matches::CupTie t = matches::CupTie::read(block, at);
        auto is_club = [this](matches::CupClub c) { return c.nation == country && c.club == club; };
        return is_club(t.first()) || is_club(t.second());
    }
    // Byte 12 of a tie stays 0 until the tie is decided. A tie outside the block counts as not
    // undecided, so no club is kept in the cup by it.
    bool undecided(int k) const {
        const std::uint64_t at = tie_at(k);
        return matches::CupTie::fits(block, at) && block[at + 12] == 0;
    }
    // Seeds are stored as bare club numbers without a nation, which suffices because the block
    // belongs to one country.
    bool seed(std::uint64_t at) const { return at + 2 <= block.size() && le::u16(block.data() + at) == club; }
};

}  // namespace

namespace {

using matches::CupRound;
using matches::cup_round;
using matches::kCupFinal;
using matches::kCupFixtureBytes;
using matches::kCupFixturesAt;
using matches::kNationalCupAddress;
namespace fixture_flags = matches::fixture_flags;

constexpr std::uint32_t kLeagueHistoryAddress = 0xb1f860;
constexpr std::uint64_t kFinalVenuesAt = 8774;
constexpr std::string_view kInternationalCupBlock = "0x1ba7488";
constexpr std::uint64_t kLookAhead = 63;
// Both the number of league levels looked up per country and the first level value that means no
// league, so a valid level is 0 to 9.
constexpr int kNoLeague = 10;

using Block = std::span<const std::uint8_t>;

// The zero test is needed because an empty day also has kind 0 and would otherwise pass for a
// league match day.
bool is_league_day(std::uint32_t word) { return word != 0 && calendar::cell_kind(word) == 0; }
bool second_leg(std::uint32_t word) { return (word & calendar::kReturnLegBit) != 0; }

std::uint64_t fixture_at(int i) { return kCupFixturesAt + kCupFixtureBytes * static_cast<std::uint64_t>(i); }

// The byte is capped at 5 before it reaches cup_round, so a stored 9 gives 5; a block too short to
// hold the byte gives 0.
int cup_size(Block block) { return block.size() > 4 ? std::min<int>(block[4], 5) : 0; }
int cup_first_round(Block block) { return block.size() > 6 ? std::min<int>(block[6], 5) : 0; }

// The fixtures of round r of the word (1..5, 6 the final); none for other rounds.
CupRound word_round(int size, int r) { return r >= 1 && r <= kCupFinal ? cup_round(size, r) : CupRound{}; }

// The fixture of the round that has the club on either side.
std::optional<matches::CupTie> find_cup_fixture(Block block, CupRound range, std::uint8_t country, std::uint16_t club) {
    for (int i = range.start; i < range.start + range.count; ++i) {
        // Fixtures are stored in rising order, so once one does not fit none of the later ones
        // can, and the search ends.
        if (!matches::CupTie::fits(block, fixture_at(i))) break;
        const matches::CupTie t = matches::CupTie::read(block, fixture_at(i));
        const auto is_club = [&](matches::CupClub c) { return c.nation == country && c.club == club; };
        if (is_club(t.first()) || is_club(t.second())) return t;
    }
    return std::nullopt;
}

// A pair takes four bytes: the country, a zero byte and the club number as a little-endian u16. A
// pair at 8 therefore ends just before the one at 12.
void put_pair(PlannerDay& e, std::size_t at, std::uint8_t country, std::uint16_t club) {
    e[at] = country;
    e[at + 1] = 0;
    le::put_u16(&e[at + 2], club);
}

// The blocks that the match questions of one country's clubs read, found once per country.
struct CountryBlocks {
    const std::vector<std::uint8_t>* cup = nullptr;
    const std::vector<std::uint8_t>* two_legged = nullptr;
    const std::vector<std::uint8_t>* international = nullptr;
    std::array<std::optional<LeagueBlock>, kNoLeague> leagues{};
    bool single_tie = false;

    CountryBlocks(const World& world, std::uint8_t country) {
        // A country number past the table would index outside the country data, so everything
        // stays null or empty and the club simply has no matches.
        if (country >= kCountryCount) return;
        const std::uint8_t slot = world.countries.active_slot(country);
        cup = world.block(group_block_name(kNationalCupAddress, slot));
        two_legged = world.block(group_block_name(kTwoLeggedCupAddress, slot));
        international = world.block(kInternationalCupBlock);
        single_tie = world.countries.country_file(country) != 0;
        for (int level = 0; level < kNoLeague; ++level) {
            leagues[static_cast<std::size_t>(level)] =
                league_blocks::league_block(world, country, static_cast<std::uint8_t>(level));
        }
    }
    // The pointer leads into this object's own array and is valid only as long as the object
    // lives. Null covers both a level out of range and a level without a league block.
    const LeagueBlock* league(int level) const {
        if (level < 0 || level >= kNoLeague) return nullptr;
        const auto& b = leagues[static_cast<std::size_t>(level)];
        return b ? &*b : nullptr;
    }
};

// Writes the cup entry of day d (calendar word `word`) for the club.
void cup_entry(const World& world, const Team& team, Block block, int d, std::uint32_t word, Planner& planner) {
    PlannerDay e = planner.entry(d);
    if (!cup_round_member(block, team, word)) {
        // Only a match entry is emptied when the club is out; a friendly or block placed on that
        // day stays.
        if (e[0] == kEntryMatch) {
            e[0] = 0;
            planner.set_entry(d, e);
        }
        return;
    }
    e[0] = kEntryMatch;
    e[1] = 1;
    // The whole word is kept, so that a reader of the entry can still tell the round and the leg
    // from it through entry_second_word.
    le::put_u32(&e[4], word);
    const int r = static_cast<int>(word & 0x3F);
    const auto t = find_cup_fixture(block, word_round(cup_size(block), r), team.country(), team.club_number());
    if (t) {
        // In the second leg the tie's second club plays at home, so clubs and goals are exchanged
        // together. If the first leg ended 2-1 (bytes 8 and 9) and the second was won 3-0 by the
        // second club (byte 11 = 3, byte 10 = 0), the second-leg entry shows 3-0.
        const bool swapped = second_leg(word);
        const matches::CupClub home = swapped ? t->second() : t->first();
        const matches::CupClub away = swapped ? t->first() : t->second();
        put_pair(e, 8, home.nation, home.club);
        put_pair(e, 12, away.nation, away.club);
        e[16] = swapped ? t->bytes[11] : t->bytes[8];
        e[17] = swapped ? t->bytes[10] : t->bytes[9];
        // The tie has one flags byte for both legs. Until the second leg is played it describes
        // the first leg only, so the second-leg entry gets 0 instead of showing a result that does
        // not exist yet.
        e[20] = swapped && (t->flags() & fixture_flags::kSecondLegPlayed) == 0 ? 0 : t->flags();
        put_pair(e, 22, home.nation, home.club);
        if (r == kCupFinal && (word & calendar::kDecidingBit) != 0 && !swapped) {
            // The final's ground is stored apart, per country file.
            std::uint16_t venue = 0;
            const auto* history = world.block(single_block_name(kLeagueHistoryAddress));
            const std::uint8_t country = team.country();
            const std::uint64_t k = country < kCountryCount ? world.countries.country_file(country) : 0;
            const std::uint64_t at = kFinalVenuesAt + 4 * k;
            // With country file 3 the number is read at 8774 + 4 * 3 = 8786. Without the history
            // block, or when it is too short, the venue pair holds 0 in place of the home club
            // written above.
            if (history && at + 2 <= history->size()) venue = le::u16(history->data() + at);
            put_pair(e, 22, block.empty() ? 0 : block[0], venue);
        }
    }
    planner.set_entry(d, e);
}

// Writes the league entry of day d (league match day word) for the club.
void league_entry(const Team& team, const LeagueBlock& league, int d, std::uint32_t word, Planner& planner) {
    PlannerDay e = planner.entry(d);
    const int m = static_cast<int>(word & 0x3F);
    const int slot = team.league_slot();
    const std::uint8_t country = team.country();
    e[0] = kEntryMatch;
    e[1] = 1;
    le::put_u32(&e[4], word);
    const auto f = league.fixture_of_team(m, slot);
    // Without a fixture for this match day the entry still marks a match, with 0 as the home club
    // and the club itself as the away side.
    std::uint16_t home = 0;
    std::uint16_t away = team.club_number();
    if (f) {
        const bool at_home = f->home == slot;
        const std::uint16_t opponent = league.team_at(at_home ? f->away : f->home);
        home = at_home ? team.club_number() : opponent;
        away = at_home ? opponent : team.club_number();
    }
    put_pair(e, 8, country, home);
    put_pair(e, 12, country, away);
    // A fixture marked as played counts only up to the league's number of played match days; past
    // that the goals and the result flag stay as process_day left them, at zero. A negative count
    // is taken as 0.
    if (f && f->played && m <= std::max(league.matchdays_played(), 0)) {
        e[16] = f->home_goals;
        e[17] = f->away_goals;
        e[20] = 0x20;
    }
    put_pair(e, 22, country, home);
    planner.set_entry(d, e);
}

std::optional<NextMatch> next_match_in(const CountryBlocks& blocks, const CalendarTemplate& calendar,
                                       const World& world, const Team& team, std::uint64_t day) {
    // The window is cut at the season's end: from day 340 the sum would be 403, so the search
    // stops at 363. From day 363 on the loop does not run and there is no next match.
    const std::uint64_t last = std::min(day + kLookAhead, kLastDay);
    const std::uint8_t country = team.country();
    const std::uint16_t club = team.club_number();
    for (std::uint64_t t = day + 1; t <= last; ++t) {
        const std::uint32_t word = club_calendar_word(world, calendar, team, t);
        const std::uint8_t kind = calendar::cell_kind(word);
        const bool first_leg = !second_leg(word);
        if (is_league_day(word)) {
            const LeagueBlock* league = blocks.league(team.league());
            if (!league) continue;
            const int slot = team.league_slot();
            const auto f = league->fixture_of_team(static_cast<int>(word & 0x3F), slot);
            // A match day without a fixture for this club does not end the search; the loop goes
            // on to later days, here and in the cup cases below.
            if (!f) continue;
            const bool at_home = f->home == slot;
            return NextMatch{static_cast<std::uint16_t>(t), country, league->team_at(at_home ? f->away : f->home),
                             static_cast<std::uint16_t>(at_home ? 0 : 1), 2, 0};
        }
        if (kind == (calendar::kSecondCup >> 24)) {
            if (!blocks.two_legged || !two_legged_member(*blocks.two_legged, team, word, blocks.single_tie)) continue;
            const int round = static_cast<int>(word & 0x3F);
            // A country that plays only the final uses tie 4 whatever the word says; otherwise the
            // round is the tie number, and values above 3 lead to the final.
            const int k = blocks.single_tie || round > 3 ? kFinalTie : round;
            const Block block = *blocks.two_legged;
            if (!matches::CupTie::fits(block, tie_at(k))) continue;
            const matches::CupTie tie = matches::CupTie::read(block, tie_at(k));
            const bool side_a = tie.first().nation == country && tie.first().club == club;
            const bool side_b = tie.second().nation == country && tie.second().club == club;
            // Membership can hold before the tie is filled in, for instance for a club whose tie 0
            // is undecided when the word names tie 2. There is no opponent to report then, so the
            // day is passed over.
            if (!side_a && !side_b) continue;
            const matches::CupClub other = side_a ? tie.second() : tie.first();
            // Indexed by the word's round: ties 0 and 1 give 5, ties 2 and 3 give 6, the final
            // gives 7.
            static constexpr std::array<std::uint8_t, 5> kDetail = {5, 5, 6, 6, 7};
            return NextMatch{static_cast<std::uint16_t>(t), other.nation, other.club,
                             static_cast<std::uint16_t>(first_leg != side_a ? 1 : 0), 4,
                             kDetail[static_cast<std::size_t>(std::min(round, 4))]};
        }
        if (kind == (calendar::kNationalCup >> 24) || kind == (calendar::kSecondCupOfNation16 >> 24)) {
            // Both cups share one block layout, so the same membership test and fixture search
            // serve either; only the block differs.
            const auto* cup = kind == (calendar::kNationalCup >> 24) ? blocks.cup : blocks.international;
            if (!cup || !cup_round_member(*cup, team, word)) continue;
            const int r = static_cast<int>(word & 0x3F);
            const auto tie = find_cup_fixture(*cup, word_round(cup_size(*cup), r), country, club);
            if (!tie) continue;
            const bool side_a = tie->first().nation == country && tie->first().club == club;
            const matches::CupClub other = side_a ? tie->second() : tie->first();
            return NextMatch{static_cast<std::uint16_t>(t), other.nation, other.club,
                             static_cast<std::uint16_t>(first_leg != side_a ? 1 : 0), 3,
                             static_cast<std::uint8_t>(r)};
        }
    }
    return std::nullopt;
}

}  // namespace

void process_day(World& world, const CalendarTemplate& calendar) {
    // The clearing covers both planner groups and every kind of entry, so friendlies and blocks of
    // the past season go as well. The fill below then touches only second_planners.
    for (auto* group : {&world.planners, &world.second_planners}) {
        for (Planner& p : *group) {
            for (int d = 0; d < kPlannerDays; ++d) p.set_entry(d, PlannerDay{});
        }
    }
    const std::uint16_t managers = world.globals.get_at<records::U16>(70, "year::process_day");
    // The stored manager count is not enough as a limit: managers and planners are indexed by the
    // same j, so the loop also ends at the shorter of the two lists.
    for (std::size_t j = 0; j < managers && j < world.managers.size() && j < world.second_planners.size(); ++j) {
        const Manager& m = world.managers[j];
        const std::uint16_t country = m.club_country();
        // A manager whose club country is 0, or whose club has no Team record, keeps the emptied
        // planner.
        if (country == 0) continue;
        const Team* team = lookups::country_team(world, country, m.club_number());
        if (!team) continue;
        const CountryBlocks blocks(world, team->country());
        Planner& planner = world.second_planners[j];
        for (std::uint64_t d = 0; d <= kLastDay; ++d) {
            const std::uint32_t word = club_calendar_word(world, calendar, *team, d);
            const std::uint32_t kind = word & calendar::kKindMask;
            const int day = static_cast<int>(d);
            if (kind == calendar::kNationalCup) {
                if (blocks.cup) cup_entry(world, *team, *blocks.cup, day, word, planner);
            } else if (kind == calendar::kSecondCup) {
                two_legged_entry(world, *team, d, word, planner);
            } else if (is_league_day(word)) {
                if (const LeagueBlock* league = blocks.league(team->league())) {
                    league_entry(*team, *league, day, word, planner);
                }
            }
        }
    }
}

void daily_entries(World& world, const CalendarTemplate& calendar, std::uint64_t day) {
    static constexpr const char* kWhere = "year::daily_entries";
    // The main country and the further countries, as `Globals::active_countries` lists them,
    // without building a list.
    const Globals& g = world.globals;
    // Room for the main country plus the largest number of further ones. The count is clamped to
    // that limit below, so n cannot run past the array.
    std::array<int, 1 + kMaxExtraCountries> countries{};
    std::size_t n = 0;
    const auto valid = [](int c) { return c > 0 && c < kCountryCount; };
    if (valid(g.main_country())) countries[n++] = g.main_country();
    const int extras = std::clamp<int>(g.extra_country_count(), 0, kMaxExtraCountries);
    const auto extra = g.extra_countries();
    for (int i = 0; i < extras; ++i) {
        if (valid(extra[static_cast<std::size_t>(i)])) countries[n++] = extra[static_cast<std::size_t>(i)];
    }
    for (std::size_t i = 0; i < n; ++i) {
        const auto country = static_cast<std::uint8_t>(countries[i]);
        // Built once per country, outside the club loop, because the block lookups by name and the
        // ten league lookups are the same for each of its clubs.
        const CountryBlocks blocks(world, country);
        const int clubs = world.countries.club_count(country);
        for (int k = 0; k < clubs; ++k) {
            Team* team = lookups::country_team_mut(world, country, static_cast<std::uint16_t>(k));
            if (!team || team->league() >= kNoLeague) continue;
            // The opponent and competition are zeroed before the search, so a club without a
            // coming match does not keep its last one. The day, away and round fields are not
            // reset; they mean something only while the competition at 568 is nonzero, and a found
            // match sets it to 2, 3 or 4.
            team->put_at<records::U8>(562, 0, kWhere);
            team->put_at<records::U16>(564, 0, kWhere);
            team->put_at<records::U8>(568, 0, kWhere);
            // The field at 570 is cleared only for clubs without a human manager; a human's club
            // keeps its value.
            if (!team->managed_by_human()) team->put_at<records::U16>(570, 0, kWhere);
            const auto next = next_match_in(blocks, calendar, world, *team, day);
            if (!next) continue;
            team->put_at<records::U16>(560, next->day, kWhere);
            team->put_at<records::U8>(562, next->opponent_country, kWhere);
            team->put_at<records::U16>(564, next->opponent_club, kWhere);
            team->put_at<records::U16>(566, next->away, kWhere);
            team->put_at<records::U8>(568, next->competition, kWhere);
            team->put_at<records::U8>(569, next->round, kWhere);
        }
    }
}

std::optional<NextMatch> next_match(const World& world, const CalendarTemplate& calendar, const Team& team,
                                    std::uint64_t day) {
    // The temporary block set lives until the call returns, and the result is a plain value that
    // holds no pointer into it.
    return next_match_in(CountryBlocks(world, team.country()), calendar, world, team, day);
}

bool cup_round_member(std::span<const std::uint8_t> block, const Team& team, std::uint32_t word) {
    const int size = cup_size(block);
    const int first = cup_first_round(block);
    const int r = static_cast<int>(word & 0xFF);
    const std::uint16_t club = team.club_number();
    const int top = cup_round(size, kCupFinal).start;
    const int bottom = cup_round(size, first).start;
    std::optional<int> latest;
    std::optional<int> own;
    // Later rounds have higher fixture numbers, so the scan runs down from the final. The first
    // filled fixture it meets is the newest one drawn, and the first that names the club is the
    // furthest that club has come. Because latest is set before own, it always has a value when
    // own has one.
    for (int i = top; i >= bottom; --i) {
        const std::uint64_t at = fixture_at(i);
        // A first nation of 0 marks a fixture that has not been filled in, and it must not count
        // as the newest.
        if (!matches::CupTie::fits(block, at) || block[at] == 0) continue;
        if (!latest) latest = i;
        if (le::u16(&block[at + 2]) == club || le::u16(&block[at + 6]) == club) {
            own = i;
            break;
        }
    }
    if (own) {
        if (r < first) return false;
        // -1 for a fixture past every round (the final included).
        const int h = matches::cup_round_of_fixture(size, *own).value_or(-1);
        const int g = matches::cup_round_of_fixture(size, *latest).value_or(-1);
        // The club is in if its furthest fixture is in round r or beyond, or in the newest round
        // drawn, from which it may still go on. With its last fixture in round 2 and round 3
        // drawn, a word for round 3 gives false; with its last fixture in round 3 and nothing
        // newer, a word for round 5 gives true. A finalist has h = -1 and passes through g < 0,
        // since the newest fixture is then the final too.
        return h >= r || g < 0 || h >= g;
    }
    // Not drawn yet: an entrant of the cup takes part.
    if (block.size() < 12) return false;
    std::uint16_t count = le::u16(&block[10]);
    // A count with the top bit set is read as negative and taken as no entrants.
    if (count & 0x8000) count = 0;
    constexpr std::uint64_t kEntrantsAt = 1288;
    for (std::uint64_t i = 0; i < count; ++i) {
        // Entrants take four bytes each with the club number first, so entrant 3 is read at 1288 +
        // 12 = 1300. The list ends early where the block does.
        const std::uint64_t at = kEntrantsAt + 4 * i;
        if (at + 2 > block.size()) break;
        if (le::u16(&block[at]) == club) return true;
    }
    return false;
}

PlannerDay entry_of_day(const Planner& planner, std::int64_t day) {
    if (day < 0 || day >= kPlannerDays) return {};
    return planner.entry(static_cast<int>(day));
}

namespace {
void put_day(Planner& planner, std::int64_t day, const PlannerDay& e) {
    if (day >= 0 && day < kPlannerDays) planner.set_entry(static_cast<int>(day), e);
}
// Start and end of a block share one kind and differ only in the u16 at 4: nonzero opens the
// block, zero closes it. The days between carry no mark of their own, so block questions have to
// search for the nearest such entry.
bool block_start(const PlannerDay& e) { return e[0] == kEntryBlock && le::u16(&e[4]) != 0; }
bool block_end(const PlannerDay& e) { return e[0] == kEntryBlock && le::u16(&e[4]) == 0; }
}  // namespace

void set_entry(Planner& planner, std::int64_t day, std::uint8_t kind, std::uint16_t value) {
    PlannerDay e{};
    e[0] = kind;
    e[1] = 1;
    le::put_u16(&e[4], value);
    put_day(planner, day, e);
}

void clear_entry(Planner& planner, std::int64_t day) { put_day(planner, day, PlannerDay{}); }

void set_board_entry(Planner& planner, std::int64_t day, std::uint8_t country, std::int16_t club) {
    PlannerDay e{};
    e[0] = kEntryFriendly;
    e[1] = 1;
    e[4] = country;
    // The cast keeps the bits of a negative club number: -1 is stored as 0xFFFF.
    le::put_u16(&e[6], static_cast<std::uint16_t>(club));
    put_day(planner, day, e);
}

void set_two_day_entry(Planner& planner, std::int64_t day, std::uint16_t value) {
    PlannerDay first{};
    first[0] = kEntryBlock;
    first[1] = 1;
    le::put_u16(&first[4], 1);
    le::put_u16(&first[6], value);
    // The two days are written separately, and put_day drops either one on its own if it lies
    // outside the planner.
    put_day(planner, day, first);
    PlannerDay end{};
    end[0] = kEntryBlock;
    end[1] = 1;
    put_day(planner, day + 1, end);
}

bool kind1_entry_covers(const Planner& planner, std::int64_t day) {
    if (entry_of_day(planner, day)[0] == kEntryBlock) return true;
    // The nearest block entry before the day decides: a start means the day is inside, an end
    // means it is outside. With a start on day 10 and an end on day 11, day 11 is covered by the
    // test above, while day 12 meets the end and is not. The min keeps a day far past the planner
    // from scanning days that do not exist.
    for (std::int64_t d = std::min<std::int64_t>(day, kPlannerDays) - 1; d >= 0; --d) {
        const PlannerDay e = entry_of_day(planner, d);
        if (e[0] == kEntryBlock) return le::u16(&e[4]) != 0;
    }
    return false;
}

bool is_free_span(Planner& planner, std::int64_t end_day, std::int64_t anchor_day) {
    if (!(anchor_day < end_day && end_day < kPlannerDays)) return false;
    // The block's first day and the nearest block entry before the new end.
    std::optional<std::int64_t> first;
    std::optional<std::int64_t> nearest;
    // Searches backwards for the start of the latest block before end_day, noting on the way the
    // block entry closest to end_day. If the two turn out to be the same, the block is still open
    // at end_day; if not, the closest one is its end.
    for (std::int64_t d = end_day - 1; d >= 0; --d) {
        const PlannerDay e = entry_of_day(planner, d);
        if (e[0] != kEntryBlock) continue;
        if (!nearest) nearest = d;
        if (block_start(e)) {
            first = d;
            break;
        }
    }
    if (!first) return false;
    // An end before anchor_day means the block stops short of the anchor, and the move is refused.
    // With a block from 10 to 12, anchor 11 passes and anchor 13 fails on day 12.
    for (std::int64_t d = *first + 1; d < anchor_day; ++d) {
        if (block_end(entry_of_day(planner, d))) return false;
    }
    for (std::int64_t d = *first; d < end_day; ++d) {
        // Kinds above a block entry, such as friendlies and matches, are in the way of the longer
        // block. The block's own old end passes this test.
        if (entry_of_day(planner, d)[0] > kEntryBlock) return false;
    }
    PlannerDay at_end = entry_of_day(planner, end_day);
    if (at_end[0] != 0) return false;
    // Shortening case: for a block from 10 to 20 and end_day 15, the entry on day 20 is cleared
    // and day 15 becomes the block entry. The next block entry after end_day has to be an end, and
    // this is tested before anything is written, so a refusal leaves the planner as it was.
    if (*nearest == *first) {
        // The block reaches past the new end: its end comes back to it.
        for (std::int64_t d = end_day + 1; d < kPlannerDays; ++d) {
            const PlannerDay e = entry_of_day(planner, d);
            if (e[0] != kEntryBlock) continue;
            if (!block_end(e)) return false;
            clear_entry(planner, d);
            at_end[0] = kEntryBlock;
            put_day(planner, end_day, at_end);
            return true;
        }
        return false;
    }
    if (!block_end(entry_of_day(planner, *nearest))) return false;
    // Lengthening case: for a block from 10 to 12 and end_day 15, day 12 is emptied and a new
    // entry with 0 at 4, which reads as an end, goes on day 15.
    clear_entry(planner, *nearest);
    PlannerDay fresh{};
    fresh[0] = kEntryBlock;
    put_day(planner, end_day, fresh);
    return true;
}

// For a match this is the calendar word; for the first day of a two-day block with value 7 it is
// 0x00070001, the start mark in the low half and the value in the high half.
std::uint32_t entry_second_word(const PlannerDay& entry) { return le::u32(&entry[4]); }

std::uint32_t club_calendar_word(const World& world, const CalendarTemplate& calendar, const Team& team,
                                 std::uint64_t day) {
    const std::uint8_t country = team.country();
    // The range test guards the table lookup; a country outside it is treated as kind 0.
    const std::uint8_t kind = country < kCountryCount ? world.countries.kind(country) : 0;
    return calendar::club_day_cell(calendar, kind, country, team.league(), day);
}

bool two_legged_member(std::span<const std::uint8_t> block, const Team& team, std::uint32_t word, bool single_tie) {
    const Bracket b{block, team.country(), team.club_number()};
    if (single_tie) return b.names(kFinalTie);
    switch (word & 0x3F) {
    case 0: return b.names(0);
    case 1: return b.names(1);
    // Tie 2 is open to the clubs named in it, to its seed, and to both clubs of tie 0 until that
    // tie is decided. After that the loser drops out, and the winner counts once it is written
    // into tie 2. Tie 3 works the same way with tie 1 and the other seed.
    case 2: return b.names(2) || b.seed(kSeedAAt) || (b.undecided(0) && b.names(0));
    case 3: return b.names(3) || b.seed(kSeedBAt) || (b.undecided(1) && b.names(1));
    case 4:
        // The final follows every road that is still open. A club in tie 0 counts while tie 0 is
        // undecided, then as a named club of tie 2 while that is undecided, and at last only if
        // the final names it. A seed loses its place here as soon as its semi-final is decided
        // against it.
        return b.names(4) || (b.undecided(2) && (b.seed(kSeedAAt) || b.names(2))) ||
               (b.undecided(3) && (b.seed(kSeedBAt) || b.names(3))) || (b.undecided(0) && b.names(0)) ||
               (b.undecided(1) && b.names(1));
    default: return false;
    }
}

void two_legged_entry(const World& world, const Team& team, std::uint64_t day, std::uint32_t word, Planner& planner) {
    const std::uint8_t country = team.country();
    if (country >= kCountryCount) return;
    const auto* block = world.block(group_block_name(kTwoLeggedCupAddress, world.countries.active_slot(country)));
    if (!block) return;
    if (day >= static_cast<std::uint64_t>(kPlannerDays)) return;
    const int d = static_cast<int>(day);
    const bool single_tie = world.countries.country_file(country) != 0;
    Planner::Entry e = planner.entry(d);
    if (!two_legged_member(*block, team, word, single_tie)) {
        if (e[0] == kPlannerMatch) {
            e[0] = 0;
            planner.set_entry(d, e);
        }
        return;
    }
    e[0] = kPlannerMatch;
    e[1] = 1;
    le::put_u32(&e[4], word);
    const int k = single_tie ? kFinalTie : static_cast<int>(word & 0x3F);
    const std::uint64_t at = tie_at(k);
    const Bracket b{*block, country, team.club_number()};
    // A club that is still in but not yet named in the tie gets only the kind, flag and word, so
    // the day shows as a match without clubs from this tie.
    if (k <= kFinalTie && b.names(k)) {
        const matches::CupTie t = matches::CupTie::read(*block, at);
        const bool b_home = single_tie && (word & calendar::kReturnLegBit) != 0;
        const matches::CupClub home = b_home ? t.second() : t.first();
        const matches::CupClub away = b_home ? t.first() : t.second();
        auto put_pair = [&e](std::size_t at_entry, matches::CupClub c) {
            e[at_entry] = c.nation;
            e[at_entry + 1] = 0;
            le::put_u16(&e[at_entry + 2], c.club);
        };
        put_pair(8, home);
        put_pair(12, away);
        put_pair(22, home);
        e[16] = b_home ? t.bytes[11] : t.bytes[8];
        e[17] = b_home ? t.bytes[10] : t.bytes[9];
        e[20] = b_home && (t.flags() & 0x10) == 0 ? 0 : t.flags();
    }
    planner.set_entry(d, e);
}

void refresh_two_legged(World& world, const CalendarTemplate& calendar, std::size_t planner, std::uint16_t country,
                        std::uint16_t club, std::uint64_t first_day) {
    const Team* team = lookups::country_team(world, country, club);
    if (!team || planner >= world.second_planners.size()) return;
    Planner& p = world.second_planners[planner];
    for (std::uint64_t d = first_day; d <= kLastDay; ++d) {
        const std::uint32_t word = club_calendar_word(world, calendar, *team, d);
        // Days of other kinds are left alone, so league entries and friendlies on them survive the
        // refresh. The ties must already hold the leg's result when this runs, since each entry is
        // worked out again from the block.
        if ((word & calendar::kKindMask) == calendar::kSecondCup) two_legged_entry(world, *team, d, word, p);
    }
}

}  // namespace qz::year
