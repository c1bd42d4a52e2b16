// Unicode lower-casing of whole texts, for names that must match whatever case they were
// written in.
#pragma once

#include <string>
#include <string_view>

namespace qz {

// The full Unicode lower-case mapping of a UTF-8 text: every character with a lower-case form
// becomes it (U+0130 becomes "i" and a combining dot above; capital sigma at the end of a word
// becomes the final small sigma). Malformed UTF-8 becomes U+FFFD.
std::string to_lower_unicode(std::string_view text);

// The lower-case form of one character, for characters whose lower-case is a single character
// (every character except U+0130).
char32_t lower_char(char32_t c);

}  // namespace qz
