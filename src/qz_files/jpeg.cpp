#include "qz_files/jpeg.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qz::jpeg {
namespace {

// The planes of one frame together may not exceed 8 MB, nor the picture kMaxPixels: a forged
// frame header (65535 × 65535 with sampling factors up to 15) asks for no more.
constexpr std::uint64_t kMaxPlaneBytes = std::uint64_t{1} << 23;

// One call decodes at most as many blocks as the largest frame's planes hold. A file whose scans
// cover each component once never comes near; but a block can cost its data as little as two
// bits, and scans (or frames) repeated over and over would otherwise decode millions of blocks
// from a megabyte.
constexpr std::uint64_t kMaxBlocks = kMaxPlaneBytes / 64;

// A picture of more pixels than this needs scans that decoded at least one block per 64 pixels
// since its frame header. Samples that no scan wrote stay 0, but a few bytes of frame header
// alone would otherwise make a picture of megapixels: such a file answers none (and goes to the
// platform's decoder) instead, so that the cost of a picture follows the bytes of its scans.
constexpr std::uint64_t kBlankPixels = std::uint64_t{1} << 16;

// Natural (row-major) position of each zig-zag index (T.81 Figure A.6).
constexpr std::array<std::uint8_t, 64> kNatural = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63,
};

// For each zig-zag index: bit r for the row of its natural position, bit 8 + c for its column.
constexpr std::array<std::uint32_t, 64> make_extent() {
    std::array<std::uint32_t, 64> e{};
    for (std::size_t k = 0; k < 64; ++k) e[k] = 1u << (kNatural[k] >> 3) | 1u << (8 + (kNatural[k] & 7));
    return e;
}
constexpr std::array<std::uint32_t, 64> kExtent = make_extent();

// Inverse DCT factors: kIdct[u][x] = C(u) · cos((2x + 1) u π / 16) / 2, C(0) = 1/√2. The halves
// of the two passes make the quarter of the double sum; scaling by a power of two is exact, so
// the result is the same as taking a quarter at the end.
struct IdctTable {
    float f[8][8];
};

constexpr IdctTable make_idct_table() {
    // cos(k π / 16) for k = 0..8.
    constexpr double cosines[9] = {
        1.0,
        0.98078528040323044913,
        0.92387953251128675613,
        0.83146961230254523708,
        0.70710678118654752440,
        0.55557023301960222474,
        0.38268343236508977173,
        0.19509032201612826785,
        0.0,
    };
    IdctTable t{};
    for (int u = 0; u < 8; ++u) {
        for (int x = 0; x < 8; ++x) {
            int m = ((2 * x + 1) * u) % 32;
            double sign = 1.0;
            if (m > 16) m = 32 - m;                 // cos(2π − a) = cos(a)
            if (m > 8) m = 16 - m, sign = -1.0;     // cos(π − a) = −cos(a)
            double c = sign * cosines[m] * 0.5;
            if (u == 0) c = 0.5 * 0.70710678118654752440;
            t.f[u][x] = static_cast<float>(c);
        }
    }
    return t;
}

constexpr IdctTable kIdct = make_idct_table();

// The factors of an 8-point pass are symmetric: factor(u, 7 − x) = (−1)^u · factor(u, x), bit for
// bit. A pass sums the even and the odd terms apart and gives x and 7 − x as their sum and
// difference: the same products, only summed in another order, with half the multiplications.
constexpr bool symmetric(const IdctTable& t) {
    for (int u = 0; u < 8; ++u) {
        for (int x = 0; x < 4; ++x) {
            if (t.f[u][7 - x] != (u % 2 == 0 ? t.f[u][x] : -t.f[u][x])) return false;
        }
    }
    return true;
}
static_assert(symmetric(kIdct));

// Four lanes of floats or 32-bit integers, mapped by the compilers we build with (GCC, clang) to
// vector registers and instructions.
using F4 = float __attribute__((vector_size(16)));
using I4 = std::int32_t __attribute__((vector_size(16)));

inline F4 splat(float v) { return F4{v, v, v, v}; }

inline F4 load4(const float* p) {
    F4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Values of the inverse DCT to samples less 128: rounded to the nearest integer with halves
// away from zero and limited to −128..127 (limiting first gives the same, as rounding keeps
// integers and order). Adding the largest float below one half with the value's sign and
// cutting toward zero rounds exactly so. A value that is not a number cannot arise: the
// coefficients are 32-bit integers, so no sum comes near the float range.
inline I4 to_samples(F4 v) {
    v = v < splat(-128.0f) ? splat(-128.0f) : v;
    v = v > splat(127.0f) ? splat(127.0f) : v;
    const I4 sign = std::bit_cast<I4>(v) & I4{INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN};
    const F4 half = std::bit_cast<F4>(std::bit_cast<I4>(splat(0x1.fffffep-2f)) | sign);
    return __builtin_convertvector(v + half, I4);  // toward zero
}

inline void store_samples(F4 lo, F4 hi, std::uint8_t* out) {
    const I4 a = to_samples(lo);
    const I4 b = to_samples(hi);
#if defined(__SSE2__)
    // −128..127 packed into signed bytes; flipping the top bit adds 128.
    const __m128i words = _mm_packs_epi32(std::bit_cast<__m128i>(a), std::bit_cast<__m128i>(b));
    const __m128i bytes = _mm_xor_si128(_mm_packs_epi16(words, words), _mm_set1_epi8(static_cast<char>(0x80)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), bytes);
#else
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<std::uint8_t>(a[i] + 128);
        out[i + 4] = static_cast<std::uint8_t>(b[i] + 128);
    }
#endif
}

// The 8-point pass down the columns of the coefficients (8 rows of 8, natural order), all eight
// columns at once: out row y = Σv factor(v, y) · coefficient row v, for v < n.
inline void vertical_pass(const float* in, int n, F4 out[8][2]) {
    for (int y = 0; y < 4; ++y) {
        F4 e0 = splat(kIdct.f[0][y]) * load4(in);
        F4 e1 = splat(kIdct.f[0][y]) * load4(in + 4);
        for (int v = 2; v < n; v += 2) {
            const F4 c = splat(kIdct.f[v][y]);
            e0 = e0 + c * load4(in + 8 * v);
            e1 = e1 + c * load4(in + 8 * v + 4);
        }
        if (n > 1) {
            F4 o0 = splat(kIdct.f[1][y]) * load4(in + 8);
            F4 o1 = splat(kIdct.f[1][y]) * load4(in + 12);
            for (int v = 3; v < n; v += 2) {
                const F4 c = splat(kIdct.f[v][y]);
                o0 = o0 + c * load4(in + 8 * v);
                o1 = o1 + c * load4(in + 8 * v + 4);
            }
            out[y][0] = e0 + o0;
            out[y][1] = e1 + o1;
            out[7 - y][0] = e0 - o0;
            out[7 - y][1] = e1 - o1;
        } else {
            out[y][0] = out[7 - y][0] = e0;
            out[y][1] = out[7 - y][1] = e1;
        }
    }
}

// The other pass for one row t (8 values): sample x = Σu t[u] · factor(u, x), for u < n.
inline void horizontal_pass(const F4 t[2], int n, std::uint8_t* out) {
    auto at = [t](int u) { return splat(t[u >> 2][u & 3]); };
    auto factors = [](int u) { return load4(kIdct.f[u]); };
    F4 e = at(0) * factors(0);
    for (int u = 2; u < n; u += 2) e = e + at(u) * factors(u);
    if (n > 1) {
        F4 o = at(1) * factors(1);
        for (int u = 3; u < n; u += 2) o = o + at(u) * factors(u);
        const F4 d = e - o;
        store_samples(e + o, __builtin_shufflevector(d, d, 3, 2, 1, 0), out);
    } else {
        store_samples(e, e, out);
    }
}

// Inverse DCT of one block of dequantised coefficients (natural order) into 8 × 8 samples.
// Rows at and beyond `rows` and columns at and beyond `cols` of the input are zero: their terms
// would add nothing, so they are left out.
void idct_block(const float* in, int rows, int cols, std::uint8_t* out, std::size_t stride) {
    F4 tmp[8][2];
    vertical_pass(in, rows, tmp);
    if (rows == 1) {
        // The factors of row 0 are the same for every y: all rows alike.
        std::uint8_t row[8];
        horizontal_pass(tmp[0], cols, row);
        for (int y = 0; y < 8; ++y) std::memcpy(out + y * stride, row, 8);
        return;
    }
    if (cols == 1) {
        // Each row is one value, tmp(y, 0) · factor(0, x), the same for every x.
        const F4 c = splat(kIdct.f[0][0]);
        const F4 lo = F4{tmp[0][0][0], tmp[1][0][0], tmp[2][0][0], tmp[3][0][0]} * c;
        const F4 hi = F4{tmp[4][0][0], tmp[5][0][0], tmp[6][0][0], tmp[7][0][0]} * c;
        std::uint8_t column[8];
        store_samples(lo, hi, column);
        for (int y = 0; y < 8; ++y) std::memset(out + y * stride, column[y], 8);
        return;
    }
    for (int y = 0; y < 8; ++y) horizontal_pass(tmp[y], cols, out + y * stride);
}

// Codes looked up in one step: the first kFastBits bits of the stream.
constexpr int kFastBits = 10;

// One Huffman table built canonically (T.81 Annex C, decoding as in F.2.2.3), with a lookup of
// the short codes in front.
struct HuffTable {
    std::array<std::int32_t, 17> maxcode;  // [1..16]; −1 when a length has no codes
    std::array<std::int32_t, 17> offset;   // symbol position = code + offset[length]
    std::int32_t count = 0;                // symbols in the table
    std::array<std::uint8_t, 16 * 255> symbols{};
    // Code in the first kFastBits bits → length << 8 | symbol; 0 when the code is longer or
    // matches nothing in range (the full search then gives the verdict).
    std::array<std::uint16_t, 1 << kFastBits> fast{};
    // For AC tables: a code whose value bits also fit in kFastBits → value << 16 | run << 10 |
    // code and value length << 5 | code length; 0 otherwise.
    std::array<std::int32_t, 1 << kFastBits> fast_ac{};

    HuffTable() {
        maxcode.fill(-1);
        offset.fill(0);
    }
};

// T.81 F.2.2.1: the t bits v as a signed value.
inline std::int32_t extend(std::uint32_t v, int t) {
    if (t == 0) return 0;
    if (v < (1u << (t - 1))) return static_cast<std::int32_t>(v) - (1 << t) + 1;
    return static_cast<std::int32_t>(v);
}

void build_huffman(HuffTable& t, const std::uint8_t* counts, const std::uint8_t* symbols, bool is_ac) {
    t = HuffTable{};
    std::int32_t code = 0;
    std::int32_t k = 0;
    for (int len = 1; len <= 16; ++len) {
        const std::int32_t n = counts[len - 1];
        if (n > 0) {
            t.offset[len] = k - code;
            t.maxcode[len] = code + n - 1;
        }
        k += n;
        code = (code + n) << 1;
    }
    t.count = k;
    std::copy(symbols, symbols + k, t.symbols.begin());

    for (std::uint32_t p = 0; p < (1u << kFastBits); ++p) {
        for (int len = 1; len <= kFastBits; ++len) {
            const auto c = static_cast<std::int32_t>(p >> (kFastBits - len));
            if (c > t.maxcode[len]) continue;
            const std::int32_t pos = c + t.offset[len];
            if (pos < 0 || pos >= t.count) break;  // left to the full search, which refuses it
            const std::uint8_t s = t.symbols[static_cast<std::size_t>(pos)];
            t.fast[p] = static_cast<std::uint16_t>(len << 8 | s);
            const int size = s & 15;
            if (is_ac && size != 0 && len + size <= kFastBits) {
                const std::uint32_t bits = (p >> (kFastBits - len - size)) & ((1u << size) - 1);
                const std::int32_t value = extend(bits, size);
                t.fast_ac[p] = static_cast<std::int32_t>(static_cast<std::uint32_t>(value) << 16 |
                                                         static_cast<std::uint32_t>(s >> 4) << 10 |
                                                         static_cast<std::uint32_t>(len + size) << 5 |
                                                         static_cast<std::uint32_t>(len));
            }
            break;
        }
    }
}

// The entropy-coded data of a scan, read most significant bit first. The buffer holds `count`
// bits at its top. Bytes are taken up to a marker (FF followed by anything but 00), which is not
// passed: from there every bit reads as 1. At the end of the data the bits read as 1 too and
// `ran_out` is set; the scan then fails.
struct BitReader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos;
    std::uint64_t buf = 0;
    int count = 0;
    // Of the `count` bits, those made up at a marker or at the end sit at the bottom; this many
    // were added. Once the first of them is read, none of the bits above it is left either.
    int made_up = 0;
    bool ran_out = false;

    void refill() {
        if (count > 56) return;
        // Whole bytes while eight of them hold no FF (a stuffed byte or a marker).
        if (pos + 8 <= size) {
            std::uint64_t word;
            std::memcpy(&word, data + pos, 8);
            const std::uint64_t inv = ~word;
            const bool has_ff = ((inv - 0x0101010101010101ull) & ~inv & 0x8080808080808080ull) != 0;
            if (!has_ff) {
                if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
                const int n = (64 - count) >> 3;  // bytes that fit: 1 to 8
                buf |= (word >> (64 - 8 * n)) << (64 - count - 8 * n);
                count += 8 * n;
                pos += static_cast<std::size_t>(n);
                return;
            }
        }
        while (count <= 56) {
            std::uint64_t byte = 0xFF;
            if (pos + 1 < size) {
                byte = data[pos];
                if (byte != 0xFF) {
                    ++pos;
                } else if (data[pos + 1] == 0) {
                    pos += 2;
                } else {
                    made_up += 8;  // a marker: stay in front of it
                }
            } else if (pos < size && data[pos] != 0xFF) {
                byte = data[pos++];
            } else {
                ran_out = true;  // nothing left, or an FF with nothing after it
                made_up += 8;
            }
            buf |= byte << (56 - count);
            count += 8;
        }
    }

    // Whether a bit of the entropy-coded data itself is still to be read, in the buffer or at
    // the current byte, rather than only the 1 bits that stand in at a marker.
    bool data_left() const {
        if (count > made_up) return true;
        if (pos + 1 < size) return data[pos] != 0xFF || data[pos + 1] == 0;
        return pos < size && data[pos] != 0xFF;
    }

    // Needs count >= n; n <= 16.
    std::uint32_t take(int n) {
        if (n == 0) return 0;
        const auto v = static_cast<std::uint32_t>(buf >> (64 - n));
        buf <<= n;
        count -= n;
        return v;
    }

    void skip(int n) {
        buf <<= n;
        count -= n;
    }

    // The symbol of the next code, or −1 when no code matches. Needs count >= 16.
    int decode(const HuffTable& t) {
        const std::uint16_t e = t.fast[buf >> (64 - kFastBits)];
        if (e != 0) {
            skip(e >> 8);
            return e & 0xFF;
        }
        for (int len = 1; len <= 16; ++len) {
            const auto c = static_cast<std::int32_t>(buf >> (64 - len));
            if (c > t.maxcode[len]) continue;
            const std::int32_t pos = c + t.offset[len];
            if (pos < 0 || pos >= t.count) return -1;
            skip(len);
            return t.symbols[static_cast<std::size_t>(pos)];
        }
        return -1;
    }

    // Goes on right behind the next RST marker (FF D0..D7) and drops the buffered bits.
    bool restart() {
        for (std::size_t i = pos; i + 1 < size; ++i) {
            if (data[i] == 0xFF && data[i + 1] >= 0xD0 && data[i + 1] <= 0xD7) {
                pos = i + 2;
                buf = 0;
                count = 0;
                made_up = 0;
                return true;
            }
        }
        return false;
    }
};

struct Component {
    std::uint8_t id = 0;
    std::uint8_t h = 0;
    std::uint8_t v = 0;
    std::uint8_t tq = 0;
    std::uint8_t td = 0;
    std::uint8_t ta = 0;
    std::int32_t pred = 0;
    std::size_t plane_width = 0;
    std::size_t plane_height = 0;
    std::vector<std::uint8_t> plane;  // empty until a scan or the picture first needs it
};

// A frame header makes every plane afresh, all samples 0. The zeros are written only as far as
// the plane is used: a scan adds rows of zeros as its blocks reach them, and the picture the
// rest. A run of frame headers thus costs nothing per header, and a scan that fails early
// costs no more than the rows it reached.
void make_plane_rows(Component& c, std::size_t rows) {
    const std::size_t need = std::min(rows, c.plane_height) * c.plane_width;
    if (c.plane.size() < need) c.plane.resize(need, 0);
}

struct Decoder {
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::vector<Component> components;
    int hmax = 1;
    int vmax = 1;
    std::size_t mcu_cols = 0;
    std::size_t mcu_rows = 0;
    // Held in zig-zag order, as coefficients arrive: entry k belongs to the natural position
    // kNatural[k], so a coefficient's product does not wait for its position.
    std::array<std::array<std::uint16_t, 64>, 4> quant{};
    std::array<HuffTable, 4> dc;
    std::array<HuffTable, 4> ac;
    std::uint16_t restart_interval = 0;
    // Blocks decoded by the scans since the last frame header, and in the whole call.
    std::uint64_t blocks = 0;
    std::uint64_t all_blocks = 0;

    bool frame_header(std::span<const std::uint8_t> p);
    bool huffman_tables(std::span<const std::uint8_t> p);
    bool quant_tables(std::span<const std::uint8_t> p);
    bool scan(std::span<const std::uint8_t> header, std::span<const std::uint8_t> data, std::size_t& pos);
    std::optional<Picture> picture();
};

bool Decoder::frame_header(std::span<const std::uint8_t> p) {
    if (p.size() < 6) return false;
    if (p[0] != 8) return false;
    height = static_cast<std::uint16_t>(p[1] << 8 | p[2]);
    width = static_cast<std::uint16_t>(p[3] << 8 | p[4]);
    const std::size_t nf = p[5];
    if (p.size() < 6 + 3 * nf) return false;
    // Components are only ever added, and a picture has one or three: a list that grows past
    // three can never become one. Refusing it here keeps the list short, so that a run of frame
    // headers costs each header only its own components rather than all earlier ones.
    if (components.size() + nf > 3) return false;
    for (std::size_t i = 0; i < nf; ++i) {
        Component c;
        c.id = p[6 + 3 * i];
        c.h = static_cast<std::uint8_t>(p[7 + 3 * i] >> 4);
        c.v = static_cast<std::uint8_t>(p[7 + 3 * i] & 15);
        c.tq = static_cast<std::uint8_t>(p[8 + 3 * i] & 3);
        components.push_back(std::move(c));
    }
    if (components.empty()) return false;
    hmax = 1;
    vmax = 1;
    for (const auto& c : components) {
        if (c.h == 0 || c.v == 0) return false;
        hmax = std::max<int>(hmax, c.h);
        vmax = std::max<int>(vmax, c.v);
    }
    mcu_cols = (std::size_t{width} + 8 * hmax - 1) / (8 * hmax);
    mcu_rows = (std::size_t{height} + 8 * vmax - 1) / (8 * vmax);

    if (std::uint64_t{width} * height > kMaxPixels) return false;
    std::uint64_t total = 0;
    for (const auto& c : components) {
        total += std::uint64_t{c.h} * 8 * mcu_cols * c.v * 8 * mcu_rows;
        if (total > kMaxPlaneBytes) return false;
    }
    for (auto& c : components) {
        c.plane_width = std::size_t{c.h} * 8 * mcu_cols;
        c.plane_height = std::size_t{c.v} * 8 * mcu_rows;
        c.plane.clear();
    }
    blocks = 0;
    return true;
}

bool Decoder::huffman_tables(std::span<const std::uint8_t> p) {
    std::size_t i = 0;
    while (i < p.size()) {
        if (p.size() - i < 17) return false;
        const std::uint8_t tc_th = p[i];
        const std::uint8_t* counts = p.data() + i + 1;
        std::size_t n = 0;
        for (int l = 0; l < 16; ++l) n += counts[l];
        if (p.size() - i - 17 < n) return false;
        const bool is_ac = tc_th >= 16;
        HuffTable& t = is_ac ? ac[tc_th & 3] : dc[tc_th & 3];
        build_huffman(t, counts, p.data() + i + 17, is_ac);
        i += 17 + n;
    }
    return true;
}

bool Decoder::quant_tables(std::span<const std::uint8_t> p) {
    std::size_t i = 0;
    while (i < p.size()) {
        const std::uint8_t pq_tq = p[i++];
        const bool wide = pq_tq >= 16;
        if (p.size() - i < (wide ? 128u : 64u)) return false;
        auto& q = quant[pq_tq & 3];
        for (int k = 0; k < 64; ++k) {
            q[static_cast<std::size_t>(k)] = wide ? static_cast<std::uint16_t>(p[i] << 8 | p[i + 1]) : p[i];
            i += wide ? 2 : 1;
        }
    }
    return true;
}

// Decodes one block's coefficients (dequantised, natural order) into `coef`, which is all zero,
// and returns the number of rows and columns of the block that hold them.
inline bool decode_block(BitReader& reader, const HuffTable& dc, const HuffTable& ac, const std::uint16_t* q,
                         std::int32_t& pred, float* coef, int& rows, int& cols) {
    // A copy in registers while the block is read; the coefficient stores cannot touch it.
    BitReader br = reader;
    br.refill();
    const int s = br.decode(dc);
    // A DC difference has at most 11 bits in 8-bit pictures and never more than 16 in any
    // process of T.81; a longer one cannot be read into 32 bits and is refused.
    if (s < 0 || s > 16) return false;
    br.refill();
    const std::int32_t diff = extend(br.take(s), s);
    // Damaged data can push the prediction and its product beyond 32 bits: they wrap.
    pred = static_cast<std::int32_t>(static_cast<std::uint32_t>(pred) + static_cast<std::uint32_t>(diff));
    coef[0] = static_cast<float>(static_cast<std::int32_t>(static_cast<std::uint32_t>(pred) * q[0]));
    std::uint32_t extent = 1;  // bit r: row r holds a coefficient; bit 8 + c: column c
    for (int k = 1; k < 64;) {
        if (br.count < 32) br.refill();
        const std::int32_t f = ac.fast_ac[br.buf >> (64 - kFastBits)];
        std::int32_t value;
        if (f != 0) {
            k += (f >> 10) & 15;
            if (k > 63) {
                br.skip(f & 31);
                break;
            }
            br.skip((f >> 5) & 31);
            value = f >> 16;
        } else {
            const int rs = br.decode(ac);
            if (rs < 0) return false;
            const int size = rs & 15;
            if (size == 0) {
                if (rs == 0xF0) {
                    k += 16;
                    continue;
                }
                break;
            }
            k += rs >> 4;
            if (k > 63) break;
            value = extend(br.take(size), size);
        }
        const int n = kNatural[static_cast<std::size_t>(k)];
        coef[n] = static_cast<float>(value * q[k]);
        extent |= kExtent[static_cast<std::size_t>(k)];
        ++k;
    }
    rows = std::bit_width(extent & 0xFF);
    cols = std::bit_width(extent >> 8 | 1);
    reader = br;
    return true;
}

bool Decoder::scan(std::span<const std::uint8_t> header, std::span<const std::uint8_t> data, std::size_t& pos) {
    if (header.empty()) return false;
    const std::size_t ns = header[0];
    if (header.size() < 1 + 2 * ns) return false;
    std::vector<Component*> sc;
    for (std::size_t i = 0; i < ns; ++i) {
        const std::uint8_t id = header[1 + 2 * i];
        const std::uint8_t sel = header[2 + 2 * i];
        auto it = std::find_if(components.begin(), components.end(), [id](const Component& c) { return c.id == id; });
        if (it == components.end()) return false;
        if ((sel >> 4) > 3 || (sel & 15) > 3) return false;
        it->td = static_cast<std::uint8_t>(sel >> 4);
        it->ta = static_cast<std::uint8_t>(sel & 15);
        sc.push_back(&*it);
    }
    for (auto* c : sc) c->pred = 0;

    BitReader br{data.data(), data.size(), pos};
    alignas(16) float coef[64] = {};
    std::size_t since_restart = 0;
    // Before a block that begins a new restart interval: find the RST marker, start afresh.
    auto interval_start = [&]() {
        if (restart_interval == 0) return true;
        if (since_restart == restart_interval) {
            if (!br.restart()) return false;
            for (auto* c : sc) c->pred = 0;
            since_restart = 0;
        }
        ++since_restart;
        return true;
    };
    auto block = [&](Component& c, std::size_t bx, std::size_t by) {
        // Every block takes at least two bits, so in a scan whose data covers its blocks each
        // block begins on a bit of that data. One that would begin past the data's end has no
        // coded data at all: the scan is damaged, and decoding the rest of the frame from the
        // stand-in 1 bits would only cost time (a few bytes of scan headers could make each
        // scan decode a whole large frame).
        if (!br.data_left()) return false;
        int rows = 0;
        int cols = 0;
        if (++all_blocks > kMaxBlocks) return false;
        if (!decode_block(br, dc[c.td], ac[c.ta], quant[c.tq].data(), c.pred, coef, rows, cols)) return false;
        ++blocks;
        if (bx * 8 < c.plane_width && by * 8 < c.plane_height) {
            make_plane_rows(c, by * 8 + 8);
            idct_block(coef, rows, cols, c.plane.data() + by * 8 * c.plane_width + bx * 8, c.plane_width);
        }
        std::memset(coef, 0, static_cast<std::size_t>(rows) * 8 * sizeof(float));
        return true;
    };

    if (ns == 1) {
        Component& c = *sc[0];
        const std::size_t cols = (std::size_t{width} * c.h + 8 * hmax - 1) / (8 * hmax);
        const std::size_t rows = (std::size_t{height} * c.v + 8 * vmax - 1) / (8 * vmax);
        for (std::size_t by = 0; by < rows; ++by) {
            for (std::size_t bx = 0; bx < cols; ++bx) {
                if (!interval_start() || !block(c, bx, by)) return false;
            }
            if (br.ran_out) return false;
        }
    } else if (ns > 1) {
        for (std::size_t my = 0; my < mcu_rows; ++my) {
            for (std::size_t mx = 0; mx < mcu_cols; ++mx) {
                if (!interval_start()) return false;
                for (auto* c : sc) {
                    for (std::size_t v = 0; v < c->v; ++v) {
                        for (std::size_t h = 0; h < c->h; ++h) {
                            if (!block(*c, mx * c->h + h, my * c->v + v)) return false;
                        }
                    }
                }
            }
            if (br.ran_out) return false;
        }
    }
    if (br.ran_out) return false;

    // The walk goes on at the next marker that is neither a stuffed byte nor a restart.
    for (std::size_t i = br.pos; i + 1 < data.size(); ++i) {
        if (data[i] == 0xFF && data[i + 1] != 0 && (data[i + 1] < 0xD0 || data[i + 1] > 0xD7)) {
            pos = i;
            return true;
        }
    }
    return false;
}

// One output row of a component: the plane row itself when the component has full resolution
// across, otherwise its samples replicated into `scratch`.
const std::uint8_t* component_row(const Component& c, std::size_t plane_row, int hmax, std::size_t width,
                                  std::uint8_t* scratch) {
    const std::uint8_t* src = c.plane.data() + plane_row * c.plane_width;
    if (c.h == hmax) return src;
    for (std::size_t x = 0; x < width; ++x) scratch[x] = src[x * c.h / static_cast<std::size_t>(hmax)];
    return scratch;
}

// The colour conversion, its terms looked up by sample (signed 32-bit, shift right rounding
// toward minus infinity):
//   red = Y + ((91881 Cr − 11728000) >> 16)
//   green = Y + ((−22554 Cb − 46802 Cr + 8910336) >> 16)
//   blue = Y + ((116130 Cb − 14831872) >> 16)
// Green's two products are summed before the shift, as the formula has it.
struct ColourTables {
    std::int32_t red_cr[256];
    std::int32_t blue_cb[256];
    std::int32_t green_cb[256];
    std::int32_t green_cr[256];
};

constexpr ColourTables make_colour_tables() {
    ColourTables t{};
    for (std::int32_t i = 0; i < 256; ++i) {
        t.red_cr[i] = (91881 * i - 11728000) >> 16;
        t.blue_cb[i] = (116130 * i - 14831872) >> 16;
        t.green_cb[i] = -22554 * i + 8910336;
        t.green_cr[i] = -46802 * i;
    }
    return t;
}

constexpr ColourTables kColour = make_colour_tables();

inline std::uint8_t clamp_byte(std::int32_t v) { return static_cast<std::uint8_t>(std::min(std::max(v, 0), 255)); }

inline void put_rgb(std::uint8_t* out, std::int32_t y, std::int32_t red, std::int32_t green, std::int32_t blue) {
    out[0] = clamp_byte(y + red);
    out[1] = clamp_byte(y + green);
    out[2] = clamp_byte(y + blue);
}

#if defined(__SSE2__)
// Eight pixels at once from 16-bit lanes of luma and of (replicated) chroma, with the same
// integers as the tables: centred on cb = Cb − 128 and cr = Cr − 128 the three terms are
//   red = (91881 cr + 32768) >> 16 = cr + ((26345 cr + 32768) >> 16)
//   green = (−22554 cb − 46802 cr + 32768) >> 16 = −cr + ((−22554 cb + 18734 cr + 32768) >> 16)
//   blue = (116130 cb + 32768) >> 16 = 2 cb + ((−14942 cb + 32768) >> 16)
// (a whole multiple of 65536 passes the shift unchanged), and every product fits the 16-bit
// multiply-add. The unsigned saturating pack limits to 0..255.
inline void convert8(__m128i y, __m128i cb, __m128i cr, std::uint8_t* out) {
    cb = _mm_sub_epi16(cb, _mm_set1_epi16(128));
    cr = _mm_sub_epi16(cr, _mm_set1_epi16(128));
    const __m128i lo = _mm_unpacklo_epi16(cr, cb);  // (cr, cb) of pixels 0..3
    const __m128i hi = _mm_unpackhi_epi16(cr, cb);  // of pixels 4..7
    const __m128i half = _mm_set1_epi32(32768);
    auto term = [&](__m128i factors) {
        const __m128i a = _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(lo, factors), half), 16);
        const __m128i b = _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(hi, factors), half), 16);
        return _mm_packs_epi32(a, b);
    };
    const __m128i red = _mm_add_epi16(cr, term(_mm_set1_epi32(26345)));  // (26345, 0)
    const __m128i green = _mm_sub_epi16(term(_mm_set1_epi32(static_cast<std::int32_t>(0xA7E6492Eu))), cr);  // (18734, −22554)
    const __m128i blue = _mm_add_epi16(_mm_add_epi16(cb, cb), term(_mm_set1_epi32(static_cast<std::int32_t>(0xC5A20000u))));  // (0, −14942)
    const __m128i r8 = _mm_packus_epi16(_mm_add_epi16(y, red), _mm_setzero_si128());
    const __m128i g8 = _mm_packus_epi16(_mm_add_epi16(y, green), _mm_setzero_si128());
    const __m128i b8 = _mm_packus_epi16(_mm_add_epi16(y, blue), _mm_setzero_si128());
    const __m128i rg = _mm_unpacklo_epi8(r8, g8);
    const __m128i bx = _mm_unpacklo_epi8(b8, _mm_setzero_si128());
    alignas(16) std::uint8_t rgbx[32];
    _mm_store_si128(reinterpret_cast<__m128i*>(rgbx), _mm_unpacklo_epi16(rg, bx));
    _mm_store_si128(reinterpret_cast<__m128i*>(rgbx + 16), _mm_unpackhi_epi16(rg, bx));
    for (int k = 0; k < 7; ++k) std::memcpy(out + 3 * k, rgbx + 4 * k, 4);  // the fourth byte is overwritten next
    std::memcpy(out + 21, rgbx + 28, 3);
}

inline __m128i widen8(const std::uint8_t* p) {
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
}

// Four chroma samples, each for two pixels.
inline __m128i widen4_twice(const std::uint8_t* p) {
    std::int32_t v;
    std::memcpy(&v, p, 4);
    const __m128i c = _mm_cvtsi32_si128(v);
    return _mm_unpacklo_epi8(_mm_unpacklo_epi8(c, c), _mm_setzero_si128());
}
#endif

// One row of pixels from a luma row and chroma rows of the same width.
void convert_row(const std::uint8_t* ly, const std::uint8_t* cb, const std::uint8_t* cr, std::size_t width,
                 std::uint8_t* out) {
    std::size_t x = 0;
#if defined(__SSE2__)
    for (; x + 8 <= width; x += 8) convert8(widen8(ly + x), widen8(cb + x), widen8(cr + x), out + 3 * x);
#endif
    for (; x < width; ++x) {
        put_rgb(out + 3 * x, ly[x], kColour.red_cr[cr[x]], (kColour.green_cb[cb[x]] + kColour.green_cr[cr[x]]) >> 16,
                kColour.blue_cb[cb[x]]);
    }
}

// The same where each chroma sample serves two pixels side by side (x / 2).
void convert_row_half(const std::uint8_t* ly, const std::uint8_t* cb, const std::uint8_t* cr, std::size_t width,
                      std::uint8_t* out) {
    std::size_t x = 0;
#if defined(__SSE2__)
    for (; x + 8 <= width; x += 8) {
        convert8(widen8(ly + x), widen4_twice(cb + x / 2), widen4_twice(cr + x / 2), out + 3 * x);
    }
#endif
    for (; x < width; ++x) {
        const std::size_t i = x / 2;
        put_rgb(out + 3 * x, ly[x], kColour.red_cr[cr[i]], (kColour.green_cb[cb[i]] + kColour.green_cr[cr[i]]) >> 16,
                kColour.blue_cb[cb[i]]);
    }
}

std::optional<Picture> Decoder::picture() {
    Picture pic;
    pic.width = width;
    pic.height = height;
    if (width == 0 || height == 0) return pic;
    if (components.size() != 1 && components.size() != 3) return std::nullopt;
    const std::uint64_t pixels = std::uint64_t{width} * height;
    if (pixels > kBlankPixels && pixels > 64 * blocks) return std::nullopt;
    for (auto& c : components) make_plane_rows(c, c.plane_height);
    const std::size_t w = width;
    pic.rgb.resize(w * height * 3);
    std::vector<std::uint8_t> scratch(w * 3);
    std::uint8_t* out = pic.rgb.data();
    if (components.size() == 1) {
        const Component& g = components[0];
        for (std::size_t y = 0; y < height; ++y, out += 3 * w) {
            const std::uint8_t* row = component_row(g, y * g.v / vmax, hmax, w, scratch.data());
            for (std::size_t x = 0; x < w; ++x) out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = row[x];
        }
        return pic;
    }
    const Component& cy = components[0];
    const Component& cb = components[1];
    const Component& cr = components[2];
    // Chroma at half the luma resolution across (4:2:0, 4:2:2) needs no replicated rows.
    const bool half = cy.h == hmax && cb.h == cr.h && 2 * cb.h == hmax;
    for (std::size_t y = 0; y < height; ++y, out += 3 * w) {
        const std::uint8_t* rows[3];
        for (std::size_t i = 0; i < 3; ++i) {
            const Component& c = components[i];
            const std::size_t plane_row = y * c.v / vmax;
            rows[i] = half ? c.plane.data() + plane_row * c.plane_width
                           : component_row(c, plane_row, hmax, w, scratch.data() + i * w);
        }
        if (half) {
            convert_row_half(rows[0], rows[1], rows[2], w, out);
        } else {
            convert_row(rows[0], rows[1], rows[2], w, out);
        }
    }
    return pic;
}

}  // namespace

namespace {

std::optional<Picture> decode_bytes(std::span<const std::uint8_t> bytes) {
    const std::size_t n = bytes.size();
    if (n < 2 || bytes[0] != 0xFF || bytes[1] != 0xD8) return std::nullopt;
    auto d = std::make_unique<Decoder>();
    std::size_t pos = 2;
    for (;;) {
        if (pos >= n || bytes[pos] != 0xFF) return std::nullopt;
        while (pos < n && bytes[pos] == 0xFF) ++pos;
        if (pos >= n) return std::nullopt;
        const std::uint8_t code = bytes[pos++];
        if (code == 0xD9) return d->picture();
        if (n - pos < 2) return std::nullopt;
        const std::size_t len = std::size_t{bytes[pos]} << 8 | bytes[pos + 1];
        if (len < 2 || len > n - pos) return std::nullopt;
        const auto payload = bytes.subspan(pos + 2, len - 2);
        pos += len;
        switch (code) {
        case 0xC0:
        case 0xC1:
            if (!d->frame_header(payload)) return std::nullopt;
            break;
        case 0xC2: case 0xC3: case 0xC5: case 0xC6: case 0xC7:
        case 0xC9: case 0xCA: case 0xCB: case 0xCD: case 0xCE: case 0xCF:
            return std::nullopt;
        case 0xC4:
            if (!d->huffman_tables(payload)) return std::nullopt;
            break;
        case 0xDB:
            if (!d->quant_tables(payload)) return std::nullopt;
            break;
        case 0xDD:
            if (payload.size() < 2) return std::nullopt;
            d->restart_interval = static_cast<std::uint16_t>(payload[0] << 8 | payload[1]);
            break;
        case 0xDA:
            if (!d->scan(payload, bytes, pos)) return std::nullopt;
            break;
        default:
            break;
        }
    }
}

}  // namespace

std::optional<Picture> decode(std::span<const std::uint8_t> bytes) {
    // Frames are bounded, but even a bounded one may not find the memory on a given machine.
    try {
        return decode_bytes(bytes);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

}  // namespace qz::jpeg
