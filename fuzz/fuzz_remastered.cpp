// The remastered rendition of dialog files of any bytes: every dialog the reader delivers gets a
// fresh view, its layout and its tree in a world without a window, on a base picture with heading
// colours in bands. The layout's figures stay in their ranges, its indices name controls of the
// dialog, and the tree has a bounded number of nodes per control.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "app/dialog/layout.hpp"
#include "app/remastered/builder.hpp"
#include "app/remastered/parts.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/view.hpp"

namespace {

// Grey, with a blue, a yellow and a red band: texts over them are headings. A quarter of the
// classic size, so that the colour test's counting leaves time for many inputs; areas beyond it
// are cut off as on any picture.
const qz::ClassicCanvas& fuzz_base() {
    static const qz::ClassicCanvas base = [] {
        qz::ClassicCanvas c = qz::ClassicCanvas::filled(160, 120, qz::rgba(128, 128, 128));
        c.fill_rect(0, 20, 160, 10, qz::rgba(40, 60, 220));
        c.fill_rect(0, 50, 80, 8, qz::rgba(230, 200, 40));
        c.fill_rect(80, 75, 80, 8, qz::rgba(230, 40, 40));
        return c;
    }();
    return base;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The special panels' pictures are missing here; their warnings would only slow the runs.
    static const bool quiet = [] {
        engine::logger("brenlow_3_1::dialog::remastered")->set_level(spdlog::level::off);
        return true;
    }();
    (void)quiet;
    auto dialogs = qz::rch::DialogFile::parse(std::span<const std::uint8_t>(data, size));
    if (!dialogs) return 0;
    const qz::Game game({}, {}, nullptr, {}, {});
    const brenlow_3_1::UiFonts fonts{};
    for (const auto& [number, dialog] : *dialogs) {
        const qz::View view = qz::View::make(dialog, number);
        engine::World world;
        const engine::Entity stage = world.spawn();
        const auto layout = brenlow_3_1::remastered::build_remastered(world, stage, dialog, view, fuzz_base(), {}, game, fonts);

        const std::size_t n = dialog.controls.size();
        if (layout.dialog != number) std::abort();
        if (!layout.fixed && !(layout.x_scale > 0.0f && layout.x_scale <= 3.4f)) std::abort();
        if (layout.title && *layout.title >= n) std::abort();
        for (const auto& g : layout.groups)
            if (g.control >= n) std::abort();
        for (const auto& s : layout.spins) {
            if (s.spin >= n || s.label >= n) std::abort();
            // 76 to 152 wide, give or take the rounding of canvas positions.
            const float wide = s.middle[2] - s.middle[0];
            if (!(wide >= 75.99f && wide <= 152.01f)) std::abort();
        }
        // Root, backdrop, two lines, a title band of three, six stripes, the special panels, four
        // nodes per group and two per control at most.
        const std::size_t most = 1 + 2 + 1 + 2 + 3 + 6 + brenlow_3_1::remastered::special_rects(number).size() +
                                 4 * layout.groups.size() + 2 * n;
        if (world.entity_count() > most) std::abort();
    }
    return 0;
}
