/*
 * Turns a calculation index into a dialog, fills it from the club's Team record and turns the
 * manager's input into the answer the dialog closes with. The caption control is put into the
 * templates first, so that a screen can write to it when it opens. Paging closes the dialog with a
 * next or previous choice, and step_calculation works out the index that choice leads to. The
 * account-row screen runs on tables: the dialog number picks the hidden controls and the rows, and
 * a row names its control, its source and the byte offset of its value.
 */
#include "qz_screens/screens/finances/kalkulation.hpp"

#include <array>
#include <fmt/format.h>
#include <vector>

#include "qz_core/finances/finances.hpp"
#include "qz_files/fatal.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/finances/format.hpp"

namespace qz::screens::kalkulation {
namespace {

// Must agree with the switch in kalkulation_slot: a number listed here without a case there opens
// with its caption but no rows.
constexpr std::array<std::uint16_t, 6> kAccountRowDialogs = {448, 450, 451, 458, 457, 446};
// The thirteen dialogs of the index table, the two alternatives 130 and 453, and the contract
// dialog 246, which is opened from 125 and has no index.
constexpr std::array<std::uint16_t, 16> kPatchedDialogs = {448, 450, 451, 458, 457, 446, 447, 454,
                                                           453, 459, 122, 115, 137, 125, 130, 246};
constexpr std::uint16_t kOkPicture = 1272;
constexpr std::uint16_t kDateText = 1777;
constexpr std::uint16_t kCountTexts = 1080;
constexpr std::uint16_t kCountTemplate = 1587;

// The dialogs whose caption is their title from the start; the others fill it when they open.
bool kalkulation_titled(std::uint16_t dialog) { return dialog == 125 || dialog == 130 || dialog == 137 || dialog == 246; }

// Where a row's value comes from.
enum class RowKind : std::uint8_t {
    PlanI32,       // plan sheet i32, money text
    PlanI64,       // plan sheet i64, money words
    ActualI32,     // actual sheet i32, money text
    ActualI64,     // actual sheet i64, money words
    TeamI64,       // Team i64, money words
    TeamI64Less,   // Team i64 less Team i64 at the second offset, money words
    LastGrounds,   // last season's stadium and grounds costs, money words
    Zero,          // 0, money text
};

// The kind decides which record `offset` counts into, an account sheet or the Team itself.
// `second` matters to TeamI64Less alone; Zero and LastGrounds use neither offset.
struct AccountRow {
    std::uint16_t control;
    RowKind kind;
    int offset = 0;
    int second = 0;
};

struct AccountRowSlot {
    std::vector<std::uint16_t> hidden;
    std::vector<AccountRow> rows;
};

// The rows of one account-row dialog; the empty slot for any other dialog.
const AccountRowSlot& kalkulation_slot(std::uint16_t dialog) {
    using K = RowKind;
    // The tables are static because the function returns references to them; they are built on the
    // first call and stay valid afterwards.
    static const AccountRowSlot none;
    static const AccountRowSlot s446{{5672, 5674}, {{5669, K::PlanI32, 168}, {5670, K::ActualI32, 168},
                                                   {5673, K::PlanI32, 172}, {5675, K::ActualI32, 172}}};
    static const AccountRowSlot s448{{5708, 5709}, {{5706, K::PlanI32, 24}, {5707, K::ActualI32, 24},
                                                   {5156, K::PlanI32, 28}, {5710, K::ActualI32, 28}}};
    static const AccountRowSlot s450{{5713, 5717, 5721},
                                     {{5711, K::PlanI32, 32}, {5714, K::Zero}, {5712, K::ActualI32, 32},
                                      {5715, K::PlanI32, 36}, {5718, K::Zero}, {5716, K::ActualI32, 36},
                                      {5719, K::PlanI32, 40}, {5720, K::ActualI32, 40}}};
    static const AccountRowSlot s451{{5724}, {{5722, K::PlanI32, 44}, {5723, K::ActualI32, 44},
                                             {6177, K::ActualI32, 164}, {6178, K::ActualI32, 236},
                                             {6179, K::ActualI32, 112}}};
    static const AccountRowSlot s457{{5741, 5743, 5747},
                                     {{5739, K::PlanI64, 176}, {5740, K::ActualI64, 176}, {5742, K::PlanI64, 192},
                                      {5744, K::ActualI64, 192}, {5745, K::PlanI32, 200}, {5746, K::ActualI32, 200},
                                      {5748, K::LastGrounds}}};
    // The rows 5755 and 5756 show differences of amounts that have rows of their own: 5755 is 1736
    // less 1744, shown in 5750 and 5753.
    static const AccountRowSlot s458{{5752},
                                     {{5749, K::PlanI32, 48}, {5750, K::TeamI64, 1736}, {5753, K::TeamI64, 1744},
                                      {5755, K::TeamI64Less, 1736, 1744}, {5751, K::TeamI64, 1752},
                                      {5754, K::TeamI64, 1760}, {5756, K::TeamI64Less, 1752, 1760}}};
    switch (dialog) {
        case 446: return s446;
        case 448: return s448;
        case 450: return s450;
        case 451: return s451;
        case 457: return s457;
        case 458: return s458;
        default: return none;
    }
}

std::int64_t kalkulation_team_i64(const Team& team, int offset) {
    return team.get_at<std::int64_t>(offset, "calculation row");
}

// The Team's extra slot counts from 1, with 0 for none. With three extras, slot 3 gives extras[2]
// and slot 4 gives null, as does a state without a world.
const Extra* kalkulation_extra(const SharedState& state, const Team& team) {
    const std::size_t slot = team.extra_slot();
    if (slot == 0 || !state.world || slot > state.world->extras.size()) return nullptr;
    return &state.world->extras[slot - 1];
}

// Whether the human's club takes its merchandise through the partner dialog 130.
bool kalkulation_partner_merchandise(const Team* team) {
    // The byte is read as signed, so 1 to 127 mean a partner, while 0 and values from 128 up,
    // which turn negative, do not.
    return team != nullptr && static_cast<std::int8_t>(team->get_at<std::uint8_t>(2049, "merchandise kind")) >= 1;
}

}  // namespace

void patch_dialogs(rch::DialogMap& dialogs) {
    for (std::uint16_t number : kPatchedDialogs) {
        auto it = dialogs.find(number);
        // A dialog the file lacks is passed over, so the list may name more dialogs than are
        // loaded.
        if (it == dialogs.end()) continue;
        DialogTemplate& d = it->second;
        // The four titled dialogs need their title here because their screens do not call
        // prepare_view, which writes the caption for the others.
        patches::insert_caption(d, kCaptionId, kalkulation_titled(number) ? d.title : std::string{});
        // The alignment has to be set after the insertion: before it, front() would be a different
        // control of the dialog.
        d.controls.front().align = 0;
    }
}

std::uint16_t calculation_dialog(const ScreenContext& context, std::uint64_t index) {
    static constexpr std::array<std::uint16_t, kCalculations> kTable = {137, 448, 450, 125, 115, 451, 458,
                                                                        447, 454, 459, 457, 122, 446};
    // The check comes before any use of the index, since kTable has exactly kCalculations entries;
    // 12 is the last one that passes.
    if (index >= kCalculations) fatal("a calculation index above 12");
    const Team* team = screen::active_club_record(context);
    if (index == 4 && kalkulation_partner_merchandise(team)) return 130;
    // Without a club record the table's own entry 454 stands; 453 needs a club whose bit 7 is
    // clear.
    if (index == 8 && team != nullptr && (team->youth_flags() & 0x80u) == 0) return 453;
    return kTable[index];
}

std::uint64_t step_calculation(const ScreenContext& context, std::uint64_t index, std::uint64_t choice) {
    const bool forward = choice == kNext;
    // Adding 12 modulo 13 is one step back without going below zero in unsigned arithmetic: 5
    // gives 17 % 13 = 4, and 0 gives 12.
    const auto step = [forward](std::uint64_t i) { return forward ? (i + 1) % kCalculations : (i + 12) % kCalculations; };
    std::uint64_t next = step(index);
    // One further step in the same direction is enough, because the neighbours of 4 are never
    // skipped: 3 goes forward to 5, and 5 goes back to 3.
    if (next == 4 && kalkulation_partner_merchandise(screen::active_club_record(context))) next = step(next);
    return next;
}

// The slider rests in the middle so that it can move both ways from there; common_event reads
// position 2 as next and a lower one as previous.
void set_navigation(const DialogTemplate& d, View& view) {
    if (widget::Range* range = screen::range_of(d, view, kNavigationSlider)) {
        range->min = 0;
        range->max = 2;
        range->value = 1;
    }
}

// A transition that is not a close, such as staying or opening another dialog, also gives false.
bool keeps_choices(const Transition& close) {
    const auto* c = std::get_if<transition::Close>(&close);
    return c != nullptr && !std::holds_alternative<answer::Cancel>(c->answer);
}

void prepare_view(const ScreenContext& context, View& view, std::span<const std::uint16_t> hidden) {
    const DialogTemplate& d = context.dialog_template;
    std::string caption = d.title;
    if (const HumanManager* human = screen::current_human(context.state)) {
        std::string club;
        // An unknown club name becomes empty, and so does the name of a manager without a club;
        // the caption then ends in "()". Without a current human the caption is the bare title.
        if (human->has_club != 0) club = screen::base_club_name(context.game, human->country, human->club).value_or("");
        caption = fmt::format("{} {} {} ({})", d.title, human->first_name, human->last_name, club);
    }
    view.set_text(d, kCaptionId, std::move(caption));
    set_navigation(d, view);
    for (std::uint16_t id : hidden) {
        // A hidden id the template lacks is ignored, and the index is checked against the view's
        // states, which are a separate list from the template's controls.
        if (const auto i = screen::control_index(d, id); i && *i < view.states.size()) view.states[*i].hidden = true;
    }
}

std::optional<Transition> common_event(const DialogTemplate& d, const View& view, const UiEvent& event) {
    if (const auto* click = std::get_if<ev::Click>(&event)) {
        // A click names a control by its position, not its id. A position outside the template
        // ends the program here, whereas the slider events below just ignore one.
        if (click->control >= d.controls.size()) fatal("a click outside the dialog's controls");
        const DialogControl& c = d.controls[click->control];
        if (const auto* button = c.kind.get<rch::ControlKind::Button>()) {
            // The picture is tested before the id, so an OK button closes the dialog even when it
            // has no id.
            if (button->picture == kOkPicture) return transition::Close{answer::Done{}};
            if (!c.id) return std::nullopt;
            if (*c.id == 1) return transition::Close{answer::Done{}};
        }
        // This stands outside the button branch, so a control of any kind with id 2 cancels. A
        // control without an id compares unequal and is left to the screen.
        if (c.id == 2) return transition::Close{answer::Cancel{}};
        return std::nullopt;
    }
    if (const auto* step = std::get_if<ev::Step>(&event)) {
        if (step->control < d.controls.size() && d.controls[step->control].id == kNavigationSlider) {
            return transition::Close{answer::Choice{step->direction != 0 ? kNext : kPrevious}};
        }
        return std::nullopt;
    }
    if (const auto* set = std::get_if<ev::SetValue>(&event)) {
        if (set->control < d.controls.size() && d.controls[set->control].id == kNavigationSlider) {
            const widget::Range* range =
                set->control < view.states.size() ? screen::range_of(view.states[set->control]) : nullptr;
            // The event is not asked for the new position; it is read from the view, which must
            // already hold it. Position 2 is next; 0, 1 and a missing range are previous.
            const bool next = range != nullptr && range->value >= 2;
            return transition::Close{answer::Choice{next ? kNext : kPrevious}};
        }
    }
    return std::nullopt;
}

std::string format_date(const Game& game, const Date& date) {
    // Written out by hand: the day and month go in without padding, which std::format's chrono
    // specifiers cannot do.
    std::string text = game.text(kDateText);
    // The placeholders can be filled one after another because the inserted digits contain no "%"
    // that a later replacement could match. A template "%1.%2.%3" gives 3.8.0987 for day 3, month
    // 8, year 987.
    text = screen::replace_all(std::move(text), "%1", std::to_string(date.day));
    text = screen::replace_all(std::move(text), "%2", std::to_string(date.month));
    return screen::replace_all(std::move(text), "%3", fmt::format("{:04}", date.year));
}

std::string count_text(const Game& game, std::int64_t n) {
    // The range test comes before the narrowing cast, so the sum fits: 3 gives text 1083. Zero and
    // negative counts take the template below.
    if (n >= 1 && n <= 10) return game.text(static_cast<std::uint16_t>(kCountTexts + n));
    return finances::format_printf(game.text(kCountTemplate), {n});
}

void blank_button(View& view, const DialogTemplate& d, std::uint16_t id) {
    const auto i = screen::control_index(d, id);
    if (!i) return;
    if (*i >= view.states.size()) fatal("a control outside the dialog's states");
    if (auto* button = view.states[*i].as<widget::Button>()) {
        // The inactive mark is more than looks: AdvertisingScreen::event reads it to tell that the
        // club has no contract to show.
        button->inactive = true;
        button->caption = "---";
    }
}

std::span<const std::uint16_t> AccountRowsScreen::dialogs() const { return kAccountRowDialogs; }

void AccountRowsScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    const AccountRowSlot& slot = kalkulation_slot(view.dialog);
    prepare_view(context, view, slot.hidden);
    const Team* team = screen::active_club_record(context);
    // Without a club record the rows keep the text of the dialog file, and the final enabling of
    // targets is not reached either.
    if (team == nullptr) return;

    const ::qz::finances::AccountSheet plan = ::qz::finances::plan_sheet(team->bytes);
    const ::qz::finances::AccountSheet actual = ::qz::finances::current_sheet(team->bytes);
    // Stays empty when the club has no extra record; the LastGrounds row then shows 0.
    std::optional<::qz::finances::AccountSheet> last;
    if (const Extra* extra = kalkulation_extra(context.state, *team)) last = ::qz::finances::last_season_sheet(extra->bytes);

    // Both sheets are taken from the Team once, before the loop, so the rows of a dialog all show
    // the same state.
    for (const AccountRow& row : slot.rows) {
        std::string text;
        switch (row.kind) {
            case RowKind::PlanI32: text = money_text(context.game, plan.i32_at(row.offset)); break;
            case RowKind::PlanI64: text = finances::money_words(context.game, plan.i64_at(row.offset)); break;
            case RowKind::ActualI32: text = money_text(context.game, actual.i32_at(row.offset)); break;
            case RowKind::ActualI64: text = finances::money_words(context.game, actual.i64_at(row.offset)); break;
            case RowKind::TeamI64:
                text = finances::money_words(context.game, kalkulation_team_i64(*team, row.offset));
                break;
            case RowKind::TeamI64Less:
                text = finances::money_words(context.game, ::qz::finances::minus(kalkulation_team_i64(*team, row.offset),
                                                                                  kalkulation_team_i64(*team, row.second)));
                break;
            case RowKind::LastGrounds:
                text = finances::money_words(context.game, last ? last->grounds_total() : 0);
                break;
            case RowKind::Zero: text = money_text(context.game, 0); break;
        }
        view.set_text(d, row.control, std::move(text));
    }
    view.enable_all_targets(d);
}

Transition AccountRowsScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    if (auto t = common_event(context.dialog_template, view, event)) return *t;
    return transition::Stay{};
}

}  // namespace qz::screens::kalkulation
