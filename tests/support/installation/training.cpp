#include "support/installation/training.hpp"

namespace qz::testkit::installation {

void training_dialogs(GameInstallationPlan&) {}
void training_exe(PeBuilder&) {}
void training_files(GameInstallationPlan&) {}
void training_world(WorldBuilder&) {}
void training_save(SaveBuilder&) {}

}  // namespace qz::testkit::installation
