// The club grounds drawn from the building maps: grounds picture, mark overlay and minimap.
#include <algorithm>
#include <charconv>
#include <vector>

#include <fmt/format.h>

#include "qz_files/fatal.hpp"
#include "qz_files/le.hpp"
#include "qz_files/text.hpp"
#include "qz_screens/classic/buildings.hpp"
#include "qz_screens/classic/canvas.hpp"
#include "qz_screens/host/game.hpp"

namespace qz::buildings {
namespace {

// The grounds record as the pictures read it; cells are numbered row × 100 + column. Reads
// outside the record count as absent or 0. The building entries open the record (entry e at
// 8 e, as the grounds model writes them); the building count follows them at 80,000.
constexpr std::int32_t kMapSide = 100;
constexpr std::uint32_t kEntryCount = 10000;
constexpr std::size_t kEntriesOffset = 0;
constexpr std::size_t kEntrySize = 8;
constexpr std::size_t kGridOffset = 80004;
constexpr std::size_t kOwnLandOffset = 100004;
constexpr std::size_t kClassOffset = 110004;
constexpr std::size_t kMarkOffset = 120352;

constexpr const char* kPatternsFile = "buildingmaps/patterns.txt";
constexpr const char* kLawn = "rasengruen";
constexpr const char* kGreyCursor = "cursorgrau";
constexpr const char* kRedCursor = "cursorrot";

constexpr std::array<std::array<std::uint8_t, 3>, 11> kMinimapColours = {{
    {0, 0, 0},
    {35, 55, 10},
    {30, 120, 40},
    {25, 170, 250},
    {70, 90, 25},
    {16, 16, 16},
    {255, 230, 10},
    {200, 170, 180},
    {200, 40, 10},
    {230, 40, 20},
    {160, 160, 160},
}};
constexpr std::array<std::uint8_t, 3> kFrameColour = {200, 170, 180};

struct Record {
    std::span<const std::uint8_t> bytes;

    std::optional<std::uint8_t> byte(std::size_t at) const {
        if (at >= bytes.size()) return std::nullopt;
        return bytes[at];
    }
    std::uint8_t byte_or_zero(std::size_t at) const { return byte(at).value_or(0); }

    // The entry that covers the cell, when its grid value names one.
    std::optional<std::uint32_t> building_at(std::int32_t cell) const {
        const std::size_t at = kGridOffset + 2 * static_cast<std::size_t>(cell);
        if (at + 2 > bytes.size()) return std::nullopt;
        const std::uint16_t value = le::u16(bytes.data() + at);
        if ((value & 0x8000) != 0 || value >= kEntryCount) return std::nullopt;
        return value;
    }
};

struct Entry {
    std::uint16_t kind = 0;
    std::uint8_t column = 0;
    std::uint8_t row = 0;
    std::uint8_t variant = 0;
    bool owned = false;    // byte 5: a building not owned is drawn darkened
    bool building = false; // byte 7: still being built, drawn translucent
};

std::optional<Entry> entry_of(const Record& record, std::uint32_t e) {
    const std::size_t at = kEntriesOffset + kEntrySize * e;
    if (at + kEntrySize > record.bytes.size()) return std::nullopt;
    const std::uint8_t* p = record.bytes.data() + at;
    return Entry{le::u16(p), p[2], p[3], p[4], p[5] != 0, p[7] != 0};
}

bool in_map(std::int64_t column, std::int64_t row) {
    return column >= 0 && column < kMapSide && row >= 0 && row < kMapSide;
}

// What a view decides for every picture: the first cell, the sub-cell offsets and the level.
struct Placement {
    std::int64_t c0 = 0, r0 = 0, ox = 0, oy = 0, cell = 0, n = 0;
    std::uint32_t level = 0;
};

Placement placement_of(const grounds::GroundsView& view) {
    if (view.zoom == 3) fatal("a zoom level of 3 in a grounds view");
    Placement p;
    const std::int64_t divisor = 3 - std::int64_t{view.zoom};
    p.c0 = view.x >> 5;
    p.r0 = view.y >> 5;
    p.ox = (std::int64_t{view.x} % 32) / divisor;
    p.oy = (std::int64_t{view.y} % 32) / divisor;
    p.cell = view.cell_size;
    p.n = view.cells;
    p.level = sheet_level(view.zoom);
    return p;
}

// The range of i in 0..=n for which first + i lies on the map, as [from, to).
std::pair<std::int64_t, std::int64_t> map_span(std::int64_t first, std::int64_t n) {
    const std::int64_t from = std::max<std::int64_t>(0, -first);
    const std::int64_t to = std::min<std::int64_t>(n + 1, kMapSide - first);
    return {from, std::max(from, to)};
}

bool parse_sheet_number(std::string_view word, std::uint8_t& out) {
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    if (word.empty() || word.front() == '-' || word.front() == '+') return false;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size();
}

bool parse_i32(std::string_view word, std::int32_t& out) {
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    if (word.empty() || word.front() == '+') return false;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size();
}

// The stadium of a large site at the level, composed once per cache; a failure stays empty.
const RgbaImage& stadium_site(BuildingMapCache& cache, const Game& game, const StadiumLook& look, std::uint32_t level) {
    const auto key = std::make_pair(look, level);
    auto it = cache.stadium_sites.find(key);
    if (it == cache.stadium_sites.end()) {
        auto picture = stadium_picture(game, look, level);
        it = cache.stadium_sites.emplace(key, picture ? std::move(*picture) : RgbaImage{}).first;
    }
    return it->second;
}

}  // namespace

std::uint32_t sheet_level(std::int32_t zoom) {
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(2 - std::int64_t{zoom}, 0, 2));
}

std::unordered_map<std::string, Pattern> parse_patterns(std::string_view text) {
    std::unordered_map<std::string, Pattern> table;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const auto words = words_of(text.substr(start, end - start));
        start = end + 1;
        if (words.size() < 4) continue;
        Pattern p;
        if (!parse_sheet_number(words[1], p.sheet) || !parse_i32(words[2], p.x) || !parse_i32(words[3], p.y)) continue;
        table.emplace(std::string(words[0]), p);  // the first definition stays
    }
    return table;
}

std::optional<Pattern> pattern(BuildingMapCache& cache, const Game& game, const std::string& name) {
    if (!cache.patterns) {
        auto bytes = game.find_file(kPatternsFile);
        cache.patterns = bytes ? parse_patterns(cp1252_to_string(*bytes)) : std::unordered_map<std::string, Pattern>{};
    }
    const auto it = cache.patterns->find(name);
    if (it == cache.patterns->end()) return std::nullopt;
    return it->second;
}

const RgbaImage& pattern_sheet(BuildingMapCache& cache, const Game& game, std::uint32_t level, std::uint8_t sheet) {
    const auto key = std::make_pair(level, sheet);
    auto it = cache.sheets.find(key);
    if (it == cache.sheets.end()) {
        RgbaImage picture;
        if (auto bytes = game.find_file(fmt::format("buildingmaps/{}/256col_palette_{:02}.bmp", std::uint64_t{level} + 1, sheet))) {
            if (auto decoded = pictures::decode_by_content(*bytes)) picture = std::move(*decoded);
        }
        it = cache.sheets.emplace(key, std::move(picture)).first;
    }
    return it->second;
}

void blit_sprite(RgbaImage& target, const RgbaImage& sheet, std::int32_t source_x, std::int32_t source_y,
                 std::int32_t target_x, std::int32_t target_y, std::int32_t width, std::int32_t height, bool darken,
                 bool translucent, std::uint8_t opacity) {
    // Only the rows and columns that lie inside both pictures are visited.
    const std::int64_t sx0 = source_x, sy0 = source_y, tx0 = target_x, ty0 = target_y;
    const std::int64_t i_from = std::max<std::int64_t>({0, -sy0, -ty0});
    const std::int64_t i_to = std::min<std::int64_t>({height, std::int64_t{sheet.height} - sy0, std::int64_t{target.height} - ty0});
    const std::int64_t j_from = std::max<std::int64_t>({0, -sx0, -tx0});
    const std::int64_t j_to = std::min<std::int64_t>({width, std::int64_t{sheet.width} - sx0, std::int64_t{target.width} - tx0});
    if (i_from >= i_to || j_from >= j_to) return;
    for (std::int64_t i = i_from; i < i_to; ++i) {
        const std::uint8_t* s = sheet.pixels.data() + (static_cast<std::size_t>(sy0 + i) * sheet.width + static_cast<std::size_t>(sx0 + j_from)) * 4;
        std::uint8_t* t = target.pixels.data() + (static_cast<std::size_t>(ty0 + i) * target.width + static_cast<std::size_t>(tx0 + j_from)) * 4;
        for (std::int64_t j = j_from; j < j_to; ++j, s += 4, t += 4) {
            if (s[3] == 0 || (s[0] == 0 && s[1] == 255 && s[2] == 255 && s[3] == 255)) continue;
            for (int k = 0; k < 3; ++k) {
                unsigned c = s[k];
                if (darken) c = (196 * c + 127) / 255;
                if (translucent) c = (unsigned{opacity} * c + (255 - unsigned{opacity}) * t[k]) / 255;
                t[k] = static_cast<std::uint8_t>(c);
            }
            t[3] = 255;
        }
    }
}

RgbaImage grounds_picture(BuildingMapCache& cache, const Game& game, std::span<const std::uint8_t> bytes,
                          const grounds::GroundsView& view, std::uint32_t size) {
    RgbaImage picture{size, size, std::vector<std::uint8_t>(std::size_t{size} * size * 4, 0)};
    const Record record{bytes};
    const Placement p = placement_of(view);

    const auto lawn = pattern(cache, game, kLawn);
    const RgbaImage* lawn_sheet = lawn ? &pattern_sheet(cache, game, p.level, lawn->sheet) : nullptr;

    // Lawn, right to left in each row, and the buildings in the order they are first met.
    std::vector<std::uint32_t> draw_list;
    std::vector<bool> seen(kEntryCount, false);
    const auto meet = [&](std::uint32_t e) {
        if (seen[e]) return false;
        seen[e] = true;
        return true;
    };
    const auto [i_from, i_to] = map_span(p.r0, p.n);
    const auto [j_from, j_to] = map_span(p.c0, p.n);
    for (std::int64_t i = i_from; i < i_to; ++i) {
        for (std::int64_t j = j_to - 1; j >= j_from; --j) {
            const auto cell = static_cast<std::int32_t>((p.r0 + i) * kMapSide + p.c0 + j);
            if (lawn_sheet) {
                const bool darken = record.byte_or_zero(kOwnLandOffset + static_cast<std::size_t>(cell)) == 0;
                blit_sprite(picture, *lawn_sheet, lawn->x >> p.level, lawn->y >> p.level, classic::sat32(j * p.cell - p.ox),
                            classic::sat32(i * p.cell - p.oy), classic::sat32(p.cell), classic::sat32(p.cell), darken, false, 100);
            }
            if (const auto e = record.building_at(cell); e && meet(*e)) draw_list.push_back(*e);
        }
    }

    // Tall buildings anchored below the view whose pictures reach up into it.
    const std::int64_t below_end = std::min<std::int64_t>(p.r0 + 2 * p.n, kMapSide);
    for (std::int64_t r = std::max<std::int64_t>(p.r0 + p.n, 0); r < below_end; ++r) {
        for (std::int64_t c = std::max<std::int64_t>(p.c0, 0); c < std::min<std::int64_t>(p.c0 + p.n, kMapSide); ++c) {
            const auto e = record.building_at(static_cast<std::int32_t>(r * kMapSide + c));
            if (!e || seen[*e]) continue;
            const auto entry = entry_of(record, *e);
            if (!entry) continue;
            const auto f = grounds::footprint(bytes, cache.table, entry->kind);
            if (std::int64_t{entry->row} + f.depth - f.height < below_end) {
                seen[*e] = true;
                draw_list.push_back(*e);
            }
        }
    }

    for (const std::uint32_t e : draw_list) {
        const auto entry = entry_of(record, e);
        if (!entry || (entry->kind & 0x8000) != 0 || entry->kind >= grounds::kKindCount) continue;
        const auto f = grounds::footprint(bytes, cache.table, entry->kind);
        const std::int64_t tx = (std::int64_t{entry->column} - p.c0) * p.cell - p.ox;
        const std::int64_t ty = (std::int64_t{entry->row} + f.depth - f.height - p.r0) * p.cell - p.oy;
        const bool darken = !entry->owned;
        if (entry->kind >= grounds::kFirstStadiumSite && entry->kind <= grounds::kLastStadiumSite) {
            const StadiumLook look = grounds::foundation(bytes, entry->kind - grounds::kFirstStadiumSite);
            const RgbaImage& site = stadium_site(cache, game, look, p.level);
            blit_sprite(picture, site, 0, 0, classic::sat32(tx), classic::sat32(ty), classic::sat32(site.width), classic::sat32(site.height), darken,
                        entry->building, 100);
            continue;
        }
        if (entry->kind >= cache.table.size()) continue;
        const auto name = grounds::building_bitmap_name(cache.table[entry->kind].bitmap, entry->kind, entry->variant);
        if (!name) continue;
        const auto sprite = pattern(cache, game, *name);
        if (!sprite) continue;
        const RgbaImage& sheet = pattern_sheet(cache, game, p.level, sprite->sheet);
        blit_sprite(picture, sheet, sprite->x >> p.level, sprite->y >> p.level, classic::sat32(tx), classic::sat32(ty),
                    classic::sat32(f.width * p.cell), classic::sat32(f.height * p.cell), darken, entry->building, 100);
    }
    return picture;
}

void cursor_picture(BuildingMapCache& cache, const Game& game, std::span<const std::uint8_t> bytes,
                    const grounds::GroundsView& view, RgbaImage& picture) {
    const Record record{bytes};
    const Placement p = placement_of(view);
    if (p.cell < 1) return;
    struct Cursor {
        std::optional<Pattern> pattern;
        const RgbaImage* sheet = nullptr;
    };
    std::array<Cursor, 2> cursors;
    for (int k = 0; k < 2; ++k) {
        cursors[k].pattern = pattern(cache, game, k == 0 ? kGreyCursor : kRedCursor);
        if (cursors[k].pattern) cursors[k].sheet = &pattern_sheet(cache, game, p.level, cursors[k].pattern->sheet);
    }

    const auto [i_from, i_to] = map_span(p.r0, p.n);
    const auto [j_from, j_to] = map_span(p.c0, p.n);
    for (std::int64_t i = i_to - 1; i >= i_from; --i) {
        for (std::int64_t j = j_to - 1; j >= j_from; --j) {
            const auto cell = static_cast<std::size_t>((p.r0 + i) * kMapSide + p.c0 + j);
            const std::uint8_t mark = record.byte_or_zero(kMarkOffset + cell);
            if (mark != 1 && mark != 2) continue;
            const Cursor& cursor = cursors[mark - 1];
            if (!cursor.pattern) continue;
            const RgbaImage& tile = *cursor.sheet;
            const std::int64_t sx = cursor.pattern->x >> p.level, sy = cursor.pattern->y >> p.level;
            const std::int64_t tx = j * p.cell - p.ox, ty = i * p.cell - p.oy;
            // Only the part of the tile that lies inside both pictures.
            const std::int64_t y_from = std::max<std::int64_t>({0, -sy, -ty});
            const std::int64_t y_to = std::min<std::int64_t>({p.cell, std::int64_t{tile.height} - sy, std::int64_t{picture.height} - ty});
            const std::int64_t x_from = std::max<std::int64_t>({0, -sx, -tx});
            const std::int64_t x_to = std::min<std::int64_t>({p.cell, std::int64_t{tile.width} - sx, std::int64_t{picture.width} - tx});
            if (y_from >= y_to || x_from >= x_to) continue;
            for (std::int64_t y = y_from; y < y_to; ++y) {
                for (std::int64_t x = x_from; x < x_to; ++x) {
                    const std::uint8_t* s = tile.pixels.data() + (static_cast<std::size_t>(sy + y) * tile.width + static_cast<std::size_t>(sx + x)) * 4;
                    if (s[3] == 0 || (s[0] == 0 && s[1] == 255 && s[2] == 255)) continue;
                    std::uint8_t* t = picture.pixels.data() + (static_cast<std::size_t>(ty + y) * picture.width + static_cast<std::size_t>(tx + x)) * 4;
                    for (int k = 0; k < 3; ++k) t[k] = static_cast<std::uint8_t>((127u * t[k] + 128u * s[k]) / 255);
                    t[3] = 255;
                }
            }
        }
    }
}

RgbaImage grounds_map_image(std::span<const std::uint8_t> bytes, std::uint32_t width, std::uint32_t height) {
    const Record record{bytes};
    RgbaImage picture{width, height, std::vector<std::uint8_t>(std::size_t{width} * height * 4, 0)};
    for (std::uint32_t row = 0; row < height && row < kMapSide; ++row) {
        for (std::uint32_t column = 0; column < width && column < kMapSide; ++column) {
            const std::uint8_t cls = std::min<std::uint8_t>(record.byte_or_zero(kClassOffset + std::size_t{row} * kMapSide + column), 10);
            if (cls == 0) continue;
            std::uint8_t* t = picture.pixels.data() + (std::size_t{row} * width + column) * 4;
            t[0] = kMinimapColours[cls][0];
            t[1] = kMinimapColours[cls][1];
            t[2] = kMinimapColours[cls][2];
            t[3] = 255;
        }
    }
    return picture;
}

RgbaImage grounds_minimap(std::span<const std::uint8_t> record, const grounds::GroundsView& view) {
    RgbaImage picture = grounds_map_image(record, kMapSide, kMapSide);
    const std::int64_t c0 = view.x >> 5, r0 = view.y >> 5, n = view.cells;
    const auto plot = [&](std::int64_t column, std::int64_t row) {
        if (!in_map(column, row)) return;
        std::uint8_t* t = picture.pixels.data() + (static_cast<std::size_t>(row) * kMapSide + static_cast<std::size_t>(column)) * 4;
        t[0] = kFrameColour[0];
        t[1] = kFrameColour[1];
        t[2] = kFrameColour[2];
        t[3] = 255;
    };
    // Only the part of each frame line that can lie on the map is walked.
    for (std::int64_t c = std::max<std::int64_t>(c0, 0); c < std::min<std::int64_t>(c0 + n, kMapSide); ++c) {
        plot(c, r0);
        plot(c, r0 + n - 1);
    }
    for (std::int64_t r = std::max<std::int64_t>(r0, 0); r < std::min<std::int64_t>(r0 + n, kMapSide); ++r) {
        plot(c0, r);
        plot(c0 + n - 1, r);
    }
    return picture;
}

}  // namespace qz::buildings
