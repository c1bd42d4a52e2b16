// The template expander of the classic screen texts and the grouped-number text.
//
// Classic texts are templates with percent placeholders in the manner of C format strings. They
// come from the user's installation, so they are never handed to the printf family: this
// expander knows only a width and a fill, reads a missing argument as empty, and cannot be made
// to read memory by a damaged text.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace qz::screens::finances {

// One argument of a template: a text as it is, a character as itself, an integer in decimal
// with a leading "-" when negative and no grouping. The display text is made when the argument
// is made.
class PrintfArg {
public:
    PrintfArg(std::string_view text) : text_(text) {}
    PrintfArg(const std::string& text) : text_(text) {}
    PrintfArg(const char* text) : text_(text ? text : "") {}
    PrintfArg(char c) : text_(1, c) {}
    PrintfArg(char32_t c);
    template <typename T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, char> && !std::is_same_v<T, char32_t> &&
                 !std::is_same_v<T, bool>)
    PrintfArg(T value) : text_(std::to_string(value)) {}

    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// Widths above this pad nothing: a damaged text cannot ask for a field of gigabytes.
inline constexpr std::uint64_t kMaxWidth = 65535;

// The template with its placeholders replaced by the arguments in order. A placeholder is a
// percent sign, an optional run of digits (the width; a leading 0 fills with zeros) and one
// closing character of any kind, which is consumed: "%d", "%s", "%c", "%-" and "%." all take the
// next argument. "%%" gives "%". Missing arguments read as empty (still padded to their width),
// surplus ones are ignored, and a placeholder cut off by the end of the template gives nothing.
std::string format_printf(std::string_view text, std::span<const PrintfArg> args);
inline std::string format_printf(std::string_view text, std::initializer_list<PrintfArg> args) {
    return format_printf(text, std::span<const PrintfArg>(args.begin(), args.size()));
}

// The digits of the value with a point between groups of three; a negative value gets a minus
// and a blank in front: 1234567 gives "1.234.567", -1000 gives "- 1.000".
std::string group_thousands(std::int32_t value);

}  // namespace qz::screens::finances
