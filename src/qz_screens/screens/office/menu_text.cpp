/*
 * Fills the office menu dialog and turns a picked item or clicked button into a request for
 * another dialog. One table ties menu controls to navigation entry numbers, and both the disabling
 * of items in open and the choice in event look entries up through it. Whether an entry is closed
 * is asked of the hub, once when the items are drawn and again when one is picked, so a choice
 * never rests on the flags alone. An entry that passes has its dialog looked up, and the screen
 * closes with a switch to it. Nothing is kept between calls: texts and flags are worked out from
 * the game and the shared state.
 */
#include "qz_screens/screens/office/menu_text.hpp"

#include <array>

#include <fmt/format.h>

#include "qz_core/cycle/season.hpp"
#include "qz_core/finances/stock.hpp"
#include "qz_core/log.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_screens/host/disable_filters.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/office/office.hpp"

namespace qz::screens::menu_text {
namespace {

const std::uint16_t kMenuDialogs[] = {kMenuDialog};

// The menu controls' items and the entries they stand for, in item order.
struct MenuControl {
    std::uint16_t id;
    // Sized for the longest menu. Shorter menus leave zeros in the tail, and zero is itself a
    // valid entry, so a lookup must stop at count.
    std::array<std::uint8_t, 6> entries;
    std::size_t count;
};
// Order inside a row is the order of the items on screen, not of the entry numbers: in 6306 the
// first item is entry 13 and the second is 12. Reordering the dialog's items means reordering the
// row. Entry 17 is in no row because a button of its own reaches it.
constexpr std::array<MenuControl, 7> kMenus = {{
    {6302, {0, 1, 2, 3, 4, 5}, 6},
    {6303, {6, 7}, 2},
    {6304, {10}, 1},
    {6305, {8, 9, 11}, 3},
    {6306, {13, 12}, 2},
    {6307, {14, 16}, 2},
    {6308, {15}, 1},
}};

constexpr std::uint8_t kHubEntry = 17;
constexpr std::uint32_t kBuiltEntries = 0x37fff;  // every entry below 18 but 15

// The sum of the team's four stored area strengths (signed 16-bit values, keeper lowest), a
// tenth of it as the menu shows it.
std::int32_t stored_strength_tenth(const Team& team) {
    const std::uint64_t packed = team.area_strengths();
    std::int32_t sum = 0;
    // Casting to 16 bits signed before adding keeps a negative strength negative. Packed
    // 0x0046003C00320028 gives 40 + 50 + 60 + 70 = 220, which is returned as 22. Four such values
    // cannot overflow the 32-bit sum.
    for (int i = 0; i < 4; ++i) sum += static_cast<std::int16_t>(static_cast<std::uint16_t>(packed >> (16 * i)));
    return sum / 10;
}

// Prefers a strength worked out now from the club overview's lineup and squad, and falls back to
// the values stored with the team when there is no overview or no base data. Both ways end in a
// tenth of the sum of four areas, so the result compares with the opponent's figure. Empty when
// neither source exists.
std::optional<std::int32_t> own_strength(const Game& game, const SharedState& state, const HumanManager& human) {
    if (const ClubOverview* own = screen::own_club_overview(state)) {
        const BaseData* base = game.base().get();
        if (base != nullptr) {
            const ClubOverview& o = *own;
            const TeamStrength s = lineup::team_strength(base->rules.lineup, o.lineup, o.squad, o.squad_values);
            // Summed as the classic game does, in 32 bits that may wrap.
            const auto sum = static_cast<std::uint32_t>(s.keeper) + static_cast<std::uint32_t>(s.defence) +
                             static_cast<std::uint32_t>(s.midfield) + static_cast<std::uint32_t>(s.attack);
            // The cast back to signed comes before the division, so a sum with the top bit set is
            // divided as a negative number, and the division drops the remainder toward zero: 229
            // gives 22.
            return static_cast<std::int32_t>(sum) / 10;
        }
    }
    const World* world = state.world ? &*state.world : nullptr;
    if (const Team* team = screen::base_club_team(game, world, human.country, human.club)) {
        return stored_strength_tenth(*team);
    }
    return std::nullopt;
}

}  // namespace

void patch_dialog(rch::DialogMap& dialogs) {
    auto it = dialogs.find(kMenuDialog);
    if (it == dialogs.end()) return;
    patches::insert_caption(it->second, kCaptionId, {});
}

// Takes positions, not ids: the control's index in the dialog and the item's index in that
// control. A control without an id, or with an id outside the table, gives no entry, so callers
// may pass any index.
std::optional<std::uint8_t> entry_of(std::span<const DialogControl> controls, std::size_t control, std::size_t item) {
    if (control >= controls.size() || !controls[control].id) return std::nullopt;
    for (const MenuControl& menu : kMenus) {
        if (menu.id == *controls[control].id) {
            // Without this test item 1 of 6304, which has one item, would read a padding zero and
            // come out as entry 0.
            if (item < menu.count) return menu.entries[item];
            return std::nullopt;
        }
    }
    return std::nullopt;
}

bool entry_blocked(const Game& game, const SharedState& state, std::uint8_t entry) {
    return hub::entry_closed(game, state, entry);
}

std::vector<bool> disabled_items(const Game& game, const SharedState& state, std::span<const DialogControl> controls,
                                 std::size_t control, std::size_t item_count) {
    // Starting from all false keeps the result as long as the item list even where items have no
    // entry, so position i always speaks of item i.
    std::vector<bool> flags(item_count, false);
    for (std::size_t i = 0; i < item_count; ++i) {
        if (const auto entry = entry_of(controls, control, i)) flags[i] = entry_blocked(game, state, *entry);
    }
    return flags;
}

std::pair<std::string, std::uint8_t> club_entry(const Game& game, const World* world, std::uint64_t country,
                                                std::uint64_t club) {
    const Team* team = screen::base_club_team(game, world, country, club);
    // A missing name and a missing team are replaced separately, so a club can come back with a
    // name and state 0, or with an empty name and a state.
    return {screen::base_club_name(game, country, club).value_or(std::string()),
            team != nullptr ? team->state_274() : std::uint8_t{0}};
}

std::span<const std::uint16_t> MenuTextScreen::dialogs() const { return kMenuDialogs; }

void MenuTextScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    const Game& game = context.game;
    const SharedState& state = context.state;
    const HumanManager* human = screen::current_human(state);
    // Without a manager or a club no text is set and no menu is touched; only the filter at the
    // end still runs.
    if (human != nullptr && human->has_club != 0) {
        const World* world = state.world ? &*state.world : nullptr;
        view.set_text(d, kCaptionLine, hub::caption_text(game, state, d.title));
        if (world != nullptr) {
            // The standing is looked up by the manager's slot in the world, so without a world or
            // a slot the control is left as it was.
            if (const auto slot = lookups::human_slot(*world, state.game->current_human)) {
                view.set_text(d, kStanding, fmt::format("{} %", stock::human_standing(*world, *slot)));
            }
        }

        // The office's own fixture line; with a fixture, both sides' strengths and the menus.
        const office::FixtureLine line = office::fixture_line(game, state);
        view.set_text(d, kMatch, line.text);
        // The opponent is present only when a fixture was found. Without one the line holds just
        // the club's name, and the strengths and the menus' flags are not written.
        if (const auto& other_key = line.opponent) {
            const auto own_strength_value = own_strength(game, state, *human);
            std::optional<std::int32_t> other_strength;
            if (const Team* team = screen::base_club_team(game, world, other_key->first, other_key->second)) {
                other_strength = stored_strength_tenth(*team);
            }
            // Both figures or none: one side without a strength leaves the whole control unset
            // instead of showing half a comparison.
            if (own_strength_value && other_strength) {
                view.set_text(d, kStrengths, fmt::format("{} : {}", *own_strength_value, *other_strength));
            }

            // States and controls are matched by index, so the loop stops at the shorter of the
            // two.
            for (std::size_t i = 0; i < d.controls.size() && i < view.states.size(); ++i) {
                auto* options = view.states[i].as<widget::Options>();
                if (options == nullptr || d.controls[i].kind.id() != ControlKindId::Options) continue;
                // The number of texts in the widget sets the number of flags, which keeps the two
                // lists the same length.
                options->disabled = disabled_items(game, state, d.controls, i, options->texts.size());
            }
        }
    }
    disable_filters::apply(view, d, disable_filters::Rule::MenuTexts, {});
}

// An item and the hub button both end up as an entry number and then share the checks below, while
// the announcement and continue buttons return on their own. A control without an id equals none
// of the button ids and so leads to Stay.
Transition MenuTextScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    std::optional<std::uint8_t> entry;
    if (const auto* item = std::get_if<ev::Item>(&event)) {
        entry = entry_of(d.controls, item->control, item->item);
    } else if (const auto* click = std::get_if<ev::Click>(&event); click != nullptr && click->control < d.controls.size()) {
        const auto id = d.controls[click->control].id;
        if (id == kHubButton) {
            entry = kHubEntry;
        } else if (id == kAnnouncementButton) {
            logger("qz_screens::screens::menu_text")->info("the match announcement: not built yet");
            return transition::Stay{};
        } else if (id == kContinueButton) {
            // The hub's own button constants are passed here, not this dialog's ids, so continue
            // follows the hub's rule for leaving the office.
            return hub::navigate(context, view, hub::kContinueButton, hub::kButtons);
        }
    }
    if (!entry) return transition::Stay{};
    if (entry_blocked(context.game, context.state, *entry)) return transition::Stay{};
    // The bound comes first because shifting a 32-bit one by 32 or more is undefined. Entry 17
    // tests 0x20000, which is set; entry 15 tests 0x8000, which is clear, so it goes to the log
    // line below. So does an entry whose bit is set but which has no dialog.
    if (*entry < 18 && (kBuiltEntries & (1u << *entry)) != 0) {
        if (const auto dialog = hub::button_dialog(*entry)) return transition::Close{answer::Switch{*dialog}};
    }
    logger("qz_screens::screens::menu_text")->info("the menu entry {}: not built yet", *entry);
    return transition::Stay{};
}

Transition MenuTextScreen::returned(ScreenContext&, View&, const CycleAnswer& answer) {
    return screen::close_when_done(answer);
}

}  // namespace qz::screens::menu_text
