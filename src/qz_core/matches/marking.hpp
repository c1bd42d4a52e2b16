// The two tactical instructions a club keeps for its eleven starting places besides the line-up:
// a man-marking table of up to ten (own player, opposing player) pairs and a movement zone per
// place. Both live in the club's Team record; the club overview carries a copy that the
// comparison screen edits and writes back after every change.
//
// Player numbers are the i16 at Player byte 412 (the contract view's `person_link`); 0 is none.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace qz {

struct Team;

// Ten markers, then the ten players they mark: pair i is (words[i], words[10 + i]). A pair whose
// marker is 0 is free. Team bytes 332..371 in the same order.
using MarkingTable = std::array<std::int16_t, 20>;
inline constexpr std::size_t kMarkingPairs = 10;

// One zone word per starting place 0..10 (Team bytes 416..459): four unsigned byte extents in
// pixels of the full-pitch view from the centre of the player's token, left, up (towards the
// opponent's goal), right and down, in this order from the lowest byte.
using ZoneWords = std::array<std::uint32_t, 11>;

struct ZoneExtents {
    std::uint8_t left = 0;
    std::uint8_t up = 0;
    std::uint8_t right = 0;
    std::uint8_t down = 0;

    static ZoneExtents of(std::uint32_t word);
    std::uint32_t word() const;

    friend bool operator==(const ZoneExtents&, const ZoneExtents&) = default;
};

struct PlayerZones {
    // The keeper's word becomes (49, 12, 49, 12); in the ten others the sideways extents are held
    // to 69..125 and the vertical ones to 32..125.
    static void normalise(ZoneWords& zones);
};

// What the marking rules know of one starting place.
struct PlaceEntry {
    std::int16_t player = 0;  // 0: empty place
    std::uint8_t kind = 0;    // `lineup::zone_value_at` of the place's coordinates

    friend bool operator==(const PlaceEntry&, const PlaceEntry&) = default;
};

namespace marking {

bool is_defence_kind(std::uint8_t kind);   // 2..5
bool is_midfield_kind(std::uint8_t kind);  // 6..9

// Whether a new pair may be made: a defender marks only the attack kind 10, a midfielder the
// kinds 6, 7 and 9; nobody else marks.
bool may_mark(std::uint8_t marker_kind, std::uint8_t target_kind);

// Stores (marker, target) in the marker's own slot, else in the first free one; nothing changes
// for a number 0 or when all ten slots belong to other markers.
void assign(MarkingTable& table, std::int16_t marker, std::int16_t target);

// Checks every pair against the two line-ups, in slot order: a pair stays when its marker stands
// in an own place and its target in an opposing one, and a defender marks kind 10 or a
// midfielder marks kinds 6..9 (kind 8 included, which `may_mark` refuses for a new
// pair). Every slot of a marker whose pair fails is emptied; no opponent empties the table.
// The kept pairs as (own place, opponent place).
std::vector<std::pair<std::size_t, std::size_t>> valid_pairs(MarkingTable& table, std::span<const PlaceEntry> own,
                                                             std::span<const PlaceEntry> opponent);

// Markers to Team bytes 332..351, marked players to 352..371.
void write_pairs(const MarkingTable& table, Team& team);

// Empties every slot whose marker is `marker`.
void remove_marker(MarkingTable& table, std::int16_t marker);

}  // namespace marking
}  // namespace qz
