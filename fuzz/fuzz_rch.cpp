// V10 dialog files of any bytes: dialogs and the string table; the fields keep their ranges.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "fuzz_target.hpp"

#include "qz_files/rch.hpp"

namespace fuzz_rch {

QZ_FUZZ_TARGET(rch)(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    // A file the parser rejects is a normal outcome: the range checks are skipped, and the same
    // bytes still go to the string table reader below.
    auto dialogs = qz::rch::DialogFile::parse(file);
    if (dialogs) {
        using K = qz::rch::ControlKind;
        for (const auto& [number, dialog] : *dialogs) {
            for (const auto& c : dialog.controls) {
                if (c.align > 2 || c.font > 5) std::abort();
                // Equal edges pass, so a control may have no width or height; left 20 with right
                // 10 aborts.
                if (c.rect.left > c.rect.right || c.rect.top > c.rect.bottom) std::abort();
                // The pointer is null for a control of another kind, so each limit binds its own
                // kind only; lengths 1 and 64 both pass.
                if (const auto* e = c.kind.get<K::Edit>(); e && (e->max_length < 1 || e->max_length > 64)) std::abort();
                if (const auto* s = c.kind.get<K::StateButton>(); s && s->pictures.size() > 8) std::abort();
                if (const auto* l = c.kind.get<K::List>(); l && (l->tab_stops.size() > 50 || l->values.size() > 10)) std::abort();
            }
        }
    }
    (void)qz::rch::parse_string_table(file);
    return 0;
}

}  // namespace fuzz_rch
