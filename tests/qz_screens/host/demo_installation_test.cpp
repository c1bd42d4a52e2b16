// The demo installation is put together from the parts of many screen areas
// (support/installation/areas.cpp). Two areas that take the same dialog number, text number,
// graphic number, archive name or file path would not fail to build: one part would silently
// hide the other. This test names every such clash. The installation's writer refuses a saved
// game that the program could not load and save again.
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "qz_files/qtx.hpp"
#include "support/game_installation.hpp"
#include "support/save_builder.hpp"
#include "support/scratch.hpp"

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

// A save of the layout with every block absent: the file reader takes it, but no game can be made
// of it (the start menu's load would refuse it), so the installation is not written with it.
TEST(GameInstallationWriter, RefusesASavedGameTheProgramCannotLoad) {
    const std::vector<std::uint8_t> empty = testkit::SaveBuilder().bytes();
    ASSERT_TRUE(QtxSave::parse(empty));
    testkit::GameInstallationPlan plan = testkit::small_game();
    plan.files.push_back({"saves/Leer.qtx", empty});
    testkit::ScratchDir scratch;
    EXPECT_THROW(testkit::write_game_installation(scratch.path() / "game", plan), std::invalid_argument);
    // The installation's own saved game passes.
    EXPECT_NO_THROW(testkit::write_game_installation(scratch.path() / "demo", testkit::demo_game()));
}

}  // namespace demo_installation_test
}  // namespace qz
