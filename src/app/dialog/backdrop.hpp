// The widescreen backdrops of the remastered look. A dialog stands on a 1920 × 1080 picture: a
// prepared one from the cache folder's "wide" folder when it has exactly that size, else one made
// from the dialog's classic background (widened with generated side bars, or for the ordinary
// dialogs stretched and blurred beside the sharp picture). A pop-up stands on the darkened screen
// beneath it with a soft shadow under its own enlarged background. `export_backgrounds` writes the
// classic backgrounds, cleaned of some decor, and masks of what an outside tool is to repaint.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/dialog/state.hpp"
#include "engine/image.hpp"
#include "engine/renderer.hpp"
#include "engine/tasks.hpp"
#include "qz_files/rch.hpp"
#include "qz_files/result.hpp"
#include "qz_screens/host/game.hpp"

namespace brenlow_3_1::dialog::backdrop {

inline constexpr std::uint32_t kWideWidth = 1920;
inline constexpr std::uint32_t kWideHeight = 1080;

// The name of a dialog's backdrop: "1000" for the calendar dialogs, the dialog's number for
// 95, 99, 103, 147, 256, 302 and the overlay dialogs 381, 483, 504, "base" for every other.
std::string backdrop_key(std::uint16_t dialog);

// The backdrop of `dialog` with its classic `background` (a picture of any size).
engine::Image backdrop_for_dialog(std::uint16_t dialog, const engine::Image& background);

// Where a pop-up with the frame (x0, y0)–(x1, y1) lies on the canvas: its enlarged background
// of w × h at (x, y), and its shadow picture of (w + 56) × (h + 56) at (x − 28, y − 18).
struct PopupPlace {
    std::int64_t x = 0, y = 0;
    std::uint32_t w = 0, h = 0;
    std::int64_t shadow_x = 0, shadow_y = 0;
    std::uint32_t shadow_w = 0, shadow_h = 0;
};
PopupPlace popup_place(const qz::rch::Rect& frame);

// The shadow picture of a pop-up of w × h: the box (28, 28)–(28 + w, 28 + h) in black of alpha
// 150 on a transparent picture 56 larger each way, blurred.
engine::Image popup_shadow(std::uint32_t w, std::uint32_t h);

// Backdrops kept between dialogs, as image assets of the renderer, by backdrop key and the
// background they were made from; and pop-up shadows by size. Making a backdrop costs far more
// than a frame, and the same few come back again and again. A resource.
class BackdropCache {
public:
    // The kept backdrop of `dialog`'s key made from the background graphic `background` (none:
    // from the plain (224, 222, 226) screen).
    std::optional<engine::Handle<engine::ImageAsset>> find(const engine::RenderAssets& assets, std::uint16_t dialog,
                                                           std::optional<std::uint16_t> background);
    // Keeps `picture` as that backdrop, letting go of the one used longest ago when full.
    engine::Handle<engine::ImageAsset> keep(engine::RenderAssets& assets, std::uint16_t dialog,
                                            std::optional<std::uint16_t> background, engine::Image picture);
    // Keeps the backdrop that `making` makes. Its image is empty, and so drawn as nothing, until
    // `settle` puts the made picture in. The work goes to the task pool once a frame has been
    // presented after this call (`start_due`): on a machine of one or two processors it would
    // otherwise take its time from the first frame of the very dialog it is made for.
    engine::Handle<engine::ImageAsset> keep_later(engine::RenderAssets& assets, std::uint16_t dialog,
                                                  std::optional<std::uint16_t> background,
                                                  std::function<engine::Image()> making);
    // How many frames the window had presented when the next `keep_later` is called.
    void frames_presented(std::uint64_t presented) { presented_ = presented; }
    // Gives the task pool the backdrops kept before the window presented its `presented`th frame.
    void start_due(std::uint64_t presented);
    // Puts the backdrops made by now into their images; with `wait`, all of them, waiting (one
    // not started yet is made at once).
    void settle(engine::RenderAssets& assets, bool wait);
    // Waits for the backdrop of `image` when it is still being made, and puts it in.
    void settle(engine::RenderAssets& assets, engine::Handle<engine::ImageAsset> image);
    // Whether a backdrop is still being made (or waits to be started), and whether one of those
    // is done by now.
    bool making() const { return !making_.empty(); }
    bool made_any() const;
    const engine::Image& shadow(std::uint32_t w, std::uint32_t h);
    bool holds(engine::Handle<engine::ImageAsset> image) const;

private:
    struct Unfinished {
        engine::Handle<engine::ImageAsset> image;
        engine::Task<engine::Image> task;    // once started
        std::function<engine::Image()> job;  // until started
        std::uint64_t kept_at = 0;           // frames presented when it was kept
        // The made picture, waiting for it when it is being made or making it when it is not.
        std::optional<engine::Image> wait();
    };
    struct Entry {
        std::string key;
        std::optional<std::uint16_t> background;
        engine::Handle<engine::ImageAsset> image;
        std::uint64_t used = 0;
    };
    struct Shadow {
        std::uint32_t w = 0, h = 0;
        engine::Image picture;
        std::uint64_t used = 0;
    };
    std::vector<Entry> entries_;
    std::vector<Shadow> shadows_;
    std::vector<Unfinished> making_;
    std::uint64_t clock_ = 0;
    std::uint64_t presented_ = 0;
};

// Whether a new backdrop is made before the call returns, or on the task pool and put in place
// later (`BackdropCache::settle`): for a backdrop that is not on screen yet.
enum class Making { now, in_background };

// The backdrop of a dialog without a frame, kept in the cache: made from its background graphic,
// or from the plain screen when that graphic cannot be loaded.
engine::Handle<engine::ImageAsset> dialog_backdrop(BackdropCache& cache, engine::RenderAssets& assets,
                                                   std::uint16_t dialog, const qz::rch::DialogTemplate& dialog_template,
                                                   const qz::Game& game, Making making = Making::now);

// The backdrop of a pop-up (a dialog with a frame rectangle): the screen beneath, darkened to
// 55 %, with the shadow and the dialog's background enlarged 2.25 times over it. The screen
// beneath is the capture of the remastered screen when the classic picture still in place belongs
// to the captured dialog, else the backdrop of that dialog, else the plain backdrop.
engine::Image popup_backdrop(const qz::rch::DialogTemplate& dialog_template, const Underlay& underlay,
                             const ClassicPicture* beneath, const qz::Game& game, BackdropCache& cache,
                             engine::RenderAssets& assets);

// The check-mark positions of the dialog's options drawn with the classic mark (picture 0), where
// the classic look draws them (`controls::option_mark_position`), in control and item order.
std::vector<std::pair<float, float>> option_positions(const qz::rch::DialogTemplate& dialog_template);

// A source picture and its mask (one byte per pixel, 255 where to repaint).
struct ExportedBackground {
    engine::Image source;
    std::vector<std::uint8_t> mask;
};
// What the export writes for `dialog` (one of 9, 256, 95, 99, 103, 147, 302, 1000, 381, 483, 504)
// with its background picture.
ExportedBackground export_background(std::uint16_t dialog, const qz::rch::DialogTemplate& dialog_template,
                                     engine::Image background);

// Writes the source picture and mask of every backdrop key into the cache folder's "sources";
// the written paths, source before mask, "base" first.
qz::Result<std::vector<std::filesystem::path>> export_backgrounds(const qz::Game& game);

}  // namespace brenlow_3_1::dialog::backdrop
