/*
 * Builds worlds whose statistics blocks hold values a test states, and reads such blocks back by
 * name and offset. A country is set up first, then its clubs are placed into leagues, since the
 * set-up resets the level byte that placing writes; the world builder follows that order and then
 * adds zeroed statistics blocks. The put functions write single entries into a block's bytes at
 * fixed offsets, and the block readers stop with a fatal error on a missing block or an offset
 * past its end.
 */
#include "support/stats_store.hpp"

#include <fmt/format.h>

#include "qz_core/statistics/country_lists.hpp"
#include "qz_core/statistics/global_lists.hpp"
#include "qz_core/statistics/match_lists.hpp"
#include "qz_core/statistics/page_queries.hpp"
#include "qz_core/statistics/season_history.hpp"
#include "qz_core/statistics/season_start.hpp"
#include "qz_core/statistics/store.hpp"
#include "qz_files/fatal.hpp"
#include "qz_files/le.hpp"

namespace qz::testkit {

std::string statistics_block_name() { return single_block_name(statistics::kStatisticsAddress); }

std::vector<std::uint8_t> statistics_block() { return std::vector<std::uint8_t>(statistics::kStatisticsSize); }

// Writes the country's row in the parallel per-country arrays, enters it as the main or a further
// country, and numbers its clubs from 0. Club k is team first_team + k, so the team ranges of two
// countries must not overlap. Each club starts with 10 in byte 270, which stays until place gives
// it a level.
void StatsCountry::set_up(WorldBuilder& b) const {
    const auto c = static_cast<std::size_t>(country);
    put_i16(b.countries, 718 + 2 * c, static_cast<std::int16_t>(clubs));
    put_i16(b.countries, 952 + 2 * c, static_cast<std::int16_t>(first_team));
    put_u16(b.countries, 1186 + 2 * c, static_cast<std::uint16_t>(block_base));
    put_i16(b.countries, 1420 + 2 * c, static_cast<std::int16_t>(levels));
    put_u8(b.countries, 351 + c, static_cast<std::uint8_t>(slot));
    put_u8(b.countries, 1654 + c, 1);
    if (main) {
        put_i16(b.globals, 40, static_cast<std::int16_t>(country));
    } else {
        // Further countries take the next free of four places, in the order of the set_up calls.
        // With two already entered, the new one goes to offset 48 and the count becomes 3. Setting
        // up the same further country twice would take two places.
        const auto n = static_cast<std::size_t>(b.globals.extra_country_count());
        if (n >= 4) fatal("StatsCountry: a fifth further country");
        put_i16(b.globals, 44 + 2 * n, static_cast<std::int16_t>(country));
        put_i16(b.globals, 38, static_cast<std::int16_t>(n + 1));
    }
    for (int k = 0; k < clubs; ++k) {
        Team& t = team(b, k);
        put_u8(t, 269, static_cast<std::uint8_t>(country));
        put_u8(t, 265, static_cast<std::uint8_t>(k));
        put_u8(t, 270, 10);
    }
}

Team& StatsCountry::team(WorldBuilder& b, int club) const {
    return b.teams.at(static_cast<std::size_t>(first_team + club));
}

// The position in the list becomes the club's slot in the league, so the list must have the same
// order as the league block's clubs. The numbers are the country's own club numbers, not team
// indices. Call it after set_up.
void StatsCountry::place(WorldBuilder& b, int level, std::span<const std::uint16_t> clubs_of_slots) const {
    for (std::size_t i = 0; i < clubs_of_slots.size(); ++i) {
        Team& t = team(b, clubs_of_slots[i]);
        put_u8(t, 270, static_cast<std::uint8_t>(level));
        put_u8(t, 271, static_cast<std::uint8_t>(i));
    }
}

// Overwrites the rule fields in a finished league block and leaves its clubs and results alone.
// Byte 60 is replaced as a whole, so other bits in it are lost.
void league_rules(LeagueBlockBuilder& league, int country, int home_win, int away_win, bool extra_point,
                  bool goals_for_first) {
    auto& bytes = league.bytes;
    le::put_u16(&bytes[52], static_cast<std::uint16_t>(country));
    le::put_u16(&bytes[56], static_cast<std::uint16_t>(home_win));
    le::put_u16(&bytes[58], static_cast<std::uint16_t>(away_win));
    bytes[60] = extra_point ? 0x80 : 0;
    le::put_u16(&bytes[68], goals_for_first ? 1 : 0);
}

// Makes two leagues in the main country and one in the further country, each with `played` passed
// on to its fixtures. The main country therefore needs room for twice clubs_per_league clubs, and
// the player table for three times clubs_per_league * squad_size players after index 0.
WorldBuilder statistics_world_builder(int played, int clubs_per_league, int squad_size) {
    WorldBuilder b;
    kStatsMain.set_up(b);
    kStatsFurther.set_up(b);
    put_u16(b.globals, 64, 4);
    put_u16(b.globals, 66, 2004);
    put_u16(b.globals, 68, 2000);
    // Runs on across the leagues, so no player is in two squads. With 18 clubs of 20 players, the
    // first league uses players 1 to 360 and the second starts at 361.
    std::uint16_t next_player = 1;
    auto league = [&](const StatsCountry& c, int level, int first_club) {
        std::vector<std::uint16_t> clubs;
        for (int i = 0; i < clubs_per_league; ++i) clubs.push_back(static_cast<std::uint16_t>(first_club + i));
        c.place(b, level, clubs);
        LeagueBlockBuilder l("Liga", clubs);
        l.round_robin().play_through(played, static_cast<std::uint64_t>(c.country * 10 + level));
        league_rules(l, c.country, 3, 3);
        b.blocks.push_back({c.league_name(level), l.bytes});
        for (const std::uint16_t club : clubs) {
            std::vector<std::uint16_t> squad;
            for (int k = 0; k < squad_size; ++k) {
                Player& p = b.players.at(next_player);
                // The values follow from the player's number, so that each build gives the same
                // world: 30 to 89 at 508, 1 to 10 at 509, 0 to 2 at 498 and 0 to 8 at 545. Player
                // 9 gets 30 + 63 % 60 = 33, then 10, 0 and 0.
                put_u8(p, 508, static_cast<std::uint8_t>(30 + (next_player * 7) % 60));
                put_u8(p, 509, static_cast<std::uint8_t>(1 + next_player % 10));
                put_i16(p, 498, static_cast<std::int16_t>(next_player % 3));
                put_u8(p, 545, static_cast<std::uint8_t>(next_player % 9));
                squad.push_back(next_player++);
            }
            c.team(b, club).set_squad(squad);
        }
    };
    league(kStatsMain, 0, 0);
    // Starts after the first league's clubs, so that no club is placed on two levels.
    league(kStatsMain, 1, clubs_per_league);
    league(kStatsFurther, 0, 0);
    b.blocks.push_back({statistics_block_name(), statistics_block()});
    b.blocks.push_back({single_block_name(statistics::kHistoryAddress), std::vector<std::uint8_t>(250628)});
    b.blocks.push_back({single_block_name(statistics::kAttendanceAddress), std::vector<std::uint8_t>(1920)});
    b.blocks.push_back({single_block_name(statistics::kBestSquadAddress), std::vector<std::uint8_t>(200)});
    b.blocks.push_back({single_block_name(statistics::kSeasonDayAddress), std::vector<std::uint8_t>(2 + 100 * kTeamCount)});
    for (std::size_t k = 0; k < 2; ++k) {
        b.blocks.push_back({group_block_name(statistics::kFiveYearAddress, k), std::vector<std::uint8_t>(2160)});
        b.blocks.push_back({group_block_name(statistics::kTwentyYearAddress, k), std::vector<std::uint8_t>(8640)});
        b.blocks.push_back({group_block_name(statistics::kAdditionalClubsAddress, k), std::vector<std::uint8_t>(600)});
    }
    b.blocks.push_back({group_block_name(statistics::kManagerSeasonsAddress, 0), std::vector<std::uint8_t>(8248)});
    return b;
}

// Has to be kept in step with the blocks statistics_world_builder adds; the ones from
// add_list_blocks are not among them.
std::vector<std::string> statistics_world_blocks() {
    return {kStatsMain.league_name(0),
            kStatsMain.league_name(1),
            kStatsFurther.league_name(0),
            statistics_block_name(),
            single_block_name(statistics::kHistoryAddress),
            single_block_name(statistics::kAttendanceAddress),
            single_block_name(statistics::kBestSquadAddress),
            single_block_name(statistics::kSeasonDayAddress),
            group_block_name(statistics::kFiveYearAddress, 0),
            group_block_name(statistics::kTwentyYearAddress, 0),
            group_block_name(statistics::kAdditionalClubsAddress, 0),
            group_block_name(statistics::kFiveYearAddress, 1),
            group_block_name(statistics::kTwentyYearAddress, 1),
            group_block_name(statistics::kAdditionalClubsAddress, 1),
            group_block_name(statistics::kManagerSeasonsAddress, 0)};
}

// The order matters: the histories, the archive and the all-time table are handled while the
// finished season is still in the world, and the two resets come last.
void statistics_season_change(World& world, GameRng& rng) {
    statistics::roll_yearly_histories(world);
    statistics::archive_season(world);
    statistics::add_season_to_alltime(world);
    statistics::roll_country_coefficients(world);
    statistics::reset_team_block(world);
    statistics::reset_season(world, rng);
}

// A slot holds 100 entries of 16 bytes after a head of 60. Slot 1, entry 2 is at 60 + 1600 + 32 =
// 1692. Nothing checks `i`: entry 100 of a slot is entry 0 of the next.
std::size_t scorer_offset(int slot, int i) {
    return 60 + 1600 * static_cast<std::size_t>(slot) + 16 * static_cast<std::size_t>(i);
}

ScorerEntry scorer_at(std::span<const std::uint8_t> s, int slot, int i) {
    const std::size_t at = scorer_offset(slot, i);
    return {le::u16(&s[at]), le::u16(&s[at + 2]), le::u16(&s[at + 4]), s[at + 7], s[at + 8]};
}

// Byte 6 and bytes 9 to 15 of the entry keep what they held.
void put_scorer(std::span<std::uint8_t> s, int slot, int i, const ScorerEntry& e) {
    const std::size_t at = scorer_offset(slot, i);
    le::put_u16(&s[at], e.player);
    le::put_u16(&s[at + 2], e.first_name);
    le::put_u16(&s[at + 4], e.surname);
    s[at + 7] = e.club;
    s[at + 8] = e.goals;
}

// Adds zeroed blocks that statistics_world_builder leaves out. The last group gets blocks for
// slots 0, 1 and 6 alone.
void add_list_blocks(WorldBuilder& b, std::size_t club_pages) {
    b.blocks.push_back({single_block_name(0xa3b640), std::vector<std::uint8_t>(1200 * club_pages)});
    for (std::size_t k = 0; k < 2; ++k) b.blocks.push_back({group_block_name(0xaf7450, k), std::vector<std::uint8_t>(840)});
    for (const std::size_t slot : {0, 1, 6}) {
        b.blocks.push_back({group_block_name(0xb0affc, slot), std::vector<std::uint8_t>(140)});
    }
}

// Writes in place from `at`, which must leave at least 12 bytes. Byte 3 is not touched, and
// negative numbers are stored as their 16-bit pattern.
void put_season_club(std::span<std::uint8_t> bytes, std::size_t at, const SeasonClubFields& e) {
    std::uint8_t* p = &bytes[at];
    le::put_u16(p, static_cast<std::uint16_t>(e.season));
    p[2] = e.country;
    le::put_u16(p + 4, static_cast<std::uint16_t>(e.club));
    le::put_u16(p + 6, static_cast<std::uint16_t>(e.value));
    le::put_u16(p + 8, static_cast<std::uint16_t>(e.goals_for));
    le::put_u16(p + 10, static_cast<std::uint16_t>(e.goals_against));
}

void put_season_scorer(std::span<std::uint8_t> bytes, std::size_t at, std::uint16_t first_name, std::uint16_t surname,
                       std::int16_t club, std::int16_t goals, std::int16_t season) {
    std::uint8_t* p = &bytes[at];
    le::put_u16(p, first_name);
    le::put_u16(p + 2, surname);
    le::put_u16(p + 4, static_cast<std::uint16_t>(club));
    le::put_u16(p + 6, static_cast<std::uint16_t>(goals));
    le::put_u16(p + 8, static_cast<std::uint16_t>(season));
}

// Bytes 3, 7, 12 and 13 are left as they were, so an entry written over an older one keeps them.
void put_match_entry(std::span<std::uint8_t> bytes, std::size_t at, const MatchFields& e) {
    std::uint8_t* p = &bytes[at];
    le::put_u16(p, e.season);
    p[2] = e.first_country;
    le::put_u16(p + 4, e.first_club);
    p[6] = e.second_country;
    le::put_u16(p + 8, e.second_club);
    p[10] = e.first_goals;
    p[11] = e.second_goals;
    p[14] = e.flags;
}

// Here `bytes` is the whole block, not the list: entry 2 starts at 64560 + 56 = 64616.
void put_transfer(std::span<std::uint8_t> bytes, std::size_t i, std::uint16_t first_name, std::uint16_t surname,
                  std::uint32_t fee, std::uint8_t position, std::uint8_t value) {
    std::uint8_t* p = &bytes[64560 + 28 * i];
    le::put_u16(p + 2, first_name);
    le::put_u16(p + 4, surname);
    le::put_u32(p + 12, fee);
    p[24] = position;
    p[25] = value;
}

// The size is exact: 114 bytes of head and lists, then 24 rows of 24 four-byte result cells, 114 +
// 2304 = 2418. List elements past the 24th are ignored.
std::vector<std::uint8_t> HistorySeason::bytes() const {
    std::vector<std::uint8_t> e(2418);
    le::put_u16(&e[0], static_cast<std::uint16_t>(country));
    le::put_u16(&e[2], static_cast<std::uint16_t>(teams));
    e[4] = split ? 1 : 0;
    le::put_u16(&e[6], points_home);
    le::put_u16(&e[16], rule);
    for (std::size_t i = 0; i < clubs.size() && i < 24; ++i) e[18 + i] = clubs[i];
    for (std::size_t i = 0; i < flags.size() && i < 24; ++i) e[42 + i] = flags[i];
    for (std::size_t i = 0; i < markers.size() && i < 24; ++i) le::put_u16(&e[66 + 2 * i], static_cast<std::uint16_t>(markers[i]));
    // Marks each cell with 255 in its first byte, so that a cell put_result never wrote differs
    // from a 0:0.
    for (std::size_t j = 0; j < 24; ++j) {
        for (std::size_t c = 0; c < 24; ++c) e[114 + 96 * j + 4 * c] = 255;
    }
    return e;
}

// Home 2, column 5 is at 114 + 192 + 20 = 326. `column` must stay below 24, because column 24 of
// one row is column 0 of the next; at() only catches offsets past the entry's end.
void HistorySeason::put_result(std::vector<std::uint8_t>& entry, std::size_t home, std::size_t column, std::uint8_t h,
                               std::uint8_t a) {
    const std::size_t at = 114 + 96 * home + 4 * column;
    entry.at(at) = h;
    entry.at(at + 1) = a;
}

// Ten seasons of 2418 bytes make up a slot's 24180. Slot 1, season 2 starts at 8828 + 24180 + 4836
// = 37844.
std::size_t history_season_offset(int slot, int season) {
    return 8828 + 24180 * static_cast<std::size_t>(slot) + 2418 * static_cast<std::size_t>(season);
}

// The span views the world's own bytes, so it must not outlive the block or a change of its size.
std::span<const std::uint8_t> block_of(const World& w, const std::string& name) {
    const auto* b = w.block(name);
    if (b == nullptr) fatal(fmt::format("stats_store: no block {}", name));
    return *b;
}

namespace {
// A read may end exactly at the block's end: in 840 bytes, four bytes at 836 pass and four at 838
// are fatal.
std::span<const std::uint8_t> field(const World& w, const std::string& name, std::size_t at, std::size_t width) {
    const auto b = block_of(w, name);
    if (at + width > b.size()) fatal(fmt::format("stats_store: {} + {} past the {} bytes of {}", at, width, b.size(), name));
    return b.subspan(at, width);
}
}  // namespace

std::uint8_t block_u8(const World& w, const std::string& name, std::size_t at) { return field(w, name, at, 1)[0]; }
std::uint16_t block_u16(const World& w, const std::string& name, std::size_t at) {
    return le::u16(field(w, name, at, 2).data());
}
std::int16_t block_i16(const World& w, const std::string& name, std::size_t at) {
    return static_cast<std::int16_t>(block_u16(w, name, at));
}
std::int32_t block_i32(const World& w, const std::string& name, std::size_t at) {
    return le::i32(field(w, name, at, 4).data());
}

// Runs the list queries over one world and adds up their row counts. The sum shows a change in the
// number of rows, not in their contents, and a row more in one list can cancel a row less in
// another.
std::size_t store_list_rows(const World& w) {
    std::size_t rows = 0;
    for (const std::uint16_t country : {3, 7, 65535}) {
        rows += statistics::country_list_63560(w, country).size() + statistics::country_list_62160(w, country).size() +
                statistics::country_list_50360(w, country).size() + statistics::country_block_af7450(w, country).size() +
                statistics::country_lists_51960(w, country).rows.size() + statistics::country_list_49860(w, country).size() +
                statistics::country_list_57560(w, country).size() + statistics::country_list_51960(w, country).size() +
                statistics::country_list_54360(w, country).size();
    }
    for (std::uint32_t list = 0; list < 4; ++list) rows += statistics::global_list(w, list).size();
    rows += statistics::global_list_64560(w).size() + statistics::past_seasons_list(w).size();
    rows += statistics::history_page(w, true, ~0ull).size() + statistics::last_three_seasons(w, true).size();
    rows += statistics::slot_ten_entries(w, 3, 0).size();
    return rows;
}

}  // namespace qz::testkit
