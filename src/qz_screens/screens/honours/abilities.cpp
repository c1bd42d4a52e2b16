/*
 * Fills the abilities page from the page manager's ability table: open picks the row for his level
 * and writes its values into the controls in row order, and event leaves closing to the shared
 * page helper.
 */
#include "qz_screens/screens/honours/abilities.hpp"

#include <algorithm>
#include <string>

#include "qz_screens/screens/honours/pages.hpp"

namespace qz::screens::honours::abilities {
namespace {

constexpr std::array<std::uint16_t, 1> kAbilitiesDialogs = {378};

}  // namespace

std::span<const std::uint16_t> AbilitiesScreen::dialogs() const { return kAbilitiesDialogs; }

void AbilitiesScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    const Manager* m = pages::page_manager(context.state);
    if (m == nullptr) return;
    const auto table = m->ability_table();
    // The clamp keeps the row index valid: with 10 rows a level of 12 reads row 9, and the page
    // then shows 9 as the level too.
    const int level = std::clamp(m->effective_level(), 0, static_cast<int>(table.size()) - 1);
    view.set_text(d, kLevel, std::to_string(level));
    const Manager::AbilityRow& row = table[static_cast<std::size_t>(level)];
    for (std::size_t k = 0; k < kValues.size(); ++k) view.set_text(d, kValues[k], std::to_string(row[k]));
    view.enable_all_targets(d);
}

Transition AbilitiesScreen::event(ScreenContext& context, View&, const UiEvent& event, bool) {
    return pages::close_on_ok(context.dialog_template, event);
}

}  // namespace qz::screens::honours::abilities
