// The works planner 463: places per kind and stand, roofs and stand flags, the renovation of the
// stands' condition, the name, or one of the standard stadiums instead; the costs, duration and
// credit line, and the checks before the plan goes back to the overview.
#include <algorithm>
#include <limits>

#include "qz_core/finances/presale.hpp"
#include "qz_core/finances/stadium_works.hpp"
#include "qz_core/log.hpp"
#include "qz_files/text.hpp"
#include "qz_screens/classic/canvas.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/finances/format.hpp"
#include "qz_screens/screens/finances/stadium.hpp"
#include "qz_screens/screens/finances/stadium_site.hpp"

namespace qz::screens::stadium {
namespace {

using screen::control_index;
using screen::control_state;

constexpr std::array<std::uint16_t, 1> kWorksDialogs = {463};
constexpr std::uint16_t kWorksMessage = 380;
constexpr std::uint16_t kWorksStageText = 4144;
constexpr std::uint16_t kNewPlacesText = 4257;
constexpr std::uint16_t kConvertedText = 4260;
constexpr std::uint16_t kShortNameText = 4261;
constexpr std::uint16_t kNoMoneyText = 4253;
constexpr std::uint16_t kLittleMoneyText = 4254;
constexpr std::uint16_t kBelowLeagueText = 4809;
constexpr std::uint16_t kLeagueMinimumText = 4810;
constexpr std::uint16_t kPresoldText = 4811;
constexpr std::uint16_t kBusyStandardText = 4996;
constexpr std::uint16_t kViewMessageText = 5040;
constexpr std::int16_t kStandardWorks = 100;
constexpr std::uint16_t kWorksSeasonEnd = 93;
// Low enough that one more digit cannot overflow in typed_number, nor the factor 100 in room_of:
// both stay at or below about 10^17.
constexpr std::int64_t kTypedCeiling = 1'000'000'000'000'000;
constexpr Rgb kShrunkColour{255, 0, 0};

// Kinds in the order of the controls' columns: B, C, A.
constexpr std::array<std::uint16_t, 3> kEdits = {kEditB, kEditC, kEditA};
// Same column order as kEdits, so one index k picks the edit and the spin of a kind. The control
// ids themselves run C, B, A.
constexpr std::array<std::uint16_t, 3> kSpins = {kSpinB, kSpinC, kSpinA};

std::uint16_t stand_id(std::uint16_t first, int s) { return static_cast<std::uint16_t>(first + s); }
// The roof checks are numbered downwards: stand 0 is 5901 and stand 3 is 5898. Adding the stand
// instead would land on the checks that start at 5902.
std::uint16_t roof_id(int s) { return static_cast<std::uint16_t>(kRoofCheck - s); }

std::int64_t places_of(const Stadium& r, int s, int kind) {
    return kind == 0 ? r.places_b(s) : kind == 1 ? r.places_c(s) : r.places_a(s);
}
void set_places(Stadium& r, int s, int kind, std::uint16_t v) {
    if (kind == 0) r.set_places_b(s, v);
    else if (kind == 1) r.set_places_c(s, v);
    else r.set_places_a(s, v);
}

transition::Open works_message(std::uint16_t text) { return transition::Open{CycleRequest{kWorksMessage, args::Text{text}}}; }

void works_text(View& view, const DialogTemplate& d, std::uint16_t id, std::string text) { view.set_text(d, id, std::move(text)); }

void set_edit(View& view, const DialogTemplate& d, std::uint16_t id, std::string text) {
    if (auto* edit = control_state<widget::Edit>(d, view, id)) edit->text = std::move(text);
}

// A missing control gives the same empty text as an empty field; read_typed therefore tests for
// the control itself.
std::string edit_text(const View& view, const DialogTemplate& d, std::uint16_t id) {
    const auto* edit = control_state<widget::Edit>(d, view, id);
    return edit != nullptr ? edit->text : std::string();
}

void set_option_flags(View& view, const DialogTemplate& d, std::uint16_t id, const std::vector<bool>& disabled) {
    if (auto* options = control_state<widget::Options>(d, view, id)) options->disabled = disabled;
}

std::int32_t league_minimum(std::uint8_t league) { return league == 0 ? 10000 : league == 1 ? 5000 : 3000; }

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so a two-byte umlaut counts
// once and a name such as "Öl" has two characters, not three.
std::size_t character_count(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

}  // namespace

// B is the unit. 65 places of C take 100 room and 3 places of A take 10. The division truncates,
// so going there and back can lose a place: 1 of A gives room 3, and room 3 gives 0 of A.
std::int64_t room_of(int kind, std::int64_t n) { return kind == 0 ? n : kind == 1 ? n * 100 / 65 : n * 10 / 3; }
std::int64_t places_in(int kind, std::int64_t r) { return kind == 0 ? r : kind == 1 ? r * 65 / 100 : r * 3 / 10; }

// "12abc" gives 12, and an empty text or a lone sign gives 0. A negative result is possible;
// read_typed clamps it.
std::int64_t typed_number(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::int64_t n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) n = std::min(kTypedCeiling, n * 10 + (text[i] - '0'));
    return negative ? -n : n;
}

std::span<const std::uint16_t> StadiumWorksScreen::dialogs() const { return kWorksDialogs; }

// Gives null for the club's own plan (index 0) and for a template that is absent or of the wrong
// size; callers then carry on with the working record. Indexes 1 to 3 select templates 0 to 2. The
// result points into standard_, which the next successful call overwrites, so copy the record to
// keep it.
const Stadium* StadiumWorksScreen::standard(const Game& game) const {
    if (type_index_ == 0) return nullptr;
    const BaseData* base = game.base().get();
    if (base == nullptr) return nullptr;
    const auto& templates = base->rules.stadium.templates;
    if (type_index_ - 1 >= templates.size() || templates[type_index_ - 1].size() != Stadium::kSize) return nullptr;
    standard_.emplace();
    std::copy(templates[type_index_ - 1].begin(), templates[type_index_ - 1].end(), standard_->bytes.begin());
    return &*standard_;
}

bool StadiumWorksScreen::locked(std::uint16_t id) const { return std::find(locked_.begin(), locked_.end(), id) != locked_.end(); }

void StadiumWorksScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    // Everything is reset before the handed record is checked, because the early return below must
    // leave no plan from an earlier visit. The other methods take an empty working_ as a sign that
    // there is nothing to plan.
    locked_.clear();
    working_.reset();
    reference_.reset();
    type_index_ = 0;
    opening_room_ = {};
    free_ = {};
    total_ = 0;
    shrunk_ = {};
    in_use_ = 0;
    const DialogTemplate& d = context.dialog_template;
    const auto& handed = context.state.stadium_work;
    if (!handed || handed->first.size() != Stadium::kSize) return;
    Stadium r;
    std::copy(handed->first.begin(), handed->first.end(), r.bytes.begin());
    in_use_ = handed->second;
    set_edit(view, d, kNameEdit, r.name());
    // Taken once at opening: later edits are measured against this capacity to decide whether a
    // stand has shrunk.
    for (int s = 0; s < kStands; ++s) opening_room_[static_cast<std::size_t>(s)] = r.stand_capacity(s);
    const int type = r.kind();
    // Kinds 1 to 4 become option indexes 0 to 3; a kind outside that range goes to the nearest
    // end.
    type_index_ = static_cast<std::size_t>(std::clamp(type - 1, 0, 3));
    if (auto* options = control_state<widget::Options>(d, view, kTypeOptions)) {
        options->selected = static_cast<std::int64_t>(type_index_);
    }
    std::vector<bool> disabled(4, false);
    for (std::size_t i = 0; i < disabled.size(); ++i) {
        // From the club's own type, the standard stadiums are open only to a record with the
        // placement flag. Beyond that, a stadium in use keeps its type: with kind 3 in use, option
        // 2 alone stays enabled.
        if (i != 0 && type_index_ == 0 && !r.placement_flag()) disabled[i] = true;
        else disabled[i] = in_use_ != 0 && type != static_cast<int>(i) + 1;
    }
    set_option_flags(view, d, kTypeOptions, disabled);
    // Selection -1 leaves nothing picked, since these options act as buttons: each pick is a step,
    // not a lasting choice.
    if (auto* options = control_state<widget::Options>(d, view, kStageOptions)) options->selected = -1;
    // Both copies start equal. Edits go to working_, while reference_ stays as it was handed over
    // and is the baseline for costs, for the stage cycle and for the checks in accept. They must
    // be set before refresh, which returns at once without them.
    working_ = r;
    reference_ = r;
    refresh(context, view);
    mark_shrunk(context, view);
    works_text(view, d, kCreditLine, finances::money_words(context.game, club_credit_line(context)));
    if (auto* options = control_state<widget::Options>(d, view, kViewOptions)) options->selected = -1;
    view.enable_all_targets(d);
}

// Works out one stand: the room left for each kind, the costs against the reference, the state
// text and the shrunk flag. Refresh must run it before reset_spins, which reads free_, and the
// callers run it before mark_shrunk, which reads shrunk_.
void StadiumWorksScreen::stand_costs(ScreenContext& context, View& view, int s, ::qz::stadium::StandWorks& out) {
    const DialogTemplate& d = context.dialog_template;
    const Stadium& w = *working_;
    // Limits are per stand and in room, that is in places of kind B, not in places of the kind
    // being edited.
    const std::int64_t limit = type_index_ != 0 ? 65000 : w.placement_flag() ? 50000 : 6000;
    const std::int64_t b = w.places_b(s), c = w.places_c(s), a = w.places_a(s);
    auto& free = free_[static_cast<std::size_t>(s)];
    // Each value is the limit less what the other two kinds take, so it includes the room the kind
    // fills itself. With limit 6000, 1000 B, 650 C and 300 A, each kind takes 1000 and free is
    // 4000 for all three. Without a roof, A gets no room at all.
    free[0] = limit - room_of(1, c) - room_of(2, a);
    free[1] = limit - b - room_of(2, a);
    free[2] = w.roofed(s) ? limit - room_of(1, c) - b : 0;
    out = ::qz::stadium::stand_works(w, *reference_, s);
    works_text(view, d, stand_id(kStandCost, s), money_text(context.game, out.construction));
    works_text(view, d, stand_id(kStandState, s),
               out.change == 0 ? context.game.text(kNewPlacesText) : out.change == 1 ? context.game.text(kConvertedText) : std::string());
    // The comparison is with the capacity at opening, so undoing a reduction clears the flag
    // again.
    shrunk_[static_cast<std::size_t>(s)] = w.stand_capacity(s) < opening_room_[static_cast<std::size_t>(s)];
    // The stage texts have consecutive ids, so the stage is added to the first one. The size test
    // guards against an options control with fewer entries than stands.
    if (auto* options = control_state<widget::Options>(d, view, kStageOptions); options && static_cast<std::size_t>(s) < options->texts.size()) {
        options->texts[static_cast<std::size_t>(s)] = context.game.text(static_cast<std::uint16_t>(kWorksStageText + w.wear_stage(s)));
    }
}

// Rebuilds the page from the working record or the chosen standard stadium: fields, locks, costs,
// total, then spins. The order matters, because the control loop needs the finished lock list and
// the spins need free_ from stand_costs. The name field is left alone, so a name being typed
// survives. Colours are not touched; callers add mark_shrunk where they may change.
void StadiumWorksScreen::refresh(ScreenContext& context, View& view) {
    if (!working_ || !reference_) return;
    const DialogTemplate& d = context.dialog_template;
    const Game& game = context.game;
    const Stadium* standard_shown = standard(game);
    const Stadium& shown = standard_shown != nullptr ? *standard_shown : *working_;
    for (int s = 0; s < kStands; ++s) {
        for (int k = 0; k < 3; ++k) set_edit(view, d, stand_id(kEdits[static_cast<std::size_t>(k)], s), std::to_string(places_of(shown, s, k)));
        // The standard stadiums keep the option flags of stands 2 and 3 the other way round.
        const int option_stand = standard_shown != nullptr && s >= 2 ? 5 - s : s;
        // With a standard stadium shown, stand 2 takes flag 5 - 2 = 3 and stand 3 takes flag 5 - 3
        // = 2.
        if (auto* check = control_state<widget::Check>(d, view, stand_id(kOptionCheck, s))) check->checked = shown.third_flag(option_stand);
        if (auto* check = control_state<widget::Check>(d, view, roof_id(s))) check->checked = shown.roofed(s);
        if (auto* check = control_state<widget::Check>(d, view, stand_id(kSecondCheck, s))) check->checked = shown.form(s);
    }
    locked_.clear();
    const auto lock_stand = [&](int s) {
        for (int k = 0; k < 3; ++k) {
            locked_.push_back(stand_id(kEdits[static_cast<std::size_t>(k)], s));
            locked_.push_back(stand_id(kSpins[static_cast<std::size_t>(k)], s));
        }
        locked_.push_back(stand_id(kOptionCheck, s));
        locked_.push_back(roof_id(s));
        locked_.push_back(stand_id(kSecondCheck, s));
    };
    std::int64_t total = 0;
    std::vector<bool> stage_disabled(kStands, false);
    ::qz::stadium::StandWorks works;
    if (standard_shown == nullptr) {
        std::int64_t places = 0, roofs = 0, condition = 0;
        std::int32_t longest = 0;
        for (int s = 0; s < kStands; ++s) {
            // A stand whose works are still running cannot be planned again, so all its inputs are
            // locked.
            if (working_->works(s) != 0) lock_stand(s);
            else if (working_->roofed(s)) {
                // Places of kind A need a roof. The roof cannot be taken off while the stand has
                // any, and without a roof their inputs are locked; the user must bring A to 0
                // first.
                if (working_->places_a(s) != 0) locked_.push_back(roof_id(s));
            } else {
                locked_.push_back(stand_id(kEditA, s));
                locked_.push_back(stand_id(kSpinA, s));
            }
            stand_costs(context, view, s, works);
            places += works.construction;
            roofs += works.roof;
            condition += works.fittings;
            // The stands count as being worked on side by side: the plan lasts as long as its
            // longest stand, so durations 4 and 9 give 9, not 13.
            longest = std::max<std::int32_t>(longest, works.duration);
        }
        works_text(view, d, kDuration, duration_text(game, longest));
        works_text(view, d, kConditionCosts, finances::money_words(game, condition));
        works_text(view, d, kRoofCosts, finances::money_words(game, roofs));
        total = places + condition + roofs;
    } else {
        for (int s = 0; s < kStands; ++s) lock_stand(s);
        works_text(view, d, kDuration, duration_text(game, kStandardWorks));
        // A standard stadium of the kind the record already has is charged stand by stand against
        // the reference, by construction cost alone. Another kind has one fixed price for the
        // whole stadium.
        if (standard_shown->kind() == reference_->kind()) {
            for (int s = 0; s < kStands; ++s) {
                stand_costs(context, view, s, works);
                total += works.construction;
                stage_disabled[static_cast<std::size_t>(s)] = working_->works(s) != 0;
            }
            works_text(view, d, kConditionCosts, finances::money_words(game, total));
            works_text(view, d, kRoofCosts, std::string());
        } else {
            total = ::qz::stadium::new_stadium_price(standard_shown->kind());
            // The ids run without a gap from the four stand costs through the roof costs to the
            // condition costs, so one loop blanks all six. The total comes right after them and is
            // written below.
            for (std::uint16_t id = kStandCost; id <= kConditionCosts; ++id) works_text(view, d, id, std::string());
            for (int s = 0; s < kStands; ++s) works_text(view, d, stand_id(kStandState, s), game.text(kNewPlacesText));
            // No stage can be picked here, because the price covers a whole new stadium.
            std::fill(stage_disabled.begin(), stage_disabled.end(), true);
        }
    }
    set_option_flags(view, d, kStageOptions, stage_disabled);
    works_text(view, d, kTotalCost, finances::money_words(game, total));
    for (std::size_t i = 0; i < d.controls.size() && i < view.states.size(); ++i) {
        const auto id = d.controls[i].id;
        if (!id) continue;
        // Controls and view states share one index. The name stays out of the locking. Spins get
        // no flag here; event turns a step on a locked spin away instead.
        if (auto* edit = view.states[i].as<widget::Edit>(); edit && *id != kNameEdit) edit->read_only = locked(*id);
        if (auto* check = view.states[i].as<widget::Check>()) check->disabled = locked(*id);
    }
    // Kept for accept, which compares it with the credit line, so it must match the total just
    // shown.
    total_ = total;
    reset_spins(context, view);
}

// The spins count in tens of places. With free room 4000 there are 400 tens, which gives tops of
// 400 for B, 260 for C and 120 for A. Multiplying before dividing keeps the integer result from
// collapsing to 0.
void StadiumWorksScreen::reset_spins(ScreenContext& context, View& view) const {
    if (!working_) return;
    const DialogTemplate& d = context.dialog_template;
    for (int s = 0; s < kStands; ++s) {
        const auto& free = free_[static_cast<std::size_t>(s)];
        for (int k = 0; k < 3; ++k) {
            widget::Range* spin = screen::range_of(d, view, stand_id(kSpins[static_cast<std::size_t>(k)], s));
            if (spin == nullptr) continue;
            const std::int64_t tens = free[static_cast<std::size_t>(k)] / 10;
            const std::int64_t top = k == 0 ? tens : k == 1 ? tens * 65 / 100 : tens * 3 / 10;
            spin->min = 0;
            spin->max = classic::sat32(top);
            // The last digit is dropped here; event takes it from the record again when the spin
            // moves.
            spin->value = static_cast<std::int32_t>(places_of(*working_, s, k) / 10);
        }
    }
}

// Colours all three fields of a stand, since the loss concerns the stand's capacity and not one
// kind. Clearing the colour matters as much as setting it, because the edits keep their state
// between calls.
void StadiumWorksScreen::mark_shrunk(ScreenContext& context, View& view) const {
    const DialogTemplate& d = context.dialog_template;
    for (int s = 0; s < kStands; ++s) {
        for (const std::uint16_t first : kEdits) {
            if (auto* edit = control_state<widget::Edit>(d, view, stand_id(first, s))) {
                edit->colour = shrunk_[static_cast<std::size_t>(s)] ? std::optional<Rgb>{kShrunkColour} : std::nullopt;
            }
        }
    }
}

// Takes over what stands in the number fields. It runs on each tick and at the start of each
// event, so costs follow the typing and a click on OK already sees the last number.
void StadiumWorksScreen::read_typed(ScreenContext& context, View& view) {
    // With a standard stadium chosen the fields show its numbers; reading them would overwrite the
    // club's own plan.
    if (type_index_ != 0 || !working_) return;
    const DialogTemplate& d = context.dialog_template;
    bool changed = false;
    for (int s = 0; s < kStands; ++s) {
        for (int k = 0; k < 3; ++k) {
            const std::int64_t count = places_of(*working_, s, k);
            const std::string typed = edit_text(view, d, stand_id(kEdits[static_cast<std::size_t>(k)], s));
            // An absent control must be skipped, as its empty text would read as 0 places.
            // Comparing texts first makes the usual case, nothing typed, cheap.
            if (!control_index(d, stand_id(kEdits[static_cast<std::size_t>(k)], s)) || typed == std::to_string(count)) continue;
            std::int64_t n = typed_number(typed);
            const std::int64_t free = free_[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)];
            // Too large a number is cut to what fits: 5000 of C need room 7692, so with 4000 free
            // the field becomes 2600.
            if (room_of(k, n) > free) n = places_in(k, free);
            // Brings negative input to 0 and keeps the value within the record's 16 bits.
            n = std::clamp<std::int64_t>(n, 0, std::numeric_limits<std::uint16_t>::max());
            set_places(*working_, s, k, static_cast<std::uint16_t>(n));
            changed = changed || n != count;
        }
    }
    // Refreshing rewrites the fields, so it waits for a real change. A field that reads "0100" for
    // 100 places is left as typed.
    if (changed) {
        refresh(context, view);
        mark_shrunk(context, view);
    }
}

// Checks run in the order name, money, then stadium rules, and the first that fails opens its
// message and leaves the planner open. The shared state is written at the very end, so a refused
// plan changes nothing outside.
Transition StadiumWorksScreen::accept(ScreenContext& context, View& view) {
    const DialogTemplate& d = context.dialog_template;
    const std::string name = edit_text(view, d, kNameEdit);
    if (character_count(name) < 2) return works_message(kShortNameText);
    const std::int64_t credit = club_credit_line(context);
    // Below a tenth of the price the answer is kNoMoneyText, otherwise kLittleMoneyText: for
    // 1,000,000 a credit of 50,000 gives the first and 500,000 the second. A plan that costs
    // nothing passes even with a negative credit line.
    if (total_ != 0 && credit < total_) return works_message(credit < total_ / 10 ? kNoMoneyText : kLittleMoneyText);
    if (!working_ || !reference_) return transition::Close{answer::Cancel{}};
    Stadium j = *working_;
    const Stadium& p = *reference_;
    if (in_use_ == 0) {
        // Only a record that is not in use is replaced by the template, and it skips the league
        // and presale checks, which concern the stadium being played in.
        if (const Stadium* chosen = standard(context.game)) j = *chosen;
    } else if (const Team* team = screen::active_club_record(context); team != nullptr && context.state.world) {
        std::int64_t untouched = 0, free_of_works = 0;
        for (int s = 0; s < kStands; ++s) {
            const std::int64_t places = std::int64_t{j.places_b(s)} + j.places_c(s) + j.places_a(s);
            // A stand is untouched when no works run on it and its places and roof equal the
            // reference. Option flags and condition do not count, so renovating alone leaves it
            // untouched.
            const bool same = j.works(s) == 0 && j.places_b(s) == p.places_b(s) && j.places_c(s) == p.places_c(s) &&
                              j.places_a(s) == p.places_a(s) && j.roofed(s) == p.roofed(s);
            if (same) untouched += places;
            // Counts the places that were usable before this plan, from the reference and not from
            // the edited copy.
            if (p.works(s) == 0) free_of_works += std::int64_t{p.places_b(s)} + p.places_c(s) + p.places_a(s);
        }
        const std::int32_t minimum = league_minimum(team->league());
        const World& world = *context.state.world;
        // This branch takes clubs that were under the minimum already and plans that leave enough
        // places untouched. With minimum 10000 and four stands of 4000, changing one leaves 12000
        // and comes here. Changing two leaves 8000 and goes to the last check, which refuses the
        // plan unless it raises the total above 16000.
        if (free_of_works < minimum || untouched >= minimum) {
            if (context.state.game && world.globals.half_week() < kWorksSeasonEnd && untouched < team->stat_1776()) {
                return works_message(kBelowLeagueText);
            }
            const auto sold = static_cast<std::int32_t>(std::min<std::int64_t>(untouched, INT32_MAX));
            if (::qz::presale::has_entry(world, team->country(), team->club_number(), world.globals.season_day(), sold)) {
                return works_message(kPresoldText);
            }
        } else if (total_places(j) <= total_places(p)) {
            return transition::Open{CycleRequest{kWorksMessage, args::TextWithNumber{minimum, kLeagueMinimumText}}};
        }
    }
    // Set after the template may have replaced the record, so the typed name wins over the
    // template's own.
    j.set_name(name);
    context.state.stadium_work = std::pair{std::vector<std::uint8_t>(j.bytes.begin(), j.bytes.end()), in_use_};
    return transition::Close{answer::Done{}};
}

Transition StadiumWorksScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    // Must come before anything else: the branches below work on the record and would miss a
    // number still standing in a field.
    read_typed(context, view);
    const std::size_t control = events::control(event);
    if (control >= d.controls.size()) {
        // An event for a control the dialog does not have (a damaged dialog file, a script):
        // nothing to act on, so the planner stays as it is.
        static OnceWarning warn_no_control("qz_screens::works_planner");
        warn_no_control("works planner: an event for control {}, the dialog has {}", control, d.controls.size());
        return transition::Stay{};
    }
    // A control without an id gets 0, which matches none of the ids tested here. OK and Cancel
    // still work, as they are compared by control index.
    const std::uint16_t id = d.controls[control].id.value_or(0);
    if (const auto* item = std::get_if<ev::Item>(&event)) {
        if (id == kTypeOptions) {
            // The working record is kept while a standard stadium is shown, so going back to item
            // 0 restores the plan. Refresh must follow at once to put its numbers back into the
            // fields before the next tick reads them.
            type_index_ = std::min<std::size_t>(item->item, 3);
            refresh(context, view);
            mark_shrunk(context, view);
        } else if (id == kStageOptions && item->item < static_cast<std::size_t>(kStands) && working_ && reference_) {
            const int s = static_cast<int>(item->item);
            const int stage = working_->wear_stage(s);
            // Each pick improves the condition by one stage; from 0 it returns to the stage in the
            // reference. Starting at 3 the cycle is 3, 2, 1, 0, 3, which also lets the user take a
            // renovation back.
            const int next = stage > 0 ? stage - 1 : reference_->wear_stage(s);
            // The record holds wear as a number, five to a stage: stage 2 is written as 10.
            working_->set_wear(s, static_cast<std::uint8_t>(next * 5));
            refresh(context, view);
            if (auto* options = control_state<widget::Options>(d, view, kStageOptions)) options->selected = -1;
        } else if (id == kViewOptions) {
            if (type_index_ != 0 && working_ && working_->works_running()) return works_message(kBusyStandardText);
            if (item->item == 1) return works_message(kViewMessageText);
            if (working_) {
                // The picture screen reads its record from the shared state, so a copy of the
                // current plan goes there before the dialog opens.
                context.state.stadium_record = std::vector<std::uint8_t>(working_->bytes.begin(), working_->bytes.end());
                return transition::Open{CycleRequest{static_cast<std::uint16_t>(working_->placement_flag() ? 249 : 510), args::Plain{}}};
            }
            // No dialog opens on this path, so returned will not clear the selection.
            if (auto* options = control_state<widget::Options>(d, view, kViewOptions)) options->selected = -1;
        }
        return transition::Stay{};
    }
    const bool spin_event = std::holds_alternative<ev::SpinStep>(event) || std::holds_alternative<ev::Step>(event) ||
                            std::holds_alternative<ev::SetValue>(event);
    if (spin_event && id >= kSpinC && id < kSpinC + 12) {
        // The step may already have moved the widget, so a refused one is undone by setting the
        // spins from the record again.
        if (locked(id) || !working_) {
            reset_spins(context, view);
            return transition::Stay{};
        }
        // Id 5875 has offset 5, which is stand 1 and kind B.
        const int offset = id - kSpinC;  // C 0..3, B 4..7, A 8..11
        const int s = offset % 4;
        const int kind = offset < 4 ? 1 : offset < 8 ? 0 : 2;
        const widget::Range* spin = screen::range_of(d, view, id);
        if (spin == nullptr) return transition::Stay{};
        // The spin carries tens and the record the last digit: stepping from 123 to 124 turns 1234
        // places into 1244, not 1240.
        const std::int64_t count = std::int64_t{spin->value} * 10 + places_of(*working_, s, kind) % 10;
        set_places(*working_, s, kind, static_cast<std::uint16_t>(std::clamp<std::int64_t>(count, 0, 65535)));
        // Refresh also writes the new count into the edit. Without that, read_typed would find the
        // old number there on the next tick and undo the step.
        refresh(context, view);
        mark_shrunk(context, view);
        return transition::Stay{};
    }
    if (std::holds_alternative<ev::CheckToggle>(event) && working_) {
        // The check already shows its new state, so it is copied into the record and not inverted.
        // Refresh then adapts the locks, for example opening the inputs for A once a roof is set.
        const auto* check = control_state<widget::Check>(d, view, id);
        if (check == nullptr) return transition::Stay{};
        for (int s = 0; s < kStands; ++s) {
            if (id == stand_id(kOptionCheck, s)) working_->set_third_flag(s, check->checked);
            else if (id == roof_id(s)) working_->set_roofed(s, check->checked);
            else if (id == stand_id(kSecondCheck, s)) working_->set_form(s, check->checked);
            else continue;
            refresh(context, view);
            mark_shrunk(context, view);
            break;
        }
        return transition::Stay{};
    }
    if (std::holds_alternative<ev::Click>(event)) {
        if (view::cancel_button(d) == control) return transition::Close{answer::Cancel{}};
        if (view::ok_button(d) == control) return accept(context, view);
    }
    return transition::Stay{};
}

// The answer is not needed, as messages and pictures change nothing in the plan. Clearing the
// selection lets the same view be picked again.
Transition StadiumWorksScreen::returned(ScreenContext& context, View& view, const CycleAnswer&) {
    mark_shrunk(context, view);
    if (auto* options = control_state<widget::Options>(context.dialog_template, view, kViewOptions)) options->selected = -1;
    return transition::Stay{};
}

Transition StadiumWorksScreen::tick(ScreenContext& context, View& view, float) {
    read_typed(context, view);
    return transition::Stay{};
}

}  // namespace qz::screens::stadium
