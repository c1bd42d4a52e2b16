/*
 * Chooses the season's stars by scoring the players of each club in play and keeping the best for
 * each position and ability. World::update_stars walks the countries and their teams, takes each
 * club's overview and turns every valid squad row into one score through star_score, which joins
 * the place strength, the record's base index and the ability bonuses. The score is offered to
 * small BestTwo tables that live only during the call. After the last team their first ids go to
 * Globals, where 0 means that no star was found. Scores are not stored.
 */
#include "qz_core/players/stars.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "qz_core/matches/club_overview.hpp"
#include "qz_core/world/base_data.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_core/world/numbers.hpp"
#include "qz_core/world/world.hpp"

namespace qz {

namespace stars {

std::int32_t record_base_index(const Player& p) {
    // The record's own form grade: the same parts and the signed byte 819 as the skill.
    return p.form_grade();
}

}  // namespace stars

namespace {

namespace stars_detail {

constexpr std::uint8_t kGoalkeeper = 1;

// The best two (id, score) offered, best first; the first met wins a tie.
struct BestTwo {
    // Only the first `held` places are filled; the rest stay 0.
    std::array<std::uint16_t, 2> ids{};
    std::array<std::int16_t, 2> scores{};
    int held = 0;

    // While a place is free the bar is 0, so scores of zero or less are not taken; afterwards a
    // score must beat the second. Offering A 50, B 50 and C 60 puts A first, then B second because
    // a tie does not displace A, and then C first with A moved to second and B dropped.
    void offer(std::uint16_t id, std::int16_t score) {
        const std::int16_t floor = held < 2 ? 0 : scores[1];
        if (score <= floor) return;
        const int at = held > 0 && score <= scores[0] ? 1 : 0;
        // The old first must move down before its place is overwritten below.
        if (at == 0) {
            ids[1] = ids[0];
            scores[1] = scores[0];
        }
        ids[static_cast<std::size_t>(at)] = id;
        scores[static_cast<std::size_t>(at)] = score;
        held = std::min(held + 1, 2);
    }
    std::int16_t first() const { return held > 0 ? static_cast<std::int16_t>(ids[0]) : std::int16_t{0}; }
};

// Table bytes are read as signed, so 0xFB counts as -5. An entry past the end of a short table
// adds nothing.
std::int32_t signed_entry(const std::vector<std::uint8_t>& table, int j) {
    return j < static_cast<int>(table.size()) ? static_cast<std::int8_t>(table[static_cast<std::size_t>(j)]) : 0;
}

// Bit j of each word selects entry j of its table, so an abilities word of 5 adds entries 0 and 2.
// Goalkeepers have their own tables for the first two words and share the third with the field
// players.
std::int32_t bonus_sum(const ValueRules& rules, const Player& p, bool keeper) {
    const auto abilities = p.get_at<records::U16>(420, "update_stars");
    const auto low = p.get_at<records::U16>(424, "update_stars");
    const auto high = p.get_at<records::U16>(426, "update_stars");
    std::int32_t sum = 0;
    for (int j = 0; j < 16; ++j) {
        if ((abilities >> j) & 1u) sum += signed_entry(keeper ? rules.further_a : rules.field_ability_bonuses, j);
        if ((low >> j) & 1u) sum += signed_entry(keeper ? rules.further_b : rules.trait_bonuses_a, j);
        if ((high >> j) & 1u) sum += signed_entry(rules.trait_bonuses_b, j);
    }
    return sum;
}

// The place strength g counts in hundreds and the rest is a finer addition. With g 60, v 10 and
// bonus 20 the product is (15 + 85) / 100 * 120 = 120 and the score 6120. The result is narrowed
// to 16 bits, so it has to stay within 32767 to keep its order.
std::int16_t star_score(std::int32_t g, std::int32_t v, std::int32_t bonus) {
    const double product = ((1.5 * v + 85.0) / 100.0) * (static_cast<double>(bonus) + 100.0);
    std::int64_t t = 0;
    if (!std::isnan(product)) {
        // The product is cut towards zero and limited before the cast, because converting a double
        // that the integer type cannot hold is undefined.
        t = static_cast<std::int64_t>(std::clamp(std::trunc(product), static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                                                 static_cast<double>(std::numeric_limits<std::int32_t>::max())));
    }
    return static_cast<std::int16_t>(static_cast<std::int32_t>(100 * std::int64_t{g} + t));
}

}  // namespace stars_detail

}  // namespace

// Teams are visited in country and slot order, and a tie keeps the player met first, so changing
// the order of the loops can change the stars.
void World::update_stars(const BaseData& base) {
    using namespace stars_detail;
    // Indexed directly by position 1..10. Place 0 takes players whose position byte is 0 and is
    // not written to Globals.
    std::array<BestTwo, 11> positions{};
    std::array<BestTwo, 16> field{};
    std::array<BestTwo, 9> keepers{};
    const LineupRules& rules = base.rules.lineup;
    for (int c = 0; c < kCountryCount; ++c) {
        if (countries.get_at<records::U8>(1654 + c, "update_stars") == 0) continue;
        // A country's teams stand together in `teams`: `first` is the index of the first and
        // `count` how many follow from there.
        const std::int32_t count = countries.get_at<records::I16>(718 + 2 * c, "update_stars");
        const std::int32_t first = countries.get_at<records::I16>(952 + 2 * c, "update_stars");
        if (count <= 0 || first < 0) continue;
        for (std::int32_t i = 0; i < count; ++i) {
            const auto t = static_cast<std::size_t>(first) + static_cast<std::size_t>(i);
            // Later indexes are only higher, so the rest of this country can be dropped at once.
            if (t >= teams.size()) break;
            const Team& team = teams[t];
            const ClubOverview overview = players::club_overview(*this, base, team);
            for (std::size_t k = 0; k < overview.squad.size(); ++k) {
                const SquadEntry& entry = overview.squad[k];
                // The overview leaves out empty and unknown ids: each row names its own player.
                const std::uint16_t id = k < overview.squad_notes.size() ? overview.squad_notes[k].player : 0;
                if (id == 0 || id >= players.size()) continue;
                const Player& p = players[id];
                const std::uint8_t position = p.get_at<records::U8>(509, "update_stars");
                const bool keeper = position == kGoalkeeper;
                const std::int32_t g =
                    lineup::place_strength(rules, entry, lineup::values_at(overview.squad_values, k), position);
                const std::int16_t score =
                    star_score(g, stars::record_base_index(p), bonus_sum(base.rules.value, p, keeper));
                // A player with a position past 10 cannot be a position star but still competes
                // for his abilities below.
                if (position <= 10) positions[position].offer(id, score);
                const auto abilities = p.get_at<records::U16>(420, "update_stars");
                // The goalkeeper table has nine places, so ability bits 9 to 15 of a goalkeeper
                // must not be used as an index.
                const int bits = keeper ? 9 : 16;
                for (int j = 0; j < bits; ++j) {
                    if (((abilities >> j) & 1u) == 0) continue;
                    (keeper ? keepers[static_cast<std::size_t>(j)] : field[static_cast<std::size_t>(j)]).offer(id, score);
                }
            }
        }
    }
    // Position 1 goes to 5194 and position 10 to 5212, just before the next table at 5214; the
    // word at 5192 itself is left alone.
    for (std::int64_t k = 1; k <= 10; ++k) {
        globals.put_at<records::I16>(5192 + 2 * k, positions[static_cast<std::size_t>(k)].first(), "update_stars");
    }
    // Each entry is written, so an ability without a holder this season becomes 0 and does not
    // keep an old star.
    records::I16s<16> b{};
    for (std::size_t j = 0; j < b.size(); ++j) b[j] = field[j].first();
    globals.set_stars_b(b);
    records::I16s<9> kc{};
    for (std::size_t j = 0; j < kc.size(); ++j) kc[j] = keepers[j].first();
    globals.set_stars_c(kc);
}

}  // namespace qz
