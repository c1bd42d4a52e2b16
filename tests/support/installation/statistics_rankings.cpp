#include "support/installation/statistics_rankings.hpp"

#include <array>
#include <cstdint>
#include <vector>

#include "support/installation/statistics.hpp"
#include "support/readable_look.hpp"

namespace qz::testkit::installation {
namespace {

// The slot code the statistics area's topics use: the saved game marks it as having data.
constexpr std::uint16_t kStatisticsRankingsSlot = 1;
constexpr std::size_t kStatisticsRankingsCategory = 1;

struct StatisticsRankingsTopic {
    const char* caption;
    std::uint16_t page_kind;
};
constexpr std::array<StatisticsRankingsTopic, 2> kStatisticsRankingsTopics = {{
    {"Torschützen", 0},
    {"Noten", 4},
}};

}  // namespace

void statistics_rankings_dialogs(GameInstallationPlan& plan) {
    // The header texts keep their columns apart as a classic text list does: by the two
    // characters backslash and t, at which the header line splits. The first column is the
    // rank's, the name's caption the second; each caption fits the column it heads.
    plan.texts.push_back({kDemoRankingGoalsText, file_text("Nr.\\tTorschützen\\tTore\\tHin\\tRück")});
    plan.texts.push_back({kDemoRankingMarksText, file_text("Nr.\\tNoten\\tSpiele\\tEins\\tZwei\\tSchnitt\\tTrend")});
    // The topic list shows a caption of its own, not the page's header line.
    for (std::size_t k = 0; k < kStatisticsRankingsTopics.size(); ++k) {
        plan.texts.push_back(
            {static_cast<std::uint16_t>(kDemoRankingTopicTexts + k), file_text(kStatisticsRankingsTopics[k].caption)});
    }
}

void statistics_rankings_exe(PeBuilder& exe) {
    // Entries of 12 bytes: the slot code in the high half of the first word (level 0), the
    // caption, the selector kind 2 (none) with the page kind in the high half.
    std::vector<std::uint8_t> entries(12 * kStatisticsRankingsTopics.size(), 0);
    const auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) entries[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    for (std::size_t k = 0; k < kStatisticsRankingsTopics.size(); ++k) {
        put32(12 * k, std::uint32_t{kStatisticsRankingsSlot} << 16);
        put32(12 * k + 4, static_cast<std::uint32_t>(kDemoRankingTopicTexts + k));
        put32(12 * k + 8, 2u | (std::uint32_t{kStatisticsRankingsTopics[k].page_kind} << 16));
    }
    exe.poke_bytes(kDemoStatisticsTopicTable + static_cast<std::uint32_t>(960 * kStatisticsRankingsCategory), entries);
}

void statistics_rankings_files(GameInstallationPlan&) {}
void statistics_rankings_world(WorldBuilder&) {}
void statistics_rankings_save(SaveBuilder&) {}

}  // namespace qz::testkit::installation
