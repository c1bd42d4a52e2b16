// Pictures in the remastered look: a static control's picture enlarged and fitted into its box,
// an animation's frames cross-faded as they step, and picture buttons (mascots) that brighten or
// change and grow a little under the pointer.
#include <algorithm>

#include "app/look_pictures.hpp"
#include "app/remastered/parts.hpp"
#include "app/remastered/widgets.hpp"
#include "engine/log.hpp"
#include "qz_screens/classic/skin.hpp"
#include "qz_screens/controls/controls.hpp"
#include "qz_screens/host/shown_graphic.hpp"

namespace brenlow_3_1::remastered {
namespace {

namespace ui = engine::ui;
using dialog::layout::kRowScale;

// One logger for the picture warnings, fetched under the dialog's name.
auto picture_log() { return engine::logger("brenlow_3_1::dialog::remastered"); }

// An animation's step lasts this long; the next frame fades in over it.
constexpr float kStepSeconds = 0.2f;
// A mascot grows by this much when hovered.
constexpr float kMascotGrowth = 0.06f;

// Takes the picture by value so that its pixel buffer is moved into the engine image.
engine::Image picture_image(qz::RgbaImage picture) {
    return engine::Image{picture.width, picture.height, std::move(picture.pixels)};
}

// Goes through write_if_differs, so the sync and easing passes can call it on every run. An entity
// without a UiImage is left alone.
void set_image(engine::World& world, engine::Entity e, ImageHandle image) {
    if (auto* shown = world.get<ui::UiImage>(e)) write_if_differs(shown->image, image);
}

// Yields null when the key is not a click, when its control index lies past the view's states, or
// when that state is not a button. Callers read null as a button that is not inactive.
const qz::widget::Button* button_state(const qz::View& view, const qz::TargetKey& key) {
    const auto* click = std::get_if<qz::ev::Click>(&key);
    if (click == nullptr || click->control >= view.states.size()) return nullptr;
    return view.states[click->control].as<qz::widget::Button>();
}

}  // namespace

// Each drawn picture of a bitmap is a new image, and the one it replaces goes.
void drop_tree_picture(engine::World& world, ImageHandle image) {
    // An empty handle means that nothing was shown yet, or that the last picture failed to draw.
    if (!image) return;
    auto* pictures = world.resource_mut<TreePictures>();
    if (pictures == nullptr) return;
    const auto it = std::find(pictures->images.begin(), pictures->images.end(), image);
    // Only images listed in TreePictures are removed. A handle that is not in the list stays in
    // the assets, since something else may still show it.
    if (it == pictures->images.end()) return;
    pictures->images.erase(it);
    if (auto* assets = world.resource_mut<engine::RenderAssets>()) assets->images.remove(image);
}

// Gives no value when the graphic cannot be had; add_image then turns that into an empty handle.
std::optional<engine::Image> load_graphic(const qz::Game& game, std::uint16_t id) {
    auto picture = qz::pictures::shown_graphic(game, id, true, kRemasteredLog);
    if (!picture) return std::nullopt;
    return picture_image(std::move(*picture));
}

ImageHandle add_image(engine::World& world, const std::optional<engine::Image>& picture) {
    if (!picture) return {};
    return add_picture(world, *picture, true);
}

// Returns one handle per id, in the order of the ids. An id whose picture is missing still takes
// its place with an empty handle, so that an index into the ids is also an index into the result.
// The size is that of the last picture that loaded and keeps the caller's value when none did.
std::vector<ImageHandle> load_scaled_graphics(engine::World& world, const qz::Game& game,
                                              const std::vector<std::uint16_t>& ids,
                                              std::pair<std::uint32_t, std::uint32_t>& size) {
    std::vector<ImageHandle> handles;
    handles.reserve(ids.size());
    for (const std::uint16_t id : ids) {
        const std::optional<engine::Image> picture = load_graphic(game, id);
        if (picture) size = {picture->width, picture->height};
        handles.push_back(add_image(world, picture));
    }
    return handles;
}

// Spawns only an empty image over the control's box. With no picture recorded as shown, the first
// sync_bitmaps sees a difference and draws. The box is stored in Bitmap because the node itself is
// later shrunk to the fitted picture, and the next picture must be fitted to the full box again.
void build_static(Build& b, std::size_t i) {
    const qz::RectF r = b.layout.control_rect(b.dialog_template.controls[i]);
    const engine::Entity e = spawn_rect(b.world, b.root, r);
    b.world.insert(e, ui::UiImage{{}, kWhite});
    b.world.insert(e, Bitmap{std::nullopt, i, r});
}

// Builds two layers: the flag entity shows the current frame, and its child overlay shows the next
// one, which sync_flags fades in. The control gives only the top left corner; the size is that of
// the frames times kRowScale, thus zero when no frame loaded.
void build_anim(Build& b, std::size_t i) {
    const auto* anim = b.view.states[i].as<qz::widget::Anim>();
    std::pair<std::uint32_t, std::uint32_t> size{0, 0};
    std::vector<ImageHandle> frames;
    if (anim != nullptr) frames = load_scaled_graphics(b.world, b.game, anim->frames, size);
    // Copied before the frames are moved into Flag below; both layers start on it.
    const ImageHandle first = frames.empty() ? ImageHandle{} : frames.front();
    const qz::RectF r = b.layout.control_rect(b.dialog_template.controls[i]);

    ui::Node whole;
    // Full percentages make the overlay cover the flag exactly, whatever size the frames have.
    whole.width = ui::Val::percent(100.0f);
    whole.height = ui::Val::percent(100.0f);
    const engine::Entity overlay = b.world.spawn();
    b.world.insert(overlay, whole);
    b.world.insert(overlay, ui::Pickable::ignore());
    b.world.insert(overlay, ui::UiImage{first, kWhite});

    const engine::Entity flag = spawn_box(b.world, b.root, r[0], r[1], static_cast<float>(size.first) * kRowScale,
                                          static_cast<float>(size.second) * kRowScale);
    b.world.insert(flag, ui::UiImage{first, kWhite});
    b.world.insert(flag, Flag{std::move(frames), overlay, i});
    b.world.set_parent(overlay, flag);
}

// Compares the picture each control wants with the one recorded in Bitmap and draws only on a
// difference, so an unchanged picture costs no rendering. Visibility is brought up to date on each
// pass, drawn or not.
void sync_bitmaps(engine::World& world, const qz::View& view, const qz::Game& game) {
    for (const engine::Entity e : world.with<Bitmap>()) {
        Bitmap& bitmap = *world.get<Bitmap>(e);
        const std::size_t i = bitmap.control;
        // An index past the view's states leaves the state null, which ends up as no wanted
        // picture and a hidden node.
        const qz::ControlState* state = i < view.states.size() ? &view.states[i] : nullptr;
        const auto* shown = state != nullptr ? state->as<qz::widget::Static>() : nullptr;
        const std::optional<qz::Picture> wanted = shown != nullptr ? shown->picture : std::nullopt;
        auto* image = world.get<ui::UiImage>(e);
        if (image == nullptr) continue;
        if (!wanted) {
            if (bitmap.shown) {
                bitmap.shown.reset();
                drop_tree_picture(world, image->image);
                image->image = {};
            }
        } else if (!bitmap.shown || !(*bitmap.shown == *wanted)) {
            // Recorded before drawing, so a picture that fails is not tried again on each sync but
            // only once the control asks for a different one.
            bitmap.shown = wanted;
            auto drawn = qz::controls::render_picture(*wanted, game);
            // The old image goes even when the new one failed to draw; the handle is then emptied
            // below, so that the node does not keep one to a removed image.
            drop_tree_picture(world, image->image);
            if (!drawn) {
                if (qz::pictures::first_failure(game, wanted->source)) {
                    picture_log()->warn("{}: {}", qz::classic::describe(*wanted), drawn.error().message);
                }
                world.get<ui::UiImage>(e)->image = {};
            } else {
                const auto [x0, y0, x1, y1] = bitmap.bounds;
                const float w = static_cast<float>(drawn->width), h = static_cast<float>(drawn->height);
                qz::RectF placed = bitmap.bounds;
                // A picture without width or height would divide by zero below; it keeps the whole
                // box.
                if (w > 0.0f && h > 0.0f) {
                    // The smaller ratio keeps the proportions and lets the whole picture fit. A 50
                    // by 50 picture in a 200 by 100 box has the ratios 4 and 2, so it is drawn 100
                    // by 100 and centred, with 50 pixels free on the left and right.
                    const float s = std::min((x1 - x0) / w, (y1 - y0) / h);
                    const float cx = (x0 + x1) / 2.0f, cy = (y0 + y1) / 2.0f;
                    placed = {cx - s * w / 2.0f, cy - s * h / 2.0f, cx + s * w / 2.0f, cy + s * h / 2.0f};
                }
                ui::Node node;
                node.position = ui::Position::Absolute;
                node.left = ui::Val::px(placed[0]);
                node.top = ui::Val::px(placed[1]);
                node.width = ui::Val::px(placed[2] - placed[0]);
                node.height = ui::Val::px(placed[3] - placed[1]);
                world.insert(e, node);
                const ImageHandle handle = add_picture(world, picture_image(std::move(*drawn)), true);
                // The component is looked up again rather than reached through the pointer taken
                // before the node was inserted.
                world.get<ui::UiImage>(e)->image = handle;
            }
        }
        const bool hidden = !wanted || (state != nullptr && state->hidden);
        show_node(world, e, !hidden);
    }
}

// Turns the seconds since the last step into a fraction of the step: 0.05 seconds give 0.25, and
// from 0.2 seconds on it stays at 1 until the next step.
void sync_flags(engine::World& world, const qz::View& view, float since_step) {
    const float t = std::clamp(since_step / kStepSeconds, 0.0f, 1.0f);
    for (const engine::Entity e : world.with<Flag>()) {
        const Flag& flag = *world.get<Flag>(e);
        const auto* anim = flag.control < view.states.size() ? view.states[flag.control].as<qz::widget::Anim>() : nullptr;
        if (anim == nullptr) continue;
        const auto [current, next, blend] = qz::controls::anim_frame_blend(*anim, t);
        // The frame numbers come from the view, the handles from the time the tree was built, so
        // both indices are checked against the handles.
        if (current < flag.frames.size()) set_image(world, e, flag.frames[current]);
        if (next < flag.frames.size()) {
            if (auto* overlay = world.get<ui::UiImage>(flag.overlay)) {
                write_if_differs(overlay->image, flag.frames[next]);
                // The blend is the overlay's opacity: at 0 only the current frame is seen, at 1
                // the next one covers it.
                write_if_differs(overlay->tint, with_alpha(kWhite, blend));
            }
        }
    }
}

// Moves each mascot's hover value towards 1 under the pointer and back to 0 otherwise, then
// derives picture and size from it. An inactive button heads for 0 even while the pointer is on
// it.
void ease_mascots_by(engine::World& world, const qz::View& view, float factor) {
    for (const engine::Entity e : world.with<Mascot>()) {
        Mascot& mascot = *world.get<Mascot>(e);
        const auto* button = button_state(view, mascot.key);
        const bool disabled = button != nullptr && button->inactive;
        const float next = ease(mascot.hover, !disabled && hovered(view, mascot.key) ? 1.0f : 0.0f, factor);
        const bool moved = next != mascot.hover;
        mascot.hover = next;
        // The pictures are swapped, not blended: the change comes when the hover value passes one
        // half. The pressed picture needs that too, so a press before the halfway point still
        // shows the normal one.
        ImageHandle picture = mascot.normal_picture;
        if (mascot.pressed_picture && pressed(view, mascot.key) && next > 0.5f) picture = *mascot.pressed_picture;
        else if (next > 0.5f) picture = mascot.hover_picture;
        // A mascot with a pressed picture answers by changing pictures and keeps its size. The
        // others are scaled only while the value moves, up to 1.06 at full hover and 1.03 halfway.
        const bool grows = moved && !mascot.pressed_picture;
        set_image(world, e, picture);
        if (grows) {
            if (auto* transform = world.get<ui::UiTransform>(e)) transform->scale = 1.0f + kMascotGrowth * next;
        }
    }
}

// Dims the mascots of inactive buttons to 0.4 opacity. Mascots with a key other than a click are
// passed over, and the tint is written only when its alpha differs.
void sync_mascot_alpha(engine::World& world, const qz::View& view) {
    for (const engine::Entity e : world.with<Mascot>()) {
        const Mascot& mascot = *world.get<Mascot>(e);
        if (!std::holds_alternative<qz::ev::Click>(mascot.key)) continue;
        const auto* button = button_state(view, mascot.key);
        const float alpha = button != nullptr && button->inactive ? 0.4f : 1.0f;
        if (auto* image = world.get<ui::UiImage>(e); image != nullptr && image->tint.a != alpha)
            image->tint = with_alpha(kWhite, alpha);
    }
}

}  // namespace brenlow_3_1::remastered
