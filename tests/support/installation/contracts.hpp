// The contract rules of the demo installation's executable: what a player expects to earn by
// his strength and position, and the points his abilities and traits add, so that a free agent
// signs at the season change for a salary of his class.
#pragma once

#include <cstdint>

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

// Where the contract rules read their tables: 11 f64 position factors, 32 + 32 + 16 bytes of
// ability and trait points (field players, then goalkeepers) and 16 u16 salary bases in
// thousands, one per strength.
inline constexpr std::uint32_t kDemoPositionFactors = 0x8A7658;
inline constexpr std::uint32_t kDemoAbilityPoints = 0x8A76B0;
inline constexpr std::uint32_t kDemoTraitPoints = 0x8A76D0;
inline constexpr std::uint32_t kDemoSecondTraitPoints = 0x8A76F0;
inline constexpr std::uint32_t kDemoSalaryBases = 0x8A7700;

void contracts_dialogs(GameInstallationPlan& plan);
void contracts_exe(PeBuilder& exe);
void contracts_files(GameInstallationPlan& plan);
void contracts_world(WorldBuilder& world);
void contracts_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
