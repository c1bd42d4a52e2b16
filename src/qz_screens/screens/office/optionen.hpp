// The options dialog (503): 28 game options each clicked through a fixed set of values, the
// auto-save interval on a slider, and two settings of the current human manager (the office
// variant and a once-only choice that is fixed once it has been changed). Clicks change only the
// screen's own copy; OK writes it back to the world and the running game, Cancel drops it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::optionen {

inline constexpr std::uint16_t kDialog = 503;
inline constexpr std::uint16_t kCaptionId = 9924;
inline constexpr std::uint16_t kVariantControl = 6346;
inline constexpr std::uint16_t kIntervalText = 6347;
inline constexpr std::uint16_t kIntervalSlider = 6348;
inline constexpr std::uint16_t kOnceTemplate = 6351;
inline constexpr std::uint16_t kOnceControl = 6352;
inline constexpr std::size_t kOptionCount = 39;
inline constexpr std::size_t kIntervalOption = 31;
inline constexpr std::size_t kMirroredOption = 16;

// Dialog 503: caption control 9924 with the dialog's title at position 0.
void patch_dialog(rch::DialogMap& dialogs);

// The classic text that shows a value: 4653 + v for 0..32, 4973 for 33, 5116 for 34, 5146 for
// 35 and 4653 for anything larger.
std::uint16_t value_text_id(std::uint32_t value);
std::string value_text(const Game& game, std::uint32_t value);

// The value a click on an option's control gives: a pair (a, b) turns a into b and anything
// else into a; a list steps to the element after the value's first occurrence, from the last to
// the first, and from a value not in the list to the first. `row` is the table row (0..27).
std::uint8_t clicked_value(std::size_t row, std::uint8_t value);
// The table row of a control id; none for a control outside the option table.
std::optional<std::size_t> option_row(std::uint16_t control_id);
// The option byte a table row shows.
std::size_t option_of_row(std::size_t row);

struct OptionsState {
    std::string template_text;  // the dialog file's text of 6351, kept once found
    std::uint16_t once_value = 0;  // 0..4
    bool once_fixed = false;
    std::array<std::uint8_t, kOptionCount> options{};
    std::uint8_t variant = 0;  // 0..2
};

// Writes every value control's text from the state.
void show_values(const OptionsState& state, const Game& game, const DialogTemplate& dialog_template, View& view);

class OptionsScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;

    const OptionsState& state() const { return state_; }

private:
    void write_back(ScreenContext& context) const;

    OptionsState state_;
};

}  // namespace qz::screens::optionen
