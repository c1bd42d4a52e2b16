#include "qz_screens/screens/finances/format.hpp"

#include <limits>

#include "qz_files/text.hpp"

namespace qz::screens::finances {

PrintfArg::PrintfArg(char32_t c) { append_utf8(text_, c); }

std::string format_printf(std::string_view text, std::span<const PrintfArg> args) {
    std::string out;
    out.reserve(text.size());
    std::size_t next = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '%') {
            // Bytes other than the percent sign are copied as they stand; a multi-byte
            // character never holds the byte of "%" inside it, so it passes through whole.
            out.push_back(text[i++]);
            continue;
        }
        ++i;
        const std::size_t digits_start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        const std::string_view digits = text.substr(digits_start, i - digits_start);
        if (i >= text.size()) break;  // cut off inside a placeholder: nothing, and the end

        // The closing character is one Unicode character, consumed whatever it is.
        std::size_t after = i;
        next_utf8(text, after);
        const bool percent = text[i] == '%';
        i = after;
        if (percent) {
            out.push_back('%');
            continue;
        }

        std::string_view value;
        if (next < args.size()) value = args[next++].text();

        std::uint64_t width = 0;
        for (char d : digits) {
            const std::uint64_t digit = static_cast<std::uint64_t>(d - '0');
            if (width > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
                width = 0;  // too large for 64 bits
                break;
            }
            width = width * 10 + digit;
        }
        if (width > kMaxWidth) width = 0;

        std::uint64_t length = 0;
        for (std::size_t p = 0; p < value.size(); ++length) next_utf8(value, p);
        if (length < width) out.append(static_cast<std::size_t>(width - length), !digits.empty() && digits[0] == '0' ? '0' : ' ');
        out.append(value);
    }
    return out;
}

std::string group_thousands(std::int32_t value) {
    std::uint32_t magnitude = value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    std::string tail;
    while (magnitude > 999) {
        const std::uint32_t group = magnitude % 1000;
        tail.insert(0, std::string{'.', static_cast<char>('0' + group / 100), static_cast<char>('0' + group / 10 % 10),
                                   static_cast<char>('0' + group % 10)});
        magnitude /= 1000;
    }
    std::string out = value < 0 ? "- " : "";
    out += std::to_string(magnitude);
    out += tail;
    return out;
}

}  // namespace qz::screens::finances
