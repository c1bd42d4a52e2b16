// The illegal dealings dialog 442, served by the real registry over the small club world of
// finance_rig.hpp: Otto Rehm's club Bonn (team 11) plays club 2 (team 12) next; the official of
// that match is person record 5. Draws are compared through the draw log.
#include <gtest/gtest.h>

#include <set>

#include "qz_core/world/rng.hpp"
#include "qz_screens/screens/finances/illegal.hpp"
#include "finance_rig.hpp"
#include "support/league_builder.hpp"
#include "support/picture_writer.hpp"
#include "support/scratch.hpp"

namespace qz {
namespace illegal_dealings_test {

namespace illegal = screens::illegal;
using finance_rig::Rig;
using testkit::put_i32;
using testkit::put_u16;
using testkit::put_u8;

// Key of the opponent in the builder's team table. Bonn's match data and the manager link in
// illegal_world describe the same club.
constexpr std::size_t kOpponentTeam = 12;
// Used both for the official's number in the match data and for the name of his record block; the
// two must agree or the dialog finds no official.
constexpr std::uint16_t kOfficialRecord = 5;

// Builds a throwaway dialog around one control and takes the control out, so the caller can append
// it to a larger template in any order.
rch::DialogControl illegal_control(rch::ControlKind::Payload payload, std::uint16_t id, rch::Rect rect = {0, 0, 60, 14}) {
    return testkit::DialogBuilder().control(std::move(payload), rect, id).build().controls[0];
}

rch::DialogTemplate illegal_dialog() {
    rch::DialogTemplate d = testkit::DialogBuilder("Geschäfte").button(1, 1272).build();
    for (std::uint16_t id : {5546, 5547, 5528, 5282, 5529, 5530}) d.controls.push_back(illegal_control(rch::ControlKind::Text{}, id));
    for (std::uint16_t id : {5544, 5545}) d.controls.push_back(illegal_control(rch::ControlKind::Spin{}, id));
    // Takes the ids from the screen's own row table, so the template follows when a row changes
    // there.
    for (const auto& row : illegal::kRows) {
        d.controls.push_back(illegal_control(rch::ControlKind::Slider{}, row.slider));
        d.controls.push_back(illegal_control(rch::ControlKind::Text{}, row.amount));
        d.controls.push_back(illegal_control(rch::ControlKind::Button{7, 7}, row.button));
    }
    // The builder's combo has no id, so it is set right after the push; the comma keeps both steps
    // inside the one-line loop.
    for (std::uint16_t id : {5542, 5541, 5543}) d.controls.push_back(testkit::DialogBuilder().combo({0, 0, 100, 16}).build().controls[0]), d.controls.back().id = id;
    // The item counts matter: 5558 has room for three rivals, while 5550 and 6414 offer two
    // options and one.
    for (const auto& [id, items] : std::vector<std::pair<std::uint16_t, std::vector<std::string>>>{
             {5558, {"a", "b", "c"}}, {5550, {"x", "y"}}, {6414, {"z"}}}) {
        d.controls.push_back(testkit::DialogBuilder().options(items).build().controls[0]);
        d.controls.back().id = id;
    }
    // The rectangle is 32 wide and 40 high (42 - 10 and 50 - 10), the size the portrait test
    // expects of the scaled picture.
    d.controls.push_back(illegal_control(rch::ControlKind::Static{}, 6415, {10, 10, 42, 50}));
    d.controls.push_back(illegal_control(rch::ControlKind::Button{7, 7}, 5557));
    d.controls.push_back(illegal_control(rch::ControlKind::Button{7, 7}, 6000));  // one of the others
    rch::DialogMap map{{illegal::kDialog, d}};
    // The screen's own patch runs on the template before any view is made, so the tests work on
    // the dialog as the screen has adapted it.
    illegal::patch_dialog(map);
    return map[illegal::kDialog];
}

std::map<std::uint16_t, std::string> illegal_texts() {
    // 4945 is the first entry of the combos, standing for no choice; real entries therefore start
    // at row 1.
    std::map<std::uint16_t, std::string> t = {{4514, "Schiri %s"}, {4515, "Gegner %s"}, {4945, "--"}};
    return t;
}

// The person record of a match official: two name indices and the flag byte.
std::vector<std::uint8_t> illegal_official(std::uint16_t first, std::uint16_t last, std::uint8_t flag) {
    // Just the low bytes of the two name indices are written, so they must be below 256. With the
    // names of illegal_world, 1 and 2 give "Hans Wolf".
    std::vector<std::uint8_t> b(52, 0);
    b[0] = static_cast<std::uint8_t>(first);
    b[2] = static_cast<std::uint8_t>(last);
    b[8] = flag;
    return b;
}

struct IllegalRecord {
    std::uint8_t country_a;
    std::uint16_t club_a;
    std::uint8_t country_b;
    std::uint16_t club_b;
    // A bit set: 1 closes side A, 2 closes side B, 3 both.
    std::uint16_t closed;
};

std::vector<std::uint8_t> illegal_list_block(const std::vector<IllegalRecord>& records) {
    // A four-byte header holding the count, then 1176 bytes per record, so the second record
    // starts at 4 + 1176 = 1180. Numbers go in as single low bytes and have to stay below 256.
    std::vector<std::uint8_t> b(4 + 1176 * records.size(), 0);
    b[0] = static_cast<std::uint8_t>(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::size_t at = 4 + 1176 * i;
        b[at] = records[i].country_a;
        b[at + 2] = static_cast<std::uint8_t>(records[i].club_a);
        b[at + 4] = records[i].country_b;
        b[at + 6] = static_cast<std::uint8_t>(records[i].club_b);
        b[at + 1140] = static_cast<std::uint8_t>(records[i].closed);
    }
    return b;
}

// The defaults describe a willing official and a match of kind 2, so the official's row and the
// opponent's rows are on offer; each test changes just the fields it is about.
struct IllegalWorld {
    std::int32_t private_money = 1'000'000;
    std::uint8_t official_flag = 1;
    std::uint8_t match_kind = 2;
    std::uint8_t league = 0;
    std::uint16_t day = 100;
    std::vector<std::uint16_t> opponent_squad = {400, 401};
    std::vector<IllegalRecord> records;
    // The chosen club pair side: club number in the upper 16 bits, country in the lower. Club 0 of
    // country 3 is thus 0 << 16 | 3 = 3.
    std::int32_t deal_pair = 0;
    bool second_human = false;
    bool hot_opponent = false;  // its league's day byte for the club lies in 9..12
};

testkit::WorldBuilder illegal_world(const IllegalWorld& w) {
    testkit::WorldBuilder b = finance_rig::builder();
    // Entry 0 stays empty, so that name indices 1 and 2 reach the official's names.
    b.names = {"", "Hans", "Wolf"};
    Team& team = b.teams.at(finance_rig::kTeam);
    put_u8(team, 270, w.league);
    // The fields from 560 on describe the next match, among them its day, its kind at 568 and the
    // official's record at 570.
    put_u16(team, 560, w.day);
    put_u8(team, 562, 3);
    put_u16(team, 564, 2);
    put_u8(team, 568, w.match_kind);
    put_u16(team, 570, kOfficialRecord);
    b.teams.at(kOpponentTeam).set_squad(w.opponent_squad);
    // The stored number is one higher than the index of the manager record: 2 stands for record 1,
    // whose private money is set below.
    put_u16(b.teams.at(kOpponentTeam), 136, 2);  // managed by manager record 1
    for (const std::uint16_t id : w.opponent_squad) put_u16(b.players.at(id), 304, 1'500);
    Manager& m = b.managers.at(0);
    put_i32(m, 412, w.private_money);
    put_i32(m, 438, w.deal_pair);
    // A known starting balance, so that a bribe can be checked as an exact sum: 7,000 + 510,000.
    put_i32(b.managers.at(1), 412, 7'000);
    b.blocks.emplace_back(fmt::format("0x19f4ed8[{}]", kOfficialRecord), illegal_official(1, 2, w.official_flag));
    b.blocks.emplace_back("0x1baf6f0", illegal_list_block(w.records));
    if (w.hot_opponent) {
        put_u8(b.teams.at(kOpponentTeam), 270, 0);
        // The opponent's league number is set to 0 just above, and the block is written under that
        // league's name. The day byte 10 falls inside the range 9 to 12 that makes the opponent
        // hot.
        testkit::LeagueBlockBuilder league("Liga", {2, 0, 1, 3});
        league.bytes[178] = 10;
        b.blocks.emplace_back(testkit::league_block_name(static_cast<std::size_t>(finance_rig::kCountry.block_base)), league.bytes);
    }
    if (w.second_human) {
        // The second human has to exist in the world data as well as in the game state, where
        // IllegalRig adds him.
        testkit::put_i16(b.globals, 22, 1);
        testkit::put_text(b.managers.at(1), 0, "Uwe");
        testkit::put_text(b.managers.at(1), 10, "Kahl");
    }
    return b;
}

struct IllegalRig : Rig {
    explicit IllegalRig(const IllegalWorld& w = {}) : Rig(illegal_dialog(), illegal::kDialog, illegal_world(w), illegal_texts()) {
        // The extra human must be in place before open(), which fills the list of rivals.
        if (w.second_human) {
            HumanManager h;
            h.first_name = "Uwe";
            state.game->humans.push_back(h);
        }
        open();
    }
    Manager& manager() { return state.world->managers.at(0); }
    bool hidden(std::uint16_t id) const { return view.states[index(id)].hidden; }
    std::set<std::uint16_t> hidden_ids() const {
        std::set<std::uint16_t> out;
        for (std::size_t i = 0; i < d.controls.size(); ++i) {
            // Controls without an id cannot be named in an expected set, so they are passed over.
            if (view.states[i].hidden && d.controls[i].id) out.insert(*d.controls[i].id);
        }
        return out;
    }
    widget::Slider& slider(std::uint16_t id) { return *view.states[index(id)].as<widget::Slider>(); }
    // Takes a slider position, not money: 100 means 10,000 and 231 means 510,000.
    Transition set_amount(std::size_t row, std::int32_t position) {
        return handle(ev::SetValue{index(illegal::kRows[row].slider), position});
    }
    Transition choose(std::uint16_t combo, std::size_t row) { return handle(ev::Row{index(combo), row}); }
    // Sets the row's amount, presses its button and returns the message request with the draws.
    std::pair<Transition, std::vector<std::uint32_t>> deal(std::size_t row, std::int32_t position) {
        // The amount is set before recording starts, so the list holds draws made by the button
        // press alone. It holds the bounds, not the results: {100, 5} is one draw below 100 and
        // then one below 5. Recording is switched off again because the log is shared by the whole
        // program.
        set_amount(row, position);
        DrawLog::set_recording(true);
        Transition t = click(illegal::kRows[row].button);
        std::vector<std::uint32_t> bounds;
        for (const DrawEntry& e : DrawLog::take()) bounds.push_back(e.n);
        DrawLog::set_recording(false);
        return {t, bounds};
    }
};

std::optional<DialogArgs> illegal_message(const Transition& t) {
    const auto* open = std::get_if<transition::Open>(&t);
    // 380 is the message dialog. Staying, closing or opening some other dialog counts as no
    // message.
    if (open == nullptr || open->request.dialog != 380) return std::nullopt;
    return open->request.args;
}

TEST(IllegalDealings, SliderPositionsAndFactors) {
    // Steps are 100 up to position 100, then 1,000 up to 190, then 10,000. Position 191 is thus
    // 100,000 + 10,000, and position 210 is 300,000. slider_maximum goes the other way: 50,000 is
    // 10,000 + 40 steps of 1,000, position 140.
    const std::vector<std::pair<std::int64_t, std::int64_t>> positions = {{0, 0}, {100, 10'000}, {101, 11'000}, {190, 100'000}, {191, 110'000}};
    for (const auto& [p, amount] : positions) {
        EXPECT_EQ(illegal::slider_amount(p), amount) << p;
        EXPECT_EQ(illegal::slider_maximum(amount), p) << p;
    }
    EXPECT_EQ(illegal::slider_maximum(50'000), 140);
    // For 28 and 63 the factor is 15, here even with a second argument of 2. For 3 the second
    // argument decides: 0, 1 and 7 give 10, 4 and 2.
    EXPECT_EQ(illegal::dealing_factor(28, 0), 15);
    EXPECT_EQ(illegal::dealing_factor(63, 2), 15);
    EXPECT_EQ(illegal::dealing_factor(3, 0), 10);
    EXPECT_EQ(illegal::dealing_factor(3, 1), 4);
    EXPECT_EQ(illegal::dealing_factor(3, 7), 2);
}

TEST(IllegalDealings, PrivateMoneyIsHeldToItsStoredRange) {
    // The sum 2,500,000,000 exceeds the 32-bit maximum of 2,147,483,647 and is held there; the
    // next line does the same at the lower end.
    EXPECT_EQ(illegal::add_private_money(2'000'000'000, 500'000'000), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(illegal::add_private_money(-2'000'000'000, -500'000'000), std::numeric_limits<std::int32_t>::min());
    // Here the sum would overflow 64 bits too, so the limit has to be applied without first
    // forming 10 plus the maximum.
    EXPECT_EQ(illegal::add_private_money(10, std::numeric_limits<std::int64_t>::max()), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(illegal::add_private_money(10, -4), 6);
}

TEST(IllegalDealings, OpensWithCaptionOfficialOpponentAndShares) {
    IllegalRig rig;
    EXPECT_EQ(rig.text(illegal::kCaptionId), "Geschäfte Otto Rehm (Bonn)");
    EXPECT_EQ(rig.text(5546), "Schiri Hans Wolf");
    EXPECT_EQ(rig.text(5528), "2155 1 0");
    EXPECT_EQ(rig.text(5529), "0.0%");
    EXPECT_EQ(rig.text(5530), "50.0%");
    const auto* spin = rig.view.states[rig.index(5544)].as<widget::Spin>();
    EXPECT_EQ(spin->max, 30);
    // Nothing is set or chosen yet, so the buttons of the rows stay away, as do the options that
    // need a rival and the combo of club pairs, which has no records to list.
    for (const std::uint16_t id : {5551, 5552, 5553, 5554, 5555, 5556, 5557, 5550, 6414, 5543}) EXPECT_TRUE(rig.hidden(id)) << id;
    // Only the dealing buttons, OK and help answer clicks.
    EXPECT_NE(std::find(rig.view.disabled.begin(), rig.view.disabled.end(), TargetKey(ev::Click{rig.index(6000)})), rig.view.disabled.end());
    EXPECT_EQ(std::find(rig.view.disabled.begin(), rig.view.disabled.end(), TargetKey(ev::Click{rig.index(1)})), rig.view.disabled.end());
}

TEST(IllegalDealings, EverySliderSpendsOnlyWhatTheOthersLeave) {
    IllegalWorld w;
    w.private_money = 50'000;
    IllegalRig rig(w);
    for (const auto& row : illegal::kRows) EXPECT_EQ(rig.slider(row.slider).max, 140) << row.slider;
    rig.set_amount(0, 100);
    EXPECT_EQ(rig.state.world->managers[0].private_money(), 50'000);  // only set aside
    // A row's own amount does not count against itself and keeps the full 140. The others have
    // 40,000 left, which is 10,000 + 30 steps of 1,000, position 130.
    EXPECT_EQ(rig.slider(illegal::kRows[0].slider).max, 140);
    for (std::size_t r = 1; r < illegal::kRows.size(); ++r) EXPECT_EQ(rig.slider(illegal::kRows[r].slider).max, 130) << r;
    // The row's button appears with an amount above zero and goes again once the slider is back at
    // 0.
    EXPECT_FALSE(rig.hidden(5551));
    EXPECT_TRUE(rig.view.states[rig.index(5551)].as<widget::Button>()->only_when_hovered);
    rig.set_amount(0, 0);
    EXPECT_TRUE(rig.hidden(5551));
}

TEST(IllegalDealings, OfficialOutcomesByFlagAndAmount) {
    struct Case {
        std::uint8_t flag;
        std::int32_t position;  // league 0: certain from 300,000 = position 210
        std::vector<std::uint32_t> draws;
        bool accepted;
    };
    // A flag of 0 refuses even 700,000 without a draw on the offer; the 5 merely picks one of five
    // refusal texts. Below the certain step a draw out of 100 comes first. At 300,000 that draw is
    // skipped and the 3 picks one of three favours.
    const std::vector<Case> cases = {
        {0, 250, {5}, false},
        {1, 209, {100, 5}, false},  // 290,000: one below the certain step still draws and refuses
        {1, 210, {3}, true},
    };
    for (const Case& c : cases) {
        IllegalWorld w;
        w.official_flag = c.flag;
        IllegalRig rig(w);
        const auto [t, draws] = rig.deal(0, c.position);
        EXPECT_EQ(draws, c.draws) << c.position;
        const auto message = illegal_message(t);
        ASSERT_TRUE(message);
        const std::uint32_t flags = rig.manager().deal_flags();
        // 0x80 records that the official was tried, whatever the answer; 0x40 is checked to stay
        // clear after a refusal.
        EXPECT_TRUE(flags & 0x80u);
        if (c.accepted) {
            const auto* two = std::get_if<args::TwoTexts>(&*message);
            ASSERT_NE(two, nullptr);
            EXPECT_EQ(two->first, 4552);
            EXPECT_GE(two->second, 4549);
            EXPECT_LE(two->second, 4551);
            // Each favour has its own bit, counting down as the text number goes up: 4549 is bit
            // 28, 4550 bit 27 and 4551 bit 26.
            EXPECT_EQ(flags & (1u << (28 - (two->second - 4549))), 1u << (28 - (two->second - 4549)));
            EXPECT_EQ(rig.manager().private_money(), 1'000'000 - 300'000);
        } else {
            const auto* one = std::get_if<args::Text>(&*message);
            ASSERT_NE(one, nullptr);
            EXPECT_GE(one->text, 4553);
            EXPECT_LE(one->text, 4557);
            EXPECT_EQ(flags & 0x40u, 0u);
            // A refused offer costs nothing.
            EXPECT_EQ(rig.manager().private_money(), 1'000'000);
        }
    }
}

TEST(IllegalDealings, OfficialAcceptsDecidesByTheDraw) {
    GameRng rng = GameRng::from_seed(3);
    EXPECT_EQ(illegal::official_accepts(10'000'000, false, 10, rng), (illegal::OfficialAnswer{false, false}));
    // The certain amount is 30,000 times the factor: 15 x 30,000 = 450,000. One less leaves it to
    // the draw, so the next line depends on seed 3.
    EXPECT_EQ(illegal::official_accepts(450'000, true, 15, rng), (illegal::OfficialAnswer{true, true}));
    EXPECT_EQ(illegal::official_accepts(449'999, true, 15, rng), (illegal::OfficialAnswer{false, false}));
}

TEST(IllegalDealings, OpponentTakesMoreThanHalfAMillionIntoItsManagersPocket) {
    struct Case {
        std::int32_t position;
        std::uint16_t day;
        bool accepted;
    };
    // Position 230 is 500,000; 500,001 is not on the scale, so the amount is set past the step.
    for (const Case& c : {Case{230, 100, false}, Case{231, 100, true}, Case{231, 350, true}}) {
        IllegalWorld w;
        w.day = c.day;
        IllegalRig rig(w);
        const auto [t, draws] = rig.deal(2, c.position);
        // The single draw just picks the message, two texts for acceptance and three for refusal;
        // the decision itself uses no chance here.
        EXPECT_EQ(draws, (std::vector<std::uint32_t>{c.accepted ? 2u : 3u})) << c.position;
        const auto message = illegal_message(t);
        ASSERT_TRUE(message);
        const auto* text = std::get_if<args::Text>(&*message);
        ASSERT_NE(text, nullptr);
        if (c.accepted) {
            EXPECT_TRUE(text->text == 4603 || text->text == 4604);
            EXPECT_EQ(rig.state.world->managers[1].private_money(), 7'000 + 510'000);
            // 0x20 marks the attempt and 0x10 the acceptance, so a refusal leaves 0x20 alone.
            EXPECT_EQ(rig.manager().deal_flags() & 0x30u, 0x30u);
        } else {
            EXPECT_GE(text->text, 4605);
            EXPECT_EQ(rig.state.world->managers[1].private_money(), 7'000);
            EXPECT_EQ(rig.manager().deal_flags() & 0x30u, 0x20u);
        }
    }
}

TEST(IllegalDealings, AHotOpponentLateInTheSeasonAsksForMillions) {
    struct Case {
        std::uint16_t day;
        std::vector<std::uint32_t> draws;
        bool accepted;
    };
    // Both cases offer 510,000, enough for an ordinary opponent. On day 350 an extra draw below 6
    // comes first and the offer fails; on day 300 the hot league makes no difference yet.
    for (const Case& c : {Case{350, {6, 3}, false}, Case{300, {2}, true}}) {
        IllegalWorld w;
        w.hot_opponent = true;
        w.day = c.day;
        IllegalRig rig(w);
        const auto [t, draws] = rig.deal(2, 231);
        EXPECT_EQ(draws, c.draws) << c.day;
        EXPECT_EQ((rig.manager().deal_flags() & 0x10u) != 0, c.accepted) << c.day;
    }
}

TEST(IllegalDealings, OpponentManagersCreditCannotWrap) {
    IllegalRig rig;
    // Ten below the maximum, so the 510,000 must stop at the limit instead of turning the balance
    // negative.
    rig.state.world->managers[1].set_private_money(std::numeric_limits<std::int32_t>::max() - 10);
    rig.deal(2, 231);
    EXPECT_EQ(rig.state.world->managers[1].private_money(), std::numeric_limits<std::int32_t>::max());
}

TEST(IllegalDealings, OpponentPlayerOfHighStandingNeedsMore) {
    struct Case {
        std::uint8_t value_628;
        std::int32_t position;
        bool accepted;
    };
    // Category 5: more than 200,000 (position 200); 210,000 is position 201.
    for (const Case& c : {Case{84, 1, true}, Case{85, 200, false}, Case{85, 201, true}}) {
        IllegalWorld w;
        IllegalRig rig(w);
        // Written after the dialog has opened, so the screen must read these bytes when the player
        // is chosen or the deal is made, not keep values from the opening.
        put_u8(rig.state.world->players[401], 628, c.value_628);
        put_u8(rig.state.world->players[401], 508, 5);
        EXPECT_EQ(rig.click(5554), Transition(transition::Stay{})) << "nothing chosen yet";
        // Row 0 is the empty choice, so row 2 is the second squad player, 401.
        rig.choose(illegal::kPlayerCombo, 2);
        EXPECT_EQ(rig.manager().trainee_id(), 401);
        const auto [t, draws] = rig.deal(1, c.position);
        EXPECT_EQ(draws, (std::vector<std::uint32_t>{c.accepted ? 2u : 3u})) << int(c.value_628) << " " << c.position;
        EXPECT_EQ((rig.manager().deal_flags() & 0x04u) != 0, c.accepted);
    }
}

TEST(IllegalDealings, ClubPairWithoutOpponentPlayersIsAChanceOfTwelveInHundred) {
    IllegalWorld w;
    w.opponent_squad = {};
    w.match_kind = 1;
    w.records = {{3, 1, 3, 3, 0}};
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        IllegalRig rig(w);
        rig.state.game->rng = GameRng::from_seed(seed);
        // A copy yields the same next draw without advancing the game's generator. Results 0 to 11
        // succeed, and the expectation holds only while the screen's draw out of 100 is the first
        // one it makes.
        GameRng copy = rig.state.game->rng;
        const bool expected = copy.below(100) < 12;
        rig.choose(illegal::kPairCombo, 1);
        const auto [t, draws] = rig.deal(3, 10);
        EXPECT_EQ(draws, (std::vector<std::uint32_t>{100, 2}));
        EXPECT_EQ((rig.manager().deal_flags() & 1u) != 0, expected) << seed;
        ScreenContext c = rig.context();
        // The combo is locked when the message is closed, so the return from it has to be played
        // through here.
        rig.screen().returned(c, rig.view, answer::Done{});
        EXPECT_TRUE(rig.view.states[rig.index(illegal::kPairCombo)].as<widget::Combo>()->locked);
    }
}

TEST(IllegalDealings, ClubPairListsTheOpenSidesOfTheOwnCountry) {
    IllegalWorld w;
    w.records = {
        {3, 1, 3, 2, 1},  // side A closed: side B listed
        {3, 0, 3, 1, 3},  // both closed
        {4, 0, 4, 1, 0},  // another country
        {3, 0, 3, 3, 0},
    };
    w.deal_pair = 3 << 16 | 3;  // club 3 of country 3: side B of the last record
    IllegalRig rig(w);
    const auto* combo = rig.view.states[rig.index(illegal::kPairCombo)].as<widget::Combo>();
    ASSERT_EQ(combo->items.size(), 4u);
    // Row 0 is the empty choice and the three open sides follow, so the stored pair, third in the
    // list, is selected as row 3.
    EXPECT_EQ(combo->items[0], "--");
    EXPECT_EQ(combo->selected, std::optional<std::size_t>(3));
    EXPECT_FALSE(combo->locked);
    const auto& screen = dynamic_cast<const illegal::IllegalDealingsScreen&>(rig.screen());
    EXPECT_EQ(screen.state().pairs, (std::vector<std::pair<std::size_t, std::uint8_t>>{{0, 1}, {3, 0}, {3, 1}}));
    // Row 2 is the second open side, (3, 0): side A of the last record, which is club 0 of country
    // 3.
    rig.choose(illegal::kPairCombo, 2);
    EXPECT_EQ(rig.manager().deal_pair(), 0 << 16 | 3);
}

TEST(IllegalDealings, RowsOfTheNextOpponentOnlyBeforeAMatchOfKindTwo) {
    IllegalWorld w;
    w.match_kind = 1;
    IllegalRig rig(w);
    for (const std::uint16_t id : {5554, 5538, 5541, 5549, 5553, 5532, 5537}) EXPECT_TRUE(rig.hidden(id)) << id;
    EXPECT_TRUE(rig.hidden(5548));  // no club pair listed either
    // The first row does not depend on the opponent and remains on offer for other kinds of match.
    EXPECT_FALSE(rig.hidden(5539));
}

TEST(IllegalDealings, ClosingATriedRowsMessageHidesExactlyItsControls) {
    IllegalRig rig;
    rig.choose(illegal::kPlayerCombo, 1);
    rig.set_amount(1, 5);
    // Taken after the choice and the amount, since both can change what is visible. The click
    // itself must then hide nothing; the row goes when its message is closed.
    const std::set<std::uint16_t> before = rig.hidden_ids();
    rig.click(5554);
    EXPECT_EQ(rig.hidden_ids(), before);
    EXPECT_EQ(rig.back(answer::Done{}), Transition(transition::Stay{}));
    std::set<std::uint16_t> expected = before;
    for (const std::uint16_t id : {5554, 5538, 5541, 5549}) expected.insert(id);
    EXPECT_EQ(rig.hidden_ids(), expected);
    // The deal flag keeps it hidden at the next opening.
    rig.view = View::make(rig.d, illegal::kDialog);
    rig.open();
    EXPECT_TRUE(rig.hidden(5554));
    EXPECT_TRUE(rig.hidden(5541));
}

TEST(IllegalDealings, RivalsAreTheOtherHumansAndAnOptionBeyondThePrivateMoneyIsRefused) {
    IllegalRig alone;
    EXPECT_TRUE(alone.hidden(illegal::kRivals));

    IllegalWorld w;
    w.second_human = true;
    w.private_money = 250'000;
    IllegalRig rig(w);
    ASSERT_FALSE(rig.hidden(illegal::kRivals));
    const auto* rivals = rig.view.states[rig.index(illegal::kRivals)].as<widget::Options>();
    EXPECT_EQ(rivals->texts, (std::vector<std::string>{"Uwe Kahl", "", ""}));
    // The options have three slots whatever the number of rivals; unused ones have no text and
    // cannot be picked. The current human is not listed.
    EXPECT_EQ(rivals->disabled, (std::vector<bool>{false, true, true}));
    rig.handle(ev::Item{rig.index(illegal::kRivals), 0});
    EXPECT_FALSE(rig.hidden(5557));
    EXPECT_FALSE(rig.hidden(5550));
    rig.handle(ev::Item{rig.index(5550), 1});  // 300,000
    // The whole record is kept for comparison, so a refusal may change neither money nor flags nor
    // anything else in it.
    const Manager before = rig.manager();
    EXPECT_EQ(rig.click(5557), Transition(transition::Open{CycleRequest{380, args::Text{4601}}}));
    EXPECT_EQ(rig.manager(), before);
    rig.handle(ev::Item{rig.index(6414), 0});  // 200,000
    EXPECT_EQ(rig.click(5557), Transition(transition::Open{CycleRequest{380, args::Text{4600}}}));
    // 250,000 - 200,000. After the payment the rivals disappear, so this is possible once.
    EXPECT_EQ(rig.manager().private_money(), 50'000);
    EXPECT_EQ(rig.manager().deal_flags(), 1u << 30);
    EXPECT_TRUE(rig.hidden(illegal::kRivals));
}

TEST(IllegalDealings, PortraitOpensOnlyAPlainNameInThePortraitFolder) {
    testkit::ScratchDir dir;
    const auto bmp = testkit::bmp_file(testkit::filled_pixels(4, 4, 200, 10, 10));
    dir.write("portrait/ok.bmp", bmp);
    // This file lies where "portrait/../x" would lead. It exists and is a valid picture, so it
    // stays out because of its name and not because it is missing.
    dir.write("x", bmp);
    dir.write("a/b", bmp);
    for (const auto& [name, shown] : std::vector<std::pair<std::string, bool>>{{"ok.bmp", true}, {"../x", false}, {"a/b", false}}) {
        IllegalWorld w;
        w.second_human = true;
        IllegalRig rig(w);
        // Replaces the game with one whose data folder is the scratch folder. It has to happen
        // before a rival is chosen, since choosing loads the portrait.
        rig.game = Game{dir.path(), {}, finance_rig::base(), rig.merged(illegal_texts()), {}};
        testkit::put_text(rig.state.world->managers[1], 7968, name);
        rig.handle(ev::Item{rig.index(illegal::kRivals), 0});
        const auto& picture = rig.view.states[rig.index(illegal::kRivalPortrait)].as<widget::Static>()->picture;
        EXPECT_EQ(picture.has_value(), shown) << name;  // no fallback graphic in this game
        if (!picture) continue;
        const auto* painted = std::get_if<source::Painted>(&picture->source);
        ASSERT_NE(painted, nullptr);
        // The 4 x 4 picture has been scaled to the portrait control. It was filled with one
        // colour, so any pixel keeps its red of 200.
        EXPECT_EQ(painted->drawn->image.width, 32u);
        EXPECT_EQ(painted->drawn->image.height, 40u);
        EXPECT_EQ(painted->drawn->image.pixels[0], 200);
        // Choosing the rival in manager record 1 stores 2 in the own record, one higher than the
        // index.
        EXPECT_EQ(rig.state.world->managers[0].get_at<records::U16>(432, "test"), 2);
    }
}

TEST(IllegalDealings, RescaleTakesTheNearestSourcePixel) {
    RgbaImage source{2, 1, {1, 0, 0, 255, 2, 0, 0, 255}};
    // Doubling both sides repeats each source pixel twice across, and the single source row twice
    // down. Nothing is blended, so no value other than 1 and 2 appears.
    const RgbaImage wide = illegal::rescale_by_maps(source, 4, 2);
    std::vector<std::uint8_t> reds;
    for (std::size_t i = 0; i < wide.pixels.size(); i += 4) reds.push_back(wide.pixels[i]);
    EXPECT_EQ(reds, (std::vector<std::uint8_t>{1, 1, 2, 2, 1, 1, 2, 2}));
    // An empty target gives an empty image and must not divide by its zero size.
    EXPECT_EQ(illegal::rescale_by_maps(source, 0, 0).pixels.size(), 0u);
}

TEST(IllegalDealings, ClubPaymentAndPrivateSpendingPayAtOnceAndStayOpen) {
    IllegalRig rig;
    // The club's balance is read first, so the check is on the change of 10,000 and not on the
    // rig's starting value.
    const std::int32_t sheet = rig.team().get_at<records::I32>(1160, "test");
    rig.set_amount(4, 100);
    EXPECT_EQ(rig.click(5555), Transition(transition::Stay{}));
    EXPECT_EQ(rig.manager().private_money(), 990'000);
    EXPECT_EQ(rig.team().get_at<records::I32>(1160, "test"), sheet + 10'000);
    // Back at 0, so another click cannot pay the same amount again unnoticed.
    EXPECT_EQ(rig.slider(illegal::kRows[4].slider).value, 0);
    rig.set_amount(5, 10);
    rig.click(5556);
    // Position 10 is 1,000, taken from the 990,000 left by the payment above. It is also added to
    // the running private total.
    EXPECT_EQ(rig.manager().private_money(), 989'000);
    EXPECT_EQ(rig.manager().private_total(), 1'000);
    EXPECT_FALSE(rig.hidden(5556));
    EXPECT_EQ(rig.click(1), Transition(transition::Close{answer::Done{}}));
}

TEST(IllegalDealings, SharesFollowTheirSpins) {
    IllegalRig rig;
    rig.handle(ev::SpinStep{rig.index(illegal::kShareASpin), 1});
    EXPECT_FLOAT_EQ(rig.manager().share_a(), 0.001f);
    EXPECT_EQ(rig.text(5529), "0.1%");
    // Written straight into the record: the spin has to start from the value stored there, not
    // from one remembered at opening.
    rig.manager().set_share_b(0.02f);
    rig.handle(ev::SpinStep{rig.index(illegal::kShareBSpin), 1});
    EXPECT_FLOAT_EQ(rig.manager().share_b(), 0.019f);
    // Share B counts the other way: a step up lowers it by 0.001, and the text shows 50 percent
    // less the share, 50 - 1.9 = 48.1.
    EXPECT_EQ(rig.text(5530), "48.1%");
}

}  // namespace illegal_dealings_test
}  // namespace qz
