// The office hub's one-click line-up change: a squad player goes into the club's line-up or out
// of it, and a player coming in makes the whole line-up fit the pitch again. The players are
// regrouped into defence, midfield and attack by their positions, each group gets as many places
// as it has players, a group whose number of places changed takes the standard coordinates of
// the line-up rules, and every place gets the best-suited player of its group.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "qz_core/world/club_overview.hpp"
#include "qz_core/world/rules/lineup.hpp"

namespace qz::refit {

enum Group : std::size_t { kDefence = 0, kMidfield = 1, kAttack = 2 };

// The places of one group while the line-up is rebuilt: a chosen squad position (or none) and
// coordinates per place. `known` places have coordinates from the pitch or a layout.
struct GroupBlock {
    Group group = kDefence;
    std::array<std::optional<std::uint64_t>, 11> chosen{};
    std::array<PitchPoint, 11> coordinates{};
    std::size_t known = 0;

    friend bool operator==(const GroupBlock&, const GroupBlock&) = default;
};

// The group of a place kind: 2..5 defence, 6..9 midfield, every other kind attack.
Group group_of_kind(std::uint8_t kind);

// Puts squad position `slot` into the line-up or takes him out (see the hub's click rules).
void toggle_player(const LineupRules& rules, ClubOverview& overview, std::uint64_t slot);

// Rebuilds the overview's eleven places and their coordinates from `places`.
void refit_lineup(const LineupRules& rules, ClubOverview& overview,
                  const std::array<std::optional<std::uint64_t>, 11>& places);

// Fills `block` with `wanted` places from the candidates; with `reshape` the block first takes
// the standard layout of its group for the kinds the best candidates suit.
void fill_group(const LineupRules& rules, const ClubOverview& overview, GroupBlock& block, std::int32_t wanted,
                std::span<const std::uint64_t> candidates, bool reshape);

// The candidates of `from` that the block did not place move to the end of `to`, in order;
// `from` keeps the placed ones.
void move_unplaced(const GroupBlock& block, std::vector<std::uint64_t>& from, std::vector<std::uint64_t>& to);

}  // namespace qz::refit
