#include "support/installation/grounds.hpp"

namespace qz::testkit::installation {

void grounds_dialogs(GameInstallationPlan&) {}
void grounds_exe(PeBuilder&) {}
void grounds_files(GameInstallationPlan&) {}
void grounds_world(WorldBuilder&) {}
void grounds_save(SaveBuilder&) {}

}  // namespace qz::testkit::installation
