#include "support/installation/youth.hpp"

namespace qz::testkit::installation {

void youth_dialogs(GameInstallationPlan&) {}
void youth_exe(PeBuilder&) {}
void youth_files(GameInstallationPlan&) {}
void youth_world(WorldBuilder&) {}
void youth_save(SaveBuilder&) {}

}  // namespace qz::testkit::installation
