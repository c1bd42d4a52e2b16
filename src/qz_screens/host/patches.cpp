/*
 * Edits the loaded dialog templates in place, as one ordered list of steps. `make_steps` wraps
 * patch functions with different parameters into `PatchStep` values; the pass marks the game as
 * patched, works out the navigation-bar positions and base data once, and hands them to the steps
 * in turn. The steps share one dialog map, so a later one sees the controls that earlier ones
 * inserted, removed or appended. Positions in a control list therefore depend on the order of the
 * steps, while control ids do not.
 */
#include "qz_screens/host/patches.hpp"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "qz_files/fatal.hpp"
#include "qz_screens/screens/finances/bank.hpp"
#include "qz_screens/screens/finances/donations.hpp"
#include "qz_screens/screens/finances/grounds.hpp"
#include "qz_screens/screens/finances/illegal.hpp"
#include "qz_screens/screens/finances/kalkulation.hpp"
#include "qz_screens/screens/finances/merchandise.hpp"
#include "qz_screens/screens/finances/stadium.hpp"
#include "qz_screens/screens/honours/beliebtheit.hpp"
#include "qz_screens/screens/honours/betting.hpp"
#include "qz_screens/screens/honours/confidence.hpp"
#include "qz_screens/screens/honours/honours.hpp"
#include "qz_screens/screens/honours/market.hpp"
#include "qz_screens/screens/honours/pay.hpp"
#include "qz_screens/screens/honours/privates.hpp"
#include "qz_screens/screens/honours/scores.hpp"
#include "qz_screens/screens/honours/season_records.hpp"
#include "qz_screens/screens/honours/trainer_erfolge.hpp"
#include "qz_screens/screens/market/market.hpp"
#include "qz_screens/screens/market/search.hpp"
#include "qz_screens/screens/market/talk.hpp"
#include "qz_screens/screens/office/board.hpp"
#include "qz_screens/screens/office/calendar.hpp"
#include "qz_screens/screens/office/camp.hpp"
#include "qz_screens/screens/office/duties.hpp"
#include "qz_screens/screens/office/friendly.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/office/konfig3d.hpp"
#include "qz_screens/screens/office/menu_text.hpp"
#include "qz_screens/screens/office/musik.hpp"
#include "qz_screens/screens/office/notepad.hpp"
#include "qz_screens/screens/office/office.hpp"
#include "qz_screens/screens/office/optionen.hpp"
#include "qz_screens/screens/office/planner.hpp"
#include "qz_screens/screens/office/club_marks.hpp"
#include "qz_screens/screens/office/year.hpp"
#include "qz_screens/screens/squad/comparison.hpp"
#include "qz_screens/screens/squad/formations.hpp"
#include "qz_screens/screens/squad/opponent.hpp"
#include "qz_screens/screens/squad/playerinfo.hpp"
#include "qz_screens/screens/squad/prematch.hpp"
#include "qz_screens/screens/squad/squad.hpp"
#include "qz_screens/screens/start/start_menu.hpp"
#include "qz_screens/screens/statistics/statistics.hpp"
#include "qz_screens/screens/training/career.hpp"
#include "qz_screens/screens/training/doping.hpp"
#include "qz_screens/screens/training/editor.hpp"
#include "qz_screens/screens/training/individual.hpp"
#include "qz_screens/screens/training/licence.hpp"
#include "qz_screens/screens/training/long_term.hpp"
#include "qz_screens/screens/training/medical.hpp"
#include "qz_screens/screens/training/performance.hpp"
#include "qz_screens/screens/training/rooms.hpp"
#include "qz_screens/screens/training/settings.hpp"
#include "qz_screens/screens/training/training.hpp"
#include "qz_screens/screens/training/youth.hpp"
#include "qz_screens/screens/training/youth_tables.hpp"

namespace qz::patches {
namespace {

using Bar = std::span<const std::uint16_t>;
using rch::DialogMap;

// Looks up with `find` and not `operator[]`, which would add an empty dialog for a missing number.
// The null result is what lets the edits below skip a dialog that isn't in the map.
DialogTemplate* find(DialogMap& dialogs, std::uint16_t number) {
    auto it = dialogs.find(number);
    return it == dialogs.end() ? nullptr : &it->second;
}

// A module patch that takes the dialog map alone.
PatchStep module(std::string_view name, void (*patch)(DialogMap&)) {
    // The positional values are name, `module`, `run`, `built` and `run_with_base`. The lambda
    // drops the bar to fit the common signature, and the empty last function makes the pass call
    // `run`.
    return PatchStep{name, true, [patch](DialogMap& dialogs, Bar) { patch(dialogs); }, true, {}};
}
// A module patch that also takes the navigation-bar positions.
PatchStep module_with_bar(std::string_view name, void (*patch)(DialogMap&, Bar)) {
    return PatchStep{name, true, patch, true, {}};
}
// A module patch that takes the navigation-bar positions and the base data's line-up rules.
PatchStep module_with_base(std::string_view name, void (*patch)(DialogMap&, Bar, const LineupRules*)) {
    // `run` is filled as well, with null rules, so calling it directly has the same effect as a
    // game without base data; the pass itself prefers `run_with_base`.
    PatchStep step{name, true, [patch](DialogMap& dialogs, Bar bar) { patch(dialogs, bar, nullptr); }, true, {}};
    step.run_with_base = [patch](DialogMap& dialogs, Bar bar, const BaseData* base) {
        // Points into the base data instead of copying the rules, so the pointer is good only as
        // long as the base data lives.
        patch(dialogs, bar, base != nullptr ? &base->rules.lineup : nullptr);
    };
    return step;
}
// A module patch that takes the navigation-bar positions and the whole base data.
PatchStep module_with_base_data(std::string_view name, void (*patch)(DialogMap&, Bar, const BaseData*)) {
    PatchStep step{name, true, [patch](DialogMap& dialogs, Bar bar) { patch(dialogs, bar, nullptr); }, true, {}};
    step.run_with_base = patch;
    return step;
}
// False marks the step as an edit of the pass; the flag has no influence on how `patch_dialogs`
// runs it.
PatchStep own(std::string_view name, void (*edit)(DialogMap&, Bar)) { return PatchStep{name, false, edit, true, {}}; }

// Dialog 271: the tactics screen navigates with the bar instead of an OK button.
void edit_271(DialogMap& dialogs, Bar bar) {
    if (DialogTemplate* d = find(dialogs, 271)) {
        remove_ok_button(d->controls);
        screens::hub::add_navigation_bar(*d, bar);
    }
}

// The training notices 241-243 carry their title as a caption.
void edit_241_243(DialogMap& dialogs, Bar) {
    for (std::uint16_t n : {241, 242, 243}) {
        // The training notice's `open` later writes the title or a training text to this id, so
        // the constant here and the one in the notices header must stay equal.
        if (DialogTemplate* d = find(dialogs, n)) insert_caption(*d, kCaptionId, d->title);
    }
}

void edit_489(DialogMap& dialogs, Bar) {
    if (DialogTemplate* d = find(dialogs, 489)) insert_caption(*d, kCaptionId, d->title);
}

void edit_349(DialogMap& dialogs, Bar bar) {
    if (DialogTemplate* d = find(dialogs, 349)) {
        remove_ok_button(d->controls);
        // The caption goes in with empty text: this creates the control at index 0, under an id by
        // which a text can be set.
        insert_caption(*d, kFinanceCaptionId, {});
        screens::hub::add_navigation_bar(*d, bar);
    }
}

void edit_417(DialogMap& dialogs, Bar bar) {
    if (DialogTemplate* d = find(dialogs, 417)) {
        insert_caption(*d, kFinanceCaptionId, {});
        screens::hub::add_navigation_bar(*d, bar);
    }
}

// The help dialog: the caption names the version, and a picture area follows it at index 1.
void edit_423(DialogMap& dialogs, Bar) {
    DialogTemplate* d = find(dialogs, 423);
    if (d == nullptr) return;
    // The caption has to go in first: it guarantees at least one control, so `begin() + 1` below
    // is a valid position even for a dialog that had none, and the picture lands right behind it.
    insert_caption(*d, kHelpCaptionId, fmt::format("{} {}", d->title, "Version 1.40/1.30"));
    DialogControl picture;
    picture.kind.payload = rch::ControlKind::Static{};
    // Left, top, right, bottom: an area 434 wide (455 - 21) and 397 high (461 - 64).
    picture.rect = rch::Rect{21, 64, 455, 461};
    picture.id = kHelpPictureId;
    d->controls.insert(d->controls.begin() + 1, std::move(picture));
}

void edit_title_buttons(DialogMap& dialogs, Bar) {
    // Goes over all dialogs instead of a list of numbers; `add_title_button` returns early for
    // those whose flag word asks for no button.
    for (auto& [number, dialog] : dialogs) add_title_button(dialog);
}

std::vector<PatchStep> make_steps() {
    namespace s = screens;
    // The list order is the order of execution, and it matters wherever two steps touch the same
    // dialog, since an insert at the front shifts the indices a later step may count on. The
    // title-bar buttons come last, so they are appended behind the controls of the other steps;
    // dialog 423, for example, gets its caption and picture before any button. A new step that
    // adds controls belongs above that one.
    return {
        // 1
        module("calendar::patch_dialogs", s::calendar::patch_dialogs),
        module("office::patch_dialogs", s::office::patch_dialogs),
        module("menu_text::patch_dialog", s::menu_text::patch_dialog),
        module_with_base("hub::patch_dialogs", s::hub::patch_dialogs),
        module_with_base("formations::patch_dialog", s::formations::patch_dialog),
        module("special::patch_dialog", s::special::patch_dialog),
        module("duties::patch_dialog", s::duties::patch_dialog),
        module("medical::patch_dialog_151", s::medical::patch_dialog_151),
        module("medical::patch_dialog_210", s::medical::patch_dialog_210),
        module("opponent::patch_dialogs", s::opponent::patch_dialogs),
        module("playerinfo::patch_dialogs", s::playerinfo::patch_dialogs),
        module("talk::patch_dialogs", s::talk::patch_dialogs),
        // 2
        own("dialog 271", edit_271),
        // 3
        module_with_bar("comparison::patch_dialog_78", s::comparison::patch_dialog_78),
        module("comparison::patch_dialog_476", s::comparison::patch_dialog_476),
        module_with_base_data("training::patch_dialogs", s::training::patch_dialogs),
        module_with_base_data("training::editor::patch_dialog", s::training::editor::patch_dialog),
        module_with_bar("training::long_term::patch_dialog", s::training::long_term::patch_dialog),
        module_with_bar("training::individual::patch_dialogs", s::training::individual::patch_dialogs),
        module("training::settings::patch_dialog", s::training::settings::patch_dialog),
        module("training::performance::patch_dialog", s::training::performance::patch_dialog),
        module("training::rooms::patch_dialog", s::training::rooms::patch_dialog),
        module("training::career::patch_dialog", s::training::career::patch_dialog),
        module_with_base_data("camp::patch_dialogs", s::camp::patch_dialogs),
        module("friendly::patch_dialog", s::friendly::patch_dialog),
        module("donations::patch_dialogs", s::donations::patch_dialogs),
        module("licence::patch_dialog", s::licence::patch_dialog),
        // 4
        own("dialogs 241, 242, 243", edit_241_243),
        // 5
        module_with_bar("planner::patch_dialog", s::planner::patch_dialog),
        module("notepad::patch_dialog", s::notepad::patch_dialog),
        module("konfig3d::patch_dialog", s::konfig3d::patch_dialog),
        module("musik::patch_dialog", s::musik::patch_dialog),
        module("optionen::patch_dialog", s::optionen::patch_dialog),
        module("prematch_patch_dialogs", s::prematch_patch_dialogs),
        module("doping::patch_dialog_158", s::doping::patch_dialog_158),
        // 6
        own("dialog 489", edit_489),
        // 7
        module("youth_tables::patch_dialog", s::youth_tables::patch_dialog),
        module("doping::patch_dialog_394", s::doping::patch_dialog_394),
        module_with_bar("year::patch_dialog", s::year::patch_dialog),
        // 8, 9
        own("dialog 349", edit_349),
        own("dialog 417", edit_417),
        // 10
        module("bank::patch_dialogs", s::bank::patch_dialogs),
        module("kalkulation::patch_dialogs", s::kalkulation::patch_dialogs),
        module("merchandise::patch_dialogs", s::merchandise::patch_dialogs),
        module("illegal::patch_dialog", s::illegal::patch_dialog),
        module_with_bar("hub::patch_dialog_218", s::hub::patch_dialog_218),
        module("squad::patch_dialog_216", s::squad::patch_dialog_216),
        module("squad::patch_dialog_217", s::squad::patch_dialog_217),
        module("squad::patch_dialogs", s::squad::patch_dialogs),
        module_with_bar("stadium::patch_dialogs", s::stadium::patch_dialogs),
        module("grounds::patch_dialogs", s::grounds::patch_dialogs),
        module_with_bar("hub::patch_dialog_404", s::hub::patch_dialog_404),
        module_with_bar("board::patch_dialog", s::board::patch_dialog),
        module_with_bar("statistics::patch_dialog_18", s::statistics::patch_dialog_18),
        module_with_bar("honours::patch_dialog_175", s::honours::patch_dialog_175),
        module("honours::pay::patch_dialog", s::honours::pay::patch_dialog),
        module("honours::season_records::patch_dialog", s::honours::season_records::patch_dialog),
        module("honours::scores::patch_dialog", s::honours::scores::patch_dialog),
        module("honours::trainer_erfolge::patch_dialog", s::honours::trainer_erfolge::patch_dialog),
        module("honours::privates::patch_dialog", s::honours::privates::patch_dialog),
        module("honours::beliebtheit::patch_dialog", s::honours::beliebtheit::patch_dialog),
        module("honours::confidence::patch_dialog", s::honours::confidence::patch_dialog),
        module("honours::market::patch_dialogs", s::honours::market::patch_dialogs),
        module("honours::betting::patch_dialogs", s::honours::betting::patch_dialogs),
        module("market::patch_dialog_287", s::market::patch_dialog_287),
        module("market::patch_dialog_462", s::market::patch_dialog_462),
        module("market::patch_dialogs_25_27_28", s::market::patch_dialogs_25_27_28),
        module("market::patch_dialogs_289_290", s::market::patch_dialogs_289_290),
        module("youth::patch_dialogs", s::youth::patch_dialogs),
        module("search::patch_dialogs", s::search::patch_dialogs),
        module("start::patch_start_menu", s::start::patch_start_menu),
        // 11
        own("dialog 423", edit_423),
        // 12
        own("title-bar buttons", edit_title_buttons),
    };
}

void remove_ids(std::vector<DialogControl>& controls, std::initializer_list<std::uint16_t> ids) {
    // Controls without an id are kept, as the id is tested for presence before it is read. The
    // gaps are closed: with ids 5, 1, 7 and id 1 to remove, control 7 moves from index 2 to index
    // 1.
    std::erase_if(controls, [ids](const DialogControl& c) {
        return c.id && std::find(ids.begin(), ids.end(), *c.id) != ids.end();
    });
}

}  // namespace

void remove_ok_button(std::vector<DialogControl>& controls) { remove_ids(controls, {1}); }

void remove_ok_controls(std::vector<DialogControl>& controls) { remove_ids(controls, {1, 1285}); }

// Without a frame the rectangle is what the frame rule gives for a frame at 0, 0 with right edge
// 640: left 0 + 8, top 0 + 2, bottom 2 + 18. A frame with left 100, top 50 and right 400 gives
// 108, 52, 400, 70. The control is just returned; adding it to the dialog is up to the caller.
DialogControl caption_control(const DialogTemplate& dialog, std::uint16_t control_id, std::string text) {
    rch::Rect rect{8, 2, 640, 20};
    if (dialog.frame) {
        const rch::Rect& f = *dialog.frame;
        const float left = f.left + 8;
        const float top = f.top + 2;
        const float right = f.right;
        const float bottom = top + 18;
        // A frame narrower than 8 pixels puts the left edge beyond the right one; ordering the
        // pairs keeps the rectangle from turning inside out. With left 100 and right 104 the edges
        // 108 and 104 come out as 104 and 108.
        rect = rch::Rect{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    }
    DialogControl control;
    control.text = std::move(text);
    control.kind.payload = rch::ControlKind::Text{};
    control.rect = rect;
    control.id = control_id;
    control.font = 3;  // the 18-pixel caption font
    return control;
}

void insert_caption(DialogTemplate& dialog, std::uint16_t control_id, std::string text) {
    DialogControl caption = caption_control(dialog, control_id, std::move(text));
    dialog.controls.insert(dialog.controls.begin(), std::move(caption));
}

void add_title_button(DialogTemplate& dialog) {
    std::uint16_t id = 0;
    std::uint16_t picture = 0;
    std::uint16_t hover = 0;
    float width = 0;
    // Bit 0 is tested first, so a flag word of 3, with both bits set, gets just the help button.
    if (dialog.extra & 1u) {
        id = kHelpButtonId;
        picture = 2446;
        hover = 2447;
        width = 30;
    } else if (dialog.extra & 2u) {
        id = kTitleButtonId;
        picture = 3378;
        hover = 3379;
        width = 40;
    } else {
        return;
    }
    // The button ends 2 pixels inside the right edge, 638 being 640 - 2 for a dialog without a
    // frame. There the help button spans 608 to 638 and the other one 598 to 638, both from 2 to
    // 23 vertically.
    const float right = dialog.frame ? dialog.frame->right - 2 : 638;
    const float top = dialog.frame ? dialog.frame->top : 0;
    DialogControl button;
    button.kind.payload = rch::ControlKind::Button{picture, hover};
    button.rect = rch::Rect{right - width, top + 2, right, top + 23};
    button.id = id;
    // Appending leaves the indices of the existing controls as they are, unlike a caption insert.
    dialog.controls.push_back(std::move(button));
}

const std::vector<PatchStep>& patch_steps() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid for callers that hold on to it.
    static const std::vector<PatchStep> steps = make_steps();
    return steps;
}

void patch_dialogs(Game& game) {
    std::vector<PatchStep> built;
    for (const PatchStep& step : patch_steps()) {
        // Steps are copied in list order, with their functions. The filter sits in this overload
        // alone: the one below runs what it is given without reading `built`.
        if (step.built) built.push_back(step);
    }
    patch_dialogs(game, built);
}

void patch_dialogs(Game& game, std::span<const PatchStep> steps) {
    // Comes before the first edit, because the call both checks and sets the mark: edits repeated
    // on the same dialogs would add second captions and buttons.
    if (!game.mark_dialogs_patched()) fatal("the dialog patches ran twice");
    // Stands in for the positions of a game without base data, so `bar` can be a reference in both
    // cases and the steps then see an empty list.
    static const std::vector<std::uint16_t> no_bar;
    const std::vector<std::uint16_t>& bar = game.base() ? game.base()->rules.navigation_bar.positions : no_bar;
    const BaseData* base = game.base().get();
    for (const PatchStep& step : steps) {
        // An empty `std::function` tests false, so steps that don't read the base data go on to
        // `run`. Just one of the two is called, as both would apply the patch twice. `base` may be
        // null here, and the patch has to handle that.
        if (step.run_with_base) {
            step.run_with_base(game.dialogs_mut(), bar, base);
        } else {
            step.run(game.dialogs_mut(), bar);
        }
    }
}

}  // namespace qz::patches
