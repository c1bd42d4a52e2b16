/*
 * Tests the probe client at three levels: the functions that take reply lines apart, a Probe
 * connected to a FakeProbe whose lambda answers each command, and original::run, which plays a
 * parsed TestScript over such a connection. In the run tests the fake's answers stand for the
 * state of the game, while the Game from classic_game supplies the control rectangles from which
 * click positions follow. Connections and runs get the quick timings, so that waiting on silence
 * or on an unchanging screen ends soon. A run takes over the probe it is given, so another run
 * needs a new connection.
 */
#include "qz_screens/script/probe.hpp"

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>

#include <gtest/gtest.h>

#include "qz_screens/script/original.hpp"
#include "quick_timings.hpp"
#include "support/dialog_builder.hpp"
#include "support/fake_probe.hpp"

using qz::testkit::FakeProbe;

namespace qz::script {
namespace {

// A request that succeeds against expectation yields "ok" here, so one string comparison covers
// both outcomes; the reply itself is dropped.
std::string failed(const ScriptResult<std::string>& r) { return r ? std::string("ok") : failure_text(r.failure()); }

TEST(ProbeReply, Framing) {
    struct Case {
        const char* line;
        const char* result;  // the reply text, or "!" and the failure text
    };
    // The first word decides. A lower-case "ok" is success and takes exactly one space with it, so
    // "ok  x" keeps its second space, while white space at the end, the carriage return included,
    // is cut. With another first word that word is dropped and the rest becomes the failure text:
    // " ok 5" has an empty first word and leaves "ok 5".
    const Case cases[] = {
        {"ok", ""},
        {"ok  x", " x"},
        {"ok 1a00\r", "1a00"},
        {"ok 5 3:1:10:0:0   \t", "5 3:1:10:0:0"},
        {" ok 5", "!the probe: dialogs: ok 5"},
        {"OK fine", "!the probe: dialogs: fine"},
        {"error", "!the probe: dialogs: "},
        {"no such command here", "!the probe: dialogs: such command here"},
    };
    for (const auto& c : cases) {
        auto r = reply_text("dialogs", c.line);
        // Built in two steps: GCC 12 at -O3 saw a copy of a negative length in the one expression.
        std::string got = "!";
        if (r) got = r.value();
        else got += failure_text(r.failure());
        EXPECT_EQ(got, c.result) << c.line;
    }
}

TEST(ProbeReply, DialogOnTop) {
    struct Case {
        const char* reply;
        std::optional<ClassicScreen> top;
    };
    // An entry is dialog:window:flags:owner:mark, with the middle values in hex. It needs bit 0x10
    // in the flags (0x30 passes, 0x20 and 0x0f do not), and an entry owned by another listed
    // window loses unless its mark is 1. Dialog 214 is passed over as if it were not listed, so
    // dialog 12, which it owns, comes out on top; 215 gets no such treatment. A leading number
    // that does not parse counts as 0, while an entry with a missing field or a value out of range
    // is dropped.
    const Case cases[] = {
        {"", std::nullopt},
        {"7 nonsense", std::nullopt},
        {"7 3:0x1f:0x10:0x0:0 5:0x20:0x10:0x1f:0", ClassicScreen{0x1f, 7, 3}},
        {"7 3:0x1f:0x10:0x0:0 5:0x20:0x10:0x1f:1", ClassicScreen{0x20, 7, 5}},
        {"x 3:1f:10:0:0", ClassicScreen{0x1f, 0, 3}},
        {"+8 214:0x40:0x10:0x0:0 12:0x41:0x10:0x40:0", ClassicScreen{0x41, 8, 12}},
        {"8 215:0x40:0x10:0x0:0 12:0x41:0x10:0x40:0", ClassicScreen{0x40, 8, 215}},
        {"8 3:0x1f:0x0f:0x0:0", std::nullopt},
        {"8 3:0x1f:0x20:0x0:0", std::nullopt},
        {"8 3:0x1f:0x30:0x0:0", ClassicScreen{0x1f, 8, 3}},
        {"8 3:0x0x1F:+30:0:0", ClassicScreen{0x1f, 8, 3}},
        {"8 3:0x1f:0x10:0x0", std::nullopt},
        {"8 70000:0x1f:0x10:0x0:0", std::nullopt},
        {"8 3:10000000000000000:10:0:0", std::nullopt},
        // Every entry owned by a listed window: nothing is on top.
        {"8 3:1:10:2:0 4:2:10:1:0", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(top_of_dialogs_reply(c.reply), c.top) << c.reply;
}

TEST(ProbeReply, DayCounter) {
    // The digits are two bytes with the low one first: "1a00" is 0x001a, which is 26, and "001a"
    // is 0x1a00, which is 6656.
    EXPECT_EQ(day_of_reply("1a00").value(), 26);
    EXPECT_EQ(day_of_reply("001a").value(), 6656);
    EXPECT_EQ(day_of_reply("+ffff").value(), 0xffff);
    // Unlike the fields of a dialogs entry, a day takes no 0x prefix. The failure repeats the
    // reply unchanged, so an empty reply leaves nothing after the colon.
    for (const char* bad : {"0x1a00", "", "+", "-", "-1", "10000", "1g"}) {
        auto day = day_of_reply(bad);
        ASSERT_FALSE(day) << bad;
        EXPECT_EQ(failure_text(day.failure()), std::string("the probe: not a day: ") + bad);
    }
}

TEST(ProbeReply, TextBytesPortsAndCoordinates) {
    // Each character becomes one Latin-1 byte, ü being 0xfc, and one without such a byte becomes a
    // question mark.
    EXPECT_EQ(probe_text_bytes("grün €"), "gr\xfcn ?");
    // Control characters are left out, not replaced; a line break that got through would end the
    // command early.
    EXPECT_EQ(probe_text_bytes("a\nb\rc\x7f"), "abc");
    // A null pointer, an empty text and a number outside 16 bits all fall back to 47300, so a bad
    // setting does not stop the client.
    EXPECT_EQ(probe_port_from(nullptr), 47300);
    EXPECT_EQ(probe_port_from("+47301"), 47301);
    EXPECT_EQ(probe_port_from("-1"), 47300);
    EXPECT_EQ(probe_port_from("70000"), 47300);
    EXPECT_EQ(probe_port_from(""), 47300);
    // The fraction is cut towards zero, so -3.9 gives -3 and not -4. Values out of range are
    // clamped and NaN gives 0, since a plain cast of either to int is undefined behaviour.
    EXPECT_EQ(probe_coordinate(-3.9f), -3);
    EXPECT_EQ(probe_coordinate(1e20f), INT32_MAX);
    EXPECT_EQ(probe_coordinate(std::nanf("")), 0);
}

ClassicTimings quick() { return quick_classic_timings(); }

TEST(ProbeClient, RequestsAndReplies) {
    // "quiet" is answered only if the client still waits for it ten seconds on: a client that kept
    // the default read time-out of a minute would take that late answer, one that took the given
    // time-out of 200 ms has given up and released the answer long before.
    std::mutex quiet_mutex;
    std::condition_variable quiet_released;
    // Guarded by quiet_mutex and tested as the predicate of the wait, so a release that comes
    // before the handler starts waiting is not lost.
    bool released = false;
    FakeProbe server([&](const std::string& command) -> std::optional<std::string> {
        if (command == "dialogs") return "ok 7 3:0x1f:0x10:0x0:0\r\n";
        if (command == "quiet") {
            std::unique_lock lock(quiet_mutex);
            // True means that the test has already seen its time-out, and nothing is sent; only
            // when the ten seconds run out does the late answer follow.
            if (quiet_released.wait_for(lock, std::chrono::seconds(10), [&] { return released; })) return std::nullopt;
            return "ok late\n";
        }
        if (command == "bye") return "<close>";
        // The line is complete, with its line end, so it can fail on its length alone.
        if (command == "long") return std::string(kMaxReplyLine + 10, 'x') + "\n";
        if (command == "bad") return "ok \xff\xfe\n";
        return "nope " + command + "\n";
    });
    auto probe = Probe::connect(server.port(), quick());
    ASSERT_TRUE(probe) << failure_text(probe.failure());
    Probe& p = probe.value();
    EXPECT_EQ(p.request("dialogs").value(), "7 3:0x1f:0x10:0x0:0");
    // The fake answers "nope peek 0x10 2". The first word is dropped, so the command shows up
    // twice: once as the request and once as the reply's text.
    EXPECT_EQ(failed(p.request("peek 0x10 2")), "the probe: peek 0x10 2: peek 0x10 2");
    // Refused before anything is sent, as the list of received commands below shows; on the wire
    // the line break would make a second command of "click 1 2".
    EXPECT_EQ(failed(p.request("text a\nclick 1 2")), "the probe: a command with a control character: text a\nclick 1 2");
    EXPECT_EQ(failed(p.request("long")).rfind("the probe: the game is gone: a reply line longer than", 0), 0u);
    // The same Probe goes on being used after "long" failed with the game gone. The commands
    // listed at the end show that the later requests still reached the server.
    EXPECT_EQ(failed(p.request("bad")), "the probe: the game is gone: stream did not contain valid UTF-8");
    // No answer within the read time-out: the request ends on the time-out it was given.
    const std::string timed_out = failed(p.request("quiet"));
    {
        std::lock_guard lock(quiet_mutex);
        released = true;
    }
    // The handler must be let go before "bye" is sent, or it could still be sitting in its wait
    // for "quiet".
    quiet_released.notify_one();
    EXPECT_EQ(timed_out.rfind("the probe: the game is gone: ", 0), 0u) << timed_out;
    EXPECT_EQ(failed(p.request("bye")), "the probe: the game is gone");
    EXPECT_EQ(server.commands(),
              (std::vector<std::string>{"dialogs", "peek 0x10 2", "long", "bad", "quiet", "bye"}));
}

TEST(ProbeClient, NobodyListening) {
    std::uint16_t port;
    {
        FakeProbe server([](const std::string&) { return std::optional<std::string>(); });
        port = server.port();
        // Let the server take and drop its connection so that the port is free again.
        auto probe = Probe::connect(port, quick());
    }
    auto probe = Probe::connect(port, quick());
    ASSERT_FALSE(probe);
    // The server went away with its block, so nothing listens on this port. Only the start of the
    // text is compared; what follows the port number is left open.
    EXPECT_EQ(failure_text(probe.failure()).rfind(fmt::format("the probe: cannot connect on port {}: ", port), 0), 0u);
}

using Kind = rch::ControlKind;

// A game with dialog 12: an OK button (id 1) at (100, 100)-(140, 120), an edit field 7 of length
// 12 at (10, 10)-(110, 24), a popup list 9.
Game classic_game() {
    rch::DialogMap dialogs;
    // Rectangles are left, top, right, bottom, and clicks go to their centres: the OK button gives
    // (120, 110) and the edit field (60, 17).
    dialogs[12] = testkit::DialogBuilder("Zwoelf")
                      .control(Kind::Button{1272, 1272}, {100, 100, 140, 120}, 1)
                      .control(Kind::Edit{12}, {10, 10, 110, 24}, 7)
                      .control(Kind::PopupList{}, {0, 0, 120, 80}, 9)
                      .build();
    return Game("/nonexistent", std::move(dialogs), nullptr, {}, {});
}

// Dialog 12 on top until the first click, then dialog 13.
struct ClassicFixture {
    // Declared before the server, so it is set before the handler can read it and still exists
    // while the server shuts down. It is atomic because the handler does not run on the test's
    // thread.
    std::atomic<bool> clicked{false};
    FakeProbe server{[this](const std::string& command) -> std::optional<std::string> {
        if (command == "dialogs") {
            return clicked ? "ok 1 13:0x2:0x10:0x0:0\n" : "ok 1 12:0x1:0x10:0x0:0\n";
        }
        // The match is at the start of the command, so "rclick" leaves dialog 12 on top.
        if (command.rfind("click", 0) == 0) clicked = true;
        // Low byte first, this reads as day 2, which is what lets "until day 2" succeed at once.
        if (command == "peek 0xb5cbd4 2") return "ok 0200\n";
        return "ok\n";
    }};
};

std::vector<std::string> without_dialogs(std::vector<std::string> commands) {
    // How often the runner polls depends on timing, so polls are taken out and only the commands
    // that act on the game are compared, in order.
    std::erase_if(commands, [](const std::string& c) { return c == "dialogs" || c.rfind("peek", 0) == 0; });
    return commands;
}

TEST(ClassicRunner, TypingClicksAndPokes) {
    // Dialog 12 stays on top whatever is clicked, so a list of actions can run to its end.
    FakeProbe still([](const std::string& command) -> std::optional<std::string> {
        if (command == "dialogs") return "ok 1 12:0x1:0x10:0x0:0\n";
        return "ok\n";
    });
    const Game game = classic_game();
    auto probe = Probe::connect(still.port(), quick());
    ASSERT_TRUE(probe);
    auto script = TestScript::parse("now type 7 grün\nnow random -1 2\nnow rclick 1; choose 9 2; dbl press 1\n");
    ASSERT_TRUE(script);
    auto run = original::run(game, std::move(probe.value()), script.value(), false, quick());
    // An empty outcome is success. The dereference in the message is safe from that case because
    // gtest evaluates the streamed part only when the expectation fails.
    EXPECT_FALSE(run.outcome) << failure_text(*run.outcome);
    // Typing clicks the centre of the field, sends key 35 once and key 8 as many times as the
    // field's length of 12, and then sends the text in single bytes.
    std::vector<std::string> expected = {"click 60 17", "key 35"};
    for (int k = 0; k < 12; ++k) expected.push_back("key 8");
    expected.push_back("text gr\xfcn");
    // Both numbers go out as 32 bits with the low byte first: -1 is ffffffff and 2 is 02000000, at
    // addresses four apart.
    expected.push_back("poke 0x89dcc0 ffffffff");
    expected.push_back("poke 0x89dcc4 02000000");
    expected.push_back("rclick 120 110");
    expected.push_back("click 180 150");
    // The double press is the same click sent twice, and the log below likewise holds Press(1)
    // twice.
    expected.push_back("click 120 110");
    expected.push_back("click 120 110");
    EXPECT_EQ(without_dialogs(still.commands()), expected);
    EXPECT_EQ(run.runner->lines,
              (std::vector<std::string>{"screen 12", "  Type(7, \"grün\")", "  Random(-1, 2)",
                                        "  RightClick(Control(1))", "  Choose(9, 2)", "  Press(1)", "  Press(1)"}));
}

TEST(ClassicRunner, UntilGoalsAndFailures) {
    const Game game = classic_game();
    struct Case {
        const char* script;
        const char* failure;
    };
    // The goals of the first three already hold, so they end without an action. In "ok; ok" the
    // first click brings up dialog 13, so the second finds dialog 12 gone. An empty failure means
    // success.
    const Case cases[] = {
        {"until dialog 12", ""},
        {"until day 2", ""},
        {"repeat 0 days", ""},
        {"until dialog 13", "dialog 12 waits, and the script has no actions for it"},
        {"on 12 point at 1 2\nuntil dialog 13", "dialog 12: the original cannot be driven to an action by pixels yet"},
        {"on 12 choose 9 0\nuntil dialog 13", "dialog 12: the original cannot be driven to Choose(9, 0) yet"},
        {"on 12 ok; ok\nuntil dialog 40", "dialog 12 was gone before its actions were done"},
        {"on 12 press 99\nuntil end", "dialog 12 has no control 99"},
    };
    for (const auto& c : cases) {
        // A new fixture for each case, since clicked stays set after the first click and the next
        // case would start on dialog 13.
        ClassicFixture fixture;
        auto probe = Probe::connect(fixture.server.port(), quick());
        ASSERT_TRUE(probe);
        auto script = TestScript::parse(c.script);
        ASSERT_TRUE(script) << c.script;
        auto run = original::run(game, std::move(probe.value()), script.value(), false, quick());
        const std::string got = run.outcome ? failure_text(*run.outcome) : "";
        EXPECT_EQ(got, c.failure) << c.script;
    }
}

TEST(ClassicRunner, StuckAfterTwentyOnePassesAndEndOnClosedProbe) {
    const Game game = classic_game();
    FakeProbe still([](const std::string& command) -> std::optional<std::string> {
        if (command == "dialogs") return "ok 1 12:0x1:0x10:0x0:0\n";
        return "ok\n";
    });
    auto probe = Probe::connect(still.port(), quick());
    ASSERT_TRUE(probe);
    auto script = TestScript::parse("on 12 press 7\nuntil dialog 13");
    auto run = original::run(game, std::move(probe.value()), script.value(), false, quick());
    ASSERT_TRUE(run.outcome);
    EXPECT_EQ(failure_text(*run.outcome), "dialog 12 did not move on");
    // The list for dialog 12 is played again as long as the dialog stays; the run gives up after
    // 21 passes.
    EXPECT_EQ(std::count(run.runner->lines.begin(), run.runner->lines.end(), "  Press(7)"), 21);

    FakeProbe closing([](const std::string&) -> std::optional<std::string> { return "<close>"; });
    auto closed = Probe::connect(closing.port(), quick());
    ASSERT_TRUE(closed);
    auto end = TestScript::parse("until end");
    auto ended = original::run(game, std::move(closed.value()), end.value(), false, quick());
    // For "until end" a closed connection is the goal itself and not an error, and as no dialog
    // was seen, nothing is logged.
    EXPECT_FALSE(ended.outcome);
    EXPECT_TRUE(ended.runner->lines.empty());
}

}  // namespace
}  // namespace qz::script
