/*
 * Tests how the requests of the game cycle and the events of the screens move the program from one
 * dialog to another, and what is written when the cycle ends. A DialogRig with two scripted
 * screens stands in for the real ones: a test sends a request or queues an event, runs single
 * frames and then looks at the screen stack, the next state and the exit flag. A state set in one
 * frame becomes the current one in the next update, so the number of updates matters. The exit
 * tests queue files in the shared game state, close the channel to the host and compare the folder
 * and the log after one more frame.
 */
#include "app/dialog/bridge.hpp"

#include <filesystem>
#include <system_error>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "app/look.hpp"
#include "dialog_rig.hpp"
#include "qz_core/cycle/play_time.hpp"
#include "qz_files/le.hpp"
#include "support/dialog_builder.hpp"

namespace brenlow_3_1::dialog {
namespace {

using qz::DialogAction;
using qz::testkit::DialogBuilder;
using testing::DialogRig;
using testing::LogCapture;

// Dialog 9: OK button (control 0) and a button (control 1). Dialog 20: a window dialog (it has a
// frame rectangle) with its OK button. Screen 0 serves 9, screen 1 serves 20.
qz::rch::DialogMap dialogs() {
    qz::rch::DialogMap map;
    map[9] = DialogBuilder("Start").button(1).button(101).build();
    map[20] = DialogBuilder("Fenster").button(1).frame({200, 150, 440, 330}).build();
    return map;
}

// A file that cannot be opened gives an empty vector, so a missing file shows up as a failed
// comparison and not as an exception.
std::vector<std::uint8_t> read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GoToDialog, EachActionMovesTheStateOrEndsTheProgramOrNothing) {
    // What go_to_dialog returns and what it leaves behind are checked apart, since they do not go
    // together: Gone returns true although no next state is set, because it ends the program
    // instead.
    struct Case {
        DialogAction action;
        bool navigated;
        std::optional<Screen> next;
        bool exits;
    };
    const Case cases[] = {
        {DialogAction::Nothing, false, std::nullopt, false},
        {DialogAction::Show, true, Screen::in_dialog(20), false},
        {DialogAction::Gone, true, std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        DialogRig rig(dialogs(), {{9}, {20}});
        // The remastered look is chosen and allowed, but dialog 20 has no remastered rendition:
        // the state moves at once.
        rig.app.insert_resource(look::Look{1.0f, true, true});
        // Starts as false, so the cases that expect true also fail if the system never ran.
        bool navigated = false;
        rig.run([&](engine::SystemContext& cx) { navigated = go_to_dialog(cx, rig.game(), c.action, 9, 20); });
        EXPECT_EQ(navigated, c.navigated);
        EXPECT_EQ(rig.next_state(), c.next);
        EXPECT_EQ(rig.exiting(), c.exits);
    }
}

TEST(PollCycle, NoRequestIsTakenDuringTheIntroAndTheFirstOneAfterItIsShown) {
    DialogRig rig(dialogs(), {{9}, {20}}, true);
    // Sent before the first frame. It has to stay waiting through the three frames of the intro
    // and must not be lost, since it is the one shown afterwards.
    rig.send(9);
    for (int frame = 0; frame < 3; ++frame) rig.app.update(0.016);
    EXPECT_TRUE(rig.host().stack().empty()) << "the start menu waits for the end of the intro";
    EXPECT_EQ(rig.next_state(), std::nullopt);

    // The single update that follows both enters this state and takes the waiting request. The
    // dialog is then on the stack at once, while its own state is still only the next one.
    rig.world().resource_mut<engine::NextState<Screen>>()->set(Screen::starting());
    rig.app.update(0.016);
    ASSERT_EQ(rig.host().stack().size(), 1u);
    EXPECT_EQ(rig.host().top_view().dialog, 9);
    EXPECT_EQ(rig.next_state(), Screen::in_dialog(9));
    EXPECT_FALSE(rig.exiting());
}

TEST(PollCycle, ARequestTakenInPlaceByTheOpenScreenChangesNothing) {
    DialogRig rig(dialogs(), {{9}, {20}});
    rig.open(9);
    // Returning true means that the open screen has dealt with the request itself. The log below
    // shows the message reaching it and no second opening.
    rig.screens[0]->on_message = [] { return true; };
    rig.app.add_systems(engine::Schedule::Update, poll_cycle);
    rig.send(9);
    rig.app.update(0.016);
    EXPECT_EQ(rig.calls->log, (std::vector<std::string>{"open 9", "message 9"}));
    EXPECT_EQ(rig.next_state(), std::nullopt);
}

TEST(PollCycle, TheEndOfTheCycleEndsTheProgramAlsoBeforeAnyScreenOpened) {
    DialogRig rig(dialogs(), {{9}, {20}}, true);
    rig.world().resource_mut<engine::NextState<Screen>>()->set(Screen::starting());
    // A frame with an open but empty channel must not count as the end of the cycle; only the
    // close below does.
    rig.app.update(0.016);
    EXPECT_FALSE(rig.exiting());
    rig.to_host.close();
    rig.app.update(0.016);
    EXPECT_TRUE(rig.host().stack().empty());
    EXPECT_TRUE(rig.exiting());
}

TEST(TickHost, AChildThatClosesOnItsOwnShowsItsParentAgain) {
    DialogRig rig(dialogs(), {{9}, {20}});
    // Answers any event by opening dialog 20, so the contents of the click queued below do not
    // matter.
    rig.screens[0]->on_event = [](const qz::UiEvent&) {
        return qz::transition::Open{qz::CycleRequest{20, qz::args::Plain{}}};
    };
    // The return type is spelled out because the two returns have different types, which a lambda
    // cannot deduce. Frames of 0.016 s keep the child open; the last one, of 0.6 s, exceeds 0.5
    // and closes it.
    rig.screens[1]->on_tick = [](float dt) -> qz::Transition {
        if (dt > 0.5f) return qz::transition::Close{qz::answer::Done{}};
        return qz::transition::Stay{};
    };
    rig.open(9);
    rig.add_chain();
    rig.pending().events.emplace_back(qz::ev::Click{1}, 1);
    rig.app.update(0.016);
    EXPECT_EQ(rig.next_state(), Screen::in_dialog(20));
    // The second frame only makes dialog 20 the current state. Next state must be empty here, or
    // the check after the closing could be met by a leftover.
    rig.app.update(0.016);
    EXPECT_EQ(rig.current_state(), Screen::in_dialog(20));
    EXPECT_EQ(rig.next_state(), std::nullopt);
    rig.app.update(0.6);
    // Nobody sent a request for dialog 9: its state comes from the child's closing alone.
    EXPECT_EQ(rig.next_state(), Screen::in_dialog(9));
}

// The exit writer, run by the plugin in the last step of the frame in which the cycle ends.
struct ExitRig {
    DialogRig rig{dialogs(), {{9}, {20}}, true};

    // Leaves the intro without opening a screen. The state is only set here and takes effect in
    // the first update, which in most of these tests is the one in end_cycle.
    ExitRig() { rig.world().resource_mut<engine::NextState<Screen>>()->set(Screen::starting()); }
    void queue(std::string name, std::string text) {
        auto state = rig.state->lock();
        qz::queue_file(*state, std::move(name), std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    // One frame has to do everything: notice the closed channel, end the program and write the
    // files. The tests check the disk right after it.
    void end_cycle() {
        rig.to_host.close();
        rig.app.update(0.016);
    }
};

TEST(WriteQueuedFiles, TheQueuedFilesGoInOrderThenThePlayTime) {
    ExitRig exit;
    {
        // The inner block gives the state up again before queue and the exit frame lock it for
        // themselves.
        auto state = exit.rig.state->lock();
        // Places the start of the run 100 s in the past, so the test need not wait. The total must
        // become 1000 + 100 = 1100, and the longest run must rise from 50 to 100.
        state->play_time.run_start = std::chrono::steady_clock::now() - std::chrono::seconds(100);
        state->play_time.runs = 5;
        state->play_time.total_seconds = 1000;
        state->play_time.longest_run = 50;
    }
    exit.queue("musik.cfg", "music");
    exit.queue("Konfig3D.cfg", "three");
    std::filesystem::create_directories(exit.rig.dir.path() / "Highscore");
    exit.queue("Highscore/high03", "scores");
    // Set up after the queueing, so the exact list below holds just what the exit frame logs.
    LogCapture log("brenlow_3_1::dialog");
    exit.end_cycle();

    EXPECT_EQ(log.lines(), (std::vector<std::string>{"info: musik.cfg written", "info: Konfig3D.cfg written",
                                                     "info: Highscore/high03 written", "info: zeit.saq written"}));
    const auto& dir = exit.rig.dir.path();
    EXPECT_EQ(read_bytes(dir / "musik.cfg"), qz::testkit::bytes_of("music"));
    EXPECT_EQ(read_bytes(dir / "Highscore/high03"), qz::testkit::bytes_of("scores"));
    const auto zeit = read_bytes(dir / "zeit.saq");
    // The file holds little-endian 32-bit numbers: the runs at byte 0, the total seconds at 8 and
    // the longest run at 12. The runs stay at 5, so the exit does not count this run again.
    ASSERT_EQ(zeit.size(), 16u);
    EXPECT_EQ(qz::le::u32(zeit.data()), 5u) << "runs";
    // This run's hundred seconds are counted in the total and make the longest run.
    EXPECT_GE(qz::le::u32(zeit.data() + 8), 1100u);
    // The upper bound leaves room for a slow machine but still catches the 100 s being added
    // twice, which would give 1200.
    EXPECT_LT(qz::le::u32(zeit.data() + 8), 1200u);
    EXPECT_GE(qz::le::u32(zeit.data() + 12), 100u);
    // The list stays as it was.
    EXPECT_EQ(exit.rig.state->lock()->pending_files.size(), 3u);
}

// An installation whose files carry other cases ("MUSIK.CFG", a folder "HIGHSCORE") gets them
// written back in place, not a second file beside each; a table whose folder is not there gets
// the folder.
TEST(WriteQueuedFiles, EachFileGoesWhereTheInstallationHoldsItWhateverItsCase) {
    ExitRig exit;
    const auto& dir = exit.rig.dir.path();
    for (const char* held : {"MUSIK.CFG", "KONFIG3D.CFG", "HIGHSCORE/HIGH03", "ZEIT.SAQ"}) {
        std::filesystem::create_directories((dir / held).parent_path());
        // The temporary stream is closed at the end of the statement, so the old contents are on
        // disk before the exit frame replaces them.
        std::ofstream(dir / held) << "old";
    }
    exit.queue("musik.cfg", "music");
    exit.queue("Konfig3D.cfg", "three");
    exit.queue("Highscore/high03", "scores");
    // No file of this name exists in any case, only its folder does. The new file therefore lands
    // in HIGHSCORE and keeps the spelling it was queued with.
    exit.queue("Highscore/high09", "new table");
    LogCapture log("brenlow_3_1::dialog");
    exit.end_cycle();

    // The log names the files as they were queued, not as the disk spells them.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"info: musik.cfg written", "info: Konfig3D.cfg written",
                                                     "info: Highscore/high03 written", "info: Highscore/high09 written",
                                                     "info: zeit.saq written"}));
    EXPECT_EQ(read_bytes(dir / "MUSIK.CFG"), qz::testkit::bytes_of("music"));
    EXPECT_EQ(read_bytes(dir / "KONFIG3D.CFG"), qz::testkit::bytes_of("three"));
    EXPECT_EQ(read_bytes(dir / "HIGHSCORE/HIGH03"), qz::testkit::bytes_of("scores"));
    EXPECT_EQ(read_bytes(dir / "HIGHSCORE/high09"), qz::testkit::bytes_of("new table"));
    EXPECT_EQ(read_bytes(dir / "ZEIT.SAQ").size(), 16u);
    // These names may be absent only where the file system tells cases apart; elsewhere the files
    // in capitals would be found under them too.
    for (const char* beside : {"musik.cfg", "Konfig3D.cfg", "Highscore", "zeit.saq"}) {
        EXPECT_FALSE(std::filesystem::exists(dir / beside)) << beside;
    }
}

TEST(WriteQueuedFiles, AFailedWriteIsReportedAndTheNextFilesAreStillWritten) {
    ExitRig exit;
    // A folder in the file's place makes the write fail. It is queued first, so the files after it
    // show that the failure does not stop the rest.
    std::filesystem::create_directories(exit.rig.dir.path() / "blocked");
    exit.queue("blocked", "cannot go where a folder is");
    exit.queue("musik.cfg", "music");
    LogCapture log("brenlow_3_1::dialog");
    exit.end_cycle();

    ASSERT_EQ(log.lines().size(), 3u);
    // The expected text is taken from the standard library, so it fits whatever wording the
    // platform uses for this error.
    EXPECT_EQ(log.lines()[0], "warning: blocked: " + std::make_error_code(std::errc::is_a_directory).message());
    EXPECT_EQ(log.lines()[1], "info: musik.cfg written");
    EXPECT_EQ(log.lines()[2], "info: zeit.saq written");
    EXPECT_TRUE(std::filesystem::is_directory(exit.rig.dir.path() / "blocked"));
    // The failed write must leave no temporary file behind.
    EXPECT_FALSE(std::filesystem::exists(exit.rig.dir.path() / "blocked.tmp"));
    EXPECT_EQ(read_bytes(exit.rig.dir.path() / "musik.cfg"), qz::testkit::bytes_of("music"));
}

TEST(WriteQueuedFiles, NothingIsWrittenWhileTheProgramRuns) {
    ExitRig exit;
    exit.queue("musik.cfg", "music");
    // The channel stays open, so the queued file and the play time must both wait, however many
    // frames pass.
    for (int frame = 0; frame < 3; ++frame) exit.rig.app.update(0.016);
    EXPECT_FALSE(std::filesystem::exists(exit.rig.dir.path() / "musik.cfg"));
    EXPECT_FALSE(std::filesystem::exists(exit.rig.dir.path() / "zeit.saq"));
}

TEST(LoadSound, AMissingFileLeavesItsSlotEmptyWithAWarning) {
    DialogRig rig(dialogs(), {{9}, {20}});
    LogCapture log("brenlow_3_1::dialog");
    // The failure comes back as an empty result with a warning that begins with the path, so the
    // caller can carry on without the sound.
    EXPECT_FALSE(load_sound(rig.world(), rig.game(), "sounds/click.wav"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("warning: sounds/click.wav: ", 0), 0u) << log.lines()[0];
}

}  // namespace
}  // namespace brenlow_3_1::dialog
