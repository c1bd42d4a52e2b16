#include "qz_core/world/league_blocks.hpp"

#include <algorithm>

#include "qz_core/world/block_read.hpp"

namespace qz {

namespace rd = block_read;

namespace {

constexpr std::uint64_t kScheduleAt = 1338;
constexpr std::uint64_t kScheduleRow = 24;
constexpr std::uint64_t kResultsAt = 3658;
constexpr std::uint64_t kLeagueBlocksResultRow = 96;
constexpr std::uint64_t kDayBytesAt = 176;
constexpr std::uint64_t kDayBytesRow = 46;
constexpr std::size_t kMaxSeasonFixtures = 46;

std::size_t cell_offset(std::uint64_t home, std::uint64_t column) {
    return static_cast<std::size_t>(kResultsAt + kLeagueBlocksResultRow * home + 4 * column);
}

std::uint64_t pair_offset(std::uint64_t row, std::uint64_t i) {
    return kScheduleAt + kScheduleRow * row + 2 * i;
}

// The row and result column offset of matchday index d under the second cycle.
struct Cycle {
    std::int64_t row;
    int column;
};

// Whether a pair of a day's row is a match of that day: both slots are teams of the league, and
// the result has a cell in the home slot's row. In the second cycle the columns begin at t, so
// with more than 12 teams the highest away slots would name a cell past the row's 24, that is a
// cell of the next home slot; the match day never plays such a pair, and no reader of the day
// may report it. `teams` is the team count held to the 24 slots.
bool plays_on_day(std::uint8_t home, std::uint8_t away, int teams, int column) {
    return home < teams && away < teams && column + away < kLeagueSlots;
}

// The first of the `pairs` pairs (`LeagueBlock::pair_count`) of schedule row `row` that holds the
// slot and is played on that day. Pairs past the block's end read as (0, 0), so the search stops
// there: from that point only slot 0 can be found.
std::optional<LeaguePairing> find_pair(std::span<const std::uint8_t> bytes, std::uint64_t row,
                                       int pairs, int teams, int column, int slot) {
    for (int i = 0; i < pairs; ++i) {
        const std::uint64_t at = pair_offset(row, static_cast<std::uint64_t>(i));
        if (at >= bytes.size()) {
            if (slot == 0 && plays_on_day(0, 0, teams, column)) return LeaguePairing{0, 0};
            return std::nullopt;
        }
        const std::uint8_t h = rd::u8(bytes, at);
        const std::uint8_t a = rd::u8(bytes, at + 1);
        if ((h == slot || a == slot) && plays_on_day(h, a, teams, column)) return LeaguePairing{h, a};
    }
    return std::nullopt;
}

Cycle cycle_of(const LeagueBlock& b, std::int64_t d) {
    const int t = b.team_count();
    if (b.bytes.size() > 75 && t > 0 && rd::i16(b.bytes, 74) > 0 && d >= 2 * t - 2) {
        return {d - (2 * t - 2), t};
    }
    return {d, 0};
}

// The pair of the slot on matchday number m (from 1), with the column offset of its result.
// The count at 50 is the season's number of matchdays, both cycles together, so it bounds m
// itself; the schedule row is m's, moved back by the second cycle.
struct SlotPair {
    LeaguePairing pair;
    int column;
};
std::optional<SlotPair> slot_pair(const LeagueBlock& b, int m, int slot) {
    if (m <= 0 || b.bytes.size() < 52 || m > b.matchday_count()) return std::nullopt;
    const Cycle c = cycle_of(b, m - 1);
    const int teams = std::min(b.team_count(), kLeagueSlots);
    const auto p = find_pair(b.bytes, static_cast<std::uint64_t>(c.row), b.pair_count(), teams, c.column, slot);
    if (!p) return std::nullopt;
    return SlotPair{*p, c.column};
}

}  // namespace

std::string LeagueBlock::name() const { return rd::text(bytes, 0, 48); }

int LeagueBlock::team_count() const {
    return bytes.size() < 50 ? 0 : std::max<int>(rd::i16(bytes, 48), 0);
}
int LeagueBlock::matchday_count() const {
    return bytes.size() < 52 ? 0 : std::max<int>(rd::i16(bytes, 50), 0);
}
int LeagueBlock::matchdays_played() const {
    return bytes.size() < 72 ? 0 : std::max<int>(rd::i16(bytes, 70), 0);
}
bool LeagueBlock::has_second_cycle() const { return bytes.size() > 75 && rd::i16(bytes, 74) > 0; }

int LeagueBlock::pair_count() const { return std::min(team_count(), kLeagueSlots) / 2; }

std::uint16_t LeagueBlock::team_at(int slot) const {
    return slot < 0 ? 0 : rd::u16(bytes, 82 + 2 * static_cast<std::uint64_t>(slot));
}

std::vector<LeaguePairing> LeagueBlock::pairings(int m) const {
    std::vector<LeaguePairing> out;
    if (m < 0) return out;
    const int pairs = pair_count();
    out.reserve(static_cast<std::size_t>(pairs));
    for (int i = 0; i < pairs; ++i) {
        const std::uint64_t at = pair_offset(static_cast<std::uint64_t>(m), static_cast<std::uint64_t>(i));
        out.push_back({rd::u8(bytes, at), rd::u8(bytes, at + 1)});
    }
    return out;
}

std::vector<LeagueFixture> LeagueBlock::next_matchday_fixtures() const {
    std::vector<LeagueFixture> out;
    if (bytes.size() < 52) return out;
    // Slots past the 24 have no row of results: a damaged team count names none of them.
    const int t = std::min(team_count(), kLeagueSlots);
    // Once every matchday of the season is played there is none next; under the second cycle
    // the row alone cannot tell, as the season's second half plays the rows again.
    const int d = matchdays_played();
    if (d >= matchday_count()) return out;
    const Cycle c = cycle_of(*this, d);
    for (int i = 0; i < pair_count(); ++i) {
        const std::uint64_t at = pair_offset(static_cast<std::uint64_t>(c.row), static_cast<std::uint64_t>(i));
        // A block cut short ends its last rows early, where every pair would read as slot 0
        // against itself: only the pairings inside the block are played.
        if (!rd::fits(bytes, at, 2)) break;
        const std::uint8_t h = rd::u8(bytes, at);
        const std::uint8_t a = rd::u8(bytes, at + 1);
        if (plays_on_day(h, a, t, c.column)) {
            out.push_back({h, a, cell_offset(h, static_cast<std::uint64_t>(c.column) + a)});
        }
    }
    return out;
}

std::vector<LeagueResult> LeagueBlock::matchday_results(int m) const {
    std::vector<LeagueResult> out;
    matchday_results(m, out);
    return out;
}

void LeagueBlock::matchday_results(int m, std::vector<LeagueResult>& out) const {
    out.clear();
    if (bytes.size() < 52 || m < 0 || m >= matchday_count()) return;
    const Cycle c = cycle_of(*this, m);
    const int t = std::min(team_count(), kLeagueSlots);
    const int pairs = pair_count();
    out.reserve(static_cast<std::size_t>(pairs));
    for (int i = 0; i < pairs; ++i) {
        const std::uint64_t at = pair_offset(static_cast<std::uint64_t>(c.row), static_cast<std::uint64_t>(i));
        const std::uint8_t h = rd::u8(bytes, at);
        const std::uint8_t a = rd::u8(bytes, at + 1);
        if (!plays_on_day(h, a, t, c.column)) continue;
        // A whole cell at once; byte by byte only where the block ends inside the cell, which
        // still has its leading bytes.
        const std::size_t cell_at = cell_offset(h, static_cast<std::uint64_t>(c.column) + a);
        std::uint32_t cell = rd::u32(bytes, cell_at);
        if (!rd::fits(bytes, cell_at, 4)) {
            for (std::uint64_t k = 0; k < 4; ++k) {
                cell |= std::uint32_t{rd::u8(bytes, cell_at + k)} << (8 * k);
            }
        }
        out.push_back({h, a, (cell & 0xFF) != 255, cell});
    }
}

std::optional<TeamFixture> LeagueBlock::fixture_of_team(int m, int slot) const {
    const auto sp = slot_pair(*this, m, slot);
    if (!sp) return std::nullopt;
    const LeaguePairing& p = sp->pair;
    const std::size_t cell = cell_offset(p.home, static_cast<std::uint64_t>(sp->column) + p.away);
    const std::uint8_t home_goals = rd::u8(bytes, cell);
    return TeamFixture{p.home, p.away, home_goals != 255, home_goals, rd::u8(bytes, cell + 1)};
}

std::array<std::int32_t, kLeagueSlots> LeagueBlock::matchday_figures() const {
    std::array<std::int32_t, kLeagueSlots> out{};
    for (std::size_t k = 0; k < out.size(); ++k) out[k] = rd::i32(bytes, 6476 + 4 * k);
    return out;
}

std::array<std::int16_t, kLeagueSlots> LeagueBlock::slot_words() const {
    std::array<std::int16_t, kLeagueSlots> out{};
    for (std::size_t k = 0; k < out.size(); ++k) out[k] = rd::i16(bytes, 6712 + 2 * k);
    return out;
}

std::uint8_t LeagueBlock::slot_day_byte(int slot) const {
    const int p = matchdays_played();
    if (bytes.size() <= 71 || p <= 1 || matchday_count() < p || slot < 0) return 0;
    return rd::u8(bytes, kDayBytesAt + kDayBytesRow * static_cast<std::uint64_t>(slot) +
                             static_cast<std::uint64_t>(p));
}

namespace league_blocks {

std::optional<std::string> league_block_name(const World& w, std::uint16_t country,
                                             std::uint8_t level) {
    if (country >= kCountryCount) return std::nullopt;
    const int n = static_cast<std::int16_t>(w.countries.league_block_base(country)) + level;
    if (n < 0) return std::nullopt;
    std::string name = group_block_name(kLeagueBlockAddress, static_cast<std::size_t>(n));
    if (!w.block(name)) return std::nullopt;
    return name;
}

std::optional<LeagueBlock> league_block(const World& w, std::uint16_t country, std::uint8_t level) {
    const auto name = league_block_name(w, country, level);
    if (!name) return std::nullopt;
    return LeagueBlock{*w.block(*name)};
}

std::uint8_t illegal_value(const LeagueBlock& block, std::uint16_t club_number) {
    for (int s = 0; s < kLeagueSlots; ++s) {
        if (block.team_at(s) != club_number) continue;
        return rd::u8(block.bytes, 178 + kDayBytesRow * static_cast<std::uint64_t>(s) +
                                       static_cast<std::uint64_t>(block.matchdays_played()));
    }
    return 0;
}

std::vector<SeasonFixture> league_fixtures_of_team(const World& w,
                                                   const CalendarTemplate& calendar,
                                                   const Team& team) {
    std::vector<SeasonFixture> out;
    const int country = team.country();
    const int level = team.league();
    if (level > 9 || country >= kCountryCount || w.countries.kind(country) != 1) return out;
    const auto block = league_block(w, static_cast<std::uint16_t>(country), static_cast<std::uint8_t>(level));
    if (!block || static_cast<std::size_t>(country) >= calendar.first_row.size()) return out;
    const std::size_t row = std::size_t{calendar.first_row[static_cast<std::size_t>(country)]} +
                            static_cast<std::size_t>(level);
    if (row >= calendar.rows.size()) return out;
    const auto& days = calendar.rows[row];
    const int slot = team.league_slot();
    for (std::size_t day = 12; day <= 363 && day < days.size(); ++day) {
        // The calendar holds matchday numbers: in a split season they run on past the
        // schedule's rows into the second cycle.
        const std::uint32_t v = days[day];
        if (v < 1 || v > 59) continue;
        const auto sp = slot_pair(*block, static_cast<int>(v), slot);
        if (!sp) continue;
        const bool home = sp->pair.home == slot;
        out.push_back({static_cast<std::uint16_t>(day), block->team_at(home ? sp->pair.away : sp->pair.home), home,
                       static_cast<std::uint8_t>(v)});
        if (out.size() == kMaxSeasonFixtures) break;
    }
    return out;
}

Record home_away_record(const World& w, const CalendarTemplate& calendar, const Team& team,
                        bool home) {
    Record r;
    const auto block = league_block(w, team.country(), team.league());
    if (!block) return r;
    // Each fixture's own matchday: a club with a bye (an odd number of clubs) has fewer
    // fixtures than matchdays, so a fixture's place in the list is not its matchday.
    for (const SeasonFixture& fixture : league_fixtures_of_team(w, calendar, team)) {
        if (fixture.home != home) continue;
        const auto f = block->fixture_of_team(fixture.matchday, team.league_slot());
        if (!f || !f->played) continue;
        const int own = home ? f->home_goals : f->away_goals;
        const int other = home ? f->away_goals : f->home_goals;
        if (own > other) {
            ++r.wins;
        } else if (own == other) {
            ++r.draws;
        } else {
            ++r.losses;
        }
    }
    return r;
}

std::optional<RecentForm> recent_form(const World& w, const Team& team) {
    if (team.league() > 5 || !w.globals.is_active_country(team.country())) return std::nullopt;
    const auto block = league_block(w, team.country(), team.league());
    if (!block || block->bytes.size() < 72) return std::nullopt;
    const int p = block->matchdays_played();
    if (p <= 0) return std::nullopt;
    RecentForm form;
    const int slot = team.league_slot();
    for (int m = std::max(p - 6, 0) + 1; m <= p; ++m) {
        const auto f = block->fixture_of_team(m, slot);
        if (!f || !f->played) continue;
        const bool home = f->home == slot;
        const int own = home ? f->home_goals : f->away_goals;
        const int other = home ? f->away_goals : f->home_goals;
        char letter = own > other ? 's' : own < other ? 'n' : own == 0 ? 'x' : 'u';
        if (!home) letter = static_cast<char>(letter & ~0x20);
        form.letters.push_back(letter);
    }
    form.played = p;
    const auto counts = team.stat_180();
    form.figure = 3 * counts[0] + counts[1];
    form.place = team.state_274();
    return form;
}

}  // namespace league_blocks
}  // namespace qz
