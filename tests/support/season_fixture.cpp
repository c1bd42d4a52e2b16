/*
 * Builds a small, fully predictable world at the end of a season and runs the season change on it.
 * season_world_builder sets up three countries whose leagues come from ordered_league, then adds
 * the further blocks; season_world_blocks lists the names of the blocks it adds. season_end_steps
 * then performs the promotion and Europe steps in a fixed order. RecordingOrder stands in for
 * random draws where a test needs to know the order.
 */
#include "support/season_fixture.hpp"

#include <algorithm>
#include <array>
#include <numeric>

#include "qz_core/season/europe_entry.hpp"
#include "qz_core/season/promotion.hpp"
#include "qz_core/world/cup_draw.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/world.hpp"
#include "qz_files/le.hpp"
#include "support/stats_store.hpp"

namespace qz::testkit {

// Plays a complete round robin in which the side with the smaller number wins every match 1:0, at
// home or away. Wins therefore fall as numbers rise, and the final order is known without
// computing a table.
LeagueBlockBuilder ordered_league(int country, std::span<const std::uint16_t> clubs, int promotion_places,
                                  int relegation_places) {
    LeagueBlockBuilder league("Liga", clubs);
    league.round_robin();
    const LeagueBlock view{league.bytes};
    for (int m = 0; m < league.matchdays(); ++m) {
        const auto pairs = view.pairings(league.row_of(m));
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const bool home_first = pairs[i].home < pairs[i].away;
            league.result(m, static_cast<int>(i), home_first ? 1 : 0, home_first ? 0 : 1);
        }
    }
    league.played(league.matchdays());
    league_rules(league, country, 3, 3);
    // Written after league_rules, so these places stand whatever that call puts there.
    le::put_u16(&league.bytes[78], static_cast<std::uint16_t>(promotion_places));
    le::put_u16(&league.bytes[80], static_cast<std::uint16_t>(relegation_places));
    return league;
}

std::string country_block_name(std::size_t slot) { return group_block_name(promotion::kCountryBlockAddress, slot); }

std::vector<std::uint8_t> country_block() { return std::vector<std::uint8_t>(kCountryBlockSize); }

// The returned function keeps a pointer to this object, which must outlive it. Each call logs n in
// `asked`; for n = 4 it gives 0, 1, 2, 3, or 3, 2, 1, 0 when `reversed` is set at the time of the
// call.
RandomOrder RecordingOrder::source() {
    return [this](std::uint32_t n) {
        asked.push_back(n);
        std::vector<std::uint32_t> out(n);
        std::iota(out.begin(), out.end(), 0u);
        if (reversed) std::reverse(out.begin(), out.end());
        return out;
    };
}

namespace {

struct SeasonCountry {
    StatsCountry country;
    int levels;
};

// The team ranges 0-31, 40-57 and 60-71 do not overlap. Leagues take six clubs per level, so 8, 6
// and 6 clubs are left outside any league.
const std::array<SeasonCountry, 3> kSeasonCountries{{
    {{.country = 14, .first_team = 0, .clubs = 32, .block_base = 0, .levels = 4, .slot = 0}, 4},
    {{.country = 63, .first_team = 40, .clubs = 18, .block_base = 10, .levels = 2, .slot = 1, .main = false}, 2},
    {{.country = 3, .first_team = 60, .clubs = 12, .block_base = 20, .levels = 1, .slot = 2, .main = false}, 1},
}};

std::vector<std::uint16_t> clubs_from(int from, int count) {
    std::vector<std::uint16_t> out(static_cast<std::size_t>(count));
    std::iota(out.begin(), out.end(), static_cast<std::uint16_t>(from));
    return out;
}

}  // namespace

WorldBuilder season_world_builder() {
    WorldBuilder b;
    for (const auto& [c, levels] : kSeasonCountries) {
        c.set_up(b);
        for (int k = 0; k < c.clubs; ++k) {
            Team& t = c.team(b, k);
            // Clubs 6, 13, 20 and 27 of a country, as far as it has them, get the other value.
            put_u16(t, 2130, k % 7 == 6 ? 0x01 : 0x80);
            put_u8(t, 2308, k % 3 == 0 ? 2 : 0);
            // 101 is prime, so clubs of one country all get different values, and not in club
            // order: 0, 37, 74, 10 for the first four.
            put_i16(t, 752, static_cast<std::int16_t>((k * 37) % 101));
            put_u8(t, 285, 1);
        }
        for (int level = 0; level < levels; ++level) {
            c.place(b, level, clubs_from(6 * level, 6));
            // Club numbers count from 0 within each country here: level 1 has clubs 6 to 11. Every
            // league has two promotion places and one relegation place.
            b.blocks.push_back({c.league_name(level), ordered_league(c.country, clubs_from(6 * level, 6), 2, 1).bytes});
        }
        auto block = country_block();
        le::put_u16(&block[34], static_cast<std::uint16_t>(c.clubs));
        for (std::size_t k = 0; k < 8; ++k) block[38 + k] = static_cast<std::uint8_t>(k);
        b.blocks.push_back({country_block_name(static_cast<std::size_t>(c.slot)), block});
    }
    put_u16(kSeasonCountries[0].country.team(b, 3), 240, 0x1000);
    put_u16(b.globals, 64, 3);
    std::vector<std::uint8_t> rows(12 * 117);
    // Only nations 20 to 55 are filled in; the other rows of 12 bytes stay zero. Bytes 4 to 11 of
    // a row vary with nation and column and stay below 200: row 20 starts 60, 89, 118.
    for (int n = 20; n < 56; ++n) {
        put_u8(b.countries, 1654 + static_cast<std::size_t>(n), 2);
        put_u8(b.countries, static_cast<std::size_t>(n), 1);
        put_i16(b.countries, 718 + 2 * static_cast<std::size_t>(n), 8);
        rows[static_cast<std::size_t>(12 * n + 2)] = 1;
        for (int k = 0; k < 8; ++k) rows[static_cast<std::size_t>(12 * n + 4 + k)] = static_cast<std::uint8_t>((n * 13 + k * 29) % 200);
    }
    for (std::size_t r = 0; r < 37; ++r) {
        // The three countries with leagues take ranks 0, 5 and 9; the other ranks take nation 19 +
        // r, from 20 to 55. Nations 24 and 28 are thus left out, and none appears twice. The float
        // falls by one per rank, from 90 to 54, so there are no ties.
        const int nation = r == 0 ? 14 : r == 5 ? 3 : r == 9 ? 63 : static_cast<int>(19 + r);
        put_u16(b.globals, 1568 + 36 * r, static_cast<std::uint16_t>(nation));
        b.globals.put_at<float>(static_cast<std::int64_t>(1568 + 36 * r + 12), 90.0f - static_cast<float>(r), "season_world");
    }
    b.blocks.push_back({single_block_name(0xb9f8f8), rows});
    b.blocks.push_back({single_block_name(0x8e7c88), std::vector<std::uint8_t>(kEuropeBlockSize)});
    std::vector<std::uint8_t> holders(12);
    holders[0] = 25;
    holders[2] = 1;
    holders[8] = 3;
    holders[10] = 2;
    b.blocks.push_back({single_block_name(0xae6dd4), holders});
    for (std::size_t i = 0; i < 3; ++i) {
        std::vector<std::uint8_t> club(22);
        // Gives 4, 9 and 10 for the three blocks.
        club[20] = static_cast<std::uint8_t>(i == 1 ? 9 : 4 + 3 * i);
        club[21] = static_cast<std::uint8_t>(i);
        b.blocks.push_back({group_block_name(0x1a28dd8, i), club});
    }
    b.blocks.push_back({single_block_name(0x8e91e0), std::vector<std::uint8_t>(3916)});
    b.blocks.push_back({single_block_name(0x8e8940), std::vector<std::uint8_t>(32)});
    b.blocks.push_back({statistics_block_name(), statistics_block()});
    b.blocks.push_back({single_block_name(0xa6d348), std::vector<std::uint8_t>(128 * kTeamCount)});
    b.blocks.push_back({single_block_name(0xb06cd8), std::vector<std::uint8_t>(8 * kTeamCount)});
    b.blocks.push_back({single_block_name(0xb07558), std::vector<std::uint8_t>(10 * kTeamCount)});
    b.blocks.push_back({single_block_name(0xb06bb4), std::vector<std::uint8_t>(240)});
    b.blocks.push_back({single_block_name(0xb06a90), std::vector<std::uint8_t>(240)});
    // Squads of three players for the credits.
    for (std::size_t t = 0; t < 72; ++t) {
        put_u16(b.teams[t], 242, 3);
        for (std::size_t i = 0; i < 3; ++i) put_u16(b.teams[t], 466 + 2 * i, static_cast<std::uint16_t>(1 + 3 * t + i));
        put_u16(b.teams[t], 124, static_cast<std::uint16_t>(1 + t));
    }
    return b;
}

// Has to be kept in step with the blocks pushed in season_world_builder; the order differs, but
// the names are the same.
std::vector<std::string> season_world_blocks() {
    std::vector<std::string> names;
    for (const auto& [c, levels] : kSeasonCountries) {
        for (int level = 0; level < levels; ++level) names.push_back(c.league_name(level));
        names.push_back(country_block_name(static_cast<std::size_t>(c.slot)));
    }
    for (const std::uint32_t a : {0xb9f8f8u, 0x8e7c88u, 0xae6dd4u, 0x8e91e0u, 0x8e8940u, 0xa6d348u, 0xb06cd8u, 0xb07558u,
                                  0xb06bb4u, 0xb06a90u}) {
        names.push_back(single_block_name(a));
    }
    names.push_back(statistics_block_name());
    for (std::size_t i = 0; i < 3; ++i) names.push_back(group_block_name(0x1a28dd8, i));
    return names;
}

// The league changes are worked out first but applied only after the credits and the Europe
// entries, so those steps still run before the new compositions are put in place. All draws come
// from the one `rng`, so moving a step that draws also changes the numbers later steps get.
void season_end_steps(World& w, GameRng& rng) {
    const RandomOrder order = [&rng](std::uint32_t n) { return cup_draw::random_order(n, rng); };
    const LeagueChanges changes = promotion::season_end(w, order);
    promotion::credit_moves(w);
    europe_entry::mark_outcomes(w, {});
    europe_entry::enter_clubs(w, rng);
    promotion::apply_league_compositions(w, changes);
    europe_entry::prepare_season(w, rng);
}

}  // namespace qz::testkit
