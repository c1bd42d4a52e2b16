/*
 * Checks which buttons and items each Rule switches off in a dialog, and how the result lands in a
 * View. A made-up dialog holds one button per id in kIds, so a position in that vector is also a
 * control index. Each table row names an id, index_of turns it into that index, and the loop asks
 * switched_off about a Click or Item target there. Further tests cover other kinds of target, the
 * mapping between dialog numbers and rules, and the list that apply writes. The order of kIds,
 * dialog and index_of must agree, or rows would test the wrong control.
 */
#include "qz_screens/host/disable_filters.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "qz_screens/host/view.hpp"
#include "support/dialog_builder.hpp"

namespace qz {
namespace {

using Kind = rch::ControlKind;
using disable_filters::Rule;

// Every control id the table names, and one that it does not; controls without an id come last.
const std::vector<std::uint16_t> kIds = {
    1,    2,    3,    5417, 9930, 100,  1234, 1528, 1619, 1638, 1679, 2222, 2223, 2224, 2571, 2572,
    3061, 3065, 3069, 3070, 3387, 3388, 4035, 4403, 4417, 4418, 4419, 4461, 4462, 4463, 4776, 4782,
    4785, 4786, 4890, 4975, 5035, 5036, 5042, 5266, 5344, 5387, 5388, 5485, 5514, 5515, 5551, 5557,
    5558, 5643, 5652, 5657, 5664, 5732, 5767, 5779, 5780, 5777, 6022, 6115, 6130, 6131, 6151, 6152,
    6215, 6302, 6303, 6304, 6305, 6306, 6307, 6308, 6309, 6310, 6311, 6371, 6465,
};

// One button per id, then a button without an id, then an OK picture button without an id.
rch::DialogTemplate dialog() {
    // Controls are numbered in the order they are added. Every one is a button, even those the
    // table addresses with Item targets, so the rows depend on the id and the target, not on the
    // kind of control.
    testkit::DialogBuilder b;
    // The position of an id in kIds becomes its control index: id 1 is control 0 and id 5417 is
    // control 3.
    for (std::uint16_t id : kIds) b.control(Kind::Button{100, 101}, {0, 0, 10, 10}, id);
    // These two must stay last and in this order, because index_of computes their places as
    // kIds.size() and kIds.size() + 1.
    b.control(Kind::Button{100, 101}, {0, 0, 10, 10});
    b.control(Kind::Button{1272, 1273}, {0, 0, 10, 10});
    return b.build();
}

// Negative values cannot clash with a control id, since ids are unsigned 16-bit numbers.
constexpr int kNoId = -1;
constexpr int kOkPicture = -2;

// Turns an id of a row into the control index within dialog(). An id missing from kIds is reported
// as a failure but does not stop the test: the function then returns kIds.size(), the button
// without an id, so the row's own result means nothing until the id is added to kIds.
std::size_t index_of(int id) {
    if (id == kNoId) return kIds.size();
    if (id == kOkPicture) return kIds.size() + 1;
    const auto it = std::find(kIds.begin(), kIds.end(), static_cast<std::uint16_t>(id));
    EXPECT_NE(it, kIds.end()) << id;
    return static_cast<std::size_t>(it - kIds.begin());
}

// One row of the table: flag and list_length become the ScreenFacts, button, id and item become
// the target, and off is the expected answer.
struct Case {
    Rule rule;
    bool flag;
    // Only rows for Friendlies set this to something other than 0.
    std::size_t list_length;
    bool button;   // a Click target, else an Item target
    int id;        // control id, or kNoId / kOkPicture
    // Read for Item targets only; a click row leaves it at 0.
    std::size_t item;
    bool off;
};

// Short forms for the table. Both fix the list length at 0 and leave the flag clear unless the
// last argument sets it, so a row that needs a list length is written out in braces instead.
Case click(Rule rule, int id, bool off, bool flag = false) { return {rule, flag, 0, true, id, 0, off}; }
Case item(Rule rule, int id, std::size_t item, bool off, bool flag = false) { return {rule, flag, 0, false, id, item, off}; }

TEST(DisableFilters, EveryRowOfTheTable) {
    using R = Rule;
    // Rows often stand on both sides of a limit, so that moving it by one fails. For OfficeHub,
    // item 7 of control 5266 stays on and item 8 is off. For Friendlies with list length 2, item 3
    // is off because 3 / 2 = 1 is below 2, item 4 stays on because 4 / 2 = 2 is not, and with
    // length 0 even item 0 stays on. Where the flag matters, the same target appears with both
    // values, as item 6 of control 4035 does.
    const std::vector<Case> cases = {
        // nav bar: items 15 and 19 and above of control 9930
        item(R::NavBar, 9930, 15, true), item(R::NavBar, 9930, 14, false), item(R::NavBar, 9930, 16, false),
        item(R::NavBar, 9930, 18, false), item(R::NavBar, 9930, 19, true), item(R::NavBar, 9930, 40, true),
        item(R::NavBar, 4035, 0, false), click(R::NavBar, 9930, false), click(R::NavBar, kNoId, false),
        // 442
        click(R::IllegalDealings, 5551, false), click(R::IllegalDealings, 5557, false),
        click(R::IllegalDealings, 5558, true), click(R::IllegalDealings, 1, false), click(R::IllegalDealings, 2, true),
        click(R::IllegalDealings, 5417, false), click(R::IllegalDealings, kNoId, true),
        item(R::IllegalDealings, 9930, 15, false),
        // 244
        item(R::Formations, 3387, 7, true), item(R::Formations, 3387, 0, true), item(R::Formations, 3388, 0, false),
        click(R::Formations, 3387, false),
        // 147, 429, 302
        click(R::OfficeHub, 2571, false), click(R::OfficeHub, 2, true), click(R::OfficeHub, 5417, false),
        item(R::OfficeHub, 2572, 40, false), item(R::OfficeHub, 4035, 0, true), item(R::OfficeHub, 4035, 1, false),
        item(R::OfficeHub, 4035, 5, false), item(R::OfficeHub, 4035, 6, true), item(R::OfficeHub, 4035, 6, false, true),
        item(R::OfficeHub, 4035, 7, false), item(R::OfficeHub, 4035, 8, false), item(R::OfficeHub, 4035, 9, true),
        item(R::OfficeHub, 5266, 7, false), item(R::OfficeHub, 5266, 8, true), item(R::OfficeHub, 5514, 10, false),
        item(R::OfficeHub, 5514, 11, true), item(R::OfficeHub, 5515, 9, false), item(R::OfficeHub, 5515, 10, true),
        item(R::OfficeHub, 9930, 14, false), item(R::OfficeHub, 9930, 15, true), item(R::OfficeHub, 9930, 16, false),
        item(R::OfficeHub, 9930, 19, true), item(R::OfficeHub, kNoId, 0, true), item(R::OfficeHub, 1234, 0, true),
        // 348
        click(R::YearPlanner, 1, true), click(R::YearPlanner, 5417, false), item(R::YearPlanner, 4776, 30, false),
        item(R::YearPlanner, 9930, 16, false), item(R::YearPlanner, 9930, 19, true), item(R::YearPlanner, 100, 0, true),
        // 439
        item(R::Board, 9930, 15, true), item(R::Board, 9930, 0, false), item(R::Board, 5387, 5, true),
        item(R::Board, 5387, 9, true), item(R::Board, 5387, 4, false), item(R::Board, 5387, 2, true),
        item(R::Board, 5387, 2, false, true), click(R::Board, 5388, true), click(R::Board, 1, false),
        // 218
        click(R::HubScreen, 1, true), item(R::HubScreen, 5042, 6, false), item(R::HubScreen, 5042, 7, true),
        item(R::HubScreen, 6371, 7, false), item(R::HubScreen, 6371, 8, true), item(R::HubScreen, 9930, 0, false),
        item(R::HubScreen, 9930, 15, true),
        // 483, 504
        click(R::Office, 5777, false), click(R::Office, 6115, false), click(R::Office, 6130, false),
        click(R::Office, 6131, true), click(R::Office, 1, true), item(R::Office, 9930, 0, true),
        // 175
        item(R::Honours, 5643, 9, true), item(R::Honours, 5643, 8, false), item(R::Honours, 9930, 20, true),
        click(R::Honours, 1, false),
        // 64
        click(R::Licence, 1638, false), click(R::Licence, 1, true), item(R::Licence, 100, 0, true),
        // 413
        click(R::Planner, 5036, false), click(R::Planner, 6215, false, true), click(R::Planner, 6215, true),
        click(R::Planner, 1, true), item(R::Planner, 9930, 15, true), item(R::Planner, 100, 0, false),
        // 404
        item(R::HubOverview, 4975, 8, false), item(R::HubOverview, 4975, 9, true), item(R::HubOverview, 9930, 18, false),
        click(R::HubOverview, 1, true),
        // 72: items whose index / 2 is below the list length (2 here)
        {R::Friendlies, false, 2, false, 100, 3, true}, {R::Friendlies, false, 2, false, 100, 4, false},
        {R::Friendlies, false, 2, false, kNoId, 0, true}, {R::Friendlies, false, 0, false, 100, 0, false},
        click(R::Friendlies, 1, false), click(R::Friendlies, 1679, false), click(R::Friendlies, 2, true),
        // 63
        click(R::Donations, 2, false), click(R::Donations, 3, true), item(R::Donations, 6022, 5, false),
        item(R::Donations, 100, 0, true),
        // 501
        item(R::MenuTexts, 6302, 5, false), item(R::MenuTexts, 6302, 6, true), item(R::MenuTexts, 6303, 1, false),
        item(R::MenuTexts, 6303, 2, true), item(R::MenuTexts, 6304, 0, false), item(R::MenuTexts, 6304, 1, true),
        item(R::MenuTexts, 6305, 2, false), item(R::MenuTexts, 6306, 1, false), item(R::MenuTexts, 6307, 1, false),
        item(R::MenuTexts, 6307, 2, true), item(R::MenuTexts, 6308, 0, true), click(R::MenuTexts, 6309, false),
        click(R::MenuTexts, 6311, false), click(R::MenuTexts, 6310, true),
        // 347
        click(R::IndividualTraining, 4782, false), click(R::IndividualTraining, 4785, false),
        click(R::IndividualTraining, 4786, true), click(R::IndividualTraining, 6151, false),
        item(R::IndividualTraining, 9930, 15, true), item(R::IndividualTraining, 100, 0, false),
        // 406, 407
        click(R::TrainingRooms, 1, false), click(R::TrainingRooms, 2, true), item(R::TrainingRooms, 9930, 0, true),
        // 345
        click(R::LongTermTraining, 4417, false), click(R::LongTermTraining, 4418, false),
        click(R::LongTermTraining, 4890, false), click(R::LongTermTraining, 5344, false),
        click(R::LongTermTraining, 6465, false), click(R::LongTermTraining, 4419, true),
        item(R::LongTermTraining, 4403, 3, false), item(R::LongTermTraining, 5035, 0, false),
        item(R::LongTermTraining, 5652, 9, false), item(R::LongTermTraining, 9930, 15, true),
        item(R::LongTermTraining, 9930, 17, false), item(R::LongTermTraining, 100, 0, true),
        // 391, 285
        click(R::TrainingSettings, 1, false), click(R::TrainingSettings, 2, false), click(R::TrainingSettings, 3, true),
        item(R::TrainingSettings, 100, 0, true),
        // 476: the OK button by picture or by id 1
        click(R::Comparison, kOkPicture, false), click(R::Comparison, 1, false), click(R::Comparison, 2, true),
        click(R::Comparison, kNoId, true), click(R::Comparison, 5417, false), item(R::Comparison, 100, 0, false),
        // 453, 454; 58
        click(R::Calculation, 5732, true), click(R::Calculation, 1, false), click(R::Contacts, 1528, true),
        click(R::Contacts, 1, false),
        // 493: item 0 of every item control while the flag is clear
        item(R::ContactsFirstItems, kNoId, 0, true), item(R::ContactsFirstItems, 100, 0, true),
        item(R::ContactsFirstItems, 100, 0, false, true), item(R::ContactsFirstItems, 100, 1, false),
        click(R::ContactsFirstItems, 1, false),
        // 78
        click(R::ClubComparison, 5664, true), click(R::ClubComparison, 5664, false, true),
        item(R::ClubComparison, 9930, 15, true), item(R::ClubComparison, 9930, 1, false),
        // 216; 394; 464
        item(R::Squad, 5657, 5, true), item(R::Squad, 5657, 4, false), click(R::Doping, 5485, true),
        click(R::Doping, 1, false), item(R::Stadium, 9930, 19, true), item(R::Stadium, 9930, 0, false),
        // 1000–1004
        click(R::Calendar, 1, true), click(R::Calendar, 5417, false), item(R::Calendar, 9930, 0, true),
        // 211
        item(R::ManagerComparison, 3061, 0, false), item(R::ManagerComparison, 3069, 0, false),
        item(R::ManagerComparison, 3065, 1, true), item(R::ManagerComparison, 3070, 0, true),
        click(R::ManagerComparison, kOkPicture, false), click(R::ManagerComparison, 2, true),
        // 349, 417
        click(R::FinancesLocked, 4461, true), item(R::FinancesLocked, 9930, 0, false),
        item(R::FinancesLocked, 9930, 15, true), item(R::FinancesLocked, 100, 0, true),
        click(R::Finances, 4461, false), click(R::Finances, 4462, false), click(R::Finances, 6152, false),
        click(R::Finances, 4463, true), item(R::Finances, 9930, 19, true),
        click(R::FinanceReview, 1619, false), click(R::FinanceReview, 2222, false), click(R::FinanceReview, 2223, true),
        click(R::FinanceReview, 2224, false), click(R::FinanceReview, 5767, false), click(R::FinanceReview, 5779, false),
        click(R::FinanceReview, 5780, true), click(R::FinanceReview, 1, false, true), click(R::FinanceReview, 1, true),
        item(R::FinanceReview, 9930, 18, false),
    };
    // One constant dialog serves all rows; only the rule, the facts and the target change from row
    // to row.
    const auto d = dialog();
    for (const auto& c : cases) {
        const std::size_t index = index_of(c.id);
        // Both branches are wrapped in TargetKey because Click and Item are different types and
        // the conditional operator needs a common one.
        const TargetKey key = c.button ? TargetKey{ev::Click{index}} : TargetKey{ev::Item{index, c.item}};
        const disable_filters::ScreenFacts facts{c.flag, c.list_length};
        // An expectation rather than an assertion, so one wrong row does not hide those after it.
        // The message gives the rule as its number in the enum, and -1 or -2 as the id stands for
        // kNoId or kOkPicture.
        EXPECT_EQ(disable_filters::switched_off(c.rule, d, facts, key), c.off)
            << "rule " << static_cast<int>(c.rule) << (c.button ? " button " : " item ") << c.id << "/" << c.item
            << " flag " << c.flag;
    }
}

// All four targets lie on control 0, which has id 1. The table shows that Calendar switches off a
// plain click on that id, so a false answer here can only come from the kind of target.
TEST(DisableFilters, OnlyButtonsAndItemsAreSwitchedOff) {
    const auto d = dialog();
    for (const TargetKey& key : {TargetKey{ev::Row{0, 0}}, TargetKey{ev::CheckToggle{0}}, TargetKey{ev::SpinStep{0, 1}},
                                 TargetKey{ev::ControlClick{0}}}) {
        EXPECT_FALSE(disable_filters::switched_off(Rule::Calendar, d, {}, key));
    }
}

TEST(DisableFilters, DialogsAndTheirRules) {
    // The vectors are compared with their order: FinancesLocked comes first, followed by the rule
    // that belongs to the one dialog. Dialogs 349 and 417 share the first rule and differ in the
    // second.
    EXPECT_EQ(disable_filters::rules_of(349), (std::vector<Rule>{Rule::FinancesLocked, Rule::Finances}));
    EXPECT_EQ(disable_filters::rules_of(417), (std::vector<Rule>{Rule::FinancesLocked, Rule::FinanceReview}));
    EXPECT_EQ(disable_filters::rules_of(1003), (std::vector<Rule>{Rule::Calendar}));
    EXPECT_EQ(disable_filters::rules_of(429), (std::vector<Rule>{Rule::OfficeHub}));
    // A dialog without rules gives an empty list, not an error.
    EXPECT_TRUE(disable_filters::rules_of(9).empty());
    // Every rule serves at least one dialog.
    for (int r = 0; r <= static_cast<int>(Rule::FinanceReview); ++r) {
        // The loop runs over the numeric values from 0 to FinanceReview, so a rule placed after
        // FinanceReview in the enum is not covered until the bound is raised.
        EXPECT_FALSE(disable_filters::dialogs_of(static_cast<Rule>(r)).empty()) << r;
    }
}

// Follows one view through several applications and compares the whole disabled list each time, so
// order and duplicates count as well as membership.
TEST(DisableFilters, AppliedToAViewWithTheTitleBarButtonOnce) {
    // Control indexes: 0 is the button 3945, 1 is 5417, 2 is id 1, 3 is the options control with
    // items 0 and 1, and 4 is a second button with id 3945.
    auto d = testkit::DialogBuilder()
                 .button(3945)
                 .button(5417)
                 .button(1)
                 .options({"A", "B"})
                 .control(Kind::Button{1, 1}, {0, 0, 10, 10}, 3945)
                 .build();
    // The dialog number does not choose the rule here: apply is handed the rule, which is why
    // ContactsFirstItems can later be used on this same view.
    View view = View::make(d, 1001);
    disable_filters::apply(view, d, Rule::Calendar, {});
    // Calendar leaves only control 1, the button 5417, usable. Each 3945 button is listed once,
    // although it stays off even without a rule.
    EXPECT_EQ(view.disabled, (std::vector<TargetKey>{ev::Click{0}, ev::Click{2}, ev::Item{3, 0}, ev::Item{3, 1},
                                                     ev::Click{4}}));
    // Lifting the restriction keeps only the title-bar buttons.
    view.enable_all_targets(d);
    EXPECT_EQ(view.disabled, (std::vector<TargetKey>{ev::Click{0}, ev::Click{4}}));
    // The facts are read at each application.
    disable_filters::apply(view, d, Rule::ContactsFirstItems, {true, 0});
    // With the flag set, ContactsFirstItems switches nothing off, so only the two 3945 buttons
    // remain.
    EXPECT_EQ(view.disabled, (std::vector<TargetKey>{ev::Click{0}, ev::Click{4}}));
    disable_filters::apply(view, d, Rule::ContactsFirstItems, {false, 0});
    // With the flag clear, item 0 of the options control goes off and item 1 stays on. The item
    // stands before the clicks that were already in the list, which shows that apply builds the
    // list anew, the rule's targets first, instead of appending to the old one.
    EXPECT_EQ(view.disabled, (std::vector<TargetKey>{ev::Item{3, 0}, ev::Click{0}, ev::Click{4}}));
}

}  // namespace
}  // namespace qz
