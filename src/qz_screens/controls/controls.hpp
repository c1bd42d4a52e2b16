// The control drawers of the classic look, one file per control kind, and the three dispatchers
// that act on a control state by its variant: drawing, click targets and the pictures it needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <vector>

#include "qz_files/result.hpp"
#include "qz_screens/classic/canvas.hpp"
#include "qz_screens/classic/skin.hpp"
#include "qz_screens/host/targets.hpp"
#include "qz_screens/host/view.hpp"

namespace qz {

class Game;

// What a control drawer is handed, built afresh for each control.
struct DrawContext {
    std::size_t index = 0;
    const ClassicSkin& skin;
    const View& view;
    const rch::DialogControl& control;
    float blend = 0.0f;    // fraction of the current animation step
    bool caret = false;    // the text caret is in its visible phase
    bool overlay = false;  // the dialog is one of the overlay dialogs 381, 483, 504
};

// Hovered classic text.
inline constexpr std::uint32_t kHoverColour = rgba(176, 48, 0);

// Colours of templates and states as canvas words.
inline std::uint32_t colour_of(const rch::Rgb& c) { return rgba(c.red, c.green, c.blue); }
inline std::uint32_t colour_of(const Rgb& c) { return rgba(c[0], c[1], c[2]); }
inline std::uint32_t colour_of(const Rgba4& c) { return rgba(c[0], c[1], c[2], c[3]); }

inline bool hovered_is(const View& view, const TargetKey& key) { return view.hovered && *view.hovered == key; }

namespace controls {

using classic::ClipArea;
using classic::colours_at;
using classic::half_down;
using classic::sat32;
using classic::scroll_colours;
using classic::ScrollColours;
using classic::whole;
namespace bitmap = classic::bitmap;

void draw_control(const ControlState& state, ClassicCanvas& canvas, const DrawContext& ctx);
void control_targets(const ControlState& state, std::size_t index, const rch::DialogControl& control,
                     const TargetGeometry& geometry, std::vector<InteractionTarget>& out);
PictureNeeds pictures(const ControlState& state, const rch::DialogControl& control);

// (current frame, next frame, blend factor).
std::tuple<std::size_t, std::size_t, float> anim_frame_blend(const widget::Anim& anim, float blend);

// Drawers and click targets of the controls, one file each.
void draw_text(const widget::Text& text, ClassicCanvas& canvas, const DrawContext& ctx);
void draw_anim(const widget::Anim& anim, ClassicCanvas& canvas, const DrawContext& ctx);
void draw_fader(const widget::Fader& fader, ClassicCanvas& canvas, const DrawContext& ctx);
void fader_targets(const widget::Fader& fader, std::size_t index, const rch::DialogControl& control,
                   const TargetGeometry& geometry, std::vector<InteractionTarget>& out);
void draw_paint(const widget::Paint& paint, ClassicCanvas& canvas, const DrawContext& ctx);
void draw_button(const widget::Button& button, ClassicCanvas& canvas, const DrawContext& ctx);
void draw_static(const widget::Static& shown, ClassicCanvas& canvas, const DrawContext& ctx);
// The cells of a Static control's picture grid.
void grid_targets(const widget::Grid& grid, std::size_t index, const TargetGeometry& geometry,
                  std::vector<InteractionTarget>& out);
void draw_edit(const widget::Edit& edit, ClassicCanvas& canvas, const DrawContext& ctx);
void draw_tab_text(const widget::TabText& text, ClassicCanvas& canvas, const DrawContext& ctx);
void draw_image(const widget::Image& image, ClassicCanvas& canvas, const DrawContext& ctx);
void draw_popup_list(const widget::PopupList& popup, ClassicCanvas& canvas, const DrawContext& ctx);
void popup_list_targets(const widget::PopupList& popup, std::size_t index, const TargetGeometry& geometry,
                        std::vector<InteractionTarget>& out);

// A picture description turned into pixels.
Result<RgbaImage> render_picture(const Picture& picture, const Game& game);

// The list, combo box, table, spin box, slider, bar, option group, check box and tip drawers.
void draw_list(const widget::List& list, ClassicCanvas& canvas, const DrawContext& ctx);
void list_targets(const widget::List& list, std::size_t index, const rch::DialogControl& control,
                  const TargetGeometry& geometry, std::vector<InteractionTarget>& out);
void draw_combo_closed(const widget::Combo& combo, ClassicCanvas& canvas, const DrawContext& ctx);
void draw_combo_open(const widget::Combo& combo, ClassicCanvas& canvas, const DrawContext& ctx);
void combo_drop_targets(const widget::Combo& combo, std::size_t index, const rch::DialogControl& control,
                        const TargetGeometry& geometry, std::vector<InteractionTarget>& out);
void draw_table(const widget::Table& table, ClassicCanvas& canvas, const DrawContext& ctx);
void table_targets(const widget::Table& table, std::size_t index, const rch::DialogControl& control,
                   const TargetGeometry& geometry, std::vector<InteractionTarget>& out);
void draw_spin(const widget::Spin& spin, ClassicCanvas& canvas, const DrawContext& ctx);
void spin_targets(const widget::Spin& spin, std::size_t index, const rch::DialogControl& control,
                  const TargetGeometry& geometry, std::vector<InteractionTarget>& out);
void draw_slider(const widget::Slider& slider, ClassicCanvas& canvas, const DrawContext& ctx);
void slider_targets(const widget::Slider& slider, std::size_t index, const rch::DialogControl& control,
                    const TargetGeometry& geometry, std::vector<InteractionTarget>& out);
void draw_bar(const widget::Bar& bar, ClassicCanvas& canvas, const DrawContext& ctx);
void draw_options(const widget::Options& options, ClassicCanvas& canvas, const DrawContext& ctx);
void options_targets(const widget::Options& options, std::size_t index, const rch::DialogControl& control,
                     const TargetGeometry& geometry, std::vector<InteractionTarget>& out);
void draw_check(const widget::Check& check, ClassicCanvas& canvas, const DrawContext& ctx);
void draw_tip(const TipContent& content, ClassicCanvas& canvas, const DrawContext& ctx);
void tip_targets(const TipContent& content, std::size_t index, const rch::DialogControl& control,
                 const TargetGeometry& geometry, std::vector<InteractionTarget>& out);
// The graphic ids a tip card shows.
std::vector<std::uint16_t> tip_pictures(const TipContent& content);

}  // namespace controls
}  // namespace qz
