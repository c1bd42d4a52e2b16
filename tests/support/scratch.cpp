/*
 * Gives a test its own directory under the system's temporary path and writes fixture files into
 * it. Both write overloads end in write_fixture_file, the text one by way of bytes_of.
 */
#include "support/scratch.hpp"

#include <atomic>
#include <fstream>
#include <random>
#include <stdexcept>

#include <unistd.h>

namespace qz::testkit {

ScratchDir::ScratchDir() {
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto candidate = base / ("qz-test-" + std::to_string(::getpid()) + "-" +
                                 std::to_string(counter++) + "-" + std::to_string(rd() % 100000));
        // create_directory returns false when the name already exists, so the loop tries another;
        // other failures throw. A directory is therefore never shared with an earlier owner.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
}

ScratchDir::~ScratchDir() {
    // With an error code remove_all reports failure without throwing, which matters in a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void write_fixture_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this one check covers opening and
    // writing.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::filesystem::path ScratchDir::write(std::string_view relative, std::span<const std::uint8_t> bytes) const {
    auto p = path_ / std::filesystem::path(std::string(relative));
    write_fixture_file(p, bytes);
    return p;
}

std::filesystem::path ScratchDir::write(std::string_view relative, std::string_view text) const {
    auto b = bytes_of(text);
    return write(relative, std::span<const std::uint8_t>(b));
}

std::vector<std::uint8_t> bytes_of(std::string_view text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace qz::testkit
