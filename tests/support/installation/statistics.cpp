#include "support/installation/statistics.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/readable_look.hpp"
#include "support/world_builder.hpp"

namespace qz::testkit::installation {
namespace {

// The slot code of the demo's topics: a condition the saved game marks as having data.
constexpr std::uint16_t kStatisticsDemoSlot = 1;

struct StatisticsDemoTopic {
    std::size_t category;
    std::uint16_t caption;        // a text of the text list
    std::uint16_t selector_kind;  // 4: the leagues, 2: no selector
    std::uint16_t page_kind;
};

constexpr std::array<StatisticsDemoTopic, 5> kStatisticsDemoTopics = {{
    {0, kDemoStatisticsTopicTexts + 0, 4, 0},
    {0, kDemoStatisticsTopicTexts + 1, 4, 1},
    {0, kDemoStatisticsTopicTexts + 2, 4, 8},
    {4, kDemoStatisticsTopicTexts + 3, 2, 45},
    {4, kDemoStatisticsTopicTexts + 4, 2, 46},
}};

// Dialog 18 as the game's resources hold it: the patch takes out OK and the list 1285 and puts
// the table, the caption line and the navigation bar in their place.
RchDialog statistics_dialog() {
    RchDialog d = sample_dialog(kDemoStatisticsDialog, "Statistik");
    d.controls = {
        rch_item(5, 10, 40, 145, 16, "", combo_tail({}, 160, 0), kDemoStatisticsCategories),
        rch_item(4, 10, 64, 145, 356, "", list_tail({{0, 255, 0}}, {}, 14, 0), kDemoStatisticsTopics),
        // The view's selector and name under the table: the caption line takes the top.
        rch_item(8, 162, 424, 200, 20, "", slider_tail(0, 0), 6319),
        rch_item(1, 370, 426, 260, 16, "", text_tail({0, 0, 0}, 0), 4780),
        rch_item(9, 162, 34, 477, 18, "", tab_text_tail({{0, 255, 0}, {240, 255, 0}}, 0), 1292),
        rch_item(4, 162, 54, 477, 366, "", list_tail({{0, 255, 0}, {240, 255, 0}}, {}, 14, 0), 1285),
        rch_item(2, 560, 440, 60, 24, "OK", button_tail(1272, 1273, false), 1),
    };
    return d;
}

}  // namespace

void statistics_dialogs(GameInstallationPlan& plan) {
    plan.dialogs.push_back(statistics_dialog());
    // The category names (0..6, then 7), the caption of the dialog, the topics' captions.
    const std::array<const char*, 7> categories = {"Liga", "Spieler", "Pokal", "Spieltag", "Historie", "Verein",
                                                   "Rekorde"};
    for (std::uint16_t k = 0; k < categories.size(); ++k) {
        plan.texts.push_back({static_cast<std::uint16_t>(2000 + k), categories[k]});
    }
    plan.texts.push_back({4718, file_text("Länder")});
    plan.texts.push_back({2859, "Statistik von"});
    const std::array<const char*, kStatisticsDemoTopics.size()> captions = {"Tabelle", "Heimtabelle", "Torjäger",
                                                                            "Meister", "Pokalsieger"};
    for (std::size_t k = 0; k < captions.size(); ++k) {
        plan.texts.push_back({kStatisticsDemoTopics[k].caption, file_text(captions[k])});
    }
}

void statistics_exe(PeBuilder& exe) {
    // The whole table, so that no category keeps bytes of the executable's filler: a zero caption
    // word ends a category.
    std::vector<std::uint8_t> table(8 * 80 * 12, 0);
    std::array<std::size_t, 8> used{};
    const auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) table[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    for (const StatisticsDemoTopic& t : kStatisticsDemoTopics) {
        const std::size_t at = 960 * t.category + 12 * used[t.category]++;
        put32(at, std::uint32_t{kStatisticsDemoSlot} << 16);  // min_level 0
        put32(at + 4, t.caption);
        put32(at + 8, t.selector_kind | (std::uint32_t{t.page_kind} << 16));
    }
    exe.poke_bytes(kDemoStatisticsTopicTable, table);
}

void statistics_files(GameInstallationPlan&) {}

void statistics_world(WorldBuilder& world) {
    // The flag of the topics' slot code: the saved game has data for them.
    put_u16(world.globals, 5278 + 2 * kStatisticsDemoSlot, 1);
}

void statistics_save(SaveBuilder&) {}

}  // namespace qz::testkit::installation
