#include "qz_screens/screens/honours/betting.hpp"

#include <fmt/format.h>

#include "qz_files/fatal.hpp"

namespace qz::screens::honours::betting {

void patch_dialogs(rch::DialogMap&) { not_built("honours::betting::patch_dialogs"); }

std::vector<std::string> collect_number_texts(std::optional<std::string> leading, std::int16_t first,
                                              std::int16_t last) {
    std::vector<std::string> rows;
    if (leading) rows.push_back(std::move(*leading));
    for (std::int32_t n = first; n <= last; ++n) rows.push_back(fmt::format("{:2}", n));
    return rows;
}

}  // namespace qz::screens::honours::betting
