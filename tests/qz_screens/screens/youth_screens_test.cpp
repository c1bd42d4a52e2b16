// The youth squad (428) with its contract question (325) and promotion dialog (11), the talent
// pool (107) and the amateurs (427), served by the registry over the demo installation's saved
// club: youth players 16001 (age class 0, no contract), 16002 (class 1, contracted, 15), 16003
// (class 2, contracted, 17) and 16004 (class 2, no contract); talents 16010 and 16011 in the
// pool; three amateurs on the club's list (mode 1: a youth department, bit 15 clear).
#include <sstream>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include "qz_core/log.hpp"
#include "qz_core/players/youth.hpp"
#include "qz_files/le.hpp"
#include "qz_screens/screens/training/youth.hpp"
#include "qz_screens/screens/training/youth_pool.hpp"
#include "support/world_builder.hpp"
#include "youth_rig.hpp"

namespace qz {
namespace youth_screens_test {

using namespace youth_rig;
using testkit::put_i16;
using testkit::put_u16;
using testkit::put_u8;
namespace inst = testkit::installation;

// What an event handled in place returns. A refused or ignored click may give it too, so the tests
// also look at the world or the lists.
const Transition kYouthStay = transition::Stay{};

// Returns a copy in row order, which does not follow later changes of the list. The values are
// player ids in the youth squad's lists, but positions in the pool in the talent list 2124.
std::vector<std::uint64_t> youth_values(YouthScreenRig& rig, std::uint16_t list) {
    return rig.state_of<widget::List>(list).row_values;
}

bool youth_marked(const World& world, std::uint16_t player) {
    // The mark is bit 30 of the player's status word; the cast to unsigned keeps the sign out of
    // the test.
    return (static_cast<std::uint32_t>(world.players[player].status_word()) & (1u << 30)) != 0;
}

TEST(YouthSquadScreen, ListsTheOwnYouthByAgeClassAndOpensTheTables) {
    YouthScreenRig rig;
    rig.open(428);
    EXPECT_EQ(youth_values(rig, 5262), (std::vector<std::uint64_t>{inst::kDemoYouthYoungest}));
    EXPECT_EQ(youth_values(rig, 5263), (std::vector<std::uint64_t>{inst::kDemoYouthMiddle}));
    // Both players of class 2 share this list, the contracted one in row 0 and the unsigned one in
    // row 1. The tests below click these rows by number.
    EXPECT_EQ(youth_values(rig, 5264), (std::vector<std::uint64_t>{inst::kDemoYouthOldest, inst::kDemoYouthUnsigned}));
    EXPECT_FALSE(rig.state_of<widget::Combo>(5270).locked);
    EXPECT_EQ(rig.state_of<widget::Combo>(5270).items.size(), 7u);
    // The unsigned player's salary column is the no-contract text.
    EXPECT_TRUE(rig.state_of<widget::List>(5264).items.at(1).ends_with("ohne Vertrag"));
    EXPECT_EQ(rig.event(ev::Item{rig.at(5271), 2}), (Transition{transition::Open{CycleRequest{430, args::Selection{2}}}}));
    EXPECT_EQ(rig.ok(), (Transition{transition::Close{answer::Done{}}}));
}

TEST(YouthSquadScreen, WithoutOwnYouthShowsThePartnersSquadLockedAndClicksOnlyClearTheSelection) {
    YouthScreenRig rig;
    // Written before open, because open fills the lists and decides whether the combo is locked.
    put_u16(rig.team(), 2130, 0x0001);  // the youth of club 1
    rig.open(428);
    EXPECT_EQ(youth_values(rig, 5264), (std::vector<std::uint64_t>{inst::kDemoOtherYouth}));
    EXPECT_TRUE(rig.state_of<widget::Combo>(5270).locked);
    // Column 0 starts a player's action in the club's own squad; here it leads to no dialog, and
    // neither column leaves a row selected or a mark on the player.
    for (const std::size_t column : {0u, 7u}) {
        EXPECT_EQ(rig.event(ev::RowCell{rig.at(5264), 0, column}), kYouthStay);
        EXPECT_FALSE(rig.state_of<widget::List>(5264).selected.has_value());
    }
    EXPECT_FALSE(youth_marked(rig.world(), inst::kDemoOtherYouth));
}

// At most one of the two players carries the mark: a click on row 1 takes it from row 0, and a
// second click on row 1 leaves both without it.
TEST(YouthSquadScreen, MarkColumnMarksMovesAndRemovesTheMark) {
    YouthScreenRig rig;
    rig.open(428);
    const auto mark = [&](std::size_t row) { return rig.event(ev::RowCell{rig.at(5264), row, screens::youth::kMarkColumn}); };
    EXPECT_EQ(mark(0), kYouthStay);
    EXPECT_TRUE(youth_marked(rig.world(), inst::kDemoYouthOldest));
    // The row's text is renewed by the click itself, without opening the screen again.
    EXPECT_TRUE(rig.state_of<widget::List>(5264).items.at(0).find("\tX\t") != std::string::npos);
    mark(1);
    EXPECT_FALSE(youth_marked(rig.world(), inst::kDemoYouthOldest));
    EXPECT_TRUE(youth_marked(rig.world(), inst::kDemoYouthUnsigned));
    mark(1);
    EXPECT_FALSE(youth_marked(rig.world(), inst::kDemoYouthUnsigned));
}

// Each block takes a fresh rig, since signing or promoting a player changes the world and the rows
// that a later click would hit.
TEST(YouthSquadScreen, PlayerActionsByContractAgeSquadSizeAndDay) {
    const auto cell = [](YouthScreenRig& rig, std::uint16_t list, std::size_t row) {
        return rig.event(ev::RowCell{rig.at(list), row, 0});
    };
    {
        // No contract: the question with the talent price; yes signs him.
        YouthScreenRig rig;
        rig.open(428);
        EXPECT_EQ(cell(rig, 5264, 1), (Transition{transition::Open{CycleRequest{325, args::Number{inst::kDemoYouthUnsigned}}}}));
        // The answer names no player: the screen remembers the one from the click before, so the
        // click has to come first.
        EXPECT_EQ(rig.returned(answer::Done{}), kYouthStay);
        EXPECT_NE(rig.world().players[inst::kDemoYouthUnsigned].value_thousands(), 0);
    }
    {
        // A contracted 16-year-old is too young.
        YouthScreenRig rig;
        // The change makes the fifteen-year-old 16 before open sorts the players, so he moves from
        // list 5263 to the front of 5264 and is clicked there as row 0.
        put_u16(rig.world().players[inst::kDemoYouthMiddle], 330, 1982);
        rig.open(428);
        EXPECT_EQ(youth_values(rig, 5264).front(), inst::kDemoYouthMiddle);
        EXPECT_EQ(cell(rig, 5264, 0), youth_message(2435));
    }
    {
        // 17: the promotion dialog; with 35 in the squad refused; on day 6 the question.
        YouthScreenRig rig;
        rig.open(428);
        // The second field says that the call comes from the youth squad; the promotion dialog
        // treats its amateur limit differently by it, as the next test shows.
        EXPECT_EQ(cell(rig, 5264, 0), (Transition{transition::Open{CycleRequest{11, args::YouthEntry{inst::kDemoYouthOldest, true}}}}));
        EXPECT_EQ(rig.returned(answer::Cancel{}), kYouthStay);
        // Changed while the screen is open: the same click on the same row now asks a question, so
        // the day is read at the click and not at open.
        rig.state.game->day = 104;
        EXPECT_EQ(cell(rig, 5264, 0),
                  (Transition{transition::Open{CycleRequest{384, args::TextWithPlayer{4302, inst::kDemoYouthOldest}}}}));
        // The yes of the question promotes without dialog 11's checks.
        EXPECT_EQ(rig.returned(answer::Done{}), kYouthStay);
        const auto squad = rig.team().squad();
        EXPECT_NE(std::find(squad.begin(), squad.end(), inst::kDemoYouthOldest), squad.end());
        // The list is rebuilt after the promotion, and the unsigned player moves up from row 1 to
        // row 0.
        EXPECT_EQ(youth_values(rig, 5264), (std::vector<std::uint64_t>{inst::kDemoYouthUnsigned}));
    }
    {
        YouthScreenRig rig;
        // The size that counts here is that of the running game's overview; the team record in the
        // world keeps its own squad. A size of 35 is already too many.
        rig.overview().squad.resize(35);
        rig.open(428);
        EXPECT_EQ(cell(rig, 5264, 0), youth_message(2462));
    }
}

TEST(YouthPromotionScreen, AmateurLimitLogsAndStaysUnlessFromTheSquad) {
    for (const bool from_squad : {false, true}) {
        YouthScreenRig rig;
        // Four amateurs join the squad.
        const auto squad = rig.team().squad();
        // Appends ids 16100 to 16103 behind the last squad place, two bytes each. With 20 players
        // in the squad, for example, they would go to offsets 506, 508, 510 and 512.
        for (std::uint16_t k = 0; k < 4; ++k) {
            const auto id = static_cast<std::uint16_t>(16100 + k);
            put_u8(rig.world().players[id], 593, 0x40);
            put_u16(rig.team(), 466 + 2 * (squad.size() + k), id);
        }
        // The stored count must grow as well, or the four new ids lie past the end of the squad.
        // squad.size() still is the count from before the loop.
        put_u16(rig.team(), 242, static_cast<std::uint16_t>(squad.size() + 4));
        rig.open(11, args::YouthEntry{inst::kDemoYouthOldest, from_squad});
        EXPECT_EQ(rig.text(1252), "Was geschieht mit Ben Groß?");
        std::ostringstream logged;
        const auto log = logger("qz_screens::screens::youth");
        const auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(logged);
        // The logger outlives this pass of the loop while the stream does not, so the sink has to
        // come off again before `logged` is destroyed. pop_back relies on this sink still being
        // the last.
        log->sinks().push_back(sink);
        const Transition chosen = rig.event(ev::Item{rig.at(1254), 0});
        log->sinks().pop_back();
        if (from_squad) {
            EXPECT_EQ(chosen, (Transition{transition::Close{answer::Done{}}}));
            EXPECT_EQ(logged.str(), "");
        } else {
            EXPECT_EQ(chosen, kYouthStay);
            EXPECT_NE(logged.str().find("Amateurspielergrenze erreicht (10): not built yet"), std::string::npos);
        }
    }
    YouthScreenRig rig;
    rig.open(11, args::YouthEntry{inst::kDemoYouthOldest, true});
    EXPECT_EQ(rig.event(ev::Item{rig.at(1254), 1}), (Transition{transition::Open{CycleRequest{412, args::PlannerValue{inst::kDemoYouthOldest, 15}}}}));
    // The planner's Done turns into Cancel for the caller, so the squad screen is not told that
    // the player was promoted.
    EXPECT_EQ(rig.returned(answer::Done{}), (Transition{transition::Close{answer::Cancel{}}}));
    // Works on the same rig although the dialog has just asked to close: the rig returns
    // transitions and does not carry them out.
    EXPECT_EQ(rig.event(ev::Item{rig.at(1254), 2}), (Transition{transition::Close{answer::Cancel{}}}));
}

TEST(YouthOfferScreen, QuestionNamesThePlayerAndThePrice) {
    YouthScreenRig rig;
    rig.open(325, args::Number{inst::kDemoYouthUnsigned});
    // Compares the text up to the price and leaves the amount itself open.
    EXPECT_TRUE(rig.text(4189).starts_with("Soll Nils Ohne einen Vertrag für ")) << ::testing::PrintToString(rig.text(4189));
    EXPECT_EQ(rig.state_of<widget::Anim>(1336).frames.size(), 16u);
    EXPECT_EQ(rig.click(4190), (Transition{transition::Close{answer::Done{}}}));
    EXPECT_EQ(rig.click(4191), (Transition{transition::Close{answer::Cancel{}}}));
}

// Pool entry bytes: id, country, club, day.
void youth_pool_entry(World& world, std::size_t place, std::uint16_t id, std::int16_t club, std::int16_t day) {
    // The block is looked up by its address written in hex. Entries are 8 bytes long, so place 1
    // starts at byte 8, with its club at byte 12 and its day at byte 14.
    auto* pool = world.block(fmt::format("{:#x}", youth::kPoolAddress));
    ASSERT_NE(pool, nullptr);
    std::uint8_t* e = pool->data() + 8 * place;
    le::put_u16(e, id);
    e[2] = static_cast<std::uint8_t>(testkit::kSavedNation);
    // The cast keeps the bit pattern: a club of -1 is stored as 0xFFFF.
    le::put_u16(e + 4, static_cast<std::uint16_t>(club));
    le::put_u16(e + 6, static_cast<std::uint16_t>(day));
}

TEST(YouthTalentScreen, TalentOfAHumanClubIsOfferedFrom28DaysOn) {
    const struct {
        int days_ago;
        bool offered;
    } cases[] = {{27, false}, {28, true}};
    for (const auto& c : cases) {
        YouthScreenRig rig;
        put_u8(rig.world().teams.at(kOwnTeam + 1), 149, 2);  // club 3 has a human's Extra record
        // The entry's day is counted back from the save's own season day, so the limit is tested
        // wherever in the season the save stands.
        const auto today = static_cast<std::int16_t>(rig.world().globals.season_day());
        youth_pool_entry(rig.world(), 1, inst::kDemoPoolTalentTwo, 3, static_cast<std::int16_t>(today - c.days_ago));
        rig.open(107);
        const auto values = youth_values(rig, 2124);
        // Looks for pool position 1, the entry just written. Position 0 has to be listed in both
        // cases, which shows that a missing row is not due to an empty list.
        EXPECT_EQ(std::find(values.begin(), values.end(), 1u) != values.end(), c.offered) << c.days_ago;
        EXPECT_NE(std::find(values.begin(), values.end(), 0u), values.end()) << "a talent of no club";
    }
}

TEST(YouthTalentScreen, YouthSquadOfFifteenRefusesATalentAndYesTakesHimIn) {
    const struct {
        std::int16_t second;
        bool allowed;
    } cases[] = {{10, true}, {11, false}};
    for (const auto& c : cases) {
        YouthScreenRig rig;
        auto* block = rig.world().block(group_block_name(youth::kSquadAddress, kOwnTeam));
        ASSERT_NE(block, nullptr);
        // With 10 the squad counts 4 + 10 = 14 and has room for a fifteenth player; with 11 it
        // counts 15 and the talent is refused.
        le::put_u16(block->data() + 8, static_cast<std::uint16_t>(c.second));  // 4 listed + second
        rig.open(107);
        const Transition chosen = rig.event(ev::Row{rig.at(2124), 0});
        if (!c.allowed) {
            EXPECT_EQ(chosen, youth_message(2168));
            continue;
        }
        // The row order is not taken for granted: the value of row 0 is a pool position, and the
        // position tells which talent the question must name.
        const std::uint64_t position = rig.state_of<widget::List>(2124).row_values.at(0);
        const std::uint16_t talent = position == 0 ? inst::kDemoPoolTalent : inst::kDemoPoolTalentTwo;
        EXPECT_EQ(chosen, (Transition{transition::Open{CycleRequest{325, args::Number{talent}}}}));
        EXPECT_EQ(rig.returned(answer::Done{}), kYouthStay);
        // Read from the world by nation and club, so it proves that the talent was stored and not
        // just shown.
        const auto ids = youth::youth_squad(rig.world(), testkit::kSavedNation, testkit::kSavedClub).ids;
        EXPECT_NE(std::find(ids.begin(), ids.end(), talent), ids.end());
    }
}

TEST(YouthTalentScreen, EmptyPlaceAndTalentWithoutClubShowTheBuiltInStrings) {
    YouthScreenRig rig;
    // Takes the club from the talent at position 0 before the screen opens; he is still listed,
    // and the refusal comes with the click.
    put_u16(rig.world().players[inst::kDemoPoolTalent], 512, 0);
    rig.open(107);
    // Binds to a returned copy, which the reference keeps alive to the end of the test; emptying
    // the entry below does not alter it.
    const auto& values = youth_values(rig, 2124);
    const auto row = static_cast<std::size_t>(std::find(values.begin(), values.end(), 0u) - values.begin());
    ASSERT_LT(row, values.size());
    youth_pool_entry(rig.world(), 1, 0, -1, 0);  // emptied while the list shows it
    EXPECT_EQ(rig.event(ev::Row{rig.at(2124), row}), (Transition{transition::Open{CycleRequest{380, args::KeyedText{0x882F88}}}}));
    // Holds for a list of exactly two rows: row 0 gives 1 and row 1 gives 0.
    const auto other = 1 - row;
    EXPECT_EQ(rig.event(ev::Row{rig.at(2124), other}), (Transition{transition::Open{CycleRequest{380, args::KeyedText{0x882F2C}}}}));
}

TEST(YouthTalentScreen, DemoExecutableHoldsTheTwoBuiltInMessages) {
    // The test above compares nothing but the keys; this one ties each key to its wording in the
    // loaded game.
    const auto& texts = youth_demo().game->base()->rules.texts;
    EXPECT_EQ(texts.at(0x882F2C), "Kein Talent an dieser Stelle.");
    EXPECT_EQ(texts.at(0x882F88), "Dieses Talent hat keinen Verein.");
}

// The club's amateur list in its Extra record: `count` players from 16100 on (amateurs), the
// first `injured` of them injured for 20 days.
void youth_amateur_list(YouthScreenRig& rig, std::uint16_t count, std::uint16_t injured = 0) {
    Extra& extra = rig.world().extras.at(0);
    // The count stands at 10272 and the ids follow from 10274, two bytes each, so the twentieth is
    // at 10312.
    put_i16(extra, 10272, static_cast<std::int16_t>(count));
    for (std::uint16_t k = 0; k < count; ++k) {
        const auto id = static_cast<std::uint16_t>(16100 + k);
        Player& p = rig.world().players[id];
        // This byte is the position. The value 1 makes a keeper, so with 6 the listed players stay
        // clear of the keeper rule unless a test overwrites it.
        put_u8(p, 509, 6);
        put_u8(p, 593, 0x40);
        if (k < injured) {
            put_u16(p, 442, testkit::kSavedSeasonYear);
            put_u16(p, 444, testkit::kSavedDayOfYear + 20);
        }
        put_u16(extra, 10274 + 2 * k, id);
    }
}

Transition youth_choose_amateur(YouthScreenRig& rig, std::size_t row) { return rig.event(ev::Row{rig.at(5261), row}); }

std::vector<std::uint16_t> youth_chosen(const World& world) {
    // Gives the stored places in order, where 0 stands for a free one. The tests press OK before
    // they read it.
    const auto words = world.extras.at(0).amateur_choice();
    return {words.begin(), words.end()};
}

TEST(AmateurScreen, ListOfTwentyAllowsAFourthOfNineteenRefusesWith4199) {
    const struct {
        std::uint16_t listed;
        bool fourth;
    } cases[] = {{20, true}, {19, false}};
    for (const auto& c : cases) {
        YouthScreenRig rig;
        youth_amateur_list(rig, c.listed);
        rig.open(427);
        ASSERT_EQ(rig.state_of<widget::List>(5261).items.size(), c.listed);
        // Three choices pass with either length, so the fourth is the one that depends on 20 or 19
        // listed players.
        for (std::size_t r = 0; r < 3; ++r) EXPECT_EQ(youth_choose_amateur(rig, r), kYouthStay);
        const Transition fourth = youth_choose_amateur(rig, 3);
        EXPECT_EQ(fourth, c.fourth ? kYouthStay : youth_message(4199)) << c.listed;
        EXPECT_EQ(rig.ok(), (Transition{transition::Close{answer::Done{}}}));
        const std::uint16_t last = c.fourth ? 16103 : 0;
        EXPECT_EQ(youth_chosen(rig.world()), (std::vector<std::uint16_t>{16100, 16101, 16102, last}));
    }
}

TEST(AmateurScreen, FifthChoiceIsIgnoredAndAChosenPlayerIsRemoved) {
    YouthScreenRig rig;
    put_u16(rig.team(), 2130, 0x0001);  // mode 2: no youth department, any amateur may be chosen
    youth_amateur_list(rig, 6);
    // Has to follow the helper, which gives the status 0x40 to each player it lists and would undo
    // this write.
    put_u8(rig.world().players[16100], 593, 0);  // no amateur status: his row shows the choice
    rig.open(427);
    EXPECT_EQ(rig.text(9935), "Freie Auswahl");
    // The fifth click returns Stay like the others; that it was ignored shows in the stored
    // choice, where 16104 is missing.
    for (std::size_t r = 0; r < 5; ++r) EXPECT_EQ(youth_choose_amateur(rig, r), kYouthStay);
    youth_choose_amateur(rig, 1);  // 16101 leaves, the later ones move up
    rig.ok();
    EXPECT_EQ(youth_chosen(rig.world()), (std::vector<std::uint16_t>{16100, 16102, 16103, 0}));
    // The rig keeps the view after OK, so the rows can still be read and show the final choice.
    const auto& items = rig.state_of<widget::List>(5261).items;
    EXPECT_TRUE(items.at(0).ends_with("frei gewählt")) << ::testing::PrintToString(items.at(0));
    // An amateur's row shows his status, and "?" for his strength.
    EXPECT_TRUE(items.at(1).ends_with("\t?\tAmateur")) << ::testing::PrintToString(items.at(1));
}

TEST(AmateurScreen, OwnChoiceRefusals) {
    {
        YouthScreenRig rig;
        // A list of 20 accepts a first choice in the tests above, so the refusal here comes from
        // this byte.
        put_u8(rig.team(), 2252, 4);
        youth_amateur_list(rig, 20);
        rig.open(427);
        EXPECT_EQ(youth_choose_amateur(rig, 0), youth_message(4198));
    }
    {
        // 20 listed, 6 injured: 14 fit and free, too few for a fit player.
        YouthScreenRig rig;
        youth_amateur_list(rig, 20, 6);
        rig.open(427);
        // Rows 0 to 5 are the injured players, so row 10 is a fit one and row 0 an injured one;
        // the same list refuses the first and accepts the second.
        EXPECT_EQ(youth_choose_amateur(rig, 10), youth_message(4200));
        EXPECT_EQ(youth_choose_amateur(rig, 0), kYouthStay) << "an injured player may be chosen";
    }
    {
        // A keeper while two keepers of the squad are available.
        YouthScreenRig rig;
        youth_amateur_list(rig, 20);
        // Overwrites the position 6 set by the helper, so it must come after it.
        put_u8(rig.world().players[16100], 509, 1);
        auto& squad = rig.overview().squad;
        ASSERT_GE(squad.size(), 2u);
        squad[0].position_class = 1;
        squad[1].position_class = 1;
        rig.open(427);
        EXPECT_EQ(youth_choose_amateur(rig, 0), youth_message(5118));
        // Row 1 still has position 6, and the two available keepers do not stand in his way.
        EXPECT_EQ(youth_choose_amateur(rig, 1), kYouthStay);
    }
}

}  // namespace youth_screens_test
}  // namespace qz
