/*
 * Turns a dialog template and its view into a tree of nodes under the stage: root, backdrop,
 * decoration, then the controls. build_remastered computes the layout first, since the later steps
 * take their positions from it, and wraps it with the world, template, view, game and fonts in one
 * Build that is handed to the decoration and to the build function of each control. The Build also
 * holds tables, indexed like the template's controls, that tell group headers, spin labels and
 * spin parts apart. The spawn helpers and add_picture are shared with the widget and decoration
 * code.
 */
#include "app/remastered/builder.hpp"

#include <algorithm>

#include "app/look.hpp"
#include "app/look_pictures.hpp"
#include "app/remastered/parts.hpp"
#include "app/remastered/widgets.hpp"

namespace brenlow_3_1::remastered {
namespace {

namespace ui = engine::ui;
using Kind = qz::rch::ControlKind::Id;

using engine::render_assets;

// The index i addresses both the template's controls and the view's states without a check, so the
// caller keeps it below both sizes.
void build_control(Build& build, std::size_t i) {
    const auto& control = build.dialog_template.controls[i];
    const Kind kind = control.kind.id();
    // A static control's picture is placed whether or not it is hidden.
    if (kind == Kind::Static) {
        build_static(build, i);
        return;
    }
    // A hidden control of the other kinds gets no node at all, so there is nothing in the tree to
    // show later.
    if (build.view.states[i].hidden) return;
    switch (kind) {
        case Kind::Text: build_text(build, i); break;
        case Kind::Button: build_picture_button(build, i); break;
        case Kind::List: build_list(build, i); break;
        case Kind::Anim: build_anim(build, i); break;
        case Kind::Spin: build_spin(build, i); break;
        case Kind::Slider: build_slider(build, i); break;
        case Kind::TabText: build_tab_text(build, i); break;
        case Kind::Edit: build_edit(build, i); break;
        case Kind::Options: build_options(build, i); break;
        case Kind::Tip: build_tip(build, i); break;
        case Kind::Bar: build_bar(build, i); break;
        default: break;  // check boxes, combo boxes, the further button kinds, pop-up lists, images
    }
}

}  // namespace

// Each table gets one entry per template control, so a build function can index it with its
// control's number directly. Indices from the layout that lie outside the template are skipped.
Build::Build(engine::World& world, engine::Entity root, const qz::rch::DialogTemplate& dialog_template,
             const qz::View& view, const dialog::layout::Layout& layout, const qz::Game& game, const UiFonts& fonts)
    : world(world), root(root), dialog_template(dialog_template), view(view), layout(layout), game(game), fonts(fonts),
      headers(dialog_template.controls.size(), false), spin_labels(dialog_template.controls.size(), false),
      spin_parts(dialog_template.controls.size(), nullptr) {
    for (const auto& g : layout.groups)
        if (g.control < headers.size()) headers[g.control] = true;
    for (const auto& s : layout.spins)
        if (s.label < spin_labels.size()) spin_labels[s.label] = true;
    // The first entry for a spin wins if there are several. The pointers lead into layout.spins,
    // so the layout must outlive the Build and its spins must not change meanwhile.
    for (const auto& s : layout.spins)
        if (s.spin < spin_parts.size() && spin_parts[s.spin] == nullptr) spin_parts[s.spin] = &s;
}

// The node is placed absolutely within its parent and ignored by picking; a widget that reacts to
// the pointer is recognised by the target key in its component.
engine::Entity spawn_box(engine::World& world, engine::Entity parent, float left, float top, float width, float height) {
    ui::Node node;
    node.position = ui::Position::Absolute;
    node.left = ui::Val::px(left);
    node.top = ui::Val::px(top);
    node.width = ui::Val::px(width);
    node.height = ui::Val::px(height);
    const engine::Entity e = world.spawn();
    world.insert(e, node);
    world.insert(e, ui::Pickable::ignore());
    world.set_parent(e, parent);
    return e;
}

// Takes edges, not a size: {10, 20, 110, 50} becomes a box at 10, 20 that is 100 wide and 30 high.
engine::Entity spawn_rect(engine::World& world, engine::Entity parent, const qz::RectF& r) {
    return spawn_box(world, parent, r[0], r[1], r[2] - r[0], r[3] - r[1]);
}

ui::BackgroundGradient gradient(float angle, std::initializer_list<Stop> stops) {
    ui::LinearGradient linear;
    linear.angle = angle;
    for (const Stop& s : stops) linear.stops.push_back(ui::ColorStop{s.colour, s.position, 0.5f});
    return ui::BackgroundGradient{{ui::Gradient::of(std::move(linear))}};
}

ui::BoxShadow shadow(engine::Color colour, float y, float blur) { return ui::BoxShadow{colour, 0.0f, y, 0.0f, blur}; }

// Enlarging doubles the picture twice, so 100 by 50 pixels become 400 by 200. The handle is also
// noted in TreePictures, created on first use, so that the pictures belonging to a tree can be
// found again.
engine::Handle<engine::ImageAsset> add_picture(engine::World& world, engine::Image picture, bool enlarge) {
    if (enlarge) picture = look::scale2x(look::scale2x(picture));
    const auto handle = render_assets(world).images.add(engine::make_image(std::move(picture), look::kLinearClamp));
    if (!world.has_resource<TreePictures>()) world.insert_resource(TreePictures{});
    world.resource_mut<TreePictures>()->images.push_back(handle);
    return handle;
}

qz::RectF map_classic(const dialog::layout::Layout& layout, const qz::rch::Rect& r) {
    return layout.map_rect({r.left, r.top, r.right, r.bottom});
}

dialog::layout::Layout build_remastered(engine::World& world, engine::Entity stage,
                                        const qz::rch::DialogTemplate& dialog_template, const qz::View& view,
                                        const qz::ClassicCanvas& base, engine::Handle<engine::ImageAsset> backdrop,
                                        const qz::Game& game, const UiFonts& fonts) {
    dialog::layout::Layout layout = dialog::layout::build_layout(view.dialog, dialog_template, base);

    const engine::Entity root = spawn_box(world, stage, 0.0f, 0.0f, 1920.0f, 1080.0f);
    world.insert(root, ui::ZIndex{0, false});
    world.insert(root, Root{});
    const engine::Entity picture = spawn_box(world, root, 0.0f, 0.0f, 1920.0f, 1080.0f);
    world.insert(picture, ui::UiImage{backdrop, engine::Color{1.0f, 1.0f, 1.0f, 1.0f}});

    // The icons of this dialog's lists; those of the dialog before went with its tree.
    world.insert_resource(ListIcons{});
    // The Build refers to the local layout, which is therefore returned only after the last
    // control is built.
    Build build{world, root, dialog_template, view, layout, game, fonts};
    if (!layout.fixed) decorate(build);
    // Only indices present in both lists are built: with 10 controls and 8 states, controls 0 to
    // 7.
    const std::size_t n = std::min(view.states.size(), dialog_template.controls.size());
    for (std::size_t i = 0; i < n; ++i) build_control(build, i);
    return layout;
}

}  // namespace brenlow_3_1::remastered
