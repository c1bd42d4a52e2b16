/*
 * Finds players who meet a set of filters, in two stages. `candidate_clubs` turns the country and
 * scope into an ordered club list, and `search_players` then runs through each club's squad and
 * drops a player at the first filter he fails. Most filters are bit masks or modes where 0 means
 * no restriction. Names come last and are compared in upper case by a small wildcard matcher,
 * where `?` stands for one character and `*` for a run of them.
 */
#include "qz_core/matches/player_search.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_files/le.hpp"
#include "qz_files/text.hpp"

namespace qz::dremlor {

namespace {

constexpr std::string_view kPlayerSearchAccessor = "search_players";
constexpr int kMaxAge = 49;
constexpr int kGoalTable = 100;
// A league level is a byte: a forged level count reads at most this many blocks.
constexpr int kLevelLimit = 256;

int league_levels(const World& w, std::uint16_t country) {
    if (country >= kCountryCount) return 0;
    return std::clamp<int>(w.countries.league_levels(country), 0, kLevelLimit);
}

// Clubs keep the order of the league block, which is also the order in which hits are listed.
void append_league(const World& w, std::uint16_t country, int level, std::vector<CandidateClub>& out) {
    for (const std::uint16_t club : league_clubs(w, country, static_cast<std::uint8_t>(level))) {
        out.push_back({static_cast<std::uint8_t>(country), club});
    }
}

// Scope 0 (every kind) and 7 (kind 2 only): every club with a Team record in a league level of
// at most 9.
void append_all_clubs(const World& w, bool generic_only, std::vector<CandidateClub>& out) {
    for (int k = 1; k < kCountryCount; ++k) {
        const std::uint8_t kind = w.countries.kind(k);
        if (kind == 0 || (generic_only && kind != 2)) continue;
        const int count = std::max<int>(w.countries.club_count(k), 0);
        for (int m = 0; m < count; ++m) {
            const Team* team = lookups::country_team(w, static_cast<std::uint16_t>(k), static_cast<std::uint16_t>(m));
            if (team == nullptr) break;  // the following clubs lie past the records as well
            // A team whose league value is above 9 is left out but does not end the loop, since
            // clubs after it may still be in a league.
            if (team->league() <= 9) out.push_back({static_cast<std::uint8_t>(k), static_cast<std::uint16_t>(m)});
        }
    }
}

// Bit g of the word opens the g-th group: 0b100001 allows 17 to 19 and 32 to 49. Ages below 17
// belong to no group and pass only when the word is 0, which allows the whole table.
std::array<bool, kMaxAge + 1> age_table(std::uint16_t groups) {
    std::array<bool, kMaxAge + 1> allowed{};
    if (groups == 0) {
        allowed.fill(true);
        return allowed;
    }
    constexpr std::array<std::pair<int, int>, 6> kGroups{{{17, 19}, {20, 22}, {23, 25}, {26, 28}, {29, 31}, {32, kMaxAge}}};
    for (std::size_t g = 0; g < kGroups.size(); ++g) {
        if ((groups >> g & 1) == 0) continue;
        for (int a = kGroups[g].first; a <= kGroups[g].second; ++a) allowed[static_cast<std::size_t>(a)] = true;
    }
    return allowed;
}

// The smallest number of goals allowed; a word without a known bit allows none below 100.
int goal_threshold(std::uint16_t groups) {
    // Bits 0 and 1 both mean no minimum. From bit 2 on the lowest set bit decides, as the smallest
    // threshold includes the higher ones: with bits 2 and 4 set the answer is 6.
    if (groups == 0 || (groups & 3) != 0) return 0;
    constexpr std::array<int, 5> kThresholds{6, 11, 16, 21, 26};
    for (std::size_t b = 0; b < kThresholds.size(); ++b) {
        if ((groups >> (b + 2) & 1) != 0) return kThresholds[b];
    }
    return kGoalTable;
}

// Modes 1 and 6 are opposites, and so are 3 and 5. Mode 2 accepts whoever passes 1 or 3, mode 4
// whoever passes 5 or 6. An unknown mode filters nothing.
bool nationality_passes(std::uint8_t mode, std::uint8_t nation, bool foreign_flag, std::uint8_t own) {
    switch (mode) {
        case 1: return nation == own;
        case 2: return nation == own || !foreign_flag;
        case 3: return !foreign_flag;
        case 4: return foreign_flag || nation != own;
        case 5: return foreign_flag;
        case 6: return nation != own;
        default: return true;
    }
}

void append_upper(std::u32string& out, char32_t c) {
    // Folds a to z only. Other letters stay as they are, so an accented letter in the pattern must
    // have the same case as in the name.
    out.push_back(c >= U'a' && c <= U'z' ? c - (U'a' - U'A') : c);
}

// The fewest text characters the pattern can match: a star before another pattern character
// takes at least one together with it, a final star none.
std::size_t min_length(std::u32string_view p) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < p.size();) {
        if (p[i] == U'*') {
            if (i + 1 == p.size()) break;
            n += 1;
            i += 2;
        } else {
            n += 1;
            i += 1;
        }
    }
    return n;
}

}  // namespace

std::vector<std::uint16_t> league_clubs(const World& world, std::uint16_t country, std::uint8_t level) {
    const auto block = league_blocks::league_block(world, country, level);
    if (!block || block->bytes.size() < 50) return {};
    const auto bytes = block->bytes;
    // The club count is a signed 16-bit value at offset 48; a negative one becomes 0 and a large
    // one stops at `kLeagueSlots`.
    const int count = std::clamp<int>(static_cast<std::int16_t>(le::u16(bytes.data() + 48)), 0, kLeagueSlots);
    std::vector<std::uint16_t> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Club ids follow from offset 82, two bytes each, so entry 3 is at 88. An entry past the
        // block's end reads as 0, which keeps the list as long as the count says.
        const std::size_t at = 82 + 2 * static_cast<std::size_t>(i);
        out.push_back(at + 2 <= bytes.size() ? le::u16(bytes.data() + at) : std::uint16_t{0});
    }
    return out;
}

// Takes level 0 of each active country, in the order given. A country listed twice contributes its
// clubs twice.
std::vector<CandidateClub> top_league_clubs(const World& world, std::span<const std::uint16_t> countries) {
    std::vector<CandidateClub> out;
    for (const std::uint16_t c : countries) {
        if (world.globals.is_active_country(c) && league_levels(world, c) > 0) append_league(world, c, 0, out);
    }
    return out;
}

std::vector<CandidateClub> candidate_clubs(const World& w, std::uint8_t country, std::uint8_t scope) {
    std::vector<CandidateClub> out;
    const auto main = static_cast<std::uint16_t>(w.globals.main_country());
    const bool main_active = w.globals.is_active_country(w.globals.main_country());
    const int main_levels = league_levels(w, main);
    if (country != 0) {
        // For the main country a scope of 100 to 199 picks one league level: 102 is level 2,
        // provided the country has at least three. A scope below 100 gives an empty list. From 200
        // on, the main country is treated like the others and gives its top league.
        if (country == main && scope < 200) {
            if (main_active && scope >= 100 && scope - 100 < main_levels) append_league(w, main, scope - 100, out);
        } else if (w.globals.is_active_country(country) && league_levels(w, country) > 0) {
            append_league(w, country, 0, out);
        }
        return out;
    }
    switch (scope) {
        case 0: append_all_clubs(w, false, out); break;
        case 1:
            if (main_active) {
                for (int level = 0; level < main_levels; ++level) append_league(w, main, level, out);
            }
            break;
        case 2:
            if (main_active && main_levels >= 1) append_league(w, main, 0, out);
            break;
        case 3:
            if (main_active && main_levels >= 2) append_league(w, main, 1, out);
            break;
        case 4:
            // Levels 2 and 3 of country 16, each added only when the country has that many levels.
            if (w.globals.is_active_country(16)) {
                const int levels = league_levels(w, 16);
                if (levels > 2) append_league(w, 16, 2, out);
                if (levels >= 4) append_league(w, 16, 3, out);
            }
            break;
        case 5:
            if (w.globals.is_active_country(14)) {
                // Before season 2000 the range ends at level 5, from then on at level 3. The level
                // count cuts it further: with four levels only 2 and 3 are read in either case.
                const int last = w.globals.season_year() < 2000 ? 5 : 3;
                const int levels = league_levels(w, 14);
                for (int level = 2; level <= last && level < levels; ++level) append_league(w, 14, level, out);
            }
            break;
        case 6: {
            const auto extras = w.globals.extra_countries();
            // The stored count is clamped so that it cannot index past the list of extra
            // countries.
            const int n = std::clamp<int>(w.globals.extra_country_count(), 0, kMaxExtraCountries);
            std::vector<std::uint16_t> listed;
            for (int k = 0; k < n; ++k) listed.push_back(static_cast<std::uint16_t>(extras[static_cast<std::size_t>(k)]));
            out = top_league_clubs(w, listed);
            break;
        }
        case 7: append_all_clubs(w, true, out); break;
        default: break;
    }
    return out;
}

// Decodes byte by byte, so the result has exactly one character per input byte and positions in
// the two agree. A byte that decodes to nothing is kept with its own value.
std::u32string upper_ascii_chars(std::span<const std::uint8_t> bytes) {
    std::u32string out;
    out.reserve(bytes.size());
    std::string one;
    for (const std::uint8_t b : bytes) {
        const std::uint8_t up = b >= 'a' && b <= 'z' ? static_cast<std::uint8_t>(b - ('a' - 'A')) : b;
        one.clear();
        decode_cp1252(std::span<const std::uint8_t>(&up, 1), one);
        std::size_t pos = 0;
        out.push_back(one.empty() ? char32_t{up} : next_utf8(one, pos));
    }
    return out;
}

namespace {

// Refills a buffer owned by the caller, so the search can use one string for all names.
void upper_into(std::string_view text, std::u32string& out) {
    out.clear();
    std::size_t pos = 0;
    while (pos < text.size()) append_upper(out, next_utf8(text, pos));
}

}  // namespace

std::u32string upper_ascii_text(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    upper_into(text, out);
    return out;
}

namespace {

// The match once the fewest characters the pattern needs are known.
bool matches_needing(std::u32string_view text, std::u32string_view pattern, std::size_t needed) {
    const std::size_t n = text.size();
    const std::size_t m = pattern.size();
    // Every pattern position takes its share of the text, so a pattern that needs more
    // characters than the text has cannot match; this also keeps the table below small.
    if (needed > n) return false;
    // row(i)[j]: pattern from i matches text from j. Built from the pattern's end, keeping the
    // two rows that a star needs.
    // The rows are kept between calls: the search matches thousands of names in a row.
    thread_local std::vector<char> next2, next1, row;
    // Each row has n + 1 cells, the last one standing for the used-up text. The branches below
    // each write the whole row, so old contents do not leak from one pattern position to the next.
    next2.assign(n + 1, 0);
    next1.assign(n + 1, 0);
    row.assign(n + 1, 0);
    next1[n] = 1;  // row m: only the used-up text
    for (std::size_t i = m; i-- > 0;) {
        const char32_t pc = pattern[i];
        if (pc == U'*' && i + 1 == m) {
            // A final star accepts any rest of the text, the empty one included.
            std::fill(row.begin(), row.end(), 1);
        } else if (pc != U'*') {
            row[n] = 0;
            // One text character is consumed, so the rest of the pattern must match from j + 1.
            for (std::size_t j = 0; j < n; ++j) row[j] = (pc == U'?' || pc == text[j]) && next1[j + 1];
        } else {
            // A star with a pattern character c after it; `next2` is the rest after c.
            const char32_t c = pattern[i + 1];
            row[n] = 0;
            if (c == U'?') {
                // Any of rest(p + 1 .. n).
                char any = 0;
                for (std::size_t j = n; j-- > 0;) {
                    any = any || next2[j + 1];
                    row[j] = any;
                }
            } else {
                // Any q >= p with text[q] == c and rest(q + 1).
                char any = 0;
                for (std::size_t j = n; j-- > 0;) {
                    any = any || (text[j] == c && next2[j + 1]);
                    row[j] = any;
                }
            }
        }
        // Moves the rows on by one: `next2` becomes the row after this one, `next1` the row just
        // built, and the oldest is reused as `row`. After the last round `next1` is the row for
        // the whole pattern.
        std::swap(next2, next1);
        std::swap(next1, row);
    }
    return next1[0] != 0;
}

}  // namespace

// The pattern has to cover the whole text: "MUL" does not match "MULLER", "MUL*" does. An empty
// pattern matches only an empty text.
bool pattern_matches(std::u32string_view text, std::u32string_view pattern) {
    return matches_needing(text, pattern, min_length(pattern));
}

std::vector<SearchHit> search_players(const World& world, const SearchCriteria& criteria, const Date& today) {
    const std::u32string pattern = upper_ascii_text(criteria.name_pattern);
    // Once per search: a forged long pattern costs its length once, not once per player.
    const std::size_t needed = min_length(pattern);
    const auto ages = age_table(criteria.age_groups);
    const int goals_from = goal_threshold(criteria.goal_groups);
    const std::int32_t season_year = world.globals.season_year();

    std::vector<SearchHit> hits;
    std::u32string name;
    for (const CandidateClub& candidate : candidate_clubs(world, criteria.country, criteria.scope)) {
        // Clubs taken from a league block may have no team record; they are passed over.
        const Team* team = lookups::country_team(world, candidate.country, candidate.club);
        if (team == nullptr) continue;
        for (const std::uint16_t id : team->squad()) {
            // Tested before each player, so the list stops at `kMaxHits` and holds the first ones
            // in candidate and squad order.
            if (hits.size() >= kMaxHits) return hits;
            if (id == 0 || id >= world.players.size() || id > kNoPersonLink) continue;
            const Player& p = world.players[id];
            if (static_cast<std::int8_t>(p.class_514()) > criteria.class_limit) continue;
            const std::uint8_t strength = p.get_at<records::U8>(508, kPlayerSearchAccessor);
            const std::uint8_t position = p.get_at<records::U8>(509, kPlayerSearchAccessor);
            // Values of 15 and above share bit 15, so mask 0x8000 admits 15, 16 and everything
            // higher.
            if (criteria.strength_mask != 0 && (criteria.strength_mask >> std::min<int>(strength, 15) & 1) == 0) continue;
            if (criteria.position_mask != 0 && (criteria.position_mask >> std::min<int>(position, 15) & 1) == 0) continue;
            const std::int32_t age = p.age_on(today);
            if (age > kMaxAge || !ages[static_cast<std::size_t>(age)]) continue;
            const bool foreign_flag = (p.foot_flags() & 0x10) != 0;
            if (!nationality_passes(criteria.nationality_mode, p.nationality(), foreign_flag, criteria.own_nationality)) continue;
            const bool keeper = position == 1;
            const std::uint32_t abilities = p.abilities();
            // One shared bit is enough. The field mask shuts out keepers (position 1) and the
            // keeper mask everyone else, so setting both leaves no hits.
            if (criteria.field_abilities != 0 && (keeper || (abilities & criteria.field_abilities) == 0)) continue;
            if (criteria.keeper_abilities != 0 && (!keeper || (abilities & criteria.keeper_abilities) == 0)) continue;
            if (criteria.traits != 0) {
                // The word is widened with its sign, so a player with bit 15 set also answers to
                // the mask bits 16 to 31.
                const auto traits = static_cast<std::uint32_t>(static_cast<std::int32_t>(
                    static_cast<std::int16_t>(p.get_at<records::U16>(424, kPlayerSearchAccessor))));
                if ((traits & criteria.traits) == 0) continue;
            }
            // The low 12 bits are compared as a year: in season 2001 a contract to 2002 stays and
            // one to 2003 is dropped.
            if (criteria.contract_ending != 0 && (p.contract_word() & 0xFFF) - season_year >= 2) continue;
            if ((criteria.extra_flags & 0x01) != 0 && p.asking_price() == 0) continue;
            if ((criteria.extra_flags & 0x80) != 0) {
                const auto e = p.effective_abilities();
                if (e[0] + e[1] + e[2] > 269) continue;
            }
            if ((criteria.extra_flags & 0x40) != 0 && p.flag_582() == 0) continue;
            const std::uint8_t goals = p.get_at<records::U8>(540, kPlayerSearchAccessor);
            // Goals are tested only for players whose club lies in an active country; the others
            // pass whatever their count. Counts of 100 or more pass too, even when the threshold
            // is 100.
            if (world.globals.is_active_country(p.club() & 0xFF) && goals < kGoalTable && goals < goals_from) continue;
            if (!pattern.empty()) {
                const std::uint16_t ref = p.surname_ref();
                // The surname is tried first and the full name only when it fails, so a pattern
                // may fit either. A surname reference past the name table is read as an empty
                // name.
                upper_into(ref < world.names.size() ? std::string_view(world.names[ref]) : std::string_view{}, name);
                if (!matches_needing(name, pattern, needed)) {
                    const auto full = lookups::player_name(world, id);
                    upper_into(full ? std::string_view(*full) : std::string_view{}, name);
                    if (!matches_needing(name, pattern, needed)) continue;
                }
            }
            // Club and country come from the candidate whose squad was being read, not from the
            // player's own club field.
            hits.push_back({id, candidate.club, candidate.country, team->league()});
        }
    }
    return hits;
}

}  // namespace qz::dremlor
