/*
 * Turns players' values and their places on the pitch into strengths. A place's coordinates pick
 * the first zone containing them, the zone gives a place kind, the kind a position class, and how
 * well that class fits the player scales his strength. Sums over the eleven places, weighted by
 * pitch band, make the four team figures. The arithmetic is in whole numbers and truncates, so the
 * order of steps matters.
 */
#include "qz_core/world/lineup_strength.hpp"

#include <algorithm>

#include "qz_core/world/numbers.hpp"
#include "qz_core/world/player.hpp"
#include "qz_core/world/player_views.hpp"
#include "qz_files/fatal.hpp"

namespace qz::lineup {
namespace {

constexpr std::uint8_t kGoalkeeper = 1;
constexpr std::uint8_t kBestClassKind = 17;
constexpr std::size_t kLastBand = 12;

// Table entries past a table's end read as 0.
std::int32_t entry(const std::vector<std::uint16_t>& table, std::size_t index) {
    // Entries are stored unsigned but read as signed: 0xFFFF gives -1.
    return index < table.size() ? static_cast<std::int16_t>(table[index]) : 0;
}

bool zone_contains(const LineupRules& rules, const PitchZone& z, std::int16_t x, std::int16_t y) {
    // All edges are inclusive and the far ones reach past their boundary entry, so zones can
    // overlap; `zone_at` then settles on the one listed first.
    const std::int32_t left = entry(rules.x_boundaries, z.x_from);
    const std::int32_t right = entry(rules.x_boundaries, z.x_to) + 21;
    const std::int32_t top = entry(rules.y_boundaries, z.y_from);
    const std::int32_t bottom = entry(rules.y_boundaries, z.y_to) + 17;
    return left <= x && x <= right && top <= y && y <= bottom;
}

// Index of the first zone that contains the point, or the zone count.
std::size_t zone_at(const LineupRules& rules, std::int16_t x, std::int16_t y) {
    std::size_t z = 0;
    while (z < rules.zones.size() && !zone_contains(rules, rules.zones[z], x, y)) ++z;
    return z;
}

// Peaks at 110 for an input of 110 and falls again after it: 100 and 120 both give 100. Above 220
// the factor is negative.
std::int64_t overall_factor(std::int32_t overall) {
    return std::min<std::int64_t>(overall, 220 - std::int64_t{overall});
}

// The strength before suitability: base + 10 x strength - 10.
std::int64_t raw_strength(const SquadEntry& player, const LineupPlayer& values) {
    return std::int64_t{base_strength(values)} + 10 * std::int64_t{player.strength} - 10;
}

std::uint8_t secondary_class(const SquadEntry& player, int which) {
    return static_cast<std::uint8_t>(player.word_510 >> (8 * which));
}

}  // namespace

// The result refers into the caller's rows or to the shared defaults, so it must not be kept
// longer than the rows.
const LineupPlayer& values_at(std::span<const LineupPlayer> rows, std::uint64_t index) {
    return index < rows.size() ? rows[index] : kDefaultValues;
}

std::int32_t strength_part_a(const LineupPlayer& player) {
    std::int32_t a = player.first_value / 100;
    // The flag takes off 5 without going below 0: 1200 gives 12 and then 7, while 599 gives 5 and
    // then 0.
    if (player.flag_a != 0) a = a < 6 ? 0 : a - 5;
    return a;
}

std::int32_t strength_part_b(const LineupPlayer& player) {
    std::int64_t sum = 0;
    for (const std::int32_t v : player.partial_values) sum += v;
    const std::int64_t b = sum / 100;
    return b < 1 ? 0 : static_cast<std::int32_t>(std::min<std::int64_t>(b, 100));
}

std::int32_t base_strength(const LineupPlayer& player) {
    return numbers::base_strength_index(strength_part_a(player), strength_part_b(player), player.skill);
}

std::int32_t record_strength_part_a(const Player& player) { return strength_part_a(players::player_summary(player)); }

std::uint16_t record_strength_part_b(const Player& player) {
    return static_cast<std::uint16_t>(strength_part_b(players::player_summary(player)));
}

std::uint8_t class_of_kind(const LineupRules& rules, std::uint8_t kind) {
    return kind < rules.place_classes.size() ? rules.place_classes[kind] : kGoalkeeper;
}

std::int32_t suitability(const LineupRules& rules, const SquadEntry& player, std::uint8_t kind) {
    const std::uint8_t c = class_of_kind(rules, kind);
    const std::uint8_t main = player.position_class;
    if (c == main) return 10;
    const std::uint8_t a = secondary_class(player, 0);
    const std::uint8_t b = secondary_class(player, 1);
    if (kind == kBestClassKind) {
        const std::int32_t m =
            std::max({entry(rules.class_values, main), entry(rules.class_values, a), entry(rules.class_values, b)});
        // The best of the three classes counts only above 8; otherwise the ordinary tests below
        // decide.
        if (m > 8) return m;
    }
    // Tested before the secondary classes, so a secondary class that matches across the goalkeeper
    // divide still gives 1.
    if ((c == kGoalkeeper) != (main == kGoalkeeper)) return 1;
    const bool second_matrix = player.foot == 3;
    const std::size_t cell = std::size_t{main} * 11 + c;
    if (c == a || c == b) return second_matrix && entry(rules.suitability_b, cell) == 10 ? 10 : 9;
    if ((player.trait_word() & (1u << 7)) != 0) return 8;
    return entry(second_matrix ? rules.suitability_b : rules.suitability_a, cell);
}

std::int32_t place_strength(const LineupRules& rules, const SquadEntry& player, const LineupPlayer& values,
                            std::uint8_t kind) {
    // 64 bits: damaged tables or rows must not overflow; ordinary values stay far inside 32.
    std::int64_t v = raw_strength(player, values);
    // Each division truncates: a raw 100 with suitability 9 and condition 95 gives 90, then 85,
    // and 76 if `flag_b` is set. The cap at 140 comes before that last cut, so a flagged player
    // reaches at most 126.
    v = v * suitability(rules, player, kind) / 10;
    v = v * overall_factor(values.condition) / 100;
    v = std::min<std::int64_t>(v, 140);
    if (values.flag_b != 0) v = v * 9 / 10;
    return static_cast<std::int32_t>(std::max<std::int64_t>(v, 0));
}

std::int32_t place_strength_with_bonus(const SquadEntry& player, const LineupPlayer& values, std::uint8_t flags) {
    std::int64_t v = raw_strength(player, values) * overall_factor(values.condition) / 100;
    // The bonus needs bit 0 or 1 together with both bits 2 and 3: flags 13 add 2, flags 14 or 15
    // add 4. The clamp follows, so it cannot lift the result past 140.
    if ((flags & 3u) != 0 && (flags & 12u) == 12u) v += 2 + (flags & 2u);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, 140));
}

std::uint8_t zone_value_at(const LineupRules& rules, std::int16_t x, std::int16_t y) {
    const std::size_t z = zone_at(rules, x, y);
    if (z == rules.zones.size()) return 1;
    // Unlike the other short tables, a missing place kind gets no default.
    if (z >= rules.zone_place_kinds.size()) fatal("a zone of the pitch without its place kind");
    return rules.zone_place_kinds[z];
}

std::uint8_t position_at(const LineupRules& rules, std::int16_t x, std::int16_t y) {
    const std::size_t z = zone_at(rules, x, y);
    return z == rules.zones.size() ? 1 : rules.zones[z].position_class;
}

std::optional<AbilityText> ability_text_id(const LineupRules& rules, bool goalkeeper, bool first_mask,
                                           std::uint32_t bit) {
    const std::uint64_t width = goalkeeper ? 9 : 16;
    // Outfield texts start at 0 and goalkeeper texts at 32, the first mask's ahead of the
    // second's: a goalkeeper's bit 3 in the second mask is 32 + 3 + 9 = 44.
    const std::uint64_t index = (goalkeeper ? 32u : 0u) + std::uint64_t{bit} + (first_mask ? 0 : width);
    if (index >= rules.text_ids.size()) return std::nullopt;
    return AbilityText{bit < width, rules.text_ids[index]};
}

std::vector<std::uint16_t> ability_text_ids(const LineupRules& rules, const SquadEntry& player) {
    std::vector<std::uint16_t> out;
    const bool goalkeeper = player.position_class == kGoalkeeper;
    const std::uint32_t width = goalkeeper ? 9 : 16;
    for (const bool first : {true, false}) {
        const std::uint32_t mask = first ? player.identifier & 0xFFFFu : player.identifier >> 16;
        for (std::uint32_t c = 0; c < width; ++c) {
            if ((mask >> c & 1u) == 0) continue;
            if (const auto text = ability_text_id(rules, goalkeeper, first, c)) out.push_back(text->text_id);
            // At most three texts, the low half of the identifier first; a set bit without a text
            // does not count.
            if (out.size() == 3) return out;
        }
    }
    return out;
}

std::optional<std::uint16_t> position_group_text_id(const LineupRules& rules, std::int32_t group) {
    static constexpr std::size_t kGroupEntries[5] = {52, 51, 53, 54, 55};
    // These entries follow the last goalkeeper text at 49. Any group outside 1..5 takes entry 50.
    const std::size_t at = group >= 1 && group <= 5 ? kGroupEntries[group - 1] : 50;
    if (at >= rules.text_ids.size()) return std::nullopt;
    return rules.text_ids[at];
}

std::size_t band_of(const LineupRules& rules, std::int16_t y) {
    const std::vector<std::uint16_t>& ys = rules.y_boundaries;
    for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
        // The boundaries must ascend. A point on a boundary belongs to the band starting there,
        // and the first entry is not compared, so anything below it falls in band 0.
        if (y < static_cast<std::int16_t>(ys[i + 1])) return i;
    }
    return kLastBand;
}

TeamStrength team_strength(const LineupRules& rules, const Lineup& lineup, std::span<const SquadEntry> players,
                           std::span<const LineupPlayer> values) {
    std::int64_t sums[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < lineup.places.size(); ++i) {
        const auto& place = lineup.places[i];
        if (!place || *place >= players.size()) continue;
        const PitchPoint at = lineup.coordinates[i];
        const std::int32_t s =
            place_strength(rules, players[*place], values_at(values, *place), zone_value_at(rules, at.x, at.y));
        const std::size_t band = band_of(rules, at.y);
        const std::uint32_t weights = band < rules.line_weights.size() ? rules.line_weights[band] : 0;
        // Each byte of the word is one line's weight in hundredths, lowest byte first. Dividing
        // only after the loop keeps the fractions of the single players: weight 60 and strength 85
        // add 5100, worth 51.
        for (int line = 0; line < 4; ++line) sums[line] += std::int64_t{weights >> (8 * line) & 0xFFu} * s;
    }
    return TeamStrength{static_cast<std::int32_t>(sums[0] / 100), static_cast<std::int32_t>(sums[1] / 100),
                        static_cast<std::int32_t>(sums[2] / 100), static_cast<std::int32_t>(sums[3] / 100)};
}

TeamStrength default_team_strength(std::uint8_t league_level) {
    if (league_level == 0) return {140, 500, 450, 450};
    if (league_level <= 5) return {80, 200, 200, 250};
    return {20, 50, 100, 80};
}

}  // namespace qz::lineup
