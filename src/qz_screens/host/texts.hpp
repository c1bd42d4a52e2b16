// How screens write money, counts, hundredths and names in the classic style, the keys they sort
// names by, and the texts of saved-game headers. Free functions without state; the classic
// texts they need come from the `Game`.
//
// Text going back to the classic files is encoded by `encode_windows_1252` (qz_files/text.hpp),
// the one encoder of the program: "?" for a character the code page lacks, one byte per
// character.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qz_core/world/player_view.hpp"
#include "qz_files/text.hpp"

namespace qz {

class Game;
struct ScreenContext;

namespace bitmap_font {
struct BitmapFont;
}

// Money from classic text 2157 (below 1,000: sign, amount), 2156 (below a million: sign,
// thousands, rest) or 2155 (sign, millions, hundredths of a million, cut and never rounded).
// The sign is "-" or a blank; for an amount that is not negative the first two characters of the
// expansion (the blank and the one after it) are dropped. A missing text gives an empty result.
std::string money_text(const Game& game, std::int64_t amount);

// The digits of |value| with "." between groups of three; a negative value gets "- " in front.
std::string thousands_text(std::int64_t value);

// The value (its low 32 bits) in hundredths: whole part grouped by "." and a comma with two
// digits, or ",--" for no hundredths: 120000 gives "1.200,--", -50 gives "- 0,50".
std::string hundredths_text(std::int64_t value);

// A player's name as the lists show it: the single name of a player known by one name, else
// "surname, F." from the view (the surname alone without a first name).
std::string person_name_text(const ScreenContext& context, const PlayerView& view, std::uint16_t number);

// Whether `a` sorts before `b` with ASCII letters compared without regard to case.
bool name_less(std::string_view a, std::string_view b);

// The Windows-1252 bytes of the name with A-Z lowered, 255 for a character the code page lacks.
// Other capitals ("Ä") are not folded and sort by their code page value.
std::vector<std::uint8_t> name_sort_key(std::string_view name);

// The characters of the text with A-Z lowered.
std::vector<std::uint32_t> name_lower_key(std::string_view text);
// Whether `a` goes strictly before `b` by their `name_lower_key`s (element by element, a prefix
// first); names with equal keys give false, so a stable sort keeps their order.
bool name_lower_less(std::string_view a, std::string_view b);

// The byte order of list sorts, strict (equal keys give false, so that a stable sort keeps their
// order), a key that is a prefix of the other first: by `name_sort_key`, byte by byte.
bool name_key_less(std::string_view a, std::string_view b);

// The bytes up to the first zero byte, each taken as the character of the same code point
// (ISO 8859-1, as the names in a saved game's header are stored); none gives the empty text.
std::string latin1_text(std::optional<std::span<const std::uint8_t>> bytes);

namespace text {

// The largest of `start` and every text's width + 1 (measured not bold).
std::int32_t widest(std::span<const std::string> texts, const bitmap_font::BitmapFont& font, std::int32_t start);
// The largest of `start` and every x + text width + 1.
std::int32_t widest_placed(std::span<const std::pair<std::int32_t, std::string>> placed,
                           const bitmap_font::BitmapFont& font, std::int32_t start);

}  // namespace text
}  // namespace qz
