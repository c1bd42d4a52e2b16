#include "support/installation/contacts.hpp"

namespace qz::testkit::installation {

void contacts_dialogs(GameInstallationPlan&) {}
void contacts_exe(PeBuilder&) {}
void contacts_files(GameInstallationPlan&) {}
void contacts_world(WorldBuilder&) {}
void contacts_save(SaveBuilder&) {}

}  // namespace qz::testkit::installation
