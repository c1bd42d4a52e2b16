#include "qz_files/text.hpp"

#include <array>
#include <cstring>

namespace qz {
namespace {

// Code points of the bytes 0x80..0x9F (the windows-1252 index of the WHATWG Encoding Standard);
// the unassigned bytes keep their own value.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The UTF-8 form of every byte: itself below 0x80, else two bytes, or three for the code points
// past U+07FF.
struct Cp1252Utf8 {
    std::array<char, 3> bytes{};
    std::uint8_t size = 0;
};

constexpr std::array<Cp1252Utf8, 256> kCp1252Utf8 = [] {
    std::array<Cp1252Utf8, 256> out{};
    for (std::size_t b = 0; b < out.size(); ++b) {
        const char32_t c = b >= 0x80 && b <= 0x9F ? char32_t{kHigh[b - 0x80]} : static_cast<char32_t>(b);
        Cp1252Utf8& u = out[b];
        if (c < 0x80) {
            u.bytes = {static_cast<char>(c), 0, 0};
            u.size = 1;
        } else if (c < 0x800) {
            u.bytes = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F)), 0};
            u.size = 2;
        } else {
            u.bytes = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                       static_cast<char>(0x80 | (c & 0x3F))};
            u.size = 3;
        }
    }
    return out;
}();

}  // namespace

std::string first_characters(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t n = 0; n < count && end < text.size(); ++n) next_utf8(text, end);
    return std::string(text.substr(0, end));
}

bool valid_utf8(std::string_view text) {
    std::size_t i = 0;
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    while (i < text.size()) {
        const unsigned char b = byte(i);
        std::size_t n = 0;
        char32_t min = 0;
        char32_t c = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            n = 1, min = 0x80, c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            n = 2, min = 0x800, c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            n = 3, min = 0x10000, c = b & 0x07;
        } else {
            return false;
        }
        if (i + n >= text.size()) return false;
        for (std::size_t k = 1; k <= n; ++k) {
            if ((byte(i + k) & 0xC0) != 0x80) return false;
            c = (c << 6) | (byte(i + k) & 0x3F);
        }
        if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

void decode_cp1252(std::span<const std::uint8_t> bytes, std::string& out) {
    // The decoded size first, so that the text grows once.
    std::size_t size = 0;
    for (const std::uint8_t b : bytes) size += kCp1252Utf8[b].size;
    if (size == bytes.size()) {
        // ASCII only, most texts: the bytes are their own UTF-8.
        out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return;
    }
    // Every byte writes all three bytes of its form's room and moves on by its size: no branch
    // on the byte, whose kind is as good as random in a name. Two bytes of room past the end
    // take the last one's spare writes.
    const std::size_t start = out.size();
    out.resize(start + size + 2);
    char* to = out.data() + start;
    for (const std::uint8_t b : bytes) {
        const Cp1252Utf8& u = kCp1252Utf8[b];
        std::memcpy(to, u.bytes.data(), u.bytes.size());
        to += u.size;
    }
    out.resize(start + size);
}

bool decode_cp1252_into(std::span<const std::uint8_t> bytes, std::span<char> out, std::size_t& size) {
    if (out.size() < 3 * bytes.size() + 2) return false;
    // As decode_cp1252: every byte writes its form's whole room and moves on by its size.
    char* to = out.data();
    for (const std::uint8_t b : bytes) {
        const Cp1252Utf8& u = kCp1252Utf8[b];
        std::memcpy(to, u.bytes.data(), u.bytes.size());
        to += u.size;
    }
    size = static_cast<std::size_t>(to - out.data());
    return true;
}

std::string cp1252_to_string(std::span<const std::uint8_t> bytes) {
    std::string out;
    decode_cp1252(bytes, out);
    return out;
}

std::string cp1252_cstring(std::span<const std::uint8_t> bytes) {
    std::size_t n = 0;
    while (n < bytes.size() && bytes[n] != 0) ++n;
    return cp1252_to_string(bytes.first(n));
}

std::optional<std::uint8_t> cp1252_byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<std::uint8_t>(c);
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == c) return static_cast<std::uint8_t>(0x80 + i);
    }
    return std::nullopt;
}

char32_t next_utf8(std::string_view text, std::size_t& pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char b0 = byte(pos);
    int extra = 0;
    char32_t c = 0;
    if (b0 < 0x80) {
        ++pos;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        c = b0 & 0x07;
    } else {
        ++pos;
        return 0xFFFD;
    }
    if (pos + extra >= text.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        unsigned char b = byte(pos + k);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    pos += 1 + extra;
    return c;
}

std::vector<std::uint8_t> encode_windows_1252(std::string_view text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t c = next_utf8(text, pos);
        out.push_back(cp1252_byte(c).value_or(static_cast<std::uint8_t>('?')));
    }
    return out;
}

}  // namespace qz
