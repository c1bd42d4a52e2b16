/*
 * Registers sound, video, help and music seeds, encoded by the fixture kit's writers from
 * generated tones and small plans. Some are then altered byte by byte, so that well-formed inputs
 * stand beside irregular ones.
 */
#include <cstdint>
#include <vector>

#include "qz_files/le.hpp"
#include "seeds.hpp"
#include "support/adpcm_writer.hpp"
#include "support/help_writer.hpp"
#include "support/sks_writer.hpp"

namespace seeds_media {

// Takes the bytes by value, so the selector can be inserted in front without touching the caller's
// data.
std::vector<std::uint8_t> with_selector(std::uint8_t selector, std::vector<std::uint8_t> bytes) {
    bytes.insert(bytes.begin(), selector);
    return bytes;
}

QZ_FUZZ_SEEDS("fuzz_adpcm") {
    using namespace qz::testkit;
    const auto tone = stereo_tone(400, 3);
    return {
        with_selector(100, encode_ima_adpcm(tone, 136)),  // 136-byte blocks
        with_selector(16, encode_ima_adpcm(tone, 16)),
        with_selector(255, encode_ima_adpcm(tone, 1024)),  // the largest block
        with_selector(5, encode_ima_adpcm(tone, 136)),  // a damaged block size
    };
}

QZ_FUZZ_SEEDS("fuzz_sks") {
    using namespace qz::testkit;
    const auto sound = encode_ima_adpcm(stereo_tone(300, 4), 136);
    SkVideoPlan plan;
    // The cut at 200 falls inside the second 136-byte block (200 = 136 + 64), so the sound of one
    // frame continues in the next. The pictures are little more than JPEG start and end markers.
    plan.frames = {{{0xFF, 0xD8, 0xFF, 0xD9}, {sound.begin(), sound.begin() + 200}},
                   {{0xFF, 0xD8, 0x00, 0xFF, 0xD9}, {sound.begin() + 200, sound.end()}}};
    SkVideoPlan silent;
    // A picture that is no JPEG, with no sound at all.
    silent.frames = {{{1, 2, 3}, {}}};
    // Frames out of order: the second one lies behind the third.
    SkVideoPlan shuffled = plan;
    shuffled.frames.push_back({{0xFF, 0xD8, 0xFF, 0xD9}, {sound.begin(), sound.begin() + 100}});
    auto out_of_order = write_sks(shuffled);
    // Only the table entries 1 and 2 change places; the frames' data stays where it was written.
    // The third frame pushed above is what gives entry 2 something to swap.
    const std::uint32_t second = qz::le::u32(&out_of_order[sks_table_entry(1)]);
    qz::le::put_u32(&out_of_order[sks_table_entry(1)], qz::le::u32(&out_of_order[sks_table_entry(2)]));
    qz::le::put_u32(&out_of_order[sks_table_entry(2)], second);
    return {write_sks(plan), write_sks(silent), out_of_order};
}

QZ_FUZZ_SEEDS("fuzz_help") {
    using namespace qz::testkit;
    HelpPlan plan;
    plan.colours = {{{255, 0, 0}}, {{0, 0, 128}}};
    plan.topics = {
        {"IDH_START", "Willkommen", {"Anfang", "Start"}, "main:010",
         "\\pard\\li100\\sb60\\qc{\\b Willkommen}\\par\\pard Siehe {\\uldb Bank}{\\v IDH_BANK}.\\par"
         "\\{bmc logo.bmp\\} \\{button Weiter,JI(`',`IDH_BANK')\\}\\tab{\\cf1 rot}\\par"},
        {"IDH_BANK", "Bank", {}, "",
         "\\trowd\\trleft-108\\trgaph108\\cellx2000\\cellx4000\\intbl Zins\\cell 5\\'25\\cell\\row\\pard Ende\\par"},
    };
    auto rtf_then_cnt = write_help_rtf(plan);
    // A zero byte parts the RTF text from the contents text in the single input.
    rtf_then_cnt.push_back(0);
    // The entries name topic ids from the plan above; the heading has none.
    const auto cnt = write_help_cnt({{1, "Hilfe", std::nullopt}, {2, "Start", "IDH_START"}, {2, "Bank", "IDH_BANK"}});
    rtf_then_cnt.insert(rtf_then_cnt.end(), cnt.begin(), cnt.end());
    return {rtf_then_cnt};
}

QZ_FUZZ_SEEDS("fuzz_music") {
    using namespace qz::testkit;
    const auto blocks = encode_ima_adpcm(stereo_tone(300, 5), 64);
    auto track = ima_adpcm_wav(blocks, 64, 22050);
    // An odd chunk with its pad byte before the format chunk.
    std::vector<std::uint8_t> padded(track.begin(), track.begin() + 12);
    for (const std::uint8_t b : std::initializer_list<std::uint8_t>{'j', 'u', 'n', 'k', 3, 0, 0, 0, 1, 2, 3, 0}) padded.push_back(b);
    padded.insert(padded.end(), track.begin() + 12, track.end());
    return {track, padded, {3, 0, 1, 0, 0x24, 0, 0, 0}, {1, 0}};
}

}  // namespace seeds_media
