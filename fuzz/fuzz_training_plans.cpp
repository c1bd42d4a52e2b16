// A file of the game's "plan" folder (or any bytes) -> the training-program and week-plan codecs:
// the file the user names is read whole and decoded, so no length or byte may reach an access
// fault. What is decoded must encode to a block of the stored size that decodes and encodes to
// the same bytes again, and a sanitized program block holds no unit code above 38.
//
// The first input byte picks a threshold row and the second a value for the program choice,
// whose table is taken from the input too.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "fuzz_target.hpp"

#include "qz_core/players/training_plans.hpp"
#include "qz_core/world/rules/training.hpp"

namespace fuzz_training_plans {

namespace {

using namespace qz;

void check(bool ok) {
    if (!ok) std::abort();
}

void programs(std::span<const std::uint8_t> bytes) {
    const auto decoded = training::decode_programs(bytes);
    check(decoded.size() == std::min<std::size_t>(bytes.size() / training::kProgramRecordSize, training::kProgramCount));
    const auto encoded = training::encode_programs(decoded);
    check(encoded.size() == training::kProgramBlockSize);
    check(training::encode_programs(training::decode_programs(encoded)) == encoded);

    const auto clean = training::sanitize_programs(bytes);
    check(clean.has_value() == (bytes.size() == training::kProgramBlockSize));
    if (!clean) return;
    for (const auto& p : training::decode_programs(*clean)) {
        for (const std::uint8_t u : p.units) check(u <= training::kLastUnit);
    }
}

void plans(std::span<const std::uint8_t> bytes) {
    const auto decoded = training::decode_plan_entries(bytes);
    check(decoded.has_value() == (bytes.size() >= training::kPlanBlockSize));
    if (!decoded) return;
    check(decoded->size() == training::kPlanEntryCount);
    const auto encoded = training::encode_plan_entries(*decoded);
    check(encoded.size() == training::kPlanBlockSize);
    const auto again = training::decode_plan_entries(encoded);
    check(again.has_value() && training::encode_plan_entries(*again) == encoded);
}

void program_choice(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 2) return;
    TrainingRules rules;
    const auto table = bytes.subspan(2, std::min<std::size_t>(bytes.size() - 2, 98));
    rules.program_choice.assign(table.begin(), table.end());
    check(training::level_for(rules, bytes[0], bytes[1]) <= 14);
}

}  // namespace

QZ_FUZZ_TARGET(training_plans)(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    programs(bytes);
    plans(bytes);
    program_choice(bytes);
    return 0;
}

}  // namespace fuzz_training_plans
