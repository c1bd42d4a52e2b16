/*
 * Works out odds for scorers, coaches, league titles, national teams, European places and cups,
 * and writes them as fixed-layout sections into shared world blocks. The writers mostly share one
 * path: gather candidates, keep them in an ordered list of limited length, then clear the section
 * and fill its parallel arrays. The season start handles scorers and coaches, and the update
 * handles the rest. Within the update the order matters: line-up strengths go into word 160 of the
 * Team records first, title and European odds read them there, and the cup odds read the title
 * rows back from their block.
 */
#include "qz_core/matches/season_odds.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

#include "qz_core/finances/stock.hpp"
#include "qz_core/matches/club_overview.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_files/le.hpp"

namespace qz::season_odds {

namespace {

namespace rd = block_read;

constexpr std::uint16_t kAttacker = 10;

// Id 0 marks an empty squad place, so it is refused although the player table has an entry at that
// index.
bool valid_id(const World& world, std::uint16_t id) { return id != 0 && id < world.players.size(); }

std::uint8_t team_u8(const Team& t, std::int64_t at) { return t.get_at<records::U8>(at, "season_odds"); }
std::uint16_t team_u16(const Team& t, std::int64_t at) { return t.get_at<records::U16>(at, "season_odds"); }
std::int16_t team_i16(const Team& t, std::int64_t at) { return t.get_at<records::I16>(at, "season_odds"); }

// Neither this nor the 32-bit form checks the block's length. Callers must have made sure of the
// room first, through section_block or a fits test.
void put_u16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) { le::put_u16(b.data() + at, v); }
void put_u32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) { le::put_u32(b.data() + at, v); }

// A list ordered by ascending odds with room for `capacity` entries: a new entry goes behind the
// equal ones; when the list is full, whatever falls past its end drops out.
template <class Entry> struct OddsList {
    // Entries stay sorted between calls, and their number goes above the capacity only inside
    // insert. With capacity 3 and odds 11, 20, 20, a new 15 lands second and pushes out the last
    // 20, while a new 20 would land fourth and is refused. The order of insertion therefore
    // decides which of several equal candidates survive.
    std::size_t capacity;
    std::vector<Entry> entries;

    void insert(const Entry& e) {
        const auto at = std::upper_bound(entries.begin(), entries.end(), e,
                                         [](const Entry& a, const Entry& b) { return a.odds < b.odds; });
        if (static_cast<std::size_t>(at - entries.begin()) >= capacity) return;
        entries.insert(at, e);
        if (entries.size() > capacity) entries.pop_back();
    }
};

// The odds block, when it holds the section [at, at + size).
std::vector<std::uint8_t>* section_block(World& world, std::size_t at, std::size_t size) {
    auto* block = world.block(single_block_name(kOddsBlockAddress));
    // A null result covers both a missing block and one that ends before the section does, so
    // callers write a whole section or nothing.
    if (!block || !rd::fits(*block, at, size)) return nullptr;
    return block;
}

// Zeroes a section's arrays (everything behind its count of `count_width` bytes).
void clear_section(std::vector<std::uint8_t>& b, std::size_t at, std::size_t size, std::size_t count_width) {
    // The count in front is left alone because the callers store a new one right afterwards.
    // Without the clearing, a shorter list would leave rows of the former one behind it.
    std::fill(b.begin() + static_cast<std::ptrdiff_t>(at + count_width),
              b.begin() + static_cast<std::ptrdiff_t>(at + size), std::uint8_t{0});
}

// The clubs of the country's top league: the team slots of its level-0 block.
std::vector<const Team*> top_league_teams(const World& world, std::uint16_t country) {
    std::vector<const Team*> out;
    const auto league = league_blocks::league_block(world, country, 0);
    // The team count is the word at 48, so 50 bytes are the least that can be read. A negative
    // count leaves the list empty.
    if (!league || league->bytes.size() < 50) return out;
    const std::int16_t count = rd::i16(league->bytes, 48);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::uint64_t at = 82 + 2 * static_cast<std::uint64_t>(i);
        // Later entries lie further on, so the first one that does not fit ends the list.
        if (!rd::fits(league->bytes, at, 2)) break;
        if (const Team* t = lookups::country_team(world, country, rd::u16(league->bytes, at))) out.push_back(t);
    }
    return out;
}

// Every Team record of the country, by club number.
template <class F> void for_each_club(const World& world, std::uint16_t country, F&& f) {
    const std::int16_t n = world.countries.club_count(country);
    for (std::int32_t j = 0; j < n; ++j) {
        if (const Team* t = lookups::country_team(world, country, static_cast<std::uint16_t>(j))) {
            f(static_cast<std::uint16_t>(j), *t);
        }
    }
}

std::optional<int> odds_slot(const World& world, std::uint16_t country) {
    const int s = world.countries.active_slot(country);
    if (s >= kOddsSlots) return std::nullopt;  // no room in the layout: nothing is written
    return s;
}

// Top scorers ---------------------------------------------------------------------------------

struct Scorer {
    // The zero default matters: unused places compare as score 0, so a player needs a positive
    // score to get in.
    std::int32_t score = 0;
    std::uint16_t id = 0;
};

void write_top_scorers(World& world, std::uint16_t country, int slot) {
    std::array<Scorer, 50> places{};
    std::size_t count = 0;
    for (const Team* team : top_league_teams(world, country)) {
        for (const std::uint16_t id : team->squad()) {
            if (!valid_id(world, id)) continue;
            const Player& p = world.players[id];
            if (p.get_at<records::U8>(509, "season_odds") != kAttacker) continue;
            const Scorer s{p.rank_value(), id};
            // The walk passes the places with an equal or higher score, so among equals the
            // earlier found player stays ahead. If it passes all 50, the player is not listed.
            std::size_t at = 0;
            while (at < places.size() && places[at].score >= s.score) ++at;
            if (at == places.size()) continue;
            // Shifts the lower places down by one to open the gap, and the last one drops off.
            // This must come before the new scorer is stored.
            std::move_backward(places.begin() + static_cast<std::ptrdiff_t>(at), places.end() - 1, places.end());
            places[at] = s;
            count = std::min<std::size_t>(count + 1, places.size());
        }
    }
    std::int64_t sum = 0;
    for (std::size_t k = 0; k < count; ++k) sum += places[k].score;
    // The average is a whole-number division, so 120.9 counts as 120 and is still steep. An empty
    // list must be tested first, or the division would be by zero.
    const bool steep = count == 0 || sum / static_cast<std::int64_t>(count) < 121;

    const std::size_t at = kScorerSection * static_cast<std::size_t>(slot);
    auto* block = section_block(world, at, kScorerSection);
    if (!block) return;
    clear_section(*block, at, kScorerSection, 4);
    put_u32(*block, at, static_cast<std::uint32_t>(count));
    for (std::size_t k = 0; k < count; ++k) {
        const float x = static_cast<float>(130 - places[k].score) / 10.0f;
        const double x_d = x;
        // Steep lists use the cube of x, others x itself. A score of 80 gives x = 5: about (125 x
        // 1.4 + 1) x 10 = 1760 when steep and (5 x 1.4 + 1) x 10 = 80 otherwise.
        const double v = ((steep ? x_d * x_d : 1.0) * x_d * 1.4 + 1.0) * 10.0;
        // A score of 130 gives x = 0 and a value of 10, and higher scores fall below that, so both
        // are raised to 11.
        const auto odds = std::max<std::int64_t>(static_cast<std::int64_t>(std::trunc(v)), 11);
        const std::uint16_t id = places[k].id;
        const bool valid = valid_id(world, id);
        put_u32(*block, at + 4 + 4 * k, id);
        put_u16(*block, at + 204 + 2 * k, valid ? world.players[id].first_name_index() : 0);
        put_u16(*block, at + 304 + 2 * k, valid ? world.players[id].surname_ref() : 0);
        put_u32(*block, at + 404 + 4 * k, static_cast<std::uint32_t>(static_cast<std::int32_t>(odds)));
    }
}

// Coaches -------------------------------------------------------------------------------------

struct CoachEntry {
    std::int16_t key = 0;
    std::uint16_t country = 0;
    std::uint16_t club = 0;
    std::int32_t odds = 0;
};

void write_coaches(World& world, std::uint16_t country, std::optional<int> slot, GameRng& rng) {
    OddsList<CoachEntry> list{50, {}};
    // The value as computed; a club without a coach keeps the one of the club before it, so a
    // low value there draws again although nothing is listed.
    std::int32_t e = 11;
    for_each_club(world, country, [&](std::uint16_t j, const Team& team) {
        // Clubs outside the top league leave before anything is computed, so they neither draw a
        // random number nor change the value carried to the next club.
        if (team.league() != 0) return;
        std::optional<std::int16_t> key;
        const std::uint8_t factor = team_u8(team, 259);
        const std::uint8_t m = team.human_manager().value_or(0);
        if (m != 0) {
            const std::size_t manager = m - 1u;
            const int level = manager < world.managers.size() ? world.managers[manager].effective_level() : 0;
            // With factor 5, level 3 and standing 75 this is 60 + 12 + 4 x 2 + 20 = 100. The
            // standing counts in whole steps of 5 from 65, so 79 gives the same as 75.
            e = 12 * factor + 4 * level + 4 * ((stock::human_standing(world, manager) - 65) / 5) + 20;
            // A human manager is listed under the negative of the one-based manager number, which
            // keeps it apart from the positive person numbers of other coaches. It is stored as a
            // 16-bit pattern, so manager 2 appears as 65534 and has to be read back signed.
            key = static_cast<std::int16_t>(-static_cast<int>(m));
        } else {
            const std::uint64_t refs = team.coach_refs();
            const auto first = static_cast<std::int16_t>(refs & 0xFFFF);
            const auto second = static_cast<std::int16_t>((refs >> 16) & 0xFFFF);
            // The second reference counts only when the first is not positive. If neither is, the
            // key stays empty and the club is not listed.
            const std::int16_t coach = first > 0 ? first : second;
            if (coach > 0) {
                const auto c = static_cast<std::size_t>(coach);
                const std::int32_t value =
                    c < world.persons.size() ? world.persons[c].get_at<records::U8>(4, "season_odds") + 5 : 5;
                // A person byte of 10 gives a value of 15, and with factor 5 the result is 4 x (15
                // + 15) = 120. A coach number past the person table uses the value 5.
                e = 4 * (value + 3 * factor);
                key = coach;
            }
        }
        const std::int32_t odds = e < 11 ? 11 + static_cast<std::int32_t>(rng::below_or_n(rng, 3)) : e;
        if (key) list.insert({*key, country, j, odds});
    });

    // The return comes only after the clubs have been gone through, so a country without a section
    // uses up the same random numbers as one with it.
    if (!slot) return;
    const std::size_t at = kCoachBase + kCoachSection * static_cast<std::size_t>(*slot);
    auto* block = section_block(world, at, kCoachSection);
    if (!block) return;
    clear_section(*block, at, kCoachSection, 2);
    // The stored count stops at 49 while the list can hold 50: a fiftieth row is written but not
    // counted. The other sections with a two-byte count likewise stop one short of their list's
    // capacity.
    put_u16(*block, at, static_cast<std::uint16_t>(std::min<std::size_t>(list.entries.size(), 49)));
    for (std::size_t k = 0; k < list.entries.size(); ++k) {
        const CoachEntry& c = list.entries[k];
        put_u16(*block, at + 2 + 2 * k, static_cast<std::uint16_t>(c.key));
        put_u16(*block, at + 102 + 2 * k, c.country);
        put_u16(*block, at + 202 + 2 * k, c.club);
        put_u16(*block, at + 302 + 2 * k, static_cast<std::uint16_t>(c.odds));
    }
}

// Line-up strengths and title odds ------------------------------------------------------------

std::int16_t lineup_strength(const World& world, const BaseData& base, const Team& team) {
    const ClubOverview overview = players::club_overview(world, base, team);
    const LineupRules& rules = base.rules.lineup;
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < overview.lineup.places.size(); ++i) {
        const auto& place = overview.lineup.places[i];
        // An empty place, or one pointing past the squad, adds nothing, so an incomplete line-up
        // simply comes out weaker.
        if (!place || *place >= overview.squad.size()) continue;
        const PitchPoint at = overview.lineup.coordinates[i];
        sum += lineup::place_strength(rules, overview.squad[*place],
                                      lineup::values_at(overview.squad_values, *place),
                                      lineup::zone_value_at(rules, at.x, at.y));
    }
    // A sum of 9876 becomes 987. The result has to fit the signed 16-bit word at 160, where the
    // update stores it.
    return static_cast<std::int16_t>(sum / 10);
}

struct Ranked {
    std::uint16_t club = 0;
    std::int32_t value = 0;
};

void write_title_odds(World& world, std::uint16_t country, int slot) {
    std::vector<Ranked> clubs;
    for_each_club(world, country, [&](std::uint16_t j, const Team& team) {
        if (team.league() != 0) return;
        // Uses the strength the update has just stored. 500 / 1.7 is 294.1, which is cut to 294.
        const float v = static_cast<float>(team_i16(team, 160)) / 1.7f;
        clubs.push_back({j, static_cast<std::int32_t>(std::clamp(std::trunc(v), -32768.0f, 32767.0f))});
    });
    // Highest first; among equal values the lower club number, which is the order they came in.
    std::stable_sort(clubs.begin(), clubs.end(), [](const Ranked& a, const Ranked& b) { return a.value > b.value; });

    // Same order as the sorted clubs, so index k means the same club in both when title_odds is
    // asked for row k.
    std::vector<std::int32_t> values(clubs.size());
    std::transform(clubs.begin(), clubs.end(), values.begin(), [](const Ranked& r) { return r.value; });

    auto* block = world.block(single_block_name(kTitleBlockAddress));
    if (!block) return;
    const std::size_t area = kTitleBase + kTitleArea * static_cast<std::size_t>(slot);
    // The area is not cleared beforehand, so rows from n on keep what they held.
    const std::size_t n = std::min<std::size_t>(clubs.size(), kTitleRows);
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t pair = area + 4 * k;
        const std::size_t odds_at = area + 96 + 2 * k;
        // The club pair and the odds word are tested separately, because they lie in different
        // parts of the area and a short block may hold one without the other.
        if (rd::fits(*block, pair, 4)) {
            (*block)[pair] = static_cast<std::uint8_t>(country);
            put_u16(*block, pair + 2, clubs[k].club);
        }
        if (rd::fits(*block, odds_at, 2)) put_u16(*block, odds_at, title_odds(values, k));
    }
}

// National-team competitions ------------------------------------------------------------------

struct NationEntry {
    std::uint16_t nation = 0;
    std::int32_t odds = 0;
};

std::int32_t national_value(const World& world, std::uint16_t nation, const std::vector<int>& simulated,
                            GameRng& rng) {
    // A simulated nation is valued by its real squad and draws nothing. If its squad block is
    // missing, too short or empty, it falls through to the stored country strength, which does
    // draw, so the path taken shifts the random numbers that follow.
    if (std::find(simulated.begin(), simulated.end(), nation) != simulated.end()) {
        const auto* squad = world.block(group_block_name(kNationalSquadAddress, nation));
        if (squad && squad->size() >= 244) {
            const std::uint16_t c = rd::u16(*squad, 242);
            if (c > 0) {
                std::int64_t sum = 0;
                for (std::uint32_t i = 0; i < c; ++i) {
                    const std::uint64_t at = 466 + 2 * std::uint64_t{i};
                    if (!rd::fits(*squad, at, 2)) break;
                    const std::uint16_t id = rd::u16(*squad, at);
                    if (valid_id(world, id)) sum += world.players[id].get_at<records::U8>(508, "season_odds");
                }
                // Divides by the stored squad count, not by the players actually found, so invalid
                // ids and entries past the block pull the average down. Two players with bytes 9
                // and 10 give 190 / 2 = 95, but if the second id is invalid only 45.
                return static_cast<std::int32_t>(10 * sum / c);
            }
        }
    }
    const std::int32_t strength = world.countries.get_at<records::U8>(1771 + nation, "season_odds");
    return 10 * strength + static_cast<std::int32_t>(rng::below_or_n(rng, 10));
}

void write_national(World& world, int competition, const std::vector<std::uint16_t>& nations, GameRng& rng) {
    const std::vector<int> simulated = world.globals.active_countries();
    OddsList<NationEntry> list{116, {}};
    for (const std::uint16_t n : nations) {
        // The value is computed in its own statement before national_odds runs, which fixes the
        // order of their random draws. The order of the nations matters too, both for the draws
        // and for places among equal odds.
        const std::int32_t b = national_value(world, n, simulated, rng);
        list.insert({n, national_odds(b, rng)});
    }
    const std::size_t at = kNationalBase + kNationalSection * static_cast<std::size_t>(competition);
    auto* block = section_block(world, at, kNationalSection);
    if (!block) return;
    clear_section(*block, at, kNationalSection, 2);
    put_u16(*block, at, static_cast<std::uint16_t>(std::min<std::size_t>(list.entries.size(), 115)));
    for (std::size_t k = 0; k < list.entries.size(); ++k) {
        put_u16(*block, at + 2 + 2 * k, list.entries[k].nation);
        // The odds array starts at 234, right behind the count and 116 nation words: 2 + 2 x 116.
        // A larger list capacity would run into it.
        put_u16(*block, at + 234 + 2 * k, static_cast<std::uint16_t>(list.entries[k].odds));
    }
}

// European competitions -----------------------------------------------------------------------

struct EuropeEntry {
    std::uint8_t country = 0;
    std::int16_t club = 0;
    std::int32_t odds = 0;
};

std::int32_t europe_odds(const World& world, std::uint8_t country, std::int16_t club) {
    // Used for a negative club number, a club that is not found and an empty squad. It equals what
    // the formula below gives for t = 10: 120 cubed / 1000 + 10.
    std::int32_t odds = 1738;
    if (club >= 0) {
        const Team* team = lookups::country_team(world, country, static_cast<std::uint16_t>(club));
        const std::uint16_t q = team ? team->get(Team::squad_count, "season_odds") : 0;
        if (q > 0) {
            // Strength per squad player, times ten: strength 150 with 15 players gives t = 100,
            // and then 30 cubed / 1000 + 10 = 37.
            const std::int32_t t = 10 * team_i16(*team, 160) / q;
            if (t < 120) {
                const std::int64_t d = 130 - t;
                odds = static_cast<std::int32_t>(d * d * d / 1000 + 10);
            } else {
                // From 120 on the odds fall in a straight line, 125 giving 15. From 130 on the
                // result is 10 or less and the final maximum lifts it to 11.
                odds = 140 - t;
            }
        }
    }
    return std::max(odds, 11);
}

constexpr std::int32_t kFirstEuropeEntries = 16;

void write_europe(World& world) {
    const auto* source = world.block(single_block_name(kEuropeBlockAddress));
    if (!source) return;
    const std::vector<std::uint8_t> entries = *source;  // the odds block may be the same data
    // The first list is the 16 places of the competition at 18, always all of them; the second
    // is the competition at 274, as many as the count at 4 (that competition's own) says.
    const std::int16_t stored = entries.size() < 6 ? 0 : rd::i16(entries, 4);
    // A negative count, or a block too short to hold one, leaves the second list empty, and its
    // section is still cleared and given the count 0.
    const std::int32_t second_count = std::max<std::int32_t>(stored, 0);
    for (int competition = 0; competition < 2; ++competition) {
        const std::size_t from = competition == 0 ? 18 : 274;
        const std::int32_t count = competition == 0 ? kFirstEuropeEntries : second_count;
        OddsList<EuropeEntry> list{40, {}};
        for (std::int32_t i = 0; i < count; ++i) {
            // Entries past the block read as country 0, club 0, as the stored count asks.
            const std::uint64_t e = from + 4 * static_cast<std::uint64_t>(i);
            if (e >= entries.size()) {
                // From here on every entry is the same: once the list holds `capacity` of them,
                // a further one lands behind them all and drops out, so a forged count of
                // thousands costs no more than a full list.
                const EuropeEntry past{0, 0, europe_odds(world, 0, 0)};
                const std::int32_t left = std::min<std::int32_t>(count - i, static_cast<std::int32_t>(list.capacity));
                for (std::int32_t k = 0; k < left; ++k) list.insert(past);
                break;
            }
            const std::uint8_t country = rd::u8(entries, e);
            // Read as signed because a negative club number means there is no club. Such an entry
            // is still listed, with the odds europe_odds gives for it.
            const std::int16_t club = rd::i16(entries, e + 2);
            list.insert({country, club, europe_odds(world, country, club)});
        }
        const std::size_t at = kEuropeBase + kEuropeSection * static_cast<std::size_t>(competition);
        auto* block = section_block(world, at, kEuropeSection);
        if (!block) continue;
        clear_section(*block, at, kEuropeSection, 2);
        put_u16(*block, at, static_cast<std::uint16_t>(std::min<std::size_t>(list.entries.size(), 39)));
        for (std::size_t k = 0; k < list.entries.size(); ++k) {
            const EuropeEntry& en = list.entries[k];
            (*block)[at + 2 + 4 * k] = en.country;
            (*block)[at + 3 + 4 * k] = 0;
            put_u16(*block, at + 4 + 4 * k, static_cast<std::uint16_t>(en.club));
            // The odds start at 162, behind the count and 40 entries of four bytes: 2 + 4 x 40.
            put_u16(*block, at + 162 + 2 * k, static_cast<std::uint16_t>(en.odds));
        }
    }
}

// Cups ----------------------------------------------------------------------------------------

struct CupEntry {
    std::uint16_t club = 0;
    std::int32_t odds = 0;
};

void write_cup(World& world, std::uint16_t country, int slot) {
    // These rows must already hold this update's title odds, so write_title_odds has to run for
    // the slot before this function does.
    const std::vector<collect::OddsRow> title = collect::season_odds_rows(world, slot);
    OddsList<CupEntry> list{64, {}};
    for_each_club(world, country, [&](std::uint16_t j, const Team& team) {
        const std::uint8_t level = team.league();
        // Only clubs with the top bit of word 240 set, in league levels 0 to 9, are listed.
        if (level > 9 || (team_u16(team, 240) & 0x8000u) == 0) return;
        std::int32_t c = 0;
        if (level == 0) {
            const auto row = std::find_if(title.begin(), title.end(), [&](const collect::OddsRow& r) { return r.club == j; });
            // A top league club without a title row starts from 0 and ends up at the minimum of 10
            // below.
            c = row == title.end() ? 0 : row->odds;
        } else if (level == 1) {
            const std::uint8_t b = team_u8(team, 284);
            c = b == 2 ? 3000 : b == 3 ? 2000 : 2500;
        } else {
            c = 5000;
        }
        // A nonzero byte 260 cuts the odds to two thirds, rounded down: 500 becomes 333 and 30
        // becomes 20.
        if (team_u8(team, 260) != 0) c = std::max(2 * c / 3, 1);
        list.insert({j, c <= 10 ? 10 : c});
    });
    const std::size_t at = kCupBase + kCupSection * static_cast<std::size_t>(slot);
    auto* block = section_block(world, at, kCupSection);
    if (!block) return;
    clear_section(*block, at, kCupSection, 2);
    put_u16(*block, at, static_cast<std::uint16_t>(std::min<std::size_t>(list.entries.size(), 63)));
    for (std::size_t k = 0; k < list.entries.size(); ++k) {
        put_u16(*block, at + 2 + 2 * k, list.entries[k].club);
        put_u16(*block, at + 130 + 2 * k, static_cast<std::uint16_t>(list.entries[k].odds));
    }
}

}  // namespace

// Expects the values highest first, at least one of them, and k below their number. With a single
// club there is no runner-up to compare with, so that case must leave before ranked[1] is read.
std::uint16_t title_odds(std::span<const std::int32_t> ranked, std::size_t k) {
    if (ranked.size() == 1) return 30;
    const std::int32_t best = ranked[0];
    const std::int32_t second = ranked[1];
    const std::int32_t gap = best - second;
    // The leader's odds shrink as the lead grows: a gap above 15 gives 15, 11 to 15 gives 20, 6 to
    // 10 gives 25 and less than 6 gives 30.
    const std::int32_t first = gap > 15 ? 15 : gap > 10 ? 20 : gap < 6 ? 30 : 25;
    if (k == 0) return static_cast<std::uint16_t>(first);
    // The added 1 keeps a best value of 0 from dividing by zero.
    const float r = static_cast<float>(ranked[k]) / static_cast<float>(best + 1);
    if (r < 0.5f) return 2000;
    if (r < 0.6f) return 1000;
    if (r < 0.7f) return 500;
    const double rd3 = static_cast<double>(r) * static_cast<double>(r) * static_cast<double>(r);
    // With best 100, second 92 and k = 1, first is 25 and r is 92 / 101, whose cube is about
    // 0.756. The sum 2 + 1 + 1 divided by that is about 5.29, so the odds are 52.
    const double x = static_cast<double>(first / 10 + static_cast<std::int32_t>(k) + 1) / rd3;
    // Far down a long table the quotient can pass 50; the result is then held at 500, the figure
    // the tier below 0.7 gets.
    if (x > 50.0000019) return 500;
    return static_cast<std::uint16_t>(static_cast<std::int32_t>(static_cast<float>(x) * 10.0f));
}

std::int32_t national_odds(std::int32_t b, GameRng& rng) {
    if (b > 119) {
        // Values 120 to 129 give 20 down to 11 without a draw. From 130 on the difference would be
        // 10 or less, so 11 plus a draw takes its place.
        if (140 - b > 10) return 140 - b;
        return 11 + static_cast<std::int32_t>(rng::below_or_n(rng, 5));
    }
    const auto z = static_cast<std::int32_t>(rng::below_or_n(rng, 5));
    const std::int64_t d = 130 - b;
    // A value of 100 gives 30 cubed / 100 = 270 plus the draw. For values from 0 to 119 the
    // quotient runs from 21970 down to 13, which fits 16 bits and stays above 10. A value below
    // -18 would go past 32767 and wrap.
    const std::int32_t odds = static_cast<std::int16_t>(d * d * d / 100) + z;
    if (odds <= 10) return 11 + static_cast<std::int32_t>(rng::below_or_n(rng, 5));
    return odds;
}

namespace collect {

std::vector<OddsRow> season_odds_rows(const World& world, int slot) {
    std::vector<OddsRow> out;
    const auto* block = world.block(single_block_name(kTitleBlockAddress));
    if (!block || slot < 0 || slot >= kOddsSlots) return out;
    const std::size_t area = kTitleBase + kTitleArea * static_cast<std::size_t>(slot);
    for (std::size_t k = 0; k < kTitleRows; ++k) {
        const std::size_t odds_at = area + 96 + 2 * k;
        // The odds word lies behind the row's club word while 4 k + 2 is below 96 + 2 k, so this
        // one test covers both reads.
        if (!rd::fits(*block, odds_at, 2)) break;
        out.push_back({rd::u16(*block, area + 4 * k + 2), rd::u16(*block, odds_at)});
    }
    return out;
}

std::vector<std::uint16_t> marked_nations(std::span<const std::uint8_t> flags) {
    std::vector<std::uint16_t> out;
    // The index of a flag is the nation's number, so flags 0, 1, 0, 1 give nations 1 and 3. Flags
    // past the country count are ignored.
    for (std::size_t n = 0; n < std::min<std::size_t>(flags.size(), kCountryCount); ++n) {
        if (flags[n] != 0) out.push_back(static_cast<std::uint16_t>(n));
    }
    return out;
}

}  // namespace collect

void season_start(World& world, GameRng& rng) {
    for (const int c : world.globals.active_countries()) {
        const auto country = static_cast<std::uint16_t>(c);
        const auto slot = odds_slot(world, country);
        if (slot) write_top_scorers(world, country, *slot);
        // The coach step draws whether or not its section has room.
        write_coaches(world, country, slot, rng);
    }
}

void update(World& world, const BaseData& base, GameRng& rng) {
    const std::vector<int> countries = world.globals.active_countries();
    for (const int c : countries) {
        const auto country = static_cast<std::uint16_t>(c);
        std::vector<std::pair<std::uint16_t, std::int16_t>> strengths;
        // Strengths for the whole country are computed before the first is stored, so no club's
        // calculation can see another club's new word at 160.
        for_each_club(world, country, [&](std::uint16_t j, const Team& team) {
            strengths.emplace_back(j, lineup_strength(world, base, team));
        });
        for (const auto& [j, s] : strengths) {
            if (Team* t = lookups::country_team_mut(world, country, j)) {
                t->put_at<records::I16>(160, s, "season_odds");
            }
        }
        if (const auto slot = odds_slot(world, country)) write_title_odds(world, country, *slot);
    }

    write_national(world, 0, collect::marked_nations(base.country_bytes), rng);
    std::vector<std::uint16_t> all(116);
    // The second competition takes in nations 1 to 116 without looking at flags, just as many as
    // the list in write_national can hold.
    for (std::size_t n = 0; n < all.size(); ++n) all[n] = static_cast<std::uint16_t>(n + 1);
    write_national(world, 1, all, rng);

    write_europe(world);

    // A separate pass after the title odds are written, since write_cup reads them back. A country
    // without an odds slot is passed over here as it was there.
    for (const int c : countries) {
        const auto country = static_cast<std::uint16_t>(c);
        if (const auto slot = odds_slot(world, country)) write_cup(world, country, *slot);
    }
}

}  // namespace qz::season_odds
