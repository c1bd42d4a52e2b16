// The fine, bonus, fine result and duties dialogs driven through the screen host, over dialog
// templates made here and a small world: club 2 of country 3 (team 7), managed by the one human,
// with players 11..16 in its squad.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "qz_core/cycle/play_time.hpp"
#include "qz_core/matches/discipline_measures.hpp"
#include "qz_core/matches/duties.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_core/world/step_scale.hpp"
#include "qz_screens/host/decimals.hpp"
#include "qz_screens/host/host.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/office/duties.hpp"
#include "qz_screens/screens/squad/discipline.hpp"
#include "qz_screens/screens/squad/readers.hpp"
#include "support/dialog_builder.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace discipline_screens_test {

using testkit::DialogBuilder;
using testkit::put_i16;
using testkit::put_u16;
using testkit::put_u32;
using testkit::put_text;
using testkit::put_u8;

// Drives the discipline and duties dialogs through a real ScreenHost, so opening, child dialogs
// and closing run as they do in play. Each test builds a Rig, changes world bytes or the club
// overview if it needs to, sends a request over the channel and feeds events to the dialog on top.
// Controls are addressed by id and turned into positions in the topmost template. Child requests
// land in a log kept by the Recorder, the root dialog's answer comes back on a second channel, and
// the remaining checks read the world and overview held in the host's state.
constexpr std::uint16_t kNation = 3;
constexpr std::uint16_t kClub = 2;
constexpr std::size_t kTeam = 7;
constexpr std::size_t kPlayers = 40;
// The order matters: squad row i holds player 11 + i, and args::PersonRef carries such a row, not
// a player id. PersonRef{3} therefore means player 14.
const std::vector<std::uint16_t> kSquad = {11, 12, 13, 14, 15, 16};

// Stands in for the message pop-ups, the player notices and the information pages: keeps the
// request of every opening; a click on control 0 answers done, on control 1 cancel, on control 2
// switches to dialog 400.
class Recorder final : public DialogScreen {
public:
    // The log is held by reference, so the vector passed in must outlive the screen.
    Recorder(std::vector<std::uint16_t> numbers, std::vector<CycleRequest>& log)
        : numbers_(std::move(numbers)), log_(log) {}
    std::span<const std::uint16_t> dialogs() const override { return numbers_; }
    void open(ScreenContext&, View& view, const DialogArgs& args) override {
        log_.push_back(CycleRequest{view.dialog, args});
    }
    // Controls are told apart by position in the template, not by id. Events other than clicks
    // leave the dialog open, and a click on a position above 1 counts as the switch.
    Transition event(ScreenContext&, View&, const UiEvent& event, bool) override {
        const auto* click = std::get_if<ev::Click>(&event);
        if (click == nullptr) return transition::Stay{};
        if (click->control == 0) return transition::Close{answer::Done{}};
        if (click->control == 1) return transition::Close{answer::Cancel{}};
        return transition::Close{answer::Switch{400}};
    }

private:
    std::vector<std::uint16_t> numbers_;
    std::vector<CycleRequest>& log_;
};

DialogControl control_of(rch::ControlKind::Payload payload, std::uint16_t id, rch::Rect rect = {0, 0, 100, 20}) {
    DialogControl c;
    c.kind.payload = std::move(payload);
    c.id = id;
    c.rect = rect;
    return c;
}

// Items are 14 high and start 16 apart, so item 1 spans 16 to 30 with a gap of 2 before it.
rch::ControlKind::Options options_of(std::size_t n) {
    rch::ControlKind::Options o;
    for (std::size_t i = 0; i < n; ++i) {
        o.items.push_back(rch::OptionItem{"", {0, 16.0f * i, 100, 16.0f * i + 14}, {}});
    }
    return o;
}

// OK gets id 1 and Cancel id 2, which is why the tests confirm a dialog with click(1). They are
// appended last, so the positions of the controls already present stay put.
DialogTemplate with_ok_and_cancel(DialogTemplate d) {
    d.controls.push_back(control_of(rch::ControlKind::Button{1272, 1272}, 1));
    d.controls.push_back(control_of(rch::ControlKind::Button{1260, 1260}, 2));
    return d;
}

// The tests fine through button 1867 and talk through button 1868. The amount is set on slider
// 1865 and shown in text 1863, and options 6196 choose the level.
DialogTemplate fine_dialog() {
    DialogTemplate d = DialogBuilder("Strafe").text("", 9924).build();
    d.controls.push_back(control_of(rch::ControlKind::List{}, 1866, {0, 0, 200, 200}));
    d.controls.push_back(control_of(rch::ControlKind::Slider{}, 1865));
    d.controls.push_back(control_of(rch::ControlKind::Text{}, 1863));
    d.controls.push_back(control_of(options_of(3), 6196));
    d.controls.push_back(control_of(rch::ControlKind::Button{5, 5}, 1867));
    d.controls.push_back(control_of(rch::ControlKind::Button{6, 6}, 1868));
    return with_ok_and_cancel(std::move(d));
}

// Options 2947 decide who gets the bonus: item 0 is the whole squad, item 1 the one player
// selected in list 2945.
DialogTemplate bonus_dialog() {
    DialogTemplate d = DialogBuilder("Praemie").text("", 9924).build();
    d.controls.push_back(control_of(rch::ControlKind::List{}, 2945, {0, 0, 200, 200}));
    d.controls.push_back(control_of(rch::ControlKind::Slider{}, 2942));
    d.controls.push_back(control_of(rch::ControlKind::Text{}, 2941));
    d.controls.push_back(control_of(options_of(2), 2947));
    return with_ok_and_cancel(std::move(d));
}

DialogTemplate result_dialog() {
    DialogTemplate d = DialogBuilder("Ergebnis").text("", 9924).build();
    for (std::uint16_t id : {4949, 4945, 4947, 4950}) d.controls.push_back(control_of(rch::ControlKind::Text{}, id));
    // The width is 131 - 10 = 121, one more than the largest bar fill of 120. The fine result test
    // counts on this.
    d.controls.push_back(control_of(rch::ControlKind::Static{}, 5331, {10, 10, 131, 22}));
    return with_ok_and_cancel(std::move(d));
}

DialogTemplate duties_dialog() {
    rch::DialogMap map;
    DialogTemplate d = DialogBuilder("Aufgaben").build();
    d.controls.push_back(control_of(options_of(6), screens::duties::kTabs));
    // The table runs from x 20 to 420 and starts at y 40, with room for 20 rows of 14. The marker
    // test computes its expected position from these numbers.
    d.controls.push_back(control_of(rch::ControlKind::List{}, screens::duties::kTable, {20, 40, 420, 40 + 14 * 20}));
    d.controls.push_back(control_of(rch::ControlKind::Text{}, screens::duties::kSummary));
    d = with_ok_and_cancel(std::move(d));
    map[418] = std::move(d);
    // The patch works on a whole dialog map, hence the detour through a map with the one entry
    // 418. It puts two controls in front of the others, so positions taken before this call no
    // longer fit.
    screens::duties::patch_dialog(map);
    return map[418];
}

// The ids 900 to 902 only keep the buttons distinct. What the Recorder looks at is the position, 0
// to 2, and for that the buttons must stay the first three controls.
DialogTemplate recorder_dialog() {
    DialogTemplate d = DialogBuilder("Nachricht").build();
    d.controls.push_back(control_of(rch::ControlKind::Button{0, 0}, 900));
    d.controls.push_back(control_of(rch::ControlKind::Button{0, 0}, 901));
    d.controls.push_back(control_of(rch::ControlKind::Button{0, 0}, 902));
    return d;
}

std::shared_ptr<const BaseData> base_data() {
    auto base = std::make_shared<BaseData>();
    CountryData country;
    country.nation_id = kNation;
    // Two numberings meet here: the country has index 0 in the data files but nation id 3. The
    // human manager and ClubKey use the index, the team record uses the nation id.
    base->data_files.countries[0] = std::move(country);
    // Fine steps of 10 hundreds, bonus steps of 1 (thousands or hundreds).
    base->rules.discipline.fine_scale = StepScale{{{0xFFFFFFFFu, 10}}};
    // The first 100 positions add 1 each and later ones 5 each, so position 120 gives 100 + 20 x 5
    // = 200. The unit depends on who gets the bonus.
    base->rules.discipline.bonus_scale = StepScale{{{100, 1}, {0xFFFFFFFFu, 5}}};
    base->rules.discipline.fine_thresholds = {10, 20, 30, 40, 50, 20, 40, 60, 80, 100, 30, 60, 90, 120, 150};
    base->rules.discipline.flag_group_masks.assign(32, 0);
    base->rules.lineup.second_place_kind_words.assign(21, 0);
    // Entry 6 matches the 6 given to the players in small_world and to position_class in
    // overview_of. Text 7006 is "MF", which the duties test looks for in the rows.
    base->rules.lineup.second_place_kind_words[6] = 7006;
    return base;
}

World small_world() {
    World world;
    // One block of 820 zeroed bytes per player. Player ids index the blocks directly, so block 0
    // exists but is left empty.
    world.players = PlayerBlocks({BlockBytes(std::vector<std::uint8_t>(820 * kPlayers))}, kPlayers);
    world.teams.resize(kTeam + 2);
    world.extras.resize(1);
    // Stores the offset that turns a club number into a team index: 5 + club 2 = team 7. If kTeam
    // or kClub changes, this entry follows by itself.
    put_i16(world.countries, 952 + 2 * kNation, static_cast<std::int16_t>(kTeam - kClub));
    put_i16(world.countries, 718 + 2 * kNation, 4);  // four clubs
    put_u8(world.countries, 1654 + kNation, 1);      // fully simulated
    put_i16(world.globals, 20, 1);  // manager slot 0 takes part
    put_u16(world.globals, 76, 30);  // day 30 of the season
    Team& team = world.teams[kTeam];
    put_text(team, 0, "Kickers");
    // The record number counts from 1, so record 1 is extras[0], the only one made above and the
    // one the OK test of the duties dialog reads.
    put_u8(team, 149, 1);  // Extra record 1
    put_u8(team, 265, kClub);
    put_u8(team, 269, kNation);
    team.set_squad(kSquad);
    for (std::size_t id = 1; id < kPlayers; ++id) {
        // The duties tests see this 100 again as effective_abilities()[0] when nothing has been
        // taken off the player.
        for (std::size_t k = 0; k < 7; ++k) put_u8(world.players[id], 623 + k, 100);
        // Strength rises with the id, so the order by strength, 16 down to 11, is the reverse of
        // the squad order. A list that skipped the sorting would show up at once.
        put_u8(world.players[id], 508, static_cast<std::uint8_t>(id));  // strength: the later, the stronger
        put_u8(world.players[id], 509, 6);
    }
    return world;
}

// Fills three vectors in step: one index stands for the same player in squad, squad_values and
// squad_contracts, and it equals his place in the team's squad. A test that changes the squad in
// the team must adjust the matching overview row itself. The duty lists are left at their
// defaults.
ClubOverview overview_of(const World& world) {
    ClubOverview o;
    for (std::uint16_t id : kSquad) {
        SquadEntry e;
        e.strength = world.players[id].category();
        e.position_class = 6;
        o.squad.push_back(e);
        o.squad_values.push_back(lineup::kDefaultValues);
        PlayerContractView c;
        c.person_link = id;
        o.squad_contracts.push_back(c);
    }
    return o;
}

// One host with its game, state and both channel ends. Tests that run several cases make a new Rig
// for each, so that no open dialog or changed byte carries over.
struct Rig {
    // Declared before host because the Recorder inside the host refers to it: members are
    // destroyed in reverse order, so the log outlives the screen that writes to it. Copying or
    // moving a Rig would leave that reference pointing at the old object.
    std::vector<CycleRequest> children;
    Game game;
    Sender<CycleRequest> to_host;
    Receiver<CycleAnswer> from_host;
    std::optional<ScreenHost> host;

    Rig() : game(make_game()) {
        ScreenRegistry registry;
        registry.push_back(registry::entry("screens/discipline", std::make_unique<screens::discipline::FineScreen>()));
        registry.push_back(registry::entry("screens/discipline", std::make_unique<screens::discipline::BonusScreen>()));
        registry.push_back(
            registry::entry("screens/discipline", std::make_unique<screens::discipline::FineResultScreen>()));
        registry.push_back(registry::entry("screens/duties", std::make_unique<screens::duties::DutiesScreen>()));
        // Each number listed here also needs a template in make_game, where the same seven numbers
        // get the recorder dialog.
        registry.push_back(registry::entry(
            "recorder", std::make_unique<Recorder>(std::vector<std::uint16_t>{380, 384, 86, 87, 88, 399, 400}, children)));
        auto [request_tx, request_rx] = make_channel<CycleRequest>();
        auto [answer_tx, answer_rx] = make_channel<CycleAnswer>();
        to_host = std::move(request_tx);
        from_host = std::move(answer_rx);
        // The host gets the receiving end for requests and the sending end for answers, while the
        // Rig keeps the opposite two. Its state starts from a new play time and is filled in
        // below.
        host.emplace(std::move(registry), make_shared_state(cycle::new_play_time()),
                     CycleHostEnds{std::move(request_rx), std::move(answer_tx)});
        auto state = host->lock_state();
        state->world = small_world();
        GameState g;
        HumanManager human;
        human.has_club = 1;
        // This is the index into the country table, matching ClubKey{0, kClub}, and not nation id
        // 3.
        human.country = 0;
        human.club = kClub;
        human.first_name = "Otto";
        human.last_name = "Rehm";
        g.humans.push_back(human);
        // The fixed seed makes random draws repeat from run to run, so exact results can be
        // expected.
        g.rng = GameRng::from_seed(11);
        // Must come after the world is set, since the strengths are read from its players. The key
        // has to match the one overview() looks up.
        g.club_overviews[ClubKey{0, kClub}] = overview_of(*state->world);
        state->game = std::move(g);
    }

    // Runs in the constructor's initialiser list, before the constructor body, and is static
    // because it needs nothing from the Rig.
    static Game make_game() {
        rch::DialogMap dialogs;
        dialogs[85] = fine_dialog();
        dialogs[195] = bonus_dialog();
        dialogs[392] = result_dialog();
        dialogs[418] = duties_dialog();
        for (std::uint16_t n : {380, 384, 86, 87, 88, 399, 400}) dialogs[n] = recorder_dialog();
        // The tests compare finished strings, so the words and money formats used by the dialogs
        // are fixed here. Text 5324 is also the one named in the fine result test's request.
        std::map<std::uint16_t, std::string> texts = {
            {2155, "%s%d,%02d Mio"}, {2156, "%s%d.%03d"}, {2157, "%s%d"}, {5324, "Strafe fuer %s"},
            {4771, "Wert"},          {4036, "Info"},      {7006, "MF"}};
        return Game({}, std::move(dialogs), base_data(), std::move(texts), {});
    }

    // Sending only queues the request; the poll that follows makes the host take it and open the
    // dialog. If the send reports an error, the test fails but still goes on to poll.
    DialogAction request(std::uint16_t dialog, DialogArgs args = args::Plain{}) {
        EXPECT_FALSE(to_host.send(CycleRequest{dialog, std::move(args)}));
        return host->poll(game);
    }
    // Does not wait: the result is empty while the root dialog is still open. Receiving also
    // removes the answer, so each one can be read only once.
    std::optional<CycleAnswer> answer() { return from_host.try_receive().value; }
    // Lists the open dialogs from the bottom up, so the root comes first and the dialog that
    // receives events comes last.
    std::vector<std::uint16_t> shown() const {
        std::vector<std::uint16_t> dialogs;
        for (const auto& open : host->stack()) dialogs.push_back(open.view.dialog);
        return dialogs;
    }
    // Searches only the topmost dialog, so an id belonging to the dialog beneath a pop-up is not
    // found. In that case the test is marked as failed and position 0 is returned, so the event
    // still goes out, to the first control.
    std::size_t index_of(std::uint16_t id) const {
        const auto& controls = game.dialog(host->stack().back().view.dialog)->controls;
        for (std::size_t i = 0; i < controls.size(); ++i) {
            if (controls[i].id == id) return i;
        }
        ADD_FAILURE() << "no control " << id;
        return 0;
    }
    // Relies on the view's states lying in the same order as the template's controls. Asking for
    // the wrong widget type throws from std::get instead of returning a default.
    template <typename T> T& top_state(std::uint16_t id) {
        return std::get<T>(host->top_view_mut().states.at(index_of(id)).widget);
    }
    void click(std::uint16_t id) { host->event(game, ev::Click{index_of(id)}, false); }
    void item(std::uint16_t id, std::size_t item) { host->event(game, ev::Item{index_of(id), item}, false); }
    void set_value(std::uint16_t id, std::int32_t v) { host->event(game, ev::SetValue{index_of(id), v}, false); }
    void select_row(std::uint16_t id, std::size_t row) { host->event(game, ev::Row{index_of(id), row}, false); }
    // The top recorder answers: 0 done, 1 cancel, 2 switch to 400.
    void answer_child(std::size_t how) { host->event(game, ev::Click{how}, false); }

    Player& player(std::uint16_t id) { return host->lock_state()->world->players[id]; }
    Team& team() { return host->lock_state()->world->teams[kTeam]; }
    ClubOverview& overview() { return host->lock_state()->game->club_overviews.at(ClubKey{0, kClub}); }
};

// Typed as CycleAnswer so it compares directly with the optional from answer(). An empty optional
// is unequal to every value, so a root that has not closed fails the check.
const CycleAnswer kDoneAnswer = answer::Done{};

// --- Fine dialog --------------------------------------------------------------------------------

TEST(FineDialog, OpensOnTheHubRowsPlayerOrTheFirst) {
    struct Case {
        DialogArgs args;
        std::optional<std::size_t> selected;
    };
    const Case cases[] = {
        {args::PersonRef{3}, 3},  // the row of player 14
        {args::Plain{}, 0},
        {args::PersonRef{40}, 0},  // no such row
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.request(85, c.args);
        EXPECT_EQ(rig.top_state<widget::List>(1866).selected, c.selected);
        EXPECT_EQ(rig.top_state<widget::List>(1866).items.size(), kSquad.size());
        // The slider opens at 100, which is 100 x 10 = 1000 hundreds on the fine scale, whichever
        // player is selected.
        EXPECT_EQ(rig.top_state<widget::Slider>(1865).value, 100);
        EXPECT_EQ(rig.top_state<widget::Slider>(1865).max, 500);
        EXPECT_EQ(rig.top_state<widget::Text>(9924).text, "Strafe");
    }
    // A manager's own entry is not in the list: its row selects the first player.
    Rig rig;
    // Row 0 is changed both in the team and in the overview, as the two must name the same person.
    // The overview keeps six rows, yet the list shows two entries, so its length follows the
    // team's squad.
    rig.team().set_squad(std::vector<std::uint16_t>{17001, 11, 12});
    rig.overview().squad_contracts[0].person_link = 17001;
    rig.request(85, args::PersonRef{0});
    EXPECT_EQ(rig.top_state<widget::List>(1866).items.size(), 2u);
    EXPECT_EQ(rig.top_state<widget::List>(1866).selected, 0u);
}

TEST(FineDialog, RunsItsQueueAndClosesWhenEmpty) {
    Rig rig;
    rig.request(85, args::PersonRef{1});  // player 12, no misconduct
    rig.item(6196, 2);                    // level 0 -> 2
    rig.click(1867);
    EXPECT_EQ(rig.shown(), (std::vector<std::uint16_t>{85, 380}));
    ASSERT_EQ(rig.children.size(), 1u);
    EXPECT_EQ(rig.children[0], (CycleRequest{380, args::Text{3642}}));
    // Answering the first child is what lets the second one open: the two are queued and never lie
    // on the stack together.
    rig.answer_child(0);
    EXPECT_EQ(rig.shown(), (std::vector<std::uint16_t>{85, 88}));
    EXPECT_EQ(rig.children.back(), (CycleRequest{88, args::Number{12}}));
    EXPECT_EQ(rig.team().get_at<records::I16>(2064, "test"), 2);
    rig.answer_child(0);
    EXPECT_EQ(rig.answer(), kDoneAnswer);  // the root closed
}

TEST(FineDialog, AFineWithALossOpensTheResult) {
    Rig rig;
    // With this byte left at 0, as in the test before, the fine leads to message 3642. Here it is
    // set so that the fine goes through and costs the player something.
    put_u8(rig.player(13), 631, 16);
    rig.request(85, args::PersonRef{2});
    rig.set_value(1865, 400);  // 4000 hundreds: 400000 > T(2) of 30000
    EXPECT_EQ(rig.top_state<widget::Text>(1863).text.empty(), false);
    rig.click(1867);
    // Dialog 392 is served by the real result screen, not by the Recorder, so it appears in
    // shown() but not in the children log.
    EXPECT_EQ(rig.shown(), (std::vector<std::uint16_t>{85, 392}));
    EXPECT_EQ(rig.team().get_at<records::I32>(1252, "test"), 400000);
    // The value before the fine stands in 4945 and the value after it in 4947, a loss of 20.
    EXPECT_EQ(rig.top_state<widget::Text>(4945).text, "100");
    EXPECT_EQ(rig.top_state<widget::Text>(4947).text, "80");
    EXPECT_EQ(rig.top_state<widget::Text>(9924).text, "Ergebnis Otto Rehm (Kickers)");
    // One click ends both dialogs: OK closes the result, and with nothing left in the queue the
    // fine dialog closes too.
    rig.click(1);
    EXPECT_EQ(rig.answer(), kDoneAnswer);
    // The overview took the player's new overall strength.
    EXPECT_EQ(rig.overview().squad_values[2].condition, rig.player(13).value_630());
}

TEST(FineDialog, SecondFineOfTheSamePlayerOpensTheMarkedNotice) {
    Rig rig;
    put_u8(rig.player(11), 631, 16);
    // The value 2 is 1 << 1, the bit for level 1. With it set, the same fine that opened the
    // result in the test above opens notice 87.
    put_u8(rig.player(11), 815, 2);  // already dealt with at level 1 this season
    rig.request(85, args::PersonRef{0});
    rig.set_value(1865, 400);
    rig.click(1867);
    EXPECT_EQ(rig.children.back(), (CycleRequest{87, args::Number{11}}));
}

TEST(FineDialog, TalkingToASettledPlayerShowsTheMessageAndMarksHim) {
    Rig rig;
    put_u8(rig.player(14), 631, 40);
    put_u8(rig.player(14), 587, 0x10);
    rig.request(85, args::PersonRef{3});
    rig.click(1868);
    EXPECT_EQ(rig.children.back(), (CycleRequest{380, args::Text{2248}}));
    // Byte 815 keeps one bit per level. The 40 in byte 631 leads to bit 2 here, while the 16 used
    // in the talk question test leads to bit 1.
    EXPECT_EQ(rig.player(14).get_at<records::U8>(815, "test"), 1u << 2);
    rig.answer_child(0);
    EXPECT_EQ(rig.answer(), kDoneAnswer);
    // The same Rig is used again on purpose, so the mark left by the talk is still there. A fine
    // after a talk therefore meets notice 87, just as a second fine does.
    rig.request(85, args::PersonRef{3});
    rig.click(1867);
    EXPECT_EQ(rig.children.back(), (CycleRequest{87, args::Number{14}}));
}

TEST(FineDialog, TheTalkQuestionSettlesOnYesAndMarksEitherWay) {
    // Answer 0 is the Recorder's Done and stands for yes, answer 1 is its Cancel and stands for
    // no.
    for (const std::size_t how : {0u, 1u}) {
        Rig rig;
        put_u8(rig.player(15), 631, 16);
        rig.request(85, args::PersonRef{4});
        rig.click(1868);
        EXPECT_EQ(rig.children.back(), (CycleRequest{384, args::Text{5322}}));
        rig.answer_child(how);
        EXPECT_EQ(rig.player(15).get_at<records::U8>(815, "test"), 1u << 1);
        EXPECT_EQ(discipline::is_settled(rig.player(15)), how == 0);
        // Only yes brings a further message, and it has to be answered before the root closes.
        // After no, the root has closed already.
        if (how == 0) {
            EXPECT_EQ(rig.children.back(), (CycleRequest{380, args::Text{5323}}));
            rig.answer_child(0);
        }
        EXPECT_EQ(rig.answer(), kDoneAnswer);
        // The overview keeps its own copy of these bits, so it must agree with the player after
        // either answer. Row 4 is player 15.
        EXPECT_EQ(rig.overview().squad_contracts[4].bits_587, rig.player(15).bits_587());
    }
}

TEST(FineDialog, FineWithoutASelectedPlayerCloses) {
    Rig rig;
    // With no squad the list has no entry to fall back on, so the fine button finds no player. The
    // dialog then answers Done without opening a child.
    rig.team().set_squad(std::vector<std::uint16_t>{});
    rig.request(85);
    rig.click(1867);
    EXPECT_EQ(rig.answer(), kDoneAnswer);
    EXPECT_TRUE(rig.children.empty());
}

// --- Bonus dialog -------------------------------------------------------------------------------

TEST(BonusDialog, TheOptionSwitchSetsTheSliderToTheSquadAmount) {
    // Each of the two modes remembers its own slider position, and switching puts the remembered
    // one back: 100 for the squad, 120 for the one player.
    Rig rig;
    rig.request(195, args::PersonRef{1});
    EXPECT_EQ(rig.top_state<widget::List>(2945).selected, 1u);
    EXPECT_EQ(rig.top_state<widget::Options>(2947).selected, 1);
    rig.set_value(2942, 120);  // one player: 100 + 20 x 5 = 200 hundreds
    rig.item(2947, 0);         // the whole squad still has the opening amount, 100 thousands
    EXPECT_EQ(rig.top_state<widget::Slider>(2942).value, 100);
    // Taken as a copy because the switch below rewrites the text of the same widget.
    const std::string squad_text = rig.top_state<widget::Text>(2941).text;
    rig.item(2947, 1);
    EXPECT_EQ(rig.top_state<widget::Slider>(2942).value, 120);
    EXPECT_NE(rig.top_state<widget::Text>(2941).text, squad_text);
    // Squad amounts count in thousands and single ones in hundreds. Position 100 gives 100 x 1000
    // = 100000, while position 120 gives 200 x 100 = 20000, so the higher position is the smaller
    // sum.
    EXPECT_EQ(squad_text, money_text(rig.game, 100 * 1000));
    EXPECT_EQ(rig.top_state<widget::Text>(2941).text, money_text(rig.game, 200 * 100));
}

TEST(BonusDialog, OkPaysAndShowsTheText) {
    Rig rig;
    rig.request(195, args::PersonRef{1});
    rig.item(2947, 0);
    rig.click(1);
    EXPECT_EQ(rig.children.back(), (CycleRequest{380, args::Text{4281}}));
    // The slider is untouched, so the opening amount of 100 thousands is what gets added to the
    // team's total.
    EXPECT_EQ(rig.team().get_at<records::I32>(1248, "test"), 100000);
    rig.answer_child(0);
    EXPECT_EQ(rig.answer(), kDoneAnswer);
}

TEST(BonusDialog, WithoutAPlayerTheOneBonusClosesAtOnce) {
    Rig rig;
    // Unlike the fine dialog, which falls back to the first player, this one opens with nobody
    // selected when the request names no row.
    rig.request(195);  // no row: nobody selected, mode 1
    rig.click(1);
    EXPECT_EQ(rig.answer(), kDoneAnswer);
    EXPECT_TRUE(rig.children.empty());
}

// --- Fine result ----------------------------------------------------------------------------------

TEST(FineResult, TheBarFollowsTheValueAfter) {
    struct Case {
        std::int32_t value;
        screens::discipline::ResultBar bar;
    };
    const Case cases[] = {{0, {0, 2654}}, {1, {1, 2654}}, {79, {79, 2654}}, {80, {80, 2653}},
                          {100, {100, 2655}}, {120, {120, 2655}}, {130, {120, 2655}}};
    // The fill is (width - 1) x value / 120, rounded down and held at width - 1. With a width of
    // 121 it equals the value, so 79 gives 79, and 130 stops at 120. The picture is 2654 up to 79,
    // 2653 at 80 and 2655 from 100 on.
    for (const Case& c : cases) EXPECT_EQ(screens::discipline::result_bar(121, c.value), c.bar) << c.value;
    EXPECT_EQ(screens::discipline::result_bar(100, 1).fill, 0u);  // 99 x 1 is below 120

    for (const std::uint16_t after : {0, 120}) {
        Rig rig;
        // The four numbers are the text, the player, the value before and the value after. Only
        // the last one differs between the two rounds, and an empty bar has no picture at all.
        rig.request(392, args::FourNumbers{{5324, 11, 100, after}});
        const auto& bar = rig.top_state<widget::Static>(5331);
        if (after == 0) {
            EXPECT_FALSE(bar.picture.has_value());
        } else {
            ASSERT_TRUE(bar.picture.has_value());
            ASSERT_TRUE(bar.picture->part.has_value());
            EXPECT_EQ(bar.picture->part->width, 120u);  // the control is 121 wide
        }
    }
}

// --- Duties dialog ------------------------------------------------------------------------------

TEST(DutiesDialog, TabsShowTheirSlotsAndCounters) {
    Rig rig;
    // The low byte holds the attempts and the high byte the successes. The summary for tab 2 then
    // reads 3 tries, 1 success, 2 misses and 1 / 3 = 33.3%.
    put_u16(rig.team(), 786, 0x0103);  // slot 0: 3 attempts, 1 success
    // An incomplete list: its entries are squad rows, not ids. The rows given keep their places
    // and the missing ones follow by strength, so {4, 2} becomes {4, 2, 5, 3, 1, 0}.
    rig.overview().duty_lists[1] = {4, 2};
    rig.request(418);
    EXPECT_EQ(rig.top_state<widget::Options>(screens::duties::kTabs).selected, 0);
    const auto& rows = rig.top_state<widget::List>(screens::duties::kTable).items;
    ASSERT_EQ(rows.size(), kSquad.size());
    EXPECT_EQ(rows[0].substr(0, 2), "1\t");
    EXPECT_NE(rows[0].find("\tMF\t"), std::string::npos);
    // The opening tab has no counters, hence the dashes. Its list is number 1, so a tab's position
    // is not the number of its list.
    EXPECT_EQ(rig.top_state<widget::Text>(screens::duties::kSummary).text, "Kickers\t-\t-\t-\t-");
    rig.item(screens::duties::kTabs, 2);
    EXPECT_EQ(rig.top_state<widget::Text>(screens::duties::kSummary).text, "Kickers\t3\t1\t2\t33.3%");
    EXPECT_EQ(rig.overview().duty_lists[1], (std::vector<std::uint64_t>{4, 2, 5, 3, 1, 0}));
}

TEST(DutiesDialog, SelectingTheFifthRowAndOkStoresIdsInTheExtraRecord) {
    Rig rig;
    rig.request(418);
    // A copy, because choosing a row rewrites the list. The last check expects it to be empty:
    // opening the dialog stores no order where none was set.
    const std::vector<std::uint64_t> before = rig.overview().duty_lists[1];
    rig.select_row(screens::duties::kTable, 4);
    const auto& rows = rig.top_state<widget::List>(screens::duties::kTable).items;
    EXPECT_EQ(rows[0].substr(0, 2), "1\t");
    rig.click(1);
    EXPECT_EQ(rig.answer(), kDoneAnswer);
    // Slot 1 by strength: 16, 15, 14, 13, 12, 11; the fifth (12) moved to the front.
    EXPECT_EQ(rig.overview().duty_lists[1], (std::vector<std::uint64_t>{1, 5, 4, 3, 2, 0}));
    // The overview stores squad rows but the record stores player ids, so row r becomes 11 + r:
    // {1, 5, 4, 3, 2, 0} turns into 12, 16, 15, 14, 13, 11. The place after the sixth id is 0.
    const auto stored = rig.host->lock_state()->world->extras[0].read_duties();
    const std::vector<std::int16_t> first(stored.begin() + 35, stored.begin() + 35 + 7);
    EXPECT_EQ(first, (std::vector<std::int16_t>{12, 16, 15, 14, 13, 11, 0}));
    EXPECT_TRUE(before.empty());
}

TEST(DutiesDialog, ReplacingTheLastSlotsHolderCostsHimDuringTheSeason) {
    struct Case {
        std::uint16_t day;
        bool excluded;
        std::int32_t first_after;
    };
    // Player 11 drops from 100 to 70 only if the season is running and he is not excluded. Day 0
    // and the exclusion bit each prevent the loss on their own.
    const Case cases[] = {{30, false, 70}, {0, false, 100}, {30, true, 100}};
    for (const Case& c : cases) {
        Rig rig;
        put_u16(rig.host->lock_state()->world->globals, 76, c.day);
        // Squad row 0, player 11, holds the slot and row 1 is next, so choosing the second row of
        // the table takes it from him.
        rig.overview().duty_lists[5] = {0, 1};
        rig.overview().squad_contracts[0].bit_610_6 = c.excluded;
        if (c.excluded) rig.overview().squad_contracts[1].bit_610_6 = false;
        rig.request(418);
        rig.item(screens::duties::kTabs, 5);
        rig.select_row(screens::duties::kTable, 1);
        rig.click(1);
        EXPECT_EQ(rig.answer(), kDoneAnswer);
        EXPECT_EQ(rig.player(11).effective_abilities()[0], c.first_after) << c.day << c.excluded;
    }
}

TEST(DutiesDialog, TheLastSlotFallsBackAndClearsEveryExclusion) {
    Rig rig;
    for (auto& row : rig.overview().squad_contracts) row.bit_610_6 = true;
    // 0x44 is the exclusion bit 0x40 plus 0x04. Only 0x40 may go, so 0x04 is left at the end. The
    // bit is set in both the overview and the player because both must be cleared.
    for (std::uint16_t id : kSquad) put_u8(rig.player(id), 610, 0x44);
    rig.request(418);
    rig.item(screens::duties::kTabs, 5);
    // With everyone excluded the slot would have nobody to offer, so the whole squad is listed
    // again.
    EXPECT_EQ(rig.top_state<widget::List>(screens::duties::kTable).items.size(), kSquad.size());
    for (const auto& row : rig.overview().squad_contracts) EXPECT_FALSE(row.bit_610_6);
    for (std::uint16_t id : kSquad) EXPECT_EQ(rig.player(id).foot_flags(), 0x04);
}

TEST(DutiesDialog, TheMarkerOpensThePlayerInformation) {
    Rig rig;
    rig.request(418);
    const std::size_t table = rig.index_of(screens::duties::kTable);
    rig.host->event(rig.game, ev::SecondaryClick{element::Row{table, 2}}, false);
    const auto& marker = rig.top_state<widget::PopupList>(screens::duties::kMarkerId);
    ASSERT_TRUE(marker.position.has_value());
    // The marker appears in the middle of the row clicked: x is halfway between 20 and 420, and y
    // is 40 + 2.5 x 14 = 75, the centre of the third row.
    EXPECT_EQ(marker.position->first, 220.0f);
    EXPECT_EQ(marker.position->second, 40.0f + 2.5f * 14.0f);
    rig.item(screens::duties::kMarkerId, 0);
    // The request carries the squad row and not the table row. Table row 2 is player 14, who is
    // row 3 of the squad.
    EXPECT_EQ(rig.children.back(), (CycleRequest{399, args::PersonRef{3}}));  // third by strength: 14
    rig.answer_child(2);  // switch to page 400
    EXPECT_EQ(rig.children.back().dialog, 400);
}

TEST(DutiesDialog, ThePatchInsertsTheCaptionAndTheMarker) {
    const DialogTemplate d = duties_dialog();
    ASSERT_GE(d.controls.size(), 2u);
    EXPECT_EQ(d.controls[0].id, screens::duties::kCaptionId);
    EXPECT_EQ(d.controls[0].text, "Aufgaben");
    EXPECT_EQ(d.controls[0].rect.bottom - d.controls[0].rect.top, 18.0f);
    EXPECT_EQ(d.controls[1].id, screens::duties::kMarkerId);
    EXPECT_NE(d.controls[1].kind.get<rch::ControlKind::PopupList>(), nullptr);
    // The patch must cope with a map that lacks dialog 418 and must not create an entry for it.
    rch::DialogMap none;
    screens::duties::patch_dialog(none);
    EXPECT_TRUE(none.empty());
}

TEST(Decimals, PercentRoundsHalfTenthsAwayFromZero) {
    // The cases 49 and -49 of 400 are exactly 12.25 and -12.25, where rounding half to even would
    // give 12.2. A whole of 0 yields "0.0" instead of a division by zero.
    const std::tuple<std::int64_t, std::int64_t, const char*> cases[] = {
        {1, 3, "33.3"}, {2, 3, "66.7"}, {49, 400, "12.3"}, {51, 400, "12.8"}, {-49, 400, "-12.3"},
        {0, 5, "0.0"},  {5, 5, "100.0"}, {1, 0, "0.0"},
    };
    for (const auto& [part, whole, text] : cases) EXPECT_EQ(decimals::percent_one_decimal(part, whole), text);
}

// --- Readers ------------------------------------------------------------------------------------

TEST(Readers, ListingAmountsAndTacticsChoices) {
    DialogTemplate d = DialogBuilder("Liste").build();
    d.controls.push_back(control_of(rch::ControlKind::Slider{}, 3971));
    d.controls.push_back(control_of(rch::ControlKind::Spin{}, 3972));
    d.controls.push_back(control_of(rch::ControlKind::Text{}, 3973));  // no slider: position 0
    d.controls.push_back(control_of(rch::ControlKind::StateButton{{1, 2, 3}, false}, 3737));
    d.controls.push_back(control_of(rch::ControlKind::Text{}, 3738));  // no button: 0
    // States lie in the order of the controls added above, so indexes 0, 1 and 3 below are the
    // slider, the spin and the state button.
    View view = View::make(d, 292);
    std::get<widget::Slider>(view.states[0].widget).value = 50;
    std::get<widget::Spin>(view.states[1].widget).value = 76;
    std::get<widget::Button>(view.states[3].widget).picture_index = 2;
    // The scale is not even: from 50 to 75 the slider gains 50000 over 25 positions, or 2000 each,
    // while the spin at 76 already stands for 105000. The text control has no position and counts
    // as 0.
    EXPECT_EQ(screens::readers::listing_amounts(d, view), (std::array<std::int32_t, 3>{50000, 105000, 0}));
    std::get<widget::Slider>(view.states[0].widget).value = 75;
    EXPECT_EQ(screens::readers::listing_amounts(d, view)[0], 100000);
    // The picture index is the choice. A control of another kind and the three controls absent
    // from the template all read as 0.
    EXPECT_EQ(screens::readers::tactics_choices(d, view), (std::array<std::uint64_t, 5>{2, 0, 0, 0, 0}));
    const DialogTemplate empty;
    EXPECT_EQ(screens::readers::listing_amounts(empty, View::make(empty, 292)), (std::array<std::int32_t, 3>{}));
}

}  // namespace discipline_screens_test
}  // namespace qz
