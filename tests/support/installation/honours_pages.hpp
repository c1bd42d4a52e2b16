// The honours pages that the personal page 175 opens, in the demo installation: their dialogs and
// texts, the highscore table of the open-ended careers ("Highscore/high09") and, in the saved
// game, the blocks these pages read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

inline constexpr std::uint16_t kDemoScoresDialog = 95;
inline constexpr std::uint16_t kDemoCoachCareerDialog = 405;
inline constexpr std::uint16_t kDemoConfidenceDialog = 320;
inline constexpr std::uint16_t kDemoPopularityDialog = 26;
inline constexpr std::uint16_t kDemoPopularityGradePictures = 1376;  // + grade 0..8
inline constexpr std::uint16_t kDemoPayDialog = 84;
inline constexpr std::uint16_t kDemoAbilitiesDialog = 378;
inline constexpr std::uint16_t kDemoSeasonRecordsDialog = 174;
inline constexpr std::uint16_t kDemoComparisonDialog = 211;
inline constexpr std::uint16_t kDemoPrivatesDialog = 443;

// One 48-byte highscore record as the end of a career writes it.
struct HighscoreSpec {
    std::string first_name;
    std::string surname;
    std::int16_t years_or_age = 0;
    std::int32_t seasons = 0;
    std::int32_t score = 0;
    std::uint8_t level = 0;
    std::int16_t first_counter = 0;
    std::int16_t second_counter = 0;
    std::uint8_t day = 0;
    std::uint8_t month = 0;
    std::uint16_t year = 0;
};
std::vector<std::uint8_t> highscore_bytes(const std::vector<HighscoreSpec>& records);
// The demo's table of careers: five records, the second an empty slot.
std::vector<HighscoreSpec> demo_career_scores();

void honours_pages_dialogs(GameInstallationPlan& plan);
void honours_pages_exe(PeBuilder& exe);
void honours_pages_files(GameInstallationPlan& plan);
void honours_pages_world(WorldBuilder& world);
void honours_pages_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
