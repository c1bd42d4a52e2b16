#include "qz_screens/host/archive_masks.hpp"

#include <charconv>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "qz_core/log.hpp"
#include "qz_files/files.hpp"
#include "qz_screens/classic/cache.hpp"

namespace qz::archive_masks {
namespace fs = std::filesystem;
namespace {

auto masks_log() { return logger("qz_screens::host"); }

constexpr cpr::Masks kNoMasks{};

// A whole field of exactly `digits` hexadecimal digits (any number of digits for 0).
template <typename T>
std::optional<T> masks_hex_field(std::string_view text, std::size_t digits) {
    if (text.size() != digits) return std::nullopt;
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void remember_masks(const fs::path& file, std::string_view shown, const cpr::StoredIndex& index, const cpr::Masks& masks) {
    if (file.empty()) return;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    const std::string text = remembered_text(shown, index, masks);
    auto written = ec ? Result<void>(io_error(ec.message()))
                      : files::write_file(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (!written) {
        masks_log()->warn("{}: its masks could not be remembered in {}: {}", shown, files::display(file),
                    written.error().message);
    }
}

}  // namespace

fs::path default_folder() { return classic::cache_dir() / "masks"; }

Result<Opened> open(const fs::path& path, std::string_view shown, const cpr::ExpectedNames& names,
                    std::span<const cpr::Masks> try_first, const fs::path& folder) {
    auto stored = cpr::StoredArchive::open(path);
    if (!stored) return std::move(stored).error();
    const cpr::StoredIndex& index = stored->index();
    const fs::path file = folder.empty() ? fs::path{} : remembered_path(folder, index);

    // A remembered file is only a hint: it must be this index's, and its masks must still read
    // the names cleanly; anything else is written anew.
    bool stale = false;
    if (!file.empty()) {
        std::error_code ec;
        if (fs::exists(file, ec)) {
            auto text = files::read_file(file);
            const auto masks = text ? read_remembered(std::string_view(reinterpret_cast<const char*>(text->data()),
                                                                       text->size()),
                                                      index)
                                    : std::nullopt;
            if (masks && cpr::names_read_cleanly(index, names, masks->name)) {
                return Opened{cpr::BaumArchive::with_masks(std::move(*stored), *masks), *masks, Source::Remembered};
            }
            stale = true;
        }
    }

    for (const cpr::Masks& given : try_first) {
        if (!cpr::names_read_cleanly(index, names, given.name)) continue;
        auto chunk = cpr::find_chunk_mask(index, given.name, stored->reader());
        if (!chunk) return invalid_data(fmt::format("{}: {}", shown, chunk.error().message));
        const cpr::Masks kept{given.name, chunk->value_or(given.chunk)};
        if (stale || kept != kNoMasks) remember_masks(file, shown, index, kept);
        return Opened{cpr::BaumArchive::with_masks(std::move(*stored), kept), kept, Source::Kept};
    }

    auto found = cpr::find_masks(index, names, stored->reader());
    if (!found) return invalid_data(fmt::format("{}: {}", shown, found.error().message));
    masks_log()->info("{}: entry names read with mask {} (found from the archive's names)", shown,
                cpr::name_mask_text(found->name));
    remember_masks(file, shown, index, *found);
    return Opened{cpr::BaumArchive::with_masks(std::move(*stored), *found), *found, Source::Found};
}

bool masks_untold(const Error& error, std::string_view shown) {
    return error.kind == ErrorKind::InvalidData && error.message.size() > shown.size() + 2 &&
           error.message.starts_with(shown) && error.message.compare(shown.size(), 2, ": ") == 0;
}

fs::path remembered_path(const fs::path& folder, const cpr::StoredIndex& index) {
    return folder / fmt::format("{}-{:016x}.txt", index.file_size, index.hash);
}

std::string remembered_text(std::string_view shown, const cpr::StoredIndex& index, const cpr::Masks& masks) {
    return fmt::format(
        "# The masks of a BAUM archive, learned from its entry names; the archive is the one of this\n"
        "# size and index hash.\n"
        "archive {}\nsize {}\nindex {:016x}\nnames {}\nchunks {}\n",
        shown, index.file_size, index.hash, cpr::name_mask_text(masks.name), cpr::chunk_mask_text(masks.chunk));
}

std::optional<cpr::Masks> read_remembered(std::string_view text, const cpr::StoredIndex& index) {
    std::optional<std::uint64_t> size;
    std::optional<std::uint64_t> hash;
    std::optional<std::uint32_t> name;
    std::optional<std::uint8_t> chunk;
    bool archive = false;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        const auto space = line.find(' ');
        if (space == std::string_view::npos) return std::nullopt;
        const std::string_view key = line.substr(0, space);
        const std::string_view value = line.substr(space + 1);
        // Every field once; anything else means the file is not one of ours.
        const auto once = [](auto& field, auto parsed) {
            if (field || !parsed) return false;
            field = parsed;
            return true;
        };
        bool ok = false;
        if (key == "archive") {
            ok = !archive && !value.empty();
            archive = true;
        } else if (key == "size") {
            std::uint64_t v = 0;
            const auto [p, error] = std::from_chars(value.data(), value.data() + value.size(), v);
            ok = once(size, error == std::errc{} && p == value.data() + value.size() ? std::optional(v) : std::nullopt);
        } else if (key == "index") {
            ok = once(hash, masks_hex_field<std::uint64_t>(value, 16));
        } else if (key == "names") {
            ok = once(name, masks_hex_field<std::uint32_t>(value, 8));
        } else if (key == "chunks") {
            ok = once(chunk, masks_hex_field<std::uint8_t>(value, 2));
        }
        if (!ok) return std::nullopt;
    }
    if (!size || !hash || !name || !chunk || *size != index.file_size || *hash != index.hash) return std::nullopt;
    const std::uint32_t n = *name;
    return cpr::Masks{{static_cast<std::uint8_t>(n >> 24), static_cast<std::uint8_t>(n >> 16),
                       static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)},
                      *chunk};
}

}  // namespace qz::archive_masks
