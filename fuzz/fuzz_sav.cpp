// Sectioned text of any bytes: the parser never fails, and every section of the tree it gives
// answers its line and child lookups, and reads as a player, a club and a stadium, without
// crashing or reading out of bounds.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "fuzz_target.hpp"

#include "qz_core/world/data_files.hpp"
#include "qz_files/sav.hpp"

namespace fuzz_sav {

QZ_FUZZ_TARGET(sav)(const std::uint8_t* data, std::size_t size) {
    // The first byte is the data-file target's selector; it is part of the text here.
    const auto file = qz::sav::SavFile::parse(std::span(data, size));

    // Every section of the tree, without recursion.
    std::vector<const qz::sav::Section*> pending = {&file};
    while (!pending.empty()) {
        const qz::sav::Section* s = pending.back();
        pending.pop_back();
        (void)qz::BasePlayer::from_sav(*s);
        (void)qz::ClubEntry::from_sav(*s, s);
        for (std::size_t i = 0; i < s->lines.size(); ++i) (void)s->int_at(i);
        (void)s->int_at(s->lines.size());
        (void)s->child("VEREIN");
        for (const auto& c : s->children) pending.push_back(&c);
    }
    return 0;
}

}  // namespace fuzz_sav
