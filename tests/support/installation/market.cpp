#include "support/installation/market.hpp"

namespace qz::testkit::installation {

void market_dialogs(GameInstallationPlan&) {}
void market_exe(PeBuilder&) {}
void market_files(GameInstallationPlan&) {}
void market_world(WorldBuilder&) {}
void market_save(SaveBuilder&) {}

}  // namespace qz::testkit::installation
