// What the contact and staff screen tests share: a game in 1999 over one country (nation 3,
// base-data country 0) whose one human (manager slot 0) manages club 1, a world builder the test
// fills first, and the screen the real registry serves a dialog with, opened on a dialog the
// test makes and driven through its view.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "qz_screens/host/registry.hpp"
#include "support/world_builder.hpp"

namespace qz::registry_dialog_rig {

// Base data of nation 3 with `clubs` clubs.
inline std::shared_ptr<BaseData> one_country(std::size_t clubs) {
    auto base = std::make_shared<BaseData>();
    CountryData country;
    country.nation_id = 3;
    country.clubs.resize(clubs);
    base->data_files.countries[0] = std::move(country);
    return base;
}

struct DialogRig {
    Game game;
    SharedState state;
    testkit::WorldBuilder b;
    rch::DialogTemplate d;
    View view;
    DialogScreen* screen = nullptr;
    ScreenRegistry registry = registry::screen_registry();

    // `day` is left as a new game has it when none is given.
    DialogRig(std::size_t clubs, std::map<std::uint16_t, std::string> texts, std::uint64_t seed,
              std::optional<std::uint64_t> day = std::nullopt)
        : game{{}, {}, one_country(clubs), std::move(texts), {}} {
        state.game.emplace();
        state.game->season_year = 1999;
        if (day) state.game->day = *day;
        state.game->rng = GameRng::from_seed(seed);
        HumanManager h;
        h.has_club = 1;
        h.club = 1;
        state.game->humans.push_back(h);
    }

    // Builds the world unless the test built it, then opens the screen serving `dialog` on the
    // template `made`.
    void open(std::uint16_t dialog, rch::DialogTemplate made, const DialogArgs& args) {
        if (!state.world) state.world = b.world();
        d = std::move(made);
        view = View::make(d, dialog);
        screen = nullptr;
        for (auto& r : registry) {
            if (std::find(r.dialogs.begin(), r.dialogs.end(), dialog) != r.dialogs.end()) screen = r.screen.get();
        }
        ASSERT_NE(screen, nullptr) << dialog;
        ScreenContext c{game, d, state};
        screen->open(c, view, args);
    }
    std::size_t index(std::uint16_t id) const {
        for (std::size_t i = 0; i < d.controls.size(); ++i) {
            if (d.controls[i].id == id) return i;
        }
        ADD_FAILURE() << "no control " << id;
        return 0;
    }
    Transition send(const UiEvent& e) {
        view.handle_event(d, e);
        ScreenContext c{game, d, state};
        return screen->event(c, view, e, false);
    }
    Transition answer(CycleAnswer a) {
        ScreenContext c{game, d, state};
        return screen->returned(c, view, a);
    }
    const std::string& text(std::uint16_t id) const { return view.control_text(index(id)); }
};

}  // namespace qz::registry_dialog_rig
