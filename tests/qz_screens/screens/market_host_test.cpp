// The transfer market through the screen host with the real registry: the cycle asks for the
// market list (287), a listed player's row opens the bid dialog (289 or 290), its OK leads into
// the negotiation planner (412), and the day chosen there becomes the own club's offer.
#include <gtest/gtest.h>

#include "market_rig.hpp"
#include "qz_core/cycle/play_time.hpp"
#include "qz_screens/host/host.hpp"
#include "qz_screens/host/registry.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/market/transfer_list.hpp"
#include "qz_screens/screens/office/planner.hpp"

namespace qz {
namespace market_host_test {

namespace mk = screens::market;
using market_rig::MarketRig;
using testkit::ListingSpec;
using testkit::put_i16;

constexpr std::uint16_t kHostPlayer = 31;

// Dialog 412 with its week caption, the seven days, the action text, the notepad, OK and Cancel.
DialogTemplate host_planner_dialog() {
    testkit::DialogBuilder b("Terminplaner");
    b.control(rch::ControlKind::Text{}, {10, 10, 300, 24}, screens::planner::kWeekCaption, "%s - %s");
    // The item's index in this list is the day counted from the start of the week, so the seven
    // options are items 0 to 6.
    b.control(market_rig::market_options(7), {20, 40, 220, 160}, screens::planner::kDays);
    b.control(rch::ControlKind::Text{}, {10, 200, 300, 214}, screens::planner::kActionText);
    b.control(rch::ControlKind::Button{0, 0}, {10, 220, 50, 240}, screens::planner::kNotepad);
    b.control(rch::ControlKind::Button{1272, 1272}, {560, 440, 620, 464}, 1);
    b.control(rch::ControlKind::Button{1260, 1260}, {490, 440, 550, 464}, 2);
    return b.build();
}

// Stands in for the cycle's side of the screen host: it keeps the sending end for requests and the
// receiving end for answers, while the host owns the two opposite ends.
struct HostRig {
    MarketRig rig;
    std::optional<Game> game;
    SharedStateHandle state = make_shared_state(cycle::new_play_time());
    std::optional<ScreenHost> host;
    std::optional<Sender<CycleRequest>> requests;
    std::optional<Receiver<CycleAnswer>> answers;

    explicit HostRig(std::uint8_t listing_state) {
        rig.other(kHostPlayer);
        // With the period starting on the rig's day, item 0 of the planner is today, and the
        // offer's day can be compared with kRigDay directly.
        put_i16(rig.b.globals, 78, market_rig::kRigDay);  // the week starts today
        rig.base->rules.value.strength_values.assign(14, 1.0);
        rig.base->rules.value.position_factors.assign(11, 1.0);
        rig.base->rules.value.months.assign(13, 7);
        rig.list(ListingSpec{.player = kHostPlayer, .state = listing_state, .club = 2}, 300'000, 40'000);
        rig.build();
        rch::DialogMap dialogs = market_rig::market_dialogs();
        // The planner dialog has to be in the map before the map is moved into the Game in the
        // next statement.
        dialogs[412] = host_planner_dialog();
        game.emplace(std::filesystem::path{}, std::move(dialogs), rig.base, market_rig::market_texts(),
                     std::map<std::uint16_t, std::string>{});
        {
            // The lock lives in its own block, so it is released before the host is given the same
            // state. The world and the game are moved, so from here on tests read them through the
            // host, not through rig.state.
            auto s = state->lock();
            s->world = std::move(rig.state.world);
            s->game = std::move(rig.state.game);
        }
        // Each channel runs one way, with the sender first and the receiver second. Keeping one
        // end of each gives the test a request path in and an answer path out.
        auto request_channel = make_channel<CycleRequest>();
        auto answer_channel = make_channel<CycleAnswer>();
        requests.emplace(std::move(request_channel.first));
        answers.emplace(std::move(answer_channel.second));
        host.emplace(registry::screen_registry(), state,
                     CycleHostEnds{std::move(request_channel.second), std::move(answer_channel.first)});
    }
    std::uint16_t top() const { return host->top_view().dialog; }
    // Events name a control by its index in the dialog, not by its id. Both lookups are
    // dereferenced unchecked, so the dialog and the id must exist.
    std::size_t index(std::uint16_t dialog, std::uint16_t id) const { return *screen::control_index(*game->dialog(dialog), id); }
    DialogAction event(const UiEvent& e) { return host->event(*game, e, false); }
};

TEST(MarketHost, FromTheListThroughTheBidDialogIntoThePlanner) {
    // The two states take different bid dialogs, 290 and 289, but must end in the same offer.
    for (const std::uint8_t listing_state : {std::uint8_t{2}, std::uint8_t{3}}) {
        const std::uint16_t bid_dialog = listing_state == 2 ? 290 : 289;
        HostRig h(listing_state);
        // Sending just queues the request. The dialog appears when the host is polled.
        EXPECT_FALSE(h.requests->send(CycleRequest{287, args::Plain{}}));
        ASSERT_EQ(h.host->poll(*h.game), DialogAction::Show);
        ASSERT_EQ(h.top(), 287);
        ASSERT_EQ(h.host->top_view().states[h.index(287, mk::kListingList)].as<widget::List>()->items.size(), 1u);

        EXPECT_EQ(h.event(ev::Row{h.index(287, mk::kListingList), 0}), DialogAction::Show);
        ASSERT_EQ(h.top(), bid_dialog) << int(listing_state);
        // The bid dialog lies on top of the list, which stays open below it.
        EXPECT_EQ(h.host->stack().size(), 2u);

        EXPECT_EQ(h.event(ev::Click{h.index(bid_dialog, 1)}), DialogAction::Show);
        // The planner takes the bid dialog's place: the stack still has two entries, so leaving
        // the planner leads back to the list and not to a finished bid.
        ASSERT_EQ(h.top(), 412);
        EXPECT_EQ(h.host->stack().size(), 2u);

        // The first day of the week is today: choosing it schedules the offer.
        EXPECT_EQ(h.event(ev::Item{h.index(412, screens::planner::kDays), 0}), DialogAction::Show);
        EXPECT_EQ(h.top(), 287);
        EXPECT_EQ(h.host->stack().size(), 1u);
        EXPECT_FALSE(h.answers->try_receive().value.has_value());  // the list is still open

        // Taken after the last event, because the host works on the same shared state. The lock
        // ends with the loop's pass, before the next rig is set up.
        auto s = h.host->lock_state();
        const auto offers = transfers::transfer_offers(*s->world);
        ASSERT_EQ(offers.size(), 1u);
        EXPECT_EQ(offers[0].player, kHostPlayer);
        EXPECT_EQ(offers[0].value, mk::kBidMode);
        EXPECT_EQ(offers[0].day, market_rig::kRigDay);
        // The offer carries two bids, the selling club 2 first and the own club second, both in
        // nation 3.
        EXPECT_EQ(offers[0].bids, (std::vector<transfers::Bid>{{3, 2}, {3, market_rig::kOwnClub}}));
    }
}

TEST(MarketHost, CancellingTheBidDialogReturnsToTheList) {
    HostRig h(2);
    EXPECT_FALSE(h.requests->send(CycleRequest{287, args::Plain{}}));
    ASSERT_EQ(h.host->poll(*h.game), DialogAction::Show);
    h.event(ev::Row{h.index(287, mk::kListingList), 0});
    ASSERT_EQ(h.top(), 290);
    // Cancel removes the bid dialog alone, so the list is on top again without a new request from
    // the cycle.
    EXPECT_EQ(h.event(ev::Click{h.index(290, 2)}), DialogAction::Show);
    EXPECT_EQ(h.top(), 287);
    auto s = h.host->lock_state();
    // Opening and cancelling the bid dialog must leave no trace in the world; the other test gets
    // its offer after a day is chosen in the planner.
    EXPECT_TRUE(transfers::transfer_offers(*s->world).empty());
}

}  // namespace market_host_test
}  // namespace qz
