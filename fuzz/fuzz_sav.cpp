// Sectioned text of any bytes, and the data-folder readers on the tree it gives: none of them may
// fail, hang or read out of bounds.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "qz_core/world/data_files.hpp"
#include "qz_files/sav.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // The first byte chooses the country file number and the repetitions of the fixture list.
    std::size_t number = data[0] % qz::kCountryFiles;
    std::uint32_t repetitions = (data[0] >> 4) % 2 + 1;
    auto file = qz::sav::SavFile::parse(std::span(data + 1, size - 1));

    if (auto league = qz::league_from_sav(file, repetitions)) {
        for (const auto& day : league->schedule) {
            for (auto [home, away] : day) {
                if (home >= league->clubs.size() || away >= league->clubs.size()) std::abort();
            }
        }
    }
    if (auto country = qz::country_from_sav(file, number)) {
        for (const auto& club : country->clubs) {
            for (const auto& p : club.players) {
                if (p.main_position < 1 || p.main_position > 10) std::abort();
                if (__builtin_popcount(p.bits_11) + __builtin_popcount(p.bits_12) > 3) std::abort();
            }
        }
    }

    // Every section of the tree as a player, a club and a stadium, without recursion.
    std::vector<const qz::sav::Section*> pending = {&file};
    while (!pending.empty()) {
        const qz::sav::Section* s = pending.back();
        pending.pop_back();
        (void)qz::BasePlayer::from_sav(*s);
        (void)qz::ClubEntry::from_sav(*s, s);
        for (std::size_t i = 0; i < s->lines.size(); ++i) (void)s->int_at(i);
        (void)s->child("VEREIN");
        for (const auto& c : s->children) pending.push_back(&c);
    }
    return 0;
}
