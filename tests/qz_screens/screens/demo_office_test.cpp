// The office of the generated demo installation, built from its saved game as the program
// builds it: the squad list holds the club's players and the line-up places lie apart.
#include <gtest/gtest.h>

#include "qz_core/cycle/start_menu.hpp"
#include "qz_core/cycle/start_steps.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/view.hpp"
#include "qz_screens/screens/office/hub_view.hpp"
#include "support/game_installation.hpp"
#include "support/scratch.hpp"

namespace qz {
namespace demo_office_test {

namespace hub = screens::hub;

// Keeps world and game state as plain members instead of a SharedState, because these tests call
// the hub's build_view directly and pass each part themselves.
struct DemoOffice {
    testkit::ScratchDir scratch;
    std::optional<Game> game;
    World world;
    GameState state;
};

// Fills the caller's struct by reference and returns void, which the ASSERT macros need. After a
// fatal failure the struct is only partly filled, so callers must stop there.
void open_demo_office(DemoOffice& office) {
    const std::filesystem::path dir = office.scratch.path() / "game";
    testkit::write_game_installation(dir, testkit::demo_game());
    auto loaded = Game::load(dir);
    ASSERT_TRUE(loaded) << loaded.error().message;
    office.game.emplace(std::move(*loaded));
    ASSERT_TRUE(office.game->base());
    // The office's dialog as the program shows it: place and substitute tips, no OK button.
    patches::patch_dialogs(*office.game);
    office.world = testkit::demo_game_world().world();
    office.state = cycle::game_state_from_world(office.world, *office.game->base(), 1, 2, default_start_steps());
    // Both tests read humans[0], so there has to be one.
    ASSERT_EQ(office.state.humans.size(), 1u);
}

TEST(DemoOffice, SquadListHoldsTheClubsPlayers) {
    DemoOffice office;
    ASSERT_NO_FATAL_FAILURE(open_demo_office(office));
    const HumanManager& human = office.state.humans[0];
    const auto found = office.state.club_overviews.find(ClubKey{human.country, human.club});
    ASSERT_NE(found, office.state.club_overviews.end());
    const ClubOverview& overview = found->second;
    // An empty squad would let the row loop below pass without checking anything.
    ASSERT_FALSE(overview.squad.empty());

    const rch::DialogTemplate* d = office.game->dialog(147);
    ASSERT_NE(d, nullptr);
    View view = View::make(*d, 147);
    hub::HubViewState hub_state;
    hub::build_view(view, *d, *office.game, office.state, overview, &office.world, false, hub_state);

    const auto* list = screen::control_state<widget::List>(*d, view, 2509);
    ASSERT_NE(list, nullptr);
    // Equal sizes, together with the loop, mean that the list has one row for each squad entry.
    // Fatal, since the rows are walked next.
    ASSERT_EQ(list->items.size(), overview.squad.size());
    for (std::size_t r = 0; r < list->items.size(); ++r) {
        // A list row need not stand at the same place as its player in the squad. The row value
        // gives the squad index: a row with value 4 is compared with squad[4].
        const SquadEntry& player = overview.squad[list->row_values.at(r)];
        // Only the beginning is compared, because the row may go on after the name.
        EXPECT_TRUE(list->items[r].starts_with(player.name)) << list->items[r];
    }
}

TEST(DemoOffice, LineupPlacesLieApartAndOffTheSquadList) {
    DemoOffice office;
    ASSERT_NO_FATAL_FAILURE(open_demo_office(office));
    const HumanManager& human = office.state.humans[0];
    const ClubOverview& overview = office.state.club_overviews.at(ClubKey{human.country, human.club});
    const rch::DialogTemplate* d = office.game->dialog(147);
    ASSERT_NE(d, nullptr);
    View view = View::make(*d, 147);
    // This test looks at the finished view only, so a temporary view state is enough.
    hub::build_view(view, *d, *office.game, office.state, overview, &office.world, false, hub::HubViewState{});

    // Every tip's card: the eleven places where the line-up puts them, the substitutes at their
    // own rectangles.
    struct Card {
        float left, top, right, bottom;
    };
    std::vector<Card> cards;
    // Eighteen tips: 2510 to 2520 are the eleven places and 2521 to 2527 the seven substitutes.
    for (std::uint16_t id = 2510; id < 2528; ++id) {
        const auto index = screen::control_index(*d, id);
        ASSERT_TRUE(index) << id;
        const rch::DialogControl& control = d->controls[*index];
        const float width = control.rect.right - control.rect.left;
        const float height = control.rect.bottom - control.rect.top;
        const auto* tip = view.states[*index].as<widget::Tip>();
        ASSERT_NE(tip, nullptr) << id;
        if (id < 2521) {
            // A place without a placement has no position to test, so this stops here instead of
            // dereferencing an empty value.
            ASSERT_TRUE(tip->content && tip->content->placement) << id;
            const auto [x, y] = *tip->content->placement;
            // The placement gives the upper left corner and the control's own rectangle the size.
            // A tip 40 wide placed at x = 100 thus reaches to 140.
            cards.push_back({x, y, x + width, y + height});
        } else {
            cards.push_back({control.rect.left, control.rect.top, control.rect.right, control.rect.bottom});
        }
    }
    const auto overlap = [](const Card& a, const Card& b) {
        // Strict comparisons let cards touch: one ending at 100 and another starting at 100 do not
        // overlap.
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    const auto list_index = screen::control_index(*d, 2509);
    ASSERT_TRUE(list_index);
    const auto& r = d->controls[*list_index].rect;
    const Card list_card{r.left, r.top, r.right, r.bottom};
    // Cards were added in id order, so card a belongs to tip 2510 + a, as the messages say.
    for (std::size_t a = 0; a < cards.size(); ++a) {
        EXPECT_FALSE(overlap(cards[a], list_card)) << "tip " << 2510 + a;
        EXPECT_LE(cards[a].right, 640.0f) << "tip " << 2510 + a;
        EXPECT_LE(cards[a].bottom, 480.0f) << "tip " << 2510 + a;
        // Starting at a + 1 tests each pair once and never a card against itself.
        for (std::size_t b = a + 1; b < cards.size(); ++b) {
            EXPECT_FALSE(overlap(cards[a], cards[b])) << "tips " << 2510 + a << " and " << 2510 + b;
        }
    }
}

}  // namespace demo_office_test
}  // namespace qz
