#include "qz_core/season/highscore.hpp"

#include "qz_files/fatal.hpp"

namespace qz::highscore {

std::optional<std::vector<std::uint8_t>> insert_entry(const HighscoreEntry&) { not_built("highscore::insert_entry"); }

}  // namespace qz::highscore
