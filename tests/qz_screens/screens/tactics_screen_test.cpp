// The tactics dialog (271) over the squad rig's club 1, whose next opponent is club 2: the
// settings controls and what reaches the Team and Extra records when, the match line and the
// entry line, the four player lists and the head-to-head picture.
#include <gtest/gtest.h>

#include "qz_core/world/extra.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/squad/tactics_screen.hpp"
#include "squad_rig.hpp"

namespace qz {
namespace tactics_screen_test {

namespace tc = screens::tactics;
using squad_rig::kRigClub;
using squad_rig::kRigLand;
using squad_rig::rig_control;
using squad_rig::rig_index;
using squad_rig::rig_opens;
using squad_rig::SquadRig;
using testkit::put_i16;
using testkit::put_u16;
using testkit::put_u8;

// Drives the tactics dialog through its events and compares the visible controls with the bytes
// that end up in the Team and Extra records. A test creates a TacticsRig, changes records in the
// builder, calls open(), sends events and then reads the saved values from state.world. The order
// matters, because open() starts the rig and fills the screen from what was prepared. Options,
// sliders and lists save at once, whereas the picture buttons are held back until the dialog is
// left, and several tests turn on that difference.
constexpr std::uint16_t kOpponent = 2;

// The flag 0x400 goes to the single-option controls, which can be switched off again by choosing
// the selected item a second time.
rch::ControlKind::Options tactics_options(std::size_t n, std::uint16_t flags = 0) {
    rch::ControlKind::Options o = squad_rig::rig_options(n);
    o.flags = flags;
    return o;
}

// The number of pictures is the number of states, so it fixes where a click wraps round. The
// picture numbers themselves play no part in the tests.
rch::ControlKind::StateButton tactics_button(std::size_t states) {
    rch::ControlKind::StateButton b;
    for (std::size_t k = 0; k < states; ++k) b.pictures.push_back(static_cast<std::uint16_t>(1300 + k));
    return b;
}

DialogTemplate tactics_dialog() {
    DialogTemplate d = testkit::DialogBuilder("Taktik").build();
    // Every control gets the same rectangle: the tests address controls by id and part, never by a
    // point on the screen.
    const auto add = [&](rch::ControlKind::Payload p, std::uint16_t id, std::string text = {}) {
        d.controls.push_back(rig_control(std::move(p), id, {10, 10, 100, 24}, std::move(text)));
    };
    // Seven states match the seven entries of texts_3737, and the five states of 3738 and 3739
    // match the five entries of position_to_code in TacticsRig. Changing one side alone would let
    // a state run past its table.
    add(tactics_button(7), 3737);
    add(tactics_button(5), 3738);
    add(tactics_button(5), 3739);
    add(tactics_button(4), 3756);
    add(tactics_button(2), 3757);
    add(rch::ControlKind::Text{}, 6278, "Stil");
    add(rch::ControlKind::Text{}, 6277, "Härte");
    add(rch::ControlKind::Text{}, 6276, "Taktik");
    add(rch::ControlKind::Text{}, 3754, "Raum");
    for (const std::uint16_t id : {3742, 3745, 5523, 3751}) add(tactics_options(2), id);
    add(tactics_options(8), 3762);
    for (const std::uint16_t id : {5517, 6293, 6294}) add(tactics_options(1, 0x400), id);
    for (const std::uint16_t id : {5520, 5521, 5522, 5519}) add(rch::ControlKind::Slider{}, id);
    for (const std::uint16_t id : {5518, 3741, 3735, 3736}) add(rch::ControlKind::Text{}, id);
    for (const std::uint16_t id : tc::kPlayerLists) add(rch::ControlKind::List{}, id);
    add(rch::ControlKind::Static{}, tc::kRecordPicture);
    // Control 1 is the OK button. It is added so that the patch below finds one to remove.
    add(rch::ControlKind::Button{1272, 1273}, 1);
    // As the start-up pass leaves it: no OK, the navigation bar instead.
    patches::remove_ok_button(d.controls);
    const std::vector<std::uint16_t> bar(19, 0);
    screens::hub::add_navigation_bar(d, bar);
    return d;
}

std::map<std::uint16_t, std::string> tactics_texts() {
    auto texts = squad_rig::rig_texts();
    // insert keeps an entry the rig already has, so a number used in rig_texts would win over the
    // one here. The assignments in the loop below do overwrite.
    texts.insert({{1091, "niemand"}, {1595, "Stufe %s"}, {3664, "%s (H)"}, {3665, "%s (A)"}, {4242, "%s (H %d.)"},
                  {4243, "%s (A %d.)"}, {1510, "%s: %d/%d"}, {3238, "Kein Plan"}});
    for (std::uint16_t k = 0; k < 7; ++k) texts[static_cast<std::uint16_t>(100 + k)] = "stil" + std::to_string(k);
    return texts;
}

// The league history "0xb1f860": seasons of the main country's top level (row 0) listing the
// rig's club 1 and club 2 with both their meetings played.
struct TacticsHistory {
    // Eight rows of 24180 bytes follow the first 8828, and a row holds ten seasons of 2418 bytes.
    // The tests fill row 0 only.
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(8828 + 24180 * 8);
    // Season k: the rig's club at home, then club 2 at home, each as (home goals, away goals).
    void season(int k, std::array<int, 2> ours, std::array<int, 2> theirs) {
        // k must lie in 0 to 9, as season 10 would already fall into the next row. Season 9 starts
        // at 8828 + 9 * 2418 = 30590.
        const std::size_t at = 8828 + 2418 * static_cast<std::size_t>(k);
        bytes[at + 2] = 2;
        // The order here gives the clubs their index in the results: the rig's club is 0, club 2
        // is 1.
        bytes[at + 18] = static_cast<std::uint8_t>(kRigClub);
        bytes[at + 19] = static_cast<std::uint8_t>(kOpponent);
        // The home club picks a line of 96 bytes and the guest a cell of 4 bytes in it. Club 0 at
        // home to club 1 is 4 bytes in, the return match 96 bytes in; 114 + 24 * 96 = 2418 fills
        // the season exactly.
        const std::size_t own_cell = at + 114 + 4;
        const std::size_t their_cell = at + 114 + 96;
        bytes[own_cell] = static_cast<std::uint8_t>(ours[0]);
        bytes[own_cell + 1] = static_cast<std::uint8_t>(ours[1]);
        bytes[their_cell] = static_cast<std::uint8_t>(theirs[0]);
        bytes[their_cell + 1] = static_cast<std::uint8_t>(theirs[1]);
    }
};

// Adds an opponent, a second squad and the open screen to the squad rig. The constructor supplies
// a default next match, which a test replaces with next_match() before it calls open().
struct TacticsRig : SquadRig {
    tc::TacticsScreen screen;
    View view;

    TacticsRig() {
        // Codes and button positions run in opposite directions: code 0 is position 4, code 1 is
        // position 3. Codes 4, 5 and 6 share position 0, so the way back from position 0 always
        // gives code 4.
        base->rules.tactics.code_to_position = {4, 3, 2, 1, 0, 0, 0};
        base->rules.tactics.position_to_code = {4, 3, 2, 1, 0};
        base->rules.tactics.texts_3737 = {100, 101, 102, 103, 104, 105, 106};
        // Each pair is an upper limit and a step: 10,000 up to 100,000, then 50,000 with the
        // largest 32-bit number as an open end.
        base->rules.tactics.amount_scale.segments = {{100'000, 10'000}, {0xFFFFFFFFu, 50'000}};
        // The order of adding fixes the rows of the own lists: behind "niemand" in row 0, player
        // 21 is row 1 and 22 is row 2.
        add(21);
        add(22);
        add(23);
        // The opponent's squad: players 31 and 32.
        Team& opponent = kRigLand.team(b, kOpponent);
        // Both players use the same two name indices, so the opponent's list shows one name twice
        // and only the row tells them apart.
        for (const std::uint16_t id : {31, 32}) {
            Player& p = b.players[id];
            put_u16(p, 412, id);
            put_u16(p, 414, 7);
            put_u16(p, 416, 8);
            put_u8(p, 509, 6);
            // One word covers two bytes, the country in the low byte and the club in the high one;
            // club 2 adds 0x0200.
            put_u16(p, 512, static_cast<std::uint16_t>(kRigLand.country | (kOpponent << 8)));
        }
        // The team has to list its players as well: the count first, then the ids in the order of
        // the list rows.
        put_u16(opponent, 242, 2);
        put_u16(opponent, 466, 31);
        put_u16(opponent, 468, 32);
        testkit::put_text(team(), 0, "Bonn");
        testkit::put_text(opponent, 0, "Köln");
        // Extra records are numbered from 1 here, so record 1 is extras[0], the entry the tests
        // read.
        put_u8(team(), 149, 1);  // Extra record 1
        next_match(kOpponent, 2);
    }
    // Club 0 means no next match, and the country byte is then cleared with it. In the match line
    // tests an info of 1 makes the rig's club the away side.
    void next_match(std::uint16_t club, std::uint8_t kind, std::int16_t info = 0) {
        put_u8(team(), 562, club == 0 ? 0 : static_cast<std::uint8_t>(kRigLand.country));
        put_i16(team(), 564, static_cast<std::int16_t>(club));
        put_u8(team(), 568, kind);
        put_i16(team(), 566, info);
    }
    // The game is replaced by one whose dialogs include 271 before the view is made, since view
    // and context both rest on that dialog. Rules changed in base beforehand are passed on with
    // it.
    void open() {
        start();
        rch::DialogMap map = squad_rig::rig_dialogs();
        map[271] = tactics_dialog();
        game.emplace(std::filesystem::path{}, std::move(map), base, tactics_texts(), std::map<std::uint16_t, std::string>{});
        view = View::make(dialog(271), 271);
        ScreenContext c = context(271);
        screen.open(c, view, args::Plain{});
    }
    // The view takes the event first and changes its own control state; the screen then reacts to
    // the new state. An event the view refuses never reaches the screen and counts as Stay.
    Transition send(const UiEvent& e) {
        if (!view.handle_event(dialog(271), e)) return transition::Stay{};
        ScreenContext c = context(271);
        return screen.event(c, view, e, false);
    }
    std::size_t at(std::uint16_t id) const { return rig_index(dialog(271), id); }
    std::size_t button(std::uint16_t id) const { return view.states[at(id)].as<widget::Button>()->picture_index; }
    const widget::List& list(std::uint16_t id) const { return *view.states[at(id)].as<widget::List>(); }
    std::string text(std::uint16_t id) const { return view.control_text(at(id)); }
    // Reads the record in the running world, not the builder's copy that team() changes, so it
    // shows what the screen has really saved.
    const Team& saved_team() { return state.world->teams[static_cast<std::size_t>(kRigLand.first_team + kRigClub)]; }
    std::uint16_t team_u16(std::int64_t at) { return saved_team().get_at<records::U16>(at, "test"); }
    std::uint8_t team_u8(std::int64_t at) { return saved_team().get_at<records::U8>(at, "test"); }
    std::uint16_t extra_u16(std::int64_t at) { return state.world->extras[0].get_at<records::U16>(at, "test"); }
    // The bar is one control, and the part number chooses the button on it.
    Transition bar(std::size_t part) { return send(ev::Item{at(screens::hub::kNavigationBarId), part}); }
};

TEST(TacticsButtons, ClicksWrapBothWaysAndTheLabelFollows) {
    TacticsRig rig;
    // Byte 172 is the button's state itself, without the code tables that 3739 goes through.
    put_u8(rig.team(), 172, 6);  // the last of seven states
    rig.open();
    EXPECT_EQ(rig.button(3737), 6u);
    EXPECT_EQ(rig.text(6278), "Stil: stil6");
    rig.send(ev::Click{rig.at(3737)});
    EXPECT_EQ(rig.button(3737), 0u);
    EXPECT_EQ(rig.text(6278), "Stil: stil0");
    // The secondary click steps back, from state 0 round to 6.
    rig.send(ev::SecondaryClick{element::Control{rig.at(3737)}});
    EXPECT_EQ(rig.button(3737), 6u);
    // A button without texts shows the label with an empty option.
    EXPECT_EQ(rig.text(6277), "Härte: ");
}

TEST(TacticsButtons, AChangeReachesTheTeamOnlyOnLeaving) {
    TacticsRig rig;
    put_u8(rig.team(), 173, 1);  // code 1 is position 3 of button 3739
    rig.open();
    EXPECT_EQ(rig.button(3739), 3u);
    rig.send(ev::Click{rig.at(3737)});
    rig.send(ev::Click{rig.at(3739)});  // position 4: code 0
    // Control 3757 ends up as bit 4 of word 176, the same word that holds the choice of 3762 from
    // bit 7 up.
    rig.send(ev::Click{rig.at(3757)});
    // Another change saves, but with the buttons as they were.
    rig.send(ev::Item{rig.at(3762), 5});
    // The save triggered by the choice writes 5 << 7 = 640, but the three clicked buttons still
    // have their old values in the record: bit 4 is missing.
    EXPECT_EQ(rig.team_u8(172), 0);
    EXPECT_EQ(rig.team_u8(173), 1);
    EXPECT_EQ(rig.team_u16(176), 5u << 7);
    // Leaving through the bar writes the buttons too: state 1, code 0 for position 4, and 640 + 4
    // = 644 in the shared word.
    EXPECT_EQ(rig.bar(0), Transition{transition::Close{answer::Switch{147}}});
    EXPECT_EQ(rig.team_u8(172), 1);
    EXPECT_EQ(rig.team_u8(173), 0);
    EXPECT_EQ(rig.team_u16(176), (5u << 7) | 4u);
}

TEST(TacticsButtons, AChildOfTheBarThatEndsDoneSavesAndCloses) {
    for (const bool done : {false, true}) {
        TacticsRig rig;
        rig.open();
        // Done after open(), on the overview itself. Without plan entries the continue button asks
        // first and does not leave at once.
        rig.overview().training_week[0].fill(11);  // no plan entries
        rig.send(ev::Click{rig.at(3737)});
        // Continue without a training plan asks first.
        EXPECT_EQ(rig.bar(screens::hub::kContinueButton), rig_opens(384, args::Text{3238}));
        EXPECT_TRUE(rig.screen.child_pending());
        ScreenContext c = rig.context(271);
        // The click from before the question is still waiting. Done writes it and closes; Cancel
        // keeps the dialog open and the Team byte at 0.
        const Transition t = rig.screen.returned(c, rig.view, done ? CycleAnswer{answer::Done{}} : CycleAnswer{answer::Cancel{}});
        EXPECT_EQ(t, done ? Transition{transition::Close{answer::Done{}}} : Transition{transition::Stay{}});
        EXPECT_FALSE(rig.screen.child_pending());
        EXPECT_EQ(rig.team_u8(172), done ? 1 : 0);
    }
}

TEST(TacticsChoices, ItemOneOfAChoiceClearsOnlyItsBit) {
    TacticsRig rig;
    put_u16(rig.team(), 176, 0xFFFF);
    rig.open();
    // Item 0 stands for a set bit, so with all bits set each of these controls opens with item 0
    // selected.
    EXPECT_EQ(rig.view.states[rig.at(3742)].as<widget::Options>()->selected, 0);
    EXPECT_EQ(rig.view.states[rig.at(5517)].as<widget::Options>()->selected, 0);
    rig.send(ev::Item{rig.at(3742), 1});
    // 0xFFFF without bit 8 is 0xFFF7; the other fifteen bits belong to other controls and must
    // survive the save.
    EXPECT_EQ(rig.team_u16(176), 0xFFF7);
    // A flag chosen again loses its selection and its bit.
    rig.send(ev::Item{rig.at(5517), 0});
    EXPECT_EQ(rig.team_u16(176), 0xFFF7 & ~1024);
}

TEST(TacticsSliders, FormationCodeHeldToItsRange) {
    struct Case {
        std::uint16_t slider;
        std::int32_t position;
        std::uint16_t code;
    };
    // The three sliders share word 178, three bits each, at shifts 0, 3 and 6. The first is held
    // to 0 to 6, so 9 gives 6 and -3 gives 0; the third turns 7 into 4, saved as 4 << 6 = 256.
    // Without the limit a value could spill into its neighbour's bits.
    const Case cases[] = {{5520, 9, 6}, {5520, -3, 0}, {5521, 4, 4 << 3}, {5522, 7, 4 << 6}};
    for (const Case& c : cases) {
        TacticsRig rig;
        rig.open();
        auto* slider = rig.view.states[rig.at(c.slider)].as<widget::Slider>();
        // A slider whose range lets the position pass.
        slider->min = -10;
        slider->max = 10;
        rig.send(ev::SetValue{rig.at(c.slider), c.position});
        EXPECT_EQ(rig.team_u16(178), c.code) << c.slider << " " << c.position;
    }
}

TEST(TacticsSliders, TheAmountOnItsScale) {
    TacticsRig rig;
    rig.open();
    const auto* slider = rig.view.states[rig.at(tc::kAmountSlider)].as<widget::Slider>();
    EXPECT_EQ(slider->max, 28);  // 10 steps of 10,000, then 18 of 50,000 up to 1,000,000
    rig.send(ev::SetValue{rig.at(tc::kAmountSlider), 28});
    // Position 28 is 100,000 + 18 * 50,000 = 1,000,000.
    EXPECT_EQ(rig.state.world->extras[0].get_at<records::I32>(884, "test"), 1'000'000);
    EXPECT_EQ(rig.text(tc::kAmountText), "1,00 Mio");
    // A step with 0 goes one position down, to 27, which is 100,000 + 17 * 50,000 = 950,000.
    rig.send(ev::Step{rig.at(tc::kAmountSlider), 0});
    EXPECT_EQ(rig.state.world->extras[0].get_at<records::I32>(884, "test"), 950'000);
}

TEST(TacticsPicks, RowZeroOfTheOpponentsListClearsTheRefAndTheExtra) {
    TacticsRig rig;
    // Word 878 holds the pick from the opponent's squad and 874 the one from the own squad. Player
    // 32 is in row 2 of his list, and so is player 22 in his.
    put_u16(rig.b.extras[0], 878, 32);
    put_u16(rig.b.extras[0], 874, 22);
    rig.open();
    EXPECT_EQ(rig.list(3769).items, (std::vector<std::string>{"niemand", "Dahl, C.", "Dahl, C."}));
    EXPECT_EQ(rig.list(3769).selected, std::optional<std::size_t>(2));
    EXPECT_EQ(rig.list(3767).selected, std::optional<std::size_t>(2));
    rig.send(ev::Row{rig.at(3769), 0});
    // Row 0 is "niemand", so the designation itself goes away and the saved id becomes 0.
    EXPECT_FALSE(rig.overview().designations[2]);
    EXPECT_EQ(rig.extra_u16(878), 0);
    EXPECT_EQ(rig.extra_u16(874), 22);  // the own pick is written again as it was
    rig.send(ev::Row{rig.at(3767), 1});
    EXPECT_EQ(rig.extra_u16(874), 21);
}

TEST(TacticsPicks, AStaleRefSelectsRowZeroAndStays) {
    TacticsRig rig;
    put_u16(rig.b.extras[0], 876, 21);  // not at the critical card count
    // Makes player 22 the one entry of the list, while the saved pick is player 21, who has no
    // red-card mark.
    put_u8(rig.b.players[22], 533, 2);
    rig.next_match(kOpponent, 5);       // kind 5: two red-card marks are critical
    rig.open();
    // Only player 22 is at the critical count; the pick of player 21 stays as it was.
    EXPECT_EQ(rig.list(5525).items, (std::vector<std::string>{"niemand", rig.list(3767).items[2]}));
    // Row 0 is merely what the list can show for a pick it does not contain. The designation still
    // points to slot 0, player 21, and opening the dialog must not clear it.
    EXPECT_EQ(rig.list(5525).selected, std::optional<std::size_t>(0));
    ASSERT_TRUE(rig.overview().designations[1]);
    EXPECT_EQ(rig.overview().designations[1]->slot, 0u);
}

TEST(TacticsHeader, WithoutAnOpponent) {
    TacticsRig rig;
    rig.next_match(0, 2);
    rig.open();
    EXPECT_EQ(rig.text(tc::kMatchLine), "Bonn");
    EXPECT_EQ(rig.text(tc::kEntryLine), "");
    // The two lists of the opponent's players lack even the "niemand" row, whereas list 5525,
    // drawn from the own squad, keeps it.
    EXPECT_TRUE(rig.list(3769).items.empty());
    EXPECT_TRUE(rig.list(5524).items.empty());
    EXPECT_EQ(rig.list(5525).items, std::vector<std::string>{"niemand"});
    EXPECT_TRUE(rig.view.states[rig.at(tc::kRecordPicture)].hidden);
}

TEST(TacticsHeader, MatchLineByKindPlaceAndSide) {
    struct Case {
        std::uint8_t kind;
        std::uint8_t own_place;
        std::int16_t info;
        std::string line;
        // Default for the cases that leave it out, so that a place missing from the line is due to
        // the own place or the kind and not to a 0 here.
        std::uint8_t opponent_place = 5;
    };
    // Kind 2 shows side and place, kind 3 the side alone even with a place of 3, and kinds 10 and
    // 14 just the two names, whatever the place or info.
    const Case cases[] = {
        {2, 0, 0, "Bonn (H) - Köln (A)"},
        {2, 3, 1, "Bonn (A 3.) - Köln (H 5.)"},
        // The own place decides for both sides: the opponent shows its own place, even 0.
        {2, 3, 0, "Bonn (H 3.) - Köln (A 0.)", 0},
        {2, 0, 0, "Bonn (H) - Köln (A)", 0},
        {3, 3, 0, "Bonn (H) - Köln (A)"},
        {10, 3, 0, "Bonn - Köln"},
        {14, 0, 1, "Bonn - Köln"},
    };
    for (const Case& c : cases) {
        TacticsRig rig;
        rig.next_match(kOpponent, c.kind, c.info);
        // Byte 274 holds the place of a team. Both are set before open(), which builds the line.
        put_u8(rig.team(), 274, c.own_place);
        put_u8(kRigLand.team(rig.b, kOpponent), 274, c.opponent_place);
        rig.open();
        EXPECT_EQ(rig.text(tc::kMatchLine), c.line) << int{c.kind};
    }
}

TEST(TacticsHeader, TheRecordPictureNeedsABalanceOfThree) {
    struct Case {
        int wins, losses;
        std::optional<std::uint16_t> picture;
    };
    // Two wins more than losses are not enough and three are; the same holds for losses, with
    // another picture.
    const Case cases[] = {{3, 0, 1807}, {2, 0, std::nullopt}, {0, 2, std::nullopt}, {0, 3, 1810}};
    for (const Case& c : cases) {
        TacticsRig rig;
        put_u16(rig.b.globals, 64, 11);  // ten seasons kept
        TacticsHistory h;
        // Seasons are filled from the last of the ten slots downwards; the slots not reached stay
        // zero and list no clubs.
        int k = 9;
        // Each season adds one decided match and one draw, so the balance moves by one a season
        // and the draws must not change it.
        for (int i = 0; i < c.wins; ++i) h.season(k--, {2, 0}, {1, 1});    // won at home, drew away
        // The second pair belongs to club 2 at home, so {1, 0} is a defeat for the rig's club.
        for (int i = 0; i < c.losses; ++i) h.season(k--, {0, 0}, {1, 0});  // drew at home, lost away
        rig.block("0xb1f860", h.bytes);
        rig.open();
        const ControlState& s = rig.view.states[rig.at(tc::kRecordPicture)];
        // Below a balance of three the control is hidden and has no picture either; both are
        // checked, as one could change without the other.
        EXPECT_EQ(s.hidden, !c.picture) << c.wins << ":" << c.losses;
        const auto& picture = s.as<widget::Static>()->picture;
        if (c.picture) {
            ASSERT_TRUE(picture);
            EXPECT_EQ(picture->source, PictureSource{source::Graphic{*c.picture}});
        } else {
            EXPECT_FALSE(picture);
        }
    }
}

}  // namespace tactics_screen_test
}  // namespace qz
