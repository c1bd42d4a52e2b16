// The training program editor (350): one of the human's 18 saved programs as a grid of seven days
// of three units, filled unit by unit from the unit buttons, renamed in an edit field, switched
// to another program in a list; every save writes all programs into the human's Manager record.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "qz_core/world/base_data.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::training::editor {

inline constexpr std::uint16_t kDialog = 350;
inline constexpr std::uint16_t kCaptionId = 9944;
inline constexpr std::uint16_t kProgramNames = 5651;
inline constexpr std::uint16_t kNameField = 4499;
inline constexpr std::size_t kNameLength = 29;  // characters of a saved name
// The grid: the text control of day d (row), unit u (column).
inline constexpr std::array<std::array<std::uint16_t, 3>, 7> kGrid = {{{4477, 4478, 4480},
                                                                       {4479, 4481, 4483},
                                                                       {4482, 4484, 4486},
                                                                       {4485, 4487, 4489},
                                                                       {4488, 4490, 4492},
                                                                       {4491, 4493, 4495},
                                                                       {4494, 4496, 4497}}};

// Dialog 350: inserts the caption 9944 (its title) and the unit buttons of the first seven unit
// groups, each group at its fixed place of the editor. `bar`: the x positions of the
// navigation-bar buttons.
void patch_dialog(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar, const BaseData* base);

// The editor; opened with the index of the program to edit (`args::Selection`).
class ProgramEditorScreen final : public DialogScreen {
public:
    struct Cursor {
        std::uint8_t day = 0;
        std::uint8_t unit = 0;
        friend bool operator==(const Cursor&, const Cursor&) = default;
    };

    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;

    Cursor cursor() const { return cursor_; }
    std::uint64_t program() const { return program_; }

private:
    void load(ScreenContext& context, View& view, std::uint64_t program);
    void draw(ScreenContext& context, View& view) const;
    void save(ScreenContext& context, const View& view);

    std::uint64_t program_ = 0;
    std::string name_;
    std::array<std::uint8_t, 21> units_{};
    Cursor cursor_;
    std::optional<std::uint16_t> pressed_;  // the last pressed unit button's id
};

}  // namespace qz::screens::training::editor
