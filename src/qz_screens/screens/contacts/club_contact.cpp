/*
 * Lets the manager pick a league, choose a club from one of two lists and ask it for a contact,
 * which it may agree to, refuse or be out of reach for. Opening the screen builds the league rows,
 * and choosing one fills both the club numbers and the list widgets in the same order, so a
 * clicked position indexes the numbers directly. Asking runs the checks, then rolls against a
 * chance table and opens an answer dialog. An agreed club is parked until that dialog returns, and
 * then passed to the planner dialog. A second small screen sets the picture for the three answers.
 */
#include "qz_screens/screens/contacts/club_contact.hpp"

#include <algorithm>

#include "qz_core/players/appointments.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_files/le.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/contacts/contact_view.hpp"
#include "qz_screens/screens/contacts/staff.hpp"

namespace qz::screens::contacts {
namespace {

constexpr std::array<std::uint16_t, 1> kClubContactDialogs = {kClubContactDialog};
constexpr std::array<std::uint16_t, 3> kContactAnswerDialogs = {12, 13, 14};
constexpr std::uint16_t kRefusedDialog = 12;
constexpr std::uint16_t kOutOfReachDialog = 13;
constexpr std::uint16_t kAgreedDialog = 14;
constexpr std::uint16_t kPlannerDialog = 412;
constexpr std::uint16_t kNoListsText = 4965;
constexpr std::uint16_t kCounterText = 2454;
constexpr std::uint16_t kPlannedText = 2452;
constexpr std::uint16_t kThisWeekText = 2453;
constexpr std::uint16_t kAnswerPicture = 1256;
// Also fixes the spacing in the block: 24 two-byte entries make the 48 bytes per league that
// contact_list steps by.
constexpr std::size_t kListLength = 24;

// A count that would lie past the end of the block reads as 0, so a short block looks like empty
// lists.
std::int16_t contact_count(const std::vector<std::uint8_t>& b, std::size_t at) {
    return at + 2 <= b.size() ? le::i16(b.data() + at) : std::int16_t{0};
}

// Leagues are numbered in one run across countries: a country's base plus the level, so base 4 and
// level 2 give league 6.
std::size_t league_index(const World& world, int country, int level) {
    return static_cast<std::size_t>(world.countries.league_block_base(country)) + static_cast<std::size_t>(level);
}

// One filled list of the two is enough for a league to be offered. The second list's counts start
// 20 bytes after the first's.
bool league_has_clubs(const std::vector<std::uint8_t>* block, std::size_t league) {
    return block != nullptr && (contact_count(*block, 2 * league) > 0 || contact_count(*block, 20 + 2 * league) > 0);
}

// Names go in with the same order and length as clubs, because ask later uses the widget position
// as an index into that vector. Selection and scroll are reset, as they referred to the previous
// league's rows.
void fill_club_list(const Game& game, const World& world, const DialogTemplate& d, View& view, std::uint16_t id,
                    std::uint16_t country, const std::vector<std::uint16_t>& clubs) {
    auto* list = screen::control_state<widget::List>(d, view, id);
    if (list == nullptr) return;
    list->items.clear();
    for (const std::uint16_t club : clubs) {
        list->items.push_back(game.club_name(static_cast<std::uint8_t>(country), static_cast<std::int16_t>(club), &world));
    }
    list->selected.reset();
    list->first_row = 0;
}

Transition contact_message(std::uint16_t text) { return transition::Open{CycleRequest{kContactMessageDialog, args::Text{text}}}; }

}  // namespace

// Percent chance that a club agrees: the row is the manager's effective level, 0 to 15, and the
// column the club's class, 0 to 9. Level 5 against class 1 gives 50. club_in_reach also reads the
// zeros on either side of a row's band, so changing a zero can change which answer dialog appears.
const std::array<std::array<std::uint8_t, 10>, 16> kContactChanceTable = {{
    {10, 10, 10, 0, 0, 0, 0, 0, 0, 0},    {20, 10, 10, 0, 0, 0, 0, 0, 0, 0},
    {30, 20, 10, 0, 0, 0, 0, 0, 0, 0},    {40, 30, 10, 0, 0, 0, 0, 0, 0, 0},
    {50, 40, 20, 0, 0, 0, 0, 0, 0, 0},    {10, 50, 30, 30, 0, 0, 0, 0, 0, 0},
    {10, 50, 40, 40, 20, 0, 0, 0, 0, 0},  {0, 20, 50, 50, 50, 20, 0, 0, 0, 0},
    {0, 0, 10, 40, 60, 50, 0, 0, 0, 0},   {0, 0, 0, 20, 40, 60, 20, 10, 0, 0},
    {0, 0, 0, 10, 10, 50, 40, 20, 10, 0}, {0, 0, 0, 10, 10, 40, 70, 30, 20, 10},
    {0, 0, 0, 5, 10, 30, 80, 40, 30, 20}, {0, 0, 0, 0, 5, 20, 90, 50, 40, 30},
    {0, 0, 0, 0, 0, 10, 100, 60, 50, 40}, {0, 0, 0, 0, 0, 10, 100, 70, 60, 50},
}};

// The block holds ten counts per list, at 0 and 20, then the entries, at 40 and 520. For league 3,
// the first list has its count at byte 6 and entry 2 at 40 + 144 + 4 = 188; the second has them at
// 26 and 668. A league number of 10 or more would run into the neighbouring table.
std::vector<std::uint16_t> contact_list(const std::vector<std::uint8_t>* block, std::size_t league, bool second) {
    std::vector<std::uint16_t> clubs;
    if (block == nullptr) return clubs;
    const std::int16_t count = contact_count(*block, (second ? 20 : 0) + 2 * league);
    // The stored count is signed and not relied on: -3 gives no entries and 30 gives 24.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max<std::int16_t>(count, 0)), kListLength);
    const std::size_t start = (second ? 520 : 40) + 48 * league;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t at = start + 2 * k;
        // An entry beyond the block's end becomes 0 instead of being skipped, so the result keeps
        // its counted length.
        clubs.push_back(at + 2 <= block->size() ? le::u16(block->data() + at) : std::uint16_t{0});
    }
    return clubs;
}

bool club_in_reach(std::size_t level, std::uint8_t club_class) {
    const auto& row = kContactChanceTable[std::min<std::size_t>(level, 15)];
    const std::size_t j = std::min<std::size_t>(club_class, 9);
    // At level 8 the band covers classes 2 to 5. Class 1 has only zeros before it, so it is in
    // reach with a chance of 0; class 7 has the band before it and is out of reach.
    if (row[j] > 0 || club_class == 0) return true;
    // A club above the manager's band of classes is out of reach; one below it is asked and
    // always refuses.
    return std::all_of(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(j), [](std::uint8_t c) { return c == 0; });
}

std::span<const std::uint16_t> ClubContactScreen::dialogs() const { return kClubContactDialogs; }

void ClubContactScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    // Cleared before the world check, so an early return leaves no rows or pending club from an
    // earlier opening.
    rows_.clear();
    list_a_.clear();
    list_b_.clear();
    selected_.reset();
    pending_.reset();
    if (!context.state.world) return;
    const World& world = *context.state.world;
    const DialogTemplate& d = context.dialog_template;
    const auto* block = world.block(single_block_name(kContactListsAddress));
    const int main = std::max<int>(world.globals.main_country(), 0);
    if (main < kCountryCount) {
        const int levels = std::min<int>(world.countries.league_levels(main), 10);
        for (int l = 0; l < levels; ++l) {
            if (league_has_clubs(block, league_index(world, main, l))) rows_.push_back({static_cast<std::uint16_t>(main), static_cast<std::uint16_t>(l)});
        }
    }
    const auto extra = world.globals.extra_countries();
    const int further = std::clamp<int>(world.globals.extra_country_count(), 0, 4);
    for (int j = 0; j < further; ++j) {
        const int c = extra[static_cast<std::size_t>(j)];
        // Further countries contribute their top level, 0, alone. Country 0 is skipped here,
        // though it is accepted as the main country.
        if (c > 0 && c < kCountryCount && league_has_clubs(block, league_index(world, c, 0))) {
            rows_.push_back({static_cast<std::uint16_t>(c), 0});
        }
    }
    if (auto* combo = screen::control_state<widget::Combo>(d, view, kLeagueCombo)) {
        combo->items.clear();
        // Combo entries follow rows_ one for one, which lets event pass the combo's selection
        // straight to choose_league.
        for (const auto& [country, level] : rows_) combo->items.push_back(world.countries.slot_text(country, level));
        combo->selected = rows_.empty() ? std::nullopt : std::optional<std::size_t>(0);
        combo->no_items = rows_.empty();
        combo->first_row = 0;
    }
    if (!rows_.empty()) {
        choose_league(context, view, 0);
    } else {
        for (const std::uint16_t id : {kClubListA, kClubListB}) {
            if (auto* list = screen::control_state<widget::List>(d, view, id)) {
                // This line of text is no club: list_a_ and list_b_ stay empty, so a click on it
                // ends in Stay.
                list->items = {context.game.text(kNoListsText)};
                list->selected.reset();
            }
        }
    }
    view.enable_all_targets(d);
}

// The world can be dereferenced here because rows_ is filled only after open has found one.
// Without an active club the method returns before changing anything, so the earlier selection and
// lists remain.
void ClubContactScreen::choose_league(ScreenContext& context, View& view, std::size_t row) {
    if (row >= rows_.size()) return;
    const Team* team = screen::active_club_record(context);
    if (team == nullptr) return;
    const World& world = *context.state.world;
    selected_ = row;
    const auto [country, level] = rows_[row];
    const auto* block = world.block(single_block_name(kContactListsAddress));
    const std::size_t league = league_index(world, country, level);
    list_a_ = contact_list(block, league, false);
    list_b_ = contact_list(block, league, true);
    // Club numbers are matched within one country, so the filter applies only to the team's own.
    // It must run before the widgets are filled, or shown rows and stored numbers would drift
    // apart.
    if (country == team->country()) {
        const std::uint8_t left_out[2] = {team->get_at<records::U8>(2130, "club_contact"),
                                          team->get_at<records::U8>(2131, "club_contact")};
        const auto own_or_left_out = [&](std::uint16_t club) {
            // The two left-out numbers are stored as single bytes, so only the low byte of the
            // club is compared.
            const auto low = static_cast<std::uint8_t>(club);
            return club == team->club_number() || low == left_out[0] || low == left_out[1];
        };
        std::erase_if(list_a_, own_or_left_out);
        std::erase_if(list_b_, own_or_left_out);
    }
    const DialogTemplate& d = context.dialog_template;
    fill_club_list(context.game, world, d, view, kClubListA, country, list_a_);
    fill_club_list(context.game, world, d, view, kClubListB, country, list_b_);
}

// The order of checks matters: the message cases come before the reach test, and a random number
// is drawn only for a club that can be asked. Moving the draw earlier would shift later results
// from the same generator.
Transition ClubContactScreen::ask(ScreenContext& context, std::size_t entry, bool second) {
    const auto& clubs = second ? list_b_ : list_a_;
    SharedState& state = context.state;
    const Team* own = screen::active_club_record(context);
    if (entry >= clubs.size() || own == nullptr || !selected_ || *selected_ >= rows_.size()) return transition::Stay{};
    const auto slot = staff_manager_slot(state);
    if (!slot) return transition::Stay{};
    const World& world = *state.world;
    const Manager& m = world.managers[*slot];
    const auto country = static_cast<std::uint8_t>(rows_[*selected_].first);
    const std::uint16_t club = clubs[entry];

    // The first list needs a manager with no contacts so far, the second allows one. A nonzero
    // byte 376 or the low bit of byte 377 lifts that limit.
    const bool counter_free = m.contact_count() <= (second ? 1 : 0) || m.byte_at(376) != 0 || (m.byte_at(377) & 1) != 0;
    if (!counter_free) return contact_message(kCounterText);
    if (appointments::has_planned_meeting(world, static_cast<std::uint16_t>(*slot), country, static_cast<std::int16_t>(club))) {
        return contact_message(kPlannedText);
    }
    if (appointments::has_club_meeting_this_week(world, country, static_cast<std::int16_t>(club))) {
        return contact_message(kThisWeekText);
    }
    const Team* other = lookups::country_team(world, country, club);
    if (other == nullptr) return transition::Stay{};

    const std::uint8_t club_class = other->get_at<records::U8>(284, "club_contact");
    const auto level = static_cast<std::size_t>(std::clamp(m.effective_level(), 0, 15));
    const std::uint8_t chance = kContactChanceTable[level][std::min<std::uint8_t>(club_class, 9)];
    const std::int16_t luck = world.luck.value_for(own->club_number());
    std::int32_t bar = 6;
    if (country != world.globals.main_country()) {
        const auto table = m.ability_table();
        const std::int32_t x = table[std::min<std::size_t>(m.level(), 15)][4];
        // Abroad the luck limit depends on the manager's table, looked up by level() and not by
        // the effective level used for the chance. Integer division drops the remainder: x = 0
        // gives 4, x = 5 gives 6, the same as at home, and x = 50 gives 16.
        bar = (24 * x + 480) / 100;
    }
    const bool askable = !second || other->get_at<records::U16>(142, "club_contact") == 0;
    if (club_in_reach(level, club_class) && askable) {
        const std::uint32_t d = state.game->rng.below(100);
        // Both conditions must hold. With chance 50, draws 0 to 49 pass, yet a luck value equal to
        // bar still ends in a refusal.
        if (d < chance && luck < bar) {
            pending_ = Pending{country, club};
            return transition::Open{CycleRequest{kAgreedDialog, args::Plain{}}};
        }
        return transition::Open{CycleRequest{kRefusedDialog, args::Plain{}}};
    }
    return transition::Open{CycleRequest{kOutOfReachDialog, args::Plain{}}};
}

Transition ClubContactScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (is_ok_click(d, event)) return transition::Close{answer::Done{}};
    const auto* row = std::get_if<ev::Row>(&event);
    if (row == nullptr || row->control >= d.controls.size()) return transition::Stay{};
    const auto id = d.controls[row->control].id;
    if (id == kLeagueCombo) {
        const auto* combo = view.states[row->control].as<widget::Combo>();
        if (combo != nullptr && combo->selected) choose_league(context, view, *combo->selected);
        return transition::Stay{};
    }
    if (id == kClubListA || id == kClubListB) {
        const auto* list = view.states[row->control].as<widget::List>();
        const std::size_t first = list != nullptr ? list->first_row : 0;
        // The event's row counts from the first visible line, so the scroll offset is added: row 2
        // in a list scrolled to 6 is entry 8.
        return ask(context, row->row + first, id == kClubListB);
    }
    return transition::Stay{};
}

Transition ClubContactScreen::returned(ScreenContext&, View&, const CycleAnswer& answer) {
    // Emptied whatever the answer, so an agreement opens the planner at most once. After a refusal
    // or a message it is already empty, and the result is Stay.
    const auto pending = std::exchange(pending_, std::nullopt);
    if (pending && std::holds_alternative<answer::Done>(answer)) {
        return transition::Open{CycleRequest{kPlannerDialog, args::PlannerSecondValue{pending->club, pending->country}}};
    }
    return transition::Stay{};
}

std::span<const std::uint16_t> ContactAnswerScreen::dialogs() const { return kContactAnswerDialogs; }

void ContactAnswerScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    const auto at = screen::control_index(d, kAnswerPicture);
    if (!at || *at >= view.states.size() || view.states[*at].as<widget::Static>() == nullptr) return;
    // The same screen serves the three answer dialogs, so the dialog number picks the picture,
    // with agreement as the remaining case.
    const std::uint16_t picture = view.dialog == kRefusedDialog ? 1932 : view.dialog == kOutOfReachDialog ? 1933 : 1931;
    view.set_picture_at(*at, Picture{source::Graphic{picture}, std::nullopt, false});
}

Transition ContactAnswerScreen::event(ScreenContext&, View&, const UiEvent& event, bool) {
    return screen::close_on_click(event);
}

}  // namespace qz::screens::contacts
