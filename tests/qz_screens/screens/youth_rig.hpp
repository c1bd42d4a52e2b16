// The youth, partner, naturalisation, licence and play-time screens over the generated demo
// installation: its patched dialogs and texts, its saved game as the world and the running game
// made from it, each screen taken from the real registry and driven as the host drives it (the
// view takes the event first, the screen then sees it).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "qz_core/cycle/start_menu.hpp"
#include "qz_core/cycle/start_steps.hpp"
#include "qz_files/files.hpp"
#include "qz_files/qtx.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/registry.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/view.hpp"
#include "qz_screens/screens/office/hub_lineup.hpp"
#include "support/game_installation.hpp"
#include "support/installation/youth.hpp"
#include "support/scratch.hpp"

namespace qz::youth_rig {

// The demo installation, written and loaded once for the whole test program.
struct YouthDemo {
    // Members are destroyed in reverse order, so the world and the game go before the scratch
    // object under whose path their files were written.
    testkit::ScratchDir scratch;
    std::optional<Game> game;
    std::optional<World> world;
};

// The static is filled on the first call. Each failing step throws, which leaves it unset, so the
// next rig tries the whole load again. Callers get a const reference, so a test that changes the
// world has to work on a copy.
inline const YouthDemo& youth_demo() {
    static const std::unique_ptr<YouthDemo> demo = [] {
        auto d = std::make_unique<YouthDemo>();
        const std::filesystem::path dir = d->scratch.path() / "game";
        testkit::write_game_installation(dir, testkit::demo_game());
        auto loaded = Game::load(dir);
        if (!loaded) throw std::runtime_error(loaded.error().message);
        d->game.emplace(std::move(*loaded));
        // Patches the game in place, before the first rig can bind its const reference to it.
        patches::patch_dialogs(*d->game);
        const auto bytes = files::read_file(dir / "saves" / (std::string(testkit::kSmallSaveName) + ".qtx"));
        if (!bytes) throw std::runtime_error("no demo save");
        auto save = QtxSave::parse(*bytes);
        if (!save) throw std::runtime_error(save.error().message);
        auto world = World::from_save(std::move(*save));
        if (!world) throw std::runtime_error(world.error().message);
        d->world.emplace(std::move(*world));
        return d;
    }();
    return *demo;
}

// An index into World::teams, not a club number; the club that follows in the same nation is at
// kOwnTeam + 1.
inline constexpr std::size_t kOwnTeam = static_cast<std::size_t>(testkit::kSavedFirstTeam) + testkit::kSavedClub;

// One screen of the registry on the demo's running game.
struct YouthScreenRig {
    const Game& game = *youth_demo().game;
    SharedState state;
    // Holds the screens, and `screen` is a bare pointer into it, so it must stay alive and
    // unchanged while a screen is open.
    ScreenRegistry registry = registry::screen_registry();
    DialogScreen* screen = nullptr;
    const DialogTemplate* d = nullptr;
    std::optional<View> view;

    YouthScreenRig() {
        // Copies the world, so bytes one test writes never reach another rig. The next line reads
        // this copy and has to come second.
        state.world = *youth_demo().world;
        state.game = cycle::game_state_from_world(*state.world, *game.base(), 1, 2, default_start_steps());
    }
    World& world() { return *state.world; }
    Team& team() { return state.world->teams.at(kOwnTeam); }
    ClubOverview& overview() { return *screens::hub::active_overview(state); }

    // Must run before the other calls that use the screen, the template or the view, since they
    // dereference them unchecked. A failed ASSERT returns from open alone; the calling test goes
    // on.
    void open(std::uint16_t dialog, const DialogArgs& args = args::Plain{}) {
        const auto map = registry::dialog_map(registry);
        screen = registry.at(map.at(dialog)).screen.get();
        ASSERT_NE(screen, nullptr) << dialog;
        d = game.dialog(dialog);
        ASSERT_NE(d, nullptr) << dialog;
        view.emplace(View::make(*d, dialog));
        ScreenContext context{game, *d, state};
        screen->open(context, *view, args);
    }
    // An event the view does not pass on yields Stay, the same value a screen may return itself,
    // so Stay alone does not show that the screen saw it.
    Transition event(const UiEvent& e) {
        if (!view->handle_event(*d, e)) return transition::Stay{};
        ScreenContext context{game, *d, state};
        return screen->event(context, *view, e, false);
    }
    // Stands in for the closing of a dialog the screen asked for: the rig never opens that dialog,
    // it just hands over its answer.
    Transition returned(const CycleAnswer& answer) {
        ScreenContext context{game, *d, state};
        return screen->returned(context, *view, answer);
    }
    Transition tick(float dt) {
        ScreenContext context{game, *d, state};
        return screen->tick(context, *view, dt);
    }
    // Events carry the control's index in the template, not its id. The id must exist in the open
    // dialog, as the result is not checked.
    std::size_t at(std::uint16_t id) const { return *screen::control_index(*d, id); }
    template <class T> T& state_of(std::uint16_t id) {
        T* s = screen::control_state<T>(*d, *view, id);
        if (s == nullptr) throw std::runtime_error("no such control");
        return *s;
    }
    std::string text(std::uint16_t id) { return state_of<widget::Text>(id).text; }
    Transition click(std::uint16_t id) { return event(ev::Click{at(id)}); }
    // Clicks the first button with picture 1272, wherever it stands in the template; a dialog
    // without one gets a click on control 1.
    Transition ok() {
        for (std::size_t i = 0; i < d->controls.size(); ++i) {
            const auto* b = d->controls[i].kind.get<rch::ControlKind::Button>();
            if (b != nullptr && b->picture == 1272) return event(ev::Click{i});
        }
        return event(ev::Click{at(1)});
    }
};

inline Transition youth_message(std::uint16_t text) { return transition::Open{CycleRequest{380, args::Text{text}}}; }

}  // namespace qz::youth_rig
