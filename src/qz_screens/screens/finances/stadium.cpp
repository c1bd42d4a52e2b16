/*
 * Runs the stadium overview dialog 464 and the two picture dialogs 249 and 510. At open the
 * overview loads the club's stadium records from the world into records_ and edits a separate
 * copy, shown_, of the one at shown_index_; store_shown() must put that copy back before another
 * record is shown or the list is saved. Leaving through the navigation bar moves the stadium in
 * use to index 0 and writes the list to the world. Stadium data passes to and from child dialogs
 * as raw bytes in the shared state, and pending_ tells returned() which child has answered.
 */
#include "qz_screens/screens/finances/stadium.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "qz_core/finances/bank.hpp"
#include "qz_core/finances/grounds.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_files/fatal.hpp"
#include "qz_screens/host/disable_filters.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/finances/format.hpp"
#include "qz_screens/screens/finances/stadium_site.hpp"
#include "qz_screens/screens/office/hub.hpp"

namespace qz::screens::stadium {
namespace {

using screen::control_index;
using screen::control_state;

constexpr std::array<std::uint16_t, 1> kOverviewDialogs = {464};
constexpr std::array<std::uint16_t, 2> kPictureDialogs = {249, 510};
constexpr std::uint16_t kMessage = 380;
constexpr std::uint16_t kQuestion = 384;
constexpr std::uint16_t kWorksPlanner = 463;
constexpr std::uint16_t kGroundsEditor = 466;
constexpr std::uint16_t kPlacedPicture = 249;
constexpr std::uint16_t kLoosePicture = 510;
constexpr std::uint16_t kFirstLevelText = 1129;
constexpr std::uint16_t kStageText = 4144;
constexpr std::uint16_t kNegativePriceText = 4151;
constexpr std::uint16_t kNoCreditText = 4255;
constexpr std::uint16_t kBuyQuestionText = 4256;
constexpr std::uint16_t kTooSmallText = 4809;
constexpr std::uint16_t kStandardBusyText = 4996;
constexpr std::uint16_t kPageMessageText = 5040;
// From this half-week on, a stadium can be put in use whatever its capacity; see the in-use combo
// in event().
constexpr std::uint16_t kSeasonEndHalfWeek = 93;
// Exclusive limit: works costing exactly this much get no offer.
constexpr std::int32_t kAccelerationLimit = 250'000'000;
// Also exclusive: works of length 10 get no offer, those of 11 can.
constexpr std::int16_t kShortWorks = 10;
constexpr Rgb kWorksColour{255, 0, 0};
constexpr Rgb kPlainColour{0, 0, 0};

transition::Open stadium_message(std::uint16_t text) { return transition::Open{CycleRequest{kMessage, args::Text{text}}}; }

// A dialog without a check box under this id is left alone, as in the other setters here.
void set_check(View& view, const DialogTemplate& d, std::uint16_t id, bool checked, bool read_only) {
    if (auto* check = control_state<widget::Check>(d, view, id)) {
        check->checked = checked;
        check->disabled = read_only;
    }
}

// The page options act as commands, not settings, so the mark is taken off again once a command is
// done or its child dialog has returned.
void clear_page_options(View& view, const DialogTemplate& d) {
    if (auto* options = control_state<widget::Options>(d, view, kPageOptions)) options->selected = -1;
}

// The selected value is a position in items, or empty for no selection. The scroll position goes
// back to the top because the old one belonged to the previous items.
void set_combo(View& view, const DialogTemplate& d, std::uint16_t id, std::vector<std::string> items,
               std::optional<std::size_t> selected) {
    if (auto* combo = control_state<widget::Combo>(d, view, id)) {
        combo->items = std::move(items);
        combo->selected = selected;
        combo->first_row = 0;
    }
}

// Colours run parallel to rows, one entry for each. The old selection is dropped because its index
// referred to the replaced rows.
void set_rows(View& view, const DialogTemplate& d, std::uint16_t id, std::vector<std::string> rows,
              const std::vector<std::optional<Rgb>>& colours) {
    if (auto* list = control_state<widget::List>(d, view, id)) {
        list->items = std::move(rows);
        list->row_colours = colours;
        list->selected.reset();
        list->first_row = 0;
    }
}

}  // namespace

// Dialogs absent from the map are skipped. Inserting controls shifts the positions of those
// already there, so screen code has to look controls up by id and not by a remembered index.
void patch_dialogs(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar) {
    if (auto it = dialogs.find(kWorksPlanner); it != dialogs.end()) {
        patches::insert_caption(it->second, kCaptionId, it->second.title);
    }
    for (std::uint16_t n : kPictureDialogs) {
        auto it = dialogs.find(n);
        if (it == dialogs.end()) continue;
        rch::DialogTemplate& d = it->second;
        const rch::Rect frame = d.frame.value_or(rch::Rect{0, 0, 640, 480});
        rch::DialogControl picture;
        picture.kind.payload = rch::ControlKind::Static{};
        // The picture fills the frame from 24 pixels right of its left edge and 71 below its top;
        // with the fallback frame that is 24, 71 to 640, 480. It therefore reaches the bottom
        // right corner, which is why the picture screen masks the OK button.
        picture.rect = rch::Rect{frame.left + 24, frame.top + 71, frame.right, frame.bottom};
        picture.id = kPictureId;
        d.controls.insert(d.controls.begin(), std::move(picture));
        patches::insert_caption(d, kCaptionId, d.title);
    }
    if (auto it = dialogs.find(464); it != dialogs.end()) {
        // Without an OK button the navigation bar is the way out of this dialog, and its handler
        // does the saving.
        patches::remove_ok_button(it->second.controls);
        patches::insert_caption(it->second, kCaptionId, it->second.title);
        hub::add_navigation_bar(it->second, bar);
    }
}

// Zero and negative durations give a dash and 1 has a text of its own; 5 puts "5" in place of the
// %d in text 4143.
std::string duration_text(const Game& game, std::int32_t d) {
    if (d <= 0) return "-";
    if (d == 1) return game.text(4142);
    return screen::replace_first(game.text(4143), "%d", std::to_string(d));
}

std::int64_t total_places(const Stadium& record) {
    std::int64_t n = 0;
    // Widening the first term makes the whole sum 64-bit.
    for (int s = 0; s < kStands; ++s) n += std::int64_t{record.places_a(s)} + record.places_b(s) + record.places_c(s);
    return n;
}

// Each bound belongs to the next band: damage 4 gives 2205, damage 5 gives 2204. The ids do not
// rise with the damage, so they cannot be computed from the band number.
std::uint16_t damage_text_id(std::uint8_t damage) {
    if (damage < 2) return 2203;
    if (damage < 5) return 2205;
    if (damage < 10) return 2204;
    if (damage < 20) return 2206;
    if (damage < 30) return 2207;
    return 2208;
}

// Packs the picture state into a fixed layout: four flags in slots 0 to 3, the stand forms from
// slot 4 and the picture numbers from slot 8. The forms have room for four entries; a fifth would
// be overwritten by the pictures.
StadiumLook foundation_entry(const Stadium& record) {
    const StadiumPictureState p = ::qz::stadium::picture_state(record);
    StadiumLook look{p.drawn, p.whole_picture, p.placement_shown, p.has_stadium};
    std::copy(p.forms.begin(), p.forms.end(), look.begin() + 4);
    std::copy(p.pictures.begin(), p.pictures.end(), look.begin() + 8);
    return look;
}

// A quarter of the cost, counted in whole steps of 20,000: 50,000 holds two steps and gives
// 10,000, while 19,999 gives 0. Dividing first also keeps the product in range, since even the
// largest 32-bit cost gives 1,073,740,000.
std::int32_t acceleration_cost(std::uint32_t cost) { return static_cast<std::int32_t>(cost / 20000 * 5000); }

// Works qualify when they are long enough, do not build a new stadium and stay under the cost
// limit. The limit also bounds the total shown in the question: the cost plus a quarter of it
// stays below 312,500,000 and fits 32 bits.
bool offers_acceleration(const ::qz::stadium::WorksSummary& works) {
    return works.longest > kShortWorks && !works.new_stadium && static_cast<std::int64_t>(works.cost) < kAccelerationLimit;
}

// Overview 464 -------------------------------------------------------------------------------

std::span<const std::uint16_t> StadiumScreen::dialogs() const { return kOverviewDialogs; }

// Resets the wishes to what the shown record already has, dropping ticks that were not bought. It
// has to run after shown_ changes to another stadium, otherwise the price would be worked out from
// the previous one's wishes.
void StadiumScreen::reload_features() {
    if (!shown_) return;
    for (int k = 0; k < kStadiumFeatures; ++k) wanted_[static_cast<std::size_t>(k)] = shown_->has_feature(k);
    level_ = shown_->equipment_level();
}

// Reads shown_ and not records_, so edits that are not stored yet appear at once.
void StadiumScreen::fill_overview(ScreenContext& context, View& view) const {
    if (!shown_) return;
    const DialogTemplate& d = context.dialog_template;
    const Game& game = context.game;
    const CapacitySummary c = ::qz::stadium::capacity_summary(*shown_);
    // The order is that of the text controls, whose ids count up from kPlaceTexts.
    const std::array<std::int32_t, 6> figures = {c.b_open, c.b_roofed, c.c_open, c.c_roofed, c.a_all, c.total};
    for (std::size_t i = 0; i < figures.size(); ++i) {
        view.set_text(d, static_cast<std::uint16_t>(kPlaceTexts + i), std::to_string(figures[i]));
    }
    view.set_text(d, kWorksTime, duration_text(game, shown_->longest_works()));
    std::vector<std::string> places, stages;
    std::vector<std::optional<Rgb>> colours;
    for (int s = 0; s < kStands; ++s) {
        // The column order is a, c, b, unlike the order in which total_places() adds them.
        places.push_back(fmt::format("{}\t{}\t{}", shown_->places_a(s), shown_->places_c(s), shown_->places_b(s)));
        stages.push_back(game.text(static_cast<std::uint16_t>(kStageText + shown_->wear_stage(s))));
        // Both lists share these colours, so a stand with works is red in each.
        colours.emplace_back(shown_->works(s) != 0 ? kWorksColour : kPlainColour);
    }
    set_rows(view, d, kPlaceList, std::move(places), colours);
    set_rows(view, d, kStageList, std::move(stages), colours);
    for (int s = 0; s < kStands; ++s) {
        set_check(view, d, static_cast<std::uint16_t>(5894 + s), shown_->third_flag(s), true);
        // The ids of this group fall as the stand number rises: stand 0 is 5901 and stand 1 is
        // 5900. The groups before and after it count upwards.
        set_check(view, d, static_cast<std::uint16_t>(5901 - s), shown_->roofed(s), true);
        set_check(view, d, static_cast<std::uint16_t>(5902 + s), shown_->form(s), true);
    }
    view.set_text(d, kDamageText, game.text(damage_text_id(shown_->damage())));
    if (auto* repair = control_state<widget::Button>(d, view, kRepair)) repair->inactive = shown_->damage() == 0;
}

// Maps combo rows to indices in records_, leaving out records of kind 0. With kinds 2, 0, 1 the
// result is 0, 2, so row 1 stands for record 2. A row number must go through this list before it
// is used as an index.
std::vector<std::size_t> StadiumScreen::entries() const {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        if (records_[i].kind() != 0) out.push_back(i);
    }
    return out;
}

// Names come from records_, so a renamed shown_ must be stored first. A combo is left without a
// selection when its record is not among the entries.
void StadiumScreen::fill_choices(ScreenContext& context, View& view) const {
    const DialogTemplate& d = context.dialog_template;
    std::vector<std::string> names;
    std::optional<std::size_t> use, shown;
    const auto positions = entries();
    for (std::size_t k = 0; k < positions.size(); ++k) {
        names.push_back(records_[positions[k]].name());
        if (positions[k] == in_use_) use = k;
        if (positions[k] == shown_index_) shown = k;
    }
    // The first combo takes a copy of the names because the second call moves them away.
    set_combo(view, d, kInUseCombo, names, use);
    set_combo(view, d, kShownCombo, std::move(names), shown);
}

void StadiumScreen::fill_level(ScreenContext& context, View& view) const {
    set_combo(view, context.dialog_template, kLevelCombo, screen::text_range(context.game, kFirstLevelText, kFirstLevelText + 4),
              std::size_t{level_});
}

// Features the stadium already has are read-only, so a tick can be changed only for those still to
// be bought. The price is worked out afresh from all wishes and the chosen level.
void StadiumScreen::fill_features(ScreenContext& context, View& view) const {
    if (!shown_) return;
    const DialogTemplate& d = context.dialog_template;
    for (int k = 0; k < kStadiumFeatures; ++k) {
        set_check(view, d, static_cast<std::uint16_t>(kFeatureChecks + k), wanted_[static_cast<std::size_t>(k)],
                  shown_->has_feature(k));
    }
    const auto [cost, credit] = shown_->feature_cost(wanted_, level_);
    const std::int64_t price = cost - credit;
    // A credit above the cost is shown as a positive amount under another label: cost 30,000 and
    // credit 50,000 give 20,000 with text 4151.
    if (price < 0) {
        view.set_text(d, kPriceLabel, context.game.text(kNegativePriceText));
        view.set_text(d, kPriceText, money_text(context.game, -price));
    } else {
        // Puts back the label from the dialog template, which an earlier negative price may have
        // replaced.
        if (const auto i = control_index(d, kPriceLabel)) view.set_text_at(*i, d.controls[*i].text);
        view.set_text(d, kPriceText, money_text(context.game, price));
    }
}

void StadiumScreen::store_shown() {
    if (shown_ && shown_index_ < records_.size()) records_[shown_index_] = *shown_;
}

// Finishes an edit from the works planner: takes over the name, stores the record and redraws the
// dialog. With reload set, for a new stadium, the wishes start again from the record; otherwise
// unbought ticks survive. Storing comes before fill_choices(), which reads the names from
// records_.
void StadiumScreen::apply_edit(ScreenContext& context, View& view, const std::string& name, bool reload) {
    if (reload) reload_features();
    if (shown_) {
        shown_->set_name(name);
        shown_->update_feature_flags();
        store_shown();
    }
    fill_overview(context, view);
    fill_choices(context, view);
    fill_features(context, view);
    fill_level(context, view);
    clear_page_options(view, context.dialog_template);
}

// Clears what an earlier opening left before loading. Without a club or a loadable stadium,
// records_ stays empty and shown_ unset, and the fill methods have to cope with that.
void StadiumScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    records_.clear();
    shown_.reset();
    pending_ = Pending::None;
    shown_index_ = 0;
    in_use_ = 0;
    level_ = 0;
    wanted_ = {};
    hub::set_navigation_bar(context, view, kOwnButton);
    if (const Team* team = screen::active_club_record(context)) {
        if (auto loaded = ::qz::stadium::load_stadium(*context.state.world, team->country(), team->club_number())) {
            records_.assign(loaded->begin(), loaded->end());
            // Index 0 is the stadium in use, matching in_use_, which was just set to 0.
            shown_ = records_[0];
        }
    }
    reload_features();
    fill_overview(context, view);
    fill_choices(context, view);
    fill_level(context, view);
    fill_features(context, view);
    clear_page_options(view, context.dialog_template);
    disable_filters::apply(view, context.dialog_template, disable_filters::Rule::Stadium, {});
}

Transition StadiumScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    const auto id_of = [&](std::size_t control) -> std::uint16_t {
        // An index past the template is a program error and ends in fatal(); a control without an
        // id yields 0.
        if (control >= d.controls.size()) fatal("a control of the stadium dialog");
        return d.controls[control].id.value_or(0);
    };
    SharedState& state = context.state;
    if (const auto* item = std::get_if<ev::Item>(&event)) {
        const std::uint16_t id = id_of(item->control);
        if (id == hub::kNavigationBarId) {
            // A click on the screen's own button saves nothing. Any other entry saves before
            // navigating.
            if (item->item != kOwnButton) {
                store_shown();
                if (in_use_ != 0 && in_use_ < records_.size()) {
                    // The world keeps the stadium in use first, so it trades places with record 0,
                    // and shown_index_ follows its record. With 2 in use and 0 shown, the shown
                    // record moves to index 2 and in_use_ becomes 0.
                    std::swap(records_[0], records_[in_use_]);
                    if (shown_index_ == 0) shown_index_ = in_use_;
                    else if (shown_index_ == in_use_) shown_index_ = 0;
                    in_use_ = 0;
                }
                const Team* team = screen::active_club_record(context);
                if (team != nullptr && !records_.empty()) {
                    // Slots past the loaded records stay value-initialised. The copy relies on
                    // records_ holding no more than kStadiumRecords entries.
                    std::array<Stadium, kStadiumRecords> out{};
                    std::copy(records_.begin(), records_.end(), out.begin());
                    ::qz::stadium::store_stadium(*state.world, team->country(), team->club_number(), out, records_.size());
                }
            }
            Transition t = hub::navigate(context, view, item->item, kOwnButton);
            pending_ = std::holds_alternative<transition::Open>(t) ? Pending::Navigation : Pending::None;
            return t;
        }
        if (id == kPageOptions) {
            switch (item->item) {
                case 0:
                    if (!shown_) break;
                    // Set before the branch, because the message and the picture need the same
                    // clean-up on return.
                    pending_ = Pending::PictureOrMessage;
                    if (shown_->kind() >= 2 && shown_->works_running()) return stadium_message(kStandardBusyText);
                    // The picture screen gets a snapshot of the bytes and cannot change shown_.
                    // The placement flag picks the dialog, and both dialogs are served by the same
                    // class.
                    state.stadium_record = std::vector<std::uint8_t>(shown_->bytes.begin(), shown_->bytes.end());
                    return transition::Open{CycleRequest{shown_->placement_flag() ? kPlacedPicture : kLoosePicture, args::Plain{}}};
                case 1: pending_ = Pending::PictureOrMessage; return stadium_message(kPageMessageText);
                case 3:
                    if (!shown_) break;
                    // The planner edits a copy, which returned() picks up again; the second value
                    // is 1 when the shown stadium is the one in use.
                    state.stadium_work = std::pair{std::vector<std::uint8_t>(shown_->bytes.begin(), shown_->bytes.end()),
                                                   static_cast<std::uint8_t>(shown_index_ == in_use_ ? 1 : 0)};
                    pending_ = Pending::WorksPlanner;
                    return transition::Open{CycleRequest{kWorksPlanner, args::Plain{}}};
                default: break;
            }
            clear_page_options(view, d);
            return transition::Stay{};
        }
        return transition::Stay{};
    }
    if (const auto* click = std::get_if<ev::Click>(&event)) {
        const std::uint16_t id = id_of(click->control);
        if (id == kBuy && shown_) {
            const auto [cost, credit] = shown_->feature_cost(wanted_, level_);
            // With no cost and no change of level there is nothing to buy, so no question is
            // asked.
            if (cost == 0 && level_ == shown_->equipment_level()) return transition::Stay{};
            // The net price counts: cost 80,000 with credit 30,000 needs a credit line of 50,000,
            // and exactly that much is enough.
            if (club_credit_line(context) < cost - credit) return stadium_message(kNoCreditText);
            pending_ = Pending::Purchase;
            return transition::Open{CycleRequest{kQuestion, args::Text{kBuyQuestionText}}};
        }
        if (id == kGroundsButton) {
            state.site_info = site_info_of(records_, in_use_);
            pending_ = Pending::GroundsEditor;
            return transition::Open{CycleRequest{kGroundsEditor, args::Plain{}}};
        }
        if (id == kRepair) {
            Team* team = screen::active_club_record_mut(context);
            // This settles against the club's record in the world, while the stadium side stays in
            // shown_ until the list is saved on leaving.
            if (team != nullptr && shown_) ::qz::stadium::settle_damage(*team, *shown_);
            fill_overview(context, view);
        }
        return transition::Stay{};
    }
    if (const auto* toggle = std::get_if<ev::CheckToggle>(&event)) {
        const std::uint16_t id = id_of(toggle->control);
        if (id >= kFeatureChecks && id < kFeatureChecks + kStadiumFeatures) {
            if (const auto* check = control_state<widget::Check>(d, view, id)) {
                // The check box has already changed when the event arrives, so its state is read
                // and not inverted.
                wanted_[static_cast<std::size_t>(id - kFeatureChecks)] = check->checked;
            }
            fill_features(context, view);
        }
        return transition::Stay{};
    }
    if (const auto* pick = std::get_if<ev::Row>(&event)) {
        const std::uint16_t id = id_of(pick->control);
        const auto* combo = control_state<widget::Combo>(d, view, id);
        if (combo == nullptr || !combo->selected) return transition::Stay{};
        const std::size_t k = *combo->selected;
        if (id == kLevelCombo) {
            // Levels run from 0 to 4; a higher row is clamped to 4.
            level_ = static_cast<std::uint8_t>(std::min<std::size_t>(k, 4));
            fill_features(context, view);
            return transition::Stay{};
        }
        const auto positions = entries();
        if (k >= positions.size()) return transition::Stay{};
        const std::size_t p = positions[k];
        if (id == kShownCombo && p != shown_index_) {
            // Stores the edits of the record being left before shown_ is overwritten; its unbought
            // wishes are lost in reload_features().
            store_shown();
            shown_index_ = p;
            shown_ = records_[p];
            reload_features();
            fill_overview(context, view);
            fill_level(context, view);
            fill_features(context, view);
        } else if (id == kInUseCombo && p != in_use_) {
            const Team* team = screen::active_club_record(context);
            const bool in_season = state.game && state.world && state.world->globals.half_week() < kSeasonEndHalfWeek;
            // Before half-week 93 the new stadium must hold at least stat_1776 of the club; an
            // equal capacity passes. On refusal in_use_ is unchanged, and refilling the combos
            // puts the old choice back.
            if (in_season && team != nullptr && records_[p].capacity() < team->stat_1776()) {
                fill_choices(context, view);
                return stadium_message(kTooSmallText);
            }
            in_use_ = p;
        }
        return transition::Stay{};
    }
    return transition::Stay{};
}

Transition StadiumScreen::returned(ScreenContext& context, View& view, const CycleAnswer& answer) {
    // Cleared before the answer is handled, so that a branch opening another dialog can set it
    // anew, as the works planner does for the acceleration question.
    const Pending pending = std::exchange(pending_, Pending::None);
    const bool yes = std::holds_alternative<answer::Done>(answer);
    SharedState& state = context.state;
    switch (pending) {
        case Pending::Purchase:
            if (yes && shown_) {
                if (Team* team = screen::active_club_record_mut(context)) ::qz::stadium::buy_feature(*team, *shown_, wanted_, level_);
            }
            // Runs after a refusal too, and the wishes stay ticked. After a purchase it updates
            // the read-only state and the price.
            fill_features(context, view);
            return transition::Stay{};
        case Pending::PictureOrMessage: clear_page_options(view, context.dialog_template); return transition::Stay{};
        case Pending::WorksPlanner: {
            // Takes the plan out of the shared state, so a later return cannot pick it up a second
            // time.
            auto edited = std::exchange(state.stadium_work, std::nullopt);
            Team* team = screen::active_club_record_mut(context);
            // The size check has to come before the copy, which writes into the fixed byte array
            // of a Stadium.
            if (!yes || !edited || edited->first.size() != Stadium::kSize || team == nullptr || !shown_) {
                clear_page_options(view, context.dialog_template);
                return transition::Stay{};
            }
            Stadium plan;
            std::copy(edited->first.begin(), edited->first.end(), plan.bytes.begin());
            const ::qz::stadium::WorksSummary g = ::qz::stadium::plan_works(*team, *shown_, plan);
            if (offers_acceleration(g)) {
                // The plan is local to this call, so the extra cost, the packed summary and the
                // new name are kept in members until the question is answered.
                extra_ = acceleration_cost(g.cost);
                works_ = g.packed();
                edited_name_ = plan.name();
                pending_ = Pending::Acceleration;
                // A cost of 1,000,000 has an extra of 250,000, so the question shows 250,000 and
                // 1,250,000 along with the longest duration.
                const auto total = static_cast<std::int32_t>(static_cast<std::int64_t>(g.cost) + extra_);
                return transition::Open{CycleRequest{kQuestion, args::TwoAmounts{extra_, total, g.longest}}};
            }
            apply_edit(context, view, plan.name(), g.new_stadium);
            return transition::Stay{};
        }
        case Pending::Acceleration: {
            const auto g = ::qz::stadium::WorksSummary::unpack(works_);
            if (yes && shown_) {
                if (Team* team = screen::active_club_record_mut(context)) ::qz::stadium::speed_up_works(*team, *shown_, g, extra_);
            }
            // Declining refuses the faster works alone; the planned edit is completed either way.
            apply_edit(context, view, edited_name_, g.new_stadium);
            return transition::Stay{};
        }
        case Pending::GroundsEditor:
            // Gets the list as well as shown_ with its index, because the shown stadium exists in
            // both. The answer is not looked at.
            place_sites(context, records_, shown_, shown_index_);
            fill_overview(context, view);
            return transition::Stay{};
        case Pending::Navigation:
        case Pending::None: return yes ? Transition{transition::Close{answer::Done{}}} : Transition{transition::Stay{}};
    }
    return transition::Stay{};
}

// Pictures 249 and 510 -------------------------------------------------------------------------

std::span<const std::uint16_t> StadiumPictureScreen::dialogs() const { return kPictureDialogs; }

// Draws the record that the overview left in the shared state. If the bytes are absent or of the
// wrong size, it returns before setting anything in the view.
void StadiumPictureScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    const auto& bytes = context.state.stadium_record;
    if (!bytes || bytes->size() != Stadium::kSize) return;
    Stadium record;
    std::copy(bytes->begin(), bytes->end(), record.bytes.begin());
    view.set_text(d, 6450, record.name());
    const auto ok = view::ok_button(d);
    if (const auto i = control_index(d, kPictureId); i && *i < view.states.size()) {
        view.set_picture_at(*i, Picture{source::Stadium{foundation_entry(record)}, std::nullopt, false});
        if (auto* picture = view.states[*i].as<widget::Static>(); picture != nullptr && ok) {
            const rch::Rect& b = d.controls[*ok].rect;
            // The picture area extends to the frame's bottom right corner, so the OK button's
            // rectangle is masked out of it.
            picture->masks = {RectF{b.left, b.top, b.right, b.bottom}};
        }
    }
    view.enable_all_targets(d);
}

Transition StadiumPictureScreen::event(ScreenContext& context, View&, const UiEvent& event, bool) {
    const auto* click = std::get_if<ev::Click>(&event);
    // A template without an OK button gives an empty optional, which equals no click.
    if (click != nullptr && view::ok_button(context.dialog_template) == click->control) return transition::Close{answer::Done{}};
    return transition::Stay{};
}

}  // namespace qz::screens::stadium
