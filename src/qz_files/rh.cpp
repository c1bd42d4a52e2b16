#include "qz_files/rh.hpp"

#include <optional>
#include <string_view>
#include <vector>

#include "qz_files/files.hpp"
#include "qz_files/text.hpp"

namespace qz::rch {
namespace {

// The Unicode White_Space characters.
bool is_white_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// Lines split at "\n", one "\r" at a line's end dropped; a last line without "\n" counts, an
// empty rest after the last "\n" does not.
std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = next;
    }
    return lines;
}

// The whitespace-separated tokens of a line, at most `limit` of them.
std::vector<std::string_view> tokens(std::string_view line, std::size_t limit) {
    std::vector<std::string_view> out;
    std::size_t pos = 0;
    std::optional<std::size_t> token_start;
    while (pos < line.size() && out.size() < limit) {
        const std::size_t at = pos;
        const char32_t c = next_utf8(line, pos);
        if (is_white_space(c)) {
            if (token_start) out.push_back(line.substr(*token_start, at - *token_start));
            token_start.reset();
        } else if (!token_start) {
            token_start = at;
        }
    }
    if (token_start && out.size() < limit) out.push_back(line.substr(*token_start));
    return out;
}

// Decimal digits with one optional leading "+", at most 65535.
std::optional<std::uint16_t> parse_u16(std::string_view token) {
    if (!token.empty() && token.front() == '+') token.remove_prefix(1);
    if (token.empty()) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : token) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
        if (value > 0xFFFF) return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

// The number of a "#define NAME NUMBER" line.
std::optional<std::uint16_t> definition(std::string_view line) {
    const auto t = tokens(line, 3);
    if (t.size() < 3 || t[0] != "#define") return std::nullopt;
    return parse_u16(t[2]);
}

std::string_view trim(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t pos = begin;
        if (!is_white_space(next_utf8(text, pos))) break;
        begin = pos;
    }
    text.remove_prefix(begin);
    // Trailing: find the end of the last non-space character.
    std::size_t end = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = next_utf8(text, pos);
        if (!is_white_space(c)) end = pos;
    }
    return text.substr(0, end);
}

// Every occurrence of `from` (not empty), left to right, replaced by `to`: built anew in one
// pass rather than by replacing in place, which moves the rest of the text at every hit.
std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (std::size_t hit; (hit = text.find(from, pos)) != std::string_view::npos; pos = hit + from.size()) {
        out.append(text.substr(pos, hit - pos));
        out.append(to);
    }
    out.append(text.substr(pos));
    return out;
}

}  // namespace

ResourceHeader parse_text_list(std::span<const std::uint8_t> bytes) {
    const std::string text = cp1252_to_string(bytes);
    const auto lines = split_lines(text);
    ResourceHeader header;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto number = definition(lines[i]);
        if (!number || i + 1 >= lines.size()) continue;
        const std::string_view next = lines[i + 1];
        if (next.size() >= 2 && next.substr(0, 2) == "//") header.insert_or_assign(*number, std::string(next.substr(2)));
    }
    return header;
}

ResourceHeader parse_graphic_list(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::uint8_t b : bytes) append_utf8(text, b);
    ResourceHeader header;
    for (const std::string_view line : split_lines(text)) {
        const auto number = definition(line);
        if (!number) continue;
        const std::size_t open = line.find("//");
        if (open == std::string_view::npos) continue;
        std::string_view path = line.substr(open + 2);
        if (const std::size_t close = path.find("//"); close != std::string_view::npos) path = path.substr(0, close);
        std::string cleaned = replace_all(replace_all(trim(path), "\\\\", "/"), "\\", "/");
        header.insert_or_assign(*number, std::move(cleaned));
    }
    return header;
}

Result<ResourceHeader> read_text_list(const std::filesystem::path& path) {
    auto bytes = files::read_file(path);
    if (!bytes) return std::move(bytes).error();
    return parse_text_list(*bytes);
}

Result<ResourceHeader> read_graphic_list(const std::filesystem::path& path) {
    auto bytes = files::read_file(path);
    if (!bytes) return std::move(bytes).error();
    return parse_graphic_list(*bytes);
}

}  // namespace qz::rch
