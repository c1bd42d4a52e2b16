// Savegame throughput: LZ unpacking of block data beside memcpy and zlib's inflate of the same
// bytes, and reading and re-encoding a full-size save beside a plain copy of its file.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#if defined(QZ_BENCH_ZLIB)
#include <zlib.h>
#endif

#include "qz_core/world/world.hpp"
#include "qz_files/le.hpp"
#include "qz_files/lz.hpp"
#include "qz_files/qtx.hpp"
#include "support/lz_writer.hpp"
#include "support/save_builder.hpp"
#include "support/scratch.hpp"
#include "support/world_builder.hpp"

namespace bench_qtx {

using qz::testkit::Bytes;
using qz::testkit::SaveBuilder;
// The thread's processor time: the machine may be shared, and time spent waiting for a processor
// is not the work measured. Where the platform has no such clock, the wall clock.
struct CpuClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<CpuClock>;
    static time_point now() {
#if defined(CLOCK_THREAD_CPUTIME_ID)
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return time_point(duration(std::int64_t{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec));
#else
        return time_point(std::chrono::duration_cast<duration>(std::chrono::steady_clock::now().time_since_epoch()));
#endif
    }
};
using Clock = CpuClock;

// Bytes like the game's memory: records of `record` bytes starting with a 24-byte name, then of
// every 256 bytes `zeros` zero, the rest up to 200 small counters and flags, the others full
// bytes (money, ids). With 128 zeros the LZ stream is three quarters of the data ("dense"); with
// 198 it is under half, as in the classic game's own saves ("savegame-like").
Bytes game_memory(std::size_t n, std::size_t record, std::uint32_t seed, std::uint32_t zeros = 128) {
    Bytes b(n);
    std::uint32_t x = seed * 2654435761u + 1;
    for (std::size_t i = 0; i < n; ++i) {
        x = x * 1664525u + 1013904223u;
        const std::uint32_t r = x >> 24;
        const std::size_t field = i % record;
        if (field < 24) {
            b[i] = static_cast<std::uint8_t>('a' + (r % 26));  // a name
        } else if (r < zeros) {
            b[i] = 0;
        } else if (r < std::max<std::uint32_t>(zeros, 200) + 20) {
            b[i] = static_cast<std::uint8_t>(r & 15);
        } else {
            b[i] = static_cast<std::uint8_t>(x >> 8);
        }
    }
    return b;
}

constexpr std::uint32_t kSavegameZeros = 198;

// The whole block in the file, compressed.
Bytes compressed_block(const Bytes& data) {
    const Bytes stream = qz::testkit::lz_compress(data);
    Bytes b;
    qz::le::push_u32(b, static_cast<std::uint32_t>(4 + stream.size()));
    qz::le::push_i32(b, static_cast<std::int32_t>(data.size()));
    b.insert(b.end(), stream.begin(), stream.end());
    return b;
}

// One player block's data, dense or savegame-like, and its block as the file holds it.
struct BlockSample {
    Bytes data;
    Bytes block;
    std::span<const std::uint8_t> stream() const { return std::span(block).subspan(8); }
};

const BlockSample& sample(bool dense) {
    static const BlockSample samples[2] = {
        [] {
            BlockSample s{game_memory(852000, 852, 1, kSavegameZeros), {}};
            s.block = compressed_block(s.data);
            return s;
        }(),
        [] {
            BlockSample s{game_memory(852000, 852, 1), {}};
            s.block = compressed_block(s.data);
            return s;
        }(),
    };
    return samples[dense ? 1 : 0];
}

// A full-size save that the world loads: every world block at its record size, twelve of the
// eighteen player blocks compressed (savegame-like data), the other blocks stored, and one large
// stored block of game memory besides. About 20 MB of blocks, half of them compressed, 14.5 MB
// in the file.
const Bytes& full_save_file() {
    static const Bytes file = [] {
        qz::testkit::WorldBuilder w;
        for (std::size_t i = 0; i < w.players.size(); ++i) w.players[i].set_club(static_cast<std::uint16_t>(i % 492));
        w.names.assign(20000, "Spielername");
        SaveBuilder b = w.save_builder();
        for (unsigned k = 0; k < 12; ++k) b.set_verbatim(fmt::format("players[{}]", k), sample(false).block);
        b.set("0x1ba4b68", game_memory(3'900'000, 512, 9));
        b.set_compressed("0xb1f860", game_memory(250628, 628, 4, kSavegameZeros));
        b.set_compressed("0xb0b6b8", game_memory(82340, 340, 5, kSavegameZeros));
        return b.bytes();
    }();
    return file;
}

// The file written once to a scratch folder, for the benchmarks that read it.
const std::filesystem::path& full_save_path() {
    static const qz::testkit::ScratchDir dir;
    static const std::filesystem::path path = dir.write("full.qtx", full_save_file());
    return path;
}

// cp's work: the whole file read, then written to another file; the buffer is kept from copy to
// copy, as cp keeps its own.
void plain_copy(const std::filesystem::path& from, const std::filesystem::path& to, std::vector<std::uint8_t>& buffer) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(from.c_str(), "rb"), std::fclose);
    const auto size = static_cast<std::size_t>(std::filesystem::file_size(from));
    if (buffer.size() < size) buffer.resize(size);
    if (!in || std::fread(buffer.data(), 1, size, in.get()) != size) std::abort();
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(to.c_str(), "wb"), std::fclose);
    if (!out || std::fwrite(buffer.data(), 1, size, out.get()) != size) std::abort();
}

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Side by side in every iteration: a plain copy of the save's file; reading the save and encoding
// it again; building the world from that save and turning it back into one.
void BM_SaveVsCopy(benchmark::State& state) {
    const auto& path = full_save_path();
    const auto copy_path = path.parent_path() / "copy.qtx";
    double copy_ms = 0;
    double save_ms = 0;
    double world_ms = 0;
    std::size_t blocks_bytes = 0;
    std::vector<std::uint8_t> buffer;
    for (auto _ : state) {
        auto t = Clock::now();
        plain_copy(path, copy_path, buffer);
        copy_ms += ms_since(t);

        t = Clock::now();
        auto save = qz::QtxSave::read(path);
        if (!save) {
            state.SkipWithError(save.error().message.c_str());
            return;
        }
        auto out = save->encode();
        benchmark::DoNotOptimize(out);
        save_ms += ms_since(t);

        blocks_bytes = 0;
        for (const auto& block : save->blocks) blocks_bytes += block.data.size();
        t = Clock::now();
        auto world = qz::World::from_save(std::move(*save));
        if (!world) {
            state.SkipWithError(world.error().message.c_str());
            return;
        }
        auto back = world->to_save();
        benchmark::DoNotOptimize(back);
        world_ms += ms_since(t);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["copy_ms"] = copy_ms / n;
    state.counters["save_ms"] = save_ms / n;
    state.counters["world_ms"] = world_ms / n;
    state.counters["save_vs_copy"] = save_ms / copy_ms;
    state.counters["world_vs_save"] = world_ms / save_ms;
    state.counters["file_MB"] = static_cast<double>(full_save_file().size()) / 1e6;
    state.counters["blocks_MB"] = static_cast<double>(blocks_bytes) / 1e6;
}
BENCHMARK(BM_SaveVsCopy)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Side by side in every iteration, each into a buffer it keeps: LZ unpacking of a player block,
// memcpy of its unpacked bytes, and zlib's inflate of the same bytes (compressed at zlib's
// default level). Arg 0: savegame-like data; 1: dense data.
void BM_LzVsMemcpyVsZlib(benchmark::State& state) {
    const BlockSample& s = sample(state.range(0) != 0);
    const auto size = static_cast<std::uint32_t>(s.data.size());
    Bytes out;
    out.reserve(size);
    Bytes copied(size);
#if defined(QZ_BENCH_ZLIB)
    uLongf zsize = compressBound(size);
    Bytes zstream(zsize);
    if (compress2(zstream.data(), &zsize, s.data.data(), size, Z_DEFAULT_COMPRESSION) != Z_OK) std::abort();
    zstream.resize(zsize);
    Bytes inflated(size);
#endif
    double lz_ms = 0;
    double memcpy_ms = 0;
    [[maybe_unused]] double zlib_ms = 0;
    for (auto _ : state) {
        auto t = Clock::now();
        out.clear();
        auto r = qz::unpack_chunk(s.stream(), size, out);
        if (!r) state.SkipWithError("unpack failed");
        benchmark::DoNotOptimize(out.data());
        lz_ms += ms_since(t);

        t = Clock::now();
        std::memcpy(copied.data(), s.data.data(), size);
        benchmark::DoNotOptimize(copied.data());
        benchmark::ClobberMemory();
        memcpy_ms += ms_since(t);

#if defined(QZ_BENCH_ZLIB)
        t = Clock::now();
        uLongf got = size;
        if (uncompress(inflated.data(), &got, zstream.data(), zstream.size()) != Z_OK || got != size) {
            state.SkipWithError("inflate failed");
        }
        benchmark::DoNotOptimize(inflated.data());
        zlib_ms += ms_since(t);
#endif
    }
    if (out != s.data) state.SkipWithError("unpacked bytes differ");
    const auto mb = static_cast<double>(size) * static_cast<double>(state.iterations()) / 1e3;  // MB per ms -> MB/s
    state.counters["lz_MBps"] = mb / lz_ms;
    state.counters["memcpy_MBps"] = mb / memcpy_ms;
    state.counters["lz_vs_memcpy"] = lz_ms / memcpy_ms;
    state.counters["ratio"] = static_cast<double>(s.stream().size()) / size;
#if defined(QZ_BENCH_ZLIB)
    state.counters["zlib_MBps"] = mb / zlib_ms;
    state.counters["lz_speed_vs_zlib"] = zlib_ms / lz_ms;
    state.counters["zlib_ratio"] = static_cast<double>(zstream.size()) / size;
#endif
    state.SetLabel(state.range(0) != 0 ? "dense" : "savegame-like");
}
BENCHMARK(BM_LzVsMemcpyVsZlib)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_QtxParse(benchmark::State& state) {
    const Bytes& file = full_save_file();
    for (auto _ : state) {
        auto save = qz::QtxSave::parse(file);
        if (!save) state.SkipWithError(save.error().message.c_str());
        benchmark::DoNotOptimize(save);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(file.size()));
    state.counters["file_MB"] = static_cast<double>(file.size()) / 1e6;
}
BENCHMARK(BM_QtxParse)->Unit(benchmark::kMillisecond);

void BM_QtxEncode(benchmark::State& state) {
    auto save = qz::QtxSave::parse(full_save_file());
    if (!save) {
        state.SkipWithError(save.error().message.c_str());
        return;
    }
    std::size_t out_size = 0;
    for (auto _ : state) {
        auto out = save->encode();
        if (!out) state.SkipWithError(out.error().message.c_str());
        out_size = out->size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["out_MB"] = static_cast<double>(out_size) / 1e6;
}
BENCHMARK(BM_QtxEncode)->Unit(benchmark::kMillisecond);

}  // namespace bench_qtx

BENCHMARK_MAIN();
