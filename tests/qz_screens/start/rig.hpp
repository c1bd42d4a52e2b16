// One start-path screen opened on a dialog template, driven the way the host drives it: each
// event first goes through the view's own handling, and the screen sees it only when the view
// passes it on.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "qz_screens/host/screen.hpp"
#include "support/dialog_builder.hpp"

namespace qz::testkit {

// Member order matters: game and dialog are initialised through screen, so screen has to be
// declared before them. The state survives a second open(), while the view is replaced.
struct ScreenRig {
    std::unique_ptr<DialogScreen> screen;
    Game game;
    std::uint16_t dialog;
    SharedState state;
    View view;

    // The template is filed under the first number the screen reports, and that is the only dialog
    // this game holds. A screen that reads base data needs it passed in, since base is null by
    // default.
    ScreenRig(std::unique_ptr<DialogScreen> s, rch::DialogTemplate dialog_template,
              std::shared_ptr<const BaseData> base = nullptr, std::map<std::uint16_t, std::string> texts = {},
              std::filesystem::path game_dir = {})
        : screen(std::move(s)),
          game(std::move(game_dir), dialogs_of(screen->dialogs().front(), std::move(dialog_template)), std::move(base),
               std::move(texts), {}),
          dialog(screen->dialogs().front()) {}

    const rch::DialogTemplate& dialog_template() const { return *game.dialog(dialog); }

    void open() {
        // Changes a test made to the old view are gone after this, and what the screen should show
        // must be in state before the call.
        view = View::make(dialog_template(), dialog);
        ScreenContext context{game, dialog_template(), state};
        screen->open(context, view, args::Plain{});
    }

    Transition send(const UiEvent& event, bool flag = false) {
        // Stay is also the answer when the view keeps the event to itself, so kStay alone does not
        // prove that the screen saw it. The flag reaches the screen only.
        if (!view.handle_event(dialog_template(), event)) return transition::Stay{};
        ScreenContext context{game, dialog_template(), state};
        return screen->event(context, view, event, flag);
    }

    // The state of the first control with that id.
    template <typename T> T& state_of(std::uint16_t id) {
        const auto& controls = dialog_template().controls;
        for (std::size_t i = 0; i < controls.size(); ++i) {
            // A control and its state share the same position. If the control holds another widget
            // type than T, std::get throws.
            if (controls[i].id == id) return std::get<T>(view.states.at(i).widget);
        }
        throw std::out_of_range("no control " + std::to_string(id));
    }
    // Events address controls by position, so tests translate ids here. The first match wins, as
    // in state_of(), and an unknown id throws.
    std::size_t index_of(std::uint16_t id) const {
        const auto& controls = dialog_template().controls;
        for (std::size_t i = 0; i < controls.size(); ++i) {
            if (controls[i].id == id) return i;
        }
        throw std::out_of_range("no control " + std::to_string(id));
    }

private:
    // Static, since it runs while the constructor is still initialising the members.
    static rch::DialogMap dialogs_of(std::uint16_t number, rch::DialogTemplate dialog_template) {
        rch::DialogMap map;
        map[number] = std::move(dialog_template);
        return map;
    }
};

inline const Transition kStay = transition::Stay{};
inline const Transition kDone = transition::Close{answer::Done{}};
inline const Transition kCancel = transition::Close{answer::Cancel{}};

// Controls with an id, as the start dialogs carry them.
inline DialogBuilder& with_id(DialogBuilder& builder, rch::ControlKind::Payload payload, std::uint16_t id,
                              std::string text = {}, rch::Rect rect = {0, 0, 40, 20}) {
    return builder.control(std::move(payload), rect, id, std::move(text));
}

inline rch::ControlKind::Options option_items(std::vector<std::string> items, std::uint16_t flags = 0) {
    rch::ControlKind::Options options;
    // Items are 14 high and start 16 apart: the first spans 0 to 14, the second 16 to 30.
    float y = 0;
    for (auto& text : items) {
        options.items.push_back(rch::OptionItem{std::move(text), {0, y, 100, y + 14}, {}});
        y += 16;
    }
    options.flags = flags;
    return options;
}

}  // namespace qz::testkit
