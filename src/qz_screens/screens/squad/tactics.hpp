// The row builders of the tactics dialog (271).
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "qz_screens/host/screen.hpp"

namespace qz::screens::tactics {

// The row indices of [first, last) whose players `tactics::player_available` lets play the next
// competition. Still to build: that test is not built yet.
std::vector<std::size_t> collect_available_players(const ScreenContext& context, std::size_t first, std::size_t last);

// The list extended by the display names of these name rows. Still to build with the tactics
// dialog's name rows.
void append_player_names(std::vector<std::string>& list, std::span<const std::size_t> rows, const ScreenContext& context);

}  // namespace qz::screens::tactics
