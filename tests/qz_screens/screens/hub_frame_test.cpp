/*
 * Checks how the hub dialogs are patched and how the frame around them behaves: navigation bar,
 * caption, date texts and popup menu. The patch tests run the patch on a small hand-built dialog
 * and then look controls up by index, so the order in which that dialog adds its controls matters.
 * The bar and popup tests go through a fixture that patches dialog 147, builds a view from it and
 * hands both, with a game state, to the hub functions. Expected bar buttons, texts and positions
 * follow from the small base data and text table defined here.
 */
#include "qz_screens/screens/office/hub.hpp"

#include <gtest/gtest.h>

#include "qz_core/world/calendar.hpp"
#include "qz_core/world/rules/lineup.hpp"
#include "qz_screens/host/patches.hpp"
#include "support/dialog_builder.hpp"

namespace qz {
namespace hub_frame_test {

using testkit::DialogBuilder;
namespace hub = screens::hub;

// Nineteen positions, 33 apart, from 0 to 18 * 33 = 594. The bar tests loop over buttons 0 to 18,
// so the length has to stay in step with the nineteen labels and club flags in hub_base.
const std::vector<std::uint16_t> kBar = {0, 33, 66, 99, 132, 165, 198, 231, 264, 297,
                                         330, 363, 396, 429, 462, 495, 528, 561, 594};

// A hub dialog: an OK button, the eleven places, the seven substitutes, 5514 and 5515.
rch::DialogTemplate hub_dialog() {
    DialogBuilder b("Buero");
    b.button(1, 1272);
    // Id 2510 + k lands at control index 1 + k. The patch removes the OK button and puts the
    // caption at index 0, so these indices stay the same, and the tests rely on that when they
    // read controls[1 + k].
    for (std::uint16_t id = 2510; id <= 2527; ++id) b.control(rch::ControlKind::Static{}, {1, 2, 3, 4}, id);
    b.control(rch::ControlKind::Static{}, {10, 20, 30, 40}, 5514);
    // Its rectangle differs from the one of 5514, so a test can tell whether the patch moved 5515.
    b.control(rch::ControlKind::Static{}, {0, 0, 5, 5}, 5515);
    return b.build();
}

TEST(HubPatch, OfficeDialogsGetCaptionPlacesMenuAndBar) {
    rch::DialogMap dialogs;
    for (std::uint16_t n : {147, 429, 302}) dialogs[n] = hub_dialog();
    LineupRules rules;
    LineupFormation formation;
    for (std::size_t k = 0; k < 11; ++k) {
        // Each point has its own x, so two places mixed up by the patch would show. The negative y
        // proves that points above the origin are carried through with their sign.
        formation.points[k] = PitchPoint{static_cast<std::int16_t>(10 * k), static_cast<std::int16_t>(-5)};
    }
    rules.formations = {formation};
    hub::patch_dialogs(dialogs, kBar, &rules);

    // Built afresh because the dialogs in the map are changed in place. With the 21 controls added
    // above, 147 and 429 end at 21 - 1 + 1 + 2 = 23 and 302, which gets no popup menu, at 22.
    const std::size_t classic = hub_dialog().controls.size();
    for (std::uint16_t n : {147, 429, 302}) {
        SCOPED_TRACE(n);
        const auto& c = dialogs.at(n).controls;
        ASSERT_EQ(c.size(), classic - 1 + 1 + (n == 302 ? 1 : 2));  // OK out; caption, menu and bar in
        EXPECT_EQ(c.front().id, std::optional<std::uint16_t>(hub::kHubCaptionId));
        EXPECT_EQ(c.front().font, 3);
        EXPECT_EQ(c.back().id, std::optional<std::uint16_t>(hub::kNavigationBarId));
        EXPECT_EQ(c.back().rect, (rch::Rect{0, 448, 640, 480}));
        if (n != 302) {
            EXPECT_EQ(c[c.size() - 2].id, std::optional<std::uint16_t>(hub::kPopupMenuId));
            EXPECT_EQ(c[c.size() - 2].kind.id(), ControlKindId::PopupList);
        }
        // The menu and the bar are appended behind 5515, so it sits third from the end, or second
        // from the end in 302 where the menu is absent.
        EXPECT_EQ(c[c.size() - (n == 302 ? 2 : 3)].rect, (rch::Rect{10, 20, 30, 40}));  // 5515 took 5514's place
        for (const auto& control : c) EXPECT_NE(control.id, std::optional<std::uint16_t>(1));
    }
    const auto& d147 = dialogs.at(147).controls;
    for (std::size_t k = 0; k < 11; ++k) {
        const auto& place = d147[1 + k];
        EXPECT_EQ(place.kind.id(), ControlKindId::Tip);
        const float x = 10.0f * k;
        // A place lies at its formation point plus (14, 22) and measures 99 by 24. For k = 3 the
        // point (30, -5) gives left 44, top 17, right 143, bottom 41.
        EXPECT_EQ(place.rect, (rch::Rect{x + 14, 17, x + 113, 41}));
    }
    for (std::size_t j = 0; j < 7; ++j) {
        const auto& sub = d147[12 + j];
        EXPECT_EQ(sub.kind.id(), ControlKindId::Tip);
        // The substitutes form a fixed column that doesn't depend on the formation: 24 high and 26
        // apart, so j = 2 runs from 105 to 129.
        EXPECT_EQ(sub.rect, (rch::Rect{530, 53.0f + 26 * j, 629, 77.0f + 26 * j}));
    }
    const auto& d429 = dialogs.at(429).controls;
    for (std::size_t k = 0; k < 11; ++k) EXPECT_EQ(d429[1 + k].kind.id(), ControlKindId::Image);
    EXPECT_EQ(d429[12].kind.id(), ControlKindId::Static);  // substitutes keep their kind there
    EXPECT_EQ(dialogs.at(302).controls[1].kind.id(), ControlKindId::Static);

    // Without a formation the places sit at the origin; missing dialogs are skipped.
    rch::DialogMap only;
    only[147] = hub_dialog();
    hub::patch_dialogs(only, kBar, nullptr);
    // The patch must not create entries for 429 and 302 when the map lacks them, as operator[] on
    // the map would.
    EXPECT_EQ(only.size(), 1u);
    EXPECT_EQ(only.at(147).controls[1].rect, (rch::Rect{14, 22, 113, 46}));
}

TEST(HubPatch, TheStartUpPassPlacesByTheBaseDataFormation) {
    auto base = std::make_shared<BaseData>();
    base->rules.navigation_bar.positions = kBar;
    LineupFormation formation;
    formation.points[0] = PitchPoint{100, 200};
    base->rules.lineup.formations = {formation};
    rch::DialogMap dialogs;
    dialogs[147] = hub_dialog();
    // The dialogs go in unpatched here. The start-up pass has to find the bar positions and the
    // first formation in the base data by itself, where the other tests hand them over directly.
    Game game({}, std::move(dialogs), base, {}, {});
    patches::patch_dialogs(game);
    const auto& c = game.dialog(147)->controls;
    EXPECT_EQ(c.front().id, std::optional<std::uint16_t>(hub::kHubCaptionId));
    // Point (100, 200) plus the offset (14, 22) gives (114, 222), which shows that the formation
    // was used and not the origin.
    EXPECT_EQ(c[1].rect, (rch::Rect{114, 222, 213, 246}));
    EXPECT_EQ(c.back().id, std::optional<std::uint16_t>(hub::kNavigationBarId));
}

std::map<std::uint16_t, std::string> hub_texts() {
    // Text 1997 is the date pattern and 1431 the heading pattern. Labels 800 to 818 match the
    // label_texts numbers in hub_base, so button 15 reads text 815, "Knopf 15".
    std::map<std::uint16_t, std::string> t = {
        {1997, "%1.%2.%3"}, {1431, "%s von %s %s (%s) %s  "}, {4044, "Beobachten"}, {4036, "Info"},
        {700, "Kader"},
    };
    for (std::uint16_t b = 0; b < 19; ++b) t[static_cast<std::uint16_t>(800 + b)] = "Knopf " + std::to_string(b);
    return t;
}

std::shared_ptr<BaseData> hub_base() {
    auto base = std::make_shared<BaseData>();
    auto& bar = base->rules.navigation_bar;
    bar.positions = kBar;
    for (std::uint32_t b = 0; b < 19; ++b) bar.label_texts.push_back(800 + b);
    // The flags are indexed by button. Buttons 1 and 14 are the ones that the "no club" case
    // expects closed.
    bar.needs_club.assign(19, false);
    bar.needs_club[1] = true;
    bar.needs_club[14] = true;
    CountryData country;
    country.clubs.resize(2);
    country.clubs[1].name = "Bonn";
    base->data_files.countries[0] = std::move(country);
    return base;
}

// The human runs club 1, which is "Bonn" in hub_base. No club overview is created, so a test that
// needs a training plan has to add one itself.
SharedState running(std::uint64_t day, bool club, std::uint8_t season_change = 0, std::uint16_t national = 1) {
    SharedState state;
    state.game.emplace();
    state.game->day = day;
    state.game->season_year = 1998;
    state.game->season_change = season_change;
    HumanManager h;
    h.has_club = club ? 1 : 0;
    h.club = 1;
    h.first_name = "Otto";
    h.last_name = "Rehm";
    h.national_team = national;
    state.game->humans.push_back(h);
    return state;
}

// Holds everything a ScreenContext needs for dialog 147. The game gets no dialogs of its own; the
// patched dialog is kept in d, and the view is made from d after the patch so that it has states
// for the caption, menu and bar too.
struct Frame {
    rch::DialogTemplate d;
    Game game{{}, {}, hub_base(), hub_texts(), {}};
    SharedState state;
    View view;

    explicit Frame(SharedState s) : state(std::move(s)) {
        rch::DialogMap dialogs;
        dialogs[147] = hub_dialog();
        hub::patch_dialogs(dialogs, kBar, nullptr);
        d = dialogs.at(147);
        view = View::make(d, 147);
    }
    // The patch appends the bar as the last control, so its state is the last one.
    const widget::Bar& bar() const { return *view.states.back().as<widget::Bar>(); }
    // Sets up the bar for the screen whose button is `own` and returns the closed buttons in
    // ascending order, ready to compare with a list. Calling it also leaves the bar filled in the
    // view for a later navigate.
    std::vector<std::uint64_t> closed(std::uint64_t own) {
        ScreenContext context{game, d, state};
        hub::set_navigation_bar(context, view, own);
        std::vector<std::uint64_t> out;
        for (std::uint64_t b = 0; b < bar().disabled.size(); ++b) {
            if (bar().disabled[b]) out.push_back(b);
        }
        return out;
    }
    Transition navigate(std::uint64_t button, std::uint64_t own) {
        ScreenContext context{game, d, state};
        return hub::navigate(context, view, button, own);
    }
};

TEST(NavigationBar, ClosedButtonsAndLabels) {
    struct Case {
        const char* name;
        std::optional<SharedState> state;
        std::vector<std::uint64_t> closed;
    };
    std::vector<std::uint64_t> all;
    for (std::uint64_t b = 0; b < 19; ++b) all.push_back(b);
    std::vector<Case> cases;
    cases.push_back({"no game", std::nullopt, all});
    cases.push_back({"plain day", running(7, true), {}});
    // Day 13 is the sixth day counted from 0, as 13 % 7 = 6, while day 7 gives 0 and closes
    // nothing.
    cases.push_back({"sixth day of a week", running(13, true), {3, 5}});
    cases.push_back({"no club", running(7, false), {1, 14}});
    cases.push_back({"season change", running(7, true, 1), {8, 9, 10, 11, 12, 13, 15}});
    cases.push_back({"no national team", running(7, true, 0, 0), {15}});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame f(c.state ? std::move(*c.state) : SharedState{});
        EXPECT_EQ(f.closed(10), c.closed);
        EXPECT_EQ(f.bar().current, 10u);
        ASSERT_EQ(f.bar().labels.size(), 19u);
        EXPECT_EQ(f.bar().labels[15], "Knopf 15");
    }
}

TEST(NavigationBar, WhatEachButtonDoes) {
    struct Case {
        const char* name;
        bool plan;
        std::uint64_t button;
        Transition expected;
    };
    const Transition no_plan = transition::Open{CycleRequest{384, args::Text{3238}}};
    const std::vector<Case> cases = {
        {"own button", true, 10, transition::Stay{}},
        {"no screen", true, 15, transition::Stay{}},
        {"past the bar", true, 19, transition::Stay{}},
        {"office", true, 0, transition::Close{answer::Switch{147}}},
        {"tactics", true, 2, transition::Close{answer::Switch{271}}},
        {"statistics", true, 14, transition::Close{answer::Switch{18}}},
        {"menu hub", true, 17, transition::Close{answer::Switch{302}}},
        {"continue with a plan", true, 18, transition::Close{answer::Done{}}},
        {"continue, every plan byte empty", false, 18, no_plan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SharedState state = running(7, true);
        ClubOverview overview;
        // The byte 11 stands for an empty slot of the plan: a week filled with it counts as no
        // plan, and a single other byte, set at index 20 below, is enough to make one.
        overview.training_week[0].fill(11);
        if (c.plan) overview.training_week[0][20] = 3;
        state.game->club_overviews[ClubKey{0, 1}] = overview;
        Frame f(std::move(state));
        f.closed(10);
        EXPECT_EQ(f.navigate(c.button, 10), c.expected);
    }
    // Without an overview, or without a game at all, "continue" has no plan to look at and asks
    // the same question instead of failing.
    Frame no_overview(running(7, true));
    EXPECT_EQ(no_overview.navigate(18, 0), no_plan);
    Frame no_game(SharedState{});
    EXPECT_EQ(no_game.navigate(18, 0), no_plan);
}

TEST(FrameTexts, CaptionsAndDates) {
    Game game({}, {}, hub_base(), hub_texts(), {});
    const SharedState with_club = running(0, true);
    const std::string today = hub::date_text(game, calendar::current_date(*with_club.game));
    EXPECT_EQ(hub::caption_text(game, with_club, "Kader"), "Kader Otto Rehm (Bonn), " + today);
    EXPECT_EQ(hub::caption_text(game, running(0, false), "Kader"), "Kader Otto Rehm, " + today);
    EXPECT_EQ(hub::caption_text(game, SharedState{}, "Kader"), "");

    struct Case {
        std::string text;
        std::string date;
        std::string packed;
        std::uint32_t packed_value;
    };
    const std::vector<Case> cases = {
        {"%1.%2.%3", "5.7.1998", "5.7.98", 5u | 7u << 8 | 1998u << 16},
        {"%1/%1 %3", "5/5 1998", "9/9 03", 9u | 1u << 8 | 2003u << 16},
        {"", "", "", 0},
    };
    for (const Case& c : cases) {
        Game g({}, {}, nullptr, c.text.empty() ? std::map<std::uint16_t, std::string>{}
                                               : std::map<std::uint16_t, std::string>{{1997, c.text}}, {});
        EXPECT_EQ(hub::date_text(g, Date{1998, 7, 5}), c.date);
        EXPECT_EQ(hub::packed_date_text(g, c.packed_value), c.packed);
    }
    // The pattern 1431 has a fifth field and trailing blanks that leave nothing at the end of the
    // heading. Without a club the brackets stay and are empty, unlike in the caption, which drops
    // them.
    EXPECT_EQ(hub::manager_heading(game, with_club, 700), "Kader von Otto Rehm (Bonn)");
    EXPECT_EQ(hub::manager_heading(game, running(0, false), 700), "Kader von Otto Rehm ()");
}

TEST(FrameTexts, PopupMenuOverATarget) {
    Frame f(running(7, true));
    ScreenContext context{f.game, f.d, f.state};
    // Place 2511 is control 2 after the caption; it is a tip on 147, a target only while a
    // player's card stands on it. The card of 99 × 24 pixels is moved to (200, 100).
    const std::vector<std::uint8_t> kinds = {0, 7};
    EXPECT_FALSE(hub::point_at_target(context, f.view, element::Control{2}, kinds));
    TipContent card;
    card.title = "Huber";
    card.placement = std::make_pair(200.0f, 100.0f);
    auto* tip = f.view.states[2].as<widget::Tip>();
    ASSERT_NE(tip, nullptr);
    tip->content = card;
    EXPECT_TRUE(hub::point_at_target(context, f.view, element::Control{2}, kinds));
    const auto* menu = f.view.states[f.view.states.size() - 2].as<widget::PopupList>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->items, (std::vector<std::string>{"Info", "Beobachten"}));
    // The menu is placed at the card's centre: 200 + 99 / 2 = 249.5 and 100 + 24 / 2 = 112.
    EXPECT_EQ(menu->position, std::make_pair(249.5f, 112.0f));
    // Control 0 is the caption and has no rows, so a row on it is no target, even though the view
    // still shows the menu opened before.
    EXPECT_FALSE(hub::point_at_target(context, f.view, element::Row{0, 99}, kinds));
    EXPECT_EQ(hub::entry_kind(7), hub::HubEntryKind::Watch);
    EXPECT_EQ(hub::entry_text_id(hub::entry_kind(7)), 4044);
    EXPECT_EQ(hub::debug_name(hub::HubEntryKind::Bonus), "Bonus");
}

}  // namespace hub_frame_test
}  // namespace qz
