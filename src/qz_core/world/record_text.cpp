/*
 * Encodes a text and overwrites the whole of its field, so that nothing of a longer earlier text
 * remains after the new one.
 */
#include "qz_core/world/record_text.hpp"

#include <algorithm>
#include <vector>

#include "qz_core/world/records.hpp"
#include "qz_files/text.hpp"

namespace qz::records {

void write_text(std::span<std::uint8_t> rec, std::size_t start, std::size_t size,
                std::string_view text, std::string_view record, std::string_view accessor) {
    // A field without room for its NUL cannot hold a text.
    if (size == 0) access_fault(record, accessor, static_cast<std::int64_t>(start), 0, rec.size());
    // Must come before `subspan`, which does not check its range.
    check(rec.size(), static_cast<std::int64_t>(start), size, record, accessor);
    const std::vector<std::uint8_t> encoded = encode_windows_1252(text);
    // With size 8, ten encoded bytes are cut to 7 and the fill adds one zero; three bytes are
    // followed by five.
    const std::size_t n = std::min(encoded.size(), size - 1);
    const auto field = rec.subspan(start, size);
    std::copy_n(encoded.begin(), n, field.begin());
    std::fill(field.begin() + static_cast<std::ptrdiff_t>(n), field.end(), std::uint8_t{0});
}

}  // namespace qz::records
