// The screens' rules that switch click targets off: which buttons and which items of a dialog
// stay usable while a screen restricts the user (an office turn that only allows some items, a
// calendar that only shows, a board meeting that offers a few answers). A screen calls
// `disable_filters::apply` in `open` and again whenever the facts its rule reads change.
//
// Only buttons (`Click` targets) and items (`Item` targets) are ever switched off, and never the
// help button (control id 5417). "Nav bar" is the office navigation bar, control id 9930, whose
// items 15 and 19 and above are switched off where a rule names it; rules that switch off every
// item but a few keep its items 0–14 and 16–18.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "qz_files/rch.hpp"
#include "qz_screens/host/events.hpp"

namespace qz {

struct View;

namespace disable_filters {

// One rule per row of the screens' table; some screens have two (349 and 417).
enum class Rule : std::uint8_t {
    NavBar,              // 18 statistics, 271 tactics, 346, 513 training
    IllegalDealings,     // 442
    Formations,          // 244
    OfficeHub,           // 147, 429, 302
    YearPlanner,         // 348
    Board,               // 439
    HubScreen,           // 218
    Office,              // 483, 504
    Honours,             // 175
    Licence,             // 64
    Planner,             // 413
    HubOverview,         // 404
    Friendlies,          // 72
    Donations,           // 63
    MenuTexts,           // 501
    IndividualTraining,  // 347
    TrainingRooms,       // 406 performance, 407 training rooms
    LongTermTraining,    // 345
    TrainingSettings,    // 391 training settings, 285 training camp
    Comparison,          // 476
    Calculation,         // 453, 454
    Contacts,            // 58
    ContactsFirstItems,  // 493
    ClubComparison,      // 78
    Squad,               // 216
    Doping,              // 394
    Stadium,             // 464
    Calendar,            // 1000–1004
    ManagerComparison,   // 211
    FinancesLocked,      // 349, 417
    Finances,            // 349, second rule
    FinanceReview,       // 417, second rule
};

// The facts a screen passes with its rule. `flag` means what that screen makes it mean;
// `list_length` is the length of the screen's own list (the friendlies' arranged matches).
struct ScreenFacts {
    bool flag = false;
    std::size_t list_length = 0;
};

// The dialogs a rule serves.
std::span<const std::uint16_t> dialogs_of(Rule rule);
// The rules of a dialog, in table order; empty for a dialog without one.
std::vector<Rule> rules_of(std::uint16_t dialog);

// True when the rule switches the target off. The target's control index comes from the
// template's own targets; an index outside it is a fault and ends the program.
bool switched_off(Rule rule, const rch::DialogTemplate& dialog_template, const ScreenFacts& facts,
                  const TargetKey& key);

// The view's switched-off targets := those the rule selects, then the title-bar buttons.
void apply(View& view, const rch::DialogTemplate& dialog_template, Rule rule, const ScreenFacts& facts);

}  // namespace disable_filters
}  // namespace qz
