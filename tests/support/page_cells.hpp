// What the statistics page tests share: the cells of a table row (its text split at each tab,
// empty cells kept), and a further block of a world builder by its name.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/world_builder.hpp"

namespace qz::testkit {

inline std::vector<std::string> tab_cells(std::string_view text) {
    std::vector<std::string> cells(1);
    for (const char c : text) {
        if (c == '\t') {
            cells.emplace_back();
        } else {
            cells.back() += c;
        }
    }
    return cells;
}

// The bytes of the builder's block `name`; a test failure (and an empty block) when it has none.
inline std::vector<std::uint8_t>& builder_block(WorldBuilder& b, const std::string& name) {
    for (auto& [block_name, bytes] : b.blocks) {
        if (block_name == name) return bytes;
    }
    ADD_FAILURE() << "no block " << name;
    static std::vector<std::uint8_t> none;
    none.clear();
    return none;
}

}  // namespace qz::testkit
