// What a save holds of the running game. A savegame is the world's records and nothing else; a
// loaded game rebuilds its running values from them (the humans from their Manager records, each
// human club's overview from its Team, Extra and individual-plan records). So before the world is
// encoded, what the running game keeps and a load rebuilds is written into those records: a game
// loaded from the save then plays on as the game that made it.
#pragma once

#include <cstdint>
#include <vector>

#include "qz_core/world/base_data.hpp"
#include "qz_core/world/shared_state.hpp"
#include "qz_core/world/world.hpp"
#include "qz_files/result.hpp"

namespace qz::cycle {

// Writes the running game into the world's records: for every human with a club, his club's
// overview into the club's records (`players::store_club_overview`) and his season plan into his
// Manager record (`store_week_plan`, for each week that the record gives otherwise). Records
// that already give what the game holds keep every byte.
void store_running_game(World& world, const GameState& game, const BaseData& base);

// The bytes of a save: with a running game, `store_running_game` first; then the world's blocks
// encoded and read back (`QtxSave::encode_checked`). Every save of the program is made here.
Result<std::vector<std::uint8_t>> save_bytes(World& world, const GameState* game, const BaseData* base);

}  // namespace qz::cycle
