// Savegame bytes of any kind -> QtxSave::parse -> World::from_save: an error or a world, never
// a crash. A world that loads must save, encode and load again to the same records.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <utility>

#include "qz_core/world/world.hpp"
#include "qz_files/qtx.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto save = qz::QtxSave::parse(std::span(data, size));
    if (!save) return 0;
    auto world = qz::World::from_save(std::move(*save));
    if (!world) return 0;

    const qz::QtxSave out = world->to_save();
    auto bytes = out.encode();
    if (!bytes) std::abort();  // a save that was read must be writable
    auto again = qz::QtxSave::parse(*bytes);
    if (!again) std::abort();
    auto back = qz::World::from_save(std::move(*again));
    if (!back) std::abort();
    if (back->players != world->players || back->teams != world->teams ||
        back->globals != world->globals || back->persons != world->persons ||
        back->names != world->names || back->stadium_table != world->stadium_table) {
        std::abort();
    }
    return 0;
}
