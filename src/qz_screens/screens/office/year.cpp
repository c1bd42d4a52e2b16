/*
 * Fills a month-sized day list from the active club's planner and turns drags and clicks on it
 * into planner changes. Control enters through `open`, `event` and `returned`; between them
 * `state_` carries the shown month, the day number of its first row and the type choices. A list
 * row stands for day `first_day` + row, and drawing, dropping and clicking must all keep to that
 * mapping. Typed entries are written at once, while camps and friendlies go through a child dialog
 * and are finished or redrawn in `returned`. After a change the list is rebuilt whole by
 * `fill_days`.
 */
#include "qz_screens/screens/office/year.hpp"

#include <algorithm>
#include <array>
#include <tuple>

#include <fmt/format.h>

#include "qz_core/matches/year.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_files/le.hpp"
#include "qz_screens/host/disable_filters.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/office/hub.hpp"

namespace qz::screens::year {
namespace {

namespace core = ::qz::year;
using screen::control_index;
using screen::control_state;

constexpr std::array<std::uint16_t, 1> kDialogs = {kDialog};

constexpr std::uint16_t kMessageDialog = 380;
constexpr std::uint16_t kCampDialog = 488;
constexpr std::uint16_t kFriendlyDialog = 72;
// The refusals `drop` explains to the player: a day before today, a day past `kLastBookableDay`,
// and a kind that may not lie inside a camp.
constexpr std::uint16_t kPastDayText = 4359;
constexpr std::uint16_t kTooLateText = 4360;
constexpr std::uint16_t kInCampText = 4969;

// The first of seven consecutive texts. `fill_days` adds day % 7, so day 0 of the season shows
// 1779 and day 6 shows 1785.
constexpr std::uint16_t kFirstWeekdayText = 1779;
constexpr std::uint16_t kCampStartText = 4690;
constexpr std::uint16_t kCampEndText = 4691;
constexpr std::uint16_t kNoCampPlaceText = 1996;
constexpr std::uint16_t kFriendlyText = 2234;
// Indexed by kind - 2, so the order of the texts is tied to the kind numbers.
constexpr std::array<std::uint16_t, 3> kClubEntryTexts = {2235, 2237, 4091};  // kinds 2, 3, 4
constexpr std::uint16_t kLeagueDayText = 3454;

// Marks the days a camp covers. `open` registers this number in the list's `keyed_pictures` and
// `fill_days` places it on the rows, so both have to use the same one.
constexpr std::uint16_t kCampRowPicture = 2811;
constexpr float kCampRowPictureX = 50;
constexpr Rgb kEntryColour{182, 10, 26};
constexpr Rgb kWeekStartColour{14, 160, 40};
constexpr widget::RowBar kTodayMarker{0, 422, 100, 0xffc8c8c8u};

// Control id and overlay picture of each symbol that `drop` accepts.
constexpr std::array<std::pair<std::uint16_t, std::uint16_t>, 4> kHoverPictures = {
    {{kSymbolA, 2618}, {kSymbolB, 2617}, {kSymbolCamp, 2613}, {kSymbolFriendly, 2619}}};

// The flags of a planner entry kind, five bytes per kind; a kind past the table has none.
bool kind_flag(const BaseData* base, std::uint8_t kind, std::size_t byte) {
    // Without base data each flag reads as false. Otherwise flag 4 of kind 8 sits at 8 * 5 + 4 =
    // 44, and a table of 44 bytes or fewer gives false as well.
    if (base == nullptr) return false;
    const auto& kinds = base->rules.planner_kinds;
    const std::size_t at = std::size_t{kind} * 5 + byte;
    return at < kinds.size() && kinds[at] != 0;
}
bool kind_shown(const BaseData* base, std::uint8_t kind) { return kind_flag(base, kind, 0); }
bool kind_allowed_in_camp(const BaseData* base, std::uint8_t kind) { return kind_flag(base, kind, 3); }
bool kind_removable(const BaseData* base, std::uint8_t kind) { return kind_flag(base, kind, 4); }

// Whether an entry of that kind fits from the day on: its length in days, each of them free.
bool day_in_range(const BaseData* base, const Planner& planner, std::int64_t day, std::uint8_t kind) {
    // The bounds are tested on the 64-bit day, before it is narrowed to int for the planner.
    if (base == nullptr || day < 0 || day >= kPlannerDays) return false;
    return planner.span_is_free(base->rules.planner_kinds, static_cast<int>(day), kind);
}

std::uint16_t entry_u16(const Planner::Entry& entry, std::size_t at) { return le::u16(&entry[at]); }

// The club an entry names as (country at `at`, club i16 two bytes on); empty for club 0.
std::string named_club(const Game& game, const World* world, const Planner::Entry& entry, std::size_t at) {
    // With `at` = 8 the country is byte 8 and the club is read from bytes 10 and 11; byte 9 is not
    // used.
    const auto club = static_cast<std::int16_t>(entry_u16(entry, at + 2));
    if (club == 0) return {};
    return game.club_name(entry[at], club, world);
}

// The text of a type value in one of the two tables; text 0 for a value with its high flag set or
// past the table.
const std::string& type_text(const Game& game, std::span<const std::uint16_t> table, std::uint64_t value) {
    const bool usable = value < table.size() && (value & 0x8000u) == 0;
    return game.text(usable ? table[static_cast<std::size_t>(value)] : 0);
}

// Without base data the span is empty, which makes `type_text` fall back to text 0 and
// `show_types` to an empty caption. The span only points into the base data and must not outlive
// it.
std::span<const std::uint16_t> table_a(const Game& game) {
    return game.base() ? std::span<const std::uint16_t>(game.base()->rules.planner_texts_a) : std::span<const std::uint16_t>{};
}
std::span<const std::uint16_t> table_b(const Game& game) {
    return game.base() ? std::span<const std::uint16_t>(game.base()->rules.planner_texts_b) : std::span<const std::uint16_t>{};
}

Transition notice(std::uint16_t text) { return transition::Open{CycleRequest{kMessageDialog, args::Text{text}}}; }

// Events name a control by its position in the template, and that position depends on what
// `patch_dialog` removed and inserted. Comparing the id keeps the handlers independent of it, and
// an index past the end simply matches nothing.
bool is_control(const DialogTemplate& dialog_template, std::size_t index, std::uint16_t id) {
    return index < dialog_template.controls.size() && dialog_template.controls[index].id == id;
}

const Team* club_record(ScreenContext& context) { return screen::active_club_record(context); }

}  // namespace

// Does nothing when the dialog is not in the map. The caption goes in empty because its text
// depends on the running game; `open` finds it by id and fills it.
void patch_dialog(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar) {
    auto it = dialogs.find(kDialog);
    if (it == dialogs.end()) return;
    DialogTemplate& d = it->second;
    patches::remove_ok_button(d.controls);
    patches::insert_caption(d, kCaption, std::string());
    hub::add_navigation_bar(d, bar);
}

// The slot number is one-based and 0 means no planner, so slot 1 is element 0 and a slot equal to
// the size is still valid. The pointer leads into the world's own planners: look it up again in
// each handler instead of keeping it in `state_`, since the world may change while a child dialog
// is open.
Planner* active_planner(ScreenContext& context) {
    const Team* team = club_record(context);
    if (team == nullptr) return nullptr;
    const std::size_t slot = team->extra_slot();
    auto& planners = context.state.world->second_planners;
    if (slot == 0 || slot > planners.size()) return nullptr;
    return &planners[slot - 1];
}

// Goes straight to the planner without the tests `drop` makes first (past day, last bookable day,
// camp). A caller that needs those has to make them itself.
void book(ScreenContext& context, std::int64_t day, std::uint8_t kind, std::uint16_t value) {
    if (Planner* planner = active_planner(context)) core::set_entry(*planner, day, kind, value);
}

void unbook(ScreenContext& context, std::int64_t day) {
    if (Planner* planner = active_planner(context)) core::clear_entry(*planner, day);
}

// A true answer means the planner was changed, so this is no plain query: a caller that shows the
// list has to refill it, as `remove_or_extend` does. That method passes today's day number as
// `anchor_day`.
bool is_free(ScreenContext& context, std::int64_t day, std::int64_t anchor_day) {
    Planner* planner = active_planner(context);
    return planner != nullptr && core::is_free_span(*planner, day, anchor_day);
}

// Element i belongs to day `start` + i, and days outside the planner keep their 0, so the result
// has `count` elements in every case. With `start` -2 and `count` 5, the first two are 0 and the
// rest come from days 0 to 2.
std::vector<std::uint64_t> collect_entry_heads(const Planner* planner, std::int64_t start, std::size_t count) {
    std::vector<std::uint64_t> heads(count, 0);
    if (planner == nullptr) return heads;
    for (std::size_t i = 0; i < count; ++i) {
        const std::int64_t day = start + static_cast<std::int64_t>(i);
        if (day >= 0 && day < kPlannerDays) heads[i] = planner->entry_head(static_cast<int>(day));
    }
    return heads;
}

std::string competition_text(const Game& game, const World* world, std::uint32_t word) {
    // Bit 1 of the season year chooses between the two texts of two of the competitions: 2002 and
    // 2003 have it set, 2004 and 2005 do not.
    const bool second_year = world != nullptr && (world->globals.season_year() & 2u) != 0;
    switch (word & 0x7f000000u) {
        // With none of the masked bits set, the low six bits are the number that replaces %d: a
        // word of 0x11 shows 17. Bit 31 is outside the mask and has no influence on the choice.
        case 0: return screen::replace_all(game.text(kLeagueDayText), "%d", std::to_string(word & 0x3fu));
        case 0x01000000u: return game.text(3458);
        case 0x02000000u: return game.text(second_year ? 5034 : 4694);
        case 0x04000000u: return game.text(4692);
        case 0x08000000u: return game.text(second_year ? 5033 : 4693);
        case 0x10000000u: return game.text(3459);
        case 0x20000000u: return game.text(3462);
        case 0x30000000u:
        case 0x40000000u: return game.text(3455);
        case 0x50000000u: return game.text(3456);
        case 0x60000000u: return game.text(3461);
        case 0x70000000u: return game.text(3460);
        default: return "?";
    }
}

// `entry[0]` decides how the remaining bytes are read, so the offsets below hold for their own
// kind only. A kind without a case gives two empty texts.
std::pair<std::string, std::string> entry_texts(const Game& game, const World* world, const Planner::Entry& entry) {
    const std::uint8_t kind = entry[0];
    switch (kind) {
        case kKindCamp: {
            std::string place;
            // The place is stored one-based: 3 selects `camp_place_texts[2]`. A 0 leaves the text
            // empty and has to be tested first, because v - 1 would wrap around. A number past the
            // table, or missing base data, gives the fallback text.
            if (const std::uint16_t v = entry_u16(entry, 6); v != 0) {
                const BaseData* base = game.base().get();
                const bool known = base != nullptr && v - 1u < base->rules.camp_place_texts.size();
                place = game.text(known ? base->rules.camp_place_texts[v - 1u] : kNoCampPlaceText);
            }
            // The value at offset 4 tells the two ends of a camp apart: anything but 0 is the
            // start.
            return {game.text(entry_u16(entry, 4) != 0 ? kCampStartText : kCampEndText), std::move(place)};
        }
        case 2:
        case 3:
        case 4:
        case kKindFriendly: {
            const std::uint16_t text = kind == kKindFriendly ? kFriendlyText : kClubEntryTexts[kind - 2u];
            return {std::string(), fmt::format("{} ({})", game.text(text), named_club(game, world, entry, 4))};
        }
        case core::kEntryMatch: {
            std::string sides;
            // The home side is read from byte 8, the away side from byte 12. Without a home club
            // the second text stays empty, score included. The score in bytes 16 and 17 is added
            // only when bit 0x20 of byte 20 is set, giving for example "A - B 2:1".
            const std::string home = named_club(game, world, entry, 8);
            if (!home.empty()) {
                sides = fmt::format("{} - {}", home, named_club(game, world, entry, 12));
                if ((entry[20] & 0x20u) != 0) sides += fmt::format(" {}:{}", entry[16], entry[17]);
            }
            return {competition_text(game, world, core::entry_second_word(entry)), std::move(sides)};
        }
        case kKindB: return {type_text(game, table_b(game), entry_u16(entry, 4)), std::string()};
        case kKindA: return {type_text(game, table_a(game), entry_u16(entry, 4)), std::string()};
        default: return {};
    }
}

// The order is that of the spin box. June gives 0, 1, 2, 4, 5, December 0, 1, 2, 3, 5 and other
// months 0, 1, 2, 5. The position of value 5 therefore moves with the month, which is why
// `refresh_types` looks the old choice up by value.
std::vector<std::uint64_t> types_b(std::int32_t month) {
    std::vector<std::uint64_t> kinds{0, 1, 2};
    if (month == 6) kinds.push_back(4);
    if (month == 12) kinds.push_back(3);
    kinds.push_back(5);
    return kinds;
}

// Values 0, 2, 3, 4 and 6 are offered whatever the arguments are, so the list is never empty;
// `refresh_types` depends on that when it subtracts 1 from the size. Value 1 needs the youth flag,
// value 5 a half-week from 88 to 94 inclusive.
std::vector<std::uint64_t> types_a(bool youth_flag, std::uint16_t half_week) {
    std::vector<std::uint64_t> kinds;
    for (std::uint64_t v = 0; v <= 6; ++v) {
        if (v == 1 && !youth_flag) continue;
        if (v == 5 && !(half_week >= 88 && half_week <= 94)) continue;
        kinds.push_back(v);
    }
    return kinds;
}

std::span<const std::uint16_t> YearPlanner::dialogs() const { return kDialogs; }

void YearPlanner::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    // Starts over on each opening, so a pending camp or refresh flag from an earlier visit cannot
    // act on the next answer.
    state_ = State{};
    hub::set_navigation_bar(context, view, kOwnButton);
    if (!context.state.game) return;
    view.set_text(d, kCaption, hub::caption_text(context.game, context.state, d.title));

    // `state_.month` runs from 1 to 12 while the month control counts from 0, so January is entry
    // 0. The control may be either of two widget types; whichever is there gets the selection.
    state_.month = qz::calendar::current_date(*context.state.game).month;
    const auto selected = static_cast<std::size_t>(state_.month - 1);
    if (auto* options = control_state<widget::Options>(d, view, kMonths)) {
        options->selected = static_cast<std::int64_t>(selected);
    } else if (auto* bar = control_state<widget::Bar>(d, view, kMonths)) {
        bar->current = selected;
    }
    if (auto* list = control_state<widget::List>(d, view, kDays)) {
        list->keyed_pictures = {kCampRowPicture};
        // A click on a day names its column too: the camp picture's column extends a camp.
        list->cell_targets = true;
    }
    for (const auto& [id, picture] : kHoverPictures) {
        const auto at = control_index(d, id);
        // A symbol without a control or a state is passed over, and the remaining ones are still
        // set up.
        if (!at || *at >= view.states.size()) continue;
        view.overlays.emplace_back(*at, picture);
        // A control with a hover picture is a target of its own, which is what lets a symbol be
        // picked up and dragged.
        ControlState& symbol = view.states[*at];
        if (auto* text = symbol.as<widget::Text>()) text->clickable = true;
        if (auto* anim = symbol.as<widget::Anim>()) anim->clickable = true;
        if (auto* still = symbol.as<widget::Static>()) still->clickable = true;
    }
    // Both calls read `state_.month`, so it has to be set before them.
    fill_days(context, view);
    refresh_types(context, view);
    disable_filters::apply(view, d, disable_filters::Rule::YearPlanner, disable_filters::ScreenFacts{});
}

void YearPlanner::fill_days(ScreenContext& context, View& view) {
    if (!context.state.game) return;
    const GameState& game = *context.state.game;
    const Game& classic = context.game;
    const BaseData* base = classic.base().get();
    const World* world = context.state.world ? &*context.state.world : nullptr;
    const Planner* planner = active_planner(context);
    const auto today = static_cast<std::int64_t>(game.day);

    const Date season_start = qz::calendar::season_start(game.season_year);
    // The season spans two calendar years, with months 1 to 6 in the later one. For a season
    // starting in 2001, October is taken from 2001 and March from 2002.
    const std::int64_t year = std::int64_t{season_start.year} + (state_.month < 7 ? 1 : 0);
    const auto first = make_date(year, state_.month, 1);
    const auto next = state_.month == 12 ? make_date(year + 1, 1, 1) : make_date(year, state_.month + 1, 1);
    const std::int64_t start = days_from_civil(season_start);
    // Day numbers count from the season start, which is day 0. If the season started on 3 July,
    // the first row of July would be day -2.
    state_.first_day = first ? days_from_civil(*first) - start : 0;
    // The distance between two firsts of a month gives its length, leap years included. Should a
    // date not be valid, the list falls back to 30 rows.
    const std::int64_t days = first && next ? days_from_civil(*next) - days_from_civil(*first) : 30;

    const auto count = static_cast<std::size_t>(days);
    std::vector<std::string> rows(count);
    std::vector<std::optional<Rgb>> colours(count);
    std::vector<std::vector<std::pair<float, std::uint16_t>>> pictures(count);
    std::vector<std::optional<widget::RowBar>> markers(count);
    bool week_shown = false;
    for (std::size_t i = 0; i < count; ++i) {
        const std::int64_t day = state_.first_day + static_cast<std::int64_t>(i);
        // A day before the season keeps a blank row instead of being left out; otherwise the rows
        // after it would no longer match `first_day` + row.
        if (day < 0) continue;
        const std::string& weekday = classic.text(static_cast<std::uint16_t>(kFirstWeekdayText + day % 7));
        std::string week;
        // The week number appears on the first season day shown and then wherever a week begins. A
        // month starting on day 31 shows 31 / 7 + 1 = 5 there and 6 on day 35.
        if (!week_shown || day % 7 == 0) week = std::to_string(day / 7 + 1);
        week_shown = true;

        std::optional<Planner::Entry> entry;
        if (planner != nullptr) {
            const Planner::Entry e = core::entry_of_day(*planner, day);
            // Kind 0 is an empty day.
            if (e[0] != 0 && kind_shown(base, e[0])) entry = e;
        }
        if (entry) {
            const auto [first_text, second_text] = entry_texts(classic, world, *entry);
            // The double tab leaves column 2 without text, as room for the camp picture.
            // `remove_or_extend` tests for that column number, so tabs added or removed before it
            // would break the click.
            rows[i] = fmt::format("{}\t{}\t\t{}\t{}\t{}", weekday, i + 1, week, first_text, second_text);
            // The colour of a week's first day wins over the entry colour, so such a row looks the
            // same coloured with or without an entry.
            colours[i] = day % 7 != 0 ? kEntryColour : kWeekStartColour;
        } else {
            rows[i] = fmt::format("{}\t{}\t\t{}", weekday, i + 1, week);
            if (day % 7 == 0) colours[i] = kWeekStartColour;
        }
        // Asked separately from `entry`, so a day inside a camp gets the picture even if its row
        // shows another entry or none.
        if (planner != nullptr && core::kind1_entry_covers(*planner, day)) {
            pictures[i].emplace_back(kCampRowPictureX, kCampRowPicture);
        }
        if (day == today) markers[i] = kTodayMarker;
    }
    // All four vectors have one element per row and are replaced together. The selection and
    // scroll position are reset with them, so the list returns to its top after each refill,
    // bookings included.
    if (auto* list = control_state<widget::List>(context.dialog_template, view, kDays)) {
        list->items = std::move(rows);
        list->row_colours = std::move(colours);
        list->row_pictures = std::move(pictures);
        list->bars = std::move(markers);
        list->selected.reset();
        list->first_row = 0;
    }
}

void YearPlanner::refresh_types(ScreenContext& context, View& view) {
    // The chosen B value is saved before its list is replaced. Going from December to January,
    // position 4 (value 5) becomes position 3, still value 5; a value the new month does not
    // offer, such as 3, falls back to position 0.
    const std::optional<std::uint64_t> previous_b =
        state_.choice_b < state_.kinds_b.size() ? std::optional(state_.kinds_b[state_.choice_b]) : std::nullopt;
    state_.kinds_b = types_b(state_.month);
    const auto found = previous_b ? std::find(state_.kinds_b.begin(), state_.kinds_b.end(), *previous_b)
                                  : state_.kinds_b.end();
    state_.choice_b = found == state_.kinds_b.end() ? 0 : static_cast<std::uint64_t>(found - state_.kinds_b.begin());

    const Team* team = club_record(context);
    const bool youth = team != nullptr && (team->youth_flags() & 0x80u) != 0;
    const std::uint16_t half_week = context.state.world ? context.state.world->globals.half_week() : 0;
    state_.kinds_a = types_a(youth, half_week);
    // List A does not depend on the month, so its choice is kept by position and only clamped to
    // the new length.
    state_.choice_a = std::min<std::uint64_t>(state_.choice_a, state_.kinds_a.size() - 1);

    const DialogTemplate& d = context.dialog_template;
    for (const auto& [id, kinds, choice] :
         {std::tuple{kSpinA, &state_.kinds_a, state_.choice_a}, std::tuple{kSpinB, &state_.kinds_b, state_.choice_b}}) {
        widget::Range* range = screen::range_of(d, view, id);
        if (range == nullptr) continue;
        // Both ends are inclusive: four types give 0 to 3. The spin value is a position in the
        // list, not the type value itself.
        range->min = 0;
        range->max = static_cast<std::int32_t>(kinds->size()) - 1;
        range->value = static_cast<std::int32_t>(choice);
    }
    show_types(context, view);
}

void YearPlanner::show_types(ScreenContext& context, View& view) {
    const Game& game = context.game;
    // Goes from position to type value to text: position 3 of 0, 1, 2, 5 shows the text of table
    // entry 5. A position or value out of range gives an empty caption.
    const auto caption = [&](std::span<const std::uint16_t> table, const std::vector<std::uint64_t>& kinds,
                             std::uint64_t choice) {
        if (choice >= kinds.size() || kinds[choice] >= table.size()) return std::string();
        return game.text(table[kinds[choice]]);
    };
    view.set_text(context.dialog_template, kSymbolA, caption(table_a(game), state_.kinds_a, state_.choice_a));
    view.set_text(context.dialog_template, kSymbolB, caption(table_b(game), state_.kinds_b, state_.choice_b));
}

Transition YearPlanner::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (const auto* item = std::get_if<ev::Item>(&event)) {
        if (is_control(d, item->control, hub::kNavigationBarId)) {
            Transition next = hub::navigate(context, view, item->item, kOwnButton);
            // Remembered for `returned`, which must tell an answer from a screen opened through
            // the bar from that of a booking dialog. Any transition other than Open leaves no such
            // answer to wait for.
            state_.navigating = std::holds_alternative<transition::Open>(next);
            return next;
        }
        if (is_control(d, item->control, kMonths) && item->item < 12) {
            // Items 0 to 11 stand for January to December. Both the rows and the B types depend on
            // the month, so both are renewed.
            state_.month = static_cast<std::int32_t>(item->item) + 1;
            fill_days(context, view);
            refresh_types(context, view);
        }
        return transition::Stay{};
    }
    if (std::holds_alternative<ev::SpinStep>(event) || std::holds_alternative<ev::Step>(event) ||
        std::holds_alternative<ev::SetValue>(event)) {
        const std::size_t control = events::control(event);
        const bool is_a = is_control(d, control, kSpinA);
        if (is_a || is_control(d, control, kSpinB)) {
            // The new position is read from the range widget and not from the event, so the three
            // event forms can share this path. The lower limit of 0 keeps a negative value from
            // becoming a huge unsigned one.
            if (const widget::Range* range = screen::range_of(view, control)) {
                (is_a ? state_.choice_a : state_.choice_b) = static_cast<std::uint64_t>(std::max(range->value, 0));
                show_types(context, view);
            }
        }
        return transition::Stay{};
    }
    if (const auto* dropped = std::get_if<ev::Drop>(&event)) return drop(context, view, *dropped);
    if (const auto* row = std::get_if<ev::RowCell>(&event)) return remove_or_extend(context, view, *row);
    return transition::Stay{};
}

// The tests go from the dragged control to the drop position, then to the day, and last to what
// the planner accepts. A drop that misses, or lands on days already taken, ends without a word; a
// past day, a late day or a conflict with a camp opens a message.
Transition YearPlanner::drop(ScreenContext& context, View& view, const ev::Drop& dropped) {
    const DialogTemplate& d = context.dialog_template;
    const auto* symbol = std::get_if<element::Control>(&dropped.dragged);
    if (symbol == nullptr || symbol->control >= d.controls.size() || !context.state.game) return transition::Stay{};
    const auto id = d.controls[symbol->control].id;
    if (id != kSymbolA && id != kSymbolB && id != kSymbolCamp && id != kSymbolFriendly) return transition::Stay{};
    const auto at = control_index(d, kDays);
    const auto* list = control_state<widget::List>(d, view, kDays);
    if (!at || list == nullptr) return transition::Stay{};

    // Where the pointer was let go, in dialog pixels.
    const float x = std::max(0.0f, static_cast<float>(dropped.press_x) + static_cast<float>(dropped.moved_x));
    const float y = std::max(0.0f, static_cast<float>(dropped.press_y) + static_cast<float>(dropped.moved_y));
    const rch::DialogControl& days = d.controls[*at];
    const auto& r = days.rect;
    if (x < r.left || x > r.right || y < r.top || y > r.bottom) return transition::Stay{};
    // The pixel offset gives the visible row, and the scroll position turns it into a list item.
    // With rows 16 pixels high, a drop 40 pixels below the top hits visible row 2, which is item
    // 12 when ten rows are scrolled away.
    const auto row = static_cast<std::size_t>((y - r.top) / view::row_height(days)) + list->first_row;
    if (row >= list->items.size()) return transition::Stay{};
    const std::int64_t day = state_.first_day + static_cast<std::int64_t>(row);
    if (day < 0) return transition::Stay{};

    const auto today = static_cast<std::int64_t>(context.state.game->day);
    // Today itself can still be booked. The message receives today's day number along with its
    // text.
    if (day < today) {
        return transition::Open{
            CycleRequest{kMessageDialog, args::TextWithNumber{static_cast<std::int32_t>(today), kPastDayText}}};
    }
    // Day 336 still passes here; 337 is the first one refused.
    if (day > kLastBookableDay) return notice(kTooLateText);

    Planner* planner = active_planner(context);
    if (planner == nullptr) return transition::Stay{};
    const BaseData* base = context.game.base().get();
    const std::uint8_t kind = id == kSymbolCamp ? kKindCamp
                              : id == kSymbolFriendly ? kKindFriendly
                              : id == kSymbolA        ? kKindA
                                                      : kKindB;
    // Comes before the camp test, so days that are not free are turned down silently even inside a
    // camp.
    if (!day_in_range(base, *planner, day, kind)) return transition::Stay{};
    if (core::kind1_entry_covers(*planner, day) && !kind_allowed_in_camp(base, kind)) return notice(kInCampText);

    if (kind == kKindCamp) {
        // Nothing is booked yet. The camp dialog's answer brings only a value, so the day waits in
        // `pending_day` until `returned` puts the two together.
        state_.pending_camp = true;
        state_.pending_day = static_cast<std::uint64_t>(day);
        return transition::Open{CycleRequest{kCampDialog, args::CampValue{static_cast<std::uint64_t>(day)}}};
    }
    if (kind == kKindFriendly) {
        // This screen writes no friendly itself; the flag only makes `returned` redraw the list,
        // so that anything booked meanwhile shows up.
        state_.refresh_on_return = true;
        return transition::Open{CycleRequest{kFriendlyDialog, args::FriendlyValue{static_cast<std::uint64_t>(day)}}};
    }
    const auto& kinds = kind == kKindA ? state_.kinds_a : state_.kinds_b;
    const std::uint64_t choice = kind == kKindA ? state_.choice_a : state_.choice_b;
    if (choice >= kinds.size()) return transition::Stay{};
    // Stores the type value, not the spin position: position 4 in December is written as type 5.
    core::set_entry(*planner, day, kind, static_cast<std::uint16_t>(kinds[choice]));
    fill_days(context, view);
    return transition::Stay{};
}

Transition YearPlanner::remove_or_extend(ScreenContext& context, View& view, const ev::RowCell& row) {
    const DialogTemplate& d = context.dialog_template;
    if (!is_control(d, row.control, kDays) || !context.state.game) return transition::Stay{};
    const auto* list = control_state<widget::List>(d, view, kDays);
    if (list == nullptr) return transition::Stay{};
    const std::int64_t day = state_.first_day + static_cast<std::int64_t>(row.row + list->first_row);
    if (day < 0) return transition::Stay{};
    Planner* planner = active_planner(context);
    if (planner == nullptr) return transition::Stay{};
    // Removal is tried first and works from any column. Only an entry that cannot be removed, or a
    // day without one, reaches the extension, and then only by a click in the picture's column 2.
    if (kind_removable(context.game.base().get(), core::entry_of_day(*planner, day)[0])) {
        core::clear_entry(*planner, day);
        fill_days(context, view);
    } else if (row.column == 2 && is_free(context, day, static_cast<std::int64_t>(context.state.game->day))) {
        fill_days(context, view);
    }
    return transition::Stay{};
}

Transition YearPlanner::returned(ScreenContext& context, View& view, const CycleAnswer& answer) {
    // Copied and cleared before any return, so the flag counts for a single answer.
    const bool navigating = state_.navigating;
    state_.navigating = false;
    // A Done from a screen reached through the bar closes this one too and hands Done on. Other
    // answers leave the planner open.
    if (navigating && std::holds_alternative<answer::Done>(answer)) return transition::Close{answer::Done{}};
    if (state_.pending_camp) {
        state_.pending_camp = false;
        // An answer other than a choice books nothing, but the pending flag is cleared all the
        // same, so a later answer cannot book the old day.
        if (const auto* choice = std::get_if<answer::Choice>(&answer)) {
            if (Planner* planner = active_planner(context)) {
                core::set_two_day_entry(*planner, static_cast<std::int64_t>(state_.pending_day),
                                        static_cast<std::uint16_t>(choice->value));
            }
        }
        fill_days(context, view);
    }
    if (state_.refresh_on_return) {
        state_.refresh_on_return = false;
        fill_days(context, view);
    }
    return transition::Stay{};
}

}  // namespace qz::screens::year
