/*
 * Offers the manager two lists of possible partner clubs and joins his club with the one he picks.
 * Opening sorts the main country's clubs into the lists and fills one combo from each; confirming
 * turns the combo row back into a club, works out the term and opens a question. Club and term
 * wait in the pending record until the question returns, and only a confirmed answer changes the
 * world. The combo rows must keep the order of the lists, since a club is found by its row alone.
 */
#include "qz_screens/screens/market/partner.hpp"

#include <algorithm>
#include <array>

#include "qz_core/world/lookups.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/start/start.hpp"

namespace qz::screens::partner {
namespace {

constexpr std::array<std::uint16_t, 1> kDialogs = {kDialog};
constexpr std::uint16_t kQuestion = 384;
constexpr std::uint16_t kQuestionText = 4704;
constexpr std::uint16_t kNoChoiceText = 4945;
constexpr std::int32_t kFigureMargin = 250;

std::size_t entry_offset(std::size_t club) { return 4 * club; }

std::string partner_name(const Game& game, const World& world, int country, std::uint16_t club) {
    if (country < 0 || country > 0xFF) return {};
    return game.club_name(static_cast<std::uint8_t>(country), static_cast<std::int16_t>(club), &world);
}

void set_check(View& view, const DialogTemplate& d, std::uint16_t id, bool checked, bool disabled) {
    if (auto* check = screen::control_state<widget::Check>(d, view, id)) {
        check->checked = checked;
        check->disabled = disabled;
    }
}

// A control that is missing counts as unchecked.
bool checked(const View& view, const DialogTemplate& d, std::uint16_t id) {
    const auto* check = screen::control_state<widget::Check>(d, view, id);
    return check != nullptr && check->checked;
}

void fill_combo(View& view, const DialogTemplate& d, std::uint16_t id, const Game& game, const World& world,
                int country, const std::vector<std::uint16_t>& clubs) {
    auto* combo = screen::control_state<widget::Combo>(d, view, id);
    if (combo == nullptr) return;
    // Row 0 is the "no choice" text, so the club at list index n stands in row n + 1; the question
    // step subtracts that one again.
    combo->items = {game.text(kNoChoiceText)};
    for (const std::uint16_t club : clubs) combo->items.push_back(partner_name(game, world, country, club));
    combo->item_colours.clear();
    combo->selected = 0;
    combo->first_row = 0;
    // With nothing to choose the box does not open.
    combo->locked = clubs.empty();
}

}  // namespace

std::optional<PartnerEntry> partner_entry(const World& world, std::size_t club) {
    const auto* block = world.block(kBlock);
    const std::size_t at = entry_offset(club);
    // The whole entry must fit, so a block that ends in the middle of one gives none.
    if (block == nullptr || at + 4 > block->size()) return std::nullopt;
    const std::uint8_t* e = block->data() + at;
    // The figure is stored low byte first and is signed: the bytes 0x06, 0xFF make 0xFF06, which
    // is -250.
    return PartnerEntry{e[0] != 0, e[1], static_cast<std::int16_t>(e[2] | (e[3] << 8))};
}

PartnerLists partner_lists(const Game& game, const World& world, const Team& team) {
    PartnerLists lists;
    const int m = world.globals.main_country();
    const std::uint16_t k = team.club_number();
    // The classes are compared as numbers. A club at league 0 has cap 0, and as no class is below
    // 0 its lower list stays empty.
    const int cap = std::min<int>(team.league(), team.country() == 16 ? 3 : 2);
    const auto own = partner_entry(world, k);
    // An own figure of 600 gives the threshold 350, so a club of higher class with 349 is listed
    // and one with 350 is not. Without an own entry the threshold is -250.
    const std::int16_t threshold =
        own ? static_cast<std::int16_t>(own->figure - kFigureMargin) : static_cast<std::int16_t>(-kFigureMargin);

    std::vector<std::uint16_t> humans;
    for (const Manager* manager : lookups::active_managers(world)) {
        // Only main country clubs are listed, so managers elsewhere are ignored; their club
        // numbers could otherwise strike out an unrelated club here.
        if (static_cast<int>(manager->club_country()) == m) humans.push_back(manager->club_number());
    }
    const std::uint16_t flags = team.youth_flags();
    // -1 when bit 15 says no club is left out.
    const int left_out = (flags & 0x8000) != 0 ? -1 : static_cast<int>(flags >> 8);

    // A main country outside the table gives no clubs, and both lists stay empty.
    const int clubs = m >= 0 && m < kCountryCount ? world.countries.club_count(m) : 0;
    for (int i = 0; i < clubs; ++i) {
        const auto club = static_cast<std::uint16_t>(i);
        const auto entry = partner_entry(world, club);
        if (!entry || !entry->available || left_out == static_cast<int>(club)) continue;
        if (std::find(humans.begin(), humans.end(), club) != humans.end()) continue;
        // A club whose class equals the cap goes into neither list.
        if (entry->club_class < cap) {
            lists.lower.push_back(club);
        } else if (entry->club_class > cap && entry->figure < threshold) {
            lists.higher.push_back(club);
        }
    }
    const auto by_name = [&](std::vector<std::uint16_t>& list) {
        std::vector<std::pair<std::string, std::uint16_t>> named;
        for (const std::uint16_t club : list) named.emplace_back(partner_name(game, world, m, club), club);
        // Equal names keep the order of their club numbers. Bytes are compared unsigned, so those
        // above 0x7F sort after the ASCII letters even where char is signed.
        std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) {
            return std::lexicographical_compare(a.first.begin(), a.first.end(), b.first.begin(), b.first.end(),
                                                [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
        });
        for (std::size_t n = 0; n < list.size(); ++n) list[n] = named[n].second;
    };
    by_name(lists.higher);
    by_name(lists.lower);
    return lists;
}

std::int32_t partnership_term(const World& world, std::uint16_t club) {
    // A Luck value of 5 gives 3 + 2 = 5 seasons, one of 6 gives 3.
    return 3 + world.luck.value_for(club) % 3;
}

void make_partnership(World& world, const Team& team, std::uint16_t partner, std::int32_t term) {
    const auto m = static_cast<std::uint16_t>(world.globals.main_country());
    const std::uint16_t k = team.club_number();
    // The end is stored as an absolute season count: a term of 4 agreed after 6 seasons ends at
    // 10.
    const auto until = static_cast<std::int16_t>(term + world.globals.seasons_played());
    // Each club's record gets the other one's number; a club without a record is passed over.
    for (const auto& [club, other] : {std::pair{partner, k}, std::pair{k, partner}}) {
        if (Team* t = lookups::country_team_mut(world, m, club)) {
            t->set_pending_youth(static_cast<std::int16_t>(other));
            t->set_pending_youth_limit(until);
        }
    }
    if (auto* block = world.block(kBlock)) {
        for (const std::uint16_t club : {k, partner}) {
            // Byte 0 is the availability mark, so clearing it keeps both clubs out of lists built
            // later. Class and figure stay.
            if (entry_offset(club) + 4 <= block->size()) (*block)[entry_offset(club)] = 0;
        }
    }
}

std::span<const std::uint16_t> PartnerClubScreen::dialogs() const { return kDialogs; }

void PartnerClubScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    pending_ = Pending{};
    lists_ = PartnerLists{};
    const DialogTemplate& d = context.dialog_template;
    const Team* team = screen::active_club_record(context);
    if (team == nullptr || !context.state.world) return;
    const World& world = *context.state.world;
    lists_ = partner_lists(context.game, world, *team);
    const int m = world.globals.main_country();
    fill_combo(view, d, kHigherCombo, context.game, world, m, lists_.higher);
    fill_combo(view, d, kLowerCombo, context.game, world, m, lists_.lower);
    const bool a = !lists_.higher.empty();
    const bool b = !lists_.lower.empty();
    // At most one box starts checked, the higher list taking precedence; the box of an empty list
    // is disabled.
    set_check(view, d, kHigherCheck, a, !a);
    set_check(view, d, kLowerCheck, !a && b, !b);
    view.enable_all_targets(d);
}

Transition PartnerClubScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    const std::size_t at = events::control(event);
    const std::optional<std::uint16_t> id = at < d.controls.size() ? d.controls[at].id : std::nullopt;
    if (std::holds_alternative<ev::CheckToggle>(event) && id) {
        // The box itself was toggled by its control; a box now checked unchecks the other.
        if (checked(view, d, *id) && (*id == kHigherCheck || *id == kLowerCheck)) {
            // Unchecking a box does not check the other, so both can be off; confirming then does
            // nothing.
            if (auto* other = screen::control_state<widget::Check>(d, view, *id == kHigherCheck ? kLowerCheck : kHigherCheck)) {
                other->checked = false;
            }
        }
        return transition::Stay{};
    }
    if (!std::holds_alternative<ev::Click>(event)) return transition::Stay{};
    if (id == kLeaveButton) return transition::Close{answer::Cancel{}};
    if (start::is_ok(d, event)) return ask(context, view);
    return transition::Stay{};
}

Transition PartnerClubScreen::ask(ScreenContext& context, View& view) {
    const DialogTemplate& d = context.dialog_template;
    const widget::Combo* combo = nullptr;
    const std::vector<std::uint16_t>* list = nullptr;
    if (checked(view, d, kHigherCheck)) {
        combo = screen::control_state<widget::Combo>(d, view, kHigherCombo);
        list = &lists_.higher;
    } else if (checked(view, d, kLowerCheck)) {
        combo = screen::control_state<widget::Combo>(d, view, kLowerCombo);
        list = &lists_.lower;
    }
    // The list pointer is set together with the combo, so it is valid once the combo is. Row 0 is
    // no choice, and the last valid row equals the list size.
    if (combo == nullptr || !combo->selected || *combo->selected == 0 || *combo->selected > list->size() ||
        !context.state.world) {
        return transition::Stay{};
    }
    const std::uint16_t club = (*list)[*combo->selected - 1];
    const std::int32_t term = partnership_term(*context.state.world, club);
    // Club and term are kept as the question shows them, so the manager gets exactly what he
    // confirmed.
    pending_ = Pending{true, club, term};
    const auto m = static_cast<std::uint16_t>(context.state.world->globals.main_country());
    return transition::Open{CycleRequest{kQuestion, args::TextWithNumberAndClub{term, kQuestionText, m, club}}};
}

Transition PartnerClubScreen::returned(ScreenContext& context, View&, const CycleAnswer& answer) {
    // The record is emptied for every answer, so a declined club cannot be joined by a later
    // return. The dialog then stays open for another choice.
    const Pending pending = std::exchange(pending_, Pending{});
    if (!pending.set || !std::holds_alternative<answer::Done>(answer)) return transition::Stay{};
    const Team* team = screen::active_club_record(context);
    if (team == nullptr || !context.state.world) return transition::Stay{};
    make_partnership(*context.state.world, *team, pending.club, pending.term);
    return transition::Close{answer::Done{}};
}

}  // namespace qz::screens::partner
