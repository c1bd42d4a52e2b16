/*
 * Finds the career record of a club's human manager, copies its bytes and reads typed values from
 * the copy at fixed offsets. manager_stats_of_team hands out a record only when the block is long
 * enough, and the readers rely on that length. Their reads all go through manager_record_at, which
 * ends the program on an offset past the end. The two list readers clamp a stored count to the
 * list's capacity before they decode entries of a fixed size.
 */
#include "qz_core/statistics/manager_record.hpp"

#include <algorithm>

#include "qz_core/statistics/store.hpp"
#include "qz_files/fatal.hpp"
#include "qz_files/le.hpp"

namespace qz::statistics {
namespace {

// The events fill 1180 to 1479 (30 entries of 10 bytes) and end where the notes begin; the notes
// fill 1480 to 1539 (10 entries of 6 bytes). A higher event limit would decode notes as events.
constexpr std::size_t kManagerRecordEventsAt = 1180;
constexpr std::size_t kManagerRecordNotesAt = 1480;
constexpr std::int32_t kManagerRecordEventsAtMost = 30;
constexpr std::int32_t kManagerRecordNotesAtMost = 10;
constexpr std::uint32_t kManagerRecordSecondColumn = 500;

const std::uint8_t* manager_record_at(const ManagerStats& stats, std::size_t at, std::size_t width) {
    // The offset is compared first so that the unsigned subtraction cannot wrap. In a record of
    // 1556 bytes a 2-byte read at 1554 passes, while at 1555 only one byte is left and the program
    // ends.
    if (at > stats.bytes.size() || stats.bytes.size() - at < width) fatal("a read past the manager's career record");
    return stats.bytes.data() + at;
}
std::uint8_t manager_record_u8(const ManagerStats& s, std::size_t at) { return *manager_record_at(s, at, 1); }
std::uint16_t manager_record_u16(const ManagerStats& s, std::size_t at) { return le::u16(manager_record_at(s, at, 2)); }
std::int16_t manager_record_i16(const ManagerStats& s, std::size_t at) {
    // The same 16 bits taken as signed: 0xFFFF becomes -1, which is how a negative count reaches
    // the clamp below.
    return static_cast<std::int16_t>(manager_record_u16(s, at));
}
std::int32_t manager_record_i32(const ManagerStats& s, std::size_t at) {
    return static_cast<std::int32_t>(le::u32(manager_record_at(s, at, 4)));
}
// A stored count: negative counts none, the list's capacity at most.
std::size_t manager_record_count(const ManagerStats& s, std::size_t at, std::int32_t most) {
    return static_cast<std::size_t>(std::clamp<std::int32_t>(manager_record_i16(s, at), 0, most));
}

}  // namespace

std::optional<ManagerStats> manager_stats_of_team(const World& world, const Team& team) {
    const std::uint8_t human = team.extra_slot();
    if (human == 0) return std::nullopt;
    // Managers count from 1 and their blocks from 0, so manager 3 reads block 2. A computer club's
    // 0 has already returned, so the subtraction cannot wrap.
    const auto block = whole_block(world, group_block_name(kManagerRecordAddress, human - 1u));
    // The length is tested first, so byte 0 is not touched in an empty block.
    if (block.size() < kManagerRecordSize || block[0] == 0) return std::nullopt;
    return ManagerStats{std::vector<std::uint8_t>(block.begin(), block.end())};
}

ClubRefs manager_club_refs(const ManagerStats& s) {
    return {manager_record_u16(s, 0), manager_record_u16(s, 2), manager_record_u16(s, 4), manager_record_u16(s, 6)};
}

SecondScore manager_flag_12(const ManagerStats& s) {
    // Bit 4 of byte 12 tells whether the score counts. Both bytes are handed over even when it is
    // clear, so callers must test `present`.
    return {(manager_record_u8(s, 12) & 0x10) != 0, manager_record_u8(s, 9), manager_record_u8(s, 8)};
}

std::pair<std::int16_t, std::int16_t> manager_word_14(const ManagerStats& s) {
    return {manager_record_i16(s, 14), manager_record_i16(s, 16)};
}

std::int32_t manager_word_32(const ManagerStats& s) { return manager_record_i32(s, 32); }

std::pair<std::uint16_t, std::uint16_t> manager_club_ref_40(const ManagerStats& s) {
    return {manager_record_u16(s, 40), manager_record_u16(s, 42)};
}

std::int32_t manager_word_52(const ManagerStats& s) { return manager_record_i32(s, 52); }
std::int32_t manager_money_60(const ManagerStats& s) { return manager_record_i32(s, 60); }

std::array<std::int32_t, 8> manager_career_values(const ManagerStats& s) {
    // The words are signed, but the last pair are unsigned bytes, 0 to 255. Each second value lies
    // 500 bytes after its first.
    return {manager_record_i16(s, 312), manager_record_i16(s, 812), manager_record_i16(s, 304),
            manager_record_i16(s, 804), manager_record_i16(s, 310), manager_record_i16(s, 810),
            manager_record_u8(s, 149),  manager_record_u8(s, 649)};
}

std::array<ValuePair, 3> value_pairs(const std::array<std::uint32_t, 3>& offsets, const ManagerStats& s) {
    std::array<ValuePair, 3> out{};
    for (std::size_t k = 0; k < offsets.size(); ++k) {
        const std::size_t x = offsets[k];
        // The second read ends at x + 504, so an offset may be at most 1052 in a record of 1556
        // bytes.
        out[k] = {manager_record_i32(s, x), manager_record_i32(s, x + kManagerRecordSecondColumn)};
    }
    return out;
}

std::array<ValuePair, 3> manager_three_values(const ManagerStats& s) { return value_pairs({328, 324, 320}, s); }

std::uint16_t manager_entry_1102(const ManagerStats& s) { return manager_record_u16(s, 1102); }

std::vector<ManagerEvent> manager_list_30(const ManagerStats& s) {
    const std::size_t n = manager_record_count(s, 1176, kManagerRecordEventsAtMost);
    std::vector<ManagerEvent> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = kManagerRecordEventsAt + 10 * i;
        // The score is joined from two single bytes, low byte first: 2 and 1 give 0x0102. Bytes 2
        // to 4 and 9 of the entry are not read.
        out.push_back({manager_record_u16(s, at),
                       static_cast<std::uint16_t>(manager_record_u8(s, at + 5) | manager_record_u8(s, at + 6) << 8),
                       manager_record_u8(s, at + 7), manager_record_u8(s, at + 8)});
    }
    return out;
}

std::vector<ManagerNote> manager_list_10(const ManagerStats& s) {
    const std::size_t n = manager_record_count(s, 1178, kManagerRecordNotesAtMost);
    std::vector<ManagerNote> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = kManagerRecordNotesAt + 6 * i;
        out.push_back({manager_record_u8(s, at), manager_record_u8(s, at + 1), manager_record_u16(s, at + 2),
                       manager_record_u16(s, at + 4)});
    }
    return out;
}

std::uint16_t manager_rank_text(const ManagerStats& s) { return manager_record_u16(s, 1544); }
std::uint16_t manager_rating_index(const ManagerStats& s) { return manager_record_u16(s, 1546); }
std::uint16_t manager_word_1548(const ManagerStats& s) { return manager_record_u16(s, 1548); }
std::uint16_t manager_player_1552(const ManagerStats& s) { return manager_record_u16(s, 1552); }
std::uint8_t manager_text_choice(const ManagerStats& s) { return manager_record_u8(s, 1126); }
std::uint8_t manager_percentage(const ManagerStats& s) { return manager_record_u8(s, 1550); }

}  // namespace qz::statistics
