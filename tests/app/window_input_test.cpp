// The window as a player uses it, under a display (Xvfb with software OpenGL on the test
// machines): SDL mouse and key events on the program's own screens over the demo installation's
// saved world. Drop-down lists (the statistics', the statement's and the transfer market's) are
// opened, chosen from with the mouse, a double click and the keys; Return leaves alone an OK that
// the dialog hides; a switched-off option and the topics of a finished talk do not react to the
// pointer, nor take the bullet from the arrow keys; a bar button whose dialog the dialog file
// lacks keeps the office open in both looks, as "Kaderansicht" does without the second office
// (which an office turn replaces by the first); the bar shows a face per button; Escape leaves
// the doping lab without dosing anyone; and missing pictures are warned about once, none in the
// office's dialogs. The host's game-cycle ends are the test's, so an
// answer that the cycle would take is seen at once.
#include <gtest/gtest.h>

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/dialog/state.hpp"
#include "app/look.hpp"
#include "app/remastered/widgets.hpp"
#include "app/run_script.hpp"
#include "app/screen.hpp"
#include "engine/ui/node.hpp"
#include "qz_core/cycle/run_game.hpp"
#include "qz_core/season/doping.hpp"
#include "qz_screens/host/registry.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/market/transfer_list.hpp"
#include "qz_screens/screens/statistics/screen.hpp"
#include "support/game_installation.hpp"
#include "support/installation/honours_pages.hpp"
#include "support/installation/market.hpp"
#include "support/installation/medical.hpp"
#include "support/installation/squad.hpp"
#include "support/installation/statistics.hpp"
#include "support/installation/training.hpp"
#include "support/installation/youth.hpp"
#include "support/log_lines.hpp"
#include "support/scratch.hpp"

#include "window_rig.hpp"

namespace brenlow_3_1 {
namespace window_input_test {

namespace demo = qz::testkit::installation;
using window_rig::push_key;
using window_rig::push_mouse;

constexpr std::uint16_t kStatementDialog = 417;
constexpr std::uint16_t kStatementPeriod = 2226;
constexpr std::uint16_t kMarketDialog = 287;
constexpr std::uint16_t kMarketLeagues = 3939;
constexpr std::uint16_t kSquadDialog = 216;
constexpr std::uint16_t kTalkDialog = 461;
constexpr std::uint16_t kTalkTopics = 5839;
constexpr std::uint16_t kHubDialog = 147;
constexpr std::uint16_t kBarId = 9930;
// Bar buttons and the dialogs they ask for, which the installation of these tests lacks.
constexpr std::pair<std::uint64_t, std::uint16_t> kMissingComparison{1, 78};
constexpr std::pair<std::uint64_t, std::uint16_t> kMissingPlanner{6, 348};
constexpr std::pair<std::uint64_t, std::uint16_t> kMissingWeekPlanner{7, 413};
constexpr std::uint16_t kMedicalDialog = 151;
constexpr std::uint16_t kDopingLab = 394;
constexpr std::uint16_t kLabCancel = 2;
constexpr std::uint16_t kExtensionsDialog = 92;
constexpr std::uint16_t kYouthOfferDialog = 325;
// A background graphic that no installation of these tests holds.
constexpr std::uint16_t kMissingBackground = 3999;
// The first switched-off action of the squad list ("Training").
constexpr std::size_t kSquadOffAction = 5;

// The demo installation without its intro.
qz::testkit::GameInstallationPlan demo_without_intro() {
    qz::testkit::GameInstallationPlan plan = qz::testkit::demo_game();
    std::erase_if(plan.files, [](const auto& file) { return file.first == "videos/Intro.sks"; });
    return plan;
}

// The demo installation without its intro and without the dialogs of three bar buttons.
qz::testkit::GameInstallationPlan input_plan() {
    qz::testkit::GameInstallationPlan plan = demo_without_intro();
    std::erase_if(plan.dialogs, [](const qz::testkit::RchDialog& d) {
        return d.number == kMissingComparison.second || d.number == kMissingPlanner.second ||
               d.number == kMissingWeekPlanner.second;
    });
    return plan;
}

// A 1600 × 900 window shows the 1920 × 1080 stage at 5/6.
constexpr float kInputStageScale = 1600.0f / 1920.0f;

struct InputWindow : window_rig::WindowGame {
    explicit InputWindow(const qz::testkit::GameInstallationPlan& plan = input_plan()) {
        qz::testkit::write_game_installation(game_dir, plan);
        opened = window_rig::open_window_app(app, game_dir);
        if (!opened) return;
        frames(1);
        window_rig::replace_host(app, qz::registry::screen_registry(), requests, answers);
        start_demo_game();
    }

    const qz::View& view() { return app.world().resource<qz::ScreenHost>()->top_view(); }
    const qz::DialogTemplate& dialog_template() { return *game().dialog(view().dialog); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            app.update(1.0 / 60.0);
            SDL_Delay(2);
        }
    }
    // Asks for `dialog` as the game cycle would and runs frames until it is shown.
    bool show(std::uint16_t dialog, qz::DialogArgs args = qz::args::Plain{}) {
        EXPECT_FALSE(requests.send(qz::CycleRequest{dialog, std::move(args)}));
        for (int i = 0; i < 600 && screen() != Screen::in_dialog(dialog); ++i) frames(1);
        frames(20);  // past the opening animation
        return screen() == Screen::in_dialog(dialog);
    }
    std::size_t index(std::uint16_t id) { return *qz::screen::control_index(dialog_template(), id); }
    template <typename T>
    const T& state(std::uint16_t id) {
        return *view().states.at(index(id)).template as<T>();
    }
    // The middle of the top view's target `key` in classic pixels.
    std::optional<std::pair<float, float>> target_middle(const qz::TargetKey& key) {
        for (const auto& t : view().targets(dialog_template(), qz::classic_geometry())) {
            if (t.key == key) return std::pair{(t.region[0] + t.region[2]) / 2, (t.region[1] + t.region[3]) / 2};
        }
        return std::nullopt;
    }
    // The hotspot node of `key` in the look `remastered`, in canvas pixels.
    const engine::ui::Node* hotspot_node(const qz::TargetKey& key, bool remastered) {
        for (const engine::Entity e : app.world().with<dialog::Hotspot>()) {
            const auto* hotspot = app.world().get<dialog::Hotspot>(e);
            const auto* look = app.world().get<dialog::ForLook>(e);
            const auto* node = app.world().get<engine::ui::Node>(e);
            if (hotspot->target.key == key && look != nullptr && look->remastered == remastered && node != nullptr) return node;
        }
        return nullptr;
    }
    // The middle of the hotspot node of `key` in the look `remastered`, in window pixels.
    std::optional<std::pair<float, float>> hotspot_middle(const qz::TargetKey& key, bool remastered) {
        const engine::ui::Node* node = hotspot_node(key, remastered);
        if (node == nullptr) return std::nullopt;
        return std::pair{kInputStageScale * (node->left.value + node->width.value / 2),
                         kInputStageScale * (node->top.value + node->height.value / 2)};
    }
    // F9 and the frames of the cross-fade: true when the remastered look is on.
    bool switch_to_remastered() {
        push_key(SDL_KEYDOWN, SDLK_F9, SDL_SCANCODE_F9);
        push_key(SDL_KEYUP, SDLK_F9, SDL_SCANCODE_F9);
        frames(40);
        return app.world().resource<look::Look>()->remastered;
    }
    // A left click at window pixel (x, y); `clicks` 2 is the second press of a double click.
    void click_window(float x, float y, int clicks = 1) {
        push_mouse(SDL_MOUSEMOTION, x, y);
        frames(2);
        push_mouse(SDL_MOUSEBUTTONDOWN, x, y, clicks);
        frames(1);
        push_mouse(SDL_MOUSEBUTTONUP, x, y, clicks);
        frames(2);
    }
    void click_classic(std::pair<float, float> at, int clicks = 1) {
        const auto [x, y] = window_rig::classic_window_point(at.first, at.second);
        click_window(x, y, clicks);
    }
    // Opens the drop-down of combo `id` by a click on its arrow.
    void open_combo(std::uint16_t id) {
        const auto arrow = target_middle(qz::ev::ComboToggle{index(id)});
        ASSERT_TRUE(arrow.has_value());
        click_classic(*arrow);
        ASSERT_TRUE(state<qz::widget::Combo>(id).open);
    }
    void press(SDL_Keycode sym, SDL_Scancode code) {
        push_key(SDL_KEYDOWN, sym, code);
        frames(1);
        push_key(SDL_KEYUP, sym, code);
        frames(2);
    }
    // Opens combo `id` and clicks its row `row`: the row's middle, none when it has no target.
    std::optional<std::pair<float, float>> click_combo_row(std::uint16_t id, std::size_t row) {
        open_combo(id);
        const auto at = target_middle(qz::ev::Row{index(id), row});
        if (at) click_classic(*at);
        return at;
    }
    // Opens combo `id`, moves its choice one item down, to `moved`, and presses Escape: the list
    // closes with the choice it had, `kept`.
    void escape_open_combo(std::uint16_t id, std::size_t moved, std::size_t kept) {
        open_combo(id);
        press(SDLK_DOWN, SDL_SCANCODE_DOWN);
        EXPECT_EQ(state<qz::widget::Combo>(id).selected, std::optional<std::size_t>(moved));
        press(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
        EXPECT_FALSE(state<qz::widget::Combo>(id).open);
        EXPECT_EQ(state<qz::widget::Combo>(id).selected, std::optional<std::size_t>(kept));
    }
    // Opens combo `id` and moves its choice down three items and up one.
    void step_open_combo(std::uint16_t id) {
        open_combo(id);
        press(SDLK_DOWN, SDL_SCANCODE_DOWN);
        press(SDLK_DOWN, SDL_SCANCODE_DOWN);
        press(SDLK_DOWN, SDL_SCANCODE_DOWN);
        press(SDLK_UP, SDL_SCANCODE_UP);
    }
    bool answered() { return answers.try_receive().value.has_value(); }
    // Nothing went to the game cycle and `dialog` is still the only screen. When something did,
    // the dialog is asked for again, so that what follows is judged on its own.
    void expect_still_on(std::uint16_t dialog) {
        const bool went = answered();
        EXPECT_FALSE(went);
        EXPECT_EQ(screen(), Screen::in_dialog(dialog));
        EXPECT_EQ(host().stack().size(), 1u);
        if (went) {
            EXPECT_TRUE(show(dialog));
        }
    }
};

#define INPUT_OPEN_OR_SKIP(w)                                   \
    if (!(w).opened) GTEST_SKIP() << "no window can open here"; \
    static_assert(true)

// The statistics dialog (18), whose category drop-down lies over the topic list, and the
// statement (417), opened from the bar: its OK is hidden, and its period is a drop-down too.
TEST(WindowInput, DropDownsChooseByMouseDoubleClickAndKeysAndReturnSparesAHiddenOk) {
    InputWindow w;
    INPUT_OPEN_OR_SKIP(w);
    ASSERT_TRUE(w.show(demo::kDemoStatisticsDialog));
    const std::uint16_t categories = demo::kDemoStatisticsCategories;
    const std::uint16_t topics = demo::kDemoStatisticsTopics;
    const auto statistics = [&]() -> const qz::screens::statistics::StatisticsState& {
        const auto& h = *w.app.world().resource<qz::ScreenHost>();
        return dynamic_cast<const qz::screens::statistics::StatisticsScreen&>(
                   *h.registry().at(h.stack().back().screen).screen)
            .state();
    };
    ASSERT_EQ(w.state<qz::widget::Combo>(categories).selected, std::optional<std::size_t>(0));
    const std::optional<std::size_t> first_topic = w.state<qz::widget::List>(topics).selected;

    {
        SCOPED_TRACE("a click on a row of the open list");
        ASSERT_TRUE(w.click_combo_row(categories, 2).has_value());
        const auto& combo = w.state<qz::widget::Combo>(categories);
        EXPECT_FALSE(combo.open);
        EXPECT_EQ(combo.selected, std::optional<std::size_t>(2));
        EXPECT_EQ(statistics().category, demo::kDemoTopicCategories[2]);
        // The topic list beneath took nothing: it shows the new category's first topic.
        EXPECT_EQ(w.state<qz::widget::List>(topics).selected, first_topic);
    }
    {
        SCOPED_TRACE("a double click on a row, over the topic list's second row");
        const auto row = w.click_combo_row(categories, 1);
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(w.state<qz::widget::Combo>(categories).selected, std::optional<std::size_t>(1));
        EXPECT_EQ(statistics().category, demo::kDemoTopicCategories[1]);
        // The second press would land on the new category's second topic.
        const auto behind = w.target_middle(qz::ev::Row{w.index(topics), 1});
        ASSERT_TRUE(behind.has_value());
        ASSERT_LT(std::abs(behind->second - row->second), 7.0f);
        w.click_classic(*row, 2);
        EXPECT_EQ(w.state<qz::widget::Combo>(categories).selected, std::optional<std::size_t>(1));
        EXPECT_EQ(w.state<qz::widget::List>(topics).selected, std::optional<std::size_t>(0));
        EXPECT_EQ(statistics().topic_row, 0u);
    }
    {
        SCOPED_TRACE("the arrow keys move the choice, Return takes it");
        w.step_open_combo(categories);
        EXPECT_EQ(w.state<qz::widget::Combo>(categories).selected, std::optional<std::size_t>(3));
        // Until Return the screen keeps its category.
        EXPECT_EQ(statistics().category, demo::kDemoTopicCategories[1]);
        w.press(SDLK_RETURN, SDL_SCANCODE_RETURN);
        const auto& combo = w.state<qz::widget::Combo>(categories);
        EXPECT_FALSE(combo.open);
        EXPECT_EQ(combo.selected, std::optional<std::size_t>(3));
        EXPECT_EQ(statistics().category, demo::kDemoTopicCategories[3]);
    }
    {
        SCOPED_TRACE("Escape closes the list and puts the choice back");
        w.escape_open_combo(categories, 4, 3);
        EXPECT_EQ(statistics().category, demo::kDemoTopicCategories[3]);
    }
    EXPECT_FALSE(w.answered());

    ASSERT_TRUE(w.show(kStatementDialog));
    {
        SCOPED_TRACE("Return on the statement without its OK");
        const auto ok = qz::screen::control_index(w.dialog_template(), 1);
        ASSERT_TRUE(ok.has_value());
        ASSERT_TRUE(w.view().states.at(*ok).hidden);
        w.press(SDLK_RETURN, SDL_SCANCODE_RETURN);
        w.expect_still_on(kStatementDialog);
    }
    {
        SCOPED_TRACE("the statement's period chosen with the mouse");
        ASSERT_EQ(w.state<qz::widget::Combo>(kStatementPeriod).selected, std::optional<std::size_t>(2));
        w.open_combo(kStatementPeriod);
        const auto row = w.target_middle(qz::ev::Row{w.index(kStatementPeriod), 0});
        ASSERT_TRUE(row.has_value());
        w.click_classic(*row);
        w.click_classic(*row, 2);
        EXPECT_EQ(w.state<qz::widget::Combo>(kStatementPeriod).selected, std::optional<std::size_t>(0));
        w.expect_still_on(kStatementDialog);
    }
}

// The transfer market's list (287): its league drop-down opens upwards over the listings, so a
// double click on a row of it lies over a listing, and the list's rows follow the choice.
TEST(WindowInput, TheMarketsLeagueDropDownChoosesByMouseDoubleClickAndKeys) {
    InputWindow w;
    INPUT_OPEN_OR_SKIP(w);
    ASSERT_TRUE(w.show(kMarketDialog));
    const auto market = [&]() -> const qz::screens::market::TransferListState& {
        const auto& h = *w.app.world().resource<qz::ScreenHost>();
        return dynamic_cast<const qz::screens::market::TransferListScreen&>(*h.registry().at(h.stack().back().screen).screen)
            .state();
    };
    const auto region_of = [&](std::size_t item) { return market().region_values.at(item); };
    const auto listings = [&] { return w.state<qz::widget::List>(demo::kDemoListingList).items.size(); };
    ASSERT_GE(market().region_values.size(), 5u);
    ASSERT_EQ(w.state<qz::widget::Combo>(kMarketLeagues).selected, std::optional<std::size_t>(0));
    const std::size_t all_listings = listings();
    ASSERT_GT(all_listings, 0u);

    {
        SCOPED_TRACE("a click on a row of the open list");
        ASSERT_TRUE(w.click_combo_row(kMarketLeagues, 1).has_value());
        const auto& combo = w.state<qz::widget::Combo>(kMarketLeagues);
        EXPECT_FALSE(combo.open);
        EXPECT_EQ(combo.selected, std::optional<std::size_t>(1));
        EXPECT_EQ(market().region, region_of(1));
        // The first level's listings only: the foreign club's listing is gone.
        EXPECT_LT(listings(), all_listings);
    }
    {
        SCOPED_TRACE("a double click on a row that lies over a listing");
        const auto row = w.click_combo_row(kMarketLeagues, 0);
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(w.state<qz::widget::Combo>(kMarketLeagues).selected, std::optional<std::size_t>(0));
        EXPECT_EQ(market().region, region_of(0));
        EXPECT_EQ(listings(), all_listings);
        // The second press would land on a listing, whose click opens a bid or the player.
        const auto& list_rect = w.dialog_template().controls.at(w.index(demo::kDemoListingList)).rect;
        ASSERT_GT(row->second, list_rect.top);
        ASSERT_LT(row->second, list_rect.bottom);
        w.click_classic(*row, 2);
        EXPECT_EQ(w.state<qz::widget::Combo>(kMarketLeagues).selected, std::optional<std::size_t>(0));
        EXPECT_FALSE(w.state<qz::widget::List>(demo::kDemoListingList).selected.has_value());
        w.expect_still_on(kMarketDialog);
    }
    {
        SCOPED_TRACE("the arrow keys move the choice, Return takes it");
        w.step_open_combo(kMarketLeagues);
        EXPECT_EQ(w.state<qz::widget::Combo>(kMarketLeagues).selected, std::optional<std::size_t>(2));
        // Until Return the list keeps its league.
        EXPECT_EQ(market().region, region_of(0));
        w.press(SDLK_RETURN, SDL_SCANCODE_RETURN);
        const auto& combo = w.state<qz::widget::Combo>(kMarketLeagues);
        EXPECT_FALSE(combo.open);
        EXPECT_EQ(combo.selected, std::optional<std::size_t>(2));
        EXPECT_EQ(market().region, region_of(2));
    }
    {
        SCOPED_TRACE("Escape closes the list and puts the choice back");
        w.escape_open_combo(kMarketLeagues, 3, 2);
        EXPECT_EQ(market().region, region_of(2));
    }
    w.expect_still_on(kMarketDialog);
}

// The squad list (216) with its crossed-out actions, and a talk (461) once its answer is shown.
TEST(WindowInput, SwitchedOffOptionsAndFinishedTalkTopicsDoNotReactToThePointer) {
    InputWindow w;
    INPUT_OPEN_OR_SKIP(w);
    ASSERT_TRUE(w.show(kSquadDialog));
    {
        SCOPED_TRACE("the crossed-out action of the squad list");
        const std::size_t actions = w.index(demo::kDemoSquadActions);
        const qz::TargetKey off = qz::ev::Item{actions, kSquadOffAction};
        ASSERT_NE(std::find(w.view().disabled.begin(), w.view().disabled.end(), off), w.view().disabled.end());
        const auto middle = w.target_middle(off);
        ASSERT_TRUE(middle.has_value());
        const std::int64_t before = w.state<qz::widget::Options>(demo::kDemoSquadActions).selected;
        w.click_classic(*middle);
        EXPECT_EQ(w.state<qz::widget::Options>(demo::kDemoSquadActions).selected, before);
        EXPECT_NE(w.view().hovered, std::optional<qz::TargetKey>(off));
        // An action beside it still takes the bullet.
        const auto open = w.target_middle(qz::ev::Item{actions, 0});
        ASSERT_TRUE(open.has_value());
        w.click_classic(*open);
        EXPECT_EQ(w.state<qz::widget::Options>(demo::kDemoSquadActions).selected, 0);
    }

    ASSERT_TRUE(w.show(kTalkDialog, qz::args::Number{demo::kDemoTalkPlayer}));
    {
        SCOPED_TRACE("the topics of a finished talk");
        const std::size_t topics = w.index(kTalkTopics);
        const auto first = w.target_middle(qz::ev::Item{topics, 0});
        const auto second = w.target_middle(qz::ev::Item{topics, 1});
        ASSERT_TRUE(first.has_value() && second.has_value());
        w.click_classic(*first);
        ASSERT_TRUE(w.state<qz::widget::Options>(kTalkTopics).disabled.at(1)) << "the talk gave its answer";
        const auto [x, y] = window_rig::classic_window_point(second->first, second->second);
        push_mouse(SDL_MOUSEMOTION, x, y);
        w.frames(3);
        EXPECT_FALSE(w.view().hovered.has_value());
    }
    EXPECT_FALSE(w.answered());
}

// The arrow keys step an option group past what a click could not choose: the squad list's
// crossed-out actions (216) and the topics a talk has used up (461).
TEST(WindowInput, ArrowKeysNeverPutTheBulletOnACrossedOutOrDisabledItem) {
    InputWindow w;
    INPUT_OPEN_OR_SKIP(w);
    // Down through every item and back up: each step lands on an item that takes clicks.
    const auto walk = [&](std::uint16_t id, const std::function<bool(std::size_t)>& refused) {
        const std::size_t count = w.state<qz::widget::Options>(id).texts.size();
        std::size_t refusals = 0;
        for (std::size_t k = 0; k < count; ++k) refusals += refused(k) ? 1 : 0;
        ASSERT_GT(refusals, 0u) << "the group has an item that refuses clicks";
        // With nothing left to take, the keys leave the choice where it is.
        const std::int64_t before = w.state<qz::widget::Options>(id).selected;
        for (const auto& [sym, code] : {std::pair{SDLK_DOWN, SDL_SCANCODE_DOWN}, std::pair{SDLK_UP, SDL_SCANCODE_UP}}) {
            for (std::size_t k = 0; k < count; ++k) {
                w.press(sym, code);
                const std::int64_t selected = w.state<qz::widget::Options>(id).selected;
                if (refusals == count) {
                    EXPECT_EQ(selected, before) << "after press " << k;
                    continue;
                }
                ASSERT_GE(selected, 0);
                EXPECT_FALSE(refused(static_cast<std::size_t>(selected))) << "item " << selected << " after press " << k;
            }
        }
    };

    ASSERT_TRUE(w.show(kSquadDialog));
    {
        SCOPED_TRACE("the crossed-out actions of the squad list");
        const std::size_t actions = w.index(demo::kDemoSquadActions);
        walk(demo::kDemoSquadActions, [&](std::size_t item) {
            const qz::TargetKey key = qz::ev::Item{actions, item};
            return std::find(w.view().disabled.begin(), w.view().disabled.end(), key) != w.view().disabled.end();
        });
    }
    w.expect_still_on(kSquadDialog);

    ASSERT_TRUE(w.show(kTalkDialog, qz::args::Number{demo::kDemoTalkPlayer}));
    {
        SCOPED_TRACE("the used topics of a talk");
        const auto first = w.target_middle(qz::ev::Item{w.index(kTalkTopics), 0});
        ASSERT_TRUE(first.has_value());
        w.click_classic(*first);
        walk(kTalkTopics, [&](std::size_t item) {
            const auto& topics = w.state<qz::widget::Options>(kTalkTopics);
            return (item < topics.disabled.size() && topics.disabled[item]) || (item < topics.hidden.size() && topics.hidden[item]);
        });
    }
    EXPECT_FALSE(w.answered());
}

// Bar buttons 1 (78), 6 (348) and 7 (413) of the office hub, whose dialogs the dialog file lacks.
TEST(WindowInput, ABarButtonWhoseDialogIsMissingKeepsTheOfficeInBothLooks) {
    InputWindow w;
    INPUT_OPEN_OR_SKIP(w);
    ASSERT_TRUE(w.show(kHubDialog));
    const std::size_t bar = w.index(kBarId);
    const auto click_bar = [&](std::uint64_t button, bool remastered) {
        const auto at = w.hotspot_middle(qz::ev::Item{bar, button}, remastered);
        ASSERT_TRUE(at.has_value());
        w.click_window(at->first, at->second);
        w.frames(3);
        w.expect_still_on(kHubDialog);
    };
    {
        SCOPED_TRACE("the classic look");
        click_bar(kMissingComparison.first, false);
        click_bar(kMissingPlanner.first, false);
    }
    {
        SCOPED_TRACE("the remastered look");
        ASSERT_TRUE(w.switch_to_remastered());
        click_bar(kMissingWeekPlanner.first, true);
        click_bar(kMissingComparison.first, true);
    }
}

// The office's navigation bar in the classic look, as the program draws it: every button that a
// player may press shows a face of its own over its whole width, unlike the faces beside it, so
// that the bar is not an empty strip that only the tooltips tell apart.
TEST(WindowInput, EveryButtonOfTheNavigationBarShowsAFaceOfItsOwn) {
    InputWindow w;
    INPUT_OPEN_OR_SKIP(w);
    ASSERT_TRUE(w.show(kHubDialog));
    const auto picture = compose_picture(w.game(), w.host());
    ASSERT_TRUE(picture && *picture);
    const qz::RgbaImage& p = **picture;
    const auto& bar_control = w.dialog_template().controls[w.index(kBarId)];
    const auto* parts = bar_control.kind.get<qz::rch::ControlKind::Bar>();
    ASSERT_TRUE(parts != nullptr);
    const auto& bar = w.state<qz::widget::Bar>(kBarId);
    // The pixels of button k's columns over the bar's height.
    const auto face = [&](std::size_t k) {
        const qz::RectF r = qz::view::part_rect(bar_control, k);
        std::vector<std::uint8_t> pixels;
        for (auto y = static_cast<std::uint32_t>(r[1]); y < static_cast<std::uint32_t>(r[3]) && y < p.height; ++y) {
            for (auto x = static_cast<std::uint32_t>(r[0]); x < static_cast<std::uint32_t>(r[2]) && x < p.width; ++x) {
                const std::size_t i = (std::size_t{y} * p.width + x) * 4;
                pixels.insert(pixels.end(), p.pixels.begin() + static_cast<std::ptrdiff_t>(i),
                              p.pixels.begin() + static_cast<std::ptrdiff_t>(i + 3));
            }
        }
        return pixels;
    };
    ASSERT_EQ(parts->parts.size(), 19u);
    for (std::size_t k = 0; k < parts->parts.size(); ++k) {
        if (k < bar.disabled.size() && bar.disabled[k]) continue;
        SCOPED_TRACE(fmt::format("button {}", k));
        EXPECT_EQ(face(k).size(), std::size_t{32 * 32 * 3});
        if (k > 0) EXPECT_NE(face(k), face(k - 1));
        if (k + 1 < parts->parts.size()) EXPECT_NE(face(k), face(k + 1));
    }
}

// Escape presses a dialog's cancel button. In the medical department it no longer opens the
// doping lab (its button had the cancel picture), and in the lab Escape and "Abbruch" leave
// without dosing or marking anyone, whoever is marked for a doping there.
TEST(WindowInput, EscapeAndCancelLeaveTheDopingLabWithoutDosingAnyone) {
    InputWindow w;
    INPUT_OPEN_OR_SKIP(w);
    ASSERT_TRUE(w.show(kMedicalDialog));
    w.press(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    w.expect_still_on(kMedicalDialog);

    const auto players = [&] { return w.host().lock_state()->world->players; };
    const auto marked = [&] { return qz::doping::is_doped(w.host().lock_state()->world->players[demo::kDemoRemarked]); };
    ASSERT_TRUE(w.show(kDopingLab));
    ASSERT_TRUE(marked());
    const auto before = players();
    w.press(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(w.answered());
    EXPECT_TRUE(players() == before);

    ASSERT_TRUE(w.show(kDopingLab));
    const auto cancel = w.target_middle(qz::ev::Click{w.index(kLabCancel)});
    ASSERT_TRUE(cancel.has_value());
    w.click_classic(*cancel);
    EXPECT_TRUE(w.answered());
    EXPECT_TRUE(players() == before);
}

// A picture that the installation lacks is warned about once in a run, however often its dialog
// is entered and in either look: here the popularity page's grade pictures (picture controls
// its screen fills) and its background.
TEST(WindowInput, AMissingPictureControlOrBackgroundIsWarnedAboutOncePerRun) {
    qz::testkit::GameInstallationPlan plan = input_plan();
    std::erase_if(plan.graphics, [](const qz::testkit::RchText& g) {
        return g.number >= demo::kDemoPopularityGradePictures && g.number <= demo::kDemoPopularityGradePictures + 8;
    });
    for (auto& d : plan.dialogs) {
        if (d.number == demo::kDemoPopularityDialog) d.background = kMissingBackground;
    }
    qz::testkit::LogLines classic("qz_screens::classic");
    qz::testkit::LogLines remastered("brenlow_3_1::dialog::remastered");
    InputWindow w(plan);
    INPUT_OPEN_OR_SKIP(w);
    for (int look = 0; look < 2; ++look) {
        for (int entry = 0; entry < 3; ++entry) {
            // The office between two entries, so that each is an opening of the page.
            ASSERT_TRUE(w.show(demo::kDemoPopularityDialog));
            ASSERT_TRUE(w.show(kHubDialog));
        }
        if (look == 0) ASSERT_TRUE(w.switch_to_remastered());
    }
    const auto lines = [&](const std::string& part) { return classic.count(part) + remastered.count(part); };
    EXPECT_EQ(lines(fmt::format("no graphic {}", kMissingBackground)), 1u);
    std::size_t grades = 0;
    for (std::uint16_t g = 0; g <= 8; ++g) {
        const std::size_t n = lines(fmt::format("no graphic {}", demo::kDemoPopularityGradePictures + g));
        EXPECT_LE(n, 1u) << "grade " << g;
        grades += n;
    }
    EXPECT_GE(grades, 1u);  // the page showed a grade
}

// The dialogs that the office reaches show every picture they name in the demo, in both looks:
// no picture is warned about (the calendar's day marker and backgrounds, the statement's bars,
// the grades of the popularity page, the animation of the youth offer were).
TEST(WindowInput, TheOfficesDialogsNameNoPictureTheDemoLacks) {
    qz::testkit::LogLines classic("qz_screens::classic");
    qz::testkit::LogLines remastered("brenlow_3_1::dialog::remastered");
    InputWindow w;
    INPUT_OPEN_OR_SKIP(w);
    const std::vector<std::pair<std::uint16_t, qz::DialogArgs>> dialogs = {
        {demo::kDemoPopularityDialog, qz::args::Plain{}},
        {kStatementDialog, qz::args::Plain{}},
        {kMedicalDialog, qz::args::Plain{}},
        {kDopingLab, qz::args::Plain{}},
        {kExtensionsDialog, qz::args::Plain{}},
        {kYouthOfferDialog, qz::args::Number{demo::kDemoPoolTalent}},
        {1000, qz::args::Plain{}}, {1001, qz::args::Plain{}}, {1002, qz::args::Plain{}},
        {1003, qz::args::Plain{}}, {1004, qz::args::Plain{}},
    };
    for (int look = 0; look < 2; ++look) {
        for (const auto& [dialog, args] : dialogs) {
            SCOPED_TRACE(fmt::format("dialog {}", dialog));
            ASSERT_TRUE(w.show(dialog, args));
            w.frames(30);  // the animations run through their frames
            ASSERT_TRUE(w.show(kHubDialog));
        }
        if (look == 0) ASSERT_TRUE(w.switch_to_remastered());
    }
    // Every warning of a picture names the graphic ("graphic N: no graphic N", a picture control's
    // "Picture { source: Graphic(N) ... }: no graphic N", "background N: ...").
    std::vector<std::string> missing;
    for (const auto* log : {&classic, &remastered}) {
        for (const std::string& line : log->lines()) {
            if (line.find("no graphic") != std::string::npos) missing.push_back(line);
        }
    }
    EXPECT_EQ(missing, std::vector<std::string>{});
}

// In the remastered look, the tip of a bar button the pointer rests on stands over that button,
// at the bar's right end too, where the game menu's and "Weiter"'s tips stood two buttons away.
TEST(WindowInput, ABarButtonsTipStandsOverItsButtonInTheRemasteredLook) {
    InputWindow w;
    INPUT_OPEN_OR_SKIP(w);
    ASSERT_TRUE(w.show(kHubDialog));
    ASSERT_TRUE(w.switch_to_remastered());
    const std::size_t bar = w.index(kBarId);
    for (const std::uint64_t button : {std::uint64_t{0}, std::uint64_t{9}, std::uint64_t{17}, std::uint64_t{18}}) {
        SCOPED_TRACE(button);
        const engine::ui::Node* cell = w.hotspot_node(qz::ev::Item{bar, button}, true);
        const auto at = w.hotspot_middle(qz::ev::Item{bar, button}, true);
        ASSERT_TRUE(cell != nullptr && at);
        const auto span = std::pair{cell->left.value, cell->left.value + cell->width.value};
        push_mouse(SDL_MOUSEMOTION, at->first, at->second);
        w.frames(70);  // past the pointer's rest before a tip
        const auto tips = w.app.world().with<remastered::Tip>();
        ASSERT_EQ(tips.size(), 1u);
        const auto* node = w.app.world().get<engine::ui::Node>(tips[0]);
        const auto* computed = w.app.world().get<engine::ui::ComputedNode>(tips[0]);
        ASSERT_TRUE(node != nullptr && computed != nullptr);
        const auto* scale = w.app.world().resource<engine::ui::UiScale>();
        const float width = computed->rect.width / (scale != nullptr ? scale->scale : 1.0f);
        ASSERT_GT(width, 0.0f);
        const float left = node->left.value, right = left + width;
        EXPECT_GE(left, 10.0f);
        EXPECT_LE(right, 1920.0f);
        // The tip and its button share some of their width.
        EXPECT_LT(left, span.second) << left << ".." << right << " over " << span.first << ".." << span.second;
        EXPECT_GT(right, span.first) << left << ".." << right << " over " << span.first << ".." << span.second;
        // Off the bar again, so that the next button's rest starts afresh.
        push_mouse(SDL_MOUSEMOTION, at->first, 300.0f);
        w.frames(5);
    }
}

// In the remastered look, a player dragged with the mouse from the office's squad list onto a
// free place of the pitch shows on that place's card at once, not only when the office is opened
// again.
TEST(WindowInput, APlayerDraggedOntoAFreePlaceShowsOnItsCardAtOnce) {
    InputWindow w;
    INPUT_OPEN_OR_SKIP(w);
    ASSERT_TRUE(w.show(kHubDialog));
    ASSERT_TRUE(w.switch_to_remastered());

    // The squad list (the list of most rows) and a place of the pitch that shows nobody.
    const qz::DialogTemplate& d = w.dialog_template();
    std::optional<std::size_t> squad, place;
    for (std::size_t i = 0; i < d.controls.size() && i < w.view().states.size(); ++i) {
        const auto& state = w.view().states[i];
        if (const auto* list = state.as<qz::widget::List>()) {
            const auto* best = squad ? w.view().states[*squad].as<qz::widget::List>() : nullptr;
            if (best == nullptr || list->items.size() > best->items.size()) squad = i;
        }
        if (const auto* tip = state.as<qz::widget::Tip>();
            tip != nullptr && !state.hidden && tip->content && tip->content->title.empty() && !place)
            place = i;
    }
    ASSERT_TRUE(squad && place);
    const auto& rows = w.view().states[*squad].as<qz::widget::List>()->items;
    ASSERT_FALSE(rows.empty());
    // The last row: a player of the squad whom the line-up has not placed.
    const std::size_t row = rows.size() - 1;
    const std::string name = rows[row].substr(0, rows[row].find('\t'));
    const auto from = w.hotspot_middle(qz::ev::Row{*squad, row}, true);
    std::optional<std::pair<float, float>> to;
    for (const engine::Entity e : w.app.world().with<dialog::Hotspot>()) {
        const auto* hotspot = w.app.world().get<dialog::Hotspot>(e);
        const auto* look = w.app.world().get<dialog::ForLook>(e);
        const auto* node = w.app.world().get<engine::ui::Node>(e);
        if (look == nullptr || !look->remastered || node == nullptr || qz::events::control(hotspot->target.key) != *place)
            continue;
        to = std::pair{kInputStageScale * (node->left.value + node->width.value / 2),
                       kInputStageScale * (node->top.value + node->height.value / 2)};
    }
    ASSERT_TRUE(from && to);

    push_mouse(SDL_MOUSEMOTION, from->first, from->second);
    w.frames(2);
    push_mouse(SDL_MOUSEBUTTONDOWN, from->first, from->second);
    w.frames(2);
    for (int step = 1; step <= 8; ++step) {
        const float t = static_cast<float>(step) / 8.0f;
        push_mouse(SDL_MOUSEMOTION, from->first + (to->first - from->first) * t, from->second + (to->second - from->second) * t);
        w.frames(1);
    }
    push_mouse(SDL_MOUSEBUTTONUP, to->first, to->second);
    w.frames(4);

    // The drop placed him: the place shows him now, and its card shows the same at once.
    const auto* tip = w.view().states[*place].as<qz::widget::Tip>();
    ASSERT_TRUE(tip != nullptr && tip->content.has_value());
    EXPECT_EQ(tip->content->title, name);
    std::size_t cards = 0;
    for (const engine::Entity e : w.app.world().with<remastered::TipCard>()) {
        const auto* card = w.app.world().get<remastered::TipCard>(e);
        if (card->control != *place) continue;
        ++cards;
        EXPECT_EQ(card->content, *tip->content);
    }
    EXPECT_EQ(cards, 1u);
}

constexpr std::uint16_t kSecondOffice = 429;
constexpr std::uint16_t kOfficeActions = 5266;
constexpr std::uint64_t kSquadView = 0;  // "Kaderansicht"

std::uint8_t office_variant(InputWindow& w) {
    auto state = w.host().lock_state();
    return state->game->humans[state->game->current_human].office_alt;
}

void click_squad_view(InputWindow& w) {
    const auto at = w.hotspot_middle(qz::ev::Item{w.index(kOfficeActions), kSquadView}, false);
    ASSERT_TRUE(at.has_value());
    w.click_window(at->first, at->second);
    w.frames(3);
}

// "Kaderansicht" in an installation without the second office (429): the office stays, and the
// human keeps the office he has, so that the next turns do not ask for the missing one. A human
// who has the second office already (a saved game from such a switch) gets the first one for his
// turn instead of a turn that passes without an office.
TEST(WindowInput, TheSquadViewWithoutTheSecondOfficeKeepsTheOffice) {
    qz::testkit::GameInstallationPlan plan = input_plan();
    std::erase_if(plan.dialogs, [](const qz::testkit::RchDialog& d) { return d.number == kSecondOffice; });
    InputWindow w(plan);
    INPUT_OPEN_OR_SKIP(w);
    ASSERT_TRUE(w.show(kHubDialog));
    click_squad_view(w);
    w.expect_still_on(kHubDialog);
    EXPECT_EQ(office_variant(w), 0);

    {
        auto state = w.host().lock_state();
        state->game->humans[state->game->current_human].office_alt = 1;
    }
    const std::uint64_t taken = w.host().requests_taken();
    EXPECT_FALSE(w.requests.send(qz::CycleRequest{kSecondOffice, qz::args::Plain{}}));
    for (int i = 0; i < 100 && w.host().requests_taken() == taken; ++i) w.frames(1);
    w.frames(20);
    w.expect_still_on(kHubDialog);
}

// With the second office in the installation, "Kaderansicht" switches to it: the office turn is
// asked for the hub again, which the human's variant shows as 429.
TEST(WindowInput, TheSquadViewSwitchesToTheSecondOffice) {
    InputWindow w;
    INPUT_OPEN_OR_SKIP(w);
    ASSERT_TRUE(w.show(kHubDialog));
    click_squad_view(w);
    const auto answer = w.answers.try_receive().value;
    ASSERT_TRUE(answer.has_value());
    ASSERT_TRUE(std::holds_alternative<qz::answer::Switch>(*answer));
    EXPECT_EQ(std::get<qz::answer::Switch>(*answer).dialog, kHubDialog);
    EXPECT_EQ(office_variant(w), 1);
    EXPECT_TRUE(w.show(kSecondOffice));
}

// In the week of a league match the week planner's "Vorschau" shows the league's pre-match view.
TEST(WindowInput, ThePlannersPreviewShowsTheLeagueMatchOfTheWeek) {
    constexpr std::uint16_t kWeekPlanner = 413;
    constexpr std::uint16_t kPreview = 6215;
    constexpr std::uint16_t kLeaguePreview = 358;
    InputWindow w(demo_without_intro());
    INPUT_OPEN_OR_SKIP(w);
    {
        // A day of the week before the saved game's next match (match day 3).
        auto state = w.host().lock_state();
        state->game->day = qz::testkit::kMatchDays[2] - 3;
        qz::cycle::put_running_day(state->world->globals, state->game->season_year, state->game->day);
    }
    ASSERT_TRUE(w.show(kWeekPlanner));
    const auto at = w.target_middle(qz::ev::Click{w.index(kPreview)});
    ASSERT_TRUE(at.has_value());
    w.click_classic(*at);
    for (int i = 0; i < 100 && w.screen() != Screen::in_dialog(kLeaguePreview); ++i) w.frames(1);
    EXPECT_EQ(w.screen(), Screen::in_dialog(kLeaguePreview));
    EXPECT_EQ(w.host().stack().size(), 2u);
    EXPECT_FALSE(w.answered());
}

#undef INPUT_OPEN_OR_SKIP

}  // namespace window_input_test
}  // namespace brenlow_3_1
