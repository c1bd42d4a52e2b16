#include "qz_files/cpr.hpp"

#include "qz_files/le.hpp"

namespace qz::cpr {

Result<std::uint32_t> u32_at(std::span<const std::uint8_t> bytes, std::size_t offset) {
    if (offset > bytes.size() || bytes.size() - offset < 4) return invalid_data("truncated file");
    return le::u32(bytes.data() + offset);
}

}  // namespace qz::cpr
