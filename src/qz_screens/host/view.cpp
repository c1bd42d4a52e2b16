/*
 * Creates the live state of a dialog from its template and applies user events to it. `View::make`
 * builds one state per control, and `handle_event` then routes each event, first to an open
 * drop-down and otherwise to the control the event names. Its result tells the caller whether the
 * screen should see the event too, so false can also mean that the control dealt with it alone.
 * Scrolling and stepping work in signed 64-bit numbers and clamp before storing, which keeps row
 * indices from wrapping below zero. The geometry helpers supply the row counts that these limits
 * depend on.
 */
#include "qz_screens/host/view.hpp"

#include <algorithm>
#include <cmath>

namespace qz {
namespace {

using Kind = rch::ControlKind;

// `std::clamp` is undefined when the upper bound lies below the lower one; raising it to `lo`
// makes such a range collapse to `lo`.
std::int64_t clamp64(std::int64_t v, std::int64_t lo, std::int64_t hi) { return std::clamp(v, lo, std::max(lo, hi)); }

void take_columns(const std::vector<rch::TabStop>& columns, std::vector<float>& tab_stops,
                  std::vector<ColumnFormat>& formats) {
    // Without columns the text gets a single stop at 0 and no formats. Otherwise both vectors grow
    // together, so stop k and format k describe the same column.
    if (columns.empty()) {
        tab_stops = {0.0f};
        return;
    }
    for (const auto& column : columns) {
        tab_stops.push_back(column.position);
        formats.emplace_back(column.align, column.width);
    }
}

// Every two-character "\n" of a classic option text becomes a line break.
std::string with_line_breaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end, or before any other letter, is copied unchanged. On a match
        // the extra step below skips the "n".
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

}  // namespace

namespace widget {

void List::scroll_by(std::int64_t delta, std::size_t visible) {
    const std::int64_t count = static_cast<std::int64_t>(items.size());
    // With 30 items and 12 visible the maximum is 18, so row 17 moved by 3 stops at 18. A list
    // shorter than its area gives a negative difference, raised to 0 so that it stays at the top.
    const std::int64_t maximum = std::max<std::int64_t>(count - static_cast<std::int64_t>(visible), 0);
    first_row = static_cast<std::size_t>(clamp64(static_cast<std::int64_t>(first_row) + delta, 0, maximum));
}

// The argument is 64-bit so that callers can pass value + 1 or value - 1 at the limits of a 32-bit
// value without overflow.
void Range::set_clamped(std::int64_t v) { value = static_cast<std::int32_t>(clamp64(v, min, max)); }

bool Options::choose(std::size_t item) {
    // The flag vectors may be shorter than the item list; an item without an entry counts as shown
    // and enabled.
    if ((item < hidden.size() && hidden[item]) || (item < disabled.size() && disabled[item])) return false;
    // Deselecting is tested before `locked`, so a locked group can still be cleared. The check for
    // selected >= 0 must precede the cast, which would turn -1 into a huge index.
    if (deselectable && selected >= 0 && static_cast<std::size_t>(selected) == item) {
        selected = -1;
    } else if (!locked) {
        selected = static_cast<std::int64_t>(item);
    }
    // True means the click was accepted, even when a locked group kept its selection.
    return true;
}

void Table::scroll_rows(std::int64_t delta) {
    std::int64_t maximum = 0;
    if (const auto* scrolled = std::get_if<ScrolledBarChart>(&layout)) {
        // Capping at the signed maximum keeps a very large unsigned limit from turning negative in
        // the cast.
        maximum = static_cast<std::int64_t>(std::min<std::uint64_t>(scrolled->scroll_maximum, INT64_MAX));
    } else {
        maximum = std::max<std::int64_t>(static_cast<std::int64_t>(rows.size()) - 25, 0);
    }
    first_row = static_cast<std::size_t>(clamp64(static_cast<std::int64_t>(first_row) + delta, 0, maximum));
}

void Table::scroll_page(std::int64_t delta) {
    if (!page) return;
    // `page` is limited by rows, not by whole pages: 14 rows allow the values 0 to 4. With ten
    // rows or fewer it stays at 0.
    const std::int64_t maximum = std::max<std::int64_t>(static_cast<std::int64_t>(rows.size()) - 10, 0);
    page = static_cast<std::size_t>(clamp64(static_cast<std::int64_t>(*page) + delta, 0, maximum));
}

}  // namespace widget

// Chooses the widget alternative from the control's kind and copies over the template's texts and
// column layout; everything else starts at the widget's defaults. `std::get` throws if the payload
// does not match the kind id, so the two must agree.
ControlState ControlState::from_control(const rch::DialogControl& control) {
    ControlState state;
    const auto& payload = control.kind.payload;
    switch (control.kind.id()) {
        case Kind::Id::Text: {
            widget::Text text;
            text.text = control.text;
            state.widget = std::move(text);
            break;
        }
        case Kind::Id::Button:
        case Kind::Id::StateButton:
        case Kind::Id::PressButton:
            state.widget = widget::Button{};
            break;
        case Kind::Id::List: {
            widget::List list;
            take_columns(std::get<Kind::List>(payload).tab_stops, list.tab_stops, list.column_formats);
            state.widget = std::move(list);
            break;
        }
        case Kind::Id::Static:
            state.widget = widget::Static{};
            break;
        case Kind::Id::Anim:
            state.widget = widget::Anim{};
            break;
        case Kind::Id::Spin:
            state.widget = widget::Spin{};
            break;
        case Kind::Id::Slider:
            state.widget = widget::Slider{};
            break;
        case Kind::Id::TabText: {
            widget::TabText tab;
            tab.text = control.text;
            take_columns(std::get<Kind::TabText>(payload).tab_stops, tab.tab_stops, tab.column_formats);
            state.widget = std::move(tab);
            break;
        }
        case Kind::Id::Edit: {
            widget::Edit edit;
            edit.text = control.text;
            state.widget = std::move(edit);
            break;
        }
        case Kind::Id::Options: {
            const auto& options = std::get<Kind::Options>(payload);
            widget::Options group;
            // Items are appended in template order, so the item index in an event also finds its
            // text and flags.
            for (const auto& item : options.items) group.texts.push_back(with_line_breaks(item.text));
            group.deselectable = (options.flags & 0x400) != 0;
            state.widget = std::move(group);
            break;
        }
        case Kind::Id::Check: {
            widget::Check check;
            check.label = control.text;
            state.widget = std::move(check);
            break;
        }
        case Kind::Id::Combo:
            state.widget = widget::Combo{};
            break;
        case Kind::Id::PopupList:
            state.widget = widget::PopupList{};
            break;
        case Kind::Id::Tip:
            state.widget = widget::Tip{};
            break;
        case Kind::Id::Image:
            state.widget = widget::Image{};
            break;
        case Kind::Id::Bar:
            state.widget = widget::Bar{};
            break;
        case Kind::Id::Paint:
            state.widget = widget::Paint{};
            break;
        case Kind::Id::Table:
            state.widget = widget::Table{};
            break;
        case Kind::Id::Fader:
            state.widget = widget::Fader{};
            break;
        case Kind::Id::Unknown:
            // An unknown kind still gets a state, which keeps later controls at the same index in
            // `states` as in the template.
            state.widget = widget::Empty{};
            break;
    }
    return state;
}

View View::make(const rch::DialogTemplate& dialog_template, std::uint16_t dialog) {
    View view;
    view.states.reserve(dialog_template.controls.size());
    for (const auto& control : dialog_template.controls) view.states.push_back(ControlState::from_control(control));
    view.dialog = dialog;
    return view;
}

void View::disable(const TargetKey& key) {
    // The linear search keeps each key unique, so callers may disable the same target repeatedly.
    if (std::find(disabled.begin(), disabled.end(), key) == disabled.end()) disabled.push_back(key);
}

namespace view {

float row_height(const rch::DialogControl& control) {
    if (const auto* list = control.kind.get<rch::ControlKind::List>()) {
        // The fallback for 0 also protects `visible_rows`, which divides by this height.
        if (list->row_height != 0) return list->row_height;
    }
    return 14.0f;
}

RectF list_row_rect(const rch::DialogControl& control, std::size_t row) {
    const auto& r = control.rect;
    const float h = row_height(control);
    // Rows start one pixel below the top edge. With top 100 and height 14, row 2 spans 129 to 143;
    // the lower edge is cut at the control's bottom, so a last partial row is shorter.
    const float y0 = r.top + 1 + static_cast<float>(row) * h;
    const float y1 = std::min(r.bottom, r.top + 1 + static_cast<float>(row + 1) * h);
    return {r.left, y0, r.right, y1};
}

std::size_t visible_rows(const rch::DialogControl& control) {
    // Only whole rows count: a height of 100 with rows of 14 gives 7.
    const float rows = std::floor((control.rect.bottom - control.rect.top) / row_height(control));
    // A rectangle from a dialog file may be of any size; past 2^31 rows the count stays there.
    return rows > 0 ? static_cast<std::size_t>(std::min(rows, 2147483648.0f)) : 0;
}

std::size_t combo_rows(const rch::DialogControl& control) {
    const auto* combo = control.kind.get<rch::ControlKind::Combo>();
    const std::int64_t height = static_cast<std::int64_t>(control.rect.bottom - control.rect.top);
    const std::int64_t drop = combo ? combo->drop_height : 0;
    // A control 20 high with a drop height of 100 gives (20 + 100 - 19) / 16 = 6 rows. The lower
    // limit of 1 covers small sizes and controls that are not combos.
    return static_cast<std::size_t>(std::max<std::int64_t>(1, (height + drop - 19) / 16));
}

std::size_t combo_scroll_maximum(const rch::DialogControl& control, const widget::Combo& combo) {
    const std::size_t shown = combo_rows(control);
    // Comparing first avoids unsigned wrap-around when all items fit. Ten items with six shown can
    // scroll by 4.
    return combo.items.size() > shown ? combo.items.size() - shown : 0;
}

}  // namespace view

namespace {

// Step 1 of the event handling: an open drop-down takes every event.
bool serve_open_combo(View& view, const rch::DialogTemplate& dialog_template, std::size_t c, widget::Combo& combo,
                      const UiEvent& event) {
    if (const auto* row = std::get_if<ev::Row>(&event); row && row->control == c) {
        combo.open = false;
        // The event counts rows from the top of the drop-down, so the scroll offset is added:
        // shown row 2 with `first_row` 3 picks item 5. A row past the last item just closes the
        // box.
        const std::size_t p = combo.first_row + row->row;
        if (p < combo.items.size()) {
            combo.selected = p;
            return true;
        }
        return false;
    }
    if (const auto* scroll = std::get_if<ev::ScrollRows>(&event); scroll && scroll->control == c) {
        const std::size_t maximum =
            c < dialog_template.controls.size() ? view::combo_scroll_maximum(dialog_template.controls[c], combo) : 0;
        // Signed arithmetic lets a step up from row 0 reach -1, which the clamp brings back to 0.
        // The drop-down stays open while scrolling.
        const std::int64_t next = static_cast<std::int64_t>(combo.first_row) + (scroll->up ? -1 : 1);
        combo.first_row = static_cast<std::size_t>(clamp64(next, 0, static_cast<std::int64_t>(maximum)));
        return false;
    }
    (void)view;
    // Any other event, even one meant for another control, only closes the drop-down and is not
    // passed on to the screen.
    combo.open = false;
    return false;
}

}  // namespace

void View::scroll_list_by_wheel(const rch::DialogTemplate& dialog_template, std::int64_t notches) {
    // The wheel acts on the target under the pointer, not on the focused control; with nothing
    // hovered, or a target that is neither row nor arrow, nothing moves.
    if (!hovered) return;
    std::size_t i = 0;
    if (const auto* row = std::get_if<ev::Row>(&*hovered)) i = row->control;
    else if (const auto* scroll = std::get_if<ev::ScrollRows>(&*hovered)) i = scroll->control;
    else return;
    if (i >= states.size() || i >= dialog_template.controls.size()) return;
    auto* list = states[i].as<widget::List>();
    if (!list) return;
    // Far more notches than any list has rows behave like that many.
    notches = std::clamp<std::int64_t>(notches, -(std::int64_t{1} << 40), std::int64_t{1} << 40);
    // The minus sign makes positive notches scroll up: 2 notches move `first_row` by -6.
    list->scroll_by(-3 * notches, view::visible_rows(dialog_template.controls[i]));
}

bool View::handle_event(const rch::DialogTemplate& dialog_template, const UiEvent& event) {
    // The first open combo takes the event and ends the handling, so this check has to come before
    // the event reaches its own control.
    for (std::size_t c = 0; c < states.size(); ++c) {
        auto* combo = states[c].as<widget::Combo>();
        if (combo && combo->open) return serve_open_combo(*this, dialog_template, c, *combo, event);
    }

    const std::size_t i = events::control(event);
    // An index beyond the states leaves a null pointer, and every `as` lookup below then yields
    // null instead of reading out of range.
    ControlState* state = i < states.size() ? &states[i] : nullptr;
    // The pointer argument is never read; its type alone selects the widget alternative.
    auto as = [state]<typename T>(T*) -> T* { return state ? state->as<T>() : nullptr; };
    // Spin, Slider and Fader share the `Range` base but are separate variant alternatives, so each
    // must be asked for by its own type.
    auto range = [&]() -> widget::Range* {
        if (auto* s = as((widget::Spin*)nullptr)) return s;
        if (auto* s = as((widget::Slider*)nullptr)) return s;
        if (auto* s = as((widget::Fader*)nullptr)) return s;
        return nullptr;
    };

    return std::visit(
        [&](const auto& e) -> bool {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, ev::Drop> || std::is_same_v<T, ev::SecondaryClick>) {
                return true;
            } else if constexpr (std::is_same_v<T, ev::Item>) {
                if (auto* bar = as((widget::Bar*)nullptr)) {
                    // A disabled part of a bar is refused; a part beyond the flags counts as
                    // enabled.
                    return !(e.item < bar->disabled.size() && bar->disabled[e.item]);
                }
                // A popup list without a position is closed, so its items are refused.
                if (auto* popup = as((widget::PopupList*)nullptr)) return popup->position.has_value();
                if (auto* options = as((widget::Options*)nullptr)) return options->choose(e.item);
                return false;
            } else if constexpr (std::is_same_v<T, ev::Click>) {
                // Only an inactive button blocks a click; clicks on other kinds of control go on
                // to the screen.
                if (auto* button = as((widget::Button*)nullptr)) return !button->inactive;
                return true;
            } else if constexpr (std::is_same_v<T, ev::Row> || std::is_same_v<T, ev::RowCell>) {
                if constexpr (std::is_same_v<T, ev::Row>) {
                    if (auto* combo = as((widget::Combo*)nullptr)) {
                        combo->open = false;
                        const std::size_t p = std::max(e.row, combo->first_row);
                        if (p < combo->items.size()) {
                            combo->selected = p;
                            return true;
                        }
                        return false;
                    }
                }
                if (auto* list = as((widget::List*)nullptr)) {
                    // Turns the shown row into an item index. A click on the empty area below the
                    // last item keeps the old selection and is not reported.
                    const std::size_t p = e.row + list->first_row;
                    if (p < list->items.size()) {
                        list->selected = p;
                        return true;
                    }
                    return false;
                }
                return false;
            } else if constexpr (std::is_same_v<T, ev::GridCell>) {
                return true;
            } else if constexpr (std::is_same_v<T, ev::EditClick>) {
                // Only a read-only edit field is turned away here; other controls can take the
                // focus through this event.
                if (auto* edit = as((widget::Edit*)nullptr); edit && edit->read_only) return false;
                // A damaged dialog file can name a control it does not have: typing would have
                // nowhere to go, so such a click leaves the focus where it was.
                if (i < states.size() && i < dialog_template.controls.size()) focus = i;
                return true;
            } else if constexpr (std::is_same_v<T, ev::SpinStep> || std::is_same_v<T, ev::Step>) {
                // Direction 0 steps down and any other value steps up. The sum is widened to 64
                // bits before clamping, so a value at the 32-bit limit cannot overflow.
                if (auto* r = range()) r->set_clamped(std::int64_t{r->value} + (e.direction == 0 ? -1 : 1));
                return true;
            } else if constexpr (std::is_same_v<T, ev::ControlClick>) {
                return true;
            } else if constexpr (std::is_same_v<T, ev::CheckToggle>) {
                // A disabled or absent check box returns false, so the screen only hears of real
                // changes.
                if (auto* check = as((widget::Check*)nullptr); check && !check->disabled) {
                    check->checked = !check->checked;
                    return true;
                }
                return false;
            } else if constexpr (std::is_same_v<T, ev::ComboToggle>) {
                if (auto* combo = as((widget::Combo*)nullptr); combo && !combo->locked && !combo->no_items) {
                    combo->open = true;
                    // Each opening starts at the first item, even when the selected one lies
                    // further down. The screen is not told, since nothing has been chosen yet.
                    combo->first_row = 0;
                }
                return false;
            } else if constexpr (std::is_same_v<T, ev::SliderTrack>) {
                return false;
            } else if constexpr (std::is_same_v<T, ev::SetValue>) {
                if (auto* r = range()) r->set_clamped(e.value);
                return true;
            } else if constexpr (std::is_same_v<T, ev::ScrollRows>) {
                if (auto* list = as((widget::List*)nullptr)) {
                    const std::size_t v = i < dialog_template.controls.size()
                                              ? view::visible_rows(dialog_template.controls[i])
                                              : 0;
                    // A list scrolls by itself and hides the event from the screen, while a table
                    // below scrolls and passes it on.
                    list->scroll_by(e.up ? -1 : 1, v);
                    return false;
                }
                if (auto* table = as((widget::Table*)nullptr)) {
                    table->scroll_rows(e.up ? -1 : 1);
                    return true;
                }
                return false;
            } else if constexpr (std::is_same_v<T, ev::ScrollPage>) {
                if (auto* table = as((widget::Table*)nullptr)) {
                    // The event reaches the screen even when the table has no page scroller or is
                    // already at its limit.
                    table->scroll_page(e.direction == 0 ? -1 : 1);
                    return true;
                }
                return false;
            } else {
                // The last branch accepts one type only, so adding an event type without handling
                // it above stops the build here.
                static_assert(std::is_same_v<T, ev::DragHandle>);
                return true;
            }
        },
        event);
}

}  // namespace qz
