// The squad list's sort rules, one row of the table for each rule and each of its edge cases.
// Every case has two rows of one position, row 0 and row 1; the list starts as (0, 1) and the
// exchange asks whether row 1 goes before row 0, so (1, 0) says the rule holds for row 1 over
// row 0 and (0, 1) says it does not.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "qz_core/season/squadlist.hpp"

namespace qz {
namespace squadlist_order_test {

// What squadlist::build gets for one case. Texts and values belong to the overview's rows by index
// and may be shorter than the row list; several cases leave them short on purpose to check what a
// missing entry counts as.
struct SquadOrderPair {
    squadlist::Overview overview;
    std::vector<squadlist::TextRow> texts;
    std::vector<squadlist::ValueRow> values;
};

// One rule or edge case. The first four numbers pick the rule, set supplies the data, and
// second_first gives the outcome.
struct SquadOrderCase {
    // Printed when the check fails, so it should name the rule well enough to find the row.
    const char* what;
    // 0 sorts by the squad columns and 1 by the value columns, so the same column number means
    // different rules in the two modes.
    int mode;
    int column;
    // Used here with column 0 of mode 0: 0 sorts by names, 2 by the bench, 3 by who is not
    // selected and 4 by availability.
    int sub_kind;
    // Changes a rule within its column: it turns round how rows without alternatives are placed,
    // and it picks text B in place of text A.
    int option;
    std::function<void(SquadOrderPair&)> set;  // fills in the two rows
    // Equal rows usually keep their order and expect false. The bench rule is an exception: with
    // neither row on the bench it still holds for row 1, so that case expects true.
    bool second_first;                         // the expected order is (1, 0)
};

// Both rows get the same position, which leaves the order to the rule under test. The cases on
// position groups and on goalkeepers set their own.
SquadOrderPair two_rows() {
    SquadOrderPair p;
    p.overview.rows.resize(2);
    for (auto& row : p.overview.rows) row.position = 5;
    return p;
}

// The defaults equal what a missing summary counts as, 50 for the words figure and 100 for
// overall, so a case has to give only the value it is about.
squadlist::Summary summary_of(std::int16_t value_word, std::array<std::int16_t, 3> words = {5000, 0, 0},
                              std::uint8_t overall = 100, bool flag = false) {
    squadlist::Summary s;
    // Read in hundredths: 4000 is a figure of 40 and loses to the 50 of a missing summary, while
    // 6000 is 60 and wins.
    s.value_word = value_word;
    // The three words are added up and also read in hundredths, with 100 as the upper limit. Three
    // times 3000 gives 90. Two words of 30000 would give 600 but are held at 100, so they only tie
    // with a single 10000.
    s.words = words;
    s.overall = overall;
    // Takes 5 off the value figure: 5400 with the flag gives 49 and stays behind 50, and without
    // it 54 goes ahead.
    s.flag = flag;
    return s;
}

// The second text is the usual sort key and the third breaks ties. The flag marks a single name;
// set on the row being moved, it makes both rows compare by their first text.
squadlist::TextRow text_row(std::string first, std::string second, std::string third, bool flag = false) {
    return squadlist::TextRow{std::move(first), std::move(second), std::move(third), flag};
}

// The four numbers default to 0, which is also what a missing value row counts as in the n4 case.
squadlist::ValueRow value_row(std::string a, std::string b, std::array<std::int32_t, 4> n = {}) {
    return squadlist::ValueRow{std::move(a), std::move(b), n};
}

const std::vector<SquadOrderCase>& squad_order_cases() {
    using P = SquadOrderPair;
    // Built once, on the first call, and shared after that. The set functions capture nothing and
    // work only on the pair they are given, so no case can affect another.
    static const std::vector<SquadOrderCase> cases = {
        // Squad columns.
        {"names: the second texts, the smaller first", 0, 0, 0, 0,
         [](P& p) { p.texts = {text_row("Zed", "Bert", ""), text_row("Abe", "Anton", "")}; }, true},
        {"names: the mover's single-name flag makes both compare their first texts", 0, 0, 0, 0,
         [](P& p) { p.texts = {text_row("Abe", "Anton", ""), text_row("Zed", "Aaron", "", true)}; }, false},
        {"names: equal texts are told apart by the third", 0, 0, 0, 0,
         [](P& p) { p.texts = {text_row("", "Meier", "Berta"), text_row("", "Meier", "Anna")}; }, true},
        {"names: a proper prefix is smaller", 0, 0, 0, 0,
         [](P& p) { p.texts = {text_row("", "Meier", ""), text_row("", "Mei", "")}; }, true},
        {"names: a row without texts compares as empty", 0, 0, 0, 0,
         [](P& p) { p.texts = {text_row("", "A", "")}; }, true},
        {"substitutes: the lower bench slot first", 0, 0, 2, 0,
         [](P& p) {
             // The index is the bench slot and the value is the row: row 0 sits in slot 3 and row
             // 1 in slot 0, so row 1 goes first.
             p.overview.bench[3] = 0;
             p.overview.bench[0] = 1;
         },
         true},
        {"substitutes: only the other on the bench", 0, 0, 2, 0, [](P& p) { p.overview.bench[1] = 0; }, false},
        {"substitutes: neither on the bench holds", 0, 0, 2, 0, [](P&) {}, true},
        {"not selected: the mover in no slot, the other in one", 0, 0, 3, 0, [](P& p) { p.overview.lineup[4] = 0; },
         true},
        {"not selected: both in none", 0, 0, 3, 0, [](P&) {}, false},
        {"availability: seven days out is out", 0, 0, 4, 0,
         [](P& p) { p.overview.contracts = {{6, 0}, {7, 0}}; }, true},
        {"availability: six days out is not", 0, 0, 4, 0, [](P& p) { p.overview.contracts = {{0, 0}, {6, 0}}; },
         false},
        {"availability: both out by the mark", 0, 0, 4, 0, [](P& p) { p.overview.contracts = {{0, 1}, {0, 1}}; },
         false},
        {"position: the groups stand in position order", 0, 1, 0, 0,
         [](P& p) {
             // Replaces the shared position 5, as this case needs two different groups.
             p.overview.rows[0].position = 2;
             p.overview.rows[1].position = 1;
         },
         true},
        {"alternatives: one beside none", 0, 2, 0, 0, [](P& p) { p.overview.rows[1].alternative_1 = 3; }, true},
        {"alternatives: none beside one", 0, 2, 0, 0, [](P& p) { p.overview.rows[0].alternative_1 = 3; }, false},
        {"alternatives: the lower first", 0, 2, 0, 0,
         [](P& p) {
             p.overview.rows[0].alternative_1 = 4;
             p.overview.rows[1].alternative_1 = 3;
         },
         true},
        {"alternatives: an equal first, and no second, goes last", 0, 2, 0, 0,
         [](P& p) {
             // The first alternatives tie at 3, and only row 0 has a second one. Row 1 has none
             // and so stays behind.
             p.overview.rows[0].alternative_1 = 3;
             p.overview.rows[0].alternative_2 = 6;
             p.overview.rows[1].alternative_1 = 3;
         },
         false},
        {"alternatives: an equal first, a second beside none", 0, 2, 0, 0,
         [](P& p) {
             // The case before with the roles changed: now row 1 has the second alternative and
             // moves ahead.
             p.overview.rows[0].alternative_1 = 3;
             p.overview.rows[1].alternative_1 = 3;
             p.overview.rows[1].alternative_2 = 4;
         },
         true},
        {"alternatives, option 1: none moves ahead of one", 0, 2, 0, 1,
         [](P& p) { p.overview.rows[0].alternative_1 = 3; }, true},
        {"alternatives, option 1: never ahead of a row without", 0, 2, 0, 1,
         [](P& p) { p.overview.rows[1].alternative_1 = 2; }, false},
        {"alternatives, option 1: a row with no first alternative is never passed", 0, 2, 0, 1,
         [](P& p) {
             // Only second alternatives are set. Row 1 has the lower one, 3 against 5, but under
             // option 1 the missing first alternative of row 0 already rules the move out.
             p.overview.rows[0].alternative_2 = 5;
             p.overview.rows[1].alternative_2 = 3;
         },
         false},
        {"alternatives, option 1: the pairs compared in order", 0, 2, 0, 1,
         [](P& p) {
             // The first alternatives tie at 3, so the second ones decide, and 4 goes before 5.
             p.overview.rows[0].alternative_1 = 3;
             p.overview.rows[0].alternative_2 = 5;
             p.overview.rows[1].alternative_1 = 3;
             p.overview.rows[1].alternative_2 = 4;
         },
         true},
        {"abilities: more set bits first", 0, 3, 0, 0,
         [](P& p) {
             // One set bit against three, so the count decides before the words themselves are
             // compared.
             p.overview.rows[0].ability_a = 0x0001;
             p.overview.rows[1].ability_a = 0x0007;
         },
         true},
        {"abilities: equal counts, the signed word A decides", 0, 3, 0, 0,
         [](P& p) {
             // Both words have one set bit. As a signed 16-bit number 0x8000 is -32768, which is
             // less than 1, so row 1 stays behind. An unsigned comparison would turn this round.
             p.overview.rows[0].ability_a = 0x0001;
             p.overview.rows[1].ability_a = 0x8000;
         },
         false},
        {"abilities: equal counts, the larger word A first", 0, 3, 0, 0,
         [](P& p) {
             // Again one bit each, but 0x0100 is 256 and beats 1 without touching the sign bit.
             p.overview.rows[0].ability_a = 0x0001;
             p.overview.rows[1].ability_a = 0x0100;
         },
         true},
        {"abilities: a goalkeeper counts the low nine bits only", 0, 3, 0, 0,
         [](P& p) {
             // Position 1 is the goalkeeper. 0xFE00 has only bits 9 to 15 set, so both words of
             // row 1 count nothing and the single bit of row 0 wins.
             for (auto& row : p.overview.rows) row.position = 1;
             p.overview.rows[0].ability_a = 0x0001;
             p.overview.rows[1].ability_a = 0xFE00;
             p.overview.rows[1].ability_b = 0xFE00;
         },
         false},
        {"abilities: the same bits count for a field player", 0, 3, 0, 0,
         [](P& p) {
             // The same word A at position 5 counts all seven bits against one, so row 1 goes
             // first.
             p.overview.rows[0].ability_a = 0x0001;
             p.overview.rows[1].ability_a = 0xFE00;
         },
         true},
        {"strength: the stronger first", 0, 4, 0, 0,
         [](P& p) {
             p.overview.rows[0].strength = 50;
             p.overview.rows[1].strength = 60;
         },
         true},
        {"form: the better first", 0, 5, 0, 0,
         [](P& p) { p.overview.summaries = {summary_of(5000), summary_of(8000, {8000, 0, 0})}; }, true},
        {"form: a missing summary counts 10", 0, 5, 0, 0,
         [](P& p) { p.overview.summaries = {summary_of(8000, {8000, 0, 0})}; }, false},
        {"overall: a missing summary counts 100", 0, 6, 0, 0,
         [](P& p) { p.overview.summaries = {summary_of(5000, {5000, 0, 0}, 90)}; }, true},
        {"overall: the higher first", 0, 6, 0, 0,
         [](P& p) { p.overview.summaries = {summary_of(5000, {5000, 0, 0}, 120), summary_of(5000, {5000, 0, 0}, 110)}; },
         false},
        {"place strength: the stronger first", 0, 7, 0, 0,
         [](P& p) {
             p.overview.rows[0].strength = 5;
             p.overview.rows[1].strength = 6;
         },
         true},
        {"place strength: bits 2 and 3 with bit 1 give a bonus of 4", 0, 7, 0, 0,
         [](P& p) {
             // 0x0E has bits 1, 2 and 3 set, which makes 5 + 4 = 9 against 5.
             p.overview.rows[0].strength = 5;
             p.overview.rows[1].strength = 5;
             p.overview.rows[1].byte_589 = 0x0E;
         },
         true},
        {"place strength: bits 2 and 3 alone give none", 0, 7, 0, 0,
         [](P& p) {
             // 0x0C lacks bit 1, so there is no bonus. The rows tie at 5 and keep their order.
             p.overview.rows[0].strength = 5;
             p.overview.rows[1].strength = 5;
             p.overview.rows[1].byte_589 = 0x0C;
         },
         false},
        {"shirt: the lower number first", 0, 8, 0, 0,
         [](P& p) {
             p.overview.rows[0].shirt = 7;
             p.overview.rows[1].shirt = 3;
         },
         true},
        {"age: the younger first", 0, 9, 0, 0,
         [](P& p) {
             // The later birth date is the younger player: on the 1 June 1999 that the test passes
             // in, the two are 29 and 19.
             p.overview.rows[0].birth = Date{1970, 1, 1};
             p.overview.rows[1].birth = Date{1980, 1, 1};
         },
         true},
        {"days out: the fewer first", 0, 10, 0, 0, [](P& p) { p.overview.contracts = {{5, 0}, {2, 0}}; }, true},
        {"days out: a missing view counts 0", 0, 10, 0, 0, [](P& p) { p.overview.contracts = {{5, 0}}; }, true},
        {"squad columns end at 10", 0, 11, 0, 0, [](P& p) { p.overview.contracts = {{5, 0}, {2, 0}}; }, false},
        // Value columns.
        {"value mode: names too", 1, 0, 0, 0,
         [](P& p) { p.texts = {text_row("", "Bert", ""), text_row("", "Anton", "")}; }, true},
        {"value mode: the position groups", 1, 1, 0, 0,
         [](P& p) {
             // Column 1 groups by position in value mode as well, with the lower position number
             // first.
             p.overview.rows[0].position = 3;
             p.overview.rows[1].position = 2;
         },
         true},
        {"text A, the smaller first", 1, 2, 0, 0, [](P& p) { p.values = {value_row("Ab", "A"), value_row("Aa", "Z")}; },
         true},
        {"text B with option 1", 1, 2, 0, 1, [](P& p) { p.values = {value_row("Ab", "A"), value_row("Aa", "Z")}; },
         false},
        {"text A: a missing value row is empty", 1, 2, 0, 0, [](P& p) { p.values = {value_row("A", "")}; }, true},
        {"n1: the larger first", 1, 3, 0, 0,
         [](P& p) { p.values = {value_row("", "", {3, 0, 0, 0}), value_row("", "", {5, 0, 0, 0})}; }, true},
        {"value figure: a missing summary counts 50, above 40", 1, 4, 0, 0,
         [](P& p) { p.overview.summaries = {summary_of(4000)}; }, true},
        {"value figure: a missing summary counts 50, below 60", 1, 4, 0, 0,
         [](P& p) { p.overview.summaries = {summary_of(6000)}; }, false},
        {"value figure: the flag takes 5 off", 1, 4, 0, 0,
         [](P& p) { p.overview.summaries = {summary_of(5000), summary_of(5400, {5000, 0, 0}, 100, true)}; }, false},
        {"value figure: the same without the flag", 1, 4, 0, 0,
         [](P& p) { p.overview.summaries = {summary_of(5000), summary_of(5400)}; }, true},
        {"words figure: the sum of the three", 1, 5, 0, 0,
         [](P& p) { p.overview.summaries = {summary_of(5000), summary_of(5000, {3000, 3000, 3000})}; }, true},
        {"words figure: held at 100", 1, 5, 0, 0,
         [](P& p) { p.overview.summaries = {summary_of(5000, {10000, 0, 0}), summary_of(5000, {30000, 30000, 0})}; },
         false},
        {"words figure: a missing summary counts 50, above 40", 1, 5, 0, 0,
         [](P& p) { p.overview.summaries = {summary_of(5000, {4000, 0, 0})}; }, true},
        {"words figure: a missing summary counts 50, below 60", 1, 5, 0, 0,
         [](P& p) { p.overview.summaries = {summary_of(5000, {6000, 0, 0})}; }, false},
        {"n2: the larger first", 1, 6, 0, 0,
         [](P& p) { p.values = {value_row("", "", {0, 1, 0, 0}), value_row("", "", {0, 2, 0, 0})}; }, true},
        {"n3: the larger first", 1, 7, 0, 0,
         [](P& p) { p.values = {value_row("", "", {0, 0, 4, 0}), value_row("", "", {0, 0, 2, 0})}; }, false},
        {"n4: the smaller first", 1, 8, 0, 0,
         [](P& p) { p.values = {value_row("", "", {0, 0, 0, 2}), value_row("", "", {0, 0, 0, 1})}; }, true},
        {"n4: a missing value row counts 0", 1, 8, 0, 0, [](P& p) { p.values = {value_row("", "", {0, 0, 0, 5})}; },
         true},
        {"value columns end at 8", 1, 9, 0, 0,
         [](P& p) { p.values = {value_row("", "", {0, 0, 0, 2}), value_row("", "", {0, 0, 0, 1})}; }, false},
    };
    return cases;
}

TEST(SquadListOrder, EachRuleAndItsEdgeCases) {
    for (const SquadOrderCase& c : squad_order_cases()) {
        // Each case starts from a fresh pair, so fields it does not set keep their defaults.
        SquadOrderPair p = two_rows();
        c.set(p);
        squadlist::SortSetting setting;
        setting.column = c.column;
        setting.sub_kind = c.sub_kind;
        setting.mode = c.mode;
        setting.option = c.option;
        // The result lists row indexes in display order. The date is fixed, so the age rule does
        // not depend on the day the test is run.
        const auto order = squadlist::build(p.overview, p.texts, p.values, Date{1999, 6, 1}, setting);
        const std::vector<std::size_t> expected = c.second_first ? std::vector<std::size_t>{1, 0} : std::vector<std::size_t>{0, 1};
        EXPECT_EQ(order, expected) << c.what;
    }
}

}  // namespace squadlist_order_test
}  // namespace qz
