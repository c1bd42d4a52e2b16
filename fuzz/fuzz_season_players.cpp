// The players' side of the change of season (see season_players.hpp): retirement, contract ends
// and youth leavers, free agents, the transfer week, the clubless pool and the season start's
// squad steps, on a small world whose blocks and records come from the input.
#include <cstddef>
#include <cstdint>

#include "fuzz_target.hpp"

#include "season_players.hpp"

namespace fuzz_season_players {

QZ_FUZZ_TARGET(season_players)(const std::uint8_t* data, std::size_t size) {
    qz::fuzzing::season_players(data, size);
    return 0;
}

}  // namespace fuzz_season_players
