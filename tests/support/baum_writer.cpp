/*
 * Builds archives from the inside out. Data is cut into chunks, LZ-packed or stored, which
 * baum_chunked joins into the stored form of one entry; write_baum lays out such entries behind an
 * index, block after block. The generators at the end make repeatable names and contents, and
 * named_archive combines everything and keeps the plain data for comparison. Sizes and header
 * fields that a test states are written unchecked, so a deliberately inconsistent archive can be
 * made as well.
 */
#include "support/baum_writer.hpp"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "qz_files/le.hpp"
#include "support/lz_writer.hpp"

namespace qz::testkit {

// The word is the unpacked length, which is not negative; its sign sets it apart from a stored
// chunk.
BaumChunk lz_chunk(std::span<const std::uint8_t> data) {
    return BaumChunk{static_cast<std::int32_t>(data.size()), lz_compress(data)};
}

BaumChunk stored_chunk(std::span<const std::uint8_t> data, bool masked, std::uint8_t chunk_mask) {
    // Negative word; its negation's low 30 bits are the length, bit 30 set means plain.
    std::uint32_t word = ((0u - static_cast<std::uint32_t>(data.size())) & 0x3FFFFFFFu) | 0x80000000u;
    // For five bytes the word so far is 0xBFFFFFFB, which is the masked form. Setting bit 30 gives
    // 0xFFFFFFFB, plainly -5. The length has to fit in 30 bits.
    if (!masked) word |= 0x40000000u;
    BaumChunk chunk{static_cast<std::int32_t>(word), {}};
    for (std::uint8_t b : data) chunk.body.push_back(masked ? static_cast<std::uint8_t>(b ^ chunk_mask) : b);
    return chunk;
}

std::vector<std::uint8_t> baum_chunked(std::uint32_t unpacked_size, std::span<const BaumChunk> chunks) {
    std::vector<std::uint8_t> out;
    le::push_u32(out, unpacked_size);
    le::push_u32(out, static_cast<std::uint32_t>(chunks.size()));
    // All lengths come before the first chunk, and each includes the chunk's own 4-byte word.
    // Bodies of 5 and 10 bytes give lengths 9 and 14, with the first chunk at offset 16.
    for (const auto& c : chunks) le::push_u32(out, static_cast<std::uint32_t>(4 + c.body.size()));
    for (const auto& c : chunks) {
        le::push_i32(out, c.word);
        out.insert(out.end(), c.body.begin(), c.body.end());
    }
    return out;
}

// With 300000 bytes the pieces are 131072, 131072 and 37856 long; starting at 2 they become
// masked, LZ and plain. Empty data yields no chunks, just the two zero header words.
std::vector<std::uint8_t> baum_pack(std::span<const std::uint8_t> data, std::uint8_t chunk_mask,
                                    unsigned first) {
    std::vector<BaumChunk> chunks;
    unsigned kind = first;
    for (std::size_t at = 0; at < data.size(); at += 0x20000, ++kind) {
        const auto piece = data.subspan(at, std::min<std::size_t>(0x20000, data.size() - at));
        switch (kind % 3) {
            case 0: chunks.push_back(lz_chunk(piece)); break;
            case 1: chunks.push_back(stored_chunk(piece, false, chunk_mask)); break;
            default: chunks.push_back(stored_chunk(piece, true, chunk_mask)); break;
        }
    }
    return baum_chunked(static_cast<std::uint32_t>(data.size()), chunks);
}

// Lays out each block by its true sizes first, then writes the header with the stated values in
// place of the true ones. A wrong stated field therefore does not move the index or the data
// within its block. One slot with a 5-byte name and 10 stored bytes puts the index end at 16 + 16
// + 5 = 37 and the block's end at 47.
std::vector<std::uint8_t> write_baum(std::span<const BaumBlock> blocks,
                                     const std::array<std::uint8_t, 4>& name_mask) {
    std::vector<std::uint8_t> file;
    for (const auto& block : blocks) {
        // Entry offsets count from the start of the file, while the index end and block size count
        // from the start of the block, hence the need for this position.
        const std::size_t o = file.size();
        std::size_t index_size = block.index_padding;
        for (const auto& s : block.slots) index_size += 16 + s.name.size();
        const std::size_t laid_index_end = 16 + index_size;

        // Entry data follow the index, in slot order.
        std::vector<std::uint32_t> offsets;
        std::size_t data_at = o + laid_index_end;
        for (const auto& s : block.slots) {
            offsets.push_back(s.unused ? 0xFFFFFFFFu : static_cast<std::uint32_t>(data_at));
            // An unused slot takes no room in the data, so the next used slot gets the position it
            // would have had.
            if (!s.unused) data_at += s.stored.size();
        }
        const std::size_t laid_size = data_at - o;

        std::vector<std::uint8_t> header;
        for (char c : block.magic) header.push_back(static_cast<std::uint8_t>(c));
        // Cuts or zero-pads the magic to four bytes so that the header keeps its 16 bytes whatever
        // the test states.
        header.resize(4, 0);
        le::push_u32(header, block.entry_count.value_or(static_cast<std::uint32_t>(block.slots.size())));
        const std::uint32_t block_size = block.block_size.value_or(static_cast<std::uint32_t>(laid_size));
        le::push_u32(header, block_size);
        le::push_u32(header, block.index_end.value_or(static_cast<std::uint32_t>(laid_index_end)));
        file.insert(file.end(), header.begin(), header.end());

        for (std::size_t i = 0; i < block.slots.size(); ++i) {
            const auto& s = block.slots[i];
            le::push_u32(file, offsets[i]);
            le::push_u32(file, s.unused ? s.unused_size : static_cast<std::uint32_t>(s.stored.size()));
            le::push_u32(file, 0);
            le::push_u32(file, static_cast<std::uint32_t>(s.name.size()));
            for (std::size_t k = 0; k < s.name.size(); ++k) {
                // The mask position restarts at 0 for each name.
                file.push_back(static_cast<std::uint8_t>(static_cast<std::uint8_t>(s.name[k]) ^ name_mask[k % 4]));
            }
        }
        file.resize(file.size() + block.index_padding, 0);
        for (const auto& s : block.slots) {
            if (!s.unused) file.insert(file.end(), s.stored.begin(), s.stored.end());
        }
        // A larger declared size is filled up with zeros, so the next block starts where this one
        // claims to end; a smaller one cuts nothing off.
        if (block_size > laid_size) file.resize(o + block_size, 0);
    }
    return file;
}

std::vector<std::string> picture_names(std::size_t count, std::uint32_t seed) {
    static constexpr std::array<const char*, 9> kFolders = {
        "", "Bilder/", "Bilder\\", "Hintergruende/", "Flaggen/", "Spieler/Gesichter/", "Stadion\\Tribuene_",
        "ICONS/", "sounds/"};
    static constexpr std::array<const char*, 20> kStems = {
        "Logo",  "Knopf",  "Leiste",  "Stadion", "Tribuene", "Ball",   "Rasen",  "Trikot",  "Fahne", "Land",
        "Wappen", "Anzeige", "Pokal", "Spieler", "Trainer", "Buero", "Bank", "Zeitung", "Fan", "Kurve"};
    static constexpr std::array<const char*, 6> kJoins = {"", "_", "-", "", "", "_x"};
    static constexpr std::array<const char*, 6> kTails = {"", "_klein", "-gross", "a", "B", ""};
    static constexpr std::array<const char*, 10> kExtensions = {".bmp", ".BMP", ".jpg", ".JPG", ".jpeg",
                                                                ".png", ".tga", ".wav", ".bmp", ".jpg"};
    std::uint32_t x = seed * 2654435761u + 7;
    const auto draw = [&x](std::size_t n) {
        x = x * 1103515245u + 12345u;
        // The lowest bits of such a generator repeat after short cycles, so they are shifted out
        // before the remainder is taken.
        return static_cast<std::size_t>((x >> 8) % n);
    };
    std::set<std::string> seen;
    std::vector<std::string> names;
    // Duplicates are drawn again, and the vector keeps the order of drawing, which the set would
    // lose. The count must stay within the number of different names the tables can form.
    while (names.size() < count) {
        std::string name = fmt::format("{}{}{}{}{}{}", kFolders[draw(kFolders.size())], kStems[draw(kStems.size())],
                                       kJoins[draw(kJoins.size())], draw(10000), kTails[draw(kTails.size())],
                                       kExtensions[draw(kExtensions.size())]);
        if (seen.insert(name).second) names.push_back(std::move(name));
    }
    return names;
}

std::vector<std::uint8_t> signed_data(std::string_view name, std::size_t size, std::uint32_t seed) {
    // Without a dot, rfind gives npos, and adding 1 wraps to 0, so the whole name is taken as the
    // extension.
    std::string ext(name.substr(std::min(name.size(), name.rfind('.') + 1)));
    // Setting bit 5 lowers ASCII capitals and leaves lower-case letters and digits unchanged.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](char c) { return static_cast<char>(c | 0x20); });
    std::vector<std::uint8_t> out;
    if (ext == "bmp") out = {'B', 'M'};
    if (ext == "jpg" || ext == "jpeg") out = {0xFF, 0xD8, 0xFF, 0xE0};
    if (ext == "wav") out = {'R', 'I', 'F', 'F'};
    if (ext == "png") out = {0x89, 'P', 'N', 'G'};
    std::uint32_t x = seed * 2246822519u + 3;
    // A size smaller than the signature adds nothing and leaves the signature whole.
    while (out.size() < size) {
        x = x * 1103515245u + 12345u;
        out.push_back(static_cast<std::uint8_t>(x >> 16));
    }
    return out;
}

NamedArchive named_archive(std::span<const std::string> names, const std::array<std::uint8_t, 4>& name_mask,
                           std::uint8_t chunk_mask) {
    NamedArchive archive;
    BaumBlock block;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Sizes run from 24 to 223 bytes, so a packed entry has exactly one chunk and its kind is
        // the starting kind passed below.
        auto data = signed_data(names[i], 24 + (i * 37) % 200, static_cast<std::uint32_t>(i));
        std::vector<std::uint8_t> stored;
        switch (i % 3) {
            case 0: stored = baum_pack(data, chunk_mask, 2); break;
            case 1: stored = baum_pack(data, chunk_mask, 0); break;
            default: stored = data; break;
        }
        block.slots.push_back(BaumSlot{names[i], std::move(stored)});
        // The data is moved out last, after the stored form has been made from it.
        archive.entries.emplace_back(names[i], std::move(data));
    }
    archive.file = write_baum(std::vector<BaumBlock>{block}, name_mask);
    return archive;
}

}  // namespace qz::testkit
