#include "qz_files/qtx.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "qz_files/files.hpp"
#include "qz_files/le.hpp"
#include "qz_files/lz.hpp"
#include "qz_files/save_layout.hpp"

namespace qz {

BlockBytes::BlockBytes(std::vector<std::uint8_t> bytes) {
    // No bytes, no buffer: the many empty blocks of a save cost nothing to hold or copy.
    if (!bytes.empty()) shared_ = std::make_shared<std::vector<std::uint8_t>>(std::move(bytes));
}

const std::vector<std::uint8_t>& BlockBytes::no_bytes() {
    static const std::vector<std::uint8_t> none;
    return none;
}

std::vector<std::uint8_t>& BlockBytes::edit_unshared() {
    // Copied while the others go on reading the bytes they hold; none of them writes to them.
    shared_ = shared_ ? std::make_shared<std::vector<std::uint8_t>>(*shared_)
                      : std::make_shared<std::vector<std::uint8_t>>();
    return *shared_;
}

Result<std::span<const std::uint8_t>> SaveCursor::take(std::size_t n) {
    if (position > bytes.size() || bytes.size() - position < n) {
        return invalid_data(fmt::format("the file ends inside a block at {:#x}", position));
    }
    auto taken = bytes.subspan(position, n);
    position += n;
    return taken;
}

Result<const SaveBlock*> SaveCursor::raw_field(std::string name, std::size_t n) {
    const std::size_t offset = position;
    auto field = take(n);
    if (!field) return std::move(field).error();
    blocks.push_back(SaveBlock{BlockState::Raw, std::move(name),
                               std::vector<std::uint8_t>(field->begin(), field->end()), offset, n});
    return &blocks.back();
}

Result<const SaveBlock*> SaveCursor::block(std::string name, std::optional<std::uint32_t> limit) {
    const std::size_t start = position;
    auto length_word = take(4);
    if (!length_word) return std::move(length_word).error();
    const std::uint32_t length = le::u32(length_word->data());

    SaveBlock block{BlockState::Absent, std::move(name), {}, start, 0};
    auto over_limit = [&](std::uint64_t data_length) {
        return invalid_data(
            fmt::format("{} at {:#x}: {} bytes for {}", block.name, start, data_length, *limit));
    };

    if (length != 0) {
        // Taken before the length is judged, so a short file reports where it ends.
        auto body = take(length);
        if (!body) return std::move(body).error();
        if (length < 4) return invalid_data("block without a length word");
        const std::int32_t size_word = le::i32(body->data());
        const auto rest = body->subspan(4);
        if (size_word <= 0) {
            const std::uint32_t stored = 0u - static_cast<std::uint32_t>(size_word);
            if (rest.size() < stored) {
                return invalid_data(fmt::format("stored block at {:#x} shorter than it says", start));
            }
            if (limit && stored > *limit) return over_limit(stored);
            block.state = BlockState::Stored;
            block.data = std::vector<std::uint8_t>(rest.begin(), rest.begin() + stored);
        } else {
            const auto unpacked_size = static_cast<std::uint32_t>(size_word);
            const bool over = limit && unpacked_size > *limit;
            const bool over_total = unpacked + unpacked_size > kMaxUnpackedBytes;
            auto unpack_error = [&](const Error& e) {
                return invalid_data(fmt::format("block at {:#x}: {}", start, e.message));
            };
            // A size the layout or the total cannot take is refused without allocating it; the
            // stream is judged first all the same, so its own fault is reported as it would be.
            if (over || over_total || unpacked_size > kUncheckedUnpackBytes) {
                auto checked = check_chunk(rest, unpacked_size);
                if (!checked) return unpack_error(checked.error());
                if (over) return over_limit(unpacked_size);
                if (over_total) {
                    return invalid_data(fmt::format("block at {:#x}: the save unpacks to more than {} bytes",
                                                    start, kMaxUnpackedBytes));
                }
            }
            std::vector<std::uint8_t> unpacked_data;
            unpacked_data.reserve(unpacked_size);
            auto r = unpack_chunk(rest, unpacked_size, unpacked_data);
            if (!r) return unpack_error(r.error());
            block.data = std::move(unpacked_data);
            block.state = BlockState::Compressed;
            unpacked += unpacked_size;
        }
    }

    block.file_length = position - start;
    blocks.push_back(std::move(block));
    return &blocks.back();
}

namespace {

// The parse into `cursor` and `save`, without the copy of the file's bytes, which each caller
// fills in its own way. On an error the cursor holds the blocks read before it.
Result<void> parse_into(SaveCursor& cursor, QtxSave& save) {
    for (std::size_t i = 0; i < kHeaderFields; ++i) {
        auto field = cursor.raw_field(fmt::format("{:#x}[{}]", kHeaderFieldAddress, i), kHeaderFieldBytes);
        if (!field) return std::move(field).error();
    }

    auto word = cursor.take(4);
    if (!word) return std::move(word).error();
    save.header_word = le::u32(word->data());
    auto byte = cursor.take(1);
    if (!byte) return std::move(byte).error();
    save.header_byte = (*byte)[0];
    for (auto& value : save.header_values) {
        auto v = cursor.take(2);
        if (!v) return std::move(v).error();
        value = le::u16(v->data());
    }
    if (save.version() < kOldestSaveVersion) {
        return invalid_data(fmt::format("version {}, older than the original loads", save.version()));
    }

    IndexStack stack;
    QZ_TRY_VOID(SaveLayout::read_blocks(cursor, SaveLayout::entries(), stack));
    if (cursor.position != cursor.bytes.size()) {
        return invalid_data(fmt::format("{} bytes left over at {:#x}", cursor.bytes.size() - cursor.position,
                                        cursor.position));
    }
    return {};
}

Result<QtxSave> parse_blocks(std::span<const std::uint8_t> bytes) {
    SaveCursor cursor;
    cursor.bytes = bytes;
    QtxSave save;
    QZ_TRY_VOID(parse_into(cursor, save));
    save.blocks = std::move(cursor.blocks);
    return save;
}

// Whether the block read back is the one written: the same presence and the same data, a raw
// field's as far as it was written.
bool reads_back_as_written(const SaveBlock& written, const SaveBlock& read) {
    if ((written.state == BlockState::Absent && written.data.empty()) != (read.state == BlockState::Absent)) {
        return false;
    }
    if (written.state != BlockState::Raw) return read.data == written.data;
    return read.data.size() <= written.data.size() &&
           std::equal(read.data.begin(), read.data.end(), written.data.begin());
}

// The writer's walk: the header fields, the header values, the layout, and nothing left over.
Result<void> encode_into(SaveWriter& writer) {
    const QtxSave& save = writer.save;
    // Room for the whole output at once: every block stored, with its two words, and the count
    // of the counted blocks. The file it was read from may have held compressed blocks.
    std::size_t bound = kSaveHeaderBytes + 2;
    for (const SaveBlock& block : save.blocks) bound += block.data.size() + 8;
    writer.out.reserve(bound);
    writer.written.reserve(save.blocks.size());
    for (std::size_t i = 0; i < kHeaderFields; ++i) {
        QZ_TRY_VOID(writer.write_raw(fmt::format("{:#x}[{}]", kHeaderFieldAddress, i), kHeaderFieldBytes));
    }
    le::push_u32(writer.out, save.header_word);
    le::push_u8(writer.out, save.header_byte);
    for (std::uint16_t value : save.header_values) le::push_u16(writer.out, value);

    IndexStack stack;
    QZ_TRY_VOID(SaveLayout::write_blocks(writer, SaveLayout::entries(), stack));
    if (writer.next < save.blocks.size()) {
        return invalid_data(
            fmt::format("{}: a block the layout has no place for", save.blocks[writer.next].name));
    }
    return {};
}

}  // namespace

Result<QtxSave> QtxSave::parse(std::span<const std::uint8_t> bytes) {
    auto save = parse_blocks(bytes);
    if (save) save->file_bytes.assign(bytes.begin(), bytes.end());
    return save;
}

Result<QtxSave> QtxSave::read(const std::filesystem::path& path) {
    auto bytes = files::read_file(path);
    if (!bytes) return std::move(bytes).error();
    // Parsed where the bytes lie, which then become the save's own.
    auto save = parse_blocks(*bytes);
    if (!save) return with_path(save.error(), files::display(path));
    save->file_bytes = std::move(*bytes);
    return save;
}

Result<const SaveBlock*> SaveWriter::next_block(std::string_view expected) {
    if (next >= save.blocks.size()) return invalid_data(fmt::format("no block {}", expected));
    const SaveBlock& block = save.blocks[next];
    if (block.name != expected) {
        return invalid_data(fmt::format("{} where the layout has {}", block.name, expected));
    }
    ++next;
    return &block;
}

Result<void> SaveWriter::write_block(std::string_view expected) {
    auto block = next_block(expected);
    if (!block) return std::move(block).error();
    const std::size_t offset = out.size();
    const auto& data = (*block)->data;
    if (data.size() > 0x7FFFFFFF) return invalid_data("a block of 2 GB");
    if (data.empty() && (*block)->state == BlockState::Absent) {
        le::push_u32(out, 0);
    } else {
        const auto n = static_cast<std::uint32_t>(data.size());
        le::push_u32(out, n + 4);
        le::push_i32(out, -static_cast<std::int32_t>(n));
        out.insert(out.end(), data.begin(), data.end());
    }
    written.emplace_back(offset, out.size() - offset);
    return {};
}

Result<void> SaveWriter::write_raw(std::string_view expected, std::size_t size) {
    auto block = next_block(expected);
    if (!block) return std::move(block).error();
    const auto& data = (*block)->data;
    // Bytes past the field's length are no part of the file: written, they would be read as
    // the blocks that follow. Too few cannot be made up.
    if (data.size() < size) {
        return invalid_data(fmt::format("{}: {} bytes for a field of {}", expected, data.size(), size));
    }
    written.emplace_back(out.size(), size);
    out.insert(out.end(), data.begin(), data.begin() + static_cast<std::ptrdiff_t>(size));
    return {};
}

Result<void> SaveWriter::write_sized_raw(std::string_view expected) {
    if (next < save.blocks.size() && save.blocks[next].name == expected) {
        const auto& data = save.blocks[next].data;
        if (data.size() < 4) {
            return invalid_data(fmt::format("{}: {} bytes, without the two words that size it", expected, data.size()));
        }
        return write_raw(expected, sized_raw_length(le::u16(data.data()), le::u16(data.data() + 2)));
    }
    return next_block(expected).error();
}

Result<std::vector<std::uint8_t>> QtxSave::encode() const {
    SaveWriter writer{*this, {}, 0, {}};
    QZ_TRY_VOID(encode_into(writer));
    return std::move(writer.out);
}

Result<std::vector<std::uint8_t>> QtxSave::encode_checked() const {
    SaveWriter writer{*this, {}, 0, {}};
    QZ_TRY_VOID(encode_into(writer));

    SaveCursor cursor;
    cursor.bytes = writer.out;
    QtxSave back;
    const auto parsed = parse_into(cursor, back);
    // The blocks read, all of them or those before the reader stopped, against those written.
    const std::vector<SaveBlock>& read = cursor.blocks;
    for (std::size_t i = 0; i < read.size() && i < blocks.size(); ++i) {
        const SaveBlock& want = blocks[i];
        const auto [offset, length] = writer.written[i];
        if (read[i].name != want.name) {
            return invalid_data(fmt::format("{} at {:#x} reads back as {}", want.name, offset, read[i].name));
        }
        if (read[i].offset != offset || read[i].file_length != length) {
            return invalid_data(fmt::format("{} at {:#x}: {} bytes written, {} read back at {:#x}", want.name, offset,
                                            length, read[i].file_length, read[i].offset));
        }
        if (!reads_back_as_written(want, read[i])) {
            return invalid_data(fmt::format("{} at {:#x}: other data read back", want.name, offset));
        }
    }
    if (!parsed) {
        // Every block before this one came back: this one is where the reader stopped.
        if (read.size() < blocks.size()) {
            return invalid_data(fmt::format("{} does not read back: {}", blocks[read.size()].name, parsed.error().message));
        }
        return invalid_data(fmt::format("the save does not read back: {}", parsed.error().message));
    }
    if (read.size() != blocks.size()) {
        const std::string& missing = read.size() < blocks.size() ? blocks[read.size()].name : read[blocks.size()].name;
        return invalid_data(fmt::format("{} does not read back", missing));
    }
    if (back.header_word != header_word || back.header_byte != header_byte || back.header_values != header_values) {
        return invalid_data("the header does not read back");
    }
    return std::move(writer.out);
}

}  // namespace qz
