/*
 * Makes the 1920 × 1080 pictures dialogs stand on, and the source pictures and masks for
 * repainting them. A dialog number becomes a key; the key picks a prepared file or, failing that,
 * a way of building the picture from the classic background, and the result is kept in
 * `BackdropCache` under key and background graphic. Background work passes through three calls in
 * order: `keep_later` hands out an image that is still empty, `start_due` gives the job to the
 * task pool, and `settle` fills the image under the same handle. A pop-up picture is layered on a
 * copy of the kept backdrop or captured screen beneath it.
 */
#include "app/dialog/backdrop.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <system_error>

#include <fmt/format.h>

#include "app/dialog/decor.hpp"
#include "app/look.hpp"
#include "app/look_pictures.hpp"
#include "engine/log.hpp"
#include "qz_files/files.hpp"
#include "qz_screens/classic/cache.hpp"
#include "qz_screens/classic/frame.hpp"
#include "qz_screens/controls/options.hpp"
#include "qz_screens/screens/office/calendar.hpp"

namespace brenlow_3_1::dialog::backdrop {
namespace {

namespace fs = std::filesystem;
using Kind = qz::rch::ControlKind::Id;

auto backdrop_log() { return engine::logger("brenlow_3_1::dialog::backdrop"); }

// The width of a 4:3 picture 1080 rows high (1080 · 4 / 3), which leaves 480 of the 1920 columns
// to fill.
constexpr std::uint32_t kSharpWidth = 1440;
constexpr float kBaseBlur = 24.0f;
constexpr float kShadowBlur = 11.2f;
// Clear pixels on each side of the shadow box, so that the blur can fade out inside the picture
// instead of being cut at its edge.
constexpr std::uint32_t kShadowMargin = 28;
constexpr std::uint8_t kShadowAlpha = 150;
// Backdrops and shadows kept at most: a backdrop is 8 MB.
constexpr std::size_t kKeptBackdrops = 6;
constexpr std::size_t kKeptShadows = 4;
constexpr engine::Rgba kPlainScreen{224, 222, 226, 255};

// Takes the picture by value and moves its pixels on, so a caller that passes a moved picture pays
// for no copy of the buffer.
engine::Image to_engine(qz::RgbaImage image) { return engine::Image{image.width, image.height, std::move(image.pixels)}; }

engine::Image plain_screen() { return engine::Image::filled(640, 480, kPlainScreen); }

// Looks only at the alpha bytes, the fourth of each pixel. An empty picture counts as opaque.
bool opaque(const engine::Image& p) {
    for (std::size_t i = 3; i < p.pixels.size(); i += 4)
        if (p.pixels[i] != 255) return false;
    return true;
}

// Where the prepared backdrop of `key` would lie in the cache folder.
std::optional<fs::path> prepared_path(const std::string& key) {
    auto path = qz::classic::cache_file(qz::classic::kWideFolder, key + ".png");
    if (!path) return std::nullopt;
    return std::move(*path);
}

// The prepared backdrop at `path`, when it is exactly 1920 × 1080. Its header is read first: a
// picture of another size is not decoded at all.
std::optional<engine::Image> prepared_backdrop(const std::optional<fs::path>& path) {
    if (!path) return std::nullopt;
    auto bytes = qz::files::read_file(*path);
    if (!bytes) return std::nullopt;
    const auto size = engine::picture_size(*bytes);
    if (!size) return std::nullopt;
    // The size must match exactly because the picture is used as the canvas without any scaling. A
    // file that is missing or has no readable size is passed over silently; only a wrong size is
    // logged.
    if (size->width != kWideWidth || size->height != kWideHeight) {
        backdrop_log()->warn("{} is not {}×{}; ignoring it", qz::files::display(*path), kWideWidth, kWideHeight);
        return std::nullopt;
    }
    auto decoded = engine::decode_image(*bytes);
    // The decoded size is checked again, since the test above saw only what the header claims.
    if (!decoded.image || decoded.image->width != kWideWidth || decoded.image->height != kWideHeight)
        return std::nullopt;
    return std::move(*decoded.image);
}

// The ordinary dialogs' backdrop: the background stretched to the canvas and blurred, with the
// sharp 4:3 picture over its left 1440 columns. Only the right 480 columns of the blurred picture
// show when the sharp picture is opaque, so only they and the columns the blur reaches from are
// blurred: the same picture for a fraction of the work.
engine::Image stretched_backdrop(const engine::Image& background, const engine::Image& sharp) {
    // With see-through pixels in the sharp picture the blurred one shows beneath it, so here the
    // whole canvas has to be blurred.
    if (!opaque(sharp)) {
        engine::Image out =
            engine::fast_blur(engine::resize(background, kWideWidth, kWideHeight, engine::Filter::Triangle), kBaseBlur);
        engine::overlay(out, sharp, 0, 0);
        return out;
    }
    // Each box pass carries a pixel at most half its width sideways, so the sum of the halves is
    // the farthest that a column can influence another.
    std::uint32_t reach = 0;
    for (const int w : engine::box_widths(kBaseBlur)) reach += static_cast<std::uint32_t>(w / 2);
    // Starts 8 columns further left than the blur reaches, so that the cut edge cannot show in the
    // visible part. With a reach of 72, say, the strip would start at canvas column 1440 − 72 − 8
    // = 1360. The test keeps the unsigned subtraction from wrapping below zero.
    const std::uint32_t from = kSharpWidth > reach + 8 ? kSharpWidth - reach - 8 : 0;
    const engine::Image blurred = engine::fast_blur(
        engine::resize_columns(background, kWideWidth, kWideHeight, engine::Filter::Triangle, from, kWideWidth), kBaseBlur);
    engine::Image out;
    out.width = kWideWidth;
    out.height = kWideHeight;
    out.pixels.resize(std::size_t{kWideWidth} * kWideHeight * 4);
    const std::size_t left = std::size_t{kSharpWidth} * 4, right = std::size_t{kWideWidth - kSharpWidth} * 4;
    for (std::uint32_t y = 0; y < kWideHeight; ++y) {
        std::uint8_t* row = &out.pixels[std::size_t{y} * kWideWidth * 4];
        std::copy_n(&sharp.pixels[std::size_t{y} * kSharpWidth * 4], left, row);
        // The blurred strip begins at canvas column `from`, so canvas column 1440 is its column
        // 1440 − `from`. The copy above it relies on `sharp` being exactly 1440 × 1080, as
        // `made_backdrop` makes it.
        std::copy_n(&blurred.pixels[(std::size_t{y} * blurred.width + (kSharpWidth - from)) * 4], right, row + left);
    }
    return out;
}

// Works in place and leaves alpha alone, so the picture gets darker but no more transparent. A
// channel of 255 becomes 140 and one of 100 becomes 55.
void darken(engine::Image& p) {
    // v · 0.55 cut to a whole number, as a table.
    std::array<std::uint8_t, 256> table{};
    for (int v = 0; v < 256; ++v) table[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(v * 55 / 100);
    for (std::size_t i = 0; i + 3 < p.pixels.size(); i += 4) {
        p.pixels[i] = table[p.pixels[i]];
        p.pixels[i + 1] = table[p.pixels[i + 1]];
        p.pixels[i + 2] = table[p.pixels[i + 2]];
    }
}

// A length in whole pixels: zero, negative and NaN input give 0, because the test is written to
// fail for NaN too. The cap comes before the conversion, as converting a double that does not fit
// the integer type is undefined.
std::uint32_t whole_side(double v) {
    if (!(v > 0.0)) return 0;
    return static_cast<std::uint32_t>(std::min(std::trunc(v), 65535.0));
}
// A position, which may be negative. NaN, the one value unequal to itself, gives 0, and the clamp
// keeps the conversion within range.
std::int64_t whole_at(double v) {
    if (!(v == v)) return 0;
    return static_cast<std::int64_t>(std::trunc(std::clamp(v, -1e9, 1e9)));
}

// May run on a pool worker, so it works from its arguments and touches neither the cache nor the
// renderer's assets. The prepared file is tried first, which spares the costly resizing and
// blurring.
engine::Image made_backdrop(std::uint16_t dialog, const engine::Image& background,
                           const std::optional<fs::path>& prepared) {
    if (auto picture = prepared_backdrop(prepared)) return std::move(*picture);
    const engine::Image sharp = engine::resize(background, kSharpWidth, kWideHeight, engine::Filter::Lanczos3);
    if (backdrop_key(dialog) != "base") return look::widen_backdrop(sharp);
    return stretched_backdrop(background, sharp);
}

// Keeps the backdrop of `dialog` made from `background`, made now or on the task pool. The
// cache folder's place is found here: the worker reads only what it is given.
engine::Handle<engine::ImageAsset> keep_backdrop(BackdropCache& cache, engine::RenderAssets& assets, std::uint16_t dialog,
                                                 std::optional<std::uint16_t> key, engine::Image background,
                                                 Making making) {
    auto prepared = prepared_path(backdrop_key(dialog));
    if (making == Making::now) return cache.keep(assets, dialog, key, made_backdrop(dialog, background, prepared));
    // The closure owns the background and the path, since the job can run long after this call has
    // returned.
    return cache.keep_later(assets, dialog, key,
                            [dialog, background = std::move(background), prepared = std::move(prepared)] {
                                return made_backdrop(dialog, background, prepared);
                            });
}

// The kept backdrop of `dialog` made from its background graphic, made when the graphic can be
// loaded; none when it cannot.
std::optional<engine::Handle<engine::ImageAsset>> graphic_backdrop(BackdropCache& cache, engine::RenderAssets& assets,
                                                                   std::uint16_t dialog,
                                                                   const qz::rch::DialogTemplate& t,
                                                                   const qz::Game& game, Making making = Making::now) {
    // The cache is asked before the graphic is loaded, so a hit costs no loading. The handle found
    // may belong to a backdrop still being made, whose image is empty until it is settled.
    if (auto kept = cache.find(assets, dialog, t.background)) return kept;
    auto picture = game.graphic(t.background);
    if (!picture) return std::nullopt;
    return keep_backdrop(cache, assets, dialog, t.background, to_engine(std::move(*picture)), making);
}

// Kept under no background graphic at all, which keeps it apart from an entry made from any
// graphic number, 0 included.
engine::Handle<engine::ImageAsset> plain_backdrop(BackdropCache& cache, engine::RenderAssets& assets,
                                                  std::uint16_t dialog, Making making = Making::now) {
    if (auto kept = cache.find(assets, dialog, std::nullopt)) return *kept;
    return keep_backdrop(cache, assets, dialog, std::nullopt, plain_screen(), making);
}

// ---- the export ----

std::int64_t bound(double v, std::int64_t hi) {
    // NaN and negative values become 0, and the cut at 1e12 comes before the conversion so that
    // huge values stay representable. With `hi` = 640, 12.9 gives 12 and 700 gives 640.
    if (!(v == v) || v < 0.0) return 0;
    return std::min<std::int64_t>(static_cast<std::int64_t>(std::min(std::trunc(v), 1e12)), hi);
}

// One byte per pixel, row by row: 255 is marked, 0 is not. `grow` looks for exactly 255, so a
// pixel with another value would be lost there.
struct Mask {
    std::uint32_t w = 0, h = 0;
    std::vector<std::uint8_t> pixels;

    Mask(std::uint32_t width, std::uint32_t height, std::uint8_t value)
        : w(width), h(height), pixels(std::size_t{width} * height, value) {}
    // Sets [x0, x1) × [y0, y1), each bound cut to a whole pixel and clipped.
    void set(double x0, double y0, double x1, double y1) {
        // Clipped bounds may come out reversed. The row loop is then empty, and `std::max(a, c)`
        // does the same for the columns, where a fill whose end lies before its start would be
        // undefined.
        const std::int64_t a = bound(x0, w), b = bound(y0, h), c = bound(x1, w), d = bound(y1, h);
        for (std::int64_t y = b; y < d; ++y)
            std::fill(pixels.begin() + y * w + a, pixels.begin() + y * w + std::max(a, c), 255);
    }
    // 255 wherever a 255 lies within four pixels each way (a 9 × 9 square).
    void grow() {
        // The square is split into a pass across and a pass down, which is cheaper than visiting
        // 81 pixels for every marked one. The first pass writes to a second buffer, because in
        // place the pixels it has just marked would spread again. A lone pixel at x = 10 marks
        // columns 6 to 14, and the second pass repeats that for rows.
        std::vector<std::uint8_t> across(pixels.size(), 0);
        for (std::uint32_t y = 0; y < h; ++y) {
            for (std::uint32_t x = 0; x < w; ++x) {
                if (pixels[std::size_t{y} * w + x] != 255) continue;
                const std::uint32_t from = x >= 4 ? x - 4 : 0, to = std::min(w - 1, x + 4);
                std::fill(across.begin() + std::size_t{y} * w + from, across.begin() + std::size_t{y} * w + to + 1, 255);
            }
        }
        std::fill(pixels.begin(), pixels.end(), 0);
        for (std::uint32_t y = 0; y < h; ++y) {
            for (std::uint32_t x = 0; x < w; ++x) {
                if (across[std::size_t{y} * w + x] != 255) continue;
                const std::uint32_t from = y >= 4 ? y - 4 : 0, to = std::min(h - 1, y + 4);
                for (std::uint32_t k = from; k <= to; ++k) pixels[std::size_t{k} * w + x] = 255;
            }
        }
    }
};

// Marks pixels by colour first, then the surroundings of the controls, and widens everything by
// four pixels at the end. The rectangles set here are therefore four pixels smaller on each side
// than what the finished mask shows.
std::vector<std::uint8_t> controls_mask(std::uint16_t dialog, const qz::rch::DialogTemplate& t, const engine::Image& bg) {
    Mask mask(bg.width, bg.height, 0);
    const bool calendar = dialog == 1000;
    for (std::uint32_t y = 0; y < bg.height; ++y) {
        for (std::uint32_t x = 0; x < bg.width; ++x) {
            const engine::Rgba p = bg.pixel(x, y);
            bool repaint = false;
            if (calendar) {
                // Green must lead both other channels by more than 50: (40, 120, 60) is marked,
                // (40, 120, 80) is not. The sums are made in `int`, so they cannot wrap at 255.
                repaint = p.g > p.r + 50 && p.g > p.b + 50;
            } else {
                const int hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
                // Marks bright, strongly coloured pixels, and rows 24 to 66 whatever their colour.
                // (200, 150, 130) has a spread of 70 / 200 = 0.35 and is marked; (200, 150, 140)
                // has 0.30 and is not. Testing `hi > 100` first also keeps the division away from
                // zero.
                repaint = (hi > 100 && static_cast<double>(hi - lo) / hi > 0.32) || (y >= 24 && y <= 66);
            }
            if (repaint) mask.pixels[std::size_t{y} * bg.width + x] = 255;
        }
    }
    for (const auto& c : t.controls) {
        const auto& r = c.rect;
        // An edit field spanning columns 100 to 200 is set from 96 up to 204 here, and after
        // `grow` covers columns 92 to 207.
        const auto around = [&] { mask.set(r.left - 4.0, r.top - 4.0, r.right + 4.0, r.bottom + 4.0); };
        switch (c.kind.id()) {
            case Kind::Text:
                if (calendar) {
                    around();
                } else {
                    // Outside the calendar the band starts at the left edge of the picture, not at
                    // the text, and reaches further below it than above.
                    mask.set(0.0, r.top - 4.0, r.right + 4.0, r.bottom + 8.0);
                }
                break;
            case Kind::List: {
                // The frame between the list enlarged by 8 and the list reduced by 3.
                const std::int64_t a = bound(r.left - 8.0, mask.w), b = bound(r.top - 8.0, mask.h);
                const std::int64_t cx = bound(r.right + 8.0, mask.w), d = bound(r.bottom + 8.0, mask.h);
                for (std::int64_t y = b; y < d; ++y) {
                    for (std::int64_t x = a; x < cx; ++x) {
                        // Pixels are judged by their centres. For a list from 100 to 200 across,
                        // columns 92 to 102 and 197 to 207 belong to the frame, and `grow` then
                        // widens it both inwards and outwards.
                        const double px = x + 0.5, py = y + 0.5;
                        const bool inside = px >= r.left + 3.0 && px <= r.right - 3.0 && py >= r.top + 3.0 &&
                                            py <= r.bottom - 3.0;
                        if (!inside) mask.pixels[static_cast<std::size_t>(y * mask.w + x)] = 255;
                    }
                }
                break;
            }
            case Kind::Static:
            case Kind::Spin:
            case Kind::Edit:
            case Kind::Tip:
            case Kind::Bar:
                around();
                break;
            case Kind::Options:
                // Options with picture 0 are left out: they are the ones `option_positions`
                // reports, with their own check marks.
                if (c.kind.get<qz::rch::ControlKind::Options>()->picture != 0) around();
                break;
            default:
                break;
        }
    }
    // Must come last, so that the colour matches and the control rectangles are widened alike.
    mask.grow();
    return std::move(mask.pixels);
}

// The start menu's background with its lines, its title bar, its separator, its check marks and
// its corner painted over, and the mask of everything painted (6 pixels around each rectangle).
ExportedBackground base_background(const qz::rch::DialogTemplate& t, engine::Image bg) {
    struct Box {
        double x0, y0, x1, y1;
    };
    // These rectangles match the fixed fills below and drive the mask. A fill that is moved needs
    // its box moved too, or the painted area and the mask drift apart.
    std::vector<Box> boxes = {{0, 19, 640, 26}, {196, 26, 640, 61}, {336, 130, 640, 154}, {349, 125, 366, 240},
                              {583, 443, 640, 480}};
    decor::fill_vertical(bg, 0, 640, 19, 26);
    decor::fill_vertical(bg, 196, 640, 26, 61);
    decor::fill_horizontal(bg, 349, 366, 125, 240);
    decor::fill_vertical(bg, 336, 640, 130, 154);
    for (const auto& [fx, fy] : option_positions(t)) {
        const std::int64_t x = bound(fx, 1 << 20), y = bound(fy, 1 << 20);
        decor::fill_vertical(bg, x - 8, x + 9, y - 8, y + 7);
        // The mark's box goes in at its unrounded position. A mark at (100, 200) gives the box 92
        // to 108 across, and with the margin of 6 the mask covers columns 86 to 113.
        boxes.push_back({fx - 8.0, fy - 8.0, fx + 8.0, fy + 8.0});
    }
    decor::fill_horizontal(bg, 583, 640, 443, 480);

    Mask mask(bg.width, bg.height, 0);
    for (std::uint32_t y = 0; y < bg.height; ++y) {
        for (std::uint32_t x = 0; x < bg.width; ++x) {
            const double cx = x + 0.5, cy = y + 0.5;
            for (const Box& b : boxes) {
                // The margin is part of this test, so `grow` is not called for this mask.
                if (b.x0 - 6.0 <= cx && cx <= b.x1 + 6.0 && b.y0 - 6.0 <= cy && cy <= b.y1 + 6.0) {
                    mask.pixels[std::size_t{y} * bg.width + x] = 255;
                    break;
                }
            }
        }
    }
    return {std::move(bg), std::move(mask.pixels)};
}

}  // namespace

std::string backdrop_key(std::uint16_t dialog) {
    // The calendar dialogs share one name, so a single prepared picture serves them all. In the
    // cache they still get separate entries when their background graphics differ.
    if (qz::screens::calendar::is_calendar_dialog(dialog)) return "1000";
    switch (dialog) {
        case 95: case 99: case 103: case 147: case 256: case 302: case 1000:
        case 381: case 483: case 504:
            return std::to_string(dialog);
        default:
            return "base";
    }
}

// Makes the picture anew on each call, before returning, and keeps nothing.
engine::Image backdrop_for_dialog(std::uint16_t dialog, const engine::Image& background) {
    return made_backdrop(dialog, background, prepared_path(backdrop_key(dialog)));
}

// The factor 2.25 is 1080 / 480, and 240 is half the width left over beside 640 · 2.25 = 1440
// columns, so pop-ups are placed on a centred 4:3 area. The frame (100, 80)–(420, 280) gives 720 ×
// 450 at (465, 180), with a shadow picture of 776 × 506 at (437, 162).
PopupPlace popup_place(const qz::rch::Rect& f) {
    PopupPlace p;
    p.w = whole_side((static_cast<double>(f.right) - f.left) * 2.25);
    p.h = whole_side((static_cast<double>(f.bottom) - f.top) * 2.25);
    p.x = whole_at(f.left * 2.25 + 240.0);
    p.y = whole_at(f.top * 2.25);
    p.shadow_x = p.x - kShadowMargin;
    // The box lies 28 pixels down in the shadow picture but the picture is raised by only 18, so
    // the shadow falls 10 pixels below the pop-up.
    p.shadow_y = p.y - 18;
    p.shadow_w = p.w + 2 * kShadowMargin;
    p.shadow_h = p.h + 2 * kShadowMargin;
    return p;
}

engine::Image popup_shadow(std::uint32_t w, std::uint32_t h) {
    engine::Image shadow = engine::Image::filled(w + 2 * kShadowMargin, h + 2 * kShadowMargin, engine::Rgba{});
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x) shadow.set_pixel(x + kShadowMargin, y + kShadowMargin, {0, 0, 0, kShadowAlpha});
    return engine::fast_blur(shadow, kShadowBlur);
}

std::optional<engine::Handle<engine::ImageAsset>> BackdropCache::find(const engine::RenderAssets& assets,
                                                                       std::uint16_t dialog,
                                                                       std::optional<std::uint16_t> background) {
    const std::string key = backdrop_key(dialog);
    // The clock counts cache calls, not time; it only has to rise so that the smallest `used`
    // marks the entry unused for longest.
    ++clock_;
    for (Entry& e : entries_) {
        // An entry whose asset has been removed elsewhere is no hit. It stays in the list until
        // the next `keep` clears it out.
        if (e.key == key && e.background == background && assets.images.contains(e.image)) {
            e.used = clock_;
            return e.image;
        }
    }
    return std::nullopt;
}

// Does not look for an entry with the same key and background, so callers ask `find` first;
// otherwise the same backdrop would be held twice.
engine::Handle<engine::ImageAsset> BackdropCache::keep(engine::RenderAssets& assets, std::uint16_t dialog,
                                                       std::optional<std::uint16_t> background,
                                                       engine::Image picture) {
    ++clock_;
    // Entries without an asset go first, so that they do not push out a backdrop that is still
    // usable.
    std::erase_if(entries_, [&](const Entry& e) { return !assets.images.contains(e.image); });
    if (entries_.size() >= kKeptBackdrops) {
        const auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                             [](const Entry& a, const Entry& b) { return a.used < b.used; });
        // The asset is removed before the entry, because the entry holds the handle. Being full,
        // the list is not empty here, so `oldest` is valid.
        assets.images.remove(oldest->image);
        entries_.erase(oldest);
    }
    const auto handle = assets.images.add(engine::make_image(std::move(picture), look::kLinearClamp));
    entries_.push_back(Entry{backdrop_key(dialog), background, handle, clock_});
    // The ones let go are not waited for.
    std::erase_if(making_, [&](const Unfinished& u) { return !assets.images.contains(u.image); });
    return handle;
}

engine::Handle<engine::ImageAsset> BackdropCache::keep_later(engine::RenderAssets& assets, std::uint16_t dialog,
                                                             std::optional<std::uint16_t> background,
                                                             std::function<engine::Image()> making) {
    // The empty picture takes its place in the cache at once, so a second request for the same
    // backdrop finds this handle and starts no second job. The unfinished record is added after
    // `keep`, which clears out records whose image is gone.
    const auto handle = keep(assets, dialog, background, engine::Image{});
    making_.push_back(Unfinished{handle, {}, std::move(making), presented_});
    return handle;
}

void BackdropCache::start_due(std::uint64_t presented) {
    for (Unfinished& u : making_) {
        // The count must have risen past the one noted at keeping: a backdrop kept at 10 waits
        // through `start_due(10)` and starts at 11. An empty job means that it was started before.
        if (!u.job || presented <= u.kept_at) continue;
        u.task = engine::compute_pool().spawn(std::move(u.job));
        // A moved-from `std::function` is left in an unspecified state, so it is cleared
        // explicitly; `wait` and this loop both read an empty job as "already started".
        u.job = nullptr;
    }
}

// A job not started yet runs right here on the calling thread, and the call returns only when the
// picture is done.
std::optional<engine::Image> BackdropCache::Unfinished::wait() {
    if (!job) return task.wait();
    engine::Image made = job();
    job = nullptr;
    return made;
}

void BackdropCache::settle(engine::RenderAssets& assets, bool wait) {
    for (auto it = making_.begin(); it != making_.end();) {
        // Without `wait` the task is only polled, and a record with no result stays for a later
        // call. With `wait` the record is dropped even when no picture came, which leaves its
        // image empty.
        std::optional<engine::Image> made = wait ? it->wait() : it->task.poll();
        if (!made && !wait) {
            ++it;
            continue;
        }
        if (made)
            if (auto* asset = assets.images.get(it->image)) asset->replace(std::move(*made));
        it = making_.erase(it);
    }
}

void BackdropCache::settle(engine::RenderAssets& assets, engine::Handle<engine::ImageAsset> image) {
    const auto it =
        std::find_if(making_.begin(), making_.end(), [&](const Unfinished& u) { return u.image == image; });
    // No record means that nothing is pending for this image, so the call can be made for any
    // handle without checking first.
    if (it == making_.end()) return;
    if (auto made = it->wait())
        if (auto* asset = assets.images.get(it->image)) asset->replace(std::move(*made));
    making_.erase(it);
}

bool BackdropCache::made_any() const {
    return std::any_of(making_.begin(), making_.end(), [](const Unfinished& u) { return u.task.is_finished(); });
}

engine::Handle<engine::ImageAsset> dialog_backdrop(BackdropCache& cache, engine::RenderAssets& assets,
                                                   std::uint16_t dialog, const qz::rch::DialogTemplate& t,
                                                   const qz::Game& game, Making making) {
    // When the graphic cannot be loaded, the plain backdrop is kept under its own entry, so a
    // later call for this dialog tries the graphic again.
    if (auto made = graphic_backdrop(cache, assets, dialog, t, game, making)) return *made;
    return plain_backdrop(cache, assets, dialog, making);
}

bool BackdropCache::holds(engine::Handle<engine::ImageAsset> image) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.image == image; });
}

// The reference points into the vector and holds only until a later call with a new size, which
// may erase or move the shadows. Use it at once, as `popup_backdrop` does.
const engine::Image& BackdropCache::shadow(std::uint32_t w, std::uint32_t h) {
    ++clock_;
    for (Shadow& s : shadows_) {
        if (s.w == w && s.h == h) {
            s.used = clock_;
            return s.picture;
        }
    }
    if (shadows_.size() >= kKeptShadows) {
        shadows_.erase(std::min_element(shadows_.begin(), shadows_.end(),
                                        [](const Shadow& a, const Shadow& b) { return a.used < b.used; }));
    }
    shadows_.push_back(Shadow{w, h, popup_shadow(w, h), clock_});
    return shadows_.back().picture;
}

engine::Image popup_backdrop(const qz::rch::DialogTemplate& t, const Underlay& underlay,
                             const ClassicPicture* beneath, const qz::Game& game, BackdropCache& cache,
                             engine::RenderAssets& assets) {
    engine::Image picture;
    if (underlay.picture && beneath != nullptr && beneath->dialog == underlay.dialog) {
        // Copied, because the darkening and the overlays below change the picture in place.
        picture = *underlay.picture;
    } else {
        std::optional<engine::Handle<engine::ImageAsset>> below;
        if (beneath != nullptr) {
            if (const auto* dialog_beneath = game.dialog(beneath->dialog))
                below = graphic_backdrop(cache, assets, beneath->dialog, *dialog_beneath, game);
        }
        if (!below) below = plain_backdrop(cache, assets, 0);
        // The screen beneath may still be being made.
        cache.settle(assets, *below);
        picture = assets.images.get(*below)->image;
    }
    if (picture.width != kWideWidth || picture.height != kWideHeight ||
        picture.pixels.size() != std::size_t{kWideWidth} * kWideHeight * 4)
        picture = engine::resize(picture, kWideWidth, kWideHeight, engine::Filter::Triangle);
    darken(picture);
    // Without a frame rectangle there is no place for a pop-up, and the result is just the
    // darkened screen.
    if (!t.frame) return picture;

    const PopupPlace place = popup_place(*t.frame);
    // The shadow is laid down before the pop-up's own background, which then covers its middle and
    // leaves only the soft rim visible.
    engine::overlay(picture, cache.shadow(place.w, place.h), place.shadow_x, place.shadow_y);
    if (place.w > 0 && place.h > 0) {
        const engine::Image own = to_engine(qz::classic::dialog_background(game, t));
        engine::overlay(picture, engine::resize(own, place.w, place.h, engine::Filter::Lanczos3), place.x, place.y);
    }
    return picture;
}

std::vector<std::pair<float, float>> option_positions(const qz::rch::DialogTemplate& t) {
    std::vector<std::pair<float, float>> out;
    for (const auto& c : t.controls) {
        const auto* options = c.kind.get<qz::rch::ControlKind::Options>();
        // `get` gives null for a control of another kind, so this skips those as well as options
        // with a picture of their own.
        if (options == nullptr || options->picture != 0) continue;
        for (const auto& item : options->items) out.push_back(qz::controls::option_mark_position(c.rect, item));
    }
    return out;
}

ExportedBackground export_background(std::uint16_t dialog, const qz::rch::DialogTemplate& t, engine::Image bg) {
    // Taken before the switch, since the cases move `bg` away.
    const std::size_t size = std::size_t{bg.width} * bg.height;
    switch (dialog) {
        case 9:
            return base_background(t, std::move(bg));
        case 381: case 483: case 504:
            return {std::move(bg), std::vector<std::uint8_t>(size, 0)};
        case 103:
            return {std::move(bg), std::vector<std::uint8_t>(size, 255)};
        default: {
            // The mask needs its own statement: members in the braces are initialised from left to
            // right, so `bg` would already be moved from when `controls_mask` read it.
            auto mask = controls_mask(dialog, t, bg);
            return {std::move(bg), std::move(mask)};
        }
    }
}

// Stops at the first failure and returns only the error; files written up to then stay on disk. A
// dialog that the game does not have is skipped without an error.
qz::Result<std::vector<fs::path>> export_backgrounds(const qz::Game& game) {
    const fs::path dir = qz::classic::cache_dir() / qz::classic::kSourcesFolder;
    std::error_code error;
    fs::create_directories(dir, error);
    if (error) return qz::io_error(fmt::format("{}: {}", qz::files::display(dir), error.message()));

    std::vector<fs::path> written;
    // Dialog 9 stands for the shared "base" key, and its place at the front puts "base" first in
    // the result.
    for (const std::uint16_t dialog : {9, 256, 95, 99, 103, 147, 302, 1000, 381, 483, 504}) {
        const auto* t = game.dialog(dialog);
        if (t == nullptr) continue;
        auto background = game.graphic(t->background);
        if (!background) return qz::Error{background.error().kind, fmt::format("graphic {}: {}", t->background, background.error().message)};
        ExportedBackground out = export_background(dialog, *t, to_engine(std::move(*background)));
        const std::string key = backdrop_key(dialog);
        const fs::path source = dir / (key + ".png");
        const fs::path mask = dir / (key + "_mask.png");
        const auto source_png = engine::encode_png(out.source);
        if (!source_png) return qz::invalid_data(fmt::format("{}: the picture cannot be written as PNG", qz::files::display(source)));
        if (auto w = qz::files::write_file(source, *source_png); !w) return qz::with_path(w.error(), qz::files::display(source));
        written.push_back(source);
        const auto mask_png = engine::encode_png_grey(out.source.width, out.source.height, out.mask);
        if (!mask_png) return qz::invalid_data(fmt::format("{}: the mask cannot be written as PNG", qz::files::display(mask)));
        if (auto w = qz::files::write_file(mask, *mask_png); !w) return qz::with_path(w.error(), qz::files::display(mask));
        written.push_back(mask);
    }
    return written;
}

}  // namespace brenlow_3_1::dialog::backdrop
