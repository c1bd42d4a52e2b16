/*
 * Builds the hub view from hand-made squads and compares what ends up in its controls. The helpers
 * supply inputs that fit together: a dialog template, base data whose word ids resolve through the
 * text table, a club overview, and a game state whose human manages that club. HubViewRun joins
 * them: a test alters the inputs, calls build and reads the list, tips, markers and texts back
 * from the view. Building twice on one run starts from the earlier view contents, which the
 * scrolling and light rebuild tests depend on.
 */
#include "qz_screens/screens/office/hub_view.hpp"
#include "qz_screens/screens/office/squad_list.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "qz_core/world/club_overview.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_core/world/shared_state.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/view.hpp"
#include "support/dialog_builder.hpp"
#include "support/lineup_pitch.hpp"
#include "support/office_base.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace hub_view_test {

namespace hub = screens::hub;

// The order matters, not the numeric sequence: four strengths, then their total (2555), then the
// average (2553). Loops that stop at index 5 leave out the average, which may be empty while the
// others show "0.0".
constexpr std::uint16_t kOwnStrengthIds[6] = {2549, 2550, 2551, 2552, 2555, 2553};
// Same order as the own ids: 2567 is the total and 2565 the average.
constexpr std::uint16_t kOpponentStrengthIds[6] = {2561, 2562, 2563, 2564, 2567, 2565};

// A hub dialog: the squad list (100 pixels high, row height 0), the eleven places as tips (147) or
// images (429), the seven substitute tips and the text controls of the panel.
rch::DialogTemplate hub_view_dialog(std::uint16_t dialog) {
    testkit::DialogBuilder b("Buero");
    b.list({0, 0, 400, 100});
    for (std::uint16_t k = 0; k < 11; ++k) {
        // The widget kind has to follow the dialog number, because the readers ask for a
        // particular one: tip() wants a Tip, marker() an Image. Place k has id 2510 + k in both
        // dialogs, so the places end at 2520.
        if (dialog == 429) {
            b.control(rch::ControlKind::Image{}, {0, 0, 10, 10}, static_cast<std::uint16_t>(2510 + k));
        } else {
            b.control(rch::ControlKind::Tip{}, {0, 0, 99, 24}, static_cast<std::uint16_t>(2510 + k));
        }
    }
    // The substitutes carry on directly after the places, 2521 to 2527, and are tips in both
    // dialogs.
    for (std::uint16_t j = 0; j < 7; ++j) b.control(rch::ControlKind::Tip{}, {530, 53, 629, 77}, 2521 + j);
    for (std::uint16_t id : {5277, 2547, 2548, 2549, 2550, 2551, 2552, 2555, 2553, 2561, 2562, 2563, 2564, 2567,
                             2565, 2556}) {
        b.text("", id);
    }
    rch::DialogTemplate d = b.build();
    // The list was added first, so it is control 0. It was added without an id and receives the
    // one the view searches for here; adding a control before it would put the id on the wrong
    // control.
    d.controls[0].id = hub::kSquadListId;
    return d;
}

// Country 0 with "Aue" (0) and "Bonn" (1), one league whose only match day (Aue at home to Bonn)
// falls on `match_day`; the strip pitch as line-up rules with position texts "P<k>" (ids
// 100 + k) and empty-place texts "E<k>" (200 + k).
std::shared_ptr<BaseData> hub_view_base(std::uint64_t match_day = 999) {
    // The default match day 999 is 989 days after the usual day 10, far beyond the nine weeks the
    // panel looks ahead, so a test sees no next match unless it asks for one.
    auto base = testkit::two_club_base(match_day);
    base->rules.lineup = testkit::strip_pitch();
    for (std::uint32_t k = 0; k < 21; ++k) {
        // Mind the crossing: the "second" word list names the position of a player or occupied
        // place ("P2"), the "first" one that of an empty place ("E6"). Both lists are indexed by
        // zone kind, 0 to 20.
        base->rules.lineup.second_place_kind_words.push_back(100 + k);
        base->rules.lineup.first_place_kind_words.push_back(200 + k);
    }
    // Nationality numbers index this list directly, so 1 is "Deutschland" and 0 an empty name.
    base->data_files.nation_names = {"", "Deutschland"};
    return base;
}

std::map<std::uint16_t, std::string> hub_view_texts() {
    // The count line takes 4686 for nobody, 4687 for one and 4688 with the number for more. 3664
    // and 3665 mark a club as playing at home or away, and 3609 is the status text of an absence
    // counted in days.
    std::map<std::uint16_t, std::string> texts{{4686, "keiner"}, {4687, "einer"},  {4688, "%d Spieler"},
                                               {3664, "%s (H)"}, {3665, "%s (A)"}, {3609, "fehlt %d"},
                                               {1028, "X"}};
    // Has to cover the same 21 kinds as the loop in hub_view_base; a word id without a text here
    // could not be told apart by its "P" or "E" name.
    for (std::uint16_t k = 0; k < 21; ++k) {
        texts[static_cast<std::uint16_t>(100 + k)] = "P" + std::to_string(k);
        texts[static_cast<std::uint16_t>(200 + k)] = "E" + std::to_string(k);
    }
    return texts;
}

// A squad player of position class `position` (strength 5, shirt 10 + his index).
SquadEntry hub_view_player(std::string name, std::uint8_t position, std::uint8_t shirt) {
    SquadEntry e;
    e.name = std::move(name);
    // Rows show this name as an initial, which is why the tests expect "Spieler0, K.".
    e.other_name = "Karl";
    e.strength = 5;
    e.position_class = position;
    e.shirt_number = shirt;
    e.birth_date = Date{1970, 1, 1};
    return e;
}

// The club overview of Bonn with `players` players of class 2, none of them placed.
ClubOverview hub_view_overview(std::size_t players) {
    // The three vectors run in parallel, one entry per player at his squad index. A test that adds
    // a player by hand has to extend all of them.
    ClubOverview o;
    for (std::size_t i = 0; i < players; ++i) {
        o.squad.push_back(hub_view_player("Spieler" + std::to_string(i), 2, static_cast<std::uint8_t>(10 + i)));
        o.squad_values.push_back(lineup::kDefaultValues);
        PlayerContractView c;
        // The earlier base strength starts equal to the present one (10), so the trend cell is
        // blank. A test gets "-" by raising this value and "+" by lowering it.
        c.value_813 = static_cast<std::uint32_t>(lineup::base_strength(lineup::kDefaultValues));
        // Two years left keeps the contract from making anyone unavailable; at 0 or less the row
        // would turn red.
        c.contract_years_left = 2;
        o.squad_contracts.push_back(c);
    }
    return o;
}

GameState hub_view_game_state(std::uint64_t day = 10) {
    GameState g;
    g.day = day;
    g.season_year = 1998;
    HumanManager h;
    h.has_club = 1;
    // Country 0 and club 1 are Bonn in hub_view_base, and the same pair is the key under which an
    // overview has to be stored for the human.
    h.country = 0;
    h.club = 1;
    g.humans.push_back(h);
    return g;
}

// One built hub view: the dialog, the game and the view, with readers of its controls.
struct HubViewRun {
    // The dialog must be declared before the view: members are initialised in declaration order,
    // and the view is made from the finished dialog.
    rch::DialogTemplate dialog;
    Game game;
    View view;

    // The default base is created afresh for each run, so a change a test makes to its own base
    // cannot reach another run.
    explicit HubViewRun(std::uint16_t number, std::shared_ptr<BaseData> base = hub_view_base())
        : dialog(hub_view_dialog(number)),
          game({}, {}, std::move(base), hub_view_texts(), {}),
          view(View::make(dialog, number)) {}

    // `keep` asks for the light rebuild, which leaves the tips of places and substitutes alone.
    // Without a world, player records cannot be consulted and mode 1 shows the mark 10.0.
    void build(const ClubOverview& overview, const GameState& state, bool keep = false,
               const hub::HubViewState& choice = {}, const World* world = nullptr) {
        hub::build_view(view, dialog, game, state, overview, world, keep, choice);
    }
    // The id must belong to a control of hub_view_dialog, since the optional index is dereferenced
    // without a check.
    std::size_t at(std::uint16_t id) const { return *screen::control_index(dialog, id); }
    const widget::List& list() const { return *view.states[at(hub::kSquadListId)].as<widget::List>(); }
    // For planting scroll position and selection before a build; results are read through list().
    widget::List& list_mut() { return *view.states[at(hub::kSquadListId)].as<widget::List>(); }
    std::string text(std::uint16_t id) const { return view.control_text(at(id)); }
    // Fits the substitutes in either dialog, but the places in dialog 147 alone; in 429 those are
    // images and marker() reads them.
    const std::optional<TipContent>& tip(std::uint16_t id) const { return view.states[at(id)].as<widget::Tip>()->content; }
    // For dialog 429 after a build, which fills in the content this dereferences. `place` runs
    // from 0 to 10.
    const widget::ImageLabel& marker(std::size_t place) const {
        return *view.states[at(static_cast<std::uint16_t>(2510 + place))].as<widget::Image>()->content;
    }
    // The cells of row r.
    std::vector<std::string> cells(std::size_t r) const {
        std::vector<std::string> out;
        const std::string& item = list().items.at(r);
        std::size_t from = 0;
        // Splits at tabs and keeps empty cells: "a\t" gives "a" and "", so a row with an empty
        // status still has its full number of cells. At the last cell `tab` is npos and substr
        // clips the oversized length to the end of the item.
        for (;;) {
            const std::size_t tab = item.find('\t', from);
            out.push_back(item.substr(from, tab - from));
            if (tab == std::string::npos) return out;
            from = tab + 1;
        }
    }
};

TEST(HubViewSquadList, ScrollKeptWithinTheNewRows) {
    // 100 pixels at the default row height show 7 rows; 30 rows leave room to scroll to 23.
    HubViewRun run(147);
    // Row 40 does not exist among 30 rows, so the build has to pull it back to 30 - 7 = 23. The
    // selection planted next to it must be dropped.
    run.list_mut().first_row = 40;
    run.list_mut().selected = 3;
    run.build(hub_view_overview(30), hub_view_game_state());
    EXPECT_EQ(run.list().items.size(), 30u);
    EXPECT_EQ(run.list().first_row, 23u);
    EXPECT_FALSE(run.list().selected);

    // Row 5 lies within 0 to 23 and survives the rebuild.
    run.list_mut().first_row = 5;
    run.build(hub_view_overview(30), hub_view_game_state());
    EXPECT_EQ(run.list().first_row, 5u);
    // Four rows fit into the seven visible ones, so the limit is 0 and not the negative 4 - 7.
    run.build(hub_view_overview(4), hub_view_game_state());
    EXPECT_EQ(run.list().first_row, 0u);
}

TEST(HubViewSquadList, ModeZeroRowsFromTheContractView) {
    // One player per case; the contract view's dates give the status cell, colour and picture.
    struct Case {
        const char* name;
        void (*set)(PlayerContractView&);
        std::string status;
        Rgb colour;
        std::optional<std::uint16_t> picture;  // at x 403
    };
    // The status cell counts the 460 and 442 spans in weeks, rounded up: 7 days give "1", 8 and 14
    // give "2". A 442 span of 6 days shows its picture but leaves text and colour as for a fit
    // player. byte_521 appears as its plain number, and the 452 span in days.
    const std::vector<Case> cases = {
        {"fit", [](PlayerContractView&) {}, "", Rgb{69, 147, 11}, std::nullopt},
        {"out 8 days", [](PlayerContractView& c) { c.days_until_460 = 8; }, "2", Rgb{255, 0, 0}, 2311},
        {"out 7 days", [](PlayerContractView& c) { c.days_until_460 = 7; }, "1", Rgb{255, 0, 0}, 2311},
        {"away 6 days", [](PlayerContractView& c) { c.days_until_442 = 6; }, "", Rgb{69, 147, 11}, 1275},
        {"away 14 days", [](PlayerContractView& c) { c.days_until_442 = 14; }, "2", Rgb{255, 0, 0}, 1281},
        {"blocked", [](PlayerContractView& c) { c.byte_521 = 3; }, "3", Rgb{255, 0, 0}, 1279},
        {"other absence", [](PlayerContractView& c) { c.days_until_452 = 4; c.bits_587 = 7; }, "fehlt 4",
         Rgb{255, 0, 0}, 2313},
        {"set aside", [](PlayerContractView& c) { c.bit_593_4 = true; }, "", Rgb{69, 147, 11}, 1285},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClubOverview o = hub_view_overview(1);
        c.set(o.squad_contracts[0]);
        HubViewRun run(147);
        run.build(o, hub_view_game_state());
        const std::vector<std::string> cells = run.cells(0);
        // Fatal on purpose: the checks below index up to cell 10 and would read past the vector if
        // a cell were missing.
        ASSERT_EQ(cells.size(), 11u);
        EXPECT_EQ(cells[0], "Spieler0, K.");
        EXPECT_EQ(cells[1], "P2");
        EXPECT_EQ(cells[2], " ");
        EXPECT_EQ(cells[3], "5");
        EXPECT_EQ(cells[4], "10");  // base strength of the default row
        EXPECT_EQ(cells[5], " ");   // the previous base strength is the same
        EXPECT_EQ(cells[6], "100");
        EXPECT_EQ(cells[8], "10");
        EXPECT_EQ(cells[9], "28");  // born 1 January 1970, the season's day 10 lies in 1998
        EXPECT_EQ(cells[10], c.status);
        EXPECT_EQ(run.list().row_colours[0], c.colour);
        std::optional<std::uint16_t> picture;
        // A row may carry pictures at other x positions, so the status picture is found by its x
        // of 403; with none there the optional stays empty, as the cases without a picture expect.
        for (const auto& [x, id] : run.list().row_pictures[0]) {
            if (x == 403) picture = id;
        }
        EXPECT_EQ(picture, c.picture);
        EXPECT_EQ(run.list().row_values, (std::vector<std::uint64_t>{0}));
    }
}

TEST(HubViewSquadList, APlayerWhoseContractHasRunOutIsUnavailableInBothOffices) {
    // A starter: black while his contract runs, red with the contract picture once it has run
    // out (no years left, or its last year already past).
    struct Case {
        std::int32_t years;
        Rgb colour;
        std::optional<std::uint16_t> picture;
    };
    for (const std::uint16_t dialog : {147, 429}) {
        for (const Case& c : {Case{1, Rgb{0, 0, 0}, std::nullopt}, Case{0, Rgb{255, 0, 0}, 1282},
                              Case{-1, Rgb{255, 0, 0}, 1282}}) {
            SCOPED_TRACE(fmt::format("dialog {}, {} years left", dialog, c.years));
            ClubOverview o = hub_view_overview(1);
            // Placing him makes black his normal colour. An unplaced player would be green
            // instead.
            o.lineup.places[0] = 0;
            o.squad_contracts[0].contract_years_left = c.years;
            HubViewRun run(dialog);
            run.build(o, hub_view_game_state());
            ASSERT_EQ(run.list().items.size(), 1u);
            EXPECT_EQ(run.list().row_colours[0], c.colour);
            EXPECT_EQ(run.cells(0).at(10), "");  // no status text for a contract
            std::optional<std::uint16_t> picture;
            for (const auto& [x, id] : run.list().row_pictures[0]) {
                if (x == 403) picture = id;
            }
            EXPECT_EQ(picture, c.picture);
        }
    }
    // An absence of another kind names its own picture, also without a contract.
    ClubOverview o = hub_view_overview(1);
    o.squad_contracts[0].contract_years_left = 0;
    // With no contract years left, 1282 would be due, but the 452 absence takes precedence.
    // bits_587 chooses its picture: 2 gives 1283 here, while 7 gave 2313 in the rows test.
    o.squad_contracts[0].days_until_452 = 4;
    o.squad_contracts[0].bits_587 = 2;
    HubViewRun run(147);
    run.build(o, hub_view_game_state());
    EXPECT_EQ(run.list().row_pictures[0].back(), (std::pair<float, std::uint16_t>{403, 1283}));
}

TEST(HubViewSquadList, RowColoursTrendAndOtherPositions) {
    ClubOverview o = hub_view_overview(3);
    // The low byte holds the second position and the next byte the third: 3 | 4 << 8 is 0x0403 and
    // shows as "P3/P4". A zero byte means no such position, so the plain 6 of the next player
    // shows as "P6".
    o.squad[0].word_510 = 3 | 4 << 8;  // second and third position
    o.squad[1].word_510 = 6;           // second only
    // One starter, one substitute and one player left out give the three row colours checked
    // below: black, blue and green.
    o.lineup.places[0] = 0;
    o.lineup.substitutes[0] = 1;
    o.squad_contracts[0].value_813 = 12;  // was stronger
    o.squad_contracts[1].value_813 = 8;   // was weaker
    HubViewRun run(147);
    run.build(o, hub_view_game_state());
    ASSERT_EQ(run.list().items.size(), 3u);
    // The rows keep squad order for the default choice; the values name the squad index.
    EXPECT_EQ(run.list().row_values, (std::vector<std::uint64_t>{0, 1, 2}));
    EXPECT_EQ(run.cells(0)[2], "P3/P4");
    EXPECT_EQ(run.cells(1)[2], "P6");
    EXPECT_EQ(run.cells(0)[5], "-");
    EXPECT_EQ(run.cells(1)[5], "+");
    EXPECT_EQ(run.list().row_colours[0], (Rgb{0, 0, 0}));
    EXPECT_EQ(run.list().row_colours[1], (Rgb{10, 10, 250}));
    EXPECT_EQ(run.list().row_colours[2], (Rgb{69, 147, 11}));
    EXPECT_EQ(run.list().tab_stops.size(), 11u);
    EXPECT_EQ(run.list().column_formats[5], (ColumnFormat{0, 7.0f}));
}

TEST(HubViewSquadList, SortColumnAndModeOne) {
    ClubOverview o = hub_view_overview(3);
    // The numbers run against squad order, so ascending order 10, 20, 30 must turn the indices
    // round to 2, 1, 0.
    o.squad[0].shirt_number = 30;
    o.squad[1].shirt_number = 20;
    o.squad[2].shirt_number = 10;
    HubViewRun run(147);
    hub::HubViewState choice;
    choice.selected = 8;  // shirt numbers, ascending
    run.build(o, hub_view_game_state(), false, choice);
    EXPECT_EQ(run.list().row_values, (std::vector<std::uint64_t>{2, 1, 0}));

    // Mode 1: nine cells, only the category picture; no world record gives mark 10.0, category 1.
    o.squad_contracts[0].nationality = 1;
    o.squad_contracts[0].value_563 = 42;
    choice = {};
    choice.page = 1;
    choice.selected = 8;  // by category: all the same, so squad order stays
    // This is a light rebuild on the same run: the list still has to be refilled, going from 11
    // columns to 9, although place and substitute tips would be kept.
    run.build(o, hub_view_game_state(), true, choice);
    ASSERT_EQ(run.list().items.size(), 3u);
    EXPECT_EQ(run.cells(0), (std::vector<std::string>{"Spieler0, K.", "P2", "Deutschland", "10.0", "50", "50", "42",
                                                      "0", ""}));
    EXPECT_EQ(run.list().row_pictures[0], (std::vector<std::pair<float, std::uint16_t>>{{358, 1808}}));
    EXPECT_EQ(run.list().tab_stops.size(), 9u);
}

TEST(HubViewSquadList, ModeOneGradeAverageIsTheSignedTotalOverTheMatches) {
    struct Case {
        std::uint16_t total;  // the word at 448 as stored
        std::uint8_t matches;
        const char* shown;
    };
    // 0xFFF6 read as a signed word is -10. Divided by 3 it is -3.33 and shows "-3.3"; 9 over 4 is
    // 2.25 and shows "2.2", so the second decimal is cut off, not rounded up. With zero matches
    // there is no division and the mark is 10.0.
    const std::vector<Case> cases = {
        {0xFFF6, 1, "-10.0"},  // a negative total, not 65526.0
        {0xFFF6, 3, "-3.3"},   // truncated toward zero
        {9, 4, "2.2"},
        {0xFFF6, 0, "10.0"},   // no counted match yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        World world;
        // One zeroed block of eight records, 820 bytes apiece. Record 5, written below, must stay
        // under that count.
        world.players = PlayerBlocks({BlockBytes(std::vector<std::uint8_t>(820 * 8))}, 8);
        testkit::put_u16(world.players[5], 448, c.total);
        testkit::put_u8(world.players[5], 603, c.matches);
        ClubOverview o = hub_view_overview(1);
        // Ties the squad player to world record 5; the grade is read from there, not from the
        // contract view.
        o.squad_contracts[0].person_link = 5;
        hub::HubViewState choice;
        choice.page = 1;
        HubViewRun run(147);
        run.build(o, hub_view_game_state(), false, choice, &world);
        ASSERT_EQ(run.list().items.size(), 1u);
        EXPECT_EQ(run.cells(0).at(3), c.shown);
    }
}

// Both nation keys of the value columns are the nation's name, as the row shows it: either
// option of the nation column orders by that name.
TEST(HubViewSquadList, ModeOneNationColumnSortsByTheNationName) {
    auto base = hub_view_base();
    // The names are deliberately not alphabetical by number. The players are from Deutschland,
    // Chile and Albanien, so ordering by name gives 2, 1, 0, while ordering by nation number 1, 3,
    // 2 would give 0, 2, 1.
    base->data_files.nation_names = {"", "Deutschland", "Albanien", "Chile"};
    ClubOverview o = hub_view_overview(3);
    o.squad_contracts[0].nationality = 1;
    o.squad_contracts[1].nationality = 3;
    o.squad_contracts[2].nationality = 2;
    for (const std::uint8_t option : {0, 1}) {
        SCOPED_TRACE(int{option});
        HubViewRun run(147, base);
        hub::HubViewState choice;
        choice.page = 1;
        choice.selected = 2;
        choice.variant = option;
        run.build(o, hub_view_game_state(), false, choice);
        EXPECT_EQ(run.list().row_values, (std::vector<std::uint64_t>{2, 1, 0}));
        EXPECT_EQ(run.cells(0).at(2), "Albanien");
    }
}

TEST(HubViewSquadList, TipsOnlyInDialog147) {
    HubViewRun office(147);
    office.build(hub_view_overview(2), hub_view_game_state());
    ASSERT_EQ(office.list().row_tips.size(), 2u);
    for (std::size_t r = 0; r < 2; ++r) {
        ASSERT_TRUE(office.list().row_tips[r]);
        // The expected name is built from the row's squad index, so the check holds whatever order
        // the rows are in.
        EXPECT_EQ(office.list().row_tips[r]->title, fmt::format("Spieler{}, K.", office.list().row_values[r]));
        EXPECT_EQ(office.list().row_tips[r]->text, "P2");
    }

    HubViewRun pitch(429);
    pitch.build(hub_view_overview(2), hub_view_game_state());
    // The tip vector keeps one entry per row in dialog 429 too; the entries are merely empty.
    ASSERT_EQ(pitch.list().row_tips.size(), 2u);
    EXPECT_FALSE(pitch.list().row_tips[0]);
    EXPECT_FALSE(pitch.list().row_tips[1]);
}

TEST(HubViewPitch, MarkersOfDialog429) {
    ClubOverview o = hub_view_overview(4);
    o.squad[0].position_class = 4;             // own class at the strip of kind 4
    o.squad[1].word_510 = 4;                   // second position fits
    o.squad[2].position_class = 1;             // a goalkeeper in the field
    // Places 0 and 1 differ by one in both coordinates, yet their markers share x 515 and lie one
    // pixel apart in y, at 35 and 36.
    o.lineup.coordinates[0] = PitchPoint{140, 5};
    o.lineup.coordinates[1] = PitchPoint{141, 6};
    o.lineup.coordinates[2] = PitchPoint{125, 7};
    // Place 3 has a spot but no player: its marker still gets the zone's graphic, with a blank
    // label.
    o.lineup.coordinates[3] = testkit::kPitchKeeperSpot;
    o.lineup.places[0] = 0;
    o.lineup.places[1] = 1;
    o.lineup.places[2] = 2;
    o.lineup.places[4] = 99;  // past the squad: empty
    HubViewRun run(429);
    run.build(o, hub_view_game_state());

    EXPECT_EQ(run.marker(0).position, (std::pair<float, float>{515, 35}));
    EXPECT_EQ(run.marker(1).position, (std::pair<float, float>{515, 36}));
    EXPECT_EQ(run.marker(0).label, "10");
    // White means the player's own class fits the zone, blue that his second position does, red
    // that neither does. An empty place is white as well.
    EXPECT_EQ(run.marker(0).colour, (Rgb{255, 255, 255}));
    EXPECT_EQ(run.marker(1).colour, (Rgb{30, 110, 255}));
    EXPECT_EQ(run.marker(2).colour, (Rgb{255, 0, 0}));
    EXPECT_EQ(run.marker(0).graphic, 2772);  // zone kind 4
    EXPECT_EQ(run.marker(3).graphic, 2773);  // the keeper's zone
    EXPECT_EQ(run.marker(3).label, " ");
    EXPECT_EQ(run.marker(4).label, " ");
    EXPECT_EQ(run.marker(4).colour, (Rgb{255, 255, 255}));
    // Places 0, 1 and 2 count. The index 99 in place 4 names nobody in a squad of four, so it does
    // not.
    EXPECT_EQ(run.text(5277), "3 Spieler");
}

TEST(HubViewPitch, OccupiedPlacesCountLine) {
    struct Case {
        std::size_t occupied;
        std::string text;
    };
    for (const Case& c : {Case{0, "keiner"}, Case{1, "einer"}, Case{7, "7 Spieler"}}) {
        SCOPED_TRACE(c.occupied);
        ClubOverview o = hub_view_overview(11);
        // Each place receives a different player, so the expected number is simply how many places
        // were filled.
        for (std::size_t k = 0; k < c.occupied; ++k) o.lineup.places[k] = k;
        HubViewRun run(429);
        run.build(o, hub_view_game_state());
        EXPECT_EQ(run.text(5277), c.text);
    }
}

TEST(HubViewPanel, StrengthsAndAverage) {
    // Nobody placed: the four strengths and their total are shown, the average stays empty.
    HubViewRun empty(147);
    empty.build(hub_view_overview(3), hub_view_game_state());
    // Stops before the average, which must be empty and not "0.0" when there is nobody to average
    // over.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(empty.text(kOwnStrengthIds[i]), "0.0");
    EXPECT_EQ(empty.text(2553), "");

    ClubOverview o = hub_view_overview(3);
    o.lineup.places[0] = 0;
    o.lineup.places[1] = 1;
    o.lineup.coordinates[0] = testkit::strip_point(2);
    o.lineup.coordinates[1] = testkit::strip_point(2, 6);
    // The other placed player has base strength 10, so the average is (10 + 11) / 2 = 10.5.
    // Keeping the half in 11.5 would give 10.75 instead.
    o.squad_values[1].skill = 13;  // base strength 11.5 -> 11
    const TeamStrength expected = lineup::team_strength(testkit::strip_pitch(), o.lineup, o.squad, o.squad_values);
    HubViewRun run(147);
    run.build(o, hub_view_game_state());
    // Strengths are held in tenths, hence the division: 25 shows as "2.5".
    EXPECT_EQ(run.text(2550), fmt::format("{:.1f}", expected.defence / 10.0));
    EXPECT_EQ(run.text(2555), fmt::format("{:.1f}", (expected.keeper + expected.defence + expected.midfield +
                                                      expected.attack) / 10.0));
    EXPECT_EQ(run.text(2553), "10.5");
    EXPECT_EQ(hub::collect_strengths(o), "10.5");

    // A frozen strength counts in dialog 429 only.
    o.cached_strength = TeamStrength{15, 25, 35, 45};
    HubViewRun pitch(429);
    pitch.build(o, hub_view_game_state());
    EXPECT_EQ(pitch.text(2549), "1.5");
    EXPECT_EQ(pitch.text(2555), "12.0");
    HubViewRun office(147);
    office.build(o, hub_view_game_state());
    EXPECT_EQ(office.text(2550), fmt::format("{:.1f}", expected.defence / 10.0));
}

TEST(HubViewPanel, NextMatchWithinNineWeeks) {
    struct Case {
        std::uint64_t match_day;
        std::string own;
        std::string other;
        bool opponent_strengths;
    };
    const std::vector<Case> cases = {
        {10 + 62, "Bonn (A)", "Aue (H)", true},
        {10 + 63, "Bonn", "", false},  // exactly 63 days ahead counts as none
        {5, "Bonn", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.match_day);
        HubViewRun run(147, hub_view_base(c.match_day));
        // Planted so that an empty result proves the build cleared the control; these texts start
        // out empty anyway.
        for (std::uint16_t id : kOpponentStrengthIds) run.view.set_text(run.dialog, id, "old");
        run.build(hub_view_overview(2), hub_view_game_state(10));
        EXPECT_EQ(run.text(2547), c.own);
        EXPECT_EQ(run.text(2548), c.other);
        // Aue comes from the base data without players: zero strengths and no average.
        EXPECT_EQ(run.text(2561), c.opponent_strengths ? "0.0" : "");
        EXPECT_EQ(run.text(2567), c.opponent_strengths ? "0.0" : "");
        EXPECT_EQ(run.text(2565), "");
    }
}

TEST(HubViewPanel, NoClubLeavesThePanel) {
    GameState state = hub_view_game_state();
    // Country and club stay filled in, so has_club alone decides here. The panel keeps its earlier
    // text, but the squad list is still built.
    state.humans[0].has_club = 0;
    HubViewRun run(147);
    run.view.set_text(run.dialog, 2547, "old");
    run.build(hub_view_overview(2), state);
    EXPECT_EQ(run.text(2547), "old");
    EXPECT_EQ(run.list().items.size(), 2u);
}

TEST(HubViewPlaces, TipsOfDialog147AndTheLightRebuild) {
    ClubOverview o = hub_view_overview(3);
    // Place 0 has a player and a spot, place 1 a spot alone. Substitute slot 2 belongs to control
    // 2521 + 2 = 2523.
    o.lineup.places[0] = 0;
    o.lineup.coordinates[0] = testkit::strip_point(2);
    o.lineup.coordinates[1] = testkit::strip_point(6);
    o.lineup.substitutes[2] = 2;
    HubViewRun run(147);
    run.build(o, hub_view_game_state());

    ASSERT_TRUE(run.tip(2510));
    EXPECT_EQ(run.tip(2510)->title, "Spieler0, K.");
    EXPECT_EQ(run.tip(2510)->text, "P2");
    EXPECT_EQ(run.tip(2510)->rating, lineup::suitability(testkit::strip_pitch(), o.squad[0], 2));
    EXPECT_TRUE(run.tip(2510)->card);
    EXPECT_EQ(run.tip(2510)->placement, (std::pair<float, float>{79, 27}));
    ASSERT_TRUE(run.tip(2511));
    EXPECT_EQ(run.tip(2511)->title, "E6");  // an empty place names its position
    EXPECT_EQ(run.tip(2511)->text, "");
    ASSERT_TRUE(run.tip(2523));
    EXPECT_EQ(run.tip(2523)->title, "Spieler2, K.");
    EXPECT_FALSE(run.tip(2523)->placement);
    ASSERT_TRUE(run.tip(2521));
    // An unused substitute slot has a tip object with default content, rather than no tip at all.
    EXPECT_EQ(*run.tip(2521), TipContent{});

    // The light rebuild (only the list settings changed) keeps the places' and substitutes' tips.
    TipContent kept;
    kept.title = "kept";
    kept.text = "a";
    kept.placement = std::pair<float, float>{1, 2};
    run.view.set_tip_at(run.at(2510), kept);
    TipContent bench;
    bench.title = "bench";
    run.view.set_tip_at(run.at(2523), bench);
    hub::HubViewState choice;
    choice.page = 1;
    run.build(o, hub_view_game_state(), true, choice);
    EXPECT_EQ(run.tip(2510)->title, "kept");
    EXPECT_EQ(run.tip(2510)->placement, (std::pair<float, float>{1, 2}));
    EXPECT_EQ(run.tip(2523)->title, "bench");
    // A full rebuild renews them.
    run.build(o, hub_view_game_state(), false, choice);
    EXPECT_EQ(run.tip(2510)->title, "Spieler0, K.");
    EXPECT_EQ(run.tip(2523)->title, "Spieler2, K.");
}

TEST(HubViewPlaces, RebuildNeedsTheCurrentHumansOverview) {
    rch::DialogTemplate d = hub_view_dialog(147);
    Game game({}, {}, hub_view_base(), hub_view_texts(), {});
    SharedState state;
    // The context refers to the state rather than copying it: the game and overview added further
    // down are visible to the later calls.
    ScreenContext context{game, d, state};
    View view = View::make(d, 147);
    EXPECT_FALSE(hub::rebuild_view(context, view, {}, false));  // no game
    state.game = hub_view_game_state();
    EXPECT_FALSE(hub::refresh(context, view, {}));  // no overview
    // The key must match the country and club of the current human in the game state; with the
    // overview under this key, refresh succeeds.
    state.game->club_overviews[ClubKey{0, 1}] = hub_view_overview(5);
    EXPECT_TRUE(hub::refresh(context, view, {}));
    EXPECT_EQ(view.states[*screen::control_index(d, hub::kSquadListId)].as<widget::List>()->items.size(), 5u);
}

TEST(HubViewSquadList, CategoryFromTheEffectiveAbilities) {
    struct Case {
        std::size_t slot;
        std::array<std::int32_t, 7> e;
        std::uint8_t category;
    };
    // s = e1 + e2 + e3 - 200; t = s + e4 + e5 + e6 + e7 - 300.
    const std::vector<Case> cases = {
        {17001, {0, 0, 0, 0, 0, 0, 0}, 1},          // past the rated slots
        {5, {80, 90, 99, 0, 0, 0, 0}, 3},           // s = 69
        {5, {90, 90, 90, 100, 100, 100, 99}, 2},    // s = 70, t = 169
        {5, {90, 90, 90, 100, 100, 100, 100}, 1},   // t = 170
        {17000, {90, 90, 90, 100, 100, 100, 130}, 1},  // t = 200
        {5, {90, 90, 90, 100, 100, 100, 131}, 0},   // t = 201
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.e[6]);
        EXPECT_EQ(hub::player_category(c.slot, c.e), c.category);
    }
}

}  // namespace hub_view_test
}  // namespace qz
