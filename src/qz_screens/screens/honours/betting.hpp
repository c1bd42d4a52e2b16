// The betting pages (410, 411).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qz_files/rch.hpp"

namespace qz::screens::honours::betting {

// Dialogs 410 and 411: adds controls.
void patch_dialogs(rch::DialogMap& dialogs);

// The rows of a number list: the leading text when one is given, then the numbers from `first`
// up to `last` ascending, each right-aligned in two characters.
std::vector<std::string> collect_number_texts(std::optional<std::string> leading, std::int16_t first,
                                              std::int16_t last);

}  // namespace qz::screens::honours::betting
