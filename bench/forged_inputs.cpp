// What forged inputs of a megabyte cost, each beside a copy of the same bytes in the same run:
// the figure the tests no longer state in milliseconds (they bound a ratio to a plain pass). The
// program as shipped should spend at most 100 ms on a forged megabyte; the counters give the
// input's time ("forged_ms", the calling thread's processor time), the copy's ("copy_ms") and
// their ratio. The inputs are those of the tests: damaged counts and sizes that would make a
// reader or a builder loop or allocate without bound.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/dialog/layout.hpp"
#include "app/intro.hpp"
#include "app/music_files.hpp"
#include "app/remastered/builder.hpp"
#include "app/screen.hpp"
#include "engine/app.hpp"
#include "qz_files/cpr.hpp"
#include "qz_files/cpr_masks.hpp"
#include "qz_files/jpeg.hpp"
#include "qz_files/le.hpp"
#include "qz_files/rch.hpp"
#include "qz_files/sks.hpp"
#include "qz_screens/host/pictures.hpp"
#include "support/baum_writer.hpp"
#include "support/forged_inputs.hpp"
#include "support/game_installation.hpp"
#include "support/jpeg_writer.hpp"
#include "support/rch_writer.hpp"
#include "support/scratch.hpp"
#include "support/sks_writer.hpp"
#include "support/statistics_pages.hpp"
#include "support/stats_store.hpp"
#include "thread_time.hpp"

namespace bench_forged_inputs {

using Bytes = std::vector<std::uint8_t>;
constexpr std::size_t kForgedMegabyte = std::size_t{1} << 20;

// Times `forged` (given a fresh `prepare`d state each round, untimed), then copies of `bytes`,
// at least a hundred and a hundredth of a second of them.
template <class State>
void forged_beside_copy(benchmark::State& state, const Bytes& bytes, const std::function<State()>& prepare,
                        const std::function<void(State&)>& forged) {
    double forged_seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        State s = prepare();
        state.ResumeTiming();
        const double start = qz::bench::thread_seconds();
        forged(s);
        forged_seconds += qz::bench::thread_seconds() - start;
        benchmark::ClobberMemory();
        state.PauseTiming();
        s = State{};
        state.ResumeTiming();
    }
    Bytes copy(bytes.size());
    std::int64_t copies = 0;
    const double start = qz::bench::thread_seconds();
    while (copies < 100 || qz::bench::thread_seconds() - start < 0.01) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
        ++copies;
    }
    const double copy_seconds = (qz::bench::thread_seconds() - start) / static_cast<double>(copies);
    const double each = forged_seconds / static_cast<double>(state.iterations());
    state.counters["forged_ms"] = each * 1e3;
    state.counters["copy_ms"] = copy_seconds * 1e3;
    state.counters["ratio"] = copy_seconds > 0 ? each / copy_seconds : 0;
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

// A reader of bytes alone: no state to prepare.
void forged_read(benchmark::State& state, const Bytes& bytes, const std::function<void()>& read) {
    forged_beside_copy<int>(state, bytes, [] { return 0; }, [&](int&) { read(); });
}

// ---- JPEG ------------------------------------------------------------------------------------

// A megabyte of frame headers of one component each.
Bytes jpeg_frame_headers() {
    const Bytes b = [] {
        Bytes out = {0xFF, 0xD8};
        const Bytes header = {0xFF, 0xC0, 0x00, 0x0B, 8, 0, 8, 0, 8, 1, 1, 0x11, 0};
        while (out.size() + header.size() + 2 <= kForgedMegabyte) out.insert(out.end(), header.begin(), header.end());
        out.insert(out.end(), {0xFF, 0xD9});
        return out;
    }();
    return b;
}

// The largest picture with the shortest codes (every byte 00 of scan data four blocks), scanned
// as often as allowed, the rest of the megabyte comments.
Bytes jpeg_largest_scanned_four_times() {
    const Bytes b = [] {
        std::array<std::uint16_t, 64> ones;
        ones.fill(1);
        const std::array<std::uint8_t, 16> one_code = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        const std::vector<qz::testkit::JpegComponent> grey = {{1, 1, 1, 0}};
        qz::testkit::JpegWriter jw;
        jw.soi().quant(0, ones).frame(2048, 1024, grey);
        jw.huffman(0, 0, one_code, std::array<std::uint8_t, 1>{0});
        jw.huffman(1, 0, one_code, std::array<std::uint8_t, 1>{0});
        for (int i = 0; i < 4; ++i) {
            jw.raw(Bytes{0xFF, 0xDA, 0x00, 0x08, 1, 1, 0x00, 0, 63, 0});
            jw.raw(Bytes(std::size_t{2048} * 1024 / 64 / 4, 0x00));
        }
        const Bytes comment(65533, 'x');
        while (jw.bytes.size() + comment.size() + 4 + 2 <= kForgedMegabyte) jw.segment(0xFE, comment);
        return jw.eoi().bytes;
    }();
    return b;
}

void BM_ForgedJpegFrameHeaders(benchmark::State& state) {
    const Bytes b = jpeg_frame_headers();
    forged_read(state, b, [&] { benchmark::DoNotOptimize(qz::jpeg::decode(b)); });
}
BENCHMARK(BM_ForgedJpegFrameHeaders)->Unit(benchmark::kMillisecond);

void BM_ForgedJpegLargestScannedFourTimes(benchmark::State& state) {
    const Bytes b = jpeg_largest_scanned_four_times();
    forged_read(state, b, [&] { benchmark::DoNotOptimize(qz::jpeg::decode(b)); });
}
BENCHMARK(BM_ForgedJpegLargestScannedFourTimes)->Unit(benchmark::kMillisecond);

// The platform's fallback of the pictures module on frame headers of 8192 x 8192.
void BM_ForgedPictureFallback(benchmark::State& state) {
    const Bytes b = [] {
        Bytes out = {0xFF, 0xD8};
        const Bytes frame = {0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x20, 0x00, 0x20, 0x00, 0x01, 0x01, 0x11, 0x00};
        while (out.size() < kForgedMegabyte) out.insert(out.end(), frame.begin(), frame.end());
        return out;
    }();
    forged_read(state, b, [&] { benchmark::DoNotOptimize(qz::pictures::decode_jpeg_or_fallback(b)); });
}
BENCHMARK(BM_ForgedPictureFallback)->Unit(benchmark::kMillisecond);

// ---- Videos and sound --------------------------------------------------------------------------

// An SK10 file of a megabyte whose 65,536 frames' gaps overlap: 17 GB of sound by their sum.
void BM_ForgedSkOverlappingGaps(benchmark::State& state) {
    const Bytes b = [] {
        const std::size_t frames = 1 << 16;
        Bytes file(kForgedMegabyte, 0);
        std::memcpy(file.data(), "SK10", 4);
        qz::le::put_u32(file.data() + 4, 320);
        qz::le::put_u32(file.data() + 8, 240);
        qz::le::put_u32(file.data() + 12, 15);
        qz::le::put_u32(file.data() + 16, static_cast<std::uint32_t>(frames));
        qz::le::put_u32(file.data() + 28, 22050);
        const auto data = static_cast<std::uint32_t>(qz::testkit::sks_table_entry(frames));
        for (std::size_t i = 0; i < frames; ++i) {
            qz::le::put_u32(file.data() + qz::testkit::sks_table_entry(i),
                            i % 2 == 0 ? data : static_cast<std::uint32_t>(file.size()));
        }
        return file;
    }();
    forged_read(state, b, [&] { benchmark::DoNotOptimize(qz::sks::SkVideo::parse(b)); });
}
BENCHMARK(BM_ForgedSkOverlappingGaps)->Unit(benchmark::kMillisecond);

// An intro frame of a megabyte: a frame header of two megapixels without an end marker.
void BM_ForgedIntroFrame(benchmark::State& state) {
    const Bytes frame = [] {
        const Bytes header = qz::testkit::flat_jpeg(2048, 1024, {{1, 1, 1, 0}}, {90});
        Bytes out(kForgedMegabyte, 0x5A);
        std::copy(header.begin(), header.end() - 2, out.begin());
        return out;
    }();
    const qz::sks::SkVideo video = [&] {
        qz::testkit::SkVideoPlan plan;
        plan.width = 640;
        plan.height = 480;
        plan.frames.push_back({frame, {}});
        return std::move(*qz::sks::SkVideo::parse(qz::testkit::write_sks(plan)));
    }();
    forged_read(state, frame, [&] { benchmark::DoNotOptimize(brenlow_3_1::intro::decode_frame(video, 0)); });
}
BENCHMARK(BM_ForgedIntroFrame)->Unit(benchmark::kMillisecond);

void wav_put(Bytes& out, const char* text) { out.insert(out.end(), text, text + std::strlen(text)); }

void wav_chunk(Bytes& out, const char* id, const Bytes& body) {
    wav_put(out, id);
    qz::le::push_u32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
}

Bytes wav_riff() {
    Bytes out;
    wav_put(out, "RIFF");
    qz::le::push_u32(out, 0);
    wav_put(out, "WAVE");
    return out;
}

// A music track of a hundred thousand empty chunks.
void BM_ForgedWavEmptyChunks(benchmark::State& state) {
    const Bytes b = [] {
        Bytes out = wav_riff();
        while (out.size() < kForgedMegabyte) wav_chunk(out, "junk", {});
        return out;
    }();
    forged_read(state, b, [&] { benchmark::DoNotOptimize(brenlow_3_1::music::decode_ima_adpcm_wav(b)); });
}
BENCHMARK(BM_ForgedWavEmptyChunks)->Unit(benchmark::kMillisecond);

// A music track whose data chunk is a megabyte in the smallest blocks.
void BM_ForgedWavSmallestBlocks(benchmark::State& state) {
    const Bytes b = [] {
        Bytes fmt;
        qz::le::push_u16(fmt, 17);
        qz::le::push_u16(fmt, 2);
        qz::le::push_u32(fmt, 8000);
        qz::le::push_u32(fmt, 8000 * 8);
        qz::le::push_u16(fmt, 8);
        fmt.resize(14, 0);
        Bytes out = wav_riff();
        wav_chunk(out, "fmt ", fmt);
        wav_chunk(out, "data", Bytes(kForgedMegabyte, 0x77));
        return out;
    }();
    forged_read(state, b, [&] { benchmark::DoNotOptimize(brenlow_3_1::music::decode_ima_adpcm_wav(b)); });
}
BENCHMARK(BM_ForgedWavSmallestBlocks)->Unit(benchmark::kMillisecond);

// ---- Archives ----------------------------------------------------------------------------------

// A BAUM index of a megabyte whose every entry reads as an expected name under a mask of its
// own: the name mask search meets a candidate at every entry.
void BM_ForgedArchiveMasks(benchmark::State& state) {
    const std::vector<std::string> listed = qz::testkit::picture_names(20000, 11);
    const qz::cpr::ExpectedNames expected(listed, "the graphics list");
    const Bytes file = [&] {
        qz::testkit::BaumBlock block;
        std::uint32_t x = 5;
        const auto next = [&x] {
            x = x * 1103515245u + 12345u;
            return static_cast<std::uint8_t>(x >> 16);
        };
        for (std::size_t total = 0; total < kForgedMegabyte;) {
            const std::string& e = listed[total % listed.size()];
            std::string own = e;
            const std::array<std::uint8_t, 4> m = {next(), next(), next(), next()};
            for (std::size_t k = 0; k < own.size(); ++k) own[k] = static_cast<char>(own[k] ^ m[k % 4]);
            block.slots.push_back({own, {}});
            total += 16 + e.size();
        }
        return qz::testkit::write_baum(std::vector<qz::testkit::BaumBlock>{block}, std::array<std::uint8_t, 4>{});
    }();
    const qz::cpr::StoredIndex index = *qz::cpr::read_stored_index(file);
    forged_read(state, file, [&] {
        benchmark::DoNotOptimize(qz::cpr::find_masks(index, expected, qz::cpr::memory_reader(file)));
    });
}
BENCHMARK(BM_ForgedArchiveMasks)->Unit(benchmark::kMillisecond);

// ---- Dialogs -----------------------------------------------------------------------------------

// The layout alone of 22,000 controls: every text a heading, every spin box searching the same
// column of labels.
void BM_ForgedDialogLayout(benchmark::State& state) {
    using Kind = qz::rch::ControlKind;
    const qz::rch::DialogTemplate t = [] {
        qz::rch::DialogTemplate out;
        const auto control = [](qz::rch::Rect rect, Kind::Payload payload) {
            qz::rch::DialogControl c;
            c.kind.payload = std::move(payload);
            c.rect = rect;
            return c;
        };
        for (int i = 0; i < 11000; ++i) {
            const auto y = static_cast<float>(i % 400);
            out.controls.push_back(control({static_cast<float>(i % 300), y, 310, y + 100}, Kind::Text{}));
            out.controls.push_back(control({308, static_cast<float>((i * 7) % 480), 330, 480}, Kind::Spin{}));
        }
        return out;
    }();
    const qz::ClassicCanvas blue = qz::ClassicCanvas::filled(640, 480, qz::rgba(0, 0, 255));
    const Bytes file_sized(kForgedMegabyte, 0x5A);
    forged_read(state, file_sized, [&] { benchmark::DoNotOptimize(brenlow_3_1::dialog::layout::build_layout(9, t, blue)); });
}
BENCHMARK(BM_ForgedDialogLayout)->Unit(benchmark::kMillisecond);

// The remastered rendition's whole road: the file read, laid out and built into a tree.
struct ForgedTree {
    std::unique_ptr<engine::World> world;
    engine::Entity stage{};
};

void BM_ForgedDialogTree(benchmark::State& state) {
    const qz::testkit::ScratchDir cache;
    setenv("XDG_CACHE_HOME", cache.path().c_str(), 1);
    const qz::Game game{"/nonexistent", {}, nullptr, {}, {}};
    const qz::ClassicCanvas base = [] {
        qz::ClassicCanvas c = qz::ClassicCanvas::filled(640, 480, qz::rgba(128, 128, 128));
        c.fill_rect(0, 0, 640, 50, qz::rgba(0, 0, 255));
        return c;
    }();
    const brenlow_3_1::UiFonts fonts{engine::Handle<engine::Font>{11}, engine::Handle<engine::Font>{12}};
    // A dialog file of a megabyte: 21,000 controls, a tenth of the texts headings on a blue band.
    const Bytes file = qz::testkit::forged_dialog_file();
    forged_beside_copy<ForgedTree>(
        state, file,
        [] {
            ForgedTree t{std::make_unique<engine::World>()};
            t.stage = t.world->spawn();
            return t;
        },
        [&](ForgedTree& t) {
            auto dialogs = qz::rch::DialogFile::parse(file);
            const auto& d = dialogs->at(9);
            qz::View view = qz::View::make(d, 9);
            benchmark::DoNotOptimize(brenlow_3_1::remastered::build_remastered(*t.world, t.stage, d, view, base, {}, game, fonts));
        });
}
BENCHMARK(BM_ForgedDialogTree)->Unit(benchmark::kMillisecond);

// ---- Statistics --------------------------------------------------------------------------------

// The statistics dialog's pages on a world whose every block is a megabyte of 0x7F and whose
// Extra lists' counts read 0x7F7F. The reference copies all the forged blocks.
void BM_ForgedStatisticsWorld(benchmark::State& state) {
    const qz::testkit::WorldBuilder builder = [] {
        qz::testkit::WorldBuilder b = qz::testkit::statistics_world_builder(34, 18, 20);
        if (b.extras.empty()) b.extras.resize(1);
        qz::testkit::put_u8(b.teams[static_cast<std::size_t>(qz::testkit::kStatsMain.first_team + 1)], 149, 1);
        for (auto& [name, bytes] : b.blocks) bytes.assign(kForgedMegabyte, 0x7F);
        b.extras[0].bytes.fill(0x7F);
        qz::testkit::put_i16(b.globals, 1500, 0x7FFF);
        qz::testkit::put_i16(b.globals, 1502, 0x7FFF);
        return b;
    }();
    const Bytes forged_blocks(builder.blocks.size() * kForgedMegabyte, 0x7F);
    const std::vector<std::uint8_t> choices(40, 0xFF);
    forged_beside_copy<std::unique_ptr<qz::testkit::StatisticsPagesRig>>(
        state, forged_blocks,
        [&] {
            auto rig = std::make_unique<qz::testkit::StatisticsPagesRig>(
                static_cast<std::uint16_t>(qz::testkit::kStatsMain.country), 1);
            rig->state.world = builder.world();
            qz::testkit::StatisticsPagesRig::offer_every_topic(*rig->state.world);
            return rig;
        },
        [&](std::unique_ptr<qz::testkit::StatisticsPagesRig>& rig) { benchmark::DoNotOptimize(rig->run(choices)); });
}
BENCHMARK(BM_ForgedStatisticsWorld)->Unit(benchmark::kMillisecond);

}  // namespace bench_forged_inputs

BENCHMARK_MAIN();
