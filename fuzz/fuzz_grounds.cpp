// The grounds pictures from outside data: the patterns file of the installation and the grounds
// record of a savegame (with its stored view). Input: a u16 length and that many bytes of
// patterns text, then the view (x, y as i16, cell size, zoom, cells, picture size as bytes),
// then patches of the record, four bytes each (a 24-bit offset and the byte to put there).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "qz_files/text.hpp"
#include "qz_screens/classic/buildings.hpp"
#include "qz_screens/host/game.hpp"

namespace {

std::vector<qz::grounds::BuildingRow> table() {
    std::vector<qz::grounds::BuildingRow> rows(103, {"b%d.bmp", 2, 3, 2});
    rows[2] = rows[3] = {"p-O-U.bmp", 1, 1, 1};
    rows[9] = {"", 0, 0, 0};
    return rows;
}

qz::RgbaImage sheet() {
    qz::RgbaImage p{64, 64, std::vector<std::uint8_t>(64 * 64 * 4)};
    for (std::size_t i = 0; i < p.pixels.size(); ++i) p.pixels[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
    return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<qz::grounds::BuildingRow> rows = table();
    static const qz::Game game("/nonexistent-grounds-fuzz", {}, nullptr, {}, {});
    // The sheets stay loaded from one input to the next; the patterns and stadium sites are the
    // input's own.
    static qz::buildings::BuildingMapCache cache = [] {
        qz::buildings::BuildingMapCache c(rows);
        const qz::RgbaImage picture = sheet();
        for (std::uint32_t level = 0; level < 3; ++level) {
            for (std::uint8_t s = 0; s < 4; ++s) c.sheets[{level, s}] = picture;
        }
        return c;
    }();
    static std::vector<std::uint8_t> record(130440, 0);
    if (size < 2) return 0;
    const std::size_t text_length = std::min<std::size_t>(data[0] | (std::size_t{data[1]} << 8), size - 2);
    const std::string text = qz::cp1252_to_string({data + 2, text_length});
    std::size_t at = 2 + text_length;

    cache.patterns = qz::buildings::parse_patterns(text);
    cache.stadium_sites.clear();
    if (size - at < 8) return 0;
    const auto i16 = [&](std::size_t k) { return static_cast<std::int16_t>(data[k] | (data[k + 1] << 8)); };
    qz::grounds::GroundsView view{i16(at), i16(at + 2), static_cast<std::int8_t>(data[at + 4]),
                                  static_cast<std::int8_t>(data[at + 5]), data[at + 6]};
    if (view.zoom == 3) view.zoom = 2;  // the grounds view never holds zoom 3
    const std::uint32_t picture_size = data[at + 7] % 96;
    at += 8;

    std::vector<std::size_t> patched;
    for (; at + 4 <= size; at += 4) {
        const std::size_t offset = (data[at] | (std::size_t{data[at + 1]} << 8) | (std::size_t{data[at + 2]} << 16)) % record.size();
        record[offset] = data[at + 3];
        patched.push_back(offset);
    }
    qz::RgbaImage picture = qz::buildings::grounds_picture(cache, game, record, view, picture_size);
    qz::buildings::cursor_picture(cache, game, record, view, picture);
    const qz::RgbaImage map = qz::buildings::grounds_minimap(record, view);
    for (std::size_t offset : patched) record[offset] = 0;
    if (picture.pixels.size() != std::size_t{picture_size} * picture_size * 4 || map.pixels.size() != 100 * 100 * 4) std::abort();
    return 0;
}
