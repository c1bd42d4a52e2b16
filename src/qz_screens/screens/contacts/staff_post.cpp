/*
 * Runs the dialog for a staff post: it lists the persons on offer, shows the present holder and
 * leads on to a negotiation or an extension. open picks kind_, which then decides the layout, the
 * texts, the salary rule and which holder field of the club is read. fill_rows builds list and
 * holder line from the world, first in open and again from returned when a further dialog may have
 * changed the data. The flags negotiating_ and extending_ tell returned which dialog has answered,
 * so they have to be set before the transition that opens it.
 */
#include "qz_screens/screens/contacts/staff_post.hpp"

#include <algorithm>
#include <utility>

#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/contacts/contact_view.hpp"
#include "qz_screens/screens/contacts/negotiation.hpp"
#include "qz_screens/screens/finances/format.hpp"

namespace qz::screens::contacts {
namespace {

constexpr std::array<std::uint16_t, 1> kStaffPostDialogs = {kStaffPostDialog};
constexpr std::uint16_t kRefusalDialog = 36;
constexpr std::uint16_t kExtensionDialog = 38;
constexpr std::uint16_t kNotNegotiableText = 4312;
constexpr std::uint16_t kSecondPostCaption = 2372;
constexpr std::uint16_t kSecondPostHeading = 3865;
constexpr std::uint16_t kSpecialityText = 3858;
constexpr std::uint16_t kHolderText[2] = {2370, 2371};

constexpr std::uint8_t kNoFormat = 255;
constexpr std::uint8_t kCentre = 1;
constexpr std::uint8_t kRight = 2;

std::string speciality_text(const Game& game, std::uint8_t speciality) {
    // Values above 6 share the last text, 3864; the next number, 3865, is already the second
    // post's heading.
    return game.text(static_cast<std::uint16_t>(kSpecialityText + std::min<std::uint8_t>(speciality, 6)));
}

// The second post's list has a column less (no speciality); its heading and tab stops differ.
void second_post_layout(const Game& game, const DialogTemplate& d, View& view) {
    // Five stops and five formats serve the five fields that staff_row_text writes for this kind:
    // name, age, rating, salary and wanted years. A field added there needs an entry in all four
    // lists.
    if (auto* heading = screen::control_state<widget::TabText>(d, view, kStaffHeading)) {
        heading->text = game.text(kSecondPostHeading);
        heading->tab_stops = {0, 120, 170, 260, 360};
        heading->column_formats = {{kNoFormat, 0}, {kRight, 40}, {kCentre, 60}, {kCentre, 100}, {kCentre, 60}};
    }
    if (auto* list = screen::control_state<widget::List>(d, view, kStaffList)) {
        list->tab_stops = {0, 130, 190, 260, 370};
        list->column_formats = {{kNoFormat, 0}, {kRight, 20}, {kRight, 20}, {kCentre, 100}, {kRight, 20}};
    }
}

// Tries three widget types, since the id alone does not tell which one the control is, and skips
// the null results. The holder button needs the flag because event waits for a ControlClick on it.
void make_clickable(const DialogTemplate& d, View& view, std::uint16_t id) {
    if (auto* t = screen::control_state<widget::Text>(d, view, id)) t->clickable = true;
    if (auto* s = screen::control_state<widget::Static>(d, view, id)) s->clickable = true;
    if (auto* a = screen::control_state<widget::Anim>(d, view, id)) a->clickable = true;
}

void set_post_hidden(const DialogTemplate& d, View& view, std::uint16_t id, bool hidden) {
    if (const auto at = screen::control_index(d, id); at && *at < view.states.size()) view.states[*at].hidden = hidden;
}

}  // namespace

std::vector<StaffRow> person_rows(const Game& game, const SharedState& state, int kind) {
    std::vector<StaffRow> rows;
    const auto slot = club_country_slot(game, state);
    if (!slot) return rows;
    const auto manager = staff_manager_slot(state);
    // Refusals are kept per human, one bit each from bit 1 up: manager slot 0 tests mask 2, slot 2
    // tests mask 8. Without a manager slot bit 1 is used.
    const std::uint32_t bit = manager ? static_cast<std::uint32_t>(*manager + 1) : 1u;
    for (const std::uint16_t person : market_persons(state.world->block(market_block_name(kind, *slot)))) {
        if (auto entry = contact_entry(state, kind, person)) rows.push_back(StaffRow{person, std::move(*entry)});
    }
    // Swaps whenever a later row is rated higher. The result falls by rating but is not stable:
    // 5a, 5b, 7 becomes 7, 5b, 5a. A library sort could list equal ratings in another order.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            if (rows[i].entry.rating < rows[j].entry.rating) std::swap(rows[i], rows[j]);
        }
    }
    // Filtering has to follow the sorting, because dropped rows still influence ties: without the
    // 7 in 5a, 5b, 7 the swaps would leave 5a before 5b.
    std::erase_if(rows, [bit](const StaffRow& r) {
        const std::uint32_t refusals = static_cast<std::uint16_t>(r.entry.refusals);
        const bool refused = bit < 32 && (refusals & (1u << bit)) != 0;
        return refused || r.entry.coach_years != 0;
    });
    return rows;
}

std::string staff_row_text(const Game& game, const StaffRow& row, int kind) {
    const ContactEntry& e = row.entry;
    std::string text = e.name + "\t" + std::to_string(e.age) + "\t" + std::to_string(e.rating) + "\t";
    if (kind == 0) text += speciality_text(game, e.speciality) + "\t";
    return text + money_text(game, e.salary) + "\t" + std::to_string(e.wanted_years);
}

std::int64_t extension_threshold(int kind, std::uint8_t rating) {
    if (kind == 1) return std::int64_t{rating} * 5000 + 30000;
    // The factor applies to the whole rating, so the threshold jumps between bands: rating 4 gives
    // 150000, 5 gives 370000, 9 gives 610000 and 10 gives 1070000.
    const std::int64_t factor = rating <= 4 ? 20000 : rating <= 9 ? 60000 : 100000;
    return factor * rating + 70000;
}

std::span<const std::uint16_t> StaffPostScreen::dialogs() const { return kStaffPostDialogs; }

void StaffPostScreen::open(ScreenContext& context, View& view, const DialogArgs& args) {
    const DialogTemplate& d = context.dialog_template;
    const auto* flag = std::get_if<args::ContactFlag>(&args);
    // Arguments of another type select the first post, just as a false flag does.
    kind_ = flag != nullptr && flag->flag ? 1 : 0;
    negotiating_ = false;
    extending_ = false;
    if (kind_ == 1) {
        view.set_text(d, kCaptionId, context.game.text(kSecondPostCaption));
        second_post_layout(context.game, d, view);
    } else {
        view.set_text(d, kCaptionId, d.title);
    }
    fill_rows(context, view);
    make_clickable(d, view, kHolderButton);
    view.enable_all_targets(d);
}

void StaffPostScreen::fill_rows(ScreenContext& context, View& view) {
    const DialogTemplate& d = context.dialog_template;
    const Team* team = screen::active_club_record(context);
    if (team == nullptr) return;
    const auto rows = person_rows(context.game, context.state, kind_);
    if (auto* list = screen::control_state<widget::List>(d, view, kStaffList)) {
        list->items.clear();
        list->row_values.clear();
        // items and row_values must grow together, because event turns a clicked row into a person
        // through the same index.
        for (const StaffRow& row : rows) {
            list->items.push_back(staff_row_text(context.game, row, kind_));
            list->row_values.push_back(row.person);
        }
        list->selected.reset();
        list->first_row = 0;
    }
    // The two holders lie side by side as 16-bit numbers, the second two bytes after the first.
    // Zero is a vacant post; then, or when no entry is found, holder line and button are hidden.
    const std::uint16_t holder = team->get_at<records::U16>(kStaffPostOffset + 2 * kind_, "staff_post");
    const auto entry = holder > 0 ? contact_entry(context.state, kind_, holder) : std::nullopt;
    if (!entry) {
        set_post_hidden(d, view, kHolderLine, true);
        set_post_hidden(d, view, kHolderButton, true);
        return;
    }
    const Game& game = context.game;
    std::vector<finances::PrintfArg> values = {entry->name, money_text(game, entry->salary),
                                               contract_years_text(game, entry->coach_years), entry->rating};
    // The first post's text takes one value more. It goes last, so the first four keep their
    // places for both kinds.
    if (kind_ == 0) values.emplace_back(speciality_text(game, entry->speciality));
    view.set_text(d, kHolderLine, finances::format_printf(game.text(kHolderText[kind_]), values));
    set_post_hidden(d, view, kHolderLine, false);
    set_post_hidden(d, view, kHolderButton, false);
}

Transition StaffPostScreen::offer_extension(ScreenContext& context) {
    SharedState& state = context.state;
    const Team* team = screen::active_club_record(context);
    if (team == nullptr) return transition::Stay{};
    const std::uint16_t holder = team->get_at<records::U16>(kStaffPostOffset + 2 * kind_, "staff_post");
    const auto entry = holder > 0 ? contact_entry(state, kind_, holder) : std::nullopt;
    if (!entry) return transition::Stay{};
    const std::int32_t level = coaching_level(state, *team);
    // One failed condition is enough. For kind 0 and rating 5 a salary of 369999 refuses, while
    // 370000 passes this test.
    const bool refuses = entry->age > 64 || entry->staff_years > 3 ||
                         level < static_cast<std::int8_t>(entry->rating) ||
                         entry->salary < extension_threshold(kind_, entry->rating);
    if (refuses) {
        return transition::Open{CycleRequest{kRefusalDialog, args::ContactRecordShort{0, kRefusalDialog, holder, kind_}}};
    }
    const std::int64_t season = state.game ? state.game->season_year : 0;
    const auto year = static_cast<std::uint32_t>(season + entry->staff_years + 2);
    // The record changes before the dialog opens, so the answer given there has no part in it. The
    // byte stops at 255 instead of wrapping to 0.
    if (const auto b = person_record_mut(*state.world, kind_, holder); b.size() > 14 && b[14] < 255) ++b[14];
    // Set on this path only: a refusal changes nothing, so returned need not refill after that
    // dialog.
    extending_ = true;
    return transition::Open{CycleRequest{kExtensionDialog, args::ContactRecordShort{year, kExtensionDialog, holder, kind_}}};
}

Transition StaffPostScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (is_ok_click(d, event)) return transition::Close{answer::Done{}};
    if (const auto* click = std::get_if<ev::ControlClick>(&event)) {
        if (click->control < d.controls.size() && d.controls[click->control].id == kHolderButton) {
            return offer_extension(context);
        }
        return transition::Stay{};
    }
    const auto* row = std::get_if<ev::Row>(&event);
    if (row == nullptr || row->control >= d.controls.size() || d.controls[row->control].id != kStaffList) {
        return transition::Stay{};
    }
    const auto* list = view.states[row->control].as<widget::List>();
    if (list == nullptr) return transition::Stay{};
    // The event counts rows from the first visible one: with first_row 5, row 2 is entry 7. A
    // click below the last entry fails the next check.
    const std::size_t at = row->row + list->first_row;
    if (at >= list->row_values.size()) return transition::Stay{};
    const auto person = static_cast<std::uint16_t>(list->row_values[at]);
    if (is_negotiable(context.game, context.state, kind_, person)) {
        negotiating_ = true;
        return transition::Open{CycleRequest{kNegotiationDialog, args::ContactPair{person, kind_}}};
    }
    // For the second post a click on such a person has no effect.
    if (kind_ == 0) return transition::Open{CycleRequest{kContactMessageDialog, args::Text{kNotNegotiableText}}};
    return transition::Stay{};
}

Transition StaffPostScreen::returned(ScreenContext& context, View& view, const CycleAnswer& answer) {
    if (extending_) {
        extending_ = false;
        fill_rows(context, view);
        return transition::Stay{};
    }
    if (negotiating_) {
        negotiating_ = false;
        // A completed negotiation closes this dialog as well. Any other answer refills the list,
        // because a new refusal would take the person out of it.
        if (std::holds_alternative<answer::Done>(answer)) return transition::Close{answer::Done{}};
        fill_rows(context, view);
    }
    return transition::Stay{};
}

}  // namespace qz::screens::contacts
