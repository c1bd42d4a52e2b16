#include "support/installation/statistics_history.hpp"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "qz_core/statistics/store.hpp"
#include "qz_files/le.hpp"
#include "support/installation/statistics.hpp"
#include "support/readable_look.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz::testkit::installation {
namespace {

// The statistics area's slot code: the saved game marks it as having data.
constexpr std::uint16_t kStatisticsHistorySlot = 1;
// The history category and the place of its first free topic (the statistics area uses two).
constexpr std::size_t kStatisticsHistoryCategory = 4;
constexpr std::size_t kStatisticsHistoryFirstTopic = kDemoHistoryFirstTopicRow;

struct StatisticsHistoryTopic {
    std::uint16_t caption;
    std::uint16_t selector_kind;  // 4: the leagues, 2: no selector
    std::uint16_t page_kind;
    const char* text;
};

constexpr std::array<StatisticsHistoryTopic, kDemoHistoryTopicCount> kStatisticsHistoryTopics = {{
    {kDemoHistoryTopicTexts + 0, 4, 0, "Letzte Saison"},
    {kDemoHistoryTopicTexts + 1, 2, 23, "Länderwertung"},
}};

// The top league's last season: four clubs, every pair played home and away; club 2 wins every
// match, club 0 every other one at home, and the rest are draws. Club 2 first (marker 1), the
// last club relegated (marker 4).
std::vector<std::uint8_t> statistics_history_season() {
    HistorySeason h;
    h.country = static_cast<std::int16_t>(kSavedNation);
    h.teams = 4;
    h.clubs = {0, 1, 2, 3};
    h.flags = {0, 0, 0, 0};
    h.markers = {1, 0, 0, 4};
    auto e = h.bytes();
    for (std::size_t j = 0; j < 4; ++j) {
        for (std::size_t k = 0; k < 4; ++k) {
            if (j == k) continue;
            if (j == kDemoHistoryChampion) {
                HistorySeason::put_result(e, j, k, 3, 0);
            } else if (k == kDemoHistoryChampion) {
                HistorySeason::put_result(e, j, k, 0, 1);
            } else {
                HistorySeason::put_result(e, j, k, j == 0 ? 2 : 1, 1);
            }
        }
    }
    return e;
}

// Club counters of the top league's slot: three clubs with their two groups of six.
std::vector<std::uint8_t> statistics_history_counters() {
    std::vector<std::uint8_t> b(384);
    const std::array<std::array<std::uint8_t, 12>, 3> counters = {{
        {1, 2, 3, 0, 1, 0, 4, 4, 0, 0, 1, 0},
        {5, 4, 3, 2, 1, 0, 0, 1, 0, 1, 0, 1},
        {0, 0, 1, 2, 0, 1, 2, 2, 2, 2, 2, 2},
    }};
    for (std::size_t i = 0; i < counters.size(); ++i) {
        le::put_u16(&b[16 * i], kSavedNation);
        le::put_u16(&b[16 * i + 2], static_cast<std::uint16_t>(i + 1));
        std::memcpy(&b[16 * i + 4], counters[i].data(), counters[i].size());
    }
    return b;
}

// The first named list of the slot: two entries naming the first two names of the names list.
std::vector<std::uint8_t> statistics_history_names() {
    std::vector<std::uint8_t> b(260);
    for (std::size_t i = 0; i < 2; ++i) {
        le::put_u16(&b[12 * i], 1);
        le::put_u16(&b[12 * i + 4], static_cast<std::uint16_t>(1 + i));
        le::put_u16(&b[12 * i + 6], static_cast<std::uint16_t>(14 - 5 * i));
        b[12 * i + 8] = static_cast<std::uint8_t>(kSavedNation);
        le::put_u16(&b[12 * i + 10], static_cast<std::uint16_t>(2 * i));
    }
    return b;
}

std::vector<std::uint8_t>& statistics_history_block(WorldBuilder& world, const std::string& name, std::size_t size) {
    for (auto& [block_name, bytes] : world.blocks) {
        if (block_name == name) {
            if (bytes.size() < size) bytes.resize(size);
            return bytes;
        }
    }
    world.blocks.emplace_back(name, std::vector<std::uint8_t>(size));
    return world.blocks.back().second;
}

}  // namespace

void statistics_history_dialogs(GameInstallationPlan& plan) {
    plan.texts.push_back({3014, file_text(kDemoHistoryHeading)});
    // The heading's cells up to the season labels, which the page appends (backslash-t marks a
    // column, as in the classic texts).
    plan.texts.push_back({3017, file_text("\\tLand\\tGesamt\\t")});
    for (const StatisticsHistoryTopic& t : kStatisticsHistoryTopics) plan.texts.push_back({t.caption, file_text(t.text)});
}

void statistics_history_exe(PeBuilder& exe) {
    for (std::size_t n = 0; n < kStatisticsHistoryTopics.size(); ++n) {
        const StatisticsHistoryTopic& t = kStatisticsHistoryTopics[n];
        std::array<std::uint8_t, 12> entry{};
        le::put_u32(&entry[0], std::uint32_t{kStatisticsHistorySlot} << 16);  // min_level 0
        le::put_u32(&entry[4], t.caption);
        le::put_u32(&entry[8], t.selector_kind | (std::uint32_t{t.page_kind} << 16));
        const std::size_t at = 960 * kStatisticsHistoryCategory + 12 * (kStatisticsHistoryFirstTopic + n);
        exe.poke_bytes(kDemoStatisticsTopicTable + static_cast<std::uint32_t>(at), entry);
    }
}

void statistics_history_files(GameInstallationPlan&) {}

void statistics_history_world(WorldBuilder& world) {
    // Slot 0 (the main country's top league), its newest kept season.
    const auto season = statistics_history_season();
    auto& history = statistics_history_block(world, single_block_name(statistics::kHistoryAddress), 250628);
    std::copy(season.begin(), season.end(),
              history.begin() + static_cast<std::ptrdiff_t>(history_season_offset(0, 9)));
    world.blocks.emplace_back(group_block_name(0xaed340, 0), statistics_history_counters());
    world.blocks.emplace_back(group_block_name(0xaee380, 0), statistics_history_names());
    // Two coefficient rows: the saved nation and one more, with their five seasons and the
    // running one (the total is the sum of the five).
    const std::array<std::array<float, 6>, 2> values = {{{2.5f, 3.0f, 1.5f, 4.0f, 1.5f, 0.75f}, {1.0f, 1.0f, 2.0f, 0.5f, 0.25f, 2.0f}}};
    for (std::size_t r = 0; r < values.size(); ++r) {
        const std::size_t at = 1568 + 36 * r;
        put_u16(world.globals, at, static_cast<std::uint16_t>(kSavedNation + r));
        float total = 0.0f;
        for (std::size_t s = 0; s < 5; ++s) {
            total += values[r][s];
            std::memcpy(world.globals.bytes.data() + at + 12 + 4 * s, &values[r][s], 4);
        }
        std::memcpy(world.globals.bytes.data() + at + 4, &total, 4);
        std::memcpy(world.globals.bytes.data() + at + 32, &values[r][5], 4);
    }
}

void statistics_history_save(SaveBuilder&) {}

}  // namespace qz::testkit::installation
