// The half-week step and the honours lists it keeps: half-season leaders, champions, top scorers.
#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

#include "qz_core/players/development.hpp"
#include "qz_core/statistics/store.hpp"
#include "qz_core/statistics/table.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_files/le.hpp"

namespace qz::development {
namespace {

namespace honours_detail {

// 229376 is 7 x 32768, so the last week let through is 32767 and the highest half-week is 2 x
// 32767 + 1 = 65535.
constexpr std::uint64_t kLastDay = 229376;  // the half-week stays a 16-bit number below it
constexpr std::size_t kListEntries = 20;
constexpr std::size_t kListEntrySize = 12;
constexpr std::size_t kListSize = kListEntries * kListEntrySize;  // 240
// The stride from one team's title years to the next; the champions step touches the first 12
// bytes of it, a count and five years.
constexpr std::size_t kTitleYearsEntry = 128;
constexpr std::size_t kScorerEntrySize = 30;
constexpr std::size_t kScorerRecordSize = 10;
constexpr std::size_t kTopScorersSize = kListEntries * kScorerEntrySize;  // 600
constexpr std::size_t kBestScorers = 10;
constexpr std::size_t kSlotListEntries = 100;
constexpr std::size_t kSlotListEntrySize = 16;
constexpr std::size_t kSlotListSize = kSlotListEntries * kSlotListEntrySize;  // 1600
constexpr std::uint64_t kSlotListBase = 60;
constexpr std::size_t kPersonLimit = 1500;

// The half-week on which each calendar kind (0..4) ends its first half.
constexpr std::array<std::uint16_t, 5> kFirstHalfEnds{48, 54, 48, 56, 56};

// The name is built on the first call and lives until the program ends, so callers may hold the
// reference.
const std::string& store_name() {
    static const std::string name = single_block_name(statistics::kStatisticsAddress);
    return name;
}

// Keeps the low 16 bits, so a counter at 65535 becomes 0 when it is raised.
void put16(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t v) {
    le::put_u16(bytes.data() + at, static_cast<std::uint16_t>(v));
}
std::uint16_t get16(std::span<const std::uint8_t> bytes, std::size_t at) { return le::u16(bytes.data() + at); }

// Drops the oldest of `entries` entries of `size` bytes and gives the freed last entry.
std::span<std::uint8_t> shift_out_oldest(std::span<std::uint8_t> list, std::size_t size) {
    // The last entry still holds its old bytes after the move, so the caller has to overwrite the
    // whole returned span.
    std::memmove(list.data(), list.data() + size, list.size() - size);
    return list.subspan(list.size() - size);
}

// A country number as the honours read it: negative values count as country 0.
int country_of(std::int16_t value) { return std::max<int>(value, 0); }

// (country, statistics slot or calendar kind) of the main country and the first four further
// countries.
std::vector<std::pair<int, std::uint16_t>> country_pairs(const World& world, bool calendar_kinds) {
    const Globals& g = world.globals;
    std::vector<std::pair<int, std::uint16_t>> pairs;
    pairs.emplace_back(country_of(g.main_country()),
                       calendar_kinds ? g.get_at<records::U16>(42, "honours") : std::uint16_t{0});
    // The stored count is held to the size of the extras, because it drives both the index below
    // and the offsets from 52 on.
    const int further = std::clamp<int>(g.extra_country_count(), 0, kMaxExtraCountries);
    const auto extras = g.extra_countries();
    for (int i = 0; i < further; ++i) {
        const auto second = calendar_kinds ? g.get_at<records::U16>(52 + 2 * i, "honours")
                                           : static_cast<std::uint16_t>(statistics::kMainCountrySlots + i);
        pairs.emplace_back(country_of(extras[static_cast<std::size_t>(i)]), second);
    }
    return pairs;
}

// A scorer record: the name indexes (bytes 2..5 of the slot list entry), its byte 7, the goals
// and the season year.
void write_scorer(std::span<std::uint8_t> record, std::span<const std::uint8_t> entry, std::uint16_t goals,
                  std::uint16_t year) {
    std::memcpy(record.data(), entry.data() + 2, 4);
    put16(record, 4, entry[7]);
    put16(record, 6, goals);
    put16(record, 8, year);
}

// Books a title for the team that record_league_leader returned. `slot` counts within the country,
// and the country's first team index is added to reach the world's team list. The steps stand
// apart: a missing counter or years region skips that part alone, while a team index outside the
// list ends the work before the squad, coach and team marks.
void champion_effects(World& world, int country, std::uint16_t slot) {
    const std::uint8_t k = statistics::country_slot(world, country);
    // With country slot 2 and team slot 3 the counter lies 216 x 2 + 2 x 3 = 438 bytes past
    // kTitleCounters.
    const auto store = statistics::region(world, store_name(), kTitleCounters + 216ull * k + 2ull * slot, 2);
    if (!store.empty()) put16(store, 0, get16(store, 0) + 1u);

    const std::int32_t first = world.countries.get_at<records::I16>(952 + 2 * country, "record_champions");
    const std::int64_t team_index = std::int64_t{first} + slot;
    // The country's first index is signed, so the sum can be negative; it must be ruled out before
    // the unsigned conversion.
    if (team_index < 0) return;
    const auto e = static_cast<std::uint64_t>(team_index);
    const auto years = statistics::region(world, single_block_name(kTitleYearsAddress), kTitleYearsEntry * e, 12);
    if (!years.empty()) {
        const std::uint16_t year = world.globals.today()[2];
        const auto n = static_cast<std::int16_t>(get16(years, 0));
        // The count goes on past five while only five years are kept. With n = 3 the year goes to
        // byte 8; from n = 5 on, the four newer years move down over the oldest and the new one
        // takes byte 10.
        if (n >= 5) {
            std::memmove(years.data() + 2, years.data() + 4, 8);
            put16(years, 10, year);
        } else {
            put16(years, 2 + 2 * static_cast<std::size_t>(std::max<std::int16_t>(n, 0)), year);
        }
        put16(years, 0, static_cast<std::uint16_t>(n) + 1u);
    }

    if (e >= world.teams.size()) return;
    Team& team = world.teams[e];
    for (const std::uint16_t id : team.squad()) {
        // Id 0 marks an empty squad place, and an id past the player list has no record to update.
        if (id == 0 || id >= world.players.size()) continue;
        Player& p = world.players[id];
        p.put_at<records::U8>(633, static_cast<std::uint8_t>(p.get_at<records::U8>(633, "record_champions") + 1),
                              "record_champions");
    }
    team.put_at<records::U8>(2250, static_cast<std::uint8_t>(team.get_at<records::U8>(2250, "record_champions") + 0x80),
                             "record_champions");
    if (!team.managed_by_human()) {
        // The id at 126 takes precedence and the one at 124 is used when that is 0. It must pass
        // both the fixed limit and the size of the loaded list.
        const std::uint16_t second = team.get_at<records::U16>(126, "record_champions");
        const std::uint16_t coach = second != 0 ? second : team.get_at<records::U16>(124, "record_champions");
        if (coach >= 1 && coach < kPersonLimit && coach < world.persons.size()) {
            Person& person = world.persons[coach];
            person.put_at<records::U16>(28, static_cast<std::uint16_t>(person.get_at<records::U16>(28, "record_champions") + 1),
                                        "record_champions");
        }
    }
    const std::uint8_t marks = team.get_at<records::U8>(254, "record_champions");
    // The low two bits count up and stay at 3: 0 becomes 1, 2 becomes 3, 3 stays 3. The upper six
    // bits of the byte are kept.
    const int x = std::min(marks & 3, 2) + 1;
    team.put_at<records::U8>(254, static_cast<std::uint8_t>((marks & ~3) | x), "record_champions");
}

// Merges one season's slot list into a country's ten best records, which must already be in
// falling order of goals and stay so.
void best_season_scorers(std::span<std::uint8_t> best, std::span<const std::uint8_t> slot_list, std::uint16_t year) {
    for (std::size_t i = 0; i < kSlotListEntries; ++i) {
        const auto entry = slot_list.subspan(i * kSlotListEntrySize, kSlotListEntrySize);
        const std::uint16_t goals = entry[8];
        // An entry without goals ends the list, so scorers have to stand before the empty entries.
        if (goals == 0) break;
        const auto goals_of = [&](std::size_t r) { return get16(best, r * kScorerRecordSize + 6); };
        // Passing this test means the tenth record has no more goals than the newcomer, which is
        // what stops the search below at index 9 or earlier. A tie passes as well, and the
        // newcomer goes ahead of older records with the same goals.
        if (goals_of(kBestScorers - 1) > goals) continue;
        std::size_t at = 0;
        while (goals_of(at) > goals) ++at;
        // Moves the records from `at` on down one place and drops the tenth. For at = 7 two
        // records move; for at = 9 none do and the last is simply overwritten.
        std::memmove(best.data() + (at + 1) * kScorerRecordSize, best.data() + at * kScorerRecordSize,
                     (kBestScorers - 1 - at) * kScorerRecordSize);
        write_scorer(best.subspan(at * kScorerRecordSize, kScorerRecordSize), entry, goals, year);
    }
}

}  // namespace honours_detail

}  // namespace

// Acts on two days of the seven, remainders 0 and 4, and turns the day into a half-week number
// that selects the work. Day 196 is week 28, half-week 56; day 200 is half-week 57; day 322 is
// half-week 92, when the season's honours are written.
void half_week_step(World& world, std::uint64_t day, GameRng& rng, Head head) {
    using namespace honours_detail;
    if (day == 0 || day >= kLastDay) return;
    const std::uint64_t weekday = day % 7;
    if (weekday != 0 && weekday != 4) return;
    const auto h = static_cast<std::uint16_t>(2 * (day / 7) + (weekday == 4 ? 1 : 0));
    // Stored on both step days, including those on which no honours fall due.
    world.globals.put_at<records::U16>(74, h, "half_week_step");
    if (h == 92) {
        record_champions(world);
        record_top_scorers(world);
    } else if (h == 56) {
        // Half-week 56 also ends the first half for kinds 3 and 4, so the development step and the
        // leaders share it, development first.
        develop_players(world, true, rng, head);
        record_half_season_leaders(world, h);
    } else if (h >= 47 && h <= 55) {
        record_half_season_leaders(world, h);
    }
}

void record_half_season_leaders(World& world, std::uint16_t half_week) {
    using namespace honours_detail;
    for (const auto& [country, kind] : country_pairs(world, true)) {
        // The kind comes from stored data, so it is checked before it indexes the table. Half-week
        // 48 matches kinds 0 and 2, 54 matches kind 1, and 47 matches none.
        if (kind < kFirstHalfEnds.size() && kFirstHalfEnds[kind] == half_week) {
            record_league_leader(world, static_cast<std::uint16_t>(country), kHalfSeasonLeadersList);
        }
    }
}

// Appends the current leader of the country's first league to the list at `list_offset` and
// returns its team slot. An empty result means that nothing was written, which record_champions
// uses to leave out the title effects too.
std::optional<std::uint16_t> record_league_leader(World& world, std::uint16_t country, std::uint32_t list_offset) {
    using namespace honours_detail;
    // A damaged save may name a country past the country records: it has no league to read.
    if (country >= kCountryCount) return std::nullopt;
    const auto block = league_blocks::league_block(world, country, 0);
    if (!block) return std::nullopt;
    const std::vector<statistics::LeagueTableRow> rows =
        statistics::league_table(world, *block, statistics::kFullTable, true);
    // A team value with its top bit set is not accepted as a leader.
    if (rows.empty() || (rows.front().team & 0x8000u) != 0) return std::nullopt;
    const statistics::LeagueTableRow& top = rows.front();
    const std::uint8_t k = statistics::country_slot(world, country);
    // Each country slot has its own 240-byte list, so slot 2 starts 480 bytes past the offset.
    const auto list = statistics::region(world, store_name(), std::uint64_t{list_offset} + kListSize * k, kListSize);
    if (list.empty()) return std::nullopt;
    const auto last = shift_out_oldest(list, kListEntrySize);
    // The writes from here cover all 12 bytes of the entry, as the shift left the previous newest
    // entry in it.
    put16(last, 0, world.globals.season_year());
    last[2] = static_cast<std::uint8_t>(country);
    last[3] = 0;
    put16(last, 4, top.team);
    put16(last, 6, static_cast<std::uint32_t>(top.points));
    put16(last, 8, static_cast<std::uint32_t>(top.goals_for));
    put16(last, 10, static_cast<std::uint32_t>(top.goals_against));
    return top.team;
}

void record_champions(World& world) {
    using namespace honours_detail;
    for (const int country : world.globals.active_countries()) {
        const auto slot = record_league_leader(world, static_cast<std::uint16_t>(country), kChampionsList);
        if (slot) champion_effects(world, country, *slot);
    }
}

void record_top_scorers(World& world) {
    using namespace honours_detail;
    if (statistics::whole_block(world, store_name()).empty()) return;
    const std::uint16_t year = world.globals.season_year();
    for (const auto& [country, slot] : country_pairs(world, false)) {
        // Two numberings meet here: the season's scorers are found by statistics slot, the honours
        // lists by country slot k.
        const std::uint8_t k = statistics::country_slot(world, country);
        const auto slot_list = statistics::region(world, store_name(), kSlotListBase + kSlotListSize * slot, kSlotListSize);
        const auto top = statistics::region(world, store_name(), kTopScorersList + kTopScorersSize * k, kTopScorersSize);
        if (slot_list.empty() || top.empty()) continue;

        const auto last = shift_out_oldest(top, kScorerEntrySize);
        // Cleared first because fewer than three leading scorers leave the remaining records
        // unused, and these must read as zero.
        std::fill(last.begin(), last.end(), std::uint8_t{0});
        // The first entry's goals set the mark, which relies on the slot list being sorted. With
        // 23, 23, 23, 23, 21 the first three are recorded, all four leaders get their player
        // counter raised, and the fifth ends the loop.
        const std::uint8_t w = slot_list[8];
        for (std::size_t i = 0; i < 10; ++i) {
            const auto entry = slot_list.subspan(i * kSlotListEntrySize, kSlotListEntrySize);
            if (entry[8] != w) break;
            if (i < 3) write_scorer(last.subspan(i * kScorerRecordSize, kScorerRecordSize), entry, w, year);
            const std::uint16_t id = get16(entry, 0);
            if (id != 0 && id < world.players.size()) {
                Player& p = world.players[id];
                p.put_at<records::U8>(639, static_cast<std::uint8_t>(p.get_at<records::U8>(639, "record_top_scorers") + 1),
                                      "record_top_scorers");
            }
        }

        const auto best = statistics::region(world, store_name(), kBestSeasonScorers + kBestScorers * kScorerRecordSize * k,
                                             kBestScorers * kScorerRecordSize);
        // The all-time list is updated separately; when its region is missing the season's entry
        // above still stands.
        if (!best.empty()) best_season_scorers(best, slot_list, year);
    }
}

}  // namespace qz::development
