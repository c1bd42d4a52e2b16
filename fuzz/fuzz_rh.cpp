// Resource headers of any bytes: both list readers never fail and leave no backslash in a path.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "fuzz_target.hpp"

#include "qz_files/rh.hpp"

namespace fuzz_rh {

QZ_FUZZ_TARGET(rh)(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    (void)qz::rch::parse_text_list(bytes);
    for (const auto& [number, path] : qz::rch::parse_graphic_list(bytes)) {
        if (path.find('\\') != std::string::npos) std::abort();
    }
    return 0;
}

}  // namespace fuzz_rh
