/*
 * Shows the settings file in dialog 511 and turns the user's choices back into file bytes. The
 * first `open` reads the file into `config_` and unpacks two choices and five switches from it;
 * later calls show the values held in the object. OK in `event` collects the widgets, writes them
 * over their words in `config_` and queues the whole buffer, so words the dialog does not edit go
 * back as they were read. `open` has to come before `event`, or the defaults would be the base of
 * what is stored.
 */
#include "qz_screens/screens/office/konfig3d.hpp"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "qz_files/le.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/start/start.hpp"

namespace qz::screens::konfig3d {
namespace {

constexpr std::array<std::uint16_t, 1> kSettingsDialogs = {511};
// Byte offsets into the file: the choices lie at 12 and 16, the switches at 20, 24, 28, 32 and 36.
// The last word, at 40, is not touched by the dialog.
constexpr std::size_t kFirstChoiceAt = 12;
constexpr std::size_t kFirstFlagAt = 20;

std::uint32_t config_word(const ConfigBytes& config, std::size_t at) { return le::u32(config.data() + at); }

}  // namespace

ConfigBytes default_config() {
    ConfigBytes config{};
    // Eleven words of four bytes fill the 44 bytes exactly; a twelfth would be written past the
    // end of the array.
    const std::array<std::uint32_t, 11> words = {640, 480, 0, 2, 2, 1, 1, 1, 1, 1, 0x7FFF7FFF};
    for (std::size_t i = 0; i < words.size(); ++i) le::put_u32(config.data() + 4 * i, words[i]);
    return config;
}

ConfigBytes read_config(std::span<const std::uint8_t> bytes) {
    ConfigBytes config = default_config();
    // A short file replaces only the bytes it has: 10 bytes set width, height and the low half of
    // the third word. Anything after byte 44 is ignored.
    std::copy_n(bytes.begin(), std::min(bytes.size(), kFileSize), config.begin());
    return config;
}

std::string resolution_text(const ConfigBytes& config) {
    return fmt::format("{}x{}", config_word(config, 0), config_word(config, 4));
}

void patch_dialog(rch::DialogMap& dialogs) {
    auto it = dialogs.find(511);
    if (it == dialogs.end()) return;
    patches::insert_caption(it->second, patches::kCaptionId, it->second.title);
}

std::span<const std::uint16_t> SettingsScreen::dialogs() const { return kSettingsDialogs; }

void SettingsScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    // The file is read once per screen object. OK only queues the new bytes, so reading again on a
    // second `open` could bring back the old settings.
    if (!loaded_) {
        // A missing or unreadable file leaves the defaults.
        const auto bytes = context.game.find_file(kFileName);
        config_ = bytes ? read_config(*bytes) : default_config();
        resolution_ = resolution_text(config_);
        for (std::size_t i = 0; i < choices_.size(); ++i) choices_[i] = config_word(config_, kFirstChoiceAt + 4 * i);
        // Any non-zero word counts as on, but OK stores 1: a 5 in the file becomes 1.
        for (std::size_t i = 0; i < flags_.size(); ++i) flags_[i] = config_word(config_, kFirstFlagAt + 4 * i) != 0;
        loaded_ = true;
    }
    const std::array<std::uint16_t, 2> groups = {kFirstGroup, kSecondGroup};
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (auto* group = screen::control_state<widget::Options>(d, view, groups[i])) group->selected = choices_[i];
    }
    for (std::size_t i = 0; i < kChecks.size(); ++i) {
        if (auto* check = screen::control_state<widget::Check>(d, view, kChecks[i])) check->checked = flags_[i];
    }
    // Must come before the combo's toggle is disabled below, or it would make that target usable
    // again.
    view.enable_all_targets(d);
    if (const auto index = screen::control_index(d, kResolutionCombo)) {
        if (auto* combo = view.states[*index].as<widget::Combo>()) {
            combo->items = {resolution_};
            combo->selected = 0;
            combo->open = false;
        }
        // The resolution is the classic game's own: its drop-down never opens.
        view.disable(ev::ComboToggle{*index});
    }
}

Transition SettingsScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (const auto* toggle = std::get_if<ev::ComboToggle>(&event)) {
        const auto index = screen::control_index(d, kResolutionCombo);
        if (index && *index == toggle->control && *index < view.states.size()) {
            if (auto* combo = view.states[*index].as<widget::Combo>()) combo->open = false;
        }
        return transition::Stay{};
    }
    // Cancel leaves before any widget is read, so the members keep the last accepted values and
    // the next `open` shows those.
    if (start::is_cancel(d, event)) return transition::Close{answer::Cancel{}};
    if (!start::is_ok(d, event)) return transition::Stay{};

    const std::array<std::uint16_t, 2> groups = {kFirstGroup, kSecondGroup};
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const auto index = screen::control_index(d, groups[i]);
        // A control that is missing keeps the value from the file, while one without the expected
        // widget state is stored as 0 or off.
        if (!index || *index >= view.states.size()) continue;
        const auto* group = view.states[*index].as<widget::Options>();
        choices_[i] = group != nullptr ? group->selected : 0;
    }
    for (std::size_t i = 0; i < kChecks.size(); ++i) {
        const auto index = screen::control_index(d, kChecks[i]);
        if (!index || *index >= view.states.size()) continue;
        const auto* check = view.states[*index].as<widget::Check>();
        flags_[i] = check != nullptr && check->checked;
    }
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        le::put_u32(config_.data() + kFirstChoiceAt + 4 * i, static_cast<std::uint32_t>(choices_[i]));
    }
    for (std::size_t i = 0; i < flags_.size(); ++i) {
        le::put_u32(config_.data() + kFirstFlagAt + 4 * i, flags_[i] ? 1u : 0u);
    }
    queue_file(context.state, std::string(kFileName), std::vector<std::uint8_t>(config_.begin(), config_.end()));
    return transition::Close{answer::Done{}};
}

}  // namespace qz::screens::konfig3d
