/*
 * Carries one season's results into the next season's European competitions in three steps that
 * share word 240 of the Team records and the entry block. mark_outcomes stores champions, cup
 * finalists and moves as bits; enter_clubs reads those bits, builds a row of club places per
 * nation and hands the places out in ranking order; prepare_season turns the entries into
 * competition bits, counts per nation and drawn pairings. The steps depend on that order: each
 * reads what the one before wrote, and mark_outcomes drops the old competition bits.
 */
#include "qz_core/season/europe_entry.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "qz_core/finances/supercup.hpp"
#include "qz_core/log.hpp"
#include "qz_core/season/promotion.hpp"
#include "qz_core/season/season_blocks.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_core/world/cup_draw.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/lookups.hpp"

namespace qz::europe_entry {

namespace rd = block_read;
using season_blocks::put_u16;
using season_blocks::put_u32;
using season_blocks::put_u8;

namespace {

constexpr std::uint32_t kRankingRowsAddress = 0xb9f8f8;
constexpr std::uint32_t kTitleHoldersAddress = 0xae6dd4;
constexpr std::uint32_t kListedClubAddress = 0x1a28dd8;
constexpr std::uint32_t kStateAddress = 0x8e91e0;
constexpr std::uint32_t kRoundStartAddress = 0x8e8940;

// The row of nation n starts at 1814 + 12 * n. Bytes 0..7 are the clubs of places 1..8, byte 8 is
// the first choice for the cup place and byte 9 the second; 255 marks an empty place.
constexpr std::size_t kRowsAt = 1814;
constexpr std::size_t kRowSize = 12;
constexpr std::size_t kRankedNations = 37;
constexpr std::size_t kLastNation = 116;
constexpr std::uint16_t kNationalTeam = 200;
constexpr std::uint16_t kKeptBits = 0x780;

// Where a competition keeps its u16 count and its 4-byte entries (nation, 0, club in 16 bits), how
// many it takes, which bits prepare_season adds to its clubs' word 240, and whether its entries go
// into the Globals' counts per nation.
struct Competition {
    std::size_t count_at;
    std::size_t entries_at;
    std::uint16_t capacity;  // 0: the u16 at 8
    std::uint16_t team_bits;
    bool counted;
};
constexpr std::array<Competition, kCompetitions> kCompetition{{
    {0, 18, 16, 0x4040, true},
    {2, 146, 32, 0x4000, true},
    {4, 274, 0, 0x4010, true},
    {6, 690, 82, 0x4010, true},
    {14, 1082, 24, 0x4020, false},
    {16, 1178, 20, 0x4020, false},
}};

auto log() { return logger("qz_core::season"); }

bool in_tables(int country) { return country >= 0 && country < kCountryCount; }

std::string country_block_name(const World& w, int country) {
    return group_block_name(promotion::kCountryBlockAddress, w.countries.active_slot(country));
}

std::uint16_t count_of(std::span<const std::uint8_t> e, std::size_t comp) {
    return rd::u16(e, kCompetition[comp].count_at);
}
std::uint64_t entry_at(std::size_t comp, std::uint64_t i) { return kCompetition[comp].entries_at + 4 * i; }

bool entered(std::span<const std::uint8_t> e, std::size_t comp, std::uint8_t nation, std::int16_t club) {
    const std::uint16_t n = count_of(e, comp);
    // A damaged count may reach past the block, where every entry reads as nation 0, club 0: only
    // the entries inside it are looked at one by one.
    const std::uint64_t start = entry_at(comp, 0);
    // Rounded up, so an entry of which only the first bytes lie inside still counts: 5 bytes from
    // the start on make 2 entries.
    const std::uint64_t inside = e.size() > start ? (e.size() - start + 3) / 4 : 0;
    if (n > inside && nation == 0 && club == 0) return true;
    const std::uint64_t m = std::min<std::uint64_t>(n, inside);
    for (std::uint64_t i = 0; i < m; ++i) {
        const std::uint64_t at = entry_at(comp, i);
        if (rd::u8(e, at) == nation && rd::i16(e, at + 2) == club) return true;
    }
    return false;
}

// The clubs entered in any competition while the entry fills the block, kept beside it so that a
// check is one lookup instead of a pass over every competition's entries. The entries of all
// competitions lie on one grid of 4-byte cells; the index counts, per nation and club, the cells
// inside the block that some competition's count reaches, which is what entered() looks at, and
// follows every entry written and every count that grows.
class EnteredIndex {
public:
    // The block is held by reference and the cell marks are sized once, so the vector must outlive
    // the index and keep its size. Counts already in the block are taken in here.
    explicit EnteredIndex(const std::vector<std::uint8_t>& e) : e_(e), reached_cells_(e.size() / 4 + 1, false) {
        for (std::size_t comp = 0; comp < kCompetitions; ++comp) reach(comp);
    }

    bool contains(std::uint8_t nation, std::int16_t club) const {
        // The same rule as in entered(): a count that runs past the block matches nation 0, club
        // 0, which no cell inside the block stands for.
        if (nation == 0 && club == 0) {
            for (std::size_t comp = 0; comp < kCompetitions; ++comp) {
                if (count_of(e_, comp) > inside(comp)) return true;
            }
        }
        const auto it = held_.find(key(nation, club));
        return it != held_.end() && it->second > 0;
    }
    // Around the write of the entry at `at`.
    void before_write(std::uint64_t at) {
        // The cell about to be overwritten may already be reached by another competition's count.
        // Its old club has to leave the index while the old bytes can still be read, so this runs
        // before the write and after_write behind it.
        if (reached(at)) --held_[key_at(at)];
    }
    void after_write(std::uint64_t at) {
        if (reached(at)) ++held_[key_at(at)];
    }
    // After a competition's count grew: the cells it reaches now.
    void reach(std::size_t comp) {
        // Starts where the last call for this competition stopped, so a cell is visited at most
        // once per competition. It relies on counts that only grow while the index lives.
        const std::uint64_t m = std::min<std::uint64_t>(count_of(e_, comp), inside(comp));
        for (; reached_[comp] < m; ++reached_[comp]) {
            const std::uint64_t at = entry_at(comp, reached_[comp]);
            // A cell reached through two counts is held once. Counted twice, it would leave its
            // old club in the index after before_write had taken off one.
            if (reached(at)) continue;
            reached_cells_[cell_of(at)] = true;
            ++held_[key_at(at)];
        }
    }

private:
    static_assert(std::all_of(kCompetition.begin(), kCompetition.end(), [](const Competition& c) { return c.entries_at % 4 == 2; }),
                  "every competition's entries lie on the same 4-byte grid");
    static std::uint64_t cell_of(std::uint64_t at) { return (at - 2) / 4; }
    static std::uint32_t key(std::uint8_t nation, std::int16_t club) {
        // Nation in the low 8 bits, club above: nation 7 with club 12 gives 7 + 12 * 256 = 3079.
        // The club goes through an unsigned type so that a negative one does not spread into
        // further bits.
        return nation | (std::uint32_t{static_cast<std::uint16_t>(club)} << 8);
    }
    std::uint32_t key_at(std::uint64_t at) const { return key(rd::u8(e_, at), rd::i16(e_, at + 2)); }
    std::uint64_t inside(std::size_t comp) const {
        const std::uint64_t start = entry_at(comp, 0);
        return e_.size() > start ? (e_.size() - start + 3) / 4 : 0;
    }
    bool reached(std::uint64_t at) const {
        const std::uint64_t cell = cell_of(at);
        return cell < reached_cells_.size() && reached_cells_[cell];
    }

    const std::vector<std::uint8_t>& e_;
    std::vector<bool> reached_cells_;
    std::array<std::uint64_t, kCompetitions> reached_{};
    std::unordered_map<std::uint32_t, std::uint32_t> held_;
};

// enter_team, with the index of the entered clubs when the caller keeps one.
int enter_team_with(const World& world, std::vector<std::uint8_t>& europe, std::size_t competition, std::uint8_t nation,
                    std::int16_t club, EnteredIndex* index) {
    // The result tells the callers why a club stayed out: -1 for a club that cannot enter (no
    // nation, no such club, already entered somewhere), 1 for a full competition or a missing
    // licence, 0 for a club that was entered. fill_competitions stops on 1 when it fills
    // competition 3.
    if (nation == 0 || club < 0 || !in_tables(nation) || club >= world.countries.club_count(nation)) return -1;
    if (index != nullptr) {
        if (index->contains(nation, club)) return -1;
    } else {
        for (std::size_t comp = 0; comp < kCompetitions; ++comp) {
            if (entered(europe, comp, nation, club)) return -1;
        }
    }
    const Competition& d = kCompetition[competition];
    const std::uint16_t count = count_of(europe, competition);
    // Competition 2 takes its capacity from the block, so the u16 at 8 has to be set before its
    // first entry; with 0 there every club is turned away.
    const std::uint16_t capacity = d.capacity != 0 ? d.capacity : rd::u16(europe, 8);
    if (count >= capacity) return 1;
    // Only clubs of simulated countries are asked for a licence, and only for competitions 4 and
    // 5; clubs of other nations enter without one.
    if (competition >= 4 && world.globals.is_active_country(nation)) {
        const Team* t = lookups::country_team(world, nation, static_cast<std::uint16_t>(club));
        if (!t || t->get_at<records::U8>(285, "european_licence") == 0) return 1;
    }
    const std::uint64_t at = entry_at(competition, count);
    if (rd::fits(europe, at, 4)) {
        if (index != nullptr) index->before_write(at);
        put_u8(europe, at, nation);
        put_u8(europe, at + 1, 0);
        put_u16(europe, at + 2, static_cast<std::uint16_t>(club));
        if (index != nullptr) index->after_write(at);
    }
    put_u16(europe, d.count_at, static_cast<std::uint16_t>(count + 1));
    // Has to follow the raised count, because reach reads it from the block. Normally the new cell
    // joins the index here, as before_write and after_write pass over a cell no count has reached
    // yet.
    if (index != nullptr) index->reach(competition);
    return 0;
}

// The clubs of a country that its count names and the team table holds: past the table there is
// no club to look at, however large a damaged count.
int europe_clubs_in_table(const World& w, int country, int count) {
    const auto first = lookups::country_team_index(w, static_cast<std::uint16_t>(country), 0);
    if (!first || *first < 0 || static_cast<std::size_t>(*first) >= w.teams.size()) return 0;
    // With a first team of 1000 and 1010 Team records, a stored count of 65535 comes down to 10.
    return std::clamp<int>(count, 0, static_cast<int>(w.teams.size() - static_cast<std::size_t>(*first)));
}

// The nations of the ranking table ordered by the sum of their five season values, highest
// first, filled up with nation 0 to 37 places.
std::array<std::uint8_t, kRankedNations> ranking_order(const World& w) {
    std::vector<std::pair<float, std::uint8_t>> rows;
    for (std::size_t r = 0; r < kRankedNations; ++r) {
        // Ranking records are 36 bytes apart, with the nation at 0 and the five season values as
        // floats from 12 on. A record with nation 0 is left out, so the nations behind it move up.
        const std::int64_t at = 1568 + 36 * static_cast<std::int64_t>(r);
        const std::uint16_t nation = w.globals.get_at<records::U16>(at, "ranking_nation");
        if (nation == 0) continue;
        float value = 0.0f;
        for (std::int64_t k = 0; k < 5; ++k) value += w.globals.get_at<float>(at + 12 + 4 * k, "ranking_value");
        rows.emplace_back(value, static_cast<std::uint8_t>(nation & 0xff));
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            // An exchange sort, which is not stable: sums 5 (A), 5 (B), 9 (C) end as C, B, A. A
            // stable sort would put A before B and so change which nation gets the better places.
            if (rows[j].first > rows[i].first) std::swap(rows[i], rows[j]);
        }
    }
    std::array<std::uint8_t, kRankedNations> out{};
    for (std::size_t i = 0; i < rows.size(); ++i) out[i] = rows[i].second;
    return out;
}

// The working state of the entry: the copy of the block, the ranking order and the place
// pointers.
struct Entry {
    // The index is initialised from e and so must stay declared after it. It sees the counts as
    // they are when the Entry is made, which is why enter_clubs clears them beforehand.
    const World& w;
    std::vector<std::uint8_t>& e;
    std::array<std::uint8_t, kRankedNations> order{};
    std::array<std::size_t, 9> next{};  // next index of the order per place 1..8
    EnteredIndex index{e};

    // Indexes past the ranking give nation 0, which enter refuses; cascade uses this when it runs
    // beyond the 37 places.
    std::uint8_t nation(std::size_t i) const { return i < kRankedNations ? order[i] : 0; }
    std::int16_t row_byte(std::uint8_t n, std::size_t b) const {
        // Read as signed, so the 255 of an empty place becomes club -1 and is refused.
        return static_cast<std::int8_t>(rd::u8(e, kRowsAt + kRowSize * n + b));
    }
    int enter(std::size_t comp, std::uint8_t n, std::int16_t club) { return enter_team_with(w, e, comp, n, club, &index); }
    int offer_place(std::size_t comp, std::size_t i, int place) {
        const std::uint8_t n = nation(i);
        return enter(comp, n, row_byte(n, static_cast<std::size_t>(place - 1)));
    }
    void places(std::size_t comp, int place, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) offer_place(comp, i, place);
        // Remembers where the offers of this place ended, so that a later competition can go on
        // from there. A second call for the same place simply moves the mark to its own end.
        next[static_cast<std::size_t>(place)] = to;
    }
    // Competitions 4 and 5: each nation offers its first place not yet offered among 4..last.
    void cascade(std::size_t comp, int last, std::size_t end, std::uint16_t target) {
        // The marks decide which place a nation offers. With next[4] at 20, next[5] at 8, next[6]
        // at 3 and next[7] at 0, nations 0..2 offer place 7, 3..7 place 6, 8..19 place 5 and those
        // from 20 on place 4. The mark moves on even when the club is refused, so a further pass
        // offers the nation's next lower place instead of the same club again.
        for (std::size_t i = 0; i < end && count_of(e, comp) < target; ++i) {
            for (int place = 4; place <= last; ++place) {
                std::size_t& p = next[static_cast<std::size_t>(place)];
                if (i < p) continue;
                offer_place(comp, i, place);
                p = i + 1;
                break;
            }
        }
    }
};

void fill_rows(World& w, std::vector<std::uint8_t>& e, GameRng& rng) {
    for (std::uint16_t n = 1; n <= kLastNation; ++n) {
        // Countries of kind 2 take their row from the stored ranking values, not from played
        // leagues. A nation without a ranking record keeps the 255s that enter_clubs put there.
        if (w.countries.kind(n) != 2 || !w.countries.flag_at(n)) continue;
        const auto pairs = ranking_row(w, n);
        if (pairs.size() < 8) continue;
        const std::uint64_t row = kRowsAt + kRowSize * n;
        for (std::size_t b = 0; b < 8; ++b) put_u8(e, row + b, static_cast<std::uint8_t>(pairs[b].club));
        // One of the six best becomes the first choice for the cup place and the seventh the
        // second, so the two always differ. There is one draw per nation that gets here, in nation
        // order; skipping or adding nations shifts all later draws.
        const std::uint32_t d = rng.below(6);
        put_u8(e, row + 8, static_cast<std::uint8_t>(pairs[d].club));
        put_u8(e, row + 9, static_cast<std::uint8_t>(pairs[6].club));
    }
    for (const int c : w.globals.active_countries()) {
        if (!in_tables(c)) continue;
        const auto* cb = w.block(country_block_name(w, c));
        if (!cb) continue;
        const std::uint64_t at = kRowsAt + kRowSize * static_cast<std::uint64_t>(c);
        std::array<std::uint8_t, kRowSize> row{};
        for (std::size_t b = 0; b < kRowSize; ++b) row[b] = rd::u8(e, at + b);
        // The eight places come from bytes 38..45 of the country's block. In a shorter block they
        // count as empty, and the first six are then filled from the line-up below.
        for (std::size_t b = 0; b < 8; ++b) row[b] = cb->size() < 46 ? 255 : (*cb)[38 + b];
        const int clubs = europe_clubs_in_table(w, c, rd::u16(*cb, 34));
        for (int k = 0; k < clubs; ++k) {
            const Team* t = lookups::country_team(w, static_cast<std::uint16_t>(c), static_cast<std::uint16_t>(k));
            if (!t) continue;
            // These are the bits mark_outcomes stored for the season just ended. If several clubs
            // carry one, the highest club number stays.
            const std::uint16_t word = t->get_at<records::U16>(240, "outcome");
            if (word & kCupWinner) row[8] = static_cast<std::uint8_t>(k);
            if (word & kCupFinalist) row[9] = static_cast<std::uint8_t>(k);
        }
        std::vector<std::uint16_t> lineup;
        if (const auto top = league_blocks::league_block(w, static_cast<std::uint16_t>(c), 0)) {
            const int teams = std::clamp<int>(rd::i16(top->bytes, 48), 0, kLeagueSlots);
            for (int s = 0; s < teams; ++s) lineup.push_back(rd::u16(top->bytes, 82 + 2 * static_cast<std::uint64_t>(s)));
        }
        const auto among = [&row](std::size_t from, std::size_t to, std::uint16_t club) {
            return std::find(row.begin() + static_cast<std::ptrdiff_t>(from), row.begin() + static_cast<std::ptrdiff_t>(to), club) !=
                   row.begin() + static_cast<std::ptrdiff_t>(to);
        };
        // Gaps among the first six places are closed in line-up order with clubs not there yet:
        // places 3, 255, 7, 255 and a line-up of 3, 9, 7, 12 become 3, 9, 7, 12. Places 7 and 8
        // are left as they are.
        if (among(0, 6, 255)) {
            for (const std::uint16_t club : lineup) {
                if (among(0, 6, club)) continue;
                const auto free = std::find(row.begin(), row.begin() + 6, 255);
                if (free == row.begin() + 6) break;
                *free = static_cast<std::uint8_t>(club);
            }
        }
        // A missing cup winner is replaced first and a missing finalist by the next club. The skip
        // of clubs already in either byte keeps one club from taking both.
        if (row[8] == 255 || row[9] == 255) {
            for (const std::uint16_t club : lineup) {
                if (club == row[8] || club == row[9]) continue;
                if (row[8] == 255) {
                    row[8] = static_cast<std::uint8_t>(club);
                } else if (row[9] == 255) {
                    row[9] = static_cast<std::uint8_t>(club);
                }
            }
        }
        for (std::size_t b = 0; b < kRowSize; ++b) put_u8(e, at + b, row[b]);
    }
}

void fill_competitions(const World& w, std::vector<std::uint8_t>& e, const std::array<std::uint8_t, 12>& t) {
    Entry x{w, e};
    x.order = ranking_order(w);
    // The club is stored low byte first: bytes 4, 1 give 4 + 256 = 260.
    const auto holder_club = [&t](std::size_t at) { return static_cast<std::int16_t>(t[at] | (t[at + 1] << 8)); };
    // The holder goes in ahead of the league places. If he also stands on one of them, that later
    // offer is refused as a duplicate and the competition looks further down the ranking.
    if (t[0] != 0) x.enter(0, t[0], holder_club(2));
    x.places(0, 2, 0, 6);
    // One mark for first places runs through competitions 0, 1 and 3. With a holder and no
    // refusals, 1 + 6 entries leave 9 places, so p1 stops at 9; in competition 1, 6 + 3 + 9
    // entries leave 14, so it stops at 23, and competition 3 is offered the rest.
    std::size_t& p1 = x.next[1];
    for (; p1 < kRankedNations && count_of(e, 0) < 16; ++p1) x.offer_place(0, p1, 1);
    x.places(1, 3, 0, 6);
    x.places(1, 4, 0, 3);
    x.places(1, 2, 6, 15);
    for (; p1 < kRankedNations && count_of(e, 1) < 32; ++p1) x.offer_place(1, p1, 1);

    // Sets the capacity of competition 2, which is also the count the cup places below fill up to.
    put_u16(e, 8, w.globals.seasons_played() == 1 ? 39 : 36);
    x.enter(2, t[8], holder_club(10));
    // The ranges go on where competition 1 ended: it took place 3 of nations 0..5 and place 4 of
    // 0..2. These are 18 offers, so with the holder at least 17 of 36 places are left for the cup
    // places.
    x.places(2, 6, 0, 3);
    x.places(2, 5, 0, 8);
    x.places(2, 4, 3, 7);
    x.places(2, 3, 6, 9);
    const auto cup_place = [&](std::size_t comp, std::size_t h) {
        const std::uint8_t n = x.nation(h);
        // Byte 9 is tried when byte 8 is refused for whatever reason, most simply because that
        // club already entered through its league place. At most one of the two gets in, so the
        // count grows by one and cannot step over the target the loop below compares with.
        if (x.enter(comp, n, x.row_byte(n, 8)) != 0) x.enter(comp, n, x.row_byte(n, 9));
    };
    std::size_t h = 0;
    for (; h < kRankedNations && count_of(e, 2) != rd::u16(e, 8); ++h) cup_place(2, h);
    // Continues with the first nation whose cup place competition 2 had no room for; h is not
    // reset.
    for (; h < kRankedNations; ++h) cup_place(3, h);
    for (std::size_t i = p1; i < kRankedNations; ++i) x.offer_place(3, i, 1);
    for (std::size_t i = x.next[2]; i < kRankedNations; ++i) x.offer_place(3, i, 2);
    for (std::size_t& i = x.next[3]; i < kRankedNations;) {
        if (x.offer_place(3, i++, 3) == 1) break;
    }
    // Leaving the loop on a full competition 3 keeps next[4] at the nation just turned away, so
    // cascade can offer its place 4 again. The loop goes through the mark itself for that reason.
    for (std::size_t& i = x.next[4]; i < kRankedNations; ++i) {
        if (x.offer_place(3, i, 4) == 1) break;
    }
    x.next[7] = 0;
    x.next[8] = 0;
    // The target of 12 ends competition 5's entries at 1178 + 4 * 12 = 1226, where the pairing
    // records begin. It picks before competition 4, which then gets the places further down. Steps
    // from 37 to 147 meet nation 0 and only move the marks.
    x.cascade(5, 7, 148, 12);
    x.cascade(4, 8, kRankedNations, 24);
    // A second pass for places the first left open: the marks have moved, so nations now offer
    // lower places, down to the eighth.
    x.cascade(4, 8, 148, 24);
}

void country_lists(World& w, std::span<const std::uint8_t> e) {
    for (const int c : w.globals.active_countries()) {
        if (!in_tables(c)) continue;
        auto* b = w.block(country_block_name(w, c));
        if (!b || b->size() < 36) continue;
        for (const std::uint64_t at : {428, 430, 432, 434}) put_u16(*b, at, 0);
        // The clubs of this country in each pair of competitions, in club order.
        const auto nation = static_cast<std::uint8_t>(c);
        // Competitions 0 and 1, 2 and 3, and 4 and 5 share a set each through comp / 2. The sets
        // bring the clubs into ascending order and drop repeats.
        std::array<std::set<std::uint16_t>, 3> in;
        for (std::size_t comp = 0; comp < kCompetitions; ++comp) {
            const std::uint16_t n = count_of(e, comp);
            for (std::uint64_t i = 0; i < n; ++i) {
                const std::uint64_t at = entry_at(comp, i);
                const std::int16_t club = rd::i16(e, at + 2);
                if (rd::u8(e, at) == nation && club >= 0) in[comp / 2].insert(static_cast<std::uint16_t>(club));
            }
        }
        const std::uint16_t clubs = rd::u16(*b, 34);
        std::vector<std::uint16_t> first, second, third;
        for (const std::uint16_t k : in[0]) {
            if (k < clubs) first.push_back(k);
        }
        for (const std::uint16_t k : in[1]) {
            // A club found in the first pair is not listed again in the second; the third list has
            // no such check.
            if (k < clubs && !in[0].contains(k)) second.push_back(k);
        }
        for (const std::uint16_t k : in[2]) {
            if (k < clubs) third.push_back(k);
        }
        const auto store = [&b](std::uint64_t count_at, std::uint64_t list_at, std::size_t needs,
                                const std::vector<std::uint16_t>& v) {
            // Each list asks for its own minimum size, so a short block may get the first list and
            // miss the later ones; their counts were zeroed above.
            if (b->size() < needs) return;
            put_u16(*b, count_at, static_cast<std::uint16_t>(v.size()));
            for (std::size_t i = 0; i < v.size(); ++i) put_u16(*b, list_at + 2 * i, v[i]);
        };
        store(428, 436, 430, first);
        store(432, 448, 434, second);
        store(434, 458, 436, third);
    }
}

}  // namespace

std::vector<RankingPair> ranking_row(const World& world, std::uint16_t nation) {
    const auto* b = world.block(single_block_name(kRankingRowsAddress));
    const std::uint64_t at = kRowSize * std::uint64_t{nation};
    if (!b || !rd::fits(*b, at, kRowSize)) return {};
    std::vector<RankingPair> pairs;
    for (std::uint16_t k = 0; k < 8; ++k) pairs.push_back({k, (*b)[at + 4 + k]});
    // Without a mark at 2 the clubs keep their number order. With it they go by value, equal
    // values by club number: 5, 9, 9 puts clubs 1, 2, 0 in front.
    if (rd::u16(*b, at + 2) != 0) {
        std::stable_sort(pairs.begin(), pairs.end(), [](const RankingPair& a, const RankingPair& b2) { return a.value > b2.value; });
    }
    return pairs;
}

void mark_outcomes(World& world, std::span<const std::uint8_t> cup_rounds) {
    const int main = std::max<int>(0, world.globals.main_country());
    if (!in_tables(main)) return;
    const std::int16_t lo = static_cast<std::int16_t>(world.countries.league_block_base(main));
    // With no usable block for the main country the range [lo, hi) stays empty, and the countries
    // below are ranked on their league blocks as they stand.
    std::int16_t hi = lo;
    if (const auto* mb = world.block(country_block_name(world, main)); mb && mb->size() >= 38) {
        hi = static_cast<std::int16_t>(std::clamp<int>(lo + rd::u16(*mb, 36), INT16_MIN, INT16_MAX));
    }
    for (const int c : world.globals.active_countries()) {
        if (!in_tables(c)) continue;
        const auto country = static_cast<std::uint16_t>(c);
        const int n = world.countries.club_count(c);
        if (n <= 0) continue;
        std::vector<std::uint16_t> f(static_cast<std::size_t>(n), 0);
        const auto mark = [&](std::int64_t club, std::uint16_t bits) {
            // Numbers outside 0..n-1 are dropped here, so the calls below can pass stored or
            // missing clubs unchecked.
            if (club >= 0 && club < n) f[static_cast<std::size_t>(club)] |= bits;
        };

        std::optional<promotion::LeagueRanks> ranks;
        const auto w16 = static_cast<std::int16_t>(world.countries.league_block_base(c));
        const auto name = league_blocks::league_block_name(world, country, 0);
        if (c != main && lo <= w16 && w16 < hi && name) {
            // The table with the next season's line-up in place, on a copy of the block.
            std::vector<std::uint8_t> copy = *world.block(*name);
            if (copy.size() < 178) {
                log()->warn("season end: league block {} is too short for the next line-up; country {} skipped", *name, c);
                continue;
            }
            // 48 bytes, 24 club numbers, move from the next line-up at 130 to the current one at
            // 82. The copy keeps the world's own block as it was.
            std::copy(copy.begin() + 130, copy.begin() + 178, copy.begin() + 82);
            ranks = promotion::league_ranks_of(world, copy);
        } else {
            ranks = promotion::league_ranks(world, country, 0);
        }
        if (ranks) {
            if (!ranks->rows.empty()) mark(ranks->rows[0].team, kChampion);
            if (ranks->rows.size() > 1) mark(ranks->rows[1].team, kRunnerUp);
        }
        if (c <= 255) {
            const auto final = supercup::cup_finalists(world, country, cup_rounds);
            mark(final.winner, kCupWinner);
            mark(final.loser, kCupFinalist);
        }
        const auto moves = promotion::load_moves(world, country);
        const auto mark_list = [&](std::size_t list, std::uint16_t bits) {
            // The cast turns a stored 65535 into -1, which mark drops.
            for (const std::uint16_t club : moves.lists[list]) mark(static_cast<std::int16_t>(club), bits);
        };
        // The main country has moves at several levels and marks lists 4..7 as promoted and 0..3
        // as relegated. The others use only the first list of each group; lists 8 and 9 mean
        // relegation for all.
        if (c == main) {
            for (std::size_t j = 4; j < 8; ++j) mark_list(j, kPromoted);
            for (std::size_t j = 0; j < 4; ++j) mark_list(j, kRelegated);
        } else {
            mark_list(4, kPromoted);
            mark_list(0, kRelegated);
        }
        mark_list(8, kRelegated);
        mark_list(9, kRelegated);
        if (world.countries.kind(c) != 1) continue;
        for (int k = 0; k < n; ++k) {
            if (k == kNationalTeam) continue;
            Team* t = lookups::country_team_mut(world, country, static_cast<std::uint16_t>(k));
            if (!t) continue;
            const std::uint16_t old = t->get_at<records::U16>(240, "outcome");
            // Bits 7..10 survive and everything else is replaced by this season's marks: an old
            // 0x4190 keeps 0x180. The competition bits that prepare_season added for the past
            // season, such as 0x4040, go away here.
            t->put_at<records::U16>(240, static_cast<std::uint16_t>(f[static_cast<std::size_t>(k)] | (old & kKeptBits)), "outcome");
        }
    }
}

int enter_team(const World& world, std::vector<std::uint8_t>& europe, std::size_t competition,
               std::uint8_t nation, std::int16_t club) {
    // Without an index the six competitions are scanned on every call. The answer is the same, and
    // the caller has no index to keep in step with the block.
    return enter_team_with(world, europe, competition, nation, club, nullptr);
}

void enter_clubs(World& world, GameRng& rng) {
    auto* block = world.block(single_block_name(kEuropeAddress));
    if (!block) return;
    std::array<std::uint8_t, 12> t{};
    if (const auto* holders = world.block(single_block_name(kTitleHoldersAddress))) {
        // A missing block means no title holders, and t stays zero; one that is there but too
        // short calls off the whole entry before anything is changed.
        if (holders->size() < t.size()) {
            log()->warn("season end: block {} is shorter than 12 bytes; the European entry is skipped",
                        single_block_name(kTitleHoldersAddress));
            return;
        }
        std::copy_n(holders->begin(), t.size(), t.begin());
    }
    // All work is done on a copy that replaces the block only at the end.
    std::vector<std::uint8_t> e = *block;

    // Whole 14-byte pairing records from 1226 up to the foreign opponent.
    for (std::uint64_t at = 1226; at + 14 <= 1814 && at + 14 <= e.size(); at += 14) {
        // The range covers 42 records, up to byte 1813, and so takes in 1786..1793, 1804 and 1806.
        // Clearing must therefore come before those bytes are written below.
        std::fill_n(e.begin() + static_cast<std::ptrdiff_t>(at), 14, 0);
    }

    const int foreign = world.countries.get_at<records::I16>(1980, "foreign_opponent");
    const auto f1 = {4, 7, 8, 33, 69};
    bool placed = false;
    if (foreign > 0 && foreign < kCountryCount && std::find(f1.begin(), f1.end(), foreign) != f1.end() &&
        world.countries.club_count(foreign) > 0) {
        for (int k = 0; k < world.countries.club_count(foreign) && !placed; ++k) {
            const Team* team = lookups::country_team(world, static_cast<std::uint16_t>(foreign), static_cast<std::uint16_t>(k));
            // The first club with the champion bit is taken, so this too depends on mark_outcomes
            // having run.
            if (!team || (team->get_at<records::U16>(240, "outcome") & kChampion) == 0) continue;
            put_u8(e, 1804, static_cast<std::uint8_t>(foreign));
            put_u8(e, 1806, static_cast<std::uint8_t>(k));
            placed = true;
        }
    }
    if (!placed) {
        const auto f2 = {4, 7, 8, 33, 70};
        std::vector<const std::vector<std::uint8_t>*> listed;
        for (std::size_t i = 0; i < 40; ++i) {
            const auto* b = world.block(group_block_name(kListedClubAddress, i));
            if (b && b->size() >= 21 && std::find(f2.begin(), f2.end(), (*b)[20]) != f2.end()) listed.push_back(b);
        }
        // No draw is made in this case, so the later random numbers depend on whether a listed
        // club was found.
        if (listed.empty()) {
            put_u8(e, 1804, 8);
            put_u8(e, 1806, 0);
        } else {
            const auto* b = listed[rng.below(static_cast<std::uint32_t>(listed.size()))];
            put_u8(e, 1804, (*b)[20]);
            // A block of exactly 21 bytes passes the test above without having a byte 21, hence
            // the checked read.
            put_u8(e, 1806, rd::u8(*b, 21));
        }
    }

    // Zeroes all six counts and the capacity at 8. This must happen before fill_competitions
    // builds its index, or last season's clubs would count as entered.
    std::fill_n(e.begin(), std::min<std::size_t>(24, e.size()), 0);
    // 3218 is 1814 + 12 * 117, the end of nation 116's row. fill_rows leaves some rows and bytes
    // alone, and those must read as empty.
    if (e.size() > 3217) std::fill(e.begin() + kRowsAt, e.begin() + 3218, 255);
    fill_rows(world, e, rng);

    // 1786 is pairing record 40 (1226 + 14 * 40), and 1790 its second side. Without a holder the
    // first side becomes the main country's club 0 and the second nation 6, club 0.
    put_u8(e, 1786, t[0] != 0 ? t[0] : static_cast<std::uint8_t>(world.globals.get_at<records::U8>(40, "main_country")));
    put_u8(e, 1787, t[1]);
    put_u8(e, 1788, t[0] != 0 ? t[2] : 0);
    put_u8(e, 1789, t[0] != 0 ? t[3] : 0);
    put_u8(e, 1790, t[8] != 0 ? t[8] : 6);
    put_u8(e, 1791, t[9]);
    put_u8(e, 1792, t[8] != 0 ? t[10] : 0);
    put_u8(e, 1793, t[8] != 0 ? t[11] : 0);

    fill_competitions(world, e, t);
    *block = std::move(e);
    // Reads the stored block because e has been moved from.
    country_lists(world, *block);
}

void prepare_season(World& world, GameRng& rng) {
    const std::string europe_name = single_block_name(kEuropeAddress);
    auto* europe = world.block(europe_name);
    const bool draws_pairings = world.globals.seasons_played() >= 2;
    if (europe) {
        // Every entry the counts name, and the entries the draws read, must lie in the block.
        std::uint64_t needs = entry_at(1, 32);
        if (draws_pairings) needs = std::max<std::uint64_t>(needs, 1226 + 14 * 12);
        for (std::size_t comp = 0; comp < kCompetitions; ++comp) {
            // Size zero is no way out here: if a count itself lies outside the block, the need
            // becomes larger than any block. Testing before the first write leaves the world
            // untouched on a skip and lets the loops below index entries directly.
            needs = std::max<std::uint64_t>(needs, rd::fits(*europe, kCompetition[comp].count_at, 2)
                                                       ? entry_at(comp, count_of(*europe, comp))
                                                       : UINT64_MAX);
        }
        if (europe->size() < needs) {
            log()->warn("season start: block {} does not hold the entries it counts; the European start is skipped",
                        europe_name);
            return;
        }
    }

    const int main = std::max<int>(0, world.globals.main_country());
    std::optional<std::array<std::uint8_t, 8>> kept;
    if (main < kCountryCount) {
        if (const auto top = league_blocks::league_block(world, static_cast<std::uint16_t>(main), 0); top && top->bytes.size() >= 64) {
            kept.emplace();
            std::copy_n(top->bytes.begin() + 56, 8, kept->begin());
        }
    }
    if (auto* state = world.block(single_block_name(kStateAddress))) {
        std::fill(state->begin(), state->end(), 0);
        put_u32(*state, 3876, 1);
        const std::array<std::uint32_t, 5> sizes{16, 112, 160, 164, 166};
        for (std::size_t i = 0; i < sizes.size(); ++i) put_u32(*state, 3880 + 4 * i, sizes[i]);
        put_u32(*state, 3900, 4);
        put_u32(*state, 3904, 4);
        // Written after the clear above, which would wipe these eight bytes of the main country's
        // top league.
        if (kept && rd::fits(*state, 3908, 8)) std::copy(kept->begin(), kept->end(), state->begin() + 3908);
    }
    if (auto* starts = world.block(single_block_name(kRoundStartAddress))) {
        std::fill(starts->begin(), starts->end(), 0);
        const std::array<std::uint32_t, 8> rounds{0, 50, 98, 122, 138, 146, 150, 152};
        for (std::size_t i = 0; i < rounds.size(); ++i) put_u32(*starts, 4 * i, rounds[i]);
    }
    // One byte per nation, 286 + nation, so 402 belongs to nation 116. The counting below starts
    // from these zeros.
    for (std::int64_t at = 286; at <= 402; ++at) world.globals.put_at<records::U8>(at, 0, "european_counts");

    if (europe) {
        for (std::size_t comp = 0; comp < kCompetitions; ++comp) {
            const std::uint16_t n = count_of(*europe, comp);
            for (std::uint64_t i = 0; i < n; ++i) {
                const std::uint8_t nation = (*europe)[entry_at(comp, i)];
                const std::int16_t club = rd::i16(*europe, entry_at(comp, i) + 2);
                if (club != kNationalTeam && club >= 0 && in_tables(nation) && world.countries.kind(nation) == 1) {
                    if (Team* t = lookups::country_team_mut(world, nation, static_cast<std::uint16_t>(club))) {
                        // The bits are added to the outcome marks of the past season, which stay
                        // readable beside them.
                        t->put_at<records::U16>(240, t->get_at<records::U16>(240, "outcome") | kCompetition[comp].team_bits, "outcome");
                    }
                }
                // Counted per entry whatever the club, so nations without played leagues are
                // included, though their teams got no bits.
                if (kCompetition[comp].counted) {
                    const std::int64_t at = 286 + std::int64_t{nation};
                    world.globals.put_at<records::U8>(at, static_cast<std::uint8_t>(world.globals.get_at<records::U8>(at, "european_counts") + 1), "european_counts");
                }
            }
        }
        if (draws_pairings) {
            const auto p = cup_draw::random_order(24, rng);
            for (std::uint64_t i = 0; i < 12; ++i) {
                // Two neighbouring places of the drawn order meet: for i = 3, the entries at p[6]
                // and p[7]. Whole 4-byte entries are copied, nation and club together.
                put_u32(*europe, 1226 + 14 * i, rd::u32(*europe, entry_at(4, p[2 * i])));
                put_u32(*europe, 1230 + 14 * i, rd::u32(*europe, entry_at(4, p[2 * i + 1])));
            }
        }
        // Drawn even when the state block is missing, so the random numbers that follow do not
        // depend on that block.
        const auto q = cup_draw::random_order(16, rng);
        if (auto* state = world.block(single_block_name(kStateAddress))) {
            for (std::uint64_t i = 0; i < 16; ++i) {
                // Entries 16..31 of competition 1 are drawn against entries 0..15 in their order
                // of entry, so two clubs of the same half cannot meet.
                put_u32(*state, 14 * i, rd::u32(*europe, entry_at(1, 16 + q[i])));
                put_u32(*state, 14 * i + 4, rd::u32(*europe, entry_at(1, i)));
            }
        }
    }
    world.globals.put_at<records::U16>(1500, 0, "european_round");
}

}  // namespace qz::europe_entry
