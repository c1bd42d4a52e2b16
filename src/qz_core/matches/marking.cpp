/*
 * Keeps the man-marking table and the movement zones within their rules. assign and remove_marker
 * edit single pairs, valid_pairs drops those the current line-ups no longer support, and
 * write_pairs copies the table into the Team record. The zones are worked on separately: a word is
 * split into four extents, clamped and packed again.
 */
#include "qz_core/matches/marking.hpp"

#include <algorithm>
#include <optional>

#include "qz_core/world/team.hpp"

namespace qz {
namespace {

constexpr std::uint32_t kKeeperZone = 0x0C310C31;  // 49 left, 12 up, 49 right, 12 down
constexpr std::uint8_t kSideMin = 69;
constexpr std::uint8_t kVerticalMin = 32;
constexpr std::uint8_t kExtentMax = 125;
// The classic object offsets of the two halves (stored bytes 332 and 352).
constexpr int kMarkersAt = 364;
// Ten 16-bit words after the markers, 364 + 20. Both offsets are 32 above the stored bytes.
constexpr int kMarkedAt = 384;

std::optional<std::size_t> place_of(std::span<const PlaceEntry> places, std::int16_t player) {
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (places[i].player == player) return i;
    }
    return std::nullopt;
}

}  // namespace

// Each cast keeps the lowest byte of the shifted word: 0x0C310C31 gives left 0x31 = 49, up 0x0C =
// 12, right 49 and down 12. word() is the exact reverse.
ZoneExtents ZoneExtents::of(std::uint32_t word) {
    return {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8),
            static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 24)};
}

std::uint32_t ZoneExtents::word() const {
    // The bytes are widened before the shift; as a plain int, a down of 128 or more would reach
    // the sign bit.
    return std::uint32_t{left} | std::uint32_t{up} << 8 | std::uint32_t{right} << 16 | std::uint32_t{down} << 24;
}

// Overwrites the keeper's word whatever it held and clamps the rest: a left of 40 becomes 69, an
// up of 200 becomes 125. A second run changes nothing.
void PlayerZones::normalise(ZoneWords& zones) {
    zones[0] = kKeeperZone;
    for (std::size_t i = 1; i < zones.size(); ++i) {
        ZoneExtents e = ZoneExtents::of(zones[i]);
        e.left = std::clamp(e.left, kSideMin, kExtentMax);
        e.right = std::clamp(e.right, kSideMin, kExtentMax);
        e.up = std::clamp(e.up, kVerticalMin, kExtentMax);
        e.down = std::clamp(e.down, kVerticalMin, kExtentMax);
        zones[i] = e.word();
    }
}

namespace marking {

bool is_defence_kind(std::uint8_t kind) { return kind >= 2 && kind <= 5; }
bool is_midfield_kind(std::uint8_t kind) { return kind >= 6 && kind <= 9; }

bool may_mark(std::uint8_t marker_kind, std::uint8_t target_kind) {
    if (is_defence_kind(marker_kind)) return target_kind == 10;
    if (is_midfield_kind(marker_kind)) return target_kind == 6 || target_kind == 7 || target_kind == 9;
    return false;
}

void assign(MarkingTable& table, std::int16_t marker, std::int16_t target) {
    if (marker == 0 || target == 0) return;
    const auto markers = std::span(table).first(kMarkingPairs);
    // The marker's own slot is looked for before a free one, so that he does not get a second
    // pair. With markers 7, 0, 5 a new target for 5 goes into the third slot, not into the free
    // second.
    auto slot = std::find(markers.begin(), markers.end(), marker);
    if (slot == markers.end()) slot = std::find(markers.begin(), markers.end(), std::int16_t{0});
    if (slot == markers.end()) return;
    const auto i = static_cast<std::size_t>(slot - markers.begin());
    table[i] = marker;
    table[kMarkingPairs + i] = target;
}

void remove_marker(MarkingTable& table, std::int16_t marker) {
    // Runs through all ten slots without stopping at the first hit, so a marker entered twice is
    // removed completely.
    for (std::size_t s = 0; s < kMarkingPairs; ++s) {
        if (table[s] != marker) continue;
        table[s] = 0;
        table[kMarkingPairs + s] = 0;
    }
}

std::vector<std::pair<std::size_t, std::size_t>> valid_pairs(MarkingTable& table, std::span<const PlaceEntry> own,
                                                             std::span<const PlaceEntry> opponent) {
    std::vector<std::pair<std::size_t, std::size_t>> kept;
    for (std::size_t s = 0; s < kMarkingPairs; ++s) {
        const std::int16_t m = table[s];
        if (m == 0) continue;
        const auto i = place_of(own, m);
        // The positions found are indices into the two line-ups, not player numbers, and these
        // indices are what the caller receives.
        const auto k = opponent.empty() ? std::nullopt : place_of(opponent, table[kMarkingPairs + s]);
        bool fits = false;
        if (i && k) {
            const std::uint8_t target = opponent[*k].kind;
            const std::uint8_t kind = own[*i].kind;
            fits = is_defence_kind(kind) ? target == 10 : is_midfield_kind(kind) && is_midfield_kind(target);
        }
        if (fits) {
            kept.emplace_back(*i, *k);
        } else {
            // This also empties later slots of the same marker, which the loop then skips as free.
            remove_marker(table, m);
        }
    }
    return kept;
}

void write_pairs(const MarkingTable& table, Team& team) {
    records::I16s<10> markers{};
    records::I16s<10> marked{};
    std::copy_n(table.begin(), kMarkingPairs, markers.begin());
    std::copy_n(table.begin() + kMarkingPairs, kMarkingPairs, marked.begin());
    team.set_ten_words_at(kMarkersAt, markers);
    team.set_ten_words_at(kMarkedAt, marked);
}

}  // namespace marking
}  // namespace qz
