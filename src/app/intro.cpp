#include "app/intro.hpp"

#include "app/screen.hpp"
#include "engine/log.hpp"

namespace brenlow_3_1::intro {

void plugin(engine::App& app) {
    app.add_on_enter(Screen::intro(), engine::SystemNode(start_intro).named("intro::start_intro"));
}

void start_intro(engine::SystemContext& cx) {
    engine::logger("brenlow_3_1::intro")->info("no intro video player yet; skipping the intro");
    cx.set_next_state(Screen::starting());
}

}  // namespace brenlow_3_1::intro
