// The 3D settings dialog (511): the choices and switches of the classic game's "Konfig3D.cfg"
// in the game directory. OK queues the file's new 44 bytes for the exit writer; the resolution
// is shown but cannot be changed.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::konfig3d {

inline constexpr std::uint16_t kFirstGroup = 6466;
inline constexpr std::uint16_t kSecondGroup = 6475;
inline constexpr std::array<std::uint16_t, 5> kChecks = {6467, 6468, 6472, 6473, 6474};
inline constexpr std::uint16_t kResolutionCombo = 6469;
inline constexpr std::string_view kFileName = "Konfig3D.cfg";
inline constexpr std::size_t kFileSize = 44;

using ConfigBytes = std::array<std::uint8_t, kFileSize>;

// Eleven u32: width 640, height 480, 0, the two choices 2 and 2, the five switches on, 0x7FFF7FFF.
ConfigBytes default_config();
// The defaults with the file's first bytes (at most 44) copied over them.
ConfigBytes read_config(std::span<const std::uint8_t> bytes);
// Width, the letter x and height, as decimals ("640x480").
std::string resolution_text(const ConfigBytes& config);

// Dialog 511: caption control 9924.
void patch_dialog(rch::DialogMap& dialogs);

class SettingsScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;

    const ConfigBytes& config() const { return config_; }

private:
    ConfigBytes config_ = default_config();
    std::string resolution_;
    std::array<std::int64_t, 2> choices_{};
    std::array<bool, 5> flags_{};
    bool loaded_ = false;
};

}  // namespace qz::screens::konfig3d
