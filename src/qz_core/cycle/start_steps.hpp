// The operations of the other subsystems that the game start calls: a loaded game's human
// managers and club overviews, a new club's line-up and duty lists, and the career-start job
// offers. The program uses `default_start_steps`, whose entries call those modules (an operation
// still to build ends the program with its name); tests put small fakes in their place.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "qz_core/world/base_data.hpp"
#include "qz_core/world/club_overview.hpp"
#include "qz_core/world/rules/lineup.hpp"
#include "qz_core/world/shared_state.hpp"
#include "qz_core/world/world.hpp"

namespace qz {

struct StartSteps {
    template <class F> using Op = std::function<F>;

    // Loading a saved game.
    Op<HumanManager(const World&, std::size_t, const BaseData&)> human_from_manager;
    Op<std::optional<std::pair<ClubKey, ClubOverview>>(const World&, const BaseData&, const HumanManager&)>
        club_overview_entry;

    // A new human club.
    Op<Lineup(const LineupRules&, std::span<const SquadEntry>, std::size_t)> arrange_by_formation;
    Op<std::array<std::vector<std::uint64_t>, 6>(std::span<const SquadEntry>, std::span<const LineupPlayer>,
                                                 std::span<const SquadNote>)>
        duty_lists;

    // The career start.
    Op<void(GameState&, const BaseData&)> set_up_offers;
};

// Every entry calls its module's operation.
StartSteps default_start_steps();

}  // namespace qz
