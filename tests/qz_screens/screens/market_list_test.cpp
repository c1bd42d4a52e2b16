// The transfer market list (dialog 287) over the market rig: its rows and count, the filters, the
// pop-up, a click on an own player's row, and which settings reach the manager's record.
#include <gtest/gtest.h>

#include "market_rig.hpp"
#include "qz_screens/screens/market/transfer_list.hpp"

namespace qz {
namespace market_list_test {

namespace mk = screens::market;
using market_rig::market_message;
using market_rig::market_opens;
using market_rig::MarketRig;
using testkit::ListingSpec;
using testkit::put_i16;
using testkit::put_u16;
using testkit::put_u8;

// The season's turning point for contracts lies at day 217, so this day 98 is on the early side.
// Tests about a last contract year pass 216 or 217 to open_list instead.
constexpr std::uint16_t kListDay = market_rig::kRigDay;

// The market rig with the list screen on top. A test first fills the builder, the listings, the
// offers and the watched players, because open_list builds the world from them and later additions
// do not reach it. After that, events go through send_list, and the results are read from the
// view, the screen's state and the manager's record.
struct ListRig : MarketRig {
    mk::TransferListScreen screen;

    void open_list(std::uint16_t day = kListDay) { open(screen, 287, args::Plain{}, day); }
    Transition send_list(const UiEvent& e) { return send(screen, e); }
    // Refers into the open view, which another open replaces. The tests call it afresh after each
    // event instead of keeping the reference.
    const widget::List& rows() const { return list_of(mk::kListingList); }
    std::vector<std::string> cells(std::size_t r) const { return row(mk::kListingList, r); }
    // The built record, there only once open_list has run. Values the screen should find at
    // opening go into rig.b.managers[0] before that.
    Manager& manager() { return state.world->managers[0]; }
};

// The count text covers every listing while the rows are only those at or above the minimum
// strength. With strengths 13, 7 and 13 and a minimum of 13, two rows remain but the text still
// says 3.
TEST(MarketListCount, CountsTheWholeListWhateverTheFiltersShow) {
    struct Case {
        std::vector<std::uint8_t> strengths;
        std::uint16_t min_strength;
        std::size_t rows;
        std::string count;
    };
    // Zero and one listing have texts of their own; from two on, the number goes into the
    // control's format. In the last case 12 and 11 both miss the minimum of 13, so an empty table
    // stands beside a count of 2.
    const Case cases[] = {
        {{}, 1, 0, "Niemand"},
        {{7}, 1, 1, "Einer"},
        {{13, 7, 13}, 13, 2, "3 Spieler gelistet"},
        {{12, 11}, 13, 0, "2 Spieler gelistet"},
    };
    for (const Case& c : cases) {
        ListRig rig;
        for (std::size_t i = 0; i < c.strengths.size(); ++i) {
            const auto id = static_cast<std::uint16_t>(31 + i);
            rig.other(id, 2, 6, c.strengths[i]);
            rig.list(ListingSpec{.player = id, .day = 90, .club = 2});
        }
        // The screen takes its starting minimum strength from this field, so it has to be written
        // before open_list.
        put_u16(rig.b.managers[0], 8002, c.min_strength);
        rig.open_list();
        EXPECT_EQ(rig.rows().items.size(), c.rows) << c.count;
        // Cell 4 is the strength. Under the minimum of 13 the 7 is filtered out and both rows show
        // 13; the other case with a row has a single 7.
        for (std::size_t r = 0; r < c.rows; ++r) EXPECT_EQ(rig.cells(r)[4], std::to_string(c.min_strength == 13 ? 13 : 7));
        EXPECT_EQ(rig.text(mk::kListingCount), c.count);
    }
}

TEST(MarketListRows, TheTenCellsOfAListing) {
    ListRig rig;
    rig.other(31, 2, 6, 8);
    // One word holds both: the low half 7 becomes text 107 "LM" and the high half 8 becomes text
    // 108 "RM", joined by a slash.
    put_u16(rig.b.players[31], 510, 7 | (8 << 8));  // two side positions
    put_u8(rig.b.players[31], 517, 2);               // nation "Bria"
    rig.list(ListingSpec{.player = 31, .day = 80, .state = 2, .club = 2}, 1'500'000);
    // Without an offer for the player the last cell would read "keiner", as the price test shows.
    rig.offers.push_back(testkit::OfferSpec{.player = 31, .day = 100, .bids = {{3, 0, 10}}});
    rig.open_list();
    ASSERT_EQ(rig.rows().items.size(), 1u);
    // Listed on day 80, today 98: (98 + 6 - 80) / 7 = 3 whole weeks.
    EXPECT_EQ(rig.cells(0), (std::vector<std::string>{"Lang, B.", "3", "DM", "LM/RM", "8", "26", "Bria", "Celle",
                                                      "Preis 1,50 Mio", "Tag2"}));
    // The row value is the player's id, not the index of his listing. The age 26 in the cells is
    // season 1998 less the rig's birth year 1972.
    EXPECT_EQ(rig.rows().row_values, (std::vector<std::uint64_t>{31}));
    EXPECT_FALSE(rig.rows().selected.has_value());
}

TEST(MarketListRows, WeeksOnTheListAndTheNewMode) {
    ListRig rig;
    // Listed 6 days ago, 7 days ago and 20 days ago.
    const std::pair<std::uint16_t, std::int16_t> listed[] = {{31, kListDay - 6}, {32, kListDay - 7}, {33, kListDay - 20}};
    for (const auto& [id, day] : listed) {
        // Ids, positions 1 to 3 and the order of listing rise together, so the rows come out as
        // 31, 32, 33 under each of these orders.
        rig.other(id, 2, static_cast<std::uint8_t>(id - 30));
        rig.list(ListingSpec{.player = id, .day = day, .club = 2});
    }
    rig.open_list();
    ASSERT_EQ(rig.rows().items.size(), 3u);
    // The week formula alone would give (98 + 6 - 92) / 7 = 1 here, but the six-day-old listing
    // shows "neu" instead. Seven days give 13 / 7 = 1 and twenty days 26 / 7 = 3, both as numbers.
    EXPECT_EQ(rig.cells(0)[1], "neu");
    EXPECT_EQ(rig.cells(1)[1], "1");
    EXPECT_EQ(rig.cells(2)[1], "3");

    // The new mode keeps exactly the listing that showed "neu"; the one listed seven days ago
    // already drops out.
    EXPECT_EQ(rig.send_list(ev::Item{rig.at(mk::kModeOptions), mk::kNewListings}), Transition{transition::Stay{}});
    EXPECT_EQ(rig.rows().row_values, (std::vector<std::uint64_t>{31}));
    EXPECT_EQ(rig.manager().market_setting_c(), mk::kNewListings);  // stored at once
}

// State 2 shows the price and state 3 the price with a plus. In state 1 the flag decides: 2 is
// loan only, 1 shows the contract with its last year. An ending contract wins over both, as the
// last case shows: it has state 2 and a price but reads "endet".
TEST(MarketListRows, PriceCellByStateFlagAndContract) {
    struct Case {
        std::uint8_t state;
        std::uint8_t flag;
        std::uint16_t last_year;
        std::uint16_t day;
        std::string price;
    };
    const std::uint16_t y = market_rig::kRigYear;
    const Case cases[] = {
        {2, 1, static_cast<std::uint16_t>(y + 2), kListDay, "Preis 1,50 Mio"},
        {3, 1, static_cast<std::uint16_t>(y + 2), kListDay, "Preis 1,50 Mio+"},
        {1, 2, static_cast<std::uint16_t>(y + 2), kListDay, "nur Leihe"},
        {1, 1, static_cast<std::uint16_t>(y + 2), kListDay, "Vertrag (2000)"},
        {1, 1, static_cast<std::uint16_t>(y + 1), 216, "Vertrag (1999)"},  // the last season, before day 217
        {1, 1, static_cast<std::uint16_t>(y + 1), 217, "endet"},
        {2, 1, y, kListDay, "endet"},  // no year left
    };
    for (const Case& c : cases) {
        ListRig rig;
        rig.other(31);
        // Must follow other(), which sets the contract to 2000 and would overwrite the year of the
        // case.
        put_u16(rig.b.players[31], 316, c.last_year);
        rig.list(ListingSpec{.player = 31, .day = 90, .state = c.state, .flag = c.flag, .club = 2}, 1'500'000);
        rig.open_list(c.day);
        ASSERT_EQ(rig.rows().items.size(), 1u);
        EXPECT_EQ(rig.cells(0)[8], c.price) << int(c.state) << " " << c.day;
        EXPECT_EQ(rig.cells(0)[9], "keiner");
    }
}

TEST(MarketListRows, OwnPlayersRedWatchedGreen) {
    ListRig rig;
    rig.add(21);  // of the own club
    rig.other(31);
    rig.other(32);
    rig.list(ListingSpec{.player = 21, .day = 90, .club = market_rig::kOwnClub});
    rig.list(ListingSpec{.player = 31, .day = 90, .club = 2});
    rig.list(ListingSpec{.player = 32, .day = 90, .club = 2});
    // Only player 32 is watched. The entry reaches watch list 0, the human's own, when open_list
    // builds the world.
    rig.watched.push_back(transfers::WatchEntry{.player = 32});
    rig.open_list();
    ASSERT_EQ(rig.rows().row_values, (std::vector<std::uint64_t>{21, 31, 32}));
    // One colour per row in row order; nullopt leaves the row in the default colour.
    EXPECT_EQ(rig.rows().row_colours,
              (std::vector<std::optional<Rgb>>{mk::kOwnRow, std::nullopt, mk::kWatchedRow}));
}

TEST(MarketListRegion, EachCodeLetsItsListingsPass) {
    ListRig rig;
    // Level 0 (club 0), level 1 (club 2), level 2 (club 3), a further country 7, a country that is
    // not simulated (9).
    put_i16(rig.b.globals, 38, 1);
    put_i16(rig.b.globals, 44, 7);
    const std::pair<std::uint16_t, std::pair<std::uint8_t, std::int16_t>> players[] = {
        {31, {3, 0}}, {32, {3, 2}}, {33, {3, 3}}, {34, {7, 0}}, {35, {9, 4}}};
    for (const auto& [id, club] : players) {
        // The player record says club 2 of country 3 for all five. Country and club differ only in
        // the listings, and the expected table follows the listings: player 34 passes code 5 for
        // country 7 although his record names country 3.
        rig.other(id, 2, static_cast<std::uint8_t>(id - 30));
        rig.list(ListingSpec{.player = id, .day = 90, .country = club.first, .club = club.second});
    }
    // region_passes needs only the world, so no dialog is opened here.
    rig.build();
    const World& world = *rig.state.world;
    const auto listings = transfers::transfer_list(world);
    // The index is the region code. Code 1 lets club 0 of both simulated countries pass, hence 31
    // and 34; 2 and 3 are the next two levels, 4 and 5 the two countries. Codes 6 to 8 match
    // nothing here, 9 takes the country that is not simulated, and 10 passes everything as 0 does.
    const std::vector<std::vector<std::uint16_t>> passing = {
        {31, 32, 33, 34, 35}, {31, 34}, {32}, {33}, {31, 32, 33}, {34}, {}, {}, {}, {35}, {31, 32, 33, 34, 35}};
    for (std::uint16_t code = 0; code < passing.size(); ++code) {
        std::vector<std::uint16_t> got;
        for (const auto& l : listings) {
            if (mk::region_passes(world, code, l)) got.push_back(static_cast<std::uint16_t>(l.player));
        }
        EXPECT_EQ(got, passing[code]) << "code " << code;
    }
}

TEST(MarketListRegion, ComboItemsAndAChoiceReachTheManager) {
    ListRig rig;
    put_i16(rig.b.globals, 38, 1);
    put_i16(rig.b.globals, 44, 1);
    put_u16(rig.b.countries, 598, 3);  // the simulated countries in order: 3, then 1
    put_u16(rig.b.countries, 600, 1);
    // The stored region code the combo has to start on; code 4 is the first simulated country, so
    // both listings pass at opening.
    put_u16(rig.b.managers[0], 8046, 4);
    rig.other(31, 0);
    rig.other(32, 2);
    rig.list(ListingSpec{.player = 31, .day = 90, .club = 0});
    rig.list(ListingSpec{.player = 32, .day = 90, .club = 2});
    rig.open_list();
    const auto& combo = *rig.view->states[rig.at(mk::kRegionCombo)].as<widget::Combo>();
    EXPECT_EQ(combo.items, (std::vector<std::string>{"Alle", "Liga 1", "Liga 2", "Liga 3", "Cora", "Alba", "Ausland"}));
    // Combo rows and region codes are different numbers. The seventh row, index 6, is "Ausland"
    // with code 9, so a chosen row has to be translated through this table before it is stored.
    EXPECT_EQ(rig.screen.state().region_values, (std::vector<std::uint16_t>{0, 1, 2, 3, 4, 5, 9}));
    EXPECT_EQ(combo.selected, std::optional<std::size_t>(4));
    EXPECT_EQ(rig.rows().items.size(), 2u);

    // Row 1 is "Liga 1", code 1. Player 31's listing in club 0 at level 0 stays, and player 32's
    // in club 2 at level 1 goes. The manager's record takes the code without waiting for the OK
    // button.
    EXPECT_EQ(rig.send_list(ev::Row{rig.at(mk::kRegionCombo), 1}), Transition{transition::Stay{}});
    EXPECT_EQ(rig.rows().row_values, (std::vector<std::uint64_t>{31}));
    EXPECT_EQ(rig.manager().market_setting_b(), 1);
}

TEST(MarketListSettings, TheMinimumStrengthReachesTheRecordsOnlyOnOk) {
    ListRig rig;
    rig.other(31, 2, 6, 5);
    rig.other(32, 2, 6, 9);
    rig.list(ListingSpec{.player = 31, .day = 90, .club = 2});
    rig.list(ListingSpec{.player = 32, .day = 90, .club = 2});
    put_u16(rig.b.managers[0], 8002, 0);  // clamped to 1
    rig.open_list();
    EXPECT_EQ(rig.text(mk::kStrengthText), "1");
    EXPECT_EQ(rig.rows().items.size(), 2u);
    // Five steps from the clamped 1 reach 6, which shuts out strength 5 and keeps strength 9.
    for (int k = 0; k < 5; ++k) rig.send_list(ev::SpinStep{rig.at(mk::kStrengthSpin), 1});
    EXPECT_EQ(rig.text(mk::kStrengthText), "6");
    EXPECT_EQ(rig.rows().row_values, (std::vector<std::uint64_t>{32}));
    // Still the raw 0 from the builder. Neither the clamping at opening nor the spin steps are
    // written back while the dialog is open.
    EXPECT_EQ(rig.manager().market_setting_a(), 0);
    EXPECT_EQ(rig.state.world->globals.market_setting(), 0);

    // Control 1 is the OK button. It closes the dialog and writes the 6 into both the manager's
    // record and the globals.
    EXPECT_EQ(rig.send_list(ev::Click{rig.at(1)}), Transition{transition::Close{answer::Done{}}});
    EXPECT_EQ(rig.manager().market_setting_a(), 6);
    EXPECT_EQ(rig.state.world->globals.market_setting(), 6);
}

TEST(MarketListPopup, ARightClickThenAnyOtherEventOnlyClosesThePopup) {
    ListRig rig;
    rig.other(31);
    rig.other(32);
    rig.list(ListingSpec{.player = 31, .day = 90, .club = 2});
    rig.list(ListingSpec{.player = 32, .day = 90, .club = 2});
    rig.open_list();
    const std::size_t popup = rig.at(mk::kPopupId);
    // Row 1 is player 32. The same event is sent again before each pop-up choice, because a click
    // on an item or elsewhere closes the pop-up.
    const UiEvent right = ev::SecondaryClick{element::Row{rig.at(mk::kListingList), 1}};

    EXPECT_EQ(rig.send_list(right), Transition{transition::Stay{}});
    EXPECT_FALSE(rig.view->states[popup].hidden);
    EXPECT_EQ(rig.view->states[popup].as<widget::PopupList>()->items, (std::vector<std::string>{"Info", "Beobachten"}));
    // A click on a row only closes the pop-up: no approach.
    EXPECT_EQ(rig.send_list(ev::Row{rig.at(mk::kListingList), 0}), Transition{transition::Stay{}});
    EXPECT_TRUE(rig.view->states[popup].hidden);
    // With the pop-up closed, the same click would have approached player 31; the flag shows that
    // no dialog was requested whose return would rebuild the rows.
    EXPECT_FALSE(rig.screen.state().rebuild_after_return);

    // Info: the player information on the row's player, stepping through the list last row first.
    rig.send_list(right);
    EXPECT_EQ(rig.send_list(ev::Item{popup, 0}), market_opens(399, args::Number{32}));
    EXPECT_EQ(rig.state.player_numbers, (std::vector<std::uint16_t>{32, 31}));
    // Watch: onto the watch list, without a message.
    rig.send_list(right);
    EXPECT_EQ(rig.send_list(ev::Item{popup, 1}), Transition{transition::Stay{}});
    // The entry lands in watch list 0, and the choice itself only answers Stay, so the list dialog
    // remains open.
    EXPECT_EQ(transfers::watch_list_entries(*rig.state.world, 0), (std::vector<std::uint16_t>{32}));
}

// A click on an own player's row asks through dialog 384 whether to withdraw him. The tests give
// the answer by hand: Cancel changes nothing, Done removes the listing and rebuilds the rows and
// the count.
TEST(MarketListOwnPlayer, WithdrawalQuestionAndItsAnswer) {
    ListRig rig;
    rig.add(21);
    rig.list(ListingSpec{.player = 21, .day = 90, .flag = 1, .club = market_rig::kOwnClub});
    rig.open_list();
    EXPECT_EQ(rig.send_list(ev::Row{rig.at(mk::kListingList), 0}), market_opens(384, args::TextWithPlayer{4072, 21}));
    EXPECT_EQ(rig.answer(rig.screen, answer::Cancel{}), Transition{transition::Stay{}});
    EXPECT_EQ(transfers::transfer_list(*rig.state.world).size(), 1u);

    // The Cancel ended the first question, so the click must raise a new one before Done can count
    // as its answer.
    rig.send_list(ev::Row{rig.at(mk::kListingList), 0});
    EXPECT_EQ(rig.answer(rig.screen, answer::Done{}), Transition{transition::Stay{}});
    EXPECT_TRUE(transfers::transfer_list(*rig.state.world).empty());
    EXPECT_TRUE(rig.rows().items.empty());
    EXPECT_EQ(rig.text(mk::kListingCount), "Niemand");
}

TEST(MarketListOwnPlayer, RefusalsAndTheLastSeason) {
    struct Case {
        std::uint8_t flag;
        bool offered;
        std::uint16_t years;
        std::uint16_t day;
        Transition expected;
    };
    // An offer already made and flag 0 each lead to a message of their own. With neither, the
    // contract decides: with a last year of 1999 the question still appears on day 216 and no
    // longer on 217, and a contract without a year left does nothing on day 98 either.
    const Case cases[] = {
        {1, true, 2, kListDay, market_message(3217)},
        {0, false, 2, kListDay, market_message(3190)},
        {1, false, 1, 216, market_opens(384, args::TextWithPlayer{4072, 21})},
        {1, false, 1, 217, transition::Stay{}},  // his contract ends with the season: nothing happens
        {1, false, 0, kListDay, transition::Stay{}},
    };
    for (const Case& c : cases) {
        ListRig rig;
        rig.add(21);
        put_u16(rig.b.players[21], 316, static_cast<std::uint16_t>(market_rig::kRigYear + c.years));
        rig.list(ListingSpec{.player = 21, .day = 90, .flag = c.flag, .club = market_rig::kOwnClub});
        // An offer record without bids is enough for the refusal.
        if (c.offered) rig.offers.push_back(testkit::OfferSpec{.player = 21, .day = 100});
        rig.open_list(c.day);
        EXPECT_EQ(rig.send_list(ev::Row{rig.at(mk::kListingList), 0}), c.expected) << int(c.flag) << " " << c.day;
        // Whatever the outcome, a click on an own player must not leave the screen waiting for a
        // bid.
        EXPECT_FALSE(rig.screen.state().bid_pending);
    }
}

}  // namespace market_list_test
}  // namespace qz
