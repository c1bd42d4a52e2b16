// The template expander of the classic screen texts, the grouped-number text, the money texts
// and the arguments of message texts.
//
// Classic texts are templates with percent placeholders in the manner of C format strings. They
// come from the user's installation, so they are never handed to the printf family: this
// expander knows only a width and a fill, reads a missing argument as empty, and cannot be made
// to read memory by a damaged text.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace qz {
class Game;
}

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

// The money shape of every money text: the classic text expanded with the sign character ("-"
// or a blank) and the parts of the amount's magnitude; for an amount that is not negative the
// first two characters of the expansion (whole characters) are dropped.
std::string money_shape(std::string_view text, bool negative, std::initializer_list<std::uint64_t> parts);

// Money in words of its size. The divisions cut, so the parts never round up.
//   from 1,000,000,000 (with the top tier): text 4140 with sign, thousands of millions, millions
//   from 1,000,000: text 2155 with sign, millions, hundredths of a million (0..99)
//   from 1,000:     text 2156 with sign, thousands, units
//   below:          text 2157 with sign, units
// `money_words` has the top tier; the screen host's `money_text` is the same without it.
enum class MoneyTop { millions, thousands_of_millions };
std::string money_in_words(const Game& game, std::int64_t amount, MoneyTop top);
std::string money_words(const Game& game, std::int64_t amount);

// Money in full: text 2445 with sign, millions, thousands, units from 1,000,000; text 2499 with
// sign, thousands, units from 1,000; text 2500 with sign, units below.
std::string money_words_short(const Game& game, std::int64_t amount);

// One argument of a message text for the message dialogs 380 and 384.
struct MessageArg {
    // 0 none (the argument leaves the message's list), 1 plain number, 2 grouped number (both
    // of `number`), 3 `money_words`, 4 `money_text` (both of `amount`); kinds above 4 give none.
    std::uint32_t kind = 0;
    std::int32_t number = 0;
    std::int64_t amount = 0;
};

// The text of one message argument by its kind; none for kind 0 and kinds above 4.
std::optional<std::string> format_cell(const Game& game, const MessageArg& arg);

// A message text filled with its arguments' texts in order; the arguments without a text are
// left out, so the next one moves up to their placeholder.
std::string format_message(const Game& game, std::string_view text, std::span<const MessageArg> args);

}  // namespace qz::screens::finances
