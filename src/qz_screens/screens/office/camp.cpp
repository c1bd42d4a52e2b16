/*
 * Runs the choice of a training camp over three dialogs: the map, the list of a group and the
 * details to confirm. A camp is known throughout by its index in camp_table(), which also gives
 * its marker's id and travels in the dialog arguments. CampScreen::select() opens the next dialog
 * and leaves in pending_ what the answer will refer to; returned() combines the two, then opens
 * the details, shows a message or closes the map. The details and group screens keep no state and
 * only answer. patch_dialogs() must have added the markers before the map opens.
 */
#include "qz_screens/screens/office/camp.hpp"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "qz_core/world/calendar.hpp"
#include "qz_core/world/coach_report.hpp"
#include "qz_screens/host/disable_filters.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/seasonal.hpp"
#include "qz_screens/host/texts.hpp"

namespace qz::screens::camp {
namespace {

// The arrays back the spans returned by dialogs() and so need static storage; the plain numbers
// further down serve the requests.
constexpr std::array<std::uint16_t, 1> kMapDialogs = {488};
constexpr std::array<std::uint16_t, 1> kDetailsDialogs = {285};
constexpr std::array<std::uint16_t, 1> kGroupDialogs = {50};
constexpr std::uint16_t kDetailsDialog = 285;
constexpr std::uint16_t kGroupDialog = 50;
constexpr std::uint16_t kMessageDialog = 380;

constexpr std::uint16_t kManagerLine = 3901;
constexpr std::uint16_t kNameLine = 6153;
constexpr std::uint16_t kPictureA = 6154;
constexpr std::uint16_t kPictureB = 6155;
constexpr std::array<std::uint16_t, 3> kStarControls = {3914, 3915, 3916};
constexpr std::uint16_t kDateText = 1775;
constexpr std::uint16_t kFirstWeekdayText = 1779;

constexpr std::uint16_t kGroupPrompt = 1445;
constexpr std::uint16_t kGroupPromptText = 4587;
constexpr std::uint16_t kGroupAnim = 1336;
constexpr std::uint16_t kGroupHidden = 1450;
constexpr std::uint16_t kGroupOptions = 1447;

using screen::current_human;

// The club's name from the base data, when the human has a club the base data holds.
std::optional<std::string> camp_club_name(const Game& game, const HumanManager& human) {
    // An empty result makes the map's caption leave out the brackets as well as the name.
    if (human.has_club == 0) return std::nullopt;
    return screen::base_club_name(game, human.country, human.club);
}

std::optional<std::uint16_t> id_at(const DialogTemplate& d, std::size_t index) {
    return index < d.controls.size() ? d.controls[index].id : std::nullopt;
}

// Shows a classic graphic in a picture, a button or an animation.
void show_camp_picture(View& view, std::size_t index, std::uint16_t graphic) {
    // Takes a position in view.states, while the overload below takes a control id. A button gets
    // the same graphic for both looks, an animation is cut down to a single frame, and other kinds
    // stay as they are.
    if (index >= view.states.size()) return;
    ControlState& state = view.states[index];
    if (auto* s = state.as<widget::Static>()) {
        s->picture = Picture{source::Graphic{graphic}, std::nullopt, false};
    } else if (auto* b = state.as<widget::Button>()) {
        b->override_pictures = true;
        b->normal_picture = graphic;
        b->hover_picture = graphic;
    } else if (auto* a = state.as<widget::Anim>()) {
        a->frames = {graphic};
        a->current = 0;
    }
}

void show_camp_picture(View& view, const DialogTemplate& d, std::uint16_t id, std::uint16_t graphic) {
    if (const auto index = screen::control_index(d, id)) show_camp_picture(view, *index, graphic);
}

// The fallback 0 lets is_open() pass only the camps with a year below 1.
std::int32_t world_season_year(const SharedState& state) {
    return state.world ? std::int32_t{state.world->globals.season_year()} : 0;
}

}  // namespace

CampEntry camp_of(const YearTableEntry& entry) {
    CampEntry camp;
    camp.cost = entry.word_a;
    // The words are unsigned in the record, and the casts bring back negative values: 0xFFFF
    // becomes -1, which for x means no marker on the map.
    camp.x = static_cast<std::int16_t>(entry.word_b);
    camp.y = static_cast<std::int16_t>(entry.word_c);
    camp.year = static_cast<std::int16_t>(entry.word_d);
    camp.area_id = entry.word_e;
    camp.group = static_cast<std::int16_t>(entry.word_f);
    camp.name = entry.word_g;
    camp.picture_a = entry.first_byte;
    camp.stars = entry.second_byte;
    camp.picture_b = entry.third_byte;
    camp.rare = entry.fourth_byte != 0;
    return camp;
}

std::vector<CampEntry> camp_table(const BaseData* base) {
    std::vector<CampEntry> camps;
    if (base == nullptr) return camps;
    camps.reserve(base->rules.year_table.size());
    for (const YearTableEntry& entry : base->rules.year_table) camps.push_back(camp_of(entry));
    return camps;
}

// A camp with year 2000 opens in season 2001, not in 2000 itself; 0 or less means open in every
// season.
bool is_open(const CampEntry& camp, std::int32_t season_year) { return camp.year < 1 || camp.year < season_year; }

std::vector<std::size_t> group_list(std::span<const CampEntry> camps, std::size_t camp) {
    // The shared group search works on table records, so bare records are built with nothing but
    // the group word filled in. They keep the order of the camps, so the positions found are camp
    // indexes.
    std::vector<YearTableEntry> groups(camps.size());
    for (std::size_t i = 0; i < camps.size(); ++i) groups[i].word_f = static_cast<std::uint16_t>(camps[i].group);
    return coach_report::same_group_entries(groups, camp);
}

void patch_dialogs(rch::DialogMap& dialogs, std::span<const std::uint16_t>, const BaseData* base) {
    for (std::uint16_t number : {kDetailsDialog, std::uint16_t{488}, kGroupDialog}) {
        auto it = dialogs.find(number);
        // A missing dialog is skipped and the others still get their caption.
        if (it == dialogs.end()) continue;
        patches::insert_caption(it->second, patches::kCaptionId, it->second.title);
    }
    auto it = dialogs.find(488);
    if (it == dialogs.end()) return;
    const std::vector<CampEntry> camps = camp_table(base);
    for (std::size_t i = 0; i < camps.size(); ++i) {
        // Leaves a gap in the ids rather than closing up: if camp 1 has no place, camps 0 and 2
        // get ids 100 and 102. The click handler depends on id minus 100 being the table index.
        if (camps[i].x < 0) continue;
        DialogControl marker;
        marker.kind.payload = rch::ControlKind::Button{kMarkerPicture, kMarkerHoverPicture};
        const float x = camps[i].x;
        const float y = camps[i].y;
        marker.rect = rch::Rect{x, y, x + 8, y + 8};
        marker.id = static_cast<std::uint16_t>(kFirstMarkerId + i);
        it->second.controls.push_back(std::move(marker));
    }
}

// --- 488 ---

std::span<const std::uint16_t> CampScreen::dialogs() const { return kMapDialogs; }

void CampScreen::open(ScreenContext& context, View& view, const DialogArgs& args) {
    const DialogTemplate& d = context.dialog_template;
    hovered_.reset();
    rest_ = 0.0f;
    pending_ = std::monostate{};
    day_ = 0;
    // Other arguments leave the day at 0. The day is not used on the map itself, only handed on to
    // the details dialog.
    if (const auto* value = std::get_if<args::CampValue>(&args)) day_ = value->value;

    std::string caption = d.title;
    if (const HumanManager* human = current_human(context.state)) {
        caption = fmt::format("{} {} {}", d.title, human->first_name, human->last_name);
        if (const auto club = camp_club_name(context.game, *human)) caption = fmt::format("{} ({})", caption, *club);
    }
    view.set_text(d, patches::kCaptionId, std::move(caption));

    const std::int32_t year = world_season_year(context.state);
    // Without a world the draw counts as 1, which keeps the rare camps hidden.
    const std::uint16_t draw = context.state.world ? context.state.world->globals.season_draw() : 1;
    const std::vector<CampEntry> camps = camp_table(context.game.base().get());
    for (std::size_t i = 0; i < camps.size(); ++i) {
        const auto index = screen::control_index(d, static_cast<std::uint16_t>(kFirstMarkerId + i));
        if (!index || *index >= view.states.size()) continue;
        ControlState& marker = view.states[*index];
        // Both conditions must hold for a marker to show: the camp's year has to be open, and a
        // rare camp also needs a draw of 0.
        marker.hidden = !is_open(camps[i], year) || (draw != 0 && camps[i].rare);
        if (auto* button = marker.as<widget::Button>()) button->tip = context.game.text(camps[i].name);
    }

    // The rare marker follows the same draw as the rare camps. Its control may be an animation or
    // a button, so either kind is handled: it plays or takes clicks only while the draw is 0.
    if (const auto index = screen::control_index(d, kRareMarker); index && *index < view.states.size()) {
        show_camp_picture(view, *index, kRarePicture);
        ControlState& rare = view.states[*index];
        rare.hidden = draw != 0;
        if (auto* anim = rare.as<widget::Anim>()) anim->playing = draw == 0;
        if (auto* button = rare.as<widget::Button>()) button->inactive = draw != 0;
    }
    view.enable_all_targets(d);
}

// Opens the details for a camp without a group, or the group's list for one with a group. pending_
// then holds an index in the first case and a list in the second, and returned() tells the cases
// apart by that type.
Transition CampScreen::select(const ScreenContext& context, std::size_t camp) {
    const std::vector<CampEntry> camps = camp_table(context.game.base().get());
    if (camp >= camps.size()) return transition::Stay{};
    if (camps[camp].group < 1) {
        pending_ = camp;
        return transition::Open{CycleRequest{kDetailsDialog, args::CampValues{camp, day_}}};
    }
    std::vector<std::size_t> list = group_list(camps, camp);
    if (list.empty()) return transition::Stay{};
    args::CampBytes bytes;
    // The group dialog receives up to three camp indexes and, in the last byte, the list's length:
    // camps 4 and 9 travel as 4 and 9 in front and 2 at the end.
    for (std::size_t i = 0; i < list.size() && i < 3; ++i) bytes.bytes[i] = static_cast<std::uint8_t>(list[i]);
    bytes.bytes[3] = static_cast<std::uint8_t>(list.size());
    // The list is moved last, after its contents and length have gone into the bytes.
    pending_ = std::move(list);
    return transition::Open{CycleRequest{kGroupDialog, bytes}};
}

Transition CampScreen::event(ScreenContext& context, View&, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    std::optional<std::size_t> control;
    if (const auto* click = std::get_if<ev::Click>(&event)) control = click->control;
    if (const auto* click = std::get_if<ev::ControlClick>(&event)) control = click->control;
    if (!control || *control >= d.controls.size()) return transition::Stay{};
    const DialogControl& c = d.controls[*control];
    if (c.kind.get<rch::ControlKind::Button>() != nullptr) {
        if (!c.id) return transition::Stay{};
        if (*c.id == 2) return transition::Close{answer::Cancel{}};
        if (*c.id < kFirstMarkerId) return transition::Stay{};
        // Buttons with other high ids also get this far; select() turns away a position past the
        // end of the table.
        return select(context, std::size_t{*c.id} - kFirstMarkerId);
    }
    const bool area = c.kind.get<rch::ControlKind::Static>() != nullptr || c.kind.get<rch::ControlKind::Text>() != nullptr ||
                      c.kind.get<rch::ControlKind::Anim>() != nullptr;
    if (!area) return transition::Stay{};
    const std::uint16_t id = c.id.value_or(0);
    const std::vector<CampEntry> camps = camp_table(context.game.base().get());
    // When several camps share an area id, the first in the table stands for the area.
    const auto it = std::find_if(camps.begin(), camps.end(), [&](const CampEntry& e) { return e.area_id == id; });
    if (it == camps.end()) return transition::Stay{};
    return select(context, static_cast<std::size_t>(it - camps.begin()));
}

Transition CampScreen::returned(ScreenContext& context, View&, const CycleAnswer& answer) {
    // Emptied at once so that no later answer meets an old choice; each path that opens another
    // camp dialog has to set it again.
    Pending pending = std::exchange(pending_, std::monostate{});
    if (const auto* choice = std::get_if<answer::Choice>(&answer)) {
        const auto* list = std::get_if<std::vector<std::size_t>>(&pending);
        if (list == nullptr || choice->value >= list->size()) return transition::Stay{};
        // The choice is a position in the list, not a camp index. With the list {4, 9}, choice 1
        // means camp 9; the details open for it, and their Done closes the map with 10.
        const std::size_t k = (*list)[choice->value];
        const std::vector<CampEntry> camps = camp_table(context.game.base().get());
        if (k < camps.size() && is_open(camps[k], world_season_year(context.state))) {
            pending_ = k;
            return transition::Open{CycleRequest{kDetailsDialog, args::CampValues{k, day_}}};
        }
        // pending_ stays empty here, so a Done from the message finds no camp and the map remains
        // open.
        return transition::Open{CycleRequest{kMessageDialog, args::Text{kTakenText}}};
    }
    if (std::holds_alternative<answer::Done>(answer)) {
        if (const auto* camp = std::get_if<std::size_t>(&pending)) return transition::Close{answer::Choice{*camp + 1}};
    }
    // A cancelled details or group dialog ends here, and the user can pick again on the map.
    return transition::Stay{};
}

Transition CampScreen::tick(ScreenContext& context, View& view, float dt) {
    // Time counts only while the same target stays hovered. Moving to another one starts again
    // from 0, so each tip needs its own full delay.
    if (view.hovered == hovered_) {
        rest_ += dt;
    } else {
        rest_ = 0.0f;
        hovered_ = view.hovered;
    }
    bool shown = false;
    if (hovered_) {
        const std::size_t index = events::control(*hovered_);
        const auto* button = index < view.states.size() ? view.states[index].as<widget::Button>() : nullptr;
        if (button != nullptr && button->tip && !button->tip->empty() && rest_ >= kTipDelay &&
            index < context.dialog_template.controls.size()) {
            view.rest_tip = RestTip{true, index, 0};
            shown = true;
        }
    }
    // Reached on each tick without a tip, which takes the old one away as soon as the pointer
    // moves on.
    if (!shown) view.rest_tip.shown = false;
    return transition::Stay{};
}

// --- 285 ---

std::span<const std::uint16_t> DetailsScreen::dialogs() const { return kDetailsDialogs; }

void DetailsScreen::open(ScreenContext& context, View& view, const DialogArgs& args) {
    const auto* request = std::get_if<args::CampValues>(&args);
    if (request == nullptr) return;
    const DialogTemplate& d = context.dialog_template;
    view.set_text(d, patches::kCaptionId, d.title);
    screen::seasonal_buttons(context, view);
    const HumanManager* human = current_human(context.state);
    if (human == nullptr) return;

    const std::uint64_t day = request->value;
    std::string date = context.game.text(kDateText);
    // The weekday comes from the day modulo 7: day 10 gives 3 and so text 1782.
    date = screen::replace_all(std::move(date), "%1", context.game.text(static_cast<std::uint16_t>(kFirstWeekdayText + day % 7)));
    // Only days within the season are turned into a date; for others %2 to %4 stay in the text.
    if (day < qz::calendar::kSeasonDays) {
        const Date on = qz::calendar::date_of_day(context.state.game->season_year, day);
        date = screen::replace_all(std::move(date), "%2", std::to_string(on.day));
        date = screen::replace_all(std::move(date), "%3", std::to_string(on.month));
        date = screen::replace_all(std::move(date), "%4", std::to_string(on.year));
    }
    view.set_text(d, kManagerLine, fmt::format("{} {}  {}", human->first_name, human->last_name, date));

    const BaseData* base = context.game.base().get();
    const std::vector<CampEntry> camps = camp_table(base);
    // An index within the table also proves that base is not null, because camp_table() returns
    // nothing without base data. The uses of base below rely on this check.
    if (request->index < camps.size()) {
        const CampEntry& camp = camps[request->index];
        view.set_text(d, kNameLine,
                      fmt::format("{} ({})", context.game.text(camp.name), money_text(context.game, camp.cost)));
        // The record holds a position in a list of graphics. One past the end leaves the control's
        // picture as it was.
        if (camp.picture_a < base->rules.camp_words_a.size()) {
            show_camp_picture(view, d, kPictureA, base->rules.camp_words_a[camp.picture_a]);
        }
        if (camp.picture_b < base->rules.camp_words_b.size()) {
            show_camp_picture(view, d, kPictureB, base->rules.camp_words_b[camp.picture_b]);
        }
        if (camp.stars == 0) {
            show_camp_picture(view, d, kStarControls[0], 1404);
        } else if (camp.stars == 1) {
            show_camp_picture(view, d, kStarControls[0], 1403);
        } else {
            // From 2 stars on, the number of pictures is one less than the value, at most three: 2
            // shows one, 3 shows two, 4 and above show three. The values 0 and 1 have graphics of
            // their own in the first control.
            const std::size_t shown = std::min<std::size_t>(camp.stars, 4) - 1;
            for (std::size_t i = 0; i < shown; ++i) show_camp_picture(view, d, kStarControls[i], 1402);
        }
    }
    disable_filters::apply(view, d, disable_filters::Rule::TrainingSettings, disable_filters::ScreenFacts{});
}

Transition DetailsScreen::event(ScreenContext& context, View&, const UiEvent& event, bool) {
    const auto* click = std::get_if<ev::Click>(&event);
    if (click == nullptr) return transition::Stay{};
    // A control without an id gives an empty value, which equals neither 1 nor 2, so its click is
    // ignored.
    const auto id = id_at(context.dialog_template, click->control);
    if (id == 1) return transition::Close{answer::Done{}};
    if (id == 2) return transition::Close{answer::Cancel{}};
    return transition::Stay{};
}

// --- 50 ---

std::span<const std::uint16_t> GroupScreen::dialogs() const { return kGroupDialogs; }

void GroupScreen::open(ScreenContext& context, View& view, const DialogArgs& args) {
    const auto* request = std::get_if<args::CampBytes>(&args);
    if (request == nullptr) return;
    const DialogTemplate& d = context.dialog_template;
    const HumanManager* human = current_human(context.state);
    const std::string name = human != nullptr ? fmt::format("{} {}", human->first_name, human->last_name) : std::string();
    view.set_text(d, patches::kCaptionId, fmt::format("{} {}", d.title, name));
    view.set_text(d, kGroupPrompt, context.game.text(kGroupPromptText));

    if (auto* anim = screen::control_state<widget::Anim>(d, view, kGroupAnim)) {
        anim->frames.clear();
        // Runs up to 1753 and back down to 1746, 16 frames in all. Leaving 1745 off the end avoids
        // showing it twice in a row when the sequence repeats.
        for (std::uint16_t f = 1745; f <= 1753; ++f) anim->frames.push_back(f);
        for (std::uint16_t f = 1752; f >= 1746; --f) anim->frames.push_back(f);
        anim->current = 0;
        anim->playing = true;
    }
    // Control 1 is not needed: event() answers to a chosen item alone.
    for (std::uint16_t id : {kGroupHidden, std::uint16_t{1}}) {
        if (const auto index = screen::control_index(d, id); index && *index < view.states.size()) {
            view.states[*index].hidden = true;
        }
    }
    const std::size_t length = request->bytes[3];
    const std::vector<CampEntry> camps = camp_table(context.game.base().get());
    if (auto* group = screen::control_state<widget::Options>(d, view, kGroupOptions)) {
        // A menu: choosing an item acts without leaving it marked.
        group->locked = true;
        group->selected = -1;
        // Sized to the texts so that each index in the loop below is valid.
        group->disabled.assign(group->texts.size(), false);
        for (std::size_t i = 0; i < group->texts.size(); ++i) {
            if (i < 3) {
                const std::size_t camp = request->bytes[i];
                // With a length of 2, items 0 and 1 get camp names and item 2 is blanked. The
                // items from the length on are disabled as well.
                group->texts[i] = i < length && camp < camps.size() ? context.game.text(camps[camp].name) : std::string();
            }
            group->disabled[i] = i >= length;
        }
    }
    view.enable_all_targets(d);
}

Transition GroupScreen::event(ScreenContext& context, View&, const UiEvent& event, bool) {
    const auto* item = std::get_if<ev::Item>(&event);
    if (item == nullptr || id_at(context.dialog_template, item->control) != kGroupOptions) return transition::Stay{};
    // Answers with the position in the list; CampScreen::returned() turns it into a camp through
    // the list it kept.
    return transition::Close{answer::Choice{item->item}};
}

}  // namespace qz::screens::camp
