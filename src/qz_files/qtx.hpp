// The classic savegame (".qtx"): a short header and several thousand named blocks in the order
// fixed by the savegame layout table (save_layout.hpp).
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qz_files/result.hpp"

namespace qz {

enum class BlockState {
    Absent,      // length word 0: no data
    Stored,      // stored uncompressed (possibly empty)
    Compressed,  // one LZ chunk in the file; `data` holds the unpacked bytes
    Raw,         // a raw field: a fixed number of bytes without a length word
};

// A block's bytes, shared by every copy: copying a save, or a world's blocks into the save it
// writes, copies no bytes. Changing the bytes goes through `edit`, which first gives this holder
// bytes of its own when another still holds them, so a change never shows in another copy.
// Holders on different threads may share bytes: the count of holders is atomic, and bytes
// shared are never written.
class BlockBytes {
public:
    using value_type = std::uint8_t;
    using const_iterator = const std::uint8_t*;
    using iterator = const_iterator;

    BlockBytes() = default;
    BlockBytes(std::vector<std::uint8_t> bytes);  // NOLINT(google-explicit-constructor): block.data = bytes
    BlockBytes(std::initializer_list<std::uint8_t> bytes) : BlockBytes(std::vector<std::uint8_t>(bytes)) {}

    const std::vector<std::uint8_t>& bytes() const { return shared_ ? *shared_ : no_bytes(); }
    const std::uint8_t* data() const { return bytes().data(); }
    std::size_t size() const { return bytes().size(); }
    bool empty() const { return bytes().empty(); }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size(); }
    std::uint8_t operator[](std::size_t i) const { return bytes()[i]; }
    std::uint8_t back() const { return bytes().back(); }

    // The bytes to change, this holder's own. A reference taken here is only good until this
    // holder is copied: after that a change through it would show in the copy too.
    std::vector<std::uint8_t>& edit() {
        if (shared_ && shared_.use_count() == 1) {
            // The sole holder: the others' reads of these bytes, on whatever thread, happened
            // before they let go, and so come before the writes that follow.
            std::atomic_thread_fence(std::memory_order_acquire);
            return *shared_;
        }
        return edit_unshared();
    }

    // Whether both hold the same bytes, not merely equal ones.
    bool shares_with(const BlockBytes& other) const { return shared_ && shared_ == other.shared_; }

    friend bool operator==(const BlockBytes& a, const BlockBytes& b) {
        return a.shared_ == b.shared_ || a.bytes() == b.bytes();
    }
    friend bool operator==(const BlockBytes& a, const std::vector<std::uint8_t>& b) { return a.bytes() == b; }

private:
    static const std::vector<std::uint8_t>& no_bytes();
    std::vector<std::uint8_t>& edit_unshared();

    std::shared_ptr<std::vector<std::uint8_t>> shared_;  // null: no bytes
};

struct SaveBlock {
    BlockState state = BlockState::Absent;
    std::string name;                // "0xb5cb68", "0x1a72ff8[17]", "players[3]", "names" ...
    BlockBytes data;                 // stored or unpacked bytes, the raw field's bytes
    std::size_t offset = 0;          // file position of the length word (or raw field)
    std::size_t file_length = 0;     // file bytes the block took

    friend bool operator==(const SaveBlock&, const SaveBlock&) = default;
};

struct QtxSave {
    std::vector<SaveBlock> blocks;          // file order, the four header fields first
    std::vector<std::uint8_t> file_bytes;   // the file as read; empty for a save made in memory
    std::uint32_t header_word = 0;
    std::array<std::uint16_t, 5> header_values{};  // element 3 is the version
    std::uint8_t header_byte = 0;

    // Reads the whole file and parses it. File errors pass unchanged; a parse error comes back
    // as "path: message".
    static Result<QtxSave> read(const std::filesystem::path& path);
    static Result<QtxSave> parse(std::span<const std::uint8_t> bytes);

    // The savegame file: header and every block in layout order, all blocks stored. A raw field
    // is written at the length the layout gives it (the sized field's from its own first two
    // u16), so that bytes a field holds beyond it cannot shift the blocks after it.
    Result<std::vector<std::uint8_t>> encode() const;

    // `encode`, with the bytes read back by `parse` before they are handed out: they must give
    // back every block in order, with its name, its place in the file and its data (a raw field
    // as far as it is written), and the header values. A save that would not load again is an
    // error naming the first block that does not come back, so no caller writes it.
    Result<std::vector<std::uint8_t>> encode_checked() const;

    std::uint16_t version() const { return header_values[3]; }
};

// The oldest savegame version the classic program itself still loads.
inline constexpr std::uint16_t kOldestSaveVersion = 50;

// The four 120-byte raw fields "0x1b990d8[0]" .. "[3]" at the start of the file, then the header
// word, byte and five values; the blocks of the layout begin at kSaveHeaderBytes.
inline constexpr std::uint32_t kHeaderFieldAddress = 0x1b990d8;
inline constexpr std::size_t kHeaderFields = 4;
inline constexpr std::size_t kHeaderFieldBytes = 120;
inline constexpr std::size_t kSaveHeaderBytes = 495;

// A compressed block states the size it unpacks to, and a few bytes of stream can declare up to
// 2 GB. Unpacked data is therefore bounded before anything is allocated for it: by the layout's
// limit where the block has one, and for the whole save by this total, many times what the
// classic game's memory holds (its largest blocks, the players, are 852000 bytes each).
inline constexpr std::uint64_t kMaxUnpackedBytes = std::uint64_t{256} << 20;
// Compressed blocks up to this size are unpacked straight into a buffer of their size; a larger
// one has its stream checked first, so that a damaged stream costs no allocation of its size.
inline constexpr std::uint32_t kUncheckedUnpackBytes = 1u << 20;

// The reader's state: the file, the position, and the blocks read so far in file order.
struct SaveCursor {
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
    std::vector<SaveBlock> blocks;
    std::uint64_t unpacked = 0;  // bytes unpacked from compressed blocks so far

    // The next n bytes; "the file ends inside a block at {:#x}" (where the take began) when they
    // are not all there, the position then unchanged.
    Result<std::span<const std::uint8_t>> take(std::size_t n);
    // Appends a raw field of the next n bytes.
    Result<const SaveBlock*> raw_field(std::string name, std::size_t n);
    // Reads one encoded block and appends it; a limit is the largest data length allowed.
    Result<const SaveBlock*> block(std::string name, std::optional<std::uint32_t> limit);
};

// The writer's state: the output, the save being written and the index of its next block.
struct SaveWriter {
    const QtxSave& save;
    std::vector<std::uint8_t> out;
    std::size_t next = 0;
    // Where each block went in `out`, in list order: (offset, file length).
    std::vector<std::pair<std::size_t, std::size_t>> written;

    // The next block, which must carry the expected name.
    Result<const SaveBlock*> next_block(std::string_view expected);
    // The next block in the block encoding (u32 0 when absent, else stored).
    Result<void> write_block(std::string_view expected);
    // The first `size` bytes of the next block's data, for raw fields; an error when it holds
    // fewer.
    Result<void> write_raw(std::string_view expected, std::size_t size);
    // The sized raw field: as many bytes as its first two u16 say (4 when the first is 0, else
    // 4004 + 4000 x the second).
    Result<void> write_sized_raw(std::string_view expected);
};

}  // namespace qz
