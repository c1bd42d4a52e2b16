// The classic savegame (".qtx"): a short header and several thousand named blocks in the order
// fixed by the savegame layout table (save_layout.hpp).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "qz_files/result.hpp"

namespace qz {

enum class BlockState {
    Absent,      // length word 0: no data
    Stored,      // stored uncompressed (possibly empty)
    Compressed,  // one LZ chunk in the file; `data` holds the unpacked bytes
    Raw,         // a raw field: a fixed number of bytes without a length word
};

struct SaveBlock {
    BlockState state = BlockState::Absent;
    std::string name;                // "0xb5cb68", "0x1a72ff8[17]", "players[3]", "names" ...
    std::vector<std::uint8_t> data;  // stored or unpacked bytes, the raw field's bytes
    std::size_t offset = 0;          // file position of the length word (or raw field)
    std::size_t file_length = 0;     // file bytes the block took

    friend bool operator==(const SaveBlock&, const SaveBlock&) = default;
};

struct QtxSave {
    std::vector<SaveBlock> blocks;          // file order, the four header fields first
    std::vector<std::uint8_t> file_bytes;   // the file as read (sizes the writer's buffer)
    std::uint32_t header_word = 0;
    std::array<std::uint16_t, 5> header_values{};  // element 3 is the version
    std::uint8_t header_byte = 0;

    // Reads the whole file and parses it. File errors pass unchanged; a parse error comes back
    // as "path: message".
    static Result<QtxSave> read(const std::filesystem::path& path);
    static Result<QtxSave> parse(std::span<const std::uint8_t> bytes);

    // The savegame file: header and every block in layout order, all blocks stored.
    Result<std::vector<std::uint8_t>> encode() const;

    std::uint16_t version() const { return header_values[3]; }
};

// The oldest savegame version the classic program itself still loads.
inline constexpr std::uint16_t kOldestSaveVersion = 50;

}  // namespace qz
