#include "qz_core/season/europe_entry.hpp"

#include "qz_files/fatal.hpp"

namespace qz::europe_entry {

void fill_places(World&, const BaseData&) { not_built("europe_entry::fill_places"); }

void enter_clubs(World&, GameRng&) { not_built("europe_entry::enter_clubs"); }

}  // namespace qz::europe_entry
