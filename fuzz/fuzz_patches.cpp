// The one-time dialog patches over dialog files of any bytes: the pass's own edits (captions,
// navigation bars, the help dialog's picture area, title-bar buttons) on whatever templates the
// reader delivers, then a view of every patched dialog. The screen modules' patches are left out
// (they are built with their screens).
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "fuzz_target.hpp"

#include "qz_files/rch.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/view.hpp"

namespace fuzz_patches {

namespace {

const std::vector<qz::patches::PatchStep>& own_steps() {
    static const std::vector<qz::patches::PatchStep> steps = [] {
        std::vector<qz::patches::PatchStep> s;
        for (const auto& step : qz::patches::patch_steps()) {
            if (!step.module) s.push_back(step);
        }
        return s;
    }();
    return steps;
}

}  // namespace

QZ_FUZZ_TARGET(patches)(const std::uint8_t* data, std::size_t size) {
    auto dialogs = qz::rch::DialogFile::parse(std::span<const std::uint8_t>(data, size));
    if (!dialogs) return 0;
    std::vector<std::size_t> counts;
    for (const auto& [number, dialog] : *dialogs) counts.push_back(dialog.controls.size());

    qz::Game game({}, std::move(*dialogs), nullptr, {}, {});
    qz::patches::patch_dialogs(game, own_steps());

    std::size_t k = 0;
    for (const auto& [number, dialog] : game.dialogs()) {
        // The pass only adds controls (dialogs 271 and 349 lose their OK buttons first), at most
        // a caption, a picture area, a bar and a title-bar button.
        if (number != 271 && number != 349 && dialog.controls.size() > counts[k] + 4) std::abort();
        ++k;
        const qz::View view = qz::View::make(dialog, number);
        if (view.states.size() != dialog.controls.size()) std::abort();
    }
    return 0;
}

}  // namespace fuzz_patches
