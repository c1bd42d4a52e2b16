/*
 * Drives the hub screen through its three dialogs, 147, 429 and 302, by sending it events and
 * child answers and checking the transition, the lineup and the view afterwards. A rig owns the
 * game, the state, the view and the screen, and a test opens the screen before it sends anything.
 * An item or click either acts at once, or opens a child dialog that the screen remembers until
 * its answer comes back. The last tests call the lineup helpers directly, without events. Squad
 * indices link it all: lineup places, list rows and pending player refer to the same four players.
 */
#include "qz_screens/screens/office/hub_screen.hpp"

#include <sstream>

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include "qz_core/log.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_screens/host/decimals.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/office/hub_lineup.hpp"
#include "support/dialog_builder.hpp"
#include "support/game_installation.hpp"
#include "support/lineup_pitch.hpp"

namespace qz {
namespace hub_screen_test {

using testkit::DialogBuilder;
namespace hub = screens::hub;

const std::vector<std::uint16_t> kHubBar = {0, 33, 66, 99, 132, 165, 198, 231, 264, 297,
                                            330, 363, 396, 429, 462, 495, 528, 561, 594};
// The two pictures of the page button. Page 0 shows the first and page 1 the second, which the
// toggle test reads through picture_index.
constexpr std::uint16_t kPageOne = 3101;
constexpr std::uint16_t kPageTwo = 3102;
// Index into the clubs of country 0 in hub_screen_base as well as the club half of the ClubKey, so
// the name, the human's club and the overview agree.
constexpr std::uint64_t kHubClub = 1;

Transition hub_opens(std::uint16_t dialog, DialogArgs args) { return transition::Open{CycleRequest{dialog, std::move(args)}}; }

rch::ControlKind::Options hub_options(std::size_t n, const char* word) {
    rch::ControlKind::Options options;
    for (std::size_t k = 0; k < n; ++k) {
        const float top = 14.0f * static_cast<float>(k);
        options.items.push_back({fmt::format("{}\\n{}", word, k), rch::Rect{0, top, 100, top + 12}, {}});
    }
    return options;
}

// The hub dialogs as the classic file has them: an OK button, a plain button, the help button,
// the squad list, the 18 places, the page button with one picture per page, the action groups,
// the two panels, the game menu and the club panel's strength texts.
rch::DialogTemplate hub_classic_dialog() {
    DialogBuilder b("Buero");
    b.button(1, 1272);
    b.control(rch::ControlKind::Button{1300, 1301}, {300, 300, 340, 320}, 77);
    b.control(rch::ControlKind::Button{1302, 1303}, {350, 300, 390, 320}, 5417);
    b.control(rch::ControlKind::List{}, {10, 200, 300, 400}, 2509);
    for (std::uint16_t id = 2510; id <= 2527; ++id) b.control(rch::ControlKind::Static{}, {1, 2, 3, 4}, id);
    // A control with one picture for each page and not a plain button, which is why clicks on it
    // are tested for picture_index as well as for the page.
    b.control(rch::ControlKind::StateButton{{kPageOne, kPageTwo}, false}, {400, 300, 430, 320}, 2571);
    b.control(hub_options(3, "Aufstellung"), {400, 10, 500, 60}, 2572);
    b.control(hub_options(8, "Aktion"), {400, 70, 500, 190}, 5266);
    b.control(hub_options(11, "Sortierung"), {10, 410, 300, 440}, 5514);
    b.control(hub_options(10, "Spalte"), {0, 0, 5, 5}, 5515);
    b.control(hub_options(9, "Eintrag"), {520, 10, 620, 150}, 4035);
    // The strength texts start empty, so any text a test finds there was written by the screen.
    // 2549 shows the keeper's value and 2552 the attack.
    for (std::uint16_t id : {2549, 2550, 2551, 2552, 2555, 2553}) b.text("", id);
    return b.build();
}

std::map<std::uint16_t, std::string> hub_screen_texts() {
    // These are text numbers and have nothing to do with the control ids 2515 and 2527 of the
    // places. The first is the caption title of 147 and 429, the second the title of 302.
    return {{1997, "%1.%2.%3"}, {2515, "Buero"}, {2527, "Menue"}, {4036, "Info"}, {4045, "Gespraech"},
            {4046, "Sperren"},  {4066, "Praemie"}, {4067, "Strafe"}, {4044, "Beobachten"}};
}

std::shared_ptr<BaseData> hub_screen_base() {
    auto base = std::make_shared<BaseData>();
    // The same pitch rules place the controls in hub_dialog_map and give the expected team
    // strengths, so both have to come from strip_pitch.
    base->rules.lineup = testkit::strip_pitch();
    auto& bar = base->rules.navigation_bar;
    bar.positions = kHubBar;
    bar.needs_club.assign(19, false);
    CountryData country;
    country.clubs.resize(2);
    country.clubs[1].name = "Bonn";
    base->data_files.countries[0] = std::move(country);
    return base;
}

rch::DialogMap hub_dialog_map() {
    rch::DialogMap dialogs;
    for (std::uint16_t n : {147, 429, 302}) dialogs[n] = hub_classic_dialog();
    const LineupRules rules = testkit::strip_pitch();
    // The dialogs are patched before the Game takes them, so a rig finds the caption, popup menu
    // and bar in place without a start-up pass.
    hub::patch_dialogs(dialogs, kHubBar, &rules);
    return dialogs;
}

// A squad player of class `position`, with a contract and able to play unless `injured`.
void add_hub_player(ClubOverview& overview, std::uint8_t position, std::uint16_t number, bool injured = false) {
    SquadEntry entry;
    entry.name = fmt::format("Spieler{}", number);
    entry.other_name = "Karl";
    entry.position_class = position;
    // The four vectors run in parallel and a player's position in them is his squad index. One
    // entry goes into each on every call; skipping one would give later players the values or
    // contract of someone else.
    overview.squad.push_back(entry);
    overview.squad_values.push_back(lineup::kDefaultValues);
    overview.squad_notes.push_back(SquadNote{});
    PlayerContractView contract;
    contract.contract_years_left = 2;
    // This number, and not the squad index, is what a talk passes on: the second player is squad
    // index 1 but opens the talk with 102. The fourth has 20000, beyond the limit for talks.
    contract.person_link = number;
    if (injured) contract.days_until_442 = 20;
    overview.squad_contracts.push_back(contract);
}

// A running game on `day` of its season: one human who runs club 1 of country 0, with a squad of
// four (the first two in starting places 0 and 1, the third on the bench) and two formations.
SharedState hub_game(std::uint64_t day = 7, bool club = true) {
    SharedState state;
    state.game.emplace();
    state.game->day = day;
    state.game->season_year = 1998;
    HumanManager human;
    human.has_club = club ? 1 : 0;
    human.club = kHubClub;
    human.first_name = "Otto";
    human.last_name = "Rehm";
    // Two formations give indices 0 and 1, so index 2 is the first one past the list.
    for (std::int16_t f = 0; f < 2; ++f) {
        Formation formation;
        formation.name = fmt::format("Formation {}", f);
        for (std::int16_t k = 0; k < 11; ++k) {
            // A point is stored as x, then y, each as 16 bits with the low byte first, so a
            // formation takes 11 * 4 = 44 bytes. Point 3 of formation 1 is (103, -3), stored as 67
            // 00 FD FF in hexadecimal. The cast to unsigned before the shift gives negative values
            // their two's complement bytes.
            for (std::int16_t v : {static_cast<std::int16_t>(100 * f + k), static_cast<std::int16_t>(-k)}) {
                formation.settings.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) & 0xFF));
                formation.settings.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8));
            }
        }
        human.formations.push_back(formation);
    }
    state.game->humans.push_back(human);
    if (club) {
        ClubOverview overview;
        add_hub_player(overview, 1, 101);
        add_hub_player(overview, 3, 102);
        add_hub_player(overview, 7, 103);
        add_hub_player(overview, 10, 20000);
        overview.lineup.places[0] = 0;
        overview.lineup.places[1] = 1;
        overview.lineup.substitutes[0] = 2;
        // The argument stays within 1 to 10: k = 9 gives 10 and k = 10 starts again at 1, so
        // places 0 and 10 share a point.
        for (std::size_t k = 0; k < 11; ++k) overview.lineup.coordinates[k] = testkit::strip_point(1 + static_cast<int>(k % 10));
        state.game->club_overviews[ClubKey{0, kHubClub}] = overview;
    }
    return state;
}

// Bundles one open hub with everything it works on. The member order matters, because d refers to
// a dialog inside game and view is made from d, so game has to be constructed first. A context is
// built anew for each call, and changes made through it end up in this rig's state and view.
struct HubRig {
    std::uint16_t dialog;
    Game game{{}, hub_dialog_map(), hub_screen_base(), hub_screen_texts(), {}};
    SharedState state;
    const DialogTemplate& d;
    View view;
    hub::HubScreen screen;

    // The state is taken by value, so several rigs can start from the same one without seeing each
    // other's changes.
    explicit HubRig(std::uint16_t number, SharedState s = hub_game())
        : dialog(number), state(std::move(s)), d(*game.dialog(number)), view(View::make(d, number)) {}

    ScreenContext context() { return ScreenContext{game, d, state}; }
    void open() {
        ScreenContext c = context();
        screen.open(c, view, args::Plain{});
    }
    // The id must exist in the dialog, as the optional is dereferenced unchecked. The popup menu,
    // for one, is missing in 302, so popup_hidden and open_popup belong to the other two dialogs.
    std::size_t at(std::uint16_t id) const { return *screen::control_index(d, id); }
    Transition send(const UiEvent& event) {
        ScreenContext c = context();
        return screen.event(c, view, event, false);
    }
    Transition back(const CycleAnswer& answer) {
        ScreenContext c = context();
        return screen.returned(c, view, answer);
    }
    Transition item(std::uint16_t id, std::size_t item) { return send(ev::Item{at(id), item}); }
    // Needs a running game and an overview for the club; the test that clears the overviews must
    // not call it.
    ClubOverview& overview() { return state.game->club_overviews.at(ClubKey{0, kHubClub}); }
    widget::List& squad_list() { return *view.states[at(2509)].as<widget::List>(); }
    widget::Options& options(std::uint16_t id) { return *view.states[at(id)].as<widget::Options>(); }
    bool popup_hidden() { return view.states[at(hub::kPopupMenuId)].hidden; }
    // Gives a place a tip (which makes it a click target) and the list the rows of squad indices.
    void show_targets(std::vector<std::uint64_t> rows) {
        for (std::uint16_t id = 2510; id <= 2527; ++id) {
            // In 147 all 18 places are tips. In 429 the starting places are pictures and the
            // substitutes plain statics, so none gets a tip and the squad list remains as the way
            // to point at a player.
            if (view.states[at(id)].as<widget::Tip>() == nullptr) continue;
            TipContent tip;
            tip.title = "Platz";
            view.set_tip_at(at(id), std::move(tip));
        }
        // The items are sized before the move, while rows still has its length. Call this after
        // open, because opening fills the list from the squad and would overwrite these rows.
        squad_list().items.assign(rows.size(), "Zeile");
        squad_list().row_values = std::move(rows);
    }
    // A secondary click on the player of starting place 0, which opens the popup over him.
    void open_popup() {
        send(ev::SecondaryClick{element::Control{at(2510)}});
        // ASSERT_EQ leaves just this helper on failure and the calling test runs on. It needs
        // dialog 147 and show_targets first, or the click finds no target.
        ASSERT_EQ(screen.pending_player(), std::optional<std::uint64_t>(0));
    }
};

// Collects what the hub logs while it lives.
struct HubLogCapture {
    // Declared before the sink, which writes into this stream by reference, so the stream is
    // destroyed after it.
    std::ostringstream text;
    std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(text);
    HubLogCapture() {
        // Level and message alone, without time or logger name, so a test can compare whole lines.
        sink->set_pattern("%l %v");
        logger("qz_screens::screens::hub")->sinks().push_back(sink);
    }
    // The logger outlives this object. The sink has to leave it here, or later messages would be
    // written into a stream that is gone.
    ~HubLogCapture() {
        auto& sinks = logger("qz_screens::screens::hub")->sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
    }
};

TEST(HubScreen, ServesTheThreeHubDialogsAndFillsTheFrame) {
    hub::HubScreen screen;
    EXPECT_EQ(std::vector<std::uint16_t>(screen.dialogs().begin(), screen.dialogs().end()),
              (std::vector<std::uint16_t>{147, 429, 302}));
    for (std::uint16_t dialog : {147, 429, 302}) {
        SCOPED_TRACE(dialog);
        HubRig rig(dialog);
        rig.open();
        const std::string title = dialog == 302 ? "Menue" : "Buero";
        // Control 0 is the caption that the patch puts in front.
        EXPECT_EQ(rig.view.control_text(0), title + " Otto Rehm (Bonn), " +
                                                hub::date_text(rig.game, calendar::current_date(*rig.state.game)));
        EXPECT_EQ(rig.view.states[rig.at(hub::kNavigationBarId)].as<widget::Bar>()->current, dialog == 302 ? 17u : 0u);
        for (std::uint16_t id : {2572, 5266, 4035}) {
            EXPECT_TRUE(rig.options(id).locked) << id;
            EXPECT_EQ(rig.options(id).selected, -1) << id;
        }
        const bool view = dialog != 302;
        // The two panels take turns in 147 and 429, where page 0 is open and hides the second. The
        // menu hub doesn't page, so nothing is hidden there.
        EXPECT_EQ(rig.view.states[rig.at(5515)].hidden, view);
        if (view) {
            EXPECT_EQ(rig.options(5515).backdrop, std::optional<std::uint16_t>(2259));
            // Opening leaves the counter at 1, the value from which the panel test counts on.
            EXPECT_EQ(rig.screen.view_state().counter, 1u);
            EXPECT_EQ(rig.screen.view_state().variant, dialog == 429 ? 1 : 0);
        }
    }
    // Without a game nothing is filled.
    HubRig idle(147, SharedState{});
    idle.open();
    EXPECT_EQ(idle.view.control_text(0), "");
}

TEST(HubScreen, TheSquadListVariantTakesUnavailablePlayersOutOfTheLineup) {
    SharedState state = hub_game();
    ClubOverview& overview = state.game->club_overviews.at(ClubKey{0, kHubClub});
    overview.squad_contracts[1].days_until_442 = 30;  // injured: out of place 1
    overview.squad_contracts[2].contract_years_left = 0;  // no contract: off the bench
    const Lineup before = overview.lineup;
    for (std::uint16_t dialog : {147, 429}) {
        // Each rig gets a copy of the prepared state, so what 429 removes can't come from the pass
        // through 147.
        HubRig rig(dialog, state);
        rig.open();
        if (dialog == 147) {
            EXPECT_EQ(rig.overview().lineup, before);
        } else {
            // The fit player keeps his place. Only the two made unavailable above are taken out,
            // one from the eleven and one from the bench, and nobody moves up in their stead.
            EXPECT_EQ(rig.overview().lineup.places[0], std::optional<std::uint64_t>(0));
            EXPECT_EQ(rig.overview().lineup.places[1], std::nullopt);
            EXPECT_EQ(rig.overview().lineup.substitutes[0], std::nullopt);
        }
    }
}

TEST(HubScreen, TheDisableRuleFollowsItsTable) {
    struct Case {
        const char* name;
        std::uint16_t dialog;
        UiEvent target;
        bool manager_slot;
        bool enabled;
    };
    // Supplies control indices for all cases, the 302 ones included. That works because the
    // dialogs share their classic controls in the same order. The bar's index differs in 302,
    // which has no popup menu before it, so bar cases belong to 147.
    HubRig probe(147);
    const auto item = [&](std::uint16_t id, std::size_t i) -> UiEvent { return ev::Item{probe.at(id), i}; };
    const auto click = [&](std::uint16_t id) -> UiEvent { return ev::Click{probe.at(id)}; };
    const std::vector<Case> cases = {
        {"page button", 147, click(2571), false, true},
        {"help button", 147, click(5417), false, true},
        {"another button", 147, click(77), false, false},
        {"line-up action", 147, item(2572, 2), false, true},
        {"office action 7", 147, item(5266, 7), false, true},
        {"panel item 10", 147, item(5514, 10), false, true},
        {"bar button 14", 147, item(hub::kNavigationBarId, 14), false, true},
        {"bar button 15", 147, item(hub::kNavigationBarId, 15), false, false},
        {"bar button 18", 147, item(hub::kNavigationBarId, 18), false, true},
        {"menu item 0", 302, item(4035, 0), true, false},
        {"menu item 5", 302, item(4035, 5), false, true},
        {"menu item 6 without a slot", 302, item(4035, 6), false, false},
        {"menu item 6 with a slot", 302, item(4035, 6), true, true},
        {"menu item 8", 302, item(4035, 8), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HubRig rig(c.dialog);
        // Called on a view that was never opened, so the disabled list holds what the rule itself
        // put there.
        hub::disable_rule(rig.view, rig.d, c.manager_slot);
        const bool off = std::find(rig.view.disabled.begin(), rig.view.disabled.end(), c.target) != rig.view.disabled.end();
        EXPECT_EQ(!off, c.enabled);
    }
}

TEST(HubScreen, PopupEntriesDependOnTheDialogAndTheDayOfTheWeek) {
    using K = hub::HubEntryKind;
    // The screen keeps its popup entries as bytes; converting the kinds lets the table below use
    // their names.
    const auto codes = [](std::initializer_list<K> kinds) {
        std::vector<std::uint8_t> out;
        for (K k : kinds) out.push_back(static_cast<std::uint8_t>(k));
        return out;
    };
    struct Case {
        std::uint16_t dialog;
        std::uint64_t day;
        std::vector<std::uint8_t> entries;
    };
    // Talk appears in 147 alone, and not on the sixth day of a week (13 % 7 = 6). Where it is
    // missing the later entries move up by one, so their positions differ between dialogs.
    const std::vector<Case> cases = {
        {147, 7, codes({K::Info, K::Talk, K::Blank, K::Bonus, K::Fine})},
        {147, 13, codes({K::Info, K::Blank, K::Bonus, K::Fine})},
        {429, 7, codes({K::Info, K::Blank, K::Bonus, K::Fine})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dialog << " day " << c.day);
        HubRig rig(c.dialog, hub_game(c.day));
        rig.open();
        rig.show_targets({3, 1, 0, 2});
        rig.send(ev::SecondaryClick{element::Row{rig.at(2509), 1}});
        EXPECT_EQ(rig.screen.popup_entries(), c.entries);
        EXPECT_EQ(rig.screen.pending_player(), std::optional<std::uint64_t>(1));
        EXPECT_FALSE(rig.popup_hidden());
        const auto* menu = rig.view.states[rig.at(hub::kPopupMenuId)].as<widget::PopupList>();
        EXPECT_EQ(menu->items.front(), "Info");
        EXPECT_TRUE(menu->position.has_value());
    }
}

TEST(HubScreen, ASecondaryClickOnAnEmptyPlaceShowsNoPopupAndForgetsThePlayer) {
    HubRig rig(147);
    rig.open();
    // Every place gets a tip here, the empty ones too. Place 5 (2515 - 2510) is thus a click
    // target, and what keeps the popup shut is that no player stands on it.
    rig.show_targets({0, 1, 2, 3});
    rig.open_popup();
    // That click only closed the popup; the next one on an empty place opens none.
    EXPECT_EQ(rig.send(ev::SecondaryClick{element::Control{rig.at(2515)}}), Transition{transition::Stay{}});
    EXPECT_TRUE(rig.popup_hidden());
    EXPECT_EQ(rig.send(ev::SecondaryClick{element::Control{rig.at(2515)}}), Transition{transition::Stay{}});
    EXPECT_EQ(rig.screen.pending_player(), std::nullopt);
    // An item event on the closed popup does nothing.
    EXPECT_EQ(rig.item(hub::kPopupMenuId, 0), Transition{transition::Stay{}});
    EXPECT_EQ(rig.screen.child(), std::nullopt);
}

TEST(HubScreen, WithThePopupOpenAnyEventOnlyClosesIt) {
    // Functions instead of ready events, because the control indices come from the rig, which is
    // created for each case.
    const std::vector<std::pair<const char*, std::function<UiEvent(HubRig&)>>> events = {
        {"bar click", [](HubRig& r) -> UiEvent { return ev::Item{r.at(hub::kNavigationBarId), 2}; }},
        {"drag", [](HubRig& r) -> UiEvent { return ev::Drop{element::Control{r.at(2510)}, element::Control{r.at(2512)}}; }},
        {"office action", [](HubRig& r) -> UiEvent { return ev::Item{r.at(5266), 0}; }},
        {"popup item past its entries", [](HubRig& r) -> UiEvent { return ev::Item{r.at(hub::kPopupMenuId), 9}; }},
    };
    for (const auto& [name, make] : events) {
        SCOPED_TRACE(name);
        HubRig rig(147);
        rig.open();
        rig.show_targets({0, 1, 2, 3});
        rig.open_popup();
        const Lineup before = rig.overview().lineup;
        EXPECT_EQ(rig.send(make(rig)), Transition{transition::Stay{}});
        EXPECT_TRUE(rig.popup_hidden());
        EXPECT_EQ(rig.screen.pending_player(), std::nullopt);
        EXPECT_EQ(rig.overview().lineup, before);
        // Office action 0 would flip this flag, so it shows that the event was swallowed along
        // with the closing.
        EXPECT_EQ(rig.state.game->humans[0].office_alt, 0);
        // The same event again acts as usual.
        if (std::string_view(name) == "bar click") {
            // With the popup gone the same click reaches the bar, where button 2 leads to dialog
            // 271.
            EXPECT_EQ(rig.send(make(rig)), Transition{transition::Close{answer::Switch{271}}});
        }
    }
}

TEST(HubScreen, PopupEntriesOpenTheirDialogs) {
    struct Case {
        const char* name;
        std::uint16_t dialog;
        std::size_t entry;   // in the popup's list
        std::uint16_t place;  // the clicked control
        Transition expected;
    };
    // The entry is a position in the popup: 147 on day 7 lists Info, Talk, Blank, Bonus, Fine, so
    // Bonus is 3. In 429 Talk is missing and Fine is 3. Place 2511 holds squad index 1, and row 0
    // of the reversed list holds squad index 3.
    const std::vector<Case> cases = {
        {"info", 147, 0, 2510, transition::Open{CycleRequest{399, args::PersonRef{0}}}},
        {"talk", 147, 1, 2511, transition::Open{CycleRequest{412, args::Number{102}}}},
        {"bonus", 147, 3, 2510, transition::Open{CycleRequest{195, args::PersonRef{0}}}},
        {"fine", 429, 3, 2509, transition::Open{CycleRequest{85, args::PersonRef{3}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HubRig rig(c.dialog);
        rig.open();
        rig.show_targets({3, 2, 1, 0});
        if (c.place == 2509) {
            rig.send(ev::SecondaryClick{element::Row{rig.at(2509), 0}});
        } else {
            rig.send(ev::SecondaryClick{element::Control{rig.at(c.place)}});
        }
        EXPECT_EQ(rig.item(hub::kPopupMenuId, c.entry), c.expected);
        const auto& open = std::get<transition::Open>(c.expected);
        EXPECT_EQ(rig.screen.child(), std::optional<std::uint16_t>(open.request.dialog));
    }

    // In 429 the information pages page through the squad list's rows as shown.
    HubRig rows(429);
    rows.open();
    rows.show_targets({3, 2, 1, 0});
    rows.send(ev::SecondaryClick{element::Row{rows.at(2509), 2}});
    // Row 2 of {3, 2, 1, 0} is squad index 1. The reversed order makes a mix-up of row and squad
    // index visible.
    EXPECT_EQ(rows.item(hub::kPopupMenuId, 0), hub_opens(399, args::PersonRef{1}));
    EXPECT_EQ(rows.state.player_refs, (std::optional<std::vector<std::uint64_t>>{{3, 2, 1, 0}}));

    // A talk with a player whose number lies past 17000 opens nothing.
    HubRig far(147);
    far.open();
    // One row, showing squad index 3, whose number is 20000.
    far.show_targets({3});
    far.send(ev::SecondaryClick{element::Row{far.at(2509), 0}});
    EXPECT_EQ(far.item(hub::kPopupMenuId, 1), Transition{transition::Stay{}});
    EXPECT_EQ(far.screen.child(), std::nullopt);
}

TEST(HubScreen, BlankIsLoggedAsNotBuilt) {
    HubRig rig(147);
    rig.open();
    rig.show_targets({0, 1, 2, 3});
    rig.open_popup();
    const Lineup before = rig.overview().lineup;
    HubLogCapture log;
    // Position 2 is Blank in 147 on a day with Talk. It closes the popup like any other entry but
    // opens no child and leaves the lineup alone.
    EXPECT_EQ(rig.item(hub::kPopupMenuId, 2), Transition{transition::Stay{}});
    EXPECT_EQ(log.text.str(), "info Blank (0): not built yet\n");
    EXPECT_EQ(rig.overview().lineup, before);
    EXPECT_EQ(rig.screen.child(), std::nullopt);
}

TEST(HubScreen, PanelItemsStepTheCounterAndPickTheSortKey) {
    HubRig rig(147);
    rig.open();
    std::vector<std::uint64_t> counters;
    rig.item(5514, 4);
    EXPECT_EQ(rig.screen.view_state().selected, 4u);
    for (int k = 0; k < 5; ++k) {
        rig.item(5514, 0);
        counters.push_back(rig.screen.view_state().counter);
        EXPECT_EQ(rig.screen.view_state().selected, 0u);
    }
    // Item 0 steps the counter modulo 5, from the 1 set by opening: 2, 3, 4, then back to 0. Item
    // 4 chosen before the loop selects without stepping, or the list would begin with 3.
    EXPECT_EQ(counters, (std::vector<std::uint64_t>{2, 3, 4, 0, 1}));

    struct Case {
        std::uint8_t page;
        std::size_t item;
        std::uint64_t selected;
    };
    // On page 0 items up to 10 select themselves and 11 is ignored. On page 1 item 9 selects 0, 8
    // selects itself and 10 is past the panel's ten items.
    for (const Case c : {Case{0, 10, 10}, Case{0, 11, 5}, Case{1, 9, 0}, Case{1, 10, 5}, Case{1, 8, 8}}) {
        SCOPED_TRACE(testing::Message() << "page " << int(c.page) << " item " << c.item);
        HubRig panel(147);
        panel.open();
        if (c.page == 1) panel.send(ev::Click{panel.at(2571)});
        // Selecting 5 first tells an ignored item, which leaves 5, from one that sets the
        // selection to 0.
        panel.item(c.page == 0 ? 5514 : 5515, 5);
        panel.item(c.page == 0 ? 5514 : 5515, c.item);
        EXPECT_EQ(panel.screen.view_state().selected, c.selected);
    }
}

TEST(HubScreen, TogglingThePageTwiceRestoresEachPagesSelection) {
    HubRig rig(147);
    rig.open();
    rig.item(5514, 6);
    rig.send(ev::Click{rig.at(2571)});
    EXPECT_EQ(rig.screen.view_state().page, 1);
    // Page 1 has its own selection, still at its starting value; the 6 chosen on page 0 must not
    // carry over.
    EXPECT_EQ(rig.screen.view_state().selected, 0u);
    EXPECT_TRUE(rig.view.states[rig.at(5514)].hidden);
    EXPECT_FALSE(rig.view.states[rig.at(5515)].hidden);
    EXPECT_EQ(rig.view.states[rig.at(2571)].as<widget::Button>()->picture_index, 1u);
    rig.item(5515, 3);
    // A secondary click on the page button toggles it as well.
    rig.send(ev::SecondaryClick{element::Control{rig.at(2571)}});
    EXPECT_EQ(rig.screen.view_state().page, 0);
    EXPECT_EQ(rig.screen.view_state().selected, 6u);
    EXPECT_EQ(rig.options(5514).selected, 6);
    EXPECT_FALSE(rig.view.states[rig.at(5514)].hidden);
    EXPECT_TRUE(rig.view.states[rig.at(5515)].hidden);
    EXPECT_EQ(rig.view.states[rig.at(2571)].as<widget::Button>()->picture_index, 0u);
    rig.send(ev::Click{rig.at(2571)});
    EXPECT_EQ(rig.screen.view_state().selected, 3u);
    EXPECT_EQ(rig.options(5515).selected, 3);
}

TEST(HubScreen, DropsChangeTheLineupOnlyOnThePitch) {
    struct Case {
        const char* name;
        std::uint16_t dialog;
        std::function<UiEvent(HubRig&)> drop;
        // Applied to a copy of the lineup taken before the drop. Comparing whole lineups also
        // catches a drop that changes a place it shouldn't.
        std::function<void(Lineup&)> change;
    };
    // Places count from 2510 and substitutes from 2521, so 2513 is place 3 and 2522 is substitute
    // 1. A drop onto a place swaps the two holders, even if one is empty. Released anywhere else,
    // a player leaves the lineup. In 429, or when an item is dragged, nothing happens.
    const std::vector<Case> cases = {
        {"place onto place", 147,
         [](HubRig& r) -> UiEvent { return ev::Drop{element::Control{r.at(2510)}, element::Control{r.at(2513)}}; },
         [](Lineup& l) { std::swap(l.places[0], l.places[3]); }},
        {"substitute onto place", 147,
         [](HubRig& r) -> UiEvent { return ev::Drop{element::Control{r.at(2521)}, element::Control{r.at(2511)}}; },
         [](Lineup& l) { std::swap(l.substitutes[0], l.places[1]); }},
        {"squad row onto a substitute place", 147,
         [](HubRig& r) -> UiEvent { return ev::Drop{element::Row{r.at(2509), 1}, element::Control{r.at(2522)}}; },
         [](Lineup& l) { l.substitutes[1] = 3; }},
        {"place dragged off", 147,
         [](HubRig& r) -> UiEvent { return ev::Drop{element::Control{r.at(2511)}, std::nullopt}; },
         [](Lineup& l) { l.places[1].reset(); }},
        {"place onto another button", 147,
         [](HubRig& r) -> UiEvent { return ev::Drop{element::Control{r.at(2511)}, element::Control{r.at(77)}}; },
         [](Lineup& l) { l.places[1].reset(); }},
        {"a drag in 429", 429,
         [](HubRig& r) -> UiEvent { return ev::Drop{element::Control{r.at(2510)}, element::Control{r.at(2513)}}; },
         [](Lineup&) {}},
        {"an item dragged", 147,
         [](HubRig& r) -> UiEvent { return ev::Drop{element::Item{r.at(5266), 1}, element::Control{r.at(2513)}}; },
         [](Lineup&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HubRig rig(c.dialog);
        rig.open();
        // Row 1 holds squad index 3, the player outside the lineup, so the row drop puts a new man
        // on the bench.
        rig.show_targets({2, 3, 1, 0});
        Lineup expected = rig.overview().lineup;
        c.change(expected);
        EXPECT_EQ(rig.send(c.drop(rig)), Transition{transition::Stay{}});
        EXPECT_EQ(rig.overview().lineup, expected);
    }
}

TEST(HubScreen, ARowSelectionTogglesThePlayerOnlyInTheSquadListVariant) {
    for (std::uint16_t dialog : {147, 429}) {
        SCOPED_TRACE(dialog);
        HubRig rig(dialog);
        rig.open();
        rig.show_targets({0, 1, 2, 3});
        const Lineup before = rig.overview().lineup;
        // Scrolls the list by one: an event counts rows from the first visible one, so its row 0
        // means list row 0 + 1.
        rig.squad_list().first_row = 1;
        // Row 0 shown is row 1 of the list: squad index 1, who holds place 1 and leaves it.
        rig.send(ev::Row{rig.at(2509), 0});
        if (dialog == 147) {
            EXPECT_EQ(rig.overview().lineup, before);
        } else {
            EXPECT_FALSE(rig.overview().lineup.is_starter(1));
            // Squad index 3, in no place, enters the starting eleven from his row (as the view
            // built the list again).
            rig.squad_list().first_row = 0;
            const auto& rows = rig.squad_list().row_values;
            const auto row = std::find(rows.begin(), rows.end(), 3u);
            ASSERT_NE(row, rows.end());
            rig.send(ev::Row{rig.at(2509), static_cast<std::size_t>(row - rows.begin())});
            EXPECT_TRUE(rig.overview().lineup.is_starter(3));
        }
    }
}

TEST(HubScreen, TheOtherLineupActionsRefillTheBench) {
    HubRig rig(147);
    rig.open();
    // Empties the seven bench places, so whoever sits there afterwards was put there by the
    // action.
    rig.overview().lineup.substitutes = {};
    EXPECT_EQ(rig.item(2572, 1), Transition{transition::Stay{}});
    // The two players outside the starting places sit on the bench, nobody else.
    const auto& bench = rig.overview().lineup.substitutes;
    EXPECT_EQ(std::count(bench.begin(), bench.end(), std::optional<std::uint64_t>(2)), 1);
    EXPECT_EQ(std::count(bench.begin(), bench.end(), std::optional<std::uint64_t>(3)), 1);
    // Seven bench places less the two players leaves five empty. The starters 0 and 1 don't appear
    // on the bench, since that would lower this count.
    EXPECT_EQ(std::count(bench.begin(), bench.end(), std::nullopt), 5);
    EXPECT_EQ(rig.screen.child(), std::nullopt);
}

TEST(HubScreen, OfficeActionsOpenTheirDialogsAndQuestions) {
    struct Case {
        std::uint16_t dialog;
        std::uint16_t control;
        std::size_t item;
        Transition expected;
        // What child() reports afterwards. Usually it is the dialog number, but several questions
        // share dialog 384, so each has a marker of its own, 65532 to 65535, by which the
        // returning answer is matched to its question.
        std::optional<std::uint16_t> child;
    };
    const auto plain = [](std::uint16_t d) -> Transition { return transition::Open{CycleRequest{d, args::Plain{}}}; };
    // Item 2 asks about the same formation in both variants, but with different arguments: 147
    // passes a text number along, 429 doesn't.
    const std::vector<Case> cases = {
        {147, 5266, 1, plain(244), 244},
        {147, 5266, 2, transition::Open{CycleRequest{384, args::FormationText{0, 5071}}}, 65534},
        {429, 5266, 2, transition::Open{CycleRequest{384, args::FormationQuestion{0}}}, 65534},
        {147, 5266, 3, plain(418), 418},
        {147, 5266, 4, plain(428), 428},
        {147, 5266, 5, plain(427), 427},
        {147, 5266, 6, plain(151), 151},
        {147, 5266, 7, transition::Stay{}, std::nullopt},  // no fixture ahead
        {147, 2572, 0, plain(386), 386},
        {302, 4035, 1, plain(259), 259},
        {302, 4035, 2, plain(489), 489},
        {302, 4035, 3, transition::Open{CycleRequest{384, args::Text{2689}}}, 65533},
        {302, 4035, 4, transition::Open{CycleRequest{384, args::Text{2690}}}, 65535},
        {302, 4035, 5, transition::Open{CycleRequest{384, args::Text{2691}}}, 65532},
        {302, 4035, 6, transition::Stay{}, std::nullopt},  // no manager slot
        {302, 4035, 7, plain(511), 511},
        {302, 4035, 8, plain(158), 158},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dialog << ": " << c.control << ", " << c.item);
        HubRig rig(c.dialog);
        rig.open();
        EXPECT_EQ(rig.item(c.control, c.item), c.expected);
        EXPECT_EQ(rig.screen.child(), c.child);
        if (c.dialog == 302 && c.child) {
            // The menu keeps the chosen item marked while its child is open; a declined answer
            // takes the mark away again.
            EXPECT_EQ(rig.options(4035).selected, static_cast<std::int64_t>(c.item));
        }
    }

    // The formation question names the overview's preset, or preset 0 without an overview.
    SharedState preset = hub_game();
    // Index 1 differs from the fallback 0, so the argument is seen to come from the overview.
    preset.game->club_overviews.at(ClubKey{0, kHubClub}).formation_index = 1;
    HubRig with(147, std::move(preset));
    with.open();
    EXPECT_EQ(with.item(5266, 2), hub_opens(384, args::FormationText{1, 5071}));
    SharedState missing = hub_game();
    missing.game->club_overviews.clear();
    HubRig without(147, std::move(missing));
    without.open();
    EXPECT_EQ(without.item(5266, 2), hub_opens(384, args::FormationText{0, 5071}));

    // Saving is refused from start mode 2 on.
    for (std::uint8_t mode : {1, 2, 4}) {
        HubRig menu(302);
        menu.state.start_mode = mode;
        menu.open();
        // Mode 1 opens the save dialog 489. Modes 2 and 4 get a notice in dialog 380 instead.
        const Transition expected = mode < 2 ? plain(489) : Transition{transition::Open{CycleRequest{380, args::Text{4594}}}};
        EXPECT_EQ(menu.item(4035, 2), expected) << int(mode);
    }
}

TEST(HubScreen, OtherItemsAreLoggedWithTheirLabel) {
    HubRig rig(302);
    rig.open();
    HubLogCapture log;
    EXPECT_EQ(rig.item(4035, 0), Transition{transition::Stay{}});
    EXPECT_EQ(rig.item(5266, 1), Transition{transition::Stay{}});  // no office actions in the menu hub
    EXPECT_EQ(log.text.str(), "info Eintrag 0: not built yet\ninfo Aktion 1: not built yet\n");
    EXPECT_EQ(rig.screen.child(), std::nullopt);
}

TEST(HubScreen, SwitchingTheVariantKeepsItAndFreezesTheStrength) {
    HubRig rig(147);
    rig.open();
    // Both directions answer with Switch 147, whichever dialog is open. What changes is the
    // human's office_alt flag, from 0 to 1 here and back to 0 below.
    EXPECT_EQ(rig.item(5266, 0), Transition{transition::Close{answer::Switch{147}}});
    EXPECT_EQ(rig.state.game->humans[0].office_alt, 1);
    const ClubOverview& o = rig.overview();
    // The strength is computed from the lineup at the moment of the switch and stored in the
    // overview, so later lineup changes don't alter it until it is dropped.
    EXPECT_EQ(o.cached_strength,
              std::optional(lineup::team_strength(testkit::strip_pitch(), o.lineup, o.squad, o.squad_values)));

    // Takes over the state left by the first rig, flag included, so this is the way back from the
    // second variant.
    HubRig back(429, rig.state);
    back.open();
    EXPECT_EQ(back.item(5266, 0), Transition{transition::Close{answer::Switch{147}}});
    EXPECT_EQ(back.state.game->humans[0].office_alt, 0);
}

// An automatic line-up drops the strength frozen at the switch: the variant that shows the frozen
// strength shows the new line-up's own.
TEST(HubScreen, AnAutomaticLineupShowsItsOwnStrengthInTheFrozenVariant) {
    SharedState state = hub_game();
    state.game->humans[0].office_alt = 1;
    ClubOverview& o = state.game->club_overviews.at(ClubKey{0, kHubClub});
    o.has_training_ref = true;
    // Small made-up values that a real lineup won't match; the keeper's 1 is shown in tenths as
    // "0.1".
    o.cached_strength = TeamStrength{1, 2, 3, 4};
    HubRig rig(429, std::move(state));
    rig.open();
    EXPECT_EQ(rig.view.control_text(rig.at(2549)), "0.1");
    rig.item(2572, 0);
    // The answer to the child opened by item 0. Choice 9 is an automatic lineup that gets applied,
    // after which the stored strength must be gone.
    EXPECT_EQ(rig.back(answer::Choice{9}), Transition{transition::Stay{}});
    const ClubOverview& after = rig.overview();
    EXPECT_EQ(after.cached_strength, std::nullopt);
    const TeamStrength own = lineup::team_strength(testkit::strip_pitch(), after.lineup, after.squad, after.squad_values);
    // Guards the text checks below: if the new strength equalled the frozen one, they would pass
    // without proving anything.
    EXPECT_NE(own, (TeamStrength{1, 2, 3, 4}));
    EXPECT_EQ(rig.view.control_text(rig.at(2549)), decimals::tenths_text(own.keeper));
    EXPECT_EQ(rig.view.control_text(rig.at(2552)), decimals::tenths_text(own.attack));
}

TEST(HubScreen, ChildAnswers) {
    struct Case {
        const char* name;
        std::uint16_t dialog;
        std::function<void(HubRig&)> ask;  // opens the child
        CycleAnswer answer;
        Transition expected;
        std::optional<std::uint16_t> child_after;
    };
    // The inner lambda copies id and i, because it runs after this call has returned and the
    // parameters are gone.
    const auto item = [](std::uint16_t id, std::size_t i) { return [=](HubRig& r) { r.item(id, i); }; };
    // An empty ask leaves no child open, and an answer then counts as the reply to the continue
    // question. An information page may answer with a switch: to 401, another such page, it opens
    // that for the same player; to 147 it just ends. Choice 8 is refused with a notice, which
    // becomes the new child, and the unknown choice 12 is dropped.
    const std::vector<Case> cases = {
        {"continue question confirmed", 147, [](HubRig&) {}, answer::Done{}, transition::Close{answer::Done{}}, {}},
        {"continue question declined", 147, [](HubRig&) {}, answer::Cancel{}, transition::Stay{}, {}},
        {"formations not built yet", 147, item(5266, 1), answer::Cancel{}, transition::Stay{}, {}},
        {"automatic line-up 8 without automation", 147, item(2572, 0), answer::Choice{8},
         transition::Open{CycleRequest{380, args::Text{3131}}}, 380},
        {"automatic line-up 12 unknown", 147, item(2572, 0), answer::Choice{12}, transition::Stay{}, {}},
        {"another information page", 147, [](HubRig& r) {
             r.show_targets({0});
             r.open_popup();
             r.item(hub::kPopupMenuId, 0);
         },
         answer::Switch{401}, transition::Open{CycleRequest{401, args::PersonRef{0}}}, 401},
        {"information page switching elsewhere", 147, [](HubRig& r) {
             r.show_targets({0});
             r.open_popup();
             r.item(hub::kPopupMenuId, 0);
         },
         answer::Switch{147}, transition::Stay{}, {}},
        {"back to the start menu", 302, item(4035, 3), answer::Done{}, transition::Close{answer::StartMenu{}}, {}},
        {"career end", 302, item(4035, 5), answer::Done{}, transition::Close{answer::Done{}}, {}},
        {"end of game declined", 302, item(4035, 4), answer::Cancel{}, transition::Stay{}, {}},
        {"music not built yet", 302, item(4035, 1), answer::Cancel{}, transition::Stay{}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HubRig rig(c.dialog);
        rig.open();
        c.ask(rig);
        EXPECT_EQ(rig.back(c.answer), c.expected);
        EXPECT_EQ(rig.screen.child(), c.child_after);
        if (c.dialog == 302 && std::holds_alternative<transition::Stay>(c.expected)) {
            // After an answer that keeps the menu hub open no item may stay marked.
            EXPECT_EQ(rig.options(4035).selected, -1);
        }
    }

    // A known automatic line-up is applied: type 11 empties every place.
    HubRig empty(147);
    empty.open();
    empty.item(2572, 0);
    EXPECT_EQ(empty.back(answer::Choice{11}), Transition{transition::Stay{}});
    EXPECT_EQ(empty.overview().lineup.places, (std::array<std::optional<std::uint64_t>, 11>{}));
}

TEST(HubScreen, TheEndOfGameQuestionRecordsACareerEndOnlyBeforeStartMode2) {
    for (std::uint8_t mode : {1, 2}) {
        SCOPED_TRACE(int(mode));
        HubRig rig(302);
        rig.state.start_mode = mode;
        rig.open();
        rig.item(4035, 4);
        // The game ends in either mode. The mode decides just whether a career end is recorded on
        // the way, so both are checked on the same answer.
        EXPECT_EQ(rig.back(answer::Done{}), Transition{transition::Close{answer::EndGame{}}});
        EXPECT_EQ(rig.state.career_ends.size(), mode < 2 ? 1u : 0u);
    }
}

TEST(HubScreen, ReturningFromAFineRebuildsOnlyThePitchVariant) {
    for (std::uint16_t dialog : {147, 429}) {
        SCOPED_TRACE(dialog);
        HubRig rig(dialog);
        rig.open();
        rig.show_targets({0, 1, 2, 3});
        rig.send(ev::SecondaryClick{element::Row{rig.at(2509), 0}});
        // The fine is one position earlier in 429 because Talk is missing from its popup.
        const std::size_t fine = dialog == 147 ? 4 : 3;
        ASSERT_EQ(rig.item(hub::kPopupMenuId, fine), hub_opens(85, args::PersonRef{0}));
        // What the view builder writes shows whether the view was built again.
        rig.squad_list().items = {"vorher"};
        EXPECT_EQ(rig.back(answer::Done{}), Transition{transition::Stay{}});
        // The marker row survives in 429, where the view is left as it was. In 147 the builder
        // replaces it with the squad's rows.
        EXPECT_EQ(rig.squad_list().items == std::vector<std::string>{"vorher"}, dialog == 429);
    }
}

TEST(HubLineup, FormationsGoBothWays) {
    HubRig rig(147);
    rig.open();
    ScreenContext context = rig.context();
    hub::apply_formation(context, rig.view, 1, rig.screen.view_state());
    EXPECT_EQ(rig.overview().formation_index, 1u);
    // Decoded from the bytes written by hub_game: x = 100 * 1 + 3 and y = -3, so the sign survives
    // the trip through bytes.
    EXPECT_EQ(rig.overview().lineup.coordinates[3], (PitchPoint{103, -3}));
    // Past the list nothing changes.
    hub::apply_formation(context, rig.view, 2, rig.screen.view_state());
    EXPECT_EQ(rig.overview().formation_index, 1u);

    rig.overview().lineup.coordinates[0] = PitchPoint{-2, 300};
    // Writes the current coordinates into the formation named by formation_index, which is still 1
    // because index 2 was refused above.
    hub::store_formation(rig.state);
    const auto& bytes = rig.state.game->humans[0].formations[1].settings;
    // -2 is FFFE in 16 bits and 300 is 012C, both stored low byte first, which is the layout that
    // apply_formation reads.
    EXPECT_EQ((std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4)), (std::vector<std::uint8_t>{0xFE, 0xFF, 0x2C, 0x01}));

    // The stored-formation question answered yes stores it.
    rig.overview().lineup.coordinates[0] = PitchPoint{7, 8};
    rig.item(5266, 2);
    EXPECT_EQ(rig.back(answer::Done{}), Transition{transition::Stay{}});
    // The low byte of the new x, 7. It was FE after the direct call, so the answer has stored the
    // formation again.
    EXPECT_EQ(rig.state.game->humans[0].formations[1].settings[0], 7);
}

TEST(HubLineup, CareerEndsAreRecordedOnceWithTheLocalDate) {
    SharedState state = hub_game(40);
    // The clock is passed in as a function, so the test fixes the date. The second call brings a
    // later date for the same human and must leave the first entry as it is.
    hub::record_career_end(state, [] { return std::optional(Date{2026, 12, 19}); });
    hub::record_career_end(state, [] { return std::optional(Date{2027, 1, 1}); });
    ASSERT_EQ(state.career_ends.size(), 1u);
    // Day in the low byte, month in the next, year from bit 16 up, the layout that
    // packed_date_text reads. For 2026 the sum is 132779027, which fits the signed 32-bit value.
    EXPECT_EQ(state.career_ends[0], (std::pair<std::uint64_t, std::int32_t>{0, 19 | (12 << 8) | (2026 << 16)}));

    // A clock without a date gives the game's date and a warning.
    SharedState lost = hub_game(40);
    HubLogCapture log;
    hub::record_career_end(lost, [] { return std::optional<Date>(); });
    const Date game_date = calendar::current_date(*lost.game);
    ASSERT_EQ(lost.career_ends.size(), 1u);
    EXPECT_EQ(lost.career_ends[0].second, game_date.day | (game_date.month << 8) | (game_date.year << 16));
    // The sink's pattern starts each line with the level name, which is what is looked for here.
    EXPECT_NE(log.text.str().find("warning"), std::string::npos);
    EXPECT_TRUE(hub::local_today().has_value());
}

TEST(HubLineup, TheOpponentReportDialogFollowsTheOpponentsLeague) {
    // Country 0 of the base data is nation 1 of the small saved game's world.
    auto base = hub_screen_base();
    // Ties country 0 to the nation used in the saved world. Opponents are given by country index,
    // while the world knows nations, so the lookup goes through this id.
    base->data_files.countries[0]->nation_id = testkit::kSavedNation;
    const Game game({}, {}, base, {}, {});
    struct Case {
        const char* name;
        bool world;
        bool main_country;  // nation 1 is the simulated main country
        std::uint8_t kind;  // its Countries kind byte
        std::uint64_t club;
        std::uint16_t dialog;
    };
    // A club in the simulated main country gives 83. Otherwise a kind byte of 2 gives 82, and
    // everything else falls back to 81. Club 0x10003 has the low 16 bits 3, a club that exists:
    // cut to 16 bits it would give 83, so 81 proves that the number is checked before it is
    // narrowed.
    const std::vector<Case> cases = {
        {"simulated league", true, true, 1, 3, 83},
        {"kind-2 country not simulated", true, false, 2, 3, 82},
        {"other country not simulated", true, false, 1, 3, 81},
        {"no Team record", true, true, 1, 5000, 81},
        {"club number past 16 bits", true, true, 1, 0x10003, 81},
        {"no world", false, true, 1, 3, 81},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::WorldBuilder b = testkit::small_game_world();
        // Nation 7 as the main country makes the opponent's nation one that isn't simulated.
        testkit::put_i16(b.globals, 40, static_cast<std::int16_t>(c.main_country ? testkit::kSavedNation : 7));
        testkit::put_u8(b.countries, 1654 + testkit::kSavedNation, c.kind);
        SharedState state = hub_game();
        if (c.world) state.world = b.world();
        EXPECT_EQ(hub::opponent_report_dialog(game, state, 0, c.club), c.dialog);
    }
    // An opponent's country that the base data lacks.
    SharedState state = hub_game();
    state.world = testkit::small_game_world().world();
    // Country 5 has no base data and so no nation to look up, which leads to the same fallback of
    // 81.
    EXPECT_EQ(hub::opponent_report_dialog(game, state, 5, 3), 81);
}

TEST(HubLineup, ManagerSlotNeedsAWorldAndAGame) {
    EXPECT_FALSE(hub::has_manager_slot(hub_game()));
    EXPECT_FALSE(hub::has_manager_slot(SharedState{}));
    // The small saved game's world gives human 0 manager slot 0.
    SharedState with_world = hub_game();
    with_world.world = testkit::small_game_world().world();
    EXPECT_TRUE(hub::has_manager_slot(with_world));
    // The game has a single human, index 0. With the current human at 1 no slot is found, which
    // shows that the current human's slot is looked up and not just any.
    with_world.game->current_human = 1;
    EXPECT_FALSE(hub::has_manager_slot(with_world));
}

}  // namespace hub_screen_test
}  // namespace qz
