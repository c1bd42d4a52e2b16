/*
 * Flattens a tree of nodes depth first into one byte buffer: write_sav emits the root's content
 * without markers, so its name goes unused, and hands each child to the recursive put_section.
 */
#include "support/sav_writer.hpp"

#include "qz_files/text.hpp"

namespace qz::testkit {
namespace {

void put_line(std::vector<std::uint8_t>& out, const std::string& line) {
    auto bytes = encode_windows_1252(line);
    out.insert(out.end(), bytes.begin(), bytes.end());
    out.push_back('\r');
    out.push_back('\n');
}

// The closing marker follows all nested sections, so markers pair up like brackets.
void put_section(std::vector<std::uint8_t>& out, const SavNode& node) {
    put_line(out, "%SECT%" + node.name);
    for (const auto& l : node.lines) put_line(out, l);
    for (const auto& c : node.children) put_section(out, c);
    put_line(out, "%ENDSECT%" + node.name);
}

}  // namespace

std::vector<std::uint8_t> write_sav(const SavNode& root) {
    std::vector<std::uint8_t> out;
    for (const auto& l : root.lines) put_line(out, l);
    for (const auto& c : root.children) put_section(out, c);
    return out;
}

}  // namespace qz::testkit
