/*
 * Reads three ticket tables of different element widths, 32, 8 and 16 bits, through one Reader and
 * returns them unchanged.
 */
#include "qz_core/world/rules/tickets.hpp"

#include <utility>

#include "qz_core/world/rules_read.hpp"

namespace qz::tickets {

Result<TicketTables> load_tables(const ExeImage& exe) {
    rules::Reader r(exe);
    TicketTables t;
    t.price_level_words = r.u32s(0x8A7B30, 4);
    t.cup_rounds = r.bytes(0x8A5E10, 1024);
    t.country_kind_flags = r.u16s(0x8A611C, 128);
    return r.finish(std::move(t));
}

}  // namespace qz::tickets
