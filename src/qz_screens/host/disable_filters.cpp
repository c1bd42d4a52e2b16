#include "qz_screens/host/disable_filters.hpp"

#include <algorithm>
#include <limits>

#include "qz_files/fatal.hpp"
#include "qz_screens/host/view.hpp"

namespace qz::disable_filters {
namespace {

using Kind = rch::ControlKind;

constexpr std::uint16_t kHelp = 5417;
constexpr std::uint16_t kNavBar = 9930;
constexpr std::size_t kEnd = std::numeric_limits<std::size_t>::max();

enum class When : std::uint8_t { Always, FlagSet, FlagClear };

// The targets of the controls with ids first..last and, for items, the items first..last; only
// while the screen flag is as `when` asks.
struct Pick {
    std::uint16_t first_id;
    std::uint16_t last_id;
    std::size_t first_item;
    std::size_t last_item;
    When when;
};

Pick ids(std::uint16_t first, std::uint16_t last, When when = When::Always) { return {first, last, 0, kEnd, when}; }
Pick id(std::uint16_t control, When when = When::Always) { return ids(control, control, when); }
Pick items(std::uint16_t control, std::size_t first, std::size_t last, When when = When::Always) {
    return {control, control, first, last, when};
}

// Listed: exactly the picked targets are switched off. AllBut: every target of the kind is,
// except the picked ones (controls without an id are never picked).
enum class Scope : std::uint8_t { Listed, AllBut };

// What a few rows decide beyond control ids and item ranges.
enum class Extra : std::uint8_t {
    None,
    KeepOk,          // the OK button stays usable (a picture button showing 1272, or control id 1)
    ItemPairs,       // items whose index / 2 is below the screen's list length are switched off
    FirstItems,      // item 0 of every item control is switched off while the flag is clear
};

struct Row {
    Rule rule;
    std::vector<std::uint16_t> dialogs;
    Scope buttons;
    std::vector<Pick> button_picks;
    Scope items;
    std::vector<Pick> item_picks;
    Extra extra;
};

// The nav bar's items that rows naming it switch off, and those that rows keeping only a few
// items keep.
std::vector<Pick> nav_off(std::vector<Pick> picks = {}) {
    picks.push_back(items(kNavBar, 15, 15));
    picks.push_back(items(kNavBar, 19, kEnd));
    return picks;
}
std::vector<Pick> nav_kept(std::vector<Pick> picks = {}) {
    picks.push_back(items(kNavBar, 0, 14));
    picks.push_back(items(kNavBar, 16, 18));
    return picks;
}

const std::vector<Row>& table() {
    using S = Scope;
    static const std::vector<Row> rows = {
        {Rule::NavBar, {18, 271, 346, 513}, S::Listed, {}, S::Listed, nav_off(), Extra::None},
        {Rule::IllegalDealings, {442}, S::AllBut, {ids(5551, 5557), id(1)}, S::Listed, {}, Extra::None},
        {Rule::Formations, {244}, S::Listed, {}, S::Listed, {id(3387)}, Extra::None},
        {Rule::OfficeHub, {147, 429, 302}, S::AllBut, {id(2571)}, S::AllBut,
         nav_kept({id(2572), items(4035, 1, 5), items(4035, 7, 8), items(4035, 6, 6, When::FlagSet), items(5266, 0, 7),
                   items(5514, 0, 10), items(5515, 0, 9)}),
         Extra::None},
        {Rule::YearPlanner, {348}, S::AllBut, {}, S::AllBut, nav_kept({id(4776)}), Extra::None},
        {Rule::Board, {439}, S::Listed, {id(5388)}, S::Listed,
         nav_off({items(5387, 5, kEnd), items(5387, 2, 2, When::FlagClear)}), Extra::None},
        {Rule::HubScreen, {218}, S::AllBut, {}, S::AllBut, nav_kept({items(5042, 0, 6), items(6371, 0, 7)}), Extra::None},
        {Rule::Office, {483, 504}, S::AllBut, {id(5777), ids(6115, 6130)}, S::AllBut, {}, Extra::None},
        {Rule::Honours, {175}, S::Listed, {}, S::Listed, nav_off({items(5643, 9, kEnd)}), Extra::None},
        {Rule::Licence, {64}, S::AllBut, {id(1638)}, S::AllBut, {}, Extra::None},
        {Rule::Planner, {413}, S::AllBut, {id(5036), id(6215, When::FlagSet)}, S::Listed, nav_off(), Extra::None},
        {Rule::HubOverview, {404}, S::AllBut, {}, S::AllBut, nav_kept({items(4975, 0, 8)}), Extra::None},
        {Rule::Friendlies, {72}, S::AllBut, {id(1), id(1679)}, S::Listed, {}, Extra::ItemPairs},
        {Rule::Donations, {63}, S::AllBut, {id(1), id(2)}, S::AllBut, {id(6022)}, Extra::None},
        {Rule::MenuTexts, {501}, S::AllBut, {id(6309), id(6311)}, S::AllBut,
         {items(6302, 0, 5), items(6303, 0, 1), items(6304, 0, 0), items(6305, 0, 2), items(6306, 0, 1),
          items(6307, 0, 1)},
         Extra::None},
        {Rule::IndividualTraining, {347}, S::AllBut, {ids(4782, 4785), id(6151)}, S::Listed, nav_off(), Extra::None},
        {Rule::TrainingRooms, {406, 407}, S::AllBut, {id(1)}, S::AllBut, {}, Extra::None},
        {Rule::LongTermTraining, {345}, S::AllBut, {id(4417), id(4418), id(4890), id(5344), id(6465)}, S::AllBut,
         nav_kept({id(4403), id(5035), id(5652)}), Extra::None},
        {Rule::TrainingSettings, {391, 285}, S::AllBut, {id(1), id(2)}, S::AllBut, {}, Extra::None},
        {Rule::Comparison, {476}, S::AllBut, {}, S::Listed, {}, Extra::KeepOk},
        {Rule::Calculation, {453, 454}, S::Listed, {id(5732)}, S::Listed, {}, Extra::None},
        {Rule::Contacts, {58}, S::Listed, {id(1528)}, S::Listed, {}, Extra::None},
        {Rule::ContactsFirstItems, {493}, S::Listed, {}, S::Listed, {}, Extra::FirstItems},
        {Rule::ClubComparison, {78}, S::Listed, {id(5664, When::FlagClear)}, S::Listed, nav_off(), Extra::None},
        {Rule::Squad, {216}, S::Listed, {}, S::Listed, {items(5657, 5, kEnd)}, Extra::None},
        {Rule::Doping, {394}, S::Listed, {id(5485)}, S::Listed, {}, Extra::None},
        {Rule::Stadium, {464}, S::Listed, {}, S::Listed, nav_off(), Extra::None},
        {Rule::Calendar, {1000, 1001, 1002, 1003, 1004}, S::AllBut, {}, S::AllBut, {}, Extra::None},
        {Rule::ManagerComparison, {211}, S::AllBut, {}, S::AllBut, {Pick{3061, 3069, 0, 0, When::Always}}, Extra::KeepOk},
        {Rule::FinancesLocked, {349, 417}, S::AllBut, {}, S::AllBut, nav_kept(), Extra::None},
        {Rule::Finances, {349}, S::AllBut, {id(4461), id(4462), id(6152)}, S::AllBut, nav_kept(), Extra::None},
        {Rule::FinanceReview, {417}, S::AllBut,
         {id(1619), id(2222), id(2224), ids(5767, 5779), id(1, When::FlagSet)}, S::AllBut, nav_kept(), Extra::None},
    };
    return rows;
}

const Row& row_of(Rule rule) {
    const auto& rows = table();
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.rule == rule; });
    if (it == rows.end()) fatal("a screen rule without a row");
    return *it;
}

bool holds(When when, const ScreenFacts& facts) {
    switch (when) {
        case When::Always: return true;
        case When::FlagSet: return facts.flag;
        case When::FlagClear: return !facts.flag;
    }
    return false;
}

bool picked(const std::vector<Pick>& picks, const rch::DialogControl& control, std::size_t item,
            const ScreenFacts& facts) {
    if (!control.id) return false;
    const std::uint16_t id = *control.id;
    return std::any_of(picks.begin(), picks.end(), [&](const Pick& p) {
        return id >= p.first_id && id <= p.last_id && item >= p.first_item && item <= p.last_item && holds(p.when, facts);
    });
}

bool is_ok_button(const rch::DialogControl& control) {
    const auto* button = control.kind.get<Kind::Button>();
    return (button && button->picture == 1272) || control.id == std::optional<std::uint16_t>{1};
}

const rch::DialogControl& control_at(const rch::DialogTemplate& dialog_template, std::size_t index) {
    if (index >= dialog_template.controls.size()) fatal("a click target outside the dialog's controls");
    return dialog_template.controls[index];
}

}  // namespace

std::span<const std::uint16_t> dialogs_of(Rule rule) { return row_of(rule).dialogs; }

std::vector<Rule> rules_of(std::uint16_t dialog) {
    std::vector<Rule> out;
    for (const auto& row : table()) {
        if (std::find(row.dialogs.begin(), row.dialogs.end(), dialog) != row.dialogs.end()) out.push_back(row.rule);
    }
    return out;
}

bool switched_off(Rule rule, const rch::DialogTemplate& dialog_template, const ScreenFacts& facts,
                  const TargetKey& key) {
    const Row& row = row_of(rule);
    if (const auto* click = std::get_if<ev::Click>(&key)) {
        const auto& control = control_at(dialog_template, click->control);
        if (control.id == std::optional<std::uint16_t>{kHelp}) return false;
        const bool listed = picked(row.button_picks, control, 0, facts);
        if (row.buttons == Scope::Listed) return listed;
        return !listed && !(row.extra == Extra::KeepOk && is_ok_button(control));
    }
    if (const auto* item = std::get_if<ev::Item>(&key)) {
        if (row.extra == Extra::ItemPairs) return item->item / 2 < facts.list_length;
        if (row.extra == Extra::FirstItems) return item->item == 0 && !facts.flag;
        const auto& control = control_at(dialog_template, item->control);
        const bool listed = picked(row.item_picks, control, item->item, facts);
        return row.items == Scope::Listed ? listed : !listed;
    }
    return false;
}

void apply(View& view, const rch::DialogTemplate& dialog_template, Rule rule, const ScreenFacts& facts) {
    view.disable_targets(dialog_template,
                         [&](const TargetKey& key) { return switched_off(rule, dialog_template, facts, key); });
}

}  // namespace qz::disable_filters
