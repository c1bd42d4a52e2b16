/*
 * Supplies the comparisons and sort keys for the simulation's lists, and builds the sorted list of
 * nations for a new game. The comparisons are strict, so a stable sort leaves entries with equal
 * keys in the order they were collected. Nation names are compared through the same Windows-1252
 * comparison that is offered to other callers.
 */
#include "qz_core/world/orders.hpp"

#include <array>

#include "qz_core/world/lookups.hpp"
#include "qz_files/text.hpp"

namespace qz::orders {

namespace {
constexpr int kGroupChangeNation = 14;
}

std::strong_ordering compare_windows_1252(std::string_view a, std::string_view b) {
    const auto x = encode_windows_1252(a);
    const auto y = encode_windows_1252(b);
    return std::lexicographical_compare_three_way(x.begin(), x.end(), y.begin(), y.end());
}

bool building_before(const BuildingRow& a, const BuildingRow& b) { return a.level < b.level; }

bool substitute_before(const SubstituteCandidate& a, const SubstituteCandidate& b) { return a.score > b.score; }

bool club_pair_before(const ClubPair& a, const ClubPair& b, bool ascending) {
    // Descending swaps the operator rather than negating the result: a negated "less" would put
    // equal keys before each other, which a sort does not allow.
    return ascending ? a.key < b.key : a.key > b.key;
}

std::int16_t group_change_key(const World& world, std::uint16_t club) {
    if ((club & 0x8000) != 0) return 0;
    // Nation 14's first team is the country table's entry at 980 (952 + 2 x 14).
    const Team* team = lookups::country_team(world, kGroupChangeNation, club);
    // The fallback 0 sorts like a real key, between negative and positive ones.
    return team != nullptr ? team->get_at<records::I16>(752, "group_change_key") : 0;
}

std::uint32_t duty_rating(std::uint8_t position_class, std::uint8_t strength) {
    // Strength 9 in another position rates 90 and passes a goalkeeper of 80.
    return position_class == 1 ? strength : 10u * strength;
}

std::uint8_t player_strength(const World& world, std::uint16_t id) {
    if (id == 0 || id >= world.players.size()) return 0;
    return world.players[id].category();
}

void sort_values_descending(std::span<std::int32_t> values) { std::sort(values.begin(), values.end(), std::greater<>()); }

}  // namespace qz::orders

namespace qz::nations {

namespace {
constexpr std::array<std::uint16_t, 46> kSelectable{2,  6,  9,  13, 14, 16, 17, 18, 19, 20, 21, 23, 24, 25, 26, 27,
                                                    28, 34, 35, 38, 39, 42, 45, 46, 47, 50, 51, 53, 54, 55, 57, 58,
                                                    59, 61, 62, 63, 65, 67, 68, 69, 73, 75, 76, 77, 99, 116};
}

std::vector<std::uint16_t> sorted_selection(const BaseData& base) {
    std::vector<std::uint16_t> ids;
    const std::size_t n = base.data_files.nation_names.size();
    const auto& land = base.data_files.foreign_nations;
    // Ids are collected in ascending order, and the stable sort below relies on this to keep equal
    // names ordered by id.
    for (std::size_t id = 1; id < n; ++id) {
        const auto nation = static_cast<std::uint16_t>(id);
        if (std::find(kSelectable.begin(), kSelectable.end(), nation) == kSelectable.end()) continue;
        // Either source is enough: an index in the base data or an entry in the foreign nations'
        // list.
        const bool present = base.nation_index(static_cast<std::int16_t>(nation)).has_value() ||
                             std::find(land.begin(), land.end(), nation) != land.end();
        if (present) ids.push_back(nation);
    }
    std::stable_sort(ids.begin(), ids.end(), [&](std::uint16_t a, std::uint16_t b) {
        return orders::compare_windows_1252(base.nation_name(a), base.nation_name(b)) < 0;
    });
    return ids;
}

}  // namespace qz::nations
