/*
 * Answers separate questions about a running season from the base data and the game state, without
 * writing to either. The fixture search goes from a club to its league level, from the level to a
 * calendar row, and from each day's match-day number to the pairs of the schedule. The line-up
 * values advance the caller's generator, so the number and order of their draws are part of the
 * result. The contract answer weighs a demand built from the valuation against a satisfaction
 * figure that the caller supplies as a function; `contract_answer` plugs in the one based on the
 * rules.
 */
#include "qz_core/cycle/season.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include <fmt/format.h>

namespace qz::season {

std::optional<Fixture> next_fixture(const GameState& game, const BaseData& base, const CalendarTemplate& calendar,
                                    std::size_t country, std::uint64_t club, std::uint64_t first_day) {
    const auto& countries = base.data_files.countries;
    if (country >= countries.size() || !countries[country]) return std::nullopt;
    const CountryData& data = *countries[country];

    const auto leagues = base.country_leagues(country, static_cast<std::size_t>(game.country));
    // The first level, top first, and the first position where the club stands.
    std::size_t level = 0;
    std::size_t position = 0;
    for (; level < leagues.size(); ++level) {
        const auto& clubs = leagues[level].clubs;
        const auto it = std::find(clubs.begin(), clubs.end(), club);
        if (it != clubs.end()) {
            position = static_cast<std::size_t>(it - clubs.begin());
            break;
        }
    }
    if (level == leagues.size()) return std::nullopt;
    const LeagueData& league = leagues[level];

    if (data.nation_id >= calendar.first_row.size()) return std::nullopt;
    // Each level has its own calendar row, counted from the nation's first: with first row 4, the
    // second level (index 1) reads row 5.
    const std::size_t row = std::size_t{calendar.first_row[data.nation_id]} + level;
    if (row >= calendar.rows.size()) return std::nullopt;
    const auto& cells = calendar.rows[row];

    for (std::uint64_t day = first_day; day < cells.size(); ++day) {
        const std::uint32_t k = cells[day];
        // A cell holds a one-based match-day number, so 3 selects schedule[2]. A number outside
        // 1..59 or past this league's schedule means no league match on that day.
        if (k < 1 || k > 59 || k > league.schedule.size()) continue;
        for (const auto& [home, away] : league.schedule[k - 1]) {
            // Pairs hold positions in the club list, not club numbers, which is why the club was
            // turned into a position first. If no pair of the match day has it, the search goes on
            // with the next day.
            if (home != position && away != position) continue;
            // The league reader keeps pairs inside the club list; a pair outside it is skipped.
            if (home >= league.clubs.size() || away >= league.clubs.size()) continue;
            return Fixture{league.name, day, k, ClubKey{country, league.clubs[home]},
                           ClubKey{country, league.clubs[away]}};
        }
    }
    return std::nullopt;
}

std::optional<Fixture> next_fixture_from_today(const GameState& game, const BaseData& base,
                                               const CalendarTemplate& calendar, std::size_t country,
                                               std::uint64_t club) {
    return next_fixture(game, base, calendar, country, club, game.day);
}

namespace {

// The classic program adds the low byte of a draw as a signed char.
std::int32_t low_byte_signed(std::uint32_t draw) {
    // Draw 200 gives -56, draw 300 has the low byte 44 and gives 44; the result lies in -128..127.
    return static_cast<std::int8_t>(static_cast<std::uint8_t>(draw));
}

// The tests for -1000 come first, so a player with flags of both groups gets -1000.
std::int32_t adjustment(const BasePlayer& p) {
    if ((p.value_14 & 64) != 0 || (p.value_13 & 8) != 0) return -1000;
    if ((p.value_13 & 4) != 0 || (p.value_14 & 2) != 0 || (p.value_14 & 512) != 0) return 1000;
    return 0;
}

}  // namespace

std::vector<LineupPlayer> base_club_lineup_players(std::span<const BasePlayer> players, GameRng& rng,
                                                   bool fresh_manager) {
    std::vector<LineupPlayer> out;
    out.reserve(players.size());
    for (const BasePlayer& p : players) {
        // Both draws are made for each player, although `a` goes unused for a fresh manager:
        // leaving one out would shift every later draw of the game.
        const std::uint32_t a = rng.below(1600);
        const std::uint32_t b = rng.below(2100);
        const std::int32_t d = adjustment(p);
        std::int32_t second = 6000 + d + low_byte_signed(b);
        std::int32_t first = 0;
        if (fresh_manager) {
            first = 5100 + 100 * static_cast<std::int32_t>(rng.below(9));
            // An adjustment of -1000 leaves at most 5127 here, so such a player is always drawn
            // again; without it the value is at least 5872 and stays. This draw must follow the
            // one for `first`.
            if (second <= 5199) second = 5100 + 100 * static_cast<std::int32_t>(rng.below(9));
        } else {
            first = 3500 + d + low_byte_signed(a);
        }
        LineupPlayer entry;
        entry.first_value = first;
        entry.partial_values = {second, 0, 0};
        entry.condition = 100;
        entry.skill = 10;
        out.push_back(entry);
    }
    return out;
}

std::optional<std::string> crest_bitmap_path(const BaseData& base, std::span<const std::string> crest_names,
                                             const World* world, std::size_t country, std::uint16_t club) {
    const CountryData* entry = base.country_entry(country);
    if (entry == nullptr) return std::nullopt;
    const std::uint16_t nation = entry->nation_id;
    if (nation >= crest_names.size() || crest_names[nation].empty()) return std::nullopt;
    std::uint32_t crest = club;
    // The world's own crest number is asked for only with a world and a nation inside its tables;
    // otherwise the club number stands, so club 4 gets the picture numbered 5.
    if (world != nullptr && nation < kCountryCount) {
        if (const auto own = world->countries.crest_number(nation, club)) crest = *own;
    }
    const char* prefix = country == kBonusCountry ? "bw" : "vw";
    return fmt::format("Data.qz/Wappen/{}_{}{}.bmp", prefix, crest_names[nation], crest + 1);
}

std::pair<ContractAnswer, std::int32_t> contract_answer_with(const PlayerValuation& valuation,
                                                             const ContractContext& context,
                                                             std::int32_t matchdays_played,
                                                             const ContractTerms& terms,
                                                             const Satisfaction& satisfaction) {
    const PlayerValuation& v = valuation;
    // For position 1 only the low nine ability bits count towards the demand.
    const std::uint32_t mask = v.position == 1 ? 0x1FF : 0xFFFF;
    std::int32_t e = 100 + v.strength + std::popcount(v.abilities & mask) + std::popcount(v.word_422 & mask);
    if (v.rating >= 13) e += 8;
    if (v.rating >= 16) e += 2;
    if (matchdays_played > 10 && v.season_matches != 0) {
        // The average is cut to one decimal before it is compared: a total of 131 from 10 matches
        // gives 13.1, and (13.1 - 12) * 5 = 5.5 adds 5.
        const float q = static_cast<float>(v.season_total * 10 / v.season_matches) / 10.0f;
        if (q > 12.0f) e += static_cast<std::int32_t>((q - 12.0f) * 5.0f);
    }
    // Each year below 25 raises the demand by 3, so a player of 20 asks 15 more.
    std::int32_t h = v.age < 25 ? e + 3 * (25 - v.age) : e;
    if (v.flag_591_7 != 0) h += 20;
    const bool refuses_terms = (v.traits & (1u << 22)) != 0;
    const std::int32_t demand = refuses_terms ? h + 20 : h;
    constexpr std::array<std::int32_t, 4> kGrade{15, 0, -15, -35};
    const std::int32_t m = kGrade[std::min<std::uint64_t>(v.mood_class, 3)];
    ContractTerms offered = terms;
    offered.years = static_cast<std::int8_t>(terms.years + 1);
    const std::int32_t r = satisfaction(v, context, offered);
    // The factor 52432 / 65536 is about 0.8: with byte_320 at 100, the satisfaction must reach 80
    // whatever the mood adds.
    if (m + r >= demand && r >= static_cast<std::int32_t>((v.byte_320 * 52432u) >> 16)) {
        return {ContractAnswer::Accept, 0};
    }
    // A good mood helps towards acceptance but not here, where only a bad one counts. An answer
    // that gets past this line met the demand and failed only the four-fifths test above; a player
    // with trait bit 22 never gets that far.
    if (refuses_terms || r + std::min(m, 0) < demand) return {ContractAnswer::Refuse, 0};
    return {ContractAnswer::Chance, v.age < 31 ? 15 : 35};
}

std::pair<ContractAnswer, std::int32_t> contract_answer(const ContractRules& rules, const PlayerValuation& valuation,
                                                        const ContractContext& context,
                                                        std::int32_t matchdays_played, const ContractTerms& terms) {
    return contract_answer_with(valuation, context, matchdays_played, terms,
                                [&rules](const PlayerValuation& v, const ContractContext& c, const ContractTerms& t) {
                                    return players::offer_satisfaction(rules, v, c, t);
                                });
}

std::vector<MatchdayResult> matchday_results(std::span<const std::uint8_t> block,
                                             std::span<const std::pair<std::uint32_t, std::uint32_t>> pairs,
                                             std::uint32_t column_offset) {
    std::vector<MatchdayResult> out;
    for (const auto& [home, away] : pairs) {
        // Each home slot has a row of 96 bytes, 24 cells of four: home 2, away 5 and no column
        // offset read at 3658 + 192 + 20 = 3870.
        const std::uint64_t at = 3658 + 96ull * home + 4ull * (static_cast<std::uint64_t>(away) + column_offset);
        std::uint32_t value = 0;
        for (std::uint64_t i = 0; i < 4; ++i) {
            // The bytes are put together low byte first, and each is checked against the end by
            // itself. A cell wholly past the end therefore gives 0, which counts as present.
            if (at + i < block.size()) value |= static_cast<std::uint32_t>(block[at + i]) << (8 * i);
        }
        out.push_back(MatchdayResult{home, away, (value & 0xFF) != 255, value});
    }
    return out;
}

}  // namespace qz::season
