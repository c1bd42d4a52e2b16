// The data side of the player search: the option lists of the search tables, and the search
// order that every human manager's record keeps from one search to the next (680 bytes at 6604
// of the Manager record: a kind, a name of at most 19 bytes and the criteria fields).
//
// The search screens address the criteria by fixed positions (the field at block offset
// position + 4). A position or write that does not fit the block is a fault of the caller and
// ends the program, as any access outside a record does.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "qz_core/world/manager.hpp"
#include "qz_core/world/rules/dremlor.hpp"

namespace qz {

// Each character's Windows-1252 byte; characters without one are left out.
std::vector<std::uint8_t> encode_cp1252_lossy(std::string_view text);

namespace dremlor {

inline constexpr std::size_t kOrderOffset = 6604;
inline constexpr std::size_t kOrderSize = 680;
inline constexpr std::size_t kOrderNameAt = 4;
inline constexpr std::size_t kOrderNameMax = 19;
using SearchOrder = std::array<std::uint8_t, kOrderSize>;

// The list of the first option entry with the key, else the default list.
const std::vector<std::uint8_t>& options_for(const SearchTables& tables, std::int16_t key);

// A copy of the record's search order; zeros for a record too short to hold it.
SearchOrder search_order(std::span<const std::uint8_t> manager_record);
SearchOrder search_order(const Manager& manager);
// Copies the block into the record from 6604 on.
void store_search_order(std::span<const std::uint8_t> block, std::span<std::uint8_t> manager_record);
void store_search_order(std::span<const std::uint8_t> block, Manager& manager);

std::uint32_t order_u32(std::span<const std::uint8_t> block, std::size_t position);
void set_order_u16(std::span<std::uint8_t> block, std::size_t position, std::uint16_t value);
void set_order_u32(std::span<std::uint8_t> block, std::size_t position, std::uint32_t value);
// Clears bytes 4..23 and writes at most the first 19 bytes of the encoded name from 4.
void set_order_name(std::span<std::uint8_t> block, std::string_view name);
void set_order_kind(std::span<std::uint8_t> block, std::uint16_t kind);

}  // namespace dremlor
}  // namespace qz
