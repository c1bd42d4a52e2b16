// A game of the demo installation saved and loaded again in the window, under a display (Xvfb
// with software OpenGL on the test machines), the way a player does it with the mouse and the
// keyboard: the start menu loads the saved game, the office's game menu opens the save dialog,
// a typed name and OK write the game, the game menu goes back to the start menu, and the new
// save, listed first, loads from there. One window session, driven frame by frame with SDL
// events, on the program's own game cycle.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/screen.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "support/game_installation.hpp"
#include "support/installation/game_menu.hpp"
#include "support/scratch.hpp"

#include "window_rig.hpp"

namespace brenlow_3_1 {
namespace save_window_test {

namespace fs = std::filesystem;
namespace demo = qz::testkit::installation;
using window_rig::push_key;
using window_rig::push_mouse;

// A season's assists that no player of the demo's saved game has: given to a player of the
// running game before it is saved, they tell the new save from the demo's own once loaded.
constexpr std::uint16_t kMarkedPlayer = 1;
constexpr std::int64_t kMarkOffset = 551;
constexpr std::uint8_t kMark = 57;

struct SaveWindow : window_rig::DemoWindow {
    void frames(int n) {
        for (int i = 0; i < n; ++i) app.update(1.0 / 60.0);
    }
    // Frames until the window shows `dialog`, the game cycle's thread given time between them.
    bool run_until(std::uint16_t dialog) {
        for (int i = 0; i < 1500 && screen() != Screen::in_dialog(dialog); ++i) {
            frames(1);
            if (i > 5) SDL_Delay(2);
        }
        if (screen() != Screen::in_dialog(dialog)) return false;
        frames(20);  // past the opening animation
        return true;
    }

    // A left click at classic point (x, y) of the dialog shown.
    void click(float x, float y) {
        const auto [wx, wy] = window_rig::classic_window_point(x, y);
        push_mouse(SDL_MOUSEMOTION, wx, wy);
        frames(2);
        push_mouse(SDL_MOUSEBUTTONDOWN, wx, wy);
        frames(1);
        push_mouse(SDL_MOUSEBUTTONUP, wx, wy);
        frames(3);
    }
    // The middle of the control `id` of the dialog shown.
    void click_control(std::uint16_t id) {
        const qz::DialogTemplate& d = *game().dialog(host().top_view().dialog);
        const auto& r = d.controls.at(*qz::screen::control_index(d, id)).rect;
        click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // The middle of item `item` of the option group `id` of the dialog shown.
    void click_item(std::uint16_t id, std::size_t item) {
        const qz::DialogTemplate& d = *game().dialog(host().top_view().dialog);
        const auto& c = d.controls.at(*qz::screen::control_index(d, id));
        const auto* options = c.kind.get<qz::rch::ControlKind::Options>();
        ASSERT_NE(options, nullptr);
        const auto& r = options->items.at(item).rect;
        click(c.rect.left + (r.left + r.right) / 2, c.rect.top + (r.top + r.bottom) / 2);
    }
    // The middle of row `row` of the list `id` of the dialog shown, `row_height` pixels a row.
    void click_row(std::uint16_t id, std::size_t row, float row_height) {
        const qz::DialogTemplate& d = *game().dialog(host().top_view().dialog);
        const auto& r = d.controls.at(*qz::screen::control_index(d, id)).rect;
        click(r.left + 40, r.top + row_height * (static_cast<float>(row) + 0.5f));
    }
    // A press at classic point `from`, the mouse moved in steps to `to` and let go there.
    void drag(std::pair<float, float> from, std::pair<float, float> to) {
        const auto [fx, fy] = window_rig::classic_window_point(from.first, from.second);
        const auto [tx, ty] = window_rig::classic_window_point(to.first, to.second);
        push_mouse(SDL_MOUSEMOTION, fx, fy);
        frames(2);
        push_mouse(SDL_MOUSEBUTTONDOWN, fx, fy);
        frames(2);
        for (int step = 1; step <= 8; ++step) {
            const float t = static_cast<float>(step) / 8.0f;
            push_mouse(SDL_MOUSEMOTION, fx + (tx - fx) * t, fy + (ty - fy) * t);
            frames(1);
        }
        push_mouse(SDL_MOUSEBUTTONUP, tx, ty);
        frames(4);
    }
    // The office's navigation bar (the bottom 32 pixels): button b at x 16 + 32·b.
    void click_bar(std::size_t button) { click(32.0f + 32.0f * static_cast<float>(button), 464.0f); }

    std::vector<std::string> rows(std::uint16_t id) {
        const qz::ScreenHost& h = host();
        const qz::DialogTemplate& d = *game().dialog(h.top_view().dialog);
        const auto* list = qz::screen::control_state<qz::widget::List>(d, h.top_view(), id);
        return list != nullptr ? list->items : std::vector<std::string>{};
    }
    // From the start menu, the newest of the two saved games, which is `name`'s, up to its office.
    void load_the_newest(const std::string& name) {
        choose_load();
        ASSERT_TRUE(run_until(424));
        const std::vector<std::string> listed = rows(5144);
        ASSERT_EQ(listed.size(), 2u);
        ASSERT_TRUE(listed[0].starts_with(name)) << listed[0];
        click_row(5144, 0, 16.0f);
        click_control(1);
        ASSERT_TRUE(run_until(147)) << screen().debug();
    }
    // Text typed into the focused field, as the keyboard gives it.
    void type(const char* text) {
        SDL_Event typed{};
        typed.type = SDL_TEXTINPUT;
        SDL_strlcpy(typed.text.text, text, sizeof typed.text.text);
        SDL_PushEvent(&typed);
        frames(2);
    }
    // From the game menu back to the start menu: its entry and the question's yes.
    bool to_the_start_menu() {
        click_item(qz::testkit::installation::kDemoGameMenu, qz::testkit::installation::kDemoStartMenuEntry);
        if (!run_until(384)) return false;
        click_control(4741);
        return run_until(9);
    }
    // The start menu's "load" entry and OK.
    void choose_load() {
        click_item(qz::testkit::kStartMenuChoices, 1);
        click_control(1);
    }
};

TEST(SaveWindow, AGameSavedFromTheOfficeLoadsAgainFromTheStartMenu) {
    SaveWindow w;
    if (!w.opened) GTEST_SKIP() << "no window can open here";
    w.frames(1);
    push_key(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);  // past the intro
    push_key(SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(w.run_until(9));

    // The demo's saved game, from the start menu.
    w.choose_load();
    ASSERT_TRUE(w.run_until(424));
    ASSERT_EQ(w.rows(5144).size(), 1u);
    w.click_row(5144, 0, 16.0f);
    w.click_control(1);
    ASSERT_TRUE(w.run_until(147)) << w.screen().debug();
    {
        auto state = w.host().lock_state();
        ASSERT_TRUE(state->world);
        state->world->players[kMarkedPlayer].put_at<qz::records::U8>(kMarkOffset, kMark, "test");
    }

    // The game menu of the menu hub, its save entry, a typed name and OK.
    w.click_bar(17);
    ASSERT_TRUE(w.run_until(302)) << w.screen().debug();
    w.click_item(demo::kDemoGameMenu, demo::kDemoSaveEntry);
    ASSERT_TRUE(w.run_until(demo::kDemoSaveDialog)) << w.screen().debug();
    EXPECT_EQ(w.rows(demo::kDemoSaveList).size(), 1u);  // the demo's own save
    w.type("Fenster");
    w.click_control(1);
    ASSERT_TRUE(w.run_until(302)) << w.screen().debug();
    ASSERT_TRUE(fs::is_regular_file(w.game_dir / "saves" / "Fenster.qtx"));

    // Back to the start menu.
    ASSERT_TRUE(w.to_the_start_menu()) << w.screen().debug();
    {
        // The game left behind loses its mark: only the loaded file can bring it back.
        auto state = w.host().lock_state();
        ASSERT_TRUE(state->world);
        state->world->players[kMarkedPlayer].put_at<qz::records::U8>(kMarkOffset, 0, "test");
    }

    // The new save is the newest, the first of the list; it loads with the mark it was saved with.
    ASSERT_NO_FATAL_FAILURE(w.load_the_newest("Fenster"));
    auto state = w.host().lock_state();
    ASSERT_TRUE(state->world);
    EXPECT_EQ(state->world->players[kMarkedPlayer].get_at<qz::records::U8>(kMarkOffset, "test"), kMark);
}

// The player of each starting place of the human's club in the running game, by his id (0 for
// an empty place).
std::array<std::uint16_t, 11> save_window_placed(SaveWindow& w) {
    std::array<std::uint16_t, 11> ids{};
    auto state = w.host().lock_state();
    const qz::ClubOverview* o = qz::screen::own_club_overview(*state);
    if (o == nullptr) return ids;
    for (std::size_t k = 0; k < ids.size(); ++k) {
        const auto& slot = o->lineup.places[k];
        if (slot && *slot < o->squad_notes.size()) ids[k] = o->squad_notes[*slot].player;
    }
    return ids;
}

// A player dragged from the office's squad list onto a free place of the pitch, the game saved
// from the game menu and that save loaded from the start menu: the loaded office has him in that
// place.
TEST(SaveWindow, APlayerDraggedOntoThePitchIsInHisPlaceInTheLoadedSave) {
    SaveWindow w;
    if (!w.opened) GTEST_SKIP() << "no window can open here";
    w.frames(1);
    push_key(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    push_key(SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(w.run_until(9));
    w.choose_load();
    ASSERT_TRUE(w.run_until(424));
    w.click_row(5144, 0, 16.0f);
    w.click_control(1);
    ASSERT_TRUE(w.run_until(147)) << w.screen().debug();

    // A squad row of a player whom the line-up leaves out onto a free place of the pitch's
    // defence.
    const auto before = save_window_placed(w);
    w.drag({29.0f, 339.0f}, {263.0f, 184.0f});
    const auto after = save_window_placed(w);
    std::optional<std::size_t> place;
    for (std::size_t k = 0; k < after.size(); ++k) {
        if (before[k] == 0 && after[k] != 0) place = k;
    }
    ASSERT_TRUE(place) << "the drag placed nobody";
    const std::uint16_t placed = after[*place];

    w.click_bar(17);
    ASSERT_TRUE(w.run_until(302)) << w.screen().debug();
    w.click_item(demo::kDemoGameMenu, demo::kDemoSaveEntry);
    ASSERT_TRUE(w.run_until(demo::kDemoSaveDialog)) << w.screen().debug();
    w.type("Aufstellung");
    w.click_control(1);
    ASSERT_TRUE(w.run_until(302)) << w.screen().debug();
    ASSERT_TRUE(w.to_the_start_menu()) << w.screen().debug();

    ASSERT_NO_FATAL_FAILURE(w.load_the_newest("Aufstellung"));
    const auto loaded = save_window_placed(w);
    EXPECT_EQ(loaded[*place], placed);
    EXPECT_EQ(loaded, after);
}

}  // namespace save_window_test
}  // namespace brenlow_3_1
