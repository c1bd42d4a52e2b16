/*
 * Builds the table of all-time records from one block of bytes, taken either from a file in the
 * game folder or from the loaded world. Both sources go through the same row builder, which walks
 * a fixed layout table, skips empty records and turns each remaining one into a caption row and a
 * detail row. The layout's kind decides where a record keeps its value and how it is worded. The
 * world is needed for the file as well, since club and person names are looked up in it.
 */
#include "qz_screens/screens/statistics/alltime_records.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <string>

#include "qz_core/statistics/country_records.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/statistics/row_texts.hpp"
#include "qz_screens/screens/statistics/statistics.hpp"

namespace qz::screens::statistics {
namespace {

namespace ard = block_read;

// The offset is where the record starts in the block, and the kind picks the case in
// alltime_value. Caption and template are numbers of game texts.
struct AlltimeRecordLayout {
    std::uint16_t offset;
    std::uint8_t kind;
    std::uint16_t caption;
    std::uint16_t value_template;  // kind 0 only
};

// Offsets are listed because the spacing differs: kind 0 records lie 58 bytes apart, kind 1
// records 46, and the last of kind 3 is followed after 52 bytes instead of 50. The order here is
// also the order of the rows.
constexpr std::array<AlltimeRecordLayout, 21> kAlltimeLayout = {{
    {0, 0, 2312, 2314},   {58, 0, 2313, 2335},  {116, 0, 2315, 2314}, {174, 0, 2316, 2335}, {232, 1, 2318, 0},
    {278, 1, 2319, 0},    {324, 2, 2320, 0},    {370, 2, 2321, 0},    {416, 2, 2322, 0},    {462, 2, 2323, 0},
    {508, 3, 2324, 0},    {558, 3, 2325, 0},    {608, 3, 2326, 0},    {660, 4, 2327, 0},    {712, 4, 2328, 0},
    {764, 5, 2329, 0},    {812, 6, 2330, 0},    {864, 7, 2331, 0},    {912, 7, 2332, 0},    {960, 2, 2333, 0},
    {1006, 8, 2334, 0},
}};

constexpr std::uint16_t kAlltimeDateText = 1997;
constexpr std::uint16_t kAlltimeTwoNumbersText = 2317;
constexpr auto kAlltimeRight = ColumnAlign::right;

// Three columns: name, date and value, matching the two tabs in a detail row.
const std::vector<std::uint32_t> kAlltimeStops = {column_word(0, ColumnAlign::left, 0), column_word(160, kAlltimeRight, 60),
                                                  column_word(230, ColumnAlign::left, 0)};

// The first `placeholder` of the text replaced by the value; a text without one stays as it is.
void alltime_fill(std::string& text, std::string_view placeholder, const std::string& value) {
    // Only the first match is replaced, so calling this twice with "%d" fills two numbers from
    // left to right. The order of the calls therefore matters.
    const std::size_t at = text.find(placeholder);
    if (at != std::string::npos) text.replace(at, placeholder.size(), value);
}

// `first` and `second` are byte positions within the record, not the numbers themselves.
std::string alltime_person(const World& world, std::span<const std::uint8_t> r, std::uint64_t first, std::uint64_t second) {
    return " (" + text_pair(world, ard::u16(r, first), ard::u16(r, second)) + ")";
}

// Bytes 0 to 3 hold the date and the name starts at 26 in every kind; what follows differs. The
// value begins at 44 or 48, so a changed position here has to agree with the kind given in the
// layout table.
std::string alltime_value(const Game& game, const World& world, const AlltimeRecordLayout& layout,
                          std::span<const std::uint8_t> r) {
    switch (layout.kind) {
        case 0: {
            std::string text = game.text(layout.value_template);
            alltime_fill(text, "%d", std::to_string(ard::i16(r, 48)));
            alltime_fill(text, "%d", std::to_string(ard::i16(r, 50)));
            alltime_fill(text, "%s", game.club_name(ard::u8(r, 54), static_cast<std::int16_t>(ard::u16(r, 56)), &world));
            return text;
        }
        case 1: {
            std::string text = game.text(kAlltimeTwoNumbersText);
            alltime_fill(text, "%d", std::to_string(ard::u8(r, 44)));
            alltime_fill(text, "%d", std::to_string(ard::u8(r, 45)));
            return text;
        }
        case 2: return std::to_string(ard::i16(r, 44));
        // The number comes before the person here, while kinds 4 and 6 keep the person at 44 and
        // 46 and the number at 48.
        case 3: return std::to_string(ard::i16(r, 44)) + alltime_person(world, r, 46, 48);
        case 4: return money_text(game, ard::i32(r, 48)) + alltime_person(world, r, 44, 46);
        case 5: return money_text(game, ard::i32(r, 44));
        // Stored in tenths: 73 is shown as 7.3.
        case 6: return float_text(ard::i16(r, 48) / 10.0, 1) + alltime_person(world, r, 44, 46);
        case 7: return std::to_string(ard::i32(r, 44));
        default: return std::to_string(ard::i16(r, 48));
    }
}

}  // namespace

// A missing or unreadable file gives an empty result, and a short file gives just the bytes it
// has. alltime_record_rows turns both into an empty table.
std::vector<std::uint8_t> alltime_file_bytes(const Game& game) {
    const auto path = game::find_path(game.game_dir(), kAlltimeRecordsFile);
    if (!path) return {};
    std::ifstream in(*path, std::ios::binary);
    if (!in) return {};
    // Never more than the records: a large file costs no more than a small one.
    std::vector<std::uint8_t> bytes(::qz::statistics::kAlltimeRecordsSize);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Cut to what was really read; otherwise the zeros left in the buffer would make a short file
    // look complete.
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

std::vector<widget::TableRow> alltime_record_rows(const Game& game, const World& world, std::span<const std::uint8_t> data) {
    std::vector<widget::TableRow> rows;
    // All or nothing: a block even one byte short gives no rows, so the fixed offsets below stay
    // within the data. Extra bytes are ignored.
    if (data.size() < ::qz::statistics::kAlltimeRecordsSize) return rows;
    const auto records = data.first(::qz::statistics::kAlltimeRecordsSize);
    for (const AlltimeRecordLayout& layout : kAlltimeLayout) {
        // Runs to the end of the block, not of the record, because records have no common length.
        const auto r = records.subspan(layout.offset);
        // A zero in the first byte, which is also the first part of the date, marks an empty
        // record; its caption is left out too.
        if (r[0] == 0) continue;
        std::string date = game.text(kAlltimeDateText);
        alltime_fill(date, "%1", std::to_string(r[0]));
        alltime_fill(date, "%2", std::to_string(r[1]));
        alltime_fill(date, "%3", std::to_string(ard::i16(r, 2)));
        widget::TableRow caption;
        caption.text = game.text(layout.caption);
        caption.text_colour = Rgb{170, 0, 0};
        caption.column_words = kAlltimeStops;
        rows.push_back(std::move(caption));
        // The name runs to its first zero byte: in the shorter records it may take the value's
        // bytes, and those of the next record's first two.
        widget::TableRow row;
        row.text = ard::text(r, 26, 2) + ". " + ard::text(r, 28, 20) + "\t" + date + "\t" + alltime_value(game, world, layout, r);
        row.text_colour = Rgb{0, 0, 0};
        row.column_words = kAlltimeStops;
        rows.push_back(std::move(row));
    }
    return rows;
}

bool alltime_records_page(std::size_t first_row, ScreenContext& context, View& view, bool from_file) {
    // False means only that game or world is missing. A page without any records still returns
    // true and shows an empty table.
    if (!context.state.game || !context.state.world) return false;
    const World& world = *context.state.world;
    const std::array<std::uint32_t, 1> heading = {column_word(0, ColumnAlign::left, 0)};
    // Gives the table an empty heading with a single column.
    table_fill(view, context.dialog_template, std::string(), heading);
    std::vector<widget::TableRow> rows;
    if (from_file) {
        const auto bytes = alltime_file_bytes(context.game);
        rows = alltime_record_rows(context.game, world, bytes);
    } else {
        const auto bytes = ::qz::statistics::alltime_records(world);
        rows = alltime_record_rows(context.game, world, bytes);
    }
    // Counted before the rows are moved into show_table, after which the vector can no longer be
    // relied on. The cap keeps the cast within 32 bits.
    const auto centred = static_cast<std::int32_t>(std::min<std::size_t>(rows.size(), 0x7FFFFFFF));
    show_table(first_row, view, context.dialog_template, kAlltimeStops, std::move(rows));
    // Centred on its rows.
    if (auto* table = screen::control_state<widget::Table>(context.dialog_template, view, kTableId)) {
        table->centre_limit = centred;
    }
    return true;
}

}  // namespace qz::screens::statistics
