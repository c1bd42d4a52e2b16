/*
 * Turns numbers and names into display text, builds the keys that name sorting compares, and
 * measures texts for column layout. The comparison functions rebuild their keys on each call and
 * hold no state. Strings are treated as UTF-8 wherever characters matter, so code that splits or
 * folds them steps with `next_utf8` instead of by byte. Widths are summed in 64 bits and narrowed
 * only at the end.
 */
#include "qz_screens/host/texts.hpp"

#include <algorithm>

#include "qz_core/world/lookups.hpp"
#include "qz_files/bitmap_font.hpp"
#include "qz_screens/classic/canvas.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/screen.hpp"
#include "qz_screens/screens/finances/format.hpp"

namespace qz {
namespace {

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Negating in unsigned arithmetic keeps the lowest 64-bit value defined: it gives 2^63, which a
// signed negation could not hold.
std::uint64_t magnitude(std::int64_t v) {
    return v < 0 ? 0u - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

}  // namespace

std::string money_text(const Game& game, std::int64_t amount) {
    return screens::finances::money_in_words(game, amount, screens::finances::MoneyTop::millions);
}

std::string thousands_text(std::int64_t value) {
    const std::string digits = std::to_string(magnitude(value));
    std::string out = value < 0 ? "- " : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A dot goes in when the count of digits still to write is a multiple of three. For
        // 1234567 that happens at i = 1 (six left) and i = 4 (three left), giving "1.234.567"; i >
        // 0 prevents a leading dot for 123456.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back('.');
        out.push_back(digits[i]);
    }
    return out;
}

std::string hundredths_text(std::int64_t value) {
    const auto v = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
    const std::int32_t whole = v / 100;
    const std::int32_t rest = v % 100;
    // Division truncates towards zero, so -50 has whole part 0 and would lose its sign; this case
    // writes it by hand.
    std::string out = v < 0 && whole == 0 ? "- 0" : screens::finances::group_thousands(whole);
    if (rest == 0) {
        out += ",--";
    } else {
        // The remainder of a negative value is zero or negative. For -1205 it is -5, which becomes
        // 5 and prints as "05" after the comma.
        const std::int32_t r = rest < 0 ? -rest : rest;
        out += ',';
        out += static_cast<char>('0' + r / 10);
        out += static_cast<char>('0' + r % 10);
    }
    return out;
}

std::string person_name_text(const ScreenContext& context, const PlayerView& view, std::uint16_t number) {
    const auto& world = context.state.world;
    // Number 0, a number past the player list or an absent world falls through to the names in the
    // view.
    if (number != 0 && world && number < world->players.size() && world->players[number].status_word() < 0) {
        return lookups::name(*world, world->players[number].single_name_ref());
    }
    const SquadEntry& who = view.identity;
    if (who.other_name.empty()) return who.name;
    std::size_t first = 0;
    // Moves `first` past one whole character, so an initial such as "É" keeps both of its bytes in
    // the `substr` below.
    next_utf8(who.other_name, first);
    return who.name + ", " + who.other_name.substr(0, first) + ".";
}

bool name_less(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Comparing as unsigned char puts bytes from 128 up after ASCII, whether or not plain char
        // is signed.
        return static_cast<unsigned char>(ascii_lower(x)) < static_cast<unsigned char>(ascii_lower(y));
    });
}

std::vector<std::uint8_t> name_sort_key(std::string_view name) {
    std::vector<std::uint8_t> key;
    key.reserve(name.size());
    // `next_utf8` advances i, which is why the loop header has no increment.
    for (std::size_t i = 0; i < name.size();) {
        char32_t c = next_utf8(name, i);
        if (c >= U'A' && c <= U'Z') c = c - U'A' + U'a';
        key.push_back(cp1252_byte(c).value_or(255));
    }
    return key;
}

std::vector<std::uint32_t> name_lower_key(std::string_view text) {
    std::vector<std::uint32_t> key;
    key.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = next_utf8(text, i);
        if (c >= U'A' && c <= U'Z') c = c - U'A' + U'a';
        // Keeps the full code point, so characters outside the code page stay distinct here,
        // whereas `name_sort_key` maps them all to 255.
        key.push_back(static_cast<std::uint32_t>(c));
    }
    return key;
}

bool name_lower_less(std::string_view a, std::string_view b) { return name_lower_key(a) < name_lower_key(b); }

std::string latin1_text(std::optional<std::span<const std::uint8_t>> bytes) {
    std::string out;
    if (!bytes) return out;
    for (std::uint8_t b : *bytes) {
        if (b == 0) break;
        // Bytes from 128 up become two bytes in the result: 0xE4 turns into the UTF-8 form of "ä".
        append_utf8(out, static_cast<char32_t>(b));
    }
    return out;
}

namespace text {

std::int32_t widest(std::span<const std::string> texts, const bitmap_font::BitmapFont& font, std::int32_t start) {
    std::int64_t widest = start;
    for (const auto& t : texts) widest = std::max<std::int64_t>(widest, std::int64_t{font.text_width(t, false)} + 1);
    // Only the upper end needs a limit, since the maximum never falls below `start`.
    return static_cast<std::int32_t>(std::min<std::int64_t>(widest, INT32_MAX));
}

std::int32_t widest_placed(std::span<const std::pair<std::int32_t, std::string>> placed,
                           const bitmap_font::BitmapFont& font, std::int32_t start) {
    std::int64_t widest = start;
    for (const auto& [x, t] : placed) {
        widest = std::max<std::int64_t>(widest, std::int64_t{x} + font.text_width(t, false) + 1);
    }
    return classic::sat32(widest);
}

}  // namespace text

bool name_key_less(std::string_view a, std::string_view b) {
    const auto ka = name_sort_key(a), kb = name_sort_key(b);
    return std::lexicographical_compare(ka.begin(), ka.end(), kb.begin(), kb.end());
}

}  // namespace qz
