#include "support/installation/squad.hpp"

namespace qz::testkit::installation {

void squad_dialogs(GameInstallationPlan&) {}
void squad_exe(PeBuilder&) {}
void squad_files(GameInstallationPlan&) {}
void squad_world(WorldBuilder&) {}
void squad_save(SaveBuilder&) {}

}  // namespace qz::testkit::installation
