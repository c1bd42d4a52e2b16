// The share market (dialogs 431, 432, 433) and the manager's personal page (175) over dialogs
// made here and a small world: country 3 (base-data country 0) with four clubs from team 10; the
// current human (manager slot 0) manages club 1 and trades from holdings block 0.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <span>
#include <utility>

#include "qz_core/finances/stock.hpp"
#include "qz_core/matches/club_overview.hpp"
#include "qz_screens/host/registry.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/honours/honours.hpp"
#include "qz_screens/screens/honours/market.hpp"
#include "support/cpu_time.hpp"
#include "support/honours_pages.hpp"
#include "support/share_blocks.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace honours_market_test {

namespace honours = screens::honours;
namespace market = screens::honours::market;
using testkit::HoldingSpec;
using testkit::ShareSpec;

// Teams 10 to 13 are the clubs 0 to 3 of this country. The rig below repeats country 3 and club 1
// by hand in the manager's fields, so a change here has to be made there too.
constexpr testkit::StatsCountry kMarketCountry{.country = 3, .first_team = 10, .clubs = 4, .block_base = 20};
// First team 10 plus club 1: the team whose squad the personal page changes. It does not follow
// kMarketCountry by itself.
constexpr std::size_t kMarketTeam = 11;
const std::vector<std::uint16_t> kMarketBar = {0,   33,  66,  99,  132, 165, 198, 231, 264, 297,
                                               330, 363, 396, 429, 462, 495, 528, 561, 594};

// The latest price lies at ring_position and the older ones follow it, wrapping modulo kShareRing.
// Starting at 3 instead of 0 exposes code that reads from the start of the array. A list longer
// than the ring would overwrite its own latest prices.
Share market_share(std::vector<float> latest_first) {
    Share s;
    s.ring_position = 3;
    for (std::size_t k = 0; k < latest_first.size(); ++k) s.prices[(s.ring_position + k) % kShareRing] = latest_first[k];
    return s;
}

// Prices oldest first, as the chart draws them.
Share market_share_oldest_first(std::vector<float> prices) {
    // The list came in by value, so the reversal touches this copy alone. {10, 14, 9} becomes {9,
    // 14, 10}, with 9 as the latest price.
    std::reverse(prices.begin(), prices.end());
    return market_share(std::move(prices));
}

// The formats come in sets of three, for millions, thousands and smaller amounts, and %c takes the
// sign. The other entries are there because the tests compare them or the dialogs need a text; an
// expected string below has to change together with its entry here.
std::map<std::uint16_t, std::string> market_texts() {
    return {{2905, "%c %d,%02d Mio"}, {2906, "%c %d.%03d"}, {2907, "%c %d"},  {2155, "%c %d,%02d Mio"},
            {2156, "%c %d.%03d"},     {2157, "%c %d"},      {4513, "kein Index"}, {3163, "gemeldet"},
            {4246, "Abmelden"},      {4290, "Im Kader spielen"}, {2526, "Persoenlich"}, {1069, "Ziel 0"},
            {1070, "Ziel 1"}};
}

// The pointer is to a base that can still be changed, so a test can alter the rules after the rig
// is built and before it opens a screen.
std::shared_ptr<BaseData> market_base() {
    auto base = std::make_shared<BaseData>();
    base->rules.navigation_bar.positions = kMarketBar;
    // One rule with a step of 1 makes slider position and number of shares the same, which most
    // trading tests rely on: position 8 means 8 shares.
    base->rules.market.steps = {{0xFFFFFFFFu, 1}};
    CountryData country;
    country.nation_id = 3;
    country.clubs.resize(4);
    // Key 0 is the base-data index of the country, not its nation id 3. The overview keys further
    // down use this 0 as well.
    base->data_files.countries[0] = std::move(country);
    return base;
}

// Holds everything a screen needs for one dialog: template, texts, world and view. The helpers
// stand in for the user, changing a widget and then handing the matching event to the screen.
// Members are initialised in the order they are declared, so base has to stay above game, whose
// initialiser reads it.
struct MarketRig {
    rch::DialogTemplate d;
    std::shared_ptr<BaseData> base = market_base();
    Game game{{}, {}, base, market_texts(), {}};
    SharedState state;
    View view;
    std::uint16_t dialog;

    // Builds the world first, then the human, and the view last. The shares keep the order of the
    // list in the market block, so a HoldingSpec refers to a share by its index in `shares`.
    MarketRig(rch::DialogTemplate dialog_template, std::uint16_t number, const std::vector<ShareSpec>& shares,
              const std::vector<HoldingSpec>& holdings, std::int32_t money)
        : d(std::move(dialog_template)), dialog(number) {
        testkit::WorldBuilder b;
        kMarketCountry.set_up(b);
        testkit::put_i16(b.globals, 20, 1);
        Manager& m = b.managers.at(0);
        // Country 3 and club 1 as in kMarketCountry; the HumanManager below names the same club,
        // and the two have to agree.
        testkit::put_u16(m, 30, 3);
        testkit::put_u16(m, 32, 1);
        m.set_private_total(money);
        // The index 5123.5 and its change of -1.25 are fixed here and come back as texts in the
        // trading dialog. Both blocks have to be in the builder before b.world() makes the world
        // from it.
        b.blocks.push_back({"0x8be408", testkit::share_market_block(shares, 5123.5f, -1.25f)});
        b.blocks.push_back({"0x8dc6e0[0]", testkit::share_holdings_block(holdings)});
        state.world = b.world();
        state.game.emplace();
        state.game->season_year = 1999;
        // Day 40 of the 1999 season lies in August, after the January birthdays that
        // PageRig::squad sets.
        state.game->day = 40;
        HumanManager h;
        h.has_club = 1;
        h.club = 1;
        h.first_name = "Otto";
        h.last_name = "Rehm";
        state.game->humans.push_back(h);
        // The view is made from the template as it stands now. A test that wants other controls
        // has to change the template before it constructs the rig.
        view = View::make(d, dialog);
    }
    ScreenContext context() { return ScreenContext{game, d, state}; }
    // The optional is dereferenced without a check, so the id has to belong to a control of this
    // rig's template. The helpers that take an id all go through here.
    std::size_t index(std::uint16_t id) const { return *screen::control_index(d, id); }
    const std::string& text(std::uint16_t id) const { return view.control_text(index(id)); }
    // The control has to be a list, because the pointer from as<>() is dereferenced at once. The
    // result refers into the view and is lost when a test replaces the view.
    widget::List& list(std::uint16_t id) { return *view.states[index(id)].as<widget::List>(); }
    Manager& manager() { return state.world->managers[0]; }
    // Plain arguments suit the dialogs that need no request. The chart has to be told which share
    // or holding to draw and gets the arguments of its request instead.
    template <class S> void open(S& screen, const DialogArgs& args = args::Plain{}) {
        ScreenContext c = context();
        screen.open(c, view, args);
    }
    // Picks row `row` of a list the way the view does, then hands the event to the screen.
    template <class S> Transition pick(S& screen, std::uint16_t id, std::size_t row) {
        // The selection is set before the event, so the screen finds the list in the state a real
        // click leaves behind.
        list(id).selected = row;
        ScreenContext c = context();
        return screen.event(c, view, ev::Row{index(id), row}, false);
    }
    // Sends the event alone and leaves the widget as it was, unlike pick and slide. What changes
    // in the view afterwards is the work of the screen.
    template <class S> Transition choose(S& screen, std::uint16_t id, std::size_t item) {
        ScreenContext c = context();
        return screen.event(c, view, ev::Item{index(id), item}, false);
    }
    // The widget takes the value clamped to its range while the event carries it as given. With a
    // max of 2 and a value of 3 the two would differ, so a test that wants more has to raise the
    // max first.
    template <class S> Transition slide(S& screen, std::uint16_t id, std::int32_t value) {
        auto& s = *view.states[index(id)].as<widget::Slider>();
        s.set_clamped(value);
        ScreenContext c = context();
        return screen.event(c, view, ev::SetValue{index(id), value}, false);
    }
};

// Block order is beta 0, Alpha 1, Gamma 2, but the list of the first group is sorted without
// regard to case. Row 0 is therefore share 1 (Alpha) and row 1 is share 0 (beta), while Gamma
// appears alone in the second group. Picks use rows and holdings use block indices.
std::vector<ShareSpec> market_two_groups() {
    return {ShareSpec{.name = "beta", .prices = {12.5f, 12.0f}, .available = 10, .change = 4.0f},
            ShareSpec{.name = "Alpha", .prices = {20.0f, 25.0f}, .available = 500, .change = -20.0f},
            ShareSpec{.name = "Gamma", .prices = {8.0f, 8.0f}, .available = 50, .second_group = true}};
}

// False for a transition that opens nothing or opens another dialog. Without a text number the
// arguments are not looked at; with one they have to be args::Text carrying exactly that number.
bool market_opens(const Transition& t, std::uint16_t dialog, std::optional<std::uint16_t> text = std::nullopt) {
    const auto* open = std::get_if<transition::Open>(&t);
    if (open == nullptr || open->request.dialog != dialog) return false;
    if (!text) return true;
    const auto* arg = std::get_if<args::Text>(&open->request.args);
    return arg != nullptr && arg->text == *text;
}

// The chart.

TEST(SharePriceChart, EdgesFollowThePricesAndTheBarsTheWidth) {
    // 52 prices that climb from 10 to 20 and start again, so lowest and highest are known and both
    // occur several times.
    std::vector<float> prices;
    for (int k = 0; k < 52; ++k) prices.push_back(10.0f + static_cast<float>(k % 11));  // 10..20
    const Share s = market_share_oldest_first(prices);
    // Width 259 is 52 bars of 4 with a gap of 1 between them: 52 x 5 - 1. The last bar starts at
    // 255 and ends at 259.
    const market::ShareChart wide = market::price_chart(s, 52, 259, 100, -1);
    // The edges lie 1 below the lowest and 1 above the highest price: 10 - 1 and 20 + 1.
    EXPECT_FLOAT_EQ(wide.bottom, 9.0f);
    EXPECT_FLOAT_EQ(wide.top, 21.0f);
    ASSERT_EQ(wide.bars.size(), 52u);
    for (std::size_t i = 0; i < wide.bars.size(); ++i) {
        EXPECT_EQ(wide.bars[i].x, static_cast<std::int32_t>(5 * i));
        EXPECT_EQ(wide.bars[i].width, 4);
        // Every bar stands on the lower edge of the area, so y and height have to add up to its
        // height of 100.
        EXPECT_EQ(wide.bars[i].y + wide.bars[i].height, 100);
    }
    // 40 pixels cannot hold 52 bars of at least one pixel, and the chart then draws none rather
    // than some of them.
    EXPECT_TRUE(market::price_chart(s, 52, 40, 100, -1).bars.empty());
    // 0.2 - 1 would give -0.8; the lower edge stops at 0 because a price cannot be negative.
    EXPECT_FLOAT_EQ(market::price_chart(market_share_oldest_first({0.2f, 0.5f, 0.3f}), 3, 30, 10, -1).bottom, 0.0f);
}

TEST(SharePriceChart, TrendLinesNeedTwoPeaksAndThePurchaseLineAPrice) {
    // A steady rise has neither peak nor trough, so a line in this chart can come from nothing but
    // the purchase price.
    std::vector<float> rising;
    for (int k = 0; k < 10; ++k) rising.push_back(10.0f + static_cast<float>(k));
    const Share up = market_share_oldest_first(rising);
    // Neither -1 nor 0 counts as a purchase price, so a holding without an average draws no line
    // at the bottom of the chart.
    EXPECT_TRUE(market::price_chart(up, 10, 100, 50, -1).lines.empty());
    EXPECT_TRUE(market::price_chart(up, 10, 100, 50, 0).lines.empty());
    const market::ShareChart bought = market::price_chart(up, 10, 100, 50, 12.0f);
    ASSERT_EQ(bought.lines.size(), 1u);
    EXPECT_EQ(bought.lines[0].colour, market::kBlack);
    // Equal heights at both ends: the purchase price is one value, drawn as a level line.
    EXPECT_EQ(bought.lines[0].y0, bought.lines[0].y1);

    // One peak makes no maxima line; two peaks and two troughs make one line of each.
    EXPECT_TRUE(market::price_chart(market_share_oldest_first({10, 14, 10, 11, 12}), 5, 100, 50, -1).lines.empty());
    // Peaks at 14, 15 and 16, troughs at 9 and 8. The first and last price have a neighbour on one
    // side alone and count as neither.
    const market::ShareChart waves =
        market::price_chart(market_share_oldest_first({10, 14, 9, 15, 8, 16, 12}), 7, 100, 50, -1);
    ASSERT_EQ(waves.lines.size(), 2u);
    EXPECT_EQ(waves.lines[0].colour, market::kBlue);
    EXPECT_EQ(waves.lines[1].colour, market::kRed);
    // The line is drawn out to both edges of the area and does not end at the outer peaks or
    // troughs.
    EXPECT_EQ(waves.lines[0].x0, 0);
    EXPECT_EQ(waves.lines[0].x1, 100);
}

// The texts and the order.

TEST(ShareTexts, MarketMoneyAndPricesAndTheListOrder) {
    // A null base is enough here, because these functions take nothing but texts from the game.
    const Game game({}, {}, nullptr, market_texts(), {});
    // The part after the comma is cut to two digits: 1,234,567 gives 1 and 23.
    EXPECT_EQ(honours::market_money_text(game, -1'234'567), "- 1,23 Mio");
    EXPECT_EQ(honours::market_money_text(game, 999), "999");  // the blank sign and its gap go
    EXPECT_EQ(honours::market_money_text(game, 12'345), "12.345");
    EXPECT_EQ(honours::price_text(12.34f), "12,34");
    // Whole prices show two dashes in place of the decimals, and a price that is not a number
    // reads as 0 instead of reaching an integer conversion.
    EXPECT_EQ(honours::price_text(12.0f), "12,--");
    EXPECT_EQ(honours::price_text(std::nanf("")), "0,--");
    EXPECT_TRUE(honours::lowercase_less("Alpha", "beta"));
    EXPECT_FALSE(honours::lowercase_less("beta", "Alpha"));
    // Names that differ in case alone have to compare as not less in both directions. A comparison
    // that said true both ways would break the ordering that std::sort requires.
    EXPECT_FALSE(honours::lowercase_less("ALPHA", "alpha"));
    EXPECT_FALSE(honours::lowercase_less("alpha", "ALPHA"));
    // Only the letters A to Z change. The bytes of the umlaut stay as they are, which keeps a
    // multi-byte character whole.
    EXPECT_EQ(market::ascii_lowercase("AbC-Ä"), "abc-Ä");
}

TEST(ShareTexts, TheRowOfAShareFromItsEntry) {
    const auto block = testkit::share_market_block(
        {ShareSpec{.name = "Koeln", .prices = {12.5f, 10.0f}, .available = 12345, .change = 25.0f, .highest = 30.0f, .lowest = 5.5f}});
    // The first entry starts 20 bytes into the block and is 264 bytes long; row_cells gets exactly
    // that one entry.
    const std::string row = market::row_cells(std::span<const std::uint8_t>(block).subspan(20, 264));
    // The order is name, latest price, the price before it, change, available shares, highest and
    // lowest. Prices use a comma, but the percentage uses a point.
    EXPECT_EQ(row, "Koeln\t12,50\t10,--\t25.00%\t12.345\t30,--\t5,50");
}

// The movers and the list builder of the statistics alias.

TEST(ShareMovers, RisersFirstByChangeWithTiesInBlockOrderAndAtMostEight) {
    std::vector<ShareSpec> shares;
    // S0 and S1 get 0 by the first branch, the others k % 3. The many equal changes are what tests
    // the order of ties.
    for (int k = 0; k < 10; ++k) {
        shares.push_back(ShareSpec{.name = fmt::format("S{}", k), .prices = {12.5f, 10.0f},
                                   .change = k < 2 ? 0.0f : static_cast<float>(k % 3)});
    }
    shares.push_back(ShareSpec{.name = "Down", .prices = {9.0f, 10.0f}, .change = -10.0f});
    // Every ordered comparison with NaN is false, so this share can neither count as a faller nor
    // be allowed to upset the sorting of the others.
    shares.push_back(ShareSpec{.name = "Nan", .prices = {9.0f, 10.0f}, .change = std::nanf("")});
    MarketRig rig(testkit::share_movers_dialog(), 433, shares, {}, 0);
    market::MoversScreen screen;
    rig.open(screen);
    const auto& risers = rig.list(market::kRisers).items;
    ASSERT_EQ(risers.size(), 8u);
    // Changes 2 (S2, S5, S8), 1 (S4, S7), then 0 (S0, S1, S3, S6, S9): S6 and S9 do not fit.
    const std::vector<std::string> names = {"S2", "S5", "S8", "S4", "S7", "S0", "S1", "S3"};
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(risers[i].substr(0, risers[i].find('\t')), names[i]);
    // The 2.00% is the change stored with the share, not one worked out from the prices, which
    // would be 25%. The last cell is the difference 12.50 - 10.00. Unlike the rows of the market
    // list, prices here have a point and always two decimals.
    EXPECT_EQ(risers[0], "S2\t12.50\t10.00\t2.00%\t1.000\t2.50");
    // Down is the one share with a change below 0; the shares at exactly 0 went to the risers.
    ASSERT_EQ(rig.list(market::kFallers).items.size(), 1u);
    EXPECT_EQ(rig.list(market::kFallers).items[0].substr(0, 4), "Down");
    EXPECT_EQ(rig.text(market::kCaptionId), "Gewinner");
}

// The trading dialog.

TEST(ShareTrading, TheLimitCountsTheFeeAndTheAvailableShares) {
    // 15 shares cost 187 after cutting 187.5, and the fee is 187 x 0.005 + 1 = 1.9, cut to 1: 188
    // in all.
    EXPECT_EQ(market::affordable_count(200, 12.5f, 1000), 15);  // 16 would cost 200 + 2
    EXPECT_EQ(market::affordable_count(200, 12.5f, 10), 10);
    EXPECT_EQ(market::affordable_count(0, 12.5f, 10), 0);
    EXPECT_EQ(market::affordable_count(-500, 12.5f, 10), 0);
    // A price of 0 gives no shares, although the money would never run out; dividing by it has to
    // be avoided.
    EXPECT_EQ(market::affordable_count(200, 0.0f, 10), 0);
    // The same sum as a purchase: the price, half a percent of it and 1 more, with the fee cut to
    // whole numbers. It counts in 64 bits because the cost of one share more than the limit no
    // longer fits into 32.
    const auto cost = [](std::int64_t n) { return 5 * n + static_cast<std::int64_t>(5 * n * 0.005 + 1); };
    const std::int64_t most = market::affordable_count(2'147'483'647, 5.0f, 2'000'000'000);
    // The two checks together fix the limit exactly: this many can still be paid, and one more
    // cannot. An estimate that merely stays below the money would fail the second.
    EXPECT_LE(cost(most), 2'147'483'647);
    EXPECT_GT(cost(most + 1), 2'147'483'647);

    MarketRig rig(testkit::share_trading_dialog(), 431, market_two_groups(), {}, 200);
    market::ShareMarketScreen screen;
    rig.open(screen);
    ASSERT_EQ(rig.list(market::kShareList).items.size(), 2u);
    EXPECT_EQ(rig.list(market::kShareList).items[0].substr(0, 5), "Alpha");
    EXPECT_TRUE(std::holds_alternative<transition::Stay>(rig.pick(screen, market::kShareList, 1)));  // beta, 10 left
    const auto& slider = *rig.view.states[rig.index(market::kBuyPanel.slider)].as<widget::Slider>();
    // The money would pay for 15, so the 10 available shares set the end of the slider.
    EXPECT_EQ(slider.max, 10);
    EXPECT_EQ(rig.text(market::kBuyPanel.amount), "1");
    // One share at 12.5 shows as 12: the total is cut to whole money and leaves out the fee.
    EXPECT_EQ(rig.text(market::kBuyPanel.total), "12");
    rig.pick(screen, market::kShareList, 0);  // Alpha at 20: 9 x 20 + 1 = 181
    // A tenth share would make it 200 + 2 against 200 in hand, so here the money sets the limit
    // and not the 500 available shares. The old max of 10 must not survive the new pick.
    EXPECT_EQ(rig.view.states[rig.index(market::kBuyPanel.slider)].as<widget::Slider>()->max, 9);
}

TEST(ShareTrading, APurchaseBooksThePriceAndTheFeeAndSaysWhenFewerWereBought) {
    MarketRig rig(testkit::share_trading_dialog(), 431, market_two_groups(), {}, 10'000);
    market::ShareMarketScreen screen;
    rig.open(screen);
    rig.pick(screen, market::kShareList, 1);  // beta: 10 available at 12.5
    rig.slide(screen, market::kBuyPanel.slider, 8);
    EXPECT_EQ(rig.text(market::kBuyPanel.total), "100");
    // A purchase that gets all it asked for stays in the dialog without a message.
    EXPECT_TRUE(std::holds_alternative<transition::Stay>(rig.choose(screen, market::kBuyPanel.actions, 1)));
    // 8 x 12.5 = 100, and the fee is 100 x 0.005 + 1 = 1.5, cut to 1.
    EXPECT_EQ(rig.manager().private_total(), 10'000 - 100 - 1);
    ASSERT_EQ(rig.list(market::kHoldingList).items.size(), 1u);
    EXPECT_EQ(rig.text(market::kPrivateMoney), "9.899");

    // Two left, three asked: the two are bought and the message says so.
    rig.view.states[rig.index(market::kBuyPanel.slider)].as<widget::Slider>()->max = 5;
    // Without the raised max the widget would clamp 3 to the shares that are left, and the
    // purchase would never ask for too many.
    rig.slide(screen, market::kBuyPanel.slider, 3);
    EXPECT_TRUE(market_opens(rig.choose(screen, market::kBuyPanel.actions, 1), 380, 4487));
    // Into empty holdings the first purchase goes to slot 49, and the second one of the same share
    // adds to that slot: 8 + 2.
    EXPECT_EQ(stock::share_holdings(*rig.state.world, 0).slots[49].count, 10);
}

// A first step of 10 shares with money for 3: the slider stands on a step the money does not
// reach, so the purchase and the amount it shows stop at what the money pays, fee included.
TEST(ShareTrading, AFirstStepBeyondTheMoneyBuysOnlyWhatTheMoneyPays) {
    MarketRig rig(testkit::share_trading_dialog(), 431, market_two_groups(), {}, 50);
    // Replaces the rule through the pointer the game was given too, before the screen opens and
    // reads it.
    rig.base->rules.market.steps = {{0xFFFFFFFFu, 10}};
    market::ShareMarketScreen screen;
    rig.open(screen);
    rig.pick(screen, market::kShareList, 1);  // beta at 12.5: 3 cost 37 + 1, 4 would cost 50 + 1
    // The single step of 10 is more than the 3 shares the money pays, yet the slider has to stay
    // visible so that those 3 can be bought.
    ASSERT_FALSE(rig.view.states[rig.index(market::kBuyPanel.slider)].hidden);
    // Position 1 means one step, that is 10 shares, which the panel then cuts to 3.
    rig.slide(screen, market::kBuyPanel.slider, 1);
    EXPECT_EQ(rig.text(market::kBuyPanel.amount), "3");
    EXPECT_EQ(rig.text(market::kBuyPanel.total), "37");
    rig.choose(screen, market::kBuyPanel.actions, 1);
    EXPECT_EQ(stock::share_holdings(*rig.state.world, 0).slots[49].count, 3);
    EXPECT_EQ(rig.manager().private_total(), 50 - 37 - 1);
    EXPECT_GE(rig.manager().private_total(), 0);
}

TEST(ShareTrading, SwitchingTheGroupClearsTheShareAndTheTotalsCountBothGroups) {
    // One holding in each group: share 0 is beta in the first, share 2 is Gamma in the second. The
    // list shows the holdings of the chosen group, while the totals take in both.
    const std::vector<HoldingSpec> held = {{.slot = 0, .share = 0, .average = 10.0f, .count = 10},
                                           {.slot = 1, .share = 2, .average = 10.0f, .count = 10}};
    MarketRig rig(testkit::share_trading_dialog(), 431, market_two_groups(), held, 1000);
    market::ShareMarketScreen screen;
    rig.open(screen);
    EXPECT_EQ(rig.list(market::kHoldingList).items.size(), 1u);
    // (12.5 - 10) x 10 + (8 - 10) x 10 = 5; percent (250 - 200) / 20 = 2.5.
    EXPECT_EQ(rig.text(market::kAverageChange), "2.50");
    // 12.5 x 10 + 8 x 10 = 125 + 80.
    EXPECT_EQ(rig.text(market::kHoldingsValue), "205");
    EXPECT_EQ(rig.text(market::kHoldingsGain), "5");
    EXPECT_EQ(rig.text(market::kMarketIndex), "5123.50");
    EXPECT_EQ(rig.text(market::kMarketChange), "-1.25%");
    EXPECT_EQ(rig.text(market::kCaptionId), "Aktienmarkt Otto Rehm");
    rig.pick(screen, market::kShareList, 0);
    EXPECT_TRUE(rig.list(market::kShareList).selected);
    rig.choose(screen, market::kGroups, 1);
    // A row number means another share once the group changes: row 0 was Alpha and is now Gamma.
    // Keeping the selection would let a purchase go to a share the user never picked.
    EXPECT_FALSE(screen.state().selected_share);
    EXPECT_TRUE(rig.view.states[rig.index(market::kBuyPanel.slider)].hidden);
    ASSERT_EQ(rig.list(market::kShareList).items.size(), 1u);
    EXPECT_EQ(rig.list(market::kHoldingList).items[0].substr(0, 5), "Gamma");
    // The average is the same as before the switch, since it does not depend on the group shown.
    EXPECT_EQ(rig.text(market::kAverageChange), "2.50");

    MarketRig empty(testkit::share_trading_dialog(), 431, market_two_groups(), {}, 1000);
    market::ShareMarketScreen other;
    empty.open(other);
    // With no shares held there is no count to divide by, so the average shows dashes while the
    // value is a plain 0.
    EXPECT_EQ(empty.text(market::kAverageChange), "---");
    EXPECT_EQ(empty.text(market::kHoldingsValue), "0");
}

TEST(ShareTrading, SellingAHoldingAndItsChartRequest) {
    // Slot 4 and share 1 differ on purpose: a screen that confuses the row, the slot and the share
    // would ask for the wrong chart or sell from the wrong slot.
    const std::vector<HoldingSpec> held = {{.slot = 4, .share = 1, .average = 10.0f, .count = 20}};
    MarketRig rig(testkit::share_trading_dialog(), 431, market_two_groups(), held, 0);
    market::ShareMarketScreen screen;
    rig.open(screen);
    rig.pick(screen, market::kHoldingList, 0);
    EXPECT_FALSE(rig.view.states[rig.index(market::kSellPanel.slider)].hidden);
    // Action 0 of the panel opens the chart and action 1 trades. The request carries the slot as
    // well as the share, so that the chart can find the purchase price.
    EXPECT_TRUE(rig.choose(screen, market::kSellPanel.actions, 0) == Transition{transition::Open{market::holding_chart_request(4, 1)}});
    rig.slide(screen, market::kSellPanel.slider, 5);
    rig.choose(screen, market::kSellPanel.actions, 1);
    // 5 x 20 = 100, less the fee of 1 that a sale pays as well. The manager starts with 0, so the
    // whole amount comes from the sale.
    EXPECT_EQ(rig.manager().private_total(), 5 * 20 - 1);
    EXPECT_EQ(stock::share_holdings(*rig.state.world, 0).slots[4].count, 15);
}

// A forged share block of a megabyte (3,971 shares) opens the trading dialog and the movers
// for some 3 plain passes over the block; lists sorted or searched share by share for every
// share would cost thousands.
// The sanitizers slow the library code far more than the plain pass: there it costs up to
// some 29 passes. The same dialogs over a quarter of the shares cost about a quarter as much:
// a search of every share for every share grows sixteen times.
constexpr double kShareTradingForgedPasses = 150;
// From a quarter of the shares to all of them a clean run grows 3.4 to 3.7 times.
constexpr double kShareTradingCleanGrowth = 3.7;

// The trading dialog and the movers over `count` forged shares, made for each of three timed
// rounds.
struct ShareTradingRound {
    // MarketRig has no default constructor; the pointers allow a vector of rounds to be made first
    // and filled afterwards. Each round has its own screens, so no state carries over from one
    // timed opening to the next.
    std::unique_ptr<MarketRig> rig, movers;
    market::ShareMarketScreen screen;
    market::MoversScreen mover_screen;
};
// Builds rigs ahead of the timing, so that making the worlds does not count towards the cost of
// opening the dialogs.
std::vector<ShareTradingRound> share_trading_forged_rounds(std::size_t count) {
    std::vector<ShareSpec> shares(count);
    for (std::size_t k = 0; k < shares.size(); ++k) {
        // 7919 shares no factor with 3,971 or 992, so the names are all different and far from
        // sorted: share 1 of 3,971 is Name03948. Sorting has real work to do.
        shares[k].name = fmt::format("Name{:05}", (k * 7919) % count);
        shares[k].prices = {static_cast<float>(k % 97), 3.0f};
        // Changes run from -6 to 6, which gives the movers both risers and fallers.
        shares[k].change = static_cast<float>(k % 13) - 6.0f;
        shares[k].second_group = k % 3 == 0;
    }
    std::vector<HoldingSpec> held;
    // Shares 0, 3, 6 up to 147 all belong to the second group, the one the timed run switches to,
    // so all 50 holdings are listed there.
    for (std::size_t k = 0; k < 50; ++k) held.push_back({.slot = k, .share = static_cast<std::int32_t>(k * 3), .average = 2.0f, .count = 10});
    std::vector<ShareTradingRound> rounds(3);
    for (ShareTradingRound& r : rounds) {
        r.rig = std::make_unique<MarketRig>(testkit::share_trading_dialog(), 431, shares, held, 1'000'000);
        r.movers = std::make_unique<MarketRig>(testkit::share_movers_dialog(), 433, shares, std::vector<HoldingSpec>{}, 0);
    }
    return rounds;
}
// Opens the dialogs of one round after the other: their cost in plain passes over `bytes`.
double share_trading_forged_passes(std::vector<ShareTradingRound>& rounds, std::span<const std::uint8_t> bytes) {
    // Every timed call takes the next unused round. With more calls than rounds, at() throws
    // instead of running past the end.
    std::size_t round = 0;
    return testkit::cost_ratio_to_plain_pass(bytes, [&] {
        ShareTradingRound& r = rounds.at(round++);
        r.rig->open(r.screen);
        r.rig->choose(r.screen, market::kGroups, 1);
        r.movers->open(r.mover_screen);
    });
}

TEST(ShareTrading, AForgedMegabyteShareBlockOpensWithinTheBudget) {
    std::vector<ShareTradingRound> rounds = share_trading_forged_rounds(3'971);
    std::vector<ShareTradingRound> quarter_rounds = share_trading_forged_rounds(3'971 / 4);
    // Refers into the first rig's world, so `rounds` has to live as long as the block is used.
    const std::vector<std::uint8_t>& block = *rounds[0].rig->state.world->block("0x8be408");
    // 3,971 entries of 264 bytes and the 20 before them make 1,048,364 bytes.
    ASSERT_GT(block.size(), 1'000'000u);
    const double passes = share_trading_forged_passes(rounds, block);
    // Measured against the same whole block as above, not against a quarter of it. Only with one
    // common unit does passes / quarter give the growth in time.
    const double quarter = share_trading_forged_passes(quarter_rounds, block);
    EXPECT_LT(passes, kShareTradingForgedPasses);
    const double bound = testkit::kGrowthAboveClean * kShareTradingCleanGrowth;
    const double growth = testkit::least_growth(
        [&, first = true]() mutable {
            // The first call uses the two measurements already taken; later calls build new rounds
            // and measure again, so one disturbed run need not decide the result.
            if (std::exchange(first, false)) return passes / quarter;
            std::vector<ShareTradingRound> whole = share_trading_forged_rounds(3'971);
            std::vector<ShareTradingRound> part = share_trading_forged_rounds(3'971 / 4);
            return share_trading_forged_passes(whole, block) / share_trading_forged_passes(part, block);
        },
        bound);
    EXPECT_LT(growth, bound) << passes << " passes against " << quarter;
    MarketRig& rig = *rounds[0].rig;
    MarketRig& movers = *rounds[0].movers;
    // Every third share from 0 to 3,969 is in the second group: 1,324 of them.
    EXPECT_EQ(rig.list(market::kShareList).items.size(), 1'324u);
    EXPECT_EQ(movers.list(market::kRisers).items.size(), 8u);
}

// The chart dialog.

TEST(ShareChartDialog, ThePurchaseLineComesOnlyFromAUsedHolding) {
    // The two holdings differ in nothing but the slot and the used mark, so the mark alone decides
    // about the line. The prices rise from 11 to 12.5 without a peak, so no trend line can be
    // counted by mistake.
    const std::vector<HoldingSpec> held = {{.slot = 2, .share = 0, .average = 11.0f, .count = 5},
                                           {.slot = 3, .share = 0, .average = 11.0f, .count = 5, .used = false}};
    MarketRig rig(testkit::share_chart_dialog(), 432, {ShareSpec{.name = "Bonn", .prices = {12.5f, 12.0f, 11.0f}, .available = 12345}}, held, 0);
    market::ShareChartScreen screen;
    // Makes a new view for each request; otherwise lines from an earlier opening could be counted
    // again. The texts checked below belong to the last call, the one for slot 2.
    const auto lines = [&](const CycleRequest& r) {
        rig.view = View::make(rig.d, 432);
        rig.open(screen, r.args);
        return rig.view.states[rig.index(market::kChartArea)].as<widget::Paint>()->lines.size();
    };
    EXPECT_EQ(lines(market::share_chart_request(0)), 0u);
    EXPECT_EQ(lines(market::holding_chart_request(3, 0)), 0u);
    EXPECT_EQ(lines(market::holding_chart_request(2, 0)), 1u);
    EXPECT_EQ(rig.text(market::kChartAvailable), "12345");
    // This is the price before the latest: 12, where the latest is 12.5. The upper edge is the
    // highest price plus 1.
    EXPECT_EQ(rig.text(market::kChartLastPrice), "12,--");
    EXPECT_EQ(rig.text(market::kChartTop), "13,50");
    EXPECT_EQ(rig.text(market::kCaptionId), "Kurs");
    EXPECT_FALSE(rig.view.states[rig.index(market::kChartArea)].as<widget::Paint>()->fills.empty());
}

// The personal page.

struct PageRig : MarketRig {
    // The rig for dialog 175. The screen lives beside the view, because a question asked by the
    // menu is answered later through returned() on the same screen.
    honours::HonoursScreen screen;
    explicit PageRig(std::int32_t money, const std::vector<HoldingSpec>& held = {})
        : MarketRig(testkit::personal_page_dialog(), 175, market_two_groups(), held, money) {}
    void open_page() { open(screen); }
    std::int32_t spin_max(const honours::AmountSelector& s) { return view.states[index(s.spin)].as<widget::Spin>()->max; }
    // Puts the spin on position p and reports the amount the page shows for it. The spin already
    // holds its new value when the event comes, so the step of 1 in the event is not added again.
    std::string show_position(std::int32_t p) {
        view.states[index(honours::kFirstSelector.spin)].as<widget::Spin>()->value = p;
        ScreenContext c = context();
        screen.event(c, view, ev::SpinStep{index(honours::kFirstSelector.spin), 1}, false);
        return text(honours::kFirstSelector.money);
    }
    // Sets the birthday and the squad of the club; the current date lies in August 1999.
    void squad(std::int32_t age, std::vector<std::uint16_t> ids) {
        Manager& m = manager();
        testkit::put_u8(m, 46, 1);
        testkit::put_u8(m, 47, 1);
        // The birthday is 1 January, which has passed by August, so 1999 minus the age gives
        // exactly that age.
        testkit::put_u16(m, 48, static_cast<std::uint16_t>(1999 - age));
        state.world->teams[kMarketTeam].set_squad(ids);
    }
};

TEST(PersonalPage, TheSelectorsReachTheMoneyAndShowTheirAmounts) {
    // Position 100 stands for 10,000; from there each position adds 1,000 up to 190 for 100,000,
    // and then 10,000. An amount between two positions takes the lower one, as 10,001 does, and
    // debts leave the selector at 0.
    const std::vector<std::pair<std::int32_t, std::int32_t>> cases = {
        {0, 0}, {10'000, 100}, {10'001, 100}, {11'000, 101}, {100'000, 190}, {110'000, 191}, {-5'000, 0}};
    for (const auto& [money, most] : cases) {
        PageRig rig(money);
        rig.open_page();
        EXPECT_EQ(rig.spin_max(honours::kFirstSelector), most) << money;
        EXPECT_EQ(rig.spin_max(honours::kSecondSelector), most) << money;
    }
    PageRig rig(200'000);
    rig.open_page();
    // At position 0 there is no amount to act on, so the button stays hidden until the selector is
    // moved and goes again on the way back.
    EXPECT_TRUE(rig.view.states[rig.index(honours::kFirstSelector.button)].hidden);
    EXPECT_EQ(rig.show_position(100), "10.000");
    EXPECT_EQ(rig.show_position(101), "11.000");
    EXPECT_EQ(rig.show_position(191), "110.000");
    EXPECT_FALSE(rig.view.states[rig.index(honours::kFirstSelector.button)].hidden);
    EXPECT_EQ(rig.show_position(0), "0");
    EXPECT_TRUE(rig.view.states[rig.index(honours::kFirstSelector.button)].hidden);
    // A slider event (kind 17) counts the same as the spin's step.
    rig.view.states[rig.index(honours::kSecondSelector.spin)].as<widget::Spin>()->value = 101;
    ScreenContext c = rig.context();
    rig.screen.event(c, rig.view, ev::SetValue{rig.index(honours::kSecondSelector.spin), 101}, false);
    EXPECT_EQ(rig.text(honours::kSecondSelector.money), "11.000");
}

// The menu, the confidence button and the market choice as bars: open, a click that opens
// nothing and every return leave no button pressed, as option groups keep no item chosen.
TEST(PersonalPage, BarsLoseTheirPressedButtonAsOptionGroupsTheirChoice) {
    constexpr std::size_t kNoPart = std::numeric_limits<std::size_t>::max();
    rch::DialogTemplate d = testkit::personal_page_dialog();
    const std::uint16_t ids[] = {honours::kMenu, honours::kConfidence, honours::kMarketChoice};
    for (const std::uint16_t id : ids) {
        // Puts a bar of ten parts in place of the template's own control, each part 10 wide: part
        // 3 covers 30 to 40. This has to happen before the rig is made, since its constructor
        // builds the view.
        rch::ControlKind::Bar bar;
        for (int k = 0; k < 10; ++k) bar.parts.push_back({{{10.0f * k, 0.0f}, {10.0f * k + 10.0f, 16.0f}}});
        d.controls[*screen::control_index(d, id)].kind.payload = std::move(bar);
    }
    MarketRig rig(std::move(d), 175, market_two_groups(), {}, 1000);
    const auto bar = [&rig](std::uint16_t id) -> widget::Bar& { return *rig.view.states[rig.index(id)].as<widget::Bar>(); };
    // A pressed button before opening, so that the check afterwards shows open() releasing it and
    // not merely finding it released.
    for (const std::uint16_t id : ids) bar(id).current = 1;
    honours::HonoursScreen screen;
    rig.open(screen);
    for (const std::uint16_t id : ids) EXPECT_EQ(bar(id).current, kNoPart) << id;
    bar(honours::kMenu).current = 9;  // past the menu's entries
    EXPECT_TRUE(std::holds_alternative<transition::Stay>(rig.choose(screen, honours::kMenu, 9)));
    EXPECT_EQ(bar(honours::kMenu).current, kNoPart);
    for (const std::uint16_t id : ids) bar(id).current = 0;
    ScreenContext c = rig.context();
    // No question is waiting here; the return has to release the buttons all the same.
    screen.returned(c, rig.view, answer::Done{});
    for (const std::uint16_t id : ids) EXPECT_EQ(bar(id).current, kNoPart) << id;
}

TEST(PersonalPage, RegistrationByAgeAndSquadSize) {
    struct Case {
        std::int32_t age;
        std::size_t players;
        std::uint16_t dialog;
        std::uint16_t text;
    };
    // Ages 18 to 42 may register and 34 players still leave a place, while 35 do not. The last
    // case has both a wrong age and a full squad and gets the text of the full squad, so the size
    // is checked first. Dialog 384 asks a question and 380 gives a message.
    const std::vector<Case> cases = {{17, 10, 380, 4998}, {18, 34, 384, 4247}, {42, 0, 384, 4247},
                                     {43, 10, 380, 4248}, {18, 35, 380, 3195}, {60, 35, 380, 3195}};
    for (const Case& k : cases) {
        PageRig rig(0);
        std::vector<std::uint16_t> ids;
        for (std::size_t i = 0; i < k.players; ++i) ids.push_back(static_cast<std::uint16_t>(100 + i));
        rig.squad(k.age, ids);
        rig.open_page();
        EXPECT_TRUE(market_opens(rig.choose(rig.screen, honours::kMenu, 3), k.dialog, k.text)) << k.age << " " << k.players;
    }
}

TEST(PersonalPage, JoiningGoesAfterTheOwnPositionAndLeavingUndoesIt) {
    PageRig rig(0);
    World& w = *rig.state.world;
    // The players get 1, 2 and 3, and the manager's own player 17000 gets 2. He therefore belongs
    // behind 101 and before 102.
    for (std::uint16_t id : {100, 101, 102}) testkit::put_u8(w.players[id], 509, static_cast<std::uint8_t>(id - 99));
    testkit::put_u8(w.players[17000], 509, 2);
    rig.squad(30, {100, 101, 102});
    rig.open_page();

    // A cancelled question changes nothing.
    ASSERT_TRUE(market_opens(rig.choose(rig.screen, honours::kMenu, 3), 384, 4247));
    ScreenContext c = rig.context();
    // The squad may change only once the question has been answered with Done, not already when
    // the menu opens it.
    rig.screen.returned(c, rig.view, answer::Cancel{});
    EXPECT_EQ(w.teams[kMarketTeam].squad(), (std::vector<std::uint16_t>{100, 101, 102}));
    EXPECT_EQ(rig.manager().honours_flag(), 0);

    ASSERT_TRUE(market_opens(rig.choose(rig.screen, honours::kMenu, 3), 384, 4247));
    rig.screen.returned(c, rig.view, answer::Done{});
    EXPECT_EQ(w.teams[kMarketTeam].squad(), (std::vector<std::uint16_t>{100, 101, 17000, 102}));
    EXPECT_EQ(rig.manager().honours_flag(), 1);
    // The club word holds the club in the upper byte and the country in the lower: 1 x 256 + 3 =
    // 259.
    EXPECT_EQ(w.players[17000].club(), 1 << 8 | 3);
    EXPECT_EQ(w.players[17000].contract_word(), w.globals.season_year() + 15);
    EXPECT_EQ(rig.view.states[rig.index(honours::kMenu)].as<widget::Options>()->texts[3], "Abmelden");

    // The same menu item now asks the other question, because the flag is set; its label changed
    // with it.
    ASSERT_TRUE(market_opens(rig.choose(rig.screen, honours::kMenu, 3), 384, 4249));
    rig.screen.returned(c, rig.view, answer::Done{});
    EXPECT_EQ(w.teams[kMarketTeam].squad(), (std::vector<std::uint16_t>{100, 101, 102}));
    EXPECT_EQ(rig.manager().honours_flag(), 0);
    EXPECT_EQ(w.players[17000].club(), 0);

    // Into an empty squad he goes first.
    rig.squad(30, {});
    rig.choose(rig.screen, honours::kMenu, 3);
    rig.screen.returned(c, rig.view, answer::Done{});
    EXPECT_EQ(w.teams[kMarketTeam].squad(), (std::vector<std::uint16_t>{17000}));
}

// The overview leaves out the empty place 0 of the list: joining [0, 100, 101], the manager goes
// after 100 in the list and in the overview; leaving [0, 100, 17000, 101] takes out his own row,
// not the one at his place in the list.
TEST(PersonalPage, JoiningAndLeavingMoveTheOwnOverviewRowPastAnEmptyPlace) {
    struct Case {
        std::vector<std::uint16_t> squad;
        std::uint16_t flag;  // 1: registered, so the menu item leaves
        std::uint16_t text;
        std::vector<std::uint16_t> squad_after, rows_after;
    };
    const std::vector<Case> cases = {
        {{0, 100, 101}, 0, 4247, {0, 100, 17000, 101}, {100, 17000, 101}},
        {{0, 100, 17000, 101}, 1, 4249, {0, 100, 101}, {100, 101}},
    };
    for (const Case& k : cases) {
        PageRig rig(0);
        World& w = *rig.state.world;
        // Nobody else has the value 2 here. He goes between 100 with 1 and 101 with 6, so finding
        // the place must not depend on a player with an equal value.
        testkit::put_u8(w.players[100], 509, 1);
        testkit::put_u8(w.players[101], 509, 6);
        testkit::put_u8(w.players[17000], 509, 2);
        rig.squad(30, k.squad);
        rig.manager().set_honours_flag(k.flag);
        // The overview is stored before the page opens, made from the squad as it then is. The
        // page has to move the row in this stored copy itself; a changed squad list alone would
        // leave the old rows in place.
        rig.state.game->club_overviews[ClubKey{0, 1}] = *players::club_overview_at(w, *rig.game.base(), 0, 1);
        rig.open_page();
        ScreenContext c = rig.context();
        ASSERT_TRUE(market_opens(rig.choose(rig.screen, honours::kMenu, 3), 384, k.text));
        rig.screen.returned(c, rig.view, answer::Done{});
        EXPECT_EQ(w.teams[kMarketTeam].squad(), k.squad_after);
        std::vector<std::uint16_t> rows;
        // The rows are compared by player number, so a row taken out at the wrong index shows up
        // at once.
        for (const SquadNote& note : rig.state.game->club_overviews.at(ClubKey{0, 1}).squad_notes) rows.push_back(note.player);
        EXPECT_EQ(rows, k.rows_after) << k.text;
    }
}

TEST(PersonalPage, LeavingAfterTheOwnPlayerLeftTheSquadClearsOnlyTheMark) {
    PageRig rig(0);
    rig.squad(30, {100, 101});
    // The flag says registered, but 17000 is not in the squad. Leaving must cope with not finding
    // him and take nobody else out instead.
    rig.manager().set_honours_flag(1);
    rig.open_page();
    ASSERT_TRUE(market_opens(rig.choose(rig.screen, honours::kMenu, 3), 384, 4249));
    ScreenContext c = rig.context();
    rig.screen.returned(c, rig.view, answer::Done{});
    EXPECT_EQ(rig.manager().honours_flag(), 0);
    EXPECT_EQ(rig.state.world->teams[kMarketTeam].squad(), (std::vector<std::uint16_t>{100, 101}));
    // With the flag cleared the menu offers registration again; otherwise the manager would be
    // stuck between the two states.
    EXPECT_TRUE(market_opens(rig.choose(rig.screen, honours::kMenu, 3), 384, 4247));
}

TEST(PersonalPage, HoldingsRowsAndTheirFlag) {
    // Share 9 does not exist in a block of three, so the holding in slot 7 gets no row and nothing
    // is read beyond the shares.
    const std::vector<HoldingSpec> held = {{.slot = 5, .share = 1, .average = 10.0f, .count = 100},
                                           {.slot = 7, .share = 9, .average = 10.0f, .count = 100}};
    PageRig rig(0, held);
    rig.state.world->globals.set_options([] {
        records::U8s<39> o{};
        o[28] = 1;
        return o;
    }());
    rig.open_page();
    auto& list = rig.list(honours::kHoldings);
    ASSERT_EQ(list.items.size(), 1u);
    // Among the cells are the count of 100, the average of 10, the latest price of 20 and the
    // value 100 x 20 = 2.000. The last cell is empty.
    EXPECT_EQ(list.items[0], "Alpha\t100\t0.1\t10,--\t20,--\t2.000\t");
    rig.pick(rig.screen, honours::kHoldings, 0);  // the share has no club: its flag cannot change
    EXPECT_EQ(stock::share_holdings(*rig.state.world, 0).slots[5].state, 0);
    EXPECT_TRUE(market_opens(rig.choose(rig.screen, honours::kMarketChoice, 0), 431));
}

TEST(HonoursRegistry, ThePageAndTheMarketDialogsAreServed) {
    const ScreenRegistry screens = registry::screen_registry();
    const auto map = registry::dialog_map(screens);
    // A dialog without an entry in this map has no screen to serve it, however well the screen
    // class itself works.
    for (std::uint16_t d : {175, 431, 432, 433}) EXPECT_TRUE(map.contains(d)) << d;
}

}  // namespace honours_market_test
}  // namespace qz
