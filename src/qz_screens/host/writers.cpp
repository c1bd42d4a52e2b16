// The writers screens fill a view with, the text field, the standard animation, and the finders
// and picture lists that work on templates.
#include <algorithm>
#include <array>

#include "qz_files/fatal.hpp"
#include "qz_files/text.hpp"
#include "qz_screens/host/view.hpp"

namespace qz {
namespace {

using Kind = rch::ControlKind;

// control_text returns a reference, so its empty result has to be a string that outlives the call.
const std::string kEmpty;

// Yields the string a control shows, or null for kinds without one. Button is left out because its
// caption is optional and may hold no string to point at, so write_text handles it separately.
// control_text walks the same kinds for reading, so a new text kind has to be added in both
// places.
std::string* text_slot(ControlState& state) {
    if (auto* t = state.as<widget::Text>()) return &t->text;
    if (auto* t = state.as<widget::TabText>()) return &t->text;
    if (auto* t = state.as<widget::Edit>()) return &t->text;
    return nullptr;
}

void write_text(ControlState& state, std::string text) {
    if (auto* slot = text_slot(state)) {
        *slot = std::move(text);
    } else if (auto* button = state.as<widget::Button>()) {
        button->caption = std::move(text);
    }
}

// The position found here is also used to index View::states, so callers check it against
// states.size() first. Among controls with the same id, the lowest position wins.
std::optional<std::size_t> first_with_id(const rch::DialogTemplate& dialog_template, std::uint16_t id) {
    for (std::size_t i = 0; i < dialog_template.controls.size(); ++i) {
        if (dialog_template.controls[i].id == id) return i;
    }
    return std::nullopt;
}

// Either match is enough and control order decides: a button with the wanted id at position 3 is
// returned ahead of one with the wanted picture at position 5. A control of another kind is passed
// over even if its id matches.
std::optional<std::size_t> picture_button(const rch::DialogTemplate& dialog_template, std::uint16_t picture,
                                          std::uint16_t id) {
    for (std::size_t i = 0; i < dialog_template.controls.size(); ++i) {
        const auto& control = dialog_template.controls[i];
        const auto* button = control.kind.get<Kind::Button>();
        if (button && (button->picture == picture || control.id == id)) return i;
    }
    return std::nullopt;
}

}  // namespace

void View::set_text(const rch::DialogTemplate& dialog_template, std::uint16_t control_id, std::string text) {
    if (auto i = first_with_id(dialog_template, control_id); i && *i < states.size()) write_text(states[*i], std::move(text));
}

void View::set_text_at(std::size_t index, std::string text) {
    if (index < states.size()) write_text(states[index], std::move(text));
}

// The result refers into states, so it must not be kept across a change to that control's text or
// to the states vector. A bad index, a kind without text and a button without a caption all read
// as empty.
const std::string& View::control_text(std::size_t index) const {
    if (index >= states.size()) return kEmpty;
    const ControlState& state = states[index];
    if (const auto* t = state.as<widget::Text>()) return t->text;
    if (const auto* t = state.as<widget::TabText>()) return t->text;
    if (const auto* t = state.as<widget::Edit>()) return t->text;
    if (const auto* button = states[index].as<widget::Button>(); button && button->caption) return *button->caption;
    return kEmpty;
}

void View::set_tip_at(std::size_t index, std::optional<TipContent> content) {
    if (index >= states.size()) return;
    if (auto* tip = states[index].as<widget::Tip>()) tip->content = std::move(content);
}

void View::set_picture_at(std::size_t index, std::optional<Picture> picture) {
    if (index >= states.size()) return;
    if (auto* s = states[index].as<widget::Static>()) s->picture = std::move(picture);
}

void View::reset_anims(const rch::DialogTemplate& dialog_template) {
    for (std::uint16_t id : {std::uint16_t{1336}, std::uint16_t{2116}, std::uint16_t{4732}}) {
        const auto i = first_with_id(dialog_template, id);
        if (!i || *i >= states.size()) continue;
        auto* anim = states[*i].as<widget::Anim>();
        if (!anim) continue;
        // Clearing first keeps repeated calls from piling up frames: there are twelve afterwards,
        // 1762 to 1773, however often this runs.
        anim->frames.clear();
        for (std::uint16_t f = 1762; f <= 1773; ++f) anim->frames.push_back(f);
        anim->playing = true;
    }
}

bool View::has_running_anim() const {
    return std::any_of(states.begin(), states.end(), [](const ControlState& s) {
        const auto* anim = s.as<widget::Anim>();
        // A single frame does not count as running, since advance_anims would only step it back
        // onto itself.
        return anim && anim->playing && anim->frames.size() > 1;
    });
}

void View::advance_anims() {
    for (auto& s : states) {
        auto* anim = s.as<widget::Anim>();
        // The empty check protects the remainder from a zero divisor. With twelve frames, frame 11
        // is followed by frame 0.
        if (anim && anim->playing && !anim->frames.empty()) anim->current = (anim->current + 1) % anim->frames.size();
    }
}

// Cycles through the Edit controls in template order. With edits at 2, 5 and 7, focus 5 moves to 7
// and 7 wraps to 2; a focus on some other control, say 3, also goes to 2. Without a focus nothing
// happens, and a dialog without edits loses its focus.
void View::focus_next(const rch::DialogTemplate& dialog_template) {
    if (!focus) return;
    std::vector<std::size_t> edits;
    for (std::size_t i = 0; i < dialog_template.controls.size(); ++i) {
        if (dialog_template.controls[i].kind.id() == Kind::Id::Edit) edits.push_back(i);
    }
    if (edits.empty()) {
        focus.reset();
        return;
    }
    const auto it = std::find(edits.begin(), edits.end(), *focus);
    if (it == edits.end() || it + 1 == edits.end()) {
        focus = edits.front();
    } else {
        focus = *(it + 1);
    }
}

void View::backspace() {
    // A focus on a control the dialog does not have takes no keys.
    if (!focus || *focus >= states.size()) return;
    auto* edit = states[*focus].as<widget::Edit>();
    if (!edit || edit->text.empty()) return;
    // Text is UTF-8, so one character may take several bytes. For "é", stored as C3 A9, cut starts
    // on A9, steps back to C3, and both bytes go.
    std::size_t cut = edit->text.size() - 1;
    // Back over continuation bytes to the start of the last character.
    while (cut > 0 && (static_cast<unsigned char>(edit->text[cut]) & 0xC0) == 0x80) --cut;
    edit->text.erase(cut);
}

void View::type_text(const rch::DialogTemplate& dialog_template, std::string_view typed) {
    if (!focus || *focus >= states.size() || *focus >= dialog_template.controls.size()) return;
    const auto* kind = dialog_template.controls[*focus].kind.get<Kind::Edit>();
    auto* edit = states[*focus].as<widget::Edit>();
    if (!kind || !edit) return;
    // The template's limit is forced into 1 to 64: a limit of 0 still admits one character, and
    // 200 admits 64.
    widget::insert_text(*edit, typed, std::clamp<std::size_t>(kind->max_length, 1, 64));
}

namespace widget {

// Appends at the end, with max_length counted in characters rather than bytes, so the existing
// text is decoded once to get its length. Text already over the limit is not shortened; it just
// takes no more.
void insert_text(Edit& edit, std::string_view typed, std::size_t max_length) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < edit.text.size();) {
        next_utf8(edit.text, pos);
        ++count;
    }
    for (std::size_t pos = 0; pos < typed.size();) {
        const char32_t c = next_utf8(typed, pos);
        // Control characters, and anything without a Windows-1252 byte, are dropped one by one, so
        // the rest of the typed string still goes in.
        if (c < 32 || (c >= 127 && c <= 159) || !cp1252_byte(c)) continue;
        if (count >= max_length) continue;
        append_utf8(edit.text, c);
        ++count;
    }
}

}  // namespace widget

// The image is moved into a shared constant object, so copies of the Picture share the pixels
// instead of duplicating them.
Picture drawn_picture(std::uint64_t id, RgbaImage image) {
    return Picture{source::Painted{std::make_shared<const Drawn>(Drawn{id, std::move(image)})}, std::nullopt, false};
}

// Template pictures come first and the button's extra ones after them, so extras never shift the
// template's positions. For the plain Button kind, keyed keeps the default from PictureNeeds; the
// other two button kinds set it themselves.
PictureNeeds button_pictures(const rch::DialogControl& control, const widget::Button& button) {
    PictureNeeds needs;
    if (const auto* b = control.kind.get<Kind::Button>()) {
        needs.ids = {b->picture, b->hover_picture};
    } else if (const auto* b = control.kind.get<Kind::StateButton>()) {
        needs.ids = b->pictures;
        needs.keyed = b->black_clear;
    } else if (const auto* b = control.kind.get<Kind::PressButton>()) {
        needs.ids = {b->picture, b->hover_picture};
        needs.keyed = false;
    }
    needs.ids.insert(needs.ids.end(), button.extra_pictures.begin(), button.extra_pictures.end());
    return needs;
}

PictureNeeds options_pictures(const rch::DialogControl& control, const widget::Options& options) {
    PictureNeeds needs;
    needs.keyed = false;
    if (options.backdrop) needs.ids.push_back(*options.backdrop);
    // A picture number of 0 means the template has none. The backdrop, when set, stays ahead of
    // the template's picture.
    if (const auto* o = control.kind.get<Kind::Options>(); o && o->picture != 0) needs.ids.push_back(o->picture);
    return needs;
}

// The edges are sorted first, so a rect stored upside down still gives the upper half first. Top
// 30 and bottom 10 become 10 to 20 and 20 to 30.
std::pair<RectF, RectF> TargetGeometry::halves(const rch::DialogControl& control) const {
    const auto& r = control.rect;
    const float top = std::min(r.top, r.bottom), bottom = std::max(r.top, r.bottom);
    const float left = std::min(r.left, r.right), right = std::max(r.left, r.right);
    const float mid = (top + bottom) / 2;
    return {{left, top, right, mid}, {left, mid, right, bottom}};
}

std::pair<RectF, RectF> TargetGeometry::arrow_squares(const rch::DialogControl& control) const {
    const auto& r = control.rect;
    return {{r.right - 20, r.top, r.right, r.top + 20}, {r.right - 20, r.bottom - 20, r.right, r.bottom}};
}

namespace view {

// Bar parts are stored relative to the control's corner, with their two corners in either order.
// In a control at left 100, top 50, a part from (10, 5) to (2, 9) becomes left 102, top 55, right
// 110, bottom 59. Other kinds have no parts and give their whole rect.
RectF part_rect(const rch::DialogControl& control, std::size_t part) {
    const auto& r = control.rect;
    const auto* bar = control.kind.get<Kind::Bar>();
    if (!bar) return {r.left, r.top, r.right, r.bottom};
    // An unknown part gets a rect of zero size at the control's corner, so it covers no area.
    if (part >= bar->parts.size()) return {r.left, r.top, r.left, r.top};
    const auto& [a, b] = bar->parts[part];
    const float x0 = a[0] + r.left, y0 = a[1] + r.top, x1 = b[0] + r.left, y1 = b[1] + r.top;
    return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

std::optional<std::size_t> ok_button(const rch::DialogTemplate& dialog_template) {
    return picture_button(dialog_template, 1272, 1);
}

std::optional<std::size_t> cancel_button(const rch::DialogTemplate& dialog_template) {
    return picture_button(dialog_template, 1260, 2);
}

// Checks the half-open range from first to end and returns matches in ascending order. A range
// that runs past the template is fatal rather than cut short, while first at or beyond end gives
// an empty list.
std::vector<std::size_t> control_indices(const rch::DialogTemplate& dialog_template, std::size_t first,
                                         std::size_t end, ControlTest test) {
    std::vector<std::size_t> out;
    for (std::size_t i = first; i < end; ++i) {
        if (i >= dialog_template.controls.size()) fatal("control index beyond the dialog's controls");
        const auto& control = dialog_template.controls[i];
        const Kind::Id id = control.kind.id();
        bool pass = false;
        switch (test) {
            case ControlTest::Spin: pass = id == Kind::Id::Spin; break;
            case ControlTest::PlainOptions: {
                const auto* o = control.kind.get<Kind::Options>();
                pass = o && o->flags == 0;
                break;
            }
            case ControlTest::TabText: pass = id == Kind::Id::TabText; break;
            case ControlTest::List: pass = id == Kind::Id::List; break;
            case ControlTest::Button: pass = id == Kind::Id::Button; break;
            case ControlTest::Options: pass = id == Kind::Id::Options; break;
            case ControlTest::Edit: pass = id == Kind::Id::Edit; break;
            // Goes by picture alone, whereas ok_button also accepts a button by its id.
            case ControlTest::OkPictureButton: {
                const auto* b = control.kind.get<Kind::Button>();
                pass = b && b->picture == 1272;
                break;
            }
            case ControlTest::Anim: pass = id == Kind::Id::Anim; break;
        }
        if (pass) out.push_back(i);
    }
    return out;
}

}  // namespace view
}  // namespace qz
