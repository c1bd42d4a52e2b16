// Archive entry unpack throughput: a 1 MiB entry read from an open archive, in its LZ-chunked,
// stored-chunk and plain forms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "qz_files/cpr.hpp"
#include "support/baum_writer.hpp"
#include "support/scratch.hpp"

namespace {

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

}  // namespace

BENCHMARK_MAIN();
