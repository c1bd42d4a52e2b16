/*
 * Decodes a sectioned Windows-1252 file line by line and builds a tree of sections, with trimming
 * and number parsing for the value lines. The parser keeps the open sections on a stack whose
 * bottom is the root; a line opens a section, closes some, or joins the innermost open one. A
 * finished section moves into the children of the one below it, so what remains at the end is the
 * root alone.
 */
#include "qz_files/sav.hpp"

#include <limits>
#include <utility>

#include "qz_files/files.hpp"
#include "qz_files/text.hpp"

namespace qz::sav {
namespace {

bool is_white(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

bool starts_with(std::string_view line, std::string_view keyword) {
    return line.size() >= keyword.size() && line.substr(0, keyword.size()) == keyword;
}

// Pops the innermost open section into the children of the one below it.
void close_innermost(std::vector<Section>& stack) {
    // The stack must hold at least two sections, since the parent is what lies on top after the
    // pop. The section is moved out first because pop_back destroys its slot.
    Section done = std::move(stack.back());
    stack.pop_back();
    stack.back().children.push_back(std::move(done));
}

}  // namespace

Section::~Section() {
    if (children.empty()) return;
    std::vector<Section> pending = std::move(children);
    children.clear();
    // A section hands its children to the list before it goes out of scope, so its own destructor
    // stops at the empty check above.
    while (!pending.empty()) {
        Section s = std::move(pending.back());
        pending.pop_back();
        for (auto& c : s.children) pending.push_back(std::move(c));
        s.children.clear();
    }
}

const Section* Section::child(std::string_view wanted) const {
    for (const auto& c : children) {
        if (c.name == wanted) return &c;
    }
    return nullptr;
}

std::optional<std::int64_t> Section::int_at(std::size_t i) const {
    if (i >= lines.size()) return std::nullopt;
    return parse_int(lines[i]);
}

std::string_view trim_white(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t pos = begin;
        if (!is_white(next_utf8(text, pos))) break;
        begin = pos;
    }
    std::size_t end = text.size();
    while (end > begin) {
        // Step back to the start of the last UTF-8 sequence.
        std::size_t start = end - 1;
        while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
        std::size_t pos = start;
        char32_t c = next_utf8(text, pos);
        // The decoded character must end exactly at the current end. Stray bytes after a complete
        // sequence therefore stop the trimming and stay in the text.
        if (pos != end || !is_white(c)) break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

std::optional<std::int64_t> parse_int(std::string_view text) {
    std::string_view t = trim_white(text);
    bool negative = false;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        negative = t[0] == '-';
        t.remove_prefix(1);
    }
    if (t.empty()) return std::nullopt;
    // Accumulate as a negative number so that the smallest 64-bit value fits as well.
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    std::int64_t value = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return std::nullopt;
        int digit = c - '0';
        // Division truncates toward zero, so the bound is the smallest value that still takes this
        // digit. With -922337203685477580 gathered so far, an 8 passes and gives exactly the
        // minimum, while a 9 is refused.
        if (value < (kMin + digit) / 10) return std::nullopt;
        value = value * 10 - digit;
    }
    if (negative) return value;
    // The minimum has no positive counterpart in 64 bits, so 9223372036854775808 without a minus
    // sign gives none.
    if (value == kMin) return std::nullopt;
    return -value;
}

SavFile SavFile::parse(std::span<const std::uint8_t> bytes) {
    std::vector<Section> stack(1);
    std::string line;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = start;
        while (end < bytes.size() && bytes[end] != '\n') ++end;
        bool last = end == bytes.size();
        std::size_t stop = end;
        if (stop > start && bytes[stop - 1] == '\r') --stop;
        line.clear();
        decode_cp1252(bytes.subspan(start, stop - start), line);

        if (starts_with(line, "%SECT%")) {
            stack.emplace_back(line.substr(6));
        } else if (starts_with(line, "%ENDSECT%")) {
            std::string_view wanted = std::string_view(line).substr(9);
            std::size_t found = 0;  // 0: none (the root never matches)
            // Searching from the top picks the innermost section of that name. With A and B open
            // inside the root, "%ENDSECT%A" closes B and then A; an end line matching no open
            // section is dropped.
            for (std::size_t k = stack.size() - 1; k >= 1; --k) {
                if (stack[k].name == wanted) {
                    found = k;
                    break;
                }
            }
            if (found != 0) {
                while (stack.size() > found) close_innermost(stack);
            }
        } else {
            stack.back().lines.push_back(line);
        }

        if (last) break;
        start = end + 1;
    }
    while (stack.size() > 1) close_innermost(stack);

    SavFile file;
    static_cast<Section&>(file) = std::move(stack.front());
    // Text that ends in a line end yields one empty last line. It is dropped if it went to the
    // root, so "a\nb\n" gives two lines.
    if (!file.lines.empty() && file.lines.back().empty()) file.lines.pop_back();
    return file;
}

Result<SavFile> SavFile::read(const std::filesystem::path& path) {
    auto bytes = files::read_file(path);
    if (!bytes) return std::move(bytes).error();
    return parse(*bytes);
}

}  // namespace qz::sav
