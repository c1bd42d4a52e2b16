// The merchandise and donations dialogs of the generated demo installation, opened over its saved
// game as the program loads it: the range shows the block of the save with the names and prices
// of the executable's catalogue, and the single human has nobody to give to.
#include <gtest/gtest.h>

#include "qz_core/cycle/start_menu.hpp"
#include "qz_core/cycle/start_steps.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/finances/donations.hpp"
#include "qz_screens/screens/finances/merchandise.hpp"
#include "support/game_installation.hpp"
#include "support/scratch.hpp"

namespace qz {
namespace demo_merchandise_test {

namespace merch = screens::merchandise;

// Besides opening dialogs it sends events and reads the club's record, so a test can follow a
// booking from the click into the world.
struct DemoMerchandise {
    testkit::ScratchDir scratch;
    std::optional<Game> game;
    SharedState state;

    // Void so that the ASSERT macros can be used; the tests stop through ASSERT_NO_FATAL_FAILURE
    // if it fails. The world is set before the game state, which is built from it.
    void load() {
        const std::filesystem::path dir = scratch.path() / "game";
        testkit::write_game_installation(dir, testkit::demo_game());
        auto loaded = Game::load(dir);
        ASSERT_TRUE(loaded) << loaded.error().message;
        game.emplace(std::move(*loaded));
        ASSERT_TRUE(game->base());
        patches::patch_dialogs(*game);
        state.world = testkit::demo_game_world().world();
        state.game = cycle::game_state_from_world(*state.world, *game->base(), 1, 2, default_start_steps());
    }
    // The arguments carry what a dialog needs from its caller, such as the row of the article to
    // show.
    View open(DialogScreen& screen, std::uint16_t dialog, const DialogArgs& args = args::Plain{}) {
        const DialogTemplate* d = game->dialog(dialog);
        EXPECT_NE(d, nullptr) << dialog;
        View view = View::make(*d, dialog);
        ScreenContext context{*game, *d, state};
        screen.open(context, view, args);
        return view;
    }
    // The event type is chosen by the caller and built from the control's index. The view handles
    // the event first, so the screen already finds the widget in its new state, for example with
    // the box ticked.
    template <typename Event> Transition handle(DialogScreen& screen, View& view, std::uint16_t id) {
        const DialogTemplate& d = *game->dialog(view.dialog);
        const Event event{*screen::control_index(d, id)};
        view.handle_event(d, event);
        ScreenContext context{*game, d, state};
        return screen.event(context, view, event, false);
    }
    // Returns a reference into the view, which must outlive its use.
    const std::string& text(const View& view, std::uint16_t id) const {
        return view.control_text(*screen::control_index(*game->dialog(view.dialog), id));
    }
    const Team& club() const {
        // The saved club's number counts from the first Team record of its country, so both are
        // added to get the index.
        return state.world->teams.at(static_cast<std::size_t>(testkit::kSavedFirstTeam) + testkit::kSavedClub);
    }
};

TEST(DemoMerchandise, TheRangeShowsTheSavedArticlesAndBooksAnOptionAtTheMonthsFactor) {
    DemoMerchandise demo;
    ASSERT_NO_FATAL_FAILURE(demo.load());
    merch::MerchandiseScreen range;
    View view = demo.open(range, merch::kRangeDialog);
    const auto* list = screen::control_state<widget::List>(*demo.game->dialog(56), view, merch::kArticles);
    ASSERT_NE(list, nullptr);
    // Fatal, because both rows are read by index below.
    ASSERT_EQ(list->items.size(), 2u);
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(list->items[0].rfind("Schal der ", 0), 0u) << list->items[0];
    EXPECT_NE(list->items[0].find("\t8,--\t15,--\t2000\t"), std::string::npos) << list->items[0];
    EXPECT_EQ(list->items[1].rfind("Wimpel 2\t3,--\t9,--\t500\t", 0), 0u) << list->items[1];
    EXPECT_EQ(demo.text(view, merch::kArticleCount), "2 Artikel im Angebot");

    // The pennant is fixed: its dialog offers no way to take it out.
    merch::ArticleScreen article;
    // Rows count from zero, so 1 is the second article, the pennant of items[1].
    const View pennant = demo.open(article, merch::kArticleDialog, args::Number{1});
    EXPECT_TRUE(pennant.states[*screen::control_index(*demo.game->dialog(57), merch::kDrop)].hidden);

    // The save was made in October, whose factor is 9: the first option costs 90,000.
    const std::int32_t before = demo.club().get_at<records::I32>(1240, "test");
    demo.handle<ev::CheckToggle>(range, view, merch::kFirstOption);
    // Control 1 closes the dialog with Done. The amount is compared only after this click, so the
    // test leaves open which of the two events books it.
    EXPECT_EQ(demo.handle<ev::Click>(range, view, 1), Transition{transition::Close{answer::Done{}}});
    EXPECT_EQ(demo.club().get_at<records::I32>(1240, "test"), before + 90'000);
}

TEST(DemoMerchandise, TheSingleHumanHasNobodyToGiveTo) {
    DemoMerchandise demo;
    ASSERT_NO_FATAL_FAILURE(demo.load());
    screens::donations::DonationsScreen donations;
    const View view = demo.open(donations, screens::donations::kDialog);
    const auto* options =
        screen::control_state<widget::Options>(*demo.game->dialog(63), view, screens::donations::kRecipients);
    ASSERT_NE(options, nullptr);
    // The list keeps four places. Only the first can be chosen, and texts and disabled flags run
    // in parallel, so each "---" must be matched by a true.
    EXPECT_EQ(options->texts, (std::vector<std::string>{"Keinem Verein", "---", "---", "---"}));
    EXPECT_EQ(options->disabled, (std::vector<bool>{false, true, true, true}));
    // Checks only that some text is shown, not the amount.
    EXPECT_NE(demo.text(view, screens::donations::kNetWorth), "");
}

}  // namespace demo_merchandise_test
}  // namespace qz
