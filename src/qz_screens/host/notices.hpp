// Two small screens without a module of their own: the player-name notice of dialogs 86, 87 and
// 88, and the training notice of dialogs 241, 242 and 243 that the long-term training opens. Both
// keep no state; their dialogs carry the caption control 9924 of the dialog patches.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "qz_screens/host/screen.hpp"

namespace qz::notices {

inline constexpr std::uint16_t kCaptionId = 9924;

class PlayerNameNotice final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    // The caption gets the title; with a player number, the dialog's name control (1869, 1871 or
    // 1873) shows its template text with the first "%s" replaced by the player's name.
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

class TrainingNotice final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    // With the training flag, dialogs 241 and 242 show their training texts; every animation plays
    // the turning frames.
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    // A click on an OK picture button (picture 1272 or id 1) closes with `Done`, on a Cancel one
    // (picture 1260 or id 2) with `Cancel`.
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

// The frames of the training notice's animations: down and up again, the turning frame twice.
std::span<const std::uint16_t> training_frames();

}  // namespace qz::notices
