// A temporary folder for one test, removed with everything in it when the test ends.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace qz::testkit {

class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes a file below the folder (creating sub-folders) and returns its path.
    std::filesystem::path write(std::string_view relative, std::span<const std::uint8_t> bytes) const;
    std::filesystem::path write(std::string_view relative, std::string_view text) const;

private:
    std::filesystem::path path_;
};

// Writes a file (creating its folders); throws where it cannot, since a fixture that is not
// written can only give a misleading test.
void write_fixture_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Bytes of a text, for tables of test cases.
std::vector<std::uint8_t> bytes_of(std::string_view text);

}  // namespace qz::testkit
