/*
 * Carries the clubs of each simulated country over a season change by editing league and cup
 * blocks and single fields of the Team records in place. The steps hand values on through those
 * fields: season_start_team_values stores the league level that season_start_team_targets needs,
 * and the latter stores the target that team_position_gap compares with the club's place. Running
 * the targets before the values would rate clubs by the level stored earlier. League blocks supply
 * team counts and slot words, while the SeasonRules tables turn ranks and places into outcome
 * codes.
 */
#include "qz_core/matches/team_steps.hpp"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "qz_core/world/block_read.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_files/fatal.hpp"
#include "qz_files/le.hpp"

namespace qz {

namespace {

namespace rd = block_read;

constexpr std::string_view kTeamStepsAccessor = "team_steps";

// League blocks.
constexpr std::size_t kLeagueHead = 50;      // team count and match days lie inside
constexpr std::uint64_t kLeagueTeams = 48;
constexpr std::uint64_t kMatchDays = 50;
constexpr std::uint64_t kPlayed = 70;
constexpr std::uint64_t kSplit = 74;
constexpr std::uint64_t kSlotWords = 82;
constexpr std::uint64_t kResults = 3658;
// Twenty-four result cells of 4 bytes make one row, so row 1 starts at 3658 + 96 = 3754.
constexpr std::uint64_t kTeamStepsResultRow = 96;
constexpr std::uint64_t kDayWords = 6476;
constexpr int kMaxSlots = 24;
constexpr std::uint32_t kNoResult = 0xFFFF'FFFFu;

// National cup blocks.
constexpr std::uint32_t kCupAddress = 0x1ba5390;
constexpr std::uint64_t kCupRound = 8;
constexpr std::uint64_t kFixtures = 12;
constexpr std::uint64_t kFixtureSize = 14;
constexpr std::uint64_t kFixtureCount = 63;

// Top-division seasons in the statistics store, per simulation slot and team slot.
constexpr std::uint32_t kStoreAddress = 0xb0b6b8;
constexpr std::uint64_t kTopSeasons = 47702;
constexpr std::uint64_t kStoreSlot = 432;
constexpr std::uint64_t kStoreTeam = 4;

// Team fields.
constexpr std::int64_t kCompetitionFlags = 240;
constexpr std::int64_t kTargetFactor = 259;
constexpr std::int64_t kTeamStepsLevel = 270;
constexpr std::int64_t kTableSlot = 271;
constexpr std::int64_t kValueRank = 272;
constexpr std::int64_t kPlace = 274;
constexpr std::int64_t kExpected = 277;
constexpr std::int64_t kTarget = 278;
constexpr std::int64_t kGap = 279;
constexpr std::int64_t kFlagWord = 2130;
constexpr std::int64_t kManagerTarget = 368;

constexpr std::uint8_t kNoLeague = 10;
// League levels are bytes; a forged level count reaches no further.
constexpr int kLevelLimit = 256;

using block_read::fits;

void put_u32(std::vector<std::uint8_t>& b, std::uint64_t at, std::uint32_t v) {
    if (fits(b, at, 4)) le::put_u32(b.data() + at, v);
}

// The limit matters because callers cast the level to a byte: level 256 would wrap to 0 and visit
// the top league twice.
int level_count(const World& w, int country) { return std::clamp<int>(w.countries.league_levels(country), 0, kLevelLimit); }

int club_count(const World& w, int country) { return std::max<int>(w.countries.club_count(country), 0); }

// The clubs a country's team table can hold from its first team on: a damaged club count reaches
// no further, since a club past the table has no record to write.
int clubs_in_table(const World& w, int country) {
    const auto first = lookups::country_team_index(w, static_cast<std::uint16_t>(country), 0);
    if (!first || *first < 0 || static_cast<std::size_t>(*first) >= w.teams.size()) return 0;
    // With the first team at index 100 and 110 teams in the table, a stored count of 30 becomes
    // 10.
    return std::min<int>(club_count(w, country), static_cast<int>(w.teams.size() - static_cast<std::size_t>(*first)));
}

std::vector<std::uint8_t>* league_bytes(World& w, int country, int level) {
    const auto name = league_blocks::league_block_name(w, static_cast<std::uint16_t>(country), static_cast<std::uint8_t>(level));
    return name ? w.block(*name) : nullptr;
}

const std::vector<std::uint8_t>* league_bytes(const World& w, int country, int level) {
    const auto name = league_blocks::league_block_name(w, static_cast<std::uint16_t>(country), static_cast<std::uint8_t>(level));
    return name ? w.block(*name) : nullptr;
}

// The countries visited: the main country, then the further ones, each with tables.
std::vector<int> countries_of(const World& w) {
    std::vector<int> out;
    for (const int c : w.globals.active_countries()) {
        if (c < kCountryCount) out.push_back(c);
    }
    return out;
}

std::uint8_t team_u8(const Team& t, std::int64_t at) { return t.get_at<records::U8>(at, kTeamStepsAccessor); }
void set_team_u8(Team& t, std::int64_t at, std::uint8_t v) { t.put_at<records::U8>(at, v, kTeamStepsAccessor); }

template <class T> T entry_or_zero(std::span<const T> list, std::size_t i) { return i < list.size() ? list[i] : T{}; }

std::span<const std::uint8_t> row_or_empty(std::span<const std::vector<std::uint8_t>> rows, std::size_t r) {
    return r < rows.size() ? std::span<const std::uint8_t>(rows[r]) : std::span<const std::uint8_t>();
}

// The outcome code of an outcome index in the club's row (top division or not); code 2, a
// lower division's promotion places, counts as 4 unless the club's flag word allows it.
std::uint16_t outcome_code(const SeasonRules& rules, bool top, std::size_t index, const Team& team) {
    const std::uint16_t code = entry_or_zero(top ? rules.top_outcomes : rules.other_outcomes, index);
    // Bit 7 of the flag word permits code 2; a club without it gets 4 from the same table entry.
    const bool allowed = (team.get_at<records::U16>(kFlagWord, kTeamStepsAccessor) & 0x80u) != 0;
    return code == 2 && !allowed ? 4 : code;
}

}  // namespace

// The result holds spans into the base data, not copies, so it must not outlive base.
SeasonRules season_rules(const BaseData& base) {
    const RuleTables& r = base.rules;
    return SeasonRules{r.place_target_rows, r.jobs.rank_top_league, r.jobs.rank_other_leagues, r.jobs.role_up,
                       r.position_thresholds};
}

void reset_league_matchdays(World& world) {
    for (const int country : countries_of(world)) {
        for (int level = 0; level < level_count(world, country); ++level) {
            std::vector<std::uint8_t>* block = league_bytes(world, country, level);
            if (block == nullptr || block->size() < kLeagueHead) continue;
            std::vector<std::uint8_t>& b = *block;
            const int teams = std::clamp<int>(rd::i16(b, kLeagueTeams), 0, kMaxSlots);
            // The day count ends at byte 51; a block of 50 or 51 bytes counts as having no match
            // days.
            const int days = b.size() >= 52 ? std::clamp<int>(rd::i16(b, kMatchDays), 0, kMaxSlots) : 0;
            if (fits(b, kPlayed, 2)) le::put_u16(b.data() + kPlayed, 0);
            const bool split = b.size() >= 76 && rd::i16(b, kSplit) > 0;
            // A positive split word doubles the cells per row: 10 teams clear 20 cells, while 14
            // teams would need 28 and stop at 24, since more would spill into the next team's row.
            const int cells = std::min(split ? 2 * teams : teams, kMaxSlots);
            for (int i = 0; i < teams; ++i) {
                for (int j = 0; j < cells; ++j) {
                    put_u32(b, kResults + kTeamStepsResultRow * static_cast<std::uint64_t>(i) + 4 * static_cast<std::uint64_t>(j), kNoResult);
                }
            }
            for (int d = 0; d < days; ++d) put_u32(b, kDayWords + 4 * static_cast<std::uint64_t>(d), 0);
        }
    }
}

void league_season_start_setup(World& world) {
    for (const int country : countries_of(world)) {
        std::vector<std::uint8_t>* block = world.block(group_block_name(kCupAddress, world.countries.active_slot(country)));
        if (block == nullptr) continue;
        std::vector<std::uint8_t>& b = *block;
        if (b.size() > kCupRound) b[kCupRound] = 0;
        // The fixtures run from byte 12 up to 894 (12 + 63 * 14); one cut off by the block's end
        // is left untouched as a whole.
        for (std::uint64_t f = 0; f < kFixtureCount; ++f) {
            const std::uint64_t at = kFixtures + kFixtureSize * f;
            if (fits(b, at, kFixtureSize)) std::fill_n(b.begin() + static_cast<std::ptrdiff_t>(at), kFixtureSize, 0);
        }
    }
}

void season_start_team_values(World& world) {
    const std::string store_name = single_block_name(kStoreAddress);
    for (const int country : countries_of(world)) {
        const int clubs = clubs_in_table(world, country);
        // Marks the clubs found in some league; the pass after the level loop gives the rest
        // kNoLeague. A club whose league block is missing or too short therefore also ends up
        // without a league.
        std::vector<bool> listed(static_cast<std::size_t>(clubs), false);
        const std::uint64_t sim_slot = world.countries.active_slot(country);
        for (int level = 0; level < level_count(world, country); ++level) {
            const std::vector<std::uint8_t>* block = league_bytes(std::as_const(world), country, level);
            if (block == nullptr || block->size() < kLeagueHead) continue;
            // A league holds at most kMaxSlots clubs: a forged count reads no slot words past them.
            const int teams = std::min<int>(rd::i16(*block, kLeagueTeams), kMaxSlots);
            if (teams <= 0) continue;
            // The slots first: the store and the Team records are written below, never the block.
            std::vector<std::uint16_t> slots(static_cast<std::size_t>(teams));
            for (int i = 0; i < teams; ++i) slots[static_cast<std::size_t>(i)] = rd::u16(*block, kSlotWords + 2 * static_cast<std::uint64_t>(i));
            if (level == 0) {
                if (std::vector<std::uint8_t>* store = world.block(store_name)) {
                    for (const std::uint16_t t : slots) {
                        // A slot that reads as a negative number counts as slot 0.
                        const std::uint64_t team_slot = t >= 0x8000 ? 0 : t;
                        // For simulation slot 1 and team slot 5 this is 47702 + 432 + 20 = 48154.
                        const std::uint64_t at = kTopSeasons + kStoreSlot * sim_slot + kStoreTeam * team_slot;
                        // The sum is cut back to 16 bits, so a counter at 65535 wraps to 0.
                        if (fits(*store, at, 2)) le::put_u16(store->data() + at, static_cast<std::uint16_t>(le::u16(store->data() + at) + 1));
                    }
                }
            }
            for (int i = 0; i < teams; ++i) {
                const std::uint16_t t = slots[static_cast<std::size_t>(i)];
                if (Team* team = lookups::country_team_mut(world, static_cast<std::uint16_t>(country), t)) {
                    set_team_u8(*team, kTeamStepsLevel, static_cast<std::uint8_t>(level));
                    set_team_u8(*team, kTableSlot, static_cast<std::uint8_t>(i));
                }
                if (t < listed.size()) listed[t] = true;
            }
        }
        // This has to wait until all levels are read, because a club missing from the top league
        // may still appear in a lower one.
        for (int k = 0; k < clubs; ++k) {
            if (listed[static_cast<std::size_t>(k)]) continue;
            if (Team* team = lookups::country_team_mut(world, static_cast<std::uint16_t>(country), static_cast<std::uint16_t>(k))) {
                set_team_u8(*team, kTeamStepsLevel, kNoLeague);
                set_team_u8(*team, kTableSlot, 0);
            }
        }
    }
}

// Reads the level, value rank and target factor of each club and stores two outcome codes, where a
// lower code is the better finish. Draws are taken in country and club order, and clubs without a
// league take none, so changing the visiting order gives other targets from the same random state.
void season_start_team_targets(World& world, const BaseData& base, GameRng& rng) {
    const SeasonRules rules = season_rules(base);
    for (const int country : countries_of(world)) {
        const int clubs = clubs_in_table(world, country);
        for (int k = 0; k < clubs; ++k) {
            Team* team = lookups::country_team_mut(world, static_cast<std::uint16_t>(country), static_cast<std::uint16_t>(k));
            if (team == nullptr) continue;
            const std::uint8_t level = team_u8(*team, kTeamStepsLevel);
            std::uint16_t expected = 1;
            std::uint16_t target = 1;
            if (level <= 9) {
                std::size_t size_class = 7;
                if (const auto* block = league_bytes(std::as_const(world), country, level)) {
                    const int teams = std::max<int>(rd::i16(*block, kLeagueTeams), 0);
                    // Twenty teams give class 5 (20 / 2 - 5), 11 or fewer give 0; the row index is
                    // then held to the table, so 30 teams use row 7 of 8.
                    size_class = block->size() < kLeagueHead ? 0 : static_cast<std::size_t>(std::max(teams / 2 - 5, 0));
                }
                const std::size_t row = rules.expectations.empty() ? 0 : std::min(size_class, rules.expectations.size() - 1);
                const bool top = level == 0;
                if ((team->get_at<records::U16>(kCompetitionFlags, kTeamStepsAccessor) & 0x4u) != 0) {
                    expected = 10;
                } else {
                    const std::size_t rank = std::min<std::size_t>(team_u8(*team, kValueRank), 23);
                    const std::uint8_t index = entry_or_zero(row_or_empty(rules.expectations, row), rank);
                    // Each half of the outcome table has 12 entries, so an index above 11 is not
                    // looked up and becomes code 11.
                    expected = index > 11 ? 11 : outcome_code(rules, top, index, *team);
                }
                const std::int32_t draw = static_cast<std::int32_t>(rng::below_or_n(rng, 102));
                // Each point of the target factor lowers the limit by 17: factor 3 gives 51, so
                // draws 0 to 50 shift the target, and from factor 6 on the limit is 0 or less and
                // the target equals the expectation.
                if (draw < 102 - 17 * std::int32_t{team_u8(*team, kTargetFactor)}) {
                    const auto shift = static_cast<std::int8_t>(entry_or_zero(rules.target_shift, expected));
                    target = shift > 11 ? 11 : outcome_code(rules, top, static_cast<std::size_t>(std::max<int>(shift, 0)), *team);
                } else {
                    target = expected;
                }
            }
            set_team_u8(*team, kExpected, static_cast<std::uint8_t>(expected));
            set_team_u8(*team, kTarget, static_cast<std::uint8_t>(target));
            const std::uint8_t manager = team->human_manager().value_or(0);
            // Manager numbers start at 1, with 0 standing for no human; number 1 is managers[0].
            if (manager != 0 && manager <= world.managers.size()) {
                world.managers[manager - 1u].put_at<records::I16>(kManagerTarget, static_cast<std::int16_t>(target), kTeamStepsAccessor);
            }
        }
    }
}

void team_position_gap(World& world, const BaseData& base) {
    const SeasonRules rules = season_rules(base);
    for (const int country : countries_of(world)) {
        const int clubs = clubs_in_table(world, country);
        for (int k = 0; k < clubs; ++k) {
            Team* team = lookups::country_team_mut(world, static_cast<std::uint16_t>(country), static_cast<std::uint16_t>(k));
            if (team == nullptr) continue;
            const std::uint8_t level = team_u8(*team, kTeamStepsLevel);
            // Clubs at level 6 or beyond, including those in no league, are measured as if in a
            // league of 18.
            int n = 18;
            if (level < 6) {
                const auto* block = league_bytes(std::as_const(world), country, level);
                // A count of 0 fails the place check below, so a league without a usable block
                // leaves the gap at 0.
                n = block == nullptr || block->size() < kLeagueHead ? 0 : std::max<int>(rd::i16(*block, kLeagueTeams), 0);
            }
            const int p = team_u8(*team, kPlace);
            const int g = static_cast<std::int8_t>(team_u8(*team, kTarget));
            int gap = 0;
            if (p != 0 && p <= n) {
                // Twenty teams pick row 5 ((20 - 10) / 2); from 24 teams on row 7 serves, and 9
                // teams divide -1 by 2, which truncates to row 0.
                const std::size_t r = n >= 9 ? static_cast<std::size_t>(std::min((n - 10) / 2, 7)) : 0;
                const std::span<const std::uint8_t> row = row_or_empty(rules.place_outcomes, r);
                const auto code = [&row](int place) { return int{entry_or_zero(row, static_cast<std::size_t>(place - 1))}; };
                // Finished better than the target: count the places below whose codes are still
                // under it. With codes 1, 2, 3, 3, target 3 and place 1, the scan stops at place
                // 3, q is 2 and the gap 1; if no code reaches the target, q stays at the last
                // place.
                if (code(p) < g) {
                    int q = n;
                    for (int place = p + 1; place <= n; ++place) {
                        if (code(place) >= g) {
                            q = place - 1;
                            break;
                        }
                    }
                    gap = q - p;
                }
                // Finished worse: search upwards for the nearest place that meets the target. From
                // place 6 with place 4 meeting it, before is 3 and the gap 3 - 6 + 1 = -2. When
                // none does, before stays -1 and the gap is minus the place, here -6.
                if (gap == 0 && code(p) > g) {
                    int before = -1;
                    for (int place = p - 1; place >= 1; --place) {
                        if (code(place) <= g) {
                            before = place - 1;
                            break;
                        }
                    }
                    gap = before - p + 1;
                }
            }
            set_team_u8(*team, kGap, static_cast<std::uint8_t>(static_cast<std::int8_t>(gap)));
        }
    }
}


}  // namespace qz
