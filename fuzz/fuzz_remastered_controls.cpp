// The remastered rendition of a dialog forged from any bytes: a list, a bar and an option group
// of any sizes (bars never come from a file: the dialog patches make them), built into a tree in
// a world without a window, whose number of nodes stays bounded; then what the per-frame parts do
// with them. Its own target, apart from the dialog files', so that each run covers one of the two.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "fuzz_target.hpp"

#include "app/dialog/layout.hpp"
#include "app/remastered/builder.hpp"
#include "app/remastered/parts.hpp"
#include "app/remastered/widgets.hpp"
#include "engine/world.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/view.hpp"
#include "remastered_fixture.hpp"

namespace fuzz_remastered_controls {

namespace {

// The row nodes one forged list makes, rows times their text and icon cells: at most this, or
// two per row where it has more than half as many rows. Far below the list's node budget, which
// has a test of its own; lists that reach it would only cost each run time.
constexpr std::size_t kForgedListNodes = 64;

// The bytes read one after another, zero past their end.
struct ForgedBytes {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
    std::uint32_t next(int n) {
        std::uint32_t v = 0;
        for (int k = 0; k < n; ++k) v = v << 8 | (at < bytes.size() ? bytes[at++] : 0u);
        return v;
    }
    // A count of things of `each` bytes: no more than the bytes left describe. Things made of the
    // zeros past the end would all be alike and only cost time.
    std::uint32_t count(std::uint32_t wanted, std::size_t each) const {
        const std::size_t left = at < bytes.size() ? bytes.size() - at : 0;
        return static_cast<std::uint32_t>(std::min<std::size_t>(wanted, left / each));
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

// A list of up to 4095 items and up to 255 columns with icons (its rows times their cells bounded),
// a bar of up to 4095 cells and an option group of up to 1023 items (cells, items and columns no
// more than the bytes left describe), with rectangles of any size, built into a tree; the number
// of its nodes stays bounded.
void forged_controls(std::span<const std::uint8_t> data) {
    using namespace brenlow_3_1::remastered;
    using namespace remastered_fixture;
    namespace rch = qz::rch;
    ForgedBytes in{data};
    const std::uint16_t number = in.next(1) % 2 == 0 ? 9 : 384;  // a layout that stretches, or a fixed one

    rch::ControlKind::List list;
    list.row_height = static_cast<std::uint8_t>(in.next(1));
    rch::ControlKind::Bar bar;
    const std::uint32_t cells = in.count(in.next(2) % 4096, 2);
    for (std::uint32_t k = 0; k < cells; ++k) {
        const float x = static_cast<float>(k) * static_cast<float>(in.next(1)) / 16.0f;
        bar.parts.push_back({{{x, 0.0f}, {x + static_cast<float>(in.next(1)) / 8.0f, 20.0f}}});
    }
    rch::ControlKind::Options options;
    options.picture = static_cast<std::uint16_t>(in.next(1) % 2);
    const std::uint32_t items = in.count(in.next(2) % 1024, 8);
    for (std::uint32_t k = 0; k < items; ++k)
        options.items.push_back(rch::OptionItem{"x", {in.coordinate(), in.coordinate(), in.coordinate(), in.coordinate()}, {}});
    rch::DialogTemplate dialog;
    dialog.controls = {forged_control(list, in), forged_control(bar, in), forged_control(options, in)};

    qz::View view = qz::View::make(dialog, number);
    if (auto* state = view.states[0].as<qz::widget::List>()) {
        state->items.assign(in.next(2) % 4096, "a\tb");
        // The rows the builder makes: those the rectangle holds, down to the classic screen's
        // bottom at most. Their text and icon columns share what kForgedListNodes leaves a row.
        const std::size_t h = list.row_height != 0 ? list.row_height : 14;
        const std::size_t rows = std::clamp<std::size_t>(qz::view::visible_rows(dialog.controls[0]), 1, 480 / h + 1);
        const std::size_t per_row = std::max<std::size_t>(2, kForgedListNodes / rows);  // the row node and its cells
        // No more columns than bytes left.
        state->tab_stops.assign(in.count(std::min<std::size_t>(in.next(1), (per_row - 1) / 2), 1), 10.0f);
        const std::size_t icon_columns = std::max<std::size_t>(1, per_row - 1 - state->tab_stops.size());
        // Icons for the items the bytes left describe; the rest have none.
        state->row_pictures.resize(state->items.size());
        const std::uint32_t described = in.count(static_cast<std::uint32_t>(state->items.size()), 1);
        for (std::uint32_t k = 0; k < described; ++k)
            if (in.next(1) % 4 == 0) state->row_pictures[k].push_back({static_cast<float>(in.next(1) % icon_columns), 1130});
        state->first_row = in.next(2);
    }
    engine::World world;
    const engine::Entity stage = world.spawn();
    const auto layout = build_remastered(world, stage, dialog, view, fuzz_base(), {}, fuzz_game(), fuzz_fonts);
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

QZ_FUZZ_TARGET(remastered_controls)(const std::uint8_t* data, std::size_t size) {
    remastered_fixture::quiet_builder();
    forged_controls(std::span<const std::uint8_t>(data, size));
    return 0;
}

}  // namespace fuzz_remastered_controls
