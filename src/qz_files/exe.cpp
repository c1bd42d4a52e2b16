#include "qz_files/exe.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "qz_files/cpr.hpp"
#include "qz_files/files.hpp"
#include "qz_files/le.hpp"
#include "qz_files/text.hpp"

namespace qz {
namespace {

constexpr std::size_t kPeOffsetField = 0x3C;
constexpr std::size_t kSectionHeaderSize = 40;

// True when `need` bytes starting at `offset` lie inside a file of `size` bytes (without
// wrapping on huge offsets).
bool fits(std::size_t offset, std::size_t need, std::size_t size) {
    return offset <= size && size - offset >= need;
}

Error not_in_file(std::uint32_t va) {
    return invalid_data(fmt::format("{:#x} is not in the executable's file", va));
}

}  // namespace

Result<ExeImage> ExeImage::open(const std::filesystem::path& path) {
    auto bytes = files::read_file(path);
    if (!bytes) return std::move(bytes).error();
    auto image = parse(std::move(*bytes));
    if (!image) return with_path(image.error(), files::display(path));
    return image;
}

Result<ExeImage> ExeImage::parse(std::vector<std::uint8_t> file_bytes) {
    const std::span<const std::uint8_t> file(file_bytes);
    const std::size_t size = file.size();
    if (size < 64) return invalid_data("truncated file");

    const std::size_t pe = le::u32(file.data() + kPeOffsetField);
    if (!fits(pe, 4, size) || file[pe] != 'P' || file[pe + 1] != 'E' || file[pe + 2] != 0 ||
        file[pe + 3] != 0) {
        return invalid_data("not a Windows executable");
    }
    if (!fits(pe, 22, size)) return invalid_data("truncated header");

    const std::size_t section_count = le::u16(file.data() + pe + 6);
    const std::size_t optional_size = le::u16(file.data() + pe + 20);
    if (!fits(pe, 56, size)) return invalid_data("truncated file");
    const std::uint32_t image_base = le::u32(file.data() + pe + 52);

    // Every header must be present before anything is allocated for the list, so a forged count
    // cannot ask for more than the file holds.
    const std::size_t table = pe + 24 + optional_size;
    if (section_count > 0 &&
        !fits(table, kSectionHeaderSize * (section_count - 1) + 24, size)) {
        return invalid_data("truncated file");
    }
    std::vector<ExeSection> sections;
    sections.reserve(section_count);
    for (std::size_t i = 0; i < section_count; ++i) {
        const std::uint8_t* h = file.data() + table + kSectionHeaderSize * i;
        ExeSection s;
        s.virtual_size = le::u32(h + 8);
        s.virtual_address = image_base + le::u32(h + 12);  // unsigned: wraps modulo 2^32
        s.raw_size = le::u32(h + 16);
        s.raw_offset = le::u32(h + 20);
        sections.push_back(s);
    }

    ExeImage image;
    image.file_bytes_ = std::move(file_bytes);
    image.sections_ = std::move(sections);
    image.image_base_ = image_base;
    return image;
}

const ExeSection* ExeImage::section_of(std::uint32_t va, std::uint32_t& offset) const {
    if (va < image_base_) return nullptr;
    for (const ExeSection& s : sections_) {
        if (va < s.virtual_address) continue;
        const std::uint32_t d = va - s.virtual_address;
        const std::uint32_t span =
            std::max(s.virtual_size, static_cast<std::uint32_t>(s.raw_size));
        if (d < span) {
            offset = d;
            return &s;
        }
    }
    return nullptr;
}

std::size_t ExeImage::readable_run(std::uint32_t va) const {
    std::uint32_t d = 0;
    const ExeSection* s = section_of(va, d);
    // The zero-filled virtual tail of a section is never supplied: only stored bytes count.
    if (s == nullptr || d >= s->raw_size) return 0;
    std::size_t run = s->raw_size - d;
    if (s->raw_offset > std::numeric_limits<std::size_t>::max() - d) return 0;
    const std::size_t file_offset = s->raw_offset + d;
    if (file_offset >= file_bytes_.size()) return 0;
    run = std::min(run, file_bytes_.size() - file_offset);
    // The run ends where a one-byte read would be answered by another section: where the address
    // wraps past 2^32, or where a section earlier in the table starts (it would match first).
    const std::uint64_t to_wrap = (std::uint64_t{1} << 32) - va;
    if (run > to_wrap) run = static_cast<std::size_t>(to_wrap);
    for (const ExeSection* e = sections_.data(); e != s; ++e) {
        if (e->virtual_address > va) run = std::min<std::size_t>(run, e->virtual_address - va);
    }
    return run;
}

Result<std::span<const std::uint8_t>> ExeImage::bytes(std::uint32_t va, std::size_t len) const {
    std::uint32_t d = 0;
    const ExeSection* s = section_of(va, d);
    if (s == nullptr) return not_in_file(va);
    if (len > s->raw_size || d > s->raw_size - len) return not_in_file(va);
    if (s->raw_offset > std::numeric_limits<std::size_t>::max() - d) return not_in_file(va);
    const std::size_t file_offset = s->raw_offset + d;
    if (!fits(file_offset, len, file_bytes_.size())) return not_in_file(va);
    return std::span<const std::uint8_t>(file_bytes_.data() + file_offset, len);
}

Result<std::vector<std::uint16_t>> ExeImage::u16s(std::uint32_t va, std::size_t n) const {
    if (n > std::numeric_limits<std::size_t>::max() / 2) return not_in_file(va);
    auto raw = bytes(va, 2 * n);
    if (!raw) return std::move(raw).error();
    std::vector<std::uint16_t> out(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = le::u16(raw->data() + 2 * i);
    return out;
}

Result<std::vector<std::uint32_t>> ExeImage::u32s(std::uint32_t va, std::size_t n) const {
    if (n > std::numeric_limits<std::size_t>::max() / 4) return not_in_file(va);
    auto raw = bytes(va, 4 * n);
    if (!raw) return std::move(raw).error();
    std::vector<std::uint32_t> out(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = le::u32(raw->data() + 4 * i);
    return out;
}

std::optional<std::string> ExeImage::cstr(std::uint32_t va) const {
    // Byte by byte in effect, but a whole run of stored bytes is scanned at once: after a run the
    // next address is looked up afresh, exactly as a one-byte read there would be. The string
    // may not grow beyond the file's size: only sections that overlay the same bytes over and
    // over could make it longer, and such a string would have no end worth reading.
    std::vector<std::uint8_t> gathered;
    std::uint32_t at = va;
    for (;;) {
        const std::size_t run = readable_run(at);
        if (run == 0) return std::nullopt;
        std::uint32_t d = 0;
        const ExeSection* s = section_of(at, d);
        const std::uint8_t* p = file_bytes_.data() + s->raw_offset + d;
        const std::uint8_t* end = p + run;
        const std::uint8_t* zero = std::find(p, end, std::uint8_t{0});
        if (static_cast<std::size_t>(zero - p) > file_bytes_.size() - gathered.size()) {
            return std::nullopt;
        }
        gathered.insert(gathered.end(), p, zero);
        if (zero != end) return cp1252_to_string(gathered);
        // The address advances as a 32-bit value.
        at += static_cast<std::uint32_t>(run);
    }
}

}  // namespace qz
