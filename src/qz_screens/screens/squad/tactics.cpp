#include "qz_screens/screens/squad/tactics.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::tactics {

std::vector<std::size_t> collect_available_players(const ScreenContext&, std::size_t, std::size_t) {
    not_built("tactics::collect_available_players");
}

void append_player_names(std::vector<std::string>&, std::span<const std::size_t>, const ScreenContext&) {
    not_built("tactics::append_player_names");
}

}  // namespace qz::screens::tactics
