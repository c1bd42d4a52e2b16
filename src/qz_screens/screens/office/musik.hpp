// The music options dialog (259): the music mode, the music flag and the tracks of the playlist,
// kept in "musik.cfg" of the game directory. OK hands the settings to the music player at once
// and queues the file's new bytes for the exit writer; the dialog never writes the file itself.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::musik {

inline constexpr std::uint16_t kModeGroup = 6451;
inline constexpr std::uint16_t kFlagCheck = 3696;
inline constexpr std::uint16_t kPlayGroup = 6452;
inline constexpr std::uint16_t kTrackList = 6453;
inline constexpr std::string_view kFileName = "musik.cfg";

enum class MusicMode : std::uint16_t { Off = 0, Random = 1, Mood = 2, Playlist = 3 };

inline constexpr std::uint32_t kDefaultMask = 0xBFFB;
inline constexpr std::uint32_t kTrackBits = 0xFFFF;

// The track titles by slot of "Data/music.cpr"; slots 2 and 14 have none and are not listed.
inline constexpr std::array<std::string_view, 16> kTrackTitles = {
    "1987", "Brenlow 2 Forever!", "", "I Lost My Job", "Suspension", "Sad But True",
    "Great Expectations", "Getting Better", "Deep Depression", "High Hopes", "Brasil",
    "When All Else Fails", "Baby Please Don't Go", "Dreaming", "", "Go West",
};

// What "musik.cfg" holds.
struct MusicFile {
    MusicMode mode = MusicMode::Off;
    bool flag = false;
    std::uint32_t mask = kDefaultMask;
    friend bool operator==(const MusicFile&, const MusicFile&) = default;
};

// Reads the settings: the mode (u16 at 0, signed, clamped to 0..3), the flag (u16 at 2, signed,
// on from 1) and the track mask (u32 at 4); a field the bytes do not wholly hold keeps its default.
MusicFile read_music_file(std::span<const std::uint8_t> bytes);
// The 8 bytes the dialog writes: mode, flag as 0 or 1, mask.
std::vector<std::uint8_t> music_file_bytes(const MusicFile& file);

// The list's rows: the titles of the non-empty entries, in table order.
std::vector<std::string> collect_texts(std::span<const std::string_view> titles);
// One mark per non-empty entry, in the same order: bit k of the mask, k counting empty entries too.
std::vector<bool> collect_entries(std::span<const std::string_view> titles, std::uint32_t mask);
// The slot a row of the list stands for; none past the listed slots.
std::optional<std::size_t> slot_of_row(std::size_t row);

// Dialog 259: caption control 9924.
void patch_dialog(rch::DialogMap& dialogs);

class MusicScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;

    // The track list's rows and marks from the working mask.
    void fill_tracks(const DialogTemplate& dialog_template, View& view) const;

    MusicMode mode() const { return mode_; }
    bool flag() const { return flag_; }
    std::uint32_t stored_mask() const { return stored_mask_; }
    std::uint32_t working_mask() const { return working_mask_; }

private:
    MusicMode mode_ = MusicMode::Off;
    bool flag_ = false;
    std::uint32_t stored_mask_ = kDefaultMask;
    std::uint32_t working_mask_ = kDefaultMask;
    bool loaded_ = false;
};

}  // namespace qz::screens::musik
