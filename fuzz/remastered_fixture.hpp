// What the remastered look's fuzz targets build on and no input changes: a base picture with
// heading colours in bands, a game without data and fonts without faces, made once per process.
#pragma once

#include "app/screen.hpp"
#include "engine/log.hpp"
#include "qz_screens/classic/canvas.hpp"
#include "qz_screens/host/game.hpp"

namespace remastered_fixture {

// Grey, with a blue, a yellow and a red band: texts over them are headings. A quarter of the
// classic size, so that the colour test's counting leaves time for many inputs; areas beyond it
// are cut off as on any picture.
inline const qz::ClassicCanvas& fuzz_base() {
    static const qz::ClassicCanvas base = [] {
        qz::ClassicCanvas c = qz::ClassicCanvas::filled(160, 120, qz::rgba(128, 128, 128));
        c.fill_rect(0, 20, 160, 10, qz::rgba(40, 60, 220));
        c.fill_rect(0, 50, 80, 8, qz::rgba(230, 200, 40));
        c.fill_rect(80, 75, 80, 8, qz::rgba(230, 40, 40));
        return c;
    }();
    return base;
}

// The game and the fonts the builder reads: no input changes them, so they are made once.
inline const qz::Game& fuzz_game() {
    static const qz::Game game({}, {}, nullptr, {}, {});
    return game;
}
inline const brenlow_3_1::UiFonts fuzz_fonts{};

// The special panels' pictures are missing here; their warnings would only slow the runs.
inline void quiet_builder() {
    static const bool quiet = [] {
        engine::logger("brenlow_3_1::dialog::remastered")->set_level(spdlog::level::off);
        return true;
    }();
    (void)quiet;
}

}  // namespace remastered_fixture
