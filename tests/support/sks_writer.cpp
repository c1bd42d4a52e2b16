/*
 * Lays out a video in one growing buffer: a 32-byte header, a table of 8-byte entries, then the
 * frame data.
 */
#include "support/sks_writer.hpp"

#include "qz_files/le.hpp"

namespace qz::testkit {

std::vector<std::uint8_t> write_sks(const SkVideoPlan& plan) {
    std::vector<std::uint8_t> out = {'S', 'K', '1', '0'};
    le::push_u32(out, plan.width);
    le::push_u32(out, plan.height);
    le::push_u32(out, plan.frames_per_second);
    le::push_u32(out, plan.frame_count.value_or(static_cast<std::uint32_t>(plan.frames.size())));
    le::push_u32(out, 0);
    le::push_u32(out, 0);
    le::push_u32(out, plan.sample_rate);
    const std::size_t table = out.size();
    out.resize(table + 8 * plan.frames.size());
    out.insert(out.end(), plan.before_frames.begin(), plan.before_frames.end());
    for (std::size_t i = 0; i < plan.frames.size(); ++i) {
        const auto& f = plan.frames[i];
        // The offset counts from the start of the buffer, so it is taken before the picture is
        // appended. Two frames with nothing before them give a first offset of 32 + 16 = 48.
        le::put_u32(out.data() + table + 8 * i, static_cast<std::uint32_t>(out.size()));
        le::put_u32(out.data() + table + 8 * i + 4, static_cast<std::uint32_t>(f.picture.size()));
        out.insert(out.end(), f.picture.begin(), f.picture.end());
        out.insert(out.end(), f.sound_after.begin(), f.sound_after.end());
    }
    return out;
}

}  // namespace qz::testkit
