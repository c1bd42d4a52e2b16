#include "support/installation/contracts.hpp"

#include <bit>
#include <vector>

namespace qz::testkit::installation {
namespace {

void contracts_poke_f64s(PeBuilder& exe, std::uint32_t address, const std::vector<double>& values) {
    std::vector<std::uint8_t> bytes;
    for (const double v : values) {
        const auto bits = std::bit_cast<std::uint64_t>(v);
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    exe.poke_bytes(address, bytes);
}

void contracts_poke_u16s(PeBuilder& exe, std::uint32_t address, const std::vector<std::uint16_t>& values) {
    std::vector<std::uint8_t> bytes;
    for (const std::uint16_t v : values) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    exe.poke_bytes(address, bytes);
}

// The salary a player expects: a base by strength (thousands a year), from 20,000 for the
// weakest to 970,000 for the strongest, weighed by his position (keepers and defenders a little
// below one, forwards above); class 0 weighs 1.
void contracts_salaries(PeBuilder& exe) {
    contracts_poke_u16s(exe, kDemoSalaryBases,
                        {20, 30, 45, 65, 90, 120, 160, 210, 270, 340, 420, 510, 610, 720, 840, 970});
    contracts_poke_f64s(exe, kDemoPositionFactors, {1.0, 0.85, 0.9, 0.95, 0.95, 0.9, 1.0, 1.05, 1.0, 1.1, 1.15});
}

// The per cent each ability or trait bit adds to the salary (and the value readers take the
// same tables): a few per cent each, none negative, so that a player of every bit earns at most
// about half as much again.
void contracts_points(PeBuilder& exe) {
    exe.poke_bytes(kDemoAbilityPoints, std::vector<std::uint8_t>{4, 3, 3, 2, 2, 2, 3, 2, 2, 1, 1, 2, 3, 2, 1, 1,    // field players
                                        5, 4, 3, 3, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1});  // goalkeepers
    exe.poke_bytes(kDemoTraitPoints, std::vector<std::uint8_t>{2, 2, 1, 1, 0, 0, 1, 2, 0, 1, 0, 2, 1, 0, 0, 1,
                                      2, 1, 1, 1, 0, 0, 1, 1, 0, 1, 0, 1, 1, 0, 0, 1});
    exe.poke_bytes(kDemoSecondTraitPoints, std::vector<std::uint8_t>{1, 1, 2, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1, 0, 0, 0});
}

}  // namespace

void contracts_dialogs(GameInstallationPlan&) {}
void contracts_exe(PeBuilder& exe) {
    contracts_salaries(exe);
    contracts_points(exe);
}
void contracts_files(GameInstallationPlan&) {}
void contracts_world(WorldBuilder&) {}
void contracts_save(SaveBuilder&) {}

}  // namespace qz::testkit::installation
