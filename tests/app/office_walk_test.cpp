// A walk through everything the office offers a newcomer in the demo installation: from the
// saved game's office, every usable button of the navigation bar, every office action and every
// entry of the game menu, and then every usable button of each dialog that these open, one at a
// time, each time finding the way back to the office. The program's own host, screens and game
// cycle run it (what `--script` plays); the lists of what to press come from the dialogs as the
// screens show them, so a control a later change adds is walked too. Along the way no dialog may
// be missing from the dialog file, and the office turn must stay the one the walk began in.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/targets.hpp"
#include "support/game_installation.hpp"
#include "support/log_lines.hpp"

#include "script_host.hpp"

namespace brenlow_3_1 {
namespace office_walk_test {

constexpr std::uint16_t kWalkOffice = 147;
constexpr std::uint16_t kWalkMenuOffice = 302;
constexpr std::uint16_t kWalkSecondOffice = 429;
constexpr std::uint64_t kWalkSquadView = 0;
constexpr std::uint16_t kWalkBar = 9930;
constexpr std::uint16_t kWalkActions = 5266;
constexpr std::uint16_t kWalkGameMenu = 4035;
constexpr std::uint64_t kWalkMenuButton = 17;
constexpr std::uint64_t kWalkContinueButton = 18;
constexpr std::uint16_t kWalkQuestion = 384;
constexpr std::uint16_t kWalkYes = 4741;
// The game menu's entries that ask whether to leave the running game (back to the start menu,
// end of the game, end of the career): their question's "Ja" leaves it, which is what it is for.
constexpr std::array<std::uint64_t, 3> kWalkLeavingEntries = {3, 4, 5};
constexpr std::string_view kWalkMissing = "is not in the game's dialog file";

// One way from the office into a dialog: a bar button, an office action, or an entry of the game
// menu (reached through the bar's menu button).
struct WalkStep {
    enum Kind { Bar, Action, Menu } kind;
    std::uint64_t item;
    std::string name() const {
        return fmt::format("{} {}", kind == Bar ? "bar button" : kind == Action ? "office action" : "game menu entry", item);
    }
};

struct OfficeWalk : ScriptHost {
    qz::testkit::LogLines host_lines{"qz_screens::host"};
    qz::testkit::LogLines hub_lines{"qz_screens::screens::hub"};
    std::uint64_t day = 0;

    qz::ScreenHost& host() { return runner->host(); }
    const qz::View& top() { return host().top_view(); }
    const qz::DialogTemplate& top_template() { return *game->dialog(top().dialog); }
    std::uint64_t game_day() {
        auto guard = host().lock_state();
        return guard->game ? guard->game->day : ~std::uint64_t{0};
    }

    // Serves the game cycle until a screen is open for the user; false when the cycle is gone.
    bool settle() {
        while (host().stack().empty() || host().waiting()) {
            if (host().receive(*game) == qz::DialogAction::Gone) return false;
        }
        return true;
    }
    bool send(const qz::UiEvent& event) {
        if (host().event(*game, event, false) == qz::DialogAction::Gone) return false;
        return settle();
    }

    // The usable targets of the top dialog whose key `pick` accepts, in the dialog's order.
    template <class Pick> std::vector<qz::TargetKey> usable(Pick pick) {
        std::vector<qz::TargetKey> keys;
        const qz::View& view = top();
        for (const auto& target : view.targets(top_template(), qz::classic_geometry())) {
            if (std::find(view.disabled.begin(), view.disabled.end(), target.key) != view.disabled.end()) continue;
            const std::size_t control = qz::events::control(target.key);
            if (control < view.states.size() && view.states[control].hidden) continue;
            if (pick(target.key) && std::find(keys.begin(), keys.end(), target.key) == keys.end()) keys.push_back(target.key);
        }
        return keys;
    }
    // The usable items of option group or bar `id` of the top dialog.
    std::vector<std::uint64_t> items_of(std::uint16_t id) {
        const auto at = qz::screen::control_index(top_template(), id);
        std::vector<std::uint64_t> items;
        if (!at) return items;
        for (const auto& key : usable([&](const qz::TargetKey& k) {
                 const auto* item = std::get_if<qz::ev::Item>(&k);
                 return item != nullptr && item->control == *at;
             })) {
            items.push_back(std::get<qz::ev::Item>(key).item);
        }
        return items;
    }
    // The usable buttons of the top dialog.
    std::vector<std::size_t> buttons() {
        const qz::DialogTemplate& d = top_template();
        std::vector<std::size_t> out;
        for (const auto& key : usable([&](const qz::TargetKey& k) {
                 const auto* click = std::get_if<qz::ev::Click>(&k);
                 if (click == nullptr || click->control >= d.controls.size()) return false;
                 const auto& kind = d.controls[click->control].kind;
                 return kind.get<qz::rch::ControlKind::Button>() || kind.get<qz::rch::ControlKind::PressButton>() ||
                        kind.get<qz::rch::ControlKind::StateButton>();
             })) {
            out.push_back(std::get<qz::ev::Click>(key).control);
        }
        return out;
    }

    std::optional<std::size_t> index(std::uint16_t id) { return qz::screen::control_index(top_template(), id); }
    // The button of the top dialog that closes it: Cancel first, else OK, each known by its id
    // before its picture (a button may show the cancel picture and do something else).
    std::optional<std::size_t> closing_button() {
        const qz::DialogTemplate& d = top_template();
        const auto picture_of = [&](std::size_t k) -> std::uint16_t {
            if (const auto* b = d.controls[k].kind.get<qz::rch::ControlKind::Button>()) return b->picture;
            return 0;
        };
        for (const std::uint16_t id : {2, 1}) {
            for (std::size_t k = 0; k < d.controls.size(); ++k) {
                if (d.controls[k].id == id) return k;
            }
        }
        for (const std::uint16_t picture : {1260, 1272}) {
            for (std::size_t k = 0; k < d.controls.size(); ++k) {
                if (picture_of(k) == picture) return k;
            }
        }
        const auto all = buttons();
        return all.empty() ? std::nullopt : std::optional(all.front());
    }

    // Back to the office as a player finds it: a dialog over another one is closed, an office
    // dialog of its own goes back by the bar's first button. False when the way is not found.
    bool back_to_office(std::string& trail) {
        for (int step = 0; step < 40; ++step) {
            if (!settle()) return false;
            if (host().stack().size() == 1 && top().dialog == kWalkOffice) return true;
            trail += fmt::format(" > {}", top().dialog);
            // The office's second variant goes back to the first by the action that left it.
            if (host().stack().size() == 1 && top().dialog == kWalkSecondOffice) {
                if (!send(qz::ev::Item{*index(kWalkActions), kWalkSquadView})) return false;
                continue;
            }
            if (host().stack().size() == 1 && index(kWalkBar)) {
                if (!send(qz::ev::Item{*index(kWalkBar), 0})) return false;
                continue;
            }
            const auto close = closing_button();
            if (!close) return false;
            if (!send(qz::ev::Click{*close})) return false;
        }
        return false;
    }

    // Takes `step` from the office; the dialog it leads to, or none when nothing opened.
    std::optional<std::uint16_t> take(const WalkStep& step) {
        if (step.kind == WalkStep::Bar) {
            if (!send(qz::ev::Item{*index(kWalkBar), step.item})) return std::nullopt;
        } else if (step.kind == WalkStep::Action) {
            if (!send(qz::ev::Item{*index(kWalkActions), step.item})) return std::nullopt;
        } else {
            if (!send(qz::ev::Item{*index(kWalkBar), kWalkMenuButton})) return std::nullopt;
            if (top().dialog != kWalkMenuOffice || !index(kWalkGameMenu)) return std::nullopt;
            if (!send(qz::ev::Item{*index(kWalkGameMenu), step.item})) return std::nullopt;
        }
        return top().dialog;
    }

    // The office is on screen, alone, in the turn the walk began in.
    void expect_office_kept(const std::string& where) {
        EXPECT_EQ(host().stack().size(), 1u) << where;
        EXPECT_EQ(top().dialog, kWalkOffice) << where;
        EXPECT_EQ(game_day(), day) << where << ": the office turn was lost";
    }
};

TEST(OfficeWalk, EveryButtonTheOfficeReachesIsThereAndLeadsBackToTheOffice) {
    OfficeWalk walk;
    ASSERT_TRUE(walk.runner);
    ASSERT_EQ(walk.play(fmt::format("seed 7\nuntil dialog 9\nnow choose {} 1; ok\nuntil dialog 424\nnow row 5144 0; ok\n"
                                    "until dialog 147\n",
                                    qz::testkit::kStartMenuChoices)),
              "");
    ASSERT_TRUE(walk.settle());
    walk.day = walk.game_day();
    walk.expect_office_kept("at the start");

    std::vector<WalkStep> steps;
    // Not the continue button: it ends the office turn (the week goes on), which is what it is for.
    for (const std::uint64_t b : walk.items_of(kWalkBar)) {
        if (b != kWalkContinueButton) steps.push_back({WalkStep::Bar, b});
    }
    for (const std::uint64_t a : walk.items_of(kWalkActions)) steps.push_back({WalkStep::Action, a});
    {
        std::string trail;
        ASSERT_TRUE(walk.take({WalkStep::Bar, kWalkMenuButton}));
        ASSERT_EQ(walk.top().dialog, kWalkMenuOffice);
        for (const std::uint64_t e : walk.items_of(kWalkGameMenu)) steps.push_back({WalkStep::Menu, e});
        ASSERT_TRUE(walk.back_to_office(trail)) << trail;
    }
    for (const WalkStep::Kind kind : {WalkStep::Bar, WalkStep::Action, WalkStep::Menu}) {
        EXPECT_TRUE(std::any_of(steps.begin(), steps.end(), [kind](const WalkStep& s) { return s.kind == kind; }));
    }

    for (const WalkStep& step : steps) {
        SCOPED_TRACE(step.name());
        const std::optional<std::uint16_t> opened = walk.take(step);
        ASSERT_TRUE(opened.has_value()) << "the game cycle ended";
        std::string trail;
        const bool leaves = step.kind == WalkStep::Menu &&
                            std::find(kWalkLeavingEntries.begin(), kWalkLeavingEntries.end(), step.item) != kWalkLeavingEntries.end();
        const std::vector<std::size_t> buttons = walk.buttons();
        const std::uint16_t dialog = *opened;
        ASSERT_TRUE(walk.back_to_office(trail)) << dialog << trail;
        walk.expect_office_kept(fmt::format("back from {}{}", dialog, trail));

        for (const std::size_t button : buttons) {
            const std::optional<std::uint16_t> again = walk.take(step);
            ASSERT_EQ(again, std::optional(dialog));
            const auto& control = walk.top_template().controls[button];
            // The question of the menu's ways out is answered with "Ja" only by a player who
            // means to leave the game.
            if (leaves && dialog == kWalkQuestion && control.id == kWalkYes) {
                ASSERT_TRUE(walk.back_to_office(trail));
                continue;
            }
            trail = fmt::format("{} button {}", dialog, button);
            ASSERT_TRUE(walk.send(qz::ev::Click{button})) << trail;
            ASSERT_TRUE(walk.back_to_office(trail)) << trail;
            walk.expect_office_kept(trail);
        }
    }
    EXPECT_EQ(walk.host_lines.count(kWalkMissing) + walk.hub_lines.count(kWalkMissing), 0u)
        << fmt::format("{}", fmt::join(walk.host_lines.lines(), "\n"));
    EXPECT_EQ(walk.game_day(), walk.day);
}

}  // namespace office_walk_test
}  // namespace brenlow_3_1
