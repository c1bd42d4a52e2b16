#include "qz_files/cpr.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <limits>
#include <system_error>

#if !defined(_WIN32)
#include <unistd.h>
#endif

#include "qz_files/le.hpp"
#include "qz_files/lower_case.hpp"
#include "qz_files/lz.hpp"
#include "qz_files/text.hpp"

namespace qz::cpr {

Result<std::uint32_t> u32_at(std::span<const std::uint8_t> bytes, std::size_t offset) {
    if (offset > bytes.size() || bytes.size() - offset < 4) return invalid_data("truncated file");
    return le::u32(bytes.data() + offset);
}

namespace {

constexpr std::uint32_t kBaumMagic = 0x4D554142;  // "BAUM"
constexpr std::uint32_t kUnusedSlot = 0xFFFFFFFF;
constexpr std::size_t kHeaderSize = 16;
// The largest buffer for stored bytes that an archive keeps between reads.
constexpr std::size_t kKeptScratchBytes = 8u << 20;

Error end_of_file() { return unexpected_eof(); }

Error os_error(int err) {
    return Error{err == ENOENT ? ErrorKind::NotFound : ErrorKind::Io, std::strerror(err)};
}

// Reads at absolute offsets of an archive held in memory.
struct MemorySource {
    std::span<const std::uint8_t> bytes;

    Result<void> read_at(std::uint64_t offset, std::span<std::uint8_t> into) {
        if (offset > bytes.size() || bytes.size() - offset < into.size()) return end_of_file();
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), into.size(), into.begin());
        return {};
    }
};

// Reads at absolute offsets of an open archive file. Where the platform has positioned reads,
// one call each, straight into the caller's buffer; elsewhere one seek and one unbuffered read.
struct FileSource {
    std::FILE* file;

    Result<void> read_at(std::uint64_t offset, std::span<std::uint8_t> into) {
#if defined(_WIN32)
        errno = 0;
        if (_fseeki64(file, static_cast<long long>(offset), SEEK_SET) != 0) return os_error(errno ? errno : EIO);
        if (into.empty()) return {};
        const std::size_t got = std::fread(into.data(), 1, into.size(), file);
        if (got == into.size()) return {};
        if (std::ferror(file)) {
            const int err = errno ? errno : EIO;
            std::clearerr(file);
            return os_error(err);
        }
        std::clearerr(file);
        return end_of_file();
#else
        if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return os_error(EINVAL);
        const int fd = fileno(file);
        std::size_t done = 0;
        while (done < into.size()) {
            const ssize_t got = ::pread(fd, into.data() + done, into.size() - done,
                                        static_cast<off_t>(offset + done));
            if (got < 0) {
                if (errno == EINTR) continue;
                return os_error(errno);
            }
            if (got == 0) return end_of_file();
            done += static_cast<std::size_t>(got);
        }
        return {};
#endif
    }
};

// Name bytes are XOR-ed with the 4-byte mask from its first byte for every name; the name ends
// at the first byte that unmasks to zero. Each byte is the character of the same number
// (ISO 8859-1).
std::string unmask_name(std::span<const std::uint8_t> stored, const std::array<std::uint8_t, 4>& mask) {
    std::string name;
    name.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const std::uint8_t b = stored[i] ^ mask[i % 4];
        if (b == 0) break;
        append_utf8(name, b);
    }
    return name;
}

// The block walk shared by archives in files and in memory, and by the stored index: `on_block`
// sees each block's header and index bytes, `on_entry` each used entry (data offset, stored
// size, stored name) in file order.
template <typename Source, typename OnBlock, typename OnEntry>
Result<void> walk_blocks(Source& source, std::uint64_t length, OnBlock&& on_block, OnEntry&& on_entry) {
    std::uint64_t o = 0;
    std::vector<std::uint8_t> index;
    while (o + kHeaderSize <= length) {
        std::array<std::uint8_t, kHeaderSize> header{};
        QZ_TRY_VOID(source.read_at(o, header));
        if (le::u32(header.data()) != kBaumMagic) {
            if (o == 0) return invalid_data("not a BAUM archive");
            break;
        }
        const std::uint32_t entry_count = le::u32(header.data() + 4);
        const std::uint32_t block_size = le::u32(header.data() + 8);
        const std::uint32_t index_end = le::u32(header.data() + 12);
        if (index_end < kHeaderSize) return invalid_data("index ends inside the header");

        // The index must be in the file before room is made for it.
        const std::uint64_t index_size = index_end - kHeaderSize;
        if (o + kHeaderSize + index_size > length) return end_of_file();
        index.assign(index_size, 0);
        QZ_TRY_VOID(source.read_at(o + kHeaderSize, index));
        if (block_size < kHeaderSize) return invalid_data("block smaller than its header");
        on_block(std::span<const std::uint8_t>(header), std::span<const std::uint8_t>(index));

        std::uint64_t furthest = 0;
        std::size_t pos = 0;
        for (std::uint32_t i = 0; i < entry_count; ++i) {
            if (index.size() - pos < 16) return invalid_data("truncated file");
            const std::uint8_t* fixed = index.data() + pos;
            const std::uint32_t offset = le::u32(fixed);
            const std::uint32_t size = le::u32(fixed + 4);
            const std::uint32_t name_length = le::u32(fixed + 12);
            pos += 16;
            if (index.size() - pos < name_length) return invalid_data("index entry runs past the index");
            const auto stored_name = std::span<const std::uint8_t>(index).subspan(pos, name_length);
            pos += name_length;

            if (offset == kUnusedSlot) continue;
            on_entry(offset, size, stored_name);
            furthest = std::max<std::uint64_t>(furthest, std::uint64_t{offset} + size);
        }
        o = std::max(o + block_size, furthest);
    }
    return {};
}

template <typename Source>
Result<void> walk_blocks(Source& source, std::uint64_t length, const Masks& masks, EntryTable& table) {
    return walk_blocks(
        source, length, [](std::span<const std::uint8_t>, std::span<const std::uint8_t>) {},
        [&](std::uint32_t offset, std::uint32_t size, std::span<const std::uint8_t> stored_name) {
            table.insert_or_assign(normalise_name(unmask_name(stored_name, masks.name)), EntryPlace{offset, size});
        });
}

// The hash that tells one stored index from another: 64-bit FNV-1a over little-endian words of
// the bytes (and the rest byte by byte), fed every block's header and index in turn.
struct IndexHash {
    std::uint64_t value = 0xCBF29CE484222325ull;

    void add(std::span<const std::uint8_t> bytes) {
        constexpr std::uint64_t kPrime = 0x100000001B3ull;
        std::size_t i = 0;
        for (; i + 8 <= bytes.size(); i += 8) value = (value ^ le::u64(bytes.data() + i)) * kPrime;
        for (; i < bytes.size(); ++i) value = (value ^ bytes[i]) * kPrime;
        value = (value ^ bytes.size()) * kPrime;
    }
};

template <typename Source>
Result<StoredIndex> stored_index(Source& source, std::uint64_t length) {
    StoredIndex index;
    index.file_size = length;
    IndexHash hash;
    QZ_TRY_VOID(walk_blocks(
        source, length,
        [&](std::span<const std::uint8_t> header, std::span<const std::uint8_t> block_index) {
            hash.add(header);
            hash.add(block_index);
        },
        [&](std::uint32_t offset, std::uint32_t size, std::span<const std::uint8_t> stored_name) {
            index.entries.push_back(
                StoredEntry{offset, size, index.names.size(), static_cast<std::uint32_t>(stored_name.size())});
            index.names.insert(index.names.end(), stored_name.begin(), stored_name.end());
        }));
    index.hash = hash.value;
    return index;
}

}  // namespace

std::string normalise_name(std::string_view name) {
    std::string slashed(name);
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    return to_lower_unicode(slashed);
}

Result<EntryTable> read_entry_table(std::span<const std::uint8_t> file, const Masks& masks) {
    MemorySource source{file};
    EntryTable table;
    QZ_TRY_VOID(walk_blocks(source, file.size(), masks, table));
    return table;
}

namespace {

// Whether stored bytes are in the chunked form; their unpacked size and chunk count when they are.
bool chunked_form(std::span<const std::uint8_t> stored, std::uint32_t& unpacked, std::uint32_t& chunk_count) {
    if (stored.size() < 8) return false;
    unpacked = le::u32(stored.data());
    chunk_count = le::u32(stored.data() + 4);
    if (chunk_count == 0) return false;
    const std::uint64_t table_end = 8 + 4 * std::uint64_t{chunk_count};
    if (table_end > stored.size()) return false;
    std::uint64_t total = table_end;
    for (std::uint32_t i = 0; i < chunk_count; ++i) total += le::u32(stored.data() + 8 + 4 * std::size_t{i});
    if (total != stored.size()) return false;
    return chunk_count == (std::uint64_t{unpacked} + (kChunkSpan - 1)) / kChunkSpan;
}

// The chunks of an entry in the chunked form, unpacked.
Result<std::vector<std::uint8_t>> unpack_chunks(std::span<const std::uint8_t> stored, std::uint32_t unpacked,
                                                std::uint32_t chunk_count, std::uint8_t chunk_mask) {
    const std::uint64_t table_end = 8 + 4 * std::uint64_t{chunk_count};
    if (unpacked > kMaxUnpackedSize) return invalid_data("unpacked size too large");
    std::vector<std::uint8_t> out;
    out.reserve(unpacked);
    std::size_t p = static_cast<std::size_t>(table_end);
    for (std::uint32_t i = 0; i < chunk_count; ++i) {
        const std::uint32_t chunk_length = le::u32(stored.data() + 8 + 4 * std::size_t{i});
        if (chunk_length < 4) return invalid_data("empty chunk");
        const std::int32_t word = le::i32(stored.data() + p);
        const auto body = stored.subspan(p + 4, chunk_length - 4);
        // Output past the unpacked size is cut off anyway, so nothing past it is produced: a
        // chunk word cannot make the read allocate more than the entry's own size.
        const std::size_t room = unpacked - std::min<std::size_t>(unpacked, out.size());
        if (word >= 0) {
            const auto take = static_cast<std::uint32_t>(std::min<std::size_t>(static_cast<std::uint32_t>(word), room));
            // The chunk must still be sound for all of its W bytes: a stream that breaks past the
            // entry's size fails the read like any other broken chunk. Judging it needs no output.
            if (take < static_cast<std::uint32_t>(word)) QZ_TRY_VOID(check_chunk(body, static_cast<std::uint32_t>(word)));
            QZ_TRY_VOID(unpack_chunk(body, take, out));
        } else {
            const std::uint32_t n = (0u - static_cast<std::uint32_t>(word)) & 0x3FFFFFFF;
            if (n > body.size()) return invalid_data("stored chunk shorter than it says");
            const bool plain = (static_cast<std::uint32_t>(word) & 0x40000000) != 0;
            const auto data = body.first(std::min<std::size_t>(n, room));
            if (plain) {
                out.insert(out.end(), data.begin(), data.end());
            } else {
                const std::size_t at = out.size();
                out.resize(at + data.size());
                std::transform(data.begin(), data.end(), out.begin() + static_cast<std::ptrdiff_t>(at),
                               [chunk_mask](std::uint8_t b) { return static_cast<std::uint8_t>(b ^ chunk_mask); });
            }
        }
        p += chunk_length;
    }
    if (out.size() > unpacked) out.resize(unpacked);
    return out;
}

}  // namespace

Result<std::vector<std::uint8_t>> unpack_entry(std::span<const std::uint8_t> stored,
                                               std::uint8_t chunk_mask) {
    std::uint32_t unpacked = 0;
    std::uint32_t chunk_count = 0;
    if (!chunked_form(stored, unpacked, chunk_count)) return std::vector<std::uint8_t>(stored.begin(), stored.end());
    return unpack_chunks(stored, unpacked, chunk_count, chunk_mask);
}

Result<BaumArchive> BaumArchive::open(const std::filesystem::path& path, const Masks& masks) {
    BaumArchive archive;
    errno = 0;
    archive.file_.reset(std::fopen(path.c_str(), "rb"));
    if (!archive.file_) return os_error(errno ? errno : EIO);
    std::error_code ec;
    archive.length_ = std::filesystem::file_size(path, ec);
    if (ec) {
        return Error{ec == std::errc::no_such_file_or_directory ? ErrorKind::NotFound : ErrorKind::Io,
                     ec.message()};
    }
    archive.masks_ = masks;
    FileSource source{archive.file_.get()};
    QZ_TRY_VOID(walk_blocks(source, archive.length_, masks, archive.entries_));
    return archive;
}

Result<std::vector<std::uint8_t>> BaumArchive::read(std::string_view name) {
    const auto it = entries_.find(normalise_name(name));
    if (it == entries_.end()) return not_found(fmt::format("{} is not in the archive", name));
    const EntryPlace place = it->second;
    // The stored bytes must be in the file before room is made for them.
    if (std::uint64_t{place.offset} + place.size > length_) return end_of_file();
    FileSource source{file_.get()};
    // The chunked form needs a chunk count whose length table fits the entry; an entry without
    // one is stored as it is and read straight into the buffer that is returned. A chunked entry
    // is read into a buffer the archive keeps from read to read and unpacked from there.
    if (place.size >= 8) {
        std::array<std::uint8_t, 8> head{};
        QZ_TRY_VOID(source.read_at(place.offset, head));
        const std::uint32_t count = le::u32(head.data() + 4);
        if (count != 0 && 8 + 4 * std::uint64_t{count} <= place.size) {
            scratch_.resize(place.size);
            QZ_TRY_VOID(source.read_at(place.offset, scratch_));
            std::uint32_t unpacked = 0;
            std::uint32_t chunk_count = 0;
            auto entry = chunked_form(scratch_, unpacked, chunk_count)
                             ? unpack_chunks(scratch_, unpacked, chunk_count, masks_.chunk)
                             : Result<std::vector<std::uint8_t>>(std::vector<std::uint8_t>(scratch_.begin(), scratch_.end()));
            if (scratch_.capacity() > kKeptScratchBytes) std::vector<std::uint8_t>().swap(scratch_);
            return entry;
        }
    }
    std::vector<std::uint8_t> stored(place.size);
    QZ_TRY_VOID(source.read_at(place.offset, stored));
    return stored;
}

Result<StoredIndex> read_stored_index(std::span<const std::uint8_t> file) {
    MemorySource source{file};
    return stored_index(source, file.size());
}

ReadAt memory_reader(std::span<const std::uint8_t> file) {
    return [file](std::uint64_t offset, std::span<std::uint8_t> into) {
        MemorySource source{file};
        return source.read_at(offset, into);
    };
}

Result<StoredArchive> StoredArchive::open(const std::filesystem::path& path) {
    StoredArchive archive;
    errno = 0;
    archive.file_.reset(std::fopen(path.c_str(), "rb"));
    if (!archive.file_) return os_error(errno ? errno : EIO);
    std::error_code ec;
    const std::uint64_t length = std::filesystem::file_size(path, ec);
    if (ec) {
        return Error{ec == std::errc::no_such_file_or_directory ? ErrorKind::NotFound : ErrorKind::Io,
                     ec.message()};
    }
    FileSource source{archive.file_.get()};
    auto index = stored_index(source, length);
    if (!index) return std::move(index).error();
    archive.index_ = std::move(*index);
    return archive;
}

ReadAt StoredArchive::reader() {
    return [file = file_.get()](std::uint64_t offset, std::span<std::uint8_t> into) {
        FileSource source{file};
        return source.read_at(offset, into);
    };
}

BaumArchive BaumArchive::with_masks(StoredArchive stored, const Masks& masks) {
    BaumArchive archive;
    archive.file_.reset(stored.file_.release());
    archive.length_ = stored.index_.file_size;
    archive.masks_ = masks;
    archive.entries_.reserve(stored.index_.entries.size());
    for (const StoredEntry& entry : stored.index_.entries) {
        archive.entries_.insert_or_assign(normalise_name(unmask_name(stored.index_.name(entry), masks.name)),
                                          EntryPlace{entry.offset, entry.size});
    }
    return archive;
}

}  // namespace qz::cpr
