/*
 * Looks up option lists by key and handles the fixed-size search order that is kept inside a
 * manager's record. An order is copied out with `search_order`, edited in place as a plain byte
 * block by the setters, and copied back with `store_search_order`. Block accesses go through
 * `check_fits` first, while loading from a short record gives zeros instead.
 */
#include "qz_core/players/search_order.hpp"

#include <algorithm>
#include <string>

#include "qz_files/fatal.hpp"
#include "qz_files/le.hpp"
#include "qz_files/text.hpp"

namespace qz {

std::vector<std::uint8_t> encode_cp1252_lossy(std::string_view text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        // `next_utf8` moves `pos` forward, which is why the loop has no step of its own.
        if (const auto b = cp1252_byte(next_utf8(text, pos))) out.push_back(*b);
    }
    return out;
}

namespace dremlor {
namespace {

// Ends the program unless `width` bytes from `at` lie in the block.
void check_fits(std::size_t size, std::size_t at, std::size_t width, std::string_view what) {
    // Testing `at` first keeps the subtraction from wrapping, and no sum of offset and width is
    // formed that could overflow.
    if (at > size || size - at < width) {
        fatal(std::string("a search order ") + std::string(what) + " outside its block");
    }
}

}  // namespace

const std::vector<std::uint8_t>& options_for(const SearchTables& tables, std::int16_t key) {
    for (const auto& [k, list] : tables.option_lists) {
        // Keys are compared as signed 16-bit values, so a stored 65535 matches key -1.
        if (static_cast<std::int16_t>(k) == key) return list;
    }
    return tables.default_list;
}

SearchOrder search_order(std::span<const std::uint8_t> manager_record) {
    SearchOrder order{};
    if (manager_record.size() >= kOrderOffset + kOrderSize) {
        std::copy_n(manager_record.begin() + kOrderOffset, kOrderSize, order.begin());
    }
    return order;
}

SearchOrder search_order(const Manager& manager) { return search_order(std::span<const std::uint8_t>(manager.bytes)); }

void store_search_order(std::span<const std::uint8_t> block, std::span<std::uint8_t> manager_record) {
    // Checks the block's own length, not 680; a shorter block leaves the rest of the stored order
    // as it was.
    check_fits(manager_record.size(), kOrderOffset, block.size(), "store");
    std::copy(block.begin(), block.end(), manager_record.begin() + kOrderOffset);
}

void store_search_order(std::span<const std::uint8_t> block, Manager& manager) {
    store_search_order(block, std::span<std::uint8_t>(manager.bytes));
}

std::uint32_t order_u32(std::span<const std::uint8_t> block, std::size_t position) {
    // Position 8 means bytes 12 to 15 of the block.
    check_fits(block.size(), position + 4, 4, "field");
    return le::u32(block.data() + position + 4);
}

void set_order_u16(std::span<std::uint8_t> block, std::size_t position, std::uint16_t value) {
    check_fits(block.size(), position + 4, 2, "field");
    le::put_u16(block.data() + position + 4, value);
}

void set_order_u32(std::span<std::uint8_t> block, std::size_t position, std::uint32_t value) {
    check_fits(block.size(), position + 4, 4, "field");
    le::put_u32(block.data() + position + 4, value);
}

void set_order_name(std::span<std::uint8_t> block, std::string_view name) {
    check_fits(block.size(), kOrderNameAt, kOrderNameMax + 1, "name");
    // Clears 20 bytes but at most 19 are written next, so no rest of a longer old name remains and
    // byte 23 stays 0 as the terminator.
    std::fill_n(block.begin() + kOrderNameAt, kOrderNameMax + 1, std::uint8_t{0});
    const std::vector<std::uint8_t> bytes = encode_cp1252_lossy(name);
    std::copy_n(bytes.begin(), std::min(bytes.size(), kOrderNameMax), block.begin() + kOrderNameAt);
}

void set_order_kind(std::span<std::uint8_t> block, std::uint16_t kind) {
    // The kind sits at the very start, without the shift by 4 that the other fields have.
    check_fits(block.size(), 0, 2, "kind");
    le::put_u16(block.data(), kind);
}

}  // namespace dremlor
}  // namespace qz
