/*
 * Composes a stadium picture in memory from picture files and a text table, all read through the
 * game's file lookup. A look either selects one ready picture, or it is turned into a list of
 * piece names. Each name is looked up in the table, its rectangle is cut from a sheet and copied
 * onto the foundation. The order of the names matters, because a later piece overwrites the pixels
 * of an earlier one. Reduction comes last, so all table coordinates are in full-size pixels.
 */
#include "qz_screens/classic/buildings.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string>

#include <fmt/format.h>

#include "qz_files/text.hpp"
#include "qz_screens/host/game.hpp"

namespace qz::buildings {
namespace {

// Indexed by the style byte of a stand, so the order is fixed: style 10 with the code "L" becomes
// the piece name "Verl_md_L".
constexpr std::array<const char*, 20> kStandStyles = {
    "Verl_od",     "StKickers_od", "Manchester_od", "Mailand_od", "NouCamp_od",  "VerlMitBahn_od", "Karlsruhe_Klein_od",
    "Karlsruhe_gross_od", "Rom_od", "Sydney_od",   "Verl_md",    "StKickers_md", "Manchester_md", "Mailand_md",
    "NouCamp_md",  "VerlMitBahn_md", "Karlsruhe_Klein_md", "Karlsruhe_gross_md", "Rom_md", "Sydney_md",
};

// The "/2/" in each path is a placeholder that stadium_picture searches for and replaces; an entry
// must contain it.
constexpr std::array<const char*, 3> kFamous = {
    "buildingmaps/2/karlsruhe_komplett.bmp",
    "buildingmaps/2/bamabeu_komplett.bmp",
    "buildingmaps/2/maracana_komplett.bmp",
};

// Errors of reading and of decoding keep their kind and get the path put in front, since the
// caller passes them on unchanged.
Result<RgbaImage> read_picture(const Game& game, const std::string& path) {
    auto bytes = game.find_file(path);
    if (!bytes) return Error{bytes.error().kind, fmt::format("{}: {}", path, bytes.error().message)};
    auto picture = pictures::decode_by_content(*bytes);
    if (!picture) return Error{picture.error().kind, fmt::format("{}: {}", path, picture.error().message)};
    return picture;
}

// Only A to Z are folded; other letters must match exactly. The size test comes first because
// std::equal reads as many characters of b as a has.
bool same_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// One table line, with its fields in the order of the file's numbers. sb and tb are bottom edges
// and lie one past the last row: sb 100 with h 30 means the sheet rows 70 to 99.
struct Piece {
    std::int32_t sheet, sx, sb, w, h, tx, tb;
};

// Finds the first line that has the name and seven usable numbers. A matching line with fewer is
// passed over, so a later line of the same name can still serve.
std::optional<Piece> find_piece(std::string_view parts_file, std::string_view name) {
    std::size_t start = 0;
    while (start < parts_file.size()) {
        std::size_t end = parts_file.find('\n', start);
        if (end == std::string_view::npos) end = parts_file.size();
        std::string_view line = parts_file.substr(start, end - start);
        // For a last line without a line feed this becomes size + 1, which ends the loop.
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty() && line.front() == ';') continue;
        const auto words = words_of(line);
        if (words.empty() || !same_ignoring_case(words[0], name)) continue;
        // Words past the seventh are not read, so trailing remarks on a line do no harm. A bad
        // word among the seven leaves fewer numbers, and the size test then rejects the line
        // before they could land in the wrong fields.
        const auto numbers = collect_parts({words.begin() + 1, words.end()});
        if (numbers.size() != 7) continue;
        return Piece{numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5], numbers[6]};
    }
    return std::nullopt;
}

// Copies the piece pixel by pixel, shifted by (ox, oy). Pixels that fall outside the sheet or the
// foundation are skipped one at a time, so a piece may hang over an edge. The sums are 64-bit
// because the table's values may be anywhere in the 32-bit range.
void place(RgbaImage& foundation, const RgbaImage& sheet, const Piece& p, std::int64_t ox, std::int64_t oy) {
    if (p.w <= 0 || p.h <= 0) return;
    for (std::int64_t k = 0; k < p.h; ++k) {
        const std::int64_t sy = std::int64_t{p.sb} - p.h + k, ty = std::int64_t{p.tb} - p.h + k + oy;
        if (sy < 0 || sy >= sheet.height || ty < 0 || ty >= foundation.height) continue;
        for (std::int64_t m = 0; m < p.w; ++m) {
            const std::int64_t sx = std::int64_t{p.sx} + m, tx = std::int64_t{p.tx} + m + ox;
            if (sx < 0 || sx >= sheet.width || tx < 0 || tx >= foundation.width) continue;
            const std::uint8_t* s = sheet.pixels.data() + (static_cast<std::size_t>(sy) * sheet.width + static_cast<std::size_t>(sx)) * 4;
            if (s[0] == 0 && s[1] == 255 && s[2] == 255) continue;  // the key colour
            std::memcpy(foundation.pixels.data() + (static_cast<std::size_t>(ty) * foundation.width + static_cast<std::size_t>(tx)) * 4, s, 4);
        }
    }
}

// Keeps one pixel of each block of 2^shift pixels a side, without averaging. The offset must be
// below 2^shift to stay inside the picture; columns left over at the right are dropped: width 5 at
// shift 1 gives 2 pixels, from columns 1 and 3.
RgbaImage downsample(const RgbaImage& picture, std::uint32_t shift, std::uint32_t at) {
    RgbaImage out;
    out.width = picture.width >> shift;
    out.height = picture.height >> shift;
    out.pixels.resize(std::size_t{out.width} * out.height * 4);
    for (std::uint32_t y = 0; y < out.height; ++y) {
        for (std::uint32_t x = 0; x < out.width; ++x) {
            const std::size_t from = (std::size_t{(y << shift) + at} * picture.width + (x << shift) + at) * 4;
            std::memcpy(out.pixels.data() + (std::size_t{y} * out.width + x) * 4, picture.pixels.data() + from, 4);
        }
    }
    return out;
}

}  // namespace

// The words are views into the line, so the text behind it must outlive them. A line feed is not a
// blank here; find_piece cuts the lines beforehand.
std::vector<std::string_view> words_of(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
    while (i < line.size()) {
        while (i < line.size() && space(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !space(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::vector<std::int32_t> collect_parts(const std::vector<std::string_view>& words) {
    std::vector<std::int32_t> numbers;
    for (std::size_t i = 0; i < words.size() && i < 7; ++i) {
        std::string_view w = words[i];
        // std::from_chars takes a minus sign but no plus sign, so "+5" needs its sign removed
        // first.
        if (!w.empty() && w.front() == '+') w.remove_prefix(1);
        std::int32_t value = 0;
        const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
        // The whole word must be used up: "12a" is dropped, and so is a number too large for 32
        // bits.
        if (ec == std::errc() && end == w.data() + w.size() && !w.empty()) numbers.push_back(value);
    }
    return numbers;
}

RgbaImage downsample_2x(const RgbaImage& picture) { return downsample(picture, 1, 1); }
RgbaImage downsample_4x(const RgbaImage& picture) { return downsample(picture, 2, 2); }

Result<RgbaImage> stadium_picture(const Game& game, const StadiumLook& look, std::uint32_t level) {
    if (look[0] != 0 && look[1] >= 20) {
        // 20 and 21 select the first two pictures, 22 and above the third.
        std::string path = kFamous[std::min(look[1] - 20, 2)];
        // Each level has its own folder, so nothing is reduced here: level 0 reads from "/1/". The
        // 64-bit sum keeps level + 1 from wrapping to 0.
        path.replace(path.find("/2/"), 3, fmt::format("/{}/", std::uint64_t{level} + 1));
        return read_picture(game, path);
    }
    auto foundation = read_picture(game, look[2] != 0 ? "buildingmaps/realtime_scaled/fundament_gr.bmp"
                                                      : "buildingmaps/realtime_scaled/fundament_kl.bmp");
    if (!foundation) return foundation;
    // The table's target positions fit the foundation used when look[2] is set. On the other one
    // everything moves 128 left and 80 up: tx 200 becomes 72.
    const std::int64_t ox = look[2] != 0 ? 0 : -128, oy = look[2] != 0 ? 0 : -80;

    if (look[0] != 0) {
        const std::string parts_path = "buildingmaps/bauteile2.txt";
        auto parts = game.find_file(parts_path);
        if (!parts) return Error{parts.error().kind, fmt::format("{}: {}", parts_path, parts.error().message)};
        const std::string parts_file = cp1252_to_string(*parts);

        // The first name is placed for every look that gets this far; the borders and stands
        // follow and cover it where they overlap.
        std::vector<std::string> names = {"asche_rasen_m"};
        if (look[4] != 0) names.push_back("asche_l");
        if (look[5] != 0) names.push_back("asche_r");
        // The bytes are not in the order of the codes: 11 belongs to "ML" and 9 to "R". This is
        // also the drawing order.
        const std::array<std::pair<std::uint8_t, const char*>, 4> stands = {
            {{look[8], "L"}, {look[11], "ML"}, {look[10], "MR"}, {look[9], "R"}}};
        for (const auto& [style, code] : stands) {
            // A style of 20 or more means no stand on that side, and the test also guards the
            // array index.
            if (style < 20) names.push_back(fmt::format("{}_{}", kStandStyles[style], code));
        }
        for (const auto& name : names) {
            const auto piece = find_piece(parts_file, name);
            // A name without a table line is left out, whereas a sheet that cannot be read ends
            // the whole call with its error.
            if (!piece) continue;
            auto sheet = read_picture(game, fmt::format("buildingmaps/realtime_scaled/256col_bauteile_00{}.bmp", piece->sheet));
            if (!sheet) return sheet;
            place(*foundation, *sheet, *piece, ox, oy);
        }
    }
    if (level == 0) return foundation;
    if (level == 1) return downsample_2x(*foundation);
    return downsample_4x(*foundation);
}

}  // namespace qz::buildings
