// Writes sectioned text files (".sav") from a tree that the test states.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qz::testkit {

struct SavNode {
    std::string name;
    std::vector<std::string> lines;  // UTF-8; written as Windows-1252
    std::vector<SavNode> children;
};

inline SavNode sect(std::string name, std::vector<std::string> lines = {}, std::vector<SavNode> children = {}) {
    return SavNode{std::move(name), std::move(lines), std::move(children)};
}

// The root's lines, then its children; every section as "%SECT%name", its lines, its children
// and "%ENDSECT%name", each line ended by CR LF.
std::vector<std::uint8_t> write_sav(const SavNode& root);

}  // namespace qz::testkit
