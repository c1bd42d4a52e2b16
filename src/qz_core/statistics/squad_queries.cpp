/*
 * Builds the lists for one club's own pages from its squad, its league block and the Extra record
 * kept for it. The player lists start from the squad ids, one sorted by name and one in squad
 * order with marks matched to the club's fixtures. The match day and achievement lists read fixed
 * byte ranges of the Extra record; without one, the former shows zero chances and the latter is
 * empty. Nothing is kept between calls, so each result reflects the world at that moment.
 */
#include "qz_core/statistics/squad_queries.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "qz_core/statistics/extra_lists.hpp"
#include "qz_core/world/orders.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/lookups.hpp"

namespace qz::statistics {

std::vector<std::uint16_t> squad_player_rows(const World& world, const Team& club) {
    std::vector<std::uint16_t> ids = club.squad();
    std::vector<std::string> keys;
    keys.reserve(ids.size());
    // The names are looked up once, before sorting, and then move together with the ids. Each swap
    // below must exchange both lists, or names and players would no longer match.
    for (const std::uint16_t id : ids) keys.push_back(lookups::player_name(world, id).value_or(std::string()));
    // Exchange sort, kept as it is: with equal names its order is what players have always seen
    // (keys B, B, A give the third, second, first), which no stable sort reproduces.
    for (std::size_t i = 0; i + 1 < ids.size(); ++i) {
        for (std::size_t j = i + 1; j < ids.size(); ++j) {
            if (orders::compare_windows_1252(keys[j], keys[i]) < 0) {
                std::swap(keys[i], keys[j]);
                std::swap(ids[i], ids[j]);
            }
        }
    }
    return ids;
}

std::vector<MarksRow> player_rows_of_club(const World& world, const BaseData& base, const Team& club) {
    // The fixtures belong to the club and not to a player, so one list serves the whole squad. Its
    // index is also the index of the mark byte.
    const std::vector<league_blocks::SeasonFixture> fixtures = league_blocks::league_fixtures_of_team(world, base.calendar, club);
    std::vector<MarksRow> rows;
    for (const std::uint16_t id : club.squad()) {
        MarksRow row{.player = id};
        // An empty or unknown id still gets a row of zeros, so row numbers stay equal to squad
        // places.
        if (id != 0 && id < world.players.size()) {
            const auto marks = world.players[id].matchday_marks();
            for (std::size_t i = 0; i < fixtures.size() && i < marks.size(); ++i) {
                const std::uint8_t f = marks[i];
                const auto g = static_cast<std::uint16_t>((f >> 2) & 15);
                // Both conditions are needed. Byte 92 gives (92 >> 2) & 15 = 7 and counts, while
                // byte 28 gives the same 7 but is below 64 and is passed over.
                if (g == 0 || f < 64) continue;
                row.total = static_cast<std::uint16_t>(row.total + g);
                if (fixtures[i].home) {
                    row.home_sum = static_cast<std::uint16_t>(row.home_sum + g);
                    ++row.home_count;
                } else {
                    row.away_sum = static_cast<std::uint16_t>(row.away_sum + g);
                    ++row.away_count;
                }
            }
        }
        rows.push_back(row);
    }
    return rows;
}

namespace {

// The club's chances of each match day and the achievement bytes, at their stored offsets.
constexpr records::Field<records::U8s<46>> kSquadQueriesOwnChances{2200, "own_chances"};
// The two ranges of 46 bytes touch: the own chances end at 2246, where the opponents' begin.
constexpr records::Field<records::U8s<46>> kSquadQueriesOpponentChances{2246, "opponent_chances"};
constexpr records::Field<records::U8s<86>> kSquadQueriesAchievements{3432, "achievements"};

// One single achievement: where its value stands, how wide (1 or 2 bytes, the wide ones
// signed), the least value shown, its text and the bytes whose value it would only repeat.
struct SquadQueriesSingle {
    std::uint8_t at;
    std::uint8_t width;
    std::int32_t threshold;
    std::uint16_t text;
    std::array<std::int8_t, 2> not_equal_to;  // -1: none
};

// The list order is the order of the rows shown. Each byte named in the last column is one byte
// wide and has its own entry with a threshold no higher than the one that refers to it, so a value
// left out as a repeat is still shown once.
constexpr std::array<SquadQueriesSingle, 23> kSquadQueriesSingles = {{
    {0, 1, 3, 2929, {-1, -1}},    {1, 1, 3, 2930, {-1, -1}},   {2, 1, 3, 2931, {-1, -1}},
    {4, 1, 5, 2932, {0, -1}},     {3, 1, 5, 2933, {1, 2}},     {5, 1, 3, 2934, {-1, -1}},
    {6, 1, 3, 2935, {-1, -1}},    {7, 1, 25, 2936, {-1, -1}},  {8, 1, 3, 2937, {-1, -1}},
    {10, 2, 200, 2938, {-1, -1}}, {12, 2, 360, 2939, {-1, -1}}, {14, 2, 300, 2940, {-1, -1}},
    {16, 2, 180, 2941, {-1, -1}}, {18, 1, 11, 2942, {-1, -1}}, {19, 1, 5, 2943, {-1, -1}},
    {20, 1, 5, 2944, {19, -1}},   {21, 1, 5, 2945, {-1, -1}},  {22, 1, 5, 2946, {-1, -1}},
    {24, 2, 1500, 2947, {-1, -1}}, {34, 1, 4, 2948, {-1, -1}}, {35, 1, 5, 2949, {-1, -1}},
    {36, 1, 5, 2950, {-1, -1}},   {37, 1, 10, 2951, {-1, -1}},
}};

// Low byte first. There is no range check, so at + 1 must lie inside the span; the largest offset
// used here is 76, within the 86 bytes.
std::uint16_t squad_queries_u16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

}  // namespace

const Extra* manager_extra_record(const World& world, const Team& club) {
    // Manager k and Extra record k belong together by index alone, so the walk stops at the
    // shorter list.
    const std::size_t n = std::min(world.managers.size(), world.extras.size());
    for (std::size_t k = 0; k < n; ++k) {
        const Manager& manager = world.managers[k];
        if (manager.club_country() == club.country() && manager.club_number() == club.club_number()) return &world.extras[k];
    }
    return nullptr;
}

std::vector<MatchdayRow> team_round_rows(const World& world, const Team& club) {
    std::vector<MatchdayRow> rows;
    const std::optional<LeagueBlock> block = league_blocks::league_block(world, club.country(), club.league());
    if (!block) return rows;
    const Extra* extra = club_extra_record(world, club);
    // These stay zero when the club has no Extra record; the match days are listed all the same.
    std::array<std::uint8_t, 46> own{};
    std::array<std::uint8_t, 46> theirs{};
    if (extra != nullptr) {
        own = extra->get(kSquadQueriesOwnChances, "team_round_rows");
        theirs = extra->get(kSquadQueriesOpponentChances, "team_round_rows");
    }
    const int slot = club.league_slot();
    // A season of 24 clubs in two cycles has 92 match days: a forged count past them has no
    // fixture to show and must not cost a walk over thousands of days.
    constexpr int kSquadQueriesMostDays = 4 * kLeagueSlots - 4;
    const int days = std::min(block->matchday_count(), kSquadQueriesMostDays);
    for (int m = 1; m <= days; ++m) {
        const std::optional<TeamFixture> fixture = block->fixture_of_team(m, slot);
        // Leaving out unplayed days means that a row's position is not its match day, which is why
        // the number is stored in the row.
        if (!fixture || !fixture->played) continue;
        // The club is either side of its own fixture, so one comparison settles both the venue and
        // the opponent's slot.
        const bool home = fixture->home == slot;
        const int opponent_slot = home ? fixture->away : fixture->home;
        MatchdayRow row;
        row.match_day = m;
        row.opponent = static_cast<std::int16_t>(block->team_at(opponent_slot));
        // Chances are kept for 46 days; a longer season has none past them.
        const auto day = static_cast<std::size_t>(m - 1);
        row.own_chances = day < own.size() ? own[day] : 0;
        row.opponent_chances = day < theirs.size() ? theirs[day] : 0;
        // The goals keep the order home : away. For an away match that ended 1:3 the club itself
        // scored 3, so a reader needs the home flag to tell the sides apart.
        row.home_goals = fixture->home_goals;
        row.away_goals = fixture->away_goals;
        row.home = home;
        rows.push_back(row);
    }
    return rows;
}

std::vector<AchievementRow> club_detail_rows(const World& world, const Team& club) {
    std::vector<AchievementRow> rows;
    const Extra* extra = club_extra_record(world, club);
    if (extra == nullptr) return rows;
    const std::array<std::uint8_t, 86> e = extra->get(kSquadQueriesAchievements, "club_detail_rows");
    for (const SquadQueriesSingle& single : kSquadQueriesSingles) {
        // Wide values are signed, so a stored 0xFFFF reads as -1 and stays below its threshold
        // instead of showing as 65535.
        const std::int32_t value = single.width == 1 ? std::int32_t{e[single.at]}
                                                     : std::int32_t{static_cast<std::int16_t>(squad_queries_u16(e, single.at))};
        if (value < single.threshold) continue;
        bool repeats = false;
        for (const std::int8_t other : single.not_equal_to) {
            // The value is compared with the other byte itself. If bytes 0 and 4 both hold 6, only
            // the entry for byte 0 appears; with 6 and 7 both do.
            if (other >= 0 && value == e[static_cast<std::size_t>(other)]) repeats = true;
        }
        if (repeats) continue;
        rows.push_back({.kind = 0, .text = single.text, .value = value});
    }
    // Each pair starts at the given offset with a, then b two bytes on and the opponent four bytes
    // on: the second pair reads 52, 54 and 56.
    constexpr std::array<std::pair<std::size_t, std::uint16_t>, 4> kPairs = {{{42, 2952}, {52, 2953}, {62, 2954}, {72, 2955}}};
    for (const auto& [at, text] : kPairs) {
        const std::uint16_t a = squad_queries_u16(e, at);
        // A zero first value marks a pair that is not present, even if its other fields hold
        // something.
        if (a == 0) continue;
        rows.push_back({.kind = 1, .text = text, .opponent = squad_queries_u16(e, at + 4), .a = a,
                        .b = squad_queries_u16(e, at + 2)});
    }
    return rows;
}

}  // namespace qz::statistics
