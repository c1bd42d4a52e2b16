/*
 * Calls not_built with the method's name; no argument is read.
 */
#include "qz_core/world/human_manager.hpp"

#include "qz_files/fatal.hpp"

namespace qz {

HumanManager human_manager_from_manager(const World&, std::size_t, const BaseData&) {
    not_built("HumanManager::from_manager");
}

}  // namespace qz
