// Writes classic savegames from values a test states. The builder walks the same constant block
// layout as the reader; by default every block is absent and every raw field zero-filled at its
// size, and a test sets only the blocks it cares about:
//
//     SaveBuilder b;
//     b.set("0xb5cb68", globals).set_compressed("players[0]", players).counted_blocks(2);
//     BuiltSave built = b.build();   // built.file: the file's bytes
//                                    // built.save: the QtxSave reading them must give
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qz_files/qtx.hpp"

namespace qz::testkit {

using Bytes = std::vector<std::uint8_t>;

enum class Encoding {
    Absent,      // length word 0
    Stored,      // length word, size word -n, the data, then `padding` skipped body bytes
    Compressed,  // length word, size word n, an LZ stream of the data (data must not be empty)
    Verbatim,    // `data` is put in the file as it stands, in place of the whole block: for
                 // damaged saves; what reading it gives is not known to the builder
};

struct BlockContent {
    Encoding encoding = Encoding::Stored;
    Bytes data;
    std::size_t padding = 0;
};

struct BuiltSave {
    Bytes file;
    // What parsing `file` must give: header values, every block in layout order with state,
    // name, data, offset and file length, and `file` as its file bytes.
    QtxSave save;

    // The block of that name (the n-th of that name for names that occur twice); throws when
    // there is none.
    const SaveBlock& block(std::string_view name, unsigned occurrence = 0) const;
};

class SaveBuilder {
public:
    SaveBuilder();

    // Blocks by name. A name that occurs twice in the layout ("0xaf5d74[i]") is set in both
    // places unless an occurrence (0 or 1) is given.
    SaveBuilder& set(const std::string& name, Bytes data);  // stored
    SaveBuilder& set_compressed(const std::string& name, Bytes data);
    SaveBuilder& set_padded(const std::string& name, Bytes data, std::size_t padding);
    SaveBuilder& set_absent(const std::string& name);
    SaveBuilder& set_verbatim(const std::string& name, Bytes file_bytes);
    SaveBuilder& set_block(const std::string& name, BlockContent content,
                           std::optional<unsigned> occurrence = std::nullopt);

    // Blocks not set are absent, or present, stored and empty after this.
    SaveBuilder& stored_empty_by_default(bool on = true);

    // Raw fields: the four header fields "0x1b990d8[i]" (120 bytes), the fixed-size fields of
    // the layout, and the sized field "0x1be0b40". The size must be the one the layout gives
    // (for the sized field: 4 when its first u16 is 0, else 4004 + 4000 * its second u16).
    SaveBuilder& set_raw(const std::string& name, Bytes data);
    // The sized field with first u16 x and second u16 y, the rest filled with `fill`.
    SaveBuilder& sized_raw(std::uint16_t x, std::uint16_t y, std::uint8_t fill = 0);

    // The number of counted blocks "0x8eb8b0[i]" (their content as set, else the default).
    SaveBuilder& counted_blocks(std::uint16_t n);
    // Marks owner slot k (byte 4k of "0x8ef338", which becomes stored and at least 4k + 4 bytes
    // long), so that the block "0x8ef380[k]" follows it (its content as set, else the default).
    SaveBuilder& own(unsigned k);
    // "names.count" and "names.size" as u32 values matching the names list, and "names".
    SaveBuilder& names(std::uint32_t count, Bytes data);

    SaveBuilder& header_word(std::uint32_t v);
    SaveBuilder& header_byte(std::uint8_t v);
    SaveBuilder& header_value(std::size_t i, std::uint16_t v);
    SaveBuilder& version(std::uint16_t v);
    // Bytes after the last block.
    SaveBuilder& trailing(Bytes bytes);

    BuiltSave build() const;
    Bytes bytes() const { return build().file; }
    QtxSave save() const { return std::move(build().save); }

private:
    friend struct BuildWalk;

    std::map<std::string, BlockContent, std::less<>> blocks_;
    std::map<std::pair<std::string, unsigned>, BlockContent> nth_blocks_;
    std::map<std::string, Bytes, std::less<>> raw_;
    bool stored_empty_ = false;
    std::uint16_t counted_ = 0;
    std::uint32_t header_word_ = 0;
    std::uint8_t header_byte_ = 0;
    std::array<std::uint16_t, 5> header_values_{0, 0, 0, kOldestSaveVersion, 0};
    Bytes trailing_;
};

}  // namespace qz::testkit
