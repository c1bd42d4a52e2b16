/*
 * Drives the save screen against a scratch directory on disk and checks both what the screen
 * answers and which bytes end up in the saves folder. The rig wraps a small dialog template, its
 * texts and a SaveScreen around an exchangeable file writer, so a test can let the disk fail. A
 * test prepares the folder and usually a world, opens the rig, and then sends clicks or a typed
 * name; the Transition it gets back says stay, close, or open a popup. No popup really runs: the
 * test plays its closing by handing an answer to the screen. The screen's pending name links the
 * overwrite question to its answer, so the order of OK and answer matters.
 */
#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>

#include <fmt/format.h>

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include "qz_core/cycle/start_menu.hpp"
#include "qz_core/log.hpp"
#include "qz_files/files.hpp"
#include "qz_files/qtx.hpp"
#include "qz_screens/screens/office/popups.hpp"
#include "qz_screens/screens/save.hpp"
#include "qz_screens/start/rig.hpp"
#include "support/scratch.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

namespace fs = std::filesystem;
using screens::save::SaveScreen;
using Kind = rch::ControlKind;

// Events carry the index of a control, not its id, so the tests turn these ids into an index with
// index_of before each click.
constexpr std::uint16_t kSaveDialogOk = 1;
constexpr std::uint16_t kSaveDialogCancel = 2;

// The list is 140 pixels high, which gives the 10 visible rows; a test that needs scrolling has to
// write more files than that.
rch::DialogTemplate save_dialog_template() {
    return testkit::DialogBuilder("Spiel speichern")
        .control(Kind::List{}, {10, 40, 400, 180}, screens::save::kSaveList)  // 10 rows of 14 pixels
        .control(Kind::Edit{}, {10, 200, 400, 220}, screens::save::kSaveNameEdit)
        .button(kSaveDialogOk, 1272)
        .button(kSaveDialogCancel, 1260)
        .build();
}

// The ending is kept in lower case because the screen compares it with the lowered tail of a name.
std::map<std::uint16_t, std::string> save_dialog_texts() {
    return {{screens::save::kFileEndingText, ".qtx"}, {screens::save::kOverwriteText, "Überschreiben?"}};
}

// The save dialog over a game directory of its own, with a small running world.
struct SaveDialogRig : testkit::ScreenRig {
    // The writer is handed to the screen, so a test can replace the real synced write by one that
    // fails; without one the files really reach the disk.
    explicit SaveDialogRig(const fs::path& game_dir, files::Writer write = files::write_synced)
        : ScreenRig(std::make_unique<SaveScreen>(std::move(write)), save_dialog_template(), nullptr,
                    save_dialog_texts(), game_dir) {}

    SaveScreen& save_screen() { return static_cast<SaveScreen&>(*screen); }
    widget::List& games() { return state_of<widget::List>(screens::save::kSaveList); }
    widget::Edit& name_field() { return state_of<widget::Edit>(screens::save::kSaveNameEdit); }

    // Puts the whole name into the field at once instead of typing it, then clicks OK. The result
    // is the screen's reaction to that click: a close, a stay, or a popup to be answered with
    // answer().
    Transition ok_with(std::string name) {
        name_field().text = std::move(name);
        return send(ev::Click{index_of(kSaveDialogOk)});
    }
    // Stands in for a popup closing: it calls returned() directly, and the screen can't tell from
    // the answer alone which popup it came from. The context is built anew for each call over the
    // same game and state.
    Transition answer(const CycleAnswer& a) {
        ScreenContext context{game, dialog_template(), state};
        return screen->returned(context, view, a);
    }
};

// A world read from a whole savegame file, as a loaded game has it.
World save_world_of(const testkit::WorldBuilder& builder) {
    // Both value() calls expect success, so a builder whose bytes don't parse breaks the test here
    // and not in a later comparison.
    return World::from_save(QtxSave::parse(builder.file_bytes()).value()).value();
}
World small_save_world() {
    testkit::WorldBuilder builder;
    builder.players[1].set_club(2);
    return save_world_of(builder);
}

// The bytes a correct save of this world must have; the tests compare whole files with them.
std::vector<std::uint8_t> encoded(const World& world) { return world.to_save().encode().value(); }

std::vector<std::uint8_t> file_of(const fs::path& path) { return files::read_file(path).value(); }

// Lists directories as well as files, at any depth, so a stray folder or a leftover partial file
// shows up in a comparison. A missing folder gives an empty list because the error goes into ec.
// The result is sorted since the iteration order is unspecified.
std::vector<fs::path> folder_files(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(folder, ec)) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// 3 March 2024 at five past the given hour in local time, for example 11 gives 03.03.2024 11:05.
// Months count from 0 in std::tm, hence the 2, and the -1 leaves it to mktime to find out about
// daylight saving.
fs::file_time_type save_dialog_time(int hour) {
    std::tm tm{};
    tm.tm_year = 2024 - 1900;
    tm.tm_mon = 2;
    tm.tm_mday = 3;
    tm.tm_hour = hour;
    tm.tm_min = 5;
    tm.tm_isdst = -1;
    return std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(std::mktime(&tm)));
}

const Transition kSaveStay = transition::Stay{};
const Transition kSaveDone = transition::Close{answer::Done{}};

// True only for the notice popup whose message holds the name between double quotes. The quotes
// make the check exact: "Spiel" does not match a message about "Spiel.qtx", so the caller must
// pass the name with or without the ending just as the screen shows it.
bool is_failure_notice(const Transition& t, std::string_view file_name) {
    const auto* open = std::get_if<transition::Open>(&t);
    if (open == nullptr || open->request.dialog != screens::popups::kNoticeDialog) return false;
    const auto* message = std::get_if<args::Message>(&open->request.args);
    return message != nullptr && message->text.find(std::string("\"") + std::string(file_name) + "\"") != std::string::npos;
}

TEST(SaveDialog, ListsTheSaveFilesNewestFirstAndClearsTheField) {
    testkit::ScratchDir dir;
    const auto bytes = encoded(small_save_world());
    // The time is set after the write, because writing the file would set it to now.
    const auto put = [&](const char* name, std::span<const std::uint8_t> data, int hour) {
        fs::last_write_time(dir.write(std::string("saves/") + name, data), save_dialog_time(hour));
    };
    put("a.QTX", bytes, 10);
    put("b.qtx", bytes, 11);
    // These get the latest time, so if one were listed it would stand at the top. They come close
    // to the ending without having it: something after it, nothing at all, one character too many.
    for (const char* other : {"c.qtx.bak", "d", "e.qtx1"}) put(other, bytes, 12);
    // The right ending but only the first 71 bytes of a save: the name alone does not get a file
    // into the list.
    put("f.qtx", std::span(bytes).first(71), 12);

    SaveDialogRig rig(dir.path());
    rig.state.world = small_save_world();
    rig.open();
    // The time decides the order, not the name: b from 11:05 stands before a from 10:05. The names
    // keep the case they have on disk.
    EXPECT_EQ(rig.games().items, (std::vector<std::string>{"b.qtx\t03.03.2024\t11:05", "a.QTX\t03.03.2024\t10:05"}));
    EXPECT_EQ(rig.games().tab_stops, (std::vector<float>{0.0f, 270.0f, 325.0f}));
    EXPECT_EQ(rig.games().selected, std::nullopt);
    EXPECT_EQ(rig.view.focus, std::optional<std::size_t>(rig.index_of(screens::save::kSaveNameEdit)));

    // A row puts its name into the field; a fresh opening empties it again.
    rig.send(ev::Row{rig.index_of(screens::save::kSaveList), 1});
    EXPECT_EQ(rig.name_field().text, "a.QTX");
    rig.open();
    EXPECT_EQ(rig.name_field().text, "");
}

// A save found as "SPIEL.QTX" is the save "Spiel" of the classic game, which does not tell the
// cases apart: chosen from the list or typed in another case, it is asked about and saved over,
// never written a second time beside itself.
TEST(SaveDialog, ASaveInAnotherCaseIsSavedOverNotBeside) {
    for (const bool from_list : {true, false}) {
        testkit::ScratchDir dir;
        const fs::path old_file = dir.write("saves/SPIEL.QTX", encoded(small_save_world()));
        SaveDialogRig rig(dir.path());
        // A world that differs from the one in the old file, so the comparison of the bytes at the
        // end can tell a real overwrite from a file left alone.
        testkit::WorldBuilder builder;
        builder.players[3].set_club(7);
        rig.state.world = save_world_of(builder);
        rig.open();
        ASSERT_EQ(rig.games().items.size(), 1u);
        // A row is the name, the date and the time with tabs between them; the part before the
        // first tab is the file name.
        EXPECT_EQ(rig.games().items[0].substr(0, rig.games().items[0].find('\t')), "SPIEL.QTX");
        Transition asked;
        if (from_list) {
            rig.send(ev::Row{rig.index_of(screens::save::kSaveList), 0});
            asked = rig.send(ev::Click{rig.index_of(kSaveDialogOk)});
        } else {
            asked = rig.ok_with("spiel");
        }
        ASSERT_TRUE(std::holds_alternative<transition::Open>(asked)) << from_list;
        EXPECT_EQ(std::get<transition::Open>(asked).request.dialog, screens::popups::kQuestionDialog);
        // What is pending is the name found on disk, also when "spiel" was typed. Writing under
        // the typed name would leave two files on a file system that tells the cases apart.
        EXPECT_EQ(rig.save_screen().pending(), std::optional<std::string>("SPIEL.QTX"));
        EXPECT_EQ(rig.answer(answer::Done{}), kSaveDone);
        EXPECT_EQ(folder_files(dir.path() / "saves"), std::vector<fs::path>{old_file}) << from_list;
        EXPECT_EQ(file_of(old_file), encoded(*rig.state.world));
    }
}

// An installation whose folder is "SAVES" and whose auto-save is "AUTOS.QTX": the week's
// auto-save moves that file on and takes its name, the dialog lists each file once, and a new
// name is saved into that folder.
TEST(SaveDialog, AnUpperCaseSavesFolderIsListedAndSavedInto) {
    for (const char* folder : {"saves", "SAVES"}) {
        testkit::ScratchDir dir;
        const fs::path autos = dir.write(std::string(folder) + "/AUTOS.QTX", encoded(small_save_world()));
        World world = small_save_world();
        world.globals.put_at<records::U8>(1460 + 15, 1, "test");  // the auto-save every week
        world.globals.put_at<records::U8>(1460 + 31, 0, "test");
        // Runs before the dialog opens, so the list already shows both files: the old contents
        // moved to Auto1.qtx, the new ones under the name AUTOS.QTX.
        ASSERT_EQ(cycle::auto_save(world, dir.path(), 1), cycle::AutoSaveOutcome::Saved) << folder;

        SaveDialogRig rig(dir.path());
        rig.state.world = small_save_world();
        rig.open();
        std::vector<std::string> listed;
        for (const std::string& row : rig.games().items) listed.push_back(row.substr(0, row.find('\t')));
        // The dialog orders by time, which is not the point here; sorting makes the comparison
        // independent of it.
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, (std::vector<std::string>{"AUTOS.QTX", "Auto1.qtx"})) << folder;
        EXPECT_EQ(rig.ok_with("Neu"), kSaveDone) << folder;
        const fs::path saves = dir.path() / folder;
        // Taken from the game directory itself, so a second folder in another case would be seen
        // too. The folder comes first, and AUTOS.QTX stands before Auto1.qtx because an upper-case
        // U sorts before a lower-case u.
        EXPECT_EQ(folder_files(dir.path()), (std::vector<fs::path>{saves, autos, saves / "Auto1.qtx", saves / "Neu.qtx"}))
            << folder;
        EXPECT_EQ(file_of(autos), encoded(world)) << folder;
    }
}

// Twelve files, more than the ten visible rows, one hour apart with S00 as the newest, so the row
// number in the list equals the number in the name.
TEST(SaveDialog, ARowCountsFromTheFirstVisibleRow) {
    testkit::ScratchDir dir;
    const auto bytes = encoded(small_save_world());
    for (int k = 0; k < 12; ++k) {
        fs::last_write_time(dir.write(fmt::format("saves/S{:02}.qtx", k), bytes), save_dialog_time(23 - k));
    }
    SaveDialogRig rig(dir.path());
    rig.open();
    // The event's row is added to this offset: 5 + 2 gives S07, and 5 + 3 gives S08 for a click on
    // a cell, whose column plays no part.
    rig.games().first_row = 5;
    rig.send(ev::Row{rig.index_of(screens::save::kSaveList), 2});
    EXPECT_EQ(rig.name_field().text, "S07.qtx");
    rig.send(ev::RowCell{rig.index_of(screens::save::kSaveList), 3, 1});
    EXPECT_EQ(rig.name_field().text, "S08.qtx");
}

TEST(SaveDialog, CompletesTheTypedNameAndWritesTheWorld) {
    // An ending that is already there in any case is kept as typed, while ".qtx" alone counts as a
    // name without an ending and gets one. "x.qt" only comes near the ending and gets it too.
    const std::pair<const char*, const char*> cases[] = {
        {"Spiel", "Spiel.qtx"}, {"SPIEL.QTX", "SPIEL.QTX"}, {".qtx", ".qtx.qtx"}, {"Spiel.qtx", "Spiel.qtx"},
        {"x.qt", "x.qt.qtx"},
    };
    for (const auto& [typed, file] : cases) {
        testkit::ScratchDir dir;
        fs::create_directories(dir.path() / "saves");
        SaveDialogRig rig(dir.path());
        rig.state.world = small_save_world();
        rig.open();
        EXPECT_EQ(rig.ok_with(typed), kSaveDone) << typed;
        // The folder holds this one file and nothing else, so the write leaves no helper file
        // behind.
        EXPECT_EQ(folder_files(dir.path() / "saves"), std::vector<fs::path>{dir.path() / "saves" / file}) << typed;
        EXPECT_EQ(file_of(dir.path() / "saves" / file), encoded(*rig.state.world)) << typed;
    }
}

TEST(SaveDialog, RefusesNamesThatAreNoPlainFileNames) {
    // Path separators of both kinds, the parent folder, a drive colon and control characters: each
    // could lead out of the folder or make a name that can't be shown.
    for (const char* typed : {"../x", "a/b", "..", "a\\b", "C:x", "a\tb", "\x7f"}) {
        testkit::ScratchDir dir;
        fs::create_directories(dir.path() / "saves");
        SaveDialogRig rig(dir.path());
        rig.state.world = small_save_world();
        rig.open();
        // The notice quotes the name as typed, without the ending, so the name is refused before
        // it is completed. The names of the auto-save rotation below are quoted with it.
        EXPECT_TRUE(is_failure_notice(rig.ok_with(typed), typed)) << typed;
        // Looks at the game directory and not just at the saves folder, because "../x" would land
        // one level up.
        EXPECT_EQ(folder_files(dir.path()), std::vector<fs::path>{dir.path() / "saves"}) << typed;
        EXPECT_EQ(rig.save_screen().pending(), std::nullopt);
        // The notice closes back into the dialog, which stays as it was.
        EXPECT_EQ(rig.answer(answer::Done{}), kSaveStay);
        EXPECT_EQ(rig.name_field().text, typed);
    }
}

// The weekly auto-save rotates these three files: a manual save under one of their names would
// be replaced without a word.
TEST(SaveDialog, RefusesTheNamesOfTheAutoSaveRotation) {
    // The comparison ignores the case and runs on the completed name, so the ending may be typed
    // or not. Only Autos.qtx exists in the folder, so a name such as auto1 is refused although no
    // file has it yet.
    const std::pair<const char*, const char*> refused[] = {
        {"Autos", "Autos.qtx"}, {"auto1", "auto1.qtx"}, {"AUTO2.QTX", "AUTO2.QTX"}, {"autoS.qtx", "autoS.qtx"}};
    for (const auto& [typed, file] : refused) {
        testkit::ScratchDir dir;
        const fs::path autos = dir.write("saves/Autos.qtx", testkit::bytes_of("Sicherung"));
        SaveDialogRig rig(dir.path());
        rig.state.world = small_save_world();
        rig.open();
        EXPECT_TRUE(is_failure_notice(rig.ok_with(typed), file)) << typed;
        EXPECT_EQ(rig.answer(answer::Done{}), kSaveStay) << typed;
        EXPECT_EQ(folder_files(dir.path() / "saves"), std::vector<fs::path>{autos}) << typed;
        EXPECT_EQ(file_of(autos), testkit::bytes_of("Sicherung")) << typed;
    }
    // The whole name has to match: a number outside the rotation, something added behind or
    // something in front makes it an ordinary name.
    for (const char* kept : {"Auto3", "Autos1", "MeinAuto1"}) {
        testkit::ScratchDir dir;
        fs::create_directories(dir.path() / "saves");
        SaveDialogRig rig(dir.path());
        rig.state.world = small_save_world();
        rig.open();
        EXPECT_EQ(rig.ok_with(kept), kSaveDone) << kept;
    }
}

TEST(SaveDialog, AnExistingFileIsOnlyOverwrittenOnYes) {
    testkit::ScratchDir dir;
    const fs::path old_file = dir.write("saves/Spiel.qtx", testkit::bytes_of("alter Spielstand"));
    SaveDialogRig rig(dir.path());
    rig.state.world = small_save_world();
    rig.open();

    const Transition asked = rig.ok_with("Spiel");
    EXPECT_EQ(asked, (Transition{transition::Open{
                         CycleRequest{screens::popups::kQuestionDialog, args::Text{screens::save::kOverwriteText}}}}));
    // The question leaves the completed name pending; the answer carries no name, so this is what
    // a yes will write.
    EXPECT_EQ(rig.save_screen().pending(), std::optional<std::string>("Spiel.qtx"));

    // Anything but Done counts as no, a Choice as well as a Cancel. The name stays pending all the
    // same.
    for (const CycleAnswer& other : {CycleAnswer{answer::Cancel{}}, CycleAnswer{answer::Choice{0}}}) {
        EXPECT_EQ(rig.answer(other), kSaveStay);
        EXPECT_EQ(file_of(old_file), testkit::bytes_of("alter Spielstand"));
        EXPECT_EQ(rig.save_screen().pending(), std::optional<std::string>("Spiel.qtx"));
        EXPECT_EQ(rig.name_field().text, "Spiel");
        // Asked again by the next OK.
        EXPECT_EQ(rig.ok_with("Spiel"), asked);
    }
    EXPECT_EQ(rig.answer(answer::Done{}), kSaveDone);
    EXPECT_EQ(file_of(old_file), encoded(*rig.state.world));
    EXPECT_EQ(rig.save_screen().pending(), std::nullopt);
    // A second yes has nothing pending.
    EXPECT_EQ(rig.answer(answer::Done{}), kSaveStay);
}

// After "no" the name stays pending; a notice dismissed later (a refused name, a failed write)
// answers Done as well, and that Done is not the question's yes.
TEST(SaveDialog, ADeclinedOverwriteIsNotWrittenWhenALaterNoticeCloses) {
    testkit::ScratchDir dir;
    const auto previous = testkit::bytes_of("alter Spielstand");
    const fs::path old_file = dir.write("saves/Spiel.qtx", previous);
    // Fails by the start of the file name alone, so it works for "Voll" under whatever ending the
    // path has, and every other name is really written.
    const files::Writer fails_for_voll = [](const fs::path& path, std::span<const std::uint8_t> bytes) -> Result<void> {
        if (path.filename().string().starts_with("Voll")) return Error{ErrorKind::Io, "No space left on device"};
        return files::write_synced(path, bytes);
    };
    // Two ways to a notice: the first name is refused before anything is written, the second fails
    // in the writer. The rig is new for each, so no pending name carries over, while the folder is
    // shared and must be unchanged after both.
    for (const char* second : {"../x", "Voll"}) {
        SaveDialogRig rig(dir.path(), fails_for_voll);
        rig.state.world = small_save_world();
        rig.open();
        ASSERT_TRUE(std::holds_alternative<transition::Open>(rig.ok_with("Spiel")));
        EXPECT_EQ(rig.answer(answer::Cancel{}), kSaveStay);  // no
        ASSERT_EQ(rig.save_screen().pending(), std::optional<std::string>("Spiel.qtx"));

        const Transition notice = rig.ok_with(second);
        ASSERT_TRUE(std::holds_alternative<transition::Open>(notice)) << second;
        EXPECT_EQ(std::get<transition::Open>(notice).request.dialog, screens::popups::kNoticeDialog) << second;
        // The point of the test: the name Spiel.qtx was still pending when the later OK came, so a
        // screen that took any Done for a yes would overwrite the old save here.
        EXPECT_EQ(rig.answer(answer::Done{}), kSaveStay) << second;
        EXPECT_EQ(file_of(old_file), previous) << second;
        EXPECT_EQ(folder_files(dir.path() / "saves"), std::vector<fs::path>{old_file}) << second;
        EXPECT_EQ(rig.name_field().text, second);
    }
}

TEST(SaveDialog, AWriteStoppedHalfwayKeepsThePreviousSaveAndTheDialog) {
    testkit::ScratchDir dir;
    const auto previous = testkit::bytes_of("der vorige Spielstand, Byte für Byte");
    const fs::path old_file = dir.write("saves/Spiel.qtx", previous);
    // Half the bytes reach the disk, then the disk is full.
    const files::Writer half = [](const fs::path& path, std::span<const std::uint8_t> bytes) -> Result<void> {
        // Opening the stream empties the file at this path. The old save can only survive, as
        // expected below, if the screen hands the writer another path and puts the file in place
        // after a successful write.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size() / 2));
        return Error{ErrorKind::Io, "No space left on device"};
    };
    SaveDialogRig rig(dir.path(), half);
    rig.state.world = small_save_world();
    rig.open();
    ASSERT_TRUE(std::holds_alternative<transition::Open>(rig.ok_with("Spiel")));
    const Transition t = rig.answer(answer::Done{});
    EXPECT_TRUE(is_failure_notice(t, "Spiel.qtx"));
    EXPECT_NE(std::get<transition::Open>(t).request.args, DialogArgs{});
    // The reason given by the writer has to reach the player, not just the fact that the save
    // failed.
    EXPECT_NE(std::get<args::Message>(std::get<transition::Open>(t).request.args).text.find("No space left"),
              std::string::npos);
    EXPECT_EQ(file_of(old_file), previous);
    EXPECT_EQ(folder_files(dir.path() / "saves"), std::vector<fs::path>{old_file});
    // Closing the notice goes back to the dialog and does not try the write again.
    EXPECT_EQ(rig.answer(answer::Done{}), kSaveStay);
}

// The save screen's warnings, captured as "level text" lines while it lives.
struct SaveLogCapture {
    // Declared before the sink, which keeps a reference to this stream: members are built in order
    // and destroyed in reverse, so the stream is there first and goes last.
    std::ostringstream text;
    std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(text);
    SaveLogCapture() {
        sink->set_pattern("%l %v");
        logger("qz_screens::screens::save")->sinks().push_back(sink);
    }
    // The logger outlives this object, so the sink has to be taken out again; otherwise a later
    // message would be written to a stream that is gone. Only this sink is removed, the others
    // stay.
    ~SaveLogCapture() {
        auto& sinks = logger("qz_screens::screens::save")->sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
    }
};

// A world whose save would not load again (a block past the size the layout allows it) writes
// nothing: the previous save stays as it was, and the notice and the log name the block.
TEST(SaveDialog, ASaveThatWouldNotLoadAgainKeepsThePreviousOneAndNamesTheBlock) {
    testkit::ScratchDir dir;
    const auto previous = testkit::bytes_of("der vorige Spielstand");
    const fs::path old_file = dir.write("saves/Spiel.qtx", previous);
    SaveDialogRig rig(dir.path());
    rig.state.world = small_save_world();
    *rig.state.world->block("0x89dcc0") = {1, 2, 3, 4, 5};  // the layout allows it 4 bytes
    rig.open();
    // Starts after the opening, so the text holds only what is logged from the first OK on.
    SaveLogCapture log;
    ASSERT_TRUE(std::holds_alternative<transition::Open>(rig.ok_with("Spiel")));  // the overwrite question
    // The world is checked after the yes, not before the question, so the failure shows up only in
    // this answer. The writer is the real one, so the error can't come from the disk.
    const Transition t = rig.answer(answer::Done{});
    ASSERT_TRUE(is_failure_notice(t, "Spiel.qtx"));
    EXPECT_NE(std::get<args::Message>(std::get<transition::Open>(t).request.args).text.find("0x89dcc0 does not read back"),
              std::string::npos);
    EXPECT_NE(log.text.str().find("0x89dcc0 does not read back"), std::string::npos) << log.text.str();
    EXPECT_EQ(file_of(old_file), previous);
    EXPECT_EQ(folder_files(dir.path() / "saves"), std::vector<fs::path>{old_file});
}

// The folder is left out on purpose: the dialog must open without it, and the save neither creates
// it nor passes for done.
TEST(SaveDialog, AMissingFolderIsAFailureShownNotASave) {
    testkit::ScratchDir dir;
    SaveDialogRig rig(dir.path());
    rig.state.world = small_save_world();
    rig.open();
    EXPECT_TRUE(is_failure_notice(rig.ok_with("Spiel"), "Spiel.qtx"));
    EXPECT_FALSE(fs::exists(dir.path() / "saves"));
}

TEST(SaveDialog, EmptyNameStaysCancelClosesNoWorldWritesNothing) {
    testkit::ScratchDir dir;
    fs::create_directories(dir.path() / "saves");
    SaveDialogRig rig(dir.path());
    // No world is set in this test. An empty name then keeps the dialog open without a notice,
    // while a valid name closes it as done although there is nothing to write.
    rig.open();
    EXPECT_EQ(rig.ok_with(""), kSaveStay);
    EXPECT_EQ(rig.ok_with("Spiel"), kSaveDone);
    EXPECT_TRUE(folder_files(dir.path() / "saves").empty());
    rig.open();
    // Cancel closes with an answer of its own, so the caller can tell it from a finished save.
    EXPECT_EQ(rig.send(ev::Click{rig.index_of(kSaveDialogCancel)}), (Transition{transition::Close{answer::Cancel{}}}));
}

// Written by the dialog, loaded back the way the start menu's load does it, and saved again
// under another name: the two files are the same bytes, and they hold the world's blocks.
TEST(SaveDialog, ASaveLoadsBackAndSavesAgainToTheSameBytes) {
    testkit::ScratchDir dir;
    fs::create_directories(dir.path() / "saves");
    SaveDialogRig rig(dir.path());
    testkit::WorldBuilder builder;
    builder.players[3].set_club(7);
    rig.state.world = save_world_of(builder);
    // Taken before the first save, so the comparison at the end shows that neither writing nor
    // reading back changed the world's blocks.
    const QtxSave blocks = rig.state.world->to_save();
    rig.open();
    ASSERT_EQ(rig.ok_with("Erster"), kSaveDone);

    const auto path = cycle::savegame_path(dir.path(), "Erster").value();
    auto loaded = World::from_save(QtxSave::read(path).value());
    ASSERT_TRUE(loaded);
    // From here on the rig runs on the world that was read from the file; the second save
    // therefore has nothing of the first world to fall back on.
    rig.state.world = std::move(*loaded);
    rig.open();
    ASSERT_EQ(rig.ok_with("Zweiter"), kSaveDone);

    const auto first = file_of(path);
    EXPECT_EQ(first, file_of(dir.path() / "saves" / "Zweiter.qtx"));
    const QtxSave read = QtxSave::parse(first).value();
    // Stops the test on a difference, because the loop uses one index for both lists. The blocks
    // have to agree in order as well as in name and contents.
    ASSERT_EQ(read.blocks.size(), blocks.blocks.size());
    for (std::size_t i = 0; i < read.blocks.size(); ++i) {
        EXPECT_EQ(read.blocks[i].name, blocks.blocks[i].name);
        EXPECT_EQ(read.blocks[i].data, blocks.blocks[i].data) << read.blocks[i].name;
    }
}

// Only the tail of the name is lowered, and the ending is taken as given, so callers have to pass
// the ending in lower case.
TEST(SaveDialog, CompleteNameComparesTheLoweredTail) {
    EXPECT_EQ(screens::save::complete_name("Spiel.QTX", ".qtx"), "Spiel.QTX");
    // The ending is not lowered: an upper-case ending never matches.
    EXPECT_EQ(screens::save::complete_name("Spiel.QTX", ".QTX"), "Spiel.QTX.QTX");
    EXPECT_EQ(screens::save::complete_name("Spiel", ""), "Spiel");
}

}  // namespace
}  // namespace qz
