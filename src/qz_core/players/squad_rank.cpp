// Squad ranks at the season start: each club's squad value and best place values, and each
// league's order of its clubs by squad value.
#include <algorithm>
#include <array>
#include <bit>
#include <utility>
#include <vector>

#include "qz_core/players/stars.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/orders.hpp"
#include "qz_core/world/world.hpp"

namespace qz {

namespace {

namespace squad_rank_detail {

// The squad's players: ids 0 and ids past the player slots are passed over.
template <class F> void for_each_member(const World& world, const Team& team, F&& f) {
    // An id that stands twice in the squad is handed to f twice, so callers count that player
    // twice.
    for (const std::uint16_t id : team.squad()) {
        if (id != 0 && id < world.players.size()) f(world.players[id]);
    }
}

// The clubs of a league block as (team slot, squad value); none for a missing block, one shorter
// than 50 bytes or one without teams.
std::optional<std::vector<std::pair<std::int32_t, std::int32_t>>> league_values(const World& world,
                                                                                std::uint16_t country,
                                                                                std::uint8_t level) {
    const auto league = league_blocks::league_block(world, country, level);
    // The team count is a 16-bit value at bytes 48 and 49, so 50 bytes is the least that can be
    // read here.
    if (!league || league->bytes.size() < 50) return std::nullopt;
    const std::int32_t count = block_read::i16(league->bytes, 48);
    if (count < 1) return std::nullopt;
    // A damaged count names at most the slots the block has room for, or a full league of 24
    // (the exchange sort below is quadratic); a slot past the block reads as 0.
    const std::size_t size = league->bytes.size();
    // The size test comes before the subtraction because both are unsigned: a 60-byte block would
    // otherwise wrap to a huge number. A block of 182 bytes has room for (182 - 82) / 2 = 50
    // slots, while the 60-byte block falls back to kLeagueSlots.
    const auto room = static_cast<std::int32_t>(std::max<std::size_t>(size >= 82 ? (size - 82) / 2 : 0, kLeagueSlots));
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    for (std::int32_t i = 0; i < std::min(count, room); ++i) {
        const std::int32_t slot = block_read::u16(league->bytes, 82 + 2 * static_cast<std::uint64_t>(i));
        const Team* team = lookups::country_team(world, country, static_cast<std::uint16_t>(slot));
        // A slot without a Team record stays in the list with value 0, so the list keeps one entry
        // for each slot read and such a slot sorts behind the clubs with a positive value.
        out.emplace_back(slot, team ? world.squad_value(*team) : 0);
    }
    return out;
}

}  // namespace squad_rank_detail

}  // namespace

// Ten times the average rank value of the best players in each position group, cut to a whole
// number. A group with too few players is not filled up from another; the divisor is the number
// really counted. With goalkeepers of 60 and 50 and one attacker of 70 the result is 180 * 10 / 3
// = 600. A squad with nobody to count gives 1, which also avoids a division by zero.
std::int32_t World::squad_value(const Team& team) const {
    // Position groups: goal (1), defence (2..5), midfield (6..9), attack (10), and how many count.
    constexpr std::array<std::size_t, 4> kCounted{2, 6, 5, 3};
    std::array<std::vector<std::int32_t>, 4> groups;
    squad_rank_detail::for_each_member(*this, team, [&](const Player& p) {
        const std::uint8_t position = p.get_at<records::U8>(509, "squad_value");
        // Positions outside 1..10 give -1, and those players count neither in the sum nor in the
        // divisor.
        const int g = position == 1 ? 0 : position <= 5 && position >= 2 ? 1 : position <= 9 && position >= 6 ? 2
                                      : position == 10                  ? 3
                                                                        : -1;
        if (g >= 0) groups[static_cast<std::size_t>(g)].push_back(p.rank_value());
    });
    // The sum is 64 bits wide so that the multiplication by ten below cannot overflow.
    std::int64_t sum = 0;
    std::int64_t counted = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        auto& values = groups[g];
        // The loop below takes the first k values, so the best must stand in front.
        orders::sort_values_descending(values);
        const std::size_t k = std::min(values.size(), kCounted[g]);
        for (std::size_t i = 0; i < k; ++i) sum += values[i];
        counted += static_cast<std::int64_t>(k);
    }
    return counted == 0 ? 1 : static_cast<std::int32_t>(sum * 10 / counted);
}

// For each club of the active countries this stores the squad value at Team 808 and sixteen best
// values, one byte per position, from Team 770. rank_league_teams does not read these fields: it
// calls squad_value itself, so neither method has to run before the other for that value.
void World::rank_all_squads() {
    for (const int c : globals.active_countries()) {
        const auto country = static_cast<std::uint16_t>(c);
        const std::int16_t clubs = countries.club_count(country);
        for (std::int32_t i = 0; i < clubs; ++i) {
            Team* team = lookups::country_team_mut(*this, country, static_cast<std::uint16_t>(i));
            if (!team) continue;
            const std::int32_t v = squad_value(*team);
            // Starts at zero for each club, so a position nobody plays is written as 0 and last
            // season's byte does not survive.
            std::array<std::int32_t, 16> best{};
            squad_rank_detail::for_each_member(*this, *team, [&](const Player& p) {
                const auto bits = static_cast<std::uint32_t>(p.get_at<records::U16>(420, "rank_all_squads"));
                const std::int32_t strength = p.get_at<records::U8>(508, "rank_all_squads");
                // Each set bit of the word at 420 is worth 2 and each point of the byte at 508 is
                // worth 10. With five bits set, a strength of 7 and a base index of 30 the value
                // is 10 + 70 + 30 - 10 = 100.
                const std::int32_t value =
                    2 * std::popcount(bits) + 10 * strength + stars::record_base_index(p) - 10;
                const std::uint8_t position = p.get_at<records::U8>(509, "rank_all_squads");
                // The position is tested first because it is used as the index. Since the entries
                // begin at 0, a player with a value of zero or less leaves no mark.
                if (position < best.size() && value > best[position]) best[position] = std::max(value, 0);
            });
            team->put_at<records::U16>(808, static_cast<std::uint16_t>(v), "rank_all_squads");
            for (std::size_t p = 0; p < best.size(); ++p) {
                team->put_at<records::U8>(770 + static_cast<std::int64_t>(p), static_cast<std::uint8_t>(best[p]),
                                          "rank_all_squads");
            }
        }
    }
}

// Builds the list of leagues first, then orders each one and writes the result twice: as a list of
// slots in the league block and as a place number in each Team record.
void World::rank_league_teams() {
    std::vector<std::pair<std::uint16_t, std::uint8_t>> leagues;
    const int main = std::max<int>(globals.main_country(), 0);
    // The country is checked before it is used to look up its levels; one out of range gets no
    // levels.
    const int levels = main < kCountryCount ? std::max<int>(countries.league_levels(main), 0) : 0;
    // Levels are passed on as 8-bit numbers, so the loop ends at 256 before they could repeat.
    for (int level = 0; level < std::min(levels, 256); ++level) {
        leagues.emplace_back(static_cast<std::uint16_t>(main), static_cast<std::uint8_t>(level));
    }
    for (const int c : globals.active_countries()) {
        // Other active countries are ranked in their top level only, and the main country is
        // skipped because its levels were added above.
        if (c != main) leagues.emplace_back(static_cast<std::uint16_t>(c), std::uint8_t{0});
    }
    for (const auto& [country, level] : leagues) {
        auto list = squad_rank_detail::league_values(*this, country, level);
        if (!list) continue;
        auto& entries = *list;
        // The classic exchange order: equal values may change places.
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // A library sort would order ties differently. With A 5, B 5 and C 7 the first pass
            // swaps A with C, which gives C, B, A, although A stood before B.
            for (std::size_t j = i + 1; j < entries.size(); ++j) {
                if (entries[i].second < entries[j].second) std::swap(entries[i], entries[j]);
            }
        }
        // A block that cannot be found only loses the slot list; the place numbers below are still
        // stored.
        if (const auto name = league_blocks::league_block_name(*this, country, level)) {
            if (auto* bytes = block(*name)) {
                // The second condition stops the list at the end of a block too short to hold it.
                for (std::size_t k = 0; k < entries.size() && 1282 + k < bytes->size(); ++k) {
                    (*bytes)[1282 + k] = static_cast<std::uint8_t>(entries[k].first);
                }
            }
        }
        for (std::size_t k = 0; k < entries.size(); ++k) {
            if (entries[k].first < 0) continue;
            if (Team* team = lookups::country_team_mut(*this, country, static_cast<std::uint16_t>(entries[k].first))) {
                // Places count from 0, so the club with the highest squad value gets 0. If a slot
                // is listed twice, the later and lower place is the one that stays.
                team->put_at<records::U8>(272, static_cast<std::uint8_t>(k), "rank_league_teams");
            }
        }
    }
}

}  // namespace qz
