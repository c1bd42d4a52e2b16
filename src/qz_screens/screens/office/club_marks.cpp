#include "qz_screens/screens/office/club_marks.hpp"

#include <fmt/format.h>

#include "qz_files/fatal.hpp"
#include "qz_screens/screens/office/hub.hpp"

namespace qz::screens::special {

void patch_dialog(rch::DialogMap&) { not_built("special::patch_dialog"); }

std::vector<std::string> squad_rows(const Game& game, std::span<const SquadEntry> squad) {
    std::vector<std::string> rows;
    rows.reserve(squad.size());
    for (const SquadEntry& entry : squad) {
        rows.push_back(fmt::format("{} {}\t{}\t{}", entry.other_name, entry.name,
                                   hub::position_text(game, entry.position_class), entry.strength));
    }
    return rows;
}

}  // namespace qz::screens::special
