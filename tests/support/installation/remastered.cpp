#include "support/installation/remastered.hpp"

namespace qz::testkit::installation {

void remastered_dialogs(GameInstallationPlan&) {}
void remastered_exe(PeBuilder&) {}
void remastered_files(GameInstallationPlan&) {}
void remastered_world(WorldBuilder&) {}
void remastered_save(SaveBuilder&) {}

}  // namespace qz::testkit::installation
