// The contract dialogs of the squad menu over the squad rig's club: the contract extensions (92),
// the squad values (217), the next season's squad (219) and the incoming players (300).
#include <gtest/gtest.h>

#include "qz_core/world/calendar.hpp"
#include "qz_screens/screens/squad/extensions.hpp"
#include "qz_screens/screens/squad/squad_lists.hpp"
#include "squad_rig.hpp"

namespace qz {
namespace squad_contracts_test {

namespace sq = screens::squad;
using squad_rig::kRigClub;
using squad_rig::kRigLand;
using squad_rig::kRigYear;
using squad_rig::rig_cells;
using squad_rig::rig_control;
using squad_rig::rig_index;
using squad_rig::rig_opens;
using squad_rig::SquadRig;
using testkit::put_u16;
using testkit::put_u32;
using testkit::put_u8;

// The last season of a contract is stored as a year in a 16-bit word, and the tests write it
// relative to this one: kYear ends this season, kYear + 1 the next.
constexpr auto kYear = static_cast<std::uint16_t>(kRigYear);
// Deal rows hold the country in one byte, so the rig's value is narrowed once here.
const auto kOwnCountry = static_cast<std::uint8_t>(kRigLand.country);

// The four dialogs with the controls their screens use, patched as at start.
rch::DialogMap contracts_dialogs() {
    // Starts from the dialogs of the squad rig and adds four more, so the popups and pages the rig
    // brings along stay available.
    rch::DialogMap map = squad_rig::rig_dialogs();
    const auto list = [] {
        rch::ControlKind::List l;
        // Sixteen columns from 8 in steps of 36, the last at 548; that is enough for the widest
        // row the tests read, with 14 cells.
        for (int k = 0; k < 16; ++k) l.tab_stops.push_back(rch::TabStop{255, 0, 8.0f + 36.0f * static_cast<float>(k)});
        l.row_height = 14;
        return l;
    };
    const auto ok = [] { return rig_control(rch::ControlKind::Button{1272, 1273}, 1, {560, 440, 620, 464}); };
    {
        testkit::DialogBuilder b("Verträge");
        b.control(squad_rig::rig_options(2), {10, 30, 110, 62}, sq::kExtensionsModes);
        b.control(list(), {10, 70, 630, 350}, sq::kExtensionsList);
        map[92] = b.build();
        // The button is appended to the finished template and so comes last, which leaves the
        // index of the other controls alone. It has the id 1, by which the tests find OK.
        map[92].controls.push_back(ok());
    }
    {
        testkit::DialogBuilder b("Werte");
        b.control(list(), {10, 30, 630, 350}, sq::kValuesList);
        map[217] = b.build();
        map[217].controls.push_back(ok());
    }
    {
        testkit::DialogBuilder b("Nächste Saison");
        // The text starts with a word of its own so that a test can see whether opening the screen
        // replaces it.
        b.control(rch::ControlKind::Text{}, {10, 30, 300, 44}, sq::kNextSeasonText, "alt");
        b.control(list(), {10, 50, 630, 350}, sq::kNextSeasonList);
        b.control(rch::ControlKind::Text{}, {10, 360, 300, 374}, sq::kNextSeasonTotal);
        map[219] = b.build();
        map[219].controls.push_back(ok());
    }
    {
        testkit::DialogBuilder b("Zugänge");
        b.control(list(), {10, 30, 630, 350}, sq::kIncomingList);
        map[300] = b.build();
        map[300].controls.push_back(ok());
    }
    // Each patch gets a map with a single dialog, so it can't touch the others, and the patched
    // dialog is copied back. Dialog 217 has a patch function of its own; the other three share
    // one.
    for (const std::uint16_t n : {92, 217, 219, 300}) {
        rch::DialogMap one;
        one[n] = map[n];
        if (n == 217) {
            sq::patch_dialog_217(one);
        } else {
            sq::patch_dialogs(one);
        }
        map[n] = one[n];
    }
    return map;
}

std::map<std::uint16_t, std::string> contracts_texts() {
    auto texts = squad_rig::rig_texts();
    // insert keeps what is already there: if the rig has a text under one of these numbers, that
    // one wins.
    texts.insert({{1028, "ja"},     {1029, "nein"},  {4299, "nicht jetzt"}, {4178, "%s verlängert"},
                  {3110, "abgelehnt"}, {2487, "verdeckt"}, {1431, "%s %s %s (%s)"}, {1686, "Nächste Saison"},
                  {2155, "%s %d,%02d Mio"}});
    return texts;
}

// The rig with the four dialogs and one screen's view.
template <typename Screen>
struct ContractsRig : SquadRig {
    // The screen lives as long as the rig, so its mode, its picks and its pending question carry
    // over from one event to the next.
    Screen screen;
    View view;
    std::uint16_t dialog_number = 0;

    // Everything a screen reads has to be in place before this call: the tests first fill the
    // players, the rules and the deals, then open, and afterwards look at the running state. The
    // day defaults to one on which requests can be negotiated; only the May and June test passes
    // another.
    void open(std::uint16_t dialog, std::uint64_t day = 98) {
        start(day);
        // Replaces the game that start() set up by one that knows the four dialogs and their
        // texts, so it has to come after start() and before the view is made.
        game.emplace(std::filesystem::path{}, contracts_dialogs(), base, contracts_texts(),
                     std::map<std::uint16_t, std::string>{});
        dialog_number = dialog;
        // The parameter hides the method of the same name, hence the this->.
        view = View::make(this->dialog(dialog), dialog);
        ScreenContext c = context(dialog);
        screen.open(c, view, args::Plain{});
    }
    // Follows the path of a real event: the view updates its widgets first, and the screen hears
    // of it only if the view took the event. A Stay can therefore also mean that the event never
    // reached the screen.
    Transition send(const UiEvent& event) {
        if (!view.handle_event(dialog(dialog_number), event)) return transition::Stay{};
        ScreenContext c = context(dialog_number);
        return screen.event(c, view, event, false);
    }
    // Plays the closing of a popup by calling the screen directly, without the view.
    Transition answer(CycleAnswer a) {
        ScreenContext c = context(dialog_number);
        return screen.returned(c, view, a);
    }
    std::size_t at(std::uint16_t id) const { return rig_index(dialog(dialog_number), id); }
    // The id must belong to a list, since the result is used without a check.
    const widget::List& list(std::uint16_t id) const { return *view.states[at(id)].template as<widget::List>(); }
    // What a row value means depends on the screen: a player number in the extensions and the next
    // season's squad, a position in the squad in the values list.
    std::vector<std::uint64_t> values(std::uint16_t id) const { return list(id).row_values; }
    // The row must exist; at() throws for one past the end, which fails the test instead of
    // reading beyond the list.
    std::vector<std::string> row(std::uint16_t id, std::size_t r) const { return rig_cells(list(id).items.at(r)); }
    std::string text(std::uint16_t id) const { return view.control_text(at(id)); }
    // A player of another club of the rig's country with a name, a position and a strength.
    Player& stranger(std::uint16_t id, std::uint8_t position, std::uint16_t club = 2) {
        Player& p = b.players.at(id);
        put_u16(p, 412, id);
        put_u16(p, 414, 5);
        put_u16(p, 416, 6);
        put_u8(p, 508, 6);
        put_u8(p, 509, position);
        // The country sits in the low byte and the club in the high byte, so club 2 adds 0x0200
        // and club 200 still fits into the word.
        put_u16(p, 512, static_cast<std::uint16_t>(kRigLand.country | (club << 8)));
        birth(id, 1975);
        return p;
    }
    // Replaces the whole block, so a test passes all its deals in one call, in the order in which
    // the screen is to find them.
    void deals(const std::vector<testkit::DealRowSpec>& rows) { block("0x1be0b40", testkit::deals_block(rows)); }
};

// A deal from club 2 to the rig's club within the same country. The asking price of 12 shows up as
// 120.000 in the next season's list, so it counts in ten thousands, while the fee is given in
// full. years may be 0 or -1, which the screen treats apart.
testkit::DealRowSpec incoming_deal(std::uint16_t player, std::uint8_t kind, std::int8_t years, std::int32_t fee = 0) {
    testkit::DealRowSpec d;
    d.player = player;
    d.seller_country = kOwnCountry;
    d.seller_club = 2;
    d.buyer_country = kOwnCountry;
    d.buyer_club = kRigClub;
    d.fee = fee;
    d.salary = 30;
    d.asking_price = 12;
    d.years = years;
    d.terms_as_stored = kind;
    return d;
}

// The day of the 1998 season that falls on the date (1 July: the one after June).
std::uint64_t season_day_of(int month, int day) {
    // Starts at day 30 so that the first days of the season are skipped and 1 July is found at its
    // end, after June.
    for (std::uint64_t d = 30; d < 400; ++d) {
        const Date date = calendar::date_of_day(kRigYear, d);
        if (date.month == month && date.day == day) return d;
    }
    // ADD_FAILURE marks the test as failed but lets it run on, and unlike an ASSERT it may stand
    // in a function that returns a value.
    ADD_FAILURE() << "no such day";
    return 0;
}

// Rules under which an offer of one more season to a player of salary 10 with at most one season
// left is accepted (see SquadOffers in the squad dialog tests): a satisfaction of 170 (340 halved
// for the short contract) against a demand of 107 + 35 for his mood; refused with the trait that
// raises the demand and a threshold of his own above 170.
void offer_rules(SquadRig& rig) {
    rig.base->rules.contract.age_coefficients.assign(4, {170.0, 0.0, 0.0, 0.0});
    rig.base->rules.contract.year_weights.assign(3, {1.0f, 1.0f, 1.0f, 1.0f});
}
// 255 is the highest value of the byte and lies above the satisfaction of 170, so the offer fails
// whatever else speaks for it.
void will_refuse(Player& p) {
    put_u32(p, 424, 0x400000);
    put_u8(p, 320, 255);
}

using ExtensionsRig = ContractsRig<sq::ContractExtensionsScreen>;

TEST(ContractExtensions, OffersListContractsEndingWithinTwoSeasonsNotRefused) {
    ExtensionsRig rig;
    rig.add(21);
    put_u16(rig.b.players[21], 316, kYear);  // ends this season
    rig.add(22);
    put_u16(rig.b.players[22], 316, kYear + 1);
    // Left as the rig makes him, with a contract until kYear + 2; this is the nearest case that
    // must not be offered.
    rig.add(23);  // two seasons left: not offered
    rig.add(24);
    put_u16(rig.b.players[24], 316, kYear);
    put_u8(rig.b.players[24], 591, 0x40);  // turned an offer down
    rig.add(25);
    put_u16(rig.b.players[25], 316, kYear);
    put_u16(rig.b.players[25], 318, 0x100);  // blocked: never listed
    rig.add(26);
    put_u16(rig.b.players[26], 316, kYear);
    rig.block("0x1c53d98", {1, 0, 26, 0, 0, 0, 0, 0});  // pending transfers: player 26
    rig.open(92);
    // Player 26 is in the middle of a transfer: not listed either.
    EXPECT_EQ(rig.values(sq::kExtensionsList), (std::vector<std::uint64_t>{21, 22}));
    const auto ending = rig.row(sq::kExtensionsList, 0);
    const auto next = rig.row(sq::kExtensionsList, 1);
    ASSERT_EQ(ending.size(), 13u);
    // Cell 11 is the end of the contract after this season: a dash for a contract that runs out
    // now, the date for kYear + 1, where 1998 + 1 gives 30.6.1999.
    EXPECT_EQ(ending[11], "-");
    EXPECT_EQ(next[11], "30.6.1999");
    EXPECT_EQ(next[12], "nein");
    ASSERT_EQ(rig.list(sq::kExtensionsList).row_pictures.size(), 2u);
    EXPECT_EQ(rig.list(sq::kExtensionsList).row_pictures[0].size(), 1u);
    // The row's one picture stands at the first tab stop, which the template puts at 8.
    EXPECT_EQ(rig.list(sq::kExtensionsList).row_pictures[0][0].first, 8.0f);
}

TEST(ContractExtensions, RequestsAreRefusedInMayAndJune) {
    struct Case {
        int month, day;
        bool refused;
    };
    // The cases sit on the edges: the first day of May, the last of June, and the day after.
    for (const Case c : {Case{5, 1, true}, Case{6, 30, true}, Case{7, 1, false}}) {
        ExtensionsRig rig;
        rig.add(21);
        // The flag marks a player with a request of his own; without it the second mode would have
        // nobody to list.
        put_u16(rig.b.players[21], 318, 0x2000);
        const std::uint64_t day = season_day_of(c.month, c.day);
        rig.open(92, day);
        const Transition t = rig.send(ev::Item{rig.at(sq::kExtensionsModes), 1});
        if (c.refused) {
            // A refusal opens a notice and leaves the mode at 0, so the list still shows the
            // offers.
            EXPECT_EQ(t, rig_opens(380, args::Text{4299})) << c.month << "/" << c.day;
            EXPECT_EQ(rig.screen.mode(), 0);
            EXPECT_EQ(rig.answer(answer::Done{}), Transition{transition::Stay{}});
            // The click was on the second option; once the notice closes, the first is selected
            // again, so the options and the mode agree.
            EXPECT_EQ(rig.view.states[rig.at(sq::kExtensionsModes)].as<widget::Options>()->selected, 0);
            EXPECT_EQ(rig.screen.mode(), 0);
        } else {
            EXPECT_EQ(t, Transition{transition::Stay{}});
            EXPECT_EQ(rig.screen.mode(), 1);
            EXPECT_EQ(rig.values(sq::kExtensionsList), std::vector<std::uint64_t>{21});
        }
    }
}

TEST(ContractExtensions, ARefusedOfferMarksThePlayerAndDropsHim) {
    ExtensionsRig rig;
    offer_rules(rig);
    // Only this player is made to refuse. The second has the same contract end and shows that no
    // one else leaves the list.
    will_refuse(rig.add(21));
    put_u16(rig.b.players[21], 304, 10);
    put_u16(rig.b.players[21], 316, kYear);
    rig.add(22);
    put_u16(rig.b.players[22], 316, kYear);
    rig.open(92);
    ASSERT_EQ(rig.values(sq::kExtensionsList), (std::vector<std::uint64_t>{21, 22}));
    // A click on a row makes the offer at once, without a question. The refusal sets the mark
    // 0x40, the same that keeps a player off the list when it is built, and leaves the contract
    // alone.
    EXPECT_EQ(rig.send(ev::Row{rig.at(sq::kExtensionsList), 0}), rig_opens(380, args::Text{3110}));
    EXPECT_EQ(rig.player(21).flags_591() & 0x40, 0x40);
    EXPECT_EQ(rig.player(21).contract_word(), kYear);
    // The list is filled again when the notice closes, and only then is he gone from it.
    rig.answer(answer::Done{});
    EXPECT_EQ(rig.values(sq::kExtensionsList), std::vector<std::uint64_t>{22});
}

TEST(ContractExtensions, AnAcceptedOfferAddsASeason) {
    // With no season left he stays on the list and can be asked again; with one he leaves it.
    struct Case {
        std::uint16_t last_year;
        std::uint16_t after;
        std::vector<std::uint64_t> listed_after;
    };
    // One more season takes kYear to kYear + 1, still within the two seasons of the list, while
    // kYear + 1 becomes kYear + 2 and drops out.
    for (const Case& c : {Case{kYear, kYear + 1, {21}}, Case{kYear + 1, kYear + 2, {}}}) {
        ExtensionsRig rig;
        offer_rules(rig);
        put_u16(rig.add(21), 304, 10);
        put_u16(rig.b.players[21], 316, c.last_year);
        rig.open(92);
        // A copy, not a reference: the generator in the running state may move on, and the
        // comparison needs its value from before the offer.
        const GameRng before = rig.state.game->rng;
        EXPECT_EQ(rig.send(ev::Row{rig.at(sq::kExtensionsList), 0}), rig_opens(380, args::TextWithPlayer{4178, 21}));
        EXPECT_EQ(rig.state.game->rng.s1, before.s1);  // a plain yes draws nothing
        EXPECT_EQ(rig.player(21).contract_word(), c.after);
        rig.answer(answer::Done{});
        EXPECT_EQ(rig.values(sq::kExtensionsList), c.listed_after) << c.last_year;
    }
}

TEST(ContractExtensions, TheQuestionDecidesARequest) {
    for (const bool yes : {false, true}) {
        ExtensionsRig rig;
        rig.add(21);
        put_u16(rig.b.players[21], 318, 0x2000);
        rig.open(92);
        rig.send(ev::Item{rig.at(sq::kExtensionsModes), 1});
        // Unlike an offer, a click on a request opens a question first and changes nothing yet;
        // the screen remembers with its pending state that the next answer belongs to it.
        EXPECT_EQ(rig.send(ev::Row{rig.at(sq::kExtensionsList), 0}), rig_opens(305, args::Number{21}));
        EXPECT_EQ(rig.screen.pending(), sq::ExtensionsPending::Question);
        rig.answer(yes ? CycleAnswer{answer::Done{}} : CycleAnswer{answer::Cancel{}});
        EXPECT_EQ(rig.player(21).flags_318() & 0x2000, yes ? 0 : 0x2000);
        // A yes adds one season to the two the rig gives, from kYear + 2 to kYear + 3, and clears
        // the request, which takes him off the list. A no leaves the contract, the flag and the
        // row as they were.
        EXPECT_EQ(rig.player(21).contract_word(), yes ? kYear + 3 : kYear + 2);
        EXPECT_EQ(rig.values(sq::kExtensionsList), yes ? std::vector<std::uint64_t>{} : std::vector<std::uint64_t>{21});
    }
}

TEST(ContractExtensions, PopupOnlyClosesThenOpensTheInfoWithTheRowsLastFirst) {
    ExtensionsRig rig;
    for (const std::uint16_t id : {21, 22, 23}) {
        rig.add(id);
        put_u16(rig.b.players[id], 316, kYear);
    }
    rig.open(92);
    const std::size_t list = rig.at(sq::kExtensionsList);
    rig.send(ev::SecondaryClick{element::Row{list, 1}});
    EXPECT_TRUE(rig.screen.popup_open());
    // While the popup is open, OK only closes it and the dialog stays; it takes a second OK to
    // leave.
    EXPECT_EQ(rig.send(ev::Click{rig.at(1)}), Transition{transition::Stay{}});
    EXPECT_TRUE(rig.view.states[rig.at(sq::kPopupId)].hidden);
    rig.send(ev::SecondaryClick{element::Row{list, 1}});
    EXPECT_EQ(rig.send(ev::Item{rig.at(sq::kPopupId), 0}), rig_opens(399, args::Number{22}));
    // The info page gets all rows of the list from last to first, while the page opened is that of
    // the row clicked, here row 1 with player 22.
    EXPECT_EQ(rig.state.player_numbers, (std::optional<std::vector<std::uint16_t>>{{23, 22, 21}}));
    EXPECT_EQ(rig.send(ev::Click{rig.at(1)}), Transition{transition::Close{answer::Done{}}});
}

using ValuesRig = ContractsRig<sq::SquadValuesScreen>;

TEST(SquadValues, OrderByValueKeepsSquadOrderForEqualKeys) {
    const std::int64_t keys[] = {5, 9, 5, 0, 9, 5};
    // The result holds positions, not keys, from the highest key down: the two nines at 1 and 4,
    // the three fives at 0, 2 and 5, then the zero at 3. Equal keys keep the order they came in.
    EXPECT_EQ(sq::order_by_value(keys), (std::vector<std::size_t>{1, 4, 0, 2, 5, 3}));
}

TEST(SquadValues, AHiddenValueSortsLastAndAManagerShowsDashes) {
    ValuesRig rig;
    rig.base->rules.value.year_weights.assign(6, 1);
    rig.add(21);
    // He is added first, so with equal keys he would lead the list; that he comes second shows
    // that the hidden value counts as lower.
    put_u8(rig.b.players[21], 591, 0x80);  // the value is not shown
    put_u16(rig.b.players[21], 310, 9);
    rig.add(22);
    rig.add(17001);  // a manager's entry
    rig.open(217);
    const auto& values = rig.values(sq::kValuesList);
    ASSERT_EQ(values.size(), 3u);
    // Row values are positions in the squad, counted from 0: player 22 was added second and comes
    // first.
    EXPECT_EQ(values.front(), 1u);
    const std::vector<std::string> hidden = rig.row(sq::kValuesList, 1);
    const std::vector<std::string> manager = rig.row(sq::kValuesList, 2);
    EXPECT_EQ(values[1], 0u);
    EXPECT_EQ(hidden[3], "verdeckt");
    // Word 310 of this player is set, yet the cell stays empty. The end of the contract is still
    // shown.
    EXPECT_EQ(hidden[7], "");
    EXPECT_EQ(hidden[8], "30.6.2000");
    EXPECT_EQ(manager[3], "-");
    EXPECT_EQ(manager[8], "-");
}

TEST(SquadValues, PopupLeavesTheSquadPositionsForThePlayerPages) {
    ValuesRig rig;
    rig.add(21);
    rig.add(22);
    rig.open(217);
    const auto values = rig.values(sq::kValuesList);
    rig.send(ev::SecondaryClick{element::Row{rig.at(sq::kValuesList), 0}});
    EXPECT_EQ(rig.send(ev::Item{rig.at(sq::kPopupId), 0}), rig_opens(399, args::PersonRef{values[0]}));
    // This list leaves squad positions for the pages, again last row first, where the extensions
    // leave player numbers.
    EXPECT_EQ(rig.state.player_refs, (std::optional<std::vector<std::uint64_t>>{{values[1], values[0]}}));
    EXPECT_EQ(rig.send(ev::Click{rig.at(1)}), Transition{transition::Close{answer::Done{}}});
}

TEST(SquadValues, WithoutAClubTheListStaysEmptyAndOkCloses) {
    ValuesRig rig;
    rig.add(21);
    rig.open(217);
    // Opening the rig sets up the club, so it is taken away only afterwards and the screen is
    // opened a second time by hand.
    rig.state.game->club_overviews.clear();
    ScreenContext c = rig.context(217);
    View fresh = View::make(rig.dialog(217), 217);
    rig.screen.open(c, fresh, args::Plain{});
    EXPECT_TRUE(fresh.states[rig.at(sq::kValuesList)].as<widget::List>()->items.empty());
    // Goes to the screen directly because send() works on the rig's own view. The index from the
    // rig fits, as both views come from the same dialog.
    EXPECT_EQ(rig.screen.event(c, fresh, ev::Click{rig.at(1)}, false), Transition{transition::Close{answer::Done{}}});
}

using NextSeasonRig = ContractsRig<sq::NextSeasonSquadScreen>;

TEST(NextSeason, SquadRowsThenDealsOfKindZeroThenOneByPosition) {
    NextSeasonRig rig;
    rig.add(21, 3);  // two seasons left (the rig's contracts end after next season)
    rig.add(22, 3);
    // His contract ends with next season, one year short of the rig's usual kYear + 2.
    put_u16(rig.b.players[22], 316, kYear + 1);  // one season left: not listed
    rig.add(23, 2);
    put_u16(rig.b.players[23], 310, 0);
    rig.stranger(40, 3);
    rig.stranger(41, 3);
    rig.stranger(42, 2);
    // Given in another order than expected, so the list has to sort: by position first, then squad
    // rows before deals, then kind 0 before kind 1.
    rig.deals({incoming_deal(41, 1, 2), incoming_deal(40, 0, 0, 250'000), incoming_deal(42, 0, -1, 50'000)});
    rig.open(219);
    // Position 2 first (squad row, then a deal of kind 0), then position 3: squad, kind 0, kind 1.
    EXPECT_EQ(rig.values(sq::kNextSeasonList), (std::vector<std::uint64_t>{23, 42, 21, 40, 41}));
    const auto& colours = rig.list(sq::kNextSeasonList).row_colours;
    EXPECT_EQ(colours[0], std::optional<Rgb>(sq::kSquadRow));
    EXPECT_EQ(colours[1], std::optional<Rgb>(sq::kDealRow));
    // A deal of length 0 ends with this season's June; one of -1 shows no date.
    EXPECT_EQ(rig.row(sq::kNextSeasonList, 3)[12], "30.6.1998");
    EXPECT_EQ(rig.row(sq::kNextSeasonList, 1)[12], "");
    EXPECT_EQ(rig.row(sq::kNextSeasonList, 4)[12], "30.6.2000");
    EXPECT_EQ(rig.row(sq::kNextSeasonList, 2)[12], "30.6.2000");
    // No asking price, no last cell; the total counts the deals of kind 0.
    EXPECT_EQ(rig.row(sq::kNextSeasonList, 0)[13], "");
    EXPECT_EQ(rig.row(sq::kNextSeasonList, 3)[13], "120.000");
    // 250,000 for player 40 and 50,000 for player 42.
    EXPECT_EQ(rig.text(sq::kNextSeasonTotal), "300.000");
    EXPECT_EQ(rig.text(sq::kNextSeasonText), "");
}

TEST(NextSeason, ManagersOnlyWithTheManagersWord) {
    // The two values around the limit: with 1 only the player is listed, with 2 the manager as
    // well.
    for (const std::uint16_t word : {1, 2}) {
        NextSeasonRig rig;
        rig.add(21);
        rig.add(17001);
        rig.b.globals.set_human_slots(1);  // the rig's human is manager slot 0
        put_u16(rig.b.managers[0], 370, word);
        rig.open(219);
        EXPECT_EQ(rig.values(sq::kNextSeasonList).size(), word >= 2 ? 2u : 1u) << word;
    }
}

TEST(NextSeason, APickTogglesUpToFivePlayers) {
    NextSeasonRig rig;
    for (std::uint16_t id = 21; id < 28; ++id) rig.add(id);
    rig.open(219);
    const std::size_t list = rig.at(sq::kNextSeasonList);
    // Six clicks on different rows; the sixth finds five already picked and is ignored.
    for (std::size_t r = 0; r < 6; ++r) rig.send(ev::Row{list, r});
    EXPECT_EQ(rig.screen.picked().size(), 5u);
    // Row 0 was among the five, so a second click takes it out again. The picks are kept by the
    // screen, and the list itself selects nothing.
    rig.send(ev::Row{list, 0});
    EXPECT_EQ(rig.screen.picked().size(), 4u);
    EXPECT_FALSE(rig.list(sq::kNextSeasonList).selected);
}

using IncomingRig = ContractsRig<sq::IncomingPlayersScreen>;

TEST(IncomingPlayers, DealsOfKindOneInBlockOrder) {
    IncomingRig rig;
    rig.add(21);
    rig.stranger(40, 3);
    put_u16(rig.b.players[40], 318, 0x200);
    rig.stranger(41, 4, 200);  // belongs to no club of the country
    // Only the deals of players 40 and 41 make rows: the one without a player, the one with the
    // number 60000 and the one of kind 0 are passed over.
    rig.deals({incoming_deal(40, 1, 2), incoming_deal(0, 1, 1), incoming_deal(41, 1, 1), incoming_deal(60000, 1, 1),
               incoming_deal(42, 0, 1)});
    rig.open(300);
    const widget::List& list = rig.list(sq::kIncomingList);
    ASSERT_EQ(list.items.size(), 2u);
    const auto first = rig.row(sq::kIncomingList, 0);
    const auto second = rig.row(sq::kIncomingList, 1);
    ASSERT_EQ(first.size(), 11u);
    EXPECT_EQ(first[8], "2000");
    // The flag 0x200 set above turns this cell into a yes; player 41 doesn't have it.
    EXPECT_EQ(first[9], "ja");
    EXPECT_EQ(second[9], "nein");
    // The club comes from the player's own record, 200, and not from the deal, which names club 2
    // as the seller.
    EXPECT_EQ(second[10], rig.game->club_name(kOwnCountry, 200, &*rig.state.world));
    EXPECT_EQ(list.row_pictures[0].size(), 1u);
    // A click on a row leaves none selected.
    rig.send(ev::Row{rig.at(sq::kIncomingList), 0});
    EXPECT_FALSE(rig.list(sq::kIncomingList).selected);
    EXPECT_EQ(rig.send(ev::Click{rig.at(1)}), Transition{transition::Close{answer::Done{}}});
}

TEST(IncomingPlayers, TheContractEndIsTheLengthPlusTheSeasonYear) {
    IncomingRig rig;
    // Moves the year in the world away from the rig's, so the end 2001 + 2 = 2003 can only come
    // from the running world; the rig's year would give 2000.
    put_u16(rig.b.globals, 66, 2001);
    rig.stranger(40, 3);
    rig.deals({incoming_deal(40, 1, 2)});
    rig.open(300);
    ASSERT_EQ(rig.list(sq::kIncomingList).items.size(), 1u);
    EXPECT_EQ(rig.row(sq::kIncomingList, 0)[8], "2003");
}

}  // namespace squad_contracts_test
}  // namespace qz
