// Sectioned text files (".sav"): value lines grouped into named, nested sections opened by
// "%SECT%<name>" and closed by "%ENDSECT%<name>". The data folder's nations, countries, clubs,
// players and leagues are stored this way.
//
// Reading never fails on content: any bytes give a tree. Only the file read itself can fail.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qz_files/result.hpp"

namespace qz::sav {

struct Section {
    std::string name;                // empty for the root
    std::vector<std::string> lines;  // own value lines in file order, without line ends
    std::vector<Section> children;   // sections opened directly inside, in file order

    Section() = default;
    explicit Section(std::string section_name) : name(std::move(section_name)) {}
    Section(Section&&) noexcept = default;
    Section& operator=(Section&&) noexcept = default;
    Section(const Section&) = default;
    Section& operator=(const Section&) = default;
    // Takes the tree apart without recursion, so that a file of deeply nested sections cannot
    // exhaust the stack when it is released.
    ~Section();

    // The first direct child of exactly that name, or none.
    const Section* child(std::string_view wanted) const;

    // Line i, trimmed of white space, as a decimal number with at most one sign; none when the
    // line is missing, is not such a number, or does not fit into 64 bits.
    std::optional<std::int64_t> int_at(std::size_t i) const;
};

// The root section of a file: empty name, the lines outside every section, the outermost
// sections as children.
struct SavFile : Section {
    static SavFile parse(std::span<const std::uint8_t> bytes);
    // Reads the whole file and parses it; the only errors are those of reading the file.
    static Result<SavFile> read(const std::filesystem::path& path);
};

// The text without Unicode white space at both ends.
std::string_view trim_white(std::string_view text);

// A whole text as a decimal number with at most one leading sign, after trimming; none otherwise.
std::optional<std::int64_t> parse_int(std::string_view text);

}  // namespace qz::sav
