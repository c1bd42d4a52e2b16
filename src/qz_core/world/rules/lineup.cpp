/*
 * Loads the line-up tables through one Reader and turns raw blocks into formations, zones, triples
 * and weights. The boundary lists are read first, because formation points are stored as indices
 * into them and are resolved to coordinates during loading. The automatic line-up's tables come
 * from their own loader, run through the same reader.
 */
#include "qz_core/world/rules/lineup.hpp"

#include "qz_files/le.hpp"

namespace qz {
namespace {

constexpr std::uint32_t kFormations = 0x89E268;
constexpr std::uint32_t kFormationSize = 54;
constexpr std::uint32_t kAbilityTables[4] = {0x8A50D8, 0x8A5138, 0x8A5198, 0x8A51F8};

// The word is taken as signed, so 0xFFFE gives -2.
std::int16_t boundary(const std::vector<std::uint16_t>& list, std::uint16_t index) {
    return index < list.size() ? static_cast<std::int16_t>(list[index]) : 0;
}

}  // namespace

Result<LineupRules> LineupRules::load(const ExeImage& exe) {
    rules::Reader r(exe);
    LineupRules l;
    l.x_boundaries = r.u16s(0x8A4E40, 19);
    l.y_boundaries = r.u16s(0x8A4E68, 13);
    for (std::uint32_t f = 0; f < 7; ++f) {
        // Records lie back to back: formation 2 starts at 0x89E268 + 108 = 0x89E2D4.
        const std::uint32_t at = kFormations + kFormationSize * f;
        const std::vector<std::uint8_t> name = r.bytes(at, 10);
        const std::vector<std::uint16_t> indices = r.u16s(at + 10, 22);
        // Must come before the points are built: they use indices 0 to 21 unchecked and so need
        // all 22 words.
        if (r.failed()) break;
        LineupFormation formation;
        formation.name = rules::text_of(name);
        for (std::size_t j = 0; j < 11; ++j) {
            formation.points[j] = PitchPoint{boundary(l.x_boundaries, indices[2 * j]),
                                             boundary(l.y_boundaries, indices[2 * j + 1])};
        }
        l.formations.push_back(std::move(formation));
    }
    const std::vector<std::uint8_t> zone_bytes = r.bytes(0x8A4DC8, 100);
    const std::vector<std::uint8_t> weight_bytes = r.bytes(0x8A5258, 78);
    for (std::size_t t = 0; t < 4; ++t) {
        auto triples = r.u16s(kAbilityTables[t], 48);
        l.ability_tables[t] = rules::triples_of(triples);
    }
    for (std::size_t i = 0; i + 5 <= zone_bytes.size(); i += 5) {
        l.zones.push_back(PitchZone{zone_bytes[i], zone_bytes[i + 1], zone_bytes[i + 2],
                                    zone_bytes[i + 3], zone_bytes[i + 4]});
    }
    l.zone_place_kinds = r.bytes(0x8A4E2C, 20);
    l.place_classes = r.bytes(0x89E23C, 21);
    l.first_place_kind_words = r.u32s(0x8A84E4, 21);
    l.second_place_kind_words = r.u32s(0x8A8490, 21);
    l.suitability_a = r.u16s(0x8A4EC0, 121);
    l.suitability_b = r.u16s(0x8A4FB8, 121);
    l.class_values = r.u16s(0x8A50AC, 11);
    // Bytes 4 and 5 of each step are skipped; 78 bytes give 13 weights, the last from offset 72.
    for (std::size_t i = 0; i + 6 <= weight_bytes.size(); i += 6) {
        l.line_weights.push_back(le::u32(weight_bytes.data() + i));
    }
    l.text_ids = r.low_halves(0x89F918, 57);
    l.autolineup = r.call(autolineup::load_tables);
    l.nation_table = r.bytes(0x89E0B8, 128);
    // Same address as class_values, kept here only as a yes or no for the value 10.
    for (std::uint16_t v : r.u16s(0x8A50AC, 11)) l.class_is_ten.push_back(v == 10);
    l.closing_text = rules::text_of(r.bytes(0x884990, 128));
    return r.finish(std::move(l));
}

}  // namespace qz
