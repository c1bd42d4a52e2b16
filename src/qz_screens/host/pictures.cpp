/*
 * Turns stored picture files into RGBA pixels and reports failures as error results. The `Game`
 * methods read the bytes from an archive and choose a decoder by the name's ending or the first
 * bytes; JPEG data goes to the project's own decoder first and to stb when that gives nothing
 * usable. Before stb decodes, the size declared in the header is checked, so a tiny file can't
 * demand a huge buffer. On top, `shown_graphic` turns a failure into an empty result and a
 * warning, which `first_failure` limits to one per round.
 */
#include "qz_screens/host/pictures.hpp"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <map>
#include <utility>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "qz_core/log.hpp"
#include "qz_files/jpeg.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/shown_graphic.hpp"

// A private copy of the stb image decoder: every function is static to this file, so it lives
// beside the platform layer's own copy in one program without clashing. JPEG is compiled in as
// the standard decoder behind our own baseline decoder.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_MAX_DIMENSIONS (1 << 16)
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace qz {
namespace pictures {
namespace {

enum class Format { Any, Bmp, Tga, Jpeg };

Error decode_error() {
    const char* reason = stbi_failure_reason();
    return invalid_data(reason ? reason : "picture cannot be decoded");
}

// The size a decode would allocate, checked before decoding.
bool size_allowed(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    // Widening to 64 bits before multiplying prevents an overflow: the product of two positive
    // ints stays below 2^62, and four bytes per pixel bring it to below 2^64.
    return std::uint64_t(width) * std::uint64_t(height) * 4 <= kMaxPictureBytes;
}

Result<RgbaImage> decode_stb(std::span<const std::uint8_t> bytes, Format format) {
    // stb takes the length as an `int`, so a longer buffer is refused before the cast below could
    // cut it.
    if (bytes.size() > std::size_t(std::numeric_limits<int>::max())) return invalid_data("picture too large");
    const int len = static_cast<int>(bytes.size());
    int width = 0, height = 0, comp = 0;
    stbi_uc* data = nullptr;
    if (format == Format::Any) {
        if (!stbi_info_from_memory(bytes.data(), len, &width, &height, &comp)) return decode_error();
        if (!size_allowed(width, height)) return invalid_data("picture too large");
        data = stbi_load_from_memory(bytes.data(), len, &width, &height, &comp, 4);
    } else {
        // stb's public loader picks the format by itself, so a forced format goes through the
        // decoder's internal functions, which the private copy above makes reachable.
        stbi__context s;
        stbi__start_mem(&s, bytes.data(), len);
        const bool known = format == Format::Bmp   ? stbi__bmp_info(&s, &width, &height, &comp)
                           : format == Format::Tga ? stbi__tga_info(&s, &width, &height, &comp)
                                                   : stbi__jpeg_info(&s, &width, &height, &comp);
        if (!known) return decode_error();
        if (!size_allowed(width, height)) return invalid_data("picture too large");
        // A JPEG comes here only when our own decoder refused it; a frame header of a few bytes
        // can declare 8192 × 8192 pixels, which the platform's decoder would fill with blank
        // rows. Hold it to the size our decoder allows.
        if (format == Format::Jpeg && std::uint64_t(width) * std::uint64_t(height) > jpeg::kMaxPixels) {
            return invalid_data("picture too large");
        }
        // Reading the header has moved the read position, so the context is started again from the
        // first byte.
        stbi__start_mem(&s, bytes.data(), len);
        stbi__result_info ri;
        // These are the starting values stb's own loader sets before it calls a format's load
        // function; that loader is bypassed here.
        std::memset(&ri, 0, sizeof ri);
        ri.bits_per_channel = 8;
        void* raw = format == Format::Bmp   ? stbi__bmp_load(&s, &width, &height, &comp, 4, &ri)
                    : format == Format::Tga ? stbi__tga_load(&s, &width, &height, &comp, 4, &ri)
                                            : stbi__jpeg_load(&s, &width, &height, &comp, 4, &ri);
        data = static_cast<stbi_uc*>(raw);
    }
    if (!data) return decode_error();
    RgbaImage image;
    image.width = static_cast<std::uint32_t>(width);
    image.height = static_cast<std::uint32_t>(height);
    // The 4 passed to the load functions makes stb deliver four bytes per pixel whatever the file
    // holds, while `comp` reports the file's own count. The size here must therefore use 4 and not
    // `comp`. The pixels are copied out before stb's buffer is released.
    image.pixels.assign(data, data + std::size_t(width) * std::size_t(height) * 4);
    stbi_image_free(data);
    return image;
}

}  // namespace

bool has_suffix(std::string_view name, std::string_view suffix) {
    if (name.size() < suffix.size()) return false;
    // Folds just A to Z, whatever the locale: "PIC.BMP" matches ".bmp".
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    const std::string_view tail = name.substr(name.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        if (lower(static_cast<unsigned char>(tail[i])) != lower(static_cast<unsigned char>(suffix[i]))) return false;
    }
    return true;
}

void apply_black_clear(RgbaImage& image) {
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        std::uint8_t* p = &image.pixels[i];
        // Just exact black turns clear: 0, 0, 0, 255 becomes 0, 0, 0, 0, while 1, 0, 0 keeps its
        // alpha.
        if (p[0] == 0 && p[1] == 0 && p[2] == 0) p[3] = 0;
    }
}

Result<RgbaImage> decode_bmp(std::span<const std::uint8_t> bytes) { return decode_stb(bytes, Format::Bmp); }
Result<RgbaImage> decode_tga(std::span<const std::uint8_t> bytes) { return decode_stb(bytes, Format::Tga); }
Result<RgbaImage> decode_by_content(std::span<const std::uint8_t> bytes) { return decode_stb(bytes, Format::Any); }

Result<RgbaImage> decode_jpeg_or_fallback(std::span<const std::uint8_t> bytes) {
    if (auto own = jpeg::decode(bytes)) {
        const std::size_t n = std::size_t(own->width) * own->height;
        // With fewer than three bytes per pixel the loop would read past the end, so such a result
        // is dropped and the bytes go to stb, like those our decoder refused.
        if (own->rgb.size() >= n * 3) {
            RgbaImage image;
            image.width = own->width;
            image.height = own->height;
            image.pixels.resize(n * 4);
            for (std::size_t i = 0; i < n; ++i) {
                image.pixels[4 * i] = own->rgb[3 * i];
                image.pixels[4 * i + 1] = own->rgb[3 * i + 1];
                image.pixels[4 * i + 2] = own->rgb[3 * i + 2];
                image.pixels[4 * i + 3] = 255;
            }
            return image;
        }
    }
    return decode_stb(bytes, Format::Jpeg);
}

}  // namespace pictures

Result<RgbaImage> Game::graphic(std::uint16_t number) const {
    auto it = graphics_.find(number);
    if (it == graphics_.end()) return not_found(fmt::format("no graphic {}", number));
    auto bytes = read_archive_entry(it->second);
    if (!bytes) return std::move(bytes).error();
    // A name without this ending is taken for a JPEG; the content isn't looked at as in
    // `graphic_file`.
    if (pictures::has_suffix(it->second, ".bmp")) return pictures::decode_bmp(*bytes);
    return pictures::decode_jpeg_or_fallback(*bytes);
}

Result<RgbaImage> Game::graphic_black_clear(std::uint16_t number) const {
    auto image = graphic(number);
    if (image) pictures::apply_black_clear(*image);
    return image;
}

bool pictures::first_failure(const Game& game, const PictureSource& source) {
    // A painted picture or a chart is made in memory and names nothing that could be missing.
    std::string key;
    if (const auto* g = std::get_if<source::Graphic>(&source)) key = fmt::format("graphic {}", g->number);
    else if (const auto* f = std::get_if<source::File>(&source)) key = "file " + f->path;
    else if (const auto* a = std::get_if<source::Archive>(&source)) key = "archive " + a->name;
    else if (const auto* s = std::get_if<source::Stadium>(&source)) key = fmt::format("stadium {}", fmt::join(s->look, " "));
    else return true;
    // The pictures already warned about, by installation (a run has one, a test program many),
    // with the round of once-only warnings they warned in.
    static std::mutex mutex;
    static std::map<std::pair<std::filesystem::path, std::string>, std::uint64_t> warned;
    const std::uint64_t round = once_warning_round();
    std::lock_guard lock(mutex);
    const auto [at, fresh] = warned.try_emplace({game.game_dir(), std::move(key)}, round);
    if (fresh) return true;
    // Each entry keeps the round it last warned in. If a graphic first fails in round 4 the result
    // is true, repeats in round 4 give false, and the next failure in round 5 gives true again and
    // stores 5.
    if (at->second == round) return false;
    at->second = round;
    return true;
}

std::optional<RgbaImage> pictures::shown_graphic(const Game& game, std::uint16_t number, bool black_clear,
                                                 const std::string& target) {
    if (!names_picture(number)) return std::nullopt;
    auto image = black_clear ? game.graphic_black_clear(number) : game.graphic(number);
    if (image) return std::move(*image);
    // A number that names no picture and a failed load both give the caller an empty result; just
    // the second is logged.
    if (first_failure(game, source::Graphic{number})) logger(target)->warn("graphic {}: {}", number, image.error().message);
    return std::nullopt;
}

Result<RgbaImage> Game::graphic_file(std::string_view name) const {
    auto bytes = read_archive_entry(name);
    if (!bytes) return std::move(bytes).error();
    // TGA files have no signature at their start, so the name has to decide, before the content is
    // looked at.
    if (pictures::has_suffix(name, ".tga")) return pictures::decode_tga(*bytes);
    // FF D8 is the marker a JPEG stream starts with. The size is tested first so that an empty or
    // one-byte entry isn't read past its end.
    if (bytes->size() >= 2 && (*bytes)[0] == 0xFF && (*bytes)[1] == 0xD8) {
        return pictures::decode_jpeg_or_fallback(*bytes);
    }
    return pictures::decode_by_content(*bytes);
}

}  // namespace qz
