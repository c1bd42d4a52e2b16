/*
 * Builds the new bytes of a highscore table from the stored ones and a manager's result.
 * table_file gives the name and table_entries the size; insert_entry works on a copy cut or filled
 * to that size, and the first beaten entry alone decides where the new one goes.
 */
#include "qz_core/season/highscore.hpp"

#include <algorithm>
#include <array>
#include <limits>

#include <fmt/format.h>

#include "qz_files/le.hpp"

namespace qz::highscore {

std::string table_file(std::uint16_t table) { return fmt::format("Highscore/high{:02}", table); }

namespace {

constexpr std::uint16_t kNoEntry = 10;
constexpr std::uint16_t kAgeDuration = 9;
// Indexed by the manager's duration index 0 to 8, so index 5 gives 10.
constexpr std::array<std::uint16_t, 9> kDurations{1, 2, 3, 4, 5, 10, 20, 50, 100};

// The name's bytes up to the first NUL, at most `max`, and a NUL after them.
void put_name(std::uint8_t* slot, std::size_t at, const Manager& m, std::int64_t from, std::size_t max) {
    std::size_t n = 0;
    for (; n < max; ++n) {
        const std::uint8_t c = m.get_at<records::U8>(from + static_cast<std::int64_t>(n), "name");
        if (c == 0) break;
        slot[at + n] = c;
    }
    // The NUL may follow max bytes, so the slot needs max + 1 bytes from at on.
    slot[at + n] = 0;
}

}  // namespace

std::size_t table_entries(std::uint16_t table) { return table == 9 ? 5 : 1; }

std::optional<std::vector<std::uint8_t>> insert_entry(const HighscoreEntry& entry) {
    if (entry.table > 9 || !entry.manager) return std::nullopt;
    const Manager& m = *entry.manager;
    const std::uint16_t duration = m.get_at<records::U16>(298, "duration");
    if (duration == kNoEntry) return std::nullopt;

    const std::size_t entries = table_entries(entry.table);
    std::vector<std::uint8_t> out(entries * kEntrySize, 0);
    // A short or empty file leaves zeros; such an entry reads as score 0 and gives way to a score
    // above 0 only.
    std::copy_n(entry.contents.begin(), std::min(out.size(), entry.contents.size()), out.begin());
    const auto score = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        entry.score, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));

    for (std::size_t j = 0; j < entries; ++j) {
        std::uint8_t* slot = out.data() + j * kEntrySize;
        // Equal scores count as not beaten, so the older entry stays ahead.
        if (static_cast<std::int32_t>(le::u32(slot + 32)) >= score) continue;
        // Entries from j on move down by one and the last drops out: with j = 2 of 5, entries 2
        // and 3 go to 3 and 4. In a table of one the range is empty.
        std::copy_backward(slot, out.data() + (entries - 1) * kEntrySize, out.data() + entries * kEntrySize);
        // Field by field: the later fields overwrite what a long name spilled into them.
        put_name(slot, 0, m, 0, 10);
        // The NUL of a ten-byte first part lands on byte 10, so this part has to be written
        // second.
        put_name(slot, 10, m, 10, 18);
        std::uint16_t factor = 0;
        std::int32_t value = 0;
        if (duration < kDurations.size()) {
            factor = kDurations[duration];
            value = factor;
        } else if (duration == kAgeDuration) {
            factor = static_cast<std::uint16_t>(entry.age);
            value = m.get_at<records::I16>(292, "duration_value");
        }
        le::put_u16(slot + 26, factor);
        le::put_u32(slot + 28, static_cast<std::uint32_t>(value));
        le::put_u32(slot + 32, static_cast<std::uint32_t>(score));
        const auto level = static_cast<std::uint8_t>(m.effective_level());
        slot[36] = level;
        slot[37] = level;
        le::put_u16(slot + 38, m.get_at<records::U16>(528, "highscore_a"));
        le::put_u16(slot + 40, m.get_at<records::U16>(530, "highscore_b"));
        le::put_u32(slot + 42, static_cast<std::uint32_t>(entry.value));
        return out;
    }
    // No entry was beaten: the padded contents go back without the manager, which is not the same
    // as nullopt.
    return out;
}

}  // namespace qz::highscore
