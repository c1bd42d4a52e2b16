// A small club world for the finance, bank and calculation screens: country 3 (base-data country
// 0) with four clubs from team 10; the current human, Otto Rehm, manages club 1 ("Bonn", team 11),
// whose Extra record is slot 1. Money texts show their text id and parts ("2156 1 500", "-:2157
// 7"), so a test sees which tier a value took. The screens come from the real registry.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "qz_screens/host/registry.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "support/dialog_builder.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz::finance_rig {

constexpr testkit::StatsCountry kCountry{.country = 3, .first_team = 10, .clubs = 4, .block_base = 20};
constexpr std::size_t kTeam = 11;

inline std::shared_ptr<BaseData> base() {
    auto base = std::make_shared<BaseData>();
    CountryData country;
    country.nation_id = 3;
    country.clubs.resize(4);
    country.clubs[1].name = "Bonn";
    base->data_files.countries[0] = std::move(country);
    return base;
}

inline std::map<std::uint16_t, std::string> texts() {
    std::map<std::uint16_t, std::string> texts;
    for (const std::uint16_t id : {2155, 2156, 4140, 2499}) texts[id] = "%c:" + std::to_string(id) + " %d %d";
    for (const std::uint16_t id : {2157, 2500}) texts[id] = "%c:" + std::to_string(id) + " %d";
    texts[2445] = "%c:2445 %d %d %d";
    return texts;
}

inline testkit::WorldBuilder builder() {
    testkit::WorldBuilder b;
    kCountry.set_up(b);
    testkit::put_i16(b.globals, 20, 1);  // manager slot 0 is the first human
    Team& team = b.teams.at(kTeam);
    testkit::put_u8(team, 149, 1);
    testkit::put_text(b.managers.at(0), 0, "Otto");
    testkit::put_text(b.managers.at(0), 10, "Rehm");
    testkit::put_u16(b.managers.at(0), 30, 3);
    testkit::put_u16(b.managers.at(0), 32, 1);
    return b;
}

// The screen the real registry serves the dialog with; ends the test when there is none.
inline DialogScreen& served(const ScreenRegistry& screens, std::uint16_t dialog) {
    const auto it = std::find_if(screens.begin(), screens.end(), [&](const RegisteredScreen& r) {
        return std::find(r.dialogs.begin(), r.dialogs.end(), dialog) != r.dialogs.end() && r.screen != nullptr;
    });
    if (it == screens.end()) {
        ADD_FAILURE() << "no screen for dialog " << dialog;
        std::abort();
    }
    return *it->screen;
}

// One dialog opened through its registered screen.
struct Rig {
    std::map<std::uint16_t, std::string> text_table = texts();
    rch::DialogTemplate d;
    Game game;
    SharedState state;
    View view;
    ScreenRegistry screens = registry::screen_registry();
    std::uint16_t dialog;

    Rig(rch::DialogTemplate dialog_template, std::uint16_t number, const testkit::WorldBuilder& world,
        std::map<std::uint16_t, std::string> extra_texts = {}, bool running = true)
        : d(std::move(dialog_template)),
          game(Game{{}, {}, base(), merged(std::move(extra_texts)), {}}),
          dialog(number) {
        if (running) {
            state.game.emplace();
            state.game->season_year = 1999;
            state.game->rng = GameRng::from_seed(5);
            HumanManager h;
            h.has_club = 1;
            h.club = 1;
            h.first_name = "Otto";
            h.last_name = "Rehm";
            state.game->humans.push_back(h);
        }
        state.world = world.world();
        view = View::make(d, number);
    }
    std::map<std::uint16_t, std::string> merged(std::map<std::uint16_t, std::string> extra) {
        for (auto& [id, text] : extra) text_table[id] = text;
        return text_table;
    }
    DialogScreen& screen() { return served(screens, dialog); }
    ScreenContext context() { return ScreenContext{game, d, state}; }
    void open(const DialogArgs& args = args::Plain{}) {
        ScreenContext c = context();
        screen().open(c, view, args);
    }
    std::size_t index(std::uint16_t id) const { return *screen::control_index(d, id); }
    Transition click(std::uint16_t id) {
        ScreenContext c = context();
        return screen().event(c, view, ev::Click{index(id)}, false);
    }
    Transition handle(const UiEvent& event) {
        view.handle_event(d, event);
        ScreenContext c = context();
        return screen().event(c, view, event, false);
    }
    Transition back(const CycleAnswer& answer) {
        ScreenContext c = context();
        return screen().returned(c, view, answer);
    }
    const std::string& text(std::uint16_t id) const { return view.control_text(index(id)); }
    Team& team() { return state.world->teams.at(kTeam); }
};

}  // namespace qz::finance_rig
