// Writes BAUM archives (".cpr") from blocks, entries and chunks that a test states, with masks
// of the test's own choosing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qz::testkit {

// One chunk of an entry's chunked form: the signed chunk word and the body after it.
struct BaumChunk {
    std::int32_t word = 0;
    std::vector<std::uint8_t> body;
};

// An LZ chunk that unpacks to `data`.
BaumChunk lz_chunk(std::span<const std::uint8_t> data);
// A stored chunk of `data`: plain (bit 30 set) or XOR-ed with `chunk_mask` (bit 30 clear).
BaumChunk stored_chunk(std::span<const std::uint8_t> data, bool masked, std::uint8_t chunk_mask);

// The chunked form: unpacked size, chunk count, chunk lengths, chunks.
std::vector<std::uint8_t> baum_chunked(std::uint32_t unpacked_size, std::span<const BaumChunk> chunks);

// `data` in the chunked form, split into 128 KiB pieces; the pieces alternate between LZ,
// plain stored and masked stored chunks, starting with `first` (0, 1 or 2).
std::vector<std::uint8_t> baum_pack(std::span<const std::uint8_t> data, std::uint8_t chunk_mask,
                                    unsigned first = 0);

struct BaumSlot {
    std::string name;                 // raw name bytes before masking (ISO 8859-1)
    std::vector<std::uint8_t> stored;  // the entry's stored bytes as they go into the file
    bool unused = false;               // written with data offset 0xFFFFFFFF
    std::uint32_t unused_size = 0x1000;  // the stored size an unused slot claims
};

struct BaumBlock {
    std::vector<BaumSlot> slots;
    // Header fields as written; unset ones are the true values. A block size below the laid-out
    // length makes the next block follow the entries' furthest end.
    std::optional<std::uint32_t> entry_count;
    std::optional<std::uint32_t> block_size;
    std::optional<std::uint32_t> index_end;
    std::uint32_t index_padding = 0;  // zero bytes after the last index entry
    std::string magic = "BAUM";
};

// Blocks one after another; each block's entry data follow its index. The next block starts at
// the larger of the declared block size and the end of the block's data.
std::vector<std::uint8_t> write_baum(std::span<const BaumBlock> blocks,
                                     const std::array<std::uint8_t, 4>& name_mask);

// `count` different entry names of the kinds a graphics list holds: folders (with slash or
// backslash), capitals, digits, "_" and "-", the extensions bmp, jpg, jpeg, png, tga and wav in
// either case. The same seed gives the same names.
std::vector<std::string> picture_names(std::size_t count, std::uint32_t seed = 1);

// `size` bytes (at least the signature's) that begin with the signature the name's extension
// implies ("BM", FF D8, "RIFF", the PNG mark; nothing for other extensions), then noise.
std::vector<std::uint8_t> signed_data(std::string_view name, std::size_t size, std::uint32_t seed);

struct NamedArchive {
    std::vector<std::uint8_t> file;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> entries;  // name -> data, in file order
};

// A one-block archive of entries with these names and signed data, written with the masks: the
// entries are in turn packed with a masked stored first chunk, packed with an LZ first chunk,
// and stored as they are.
NamedArchive named_archive(std::span<const std::string> names, const std::array<std::uint8_t, 4>& name_mask,
                           std::uint8_t chunk_mask);

}  // namespace qz::testkit
