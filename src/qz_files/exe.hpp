// The classic executable opened as a PE32 image, read by the classic program's virtual
// addresses. Rule tables are read from it once at start; nothing keeps the image afterwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "qz_files/result.hpp"

namespace qz {

struct ExeSection {
    std::size_t raw_offset = 0;
    std::uint32_t virtual_address = 0;  // absolute: image base + section RVA (mod 2^32)
    std::uint32_t virtual_size = 0;
    std::size_t raw_size = 0;
};

class ExeImage {
public:
    static Result<ExeImage> open(const std::filesystem::path& path);
    static Result<ExeImage> parse(std::vector<std::uint8_t> file_bytes);

    // The `len` bytes stored at classic address `va`; borrows the image's bytes.
    Result<std::span<const std::uint8_t>> bytes(std::uint32_t va, std::size_t len) const;
    Result<std::vector<std::uint16_t>> u16s(std::uint32_t va, std::size_t n) const;
    Result<std::vector<std::uint32_t>> u32s(std::uint32_t va, std::size_t n) const;
    // The NUL-terminated Windows-1252 string at `va`, or none when it cannot be read.
    std::optional<std::string> cstr(std::uint32_t va) const;

    std::uint32_t image_base() const { return image_base_; }
    const std::vector<ExeSection>& sections() const { return sections_; }

    // The file's bytes handed back, leaving the image empty, so that a caller that reads many
    // images of one size (the fuzz target) can reuse the buffer.
    std::vector<std::uint8_t> into_bytes() && { return std::move(file_bytes_); }

private:
    // The first section whose span holds `va` (with the distance into it), or null.
    const ExeSection* section_of(std::uint32_t va, std::uint32_t& offset) const;
    // How many stored bytes from `va` on one-byte reads would take from the same section, in
    // file order: the run stops at the end of its file data, at an earlier section's start and
    // where the address wraps.
    std::size_t readable_run(std::uint32_t va) const;

    std::vector<std::uint8_t> file_bytes_;
    std::vector<ExeSection> sections_;
    std::uint32_t image_base_ = 0;
};

}  // namespace qz
