// The demo installation is put together from the parts of many screen areas
// (support/installation/areas.cpp). Two areas that take the same dialog number, text number,
// graphic number, archive name or file path would not fail to build: one part would silently
// hide the other. This test names every such clash. The installation's writer refuses a saved
// game that the program could not load and save again.
#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "qz_files/qtx.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/host.hpp"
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

// The demo's executable as the program reads it.
std::optional<Game> demo_loaded(const testkit::ScratchDir& scratch) {
    testkit::write_game_installation(scratch.path(), testkit::demo_game());
    auto game = Game::load(scratch.path());
    if (!game) {
        ADD_FAILURE() << game.error().message;
        return std::nullopt;
    }
    return std::move(*game);
}

// What a free agent signs for at the season change is the salary he expects: in the demo it
// grows with his strength, stays above the least salary (5,000) that any player gets and below
// about 2 million a year, for a keeper and a forward, young and old, without and with every ability and trait.
TEST(DemoInstallation, ExpectedSalariesGrowWithStrengthAndStayPlausible) {
    const testkit::ScratchDir scratch;
    const std::optional<Game> game = demo_loaded(scratch);
    ASSERT_TRUE(game && game->base());
    const ContractRules& contract = game->base()->rules.contract;
    struct Kind {
        std::uint8_t position;
        std::int32_t age;
        std::uint16_t abilities;
        std::uint32_t traits;
    };
    for (const Kind kind : {Kind{1, 27, 0, 0}, Kind{10, 20, 0, 0}, Kind{6, 33, 0xFFFF, 0xFFFFFFFF},
                            Kind{1, 24, 0xFFFF, 0xFFFFFFFF}}) {
        std::int32_t last = 0;
        for (std::uint8_t strength = 0; strength <= 15; ++strength) {
            PlayerValuation v;
            v.position = kind.position;
            v.age = kind.age;
            v.abilities = kind.abilities;
            v.traits = kind.traits;
            v.strength = strength;
            v.class_byte = 2;
            const std::int32_t salary = contract.expected_salary(v);
            EXPECT_GE(salary, last) << "position " << int{kind.position} << ", strength " << int{strength};
            EXPECT_GT(salary, 5'000) << "position " << int{kind.position} << ", strength " << int{strength};
            EXPECT_LE(salary, 2'500'000) << "position " << int{kind.position} << ", strength " << int{strength};
            last = salary;
        }
    }
}

// Every clickable button of every dialog can be seen: it shows a picture of the installation's
// own, or it is a text button with a caption. A picture button whose picture is 0 is drawn as
// nothing (the popularity page's only way out was one), and one whose picture the installation
// lacks is a bare frame a player cannot read (the player search's search button was one).
TEST(DemoInstallation, EveryButtonShowsAPictureOfTheInstallationOrItsText) {
    const testkit::ScratchDir scratch;
    const std::optional<Game> game = demo_loaded(scratch);
    ASSERT_TRUE(game);
    std::vector<std::string> unseen;
    for (const auto& [number, dialog] : game->dialogs()) {
        for (std::size_t k = 0; k < dialog.controls.size(); ++k) {
            const rch::DialogControl& control = dialog.controls[k];
            const std::string name = fmt::format("{}/{} (id {})", number, k, control.id ? int{*control.id} : -1);
            std::vector<std::uint16_t> pictures;
            if (const auto* b = control.kind.get<rch::ControlKind::Button>()) {
                if (b->picture == 0) unseen.push_back(name + ": no picture");
                pictures = {b->picture, b->hover_picture};
            } else if (const auto* b = control.kind.get<rch::ControlKind::PressButton>()) {
                // A text button draws its caption and shows its picture only while pressed.
                if (control.text.empty()) unseen.push_back(name + ": no caption");
                pictures = {b->picture, b->hover_picture};
            } else if (const auto* b = control.kind.get<rch::ControlKind::StateButton>()) {
                if (b->pictures.empty()) unseen.push_back(name + ": no picture");
                pictures = b->pictures;
            }
            for (const std::uint16_t picture : pictures) {
                if (picture != 0 && !game->graphic(picture)) unseen.push_back(fmt::format("{}: picture {} missing", name, picture));
            }
        }
    }
    EXPECT_TRUE(unseen.empty()) << fmt::format("{}", fmt::join(unseen, "\n"));
}

// Every dialog a screen serves is in the installation: a missing one leaves the button that
// leads to it doing nothing (or, for an office turn, asks the turn for a dialog it cannot show).
// Only the dialogs that no path from the office or the start menu reaches in this installation
// are left out, each for its reason.
TEST(DemoInstallation, HoldsEveryDialogTheOfficeOpens) {
    const std::map<std::uint16_t, const char*> unreached = {
        {1000, "the calendar's dialogs are put together from the frame 2 and the panel 460"},
        {1001, "the calendar's dialogs are put together from the frame 2 and the panel 460"},
        {1002, "the calendar's dialogs are put together from the frame 2 and the panel 460"},
        {1003, "the calendar's dialogs are put together from the frame 2 and the panel 460"},
        {1004, "the calendar's dialogs are put together from the frame 2 and the panel 460"},
        {304, "the new game's club choice: a step of the start menu's new game, which no office reaches"},
        {352, "the new game's nation choice: a step of the start menu's new game, which no office reaches"},
    };
    const testkit::GameInstallationPlan plan = testkit::demo_game();
    std::vector<std::uint16_t> missing;
    for (const std::uint16_t n : host::served_dialogs()) {
        if (unreached.contains(n)) continue;
        if (std::none_of(plan.dialogs.begin(), plan.dialogs.end(), [n](const auto& d) { return d.number == n; })) {
            missing.push_back(n);
        }
    }
    EXPECT_EQ(missing, std::vector<std::uint16_t>{});
    // A left-out dialog that the installation holds after all belongs back on the list.
    for (const auto& [left_out, reason] : unreached) {
        const std::uint16_t n = left_out;  // a lambda may not capture a structured binding in clang
        EXPECT_TRUE(std::none_of(plan.dialogs.begin(), plan.dialogs.end(), [n](const auto& d) { return d.number == n; }))
            << n << " is held although " << reason;
    }
}

// A tab-text heading splits its captions at the two characters backslash and t, as the classic
// dialogs and texts hold them; a real tab character would run the captions together. So no
// heading of the demo, nor a text that a screen puts into one, holds a real tab.
TEST(DemoInstallation, TabTextHeadingsHoldTheClassicSeparator) {
    const testkit::ScratchDir scratch;
    const std::optional<Game> game = demo_loaded(scratch);
    ASSERT_TRUE(game);
    std::vector<std::string> tabbed;
    for (const auto& [number, dialog] : game->dialogs()) {
        for (const auto& control : dialog.controls) {
            if (control.kind.get<rch::ControlKind::TabText>() && control.text.find('\t') != std::string::npos) {
                tabbed.push_back(fmt::format("dialog {}: {}", number, control.text));
            }
        }
    }
    // The second staff post's heading (contacts).
    if (game->text(3865).find('\t') != std::string::npos) tabbed.push_back("text 3865");
    EXPECT_EQ(tabbed, std::vector<std::string>{});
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
