// The grounds editor 466: the map with its zoom levels and scrolling, the rectangle the manager
// drags over it, the four tools with their questions, the tips and the sounds of the buildings in
// view. Everything the grounds rules decide (what fits, what it costs, what changes) is asked of
// the grounds model; this file only runs the interaction.
#include <algorithm>
#include <cmath>
#include <limits>

#include "qz_core/finances/finances.hpp"
#include "qz_core/finances/grounds.hpp"
#include "qz_core/finances/grounds_actions.hpp"
#include "qz_files/fatal.hpp"
#include "qz_files/le.hpp"
#include "qz_screens/classic/buildings.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/finances/format.hpp"
#include "qz_screens/screens/finances/grounds.hpp"
#include "qz_screens/screens/finances/stadium_site.hpp"

namespace qz::screens::grounds {
namespace g = ::qz::grounds;
namespace {

// The numbers from here to the info buttons are text ids, dialog ids, seconds and screen pixels
// that the code below combines by plain addition, so their spacing matters as much as their
// values.
constexpr std::array<std::uint16_t, 1> kEditorDialogs = {466};
constexpr std::uint16_t kMessageDialog = 380;
constexpr std::uint16_t kQuestionDialog = 384;
// Base of a run of help texts: the mode is added to it, so modes 0 to 3 read texts 4435 to 4438.
constexpr std::uint16_t kModeHelpText = 4435;
constexpr std::uint16_t kBuildTimeTexts = 4141;  // 4141..4143
constexpr std::uint16_t kKindWithTimeText = 5041;
constexpr std::uint16_t kSiteTipText = 5074;
constexpr std::uint16_t kNoMoneyText = 4364;
constexpr std::uint16_t kNoMoneyToClearText = 4367;
constexpr std::uint16_t kSiteNotClearedText = 4369;
constexpr std::uint16_t kUnsellableText = 5073;
constexpr std::uint16_t kSellQuestionText = 4370;
constexpr std::uint16_t kClearOneText = 4813;
constexpr std::uint16_t kClearManyText = 4368;
constexpr std::uint16_t kFirstKindName = 4814;
// Times in seconds for tick: a scroll step is due after 0.03, and at most 0.12 of waiting time is
// kept. The animation time grows by whole scroll steps, so 0.16 is reached on the sixth step (6 *
// 0.03 = 0.18) and not on the fifth (0.15).
constexpr float kScrollStep = 0.03F;
constexpr float kScrollCarry = 0.12F;
constexpr float kAnimationStep = 0.16F;
// The map square on screen runs from 2, 25 to 2 + 448 = 450 and 25 + 448 = 473.
// editor_pointer_in_map and the grid set in redraw_all spell out the same edges as literals, so
// all three places have to change together.
constexpr std::int32_t kMapLeft = 2, kMapTop = 25, kMapSide = 448;

// The info buttons and the pages they open.
constexpr std::array<std::pair<std::uint16_t, std::uint16_t>, 4> kInfoButtons = {{{5971, 467}, {5774, 465}, {5972, 468}, {5979, 469}}};

// Left and top edges belong to the map, right and bottom ones do not: x = 449.5 is inside, x = 450
// is outside.
bool editor_pointer_in_map(std::pair<float, float> p) {
    return p.first >= 2.0F && p.first < 450.0F && p.second >= 25.0F && p.second < 473.0F;
}

// Saturating: not a number gives 0, values past the range its ends.
std::int32_t editor_whole(float v) {
    // The order of these tests keeps the final cast defined, since converting a float outside the
    // integer's range is undefined behaviour. The largest int32 rounds up to 2147483648 as a
    // float, which is why the upper test needs >= and not >.
    if (std::isnan(v)) return 0;
    const float f = std::floor(v);
    if (f <= static_cast<float>(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    if (f >= static_cast<float>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(f);
}

// How many screen pixels of the first visible cell are scrolled off. The low five bits are the
// position within a cell of 32 units, and the divisor shrinks as the zoom level grows: position 40
// leaves 8, which gives 2 at level 0, 4 at level 1 and 8 at level 2. Level 3 would divide by zero,
// hence the fatal stop.
std::int32_t pixel_offset(std::int32_t position, std::int32_t zoom) {
    if (zoom == 3) fatal("the grounds view at a zoom level of 3");
    return (position & 31) / (3 - zoom);
}

// The cell under a pointer in the map for the view.
std::pair<std::int32_t, std::int32_t> editor_cell_at(const g::GroundsView& v, std::pair<float, float> p) {
    // Pixels from the map's corner plus the scrolled-off part, divided by the cell size, give the
    // cell within the view; x >> 5 adds the first visible cell. With x = 40, zoom 2 and a cell
    // size of 32, a pointer at 30 gives (30 - 2 + 8) / 32 = 1, plus 1, so column 2. The size is
    // raised to at least 1 to avoid a division by zero, and the sum is done in 64 bits because
    // editor_whole may return the ends of the int32 range.
    const std::int32_t c = v.cell_size < 2 ? 1 : v.cell_size;
    const std::int64_t cx = (std::int64_t{editor_whole(p.first)} - kMapLeft + pixel_offset(v.x, v.zoom)) / c + (v.x >> 5);
    const std::int64_t cy = (std::int64_t{editor_whole(p.second)} - kMapTop + pixel_offset(v.y, v.zoom)) / c + (v.y >> 5);
    return {static_cast<std::int32_t>(cx), static_cast<std::int32_t>(cy)};
}

// A drag's extent in build mode snaps to whole buildings of size w.
std::int32_t snap_to_buildings(std::int32_t q, std::int32_t w) {
    // An extent counts the cells beyond the anchor, so 0 means a single cell and w - 1 one
    // building. For w = 3, a drag of 4 gives (4 / 3 + 1) * 3 - 1 = 5, six cells or two buildings;
    // a drag of -1 gives (0 - 1) * 3 + 1 = -2, one building that reaches back from the anchor and
    // still includes it.
    if (q == 0) return w - 1;
    const std::int32_t s = q > 0 ? 1 : -1;
    return (q / std::max(w, 1) + s) * w - s;
}

// A missing element counts as not on the map, so a true result also guarantees that the element
// holds a Cell. The drop handling relies on that when it reads the target without a further check.
bool map_cell_element(const std::optional<ElementRef>& e, std::size_t map) {
    const auto* cell = e ? std::get_if<element::Cell>(&*e) : nullptr;
    return cell != nullptr && cell->control == map;
}

args::ValueCell money_cell(std::int64_t amount) { return {args::ValueCellKind::UnitWords, amount}; }

// Opens a message or question dialog with a text and up to two values for it; values left out are
// passed as default cells.
Transition editor_message(std::uint16_t dialog, std::uint16_t text, args::ValueCell first = {}, args::ValueCell second = {}) {
    return transition::Open{CycleRequest{dialog, args::MoneyMessage{{first, second}, text}}};
}

}  // namespace

std::string build_time_text(const Game& game, std::int32_t days) {
    // Days of 0 or less select 4141, 1 selects 4142 and 5 selects 4143, where %d becomes 5. The
    // replacement runs for all three.
    const std::uint16_t id = static_cast<std::uint16_t>(kBuildTimeTexts + (days <= 0 ? 0 : days == 1 ? 1 : 2));
    return screen::replace_first(game.text(id), "%d", std::to_string(days));
}

bool kind_name_less(const Game& game, std::uint16_t a, std::uint16_t b) {
    return name_key_less(game.text(g::building_text(a)), game.text(g::building_text(b)));
}

std::vector<std::uint16_t> category_kinds(const Game& game, std::uint8_t category) {
    const auto table = g::building_table();
    std::vector<std::uint16_t> kinds;
    // The index is bounded by both the kind count and the table's real length, so a shorter table
    // is never read past its end. Kinds are gathered in rising order, and that is the order which
    // the stable sort keeps between equal names.
    for (std::uint16_t k = 0; k < g::kKindCount && k < table.size(); ++k) {
        if (table[k].category == category) kinds.push_back(k);
    }
    std::stable_sort(kinds.begin(), kinds.end(), [&](std::uint16_t a, std::uint16_t b) { return kind_name_less(game, a, b); });
    return kinds;
}

GroundsEditorScreen::GroundsEditorScreen() : cache_(std::make_unique<buildings::BuildingMapCache>(g::building_table())) {}
// Defined here and not in the header because the header only forward-declares BuildingMapCache,
// and unique_ptr needs the complete type to delete it.
GroundsEditorScreen::~GroundsEditorScreen() = default;

std::span<const std::uint16_t> GroundsEditorScreen::dialogs() const { return kEditorDialogs; }

// Resets the whole interaction state, as the same screen object may be opened again. Without a
// club or a World it returns early with copy_ empty, and the other methods test copy_ before they
// touch the grounds. If only the grounds block is missing, the controls are still filled and the
// view starts from zeros.
void GroundsEditorScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    SharedState& state = context.state;
    copy_.reset();
    cached_map_.reset();
    cache_ = std::make_unique<buildings::BuildingMapCache>(g::building_table());
    const Team* team = screen::active_club_record(context);
    if (team == nullptr || !state.world) return;
    copy_ = g::grounds_of_club(*state.world, team->country(), team->club_number());
    const std::int64_t money = stadium::club_credit_line(context);
    g::GroundsView stored{0, 0, 0, 0, 0};
    if (copy_) {
        if (state.site_info) copy_->set_foundations(state.site_info->foundations);
        // The credit may be negative. It is stored as unsigned bits, and carry_out casts it back
        // to signed before comparing, so -500 comes back as -500. Comparing the stored value
        // directly would make it look enormous.
        copy_->set_money_available(static_cast<std::uint64_t>(money));
        stored = copy_->view_values();
    }
    map_view_ = stored.for_zoom(1);

    if (auto* o = screen::control_state<widget::Options>(d, view, kModeOptions)) o->selected = 0;
    view.set_text(d, kFigureText, "-");
    view.set_text(d, kModeHelp, context.game.text(kModeHelpText));
    view.set_text(d, kMoneyText, finances::money_words(context.game, money));
    if (auto* o = screen::control_state<widget::Options>(d, view, kCategoryOptions)) o->selected = 0;
    category_ = 0;
    // category_ has to be set before this call, which builds the list from it and, through
    // show_kind, also sets kind_ for the first selection.
    fill_kind_list(context, view);
    if (auto* overview = screen::control_state<widget::Static>(d, view, kOverviewId)) {
        // A cell size of 1 makes the column and row of a click on the overview count single pixels
        // from its corner at 535, 71. The click handling in event turns them into a map position.
        overview->grid = widget::Grid{0, 0, 535, 71, 636, 172, 0, 0, 1.0F};
        overview->clickable = true;
    }
    if (auto* map = screen::control_state<widget::Static>(d, view, kMapId)) {
        map->clickable = true;
        map->draggable = true;
    }
    mode_ = 0;
    pointer_in_map_ = dragging_ = false;
    hover_.reset();
    figure_.reset();
    pending_.reset();
    tip_.reset();
    last_tip_cell_ = {-1, -1};
    pointer_snapshot_.reset();
    scroll_time_ = animation_time_ = 0;
    view.arrows_to_screen = true;
    // Comes before redraw_all so that the first picture already shows the animated state; the full
    // redraw it requests is satisfied by that same call.
    if (copy_ && state.game) animate(context);
    redraw_all(context, view);
}

void GroundsEditorScreen::animate(ScreenContext& context) {
    if (!copy_ || !context.state.game) return;
    copy_->animate(context.state.game->rng);
    // The base map is drawn from the copy's bytes, so the cached picture is out of date after an
    // animation step and drawing the overlay alone would not show it.
    full_redraw_ = true;
}

void GroundsEditorScreen::fill_kind_list(ScreenContext& context, View& view) {
    kinds_ = category_kinds(context.game, category_);
    if (auto* combo = screen::control_state<widget::Combo>(context.dialog_template, view, kKindCombo)) {
        combo->items.clear();
        for (std::uint16_t k : kinds_) combo->items.push_back(context.game.text(g::building_text(k)));
        combo->item_colours.clear();
        // An empty category leaves nothing selected. show_kind then returns at once, and kind_ and
        // the kind text stay as they were.
        combo->selected = kinds_.empty() ? std::nullopt : std::optional<std::size_t>(0);
        combo->first_row = 0;
    }
    show_kind(context, view);
}

// Takes the kind from the combo's own selection, used as an index into kinds_. The combo's items
// and kinds_ must therefore stay in the same order, which fill_kind_list ensures by filling both
// together.
void GroundsEditorScreen::show_kind(ScreenContext& context, View& view) {
    const DialogTemplate& d = context.dialog_template;
    const auto* combo = screen::control_state<widget::Combo>(d, view, kKindCombo);
    if (combo == nullptr || !combo->selected || *combo->selected >= kinds_.size()) return;
    kind_ = kinds_[*combo->selected];
    if (kind_ >= g::kKindCount) fatal("a building kind past the building table");
    const Game& game = context.game;
    const std::string name = game.text(static_cast<std::uint16_t>(kFirstKindName + kind_));
    const std::string price = money_text(game, g::rounded_price(kind_));
    const std::uint8_t days = g::building_table()[kind_].build_days;
    // Category 0 shows only name and price, even for kinds with build days; so do kinds without
    // build days in the other categories. The longer text carries its line break as a backslash
    // and an n, which must become a real newline before the values are filled in.
    if (category_ != 0 && days != 0) {
        const std::string text = screen::replace_all(game.text(kKindWithTimeText), "\\n", "\n");
        view.set_text(d, kKindText, finances::format_printf(text, {name, price, std::int32_t{days}}));
    } else {
        view.set_text(d, kKindText, name + "\n" + price);
    }
}

// Depends on pointer_in_map_ being current, as it does not test the position itself. The hovered
// cell changes with the view too, so this has to run again after scrolling or zooming even if the
// pointer is still.
void GroundsEditorScreen::pointer_cell(const View& view) {
    if (pointer_in_map_ && view.pointer) {
        hover_ = editor_cell_at(map_view_, *view.pointer);
    } else {
        hover_.reset();
    }
}

// Derives the selection in the copy, and the figure shown for it, from the hovered cell, the mode
// and the drag state. Without a hovered cell both are cleared. Call it after pointer_cell and
// before redraw, because the cursor is drawn from the copy.
void GroundsEditorScreen::update_selection() {
    if (!copy_) return;
    if (!hover_) {
        copy_->set_selection(std::nullopt, mode_, kind_);
        figure_.reset();
        return;
    }
    const g::Footprint fp = g::footprint(*copy_, kind_);
    const std::int32_t w = fp.width, h = fp.depth;
    const auto [hx, hy] = *hover_;
    // While nothing is dragged the selection follows the pointer, and its corner becomes the
    // anchor of the next drag. Building marks one whole footprint, so a 3 by 2 building has
    // extents 2 and 1; the other tools mark one cell. Build and sell modes drop the figure here,
    // the other two keep the last one until the pointer leaves the map.
    if (!dragging_) {
        if (mode_ == g::kBuild) {
            copy_->set_selection(g::Selection{hx, hy, w - 1, h - 1}, mode_, kind_);
            figure_.reset();
        } else {
            copy_->set_selection(g::Selection{hx, hy, 0, 0}, mode_, kind_);
            if (mode_ == g::kSellLand) figure_.reset();
        }
        return;
    }
    // The anchor is read back from the copy, so a selection must have been set with dragging_
    // false beforehand. Only build mode snaps its extents; the other tools take the exact cell
    // distance, which may be negative when dragging left or up.
    const auto [ax, ay] = copy_->selection_anchor();
    g::Preview preview;
    if (mode_ == g::kBuild) {
        copy_->set_selection(g::Selection{ax, ay, snap_to_buildings(hx - ax, w), snap_to_buildings(hy - ay, h)}, mode_, kind_);
        preview = g::build_cost(*copy_, kind_);
    } else {
        copy_->set_selection(g::Selection{ax, ay, hx - ax, hy - ay}, mode_, kind_);
        preview = mode_ == g::kBuyLand    ? g::selection_cost(*copy_)
                  : mode_ == g::kSellLand ? g::selection_info(*copy_)
                                          : g::selection_demolition_value(*copy_);
    }
    // An inactive preview leaves no figure, which redraw_overlay shows as "-", distinct from a
    // real value of 0.
    figure_ = preview.active ? std::optional<std::int64_t>(preview.value) : std::nullopt;
}

void GroundsEditorScreen::set_tip(View&, std::optional<std::vector<std::string>> lines, std::pair<float, float> at) {
    tip_ = std::move(lines);
    tip_at_ = at;
}

void GroundsEditorScreen::update_tip(ScreenContext& context, View& view) {
    if (!view.pointer) return;
    // Remembering the position lets tick call this only once the pointer has moved.
    pointer_snapshot_ = view.pointer;
    pointer_in_map_ = editor_pointer_in_map(*view.pointer);
    if (!pointer_in_map_ || dragging_) {
        tip_.reset();
        return;
    }
    const auto cell = editor_cell_at(map_view_, *view.pointer);
    if (cell == last_tip_cell_ || !copy_) return;
    const auto [cx, cy] = cell;
    std::optional<std::size_t> e;
    // Both coordinates are checked before they are folded into one index. Column kColumns in row 0
    // would otherwise give the same index as column 0 in row 1 and name the wrong building.
    if (cx >= 0 && cx < g::kColumns && cy >= 0 && cy < g::kColumns) e = copy_->building_at(cx + g::kColumns * cy);
    if (!e) {
        tip_.reset();
        return;
    }
    const Game& game = context.game;
    const g::BuildingEntry entry = copy_->building_entry(*e);
    std::vector<std::string> lines;
    if (entry.kind >= g::kFirstStadiumSite && entry.kind <= g::kLastStadiumSite) {
        // Stadium sites take their name and capacity from site_info, indexed from the first site
        // kind, rather than from the building texts. Without site_info the name is empty and the
        // capacity 0.
        const std::size_t q = entry.kind - g::kFirstStadiumSite;
        const auto& info = context.state.site_info;
        lines.push_back(info ? info->names[q] : std::string());
        lines.push_back(screen::replace_first(game.text(kSiteTipText), "%s", finances::group_thousands(info ? info->capacities[q] : 0)));
    } else {
        lines.push_back(entry.kind < g::kKindCount ? game.text(static_cast<std::uint16_t>(kFirstKindName + entry.kind)) : std::string());
        if (entry.days_left > 0) lines.push_back("Bauzeit " + build_time_text(game, entry.days_left));
    }
    set_tip(view, std::move(lines), *view.pointer);
    last_tip_cell_ = cell;
}

// Redraws the base map, the overview and the click grid, then the overlay. The base map is kept
// without cursor in cached_map_, so that moving the pointer costs a picture copy and a cursor, not
// a whole map.
void GroundsEditorScreen::redraw_all(ScreenContext& context, View& view) {
    if (!copy_) return;
    const DialogTemplate& d = context.dialog_template;
    cached_map_ = buildings::grounds_picture(*cache_, context.game, copy_->bytes(), map_view_, kMapSide);
    if (const auto overview = screen::control_index(d, kOverviewId)) {
        view.set_picture_at(*overview, drawn_picture(++picture_counter_, buildings::grounds_minimap(copy_->bytes(), map_view_)));
    }
    if (auto* map = screen::control_state<widget::Static>(d, view, kMapId)) {
        // The grid uses the same first cell, pixel offset and cell size as editor_cell_at, so
        // clicks reported as cells and cells computed from the pointer agree. It has to be set
        // again whenever map_view_ changes.
        map->grid = widget::Grid{static_cast<std::uint64_t>(map_view_.x >> 5),
                                 static_cast<std::uint64_t>(map_view_.y >> 5),
                                 2,
                                 25,
                                 450,
                                 473,
                                 static_cast<float>(pixel_offset(map_view_.x, map_view_.zoom)),
                                 static_cast<float>(pixel_offset(map_view_.y, map_view_.zoom)),
                                 static_cast<float>(map_view_.cell_size)};
    }
    full_redraw_ = false;
    redraw_overlay(context, view);
}

void GroundsEditorScreen::redraw_overlay(ScreenContext& context, View& view) {
    if (!copy_ || !cached_map_) return;
    const DialogTemplate& d = context.dialog_template;
    // Draws into a copy, because the cursor would otherwise stay in the cached map and leave a
    // trail as it moves. The counter goes up for each picture handed to the view, so no two share
    // a number.
    RgbaImage picture = *cached_map_;
    buildings::cursor_picture(*cache_, context.game, copy_->bytes(), map_view_, picture);
    if (const auto map = screen::control_index(d, kMapId)) view.set_picture_at(*map, drawn_picture(++picture_counter_, std::move(picture)));
    if (auto* map = screen::control_state<widget::Static>(d, view, kMapId)) {
        map->label = tip_;
        map->label_at = tip_at_;
    }
    view.set_text(d, kFigureText, figure_ ? finances::money_words(context.game, *figure_) : std::string("-"));
}

void GroundsEditorScreen::redraw(ScreenContext& context, View& view) {
    if (full_redraw_ || !cached_map_) {
        redraw_all(context, view);
    } else {
        redraw_overlay(context, view);
    }
}

void GroundsEditorScreen::show_money(ScreenContext& context, View& view) {
    if (screen::active_club_record(context) == nullptr) return;
    const std::int64_t money = stadium::club_credit_line(context);
    // The copy gets the new credit as well as the text, since carry_out checks later purchases
    // against the amount held in the copy.
    if (copy_) copy_->set_money_available(static_cast<std::uint64_t>(money));
    view.set_text(context.dialog_template, kMoneyText, finances::money_words(context.game, money));
}

Transition GroundsEditorScreen::common_end(ScreenContext& context, View& view) {
    // The order is fixed: the cell comes from the pointer, the selection from the cell and the
    // picture from the selection.
    pointer_cell(view);
    update_selection();
    redraw(context, view);
    return transition::Stay{};
}

Transition GroundsEditorScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    SharedState& state = context.state;
    // id_of indexes the controls without a check of its own, so an index out of range must stop
    // here. A control without an id reads as 0.
    if (events::control(event) >= d.controls.size()) fatal("a control of the grounds editor");
    const auto map = screen::control_index(d, kMapId);
    const auto id_of = [&](std::size_t index) -> std::uint16_t { return d.controls[index].id.value_or(0); };

    if (const auto* cell = std::get_if<ev::GridCell>(&event)) {
        const std::uint16_t id = id_of(cell->control);
        if (id == kOverviewId) {
            const std::int64_t n = map_view_.cells;
            // Centres the view on the clicked overview cell, apart from fixed shifts of -32 and
            // +128. A cell is 32 units, so 16 * n is half of n cells: with n = 14 and column 50, x
            // = 1600 - 224 - 32 = 1344. Clicks near the edge can give positions off the map, which
            // the clamp afterwards brings back.
            map_view_.x = static_cast<std::int32_t>(32 * static_cast<std::int64_t>(cell->column) - 16 * n - 32);
            map_view_.y = static_cast<std::int32_t>(32 * static_cast<std::int64_t>(cell->row) - 16 * n + 128);
            map_view_.clamp_to_map();
            full_redraw_ = true;
            return common_end(context, view);
        }
        if (id == kMapId) {
            // A press on the map starts a drag, and the two calls of update_selection are both
            // needed. The first, with dragging_ false, plants the anchor at the pressed cell; the
            // second, with dragging_ true, spans from that anchor and works out the figure. With
            // only the second, the drag would start from the previous anchor.
            dragging_ = false;
            update_tip(context, view);
            pointer_in_map_ = true;
            tip_.reset();
            if (view.pointer) {
                hover_ = editor_cell_at(map_view_, *view.pointer);
            } else {
                hover_ = std::pair{static_cast<std::int32_t>(cell->column), static_cast<std::int32_t>(cell->row)};
            }
            update_selection();
            dragging_ = true;
            update_selection();
            redraw(context, view);
            return transition::Stay{};
        }
        return common_end(context, view);
    }
    if (const auto* drop = std::get_if<ev::Drop>(&event)) {
        const auto* dragged = std::get_if<element::Cell>(&drop->dragged);
        // Only drags that began on the map count; a drop from anywhere else changes nothing.
        if (dragged == nullptr || !map || dragged->control != *map) return transition::Stay{};
        if (view.pointer) {
            pointer_in_map_ = editor_pointer_in_map(*view.pointer);
        } else {
            pointer_in_map_ = map_cell_element(drop->target, *map);
        }
        pointer_cell(view);
        // Without a pointer, pointer_cell has just cleared the hovered cell, so the cell of the
        // drop target takes its place. This must come after that call.
        if (!view.pointer && map_cell_element(drop->target, *map)) {
            const auto& target = std::get<element::Cell>(*drop->target);
            hover_ = std::pair{static_cast<std::int32_t>(target.column), static_cast<std::int32_t>(target.row)};
        }
        // Runs while dragging_ is still true to fix the final rectangle, which carry_out then
        // reads from the copy. Clearing dragging_ first would shrink it to the cell under the
        // pointer. A drop outside the map has no hovered cell, so its selection is cleared and no
        // tool runs.
        update_selection();
        dragging_ = false;
        if (pointer_in_map_) return carry_out(context, view);
        update_selection();
        redraw(context, view);
        return transition::Stay{};
    }
    if (std::holds_alternative<ev::SecondaryClick>(event)) return transition::Stay{};
    if (const auto* item = std::get_if<ev::Item>(&event)) {
        const std::uint16_t id = id_of(item->control);
        // Choosing the current category again keeps the kind list and its selection. A mode past 3
        // falls back to 0, which keeps the help text within its four entries.
        if (id == kCategoryOptions && item->item <= 2 && item->item != category_) {
            category_ = static_cast<std::uint8_t>(item->item);
            fill_kind_list(context, view);
        } else if (id == kModeOptions) {
            mode_ = item->item <= 3 ? static_cast<std::uint8_t>(item->item) : 0;
            view.set_text(d, kModeHelp, context.game.text(static_cast<std::uint16_t>(kModeHelpText + mode_)));
        }
        return common_end(context, view);
    }
    if (const auto* row = std::get_if<ev::Row>(&event)) {
        if (id_of(row->control) == kKindCombo) show_kind(context, view);
        return common_end(context, view);
    }
    if (const auto* click = std::get_if<ev::Click>(&event)) {
        const std::uint16_t id = id_of(click->control);
        if (view::ok_button(d) == click->control || id == 1) {
            if (copy_) {
                g::Grounds done = std::move(*copy_);
                copy_.reset();
                // The view goes into the block before the block is stored, otherwise the World
                // would get the old position. copy_ is already empty by then, so later calls find
                // nothing left to edit.
                done.set_view(map_view_);
                if (state.world) done.store_block(*state.world);
            }
            return transition::Close{answer::Done{}};
        }
        if (id == kZoomIn || id == kZoomOut) {
            const std::int32_t level = map_view_.zoom + (id == kZoomIn ? 1 : -1);
            // Levels stay within 0 to 2, so pixel_offset never meets its fatal level 3. At either
            // end the button has no effect on the view.
            if (level >= 0 && level <= 2) {
                map_view_ = map_view_.for_zoom(level);
                full_redraw_ = true;
            }
            return common_end(context, view);
        }
        for (const auto& [button, page] : kInfoButtons) {
            if (id != button) continue;
            if (copy_) {
                // Hands the page a snapshot of the unsaved copy together with the block's
                // position, written as 8 bytes. Without a copy the slot is cleared, so that no
                // earlier snapshot is left in it.
                std::array<std::uint8_t, 8> owner{};
                le::put_u64(owner.data(), copy_->position());
                state.grounds_summary = std::pair{std::vector<std::uint8_t>(copy_->bytes().begin(), copy_->bytes().end()), owner};
            } else {
                state.grounds_summary.reset();
            }
            return transition::Open{CycleRequest{page, args::Plain{}}};
        }
        return common_end(context, view);
    }
    const std::uint64_t kind = events::kind(event);
    if (kind <= 4) return transition::Stay{};
    return common_end(context, view);
}

// Applies the current tool to the selection in the copy. Building is paid for and placed at once;
// the other three tools only analyse, keep the result in pending_ and ask, and returned does the
// work. At the end the selection goes back to following the pointer, which does no harm to an open
// question because the analysis holds its own masks.
Transition GroundsEditorScreen::carry_out(ScreenContext& context, View& view) {
    if (!copy_) return transition::Stay{};
    const auto money = static_cast<std::int64_t>(copy_->money_available());
    Transition result = transition::Stay{};
    if (mode_ == g::kBuild) {
        Team* team = screen::active_club_record_mut(context);
        if (team == nullptr || !context.state.game) return transition::Stay{};
        GameRng& rng = context.state.game->rng;
        const g::BuildResult built = g::build_over_selection(*copy_, kind_, *team, rng);
        const auto* placements = std::get_if<g::Placements>(&built);
        // Reached when there is nothing to place. A result that is neither empty nor a list of
        // placements still asks for a full redraw.
        if (placements == nullptr || placements->positions.empty()) {
            copy_->set_selection(std::nullopt, mode_, kind_);
            if (!std::holds_alternative<std::monostate>(built) && placements == nullptr) full_redraw_ = true;
        } else if (placements->cost < money) {
            copy_->place_and_pay(kind_, placements->positions, *team, rng);
            copy_->set_selection(std::nullopt, mode_, kind_);
            full_redraw_ = true;
            show_money(context, view);
        } else {
            result = editor_message(kMessageDialog, kNoMoneyText, money_cell(placements->cost));
        }
    } else if (mode_ == g::kBuyLand) {
        if (auto a = g::analyse_area(*copy_); a && a->cost != 0) {
            if (a->cost <= money) {
                // The text depends on the facilities on the land and on whether their items have a
                // value: none gives 4365, one gives 4992 with value and 4993 without, several give
                // 4994 and 4995. Two facilities worth 0 therefore give 4995.
                const std::uint16_t text = a->facility_count < 1    ? 4365
                                           : a->facility_count == 1 ? (a->items_value >= 1 ? 4992 : 4993)
                                                                    : (a->items_value >= 1 ? 4994 : 4995);
                // The message is built before the analysis is moved into pending_, as it still
                // reads the cost and value from it.
                result = editor_message(kQuestionDialog, text, money_cell(a->cost), {args::ValueCellKind::Money, a->items_value});
                pending_ = std::move(*a);
            } else {
                result = editor_message(kMessageDialog, kNoMoneyText, money_cell(a->cost));
            }
        }
    } else if (mode_ == g::kSellLand) {
        if (auto s = g::analyse_selection(*copy_)) {
            if (s->unsellable) {
                result = editor_message(kMessageDialog, kUnsellableText);
            } else if (s->proceeds > 0) {
                result = editor_message(kQuestionDialog, kSellQuestionText, money_cell(s->proceeds));
                pending_ = std::move(*s);
            }
        }
    } else if (auto c = g::selection_clear_value(*copy_)) {
        if (c->stadium) {
            result = editor_message(kMessageDialog, kSiteNotClearedText);
        } else if (c->count != 0) {
            if (c->cost <= money) {
                // The text for one building takes only the cost; the one for several takes the
                // count first and the cost second.
                result = c->count == 1 ? editor_message(kQuestionDialog, kClearOneText, money_cell(c->cost))
                                       : editor_message(kQuestionDialog, kClearManyText, {args::ValueCellKind::Plain, c->count},
                                                        money_cell(c->cost));
                pending_ = std::move(*c);
            } else {
                result = editor_message(kMessageDialog, kNoMoneyToClearText, money_cell(c->cost));
            }
        }
    }
    update_selection();
    redraw(context, view);
    return result;
}

Transition GroundsEditorScreen::returned(ScreenContext& context, View& view, const CycleAnswer& answer) {
    pointer_snapshot_ = view.pointer;
    // Taken out and cleared before the answer is looked at, so a refusal drops the action too and
    // no later answer can carry it out. The explicit reset is needed because a moved-from optional
    // still holds a value. Returning from a message or an information page finds no action and
    // only refreshes the picture.
    std::optional<PendingGroundsAction> action = std::move(pending_);
    pending_.reset();
    Team* team = action ? screen::active_club_record_mut(context) : nullptr;
    if (action && std::holds_alternative<answer::Done>(answer) && team != nullptr && copy_) {
        if (const auto* buy = std::get_if<g::PurchaseAnalysis>(&*action)) {
            // The land changes in the copy, while the money is booked on the club at once. Costs
            // are booked as positive amounts and proceeds as negative ones: buying for 500 books
            // 500, selling for 500 books -500. show_money comes last so that it reads the credit
            // after the booking.
            copy_->buy_land(buy->cell_mask, buy->entries);
            ::qz::finances::book_amount(*team, buy->cost);
        } else if (const auto* sale = std::get_if<g::SaleAnalysis>(&*action)) {
            copy_->sell_land(sale->cell_mask, sale->entries);
            ::qz::finances::book_amount(*team, -sale->proceeds);
        } else if (const auto* clear = std::get_if<g::DemolitionAnalysis>(&*action)) {
            copy_->demolish_marked(clear->entry_mask, *team);
            ::qz::finances::book_amount(*team, clear->cost);
        }
        full_redraw_ = true;
        show_money(context, view);
    }
    pointer_cell(view);
    update_selection();
    redraw(context, view);
    return transition::Stay{};
}

Transition GroundsEditorScreen::tick(ScreenContext& context, View& view, float dt) {
    const DialogTemplate& d = context.dialog_template;
    const auto map = screen::control_index(d, kMapId);
    const auto* hovered_cell = view.hovered ? std::get_if<ev::GridCell>(&*view.hovered) : nullptr;
    // True when the pointer is over something other than the map. The tip and the pointer state
    // are then left alone, except during a drag, which goes on being followed.
    const bool other_target = view.hovered && !(hovered_cell != nullptr && map && hovered_cell->control == *map);
    if (dragging_ || !other_target) {
        if (view.pointer && (!pointer_snapshot_ || *pointer_snapshot_ != *view.pointer)) {
            update_tip(context, view);
        } else if (!view.pointer && !view.hovered) {
            pointer_in_map_ = false;
            tip_.reset();
        }
    }

    // At most one scroll step runs per tick, and the cap limits what a long frame can leave
    // behind: after a dt of 1 second the time is 0.12, one step leaves about 0.09, and only a few
    // further steps follow instead of some thirty.
    scroll_time_ = std::min(scroll_time_ + dt, kScrollCarry);
    if (scroll_time_ >= kScrollStep) {
        scroll_time_ -= kScrollStep;
        animation_time_ += kScrollStep;
        if (copy_) {
            // Without a pointer the centre of the 640 by 480 screen stands in, which touches no
            // edge, so only held arrow keys scroll. Opposite directions can both be set.
            const auto [px, py] = view.pointer.value_or(std::pair{320.0F, 240.0F});
            std::uint32_t flags = 0;
            if (px <= 0.0F || view.held_arrows[0] != 0) flags |= g::kScrollLeft;
            if (px >= 639.0F || view.held_arrows[1] != 0) flags |= g::kScrollRight;
            if (py <= 0.0F || view.held_arrows[2] != 0) flags |= g::kScrollUp;
            if (py >= 479.0F || view.held_arrows[3] != 0) flags |= g::kScrollDown;
            const g::GroundsView before = map_view_;
            if (copy_->scroll(map_view_, flags)) tip_.reset();
            if (map_view_ != before) full_redraw_ = true;
            if (animation_time_ >= kAnimationStep) {
                animation_time_ = 0;
                animate(context);
            }
        }
    }

    const auto hover_before = hover_;
    // Runs after scrolling, since a pointer at rest lies over a different cell once the map has
    // moved. Comparing with the cell before keeps idle ticks from redrawing.
    pointer_cell(view);
    // The tip last handed to the map is what the view shows.
    const auto* shown = screen::control_state<widget::Static>(d, view, kMapId);
    const bool tip_changed = shown != nullptr && (shown->label != tip_ || (tip_ && shown->label_at != tip_at_));
    if (hover_ != hover_before || tip_changed || full_redraw_) {
        update_selection();
        redraw(context, view);
    }

    if (copy_) {
        const auto volumes = copy_->kinds_in_view(map_view_);
        std::vector<std::pair<std::string, std::uint8_t>> loops;
        for (std::size_t k = 0; k < g::kAmbienceGroups; ++k) {
            // Clamped before the narrowing to 8 bits, where 300 would otherwise wrap to 44. Groups
            // at volume 0 stay in the list, so it has the same length and order each time and the
            // comparison below replaces it only when a volume changed.
            loops.emplace_back(g::kAmbienceSounds[k], static_cast<std::uint8_t>(std::clamp(volumes[k], 0, 50)));
        }
        if (loops != view.ambient_loops) view.ambient_loops = std::move(loops);
    }
    return transition::Stay{};
}

}  // namespace qz::screens::grounds
