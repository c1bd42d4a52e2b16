#include "qz_core/finances/grounds.hpp"

#include <array>

#include "qz_files/fatal.hpp"

namespace qz::grounds {
namespace {

constexpr std::size_t kSitesOffset = 120288;
constexpr std::size_t kSiteSize = 12;

constexpr std::array<const char*, 10> kPathSuffixes = {"L-R", "L-R-O-U", "L-O", "O-R", "L-U",
                                                       "R-U", "L-R-O", "L-R-U", "L-O-U", "O-R-U"};

bool ends_with(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

std::span<const BuildingRow> building_table() { not_built("grounds::building_table"); }

std::array<std::uint8_t, 12> foundation(std::span<const std::uint8_t> record, std::uint32_t k) {
    std::array<std::uint8_t, 12> site{};
    if (k > 2) return site;
    const std::size_t at = kSitesOffset + kSiteSize * k;
    for (std::size_t i = 0; i < kSiteSize && at + i < record.size(); ++i) site[i] = record[at + i];
    return site;
}

Footprint footprint(std::span<const std::uint8_t> record, std::span<const BuildingRow> table, std::uint16_t kind) {
    if (kind >= kFirstStadiumSite && kind <= kLastStadiumSite) {
        return foundation(record, kind - kFirstStadiumSite)[2] == 0 ? Footprint{19, 12, 12} : Footprint{27, 17, 17};
    }
    if (kind >= kKindCount || kind >= table.size()) return {};
    const BuildingRow& row = table[kind];
    return {row.width, row.height, row.depth};
}

std::optional<std::string> building_bitmap_name(std::string_view name, std::uint16_t kind, std::uint8_t frame) {
    if (!ends_with(name, ".bmp")) return std::nullopt;
    const std::string_view stem = name.substr(0, name.size() - 4);
    if (kind == 2 || kind == 3 || kind == 93) {
        if (!ends_with(stem, "-O-U")) return std::nullopt;
        if (frame == 0) return std::string(stem);
        if (frame > 10) return std::nullopt;
        const char* suffix = kind == 3 && frame == 10 ? "R-O-U" : kPathSuffixes[frame - 1];
        return std::string(stem.substr(0, stem.size() - 4)) + "-" + suffix;
    }
    std::string out;
    for (std::size_t i = 0; i < stem.size(); ++i) {
        if (stem[i] == '%' && i + 1 < stem.size() && stem[i + 1] == 'd') {
            out += std::to_string(frame);
            ++i;
        } else {
            out += stem[i];
        }
    }
    return out;
}

std::span<const GroundsItem> item_table() { not_built("grounds::item_table"); }

std::int32_t item_count(std::span<const std::uint8_t>, std::size_t) { not_built("grounds::item_count"); }

}  // namespace qz::grounds
