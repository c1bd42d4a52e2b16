// The stadium tables of the classic executable: the templates of the stadium records and the
// prices of their features.
#pragma once

#include <cstdint>
#include <vector>

#include "qz_files/exe.hpp"
#include "qz_files/result.hpp"

namespace qz {

struct StadiumRules {
    std::vector<std::vector<std::uint8_t>> templates;  // 0x889BF0, 3 rows of 208 bytes
    std::vector<std::vector<std::uint8_t>> prices;     // 0x889E60, 5 rows of 8 bytes
};

namespace stadium {

Result<StadiumRules> load_tables(const ExeImage& exe);

}  // namespace stadium
}  // namespace qz
