/*
 * Turns numbers and money amounts into display text by filling percent templates. The money
 * functions pick a text by the size of the amount and cut the magnitude into parts; money_shape
 * then adds the sign character and hands everything to format_printf. Message arguments become
 * strings in format_cell first and go through the same expander. Nothing here keeps state between
 * calls.
 */
#include "qz_screens/screens/finances/format.hpp"

#include <limits>
#include <vector>

#include "qz_files/text.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/texts.hpp"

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
        // The test comes after the digits, so "%5%" also gives a bare "%": the width is dropped
        // and no argument is used up.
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
            // Tested before the multiplication, because unsigned arithmetic would wrap silently
            // and leave a small, plausible width. The value itself is still written, only without
            // padding.
            if (width > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
                width = 0;  // too large for 64 bits
                break;
            }
            width = width * 10 + digit;
        }
        if (width > kMaxWidth) width = 0;

        std::uint64_t length = 0;
        // Width counts whole characters, not bytes, so a name with umlauts lines up with a plain
        // one.
        for (std::size_t p = 0; p < value.size(); ++length) next_utf8(value, p);
        // The fill goes in front of the whole value, sign included: "%05d" with 42 gives "00042",
        // with -42 it gives "00-42".
        if (length < width) out.append(static_cast<std::size_t>(width - length), !digits.empty() && digits[0] == '0' ? '0' : ' ');
        out.append(value);
    }
    return out;
}

std::string group_thousands(std::int32_t value) {
    // Negated as unsigned because the smallest 32-bit value has no positive signed counterpart;
    // -2147483648 becomes 2147483648.
    std::uint32_t magnitude = value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    std::string tail;
    while (magnitude > 999) {
        const std::uint32_t group = magnitude % 1000;
        // Each group is written as three digits so inner zeros survive: 1005 gives ".005" and
        // leaves 1. Groups come off from the right, hence the insertion at the front.
        tail.insert(0, std::string{'.', static_cast<char>('0' + group / 100), static_cast<char>('0' + group / 10 % 10),
                                   static_cast<char>('0' + group % 10)});
        magnitude /= 1000;
    }
    std::string out = value < 0 ? "- " : "";
    out += std::to_string(magnitude);
    out += tail;
    return out;
}

namespace {

// |v| as an unsigned number: the smallest i64 has one too.
std::uint64_t magnitude(std::int64_t v) {
    return v < 0 ? 0u - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

}  // namespace

std::string money_shape(std::string_view text, bool negative, std::initializer_list<std::uint64_t> parts) {
    std::vector<PrintfArg> args;
    args.reserve(parts.size() + 1);
    args.emplace_back(negative ? '-' : ' ');
    for (std::uint64_t p : parts) args.emplace_back(p);
    std::string out = format_printf(text, args);
    if (!negative) {
        // The text has to begin with the sign placeholder and one more character, or real content
        // is cut. With a text "%c %d", 5 expands to two blanks and "5" and ends as "5", while -5
        // stays "- 5".
        std::size_t cut = 0;
        for (int k = 0; k < 2 && cut < out.size(); ++k) next_utf8(out, cut);
        out.erase(0, cut);
    }
    return out;
}

std::string money_in_words(const Game& game, std::int64_t amount, MoneyTop top) {
    const bool negative = amount < 0;
    const std::uint64_t a = magnitude(amount);
    // The largest tier is tested first. 2,345,678,901 gives the parts 2 and 345; without the top
    // tier it falls through to 2345 and 67.
    if (top == MoneyTop::thousands_of_millions && a >= 1'000'000'000) {
        return money_shape(game.text(4140), negative, {a / 1'000'000'000, a % 1'000'000'000 / 1'000'000});
    }
    if (a >= 1'000'000) return money_shape(game.text(2155), negative, {a / 1'000'000, a % 1'000'000 / 10'000});
    if (a >= 1'000) return money_shape(game.text(2156), negative, {a / 1'000, a % 1'000});
    return money_shape(game.text(2157), negative, {a});
}

std::string money_words(const Game& game, std::int64_t amount) {
    return money_in_words(game, amount, MoneyTop::thousands_of_millions);
}

std::string money_words_short(const Game& game, std::int64_t amount) {
    const bool negative = amount < 0;
    const std::uint64_t a = magnitude(amount);
    if (a >= 1'000'000) {
        // The parts carry no leading zeros: 1,002,003 passes 1, 2 and 3, so the zeros between them
        // depend on the widths in the text.
        return money_shape(game.text(2445), negative, {a / 1'000'000, a % 1'000'000 / 1'000, a % 1'000});
    }
    if (a >= 1'000) return money_shape(game.text(2499), negative, {a / 1'000, a % 1'000});
    return money_shape(game.text(2500), negative, {a});
}

std::optional<std::string> format_cell(const Game& game, const MessageArg& arg) {
    switch (arg.kind) {
    case 1: return std::to_string(arg.number);
    case 2: return group_thousands(arg.number);
    case 3: return money_words(game, arg.amount);
    case 4: return money_text(game, arg.amount);
    default: return std::nullopt;
    }
}

std::string format_message(const Game& game, std::string_view text, std::span<const MessageArg> args) {
    std::vector<PrintfArg> texts;
    texts.reserve(args.size());
    for (const MessageArg& a : args) {
        if (auto t = format_cell(game, a)) texts.emplace_back(std::move(*t));
    }
    return format_printf(text, texts);
}

}  // namespace qz::screens::finances
