#include "support/installation/honours.hpp"

namespace qz::testkit::installation {

void honours_dialogs(GameInstallationPlan&) {}
void honours_exe(PeBuilder&) {}
void honours_files(GameInstallationPlan&) {}
void honours_world(WorldBuilder&) {}
void honours_save(SaveBuilder&) {}

}  // namespace qz::testkit::installation
