// The notepad (397) and the two settings dialogs, music (259) and 3D (511), over dialog templates
// made here. The settings screens read their files from a scratch game directory and queue what
// they write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qz_files/le.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/office/konfig3d.hpp"
#include "qz_screens/screens/office/musik.hpp"
#include "qz_screens/screens/office/notepad.hpp"
#include "support/cpu_time.hpp"
#include "support/dialog_builder.hpp"
#include "support/scratch.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace notepad_settings_test {

using testkit::DialogBuilder;

// The three outcomes the tests compare against: the dialog stays open, or it closes with one of
// two different answers, so a mix-up of OK and Cancel shows up as an unequal transition.
const Transition kSettingsStay = transition::Stay{};
const Transition kSettingsDone = transition::Close{answer::Done{}};
const Transition kSettingsCancel = transition::Close{answer::Cancel{}};

// Builds an option group by hand, with its rows 16 units apart and 14 high and without row texts.
// Four items end in the row {0, 48, 100, 62}. The tests address the group by its id and the rows
// by their index, so the missing texts do not matter.
DialogControl settings_options(std::uint16_t id, std::size_t items) {
    rch::ControlKind::Options options;
    for (std::size_t i = 0; i < items; ++i) {
        options.items.push_back(rch::OptionItem{"", {0, 16.0f * i, 100, 16.0f * i + 14}, {}});
    }
    DialogControl c;
    c.kind.payload = std::move(options);
    c.id = id;
    c.rect = {10, 10, 110, 90};
    return c;
}

// The lookup's result is dereferenced without a check, so the id must belong to a control of the
// given template.
std::size_t settings_index(const DialogTemplate& d, std::uint16_t id) { return *screen::control_index(d, id); }

// --- notepad ---

DialogTemplate notepad_dialog() {
    // The dialog sits in a map because patch_dialog works on the whole map and is given no single
    // template; 397 is the key it is read back under. The tests use the patched copy, as the
    // screen expects it.
    rch::DialogMap map;
    map[397] = DialogBuilder("Notizblock")
                   .control(rch::ControlKind::Edit{64}, {10, 30, 300, 200}, screens::notepad::kTextField)
                   .button(screens::notepad::kClearButton, 5)
                   .button(1, 1272)
                   .button(2, 1260)
                   .build();
    screens::notepad::patch_dialog(map);
    return map.at(397);
}

// A world whose first human takes manager slot 1 (the human-slot word of slot 1 is positive).
SharedState notepad_state() {
    testkit::WorldBuilder b;
    testkit::put_i16(b.globals, 22, 1);
    SharedState state;
    state.world = b.world();
    // An engaged but empty game state is enough for the screen to count a game as running; the
    // test without a running game resets this optional.
    state.game = GameState{};
    return state;
}

// Holds the screen with all it works on. The view is made from the template, so d has to stay
// declared before view: members are initialised in declaration order. open() can be called again
// on the same fixture and reuses the same screen and view.
struct Notepad {
    DialogTemplate d = notepad_dialog();
    Game game{{}, {}, std::make_shared<BaseData>(), {}, {}};
    SharedState state;
    screens::notepad::NotepadScreen screen;
    View view = View::make(d, 397);

    explicit Notepad(SharedState s) : state(std::move(s)) {}
    void open() {
        // The context is built anew for the call but hands over the fixture's own state, which is
        // why a note stored by OK can be read back through note().
        ScreenContext context{game, d, state};
        screen.open(context, view, args::Plain{});
    }
    Transition click(std::uint16_t id) {
        ScreenContext context{game, d, state};
        return screen.event(context, view, ev::Click{settings_index(d, id)}, false);
    }
    std::string field() const { return view.control_text(settings_index(d, screens::notepad::kTextField)); }
    // A window onto the note bytes in the world and not a copy: it shows what the screen stored
    // last. Index 1 is the manager slot that notepad_state() gives the first human.
    std::span<const std::uint8_t> note() const { return state.world->notes.at(1).bytes; }
};

TEST(NotepadScreen, FullNoteWithoutNulIsShownWhole) {
    Notepad pad(notepad_state());
    // Fills 1023 of the 1024 bytes, the longest text a note can hold, with no zero among them. The
    // text must then end by its length and not at a zero found on the way.
    std::fill_n(pad.state.world->notes.at(1).bytes.begin(), 1023, std::uint8_t{'a'});
    pad.open();
    EXPECT_EQ(pad.field(), std::string(1023, 'a'));
    EXPECT_EQ(pad.view.focus, settings_index(pad.d, screens::notepad::kTextField));
    EXPECT_EQ(pad.view.control_text(0), "Notizblock");
}

TEST(NotepadScreen, OkStoresTheTextCutTo1023BytesWithTheLastByteZero) {
    struct Case {
        std::string typed;
        std::vector<std::uint8_t> stored;  // then zeros up to 1024
    };
    // Notes are stored in Windows-1252, one byte per character: the check mark U+2713 has no code
    // there and becomes '?', while the euro sign becomes 0x80. Of 1500 typed characters 1023 are
    // kept, so that the 1024th byte is left for the zero.
    const Case cases[] = {
        {std::string(1500, 'b'), std::vector<std::uint8_t>(1023, 'b')},
        {"Kaufen \xE2\x9C\x93 \xE2\x82\xAC", {'K', 'a', 'u', 'f', 'e', 'n', ' ', '?', ' ', 0x80}},
        {"", {}},
    };
    for (const Case& c : cases) {
        Notepad pad(notepad_state());
        // The old note is 'z' throughout, so a byte that OK fails to overwrite would show up in
        // the comparison of all 1024 bytes. Ending the new text with a single zero would not be
        // enough.
        std::fill(pad.state.world->notes.at(1).bytes.begin(), pad.state.world->notes.at(1).bytes.end(), std::uint8_t{'z'});
        pad.open();
        pad.view.set_text(pad.d, screens::notepad::kTextField, c.typed);
        EXPECT_EQ(pad.click(1), kSettingsDone);
        std::vector<std::uint8_t> expected = c.stored;
        expected.resize(1024, 0);
        EXPECT_EQ(std::vector<std::uint8_t>(pad.note().begin(), pad.note().end()), expected) << c.typed.size();
    }
}

TEST(NotepadScreen, ClearThenOkStoresAnEmptyNoteAndCancelStoresNothing) {
    Notepad pad(notepad_state());
    pad.state.world->notes.at(1).set_text("Alt");
    pad.open();
    EXPECT_EQ(pad.field(), "Alt");
    // Clear empties the field and leaves the dialog open; the stored note is untouched until OK.
    // That is why "Alt" is still there after Clear, new typing and Cancel.
    EXPECT_EQ(pad.click(screens::notepad::kClearButton), kSettingsStay);
    EXPECT_EQ(pad.field(), "");
    pad.view.set_text(pad.d, screens::notepad::kTextField, "Neu");
    EXPECT_EQ(pad.click(2), kSettingsCancel);
    EXPECT_EQ(pad.state.world->notes.at(1).text(), "Alt");

    // A second round on the same fixture. The note still holds "Alt", so the 1024 zeros checked
    // below can only come from this OK.
    pad.open();
    EXPECT_EQ(pad.click(screens::notepad::kClearButton), kSettingsStay);
    EXPECT_EQ(pad.click(1), kSettingsDone);
    EXPECT_EQ(std::vector<std::uint8_t>(pad.note().begin(), pad.note().end()), std::vector<std::uint8_t>(1024, 0));
}

TEST(NotepadScreen, WithoutARunningGameTheFieldStartsEmptyAndOkStoresNothing) {
    SharedState state = notepad_state();
    state.world->notes.at(1).set_text("Bleibt");
    // Only the game is dropped; the world with its note stays. The empty field therefore shows
    // that the screen asks for a running game before it looks at the notes, and OK closes as usual
    // without writing.
    state.game.reset();
    Notepad pad(std::move(state));
    pad.open();
    EXPECT_EQ(pad.field(), "");
    pad.view.set_text(pad.d, screens::notepad::kTextField, "Weg");
    EXPECT_EQ(pad.click(1), kSettingsDone);
    EXPECT_EQ(pad.state.world->notes.at(1).text(), "Bleibt");
}

// --- music ---

using screens::musik::MusicFile;
using screens::musik::MusicMode;

TEST(MusicSettings, FileReadRules) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        MusicFile expected;
    };
    // The file is a 16-bit mode, a 16-bit flag and a 32-bit mask, all little-endian; a field that
    // is not wholly there takes its default, so 3 bytes yield just the mode. Mode and flag are
    // read as signed: 7 ends up as the last mode, and 0xFFFE, that is -2, as Off. A flag of 5
    // counts as set, 0xFFFF, that is -1, does not. Bytes past the eighth are ignored, and a stored
    // mask of 0 is kept and not replaced by the default.
    const Case cases[] = {
        {{}, {MusicMode::Off, false, 0xBFFB}},
        {{2, 0, 1}, {MusicMode::Mood, false, 0xBFFB}},
        {{7, 0, 1, 0, 0x11}, {MusicMode::Playlist, true, 0xBFFB}},
        {{0xFE, 0xFF}, {MusicMode::Off, false, 0xBFFB}},
        {{1, 0, 5, 0, 0x78, 0x56, 0x34, 0x12, 9, 9}, {MusicMode::Random, true, 0x12345678}},
        {{3, 0, 0xFF, 0xFF, 0, 0, 0, 0}, {MusicMode::Playlist, false, 0}},
    };
    for (const Case& c : cases) {
        // The cases all differ in length, so the printed size tells which one failed.
        EXPECT_EQ(screens::musik::read_music_file(c.bytes), c.expected) << c.bytes.size();
    }
}

TEST(MusicSettings, TrackListSkipsTheUnnamedSlots) {
    const auto rows = screens::musik::collect_texts(screens::musik::kTrackTitles);
    // An assertion that ends the test, because the rows are indexed up to 13 right after it.
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows[2], "I Lost My Job");
    EXPECT_EQ(rows[13], "Go West");
    // Bit k belongs to table entry k, the empty entries counted: bit 6 marks row 5.
    const auto marks = screens::musik::collect_entries(screens::musik::kTrackTitles, 1u << 6);
    ASSERT_EQ(marks.size(), 14u);
    for (std::size_t r = 0; r < marks.size(); ++r) EXPECT_EQ(marks[r], r == 5) << r;
}

DialogTemplate music_dialog() {
    rch::DialogMap map;
    DialogTemplate d = DialogBuilder("Musik").build();
    d.controls.push_back(settings_options(screens::musik::kModeGroup, 4));
    d.controls.push_back(settings_options(screens::musik::kPlayGroup, 2));
    DialogControl check;
    // The payload's kind has to match the widget type that the tests later ask control_state for,
    // here widget::Check; the pointer they get back is dereferenced unchecked.
    check.kind.payload = rch::ControlKind::Check{};
    check.id = screens::musik::kFlagCheck;
    d.controls.push_back(check);
    DialogControl list;
    list.kind.payload = rch::ControlKind::List{};
    list.id = screens::musik::kTrackList;
    list.rect = {10, 100, 300, 400};
    d.controls.push_back(list);
    map[259] = std::move(d);
    // A builder without a title puts no title control in front, so control 0 of its dialog is the
    // button itself. With a title, control 0 would be the title, as in the notepad's dialog.
    map[259].controls.push_back(DialogBuilder().button(1, 1272).build().controls.at(0));
    map[259].controls.push_back(DialogBuilder().button(2, 1260).build().controls.at(0));
    screens::musik::patch_dialog(map);
    return map.at(259);
}

// Holds the music screen over a scratch directory. The directory is declared before the game and
// so outlives it. The game is held by pointer because it is to be made in the constructor's body,
// once the file is in place.
struct MusicDialog {
    testkit::ScratchDir dir;
    DialogTemplate d = music_dialog();
    std::unique_ptr<Game> game;
    SharedState state;
    screens::musik::MusicScreen screen;
    View view = View::make(d, 259);

    // No value means that there is no file at all, which is not the same as an empty vector: that
    // would write a file of length 0.
    explicit MusicDialog(std::optional<std::vector<std::uint8_t>> file) {
        // Written in capitals, while the screen queues its output as "musik.cfg": the file has to
        // be found whatever the case of its name.
        if (file) dir.write("MUSIK.CFG", *file);
        game = std::make_unique<Game>(dir.path(), rch::DialogMap{}, std::make_shared<BaseData>(),
                                      std::map<std::uint16_t, std::string>{}, std::map<std::uint16_t, std::string>{});
        open();
    }
    // Makes a fresh view but keeps the screen and the shared state. What a second opening shows
    // can therefore not be left over from the old controls.
    void open() {
        view = View::make(d, 259);
        ScreenContext context{*game, d, state};
        screen.open(context, view, args::Plain{});
    }
    Transition event(const UiEvent& event) {
        ScreenContext context{*game, d, state};
        return screen.event(context, view, event, false);
    }
    Transition row(std::size_t r) { return event(ev::Row{settings_index(d, screens::musik::kTrackList), r}); }
    Transition click(std::uint16_t id) { return event(ev::Click{settings_index(d, id)}); }
    // Returns the widget state itself, to be written to: the tests choose an option by setting
    // selected, without sending an event. The screen has to read the choice from the view when it
    // needs it.
    widget::Options& group(std::uint16_t id) { return *screen::control_state<widget::Options>(d, view, id); }
    const widget::List& list() { return *screen::control_state<widget::List>(d, view, screens::musik::kTrackList); }
};

// Builds the eight bytes that OK must queue, in the layout read_music_file reads. For example (1,
// 0, 0xBFFB) becomes 01 00 00 00 FB BF 00 00.
std::vector<std::uint8_t> music_bytes(std::uint16_t mode, std::uint16_t flag, std::uint32_t mask) {
    std::vector<std::uint8_t> bytes(8);
    le::put_u16(bytes.data(), mode);
    le::put_u16(bytes.data() + 2, flag);
    le::put_u32(bytes.data() + 4, mask);
    return bytes;
}

TEST(MusicSettings, OpeningShowsTheFileAndRowsToggleTheirSlotsBit) {
    // Mode 7 is out of range and selects the last option, 3; flag 1 sets the check; the mask 0
    // leaves all 14 rows unmarked. The play group starts without a selection, -1, as the file has
    // no field for it.
    MusicDialog music(std::vector<std::uint8_t>{7, 0, 1, 0, 0, 0, 0, 0});
    EXPECT_EQ(music.group(screens::musik::kModeGroup).selected, 3);
    EXPECT_EQ(music.group(screens::musik::kPlayGroup).selected, -1);
    EXPECT_TRUE(screen::control_state<widget::Check>(music.d, music.view, screens::musik::kFlagCheck)->checked);
    EXPECT_EQ(music.list().items.size(), 14u);
    EXPECT_EQ(music.list().marked, std::vector<bool>(14, false));

    struct Case {
        std::size_t row;
        std::uint32_t bit;
    };
    // A row's slot is its number plus the unnamed slots before it: none before row 0, one before
    // row 2 (slot 3), two before row 13 (slot 15). Using the row number as the bit would pass for
    // row 0 alone.
    for (const Case c : {Case{13, 1u << 15}, Case{2, 1u << 3}, Case{0, 1u}}) {
        const std::uint32_t before = music.screen.working_mask();
        EXPECT_EQ(music.row(c.row), kSettingsStay);
        EXPECT_EQ(music.screen.working_mask(), before ^ c.bit) << c.row;
        EXPECT_TRUE(music.list().marked.at(c.row));
    }
    // Row 14 is one past the last row. It must be ignored, so the mask still holds exactly the
    // three bits set above.
    EXPECT_EQ(music.row(14), kSettingsStay);
    EXPECT_EQ(music.screen.working_mask(), (1u << 15) | (1u << 3) | 1u);
    EXPECT_FALSE(music.state.music_play) << "the play choice is not 0";
}

TEST(MusicSettings, SwitchingATrackOnInPlaylistModeWithPlayChoiceZeroPlaysIt) {
    MusicDialog music(std::vector<std::uint8_t>{3, 0, 0, 0, 0, 0, 0, 0});
    // Set after opening, since opening leaves the play group at -1 and then a track switched on
    // would not be played.
    music.group(screens::musik::kPlayGroup).selected = 0;
    EXPECT_EQ(music.row(5), kSettingsStay);  // slot 6
    EXPECT_EQ(music.state.music_play, std::optional<std::uint64_t>{6});
    // The request is cleared by hand so that the second click can be judged alone: it switches the
    // track off and must not ask for a new one.
    music.state.music_play.reset();
    EXPECT_EQ(music.row(5), kSettingsStay);  // switched off again: nothing plays
    EXPECT_FALSE(music.state.music_play);
}

TEST(MusicSettings, PlaylistWithoutTracksIsStoredAsOff) {
    // The mask holds the single bit 4, and row 3 is slot 4. Switching it off leaves the mask at 0,
    // and a playlist without tracks is turned into mode 0 on OK. The screen's own mode, the shared
    // settings and the queued bytes must all agree on that.
    MusicDialog music(music_bytes(3, 0, 1u << 4));
    EXPECT_EQ(music.row(3), kSettingsStay);  // slot 4 off: no track left
    EXPECT_EQ(music.click(1), kSettingsDone);
    EXPECT_EQ(music.screen.mode(), MusicMode::Off);
    ASSERT_TRUE(music.state.music_settings);
    EXPECT_EQ(music.state.music_settings->mode, 0);
    ASSERT_EQ(music.state.pending_files.size(), 1u);
    EXPECT_EQ(music.state.pending_files[0].bytes, music_bytes(0, 0, 0));
}

TEST(MusicSettings, ConfirmingTwiceQueuesOneEntryWithTheLaterBytes) {
    MusicDialog music(std::nullopt);
    // Without a file the screen starts from the default mask, the same one read_music_file gives
    // for empty input.
    EXPECT_EQ(music.screen.stored_mask(), 0xBFFBu);
    music.group(screens::musik::kModeGroup).selected = 1;
    EXPECT_EQ(music.click(1), kSettingsDone);
    EXPECT_EQ(music.state.pending_files.at(0).bytes, music_bytes(1, 0, 0xBFFB));

    // OK has only queued the bytes, and the scratch directory still has no file. The mode shown
    // now must come from what was kept in memory; reading the directory again would bring back the
    // defaults.
    music.open();
    EXPECT_EQ(music.group(screens::musik::kModeGroup).selected, 1) << "later openings show the confirmed state";
    music.group(screens::musik::kModeGroup).selected = 2;
    screen::control_state<widget::Check>(music.d, music.view, screens::musik::kFlagCheck)->checked = true;
    // Row 0 is slot 0, which is on in the default mask: 0xBFFB becomes 0xBFFA.
    EXPECT_EQ(music.row(0), kSettingsStay);
    EXPECT_EQ(music.click(1), kSettingsDone);
    // The second OK must replace the entry queued under the same file name. Appending would leave
    // two versions of one file in the queue.
    ASSERT_EQ(music.state.pending_files.size(), 1u);
    EXPECT_EQ(music.state.pending_files[0].name, "musik.cfg");
    EXPECT_EQ(music.state.pending_files[0].bytes, music_bytes(2, 1, 0xBFFA));
    ASSERT_TRUE(music.state.music_settings);
    // The shared settings carry the same three numbers as the queued bytes: 2, 1 and 0xBFFA.
    EXPECT_EQ(music.state.music_settings->mode, 2);
    EXPECT_EQ(music.state.music_settings->choice, 1);
    EXPECT_EQ(music.state.music_settings->value, 0xBFFAu);
}

TEST(MusicSettings, CancelQueuesNothingAndTheWorkingMaskIsResetOnReopening) {
    MusicDialog music(music_bytes(1, 0, 0x0001));
    // A row click changes the working mask alone. Cancel drops it, and the next opening takes the
    // stored mask again, here 0x0001.
    EXPECT_EQ(music.row(1), kSettingsStay);
    EXPECT_EQ(music.click(2), kSettingsCancel);
    EXPECT_TRUE(music.state.pending_files.empty());
    EXPECT_FALSE(music.state.music_settings);
    music.open();
    EXPECT_EQ(music.screen.working_mask(), 0x0001u);
}

// --- 3D settings ---

DialogTemplate settings_3d_dialog() {
    rch::DialogMap map;
    DialogTemplate d = DialogBuilder("3D").build();
    d.controls.push_back(settings_options(screens::konfig3d::kFirstGroup, 3));
    d.controls.push_back(settings_options(screens::konfig3d::kSecondGroup, 3));
    // The ids come from the screen's own list, so the template has a check box for whichever ids
    // the screen expects.
    for (std::uint16_t id : screens::konfig3d::kChecks) {
        DialogControl check;
        check.kind.payload = rch::ControlKind::Check{};
        check.id = id;
        d.controls.push_back(check);
    }
    DialogControl combo;
    combo.kind.payload = rch::ControlKind::Combo{};
    combo.id = screens::konfig3d::kResolutionCombo;
    combo.rect = {10, 200, 200, 220};
    d.controls.push_back(combo);
    d.controls.push_back(DialogBuilder().button(1, 1272).build().controls.at(0));
    d.controls.push_back(DialogBuilder().button(2, 1260).build().controls.at(0));
    map[511] = std::move(d);
    screens::konfig3d::patch_dialog(map);
    return map.at(511);
}

// The counterpart of MusicDialog for the 3D settings: the file is written first, then the game is
// made over the directory, then the screen is opened, once, in the constructor.
struct Settings3d {
    testkit::ScratchDir dir;
    DialogTemplate d = settings_3d_dialog();
    std::unique_ptr<Game> game;
    SharedState state;
    screens::konfig3d::SettingsScreen screen;
    View view = View::make(d, 511);

    explicit Settings3d(std::optional<std::vector<std::uint8_t>> file) {
        if (file) dir.write("Konfig3D.cfg", *file);
        game = std::make_unique<Game>(dir.path(), rch::DialogMap{}, std::make_shared<BaseData>(),
                                      std::map<std::uint16_t, std::string>{}, std::map<std::uint16_t, std::string>{});
        ScreenContext context{*game, d, state};
        screen.open(context, view, args::Plain{});
    }
    Transition event(const UiEvent& event) {
        ScreenContext context{*game, d, state};
        return screen.event(context, view, event, false);
    }
};

// Turns numbers into consecutive little-endian 32-bit words. The configuration has eleven of them,
// 44 bytes in all.
std::vector<std::uint8_t> config_words(std::initializer_list<std::uint32_t> words) {
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t w : words) le::push_u32(bytes, w);
    return bytes;
}

TEST(Settings3d, MissingFileShowsTheDefaultsAndALockedResolution) {
    Settings3d s(std::nullopt);
    const auto& combo = *screen::control_state<widget::Combo>(s.d, s.view, screens::konfig3d::kResolutionCombo);
    EXPECT_EQ(combo.items, std::vector<std::string>{"640x480"});
    EXPECT_EQ(combo.selected, std::optional<std::size_t>{0});
    const std::size_t at = settings_index(s.d, screens::konfig3d::kResolutionCombo);
    // The toggle of the resolution combo must be the single disabled target: the list then offers
    // its one entry and cannot be dropped down.
    EXPECT_EQ(s.view.disabled, std::vector<TargetKey>{ev::ComboToggle{at}});
    EXPECT_EQ(screen::control_state<widget::Options>(s.d, s.view, screens::konfig3d::kFirstGroup)->selected, 2);
    for (std::uint16_t id : screens::konfig3d::kChecks) {
        EXPECT_TRUE(screen::control_state<widget::Check>(s.d, s.view, id)->checked) << id;
    }
    // Opened by hand, past the lock. The screen must still answer a toggle by closing the list, so
    // the lock does not rest on the disabled target alone.
    screen::control_state<widget::Combo>(s.d, s.view, screens::konfig3d::kResolutionCombo)->open = true;
    EXPECT_EQ(s.event(ev::ComboToggle{at}), kSettingsStay);
    EXPECT_FALSE(screen::control_state<widget::Combo>(s.d, s.view, screens::konfig3d::kResolutionCombo)->open);
    EXPECT_EQ(s.event(ev::Click{settings_index(s.d, 2)}), kSettingsCancel);
    EXPECT_TRUE(s.state.pending_files.empty());
}

TEST(Settings3d, LongerFileIsRewrittenAsFortyFourBytesWithTheControlsValues) {
    // Counted from 0, words 0 and 1 are the resolution, 3 and 4 the two option groups, and 5 to 9
    // go with the check boxes. Words 2 and 10 have no control here; 77 and 0x01020304 must come
    // out as they went in.
    std::vector<std::uint8_t> file = config_words({800, 600, 77, 1, 0, 0, 1, 0, 1, 0, 0x01020304});
    // Sixteen bytes more than the configuration needs. They must not reach the queued file, which
    // is 44 bytes long whatever the length read.
    file.resize(60, 0xAB);
    Settings3d s(file);
    EXPECT_EQ(screen::control_state<widget::Combo>(s.d, s.view, screens::konfig3d::kResolutionCombo)->items.at(0), "800x600");
    EXPECT_EQ(screen::control_state<widget::Options>(s.d, s.view, screens::konfig3d::kSecondGroup)->selected, 0);
    EXPECT_TRUE(screen::control_state<widget::Check>(s.d, s.view, 6468)->checked);

    // Two controls are changed directly in the view. OK must carry them over: word 3 goes from 1
    // to 2 and word 9, the one of check 6474, from 0 to 1, and no other word moves.
    screen::control_state<widget::Options>(s.d, s.view, screens::konfig3d::kFirstGroup)->selected = 2;
    screen::control_state<widget::Check>(s.d, s.view, 6474)->checked = true;
    EXPECT_EQ(s.event(ev::Click{settings_index(s.d, 1)}), kSettingsDone);
    ASSERT_EQ(s.state.pending_files.size(), 1u);
    EXPECT_EQ(s.state.pending_files[0].name, "Konfig3D.cfg");
    EXPECT_EQ(s.state.pending_files[0].bytes, config_words({800, 600, 77, 2, 0, 0, 1, 0, 1, 1, 0x01020304}));
}

TEST(Settings3d, ShortFileKeepsTheDefaultsBeyondIt) {
    // Twelve bytes replace the first three words. The other eight keep their defaults, among them
    // 2 for both option groups and 1 for the checks.
    const auto config = screens::konfig3d::read_config(config_words({1024, 768, 5}));
    EXPECT_EQ(std::vector<std::uint8_t>(config.begin(), config.end()),
              config_words({1024, 768, 5, 2, 2, 1, 1, 1, 1, 1, 0x7FFF7FFF}));
    EXPECT_EQ(screens::konfig3d::resolution_text(config), "1024x768");
}

// The screens read the whole file through the game's lookup and then look at its first 8 or 44
// bytes: the cost is that of the whole road, from the game directory (the names in another
// case, as an installation may hold them) to the values, less than a plain pass over the two
// files (a twentieth).
// The sanitizers slow the library code far more than the plain pass: there it costs up to
// some 0.5 passes.
constexpr double kSettingsForgedPasses = 3;

TEST(SettingsFiles, ForgedMegabyteIsReadWithinBudget) {
    const std::vector<std::uint8_t> forged(1 << 20, 0xFF);
    testkit::ScratchDir dir;
    dir.write("MUSIK.CFG", forged);
    dir.write("konfig3d.cfg", forged);
    const Game game(dir.path(), {}, nullptr, {}, {});
    MusicFile music;
    screens::konfig3d::ConfigBytes config{};
    // The yardstick is as long as both files together, so that a ratio of 1 means one plain pass
    // over everything that is read.
    const std::vector<std::uint8_t> both(2 * forged.size(), 0xFF);
    const double passes = testkit::cost_ratio_to_plain_pass(both, [&] {
        // The lookup is measured along with the parsing, and value() throws if a file is not
        // found, so a failed lookup cannot pass as a fast one. The results go to variables outside
        // the lambda to be checked afterwards.
        music = screens::musik::read_music_file(game.find_file(screens::musik::kFileName).value());
        config = screens::konfig3d::read_config(game.find_file(screens::konfig3d::kFileName).value());
    });
    EXPECT_LT(passes, kSettingsForgedPasses);
    // With all bits set the mode and the flag are both -1, which gives Off and false, while any
    // 32-bit mask is accepted as it is.
    EXPECT_EQ(music, (MusicFile{MusicMode::Off, false, 0xFFFFFFFF}));
    // Byte 43 is the last one of the configuration. Its default would be 0x7F, so 0xFF shows that
    // the file was taken up to the end.
    EXPECT_EQ(config[43], 0xFF);
}

}  // namespace notepad_settings_test
}  // namespace qz
