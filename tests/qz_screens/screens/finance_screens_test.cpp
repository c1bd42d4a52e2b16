// The finance overview 349 and the statement 417 (with the year review), served by the real
// registry over the small club world of finance_rig.hpp.
#include <gtest/gtest.h>

#include "qz_core/finances/bank.hpp"
#include "qz_core/finances/merchandise.hpp"
#include "qz_core/finances/stock.hpp"
#include "qz_files/le.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/screens/finances/finances.hpp"
#include "qz_screens/screens/finances/format.hpp"
#include "qz_screens/screens/finances/kalkulation.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "finance_rig.hpp"

namespace qz {
namespace finance_screens_test {

namespace fin = screens::finances;
using finance_rig::Rig;
using testkit::put_i32;
using testkit::put_i64;
using testkit::put_u16;
using testkit::put_u8;

// Opens the two finance dialogs on worlds with planted amounts and checks their texts, their
// buttons, the dialogs they ask for and what an answer changes. A test edits the builder first and
// then makes a rig, whose constructor builds the world; later edits to the builder need a new rig.
// From there open() fills the view, click() returns the transition the screen asks for, and back()
// plays the answer of the dialog that was opened. IssueRig adds base data with a stadium price for
// the share issue tests, and offered_shares() reads the number of shares out of the question.
rch::DialogTemplate overview_dialog() {
    testkit::DialogBuilder b("Finanzen");
    b.control(rch::ControlKind::Text{}, {0, 0, 80, 14}, patches::kFinanceCaptionId);
    for (std::uint16_t id = 4463; id <= 4475; ++id) b.control(rch::ControlKind::Text{}, {0, 0, 80, 14}, id);
    for (std::uint16_t id = 5510; id <= 5513; ++id) b.control(rch::ControlKind::Text{}, {0, 0, 80, 14}, id);
    b.button(fin::kLoans, 7).button(fin::kDeposits, 7).button(fin::kShareIssue, 7);
    return b.build();
}

// 4461 serves share prices below a thousand and 4460 those above; their last part takes either two
// digits or dashes.
std::map<std::uint16_t, std::string> overview_texts() {
    return {{4461, "%d,%s"}, {4460, "%d.%03d,%s"}, {4590, "Aktien"}};
}

// The credit line as the bank summary gives it for the rig's club.
std::int64_t credit_line_of(const testkit::WorldBuilder& b) {
    // Builds a throwaway world from the builder, so a test can learn the credit line before it
    // makes its rig.
    const World world = b.world();
    const Team& team = world.teams.at(finance_rig::kTeam);
    return finances::bank_summary(team, world.globals.finance_figures(), lookups::finance_entries(world)).credit_line();
}

// A club that passes the reserve check: first level, the bit the check asks for, 3,000,000 cash;
// its stadium is of kind 2, whose table price (in millions) the test gives.
testkit::WorldBuilder issuing_club() {
    auto b = finance_rig::builder();
    Team& team = b.teams.at(finance_rig::kTeam);
    put_u16(team, 2130, 0x80);
    put_u8(team, 270, 0);
    put_i64(team, 1128, 3'000'000);
    // Three records of 208 zero bytes replace the stadium, so it has no grounds or extras that add
    // to its worth; the first byte then sets the kind, which picks row 2 of the price table.
    b.stadiums.at(finance_rig::kTeam) = std::vector<std::uint8_t>(3 * 208, 0);
    b.stadiums.at(finance_rig::kTeam)[0] = 2;
    b.blocks.push_back({"0x8be408", std::vector<std::uint8_t>(20 + 264 * 4, 0)});  // an empty share market
    return b;
}

std::shared_ptr<BaseData> base_with_stadium_price(std::uint64_t millions) {
    auto base = std::const_pointer_cast<BaseData>(finance_rig::base());
    base->rules.stadium.prices.assign(5, std::vector<std::uint8_t>(8, 0));
    // Stores the price as eight bytes, lowest first. 200,000 is 0x30D40, so the row begins 0x40,
    // 0x0D, 0x03 and the rest stays zero.
    for (int k = 0; k < 8; ++k) base->rules.stadium.prices[2][static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(millions >> (8 * k));
    return base;
}

// Base data handed in is used as it is and the first argument then has no effect, so the caller
// must have put the stadium price in already.
struct IssueRig : Rig {
    IssueRig(std::uint64_t millions, const testkit::WorldBuilder& club = issuing_club(),
             std::shared_ptr<BaseData> base = nullptr)
        : Rig(overview_dialog(), fin::kOverviewDialog, club, overview_texts()) {
        // Rig's constructor takes no base data, so the game is replaced afterwards. The text table
        // is reused because the constructor has already merged the overview texts into it.
        game = Game{{}, {}, base ? std::move(base) : base_with_stadium_price(millions), text_table, {}};
    }
};

// The shares offered to the issuing club, 0 when the issue asks no question.
std::int64_t offered_shares(IssueRig& rig) {
    rig.open();
    const Transition asked = rig.click(fin::kShareIssue);
    const auto* open = std::get_if<transition::Open>(&asked);
    const auto* message = open != nullptr ? std::get_if<args::MoneyMessage>(&open->request.args) : nullptr;
    return message != nullptr ? message->cells[0].number : 0;
}

TEST(FinanceOverview, TheDepositsButtonOpensTheNoticeUpToACreditLineOf10000) {
    for (const auto& [line, dialog] : std::vector<std::pair<std::int64_t, std::uint16_t>>{{10'000, 24}, {10'001, 335}}) {
        auto b = finance_rig::builder();
        const std::int64_t at_zero = credit_line_of(b);
        put_i64(b.teams.at(finance_rig::kTeam), 1128, line - at_zero);
        ASSERT_EQ(credit_line_of(b), line);
        Rig rig(overview_dialog(), fin::kOverviewDialog, b, overview_texts());
        rig.open();
        EXPECT_EQ(rig.click(fin::kDeposits), (Transition{transition::Open{CycleRequest{dialog, args::Plain{}}}})) << line;
        // The loans button leads to dialog 16 on both sides of the limit.
        EXPECT_EQ(rig.click(fin::kLoans), (Transition{transition::Open{CycleRequest{16, args::Plain{}}}}));
    }
    // With no game running there is no club whose credit line could be read, and the button falls
    // back to the notice.
    Rig nobody(overview_dialog(), fin::kOverviewDialog, finance_rig::builder(), overview_texts(), false);
    nobody.open();
    EXPECT_EQ(nobody.click(fin::kDeposits), (Transition{transition::Open{CycleRequest{24, args::Plain{}}}}));
}

TEST(FinanceOverview, FillsMoneyRatesAndTheUnlistedShares) {
    auto b = finance_rig::builder();
    b.globals.put_at<records::U16>(248, 850, "test");
    b.globals.put_at<records::U16>(252, 700, "test");
    put_i64(b.teams.at(finance_rig::kTeam), 1128, 1'500);
    testkit::put_i16(b.teams.at(finance_rig::kTeam), 1864, 2);
    Rig rig(overview_dialog(), fin::kOverviewDialog, b, overview_texts());
    rig.open();
    // Rates are kept in hundredths of a percent: 850 shows as 8.50%, while 700 drops its empty
    // decimals and shows as 7%.
    EXPECT_EQ(rig.text(4469), "8.50%");
    EXPECT_EQ(rig.text(4470), "7%");
    EXPECT_EQ(rig.text(4466), "2156 1 500");
    // The 2 planted at offset 1864 stands for 200,000, shown in thousands and rest within
    // brackets.
    EXPECT_EQ(rig.text(4471), "(2156 200 0)");
    for (std::uint16_t id : {5511, 5512, 5513}) EXPECT_EQ(rig.text(id), "---");
    EXPECT_FALSE(screen::control_state<widget::Button>(rig.d, rig.view, fin::kShareIssue)->inactive);

    // Bit 0 of this byte marks the club as listed. The first rig has its world already, so the
    // change reaches only the second one, where shares can't be issued again.
    put_u8(b.teams.at(finance_rig::kTeam), 2308, 1);
    Rig listed(overview_dialog(), fin::kOverviewDialog, b, overview_texts());
    listed.open();
    EXPECT_TRUE(screen::control_state<widget::Button>(listed.d, listed.view, fin::kShareIssue)->inactive);
}

TEST(FinanceOverview, TheBalanceIsTheMoneyWithTheDepositsLessTheLoans) {
    auto b = finance_rig::builder();
    Team& team = b.teams.at(finance_rig::kTeam);
    put_i64(team, 1128, 0);
    // Measures the club's money at zero cash, so the next write can plant just what is missing to
    // a round 1,000,000 whatever else the club's figures hold.
    const auto money_of = [](const testkit::WorldBuilder& w) {
        const World world = w.world();
        return finances::bank_summary(world.teams.at(finance_rig::kTeam), world.globals.finance_figures(), {}).money();
    };
    put_i64(team, 1128, 1'000'000 - money_of(b));
    // Each slot needs its in-use byte besides the amount: at offset 15 for a deposit, at 19 for a
    // loan.
    put_i64(team, 1392, 200'000);  // deposit slot 0 in use
    put_u8(team, 1392 + 15, 1);
    put_i64(team, 1584, 150'000);  // loan slot 0, revalued at twice its index base
    put_i64(team, 1584 + 8, 150'000);
    // The loan was taken at index 1000 and the world's index is set to 2000 below, so 150,000 is
    // owed as 150,000 * 2000 / 1000 = 300,000.
    testkit::put_i16(team, 1584 + 16, 1000);
    put_u8(team, 1584 + 19, 1);
    put_i32(b.globals, 260, 2000);
    Rig rig(overview_dialog(), fin::kOverviewDialog, b, overview_texts());
    rig.open();
    EXPECT_EQ(rig.text(4472), fin::money_words(rig.game, 1'000'000));
    EXPECT_EQ(rig.text(4465), fin::money_words(rig.game, 200'000));
    EXPECT_EQ(rig.text(4464), fin::money_words(rig.game, 300'000));
    // 1,000,000 of money plus 200,000 in deposits less 300,000 in loans.
    EXPECT_EQ(rig.text(4463), fin::money_words(rig.game, 900'000));
}

// Whole prices end in dashes, others in two decimals. From a million on, the dashes follow the
// number without a comma, and a price that is not a number reads as zero.
TEST(FinanceOverview, SharePriceTextsShowDashesWithoutHundredths) {
    Rig rig(overview_dialog(), fin::kOverviewDialog, finance_rig::builder(), overview_texts());
    EXPECT_EQ(fin::share_price_text(rig.game, 12.0f), "12,--");
    EXPECT_EQ(fin::share_price_text(rig.game, 12.5f), "12,50");
    EXPECT_EQ(fin::share_price_text(rig.game, 1234.25f), "1.234,25");
    EXPECT_EQ(fin::share_price_text(rig.game, 2'000'000.0f), "2.000.000--");
    EXPECT_EQ(fin::share_price_text(rig.game, std::numeric_limits<float>::quiet_NaN()), "0,--");
}

// Each club fails a later check than the one before it, and the text number tells which check
// answered: 4582 for the level, 4580 for the cash, 4583 for the stadium.
TEST(FinanceOverview, ShareIssueRefusalsComeInTheirOrder) {
    {
        auto b = issuing_club();
        put_u8(b.teams.at(finance_rig::kTeam), 270, 2);  // third level: refused before anything else
        // The cash would be refused too, so getting 4582 shows that the level is looked at first.
        put_i64(b.teams.at(finance_rig::kTeam), 1128, 0);
        Rig rig(overview_dialog(), fin::kOverviewDialog, b, overview_texts());
        rig.open();
        EXPECT_EQ(rig.click(fin::kShareIssue), (Transition{transition::Open{CycleRequest{380, args::Text{4582}}}}));
    }
    {
        auto b = issuing_club();
        // Level and bit are in order, so the missing cash decides, and the message names the
        // 2,000,000 asked. This plain rig plants no stadium price, yet the cash is what gets
        // refused.
        put_i64(b.teams.at(finance_rig::kTeam), 1128, 0);
        Rig rig(overview_dialog(), fin::kOverviewDialog, b, overview_texts());
        rig.open();
        const args::MoneyMessage expected{{args::ValueCell{args::ValueCellKind::Money, 2'000'000}, args::ValueCell{}}, 4580};
        EXPECT_EQ(rig.click(fin::kShareIssue), (Transition{transition::Open{CycleRequest{380, expected}}}));
    }
    // The club also has 3,000,000 in cash, which would lift the sum to 12,000,000; the refusal
    // shows that cash doesn't count towards this limit.
    IssueRig small(9);  // 9,000,000 of stadium and no grounds: below the 10,000,000 asked
    small.open();
    const args::MoneyMessage expected{{args::ValueCell{args::ValueCellKind::Money, 10'000'000}, args::ValueCell{}}, 4583};
    EXPECT_EQ(small.click(fin::kShareIssue), (Transition{transition::Open{CycleRequest{380, expected}}}));
}

// The click only asks. The club's records and the random generator are touched when the question
// comes back answered with yes.
TEST(FinanceOverview, ShareIssueOffersTheSharesAndListsTheClubOnlyOnYes) {
    // {stadium in millions, shares offered}
    for (const auto& [millions, shares] :
         std::vector<std::pair<std::uint64_t, std::int32_t>>{{10, 1'000 * 100}, {200'000, 5'000'000}}) {
        IssueRig rig(millions);
        rig.open();
        const Transition asked = rig.click(fin::kShareIssue);
        const auto* open = std::get_if<transition::Open>(&asked);
        ASSERT_NE(open, nullptr) << millions;
        const auto* message = std::get_if<args::MoneyMessage>(&open->request.args);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(open->request.dialog, 384);
        EXPECT_EQ(message->text, 4585);
        EXPECT_EQ(message->cells[0], (args::ValueCell{args::ValueCellKind::Grouped, shares})) << millions;
        // Each share is offered at 40, so 100,000 of them bring 4,000,000.
        EXPECT_EQ(message->cells[1], (args::ValueCell{args::ValueCellKind::Money, 40 * std::int64_t{shares}}));
    }

    IssueRig cancelled(10);
    cancelled.open();
    cancelled.click(fin::kShareIssue);
    // Recording is switched on just around the answer, so that draws made while opening or asking
    // aren't counted. It is global and has to be switched off again for the tests that follow.
    DrawLog::set_recording(true);
    EXPECT_EQ(cancelled.back(answer::Cancel{}), (Transition{transition::Stay{}}));
    EXPECT_TRUE(DrawLog::take().empty());
    DrawLog::set_recording(false);
    EXPECT_EQ(cancelled.team().finance_2308() & 1, 0);
    EXPECT_EQ(cancelled.team().get_at<std::int32_t>(1320, "test"), 0);

    // What the listing draws when it is done by hand, for the same world and generator.
    IssueRig reference(10);
    DrawLog::set_recording(true);
    // Takes the same 100,000 shares the question offers. Both rigs start their generator from the
    // same seed, so equal results below mean the screen makes this listing and draws nothing
    // besides.
    stock::set_club_listing(*reference.state.world, finance_rig::kTeam, 100'000, reference.state.game->rng);
    const std::vector<DrawEntry> by_hand = DrawLog::take();
    DrawLog::set_recording(false);

    IssueRig yes(10);
    yes.open();
    yes.click(fin::kShareIssue);
    DrawLog::set_recording(true);
    EXPECT_EQ(yes.back(answer::Done{}), (Transition{transition::Stay{}}));
    const std::vector<DrawEntry> drawn = DrawLog::take();
    DrawLog::set_recording(false);
    EXPECT_FALSE(by_hand.empty());
    // The sizes have to agree before the loop, which indexes both lists with one counter.
    ASSERT_EQ(drawn.size(), by_hand.size());
    for (std::size_t k = 0; k < drawn.size(); ++k) EXPECT_EQ(drawn[k].result, by_hand[k].result);
    EXPECT_EQ(yes.team().finance_2308() & 1, 1);
    // The proceeds, 100,000 shares at 40, are written to the club; after a cancel this field
    // stayed at 0.
    EXPECT_EQ(yes.team().get_at<std::int32_t>(1320, "test"), 4'000'000);
    EXPECT_TRUE(lookups::share_price(*yes.state.world, yes.team().country(), yes.team().club_number()).has_value());
    EXPECT_TRUE(screen::control_state<widget::Button>(yes.d, yes.view, fin::kShareIssue)->inactive);  // refilled
}

// Stock is counted at units times base amount, and each 50 of the sum brings one share; units on
// order, slots out of use and kinds without an amount add nothing.
TEST(FinanceOverview, ShareIssueCountsTheMerchandiseStockAtTheBaseAmountOfEachKind) {
    // The club's article slots: (in use, kind, units in stock, units on order).
    struct Slot {
        std::uint8_t in_use;
        std::int16_t kind;
        std::int32_t stock, ordered;
    };
    struct Case {
        const char* what;
        // False leaves the block out of the world altogether, which has to count as no stock.
        bool block;
        std::vector<Slot> slots;
        std::int64_t shares;
    };
    // Money and stadium give 5,000,000, that is 100,000 shares; each 5,000 more adds 100. The
    // base amounts of kinds 0, 1 and 2 are 0.00, 10.00 and 50.00.
    const std::vector<Case> cases = {
        {"no merchandise block", false, {}, 100'000},
        {"10,000 units of kind 2 in stock", true, {{1, 2, 10'000, 0}}, 110'000},
        {"and 2,000 of kind 1", true, {{1, 2, 10'000, 0}, {1, 1, 2'000, 0}}, 110'400},
        {"units on order only", true, {{1, 2, 0, 10'000}}, 100'000},
        {"a slot out of use", true, {{0, 2, 10'000, 0}}, 100'000},
        {"a kind past the amounts", true, {{1, 3, 10'000, 0}}, 100'000},
        {"a kind of no amount", true, {{1, 0, 10'000, 0}}, 100'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testkit::WorldBuilder club = issuing_club();
        if (c.block) {
            std::vector<std::uint8_t> block(3338, 0);
            for (std::size_t s = 0; s < c.slots.size(); ++s) {
                // A slot takes 80 bytes: the in-use byte at 0, the kind at 2, the stock at 12 and
                // the units on order at 16, stored lowest byte first.
                std::uint8_t* slot = &block[80 * s];
                slot[0] = c.slots[s].in_use;
                le::put_u16(slot + 2, static_cast<std::uint16_t>(c.slots[s].kind));
                le::put_u32(slot + 12, static_cast<std::uint32_t>(c.slots[s].stock));
                le::put_u32(slot + 16, static_cast<std::uint32_t>(c.slots[s].ordered));
            }
            club.blocks.emplace_back(group_block_name(::qz::merchandise::kBlockAddress, 0), std::move(block));
        }
        auto base = base_with_stadium_price(10);
        // Amounts are in hundredths, one per kind, so 5'000 is 50.00. With three entries, kind 3
        // lies just past the end.
        base->rules.market_tables.column_values = {0, 1'000, 5'000};
        IssueRig rig(10, club, base);
        EXPECT_EQ(offered_shares(rig), c.shares);
    }
}

TEST(FinanceOverview, ShareIssueCountsHalfOfWhatEachPlayersContractIsWorth) {
    // Rules under which a player of strength 6 in position 3, aged 27, has a market value of
    // 500,000, and a contract to the end of the season after next is worth 2,000,000 (one year's
    // weight of 5, four fifths of it); one season longer doubles it.
    auto base = base_with_stadium_price(10);
    base->rules.value.strength_values.assign(14, 0.0);
    base->rules.value.strength_values[6] = 60.0;
    base->rules.value.position_factors.assign(11, 0.0);
    base->rules.value.position_factors[3] = 1.0;
    // With every year weighing 5, the contract alone makes the difference: 500,000 * 5 * 4 / 5 =
    // 2,000,000.
    base->rules.value.year_weights.assign(6, 5);
    struct Case {
        const char* what;
        std::vector<std::uint16_t> last_years;  // one player per entry: his contract's last year
        std::int64_t shares;
    };
    // Money and stadium give 100,000 shares; each 250 of the squad's value adds one (a fifth of
    // it, in shares of 50), in whole hundreds.
    const std::vector<Case> cases = {
        {"no squad", {}, 100'000},
        {"two players worth 2,000,000 each", {2001, 2001}, 108'000},
        {"one player with a season more", {2002}, 108'000},
        {"a contract that has run out", {1998}, 100'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testkit::WorldBuilder club = issuing_club();
        put_u16(club.globals, 66, 1999);
        Team& team = club.teams.at(finance_rig::kTeam);
        // The squad is this count followed by a list of player ids from offset 466, two bytes
        // each; the count has to match the ids written in the loop.
        put_u16(team, 242, static_cast<std::uint16_t>(c.last_years.size()));
        for (std::size_t k = 0; k < c.last_years.size(); ++k) {
            const auto id = static_cast<std::uint16_t>(300 + k);
            put_u16(team, 466 + 2 * k, id);
            Player& p = club.players[id];
            put_u16(p, 412, id);  // not the star of his position (no star is set)
            put_u8(p, 328, 1);
            put_u8(p, 329, 1);
            // Born in 1972, he is 27 in the 1999 set above, the age the market value is worked out
            // for.
            put_u16(p, 330, 1972);
            put_u8(p, 508, 6);
            put_u8(p, 509, 3);
            put_u8(p, 514, 5);
            put_u16(p, 316, c.last_years[k]);
            put_u16(p, 430, 10'000);  // the strength word, which is no money
        }
        IssueRig rig(10, club, base);
        EXPECT_EQ(offered_shares(rig), c.shares);
    }
}

// ---------------------------------------------------------------------------------------------

rch::DialogTemplate statement_dialog() {
    testkit::DialogBuilder b("Bilanz");
    b.control(rch::ControlKind::Text{}, {0, 0, 80, 14}, patches::kFinanceCaptionId);
    b.button(1, 1272);
    for (std::uint16_t id : {fin::kYearLine, std::uint16_t{1616}, std::uint16_t{5780}, std::uint16_t{5782}}) {
        b.control(rch::ControlKind::Text{}, {0, 0, 80, 14}, id);
    }
    for (std::uint16_t id = 5053; id <= 5105; ++id) b.control(rch::ControlKind::Text{}, {0, 0, 80, 14}, id);
    for (std::uint16_t id = 5422; id <= 5479; ++id) b.control(rch::ControlKind::Static{}, {100, 0, 166, 10}, id);
    b.control(rch::ControlKind::Combo{}, {0, 0, 100, 14}, fin::kStatementType);
    b.control(rch::ControlKind::Combo{}, {0, 0, 100, 14}, fin::kComparison);
    for (std::uint16_t id : {fin::kLicence, fin::kDonations, fin::kIllegal}) b.button(id, 7);
    for (std::uint16_t id = fin::kFirstCalculation; id <= fin::kLastCalculation; ++id) b.button(id, 7);
    b.control(rch::ControlKind::Bar{}, {0, 440, 640, 480}, screens::hub::kNavigationBarId);
    return b.build();
}

// The four year texts differ in their first word, so a test can see which size tier was chosen.
std::map<std::uint16_t, std::string> statement_texts() {
    return {{2363, "keiner"}, {2364, "Vorjahr"}, {2365, "Plan"}, {2395, "Planvergleich"}, {2396, "Vorjahresvergleich"},
            {2244, "Nichts"}, {2245, "Klein %s"}, {2246, "Mittel %s"}, {2247, "Gross %s"}};
}

TEST(FinanceStatement, BalanceStandsOnItsSideAndZeroInTheProfitPosition) {
    Rig rig(statement_dialog(), fin::kStatementDialog, finance_rig::builder(), statement_texts());
    // One entry per line of the column, holding the id of its text. A 0 marks a line without a
    // text control; its bar value still has its place in the result. Entry 13 is the profit and
    // entry 27 the loss.
    static constexpr std::array<std::uint16_t, 28> kColumn{5080, 5081, 5082, 5083, 5084, 0,    5085, 5086, 5087, 5088, 5089, 5090, 5091, 5092,
                                      5093, 5094, 5095, 5096, 5097, 5098, 5099, 5100, 5101, 5102, 5103, 0,    5104, 5105};
    const std::span<const std::uint16_t, 28> column(kColumn);
    // {income row 0, expense row 4, text of 5092, text of 5105}
    const std::vector<std::tuple<std::int64_t, std::int64_t, std::string, std::string>> cases = {
        {5'000, 2'000, "2499 3 0", ""},
        {2'000, 5'000, "", "2499 3 0"},
        {0, 0, "2500 0", ""},
    };
    for (const auto& [income, expense, profit, loss] : cases) {
        finances::AccountSummary s;
        s.rows[0] = income;
        s.rows[4] = expense;
        const auto bars = fin::fill_statement_column(rig.game, rig.d, rig.view, s, column);
        // The same rig serves all three cases, so the second also shows that the profit left by
        // the first is cleared once the balance changes sides.
        EXPECT_EQ(rig.text(5092), profit) << income << " " << expense;
        EXPECT_EQ(rig.text(5105), loss) << income << " " << expense;
        // Only one of the two bars carries the balance: 5,000 against 2,000 leaves 3,000 on one
        // side and 0 on the other.
        EXPECT_EQ(bars[13] + bars[27], std::max(income, expense) - std::min(income, expense));
    }
    finances::AccountSummary s;
    s.rows[13] = 7;
    s.rows[15] = 3;
    const auto bars = fin::fill_statement_column(rig.game, rig.d, rig.view, s, column);
    EXPECT_EQ(rig.text(5098), "2500 10");  // rows 13 and 15 together, the bar of row 15 alone
    EXPECT_EQ(bars[19], 3);
}

// Row 1 means the plan in the short list and last season in the long one, so the screen has to
// read a row against the list it built, not as a fixed number.
TEST(FinanceStatement, WithoutLastSeasonTwoComparisonsAndTheSecondIsThePlan) {
    Rig rig(statement_dialog(), fin::kStatementDialog, finance_rig::builder(), statement_texts());
    rig.open();
    const auto* combo = screen::control_state<widget::Combo>(rig.d, rig.view, fin::kComparison);
    EXPECT_EQ(combo->items, (std::vector<std::string>{"keiner", "Plan"}));
    rig.handle(ev::Row{rig.index(fin::kComparison), 1});
    EXPECT_EQ(rig.text(5780), "Planvergleich");
    EXPECT_EQ(rig.text(5782), "Planvergleich");

    auto b = finance_rig::builder();
    // Marks last season's figures as kept, which puts the extra entry in the middle of the list.
    put_u16(b.extras.at(0), 2168, 1);
    Rig kept(statement_dialog(), fin::kStatementDialog, b, statement_texts());
    kept.open();
    EXPECT_EQ(screen::control_state<widget::Combo>(kept.d, kept.view, fin::kComparison)->items,
              (std::vector<std::string>{"keiner", "Vorjahr", "Plan"}));
    kept.handle(ev::Row{kept.index(fin::kComparison), 1});
    EXPECT_EQ(kept.text(5780), "Vorjahresvergleich");
}

// Bars are pictures on the static controls, and a bar without a picture isn't drawn. With all
// values zero there is no largest one to scale by, and none may appear.
TEST(FinanceStatement, AllValuesZeroShowNoBar) {
    Rig rig(statement_dialog(), fin::kStatementDialog, finance_rig::builder(), statement_texts());
    rig.open();
    for (std::uint16_t id = 5422; id <= 5479; ++id) {
        EXPECT_FALSE(screen::control_state<widget::Static>(rig.d, rig.view, id)->picture.has_value()) << id;
    }
    auto b = finance_rig::builder();
    put_i32(b.teams.at(finance_rig::kTeam), 1152 + 24, 4'000);  // an income
    Rig some(statement_dialog(), fin::kStatementDialog, b, statement_texts());
    some.open();
    int shown = 0;
    for (std::uint16_t id = 5422; id <= 5479; ++id) {
        shown += screen::control_state<widget::Static>(some.d, some.view, id)->picture.has_value() ? 1 : 0;
    }
    // One income is enough for a bar; how many controls share it is left open.
    EXPECT_GT(shown, 0);
}

// The answer says only next or previous, so the screen itself has to remember which calculation
// was open. The pages form a ring: next from the last, 446, leads to 137, and previous from there
// leads back to 446.
TEST(FinanceStatement, CalculationDialogsPageWithoutReturningToTheStatement) {
    Rig rig(statement_dialog(), fin::kStatementDialog, finance_rig::builder(), statement_texts());
    rig.open();
    EXPECT_EQ(rig.click(fin::kLastCalculation), (Transition{transition::Open{CycleRequest{446, args::Plain{}}}}));
    EXPECT_EQ(rig.back(answer::Choice{screens::kalkulation::kNext}),
              (Transition{transition::Open{CycleRequest{137, args::Plain{}}}}));
    EXPECT_EQ(rig.back(answer::Choice{screens::kalkulation::kPrevious}),
              (Transition{transition::Open{CycleRequest{446, args::Plain{}}}}));
    // Only an answer that doesn't page ends the round and leaves the user on the statement.
    EXPECT_EQ(rig.back(answer::Done{}), (Transition{transition::Stay{}}));
}

// The same dialog serves the review and the office. The review hides the navigation bar and leaves
// button 1 as the way to close; in the office that button and the year line are hidden instead.
TEST(FinanceStatement, TheYearReviewHidesTheWayOutAndLocksTheType) {
    auto b = finance_rig::builder();
    put_i32(b.teams.at(finance_rig::kTeam), 1152 + 232, -150'000);
    Rig rig(statement_dialog(), fin::kStatementDialog, b, statement_texts());
    rig.open(args::YearReview{});
    for (std::uint16_t id : {screens::hub::kNavigationBarId, fin::kDonations, fin::kIllegal}) {
        EXPECT_TRUE(rig.view.states[rig.index(id)].hidden) << id;
    }
    EXPECT_FALSE(rig.view.states[rig.index(1)].hidden);
    EXPECT_TRUE(screen::control_state<widget::Combo>(rig.d, rig.view, fin::kStatementType)->locked);
    EXPECT_EQ(rig.text(fin::kYearLine), "Mittel -:2156 150 0");  // the tier by size, the sign kept
    EXPECT_EQ(rig.click(1), (Transition{transition::Close{answer::Done{}}}));

    Rig office(statement_dialog(), fin::kStatementDialog, finance_rig::builder(), statement_texts());
    office.open();
    EXPECT_TRUE(office.view.states[office.index(1)].hidden);
    EXPECT_TRUE(office.view.states[office.index(fin::kYearLine)].hidden);
    EXPECT_FALSE(screen::control_state<widget::Combo>(office.d, office.view, fin::kStatementType)->locked);
}

}  // namespace finance_screens_test
}  // namespace qz
