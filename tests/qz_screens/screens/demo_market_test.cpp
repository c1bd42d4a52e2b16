// The market dialogs of the generated demo installation, opened over its saved game as the
// program loads it: each shows what the market area put into the save and the executable.
#include <gtest/gtest.h>

#include "qz_core/cycle/start_menu.hpp"
#include "qz_core/cycle/start_steps.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/market/offers.hpp"
#include "qz_screens/screens/market/search.hpp"
#include "qz_screens/screens/market/stars.hpp"
#include "qz_screens/screens/market/transfer_list.hpp"
#include "qz_screens/screens/market/watch_list.hpp"
#include "support/game_installation.hpp"
#include "support/installation/market.hpp"
#include "support/scratch.hpp"

namespace qz {
namespace demo_market_test {

namespace mk = screens::market;
namespace demo = testkit::installation;

// One loaded game serves all market dialogs in turn, so each screen opens over the same world and
// game state.
struct DemoMarket {
    testkit::ScratchDir scratch;
    std::optional<Game> game;
    SharedState state;

    // A separate void function rather than a constructor, because ASSERT macros return from the
    // function they stand in. The caller wraps it in ASSERT_NO_FATAL_FAILURE, or the test would
    // run on without a game.
    void load() {
        const std::filesystem::path dir = scratch.path() / "game";
        testkit::write_game_installation(dir, testkit::demo_game());
        auto loaded = Game::load(dir);
        ASSERT_TRUE(loaded) << loaded.error().message;
        game.emplace(std::move(*loaded));
        ASSERT_TRUE(game->base());
        // Patched before any dialog is looked up, so that open() builds its views from the patched
        // templates.
        patches::patch_dialogs(*game);
        state.world = testkit::demo_game_world().world();
        state.game = cycle::game_state_from_world(*state.world, *game->base(), 1, 2, default_start_steps());
    }
    View open(DialogScreen& screen, std::uint16_t dialog) {
        const DialogTemplate* d = game->dialog(dialog);
        // Not fatal, since ASSERT cannot be used in a function that returns a value.
        EXPECT_NE(d, nullptr) << dialog;
        View view = View::make(*d, dialog);
        ScreenContext context{*game, *d, state};
        screen.open(context, view, args::Plain{});
        return view;
    }
    // The reference points into the view passed in, so that view has to outlive it. The list must
    // exist under this id, as the pointer is dereferenced directly.
    const widget::List& list(const View& view, std::uint16_t id) const {
        return *screen::control_state<widget::List>(*game->dialog(view.dialog), view, id);
    }
};

TEST(DemoMarket, EveryMarketDialogShowsTheSavedMarket) {
    DemoMarket demo_market;
    ASSERT_NO_FATAL_FAILURE(demo_market.load());

    mk::TransferListScreen market;
    const View listing = demo_market.open(market, 287);
    // The squad area's listing of an own player and the market area's three.
    const auto& rows = demo_market.list(listing, mk::kListingList);
    EXPECT_EQ(rows.items.size(), 4u);
    // Searches the row values, so the place of the foreigner in the list does not matter.
    EXPECT_NE(std::find(rows.row_values.begin(), rows.row_values.end(), demo::kDemoForeigner), rows.row_values.end());
    EXPECT_EQ(listing.control_text(*screen::control_index(*demo_market.game->dialog(287), mk::kListingCount)),
              "4 Spieler auf der Liste");

    mk::OffersScreen offers;
    // The view is a temporary here. It lives until the comparison is finished, which is long
    // enough for the reference list() returns.
    EXPECT_EQ(demo_market.list(demo_market.open(offers, 25), mk::kOffersList).row_values,
              (std::vector<std::uint64_t>{demo::kDemoMidfielder}));

    mk::WatchListScreen watch;
    const View watched = demo_market.open(watch, 27);
    const auto& watch_rows = demo_market.list(watched, mk::kWatchList);
    // Compares the order too: the striker comes first, so items[0] read below is his line. Fatal,
    // because that read needs at least one row.
    ASSERT_EQ(watch_rows.row_values, (std::vector<std::uint64_t>{demo::kDemoStriker, demo::kDemoKeeper}));
    // The tabs on both sides make sure whole columns match, not just parts of longer values.
    EXPECT_NE(watch_rows.items[0].find("\t8.3\tV-12T\t"), std::string::npos) << watch_rows.items[0];

    mk::StarsScreen stars;
    const View starred = demo_market.open(stars, 462);
    EXPECT_EQ(demo_market.list(starred, mk::kPositionStars).items.size(), 3u);
    EXPECT_EQ(demo_market.list(starred, mk::kAbilityStars).items.size(), 2u);

    screens::search::PlayerSearchScreen search;
    const View form = demo_market.open(search, 154);
    const DialogTemplate& d154 = *demo_market.game->dialog(154);
    const auto* regions = screen::control_state<widget::Combo>(d154, form, screens::search::kRegionCombo);
    ASSERT_NE(regions, nullptr);
    // Three regions of the default list, the six leagues of the main country, "other countries".
    EXPECT_EQ(regions->items.size(), 10u);
    const auto* abilities = screen::control_state<widget::Combo>(d154, form, screens::search::kAbilityCombo);
    ASSERT_NE(abilities, nullptr);
    EXPECT_EQ(abilities->items, (std::vector<std::string>{"beliebig", "Tempo", "Technik", "Reflexe"}));

    screens::search::SearchOrderScreen order;
    // The view is not needed; opening alone must already give the screen an order.
    demo_market.open(order, 156);
    EXPECT_TRUE(order.order().has_value());
}

}  // namespace demo_market_test
}  // namespace qz
