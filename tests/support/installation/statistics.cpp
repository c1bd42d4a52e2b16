#include "support/installation/statistics.hpp"

namespace qz::testkit::installation {

void statistics_dialogs(GameInstallationPlan&) {}
void statistics_exe(PeBuilder&) {}
void statistics_files(GameInstallationPlan&) {}
void statistics_world(WorldBuilder&) {}
void statistics_save(SaveBuilder&) {}

}  // namespace qz::testkit::installation
