/*
 * Copies tables out of the executable image and reshapes them into vectors. The reads of bytes,
 * u16 and u32 check for an earlier failure and store a new one; the other Reader methods here
 * build on them, so after a failure they loop over nothing and return an empty result. The free
 * functions keep no error state: they return their own result or work on words already read.
 */
#include "qz_core/world/rules_read.hpp"

#include "qz_files/le.hpp"
#include "qz_files/text.hpp"

namespace qz::rules {

std::vector<std::uint8_t> Reader::bytes(std::uint32_t va, std::size_t n) {
    if (failed()) return {};
    auto r = exe_.bytes(va, n);
    if (!r) {
        error_ = std::move(r).error();
        return {};
    }
    // Copies the range into a vector the caller owns, so the table does not depend on what the
    // image handed out.
    return std::vector<std::uint8_t>(r->begin(), r->end());
}

std::vector<std::uint16_t> Reader::u16s(std::uint32_t va, std::size_t n) {
    if (failed()) return {};
    auto r = exe_.u16s(va, n);
    if (!r) {
        error_ = std::move(r).error();
        return {};
    }
    return std::move(*r);
}

std::vector<std::uint32_t> Reader::u32s(std::uint32_t va, std::size_t n) {
    if (failed()) return {};
    auto r = exe_.u32s(va, n);
    if (!r) {
        error_ = std::move(r).error();
        return {};
    }
    return std::move(*r);
}

std::vector<std::uint16_t> Reader::low_halves(std::uint32_t va, std::size_t n) {
    std::vector<std::uint16_t> out;
    // The cast drops the upper half without a check: 0x00012345 becomes 0x2345.
    for (std::uint32_t w : u32s(va, n)) out.push_back(static_cast<std::uint16_t>(w));
    return out;
}

std::vector<bool> Reader::byte_flags(std::uint32_t va, std::size_t n) {
    std::vector<bool> out;
    for (std::uint8_t b : bytes(va, n)) out.push_back(b != 0);
    return out;
}

std::vector<bool> Reader::u32_flags(std::uint32_t va, std::size_t n) {
    std::vector<bool> out;
    for (std::uint32_t w : u32s(va, n)) out.push_back(w != 0);
    return out;
}

std::vector<std::vector<std::uint8_t>> Reader::byte_rows(std::uint32_t va, std::size_t n,
                                                         std::size_t width) {
    const std::vector<std::uint8_t> raw = bytes(va, n);
    std::vector<std::vector<std::uint8_t>> rows;
    // A remainder shorter than a row is dropped: 10 bytes with width 4 give two rows. The width
    // must be above 0, because it is what moves the loop forward.
    for (std::size_t i = 0; i + width <= raw.size(); i += width) {
        rows.emplace_back(raw.begin() + static_cast<std::ptrdiff_t>(i),
                          raw.begin() + static_cast<std::ptrdiff_t>(i + width));
    }
    return rows;
}

std::vector<double> Reader::f64s(std::uint32_t va, std::size_t n) {
    // The count is in values, the read in bytes: 14 doubles take 112 bytes.
    const std::vector<std::uint8_t> raw = bytes(va, 8 * n);
    std::vector<double> out;
    for (std::size_t i = 0; i + 8 <= raw.size(); i += 8) out.push_back(le::f64(raw.data() + i));
    return out;
}

std::vector<float> Reader::f32s(std::uint32_t va, std::size_t n) {
    const std::vector<std::uint8_t> raw = bytes(va, 4 * n);
    std::vector<float> out;
    for (std::size_t i = 0; i + 4 <= raw.size(); i += 4) out.push_back(le::f32(raw.data() + i));
    return out;
}

StepScale Reader::step_scale(std::uint32_t va, std::size_t words) {
    return step_scale_of(u32s(va, words));
}

std::vector<std::string> read_cstrings(const ExeImage& exe, std::span<const std::uint32_t> addresses) {
    std::vector<std::string> out;
    out.reserve(addresses.size());
    // An unreadable string still takes its place, so text k belongs to address k.
    for (std::uint32_t va : addresses) out.push_back(exe.cstr(va).value_or(std::string()));
    return out;
}

Result<std::vector<U16Triple>> read_u16_triples(const ExeImage& exe, std::uint32_t va) {
    auto words = exe.u16s(va, 12);
    if (!words) return std::move(words).error();
    return triples_of(*words);
}

StepScale step_scale_of(std::span<const std::uint32_t> words) {
    StepScale scale;
    for (std::size_t i = 0; i + 2 <= words.size(); i += 2) {
        // A zero step ends the scale even if more words follow: {1000, 100, 5000, 500, 0, 0} gives
        // two segments. A last word without a partner is ignored by the loop condition.
        if (words[i + 1] == 0) break;
        scale.segments.push_back(StepSegment{words[i], static_cast<std::int32_t>(words[i + 1])});
    }
    return scale;
}

std::vector<U16Triple> triples_of(std::span<const std::uint16_t> words) {
    std::vector<U16Triple> out;
    // Stops before an incomplete group, so no read passes the end of the span.
    for (std::size_t i = 0; i + 3 <= words.size(); i += 3) {
        out.push_back(U16Triple{words[i], words[i + 1], words[i + 2]});
    }
    return out;
}

std::string text_of(std::span<const std::uint8_t> bytes) { return cp1252_cstring(bytes); }

}  // namespace qz::rules
