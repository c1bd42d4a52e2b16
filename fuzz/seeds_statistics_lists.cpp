// Seeds of the store lists' target: the main statistics block with its list regions filled (so
// that mutations start from used entries), the same block cut inside the country lists, a league
// history with one archived season, and filled and cut list blocks. The tags are those of
// fuzz_statistics_lists.cpp: the small statistics world's blocks, then its six list blocks.
#include <cstdint>
#include <vector>

#include "qz_core/statistics/store.hpp"
#include "seeds.hpp"
#include "support/stats_store.hpp"

namespace seeds_statistics_lists {

qz::fuzz::Seeds statistics_lists_seeds() {
    const auto names = qz::testkit::statistics_world_blocks();
    const auto part = qz::fuzz::append_part;
    qz::fuzz::Seeds seeds;
    const std::size_t main_tag = 3;  // "0xb0b6b8" in the world's block list
    auto store = qz::testkit::statistics_block();
    for (std::size_t i = 49860; i < 65960; ++i) store[i] = static_cast<std::uint8_t>(1 + i % 23);
    store[77720] = 3;
    store[78202] = 25;
    std::vector<std::uint8_t> filled;
    part(filled, main_tag, store);
    seeds.push_back(filled);
    std::vector<std::uint8_t> cut;
    part(cut, main_tag, std::span<const std::uint8_t>(store).first(63700));
    seeds.push_back(cut);

    qz::testkit::HistorySeason h;
    h.country = 3;
    h.teams = 6;
    h.split = true;
    h.clubs = {0, 1, 2, 3, 4, 5};
    h.flags = {0, 1, 0, 0x80, 2, 0};
    h.markers = {1, 2, 0, 0, 0, 6};
    auto entry = h.bytes();
    for (std::size_t j = 0; j < 6; ++j) qz::testkit::HistorySeason::put_result(entry, j, (j + 1) % 6, 2, 1);
    std::vector<std::uint8_t> history(qz::testkit::history_season_offset(1, 9) + entry.size());
    std::copy(entry.begin(), entry.end(), history.end() - static_cast<std::ptrdiff_t>(entry.size()));
    std::vector<std::uint8_t> archived;
    part(archived, 4, history);  // "0xb1f860"
    seeds.push_back(archived);

    for (std::size_t k = 0; k < 6; ++k) {
        std::vector<std::uint8_t> list;
        part(list, names.size() + k, std::vector<std::uint8_t>(k == 0 ? 3600 : 140, 0x11));
        seeds.push_back(list);
        std::vector<std::uint8_t> short_list;
        part(short_list, names.size() + k, std::vector<std::uint8_t>(k == 0 ? 1199 : 20, 0x03));
        seeds.push_back(short_list);
    }
    return seeds;
}

QZ_FUZZ_SEEDS("fuzz_statistics_lists") { return statistics_lists_seeds(); }

}  // namespace seeds_statistics_lists
