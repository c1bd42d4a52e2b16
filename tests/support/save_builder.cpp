/*
 * Collects block and raw-field contents by name and turns them into a savegame in one pass over
 * SaveLayout. The setters only fill maps and header members, so their order matters only where two
 * of them touch the same name. build() hands the builder to a BuildWalk, which appends each item
 * to the file and records beside it the block a reader should find. Names the walk never met are
 * rejected at the end, so a mistyped name fails instead of being ignored.
 */
#include "support/save_builder.hpp"

#include <set>
#include <stdexcept>

#include <fmt/format.h>

#include "qz_files/le.hpp"
#include "qz_files/save_layout.hpp"
#include "support/lz_writer.hpp"

namespace qz::testkit {

// The count drops only on a name match, because && skips the decrement otherwise. With occurrence
// 1 the first match takes it to 0 and the second is returned.
const SaveBlock& BuiltSave::block(std::string_view name, unsigned occurrence) const {
    for (const SaveBlock& b : save.blocks) {
        if (b.name == name && occurrence-- == 0) return b;
    }
    throw std::out_of_range(fmt::format("no block {} in the built save", name));
}

SaveBuilder::SaveBuilder() = default;

SaveBuilder& SaveBuilder::set_block(const std::string& name, BlockContent content,
                                    std::optional<unsigned> occurrence) {
    // The size word of a compressed block is its data length, and for empty data it would be 0,
    // just like that of an empty stored block.
    if (content.encoding == Encoding::Compressed && content.data.empty()) {
        throw std::invalid_argument(fmt::format("{}: a compressed block needs data", name));
    }
    // Contents for one occurrence live apart from those for the name as a whole, and the walk
    // looks here first. Setting the same key again replaces the earlier content.
    if (occurrence) {
        nth_blocks_[{name, *occurrence}] = std::move(content);
    } else {
        blocks_[name] = std::move(content);
    }
    return *this;
}

SaveBuilder& SaveBuilder::set(const std::string& name, Bytes data) {
    return set_block(name, {Encoding::Stored, std::move(data), 0});
}
SaveBuilder& SaveBuilder::set_compressed(const std::string& name, Bytes data) {
    return set_block(name, {Encoding::Compressed, std::move(data), 0});
}
SaveBuilder& SaveBuilder::set_padded(const std::string& name, Bytes data, std::size_t padding) {
    return set_block(name, {Encoding::Stored, std::move(data), padding});
}
SaveBuilder& SaveBuilder::set_absent(const std::string& name) {
    return set_block(name, {Encoding::Absent, {}, 0});
}
SaveBuilder& SaveBuilder::set_verbatim(const std::string& name, Bytes file_bytes) {
    return set_block(name, {Encoding::Verbatim, std::move(file_bytes), 0});
}
SaveBuilder& SaveBuilder::stored_empty_by_default(bool on) {
    stored_empty_ = on;
    return *this;
}

// The size is not checked here but in BuildWalk::raw, since the layout supplies it during the
// walk.
SaveBuilder& SaveBuilder::set_raw(const std::string& name, Bytes data) {
    raw_[name] = std::move(data);
    return *this;
}

// Fills the whole field first and then overwrites its first four bytes with x and y. For x = 1 and
// y = 2 it is 4004 + 4000 * 2 = 12004 bytes long; for x = 0 it is 4 bytes whatever y is, and
// `fill` leaves no trace.
SaveBuilder& SaveBuilder::sized_raw(std::uint16_t x, std::uint16_t y, std::uint8_t fill) {
    Bytes data(x == 0 ? 4 : 4004 + std::size_t{4000} * y, fill);
    le::put_u16(data.data(), x);
    le::put_u16(data.data() + 2, y);
    return set_raw(fmt::format("{:#x}", 0x1be0b40), std::move(data));
}

SaveBuilder& SaveBuilder::counted_blocks(std::uint16_t n) {
    counted_ = n;
    return *this;
}

SaveBuilder& SaveBuilder::own(unsigned k) {
    // The walk looks at slots below kOwnerSlots only, so a higher mark would have no effect.
    if (k >= kOwnerSlots) throw std::invalid_argument("owner slot");
    const std::string owner = fmt::format("{:#x}", kOwnerAddress);
    // Creates an empty stored entry if the owner block was not set yet; otherwise the existing
    // bytes are kept, so several calls add up.
    BlockContent& content = blocks_[owner];
    // Neither of these encodings gives the walk owner bytes to read, so the block starts afresh as
    // a stored one. A compressed block stays compressed.
    if (content.encoding == Encoding::Absent || content.encoding == Encoding::Verbatim) {
        content = BlockContent{Encoding::Stored, {}, 0};
    }
    // Grows the data but never shrinks it. For k = 2 it needs 12 bytes, and byte 8 becomes the
    // mark.
    if (content.data.size() < 4 * k + 4) content.data.resize(4 * k + 4);
    content.data[4 * k] = 1;
    return *this;
}

SaveBuilder& SaveBuilder::names(std::uint32_t count, Bytes data) {
    Bytes count_bytes(4);
    le::put_u32(count_bytes.data(), count);
    Bytes size_bytes(4);
    // The size has to be read before `data` is moved into the last block.
    le::put_u32(size_bytes.data(), static_cast<std::uint32_t>(data.size()));
    set("names.count", std::move(count_bytes));
    set("names.size", std::move(size_bytes));
    return set("names", std::move(data));
}

SaveBuilder& SaveBuilder::header_word(std::uint32_t v) {
    header_word_ = v;
    return *this;
}
SaveBuilder& SaveBuilder::header_byte(std::uint8_t v) {
    header_byte_ = v;
    return *this;
}
SaveBuilder& SaveBuilder::header_value(std::size_t i, std::uint16_t v) {
    // at() throws std::out_of_range for an index above 4.
    header_values_.at(i) = v;
    return *this;
}
// The version is the fourth header value, the one that starts as kOldestSaveVersion.
SaveBuilder& SaveBuilder::version(std::uint16_t v) { return header_value(3, v); }
SaveBuilder& SaveBuilder::trailing(Bytes bytes) {
    trailing_ = std::move(bytes);
    return *this;
}

// One walk over the layout, writing the file and the blocks a reader must find in it.
struct BuildWalk {
    const SaveBuilder& b;
    Bytes file;
    std::vector<SaveBlock> blocks;
    // How often each block name has come up so far; the value before counting is the occurrence
    // number, starting at 0.
    std::map<std::string, unsigned, std::less<>> seen;
    // Names for which the builder's own content was taken; build() compares its maps with this
    // set.
    std::set<std::string, std::less<>> used;

    // Picks the content in the order: this occurrence, the name, the default. It then writes the
    // encoded block and records it.
    void block(const std::string& name) {
        const unsigned occurrence = seen[name]++;
        BlockContent content{b.stored_empty_ ? Encoding::Stored : Encoding::Absent, {}, 0};
        if (auto it = b.nth_blocks_.find({name, occurrence}); it != b.nth_blocks_.end()) {
            content = it->second;
            used.insert(name);
        } else if (auto it2 = b.blocks_.find(name); it2 != b.blocks_.end()) {
            content = it2->second;
            used.insert(name);
        }

        // The offset is taken before anything is written, so it points at the length word.
        SaveBlock out{BlockState::Absent, name, {}, file.size(), 0};
        switch (content.encoding) {
        case Encoding::Absent:
            le::push_u32(file, 0);
            break;
        case Encoding::Stored: {
            const auto n = static_cast<std::uint32_t>(content.data.size());
            // Three data bytes with padding 2 give length word 9 and size word -3, then 3 + 2 body
            // bytes. The length word does not count itself, so the block takes 13 bytes in the
            // file. The padding is left out of the expected data.
            le::push_u32(file, static_cast<std::uint32_t>(4 + n + content.padding));
            le::push_i32(file, -static_cast<std::int32_t>(n));
            file.insert(file.end(), content.data.begin(), content.data.end());
            file.insert(file.end(), content.padding, std::uint8_t{0xEE});
            out.state = BlockState::Stored;
            out.data = content.data;
            break;
        }
        case Encoding::Compressed: {
            const Bytes stream = lz_compress(content.data);
            le::push_u32(file, static_cast<std::uint32_t>(4 + stream.size()));
            // The positive size is that of the unpacked data, while the length word above counts
            // the packed stream. The sign is what sets this form apart from a stored block.
            le::push_i32(file, static_cast<std::int32_t>(content.data.size()));
            file.insert(file.end(), stream.begin(), stream.end());
            out.state = BlockState::Compressed;
            out.data = content.data;
            break;
        }
        case Encoding::Verbatim:
            // No length word is added, and the recorded block stays Absent with no data; only its
            // offset and file length describe these bytes.
            file.insert(file.end(), content.data.begin(), content.data.end());
            break;
        }
        out.file_length = file.size() - out.offset;
        blocks.push_back(std::move(out));
    }

    void raw(const std::string& name, std::size_t size) {
        Bytes data(size, 0);
        if (auto it = b.raw_.find(name); it != b.raw_.end()) {
            data = it->second;
            used.insert(name);
            // A field of another size would shift everything after it away from the layout.
            if (data.size() != size) {
                throw std::invalid_argument(
                    fmt::format("raw field {}: {} bytes where the layout has {}", name, data.size(), size));
            }
        }
        blocks.push_back(SaveBlock{BlockState::Raw, name, data, file.size(), size});
        file.insert(file.end(), data.begin(), data.end());
    }

    // The field states its own size, so its first four bytes are read before raw() checks the
    // whole against it. Unset, it is four zero bytes: x is 0 and the size is 4.
    void sized_raw(const std::string& name) {
        Bytes data(4, 0);
        if (auto it = b.raw_.find(name); it != b.raw_.end()) data = it->second;
        if (data.size() < 4) throw std::invalid_argument("the sized field needs its two u16");
        const std::uint16_t x = le::u16(data.data());
        const std::uint16_t y = le::u16(data.data() + 2);
        raw(name, x == 0 ? 4 : 4004 + std::size_t{4000} * y);
    }

    // `stack` holds the indices of the enclosing repeats, outermost first, and block_name builds
    // indexed names from it. Each push is matched by a pop, so a caller gets its stack back
    // unchanged.
    void walk(std::span<const LayoutEntry> entries, IndexStack& stack) {
        for (const LayoutEntry& e : entries) {
            switch (e.kind) {
            case LayoutKind::Block:
                block(block_name(e.address, e.depth, stack));
                break;
            case LayoutKind::Limited:
                // The name carries no index, so if such an entry is walked more than once, its
                // blocks share a name and differ only by occurrence.
                block(fmt::format("{:#x}", e.address));
                break;
            case LayoutKind::IndexedRaw:
                raw(block_name(e.address, e.depth, stack), e.size);
                break;
            case LayoutKind::RawField:
                raw(fmt::format("{:#x}", e.address), e.size);
                break;
            case LayoutKind::Local:
                block(std::string(e.name));
                break;
            case LayoutKind::Repeat:
                for (std::uint32_t i = 0; i < e.count; ++i) {
                    stack.push_back(i);
                    walk(e.entries, stack);
                    stack.pop_back();
                }
                break;
            case LayoutKind::Players:
                for (unsigned k = 0; k < kPlayerBlocks; ++k) block(fmt::format("players[{}]", k));
                break;
            case LayoutKind::Names:
                block("names.count");
                block("names.size");
                block("names");
                break;
            case LayoutKind::SizedRaw:
                sized_raw(fmt::format("{:#x}", e.address));
                break;
            case LayoutKind::CountedBlocks:
                // The count goes into the file without a block of its own, so the next block's
                // offset lies two bytes further on.
                le::push_u16(file, b.counted_);
                for (unsigned i = 0; i < b.counted_; ++i) block(fmt::format("{:#x}[{}]", e.address, i));
                break;
            case LayoutKind::OwnedBlocks: {
                // Relies on the owner block being the last one recorded, so this entry must
                // directly follow it in the layout. The bytes are held in a separate vector
                // because block() appends to `blocks`, which may reallocate.
                const Bytes owner = blocks.back().data.bytes();
                for (unsigned k = 0; k < kOwnerSlots; ++k) {
                    // Slots beyond the end of the data count as unowned. Names keep the slot
                    // number: marks at bytes 0 and 8 give the blocks [0] and [2].
                    if (owner.size() > 4 * k && owner[4 * k] != 0) {
                        block(fmt::format("{:#x}[{}]", e.address, k));
                    }
                }
                break;
            }
            }
        }
    }
};

BuiltSave SaveBuilder::build() const {
    BuildWalk w{*this, {}, {}, {}, {}};
    for (std::size_t i = 0; i < kHeaderFields; ++i) {
        w.raw(fmt::format("{:#x}[{}]", kHeaderFieldAddress, i), kHeaderFieldBytes);
    }
    // These 4 + 1 + 2 * 5 = 15 bytes are not recorded as a block; they come back through the
    // header members of the save.
    le::push_u32(w.file, header_word_);
    le::push_u8(w.file, header_byte_);
    for (std::uint16_t v : header_values_) le::push_u16(w.file, v);
    IndexStack stack;
    w.walk(SaveLayout::entries(), stack);
    w.file.insert(w.file.end(), trailing_.begin(), trailing_.end());

    // Possible only after the walk, as counts and owner marks decide which names occur. With
    // counted_blocks(2), content set for index [2] is rejected here.
    for (const auto& [name, content] : blocks_) {
        if (!w.used.contains(name)) throw std::invalid_argument(fmt::format("no block {} in the layout", name));
    }
    for (const auto& [key, content] : nth_blocks_) {
        if (!w.used.contains(key.first)) {
            throw std::invalid_argument(fmt::format("no block {} in the layout", key.first));
        }
    }
    for (const auto& [name, data] : raw_) {
        if (!w.used.contains(name)) throw std::invalid_argument(fmt::format("no raw field {} in the layout", name));
    }

    BuiltSave built;
    built.save.blocks = std::move(w.blocks);
    // Copied here and moved only below, because both results need the same bytes.
    built.save.file_bytes = w.file;
    built.save.header_word = header_word_;
    built.save.header_byte = header_byte_;
    built.save.header_values = header_values_;
    built.file = std::move(w.file);
    return built;
}

}  // namespace qz::testkit
