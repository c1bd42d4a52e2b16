// Savegame throughput: LZ unpacking of block data, and reading and writing a full-size save.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "qz_files/le.hpp"
#include "qz_files/lz.hpp"
#include "qz_files/qtx.hpp"
#include "support/lz_writer.hpp"
#include "support/save_builder.hpp"

namespace {

using qz::testkit::Bytes;
using qz::testkit::SaveBuilder;

// Bytes like the game's memory: records of `record` bytes, about half of them zero, many small
// counters and flags, some full bytes (names, money).
Bytes game_memory(std::size_t n, std::size_t record, std::uint32_t seed) {
    Bytes b(n);
    std::uint32_t x = seed * 2654435761u + 1;
    for (std::size_t i = 0; i < n; ++i) {
        x = x * 1664525u + 1013904223u;
        const std::uint32_t r = x >> 24;
        const std::size_t field = i % record;
        if (field < 24) {
            b[i] = static_cast<std::uint8_t>('a' + (r % 26));  // a name
        } else if (r < 128) {
            b[i] = 0;
        } else if (r < 200) {
            b[i] = static_cast<std::uint8_t>(r & 15);
        } else {
            b[i] = static_cast<std::uint8_t>(x >> 8);
        }
    }
    return b;
}

// The whole block in the file, compressed, built once per distinct content.
Bytes compressed_block(const Bytes& data) {
    const Bytes stream = qz::testkit::lz_compress(data);
    Bytes b;
    qz::le::push_u32(b, static_cast<std::uint32_t>(4 + stream.size()));
    qz::le::push_i32(b, static_cast<std::int32_t>(data.size()));
    b.insert(b.end(), stream.begin(), stream.end());
    return b;
}

const Bytes& player_data() {
    static const Bytes data = game_memory(852000, 852, 1);
    return data;
}

const Bytes& player_block() {
    static const Bytes block = compressed_block(player_data());
    return block;
}

// A full-size save: 17 player blocks at their 852000-byte limit and the last at 5112, all
// compressed; the big records at their sizes (teams, persons, stadiums, globals, managers); the
// limited blocks at their limits, compressed.
const Bytes& full_save() {
    static const Bytes file = [] {
        SaveBuilder b;
        b.stored_empty_by_default();
        for (unsigned k = 0; k < 17; ++k) b.set_verbatim(fmt::format("players[{}]", k), player_block());
        b.set_compressed("players[17]", game_memory(5112, 852, 2));
        for (unsigned i = 0; i < 492; ++i) b.set(fmt::format("{:#x}[{}]", 0x1a72ff8, i), game_memory(2416, 2416, i));
        for (unsigned i = 0; i < 268; ++i) b.set(fmt::format("{:#x}[{}]", 0x1a48138, i), game_memory(160, 160, i));
        for (unsigned i = 0; i < 224; ++i) b.set(fmt::format("{:#x}[{}]", 0x1a3af38, i), game_memory(160, 160, i));
        for (unsigned i = 0; i < 1500; ++i) b.set(fmt::format("{:#x}[{}]", 0xbe3920, i), game_memory(52, 52, i));
        for (unsigned i = 0; i < 4; ++i) b.set(fmt::format("{:#x}[{}]", 0xa62578, i), game_memory(3000, 3000, i));
        b.set("0xb5cb68", game_memory(5520, 5520, 3));
        b.set_compressed("0xb1f860", game_memory(250628, 628, 4));
        b.set_compressed("0xb0b6b8", game_memory(82340, 340, 5));
        b.set_compressed("0xb68ea8", game_memory(36000, 360, 6));
        b.set_compressed("0xb628d8", game_memory(26060, 260, 7));
        b.names(5000, game_memory(120000, 24, 8));
        return b.bytes();
    }();
    return file;
}

void BM_LzUnpack(benchmark::State& state) {
    const Bytes& block = player_block();
    const std::span<const std::uint8_t> stream(block.data() + 8, block.size() - 8);
    const auto size = static_cast<std::uint32_t>(player_data().size());
    Bytes out;
    out.reserve(size);
    for (auto _ : state) {
        out.clear();
        auto r = qz::unpack_chunk(stream, size, out);
        if (!r) state.SkipWithError("unpack failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * size);
    state.counters["ratio"] = static_cast<double>(stream.size()) / size;
}
BENCHMARK(BM_LzUnpack)->Unit(benchmark::kMillisecond);

void BM_QtxParse(benchmark::State& state) {
    const Bytes& file = full_save();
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
    auto save = qz::QtxSave::parse(full_save());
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

}  // namespace

BENCHMARK_MAIN();
