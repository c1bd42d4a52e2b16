/*
 * Builds whole media files in memory from a few plan values. The lower-level writers supply the
 * tone, the ADPCM blocks and the JPEG pictures; the functions here choose sizes and seeds and join
 * the parts. No state is kept between calls.
 */
#include "support/media_writer.hpp"

#include <algorithm>
#include <cmath>

#include "qz_files/cpr.hpp"
#include "qz_files/sks.hpp"
#include "support/adpcm_writer.hpp"
#include "support/baum_writer.hpp"
#include "support/jpeg_writer.hpp"
#include "support/sks_writer.hpp"

namespace qz::testkit {

std::vector<std::uint8_t> music_track(std::size_t pairs, std::uint32_t sample_rate, std::uint32_t seed) {
    const auto tone = stereo_tone(pairs, seed);
    return ima_adpcm_wav(encode_ima_adpcm(tone, kTrackBlock), kTrackBlock, sample_rate);
}

std::vector<std::uint8_t> music_archive(const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& members) {
    BaumBlock block;
    for (const auto& [name, bytes] : members) block.slots.push_back(BaumSlot{name, bytes});
    return write_baum(std::vector<BaumBlock>{block}, qz::cpr::kNameMask);
}

std::vector<std::uint8_t> intro_video(const IntroPlan& plan) {
    SkVideoPlan video;
    video.width = plan.width;
    video.height = plan.height;
    video.frames_per_second = plan.frames_per_second;
    video.sample_rate = plan.sample_rate;
    // Each block of 136 bytes holds 1 + 8 · 16 = 129 sample pairs.
    const std::size_t pairs_per_block = (qz::sks::kSoundBlock - 8) / 8 * 8 + 1;
    // Rounds up to whole ADPCM blocks: 0.1 s at 22050 Hz is 2205 pairs, 2205 / 129 is about 17.1,
    // so 18 blocks or 2322 pairs follow each picture. A zero duration still gives one block.
    const auto blocks = std::max<std::size_t>(
        1, static_cast<std::size_t>(std::ceil(plan.sound_per_frame * plan.sample_rate / pairs_per_block)));
    for (std::size_t i = 0; i < plan.levels.size(); ++i) {
        SkFramePlan frame;
        frame.picture = flat_jpeg(plan.width, plan.height, {{1, 1, 1, 0}}, {plan.levels[i]});
        // Seeded with the frame index plus one, so that each frame asks for a tone of its own.
        const auto tone = stereo_tone(blocks * pairs_per_block, static_cast<std::uint32_t>(i + 1));
        frame.sound_after = encode_ima_adpcm(tone, qz::sks::kSoundBlock);
        video.frames.push_back(std::move(frame));
    }
    return write_sks(video);
}

}  // namespace qz::testkit
