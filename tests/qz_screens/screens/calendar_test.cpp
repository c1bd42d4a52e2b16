/*
 * Checks the calendar dialogs 1000 to 1004 in three stages: the templates built by patch_dialogs,
 * one screen driven by hand, and the same screen behind a ScreenHost. The template tests compare
 * the patched dialogs with an untouched copy of the hand-made dialogs 2 and 460. The screen tests
 * go through Opened, which opens the screen on dialog 1001 and then sends it refreshes and ticks
 * against one SharedState; a test changes the day there first and refreshes afterwards. The host
 * test replaces these direct calls by requests and answers on two channels.
 */
#include "qz_screens/screens/office/calendar.hpp"

#include <gtest/gtest.h>

#include "qz_core/cycle/channel.hpp"
#include "qz_core/cycle/play_time.hpp"
#include "qz_screens/host/host.hpp"
#include "qz_screens/host/registry.hpp"
#include "support/dialog_builder.hpp"
#include "support/office_base.hpp"

namespace qz {
namespace calendar_test {

using testkit::DialogBuilder;
using namespace screens::calendar;

const Transition kStay = transition::Stay{};
const Transition kDone = transition::Close{answer::Done{}};

// Dialog 2: the frame picture and the note. Dialog 460: one panel, centred at (100, 50).
rch::DialogMap classic_dialogs() {
    rch::DialogMap dialogs;
    dialogs[2] = DialogBuilder("Kalender")
                     .control(rch::ControlKind::Static{}, {0, 0, 640, 480}, 5811)
                     .text("", 5844)
                     .button(5417, 2446)
                     .build();
    dialogs[2].background = 17;
    dialogs[460] = DialogBuilder("Panel")
                       .control(rch::ControlKind::Text{}, {110, 60, 200, 80}, 1020)
                       .text("", 1021)
                       .text("", 5824)
                       .text("alt", 5825)
                       .text("", 5826)
                       .text("", 5827)
                       .text("", 5828)
                       .text("Stimmung", 5959)
                       .text("Form", 5960)
                       .list({110, 60, 230, 100})
                       .build();
    // The list is the tenth control added, hence index 9. It becomes chart 5802 and its copy,
    // appended at index 10, chart 5803; the dialog test expects both to come out of the patch as
    // Static controls.
    dialogs[460].controls[9].id = 5802;
    dialogs[460].controls.push_back(dialogs[460].controls[9]);
    dialogs[460].controls.back().id = 5803;
    dialogs[460].controls.back().rect = {300, 90, 250, 60};  // stored with right < left, bottom < top
    dialogs[460].controls.push_back(
        DialogBuilder().control(rch::ControlKind::Static{}, {100, 50, 140, 90}, 5801).build().controls[0]);
    // The origin (100, 50) is what the patch has to subtract from each control's place: a control
    // at (110, 60) sits 10 to the right of it and 10 below.
    dialogs[460].frame = rch::Rect{100, 50, 612, 180};
    return dialogs;
}

rch::DialogMap patched() {
    rch::DialogMap dialogs = classic_dialogs();
    patch_dialogs(dialogs);
    return dialogs;
}

// Finds the (k + 1)th control with this id, since each panel repeats the same ids. k is lowered
// only on a matching id, because && skips its right side otherwise: with k = 1 the first match
// turns it to 0 and the second is returned. With too few matches the result is empty, so callers
// that dereference it at once need the id to be there.
std::optional<std::size_t> nth(const rch::DialogTemplate& d, std::uint16_t id, std::size_t k = 0) {
    for (std::size_t i = 0; i < d.controls.size(); ++i) {
        if (d.controls[i].id == id && k-- == 0) return i;
    }
    return std::nullopt;
}

TEST(CalendarDialogs, BuiltFromTheFrameAndOnePanelPerManager) {
    const rch::DialogMap dialogs = patched();
    // An unpatched second copy gives the expected counts: dialog 1004 must hold the frame once,
    // the panel four times and the seven markers, 3 + 12 * 4 + 7 = 58 controls.
    const rch::DialogMap classic = classic_dialogs();
    const std::size_t frame = classic.at(2).controls.size();
    const std::size_t panel = classic.at(460).controls.size();
    struct Case {
        std::uint16_t dialog;
        std::uint16_t background;
        std::vector<float> tops;
    };
    const std::vector<Case> cases = {
        {1000, 2835, {}}, {1001, 2798, {162}}, {1002, 2799, {125, 257}},
        {1003, 2800, {30, 162, 294}}, {1004, 2801, {24, 120, 216, 312}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        const auto& d = dialogs.at(c.dialog);
        EXPECT_EQ(d.title, "Kalender");
        EXPECT_EQ(d.background, c.background);
        ASSERT_EQ(d.controls.size(), frame + panel * c.tops.size() + kMarkers);
        for (std::size_t i = 0; i < frame; ++i) EXPECT_EQ(d.controls[i].id, classic.at(2).controls[i].id);
        for (std::size_t k = 0; k < c.tops.size(); ++k) {
            // Panel text 1020 at (110, 60) in the centred panel lands at (128 + 10, top + 10).
            const auto text = nth(d, 1020, k);
            ASSERT_TRUE(text);
            EXPECT_EQ(d.controls[*text].rect.left, 138);
            EXPECT_EQ(d.controls[*text].rect.top, c.tops[k] + 10);
            const auto chart_b = nth(d, 5803, k);
            ASSERT_TRUE(chart_b);
            // The stored rect {300, 90, 250, 60} must come out with its sides swapped back: less
            // the origin (100, 50) it spans 150 to 200 across and 10 to 40 down, then the panel's
            // position is added.
            EXPECT_EQ(d.controls[*chart_b].rect, (rch::Rect{128 + 150, c.tops[k] + 10, 128 + 200, c.tops[k] + 40}));
            EXPECT_EQ(d.controls[*chart_b].kind.id(), ControlKindId::Static);
            EXPECT_EQ(d.controls[*nth(d, 5802, k)].kind.id(), ControlKindId::Static);
        }
        EXPECT_FALSE(nth(d, 1020, c.tops.size()));
        for (std::size_t m = 0; m < kMarkers; ++m) {
            const auto& marker = d.controls[d.controls.size() - kMarkers + m];
            EXPECT_EQ(marker.id, std::optional<std::uint16_t>(9900 + m));
            EXPECT_EQ(marker.rect, (rch::Rect{0, 26.0f + 63 * m, 120, 82.0f + 63 * m}));
            EXPECT_EQ(marker.kind.id(), ControlKindId::Static);
        }
    }
    EXPECT_EQ(dialogs.at(1000).controls.back().rect.top, 404);
}

TEST(CalendarDialogs, NothingIsBuiltWithoutEitherClassicDialog) {
    for (std::uint16_t missing : {2, 460}) {
        rch::DialogMap dialogs = classic_dialogs();
        dialogs.erase(missing);
        patch_dialogs(dialogs);
        EXPECT_EQ(dialogs.count(1000), 0u);
        EXPECT_EQ(dialogs.count(1004), 0u);
    }
    EXPECT_TRUE(is_calendar_dialog(1000));
    EXPECT_TRUE(is_calendar_dialog(1004));
    EXPECT_FALSE(is_calendar_dialog(999));
    EXPECT_FALSE(is_calendar_dialog(1005));
}

// Country 0 with the clubs "Aue" (0) and "Bonn" (1) in one league whose only match day, (Aue at
// home to Bonn), falls on `match_day`.
std::shared_ptr<BaseData> base_with_match(std::uint64_t match_day) {
    auto base = testkit::two_club_base(match_day);
    return base;
}

std::map<std::uint16_t, std::string> calendar_texts() {
    return {{2843, "%s (H)"}, {2844, "%s (A)"}, {5008, "Zuschauer"}, {61, "Feiertag:"}};
}

// A running game on `day` with one manager of Bonn (club 1) whose overview has the history pairs.
SharedState state_on(std::uint64_t day, std::vector<std::pair<std::uint32_t, std::uint32_t>> history = {}) {
    SharedState state;
    state.game.emplace();
    state.game->day = day;
    HumanManager h;
    h.has_club = 1;
    h.country = 0;
    h.club = 1;
    h.first_name = "Otto";
    h.last_name = "Rehm";
    h.standing = 57;
    state.game->humans.push_back(h);
    HumanManager without;
    state.game->humans.push_back(without);
    ClubOverview overview;
    overview.history = std::move(history);
    overview.growth = 1234567;
    state.game->club_overviews[ClubKey{0, 1}] = overview;
    return state;
}

// One calendar screen opened on dialog 1001. Member order matters: d refers into dialogs and view
// is made from d, so dialogs has to be initialised first. A copy of an Opened would still refer to
// the original's map.
struct Opened {
    rch::DialogMap dialogs = patched();
    const rch::DialogTemplate& d = dialogs.at(1001);
    Game game;
    SharedState state;
    CalendarScreen screen;
    View view = View::make(d, 1001);

    Opened(std::shared_ptr<BaseData> base, SharedState s)
        : game({}, {}, std::move(base), calendar_texts(), {}), state(std::move(s)) {
        ScreenContext context{game, d, state};
        screen.open(context, view, args::Plain{});
    }
    std::string text(std::uint16_t id, std::size_t k = 0) const { return view.control_text(*nth(d, id, k)); }
    const widget::Static& stat(std::uint16_t id) const { return *view.states.at(*nth(d, id)).as<widget::Static>(); }
    std::vector<bool> markers() const {
        std::vector<bool> shown;
        for (std::size_t m = 0; m < kMarkers; ++m) shown.push_back(!view.states.at(*nth(d, 9900 + m)).hidden);
        return shown;
    }
    // Sends the open screen a message, after moving the day if one is given. Without a game the
    // day must be nullopt, since state.game would otherwise be dereferenced while empty.
    bool refresh(std::optional<std::uint64_t> day) {
        if (day) state.game->day = *day;
        ScreenContext context{game, d, state};
        return screen.message(context, view, args::Plain{});
    }
    Transition tick(float dt) {
        ScreenContext context{game, d, state};
        return screen.tick(context, view, dt);
    }
};

TEST(CalendarScreen, MarkersAppearAsTheDaysPass) {
    struct Case {
        std::uint64_t day;
        std::vector<bool> shown;
    };
    // Each case opens on day 70 and refreshes once, so a jump over several days has to show the
    // markers in between as well: 73 - 70 = 3 markers, while 90 - 70 = 20 is capped at 7.
    const std::vector<Case> cases = {
        {70, {false, false, false, false, false, false, false}},
        {71, {true, false, false, false, false, false, false}},
        {73, {true, true, true, false, false, false, false}},
        {77, {true, true, true, true, true, true, true}},
        {90, {true, true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        Opened o(base_with_match(999), state_on(70));
        EXPECT_EQ(o.markers(), (std::vector<bool>(kMarkers, false)));
        EXPECT_TRUE(o.refresh(c.day));
        EXPECT_EQ(o.markers(), c.shown);
    }
    Opened o(base_with_match(999), state_on(70));
    // Marker 2 shows a strip of picture 1385 that starts at 2 * 63 = 126, the same spacing as the
    // controls, and is 120 by 56, the size of its control.
    EXPECT_EQ(o.stat(9902).picture, (Picture{source::Graphic{1385}, PicturePart{0, 126, 120, 56}, false}));
    EXPECT_EQ(o.stat(5811).picture, (Picture{source::Graphic{1522}, std::nullopt, false}));
}

TEST(CalendarScreen, NextLeagueMatchWithinNineWeeks) {
    struct Case {
        std::uint64_t match_day;
        std::string own;
        std::string other;
    };
    // All cases run on day 10, so day 72 is 62 days ahead and still counts. Bonn is the guest and
    // takes the text with (A), Aue the one with (H); with no match in range the own name stands
    // alone and the opponent stays empty.
    const std::vector<Case> cases = {
        {10 + 62, "Bonn (A)", "Aue (H)"},
        {10 + 63, "Bonn", ""},  // exactly 63 days ahead is too far
        {5, "Bonn", ""},        // already played
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.match_day);
        Opened o(base_with_match(c.match_day), state_on(10));
        EXPECT_EQ(o.text(1020), c.own);
        EXPECT_EQ(o.text(1021), c.other);
        EXPECT_EQ(o.text(5824), "57%");
        EXPECT_EQ(o.text(5825), "");
        EXPECT_EQ(o.text(5826), "Otto Rehm (Bonn)");
        EXPECT_EQ(o.text(5827), "Zuschauer");
        EXPECT_EQ(o.text(5828), "1.234.567");
    }
}

TEST(CalendarScreen, SeriesCaptionsShowTheLastValueThatIsNotZero) {
    struct Case {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> history;
        std::string a;
        std::string b;
        std::vector<std::uint8_t> chart_a;
    };
    const std::uint32_t minus_one = 0xFFFFFFFFu;
    // In the first case the series are 0, 0, 57, 0 and 1, 2, 0, 0: the captions skip the trailing
    // zeros and take 57 and 2, while the chart keeps every entry. In the last case 0xFFFFFFFF
    // counts as -1 and is raised to 0, and 150 is cut to 100 in both chart and caption.
    const std::vector<Case> cases = {
        {{{0, 1}, {0, 2}, {57, 0}, {0, 0}}, "Stimmung 57", "Form 2", {0, 0, 57, 0}},
        {{}, "Stimmung", "Form", {}},
        {{{minus_one, 0}, {150, 0}}, "Stimmung 100", "Form", {0, 100}},
    };
    for (const Case& c : cases) {
        Opened o(base_with_match(999), state_on(3, c.history));
        EXPECT_EQ(o.text(5959), c.a);
        EXPECT_EQ(o.text(5960), c.b);
        const auto& chart = std::get<source::Chart>(o.stat(5802).picture->source);
        EXPECT_EQ(chart.values, c.chart_a);
        EXPECT_EQ(chart.width, 120u);
        EXPECT_EQ(chart.height, 40u);
        EXPECT_EQ(chart.step, 6);
    }
}

TEST(CalendarScreen, NoteAndMissingOverview) {
    SharedState state = state_on(3);
    state.game->club_overviews.clear();
    state.game->message_text = 61;
    state.game->message_argument = "Ostern";
    Opened o(base_with_match(999), std::move(state));
    EXPECT_EQ(o.text(5844), "Feiertag: Ostern");
    EXPECT_EQ(o.text(5828), "0");
    EXPECT_EQ(o.text(5959), "Stimmung");
    EXPECT_EQ(o.stat(5801).picture, std::nullopt);  // no crest names in the base data
}

TEST(CalendarScreen, ClosesAfterTheWaitAndRestartsItOnRefresh) {
    Opened o(base_with_match(999), state_on(3));
    // The wait is 0.3 s: 0.2 is short of it, 0.2 + 0.15 = 0.35 reaches it. The refresh leaves 0.05
    // on the timer, so the next two ticks bring it to 0.25 and then 0.35.
    EXPECT_EQ(o.tick(0.2f), kStay);
    EXPECT_EQ(o.tick(0.15f), kDone);
    EXPECT_TRUE(o.refresh(4));  // timer 0.35 - 0.3
    EXPECT_EQ(o.tick(0.2f), kStay);
    EXPECT_EQ(o.tick(0.1f), kDone);

    // Without a running game the calendar shows its bare controls and never closes.
    Opened bare(base_with_match(999), SharedState{});
    EXPECT_EQ(bare.tick(5.0f), kStay);
    EXPECT_TRUE(bare.refresh(std::nullopt));
    EXPECT_TRUE(bare.markers() == std::vector<bool>(kMarkers, true));  // never hidden without a game
}

TEST(CalendarScreen, TheWeekLoopsCalendarClosesItselfEveryDay) {
    rch::DialogMap dialogs = patched();
    // Unlike in Opened, the dialogs go into the Game here, because a request to the host carries
    // only the dialog number and no template.
    Game game({}, std::move(dialogs), base_with_match(999), calendar_texts(), {});
    game.settle_help(std::nullopt);
    auto [request_tx, request_rx] = make_channel<CycleRequest>();
    auto [answer_tx, answer_rx] = make_channel<CycleAnswer>();
    auto state = make_shared_state(cycle::new_play_time());
    *state->lock() = state_on(7);
    ScreenHost host(registry::screen_registry(), state, CycleHostEnds{std::move(request_rx), std::move(answer_tx)});

    ASSERT_FALSE(request_tx.send(CycleRequest{1001, args::Plain{}}));
    ASSERT_EQ(host.poll(game), DialogAction::Show);
    for (std::uint64_t day = 8; day <= 14; ++day) {
        SCOPED_TRACE(day);
        // Each refresh lowers the wait by 0.3 s, so a day closed after exactly 0.3 s starts afresh.
        host.tick(game, 0.2f);
        EXPECT_FALSE(answer_rx.try_receive().value);
        host.tick(game, 0.1f);
        EXPECT_EQ(answer_rx.try_receive().value, CycleAnswer(answer::Done{}));
        // The day moves on after the answer and before the next request, so the refresh that this
        // request triggers already sees the new day. The dialog stays open throughout, which is
        // why poll reports Nothing instead of Show.
        state->lock()->game->day = day;
        ASSERT_FALSE(request_tx.send(CycleRequest{1001, args::Plain{}}));
        EXPECT_EQ(host.poll(game), DialogAction::Nothing);  // taken in place
        EXPECT_FALSE(host.waiting());
    }
    const rch::DialogTemplate& d = *game.dialog(1001);
    // The last refresh ran on day 14, 14 - 7 = 7 days after opening, so all seven markers are due.
    for (std::size_t m = 0; m < kMarkers; ++m) EXPECT_FALSE(host.top_view().states.at(*nth(d, 9900 + m)).hidden);
}

}  // namespace calendar_test
}  // namespace qz
