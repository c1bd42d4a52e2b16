// A picture description (source, part, black clearing) turned into an RGBA picture.
#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>

#include "qz_screens/classic/buildings.hpp"
#include "qz_screens/controls/controls.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/shown_graphic.hpp"

namespace qz::controls {
namespace {

// Plots the values as a joined red line on a transparent picture, `step` pixels apart. A value v
// lies on row h - h * v / 101, so in a chart 101 pixels high value 1 is the bottom row (100) and
// value 100 is row 1.
Result<RgbaImage> draw_chart(const source::Chart& chart) {
    // The product is worked in 64 bits and tested before anything is allocated, so an oversized
    // description ends as an error and not as a huge buffer.
    if (std::uint64_t{chart.width} * chart.height * 4 > pictures::kMaxPictureBytes) {
        return invalid_data(fmt::format("chart of {}x{} pixels is too large", chart.width, chart.height));
    }
    RgbaImage image;
    image.width = chart.width;
    image.height = chart.height;
    image.pixels.assign(std::size_t{chart.width} * chart.height * 4, 0);
    // A line needs two points. With fewer the chart is still a success: a fully transparent
    // picture of the asked size.
    if (chart.values.size() < 2) return image;
    const std::int64_t h = chart.height;
    auto point = [&](std::size_t i) {
        return std::pair<std::int64_t, std::int64_t>{static_cast<std::int64_t>(i) * chart.step,
                                                     h - (h * chart.values[i]) / 101};
    };
    for (std::size_t i = 0; i + 1 < chart.values.size(); ++i) {
        const auto [x, y] = point(i);
        const auto [x1, y1] = point(i + 1);
        const std::int64_t dx = x1 - x, dy = y1 - y;
        // One step per pixel of the longer axis leaves no gaps in the line. The floor of 1 keeps
        // the divisions below defined when both points coincide. From (0, 10) to (4, 8), n is 4
        // and the rows run 10, 10, 9, 9, 8.
        const std::int64_t n = std::max<std::int64_t>({std::llabs(dx), std::llabs(dy), 1});
        for (std::int64_t k = 0; k <= n; ++k) {
            const std::int64_t px = x + k * dx / n, py = y + k * dy / n;
            // Points may lie outside the picture and are dropped pixel by pixel. Value 0, for one,
            // gives row h, just under the last row.
            if (px < 0 || py < 0 || px >= chart.width || py >= h) continue;
            auto* p = image.pixels.data() + (static_cast<std::size_t>(py) * chart.width + static_cast<std::size_t>(px)) * 4;
            p[0] = 255, p[1] = 0, p[2] = 0, p[3] = 255;
        }
    }
    return image;
}

Result<RgbaImage> load(const PictureSource& source, const Game& game) {
    return std::visit(
        [&](const auto& s) -> Result<RgbaImage> {
            using T = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<T, source::Graphic>) {
                // Graphic 0 names no picture: shown as nothing, never looked up.
                if (!pictures::names_picture(s.number)) return RgbaImage{};
                return game.graphic(s.number);
            } else if constexpr (std::is_same_v<T, source::File>) {
                auto bytes = game.find_file(s.path);
                if (!bytes) return std::move(bytes).error();
                return pictures::decode_by_content(*bytes);
            } else if constexpr (std::is_same_v<T, source::Archive>) {
                return game.graphic_file(s.name);
            } else if constexpr (std::is_same_v<T, source::Stadium>) {
                return buildings::stadium_picture(game, s.look, 1);
            } else if constexpr (std::is_same_v<T, source::Painted>) {
                // A painted source with nothing drawn yet is an empty picture, not an error.
                if (!s.drawn) return RgbaImage{};
                return s.drawn->image;
            } else {
                // The last branch takes the chart. A further kind of source needs its own branch
                // above, or it would be handed to draw_chart.
                return draw_chart(s);
            }
        },
        source);
}

}  // namespace

// Loads the picture, then cuts the part, then clears black. A load error is returned before either
// step touches the image.
Result<RgbaImage> render_picture(const Picture& picture, const Game& game) {
    auto image = load(picture.source, game);
    if (!image) return image;
    if (picture.part) {
        *image = classic::crop(*image, picture.part->x, picture.part->y, picture.part->width, picture.part->height);
    }
    // Works in place on the picture already cut, so only the pixels that are kept get examined.
    if (picture.black_clear) pictures::apply_black_clear(*image);
    return image;
}

}  // namespace qz::controls
