/*
 * Drives ScreenHost from both of its ends. A Rig plays the cycle, sending requests and receiving
 * answers through two channels, and registers Scripted screens that log each call and return
 * whatever the test sets. A request is sent, poll opens a dialog or refuses it, event and tick go
 * to the top screen, and the Transition that comes back opens a child, closes the dialog or
 * changes nothing. Tests then compare the returned DialogAction, the stack, the log and the
 * answer. The screens share one Calls object, so the log shows the order across screens too.
 */
#include "qz_screens/host/host.hpp"

#include <algorithm>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "qz_core/cycle/play_time.hpp"
#include "support/dialog_builder.hpp"

namespace qz {
namespace {

using testkit::DialogBuilder;

// What a scripted screen was asked, in order.
struct Calls {
    // Entries look like "a open 10" or "b event". Comparing the whole log also proves which calls
    // did not happen.
    std::vector<std::string> log;
    std::vector<DialogArgs> open_args;
    std::vector<CycleAnswer> returned_answers;
    std::vector<UiEvent> events;
    // Filled together with events, so flags[i] belongs to events[i].
    std::vector<bool> flags;
};

// A screen whose answers the test sets.
class Scripted final : public DialogScreen {
public:
    // The three screens of a Rig receive the same Calls object; shared ownership keeps it alive
    // for the test as well as for the screens.
    Scripted(std::string name, std::vector<std::uint16_t> dialogs, std::shared_ptr<Calls> calls)
        : name_(std::move(name)), dialogs_(std::move(dialogs)), calls_(std::move(calls)) {}

    // Declines by default, which makes the host open the dialog afresh. These functions are public
    // so that a test can replace them after the screen has moved into the registry.
    std::function<bool(const DialogArgs&)> on_message = [](const DialogArgs&) { return false; };
    // By default events, answers and ticks are recorded and change nothing.
    std::function<Transition(const UiEvent&)> on_event = [](const UiEvent&) { return transition::Stay{}; };
    std::function<Transition(const CycleAnswer&)> on_returned = [](const CycleAnswer&) { return transition::Stay{}; };
    std::function<Transition(float)> on_tick = [](float) { return transition::Stay{}; };
    std::function<void(View&)> on_open = [](View&) {};

    // The span points into dialogs_, which does not change after construction, so it holds as long
    // as the screen does.
    std::span<const std::uint16_t> dialogs() const override { return dialogs_; }
    void open(ScreenContext& context, View& view, const DialogArgs& args) override {
        calls_->log.push_back(name_ + " open " + std::to_string(view.dialog));
        calls_->open_args.push_back(args);
        // Compares addresses: the context must carry the very template that the game holds for the
        // dialog in the view.
        EXPECT_EQ(&context.dialog_template, context.game.dialog(view.dialog));
        // Runs after the call is recorded, so whatever the test does to the view happens while the
        // host is still inside open.
        on_open(view);
    }
    bool message(ScreenContext&, View&, const DialogArgs& args) override {
        calls_->log.push_back(name_ + " message");
        return on_message(args);
    }
    Transition event(ScreenContext&, View&, const UiEvent& event, bool flag) override {
        calls_->log.push_back(name_ + " event");
        calls_->events.push_back(event);
        calls_->flags.push_back(flag);
        return on_event(event);
    }
    Transition returned(ScreenContext&, View&, const CycleAnswer& answer) override {
        calls_->log.push_back(name_ + " returned");
        calls_->returned_answers.push_back(answer);
        return on_returned(answer);
    }
    Transition tick(ScreenContext&, View&, float dt) override {
        calls_->log.push_back(name_ + " tick");
        return on_tick(dt);
    }

private:
    std::string name_;
    std::vector<std::uint16_t> dialogs_;
    std::shared_ptr<Calls> calls_;
};

// Dialogs: 10 and 11 (root screen "a"), 20 (child "b"), 423 (help), 30 (in the game, no
// screen), 40 (a screen, not in the game), 50 (a screen still to build). Controls of 10: 0 OK button, 1 button 3945,
// 2 help button 5417, 3 state button, 4 options, 5 list.
Game make_game(bool with_help) {
    // Builds the game in memory, without an installation. The order in which controls are added to
    // dialog 10 gives the indexes that the tests use.
    rch::DialogMap dialogs;
    dialogs[10] = DialogBuilder("Zehn")
                      .button(1)
                      .button(3945)
                      .button(5417)
                      .state_button(7)
                      .options({"A", "B"})
                      .list({0, 0, 100, 100})
                      .build();
    dialogs[11] = DialogBuilder("Elf").button(1).build();
    dialogs[20] = DialogBuilder("Zwanzig").button(1).button(5417).build();
    // Present with or without help, so the help button depends on the settled help alone.
    dialogs[423] = DialogBuilder("Hilfe").button(1).build();
    dialogs[30] = DialogBuilder("Dreissig").build();
    dialogs[50] = DialogBuilder("Fuenfzig").build();
    Game game({}, std::move(dialogs), nullptr, {}, {});
    // Settling up front decides what help() returns, so the host never causes help files to be
    // read.
    game.settle_help(with_help ? std::optional(help::HelpFile{}) : std::nullopt);
    return game;
}

struct Rig {
    std::shared_ptr<Calls> calls = std::make_shared<Calls>();
    // These three pointers do not own the screens. The registry inside host does, so they are
    // valid only while host exists.
    Scripted* a = nullptr;
    Scripted* b = nullptr;
    Scripted* help = nullptr;
    Game game;
    // The cycle's ends of the two channels; the host holds the opposite ones.
    Sender<CycleRequest> to_host;
    Receiver<CycleAnswer> from_host;
    // Optional because it can only be built in the constructor body, once registry and channels
    // exist.
    std::optional<ScreenHost> host;

    explicit Rig(bool with_help = false) : game(make_game(with_help)) {
        ScreenRegistry registry;
        auto sa = std::make_unique<Scripted>("a", std::vector<std::uint16_t>{10, 11}, calls);
        auto sb = std::make_unique<Scripted>("b", std::vector<std::uint16_t>{20, 40}, calls);
        auto sh = std::make_unique<Scripted>("help", std::vector<std::uint16_t>{423}, calls);
        // Taken before the unique_ptr is moved away. Moving it passes on ownership but leaves the
        // screen at the same address.
        a = sa.get();
        b = sb.get();
        help = sh.get();
        registry.push_back(registry::entry("a", std::move(sa)));
        registry.push_back(registry::entry("b", std::move(sb)));
        registry.push_back(registry::entry("help", std::move(sh)));
        // Dialog 50 is in the game, but its entry has no screen object, which sets it apart from
        // 30, which no entry lists.
        registry.push_back(RegisteredScreen{"screens/unbuilt", {50}, nullptr});
        auto [request_tx, request_rx] = make_channel<CycleRequest>();
        auto [answer_tx, answer_rx] = make_channel<CycleAnswer>();
        to_host = std::move(request_tx);
        from_host = std::move(answer_rx);
        host.emplace(std::move(registry), make_shared_state(cycle::new_play_time()),
                     CycleHostEnds{std::move(request_rx), std::move(answer_tx)});
    }

    // Sends one request and polls once. A false result from send means that the channel took the
    // request. Since poll takes one request at a time, an earlier one still queued would be served
    // instead of this one.
    DialogAction request(std::uint16_t dialog, DialogArgs args = args::Plain{}) {
        EXPECT_FALSE(to_host.send(CycleRequest{dialog, std::move(args)}));
        return host->poll(game);
    }
    // Does not wait, and takes the answer out of the channel: a second call gives nothing unless
    // another answer was sent.
    std::optional<CycleAnswer> answer() { return from_host.try_receive().value; }
    // Dialog numbers from the root to the top.
    std::vector<std::uint16_t> shown() const {
        std::vector<std::uint16_t> dialogs;
        for (const auto& open : host->stack()) dialogs.push_back(open.view.dialog);
        return dialogs;
    }
};

TEST(ScreenHost, NoRequestNothingToDo) {
    Rig rig;
    EXPECT_EQ(rig.host->poll(rig.game), DialogAction::Nothing);
    EXPECT_TRUE(rig.host->stack().empty());
    // With an empty stack both calls return before they need a top view, since asking for one then
    // ends the program.
    EXPECT_EQ(rig.host->event(rig.game, ev::Click{0}, false), DialogAction::Nothing);
    EXPECT_EQ(rig.host->tick(rig.game, 0.1f), DialogAction::Nothing);
}

TEST(ScreenHost, AServedRequestOpensAFreshViewAndCallsOpen) {
    Rig rig;
    EXPECT_EQ(rig.request(10, args::Number{5}), DialogAction::Show);
    EXPECT_EQ(rig.calls->log, std::vector<std::string>{"a open 10"});
    EXPECT_EQ(rig.calls->open_args.at(0), DialogArgs(args::Number{5}));
    EXPECT_EQ(rig.shown(), std::vector<std::uint16_t>{10});
    // One state per control; dialog 10 has six.
    EXPECT_EQ(rig.host->top_view().states.size(), 6u);
    EXPECT_FALSE(rig.host->waiting());
    // Opening a dialog answers nothing; the cycle hears back only when the root closes or a
    // request is refused.
    EXPECT_FALSE(rig.answer());
}

TEST(ScreenHost, UnservableRequestsAreCancelledAtOnceAndTheShownDialogStays) {
    // Four reasons for a refusal: 30 has no screen, 40 has a screen but no dialog, 50 has an entry
    // without a screen object, and 1 has neither dialog nor entry.
    for (std::uint16_t dialog : {std::uint16_t{30}, std::uint16_t{40}, std::uint16_t{50}, std::uint16_t{1}}) {
        SCOPED_TRACE(dialog);
        Rig rig;
        ASSERT_EQ(rig.request(11), DialogAction::Show);
        EXPECT_EQ(rig.request(dialog), DialogAction::Nothing);
        EXPECT_EQ(rig.answer(), CycleAnswer(answer::Cancel{}));
        EXPECT_EQ(rig.shown(), std::vector<std::uint16_t>{11});
        // The Cancel has answered the cycle, so the host waits for its next request, although
        // dialog 11 itself was not closed.
        EXPECT_TRUE(rig.host->waiting());
        EXPECT_EQ(rig.calls->log, std::vector<std::string>{"a open 11"});
        // Frozen: no events, no ticks.
        EXPECT_EQ(rig.host->event(rig.game, ev::Click{0}, false), DialogAction::Nothing);
        EXPECT_EQ(rig.host->tick(rig.game, 0.1f), DialogAction::Nothing);
        EXPECT_EQ(rig.calls->log.size(), 1u);
    }
}

TEST(ScreenHost, ScreensStillToBuildAreAnsweredLikeMissingOnes) {
    // A dialog of a screen that the registry lists without a value (every screen of the real
    // registry is built, so the test lists one of its own).
    ScreenRegistry registry = registry::screen_registry();
    constexpr std::uint16_t number = 9990;
    registry.push_back(RegisteredScreen{"screens/still_to_build", {number}, nullptr});
    auto game = make_game(false);
    auto dialogs = game.dialogs();
    // The dialog does exist, so the refusal can only come from the missing screen object.
    dialogs[number] = DialogBuilder("Noch zu bauen").build();
    // The dialogs are handed over at construction, so an extended copy needs a second Game.
    Game with_start(game.game_dir(), std::move(dialogs), nullptr, {}, {});
    with_start.settle_help(std::nullopt);
    auto [request_tx, request_rx] = make_channel<CycleRequest>();
    auto [answer_tx, answer_rx] = make_channel<CycleAnswer>();
    ScreenHost host(std::move(registry), make_shared_state(cycle::new_play_time()),
                    CycleHostEnds{std::move(request_rx), std::move(answer_tx)});
    ASSERT_FALSE(request_tx.send(CycleRequest{number, args::Plain{}}));
    EXPECT_EQ(host.poll(with_start), DialogAction::Nothing);
    EXPECT_EQ(answer_rx.try_receive().value, CycleAnswer(answer::Cancel{}));
    EXPECT_TRUE(host.stack().empty());
}

TEST(ScreenHost, FixedButtonsAreSwitchedOffAfterOpen) {
    Rig without;
    // The screen switches off the 3945 button itself, plus a row of its own, to show how the
    // host's additions combine with what open left behind.
    without.a->on_open = [](View& view) { view.disable(ev::Click{1}); view.disable(ev::Row{5, 0}); };
    ASSERT_EQ(without.request(10), DialogAction::Show);
    // The host adds to the list after open and skips what is already there: Click 1 is not
    // repeated, the row stays, and Click 2 follows because there is no help.
    EXPECT_EQ(without.host->top_view().disabled, (std::vector<TargetKey>{ev::Click{1}, ev::Row{5, 0}, ev::Click{2}}));

    Rig with(true);
    ASSERT_EQ(with.request(10), DialogAction::Show);
    // With help available only the 3945 button is off.
    EXPECT_EQ(with.host->top_view().disabled, std::vector<TargetKey>{ev::Click{1}});
}

TEST(ScreenHost, ARequestForTheOnlyScreensDialogGoesToItsMessage) {
    Rig rig;
    // Takes number 1 and declines anything else.
    rig.a->on_message = [](const DialogArgs& args) { return args == DialogArgs(args::Number{1}); };
    ASSERT_EQ(rig.request(10), DialogAction::Show);
    // The focus serves as a marker: it survives if the view is kept and is gone if a new view
    // replaces it.
    rig.host->top_view_mut().focus = 3;

    EXPECT_EQ(rig.request(10, args::Number{1}), DialogAction::Nothing);  // taken in place
    EXPECT_EQ(rig.host->top_view().focus, 3u);

    EXPECT_EQ(rig.request(10, args::Number{2}), DialogAction::Show);  // declined: opened afresh
    EXPECT_FALSE(rig.host->top_view().focus);
    // The screen is asked through message both times; open follows only after it declined.
    EXPECT_EQ(rig.calls->log, (std::vector<std::string>{"a open 10", "a message", "a message", "a open 10"}));
    EXPECT_FALSE(rig.answer());
}

TEST(ScreenHost, ARequestWhileAChildIsOpenReplacesTheWholeStack) {
    Rig rig;
    rig.a->on_event = [](const UiEvent&) { return transition::Open{CycleRequest{20, args::Plain{}}}; };
    ASSERT_EQ(rig.request(10), DialogAction::Show);
    ASSERT_EQ(rig.host->event(rig.game, ev::Click{0}, false), DialogAction::Show);
    ASSERT_EQ(rig.shown(), (std::vector<std::uint16_t>{10, 20}));
    // Dialog 20 is already on top, but message is meant for a screen that is alone on the stack.
    // With a child open, the host builds a new stack from the request.
    EXPECT_EQ(rig.request(20), DialogAction::Show);
    EXPECT_EQ(rig.shown(), std::vector<std::uint16_t>{20});
    // No message appears before the second open, and the parent is not told that its child is
    // gone.
    EXPECT_EQ(rig.calls->log, (std::vector<std::string>{"a open 10", "a event", "b open 20", "b open 20"}));
}

TEST(ScreenHost, ARootCloseAnswersTheCycleAndFreezesTheRoot) {
    Rig rig;
    rig.a->on_event = [](const UiEvent&) { return transition::Close{answer::Choice{4}}; };
    ASSERT_EQ(rig.request(10), DialogAction::Show);
    // Nothing, because the picture does not change: the closed root stays visible until the next
    // request.
    EXPECT_EQ(rig.host->event(rig.game, ev::Click{0}, false), DialogAction::Nothing);
    EXPECT_EQ(rig.answer(), CycleAnswer(answer::Choice{4}));
    EXPECT_TRUE(rig.host->waiting());
    EXPECT_EQ(rig.shown(), std::vector<std::uint16_t>{10});

    EXPECT_EQ(rig.host->event(rig.game, ev::Click{0}, false), DialogAction::Nothing);
    EXPECT_EQ(rig.host->tick(rig.game, 1.0f), DialogAction::Nothing);
    // Neither the second click nor the tick reached the screen.
    EXPECT_EQ(rig.calls->log, (std::vector<std::string>{"a open 10", "a event"}));

    // The next request reaches the frozen screen's message, which may take it.
    rig.a->on_message = [](const DialogArgs&) { return true; };
    EXPECT_EQ(rig.request(10), DialogAction::Nothing);
    // A request taken by message ends the waiting just as a newly opened dialog does.
    EXPECT_FALSE(rig.host->waiting());
}

TEST(ScreenHost, AChildsCloseGoesToItsParentsReturned) {
    Rig rig;
    rig.a->on_event = [](const UiEvent&) { return transition::Open{CycleRequest{20, args::Text{7}}}; };
    rig.b->on_event = [](const UiEvent&) { return transition::Close{answer::Switch{147}}; };
    // The parent closes in response to the child's answer, so a single click runs through two
    // closes.
    rig.a->on_returned = [](const CycleAnswer&) { return transition::Close{answer::Done{}}; };
    ASSERT_EQ(rig.request(10), DialogAction::Show);
    ASSERT_EQ(rig.host->event(rig.game, ev::Click{0}, false), DialogAction::Show);
    EXPECT_EQ(rig.calls->open_args.back(), DialogArgs(args::Text{7}));
    // Set on the child's view and expected on the parent's below: the host carries the pointer
    // position across when the child goes.
    rig.host->top_view_mut().pointer = std::pair{12.0f, 34.0f};

    // The child closes; the parent is told and closes too, which answers the cycle.
    EXPECT_EQ(rig.host->event(rig.game, ev::Click{0}, false), DialogAction::Show);
    EXPECT_EQ(rig.calls->returned_answers, std::vector<CycleAnswer>{answer::Switch{147}});
    EXPECT_EQ(rig.shown(), std::vector<std::uint16_t>{10});
    EXPECT_EQ(rig.host->top_view().pointer, (std::pair{12.0f, 34.0f}));
    // The cycle receives the parent's Done. The child's Switch went to the parent alone.
    EXPECT_EQ(rig.answer(), CycleAnswer(answer::Done{}));
    EXPECT_TRUE(rig.host->waiting());
}

TEST(ScreenHost, AnOpenThatCannotBeServedIsDroppedWithoutAnAnswer) {
    Rig rig;
    rig.a->on_event = [](const UiEvent&) { return transition::Open{CycleRequest{30, args::Plain{}}}; };
    ASSERT_EQ(rig.request(10), DialogAction::Show);
    EXPECT_EQ(rig.host->event(rig.game, ev::Click{0}, false), DialogAction::Nothing);
    EXPECT_EQ(rig.shown(), std::vector<std::uint16_t>{10});
    // The cycle did not ask for this dialog, so it gets no Cancel, and the screen that asked stays
    // active. A refused request from the cycle behaves differently: it is answered and freezes the
    // shown dialog.
    EXPECT_FALSE(rig.answer());
    EXPECT_FALSE(rig.host->waiting());
}

TEST(ScreenHost, TheHelpButtonOpensHelpAndItsCloseIsNotReported) {
    Rig rig(true);
    ASSERT_EQ(rig.request(10), DialogAction::Show);
    EXPECT_EQ(rig.host->event(rig.game, ev::Click{2}, false), DialogAction::Show);
    EXPECT_EQ(rig.shown(), (std::vector<std::uint16_t>{10, 423}));
    // Help is told the number of the dialog it was called from.
    EXPECT_EQ(rig.calls->open_args.back(), DialogArgs(args::Number{10}));

    rig.help->on_event = [](const UiEvent&) { return transition::Close{answer::Done{}}; };
    EXPECT_EQ(rig.host->event(rig.game, ev::Click{0}, false), DialogAction::Show);
    EXPECT_EQ(rig.shown(), std::vector<std::uint16_t>{10});
    // The host opened help by itself, so the screen beneath sees neither the click nor the close.
    // For a child that the screen opened, returned would have been called.
    EXPECT_TRUE(rig.calls->returned_answers.empty());
    EXPECT_EQ(rig.calls->log, (std::vector<std::string>{"a open 10", "help open 423", "help event"}));
}

TEST(ScreenHost, HostRulesComeBeforeTheControlsAndTheScreen) {
    struct Case {
        const char* name;
        bool with_help;
        UiEvent event;
        bool flag;
        bool screen_sees;
    };
    // The row for 3945 runs with help available, to show that this button is blocked regardless of
    // help. The two secondary clicks differ only in their element: with the flag set, one on the
    // state button itself is held back, while one on its item gets through.
    const std::vector<Case> cases = {
        {"plain click", false, ev::Click{0}, false, true},
        {"click on 3945", true, ev::Click{1}, false, false},
        {"help click without help", false, ev::Click{2}, false, false},
        {"state button click with the flag", false, ev::Click{3}, true, false},
        {"state button click without the flag", false, ev::Click{3}, false, true},
        {"secondary click on the state button with the flag", false, ev::SecondaryClick{element::Control{3}}, true, false},
        {"secondary click on an item of it with the flag", false, ev::SecondaryClick{element::Item{3, 0}}, true, true},
        {"option item with the flag", false, ev::Item{4, 1}, true, false},
        {"option item without the flag", false, ev::Item{4, 1}, false, true},
        {"list scrolling stays with the list", false, ev::ScrollRows{5, 0}, false, false},
        {"a flag reaches the screen", false, ev::Click{0}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Rig per row, so events has at most the one entry of this row.
        Rig rig(c.with_help);
        ASSERT_EQ(rig.request(10), DialogAction::Show);
        EXPECT_EQ(rig.host->event(rig.game, c.event, c.flag), DialogAction::Nothing);
        EXPECT_EQ(rig.calls->events.size(), c.screen_sees ? 1u : 0u);
        // The guard is needed because back() on an empty vector is undefined.
        if (c.screen_sees) {
            EXPECT_EQ(rig.calls->flags.back(), c.flag);
        }
        EXPECT_EQ(rig.shown(), std::vector<std::uint16_t>{10});
    }
}

TEST(ScreenHost, TicksReachTheTopScreen) {
    Rig rig;
    // The return type is spelled out because the two branches return different types, from which a
    // lambda cannot deduce one.
    rig.a->on_tick = [](float dt) -> Transition {
        if (dt > 1.0f) return transition::Close{answer::Done{}};
        return transition::Stay{};
    };
    ASSERT_EQ(rig.request(10), DialogAction::Show);
    EXPECT_EQ(rig.host->tick(rig.game, 0.5f), DialogAction::Nothing);
    EXPECT_FALSE(rig.answer());
    EXPECT_EQ(rig.host->tick(rig.game, 2.0f), DialogAction::Nothing);
    EXPECT_EQ(rig.answer(), CycleAnswer(answer::Done{}));
}

TEST(ScreenHost, AClosedChannelEndsIt) {
    Rig rig;
    ASSERT_EQ(rig.request(10), DialogAction::Show);
    rig.to_host.close();
    // Once the cycle has closed its sending end, poll reports that the host is finished.
    EXPECT_EQ(rig.host->poll(rig.game), DialogAction::Gone);

    Rig answering;
    answering.a->on_event = [](const UiEvent&) { return transition::Close{answer::Done{}}; };
    ASSERT_EQ(answering.request(10), DialogAction::Show);
    answering.from_host.close();
    // The screen's close needs to send an answer, and nobody can receive it any more.
    EXPECT_EQ(answering.host->event(answering.game, ev::Click{0}, false), DialogAction::Gone);
    EXPECT_EQ(answering.request(30), DialogAction::Gone);  // its Cancel cannot be sent either
}

TEST(ScreenHost, QueuedRequestsAreTakenOnePerPoll) {
    Rig rig;
    ASSERT_FALSE(rig.to_host.send(CycleRequest{10, args::Plain{}}));
    ASSERT_FALSE(rig.to_host.send(CycleRequest{20, args::Plain{}}));
    // The first poll shows 10 although 20 is already queued; requests are neither merged nor
    // skipped.
    EXPECT_EQ(rig.host->poll(rig.game), DialogAction::Show);
    EXPECT_EQ(rig.shown(), std::vector<std::uint16_t>{10});
    EXPECT_EQ(rig.host->poll(rig.game), DialogAction::Show);
    EXPECT_EQ(rig.shown(), std::vector<std::uint16_t>{20});
}

// An office turn asks for the human's own office; when the dialog file lacks it, the hub (the
// menu hub for a human without a club) is shown in its place, so that the turn is not answered
// with a cancel that would let the week run without an office. Only when that office is missing
// too does the turn get the cancel.
TEST(ScreenHost, AnOfficeTurnWhoseOwnOfficeCannotBeShownShowsTheHub) {
    // held lists the dialogs that the game has, shown the stack expected after one poll.
    struct Row {
        std::uint16_t asked;
        bool club;
        std::vector<std::uint16_t> held;
        std::vector<std::uint16_t> shown;  // empty: cancelled
    };
    // For 501 the club decides the substitute: 147 with one, 302 without. An office that is held
    // is shown itself, as 429 is. Holding only 302 does not help a human with a club, who gets the
    // cancel. 85 is cancelled although 147 is held, so the substitution does not apply to every
    // dialog.
    const std::vector<Row> rows = {
        {429, true, {147, 302}, {147}},  {483, true, {147, 302}, {147}}, {504, true, {147, 302}, {147}},
        {501, true, {147, 302}, {147}},  {501, false, {147, 302}, {302}}, {483, false, {147, 302}, {302}},
        {429, true, {429, 147}, {429}},  {429, true, {302}, {}},         {85, true, {147, 302}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.asked << (row.club ? " with a club" : " without a club"));
        rch::DialogMap dialogs;
        for (const std::uint16_t n : row.held) dialogs[n] = DialogBuilder("Büro").button(1).build();
        const Game game({}, std::move(dialogs), nullptr, {}, {});
        auto calls = std::make_shared<Calls>();
        ScreenRegistry registry;
        // One screen serves every number in the table, so only held decides whether a dialog can
        // be shown.
        registry.push_back(registry::entry(
            "office", std::make_unique<Scripted>("office", std::vector<std::uint16_t>{147, 429, 302, 483, 504, 501, 85}, calls)));
        auto [request_tx, request_rx] = make_channel<CycleRequest>();
        auto [answer_tx, answer_rx] = make_channel<CycleAnswer>();
        ScreenHost host(std::move(registry), make_shared_state(cycle::new_play_time()),
                        CycleHostEnds{std::move(request_rx), std::move(answer_tx)});
        {
            // The braces release the lock before poll runs. The club has to be in the shared state
            // by then, since the choice of hub depends on it.
            auto state = host.lock_state();
            state->game.emplace();
            state->game->humans.push_back(HumanManager{});
            state->game->humans[0].has_club = row.club ? 1 : 0;
        }
        EXPECT_FALSE(request_tx.send(CycleRequest{row.asked, args::Plain{}}));
        const DialogAction action = host.poll(game);
        std::vector<std::uint16_t> shown;
        for (const auto& open : host.stack()) shown.push_back(open.view.dialog);
        EXPECT_EQ(shown, row.shown);
        const std::optional<CycleAnswer> answer = answer_rx.try_receive().value;
        if (row.shown.empty()) {
            EXPECT_EQ(answer, std::optional(CycleAnswer(answer::Cancel{})));
        } else {
            EXPECT_EQ(action, DialogAction::Show);
            // A substituted hub leaves the turn open, like the office itself would; no answer goes
            // out yet.
            EXPECT_FALSE(answer.has_value());
        }
    }
}

TEST(ScreenHostDeathTest, TopViewOfAnEmptyStackEndsTheProgram) {
    Rig rig;
    // No request was sent, so the stack is empty. The statement runs in a child process, which
    // must die with this text in its error output; the cast discards the result that is never
    // reached.
    EXPECT_DEATH((void)rig.host->top_view(), "a screen is open");
}

}  // namespace
}  // namespace qz
