// The demo installation is put together from the parts of many screen areas
// (support/installation/areas.cpp). Two areas that take the same dialog number, text number,
// graphic number, archive name or file path would not fail to build: one part would silently
// hide the other. This test names every such clash.
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "support/game_installation.hpp"

namespace qz {
namespace demo_installation_test {

// The keys that occur more than once, each with its count.
std::vector<std::string> demo_clashes(const std::vector<std::string>& keys) {
    std::map<std::string, int> counts;
    for (const std::string& key : keys) ++counts[key];
    std::vector<std::string> clashes;
    for (const auto& [key, count] : counts) {
        if (count > 1) clashes.push_back(fmt::format("{} ({} times)", key, count));
    }
    return clashes;
}

template <class T, class Key> std::vector<std::string> demo_keys(const std::vector<T>& items, Key key) {
    std::vector<std::string> keys;
    for (const T& item : items) keys.push_back(fmt::format("{}", key(item)));
    return keys;
}

TEST(DemoInstallation, NoTwoPartsShareANumberOrName) {
    const testkit::GameInstallationPlan plan = testkit::demo_game();
    const auto number = [](const auto& item) { return item.number; };
    const auto name = [](const auto& item) { return item.name; };
    const auto path = [](const auto& file) { return file.first; };
    const std::vector<std::pair<const char*, std::vector<std::string>>> kinds = {
        {"dialog", demo_keys(plan.dialogs, number)},
        {"text of the text list", demo_keys(plan.texts, number)},
        {"text of the dialog file", demo_keys(plan.string_table, number)},
        {"graphic", demo_keys(plan.graphics, number)},
        {"entry of grafik.cpr", demo_keys(plan.main_archive, name)},
        {"entry of grafik1.cpr", demo_keys(plan.second_archive, name)},
        {"entry of flaggen.cpr", demo_keys(plan.flags_archive, name)},
        {"entry of music.cpr", demo_keys(plan.music_archive, name)},
        {"file", demo_keys(plan.files, path)},
    };
    for (const auto& [kind, keys] : kinds) {
        EXPECT_EQ(demo_clashes(keys), std::vector<std::string>{}) << "more than one " << kind;
    }
}

}  // namespace demo_installation_test
}  // namespace qz
