// Windows-1252 text: the one place where classic bytes become program text and back.
//
// Inside the program all text is UTF-8. Classic files hold Windows-1252 bytes; the five bytes the
// code page leaves unassigned map to the C1 controls of the same value so that decoding and
// encoding give every byte back.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

// Appends the decoded bytes to `out`. A NUL byte becomes U+0000: callers cut NUL-terminated
// fields themselves.
void decode_cp1252(std::span<const std::uint8_t> bytes, std::string& out);

std::string cp1252_to_string(std::span<const std::uint8_t> bytes);

// Writes the decoded bytes to the start of `out` and returns their count: a fixed buffer's form of
// decode_cp1252, for texts kept in place. `out` has room for 3 bytes a byte and 2 more (false and
// nothing written when it has not).
bool decode_cp1252_into(std::span<const std::uint8_t> bytes, std::span<char> out, std::size_t& size);

// Decodes the bytes up to the first NUL (or all of them when there is none).
std::string cp1252_cstring(std::span<const std::uint8_t> bytes);

// The Windows-1252 byte of a Unicode scalar, or none when the code page has no such character.
std::optional<std::uint8_t> cp1252_byte(char32_t c);

// Each character becomes its Windows-1252 byte; a character without one becomes "?".
// Exactly one byte per character; never fails.
std::vector<std::uint8_t> encode_windows_1252(std::string_view text);

// Next Unicode scalar of a UTF-8 text, advancing `pos`. Malformed sequences yield U+FFFD and
// advance by one byte, so a loop over any byte string ends.
char32_t next_utf8(std::string_view text, std::size_t& pos);

// The first `count` characters of a UTF-8 text (all of it when it is shorter): what a record field
// of `count` Windows-1252 bytes holds of it, since every character is one byte there.
std::string first_characters(std::string_view text, std::size_t count);

// Whether a text is strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool valid_utf8(std::string_view text);

// Appends the UTF-8 form of a scalar.
void append_utf8(std::string& out, char32_t c);

}  // namespace qz
