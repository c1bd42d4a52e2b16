// JPEG decoding in megapixels per second, ours beside libjpeg-turbo's (its default integer
// transform and its floating-point one) on the same pictures: 1440 x 1080 4:2:0 at quality 85
// (a widescreen backdrop) and 640 x 480 4:4:4 at quality 90 (a classic dialog picture). The
// pictures are encoded by libjpeg at start. After the benchmarks the ratios are printed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>

#include "qz_files/jpeg.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

// One test picture and its encoder settings. With chroma fixed at 1 x 1, luma factors of 2 x 2
// give 4:2:0 and factors of 1 x 1 give 4:4:4.
struct Sample {
    const char* name;
    int width;
    int height;
    int h_factor;  // luma sampling; chroma 1 x 1
    int v_factor;
    int quality;
};

// The benchmarks choose an entry by index through Arg, so a new entry needs another Arg on each
// BENCHMARK line. The table in main covers the whole array by itself.
constexpr Sample kSamples[] = {
    {"1440x1080_420_q85", 1440, 1080, 2, 2, 85},
    {"640x480_444_q90", 640, 480, 1, 1, 90},
};

// Something like a photograph: soft shapes and gradients with texture at every scale (value
// noise of several octaves, as in foliage, grass or a crowd) and a few hard edges.
std::vector<std::uint8_t> source_rgb(int w, int h) {
    // Mixes a lattice point and a seed into a repeatable value from -0.5 to 0.5, so every run
    // encodes the same pixels. The arithmetic is unsigned because it is meant to wrap.
    auto hash = [](std::uint32_t x, std::uint32_t y, std::uint32_t c) {
        std::uint32_t v = x * 374761393u + y * 668265263u + c * 2147483647u;
        v = (v ^ (v >> 13)) * 1274126177u;
        return static_cast<double>((v ^ (v >> 16)) & 0xFFFF) / 65535.0 - 0.5;
    };
    // Blends the hashes of the four surrounding lattice points. The weights 3t² - 2t³ are flat at
    // both ends, which avoids creases along the lattice lines; t = 0.25 gives 0.15625. Coordinates
    // must not be negative, since the casts to unsigned serve as the floor.
    auto noise = [&](double x, double y, std::uint32_t c) {
        const auto x0 = static_cast<std::uint32_t>(x);
        const auto y0 = static_cast<std::uint32_t>(y);
        const double fx = x - x0;
        const double fy = y - y0;
        const double sx = fx * fx * (3 - 2 * fx);
        const double sy = fy * fy * (3 - 2 * fy);
        const double a = hash(x0, y0, c) + (hash(x0 + 1, y0, c) - hash(x0, y0, c)) * sx;
        const double b = hash(x0, y0 + 1, c) + (hash(x0 + 1, y0 + 1, c) - hash(x0, y0 + 1, c)) * sx;
        return a + (b - a) * sy;
    };
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double fx = x / static_cast<double>(w);
            const double fy = y / static_cast<double>(h);
            // A disc of radius 0.2 in fractions of the picture, so on 1440 x 1080 it is an ellipse
            // with half-axes of 288 and 216 pixels. It supplies the hard edge in the blue channel.
            const bool disc = (fx - 0.6) * (fx - 0.6) + (fy - 0.4) * (fy - 0.4) < 0.04;
            double texture = 0;
            double amplitude = 90;
            // Seven octaves, with scales from 96 halving down to 1.5 and amplitudes from 90 down
            // to about 23.6. The truncated scale also seeds the noise, so each octave has its own
            // pattern.
            for (double scale = 96; scale >= 1.5; scale /= 2, amplitude *= 0.8) {
                texture += amplitude * noise(x / scale, y / scale, static_cast<std::uint32_t>(scale));
            }
            const double base[3] = {110 + texture, 100 + 80 * fy + 0.8 * texture, disc ? 200.0 : 70 + 60 * fx + 0.5 * texture};
            for (int c = 0; c < 3; ++c) {
                const int v = static_cast<int>(base[c] + 24 * noise(x / 2.0, y / 3.0, 100 + c));
                // Clamping is needed because the octaves can add up to about 178 either way: red
                // could reach 288 or fall below zero, and a bare cast would wrap it.
                rgb[(static_cast<std::size_t>(y) * w + x) * 3 + c] = static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
            }
        }
    }
    return rgb;
}

// Errors go to libjpeg's standard handler, which prints a message and exits the process, so there
// is no error result to check.
Bytes encode(const Sample& s) {
    const auto rgb = source_rgb(s.width, s.height);
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0 the library allocates the output itself and the caller has to
    // free it. The pointer and size are final only after jpeg_finish_compress.
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = static_cast<JDIMENSION>(s.width);
    cinfo.image_height = static_cast<JDIMENSION>(s.height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Takes its defaults from in_color_space, so that must be set first. It also resets the
    // sampling factors, which is why they are assigned afterwards.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, s.quality, TRUE);
    cinfo.comp_info[0].h_samp_factor = s.h_factor;
    cinfo.comp_info[0].v_samp_factor = s.v_factor;
    for (int c = 1; c < 3; ++c) cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // The row type is not const although the library only reads from it when compressing.
        // jpeg_write_scanlines advances next_scanline, which ends the loop.
        JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + static_cast<std::size_t>(cinfo.next_scanline) * s.width * 3);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    Bytes bytes(out, out + size);
    std::free(out);
    jpeg_destroy_compress(&cinfo);
    return bytes;
}

const Bytes& picture(std::size_t i) {
    // The first call encodes all samples, and later calls return the stored bytes. Callers fetch
    // their picture before their timing starts, which keeps the encoding out of the figures.
    static const std::vector<Bytes> pictures = [] {
        std::vector<Bytes> p;
        for (const auto& s : kSamples) {
            p.push_back(encode(s));
            // For scale, 76800 bytes at 640 x 480 would be 2.00 bits per pixel.
            std::fprintf(stderr, "%s: %zu bytes, %.2f bits per pixel\n", s.name, p.back().size(),
                         p.back().size() * 8.0 / (s.width * s.height));
        }
        return p;
    }();
    return pictures.at(i);
}

void decode_ours(const Bytes& b) {
    auto pic = qz::jpeg::decode(b);
    // Throwing stops the run, so a refused picture cannot pass for a very fast decode.
    if (!pic) throw std::runtime_error("our decoder refused the picture");
    benchmark::DoNotOptimize(pic->rgb.data());
}

// libjpeg-turbo to RGB, as an application would use it; float = its floating-point transform.
void decode_libjpeg(const Bytes& b, bool float_dct, std::vector<std::uint8_t>& rgb) {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, b.data(), static_cast<unsigned long>(b.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    // Belongs between the two calls around it: jpeg_read_header sets the default transform, and
    // jpeg_start_decompress fixes the choice.
    if (float_dct) cinfo.dct_method = JDCT_FLOAT;
    jpeg_start_decompress(&cinfo);
    const std::size_t stride = static_cast<std::size_t>(cinfo.output_width) * 3;
    // The output size is known only after jpeg_start_decompress. The caller keeps the buffer
    // between calls, so for one picture size only the first call allocates.
    rgb.resize(stride * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = rgb.data() + cinfo.output_scanline * stride;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    benchmark::DoNotOptimize(rgb.data());
}

void set_rate(benchmark::State& state, std::size_t i) {
    const auto& s = kSamples[i];
    // The value is for one iteration; the library multiplies it by the iteration count and divides
    // by the time. The first sample has 1.5552 megapixels, so 10 ms per decode shows as about 155
    // MP/s.
    state.counters["MP/s"] = benchmark::Counter(s.width * s.height / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.SetLabel(s.name);
}

void BM_JpegOurs(benchmark::State& state) {
    const auto i = static_cast<std::size_t>(state.range(0));
    const Bytes& b = picture(i);
    for (auto _ : state) decode_ours(b);
    set_rate(state, i);
}
BENCHMARK(BM_JpegOurs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_JpegLibjpegTurbo(benchmark::State& state) {
    const auto i = static_cast<std::size_t>(state.range(0));
    const Bytes& b = picture(i);
    std::vector<std::uint8_t> rgb;
    for (auto _ : state) decode_libjpeg(b, false, rgb);
    set_rate(state, i);
}
BENCHMARK(BM_JpegLibjpegTurbo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_JpegLibjpegTurboFloat(benchmark::State& state) {
    const auto i = static_cast<std::size_t>(state.range(0));
    const Bytes& b = picture(i);
    std::vector<std::uint8_t> rgb;
    for (auto _ : state) decode_libjpeg(b, true, rgb);
    set_rate(state, i);
}
BENCHMARK(BM_JpegLibjpegTurboFloat)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Seconds of one call, the best of many rounds. The decoders take turns within each round, so
// that a busy moment of the machine falls on all of them alike.
template <class... F>
std::array<double, sizeof...(F)> best_times(F&&... f) {
    std::array<double, sizeof...(F)> best;
    best.fill(1e9);
    for (int round = 0; round < 40; ++round) {
        // The fold over the comma operator runs the callables from left to right, so i matches
        // each one's position in the argument list and in the result.
        std::size_t i = 0;
        (
            [&] {
                const auto t0 = std::chrono::steady_clock::now();
                f();
                const std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
                best[i] = std::min(best[i], d.count());
                ++i;
            }(),
            ...);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // A mistyped option ends the program here, before any measuring.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::vector<std::uint8_t> rgb;
    std::printf("\n%-20s %12s %16s %14s %10s %16s\n", "picture", "ours MP/s", "libjpeg-turbo", "(float dct)",
                "ratio", "ratio to float");
    // This table makes its own measurements with best_times instead of reusing the benchmark
    // results, so it is printed in full even when a filter has left benchmarks out.
    for (std::size_t i = 0; i < std::size(kSamples); ++i) {
        const auto& s = kSamples[i];
        const Bytes& b = picture(i);
        const double mp = s.width * s.height / 1e6;
        // The order of the lambdas fixes the meaning of t: ours, the default transform, then the
        // floating-point one.
        const auto t = best_times([&] { decode_ours(b); }, [&] { decode_libjpeg(b, false, rgb); },
                                  [&] { decode_libjpeg(b, true, rgb); });
        const double ours = mp / t[0];
        const double turbo = mp / t[1];
        const double turbo_float = mp / t[2];
        // Ratios above 1 mean our decoder is faster: 120 MP/s against 100 prints 1.20.
        std::printf("%-20s %12.1f %16.1f %14.1f %10.2f %16.2f\n", s.name, ours, turbo, turbo_float, ours / turbo,
                    ours / turbo_float);
    }
    return 0;
}
