// Classic file basics shared by every reader, and the BAUM archive format.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "qz_files/result.hpp"

namespace qz::cpr {

// The unsigned 32-bit little-endian value at `offset`, or "truncated file" when the four bytes
// are not all there (an offset so large that offset + 4 would wrap fails too).
Result<std::uint32_t> u32_at(std::span<const std::uint8_t> bytes, std::size_t offset);

// The invalid-data error that every format failure uses.
inline Error invalid_data(std::string message) { return qz::invalid_data(std::move(message)); }

}  // namespace qz::cpr

// ---------------------------------------------------------------------------------------------
// BAUM archives (".cpr"): a chain of blocks, each a 16-byte header and an index of named
// entries; an entry's bytes are stored plain or in LZ/stored chunks of 128 KiB of output each.


namespace qz::cpr {

// The two masks of the format. Entry names are XOR-ed with a 4-byte mask repeated along the
// name; stored chunks whose word has bit 30 clear are XOR-ed with a 1-byte mask. The values the
// classic archives were made with are not known here: they are learned from each archive's own
// entry names (cpr_masks.hpp). Zero masks are what an archive is first tried with.
inline constexpr std::array<std::uint8_t, 4> kNameMask = {0x00, 0x00, 0x00, 0x00};
inline constexpr std::uint8_t kChunkMask = 0x00;

struct Masks {
    std::array<std::uint8_t, 4> name = kNameMask;
    std::uint8_t chunk = kChunkMask;
    bool operator==(const Masks&) const = default;
};

// Output that one chunk stands for; the chunk count of an entry is its size over this, rounded up.
inline constexpr std::uint32_t kChunkSpan = 0x20000;

// Largest unpacked size of one entry that a read accepts. The classic archives hold pictures and
// music tracks of a few MiB; the bound keeps a damaged or hostile size word from reserving
// gigabytes ("unpacked size too large").
inline constexpr std::uint32_t kMaxUnpackedSize = 256u << 20;

// Where an entry's stored bytes lie in the archive file.
struct EntryPlace {
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
};

using EntryTable = std::unordered_map<std::string, EntryPlace>;

// Backslashes become slashes, then the whole text is lower-cased by the full Unicode mapping.
// Archive keys and every asked name pass through it.
std::string normalise_name(std::string_view name);

// The entry table of an archive held in memory: the same block walk as `BaumArchive::open`,
// with reads beyond the end failing as "unexpected end of file".
Result<EntryTable> read_entry_table(std::span<const std::uint8_t> file, const Masks& masks = {});

// An entry as the index stores it, before its name is unmasked.
struct StoredEntry {
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
    std::size_t name_at = 0;  // where its stored name starts in `StoredIndex::names`
    std::uint32_t name_size = 0;
};

// An archive's index as it is stored: the entries of every block in file order (unused slots
// left out) with their names still masked, and what tells this index from any other: the
// file's size and a hash of every block's header and index bytes.
struct StoredIndex {
    std::uint64_t file_size = 0;
    std::uint64_t hash = 0;
    std::vector<std::uint8_t> names;
    std::vector<StoredEntry> entries;

    std::span<const std::uint8_t> name(const StoredEntry& entry) const {
        return std::span<const std::uint8_t>(names).subspan(entry.name_at, entry.name_size);
    }
};

// The stored index of an archive held in memory: the block walk of `BaumArchive::open`, which
// does not depend on the masks.
Result<StoredIndex> read_stored_index(std::span<const std::uint8_t> file);

// Reads bytes at an absolute offset of an archive; reading past its end is an end-of-file error.
using ReadAt = std::function<Result<void>(std::uint64_t offset, std::span<std::uint8_t> into)>;

// Reads from an archive held in memory (the bytes must outlive the reader).
ReadAt memory_reader(std::span<const std::uint8_t> file);

// An entry's stored bytes made into the entry: unpacked when they are in the chunked form,
// returned as they are otherwise.
Result<std::vector<std::uint8_t>> unpack_entry(std::span<const std::uint8_t> stored,
                                               std::uint8_t chunk_mask = kChunkMask);

// An open archive. The file stays open for the archive's whole life and every read moves its
// one file position, so `read` is not const: one thread at a time per archive (callers that
// share an archive keep it behind a lock of their own).
class BaumArchive;

// An archive file opened with its index read as stored, before its masks are known: what the
// masks are learned from. `BaumArchive::with_masks` makes it the archive.
class StoredArchive {
public:
    static Result<StoredArchive> open(const std::filesystem::path& path);

    const StoredIndex& index() const { return index_; }
    // Reads of the file's bytes, for looking at the entries' first chunks.
    ReadAt reader();

private:
    friend class BaumArchive;
    StoredArchive() = default;

    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };

    std::unique_ptr<std::FILE, FileCloser> file_;
    StoredIndex index_;
};

class BaumArchive {
public:
    static Result<BaumArchive> open(const std::filesystem::path& path, const Masks& masks = {});

    // The stored archive's entries, their names read with these masks; the archive keeps the
    // open file. The entry table is the one `open` makes with the same masks.
    static BaumArchive with_masks(StoredArchive stored, const Masks& masks);

    const Masks& masks() const { return masks_; }

    // The entry's bytes. A name that is not listed fails with kind not found,
    // "{name} is not in the archive" (the name as given). A failed read leaves the archive usable.
    Result<std::vector<std::uint8_t>> read(std::string_view name);

    // Normalised name -> place, complete after opening; of names that normalise alike the one
    // met last in the file.
    const EntryTable& entries() const { return entries_; }

private:
    BaumArchive() = default;

    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };

    std::unique_ptr<std::FILE, FileCloser> file_;
    std::uint64_t length_ = 0;
    Masks masks_;
    EntryTable entries_;
    std::vector<std::uint8_t> scratch_;  // stored bytes of the last chunked entry read
};

}  // namespace qz::cpr
