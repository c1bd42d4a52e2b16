/*
 * Carries the season's results into the long-term records of the world, changing its blocks,
 * teams, players and globals in place. The yearly step shifts the per-club histories, writes the
 * newest place and feeds the player histories and the best-squad list. The archive step saves team
 * figures and a record of each archived league, the all-time step adds the league tables to
 * running totals, and the coefficient step shifts and re-sorts the country rows. None of them
 * notes that it has run, so a second call for the same season would shift or add once more.
 */
#include "qz_core/statistics/season_history.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "qz_core/statistics/store.hpp"
#include "qz_core/statistics/table.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_core/world/league_blocks.hpp"

namespace qz::statistics {

namespace rd = block_read;

namespace {

// Both yearly blocks hold 108 club entries of 4-byte records: 5 records (20 bytes) per club here
// and 20 records (80 bytes) in the larger block.
constexpr std::size_t kFiveYearSize = 2160;
constexpr std::size_t kTwentyYearSize = 8640;
constexpr std::size_t kBestSquadSize = 200;
constexpr std::size_t kHistoryStart = 8828;
// Ten season records of 2418 bytes, the oldest first.
constexpr std::size_t kHistorySlotSize = 24180;
constexpr std::size_t kSeasonRecordSize = 2418;
constexpr int kArchivedTeams = 268;
constexpr int kCoefficientRows = 37;
constexpr std::int64_t kCoefficientsAt = 1568;
constexpr std::int64_t kCoefficientRowSize = 36;

void put_i16(std::span<std::uint8_t> b, std::size_t at, std::int16_t v) {
    le::put_u16(b.data() + at, static_cast<std::uint16_t>(v));
}

// Moves every entry's records one place toward the start; the newest keeps its value.
void shift_yearly_records(std::span<std::uint8_t> block, std::size_t entry_size) {
    for (std::size_t c = 0; c < kClubsPerCountry; ++c) {
        std::uint8_t* e = block.data() + c * entry_size;
        // Source and target overlap, hence memmove. With 20-byte entries, bytes 4 to 19 move to 0
        // to 15, and bytes 16 to 19 stay until the caller writes the new record over them.
        std::memmove(e, e + 4, entry_size - 4);
    }
}

// A season history byte for a player who played: 0x80 and his five season values (at most 63),
// in the first free of his twenty bytes, or in the last after the others move up.
void add_player_history(Player& p) {
    int sum = 0;
    for (int at = 545; at <= 549; ++at) sum += p.get_at<records::U8>(at, "season history");
    // The top bit keeps a season with a sum of 0 from looking like a free byte, since the search
    // below takes the first zero. Values 10, 5, 0, 0 and 2 add up to 17 and are stored as 0x91.
    const auto value = static_cast<std::uint8_t>(0x80 | std::min(sum, 63));
    for (int at = 649; at <= 668; ++at) {
        if (p.get_at<records::U8>(at, "season history") == 0) {
            p.put_at<records::U8>(at, value, "season history");
            return;
        }
    }
    // With all twenty bytes used, the oldest at 649 drops out. Going upward reads each byte before
    // it is overwritten.
    for (int at = 649; at < 668; ++at) {
        p.put_at<records::U8>(at, p.get_at<records::U8>(at + 1, "season history"), "season history");
    }
    p.put_at<records::U8>(668, value, "season history");
}

// Keeps the highest squad sum of each season in a list of 20 ten-byte entries: year at 0, country
// at 2, club at 4, sum at 6 and squad size at 8. Clubs are offered one after another, and the
// entry holds the best so far.
void offer_best_squad(World& world, int country, int club, std::int16_t sum, std::uint16_t squad_size) {
    auto list = region(world, single_block_name(kBestSquadAddress), 0, kBestSquadSize);
    if (list.empty()) return;
    const std::uint16_t year = world.globals.season_year();
    // The entry index is the distance from the base year, taken as a signed 16-bit number. With a
    // base of 2000, the year 2005 uses entry 5 at byte 50; a year before the base is not recorded.
    int y = static_cast<std::int16_t>(static_cast<std::uint16_t>(year - world.globals.achievements_value()));
    if (y > 19) {
        // Past the twentieth season the last entry serves the current year. The first offer of a
        // new year drops the oldest entry and clears the last sum, so that the old best cannot
        // block it. It then stores the year, which stops later offers from shifting again; this
        // relies on the caller offering sums above 0 alone.
        if (le::u16(list.data() + 190) != year) {
            std::memmove(list.data(), list.data() + 10, 190);
            put_i16(list, 196, 0);
        }
        y = 19;
    }
    if (y < 0) return;
    const std::size_t at = 10 * static_cast<std::size_t>(y);
    // An equal sum does not replace the entry, so the club offered first keeps it.
    if (le::i16(list.data() + at + 6) >= sum) return;
    le::put_u16(list.data() + at, year);
    list[at + 2] = static_cast<std::uint8_t>(country);
    le::put_u16(list.data() + at + 4, static_cast<std::uint16_t>(club));
    put_i16(list, at + 6, sum);
    le::put_u16(list.data() + at + 8, squad_size);
}

// The leagues the season archive keeps: every level of the main country, then the top league of
// each further country.
std::vector<std::pair<int, int>> archived_leagues(const World& world) {
    std::vector<std::pair<int, int>> out;
    const Globals& g = world.globals;
    const int main = g.main_country();
    if (main >= 0 && main < kCountryCount) {
        const int levels = world.countries.league_levels(main);
        // Levels are later narrowed to 8 bits, so the limit of 256 keeps a level from wrapping
        // round to 0.
        for (int level = 0; level < levels && level < 256; ++level) out.emplace_back(main, level);
    }
    const int further = std::clamp<int>(g.extra_country_count(), 0, kMaxExtraCountries);
    for (int i = 0; i < further; ++i) {
        const int c = g.extra_countries()[static_cast<std::size_t>(i)];
        if (c >= 0) out.emplace_back(c, 0);
    }
    return out;
}

// Fills one 2418-byte season record: nine words from the league header, 24 club bytes at 18, 24
// status bytes at 42, then two ranges copied from the league at 66 and 114. Clubs and status share
// their slot index, and unused slots are set to 0.
void write_season_record(std::span<std::uint8_t> rec, std::span<const std::uint8_t> league,
                         std::span<const std::int16_t> clubs, std::span<const std::uint8_t> status) {
    constexpr std::array<std::pair<std::size_t, std::uint64_t>, 9> kWords{{
        {0, 52}, {2, 48}, {4, 74}, {6, 56}, {8, 58}, {10, 78}, {12, 80}, {14, 50}, {16, 68}}};
    for (const auto& [to, from] : kWords) le::put_u16(rec.data() + to, rd::u16(league, from));
    for (std::size_t i = 0; i < 24; ++i) {
        rec[18 + i] = i < clubs.size() ? static_cast<std::uint8_t>(clubs[i]) : 0;
        rec[42 + i] = i < status.size() ? status[i] : 0;
    }
    // Each range is copied when the league block holds all of it; otherwise that part of the
    // record keeps its bytes.
    if (rd::fits(league, 6712, 48)) std::memcpy(rec.data() + 66, league.data() + 6712, 48);
    if (rd::fits(league, 3658, 2304)) std::memcpy(rec.data() + 114, league.data() + 3658, 2304);
}

}  // namespace

// Gives one byte per club in the order passed in. A negative number or a club without a team
// yields 0 instead of being skipped, because the season record pairs status and club by position.
std::vector<std::uint8_t> team_status_bytes(const World& world, int country, std::span<const std::int16_t> clubs) {
    std::vector<std::uint8_t> out;
    out.reserve(clubs.size());
    for (const std::int16_t club : clubs) {
        const Team* t = club >= 0 ? club_team(world, country, club) : nullptr;
        out.push_back(t != nullptr ? t->get_at<records::U8>(266, "team_status_bytes") : 0);
    }
    return out;
}

void roll_yearly_histories(World& world) {
    for (const int country : world.globals.active_countries()) {
        if (country >= kCountryCount) continue;
        const std::uint8_t k = country_slot(world, country);
        const auto five = region(world, group_block_name(kFiveYearAddress, k), 0, kFiveYearSize);
        const auto twenty = region(world, group_block_name(kTwentyYearAddress, k), 0, kTwentyYearSize);
        // The shift must come before the club loop, which overwrites the last record of each
        // entry; done afterwards, it would move the new values one place back and leave them there
        // twice.
        if (!five.empty()) shift_yearly_records(five, 20);
        if (!twenty.empty()) shift_yearly_records(twenty, 80);

        const int count = world.countries.club_count(country);
        for (int c = 0; c < count; ++c) {
            Team* team = club_team(world, country, c);
            if (team == nullptr) continue;
            const std::uint8_t level = team->get_at<records::U8>(270, "yearly histories");
            const std::uint8_t place = team->get_at<records::U8>(274, "yearly histories");
            std::uint16_t sum = 0;
            for (const std::uint16_t id : team->squad()) {
                // Squad places with id 0 or an id past the player table add nothing to the sum.
                if (id == 0 || id >= world.players.size()) continue;
                // Read through the world's const side: taking a player for writing unshares his
                // block from the last save, which only a written history byte needs.
                const Player& p = std::as_const(world).players[id];
                sum = static_cast<std::uint16_t>(sum + p.get_at<records::U8>(508, "yearly histories"));
                if (p.get_at<records::I16>(498, "yearly histories") > 0) add_player_history(world.players[id]);
            }
            const auto squad_sum = static_cast<std::int16_t>(sum);
            if (c < kClubsPerCountry && !five.empty()) {
                // The newest of five records starts 16 bytes into the entry, so club 3 writes at
                // 76: level, a zero byte, then the squad sum.
                const std::size_t at = 20 * static_cast<std::size_t>(c) + 16;
                five[at] = level;
                five[at + 1] = 0;
                put_i16(five, at + 2, squad_sum);
            }
            if (squad_sum > 0) {
                const auto size = std::min<std::uint16_t>(team->get(Team::squad_count, "yearly histories"), kSquadPlaces);
                offer_best_squad(world, country, c, squad_sum, size);
            }
            if (c < kClubsPerCountry && !twenty.empty()) {
                // Here the newest of twenty records starts at 76, so club 3 writes at 316. It has
                // the same shape but ends in the team's place instead of the squad sum.
                const std::size_t at = 80 * static_cast<std::size_t>(c) + 76;
                twenty[at] = level;
                twenty[at + 1] = 0;
                le::put_u16(twenty.data() + at + 2, place);
            }
        }
    }
}

// Works in two passes: first the figures kept in the team records, then one season record for each
// archived league. A league without a statistics slot or league block is passed over.
void archive_season(World& world) {
    const int teams = std::min<int>(kArchivedTeams, static_cast<int>(world.teams.size()));
    for (int t = 0; t < teams; ++t) {
        Team& team = world.teams[static_cast<std::size_t>(t)];
        team.put_at<records::U8>(276, team.get_at<records::U8>(274, "archive"), "archive");
        if (team.get_at<records::U8>(270, "archive") < 10) {
            // The sum is unsigned so that an overflow wraps instead of being undefined for signed
            // numbers.
            std::uint32_t sum = 0;
            for (const std::int32_t v : team.recent_list()) sum += static_cast<std::uint32_t>(v);
            team.put_at<records::I32>(800, static_cast<std::int32_t>(sum), "archive");
            team.put_at<records::U16>(2318, team.recent_count(), "archive");
        } else {
            // Teams at level 10 and above get a value from their base class instead of the recent
            // list: class 5 gives 800. Their count at 2318 is left as it was.
            team.put_at<records::I32>(800, 1300 - 100 * std::int32_t{team.get(Team::base_class, "archive")}, "archive");
        }
    }

    for (const auto& [country, level] : archived_leagues(world)) {
        const auto slot = slot_of(world, static_cast<std::int16_t>(country), static_cast<std::uint8_t>(level));
        if (!slot) continue;
        const auto league = league_blocks::league_block(world, static_cast<std::uint16_t>(country),
                                                        static_cast<std::uint8_t>(level));
        if (!league) continue;
        // The league's bytes are read while other blocks are written: keep a copy, so that no
        // write of this step can move them.
        const std::vector<std::uint8_t> bytes(league->bytes.begin(), league->bytes.end());
        const LeagueBlock block{bytes};
        const int n = std::min(block.team_count(), kLeagueSlots);
        std::vector<std::int16_t> clubs;
        for (int i = 0; i < n; ++i) clubs.push_back(static_cast<std::int16_t>(block.team_at(i)));
        const auto status = team_status_bytes(world, country, clubs);
        const auto rows = league_table(world, block, kFullTable, true);

        const auto standings = whole_block(world, group_block_name(kAdditionalClubsAddress, country_slot(world, country)));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Each level has 24 bytes from offset 38, one per table position: level 1, row 2 goes
            // to byte 64. Positions past the block's end are dropped one by one.
            const std::uint64_t at = 38 + 24 * static_cast<std::uint64_t>(level) + i;
            if (at < standings.size()) standings[at] = static_cast<std::uint8_t>(rows[i].team);
        }

        const auto history = whole_block(world, single_block_name(kHistoryAddress));
        // The block must reach the end of this slot's ten seasons, 33008 bytes for slot 0. The
        // final standings above are written even when this test fails.
        if (history.size() < kHistoryStart + kHistorySlotSize * (std::size_t{*slot} + 1)) continue;
        const auto seasons = history.subspan(kHistoryStart + kHistorySlotSize * *slot, kHistorySlotSize);
        // Nine records move toward the start, which drops the oldest and frees the last place at
        // 21762 for this season.
        std::memmove(seasons.data(), seasons.data() + kSeasonRecordSize, 9 * kSeasonRecordSize);
        write_season_record(seasons.subspan(9 * kSeasonRecordSize, kSeasonRecordSize), bytes, clubs, status);
    }
}

// Adds the top league of the main country and of each further country to the all-time totals. All
// tables are worked out first and the statistics block is changed afterwards, so no table is
// computed from half-updated totals.
void add_season_to_alltime(World& world) {
    struct Tables {
        std::uint8_t slot;
        std::array<std::vector<LeagueTableRow>, 3> by_kind;
    };
    std::vector<Tables> all;
    const Globals& g = world.globals;
    std::vector<int> countries{g.main_country()};
    const int further = std::clamp<int>(g.extra_country_count(), 0, kMaxExtraCountries);
    for (int i = 0; i < further; ++i) countries.push_back(g.extra_countries()[static_cast<std::size_t>(i)]);
    for (const int country : countries) {
        if (country < 0) continue;
        const auto league = league_blocks::league_block(world, static_cast<std::uint16_t>(country), 0);
        if (!league) continue;
        Tables t{country_slot(world, country), {}};
        for (std::uint8_t kind = 0; kind < 3; ++kind) t.by_kind[kind] = league_table(world, *league, kind, true);
        all.push_back(std::move(t));
    }

    auto* stored = world.block(single_block_name(kStatisticsAddress));
    // Without the statistics block the function ends here, and the count of seasons played does
    // not go up either.
    if (stored == nullptr) return;
    const std::span<std::uint8_t> block(*stored);
    for (const Tables& t : all) {
        for (std::uint64_t kind = 0; kind < 3; ++kind) {
            for (const LeagueTableRow& row : t.by_kind[kind]) {
                const auto club = static_cast<std::int16_t>(row.team);
                if (club < 0) continue;
                // A country slot takes 2592 bytes, which is 108 clubs of 24, and a club has four
                // words for each of three table kinds. Slot 1, club 2, kind 1 lands at 31500 +
                // 2592 + 8 + 48 = 34148.
                const std::uint64_t at = 31500 + 2592 * std::uint64_t{t.slot} + 8 * kind + 24 * static_cast<std::uint64_t>(club);
                const std::array<std::int32_t, 4> values{row.played, row.points, row.goals_for, row.goals_against};
                for (std::uint64_t v = 0; v < 4; ++v) {
                    if (!rd::fits(block, at + 2 * v, 2)) continue;
                    std::uint8_t* p = block.data() + at + 2 * v;
                    // The totals are 16-bit and wrap: 65530 plus 10 leaves 4.
                    le::put_u16(p, static_cast<std::uint16_t>(le::u16(p) + static_cast<std::uint32_t>(values[v])));
                }
            }
        }
    }
    world.globals.put_at<records::U16>(5112, static_cast<std::uint16_t>(world.globals.seasons_played() + 1), "alltime");
}

// Moves each country's seasonal values on by one, recomputes its total and sorts the rows by that
// total. A row is 36 bytes: a 16-bit word that is 0 for an unused row, the total at 4 and seven
// floats from 8 to 32.
void roll_country_coefficients(World& world) {
    Globals& g = world.globals;
    auto at = [](int r, int field) { return kCoefficientsAt + kCoefficientRowSize * r + field; };
    for (int r = 0; r < kCoefficientRows; ++r) {
        if (g.get_at<records::I16>(at(r, 0), "coefficients") == 0) {
            g.put_at<float>(at(r, 4), 0.0f, "coefficients");
            continue;
        }
        // The values shift before they are summed, and the oldest, then at 8, is left out of the
        // total. Values 1 to 7 become 2 to 7 at offsets 8 to 28, the total is 3 + 4 + 5 + 6 + 7 =
        // 25, and the place at 32 restarts at 0.
        for (int f = 8; f <= 28; f += 4) g.put_at<float>(at(r, f), g.get_at<float>(at(r, f + 4), "coefficients"), "coefficients");
        float total = 0.0f;
        for (int f = 12; f <= 28; f += 4) total = total + g.get_at<float>(at(r, f), "coefficients");
        g.put_at<float>(at(r, 4), total, "coefficients");
        g.put_at<float>(at(r, 32), 0.0f, "coefficients");
    }
    // An exchange sort, not a stable one: rows of equal totals may change order through other
    // exchanges, and a total that is not a number never compares greater.
    // The totals are read once and exchanged along with their rows.
    std::array<float, kCoefficientRows> totals{};
    for (int r = 0; r < kCoefficientRows; ++r) totals[static_cast<std::size_t>(r)] = g.get_at<float>(at(r, 4), "coefficients");
    for (int i = 0; i + 1 < kCoefficientRows; ++i) {
        for (int j = i + 1; j < kCoefficientRows; ++j) {
            if (totals[static_cast<std::size_t>(j)] > totals[static_cast<std::size_t>(i)]) {
                // The whole row is exchanged, its leading word included, so that the values stay
                // with their country.
                std::swap_ranges(g.bytes.begin() + at(i, 0), g.bytes.begin() + at(i, 0) + kCoefficientRowSize,
                                 g.bytes.begin() + at(j, 0));
                // The copied totals must follow their rows, or later comparisons would judge a row
                // by another one's total.
                std::swap(totals[static_cast<std::size_t>(i)], totals[static_cast<std::size_t>(j)]);
            }
        }
    }
}

}  // namespace qz::statistics
