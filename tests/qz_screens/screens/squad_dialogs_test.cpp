// The small squad dialogs (292 transfer listing, 205 release, 305 question, 262 notice, 500
// relations) and the operations the squad screens share, over the squad rig's club.
#include <gtest/gtest.h>

#include "qz_core/players/transfers.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/step_scale.hpp"
#include "qz_screens/screens/squad/player_dialogs.hpp"
#include "qz_screens/screens/squad/squad.hpp"
#include "squad_rig.hpp"

namespace qz {
namespace squad_dialogs_test {

namespace sq = screens::squad;
using squad_rig::rig_cells;
using squad_rig::rig_index;
using squad_rig::SquadRig;
using testkit::put_u16;
using testkit::put_u8;

// A dialog of the rig with its screen, opened with `args`.
template <class Screen> struct DialogRig : SquadRig {
    std::uint16_t number = 0;
    View view;
    Screen screen;

    // Only the number is kept here. The view stays empty until `open`, so a test can still change
    // players and blocks of the rig in between.
    explicit DialogRig(std::uint16_t dialog) : number(dialog) {}
    // Without `running` the game is dropped after `start` but before the view and the context are
    // made, so the screen meets a state whose `game` is empty from its very first call.
    void open(DialogArgs args, bool running = true) {
        start();
        if (!running) state.game.reset();
        view = View::make(dialog(number), number);
        ScreenContext c = context(number);
        screen.open(c, view, args);
    }
    // The view reacts first, and when it reports the event as not handled the screen is never
    // asked. A `Stay` therefore comes either from the view or from the screen itself.
    Transition send(const UiEvent& event) {
        if (!view.handle_event(dialog(number), event)) return transition::Stay{};
        ScreenContext c = context(number);
        return screen.event(c, view, event, false);
    }
    // Events and `view.states` go by a control's index in the dialog, while the tests name
    // controls by id. The index is looked up on each call, because a control patched in at the
    // front moves the others.
    std::size_t at(std::uint16_t id) const { return rig_index(dialog(number), id); }
    std::string text(std::uint16_t id) const { return view.control_text(at(id)); }
    // Gives the live widget, so a test can write values straight into it without an event. The
    // pointer is not checked: `id` must belong to a spin.
    widget::Range& spin(std::uint16_t id) { return *view.states[at(id)].template as<widget::Spin>(); }
};

// Steps of an amount of money by the listing dialog's table: k = x / 1000 in thousands.
std::int64_t table_steps(std::int64_t x) {
    // Integer division drops what is left below a thousand: 999 gives k = 0 and 50,999 gives k =
    // 50.
    const std::int64_t k = x / 1000;
    // The bounds lie one thousand above the round amounts, so that k = 50 still belongs to this
    // band. The next band starts with the same count: 51,000 gives 50 + 1 / 2 = 50, and only
    // 52,000 gives 51.
    if (x < 51'000) return k;
    if (x < 101'000) return 50 + (k - 50) / 2;
    // Each band begins with the count the one before it ends on. For k = 100 the line above gives
    // 50 + 50 / 2 = 75, the constant used here; k = 300 gives 75 + 200 / 5 = 115, the constant of
    // the next line.
    if (x < 301'000) return 75 + (k - 100) / 5;
    if (x < 1'001'000) return 115 + (k - 300) / 10;
    if (x < 3'001'000) return 185 + (k - 1000) / 20;
    if (x < 6'001'000) return 285 + (k - 3000) / 50;
    if (x < 10'001'000) return 345 + (k - 6000) / 100;
    // The last band has no upper end and goes on in steps of 200,000.
    return 385 + (k - 10000) / 200;
}

TEST(ListingSteps, TheTableAndTheScaleAgree) {
    // Apart from the ends of the range, the amounts come from both sides of the band bounds, such
    // as 50,999 and 51,000, where a bound shifted by one would show.
    for (const std::int64_t x : {0, 999, 50'999, 51'000, 52'000, 100'999, 101'000, 300'999, 301'000, 1'000'999,
                                 1'001'000, 3'000'999, 3'001'000, 6'000'999, 6'001'000, 10'000'999, 10'001'000,
                                 12'000'000}) {
        EXPECT_EQ(sq::listing_steps(x), table_steps(x)) << x;
    }
    // The stride is shorter than 1,000, so no thousand below 14 million is skipped, and the
    // remainder changes from one value to the next. ASSERT stops at the first mismatch instead of
    // printing thousands of them.
    for (std::int64_t x = 0; x < 14'000'000; x += 997) ASSERT_EQ(sq::listing_steps(x), table_steps(x)) << x;
    // A fixed number, so that the two calculations cannot drift together unnoticed: 385 + (12000 -
    // 10000) / 200 = 395.
    EXPECT_EQ(sq::listing_steps(12'000'000), 395);
}

TEST(ListingSteps, SpinsOfTheSuggestions) {
    // The order is value, lowest, highest, all in steps and not in money. The highest, 53, is
    // three steps of 2,000 above 50,000, so 56,000; the lowest, 42, is in the band of single
    // thousands, so 42,000.
    EXPECT_EQ(sq::listing_spin(50'000), (sq::ListingSpin{50, 42, 53}));
    EXPECT_EQ(sq::listing_spin(0), (sq::ListingSpin{0, 0, 0}));
    EXPECT_EQ(sq::listing_spin(12'000'000).value, 395);
    // A contract that has run out suggests a negative amount: the spin stands still at 0.
    EXPECT_EQ(sq::listing_spin(-30'000), (sq::ListingSpin{0, 0, 0}));
    // The way back from steps to money. The scale counts in thousands, hence the factor. 52,000
    // and 53,000 both make 51 steps, and the way back gives the lower of the two.
    EXPECT_EQ(qz::discipline::amount_for_steps(qz::discipline::listing_scale(), 51) * 1000, 52'000);
}

TEST(ListingDialog, AStepUpReadsTheNextAmount) {
    DialogRig<sq::TransferListingScreen> rig(292);
    rig.add(21);
    rig.open(args::Number{21});
    EXPECT_EQ(rig.text(3966), "Spieler Anna Kurz");
    widget::Range& first = rig.spin(3971);
    // Limits and value are set by hand, so the result does not depend on what the dialog suggests
    // for this player. 50 is the last step worth 1,000.
    first.min = 42;
    first.max = 53;
    first.value = 50;
    // One step up from 50 adds 2,000 and not 1,000, so the text must be worked out from the new
    // step count: 51 reads "52.000".
    rig.send(ev::SpinStep{rig.at(3971), 1});
    EXPECT_EQ(first.value, 51);
    EXPECT_EQ(rig.text(3963), "52.000");
}

TEST(ListingDialog, WithoutARunningGameEverythingStandsAtZero) {
    DialogRig<sq::TransferListingScreen> rig(292);
    rig.add(21);
    rig.open(args::Number{21}, false);
    // With lowest and highest both at 0 the spins cannot be moved either.
    for (const std::uint16_t id : {3971, 3972, 3973}) {
        const widget::Range& s = rig.spin(id);
        EXPECT_EQ(s.value, 0);
        EXPECT_EQ(s.min, 0);
        EXPECT_EQ(s.max, 0);
    }
    // The player is known here, so the placeholder is filled, if only with 0. That differs from a
    // request without a player, which leaves the "%s" in the text.
    EXPECT_EQ(rig.text(3962), "Vorschlag 0");
    EXPECT_EQ(rig.text(3963), "0");
    // 3974 and 3975 work as one choice spread over two controls: one of them holds the mark and
    // the other stands at -1.
    EXPECT_EQ(rig.view.states[rig.at(3974)].as<widget::Options>()->selected, 0);
    EXPECT_EQ(rig.view.states[rig.at(3975)].as<widget::Options>()->selected, -1);
}

TEST(ListingDialog, TheSecondOptionListsTheThirdAmountAlone) {
    DialogRig<sq::TransferListingScreen> rig(292);
    rig.add(21);
    // An empty transfer list is put in place before the dialog opens, so the single entry found
    // later must come from the dialog.
    rig.block("0x1c49278", testkit::transfer_list_block({}));
    rig.open(args::Number{21});
    // All three spins get different values, so the entry shows which of them was read. The 20 in
    // the second must not turn up in it.
    rig.spin(3971).value = 10;
    rig.spin(3972).value = 20;
    rig.spin(3973).value = 60;  // 70,000
    // Picking in 3975 changes the mode and takes the mark off 3974, but writes nothing to the list
    // yet. That happens with the click on 3969.
    EXPECT_EQ(rig.send(ev::Item{rig.at(3975), 0}), Transition{transition::Stay{}});
    EXPECT_EQ(rig.screen.mode(), 1);
    EXPECT_EQ(rig.view.states[rig.at(3974)].as<widget::Options>()->selected, -1);
    EXPECT_EQ(rig.spin(3972).value, 20);  // switching moves only the marks
    EXPECT_EQ(rig.send(ev::Click{rig.at(3969)}), Transition{transition::Close{answer::Done{}}});
    const auto list = qz::transfers::transfer_list(*rig.state.world);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].player, 21);
    EXPECT_EQ(list[0].state, 2);  // kind 0
    // From the third spin: 60 steps are 50 + 10, and the ten steps above 50 are worth 2,000 each,
    // so 50,000 + 20,000.
    EXPECT_EQ(list[0].asking_price, 70'000);
    EXPECT_EQ(list[0].second_amount, 0);
}

TEST(ListingDialog, TheFirstOptionListsPriceAndSecondAmount) {
    DialogRig<sq::TransferListingScreen> rig(292);
    rig.add(21);
    rig.block("0x1c49278", testkit::transfer_list_block({}));
    rig.open(args::Number{21});
    // No option is picked, so the choice made by `open` holds. 10 and 20 lie in the band of single
    // thousands and stand for 10,000 and 20,000.
    rig.spin(3971).value = 10;
    rig.spin(3972).value = 20;
    rig.send(ev::Click{rig.at(3969)});
    const auto list = qz::transfers::transfer_list(*rig.state.world);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].state, 3);  // kind 1
    EXPECT_EQ(list[0].asking_price, 10'000);
    EXPECT_EQ(list[0].second_amount, 20'000);
}

TEST(ListingDialog, CancelTouchesNothing) {
    DialogRig<sq::TransferListingScreen> rig(292);
    rig.add(21);
    rig.block("0x1c49278", testkit::transfer_list_block({}));
    rig.open(args::Number{21});
    // Taken after `open`, so only what the cancel click does is compared. The whole block is
    // compared rather than its entries, which would reveal a change anywhere in it.
    const auto before = *rig.state.world->block("0x1c49278");
    EXPECT_EQ(rig.send(ev::Click{rig.at(3970)}), Transition{transition::Close{answer::Cancel{}}});
    EXPECT_EQ(*rig.state.world->block("0x1c49278"), before);
}

TEST(ListingDialog, ARequestWithoutAPlayerLeavesTheTexts) {
    DialogRig<sq::TransferListingScreen> rig(292);
    rig.open(args::Plain{});
    EXPECT_EQ(rig.text(3966), "Spieler %s");
    EXPECT_EQ(rig.text(3962), "Vorschlag %s");
}

TEST(ReleaseDialog, AContractThatEndedNamesThisSeasonsEnd) {
    DialogRig<sq::ReleasePlayerScreen> rig(205);
    rig.add(21);
    // `kRigYear` is 1998, so this contract ended in 1997. The dialog still names 1998: an end in
    // the past is raised to that of the running season.
    put_u16(rig.b.players[21], 316, static_cast<std::uint16_t>(squad_rig::kRigYear - 1));
    // The wage is set so that the severance of 0 below follows from the years left and not from a
    // missing wage.
    put_u16(rig.b.players[21], 304, 100);
    rig.open(args::Number{21});
    EXPECT_EQ(rig.text(3020), "Anna Kurz bis 30.6.1998");
    EXPECT_EQ(rig.text(3021), "Abfindung 0");  // no years left, nothing to pay
    const auto* anim = rig.view.states[rig.at(1336)].as<widget::Anim>();
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->playing);
    // The values checked below fit a run up from 1745 to 1753 and back down to 1746, which is 9 +
    // 7 = 16 frames. Stopping at 1746 keeps the first picture from showing twice when the run
    // starts over.
    EXPECT_EQ(anim->frames.size(), 16u);
    EXPECT_EQ(anim->frames.front(), 1745);
    EXPECT_EQ(anim->frames[8], 1753);
    EXPECT_EQ(anim->frames.back(), 1746);
}

TEST(ReleaseDialog, OnlyAChoiceClosesIt) {
    DialogRig<sq::ReleasePlayerScreen> rig(205);
    rig.add(21);
    rig.open(args::Number{21});
    EXPECT_EQ(rig.send(ev::Click{rig.at(1)}), Transition{transition::Stay{}});
    // `Close` is only the returned value; the rig does not take the dialog down, so the same
    // screen can be sent further events.
    EXPECT_EQ(rig.send(ev::Item{rig.at(3022), 0}), Transition{transition::Close{answer::Choice{0}}});
    rig.send(ev::CheckToggle{rig.at(6047)});
    // The answer carries both the item and the tick. Item 0 without the tick gave 0; item 1 with
    // 6047 ticked gives 3, which fits the item plus 2 for the tick.
    EXPECT_EQ(rig.send(ev::Item{rig.at(3022), 1}), Transition{transition::Close{answer::Choice{3}}});
}

TEST(PlayerQuestion, OnlyYesAndNoCloseIt) {
    DialogRig<sq::PlayerQuestionScreen> rig(305);
    rig.add(21);
    rig.open(args::Number{21});
    EXPECT_EQ(rig.text(4056), "Vertrag für Anna Kurz verlängern?");
    EXPECT_EQ(rig.send(ev::Click{rig.at(1)}), Transition{transition::Stay{}});
    // "No" answers `Cancel` and "yes" answers `Done`. The squad list tells the two apart by just
    // this when it gets the answer.
    EXPECT_EQ(rig.send(ev::Click{rig.at(4058)}), Transition{transition::Close{answer::Cancel{}}});
    EXPECT_EQ(rig.send(ev::Click{rig.at(4057)}), Transition{transition::Close{answer::Done{}}});
}

TEST(PlayerNotice, WithoutAPlayerTheTemplateStays) {
    DialogRig<sq::PlayerNoticeScreen> rig(262);
    rig.open(args::Plain{});
    EXPECT_EQ(rig.text(3704), "%s will nicht reden");
    const auto* anim = rig.view.states[rig.at(2116)].as<widget::Anim>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->frames.front(), 1762);
    EXPECT_EQ(rig.send(ev::Click{rig.at(3705)}), Transition{transition::Close{answer::Done{}}});
}

TEST(SquadDialogsPatch, CaptionsAndPopups) {
    const rch::DialogMap map = squad_rig::rig_dialogs();
    for (const std::uint16_t n : {216, 500, 292, 205, 305, 262}) {
        const DialogTemplate& d = map.at(n);
        // Stops the test here, as `front()` and `back()` of an empty list would be undefined.
        ASSERT_FALSE(d.controls.empty());
        // The caption must come first, which puts it at index 0 and the dialog's own controls
        // behind it.
        EXPECT_EQ(d.controls.front().id, std::optional<std::uint16_t>(sq::kCaptionId)) << n;
        EXPECT_EQ(d.controls.front().text, n == 216 ? std::string() : d.title) << n;
    }
    EXPECT_EQ(map.at(216).controls.back().id, std::optional<std::uint16_t>(sq::kPopupId));
    EXPECT_TRUE(map.at(216).controls.back().kind.get<rch::ControlKind::PopupList>() != nullptr);
    EXPECT_EQ(map.at(205).controls.front().rect, (rch::Rect{108, 102, 500, 120}));
    // The dialogs of the other squad screens: empty captions, 92 and 219 with the pop-up.
    rch::DialogMap more;
    // The map holds just these three dialogs, so the patch must also cope with a map that lacks
    // the ones checked above.
    for (const std::uint16_t n : {92, 219, 300}) more[n] = testkit::DialogBuilder("Liste").button(1, 1272).build();
    sq::patch_dialogs(more);
    for (const std::uint16_t n : {92, 219, 300}) {
        const DialogTemplate& d = more.at(n);
        EXPECT_EQ(d.controls.front().id, std::optional<std::uint16_t>(sq::kCaptionId)) << n;
        EXPECT_EQ(d.controls.front().text, "") << n;
        // Both sides are truth values: 92 and 219 must end with the pop-up, and 300 must not.
        EXPECT_EQ(d.controls.back().id == std::optional<std::uint16_t>(sq::kPopupId), n != 300) << n;
    }
}

struct RelationsRig : DialogRig<sq::SquadRelationsScreen> {
    // The players are added at once, so a test can write their relation bytes before it calls
    // `open`.
    RelationsRig() : DialogRig(500) {
        add(21);
        add(22);
        add(23);
    }
    std::vector<std::string> row(std::size_t r) const {
        return rig_cells(view.states[at(3298)].as<widget::List>()->items.at(r));
    }
};

TEST(SquadRelations, PartnersOthersAndGroups) {
    RelationsRig rig;
    // 484 is the partner in the first view. Number 40 is not in the squad, so the cell falls back
    // to "-".
    put_u16(rig.b.players[21], 484, 40);  // a partner who left the club
    // The second of three neighbouring words. The zeros around it are skipped and leave no gaps or
    // separators in the cell.
    put_u16(rig.b.players[21], 474, 23);  // 0, 23, 0
    // Shown as the group letter "C"; the two players whose byte is not set here show "-".
    put_u8(rig.b.players[21], 608, 0x06);
    // The relation is read from one side only. Ben Lang names Anna Kurz as his partner although
    // her own word points to 40.
    put_u16(rig.b.players[22], 484, 21);
    // An unknown number among the others leaves the cell empty, unlike an unknown partner, which
    // shows "-".
    put_u16(rig.b.players[22], 472, 50);  // nobody of the squad
    // 486 and 480 feed the second view only, so this player's partner cell must stay "-" as long
    // as the first view shows.
    put_u16(rig.b.players[23], 486, 22);  // the other view's partner
    put_u16(rig.b.players[23], 480, 21);
    rig.open(args::Plain{});
    EXPECT_EQ(rig.text(6281), "Freunde");
    EXPECT_EQ(rig.row(0), (std::vector<std::string>{"Anna Kurz", "C", "-", "Cem Dahl"}));
    EXPECT_EQ(rig.row(1), (std::vector<std::string>{"Ben Lang", "-", "Anna Kurz", ""}));
    EXPECT_EQ(rig.row(2)[2], "-");
    // The rows carry player numbers here, whereas those of the squad list carry places in the
    // squad.
    EXPECT_EQ(rig.view.states[rig.at(3298)].as<widget::List>()->row_values, (std::vector<std::uint64_t>{21, 22, 23}));

    rig.send(ev::Item{rig.at(1884), 1});
    EXPECT_EQ(rig.text(6281), "Feinde");
    EXPECT_EQ(rig.row(2), (std::vector<std::string>{"Cem Dahl", "-", "Ben Lang", "Anna Kurz"}));
    // Going back checks that the rows are built anew for each view and keep nothing of the other
    // one.
    rig.send(ev::Item{rig.at(1884), 0});
    EXPECT_EQ(rig.row(0)[3], "Cem Dahl");

    // A picked row loses its selection again, so the list serves for reading only.
    rig.send(ev::Row{rig.at(3298), 1});
    EXPECT_FALSE(rig.view.states[rig.at(3298)].as<widget::List>()->selected);
    EXPECT_EQ(rig.send(ev::Click{rig.at(1)}), Transition{transition::Close{answer::Done{}}});
}

// The standard cells ---------------------------------------------------------------------------

struct CellsRig : SquadRig {
    CellsRig() {
        // The rules hold numbers of texts and not the texts themselves: 100 to 110 for the eleven
        // positions. `start_with_positions` supplies the words.
        for (std::uint32_t k = 0; k < 11; ++k) base->rules.lineup.second_place_kind_words.push_back(100 + k);
    }
    // Replaces the rig's game by one that also knows the texts 100 to 110, as "P0" to "P10". Take
    // contexts only after this call, because `emplace` destroys the object that was there before.
    void start_with_positions() {
        start();
        std::map<std::uint16_t, std::string> texts = squad_rig::rig_texts();
        for (std::uint16_t k = 0; k < 11; ++k) texts[static_cast<std::uint16_t>(100 + k)] = "P" + std::to_string(k);
        game.emplace(std::filesystem::path{}, squad_rig::rig_dialogs(), base, std::move(texts),
                     std::map<std::uint16_t, std::string>{});
    }
};

TEST(SquadRowCells, SecondaryPositionsAndHiddenStrength) {
    CellsRig rig;
    rig.add(21, 6, 8);
    rig.start_with_positions();
    ScreenContext c = rig.context(216);
    // A copy, since the loop below changes its `word_510` for each case.
    SquadEntry who = rig.overview().squad[0];
    const PlayerContractView& contract = rig.overview().squad_contracts[0];
    const LineupPlayer summary{5000, {5000, 0, 0}, 100, 10, 0, 0};
    struct Case {
        std::uint16_t word_510;
        const char* cell;
    };
    // The low byte is the first extra position and the high byte the second: 0x0903 gives 3 and 9.
    // If the low byte is 0 the high byte is ignored, so 0x0900 looks like no position at all.
    for (const Case& k : {Case{0, " "}, Case{0x0003, "P3"}, Case{0x0903, "P3/P9"}, Case{0x0900, " "}}) {
        who.word_510 = k.word_510;
        const auto cells = sq::row_cells(c, sq::RowSource{who, contract, summary, 21});
        ASSERT_EQ(cells.size(), 11u);
        EXPECT_EQ(cells[2], k.cell) << k.word_510;
        EXPECT_EQ(cells[1], "P6");
        EXPECT_EQ(cells[3], "8");
    }
    // The bit is set on the player himself after `who` was copied, so the cell must look him up by
    // the number in the row source.
    rig.player(21).set_bits_593(0x40);
    EXPECT_EQ(sq::row_cells(c, sq::RowSource{who, contract, summary, 21})[3], "?");
    // The bit is still set, but number 0 leads to no player, so the strength is taken as it stands
    // in `who`.
    EXPECT_EQ(sq::row_cells(c, sq::RowSource{who, contract, summary, 0})[3], "8");  // no player: shown
}

TEST(SquadRowCells, AgesWithoutARunningGameAreThoseOfTheSeason2025) {
    CellsRig rig;
    rig.add(21);
    rig.birth(21, 2000);
    rig.start_with_positions();
    // Entry and contract are copied, because the reset below throws away the game that holds the
    // club overviews.
    const SquadEntry who = rig.overview().squad[0];
    const PlayerContractView contract = rig.overview().squad_contracts[0];
    const LineupPlayer summary{5000, {5000, 0, 0}, 100, 10, 0, 0};
    ScreenContext c = rig.context(216);
    // 1998 - 2000 would be negative; the cell stops at 0.
    EXPECT_EQ(sq::row_cells(c, sq::RowSource{who, contract, summary, 21})[6], "0");  // 1998: not born yet
    rig.state.game.reset();
    EXPECT_EQ(sq::row_cells(c, sq::RowSource{who, contract, summary, 21})[6], "25");
}

// Contracts, deals and offers ------------------------------------------------------------------

TEST(SquadContracts, OneMoreSeason) {
    struct Case {
        std::uint16_t word;
        std::uint16_t after;
        std::int32_t years_shown;
    };
    const auto y = static_cast<std::uint16_t>(squad_rig::kRigYear);
    // One season is added to the later of the contract's year and the current one: 1995 and 1998
    // both become 1999, and 2000 becomes 2001. The years shown are the new year less 1998.
    const Case cases[] = {
        {static_cast<std::uint16_t>(y - 3), static_cast<std::uint16_t>(y + 1), 1},  // ran out: to the end of next season
        {y, static_cast<std::uint16_t>(y + 1), 1},
        {static_cast<std::uint16_t>(y + 2), static_cast<std::uint16_t>(y + 3), 3},
        {static_cast<std::uint16_t>(0xA000 | (y + 1)), static_cast<std::uint16_t>(0xA000 | (y + 2)), 2},  // upper bits kept
    };
    for (const Case& k : cases) {
        SquadRig rig;
        rig.add(21);
        put_u16(rig.b.players[21], 316, k.word);
        rig.start();
        sq::extend_contract(rig.state, 21);
        EXPECT_EQ(rig.player(21).contract_word(), k.after) << k.word;
        // The overview must follow at once, as the screens read the years left from it and not
        // from the player's word.
        EXPECT_EQ(rig.overview().squad_contracts[0].contract_years_left, k.years_shown) << k.word;
    }
}

TEST(SquadDeals, SplitBySideAndKind) {
    SquadRig rig;
    rig.add(21);
    const auto own = static_cast<std::uint8_t>(squad_rig::kRigLand.country);
    // The fee is made from the player's number, so the amounts below tell which deals landed in
    // which list.
    const auto deal = [](std::uint16_t player, std::uint8_t sc, std::int16_t s, std::uint8_t bc, std::int16_t b,
                         std::uint8_t kind) {
        testkit::DealRowSpec d;
        d.player = player;
        d.seller_country = sc;
        d.seller_club = s;
        d.buyer_country = bc;
        d.buyer_club = b;
        d.fee = player * 1000;
        d.terms_as_stored = kind;
        return d;
    };
    // The rig's club is club 1 of the country `own`. Deal 4 has it on both sides and counts as
    // selling only. Deal 5 goes to club 2 of the same country and must appear nowhere, so country
    // and club both have to match.
    rig.block("0x1be0b40", testkit::deals_block({deal(1, own, 1, 7, 2, 0), deal(2, 7, 2, own, 1, 0), deal(3, 7, 2, own, 1, 1),
                                                 deal(4, own, 1, own, 1, 1), deal(5, 7, 2, own, 2, 1)}));
    rig.start();
    ScreenContext c = rig.context(216);
    const sq::ClubDeals deals = sq::club_deals(c);
    const auto fees = [](const std::vector<lookups::FinanceEntry>& list) {
        std::vector<std::int32_t> out;
        for (const auto& e : list) out.push_back(e.amount);
        return out;
    };
    EXPECT_EQ(fees(deals.selling), (std::vector<std::int32_t>{1000, 4000}));
    EXPECT_EQ(fees(deals.buying_kind0), (std::vector<std::int32_t>{2000}));
    EXPECT_EQ(fees(deals.buying_kind1), (std::vector<std::int32_t>{3000}));
    // Someone without a club has no deals, even though the deal block is still filled.
    rig.state.game->humans[0].has_club = 0;
    EXPECT_TRUE(sq::club_deals(c).selling.empty());
}

TEST(SquadOffers, AChanceDrawsOnceBelowAHundred) {
    SquadRig rig;
    // Rules under which this player neither accepts at once nor refuses: his satisfaction with
    // one more season (170) beats his demand (107 + 35 for his mood) but not his own threshold.
    rig.base->rules.contract.age_coefficients.assign(4, {85.0, 0.0, 0.0, 0.0});
    rig.base->rules.contract.year_weights.assign(3, {1.0f, 1.0f, 1.0f, 1.0f});
    Player& p = rig.add(21, 6, 7);
    put_u16(p, 304, 10);
    put_u8(p, 320, 255);
    rig.start();
    ScreenContext c = rig.context(216);
    // A copy of the generator in the same state. Drawing from it foretells the result without
    // touching the game's own sequence.
    GameRng twin = rig.state.game->rng;
    const int expected = twin.below(100) < 15 ? 1 : 0;
    EXPECT_EQ(sq::evaluate_extension_offer(c, 21), expected);
    // Equal states on both words mean that exactly one number was drawn. A second or a missing
    // draw would shift everything random that follows in the game.
    EXPECT_EQ(rig.state.game->rng.s1, twin.s1);
    EXPECT_EQ(rig.state.game->rng.s2, twin.s2);

    rig.state.game->club_overviews.clear();
    const GameRng before = rig.state.game->rng;
    EXPECT_EQ(sq::evaluate_extension_offer(c, 21), 2);  // no overview: impossible, and no draw
    EXPECT_EQ(rig.state.game->rng.s1, before.s1);
    // Number 0 stands for no player and gives the same answer as a missing overview.
    EXPECT_EQ(sq::evaluate_extension_offer(c, 0), 2);
}

}  // namespace squad_dialogs_test
}  // namespace qz
