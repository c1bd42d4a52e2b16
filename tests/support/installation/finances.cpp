#include "support/installation/finances.hpp"

#include <vector>

#include "qz_core/finances/presale.hpp"
#include "qz_core/world/world.hpp"

namespace qz::testkit::installation {
namespace {

// The ticket presale's block, as every classic savegame holds it: thirty free entries (a free
// entry's first byte is 0), so that the daily presale finds its table and sells nothing yet.
void finances_presale_block(WorldBuilder& world) {
    world.blocks.emplace_back(single_block_name(presale::kBlockAddress),
                              std::vector<std::uint8_t>(presale::kEntries * presale::kEntrySize, 0));
}

}  // namespace

void finances_dialogs(GameInstallationPlan&) {}
void finances_exe(PeBuilder&) {}
void finances_files(GameInstallationPlan&) {}
void finances_world(WorldBuilder& world) {
    finances_presale_block(world);
}
void finances_save(SaveBuilder&) {}

}  // namespace qz::testkit::installation
