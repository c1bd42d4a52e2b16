// The remastered rendition of dialog files of any bytes: every dialog the reader delivers gets a
// fresh view, its layout and its tree in a world without a window, on a base picture with heading
// colours in bands. The layout's figures stay in their ranges, its indices name controls of the
// dialog, and the tree has a bounded number of nodes per control. The input's first bytes also
// forge a dialog of a list, a bar and an option group of any sizes (bars never come from a file:
// the dialog patches make them), whose tree stays as bounded.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "app/dialog/layout.hpp"
#include "app/remastered/builder.hpp"
#include "app/remastered/parts.hpp"
#include "app/remastered/widgets.hpp"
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

// The bytes read one after another, zero past their end.
struct ForgedBytes {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
    std::uint32_t next(int n) {
        std::uint32_t v = 0;
        for (int k = 0; k < n; ++k) v = v << 8 | (at < bytes.size() ? bytes[at++] : 0u);
        return v;
    }
    // A classic coordinate: mostly on the screen, now and then far off it.
    float coordinate() {
        const std::uint32_t v = next(2);
        return (v & 0x8000u) != 0 ? static_cast<float>(v & 0x7FFFu) * 4096.0f : static_cast<float>(v % 700u);
    }
};

qz::rch::DialogControl forged_control(qz::rch::ControlKind::Payload payload, ForgedBytes& in) {
    qz::rch::DialogControl c;
    c.kind.payload = std::move(payload);
    c.rect = {in.coordinate(), in.coordinate(), in.coordinate(), in.coordinate()};
    return c;
}

// A list of up to 4095 items and 255 columns with icons, a bar of up to 4095 cells and an option
// group of up to 1023 items, with rectangles of any size, built into a tree; the number of its
// nodes stays bounded.
void forged_controls(std::span<const std::uint8_t> data) {
    using namespace brenlow_3_1::remastered;
    namespace rch = qz::rch;
    ForgedBytes in{data};
    const std::uint16_t number = in.next(1) % 2 == 0 ? 9 : 384;  // a layout that stretches, or a fixed one

    rch::ControlKind::List list;
    list.row_height = static_cast<std::uint8_t>(in.next(1));
    rch::ControlKind::Bar bar;
    const std::uint32_t cells = in.next(2) % 4096;
    for (std::uint32_t k = 0; k < cells; ++k) {
        const float x = static_cast<float>(k) * static_cast<float>(in.next(1)) / 16.0f;
        bar.parts.push_back({{{x, 0.0f}, {x + static_cast<float>(in.next(1)) / 8.0f, 20.0f}}});
    }
    rch::ControlKind::Options options;
    options.picture = static_cast<std::uint16_t>(in.next(1) % 2);
    const std::uint32_t items = in.next(2) % 1024;
    for (std::uint32_t k = 0; k < items; ++k)
        options.items.push_back(rch::OptionItem{"x", {in.coordinate(), in.coordinate(), in.coordinate(), in.coordinate()}, {}});
    rch::DialogTemplate dialog;
    dialog.controls = {forged_control(list, in), forged_control(bar, in), forged_control(options, in)};

    qz::View view = qz::View::make(dialog, number);
    if (auto* state = view.states[0].as<qz::widget::List>()) {
        state->items.assign(in.next(2) % 4096, "a\tb");
        state->tab_stops.assign(in.next(1), 10.0f);
        state->row_pictures.resize(state->items.size());
        for (auto& icons : state->row_pictures)
            if (in.next(1) % 4 == 0) icons.push_back({static_cast<float>(in.next(1)), 1130});
        state->first_row = in.next(2);
    }
    engine::World world;
    const engine::Entity stage = world.spawn();
    const qz::Game game({}, {}, nullptr, {}, {});
    const brenlow_3_1::UiFonts fonts{};
    const auto layout = build_remastered(world, stage, dialog, view, fuzz_base(), {}, game, fonts);
    // The list's rows and cells within their budget, its card and scroll bar; a node and its
    // strips per bar cell, the panel and the tip; three nodes per option item.
    const std::size_t most = 64 + kListNodeBudget + 16 + (cells + 4) + 3 * std::size_t{items};
    if (world.entity_count() > most) std::abort();
    // What the per-frame parts do with them, the scrolled list included.
    sync_list_rows(world, view, world.resource<ListIcons>());
    sync_list_widths(world, view, layout, dialog);
    ease_option_boxes_by(world, view, 0.5f);
    ease_option_rows_by(world, view, 0.5f);
    ease_bar_symbols_by(world, view, 0.5f);
    place_bar_tips(world, view, layout, dialog);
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
    forged_controls(std::span<const std::uint8_t>(data, size));
    return 0;
}
