/*
 * Fills the tactics tables through one Reader, with a step scale for the amounts and plain 16-bit
 * lists for the code mappings and text ids.
 */
#include "qz_core/world/rules/tactics.hpp"

#include <utility>

namespace qz {

Result<TacticsRules> TacticsRules::load(const ExeImage& exe) {
    rules::Reader r(exe);
    TacticsRules t;
    t.amount_scale = r.step_scale(0x88ABB0, 20);
    t.code_to_position = r.u16s(0x88AC2C, 7);
    t.position_to_code = r.u16s(0x88AC3C, 5);
    t.texts_3737 = r.u16s(0x88AC08, 7);
    t.texts_3738 = r.u16s(0x88AC20, 5);
    t.texts_3739 = r.u16s(0x88AC48, 5);
    t.texts_3756 = r.u16s(0x88AC18, 4);
    return r.finish(std::move(t));
}

}  // namespace qz
