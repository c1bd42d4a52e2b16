// Archive reading: a 1 MiB entry read from an open archive, in its LZ-chunked, stored-chunk and
// plain forms; and a whole installation's archives opened and every entry read, beside reading
// the same files plainly.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "qz_files/cpr.hpp"
#include "qz_files/cpr_masks.hpp"
#include "support/baum_writer.hpp"
#include "support/scratch.hpp"

namespace bench_cpr {

const qz::cpr::Masks kMasks{{0x5A, 0xC3, 0x17, 0x9E}, 0xA5};
constexpr std::size_t kEntrySize = 1 << 20;

// Picture-like data: runs and repeats with some noise, so the LZ stream mixes literals and copies.
std::vector<std::uint8_t> picture_like() {
    std::vector<std::uint8_t> out(kEntrySize);
    std::uint32_t x = 12345;
    for (std::size_t i = 0; i < out.size(); ++i) {
        x = x * 1103515245u + 12345u;
        out[i] = (i % 64 < 20) ? static_cast<std::uint8_t>(x >> 24) : out[i - 1 - (i % 5)];
    }
    return out;
}

std::vector<std::uint8_t> stored_form(const std::vector<std::uint8_t>& data, int form) {
    using namespace qz::testkit;
    if (form == 2) return data;
    std::vector<BaumChunk> chunks;
    for (std::size_t at = 0; at < data.size(); at += 0x20000) {
        const auto piece = std::span(data).subspan(at, 0x20000);
        chunks.push_back(form == 0 ? lz_chunk(piece) : stored_chunk(piece, true, kMasks.chunk));
    }
    return baum_chunked(static_cast<std::uint32_t>(data.size()), chunks);
}

void BM_ReadEntry(benchmark::State& state) {
    using namespace qz::testkit;
    const auto data = picture_like();
    BaumBlock block;
    block.slots = {{"Bilder\\Bild.bmp", stored_form(data, static_cast<int>(state.range(0)))}};
    const BaumBlock blocks[] = {block};
    ScratchDir dir;
    auto archive = qz::cpr::BaumArchive::open(dir.write("bench.cpr", write_baum(blocks, kMasks.name)), kMasks);
    if (!archive) {
        state.SkipWithError(archive.error().message.c_str());
        return;
    }
    for (auto _ : state) {
        auto bytes = archive->read("bilder/bild.bmp");
        benchmark::DoNotOptimize(bytes);
        if (!bytes || bytes->size() != data.size()) state.SkipWithError("bad read");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(data.size()));
    state.SetLabel(state.range(0) == 0 ? "lz chunks" : state.range(0) == 1 ? "masked stored chunks" : "plain");
}
BENCHMARK(BM_ReadEntry)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Picture-like bytes of any size, different for every seed.
std::vector<std::uint8_t> picture_bytes(std::size_t n, std::uint32_t seed) {
    std::vector<std::uint8_t> out(n);
    std::uint32_t x = seed * 2654435761u + 12345u;
    for (std::size_t i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        out[i] = (i % 64 < 20 || i < 8) ? static_cast<std::uint8_t>(x >> 24) : out[i - 1 - (i % 5)];
    }
    return out;
}

// An installation's archives: two picture archives of several hundred pictures (2 KB to 300 KB),
// one of 250 small flags, and a music archive of a dozen tracks of 2 to 3 MB. With `lz` a
// quarter of the pictures are LZ-chunked, as the classic tools pack; otherwise every entry is
// stored, plain or in stored chunks (masked or not), so that the run measures the archive's own
// cost beside the file reads.
struct Installation {
    qz::testkit::ScratchDir dir;
    std::vector<std::filesystem::path> archives;
    std::uint64_t file_bytes = 0;
    std::uint64_t entry_bytes = 0;
    std::size_t entries = 0;
};

std::vector<std::uint8_t> stored_entry(const std::vector<std::uint8_t>& data, unsigned form) {
    using namespace qz::testkit;
    if (form == 0) return data;
    std::vector<BaumChunk> chunks;
    for (std::size_t at = 0; at < data.size(); at += 0x20000) {
        const auto piece = std::span(data).subspan(at, std::min<std::size_t>(0x20000, data.size() - at));
        chunks.push_back(form == 3 ? lz_chunk(piece) : stored_chunk(piece, form == 2, kMasks.chunk));
    }
    return baum_chunked(static_cast<std::uint32_t>(data.size()), chunks);
}

const Installation& installation(bool lz) {
    static Installation made[2];
    Installation& inst = made[lz ? 1 : 0];
    if (!inst.archives.empty()) return inst;
    struct Shape {
        const char* file;
        std::size_t count;
        std::size_t min_size;
        std::size_t max_size;
    };
    const Shape shapes[] = {
        {"Archives/grafik.cpr", 500, 2000, 300000},
        {"Archives/grafik1.cpr", 300, 2000, 300000},
        {"Archives/flaggen.cpr", 250, 1500, 5000},
        {"Data/music.cpr", 12, 2000000, 3000000},
    };
    std::uint32_t seed = 1;
    for (const Shape& shape : shapes) {
        qz::testkit::BaumBlock block;
        for (std::size_t i = 0; i < shape.count; ++i, ++seed) {
            const std::size_t size = shape.min_size + (std::size_t{seed} * 7919u) % (shape.max_size - shape.min_size);
            const auto data = picture_bytes(size, seed);
            unsigned form = seed % 3;  // plain, stored chunks, masked stored chunks
            if (lz && shape.max_size <= 300000 && seed % 4 == 0) form = 3;
            block.slots.push_back({fmt::format("Bilder\\Bild{:04}.bmp", i), stored_entry(data, form)});
            inst.entry_bytes += size;
            ++inst.entries;
        }
        const qz::testkit::BaumBlock blocks[] = {block};
        const auto bytes = qz::testkit::write_baum(blocks, kMasks.name);
        inst.file_bytes += bytes.size();
        inst.archives.push_back(inst.dir.write(shape.file, bytes));
    }
    return inst;
}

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

// A file read whole into a buffer that is kept from file to file, as cat or cp would.
void read_whole(const std::filesystem::path& path, std::vector<std::uint8_t>& buffer) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"), std::fclose);
    const auto size = static_cast<std::size_t>(std::filesystem::file_size(path));
    if (buffer.size() < size) buffer.resize(size);
    if (!in || std::fread(buffer.data(), 1, size, in.get()) != size) std::abort();
    benchmark::DoNotOptimize(buffer.data());
}

// Side by side in every iteration: every archive read plainly as a file, and every archive
// opened with every entry read. Arg 0: stored entries only; 1: a quarter of the pictures
// LZ-chunked.
void BM_ArchivesVsPlainRead(benchmark::State& state) {
    using Clock = CpuClock;
    const Installation& inst = installation(state.range(0) != 0);
    double plain_ms = 0;
    double archive_ms = 0;
    std::vector<std::uint8_t> plain;
    for (auto _ : state) {
        auto t = Clock::now();
        for (const auto& path : inst.archives) read_whole(path, plain);
        plain_ms += std::chrono::duration<double, std::milli>(Clock::now() - t).count();

        t = Clock::now();
        std::uint64_t got = 0;
        for (const auto& path : inst.archives) {
            auto archive = qz::cpr::BaumArchive::open(path, kMasks);
            if (!archive) {
                state.SkipWithError(archive.error().message.c_str());
                return;
            }
            for (const auto& [name, place] : archive->entries()) {
                auto bytes = archive->read(name);
                if (!bytes) state.SkipWithError(bytes.error().message.c_str());
                got += bytes->size();
                benchmark::DoNotOptimize(bytes);
            }
        }
        archive_ms += std::chrono::duration<double, std::milli>(Clock::now() - t).count();
        if (got != inst.entry_bytes) state.SkipWithError("entries differ");
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["plain_ms"] = plain_ms / n;
    state.counters["archive_ms"] = archive_ms / n;
    state.counters["archives_vs_plain"] = archive_ms / plain_ms;
    state.counters["files_MB"] = static_cast<double>(inst.file_bytes) / 1e6;
    state.counters["entries_MB"] = static_cast<double>(inst.entry_bytes) / 1e6;
    state.counters["entries"] = static_cast<double>(inst.entries);
    state.SetLabel(state.range(0) != 0 ? "with LZ pictures" : "stored entries");
}
BENCHMARK(BM_ArchivesVsPlainRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Learning the masks of an archive of 20,000 entries from its names (the graphics list holds the
// same names) beside opening it, which reads its index, in the same iteration. The names are
// prepared once, as the game does for its three graphics archives; their preparation is shown
// apart.
void BM_FindMasksVsOpening(benchmark::State& state) {
    using Clock = CpuClock;
    static const auto names = qz::testkit::picture_names(20000, 17);
    static qz::testkit::ScratchDir dir;
    static const auto path = dir.write("names.cpr", qz::testkit::named_archive(names, kMasks.name, kMasks.chunk).file);
    auto t = Clock::now();
    const qz::cpr::ExpectedNames expected(names, "the graphics list");
    const double prepare_ms = std::chrono::duration<double, std::milli>(Clock::now() - t).count();
    double open_ms = 0;
    double find_ms = 0;
    for (auto _ : state) {
        t = Clock::now();
        auto archive = qz::cpr::BaumArchive::open(path, kMasks);
        benchmark::DoNotOptimize(archive);
        open_ms += std::chrono::duration<double, std::milli>(Clock::now() - t).count();
        if (!archive || archive->entries().size() != names.size()) state.SkipWithError("archive not read");

        t = Clock::now();
        auto stored = qz::cpr::StoredArchive::open(path);
        if (!stored) {
            state.SkipWithError(stored.error().message.c_str());
            return;
        }
        auto found = qz::cpr::find_masks(stored->index(), expected, stored->reader());
        benchmark::DoNotOptimize(found);
        find_ms += std::chrono::duration<double, std::milli>(Clock::now() - t).count();
        if (!found || *found != kMasks) state.SkipWithError("masks not found");
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["open_ms"] = open_ms / n;
    state.counters["find_ms"] = find_ms / n;
    state.counters["find_vs_open"] = find_ms / open_ms;
    state.counters["prepare_names_ms"] = prepare_ms;
}
BENCHMARK(BM_FindMasksVsOpening)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace bench_cpr

BENCHMARK_MAIN();
