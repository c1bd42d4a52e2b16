/*
 * Lets the player edit the music mode, a flag and the set of playlist tracks, and turns the result
 * into live settings and file bytes. Clicks on tracks change only a working mask; OK copies it,
 * with the mode and flag read from the widgets, into the accepted values, and cancel leaves those
 * alone. Titles sit in a table of slots with gaps, so list rows and mask bits are numbered
 * differently and slot_of_row converts between them. The file is looked for at the first open
 * only; later opens of the same screen object start from its accepted values.
 */
#include "qz_screens/screens/office/musik.hpp"

#include <algorithm>

#include "qz_files/le.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/start/start.hpp"

namespace qz::screens::musik {
namespace {

constexpr std::array<std::uint16_t, 1> kMusicDialogs = {259};

}  // namespace

MusicFile read_music_file(std::span<const std::uint8_t> bytes) {
    MusicFile file;
    // Each field has its own length test, so a short file still gives what it holds. The bytes FF
    // FF 01 00 read as mode -1, clamped to 0, and flag on, while the mask keeps its default.
    // Clamping before the cast means the enum never holds a value without a name.
    if (bytes.size() >= 2) file.mode = static_cast<MusicMode>(std::clamp<std::int16_t>(le::i16(bytes.data()), 0, 3));
    if (bytes.size() >= 4) file.flag = le::i16(bytes.data() + 2) >= 1;
    if (bytes.size() >= 8) file.mask = le::u32(bytes.data() + 4);
    return file;
}

// Writes the layout read_music_file expects, so the two must change together. Mode Playlist, flag
// on and mask 0xBFFB become 03 00 01 00 FB BF 00 00.
std::vector<std::uint8_t> music_file_bytes(const MusicFile& file) {
    std::vector<std::uint8_t> bytes(8, 0);
    le::put_u16(bytes.data(), static_cast<std::uint16_t>(file.mode));
    le::put_u16(bytes.data() + 2, file.flag ? 1 : 0);
    le::put_u32(bytes.data() + 4, file.mask);
    return bytes;
}

std::vector<std::string> collect_texts(std::span<const std::string_view> titles) {
    std::vector<std::string> rows;
    for (std::string_view title : titles) {
        if (!title.empty()) rows.emplace_back(title);
    }
    return rows;
}

std::vector<bool> collect_entries(std::span<const std::string_view> titles, std::uint32_t mask) {
    std::vector<bool> marks;
    for (std::size_t k = 0; k < titles.size(); ++k) {
        // Skips the same empty titles as collect_texts, so mark and row stay side by side. The bit
        // is chosen by k, the slot, not by the number of marks so far. Testing k against 32 first
        // avoids an undefined shift with a longer table.
        if (!titles[k].empty()) marks.push_back(k < 32 && ((mask >> k) & 1u) != 0);
    }
    return marks;
}

// Walks the slots and counts only those with a title. For row 2, slots 0 and 1 are counted, slot 2
// is skipped and slot 3 is the answer; row 13 gives slot 15, and row 14 gives none.
std::optional<std::size_t> slot_of_row(std::size_t row) {
    std::size_t listed = 0;
    for (std::size_t slot = 0; slot < kTrackTitles.size(); ++slot) {
        if (kTrackTitles[slot].empty()) continue;
        if (listed == row) return slot;
        ++listed;
    }
    return std::nullopt;
}

void patch_dialog(rch::DialogMap& dialogs) {
    auto it = dialogs.find(259);
    if (it == dialogs.end()) return;
    patches::insert_caption(it->second, patches::kCaptionId, it->second.title);
}

std::span<const std::uint16_t> MusicScreen::dialogs() const { return kMusicDialogs; }

void MusicScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    // Loading once matters because OK only queues the new bytes. The members already hold what was
    // accepted, and a second read could replace it with older contents.
    if (!loaded_) {
        // A missing or unreadable file is no error: the defaults stand in for it.
        const auto bytes = context.game.find_file(kFileName);
        const MusicFile file = bytes ? read_music_file(*bytes) : MusicFile{};
        mode_ = file.mode;
        flag_ = file.flag;
        stored_mask_ = file.mask;
        loaded_ = true;
    }
    if (auto* group = screen::control_state<widget::Options>(d, view, kModeGroup)) {
        group->selected = static_cast<std::int64_t>(mode_);
    }
    if (auto* check = screen::control_state<widget::Check>(d, view, kFlagCheck)) check->checked = flag_;
    // No play option is chosen at the start, so switching a track on does not start it until the
    // player picks the first option of this group.
    if (auto* group = screen::control_state<widget::Options>(d, view, kPlayGroup)) group->selected = -1;
    // Throws away track changes left from an earlier visit that ended in cancel.
    working_mask_ = stored_mask_;
    fill_tracks(d, view);
    view.enable_all_targets(d);
}

void MusicScreen::fill_tracks(const DialogTemplate& dialog_template, View& view) const {
    auto* list = screen::control_state<widget::List>(dialog_template, view, kTrackList);
    if (list == nullptr) return;
    list->items = collect_texts(kTrackTitles);
    // Rows and marks are rebuilt together from the same title table, which keeps them equal in
    // length. Any selected row is cleared too.
    list->marked = collect_entries(kTrackTitles, working_mask_);
    list->selected.reset();
}

Transition MusicScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    std::optional<std::pair<std::size_t, std::size_t>> row;
    if (const auto* r = std::get_if<ev::Row>(&event)) row = std::pair{r->control, r->row};
    if (const auto* c = std::get_if<ev::RowCell>(&event)) row = std::pair{c->control, c->row};
    if (row) {
        const auto list_index = screen::control_index(d, kTrackList);
        if (!list_index || *list_index != row->first || row->first >= view.states.size()) return transition::Stay{};
        const auto* list = view.states[row->first].as<widget::List>();
        // The event's row counts from the top of the visible part, so the scroll position is
        // added. With first_row 5, a click on row 3 means list row 8, which is slot 9.
        const std::size_t at = row->second + (list != nullptr ? list->first_row : 0);
        const auto slot = slot_of_row(at);
        if (!slot) return transition::Stay{};
        // Flips one bit, so a second click on the track undoes the first. The slot is at most 15,
        // well inside the mask.
        working_mask_ ^= 1u << *slot;
        const bool switched_on = ((working_mask_ >> *slot) & 1u) != 0;
        const auto* play = screen::control_state<widget::Options>(d, view, kPlayGroup);
        const auto* mode = screen::control_state<widget::Options>(d, view, kModeGroup);
        // A track is requested only when it was just switched on, the first play option is chosen
        // and the mode group stands on Playlist. The mode comes from the widget because mode_
        // still holds the last accepted choice until OK.
        if (switched_on && play != nullptr && play->selected == 0 && mode != nullptr &&
            mode->selected == static_cast<std::int64_t>(MusicMode::Playlist)) {
            context.state.music_play = *slot;
        }
        fill_tracks(d, view);
        return transition::Stay{};
    }
    if (start::is_cancel(d, event)) return transition::Close{answer::Cancel{}};
    if (!start::is_ok(d, event)) return transition::Stay{};

    if (const auto* group = screen::control_state<widget::Options>(d, view, kModeGroup)) {
        // No choice, or one past the four modes, leaves the mode as it was.
        if (group->selected >= 0 && group->selected <= 3) mode_ = static_cast<MusicMode>(group->selected);
    }
    if (const auto* check = screen::control_state<widget::Check>(d, view, kFlagCheck)) flag_ = check->checked;
    // Drops bits above the 16 slots that a loaded file may carry: 0x1BFFB becomes 0xBFFB.
    stored_mask_ = working_mask_ & kTrackBits;
    // A playlist without tracks turns into Off. This must come before the two outputs below, so
    // that the live settings and the queued file agree.
    if (mode_ == MusicMode::Playlist && stored_mask_ == 0) mode_ = MusicMode::Off;
    context.state.music_settings =
        MusicSettings{static_cast<std::uint16_t>(mode_), static_cast<std::uint16_t>(flag_ ? 1 : 0), stored_mask_};
    queue_file(context.state, std::string(kFileName), music_file_bytes(MusicFile{mode_, flag_, stored_mask_}));
    return transition::Close{answer::Done{}};
}

}  // namespace qz::screens::musik
