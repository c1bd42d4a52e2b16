/*
 * Keeps the play-time figures: a 16-byte record of four little-endian u32 values is read at start,
 * carried in PlayTime and turned back into bytes on request. Elapsed time is worked out from the
 * start instants at each call and not added to the stored totals, so asking repeatedly counts
 * nothing twice.
 */
#include "qz_core/cycle/play_time.hpp"

#include <algorithm>
#include <fstream>

#include <fmt/format.h>

#include "qz_core/world/world.hpp"
#include "qz_files/le.hpp"

namespace qz::cycle {

std::uint32_t elapsed_seconds(Instant since, Instant now) {
    // Without this test a negative difference would turn into a huge u32.
    if (since > now) return 0;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - since).count();
    return static_cast<std::uint32_t>(seconds);
}

PlayTime new_play_time(Instant now) {
    PlayTime record;
    record.run_start = now;
    record.game_start = now;
    return record;
}

PlayTime play_time_from_bytes(std::span<const std::uint8_t> bytes, Instant now) {
    PlayTime record = new_play_time(now);
    const std::size_t n = bytes.size();
    // The current run is counted on loading: a stored 4 becomes 5.
    if (n >= 4) record.runs = le::u32(bytes.data()) + 1u;  // u32 arithmetic wraps
    if (n < 8) return record;
    record.kept = le::u32(bytes.data() + 4);
    // Only complete numbers count: 10 bytes supply runs and kept, and the two odd bytes are
    // ignored.
    if (n < 12) return record;
    record.total_seconds = le::u32(bytes.data() + 8);
    if (n >= 16) record.longest_run = le::u32(bytes.data() + 12);
    return record;
}

PlayTime load_play_time(const std::filesystem::path& path, Instant now) {
    // Only the first 16 bytes mean anything, so no more are read, whatever the file's size.
    std::ifstream in(path, std::ios::binary);
    if (!in) return new_play_time(now);
    std::array<std::uint8_t, 16> buffer{};
    in.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(buffer.size()));
    // A file shorter than 16 bytes sets the end and fail flags but not bad, so its bytes are still
    // used.
    if (in.bad()) return new_play_time(now);
    const auto got = static_cast<std::size_t>(in.gcount());
    return play_time_from_bytes(std::span<const std::uint8_t>(buffer.data(), got), now);
}

std::array<std::uint8_t, 16> play_time_so_far(const PlayTime& record, Instant now) {
    const std::uint32_t s = elapsed_seconds(record.run_start, now);
    std::array<std::uint8_t, 16> out{};
    le::put_u32(out.data(), record.runs);
    le::put_u32(out.data() + 4, record.kept);
    le::put_u32(out.data() + 8, record.total_seconds + s);
    le::put_u32(out.data() + 12, std::max(record.longest_run, s));
    return out;
}

PlayTimeTotals play_time_totals(PlayTime& record, Instant now) {
    const std::uint32_t s = elapsed_seconds(record.run_start, now);
    // The one figure written back to the record; the sums below leave it as it is.
    record.longest_run = std::max(record.longest_run, s);
    return PlayTimeTotals{
        s,
        record.game_seconds + elapsed_seconds(record.game_start, now),
        record.total_seconds + s,
        record.longest_run,
    };
}

std::pair<std::uint32_t, std::string> format_play_time(std::uint32_t seconds) {
    const std::uint32_t days = seconds / 86400;
    // 90061 seconds are 1 day and a rest of 3661, shown as "01:01:01".
    const std::uint32_t rest = seconds % 86400;
    return {days, fmt::format("{:02}:{:02}:{:02}", rest / 3600, rest % 3600 / 60, rest % 60)};
}

void start_game_clock(PlayTime& record, const World* loaded, Instant now) {
    record.game_start = now;
    // Cleared first, so that a save without a full u32 in the block starts at 0 and not at the
    // previous game's time.
    record.game_seconds = 0;
    if (!loaded) return;
    const auto* block = loaded->block(kGameSecondsBlock);
    if (block && block->size() >= 4) record.game_seconds = le::u32(block->data());
}

}  // namespace qz::cycle
