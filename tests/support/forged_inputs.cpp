/*
 * Builds damaged inputs by filling a block with one byte value, or a dialog with many controls,
 * and then overwriting the few fields that matter. The builders keep no state and draw no random
 * numbers.
 */
#include "support/forged_inputs.hpp"

#include <cstddef>

#include "qz_core/finances/grounds.hpp"
#include "qz_core/players/youth_league.hpp"
#include "qz_files/le.hpp"
#include "support/game_installation.hpp"
#include "support/rch_writer.hpp"

namespace qz::testkit {

namespace {
constexpr std::size_t kForgedInputMegabyte = std::size_t{1} << 20;
}  // namespace

std::vector<std::uint8_t> forged_grounds_megabyte() {
    std::vector<std::uint8_t> bytes(kForgedInputMegabyte, 0x01);
    // An entry takes 8 bytes with its kind in the first two, so this loop ends at byte 79,993 and
    // leaves the other six bytes of an entry at the fill value.
    for (std::size_t e = 0; e < 10000; ++e) le::put_u16(&bytes[8 * e], 59);  // 34 frames
    le::put_u32(&bytes[grounds::at::kSelectionDx], 0x7FFFFFFF);
    le::put_u32(&bytes[grounds::at::kSelectionDx + 4], 0x80000000);
    le::put_u32(&bytes[grounds::at::kSelectionDx + 8], 0);
    le::put_u32(&bytes[grounds::at::kSelectionDx + 12], 0x7FFFFFFF);
    le::put_u32(&bytes[grounds::at::kViewX], 0x80000000);
    le::put_u32(&bytes[grounds::at::kViewCellSize + 4], 0x7FFFFFFF);
    return bytes;
}

std::vector<std::uint8_t> forged_dialog_file(std::uint32_t controls) {
    RchDialog forged;
    forged.number = 9;
    forged.title = "Menu";
    for (std::uint32_t i = 0; i < controls; ++i) {
        // The two coordinates wrap separately: control 600 lies at x 0, y 130.
        const std::uint32_t x = i % 600, y = i % 470;
        const auto h = static_cast<std::int32_t>(10 + (i % 3) * 20);
        forged.controls.push_back(i % 4 == 3 ? rch_item(8, x, y, 20, h, "", slider_tail(1, 0))
                                             : rch_item(1, x, y, 30, h, "", text_tail({0, 0, 0}, 0)));
    }
    return write_rch({forged});
}

std::vector<std::uint8_t> forged_youth_league_block() {
    std::vector<std::uint8_t> block(kForgedInputMegabyte, 0x05);
    for (int club = 0; club < youth_league::kClubs; ++club) {
        // Records are 12 bytes apart and only their first three bytes change: club 1 gets bytes
        // 31190 to 31192.
        for (int c = 0; c < 3; ++c) block[31178 + 12 * static_cast<std::size_t>(club) + static_cast<std::size_t>(c)] = youth_league::kCandidate;
    }
    return block;
}

}  // namespace qz::testkit
