/*
 * Adds three topics to the statistics dialog of the demo installation: their captions and page
 * headers go into the plan's texts, their entries into the topic table of the exe. The two steps
 * meet in kStatisticsCupsTopics, whose caption number is stored with the text in one and written
 * into the entry in the other. Files, world and save get nothing.
 */
#include "support/installation/statistics_cups.hpp"

#include <array>
#include <cstdint>
#include <vector>

#include "support/installation/statistics.hpp"
#include "support/readable_look.hpp"

namespace qz::testkit::installation {
namespace {

// The slot code the statistics area marks as having data.
constexpr std::uint16_t kStatisticsCupsSlot = 1;

struct StatisticsCupsTopic {
    std::size_t category;
    std::size_t row;  // its place in the category, behind the statistics area's topics
    std::uint16_t caption;
    std::uint16_t selector_kind;  // 2: no selector
    std::uint16_t page_kind;
};

constexpr std::array<StatisticsCupsTopic, 3> kStatisticsCupsTopics = {{
    {0, kDemoSingleMatchTopicRow, kDemoCupTopicTexts + 0, 2, 16},
    {4, kDemoMatchRecordsTopicRow, kDemoCupTopicTexts + 1, 2, 20},
    {4, kDemoTransfersTopicRow, kDemoCupTopicTexts + 2, 2, 39},
}};

}  // namespace

void statistics_cups_dialogs(GameInstallationPlan& plan) {
    const std::array<const char*, kStatisticsCupsTopics.size()> captions = {"Supercup", "Rekordspiele",
                                                                            "Rekordtransfers"};
    // The strings are paired with the table by position alone, so a topic that moves in the table
    // must take its string along.
    for (std::size_t k = 0; k < captions.size(); ++k) {
        plan.texts.push_back({kStatisticsCupsTopics[k].caption, file_text(captions[k])});
    }
    // The pages' headers.
    plan.texts.push_back({2638, "Supercup"});
    plan.texts.push_back({3019, file_text("Höchste Siege")});
    plan.texts.push_back({3025, "Teuerste Transfers"});
}

void statistics_cups_exe(PeBuilder& exe) {
    for (const StatisticsCupsTopic& t : kStatisticsCupsTopics) {
        std::array<std::uint8_t, 12> entry{};
        const auto put32 = [&](std::size_t at, std::uint32_t v) {
            for (int i = 0; i < 4; ++i) entry[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
        };
        put32(0, std::uint32_t{kStatisticsCupsSlot} << 16);  // min_level 0
        put32(4, t.caption);
        put32(8, t.selector_kind | (std::uint32_t{t.page_kind} << 16));
        // Rows are fixed, so an entry already at that place is overwritten. Category 4, row 2 lies
        // 960 * 4 + 12 * 2 = 3864 bytes into the table.
        exe.poke_bytes(static_cast<std::uint32_t>(kDemoStatisticsTopicTable + 960 * t.category + 12 * t.row), entry);
    }
}

void statistics_cups_files(GameInstallationPlan&) {}
void statistics_cups_world(WorldBuilder&) {}
void statistics_cups_save(SaveBuilder&) {}

}  // namespace qz::testkit::installation
