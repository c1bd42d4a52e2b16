// A club's squad ids in a list of fixed capacity: the same ids as `Team::squad`, for the steps
// that read squads many times over and would otherwise allocate a list for each read. The list
// is a copy, so a step may change the squad while it goes over the ids it read.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "qz_core/world/team.hpp"

namespace qz {

class SquadList {
public:
    explicit SquadList(const Team& team)
        : ids_(team.get(Team::squad_ids, "squad")),
          size_(static_cast<std::size_t>(std::min<int>(team.get(Team::squad_count, "squad"), kSquadPlaces))) {}

    const std::uint16_t* begin() const { return ids_.data(); }
    const std::uint16_t* end() const { return ids_.data() + size_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    std::array<std::uint16_t, kSquadPlaces> ids_;
    std::size_t size_;
};

inline SquadList squad_list(const Team& team) { return SquadList(team); }

}  // namespace qz
