// The offers overview (dialog 25) and the stars (dialog 462) over the market rig.
#include <gtest/gtest.h>

#include "market_rig.hpp"
#include "qz_screens/screens/market/offers.hpp"
#include "qz_screens/screens/market/stars.hpp"

namespace qz {
namespace market_offers_stars_test {

namespace mk = screens::market;
using market_rig::market_message;
using market_rig::market_opens;
using market_rig::MarketRig;
using testkit::ListingSpec;
using testkit::OfferSpec;
using testkit::put_i16;
using testkit::put_u16;
using testkit::put_u8;

// The market rig with the offers screen. Tests add players, offers and listings before opening,
// since the world is built at that moment, and then read rows, cells and colours from the view. A
// test that needs another day calls open directly.
struct OffersRig : MarketRig {
    mk::OffersScreen screen;
    void open_offers() { open(screen, 25); }
    const widget::List& rows() const { return list_of(mk::kOffersList); }
    std::vector<std::string> cells(std::size_t r) const { return row(mk::kOffersList, r); }
};

// The offers go in as 31, 32, 33 but the rows come out by position: player 32 at position 2 stands
// before player 31 at position 9. The offer of kind 2 gets no row.
TEST(MarketOffers, RowsInPositionOrderWithoutKindTwo) {
    OffersRig rig;
    rig.other(31, 2, 9, 8);
    rig.other(32, 3, 2, 6);
    rig.other(33, 0, 5, 7);
    // The field counts in units of 10,000, so 25 appears as "250.000" in the price cell of the
    // kind 1 offer.
    put_u16(rig.b.players[32], 310, 25);
    rig.offers.push_back(OfferSpec{.player = 31, .day = 100, .bids = {{3, 0, 10}}, .value = 4});
    // A negative day means that there is none, and the last cell reads "keiner" instead of a
    // weekday text.
    rig.offers.push_back(OfferSpec{.player = 32, .day = -1, .bids = {{3, 0, 10}}, .value = 1});
    rig.offers.push_back(OfferSpec{.player = 33, .day = 101, .bids = {{3, 2, 10}}, .value = 2});  // never listed
    rig.open_offers();
    ASSERT_EQ(rig.rows().row_values, (std::vector<std::uint64_t>{32, 31}));
    EXPECT_EQ(rig.cells(0), (std::vector<std::string>{"Lang, B.", "LV", " ", "6", "3", "26", "Dorsten", "250.000", "keiner"}));
    EXPECT_EQ(rig.cells(1), (std::vector<std::string>{"Lang, B.", "OM", " ", "8", "2", "26", "Celle", "Leihe", "Tag2"}));
    EXPECT_EQ(rig.rows().row_colours, (std::vector<std::optional<Rgb>>{std::nullopt, std::nullopt}));
}

TEST(MarketOffers, PriceCellByKind) {
    struct Case {
        std::int16_t kind;
        std::uint16_t club_word;
        std::uint16_t years;
        std::uint16_t day;
        std::string price;
    };
    // The club word keeps the country in its low byte and the club in its high byte: 3 + 2 * 256 =
    // 515 is club 2 of country 3.
    constexpr std::uint16_t kCelle = 3 | (2 << 8);
    constexpr std::uint16_t kLowLeague = 14 | (5 << 8);  // a club of country 14 without a Team record
    // Kind 1 shows the amount, or "Amateur" when the club has no Team record. Kind 3 shows the
    // contract and kind 4 the loan; kinds 0 and 5 have no price text and give a dash. In kind 3 a
    // last year of 1999 turns from "Vertrag (1999)" to "endet" between days 216 and 217.
    const Case cases[] = {
        {1, kCelle, 2, 100, "120.000"},  {1, kLowLeague, 2, 100, "Amateur"},     {3, kCelle, 2, 100, "Vertrag (2000)"},
        {3, kCelle, 1, 216, "Vertrag (1999)"}, {3, kCelle, 1, 217, "endet"},     {3, kCelle, 0, 100, "endet"},
        {4, kCelle, 2, 100, "Leihe"},    {0, kCelle, 2, 100, "-"},               {5, kCelle, 2, 100, "-"},
    };
    for (const Case& c : cases) {
        OffersRig rig;
        put_u8(rig.b.countries, 1654 + 14, 1);
        rig.other(31);
        // These three writes follow other(), which sets a club word and a contract year of its
        // own. The 12 at 310 is the source of "120.000".
        put_u16(rig.b.players[31], 512, c.club_word);
        put_u16(rig.b.players[31], 310, 12);
        put_u16(rig.b.players[31], 316, static_cast<std::uint16_t>(market_rig::kRigYear + c.years));
        rig.offers.push_back(OfferSpec{.player = 31, .day = 100, .value = c.kind});
        rig.open(rig.screen, 25, args::Plain{}, c.day);
        ASSERT_EQ(rig.rows().items.size(), 1u);
        EXPECT_EQ(rig.cells(0)[7], c.price) << c.kind << " " << c.day;
    }
}

// Two things colour a row: the player belongs to the own club, as 21 does, or one of the bids
// comes from it, as with 31. Bids from other clubs leave the row uncoloured.
TEST(MarketOffers, HumanBidsAndOwnPlayersInRed) {
    OffersRig rig;
    rig.add(21);
    rig.other(31);
    rig.other(32);
    rig.offers.push_back(OfferSpec{.player = 21, .day = 100, .bids = {{3, 0, 10}}, .value = 1});
    // The second bid is from club 1 of country 3, the human's club. It counts although it is not
    // the first in the list.
    rig.offers.push_back(OfferSpec{.player = 31, .day = 100, .bids = {{3, 0, 10}, {3, 1, 10}}, .value = 1});
    rig.offers.push_back(OfferSpec{.player = 32, .day = 100, .bids = {{3, 0, 10}}, .value = 1});
    // The same player twice: two rows.
    rig.offers.push_back(OfferSpec{.player = 32, .day = 102, .bids = {{3, 3, 10}}, .value = 1});
    rig.open_offers();
    ASSERT_EQ(rig.rows().row_values, (std::vector<std::uint64_t>{21, 31, 32, 32}));
    EXPECT_EQ(rig.rows().row_colours,
              (std::vector<std::optional<Rgb>>{mk::kOwnRow, mk::kOwnRow, std::nullopt, std::nullopt}));
}

TEST(MarketOffers, ARowApproachesAListedPlayerOnly) {
    OffersRig rig;
    rig.other(31);
    rig.other(32);
    rig.offers.push_back(OfferSpec{.player = 31, .day = 100, .bids = {{3, 0, 10}}, .value = 1});
    rig.offers.push_back(OfferSpec{.player = 32, .day = 100, .bids = {{3, 0, 10}}, .value = 1});
    // Only player 32 gets a listing. Both have an offer, so the listing alone separates a click
    // that does nothing from one that opens the bid dialog.
    rig.list(ListingSpec{.player = 32, .state = 2, .club = 2}, 200'000);
    rig.open_offers();
    EXPECT_EQ(rig.send(rig.screen, ev::Row{rig.at(mk::kOffersList), 0}), Transition{transition::Stay{}});
    const Transition bid = rig.send(rig.screen, ev::Row{rig.at(mk::kOffersList), 1});
    EXPECT_TRUE(mk::opens_bid_dialog(bid));
    // The bid dialog's cancel ends it; the list is not rebuilt on returns.
    EXPECT_EQ(rig.answer(rig.screen, answer::Cancel{}), Transition{transition::Stay{}});
    // Both rows are still there after the cancelled bid.
    EXPECT_EQ(rig.rows().items.size(), 2u);
}

TEST(MarketOffers, InfoPopupOpensThePlayerInformation) {
    OffersRig rig;
    rig.other(31);
    rig.offers.push_back(OfferSpec{.player = 31, .day = 100, .value = 1});
    rig.open_offers();
    const std::size_t popup = rig.at(mk::kPopupId);
    rig.send(rig.screen, ev::SecondaryClick{element::Row{rig.at(mk::kOffersList), 0}});
    // A single item here, while the transfer list also offers "Beobachten". Item 0 is "Info" in
    // both.
    EXPECT_EQ(rig.view->states[popup].as<widget::PopupList>()->items, (std::vector<std::string>{"Info"}));
    EXPECT_EQ(rig.send(rig.screen, ev::Item{popup, 0}), market_opens(399, args::Number{31}));
    EXPECT_TRUE(rig.view->states[popup].hidden);
}

// The market rig with the stars screen and the rule tables it reads. Stars are stored as player
// ids in three tables of the globals: star_a feeds the position list, star_b and star_c the
// ability list. They have to be set before open builds the world.
struct StarsRig : MarketRig {
    mk::StarsScreen screen;
    StarsRig() {
        // The 64 entries fall into two halves: field abilities from 0 and goalkeeper abilities
        // from 32.
        base->rules.lineup.text_ids.assign(64, 0);
        // Ability text entry k is the position text 100 + k mod 11.
        for (std::uint16_t k = 0; k < 64; ++k) base->rules.lineup.text_ids[k] = static_cast<std::uint16_t>(100 + k % 11);
        // Factors of 1.0 leave a product unchanged. These tables are filled in the constructor, so
        // they are in place before the game is made from base.
        base->rules.value.strength_values.assign(14, 1.0);
        base->rules.value.position_factors.assign(11, 1.0);
        base->rules.value.months.assign(13, 7);
        base->rules.value.year_weights = {5, 5, 5, 5, 5, 5};
    }
    // Two bytes per entry. Eleven entries, 0 to 10, fit before the next table, since 5192 + 2 * 11
    // = 5214.
    void star_a(std::size_t i, std::int16_t id) { put_i16(b.globals, static_cast<std::int64_t>(5192 + 2 * i), id); }
    // Sixteen entries, 0 to 15, fit before the goalkeeper table at 5246.
    void star_b(std::size_t i, std::int16_t id) { put_i16(b.globals, static_cast<std::int64_t>(5214 + 2 * i), id); }
    void star_c(std::size_t i, std::int16_t id) { put_i16(b.globals, static_cast<std::int64_t>(5246 + 2 * i), id); }
    std::vector<std::string> cells(std::uint16_t list, std::size_t r) const { return row(list, r); }
};

TEST(MarketStars, EmptyEntriesLeaveGapsAndTheIndexNamesThePosition) {
    StarsRig rig;
    rig.other(31, 2, 2);
    rig.other(32, 3, 10);
    put_u16(rig.b.players[32], 316, market_rig::kRigYear);  // no year left
    // Entries 0 and 2 are texts 100 and 102, which make the two-line tip "Pos0\nLV" below.
    put_u16(rig.b.players[31], 420, 0b101);                    // two abilities: entries 0 and 2
    rig.star_a(0, 33);  // item 0 is not shown
    rig.star_a(2, 31);
    rig.star_a(10, 32);
    rig.open(rig.screen, 462);
    const auto& positions = rig.list_of(mk::kPositionStars);
    // Unused entries take no row: entries 2 and 10 become rows 0 and 1, and the id in entry 0 does
    // not appear.
    ASSERT_EQ(positions.row_values, (std::vector<std::uint64_t>{31, 32}));
    const auto first = rig.cells(mk::kPositionStars, 0);
    ASSERT_EQ(first.size(), 7u);
    EXPECT_EQ(first[0], "LV");
    EXPECT_EQ(first[1], "Ben Lang");
    EXPECT_EQ(first[2], "26");
    EXPECT_EQ(first[4], "Celle");
    EXPECT_NE(first[5], "-");
    EXPECT_EQ(first[6], "2000");
    // Without a contract year left, the last two cells are dashes, while player 31 shows his last
    // year 2000.
    EXPECT_EQ(rig.cells(mk::kPositionStars, 1), (std::vector<std::string>{"ST", "Ben Lang", "26", "", "Dorsten", "-", "-"}));
    ASSERT_EQ(positions.row_tips.size(), 2u);
    // The asserts stop the test before an empty optional is dereferenced, which would be
    // undefined.
    ASSERT_TRUE(positions.row_tips[0].has_value());
    EXPECT_EQ(positions.row_tips[0]->text, "Pos0\nLV");
    // Player 32 has no ability bits set, so his row has no tip at all instead of an empty one.
    EXPECT_FALSE(positions.row_tips[1].has_value());
}

TEST(MarketStars, AbilityTableFieldPlayersThenGoalkeepers) {
    StarsRig rig;
    rig.other(31, 2, 6);
    rig.other(32, 3, 1);
    rig.star_b(3, 31);
    rig.star_b(4, -5);  // negative: empty
    rig.star_c(2, 32);
    rig.open(rig.screen, 462);
    const auto& abilities = rig.list_of(mk::kAbilityStars);
    // The rows of both tables run on in one list, field players first, and the negative entry is
    // skipped.
    ASSERT_EQ(abilities.row_values, (std::vector<std::uint64_t>{31, 32}));
    const auto first = rig.cells(mk::kAbilityStars, 0);
    ASSERT_EQ(first.size(), 8u);
    EXPECT_EQ(first[0], "");
    EXPECT_EQ(first[3], "DM");
    EXPECT_EQ(rig.cells(mk::kAbilityStars, 1)[3], "TW");
    // Field bit 3 is text entry 3, goalkeeper bit 2 entry 32 + 2.
    ASSERT_EQ(abilities.row_tips.size(), 2u);
    ASSERT_TRUE(abilities.row_tips[0].has_value());
    ASSERT_TRUE(abilities.row_tips[1].has_value());
    // The tip names the ability, not the player: entry 3 is text 103 "IV" although his position
    // cell reads "DM".
    EXPECT_EQ(abilities.row_tips[0]->text, "IV");
    // Entry 34 gives 34 mod 11 = 1 and so text 101.
    EXPECT_EQ(abilities.row_tips[1]->text, "TW");
}

TEST(MarketStars, ARowApproachesThroughThePlannerAndAnOwnStarIsRefused) {
    StarsRig rig;
    rig.add(21, 2);
    rig.other(31, 2, 6);
    rig.star_a(2, 21);
    rig.star_b(0, 31);
    rig.open(rig.screen, 462);
    // A refusal also clears the selection, so the own player's row does not stay marked behind the
    // message.
    EXPECT_EQ(rig.send(rig.screen, ev::Row{rig.at(mk::kPositionStars), 0}), market_message(4307));
    EXPECT_FALSE(rig.list_of(mk::kPositionStars).selected.has_value());
    // Player 31 is on no transfer list, and the approach goes to the planner in dialog 412 instead
    // of the bid dialog.
    EXPECT_EQ(rig.send(rig.screen, ev::Row{rig.at(mk::kAbilityStars), 0}),
              market_opens(412, args::PlannerEntry{{0, 0, 31, 2}, {1, 1, 13, 0}}));
    // The ability list has one row here, so row 5 lies past its end and the event is ignored.
    EXPECT_EQ(rig.send(rig.screen, ev::Row{rig.at(mk::kAbilityStars), 5}), Transition{transition::Stay{}});
    EXPECT_EQ(rig.send(rig.screen, ev::Click{rig.at(1)}), Transition{transition::Close{answer::Done{}}});
}

}  // namespace market_offers_stars_test
}  // namespace qz
