// The player search dialogs over the market rig: the club browser (306), the search form (154),
// the result list (155) and the search order (156).
#include <gtest/gtest.h>

#include "market_rig.hpp"
#include "qz_core/players/search_order.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/market/search.hpp"

namespace qz {
namespace market_search_test {

namespace se = screens::search;
using market_rig::market_message;
using market_rig::market_opens;
using market_rig::MarketRig;
using testkit::put_i16;
using testkit::put_text;
using testkit::put_u16;
using testkit::put_u8;

// Rig for all the search tests. The constructor fills the rule tables before a screen opens, with
// distinct bit numbers so a test can tell which option list a combo was filled from. The search
// form draws on lists 0 and 1 (traits, abilities), the search order on lists 2 and 3 for its first
// kind and on lists 4 and 5 for its second.
struct SearchRig : MarketRig {
    SearchRig() {
        SearchTables& t = base->rules.search;
        t.texts = {2345, 2346, 2347, 2348, 2349, 2392, 2393, 2611};
        t.default_list = {0, 2};
        // Six option lists: (text id, bit number); 100 is no restriction, 0x8000 a goalkeeper's bit.
        t.pair_lists[0] = {{2271, 100}, {2272, 3}, {2273, 5}};
        t.pair_lists[1] = {{2271, 100}, {2272, 4}, {2273, 0x8000 | 2}};
        t.pair_lists[2] = {{2271, 100}, {2274, 6}};
        t.pair_lists[3] = {{2271, 100}, {2275, 7}, {2276, 0x8000 | 1}};
        t.pair_lists[4] = {{2277, 100}, {2274, 9}};
        t.pair_lists[5] = {{2277, 100}, {2275, 0x8000 | 3}};
    }
    // Dereferences the selection, so the combo must have a selected row; a test that expects none
    // has to look at `selected` itself.
    std::size_t combo_selected(std::uint16_t id) const { return *view->states[at(id)].as<widget::Combo>()->selected; }
    const std::vector<std::string>& combo_items(std::uint16_t id) const {
        return view->states[at(id)].as<widget::Combo>()->items;
    }
    // Null when the control isn't a static or shows no picture. The pointer leads into the view's
    // own state, so read it again after each event instead of keeping it.
    const Picture* picture(std::uint16_t id) const {
        const auto* s = view->states[at(id)].as<widget::Static>();
        return s != nullptr && s->picture ? &*s->picture : nullptr;
    }
};

// Returns 0 both for a missing picture and for one whose source isn't a numbered graphic, so an
// expected number fails cleanly in either case.
std::uint16_t shown_picture(const Picture* p) {
    const auto* g = p != nullptr ? std::get_if<source::Graphic>(&p->source) : nullptr;
    return g != nullptr ? g->number : 0;
}

// Only A to Z are folded, and everything else compares by its character number: z (122) comes
// before Ä (196), and Ä and ä stay different. Names equal after folding are less in neither
// direction, which a stable sort needs to keep them in their incoming order.
TEST(SearchNames, NameLowerLessFoldsOnlyAsciiCapitals) {
    EXPECT_TRUE(name_lower_less("aachen", "Bonn"));
    EXPECT_FALSE(name_lower_less("BONN", "bonn"));
    EXPECT_FALSE(name_lower_less("bonn", "BONN"));
    EXPECT_TRUE(name_lower_less("Bon", "bonn"));             // a prefix first
    EXPECT_TRUE(name_lower_less("\xC3\x84pfel", "\xC3\xA4pfel"));  // Ä (196) before ä (228)
    EXPECT_TRUE(name_lower_less("\xC3\x84rzte", "\xC5\xA0ibenik"));  // Ä (196) before Š (352)
    EXPECT_TRUE(name_lower_less("zeta", "\xC3\x84rzte"));
}

TEST(SearchBrowse, CountriesClubsWithoutTheOwnClubInNameOrder) {
    SearchRig rig;
    const std::pair<int, std::string_view> names[] = {{0, "dorf"}, {2, "Celle"}, {3, "celle"}};  // equal keys keep their order
    for (const auto& [club, name] : names) {
        // The new name overwrites the start of the rig's name, and the zero byte written behind it
        // ends the text there, so no tail of a longer name can show.
        put_text(squad_rig::kRigLand.team(rig.b, club), 0, name);
        put_u8(squad_rig::kRigLand.team(rig.b, club), name.size(), 0);
    }
    put_u8(rig.b.countries, 5, 1);                               // country 5 is marked
    se::ClubBrowseScreen screen;
    rig.open(screen, 306);
    // The country without a name comes second, so this combo, unlike the club list, isn't in name
    // order.
    EXPECT_EQ(rig.combo_items(se::kCountryCombo), (std::vector<std::string>{"Cora", ""}));
    EXPECT_EQ(rig.combo_selected(se::kCountryCombo), 0u);
    const auto& clubs = rig.list_of(se::kClubList);
    EXPECT_EQ(clubs.items, (std::vector<std::string>{"Celle", "celle", "dorf"}));
    // A row value packs the country above the club number: 3 << 16 | 2 is 196610, club 2 of
    // country 3. The club can thus be found from its row whatever the sorting did. Clubs 2 and 3
    // fold to the same name and keep their numeric order.
    EXPECT_EQ(clubs.row_values, (std::vector<std::uint64_t>{3u << 16 | 2, 3u << 16 | 3, 3u << 16 | 0}));
    EXPECT_FALSE(clubs.selected.has_value());
    EXPECT_FALSE(rig.text(se::kBrowseMoney).empty());
    EXPECT_EQ(rig.text(4065), "");
}

// Checks the sorting, the cells and the caption from one squad. Rows go by position first (player
// 32 with position 2 leads), then by falling strength (33 with 13 before 31 with 12).
TEST(SearchBrowse, TheSquadOfAClubItsOrderCellsAndCaption) {
    SearchRig rig;
    // Club 2 (level 1) with four players and one the search leaves out.
    rig.other(31, 2, 6, 12);
    rig.other(32, 2, 2, 12);
    rig.other(33, 2, 6, 13);
    rig.other(34, 2, 6, 12);
    rig.other(35, 2, 3, 9);
    // This value at 318 keeps player 35 out of the rows, yet his strength of 9 still counts in the
    // caption's average.
    put_u16(rig.b.players[35], 318, 0x100);
    put_u8(rig.b.players[34], 593, 200);  // strength shown as "?"
    // The amount is stored in units of 10,000, so 15 is shown as "150.000".
    put_u16(rig.b.players[31], 310, 15);
    // The year at 316 decides cell 5: next year's number is shown as a year, while the current
    // year, given to player 33, shows "-".
    put_u16(rig.b.players[32], 316, static_cast<std::uint16_t>(market_rig::kRigYear + 1));
    put_u16(rig.b.players[33], 316, market_rig::kRigYear);
    Team& club = squad_rig::kRigLand.team(rig.b, 2);
    // The squad is a count at 242 followed by 16-bit player ids from 466 on. Both have to agree:
    // five ids are written for a count of 5.
    put_u16(club, 242, 5);
    for (std::uint16_t k = 0; k < 5; ++k) put_u16(club, 466 + 2 * k, static_cast<std::uint16_t>(31 + k));
    put_text(rig.b.countries, 2102 + 32, "Zweite Liga");  // slot text 1 of the main country
    se::ClubBrowseScreen screen;
    rig.open(screen, 306);
    // The clubs: Aachen, Celle, Dorsten.
    EXPECT_EQ(rig.send(screen, ev::Row{rig.at(se::kClubList), 1}), Transition{transition::Stay{}});
    const auto& squad = rig.list_of(se::kClubSquad);
    ASSERT_EQ(squad.row_values, (std::vector<std::uint64_t>{32, 33, 31, 34}));
    EXPECT_EQ(rig.row(se::kClubSquad, 0), (std::vector<std::string>{"Lang, B.", "LV", "12", "26", "", "1999", "-"}));
    EXPECT_EQ(rig.row(se::kClubSquad, 1)[5], "-");
    EXPECT_EQ(rig.row(se::kClubSquad, 2)[6], "150.000");
    EXPECT_EQ(rig.row(se::kClubSquad, 3)[2], "?");
    // (12 + 12 + 13 + 12 + 9) / 5 = 11.6 over the whole squad.
    EXPECT_EQ(rig.text(se::kSquadCaption), "Celle: 11.6, Zweite Liga");
}

// 13 + 12 + 12 + 12 is 49, and 49 / 4 is exactly 12.25, a true tie in binary. Formatting that
// rounds ties to even would give 12.2, so the expected 12.3 pins the rounding. The two days sit on
// either side of the change from the year to "endet".
TEST(SearchBrowse, QuarterAveragesRoundAwayFromZeroAndTheLastSeasonFromDay217) {
    for (const std::uint16_t day : {216, 217}) {
        SearchRig rig;
        // Player 31 gets the highest strength so that he sorts into row 0, the row whose year cell
        // is checked below.
        for (std::uint16_t k = 0; k < 4; ++k) rig.other(static_cast<std::uint16_t>(31 + k), 2, 6, k == 0 ? 13 : 12);
        put_u16(rig.b.players[31], 316, static_cast<std::uint16_t>(market_rig::kRigYear + 1));
        Team& club = squad_rig::kRigLand.team(rig.b, 2);
        put_u16(club, 242, 4);
        for (std::uint16_t k = 0; k < 4; ++k) put_u16(club, 466 + 2 * k, static_cast<std::uint16_t>(31 + k));
        se::ClubBrowseScreen screen;
        rig.open(screen, 306, args::Plain{}, day);
        rig.send(screen, ev::Row{rig.at(se::kClubList), 1});
        EXPECT_EQ(rig.text(se::kSquadCaption).substr(0, 11), "Celle: 12.3");  // 12.25
        EXPECT_EQ(rig.row(se::kClubSquad, 0)[5], day == 216 ? "1999" : "endet");
    }
}

// A plain click on a squad row starts the approach, while a right click fills a popup whose two
// choices act on the clicked player. Watching him changes the world at once and stays in the
// dialog; the other choice opens dialog 399 for him.
TEST(SearchBrowse, APlayerRowApproachesTheRightClickPopsUpInfoAndWatch) {
    SearchRig rig;
    rig.other(31, 2);
    Team& club = squad_rig::kRigLand.team(rig.b, 2);
    put_u16(club, 242, 1);
    put_u16(club, 466, 31);
    se::ClubBrowseScreen screen;
    rig.open(screen, 306);
    rig.send(screen, ev::Row{rig.at(se::kClubList), 1});
    // The entry names player 31 and his club 2. The 1 that starts the second group differs from
    // the result list, which passes 0 there for the same player.
    EXPECT_EQ(rig.send(screen, ev::Row{rig.at(se::kClubSquad), 0}),
              market_opens(412, args::PlannerEntry{{0, 0, 31, 2}, {1, 0, 13, 0}}));
    const std::size_t popup = rig.at(se::kPopupId);
    rig.send(screen, ev::SecondaryClick{element::Row{rig.at(se::kClubSquad), 0}});
    EXPECT_EQ(rig.view->states[popup].as<widget::PopupList>()->items, (std::vector<std::string>{"Info", "Beobachten"}));
    EXPECT_EQ(rig.send(screen, ev::Item{popup, 1}), Transition{transition::Stay{}});
    EXPECT_EQ(transfers::watch_list_entries(*rig.state.world, 0), (std::vector<std::uint16_t>{31}));
    // The popup is raised again before its other choice, so the test doesn't depend on it
    // outliving the first one.
    rig.send(screen, ev::SecondaryClick{element::Row{rig.at(se::kClubSquad), 0}});
    EXPECT_EQ(rig.send(screen, ev::Item{popup, 0}), market_opens(399, args::Number{31}));
    EXPECT_EQ(rig.send(screen, ev::Click{rig.at(1)}), Transition{transition::Close{answer::Done{}}});
}

// Each row is a pair of country and scope. A row for a whole country has scope 0, a league level
// of the main country has 100 plus the level, and the general choices have country 0 with a scope
// of their own.
TEST(SearchRegions, TheRowsOfTheRegionCombos) {
    SearchRig rig;
    put_i16(rig.b.globals, 38, 2);
    // The numbers 7 and 9 written here and at 46 come back as the country rows {7, 0} and {9, 0}.
    put_i16(rig.b.globals, 44, 7);
    put_i16(rig.b.globals, 46, 9);
    // The level counts are 16-bit values indexed by country, so country 3 sits at 1420 + 6. A
    // count of 2 yields the rows {3, 100} and {3, 101}.
    put_i16(rig.b.countries, 1420 + 2 * 3, 2);  // two league levels of the main country
    // The options are read from a context without opening a screen, so the state has to be built
    // here, after the last byte is written.
    rig.build();
    const auto rows = se::region_options(rig.context(154));
    const std::vector<std::pair<std::uint8_t, std::uint8_t>> pairs = {{0, 0}, {0, 2}, {3, 100}, {3, 101}, {0, 6},
                                                                      {7, 0}, {9, 0}, {0, 7}};
    ASSERT_EQ(rows.size(), pairs.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(std::make_pair(rows[i].country, rows[i].scope), pairs[i]) << i;
    }
    EXPECT_EQ(rows[0].text, "Alle");
    EXPECT_EQ(rows[1].text, "Liga 2");
    EXPECT_EQ(rows[4].text, "Einer");  // region text 6
    EXPECT_EQ(rows[7].text, "Keiner");
}

// Holds the form as a member, so every event of a test reaches the same object and the criteria it
// gathers can be read in between.
struct FormRig : SearchRig {
    se::PlayerSearchScreen screen;
    void open_form() { open(screen, 154); }
    Transition form(const UiEvent& e) { return send(screen, e); }
};

// The form starts at level 2. Six steps up would reach 8 but stop at 4, and nine steps down stop
// at 0. The picture number falls as the level rises: 2541 less the level, so 2539, 2537 and 2541.
TEST(SearchForm, TheSpinStaysWithinItsLevelsAndThePictureFollows) {
    FormRig rig;
    rig.open_form();
    EXPECT_EQ(rig.screen.level(), 2);
    EXPECT_EQ(shown_picture(rig.picture(se::kLevelPicture)), 2539);
    const std::size_t spin = rig.at(se::kLevelSpin);
    for (int k = 0; k < 6; ++k) rig.form(ev::SpinStep{spin, 1});
    EXPECT_EQ(rig.screen.level(), 4);
    EXPECT_EQ(rig.screen.criteria().class_limit, 4);
    EXPECT_EQ(shown_picture(rig.picture(se::kLevelPicture)), 2537);
    for (int k = 0; k < 9; ++k) rig.form(ev::SpinStep{spin, 0});
    EXPECT_EQ(rig.screen.level(), 0);
    EXPECT_EQ(shown_picture(rig.picture(se::kLevelPicture)), 2541);
    EXPECT_EQ(rig.view->states[spin].as<widget::Spin>()->value, 0);
}

// Drives each kind of control once and reads the criteria afterwards. Option items and check boxes
// toggle, so sending one twice must leave no trace; combo rows replace the earlier choice.
TEST(SearchForm, ControlsFillTheCriteria) {
    FormRig rig;
    rig.open_form();
    EXPECT_EQ(rig.combo_items(se::kNationalityCombo).size(), 7u);
    EXPECT_EQ(rig.combo_selected(se::kRegionCombo), 0u);
    // At open the trait combo has no selected row at all, unlike the region combo, which starts on
    // row 0.
    EXPECT_FALSE(rig.view->states[rig.at(se::kTraitCombo)].as<widget::Combo>()->selected.has_value());

    for (const std::uint16_t id : {2603, 2610, 6175, 2612, 2617, 2619, 6172}) rig.form(ev::Item{rig.at(id), 0});
    rig.form(ev::Item{rig.at(2610), 0});  // unchecked again
    rig.form(ev::CheckToggle{rig.at(6041)});
    rig.form(ev::CheckToggle{rig.at(6287)});
    rig.form(ev::CheckToggle{rig.at(6288)});
    rig.form(ev::CheckToggle{rig.at(6288)});
    rig.form(ev::Row{rig.at(se::kNationalityCombo), 3});
    rig.form(ev::Row{rig.at(se::kRegionCombo), 1});
    rig.form(ev::Row{rig.at(se::kTraitCombo), 2});
    rig.form(ev::Row{rig.at(se::kAbilityCombo), 2});
    const dremlor::SearchCriteria& c = rig.screen.criteria();
    // 2603 sets bit 1 and 6175 sets bit 13, which makes 8194. Bit 8 was set by 2610 in the loop
    // and cleared by the second click.
    EXPECT_EQ(c.strength_mask, (1u << 1) | (1u << 13));
    EXPECT_EQ(c.age_groups, 1u << 1);
    EXPECT_EQ(c.position_mask, (1u << 1) | (1u << 2));
    EXPECT_EQ(c.goal_groups, 1u << 6);
    EXPECT_EQ(c.contract_ending, 1);
    EXPECT_EQ(c.extra_flags, 128);
    EXPECT_EQ(c.nationality_mode, 3);
    // Row 1 of the region combo is stored as its pair, here country 0 with scope 2, and not as a
    // row number.
    EXPECT_EQ(std::make_pair(c.country, c.scope), (std::pair<std::uint8_t, std::uint8_t>{0, 2}));
    // Row 2 of option list 0 carries bit number 5, so the mask is 1 << 5, or 32.
    EXPECT_EQ(c.traits, 1u << 5);
    EXPECT_EQ(c.field_abilities, 0u);
    // Row 2 of list 1 is 0x8000 | 2: the high bit sends it to the goalkeepers' mask and the rest
    // gives bit 2. Row 1, chosen next, is a plain 4, which sets the field players' mask and must
    // clear the other one, as only one ability is searched at a time.
    EXPECT_EQ(c.keeper_abilities, 1u << 2);
    rig.form(ev::Row{rig.at(se::kAbilityCombo), 1});
    EXPECT_EQ(rig.screen.criteria().field_abilities, 1u << 4);
    EXPECT_EQ(rig.screen.criteria().keeper_abilities, 0u);
    // The row with number 100 leaves an empty mask here, whereas the search order stores the 100
    // itself.
    rig.form(ev::Row{rig.at(se::kAbilityCombo), 0});  // no restriction
    EXPECT_EQ(rig.screen.criteria().field_abilities, 0u);
}

// Both players have the same name and match "L*", so it is the strength option that leaves only
// player 31.
TEST(SearchForm, TheSearchKeepsItsHitsAndOpensTheResults) {
    FormRig rig;
    rig.other(31, 2, 6, 8);
    rig.other(32, 2, 6, 5);
    Team& club = squad_rig::kRigLand.team(rig.b, 2);
    put_u16(club, 242, 2);
    put_u16(club, 466, 31);
    put_u16(club, 468, 32);
    rig.open_form();
    rig.form(ev::Item{rig.at(2610), 0});  // strength 8
    // The text is put straight into the control without an event; the form reads it when the
    // search button is clicked.
    rig.view->states[rig.at(se::kSearchName)].as<widget::Edit>()->text = "L*";
    EXPECT_EQ(rig.form(ev::Click{rig.at(se::kSearchButton)}), market_opens(155, args::Plain{}));
    EXPECT_EQ(rig.screen.criteria().name_pattern, "L*");
    EXPECT_EQ(rig.screen.criteria().own_nationality, market_rig::kRigCountry);
    ASSERT_EQ(rig.state.search_results.size(), 1u);
    // A hit holds the player, his club and a packed word with the country in its low byte: 3 | 1
    // << 8 is 259.
    EXPECT_EQ(rig.state.search_results[0], (std::array<std::uint16_t, 3>{31, 2, 3 | (1 << 8)}));
    EXPECT_EQ(rig.form(ev::Click{rig.at(2)}), Transition{transition::Close{answer::Cancel{}}});
}

// Feeds the list with prepared hits instead of running a search. The hits live in the state, so
// they are written after the build and the screen is then shown with reopen.
TEST(SearchResults, RowsColoursAndTheApproach) {
    SearchRig rig;
    rig.other(31, 2, 6, 8);
    rig.other(32, 3, 1, 5);
    put_u8(rig.b.players[32], 300, 1);
    // Like the 200 in the squad test, 0x40 has bit 6 set, and in both cases the strength shows as
    // "?".
    put_u8(rig.b.players[32], 593, 0x40);
    put_u16(rig.b.players[31], 510, 7);
    rig.build();
    rig.state.search_results = {{31, 2, 3}, {999, 0, 0}, {32, 3, 3}};
    rig.state.search_results[1][0] = 17100;  // no view: left out
    se::SearchResultsScreen screen;
    rig.reopen(screen, 155);
    const auto& list = rig.list_of(se::kResultList);
    ASSERT_EQ(list.row_values, (std::vector<std::uint64_t>{31, 32}));
    EXPECT_EQ(rig.row(se::kResultList, 0),
              (std::vector<std::string>{"Lang, B.", "DM", "LM", "8", "0", "26", "", "Celle", "2", "30.6.2000"}));
    EXPECT_EQ(rig.row(se::kResultList, 1)[3], "?");
    EXPECT_EQ(rig.row(se::kResultList, 1)[8], "3");
    EXPECT_EQ(list.row_colours, (std::vector<std::optional<Rgb>>{Rgb{1, 0, 0}, Rgb{1, 255, 0}}));
    EXPECT_EQ(rig.send(screen, ev::Row{rig.at(se::kResultList), 0}),
              market_opens(412, args::PlannerEntry{{0, 0, 31, 2}, {0, 0, 13, 0}}));
    // Row 1 is the third hit, since the second one has no row. The player must therefore come from
    // the row value and not from the row's index into the hits.
    EXPECT_EQ(rig.send(screen, ev::Row{rig.at(se::kResultList), 1}), market_message(3077));
}

// Gives access to two copies of an order: the working one that the dialog edits, and the stored
// one in manager 0 of the world. The readers take byte offsets within the order and read
// little-endian values.
struct OrderRig : SearchRig {
    se::SearchOrderScreen screen;
    void open_order() { open(screen, 156); }
    Transition order_event(const UiEvent& e) { return send(screen, e); }
    // Needs an opened dialog with a manager; without one the order is empty and must not be
    // dereferenced.
    const dremlor::SearchOrder& working() const { return *screen.order(); }
    std::uint16_t u16(std::size_t at) const { return le::u16(working().data() + at); }
    std::uint32_t u32(std::size_t at) const { return le::u32(working().data() + at); }
    dremlor::SearchOrder stored() const { return dremlor::search_order(state.world->managers[0]); }
};

TEST(SearchOrder, TheCostOfADuration) {
    // Up to 50 days the cost equals the days and then climbs faster. Negative durations cost
    // nothing, and anything beyond 365 days costs as much as 365.
    const std::pair<std::int64_t, std::int64_t> cases[] = {{-5, 0}, {0, 0}, {1, 1}, {50, 50}, {75, 100},
                                                           {155, 500}, {365, 25'000}, {400, 25'000}};
    for (const auto& [days, units] : cases) EXPECT_EQ(se::order_cost_units(days), units) << days;

    OrderRig rig;
    rig.open_order();
    const std::size_t days = rig.at(se::kOrderDays);
    EXPECT_EQ(rig.text(se::kOrderCost), "gratis");
    // One unit is 10,000: 50 units read "500.000", the 100 units of 75 days "1,00 Mio" and the
    // 25,000 units of 365 days "250,00 Mio". The last case returns to 0 to show that the free text
    // comes back.
    const std::pair<std::int32_t, std::string> shown[] = {{50, "500.000"}, {75, "1,00 Mio"}, {365, "250,00 Mio"}, {0, "gratis"}};
    for (const auto& [value, text] : shown) {
        rig.order_event(ev::SetValue{days, value});
        EXPECT_EQ(rig.text(se::kOrderCost), text) << value;
    }
    rig.order_event(ev::SetValue{days, 400});  // the control holds at most 365 days
    EXPECT_EQ(rig.text(se::kOrderCost), "250,00 Mio");
}

TEST(SearchOrder, DefaultsAtOpenAndTheFieldsTheControlsWrite) {
    OrderRig rig;
    // The order lies at 6604 within the manager, so the second number is the offset the working
    // copy is read with below. Non-zero values go in first, so that a field which is reset can be
    // told from one that was empty anyway.
    put_u8(rig.b.managers[0], 6604 + 60, 9);
    put_u8(rig.b.managers[0], 6604 + 4, 'X');
    put_u16(rig.b.managers[0], 6604 + 640, 77);  // a field the dialog keeps
    rig.open_order();
    EXPECT_EQ(rig.working()[4], 0);
    EXPECT_EQ(rig.u16(32), 2);
    EXPECT_EQ(rig.u16(34), 1);
    EXPECT_EQ(rig.u16(36), 2);
    // 100 is the number of the row without a restriction. It is stored as it stands, in place of a
    // bit mask, in both ability fields and in the traits.
    EXPECT_EQ(rig.u32(44), 100u);
    EXPECT_EQ(rig.u32(48), 100u);
    EXPECT_EQ(rig.u32(52), 100u);
    EXPECT_EQ(rig.u16(70), 2);
    EXPECT_EQ(rig.u16(640), 77);
    EXPECT_EQ(rig.combo_items(se::kOrderTraits), (std::vector<std::string>{"egal", "N4"}));
    EXPECT_EQ(rig.combo_items(se::kOrderAbilities), (std::vector<std::string>{"egal", "N5", "N6"}));

    rig.order_event(ev::Item{rig.at(se::kOrderPositions), 2});
    // The position is stored as a single bit, 1 << item: item 2 gives 4, and the default of 1 is
    // item 0.
    EXPECT_EQ(rig.u16(34), 4);
    rig.order_event(ev::Row{rig.at(se::kOrderNationality), 5});
    EXPECT_EQ(rig.u16(40), 5);
    rig.order_event(ev::Row{rig.at(se::kOrderRegion), 1});
    EXPECT_EQ(std::make_pair(rig.working()[38], rig.working()[39]), (std::pair<std::uint8_t, std::uint8_t>{0, 2}));
    rig.order_event(ev::Row{rig.at(se::kOrderTraits), 1});
    // Row 1 of list 2 has bit number 6, so the 100 is replaced by the mask 64.
    EXPECT_EQ(rig.u32(52), 1u << 6);
    rig.order_event(ev::Row{rig.at(se::kOrderAbilities), 2});
    // Row 2 of list 3 is 0x8000 | 1, which goes to the goalkeepers' field at 48 as 1 << 1. The
    // field at 44 stays at 100; row 0 then puts both back to 100.
    EXPECT_EQ(rig.u32(48), 1u << 1);
    EXPECT_EQ(rig.u32(44), 100u);
    rig.order_event(ev::Row{rig.at(se::kOrderAbilities), 0});
    EXPECT_EQ(rig.u32(44), 100u);
    EXPECT_EQ(rig.u32(48), 100u);
    rig.order_event(ev::CheckToggle{rig.at(se::kOrderClearCheck)});
    EXPECT_EQ(rig.working()[60], 0);
    rig.order_event(ev::SpinStep{rig.at(se::kLevelSpin), 1});
    EXPECT_EQ(rig.u16(70), 3);

    // The first kind keeps option set 1; the second refills the combos from the other lists.
    rig.order_event(ev::Item{rig.at(se::kOrderKind), 1});
    EXPECT_EQ(rig.u16(36), 4);
    EXPECT_EQ(rig.combo_items(se::kOrderTraits), (std::vector<std::string>{"N7", "N4"}));
    EXPECT_EQ(rig.combo_items(se::kOrderAbilities), (std::vector<std::string>{"N7", "N5"}));
    rig.order_event(ev::Row{rig.at(se::kOrderTraits), 1});
    // The same row now means bit 9, because the combo was refilled from list 4. A row number has a
    // meaning only together with the current kind.
    EXPECT_EQ(rig.u32(52), 1u << 9);
    rig.order_event(ev::Item{rig.at(se::kOrderKind), 0});
    EXPECT_EQ(rig.u16(36), 2);
    EXPECT_EQ(rig.combo_items(se::kOrderTraits), (std::vector<std::string>{"egal", "N4"}));
}

// Makes the same edits twice, once ended by Cancel and once by Ok, and compares the manager's
// stored order, not the working copy.
TEST(SearchOrder, TheOrderReachesTheManagerOnlyOnOk) {
    OrderRig rig;
    rig.open_order();
    const dremlor::SearchOrder before = rig.stored();
    rig.view->states[rig.at(se::kOrderName)].as<widget::Edit>()->text = "M\xC3\xBCller und noch viel mehr";
    rig.order_event(ev::Item{rig.at(se::kOrderPositions), 1});
    EXPECT_EQ(rig.order_event(ev::Click{rig.at(se::kOrderCancel)}), Transition{transition::Close{answer::Cancel{}}});
    EXPECT_EQ(rig.stored(), before);

    rig.reopen(rig.screen, 156);
    // Opening starts from the defaults again, so the name and the position have to be entered a
    // second time.
    rig.view->states[rig.at(se::kOrderName)].as<widget::Edit>()->text = "M\xC3\xBCller und noch viel mehr";
    rig.order_event(ev::Item{rig.at(se::kOrderPositions), 1});
    EXPECT_EQ(rig.order_event(ev::Click{rig.at(se::kOrderOk)}), Transition{transition::Close{answer::Done{}}});
    const dremlor::SearchOrder after = rig.stored();
    EXPECT_EQ(le::u16(after.data()), 1);
    EXPECT_EQ(le::u16(after.data() + 34), 2);
    EXPECT_EQ(le::u16(after.data() + 42), market_rig::kRigCountry);
    const std::string name(reinterpret_cast<const char*>(after.data() + 4), 19);
    // The name is stored with one byte per character, so ü becomes 0xFC, and is cut to 19
    // characters at offsets 4 to 22. Cutting the two-byte form before converting would lose one
    // letter more. Offset 23 holds the closing zero.
    EXPECT_EQ(name, std::string("M\xFCller und noch vie"));
    EXPECT_EQ(after[23], 0);
}

// With no manager taking part there is no working order, so events are ignored and even the cost
// stays empty instead of "gratis". Ok still closes as done, but manager 0's bytes must stay as
// they were.
TEST(SearchOrder, WithoutAManagerNothingIsFilledAndOkWritesNothing) {
    OrderRig rig;
    put_i16(rig.b.globals, 20, 0);  // no manager slot takes part
    rig.open_order();
    EXPECT_FALSE(rig.screen.order().has_value());
    EXPECT_TRUE(rig.combo_items(se::kOrderRegion).empty());
    const dremlor::SearchOrder before = rig.stored();
    EXPECT_EQ(rig.order_event(ev::Item{rig.at(se::kOrderPositions), 1}), Transition{transition::Stay{}});
    EXPECT_EQ(rig.order_event(ev::SetValue{rig.at(se::kOrderDays), 50}), Transition{transition::Stay{}});
    EXPECT_EQ(rig.text(se::kOrderCost), "");
    EXPECT_EQ(rig.order_event(ev::Click{rig.at(se::kOrderOk)}), Transition{transition::Close{answer::Done{}}});
    EXPECT_EQ(rig.stored(), before);
}

}  // namespace market_search_test
}  // namespace qz
