#include "support/installation/finances.hpp"

namespace qz::testkit::installation {

void finances_dialogs(GameInstallationPlan&) {}
void finances_exe(PeBuilder&) {}
void finances_files(GameInstallationPlan&) {}
void finances_world(WorldBuilder&) {}
void finances_save(SaveBuilder&) {}

}  // namespace qz::testkit::installation
