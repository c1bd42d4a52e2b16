/*
 * Keeps a working copy of one training program, its name and 21 unit codes, and writes it back to
 * the human's templates when another program is picked or OK is pressed. open() prepares the
 * controls and calls load(), which fills the copy and has draw() show it. In event() a click on a
 * grid cell moves the cursor, and a unit button writes its unit there and steps the cursor on. The
 * copy must be saved before the next load(), which overwrites it.
 */
#include "qz_screens/screens/training/editor.hpp"

#include <algorithm>
#include <vector>

#include "qz_core/players/training_plans.hpp"
#include "qz_files/text.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/training/training.hpp"

namespace qz::screens::training::editor {
namespace {

constexpr std::array<std::uint16_t, 1> kEditorDialogs = {kDialog};
constexpr std::size_t kEditorGroups = 7;
// The x and y of each unit group's buttons, indexed by the group's position in the training rules,
// so the order here must follow the order there.
constexpr std::array<std::array<float, 2>, kEditorGroups> kEditorGroupPlaces = {
    {{17, 52}, {133, 52}, {249, 52}, {249, 152}, {17, 196}, {133, 196}, {249, 196}}};
constexpr Rgb kEditorCursorColour = {255, 0, 0};
constexpr Rgb kEditorPressedColour = {0, 0, 255};
constexpr std::uint16_t kEditorOkPicture = 1272;

// Searches the grid for the control's id, because the ids do not run row by row and no arithmetic
// gives the cell: 4478 is day 0, unit 1, while 4479 is day 1, unit 0. A control without an id or
// outside the grid gives nothing.
std::optional<ProgramEditorScreen::Cursor> editor_cell(const DialogTemplate& d, std::size_t index) {
    if (index >= d.controls.size() || !d.controls[index].id) return std::nullopt;
    const std::uint16_t id = *d.controls[index].id;
    for (std::size_t day = 0; day < kGrid.size(); ++day) {
        for (std::size_t unit = 0; unit < 3; ++unit) {
            if (kGrid[day][unit] == id) return ProgramEditorScreen::Cursor{static_cast<std::uint8_t>(day), static_cast<std::uint8_t>(unit)};
        }
    }
    return std::nullopt;
}

// The button counts as OK by its id 1 or by its picture, so either one is enough.
bool is_editor_ok(const DialogControl& control) {
    const auto* button = control.kind.get<rch::ControlKind::Button>();
    return control.id == 1 || (button != nullptr && button->picture == kEditorOkPicture);
}

// Without a colour the text's own colour is switched off again, which is how draw() takes an old
// mark away. Controls that are not texts are left alone.
void mark_text(View& view, std::size_t index, std::optional<Rgb> colour) {
    if (index >= view.states.size()) return;
    if (auto* text = view.states[index].as<widget::Text>()) {
        text->own_colour = colour.has_value();
        text->colour = colour.value_or(Rgb{});
    }
}

}  // namespace

// The caption goes in even without base data; the unit buttons need the training rules and are
// left out then. Groups past the seventh have no place and get no buttons.
void patch_dialog(rch::DialogMap& dialogs, std::span<const std::uint16_t>, const BaseData* base) {
    auto it = dialogs.find(kDialog);
    if (it == dialogs.end()) return;
    DialogTemplate& d = it->second;
    patches::insert_caption(d, kCaptionId, d.title);
    if (base == nullptr) return;
    const auto& groups = base->rules.training.groups;
    for (std::size_t g = 0; g < groups.size() && g < kEditorGroups; ++g) {
        add_unit_buttons(d, g, groups[g].items.size(), kEditorGroupPlaces[g][0], kEditorGroupPlaces[g][1]);
    }
}

std::span<const std::uint16_t> ProgramEditorScreen::dialogs() const { return kEditorDialogs; }

// Without a program index in the arguments nothing is set up. An index past the program list is
// accepted: no row is selected, and load() shows an empty program.
void ProgramEditorScreen::open(ScreenContext& context, View& view, const DialogArgs& args) {
    const auto* request = std::get_if<args::Selection>(&args);
    if (request == nullptr) return;
    const DialogTemplate& d = context.dialog_template;
    cursor_ = Cursor{};
    pressed_.reset();
    show_unit_buttons(context.game, d, view);
    for (const auto& day : kGrid) {
        for (const std::uint16_t id : day) {
            // The grid cells are texts, and event() takes the cursor from clicks on them, so they
            // have to be made clickable first.
            if (auto* text = screen::control_state<widget::Text>(d, view, id)) text->clickable = true;
        }
    }
    if (auto* list = screen::control_state<widget::List>(d, view, kProgramNames)) {
        list->items.clear();
        if (const HumanManager* human = screen::current_human(context.state)) {
            for (const PlanTemplate& program : human->plan_templates) list->items.push_back(program.name);
        }
        list->first_row = 0;
        list->selected.reset();
        if (request->value < list->items.size()) list->selected = static_cast<std::size_t>(request->value);
    }
    if (const auto field = screen::control_index(d, kNameField); field && screen::control_state<widget::Edit>(d, view, kNameField)) {
        view.focus = *field;
    }
    load(context, view, request->value);
}

// Name and units are cleared first, so a missing human or an index past his templates leaves an
// empty name and zero units, not the previous program's. Cursor and pressed button stay as they
// are when the program changes.
void ProgramEditorScreen::load(ScreenContext& context, View& view, std::uint64_t program) {
    program_ = program;
    name_.clear();
    units_.fill(0);
    const HumanManager* human = screen::current_human(context.state);
    if (human != nullptr && program < human->plan_templates.size()) {
        name_ = human->plan_templates[program].name;
        units_ = human->plan_templates[program].settings;
    }
    view.set_text(context.dialog_template, kNameField, name_);
    draw(context, view);
}

// Sets or clears the mark of each grid cell and unit button anew, so callers just change the state
// and draw again. The units lie day by day: day 2, unit 1 is entry 3 * 2 + 1 = 7.
void ProgramEditorScreen::draw(ScreenContext& context, View& view) const {
    const DialogTemplate& d = context.dialog_template;
    for (std::size_t day = 0; day < kGrid.size(); ++day) {
        for (std::size_t unit = 0; unit < 3; ++unit) {
            const auto index = screen::control_index(d, kGrid[day][unit]);
            if (!index) continue;
            view.set_text_at(*index, unit_name(context.game, units_[3 * day + unit]));
            const bool at_cursor = cursor_.day == day && cursor_.unit == unit;
            mark_text(view, *index, at_cursor ? std::optional(kEditorCursorColour) : std::nullopt);
        }
    }
    for (std::size_t i = 0; i < d.controls.size(); ++i) {
        const auto id = d.controls[i].id;
        if (!id || !unit_button(*id)) continue;
        // With no button pressed yet, pressed_ is empty and equals no id, so no button is marked.
        mark_text(view, i, id == pressed_ ? std::optional(kEditorPressedColour) : std::nullopt);
    }
}

// Updates the edited template first and then encodes the whole template list, since the manager's
// record takes the programs as one block. An index past the templates changes none of them, but
// the block is still written.
void ProgramEditorScreen::save(ScreenContext& context, const View& view) {
    const auto field = screen::control_index(context.dialog_template, kNameField);
    // The name is cut to its longest saved length before it is stored, so the template and the
    // manager's record get the same text.
    name_ = first_characters(field ? view.control_text(*field) : std::string(), kNameLength);
    HumanManager* human = screen::current_human(context.state);
    if (human == nullptr) return;
    if (program_ < human->plan_templates.size()) {
        human->plan_templates[program_].name = name_;
        human->plan_templates[program_].settings = units_;
    }
    std::vector<::qz::training::TrainingProgram> programs;
    programs.reserve(human->plan_templates.size());
    for (const PlanTemplate& t : human->plan_templates) programs.push_back({t.name, t.settings});
    if (Manager* manager = screen::current_manager(context.state)) {
        manager->set_training_plan(::qz::training::encode_programs(programs));
    }
}

Transition ProgramEditorScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (const auto* press = std::get_if<ev::ControlClick>(&event)) {
        if (const auto cell = editor_cell(d, press->control)) {
            cursor_ = *cell;
            draw(context, view);
            return transition::Stay{};
        }
        const auto id = press->control < d.controls.size() ? d.controls[press->control].id : std::nullopt;
        if (const auto item = id ? unit_item(context.game, *id) : std::nullopt) {
            // The second value of the button's item is the unit code that the program stores;
            // draw() turns it back into a name.
            units_[3u * cursor_.day + cursor_.unit] = (*item)[1];
            // Moves on to the next unit so that a week can be filled by pressing buttons in turn.
            // After day 3, unit 2 comes day 4, unit 0, and after the last unit of day 6 the cursor
            // wraps to day 0.
            if (++cursor_.unit == 3) {
                cursor_.unit = 0;
                cursor_.day = static_cast<std::uint8_t>((cursor_.day + 1) % 7);
            }
            pressed_ = *id;
            draw(context, view);
        }
        return transition::Stay{};
    }
    if (const auto* row = std::get_if<ev::Row>(&event)) {
        const auto* list = screen::control_state<widget::List>(d, view, kProgramNames);
        // The program is taken from the list's selection, not from the event's row, so an event
        // without a selection does nothing.
        if (screen::control_index(d, kProgramNames) != row->control || list == nullptr || !list->selected) {
            return transition::Stay{};
        }
        // Picking the program already open does nothing; loading it again would throw away the
        // unsaved edits. For another one, save() must run before load() replaces the working copy
        // and program_.
        if (*list->selected != program_) {
            save(context, view);
            load(context, view, *list->selected);
        }
        return transition::Stay{};
    }
    if (const auto* click = std::get_if<ev::Click>(&event); click && click->control < d.controls.size()) {
        if (is_editor_ok(d.controls[click->control])) {
            save(context, view);
            return transition::Close{answer::Done{}};
        }
    }
    return transition::Stay{};
}

}  // namespace qz::screens::training::editor
