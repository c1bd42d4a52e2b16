#include "qz_screens/host/host.hpp"

#include <utility>

#include "qz_core/cycle/play_time.hpp"
#include "qz_core/log.hpp"
#include "qz_core/world/office_dialogs.hpp"
#include "qz_files/fatal.hpp"
#include "qz_screens/host/screen_helpers.hpp"

namespace qz {
namespace {

std::shared_ptr<spdlog::logger> log() { return logger("qz_screens::host"); }

// The forms of the office that depend on the human: the hub's second variant, the office
// overlay in its two sizes and the menu-text office.
bool own_office_form(std::uint16_t dialog) { return dialog == 429 || dialog == 483 || dialog == 504 || dialog == 501; }

// Whether the dialog file holds `dialog` and a screen of the registry runs it.
bool can_show(const Game& game, const ScreenRegistry& registry,
              const std::unordered_map<std::uint16_t, std::size_t>& by_dialog, std::uint16_t dialog) {
    const auto found = by_dialog.find(dialog);
    return game.dialog(dialog) != nullptr && found != by_dialog.end() && registry[found->second].screen;
}

// The office shown in place of a human's own form of it that cannot be shown: the hub, or the
// menu hub for a human without a club; none for any other dialog, or when that office cannot be
// shown either.
std::optional<std::uint16_t> office_in_place(const Game& game, const ScreenRegistry& registry,
                                             const std::unordered_map<std::uint16_t, std::size_t>& by_dialog,
                                             StateMutex& state, std::uint16_t dialog) {
    if (!own_office_form(dialog)) return std::nullopt;
    bool club = true;
    {
        auto guard = state.lock();
        if (const HumanManager* human = screen::current_human(*guard)) club = human->has_club != 0;
    }
    const std::uint16_t office = club ? 147 : 302;
    if (!can_show(game, registry, by_dialog, office)) return std::nullopt;
    return office;
}

}  // namespace

ScreenHost ScreenHost::start(const Game& game, SeedSource seed_source) {
    // Read where the exit writes it back, in whatever case the installation holds it.
    const auto play_time = game::find_path(game.game_dir(), cycle::kPlayTimeFile);
    auto state = make_shared_state(
        cycle::load_play_time(play_time ? *play_time : game.game_dir() / cycle::kPlayTimeFile));
    auto ends = cycle::spawn_game_cycle(game.base(), state, std::move(seed_source));
    return ScreenHost(registry::screen_registry(), std::move(state), std::move(ends));
}

ScreenHost::ScreenHost(ScreenRegistry registry, SharedStateHandle state, CycleHostEnds ends)
    : answers_(std::move(ends.answers)),
      registry_(std::move(registry)),
      by_dialog_(registry::dialog_map(registry_)),
      state_(std::move(state)),
      requests_(std::move(ends.requests)) {}

const View& ScreenHost::top_view() const {
    if (stack_.empty()) fatal("a screen is open");
    return stack_.back().view;
}

View& ScreenHost::top_view_mut() {
    if (stack_.empty()) fatal("a screen is open");
    return stack_.back().view;
}

DialogAction ScreenHost::poll(const Game& game) {
    auto received = requests_.try_receive();
    if (received.value) return on_request(game, std::move(*received.value));
    if (received.closed) return DialogAction::Gone;
    return DialogAction::Nothing;
}

DialogAction ScreenHost::receive(const Game& game, std::uint16_t* dialog) {
    auto received = requests_.receive();
    if (!received) return DialogAction::Gone;
    if (dialog) *dialog = received->dialog;
    return on_request(game, std::move(*received));
}

DialogAction ScreenHost::send_answer(CycleAnswer answer) {
    if (answers_.send(std::move(answer))) return DialogAction::Gone;
    return DialogAction::Nothing;
}

DialogAction ScreenHost::on_request(const Game& game, CycleRequest request) {
    ++requests_taken_;
    if (stack_.size() == 1 && stack_.front().view.dialog == request.dialog) {
        if (const DialogTemplate* dialog_template = game.dialog(request.dialog)) {
            OpenScreen& root = stack_.front();
            bool taken = false;
            {
                auto guard = state_->lock();
                ScreenContext context{game, *dialog_template, *guard};
                taken = registry_[root.screen].screen->message(context, root.view, request.args);
            }
            if (taken) {
                waiting_ = false;
                return DialogAction::Nothing;
            }
        }
    }
    auto opened = open(game, request);
    if (!opened) {
        // A turn whose office cannot appear would pass as a lost week; the plain office serves.
        if (const auto office = office_in_place(game, registry_, by_dialog_, *state_, request.dialog)) {
            log()->warn("the office {} is shown in place of dialog {}", *office, request.dialog);
            request.dialog = *office;
            opened = open(game, request);
        }
    }
    if (!opened) {
        // The cycle must never wait for a dialog that cannot appear; what was shown stays.
        waiting_ = true;
        return send_answer(answer::Cancel{});
    }
    stack_.clear();
    stack_.push_back(std::move(*opened));
    waiting_ = false;
    return DialogAction::Show;
}

std::optional<OpenScreen> ScreenHost::open(const Game& game, const CycleRequest& request) {
    const DialogTemplate* dialog_template = game.dialog(request.dialog);
    if (!dialog_template) {
        log()->warn("dialog {} is not in the game's dialog file", request.dialog);
        return std::nullopt;
    }
    auto found = by_dialog_.find(request.dialog);
    if (found == by_dialog_.end()) {
        log()->warn("no screen runs dialog {}", request.dialog);
        return std::nullopt;
    }
    DialogScreen* screen = registry_[found->second].screen.get();
    if (!screen) {
        log()->warn("no screen runs dialog {} yet ({} is still to build)", request.dialog,
                    registry_[found->second].name);
        return std::nullopt;
    }

    OpenScreen opened{found->second, View::make(*dialog_template, request.dialog)};
    {
        auto guard = state_->lock();
        ScreenContext context{game, *dialog_template, *guard};
        screen->open(context, opened.view, request.args);
    }
    // After the screen's own `open`, so that these add to what the screen switched off.
    const auto& controls = dialog_template->controls;
    for (std::size_t k = 0; k < controls.size(); ++k) {
        if (controls[k].id == host::kDeadButton) opened.view.disable(ev::Click{k});
        if (controls[k].id == host::kHelpButton && !game.help()) opened.view.disable(ev::Click{k});
    }
    return opened;
}

DialogAction ScreenHost::apply(const Game& game, Transition transition) {
    if (std::holds_alternative<transition::Stay>(transition)) return DialogAction::Nothing;

    if (auto* open_child = std::get_if<transition::Open>(&transition)) {
        auto opened = open(game, open_child->request);
        if (!opened) return DialogAction::Nothing;
        stack_.push_back(std::move(*opened));
        return DialogAction::Show;
    }

    auto& answer = std::get<transition::Close>(transition).answer;
    if (stack_.size() <= 1) {
        // A switch to a dialog that cannot be shown would come back as a cancel and end the
        // office turn; the screen stays instead, as it does when a child dialog is missing.
        if (const auto* to = std::get_if<answer::Switch>(&answer)) {
            std::uint16_t asked = to->dialog;
            {
                auto guard = state_->lock();
                if (const HumanManager* human = screen::current_human(*guard)) asked = office_switch_dialog(*human, asked);
            }
            if (!can_show(game, registry_, by_dialog_, asked) && !office_in_place(game, registry_, by_dialog_, *state_, asked)) {
                if (game.dialog(asked) == nullptr) {
                    log()->warn("dialog {} is not in the game's dialog file", asked);
                } else {
                    log()->warn("no screen runs dialog {}", asked);
                }
                return DialogAction::Nothing;
            }
        }
        waiting_ = true;
        return send_answer(std::move(answer));
    }

    OpenScreen closed = std::move(stack_.back());
    stack_.pop_back();
    if (closed.view.dialog == host::kHelpDialog) return DialogAction::Show;

    OpenScreen& parent = stack_.back();
    if (closed.view.pointer) parent.view.pointer = closed.view.pointer;
    const DialogTemplate* parent_template = game.dialog(parent.view.dialog);
    if (!parent_template) return DialogAction::Show;

    Transition next;
    {
        auto guard = state_->lock();
        ScreenContext context{game, *parent_template, *guard};
        next = registry_[parent.screen].screen->returned(context, parent.view, answer);
    }
    return apply(game, std::move(next)) == DialogAction::Gone ? DialogAction::Gone : DialogAction::Show;
}

DialogAction ScreenHost::event(const Game& game, const UiEvent& event, bool flag) {
    if (stack_.empty() || waiting_) return DialogAction::Nothing;
    const DialogTemplate* dialog_template = game.dialog(stack_.back().view.dialog);
    if (!dialog_template) return DialogAction::Nothing;
    const auto& controls = dialog_template->controls;

    const auto control_of = [&](std::size_t k) -> const DialogControl* {
        return k < controls.size() ? &controls[k] : nullptr;
    };

    if (const auto* click = std::get_if<ev::Click>(&event)) {
        if (const DialogControl* control = control_of(click->control)) {
            if (control->id == host::kHelpButton) {
                if (!game.help()) return DialogAction::Nothing;
                return apply(game, transition::Open{CycleRequest{host::kHelpDialog,
                                                                 args::Number{stack_.back().view.dialog}}});
            }
            if (control->id == host::kDeadButton) return DialogAction::Nothing;
        }
    }

    if (flag) {
        const auto kind_of = [&](std::size_t k) {
            const DialogControl* control = control_of(k);
            return control ? std::optional(control->kind.id()) : std::nullopt;
        };
        if (const auto* click = std::get_if<ev::Click>(&event);
            click && kind_of(click->control) == ControlKindId::StateButton) {
            return DialogAction::Nothing;
        }
        if (const auto* secondary = std::get_if<ev::SecondaryClick>(&event)) {
            const auto* element = std::get_if<element::Control>(&secondary->element);
            if (element && kind_of(element->control) == ControlKindId::StateButton) return DialogAction::Nothing;
        }
        if (const auto* item = std::get_if<ev::Item>(&event);
            item && kind_of(item->control) == ControlKindId::Options) {
            return DialogAction::Nothing;
        }
    }

    OpenScreen& top = stack_.back();
    if (!top.view.handle_event(*dialog_template, event)) return DialogAction::Nothing;

    Transition next;
    {
        auto guard = state_->lock();
        ScreenContext context{game, *dialog_template, *guard};
        next = registry_[top.screen].screen->event(context, top.view, event, flag);
    }
    return apply(game, std::move(next));
}

DialogAction ScreenHost::tick(const Game& game, float dt) {
    if (stack_.empty() || waiting_) return DialogAction::Nothing;
    OpenScreen& top = stack_.back();
    const DialogTemplate* dialog_template = game.dialog(top.view.dialog);
    if (!dialog_template) return DialogAction::Nothing;
    Transition next;
    {
        auto guard = state_->lock();
        ScreenContext context{game, *dialog_template, *guard};
        next = registry_[top.screen].screen->tick(context, top.view, dt);
    }
    return apply(game, std::move(next));
}

bool ScreenHost::top_ticks() const {
    return !stack_.empty() && registry_[stack_.back().screen].screen->ticks();
}

namespace host {

std::vector<std::uint16_t> served_dialogs() {
    std::vector<std::uint16_t> numbers;
    for (const auto& entry : registry::screen_registry()) {
        numbers.insert(numbers.end(), entry.dialogs.begin(), entry.dialogs.end());
    }
    return numbers;
}

}  // namespace host
}  // namespace qz
