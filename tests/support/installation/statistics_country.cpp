#include "support/installation/statistics_country.hpp"

#include <string>
#include <vector>

#include "support/installation/statistics.hpp"
#include "support/readable_look.hpp"
#include "support/world_builder.hpp"

namespace qz::testkit::installation {
namespace {

// The history category and the records topic's page kind (the running game's records).
constexpr std::size_t kStatisticsCountryCategory = 4;
constexpr std::uint32_t kStatisticsCountryRecordsKind = 29;
// Record 6 of the record area: a number with its date and holder.
constexpr std::size_t kStatisticsCountryRecord = 324;

// A record area whose record 6 was set on 14.8.1997 by "M. Demo" with the value `value`.
std::vector<std::uint8_t> statistics_country_records(std::uint16_t value) {
    std::vector<std::uint8_t> b(1056, 0);
    b[kStatisticsCountryRecord] = 14;
    b[kStatisticsCountryRecord + 1] = 8;
    b[kStatisticsCountryRecord + 2] = 1997 & 0xFF;
    b[kStatisticsCountryRecord + 3] = 1997 >> 8;
    b[kStatisticsCountryRecord + 26] = 'M';
    const std::string name = "Demo";
    for (std::size_t i = 0; i < name.size(); ++i) b[kStatisticsCountryRecord + 28 + i] = static_cast<std::uint8_t>(name[i]);
    b[kStatisticsCountryRecord + 44] = static_cast<std::uint8_t>(value);
    b[kStatisticsCountryRecord + 45] = static_cast<std::uint8_t>(value >> 8);
    return b;
}

}  // namespace

void statistics_country_dialogs(GameInstallationPlan& plan) {
    plan.texts.push_back({kDemoRecordsTopicText, file_text("Rekorde")});
}

void statistics_country_exe(PeBuilder& exe) {
    // The slot code 1 of the statistics area's topics (its saved flag is set), level 0.
    std::vector<std::uint8_t> entry(12, 0);
    const auto put32 = [&entry](std::size_t at, std::uint32_t v) {
        for (std::size_t i = 0; i < 4; ++i) entry[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    put32(0, std::uint32_t{1} << 16);
    put32(4, kDemoRecordsTopicText);
    put32(8, 2 | (kStatisticsCountryRecordsKind << 16));  // no selector
    exe.poke_bytes(static_cast<std::uint32_t>(kDemoStatisticsTopicTable + 960 * kStatisticsCountryCategory +
                                              12 * kDemoRecordsTopicRow),
                   entry);
}

void statistics_country_files(GameInstallationPlan& plan) {
    plan.files.push_back({"alltimes.saq", statistics_country_records(31)});
}

void statistics_country_world(WorldBuilder& world) {
    const auto records = statistics_country_records(9);
    for (std::size_t i = 0; i < records.size(); ++i) put_u8(world.globals, 404 + i, records[i]);
}

void statistics_country_save(SaveBuilder&) {}

}  // namespace qz::testkit::installation
