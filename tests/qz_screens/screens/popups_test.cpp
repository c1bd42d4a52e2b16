/*
 * Builds small dialogs in memory, opens the popup screens on them and compares the control texts,
 * animation frames and transitions that come out with expected values. A ScreenContext ties a
 * Game, a dialog template and a SharedState together, and the View is made from the same template;
 * open then fills the view, while event and tick answer with a Transition. Controls and clicks are
 * addressed by their index in builder order, so adding or moving a control in a dialog helper
 * shifts the expectations. A SharedState starts without world or game, and a test that needs one
 * sets it before opening.
 */
#include "qz_screens/screens/office/popups.hpp"

#include <gtest/gtest.h>

#include "support/dialog_builder.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace popups_test {

using testkit::DialogBuilder;
using namespace screens::popups;

const Transition kStay = transition::Stay{};
const Transition kDone = transition::Close{answer::Done{}};
const Transition kCancel = transition::Close{answer::Cancel{}};

// Money texts in the classic shape: sign, then the parts of the amount.
std::map<std::uint16_t, std::string> texts() {
    // Pattern 2156 turns -1500 into "- 1.500": the sign as a character, then 1, then the rest
    // padded to three digits. Text 3006 has two placeholders on purpose, so that a request filling
    // only the first shows what happens to the second.
    return {
        {2155, "%c %d,%02d Mio."}, {2156, "%c %d.%03d"}, {2157, "%c %d"},
        {2502, "Mitteilung"},      {3001, "Erster"},     {3002, "Zweiter"},
        {3003, "Spieler %s fehlt"}, {3004, "%s und %s"}, {3005, "%s!"},
        {4812, "%s/%d/%d/%s"},     {3006, "Nach %s kommt %s"},
    };
}

// The dialog map stays empty, because the tests hand their template straight to the context and
// the view. The base data is empty too, so names that depend on it come out blank.
Game make_game() { return Game({}, {}, std::make_shared<BaseData>(), texts(), {}); }

// Control order: 0 text, 1 animation, 2 yes button, 3 button with another id, 4 button without an
// id. The text "aus der Datei" is a marker: if it is still there after open, the popup has not
// replaced it.
rch::DialogTemplate question_dialog() {
    return DialogBuilder("Frage")
        .text("aus der Datei", kQuestionText)
        .control(rch::ControlKind::Anim{}, {0, 0, 20, 20}, kQuestionAnim)
        .button(kYesButton, 1272)
        .button(4742, 1260)
        .button(std::nullopt, 7)
        .build();
}

// Control order: 0 caption, 1 text, 2 to 4 animations. The caption starts empty, so "Mitteilung"
// in a test can only have been written by the popup.
rch::DialogTemplate notice_dialog() {
    return DialogBuilder("Nachricht")
        .text("", kNoticeCaption)
        .text("aus der Datei", kNoticeText)
        .control(rch::ControlKind::Anim{}, {0, 0, 20, 20}, 1336)
        .control(rch::ControlKind::Anim{}, {0, 0, 20, 20}, 2116)
        .control(rch::ControlKind::Anim{}, {0, 0, 20, 20}, 4732)
        .build();
}

// A control that is no animation gives an empty list, so a wrong index shows as a failed
// comparison and not as a null access. An index past the end throws from at().
std::vector<std::uint16_t> frames(const View& view, std::size_t index) {
    const auto* anim = view.states.at(index).as<widget::Anim>();
    return anim != nullptr ? anim->frames : std::vector<std::uint16_t>{};
}

// Both ends are included: range(1762, 1773) has twelve entries. last must stay below 65535, since
// f would wrap to 0 and the loop would not end.
std::vector<std::uint16_t> range(std::uint16_t first, std::uint16_t last) {
    std::vector<std::uint16_t> out;
    for (std::uint16_t f = first; f <= last; ++f) out.push_back(f);
    return out;
}

args::ValueCell cell(args::ValueCellKind kind, std::int64_t number) { return args::ValueCell{kind, number}; }

TEST(MessagePopups, RequestsGiveTheirTexts) {
    struct Case {
        const char* name;
        DialogArgs args;
        std::string notice;    // 380's message
        std::string question;  // 384's message
    };
    using K = args::ValueCellKind;
    // An unknown text id writes an empty string, while a request the popup does not handle leaves
    // the marker text. An empty cell uses up no placeholder, so the grouped number lands in the
    // first one. The two-amounts text shows the first amount, the number, four fifths of it and
    // the second amount; the fifths round to nearest, so 7 gives 5.6 and then 6, and -7 gives -6.
    const std::vector<Case> cases = {
        {"missing text", args::Text{9999}, "", ""},
        {"one text", args::Text{3001}, "Erster", "Erster"},
        {"second text alone", args::TwoTexts{0, 3002}, "Zweiter", "aus der Datei"},
        {"both texts", args::TwoTexts{3001, 3002}, "Erster Zweiter", "aus der Datei"},
        {"first text missing", args::TwoTexts{9999, 3002}, " Zweiter", "aus der Datei"},
        {"player without world", args::TextWithPlayer{3003, 7}, "Spieler  fehlt", "Spieler  fehlt"},
        {"grouped after none", args::MoneyMessage{{cell(K::Empty, 0), cell(K::Grouped, 1234567)}, 3005},
         "1.234.567!", "1.234.567!"},
        {"plain and money", args::MoneyMessage{{cell(K::Plain, -5), cell(K::Money, 2500000)}, 3004},
         "-5 und 2,50 Mio.", "-5 und 2,50 Mio."},
        {"amount", args::TextWithAmount{-1500, 3003}, "Spieler - 1.500 fehlt", "Spieler - 1.500 fehlt"},
        {"number", args::TextWithNumber{42, 3003}, "Spieler 42 fehlt", "aus der Datei"},
        {"text in text", args::TextInText{3006, 3001}, "aus der Datei", "Nach Erster kommt %s"},
        {"two amounts", args::TwoAmounts{100, 2000, 100}, "aus der Datei", "100/100/80/2.000"},
        {"two amounts, negative number", args::TwoAmounts{0, 0, -7}, "aus der Datei", "0/-7/-6/0"},
        {"two amounts, seven", args::TwoAmounts{0, 0, 7}, "aus der Datei", "0/7/6/0"},
        {"no formation", args::FormationText{3, 3003}, "aus der Datei", "Spieler  fehlt"},
        {"own message, placeholders kept", args::Message{"Datei \"%s.qtx\": voll"}, "Datei \"%s.qtx\": voll",
         "Datei \"%s.qtx\": voll"},
        {"other kinds", args::Plain{}, "aus der Datei", "aus der Datei"},
    };
    Game game = make_game();
    QuestionPopup question;
    NoticePopup notice;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No world is set, which is why the player case leaves a gap between two spaces instead of
        // a name.
        SharedState state;
        {
            const auto d = notice_dialog();
            ScreenContext context{game, d, state};
            View view = View::make(d, kNoticeDialog);
            notice.open(context, view, c.args);
            EXPECT_EQ(view.control_text(1), c.notice);
            EXPECT_EQ(view.control_text(0), "Mitteilung");
        }
        {
            const auto d = question_dialog();
            ScreenContext context{game, d, state};
            View view = View::make(d, kQuestionDialog);
            question.open(context, view, c.args);
            EXPECT_EQ(view.control_text(0), c.question);
        }
    }
}

// Name 1 is the only one with letters, and the word at 418 of player 7 points to it.
TEST(MessagePopups, PlayerNameFillsThePlaceholder) {
    testkit::WorldBuilder b;
    b.names = {"", "Zico"};
    testkit::put_i32(b.players[7], 404, static_cast<std::int32_t>(0x80000000u));
    testkit::put_u16(b.players[7], 418, 1);
    SharedState state;
    state.world = b.world();
    Game game = make_game();
    const auto d = notice_dialog();
    ScreenContext context{game, d, state};
    EXPECT_EQ(message_text(context, args::TextWithPlayer{3003, 7}, Popup::Notice), "Spieler Zico fehlt");
    EXPECT_EQ(message_text(context, args::TextWithPlayerAndPicture{3003, 7, 3}, Popup::Notice), "Spieler Zico fehlt");
    // The result is nullopt and not an empty string: the question popup has no text for this
    // request, whereas an empty text would overwrite the control.
    EXPECT_EQ(message_text(context, args::TextWithPlayerAndPicture{3003, 7, 3}, Popup::Question), std::nullopt);
}

TEST(MessagePopups, PictureSetsChangeTheNoticeAnimations) {
    struct Case {
        std::uint8_t set;
        std::vector<std::uint16_t> frames;
    };
    // Set 0 expects the same twelve frames as set 5, so a set without a list of its own is covered
    // as well.
    const std::vector<Case> cases = {
        {3, {1611, 1612, 1613}},
        {4, {1614, 1615, 1616, 1617}},
        {5, range(1762, 1773)},
        {0, range(1762, 1773)},
    };
    Game game = make_game();
    NoticePopup notice;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.set));
        SharedState state;
        const auto d = notice_dialog();
        ScreenContext context{game, d, state};
        View view = View::make(d, kNoticeDialog);
        notice.open(context, view, args::TextWithPlayerAndPicture{3003, 1, c.set});
        // The three animations carry different ids in the template, yet all must end up with the
        // same frames and be running.
        for (std::size_t i : {2u, 3u, 4u}) {
            EXPECT_EQ(frames(view, i), c.frames);
            EXPECT_TRUE(view.states[i].as<widget::Anim>()->playing);
        }
    }
}

TEST(MessagePopups, QuestionAnimationRunsUpAndDown) {
    Game game = make_game();
    SharedState state;
    const auto d = question_dialog();
    ScreenContext context{game, d, state};
    View view = View::make(d, kQuestionDialog);
    QuestionPopup().open(context, view, args::Text{3001});
    // Nine frames up and seven down: 1753 and 1745 occur once, so a repeated run shows no frame
    // twice in a row.
    const std::vector<std::uint16_t> expected = {1745, 1746, 1747, 1748, 1749, 1750, 1751, 1752,
                                                 1753, 1752, 1751, 1750, 1749, 1748, 1747, 1746};
    EXPECT_EQ(frames(view, 1), expected);
    EXPECT_TRUE(view.states[1].as<widget::Anim>()->playing);
}

TEST(MessagePopups, AnswersOfTheTwoPopups) {
    struct Case {
        UiEvent event;
        Transition question;
        Transition notice;
    };
    // The click index counts within each dialog, so 2 is the yes button in one and an animation in
    // the other. The question popup answers Done for the yes id alone and cancels on the other
    // clicks, even without an id; the notice closes with Done wherever the click lands.
    const std::vector<Case> cases = {
        {ev::Click{2}, kDone, kDone},         // the yes button 4741 (in 380: a caption, still a click)
        {ev::Click{3}, kCancel, kDone},       // another id
        {ev::Click{4}, kCancel, kDone},       // no id
        {ev::Item{2, 0}, kStay, kStay},
        {ev::Row{1, 0}, kStay, kStay},
    };
    Game game = make_game();
    SharedState state;
    const auto qd = question_dialog();
    const auto nd = notice_dialog();
    QuestionPopup question;
    NoticePopup notice;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(k);
        ScreenContext qc{game, qd, state};
        // The view is not opened first: the answer depends on the event and the control ids, not
        // on what open wrote.
        View qv = View::make(qd, kQuestionDialog);
        EXPECT_EQ(question.event(qc, qv, cases[k].event, false), cases[k].question);
        ScreenContext nc{game, nd, state};
        View nv = View::make(nd, kNoticeDialog);
        EXPECT_EQ(notice.event(nc, nv, cases[k].event, false), cases[k].notice);
    }
}

TEST(MessagePopups, SeasonEndAndNationTextsDegradeWithoutData) {
    // Text 1997 is the date pattern, with day, month and year in that order.
    Game game({}, {}, std::make_shared<BaseData>(), {{4456, "Saisonende am %s"}, {1997, "%1.%2.%3"}, {77, "%d Tore"}},
              {});
    SharedState state;
    const auto d = notice_dialog();
    ScreenContext context{game, d, state};
    EXPECT_EQ(season_end_text(context, 0, 1999), "Saisonende am 30.6.1999");
    EXPECT_EQ(season_end_text(context, 0, 400000), "Saisonende am 1.1.1970");  // no such date
    // Text 77 has a single placeholder, and the last argument fills it.
    EXPECT_EQ(nation_text(context, 77, 5, 0, -3), "-3 Tore");
    // A day far past any season gives an empty date instead of ending the program.
    EXPECT_EQ(message_text(context, args::TextWithDay{~std::uint64_t{0}, 4456}, Popup::Notice), "Saisonende am ");
}

TEST(WeekOverlay, ClosesAfterTheDelayOnlyWhileAGameRuns) {
    Game game = make_game();
    const auto d = DialogBuilder("Woche").text("Lade", 6363).build();
    for (const bool running : {false, true}) {
        SCOPED_TRACE(running);
        SharedState state;
        if (running) state.game.emplace();
        ScreenContext context{game, d, state};
        View view = View::make(d, 381);
        // A new overlay for each pass, since it adds up the time between ticks.
        WeekOverlayScreen overlay;
        overlay.open(context, view, args::Plain{});
        EXPECT_EQ(view.control_text(0), running ? "" : "Lade");
        EXPECT_EQ(overlay.tick(context, view, 1.0f), kStay);
        // The ticks add up to 1.25: 1.0 alone is too early, the extra 0.25 is enough. Without a
        // running game no amount of time tested here closes it.
        EXPECT_EQ(overlay.tick(context, view, 0.25f), running ? kDone : kStay);
        // A click leaves it open even after the delay has passed.
        EXPECT_EQ(overlay.event(context, view, ev::Click{0}, false), kStay);
    }
}

}  // namespace popups_test
}  // namespace qz
