/*
 * Plays and stores a country's youth leagues, whose whole state lies in one save block: nine
 * records (three levels by three age classes) with clubs, pairings and results, then one entry per
 * club. A match day finds the matchday in the calendar, rates both sides of a pairing from the
 * clubs' youth squads, draws the goals minute by minute and writes the results into the record.
 * Tables are never stored but counted from the results at each reading. At the season's end the
 * final tables and the candidates' ranks decide the new club lists; this must happen before the
 * next set-up, which wipes the results.
 */
#include "qz_core/players/youth_league.hpp"

#include <algorithm>
#include <array>

#include "qz_core/players/youth.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_core/world/cup_draw.hpp"
#include "qz_core/world/player_views.hpp"
#include "qz_files/le.hpp"

namespace qz {
namespace youth_league {
namespace {

using block_read::Bytes;

// The entries start right behind the nine records: 2 + 3 x 10392 = 31178. This value and the
// factors in record_offset have to change together.
constexpr std::size_t kClubEntries = 31178;
constexpr std::size_t kClubEntrySize = 12;
// Offsets inside one record. The 46 pairing rows begin one row further on, at 32 + 24 = 56, and
// end at 56 + 46 x 24 = 1160, where the results start; 24 result rows of 96 bytes fill the record
// up to 3464.
constexpr std::size_t kPairings = 32;
constexpr std::size_t kPairingRow = 24;
constexpr std::size_t kResults = 1160;
constexpr std::size_t kResultRow = 96;
// Stands in the first byte of a result. A side scores at most once a minute, so no real score
// comes near it.
constexpr std::uint8_t kNotPlayed = 255;

// The largest sum of both strengths that play_match leaves unscaled.
constexpr std::size_t kMatchStrengthSum = 55;
// The 50 points between the two bases are the home side's advantage.
constexpr std::int16_t kHomeBase = 350;
constexpr std::int16_t kAwayBase = 300;
constexpr int kMinutes = 90;
// The half-time score is taken after this minute's draws, so a goal in minute 46 still belongs to
// the first half.
constexpr int kHalfTime = 46;

// Levels outside, age classes inside, after 2 leading bytes: level 1, class 2 starts at 2 + 10392
// + 6928 = 17322. The indexes are not checked here.
std::size_t record_offset(int level, int age_class) {
    return 2 + 10392 * static_cast<std::size_t>(level) + 3464 * static_cast<std::size_t>(age_class);
}

// An entry keeps its bytes in groups of three, one per age class, so the class is simply added:
// the level byte is at + 0, the rank at + 3, the chance at + 6 and the mark set by
// handle_candidates at + 9. Club 5, class 1 gives 31178 + 60 + 1 = 31239.
std::size_t entry_offset(int club, int age_class) {
    return kClubEntries + kClubEntrySize * static_cast<std::size_t>(club) + static_cast<std::size_t>(age_class);
}

// The country's block name, none for a country outside the countries record.
std::optional<std::string> block_name(const World& world, int country) {
    if (country < 0 || country >= kCountryCount) return std::nullopt;
    return group_block_name(kBlockAddress, world.countries.active_slot(country));
}

// Null for a country outside the record as well as for a block the save does not have; the callers
// treat both alike.
const std::vector<std::uint8_t>* block_of(const World& world, int country) {
    const auto name = block_name(world, country);
    return name ? world.block(*name) : nullptr;
}

// The writable block, only when it holds at least `size` bytes (the check is made on the shared
// data, so a block too short is never copied).
std::vector<std::uint8_t>* writable_block(World& world, int country, std::size_t size) {
    const auto* seen = block_of(world, country);
    if (seen == nullptr || seen->size() < size) return nullptr;
    // The name needs no check here, as block_of has just found the block by it.
    return world.block(*block_name(world, country));
}

// Matchday m's row and result-column offset: the repeated schedule of a league with the repeat
// flag reuses the rows of the first run, its results stored n columns further right.
std::pair<int, int> mirror(const YouthLeague& league, int matchday) {
    // With 10 teams one run has 18 matchdays: matchday 18 is row 18 with offset 0, matchday 19 is
    // row 1 with offset 10. Without the offset the second run would overwrite the results of the
    // first.
    const int n = league.team_count();
    if (league.repeats() && matchday > 2 * n - 2) return {matchday - (2 * n - 2), n};
    return {matchday, 0};
}

using Pairs = std::vector<std::pair<std::uint8_t, std::uint8_t>>;

// The result entry of the first of a row's pairs holding the team: (home index, column) when the
// column lies among the 24 columns of a result row.
std::optional<std::pair<int, int>> result_place(const Pairs& row_pairs, int offset, int team) {
    // The team may be on either side, but the place is the home side's row and the away side's
    // column: pair (3, 7) with offset 10 gives row 3, column 17 for both teams.
    for (const auto& [h, a] : row_pairs) {
        if (h != team && a != team) continue;
        const int column = a + offset;
        // A column of 24 or more would run into the next home team's row.
        if (h >= kTeams || column >= kTeams) return std::nullopt;
        return std::pair<int, int>{h, column};
    }
    return std::nullopt;
}

// `row` counts from 1, as mirror returns it, while pairings counts from 0.
std::optional<std::pair<int, int>> result_place(const YouthLeague& league, int row, int offset, int team) {
    return result_place(league.pairings(row - 1), offset, team);
}

// Declared ahead because result_at needs it.
std::size_t result_offset(int home, int column);

// The result stored at a place; none while its match is not played.
std::optional<YouthResult> result_at(std::span<const std::uint8_t> bytes, const std::optional<std::pair<int, int>>& place) {
    if (!place) return std::nullopt;
    const std::size_t at = result_offset(place->first, place->second);
    if (block_read::u8(bytes, at) == kNotPlayed) return std::nullopt;
    return YouthResult{block_read::u8(bytes, at), block_read::u8(bytes, at + 1), block_read::u8(bytes, at + 2),
                       block_read::u8(bytes, at + 3)};
}

// Four bytes per match: home 2, column 5 lies at 1160 + 192 + 20 = 1372 from the start of the
// record.
std::size_t result_offset(int home, int column) {
    return kResults + kResultRow * static_cast<std::size_t>(home) + 4 * static_cast<std::size_t>(column);
}

// Whether a row moves above the one before it; rows equal in all four keep their order.
bool ranks_above(const YouthLeagueRow& r, const YouthLeagueRow& before) {
    if (r.points != before.points) return r.points > before.points;
    const int dr = r.goals_for - r.goals_against;
    const int db = before.goals_for - before.goals_against;
    if (dr != db) return dr > db;
    if (r.goals_for != before.goals_for) return r.goals_for > before.goals_for;
    return r.played > before.played;
}

// The goals are seen from the row's own team, so the caller counts a match once per side with the
// goals swapped.
void count_match(YouthLeagueRow& row, int own, int other) {
    ++row.played;
    if (own > other) {
        ++row.wins;
        row.points = static_cast<std::uint16_t>(row.points + 3);
    } else if (own == other) {
        ++row.draws;
        ++row.points;
    } else {
        ++row.losses;
    }
    row.goals_for = static_cast<std::uint16_t>(row.goals_for + own);
    row.goals_against = static_cast<std::uint16_t>(row.goals_against + other);
}

// The scale is lowest in the middle: categories 0 to 6 give 2, 1, 0, 0, 1, 2, 3.
int category_points(std::uint8_t category) {
    if (category == 0) return 2;
    if (category == 1) return 1;
    if (category <= 3) return 0;
    return category - 3;
}

// The weight is a percent chance used by score_goal; 0 keeps the player off the scorer list
// altogether.
std::int32_t scorer_weight(std::uint8_t position) {
    if (position == 10) return 20;
    if (position >= 6 && position <= 9) return 12;
    if (position >= 2 && position <= 5) return 4;
    return 0;
}

// The scorer of a goal: the list is walked in order, each player getting one draw below 100;
// the first whose draw falls below his weight scores. He may be none.
void score_goal(World& world, const YouthStrength& side, GameRng& rng) {
    for (const auto& [id, weight] : side.scorers) {
        // With weights 20 and 12 the first player gets 20 % of the goals and the second 12 % of
        // the remaining 80 %, so 9.6 %. The order of the list therefore matters as well as the
        // weights.
        if (static_cast<std::int64_t>(rng.below(100)) >= weight) continue;
        Player& p = world.players[id];
        p.put_at<records::U8>(818, static_cast<std::uint8_t>(p.get_at<records::U8>(818, "youth_goal") + 1), "youth_goal");
        // The goal is also added to the last career entry in use. The cap keeps the offset inside
        // the table, and a player without entries gets only the count at 818.
        const int entries = std::min<int>(p.get_at<records::I16>(498, "youth_goal"), kCareerEntries);
        if (entries >= 1) {
            const std::int64_t at = kCareerEntrySize * (entries - 1) + 12;
            p.put_at<records::U16>(at, static_cast<std::uint16_t>(p.get_at<records::U16>(at, "youth_goal") + 1), "youth_goal");
        }
        return;
    }
}

// Turns the strengths into chances per thousand of a goal in each minute. Scorers are credited
// while the match runs, so a call changes the players even if its result is dropped.
YouthResult play_match(World& world, const YouthStrength& home, const YouthStrength& away, GameRng& rng) {
    std::int32_t hs = home.strength;
    std::int32_t as = away.strength;
    const std::int32_t sum = hs + as;
    if (sum > static_cast<std::int32_t>(kMatchStrengthSum)) {
        // Scales both sides down and roughly keeps their ratio: 350 against 300 gives d = 650 / 56
        // = 11, so 31 and 27, or about 2.8 and 2.4 goals in 90 minutes. A sum above 55 makes d at
        // least 1, so the division cannot be by zero.
        const std::int32_t d = sum / 56;
        hs /= d;
        as /= d;
    }
    YouthResult r;
    for (int minute = 1; minute <= kMinutes; ++minute) {
        // The order of draws is part of the outcome: home goal, its scorer, away goal, its scorer.
        // An added or moved draw shifts those that follow from the same generator.
        if (static_cast<std::int32_t>(rng.below(1000)) < hs) {
            ++r.home_goals;
            score_goal(world, home, rng);
        }
        if (static_cast<std::int32_t>(rng.below(1000)) < as) {
            ++r.away_goals;
            score_goal(world, away, rng);
        }
        if (minute == kHalfTime) {
            r.home_half_time = r.home_goals;
            r.away_half_time = r.away_goals;
        }
    }
    return r;
}

// The day kind of the country's league level on the day, when the calendar has it.
std::optional<std::uint32_t> day_kind(const CalendarTemplate& calendar, int country, int level, std::uint64_t day) {
    if (country < 0 || static_cast<std::size_t>(country) >= calendar.first_row.size()) return std::nullopt;
    // The levels of a country have consecutive calendar rows from its first row on.
    const std::size_t row = std::size_t{calendar.first_row[static_cast<std::size_t>(country)]} + static_cast<std::size_t>(level);
    if (row >= calendar.rows.size() || day >= calendar.rows[row].size()) return std::nullopt;
    return calendar.rows[row][day];
}

// Plays matchday q of one record (results stored, last matchday set). False when the record does
// not lie inside the block.
bool play_record(World& world, int country, int level, int age_class, int q, GameRng& rng) {
    const auto* seen = block_of(world, country);
    const std::size_t at = record_offset(level, age_class);
    if (seen == nullptr || !block_read::fits(Bytes(*seen), at, kRecordSize)) return false;
    // Matchdays above 46 have no pairing row. They still count as played, so the candidates move
    // on such a day too.
    if (q > kMatchdays) return true;

    // The results wait here until all matches are played, because the view below reads the shared
    // data, which may be copied when the block is taken for writing.
    std::vector<std::pair<int, YouthResult>> noted;
    {
        const YouthLeague league{Bytes(*seen).subspan(at, kRecordSize)};
        for (const auto& [h, a] : league.pairings(q - 1)) {
            // Indexes from 24 on have neither a club place nor a result row.
            if (h >= kTeams || a >= kTeams) continue;
            const YouthStrength home = youth_team_strength(world, country, age_class, league.club_at(h), kHomeBase);
            const YouthStrength away = youth_team_strength(world, country, age_class, league.club_at(a), kAwayBase);
            noted.emplace_back(h, play_match(world, home, away, rng));
        }
    }

    // Taken only after the first view is gone. Its presence and size were checked above, and
    // playing changes nothing but players.
    auto& block = *world.block(*block_name(world, country));
    le::put_u16(block.data() + at + 4, static_cast<std::uint16_t>(q));
    const YouthLeague league{Bytes(block).subspan(at, kRecordSize)};
    // A match of the repeated run is played from its own pairing row but stored by the row of the
    // first run, which is where `result` and `standings` look for it.
    const auto [row, offset] = mirror(league, q);
    for (const auto& [team, r] : noted) {
        const auto place = result_place(league, row, offset, team);
        if (!place) continue;
        std::uint8_t* e = block.data() + at + result_offset(place->first, place->second);
        e[0] = r.home_goals;
        e[1] = r.away_goals;
        e[2] = r.home_half_time;
        e[3] = r.away_half_time;
    }
    return true;
}

// Indexed by chance - 1; a lower rank is better. With chance 1 a draw of 0 to 9 takes one off the
// rank and 96 to 99 adds one; with chance 3 these are 0 to 6 and 92 to 99.
constexpr std::array<std::uint32_t, 3> kDropBelow = {10, 8, 7};
constexpr std::array<std::uint32_t, 3> kRiseAbove = {95, 93, 91};

// The candidates of the country's top level move their ranks; at most three of those who reach
// the top two ranks stay there, the others start again from rank 2.
void handle_candidates(World& world, int country, GameRng& rng) {
    auto* block = writable_block(world, country, kBlockSize);
    if (block == nullptr) return;
    std::uint8_t* b = block->data();
    for (int c = 0; c < kClasses; ++c) {
        std::vector<int> reached;
        for (int club = 0; club < kClubs; ++club) {
            const std::size_t e = entry_offset(club, c);
            if (b[e] != kCandidate) continue;
            b[e + 9] = 1;
            // Drawn for each candidate, even when the chance byte is outside 1 to 3: then the
            // limit stays 100, which no draw exceeds, and the draw moves nothing.
            const std::uint32_t r = rng.below(100);
            const std::uint8_t chance = b[e + 6];
            int rank = b[e + 3];
            std::uint32_t limit = 100;
            if (chance >= 1 && chance <= 3) {
                if (r < kDropBelow[chance - 1]) rank = std::max(rank - 1, 0);
                limit = kRiseAbove[chance - 1];
            }
            if (r > limit) rank = std::min(rank + 1, 4);
            if (rank <= 1) {
                reached.push_back(club);
                rank = 2;
            }
            b[e + 3] = static_cast<std::uint8_t>(rank);
        }
        if (reached.size() <= 3) continue;
        // The first three places of a random order name three different clubs; each gets rank 0 or
        // 1 with equal chance.
        const std::vector<std::uint32_t> order = cup_draw::random_order(static_cast<std::uint32_t>(reached.size()), rng);
        for (std::size_t k = 0; k < 3; ++k) {
            b[entry_offset(reached[order[k]], c) + 3] = static_cast<std::uint8_t>(rng.below(2));
        }
    }
}

}  // namespace

// YouthLeague ---------------------------------------------------------------------------------

int YouthLeague::team_count() const { return std::clamp<int>(block_read::i16(bytes, 2), 0, kTeams); }

// A negative number in the save counts as no matchday played.
int YouthLeague::last_matchday() const { return std::max<int>(block_read::i16(bytes, 4), 0); }

bool YouthLeague::repeats() const { return block_read::u16(bytes, 6) != 0; }

// An index out of range also gives 0, which is a club number too, so 0 alone does not show that a
// place is empty.
std::uint16_t YouthLeague::club_at(int index) const {
    return index >= 0 && index < kTeams ? block_read::u16(bytes, 8 + 2 * static_cast<std::size_t>(index)) : 0;
}

// A club's position here is the index that pairings and results use. Reordering the list during a
// season would hand results to other clubs.
std::vector<std::uint16_t> YouthLeague::clubs() const {
    std::vector<std::uint16_t> out;
    for (int i = 0; i < team_count(); ++i) out.push_back(club_at(i));
    return out;
}

std::vector<std::pair<std::uint8_t, std::uint8_t>> YouthLeague::pairings(int matchday_index) const {
    std::vector<std::pair<std::uint8_t, std::uint8_t>> out;
    if (matchday_index < 0 || matchday_index >= kMatchdays) return out;
    // The row is one further than the index: index 0 reads at 56 and index 45 at 1136, the last
    // row before the results.
    const std::size_t row = kPairings + kPairingRow * static_cast<std::size_t>(matchday_index + 1);
    for (int k = 0; k < team_count() / 2; ++k) {
        const std::uint8_t home = block_read::u8(bytes, row + 2 * static_cast<std::size_t>(k));
        const std::uint8_t away = block_read::u8(bytes, row + 2 * static_cast<std::size_t>(k) + 1);
        // A team never plays itself: such a pair is a slot the schedule left empty (zero bytes),
        // and taking it would play, count and show a match of one club against itself.
        if (home != away) out.emplace_back(home, away);
    }
    return out;
}

// The goals come as home and away, whichever side the team played on. None also for a team without
// a pair on that matchday.
std::optional<YouthResult> YouthLeague::result(int matchday, int team_index) const {
    if (matchday <= 0) return std::nullopt;
    const auto [row, offset] = mirror(*this, matchday);
    return result_at(bytes, result_place(*this, row, offset, team_index));
}

std::vector<YouthLeagueRow> YouthLeague::standings(TableMode mode) const {
    const int n = team_count();
    std::vector<YouthLeagueRow> rows(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) rows[static_cast<std::size_t>(i)].team = club_at(i);
    // Matchdays past the 46 rows have no pairs.
    const int last = std::min(last_matchday(), kMatchdays);
    for (int m = 1; m <= last; ++m) {
        // The same lookup as `result(m, h)`, with the result row's pairs read once per matchday.
        const auto [row, offset] = mirror(*this, m);
        const Pairs row_pairs = pairings(row - 1);
        for (const auto& [h, a] : pairings(m - 1)) {
            const auto r = result_at(bytes, result_place(row_pairs, offset, h));
            if (!r) continue;
            // A pair can name an index past the team count. It has no table row, but the other
            // side's match still counts.
            if (mode != TableMode::away && h < n) count_match(rows[h], r->home_goals, r->away_goals);
            if (mode != TableMode::home && a < n) count_match(rows[a], r->away_goals, r->home_goals);
        }
    }
    // Neighbours are swapped only when the lower one ranks strictly above, so complete ties stay
    // in list order and the loop comes to an end.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (std::size_t i = 1; i < rows.size(); ++i) {
            if (ranks_above(rows[i], rows[i - 1])) {
                std::swap(rows[i], rows[i - 1]);
                swapped = true;
            }
        }
    }
    return rows;
}

// Readers ------------------------------------------------------------------------------------

std::optional<YouthLeague> youth_league(const World& world, int country, int level, int age_class) {
    if (level < 0 || level >= kLevels || age_class < 0 || age_class >= kClasses) return std::nullopt;
    const auto* b = block_of(world, country);
    const std::size_t at = record_offset(level, age_class);
    if (b == nullptr || !block_read::fits(Bytes(*b), at, kRecordSize)) return std::nullopt;
    // This is a view into the world's block, not a copy: it must not outlive a change or
    // replacement of that block.
    return YouthLeague{Bytes(*b).subspan(at, kRecordSize)};
}

std::optional<YouthClubEntry> youth_club_entry(const World& world, int country, int club, int age_class) {
    const auto* b = block_of(world, country);
    if (b == nullptr || b->size() < kBlockSize || club < 0 || age_class < 0) return std::nullopt;
    // 1286 = 12 x 107 + 2 is club 107, class 2, the last place whose byte at + 9 still lies within
    // 108 entries.
    if (kClubEntrySize * static_cast<std::size_t>(club) + static_cast<std::size_t>(age_class) > 1286) return std::nullopt;
    const std::size_t e = entry_offset(club, age_class);
    return YouthClubEntry{(*b)[e + 9], (*b)[e], (*b)[e + 3]};
}

// Rates a club's team of one age class and lists who can score. A club without a team plays at the
// bare base strength, and its goals have no scorer.
YouthStrength youth_team_strength(const World& world, int country, int age_class, int club, std::int16_t base) {
    const auto team = club < 0 || country < 0 || country > 0xFFFF
                          ? std::nullopt
                          : youth::team_index(world, static_cast<std::uint16_t>(country), static_cast<std::uint16_t>(club));
    if (!team) return YouthStrength{base, {}};
    const Team& t = world.teams[*team];

    struct Scorer {
        std::uint16_t id;
        std::int32_t weight;
        std::uint8_t category;
    };
    std::vector<Scorer> scorers;
    std::int64_t points = 0;
    const auto squad = youth::youth_squad(world, static_cast<std::uint16_t>(country), static_cast<std::uint16_t>(club));
    for (std::uint16_t id : squad.ids) {
        if (id == 0 || id >= world.players.size() || youth::age_class(world, id) != age_class) continue;
        const Player& p = world.players[id];
        const std::uint8_t category = p.get_at<records::U8>(508, "youth_team_strength");
        // Added before the availability test: a player who still has days to wait strengthens the
        // team but cannot score.
        points += category_points(category);
        const std::int32_t weight = scorer_weight(p.get_at<records::U8>(509, "youth_team_strength"));
        const bool available = players::days_until(world.globals, p.get_at<records::U16>(442, "youth_team_strength"),
                                                   p.get_at<records::U16>(444, "youth_team_strength")) == 0;
        if (weight > 0 && available) scorers.push_back({id, weight, category});
    }
    // Decides who draws first in score_goal: higher weight, then higher category, then squad
    // order, which the stable sort keeps.
    std::stable_sort(scorers.begin(), scorers.end(), [](const Scorer& a, const Scorer& b) {
        return a.weight != b.weight ? a.weight > b.weight : a.category > b.category;
    });

    // Base 350 with 3 category points and 2500000 at 1024 gives 350 + 30 + 25 = 405.
    std::int64_t strength = base + 10 * points + t.get_at<records::I32>(1024, "youth_team_strength") / 100000;
    if ((t.get_at<records::U8>(2364, "youth_team_strength") & 0x02) != 0) strength += 5;
    YouthStrength out;
    out.strength = static_cast<std::int16_t>(static_cast<std::uint16_t>(strength));
    for (const Scorer& s : scorers) out.scorers.emplace_back(s.id, s.weight);
    return out;
}

// Steps -------------------------------------------------------------------------------------

void play_day(World& world, const CalendarTemplate& calendar, std::uint64_t day, GameRng& rng) {
    const int main = world.globals.main_country();
    if (main < 0) return;
    // The order of this list is the order of play and so of the random draws. The further
    // countries play only their top level, and a negative country number is an empty place.
    std::vector<std::pair<int, int>> leagues = {{main, 0}, {main, 1}, {main, 2}};
    const int further = std::clamp<int>(world.globals.extra_country_count(), 0, kMaxExtraCountries);
    const auto extra = world.globals.extra_countries();
    for (int k = 0; k < further; ++k) {
        if (extra[static_cast<std::size_t>(k)] >= 0) leagues.emplace_back(extra[static_cast<std::size_t>(k)], 0);
    }

    for (const auto& [country, level] : leagues) {
        const auto q = day_kind(calendar, country, level, day);
        if (!q || *q < 1 || *q > 59) continue;
        bool whole = true;
        for (int c = 0; c < kClasses && whole; ++c) {
            // A record that does not fit ends the day for this league and also keeps its
            // candidates from moving.
            whole = play_record(world, country, level, c, static_cast<int>(*q), rng);
        }
        // Called once per top-level matchday, not per class, since it walks the classes itself.
        if (whole && level == 0) handle_candidates(world, country, rng);
    }
}

// Starts a season: each result in all nine records becomes not played, then the clubs' level bytes
// are derived anew from the club lists.
void set_up(World& world, int country) {
    auto* block = writable_block(world, country, kBlockSize);
    if (block == nullptr) return;
    std::uint8_t* b = block->data();
    for (int level = 0; level < kLevels; ++level) {
        for (int c = 0; c < kClasses; ++c) {
            std::uint8_t* r = b + record_offset(level, c) + kResults;
            std::fill(r, r + kResultRow * kTeams, kNotPlayed);
        }
    }

    // In a country with one league level only the lists of level 0 are searched, whatever the
    // other records hold.
    const int levels = world.countries.league_levels(country) == 1 ? 1 : kLevels;
    std::array<std::array<std::vector<std::uint16_t>, kClasses>, kLevels> lists;
    for (int level = 0; level < levels; ++level) {
        for (int c = 0; c < kClasses; ++c) {
            lists[level][c] = YouthLeague{Bytes(*block).subspan(record_offset(level, c), kRecordSize)}.clubs();
        }
    }
    const int clubs = std::min<int>(std::max<int>(world.countries.club_count(country), 0), kClubs);
    for (int club = 0; club < clubs; ++club) {
        const auto team = youth::team_index(world, static_cast<std::uint16_t>(country), static_cast<std::uint16_t>(club));
        // A club without a team counts as willing to take part.
        const bool wants_in = !team || (world.teams[*team].get_at<records::U8>(2130, "set_up_youth_leagues") & 0x80) != 0;
        for (int c = 0; c < kClasses; ++c) {
            std::uint8_t level_byte = wants_in ? kCandidate : kNoPart;
            for (int level = 0; level < levels; ++level) {
                const auto& list = lists[level][c];
                // A place in a list outweighs the flag: a club listed at level 1 gets 1 even with
                // the flag clear. The search runs from the top, so the highest level wins.
                if (std::find(list.begin(), list.end(), club) != list.end()) {
                    level_byte = static_cast<std::uint8_t>(level);
                    break;
                }
            }
            b[entry_offset(club, c)] = level_byte;
        }
    }
}

// Builds the next club lists from the final tables: three clubs change places between neighbouring
// levels, and candidates enter the lowest one. Only the club numbers in the records change; the
// level bytes follow in set_up.
void close_season(World& world, int country) {
    auto* block = writable_block(world, country, kBlockSize);
    if (block == nullptr) return;
    // The number of levels that exchange clubs. With 1 the top level trades places directly with
    // the candidates.
    int moved = 1;
    if (country == world.globals.main_country()) {
        if (country == 14 || country == 16) moved = 3;
        else if (country == 20 || country == 28 || country == 63) moved = 2;
    }

    for (int c = 0; c < kClasses; ++c) {
        // The tables of all levels are read before a list of this class is written, because
        // standings takes its clubs from the very numbers replaced below.
        std::vector<std::vector<std::uint16_t>> finals;
        std::vector<int> counts;
        for (int level = 0; level < moved; ++level) {
            const auto league = youth_league(world, country, level, c);
            if (!league) return;
            std::vector<std::uint16_t> order;
            for (const YouthLeagueRow& row : league->standings(TableMode::all)) order.push_back(row.team);
            finals.push_back(std::move(order));
            counts.push_back(league->team_count());
        }

        std::vector<std::pair<int, int>> candidates;  // (rank, club)
        for (int club = 0; club < kClubs; ++club) {
            const std::size_t e = entry_offset(club, c);
            if ((*block)[e] == kCandidate) candidates.emplace_back((*block)[e + 3], club);
        }
        // Lower ranks enter first; equal ranks keep the order of club numbers.
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });

        std::vector<std::vector<std::uint16_t>> lists(static_cast<std::size_t>(moved));
        for (int l = 0; l < moved; ++l) {
            const auto& final_order = finals[static_cast<std::size_t>(l)];
            const std::size_t n = static_cast<std::size_t>(counts[static_cast<std::size_t>(l)]);
            auto& list = lists[static_cast<std::size_t>(l)];
            // Three up and three down need six teams. With five, the third-placed club would
            // belong to both groups, so small leagues keep their clubs.
            if (n <= 5) {
                list = final_order;
                continue;
            }
            if (l > 0) {
                const auto& above = finals[static_cast<std::size_t>(l - 1)];
                list.insert(list.end(), above.end() - static_cast<std::ptrdiff_t>(std::min<std::size_t>(3, above.size())),
                            above.end());
            }
            // Starting at 3 leaves out the clubs going up, ending at n - 3 those going down. With
            // two levels of 18 the upper list is 15 + 3 from below, the lower one 3 from above +
            // 12 + 3 candidates.
            for (std::size_t i = l > 0 ? 3 : 0; i < n - 3; ++i) list.push_back(final_order[i]);
            if (l + 1 < moved) {
                const auto& below = finals[static_cast<std::size_t>(l + 1)];
                list.insert(list.end(), below.begin(),
                            below.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(3, below.size())));
            } else {
                // With a single candidate a list of 18 stops at 16; the filling loop then takes
                // final places 17 and 18, so those clubs stay.
                for (std::size_t k = 0; k < candidates.size() && list.size() < n; ++k) {
                    list.push_back(static_cast<std::uint16_t>(candidates[k].second));
                }
            }
            while (list.size() < n) list.push_back(final_order[list.size()]);
        }

        // The new order gives clubs new team indexes, so the results still in the record no longer
        // match them until set_up clears them.
        for (int l = 0; l < moved; ++l) {
            const auto& list = lists[static_cast<std::size_t>(l)];
            const std::size_t at = record_offset(l, c) + 8;
            for (std::size_t i = 0; i < list.size() && i < static_cast<std::size_t>(kTeams); ++i) {
                le::put_u16(block->data() + at + 2 * i, list[i]);
            }
        }
    }
}

}  // namespace youth_league

void World::set_up_youth_leagues(std::uint8_t country) { youth_league::set_up(*this, country); }

void World::close_youth_league_season(std::uint8_t country) { youth_league::close_season(*this, country); }

}  // namespace qz
