// Headers of saved games of any bytes, and file names of any bytes: each text field stays within
// its bytes (a Latin-1 byte becomes at most two UTF-8 bytes).
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "fuzz_target.hpp"

#include "qz_screens/screens/save.hpp"

namespace fuzz_save_header {

QZ_FUZZ_TARGET(save_header)(const std::uint8_t* data, std::size_t size) {
    namespace save = qz::screens::save;
    if (size >= save::kHeaderBytes) {
        const auto header = save::parse_header(std::span<const std::uint8_t, save::kHeaderBytes>(data, save::kHeaderBytes));
        if (header.first_name.size() > 20 || header.surname.size() > 32 || header.club.size() > 40 ||
            header.country.size() > 40) {
            std::abort();
        }
        if (header.first_name.find('\0') != std::string::npos) std::abort();
    }
    const std::string name(reinterpret_cast<const char*>(data), size);
    if (name.find('\0') == std::string::npos) (void)save::has_save_extension(name);
    return 0;
}

}  // namespace fuzz_save_header
