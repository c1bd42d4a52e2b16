/*
 * Cuts two byte blocks into rows: 624 bytes at 208 each and 40 bytes at 8 each.
 */
#include "qz_core/world/rules/stadium.hpp"

#include <utility>

#include "qz_core/world/rules_read.hpp"

namespace qz::stadium {

Result<StadiumRules> load_tables(const ExeImage& exe) {
    rules::Reader r(exe);
    StadiumRules s;
    s.templates = r.byte_rows(0x889BF0, 624, 208);
    s.prices = r.byte_rows(0x889E60, 40, 8);
    return r.finish(std::move(s));
}

}  // namespace qz::stadium
