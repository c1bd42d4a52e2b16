// The remastered rendition of dialog files of any bytes: every dialog the reader delivers gets a
// fresh view, its layout and its tree in a world without a window, on a base picture with heading
// colours in bands. The layout's figures stay in their ranges, its indices name controls of the
// dialog, and the tree has a bounded number of nodes per control. (Lists, bars and option groups
// of any sizes, which no file gives, are forged by fuzz_remastered_controls.)
#include <cstdint>
#include <cstdlib>
#include <span>

#include "fuzz_target.hpp"

#include "app/remastered/builder.hpp"
#include "app/remastered/parts.hpp"
#include "app/remastered/widgets.hpp"
#include "engine/world.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/view.hpp"
#include "remastered_fixture.hpp"

namespace fuzz_remastered {

QZ_FUZZ_TARGET(remastered)(const std::uint8_t* data, std::size_t size) {
    using namespace remastered_fixture;
    quiet_builder();
    auto dialogs = qz::rch::DialogFile::parse(std::span<const std::uint8_t>(data, size));
    if (!dialogs) return 0;
    for (const auto& [number, dialog] : *dialogs) {
        const qz::View view = qz::View::make(dialog, number);
        engine::World world;
        const engine::Entity stage = world.spawn();
        const auto layout = brenlow_3_1::remastered::build_remastered(world, stage, dialog, view, fuzz_base(), {}, fuzz_game(), fuzz_fonts);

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
        // nodes per group, eight per control at most (a spin box's two buttons with their marks and
        // its value box), three per option item, and the lists' rows and cells within their budget.
        std::size_t option_items = 0;
        for (const auto& c : dialog.controls)
            if (const auto* options = c.kind.get<qz::rch::ControlKind::Options>()) option_items += options->items.size();
        const std::size_t most = 1 + 2 + 1 + 2 + 3 + 6 + brenlow_3_1::remastered::special_rects(number).size() +
                                 4 * layout.groups.size() + 8 * n + 3 * option_items +
                                 brenlow_3_1::remastered::kListNodeBudget;
        if (world.entity_count() > most) std::abort();
    }
    return 0;
}

}  // namespace fuzz_remastered
