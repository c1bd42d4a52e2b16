/*
 * Answers questions about past seasons by finding a league's row, then its entry for one season,
 * then the clubs' positions in that entry, which select a result cell. A club of the main country
 * is looked up anew for each season because its level can differ, while a further country keeps
 * one row. The home record also adds the running season from the league blocks. Club counters and
 * odds rows are read directly at computed offsets, without this search.
 */
#include "qz_core/world/history.hpp"

#include <algorithm>

#include "qz_core/world/block_read.hpp"

namespace qz::history {

namespace rd = block_read;

namespace {

// A row is ten entries of 2418 bytes. In an entry the club numbers fill bytes 18..113 and the
// cells start right after them, at 114.
constexpr std::uint64_t kEntriesAt = 8828;
constexpr std::uint64_t kRowSize = 24180;
constexpr std::uint64_t kEntrySize = 2418;
constexpr std::uint64_t kClubsAt = 18;
constexpr std::uint64_t kCellsAt = 114;
constexpr std::uint64_t kMaxClubs = 96;
constexpr int kSeasons = 10;

// One season entry of the league history.
struct Entry {
    std::span<const std::uint8_t> bytes;

    std::uint16_t count() const { return rd::u16(bytes, 2); }
    // The top bit of the count, a negative value when read as i16, marks a season without data.
    bool empty() const { return (count() & 0x8000) != 0; }
    // The limit keeps a damaged count from reading cell bytes as club numbers.
    std::uint64_t listed() const { return std::min<std::uint64_t>(count(), kMaxClubs); }
    std::uint8_t club_at(std::uint64_t i) const { return rd::u8(bytes, kClubsAt + i); }
    std::optional<std::uint64_t> index_of(std::uint8_t club) const {
        for (std::uint64_t i = 0; i < listed(); ++i) {
            if (club_at(i) == club) return i;
        }
        return std::nullopt;
    }
    // The row is the home club and the column the visitor; the cell's first byte holds the home
    // goals, the second the away goals. Home index 1 against index 2 lies at 114 + 96 + 8 = 218.
    std::uint64_t cell(std::uint64_t i, std::uint64_t column) const {
        return kCellsAt + 96 * i + 4 * column;
    }
    // A cell lies inside the entry when its byte does.
    bool inside(std::uint64_t at) const { return at < kEntrySize; }
};

// The span points into the world's own block and must not outlive it. A missing block gives an
// empty span, in which no entry fits.
std::span<const std::uint8_t> history_block(const World& w) {
    const auto* b = w.block(single_block_name(kLeagueHistoryAddress));
    return b ? std::span<const std::uint8_t>(*b) : std::span<const std::uint8_t>();
}

// The entry of row r and season k when the block holds all its bytes.
std::optional<Entry> entry_at(std::span<const std::uint8_t> block, std::int64_t r, std::int64_t k) {
    if (r < 0 || k < 0 || k >= kSeasons) return std::nullopt;
    const std::uint64_t at = kEntriesAt + kRowSize * static_cast<std::uint64_t>(r) +
                             kEntrySize * static_cast<std::uint64_t>(k);
    if (!rd::fits(block, at, kEntrySize)) return std::nullopt;
    return Entry{block.subspan(at, kEntrySize)};
}

// The first kept season: after s seasons, max(11 - s, 0) .. 9 hold data.
int first_kept_season(const World& w) {
    return std::max(11 - static_cast<int>(w.globals.seasons_played()), 0);
}

bool is_main_country(const World& w, int country) { return country == w.globals.main_country(); }

// The history row of the club in season k: its own level in the main country, or its further
// country's row.
std::optional<int> own_row(const World& w, const Team& t, int k) {
    if (is_main_country(w, t.country())) return history_level_of_club(w, t.club_number(), k);
    return extra_country_row(w, t.country());
}

void count_result(league_blocks::Record& r, int own, int other) {
    if (own > other) {
        ++r.wins;
    } else if (own < other) {
        ++r.losses;
    } else {
        ++r.draws;
    }
}

}  // namespace

std::optional<int> history_level_of_club(const World& w, std::uint8_t club, int k) {
    const int main = w.globals.main_country();
    if (k < 0 || k > 9 || main < 0 || main >= kCountryCount) return std::nullopt;
    // The limit of 6 keeps the search out of rows 6 and up, which belong to further countries,
    // where the same club number can mean another club.
    const int levels = std::min<int>(w.countries.league_levels(main), 6);
    const auto block = history_block(w);
    for (int i = 0; i < levels; ++i) {
        const auto e = entry_at(block, i, k);
        // A level without data is skipped, so the lower levels are still searched.
        if (!e || e->empty()) continue;
        if (e->index_of(club)) return i;
    }
    return std::nullopt;
}

std::optional<int> extra_country_row(const World& w, std::int16_t country) {
    const int count = std::min<int>(w.globals.extra_country_count(), kMaxExtraCountries);
    const auto extras = w.globals.extra_countries();
    // A negative count simply runs no pass, and the upper limit keeps j inside the array of four.
    for (int j = 0; j < count; ++j) {
        if (extras[static_cast<std::size_t>(j)] == country) return 6 + j;
    }
    return std::nullopt;
}

// Only A's country chooses the rows, so the two clubs must come from the same country.
league_blocks::Record home_record_against(const World& w, const CalendarTemplate& calendar,
                                          const Team& a, const Team& b) {
    league_blocks::Record r;
    const auto block = history_block(w);
    for (int k = first_kept_season(w); k <= 9; ++k) {
        std::optional<int> row;
        if (is_main_country(w, a.country())) {
            row = history_level_of_club(w, a.club_number(), k);
            // Both clubs must have been at the same level that season, otherwise they share no
            // entry and the season adds nothing.
            if (!row || history_level_of_club(w, b.club_number(), k) != row) continue;
        } else {
            row = extra_country_row(w, a.country());
            if (!row) continue;
        }
        const auto e = entry_at(block, *row, k);
        if (!e || e->empty()) continue;
        const auto i = e->index_of(a.club_number());
        const auto j = e->index_of(b.club_number());
        if (!i || !j) continue;
        const std::uint64_t at = e->cell(*i, *j);
        // A cell outside the entry reads as 0:0 and therefore counts as a draw.
        if (!e->inside(at)) {
            ++r.draws;
            continue;
        }
        count_result(r, e->bytes[at], rd::u8(e->bytes, at + 1));
    }

    // The running season is not in the history block, so its played home matches against B come
    // from the league's own fixtures.
    const auto league = league_blocks::league_block(w, a.country(), a.league());
    if (league) {
        for (const auto& fixture : league_blocks::league_fixtures_of_team(w, calendar, a)) {
            if (!fixture.home || fixture.opponent != b.club_number()) continue;
            const auto f = league->fixture_of_team(fixture.matchday, a.league_slot());
            if (f && f->played) count_result(r, f->home_goals, f->away_goals);
        }
    }
    return r;
}

Comparison compare_clubs(const World& w, const Team& a, const Team& b, int seasons_back,
                         bool second) {
    // This admits the same seasons as first_kept_season: with 3 seasons played, only 0 and 1
    // seasons back pass, which are history seasons 9 and 8.
    if (seasons_back < 0 || seasons_back > 9 ||
        seasons_back + 1 >= static_cast<int>(w.globals.seasons_played())) {
        return {};
    }
    const int k = 9 - seasons_back;
    std::optional<int> row;
    if (is_main_country(w, a.country())) {
        row = history_level_of_club(w, a.club_number(), k);
        if (!row || history_level_of_club(w, b.club_number(), k) != row) return {};
    } else {
        // A further country's clubs are compared only when both are also found at the main
        // country's top level that season, as the classic program did.
        row = extra_country_row(w, a.country());
        // An empty level also differs from 0, so a club found at no level ends here too.
        if (!row || history_level_of_club(w, a.club_number(), k) != 0 ||
            history_level_of_club(w, b.club_number(), k) != 0) {
            return {};
        }
    }
    if (*row > 9) return {};
    const auto e = entry_at(history_block(w), *row, k);
    if (!e) return {};
    // From here on the season counts as found, so an empty entry, an unlisted club or a cell
    // outside the entry gives 0:0 with found set.
    Comparison c{true, 0, 0};
    if (e->empty()) return c;
    const auto i = e->index_of(a.club_number());
    const auto j = e->index_of(b.club_number());
    if (!i || !j) return c;
    // The second cycle's columns follow the first's: with 10 clubs, the opponent at index 2 is
    // read from column 12.
    const std::uint64_t at = e->cell(*i, *j + (second ? e->count() : 0));
    if (at > kEntrySize - 1) return c;
    c.a_goals = rd::u8(e->bytes, at);
    c.b_goals = rd::u8(e->bytes, at + 1);
    return c;
}

// Entries run from the oldest kept season to the latest, with opponents in the season's own club
// order; nothing in an entry tells its season.
std::vector<ClubStatisticsEntry> club_statistics(const World& w, const Team& team) {
    std::vector<ClubStatisticsEntry> out;
    const auto block = history_block(w);
    for (int k = first_kept_season(w); k <= 9; ++k) {
        const auto row = own_row(w, team, k);
        if (!row) continue;
        const auto e = entry_at(block, *row, k);
        if (!e || e->empty()) continue;
        const auto i = e->index_of(team.club_number());
        if (!i) continue;
        for (std::uint64_t j = 0; j < e->listed(); ++j) {
            if (j == *i) continue;
            const std::uint64_t home = e->cell(*i, j);
            const std::uint64_t away = e->cell(j, *i);
            const std::uint8_t h0 = e->inside(home) ? e->bytes[home] : 0;
            const std::uint8_t h1 = e->inside(home + 1) ? e->bytes[home + 1] : 0;
            const std::uint8_t a0 = e->inside(away) ? e->bytes[away] : 0;
            const std::uint8_t a1 = e->inside(away + 1) ? e->bytes[away + 1] : 0;
            // A first byte of 255 marks a match not played. The away cell stores the opponent's
            // goals first, so its bytes are swapped: a stored 3:1 becomes own goals 1, opponent's
            // 3. A cell outside the entry counts as played, 0:0.
            out.push_back({static_cast<std::uint8_t>(h0 != 255), h0, h1, e->club_at(j),
                           static_cast<std::uint8_t>(a0 != 255), a1, a0});
        }
    }
    return out;
}

std::array<std::int32_t, 4> club_history_counts(const World& w, const Team& team) {
    const int country = team.country();
    const int club = team.club_number();
    const auto* b = w.block(single_block_name(kClubCountersAddress));
    // The country's range is tested first because the later tests look the country up.
    if (!b || country >= kCountryCount || !w.globals.is_active_country(country) ||
        club >= w.countries.club_count(country)) {
        return {};
    }
    const std::span<const std::uint8_t> block(*b);
    const std::uint64_t s = w.countries.active_slot(country);
    const auto c = static_cast<std::uint64_t>(club);
    std::array<std::int32_t, 4> out{};
    // Each table holds 108 i16 per country slot, hence the step of 216 bytes. Slot 1, club 3 reads
    // 65960 + 216 + 6 = 66182 for the first counter.
    out[0] = rd::i16(block, 65960 + 216 * s + 2 * c);
    out[1] = rd::i16(block, 67040 + 216 * s + 2 * c);
    out[2] = rd::i16(block, 68120 + 216 * s + 2 * c);
    // Here a club has three i16 side by side, so a country slot takes 648 bytes; the three are
    // summed.
    for (std::uint64_t i = 0; i < 3; ++i) out[3] += rd::i16(block, 69200 + 648 * s + 6 * c + 2 * i);
    return out;
}

std::array<std::pair<std::int16_t, std::int16_t>, 24> history_odds_rows(
    std::span<const std::uint8_t> history_block, std::uint64_t slot) {
    std::array<std::pair<std::int16_t, std::int16_t>, 24> out{};
    // Leaving early also keeps 144 * slot from wrapping round to an offset inside the block.
    if (slot > history_block.size()) return out;  // every field lies past the block
    const std::uint64_t base = 8032 + 144 * slot;
    for (std::uint64_t k = 0; k < out.size(); ++k) {
        // A slot's 144 bytes are 24 four-byte entries, of which the upper half is taken, then 24
        // i16. Slot 0, k = 1 reads 8038 and 8130.
        out[k] = {rd::i16(history_block, base + 2 + 4 * k), rd::i16(history_block, base + 96 + 2 * k)};
    }
    return out;
}

}  // namespace qz::history
