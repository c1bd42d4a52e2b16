// Reading and reshaping helpers shared by the loaders of the classic executable's rule tables.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "qz_files/exe.hpp"
#include "qz_files/result.hpp"

namespace qz {

using U16Triple = std::array<std::uint16_t, 3>;

// The money scale of a spin slider: segment k runs from the previous limit (0 for the first) to
// its own limit in steps of its step size; a limit of 0xFFFFFFFF marks the open-ended last one.
struct StepSegment {
    std::uint32_t limit = 0;
    std::int32_t step = 0;

    friend bool operator==(const StepSegment&, const StepSegment&) = default;
};

struct StepScale {
    std::vector<StepSegment> segments;

    friend bool operator==(const StepScale&, const StepScale&) = default;
};

namespace rules {

// Reads tables one after another and remembers the first failure: once a read has failed, every
// later read is skipped and gives an empty value, so a loader can state its reads in order and
// return the first error at the end. Reads have no effect besides their result, so skipping them
// changes nothing but the error reported, which is the first one as it should be.
class Reader {
public:
    explicit Reader(const ExeImage& exe) : exe_(exe) {}

    const ExeImage& exe() const { return exe_; }
    bool failed() const { return error_.has_value(); }
    const Error& error() const { return *error_; }

    std::vector<std::uint8_t> bytes(std::uint32_t va, std::size_t n);
    std::vector<std::uint16_t> u16s(std::uint32_t va, std::size_t n);
    std::vector<std::uint32_t> u32s(std::uint32_t va, std::size_t n);
    // The low 16 bits of each of n u32 values.
    std::vector<std::uint16_t> low_halves(std::uint32_t va, std::size_t n);
    // n bytes, flag per byte: byte != 0.
    std::vector<bool> byte_flags(std::uint32_t va, std::size_t n);
    // n u32, flag per word: word != 0.
    std::vector<bool> u32_flags(std::uint32_t va, std::size_t n);
    // n bytes cut into rows of `width`.
    std::vector<std::vector<std::uint8_t>> byte_rows(std::uint32_t va, std::size_t n,
                                                     std::size_t width);
    // 8n bytes, each slice a little-endian double.
    std::vector<double> f64s(std::uint32_t va, std::size_t n);
    // 4n bytes, each slice a little-endian single.
    std::vector<float> f32s(std::uint32_t va, std::size_t n);
    StepScale step_scale(std::uint32_t va, std::size_t words);

    // Runs another loader on the same image unless a read has already failed; its error becomes
    // this reader's error.
    template <typename Loader>
    auto call(Loader&& loader)
        -> std::remove_cvref_t<decltype(*loader(std::declval<const ExeImage&>()))> {
        using T = std::remove_cvref_t<decltype(*loader(std::declval<const ExeImage&>()))>;
        if (failed()) return T{};
        auto result = loader(exe_);
        if (!result) {
            error_ = std::move(result).error();
            return T{};
        }
        return std::move(*result);
    }

    // Keeps the error of a read made outside the reader (the first one only).
    void fail(Error error) {
        if (!failed()) error_ = std::move(error);
    }

    // The value, or the first error.
    template <typename T>
    Result<T> finish(T value) const {
        if (failed()) return *error_;
        return value;
    }

private:
    const ExeImage& exe_;
    std::optional<Error> error_;
};

// One text per word, each word a classic address; a string that cannot be read is an empty text.
// Never fails.
std::vector<std::string> read_cstrings(const ExeImage& exe, std::span<const std::uint32_t> addresses);

// 12 u16 at `va` grouped in four triples.
Result<std::vector<U16Triple>> read_u16_triples(const ExeImage& exe, std::uint32_t va);

// Pairs (limit, step) of consecutive words, ending before the first pair whose step is 0.
StepScale step_scale_of(std::span<const std::uint32_t> words);

// Groups of three consecutive values (the count must divide by three).
std::vector<U16Triple> triples_of(std::span<const std::uint16_t> words);

// Bytes up to the first zero byte (all of them when there is none), decoded from Windows-1252.
std::string text_of(std::span<const std::uint8_t> bytes);

}  // namespace rules
}  // namespace qz
