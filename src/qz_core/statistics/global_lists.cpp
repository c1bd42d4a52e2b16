/*
 * Decodes fixed-size records from two statistics blocks into plain rows, read from the world again
 * on each call. Finals and transfers come from one block through region, at fixed offsets; the
 * club pages take their block whole, and its length sets how many pages there are. A block too
 * short for the read gives an empty list.
 */
#include "qz_core/statistics/global_lists.hpp"

#include <array>
#include <cstddef>
#include <span>
#include <string>

#include "qz_core/statistics/store.hpp"
#include "qz_files/le.hpp"

namespace qz::statistics {

namespace {

const std::string& global_lists_block() {
    static const std::string name = single_block_name(kStatisticsAddress);
    return name;
}

// Each list spans 16 * 20 = 320 bytes, so the last one ends at 62160, ahead of the transfers.
constexpr std::array<std::uint64_t, 4> kGlobalFinalLists = {60560, 61200, 61520, 61840};
constexpr std::size_t kGlobalFinalSize = 16;
constexpr std::size_t kGlobalFinalEntries = 20;
constexpr std::uint64_t kGlobalTransfersAt = 64560;
constexpr std::size_t kGlobalTransferSize = 28;
constexpr std::size_t kClubPageSize = 1200;
constexpr std::size_t kClubPageEntrySize = 60;

}  // namespace

std::vector<FinalRow> global_list(const World& world, std::uint32_t list) {
    std::vector<FinalRow> rows;
    if (list >= kGlobalFinalLists.size()) return rows;
    const auto r = region(world, global_lists_block(), kGlobalFinalLists[list], kGlobalFinalSize * kGlobalFinalEntries);
    if (r.empty()) return rows;
    rows.reserve(kGlobalFinalEntries);
    // Walks slots 19 down to 0; testing before the decrement keeps the unsigned index from
    // wrapping.
    for (std::size_t i = kGlobalFinalEntries; i-- > 0;) {
        const std::uint8_t* e = r.data() + kGlobalFinalSize * i;
        const std::uint16_t season = le::u16(e);
        if (season == 0) continue;
        // Filled by position: the values must follow FinalRow's member order, which puts season
        // fifth.
        rows.push_back({e[2], le::u16(e + 4), e[6], le::u16(e + 8), season, e[10], e[11], (e[14] & 0x40) != 0,
                        (e[14] & 0x80) != 0});
    }
    return rows;
}

std::vector<TransferRow> global_list_64560(const World& world) {
    std::vector<TransferRow> rows;
    const auto r = region(world, global_lists_block(), kGlobalTransfersAt, kGlobalTransferSize * kTransferEntries);
    if (r.empty()) return rows;
    rows.resize(kTransferEntries);
    for (std::size_t i = 0; i < kTransferEntries; ++i) {
        const std::uint8_t* e = r.data() + kGlobalTransferSize * i;
        rows[i] = {le::u16(e + 2), le::u16(e + 4), le::u32(e + 12), e[16], le::u16(e + 18), e[20], le::u16(e + 22),
                   e[24], e[25]};
    }
    return rows;
}

std::vector<ClubValueEntry> history_page(const World& world, bool chosen, std::uint64_t page) {
    std::vector<ClubValueEntry> out;
    const auto block = whole_block(world, single_block_name(kClubPagesAddress));
    if (block.size() < kClubPageSize) return out;
    // Counts whole pages only: 3000 bytes hold two, so last is 1 and the trailing 600 bytes are
    // ignored. The size test above keeps the subtraction from wrapping at zero pages.
    const std::uint64_t last = block.size() / kClubPageSize - 1;
    const std::uint64_t read = chosen && page <= last ? page : last;
    const std::uint8_t* p = block.data() + kClubPageSize * read;
    out.reserve(kClubPageSize / kClubPageEntrySize);
    for (std::size_t i = 0; i < kClubPageSize / kClubPageEntrySize; ++i) {
        const std::uint8_t* e = p + kClubPageEntrySize * i;
        const std::uint32_t value = le::u32(e + 4);
        if (value != 0) out.push_back({value, le::u16(e), le::u16(e + 2)});
    }
    return out;
}

}  // namespace qz::statistics
